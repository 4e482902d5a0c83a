// The video list on the started main window, by taps through the rotated
// view: real AVIs made by the encoder from real pictures, played through the
// screen (every frame shown, back stops a playback, the screen dropped by a
// remote print start or a switch while it plays), copied to a simulated USB
// disk and deleted, with hostile file names.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <functional>

#include "BuildWidget.h"
#include "ImageItem.h"
#include "MainWidget.h"
#include "Printer.h"
#include "PlayVideoWidget.h"
#include "PrintListItem.h"
#include "PrintScreenRig.h"
#include "SmallDisk.h"
#include "TextItem.h"
#include "qmsdk/HostRoot.h"

namespace ORVANE_TEST_UNIT {

PrivateMounts privateMounts;

// A video of `frames` 320 x 240 pictures made by the encoder.
bool makeVideo(const QString& path, int frames, const QString& scratch)
{
    // The encoder where the simulated machine has it.
    const QString encoder = QString::fromStdString(qmsdk::hostPath("/opt/mjpg-streamer/bin/mencoder"));
    QDir().mkpath(scratch);
    for (int i = 0; i < frames; ++i) {
        QImage image(320, 240, QImage::Format_RGB32);
        // Noise, so that even a short video passes the list's 30 KiB floor.
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x)
                image.setPixel(x, y, qRgb((x * 7 + i * 13) ^ (y * 31), (x * y + i) & 255, (x ^ y ^ i * 5) & 255));
        if (!image.save(scratch + QString("/f%1.jpeg").arg(i, 3, 10, QChar('0')), "JPEG"))
            return false;
    }
    const int rc = QProcess::execute(encoder, {"mf://" + scratch + "/*.jpeg", "-mf", "w=320:h=240:fps=25:type=jpeg", "-ovc",
                                                  "lavc", "-oac", "copy", "-o", path});
    QDir(scratch).removeRecursively();
    return rc == 0 && QFile::exists(path);
}

struct VideoScreen {
    PlayVideoWidget* open(PrintScreenRig& rig)
    {
        rig.start();
        BuildWidget* menu = rig.waitTop<BuildWidget>();
        if (!menu)
            return nullptr;
        menu->changeWidget(WIDGET_PLAY_VIDEO, "/data/camera/video");
        PlayVideoWidget* w = rig.waitTop<PlayVideoWidget>();
        if (w)
            settle([&] { return !w->files().isEmpty(); });
        return w;
    }
};

TEST(PlayVideo, PlaysCopiesAndDeletesHostileNames)
{
    PrintScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    const QString videoDir = QString::fromStdString(rig.root.path("/data/camera/video"));
    QDir().mkpath(videoDir);
    const QString hostile = videoDir + "/it's $(reboot); x.avi";
    const QString plain = videoDir + "/box.AVI";
    ASSERT_TRUE(makeVideo(hostile, 20, QString::fromStdString(rig.root.path("/tmp/a"))));
    ASSERT_TRUE(makeVideo(plain, 12, QString::fromStdString(rig.root.path("/tmp/b"))));
    const QString stick = QString::fromStdString(rig.root.path("/stick"));
    QDir().mkpath(stick);

    PlayVideoWidget* w = VideoScreen().open(rig);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->files().size(), 2);
    rig.window->scene()->update();
    rig.touch->saveRender("camera_video_list");
    EXPECT_TRUE(w->tile(0)->isVisible() && w->tile(1)->isVisible() && !w->tile(2)->isVisible());

    // Played through: every frame shown, the last one stays; the window
    // lives on meanwhile (the tap returns at once).
    const int index = w->files().indexOf(hostile);
    ASSERT_GE(index, 0);
    rig.touch->tap(w->tile(index));
    EXPECT_TRUE(w->playing());
    ASSERT_TRUE(settle([&] { return w->framesShown() >= 5; }));
    rig.touch->saveRender("camera_video_playing");
    ASSERT_TRUE(settle([&] { return !w->playing(); }));
    EXPECT_EQ(w->framesShown(), 20);
    EXPECT_EQ(w->videoItem()->image().size(), QSize(320, 240));
    EXPECT_EQ(w->fileTitle()->text(), "it's $(reboot); x.avi");
    rig.touch->saveRender("camera_video_play");

    // Copy of the played video to the disk.
    ASSERT_TRUE(rig.plug("sda1", stick));
    rig.touch->tap(w->copyButton());
    ASSERT_TRUE(rig.waitPopup("Copy Success!"));
    rig.answerPopup();
    EXPECT_EQ(QFileInfo(stick + "/it's $(reboot); x.avi").size(), QFileInfo(hostile).size());

    // Delete of the played video: exactly that file goes, the grid returns.
    rig.touch->tap(w->deleteButton());
    ASSERT_TRUE(rig.waitPopup("Delete Success!"));
    rig.answerPopup();
    EXPECT_FALSE(QFile::exists(hostile));
    EXPECT_TRUE(QFile::exists(plain));
    EXPECT_EQ(w->files(), QStringList{plain});
    EXPECT_TRUE(w->tile(0)->isVisible());

    // Edit mode: the other one selected, copied as ".avi", then deleted.
    ASSERT_TRUE(rig.touch->longPress(w->tile(0)));
    ASSERT_TRUE(w->editMode());
    rig.touch->tap(w->tile(0));
    EXPECT_EQ(w->selection(), QStringList{plain});
    rig.touch->saveRender("camera_video_edit");
    rig.touch->tap(w->copyButton());
    ASSERT_TRUE(rig.waitPopup("Success!"));
    rig.answerPopup();
    EXPECT_TRUE(QFile::exists(stick + "/box.avi"));
    rig.touch->tap(w->tile(0));
    rig.touch->tap(w->deleteButton());
    ASSERT_TRUE(rig.waitPopup("Sure to remove it?"));
    rig.answerPopup(); // Yes
    ASSERT_TRUE(rig.waitPopup("Success!"));
    rig.answerPopup();
    EXPECT_FALSE(QFile::exists(plain));
    EXPECT_TRUE(w->files().isEmpty());
    EXPECT_TRUE(QFile::exists(stick + "/box.avi")); // the copy is not touched

    // Nothing chosen: a copy says so.
    rig.touch->tap(w->copyButton());
    EXPECT_TRUE(rig.waitPopup("no File"));
}

TEST(PlayVideo, BackStopsAPlaybackAndLeaves)
{
    PrintScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    const QString videoDir = QString::fromStdString(rig.root.path("/data/camera/video"));
    QDir().mkpath(videoDir);
    ASSERT_TRUE(makeVideo(videoDir + "/long.avi", 120, QString::fromStdString(rig.root.path("/tmp/a"))));
    PlayVideoWidget* w = VideoScreen().open(rig);
    ASSERT_NE(w, nullptr);
    rig.touch->tap(w->tile(0));
    ASSERT_TRUE(settle([&] { return w->framesShown() >= 3; }));
    w->goBack();
    EXPECT_TRUE(settle([&] { return rig.top<PlayVideoWidget>() == nullptr; }));
    EXPECT_TRUE(rig.top<BuildWidget>() != nullptr);
}

// The played video deleted while it plays: the file goes, the playback ends
// and, as back would, so does the screen.
TEST(PlayVideo, DeleteWhilePlayingLeaves)
{
    PrintScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    const QString videoDir = QString::fromStdString(rig.root.path("/data/camera/video"));
    QDir().mkpath(videoDir);
    const QString video = videoDir + "/long.avi";
    ASSERT_TRUE(makeVideo(video, 120, QString::fromStdString(rig.root.path("/tmp/a"))));
    QPointer<PlayVideoWidget> w = VideoScreen().open(rig);
    ASSERT_FALSE(w.isNull());
    rig.touch->tap(w->tile(0));
    ASSERT_TRUE(settle([&] { return w->framesShown() >= 3; }));
    rig.touch->tap(w->deleteButton());
    ASSERT_TRUE(rig.waitPopup("Delete Success!"));
    EXPECT_FALSE(QFile::exists(video));
    EXPECT_TRUE(settle([&] { return w.isNull(); }));
    EXPECT_TRUE(rig.top<BuildWidget>() != nullptr);
    rig.answerPopup();
}

// The screen is dropped while a video plays (a remote command arrives through
// the event loop once frames are on screen): the screen goes, the window goes
// on.
void dropDuringPlayback(const std::function<void(PrintScreenRig&)>& drop,
                        const std::function<void(PrintScreenRig&)>& check)
{
    PrintScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    const QString videoDir = QString::fromStdString(rig.root.path("/data/camera/video"));
    QDir().mkpath(videoDir);
    ASSERT_TRUE(makeVideo(videoDir + "/long.avi", 150, QString::fromStdString(rig.root.path("/tmp/a"))));
    QPointer<PlayVideoWidget> w = VideoScreen().open(rig);
    ASSERT_FALSE(w.isNull());
    bool dropped = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (dropped || !w || w->framesShown() < 3)
            return;
        dropped = true;
        drop(rig);
    });
    poll.start(5);
    rig.touch->tap(w->tile(0));
    ASSERT_TRUE(settle([&] { return dropped; }));
    poll.stop();
    ASSERT_TRUE(settle([&] { return w.isNull(); }));
    check(rig);
}

// A print started from the LAN or a cloud opens the print screen on its job.
// The job is one the print screen accepts (its temperature before the layer
// count, where the head reader stops) and the ready line holds it in its
// homing: its screen stays, the job under way, for as long as the test looks.
TEST(PlayVideo, RemotePrintStartDuringPlaybackDropsTheScreen)
{
    std::string job;
    dropDuringPlayback(
        [&](PrintScreenRig& rig) {
            job = rig.root.path("/data/model/cube.gcode");
            writeFile(job, ";right_extruder_material: PLA\nM104 S30\n;layer_count: 2\nG1 X1\n");
            ASSERT_EQ(rig.board.control("ready hold"), "ok");
            rig.window->slot_printFile(QString::fromStdString(job));
        },
        [&](PrintScreenRig& rig) {
            Printer* printer = qmsdk::Singleton<Printer>::instance();
            MainWidget* screen = nullptr;
            ASSERT_TRUE(settle([&] { return (screen = rig.top<MainWidget>()) && printer->motionMode() == 4; }))
                << rig.log();
            EXPECT_EQ(screen->fileName().toStdString(), job);
            EXPECT_FALSE(printer->isIdle());
            drain();
            rig.touch->saveRender("camera_video_dropped_print");
        });
}

// A switch ordered from outside to a screen below it on the stack (the build
// menu, as the tool bar's print button does).
TEST(PlayVideo, ScreenSwitchDuringPlaybackDropsTheScreen)
{
    dropDuringPlayback([](PrintScreenRig& rig) { rig.window->slot_widgetChanged(WIDGET_BUILD, QString()); },
                       [](PrintScreenRig& rig) {
                           ASSERT_NE(rig.waitTop<BuildWidget>(), nullptr);
                           drain();
                           rig.touch->saveRender("camera_video_dropped_switch");
                       });
}

} // namespace
