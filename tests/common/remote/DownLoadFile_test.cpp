// The download helper against local HTTP servers: resume of an existing
// partial file, retries across cut replies, replacement of the target, the
// clean failure when every attempt fails, and the picture form post; over
// real HTTPS (the simulated cloud, its CA made at start): peers that do not
// verify, refused answers, servers that ignore ranges, and form posts judged
// by their status.
#include <gtest/gtest.h>
#include <thread>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "CloudHttpClient.h"
#include "CloudPeer.h"
#include "DownLoadFile.h"
#include "PartFiles.h"
#include "PolarPeer.h"
#include "SimRoot.h"
#include "SmallDisk.h"

namespace ORVANE_TEST_UNIT {

namespace {

PrivateMounts privateMounts;

// Runs the download on a thread of its own while the test's loop serves it.
int download(DownLoadFile& d, const std::string& url, const std::string& path)
{
    std::atomic<int> rc{1};
    std::thread t([&] { rc = d.downloadFile(url, path, nullptr, nullptr); });
    waitForQt([&] { return rc != 1; }, 120000);
    t.join();
    return rc;
}

// A path on the simulated cloud's server, outside its "/api" base.
std::string serverUrl(const CloudPeer& peer, const std::string& path)
{
    const std::string base = peer.baseUrl();
    return base.substr(0, base.rfind("/api")) + path;
}

QByteArray model(int size)
{
    QByteArray b;
    for (int i = 0; b.size() < size; ++i)
        b += "G1 X" + QByteArray::number(i % 200) + " Y" + QByteArray::number(i) + "\n";
    return b.left(size);
}

} // namespace

// Two peers' jobs of one name, downloading at once (a Polar Cloud job held
// by its server, then a maker-cloud job): each
// writes a file of its own, so each model that takes the name is whole, and
// the one that finishes later replaces the other. They used to share
// "<path>.part": the later one emptied it, took the name, and the first went
// on writing into the renamed file, emptying the other's model on its retry.
TEST(DownLoadFile, TwoDownloadsOfOneNameEachWriteAFileOfTheirOwn)
{
    QTemporaryDir dir;
    HttpRig polar, cloud;
    polar.body = model(300000);
    polar.hold = true;
    for (int i = 0; cloud.body.size() < 200000; ++i)
        cloud.body += "G1 Z" + QByteArray::number(i) + "\n";
    const std::string path = dir.filePath("cube.gcode").toStdString();
    DownLoadFile d(10, 10);
    d.setRetryPauseMs(10);
    std::atomic<int> polarRc{1}, cloudRc{1};
    std::thread polarJob([&] { polarRc = d.downloadFile(polar.url("/cube.gcode"), path, nullptr, nullptr); });
    ASSERT_TRUE(waitForQt([&] { return polar.paths.size() == 1; }));
    CloudHttpClient http(10);
    std::thread cloudJob([&] { cloudRc = http.download(cloud.url("/cube.gcode"), path, nullptr, nullptr, nullptr); });
    const bool cloudDone = waitForQt([&] { return cloudRc != 1; }, 120000);
    cloudJob.join();
    ASSERT_TRUE(cloudDone);
    EXPECT_EQ(cloudRc, 0);
    EXPECT_TRUE(QByteArray::fromStdString(readFile(path)) == cloud.body) << "the maker cloud's model is not whole";
    polar.release();
    const bool polarDone = waitForQt([&] { return polarRc != 1; }, 120000);
    polarJob.join();
    ASSERT_TRUE(polarDone);
    EXPECT_EQ(polarRc, 0);
    EXPECT_TRUE(QByteArray::fromStdString(readFile(path)) == polar.body) << "Polar's model is not whole";
    EXPECT_EQ(partsBeside(path), QStringList());
}

// A partial file found beside the target was left by no download of this
// one's (another peer's job of that name, an older run): it is never
// continued, whatever it holds, and stays as it was.
TEST(DownLoadFile, AnExistingPartialFileIsNotContinued)
{
    QTemporaryDir dir;
    HttpRig http;
    http.body = model(5000);
    const std::string path = dir.filePath("job.gcode").toStdString();
    const std::string leftover(1000, 'Z');
    writeFile(path + ".part", leftover);
    DownLoadFile d(10, 10);
    ASSERT_EQ(download(d, http.url("/job.gcode"), path), 0);
    ASSERT_EQ(http.ranges.size(), 1u);
    EXPECT_EQ(http.ranges[0], "");
    EXPECT_EQ(QByteArray::fromStdString(readFile(path)), http.body);
    EXPECT_EQ(partsBeside(path), QStringList{"job.gcode.part"});
    EXPECT_TRUE(readFile(path + ".part") == leftover);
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

// A ranged answer without its length ends where its Content-Range says: one
// whose connection closes before that (plain HTTP, an orderly close) is cut,
// and the next attempt asks for the rest.
TEST(DownLoadFile, ARangedAnswerEndingBeforeItsRangeIsCut)
{
    QTemporaryDir dir;
    HttpRig http;
    http.body = model(200000);
    http.cutFirst = 2;
    http.cutByClose = true;
    http.rangedNoLength = true;
    const std::string path = dir.filePath("job.gcode").toStdString();
    DownLoadFile d(10, 10);
    d.setRetryPauseMs(10);
    ASSERT_EQ(download(d, http.url("/job.gcode"), path), 0);
    EXPECT_TRUE(QByteArray::fromStdString(readFile(path)) == http.body)
        << "the file differs from the model: " << readFile(path).size() << " bytes";
    EXPECT_EQ(http.ranges, (std::vector<QByteArray>{"", "bytes=100000-", "bytes=150000-"}));
    EXPECT_EQ(partsBeside(path), QStringList());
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
    EXPECT_EQ(partsBeside(path), QStringList());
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

// A model that does not fit on the disk is a failed download, named as such:
// the bytes the disk did not take (the last of them still in a buffer when the transfer
// ended) never make a short file that takes the model's name, and an older
// model of that name stays.
TEST(DownLoadFile, AModelThatDoesNotFitIsAFailureAndTakesNoName)
{
    const struct {
        const char* name;
        long diskKib;
        int older;  // bytes of an older model of that name, 0: none
        int model;  // bytes of the model
    } cases[] = {
        {"just past a 128 KiB disk", 128, 0, 133000},
        {"far past it", 128, 0, 400000},
        {"over an older model", 256, 100 * 1024, 156 * 1024 + 2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        SmallDisk disk(dir.path().toStdString(), c.diskKib);
        if (!disk.mounted())
            GTEST_SKIP() << "needs root for a private tmpfs";
        HttpRig http;
        http.body = model(c.model);
        const std::string path = dir.filePath("job.gcode").toStdString();
        const std::string older(size_t(c.older), 'o');
        if (c.older)
            writeFile(path, older);
        DownLoadFile d(10, 10);
        d.setRetryPauseMs(1);
        testing::internal::CaptureStdout();
        EXPECT_EQ(download(d, http.url("/job.gcode"), path), DownLoadFile::kStorageFull);
        testing::internal::GetCapturedStdout();
        if (c.older)
            EXPECT_TRUE(readFile(path) == older) << "the older model changed";
        else
            EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
        EXPECT_EQ(partsBeside(path), QStringList());
        // A disk that does not take the bytes is not asked again and again.
        EXPECT_LE(http.ranges.size(), 2u);
    }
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

TEST(DownLoadFile, RefusedDownloadsEndAtOnceAndLeaveNoModel)
{
    struct Case {
        const char* what;
        const char* certHost; // the name the server's certificate is made for
        bool trustItsCa;
        bool modelThere;
        size_t requests; // what reached the server
    };
    for (const Case& c : std::vector<Case>{{"untrusted certificate", "127.0.0.1", false, true, 0},
                                           {"certificate of another name", "localhost", true, true, 0},
                                           {"no such model (404)", "127.0.0.1", true, false, 1}}) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        CloudPeer peer(c.certHost);
        ASSERT_TRUE(peer.up());
        if (c.modelThere)
            peer.addModel("part.gcode", patternedBytes(5000));
        const std::string path = dir.filePath("part.gcode").toStdString();
        DownLoadFile d(10, 10);
        d.setRetryPauseMs(1);
        d.setCaFile(c.trustItsCa ? peer.caFile() : std::string());
        testing::internal::CaptureStdout();
        EXPECT_EQ(d.downloadFile(peer.baseUrl() + "/models/part.gcode", path, nullptr, nullptr), -1);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out.find("will try again"), std::string::npos) << out;
        EXPECT_EQ(peer.requests().size(), c.requests);
        EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
        EXPECT_EQ(partsBeside(path), QStringList());
    }
}

TEST(DownLoadFile, AServerIgnoringRangeGivesTheExactBytesFromAFreshStart)
{
    struct Case {
        const char* what;
        int cutAfter;        // the first answer is cut after this many bytes (0: not cut)
        std::string partial; // a partial file left before the download
    };
    const std::string model = patternedBytes(300000);
    for (const Case& c : std::vector<Case>{{"cut half way", 120000, ""},
                                           // As long as the model: were it continued, the server's
                                           // whole answer to the range would have the length
                                           // already held; it is not (left there, it stays).
                                           {"partial file as long as the model", 0, std::string(model.size(), 'Z')}}) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        CloudPeer peer;
        ASSERT_TRUE(peer.up());
        peer.addModel("box.gcode", model);
        peer.setSettings("{\"ignoreRange\": true, \"cutAfter\": " + std::to_string(c.cutAfter) + "}");
        const std::string path = dir.filePath("box.gcode").toStdString();
        if (!c.partial.empty())
            writeFile(path + ".part", c.partial);
        DownLoadFile d(10, 10);
        d.setRetryPauseMs(10);
        d.setCaFile(peer.caFile());
        ASSERT_EQ(d.downloadFile(peer.baseUrl() + "/models/box.gcode", path, nullptr, nullptr), 0);
        EXPECT_TRUE(readFile(path) == model) << "the file differs from the model";
        EXPECT_EQ(partsBeside(path), c.partial.empty() ? QStringList() : QStringList{"box.gcode.part"});
        // The last request asked for the whole file again.
        const auto gets = peer.requestsTo("/models/box.gcode");
        if (c.partial.empty()) {
            ASSERT_GE(gets.size(), 2u);
            EXPECT_FALSE(gets[gets.size() - 2]["range"].isNull());
        } else {
            ASSERT_EQ(gets.size(), 1u);
        }
        EXPECT_TRUE(gets.back()["range"].isNull());
    }
}

// A model that takes longer than the time-out from a server that ignores
// ranges is fetched whole in one attempt: the time-out ends an attempt that
// stalls, never one that moves. Each attempt used to be cut at the time-out
// and the next, answered 200, started again at 0, so such a model never
// came (a slow line and Polar's 30 s: every model above some 170 kB).
TEST(DownLoadFile, AModelThatMovesIsNotCutByTheTimeOut)
{
    CloudPeer peer;
    ASSERT_TRUE(peer.up());
    const std::string model = patternedBytes(24000);
    peer.addModel("slow.gcode", model);
    // Six seconds of bytes against a time-out of two.
    peer.setSettings(R"({"ignoreRange": true, "trickle": 4000})");
    QTemporaryDir dir;
    const std::string path = dir.filePath("slow.gcode").toStdString();
    DownLoadFile d(2, 10);
    d.setRetryPauseMs(10);
    d.setCaFile(peer.caFile());
    testing::internal::CaptureStdout();
    const int rc = d.downloadFile(peer.baseUrl() + "/models/slow.gcode", path, nullptr, nullptr);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(readFile(path) == model) << "the file differs from the model";
    size_t asked = 0; // the peer also logs how much a slow answer streamed
    for (const Json::Value& r : peer.requestsTo("/models/slow.gcode"))
        asked += r.isMember("streamed") ? 0 : 1;
    EXPECT_EQ(asked, 1u);

    // An answer that never comes is still given up after the time-out.
    HttpRig held;
    held.body = "G28\n";
    held.hold = true;
    d.abortDownloadFile(true); // after this attempt
    testing::internal::CaptureStdout();
    EXPECT_EQ(download(d, held.url("/held.gcode"), dir.filePath("held.gcode").toStdString()), -1);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(held.paths.size(), 1u);
}

// A model without a declared length from a peer whose connection breaks
// (no TLS close) after some bytes, of the first answer and of ranged ones:
// the cut bytes are never the model. Cut a few times, the download goes on
// where it was cut and ends byte-exact; cut on every attempt, it fails and
// leaves the old file of that name as it was, and no partial file.
TEST(DownLoadFile, ACutModelWithoutALengthIsNeverTakenAsWhole)
{
    const int cut = 100000;
    const struct {
        int cuts;  // answers cut, the first one and the ranged ones after it
        bool whole; // the download ends with the model
    } table[] = {{1, true}, {3, true}, {DownLoadFile::kMaxAttempts, false}};
    const std::string model = patternedBytes(350000);
    for (const auto& c : table) {
        SCOPED_TRACE("cut answers: " + std::to_string(c.cuts));
        QTemporaryDir dir;
        CloudPeer peer;
        ASSERT_TRUE(peer.up());
        peer.addModel("open.gcode", model);
        // Cut answers continue the file: past the model's end the ranges
        // would be refused, so each answer is cut after fewer bytes.
        const int each = c.whole ? cut : 1000;
        peer.setSettings("{\"noLength\": true, \"cutAfter\": " + std::to_string(each) + ", \"cuts\": " +
                         std::to_string(c.cuts) + "}");
        const std::string path = dir.filePath("open.gcode").toStdString();
        writeFile(path, "an older file of that name");
        DownLoadFile d(10, 10);
        d.setRetryPauseMs(10);
        d.setCaFile(peer.caFile());
        const int rc = d.downloadFile(peer.baseUrl() + "/models/open.gcode", path, nullptr, nullptr);
        EXPECT_EQ(partsBeside(path), QStringList()) << "the partial file stayed";
        const auto gets = peer.requestsTo("/models/open.gcode");
        if (!c.whole) {
            EXPECT_EQ(rc, -1);
            EXPECT_EQ(readFile(path), "an older file of that name");
            EXPECT_EQ(gets.size(), size_t(DownLoadFile::kMaxAttempts));
            continue;
        }
        ASSERT_EQ(rc, 0);
        EXPECT_TRUE(readFile(path) == model) << "the file differs from the model: " << readFile(path).size() << " bytes";
        ASSERT_EQ(gets.size(), size_t(c.cuts + 1));
        EXPECT_TRUE(gets[0]["range"].isNull());
        for (int i = 1; i <= c.cuts; ++i)
            EXPECT_EQ(gets[i]["range"].asString(), "bytes=" + std::to_string(i * each) + "-");
    }
}

// A model over plain HTTP without a length, neither chunked nor ranged, ends
// only where its connection does, and a connection that closes early looks
// just like one at the body's end: such a model is never taken as whole,
// however it ended, and asking again brings the same answer. The download
// ends at once as one whose end cannot be told, says so, and leaves the
// older file of that name as it was. A file host answering HTTP/1.0 without
// a length that closed half-way had its half model saved and printed.
TEST(DownLoadFile, AModelWhoseEndCannotBeToldIsRefused)
{
    const struct {
        const char* name;
        bool http10;
        bool cut; // closed half-way, else at the body's end
    } cases[] = {
        {"HTTP/1.0, closed half-way", true, true},
        {"HTTP/1.0, closed at its end", true, false},
        {"HTTP/1.1 with Connection: close, closed half-way", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        HttpRig http;
        http.body = model(300000);
        http.http10 = c.http10;
        http.noLength = true;
        http.cutByClose = true;
        http.cutFirst = c.cut ? 1 : 0;
        const std::string path = dir.filePath("job.gcode").toStdString();
        writeFile(path, "an older file of that name");
        DownLoadFile d(10, 10);
        d.setRetryPauseMs(10);
        testing::internal::CaptureStdout();
        EXPECT_EQ(download(d, http.url("/job.gcode"), path), DownLoadFile::kEndUnknown);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find("its end cannot be told"), std::string::npos) << out;
        EXPECT_TRUE(readFile(path) == "an older file of that name") << "the older file was replaced";
        EXPECT_EQ(partsBeside(path), QStringList());
        EXPECT_EQ(http.ranges.size(), 1u) << "asked again for an answer that cannot change";
    }
}

TEST(DownLoadFile, FormPostsGoOnlyToVerifiedPeersAndCountOnlyWhenTaken)
{
    QTemporaryDir dir;
    const std::string file = dir.filePath("job.avi").toStdString();
    writeFile(file, "RIFF video bytes");
    CloudPeer peer;
    ASSERT_TRUE(peer.up());
    PresignedForm form{peer.baseUrl(), "timelapse/k", "private", "bucket", "alg", "cred", "date", "policy", "sig"};
    struct Case {
        const char* what;
        const char* path;
        bool trust;
        int rc;
        size_t taken; // form posts the server recorded at that path
    };
    for (const Case& c : std::vector<Case>{{"untrusted certificate", "/upload/a", false, -1, 0},
                                           {"taken (204)", "/upload/b", true, 0, 1},
                                           {"refused (404)", "/nowhere", true, -1, 1}}) {
        SCOPED_TRACE(c.what);
        form.url = serverUrl(peer, c.path);
        DownLoadFile d(10, 10);
        d.setCaFile(c.trust ? peer.caFile() : std::string());
        EXPECT_EQ(d.postFileForm(form, file, "video/mp4", 20, 5, nullptr), c.rc);
        const auto posts = peer.requestsTo(c.path);
        ASSERT_EQ(posts.size(), c.taken);
        if (c.taken)
            EXPECT_NE(posts[0]["form"].asString().find("RIFF video bytes"), std::string::npos);
    }
}

// A model longer than the cap, announced or streamed without end: the
// download ends at the cap after one request, as a refusal that asking again
// cannot change, and leaves no model and no partial file.
TEST(DownLoadFile, AModelBeyondTheSizeCapEndsTheDownload)
{
    const long long cap = 1024 * 1024;
    const struct {
        const char* what;
        const char* settings;
    } cases[] = {{"announced longer", "{}"}, {"endless body", R"({"endlessModel": true})"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        CloudPeer peer;
        ASSERT_TRUE(peer.up());
        peer.setSettings(c.settings);
        peer.addModel("big.gcode", patternedBytes(size_t(3 * cap)));
        const std::string path = dir.filePath("big.gcode").toStdString();
        // Short attempts and a guard: without a cap an attempt writes what
        // the peer sends in its time limit, and the attempts go on.
        DownLoadFile d(2, 10);
        d.setRetryPauseMs(1);
        d.setCaFile(peer.caFile());
        d.setMaxBytes(cap);
        std::atomic<int> rc{1};
        std::thread t([&] { rc = d.downloadFile(serverUrl(peer, "/api/models/big.gcode"), path, nullptr, nullptr); });
        const bool ended = waitFor([&] { return rc != 1; }, 120000);
        d.abortDownloadFile(true);
        t.join();
        EXPECT_TRUE(ended);
        EXPECT_EQ(rc.load(), -1);
        size_t gets = 0;
        for (const Json::Value& r : peer.requestsTo("/models/big.gcode"))
            gets += !r.isMember("streamed");
        EXPECT_EQ(gets, 1u);
        EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
        EXPECT_EQ(partsBeside(path), QStringList());
    }
}

} // namespace
