// The maker-cloud client against the simulated cloud: registration and the
// code file, the status report's fields, reply parsing, the status thread's
// adoption of a new token, the online/offline callback, and a cloud that
// misbehaves (nested, malformed or mistyped replies, an endless body, silence,
// a command and then no answer).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>

#include <json/json.h>

#include "CloudClient.h"
#include "CloudPeer.h"
#include "ProcessMemory.h"
#include "SimRoot.h"

namespace ORVANE_TEST_UNIT {

namespace {

PrinterInfo_t identity()
{
    PrinterInfo_t info;
    info.Vid = "5C2E";
    info.Pid = "0019";
    info.SN = "OV350-0001";
    info.MAC = "1.0.3";
    info.PrinterType = "Orvane";
    info.Measure = "350X350X600";
    info.ExtruderCount = 1;
    info.ExtruderSepCount = 1;
    info.Version = "1.0.3";
    return info;
}

std::atomic<int> g_changes{0};
void countChange(void*) { ++g_changes; }

struct Client : ::testing::Test {
    // Each case counts its own changes (the binary may run them all at once).
    void SetUp() override
    {
        g_changes = 0;
        ASSERT_TRUE(peer.up());
        client.setCaFile(peer.caFile());
    }
    SimRoot root;
    CloudPeer peer;
    CloudClient client{peer.baseUrl(), 1, 10};
};

std::mutex g_lock;
std::vector<StatusRsp> g_replies;
void keepReply(void*, StatusRsp* rsp)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_replies.push_back(*rsp);
}

// The commands the client handed on as the cloud's (a successful reply).
std::vector<std::string> commandsHandedOn()
{
    std::lock_guard<std::mutex> lock(g_lock);
    std::vector<std::string> out;
    for (const StatusRsp& r : g_replies)
        if (r.ErrorCode == 200 && !r.Command.empty())
            out.push_back(r.Command);
    return out;
}

std::string nestedObject(int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "{\"a\":";
    text += "1";
    text.append(size_t(depth), '}');
    return text;
}

// The requests of the peer's log marked with key ("hungUp", "cut").
size_t countWhere(const CloudPeer& peer, const char* key)
{
    size_t n = 0;
    for (const Json::Value& r : peer.requests())
        if (r[key].asBool())
            ++n;
    return n;
}

} // namespace

TEST(RegistrationCodeFile, OnlyExactlySixBytesAreTaken)
{
    SimRoot root;
    const std::string path = root.path("/data/RegistrationCode.txt");
    const struct {
        std::string content;
        int result;
    } cases[] = {{"AB12CD", 0}, {"AB12C", -1}, {"AB12CDE", -1}, {"AB12CD\n", -1}};
    for (const auto& c : cases) {
        writeFile(path, c.content);
        std::string code = "before";
        EXPECT_EQ(CloudClient::readRegistrationCode(path, code), c.result) << c.content;
        EXPECT_EQ(code, c.result == 0 ? c.content : "before");
    }
    std::string code;
    EXPECT_EQ(CloudClient::readRegistrationCode(root.path("/data/none"), code), -1);
    EXPECT_EQ(CloudClient::writeFile(path, "QM7X2A"), 0);
    EXPECT_EQ(readFile(path), "QM7X2A");
}

TEST_F(Client, RegistrationStoresWhatTheCloudGrants)
{
    client.setConnectionChangeCallback(countChange, nullptr);
    PrinterInfo_t info = identity();
    info.RegistrationCode = "AB12CD";
    peer.setRegisterReply(R"({"ErrorCode":200,"RegistrationCode":"QM7X2A"})");
    ASSERT_EQ(client.registerPrinter(info), 0);
    EXPECT_EQ(info.RegistrationCode, "QM7X2A");
    EXPECT_EQ(info.AuthToken, ""); // a code without a token
    EXPECT_TRUE(client.isOnline());
    EXPECT_EQ(g_changes.load(), 1);
    const auto sent = peer.requestsTo("/printer/register");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["body"]["RegistrationCode"].asString(), "AB12CD");
    EXPECT_EQ(sent[0]["body"]["ExtruderCount"].asInt(), 1);
    EXPECT_EQ(sent[0]["body"].getMemberNames().size(), 12u);

    peer.setRegisterReply(R"({"RegistrationCode":"QM7X2A","AuthToken":"t-9","PrinterName":"Shop"})");
    ASSERT_EQ(client.registerPrinter(info), 0); // no ErrorCode counts as success
    EXPECT_EQ(info.AuthToken, "t-9");
    EXPECT_EQ(info.PrinterName, "Shop");
    PrinterInfo_t stored;
    client.getIdentity(stored);
    EXPECT_EQ(stored.AuthToken, "t-9");

    peer.setRegisterReply(R"({"ErrorCode":401,"Message":"bad printer","RegistrationCode":"ZZZZZZ"})");
    EXPECT_EQ(client.registerPrinter(info), -1);
    EXPECT_EQ(info.RegistrationCode, "QM7X2A");

    // Both SN and MAC empty: refused before anything is sent.
    PrinterInfo_t bad = identity();
    bad.SN.clear();
    bad.MAC.clear();
    EXPECT_EQ(client.registerPrinter(bad), -1);
    PrinterInfo_t macOnly = identity();
    macOnly.SN.clear();
    peer.setRegisterReply(R"({"ErrorCode":200,"RegistrationCode":"QM7X2A"})");
    EXPECT_EQ(client.registerPrinter(macOnly), 0);
    EXPECT_EQ(peer.requestsTo("/printer/register").size(), 4u);
}

TEST(StatusReport, CarriesThirtyFourKeys)
{
    CloudPrinterStatus s;
    s.RegistrationCode = "QM7X2A";
    s.DetailRegistrationCode = "QM7X2A";
    s.Status = "busy";
    s.PrintProgress = 0.25f;
    s.CurTemps[0] = 210;
    s.TargetTemps[0] = 215;
    s.EstimateTime = 30;
    const std::string text = CloudClient::buildStatusJson(s);
    ASSERT_EQ(text.back(), '\n');
    EXPECT_EQ(text.find('\n'), text.size() - 1);
    Json::Value v;
    Json::CharReaderBuilder b;
    std::string errors;
    std::unique_ptr<Json::CharReader> r(b.newCharReader());
    ASSERT_TRUE(r->parse(text.data(), text.data() + text.size(), &v, &errors));
    std::set<std::string> keys;
    for (const std::string& k : v.getMemberNames())
        keys.insert(k);
    for (const std::string& k : v["Detail"].getMemberNames())
        keys.insert(k);
    EXPECT_EQ(keys.size(), 34u);
    EXPECT_EQ(v["Status"].asString(), "busy");
    EXPECT_DOUBLE_EQ(v["Detail"]["PrintProgress"].asDouble(), 0.25);
    EXPECT_TRUE(v["Detail"]["Duration"].isInt());
    EXPECT_EQ(v["Detail"]["CurTemps"][0].asInt(), 210);
    EXPECT_EQ(v["Detail"]["TargetTemps"][1].asInt(), 0);
}

TEST(StatusReply, FieldsAreTakenOnlyOfTheirKind)
{
    StatusRsp rsp;
    EXPECT_EQ(CloudClient::parseStatusReply(R"({"ErrorCode":200,"Command":"newjob","Data":{"JobID":"j1",
        "GcodePath":"/models/a.gcode","GcodeName":"a.gcode","EstimateTime":30,"EstimateLengthLeft":1.5}})", rsp), 0);
    EXPECT_EQ(rsp.Command, "newjob");
    EXPECT_EQ(rsp.GcodeName, "a.gcode");
    EXPECT_FLOAT_EQ(rsp.EstimateTime, 30.0f);
    EXPECT_FLOAT_EQ(rsp.EstimateLengthLeft, 1.5f);
    EXPECT_EQ(CloudClient::parseStatusReply(R"({"ErrorCode":"200","Command":7,"Data":"x"})", rsp), 0);
    EXPECT_EQ(rsp.ErrorCode, 0);
    EXPECT_EQ(rsp.Command, "");
    EXPECT_EQ(rsp.JobID, "");
    EXPECT_EQ(rsp.GcodeName, "a.gcode"); // kept from the earlier reply
    EXPECT_EQ(CloudClient::parseStatusReply("<html>", rsp), -1);
}

TEST_F(Client, TheStatusThreadAdoptsANewTokenAndKeepsItWhenARepliesHasNone)
{
    client.setNotifyCallback(keepReply, nullptr);
    client.setConnectionChangeCallback(countChange, nullptr);
    CloudPrinterStatus s;
    s.AuthToken = "old";
    s.Status = "ready";
    client.setPrinterInfo(s);
    peer.queue(R"({"ErrorCode":200,"AuthToken":"new"})");
    peer.queue(R"({"ErrorCode":200})");
    ASSERT_EQ(client.start(), 0);
    ASSERT_TRUE(waitFor([&] { return peer.requestsTo("/printer/status").size() >= 4; }, 120000));
    client.stop();
    const auto sent = peer.requestsTo("/printer/status");
    EXPECT_EQ(sent[0]["body"]["AuthToken"].asString(), "old");
    for (size_t i = 1; i < sent.size(); ++i)
        EXPECT_EQ(sent[i]["body"]["AuthToken"].asString(), "new") << i;
    EXPECT_EQ(sent[0]["body"]["Snapshot"].asString(), ""); // no picture callback
    EXPECT_EQ(g_changes.load(), 1); // online once
}

TEST_F(Client, GoingOfflineIsToldOnce)
{
    client.setConnectionChangeCallback(countChange, nullptr);
    CloudPrinterStatus s;
    EXPECT_EQ(client.updatePrinterInfo(s), 0);
    EXPECT_EQ(g_changes.load(), 1);
    CloudClient unreachable("https://127.0.0.1:1/api", 1, 2);
    unreachable.setConnectionChangeCallback(countChange, nullptr);
    unreachable.setOnline(true);
    EXPECT_EQ(unreachable.updatePrinterInfo(s), -1);
    EXPECT_EQ(unreachable.updatePrinterInfo(s), -1);
    EXPECT_EQ(g_changes.load(), 2);
    EXPECT_FALSE(unreachable.isOnline());
}

TEST(StatusReply, NumbersOutOfTheirRangeAreNotTaken)
{
    StatusRsp rsp;
    EXPECT_EQ(CloudClient::parseStatusReply(R"({"ErrorCode":4294967496,"Command":"newjob","Data":{"GcodeName":"a.gcode",
        "EstimateTime":1e300,"EstimateLengthLeft":-1e39,"EstimateLengthRight":2.5}})", rsp), 0);
    EXPECT_EQ(rsp.ErrorCode, 0); // not an int: not a successful reply
    EXPECT_FLOAT_EQ(rsp.EstimateTime, 0.0f);
    EXPECT_FLOAT_EQ(rsp.EstimateLengthLeft, 0.0f);
    EXPECT_FLOAT_EQ(rsp.EstimateLengthRight, 2.5f);
}

// Replies of a broken or hostile cloud, one per status report: each is a
// parse error or carries no command, and the status thread goes on.
TEST_F(Client, BrokenRepliesCarryNoCommandAndTheStatusThreadGoesOn)
{
    // Deep, yet small enough to be read whole.
    const std::string deepArrays = std::string(20000, '[') + std::string(20000, ']');
    const std::string replies[] = {
        R"({"ErrorCode":200,"Command":"cancel","Data":)" + nestedObject(5000) + "}",
        deepArrays,
        R"({"ErrorCode":200,"Command":"cancel")",          // cut short
        R"([{"ErrorCode":200,"Command":"cancel"}])",       // an array
        R"("cancel")",                                      // a string
        R"({"ErrorCode":200,"Command":["cancel"]})",       // a command of another type
        R"({"ErrorCode":"200","Command":"cancel"})",       // a code of another type
        R"({"ErrorCode":4294967496,"Command":"cancel"})",  // a code out of range
        R"({"ErrorCode":200.5,"Command":"cancel"})",
        std::string("\xff\xfe{\0}", 5),
        "",
    };
    client.setNotifyCallback(keepReply, nullptr);
    for (const std::string& r : replies)
        peer.queueRaw(r);
    ASSERT_EQ(client.start(), 0);
    // Every reply taken, and one report after the last: it was dealt with.
    const size_t wanted = sizeof replies / sizeof replies[0] + 1;
    ASSERT_TRUE(waitFor([&] { return peer.requestsTo("/printer/status").size() >= wanted; }, 120000));
    client.stop();
    EXPECT_TRUE(commandsHandedOn().empty());
}

// Registration replies of the wrong shape are refused with the identity
// kept; a field of another kind beside a good code is left out.
TEST_F(Client, ANestedOrMistypedRegistrationReplyIsRefused)
{
    const struct {
        const char* settings;
        const char* reply;
        int result;
    } cases[] = {
        {R"({"nested": 5000})", "{}", -1},
        {"{}", R"([{"ErrorCode":200,"RegistrationCode":"QM7X2A","AuthToken":"t"}])", -1},
        {"{}", R"({"ErrorCode":200,"RegistrationCode":["QM7X2A"],"AuthToken":"t"})", -1},
        {"{}", R"({"ErrorCode":"401","RegistrationCode":"QM7X2A","AuthToken":{"t":1},"PrinterName":7})", 0},
    };
    for (const auto& c : cases) {
        peer.setSettings(c.settings);
        peer.setRegisterReply(c.reply);
        PrinterInfo_t info = identity();
        info.RegistrationCode = "AB12CD";
        info.PrinterName = "Bench";
        EXPECT_EQ(client.registerPrinter(info), c.result) << c.settings << c.reply;
        EXPECT_EQ(info.RegistrationCode, c.result == 0 ? "QM7X2A" : "AB12CD") << c.reply;
        EXPECT_EQ(info.AuthToken, "") << c.reply;
        EXPECT_EQ(info.PrinterName, "Bench") << c.reply;
    }
    EXPECT_EQ(peer.requestsTo("/printer/register").size(), sizeof cases / sizeof cases[0]);
}

// A cloud that streams without end: the request fails once the reply is
// beyond any real one, and the process does not grow with the stream.
TEST_F(Client, AnEndlessReplyFailsTheRequestWithoutGrowingTheProcess)
{
    client.setTimeout(5);
    peer.setSettings(R"({"endless": true})");
    const long before = peakResidentKb();
    ASSERT_GT(before, 0);
    CloudPrinterStatus s;
    EXPECT_EQ(client.updatePrinterInfo(s), -1);
    PrinterInfo_t info = identity();
    EXPECT_EQ(client.registerPrinter(info), -1);
    ASSERT_TRUE(waitFor([&] { return countWhere(peer, "hungUp") == 2; }));
    EXPECT_LT(peakResidentKb() - before, 16 * 1024);
    peer.setSettings("{}");
    EXPECT_EQ(client.updatePrinterInfo(s), 0);
}

// A cloud that takes the request and never answers holds no thread: stopping
// ends the exchange at once, not at the transfer's time limit.
TEST_F(Client, ASilentCloudDoesNotHoldTheStatusThread)
{
    client.setTimeout(3600);
    peer.setSettings(R"({"silent": true})");
    ASSERT_EQ(client.start(), 0);
    ASSERT_TRUE(waitFor([&] { return peer.requestsTo("/printer/status").size() == 1; }));
    client.stop(); // joins the status thread
    ASSERT_TRUE(waitFor([&] { return countWhere(peer, "hungUp") == 1; }));
    EXPECT_FALSE(client.isOnline());
}

// A "pause" beside a new token, a "cancel", then the cloud cannot be reached:
// each command is handed on once, for the reply that carried it, and the
// failed reports that follow carry none.
TEST_F(Client, ACommandIsHandedOnOnceThoughTheCloudThenFails)
{
    client.setNotifyCallback(keepReply, nullptr);
    peer.setSettings(R"({"unreachableWhenEmpty": true})");
    peer.queue(R"({"ErrorCode":200,"AuthToken":"t-2","Command":"pause"})");
    peer.queue(R"({"ErrorCode":200,"Command":"cancel"})");
    ASSERT_EQ(client.start(), 0);
    ASSERT_TRUE(waitFor([&] { return countWhere(peer, "cut") >= 3; }, 120000));
    client.stop();
    EXPECT_EQ(commandsHandedOn(), (std::vector<std::string>{"pause", "cancel"}));
    EXPECT_FALSE(client.isOnline());
    CloudPrinterStatus s;
    client.getPrinterInfo(s);
    EXPECT_EQ(s.AuthToken, "t-2");
}

// A cloud that hands out a new token in every reply: each is adopted and
// reported with at once, but the status thread still waits its period
// between its own reports instead of posting again without end.
TEST_F(Client, ANewTokenInEveryReplyKeepsThePeriod)
{
    const int period = 2;
    CloudClient slow(peer.baseUrl(), period, 10);
    slow.setCaFile(peer.caFile());
    peer.setSettings(R"({"tokenPerReply": true})");
    CloudPrinterStatus s;
    s.AuthToken = "old";
    slow.setPrinterInfo(s);
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(slow.start(), 0);
    // Five reports take at least two periods: the thread's first report and
    // the one that confirms its new token, then the next pair a period
    // later, then the fifth after another.
    ASSERT_TRUE(waitFor([&] { return peer.requestsTo("/printer/status").size() >= 5; }, 120000));
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    slow.stop();
    EXPECT_GE(took, 2 * period - 0.5) << peer.requestsTo("/printer/status").size() << " reports";
    // The first new token travels in the very next report, and every later
    // report carries a token an earlier reply gave.
    const auto sent = peer.requestsTo("/printer/status");
    EXPECT_EQ(sent[0]["body"]["AuthToken"].asString(), "old");
    EXPECT_EQ(sent[1]["body"]["AuthToken"].asString(), "token-1");
    for (size_t i = 2; i < sent.size() && i < 5; ++i) {
        const std::string token = sent[i]["body"]["AuthToken"].asString();
        ASSERT_EQ(token.rfind("token-", 0), 0u) << i;
        EXPECT_LE(std::stoul(token.substr(6)), i) << i;
    }
}

// The road the report held up on the network takes.
enum class LateRoad { CallersReport, StatusThread, JobAnswer };
struct LateCase {
    const char* name;
    LateRoad road;
};

void PrintTo(const LateCase& c, std::ostream* os) { *os << c.name; }

struct OvertakenReport : Client, ::testing::WithParamInterface<LateCase> {};

// A report of the idle printer ("ready", no job) is held up on the network;
// meanwhile a download starts and its "busy"/"downloading" report is served;
// then the held one arrives. The cloud must not keep the older state as the
// printer's until the next period: the newest state follows it at once. The
// held report's reply (a command the cloud had queued meanwhile) is handed on
// all the same, once.
TEST_P(OvertakenReport, IsFollowedAtOnceByTheNewestState)
{
    {
        std::lock_guard<std::mutex> lock(g_lock);
        g_replies.clear();
    }
    // The status thread reports at its start, then not for a long period.
    CloudClient reporter(peer.baseUrl(), 600, 10);
    reporter.setCaFile(peer.caFile());
    reporter.setNotifyCallback(keepReply, nullptr);
    CloudPrinterStatus ready;
    ready.Status = "ready";
    CloudPrinterStatus downloading;
    downloading.Status = "busy";
    downloading.JobID = "J-1";
    downloading.JobStatus = "downloading";
    reporter.setPrinterInfo(ready);
    peer.setSettings(R"({"lateNextStatus": true})");
    std::thread late;
    switch (GetParam().road) {
    case LateRoad::CallersReport:
        late = std::thread([&] { reporter.updatePrinterInfo(ready); });
        break;
    case LateRoad::StatusThread:
        ASSERT_EQ(reporter.start(), 0);
        break;
    case LateRoad::JobAnswer: {
        // Another job's refusal, reported apart with the printer's state.
        CloudPrinterStatus answer = ready;
        answer.JobID = "J-0";
        answer.JobStatus = "error";
        answer.JobErrorCode = 4;
        late = std::thread([&reporter, answer] { reporter.reportOnce(answer); });
        break;
    }
    }
    const bool held = waitFor([&] { return peer.holdsLateStatus(); });
    const int newer = held ? reporter.updatePrinterInfo(downloading) : -1;
    peer.queue(R"({"ErrorCode":200,"Command":"pause"})");
    peer.setSettings("{}");
    // The held report is heard now, after the download's; a report of the
    // download's state must come after it.
    auto heardAfterTheHeldOne = [&] {
        const auto sent = peer.requestsTo("/printer/status");
        size_t heldAt = sent.size();
        for (size_t i = 0; i < sent.size(); ++i)
            if (sent[i]["body"]["Detail"]["JobStatus"].asString() != "downloading" && i > 0
                && sent[i - 1]["body"]["Detail"]["JobStatus"].asString() == "downloading")
                heldAt = i;
        for (size_t i = heldAt + 1; i < sent.size(); ++i)
            if (sent[i]["body"]["Detail"]["JobStatus"].asString() == "downloading")
                return true;
        return false;
    };
    const bool followed = held && waitFor(heardAfterTheHeldOne);
    if (late.joinable())
        late.join();
    ASSERT_TRUE(held);
    EXPECT_EQ(newer, 0);
    EXPECT_TRUE(followed);
    ASSERT_TRUE(waitFor([&] { return peer.idle(); }));
    const auto sent = peer.requestsTo("/printer/status");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back()["body"]["Status"].asString(), "busy");
    EXPECT_EQ(sent.back()["body"]["Detail"]["JobStatus"].asString(), "downloading");
    EXPECT_EQ(commandsHandedOn(), (std::vector<std::string>{"pause"}));
    reporter.stop();
}

INSTANTIATE_TEST_SUITE_P(Client, OvertakenReport,
                         ::testing::Values(LateCase{"ACallersReport", LateRoad::CallersReport},
                                           LateCase{"TheStatusThreadsReport", LateRoad::StatusThread},
                                           LateCase{"AJobsAnswer", LateRoad::JobAnswer}),
                         [](const ::testing::TestParamInfo<LateCase>& info) { return std::string(info.param.name); });

// A registration held by a silent cloud ends as soon as the client is
// stopped, though the status thread never ran: the caller waits for no
// transfer limit.
TEST_F(Client, StoppingEndsARegistrationHeldByASilentCloud)
{
    client.setTimeout(30);
    peer.setSettings(R"({"silent": true})");
    std::atomic<int> result{1};
    std::thread registering([&] {
        PrinterInfo_t info = identity();
        result = client.registerPrinter(info);
    });
    ASSERT_TRUE(waitFor([&] { return peer.requestsTo("/printer/register").size() == 1; }));
    const auto stopped = std::chrono::steady_clock::now();
    client.stop();
    const bool ended = waitFor([&] { return result != 1; }, 120000);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - stopped).count();
    registering.join();
    ASSERT_TRUE(ended);
    EXPECT_EQ(result.load(), -1);
    EXPECT_LT(took, 10.0);
    EXPECT_TRUE(waitFor([&] { return countWhere(peer, "hungUp") == 1; }));
    // Stopped means stopped: a report asked for now is not sent.
    CloudPrinterStatus s;
    EXPECT_EQ(client.updatePrinterInfo(s), -1);
    // Started again, the client talks again.
    peer.setSettings("{}");
    ASSERT_EQ(client.start(), 0);
    EXPECT_TRUE(waitFor([&] { return !peer.requestsTo("/printer/status").empty(); }));
    client.stop();
}

} // namespace
