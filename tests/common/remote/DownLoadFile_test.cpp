// The download helper against a local HTTP server: resume of an existing
// partial file, retries across cut replies, replacement of the target, the
// clean failure when every attempt fails, and the picture form post.
#include <gtest/gtest.h>
#include <thread>
#include <QFile>
#include <QTemporaryDir>

#include "DownLoadFile.h"
#include "PolarPeer.h"
#include "SimRoot.h"

namespace {

// Runs the download on a thread of its own while the test's loop serves it.
int download(DownLoadFile& d, const std::string& url, const std::string& path)
{
    std::atomic<int> rc{1};
    std::thread t([&] { rc = d.downloadFile(url, path, nullptr, nullptr); });
    waitForQt([&] { return rc != 1; }, 60000);
    t.join();
    return rc;
}

QByteArray model(int size)
{
    QByteArray b;
    for (int i = 0; b.size() < size; ++i)
        b += "G1 X" + QByteArray::number(i % 200) + " Y" + QByteArray::number(i) + "\n";
    return b.left(size);
}

} // namespace

TEST(DownLoadFile, ResumesAnExistingPartialFileFromItsLength)
{
    QTemporaryDir dir;
    HttpRig http;
    http.body = model(5000);
    const std::string path = dir.filePath("job.gcode").toStdString();
    writeFile(path + ".part", http.body.left(1000).toStdString());
    DownLoadFile d(10, 10);
    ASSERT_EQ(download(d, http.url("/job.gcode"), path), 0);
    ASSERT_EQ(http.ranges.size(), 1u);
    EXPECT_EQ(http.ranges[0], "bytes=1000-");
    EXPECT_EQ(QByteArray::fromStdString(readFile(path)), http.body);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path + ".part")));
}

TEST(DownLoadFile, CutRepliesAreResumedAndTheTargetReplaced)
{
    QTemporaryDir dir;
    HttpRig http;
    http.body = model(200000);
    http.cutFirst = 2;
    const std::string path = dir.filePath("job.gcode").toStdString();
    writeFile(path, "old file");
    DownLoadFile d(10, 10);
    d.setRetryPauseMs(10);
    ASSERT_EQ(download(d, http.url("/job.gcode"), path), 0);
    ASSERT_EQ(http.ranges.size(), 3u);
    EXPECT_EQ(http.ranges[0], "");
    EXPECT_EQ(http.ranges[1], "bytes=100000-");
    EXPECT_EQ(QByteArray::fromStdString(readFile(path)), http.body);
}

TEST(DownLoadFile, EveryAttemptFailingEndsAfterFiftyAndLeavesNothing)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("job.gcode").toStdString();
    DownLoadFile d(2, 2);
    d.setRetryPauseMs(1);
    testing::internal::CaptureStdout();
    // Port 9 on loopback: nothing listens, every attempt is refused.
    EXPECT_EQ(d.downloadFile("http://127.0.0.1:9/x", path, nullptr, nullptr), -1);
    std::string out = testing::internal::GetCapturedStdout();
    size_t attempts = 0;
    for (size_t at = out.find("download failed"); at != std::string::npos; at = out.find("download failed", at + 1))
        ++attempts;
    EXPECT_EQ(attempts, 50u);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path + ".part")));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
}

TEST(DownLoadFile, AbortStopsTheRetriesAfterTheRunningAttempt)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("job.gcode").toStdString();
    DownLoadFile d(2, 2);
    d.setRetryPauseMs(1);
    d.abortDownloadFile(true);
    testing::internal::CaptureStdout();
    EXPECT_EQ(d.downloadFile("http://127.0.0.1:9/x", path, nullptr, nullptr), -1);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("download failed"), out.rfind("download failed"));
}

TEST(DownLoadFile, UnwritableTargetFailsAtOnce)
{
    DownLoadFile d(2, 2);
    EXPECT_EQ(d.downloadFile("http://127.0.0.1:9/x", "/nonexistent-dir/x/job.gcode", nullptr, nullptr), -1);
}

TEST(DownLoadFile, PicturePostCarriesTheFieldsInOrderAndTheNewestPicture)
{
    SimRoot root;
    HttpRig http;
    const std::string pics = root.path("/data/pics");
    QDir().mkpath(QString::fromStdString(pics));
    writeFile(pics + "/1.jpg", "older picture");
    writeFile(pics + "/2.jpg", "newest picture \xff\xd8");
    QFile f(QString::fromStdString(pics + "/1.jpg"));
    f.open(QIODevice::ReadWrite);
    f.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime);
    f.close();
    std::atomic<int> rc{1};
    std::thread t([&] {
        DownLoadFile d(10, 10);
        rc = d.postPictureForm("k'ey", "bucket", "acl", "alg", "cred/$(id)", "date", "policy", "sig",
                               http.url("/upload"), nullptr);
    });
    ASSERT_TRUE(waitForQt([&] { return rc != 1; }));
    t.join();
    EXPECT_EQ(rc, 0);
    ASSERT_EQ(http.posts.size(), 1u);
    const QByteArray body = http.posts[0];
    int last = -1;
    for (const char* name : {"key", "bucket", "acl", "X-Amz-Algorithm", "X-Amz-Credential", "X-Amz-Date", "Policy",
                             "X-Amz-Signature", "file"}) {
        int at = body.indexOf(QByteArray("name=\"") + name + "\"");
        ASSERT_GT(at, last) << name;
        last = at;
    }
    EXPECT_TRUE(body.contains("\r\n\r\nk'ey\r\n"));
    EXPECT_TRUE(body.contains("\r\n\r\ncred/$(id)\r\n"));
    EXPECT_TRUE(body.contains("Content-Type: image/jpeg"));
    EXPECT_TRUE(body.contains("newest picture \xff\xd8"));
    EXPECT_FALSE(body.contains("older picture"));
}
