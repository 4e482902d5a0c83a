// The status poller: its reply parser as one table (line -> signals), what
// each poll cycle queues as the board's transcript shows it, the pause-position
// request, and temperatures reaching the poller's signals end to end.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <atomic>
#include <dirent.h>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>

#include "BoardSim.h"
#include "Comm.h"
#include "PrinterMonitor.h"
#include "SimRoot.h"

namespace ORVANE_TEST_UNIT {

// Every signal of the poller as one text line, in emission order.
struct Events {
    std::vector<std::string> list;

    void attach(PrinterMonitor& m)
    {
        auto add = [this](const QString& s) { list.push_back(s.toStdString()); };
        QObject::connect(&m, &PrinterMonitor::sig_temperatureChanged, [add](int mod, int v, int t) {
            add(QString("temperature %1 %2 %3").arg(mod).arg(v).arg(t));
        });
        QObject::connect(&m, &PrinterMonitor::sig_temperatureImplausible,
                         [add](QString s) { add("implausible " + s); });
        QObject::connect(&m, &PrinterMonitor::sig_filamentChanged, [add](QString s) { add("filament " + s); });
        QObject::connect(&m, &PrinterMonitor::sig_shutDownStatus, [add] { add("shutdown"); });
        QObject::connect(&m, &PrinterMonitor::sig_fanStatus, [add](QString s) { add("fan " + s); });
        QObject::connect(&m, &PrinterMonitor::sig_motionState,
                         [add](bool b) { add(QString("motion %1").arg(b)); });
        QObject::connect(&m, &PrinterMonitor::sig_motionBufState,
                         [add](bool b) { add(QString("motionbuf %1").arg(b)); });
        QObject::connect(&m, &PrinterMonitor::sig_homingState,
                         [add](bool b) { add(QString("homing %1").arg(b)); });
        QObject::connect(&m, &PrinterMonitor::sig_xyzCoordinate, [add](QString s) { add("xyz " + s); });
        QObject::connect(&m, &PrinterMonitor::sig_printPauseLine, [add](QString s) { add("pause " + s); });
        QObject::connect(&m, &PrinterMonitor::sig_m3Version, [add](QString s) { add("version " + s); });
        QObject::connect(&m, &PrinterMonitor::sig_curPrintLine, [add](QString s) { add("line " + s); });
        QObject::connect(&m, &PrinterMonitor::sig_serialNoAnswer,
                         [add](int k, bool a) { add(QString("noanswer %1 %2").arg(k).arg(a)); });
        QObject::connect(&m, &PrinterMonitor::sig_zOffsetup, [add](bool b) { add(QString("zup %1").arg(b)); });
        QObject::connect(&m, &PrinterMonitor::sig_zOffsetDown,
                         [add](bool b) { add(QString("zdown %1").arg(b)); });
    }
};

bool pump(const std::function<bool()>& pred, int ms = 120000)
{
    return waitFor([&] {
        QCoreApplication::processEvents();
        return pred();
    }, ms);
}

TEST(PrinterMonitorParser, ReplyLinesToSignals)
{
    struct Case {
        const char* line;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {"M105 T0:25/210 T1:0/0 B:30/60\r\n",
         {"temperature 0 25 210", "temperature 1 0 0", "temperature 2 30 60"}},
        // Fewer than nine fields: the missing ones read 0, still three signals.
        {"M105 T0:25/210\r\n", {"temperature 0 25 210", "temperature 1 0 0", "temperature 2 0 0"}},
        // A reading that is no number, or one no sensor gives, is no
        // temperature (never 0): the answer is reported as impossible.
        {"M105 T0:hot/210 T1:0/0 B:x/y\r\n", {"implausible T0:hot/210 T1:0/0 B:x/y\r\n"}},
        {"M105 T0:nan/210 T1:0/0 B:60/60\r\n", {"implausible T0:nan/210 T1:0/0 B:60/60\r\n"}},
        {"M105 T0:inf/210 T1:0/0 B:60/60\r\n", {"implausible T0:inf/210 T1:0/0 B:60/60\r\n"}},
        {"M105 T0:-300/210 T1:0/0 B:60/60\r\n", {"implausible T0:-300/210 T1:0/0 B:60/60\r\n"}},
        {"M105 T0:200/210 T1:0/0 B:9999/60\r\n", {"implausible T0:200/210 T1:0/0 B:9999/60\r\n"}},
        {"M105 T0:345/210 T1:0/0 B:-15/0\r\n", {"temperature 0 345 210", "temperature 1 0 0", "temperature 2 -15 0"}},
        // The code inside a longer word still takes the M105 path.
        {"AM105 T0:1/2 T1:0/0 B:3/4\r\n", {"temperature 0 1 2", "temperature 1 0 0", "temperature 2 3 4"}},
        // ... and without "M105 " to cut at, the whole line is the answer,
        // whose pieces are no readings.
        {"XM1050 T0:1/2 T1:0/0 B:3/4\r\n", {"implausible XM1050 T0:1/2 T1:0/0 B:3/4\r\n"}},
        {"M128 Shutdown: T\r\n", {"shutdown"}},
        {"M128 Shutdown: T   \r\n", {"shutdown"}},
        {"M128 Shutdown: F\r\n", {}},
        {"M128 T\r\n", {}}, // the flag is the second field of the answer
        {"M134 Filament: Sensor:1 State:T Line:0\r\n", {"filament Filament: Sensor:1 State:T Line:0\r\n"}},
        {"M170 Fan state: Box:1\r\n", {"fan Fan state: Box:1\r\n"}},
        {"M121 Moving: T\r\n", {"motion 1"}},
        {"M121 Moving: F\r\n", {"motion 0"}},
        {"M121 Moving:\r\n", {"motion 1"}}, // no flag field: not "F"
        {"M120 Buffer: F\r\n", {"motionbuf 1"}},
        {"M120 Buffer: E\r\n", {"motionbuf 0"}},
        {"M114 Pos: X:1.00 A:1.00 Y:2.00 Z:3.00\r\n", {"xyz Pos: X:1.00 A:1.00 Y:2.00 Z:3.00\r\n"}},
        {"M38 Pause: N:12 F:3000\r\n", {"pause Pause: N:12 F:3000\r\n"}},
        {"M901 Version: VC2.1.0\r\n", {"version Version: VC2.1.0\r\n"}},
        {"M39 Line: N:7 F:100 T:210 B:60\r\n", {"line Line: N:7 F:100 T:210 B:60\r\n"}},
        {"M36 Z: T\r\n", {"zdown 1"}},
        {"M36 Z: F\r\n", {"zdown 0"}},
        {"M37 Z: T\r\n", {"zup 1"}},
        {"M122 Homing: F\r\n", {"homing 1"}},
        {"M122 Homing: T\r\n", {"homing 0"}},
        // Two codes: the earlier one in the test order wins (M105 before M114).
        {"M114 M105 T0:5/6 T1:0/0 B:7/8\r\n", {"temperature 0 5 6", "temperature 1 0 0", "temperature 2 7 8"}},
        // The answer is the last part after "<code> ".
        {"ok M114 M114 Pos: X:9\r\n", {"xyz Pos: X:9\r\n"}},
        {"no code here\r\n", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        PrinterMonitor monitor(nullptr);
        Events ev;
        ev.attach(monitor);
        monitor.slot_queryCmdResult(QString::fromUtf8(c.line));
        EXPECT_EQ(ev.list, c.events) << "line: " << c.line;
    }
}

TEST(PrinterMonitorParser, StoresTemperaturesAndTexts)
{
    PrinterMonitor monitor(nullptr);
    monitor.setTargetTemperature(0, 215);
    EXPECT_EQ(monitor.targetTemperature(0), 215);
    monitor.slot_queryCmdResult("M105 T0:100/210 T1:0/0 B:40/60\r\n");
    EXPECT_EQ(monitor.temperature(0), 100);
    EXPECT_EQ(monitor.targetTemperature(0), 210);
    EXPECT_EQ(monitor.temperature(2), 40);
    EXPECT_EQ(monitor.targetTemperature(2), 60);
    EXPECT_EQ(monitor.temperature(7), 0); // out of range

    monitor.slot_queryCmdResult("M170 Fan state: Box:0\r\n");
    EXPECT_EQ(monitor.fanStatus(), "Fan state: Box:0\r\n");
}

TEST(PrinterMonitorParser, SameFilamentAnswerTwiceEmitsTwice)
{
    PrinterMonitor monitor(nullptr);
    Events ev;
    ev.attach(monitor);
    monitor.slot_queryCmdResult("M134 Filament: State:F\r\n");
    monitor.slot_queryCmdResult("M134 Filament: State:F\r\n");
    EXPECT_EQ(ev.list, (std::vector<std::string>{"filament Filament: State:F\r\n",
                                                 "filament Filament: State:F\r\n"}));
    EXPECT_EQ(monitor.filamentStatus(), "Filament: State:F\r\n");
    monitor.clearFilamentStatus();
    EXPECT_EQ(monitor.filamentStatus(), "");
}

TEST(PrinterMonitorParser, LinkTroubleIsRelayed)
{
    PrinterMonitor monitor(nullptr);
    Events ev;
    ev.attach(monitor);
    monitor.slot_serialAbort(1, true);
    monitor.slot_serialAbort(0, false);
    EXPECT_EQ(ev.list, (std::vector<std::string>{"noanswer 1 1", "noanswer 0 0"}));
}

TEST(PrinterMonitorParser, WithoutLinkTheLoopEndsAtOnce)
{
    PrinterMonitor monitor(nullptr);
    monitor.start();
    EXPECT_TRUE(monitor.wait(120000));
}

// The queries of the transcript from the first "CX M128" on, cut into cycles
// at each "CX M128".
std::vector<std::vector<std::string>> cycles(const std::vector<std::string>& transcript)
{
    std::vector<std::vector<std::string>> out;
    for (const std::string& l : transcript) {
        if (l == "CX M128")
            out.emplace_back();
        if (!out.empty())
            out.back().push_back(l);
    }
    return out;
}

struct PolledBoard {
    explicit PolledBoard(std::vector<std::string> boardArgs = {"--time-scale", "0"}) : sim(root, std::move(boardArgs))
    {
    }
    SimRoot root;
    BoardSim sim;
    Comm comm;
    std::atomic<int> status{1};
    std::unique_ptr<PrinterMonitor> monitor;

    // `events` hears the poller from its first turn on.
    bool start(Events* events = nullptr, int cycleMs = 200)
    {
        if (!sim.start() || comm.initialize() != 0)
            return false;
        monitor.reset(new PrinterMonitor(&comm));
        monitor->setStatusSource([this] { return status.load(); });
        monitor->setIntervals(cycleMs, 500);
        if (events)
            events->attach(*monitor);
        monitor->start();
        return true;
    }
    ~PolledBoard()
    {
        if (monitor) {
            monitor->stop();
            monitor->wait();
        }
    }
};

// One printer status per case (each case needs a process, and so a root, of
// its own): the cycle that the board receives again and again.
struct CycleCase {
    int status;
    std::vector<std::string> cycle;
};

void PrintTo(const CycleCase& c, std::ostream* os) { *os << "status " << c.status; }

class PrinterMonitorCycle : public ::testing::TestWithParam<CycleCase> {};

TEST_P(PrinterMonitorCycle, EachCycleQueuesTheCodesOfTheStatus)
{
    const CycleCase& c = GetParam();
    PolledBoard b;
    b.status = c.status;
    ASSERT_TRUE(b.start());
    ASSERT_TRUE(pump([&] { return cycles(b.sim.transcript()).size() >= 4; }));
    b.monitor->stop();
    b.monitor->wait();
    const auto t = b.sim.transcript();
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t.front(), "CX M901");
    const auto cs = cycles(t);
    for (size_t i = 0; i + 1 < cs.size(); ++i) // the last one may still be partial
        EXPECT_EQ(cs[i], c.cycle) << "cycle " << i;
}

namespace {

// Names of this process's threads (/proc/self/task/*/comm).
std::vector<std::string> threadNames()
{
    std::vector<std::string> names;
    DIR* d = opendir("/proc/self/task");
    while (dirent* e = d ? readdir(d) : nullptr) {
        if (e->d_name[0] == '.')
            continue;
        std::ifstream f("/proc/self/task/" + std::string(e->d_name) + "/comm");
        std::string name;
        if (std::getline(f, name))
            names.push_back(name);
    }
    if (d)
        closedir(d);
    return names;
}

} // namespace

// A thread listing tells the poller and the link's reader from the rest.
TEST(PrinterMonitorPolling, PollerAndReaderThreadsAreNamed)
{
    PolledBoard b;
    ASSERT_TRUE(b.start());
    for (const char* name : {"poller", "serial reader"})
        EXPECT_TRUE(pump([&] {
            const auto names = threadNames();
            return std::find(names.begin(), names.end(), name) != names.end();
        })) << name;
}

const std::vector<std::string> kIdleCycle = {"CX M128", "CX M105", "CX M134", "CX M170", "CX M121", "CX M120"};
const std::vector<std::string> kHomingCycle = {"CX M128", "CX M105", "CX M134", "CX M170",
                                               "CX M121", "CX M120", "CX M122"};
INSTANTIATE_TEST_SUITE_P(
    Status, PrinterMonitorCycle,
    ::testing::Values(CycleCase{1, kIdleCycle},
                      CycleCase{4, {"CX M128", "CX M105", "CX M134", "CX M170", "CX M39", "CX M121", "CX M120"}},
                      CycleCase{2, kHomingCycle}, CycleCase{10, kHomingCycle}, CycleCase{6, kIdleCycle}),
    [](const ::testing::TestParamInfo<CycleCase>& info) { return "status" + std::to_string(info.param.status); });

// Asking for the pause position drops what is still queued and puts "M38"
// first. The board answers slowly and a long backlog of queries (sixty of the
// test's own behind the poller's) waits in the ring when the request comes:
// at most the query in flight and the ones queued before the poller's next
// cycle reach the board before "M38".
TEST(PrinterMonitorPolling, PauseLineRequestDropsTheBacklogAndPutsM38First)
{
    PolledBoard b;
    ASSERT_TRUE(b.start());
    ASSERT_EQ(b.sim.control("slow 300"), "ok");
    Events ev;
    ev.attach(*b.monitor);
    ASSERT_TRUE(b.sim.waitForLine("CX M128")); // the poller is at work
    for (int i = 0; i < 60; ++i)
        b.comm.query("M114");
    const size_t before = b.sim.transcript().size();
    b.monitor->requestPauseLine(true);
    ASSERT_TRUE(pump([&] {
        return std::any_of(ev.list.begin(), ev.list.end(),
                           [](const std::string& e) { return e.rfind("pause ", 0) == 0; });
    }));
    const auto t = b.sim.transcript();
    const auto at = std::find(t.begin(), t.end(), "CX M38");
    ASSERT_NE(at, t.end());
    EXPECT_LE(size_t(at - t.begin()) - before, 3u);
    EXPECT_EQ(std::count(t.begin(), t.end(), "CX M38"), 1);
    EXPECT_TRUE(std::any_of(ev.list.begin(), ev.list.end(), [](const std::string& e) {
        return e == "pause Pause: N:0 F:3000 X:0.00 A:0.00 Y:0.00 Z:0.00 E:0.0000 B:0.0000\r\n";
    }));
}

// The poller keeps at most one cycle queued: on a board whose answers take
// 300 ms a cycle takes two seconds, and a poller that queued a cycle every
// 200 ms regardless piled up dozens of stale queries in front of any
// question asked later (the head's position on the calibration screen).
// A question asked after the poller has run for a while goes out behind at
// most the rest of the cycle in flight and one queued cycle.
TEST(PrinterMonitorPolling, AQuestionWaitsBehindAtMostOneQueuedCycle)
{
    PolledBoard b({"--time-scale", "0", "--slow", "300"});
    ASSERT_TRUE(b.start());
    ASSERT_TRUE(pump([&] { return cycles(b.sim.transcript()).size() >= 3; }));
    const size_t before = b.sim.transcript().size();
    b.comm.query("M114");
    ASSERT_TRUE(b.sim.waitForLine("CX M114"));
    const auto t = b.sim.transcript();
    const auto at = std::find(t.begin() + long(before), t.end(), "CX M114");
    ASSERT_NE(at, t.end());
    // The rest of the cycle in flight, one queued cycle, and the version's
    // question should a turn ask it again.
    EXPECT_LE(size_t(at - t.begin()) - before, 2 * kIdleCycle.size() + 1)
        << "the question waited behind stale cycles";
}

// The version is asked until an answer gives it. The board leaves the first
// M901 unanswered (a board still coming up, an answer lost on the link): the
// poller asks again some turns later and the version arrives; once it has,
// the poller asks no more.
TEST(PrinterMonitorPolling, AVersionAnswerLostIsAskedForAgainUntilOneGivesIt)
{
    PolledBoard b({"--time-scale", "0", "--answer", "M901,none,1"});
    Events ev;
    ASSERT_TRUE(b.start(&ev, 20));
    const auto firstVersion = [&] {
        return std::find_if(ev.list.begin(), ev.list.end(),
                            [](const std::string& e) { return e.rfind("version ", 0) == 0; });
    };
    const auto count = [&](const std::string& line) {
        const auto t = b.sim.transcript();
        return long(std::count(t.begin(), t.end(), line));
    };
    ASSERT_TRUE(pump([&] { return firstVersion() != ev.list.end(); }));
    EXPECT_EQ(*firstVersion(), "version Version: VC2.1.0 Board: simulator\r\n");
    EXPECT_GE(count("CX M901"), 2);
    // Counted in turns the board saw, not in time: the poller makes each of
    // them, so these outlast its gap between two askings whatever the load.
    const auto turnsLater = [&](long turns) {
        const long from = count("CX M128");
        return pump([&] { return count("CX M128") >= from + turns; });
    };
    const long gap = PrinterMonitor::kVersionAskedAgainTurns + 10;
    ASSERT_TRUE(turnsLater(gap));
    const long asked = count("CX M901");
    ASSERT_TRUE(turnsLater(gap));
    EXPECT_EQ(count("CX M901"), asked);
}

// A target set through the link: the poller's temperature signals climb to it.
TEST(PrinterMonitorPolling, TemperaturesMoveTowardATargetSetThroughTheLink)
{
    PolledBoard b;
    b.sim.stop();
    BoardSim sim(b.root, {"--time-scale", "20"});
    ASSERT_TRUE(sim.start());
    ASSERT_EQ(b.comm.initialize(), 0);
    b.monitor.reset(new PrinterMonitor(&b.comm));
    std::vector<int> extruder;
    QObject::connect(b.monitor.get(), &PrinterMonitor::sig_temperatureChanged, [&](int m, int v, int t) {
        if (m == 0 && t == 120)
            extruder.push_back(v);
    });
    b.monitor->start();
    ASSERT_EQ(b.comm.send("CX M136 S120 T0\r\n"), 0);
    ASSERT_TRUE(pump([&] { return !extruder.empty() && extruder.back() == 120; }));
    EXPECT_LT(extruder.front(), 120);
    EXPECT_TRUE(std::is_sorted(extruder.begin(), extruder.end()));
    EXPECT_EQ(b.monitor->temperature(0), 120);
}

} // namespace
