// A heater is watched from the moment a target is set, whichever road set
// it (a resume's re-heat after a cooled pause too), against the board
// simulator on a clock ten times as fast (the watch's period shortened as
// much): a heater that gives no heat (a noisy sensor's swing no gain) and
// one stuck on past its target are judged (the heaters go off once, the
// finding names the heater), while a slow heater, a fan's drop, targets
// lowered and raised, and an overshoot heat on with no verdict.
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
    // What the watch finds, and the words of its log line.
    int finding = Printer::HeaterDidNotHeat;
    const char* told = "gained less than 2 degrees";
    // A stuck-on heater's target and the rate it heats past it (degrees a
    // simulated second): the verdict comes within 30 simulated seconds of
    // its reading 30 above the target, so no reading before it exceeds
    // target + 30 + 30 * rate.
    int hotTarget = 0;
    double hotRate = 0;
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
    {"Overshoot15", args({"--overshoot", "15"}), -1,
     [](PrintRig& r) {
         r.printer->heatingDo(0, 210);
         r.printer->heatingDo(2, 60);
         return reads(r, 0, 208) && reads(r, 2, 58);
     }},
    // A target lowered by 50 degrees is cooled towards from far above it,
    // the platform's slow cooling too.
    {"ExtruderTargetLoweredBy50", args({}), -1,
     [](PrintRig& r) {
         r.printer->heatingDo(0, 210);
         if (!reads(r, 0, 208))
             return false;
         r.printer->heatingDo(0, 160);
         return spinUntil([&] { return r.printer->currentTemperature(0) <= 162; });
     }},
    {"PlatformTargetLoweredBy50", args({}), -1,
     [](PrintRig& r) {
         r.printer->heatingDo(2, 110);
         if (!reads(r, 2, 108))
             return false;
         r.printer->heatingDo(2, 60);
         return spinUntil([&] { return r.printer->currentTemperature(2) <= 62; });
     }},
    // A heater that gives no heat whose sensor swings a degree about 160
    // (159/161, four seconds each): the swing is no gain.
    {"ExtruderNoisyStall", args({}), 0,
     [](PrintRig& r) {
         return control(r, "heater-loss e 0") && control(r, "temp e 160") && control(r, "temp-noise e 1 4")
                && (r.printer->heatingDo(0, 200), true);
     }},
    // Stuck on: the reading driven past the target, idle.
    {"ExtruderStuckOn", args({}), 0,
     [](PrintRig& r) {
         r.printer->heatingDo(0, 200);
         return reads(r, 0, 198) && control(r, "heater-runaway e 1");
     },
     Printer::HeaterTooHot, "degrees above its target 200, and has not fallen", 200, 1.0},
    {"PlatformStuckOn", args({}), 2,
     [](PrintRig& r) {
         r.printer->heatingDo(2, 60);
         return reads(r, 2, 58) && control(r, "heater-runaway b 1");
     },
     Printer::HeaterTooHot, "degrees above its target 60, and has not fallen", 60, 1.0},
    // Above its limit (320) whatever the target: judged before it is 30
    // above a target of 300.
    {"ExtruderAboveItsLimit", args({}), 0,
     [](PrintRig& r) {
         r.printer->heatingDo(0, 300);
         return reads(r, 0, 298) && control(r, "heater-runaway e 1");
     },
     Printer::HeaterTooHot, "above its limit of 320", 300, 1.0},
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
    int hottest[3] = {0, 0, 0}; // the highest reading the program had before a verdict
    QObject caseOnly; // the hub outlives the case; its listener here does not
    QObject::connect(rig.printer, &Printer::sig_printerBoardLost, &caseOnly, [&](int why) { news.push_back(why); });
    QObject::connect(rig.printer, &Printer::sig_printerTemperatureChanged, &caseOnly, [&](int m, int current, int) {
        if (news.empty() && m >= 0 && m < 3)
            hottest[m] = std::max(hottest[m], current);
    });
    ASSERT_TRUE(c.act(rig)) << rig.jobAccount();
    if (c.heater >= 0) {
        ASSERT_TRUE(spinUntil([&] { return !news.empty(); }, 60000)) << rig.jobAccount();
        EXPECT_EQ(news, std::vector<int>{Printer::BoardFault});
        int heater = -1;
        EXPECT_EQ(rig.printer->heaterFault(&heater), c.finding);
        EXPECT_EQ(heater, c.heater);
        EXPECT_TRUE(rig.waitLog(std::string("the ") + (c.heater == 0 ? "extruder" : "platform") + " "));
        EXPECT_TRUE(rig.waitLog(c.told));
        if (c.hotTarget > 0)
            EXPECT_LE(hottest[c.heater], c.hotTarget + 30 + 30 * c.hotRate);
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

// A job printing at 210 whose extruder is stuck on and heats past it: the
// watch judges it within 30 simulated seconds of its reading 30 above the
// target, the job ends failed and the heaters go off.
TEST(HeaterWatchJob, AStuckOnHeaterWhilePrintingIsJudged)
{
    PrintRig rig(args({}));
    ASSERT_TRUE(rig.start());
    rig.printer->setHeatWatch(BoardWatch::kHeatWatchMs / kScale, BoardWatch::kHeatLimitMs / kScale);
    ASSERT_TRUE(rig.preheatHeld());
    int hottest = 0;
    bool judged = false;
    QObject caseOnly; // the hub outlives the case; its listeners here do not
    QObject::connect(rig.printer, &Printer::sig_printerBoardLost, &caseOnly, [&](int) { judged = true; });
    QObject::connect(rig.printer, &Printer::sig_printerTemperatureChanged, &caseOnly, [&](int m, int current, int) {
        if (!judged && m == 0)
            hottest = std::max(hottest, current);
    });
    std::string text = "G90\nM82\nG92 E0\nG1 Z0.3 F420\n";
    for (int i = 1; i <= 200; ++i)
        text += "G1 X" + std::to_string(i % 2 ? 20 : 120) + " Y20 E" + std::to_string(i) + " F600\n";
    rig.startJob(rig.fileWith("a.gcode", text), 210, 60);
    ASSERT_TRUE(spinUntil([&] { return rig.printer->isPrinting() && rig.printer->boardLine() >= 6; }))
        << rig.jobAccount();
    ASSERT_TRUE(control(rig, "heater-runaway e 1"));
    EXPECT_EQ(rig.waitJob(60000), -1);
    int heater = -1;
    EXPECT_EQ(rig.printer->heaterFault(&heater), Printer::HeaterTooHot);
    EXPECT_EQ(heater, 0);
    EXPECT_LE(hottest, 210 + 30 + 30);
    EXPECT_TRUE(rig.waitLog("the extruder reads "));
    EXPECT_TRUE(spinUntil([&] { return rig.boardTargets() == "0/0"; })) << rig.board.control("state");
}

// A heater rising too slowly to reach its target within the bound while its
// target moves by a little, time after time (200, 205, 200 ...): each move
// keeps the time the rise began, so the bound still ends it.
TEST(HeaterWatchBound, ATargetMovedByALittleKeepsItsBound)
{
    PrintRig rig(args({"--heat-rate", "0.5,0.8"}));
    ASSERT_TRUE(rig.start());
    rig.printer->setHeatWatch(BoardWatch::kHeatWatchMs / kScale, 3000);
    std::vector<int> news;
    QObject caseOnly; // the hub outlives the case; its listener here does not
    QObject::connect(rig.printer, &Printer::sig_printerBoardLost, &caseOnly, [&](int why) { news.push_back(why); });
    int target = 200;
    rig.printer->heatingDo(0, target);
    size_t from = temperatureQueries(rig);
    ASSERT_TRUE(spinUntil([&] {
        if (temperatureQueries(rig) >= from + 5) {
            from = temperatureQueries(rig);
            target = target == 200 ? 205 : 200;
            rig.printer->heatingDo(0, target);
        }
        return !news.empty() || rig.printer->currentTemperature(0) >= 195;
    }, 60000)) << rig.jobAccount();
    EXPECT_EQ(news, std::vector<int>{Printer::BoardFault}) << "read " << rig.printer->currentTemperature(0);
    int heater = -1;
    EXPECT_EQ(rig.printer->heaterFault(&heater), Printer::HeaterDidNotHeat);
    EXPECT_EQ(heater, 0);
    EXPECT_TRUE(rig.waitLog("the extruder did not reach its target in 3 s"));
}

// A job paused, its extruder let cool (target 0), resumed as the board hangs
// a second and a half at the re-heat's target: the board drops it and
// reports target 0 a while. The target goes again until the board holds
// it; the board kept its homing and its line and said no "start", so no
// restart is read into the dropped target and the job ends well.
TEST(HeaterWatchJob, AHangAtTheReheatKeepsTheJob)
{
    PrintRig rig(args({}));
    ASSERT_TRUE(rig.start());
    ASSERT_TRUE(rig.preheatHeld());
    std::string text = "G90\nM82\nG92 E0\nG1 Z0.3 F420\n";
    for (int i = 1; i <= 40; ++i)
        text += "G1 X" + std::to_string(i % 2 ? 20 : 120) + " Y20 E" + std::to_string(i) + " F3000\n";
    rig.startJob(rig.fileWith("a.gcode", text), 210, 60);
    ASSERT_TRUE(spinUntil([&] { return rig.printer->isPrinting() && rig.printer->boardLine() >= 6; }))
        << rig.jobAccount();
    std::vector<int> news;
    QObject caseOnly; // the hub outlives the case; its listener here does not
    QObject::connect(rig.printer, &Printer::sig_printerBoardLost, &caseOnly, [&](int why) { news.push_back(why); });
    rig.printer->pausePrint();
    ASSERT_TRUE(spinUntil([&] { return rig.printer->isPaused(); })) << rig.jobAccount();
    rig.printer->setReheatOnResume(true);
    rig.printer->heatingDo(0, 0);
    ASSERT_TRUE(spinUntil([&] { return rig.boardTargets().rfind("0/", 0) == 0; })) << rig.board.control("state");
    ASSERT_TRUE(control(rig, "hang-at M136 S210,1500"));
    const size_t sent = rig.cxCommands().size();
    rig.printer->heatingDo(0, 210);
    rig.printer->continuePrint();
    EXPECT_EQ(rig.waitJob(), 0) << rig.jobAccount();
    EXPECT_TRUE(std::find(news.begin(), news.end(), int(Printer::BoardRestarted)) == news.end());
    EXPECT_EQ(rig.logText().find("the board restarted"), std::string::npos);
    // The re-heat's target the hang dropped went again.
    const std::vector<std::string> cx = rig.cxCommands();
    EXPECT_GE(std::count(cx.begin() + std::ptrdiff_t(std::min(sent, cx.size())), cx.end(), "M136 S210 T0"), 2)
        << rig.jobAccount();
}

// While an idle heater fault stands, a board that falls silent is told all
// the same (its verdict, the heaters to 0), and the silence is logged once
// however long it lasts; the fault's verdict stands again with its return.
TEST(HeaterWatchSilence, AHeaterFaultDoesNotHideASilentBoard)
{
    PrintRig rig(args({}));
    ASSERT_TRUE(rig.start());
    std::vector<int> news;
    QObject caseOnly; // the hub outlives the case; its listener here does not
    QObject::connect(rig.printer, &Printer::sig_printerBoardLost, &caseOnly, [&](int why) { news.push_back(why); });
    // A sensor that reads what cannot be: the fault stands as long as it does.
    ASSERT_TRUE(control(rig, "temp-fault 9999"));
    ASSERT_TRUE(spinUntil([&] { return !news.empty(); }, 60000)) << rig.jobAccount();
    ASSERT_EQ(news, std::vector<int>{Printer::BoardFault});
    ASSERT_TRUE(control(rig, "silent on"));
    ASSERT_TRUE(spinUntil([&] { return news.size() >= 2; }, 60000)) << rig.jobAccount();
    EXPECT_EQ(news, (std::vector<int>{Printer::BoardFault, Printer::BoardSilent}));
    EXPECT_EQ(rig.printer->boardLoss(), Printer::BoardSilent);
    // More queries left unanswered: the silence stands, told once.
    const size_t from = rig.board.transcript().size();
    ASSERT_TRUE(spinUntil([&] { return rig.board.transcript().size() >= from + 8; }));
    const std::string log = rig.logText();
    size_t told = 0;
    for (size_t at = log.find("its heaters go to 0"); at != std::string::npos; at = log.find("its heaters go to 0", at + 1))
        ++told;
    EXPECT_EQ(told, 1u);
    ASSERT_TRUE(control(rig, "silent off"));
    ASSERT_TRUE(spinUntil([&] { return rig.printer->boardLoss() != Printer::BoardSilent; })) << rig.jobAccount();
    EXPECT_EQ(rig.printer->boardLoss(), Printer::BoardFault);
    EXPECT_EQ(rig.printer->heaterFault(nullptr), Printer::HeaterReadingsUnfit);
}

} // namespace ORVANE_TEST_UNIT
