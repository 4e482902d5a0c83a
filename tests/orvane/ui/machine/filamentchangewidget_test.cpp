// The filament load and unload screen driven by taps against the board
// simulator: each flow's board codes compared with its golden, what the
// board executed, cancel while heating, Done while feeding, leaving mid-way,
// the custom temperature, the filament change of a paused job, and a job
// that takes the machine while the nozzle heats.
#include <gtest/gtest.h>

#include <QSettings>
#include <algorithm>

#include "BuildListItem.h"
#include "FilamentChangeWidget.h"
#include "FilamentWidget.h"
#include "ImageItem.h"
#include "MachineScreenRig.h"
#include "PopupItem.h"
#include "PathManager.h"
#include "PrinterMonitor.h"
#include "TextItem.h"
#include "WrappedTextItem.h"

namespace ORVANE_TEST_UNIT {

using Lines = std::vector<std::string>;

struct ChangeRig : MachineScreenRig {
    ChangeRig()
    {
        // The context object ends the connection before the list goes.
        QObject::connect(printer(), &Printer::sig_printerQMCloudStatus, &context,
                         [this](QString st, QString file, QString job) { cloud << st + "|" + file + "|" + job; });
    }
    // Opens the screen from the filament menu; `from` marks the transcript
    // just before the tile is tapped.
    FilamentChangeWidget* open(int mode)
    {
        tapToolBar(ToolBar::FILAMENT);
        FilamentWidget* menu = screen<FilamentWidget>();
        if (!menu)
            return nullptr;
        from = mark();
        tap(mode == 0 ? menu->loadTile() : menu->unloadTile());
        return screen<FilamentChangeWidget>();
    }
    void tapBack() { finger->tapScene(current()->mapToScene(30, 30)), drain(); }
    bool waitInstruction(FilamentChangeWidget* w, const QString& text, int timeoutMs = 30000)
    {
        return settle([&] { return w->instruction()->textShown() == text; }, timeoutMs);
    }
    double boardE() const { return std::stod(boardState("E")); }

    // The current nozzle temperature the screen shows (0 before any).
    static int shownCurrent(FilamentChangeWidget* w) { return w->temperatureLine()->text().section(QChar(0xB0), 0, 0).toInt(); }

    size_t from = 0;
    QStringList cloud;
    QObject context;
};

struct FlowCase {
    const char* name;
    int mode;
    int material;
    Lines golden;
    double fed; // E the board stands at afterwards
};

void PrintTo(const FlowCase& c, std::ostream* os) { *os << c.name; }

class FilamentChangeFlow : public ::testing::TestWithParam<FlowCase> {};

// A whole flow: motors off, heat to the material, feed once the board
// reports the temperature, nozzle off when the feed ends.
TEST_P(FilamentChangeFlow, HeatsFeedsAndEnds)
{
    const FlowCase& c = GetParam();
    const std::string tag = c.mode == 0 ? "load" : "unload";
    ChangeRig rig;
    ASSERT_TRUE(rig.boardUp);
    ASSERT_TRUE(rig.start());
    FilamentChangeWidget* w = rig.open(c.mode);
    ASSERT_NE(w, nullptr);
    rig.saveRender(QString::fromStdString("filament_" + tag + "_choosing"));

    rig.tap(w->materialButton(c.material));
    EXPECT_EQ(w->statusLine()->text(), w->materialButton(c.material)->text());
    EXPECT_TRUE(w->temperatureLine()->isVisible());
    EXPECT_TRUE(w->picture()->isVisible());
    EXPECT_FALSE(w->materialButton(0)->isVisible());
    EXPECT_EQ(w->cancelButton()->text(), QStringLiteral("Cancel"));
    ASSERT_TRUE(settle([&] { return ChangeRig::shownCurrent(w) > 40; }));
    rig.saveRender(QString::fromStdString("filament_" + tag + "_heating"));

    ASSERT_TRUE(settle([&] { return w->cancelButton()->text() == "Done"; }, 120000));
    EXPECT_FALSE(w->temperatureLine()->isVisible());
    rig.saveRender(QString::fromStdString("filament_" + tag + "_feeding"));

    ASSERT_TRUE(rig.waitInstruction(w, "Complete"));
    EXPECT_FALSE(w->cancelButton()->isVisible());
    EXPECT_EQ(rig.syncedCommandsSince(rig.from), c.golden);
    // Executed: the feed ran its length; no nozzle target is left.
    EXPECT_NEAR(rig.boardE(), c.fed, 0.01);
    EXPECT_EQ(rig.boardState("T0").substr(rig.boardState("T0").find('/')), "/0");
    EXPECT_EQ(rig.cloud, QStringList{"ready||"});
    rig.saveRender(QString::fromStdString("filament_" + tag + "_complete"));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, FilamentChangeFlow,
    ::testing::Values(FlowCase{"LoadPETG", 0, 2,
                               {"HC M18", "CX M136 S250 T0", "HC M108 T0", "HC G92 E0", "HC G1 E300 F300",
                                "CX M136 S0 T0"},
                               300},
                      FlowCase{"UnloadPLA", 1, 0,
                               {"HC M18", "CX M136 S220 T0", "HC M108 T0", "HC G92 E0", "HC G1 E100 F300",
                                "CX M136 S0 T0"},
                               100}),
    [](const ::testing::TestParamInfo<FlowCase>& info) { return std::string(info.param.name); });

// Cancel while heating: the stop and the nozzle off, and no feed.
TEST(FilamentChange, CancelWhileHeating)
{
    ChangeRig rig;
    ASSERT_TRUE(rig.boardUp);
    ASSERT_TRUE(rig.start());
    FilamentChangeWidget* w = rig.open(0);
    ASSERT_NE(w, nullptr);
    // The board's clock nearly stands still: the nozzle, put at 65 degrees,
    // is still heating when the cancel comes, however busy the machine.
    ASSERT_EQ(rig.board.control("time-scale 0.001"), "ok");
    rig.tap(w->materialButton(9)); // PAHT
    ASSERT_EQ(rig.board.control("temp e 65"), "ok");
    ASSERT_TRUE(settle([&] { return ChangeRig::shownCurrent(w) > 60; }));
    rig.tap(w->cancelButton());
    EXPECT_EQ(w->instruction()->textShown(), QStringLiteral("Filament Loading has been canceled"));
    EXPECT_FALSE(w->temperatureLine()->isVisible());
    EXPECT_FALSE(w->cancelButton()->isVisible());
    EXPECT_EQ(rig.syncedCommandsSince(rig.from), (Lines{"HC M18", "CX M136 S280 T0", "CX M112", "HC M104 S0 T0"}));
    rig.saveRender("filament_load_canceled");
}

// A move of the head runs as the feed is asked, and the board's ready line
// stays up until that move has ended: the feed lines wait to be written
// while the board reports the move running and then standing still. Those
// reports are from before the feed: the load ends only once the feed ran.
TEST(FilamentChange, AStillFromBeforeTheFeedDoesNotEndIt)
{
    ChangeRig rig;
    ASSERT_TRUE(rig.boardUp);
    ASSERT_TRUE(rig.start());
    FilamentChangeWidget* w = rig.open(0);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(rig.board.control("time-scale 1"), "ok");
    ASSERT_EQ(rig.printer()->sendHcCmd(QStringLiteral("G1 X150 F1200")), 0);
    ASSERT_TRUE(rig.board.waitForLine("HC G1 X150 F1200"));
    ASSERT_EQ(rig.board.control("ready hold"), "ok");
    rig.tap(w->materialButton(0)); // PLA
    ASSERT_EQ(rig.board.control("temp e 230"), "ok");
    ASSERT_TRUE(settle([&] { return w->cancelButton()->text() == "Done"; }, 120000));
    ASSERT_NE(rig.boardState("moving"), "0") << "the move ended before the feed was asked: no case";
    // The window has taken in a "still" from after the move.
    ASSERT_TRUE(settle([&] { return rig.boardState("moving") == "0" && !rig.printer()->isMoving(); }, 120000));
    EXPECT_NE(w->instruction()->textShown(), QStringLiteral("Complete")) << "the load ended before its feed went";
    ASSERT_EQ(rig.board.control("time-scale 30"), "ok");
    ASSERT_EQ(rig.board.control("ready auto"), "ok");
    ASSERT_TRUE(rig.waitInstruction(w, "Complete"));
    EXPECT_NEAR(rig.boardE(), 300, 0.01);
}

// Done while feeding: the stop ends the feed where it is.
TEST(FilamentChange, DoneWhileFeeding)
{
    ChangeRig rig;
    ASSERT_TRUE(rig.boardUp);
    ASSERT_TRUE(rig.start());
    FilamentChangeWidget* w = rig.open(0);
    ASSERT_NE(w, nullptr);
    // The nozzle is put at its target at once and the board's clock slowed
    // so that the feed takes minutes: it is still running when Done comes,
    // however busy the machine.
    ASSERT_EQ(rig.board.control("time-scale 0.1"), "ok");
    rig.tap(w->materialButton(0)); // PLA
    ASSERT_EQ(rig.board.control("temp e 230"), "ok");
    ASSERT_TRUE(settle([&] { return w->cancelButton()->text() == "Done"; }, 120000));
    ASSERT_TRUE(settle([&] { return rig.boardE() > 1; }));
    rig.tap(w->cancelButton());
    EXPECT_EQ(w->instruction()->textShown(), QStringLiteral("Complete"));
    EXPECT_EQ(rig.syncedCommandsSince(rig.from),
              (Lines{"HC M18", "CX M136 S220 T0", "HC M108 T0", "HC G92 E0", "HC G1 E300 F300", "CX M112",
                     "HC M104 S0 T0"}));
    EXPECT_LT(rig.boardE(), 299.0);
    EXPECT_EQ(rig.boardState("moving"), "0");
}

// Done with the ready line held, for load and unload: the feed's lines wait
// in the program's own queue, and the stop drops them as the board drops what
// it holds. Once the line is free only the nozzle-off asked for after the stop
// goes: no filament is fed after Done.
class FilamentChangeHeld : public ::testing::TestWithParam<int> {};

TEST_P(FilamentChangeHeld, DoneDropsTheFeedStillHeld)
{
    ChangeRig rig;
    ASSERT_TRUE(rig.boardUp);
    ASSERT_TRUE(rig.start());
    FilamentChangeWidget* w = rig.open(GetParam());
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(rig.waitForCommand(rig.from, "HC M18"));
    ASSERT_EQ(rig.board.control("ready hold"), "ok");
    rig.tap(w->materialButton(0)); // PLA
    ASSERT_TRUE(settle([&] { return w->cancelButton()->text() == "Done"; }, 120000));
    rig.tap(w->cancelButton());
    EXPECT_EQ(w->instruction()->textShown(), QStringLiteral("Complete"));
    ASSERT_EQ(rig.board.control("ready auto"), "ok");
    ASSERT_TRUE(rig.waitForCommand(rig.from, "HC M104 S0 T0"));
    EXPECT_EQ(rig.syncedCommandsSince(rig.from), (Lines{"HC M18", "CX M136 S220 T0", "CX M112", "HC M104 S0 T0"}));
    ASSERT_TRUE(settle([&] { return rig.boardState("queued") == "0" && rig.boardState("moving") == "0"; }));
    EXPECT_EQ(rig.boardE(), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Modes, FilamentChangeHeld, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 0 ? "Load" : "Unload");
                         });

// Leaving while heating stops the board and switches the nozzle off.
TEST(FilamentChange, LeavingMidWay)
{
    ChangeRig rig;
    ASSERT_TRUE(rig.boardUp);
    ASSERT_TRUE(rig.start());
    FilamentChangeWidget* w = rig.open(1);
    ASSERT_NE(w, nullptr);
    rig.tap(w->materialButton(0));
    rig.tapBack();
    EXPECT_EQ(int(rig.current()->widgetType()), WIDGET_FILAMENT);
    EXPECT_EQ(rig.syncedCommandsSince(rig.from), (Lines{"HC M18", "CX M136 S220 T0", "CX M112", "CX M136 S0 T0"}));
    EXPECT_EQ(rig.cloud, QStringList{"ready||"});
    EXPECT_NE(rig.log().find("Deconstruct FilamentChangeWidget"), std::string::npos);
}

// A custom temperature: stepped, kept in the configuration file, heated to,
// and offered again the next time.
TEST(FilamentChange, CustomTemperatureIsKept)
{
    ChangeRig rig;
    ASSERT_TRUE(rig.boardUp);
    ASSERT_TRUE(rig.start());
    FilamentChangeWidget* w = rig.open(0);
    ASSERT_NE(w, nullptr);
    rig.tap(w->customLink());
    EXPECT_EQ(w->statusLine()->text(), QStringLiteral("Custom Filament"));
    EXPECT_TRUE(w->okButton()->isVisible());
    EXPECT_FALSE(w->cancelButton()->isVisible());
    EXPECT_EQ(w->valueText()->text(), QStringLiteral("220"));
    for (int i = 0; i < 7; ++i)
        rig.tap(w->plusButton());
    rig.tap(w->minusButton());
    rig.tap(w->minusButton());
    EXPECT_EQ(w->valueText()->text(), QStringLiteral("245"));
    rig.saveRender("filament_custom");
    rig.tap(w->okButton());
    EXPECT_TRUE(rig.waitForCommand(rig.from, "CX M136 S245 T0"));
    QSettings file(qmsdk::Singleton<PathManager>::instance()->etcPath + "/config", QSettings::IniFormat);
    EXPECT_EQ(file.value("Filament/CustomTemp").toString(), QStringLiteral("245"));

    rig.tapBack();
    w = rig.open(0);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->valueText()->text(), QStringLiteral("245"));
    EXPECT_EQ(w->materialTemperature("NYLON"), 245);
    EXPECT_EQ(w->materialTemperature("PA-CF"), 270);
}

// The filament change of a paused job: no motors-off, and leaving gives the
// job its nozzle target and tool back and stops. Left while the board's ready
// line is held (its buffer full), the tool change cannot go at once and waits
// for the line, and the stop that leaving also sends must not drop it: the
// job still gets its tool back once the board takes lines again (that stop
// dropped it, on a loaded machine too, where the link had not yet heard the
// board when leaving).
class PausedJobChange : public ::testing::TestWithParam<bool> {};

TEST_P(PausedJobChange, GetsItsTargetAndToolBack)
{
    const bool readyHeld = GetParam();
    ChangeRig rig;
    ASSERT_TRUE(rig.boardUp);
    ASSERT_TRUE(rig.start());
    rig.printer()->heatingDo(0, 210);
    ASSERT_TRUE(settle([&] { return rig.printer()->targetTemperature(0) == 210; }));
    rig.printer()->setChangeFilamentCmd("M108 T0");
    rig.printer()->setStatus(6);
    FilamentChangeWidget* w = rig.open(0);
    ASSERT_NE(w, nullptr);
    rig.tap(w->materialButton(0));
    ASSERT_TRUE(rig.waitForCommand(rig.from, "CX M136 S220 T0"));
    if (readyHeld)
        ASSERT_EQ(rig.board.control("ready hold"), "ok");
    rig.tapBack();
    if (readyHeld) {
        ASSERT_TRUE(rig.waitForCommand(rig.from, "CX M112"));
        ASSERT_EQ(rig.board.control("ready auto"), "ok");
    }
    // The paced tool change and the commands keep their own orders only.
    ASSERT_TRUE(rig.waitForCommand(rig.from, "HC M108 T0", readyHeld ? 30000 : 120000)) << rig.log();
    const Lines sent = rig.syncedCommandsSince(rig.from);
    EXPECT_EQ(onChannel(sent, "CX "), (Lines{"CX M136 S220 T0", "CX M136 S210 T0", "CX M112"}));
    EXPECT_EQ(onChannel(sent, "HC "), (Lines{"HC M108 T0"}));
    EXPECT_EQ(sent.size(), 4u);
    EXPECT_TRUE(rig.cloud.isEmpty());
    rig.printer()->setStatus(1);
}

INSTANTIATE_TEST_SUITE_P(FilamentChange, PausedJobChange, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "ReadyLineHeld" : "ReadyLineFree");
                         });

// The target a paused job gets back is the one the program set, not the
// poller's last report: a report older than the heating, read after it,
// shows the nozzle's old target of 0.
TEST(FilamentChange, PausedJobGetsItsOwnTargetBackNotAStaleReport)
{
    ChangeRig rig;
    ASSERT_TRUE(rig.boardUp);
    ASSERT_TRUE(rig.start());
    rig.printer()->heatingDo(0, 210);
    rig.printer()->monitor()->setTargetTemperature(0, 0); // what a report from before the heating does
    rig.printer()->setChangeFilamentCmd("M108 T0");
    rig.printer()->setStatus(6);
    FilamentChangeWidget* w = rig.open(0);
    ASSERT_NE(w, nullptr);
    rig.tap(w->materialButton(0));
    ASSERT_TRUE(rig.waitForCommand(rig.from, "CX M136 S220 T0"));
    rig.tapBack();
    const Lines sent = rig.syncedCommandsSince(rig.from);
    EXPECT_NE(std::find(sent.begin(), sent.end(), "CX M136 S210 T0"), sent.end()) << "the paused job lost its target";
    EXPECT_EQ(std::find(sent.begin(), sent.end(), "CX M136 S0 T0"), sent.end()) << "the paused job's nozzle went off";
    rig.printer()->setStatus(1);
}

// A job that starts while the nozzle heats (a LAN print) owns the machine:
// the screen feeds nothing into it and says why.
TEST(FilamentChange, NoFeedIntoAJobThatTookTheMachine)
{
    ChangeRig rig;
    ASSERT_TRUE(rig.boardUp);
    ASSERT_TRUE(rig.start());
    FilamentChangeWidget* w = rig.open(0);
    ASSERT_NE(w, nullptr);
    rig.tap(w->materialButton(0));
    rig.printer()->setStatus(4);
    ASSERT_TRUE(settle([&] { return rig.window->currentPopup() != nullptr; }, 120000));
    EXPECT_EQ(rig.window->currentPopup()->text(), QStringLiteral("printer is printing, please pause"));
    EXPECT_EQ(w->instruction()->textShown(), QStringLiteral("Filament Loading has been canceled"));
    EXPECT_EQ(rig.syncedCommandsSince(rig.from), (Lines{"HC M18", "CX M136 S220 T0"}));
    rig.printer()->setStatus(1);
}



// The board hangs while the nozzle heats for a load (nothing runs but the
// operator's own work): the watch's verdict ends the load, the screen goes
// back to the filament menu, the printer is idle, and the board, answering
// again, holds a nozzle target of 0.
TEST(FilamentChange, AHungBoardEndsTheLoad)
{
    ChangeRig rig;
    ASSERT_TRUE(rig.boardUp);
    ASSERT_TRUE(rig.start());
    rig.printer()->setBoardWatch(2, 5, 3);
    FilamentChangeWidget* w = rig.open(0);
    ASSERT_NE(w, nullptr);
    rig.tap(w->materialButton(0));
    ASSERT_TRUE(settle([&] { return rig.printer()->targetTemperature(0) == 220; }));
    ASSERT_EQ(rig.board.control("ready stuck"), "ok");
    EXPECT_TRUE(settle([&] { return rig.screen<FilamentWidget>() != nullptr; }, 60000));
    EXPECT_EQ(rig.screen<FilamentChangeWidget>(), nullptr);
    EXPECT_TRUE(rig.printer()->isIdle());
    ASSERT_EQ(rig.board.control("ready auto"), "ok");
    EXPECT_TRUE(settle([&] { return rig.boardState("T0").substr(rig.boardState("T0").find('/')) == "/0"; }, 60000))
        << rig.boardState("T0");
    rig.saveRender("filament_load_ended_by_hung_board");
}

// The nozzle's heat is refused while a reading is in doubt (a board whose
// answers come 0.8 s late holds nine bad readings for half a minute): the
// window says why, nothing heats or feeds, and the screen does not wait for
// a heat that never comes but stands as before the tap (the material choice,
// or the custom temperature), so that the same tap heats once the readings
// are good again.
class FilamentChangeRefused : public ::testing::TestWithParam<bool> {};

TEST_P(FilamentChangeRefused, ShowsTheChoiceAgainAndDoesNotWait)
{
    const bool custom = GetParam();
    ChangeRig rig;
    ASSERT_TRUE(rig.boardUp);
    ASSERT_TRUE(rig.start());
    FilamentChangeWidget* w = rig.open(0);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(rig.waitForCommand(rig.from, "HC M18"));
    ImageItem* heat = w->materialButton(2); // PETG
    if (custom) {
        rig.tap(w->customLink());
        heat = w->okButton();
    }
    ASSERT_TRUE(heat->isVisible());
    ASSERT_EQ(rig.board.control("slow 800"), "ok");
    ASSERT_EQ(rig.board.control("temp-fault nan 9"), "ok");
    ASSERT_TRUE(settle([&] { return rig.log().find("temperature that cannot be") != std::string::npos; }, 60000));
    const int target = custom ? w->customTemperature() : w->materialTemperature("PETG");
    const size_t from = rig.mark();
    rig.tap(heat);
    ASSERT_NE(rig.window->currentPopup(), nullptr);
    EXPECT_EQ(rig.window->currentPopup()->text(),
              QStringLiteral("The motion board reported a temperature that cannot be: nothing new heats until its "
                             "readings are good again."));
    EXPECT_FALSE(w->temperatureLine()->isVisible());
    EXPECT_FALSE(w->cancelButton()->isVisible());
    EXPECT_FALSE(w->picture()->isVisible());
    EXPECT_TRUE(heat->isVisible());
    if (custom) {
        EXPECT_TRUE(w->minusButton()->isVisible());
        EXPECT_TRUE(w->plusButton()->isVisible());
        EXPECT_TRUE(w->valueText()->isVisible());
    } else {
        EXPECT_TRUE(w->customLink()->isVisible());
        EXPECT_FALSE(w->statusLine()->isVisible());
        EXPECT_FALSE(w->instruction()->isVisible());
    }
    rig.saveRender(QString("filament_load_refused%1").arg(custom ? "_custom" : ""));
    EXPECT_EQ(rig.syncedCommandsSince(from), Lines{});
    EXPECT_EQ(rig.boardState("T0").substr(rig.boardState("T0").find('/')), "/0");

    // Good readings again: the same tap heats.
    ASSERT_TRUE(settle([&] { return rig.log().find("plausible again") != std::string::npos; }, 120000));
    ASSERT_EQ(rig.board.control("slow 0"), "ok");
    rig.tap(rig.window->currentPopup()->leftButton());
    ASSERT_EQ(rig.window->currentPopup(), nullptr);
    rig.tap(heat);
    EXPECT_TRUE(w->temperatureLine()->isVisible());
    EXPECT_TRUE(rig.waitForCommand(from, "CX M136 S" + std::to_string(target) + " T0"));
}

INSTANTIATE_TEST_SUITE_P(Choices, FilamentChangeRefused, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Custom" : "Material");
                         });

} // namespace
