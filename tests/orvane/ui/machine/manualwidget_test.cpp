// The manual jog screen against the board simulator: touches on the jog pad
// in each mode, what the board received and executed, and the position the
// screen shows afterwards; entering and leaving.
#include <gtest/gtest.h>

#include <cmath>

#include "BaseItem.h"
#include "MachineScreenKit.h"

namespace ORVANE_TEST_UNIT {

// Centres of the screen's buttons and value texts, in its own layout.
const QPointF kMode[3] = {{465, 130}, {595, 130}, {725, 130}}; // "20", "100", "No Fixed"
enum Button { XMinus, XPlus, YPlus, YMinus, ZMinus, ZPlus };
const QPointF kJog[6] = {{425, 315}, {615, 315}, {525, 225}, {525, 415}, {795, 225}, {795, 415}};
const QPointF kValue[3] = {{150, 219}, {150, 279}, {150, 339}};
const QPointF kBack(30, 30);
// Where the screen says why no jog goes yet (the board homes first).
const QPointF kMessage(900, 32);

// Whether the jog buttons take touches (a board not homed since it started
// is homed first, the jogs disabled meanwhile).
bool jogsEnabled(MachineRig& rig, BaseWidget* screen)
{
    for (QGraphicsItem* item : rig.window->scene()->items(screen->mapToScene(kJog[XPlus])))
        if (screen->isAncestorOf(item) && dynamic_cast<BaseItem*>(item) && item->isVisible())
            return item->isEnabled();
    return false;
}

// Opens the screen and waits until its jogs take touches.
BaseWidget* openJogs(MachineRig& rig)
{
    BaseWidget* screen = rig.open(WIDGET_MANUAL);
    if (screen && !settle([&] { return jogsEnabled(rig, screen); }))
        return nullptr;
    return screen;
}

struct JogCase {
    const char* name;
    int mode;                         // 0 "20", 1 "100"
    std::vector<Button> presses;
    std::vector<std::string> lines;   // the board commands from the mode tap on
    const char* shown[3];             // X, Y, Z as the screen shows them
};

void PrintTo(const JogCase& c, std::ostream* os) { *os << c.name; }

class JogTable : public ::testing::TestWithParam<JogCase> {};

TEST_P(JogTable, StepsReachTheBoardAndItsPositionIsShown)
{
    const JogCase& c = GetParam();
    MachineRig rig;
    rig.start();
    BaseWidget* screen = openJogs(rig);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(rig.waitBoardStill());
    const size_t from = rig.commandCount();
    rig.tap(screen, kMode[c.mode]);
    for (Button b : c.presses) {
        // Step mode drops a Z touch while the platform still moves: each
        // touch waits for the last step to end, as an operator watching would.
        ASSERT_TRUE(rig.waitBoardStill());
        rig.tap(screen, kJog[b]);
    }
    ASSERT_TRUE(rig.waitBoardStill());
    EXPECT_EQ(rig.commandsSince(from), c.lines);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_TRUE(settle([&] { return rig.textAt(screen, kValue[axis]) == c.shown[axis]; }))
            << "axis " << axis << " shows " << rig.textAt(screen, kValue[axis]).toStdString();
        EXPECT_NEAR(rig.boardAxis(std::string(1, "XYZ"[axis])), QString(c.shown[axis]).toDouble(), 0.005);
    }
    if (c.name == std::string("Step100YMinus"))
        rig.saveRender("manual_step100");
}

INSTANTIATE_TEST_SUITE_P(
    Table, JogTable,
    ::testing::Values(
        JogCase{"Step20XMinusTwice", 0, {XMinus, XMinus},
                {"HC G91", "HC M108 T0", "HC G3 X-20 F4200", "HC M108 T0", "HC G3 X-20 F4200"},
                {"-40.00", "0.00", "0.00"}},
        JogCase{"Step20XPlus", 0, {XPlus}, {"HC G91", "HC M108 T0", "HC G3 X20 F4200"}, {"20.00", "0.00", "0.00"}},
        JogCase{"Step100YMinus", 1, {YMinus}, {"HC G91", "HC G3 Y-100 F4200"}, {"0.00", "-100.00", "0.00"}},
        JogCase{"Step100YPlusEndsAtTheEdge", 1, {YPlus, YPlus}, {"HC G91", "HC G3 Y100 F4200", "HC G3 Y100 F4200"},
                {"0.00", "177.50", "0.00"}},
        JogCase{"Step20ZUpAndDown", 0, {ZPlus, ZPlus, ZMinus},
                {"HC G91", "HC G3 Z20 F400", "HC G3 Z20 F400", "HC G3 Z-20 F400"}, {"0.00", "0.00", "20.00"}},
        JogCase{"Step100ZMinusAtTheTop", 1, {ZMinus}, {"HC G91", "HC G3 Z-100 F400"}, {"0.00", "0.00", "0.00"}}));

// A board whose every position answer comes past the link's limit: the
// position is asked through the link's own questions, asked again each
// second, and a late answer belongs to its own asking, so the screen shows
// where the step went. (Asked through the poller's queue, each late answer
// was dropped and the screen kept showing the place before the step.)
TEST(ManualWidget, APositionAnsweredLateIsShown)
{
    MachineRig rig;
    rig.start();
    BaseWidget* screen = openJogs(rig);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(rig.waitBoardStill());
    ASSERT_TRUE(settle([&] { return rig.textAt(screen, kValue[0]) == "0.00"; }));
    ASSERT_EQ(rig.board.control("answer M114 late 1500"), "ok");
    rig.tap(screen, kMode[0]);
    rig.tap(screen, kJog[XPlus]);
    ASSERT_TRUE(rig.waitBoardStill());
    EXPECT_TRUE(settle([&] { return rig.textAt(screen, kValue[0]) == "20.00"; }, 120000))
        << "shows " << rig.textAt(screen, kValue[0]).toStdString();
}

// "No Fixed": a press aims at the far end, the release stops the board where
// it is and the screen shows that place.
TEST(ManualWidget, NoFixedMovesWhileHeldAndStopsOnRelease)
{
    MachineRig rig("1");
    rig.start();
    BaseWidget* screen = openJogs(rig);
    ASSERT_TRUE(screen);
    // Entering: stop, jog mode, absolute positioning, one position request.
    // A paced line can wait in the program's queue for the ready line: the
    // order is read once the last of them has arrived.
    EXPECT_TRUE(rig.waitForBoard("HC G90"));
    EXPECT_TRUE(inOrder(boardCommands(rig.board), {"CX M112", "CX M34", "HC G90"}));
    EXPECT_TRUE(rig.waitForBoard("CX M114"));
    EXPECT_EQ(rig.boardState("jog"), "1");
    rig.saveRender("manual_nofixed");
    ASSERT_TRUE(rig.waitBoardStill());

    size_t from = rig.commandCount();
    rig.press(screen, kJog[ZPlus]); // 6.7 mm/s towards Z 605
    ASSERT_TRUE(settle([&] { return rig.boardAxis("Z") > 0.5; }));
    rig.release(screen, kJog[ZPlus]);
    ASSERT_TRUE(rig.waitBoardStill());
    EXPECT_EQ(rig.commandsSince(from), (std::vector<std::string>{"HC G3 Z605 F400", "CX M112"}));
    const double z = rig.boardAxis("Z");
    EXPECT_GT(z, 0.5);
    EXPECT_LT(z, 100.0);
    // The screen reads the board's report as a float and shows two
    // decimals: where the axis stopped on a rounding edge, the last digit
    // may differ by one from the board's own figure.
    auto shows = [&](int field, double value) {
        bool ok = false;
        const double shown = rig.textAt(screen, kValue[field]).toDouble(&ok);
        return ok && std::abs(shown - value) <= 0.0101;
    };
    EXPECT_TRUE(settle([&] { return shows(2, z); }))
        << rig.textAt(screen, kValue[2]).toStdString() << " vs " << z;

    from = rig.commandCount();
    rig.press(screen, kJog[XMinus]);
    ASSERT_TRUE(settle([&] { return rig.boardAxis("X") < -0.5; }))
        << ::testing::PrintToString(rig.commandsSince(from)) << rig.board.control("state");
    rig.release(screen, kJog[XMinus]);
    ASSERT_TRUE(rig.waitBoardStill());
    EXPECT_EQ(rig.commandsSince(from), (std::vector<std::string>{"HC M108 T0", "HC G3 X-350 F4800", "CX M112"}));
    const double x = rig.boardAxis("X");
    EXPECT_GE(x, -177.5);
    EXPECT_TRUE(settle([&] { return shows(0, x); }))
        << rig.textAt(screen, kValue[0]).toStdString() << " vs " << x;

    // Z home from any mode.
    from = rig.commandCount();
    rig.tap(screen, QPointF(895, 415));
    ASSERT_TRUE(rig.waitBoardStill());
    EXPECT_EQ(rig.commandsSince(from), std::vector<std::string>{"HC G28 Z"});
    EXPECT_EQ(rig.boardAxis("Z"), 0.0);

    // Leaving an idle printer: stop, absolute, out of jog mode, motors off.
    from = rig.commandCount();
    rig.tap(screen, kBack);
    drain();
    ASSERT_TRUE(rig.waitForBoard("HC M18"));
    EXPECT_EQ(rig.commandsSince(from), (std::vector<std::string>{"CX M112", "HC G90", "CX M35", "HC M18"}));
    EXPECT_EQ(rig.boardState("jog"), "0");
}

// The ready line held: a "No Fixed" press's moves wait in the program's own
// queue. The release's stop drops them as the board drops what it holds:
// once the line is free again, nothing of the press runs after the stop.
TEST(ManualWidget, StopDropsTheMovesStillHeld)
{
    MachineRig rig("1");
    rig.start();
    BaseWidget* screen = openJogs(rig);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(rig.waitForBoard("HC G90"));
    ASSERT_TRUE(rig.waitBoardStill());
    ASSERT_EQ(rig.board.control("ready hold"), "ok");
    const size_t from = rig.commandCount();
    rig.press(screen, kJog[XMinus]);
    rig.release(screen, kJog[XMinus]);
    EXPECT_EQ(rig.waitCommands(from, 1), std::vector<std::string>{"CX M112"});
    ASSERT_EQ(rig.board.control("ready auto"), "ok");
    // A line asked for after the stop goes, behind anything still queued.
    hub()->sendHcCmd("M107");
    ASSERT_TRUE(settle([&] { return hasLine(rig.commandsSince(from), "HC M107"); }));
    ASSERT_TRUE(rig.waitBoardStill());
    EXPECT_EQ(rig.commandsSince(from), (std::vector<std::string>{"CX M112", "HC M107"}));
    EXPECT_EQ(rig.boardAxis("X"), 0.0);
}

// In step mode a Z touch while the platform still moves is dropped (steps
// would pile up on the board); X and Y touches are sent regardless.
TEST(ManualWidget, StepModeDropsZWhileMoving)
{
    MachineRig rig("1");
    rig.start();
    BaseWidget* screen = openJogs(rig);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(rig.waitBoardStill());
    rig.tap(screen, kMode[0]);
    const size_t from = rig.commandCount();
    // The board's clock nearly stands still while the touches come, so the
    // step is still running at the second Z touch however busy the machine.
    rig.board.control("time-scale 0.001");
    rig.tap(screen, kJog[ZPlus]); // 20 mm at 6.7 mm/s
    ASSERT_TRUE(settle([&] { return hub()->isMoving(); }));
    rig.tap(screen, kJog[ZPlus]);
    rig.tap(screen, kJog[XPlus]);
    EXPECT_EQ(rig.waitCommands(from, 3),
              (std::vector<std::string>{"HC G3 Z20 F400", "HC M108 T0", "HC G3 X20 F4200"}));
    EXPECT_EQ(rig.boardState("moving"), "1");
    rig.board.control("time-scale 20");
    ASSERT_TRUE(rig.waitBoardStill());
    EXPECT_EQ(rig.commandsSince(from).size(), 3u);
    EXPECT_NEAR(rig.boardAxis("Z"), 20.0, 0.005);
}

// How the board came to the screen: homed by the homing screen since it
// started, or not homed since it started (the program and the board just
// started; the board restarted after a homing, as after a power cut).
struct BoardBefore {
    const char* name;
    bool homed;   // the homing screen homed it
    bool restart; // then it restarted
};

void PrintTo(const BoardBefore& b, std::ostream* os) { *os << b.name; }

class JogOnlyHomed : public ::testing::TestWithParam<BoardBefore> {};

// A jog moves the head from where the board believes it stands: on a board
// not homed since it started that belief is wrong (a restarted board takes
// X0 where the head stands), and a step of 20 ends where nobody meant. The
// screen homes such a board before any jog goes: the board's executed log
// holds a G28 before the step, and the board ends homed. A board homed since
// it started, with nothing heard from it since, is jogged at once.
TEST_P(JogOnlyHomed, AJogGoesToABoardHomedSinceItStarted)
{
    const BoardBefore& b = GetParam();
    MachineRig rig;
    rig.start();
    if (b.homed) {
        BaseWidget* home = rig.open(WIDGET_HOME);
        ASSERT_TRUE(home);
        ASSERT_TRUE(settle([&] { return rig.boardState("homed") == "XYZ" && hub()->isIdle(); }));
        rig.window->slot_widgetChanged(WIDGET_BUILD, QString());
        drain();
    }
    if (b.restart) {
        const quint64 heard = hub()->boardInterruptions();
        ASSERT_EQ(rig.board.control("power-cut").rfind("ok", 0), 0u);
        ASSERT_TRUE(settle([&] { return hub()->boardInterruptions() > heard; }));
        ASSERT_EQ(rig.boardState("homed"), "-");
    }
    const size_t ranBefore = rig.board.executed().size();
    const size_t from = rig.commandCount();
    BaseWidget* screen = rig.open(WIDGET_MANUAL);
    ASSERT_TRUE(screen);
    if (!b.homed || b.restart)
        rig.saveRender(QStringLiteral("manual_homes_first_") + QLatin1String(b.name));
    ASSERT_TRUE(settle([&] { return jogsEnabled(rig, screen); }));
    EXPECT_TRUE(rig.textAt(screen, kMessage).isEmpty());
    ASSERT_TRUE(rig.waitBoardStill());
    rig.tap(screen, kMode[0]);
    rig.tap(screen, kJog[XPlus]);
    ASSERT_TRUE(settle([&] { return hasLine(rig.board.executed(), "HC G3 X20 F4200"); }));
    ASSERT_TRUE(rig.waitBoardStill());
    std::vector<std::string> ran = rig.board.executed();
    ran.erase(ran.begin(), ran.begin() + long(std::min(ranBefore, ran.size())));
    const auto g28 = std::find(ran.begin(), ran.end(), "HC G28");
    const auto jog = std::find(ran.begin(), ran.end(), "HC G3 X20 F4200");
    if (b.homed && !b.restart) {
        EXPECT_FALSE(hasLine(rig.commandsSince(from), "HC G28")) << ::testing::PrintToString(rig.commandsSince(from));
    } else {
        EXPECT_TRUE(g28 < jog) << ::testing::PrintToString(ran);
    }
    EXPECT_EQ(rig.boardState("homed"), "XYZ");
    EXPECT_NEAR(rig.boardAxis("X"), 20.0, 0.005);
}

INSTANTIATE_TEST_SUITE_P(ManualWidget, JogOnlyHomed,
                         ::testing::Values(BoardBefore{"ProgramStarted", false, false},
                                           BoardBefore{"BoardRestarted", true, true},
                                           BoardBefore{"HomedSinceItStarted", true, false}),
                         [](const ::testing::TestParamInfo<BoardBefore>& i) { return std::string(i.param.name); });

// A job that took the printer while the screen was open owns the board:
// leaving sends nothing.
TEST(ManualWidget, LeavingDuringAJobSendsNothing)
{
    MachineRig rig;
    rig.start();
    BaseWidget* screen = openJogs(rig);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(rig.waitForBoard("HC G90"));
    hub()->setStatus(4);
    const size_t from = rig.commandCount();
    rig.tap(screen, kBack);
    drain();
    ASSERT_NE(rig.top(), screen);
    hub()->setStatus(1);
    // A marker line: everything the exit would have sent comes before it.
    hub()->sendCmd("M145");
    ASSERT_TRUE(rig.waitForBoard("CX M145"));
    EXPECT_EQ(rig.commandsSince(from), std::vector<std::string>{"CX M145"});
}



} // namespace
