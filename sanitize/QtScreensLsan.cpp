// Keeps the screens of Qt's platform plugin out of the leak check of the
// AddressSanitizer build (scripts/sanitize address). Qt 5's platform plugins
// (offscreen, vnc) leave their screens undeleted at exit: the QScreen and the
// plugin's own screen point at each other and at nothing else, so every GUI
// process would report them as a leak. Each QScreen is marked as no leak
// when Qt makes it, which keeps it and what hangs from it alive in the
// check; a leak of anything else is still reported. Linked into every
// executable of that build (sanitize/CMakeLists.txt).
#include <QGuiApplication>
#include <QScreen>
#include <sanitizer/lsan_interface.h>

namespace {

void keepScreens()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return;
    for (QScreen* screen : QGuiApplication::screens())
        __lsan_ignore_object(screen);
    QObject::connect(app, &QGuiApplication::screenAdded, app, [](QScreen* screen) { __lsan_ignore_object(screen); });
}

} // namespace

// Run by the application's constructor, once its platform plugin is loaded.
Q_COREAPP_STARTUP_FUNCTION(keepScreens)
