// The update-server client against the local HTTPS update server (its CA
// made for the test, verification on): the check's request and the offer
// read from the answer, a package download cut half-way and resumed with
// its progress, the digest check of a finished file, the feedback, the
// refusal of a server whose certificate is not trusted, and a server whose
// answers are nested, of the wrong types or without end.
#include "qmupserver/UpdateServer.h"

#include <algorithm>
#include <atomic>
#include <json/json.h>
#include <memory>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "ProcessMemory.h"
#include "ProcessThreads.h"
#include "SimRoot.h"
#include "UpdatePeer.h"
#include "qmsdk/FileManager.h"
#include "qmupserver/HttpClient.h"

namespace ORVANE_TEST_UNIT {

using namespace qmupserver;

namespace {

DeviceInfo device()
{
    DeviceInfo d;
    d.sn = "SN42";
    d.vid = "5C2E";
    d.pid = "0019";
    d.name = "Orvane";
    d.hardware = {KERNEL, 1, 0, 0, 0};
    d.packageVersions = {{KERNEL, 1, 0, 0, 0}, {SOFTWARE, 1, 9, 0, 86400}};
    return d;
}

struct Client : ::testing::Test {
    UpdatePeer peer;
    UpdateServer server{30, true};
    std::string md5;

    void SetUp() override
    {
        std::string big;
        for (int i = 0; i < 40000; ++i)
            big += std::to_string(i * 2654435761u);
        md5 = peer.addPackage("sw-1.10.0.tar.xz", {{"auto_run.sh", "#!/bin/sh\n"}, {"noise", big}});
        server.setCaFile(peer.caFile());
    }

    // Starts the server and offers the package at its address.
    bool serve(int cutBytes = 0)
    {
        if (!peer.start(cutBytes))
            return false;
        server.setEndpoints({peer.url()});
        peer.setOffer("{\"ErrorCode\":200,\"SessionID\":\"sess-7\",\"SoftwarePackage\":"
                      + peer.packageJson("1.10.0", md5, "sw-1.10.0.tar.xz", "faster")
                      + ",\"KernelPackage\":{\"Version\":\"9\",\"MD5\":\"\",\"URL\":\"x\"}}");
        return true;
    }
};

TEST_F(Client, CheckSendsTheDeviceAndReadsTheOffer)
{
    ASSERT_TRUE(serve());
    PackageUpdateInfo info;
    ASSERT_EQ(server.check(device(), info), 0);
    EXPECT_EQ(info.sessionId, "sess-7");
    ASSERT_EQ(info.packages.size(), 1u); // the kernel object lacks its MD5
    EXPECT_EQ(info.packages[0].type, SOFTWARE);
    EXPECT_EQ(info.packages[0].version, "1.10.0");
    EXPECT_EQ(info.packages[0].md5, md5);
    EXPECT_EQ(info.packages[0].description, "faster");

    const std::vector<std::string> sent = peer.requests();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].rfind("POST /update ", 0), 0u);
    Json::Value body;
    std::istringstream(sent[0].substr(sent[0].find('{'))) >> body;
    EXPECT_EQ(body["SN"].asString(), "SN42");
    EXPECT_EQ(body["VID"].asString(), "5C2E");
    EXPECT_EQ(body["SoftwareVersion"]["Version"].asString(), "1.9.0");
    EXPECT_EQ(body["SoftwareVersion"]["BuildTime"].asString(), "1970-01-02 00:00:00");
    EXPECT_EQ(body["HardwareVersion"]["Version"].asString(), "1.0.0");
}

TEST_F(Client, ServerErrorsAndUntrustedCertificates)
{
    ASSERT_TRUE(serve());
    peer.setOffer("{\"ErrorCode\":503,\"Message\":\"maintenance\"}");
    std::vector<std::string> notes;
    server.setErrorCallback([&](int code, const std::string& m) { notes.push_back(std::to_string(code) + " " + m); });
    PackageUpdateInfo info;
    EXPECT_EQ(server.check(device(), info), 503);
    EXPECT_EQ(notes, std::vector<std::string>{"503 maintenance"});

    // The system's store does not know the test CA: nothing is accepted.
    UpdateServer untrusting(30, true);
    untrusting.setEndpoints({peer.url()});
    peer.setOffer("{\"ErrorCode\":200,\"SessionID\":\"s\"}");
    EXPECT_EQ(untrusting.check(device(), info), -1);

    DeviceInfo incomplete = device();
    incomplete.packageVersions.clear();
    EXPECT_EQ(server.check(incomplete, info), -1);
    EXPECT_EQ(info.message, "invalid params(vid|pid|packageVersions)");
}

TEST_F(Client, CutDownloadResumesAndIsChecked)
{
    ASSERT_TRUE(serve(20000));
    PackageUpdateInfo offer;
    ASSERT_EQ(server.check(device(), offer), 0);
    const std::string target = peer.folder() + "/got.tar.xz";
    writeFile(target, "an older file of that name");
    DownloadInfo info{"5C2E", "0019", offer.sessionId, {}};
    info.items.push_back({SOFTWARE, "1.10.0", offer.packages[0].url, target, offer.packages[0].md5});
    std::mutex lock;
    double lastTotal = 0, lastReceived = 0;
    std::atomic<int> finished{-2};
    ASSERT_EQ(server.download(info,
                              [&](PackageType, double total, double received) {
                                  std::lock_guard<std::mutex> g(lock);
                                  EXPECT_GE(received, lastReceived);
                                  lastTotal = total;
                                  lastReceived = received;
                              },
                              [&](int result, const std::string&) { finished = result; }),
              0);
    ASSERT_TRUE(waitFor([&] { return finished.load() != -2; }, 120000));
    EXPECT_EQ(finished.load(), 0);
    EXPECT_EQ(readFile(target), readFile(peer.folder() + "/sw-1.10.0.tar.xz"));
    EXPECT_FALSE(qmsdk::FileManager::exists(target + ".part"));
    EXPECT_EQ(lastReceived, lastTotal);
    EXPECT_EQ(lastTotal, double(readFile(target).size()));

    bool resumed = false, feedback = false;
    for (const std::string& line : peer.requests()) {
        resumed |= line == "GET /packages/sw-1.10.0.tar.xz from 20000";
        if (line.rfind("POST /download/feedback SessionID=sess-7 ", 0) == 0) {
            feedback = true;
            EXPECT_NE(line.find("\"Result\":0"), std::string::npos) << line;
            EXPECT_NE(line.find("\"ClientVersion\":\"1.9.0\""), std::string::npos) << line;
        }
    }
    EXPECT_TRUE(resumed);
    EXPECT_TRUE(feedback);
}

TEST_F(Client, WrongDigestDeletesTheFileAndFails)
{
    ASSERT_TRUE(serve());
    PackageUpdateInfo offer;
    ASSERT_EQ(server.check(device(), offer), 0);
    const std::string target = peer.folder() + "/got.tar.xz";
    DownloadInfo info{"5C2E", "0019", offer.sessionId, {}};
    info.items.push_back({SOFTWARE, "1.10.0", offer.packages[0].url, target, std::string(32, '0')});
    EXPECT_EQ(server.download(info, nullptr), -1);
    EXPECT_FALSE(qmsdk::FileManager::exists(target));
    EXPECT_FALSE(qmsdk::FileManager::exists(target + ".part"));
    const std::vector<std::string> sent = peer.requests();
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(sent[1], "GET /packages/sw-1.10.0.tar.xz from 0");
    EXPECT_NE(sent.back().find("\"Result\":-1"), std::string::npos) << sent.back();
}

// Offers of the wrong shape: a parse error or no package, never an end of
// the program.
TEST_F(Client, NestedOrMistypedOffersAreReadSafely)
{
    ASSERT_TRUE(serve());
    std::string nested;
    for (int i = 0; i < 5000; ++i)
        nested += "{\"a\":";
    nested += "1" + std::string(5000, '}');
    const std::string goodPackage = peer.packageJson("1.10.0", md5, "sw-1.10.0.tar.xz");
    const struct {
        std::string offer;
        int result;
    } cases[] = {
        {"{\"ErrorCode\":200,\"SoftwarePackage\":" + nested + "}", -1},
        {std::string(20000, '[') + std::string(20000, ']'), -1},
        {"[{\"ErrorCode\":200,\"SoftwarePackage\":" + goodPackage + "}]", -1},
        {"\"SoftwarePackage\"", -1},
        {"{\"ErrorCode\":200,\"SoftwarePackage\":\"1.10.0\"}", 0},
        {"{\"ErrorCode\":200,\"SoftwarePackage\":[" + goodPackage + "]}", 0},
        {"{\"ErrorCode\":200,\"SoftwarePackage\":{\"Version\":1,\"MD5\":[],\"URL\":{}}}", 0},
        {"{\"ErrorCode\":1e300,\"SessionID\":7,\"SoftwarePackage\":" + goodPackage + "}", 0},
    };
    for (const auto& c : cases) {
        peer.setOffer(c.offer);
        PackageUpdateInfo info;
        EXPECT_EQ(server.check(device(), info), c.result) << c.offer.substr(0, 80);
        EXPECT_EQ(info.errorCode, c.result);
        EXPECT_EQ(info.sessionId, "");
        // Only the last offers a package of the right shape.
        EXPECT_EQ(info.packages.size(), &c == &cases[7] ? 1u : 0u) << c.offer.substr(0, 80);
    }
}

// A feedback answer nested beyond any reply, on the download thread: the
// package is still in place and the program goes on.
TEST_F(Client, ANestedFeedbackAnswerDoesNotEndTheDownload)
{
    ASSERT_TRUE(serve());
    PackageUpdateInfo offer;
    ASSERT_EQ(server.check(device(), offer), 0);
    peer.setFeedbackReply(std::string(20000, '[') + std::string(20000, ']'));
    const std::string target = peer.folder() + "/got.tar.xz";
    DownloadInfo info{"5C2E", "0019", offer.sessionId, {}};
    info.items.push_back({SOFTWARE, "1.10.0", offer.packages[0].url, target, offer.packages[0].md5});
    std::atomic<int> finished{-2};
    ASSERT_EQ(server.download(info, nullptr, [&](int result, const std::string&) { finished = result; }), 0);
    ASSERT_TRUE(waitFor([&] { return finished.load() != -2; }, 120000));
    EXPECT_EQ(finished.load(), 0);
    EXPECT_EQ(readFile(target), readFile(peer.folder() + "/sw-1.10.0.tar.xz"));
    EXPECT_NE(peer.requests().back().find("POST /download/feedback"), std::string::npos);
}

// A server that streams its answers without end: the check and the feedback
// fail once the answer is beyond any real one, and the process stays small.
TEST_F(Client, EndlessAnswersFailWithoutGrowingTheProcess)
{
    ASSERT_TRUE(serve());
    PackageUpdateInfo offer;
    ASSERT_EQ(server.check(device(), offer), 0);
    UpdateServer impatient(5, true);
    impatient.setCaFile(peer.caFile());
    impatient.setEndpoints({peer.url()});
    peer.setSettings("{\"endless\": true}");
    const long before = peakResidentKb();
    ASSERT_GT(before, 0);
    PackageUpdateInfo info;
    EXPECT_EQ(impatient.check(device(), info), -1);
    ASSERT_TRUE(waitFor([&] {
        const auto sent = peer.requests();
        return std::count(sent.begin(), sent.end(), "hung up /update") == 1;
    }));
    EXPECT_LT(peakResidentKb() - before, 16 * 1024);
}

// Package URLs are fetched over http and https only: a file URL (a local
// file, an endless device) is refused at once and leaves nothing behind.
TEST_F(Client, OnlyWebSchemesAreFetched)
{
    const std::string local = peer.folder() + "/sw-1.10.0.tar.xz";
    const std::string target = peer.folder() + "/fetched.tar.xz";
    HttpRequest request;
    request.timeout = 20;
    request.retries = 3;
    for (const std::string& url : std::vector<std::string>{"file://" + local, "file:///dev/zero",
                                                           "ftp://127.0.0.1/x.tar.xz", "dict://127.0.0.1/x"}) {
        HttpResponse response;
        EXPECT_EQ(HttpClient::download(url, target, request, response), -1) << url;
        EXPECT_FALSE(qmsdk::FileManager::exists(target)) << url;
        EXPECT_FALSE(qmsdk::FileManager::exists(target + ".part")) << url;
        HttpResponse got;
        EXPECT_EQ(HttpClient::get(url, request, got), -1) << url;
    }
}

// A package download stops at its bound: a server sending without end is
// cut off once the bound is passed, not at the time limit, is not asked
// again, and no part file stays.
TEST_F(Client, ADownloadStopsAtItsBound)
{
    ASSERT_TRUE(serve());
    peer.setSettings("{\"endless-package\": true}");
    const std::string target = peer.folder() + "/endless.tar.xz";
    HttpRequest request;
    request.timeout = 10;
    request.retries = 2;
    request.caFile = peer.caFile();
    request.maxBytes = 1 << 20;
    HttpResponse response;
    EXPECT_EQ(HttpClient::download(peer.url() + "/packages/endless.tar.xz", target, request, response), -1);
    EXPECT_FALSE(qmsdk::FileManager::exists(target));
    EXPECT_FALSE(qmsdk::FileManager::exists(target + ".part"));
    std::string hangUp;
    ASSERT_TRUE(waitFor([&] {
        for (const std::string& r : peer.requests())
            if (r.rfind("hung up /packages/endless.tar.xz after ", 0) == 0)
                hangUp = r;
        return !hangUp.empty();
    }));
    // What the server got out before the hang-up: the bound and the socket
    // buffers, not 20 seconds of loopback.
    EXPECT_LT(std::stoll(hangUp.substr(hangUp.rfind(' ') + 1)), 16ll << 20) << hangUp;
    // One attempt: a package beyond the bound is not fetched again.
    const auto sent = peer.requests();
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(),
                            [](const std::string& r) { return r.rfind("hung up /packages/endless", 0) == 0; }),
              1);
}

} // namespace

// The client's end stops its check or download however slow the server is
// (one that sent the head of its answer and then nothing) and joins the
// thread before it returns: no worker of it runs on into the process's exit.
// A stopped download is not reported to the server (that report would hold
// the end as long again).
TEST_F(Client, ItsEndStopsAStalledTransferAndJoinsItsThread)
{
    const struct {
        const char* kind;
        const char* path;
        const char* thread;
    } cases[] = {
        {"check", "/update", "update check"},
        {"download", "/packages/sw-1.10.0.tar.xz", "update download"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        UpdatePeer slow;
        const std::string slowMd5 = slow.addPackage("sw-1.10.0.tar.xz", {{"auto_run.sh", "#!/bin/sh\n"}});
        ASSERT_TRUE(slow.start());
        slow.setOffer("{\"ErrorCode\":200,\"SessionID\":\"s1\",\"SoftwarePackage\":"
                      + slow.packageJson("1.10.0", slowMd5, "sw-1.10.0.tar.xz") + "}");
        // The check's own limit (100 s) is beyond the wait below.
        auto client = std::make_unique<UpdateServer>(100, true);
        client->setCaFile(slow.caFile());
        client->setEndpoints({slow.url()});
        std::atomic<int> answers{0};
        std::atomic<long long> total{0}, received{0};
        if (std::string(c.kind) == "check") {
            slow.setSettings(std::string("{\"stall\": \"") + c.path + "\"}");
            ASSERT_EQ(client->checkUpdate(device(), [&](const PackageUpdateInfo&) { ++answers; }), 0);
        } else {
            PackageUpdateInfo offer;
            ASSERT_EQ(client->check(device(), offer), 0);
            ASSERT_EQ(offer.packages.size(), 1u);
            slow.setSettings(std::string("{\"stall\": \"") + c.path + "\"}");
            DownloadInfo info{"5C2E", "0019", offer.sessionId, {}};
            info.items.push_back({SOFTWARE, "1.10.0", offer.packages[0].url, slow.folder() + "/got.tar.xz",
                                  offer.packages[0].md5});
            ASSERT_EQ(client->download(info,
                                       [&](PackageType, double t, double r) {
                                           total = (long long)t;
                                           received = (long long)r;
                                       },
                                       [&](int, const std::string&) { ++answers; }),
                      0);
        }
        const std::string stalled = std::string("stalled ") + c.path;
        ASSERT_TRUE(waitFor([&] {
            const auto sent = slow.requests();
            return std::find(sent.begin(), sent.end(), stalled) != sent.end();
        }));
        // Everything the server sent (the package's first half) has reached
        // the client: from now on no byte arrives.
        if (std::string(c.kind) == "download")
            ASSERT_TRUE(waitFor([&] { return total.load() > 0 && received.load() == total.load() / 2; }));
        EXPECT_EQ(threadsNamed(c.thread), 1);

        // Ended on a thread of the test's, so that a stop that waits for the
        // peer shows as a failure here rather than as a hung case. The wait
        // is far above a stop on a loaded machine (libcurl's next progress
        // tick, about a second) and below the transfers' own limits (100 s
        // for this check, 60 s for a download), which only a stop that
        // waited for the peer would need.
        std::atomic<bool> ended{false};
        std::thread ender([&] {
            client.reset();
            ended = true;
        });
        const bool endedInTime = waitFor([&] { return ended.load(); }, 45000);
        ender.join();
        EXPECT_TRUE(endedInTime);
        EXPECT_EQ(threadsNamed(c.thread), 0);
        EXPECT_LE(answers.load(), 1);
        ASSERT_TRUE(waitFor([&] {
            const auto sent = slow.requests();
            return std::find(sent.begin(), sent.end(), std::string("hung up ") + c.path) != sent.end();
        }));
        for (const std::string& line : slow.requests())
            EXPECT_EQ(line.find("/download/feedback"), std::string::npos) << line;
        EXPECT_FALSE(qmsdk::FileManager::exists(slow.folder() + "/got.tar.xz"));
        EXPECT_FALSE(qmsdk::FileManager::exists(slow.folder() + "/got.tar.xz.part"));
    }
}

} // namespace
