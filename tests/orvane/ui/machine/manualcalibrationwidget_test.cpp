// Z calibration against the board simulator: homing, the approach to Z 50,
// adjusting with the Z buttons (a held button runs a long move that the probe
// ends), the stored height and what the board is told; the busy printer
// refuses a remote job meanwhile; an impossible height is refused.
#include <gtest/gtest.h>

#include "ManualCalibrationWidget.h"
#include "MachineScreenKit.h"
#include "PopupItem.h"
#include "TextFit.h"
#include "WrappedTextItem.h"

namespace ORVANE_TEST_UNIT {

const QPointF kZTile(314, 265);
const QPointF kStep[3] = {{669, 130}, {799, 130}, {929, 130}};
const QPointF kZMinus(720, 260);
const QPointF kZPlus(900, 260);
const QPointF kZValue(810, 261);
const QPointF kFinish(152, 380);
const QPointF kBack(30, 30);

// Opens Z calibration from the menu and waits for phase Adjust.
BaseWidget* openAdjusting(MachineRig& rig)
{
    BaseWidget* menu = rig.open(WIDGET_CALIBRATION);
    if (!menu)
        return nullptr;
    rig.tap(menu, kZTile);
    drain();
    BaseWidget* screen = rig.top();
    if (!screen || screen->widgetType() != WIDGET_MANUAL_CALIBRATION)
        return nullptr;
    if (!settle([&] { return rig.textAt(screen, kZValue) == "50.00"; }, 120000))
        return nullptr;
    return screen;
}

TEST(ManualCalibrationWidget, HeightFromTheReachedPosition)
{
    struct {
        float z;
        const char* height;
        bool accepted;
    } cases[] = {{0.30f, "599.90", true}, {-6.80f, "607.00", true}, {-6.90f, "607.10", false},
                 {50.0f, "550.20", true}, {-6.85f, "607.05", true}};
    for (const auto& c : cases) {
        const float h = ManualCalibrationWidget::heightFor(c.z);
        EXPECT_EQ(QString::number(double(h), 'f', 2).toStdString(), c.height) << c.z;
        EXPECT_EQ(double(h) < 607.1, c.accepted) << c.z;
    }
}

TEST(ManualCalibrationWidget, CardCalibrationStoresTheHeight)
{
    MachineRig rig("50");
    // Calibration keys of an earlier calibration, and levelling in use.
    {
        QSettings ini(qmsdk::Singleton<PathManager>::instance()->etcPath + "/config", QSettings::IniFormat);
        ini.setValue("Calibration/X", "171.5");
        ini.setValue("Calibration/TriggerZ", "0.6");
        ini.setValue("Calibration/HighDiff", "0.25");
        ini.setValue("AutoLevel/LevelEn", true);
    }
    rig.cfg->load(qmsdk::Singleton<PathManager>::instance()->etcPath + "/config");
    QStringList cloud;
    // Disconnected when the case ends, however it ends: the hub outlives it.
    QObject listener;
    QObject::connect(hub(), &Printer::sig_printerQMCloudStatus, &listener,
                     [&](QString st, QString, QString) { cloud << st; });
    rig.start();
    const size_t start = rig.commandCount();
    BaseWidget* screen = openAdjusting(rig);
    ASSERT_TRUE(screen);
    EXPECT_TRUE(inOrder(rig.commandsSince(start), {"HC G28", "HC G90", "HC G92 Z600", "HC M108 T0",
                                                   "HC G1 X0 Y0 F4800", "HC G1 Z50 F600"}));
    EXPECT_EQ(rig.boardAxis("Z"), 50.0);
    rig.saveRender("zcalibration_adjust");

    // The machine is busy the whole time: a LAN or cloud job is refused.
    EXPECT_EQ(hub()->status(), 10);
    EXPECT_EQ(hub()->motionMode(), 2);
    rig.window->slot_printFile(QString::fromStdString(rig.root.path("/data/model/cube.gcode")));
    drain();
    EXPECT_EQ(rig.top(), screen);
    for (BaseWidget* w : rig.window->screenStack())
        EXPECT_NE(w->widgetType(), WIDGET_PRINT);

    // Held Z minus: one step, then the long move with the probe on, which
    // the board ends where the nozzle meets the platform (0.8 at the centre).
    size_t from = rig.commandCount();
    rig.press(screen, kZMinus);
    ASSERT_TRUE(rig.waitForBoard("HC G1 Z0.1 F400"));
    ASSERT_TRUE(settle([&] { return rig.boardState("moving") == "0" && rig.boardAxis("Z") < 1.0; }, 120000));
    rig.release(screen, kZMinus);
    ASSERT_TRUE(settle([&] { return rig.textAt(screen, kZValue) == "0.80"; }));
    EXPECT_EQ(rig.commandsSince(from), (std::vector<std::string>{"CX M112", "CX M142", "HC G1 Z49.95 F400", "CX M141",
                                                                 "HC G1 Z0.1 F400", "CX M112", "CX M142"}));

    // One tap of 0.1 mm further: no long move, no stop on release.
    rig.tap(screen, kStep[1]);
    from = rig.commandCount();
    rig.tap(screen, kZMinus);
    ASSERT_TRUE(settle([&] { return rig.textAt(screen, kZValue) == "0.70"; }));
    // The release's M142 may overtake the paced move: the channels keep
    // their own orders only.
    const std::vector<std::string> tapped = rig.commandsSince(from);
    EXPECT_EQ(onChannel(tapped, "CX "), (std::vector<std::string>{"CX M112", "CX M142", "CX M142"}));
    EXPECT_EQ(onChannel(tapped, "HC "), (std::vector<std::string>{"HC G1 Z0.70 F400"}));
    EXPECT_EQ(tapped.size(), 4u);
    EXPECT_NEAR(rig.boardAxis("Z"), 0.70, 0.005);

    from = rig.commandCount();
    rig.tap(screen, kFinish);
    ASSERT_TRUE(rig.waitForBoard("HC G1 Z10.70 F400"));
    EXPECT_EQ(rig.commandsSince(from),
              (std::vector<std::string>{"HC G90", "HC M127 X177.5 Y177.5 Z599.50", "HC G1 Z10.70 F400"}));
    EXPECT_EQ(rig.configValue("Calibration/Z").toStdString(), "599.50");
    EXPECT_EQ(rig.configValue("Calibration/X").toStdString(), "171.5");
    EXPECT_EQ(rig.configValue("Calibration/TriggerZ").toStdString(), "0.6");
    EXPECT_EQ(rig.configValue("Calibration/HighDiff").toStdString(), "0.25");
    EXPECT_EQ(rig.configValue("AutoLevel/LevelEn").toStdString(), "false");
    EXPECT_EQ(rig.boardState("volume"), "177.50,177.50,599.50");
    EXPECT_TRUE(settle([&] { return rig.boardState("moving") == "0"; }, 120000));
    EXPECT_NEAR(rig.boardAxis("Z"), 10.70, 0.005);
    EXPECT_TRUE(rig.textAt(screen, kZValue).isEmpty()); // the controls are gone
    rig.saveRender("zcalibration_done");
    EXPECT_EQ(hub()->status(), 10);

    // Leaving: stop, probe off, heaters off, printer free.
    from = rig.commandCount();
    rig.tap(screen, kBack);
    drain();
    ASSERT_TRUE(rig.waitForBoard("HC M104 S0 T0"));
    EXPECT_EQ(rig.commandsSince(from),
              (std::vector<std::string>{"CX M112", "CX M142", "HC M140 S0", "HC M104 S0 T0"}));
    EXPECT_EQ(hub()->status(), 1);
    EXPECT_EQ(hub()->motionMode(), 0);
    EXPECT_EQ(cloud.first(), "busy");
    EXPECT_EQ(cloud.last(), "ready");
}

// The board's answers to the homing question (M122) never come. The screen
// began its approach only on the poller's "not homing", which only a
// punctual answer gives, and stayed homing for good; it now begins once
// the board, asked after the G28, stands still.
TEST(ManualCalibrationWidget, BeginsOnAStillAskedAfterTheHomingNotOnThePollersFlag)
{
    MachineRig rig("50");
    ASSERT_EQ(rig.board.control("answer M122 none"), "ok");
    rig.start();
    const size_t start = rig.commandCount();
    BaseWidget* screen = openAdjusting(rig);
    ASSERT_TRUE(screen) << "the approach to Z 50 never began";
    EXPECT_TRUE(inOrder(rig.commandsSince(start), {"HC G28", "HC G90", "HC G92 Z600", "HC G1 Z50 F600"}));
    EXPECT_EQ(rig.boardAxis("Z"), 50.0);
}

// Z minus held with the ready line held: the step and the long move towards
// the platform wait in the program's own queue. The release's stop drops
// both: once the line is free, the platform stays where it was (a long move
// after the stop, with the probe off, would drive the nozzle into the bed).
TEST(ManualCalibrationWidget, StopDropsTheMovesStillHeld)
{
    MachineRig rig("50");
    rig.start();
    BaseWidget* screen = openAdjusting(rig);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(settle([&] { return rig.boardState("moving") == "0"; }, 120000));
    ASSERT_EQ(rig.board.control("ready hold"), "ok");
    const size_t from = rig.commandCount();
    rig.press(screen, kZMinus);
    // Held past the half second: the long move is asked for.
    ASSERT_TRUE(settle([&] { return hasLine(rig.commandsSince(from), "CX M141"); }));
    rig.release(screen, kZMinus);
    EXPECT_EQ(rig.waitCommands(from, 5),
              (std::vector<std::string>{"CX M112", "CX M142", "CX M141", "CX M112", "CX M142"}));
    ASSERT_EQ(rig.board.control("ready auto"), "ok");
    // A line asked for after the stop goes, behind anything still queued.
    hub()->sendHcCmd("M107");
    ASSERT_TRUE(settle([&] { return hasLine(rig.commandsSince(from), "HC M107"); }));
    ASSERT_TRUE(settle([&] { return rig.boardState("moving") == "0" && rig.boardState("queued") == "0"; }));
    EXPECT_EQ(rig.commandsSince(from),
              (std::vector<std::string>{"CX M112", "CX M142", "CX M141", "CX M112", "CX M142", "HC M107"}));
    EXPECT_EQ(rig.boardAxis("Z"), 50.0);
}

// A board that answers the position late: past the link's limit, for the
// first two answers or for every one. The screen's question is asked again
// each second, and the late answer still belongs to the asking it answers:
// the screen shows where the head went. (With every answer late the
// screen used to show nothing, for ever: each late answer was dropped.)
class LatePosition : public ::testing::TestWithParam<const char*> {};

TEST_P(LatePosition, IsShownAfterTheStep)
{
    MachineRig rig("50");
    rig.start();
    BaseWidget* screen = openAdjusting(rig);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(settle([&] { return rig.boardState("moving") == "0"; }, 120000));
    rig.tap(screen, kStep[1]);
    ASSERT_EQ(rig.board.control(std::string("answer M114 late 1500") + GetParam()), "ok");
    rig.tap(screen, kZMinus);
    EXPECT_TRUE(settle([&] { return rig.textAt(screen, kZValue) == "49.90"; }, 120000))
        << "shown: " << rig.textAt(screen, kZValue).toStdString();
    EXPECT_NEAR(rig.boardAxis("Z"), 49.90, 0.005);
}

INSTANTIATE_TEST_SUITE_P(Answers, LatePosition, ::testing::Values(" 2", ""),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             return std::string(*i.param ? "FirstTwo" : "Every");
                         });

// Steps tapped faster than a slow board answers: each step goes from where
// the platform was last sent, never from a value shown before the board
// took the step before, and Finish stores the height the board confirmed
// after the last step. On a board whose answers take 300 or 800 ms the
// same taps store the same height as on a quick one. (The screen used to
// show a stale or mid-move position, step from it and store it.)
class SlowBoardCalibration : public ::testing::TestWithParam<int> {};

TEST_P(SlowBoardCalibration, StoresTheSameHeightAsOnAQuickBoard)
{
    MachineRig rig("20");
    rig.start();
    if (GetParam() > 0) {
        ASSERT_EQ(rig.board.control("slow " + std::to_string(GetParam())), "ok");
    }
    BaseWidget* screen = openAdjusting(rig);
    ASSERT_TRUE(screen);
    rig.tap(screen, kStep[2]); // 0.5 mm
    for (int i = 0; i < 3; ++i) {
        rig.tap(screen, kZMinus);
        drain();
    }
    rig.tap(screen, kZPlus);
    drain();
    ASSERT_TRUE(settle([&] { return rig.textAt(screen, kZValue) == "49.00"; }, 120000))
        << "shown: " << rig.textAt(screen, kZValue).toStdString() << ", the board at " << rig.boardAxis("Z");
    EXPECT_NEAR(rig.boardAxis("Z"), 49.0, 0.005);
    rig.saveRender(QString("zcalibration_slow%1").arg(GetParam()));
    rig.tap(screen, kFinish);
    ASSERT_TRUE(settle([&] { return rig.configValue("Calibration/Z") == "551.20"; }, 120000))
        << "stored: " << rig.configValue("Calibration/Z").toStdString();
    ASSERT_TRUE(rig.waitForBoard("HC G1 Z59.00 F400"));
}

INSTANTIATE_TEST_SUITE_P(Answers, SlowBoardCalibration, ::testing::Values(0, 300, 800),
                         [](const ::testing::TestParamInfo<int>& i) { return "Ms" + std::to_string(i.param); });

// Finish tapped while the board, slow to answer, is still asked where the
// last step left the platform: the tap is kept, and the height is stored
// (and the platform lifted) once the board has said where it stands. (The
// tap was ignored with no sign: the operator saw nothing happen.)
TEST(ManualCalibrationWidget, FinishTappedWhileThePositionIsConfirmedActsOnceItIs)
{
    MachineRig rig("50");
    rig.start();
    BaseWidget* screen = openAdjusting(rig);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(settle([&] { return rig.boardState("moving") == "0"; }, 120000));
    ASSERT_EQ(rig.board.control("slow 300"), "ok");
    rig.tap(screen, kStep[1]);
    rig.tap(screen, kZMinus);
    // Nothing is shown until the board has said where Z is now.
    ASSERT_TRUE(rig.textAt(screen, kZValue).isEmpty());
    rig.tap(screen, kFinish);
    EXPECT_TRUE(settle([&] { return rig.configValue("Calibration/Z") == "550.30"; }, 120000))
        << "stored: " << rig.configValue("Calibration/Z").toStdString();
    ASSERT_TRUE(rig.waitForBoard("HC G1 Z59.90 F400"));
    EXPECT_TRUE(settle([&] { return rig.boardState("moving") == "0"; }, 120000));
    EXPECT_NEAR(rig.boardAxis("Z"), 59.90, 0.005);
}

// A height of 607.1 or more is refused: a popup, nothing stored, the board
// only told to keep absolute positioning.
TEST(ManualCalibrationWidget, ImpossibleHeightIsRefused)
{
    MachineRig rig("50");
    rig.start();
    BaseWidget* screen = openAdjusting(rig);
    ASSERT_TRUE(screen);
    // The board stands at a Z below its zero (a bad G92 behind the
    // program's back). A held Z minus whose moves the release's stop drops
    // (the ready line held meanwhile) leaves the platform where it is, and
    // the board, asked after the stop, says where that is.
    ASSERT_TRUE(settle([&] { return rig.boardState("moving") == "0"; }, 120000));
    hub()->sendHcCmd("G92 Z-6.90");
    ASSERT_TRUE(settle([&] { return rig.boardAxis("Z") == -6.90; }, 120000));
    ASSERT_EQ(rig.board.control("ready hold"), "ok");
    const size_t held = rig.commandCount();
    rig.press(screen, kZMinus);
    ASSERT_TRUE(settle([&] { return hasLine(rig.commandsSince(held), "CX M141"); }));
    rig.release(screen, kZMinus);
    ASSERT_TRUE(rig.waitForBoard("CX M142"));
    ASSERT_EQ(rig.board.control("ready auto"), "ok");
    ASSERT_TRUE(settle([&] { return rig.textAt(screen, kZValue) == "-6.90"; }, 120000));
    const size_t from = rig.commandCount();
    rig.tap(screen, kFinish);
    drain();
    ASSERT_TRUE(rig.window->currentPopup());
    EXPECT_EQ(rig.window->currentPopup()->text().toStdString(),
              "z axis Printing height:607.10 Exceeding maximum limit, please try again");
    ASSERT_TRUE(rig.waitForBoard("HC G90"));
    hub()->sendCmd("M145"); // marker: nothing else was sent before it
    ASSERT_TRUE(rig.waitForBoard("CX M145"));
    EXPECT_EQ(rig.commandsSince(from), (std::vector<std::string>{"HC G90", "CX M145"}));
    EXPECT_EQ(rig.cfg->Z.toStdString(), "600");
    EXPECT_NE(rig.configValue("Calibration/Z").toStdString(), "607.10");
    rig.saveRender("zcalibration_refused");
}

// Leaving while the machine still homes stops it and frees the printer.
TEST(ManualCalibrationWidget, LeavingDuringHomingStops)
{
    MachineRig rig("1");
    rig.start();
    hub()->sendHcCmd("G92 Z300"); // a long way home: 30 s
    BaseWidget* menu = rig.open(WIDGET_CALIBRATION);
    ASSERT_TRUE(menu);
    rig.tap(menu, kZTile);
    drain();
    BaseWidget* screen = rig.top();
    ASSERT_EQ(screen->widgetType(), WIDGET_MANUAL_CALIBRATION);
    ASSERT_TRUE(rig.waitForBoard("HC G28"));
    EXPECT_EQ(rig.boardState("homing"), "1");
    rig.saveRender("zcalibration_homing");
    const size_t from = rig.commandCount();
    rig.tap(screen, kBack);
    drain();
    ASSERT_TRUE(rig.waitForBoard("HC M104 S0 T0"));
    EXPECT_EQ(rig.commandsSince(from),
              (std::vector<std::string>{"CX M112", "CX M142", "HC M140 S0", "HC M104 S0 T0"}));
    EXPECT_EQ(rig.boardState("homing"), "0");
    EXPECT_EQ(hub()->status(), 1);
    EXPECT_EQ(hub()->motionMode(), 0);
}



// The instruction names the button the screen shows under it, in the
// operator's language: "Finish", never an "OK" the screen does not have.
class InstructionLanguage : public ::testing::TestWithParam<const char*> {};

TEST_P(InstructionLanguage, NamesTheFinishButton)
{
    MachineRig rig("50");
    rig.start();
    ASSERT_TRUE(textfit::useLanguage(GetParam()));
    BaseWidget* screen = openAdjusting(rig);
    ASSERT_TRUE(screen);
    QString instruction;
    for (QGraphicsItem* item : rig.window->scene()->items(screen->mapToScene(QPointF(300, 200)))) {
        auto* text = dynamic_cast<WrappedTextItem*>(item);
        if (text && text->isVisible())
            instruction = text->textShown();
    }
    const QString button = QCoreApplication::translate("ManualCalibrationWidget", "Finish");
    EXPECT_TRUE(instruction.contains(button)) << instruction.toStdString() << " / " << button.toStdString();
    rig.saveRender(QString("zcalibration_adjust_%1").arg(GetParam()));
    rig.tap(screen, kBack);
    drain();
    ASSERT_TRUE(textfit::useLanguage("en_US"));
}

INSTANTIATE_TEST_SUITE_P(ManualCalibrationWidget, InstructionLanguage,
                         ::testing::Values("en_US", "german", "japanese"));

} // namespace
