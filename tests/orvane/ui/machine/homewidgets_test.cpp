// The homing screen against the board simulator: homes, says so when the
// board reports homing done, keeps the printer busy meanwhile, and stops the
// board when left early.
#include <gtest/gtest.h>

#include <QPointer>

#include "MachineScreenKit.h"

namespace ORVANE_TEST_UNIT {

const QPointF kMessage(512, 240);
const QPointF kCancel(512, 350);
const QPointF kBack(30, 30);

TEST(HomeWidgets, HomesAndReportsCompletion)
{
    MachineRig rig("10");
    QStringList cloud;
    // Disconnected when the case ends, however it ends: the hub outlives it.
    QObject listener;
    QObject::connect(hub(), &Printer::sig_printerQMCloudStatus, &listener,
                     [&](QString st, QString, QString) { cloud << st; });
    rig.start();
    hub()->sendHcCmd("G92 X100 Y50 Z40");
    BaseWidget* screen = rig.open(WIDGET_HOME);
    ASSERT_TRUE(screen);
    EXPECT_EQ(rig.textAt(screen, kMessage), "I'm homing! Please wait...");
    EXPECT_EQ(hub()->status(), 10);
    EXPECT_EQ(hub()->motionMode(), 2);
    EXPECT_TRUE(rig.waitForBoard("HC G28"));
    rig.saveRender("home_homing");
    ASSERT_TRUE(settle([&] { return rig.textAt(screen, kMessage) == "Completed!"; }, 120000));
    EXPECT_EQ(rig.boardAxis("X"), 0.0);
    EXPECT_EQ(rig.boardAxis("Z"), 0.0);
    EXPECT_EQ(hub()->status(), 1);
    EXPECT_EQ(hub()->motionMode(), 0);
    EXPECT_EQ(cloud, (QStringList{"busy", "ready"}));
    rig.saveRender("home_done");
    // Going back still stops and frees the printer once more.
    const size_t from = rig.commandCount();
    rig.tap(screen, kBack);
    drain();
    EXPECT_EQ(rig.waitCommands(from, 1), std::vector<std::string>{"CX M112"});
    EXPECT_EQ(cloud.last(), "ready");
}

TEST(HomeWidgets, CancelStopsTheHoming)
{
    MachineRig rig("1");
    rig.start();
    hub()->sendHcCmd("G92 Z300"); // 30 s home
    BaseWidget* screen = rig.open(WIDGET_HOME);
    ASSERT_TRUE(screen);
    QPointer<BaseWidget> alive(screen);
    ASSERT_TRUE(rig.waitForBoard("HC G28"));
    ASSERT_EQ(rig.boardState("homing"), "1");
    const size_t from = rig.commandCount();
    rig.tap(screen, kCancel);
    drain();
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(rig.top()->widgetType(), WIDGET_BUILD);
    EXPECT_EQ(rig.waitCommands(from, 1), std::vector<std::string>{"CX M112"});
    EXPECT_TRUE(settle([&] { return rig.boardState("homing") == "0"; }));
    EXPECT_EQ(hub()->status(), 1);
    EXPECT_EQ(hub()->motionMode(), 0);
}

// The ready line held: the G28 waits in the program's own queue. Leaving (as
// Cancel does) stops the board and drops it: once the line is free, the
// machine does not home behind the operator's back.
TEST(HomeWidgets, LeavingDropsTheHomingStillHeld)
{
    MachineRig rig("1");
    rig.start();
    hub()->sendHcCmd("G92 Z300");
    ASSERT_TRUE(rig.waitForBoard("HC G92 Z300"));
    ASSERT_EQ(rig.board.control("ready hold"), "ok");
    const size_t from = rig.commandCount();
    BaseWidget* screen = rig.open(WIDGET_HOME);
    ASSERT_TRUE(screen);
    QPointer<BaseWidget> alive(screen);
    rig.tap(screen, kBack);
    drain();
    EXPECT_TRUE(alive.isNull());
    // The probe's switch-off goes at once, before the G28 it precedes; the
    // G28 itself still waited for the ready line and is dropped.
    EXPECT_EQ(rig.waitCommands(from, 2), (std::vector<std::string>{"CX M142", "CX M112"}));
    ASSERT_EQ(rig.board.control("ready auto"), "ok");
    // A line asked for after the stop goes, behind anything still queued.
    hub()->sendHcCmd("M107");
    ASSERT_TRUE(settle([&] { return hasLine(rig.commandsSince(from), "HC M107"); }));
    EXPECT_EQ(rig.commandsSince(from), (std::vector<std::string>{"CX M142", "CX M112", "HC M107"}));
    EXPECT_EQ(rig.boardState("homing"), "0");
    EXPECT_EQ(rig.boardAxis("Z"), 300.0);
}

size_t homingQueries(const MachineRig& rig)
{
    size_t n = 0;
    for (const std::string& line : rig.board.transcript())
        n += line == "CX M122";
    return n;
}

// The ready line held: the G28 waits in the program while the poller's
// homing reports say "not homing". Those are no end of this homing: the
// screen says "Completed!" only once its G28 has gone and been executed.
TEST(HomeWidgets, ReportsFromBeforeItsG28WentAreNoEnd)
{
    MachineRig rig("10");
    rig.start();
    hub()->sendHcCmd("G92 X100 Y50 Z40");
    ASSERT_TRUE(rig.waitForBoard("HC G92 X100 Y50 Z40"));
    ASSERT_EQ(rig.board.control("ready hold"), "ok");
    const size_t from = rig.commandCount();
    BaseWidget* screen = rig.open(WIDGET_HOME);
    ASSERT_TRUE(screen);
    const size_t asked = homingQueries(rig);
    ASSERT_TRUE(settle([&] { return homingQueries(rig) >= asked + 4; }));
    drain();
    EXPECT_EQ(rig.textAt(screen, kMessage), "I'm homing! Please wait...");
    EXPECT_EQ(hub()->status(), 10);
    EXPECT_FALSE(hasLine(rig.commandsSince(from), "HC G28"));

    ASSERT_EQ(rig.board.control("ready auto"), "ok");
    ASSERT_TRUE(settle([&] { return rig.textAt(screen, kMessage) == "Completed!"; }, 120000));
    EXPECT_TRUE(hasLine(rig.commandsSince(from), "HC G28"));
    EXPECT_EQ(rig.boardAxis("X"), 0.0);
    EXPECT_EQ(rig.boardAxis("Z"), 0.0);
    EXPECT_EQ(hub()->status(), 1);
}

// After homing the printer is free; a job that took it before this screen
// was deleted is not stopped by the screen's exit.
TEST(HomeWidgets, ExitLeavesALaterJobAlone)
{
    MachineRig rig("10");
    rig.start();
    BaseWidget* screen = rig.open(WIDGET_HOME);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(settle([&] { return rig.textAt(screen, kMessage) == "Completed!"; }, 120000));
    hub()->setStatus(2); // a job is being prepared
    const size_t from = rig.commandCount();
    rig.window->slot_widgetChanged(WIDGET_BUILD, QString());
    drain();
    hub()->sendCmd("M145");
    ASSERT_TRUE(rig.waitForBoard("CX M145"));
    EXPECT_EQ(rig.commandsSince(from), std::vector<std::string>{"CX M145"});
    EXPECT_EQ(hub()->status(), 2);
}



} // namespace
