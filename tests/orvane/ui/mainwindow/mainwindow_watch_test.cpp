// The board watch and the work gate on the real roads: the main window with
// its LAN command server on port 8899 (a private network) and the board
// simulator. A board that hangs or restarts during a job's first homing ends
// that job and leaves the printer idle; a G28 a short hang dropped is sent
// again before the job prints; a job a hung board killed is told in news
// that stays until read; a LAN job is refused while the heaters are at
// fault, while a silent board's verdict stands, or while the operator loads
// filament; the probe a hang left on is off before anything else; the
// operator's own work on the machine (levelling, Z calibration, filament,
// axis moves, homing) ends on a hung or restarted board, says why in news
// that stays, and leaves the printer idle; a silent board is told in a popup
// with an OK and on the status bar until it answers again; a slicer's pause while the job
// holds for a board that does not answer pauses the job once the board
// answers again.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "FilePreviewWidget.h"
#include "HeaterFaultText.h"
#include "LanClient.h"
#include "LanNetworkServer.h"
#include "MainWidget.h"
#include "MainWindowKit.h"
#include "PrintList.h"
#include "Printer.h"
#include "PrivateNetwork.h"
#include "ServerListener.h"
#include "StatusBar.h"
#include "TextFit.h"
#include "TextItem.h"
#include "WindowTapKit.h"
#include "WorkGate.h"
#include "WrappedTextItem.h"

namespace ORVANE_TEST_UNIT {

namespace {

class LanServices : public TestServices {
public:
    LanCommandServer* createNetworkServer(const std::string& address, int port, bool binary) override
    {
        return new LanNetworkServer(address, port, binary);
    }
    QObject* createServerListener() override { return new ServerListener(&network); }
};

Printer* printer()
{
    return qmsdk::Singleton<Printer>::instance();
}

struct WatchedWindow {
    WatchedWindow() : board(root)
    {
        privateNet = enterPrivateNetwork();
        boardUp = board.start();
        cfg = prepareProcess();
    }
    ~WatchedWindow()
    {
        board.control("ready auto");
        window.reset();
        drain();
    }
    void start()
    {
        window.reset(new MainWindow(&services));
        window->setIntervals(quickIntervals());
        window->start();
        // The watch's verdicts within a case's time: silent after five
        // queries in a row left unanswered, each given the link's second.
        printer()->setBoardWatch(2, 5, 3);
        drain();
    }
    std::string command(LanClient& c, const std::string& line)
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
    MainWidget* printScreenOn(const QString& file)
    {
        auto* screen = dynamic_cast<MainWidget*>(window->currentWidget());
        return screen && screen->fileName() == file ? screen : nullptr;
    }
    // The popups in the scene that read the text.
    int popupsReading(const QString& text)
    {
        int n = 0;
        for (QGraphicsItem* item : window->scene()->items())
            if (auto* p = dynamic_cast<PopupItem*>(item))
                n += p->text() == text;
        return n;
    }
    // A job whose first homing is held by the ready line, both targets set:
    // the print screen on it, the board holding 210/60.
    bool jobHomes(LanClient& c)
    {
        writeFile(root.path("/data/model/hot.gcode"), "M104 S210\nM140 S60\nG28\nG1 X10 Y10 F3000\n");
        if (board.control("ready hold") != "ok")
            return false;
        if (command(c, "~M23 0:/user/hot.gcode\r\n").find("File selected") == std::string::npos)
            return false;
        return settle([&] {
            return printScreenOn("/data/model/hot.gcode") && printer()->motionMode() == 4
                && boardTargets(board) == "210/60";
        }, 60000);
    }

    SimRoot root;
    BoardSim board;
    bool privateNet = false;
    bool boardUp = false;
    Config* cfg = nullptr;
    LanServices services;
    std::unique_ptr<MainWindow> window;
};

const std::string kBusy = "CMD M23 Received.\r\nopen failed, File: second.gcode\r\nprinter is busy\r\nok\r\n";

// The work gate's refusals on an idle printer, as the screen tells them.
const QString kBoardAwayRefusal =
    QStringLiteral("The motion board does not answer: no work can start. Check its cable, or restart the printer.");
const QString kHeaterFaultRefusal =
    QStringLiteral("A heater fault stands: no work can start until the readings are good again.");

void storeSecond(WatchedWindow& s)
{
    writeFile(s.root.path("/data/model/second.gcode"), "M104 S30\nG28\nG1 X10 Y10 F3000\n");
}

// What ends a job's first homing from the board's side: it hangs (its ready
// line stuck at 0, the G28 dropped, nothing answered), or it restarts.
struct HomingFault {
    const char* name;
    const char* control;
    const char* release; // the board as it was, once the job has ended
};

const HomingFault kHomingFaults[] = {
    {"Hang", "ready stuck", "ready auto"},
    {"Restart", "power-cut", "ready auto"},
};

// What the window says when either fault ends the operator's own work.
const char* const kOwnWorkNews[] = {
    "The motion board stopped answering. The work on the machine was ended and the heaters switched off.",
    "The motion board restarted. The work on the machine was ended and the heaters switched off.",
};

void PrintTo(const HomingFault& f, std::ostream* os) { *os << f.name; }

// Where the first line that is holds stands in the board's executed log
// (lines.size() for none).
size_t firstAt(const std::vector<std::string>& lines, const std::function<bool(const std::string&)>& is)
{
    return size_t(std::find_if(lines.begin(), lines.end(), is) - lines.begin());
}

bool isJobLine(const std::string& line) { return line.compare(0, 4, "HC N") == 0; }

// Waits for the job on file to end, the printer idle; the board's executed
// log must then hold line before the job's first line.
void expectRanBeforeTheJob(WatchedWindow& s, const QString& file, const std::string& line)
{
    ASSERT_TRUE(settle([&] { return printer()->isIdle() && !s.printScreenOn(file); }, 120000))
        << "status " << printer()->status();
    const std::vector<std::string> ran = s.board.executed();
    const size_t firstJobLine = firstAt(ran, isJobLine);
    ASSERT_LT(firstJobLine, ran.size()) << "the job printed nothing";
    EXPECT_LT(firstAt(ran, [&](const std::string& l) { return l == line; }), firstJobLine)
        << line << " did not run before the job's first line";
}

// A job of a few short moves on a nozzle warmed to 30 (quickly reached).
void storeShortJob(WatchedWindow& s, const std::string& name)
{
    std::string text = "M104 S30\n";
    for (int i = 0; i < 12; ++i)
        text += "G1 X" + std::to_string(10 + i) + " Y10 F3000\n";
    writeFile(s.root.path("/data/model/" + name), text);
}

class FirstHoming : public ::testing::TestWithParam<HomingFault> {};

// The board's motion and heat ten times as fast, for a case whose time is
// the board's own (a job's homing, its moves and the end's park, whose lift
// to Z600 at F800 takes 45 s at the board's pace) and whose faults are a
// hang's, which the control commands start and end whatever the board's
// clock: the watch judges the hang in the link's seconds, as at the
// board's pace.
void boardTenTimesAsFast(WatchedWindow& s)
{
    ASSERT_EQ(s.board.control("time-scale 10"), "ok");
}

} // namespace

// The board fails during the job's first homing: the job ends and the print
// screen goes, the printer is idle again for every road (the hub's status,
// the LAN's M119 and M23), and the board holds targets of 0.
TEST_P(FirstHoming, ABoardLostDuringItEndsTheJobAndLeavesThePrinterIdle)
{
    const HomingFault& f = GetParam();
    WatchedWindow s;
    if (!s.privateNet)
        GTEST_SKIP() << "needs root for a private network (port 8899)";
    ASSERT_TRUE(s.boardUp);
    s.start();
    LanClient c(8899);
    ASSERT_TRUE(s.jobHomes(c)) << boardTargets(s.board);
    ASSERT_EQ(s.board.control(f.control).rfind("ok", 0), 0u);
    EXPECT_TRUE(settle([&] { return printer()->isIdle() && !s.printScreenOn("/data/model/hot.gcode"); }, 90000))
        << "status " << printer()->status();
    ASSERT_EQ(s.board.control(f.release), "ok");
    EXPECT_TRUE(settle([&] { return boardTargets(s.board) == "0/0"; }, 60000)) << boardTargets(s.board);
    const std::string m119 = s.command(c, "~M119\r\n");
    EXPECT_NE(m119.find("MachineStatus: READY"), std::string::npos) << m119;
    storeSecond(s);
    EXPECT_NE(s.command(c, "~M23 0:/user/second.gcode\r\n").find("File selected"), std::string::npos);
    EXPECT_EQ(s.command(c, "~M26\r\n"), "CMD M26 Received.\r\nok\r\n");
}

INSTANTIATE_TEST_SUITE_P(MainWindowWatch, FirstHoming, ::testing::ValuesIn(kHomingFaults),
                         [](const ::testing::TestParamInfo<HomingFault>& i) { return std::string(i.param.name); });

// A short hang while the job's first homing waits for the ready line: the
// G28 reaches the hung board and is dropped, the watch holds the job, and
// the board answers again before its silence is judged. An empty, still
// board is no homing, and its answers cannot tell: the loss heard between the
// G28's sending and the still asked after it sends the G28 again, so a G28
// runs before the first job line and the board (its state line) ends homed.
TEST(MainWindowWatch, AG28AShortHangDroppedIsSentAgainBeforeTheJobPrints)
{
    WatchedWindow s;
    if (!s.privateNet)
        GTEST_SKIP() << "needs root for a private network (port 8899)";
    ASSERT_TRUE(s.boardUp);
    boardTenTimesAsFast(s);
    s.start();
    // The hold after two queries in a row left unanswered; no verdict of
    // silence within the hang.
    printer()->setBoardWatch(2, 40, 3);
    storeShortJob(s, "short.gcode");
    ASSERT_EQ(s.board.control("ready hold"), "ok");
    LanClient c(8899);
    ASSERT_NE(s.command(c, "~M23 0:/user/short.gcode\r\n").find("File selected"), std::string::npos);
    ASSERT_TRUE(settle([&] { return s.printScreenOn("/data/model/short.gcode") && printer()->motionMode() == 4; },
                       60000));
    ASSERT_EQ(s.board.control("ready stuck"), "ok");
    ASSERT_TRUE(s.board.waitForLine("HC G28"));
    ASSERT_TRUE(settle([&] { return printer()->boardLoss() == Printer::BoardLinkLost; }, 60000));
    ASSERT_EQ(s.board.control("ready auto"), "ok");
    expectRanBeforeTheJob(s, QStringLiteral("/data/model/short.gcode"), "HC G28");
    EXPECT_EQ(boardStateField(s.board, "homed"), "XYZ");
}

// Idle, the board hangs until the watch judges it silent: a LAN job then is
// refused as on any busy printer and nothing goes to the board for it; once
// the board answers again the same job is taken.
TEST(MainWindowWatch, AnM23WhileAnIdleSilenceStandsIsRefused)
{
    WatchedWindow s;
    if (!s.privateNet)
        GTEST_SKIP() << "needs root for a private network (port 8899)";
    ASSERT_TRUE(s.boardUp);
    s.start();
    storeSecond(s);
    ASSERT_EQ(s.board.control("ready stuck"), "ok");
    ASSERT_TRUE(settle([&] { return printer()->boardLoss() == Printer::BoardSilent; }, 90000));
    const size_t mark = s.board.transcript().size();
    LanClient c(8899);
    EXPECT_EQ(s.command(c, "~M23 0:/user/second.gcode\r\n"), kBusy);
    drain();
    EXPECT_EQ(dynamic_cast<MainWidget*>(s.window->currentWidget()), nullptr);
    const std::vector<std::string> t = s.board.transcript();
    for (size_t i = mark; i < t.size(); ++i)
        EXPECT_EQ(t[i].find("G28"), std::string::npos) << t[i];
    ASSERT_EQ(s.board.control("ready auto"), "ok");
    ASSERT_TRUE(settle([&] { return printer()->boardLoss() == Printer::BoardFine; }, 60000));
    EXPECT_NE(s.command(c, "~M23 0:/user/second.gcode\r\n").find("File selected"), std::string::npos);
    EXPECT_EQ(s.command(c, "~M26\r\n"), "CMD M26 Received.\r\nok\r\n");
}

// Idle, the board hangs until the watch judges it silent, for good as far as
// anyone knows: the window says so in a popup the operator puts away with its
// OK, and the status bar goes on saying, in the machine name's place and in
// every language, that the board does not answer and no work can start; nor
// does any. Once the board answers again the machine name is back.
TEST(MainWindowWatch, ASilentBoardIsToldUntilItAnswersAndItsPopupGoesWithItsOk)
{
    WatchedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    const QString silent = QStringLiteral("Serial Abnormal. Recovering...");
    WrappedTextItem* banner = s.window->boardBanner();
    TextItem* name = s.window->statusBar()->nameItem();
    EXPECT_FALSE(banner->isVisible());
    EXPECT_TRUE(name->isVisible());
    ASSERT_EQ(s.board.control("ready stuck"), "ok");
    ASSERT_TRUE(settle([&] { return printer()->boardLoss() == Printer::BoardSilent; }, 90000));
    drain();
    PopupItem* popup = s.window->currentPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->text(), silent);
    ASSERT_TRUE(popup->leftButton()->isVisible());
    WindowTaps taps(*s.window);
    taps.saveRender(QStringLiteral("mainwindow_watch_board_silent"));
    taps.tap(popup->leftButton());
    drain();
    EXPECT_EQ(s.popupsReading(silent), 0);
    EXPECT_EQ(s.window->currentPopup(), nullptr);
    EXPECT_FALSE(WorkGate::mayStart());
    EXPECT_TRUE(banner->isVisible());
    EXPECT_FALSE(name->isVisible());
    textfit::inEveryLanguage(s.cfg, [&](const char* code) {
        drain();
        EXPECT_EQ(banner->textShown(),
                  QCoreApplication::translate("MainWindow", "The motion board does not answer: no work can start. "
                                                            "Check its cable, or restart the printer."));
        const QRectF box = banner->boundingRect();
        std::string why;
        EXPECT_TRUE(textfit::keepsClearOfEdges(banner->textShown(), banner->pointSize(), false, int(box.width()),
                                               int(box.height()), false, true, 0, &why))
            << why;
        taps.saveRender(QStringLiteral("mainwindow_watch_board_silent_banner_%1").arg(code));
    });
    textfit::useLanguage("en_US");
    ASSERT_EQ(s.board.control("ready auto"), "ok");
    ASSERT_TRUE(settle([&] { return printer()->boardLoss() == Printer::BoardFine; }, 60000));
    drain();
    EXPECT_FALSE(banner->isVisible());
    EXPECT_TRUE(name->isVisible());
    EXPECT_EQ(s.window->currentPopup(), nullptr);
}

size_t linesReading(const std::vector<std::string>& lines, const std::string& line)
{
    return size_t(std::count(lines.begin(), lines.end(), line));
}

// A job cancelled by the slicer (M26) part-way leaves its stop behind with
// it: the next job's first homing meets a hang, the board drops its G28 and
// the watch holds the job. The G28 the homing sends again belongs to the new
// job, and no stop of the job before drops it: the job homes, prints every
// line and ends, its extruder target back at 0 (never a job waiting in its
// homing for good with its heaters on).
TEST(MainWindowWatch, TheStopOfACancelledJobDropsNothingOfTheNextJobsHoming)
{
    WatchedWindow s;
    if (!s.privateNet)
        GTEST_SKIP() << "needs root for a private network (port 8899)";
    ASSERT_TRUE(s.boardUp);
    boardTenTimesAsFast(s);
    s.start();
    // The hold after two queries in a row left unanswered; no verdict of
    // silence within the hang.
    printer()->setBoardWatch(2, 40, 3);
    // The first job's moves take two seconds each (twenty of the board's, at
    // F300): it still prints when the slicer cancels it.
    std::string first = "M104 S30\n";
    for (int i = 0; i < 40; ++i)
        first += std::string("G1 X") + (i % 2 ? "10" : "110") + " Y10 F300\n";
    writeFile(s.root.path("/data/model/first.gcode"), first);
    storeShortJob(s, "short.gcode");
    LanClient c(8899);
    ASSERT_NE(s.command(c, "~M23 0:/user/first.gcode\r\n").find("File selected"), std::string::npos);
    ASSERT_TRUE(settle([&] {
        const std::vector<std::string> ran = s.board.executed();
        return std::count_if(ran.begin(), ran.end(), isJobLine) >= 2;
    }, 120000));
    EXPECT_EQ(s.command(c, "~M26\r\n"), "CMD M26 Received.\r\nok\r\n");
    ASSERT_TRUE(settle([&] { return printer()->isIdle() && !s.printScreenOn("/data/model/first.gcode"); }, 60000));

    ASSERT_EQ(s.board.control("ready hold"), "ok");
    const size_t homingsBefore = linesReading(s.board.transcript(), "HC G28");
    const size_t ranBefore = s.board.executed().size();
    ASSERT_NE(s.command(c, "~M23 0:/user/short.gcode\r\n").find("File selected"), std::string::npos);
    ASSERT_TRUE(settle([&] { return s.printScreenOn("/data/model/short.gcode") && printer()->motionMode() == 4; },
                       60000));
    ASSERT_EQ(s.board.control("ready stuck"), "ok");
    ASSERT_TRUE(settle([&] { return linesReading(s.board.transcript(), "HC G28") > homingsBefore; }, 60000));
    ASSERT_TRUE(settle([&] { return printer()->boardLoss() == Printer::BoardLinkLost; }, 60000));
    ASSERT_EQ(s.board.control("ready auto"), "ok");

    EXPECT_TRUE(settle([&] { return printer()->isIdle() && !s.printScreenOn("/data/model/short.gcode"); }, 120000))
        << "status " << printer()->status() << ", board " << boardTargets(s.board);
    std::vector<std::string> ran = s.board.executed();
    ran.erase(ran.begin(), ran.begin() + long(std::min(ranBefore, ran.size())));
    const size_t firstJobLine = firstAt(ran, isJobLine);
    ASSERT_LT(firstJobLine, ran.size()) << "the second job printed nothing";
    EXPECT_LT(firstAt(ran, [](const std::string& l) { return l == "HC G28"; }), firstJobLine);
    EXPECT_EQ(std::count_if(ran.begin(), ran.end(), isJobLine), 12) << ::testing::PrintToString(ran);
    EXPECT_EQ(boardStateField(s.board, "homed"), "XYZ");
    EXPECT_EQ(boardTargets(s.board).substr(0, 2), "0/") << boardTargets(s.board);
}

// Each G28 of a job's first homing meets a hang (three in all, the board
// answering again between them): the homing is not done, and the job ends
// there. No line of it runs, its heaters go to 0, the printer is idle and
// the operator reads why in news that stays. (The job waited in its homing
// for good, its heaters on.)
TEST(MainWindowWatch, AJobWhoseHomingIsNotDoneEndsWithItsHeatersOffAndSaysWhy)
{
    WatchedWindow s;
    if (!s.privateNet)
        GTEST_SKIP() << "needs root for a private network (port 8899)";
    ASSERT_TRUE(s.boardUp);
    s.start();
    printer()->setBoardWatch(2, 40, 3);
    storeShortJob(s, "short.gcode");
    ASSERT_EQ(s.board.control("ready hold"), "ok");
    const size_t ranBefore = s.board.executed().size();
    LanClient c(8899);
    ASSERT_NE(s.command(c, "~M23 0:/user/short.gcode\r\n").find("File selected"), std::string::npos);
    ASSERT_TRUE(settle([&] { return s.printScreenOn("/data/model/short.gcode") && printer()->motionMode() == 4; },
                       60000));
    for (int hang = 1; hang <= 3; ++hang) {
        SCOPED_TRACE(hang);
        const size_t homings = linesReading(s.board.transcript(), "HC G28");
        ASSERT_EQ(s.board.control("ready stuck"), "ok");
        ASSERT_TRUE(settle([&] { return linesReading(s.board.transcript(), "HC G28") > homings; }, 60000));
        ASSERT_TRUE(settle([&] { return printer()->boardLoss() == Printer::BoardLinkLost; }, 60000));
        // The board answers again; the G28 sent again waits for its line.
        ASSERT_EQ(s.board.control(hang < 3 ? "ready hold" : "ready auto"), "ok");
        ASSERT_TRUE(settle([&] { return printer()->boardLoss() == Printer::BoardFine; }, 60000));
    }
    EXPECT_TRUE(settle([&] { return printer()->isIdle() && !s.printScreenOn("/data/model/short.gcode"); }, 60000))
        << "status " << printer()->status() << ", board " << boardTargets(s.board);
    EXPECT_TRUE(settle([&] { return boardTargets(s.board) == "0/0"; }, 60000)) << boardTargets(s.board);
    std::vector<std::string> ran = s.board.executed();
    ran.erase(ran.begin(), ran.begin() + long(std::min(ranBefore, ran.size())));
    EXPECT_EQ(std::count_if(ran.begin(), ran.end(), isJobLine), 0) << ::testing::PrintToString(ran);
    drain();
    EXPECT_EQ(s.popupsReading(QStringLiteral("The axes could not be homed: the motion board did not confirm its "
                                             "homing. The work was ended and the heaters switched off.")),
              1);
    WindowTaps(*s.window).saveRender(QStringLiteral("mainwindow_watch_job_homing_not_done"));
}

// A hang while the levelling run probes: the watch ends the run, and the
// run's own switch-off of the probe goes into the silence. The board that
// answers again has its probe switched off before anything else.
TEST(MainWindowWatch, AHangWhileLevellingLeavesTheProbeOffOnceTheBoardIsBack)
{
    WatchedWindow s;
    if (!s.privateNet)
        GTEST_SKIP() << "needs root for a private network (port 8899)";
    ASSERT_TRUE(s.boardUp);
    s.start();
    s.window->slot_widgetChanged(WIDGET_LEVEL_PATTERN, QString());
    drain();
    QPointer<BaseWidget> screen(s.window->currentWidget());
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->widgetType(), WIDGET_LEVEL_PATTERN);
    WindowTaps(*s.window).tapScene(screen->mapToScene(QPointF(512, 310)));
    ASSERT_TRUE(settle([&] { return boardStateField(s.board, "probe") == "1"; }, 120000));
    ASSERT_EQ(s.board.control("ready stuck"), "ok");
    ASSERT_TRUE(settle([&] { return screen.isNull() && printer()->isIdle(); }, 90000)) << printer()->status();
    ASSERT_EQ(s.board.control("ready auto"), "ok");
    ASSERT_TRUE(settle([&] { return printer()->boardLoss() == Printer::BoardFine; }, 60000));
    EXPECT_EQ(boardStateField(s.board, "probe"), "0");
}

// A board whose probe is on (its switch-off lost) takes a job: the job's
// homing switches the probe off before its G28, so the first layer is not
// laid where the probe triggers.
TEST(MainWindowWatch, AJobSwitchesAProbeLeftOnOffBeforeItPrints)
{
    WatchedWindow s;
    if (!s.privateNet)
        GTEST_SKIP() << "needs root for a private network (port 8899)";
    ASSERT_TRUE(s.boardUp);
    boardTenTimesAsFast(s);
    s.start();
    printer()->sendCmd(QStringLiteral("M141"));
    ASSERT_TRUE(settle([&] { return boardStateField(s.board, "probe") == "1"; }, 60000));
    storeShortJob(s, "after.gcode");
    LanClient c(8899);
    ASSERT_NE(s.command(c, "~M23 0:/user/after.gcode\r\n").find("File selected"), std::string::npos);
    expectRanBeforeTheJob(s, QStringLiteral("/data/model/after.gcode"), "CX M142");
    EXPECT_EQ(boardStateField(s.board, "probe"), "0");
}

class HomeScreen : public ::testing::TestWithParam<int> {};

// The board hangs or restarts while the Tool -> Home screen's G28 waits for
// the ready line: the screen goes, the news says the operator's work ended
// (no print ran), the printer is idle, and a LAN job is taken once the board
// answers.
TEST_P(HomeScreen, ABoardLostWhileItHomesTakesTheScreenAway)
{
    const HomingFault& f = kHomingFaults[GetParam()];
    WatchedWindow s;
    if (!s.privateNet)
        GTEST_SKIP() << "needs root for a private network (port 8899)";
    ASSERT_TRUE(s.boardUp);
    s.start();
    storeSecond(s);
    ASSERT_EQ(s.board.control("ready hold"), "ok");
    s.window->slot_widgetChanged(WIDGET_HOME, QString());
    drain();
    QPointer<BaseWidget> screen(s.window->currentWidget());
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->widgetType(), WIDGET_HOME);
    ASSERT_EQ(s.board.control(f.control).rfind("ok", 0), 0u);
    EXPECT_TRUE(settle([&] { return screen.isNull() && printer()->isIdle(); }, 90000))
        << "status " << printer()->status();
    ASSERT_EQ(s.board.control(f.release), "ok");
    ASSERT_TRUE(settle([&] { return printer()->boardLoss() != Printer::BoardSilent; }, 60000));
    drain();
    EXPECT_EQ(s.popupsReading(QStringLiteral("The motion board stopped answering. The print was stopped.")), 0);
    EXPECT_EQ(s.popupsReading(QStringLiteral("The motion board restarted. The print was stopped.")), 0);
    EXPECT_EQ(s.popupsReading(QString::fromUtf8(kOwnWorkNews[GetParam()])), 1);
    WindowTaps(*s.window).saveRender(QStringLiteral("mainwindow_watch_home_screen_left_%1").arg(QLatin1String(f.name)));
    LanClient c(8899);
    EXPECT_NE(s.command(c, "~M23 0:/user/second.gcode\r\n").find("File selected"), std::string::npos);
    EXPECT_EQ(s.command(c, "~M26\r\n"), "CMD M26 Received.\r\nok\r\n");
}

INSTANTIATE_TEST_SUITE_P(MainWindowWatch, HomeScreen, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return std::string(kHomingFaults[i.param].name);
                         });

// A long job (3000 moves) started by the LAN's M23, printing.
void printLongLanJob(WatchedWindow& s, LanClient& c)
{
    std::string text = "M104 S30\nG28\n";
    for (int i = 0; i < 3000; ++i)
        text += "G1 X" + std::to_string(20 + i % 50) + " Y" + std::to_string(10 + i % 40) + " F3000\n";
    writeFile(s.root.path("/data/model/long.gcode"), text);
    EXPECT_NE(s.command(c, "~M23 0:/user/long.gcode\r\n").find("File selected"), std::string::npos);
    ASSERT_TRUE(settle([&] { return printer()->isPrinting(); }, 90000)) << printer()->status();
}

// A job printing when the board hangs: the job fails, and once the board
// answers again its "recovering" message goes, but the news that the print
// was stopped stays until the operator reads it.
TEST(MainWindowWatch, AJobAHungBoardKilledIsToldInNewsThatStays)
{
    WatchedWindow s;
    if (!s.privateNet)
        GTEST_SKIP() << "needs root for a private network (port 8899)";
    ASSERT_TRUE(s.boardUp);
    s.start();
    LanClient c(8899);
    printLongLanJob(s, c);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(s.board.control("ready stuck"), "ok");
    ASSERT_TRUE(settle([&] { return printer()->isIdle(); }, 90000)) << printer()->status();
    ASSERT_EQ(s.board.control("ready auto"), "ok");
    ASSERT_TRUE(settle([&] { return printer()->boardLoss() == Printer::BoardFine; }, 60000));
    drain();
    const QString news = QStringLiteral("The motion board stopped answering. The print was stopped.");
    EXPECT_EQ(s.popupsReading(QStringLiteral("Serial Abnormal. Recovering...")), 0);
    EXPECT_EQ(s.popupsReading(news), 1);
    WindowTaps(*s.window).saveRender(QStringLiteral("mainwindow_watch_job_killed_by_hung_board"));
}

// A verdict as the end of a whole print parks the head is told once, by the
// job's end, in words that agree with it: the print ran whole, the park was
// cut and why. A heater fault is told as a heater fault. The window used to
// add "The print was stopped" beside it, and a heater fault's park was told
// as a lost board.
struct ParkVerdict {
    const char* name;
    const char* fault;   // the simulator's control as the park begins
    const char* release; // the board as it was
    const char* told;
};

const ParkVerdict kParkVerdicts[] = {
    {"Silent", "silent on", "silent off",
     "The print ran to its end, but the motion board was lost while the head was parked: the head stands where the "
     "board stopped"},
    {"HeaterFault", "temp-fault nan", "temp-fault off",
     "The print ran to its end; a heater fault cut the park. Heaters off, head where it stopped."},
};

void PrintTo(const ParkVerdict& v, std::ostream* os) { *os << v.name; }

class ParkCut : public ::testing::TestWithParam<ParkVerdict> {};

TEST_P(ParkCut, IsToldOnceInWordsThatAgree)
{
    const ParkVerdict& v = GetParam();
    WatchedWindow s;
    if (!s.privateNet)
        GTEST_SKIP() << "needs root for a private network (port 8899)";
    ASSERT_TRUE(s.boardUp);
    s.start();
    // The last move ends at the far side: the park to the other takes
    // seconds, and the board's clock slows to a crawl once it begins.
    std::string text = "M104 S30\nG28\n";
    for (int i = 0; i < 6; ++i)
        text += "G1 X" + std::to_string(10 + i) + " Y10 F3000\n";
    text += "G1 X-170 Y10 F6000\n";
    writeFile(s.root.path("/data/model/park.gcode"), text);
    LanClient c(8899);
    EXPECT_NE(s.command(c, "~M23 0:/user/park.gcode\r\n").find("File selected"), std::string::npos);
    ASSERT_TRUE(settle([&] { return printer()->jobParks(); }, 120000)) << printer()->status();
    ASSERT_EQ(s.board.control("time-scale 0.01"), "ok");
    ASSERT_EQ(s.board.control(v.fault), "ok");
    ASSERT_TRUE(settle([&] { return printer()->isIdle() && !s.printScreenOn("/data/model/park.gcode"); }, 120000))
        << "status " << printer()->status();
    ASSERT_EQ(s.board.control(v.release), "ok");
    ASSERT_EQ(s.board.control("time-scale 1"), "ok");
    drain();
    EXPECT_TRUE(printer()->verdictCutPark());
    EXPECT_EQ(s.popupsReading(QString::fromUtf8(v.told)), 1);
    const bool boardLost = QString::fromUtf8(v.told).contains(QStringLiteral("board was lost"));
    for (QGraphicsItem* item : s.window->scene()->items())
        if (auto* p = dynamic_cast<PopupItem*>(item)) {
            EXPECT_FALSE(p->text().contains(QStringLiteral("The print was stopped"))) << p->text().toStdString();
            if (!boardLost)
                EXPECT_FALSE(p->text().contains(QStringLiteral("board was lost"))) << p->text().toStdString();
        }
    WindowTaps(*s.window).saveRender(QStringLiteral("mainwindow_watch_park_cut_%1").arg(QLatin1String(v.name)));
}

INSTANTIATE_TEST_SUITE_P(MainWindowWatch, ParkCut, ::testing::ValuesIn(kParkVerdicts),
                         [](const ::testing::TestParamInfo<ParkVerdict>& i) { return std::string(i.param.name); });

// A LAN job while the heaters are at fault (readings that are no number) is
// refused as any job on a busy printer: nothing homes, no target goes.
TEST(MainWindowWatch, AnM23DuringAHeaterFaultIsRefused)
{
    WatchedWindow s;
    if (!s.privateNet)
        GTEST_SKIP() << "needs root for a private network (port 8899)";
    ASSERT_TRUE(s.boardUp);
    s.start();
    storeSecond(s);
    ASSERT_EQ(s.board.control("temp-fault nan"), "ok");
    ASSERT_TRUE(settle([&] { return printer()->heatingRefused(); }, 60000));
    const size_t mark = s.board.transcript().size();
    LanClient c(8899);
    EXPECT_EQ(s.command(c, "~M23 0:/user/second.gcode\r\n"), kBusy);
    drain();
    EXPECT_EQ(dynamic_cast<MainWidget*>(s.window->currentWidget()), nullptr);
    const std::vector<std::string> t = s.board.transcript();
    for (size_t i = mark; i < t.size(); ++i)
        EXPECT_EQ(t[i].find("G28"), std::string::npos) << t[i];
    ASSERT_EQ(s.board.control("temp-fault off"), "ok");
}

// Heat that is refused says why as it stands: while one reading that
// cannot be is still doubt, the heaters keep their targets and only new heat
// waits; once such readings last, the heaters are off until good readings
// come back. (The doubt is held long enough by a board whose answers come
// 0.8 s late: nine bad readings then take half a minute.)
TEST(MainWindowWatch, RefusedHeatSaysWhetherTheReadingsAreInDoubtOrAtFault)
{
    WatchedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    const auto log = [&] { return readFile(s.root.path("/data/log/orvane.log")); };
    const QString doubt = QStringLiteral(
        "The motion board reported a temperature that cannot be: nothing new heats until its readings are good "
        "again.");
    const QString fault = QStringLiteral(
        "The motion board reports no usable temperature or an error: the heaters stay off until it reports good "
        "readings again.");

    ASSERT_EQ(s.board.control("slow 800"), "ok");
    ASSERT_EQ(s.board.control("temp-fault nan 9"), "ok");
    ASSERT_TRUE(settle([&] { return log().find("temperature that cannot be") != std::string::npos; }, 60000));
    printer()->heatingDo(0, 230);
    drain();
    EXPECT_EQ(s.popupsReading(doubt), 1);
    EXPECT_EQ(s.popupsReading(fault), 0);
    WindowTaps(*s.window).saveRender(QStringLiteral("mainwindow_watch_heat_refused_in_doubt"));
    qmsdk::Singleton<PopupManager>::instance()->clearPopups();

    ASSERT_EQ(s.board.control("slow 0"), "ok");
    ASSERT_EQ(s.board.control("temp-fault nan"), "ok");
    ASSERT_TRUE(settleTold(*s.window, [] { return printer()->heatingRefused(); }));
    qmsdk::Singleton<PopupManager>::instance()->clearPopups(); // the fault's own news
    printer()->heatingDo(0, 230);
    drain();
    EXPECT_EQ(s.popupsReading(fault), 1);
    EXPECT_EQ(s.popupsReading(doubt), 0);
    WindowTaps(*s.window).saveRender(QStringLiteral("mainwindow_watch_heat_refused_at_fault"));
    ASSERT_EQ(s.board.control("temp-fault off"), "ok");
}

// A heater fault that comes after the gate let the screen's job start (the
// window opens the print screen at once): its targets are refused, and the
// job ends before it homes; the printer is idle again.
TEST(MainWindowWatch, AScreensJobWhoseTargetsAreRefusedNeverHomes)
{
    WatchedWindow s;
    if (!s.privateNet)
        GTEST_SKIP() << "needs root for a private network (port 8899)";
    ASSERT_TRUE(s.boardUp);
    s.start();
    storeSecond(s);
    ASSERT_EQ(s.board.control("temp-fault nan"), "ok");
    ASSERT_TRUE(settle([&] { return printer()->heatingRefused(); }, 60000));
    const size_t mark = s.board.transcript().size();
    s.window->slot_widgetChanged(WIDGET_PRINT, QStringLiteral("/data/model/second.gcode"));
    EXPECT_TRUE(settle([&] {
        return printer()->isIdle() && dynamic_cast<MainWidget*>(s.window->currentWidget()) == nullptr;
    }, 30000)) << printer()->status();
    // What the board took in after the screen's start.
    ASSERT_EQ(s.board.control("sync").rfind("ok", 0), 0u);
    const std::vector<std::string> t = s.board.transcript();
    for (size_t i = mark; i < t.size(); ++i)
        EXPECT_EQ(t[i].find("G28"), std::string::npos) << t[i];
    ASSERT_EQ(s.board.control("temp-fault off"), "ok");
}

// The operator's own work on the machine holds the gate: a LAN job while the
// filament load screen is open is refused, and the screen stays.
TEST(MainWindowWatch, AnM23WhileTheOperatorLoadsFilamentIsRefused)
{
    WatchedWindow s;
    if (!s.privateNet)
        GTEST_SKIP() << "needs root for a private network (port 8899)";
    ASSERT_TRUE(s.boardUp);
    s.start();
    storeSecond(s);
    s.window->slot_widgetChanged(WIDGET_FILAMENT_CHANGE, QStringLiteral("0"));
    drain();
    BaseWidget* loading = s.window->currentWidget();
    ASSERT_NE(loading, nullptr);
    ASSERT_EQ(loading->widgetType(), WIDGET_FILAMENT_CHANGE);
    LanClient c(8899);
    EXPECT_EQ(s.command(c, "~M23 0:/user/second.gcode\r\n"), kBusy);
    drain();
    EXPECT_EQ(s.window->currentWidget(), loading);
}

// The operator's own work on the machine, and what ends it from the board's
// side: it hangs (the watch's verdict) or restarts (its "start" report, the
// printer idle or levelling).
struct OwnWork {
    const char* name;
    WidgetType type;
    const char* data;
    bool tapStart; // the levelling run starts on its screen's "Start"
};

const OwnWork kOwnWork[] = {
    {"Levelling", WIDGET_LEVEL_PATTERN, "", true},
    {"ZCalibration", WIDGET_MANUAL_CALIBRATION, "", false},
    {"FilamentLoad", WIDGET_FILAMENT_CHANGE, "0", false},
    {"AxisMoves", WIDGET_MANUAL, "", false},
    {"Home", WIDGET_HOME, "", false},
};

struct OwnWorkCase {
    OwnWork work;
    HomingFault fault;
    const char* news;
};

std::vector<OwnWorkCase> ownWorkCases()
{
    std::vector<OwnWorkCase> cases;
    for (const OwnWork& w : kOwnWork)
        for (int fault : {0, 1})
            cases.push_back({w, kHomingFaults[fault], kOwnWorkNews[fault]});
    return cases;
}

void PrintTo(const OwnWorkCase& c, std::ostream* os) { *os << c.work.name << c.fault.name; }

class OwnWorkEnds : public ::testing::TestWithParam<OwnWorkCase> {};

// The board fails under the operator's own work: the gate held it (a LAN
// job refused), the screen goes, nothing is stored, the printer is idle, the
// board holds targets of 0, the news says why and stays once the board is
// back, and the gate lets a job start again.
TEST_P(OwnWorkEnds, OnABoardLostOrRestartedTheScreenGoesAndSaysWhy)
{
    const OwnWorkCase& k = GetParam();
    WatchedWindow s;
    if (!s.privateNet)
        GTEST_SKIP() << "needs root for a private network (port 8899)";
    ASSERT_TRUE(s.boardUp);
    s.start();
    storeSecond(s);
    printer()->heatingDo(0, 150);
    printer()->heatingDo(2, 50);
    ASSERT_TRUE(settle([&] { return boardTargets(s.board) == "150/50"; }, 60000)) << boardTargets(s.board);
    s.window->slot_widgetChanged(k.work.type, QString::fromLatin1(k.work.data));
    drain();
    QPointer<BaseWidget> screen(s.window->currentWidget());
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->widgetType(), k.work.type);
    if (k.work.tapStart) {
        WindowTaps(*s.window).tapScene(screen->mapToScene(QPointF(512, 310)));
        ASSERT_TRUE(settle([&] { return printer()->isCalibrating() && hasLine(s.board.transcript(), "HC G28"); }));
    }
    LanClient c(8899);
    EXPECT_EQ(s.command(c, "~M23 0:/user/second.gcode\r\n"), kBusy);
    drain();
    EXPECT_EQ(s.window->currentWidget(), screen.data());
    const std::string configPath = qmsdk::Singleton<PathManager>::instance()->etcPath.toStdString() + "/config";
    const std::string config = readFile(configPath);

    ASSERT_EQ(s.board.control(k.fault.control).rfind("ok", 0), 0u);
    EXPECT_TRUE(settle([&] { return screen.isNull() && printer()->isIdle(); }, 90000))
        << "status " << printer()->status() << ", screen " << (screen ? int(screen->widgetType()) : -1);
    ASSERT_EQ(s.board.control(k.fault.release), "ok");
    EXPECT_TRUE(settle([&] { return boardTargets(s.board) == "0/0"; }, 60000)) << boardTargets(s.board);
    ASSERT_TRUE(settle([&] { return printer()->boardLoss() != Printer::BoardSilent; }, 60000));
    drain();
    EXPECT_EQ(readFile(configPath), config);
    EXPECT_EQ(s.popupsReading(QStringLiteral("Serial Abnormal. Recovering...")), 0);
    EXPECT_EQ(s.popupsReading(QString::fromUtf8(k.news)), 1);
    WindowTaps(*s.window).saveRender(QStringLiteral("mainwindow_watch_own_work_ended_%1_%2")
                                         .arg(QLatin1String(k.work.name), QLatin1String(k.fault.name)));
    EXPECT_NE(s.command(c, "~M23 0:/user/second.gcode\r\n").find("File selected"), std::string::npos);
    EXPECT_EQ(s.command(c, "~M26\r\n"), "CMD M26 Received.\r\nok\r\n");
}

INSTANTIATE_TEST_SUITE_P(MainWindowWatch, OwnWorkEnds, ::testing::ValuesIn(ownWorkCases()),
                         [](const ::testing::TestParamInfo<OwnWorkCase>& i) {
                             return std::string(i.param.work.name) + i.param.fault.name;
                         });

// The board stops answering while the job prints: the job holds at its next
// line (status 6). A slicer's M25 then was answered "ok" and dropped (the
// window paused only a job in status 4), and the job printed on once the
// board answered again. Now the job pauses when the hold ends: it parks and
// waits in its pause.
TEST(MainWindowWatch, AnM25WhileTheJobHoldsForTheBoardPausesItOnceTheHoldEnds)
{
    WatchedWindow s;
    if (!s.privateNet)
        GTEST_SKIP() << "needs root for a private network (port 8899)";
    ASSERT_TRUE(s.boardUp);
    s.start();
    // A board that leaves two queries in a row unanswered holds the job; no
    // silence in this case's time fails it.
    printer()->setBoardWatch(2, 600, 3);
    std::string text = "M104 S30\nM140 S30\nG28\nG90\nM82\nG92 E0\nG1 Z0.3 F420\n";
    for (int i = 1; i <= 1500; ++i)
        text += "G1 X" + std::to_string(i % 2 ? 20 : 24) + " Y" + std::to_string(10 + i % 100) + " E" + std::to_string(i)
                + " F3000\n";
    writeFile(s.root.path("/data/model/long.gcode"), text);
    LanClient c(8899);
    EXPECT_NE(s.command(c, "~M23 0:/user/long.gcode\r\n").find("File selected"), std::string::npos);
    ASSERT_TRUE(settle([&] { return printer()->isPrinting(); }, 90000)) << printer()->status();
    ASSERT_EQ(s.board.control("silent on"), "ok");
    ASSERT_TRUE(settle([&] {
        return printer()->isPaused() && printer()->boardLoss() == Printer::BoardLinkLost;
    }, 60000)) << printer()->status();
    ASSERT_FALSE(printer()->pauseFlag());
    // A connection of its own: the server closes one quiet for long.
    LanClient pause(8899);
    EXPECT_EQ(s.command(pause, "~M25\r\n"), "CMD M25 Received.\r\nok\r\n");
    ASSERT_EQ(s.board.control("silent off"), "ok");
    // Paused: the parking ran on the board and the job waits in its pause.
    // This failed once on two busy cores with the job ended instead; the
    // program's log says which road ended it.
    EXPECT_TRUE(settle([&] {
        const std::vector<std::string> ran = s.board.executed();
        return printer()->isPaused() && printer()->pauseFlag()
            && std::find(ran.begin(), ran.end(), "HC G1 Y173.00 F4800") != ran.end();
    }, 60000)) << "status " << printer()->status() << ", pause asked " << printer()->pauseFlag() << "\n"
               << s.root.logs();
    drain();
    WindowTaps(*s.window).saveRender(QStringLiteral("mainwindow_pause_after_a_hold"));
    LanClient stop(8899);
    EXPECT_EQ(s.command(stop, "~M26\r\n"), "CMD M26 Received.\r\nok\r\n");
    EXPECT_TRUE(settle([&] { return printer()->isIdle(); }, 60000));
}

namespace {

// The operator's roads into a job on the screen: the file preview's print
// (the files of the print list and of a USB disk open there too), and the
// finished job's question, whose middle answer prints the first file of the
// queue. Each takes the road for the file, as the operator does.
struct ScreenRoad {
    const char* name;
    const char* file;
    std::function<void(WatchedWindow&, const QString&)> take;
};

const ScreenRoad kScreenRoads[] = {
    {"FilePreview", "/data/model/second.gcode",
     [](WatchedWindow& s, const QString& file) {
         s.window->slot_widgetChanged(WIDGET_FILE_PREVIEW, QString::fromStdString(s.root.path(file.toStdString())));
         drain();
         auto* preview = dynamic_cast<FilePreviewWidget*>(s.window->currentWidget());
         ASSERT_NE(preview, nullptr);
         WindowTaps(*s.window).tap(preview->printButton());
         drain();
     }},
    {"NextInTheQueue", "/data/model/queue/second.gcode",
     [](WatchedWindow& s, const QString&) {
         emit printer()->sig_printerPrintEnd(0, 60);
         drain();
         ASSERT_NE(s.window->currentPopup(), nullptr);
         emit s.window->currentPopup()->leftButton()->clicked();
         drain();
         PopupItem* choice = s.window->currentPopup();
         ASSERT_NE(choice, nullptr);
         emit choice->centreButton()->clicked();
         drain();
     }},
};

void PrintTo(const ScreenRoad& r, std::ostream* os) { *os << r.name; }

class ScreenRoadOnASilentBoard : public ::testing::TestWithParam<ScreenRoad> {};
class ScreenRoadUnderAHeaterFault : public ::testing::TestWithParam<ScreenRoad> {};

// Every popup answered, the same road starts the job: its print screen opens.
void expectRoadStartsTheJob(WatchedWindow& s, const ScreenRoad& road, const QString& file)
{
    while (PopupItem* p = s.window->currentPopup()) {
        emit (p->leftButton()->isVisible() ? p->leftButton() : p->rightButton())->clicked();
        drain();
    }
    road.take(s, file);
    EXPECT_TRUE(settle([&] { return dynamic_cast<MainWidget*>(s.window->currentWidget()) != nullptr; }, 60000));
}

// The road's print file, laid where the road finds it; the file's name.
QString placeRoadFile(WatchedWindow& s, const ScreenRoad& road)
{
    const QString file = QString::fromLatin1(road.file);
    const QString path = QString::fromStdString(s.root.path(road.file));
    QDir().mkpath(QFileInfo(path).path());
    writeFile(path.toStdString(), "M104 S30\nG28\nG1 X10 Y10 F3000\n");
    if (file.contains(QLatin1String("/queue/")))
        qmsdk::Singleton<PrintList>::instance()->addToQueue(path);
    return file;
}

// The road taken and refused in the words given ("printer is busy" never):
// no print screen, nothing heats, and neither a homing nor the file's heat
// (`heat`) goes to the board from the transcript's entry `mark` on.
void expectRefused(WatchedWindow& s, const QString& reason, const QString& render, size_t mark, const char* heat)
{
    EXPECT_EQ(s.popupsReading(QStringLiteral("printer is busy")), 0);
    EXPECT_EQ(s.popupsReading(reason), 1);
    WindowTaps(*s.window).saveRender(render);
    for (BaseWidget* w : s.window->screenStack())
        EXPECT_NE(w->widgetType(), WIDGET_PRINT);
    EXPECT_TRUE(printer()->isIdle());
    EXPECT_EQ(printer()->wantedTarget(0), 0);
    ASSERT_EQ(s.board.control("sync").rfind("ok", 0), 0u);
    const std::vector<std::string> t = s.board.transcript();
    for (size_t i = mark; i < t.size(); ++i) {
        EXPECT_EQ(t[i].find("G28"), std::string::npos) << t[i];
        EXPECT_EQ(t[i].find(heat), std::string::npos) << t[i];
    }
}

} // namespace

// Idle, the board hangs until the watch judges it silent, and the operator
// puts its news away with a long press. A print from the screen is then
// refused as the LAN's is, with the gate's answer: no print screen, nothing
// heats, nothing goes to the board for it. (It took the job, which waited in
// "Preparing" with its heaters on.) Once the board answers, the same road
// starts the job.
TEST_P(ScreenRoadOnASilentBoard, IsRefusedWithTheGatesAnswer)
{
    const ScreenRoad& road = GetParam();
    WatchedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    const QString file = placeRoadFile(s, road);
    ASSERT_EQ(s.board.control("ready stuck"), "ok");
    ASSERT_TRUE(settle([&] { return printer()->boardLoss() == Printer::BoardSilent; }, 90000));
    s.window->slot_closePopTimeOut();
    drain();
    const size_t mark = s.board.transcript().size();
    road.take(s, file);
    drain();
    // The true reason: the printer is idle, its board does not answer.
    expectRefused(s, kBoardAwayRefusal, QStringLiteral("mainwindow_watch_screen_print_refused_") + road.name, mark,
                  "M136");
    if (HasFatalFailure())
        return;

    ASSERT_EQ(s.board.control("ready auto"), "ok");
    ASSERT_TRUE(settle([&] { return printer()->boardLoss() == Printer::BoardFine; }, 60000));
    expectRoadStartsTheJob(s, road, file);
}

INSTANTIATE_TEST_SUITE_P(MainWindowWatch, ScreenRoadOnASilentBoard, ::testing::ValuesIn(kScreenRoads),
                         [](const ::testing::TestParamInfo<ScreenRoad>& i) { return std::string(i.param.name); });

// Idle, the board reports an error for as long as the case runs: a heater
// fault stands. Its news read, the status bar still says that it stands
// and that no work can start, in the machine name's place; a print from
// the screen is refused in those words (it said "printer is busy"), and
// nothing heats or goes to the board for it. Once good readings come back
// the machine name is back, and the same road starts the job.
TEST_P(ScreenRoadUnderAHeaterFault, IsRefusedWithItsTrueReason)
{
    const ScreenRoad& road = GetParam();
    WatchedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    const QString file = placeRoadFile(s, road);
    WrappedTextItem* banner = s.window->boardBanner();
    TextItem* name = s.window->statusBar()->nameItem();
    ASSERT_EQ(s.board.control("temp-fault error"), "ok");
    ASSERT_TRUE(settleTold(*s.window, [] { return printer()->heatingRefused(); }));
    drain();
    // The fault's news, read.
    while (PopupItem* p = s.window->currentPopup()) {
        emit p->leftButton()->clicked();
        drain();
    }
    EXPECT_TRUE(banner->isVisible());
    EXPECT_FALSE(name->isVisible());
    EXPECT_EQ(banner->textShown(), kHeaterFaultRefusal);
    if (std::string(road.name) == "FilePreview") {
        // Once: the status bar's words in every language, clear of its edges.
        WindowTaps taps(*s.window);
        textfit::inEveryLanguage(s.cfg, [&](const char* code) {
            drain();
            EXPECT_EQ(banner->textShown(), QCoreApplication::translate("MainWindow", kHeaterFaultRefusal.toUtf8()));
            const QRectF box = banner->boundingRect();
            std::string why;
            EXPECT_TRUE(textfit::keepsClearOfEdges(banner->textShown(), banner->pointSize(), false, int(box.width()),
                                                   int(box.height()), false, true, 0, &why))
                << code << ": " << why;
            taps.saveRender(QStringLiteral("mainwindow_watch_heater_fault_banner_%1").arg(code));
        });
        textfit::useLanguage("en_US");
        drain();
    }
    const size_t mark = s.board.transcript().size();
    road.take(s, file);
    drain();
    expectRefused(s, kHeaterFaultRefusal,
                  QStringLiteral("mainwindow_watch_screen_print_refused_at_fault_") + road.name, mark, "M136 S30");
    if (HasFatalFailure())
        return;

    ASSERT_EQ(s.board.control("temp-fault off"), "ok");
    ASSERT_TRUE(settleTold(*s.window, [] { return !printer()->heatingRefused(); }, false));
    drain();
    EXPECT_FALSE(banner->isVisible());
    EXPECT_TRUE(name->isVisible());
    expectRoadStartsTheJob(s, road, file);
}

INSTANTIATE_TEST_SUITE_P(MainWindowWatch, ScreenRoadUnderAHeaterFault, ::testing::ValuesIn(kScreenRoads),
                         [](const ::testing::TestParamInfo<ScreenRoad>& i) { return std::string(i.param.name); });

// A job's heater fault ends it; before its news is read the board goes
// silent, then answers again. The job's news stays through both: the
// board's own popup is told beside it and goes with the board's return,
// but never takes the job's news with it (it used to replace it, so that
// nothing said that the print failed or why).
TEST(MainWindowWatch, AJobsFaultIsNotErasedByTheBoardsLaterState)
{
    WatchedWindow s;
    if (!s.privateNet)
        GTEST_SKIP() << "needs root for a private network (port 8899)";
    ASSERT_TRUE(s.boardUp);
    s.start();
    LanClient c(8899);
    printLongLanJob(s, c);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(s.board.control("temp-fault error"), "ok");
    ASSERT_TRUE(settle([&] { return printer()->isIdle() && !s.printScreenOn("/data/model/long.gcode"); }, 90000))
        << printer()->status();
    drain();
    const QString fault = HeaterFaultText::told(Printer::HeaterReadingsUnfit, -1, HeaterFaultText::Job);
    ASSERT_EQ(s.popupsReading(fault), 1);
    // Good readings again end the fault; then the board hangs.
    ASSERT_EQ(s.board.control("temp-fault off"), "ok");
    ASSERT_TRUE(settle([&] { return !printer()->heatingRefused() && printer()->boardLoss() == Printer::BoardFine; },
                       60000));
    const QString silent = QStringLiteral("Serial Abnormal. Recovering...");
    ASSERT_EQ(s.board.control("ready stuck"), "ok");
    ASSERT_TRUE(settle([&] { return printer()->boardLoss() == Printer::BoardSilent; }, 90000));
    drain();
    EXPECT_EQ(s.popupsReading(silent), 1);
    EXPECT_EQ(s.popupsReading(fault), 1);
    WindowTaps(*s.window).saveRender(QStringLiteral("mainwindow_watch_job_fault_then_silent"));
    ASSERT_EQ(s.board.control("ready auto"), "ok");
    ASSERT_TRUE(settle([&] { return printer()->boardLoss() != Printer::BoardSilent; }, 60000));
    drain();
    EXPECT_EQ(s.popupsReading(silent), 0);
    EXPECT_EQ(s.popupsReading(fault), 1);
    PopupItem* shown = s.window->currentPopup();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(), fault);
}

// A job a road started on a silent board without asking the gate (no road
// of the screen's does now) homes at once on a nozzle hot from before: its
// probe's switch-off and G28 go to the hung board. The board's return stops
// the board (dropping what it held) and cuts that homing: a loss for the
// job, which ends with its heaters off and says why. (The homing counted as
// stopped by whoever stopped it, and the job waited in "Preparing" for
// good, its heaters on.)
TEST(MainWindowWatch, AJobWhoseHomingTheBoardsReturnCutEndsWithItsHeatersOffAndSaysWhy)
{
    WatchedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    writeFile(s.root.path("/data/model/hot.gcode"), "M104 S210\nM140 S60\nG28\nG1 X10 Y10 F3000\n");
    printer()->heatingDo(0, 200);
    ASSERT_EQ(s.board.control("temp e 200"), "ok");
    ASSERT_TRUE(settle([&] { return printer()->currentTemperature(0) >= 190; }, 60000));
    ASSERT_EQ(s.board.control("ready stuck"), "ok");
    ASSERT_TRUE(settle([&] { return printer()->boardLoss() == Printer::BoardSilent; }, 90000));
    s.window->slot_closePopTimeOut();
    drain();
    const size_t mark = s.board.transcript().size();
    s.window->slot_widgetChanged(WIDGET_PRINT, QStringLiteral("/data/model/hot.gcode"));
    ASSERT_TRUE(settle([&] {
        const std::vector<std::string> t = s.board.transcript();
        return std::find(t.begin() + long(std::min(mark, t.size())), t.end(), "CX M142") != t.end();
    }, 60000)) << "the job did not home";
    ASSERT_EQ(s.board.control("ready auto"), "ok");
    EXPECT_TRUE(settle([&] { return printer()->isIdle() && !s.printScreenOn("/data/model/hot.gcode"); }, 60000))
        << "status " << printer()->status() << ", board " << boardTargets(s.board);
    EXPECT_EQ(printer()->wantedTarget(0), 0);
    EXPECT_EQ(printer()->wantedTarget(2), 0);
    EXPECT_TRUE(settle([&] { return boardTargets(s.board) == "0/0"; }, 60000)) << boardTargets(s.board);
    drain();
    EXPECT_EQ(s.popupsReading(QStringLiteral("The axes could not be homed: the motion board did not confirm its "
                                             "homing. The work was ended and the heaters switched off.")),
              1);
}

// A job that starts just as the link goes, before the watch has judged the
// link lost: its probe's switch-off and G28 cannot be written, and nothing
// stopped it. The homing is a loss for the job, which ends with its heaters
// off and says why. (The homing counted as stopped by whoever stopped it,
// and the job waited in "Preparing" for good, after the link came back too.)
TEST(MainWindowWatch, AJobWhoseHomingCouldNotBeWrittenEndsAndSaysWhy)
{
    WatchedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    writeFile(s.root.path("/data/model/cut.gcode"), "M104 S30\nG28\nG1 X10 Y10 F3000\n");
    ASSERT_EQ(s.board.control("link down 3"), "ok");
    // The premise: the link is gone, and no verdict has told the job so yet.
    ASSERT_EQ(printer()->boardLoss(), Printer::BoardFine);
    s.window->slot_widgetChanged(WIDGET_PRINT, QStringLiteral("/data/model/cut.gcode"));
    drain();
    EXPECT_TRUE(settle([&] { return printer()->isIdle() && !s.printScreenOn("/data/model/cut.gcode"); }, 90000))
        << "status " << printer()->status() << ", board " << boardTargets(s.board);
    EXPECT_EQ(printer()->wantedTarget(0), 0);
    EXPECT_EQ(printer()->wantedTarget(2), 0);
    drain();
    EXPECT_EQ(s.popupsReading(QStringLiteral("The axes could not be homed: the motion board did not confirm its "
                                             "homing. The work was ended and the heaters switched off.")),
              1);
}

} // namespace ORVANE_TEST_UNIT
