// The heater targets an operator or a peer sets while a job runs are held by
// the heaters' owner and compared with the board's, as at idle: a command a
// hang dropped goes again. The job's own temperature lines are the board's
// only once it has run them: no compare jumps a layer's change that waits in
// the board's buffer, nor fights it once it ran. The readings the compare
// (and the heaters' watch) stand on go on while the job waits for the board.
// The board simulator hangs as the command reaches it and drops it; its
// state tells the targets it holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PrintRig.h"
#include "TwoLayerPrint.h"

namespace ORVANE_TEST_UNIT {

namespace {

using Lines = std::vector<std::string>;

long long count(const Lines& lines, const std::string& line) { return std::count(lines.begin(), lines.end(), line); }

// Slow moves across the bed (150 mm at 20 mm/s), enough of them that the job
// still runs at the board's own pace while a hang and its mend pass.
std::string slowPrint()
{
    std::string text = "M140 S60\nM104 S210\nG90\nM82\nG92 E0\nG1 Z0.3 F420\n";
    for (int i = 1; i <= 40; ++i)
        text += "G1 X" + std::to_string(i % 2 ? 170 : 20) + " Y" + std::to_string(20 + i) + " E"
                + std::to_string(5 * i) + " F1200\n";
    return text;
}

// A job printing the first layer's slow move, the second layer's
// temperatures waiting behind it in the board's buffer (8 lines).
bool atTheSlowMove(PrintRig& rig)
{
    if (!rig.start())
        return false;
    rig.board.control("temp e 210");
    rig.board.control("temp b 60");
    rig.startJob(rig.fileWith("layers.gcode", printfiles::twoLayerPrint()));
    return rig.waitBoardLine("HC M140 S70") && spinUntil([&] { return rig.boardField("line") == "6"; });
}

struct CommandCase {
    const char* name;
    int module;          // the heater, as the screen and the LAN name it
    int target;
    const char* command; // the immediate command that carries it
    const char* held;    // the board's targets once it holds it, "extruder/platform"
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

class CommandInAHang : public ::testing::TestWithParam<CommandCase> {};

} // namespace

// Mid-job, the board hangs 1.5 s as the operator's (or a peer's) target
// reaches it, and drops it. The job goes on; the board's reports show the old
// target, and the command goes again: the board holds it while the job still
// prints, and the job ends well.
TEST_P(CommandInAHang, GoesAgainUntilTheBoardHoldsIt)
{
    const CommandCase& c = GetParam();
    PrintRig rig({"--time-scale", "1"});
    ASSERT_TRUE(rig.start());
    rig.board.control("temp e 210");
    rig.board.control("temp b 60");
    rig.startJob(rig.fileWith("slow.gcode", slowPrint()));
    // Mid-job: the board has said it runs the moves, after the job's own
    // temperatures.
    ASSERT_TRUE(spinUntil([&] { return rig.printer->boardLine() >= 5; })) << rig.jobAccount();
    ASSERT_EQ(rig.boardTargets(), "210/60");
    ASSERT_EQ(rig.board.control(std::string("hang-at ") + c.command + ",1500"), "ok");
    rig.printer->heatingDo(c.module, c.target);
    ASSERT_TRUE(rig.waitBoardLine(std::string("CX ") + c.command));

    EXPECT_TRUE(spinUntil([&] { return rig.boardTargets() == c.held || rig.done; }, 60000))
        << "the board holds " << rig.boardTargets() << ". " << rig.jobAccount();
    EXPECT_FALSE(rig.done) << "mended only as the job ended. " << rig.jobAccount();

    EXPECT_GE(count(rig.board.transcript(), std::string("CX ") + c.command), 2) << "the hang did not drop it";
    rig.board.control("time-scale 0");
    EXPECT_EQ(rig.waitJob(), 0) << rig.jobAccount();
}

// A hang drops lines mid-job: the job asks the board, again and again, until
// the board has run out what it holds (slow moves, seconds each), then sends
// the lost lines again. Its askings go first, but the poller's questions go
// between them: the temperature reports go on while the job waits.
TEST(JobTargets, TheReadingsGoOnWhileTheJobWaitsForTheBoard)
{
    PrintRig rig({"--time-scale", "1", "--hang-at", "N9,1500"});
    ASSERT_TRUE(rig.start());
    rig.board.control("temp e 210");
    rig.board.control("temp b 60");
    rig.startJob(rig.fileWith("slow.gcode", slowPrint()));
    ASSERT_TRUE(rig.waitLog("wait board done")) << rig.jobAccount();
    int reports = 0;
    QObject::connect(rig.printer, &Printer::sig_printerTemperatureChanged, rig.printer,
                     [&](TemperatureModule module, int, int) { reports += module == 0; });
    const auto mended = [&] { return rig.logText().find("lines the job wrote after it go again") != std::string::npos; };
    EXPECT_TRUE(spinUntil([&] { return reports >= 5 || mended(); })) << rig.jobAccount();
    EXPECT_FALSE(mended()) << "no reading while the job waited for the board: " << reports << " reports";
    rig.board.control("time-scale 0");
    EXPECT_EQ(rig.waitJob(), 0) << rig.jobAccount();
}

INSTANTIATE_TEST_SUITE_P(JobTargets, CommandInAHang,
                         ::testing::Values(CommandCase{"Extruder", 0, 225, "M136 S225 T0", "225/60"},
                                           CommandCase{"Platform", 2, 65, "M137 S65", "210/65"}),
                         [](const ::testing::TestParamInfo<CommandCase>& i) { return std::string(i.param.name); });

// The layer's change waits in the board's buffer behind a slow move while
// the operator sets 225: the board holds 225 at once and 230 once it has run
// the layer's line, as the job asked after the operator. No compare sends
// the layer's targets before the board runs them, nor the operator's again
// after them.
TEST(JobTargets, TheJobsOwnTargetsAreTheBoardsOnceItRanThem)
{
    PrintRig rig({"--time-scale", "1", "--buffer", "8"});
    ASSERT_TRUE(atTheSlowMove(rig)) << rig.jobAccount();
    ASSERT_EQ(rig.boardTargets(), "210/60") << "the slow move ended before the test looked";
    rig.printer->heatingDo(0, 225);
    ASSERT_TRUE(spinUntil([&] { return rig.boardTargets() == "225/60"; })) << rig.boardTargets();
    // The slow move runs for seconds: reports enough for a compare come.
    ASSERT_TRUE(spinUntil([&] { return rig.boardField("line") == "7"; }, 60000)) << rig.jobAccount();
    ASSERT_TRUE(spinUntil([&] { return rig.boardTargets() == "230/70"; })) << rig.boardTargets();
    // Reports enough for a compare, on the layer's moves.
    ASSERT_TRUE(spinUntil([&] { return rig.boardField("line") == "12"; }, 60000)) << rig.jobAccount();
    EXPECT_EQ(rig.boardTargets(), "230/70");
    rig.board.control("time-scale 0");
    EXPECT_EQ(rig.waitJob(), 0) << rig.jobAccount();
    const Lines sent = rig.cxCommands();
    EXPECT_EQ(count(sent, "M136 S230 T0"), 0) << "the layer's nozzle target went before the board ran its line";
    EXPECT_EQ(count(sent, "M137 S70"), 0) << "the layer's bed target went before the board ran its line";
    EXPECT_EQ(count(sent, "M136 S225 T0"), 1) << "the operator's target fought the layer's line the board ran after it";
}

// Paused while the layer's change waited in the board's buffer (the pause
// dropped it, or the board had run it: the replay sends it again either
// way), the operator's target that a hang drops during the pause goes again.
TEST(JobTargets, ACommandAHangDropsDuringAPauseGoesAgain)
{
    PrintRig rig({"--time-scale", "1", "--buffer", "8"});
    ASSERT_TRUE(atTheSlowMove(rig)) << rig.jobAccount();
    rig.printer->setUserPause(true);
    rig.printer->pausePrint();
    ASSERT_TRUE(spinUntil([&] { return rig.printer->isPaused() || rig.done; })) << rig.jobAccount();
    ASSERT_FALSE(rig.done) << rig.jobAccount();
    ASSERT_EQ(rig.board.control("hang-at M136 S225 T0,1500"), "ok");
    rig.printer->heatingDo(0, 225);
    ASSERT_TRUE(rig.waitBoardLine("CX M136 S225 T0"));
    EXPECT_TRUE(spinUntil([&] { return rig.boardTargets().rfind("225/", 0) == 0 || !rig.printer->isPaused(); }, 60000))
        << "the board holds " << rig.boardTargets() << ". " << rig.jobAccount();
    EXPECT_TRUE(rig.printer->isPaused()) << rig.jobAccount();
    rig.board.control("time-scale 0");
    rig.printer->continuePrint();
    EXPECT_EQ(rig.waitJob(), 0) << rig.jobAccount();
}

} // namespace ORVANE_TEST_UNIT
