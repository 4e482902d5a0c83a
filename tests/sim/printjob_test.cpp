// sim/printjob, the print without a screen: a file whose lines end in
// carriage returns alone holds no line the printer can read, and is refused
// before anything reaches the board, as the screens refuse it; the same job
// with line feeds (alone or after a carriage return) prints.
#include <gtest/gtest.h>

#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "BoardSim.h"
#include "ChildProcess.h"
#include "PrintRig.h"
#include "SimRoot.h"

namespace ORVANE_TEST_UNIT {

struct LineEndCase {
    const char* name;
    const char* end; // what ends each line of the job
    bool prints;
};
void PrintTo(const LineEndCase& c, std::ostream* os) { *os << c.name; }
const LineEndCase kLineEnds[] = {
    {"LineFeed", "\n", true},
    {"CarriageReturnLineFeed", "\r\n", true},
    {"CarriageReturnOnly", "\r", false},
};

class PrintJobLineEnds : public ::testing::TestWithParam<LineEndCase> {};

TEST_P(PrintJobLineEnds, CarriageReturnsAloneAreRefusedBeforeTheBoardGetsAnything)
{
    const LineEndCase& c = GetParam();
    SimRoot root;
    BoardSim board(root, {"--time-scale", "0"});
    ASSERT_TRUE(board.start());
    std::string text;
    for (const char* line : {"M140 S60", "M104 S210 T0", "G90", "M82", "G92 E0", "G1 Z0.3 F420",
                             "G1 X10 Y10 F3000", "G1 X40 Y10 E1.5"})
        text += std::string(line) + c.end;
    const std::string job = root.path("/data/model/ends.gcode");
    writeFile(job, text);

    const std::string out = root.path("/var/log/printjob.out");
    ChildProcess print("the print job");
    ChildLaunch launch;
    launch.program = ORVANE_BINARY_DIR "/sim/printjob/orvane-printjob";
    launch.args = {"--root", root.root(), job};
    launch.stdoutPath = out;
    launch.stderrPath = out;
    ASSERT_TRUE(print.start(launch));
    ASSERT_TRUE(print.wait(240000)) << readFile(out);
    const int status = print.status();
    ASSERT_TRUE(WIFEXITED(status)) << print.howItEnded();
    const std::string said = readFile(out);
    bool moved = false;
    for (const std::string& l : board.transcript())
        moved = moved || l.find("G1 X40 Y10 E1.5") != std::string::npos;
    if (c.prints) {
        EXPECT_EQ(WEXITSTATUS(status), 0) << said;
        EXPECT_TRUE(moved);
    } else {
        EXPECT_EQ(WEXITSTATUS(status), 1) << said;
        EXPECT_NE(said.find("carriage returns without line feeds"), std::string::npos) << said;
        for (const std::string& l : board.transcript())
            EXPECT_NE(l.rfind("HC ", 0), 0u) << l;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, PrintJobLineEnds, ::testing::ValuesIn(kLineEnds),
                         [](const ::testing::TestParamInfo<LineEndCase>& i) { return std::string(i.param.name); });

} // namespace ORVANE_TEST_UNIT
