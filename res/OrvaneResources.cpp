// Registration of the picture set. The resource data lives in a separate
// object of this static library that nothing names, so a linker would drop
// it; the library's link options force this object in (orvane_res_anchor),
// and this object refers to the resource data, which brings it along.
#include "OrvaneResources.h"

#include <QtGlobal>

int qInitResources_pictures();

static void registerPictures()
{
    static const bool done = [] { return qInitResources_pictures() != 0; }();
    (void)done;
}

namespace orvane {

void initResources()
{
    registerPictures();
}

} // namespace orvane

extern "C" {
// Named by the library's link options; see the comment at the top.
extern const int orvane_res_anchor;
const int orvane_res_anchor = 1;
}

namespace {
struct Registrar {
    Registrar() { registerPictures(); }
};
const Registrar registrar;
} // namespace
