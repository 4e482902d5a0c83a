// A job believes the board only for what it confirms, tried against the board
// simulator's faults: a board that hangs (its ready line stuck at 0, nothing
// answered) holds the job and then fails it; a board that restarts by itself
// gets no line once it has said so; temperature answers that cannot be, or
// the board's error line, or none at all, stop the job with the heaters off;
// heating that never reaches its target ends the job; a job ends well only
// once the board has started its last line; unnumbered lines are delivered
// or held like numbered ones; a pause under M83 lays the paused line once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "BoardWatch.h"
#include "Comm.h"
#include "PowerSavingModeFile.h"
#include "PrintRig.h"
#include "qmsdk/HostRoot.h"

namespace ORVANE_TEST_UNIT {

using Lines = std::vector<std::string>;

std::string movesFile(int moves, const std::string& head = "G90\nM82\nG92 E0\nG1 Z0.3 F420\n")
{
    std::string text = head;
    for (int i = 1; i <= moves; ++i)
        text += "G1 X" + std::to_string(i % 2 ? 20 : 24) + " Y20 E" + std::to_string(i) + " F3000\n";
    return text;
}

long numberOf(const std::string& frame)
{
    return frame.rfind("HC N", 0) == 0 ? std::stol(frame.substr(4)) : -1;
}

struct BoardNews {
    explicit BoardNews(Printer* p)
    {
        QObject::connect(p, &Printer::sig_printerBoardLost, &listener, [this](int why) { news.push_back(why); });
        QObject::connect(p, &Printer::sig_printerBoardBack, &listener, [this] { news.push_back(0); });
    }
    bool heard(int why) const { return std::find(news.begin(), news.end(), why) != news.end(); }
    std::vector<int> news;
    // The hub outlives the case: its news stops reaching this list when the
    // list goes (declared after it, so it goes first).
    QObject listener;
};

// Short link limits, and the board watch shrunk to test time: a board that
// leaves two queries in a row unanswered (each waited for the link's own
// second) holds the job, five fail it; three temperature queries in a row
// left unanswered by a board that answers the others are a fault. Counted in what the link delivered, none of it
// depends on how busy the machine is.
// A case whose job must end well through a drop of the link says so: its
// board is held after two unanswered queries as any other, but failed only
// after a silence no loaded machine gives a running simulator (five queries
// are five seconds, and a simulator held off its core that long is no
// board at fault).
enum class Silence { Fails, OnlyHolds };
void fastWatch(PrintRig& rig, Silence silence = Silence::Fails)
{
    rig.shortenLinkLimits();
    rig.printer->setBoardWatch(2, silence == Silence::Fails ? 5 : 600, 3);
}

// Hot at once, and held there: a heater without a target cools at once,
// and a report of it could come only after it did on a busy machine.
bool preheat(PrintRig& rig)
{
    rig.printer->heatingDo(0, 210);
    rig.printer->heatingDo(2, 60);
    rig.board.control("temp e 210");
    rig.board.control("temp b 60");
    return spinUntil([&] {
        return rig.printer->currentTemperature(0) >= 209 && rig.printer->currentTemperature(2) >= 59;
    });
}

// The immediate commands from the index'th transcript line on.
Lines cxSince(const PrintRig& rig, size_t from)
{
    const Lines t = rig.board.transcript();
    Lines out;
    for (size_t i = from; i < t.size(); ++i)
        if (t[i].rfind("CX ", 0) == 0)
            out.push_back(t[i].substr(3));
    return out;
}

bool heatersOffAfter(const PrintRig& rig, size_t from)
{
    const Lines cx = cxSince(rig, from);
    return std::find(cx.begin(), cx.end(), "M136 S0 T0") != cx.end()
        && std::find(cx.begin(), cx.end(), "M137 S0") != cx.end();
}

long lastNumberExecuted(const PrintRig& rig)
{
    long last = -1;
    for (const std::string& l : rig.board.executed())
        last = std::max(last, numberOf(l));
    return last;
}

// The board hangs at line 30 (ready line at 0, every line dropped, nothing
// answered): the job stops sending once the board has been quiet for the
// hold time, fails at the fail time, the heaters go off, and the resume
// record names the last line the board ran, not the lines written into it.
TEST(BoardTrust, AHungBoardHoldsTheJobThenFailsIt)
{
    PrintRig rig({"--time-scale", "4"});
    ASSERT_TRUE(rig.start());
    fastWatch(rig);
    ASSERT_TRUE(preheat(rig));
    BoardNews news(rig.printer);
    rig.startJob(rig.fileWith("a.gcode", movesFile(2000)));
    ASSERT_TRUE(rig.waitBoardLine("HC N30 G1 X24 Y20 E26 F3000"));
    ASSERT_EQ(rig.board.control("ready stuck"), "ok");
    const size_t hungAt = rig.board.transcript().size();
    EXPECT_EQ(rig.waitJob(), -1);
    EXPECT_TRUE(news.heard(Printer::BoardLinkLost)) << "the job did not hold";
    EXPECT_TRUE(news.heard(Printer::BoardSilent));
    EXPECT_TRUE(heatersOffAfter(rig, hungAt));
    ASSERT_EQ(rig.board.control("ready auto"), "ok");
    const long ran = lastNumberExecuted(rig);
    const long recorded = rig.abortQuit().LineNum.toLong();
    // The line the board last said it started (the job's first when it
    // said none), never one of the lines written into it after it hung.
    const long said = long(rig.printer->boardLine());
    EXPECT_EQ(recorded, said > 0 ? said : 1) << "board ran " << ran;
    EXPECT_LE(recorded, ran + 1) << "board ran " << ran;
}

// The board hangs before it has said any line of the job (it never answers
// M39): the record names the job's first line, not the last one written.
TEST(BoardTrust, ABoardThatHangsBeforeItSaidALineLeavesTheRecordAtTheFirstLine)
{
    PrintRig rig({"--time-scale", "4", "--answer", "M39,none"});
    ASSERT_TRUE(rig.start());
    fastWatch(rig);
    ASSERT_TRUE(preheat(rig));
    rig.startJob(rig.fileWith("a.gcode", movesFile(2000)));
    // The board hangs as the job's first line arrives. (M39 is asked only
    // while a job prints: its first M39 left unanswered, passed by the
    // answers after it, is a silence like any other, a hang of a moment
    // drops one question too, and a job that meets it first asks the board
    // for its line, which this board never says. It ends the same way.)
    ASSERT_TRUE(rig.waitBoardLine("HC N1 G90"));
    ASSERT_EQ(rig.board.control("ready stuck"), "ok");
    EXPECT_EQ(rig.waitJob(), -1);
    EXPECT_TRUE(rig.printer->jobLostBoard());
    EXPECT_EQ(rig.printer->boardLine(), -1);
    EXPECT_EQ(rig.abortQuit().LineNum.toStdString(), "1");
}

// The same hang, but the board comes back after the job held: the lines
// written into it before the hold are gone. The job never skips them: the
// lines it keeps go again from the board's own line before the held one,
// and the job ends well, every line run once and in order.
TEST(BoardTrust, ABoardBackFromAHangThatLostLinesGetsThemAgain)
{
    PrintRig rig({"--time-scale", "4"});
    ASSERT_TRUE(rig.start());
    fastWatch(rig);
    ASSERT_TRUE(preheat(rig));
    BoardNews news(rig.printer);
    rig.startJob(rig.fileWith("a.gcode", movesFile(600)));
    ASSERT_TRUE(rig.waitBoardLine("HC N30 G1 X24 Y20 E26 F3000"));
    ASSERT_EQ(rig.board.control("ready stuck"), "ok");
    ASSERT_TRUE(spinUntil([&] { return news.heard(Printer::BoardLinkLost); })) << "the job did not hold";
    ASSERT_EQ(rig.board.control("ready auto"), "ok");
    EXPECT_EQ(rig.waitJob(), 0) << rig.jobAccount();
    std::vector<long> numbers, expected;
    for (const std::string& l : rig.board.executed())
        if (numberOf(l) > 0)
            numbers.push_back(numberOf(l));
    for (long n = 1; n <= 604; ++n)
        expected.push_back(n);
    EXPECT_EQ(numbers, expected);
}

// A board that restarts by itself as line 60 starts says "start" first: the
// job sends it nothing more (no move of the job ends on it after its start
// report), fails, and switches the heaters off.
TEST(BoardTrust, NoLineRunsOnABoardAfterItSaidItRestarted)
{
    PrintRig rig({"--time-scale", "1", "--restart-line", "60"});
    ASSERT_TRUE(rig.start());
    fastWatch(rig);
    ASSERT_TRUE(preheat(rig));
    BoardNews news(rig.printer);
    rig.startJob(rig.fileWith("a.gcode", movesFile(300)));
    EXPECT_EQ(rig.waitJob(), -1);
    EXPECT_TRUE(news.heard(Printer::BoardRestarted));
    const Lines done = rig.board.executed();
    const auto start = std::find(done.begin(), done.end(), "start");
    ASSERT_NE(start, done.end());
    Lines after;
    for (auto it = start + 1; it != done.end(); ++it)
        if (it->rfind("HC ", 0) == 0)
            after.push_back(*it);
    EXPECT_TRUE(after.empty()) << after.size() << " lines ran after the restart, the first: " << after.front();
    const Lines cx = rig.cxCommands();
    EXPECT_NE(std::find(cx.begin(), cx.end(), "M136 S0 T0"), cx.end());
}

struct LieCase {
    const char* name;
    const char* fault; // the simulator's temp-fault
};

const LieCase kLies[] = {
    {"NotANumber", "nan"}, {"Infinite", "inf"},     {"FarBelowZero", "-300"},
    {"FarTooHot", "9999"}, {"ErrorLine", "error"}, {"NoAnswer", "none"},
};

void PrintTo(const LieCase& c, std::ostream* os) { *os << c.name; }

class BoardLies : public ::testing::TestWithParam<LieCase> {};

// Mid-print the temperature answers become impossible, an "Error:" line or
// nothing: the job stops within seconds, fails, the heaters go off, the
// operator is told (the hub's board news) and the log says why.
TEST_P(BoardLies, TheJobStopsWithTheHeatersOff)
{
    const LieCase& c = GetParam();
    PrintRig rig({"--time-scale", "4"});
    ASSERT_TRUE(rig.start());
    fastWatch(rig);
    ASSERT_TRUE(preheat(rig));
    BoardNews news(rig.printer);
    rig.startJob(rig.fileWith("a.gcode", movesFile(1500)));
    ASSERT_TRUE(rig.waitBoardLine("HC N30 G1 X24 Y20 E26 F3000"));
    const size_t at = rig.board.transcript().size();
    ASSERT_EQ(rig.board.control(std::string("temp-fault ") + c.fault), "ok");
    EXPECT_EQ(rig.waitJob(), -1);
    EXPECT_TRUE(news.heard(Printer::BoardFault));
    EXPECT_TRUE(heatersOffAfter(rig, at));
    EXPECT_LT(lastNumberExecuted(rig), 1000) << "the job printed on";
    const std::string log = rig.logText();
    EXPECT_TRUE(log.find("the board reports") != std::string::npos
                || log.find("reported no temperature") != std::string::npos);
    const size_t silent = log.find("the board has left");
    EXPECT_EQ(silent, std::string::npos) << "taken for a silent board: "
                                         << log.substr(silent == std::string::npos ? 0 : silent, 120);
}

INSTANTIATE_TEST_SUITE_P(Answers, BoardLies, ::testing::ValuesIn(kLies),
                         [](const ::testing::TestParamInfo<LieCase>& i) { return std::string(i.param.name); });

// Heating towards a reading that cannot be (nan) ends the job within
// seconds, at the watch's verdict; heating that never reaches its target
// (the extruder stays at 100) ends it at the heat limit, a heater fault that
// names the extruder. Neither heats on for ever, and no line of the file
// goes.
void heatingEnds(const char* fault, bool byLimit)
{
    PrintRig rig({"--time-scale", "0", "--temp-fault", fault});
    ASSERT_TRUE(rig.start());
    fastWatch(rig);
    BoardNews news(rig.printer);
    if (byLimit)
        rig.printer->setHeatWatch(BoardWatch::kHeatWatchMs, 1500);
    rig.startJob(rig.fileWith("a.gcode", movesFile(20)));
    EXPECT_EQ(rig.waitJob(), -1);
    EXPECT_TRUE(news.heard(Printer::BoardFault));
    int heater = -1;
    const int finding = rig.printer->heaterFault(&heater);
    if (byLimit) {
        EXPECT_TRUE(rig.waitLog("the extruder did not reach its target"));
        EXPECT_EQ(finding, Printer::HeaterDidNotHeat);
        EXPECT_EQ(heater, 0);
    } else {
        EXPECT_EQ(finding, Printer::HeaterReadingsUnfit);
    }
    for (const std::string& l : rig.hcLines())
        EXPECT_LT(numberOf("HC " + l), 0) << "the job printed: " << l;
    const std::string state = rig.board.control("state");
    EXPECT_NE(state.find("/0 B:"), std::string::npos) << state;
}

TEST(BoardTrust, HeatingTowardsAReadingThatCannotBeEndsTheJob) { heatingEnds("nan", false); }

TEST(BoardTrust, HeatingThatNeverArrivesEndsTheJobAtItsLimit) { heatingEnds("100", true); }

// The link drops right after the line before the file's "M140 S70", which
// the loop sends unnumbered: the job holds at it as at a numbered line, and
// the board gets it once, in its place.
TEST(BoardTrust, AnUnnumberedLineIsDeliveredOrHeld)
{
    PrintRig rig({"--time-scale", "0", "--link-drop", "24,2"});
    ASSERT_TRUE(rig.start());
    fastWatch(rig, Silence::OnlyHolds);
    std::string text = movesFile(20) + "M140 S70\n";
    for (int i = 21; i <= 40; ++i)
        text += "G1 X" + std::to_string(i % 2 ? 20 : 24) + " Y20 E" + std::to_string(i) + " F3000\n";
    rig.startJob(rig.fileWith("a.gcode", text));
    EXPECT_EQ(rig.waitJob(), 0);
    const Lines hc = rig.hcLines();
    const auto m140 = std::find(hc.begin(), hc.end(), "M140 S70");
    ASSERT_NE(m140, hc.end()) << "the board never got the file's M140";
    EXPECT_EQ(std::count(hc.begin(), hc.end(), "M140 S70"), 1);
    ASSERT_NE(m140, hc.begin());
    EXPECT_EQ((m140 - 1)->rfind("N24 ", 0), 0u) << *(m140 - 1);
    ASSERT_NE(m140 + 1, hc.end());
    EXPECT_EQ((m140 + 1)->rfind("N25 ", 0), 0u) << *(m140 + 1);
}

// A power-loss resume whose link drops as the way back's first move (the
// lift, numbered with the line before the resumed one) arrives: the way
// back to the part (unnumbered) is held, not lost, so the head goes back
// over the part before it primes and prints there.
//
// Where the link drops among the lines after the lift depends on how many
// the job wrote before the simulator took the lift in. When the link took
// the whole way back, the job holds at the resumed line itself: the board's
// last line (19, the lift's, or 20) tells whether it has it, and the job
// prints on either way. The way back reached the board once, before the
// part's lines.
TEST(BoardTrust, AResumesWayBackIsDeliveredOrHeld)
{
    PrintRig rig({"--time-scale", "0", "--link-drop", "19,2"});
    rig.config->PowerOff = true;
    rig.config->PrintingPowerOff = true;
    rig.config->saveSystem();
    rig.config->savePrinter();
    ASSERT_TRUE(rig.start());
    fastWatch(rig, Silence::OnlyHolds);
    rig.board.control("power-cut");
    // The restart is heard before the job starts: heard during the job, it
    // would rightly end it.
    ASSERT_TRUE(rig.waitLog("the board says it has started"));
    const QString file = rig.fileWith("resume.gcode", movesFile(40), "/data/model/history");
    FILESNAMESPACE::PowerOffRecord rec = FILESNAMESPACE::CPowerSavingModeFile::defaultRecord();
    rec.PowerFlag = "ON";
    rec.LineNum = "20";
    rec.FileName = qmsdk::printerPath(file);
    rec.TempRight = 210;
    rec.TempPlat = 60;
    rec.Speed = 100;
    ASSERT_GT(FILESNAMESPACE::CPowerSavingModeFile::instance()->writeFile(rec), 0);
    rig.grantPowerOffResume(file); // the operator's "Yes"
    const int result = rig.runJob(file);
    const Lines hc = rig.hcLines();
    const auto lift = std::find_if(hc.begin(), hc.end(), [](const std::string& l) { return l.rfind("N19 G1 Z", 0) == 0; });
    EXPECT_EQ(result, 0) << rig.jobAccount();
    ASSERT_NE(lift, hc.end());
    const auto resumed = std::find_if(lift + 1, hc.end(), [](const std::string& l) { return l.rfind("N", 0) == 0; });
    const Lines between(lift + 1, resumed);
    EXPECT_EQ(std::count_if(between.begin(), between.end(),
                            [](const std::string& l) { return l.rfind("G1 X", 0) == 0 && l.find(" F6000") != std::string::npos; }),
              1)
        << "the way back to the part is missing";
}

// Paused in the middle of a 20 mm relative (M83) extrusion and resumed: the
// board lays the line's 20 mm once in all, not the part it had laid plus
// the whole line again.
TEST(BoardTrust, APauseUnderM83LaysThePausedLineOnce)
{
    // Line 7 takes ten seconds of real time (100 s of the board's at F60,
    // its clock ten times as fast), so a test held off its core for seconds
    // still finds the head in its middle, as at the board's own pace with
    // F600; the homing and the end's park (its lift to Z600 at F800, 45 s
    // at the board's pace) take a tenth of their time.
    PrintRig rig({"--time-scale", "10"});
    ASSERT_TRUE(rig.start());
    fastWatch(rig, Silence::OnlyHolds);
    ASSERT_TRUE(preheat(rig));
    const std::string text = "G90\nM83\nG92 E0\nG1 Z0.3 F420\nG1 X10 Y10 F3000\nG1 X20 Y10 E1 F600\n"
                             "G1 X120 Y10 E20 F60\nG1 X130 Y10 E1 F600\n";
    rig.startJob(rig.fileWith("a.gcode", text));
    // Into line 7 (X from 20 to 120).
    ASSERT_TRUE(spinUntil([&] {
        const std::string s = rig.board.control("state");
        const size_t x = s.find("X:");
        return s.find(" line:7 ") != std::string::npos && x != std::string::npos && std::stod(s.substr(x + 2)) > 30;
    }));
    rig.printer->pausePrint();
    ASSERT_TRUE(spinUntil([&] { return rig.printer->isPaused(); }));
    rig.printer->continuePrint();
    EXPECT_EQ(rig.waitJob(), 0);
    double line7 = 0;
    int pieces = 0;
    for (const auto& m : rig.board.filament())
        if (numberOf(m.frame) == 7) {
            line7 += m.mm;
            ++pieces;
        }
    EXPECT_EQ(pieces, 2) << "the line was not paused in its middle";
    EXPECT_NEAR(line7, 20.0, 0.01);
}

// The board pauses by itself (it stops in the middle of a line, drops what
// it holds and reports "M38 Pause: N:..", unasked). The job holds at the
// line the report names and, resumed, runs every line from there: each
// line of the file ends on the board exactly once. Held at line 14 first
// (the ready line kept at 1, so no line is on its way), the board frees its
// ready line right after its report, as it does once its buffer is
// dropped: no line may reach it after the report (the executed log shows
// the report where it came), and the job must resume. The writer used to
// refill the freed buffer before the reader handed the report over: lines
// after the paused one ran from the paused spot. Without the hold, a line
// the loop wrote as the board paused crosses the report on the wire and
// may run; then the job must fail, naming why: never end well with lines
// missing. The report used to be dropped as a stray answer: the loop went
// on after the dropped lines and the job ended as a success.
void boardPausesItself(bool heldFirst)
{
    PrintRig rig({"--time-scale", "10"});
    ASSERT_TRUE(rig.start());
    fastWatch(rig, Silence::OnlyHolds);
    ASSERT_TRUE(preheat(rig));
    std::string text = "G90\nM82\nG92 E0\nG1 Z0.3 F420\n";
    for (int i = 1; i <= 16; ++i) // a second each at this pace
        text += "G1 X" + std::string(i % 2 ? "120" : "20") + " Y20 E" + std::to_string(i) + " F600\n";
    if (heldFirst) {
        ASSERT_EQ(rig.board.control("hold-line 14"), "ok");
    }
    rig.startJob(rig.fileWith("a.gcode", text));
    ASSERT_TRUE(rig.waitBoardLine(heldFirst ? "HC N14 G1 X20 Y20 E10 F600" : "HC N12 G1 X20 Y20 E8 F600"));
    const std::string before = rig.board.control("state");
    ASSERT_EQ(rig.board.control("out-of-turn M38"), "ok");
    ASSERT_NE(before.find("moving:1"), std::string::npos) << "the board was between lines: " << before;
    if (heldFirst) {
        ASSERT_EQ(rig.board.control("hold-line 0"), "ok");
    }
    ASSERT_TRUE(spinUntil([&] { return rig.printer->isPaused() || rig.done; }, 180000)) << rig.jobAccount();
    if (rig.printer->isPaused())
        rig.printer->continuePrint();
    const int result = rig.waitJob();
    if (heldFirst || result == 0) {
        EXPECT_EQ(result, 0) << rig.errors.join(" / ").toStdString();
        std::vector<long> lines;
        for (const std::string& l : rig.board.executed())
            if (numberOf(l) > 0)
                lines.push_back(numberOf(l));
        std::vector<long> each(20);
        for (size_t i = 0; i < each.size(); ++i)
            each[i] = long(i) + 1;
        EXPECT_EQ(lines, each);
        if (heldFirst) {
            // Between the board's report and the job's park no numbered line ran.
            const Lines ran = rig.board.executed();
            const auto report = std::find_if(ran.begin(), ran.end(),
                                             [](const std::string& l) { return l.rfind("M38 Pause: ", 0) == 0; });
            ASSERT_NE(report, ran.end()) << "the board did not pause";
            Lines afterReport;
            for (auto i = std::next(report); i != ran.end() && i->rfind("HC G1 Y", 0) != 0; ++i)
                if (numberOf(*i) > 0)
                    afterReport.push_back(*i);
            EXPECT_EQ(afterReport, Lines()) << "lines ran on the paused board";
        }
    } else {
        EXPECT_TRUE(rig.waitLog("which lines between it ran cannot be told, the job ends"));
    }
}

TEST(BoardTrust, ABoardThatPausesItselfHoldsTheJobAtItsLine) { boardPausesItself(true); }

TEST(BoardTrust, ABoardThatPausesItselfMidJobNeverEndsItWithLinesMissing) { boardPausesItself(false); }

// A board that answers every query but M39 cannot say which line it ran:
// the job is not left asking it for ever, it ends as failed, and its
// record names its first line (the board said none). The watch is the
// production one: the job's question, asked again each second, can be all
// the link sends for a while, and the shrunk watch's five in a row would
// race the job's own five unanswered M39s for the verdict.
TEST(BoardTrust, ABoardThatNeverSaysItsLineEndsTheJob)
{
    PrintRig rig({"--time-scale", "0", "--answer", "M39,none"});
    ASSERT_TRUE(rig.start());
    rig.shortenLinkLimits();
    rig.startJob(rig.fileWith("a.gcode", movesFile(40)));
    EXPECT_EQ(rig.waitJob(), -1);
    EXPECT_EQ(rig.printer->boardLoss(), Printer::BoardUnsure);
    EXPECT_TRUE(rig.printer->jobLostBoard());
    EXPECT_EQ(rig.abortQuit().LineNum.toStdString(), "1");
}

// A verdict that ended a job stands until the next job, whatever the
// watch, the link and the job's thread report after it, in any order: a
// lost link or silence heard later, and answers coming back, do not turn
// it into a fine board (a watch that saw queries unanswered while the job
// failed took the job's "unsure" for silence, and the next answer cleared
// it); a silence heard once the job has ended is told in front of it, and
// it stands again with the answers. The next job watches afresh.
TEST(BoardTrust, AVerdictThatEndedTheJobOutlastsALaterLossAndAnswers)
{
    PrintRig rig;
    ASSERT_TRUE(rig.start());
    for (int verdict : {int(Printer::BoardRestarted), int(Printer::BoardUnsure), int(Printer::BoardFault)}) {
        for (int later : {int(Printer::BoardLinkLost), int(Printer::BoardSilent)}) {
            rig.printer->clearAbortRequest();
            rig.printer->reportBoardLost(verdict);
            rig.printer->reportBoardLost(later);
            // Idle, a silence is told in front of it (it hides no silent
            // board); a lost link is not.
            EXPECT_EQ(rig.printer->boardLoss(), later == Printer::BoardSilent ? later : verdict) << "after " << later;
            rig.printer->reportBoardBack();
            EXPECT_EQ(rig.printer->boardLoss(), verdict) << "after " << later << " and answers";
        }
    }
    rig.printer->clearAbortRequest();
    EXPECT_EQ(rig.printer->boardLoss(), Printer::BoardFine);
    // A lost link or silence alone ends with the answers.
    for (int lost : {int(Printer::BoardLinkLost), int(Printer::BoardSilent)}) {
        rig.printer->reportBoardLost(lost);
        rig.printer->reportBoardBack();
        EXPECT_EQ(rig.printer->boardLoss(), Printer::BoardFine);
    }
}

// A lost link holds the work that runs; when the board answers again that
// work goes on with what the board holds, and only a board nothing runs on
// is stopped (what it kept is nobody's) and given its targets afresh. A
// levelling run held while its "still" answers came late lost its next
// descent to that stop and waited for a head that never came.
struct BackCase {
    const char* name;
    int status;
    bool stopped;
};

void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }

class BoardBack : public ::testing::TestWithParam<BackCase> {};

TEST_P(BoardBack, StopsTheBoardOnlyWhenNothingRuns)
{
    const BackCase& c = GetParam();
    PrintRig rig({"--time-scale", "1"});
    ASSERT_TRUE(rig.start());
    const auto word = [&](const std::string& key) {
        std::istringstream in(rig.board.control("state"));
        std::string w;
        while (in >> w)
            if (w.compare(0, key.size() + 1, key + ":") == 0)
                return w.substr(key.size() + 1);
        return std::string();
    };
    rig.printer->setStatus(c.status);
    // Four seconds of one move, under way when the link is lost and back.
    ASSERT_EQ(rig.printer->sendHcCmd(QStringLiteral("G1 X40 F600")), 0);
    ASSERT_TRUE(spinUntil([&] { return word("moving") == "1"; }));
    rig.printer->reportBoardLost(Printer::BoardLinkLost);
    rig.printer->reportBoardBack();
    EXPECT_TRUE(spinUntil([&] { return word("moving") == "0" && word("queued") == "0"; }));
    rig.printer->setStatus(0);
    const Lines t = rig.board.transcript();
    EXPECT_EQ(std::find(t.begin(), t.end(), "CX M112") != t.end(), c.stopped);
    EXPECT_EQ(std::stod(word("X")) < 39.9, c.stopped) << word("X");
}

INSTANTIATE_TEST_SUITE_P(BoardTrust, BoardBack,
                         ::testing::Values(BackCase{"Idle", 0, true}, BackCase{"Levelling", 10, false},
                                           BackCase{"PreparingAJob", 2, false}),
                         [](const ::testing::TestParamInfo<BackCase>& i) { return std::string(i.param.name); });

// A slow board answers every query, only late, within the link's own
// second: its poll cycles take seconds, its temperature comes once a cycle.
// It is slow, not at fault: the job heats, prints every line and ends well,
// with the production watch.
class SlowBoard : public ::testing::TestWithParam<int> {};

TEST_P(SlowBoard, RunsTheJobToItsEnd)
{
    PrintRig rig({"--time-scale", "20", "--slow", std::to_string(GetParam())});
    ASSERT_TRUE(rig.start());
    BoardNews news(rig.printer);
    EXPECT_EQ(rig.runJob(rig.fileWith("a.gcode", movesFile(300))), 0) << rig.errors.join(" / ").toStdString();
    EXPECT_TRUE(news.news.empty()) << "the board was reported lost (" << news.news.front() << ")";
    EXPECT_EQ(lastNumberExecuted(rig), 304);
}

INSTANTIATE_TEST_SUITE_P(Answers, SlowBoard, ::testing::Values(300, 800),
                         [](const ::testing::TestParamInfo<int>& i) { return "Ms" + std::to_string(i.param); });

// Answers that do not belong to the question asked: one that comes after the
// link gave up on its query, one that comes twice, one nobody asked for.
// Each is dropped, the link is in step at the next answer, and the job takes
// no decision on another query's answer: it runs every line once and ends
// well (a link one answer behind took the poller's answers for the job's
// M120 and M39, and failed the job at its end).
struct StrayCase {
    const char* name;
    const char* fault; // a control command of the simulator
    bool duringJob;    // given once the job runs (else before it starts)
    // The answer is surely another query's (a late one is the query's own
    // when the reader, held up by a busy machine, looks only after it came).
    bool surelyStray;
};

const StrayCase kStrays[] = {
    {"Late", "answer M121 late 1500 1", false, false},
    {"Twice", "answer M120 twice 1", false, true},
    {"OutOfTurn", "out-of-turn M122", true, true},
};

void PrintTo(const StrayCase& c, std::ostream* os) { *os << c.name; }

class StrayAnswer : public ::testing::TestWithParam<StrayCase> {};

TEST_P(StrayAnswer, TakesNoDecisionAndTheLinkIsBackInStep)
{
    const StrayCase& c = GetParam();
    PrintRig rig({"--time-scale", "0"});
    ASSERT_TRUE(rig.start());
    fastWatch(rig, Silence::OnlyHolds);
    BoardNews news(rig.printer);
    if (!c.duringJob) {
        ASSERT_EQ(rig.board.control(c.fault), "ok");
    }
    rig.startJob(rig.fileWith("a.gcode", movesFile(40)));
    if (c.duringJob) {
        ASSERT_TRUE(rig.waitBoardLine("HC N10 G1 X24 Y20 E6 F3000"));
        ASSERT_EQ(rig.board.control(c.fault), "ok");
    }
    EXPECT_EQ(rig.waitJob(), 0) << rig.errors.join(" / ").toStdString();
    if (c.surelyStray) {
        EXPECT_TRUE(rig.waitLog("is dropped")) << "the stray answer never came";
    }
    std::vector<long> lines;
    for (const std::string& l : rig.board.executed())
        if (numberOf(l) > 0)
            lines.push_back(numberOf(l));
    std::vector<long> each(44);
    for (size_t i = 0; i < each.size(); ++i)
        each[i] = long(i) + 1;
    EXPECT_EQ(lines, each);
    EXPECT_TRUE(news.news.empty()) << "the board was reported lost (" << news.news.front() << ")";
    // In step after: a question is answered by its own answer.
    for (const char* q : {"M120", "M39", "M122"})
        EXPECT_EQ(rig.printer->link()->ask(q, {}).toStdString().rfind(std::string(q) + " ", 0), 0u) << q;
}

INSTANTIATE_TEST_SUITE_P(Answers, StrayAnswer, ::testing::ValuesIn(kStrays),
                         [](const ::testing::TestParamInfo<StrayCase>& i) { return std::string(i.param.name); });

// A fault is a lasting condition. A few temperature answers that cannot be
// (the simulator lies for that many answers, then tells the truth again),
// fewer than the watch judges on, leave a print or a preheat going with the
// heaters at their targets: no verdict, no heaters-off. One "nan" used to
// end a good print and a preheat.
struct ShortLie {
    const char* name;
    const char* fault; // the simulator's control command
    bool job;          // during a job (else idle, preheated)
};

const ShortLie kShortLies[] = {
    {"OneNanMidJob", "temp-fault nan 1", true},
    {"OneNanWhilePreheated", "temp-fault nan 1", false},
    {"AFewInfinitesMidJob", "temp-fault inf 4", true},
};

void PrintTo(const ShortLie& c, std::ostream* os) { *os << c.name; }

class ShortLies : public ::testing::TestWithParam<ShortLie> {};

TEST_P(ShortLies, LeaveTheWorkGoing)
{
    const ShortLie& c = GetParam();
    PrintRig rig({"--time-scale", "4"});
    ASSERT_TRUE(rig.start());
    ASSERT_TRUE(preheat(rig));
    BoardNews news(rig.printer);
    bool preheatEnded = false;
    QObject caseOnly; // the hub outlives the case; its listener here does not
    QObject::connect(rig.printer, &Printer::sig_printerPreheatEnded, &caseOnly, [&] { preheatEnded = true; });
    if (c.job) {
        rig.startJob(rig.fileWith("a.gcode", movesFile(600)));
        ASSERT_TRUE(rig.waitBoardLine("HC N30 G1 X24 Y20 E26 F3000"));
    } else {
        rig.printer->setPreheatFlags(0, 1, 0);
        rig.printer->setPreheatFlags(2, 1, 0);
    }
    const size_t at = rig.board.transcript().size();
    ASSERT_EQ(rig.board.control(c.fault), "ok");
    // The lie was read, and the truth after it.
    ASSERT_TRUE(rig.waitLog("plausible again"));
    EXPECT_FALSE(heatersOffAfter(rig, at)) << "the heaters were switched off";
    EXPECT_FALSE(rig.printer->heatingRefused());
    if (c.job) {
        EXPECT_EQ(rig.waitJob(), 0) << rig.errors.join(" / ").toStdString();
        EXPECT_EQ(lastNumberExecuted(rig), 604);
    } else {
        const std::string state = rig.board.control("state");
        EXPECT_NE(state.find("/210 B:"), std::string::npos) << state;
        EXPECT_EQ(rig.printer->wantedTarget(0), 210);
        EXPECT_EQ(rig.printer->isPreheating(0), 1);
        EXPECT_FALSE(preheatEnded);
    }
    EXPECT_TRUE(news.news.empty()) << "the board was reported lost (" << news.news.front() << ")";
    EXPECT_EQ(rig.printer->boardLoss(), Printer::BoardFine);
}

INSTANTIATE_TEST_SUITE_P(Answers, ShortLies, ::testing::ValuesIn(kShortLies),
                         [](const ::testing::TestParamInfo<ShortLie>& i) { return std::string(i.param.name); });

// While the temperature reports cannot be, too few in a row yet for a
// fault, the heaters keep their targets and nothing new heats: idle, a
// command that would raise a target is refused (the window is told), one
// that lowers it or switches it off goes. A good report ends the doubt.
// Nine answers lie; the board's answers come 0.8 s late (within the link's
// second), so the doubt lasts nine poll cycles, as long as the case needs.
// The doubt is counted in answers and its length is the lateness itself: the
// board's lateness and the link's clock (its second, the poll's cycle) run
// kDoubtClock times faster, so the link judges the board as at its pace.
// The closest margin is the 0.2 s between an answer's lateness and the
// link's second (40 ms here, as in the levelling cases whose answers come
// late); a doubt that ended before the case's steps fails the case, it
// cannot pass it. Its nine cycles still last seconds.
constexpr int kDoubtClock = 5;

TEST(BoardTrust, NothingNewHeatsWhileTheReadingsAreInDoubt)
{
    PrintRig rig({"--time-scale", "0", "--slow", std::to_string(800 / kDoubtClock)});
    rig.scaleLinkClock(kDoubtClock);
    ASSERT_TRUE(rig.start());
    ASSERT_TRUE(preheat(rig));
    int refused = 0;
    QObject caseOnly; // the hub outlives the case; its listener here does not
    QObject::connect(rig.printer, &Printer::sig_printerHeatingRefused, &caseOnly, [&] { ++refused; });
    const auto target = [&](const char* heater) {
        const std::string s = rig.board.control("state"), key = std::string(" ") + heater + ":";
        const size_t at = s.find('/', s.find(key));
        return s.substr(at + 1, s.find(' ', at) - at - 1);
    };
    ASSERT_EQ(rig.board.control("temp-fault nan 9"), "ok");
    ASSERT_TRUE(rig.waitLog("temperature that cannot be"));
    rig.printer->heatingDo(0, 230);
    rig.printer->heatingDo(2, 80);
    EXPECT_EQ(refused, 2);
    EXPECT_EQ(rig.printer->wantedTarget(0), 210);
    EXPECT_EQ(target("T0"), "210");
    EXPECT_EQ(target("B"), "60");
    rig.printer->heatingDo(0, 200);
    rig.printer->heatingDo(2, 0);
    EXPECT_EQ(refused, 2);
    EXPECT_EQ(target("T0"), "200");
    EXPECT_EQ(target("B"), "0");
    ASSERT_TRUE(rig.waitLog("plausible again"));
    EXPECT_EQ(rig.printer->boardLoss(), Printer::BoardFine);
    rig.printer->heatingDo(0, 230);
    EXPECT_EQ(refused, 2);
    EXPECT_EQ(target("T0"), "230");
}

// A board that answers every temperature query 1.2 s late, after the link
// gave up on it, for a long stretch: each late answer carries a reading and
// is taken as one (a change of the extruder's temperature reaches the
// program through them), and a board that gives its temperature, late, is
// never judged to give none. Idle, the preheat stays; a job prints to its
// end. The late answers used to be dropped, and within seconds the board
// "had reported no temperature": the preheat ended and the job was killed.
class LateTemperature : public ::testing::TestWithParam<bool> {};

TEST_P(LateTemperature, IsAReadingAndNoVerdict)
{
    const bool job = GetParam();
    PrintRig rig({"--time-scale", "1"});
    ASSERT_TRUE(rig.start());
    ASSERT_TRUE(preheat(rig));
    BoardNews news(rig.printer);
    ASSERT_EQ(rig.board.control("answer M105 late 1200"), "ok");
    if (job)
        rig.startJob(rig.fileWith("a.gcode", movesFile(300)));
    // The extruder cools by 60 degrees and heats back at 3 degrees a
    // second: only a late answer can tell the program.
    ASSERT_EQ(rig.board.control("temp e 150"), "ok");
    EXPECT_TRUE(spinUntil([&] { return rig.printer->currentTemperature(0) < 200; }, 30000))
        << "no late answer was taken as a reading: " << rig.printer->currentTemperature(0);
    const auto queries = [&] {
        const Lines t = rig.board.transcript();
        return size_t(std::count(t.begin(), t.end(), "CX M105"));
    };
    const size_t from = queries();
    if (job) {
        EXPECT_EQ(rig.waitJob(), 0) << rig.errors.join(" / ").toStdString();
        EXPECT_EQ(lastNumberExecuted(rig), 304);
    }
    // A long stretch: fifteen late answers more (a verdict came within five).
    ASSERT_TRUE(spinUntil([&] { return queries() >= from + 15; }));
    EXPECT_TRUE(news.news.empty()) << "the board was reported lost (" << news.news.front() << ")";
    EXPECT_EQ(rig.printer->boardLoss(), Printer::BoardFine);
    EXPECT_FALSE(rig.printer->heatingRefused());
    EXPECT_EQ(rig.logText().find("reported no temperature"), std::string::npos);
    if (!job)
        EXPECT_EQ(rig.printer->wantedTarget(0), 210);
    ASSERT_EQ(rig.board.control("answer M105 normal"), "ok");
}

INSTANTIATE_TEST_SUITE_P(Answers, LateTemperature, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Job" : "Idle"; });

// A weak extruder heater (0.1 degrees a simulated second) takes half an
// hour from 25 to 210 degrees: a job waits for it as long as it keeps
// rising, and prints. The board's clock runs 90 times as fast, and so does
// the job's overall limit (an hour: 40 s); the clock's old limit of 20
// minutes, scaled so, ended such a job at 13 s with the extruder still
// rising (the heat takes 21 s). The limit is looked at on a report that
// shows no gain of 2 degrees, so the poll runs on the link's clock
// kRisingClock times faster too: a report then shows what it shows on a
// board thirty times as fast at the poll's own pace (0.6 degrees of this
// heater a cycle, and a busy machine's lateness added), where at the poll's
// own pace every report here would show a gain and the limit would never be
// looked at. The link's second (a third of one here) is held against
// answers the board gives at once.
constexpr int kRisingClock = 3;

TEST(BoardTrust, AHeaterStillRisingIsWaitedFor)
{
    PrintRig rig({"--time-scale", std::to_string(30 * kRisingClock), "--heat-rate", "0.1,0.8"});
    rig.scaleLinkClock(kRisingClock);
    ASSERT_TRUE(rig.start());
    rig.printer->setHeatWatch(BoardWatch::kHeatWatchMs, BoardWatch::kHeatLimitMs / (30 * kRisingClock));
    rig.startJob(rig.fileWith("a.gcode", movesFile(20)));
    EXPECT_EQ(rig.waitJob(), 0) << rig.errors.join(" / ").toStdString();
    EXPECT_EQ(lastNumberExecuted(rig), 24);
}

// The weakest extruder heater a job waits for, 0.1 degrees a second, on the
// board's clock run ten times as fast and the watch's period shortened as
// much: what the heater gains in a period is what it gains on the machine,
// while the poll's cycle and a reading's lateness weigh ten times as much
// as they do there. It is waited for and prints.
const int kHeatScale = 10;

TEST(BoardTrust, TheWeakestHeaterIsWaitedFor)
{
    PrintRig rig({"--time-scale", std::to_string(kHeatScale), "--heat-rate", "0.1,0.8"});
    ASSERT_TRUE(rig.start());
    rig.printer->setHeatWatch(BoardWatch::kHeatWatchMs / kHeatScale, BoardWatch::kHeatLimitMs);
    rig.startJob(rig.fileWith("a.gcode", movesFile(20)), 42, 0);
    EXPECT_EQ(rig.waitJob(), 0) << rig.errors.join(" / ").toStdString();
    EXPECT_EQ(lastNumberExecuted(rig), 24);
}

// The same heater stops rising (it loses its hold, and its reading stands):
// the watch judges it, before the overall limit, and the heaters go off.
TEST(BoardTrust, TheWeakestHeaterIsJudgedOnceItStopsRising)
{
    PrintRig rig({"--time-scale", std::to_string(kHeatScale), "--heat-rate", "0.1,0.8"});
    ASSERT_TRUE(rig.start());
    rig.printer->setHeatWatch(BoardWatch::kHeatWatchMs / kHeatScale, 10 * BoardWatch::kHeatWatchMs / kHeatScale);
    rig.startJob(rig.fileWith("a.gcode", movesFile(20)), 210, 0);
    ASSERT_TRUE(spinUntil([&] { return rig.printer->currentTemperature(0) >= 30; }, 60000));
    ASSERT_EQ(rig.board.control("heater-loss e 0"), "ok");
    EXPECT_EQ(rig.waitJob(), -1);
    EXPECT_TRUE(rig.waitLog("the extruder gained less than 2 degrees"));
    EXPECT_LT(lastNumberExecuted(rig), 0) << "the job printed";
    const std::string state = rig.board.control("state");
    EXPECT_NE(state.find("/0 B:"), std::string::npos) << state;
}

// Heating judged by its progress, with the watch's period shortened: a
// heater that keeps gaining (0.15 degrees a simulated second on a board
// eight times as fast, 1.2 a second; the watch asks 2 degrees in 5 s) is
// waited for and the job prints; one whose
// reading stands still (the sensor says 100, whatever the heater does) ends
// the job after one period, long before the overall limit, with a message.
// The rising heater gains 6 degrees a period, three times what the watch
// asks, as it did at half the pace with twice the period; the 3.3 s left of
// a period when it has gained its 2 is what a simulator held off its core
// may take from it (its clock stands meanwhile).
struct HeatPace {
    const char* name;
    std::vector<std::string> boardArgs;
    int extruder; // the job's target
    int periodMs;
    bool prints;
};

void PrintTo(const HeatPace& c, std::ostream* os) { *os << c.name; }

class HeatProgress : public ::testing::TestWithParam<HeatPace> {};

TEST_P(HeatProgress, DecidesTheWait)
{
    const HeatPace& c = GetParam();
    PrintRig rig(c.boardArgs);
    ASSERT_TRUE(rig.start());
    BoardNews news(rig.printer);
    rig.printer->setHeatWatch(c.periodMs, BoardWatch::kHeatLimitMs);
    rig.startJob(rig.fileWith("a.gcode", movesFile(20)), c.extruder, 0);
    const int result = rig.waitJob();
    if (c.prints) {
        EXPECT_EQ(result, 0) << rig.errors.join(" / ").toStdString();
        EXPECT_EQ(lastNumberExecuted(rig), 24);
        EXPECT_FALSE(news.heard(Printer::BoardFault));
    } else {
        EXPECT_EQ(result, -1);
        EXPECT_TRUE(news.heard(Printer::BoardFault));
        EXPECT_TRUE(rig.waitLog("the extruder gained less than 2 degrees"));
        EXPECT_LT(lastNumberExecuted(rig), 0) << "the job printed";
    }
}

INSTANTIATE_TEST_SUITE_P(
    BoardTrust, HeatProgress,
    ::testing::Values(HeatPace{"Rising", {"--time-scale", "8", "--heat-rate", "0.15,0.8"}, 45, 5000, true},
                      HeatPace{"StandingStill", {"--time-scale", "0", "--temp-fault", "100"}, 210, 2000, false}),
    [](const ::testing::TestParamInfo<HeatPace>& i) { return std::string(i.param.name); });

} // namespace
