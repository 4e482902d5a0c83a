// A board that hangs for a moment, too briefly for any question to go into
// the hang, drops the lines that reach it meanwhile and goes on with what
// comes after: no answer goes missing, so no silence tells of it. The
// board's own count of the lines it took (its M120 answer) does: the lines
// go again where they can still go in order, else the job ends as failed,
// says why, and its record names a line at or before the first one lost. It
// never ends as a success with a band of the part missing. The board's
// executed log tells what ran.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PrintRig.h"

namespace ORVANE_TEST_UNIT {

namespace {

using Lines = std::vector<std::string>;

const int kHeadLines = 4; // the numbered lines before the moves

// Moves of 4 mm at 50 mm/s (0.08 s each on a board in real time) that lay
// filament, zigzagging up Y.
std::string jobText(int moves)
{
    std::string text = "G90\nM82\nG92 E0\nG1 Z0.3 F420\n";
    for (int i = 1; i <= moves; ++i)
        text += "G1 X" + std::to_string(i % 2 ? 20 : 24) + " Y" + std::to_string(20 + i % 100) + " E"
                + std::to_string(i) + " F3000\n";
    return text;
}

long long lineNumber(const std::string& frame)
{
    return frame.rfind("HC N", 0) == 0 ? std::atoll(frame.c_str() + 4) : -1;
}

struct LossCase {
    const char* name;
    int ms;               // the hang, as the board times it
    const char* timeScale; // the board's clock: 0 runs every move at once
    int moves;
    int hangAt;           // the print line whose arrival starts the hang
};

void PrintTo(const LossCase& c, std::ostream* os) { *os << c.name; }

class HangTooShortForASilence : public ::testing::TestWithParam<LossCase> {};

} // namespace

TEST_P(HangTooShortForASilence, LosesNoLineUntold)
{
    const LossCase& c = GetParam();
    PrintRig rig({"--time-scale", c.timeScale, "--hang-at", "N" + std::to_string(c.hangAt) + "," + std::to_string(c.ms)});
    ASSERT_TRUE(rig.start());
    rig.board.control("temp e 210");
    rig.board.control("temp b 60");
    const int result = rig.runJob(rig.fileWith("moves.gcode", jobText(c.moves)));
    // The hang came, and took the line that started it.
    const Lines received = rig.board.transcript();
    ASSERT_NE(std::find_if(received.begin(), received.end(), [&](const std::string& f) { return lineNumber(f) == c.hangAt; }),
              received.end())
        << rig.jobAccount();

    std::vector<long long> ran;
    for (const std::string& frame : rig.board.executed())
        if (lineNumber(frame) > 0)
            ran.push_back(lineNumber(frame));
    // Never a line twice, never one out of its order.
    for (size_t i = 1; i < ran.size(); ++i)
        EXPECT_GT(ran[i], ran[i - 1]) << "line " << ran[i] << " ran after line " << ran[i - 1];
    const long long last = kHeadLines + c.moves;
    long long firstMissing = 0;
    for (long long n = 1, i = 0; n <= last && firstMissing == 0; ++n, ++i)
        if (size_t(i) >= ran.size() || ran[size_t(i)] != n)
            firstMissing = n;
    if (result == 0) {
        EXPECT_EQ(firstMissing, 0) << "the job ended well with line " << firstMissing << " never run. "
                                   << rig.jobAccount();
        EXPECT_EQ(ran.size(), size_t(last));
    } else {
        EXPECT_EQ(result, -1) << rig.jobAccount();
        EXPECT_TRUE(rig.printer->jobLostBoard());
        EXPECT_NE(rig.logText().find("the board never took"), std::string::npos) << rig.jobAccount();
        // A resume reprints the band the hang left out.
        const auto record = rig.abortQuit();
        EXPECT_GE(record.LineNum.toLongLong(), 1);
        EXPECT_LE(record.LineNum.toLongLong(), firstMissing > 0 ? firstMissing : last) << rig.jobAccount();
    }
}

INSTANTIATE_TEST_SUITE_P(LostLines, HangTooShortForASilence,
                         ::testing::Values(LossCase{"OneMillisecond", 1, "0", 600, 300},
                                           LossCase{"AHundredMilliseconds", 100, "0", 600, 300},
                                           LossCase{"TwoHundredFiftyMilliseconds", 250, "0", 600, 300},
                                           LossCase{"AHundredMillisecondsOnABoardInRealTime", 100, "1", 120, 60}),
                         [](const ::testing::TestParamInfo<LossCase>& i) { return std::string(i.param.name); });

} // namespace ORVANE_TEST_UNIT
