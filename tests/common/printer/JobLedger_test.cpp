// Every line a job sends counts until the board has run it, the lines that
// do not go through the file's numbering too: the temperatures a layer sets,
// the pause's parking, the end's park, the last line. The board simulator
// drops them (a pause drops what its buffer holds, a hang what reaches it)
// and its executed log tells what ran, and in which order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PrintRig.h"
#include "TwoLayerPrint.h"

namespace ORVANE_TEST_UNIT {

namespace {

using Lines = std::vector<std::string>;

Lines::const_iterator find(const Lines& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line);
}

bool has(const Lines& lines, const std::string& line) { return find(lines, line) != lines.end(); }


// The head parked at a pause: the parking's last move, to the front (Y 173
// under the default calibration).
const char* const kParked = "HC G1 Y173.00 F4800";

const char* const kSlowMove = "HC N6 G1 X170 Y20 E5 F600";
const char* const kNextLayer = "HC N7 G1 Z0.6 F420";

struct PauseCase {
    const char* name;
    bool byTheBoard; // the board pauses by itself (its unasked M38), else the operator does
    // The board's buffer: a small one holds the job's writer back until the
    // slow move ends (a pause asked then waits for it), a large one takes
    // the rest of the file, and the job waits at its end.
    const char* buffer;
};

void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.name; }

class PauseWithTemperaturesWaiting : public ::testing::TestWithParam<PauseCase> {};

} // namespace

// A pause while the second layer's temperatures wait behind the slow move:
// the board drops them with the rest of its buffer. The replay sends them
// again in their place, after the slow move and before the next layer, and
// the job ends well.
TEST_P(PauseWithTemperaturesWaiting, TheReplayRestoresThem)
{
    PrintRig rig({"--time-scale", "1", "--buffer", GetParam().buffer});
    ASSERT_TRUE(rig.start());
    rig.board.control("temp e 210");
    rig.board.control("temp b 60");
    rig.startJob(rig.fileWith("layers.gcode", printfiles::twoLayerPrint()));
    // The slow move runs, and the temperatures wait behind it.
    ASSERT_TRUE(rig.waitBoardLine("HC M140 S70")) << rig.jobAccount();
    if (std::string(GetParam().buffer) != "8")
        ASSERT_TRUE(rig.waitBoardLine("HC N37 G1 X30 Y60 E35 F3000")) << rig.jobAccount();
    ASSERT_TRUE(spinUntil([&] { return rig.boardField("line") == "6"; })) << rig.jobAccount();
    ASSERT_FALSE(has(rig.board.executed(), "HC M104 S230 T0")) << "the slow move ended before the pause";
    if (GetParam().byTheBoard) {
        ASSERT_EQ(rig.board.control("out-of-turn M38"), "ok");
    } else {
        // As the screen's pause (and the LAN's M25) asks it.
        rig.printer->setUserPause(true);
        rig.printer->pausePrint();
    }
    ASSERT_TRUE(spinUntil([&] { return rig.printer->isPaused() && has(rig.board.executed(), kParked); }))
        << rig.jobAccount();
    // Back in place, the rest of the job may go at once.
    rig.board.control("time-scale 0");
    rig.printer->continuePrint();
    EXPECT_EQ(rig.waitJob(), 0) << rig.jobAccount();

    const Lines ran = rig.board.executed();
    const auto park = find(ran, kParked);
    ASSERT_NE(park, ran.end());
    const Lines after(park, ran.end());
    const auto slow = find(after, kSlowMove);
    const auto m104 = find(after, "HC M104 S230 T0");
    const auto m140 = find(after, "HC M140 S70");
    const auto next = find(after, kNextLayer);
    ASSERT_NE(m104, after.end()) << "the layer's nozzle temperature was dropped at the pause";
    ASSERT_NE(m140, after.end()) << "the layer's bed temperature was dropped at the pause";
    ASSERT_NE(slow, after.end());
    ASSERT_NE(next, after.end());
    EXPECT_LT(slow, m104);
    EXPECT_LT(m104, m140);
    EXPECT_LT(m140, next);
    EXPECT_EQ(std::count(ran.begin(), ran.end(), "HC M104 S230 T0"), 1);
    EXPECT_EQ(std::count(ran.begin(), ran.end(), "HC M140 S70"), 1);
}

INSTANTIATE_TEST_SUITE_P(JobLedger, PauseWithTemperaturesWaiting,
                         ::testing::Values(PauseCase{"TheOperatorPausesAsTheFileEnds", false, "64"},
                                           PauseCase{"TheBoardPausesItself", true, "8"},
                                           PauseCase{"TheBoardPausesItselfAsTheFileEnds", true, "64"}),
                         [](const ::testing::TestParamInfo<PauseCase>& i) { return std::string(i.param.name); });

namespace {

// A short print of moves that lay filament: line n (from 5 on) is the
// move i = n - 4.
const int kMoves = 40;
const int kHeadLines = 4;

std::string shortPrint()
{
    std::string text = "G90\nM82\nG92 E0\nG1 Z0.3 F420\n";
    for (int i = 1; i <= kMoves; ++i)
        text += "G1 X" + std::to_string(i % 2 ? 20 : 24) + " Y" + std::to_string(20 + i) + " E" + std::to_string(i)
                + " F3000\n";
    return text;
}

long long lineNumber(const std::string& frame)
{
    return frame.rfind("HC N", 0) == 0 ? std::atoll(frame.c_str() + 4) : -1;
}

// The numbered lines the board ran, in the order it ran them.
std::vector<long long> numbersRun(const Lines& ran)
{
    std::vector<long long> out;
    for (const std::string& frame : ran)
        if (lineNumber(frame) > 0)
            out.push_back(lineNumber(frame));
    return out;
}

std::vector<long long> everyLine()
{
    std::vector<long long> out;
    for (long long n = 1; n <= kMoves + kHeadLines; ++n)
        out.push_back(n);
    return out;
}

const char* const kLift = "HC G1 Z600 F800";
const char* const kAcross = "HC G1 X175 F4800";
const char* const kToTheFront = "HC G1 Y173 F4800";

struct ParkCase {
    const char* name;
    int hangs;    // the park's lift reaching a hung board, so many times
    bool parked;  // the park is proven run in the end
};

void PrintTo(const ParkCase& c, std::ostream* os) { *os << c.name; }

class HangAsTheEndParks : public ::testing::TestWithParam<ParkCase> {};

} // namespace

// The board hangs for 1.5 s as the end's lift reaches it: the lift and the
// move across are dropped. They go again, and the head goes to the front only
// once they have run; a board that drops them each time never sees the head
// moved in Y at the part's height, and the job ends failed and says why.
TEST_P(HangAsTheEndParks, TheParkGoesAgainOrTheJobFails)
{
    const ParkCase& c = GetParam();
    PrintRig rig({"--time-scale", "0", "--hang-at", "G1 Z600,1500," + std::to_string(c.hangs)});
    ASSERT_TRUE(rig.start());
    const int result = rig.runJob(rig.fileWith("short.gcode", shortPrint()));
    const Lines ran = rig.board.executed();
    EXPECT_EQ(numbersRun(ran), everyLine()) << rig.jobAccount();
    const auto lift = find(ran, kLift), across = find(ran, kAcross), front = find(ran, kToTheFront);
    if (c.parked) {
        EXPECT_EQ(result, 0) << rig.jobAccount();
        ASSERT_NE(lift, ran.end()) << rig.jobAccount();
        ASSERT_NE(across, ran.end());
        ASSERT_NE(front, ran.end());
        EXPECT_LT(lift, front);
        EXPECT_LT(across, front);
        EXPECT_TRUE(rig.errors.isEmpty()) << rig.errors.join(" | ").toStdString();
    } else {
        EXPECT_EQ(result, -1) << rig.jobAccount();
        EXPECT_EQ(lift, ran.end());
        EXPECT_EQ(front, ran.end()) << "the head went to the front at the part's height";
        EXPECT_FALSE(rig.errors.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(JobLedger, HangAsTheEndParks,
                         ::testing::Values(ParkCase{"OneHang", 1, true}, ParkCase{"AHangEachTime", 3, false}),
                         [](const ::testing::TestParamInfo<ParkCase>& i) { return std::string(i.param.name); });

namespace {

struct LastLineCase {
    const char* name;
    int beforeTheEnd; // the hang comes as this many lines before the last one arrives
};

void PrintTo(const LastLineCase& c, std::ostream* os) { *os << c.name; }

class HangAtTheEnd : public ::testing::TestWithParam<LastLineCase> {};

} // namespace

// The board hangs for 1.5 s as the last line (or the one before it) reaches
// it: the lines it dropped go again from the board's own line, and the job
// ends well, every line run once and in order, the head parked after them.
TEST_P(HangAtTheEnd, TheLastLinesGoAgain)
{
    const int last = kMoves + kHeadLines;
    const int at = last - GetParam().beforeTheEnd;
    PrintRig rig({"--time-scale", "0", "--hang-at", "N" + std::to_string(at) + ",1500"});
    ASSERT_TRUE(rig.start());
    EXPECT_EQ(rig.runJob(rig.fileWith("short.gcode", shortPrint())), 0) << rig.jobAccount();
    const Lines ran = rig.board.executed();
    EXPECT_EQ(numbersRun(ran), everyLine()) << rig.jobAccount();
    // The hang took the line: it went again.
    const Lines received = rig.board.transcript();
    EXPECT_GE(std::count_if(received.begin(), received.end(), [&](const std::string& f) { return lineNumber(f) == at; }),
              2);
    const auto lastRun = std::find_if(ran.begin(), ran.end(), [&](const std::string& f) { return lineNumber(f) == last; });
    const auto front = find(ran, kToTheFront);
    ASSERT_NE(front, ran.end()) << "the head was not parked";
    EXPECT_LT(lastRun, front);
    EXPECT_TRUE(rig.errors.isEmpty()) << rig.errors.join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(JobLedger, HangAtTheEnd,
                         ::testing::Values(LastLineCase{"AtTheLastLine", 0}, LastLineCase{"AtTheLineBeforeIt", 1}),
                         [](const ::testing::TestParamInfo<LastLineCase>& i) { return std::string(i.param.name); });

namespace {

// A file of `moves` extruding moves that zigzag up Y (move i ends at E i):
// long enough to pause in.
std::string zigzag(int moves)
{
    std::string text = "G90\nM82\nG92 E0\nG1 Z0.3 F420\n";
    for (int i = 1; i <= moves; ++i)
        text += "G1 X" + std::to_string(i % 2 ? 20 : 24) + " Y" + std::to_string(i) + " E" + std::to_string(i)
                + " F3000\n";
    return text;
}

} // namespace

// The board hangs for 1.5 s as the pause's lift reaches it: the parking is
// dropped, and the hot nozzle would stand on the part. The job parks again,
// and says it is paused only once the head is parked; resumed, it prints on.
TEST(JobLedger, AHangAsThePauseParksParksAgain)
{
    // The pause's lift is the job's only unnumbered Z move.
    PrintRig rig({"--time-scale", "1", "--hang-at", "G1 Z,1500"});
    ASSERT_TRUE(rig.start());
    rig.board.control("temp e 210");
    rig.board.control("temp b 60");
    rig.startJob(rig.fileWith("pause.gcode", zigzag(300)));
    ASSERT_TRUE(rig.waitBoardLine("HC N40 G1 X24 Y36 E36 F3000")) << rig.jobAccount();
    rig.printer->setUserPause(true);
    rig.printer->pausePrint();
    ASSERT_TRUE(spinUntil([&] { return rig.printer->isPaused() || rig.done; })) << rig.jobAccount();
    ASSERT_FALSE(rig.done) << rig.jobAccount();
    const Lines ran = rig.board.executed();
    const auto front = find(ran, kParked);
    ASSERT_NE(front, ran.end()) << "paused with the head on the part. " << rig.jobAccount();
    const auto lift = std::find_if(ran.begin(), front, [](const std::string& f) { return f.rfind("HC G1 Z", 0) == 0; });
    EXPECT_NE(lift, front) << "parked to the front without the lift";

    rig.printer->continuePrint();
    // A line well past those the job had written when it paused.
    const long long on = 80;
    ASSERT_TRUE(spinUntil([&] {
        const Lines now = rig.board.executed();
        return rig.done || std::any_of(now.begin(), now.end(), [&](const std::string& f) { return lineNumber(f) == on; });
    })) << rig.jobAccount();
    EXPECT_FALSE(rig.done) << rig.jobAccount();
    rig.work->stopPrint();
    EXPECT_EQ(rig.waitJob(), -1);
}


// The board hangs for 2 s in the middle of a job and drops the lines that
// reach it meanwhile; from then on every answer to the question of its line
// (M39) comes 1.5 s late, the poller's answers behind it held back, so the
// watch holds the job as the silence is heard. The board's line then tells
// nothing of the held line (the lines before it were dropped), but the lines
// kept say what to send again: the job is not ended as one whose board cannot
// tell, it sends them again from the board's line and ends well, every line
// run once and in order.
TEST(JobLedger, LateLineReportsAfterAHangEndNoJob)
{
    PrintRig rig({"--time-scale", "0", "--hang-at", "N305,2000"});
    ASSERT_TRUE(rig.start());
    const int moves = 600;
    rig.startJob(rig.fileWith("late.gcode", zigzag(moves)));
    ASSERT_TRUE(rig.waitBoardLine("HC N305 G1 X20 Y301 E301 F3000")) << rig.jobAccount();
    ASSERT_EQ(rig.board.control("answer M39 late 1500"), "ok");
    EXPECT_EQ(rig.waitJob(), 0) << rig.jobAccount();
    std::vector<long long> expected;
    for (long long n = 1; n <= moves + kHeadLines; ++n)
        expected.push_back(n);
    EXPECT_EQ(numbersRun(rig.board.executed()), expected) << rig.jobAccount();
}

} // namespace ORVANE_TEST_UNIT
