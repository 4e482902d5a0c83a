// The screen's scale: text given in points has one pixel size on every Qt
// platform (offscreen here reports 100 dpi, Qt's VNC screen 75, an X window
// usually 96), because the logical DPI is fixed before the application starts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QScreen>

#include "ScreenPlatform.h"

namespace ORVANE_TEST_UNIT {

TEST(ScreenPlatform, LogicalDpiIsFixed)
{
    QScreen* screen = qApp->primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->logicalDotsPerInchX(), ScreenPlatform::kLogicalDpi);
    EXPECT_EQ(screen->logicalDotsPerInchY(), ScreenPlatform::kLogicalDpi);
    QFont font;
    font.setPointSize(18);
    EXPECT_EQ(QFontInfo(font).pixelSize(), 18 * ScreenPlatform::kLogicalDpi / 72);
}

} // namespace
