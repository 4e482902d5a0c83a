// The maker-cloud transport against the simulated cloud over real HTTPS on
// loopback: replies whatever their status, resumed downloads byte-exact,
// servers that ignore Range, stale partial files, and peers whose certificate
// does not verify.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <malloc.h>
#include <thread>
#include <sys/stat.h>

#include "CloudHttpClient.h"
#include "CloudPeer.h"
#include "PartFiles.h"
#include "ProcessMemory.h"
#include "SimRoot.h"
#include "SmallDisk.h"

namespace ORVANE_TEST_UNIT {

PrivateMounts privateMounts;

const std::vector<std::string> kJson = {"Content-Type: application/json"};

struct Transport : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(peer.up());
        http.setCaFile(peer.caFile());
    }
    std::string local(const std::string& name) { return root.path("/data/model/") + name; }
    SimRoot root;
    CloudPeer peer;
    CloudHttpClient http{10};
};

TEST_F(Transport, PostReturnsTheBodyWhateverTheStatus)
{
    std::string reply;
    ASSERT_EQ(http.post(peer.baseUrl() + "/printer/register", kJson, "{\"SN\":\"1\"}\n", reply), 0);
    EXPECT_NE(reply.find("\"RegistrationCode\""), std::string::npos);
    ASSERT_EQ(http.post(peer.baseUrl() + "/nowhere", kJson, "{}", reply), 0); // a 404 with a body
    EXPECT_NE(reply.find("no such path"), std::string::npos);
    const auto got = peer.requestsTo("/printer/register");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]["body"]["SN"].asString(), "1");
    EXPECT_EQ(got[0]["content_type"].asString(), "application/json");
}

// An idle printer reports every ten seconds for as long as it is on: what a
// report leaves behind in malloc's arenas adds up for hours. Counted in this
// process as malloc counts it (bytes in use, every arena), on a thread of its
// own as the status thread is; the first reports may build what is kept.
TEST_F(Transport, ReportsLeaveNothingBehind)
{
    const std::string url = peer.baseUrl() + "/printer/status";
    size_t settled = 0, after = 0;
    int failed = 0;
    std::thread reporter([&] {
        auto report = [&] {
            std::string reply;
            failed += http.post(url, kJson, "{\"Status\":1}", reply) != 0;
        };
        for (int i = 0; i < 20; ++i)
            report();
        settled = mallinfo2().uordblks;
        for (int i = 0; i < 200; ++i)
            report();
        after = mallinfo2().uordblks;
    });
    reporter.join();
    EXPECT_EQ(failed, 0);
    if (memorySizesTell())
        EXPECT_LT(long(after) - long(settled), 32 * 1024)
        << "200 reports kept " << (long(after) - long(settled)) << " bytes";
}

TEST_F(Transport, APeerThatDoesNotVerifyIsRefused)
{
    // Our CA, but a certificate made for another host name.
    CloudPeer wrongName("wrong.example");
    ASSERT_TRUE(wrongName.up());
    CloudHttpClient a(10);
    a.setCaFile(wrongName.caFile());
    std::string reply = "stale";
    EXPECT_EQ(a.post(wrongName.baseUrl() + "/printer/register", kJson, "{}", reply), -1);
    EXPECT_EQ(reply, "");
    // The right name, but a CA the printer does not trust (the system's store).
    CloudHttpClient b(10);
    EXPECT_EQ(b.post(peer.baseUrl() + "/printer/register", kJson, "{}", reply), -1);
    EXPECT_TRUE(wrongName.requests().empty());
    EXPECT_TRUE(peer.requests().empty());
}

// A CA file replaced in place is believed from the next request on, by
// every way a request could reach the peer without checking it: the
// connection the handle kept, and a new connection that resumes the TLS
// session of an earlier one. Each time the trust goes back, requests pass
// again (the reference that the peer answers).
TEST_F(Transport, ACaFileReplacedInPlaceIsBelievedAtOnce)
{
    CloudPeer stranger; // a CA of its own, which never signed the peer's certificate
    ASSERT_TRUE(stranger.up());
    const std::string ca = root.path("/opt/etc/cloud-ca.pem");
    writeFile(ca, readFile(peer.caFile()));
    CloudHttpClient client(10);
    client.setCaFile(ca);
    const std::string url = peer.baseUrl() + "/printer/status";
    const auto report = [&] {
        std::string reply;
        return client.post(url, kJson, "{\"Status\":1}", reply);
    };
    // How the next request would reach the peer: on the kept connection, or
    // on a new one once a failed transfer (a body past the cap) closed it.
    const struct {
        const char* way;
        bool closeFirst;
    } ways[] = {{"kept connection", false}, {"resumed session", true}};
    for (const auto& w : ways) {
        writeFile(ca, readFile(peer.caFile()));
        ASSERT_EQ(report(), 0) << w.way;
        if (w.closeFirst) {
            peer.setSettings(R"({"endless": true})");
            ASSERT_EQ(report(), -1) << w.way;
            peer.setSettings("{}");
        }
        writeFile(ca, readFile(stranger.caFile()));
        EXPECT_EQ(report(), -1) << w.way << ": a peer the new CA file does not vouch for was believed";
        writeFile(ca, readFile(peer.caFile()));
        EXPECT_EQ(report(), 0) << w.way;
    }
}

TEST_F(Transport, ADownloadCutHalfWayResumesByteExact)
{
    const std::string model = patternedBytes(3 * 1024 * 1024 + 17);
    peer.addModel("part.gcode", model);
    peer.setSettings("{\"cutAfter\": 1000000}");
    writeFile(local("part.gcode"), "an older file of that name");
    ASSERT_EQ(http.download(peer.baseUrl() + "/models/part.gcode", local("part.gcode"), nullptr, nullptr), 0);
    EXPECT_TRUE(readFile(local("part.gcode")) == model) << "the file differs from the model";
    EXPECT_EQ(partsBeside(local("part.gcode")), QStringList()) << "the partial file stayed";
    const auto gets = peer.requestsTo("/models/part.gcode");
    ASSERT_EQ(gets.size(), 2u);
    EXPECT_TRUE(gets[0]["range"].isNull());
    EXPECT_EQ(gets[1]["range"].asString(), "bytes=1000000-");
}

// A model sent without its length ends where the peer closes the connection:
// a connection cut after some of its bytes (no TLS close), of the first
// answer or of the ranged one that continues it, is no end. The download
// asks for the rest and ends with the exact model; the target never holds
// the cut bytes.
TEST_F(Transport, ACutDownloadWithoutALengthIsContinuedNeverTakenAsWhole)
{
    const int cut = 300000;
    for (int cuts : {1, 2}) {
        SCOPED_TRACE("cut answers: " + std::to_string(cuts));
        const std::string name = "open" + std::to_string(cuts) + ".gcode";
        const std::string model = patternedBytes(1000000 + cuts);
        peer.addModel(name, model);
        peer.setSettings("{\"noLength\": true, \"cutAfter\": " + std::to_string(cut) + ", \"cuts\": " +
                         std::to_string(cuts) + "}");
        writeFile(local(name), "an older file of that name");
        ASSERT_EQ(http.download(peer.baseUrl() + "/models/" + name, local(name), nullptr, nullptr), 0);
        EXPECT_TRUE(readFile(local(name)) == model) << "the file differs from the model: " << readFile(local(name)).size()
                                                   << " bytes";
        EXPECT_EQ(partsBeside(local(name)), QStringList()) << "the partial file stayed";
        const auto gets = peer.requestsTo("/models/" + name);
        ASSERT_EQ(gets.size(), size_t(cuts + 1));
        EXPECT_TRUE(gets[0]["range"].isNull());
        for (int i = 1; i <= cuts; ++i)
            EXPECT_EQ(gets[i]["range"].asString(), "bytes=" + std::to_string(i * cut) + "-");
    }
}

TEST_F(Transport, AServerIgnoringRangeStartsTheFileOver)
{
    const std::string model = patternedBytes(2 * 1024 * 1024);
    peer.addModel("box.gcode", model);
    peer.setSettings("{\"cutAfter\": 700000, \"ignoreRange\": true}");
    ASSERT_EQ(http.download(peer.baseUrl() + "/models/box.gcode", local("box.gcode"), nullptr, nullptr), 0);
    EXPECT_EQ(readFile(local("box.gcode")).size(), model.size());
    EXPECT_TRUE(readFile(local("box.gcode")) == model);
    // Cut, asked for the rest and given the whole file (refused), asked anew.
    const auto gets = peer.requestsTo("/models/box.gcode");
    ASSERT_EQ(gets.size(), 3u);
    EXPECT_EQ(gets[1]["range"].asString(), "bytes=700000-");
    EXPECT_TRUE(gets[2]["range"].isNull());
}

TEST_F(Transport, AStalePartialFileOfAnotherJobIsNotContinued)
{
    const std::string model = patternedBytes(300000);
    peer.addModel("cube.gcode", model);
    // Left by a download of another URL under the same name.
    writeFile(local("cube.gcode.part"), std::string(120000, 'Z'));
    writeFile(local("cube.gcode.part.url"), "https://elsewhere.example/models/cube.gcode");
    ASSERT_EQ(http.download(peer.baseUrl() + "/models/cube.gcode", local("cube.gcode"), nullptr, nullptr), 0);
    EXPECT_TRUE(readFile(local("cube.gcode")) == model);
    ASSERT_EQ(peer.requestsTo("/models/cube.gcode").size(), 1u);
    EXPECT_TRUE(peer.requestsTo("/models/cube.gcode")[0]["range"].isNull());
}

namespace {

// The bytes a hung-up model stream had sent, as the peer logged them.
long long streamedTo(const CloudPeer& peer, const std::string& suffix)
{
    long long n = 0;
    for (const Json::Value& r : peer.requestsTo(suffix))
        n += r["streamed"].asInt64();
    return n;
}

// The GET requests to the path (not the peer's notes of how they ended).
size_t getsTo(const CloudPeer& peer, const std::string& suffix)
{
    size_t n = 0;
    for (const Json::Value& r : peer.requestsTo(suffix))
        n += r["method"].asString() == "GET" && !r.isMember("streamed");
    return n;
}

} // namespace

TEST_F(Transport, AFailedDownloadLeavesTheFileAtThePathAlone)
{
    // A model trickling in, the download stopped part way: the user's file
    // of that name stays, and so does nothing of what had arrived.
    writeFile(local("gone.gcode"), "the user's own file");
    peer.addModel("gone.gcode", patternedBytes(100000));
    peer.setSettings(R"({"trickle": 2})");
    std::atomic<bool> abort{false};
    std::thread stopper([&] {
        waitFor([&] { return getsTo(peer, "/models/gone.gcode") >= 1; }, 120000);
        abort = true;
    });
    EXPECT_EQ(http.download(peer.baseUrl() + "/models/gone.gcode", local("gone.gcode"), nullptr, nullptr, &abort), -1);
    stopper.join();
    EXPECT_EQ(readFile(local("gone.gcode")), "the user's own file");
    EXPECT_EQ(partsBeside(local("gone.gcode")), QStringList()) << "the partial file stayed";
}

// Models from a broken or hostile cloud: a body without end, a length beyond
// the cap, a trickle of two bytes a second and a refusal. Each download ends
// by itself after one request, well before a guard gives up on it, and
// leaves nothing on the disk.
TEST_F(Transport, ABrokenModelDownloadEndsAtOnceAndLeavesNothing)
{
    const long long cap = 1024 * 1024;
    const struct {
        const char* name;
        const char* settings;
        size_t modelSize; // 0: no such model (a 404)
    } cases[] = {
        {"endless", R"({"endlessModel": true})", 10},
        {"longer than the cap", "{}", size_t(3 * cap)},
        {"trickle", R"({"trickle": 2})", 100000},
        {"refused", "{}", 0},
    };
    http.setDownloadLimits(cap, 4);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = std::string("m") + std::to_string(&c - cases) + ".gcode";
        peer.setSettings(c.settings);
        if (c.modelSize)
            peer.addModel(name, patternedBytes(c.modelSize));
        std::atomic<int> rc{1};
        std::atomic<bool> guard{false};
        const auto started = std::chrono::steady_clock::now();
        std::thread t([&] { rc = http.download(peer.baseUrl() + "/models/" + name, local(name), nullptr, nullptr, &guard); });
        // The guard gives up far beyond the download's own limits (4 s of
        // no progress, the cap); a download that ended by itself took less
        // than half of the guard's time.
        const int guardMs = 60000;
        const bool ended = waitFor([&] { return rc != 1; }, guardMs);
        guard = true;
        t.join();
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        EXPECT_TRUE(ended) << "still downloading after " << took << " s";
        EXPECT_EQ(rc.load(), -1);
        EXPECT_LT(took, guardMs / 2000.0);
        EXPECT_EQ(getsTo(peer, "/models/" + name), 1u) << "asked again";
        struct stat st;
        EXPECT_NE(stat(local(name).c_str(), &st), 0);
        EXPECT_EQ(partsBeside(local(name)), QStringList()) << "the partial file stayed";
    }
    // The endless body was cut near the cap, not at the time limit.
    ASSERT_TRUE(waitFor([&] { return streamedTo(peer, "/models/m0.gcode") > 0; }));
    EXPECT_LT(streamedTo(peer, "/models/m0.gcode"), cap + 8 * 1024 * 1024);
}

// A model the disk cannot hold is no download, and the failure says why:
// the bytes the disk did not take (the last of them still buffered when the
// transfer ended) never make a short file that takes the model's name.
TEST_F(Transport, AModelThatDoesNotFitTakesNoName)
{
    SmallDisk disk(root.path("/data/model"), 128);
    if (!disk.mounted())
        GTEST_SKIP() << "needs root for a private tmpfs";
    peer.addModel("big.gcode", patternedBytes(133000));
    std::atomic<bool> abort{false};
    // The guard: a download asked again is stopped; one that ended by itself
    // ends the guard's wait too.
    std::thread stopper([&] {
        waitFor([&] { return abort.load() || peer.requestsTo("/models/big.gcode").size() >= 2; }, 120000);
        abort = true;
    });
    EXPECT_EQ(http.download(peer.baseUrl() + "/models/big.gcode", local("big.gcode"), nullptr, nullptr, &abort),
              CloudHttpClient::kStorageFull);
    abort = true;
    stopper.join();
    struct stat st;
    EXPECT_NE(stat(local("big.gcode").c_str(), &st), 0) << "a short model took the name";
}

} // namespace
