// The nozzle cleaning screen driven by taps against the board simulator:
// the material chosen in the popup, heating to its temperature, the purge
// and its countdown compared with their golden, a repeated clean, the
// countdown stopping a purge that runs too long, the nozzle having to get
// above its target, and leaving mid-purge.
#include <gtest/gtest.h>

#include "BuildListItem.h"
#include "FilamentClean.h"
#include "FilamentWidget.h"
#include "ImageItem.h"
#include "MachineScreenRig.h"
#include "PopupItem.h"
#include "TextItem.h"
#include "WrappedTextItem.h"

namespace ORVANE_TEST_UNIT {

using Lines = std::vector<std::string>;

const Lines kPurge = {"HC G90", "HC M108 T0", "HC G92 E0", "HC G1 E1000 F300"};

Lines concat(std::initializer_list<Lines> parts)
{
    Lines out;
    for (const Lines& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

struct CleanRig : MachineScreenRig {
    using MachineScreenRig::MachineScreenRig;

    FilamentClean* open()
    {
        tapToolBar(ToolBar::FILAMENT);
        FilamentWidget* menu = screen<FilamentWidget>();
        if (!menu)
            return nullptr;
        tap(menu->cleanTile());
        return screen<FilamentClean>();
    }
    // Picks a material in the popup (page 0: PLA ABS PETG PC PA-CF PA12).
    bool choose(FilamentClean* w, int choice)
    {
        tap(w->materialButton());
        PopupItem* popup = window->currentPopup();
        if (!popup || !popup->choiceButton(choice))
            return false;
        tap(popup->choiceButton(choice));
        return window->currentPopup() == nullptr;
    }
    bool waitIntro(FilamentClean* w, const QString& text, int timeoutMs = 30000)
    {
        return settle([&] { return w->intro()->textShown() == text; }, timeoutMs);
    }
    // Runs a purge faster once it has started: the board then takes about
    // two seconds for the 1000 mm.
    bool hurryPurge(size_t from)
    {
        return waitForCommand(from, "HC G1 E1000 F300", 120000) && board.control("time-scale 100") == "ok";
    }
    double boardE() const { return std::stod(boardState("E")); }
};

// Choose PC, confirm, clean: heater off at the confirm, heat to 260, purge,
// then stop and heater off when the board stands still.
TEST(FilamentCleanFlow, CleansWithTheChosenMaterial)
{
    CleanRig rig;
    ASSERT_TRUE(rig.boardUp);
    ASSERT_TRUE(rig.start());
    FilamentClean* w = rig.open();
    ASSERT_NE(w, nullptr);
    rig.saveRender("clean_choose");
    ASSERT_TRUE(rig.choose(w, 3));
    EXPECT_EQ(w->materialButton()->text(), QStringLiteral("PC"));
    const size_t from = rig.mark();
    rig.tap(w->confirmButton());
    EXPECT_EQ(w->statusLine()->text(), QStringLiteral("Current Filament: PC"));
    EXPECT_TRUE(w->cleanButton()->isVisible());
    EXPECT_FALSE(w->confirmButton()->isVisible());
    rig.saveRender("clean_confirmed");

    rig.tap(w->cleanButton());
    EXPECT_EQ(w->intro()->textShown(), QStringLiteral("Heating nozzle..."));
    ASSERT_TRUE(settle([&] { return w->countdownLine()->text().endsWith(QString::fromUtf8("/260\xC2\xB0""C")); }));
    rig.saveRender("clean_heating");

    ASSERT_TRUE(rig.waitForCommand(from, "HC G1 E1000 F300", 120000));
    ASSERT_TRUE(settle([&] { return w->countdownLine()->text() == "04 : 59"; }, 120000));
    rig.saveRender("clean_purging");
    ASSERT_TRUE(rig.hurryPurge(from));
    ASSERT_TRUE(rig.waitIntro(w, "Clean finished"));
    EXPECT_EQ(rig.syncedCommandsSince(from),
              concat({{"CX M136 S0 T0", "CX M136 S260 T0"}, kPurge, {"CX M112", "CX M136 S0 T0"}}));
    // Executed: the whole purge, and no nozzle target left.
    EXPECT_NEAR(rig.boardE(), 1000, 0.01);
    EXPECT_EQ(rig.boardState("T0").substr(rig.boardState("T0").find('/')), "/0");
    EXPECT_FALSE(w->countdownLine()->isVisible());
    EXPECT_TRUE(w->confirmButton()->isVisible());
    rig.saveRender("clean_finished");
}

// A move of the head runs as the purge is asked, and the board's ready line
// stays up until that move has ended: the purge lines wait to be written
// while the board reports the move running and then standing still. Those
// reports are from before the purge: the cleaning ends only once it ran.
TEST(FilamentCleanFlow, AStillFromBeforeThePurgeDoesNotEndIt)
{
    CleanRig rig;
    ASSERT_TRUE(rig.boardUp);
    ASSERT_TRUE(rig.start());
    FilamentClean* w = rig.open();
    ASSERT_NE(w, nullptr);
    rig.tap(w->confirmButton());
    ASSERT_EQ(rig.board.control("time-scale 1"), "ok");
    ASSERT_EQ(rig.printer()->sendHcCmd(QStringLiteral("G1 X150 F1200")), 0);
    ASSERT_TRUE(rig.board.waitForLine("HC G1 X150 F1200"));
    ASSERT_EQ(rig.board.control("ready hold"), "ok");
    rig.tap(w->cleanButton()); // PLA: 220
    ASSERT_EQ(rig.board.control("temp e 230"), "ok");
    ASSERT_TRUE(settle([&] { return w->intro()->textShown().startsWith(QStringLiteral("Spinning")); }, 120000));
    ASSERT_NE(rig.boardState("moving"), "0") << "the move ended before the purge was asked: no case";
    // The window has taken in a "still" from after the move.
    ASSERT_TRUE(settle([&] { return rig.boardState("moving") == "0" && !rig.printer()->isMoving(); }, 120000));
    EXPECT_NE(w->intro()->textShown(), QStringLiteral("Clean finished")) << "the cleaning ended before its purge went";
    ASSERT_EQ(rig.board.control("time-scale 100"), "ok");
    ASSERT_EQ(rig.board.control("ready auto"), "ok");
    ASSERT_TRUE(rig.waitIntro(w, "Clean finished"));
    EXPECT_NEAR(rig.boardE(), 1000, 0.01);
}

// Cleaning again from the finished screen heats, purges and counts down
// again, a full purge each time; no countdown of the first run is left to
// stop the second.
TEST(FilamentCleanFlow, ARepeatedCleanCleansAgain)
{
    CleanRig rig;
    ASSERT_TRUE(rig.boardUp);
    ASSERT_TRUE(rig.start());
    FilamentClean* w = rig.open();
    ASSERT_NE(w, nullptr);
    w->setTickInterval(20);
    rig.tap(w->confirmButton());
    size_t from = rig.mark();
    rig.tap(w->cleanButton());
    ASSERT_TRUE(rig.hurryPurge(from));
    ASSERT_TRUE(rig.waitIntro(w, "Clean finished"));
    EXPECT_EQ(rig.syncedCommandsSince(from), concat({{"CX M136 S220 T0"}, kPurge, {"CX M112", "CX M136 S0 T0"}}));
    ASSERT_EQ(rig.board.control("time-scale 30"), "ok");

    from = rig.mark();
    rig.tap(w->confirmButton()); // the success icon
    EXPECT_TRUE(w->cleanButton()->isVisible());
    EXPECT_EQ(w->statusLine()->text(), QStringLiteral("Current Filament: PLA"));
    rig.tap(w->cleanButton());
    EXPECT_EQ(w->intro()->textShown(), QStringLiteral("Heating nozzle..."));
    ASSERT_TRUE(rig.waitForCommand(from, "HC G1 E1000 F300", 120000));
    EXPECT_GT(w->remainingSeconds(), 250);
    ASSERT_TRUE(settle([&] { return rig.boardE() > 5; }));
    EXPECT_EQ(w->intro()->textShown().left(9), QStringLiteral("Spinning,"));
    ASSERT_TRUE(rig.board.control("time-scale 100") == "ok");
    ASSERT_TRUE(rig.waitIntro(w, "Clean finished"));
    EXPECT_EQ(rig.syncedCommandsSince(from),
              concat({{"CX M136 S0 T0", "CX M136 S220 T0"}, kPurge, {"CX M112", "CX M136 S0 T0"}}));
    EXPECT_NEAR(rig.boardE(), 1000, 0.01);
}

// A purge still running when the five minutes are over is stopped by the
// countdown; the screen then finishes at the board's standstill.
TEST(FilamentCleanFlow, CountdownStopsALongPurge)
{
    CleanRig rig;
    ASSERT_TRUE(rig.boardUp);
    ASSERT_TRUE(rig.start());
    FilamentClean* w = rig.open();
    ASSERT_NE(w, nullptr);
    w->setTickInterval(2);
    rig.tap(w->confirmButton());
    const size_t from = rig.mark();
    rig.tap(w->cleanButton());
    ASSERT_TRUE(rig.waitForCommand(from, "HC G1 E1000 F300", 120000));
    ASSERT_EQ(rig.board.control("time-scale 1"), "ok"); // 200 s of purge ahead
    ASSERT_TRUE(rig.waitIntro(w, "Clean finished"));
    EXPECT_EQ(w->remainingSeconds(), 0);
    EXPECT_EQ(rig.syncedCommandsSince(from),
              concat({{"CX M136 S220 T0"}, kPurge, {"CX M112", "CX M112", "CX M136 S0 T0"}}));
    EXPECT_LT(rig.boardE(), 999.0);
    EXPECT_EQ(rig.boardState("moving"), "0");
}

// The purge waits for the nozzle to get above its target: a nozzle that
// only reaches it does not start it, the first report above does.
TEST(FilamentCleanFlow, PurgeWaitsForTheNozzleAboveItsTarget)
{
    CleanRig rig({"--time-scale", "30"}); // this board's heaters never overshoot
    ASSERT_TRUE(rig.boardUp);
    ASSERT_TRUE(rig.start());
    FilamentClean* w = rig.open();
    ASSERT_NE(w, nullptr);
    rig.tap(w->confirmButton());
    const size_t from = rig.mark();
    rig.tap(w->cleanButton());
    int atTarget = 0;
    QObject context;
    QObject::connect(rig.printer(), &Printer::sig_printerTemperatureChanged, &context, [&](int m, int t, int target) {
        if (m == 0 && target == 220 && t == 220)
            ++atTarget;
    });
    ASSERT_TRUE(settle([&] { return atTarget >= 5; }, 120000));
    EXPECT_EQ(w->intro()->textShown(), QStringLiteral("Heating nozzle..."));
    EXPECT_EQ(rig.syncedCommandsSince(from), Lines{"CX M136 S220 T0"});
    // Held above long enough for the poller to see it.
    ASSERT_EQ(rig.board.control("time-scale 0.05"), "ok");
    ASSERT_EQ(rig.board.control("temp e 223"), "ok");
    ASSERT_TRUE(rig.waitForCommand(from, "HC G1 E1000 F300"));
    EXPECT_EQ(rig.syncedCommandsSince(from), concat({{"CX M136 S220 T0"}, kPurge}));
}

// Leaving mid-purge switches the nozzle off and stops the board.
TEST(FilamentCleanFlow, LeavingMidPurge)
{
    CleanRig rig;
    ASSERT_TRUE(rig.boardUp);
    ASSERT_TRUE(rig.start());
    FilamentClean* w = rig.open();
    ASSERT_NE(w, nullptr);
    rig.tap(w->confirmButton());
    const size_t from = rig.mark();
    rig.tap(w->cleanButton());
    ASSERT_TRUE(rig.waitForCommand(from, "HC G1 E1000 F300", 120000));
    ASSERT_TRUE(settle([&] { return rig.boardE() > 5; }));
    rig.finger->tapScene(w->mapToScene(30, 30)); // the back button
    drain();
    EXPECT_EQ(int(rig.current()->widgetType()), WIDGET_FILAMENT);
    EXPECT_EQ(rig.syncedCommandsSince(from), concat({{"CX M136 S220 T0"}, kPurge, {"CX M136 S0 T0", "CX M112"}}));
    EXPECT_EQ(rig.boardState("moving"), "0");
    EXPECT_LT(rig.boardE(), 999.0);
    EXPECT_NE(rig.log().find("DisConstruct FilamentClean"), std::string::npos);
}

// Leaving while the nozzle heats: nozzle off and a stop, no purge after.
TEST(FilamentCleanFlow, LeavingWhileHeating)
{
    CleanRig rig;
    ASSERT_TRUE(rig.boardUp);
    ASSERT_TRUE(rig.start());
    FilamentClean* w = rig.open();
    ASSERT_NE(w, nullptr);
    rig.tap(w->confirmButton());
    const size_t from = rig.mark();
    rig.tap(w->cleanButton());
    ASSERT_TRUE(settle([&] { return rig.printer()->currentTemperature(0) > 60; }));
    rig.finger->tapScene(w->mapToScene(30, 30)); // the back button
    drain();
    EXPECT_EQ(int(rig.current()->widgetType()), WIDGET_FILAMENT);
    EXPECT_EQ(rig.syncedCommandsSince(from), (Lines{"CX M136 S220 T0", "CX M136 S0 T0", "CX M112"}));
    EXPECT_EQ(rig.boardState("T0").substr(rig.boardState("T0").find('/')), "/0");
}

// A material the table does not hold is cleaned at 220.
TEST(FilamentCleanTable, UnknownMaterialCleansAt220)
{
    EXPECT_EQ(FilamentClean::cleaningTemperature("PC"), 260);
    EXPECT_EQ(FilamentClean::cleaningTemperature("PPS-CF"), 300);
    EXPECT_EQ(FilamentClean::cleaningTemperature("pc"), 220);
    EXPECT_EQ(FilamentClean::cleaningTemperature(""), 220);
}



} // namespace
