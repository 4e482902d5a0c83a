// The compiled-in picture set (":/bg/..." and ":/icon/..."). Linking the
// orvane_res library registers it before main(); initResources() is there for
// code that wants to say so explicitly (it is idempotent).
#pragma once

namespace orvane {

void initResources();

} // namespace orvane
