// The maker-cloud transport against the simulated cloud over real HTTPS on
// loopback: replies whatever their status, resumed downloads byte-exact,
// servers that ignore Range, stale partial files, and peers whose certificate
// does not verify.
#include <gtest/gtest.h>

#include <thread>
#include <sys/stat.h>

#include "CloudHttpClient.h"
#include "CloudPeer.h"
#include "SimRoot.h"

namespace {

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

TEST_F(Transport, ADownloadCutHalfWayResumesByteExact)
{
    const std::string model = patternedBytes(3 * 1024 * 1024 + 17);
    peer.addModel("part.gcode", model);
    peer.setSettings("{\"cutAfter\": 1000000}");
    writeFile(local("part.gcode"), "an older file of that name");
    ASSERT_EQ(http.download(peer.baseUrl() + "/models/part.gcode", local("part.gcode"), nullptr, nullptr), 0);
    EXPECT_TRUE(readFile(local("part.gcode")) == model) << "the file differs from the model";
    struct stat st;
    EXPECT_NE(stat(local("part.gcode.part").c_str(), &st), 0) << "the partial file stayed";
    const auto gets = peer.requestsTo("/models/part.gcode");
    ASSERT_EQ(gets.size(), 2u);
    EXPECT_TRUE(gets[0]["range"].isNull());
    EXPECT_EQ(gets[1]["range"].asString(), "bytes=1000000-");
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

TEST_F(Transport, AFailedDownloadLeavesTheFileAtThePathAlone)
{
    writeFile(local("gone.gcode"), "the user's own file");
    std::atomic<bool> abort{false};
    std::thread stopper([&] {
        waitFor([&] { return peer.requestsTo("/models/gone.gcode").size() >= 2; }, 10000);
        abort = true;
    });
    EXPECT_EQ(http.download(peer.baseUrl() + "/models/gone.gcode", local("gone.gcode"), nullptr, nullptr, &abort), -1);
    stopper.join();
    EXPECT_EQ(readFile(local("gone.gcode")), "the user's own file");
    EXPECT_EQ(readFile(local("gone.gcode.part")), "") << "an error page was kept as model data";
}

} // namespace
