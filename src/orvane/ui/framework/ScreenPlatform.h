// Process-wide settings of the display seam. Fonts are given in points, so
// the screen's logical DPI is fixed once for every Qt platform (the panel's
// frame buffer, Qt's VNC screen, an X window, the tests' offscreen screen),
// and the simulated machine's VNC screen listens on the loopback address
// unless ORVANE_VNC_LISTEN names another address (0.0.0.0 for all).
#pragma once

class QGuiApplication;

namespace ScreenPlatform {

// Logical dots per inch of the screen, whatever the platform reports.
const int kLogicalDpi = 96;

// Before the application object is made.
void prepare();

// Right after it: moves the VNC screen's listener to its address.
void restrictVncListener(QGuiApplication& app);

} // namespace ScreenPlatform
