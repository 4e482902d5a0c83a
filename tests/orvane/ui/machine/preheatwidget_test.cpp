// The preheat screen driven by taps through the rotated view against the
// board simulator: heating each heater, its panel following the board's
// temperatures, the hub's auto-off ending it with the exact board codes,
// cancel in each printer state, the steppers' limits and press-and-hold, and
// a preheat ended by the board (a restart, a silent board, a heater verdict)
// told in the words of what ended it.
#include <gtest/gtest.h>

#include "BoardWatch.h"
#include "MachineScreenRig.h"
#include "PopupItem.h"
#include "PreheatWidget.h"
#include "TextItem.h"

namespace ORVANE_TEST_UNIT {

const QString kDeg = QString::fromUtf8("\xC2\xB0");

QString degrees(int value)
{
    return QString::number(value) + kDeg + "C";
}

// The rig with the preheat screen opened from the tool bar.
struct PreheatRig : MachineScreenRig {
    PreheatWidget* open()
    {
        tapToolBar(ToolBar::PREHEAT);
        return screen<PreheatWidget>();
    }
};

struct HeatCase {
    const char* name;
    bool extruder;
    int minusTaps;             // steps down from the default target
    int target;
    std::vector<std::string> golden; // board commands from the heat tap on
};

void PrintTo(const HeatCase& c, std::ostream* os) { *os << c.name; }

class PreheatHeating : public ::testing::TestWithParam<HeatCase> {};

// Heat: the panel turns to its heating view and follows the board up to the
// target; the auto-off then switches the heater off with its own code, the
// panel returns to its target and the board holds no target any more.
TEST_P(PreheatHeating, HeatsFollowsAndIsSwitchedOffByTheAutoOff)
{
    const HeatCase& c = GetParam();
    PreheatRig rig;
    ASSERT_TRUE(rig.boardUp);
    ASSERT_TRUE(rig.start());
    rig.printer()->setAutoOffIntervals(400, 400, 400);
    PreheatWidget* w = rig.open();
    ASSERT_NE(w, nullptr);
    PreheatItem* panel = c.extruder ? w->extruderPanel() : w->platformPanel();
    for (int i = 0; i < c.minusTaps; ++i)
        rig.tap(panel->m_minus);
    EXPECT_EQ(panel->shownText(), degrees(c.target));
    if (c.extruder)
        rig.saveRender("preheat_idle");

    const size_t from = rig.mark();
    rig.tap(panel->m_heat);
    EXPECT_TRUE(panel->isHeating());
    EXPECT_FALSE(panel->m_heat->isVisible());
    EXPECT_FALSE(panel->m_plus->isVisible());

    // Mid-way the bar shows part of the way and the text the board's values.
    ASSERT_TRUE(settle([&] { return panel->percent() > 30 && panel->percent() < 90; }, 120000));
    EXPECT_TRUE(panel->shownText().endsWith("/" + degrees(c.target))) << panel->shownText().toStdString();
    if (c.extruder)
        rig.saveRender("preheat_heating");

    ASSERT_TRUE(rig.waitForCommand(from, c.golden.back(), 120000));
    ASSERT_TRUE(settle([&] { return !panel->isHeating(); }));
    EXPECT_EQ(rig.syncedCommandsSince(from), c.golden);
    EXPECT_EQ(panel->shownText(), degrees(c.target));
    EXPECT_TRUE(panel->m_heat->isVisible());
    EXPECT_EQ(rig.printer()->isPreheating(c.extruder ? 0 : 2), 0);
    // Executed: the board holds no target for that heater any more.
    EXPECT_EQ(rig.boardState(c.extruder ? "T0" : "B").substr(rig.boardState(c.extruder ? "T0" : "B").find('/')),
              "/0");
    // The main window says why.
    ASSERT_NE(rig.window->currentPopup(), nullptr);
    EXPECT_TRUE(rig.window->currentPopup()->text().contains("preheating time is over: its heater is off"));
    if (c.extruder)
        rig.saveRender("preheat_auto_off");
}

INSTANTIATE_TEST_SUITE_P(
    Heaters, PreheatHeating,
    ::testing::Values(HeatCase{"Extruder", true, 0, 220, {"CX M136 S220 T0", "HC M104 S0 T0"}},
                      HeatCase{"Platform", false, 8, 60, {"CX M137 S60", "HC M140 S0"}}),
    [](const ::testing::TestParamInfo<HeatCase>& info) { return std::string(info.param.name); });

struct CancelCase {
    const char* name;
    bool extruder;
    int status;
    bool cancels;
};

void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }

class PreheatCancel : public ::testing::TestWithParam<CancelCase> {};

// Cancel switches the heater off while idle; during a calibration only the
// extruder may be switched off; while a job runs the press is ignored.
TEST_P(PreheatCancel, CancelByPrinterState)
{
    const CancelCase& c = GetParam();
    PreheatRig rig;
    ASSERT_TRUE(rig.boardUp);
    ASSERT_TRUE(rig.start());
    PreheatWidget* w = rig.open();
    ASSERT_NE(w, nullptr);
    PreheatItem* panel = c.extruder ? w->extruderPanel() : w->platformPanel();
    const std::string on = c.extruder ? "CX M136 S220 T0" : "CX M137 S100";
    const std::string off = c.extruder ? "CX M136 S0 T0" : "CX M137 S0";
    const size_t from = rig.mark();
    rig.tap(panel->m_heat);
    rig.printer()->setStatus(c.status);
    rig.tap(panel->m_cancel);
    if (c.cancels) {
        EXPECT_EQ(rig.syncedCommandsSince(from), (std::vector<std::string>{on, off}));
        EXPECT_FALSE(panel->isHeating());
        EXPECT_EQ(panel->shownText(), degrees(c.extruder ? 220 : 100));
        EXPECT_EQ(rig.printer()->isPreheating(c.extruder ? 0 : 2), 0);
    } else {
        EXPECT_EQ(rig.syncedCommandsSince(from), std::vector<std::string>{on});
        EXPECT_TRUE(panel->isHeating());
        EXPECT_EQ(rig.printer()->isPreheating(c.extruder ? 0 : 2), 1);
    }
    rig.printer()->setStatus(1);
}

INSTANTIATE_TEST_SUITE_P(
    States, PreheatCancel,
    ::testing::Values(CancelCase{"ExtruderIdle", true, 1, true}, CancelCase{"PlatformIdle", false, 1, true},
                      CancelCase{"ExtruderCalibrating", true, 10, true},
                      CancelCase{"PlatformCalibrating", false, 10, false},
                      CancelCase{"ExtruderPrinting", true, 4, false}, CancelCase{"PlatformPaused", false, 6, false}),
    [](const ::testing::TestParamInfo<CancelCase>& info) { return std::string(info.param.name); });

// A heater the board already heats shows as heating when the screen opens,
// with the board's target adopted; the other panel stays idle.
TEST(Preheat, OpensOnTheBoardsRunningTarget)
{
    PreheatRig rig;
    ASSERT_TRUE(rig.boardUp);
    ASSERT_TRUE(rig.start());
    rig.printer()->heatingDo(0, 230);
    ASSERT_TRUE(settle([&] { return rig.printer()->targetTemperature(0) == 230; }));
    PreheatWidget* w = rig.open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->extruderPanel()->isHeating());
    EXPECT_EQ(w->extruderTarget(), 230);
    EXPECT_TRUE(w->extruderPanel()->shownText().endsWith("/" + degrees(230)));
    EXPECT_FALSE(w->platformPanel()->isHeating());
    EXPECT_EQ(w->platformPanel()->shownText(), degrees(100));
}

// Steppers stop at their limits; a held plus steps every 200 ms and shows
// each value; nothing reaches the board until the heat button.
TEST(Preheat, SteppersKeepTheirLimitsAndHoldRepeats)
{
    PreheatRig rig;
    ASSERT_TRUE(rig.boardUp);
    ASSERT_TRUE(rig.start());
    PreheatWidget* w = rig.open();
    ASSERT_NE(w, nullptr);
    const size_t from = rig.mark();
    for (int i = 0; i < 25; ++i)
        rig.tap(w->extruderPanel()->m_plus);
    EXPECT_EQ(w->extruderTarget(), 320);
    for (int i = 0; i < 10; ++i)
        rig.tap(w->platformPanel()->m_plus);
    EXPECT_EQ(w->platformTarget(), 120);
    for (int i = 0; i < 30; ++i)
        rig.tap(w->platformPanel()->m_minus);
    EXPECT_EQ(w->platformTarget(), 0);
    EXPECT_EQ(w->platformPanel()->shownText(), degrees(0));

    for (int i = 0; i < 24; ++i)
        rig.tap(w->extruderPanel()->m_minus);
    ASSERT_EQ(w->extruderTarget(), 200);
    const QPoint at = rig.finger->screenOf(SceneFinger::centreOf(w->extruderPanel()->m_plus));
    rig.finger->press(at);
    ASSERT_TRUE(settle([&] { return w->extruderTarget() >= 215; }));
    EXPECT_EQ(w->extruderPanel()->shownText(), degrees(w->extruderTarget()));
    rig.finger->release(at);
    drain();
    const int held = w->extruderTarget();
    EXPECT_EQ(held % 5, 0);
    EXPECT_EQ(w->extruderPanel()->shownText(), degrees(held));
    EXPECT_TRUE(rig.syncedCommandsSince(from).empty());
    // The repeat has stopped with the release.
    rig.tap(w->platformPanel()->m_plus);
    EXPECT_EQ(w->extruderTarget(), held);
}



// An idle board that restarts by itself (its power cut) has dropped the
// preheat's target: the preheat ends with it, the panel shows its target and
// the heat button again instead of "220 / Cancel", the screen says why, and
// the board holds 0.
TEST(Preheat, AnIdleBoardRestartEndsThePreheatAndSaysSo)
{
    PreheatRig rig;
    ASSERT_TRUE(rig.boardUp);
    ASSERT_TRUE(rig.start());
    PreheatWidget* w = rig.open();
    ASSERT_NE(w, nullptr);
    PreheatItem* panel = w->extruderPanel();
    rig.tap(panel->m_heat);
    ASSERT_TRUE(panel->isHeating());
    ASSERT_TRUE(settle([&] { return rig.printer()->targetTemperature(0) == 220; }));
    ASSERT_EQ(rig.board.control("power-cut").rfind("ok", 0), 0u);
    EXPECT_TRUE(settle([&] { return !panel->isHeating(); }, 30000));
    EXPECT_TRUE(panel->m_heat->isVisible());
    EXPECT_EQ(panel->shownText(), degrees(220));
    EXPECT_EQ(rig.printer()->isPreheating(0), 0);
    ASSERT_NE(rig.window->currentPopup(), nullptr);
    EXPECT_EQ(rig.window->currentPopup()->text(),
              QStringLiteral("Preheating was stopped: the motion board restarted or failed."));
    EXPECT_TRUE(settle([&] { return rig.printer()->targetTemperature(0) == 0; }));
    rig.saveRender("preheat_board_restarted");
}

// A verdict ending a preheat: the board hangs (it answers nothing, as
// `ready stuck` makes it) until the watch judges it silent, or the extruder
// gives no heat (its sensor stays where it is) until the heater watch
// judges it. Shortened watches judge within the case's time.
struct VerdictCase {
    const char* name;
    void (*shortenWatch)(Printer*);
    const char* beforeHeat; // the board's fault before the heat tap ("" none)
    const char* whileHeating; // the board's fault once it holds the target
    const char* healed; // the board's truth again at the end
    int loss;
    const char* told; // the window's own text for that cause
};

void PrintTo(const VerdictCase& c, std::ostream* os) { *os << c.name; }

class PreheatVerdict : public ::testing::TestWithParam<VerdictCase> {};

// The preheat ends as on a restart (the panel shows its target and heat
// button again), but the board neither restarted nor failed: the operator
// reads the window's own text for the cause, and no "restarted or failed"
// covers it, waits below it or follows it once it is answered.
TEST_P(PreheatVerdict, EndsThePreheatAndLeavesTheTellingToTheWindow)
{
    const VerdictCase& c = GetParam();
    const QString restarted = QStringLiteral("Preheating was stopped: the motion board restarted or failed.");
    PreheatRig rig;
    ASSERT_TRUE(rig.boardUp);
    ASSERT_TRUE(rig.start());
    c.shortenWatch(rig.printer());
    PreheatWidget* w = rig.open();
    ASSERT_NE(w, nullptr);
    PreheatItem* panel = w->extruderPanel();
    if (*c.beforeHeat) {
        ASSERT_EQ(rig.board.control(c.beforeHeat), "ok");
    }
    rig.tap(panel->m_heat);
    ASSERT_TRUE(panel->isHeating());
    ASSERT_TRUE(settle([&] { return rig.printer()->targetTemperature(0) == 220; }));
    if (*c.whileHeating) {
        ASSERT_EQ(rig.board.control(c.whileHeating), "ok");
    }
    ASSERT_TRUE(settle([&] { return rig.printer()->boardLoss() == c.loss; }, 90000)) << rig.printer()->boardLoss();
    // Once the panel has ended its heating the screen has had its say.
    EXPECT_TRUE(settle([&] { return !panel->isHeating(); }, 30000));
    drain();
    EXPECT_TRUE(panel->m_heat->isVisible());
    EXPECT_FALSE(panel->m_cancel->isVisible());
    EXPECT_EQ(panel->shownText(), degrees(220));
    EXPECT_EQ(rig.printer()->isPreheating(0), 0);

    const auto popupsReading = [&](const QString& text) {
        int n = 0;
        for (QGraphicsItem* item : rig.window->scene()->items())
            if (auto* p = dynamic_cast<PopupItem*>(item))
                n += p->text() == text;
        return n;
    };
    PopupItem* shown = rig.window->currentPopup();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(), QString::fromUtf8(c.told));
    EXPECT_EQ(popupsReading(restarted), 0);
    rig.saveRender(QString("preheat_ended_%1").arg(c.name));
    rig.tap(shown->leftButton());
    EXPECT_EQ(popupsReading(QString::fromUtf8(c.told)), 0);
    EXPECT_EQ(popupsReading(restarted), 0);
    EXPECT_EQ(rig.window->currentPopup(), nullptr)
        << rig.window->currentPopup()->text().toStdString();
    ASSERT_EQ(rig.board.control(c.healed), "ok");
}

INSTANTIATE_TEST_SUITE_P(
    Verdicts, PreheatVerdict,
    ::testing::Values(
        // Silent after five queries in a row left unanswered.
        VerdictCase{"BoardSilent", [](Printer* p) { p->setBoardWatch(2, 5, 3); }, "", "ready stuck", "ready auto",
                    Printer::BoardSilent, "Serial Abnormal. Recovering..."},
        // The heater watch's period as the board's clock runs (30 times fast).
        VerdictCase{"ExtruderGaveNoHeat",
                    [](Printer* p) { p->setHeatWatch(BoardWatch::kHeatWatchMs / 30, BoardWatch::kHeatLimitMs / 30); },
                    "heater-loss e 0", "", "heater-loss e off", Printer::BoardFault,
                    "The extruder did not heat up. The heaters were switched off."}),
    [](const ::testing::TestParamInfo<VerdictCase>& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    std::vector<std::string> faults; // the board's, in order
    bool atFault;                    // wait for the fault, else for the doubt
    const char* said;                // the window's news
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class PreheatRefused : public ::testing::TestWithParam<RefusedCase> {};

// Heat refused while a reading is in doubt or at a fault: the window says
// why, and the panel stays as it was (its target and heat button), for the
// board was given no target. (The doubt is held long enough by a board whose
// answers come 0.8 s late: nine bad readings then take half a minute.)
TEST_P(PreheatRefused, LeavesThePanelAsItWas)
{
    const RefusedCase& c = GetParam();
    PreheatRig rig;
    ASSERT_TRUE(rig.boardUp);
    ASSERT_TRUE(rig.start());
    PreheatWidget* w = rig.open();
    ASSERT_NE(w, nullptr);
    PreheatItem* panel = w->extruderPanel();
    for (const std::string& fault : c.faults)
        ASSERT_EQ(rig.board.control(fault), "ok");
    if (c.atFault) {
        ASSERT_TRUE(settleTold(*rig.window, [&] { return rig.printer()->heatingRefused(); }));
        // The fault's own news, read.
        ASSERT_NE(rig.window->currentPopup(), nullptr);
        rig.tap(rig.window->currentPopup()->leftButton());
    } else {
        ASSERT_TRUE(settle([&] { return rig.log().find("temperature that cannot be") != std::string::npos; }, 60000));
    }
    ASSERT_EQ(rig.window->currentPopup(), nullptr);
    const size_t from = rig.mark();
    rig.tap(panel->m_heat);
    ASSERT_NE(rig.window->currentPopup(), nullptr);
    EXPECT_EQ(rig.window->currentPopup()->text(), QString::fromUtf8(c.said));
    EXPECT_FALSE(panel->isHeating());
    EXPECT_TRUE(panel->m_heat->isVisible());
    EXPECT_TRUE(panel->m_plus->isVisible());
    EXPECT_FALSE(panel->m_cancel->isVisible());
    EXPECT_EQ(panel->shownText(), degrees(220));
    EXPECT_EQ(rig.printer()->isPreheating(0), 0);
    EXPECT_EQ(rig.syncedCommandsSince(from), std::vector<std::string>{});
    EXPECT_EQ(rig.boardState("T0").substr(rig.boardState("T0").find('/')), "/0");
    rig.saveRender(QString("preheat_refused_%1").arg(c.name));
    ASSERT_EQ(rig.board.control("temp-fault off"), "ok");
    ASSERT_EQ(rig.board.control("slow 0"), "ok");
}

INSTANTIATE_TEST_SUITE_P(
    Readings, PreheatRefused,
    ::testing::Values(RefusedCase{"InDoubt", {"slow 800", "temp-fault nan 9"}, false,
                                  "The motion board reported a temperature that cannot be: nothing new heats until "
                                  "its readings are good again."},
                      RefusedCase{"AtFault", {"temp-fault nan"}, true,
                                  "The motion board reports no usable temperature or an error: the heaters stay off "
                                  "until it reports good readings again."}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// A board that stops answering while the extruder heats: its last reading is
// no reading any more, and the panel shows none ("--") for as long as the
// board is silent, not the last one as if it were live; its answers back,
// the panel follows them again. (No verdict in the case's time: the silence
// is judged only after many queries.)
TEST(Preheat, ASilentBoardsReadingIsShownAsNone)
{
    PreheatRig rig;
    ASSERT_TRUE(rig.boardUp);
    ASSERT_TRUE(rig.start());
    rig.printer()->setBoardWatch(3, 600, 5);
    PreheatWidget* w = rig.open();
    ASSERT_NE(w, nullptr);
    PreheatItem* panel = w->extruderPanel();
    rig.tap(panel->m_heat);
    ASSERT_TRUE(settle([&] { return panel->percent() > 30; }, 120000));
    ASSERT_EQ(rig.board.control("silent on"), "ok");
    // Meanwhile the nozzle cools (its heater failed, say): nothing on the
    // screen may claim it is still hot.
    ASSERT_EQ(rig.board.control("temp e 40"), "ok");
    ASSERT_TRUE(settle([&] { return panel->shownText() == "--/" + degrees(220); }, 60000))
        << panel->shownText().toStdString();
    EXPECT_TRUE(panel->isHeating());
    // Nor does its bar say how far the heater has come.
    EXPECT_EQ(panel->percent(), 0);
    rig.saveRender("preheat_board_silent");
    ASSERT_EQ(rig.board.control("silent off"), "ok");
    EXPECT_TRUE(settle([&] { return !panel->shownText().startsWith("--"); }, 60000));
    EXPECT_TRUE(panel->shownText().endsWith("/" + degrees(220))) << panel->shownText().toStdString();
    EXPECT_TRUE(settle([&] { return panel->percent() > 0; }));
    EXPECT_TRUE(panel->isHeating());
}

} // namespace
