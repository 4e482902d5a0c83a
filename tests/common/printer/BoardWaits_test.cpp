// The print loop's waits on the board end on a question asked after the lines
// they wait for, never on the poller's motion flag: a board whose M121
// answers never come (or come after the link gave them up, which drops
// them) still ends its job, resumes an abort-quit record and parks a pause.
// A verdict on the board during the end's park ends the job as what it is:
// the print ran whole, the park was cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PowerSavingModeFile.h"
#include "PrintRig.h"
#include "PrintWork.h"

namespace ORVANE_TEST_UNIT {

using Lines = std::vector<std::string>;

// A file of moves long enough to pause in (each a tenth of a second at the
// board's own pace).
std::string zigzag(int moves)
{
    std::string text = "G90\nM82\nG92 E0\nG1 Z0.3 F420\n";
    for (int i = 1; i <= moves; ++i)
        text += "G1 X" + std::to_string(i % 2 ? 20 : 24) + " Y" + std::to_string(i) + " E" + std::to_string(i)
                + ".5 F3000\n";
    return text;
}

enum class Wait { JobEnd, AbortQuitResume, PauseParking };

void PrintTo(Wait w, std::ostream* os)
{
    *os << (w == Wait::JobEnd ? "JobEnd" : w == Wait::AbortQuitResume ? "AbortQuitResume" : "PauseParking");
}

class BoardWaits : public ::testing::TestWithParam<Wait> {};

// The poller's M121 answers never come: its "moving" flag, raised by the
// loop, is never cleared. The wait at the file's ";end gcode", the wait
// before an abort-quit resume goes on, and the pause's parking each ended
// only on that flag: the job printed on for good with both heaters on, or
// the pause never reached "paused" (the operator could not resume it).
TEST_P(BoardWaits, EndOnAStillAskedAfterTheLinesNotOnThePollersFlag)
{
    const Wait wait = GetParam();
    PrintRig rig({"--time-scale", wait == Wait::PauseParking ? "1" : "0", "--answer", "M121,none"});
    ASSERT_TRUE(rig.start());
    rig.board.control("temp e 210");
    rig.board.control("temp b 60");
    if (wait == Wait::PauseParking) {
        rig.startJob(rig.fileWith("pause.gcode", zigzag(300)));
        ASSERT_TRUE(rig.waitBoardLine("HC N40 G1 X24 Y36 E36.5 F3000"));
        rig.printer->pausePrint();
        // Paused: the parking ran on the board and the job waits in its pause.
        ASSERT_TRUE(spinUntil([&] {
            const Lines done = rig.board.executed();
            return rig.printer->isPaused() && std::find(done.begin(), done.end(), "HC G1 Y173.00 F4800") != done.end();
        }, 60000)) << rig.jobAccount();
        rig.printer->continuePrint();
        ASSERT_TRUE(rig.board.waitExecuted("HC N60 G1 X24 Y56 E56.5 F3000", 60000)) << rig.jobAccount();
        rig.work->stopPrint();
        EXPECT_EQ(rig.waitJob(), -1);
        return;
    }
    const QString file = rig.fixture("short.gcode", "/data/model/history");
    if (wait == Wait::AbortQuitResume) {
        FILESNAMESPACE::AbortQuitRecord rec = FILESNAMESPACE::CPowerAbortQuitFile::defaultRecord();
        rec.AbortFlag = "ON";
        rec.LineNum = "10";
        rec.FileName = file;
        rec.CurExtruder = "0";
        ASSERT_GT(FILESNAMESPACE::CPowerAbortQuitFile::instance()->writeFile(rec), 0);
        rig.printer->setAbortQuitFlag(true);
    }
    rig.startJob(file);
    EXPECT_EQ(rig.waitJob(60000), 0);
    // The file's own end ran, and then the job's park.
    EXPECT_TRUE(rig.board.waitExecuted("HC G1 Y173 F4800", 60000)) << rig.jobAccount();
}

// The board stops answering as the job's end parks the head (the park's
// question whether it stands still goes unanswered): the board watch's
// verdict ends the park, and the head stands where the board stopped. The
// job then ended as a plain success once the board answered again (the
// window asked "Printing finished ...", the clouds heard "completed"); it
// now ends as failed, saying the print ran whole and the park was cut.
TEST(EndsPark, AVerdictDuringItEndsTheJobNamingTheCutPark)
{
    PrintRig rig({"--time-scale", "0"});
    ASSERT_TRUE(rig.start());
    rig.shortenLinkLimits();
    rig.printer->setBoardWatch(2, 5, 3);
    rig.board.control("temp e 210");
    rig.board.control("temp b 60");
    rig.onJobMade = [&] {
        // On the job's thread, as the park begins: nothing of it is answered.
        QObject::connect(rig.work, &PrintWork::sig_printEndHome, rig.work,
                         [&] { rig.board.control("silent on"); }, Qt::DirectConnection);
    };
    rig.startJob(rig.fileWith("a.gcode", zigzag(20)));
    ASSERT_TRUE(spinUntil([&] { return rig.printer->boardLoss() == Printer::BoardSilent || rig.done; }, 60000))
        << rig.jobAccount();
    ASSERT_EQ(rig.board.control("silent off"), "ok");
    EXPECT_EQ(rig.waitJob(60000), -1);
    EXPECT_TRUE(rig.errors.join(" / ").contains("the motion board was lost while the head was parked"))
        << rig.errors.join(" / ").toStdString();
    // The whole print ran; the park's last move never reached the board.
    EXPECT_TRUE(rig.board.waitExecuted("HC N24 G1 X24 Y20 E20.5 F3000", 60000));
    const Lines t = rig.board.transcript();
    EXPECT_EQ(std::find(t.begin(), t.end(), "HC G1 Y173 F4800"), t.end());
}

// The temperature reports become impossible as the job's end parks the head
// (its park lines held by the board's ready line): the heater fault's
// verdict ends the park, and the job's end says the print ran whole and a
// heater fault cut the park, not that the board was lost.
TEST(EndsPark, AHeaterFaultDuringItIsToldAsAHeaterFault)
{
    PrintRig rig({"--time-scale", "0"});
    ASSERT_TRUE(rig.start());
    rig.board.control("temp e 210");
    rig.board.control("temp b 60");
    rig.onJobMade = [&] {
        QObject::connect(rig.work, &PrintWork::sig_printEndHome, rig.work, [&] {
            rig.board.control("ready hold");
            rig.board.control("temp-fault nan");
        }, Qt::DirectConnection);
    };
    rig.startJob(rig.fileWith("a.gcode", zigzag(20)));
    EXPECT_EQ(rig.waitJob(60000), -1);
    ASSERT_EQ(rig.board.control("ready auto"), "ok");
    ASSERT_EQ(rig.board.control("temp-fault off"), "ok");
    EXPECT_EQ(rig.printer->boardLoss(), Printer::BoardFault);
    EXPECT_EQ(rig.errors.join(" / ").toStdString(), "The print ran to its end; a heater fault cut the park. Heaters off, head where it stopped.")
        << rig.jobAccount();
    EXPECT_TRUE(rig.printer->verdictCutPark());
    EXPECT_TRUE(rig.board.waitExecuted("HC N24 G1 X24 Y20 E20.5 F3000", 60000));
}

INSTANTIATE_TEST_SUITE_P(Printer, BoardWaits,
                         ::testing::Values(Wait::JobEnd, Wait::AbortQuitResume, Wait::PauseParking),
                         [](const ::testing::TestParamInfo<Wait>& info) { return ::testing::PrintToString(info.param); });

} // namespace
