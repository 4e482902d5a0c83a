// The heater targets the hub wants against the ones the board reports, tried
// on the board simulator: a board back from a hang after its job failed is
// stopped and holds targets of 0 (it dropped the heaters-off sent into the
// hang); after a fault while idle nothing heats until good readings come
// back; a board that restarted (power cut) mid-job runs no line after its
// start report. What counts is the board's own state and M105 answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PrintRig.h"

namespace ORVANE_TEST_UNIT {

namespace {

using Lines = std::vector<std::string>;

std::string movesFile(int moves)
{
    std::string text = "G90\nM82\nG92 E0\nG1 Z0.3 F420\n";
    for (int i = 1; i <= moves; ++i)
        text += "G1 X" + std::to_string(i % 2 ? 20 : 24) + " Y20 E" + std::to_string(i) + " F3000\n";
    return text;
}

// The targets in the board's own state line ("T0:<now>/<target> B:<now>/<target>").
struct BoardTargets {
    int extruder = -1;
    int platform = -1;
    bool holdsNothing = false;
};

BoardTargets boardTargets(const PrintRig& rig)
{
    const std::string s = rig.board.control("state");
    BoardTargets t;
    const size_t e = s.find(" T0:"), b = s.find(" B:");
    if (e == std::string::npos || b == std::string::npos)
        return t;
    t.extruder = std::stoi(s.substr(s.find('/', e) + 1));
    t.platform = std::stoi(s.substr(s.find('/', b) + 1));
    t.holdsNothing = s.find(" queued:0 moving:0 ") != std::string::npos;
    return t;
}

// Waits until the board itself reports both targets as 0 and the hub has read
// 0 in its answers (its poller's M105).
bool boardTargetsAtZero(PrintRig& rig, int timeoutMs = 60000)
{
    return spinUntil([&] {
        const BoardTargets t = boardTargets(rig);
        return t.extruder == 0 && t.platform == 0 && rig.printer->targetTemperature(0) == 0
            && rig.printer->targetTemperature(2) == 0;
    }, timeoutMs);
}

// Both heaters at their targets, held there by the board (a heater without
// a target cools before a loaded test could read it).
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

long numberOf(const std::string& frame)
{
    return frame.rfind("HC N", 0) == 0 ? std::stol(frame.substr(4)) : -1;
}

} // namespace

// The board hangs mid-job (ready line stuck, every line dropped, nothing
// answered): the job fails with its heaters-off sent into the hang, which
// the board never reads. Once it answers again it is stopped and given the
// wanted targets, 0, before anything else: it ends with both targets at 0
// and holding nothing, and stays so.
TEST(HeaterTargets, AHungBoardBackAfterItsJobFailedIsStoppedWithTargetsAtZero)
{
    PrintRig rig({"--time-scale", "4"});
    ASSERT_TRUE(rig.start());
    rig.shortenLinkLimits();
    rig.printer->setBoardWatch(2, 5, 3);
    ASSERT_TRUE(preheat(rig));
    rig.startJob(rig.fileWith("a.gcode", movesFile(2000)));
    ASSERT_TRUE(rig.waitBoardLine("HC N30 G1 X24 Y20 E26 F3000"));
    ASSERT_EQ(rig.board.control("ready stuck"), "ok");
    EXPECT_EQ(rig.waitJob(60000), -1);
    ASSERT_EQ(rig.board.control("ready auto"), "ok");
    EXPECT_TRUE(boardTargetsAtZero(rig)) << rig.board.control("state");
    EXPECT_TRUE(spinUntil([&] { return boardTargets(rig).holdsNothing; }, 60000)) << rig.board.control("state");
    // Settled: a few more reports later the board still holds 0.
    const size_t seen = rig.board.transcript().size();
    ASSERT_TRUE(spinUntil([&] {
        const Lines t = rig.board.transcript();
        return std::count(t.begin() + long(std::min(seen, t.size())), t.end(), "CX M105") >= 5;
    }));
    const BoardTargets after = boardTargets(rig);
    EXPECT_EQ(after.extruder, 0);
    EXPECT_EQ(after.platform, 0);
}

// A board fault while idle (readings that are no number): the heaters go
// off, and every road that would heat (the hub's heating, an immediate or a
// paced target line) is refused with the hub's notice while the fault
// holds; the board keeps reporting a target of 0. Good readings end it.
TEST(HeaterTargets, AfterAnIdleBoardFaultNothingHeatsUntilGoodReadings)
{
    PrintRig rig({"--time-scale", "0"});
    ASSERT_TRUE(rig.start());
    const auto count = [&](const std::string& text) {
        const std::string log = rig.logText();
        int n = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++n;
        return n;
    };
    ASSERT_EQ(rig.board.control("temp-fault nan"), "ok");
    ASSERT_TRUE(rig.waitLog("board lost (5)", 60000));
    rig.printer->heatingDo(0, 220);
    rig.printer->heatingDo(2, 70);
    rig.printer->sendCmd(QStringLiteral("M136 S220 T0"));
    rig.printer->sendHcCmd(QStringLiteral("M104 S220 T0"));
    EXPECT_TRUE(spinUntil([&] { return count("heating refused") == 4; }, 30000)) << count("heating refused");
    // The board's own state after the hub has asked it twice more.
    const size_t mark = rig.board.transcript().size();
    ASSERT_TRUE(spinUntil([&] {
        const Lines t = rig.board.transcript();
        return std::count(t.begin() + long(std::min(mark, t.size())), t.end(), "CX M105") >= 2;
    }));
    const BoardTargets during = boardTargets(rig);
    EXPECT_EQ(during.extruder, 0) << rig.board.control("state");
    EXPECT_EQ(during.platform, 0) << rig.board.control("state");
    for (const std::string& l : rig.board.transcript())
        EXPECT_TRUE(l.find("S220") == std::string::npos && l.find("S70") == std::string::npos) << l;

    ASSERT_EQ(rig.board.control("temp-fault off"), "ok");
    ASSERT_TRUE(rig.waitLog("good temperature readings again", 60000));
    rig.printer->heatingDo(0, 220);
    EXPECT_TRUE(spinUntil([&] { return rig.printer->targetTemperature(0) == 220 && boardTargets(rig).extruder == 220; }));
}

// The board's power is cut mid-job (it says "start" before it is ready for
// a line again): the job fails, no line of it runs on the restarted board,
// and the board holds targets of 0.
TEST(HeaterTargets, NoLineRunsOnABoardAfterAPowerCut)
{
    PrintRig rig({"--time-scale", "1"});
    ASSERT_TRUE(rig.start());
    rig.shortenLinkLimits();
    ASSERT_TRUE(preheat(rig));
    rig.startJob(rig.fileWith("a.gcode", movesFile(400)));
    ASSERT_TRUE(rig.waitBoardLine("HC N40 G1 X24 Y20 E36 F3000"));
    ASSERT_EQ(rig.board.control("power-cut"), "ok");
    EXPECT_EQ(rig.waitJob(60000), -1);
    const Lines done = rig.board.executed();
    const auto start = std::find(done.begin(), done.end(), "start");
    ASSERT_NE(start, done.end());
    Lines after;
    for (auto it = start + 1; it != done.end(); ++it)
        if (numberOf(*it) >= 0)
            after.push_back(*it);
    EXPECT_TRUE(after.empty()) << after.size() << " lines ran after the restart, the first: " << after.front();
    EXPECT_TRUE(boardTargetsAtZero(rig)) << rig.board.control("state");
}

} // namespace ORVANE_TEST_UNIT
