// A silence shorter than the watch's hold rule is a silence all the same:
// a board that hangs for a second or two, timed by the board simulator
// itself, drops what reaches it meanwhile. A homing whose G28 went into such
// a hang homes again, so does one that meets a hang again as it is sent
// again, and a homing that cannot be proven ends with the heaters off and
// the operator told; a board only slow or late homes once. The board's
// executed log and its state line ("homed:") tell.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PrintRig.h"

namespace ORVANE_TEST_UNIT {

namespace {

using Lines = std::vector<std::string>;

size_t countOf(const Lines& lines, const std::string& line)
{
    return size_t(std::count(lines.begin(), lines.end(), line));
}

// The hub's own homing (the one a job, the homing screen and the levelling
// screens use), followed to its end: whether it counted as done.
struct Homing {
    explicit Homing(Printer* p) : printer(p)
    {
        QObject::connect(p, &Printer::sig_ownHomingDone, &listener, [this](quint64 t, bool d) {
            if (t == ticket) {
                done = d;
                ended = true;
            }
        });
        QObject::connect(p, &Printer::sig_printerBoardLost, &listener, [this](int why) { lost.push_back(why); });
    }
    bool run()
    {
        ticket = printer->homeAndReport();
        return spinUntil([&] { return ended; }, 180000);
    }
    Printer* printer;
    quint64 ticket = 0;
    bool ended = false;
    bool done = false;
    std::vector<int> lost;
    QObject listener; // goes first: the hub outlives the case
};

struct HangCase {
    const char* name;
    int ms;
};

const HangCase kHangs[] = {{"OneSecond", 1000}, {"OneAndAHalfSeconds", 1500}, {"TwoSeconds", 2000}};

void PrintTo(const HangCase& c, std::ostream* os) { *os << c.name; }

std::string hangName(const ::testing::TestParamInfo<HangCase>& i) { return i.param.name; }

} // namespace

class HangAtTheG28 : public ::testing::TestWithParam<HangCase> {};

// The board hangs as the G28 reaches it, too briefly for the watch's hold
// rule: the G28 is dropped, and the still board answers as a homed one
// would. The homing is sent again and the board ends homed, the G28 run once.
TEST_P(HangAtTheG28, HomesAgain)
{
    PrintRig rig({"--time-scale", "1", "--hang-at", "G28," + std::to_string(GetParam().ms)});
    ASSERT_TRUE(rig.start());
    Homing homing(rig.printer);
    ASSERT_TRUE(homing.run()) << rig.jobAccount();
    EXPECT_TRUE(homing.done);
    EXPECT_EQ(rig.boardField("homed"), "XYZ");
    EXPECT_EQ(countOf(rig.board.executed(), "HC G28"), 1u);
    EXPECT_GE(countOf(rig.board.transcript(), "HC G28"), 2u);
}

INSTANTIATE_TEST_SUITE_P(ShortSilence, HangAtTheG28, ::testing::ValuesIn(kHangs), hangName);

// The board hangs again as the homing is sent again (and a third time): each
// is heard, whatever the first one's verdict. Two hangs still end homed on
// the third G28; three leave the homing unproven: it is not done, the
// heaters go off and the operator is told (the verdict that names it).
struct RepeatCase {
    const char* name;
    int hangs;
    bool homed;
};

void PrintTo(const RepeatCase& c, std::ostream* os) { *os << c.name; }

class HangInTheResentHoming : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(HangInTheResentHoming, IsHeard)
{
    const RepeatCase& c = GetParam();
    PrintRig rig({"--time-scale", "1", "--hang-at", "G28,1500," + std::to_string(c.hangs)});
    ASSERT_TRUE(rig.start());
    rig.printer->heatingDo(0, 210);
    rig.printer->heatingDo(2, 60);
    ASSERT_TRUE(spinUntil([&] { return rig.boardField("T0").find("/210") != std::string::npos; }));
    Homing homing(rig.printer);
    ASSERT_TRUE(homing.run()) << rig.jobAccount();
    EXPECT_EQ(homing.done, c.homed);
    EXPECT_EQ(rig.boardField("homed"), c.homed ? "XYZ" : "-");
    EXPECT_EQ(countOf(rig.board.transcript(), "HC G28"), size_t(c.homed ? c.hangs + 1 : c.hangs));
    if (c.homed) {
        EXPECT_EQ(rig.printer->wantedTarget(0), 210);
        EXPECT_TRUE(homing.lost.empty());
    } else {
        // Not homed is no verdict on a board that answers: the screen that
        // waits on the homing ends its work; the heaters are off already.
        EXPECT_TRUE(homing.lost.empty());
        EXPECT_FALSE(rig.printer->boardHomed());
        EXPECT_EQ(rig.printer->wantedTarget(0), 0);
        EXPECT_EQ(rig.printer->wantedTarget(2), 0);
        EXPECT_TRUE(spinUntil([&] { return rig.boardField("T0").find("/0") != std::string::npos; }))
            << rig.board.control("state");
    }
}

INSTANTIATE_TEST_SUITE_P(ShortSilence, HangInTheResentHoming,
                         ::testing::Values(RepeatCase{"TwoHangs", 2, true}, RepeatCase{"ThreeHangs", 3, false}),
                         [](const ::testing::TestParamInfo<RepeatCase>& i) { return std::string(i.param.name); });

// A board that is only slow or late drops nothing: its answers come, every
// one. It homes once, however long its answers or its homing take.
struct SlowCase {
    const char* name;
    const char* control; // the simulator's control command
    const char* before;  // a line the board runs first ("": none)
};

void PrintTo(const SlowCase& c, std::ostream* os) { *os << c.name; }

class SlowBoardHoming : public ::testing::TestWithParam<SlowCase> {};

TEST_P(SlowBoardHoming, HomesOnce)
{
    const SlowCase& c = GetParam();
    PrintRig rig({"--time-scale", "1"});
    ASSERT_TRUE(rig.start());
    if (*c.before) {
        rig.printer->sendHcCmd(QString::fromLatin1(c.before));
        ASSERT_TRUE(rig.board.waitExecuted(std::string("HC ") + c.before));
    }
    ASSERT_EQ(rig.board.control(c.control), "ok");
    Homing homing(rig.printer);
    ASSERT_TRUE(homing.run()) << rig.jobAccount();
    EXPECT_TRUE(homing.done);
    EXPECT_EQ(rig.boardField("homed"), "XYZ");
    EXPECT_EQ(countOf(rig.board.transcript(), "HC G28"), 1u);
    EXPECT_TRUE(homing.lost.empty());
}

INSTANTIATE_TEST_SUITE_P(ShortSilence, SlowBoardHoming,
                         ::testing::Values(SlowCase{"Slow300", "slow 300", ""}, SlowCase{"Slow800", "slow 800", ""},
                                           SlowCase{"StillAnswers2500Late", "answer M120 late 2500 3", ""},
                                           SlowCase{"Temperatures1200Late", "answer M105 late 1200 4", ""},
                                           SlowCase{"LongHoming", "slow 0", "G1 Z40 F3000"}),
                         [](const ::testing::TestParamInfo<SlowCase>& i) { return std::string(i.param.name); });

// A board that hangs for a second or two in the middle of a job drops the
// lines that reach it meanwhile and then goes on with what comes after.
// The job holds its lines once a question goes unanswered past the board's
// normal time, hears the silence once the board answers again, asks the
// board (still, then its line) where it stands and sends again from the line
// after it: the board's executed log holds every line of the job once and in
// order, the file's unnumbered temperature line too, and the job ends well.
const int kMoves = 3000;
const int kHeadLines = 4; // the numbered lines before the moves

std::string jobText()
{
    std::string text = "G90\nM82\nG92 E0\nG1 Z0.3 F420\n";
    for (int i = 1; i <= kMoves; ++i) {
        text += "G1 X" + std::to_string(i % 2 ? 20 : 24) + " Y" + std::to_string(20 + i % 100) + " E"
                + std::to_string(i) + " F3000\n";
        // Unnumbered, and sent among the lines the hang drops.
        if (i + kHeadLines == 310)
            text += "M104 S215\n";
    }
    return text;
}

long long lineNumber(const std::string& frame)
{
    return frame.rfind("HC N", 0) == 0 ? std::atoll(frame.c_str() + 4) : -1;
}

class HangMidJob : public ::testing::TestWithParam<HangCase> {};

TEST_P(HangMidJob, EveryLineRunsOnceInOrder)
{
    PrintRig rig({"--time-scale", "0", "--hang-at", "N305," + std::to_string(GetParam().ms)});
    ASSERT_TRUE(rig.start());
    rig.startJob(rig.fileWith("tube.gcode", jobText()));
    EXPECT_EQ(rig.waitJob(), 0) << rig.jobAccount();
    const Lines done = rig.board.executed();
    std::vector<long long> numbers;
    for (const std::string& frame : done)
        if (lineNumber(frame) > 0)
            numbers.push_back(lineNumber(frame));
    std::vector<long long> expected;
    for (long long n = 1; n <= kMoves + kHeadLines; ++n)
        expected.push_back(n);
    EXPECT_EQ(numbers, expected) << rig.jobAccount();
    // The hang took N305 and what came after it: they went again.
    EXPECT_GE(countOf(rig.hcLines(), "N305 G1 X20 Y21 E301 F3000"), 2u);
    // The temperature line, dropped with them, ran once, in its place.
    const auto at = [&](const std::string& frame) { return std::find(done.begin(), done.end(), frame); };
    const auto m104 = std::find_if(done.begin(), done.end(), [](const std::string& f) { return f.rfind("HC M104", 0) == 0; });
    ASSERT_NE(m104, done.end());
    EXPECT_EQ(std::count_if(done.begin(), done.end(), [](const std::string& f) { return f.rfind("HC M104", 0) == 0; }), 1);
    EXPECT_EQ(m104 - 1, at("HC N310 G1 X24 Y26 E306 F3000"));
    EXPECT_EQ(m104 + 1, at("HC N311 G1 X20 Y27 E307 F3000"));
}

INSTANTIATE_TEST_SUITE_P(ShortSilence, HangMidJob, ::testing::ValuesIn(kHangs), hangName);

// The board hangs as above and then never says which line it started (its
// M39 answers stop with the hang): the job cannot prove where the board
// stands, so it goes no further. It ends as failed, its resume record at a
// line the board has run up to, and says why; nothing after the hang ran.
TEST(ShortSilence, ABoardThatNeverSaysItsLineAfterAHangEndsTheJob)
{
    PrintRig rig({"--time-scale", "0", "--hang-at", "N305,1500"});
    ASSERT_TRUE(rig.start());
    rig.startJob(rig.fileWith("tube.gcode", jobText()));
    ASSERT_TRUE(rig.waitBoardLine("HC N305 G1 X20 Y21 E301 F3000"));
    ASSERT_EQ(rig.board.control("answer M39 none"), "ok");
    EXPECT_EQ(rig.waitJob(), -1) << rig.jobAccount();
    EXPECT_TRUE(rig.printer->jobLostBoard());
    // Asked after the silence (or, when the watch held the job first, at
    // the held line): the reason is the line the board does not say.
    EXPECT_NE(rig.logText().find("the board's answers to M39 name no line"), std::string::npos) << rig.jobAccount();
    long long last = 0;
    for (const std::string& frame : rig.board.executed()) {
        const long long n = lineNumber(frame);
        if (n > 0) {
            EXPECT_EQ(n, last + 1) << "the job went on past the hang: " << frame;
            last = n;
        }
    }
    EXPECT_EQ(last, 304);
    const auto record = rig.abortQuit();
    EXPECT_EQ(record.AbortFlag, "OFF"); // the job ended, its line kept
    EXPECT_GE(record.LineNum.toLongLong(), 1);
    EXPECT_LE(record.LineNum.toLongLong(), 305);
}

} // namespace ORVANE_TEST_UNIT
