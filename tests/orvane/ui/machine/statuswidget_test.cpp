// The status page on the started window with the board simulator: the
// temperatures, position and fans the board reports reach its texts; the
// rules that turn status texts into words, as a table.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "MainWindowKit.h"
#include "Printer.h"
#include "StatusWidget.h"
#include "TextItem.h"
#include "ToolWidget.h"
#include "Utils.h"
#include "WindowTapKit.h"

namespace ORVANE_TEST_UNIT {

// Each "~" in the literal becomes degreeSign(), so expected texts can be written in plain ASCII;
// for example "60~C/60~C" becomes 60, degree sign, C, slash, 60, degree sign, C.
QString deg(const char* text)
{
    return QString::fromUtf8(text).replace(QStringLiteral("~"), degreeSign());
}

// The settle results are ignored here. Instead, the casts decide: nullptr comes back if the tool
// menu never became current, or if the widget reached after tapping tile 7 is not a StatusWidget.
StatusWidget* openStatusPage(StartedWindow& s, WindowTaps& taps)
{
    taps.tap(s.window->toolBar()->button(ToolBar::TOOL));
    settle([&] { return s.window->currentWidget()->widgetType() == WIDGET_TOOL; });
    auto* menu = qobject_cast<ToolWidget*>(s.window->currentWidget());
    if (!menu)
        return nullptr;
    taps.tap(menu->tile(7));
    settle([&] { return s.window->currentWidget()->widgetType() == WIDGET_STATUS; });
    return qobject_cast<StatusWidget*>(s.window->currentWidget());
}

int logCount(const std::string& log, const std::string& what)
{
    int n = 0;
    // The search resumes one character past each hit, so overlapping hits count too: "aa" in "aaa"
    // counts 2.
    for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1))
        ++n;
    return n;
}

TEST(StatusPage, ShowsWhatTheBoardReports)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    // Only the first two characters of the simulator's reply are compared, so any text after "ok"
    // is accepted.
    ASSERT_EQ(s.board.control("time-scale 0").substr(0, 2), "ok");
    WindowTaps taps(*s.window);
    StatusWidget* page = openStatusPage(s, taps);
    ASSERT_NE(page, nullptr);
    Printer* p = qmsdk::Singleton<Printer>::instance();

    p->sendCmd(QStringLiteral("M104 T0 S210"));
    p->sendCmd(QStringLiteral("M140 S60"));
    // The page shows current over target. The wait lasts until the simulated board has reached 210
    // and 60 and reported them back.
    EXPECT_TRUE(settle([&] { return page->extruderText()->text() == deg("210~C/210~C"); }))
        << page->extruderText()->text().toStdString();
    EXPECT_TRUE(settle([&] { return page->platformText()->text() == deg("60~C/60~C"); }))
        << page->platformText()->text().toStdString();

    p->sendHcCmd(QStringLiteral("G1 X12.5 Y20 Z3 F3000"));
    // Positions are shown with two decimals, so X 12.5 appears as "12.50".
    EXPECT_TRUE(settle([&] {
        return page->xText()->text() == "12.50" && page->yText()->text() == "20.00" && page->zText()->text() == "3.00";
    })) << page->xText()->text().toStdString() << " " << page->yText()->text().toStdString() << " "
        << page->zText()->text().toStdString();
    // Every answer asks for the next one.
    EXPECT_TRUE(settle([&] { return logCount(s.log(), "slot_getCurAxisCoordinate->") >= 3; }));

    p->sendCmd(QStringLiteral("M107"));
    p->sendCmd(QStringLiteral("M651"));
    EXPECT_TRUE(settle([&] { return page->fanText()->text() == "Off " && page->boxFanText()->text() == "Open"; }));
    p->sendCmd(QStringLiteral("M106 S128"));
    p->sendCmd(QStringLiteral("M652"));
    EXPECT_TRUE(settle([&] { return page->fanText()->text() == "On" && page->boxFanText()->text() == "Close"; }));
    EXPECT_EQ(page->filamentText()->text(), "Load");

    p->sendCmd(QStringLiteral("M104 T0 S0"));
    // With a target of 0, only the current temperature is shown, without a "/target" part.
    EXPECT_TRUE(settle([&] { return page->extruderText()->text() == deg("25~C"); }));
    taps.saveRender(QStringLiteral("status_page"));

    // Back to the tool menu; the page and its query chain are gone.
    taps.tapScene(QPointF(30, 80));
    EXPECT_TRUE(settle([&] { return s.window->currentWidget()->widgetType() == WIDGET_TOOL; }));
}

// A board that stops answering: nothing the page showed is a reading any
// more (temperatures, filament, fans, position all "--"), for as long as it
// is silent; with its answers back the page follows the board again. (No
// verdict in the case's time.)
TEST(StatusPage, ASilentBoardsReadingsAreShownAsNone)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    Printer* p = qmsdk::Singleton<Printer>::instance();
    p->setBoardWatch(3, 600, 5);
    WindowTaps taps(*s.window);
    StatusWidget* page = openStatusPage(s, taps);
    ASSERT_NE(page, nullptr);
    p->sendCmd(QStringLiteral("M140 S60"));
    p->sendCmd(QStringLiteral("M651"));
    TextItem* values[] = {page->extruderText(), page->platformText(), page->filamentText(), page->fanText(),
                          page->boxFanText(),  page->xText(),        page->yText(),        page->zText()};
    const auto shown = [&] {
        std::string all;
        for (TextItem* v : values)
            all += "[" + v->text().toStdString() + "]";
        return all;
    };
    // Every value must first show a real reading. Only then does the all-"--" check prove that
    // silence replaced readings, and the later checks prove they came back.
    ASSERT_TRUE(settle([&] {
        return page->platformText()->text().endsWith(deg("/60~C")) && page->boxFanText()->text() == "Open"
            && !page->xText()->text().isEmpty();
    })) << shown();
    ASSERT_EQ(s.board.control("silent on"), "ok");
    EXPECT_TRUE(settle([&] {
        return std::all_of(std::begin(values), std::end(values), [](TextItem* v) { return v->text() == "--"; });
    })) << shown();
    taps.saveRender(QStringLiteral("status_page_board_silent"));
    ASSERT_EQ(s.board.control("silent off"), "ok");
    EXPECT_TRUE(settle([&] {
        return std::none_of(std::begin(values), std::end(values), [](TextItem* v) { return v->text() == "--"; });
    })) << shown();
    // The platform target of 60 sent before the silence is shown again, so it survives the gap.
    EXPECT_TRUE(page->platformText()->text().endsWith(deg("/60~C"))) << shown();
}

TEST(StatusPage, StatusTextRules)
{
    SimRoot root;
    prepareProcess();
    StatusWidget page;

    struct Temp { int module, current, target; const char* extruder; const char* platform; };
    // Module 0 drives the extruder text and module 2 the platform text; modules 1 and 3 leave both
    // unchanged. A target of 0 or below drops the "/target" part: {0, 187, -5} shows "187~C".
    const Temp temps[] = {
        {0, 25, 0, "25~C", ""},     {0, 25, 210, "25~C/210~C", ""}, {0, 187, -5, "187~C", ""},
        {1, 99, 99, "187~C", ""},   {2, 40, 60, "187~C", "40~C/60~C"}, {3, 1, 1, "187~C", "40~C/60~C"},
    };
    // The first values come from the hub; only what follows is checked.
    for (const Temp& t : temps) {
        SCOPED_TRACE(t.module);
        page.slot_printerTemperatureChanged(t.module, t.current, t.target);
        EXPECT_EQ(page.extruderText()->text(), deg(t.extruder));
        // An empty platform entry means that row does not check the platform text.
        if (*t.platform)
            EXPECT_EQ(page.platformText()->text(), deg(t.platform));
    }

    // Only the values after "X:", "Y:" and "Z:" are used, and each is rounded to two decimals:
    // 20.456 becomes "20.46". A, E and B are ignored.
    page.slot_getCurAxisCoordinate(QStringLiteral("Pos: X:175 A:10.00 Y:20.456 Z:0.3 E:1.0 B:0"));
    EXPECT_EQ(page.xText()->text(), "175.00");
    EXPECT_EQ(page.yText()->text(), "20.46");
    EXPECT_EQ(page.zText()->text(), "0.30");
    // A truncated line sets the missing Y and Z to "0.00" instead of keeping 20.46 and 0.30.
    page.slot_getCurAxisCoordinate(QStringLiteral("Pos: X:1.5 A:0 Y"));
    EXPECT_EQ(page.xText()->text(), "1.50");
    EXPECT_EQ(page.yText()->text(), "0.00");
    EXPECT_EQ(page.zText()->text(), "0.00");

    struct Words { const char* text; const char* shown; };
    // Only an upper-case "State:F" gives "UnLoad". A lower-case "f", a "T" and an empty text all
    // give "Load".
    for (const Words& w : {Words{"Filament: Sensor:1 State:F Line:0", "UnLoad"},
                           Words{"Filament: Sensor:1 State:f Line:0", "Load"},
                           Words{"Filament: Sensor:1 State:T Line:0", "Load"}, Words{"", "Load"}}) {
        page.slot_filamentChange(QString::fromLatin1(w.text));
        EXPECT_EQ(page.filamentText()->text(), w.shown) << w.text;
    }
    // "Print:1" turns the fan text "On" and "Box:0" gives "Close". The second line flips both:
    // "Off " (with its trailing space) and "Open". These match the M106/M652 and M107/M651 pairs
    // above.
    page.slot_fanStatus(QStringLiteral("Fan state: Box:0 Light:1 Bright:255 Head:1 Power:0 Print:1 Speed:100"));
    EXPECT_EQ(page.fanText()->text(), "On");
    EXPECT_EQ(page.boxFanText()->text(), "Close");
    page.slot_fanStatus(QStringLiteral("Fan state: Box:1 Light:1 Bright:255 Head:1 Power:0 Print:0 Speed:100"));
    EXPECT_EQ(page.fanText()->text(), "Off ");
    EXPECT_EQ(page.boxFanText()->text(), "Open");
}

} // namespace
