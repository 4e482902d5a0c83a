// The time-lapse builder on the simulated machine: real JPEG pictures of a
// job become a real AVI through the encoder where the printer has it, read
// back by the player's decoder; pruning keeps the newest folders and videos;
// builds never overlap, each keeps its own job, and the camera's end waits
// for them.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <atomic>
#include <fstream>
#include <sstream>

#include "CameraMjpgStreamer.h"
#include "PathManager.h"
#include "QtWait.h"
#include "SimRoot.h"
#include "SmallDisk.h"
#include "VideoDecoder.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace ORVANE_TEST_UNIT {

void setTime(const std::string& path, int seconds)
{
    struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// `count` numbered 640 x 480 pictures of a job, each a different shade.
void writePictures(const std::string& folder, const std::string& base, int count)
{
    QDir().mkpath(QString::fromStdString(folder));
    for (int i = 0; i < count; ++i) {
        QImage image(640, 480, QImage::Format_RGB32);
        image.fill(QColor(i * 8 % 256, 90, 200));
        QPainter(&image).fillRect(20 * i % 600, 100, 40, 40, Qt::white);
        char number[16];
        snprintf(number, sizeof number, "_%03d.jpeg", i);
        ASSERT_TRUE(image.save(QString::fromStdString(folder + "/" + base + number), "JPEG"));
    }
}

struct VideoDecode {
    int frames = 0;
    int width = 0;
    int height = 0;
};

VideoDecode decode(const std::string& path)
{
    VideoDecode result;
    VideoDecoder decoder;
    if (decoder.open(QString::fromStdString(path)) != 0)
        return result;
    QImage frame;
    while (decoder.next(frame) == 1) {
        ++result.frames;
        result.width = frame.width();
        result.height = frame.height();
    }
    return result;
}

struct Builder : ::testing::Test {
    void SetUp() override
    {
        root.reset(new SimRoot);
        qmsdk::Singleton<PathManager>::instance();
        qmsdk::Log::instance()->init(root->path("/data/log"), "orvane", 1, 1048576, 10, false);
        if (!QFile::exists(QString::fromStdString(root->path("/opt/mjpg-streamer/bin/mencoder"))))
            GTEST_FAIL() << "mencoder is not installed (scripts/packages.txt)";
        camera = qmsdk::Singleton<CameraMjpgStreamer>::instance();
        camera->makeCameraDirs();
    }
    // The build is over once the builder lock is free again after the video
    // appeared.
    bool waitBuilt(const std::string& video)
    {
        return waitForQt([&] {
            if (!QFile::exists(QString::fromStdString(video)) || !camera->builderLock()->tryLock())
                return false;
            camera->builderLock()->unlock();
            return true;
        }, 120000);
    }
    std::unique_ptr<SimRoot> root;
    CameraMjpgStreamer* camera = nullptr;
};

TEST_F(Builder, AJobsPicturesBecomeAVideoThePlayerDecodes)
{
    // A hostile job name: blanks, quotes and a command substitution stay a name.
    const std::string base = "my part $(touch PWNED);'x'";
    writePictures(root->path("/data/camera/jpeg/" + base), base, 30);
    camera->startVideoBuild(QString::fromStdString(root->path("/data/model/" + base + ".gx")));
    const std::string video = root->path("/data/camera/video/" + base + ".avi");
    ASSERT_TRUE(waitBuilt(video));
    const VideoDecode got = decode(video);
    EXPECT_EQ(got.frames, 30);
    EXPECT_EQ(got.width, 640);
    EXPECT_EQ(got.height, 480);
    EXPECT_FALSE(QFile::exists("PWNED"));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(root->path("/PWNED"))));
}

PrivateMounts privateMounts;

// A build that cannot make a whole video (the pictures could not be copied,
// the disk filled while the encoder wrote) leaves no video under the job's
// name and announces none.
TEST_F(Builder, AVideoThatIsNotWholeIsRemovedNotAnnounced)
{
    std::atomic<int> announced{0};
    QObject caseOnly; // the camera outlives the case; its listener here does not
    QObject::connect(camera, &CameraMjpgStreamer::sig_videoBuilt, &caseOnly, [&](QString) { ++announced; },
                     Qt::DirectConnection);
    const std::string logPath = root->path("/data/log/orvane.log");
    const auto logHas = [&](const std::string& text) {
        std::ifstream in(logPath);
        std::stringstream all;
        all << in.rdbuf();
        return all.str().find(text) != std::string::npos;
    };
    const std::string videos = root->path("/data/camera/video");

    // No pictures to copy.
    camera->startVideoBuild(QString::fromStdString(root->path("/data/model/nopictures.gx")));
    EXPECT_TRUE(waitForQt([&] { return logHas("time-lapse video of nopictures not built"); }, 60000));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(videos + "/nopictures.avi")));

    // The disk fills while the encoder writes.
    writePictures(root->path("/data/camera/jpeg/full"), "full", 40);
    SmallDisk disk(videos, 48);
    if (!disk.mounted())
        GTEST_SKIP() << "needs root for a private tmpfs";
    camera->startVideoBuild(QString::fromStdString(root->path("/data/model/full.gx")));
    EXPECT_TRUE(waitForQt([&] { return logHas("time-lapse video of full not built"); }, 60000));
    EXPECT_TRUE(QDir(QString::fromStdString(videos)).entryList(QDir::Files).isEmpty())
        << QDir(QString::fromStdString(videos)).entryList(QDir::Files).join(' ').toStdString();
    EXPECT_EQ(announced.load(), 0);
}

TEST_F(Builder, TwoJobsInQuickSuccessionGiveTwoVideos)
{
    writePictures(root->path("/data/camera/jpeg/first"), "first", 12);
    writePictures(root->path("/data/camera/jpeg/second"), "second", 8);
    camera->startVideoBuild(QString::fromStdString(root->path("/data/model/first.gx")));
    camera->startVideoBuild(QString::fromStdString(root->path("/data/model/second.gcode")));
    ASSERT_TRUE(waitBuilt(root->path("/data/camera/video/second.avi")));
    ASSERT_TRUE(waitBuilt(root->path("/data/camera/video/first.avi")));
    EXPECT_EQ(decode(root->path("/data/camera/video/first.avi")).frames, 12);
    EXPECT_EQ(decode(root->path("/data/camera/video/second.avi")).frames, 8);
}

TEST_F(Builder, PruningKeepsTheNewestFoldersAndVideos)
{
    struct Case {
        int folders;
        int videos;
        int foldersLeft;
        int videosLeft;
    };
    for (const Case& c : std::vector<Case>{{12, 21, 10, 20}, {10, 20, 10, 20}, {3, 5, 3, 5}}) {
        SCOPED_TRACE(c.folders);
        const std::string jpeg = root->path("/data/camera/jpeg");
        const std::string video = root->path("/data/camera/video");
        QDir(QString::fromStdString(jpeg)).removeRecursively();
        QDir(QString::fromStdString(video)).removeRecursively();
        camera->makeCameraDirs();
        setTime(jpeg + "/shot", 1000); // the oldest, yet it stays
        for (int i = 0; i < c.folders; ++i) {
            const std::string dir = jpeg + "/job" + std::to_string(i);
            QDir().mkpath(QString::fromStdString(dir));
            setTime(dir, 2000 + i);
        }
        for (int i = 0; i < c.videos; ++i) {
            const std::string file = video + "/v" + std::to_string(i) + (i % 2 ? ".avi" : ".mp4");
            writeFile(file, "x");
            setTime(file, 2000 + i);
        }
        writeFile(video + "/notes.txt", "x"); // neither counted nor removed
        setTime(video + "/notes.txt", 1);
        pruneCameraStore();
        EXPECT_TRUE(QDir(QString::fromStdString(jpeg + "/shot")).exists());
        const QStringList folders =
            QDir(QString::fromStdString(jpeg)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        EXPECT_EQ(folders.size(), c.foldersLeft + 1);
        for (int i = 0; i < c.folders - c.foldersLeft; ++i)
            EXPECT_FALSE(folders.contains(QString("job%1").arg(i))) << i;
        const QStringList videos = QDir(QString::fromStdString(video)).entryList({"*.avi", "*.mp4"}, QDir::Files);
        EXPECT_EQ(videos.size(), c.videosLeft);
        if (c.videos > c.videosLeft)
            EXPECT_FALSE(videos.contains("v0.mp4"));
        EXPECT_TRUE(QFile::exists(QString::fromStdString(video + "/notes.txt")));
    }
}

// The camera object owns its builds: its end waits for the build it was
// asked for, which leaves the whole video (no builder thread outlives it).
TEST_F(Builder, TheCamerasEndWaitsForItsBuild)
{
    writePictures(root->path("/data/camera/jpeg/last"), "last", 20);
    auto own = std::make_unique<CameraMjpgStreamer>();
    own->startVideoBuild(QString::fromStdString(root->path("/data/model/last.gx")));
    own.reset();
    EXPECT_EQ(decode(root->path("/data/camera/video/last.avi")).frames, 20);
}

// Whether a shared library whose file name begins with `name` is mapped into
// this process.
bool mapped(const std::string& name)
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        const size_t slash = line.rfind('/');
        if (slash != std::string::npos && line.compare(slash + 1, name.size(), name) == 0)
            return true;
    }
    return false;
}

// The decoder's libraries come with the first video opened, not with the
// process: a start that plays nothing does not load them. Once loaded, a
// missing file is refused by them with the open step's reason.
TEST(VideoDecoderLibraries, LoadedByTheFirstOpenNotByTheStart)
{
    SimRoot root;
    EXPECT_FALSE(mapped("libavcodec.so")) << "the video libraries were loaded with the process";
    EXPECT_FALSE(mapped("libavformat.so"));
    VideoDecoder decoder;
    EXPECT_EQ(decoder.open(QString::fromStdString(root.path("/data/camera/video/gone.avi"))), -1);
    EXPECT_STREQ(decoder.error(), "Couldn't open input stream.");
    EXPECT_TRUE(mapped("libavcodec.so"));
    EXPECT_TRUE(mapped("libavformat.so"));
    QImage frame;
    EXPECT_EQ(decoder.next(frame), -1);
}

} // namespace
