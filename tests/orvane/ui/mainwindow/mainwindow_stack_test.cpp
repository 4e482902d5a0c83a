// The main window's screen stack: how requests for screens create, re-show,
// keep and drop them, which screen is seen and where the tool bar goes;
// swipes and the popups the window holds.
#include <gtest/gtest.h>

#include <QPointer>

#include "FilePreviewWidget.h"
#include "MainWindowKit.h"
#include "Printer.h"
#include "ToolBar.h"

namespace ORVANE_TEST_UNIT {

struct StackCase {
    const char* name;
    int printerStatus;
    std::vector<int> requests;   // screens asked for, in order
    std::vector<int> stack;      // the stack afterwards, bottom first
    int shown;                   // the one screen visible
    bool toolBar;                // tool bar visible
};

void PrintTo(const StackCase& c, std::ostream* os)
{
    *os << c.name;
}

class StackRules : public ::testing::TestWithParam<StackCase> {};

TEST_P(StackRules, StackAndVisibleScreen)
{
    const StackCase& c = GetParam();
    SimRoot root;
    prepareProcess();
    TestServices services;
    MainWindow w(&services);
    // The print screen is opened on a file it can print: a file without an
    // extruder temperature (or none at all) is refused at once and its
    // screen leaves.
    writeFile(root.path("/data/model/cube.gcode"), ";right_extruder_material: PLA\nM104 S30\n;layer_count: 2\nG1 X1\n");
    std::vector<QPointer<BaseWidget>> made;
    for (size_t i = 0; i < c.requests.size(); ++i) {
        // The printer's state applies from the second request on, as a
        // print starts once its screen is open.
        if (i > 0)
            qmsdk::Singleton<Printer>::instance()->setStatus(c.printerStatus);
        w.slot_widgetChanged(WidgetType(c.requests[i]),
                             c.requests[i] == WIDGET_PRINT ? QStringLiteral("/data/model/cube.gcode") : QString());
        for (BaseWidget* s : w.screenStack())
            made.push_back(s);
    }
    drain();

    EXPECT_EQ(stackTypes(w), c.stack);
    int visible = 0;
    for (BaseWidget* s : w.screenStack()) {
        if (s->isVisible()) {
            ++visible;
            EXPECT_EQ(int(s->widgetType()), c.shown);
            EXPECT_EQ(s, w.currentWidget());
            EXPECT_EQ(s->geometry(), c.toolBar ? QRectF(0, 50, 1024, 480) : QRectF(0, 50, 1024, 550));
        }
    }
    EXPECT_EQ(visible, 1);
    EXPECT_EQ(w.toolBar()->isVisible(), c.toolBar);
    // Screens that left the stack are deleted.
    for (const QPointer<BaseWidget>& p : made) {
        if (p) {
            EXPECT_NE(std::find(w.screenStack().begin(), w.screenStack().end(), p.data()), w.screenStack().end());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, StackRules,
    ::testing::Values(
        StackCase{"PushHidesTheOldTop", 1, {1, 11}, {1, 11}, 11, true},
        StackCase{"ReshowDropsTheScreensAbove", 1, {1, 11, 36, 20, 11}, {1, 11}, 11, true},
        StackCase{"HomeFromDeepDropsAll", 1, {1, 8, 28, 30, 1}, {1}, 1, true},
        StackCase{"PrintScreenKeptWhilePrinting", 4, {1, 0, 11, 1}, {1, 0}, 1, true},
        StackCase{"PrintScreenDroppedWhenIdle", 1, {1, 0, 11, 1}, {1}, 1, true},
        StackCase{"PrintScreenReshownWhilePrinting", 4, {1, 0, 11, 0}, {1, 0}, 0, true},
        StackCase{"ToolBarScreenNotCreated", 1, {1, 4}, {1}, 1, true},
        StackCase{"StatusBarScreenNotCreated", 1, {1, 5}, {1}, 1, true},
        StackCase{"Type24NotCreated", 1, {1, 11, 24}, {1, 11}, 11, true},
        StackCase{"Type39NotCreated", 1, {1, 39}, {1}, 1, true},
        StackCase{"TypeAbove45NotCreated", 1, {1, 46}, {1}, 1, true},
        StackCase{"FullScreenUpdateHidesToolBar", 1, {1, 13}, {1, 13}, 13, false},
        StackCase{"FullScreenPrinterInfo", 1, {1, 15}, {1, 15}, 15, false},
        StackCase{"FullScreenSerialNumber", 1, {3}, {3}, 3, false},
        StackCase{"FullScreenVideo", 1, {1, 40, 42}, {1, 40, 42}, 42, false},
        StackCase{"BackFromFullScreenShowsToolBar", 1, {1, 11, 43, 11}, {1, 11}, 11, true}),
    [](const ::testing::TestParamInfo<StackCase>& info) { return std::string(info.param.name); });

TEST(MainWindowStack, NothingAskedOnAnEmptyStackOfAScreenNotMade)
{
    SimRoot root;
    prepareProcess();
    TestServices services;
    MainWindow w(&services);
    w.slot_widgetChanged(WidgetType(24), QString());
    EXPECT_TRUE(w.screenStack().empty());
    EXPECT_EQ(w.currentWidget(), nullptr);
}

TEST(MainWindowStack, BackTargetIsTheScreenBelowOrHome)
{
    SimRoot root;
    prepareProcess();
    TestServices services;
    MainWindow w(&services);
    w.slot_widgetChanged(WIDGET_SETTING, QString());
    w.slot_widgetChanged(WIDGET_ABOUT, QString());
    ASSERT_EQ(stackTypes(w), (std::vector<int>{11, 16}));
    EXPECT_EQ(w.screenStack().front()->backWidgetType(), WIDGET_BUILD);
    EXPECT_EQ(w.screenStack().back()->backWidgetType(), WIDGET_SETTING);
}

TEST(MainWindowStack, HomeScreenHighlightsThePrintButton)
{
    SimRoot root;
    prepareProcess();
    TestServices services;
    MainWindow w(&services);
    w.slot_widgetChanged(WIDGET_BUILD, QString());
    EXPECT_TRUE(w.toolBar()->button(0)->isChecked());
    w.slot_widgetChanged(WIDGET_SETTING, QString());
    w.toolBar()->setCurrentButton(4);
    w.slot_widgetChanged(WIDGET_BUILD, QString());
    EXPECT_TRUE(w.toolBar()->button(0)->isChecked());
    EXPECT_FALSE(w.toolBar()->button(4)->isChecked());
}

TEST(MainWindowStack, ScreensAskForScreensThroughTheWindow)
{
    SimRoot root;
    prepareProcess();
    TestServices services;
    MainWindow w(&services);
    w.slot_widgetChanged(WIDGET_BUILD, QString());
    // (A USB list would close on its return to the top: no disk is mounted.)
    w.slot_widgetChanged(WIDGET_FILE_LIST, qmsdk::Singleton<PathManager>::instance()->modelPath);
    // The file list asks for a preview, which goes back to the list.
    w.currentWidget()->changeWidget(WIDGET_FILE_PREVIEW, QStringLiteral("/media/cube.gx"));
    ASSERT_EQ(stackTypes(w), (std::vector<int>{1, 9, 10}));
    auto* preview = dynamic_cast<FilePreviewWidget*>(w.currentWidget());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->filePath(), QStringLiteral("/media/cube.gx"));
    w.currentWidget()->goBack();
    drain();
    EXPECT_EQ(stackTypes(w), (std::vector<int>{1, 9}));
    // The tool bar's own requests arrive the same way.
    emit w.toolBar()->sig_widgetChanged(WIDGET_BUILD, QString());
    drain();
    EXPECT_EQ(stackTypes(w), (std::vector<int>{1}));
}



} // namespace
