// The tool bar against the simulated motion board: each tap with the printer
// idle (or calibrating) stops motion with "M112" and "M18" before asking for
// home and then the button's screen; during a print no code reaches the board
// and the print button returns to the running job; the highlight follows.
#include "ScreenTestKit.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <unistd.h>
#include <vector>

#include "BoardSim.h"
#include "Config.h"
#include "ImageItem.h"
#include "Printer.h"
#include "SimRoot.h"
#include "ToolBar.h"
#include "qmsdk/Singleton.h"

#include <gtest/gtest.h>

namespace ORVANE_TEST_UNIT {

// The simulated machine with its board, the printer hub's link started, and
// the tool bar where the main window puts it.
struct BarRig {
    BarRig()
    {
        qmsdk::Singleton<Config>::instance()->load(QString::fromStdString(root.path("/opt/etc/config")));
        board.reset(new BoardSim(root, {"--time-scale", "20"}));
        started = board->start() && printer()->startMonitors() == 0;
        bar = new ToolBar(screen.root);
        bar->setGeometry(0, 530, 1024, 70);
        QObject::connect(bar, &BaseWidget::sig_widgetChanged,
                         [this](WidgetType type, QString data) { requests.emplace_back(int(type), data); });
    }
    static Printer* printer() { return qmsdk::Singleton<Printer>::instance(); }
    // The lines the board received that are not the poller's queries.
    std::vector<std::string> codes() const
    {
        std::vector<std::string> out;
        for (const std::string& line : board->transcript())
            if (line == "CX M112" || line.rfind("HC ", 0) == 0)
                out.push_back(line);
        return out;
    }
    std::vector<int> highlighted() const
    {
        std::vector<int> on;
        for (int i = 0; i < ToolBar::BUTTON_COUNT; ++i)
            if (bar->button(i)->isChecked())
                on.push_back(i);
        return on;
    }

    void tap(const QGraphicsItem* item) { screen.tap(item); }

    SimRoot root;  // first: before anything maps a path
    ScreenRig screen;
    std::unique_ptr<BoardSim> board;
    bool started = false;
    ToolBar* bar;
    std::vector<std::pair<int, QString>> requests;
};

struct ButtonCase {
    int index;
    int type;
};

class IdleTaps : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(IdleTaps, StopMotionThenAskForHomeAndTheButtonsScreen)
{
    const ButtonCase c = GetParam();
    BarRig rig;
    ASSERT_TRUE(rig.started);
    rig.tap(rig.bar->button(c.index));

    EXPECT_TRUE(rig.board->waitForLine("CX M112"));
    EXPECT_TRUE(rig.board->waitForLine("HC M18"));
    const auto codes = rig.codes();
    ASSERT_EQ(codes.size(), 2u);
    EXPECT_EQ(codes[0], "CX M112");  // the stop before the motors go off
    EXPECT_EQ(codes[1], "HC M18");

    ASSERT_EQ(rig.requests.size(), 2u);
    EXPECT_EQ(rig.requests[0], std::make_pair(1, QString()));
    EXPECT_EQ(rig.requests[1], std::make_pair(c.type, QString("")));
    EXPECT_EQ(rig.highlighted(), std::vector<int>{c.index});
}

INSTANTIATE_TEST_SUITE_P(Buttons, IdleTaps,
                         ::testing::Values(ButtonCase{0, 1}, ButtonCase{1, 7}, ButtonCase{2, 2},
                                           ButtonCase{3, 8}, ButtonCase{4, 11}));

TEST(ToolBar, CalibratingCountsAsFree)
{
    BarRig rig;
    ASSERT_TRUE(rig.started);
    rig.printer()->setStatus(10);
    rig.tap(rig.bar->button(ToolBar::PRINT));
    EXPECT_TRUE(rig.board->waitForLine("HC M18"));
    ASSERT_EQ(rig.requests.size(), 2u);
    EXPECT_EQ(rig.requests[1].first, 1);
}

TEST(ToolBar, DuringAPrintNoCodesAndPrintReturnsToTheJob)
{
    BarRig rig;
    ASSERT_TRUE(rig.started);
    rig.printer()->setPrintFileName("/data/model/cube.gx");
    rig.printer()->setStatus(4);

    rig.tap(rig.bar->button(ToolBar::SETTING));
    rig.tap(rig.bar->button(ToolBar::PRINT));
    ASSERT_EQ(rig.requests.size(), 2u);
    EXPECT_EQ(rig.requests[0], std::make_pair(11, QString("")));
    EXPECT_EQ(rig.requests[1], std::make_pair(0, QString("/data/model/cube.gx")));
    EXPECT_EQ(rig.highlighted(), std::vector<int>{0});

    // A command sent now arrives after anything the taps could have sent.
    rig.printer()->sendCmd("M105");
    EXPECT_TRUE(rig.board->waitForLine("CX M105"));
    EXPECT_TRUE(rig.codes().empty());
}

TEST(ToolBar, HighlightFollowsSetCurrentButton)
{
    SimRoot root;
    ScreenRig rig;
    auto* bar = new ToolBar(rig.root);
    for (int i = 0; i < ToolBar::BUTTON_COUNT; ++i)
        EXPECT_FALSE(bar->button(i)->isChecked());
    bar->setCurrentButton(3);
    for (int i = 0; i < ToolBar::BUTTON_COUNT; ++i)
        EXPECT_EQ(bar->button(i)->isChecked(), i == 3);
    bar->setCurrentButton(7);
    for (int i = 0; i < ToolBar::BUTTON_COUNT; ++i)
        EXPECT_FALSE(bar->button(i)->isChecked());
}

TEST(ToolBarRender, BarWithPrintHighlighted)
{
    SimRoot root;
    ScreenRig rig;
    auto* bar = new ToolBar(rig.root);
    bar->setGeometry(0, 530, 1024, 70);
    const QImage plain = rig.render();
    bar->setCurrentButton(0);
    const QImage image = rig.saveRender("toolbar");
    // The highlighted button's face differs from the plain one; the others not.
    EXPECT_NE(image.copy(0, 530, 205, 70), plain.copy(0, 530, 205, 70));
    EXPECT_EQ(image.copy(205, 530, 819, 70), plain.copy(205, 530, 819, 70));
    // Of the base's title bar only the hidden network tabs stay.
    int shown = 0;
    for (QGraphicsItem* child : bar->childItems())
        shown += child->isVisible();
    EXPECT_EQ(shown, 5);
    EXPECT_EQ(bar->childItems().size(), 9);
}



} // namespace
