// The printer hub against the simulated motion board: the three command
// paths reach the board's transcript with their prefixes, the poller's news
// comes back as the hub's signals, heating reaches its target, the heaters'
// idle auto-off, and the power-loss record, speed, fan, Z-offset and
// accounting operations with the configuration behind them.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <sstream>
#include <thread>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include "BoardSim.h"
#include "Config.h"
#include "PowerSavingModeFile.h"
#include "Printer.h"
#include "QtWait.h"
#include "ProcessSimRoot.h"
#include "SmallDisk.h"
#include "printTotalminutesFile.h"
#include "qmsdk/Singleton.h"

namespace ORVANE_TEST_UNIT {

using namespace FILESNAMESPACE;

namespace {

PrivateMounts privateMounts;

// The test's simulated machine: root, configuration, optionally the board.
class Machine {
public:
    explicit Machine(bool withBoard, const std::string& timeScale = "20")
    {
        cfg()->load(QString::fromStdString(root.path("/opt/etc/config")));
        if (withBoard) {
            board.reset(new BoardSim(root, {"--time-scale", timeScale}));
            EXPECT_TRUE(board->start());
        }
    }

    static Config* cfg() { return qmsdk::Singleton<Config>::instance(); }
    static Printer* printer() { return qmsdk::Singleton<Printer>::instance(); }

    std::vector<std::string> transcript() const { return board->transcript(); }
    bool boardGot(const std::string& line) const
    {
        const auto t = transcript();
        return std::find(t.begin(), t.end(), line) != t.end();
    }
    bool waitBoardGot(const std::string& line) const
    {
        return waitForQt([&] { return boardGot(line); });
    }
    // One field of the board's own state ("fan" -> "229").
    std::string boardState(const std::string& key) const
    {
        std::istringstream in(board->control("state"));
        std::string word;
        while (in >> word)
            if (word.compare(0, key.size() + 1, key + ":") == 0)
                return word.substr(key.size() + 1);
        return std::string();
    }

    // Taken before the first singleton, so the configuration's save at
    // process exit still lands in a live root.
    SimRoot& root = processSimRoot();
    std::unique_ptr<BoardSim> board;
};

const char* const kAbortQuitReset = "AbortFlag:OFF\r\nLineNum:0\r\nFileName:\r\nCurExtruder:0\r\n"
                                    "ExtruderFlag:OFF\r\nLastExtruder:-1\r\nM3Abort:OFF\r\nSingleStop:0\r\n";
const char* const kPowerOffIdle =
    "PowerFlag:OFF\r\nLineNum:0\r\nFileName:\r\nTempRight:0\r\nTempPlat:0\r\nSpeed:0\r\n";

std::vector<QTimer*> timers(Printer* p)
{
    QList<QTimer*> all = p->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
    return std::vector<QTimer*>(all.begin(), all.end());
}

// This process's threads of that name (as the kernel keeps it).
int threadsNamed(const QString& name)
{
    int n = 0;
    const QStringList tasks = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& task : tasks) {
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(task));
        if (comm.open(QIODevice::ReadOnly) && QString::fromUtf8(comm.readAll()).trimmed() == name)
            ++n;
    }
    return n;
}

} // namespace

// --------------------------------------------------------------- command paths

// A second start (a second start-up path, or a case after another in one
// test process) keeps the running heartbeat, poller and link reader: one of
// each, and the board still answers through them.
TEST(PrinterHub, ASecondStartKeepsTheRunningMonitors)
{
    Machine m(true);
    Printer* p = m.printer();
    ASSERT_EQ(p->startMonitors(), 0);
    PrinterMonitor* poller = p->monitor();
    // Each thread names itself once it runs.
    ASSERT_TRUE(waitForQt([] {
        return threadsNamed("heartbeat") == 1 && threadsNamed("poller") == 1 && threadsNamed("serial reader") == 1;
    }));

    EXPECT_EQ(p->startMonitors(), 0);
    EXPECT_EQ(p->monitor(), poller);
    EXPECT_EQ(threadsNamed("heartbeat"), 1);
    EXPECT_EQ(threadsNamed("poller"), 1);
    EXPECT_EQ(threadsNamed("serial reader"), 1);

    QString position;
    QObject caseOnly; // the hub outlives the case; this connection does not
    QObject::connect(p, &Printer::sig_printerxyzCoordinate, &caseOnly, [&](QString pos) { position = pos; });
    EXPECT_EQ(p->queryCmd("M114", false), 0);
    EXPECT_TRUE(waitForQt([&] { return !position.isEmpty(); }));
}

TEST(PrinterHub, EachCommandPathReachesTheBoardWithItsPrefix)
{
    Machine m(true);
    Printer* p = m.printer();
    ASSERT_EQ(p->startMonitors(), 0);

    QString position;
    QObject caseOnly; // the hub outlives the case; its listeners here do not
    QObject::connect(p, &Printer::sig_printerxyzCoordinate, &caseOnly, [&](QString pos) { position = pos; });

    EXPECT_EQ(p->sendCmd("M42"), 0);
    EXPECT_EQ(p->sendHcCmd("G1 X10 Y10 F3000"), 0);
    EXPECT_EQ(p->queryCmd("M114", false), 0);
    EXPECT_TRUE(m.waitBoardGot("CX M42"));
    EXPECT_TRUE(m.waitBoardGot("HC G1 X10 Y10 F3000"));
    EXPECT_TRUE(m.waitBoardGot("CX M114"));
    EXPECT_TRUE(waitForQt([&] { return !position.isEmpty(); }));

    p->homeAll();
    p->setBuildVolume("350", "350", "600");
    p->setBoxFan(false);
    EXPECT_TRUE(m.waitBoardGot("HC G28"));
    EXPECT_TRUE(m.waitBoardGot("HC M127 X350 Y350 Z600"));
    EXPECT_TRUE(m.waitBoardGot("CX M43"));
    EXPECT_FALSE(m.cfg()->BoxFan);
}

TEST(PrinterHub, UserPauseHoldsBackPrintLines)
{
    Machine m(true);
    Printer* p = m.printer();
    ASSERT_EQ(p->startMonitors(), 0);
    p->setUserPause(true);
    EXPECT_EQ(p->sendHcCmd("G1 X1"), -1);
    p->setUserPause(false);
    EXPECT_EQ(p->sendHcCmd("G1 X2"), 0);
    EXPECT_TRUE(m.waitBoardGot("HC G1 X2"));
    EXPECT_FALSE(m.boardGot("HC G1 X1"));
}

TEST(PrinterHub, PollerNewsIsRelayed)
{
    Machine m(true);
    Printer* p = m.printer();
    bool fan = false, motion = false, buffer = false, filament = false;
    QObject caseOnly; // the hub outlives the case; its listeners here do not
    QObject::connect(p, &Printer::sig_printerfanStatus, &caseOnly, [&](QString) { fan = true; });
    QObject::connect(p, &Printer::sig_PrinterMotionState, &caseOnly, [&](bool) { motion = true; });
    QObject::connect(p, &Printer::sig_PrinterMotionBufState, &caseOnly, [&](bool) { buffer = true; });
    QObject::connect(p, &Printer::sig_printerFilamentChange, &caseOnly, [&](QString) { filament = true; });
    ASSERT_EQ(p->startMonitors(), 0);
    EXPECT_TRUE(waitForQt([&] { return fan && motion && buffer && filament; }));
    // The board's firmware version answer lands in the configuration.
    EXPECT_TRUE(waitForQt([&] { return m.cfg()->ControlVer == "2.1.0"; }));
}

// ------------------------------------------------------------ status and mode

TEST(PrinterHub, StatusAndMotionModeChangesAreSignalled)
{
    Machine m(false);
    Printer* p = m.printer();
    std::vector<std::pair<int, int>> statuses;
    std::vector<int> modes;
    QObject caseOnly; // the hub outlives the case; its listeners here do not
    QObject::connect(p, &Printer::sig_printerStatusChanged, &caseOnly,
                     [&](int s, int pre) { statuses.emplace_back(s, pre); });
    QObject::connect(p, &Printer::sig_printerMotionMode, &caseOnly, [&](int mode) { modes.push_back(mode); });

    EXPECT_EQ(p->status(), 1);
    EXPECT_EQ(p->motionMode(), 0);
    p->setStatus(6);
    p->setMotionMode(2);
    EXPECT_EQ(statuses, (std::vector<std::pair<int, int>>{{6, 6}}));
    EXPECT_EQ(modes, std::vector<int>{2});

    p->pausePrint();
    EXPECT_EQ(p->status(), 5);
    EXPECT_EQ(p->motionMode(), 1);
    EXPECT_TRUE(p->pauseFlag());
    p->continuePrint();
    EXPECT_FALSE(p->pauseFlag());

    struct Case { int status; bool idle, preparing, printing, paused, calibrating; };
    const Case cases[] = {
        {0, true, false, false, false, false},  {1, true, false, false, false, false},
        {2, false, true, false, false, false},  {4, false, false, true, false, false},
        {6, false, false, false, true, false},  {10, false, false, false, false, true},
        {8, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        p->setStatus(c.status);
        EXPECT_EQ(p->isIdle(), c.idle) << c.status;
        EXPECT_EQ(p->isPreparing(), c.preparing) << c.status;
        EXPECT_EQ(p->isPrinting(), c.printing) << c.status;
        EXPECT_EQ(p->isPaused(), c.paused) << c.status;
        EXPECT_EQ(p->isCalibrating(), c.calibrating) << c.status;
    }
}

TEST(PrinterHub, FilamentNames)
{
    const std::pair<int, const char*> cases[] = {{0, "ABS"}, {1, "PLA"}, {2, "HIPS"}, {3, "PLA"},
                                                 {4, "PLA"}, {5, "PC"},  {6, "PA"},   {7, "PETG"},
                                                 {8, "PVA"}, {9, "ASA"}, {10, "PACF"}, {11, "PLA"}};
    for (const auto& c : cases)
        EXPECT_EQ(Printer::filamentName(c.first), c.second) << c.first;
}

TEST(PrinterHub, AbortStopsTheBoardAndRaisesTheFlag)
{
    Machine m(true);
    Printer* p = m.printer();
    ASSERT_EQ(p->startMonitors(), 0);
    p->setMovingFlags(true);
    p->abortPrint();
    EXPECT_TRUE(p->abortFlag());
    EXPECT_FALSE(p->isMoving());
    EXPECT_TRUE(m.waitBoardGot("CX M112"));
    // The print loop's reset of its job state never lowers the stop: only a
    // new work starts without it.
    p->resetPrintState();
    EXPECT_TRUE(p->abortFlag());
    p->beginWork();
    EXPECT_FALSE(p->abortFlag());
}

// Each work carries its own stop: the stop of a work that has ended never
// stops the work after it, raised before it began or late, and a thread of
// the ended work (one that has not seen its end yet) still sees its own
// stop, whatever work came after.
TEST(PrinterHub, EachWorkCarriesItsOwnStop)
{
    Machine m(true);
    Printer* p = m.printer();
    ASSERT_EQ(p->startMonitors(), 0);
    const quint64 first = p->beginWork();
    const quint64 stillRunning = p->beginWork();
    p->abortPrint();
    EXPECT_TRUE(p->workStopped(stillRunning));
    const quint64 next = p->beginWork();
    EXPECT_FALSE(p->abortFlag());
    EXPECT_TRUE(p->workStopped(first));
    EXPECT_TRUE(p->workStopped(stillRunning));
    p->stopWork(stillRunning); // a late stop of the ended work
    EXPECT_FALSE(p->workStopped(next));
    EXPECT_FALSE(p->abortFlag());
    const auto seenBy = [p](quint64 work) {
        bool stopped = false;
        std::thread([&] {
            p->adoptWork(work);
            stopped = p->abortFlag();
        }).join();
        return stopped;
    };
    EXPECT_TRUE(seenBy(first));
    EXPECT_FALSE(seenBy(next));
    // A stop raised on a thread of the running work is that work's.
    std::thread([&] {
        p->adoptWork(next);
        p->abortPrint();
    }).join();
    EXPECT_TRUE(p->abortFlag());
    EXPECT_TRUE(seenBy(next));
}

// ------------------------------------------------------------------- heating

TEST(PrinterHeating, ExtruderReachesItsTarget)
{
    Machine m(true, "50");
    Printer* p = m.printer();
    int reached = -1;
    QObject caseOnly; // the hub outlives the case; its listeners here do not
    QObject::connect(p, &Printer::sig_printerTemperatureChanged, &caseOnly, [&](int module, int temp, int target) {
        if (module == 0 && target == 200 && temp >= 199)
            reached = temp;
    });
    ASSERT_EQ(p->startMonitors(), 0);
    p->heatingDo(0, 200);
    EXPECT_EQ(p->targetTemperature(0), 200); // known before the board reports it
    EXPECT_TRUE(m.waitBoardGot("CX M136 S200 T0"));
    EXPECT_TRUE(waitForQt([&] { return reached >= 199; }, 120000));
    EXPECT_GE(p->currentTemperature(0), 199);

    p->heatingDo(2, 60);
    EXPECT_TRUE(m.waitBoardGot("CX M137 S60"));
    const size_t lines = m.transcript().size();
    p->heatingDo(1, 50);
    EXPECT_EQ(p->targetTemperature(1), 50);
    // A second-extruder heating sends nothing: the next line the board gets
    // is a poll, never an M13x heating code.
    EXPECT_TRUE(waitForQt([&] { return m.transcript().size() > lines + 3; }));
    for (const std::string& line : m.transcript())
        EXPECT_EQ(line.find("S50"), std::string::npos) << line;
}

TEST(PrinterHeating, AutoOffArmsOnceWithinOneDegreeWhileIdle)
{
    Machine m(false);
    Printer* p = m.printer();
    m.cfg()->PlatformHeatMin = 30;

    struct Case { int status, module, preheating, heatHold, current, target; int expectMs; };
    const Case cases[] = {
        {1, 0, 1, 0, 199, 200, 600000},   // one degree below: armed
        {1, 0, 1, 0, 198, 200, -1},       // two below: not
        {1, 0, 1, 0, 0, 0, -1},           // no target
        {1, 0, 0, 0, 200, 200, -1},       // not flagged by a preheat screen
        {1, 0, 2, 0, 200, 200, -1},       // flag must be exactly 1
        {4, 0, 1, 0, 200, 200, -1},       // printing
        {2, 2, 1, 0, 60, 60, -1},         // preparing a job
        {0, 2, 1, 0, 60, 60, 900000},     // status 0 counts as idle
        {1, 2, 1, 1, 61, 60, 1800000},    // platform hold: PlatformHeatMin minutes
        {1, 1, 1, 0, 200, 200, -1},       // the second extruder never gets a timer
    };
    for (const Case& c : cases) {
        p->cancelPreheatTimers();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        p->setStatus(c.status);
        p->setPreheatFlags(c.module, c.preheating, c.heatHold);
        int relayed = 0;
        auto conn = QObject::connect(p, &Printer::sig_printerTemperatureChanged,
                                     [&](int, int, int) { ++relayed; });
        p->slot_temperatureChanged(c.module, c.current, c.target);
        QObject::disconnect(conn);
        EXPECT_EQ(relayed, 1); // every report is re-emitted
        const auto t = timers(p);
        if (c.expectMs < 0) {
            EXPECT_TRUE(t.empty()) << "module " << c.module << " current " << c.current;
        } else {
            ASSERT_EQ(t.size(), 1u);
            EXPECT_EQ(t[0]->interval(), c.expectMs);
            EXPECT_TRUE(t[0]->isActive());
        }
        p->setPreheatFlags(c.module, 0, 0);
    }

    // A second report at temperature does not restart the running timer.
    p->cancelPreheatTimers();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    p->setStatus(1);
    p->setPreheatFlags(0, 1, 0);
    p->slot_temperatureChanged(0, 200, 200);
    ASSERT_EQ(timers(p).size(), 1u);
    QTimer* first = timers(p)[0];
    p->setAutoOffIntervals(5, 5, 5);
    p->slot_temperatureChanged(0, 200, 200);
    ASSERT_EQ(timers(p).size(), 1u);
    EXPECT_EQ(timers(p)[0], first);
    EXPECT_EQ(first->interval(), 600000);
}

TEST(PrinterHeating, ExpiryWhileIdleSwitchesTheHeaterOff)
{
    Machine m(true);
    Printer* p = m.printer();
    ASSERT_EQ(p->startMonitors(), 0);
    p->setAutoOffIntervals(100, 150, 10);
    std::vector<int> timedOut;
    QObject caseOnly; // the hub outlives the case; its listeners here do not
    QObject::connect(p, &Printer::sig_printerPreheatingTimeOut, &caseOnly, [&](int module) { timedOut.push_back(module); });

    p->setPreheatFlags(0, 1, 0);
    p->setPreheatFlags(2, 1, 0);
    p->slot_temperatureChanged(0, 200, 200);
    p->slot_temperatureChanged(2, 60, 60);
    EXPECT_TRUE(waitForQt([&] { return timedOut.size() == 2; }));
    std::sort(timedOut.begin(), timedOut.end());
    EXPECT_EQ(timedOut, (std::vector<int>{0, 2}));
    EXPECT_TRUE(m.waitBoardGot("HC M104 S0 T0"));
    EXPECT_TRUE(m.waitBoardGot("HC M140 S0"));
    EXPECT_EQ(p->isPreheating(0), 0);
    EXPECT_EQ(p->isPreheating(2), 0);
    EXPECT_TRUE(waitForQt([&] { return timers(p).empty(); })); // each fires once
}

TEST(PrinterHeating, ExpiryWhileBusySendsNothing)
{
    Machine m(true);
    Printer* p = m.printer();
    ASSERT_EQ(p->startMonitors(), 0);
    p->setAutoOffIntervals(100, 100, 10);
    int timedOut = 0;
    QObject caseOnly; // the hub outlives the case; its listeners here do not
    QObject::connect(p, &Printer::sig_printerPreheatingTimeOut, &caseOnly, [&](int) { ++timedOut; });

    p->setPreheatFlags(2, 1, 1);
    m.cfg()->PlatformHeatMin = 3;
    p->slot_temperatureChanged(2, 60, 60);
    ASSERT_EQ(timers(p).size(), 1u);
    EXPECT_EQ(timers(p)[0]->interval(), 30);
    p->setStatus(4); // a print began before the timer fired
    EXPECT_TRUE(waitForQt([&] { return timers(p).empty(); }));
    EXPECT_EQ(timedOut, 0);
    EXPECT_EQ(p->isPreheating(2), 0);
    // Flush: a later line proves the board has seen everything sent before.
    p->sendCmd("M43");
    EXPECT_TRUE(m.waitBoardGot("CX M43"));
    for (const std::string& line : m.transcript())
        EXPECT_EQ(line.find("M140"), std::string::npos) << line;
}

// -------------------------------------------------- speed, fans, Z, accounting

TEST(PrinterSettings, SpeedAndFanCommands)
{
    Machine m(true);
    Printer* p = m.printer();
    ASSERT_EQ(p->startMonitors(), 0);
    const std::pair<int, const char*> speeds[] = {
        {100, "CX M44 R1.0"}, {150, "CX M44 R1.5"}, {95, "CX M44 R0.9"}, {90, "CX M44 R0.9"},
        {300, "CX M44 R3.0"}, {50, "CX M44 R0.5"},
    };
    for (const auto& s : speeds) {
        p->setPrintSpeed(s.first);
        EXPECT_TRUE(m.waitBoardGot(s.second)) << s.second;
        EXPECT_EQ(m.cfg()->PrintSpeed, s.first);
    }
    // The board takes the print fan's M40 speed in percent and runs the fan
    // at that share of its full 255: a value on another scale would show
    // there as a wrong fan speed.
    const struct {
        int percent;
        const char* line;
        const char* duty;
    } fans[] = {{0, "CX M40 T0 S0", "0"},
                {55, "CX M40 T0 S55", "140"},
                {90, "CX M40 T0 S90", "229"},
                {100, "CX M40 T0 S100", "255"}};
    for (const auto& f : fans) {
        p->setFanSpeed(f.percent);
        EXPECT_TRUE(m.waitBoardGot(f.line)) << f.line;
        EXPECT_EQ(m.boardState("fan"), f.duty) << f.percent;
        EXPECT_EQ(m.cfg()->FanRSpeed, f.percent);
    }
    // Stored in the file, not only in memory.
    Config fresh;
    fresh.load(QString::fromStdString(m.root.path("/opt/etc/config")));
    EXPECT_EQ(fresh.PrintSpeed, 50);
    EXPECT_EQ(fresh.FanRSpeed, 100);
}

TEST(PrinterSettings, ZCompensationIsStoredWithTwoDecimals)
{
    Machine m(false);
    Printer* p = m.printer();
    p->setZCompensation(0.125f);
    EXPECT_FLOAT_EQ(p->zOffset(), 0.125f);
    EXPECT_EQ(m.cfg()->ZOffset, "0.13");
    p->setZCompensation(-0.3f);
    EXPECT_EQ(m.cfg()->ZOffset, "-0.30");
}

TEST(PrinterSettings, AccountingAddsFilamentAndSetsTheMaintenanceFlag)
{
    Machine m(false);
    Printer* p = m.printer();
    m.cfg()->FilamentUsed = "1.50";
    m.cfg()->PrintTime = 10;
    m.cfg()->MainCount = 1;
    writeFile(m.root.path("/data/print-total-minutes"), "59999\r\n");

    p->markPrintStartTime();
    p->setFilamentAccounting(1500.0f, 250.0f); // after a "G92 E0": both parts count
    p->accountPrint();
    EXPECT_EQ(m.cfg()->FilamentUsed, "3.25");
    EXPECT_EQ(m.cfg()->PrintTime, 10);
    EXPECT_TRUE(m.cfg()->Maintennace);
    EXPECT_EQ(p->printStartTime(), 0);

    writeFile(m.root.path("/data/print-total-minutes"), "60000\r\n");
    p->markPrintStartTime();
    p->setFilamentAccounting(0.0f, 800.0f); // no "G92 E0": the last E value alone
    p->accountPrint();
    EXPECT_EQ(m.cfg()->FilamentUsed, "4.05");
    EXPECT_FALSE(m.cfg()->Maintennace);

    Config fresh;
    fresh.load(QString::fromStdString(m.root.path("/opt/etc/config")));
    EXPECT_EQ(fresh.FilamentUsed, "4.05");
}

// The counters keep exact sums, from the values an earlier version stored:
// seven jobs of 7 mm and 40 s add 49 mm (not seven hundredths of a metre)
// and 4 min 40 s (not nothing); the screen rounds what it shows.
TEST(PrinterSettings, CountersKeepExactSumsOfShortJobs)
{
    Machine m(false);
    Printer* p = m.printer();
    const QString path = QString::fromStdString(m.root.path("/opt/etc/config"));
    // A configuration as an earlier version left it: no PrintTimeSeconds.
    m.cfg()->FilamentUsed = "12.34";
    m.cfg()->PrintTime = 77;
    m.cfg()->saveSystem();
    std::string stored = readFile(m.root.path("/opt/etc/config"));
    const size_t key = stored.find("PrintTimeSeconds=");
    ASSERT_NE(key, std::string::npos);
    stored.erase(key, stored.find('\n', key) + 1 - key);
    writeFile(m.root.path("/opt/etc/config"), stored);
    m.cfg()->PrintTimeSeconds = 59;
    m.cfg()->load(path);
    EXPECT_EQ(m.cfg()->FilamentUsed, "12.34");
    EXPECT_EQ(m.cfg()->PrintTime, 77);
    EXPECT_EQ(m.cfg()->PrintTimeSeconds, 0);
    for (int job = 0; job < 7; ++job)
        p->addToCounters(40000, 0.007);
    EXPECT_EQ(m.cfg()->FilamentUsed, "12.389");
    EXPECT_EQ(m.cfg()->PrintTime, 81);
    EXPECT_EQ(m.cfg()->PrintTimeSeconds, 40);
    p->addToCounters(20999, 0.011);
    EXPECT_EQ(m.cfg()->FilamentUsed, "12.40");
    EXPECT_EQ(m.cfg()->PrintTime, 82);
    EXPECT_EQ(m.cfg()->PrintTimeSeconds, 0);

    Config fresh;
    fresh.load(path);
    EXPECT_EQ(fresh.FilamentUsed, "12.40");
    EXPECT_EQ(fresh.PrintTime, 82);
    EXPECT_EQ(fresh.PrintTimeSeconds, 0);
}

TEST(PrinterSettings, GxPrintTimeEstimate)
{
    Machine m(false);
    Printer* p = m.printer();
    QByteArray header(60, '\0');
    memcpy(header.data(), "xgcode 1.0\n", 11);
    const uint32_t gcodeOffset = 1234, printTime = 3600;
    for (int i = 0; i < 4; ++i) {
        header[24 + i] = char((gcodeOffset >> (8 * i)) & 0xff);
        header[28 + i] = char((printTime >> (8 * i)) & 0xff);
    }
    writeFile(m.root.path("/data/model/a.GX"), header.toStdString() + "G28\n");
    writeFile(m.root.path("/data/model/short.gx"), "xgcode");
    writeFile(m.root.path("/data/model/b.gcode"), "G28\n");

    int estimate = -7;
    EXPECT_EQ(p->estimateGxPrintTime(QString::fromStdString(m.root.path("/data/model/a.GX")), &estimate), 1234u);
    EXPECT_EQ(estimate, 3960);
    estimate = -7;
    EXPECT_EQ(p->estimateGxPrintTime(QString::fromStdString(m.root.path("/data/model/short.gx")), &estimate), 0u);
    EXPECT_EQ(p->estimateGxPrintTime(QString::fromStdString(m.root.path("/data/model/b.gcode")), &estimate), 0u);
    EXPECT_EQ(p->estimateGxPrintTime(QString::fromStdString(m.root.path("/data/model/none.gx")), &estimate), 0u);
    EXPECT_EQ(estimate, -7);
}

// ------------------------------------------------------ power-loss record

TEST(PowerLoss, RecordAtStartAndEndOfAJob)
{
    Machine m(false);
    Printer* p = m.printer();
    const std::string path = m.root.path("/data/PowerOff");

    m.cfg()->JobNumber = 41;
    p->savePowerOffState(0, 1, 0, "/data/model/cube.gx");
    // The running job's number follows the lines older programs read.
    EXPECT_EQ(readFile(path), "PowerFlag:ON\r\nLineNum:\r\nFileName:/data/model/cube.gx\r\nTempRight:0\r\n"
                              "TempPlat:0\r\nSpeed:0\r\nJobNumber:41\r\n");
    EXPECT_TRUE(m.cfg()->PrintingPowerOff);
    EXPECT_EQ(m.cfg()->FileName, "/data/model/cube.gx");

    p->savePowerOffState(0, 0, 0, QString());
    EXPECT_EQ(readFile(path), kPowerOffIdle);
    EXPECT_FALSE(m.cfg()->PrintingPowerOff);

    // A job file name with a line break cannot forge record lines.
    p->savePowerOffState(0, 1, 0, "/data/model/x.gx\r\nPowerFlag:ON");
    EXPECT_EQ(readFile(path), kPowerOffIdle);
}

TEST(PowerLoss, RecorderTakesTheBoardsPrintLine)
{
    Machine m(false);
    Printer* p = m.printer();
    p->savePowerOffState(0, 1, 0, "/data/model/cube.gx");
    p->slot_curPrintLine("Line: N:1520 F:100 T:215 B:60 E:12.5000\r\n");
    PowerOffRecord r;
    CPowerSavingModeFile::instance()->readFile(r);
    EXPECT_EQ(r.PowerFlag, "ON");
    EXPECT_EQ(r.FileName, "/data/model/cube.gx");
    EXPECT_EQ(r.LineNum, "1520");
    EXPECT_EQ(r.Speed, 100);
    EXPECT_EQ(r.TempRight, 215);
    EXPECT_EQ(r.TempPlat, 60);

    // The same answer again writes nothing.
    writeFile(m.root.path("/data/PowerOff"), "sentinel");
    p->slot_curPrintLine("Line: N:1520 F:100 T:215 B:60 E:12.5000\r\n");
    EXPECT_EQ(readFile(m.root.path("/data/PowerOff")), "sentinel");
}

TEST(PowerLoss, StartUpWithAnInterruptedJobOffersTheResume)
{
    Machine m(true);
    Printer* p = m.printer();
    ASSERT_EQ(p->startMonitors(), 0);
    m.cfg()->PowerOff = true;
    // The configuration says the job was running when the power went.
    m.cfg()->PrintingPowerOff = true;
    m.cfg()->FileName = "/data/model/cube.gx";
    writeFile(m.root.path("/data/model/cube.gx"), jobOfPrintLines(300));
    writeFile(m.root.path("/data/PowerOff"),
              "PowerFlag:ON\r\nLineNum:300\r\nFileName:/data/model/cube.gx\r\nTempRight:215\r\nTempPlat:60\r\nSpeed:100\r\n");
    CPowerAbortQuitFile::instance()->writeFile(CPowerAbortQuitFile::defaultRecord());
    int offers = 0;
    QObject caseOnly; // the hub outlives the case; its listeners here do not
    QObject::connect(p, &Printer::sig_printerPrintContinue, &caseOnly, [&] { ++offers; });

    EXPECT_EQ(p->checkPowerOffResume(), 0);
    EXPECT_EQ(offers, 1);
    EXPECT_TRUE(m.waitBoardGot("CX M136 S215 T0"));
    p->sendCmd("M43");
    EXPECT_TRUE(m.waitBoardGot("CX M43"));
    for (const std::string& line : m.transcript())
        EXPECT_EQ(line.find("M137"), std::string::npos) << line; // only the extruder heats
    EXPECT_EQ(readFile(m.root.path("/data/abortQuit")),
              kAbortQuitReset);
}

TEST(PowerLoss, StartUpWithoutProtectionResetsEverything)
{
    Machine m(true);
    Printer* p = m.printer();
    ASSERT_EQ(p->startMonitors(), 0);
    m.cfg()->PowerOff = false;
    m.cfg()->ZOffset = "0.40";
    writeFile(m.root.path("/data/PowerOff"),
              "PowerFlag:ON\r\nLineNum:300\r\nFileName:/data/model/cube.gx\r\nTempRight:215\r\nTempPlat:60\r\nSpeed:100\r\n");
    int offers = 0;
    QObject caseOnly; // the hub outlives the case; its listeners here do not
    QObject::connect(p, &Printer::sig_printerPrintContinue, &caseOnly, [&] { ++offers; });
    EXPECT_EQ(p->checkPowerOffResume(), -1);
    EXPECT_EQ(offers, 0);
    EXPECT_TRUE(m.waitBoardGot("CX M50 S0"));
    EXPECT_EQ(m.cfg()->ZOffset, "0.00");
    EXPECT_EQ(readFile(m.root.path("/data/PowerOff")),
              kPowerOffIdle);
    QString flag, line, file;
    p->readAbortQuitState(flag, line, file);
    EXPECT_EQ(flag, "OFF");
    EXPECT_EQ(line, "0");
}

// A job of file starts (without a content of its file: the older records'
// way) and ends at once: what it was given.
Printer::JobStart startJobOf(Printer* p, const QString& file)
{
    FILESNAMESPACE::AbortQuitRecord quit;
    FILESNAMESPACE::CPowerAbortQuitFile::instance()->readFile(quit);
    const Printer::JobStart start = p->startJob(file, QString(), quit);
    p->endJobStart();
    return start;
}

TEST(PowerLoss, PreparationResumesAtTheRecordedLine)
{
    Machine m(true);
    Printer* p = m.printer();
    ASSERT_EQ(p->startMonitors(), 0);
    m.cfg()->PowerOff = true;
    m.cfg()->PrintingPowerOff = true;
    m.cfg()->FanRSpeed = 50;
    m.cfg()->BoxFan = true;
    m.cfg()->ZOffset = "0.25";
    m.cfg()->PrintSpeed = 400;
    writeFile(m.root.path("/data/model/cube.gx"), "G28\n");
    writeFile(m.root.path("/data/PowerOff"),
              "PowerFlag:ON\r\nLineNum:300\r\nFileName:/data/model/cube.gx\r\nTempRight:215\r\nTempPlat:60\r\nSpeed:90\r\n");

    m.cfg()->FileName = "/data/model/cube.gx";
    m.cfg()->JobNumber = 7;
    const std::string cut = "PowerFlag:ON\r\nLineNum:300\r\nFileName:/data/model/cube.gx\r\nTempRight:215\r\n"
                            "TempPlat:60\r\nSpeed:90\r\nJobNumber:7\r\n";
    writeFile(m.root.path("/data/PowerOff"), cut);

    // A job the operator starts is no resume, whatever its file: it starts
    // from its own first line and the record names it from now on. Nor is
    // one of the cut job's file without the operator's "Yes", nor one of
    // another file with it.
    struct Fresh { const char* file; bool granted; };
    for (const Fresh& f : {Fresh{"/data/model/next.gx", false}, Fresh{"/data/model/cube.gx", false},
                           Fresh{"/data/model/next.gx", true}}) {
        SCOPED_TRACE(std::string(f.file) + (f.granted ? " granted" : ""));
        writeFile(m.root.path("/data/PowerOff"), cut);
        m.cfg()->PrintingPowerOff = true;
        m.cfg()->FileName = "/data/model/cube.gx";
        m.cfg()->JobNumber = 7;
        if (f.granted)
            p->grantPowerOffResume();
        const Printer::JobStart fresh = startJobOf(p, f.file);
        EXPECT_EQ(fresh.resume, 0);
        EXPECT_EQ(fresh.number, 8);
        EXPECT_TRUE(fresh.line.isEmpty());
        EXPECT_TRUE(fresh.speed.isEmpty());
        EXPECT_EQ(readFile(m.root.path("/data/PowerOff")), std::string("PowerFlag:ON\r\nLineNum:\r\nFileName:") + f.file
                      + "\r\nTempRight:0\r\nTempPlat:0\r\nSpeed:0\r\nJobNumber:8\r\n");
        EXPECT_EQ(m.cfg()->JobNumber, 8);
    }

    // The grant goes with the job it was given for: the next job of the
    // cut file is new again.
    writeFile(m.root.path("/data/PowerOff"), cut);
    m.cfg()->PrintingPowerOff = true;
    m.cfg()->FileName = "/data/model/cube.gx";
    m.cfg()->JobNumber = 7;
    p->grantPowerOffResume();
    const Printer::JobStart resumed = startJobOf(p, "/data/model/cube.gx");
    EXPECT_EQ(resumed.resume, 1);
    EXPECT_EQ(resumed.number, 8); // the resumed job's own number, taken as it starts
    EXPECT_EQ(resumed.line, "300");
    EXPECT_EQ(resumed.speed, "90");
    EXPECT_FLOAT_EQ(p->zOffset(), 0.25f);
    for (const char* sent : {"CX M108 T0", "CX M651", "CX M44 R1.0"})
        EXPECT_TRUE(m.waitBoardGot(sent)) << sent;
    // The stored fan is that of a line read ahead of the board, in percent:
    // the print loop sets the file's own fan at the resumed line instead.
    for (const std::string& l : m.transcript())
        EXPECT_EQ(l.rfind("CX M106", 0), std::string::npos) << l;
    // Until the board reports a line of the resumed job, the record names
    // the cut line still, under the resumed job's number: a resume cut again
    // before it, or one that fails before the line, can be tried again.
    EXPECT_EQ(readFile(m.root.path("/data/PowerOff")),
              "PowerFlag:ON\r\nLineNum:300\r\nFileName:/data/model/cube.gx\r\nTempRight:215\r\nTempPlat:60\r\nSpeed:90\r\n"
              "JobNumber:8\r\n");
    const Printer::JobStart again = startJobOf(p, "/data/model/cube.gx");
    EXPECT_EQ(again.resume, 0);
    EXPECT_TRUE(again.line.isEmpty());

    // A record whose number is not the one the operator was asked about
    // (rewritten since) is refused, never resumed as another job.
    writeFile(m.root.path("/data/PowerOff"), cut);
    m.cfg()->PrintingPowerOff = true;
    p->grantPowerOffResume();
    writeFile(m.root.path("/data/PowerOff"),
              "PowerFlag:ON\r\nLineNum:300\r\nFileName:/data/model/cube.gx\r\nTempRight:215\r\nTempPlat:60\r\nSpeed:90\r\n"
              "JobNumber:9\r\n");
    const Printer::JobStart other = startJobOf(p, "/data/model/cube.gx");
    EXPECT_EQ(other.resume, -1);
    EXPECT_EQ(other.number, -1);

    // Without an interrupted job the start only marks the new one.
    m.cfg()->PrintingPowerOff = false;
    const Printer::JobStart plain = startJobOf(p, "/data/model/other.gx");
    EXPECT_EQ(plain.resume, 0);
    EXPECT_TRUE(plain.line.isEmpty());
    EXPECT_TRUE(m.cfg()->PrintingPowerOff);

    m.cfg()->PowerOff = false;
    writeFile(m.root.path("/data/PowerOff"), "untouched");
    EXPECT_EQ(startJobOf(p, "/data/model/third.gx").resume, 0);
    EXPECT_EQ(readFile(m.root.path("/data/PowerOff")), "untouched");
}

namespace {

const char* const kCutCube =
    "PowerFlag:ON\r\nLineNum:300\r\nFileName:/data/model/cube.gx\r\nTempRight:215\r\nTempPlat:60\r\nSpeed:100\r\n";

// Takes every free block of the file system under dir.
void fillDisk(const std::string& dir)
{
    QFile filler(QString::fromStdString(dir + "/filler"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    const QByteArray block(4096, 'f');
    while (filler.write(block) > 0 && filler.flush()) {
    }
    filler.close();
}

bool heatedTo(const Machine& m, const std::string& temperature)
{
    for (const std::string& line : m.transcript())
        if (line.find("M136 S" + temperature) != std::string::npos)
            return true;
    return false;
}

} // namespace

// The end of a job that could not rewrite its record leaves it "ON", but the
// configuration says the job ended: nothing heats, nothing is asked, and the
// stale record is cleared.
TEST(PowerLoss, StartUpWithARecordOfAnEndedJobNeitherHeatsNorAsks)
{
    Machine m(true);
    Printer* p = m.printer();
    ASSERT_EQ(p->startMonitors(), 0);
    writeFile(m.root.path("/data/model/cube.gx"), "G28\n");
    int offers = 0;
    QObject caseOnly; // the hub outlives the case; its listeners here do not
    QObject::connect(p, &Printer::sig_printerPrintContinue, &caseOnly, [&] { ++offers; });
    struct Case { bool running; const char* file; };
    for (const Case& c : {Case{false, ""}, Case{false, "/data/model/cube.gx"}, Case{true, ""}}) {
        m.cfg()->PowerOff = true;
        m.cfg()->PrintingPowerOff = c.running;
        m.cfg()->FileName = c.file;
        writeFile(m.root.path("/data/PowerOff"), kCutCube);
        EXPECT_EQ(p->checkPowerOffResume(), -1) << c.running << c.file;
        EXPECT_EQ(offers, 0);
        EXPECT_EQ(readFile(m.root.path("/data/PowerOff")), kPowerOffIdle);
    }
    p->sendCmd("M43");
    EXPECT_TRUE(m.waitBoardGot("CX M43"));
    EXPECT_FALSE(heatedTo(m, "215"));
}

// A cut job whose record cannot find its line or the job is not offered:
// nothing heats, the operator reads why, the record stays as it was, and
// the configuration no longer holds a cut job (the next job is a fresh one).
TEST(PowerLoss, StartUpRefusesAResumeThatCannotFindItsLineOrJob)
{
    Machine m(true);
    Printer* p = m.printer();
    ASSERT_EQ(p->startMonitors(), 0);
    writeFile(m.root.path("/data/model/cube.gx"), "G28\n");
    writeFile(m.root.path("/data/model/history/tube:1.gcode"), "G28\n");
    int offers = 0;
    std::vector<int> notices;
    QObject caseOnly; // the hub outlives the case; its listeners here do not
    QObject::connect(p, &Printer::sig_printerPrintContinue, &caseOnly, [&] { ++offers; });
    QObject::connect(p, &Printer::sig_powerLossNotice, &caseOnly, [&](int n) { notices.push_back(n); });
    struct Case { const char* configFile; const char* record; int notice; };
    const Case cases[] = {
        // Cut before the board's first answer: the record holds no line.
        {"/data/model/cube.gx",
         "PowerFlag:ON\r\nLineNum:\r\nFileName:/data/model/cube.gx\r\nTempRight:0\r\nTempPlat:0\r\nSpeed:0\r\n",
         PowerLossNoLine},
        {"/data/model/cube.gx",
         "PowerFlag:ON\r\nLineNum:0\r\nFileName:/data/model/cube.gx\r\nTempRight:215\r\nTempPlat:60\r\nSpeed:100\r\n",
         PowerLossNoLine},
        // ... nor does a line below it, or one that is no number.
        {"/data/model/cube.gx",
         "PowerFlag:ON\r\nLineNum:-5\r\nFileName:/data/model/cube.gx\r\nTempRight:215\r\nTempPlat:60\r\nSpeed:100\r\n",
         PowerLossNoLine},
        {"/data/model/cube.gx",
         "PowerFlag:ON\r\nLineNum:x12\r\nFileName:/data/model/cube.gx\r\nTempRight:215\r\nTempPlat:60\r\nSpeed:100\r\n",
         PowerLossNoLine},
        // The record names another job than the configuration.
        {"/data/model/history/tube:1.gcode",
         "PowerFlag:ON\r\nLineNum:300\r\nFileName:1.gcode\r\nTempRight:215\r\nTempPlat:60\r\nSpeed:100\r\n",
         PowerLossOtherJob},
        // ... also when both jobs' files are there: it is another job, not a
        // missing file.
        {"/data/model/history/tube:1.gcode",
         "PowerFlag:ON\r\nLineNum:300\r\nFileName:/data/model/cube.gx\r\nTempRight:215\r\nTempPlat:60\r\nSpeed:100\r\n",
         PowerLossOtherJob},
        // The job's file is gone.
        {"/data/model/gone.gx",
         "PowerFlag:ON\r\nLineNum:300\r\nFileName:/data/model/gone.gx\r\nTempRight:215\r\nTempPlat:60\r\nSpeed:100\r\n",
         PowerLossNoJob},
        // The record of an earlier job of the same file, which its end could
        // not rewrite: its number is not the last job's (12).
        {"/data/model/cube.gx",
         "PowerFlag:ON\r\nLineNum:300\r\nFileName:/data/model/cube.gx\r\nTempRight:215\r\nTempPlat:60\r\nSpeed:100\r\n"
         "JobNumber:11\r\n",
         PowerLossOtherJob},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.configFile);
        m.cfg()->JobNumber = 12;
        m.cfg()->PowerOff = true;
        m.cfg()->PrintingPowerOff = true;
        m.cfg()->FileName = c.configFile;
        writeFile(m.root.path("/data/PowerOff"), c.record);
        notices.clear();
        p->checkPowerOffResume();
        EXPECT_EQ(offers, 0);
        EXPECT_EQ(notices, std::vector<int>{c.notice});
        EXPECT_EQ(readFile(m.root.path("/data/PowerOff")), c.record);
        EXPECT_FALSE(m.cfg()->PrintingPowerOff);
    }
    p->sendCmd("M43");
    EXPECT_TRUE(m.waitBoardGot("CX M43"));
    EXPECT_FALSE(heatedTo(m, "215"));
}

// The print loop's own check: the cut job (named by the configuration or by
// the record) resumes at its line or not at all (-1, the record kept); it
// never starts over.
TEST(PowerLoss, PreparationRefusesACutJobWithoutItsLine)
{
    Machine m(false);
    Printer* p = m.printer();
    writeFile(m.root.path("/data/model/cube.gx"), "G28\n");
    std::vector<int> notices;
    QObject caseOnly; // the hub outlives the case; its listeners here do not
    QObject::connect(p, &Printer::sig_powerLossNotice, &caseOnly, [&](int n) { notices.push_back(n); });
    const std::string noLine =
        "PowerFlag:ON\r\nLineNum:\r\nFileName:/data/model/cube.gx\r\nTempRight:0\r\nTempPlat:0\r\nSpeed:0\r\n";
    const std::string otherJob =
        "PowerFlag:ON\r\nLineNum:300\r\nFileName:cube.gx\r\nTempRight:0\r\nTempPlat:0\r\nSpeed:0\r\n";
    struct Case { const char* configFile; std::string record; int notice; };
    const Case cases[] = {
        {"/data/model/cube.gx", noLine, PowerLossNoLine},
        {"/data/model/cube.gx", otherJob, PowerLossOtherJob},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.configFile);
        m.cfg()->PowerOff = true;
        m.cfg()->PrintingPowerOff = true;
        m.cfg()->FileName = c.configFile;
        writeFile(m.root.path("/data/PowerOff"), c.record);
        notices.clear();
        p->grantPowerOffResume(); // the operator's "Yes"
        const Printer::JobStart refused = startJobOf(p, "/data/model/cube.gx");
        EXPECT_EQ(refused.resume, -1);
        EXPECT_TRUE(refused.line.isEmpty());
        EXPECT_EQ(notices, std::vector<int>{c.notice});
        EXPECT_EQ(readFile(m.root.path("/data/PowerOff")), c.record);
        // The refused job's end keeps the record too, until a job replaces it.
        p->savePowerOffState(0, 0, 0, QString());
        EXPECT_EQ(readFile(m.root.path("/data/PowerOff")), c.record);
        EXPECT_FALSE(m.cfg()->PrintingPowerOff);
        EXPECT_EQ(startJobOf(p, "/data/model/cube.gx").resume, 0);
        EXPECT_EQ(readFile(m.root.path("/data/PowerOff")),
                  "PowerFlag:ON\r\nLineNum:\r\nFileName:/data/model/cube.gx\r\nTempRight:0\r\nTempPlat:0\r\nSpeed:0\r\n"
                  "JobNumber:" + std::to_string(m.cfg()->JobNumber) + "\r\n");
    }
}

// Every answer of the board rewrites the record; a job name holding colons
// (the LAN takes such names) stays whole through them, so the resume finds
// its job.
TEST(PowerLoss, RecorderKeepsAJobNameWithColonsWhole)
{
    Machine m(false);
    Printer* p = m.printer();
    const QString job = "/data/model/history/tube:1.gcode";
    p->savePowerOffState(0, 1, 0, job);
    p->slot_curPrintLine("Line: N:4071 F:100 T:215 B:60 E:12.5000\r\n");
    p->slot_curPrintLine("Line: N:4072 F:100 T:215 B:60 E:12.5000\r\n");
    PowerOffRecord r;
    CPowerSavingModeFile::instance()->readFile(r);
    EXPECT_EQ(r.LineNum, "4072");
    EXPECT_EQ(r.FileName, job);
    EXPECT_EQ(m.cfg()->FileName, job);
}

// With /data full the record still follows the board's line, and the job's
// end still marks it ended, so no resume drives into the part from an old
// line and no finished job is offered.
TEST(PowerLoss, RecordFollowsTheJobOnAFullDisk)
{
    Machine m(false);
    SmallDisk disk(m.root.path("/data"), 256);
    if (!disk.mounted())
        GTEST_SKIP() << "needs root for a private tmpfs";
    Printer* p = m.printer();
    std::vector<int> notices;
    QObject caseOnly; // the hub outlives the case; its listeners here do not
    QObject::connect(p, &Printer::sig_powerLossNotice, &caseOnly, [&](int n) { notices.push_back(n); });
    m.cfg()->PowerOff = true;
    p->savePowerOffState(0, 1, 0, "/data/model/cube.gx");
    p->slot_curPrintLine("Line: N:1561 F:100 T:215 B:60 E:1.0\r\n");
    fillDisk(m.root.path("/data"));

    p->slot_curPrintLine("Line: N:4071 F:100 T:215 B:60 E:9.0\r\n");
    PowerOffRecord r;
    CPowerSavingModeFile::instance()->readFile(r);
    EXPECT_EQ(r.PowerFlag, "ON");
    EXPECT_EQ(r.LineNum, "4071");

    p->savePowerOffState(0, 0, 0, QString());
    CPowerSavingModeFile::instance()->readFile(r);
    EXPECT_EQ(r.PowerFlag, "OFF");
    EXPECT_EQ(p->checkPowerOffResume(), -1);
    EXPECT_TRUE(notices.empty());
}

// A job that starts on a full disk gets no record: the operator is told at
// once that it has no power-loss protection (once per job), and a cut then
// offers nothing.
TEST(PowerLoss, JobWithoutARecordTellsTheOperator)
{
    Machine m(false);
    SmallDisk disk(m.root.path("/data"), 256);
    if (!disk.mounted())
        GTEST_SKIP() << "needs root for a private tmpfs";
    Printer* p = m.printer();
    std::vector<int> notices;
    int offers = 0;
    QObject caseOnly; // the hub outlives the case; its listeners here do not
    QObject::connect(p, &Printer::sig_powerLossNotice, &caseOnly, [&](int n) { notices.push_back(n); });
    m.cfg()->PowerOff = true;
    fillDisk(m.root.path("/data"));
    p->savePowerOffState(0, 1, 0, "/data/model/cube.gx");
    p->slot_curPrintLine("Line: N:12 F:100 T:215 B:60 E:1.0\r\n");
    EXPECT_EQ(notices, std::vector<int>{PowerLossProtectionOff});
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(m.root.path("/data/PowerOff"))));
    QObject::connect(p, &Printer::sig_printerPrintContinue, &caseOnly, [&] { ++offers; });
    EXPECT_EQ(p->checkPowerOffResume(), -1);
    EXPECT_EQ(offers, 0);
}

// A finished job's abortQuit record that can be neither reset nor removed
// (a read-only /data) names that job still: the operator is told, once.
TEST(PowerLoss, AbortQuitResetThatCannotBeWrittenTellsTheOperator)
{
    Machine m(false);
    Printer* p = m.printer();
    std::vector<int> notices;
    QObject caseOnly; // the hub outlives the case; its listeners here do not
    QObject::connect(p, &Printer::sig_powerLossNotice, &caseOnly, [&](int n) { notices.push_back(n); });
    AbortQuitRecord r = CPowerAbortQuitFile::defaultRecord();
    r.AbortFlag = "ON";
    r.LineNum = "635";
    r.FileName = "/data/model/A.gcode";
    ASSERT_GT(CPowerAbortQuitFile::instance()->writeFile(r), 0);
    ReadOnlyFolder readOnly(QString::fromStdString(m.root.path("/data")));
    if (!readOnly.ok())
        GTEST_SKIP() << "needs root for a read-only bind mount";
    p->setAbortQuitFlag(false);
    p->setAbortQuitFlag(false);
    EXPECT_EQ(notices, std::vector<int>{ResumeRecordLost});
}

TEST(PowerLoss, AbortQuitFlagResetWritesTheResetRecord)
{
    Machine m(false);
    Printer* p = m.printer();
    AbortQuitRecord r = CPowerAbortQuitFile::defaultRecord();
    r.AbortFlag = "ON";
    r.LineNum = "77";
    r.FileName = "/data/model/cube.gx";
    CPowerAbortQuitFile::instance()->writeFile(r);

    p->setAbortQuitFlag(true);
    EXPECT_TRUE(p->abortQuitFlag());
    QString flag, line, file;
    p->readAbortQuitState(flag, line, file);
    EXPECT_EQ(flag, "ON");
    EXPECT_EQ(line, "77");
    EXPECT_EQ(file, "/data/model/cube.gx");

    p->setAbortQuitFlag(false);
    EXPECT_FALSE(p->abortQuitFlag());
    EXPECT_EQ(readFile(m.root.path("/data/abortQuit")),
              kAbortQuitReset);
}

TEST(PrinterHub, RebootAbortsThenRebootsTheUnit)
{
    Machine m(true);
    Printer* p = m.printer();
    ASSERT_EQ(p->startMonitors(), 0);
    p->slot_reboot();
    EXPECT_TRUE(p->abortFlag());
    EXPECT_TRUE(m.waitBoardGot("CX M112"));
    const auto commands = m.root.commands();
    EXPECT_NE(std::find(commands.begin(), commands.end(), "reboot -f"), commands.end());
}

} // namespace
