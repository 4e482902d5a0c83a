// The printer program stopped by a signal in the middle of a print (SIGTERM
// as a service manager stops it, SIGINT as Ctrl-C in scripts/run does): it
// leaves its event loop, the print screen goes with the window and stops its
// job on the board (the stop, the extruder heater off), and the process ends
// with status 0 rather than dying with the job's thread still running.
// Nor does a Polar Cloud peer flooding the program with greetings hold its
// end up, nor a registration just answered, nor a maker cloud that takes the
// program's reports and never answers.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "BoardSim.h"
#include "ChildProcess.h"
#include "CloudPeer.h"
#include "LanClient.h"
#include "PolarPeer.h"
#include "PrivateNetwork.h"
#include "SimRoot.h"

namespace ORVANE_TEST_UNIT {

// A job that takes minutes on the wire even at the board's time scale 0.
std::string longJob()
{
    std::string text = ";right_extruder_material: PLA\nM104 S210\n;layer_count: 2\n;layer:0\nG90\n";
    for (int i = 0; i < 200000; ++i)
        text += "G1 X" + std::to_string(10 + i % 100) + " Y" + std::to_string(10 + (i * 7) % 100) + " F3000\n";
    return text;
}

// The program of the laid-out root started on it, its output in files
// beside the root.
struct Program {
    explicit Program(const SimRoot& r, std::vector<std::string> e = {}) : root(r), env(std::move(e)) {}
    bool start(int stopSignal)
    {
        ChildLaunch launch;
        launch.program = root.path("/opt/app/bin/orvane");
        launch.env = {"QT_QPA_PLATFORM=offscreen"};
        launch.env.insert(launch.env.end(), env.begin(), env.end());
        // Started as a terminal starts a command: the program keeps a stop
        // signal its parent ignored (a background job of a script ignores
        // SIGINT), so a suite run from such a job would otherwise test that.
        launch.dispositions = {{stopSignal, SIG_DFL}};
        launch.stdoutPath = root.path("/var/log/orvane.out");
        launch.stderrPath = launch.stdoutPath;
        const ::testing::AssertionResult started = child.start(launch);
        if (!started)
            ADD_FAILURE() << started.message();
        return started && waitFor([&] { return log().find("Printer is ok!") != std::string::npos; }, 120000);
    }
    std::string log() const { return readFile(root.path("/data/log/orvane.log")); }
    // The end of the log: what the program did last, for a failure's message.
    std::string logTail() const
    {
        const std::string text = log();
        return text.size() > 6000 ? text.substr(text.size() - 6000) : text;
    }
    // Sends SIGTERM and waits a minute at most for the end: the milliseconds
    // from the signal to the end, or -1 (a failure says why).
    long long stopTimed()
    {
        const auto t0 = std::chrono::steady_clock::now();
        if (!child.signal(SIGTERM)) {
            ADD_FAILURE() << "no program to stop";
            return -1;
        }
        const ::testing::AssertionResult ended = child.wait(60000);
        if (!ended) {
            ADD_FAILURE() << ended.message() << "\n" << log().substr(0, 20000);
            return -1;
        }
        EXPECT_TRUE(child.exitedWith(0)) << child.howItEnded() << "\n" << logTail();
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
    }
    std::string output() const { return readFile(root.path("/var/log/orvane.out")); }

    const SimRoot& root;
    std::vector<std::string> env;
    // Killed and reaped with the case should it still run.
    ChildProcess child{"the program"};
};

bool isJobLine(const std::string& line)
{
    return line.rfind("HC N", 0) == 0;
}

class ProgramStop : public ::testing::TestWithParam<int> {};

TEST_P(ProgramStop, DuringAPrintTheJobStopsAndTheProgramEndsCleanly)
{
    if (!enterPrivateNetwork())
        GTEST_SKIP() << "needs root for a private network (port 8899)";
    SimRoot root;
    BoardSim board(root, {"--time-scale", "0"});
    ASSERT_TRUE(board.start());
    writeFile(root.path("/data/model/cube.gcode"), longJob());
    Program orvane(root);
    ASSERT_TRUE(orvane.start(GetParam())) << orvane.output();

    // A slicer asks for the print over the LAN.
    LanClient c(8899);
    ASSERT_TRUE(c.connected());
    EXPECT_NE(c.command("~M601 S1\r\n").find("Control Success"), std::string::npos);
    EXPECT_NE(c.command("~M23 0:/user/cube.gcode\r\n").find("File selected"), std::string::npos);
    ASSERT_TRUE(waitFor([&] {
        const std::vector<std::string> t = board.transcript();
        return std::count_if(t.begin(), t.end(), isJobLine) >= 20;
    }, 120000)) << orvane.log();
    const size_t mark = board.transcript().size();

    ASSERT_TRUE(orvane.child.signal(GetParam()));
    ASSERT_TRUE(orvane.child.wait(60000)) << orvane.log();
    const int status = orvane.child.status();
    EXPECT_TRUE(WIFEXITED(status)) << (WIFSIGNALED(status) ? "ended by signal " + std::to_string(WTERMSIG(status))
                                                          : std::string())
                                   << "\n" << orvane.output();
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);

    // The job was stopped on the board and its heater turned off.
    const std::vector<std::string> t = board.transcript();
    const std::vector<std::string> after(t.begin() + long(std::min(mark, t.size())), t.end());
    EXPECT_NE(std::find(after.begin(), after.end(), "CX M112"), after.end());
    EXPECT_NE(std::find(after.begin(), after.end(), "CX M136 S0 T0"), after.end());
    EXPECT_NE(orvane.log().find("Destruct MainWidget"), std::string::npos);
}

// The program connected to Polar Cloud, the peer sending greetings by the
// ten thousand (each once cost a shell pipeline for the address and a read
// of the key, on the thread that also reads the connection, and the end
// waited for all of them): SIGTERM ends it within 2 s of the time the same
// program takes to end without the flood, measured in the same run.
TEST(ProgramStopPolar, AWelcomeFloodDoesNotHoldTheEndUp)
{
    if (!enterPrivateNetwork())
        GTEST_SKIP() << "needs root for a private network (port 8899)";
    SimRoot root;
    BoardSim board(root, {"--time-scale", "0"});
    ASSERT_TRUE(board.start());
    makeKeyPair(QString::fromStdString(root.path("/opt/key.priv")), QString::fromStdString(root.path("/opt/key.pub")));
    writeFile(root.path("/opt/etc/config"), "[Printer]\nPolarCloud=true\n[General]\nPolarSerial=QM000001\n");
    PolarPeer peer(QString::fromStdString(root.path("/var/log/polar.log")),
                   {"--pubkey", QString::fromStdString(root.path("/opt/key.pub"))});
    const auto verified = [&] {
        int n = 0;
        for (const QJsonObject& r : peer.records())
            n += r.value("verified").toBool() ? 1 : 0;
        return n;
    };
    // Started, greeted and verified; then stopped; the time from the signal
    // to its end.
    const auto run = [&](int flood, long long& endMs) {
        Program orvane(root, {"ORVANE_POLAR_URL=" + peer.url()});
        ASSERT_TRUE(orvane.start(SIGTERM)) << orvane.output();
        const int before = verified();
        ASSERT_TRUE(waitForQt([&] { return verified() > before; })) << orvane.log();
        if (flood > 0) {
            const size_t hellos = peer.events("hello").size();
            peer.sendRaw("2[\"welcome\",{\"challenge\":\"again\"}]", flood);
            // The program is answering the flood when the signal comes.
            ASSERT_TRUE(waitForQt([&] { return peer.events("hello").size() > hellos; })) << orvane.log();
        }
        endMs = orvane.stopTimed();
        ASSERT_GE(endMs, 0);
    };
    long long reference = 0, flooded = 0;
    ASSERT_NO_FATAL_FAILURE(run(0, reference));
    ASSERT_NO_FATAL_FAILURE(run(20000, flooded));
    RecordProperty("reference_ms", int(reference));
    RecordProperty("flooded_ms", int(flooded));
    EXPECT_LT(flooded, reference + 2000) << "without the flood the program ended in " << reference << " ms";
}

// The program registering with Polar Cloud: the registration's answer
// closes the connection and a new one is made, whose greeting is answered
// with the signed challenge (the address looked up again, the key read).
// SIGTERM comes as the new connection is greeted: the program ends within
// 2 s of the time the same program takes to end once connected and idle,
// measured in the same run. The machine looks its address up slowly (4 s,
// where a loaded printer took over one): a stop that waited for a lookup
// shows it.
TEST(ProgramStopPolar, AStopRightAfterARegistrationDoesNotHoldTheEndUp)
{
    if (!enterPrivateNetwork())
        GTEST_SKIP() << "needs root for a private network (port 8899)";
    SimRoot root;
    const std::string ifconfig = root.path("/bin/ifconfig");
    ASSERT_EQ(::unlink(ifconfig.c_str()), 0);
    writeFile(ifconfig, "#!/bin/sh\nsleep 4\nexec '" ORVANE_SOURCE_DIR "/sim/stubs/ifconfig' \"$@\"\n");
    ASSERT_EQ(::chmod(ifconfig.c_str(), 0755), 0);
    BoardSim board(root, {"--time-scale", "0"});
    ASSERT_TRUE(board.start());
    makeKeyPair(QString::fromStdString(root.path("/opt/key.priv")), QString::fromStdString(root.path("/opt/key.pub")));
    PolarPeer peer(QString::fromStdString(root.path("/var/log/polar.log")),
                   {"--pubkey", QString::fromStdString(root.path("/opt/key.pub"))});
    const auto verified = [&] {
        int n = 0;
        for (const QJsonObject& r : peer.records())
            n += r.value("verified").toBool() ? 1 : 0;
        return n;
    };
    // Reference: registered before, connected and verified, then stopped.
    long long idle = 0;
    {
        writeFile(root.path("/opt/etc/config"), "[Printer]\nPolarCloud=true\n[General]\nPolarSerial=QM000001\n");
        Program orvane(root, {"ORVANE_POLAR_URL=" + peer.url()});
        ASSERT_TRUE(orvane.start(SIGTERM)) << orvane.output();
        const int before = verified();
        ASSERT_TRUE(waitForQt([&] { return verified() > before; })) << orvane.log();
        idle = orvane.stopTimed();
        ASSERT_GE(idle, 0);
    }
    // Not registered: an account and its PIN (the configuration's last good
    // copy, which would give the serial back, goes too). The stop comes the
    // moment the peer has greeted the connection made after the registration.
    ::unlink(root.path("/opt/etc/config.good").c_str());
    writeFile(root.path("/opt/etc/config"),
              "[Printer]\nPolarCloud=true\n[General]\nPolarAccount=maker@example.com\nPolarPinCode=1234\n");
    const size_t seen = peer.records().size();
    const auto reconnected = [&] {
        const std::vector<QJsonObject> r = peer.records();
        bool registered = false;
        for (size_t i = seen; i < r.size(); ++i) {
            if (r[i].value("event").toString() == "register")
                registered = true;
            else if (registered && r[i].contains("connect"))
                return true;
        }
        return false;
    };
    Program orvane(root, {"ORVANE_POLAR_URL=" + peer.url()});
    ASSERT_TRUE(orvane.start(SIGTERM)) << orvane.output();
    ASSERT_TRUE(waitFor(reconnected, 120000)) << orvane.log();
    const long long registering = orvane.stopTimed();
    ASSERT_GE(registering, 0);
    RecordProperty("idle_ms", int(idle));
    RecordProperty("registering_ms", int(registering));
    EXPECT_LT(registering, idle + 2000) << "connected and idle the program ended in " << idle << " ms\n"
                                        << orvane.logTail();
}

// The program reporting to the maker cloud; SIGTERM comes while reports wait
// on a cloud that took them and says nothing, the front's own among them
// (its thread is joined as the program ends; a report has 10 s before it
// gives up): the program ends within 2 s of the time the same program takes
// to end while the cloud answers, measured in the same run.
TEST(ProgramStopCloud, AStalledReportDoesNotHoldTheEndUp)
{
    if (!enterPrivateNetwork() || !addPrivateInterface("eth0", "10.77.0.3/24"))
        GTEST_SKIP() << "needs root for a private network (port 8899, an address the cloud is reached from)";
    SimRoot root;
    BoardSim board(root, {"--time-scale", "0"});
    ASSERT_TRUE(board.start());
    CloudPeer peer;
    ASSERT_TRUE(peer.up());
    writeFile(root.path("/opt/etc/config"), "[Printer]\nQMCloud=true\n[%General]\nQMCloudUrl=" + peer.baseUrl()
                                                + "\nQMCloudCaFile=" + peer.caFile() + "\n");
    const auto reports = [&] { return peer.requestsTo("/printer/status").size(); };
    // Started and reporting; then stopped; the time from the signal to its end.
    std::string stalledEnd; // the stalled run's last log lines, should it end late
    const auto run = [&](bool stalled, long long& endMs) {
        peer.setSettings("{}");
        Program orvane(root);
        ASSERT_TRUE(orvane.start(SIGTERM)) << orvane.output();
        // The first report, the client's periodic one and the front's (its
        // timer runs once the first is in) all answered.
        const size_t before = reports();
        ASSERT_TRUE(waitFor([&] { return reports() >= before + 3; }, 120000)) << orvane.log();
        if (stalled) {
            // Two reports held in silence at once: the client's status
            // thread's and the front's, on the thread the end joins. Each
            // gives up after 10 s, and the first that does takes the front off
            // line (it reports nothing until the cloud answers again): when
            // the two did not meet (one came just as the other gave up), the
            // cloud answers until both report again and falls silent anew,
            // the two threads' turns moved by the wait.
            const auto hangUps = [&] {
                size_t n = 0;
                for (const Json::Value& r : peer.requestsTo("/printer/status"))
                    n += r["hungUp"].asBool() ? 1 : 0;
                return n;
            };
            bool held = false;
            for (int attempt = 0; attempt < 5 && !held; ++attempt) {
                const size_t hungUp = hangUps();
                peer.setSettings(R"({"silent": true})");
                ASSERT_TRUE(waitFor([&] { return peer.busy() >= 2 || hangUps() > hungUp; }, 120000))
                    << orvane.log();
                held = peer.busy() >= 2;
                if (!held) {
                    peer.setSettings("{}");
                    const size_t answered = reports();
                    ASSERT_TRUE(waitFor([&] { return reports() >= answered + 3; }, 120000)) << orvane.log();
                }
            }
            ASSERT_TRUE(held) << "the two reports never met in five silences\n" << orvane.logTail();
        }
        endMs = orvane.stopTimed();
        if (stalled)
            stalledEnd = orvane.logTail();
        ASSERT_GE(endMs, 0);
    };
    long long reference = 0, stalled = 0;
    ASSERT_NO_FATAL_FAILURE(run(false, reference));
    ASSERT_NO_FATAL_FAILURE(run(true, stalled));
    RecordProperty("reference_ms", int(reference));
    RecordProperty("stalled_ms", int(stalled));
    EXPECT_LT(stalled, reference + 2000) << "with an answering cloud the program ended in " << reference << " ms\n"
                                         << stalledEnd;
}

INSTANTIATE_TEST_SUITE_P(Signals, ProgramStop, ::testing::Values(SIGTERM, SIGINT),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return std::string(i.param == SIGTERM ? "Sigterm" : "Sigint");
                         });

} // namespace
