// Abort reaches the job in every wait of the print: heating, the end-of-file
// wait, the wait before an abort-quit resume, and each wait of a pause. A
// board that has gone quiet (no answers to queries) holds a wait until the
// abort, so a wait that ignored the abort would show as a job that never ends.
#include <gtest/gtest.h>

#include <algorithm>

#include "PrintRig.h"

namespace {

using Lines = std::vector<std::string>;

// 300 short moves: long enough to be paused in the middle at time-scale 1.
std::string longFile()
{
    std::string text = "G90\nM82\nG92 E0\nG1 Z0.3 F420\n";
    for (int i = 1; i <= 300; ++i)
        text += "G1 X" + std::to_string(i % 2 ? 20 : 24) + " Y" + std::to_string(i) + " E" + std::to_string(i)
                + ".5 F3000\n";
    text += ";end gcode\nM84\n";
    return text;
}

// Heaters at the job's temperatures, seen by the poller, so that the job's
// heating wait passes even when the board is silenced afterwards.
bool preheat(PrintRig& rig)
{
    rig.board.control("temp e 210");
    rig.board.control("temp b 60");
    return spinUntil([&] {
        return rig.printer->currentTemperature(0) >= 209 && rig.printer->currentTemperature(2) >= 59;
    });
}

bool contains(const Lines& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The long file printing, its line 20 at the board.
bool printingLongFile(PrintRig& rig)
{
    if (!preheat(rig))
        return false;
    rig.startJob(rig.fileWith("a.gcode", longFile()));
    return rig.waitBoardLine("HC N20 G1 X24 Y16 E16.5 F3000");
}

bool pausedInLongFile(PrintRig& rig)
{
    if (!printingLongFile(rig))
        return false;
    rig.printer->pausePrint();
    return spinUntil([&] { return rig.printer->isPaused(); });
}

// No resume moves: the park move is the last before the end of the loop.
void expectNothingAfterParking(PrintRig& rig)
{
    const Lines hc = rig.hcLines();
    const auto park = std::find(hc.begin(), hc.end(), "G1 Y173.00 F4800");
    ASSERT_NE(park, hc.end());
    EXPECT_EQ(Lines(park + 1, hc.end()), Lines{"M107"});
}

struct AbortCase {
    const char* name;
    // Brings the job into the wait; false when it did not get there.
    std::function<bool(PrintRig&)> intoTheWait;
    // What must (not) have reached the board when the job has ended.
    std::function<void(PrintRig&)> afterwards;
};

const AbortCase kCases[] = {
    {"Heating",
     [](PrintRig& rig) {
         rig.startJob(rig.fileWith("a.gcode", longFile()));
         return rig.waitLog("heatingDo------------>temp =210") && spinUntil([&] { return rig.printer->status() == 3; });
     },
     [](PrintRig& rig) {
         EXPECT_TRUE(rig.hcLines().empty());
         const Lines cx = rig.cxCommands();
         EXPECT_TRUE(contains(cx, "M136 S0 T0"));
         EXPECT_TRUE(contains(cx, "M137 S0")); // a failed job leaves no platform heat-hold
         EXPECT_NE(rig.logText().find("[WARNING] heating abort------------>"), std::string::npos);
     }},
    {"EndOfFile",
     [](PrintRig& rig) {
         if (!preheat(rig))
             return false;
         rig.board.control("silent on");
         rig.startJob(rig.fileWith("a.gcode", "G90\nG1 X10 F3000\n;end gcode\nM84\n"));
         return rig.waitLog("wait end Gcode");
     },
     [](PrintRig& rig) { EXPECT_FALSE(contains(rig.hcLines(), "N3 M84")); }},
    {"AbortQuitResume",
     [](PrintRig& rig) {
         if (!preheat(rig))
             return false;
         const QString file = rig.fileWith("a.gcode", longFile(), "/data/model/history");
         auto rec = FILESNAMESPACE::CPowerAbortQuitFile::defaultRecord();
         rec.AbortFlag = "ON";
         rec.LineNum = "100";
         rec.FileName = file;
         FILESNAMESPACE::CPowerAbortQuitFile::instance()->writeFile(rec);
         rig.printer->setAbortQuitFlag(true);
         rig.board.control("silent on");
         rig.startJob(file);
         return rig.waitLog("wait Moving--");
     },
     [](PrintRig& rig) {
         for (const auto& l : rig.hcLines())
             EXPECT_NE(l.rfind("N", 0), 0u) << l;
     }},
    {"PausePosition",
     [](PrintRig& rig) {
         if (!printingLongFile(rig))
             return false;
         rig.board.control("silent on");
         rig.printer->pausePrint();
         return rig.waitLog("--->m_pauseRow=");
     },
     [](PrintRig& rig) {
         // The board was stopped by the abort: no parking moves after it.
         EXPECT_FALSE(contains(rig.hcLines(), "G1 Y173.00 F4800"));
     }},
    {"Parking",
     [](PrintRig& rig) {
         if (!printingLongFile(rig))
             return false;
         rig.printer->pausePrint();
         if (!rig.waitLog("line--------- = "))
             return false;
         rig.board.control("silent on");
         return rig.waitLog("m_movingFlag==1");
     },
     [](PrintRig& rig) {
         EXPECT_TRUE(contains(rig.hcLines(), "G1 Y173.00 F4800"));
         EXPECT_NE(rig.printer->status(), 6);
     }},
    {"Paused",
     [](PrintRig& rig) {
         return pausedInLongFile(rig);
     },
     [](PrintRig& rig) {
         expectNothingAfterParking(rig);
     }},
    {"Reheat",
     [](PrintRig& rig) {
         if (!pausedInLongFile(rig))
             return false;
         rig.printer->setReheatOnResume(true);
         rig.board.control("temp e 100");
         if (!spinUntil([&] { return rig.printer->currentTemperature(0) < 150; }))
             return false;
         rig.printer->continuePrint();
         return rig.waitLog("tempR = ");
     },
     [](PrintRig& rig) {
         expectNothingAfterParking(rig);
         EXPECT_FALSE(rig.printer->reheatOnResume());
     }},
    {"ResumeMoves",
     [](PrintRig& rig) {
         if (!pausedInLongFile(rig))
             return false;
         rig.board.control("silent on");
         spinFor(1500); // answers already on their way are in
         const size_t before = rig.hcLines().size();
         rig.printer->continuePrint();
         // The eight resume moves arrive; the replay must wait for them.
         return spinUntil([&] { return rig.hcLines().size() >= before + 8; });
     },
     [](PrintRig& rig) {
         for (const auto& l : rig.hcLines())
             EXPECT_NE(l.rfind("G1 F", 0), 0u) << "replay started: " << l;
     }},
};

void PrintTo(const AbortCase& c, std::ostream* os) { *os << c.name; }

class PrintAbort : public ::testing::TestWithParam<AbortCase> {};

} // namespace

TEST_P(PrintAbort, EndsTheJobFromTheWait)
{
    PrintRig rig({"--time-scale", "1"});
    ASSERT_TRUE(rig.start());
    ASSERT_TRUE(GetParam().intoTheWait(rig));
    spinFor(300);
    rig.work->stopPrint();
    EXPECT_EQ(rig.waitJob(), -1);
    EXPECT_TRUE(contains(rig.cxCommands(), "M112"));
    EXPECT_EQ(rig.abortQuit().AbortFlag, "OFF");
    GetParam().afterwards(rig);
}

INSTANTIATE_TEST_SUITE_P(Waits, PrintAbort, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<AbortCase>& info) { return std::string(info.param.name); });
