// A heater is watched from the moment a target is set, whichever road set
// it (a resume's re-heat after a cooled pause too), against the board
// simulator on a clock ten times as fast (the watch's period shortened as
// much): a heater that gives no heat is judged (the
// heaters go off once, the finding names the heater), while a slow heater,
// a fan's drop, a target lowered and raised, and an overshoot heat on with
// no verdict.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "BoardWatch.h"
#include "PrintRig.h"

namespace ORVANE_TEST_UNIT {

namespace {

const int kScale = 10;

std::string movesFile(int moves)
{
    std::string text = "G90\nM82\nG92 E0\nG1 Z0.3 F420\n";
    for (int i = 1; i <= moves; ++i)
        text += "G1 X" + std::to_string(i % 2 ? 20 : 24) + " Y20 E" + std::to_string(i) + " F3000\n";
    return text;
}

size_t temperatureQueries(const PrintRig& rig)
{
    const std::vector<std::string> t = rig.board.transcript();
    return size_t(std::count(t.begin(), t.end(), "CX M105"));
}

bool reads(PrintRig& rig, int module, int atLeast, int timeoutMs = 120000)
{
    return spinUntil([&] { return rig.printer->currentTemperature(module) >= atLeast; }, timeoutMs);
}

struct Road {
    const char* name;
    std::vector<std::string> boardArgs;
    int heater; // the heater judged (0 extruder, 2 platform); -1: none is
    // Sets the target (and does what the case does to the heater); false
    // when the case could not do it.
    std::function<bool(PrintRig&)> act;
};

std::vector<std::string> args(std::vector<std::string> more)
{
    std::vector<std::string> a = {"--time-scale", std::to_string(kScale)};
    a.insert(a.end(), more.begin(), more.end());
    return a;
}

bool control(PrintRig& r, const std::string& c) { return r.board.control(c) == "ok"; }

const Road kRoads[] = {
    // The preheat screen's and the filament screens' road, the LAN's M104.
    {"ExtruderHeatedIdle", args({}), 0,
     [](PrintRig& r) { return control(r, "heater-loss e 0") && (r.printer->heatingDo(0, 220), true); }},
    {"PlatformHeatedIdle", args({}), 2,
     [](PrintRig& r) { return control(r, "heater-loss b 0") && (r.printer->heatingDo(2, 100), true); }},
    // The LAN's M140 and the clouds' commands: a target line on the
    // immediate path.
    {"PlatformLineOfAPeer", args({}), 2,
     [](PrintRig& r) { return control(r, "heater-loss b 0") && r.printer->sendCmd("M137 S100") >= 0; }},
    // A target line on the paced path (a motion sequence's, a job's own).
    {"ExtruderPacedLine", args({}), 0,
     [](PrintRig& r) { return control(r, "heater-loss e 0") && r.printer->sendHcCmd("M104 S220") >= 0; }},
    // A heater that heats a while and then gives no heat, short of its
    // target.
    {"ExtruderStopsRising", args({"--heat-rate", "1,0.8"}), 0,
     [](PrintRig& r) {
         r.printer->heatingDo(0, 220);
         return reads(r, 0, 80) && control(r, "heater-loss e 0");
     }},
    // The weakest heater a job waits for (0.1 degrees a second).
    {"SlowHeater", args({"--heat-rate", "0.1,0.8"}), -1,
     [](PrintRig& r) {
         r.printer->heatingDo(0, 55);
         return reads(r, 0, 53, 180000);
     }},
    // A fan switched on as it rises: the reading drops by 15, and it rises
    // on from there.
    {"FanDropWhileRising", args({"--heat-rate", "0.2,0.8"}), -1,
     [](PrintRig& r) {
         r.printer->heatingDo(0, 70);
         return reads(r, 0, 45) && control(r, "temp e 30") && reads(r, 0, 68, 180000);
     }},
    {"TargetLoweredAndRaised", args({"--heat-rate", "0.5,0.8"}), -1,
     [](PrintRig& r) {
         r.printer->heatingDo(0, 210);
         if (!reads(r, 0, 100))
             return false;
         r.printer->heatingDo(0, 60);
         if (!spinUntil([&] { return r.printer->currentTemperature(0) <= 62; }))
             return false;
         r.printer->heatingDo(0, 120);
         return reads(r, 0, 118);
     }},
    {"Overshoot", args({"--overshoot", "12"}), -1,
     [](PrintRig& r) {
         r.printer->heatingDo(0, 210);
         r.printer->heatingDo(2, 60);
         return reads(r, 0, 208) && reads(r, 2, 58);
     }},
};

void PrintTo(const Road& c, std::ostream* os) { *os << c.name; }

class HeaterWatch : public ::testing::TestWithParam<Road> {};

} // namespace

TEST_P(HeaterWatch, JudgesAHeaterThatGivesNoHeatAndNothingElse)
{
    const Road& c = GetParam();
    PrintRig rig(c.boardArgs);
    ASSERT_TRUE(rig.start());
    rig.printer->setHeatWatch(BoardWatch::kHeatWatchMs / kScale, BoardWatch::kHeatLimitMs / kScale);
    std::vector<int> news;
    QObject caseOnly; // the hub outlives the case; its listener here does not
    QObject::connect(rig.printer, &Printer::sig_printerBoardLost, &caseOnly, [&](int why) { news.push_back(why); });
    ASSERT_TRUE(c.act(rig)) << rig.jobAccount();
    if (c.heater >= 0) {
        ASSERT_TRUE(spinUntil([&] { return !news.empty(); }, 60000)) << rig.jobAccount();
        EXPECT_EQ(news, std::vector<int>{Printer::BoardFault});
        int heater = -1;
        EXPECT_EQ(rig.printer->heaterFault(&heater), Printer::HeaterDidNotHeat);
        EXPECT_EQ(heater, c.heater);
        EXPECT_TRUE(rig.waitLog(std::string("the ") + (c.heater == 0 ? "extruder" : "platform")
                                + " gained less than 2 degrees"));
        ASSERT_TRUE(spinUntil([&] { return rig.boardTargets() == "0/0"; })) << rig.board.control("state");
    } else {
        // Three periods of the watch more, held at the target.
        const size_t from = temperatureQueries(rig);
        ASSERT_TRUE(spinUntil([&] { return temperatureQueries(rig) >= from + 3 * 6 * 5; }));
        EXPECT_TRUE(news.empty()) << "judged (" << news.front() << ")\n" << rig.jobAccount();
        EXPECT_FALSE(rig.printer->heatingRefused());
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, HeaterWatch, ::testing::ValuesIn(kRoads),
                         [](const ::testing::TestParamInfo<Road>& i) { return std::string(i.param.name); });

// A job heating on a heater that gives no heat ends as failed, at the
// watch's verdict on the extruder, before any line of its file goes.
TEST(HeaterWatchJob, AJobsHeatingIsJudged)
{
    PrintRig rig(args({}));
    ASSERT_TRUE(rig.start());
    rig.printer->setHeatWatch(BoardWatch::kHeatWatchMs / kScale, BoardWatch::kHeatLimitMs / kScale);
    ASSERT_TRUE(control(rig, "heater-loss e 0"));
    rig.startJob(rig.fileWith("a.gcode", movesFile(20)), 210, 60);
    EXPECT_EQ(rig.waitJob(), -1);
    int heater = -1;
    EXPECT_EQ(rig.printer->heaterFault(&heater), Printer::HeaterDidNotHeat);
    EXPECT_EQ(heater, 0);
    for (const std::string& l : rig.hcLines())
        EXPECT_EQ(l.rfind("N", 0), std::string::npos) << "the job printed: " << l;
    EXPECT_TRUE(spinUntil([&] { return rig.boardTargets() == "0/0"; })) << rig.board.control("state");
}

// A job paused, its extruder let cool as a long pause does, and resumed on
// a heater that gives no heat: the resume's re-heat to the job's 210 is
// judged as any heating is, and the job ends failed with the heaters off
// rather than waiting in its re-heat for ever.
TEST(HeaterWatchJob, AResumesReheatIsJudged)
{
    PrintRig rig(args({}));
    ASSERT_TRUE(rig.start());
    rig.printer->setHeatWatch(BoardWatch::kHeatWatchMs / kScale, BoardWatch::kHeatLimitMs / kScale);
    ASSERT_TRUE(rig.preheatHeld());
    // Long moves: the job is still in its file when the pause comes.
    std::string text = "G90\nM82\nG92 E0\nG1 Z0.3 F420\n";
    for (int i = 1; i <= 200; ++i)
        text += "G1 X" + std::to_string(i % 2 ? 20 : 120) + " Y20 E" + std::to_string(i) + " F600\n";
    rig.startJob(rig.fileWith("a.gcode", text), 210, 60);
    ASSERT_TRUE(spinUntil([&] { return rig.printer->isPrinting() && rig.printer->boardLine() >= 6; }))
        << rig.jobAccount();
    rig.printer->pausePrint();
    ASSERT_TRUE(spinUntil([&] { return rig.printer->isPaused(); })) << rig.jobAccount();
    // As the print screen does in a long pause: the extruder goes off and
    // cools; the resume sets its target again.
    rig.printer->setReheatOnResume(true);
    rig.printer->heatingDo(0, 0);
    ASSERT_TRUE(control(rig, "temp e 100"));
    ASSERT_TRUE(spinUntil([&] { return rig.printer->currentTemperature(0) < 150; })) << rig.jobAccount();
    ASSERT_TRUE(control(rig, "heater-loss e 0"));
    const size_t sent = rig.hcLines().size();
    rig.printer->heatingDo(0, 210);
    rig.printer->continuePrint();
    EXPECT_EQ(rig.waitJob(60000), -1);
    int heater = -1;
    EXPECT_EQ(rig.printer->heaterFault(&heater), Printer::HeaterDidNotHeat);
    EXPECT_EQ(heater, 0);
    EXPECT_TRUE(rig.waitLog("the extruder gained less than 2 degrees"));
    // Judged in the re-heat: no way back, no line of the file after it.
    const std::vector<std::string> hc = rig.hcLines();
    EXPECT_EQ(std::vector<std::string>(hc.begin() + std::ptrdiff_t(std::min(sent, hc.size())), hc.end()),
              std::vector<std::string>{});
    EXPECT_TRUE(spinUntil([&] { return rig.boardTargets() == "0/0"; })) << rig.board.control("state");
}

} // namespace ORVANE_TEST_UNIT
