// The board watch whatever the printer does, against the board simulator:
// idle, a board that answers every query but the temperature one, or that
// hangs, is given its verdict and its heaters go to 0; a target lost while a
// job heats is sent again; a fault switches the heaters off once, not at
// every bad reading; a board back from a hang is stopped on its first
// answers, whichever query they answer. What counts is the board's own state
// (its reported targets) and its transcript.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PrintRig.h"
#include "WorkGate.h"

namespace ORVANE_TEST_UNIT {

namespace {

using Lines = std::vector<std::string>;

// "<extruder>/<platform>" targets the board itself holds.
std::string targetsOf(const PrintRig& rig)
{
    const std::string s = rig.board.control("state");
    const size_t e = s.find(" T0:"), b = s.find(" B:");
    if (e == std::string::npos || b == std::string::npos)
        return std::string();
    const size_t es = s.find('/', e), bs = s.find('/', b);
    return s.substr(es + 1, s.find(' ', es) - es - 1) + "/" + s.substr(bs + 1, s.find(' ', bs) - bs - 1);
}

size_t countFrom(const Lines& lines, size_t from, const std::string& line)
{
    return from >= lines.size() ? 0 : size_t(std::count(lines.begin() + long(from), lines.end(), line));
}

// Both heaters set by the operator (a preheat) and reported by the board.
bool preheat(PrintRig& rig, int extruder, int platform)
{
    rig.printer->heatingDo(0, extruder);
    rig.printer->heatingDo(2, platform);
    return spinUntil([&] { return targetsOf(rig) == std::to_string(extruder) + "/" + std::to_string(platform); },
                     60000);
}

std::string movesFile(int moves)
{
    std::string text = "G90\nM82\nG92 E0\nG1 Z0.3 F420\n";
    for (int i = 1; i <= moves; ++i)
        text += "G1 X" + std::to_string(i % 2 ? 20 : 24) + " Y20 E" + std::to_string(i) + " F3000\n";
    return text;
}

} // namespace

// Idle after a preheat, the board answers every query but M105: nothing
// tells the program its heaters' temperatures, so they go to 0 (the board
// itself holds 0), the log says why and nothing heats until good readings.
TEST(BoardWatch, AnIdleBoardThatGivesNoTemperatureHasItsHeatersSwitchedOff)
{
    PrintRig rig({"--time-scale", "1"});
    ASSERT_TRUE(rig.start());
    rig.printer->setBoardWatch(2, 5, 3);
    ASSERT_TRUE(preheat(rig, 220, 100));
    ASSERT_EQ(rig.board.control("answer M105 none"), "ok");
    EXPECT_TRUE(spinUntil([&] { return targetsOf(rig) == "0/0"; }, 30000)) << targetsOf(rig);
    EXPECT_TRUE(rig.waitLog("the board has reported no temperature", 5000));
    EXPECT_TRUE(rig.printer->heatingRefused());
    EXPECT_FALSE(WorkGate::mayStart());
    ASSERT_EQ(rig.board.control("answer M105 normal"), "ok");
}

// Idle, the board hangs (ready line stuck, nothing answered): the watch
// gives its verdict (silent) with a log line, and the heaters' wanted
// targets go to 0. Once the board answers again it is stopped and holds 0.
TEST(BoardWatch, AnIdleHungBoardIsJudgedAndHoldsZeroOnceBack)
{
    PrintRig rig({"--time-scale", "1"});
    ASSERT_TRUE(rig.start());
    rig.printer->setBoardWatch(2, 5, 3);
    ASSERT_TRUE(preheat(rig, 210, 60));
    const size_t mark = rig.board.transcript().size();
    ASSERT_EQ(rig.board.control("ready stuck"), "ok");
    EXPECT_TRUE(spinUntil([&] { return rig.printer->boardLoss() == Printer::BoardSilent; }, 60000))
        << rig.printer->boardLoss();
    EXPECT_TRUE(rig.waitLog("board lost (2)", 5000));
    EXPECT_EQ(rig.printer->wantedTarget(0), 0);
    EXPECT_EQ(rig.printer->wantedTarget(2), 0);
    ASSERT_EQ(rig.board.control("ready auto"), "ok");
    EXPECT_TRUE(spinUntil([&] { return rig.printer->boardLoss() == Printer::BoardFine; }, 60000));
    EXPECT_TRUE(spinUntil([&] { return targetsOf(rig) == "0/0"; }, 30000)) << targetsOf(rig);
    EXPECT_GE(countFrom(rig.board.transcript(), mark, "CX M112"), 1u);
}

// A job heats (status "heating") and its extruder target is lost behind the
// hub's back: the compare sends the job's target again, long before the
// heating limit, as the board itself reports.
TEST(BoardWatch, ATargetLostWhileTheJobHeatsIsSentAgain)
{
    PrintRig rig({"--time-scale", "1"});
    ASSERT_TRUE(rig.start());
    rig.startJob(rig.fileWith("a.gcode", movesFile(20)), 210, 60);
    ASSERT_TRUE(spinUntil([&] { return rig.printer->status() == 3 && targetsOf(rig) == "210/60"; }, 60000))
        << targetsOf(rig);
    const size_t mark = rig.board.transcript().size();
    rig.printer->link()->send("CX M136 S0 T0\r\n");
    // The board took the 0, then the job's target again (a loaded test may
    // never see the board at 0 in between: the transcript tells).
    EXPECT_TRUE(spinUntil([&] {
        const Lines t = rig.board.transcript();
        const auto lost = std::find(t.begin() + long(std::min(mark, t.size())), t.end(), "CX M136 S0 T0");
        return lost != t.end() && std::find(lost, t.end(), "CX M136 S210 T0") != t.end()
            && targetsOf(rig) == "210/60";
    }, 30000)) << targetsOf(rig);
    EXPECT_EQ(rig.printer->status(), 3) << "the job left its heating before the target came back";
    rig.printer->abortPrint();
    rig.waitJob();
}

// A fault that lasts (every reading no number): the heaters are switched off
// once when it is judged, not again at each bad reading after, and the log
// says it once. Twenty readings after the verdict are looked at.
TEST(BoardWatch, ALastingFaultSwitchesTheHeatersOffOnce)
{
    PrintRig rig({"--time-scale", "0"});
    ASSERT_TRUE(rig.start());
    ASSERT_TRUE(preheat(rig, 210, 60));
    const size_t mark = rig.board.transcript().size();
    ASSERT_EQ(rig.board.control("temp-fault nan"), "ok");
    ASSERT_TRUE(spinUntil([&] { return rig.printer->boardLoss() == Printer::BoardFault; }));
    const size_t judged = rig.board.transcript().size();
    ASSERT_TRUE(spinUntil([&] { return countFrom(rig.board.transcript(), judged, "CX M105") >= 20; }));
    const Lines t = rig.board.transcript();
    EXPECT_EQ(countFrom(t, mark, "CX M136 S0 T0"), 1u);
    EXPECT_EQ(countFrom(t, mark, "CX M137 S0"), 1u);
    const std::string log = rig.logText();
    size_t offs = 0;
    for (size_t at = log.find("heatingDo------------>temp =0"); at != std::string::npos;
         at = log.find("heatingDo------------>temp =0", at + 1))
        ++offs;
    EXPECT_LE(offs, 2u);
    EXPECT_EQ(targetsOf(rig), "0/0");
    ASSERT_EQ(rig.board.control("temp-fault off"), "ok");
}

// Idle, a board that hung and was judged silent comes back answering every
// query but M105: its first answers (whichever query they answer) tell that
// it is back, and it is stopped (M112) then, not only at a temperature
// answer that never comes.
TEST(BoardWatch, ABoardBackFromAHangIsStoppedOnItsFirstAnswers)
{
    PrintRig rig({"--time-scale", "1"});
    ASSERT_TRUE(rig.start());
    rig.printer->setBoardWatch(2, 5, 3);
    ASSERT_TRUE(preheat(rig, 210, 60));
    ASSERT_EQ(rig.board.control("ready stuck"), "ok");
    ASSERT_TRUE(spinUntil([&] { return rig.printer->boardLoss() == Printer::BoardSilent; }, 60000));
    const size_t mark = rig.board.transcript().size();
    ASSERT_EQ(rig.board.control("answer M105 none"), "ok");
    ASSERT_EQ(rig.board.control("ready auto"), "ok");
    EXPECT_TRUE(spinUntil([&] { return countFrom(rig.board.transcript(), mark, "CX M112") >= 1; }, 30000));
    EXPECT_TRUE(spinUntil([&] { return targetsOf(rig) == "0/0"; }, 30000)) << targetsOf(rig);
    ASSERT_EQ(rig.board.control("answer M105 normal"), "ok");
}

} // namespace ORVANE_TEST_UNIT
