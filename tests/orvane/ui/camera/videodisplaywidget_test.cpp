// The live camera view on the started main window, tapped through the rotated
// view: the simulated camera daemon's frames pulled over HTTP and drawn (read
// back from the rendered screen: the daemon's frame number rises, its picture
// is where the frame display is), a manual picture landing as a JPEG file in
// the shot folder, and back stopping the requests; without a daemon the view
// stays empty and keeps asking until it is left.
#include <gtest/gtest.h>

#include <cstdlib>
#include <QDir>
#include <QImage>
#include <QPointer>

#include "CameraHttpStream.h"
#include "CameraScreenRig.h"
#include "ImageItem.h"
#include "SettingList.h"
#include "TextItem.h"
#include "VideoDisplayWidget.h"

namespace ORVANE_TEST_UNIT {

CameraHttpStream* stream() { return qmsdk::Singleton<CameraHttpStream>::instance(); }

// The point of the rendered screen where a point of the daemon's 640 x 480
// frame is shown, the frame being stretched into the 480 x 320 display.
QPoint shownAt(const ImageItem* display, double x, double y)
{
    return display->mapToScene(QPointF(x * 480.0 / 640.0, y * 320.0 / 480.0)).toPoint();
}

// The simulated daemon draws its frame number as a row of sixteen squares
// (white for a set bit) along the top of every frame.
int frameNumber(const QImage& screen, const ImageItem* display)
{
    int n = 0;
    for (int bit = 0; bit < 16; ++bit)
        if (qGray(screen.pixel(shownAt(display, 13 + 12 * bit, 13))) > 128)
            n |= 1 << bit;
    return n;
}

bool near(QRgb pixel, QColor want, int slack = 24)
{
    return std::abs(qRed(pixel) - want.red()) <= slack && std::abs(qGreen(pixel) - want.green()) <= slack
           && std::abs(qBlue(pixel) - want.blue()) <= slack;
}

QStringList shots(const CameraScreenRig& c)
{
    return QDir(c.host("/data/camera/jpeg/shot")).entryList({"*.jpeg"}, QDir::Files);
}

TEST(LiveView, ShowsTheDaemonsFramesAndKeepsAManualPicture)
{
    CameraScreenRig c;
    if (!c.privateNet)
        GTEST_SKIP() << "needs root for a private loopback";
    ASSERT_TRUE(c.ready());
    c.rig->cfg->Camera = true;
    c.start(); // the camera is on: the daemon starts with the program
    ASSERT_TRUE(settle([&] { return c.daemonRunning(); }, 120000));
    CameraWidget* menu = c.openMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->row(CameraWidget::ROW_LIVE_VIEW)->isVisible());
    c.rig->touch->tap(menu->row(CameraWidget::ROW_LIVE_VIEW));
    auto* view = c.waitTop<VideoDisplayWidget>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(stream()->isRunning());
    EXPECT_EQ(view->statusText()->text(), "Browsing...");

    // Frames arrive and are drawn stretched into the display.
    ASSERT_TRUE(settle([&] { return view->framesShown() >= 2; }, 120000));
    const ImageItem* display = view->frameDisplay();
    EXPECT_EQ(display->boundingRect().size(), QSizeF(480, 320));
    QImage screen = c.rig->touch->saveRender("camera_live_view");
    // The daemon's picture: its grey bed along the bottom, its sky above.
    EXPECT_TRUE(near(screen.pixel(shownAt(display, 320, 440)), QColor(60, 60, 60)));
    EXPECT_TRUE(near(screen.pixel(shownAt(display, 600, 100)), QColor(73, 89, 115)));
    // Live: a later screen shows a later frame of the daemon.
    const int first = frameNumber(screen, display);
    EXPECT_GT(first, 0);
    EXPECT_TRUE(settle([&] {
        screen = c.rig->touch->saveRender("camera_live_view");
        return frameNumber(screen, display) > first;
    }, 120000)) << "frame " << first << " stays on screen";

    // A manual picture: the daemon's frame copied into the shot folder.
    ASSERT_TRUE(shots(c).isEmpty());
    c.rig->touch->tap(view->snapshotButton());
    EXPECT_EQ(view->statusText()->text(), "Photo Finish");
    c.rig->touch->saveRender("camera_live_photo");
    ASSERT_TRUE(settle([&] { return shots(c).size() == 1; }));
    QImage picture;
    EXPECT_TRUE(settle([&] {
        return picture.load(c.host("/data/camera/jpeg/shot/") + shots(c).first(), "JPEG");
    })) << shots(c).first().toStdString();
    EXPECT_EQ(picture.size(), QSize(640, 480));
    EXPECT_TRUE(settle([&] { return view->statusText()->text() == "Browsing..."; }, 120000));

    // Back: the stream stops before the switch and the menu returns.
    QPointer<VideoDisplayWidget> gone(view);
    c.tapBack();
    EXPECT_FALSE(stream()->isRunning());
    ASSERT_TRUE(c.waitCurrent(WIDGET_CAMERA));
    EXPECT_TRUE(settle([&] { return gone.isNull(); }));
}

TEST(LiveView, WithoutTheDaemonTheViewStaysEmptyUntilLeft)
{
    CameraScreenRig c;
    if (!c.privateNet)
        GTEST_SKIP() << "needs root for a private loopback";
    ASSERT_TRUE(c.ready());
    c.start();
    CameraWidget* menu = c.openMenu();
    ASSERT_NE(menu, nullptr);
    // The way the print adjustments screen opens it, the camera being off.
    menu->changeWidget(WIDGET_VIDEO_DISPLAY);
    auto* view = c.waitTop<VideoDisplayWidget>();
    ASSERT_NE(view, nullptr);
    int answers = 0;
    QObject receiver;
    QObject::connect(stream(), &CameraHttpStream::sig_tcpData, &receiver, [&](QByteArray frame) {
        EXPECT_TRUE(frame.isEmpty());
        ++answers;
    });
    // Refused requests come back empty and are asked again at once.
    ASSERT_TRUE(settle([&] { return answers >= 3; }));
    EXPECT_EQ(view->framesShown(), 0);
    EXPECT_TRUE(view->frameDisplay()->boundingRect().isEmpty());
    EXPECT_EQ(view->statusText()->text(), "Browsing...");
    c.rig->touch->saveRender("camera_live_no_daemon");

    c.tapBack();
    EXPECT_FALSE(stream()->isRunning());
    ASSERT_TRUE(c.waitCurrent(WIDGET_CAMERA));
}

} // namespace
