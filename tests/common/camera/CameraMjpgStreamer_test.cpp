// Camera daemon control against the simulated machine: the daemon's start line
// reaches the local command service, which (playing the machine) starts the
// simulated mjpg_streamer; time-lapse pictures of a printing job land in the
// job's folder at the progress steps (each the daemon's newest picture, so the
// job's video shows the print moving), manual pictures in the shot folder, and
// closing the camera stops the daemon.
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTimer>

#include "CameraMjpgStreamer.h"
#include "Config.h"
#include "MachineCommandService.h"
#include "PathManager.h"
#include "PrintRig.h"
#include "PrintWork.h"
#include "Printer.h"
#include "PrivateNetwork.h"
#include "QtWait.h"
#include "SimRoot.h"
#include "VideoDecoder.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace ORVANE_TEST_UNIT {

bool isJpeg(const std::string& path, int width, int height)
{
    QImage image;
    return image.load(QString::fromStdString(path), "JPEG") && image.width() == width && image.height() == height;
}

bool hasLine(const std::vector<std::string>& lines, const std::string& line)
{
    for (const std::string& l : lines)
        if (l == line)
            return true;
    return false;
}

struct CameraFixture : ::testing::Test {
    void SetUp() override
    {
        if (!enterPrivateNetwork())
            GTEST_SKIP() << "needs root for a private loopback";
        root.reset(new SimRoot);
        qmsdk::Singleton<PathManager>::instance();
        qmsdk::Log::instance()->init(root->path("/data/log"), "orvane", 1, 1048576, 10, false);
        Config* cfg = qmsdk::Singleton<Config>::instance();
        cfg->Camera = true;
        cfg->CamearVideo = true;
        cfg->DelayInterval = "10";
        service.reset(new MachineCommandService(*root));
        ASSERT_TRUE(service->waitUp());
        camera = qmsdk::Singleton<CameraMjpgStreamer>::instance();
    }
    // The daemon keeps pictures in the ring.
    bool ringHasPictures() { return !camera->latestPicture().isEmpty(); }

    std::unique_ptr<SimRoot> root;
    std::unique_ptr<MachineCommandService> service;
    CameraMjpgStreamer* camera = nullptr;
};

// The camera on with time-lapse pictures every tenth of a print, its daemon
// started through the machine's command service and writing pictures.
bool cameraOnForPrints(PrintRig& rig, MachineCommandService& service)
{
    rig.config->Camera = true;
    rig.config->CamearVideo = true;
    rig.config->DelayInterval = "100";
    CameraMjpgStreamer* camera = qmsdk::Singleton<CameraMjpgStreamer>::instance();
    if (!service.waitUp())
        return false;
    camera->init();
    return waitForQt([&] { return !camera->latestPicture().isEmpty(); }, 120000);
}

// Forty layers of ten moves each.
std::string towerJob()
{
    std::string gcode = ";layer_count: 40\n";
    for (int layer = 0; layer < 40; ++layer) {
        gcode += ";LAYER:" + std::to_string(layer) + "\nG1 Z" + std::to_string(0.2 * (layer + 1)) + " F600\n";
        for (int i = 0; i < 10; ++i)
            gcode += "G1 X" + std::to_string(100 + i) + " Y" + std::to_string(100 + layer) + " E"
                     + std::to_string(layer * 10 + i) + " F1800\n";
    }
    return gcode;
}

TEST_F(CameraFixture, TimeLapsePicturesLandInTheJobFolderAtTheProgressSteps)
{
    camera->init(); // Camera is on: folders, ring emptied, daemon started
    EXPECT_TRUE(waitFor([&] {
        return hasLine(root->commands(), std::string("localcmd: ") + CameraMjpgStreamer::kStartCommand);
    }));
    ASSERT_TRUE(waitForQt([&] { return ringHasPictures(); }, 120000)) << "the daemon wrote no picture";
    for (const char* dir : {"/data/camera/jpeg/shot", "/data/camera/jpegVideo", "/data/camera/video"})
        EXPECT_TRUE(QDir(QString::fromStdString(root->path(dir))).exists()) << dir;

    // The print status screen's part: progress (thousandths) over the delay
    // interval is the picture index; the job announces each new index.
    Printer* p = qmsdk::Singleton<Printer>::instance();
    p->setStatus(4);
    const QString job = QString::fromStdString(root->path("/data/model/box.rev.gx"));
    PrintWork work(p, job);
    for (int progress : {0, 3, 9, 10, 19, 20, 25, 31})
        work.setSnapIndex(int(float(progress) / 10.0f));
    const std::string folder = root->path("/data/camera/jpeg/box.rev");
    for (const char* name : {"box.rev_000.jpeg", "box.rev_001.jpeg", "box.rev_002.jpeg", "box.rev_003.jpeg"})
        EXPECT_TRUE(waitForQt([&] { return isJpeg(folder + "/" + name, 640, 480); })) << name;
    EXPECT_EQ(QDir(QString::fromStdString(folder)).entryList(QDir::Files).size(), 4);

    // Index 1234 prints in full.
    work.setSnapIndex(1234);
    EXPECT_TRUE(waitForQt([&] { return isJpeg(folder + "/box.rev_1234.jpeg", 640, 480); }));

    // A request that comes once the printer is idle is a manual picture.
    p->setStatus(0);
    work.setSnapIndex(5);
    EXPECT_TRUE(waitForQt([&] {
        return QDir(QString::fromStdString(root->path("/data/camera/jpeg/shot"))).entryList({"*.jpeg"}).size() == 1;
    }));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(folder + "/box.rev_005.jpeg")));

    // Closing stops the daemon this object started, and empties the ring.
    camera->closeCamera();
    EXPECT_TRUE(hasLine(root->commands(), "killall mjpg_streamer"));
    EXPECT_TRUE(waitForQt([&] { return !QFile::exists(QString::fromStdString(root->path("/run/mjpg_streamer.pid"))); }));
    EXPECT_FALSE(camera->isOpen());
}

TEST_F(CameraFixture, HostileJobNamesStayNamesInsideThePictureTree)
{
    camera->init();
    ASSERT_TRUE(waitForQt([&] { return ringHasPictures(); }, 120000));
    Printer* p = qmsdk::Singleton<Printer>::instance();
    p->setStatus(4);
    // The command service parses the copy line as a shell would: a name that
    // escaped its quotes would show as a second command ("reboot" is a
    // recording stub of the machine).
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"my part (2).gx", "my part (2)/my part (2)_000.jpeg"},
        {"it's $(reboot);x`reboot`.gcode", "it's $(reboot);x`reboot`/it's $(reboot);x`reboot`_000.jpeg"},
    };
    for (const auto& c : cases) {
        camera->takeSnapshot(root->path("/data/model/") + c.first, 0);
        const std::string picture = root->path("/data/camera/jpeg/") + c.second;
        EXPECT_TRUE(waitForQt([&] { return isJpeg(picture, 640, 480); })) << c.first;
    }
    for (const std::string& line : root->commands())
        EXPECT_EQ(line.find("localcmd-act: not carried out"), std::string::npos) << line;
    // A name with no base ("..gx") never names the picture root or its parent:
    // it becomes a manual picture.
    camera->takeSnapshot(root->path("/data/model/...gx"), 0);
    EXPECT_TRUE(waitForQt([&] {
        return QDir(QString::fromStdString(root->path("/data/camera/jpeg/shot"))).entryList({"*.jpeg"}).size() == 1;
    }));
}

TEST_F(CameraFixture, ManualPicturesKeepAtMostOneHundredAndOne)
{
    const QString shot = QString::fromStdString(root->path("/data/camera/jpeg/shot"));
    camera->makeCameraDirs();
    // 101 old pictures, oldest first by time.
    for (int i = 0; i < 101; ++i) {
        const std::string path = root->path("/data/camera/jpeg/shot/old") + std::to_string(1000 + i) + ".jpeg";
        writeFile(path, "x");
        struct timespec times[2] = {{1000000 + i * 10, 0}, {1000000 + i * 10, 0}};
        utimensat(AT_FDCWD, path.c_str(), times, 0);
    }
    camera->takeSnapshot(std::string(), 0); // the daemon is off: the copy fails, the pruning is done
    EXPECT_FALSE(QFile::exists(shot + "/old1000.jpeg"));
    EXPECT_EQ(QDir(shot).entryList({"*.jpeg"}).size(), 100);
    camera->takeSnapshot(std::string(), 0); // 100 present: none removed
    EXPECT_EQ(QDir(shot).entryList({"*.jpeg"}).size(), 100);
    // A camera never opened sends no kill.
    camera->closeCamera();
    EXPECT_FALSE(hasLine(root->commands(), "killall mjpg_streamer"));
}

// A whole print on the simulated board with the camera and time-lapse on: the
// print status screen's step (progress in thousandths over DelayInterval is
// the picture index) is played by a receiver of the hub's progress signal on
// the GUI thread, as the screen receives it.
TEST(CameraPrint, ASimulatedPrintLeavesItsPicturesAtTheProgressSteps)
{
    if (!enterPrivateNetwork())
        GTEST_SKIP() << "needs root for a private loopback";
    PrintRig rig;
    ASSERT_TRUE(rig.start());
    MachineCommandService service(rig.sim);
    ASSERT_TRUE(cameraOnForPrints(rig, service));
    const QString job = rig.fileWith("tower.gcode", towerJob());
    QObject screen;
    std::vector<int> indices;
    QObject::connect(rig.printer, &Printer::sig_printProgressChanged, &screen, [&](int progress) {
        const int index = int(float(progress) / 100.0f);
        if (rig.work && (indices.empty() || indices.back() != index))
            indices.push_back(index);
        if (rig.work)
            rig.work->setSnapIndex(index);
    });
    ASSERT_EQ(rig.runJob(job), 0);
    ASSERT_GE(indices.size(), 6u);
    const std::string folder = rig.sim.path("/data/camera/jpeg/tower");
    for (int index : {0, 1, 2, 3, 4, 5}) {
        char name[32];
        snprintf(name, sizeof name, "/tower_%03d.jpeg", index);
        EXPECT_TRUE(waitForQt([&] { return isJpeg(folder + name, 640, 480); })) << name;
    }
    const int pictures = QDir(QString::fromStdString(folder)).entryList({"tower_*.jpeg"}).size();
    EXPECT_GE(pictures, 6);
    EXPECT_LE(pictures, 11);
}

// The picture a snapshot copies is the daemon's newest: by modification time,
// then by name, whatever order the folder lists them in; the daemon's file
// being written is no picture.
TEST(CameraRing, LatestPictureIsTheNewest)
{
    SimRoot root;
    qmsdk::Singleton<PathManager>::instance();
    CameraMjpgStreamer* camera = qmsdk::Singleton<CameraMjpgStreamer>::instance();
    const std::string dir = root.path("/data/pics");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir)));
    auto picture = [&](int number, int seconds) {
        char name[64];
        snprintf(name, sizeof name, "/2026_01_01_00_00_00_picture_%09d.jpg", number);
        const std::string path = dir + name;
        writeFile(path, "jpeg " + std::to_string(number));
        struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
        utimensat(AT_FDCWD, path.c_str(), times, 0);
        return path;
    };
    // Written newest first: the first entry listed is never the newest by
    // the order of writing.
    const std::string newest = picture(30, 1029);
    for (int i = 29; i >= 0; --i)
        picture(i, 1000 + i);
    writeFile(dir + "/.writing", "part");
    struct timespec later[2] = {{5000, 0}, {5000, 0}};
    utimensat(AT_FDCWD, (dir + "/.writing").c_str(), later, 0);
    EXPECT_EQ(camera->latestPicture().toStdString(), newest);

    // One more second: a newer picture of a lower number wins.
    const std::string newer = picture(7, 1030);
    EXPECT_EQ(camera->latestPicture().toStdString(), newer);
}

// Pixels that differ clearly between two frames of the same size.
int clearlyDifferentPixels(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) > 90)
                ++count;
        }
    return count;
}

std::string newestRingName(const std::string& dir)
{
    QStringList names = QDir(QString::fromStdString(dir)).entryList({"*.jpg"}, QDir::Files, QDir::Name);
    return names.isEmpty() ? std::string() : names.last().toStdString();
}

// A print whose picture steps are each at least one daemon picture apart (the
// test holds the board at each step until the daemon wrote a new picture):
// the video built from the job's pictures shows every frame different from
// the one before. The board is held from the job's own thread as the step
// is read, before its line goes: a hold asked from the test's thread comes
// whenever that thread runs, and on a busy machine the job has passed
// several steps by then, which would all take the same picture.
TEST(CameraPrint, TheJobsVideoShowsThePrintMoving)
{
    if (!enterPrivateNetwork())
        GTEST_SKIP() << "needs root for a private loopback";
    PrintRig rig;
    ASSERT_TRUE(rig.start());
    if (!QFile::exists(QString::fromStdString(rig.sim.path("/opt/mjpg-streamer/bin/mencoder"))))
        GTEST_FAIL() << "mencoder is not installed (scripts/packages.txt)";
    MachineCommandService service(rig.sim);
    CameraMjpgStreamer* camera = qmsdk::Singleton<CameraMjpgStreamer>::instance();
    ASSERT_TRUE(cameraOnForPrints(rig, service));
    const std::string ring = rig.sim.path("/data/pics");
    const QString job = rig.fileWith("moving.gcode", towerJob());
    QObject screen;
    int lastIndex = -1;
    std::string heldAt; // the daemon's newest picture when the board was held
    QTimer release;
    QObject::connect(&release, &QTimer::timeout, &screen, [&] {
        if (newestRingName(ring) > heldAt) {
            release.stop();
            rig.board.control("ready auto");
        }
    });
    QObject::connect(
        rig.printer, &Printer::sig_printProgressChanged, &screen,
        [&](int progress) {
            const int index = int(float(progress) / 100.0f);
            if (index == lastIndex)
                return;
            lastIndex = index;
            rig.board.control("ready hold");
            // The step as the print screen takes it, on the test's thread.
            QMetaObject::invokeMethod(&screen, [&, index] {
                if (!rig.work)
                    return;
                heldAt = newestRingName(ring);
                rig.work->setSnapIndex(index);
                release.start(20);
            });
        },
        Qt::DirectConnection);
    ASSERT_EQ(rig.runJob(job), 0);
    release.stop();
    rig.board.control("ready auto");

    const std::string folder = rig.sim.path("/data/camera/jpeg/moving");
    const std::string video = rig.sim.path("/data/camera/video/moving.avi");
    ASSERT_TRUE(waitForQt([&] { return QDir(QString::fromStdString(folder)).entryList({"moving_*.jpeg"}).size() >= 6; }));
    rig.printer->notifyPrintingVideo(job);
    ASSERT_TRUE(waitForQt([&] {
        if (!QFile::exists(QString::fromStdString(video)) || !camera->builderLock()->tryLock())
            return false;
        camera->builderLock()->unlock();
        return true;
    }, 120000));

    VideoDecoder decoder;
    ASSERT_EQ(decoder.open(QString::fromStdString(video)), 0);
    std::vector<QImage> frames;
    QImage frame;
    while (decoder.next(frame) == 1)
        frames.push_back(frame.copy());
    ASSERT_GE(frames.size(), 6u);
    for (size_t i = 1; i < frames.size(); ++i)
        EXPECT_GT(clearlyDifferentPixels(frames[i - 1], frames[i]), 500) << "frame " << i;
}

} // namespace
