// The maker-cloud front against the simulated cloud over HTTPS, on a machine
// whose eth0 has an address (a private network): registration and the code
// file, reports per printer state, a cloud job downloaded across a cut
// connection and handed to the main window's print request, the job commands,
// refused commands, a hostile job name, and two jobs arriving at once.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QThread>
#include <chrono>
#include <set>
#include <thread>

#include "CloudPeer.h"
#include "LanNetworkServer.h"
#include "LanServer.h"
#include "SmallDisk.h"
#include "StoreFiles.h"
#include "base64.h"
#include "MainWindowKit.h"
#include "MainWidget.h"
#include "PartFiles.h"
#include "PopupItem.h"
#include "PostedCalls.h"
#include "PowerSavingModeFile.h"
#include "Printer.h"
#include "PrinterQMCloud.h"
#include "PrivateNetwork.h"
#include "QtWait.h"
#include "WindowTouch.h"
#include "WorkGate.h"

namespace ORVANE_TEST_UNIT {

namespace {

PrivateMounts privateMounts;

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

// The last status report the cloud received, or null.
Json::Value lastStatus(const CloudPeer& peer)
{
    const auto sent = peer.requestsTo("/printer/status");
    return sent.empty() ? Json::Value() : sent.back()["body"];
}

bool anyStatus(const CloudPeer& peer, const std::function<bool(const Json::Value&)>& pred)
{
    for (const Json::Value& r : peer.requestsTo("/printer/status"))
        if (pred(r["body"]))
            return true;
    return false;
}

struct Front : ::testing::Test {
    void SetUp() override
    {
        if (!enterPrivateNetwork() || !addPrivateInterface("eth0", "10.77.0.2/24"))
            GTEST_SKIP() << "needs root for a private network";
        root.reset(new SimRoot);
        peer.reset(new CloudPeer);
        ASSERT_TRUE(peer->up());
        cfg = prepareProcess();
        cfg->QMCloudCaFile = QString::fromStdString(peer->caFile());
        front.reset(new PrinterQMCloud(identity(), peer->baseUrl()));
        QObject::connect(front.get(), &PrinterQMCloud::sig_cloudprintpause, &sink, [this] { seen << "pause"; });
        QObject::connect(front.get(), &PrinterQMCloud::sig_cloudprintresume, &sink, [this] { seen << "resume"; });
        QObject::connect(front.get(), &PrinterQMCloud::sig_cloudprintcancel, &sink, [this] { seen << "cancel"; });
        QObject::connect(front.get(), &PrinterQMCloud::sig_openCamera, &sink, [this] { seen << "opencamera"; });
        QObject::connect(front.get(), &PrinterQMCloud::sig_cloudstartprint, &sink,
                         [this](QString path) { seen << "print:" + path; });
        QObject::connect(front.get(), &PrinterQMCloud::sig_cloudDownloadErrorDialogShow, &sink,
                         [this](QString, QString text) { seen << "error:" + text; });
        QObject::connect(front.get(), &PrinterQMCloud::sig_updateStatusEnable, &sink,
                         [this](bool on) { seen << (on ? "reporting" : "quiet"); });
        QObject::connect(front.get(), &PrinterQMCloud::sig_cloudregister_success, &sink,
                         [this](bool on) { seen << (on ? "online" : "offline"); });
    }
    void TearDown() override
    {
        if (front)
            front->stop();
    }
    // Started and connected to the hub (its 10-second thread runs too).
    bool reporting() { return waitForQt([&] { return seen.contains("reporting"); }, 120000); }
    // Each state change the hub relays is reported at once, so the cloud's
    // queued replies are taken without waiting for the periodic report.
    bool drainQueue()
    {
        Printer* p = qmsdk::Singleton<Printer>::instance();
        return waitForQt([&] {
            if (!QDir(QString::fromStdString(peer->dir() + "/queue")).entryList({"*.json"}).isEmpty()) {
                p->reportQMCloudStatus(p->isIdle() ? "ready" : "busy", "", "");
                return false;
            }
            return true;
        }, 120000);
    }
    bool sawReport(const std::function<bool(const Json::Value&)>& pred)
    {
        return waitForQt([&] { return anyStatus(*peer, pred); }, 120000);
    }
    // The newest report that matches, among those from the `from`th on. The
    // periodic report thread may send a state it took just before a change
    // after the change's own report, so a test reads the report it waited
    // for, not whichever came last.
    Json::Value reportWhere(const std::function<bool(const Json::Value&)>& pred, size_t from = 0)
    {
        Json::Value found;
        waitForQt([&] {
            const auto sent = peer->requestsTo("/printer/status");
            for (size_t i = from; i < sent.size(); ++i)
                if (pred(sent[i]["body"]))
                    found = sent[i]["body"];
            return !found.isNull();
        }, 120000);
        return found;
    }

    std::unique_ptr<SimRoot> root;
    std::unique_ptr<CloudPeer> peer;
    Config* cfg = nullptr;
    std::unique_ptr<PrinterQMCloud> front;
    QObject sink;
    QStringList seen;
};

} // namespace

TEST_F(Front, RegistersWithTheStoredCodeAndKeepsTheCodeFile)
{
    writeFile(root->path("/data/RegistrationCode.txt"), "AB12CD");
    // A code but no token: the front registers again (every 5 s) until one comes.
    peer->setRegisterReply(R"({"ErrorCode":200,"RegistrationCode":"QM7X2A"})");
    ASSERT_EQ(front->start(), 0);
    ASSERT_TRUE(waitForQt([&] { return !peer->requestsTo("/printer/register").empty(); }));
    EXPECT_EQ(peer->requestsTo("/printer/register")[0]["body"]["RegistrationCode"].asString(), "AB12CD");
    // The registration thread writes the file, then the configuration.
    ASSERT_TRUE(waitForQt([&] { return readFile(root->path("/data/RegistrationCode.txt")) == "QM7X2A"; }));
    EXPECT_TRUE(waitForQt([&] {
        std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
        return cfg->QMCloudCode == "QM7X2A";
    }));
    EXPECT_FALSE(front->isRunning());
    peer->setRegisterReply(R"({"ErrorCode":200,"RegistrationCode":"QM7X2A","AuthToken":"tok","PrinterName":"Shop"})");
    ASSERT_TRUE(waitForQt([&] { return seen.contains("online"); }, 120000));
    EXPECT_EQ(peer->requestsTo("/printer/register").size(), 2u);
    EXPECT_TRUE(front->isRunning());

    // The first report, at once: the printer is idle.
    ASSERT_TRUE(sawReport([](const Json::Value& b) { return b["AuthToken"].asString() == "tok"; }));
    const Json::Value first = peer->requestsTo("/printer/status")[0]["body"];
    EXPECT_EQ(first["Status"].asString(), "ready");
    EXPECT_EQ(first["RegistrationCode"].asString(), "QM7X2A");
    EXPECT_EQ(first["Detail"]["IPAddress"].asString(), "10.77.0.2");
    EXPECT_EQ(first["Detail"]["PrinterName"].asString(), "Shop");
}

TEST_F(Front, ReportsFollowThePrinterState)
{
    ASSERT_EQ(front->start(), 0);
    ASSERT_TRUE(reporting());
    Printer* p = qmsdk::Singleton<Printer>::instance();

    // Printing half-way through a plain G-code file.
    p->setStatus(4);
    p->setPrintProgress(500);
    p->reportQMCloudStatus("busy", "/data/model/cube.gcode", "printing");
    Json::Value s = reportWhere([](const Json::Value& b) { return b["Detail"]["JobStatus"].asString() == "printing"; });
    ASSERT_FALSE(s.isNull());
    EXPECT_EQ(s["Detail"]["GcodeName"].asString(), "cube.gcode");
    p->notifyPrintingGFileTime(3600);
    p->reportStatus();
    s = reportWhere([](const Json::Value& b) { return b["Detail"]["PrintProgress"].asDouble() == 0.5; });
    ASSERT_FALSE(s.isNull());
    EXPECT_EQ(s["Status"].asString(), "busy");
    EXPECT_EQ(s["Detail"]["Duration"].asInt(), 30); // an hour, half done
    EXPECT_EQ(s["Detail"]["EstimateTime"].asDouble(), 0.0); // (1000 / 500) / 30

    // Idle again: zero progress, times and filament.
    p->setStatus(0);
    p->reportQMCloudStatus("ready", "/data/model/cube.gcode", "completed");
    p->reportStatus();
    s = reportWhere([](const Json::Value& b) {
        return b["Detail"]["JobStatus"].asString() == "completed" && b["Status"].asString() == "ready";
    });
    ASSERT_FALSE(s.isNull());
    EXPECT_EQ(s["Detail"]["PrintProgress"].asDouble(), 0.0);
    EXPECT_EQ(s["Detail"]["Duration"].asInt(), 0);
    EXPECT_EQ(s["Detail"]["CumulativeFilament"].asDouble(), 0.0);

    // A report with no file clears the job.
    const size_t sentBefore = peer->requestsTo("/printer/status").size();
    p->reportQMCloudStatus("ready", "", "");
    s = reportWhere([](const Json::Value& b) {
        return b["Detail"]["JobStatus"].asString().empty() && b["Detail"]["GcodeName"].asString().empty();
    }, sentBefore);
    ASSERT_FALSE(s.isNull());
    EXPECT_EQ(s["Detail"]["JobID"].asString(), "");
}

// A cloud job cut by the power and resumed after the restart reports as the
// cloud's job: its record carries the job's ID, and every report on it, its
// end too, names it; the next job's preparation no longer does.
TEST_F(Front, AResumedCloudJobReportsItsIdToItsEnd)
{
    const std::string file = "/data/model/history/bracket.gcode";
    writeFile(root->path(file), "G90\nG1 X10 Y10 F3000\n");
    writeFile(root->path("/data/PowerOff"), "PowerFlag:ON\r\nLineNum:2\r\nFileName:" + file
                                                + "\r\nTempRight:210\r\nTempPlat:60\r\nSpeed:100\r\n"
                                                  "JobNumber:4\r\nCloudJob:J-17\r\n");
    {
        std::lock_guard<std::recursive_mutex> lock(cfg->mutex());
        cfg->PowerOff = true;
        cfg->PrintingPowerOff = true;
        cfg->FileName = QString::fromStdString(file);
        cfg->JobNumber = 4;
    }
    ASSERT_EQ(front->start(), 0);
    ASSERT_TRUE(reporting());
    Printer* p = qmsdk::Singleton<Printer>::instance();
    // The operator's "Yes", and the resumed job's start.
    p->grantPowerOffResume();
    p->setStatus(2);
    FILESNAMESPACE::AbortQuitRecord quit;
    const Printer::JobStart resumed = p->startJob(QString::fromStdString(file), QString(), quit);
    ASSERT_EQ(resumed.resume, 1);
    p->setStatus(4);
    p->setPrintProgress(500);
    const size_t from = peer->requestsTo("/printer/status").size();
    p->reportQMCloudStatus("busy", QString::fromStdString(file), "printing");
    Json::Value s = reportWhere([](const Json::Value& b) { return b["Detail"]["JobStatus"].asString() == "printing"; },
                                from);
    ASSERT_FALSE(s.isNull());
    EXPECT_EQ(s["Detail"]["JobID"].asString(), "J-17");
    p->endJobStart();
    p->reportQMCloudStatus("ready", "", "completed");
    s = reportWhere([](const Json::Value& b) { return b["Detail"]["JobStatus"].asString() == "completed"; }, from);
    ASSERT_FALSE(s.isNull());
    EXPECT_EQ(s["Detail"]["JobID"].asString(), "J-17");
    p->setStatus(1);
    p->reportQMCloudStatus("ready", "", "");

    // The next job is another: prepared, it names no cloud job.
    p->setStatus(2);
    const size_t next = peer->requestsTo("/printer/status").size();
    p->reportQMCloudStatus("busy", "/data/model/other.gcode", "printing");
    s = reportWhere([](const Json::Value& b) { return b["Detail"]["GcodeName"].asString() == "other.gcode"; }, next);
    ASSERT_FALSE(s.isNull());
    EXPECT_EQ(s["Detail"]["JobID"].asString(), "");
    p->setStatus(1);
}

TEST_F(Front, ACloudJobIsDownloadedAcrossACutAndHandedToThePrintRequest)
{
    const std::string model = patternedBytes(1500000);
    peer->addModel("bracket.gcode", model);
    peer->setSettings(R"({"cutAfter": 400000})");
    writeFile(root->path("/data/model/bracket.gcode.part"), "left by an older job");
    peer->queue(R"({"ErrorCode":200,"Command":"newjob","Data":{"JobID":"J-17","GcodePath":"/models/bracket.gcode",
        "GcodeName":"bracket.gcode","EstimateTime":42}})");
    ASSERT_EQ(front->start(), 0);
    const QString path = QString::fromStdString(root->path("/data/model/bracket.gcode"));
    ASSERT_TRUE(waitForQt([&] { return seen.contains("print:" + path); }, 120000)) << seen.join(",").toStdString();
    EXPECT_TRUE(readFile(path.toStdString()) == model);
    // The reports go out on the front's own thread: the print request seen
    // here does not mean its "printing" report has reached the cloud yet.
    EXPECT_TRUE(sawReport([](const Json::Value& b) {
        return b["Detail"]["JobStatus"].asString() == "downloading" && b["Detail"]["JobID"].asString() == "J-17";
    }));
    EXPECT_TRUE(sawReport([](const Json::Value& b) {
        return b["Detail"]["JobStatus"].asString() == "printing" && b["Status"].asString() == "busy";
    }));
    const auto gets = peer->requestsTo("/models/bracket.gcode");
    ASSERT_EQ(gets.size(), 2u);
    EXPECT_EQ(gets[1]["range"].asString(), "bytes=400000-");
}

TEST_F(Front, CommandsBecomeSignalsOnlyOnASuccessfulReply)
{
    peer->queue(R"({"ErrorCode":500,"Command":"pause"})");
    peer->queue(R"({"ErrorCode":200,"Command":"pause"})");
    peer->queue(R"({"ErrorCode":200,"Command":"resume"})");
    peer->queue(R"({"ErrorCode":200,"Command":"Cancel"})");
    peer->queue(R"({"ErrorCode":200,"Command":"cancel"})");
    peer->queue(R"({"ErrorCode":200,"Command":"opencamera"})");
    ASSERT_EQ(front->start(), 0);
    ASSERT_TRUE(reporting());
    ASSERT_TRUE(drainQueue());
    ASSERT_TRUE(waitForQt([&] { return seen.contains("opencamera"); })) << seen.join(",").toStdString();
    QStringList commands;
    for (const QString& s : seen)
        if (s != "online" && s != "reporting")
            commands << s;
    // Replies come to the status thread and to the reports made at once, so
    // their order across threads is not fixed; each acts exactly once.
    commands.sort();
    EXPECT_EQ(commands, (QStringList{"cancel", "opencamera", "pause", "resume"}));
}

TEST_F(Front, AHostileJobNameNeverLeavesTheModelStore)
{
    writeFile(root->path("/data/keep.gcode"), "outside the store");
    peer->addModel("evil.gcode", "G28\n");
    peer->queue(R"({"ErrorCode":200,"Command":"newjob","Data":{"JobID":"J-66","GcodePath":"/models/evil.gcode",
        "GcodeName":"../keep.gcode"}})");
    ASSERT_EQ(front->start(), 0);
    ASSERT_TRUE(waitForQt([&] { return seen.contains("error:Fail to download model"); }, 120000));
    EXPECT_TRUE(sawReport([](const Json::Value& b) {
        return b["Detail"]["JobStatus"].asString() == "error" && b["Detail"]["JobErrorCode"].asInt() == 2;
    }));
    EXPECT_EQ(readFile(root->path("/data/keep.gcode")), "outside the store");
    EXPECT_TRUE(peer->requestsTo("/models/evil.gcode").empty());
    for (const QString& s : seen)
        EXPECT_FALSE(s.startsWith("print:"));
}

// A job the printer cannot take is not downloaded, and the cloud is told
// so under the job's own number.
TEST_F(Front, ANewJobWhilePrintingIsRefused)
{
    Printer* p = qmsdk::Singleton<Printer>::instance();
    p->setStatus(4);
    peer->addModel("late.gcode", "G28\n");
    peer->queue(R"({"ErrorCode":200,"Command":"newjob","Data":{"JobID":"J-late","GcodePath":"/models/late.gcode",
        "GcodeName":"late.gcode"}})");
    peer->queue(R"({"ErrorCode":200,"Command":"pause"})");
    ASSERT_EQ(front->start(), 0);
    ASSERT_TRUE(reporting());
    ASSERT_TRUE(drainQueue());
    ASSERT_TRUE(waitForQt([&] { return seen.contains("pause"); }));
    EXPECT_TRUE(peer->requestsTo("/models/late.gcode").empty());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(root->path("/data/model/late.gcode"))));
    EXPECT_TRUE(sawReport([](const Json::Value& b) {
        return b["Detail"]["JobID"].asString() == "J-late" && b["Detail"]["JobStatus"].asString() == "error"
               && b["Detail"]["JobErrorCode"].asInt() == 4 && b["Message"].asString() == "printer is busy";
    }));
}

// A downloaded job the gate refuses (here: the power-loss question waits for
// the operator) is never reported as printing nor handed on: the cloud reads
// it as a job error that says why.
TEST_F(Front, AJobTheGateRefusesIsReportedAsAJobError)
{
    peer->addModel("late.gcode", "G28\n");
    WorkGate::setResumeQuestionOpen(true);
    peer->queue(R"({"ErrorCode":200,"Command":"newjob","Data":{"JobID":"J-21","GcodePath":"/models/late.gcode",
        "GcodeName":"late.gcode"}})");
    ASSERT_EQ(front->start(), 0);
    const bool reported = sawReport([](const Json::Value& b) {
        return b["Detail"]["JobStatus"].asString() == "error" && b["Detail"]["JobErrorCode"].asInt() == 4
               && b["Message"].asString() == "printer is busy";
    });
    WorkGate::setResumeQuestionOpen(false);
    EXPECT_TRUE(reported);
    EXPECT_FALSE(anyStatus(*peer, [](const Json::Value& b) { return b["Detail"]["JobStatus"].asString() == "printing"; }));
    for (const QString& s : seen)
        EXPECT_FALSE(s.startsWith("print:")) << s.toStdString();
}

// A job while another road downloads one (Polar Cloud's download holds the
// gate's one download here) is refused as the printer's being busy, and
// nothing of it is fetched: two downloads of one name used to mix into the
// file that was printed. Once that download has ended, the next job is
// downloaded and handed on.
TEST_F(Front, ANewJobWhileAnotherRoadDownloadsIsRefused)
{
    peer->addModel("cube.gcode", "G1 X1 Y1 ; the maker cloud's\n");
    ASSERT_TRUE(WorkGate::startDownload());
    peer->queue(R"({"ErrorCode":200,"Command":"newjob","Data":{"JobID":"J-31","GcodePath":"/models/cube.gcode",
        "GcodeName":"cube.gcode"}})");
    ASSERT_EQ(front->start(), 0);
    const bool refused = sawReport([](const Json::Value& b) {
        return b["Detail"]["JobStatus"].asString() == "error" && b["Detail"]["JobErrorCode"].asInt() == 4
               && b["Detail"]["JobID"].asString() == "J-31";
    });
    WorkGate::endDownload();
    ASSERT_TRUE(refused);
    EXPECT_TRUE(peer->requestsTo("/models/cube.gcode").empty());
    EXPECT_FALSE(anyStatus(*peer, [](const Json::Value& b) { return b["Detail"]["JobStatus"].asString() == "downloading"; }));

    // The refused job's thread has ended (its report's reply taken) before
    // the cloud has the next job to give.
    ASSERT_TRUE(waitForQt([&] { return !front->isDownloading(); }));
    peer->queue(R"({"ErrorCode":200,"Command":"newjob","Data":{"JobID":"J-32","GcodePath":"/models/cube.gcode",
        "GcodeName":"cube.gcode"}})");
    ASSERT_TRUE(drainQueue());
    const QString path = QString::fromStdString(root->path("/data/model/cube.gcode"));
    ASSERT_TRUE(waitForQt([&] { return seen.contains("print:" + path); }, 120000)) << seen.join(",").toStdString();
    // The download is given back with the job handed on.
    EXPECT_TRUE(waitForQt([&] { return !front->isDownloading(); }));
    EXPECT_TRUE(WorkGate::startDownload());
    WorkGate::endDownload();
}

// A cloud job's name is its own from its download until the job has
// started: a LAN upload of that name during a slow download is refused. It
// used to be taken, its M29 (sent once the cloud's file was there) answered
// "Done saving file", and the job started on the LAN's file.
TEST_F(Front, ALanUploadCannotTakeTheNameOfACloudJob)
{
    const std::string model = patternedBytes(60000);
    peer->addModel("cube.gcode", model);
    peer->setSettings(R"({"trickle": 15000})");
    LanServer lan;
    ASSERT_TRUE(lan.started);
    const QString path = QString::fromStdString(root->path("/data/model/cube.gcode"));
    std::string atStart; // what the path held as the job started there
    QObject hook;
    QObject::connect(front.get(), &PrinterQMCloud::sig_cloudstartprint, &hook,
                     [&](QString started) { atStart = readFile(started.toStdString()); });
    peer->queue(R"({"ErrorCode":200,"Command":"newjob","Data":{"JobID":"J-41","GcodePath":"/models/cube.gcode",
        "GcodeName":"cube.gcode"}})");
    ASSERT_EQ(front->start(), 0);
    ASSERT_TRUE(waitForQt([&] { return !peer->requestsTo("/models/cube.gcode").empty(); }, 120000));
    const std::string lanModel = "G1 X9 ; the LAN's\n";
    LanClient up(lan.port);
    const std::string reply = LanServer::announce(up, "cube.gcode", lanModel.size());
    EXPECT_EQ(reply, LanServer::refused("cube.gcode"));
    std::string m29;
    if (reply == LanServer::writing("cube.gcode")) {
        ASSERT_TRUE(up.send(lanModel));
        ASSERT_TRUE(waitForQt([&] { return lan.received == int64_t(lanModel.size()); }));
        // The M29 once the cloud's file is there, before its job starts.
        ASSERT_TRUE(waitForQt([&] { return readFile(path.toStdString()) == model; }, 120000));
        m29 = up.command("~M29\r\n");
    }
    ASSERT_TRUE(waitForQt([&] { return seen.contains("print:" + path); }, 120000)) << seen.join(",").toStdString();
    EXPECT_TRUE(atStart == model) << "the job started on another file than the cloud's";
    EXPECT_TRUE(readFile(path.toStdString()) == model);
    EXPECT_NE(m29, LanServer::kSaved);
}

// While a LAN upload holds a name (whole, waiting for its M29) a cloud job
// of that name is refused as the printer's being busy, nothing of it is
// fetched, and the LAN's file is saved as it was sent.
TEST_F(Front, ACloudJobOfANameALanUploadHoldsIsRefused)
{
    peer->addModel("cube.gcode", patternedBytes(60000));
    LanServer lan;
    ASSERT_TRUE(lan.started);
    const std::string lanModel = patternedBytes(24000);
    LanClient up(lan.port);
    ASSERT_TRUE(lan.uploadAwaitingM29(up, "cube.gcode", lanModel));
    const QString path = QString::fromStdString(root->path("/data/model/cube.gcode"));
    peer->queue(R"({"ErrorCode":200,"Command":"newjob","Data":{"JobID":"J-42","GcodePath":"/models/cube.gcode",
        "GcodeName":"cube.gcode"}})");
    ASSERT_EQ(front->start(), 0);
    const auto refused = [](const Json::Value& b) {
        return b["Detail"]["JobID"].asString() == "J-42" && b["Detail"]["JobStatus"].asString() == "error"
               && b["Detail"]["JobErrorCode"].asInt() == 4 && b["Message"].asString() == "printer is busy";
    };
    // The M29 comes once the job is decided.
    ASSERT_TRUE(waitForQt([&] { return anyStatus(*peer, refused) || seen.contains("print:" + path); }, 120000));
    EXPECT_EQ(up.command("~M29\r\n"), LanServer::kSaved);
    EXPECT_TRUE(anyStatus(*peer, refused));
    EXPECT_TRUE(peer->requestsTo("/models/cube.gcode").empty());
    EXPECT_FALSE(seen.contains("print:" + path));
    EXPECT_TRUE(readFile(path.toStdString()) == lanModel) << "the LAN's file changed";
}

// A model the storage cannot hold is named as such: the operator reads that
// the storage is full, and the cloud's job error says so.
TEST_F(Front, AModelTheStorageCannotHoldIsNamed)
{
    SmallDisk disk(root->path("/data/model"), 128);
    if (!disk.mounted())
        GTEST_SKIP() << "needs root for a private tmpfs";
    peer->addModel("big.gcode", patternedBytes(200000));
    peer->queue(R"({"ErrorCode":200,"Command":"newjob","Data":{"JobID":"J-43","GcodePath":"/models/big.gcode",
        "GcodeName":"big.gcode"}})");
    ASSERT_EQ(front->start(), 0);
    ASSERT_TRUE(waitForQt([&] { return seen.filter("error:").size() > 0; }, 120000));
    EXPECT_EQ(seen.filter("error:"), QStringList{"error:Fail to download model: storage full"});
    EXPECT_TRUE(sawReport([](const Json::Value& b) {
        return b["Detail"]["JobID"].asString() == "J-43" && b["Detail"]["JobStatus"].asString() == "error"
               && b["Detail"]["JobErrorCode"].asInt() == 1 && b["Message"].asString() == "storage full";
    }));
    EXPECT_EQ(QDir(QString::fromStdString(root->path("/data/model"))).entryList(QDir::Files | QDir::Hidden),
              QStringList());
}

// A new token given to the periodic report is the one every later report
// carries, the front's own included.
TEST_F(Front, ATokenGivenToThePeriodicReportIsKept)
{
    ASSERT_EQ(front->start(), 0);
    ASSERT_TRUE(reporting());
    ASSERT_TRUE(waitForQt([&] { return peer->idle(); }));
    peer->queue(R"({"ErrorCode":200,"AuthToken":"tok-2"})");
    // Taken by the status thread (nothing else reports meanwhile), which
    // then reports again at once with it.
    ASSERT_TRUE(sawReport([](const Json::Value& b) { return b["AuthToken"].asString() == "tok-2"; }));
    const size_t from = peer->requestsTo("/printer/status").size();
    front->slot_printerDoorChange(false);
    const Json::Value s = reportWhere([](const Json::Value& b) { return b["Detail"]["Door"].asInt() == 1; }, from);
    ASSERT_FALSE(s.isNull());
    EXPECT_EQ(s["AuthToken"].asString(), "tok-2");
}

// Two replies carrying a job at the same moment, on two threads (two reports
// made at once, answered together by the cloud): one download starts, the
// other is refused, and the cloud hears of the refusal under its number. The download that started is held at its first report
// until the other reply has been refused, so the two always meet while one
// download is under way (without the hold, a loaded machine could let the
// first end before the second is read, and a job that comes after the last
// one ended may start). Rounds, as the two threads meet in a narrow window;
// each job is refused for its name, so it ends as soon as it is let go.
TEST_F(Front, TwoNewJobsAtOnceStartOneDownload)
{
    ASSERT_EQ(front->start(), 0);
    ASSERT_TRUE(reporting());
    const int rounds = 40;
    auto errorReports = [&](int round) {
        std::set<std::string> ids;
        for (const Json::Value& r : peer->requestsTo("/printer/status")) {
            const Json::Value& d = r["body"]["Detail"];
            if (d["JobStatus"].asString() == "error" && d["JobID"].asString().rfind("J-" + std::to_string(round) + "-", 0) == 0)
                ids.insert(d["JobID"].asString());
        }
        return ids.size();
    };
    auto refusals = [&] {
        const std::string log = readFile(root->path("/data/log/orvane.log"));
        size_t n = 0;
        for (size_t at = log.find("printer's status is not ready"); at != std::string::npos;
             at = log.find("printer's status is not ready", at + 1))
            ++n;
        return n;
    };
    for (int round = 0; round < rounds; ++round) {
        const std::string id = "J-" + std::to_string(round) + "-";
        peer->setSettings(R"({"pairQueued": true, "holdWhenEmpty": true})");
        const size_t refusedBefore = refusals();
        for (const char* which : {"a", "b"})
            peer->queue(R"({"ErrorCode":200,"Command":"newjob","Data":{"JobID":")" + id + which
                        + R"(","GcodePath":"/models/none.gcode","GcodeName":".."}})");
        std::thread first([&] { front->slot_printerDoorChange(false); });
        std::thread second([&] { front->slot_printerDoorChange(false); });
        const bool refused = waitForQt([&] { return refusals() > refusedBefore; });
        peer->setSettings(R"({"pairQueued": true})"); // the download goes on
        first.join();
        second.join();
        ASSERT_TRUE(refused) << "round " << round << ": the second job was not refused";
        ASSERT_TRUE(waitForQt([&] { return errorReports(round) >= 2 && !front->isDownloading(); }))
            << "round " << round;
    }
    ASSERT_TRUE(waitForQt([&] { return peer->idle(); }));
    // Both jobs of a round end as errors: the one downloaded for its name,
    // the other refused while the first one's download ran.
    for (int round = 0; round < rounds; ++round)
        EXPECT_EQ(errorReports(round), 2u) << "round " << round;
    EXPECT_EQ(seen.filter("error:").size(), rounds);
}

// Two reports racing as they were seen: the front reports the idle printer
// ("ready", no job) and that report is held up on the network; the next
// report brings a job, whose download starts and reports "busy" and
// "downloading"; then the held report reaches the cloud. The cloud must not
// keep the stale "ready" for a period while the download runs: the download's
// state follows the held report before the call that made it returns. The
// case starts just after a periodic report, so the report held is the
// front's own. (The 10-second thread's report is told from the start's by
// the quiet before it: the start's reports follow each other at once, so a
// report after seconds of quiet is the thread's, which then sleeps a whole
// period. Taking any next report for it let the thread's next report fall
// into the case on a loaded machine: a state it took before the download,
// sent after the download's.)
TEST_F(Front, AReportHeldUpOnTheNetworkIsFollowedByTheDownloadsState)
{
    peer->addModel("stand.gcode", patternedBytes(60000));
    ASSERT_EQ(front->start(), 0);
    ASSERT_TRUE(reporting());
    ASSERT_TRUE(waitForQt([&] { return peer->idle(); }));
    size_t count = peer->requestsTo("/printer/status").size();
    QElapsedTimer quiet;
    quiet.start();
    bool periodic = false;
    ASSERT_TRUE(waitForQt([&] {
        const size_t now = peer->requestsTo("/printer/status").size();
        if (now != count) {
            periodic = quiet.elapsed() >= 4000;
            count = now;
            quiet.restart();
        }
        return periodic && peer->idle();
    }));
    // The held "ready" is released by the cloud itself as soon as the
    // download's report has overtaken it: the program's status timeout runs
    // only while the program gets to that report, never while this test
    // looks on.
    peer->setSettings(R"({"lateNextStatus": true, "lateUntilJobStatus": "downloading", "holdTail": 1000})");
    std::thread idleReport([&] { front->slot_updateQMCloudStatus("ready", "", ""); });
    const bool held = waitForQt([&] { return peer->holdsLateStatus(); });
    peer->queue(R"({"ErrorCode":200,"Command":"newjob","Data":{"JobID":"J-9","GcodePath":"/models/stand.gcode",
        "GcodeName":"stand.gcode"}})");
    std::thread jobReport([&] { front->slot_printerDoorChange(false); });
    const bool downloading = held && waitForQt([&] {
        bool tailHeld = false;
        for (const Json::Value& r : peer->requestsTo("/models/stand.gcode"))
            tailHeld = tailHeld || r["heldTail"].asInt() > 0;
        return tailHeld && anyStatus(*peer, [](const Json::Value& b) {
                   return b["Detail"]["JobStatus"].asString() == "downloading";
               });
    });
    peer->setSettings(R"({"holdTail": 1000})"); // the setting taken back; the download stays under way
    idleReport.join();
    jobReport.join();
    ASSERT_TRUE(held);
    ASSERT_TRUE(downloading);
    ASSERT_TRUE(front->isDownloading());
    const auto sent = peer->requestsTo("/printer/status");
    size_t firstDownloading = sent.size();
    for (size_t i = 0; i < sent.size() && firstDownloading == sent.size(); ++i)
        if (sent[i]["body"]["Detail"]["JobStatus"].asString() == "downloading")
            firstDownloading = i;
    // The held "ready" was heard after the download's first report, and the
    // download's state after it.
    bool staleHeard = false;
    for (size_t i = firstDownloading; i < sent.size(); ++i)
        staleHeard = staleHeard || sent[i]["body"]["Status"].asString() == "ready";
    EXPECT_TRUE(staleHeard) << "the held report did not arrive late";
    const Json::Value last = sent.back()["body"];
    EXPECT_EQ(last["Status"].asString(), "busy");
    EXPECT_EQ(last["Detail"]["JobStatus"].asString(), "downloading");
    EXPECT_EQ(last["Detail"]["JobID"].asString(), "J-9");
}

// The main window's side: the front made by the build's services reaches the
// print request (the print status screen opens on the downloaded file).
// The network side as the build has it: the hub itself, so that what the
// LAN server and the window report reaches the maker-cloud front as the
// screens' reports do.
class HubNetwork : public RecordingNetwork {
public:
    QObject* object() override { return qmsdk::Singleton<Printer>::instance(); }
    void reportQMCloudStatus(const QString& st, const QString& file, const QString& job) override
    {
        RecordingNetwork::reportQMCloudStatus(st, file, job);
        qmsdk::Singleton<Printer>::instance()->reportQMCloudStatus(st, file, job);
    }
};

class CloudServices : public TestServices {
public:
    MakerCloudClient* createMakerCloud(const PrinterInfo_t& info, const std::string& url) override
    {
        cloudInfo = info;
        cloud = defaultMainWindowServices()->createMakerCloud(info, url);
        return cloud;
    }
    // With realLan, the program's own LAN server (port 8899) and listener,
    // their network side the hub.
    LanCommandServer* createNetworkServer(const std::string& address, int port, bool binary) override
    {
        if (!realLan)
            return TestServices::createNetworkServer(address, port, binary);
        return new LanNetworkServer(address, port, binary);
    }
    QObject* createServerListener() override
    {
        return realLan ? new ServerListener(&hubNetwork) : TestServices::createServerListener();
    }
    PrinterNetworkSide* printerNetwork() override { return realLan ? &hubNetwork : TestServices::printerNetwork(); }
    MakerCloudClient* cloud = nullptr;
    bool realLan = false;
    HubNetwork hubNetwork;
};

// A main window with the maker cloud on, against the simulated cloud and
// board, on a machine whose eth0 has an address.
namespace {

// The cloud's model of a name the user's model has too, long enough to be held before its end.
std::string cloudsModel()
{
    std::string text = "M104 S30\nG28\nG1 X91 Y92 ; the cloud's\n";
    for (int i = 0; i < 400; ++i)
        text += "G1 X" + std::to_string(20 + i % 50) + " Y30\n";
    return text;
}

} // namespace

struct CloudWindow : ::testing::Test {
    void SetUp() override
    {
        if (!enterPrivateNetwork() || !addPrivateInterface("eth0", "10.77.0.3/24"))
            GTEST_SKIP() << "needs root for a private network";
        root.reset(new SimRoot);
        board.reset(new BoardSim(*root));
        ASSERT_TRUE(board->start());
        peer.reset(new CloudPeer);
        ASSERT_TRUE(peer->up());
        Config* cfg = prepareProcess();
        cfg->QMCloud = true;
        cfg->QMCloudUrl = QString::fromStdString(peer->baseUrl());
        cfg->QMCloudCaFile = QString::fromStdString(peer->caFile());
        cfg->SerialNum = "OV350-0042";
    }
    void TearDown() override
    {
        if (window) {
            window.reset();
            drain();
        }
    }
    void startWindow()
    {
        window = std::make_unique<MainWindow>(&services);
        window->setIntervals(quickIntervals());
        window->start();
    }
    // The cloud's job `jobId` of cube.gcode, its download held short of its
    // last 200 bytes until the test lets it go (setSettings("{}")).
    void queueHeldCubeJob(const char* jobId)
    {
        peer->addModel("cube.gcode", cloudsModel());
        peer->setSettings(R"({"holdTail": 200})");
        peer->queue(std::string(R"({"ErrorCode":200,"Command":"newjob","Data":{"JobID":")") + jobId
                    + R"(","GcodePath":"/models/cube.gcode","GcodeName":"cube.gcode"}})");
        board->control("time-scale 0");
    }
    // Whether the download reached its held tail.
    bool downloadHeld() const
    {
        for (const Json::Value& r : peer->requestsTo("/models/cube.gcode"))
            if (r.isMember("heldTail"))
                return true;
        return false;
    }
    std::unique_ptr<SimRoot> root;
    std::unique_ptr<BoardSim> board;
    std::unique_ptr<CloudPeer> peer;
    CloudServices services;
    std::unique_ptr<MainWindow> window;
};

// The model is one the print screen accepts (it names its nozzle
// temperature): the screen opens on it and its job goes on to the board. The
// screen is known by what it logged as it was made: a look at the stack can
// come too late on a slow process (a refused model's screen is gone 10 ms
// after it showed).
TEST_F(CloudWindow, ACloudJobEndsInThePrintRequest)
{
    const std::string model = "M104 S30\nG28\nG1 X10 Y10\n";
    peer->addModel("hook.gcode", model);
    peer->queue(R"({"ErrorCode":200,"Command":"newjob","Data":{"GcodePath":"/models/hook.gcode","GcodeName":"hook.gcode"}})");
    startWindow();
    const std::string path = root->path("/data/model/hook.gcode");
    const std::string log = root->path("/data/log/orvane.log");
    ASSERT_TRUE(settle([&] { return readFile(log).find("slot_printFile-->fileName = " + path) != std::string::npos; },
                       30000));
    EXPECT_EQ(readFile(path), model);
    ASSERT_TRUE(settle([&] { return readFile(log).find("Construct MainWidget") != std::string::npos; }));
    // The job heats for the model: the screen took it.
    EXPECT_TRUE(settle([&] { return hasLine(board->transcript(), "CX M136 S30 T0"); })) << readFile(log);
    EXPECT_EQ(readFile(log).find("is refused before it starts"), std::string::npos) << readFile(log);
    EXPECT_EQ(services.cloudInfo.SN, "OV350-0042");
    EXPECT_EQ(peer->requestsTo("/printer/register")[0]["body"]["SN"].asString(), "OV350-0042");
}

// A cloud job is decided once, by the window: should the gate shut the
// moment the job has left the cloud's front (the operator's question opening
// then, say), the cloud hears "printing" only if the job did start.
TEST_F(CloudWindow, ACloudJobIsReportedAsTheWindowDecidedIt)
{
    peer->addModel("hook.gcode", "M104 S30\nG28\nG1 X10 Y10\n");
    startWindow();
    ASSERT_NE(services.cloud, nullptr);
    ASSERT_TRUE(settle([&] { return !peer->requestsTo("/printer/register").empty(); }, 120000));
    auto* front = qobject_cast<PrinterQMCloud*>(services.cloud->object());
    ASSERT_NE(front, nullptr);
    QObject hook;
    QObject::connect(front, &PrinterQMCloud::sig_cloudstartprint, &hook,
                     [](QString) { WorkGate::setResumeQuestionOpen(true); }, Qt::DirectConnection);
    peer->queue(R"({"ErrorCode":200,"Command":"newjob","Data":{"JobID":"J-31","GcodePath":"/models/hook.gcode","GcodeName":"hook.gcode"}})");
    // Each report the hub relays takes the cloud's next reply.
    Printer* p = qmsdk::Singleton<Printer>::instance();
    const auto decided = [&] {
        return anyStatus(*peer, [](const Json::Value& b) {
            const std::string job = b["Detail"]["JobStatus"].asString();
            return job == "printing" || job == "error";
        });
    };
    ASSERT_TRUE(settle([&] {
        if (!decided())
            p->reportQMCloudStatus(p->isIdle() ? "ready" : "busy", "", "");
        return decided();
    }, 120000));
    drain();
    WorkGate::setResumeQuestionOpen(false);
    const bool started = !stackTypes(*window).empty() && stackTypes(*window).back() == WIDGET_PRINT;
    const bool printing = anyStatus(*peer, [](const Json::Value& b) { return b["Detail"]["JobStatus"].asString() == "printing"; });
    EXPECT_EQ(printing, started);
    // The window took the job before the gate shut after it.
    EXPECT_TRUE(started);
    if (started)
        window->slot_printAbort();
}

// The operator reads on the screen that the storage is full when a cloud
// job's model does not fit.
TEST_F(CloudWindow, AModelTheStorageCannotHoldIsNamedOnTheScreen)
{
    SmallDisk disk(root->path("/data/model"), 128);
    if (!disk.mounted())
        GTEST_SKIP() << "needs root for a private tmpfs";
    peer->addModel("big.gcode", patternedBytes(200000));
    peer->queue(R"({"ErrorCode":200,"Command":"newjob","Data":{"JobID":"J-44","GcodePath":"/models/big.gcode",
        "GcodeName":"big.gcode"}})");
    startWindow();
    ASSERT_TRUE(settle([&] {
        PopupItem* shown = window->currentPopup();
        return shown && shown->text().contains("storage");
    }, 120000));
    EXPECT_EQ(window->currentPopup()->text(), "Fail to download model: storage full");
    WindowTouch(window->scene()).saveRender("cloud_download_storage_full");
}

namespace {

// A LAN command whose answer is decided on the GUI thread (this one): read
// while the event loop runs.
std::string lanCommand(LanClient& c, const std::string& line)
{
    if (!c.send(line))
        return std::string();
    std::string reply;
    settle([&] {
        reply += c.readBytes(1, 1);
        return reply.size() >= 4 && reply.compare(reply.size() - 4, 4, "ok\r\n") == 0;
    });
    return reply;
}

// Whether the board ran a job line holding text.
bool boardRan(const BoardSim& board, const std::string& text)
{
    for (const std::string& l : board.transcript())
        if (l.rfind("HC N", 0) == 0 && l.find(text) != std::string::npos)
            return true;
    return false;
}

const std::string kUsersModel = "M104 S30\nG28\nG1 X11 Y12 ; the user's\n";


} // namespace

// A LAN M23 of a model while the maker cloud downloads a job of that name
// (its last bytes held by the cloud) is refused as the printer's being
// busy: the download's file would take the name while the job homes, and
// the job would print the cloud's model while the cloud heard its job
// refused. The cloud's job then prints its own model.
TEST_F(CloudWindow, AnM23OfANameACloudDownloadWritesIsRefused)
{
    const std::string model = root->path("/data/model/cube.gcode");
    writeFile(model, kUsersModel);
    queueHeldCubeJob("J-51");
    startWindow();
    LanServer lan;
    ASSERT_TRUE(lan.started);
    QObject::connect(lan.listener.get(), &ServerListener::sig_printFile, window.get(), &MainWindow::slot_printFile);
    ASSERT_TRUE(settle([&] { return downloadHeld(); }, 120000));
    LanClient slicer(lan.port);
    EXPECT_EQ(lanCommand(slicer, "~M23 0:/user/cube.gcode\r\n"),
              "CMD M23 Received.\r\nopen failed, File: cube.gcode\r\nprinter is busy\r\nok\r\n");
    peer->setSettings("{}");
    ASSERT_TRUE(settle([&] { return boardRan(*board, "G1 X91 Y92"); }, 120000));
    auto* screen = dynamic_cast<MainWidget*>(window->currentWidget());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->fileName(), QString::fromStdString(model));
    EXPECT_FALSE(boardRan(*board, "G1 X11 Y12"));
    window->slot_printAbort();
    ASSERT_TRUE(settle([&] { return qmsdk::Singleton<Printer>::instance()->isIdle(); }));
}

// A job started from the screen on a model while the maker cloud downloads
// a job of that name keeps its file: the download, whole after the job's
// start, is refused as the printer's being busy, nothing of it is left, and
// the job prints the user's lines once it has homed. The download used to
// rename its file over the model during the homing.
TEST_F(CloudWindow, AJobKeepsItsFileFromACloudDownloadOfItsName)
{
    const std::string model = root->path("/data/model/cube.gcode");
    writeFile(model, kUsersModel);
    queueHeldCubeJob("J-52");
    startWindow();
    ASSERT_TRUE(settle([&] { return downloadHeld(); }, 120000));
    // The job homes until the cloud's download has been decided.
    ASSERT_EQ(board->control("ready hold"), "ok");
    window->slot_widgetChanged(WIDGET_PRINT, QStringLiteral("/data/model/cube.gcode"));
    ASSERT_TRUE(settle([&] { return !stackTypes(*window).empty() && stackTypes(*window).back() == WIDGET_PRINT; }));
    peer->setSettings("{}");
    const auto refused = [](const Json::Value& b) {
        return b["Detail"]["JobID"].asString() == "J-52" && b["Detail"]["JobStatus"].asString() == "error"
               && b["Detail"]["JobErrorCode"].asInt() == 4 && b["Message"].asString() == "printer is busy";
    };
    ASSERT_TRUE(settle([&] { return anyStatus(*peer, refused); }, 120000));
    EXPECT_EQ(readFile(model), kUsersModel) << "the download replaced the job's file";
    EXPECT_EQ(partsBeside(model), QStringList());
    ASSERT_EQ(board->control("ready auto"), "ok");
    ASSERT_TRUE(settle([&] { return boardRan(*board, "G1 X11 Y12"); }, 120000));
    EXPECT_FALSE(boardRan(*board, "G1 X91 Y92"));
    window->slot_printAbort();
    ASSERT_TRUE(settle([&] { return qmsdk::Singleton<Printer>::instance()->isIdle(); }));
}

// The same with the job past its history copy (its file let go) when the
// download is whole: the download is refused as the printer's being busy,
// and the user's model stays byte for byte, nothing of the cloud's left
// beside it. The download used to rename its model over the user's and only
// then be refused, leaving a model nobody printed in the user's file's place.
TEST_F(CloudWindow, ARefusedCloudModelNeverTakesTheUsersFilesPlace)
{
    const std::string model = root->path("/data/model/cube.gcode");
    // Long enough to be still running when the board's ready line is held.
    std::string users = kUsersModel;
    for (int i = 0; i < 20000; ++i)
        users += "G1 X" + std::to_string(30 + i % 40) + " Y40\n";
    writeFile(model, users);
    queueHeldCubeJob("J-53");
    startWindow();
    ASSERT_TRUE(settle([&] { return downloadHeld(); }, 120000));
    window->slot_widgetChanged(WIDGET_PRINT, QStringLiteral("/data/model/cube.gcode"));
    // The job runs the user's lines, from its history copy: its file is let go.
    ASSERT_TRUE(settle([&] { return boardRan(*board, "G1 X11 Y12"); }, 120000));
    ASSERT_EQ(board->control("ready hold"), "ok");
    ASSERT_FALSE(qmsdk::Singleton<Printer>::instance()->isIdle());
    peer->setSettings("{}");
    const auto refused = [](const Json::Value& b) {
        return b["Detail"]["JobID"].asString() == "J-53" && b["Detail"]["JobStatus"].asString() == "error"
               && b["Detail"]["JobErrorCode"].asInt() == 4 && b["Message"].asString() == "printer is busy";
    };
    ASSERT_TRUE(settle([&] { return anyStatus(*peer, refused); }, 120000));
    EXPECT_TRUE(readFile(model) == users) << "the refused download replaced the user's file";
    EXPECT_EQ(partsBeside(model), QStringList());
    EXPECT_FALSE(boardRan(*board, "G1 X91 Y92"));
    ASSERT_EQ(board->control("ready auto"), "ok");
    window->slot_printAbort();
    ASSERT_TRUE(settle([&] { return qmsdk::Singleton<Printer>::instance()->isIdle(); }));
}

// A main window with the program's own LAN server and listener beside the
// maker cloud.
struct CloudLanWindow : CloudWindow {
    void SetUp() override
    {
        CloudWindow::SetUp();
        services.realLan = true;
    }
    // The front, once its first report reached the cloud.
    PrinterQMCloud* reportingFront()
    {
        if (!services.cloud
            || !settle([&] { return !peer->requestsTo("/printer/status").empty(); }, 120000))
            return nullptr;
        return qobject_cast<PrinterQMCloud*>(services.cloud->object());
    }
    // Until every report handed on so far has reached the cloud: the calls
    // queued for this thread run (the hub relays them), then the front's
    // own thread has taken what they sent it.
    static void reportsDelivered(PrinterQMCloud* front)
    {
        drain();
        QMetaObject::invokeMethod(front, [] {}, Qt::BlockingQueuedConnection);
    }
    // The reports from the `from`th on.
    std::vector<Json::Value> statusesFrom(size_t from) const
    {
        std::vector<Json::Value> out;
        const auto sent = peer->requestsTo("/printer/status");
        for (size_t i = from; i < sent.size(); ++i)
            out.push_back(sent[i]["body"]);
        return out;
    }
};

namespace {

bool tellsReceived(const Json::Value& b)
{
    return b["Detail"]["JobStatus"].asString() == "received";
}

} // namespace

// What a LAN upload tells the maker cloud: "received" only once its M28 is
// taken, and "ready" again at its end, saved or cut. A refused one says
// nothing: it used to leave the cloud at "busy/received" (the cloud's jobs
// refused meanwhile) with nothing to take it back.
TEST_F(CloudLanWindow, AnUploadTellsTheCloudOfItselfOnlyOnceTakenAndUntilItsEnd)
{
    SmallDisk disk(root->path("/data/model"), 128);
    if (!disk.mounted())
        GTEST_SKIP() << "needs root for a private tmpfs";
    startWindow();
    PrinterQMCloud* front = reportingFront();
    ASSERT_NE(front, nullptr);
    // A name another road writes.
    StoreNameHold held;
    ASSERT_TRUE(held.take(QString::fromStdString(root->path("/data/model/held.gcode"))));
    const std::string data(2000, 'G');
    const struct {
        const char* name;
        std::string m28;
        std::string reply;
        size_t sent;      // bytes sent after a taken M28
        bool m29;         // the upload ends with its M29, else its client leaves
        bool told;
    } cases[] = {
        {"more than the storage holds", "~M28 10000000 0:/user/big.gcode\r\n",
         "CMD M28 Received.\r\nout of space\r\nok\r\n", 0, false, false},
        {"a name another road writes", "~M28 2000 0:/user/held.gcode\r\n", LanServer::refused("held.gcode"), 0,
         false, false},
        {"saved", "~M28 2000 0:/user/saved.gcode\r\n", LanServer::writing("saved.gcode"), 2000, true, true},
        {"cut by its client", "~M28 2000 0:/user/cut.gcode\r\n", LanServer::writing("cut.gcode"), 500, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t from = peer->requestsTo("/printer/status").size();
        {
            LanClient slicer(8899);
            ASSERT_TRUE(slicer.connected());
            ASSERT_EQ(lanCommand(slicer, c.m28), c.reply);
            if (c.sent > 0)
                ASSERT_TRUE(slicer.send(data.substr(0, c.sent)));
            if (c.m29)
                EXPECT_EQ(lanCommand(slicer, "~M29\r\n"), LanServer::kSaved);
        }
        if (!c.told) {
            reportsDelivered(front);
            for (const Json::Value& b : statusesFrom(from))
                EXPECT_FALSE(tellsReceived(b)) << b.toStyledString();
            continue;
        }
        // "received", then "ready" after it.
        EXPECT_TRUE(settle([&] {
            bool received = false;
            for (const Json::Value& b : statusesFrom(from)) {
                received = received || tellsReceived(b);
                if (received && b["Status"].asString() == "ready" && b["Detail"]["JobStatus"].asString().empty())
                    return true;
            }
            return false;
        }, 120000));
    }
}

// While the maker cloud downloads a job, a LAN upload leaves the cloud's
// view of that download as it is: neither one refused (the download's own
// name) nor one saved meanwhile tells it "received" or "ready". They used to
// tell it "busy/received", without the job, and the saved one's end "ready"
// while its download ran.
TEST_F(CloudLanWindow, AnUploadDuringACloudDownloadLeavesTheDownloadsState)
{
    queueHeldCubeJob("J-61");
    startWindow();
    PrinterQMCloud* front = reportingFront();
    ASSERT_NE(front, nullptr);
    ASSERT_TRUE(settle([&] { return downloadHeld(); }, 120000));
    ASSERT_TRUE(anyStatus(*peer, [](const Json::Value& b) {
        return b["Detail"]["JobID"].asString() == "J-61" && b["Detail"]["JobStatus"].asString() == "downloading";
    }));
    // What the cloud hears from here on. (The periodic report the cloud took
    // as the download began may carry the state from before it.)
    const size_t from = peer->requestsTo("/printer/status").size();
    LanClient slicer(8899);
    ASSERT_TRUE(slicer.connected());
    EXPECT_EQ(lanCommand(slicer, "~M28 2000 0:/user/cube.gcode\r\n"), LanServer::refused("cube.gcode"));
    ASSERT_EQ(lanCommand(slicer, "~M28 2000 0:/user/other.gcode\r\n"), LanServer::writing("other.gcode"));
    ASSERT_TRUE(slicer.send(std::string(2000, 'G')));
    EXPECT_EQ(lanCommand(slicer, "~M29\r\n"), LanServer::kSaved);
    reportsDelivered(front);
    for (const Json::Value& b : statusesFrom(from)) {
        EXPECT_EQ(b["Detail"]["JobStatus"].asString(), "downloading") << b.toStyledString();
        EXPECT_EQ(b["Detail"]["JobID"].asString(), "J-61");
        EXPECT_EQ(b["Status"].asString(), "busy");
    }
    peer->setSettings("{}");
    ASSERT_TRUE(settle([&] {
        return anyStatus(*peer, [](const Json::Value& b) {
            return b["Detail"]["JobID"].asString() == "J-61" && b["Detail"]["JobStatus"].asString() == "printing";
        });
    }, 120000));
    window->slot_printAbort();
    ASSERT_TRUE(settle([&] { return qmsdk::Singleton<Printer>::instance()->isIdle(); }));
}

namespace {

// The reports the cloud received that match.
std::vector<Json::Value> statusesWhere(const CloudPeer& peer, const std::function<bool(const Json::Value&)>& pred)
{
    std::vector<Json::Value> out;
    for (const Json::Value& r : peer.requestsTo("/printer/status"))
        if (pred(r["body"]))
            out.push_back(r["body"]);
    return out;
}

} // namespace

// A maker-cloud job cut by the power and resumed on the operator's "Yes" at
// the start, whatever the cloud's link does at that moment: not registered
// yet (a cloud out of reach at the start), or registered with its first
// report still on its way. The cloud hears the job printing, and every
// report it gets from the answer to the job's end names the job.
struct ResumeCase {
    const char* name;
    // What the cloud holds while the operator answers and the job starts.
    const char* hold;
    // Whether the cloud is registered by then.
    bool registered;
};

void PrintTo(const ResumeCase& c, std::ostream* os) { *os << c.name; }

struct ResumedCloudJob : CloudWindow, ::testing::WithParamInterface<ResumeCase> {};

TEST_P(ResumedCloudJob, NamesItsIdInEveryReport)
{
    const ResumeCase c = GetParam();
    const std::string file = "/data/model/history/bracket.gcode";
    writeFile(root->path(file), readFile(std::string(ORVANE_SOURCE_DIR) + "/tests/common/printer/gcode/short.gcode"));
    Config* cfg = qmsdk::Singleton<Config>::instance();
    cfg->PowerOff = true;
    cfg->PrintingPowerOff = true;
    cfg->FileName = QString::fromStdString(file);
    cfg->JobNumber = 4;
    cfg->saveSystem();
    cfg->savePrinter();
    FILESNAMESPACE::PowerOffRecord rec = FILESNAMESPACE::CPowerSavingModeFile::defaultRecord();
    rec.PowerFlag = "ON";
    rec.LineNum = "5";
    rec.FileName = QString::fromStdString(file);
    rec.TempRight = 210;
    rec.TempPlat = 60;
    rec.Speed = 100;
    rec.JobNumber = "4";
    rec.CloudJob = "J-17";
    ASSERT_GT(FILESNAMESPACE::CPowerSavingModeFile::instance()->writeFile(rec), 0);
    peer->setSettings(c.hold);
    board->control("time-scale 20");
    startWindow();
    ASSERT_TRUE(window->resumeQuestionOpen());
    // The cloud holds what the printer sent it last: the registration, or the
    // first report.
    ASSERT_TRUE(settle([&] { return !peer->requestsTo(c.registered ? "/printer/status" : "/printer/register").empty(); },
                       120000));
    // The resumed job stays in its homing until the cloud has heard it.
    ASSERT_EQ(board->control("ready hold"), "ok");
    const size_t answered = peer->requestsTo("/printer/status").size();
    PopupItem* question = window->currentPopup();
    ASSERT_NE(question, nullptr);
    WindowTouch(window->scene()).tap(question->leftButton());
    // The job heats the bed to its record's temperature as it reports its
    // printing (the start heated only the nozzle, before the question).
    ASSERT_TRUE(settle([&] { return hasLine(board->transcript(), "CX M137 S60"); }, 120000));
    const auto printing = [](const Json::Value& b) { return b["Detail"]["JobStatus"].asString() == "printing"; };
    // A registered cloud has the job's report on its way before it lets
    // the first one go, so no later report is older than the job.
    if (c.registered)
        ASSERT_TRUE(settle([&] { return anyStatus(*peer, printing); }, 120000));
    peer->setSettings("{}");
    ASSERT_TRUE(settle([&] { return anyStatus(*peer, printing); }, 120000));
    ASSERT_EQ(board->control("ready auto"), "ok");
    Printer* p = qmsdk::Singleton<Printer>::instance();
    ASSERT_TRUE(settle([&] { return boardRan(*board, "M84") && p->isIdle(); }, 120000));
    const auto completed = [](const Json::Value& b) { return b["Detail"]["JobStatus"].asString() == "completed"; };
    ASSERT_TRUE(settle([&] { return anyStatus(*peer, completed); }, 120000));
    // Every report from the answer to the job's end (that one too) names it.
    const auto sent = peer->requestsTo("/printer/status");
    for (size_t i = answered; i < sent.size(); ++i) {
        const Json::Value& b = sent[i]["body"];
        if (b.isNull())
            continue; // a request the client gave up on
        EXPECT_EQ(b["Detail"]["JobID"].asString(), "J-17") << b.toStyledString();
        if (completed(b))
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(CloudWindow, ResumedCloudJob,
                         ::testing::Values(ResumeCase{"NotYetRegistered", R"({"holdRegister": true})", false},
                                           ResumeCase{"FirstReportUnanswered", R"({"holdWhenEmpty": true})", true}),
                         [](const ::testing::TestParamInfo<ResumeCase>& i) { return std::string(i.param.name); });

// A job started from the screen while the maker cloud downloads a job (its
// last bytes held) is not the cloud's job: its reports name no cloud job.
// The download, whole once the job runs, is refused as the printer's being
// busy, reported under its own ID and name. The job's reports used to carry
// the download's ID, and the refusal the job's name.
TEST_F(CloudWindow, AScreenJobDuringACloudDownloadNamesNoCloudJob)
{
    writeFile(root->path("/data/model/user.gcode"), kUsersModel);
    queueHeldCubeJob("J-53");
    startWindow();
    ASSERT_TRUE(settle([&] { return downloadHeld(); }, 120000));
    // The job stays in its homing until the download has been decided.
    ASSERT_EQ(board->control("ready hold"), "ok");
    window->slot_widgetChanged(WIDGET_PRINT, QStringLiteral("/data/model/user.gcode"));
    const auto usersJob = [](const Json::Value& b) { return b["Detail"]["GcodeName"].asString() == "user.gcode"; };
    ASSERT_TRUE(settle([&] { return anyStatus(*peer, usersJob); }, 120000));
    peer->setSettings("{}");
    const auto refused = [](const Json::Value& b) {
        return b["Detail"]["JobID"].asString() == "J-53" && b["Detail"]["JobStatus"].asString() == "error"
               && b["Detail"]["JobErrorCode"].asInt() == 4;
    };
    ASSERT_TRUE(settle([&] { return anyStatus(*peer, refused); }, 120000));
    for (const Json::Value& b : statusesWhere(*peer, refused)) {
        EXPECT_EQ(b["Detail"]["GcodeName"].asString(), "cube.gcode") << b.toStyledString();
        EXPECT_EQ(b["Message"].asString(), "printer is busy");
    }
    // A report of the job's after the download's end, too.
    const size_t after = peer->requestsTo("/printer/status").size();
    qmsdk::Singleton<Printer>::instance()->reportStatus();
    ASSERT_TRUE(settle([&] { return peer->requestsTo("/printer/status").size() > after; }));
    const auto reports = statusesWhere(*peer, usersJob);
    ASSERT_FALSE(reports.empty());
    for (const Json::Value& b : reports) {
        EXPECT_EQ(b["Detail"]["JobID"].asString(), "") << b.toStyledString();
        EXPECT_EQ(b["Detail"]["GcodePath"].asString(), "") << b.toStyledString();
    }
    EXPECT_TRUE(usersJob(lastStatus(*peer))) << lastStatus(*peer).toStyledString();
    ASSERT_EQ(board->control("ready auto"), "ok");
    window->slot_printAbort();
    ASSERT_TRUE(settle([&] { return qmsdk::Singleton<Printer>::instance()->isIdle(); }));
}

TEST_F(Front, ReportsCarryTheCameraDaemonsNewestPicture)
{
    QDir().mkpath(QString::fromStdString(root->path("/data/pics")));
    const std::string jpeg = "\xff\xd8\xff\xe0 a frame of the ring \xff\xd9";
    writeFile(root->path("/data/pics/2026_12_12_10_00_00_picture_000000001.jpg"), jpeg);
    ASSERT_EQ(front->start(), 0);
    ASSERT_TRUE(reporting());
    qmsdk::Singleton<Printer>::instance()->reportQMCloudStatus("ready", "", "");
    std::string decoded;
    ASSERT_TRUE(waitForQt([&] {
        const std::string text = lastStatus(*peer)["Snapshot"].asString();
        return !text.empty() && base64_decode(text, decoded) >= 0 && decoded == jpeg;
    }));
}

// Stopped while a job's download waits for a silent cloud to take its first
// report: that report, like the status thread's, is cut at once, so stopping
// waits for no transfer's time limit.
TEST_F(Front, StoppingCutsADownloadsFirstReportHeldByASilentCloud)
{
    peer->addModel("cube.gcode", "G28\n");
    peer->queue(R"({"ErrorCode":200,"Command":"newjob","Data":{"JobID":"J1","GcodePath":"/models/cube.gcode","GcodeName":"cube.gcode"}})");
    peer->setSettings(R"({"silentWhenEmpty": true})");
    ASSERT_EQ(front->start(), 0);
    ASSERT_TRUE(sawReport([](const Json::Value& b) { return b["Detail"]["JobStatus"].asString() == "downloading"; }));
    ASSERT_TRUE(front->isDownloading());
    const auto stopping = std::chrono::steady_clock::now();
    front->stop();
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - stopping).count();
    EXPECT_LT(took, 5.0) << "stop waited for a held report";
    EXPECT_FALSE(front->isRunning());
    EXPECT_TRUE(waitForQt([&] { return !front->isDownloading(); }));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(root->path("/data/model/cube.gcode"))));
}


// The poll's temperatures and filament state (some twenty a second) are kept
// for the reports without a call to the front's own thread, which each such
// call woke; the next report carries them.
TEST_F(Front, ThePollsNewsIsKeptWithoutWakingTheFrontsThread)
{
    QThread own;
    front->moveToThread(&own);
    own.start();
    ASSERT_EQ(front->start(), 0);
    ASSERT_TRUE(reporting());
    Printer* p = qmsdk::Singleton<Printer>::instance();
    {
        PostedCalls calls(front.get());
        emit p->sig_printerTemperatureChanged(TemperatureModule(0), 205, 210);
        emit p->sig_printerTemperatureChanged(TemperatureModule(1), 0, 0);
        emit p->sig_printerTemperatureChanged(TemperatureModule(2), 58, 60);
        emit p->sig_printerFilamentChange(QStringLiteral("Filament: Sensor:1 State:F \r\n"));
        EXPECT_EQ(calls.settled(), 0);
    }
    p->reportStatus();
    const Json::Value s = reportWhere([](const Json::Value& b) { return b["Detail"]["PlatformCurTemp"].asInt() == 58; });
    ASSERT_FALSE(s.isNull());
    EXPECT_EQ(s["Detail"]["CurTemps"][0].asInt(), 205);
    EXPECT_EQ(s["Detail"]["TargetTemps"][0].asInt(), 210);
    EXPECT_EQ(s["Detail"]["PlatformTargetTemp"].asInt(), 60);
    EXPECT_EQ(s["Detail"]["Filament"].asInt(), 1);
    // Stopped on its own thread, which ends before the front goes.
    QMetaObject::invokeMethod(front.get(), [this] { front->stop(); }, Qt::BlockingQueuedConnection);
    own.quit();
    own.wait();
    front.reset();
}

} // namespace
