// The tool menu on the started window: reached from the tool bar, every tile
// tapped through the rotated view opens its screen, with the stop sent first
// only while the printer is idle; the caption geometry per language.
#include <gtest/gtest.h>

#include <QGraphicsItem>

#include "MainWindowKit.h"
#include "Printer.h"
#include "SystemManager.h"
#include "TextFit.h"
#include "TextItem.h"
#include "ToolWidget.h"
#include "WindowTapKit.h"
#include "WrappedTextItem.h"

namespace ORVANE_TEST_UNIT {

int countLines(const std::vector<std::string>& lines, const std::string& line)
{
    return int(std::count(lines.begin(), lines.end(), line));
}

ToolWidget* openToolMenu(StartedWindow& s, WindowTaps& taps)
{
    taps.tap(s.window->toolBar()->button(ToolBar::TOOL));
    settle([&] { return s.window->currentWidget() && s.window->currentWidget()->widgetType() == WIDGET_TOOL; });
    return qobject_cast<ToolWidget*>(s.window->currentWidget());
}

// The stop is a "CX" line, written at once: a marker sent after the tap
// arrives after it, so the count is complete once the marker is there.
int stopsSoFar(StartedWindow& s)
{
    static int marker = 0;
    const std::string line = "M117 mark" + std::to_string(++marker);
    qmsdk::Singleton<Printer>::instance()->sendCmd(QString::fromStdString(line));
    EXPECT_TRUE(s.waitForBoard("CX " + line));
    return countLines(s.board.transcript(), "CX M112");
}

TEST(ToolMenu, EveryTileOpensItsScreenAfterTheStop)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    WindowTaps taps(*s.window);

    for (int i = 0; i < ToolWidget::TILE_COUNT; ++i) {
        SCOPED_TRACE(i);
        ToolWidget* menu = openToolMenu(s, taps);
        ASSERT_NE(menu, nullptr);
        const int stopsBefore = stopsSoFar(s);
        taps.tap(menu->tile(i));
        const WidgetType target = ToolWidget::tileTarget(i);
        ASSERT_TRUE(settle([&] { return s.window->currentWidget()->widgetType() == target; }));
        // The jog screen stops the head once more as it opens.
        const int ownStops = target == WIDGET_MANUAL ? 1 : 0;
        EXPECT_EQ(stopsSoFar(s), stopsBefore + 1 + ownStops);
        EXPECT_EQ(stackTypes(*s.window), (std::vector<int>{WIDGET_BUILD, WIDGET_TOOL, int(target)}));
    }
}

TEST(ToolMenu, TapsOnTheIconAndTheCaptionBelongToTheTile)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    WindowTaps taps(*s.window);
    ToolWidget* menu = openToolMenu(s, taps);
    ASSERT_NE(menu, nullptr);
    taps.tap(menu->tile(6)->icon());
    EXPECT_TRUE(settle([&] { return s.window->currentWidget()->widgetType() == WIDGET_ABOUT; }));

    menu = openToolMenu(s, taps);
    ASSERT_NE(menu, nullptr);
    taps.tap(menu->tile(7)->caption());
    EXPECT_TRUE(settle([&] { return s.window->currentWidget()->widgetType() == WIDGET_STATUS; }));
}

TEST(ToolMenu, WhilePrintingNothingIsStoppedAndGuardedScreensRefuse)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    WindowTaps taps(*s.window);
    ToolWidget* menu = openToolMenu(s, taps);
    ASSERT_NE(menu, nullptr);
    qmsdk::Singleton<Printer>::instance()->setStatus(4);
    const int stops = stopsSoFar(s);

    taps.tap(menu->tile(2)); // "Manual": refused while busy
    ASSERT_TRUE(settle([&] { return s.window->currentPopup() != nullptr; }));
    EXPECT_EQ(s.window->currentPopup()->text(), QStringLiteral("printer is busy"));
    EXPECT_EQ(s.window->currentWidget()->widgetType(), WIDGET_TOOL);
    emit s.window->currentPopup()->leftButton()->clicked();
    drain();

    taps.tap(menu->tile(7)); // "status" opens
    EXPECT_TRUE(settle([&] { return s.window->currentWidget()->widgetType() == WIDGET_STATUS; }));
    EXPECT_EQ(stopsSoFar(s), stops);
}

struct CaptionCase {
    const char* language;
    qreal x;
    qreal width;
};

void PrintTo(const CaptionCase& c, std::ostream* os)
{
    *os << c.language;
}

class ToolMenuLanguage : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(ToolMenuLanguage, NoTitleBarAndCaptionGeometry)
{
    const CaptionCase& c = GetParam();
    SimRoot root;
    Config* cfg = prepareProcess();
    cfg->Language = QString::fromLatin1(c.language);
    ToolWidget menu;
    drain();
    for (int i = 0; i < ToolWidget::TILE_COUNT; ++i) {
        EXPECT_EQ(menu.tile(i)->caption()->pos(), QPointF(c.x, 113));
        EXPECT_EQ(menu.tile(i)->caption()->boundingRect().width(), c.width);
        EXPECT_EQ(menu.tile(i)->icon()->pos(), QPointF(50, 23));
    }
    EXPECT_EQ(menu.tile(0)->pos(), QPointF(30, 23));
    EXPECT_EQ(menu.tile(9)->pos(), QPointF(790, 243));
    // Nothing of the title bar stays: no title text, no back button at the
    // corner.
    for (QGraphicsItem* child : menu.childItems()) {
        if (!child->isVisible())
            continue;
        EXPECT_EQ(dynamic_cast<TextItem*>(child), nullptr);
        EXPECT_NE(child->pos(), QPointF(0, 0));
    }
}

TEST_P(ToolMenuLanguage, Render)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.cfg->Language = QString::fromLatin1(GetParam().language);
    s.start();
    qmsdk::Singleton<SystemManager>::instance()->setLanguage(s.cfg->Language);
    WindowTaps taps(*s.window);
    ASSERT_NE(openToolMenu(s, taps), nullptr);
    taps.saveRender(QStringLiteral("tool_menu_") + QString::fromLatin1(GetParam().language));
}

// Every caption in every language shows whole words, in at most the two
// lines its box holds: no word is cut at the box's edge.
TEST(ToolMenuTexts, CaptionsKeepTheirWordsWholeInEveryLanguage)
{
    SimRoot root;
    Config* cfg = prepareProcess();
    textfit::inEveryLanguage(cfg, [](const char* code) {
        ToolWidget menu;
        for (int i = 0; i < ToolWidget::TILE_COUNT; ++i) {
            WrappedTextItem* caption = menu.tile(i)->caption();
            const QString text = caption->textShown();
            const QStringList lines = textfit::wrappedLines(text, caption->pointSize(), false,
                                                            int(caption->boundingRect().width()));
            EXPECT_TRUE(textfit::keepsWordsWhole(lines, text))
                << code << ": " << text.toStdString() << " -> " << lines.join(" | ").toStdString();
            EXPECT_LE(lines.size(), 2) << code << ": " << text.toStdString();
            // No word reaches the edges of its 180-pixel tile.
            EXPECT_TRUE(textfit::clearOfEdges(text, caption->pointSize(), false, 180, 8))
                << code << ": " << text.toStdString() << " "
                << textfit::widestWord(text, caption->pointSize()) << " px at " << caption->pointSize() << " pt";
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Table, ToolMenuLanguage,
                         ::testing::Values(CaptionCase{"en_US", -10, 200}, CaptionCase{"german", -10, 200},
                                           CaptionCase{"japanese", -10, 200}, CaptionCase{"spanish", -10, 200},
                                           CaptionCase{"french", -10, 200}, CaptionCase{"zh_CN", -10, 200},
                                           CaptionCase{"korean", -10, 200}),
                         [](const ::testing::TestParamInfo<CaptionCase>& info) {
                             return std::string(info.param.language);
                         });

} // namespace
