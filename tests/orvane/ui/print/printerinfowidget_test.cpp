// The in-print adjustments screen, tapped through the rotated view while a
// print job runs on the board simulator: the exact codes each control sends,
// what the board then holds, what Config keeps, the bounds of the steppers,
// holding a stepper, and the job going on to its end afterwards.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTimer>

#include "ImageItem.h"
#include "PrintRig.h"
#include "PrinterInfoWidget.h"
#include "ScreenTestKit.h"
#include "TextItem.h"

namespace ORVANE_TEST_UNIT {

// A string of the configuration, read as the program reads it: under its
// lock (the job's thread writes the Z offset as the job ends).
QString configText(PrintRig& rig, QString Config::*member)
{
    std::lock_guard<std::recursive_mutex> lock(rig.config->mutex());
    return rig.config->*member;
}

using Lines = std::vector<std::string>;

// 200 moves of 100 mm: minutes of printing at the board's real speed, so the
// job is still running while the screen is used; the test then lets the board
// run instantly to the end.
std::string longJob()
{
    std::string text = "G90\nM82\nG92 E0\nG1 Z0.3 F420\n";
    for (int i = 1; i <= 200; ++i)
        text += "G1 X" + std::string(i % 2 ? "120" : "20") + " Y" + std::to_string(i) + " E" + std::to_string(i)
                + ".5 F3000\n";
    text += "M84\n";
    return text;
}

// The board's own record of a value ("speed", "fan", "zoffset" ...).
std::string boardValue(const BoardSim& board, const std::string& key)
{
    const QString state = QString::fromStdString(board.control("state"));
    const QRegularExpression re(" " + QRegularExpression::escape(QString::fromStdString(key)) + ":(\\S+)");
    const auto m = re.match(state);
    return m.hasMatch() ? m.captured(1).toStdString() : std::string();
}

// The screen as the main window shows it, on the window's full-screen
// background, in front of the rig's running printer.
struct Adjustments {
    Adjustments()
    {
        screen.scene.setBackground(QStringLiteral(":/bg/bg1"));
        widget = new PrinterInfoWidget(screen.root);
        widget->setGeometry(0, 50, 1024, 550);
        QApplication::processEvents();
    }
    void tap(const QGraphicsItem* item, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            screen.tap(item);
    }
    ScreenRig screen;
    PrinterInfoWidget* widget;
};

// What the screen sends: the immediate commands that reach the board after
// `from` (an index into the transcript), up to a marker the test sends last.
// The marker goes the same way as the screen's codes, so every code sent
// before it has reached the board when it has.
Lines sentSince(PrintRig& rig, size_t from)
{
    static int markers = 0;
    const std::string marker = "M117 marker " + std::to_string(++markers);
    rig.printer->sendCmd(QString::fromStdString(marker));
    EXPECT_TRUE(rig.waitBoardLine("CX " + marker, 120000));
    static const char* const queries[] = {"M901", "M128", "M38", "M105", "M134", "M170",
                                          "M39",  "M121", "M120", "M122", "M114"};
    Lines out;
    const Lines t = rig.board.transcript();
    for (size_t i = from; i < t.size(); ++i) {
        if (t[i] == "CX " + marker)
            break;
        if (t[i].rfind("CX ", 0) != 0)
            continue;
        const std::string c = t[i].substr(3);
        bool query = false;
        for (const char* q : queries)
            query = query || c == q;
        if (!query && c.rfind("M117 marker", 0) != 0)
            out.push_back(c);
    }
    return out;
}

std::vector<int> numbers(const Lines& hc)
{
    static const QRegularExpression numbered(QStringLiteral("^N(\\d+) "));
    std::vector<int> out;
    for (const std::string& l : hc) {
        const auto m = numbered.match(QString::fromStdString(l));
        if (m.hasMatch())
            out.push_back(m.captured(1).toInt());
    }
    return out;
}

// Every control during a print: its exact codes, the board's state after
// them, the values kept in Config; then the job runs on to its end with
// every line in order.
TEST(PrinterInfo, EveryAdjustmentReachesTheBoardDuringAPrint)
{
    PrintRig rig({"--time-scale", "1"});
    rig.config->Camera = false;
    ASSERT_TRUE(rig.start());
    rig.board.control("temp e 210");
    rig.board.control("temp b 60");
    ASSERT_TRUE(spinUntil([&] { return rig.printer->currentTemperature(0) >= 209; }));
    rig.startJob(rig.fileWith("long.gcode", longJob()));
    ASSERT_TRUE(rig.waitBoardLine("HC N12 G1 X20 Y8 E8.5 F3000"));
    ASSERT_TRUE(rig.printer->isPrinting());

    Adjustments a;
    PrinterInfoWidget* w = a.widget;
    EXPECT_EQ(w->speedText()->text(), "100%");
    EXPECT_EQ(w->fanText()->text(), "0%");
    EXPECT_EQ(w->zText()->text(), "0.00mm");
    // The job's filament so far, from the hub, before the next report.
    EXPECT_NE(w->filamentText()->text(), "0.00m");
    EXPECT_TRUE(w->filamentText()->text().endsWith("m"));
    EXPECT_EQ(w->cameraLink(), nullptr);
    EXPECT_EQ(w->cameraIcon(), nullptr);
    a.screen.saveRender("printerinfo_printing");

    size_t mark = rig.board.transcript().size();
    a.tap(w->speedMinus(), 6);
    EXPECT_EQ(sentSince(rig, mark), (Lines{"M44 R0.9", "M44 R0.8", "M44 R0.7", "M44 R0.6", "M44 R0.5"}));
    EXPECT_EQ(w->speedText()->text(), "50%");
    EXPECT_EQ(rig.config->PrintSpeed, 50);
    EXPECT_EQ(boardValue(rig.board, "speed"), "0.50");

    mark = rig.board.transcript().size();
    a.tap(w->fanPlus(), 2);
    a.tap(w->boxFanSwitch());
    EXPECT_EQ(sentSince(rig, mark), (Lines{"M40 T0 S10", "M40 T0 S20", "M42"}));
    EXPECT_EQ(rig.config->FanRSpeed, 20);
    EXPECT_TRUE(rig.config->BoxFan);
    EXPECT_EQ(boardValue(rig.board, "fan"), "51"); // 20 % of the fan's full 255
    EXPECT_EQ(boardValue(rig.board, "box"), "1");

    mark = rig.board.transcript().size();
    a.tap(w->lightSwitch());
    EXPECT_EQ(sentSince(rig, mark), (Lines{"M145", "M146 S255"}));
    EXPECT_TRUE(rig.config->BoxLight);
    EXPECT_EQ(boardValue(rig.board, "light"), "1");
    EXPECT_EQ(boardValue(rig.board, "bright"), "255");
    a.screen.saveRender("printerinfo_changed");
    mark = rig.board.transcript().size();
    a.tap(w->lightSwitch());
    a.tap(w->boxFanSwitch());
    EXPECT_EQ(sentSince(rig, mark), (Lines{"M144", "M43"}));
    EXPECT_FALSE(rig.config->BoxLight);
    EXPECT_FALSE(rig.config->BoxFan);
    EXPECT_EQ(boardValue(rig.board, "light"), "0");

    // Ten steps down reach 0.50 mm; the eleventh is refused.
    mark = rig.board.transcript().size();
    a.tap(w->zDown(), 11);
    EXPECT_EQ(sentSince(rig, mark), Lines(10, "M36"));
    EXPECT_EQ(w->zText()->text(), "0.50mm");
    EXPECT_EQ(configText(rig, &Config::ZOffset), "0.50");
    EXPECT_FLOAT_EQ(rig.printer->zOffset(), w->zOffset());
    EXPECT_EQ(boardValue(rig.board, "zoffset"), "0.50");
    mark = rig.board.transcript().size();
    a.tap(w->zUp());
    EXPECT_EQ(sentSince(rig, mark), Lines{"M37"});
    EXPECT_EQ(w->zText()->text(), "0.45mm");
    EXPECT_EQ(configText(rig, &Config::ZOffset), "0.45");

    // The job was never disturbed: it runs on to its end with every line,
    // and the screen follows its filament reports to the last one.
    ASSERT_TRUE(rig.printer->isPrinting());
    rig.board.control("time-scale 0");
    EXPECT_EQ(rig.waitJob(), 0);
    EXPECT_TRUE(waitForQt([&] { return w->filamentText()->text() == "0.20m"; }, 120000))
        << w->filamentText()->text().toStdString();
    const std::vector<int> n = numbers(rig.hcLines());
    ASSERT_FALSE(n.empty());
    for (size_t i = 0; i < n.size(); ++i)
        EXPECT_EQ(n[i], int(i) + 1);
    EXPECT_TRUE(rig.board.waitForLine("HC N" + std::to_string(n.back()) + " M84"));
    EXPECT_EQ(n.size(), 205u);
}

struct BoundCase {
    const char* name;
    int speed;
    int fan;
    const char* zOffset;
    // Which stepper is tapped, and how often.
    ImageItem* (PrinterInfoWidget::*button)() const;
    int taps;
    Lines codes;
    // The text of the stepped value after the taps.
    TextItem* (PrinterInfoWidget::*text)() const;
    const char* shown;
};

void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }

class PrinterInfoBounds : public ::testing::TestWithParam<BoundCase> {};

// The steppers' bounds from stored values on and off the grid of tens.
TEST_P(PrinterInfoBounds, StepsStopAtTheirBounds)
{
    const BoundCase& c = GetParam();
    PrintRig rig;
    rig.config->PrintSpeed = c.speed;
    rig.config->FanRSpeed = c.fan;
    rig.config->ZOffset = c.zOffset;
    ASSERT_TRUE(rig.start());
    Adjustments a;
    const size_t mark = rig.board.transcript().size();
    a.tap((a.widget->*c.button)(), c.taps);
    EXPECT_EQ(sentSince(rig, mark), c.codes);
    EXPECT_EQ(((a.widget->*c.text)())->text().toStdString(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PrinterInfoBounds,
    ::testing::Values(
        BoundCase{"SpeedCeiling", 280, 0, "0", &PrinterInfoWidget::speedPlus, 3, {"M44 R2.9", "M44 R3.0"},
                  &PrinterInfoWidget::speedText, "300%"},
        // Off the grid, the last step goes once past 50 %.
        BoundCase{"SpeedOffTheGrid", 55, 0, "0", &PrinterInfoWidget::speedMinus, 2, {"M44 R0.4"},
                  &PrinterInfoWidget::speedText, "45%"},
        BoundCase{"FanStoredAbove100ShowsAndStaysAt100", 100, 120, "0", &PrinterInfoWidget::fanPlus, 1, {},
                  &PrinterInfoWidget::fanText, "100%"},
        BoundCase{"FanDownFrom100", 100, 120, "0", &PrinterInfoWidget::fanMinus, 1, {"M40 T0 S90"},
                  &PrinterInfoWidget::fanText, "90%"},
        // A fan figure off the grid (as a slicer's M106 S100 leaves it)
        // stops at 0 %, never below.
        BoundCase{"FanOffTheGridStopsAtZero", 100, 39, "0", &PrinterInfoWidget::fanMinus, 5,
                  {"M40 T0 S29", "M40 T0 S19", "M40 T0 S9", "M40 T0 S0"}, &PrinterInfoWidget::fanText, "0%"},
        BoundCase{"FanOffTheGridStopsAt100", 100, 95, "0", &PrinterInfoWidget::fanPlus, 2, {"M40 T0 S100"},
                  &PrinterInfoWidget::fanText, "100%"},
        BoundCase{"ZUpStopsAtMinusHalf", 100, 0, "0", &PrinterInfoWidget::zUp, 11, Lines(10, "M37"),
                  &PrinterInfoWidget::zText, "-0.50mm"},
        BoundCase{"ZDownFromAStoredOffset", 100, 0, "0.45", &PrinterInfoWidget::zDown, 3, {"M36"},
                  &PrinterInfoWidget::zText, "0.50mm"}),
    [](const ::testing::TestParamInfo<BoundCase>& info) { return std::string(info.param.name); });

// A held stepper repeats every 200 ms on the screen only; its release sends
// the value reached once (the Z offset as one code per step) and keeps it. A
// hold that meets a bound stops there.
TEST(PrinterInfo, HeldSteppersRepeatAndSendOnRelease)
{
    PrintRig rig;
    rig.config->PrintSpeed = 260;
    ASSERT_TRUE(rig.start());
    Adjustments a;
    PrinterInfoWidget* w = a.widget;
    int ticks = 0;
    QObject::connect(w->holdTimer(), &QTimer::timeout, [&ticks] { ++ticks; });
    const auto centre = [&](QGraphicsItem* item) {
        return a.screen.screenOf(item->mapToScene(item->boundingRect().center()));
    };

    // Held past the bound: 260 -> 300 in four repeats, then nothing more.
    size_t mark = rig.board.transcript().size();
    a.screen.press(centre(w->speedPlus()));
    ASSERT_TRUE(waitForQt([&] { return ticks >= 6; }, 120000));
    EXPECT_EQ(w->speedText()->text(), "300%");
    EXPECT_EQ(sentSince(rig, mark), Lines{}); // nothing while held
    EXPECT_EQ(rig.config->PrintSpeed, 260);
    a.screen.release(centre(w->speedPlus()));
    EXPECT_EQ(sentSince(rig, mark), Lines{"M44 R3.0"});
    EXPECT_EQ(rig.config->PrintSpeed, 300);
    EXPECT_EQ(w->speedText()->text(), "300%");

    // Z held for three repeats: three step codes at the release.
    ticks = 0;
    mark = rig.board.transcript().size();
    a.screen.press(centre(w->zUp()));
    ASSERT_TRUE(waitForQt([&] { return ticks >= 3; }, 120000));
    const int steps = ticks;
    a.screen.release(centre(w->zUp()));
    EXPECT_EQ(sentSince(rig, mark), Lines(steps, "M37"));
    const std::string expected = QString::number(-0.05 * steps, 'f', 2).toStdString();
    EXPECT_EQ(w->zText()->text().toStdString(), expected + "mm");
    EXPECT_EQ(configText(rig, &Config::ZOffset).toStdString(), expected);
    EXPECT_EQ(boardValue(rig.board, "zoffset"), expected);

    // A short tap after a hold is one step again.
    mark = rig.board.transcript().size();
    a.tap(w->zUp());
    EXPECT_EQ(sentSince(rig, mark), Lines{"M37"});
    EXPECT_FALSE(w->holdTimer()->isActive());
}

// With the camera enabled its row is shown, and the link asks for the live
// view; Leaving the screen sends nothing.
TEST(PrinterInfo, CameraLinkOpensTheLiveView)
{
    PrintRig rig;
    rig.config->Camera = true;
    ASSERT_TRUE(rig.start());
    size_t mark = rig.board.transcript().size();
    auto* a = new Adjustments;
    PrinterInfoWidget* w = a->widget;
    ASSERT_NE(w->cameraLink(), nullptr);
    EXPECT_TRUE(w->cameraLink()->isVisible());
    EXPECT_TRUE(w->cameraIcon()->isVisible());
    EXPECT_EQ(w->cameraLink()->text(), "Camera");
    EXPECT_EQ(int(w->cameraUnderline()->boundingRect().width()), w->cameraLink()->width());
    std::vector<std::pair<int, QString>> asked;
    QObject::connect(w, &BaseWidget::sig_widgetChanged,
                     [&asked](WidgetType t, QString data) { asked.emplace_back(int(t), data); });
    a->screen.saveRender("printerinfo_camera");
    a->tap(w->cameraLink());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, int(WIDGET_VIDEO_DISPLAY));
    EXPECT_TRUE(asked[0].second.isNull());
    delete a;
    EXPECT_EQ(sentSince(rig, mark), Lines{});
    EXPECT_NE(rig.logText().find("Destruct PrinterInfoWidget"), std::string::npos);
}

} // namespace
