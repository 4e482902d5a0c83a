// The camera menu and the delay interval screen on the started main window,
// tapped through the rotated view: the camera switch starts and stops the
// simulated camera daemon through the local command service, the time-lapse
// switch follows it, every change is in the configuration file at once, the
// rows open their screens, and the delay interval steps the picture count.
#include <gtest/gtest.h>

#include <QPointer>
#include <tuple>
#include <vector>

#include "CameraScreenRig.h"
#include "DelayIntervalWidget.h"
#include "ImageItem.h"
#include "ListItem.h"
#include "PlayVideoWidget.h"
#include "SettingList.h"

namespace ORVANE_TEST_UNIT {

int switchShown(CameraWidget* menu, int row) { return menu->row(row)->listItem->isSwitchOn(); }

TEST(CameraMenu, CameraSwitchRunsTheDaemonAndTimeLapseFollowsIt)
{
    CameraScreenRig c;
    if (!c.privateNet)
        GTEST_SKIP() << "needs root for a private loopback";
    ASSERT_TRUE(c.ready());
    c.start();
    CameraWidget* menu = c.openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(switchShown(menu, CameraWidget::ROW_CAMERA), 0);
    EXPECT_EQ(switchShown(menu, CameraWidget::ROW_DELAY_VIDEO), 0);
    EXPECT_FALSE(menu->row(CameraWidget::ROW_LIVE_VIEW)->isVisible());
    c.rig->touch->saveRender("camera_menu_off");

    // With the camera off the time-lapse switch does nothing.
    c.rig->touch->tap(menu->row(CameraWidget::ROW_DELAY_VIDEO));
    EXPECT_EQ(switchShown(menu, CameraWidget::ROW_DELAY_VIDEO), 0);
    EXPECT_FALSE(c.stored("CameraVideo/CamearVideo").toBool());
    EXPECT_FALSE(c.rig->cfg->CamearVideo);

    // Camera on: the daemon's start line reaches the command service, which
    // starts the simulated daemon; its pictures appear in the ring.
    c.rig->touch->tap(menu->row(CameraWidget::ROW_CAMERA));
    EXPECT_EQ(switchShown(menu, CameraWidget::ROW_CAMERA), 1);
    EXPECT_TRUE(menu->row(CameraWidget::ROW_LIVE_VIEW)->isVisible());
    EXPECT_TRUE(c.stored("CameraVideo/Camera").toBool());
    EXPECT_TRUE(settle([&] { return c.commandRecorded(std::string("localcmd: ") + CameraMjpgStreamer::kStartCommand); }));
    EXPECT_TRUE(settle([&] { return c.daemonRunning() && !c.camera()->latestPicture().isEmpty(); }, 120000));

    c.rig->touch->tap(menu->row(CameraWidget::ROW_DELAY_VIDEO));
    EXPECT_EQ(switchShown(menu, CameraWidget::ROW_DELAY_VIDEO), 1);
    EXPECT_TRUE(c.stored("CameraVideo/CamearVideo").toBool());
    c.rig->touch->saveRender("camera_menu_on");

    // The rows open their screens; back returns to the menu. The video list
    // lists the recorded videos' folder.
    const QString clip = c.host("/data/camera/video/clip.avi");
    writeFile(clip.toStdString(), std::string(40000, 'v'));
    const struct {
        int row;
        WidgetType opens;
    } rows[] = {
        {CameraWidget::ROW_PICTURES, WIDGET_CAMERA_PICTURE},
        {CameraWidget::ROW_VIDEOS, WIDGET_PLAY_VIDEO},
        {CameraWidget::ROW_DELAY_INTERVAL, WIDGET_DELAY_INTERVAL},
        {CameraWidget::ROW_LIVE_VIEW, WIDGET_VIDEO_DISPLAY},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(int(r.opens));
        c.rig->touch->tap(menu->row(r.row));
        ASSERT_TRUE(c.waitCurrent(r.opens));
        EXPECT_EQ(c.rig->window->currentWidget()->backWidgetType(), WIDGET_CAMERA);
        if (auto* videos = dynamic_cast<PlayVideoWidget*>(c.rig->window->currentWidget())) {
            EXPECT_TRUE(settle([&] { return videos->files() == QStringList{clip}; }));
        }
        c.tapBack();
        ASSERT_TRUE(c.waitCurrent(WIDGET_CAMERA));
        ASSERT_EQ(c.rig->window->currentWidget(), menu);
    }

    // Camera off with time-lapse on: both go off, the daemon is stopped and
    // both keys are stored.
    c.rig->touch->tap(menu->row(CameraWidget::ROW_CAMERA));
    EXPECT_EQ(switchShown(menu, CameraWidget::ROW_CAMERA), 0);
    EXPECT_EQ(switchShown(menu, CameraWidget::ROW_DELAY_VIDEO), 0);
    EXPECT_FALSE(menu->row(CameraWidget::ROW_LIVE_VIEW)->isVisible());
    EXPECT_TRUE(c.commandRecorded("killall mjpg_streamer"));
    EXPECT_TRUE(settle([&] { return !c.daemonRunning(); }));
    EXPECT_FALSE(c.stored("CameraVideo/Camera").toBool());
    EXPECT_FALSE(c.stored("CameraVideo/CamearVideo").toBool());

    // A new menu shows what is stored.
    c.rig->touch->tap(c.rig->window->toolBar()->button(ToolBar::PRINT));
    menu = c.openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(switchShown(menu, CameraWidget::ROW_CAMERA), 0);
    EXPECT_EQ(switchShown(menu, CameraWidget::ROW_DELAY_VIDEO), 0);
}

TEST(DelayInterval, PictureCountsAndStoredIntervals)
{
    CameraScreenRig c;
    if (!c.privateNet)
        GTEST_SKIP() << "needs root for a private loopback";
    ASSERT_TRUE(c.ready());
    c.start();
    CameraWidget* menu = c.openMenu();
    ASSERT_NE(menu, nullptr);

    // Each case: the stored interval, the count shown, taps (+ or -) and the
    // count and stored text after each tap.
    const struct {
        const char* stored;
        int shown;
        std::vector<std::tuple<char, int, const char*>> taps;
    } cases[] = {
        {"10", 100, {{'-', 100, "10"}, {'+', 200, "5.0"}, {'+', 300, "3.3"}, {'+', 400, "2.5"}, {'+', 500, "2.0"},
                     {'+', 500, "2.0"}, {'-', 400, "2.5"}}},
        {"3.3", 300, {{'+', 400, "2.5"}}},
        {"7", 142, {{'-', 42, "23.8"}, {'-', 42, "23.8"}, {'+', 142, "7.0"}}},
        {"0", 100, {{'+', 200, "5.0"}}},
        {"-4", 100, {{'-', 100, "-4"}}},
        {"often", 100, {{'+', 200, "5.0"}}},
        {"0.0000001", 100, {{'+', 200, "5.0"}}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.stored);
        {
            std::lock_guard<std::recursive_mutex> guard(c.rig->cfg->mutex());
            c.rig->cfg->DelayInterval = QString::fromLatin1(k.stored);
            c.rig->cfg->saveCameraVideo();
        }
        c.rig->touch->tap(menu->row(CameraWidget::ROW_DELAY_INTERVAL));
        auto* w = c.waitTop<DelayIntervalWidget>();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->count(), k.shown);
        EXPECT_EQ(w->countText()->text(), QString::number(k.shown));
        if (k.shown == 100 && QString(k.stored) == "10")
            c.rig->touch->saveRender("camera_delay_interval");
        for (const auto& t : k.taps) {
            c.rig->touch->tap(std::get<0>(t) == '+' ? w->plusButton() : w->minusButton());
            EXPECT_EQ(w->count(), std::get<1>(t)) << std::get<0>(t);
            EXPECT_EQ(w->countText()->text(), QString::number(std::get<1>(t)));
            EXPECT_EQ(c.stored("CameraVideo/DelayInterval").toString(), std::get<2>(t)) << std::get<0>(t);
        }
        c.tapBack();
        ASSERT_TRUE(c.waitCurrent(WIDGET_CAMERA));
    }
}

// Leaving the delay interval screen tells the cloud the printer is ready only
// while nothing prints.
TEST(DelayInterval, LeavingReportsReadyOnlyWhenIdle)
{
    CameraScreenRig c;
    if (!c.privateNet)
        GTEST_SKIP() << "needs root for a private loopback";
    ASSERT_TRUE(c.ready());
    c.start();
    CameraWidget* menu = c.openMenu();
    ASSERT_NE(menu, nullptr);
    Printer* p = qmsdk::Singleton<Printer>::instance();
    QStringList reports;
    QObject receiver;
    QObject::connect(p, &Printer::sig_printerQMCloudStatus, &receiver,
                     [&](QString st, QString file, QString job) { reports << st + "|" + file + "|" + job; });
    for (bool printing : {true, false}) {
        SCOPED_TRACE(printing);
        reports.clear();
        p->setStatus(printing ? 4 : 0);
        p->setMotionMode(printing ? 4 : 2);
        c.rig->touch->tap(menu->row(CameraWidget::ROW_DELAY_INTERVAL));
        DelayIntervalWidget* w = c.waitTop<DelayIntervalWidget>();
        ASSERT_NE(w, nullptr);
        QPointer<DelayIntervalWidget> gone(w);
        c.tapBack();
        ASSERT_TRUE(settle([&] { return gone.isNull(); }));
        if (printing) {
            EXPECT_TRUE(reports.isEmpty()) << reports.join(",").toStdString();
            EXPECT_EQ(p->motionMode(), 4);
        } else {
            EXPECT_EQ(reports, QStringList{"ready||"});
            EXPECT_EQ(p->motionMode(), 0);
        }
    }
    p->setStatus(0);
}

} // namespace
