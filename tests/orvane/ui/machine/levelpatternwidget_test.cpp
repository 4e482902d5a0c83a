// The auto-levelling run against the board simulator with a tilted bed:
// a full run stores the bed's shape, a stop part-way stores nothing, a dead
// probe ends in the abnormal-data message; the machine is busy throughout.
#include <gtest/gtest.h>

#include <QPointer>
#include <algorithm>

#include "ImageItem.h"
#include "LanguageNumbers.h"
#include "LevelPatternWidget.h"
#include "MachineScreenKit.h"
#include "PopupItem.h"
#include "TextFit.h"
#include "Utils.h"
#include "WrappedTextItem.h"

namespace ORVANE_TEST_UNIT {

const QPointF kLevelTile(688, 265);
const QPointF kLevelButton(152, 430);
const QPointF kStart(512, 310);
const QPointF kCounter(90, 144);
const QPointF kValue(370, 204);
const QPointF kBack(30, 30);

// The run screen, opened as the operator does: menu, settings, "Level".
BaseWidget* openRun(MachineRig& rig)
{
    BaseWidget* menu = rig.open(WIDGET_CALIBRATION);
    if (!menu)
        return nullptr;
    rig.tap(menu, kLevelTile);
    drain();
    if (!rig.top() || rig.top()->widgetType() != WIDGET_AUTOLEVEL)
        return nullptr;
    rig.tap(rig.top(), kLevelButton);
    drain();
    return rig.top() && rig.top()->widgetType() == WIDGET_LEVEL_PATTERN ? rig.top() : nullptr;
}

// Starts the machine with the platform far from home (homing takes 30 s)
// and opens the run screen.
BaseWidget* openRunFarFromHome(MachineRig& rig)
{
    rig.start();
    hub()->sendHcCmd("G92 Z300");
    return openRun(rig);
}

// True when probe marker i is drawn on the platform picture.
bool markerShown(MachineRig& rig, BaseWidget* screen, int i)
{
    const QStringList xy = AutoLevelItem::pointPosition(i).split(',');
    const QPointF at(600 + xy.first().trimmed().toInt() + 10, 95 + xy.last().trimmed().toInt() + 10);
    for (QGraphicsItem* item : rig.window->scene()->items(screen->mapToScene(at))) {
        auto* image = dynamic_cast<ImageItem*>(item);
        if (image && image->isVisible() && image->pixmapWidth() == 20)
            return true;
    }
    return false;
}

// The visible message (a wrapped text) drawn at a point of the screen.
QString messageAt(MachineRig& rig, BaseWidget* screen, QPointF local)
{
    for (QGraphicsItem* item : rig.window->scene()->items(screen->mapToScene(local))) {
        auto* text = dynamic_cast<WrappedTextItem*>(item);
        if (text && text->isVisible())
            return text->textShown();
    }
    return QString();
}

// The stored grid value of point k (from 0) in the configuration file.
QString stored(MachineRig& rig, int k) { return rig.configValue("LevelPonit/ZPos" + QString::number(k + 1)); }

// The stored grid holds every height relative to the centre, as the
// simulated bed has it.
void expectTheSimulatedBed(MachineRig& rig)
{
    const double centre = std::stod(rig.board.control("bed 0 0").substr(3));
    for (int k = 0; k < 25; ++k) {
        const QStringList xy = levelPointPosition(unsigned(k)).split(',');
        const std::string bed = rig.board.control("bed " + xy[0].toStdString() + " " + xy[1].toStdString());
        const double expected = std::stod(bed.substr(3)) - centre;
        EXPECT_NEAR(stored(rig, k).toDouble(), expected, 0.01) << "point " << k;
    }
}

// The board's transcript from line from on.
std::vector<std::string> transcriptSince(const MachineRig& rig, size_t from)
{
    const std::vector<std::string> all = rig.board.transcript();
    return from < all.size() ? std::vector<std::string>(all.begin() + long(from), all.end())
                             : std::vector<std::string>();
}

TEST(LevelPatternWidget, PointTable)
{
    EXPECT_EQ(AutoLevelItem::pointPosition(0), "310,30");
    EXPECT_EQ(AutoLevelItem::pointPosition(9), "310, 100");
    EXPECT_EQ(AutoLevelItem::pointPosition(24), "30,310");
    EXPECT_TRUE(AutoLevelItem::pointPosition(25).isEmpty());
    EXPECT_TRUE(AutoLevelItem::pointPosition(-1).isEmpty());
    // The serpentine of the picture follows the probe's bed positions:
    // bed X grows to the right, bed Y to the top.
    for (int i = 0; i + 1 < 25; ++i) {
        const QStringList a = AutoLevelItem::pointPosition(i).split(','), b = AutoLevelItem::pointPosition(i + 1).split(',');
        const QStringList ba = levelPointPosition(unsigned(i)).split(','), bb = levelPointPosition(unsigned(i + 1)).split(',');
        const int dx = b[0].trimmed().toInt() - a[0].trimmed().toInt(), dy = b[1].trimmed().toInt() - a[1].trimmed().toInt();
        const float bdx = bb[0].toFloat() - ba[0].toFloat(), bdy = bb[1].toFloat() - ba[1].toFloat();
        EXPECT_EQ(dx > 0, bdx > 0) << i;
        EXPECT_EQ(dy > 0, bdy < 0) << i;
    }
}

TEST(LevelPatternWidget, FullRunStoresTheTiltedBed)
{
    MachineRig rig("50");
    ASSERT_EQ(rig.board.control("tilt 0.001 -0.0015"), "ok");
    rig.start();
    BaseWidget* screen = openRun(rig);
    ASSERT_TRUE(screen);
    rig.saveRender("level_ready");
    // Once the run's homing is confirmed and until the reference height is
    // read the board moves at a fifth of the case's pace and answers "still"
    // questions 1.2 s late, after the link gave up on them: no reading from
    // part-way down the descent counts. (Late answers during the homing would
    // hold the link, and a homing a loss came into is sent again.)
    QObject homingWatch;
    int homed = -1; // the homing's end: 1 done, 0 not
    QObject::connect(hub(), &Printer::sig_ownHomingDone, &homingWatch,
                     [&homed](quint64, bool done) { homed = done ? 1 : 0; });
    rig.tap(screen, kStart);
    EXPECT_TRUE(rig.waitForBoard("HC G28"));
    EXPECT_FALSE(rig.window->toolBar()->isVisible());
    ASSERT_TRUE(settle([&] { return homed >= 0; }, 120000));
    ASSERT_EQ(homed, 1);
    ASSERT_EQ(rig.board.control("time-scale 10"), "ok");
    ASSERT_EQ(rig.board.control("answer M120 late 1200"), "ok");
    ASSERT_TRUE(settle([&] { return hasLine(rig.board.transcript(), "HC G1 X135 F4800"); }, 300000));
    ASSERT_EQ(rig.board.control("answer M120 normal"), "ok");
    ASSERT_EQ(rig.board.control("time-scale 50"), "ok");

    // Part-way: the machine is busy and refuses a remote job.
    ASSERT_TRUE(settle([&] { return rig.textAt(screen, kCounter) == "4"; }, 120000));
    EXPECT_EQ(hub()->status(), 10);
    EXPECT_EQ(hub()->motionMode(), 2);
    rig.window->slot_printFile(QString::fromStdString(rig.root.path("/data/model/cube.gcode")));
    drain();
    EXPECT_EQ(rig.top(), screen);
    EXPECT_TRUE(markerShown(rig, screen, 3));
    EXPECT_FALSE(markerShown(rig, screen, 4));
    rig.saveRender("level_running");

    // The end: the tool bar is back and the printer free.
    // The run is paced by the program's own waits (a second and more a
    // point): a minute on two busy cores, longer under the sanitizers.
    ASSERT_TRUE(settle([&] { return rig.configValue("LevelPonit/Level25En") == "true"; }, 600000));
    ASSERT_TRUE(settle([&] { return rig.window->toolBar()->isVisible(); }));
    drain();
    EXPECT_EQ(rig.textAt(screen, kCounter), "25");
    for (int i = 0; i < 25; ++i)
        EXPECT_TRUE(markerShown(rig, screen, i)) << i;
    expectTheSimulatedBed(rig);
    // The value shown last is that of point 23.
    EXPECT_EQ(rig.textAt(screen, kValue), stored(rig, 23));
    EXPECT_EQ(rig.configValue("AutoLevel/LevelEn"), "true");
    EXPECT_EQ(hub()->status(), 1);
    EXPECT_EQ(hub()->motionMode(), 0);
    rig.saveRender("level_complete");

    // The job reports its end a second time (when its thread finishes):
    // the screen and the stored grid stay as the first report left them; a
    // point number beyond the grid changes nothing either.
    const std::string configPath = qmsdk::Singleton<PathManager>::instance()->etcPath.toStdString() + "/config";
    const std::string before = readFile(configPath);
    QMetaObject::invokeMethod(screen, "slot_printWorkDelete", Q_ARG(int, 0), Q_ARG(QString, QString("599.50")));
    emit hub()->sig_printAutoLevel(30, 9.0f);
    drain();
    EXPECT_EQ(rig.textAt(screen, kCounter), "25");
    EXPECT_EQ(rig.textAt(screen, kValue), stored(rig, 23));
    EXPECT_TRUE(rig.window->toolBar()->isVisible());
    EXPECT_EQ(readFile(configPath), before);

    // Back on the settings screen the grid shows the stored values.
    rig.tap(screen, kBack);
    drain();
    ASSERT_EQ(rig.top()->widgetType(), WIDGET_AUTOLEVEL);
    rig.tap(rig.top(), QPointF(975, 30)); // "Grid Data"
    // Cell 4 (row 0, column 4) holds ZPos1, cell 20 ZPos25.
    EXPECT_EQ(rig.textAt(rig.top(), QPointF(110 + 158 * 4 + 80, 35 + 25 + 13)), stored(rig, 0));
    EXPECT_EQ(rig.textAt(rig.top(), QPointF(110 + 80, 35 + 84 * 4 + 25 + 13)), stored(rig, 24));
    rig.saveRender("autolevel_grid_after_run");
}

TEST(LevelPatternWidget, StopPartWayStoresNothing)
{
    MachineRig rig("50");
    ASSERT_EQ(rig.board.control("tilt 0.001 -0.0015"), "ok");
    rig.start();
    BaseWidget* screen = openRun(rig);
    ASSERT_TRUE(screen);
    QPointer<BaseWidget> alive(screen);
    rig.tap(screen, kStart);
    ASSERT_TRUE(settle([&] { return rig.textAt(screen, kCounter) == "3"; }, 120000));
    const size_t from = rig.commandCount();
    rig.tap(screen, kBack);
    // The screen stays until the routine has seen the stop, then leaves.
    ASSERT_TRUE(settle([&] { return alive.isNull(); }, 120000));
    EXPECT_EQ(rig.top()->widgetType(), WIDGET_AUTOLEVEL);
    // The stop is the first command after the tap, and no line of the run
    // follows it. Before it there may only be the run's own moves: the run
    // goes on to its next move while the screen is still to show point 3 (a
    // slow run shows it late).
    const std::vector<std::string> since = rig.commandsSince(from);
    const auto stop = std::find(since.begin(), since.end(), "CX M112");
    ASSERT_NE(stop, since.end()) << ::testing::PrintToString(since);
    for (auto it = since.begin(); it != stop; ++it)
        EXPECT_EQ(it->rfind("HC ", 0), 0u) << *it << " went before the stop";
    for (auto it = stop; it != since.end(); ++it)
        EXPECT_NE(it->rfind("HC ", 0), 0u) << *it << " went after the stop";
    EXPECT_TRUE(hasLine(since, "CX M142"));
    for (int k = 0; k < 25; ++k) {
        EXPECT_TRUE(stored(rig, k).isEmpty() || stored(rig, k) == "0") << k << " " << stored(rig, k).toStdString();
    }
    EXPECT_NE(rig.configValue("LevelPonit/Level25En"), "true");
    EXPECT_NE(rig.configValue("AutoLevel/LevelEn"), "true");
    EXPECT_FALSE(rig.cfg->LevelEn);
    EXPECT_EQ(hub()->status(), 1);
    EXPECT_EQ(hub()->motionMode(), 0);
    // Nor does the grid view show a half-measured grid.
    rig.tap(rig.top(), QPointF(975, 30));
    for (int cell : {0, 4, 12, 24})
        EXPECT_EQ(rig.textAt(rig.top(), QPointF(110 + 158 * (cell % 5) + 80, 35 + 84 * (cell / 5) + 25 + 13)), "0")
            << cell;
}

TEST(LevelPatternWidget, DeadProbeIsAbnormal)
{
    MachineRig rig("50");
    ASSERT_EQ(rig.board.control("probe dead"), "ok");
    rig.start();
    BaseWidget* screen = openRun(rig);
    ASSERT_TRUE(screen);
    rig.tap(screen, kStart);
    // The reference reading never triggers: the run ends abnormally.
    ASSERT_TRUE(settle([&] { return rig.window->toolBar()->isVisible() && hub()->status() == 1; }, 120000));
    drain();
    EXPECT_TRUE(rig.textAt(screen, kValue).isEmpty()); // value and label hidden
    EXPECT_EQ(rig.textAt(screen, kCounter), "1");     // counter and total stay
    EXPECT_EQ(rig.textAt(screen, QPointF(140, 144)), "/  25");
    EXPECT_NE(rig.configValue("AutoLevel/LevelEn"), "true");
    EXPECT_NE(rig.configValue("LevelPonit/Level25En"), "true");
    EXPECT_TRUE(rig.waitForBoard("HC G1 Z10.00 F300"));
    rig.saveRender("level_abnormal");
}

// The bed below the probe's travel at point 3 (the descent ends where it
// was sent, untouched): the run ends as abnormal, the screen says so, and
// the grid stored before, and its use by jobs, stay as they were.
TEST(LevelPatternWidget, PointTheProbeDidNotReachIsAbnormal)
{
    MachineRig rig("50");
    ASSERT_EQ(rig.board.control("tilt 0.006 -0.004"), "ok");
    {
        std::lock_guard<std::recursive_mutex> lock(rig.cfg->mutex());
        rig.cfg->ZPos1 = "0.12";
        rig.cfg->ZPos25 = "-0.07";
        rig.cfg->Level25En = true;
        rig.cfg->saveLevelPoint();
        rig.cfg->LevelEn = true;
        rig.cfg->saveAutoLevel();
    }
    rig.start();
    BaseWidget* screen = openRun(rig);
    ASSERT_TRUE(screen);
    rig.tap(screen, kStart);
    ASSERT_TRUE(settle([&] { return rig.window->toolBar()->isVisible() && hub()->status() == 1; }, 300000));
    drain();
    EXPECT_TRUE(rig.textAt(screen, kValue).isEmpty()); // value and label hidden
    EXPECT_EQ(rig.textAt(screen, kCounter), "4");     // the point it did not reach
    EXPECT_EQ(messageAt(rig, screen, QPointF(512, 200)),
              "The leveling data is abnormal. Check the sensor and try again");
    EXPECT_EQ(rig.configValue("LevelPonit/ZPos1"), "0.12");
    EXPECT_EQ(rig.configValue("LevelPonit/ZPos4"), "0");
    EXPECT_EQ(rig.configValue("LevelPonit/ZPos25"), "-0.07");
    EXPECT_EQ(rig.configValue("LevelPonit/Level25En"), "true");
    EXPECT_EQ(rig.configValue("AutoLevel/LevelEn"), "true");
    EXPECT_TRUE(rig.waitForBoard("HC G1 Z10.00 F300"));
    rig.saveRender("level_abnormal_point");
}

// A bed warped beyond what the compensation can use: point 5 (-175, 105)
// lies 1.47 mm below the centre's height, while the probe reaches every
// point. The run ends with the grid stored before kept, and the screen names
// the point, its height and the limit, in the operator's language and its
// way of writing numbers (a decimal comma in German, French and Spanish): the
// sensor did nothing wrong. The grid picture is hidden then, so the point is
// named by its place on the bed (X and Y in mm, as the axis moves screen
// shows them), and the message lies below the "5 / 25" counter, clear of it
// however many lines the language takes. Rendered in each language while
// the grid shows and after.
class WarpBeyondReach : public ::testing::TestWithParam<const char*> {};

// The visible text item at a point of the screen.
TextItem* textItemAt(MachineRig& rig, BaseWidget* screen, QPointF local)
{
    for (QGraphicsItem* item : rig.window->scene()->items(screen->mapToScene(local))) {
        auto* text = dynamic_cast<TextItem*>(item);
        if (text && text->isVisible())
            return text;
    }
    return nullptr;
}

WrappedTextItem* messageItemAt(MachineRig& rig, BaseWidget* screen, QPointF local)
{
    for (QGraphicsItem* item : rig.window->scene()->items(screen->mapToScene(local))) {
        auto* text = dynamic_cast<WrappedTextItem*>(item);
        if (text && text->isVisible())
            return text;
    }
    return nullptr;
}

TEST_P(WarpBeyondReach, NamesThePointByItsPlaceAndClearOfTheCounter)
{
    const std::string code = GetParam();
    MachineRig rig("50");
    ASSERT_EQ(rig.board.control("tilt 0.006 -0.004"), "ok");
    ASSERT_EQ(rig.board.control("probe-offset 2.0"), "ok");
    {
        std::lock_guard<std::recursive_mutex> lock(rig.cfg->mutex());
        rig.cfg->ZPos1 = "0.12";
        rig.cfg->Level25En = true;
        rig.cfg->saveLevelPoint();
        rig.cfg->Language = QString::fromStdString(code);
    }
    rig.start();
    ASSERT_TRUE(textfit::useLanguage(code.c_str()));
    BaseWidget* screen = openRun(rig);
    ASSERT_TRUE(screen);
    rig.tap(screen, kStart);
    // While the grid shows, the last height reads in the language's form.
    ASSERT_TRUE(settle([&] { return rig.textAt(screen, kCounter).toInt() >= 3; }, 300000));
    const QString running = rig.textAt(screen, kValue);
    const QRegularExpression height(textfit::decimalComma(code) ? "^-?\\d+,\\d\\d$" : "^-?\\d+\\.\\d\\d$");
    EXPECT_TRUE(height.match(running).hasMatch()) << running.toStdString();
    rig.saveRender(QString::fromStdString("level_warp_running_" + code));

    ASSERT_TRUE(settle([&] { return rig.window->toolBar()->isVisible() && hub()->status() == 1; }, 300000));
    drain();
    const double centre = std::stod(rig.board.control("bed 0 0").substr(3));
    const double point5 = std::stod(rig.board.control("bed -175 105").substr(3)) - centre;
    ASSERT_LT(point5, -1.0);
    EXPECT_EQ(levelPointPosition(4), "-175,105");
    EXPECT_EQ(rig.textAt(screen, kCounter), "5");
    EXPECT_TRUE(rig.textAt(screen, kValue).isEmpty()); // value and label hidden
    EXPECT_FALSE(markerShown(rig, screen, 4));         // and the grid
    const QString shown = messageAt(rig, screen, QPointF(512, 200));
    EXPECT_EQ(shown, QCoreApplication::translate("LevelPatternWidget",
                                                 "At X %1 mm, Y %2 mm the platform is %3 mm off the centre's height; "
                                                 "leveling corrects %4 mm. Earlier data is kept.")
                         .arg("-175", "105", textfit::decimal(point5, 2, code), QString::fromUtf8("\u00b11")));
    if (code == "en_US") {
        EXPECT_EQ(shown, QString("At X -175 mm, Y 105 mm the platform is %1 mm off the centre's height; leveling "
                                 "corrects \u00b11 mm. Earlier data is kept.")
                             .arg(point5, 0, 'f', 2));
    } else {
        EXPECT_NE(shown.left(30), QString("At X -175 mm, Y 105 mm the platform").left(30)) << "not translated";
    }
    // Beside the grid picture the point keeps its number, as the picture
    // marks it, in the same numbers.
    EXPECT_EQ(LevelPatternWidget::beyondReachText(4, float(point5), true),
              QCoreApplication::translate("LevelPatternWidget",
                                          "Point %1 is %2 mm off the platform centre's height, beyond the %3 mm "
                                          "leveling can correct. Earlier data is kept.")
                  .arg("5", textfit::decimal(point5, 2, code), QString::fromUtf8("\u00b11")));

    // The counter and its total, and the message's lines (as laid out, and
    // the pixels painted), do not meet; the message lies within its box,
    // above the tool bar.
    TextItem* counter = textItemAt(rig, screen, kCounter);
    TextItem* total = textItemAt(rig, screen, QPointF(140, 144));
    WrappedTextItem* message = messageItemAt(rig, screen, QPointF(512, 200));
    ASSERT_TRUE(counter && total && message);
    EXPECT_TRUE(textfit::fitsOneLine(counter)) << textfit::describe(counter);
    EXPECT_TRUE(textfit::fitsOneLine(total)) << textfit::describe(total);
    const QRect painted = textfit::paintedRect(message, 600);
    ASSERT_FALSE(painted.isEmpty());
    const QRect lines = textfit::laidOutRect(message->textShown(), message->pointSize(),
                                             message->boundingRect().toRect(), message->alignmentFlags());
    const QRectF drawn = message->mapToScene(QRectF(painted.united(lines))).boundingRect();
    const auto show = [](const QRectF& r) {
        return QString("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
    };
    // Rectangles that share an edge touch: a pixel apart at least.
    const auto meet = [](const QRectF& a, const QRectF& b) { return a.adjusted(-1, -1, 1, 1).intersects(b); };
    EXPECT_FALSE(meet(drawn, counter->sceneBoundingRect()))
        << show(drawn) << " meets the counter " << show(counter->sceneBoundingRect());
    EXPECT_FALSE(meet(drawn, total->sceneBoundingRect()))
        << show(drawn) << " meets the total " << show(total->sceneBoundingRect());
    EXPECT_TRUE(message->sceneBoundingRect().contains(drawn)) << show(drawn) << " out of its box "
                                                              << show(message->sceneBoundingRect());
    EXPECT_LE(message->sceneBoundingRect().bottom(), screen->mapToScene(QPointF(0, 530)).y());

    EXPECT_EQ(rig.configValue("LevelPonit/ZPos1"), "0.12");
    EXPECT_EQ(rig.configValue("LevelPonit/ZPos5"), "0");
    EXPECT_NE(rig.configValue("AutoLevel/LevelEn"), "true");
    rig.saveRender(QString::fromStdString("level_warp_beyond_reach_" + code));
    ASSERT_TRUE(textfit::useLanguage("en_US"));
}

INSTANTIATE_TEST_SUITE_P(LevelPatternWidget, WarpBeyondReach,
                         ::testing::Values("en_US", "zh_CN", "japanese", "korean", "german", "french", "spanish"));

// The same warp met by the levelling a job runs before it prints: the job
// ends before any of its lines, and the window's popup names the point, its
// height and the limit as the run screen does, not the sensor.
TEST(LevelPatternWidget, APrePrintLevellingNamesThePointBeyondReach)
{
    MachineRig rig("50");
    ASSERT_EQ(rig.board.control("tilt 0.006 -0.004"), "ok");
    ASSERT_EQ(rig.board.control("probe-offset 2.0"), "ok");
    {
        std::lock_guard<std::recursive_mutex> lock(rig.cfg->mutex());
        rig.cfg->ZPos1 = "0.12";
        rig.cfg->Level25En = true;
        rig.cfg->saveLevelPoint();
        rig.cfg->PrePrint = true;
        rig.cfg->saveAutoLevel();
    }
    writeFile(rig.root.path("/data/model/warp.gcode"), "M104 S30\nM140 S30\nG28\nG1 X10 Y10 F3000\n");
    rig.start();
    rig.window->slot_widgetChanged(WIDGET_PRINT, QStringLiteral("/data/model/warp.gcode"));
    ASSERT_TRUE(settle([&] { return hasLine(rig.board.transcript(), "CX M141"); }, 300000));
    ASSERT_TRUE(settle([&] { return hub()->isIdle() && rig.window->currentPopup() != nullptr; }, 300000))
        << hub()->status();
    drain();
    const double centre = std::stod(rig.board.control("bed 0 0").substr(3));
    const double point5 = std::stod(rig.board.control("bed -175 105").substr(3)) - centre;
    ASSERT_LT(point5, -1.0);
    // No grid picture here: the point is named by its place on the bed.
    EXPECT_EQ(rig.window->currentPopup()->text(),
              QString("At X -175 mm, Y 105 mm the platform is %1 mm off the centre's height; leveling corrects "
                      "\u00b11 mm. Earlier data is kept.")
                  .arg(point5, 0, 'f', 2));
    for (const std::string& line : rig.board.transcript())
        EXPECT_NE(line.rfind("HC N", 0), 0u) << line;
    EXPECT_EQ(rig.configValue("LevelPonit/ZPos1"), "0.12");
    rig.saveRender("print_preprint_level_beyond_reach");
}

// The board's "idle" answers to questions asked before the run's moves were
// sent, handed to the hub only after they were sent (a GUI thread that stalls
// on a loaded machine), end no wait: the reference height is read where the
// probe stopped the descent, not part-way up or down. A working probe gives
// the bed's grid; a dead one the abnormal end, not a grid made of a height
// read on the way.
class StaleIdleAnswers : public ::testing::TestWithParam<bool> {};

TEST_P(StaleIdleAnswers, EndNoWait)
{
    const bool probeDead = GetParam();
    MachineRig rig("50");
    ASSERT_EQ(rig.board.control("tilt 0.001 -0.0015"), "ok");
    if (probeDead) {
        ASSERT_EQ(rig.board.control("probe dead"), "ok");
    }
    BaseWidget* screen = openRunFarFromHome(rig);
    ASSERT_TRUE(screen);
    rig.tap(screen, kStart);
    // The run starts on the GUI thread once the homing (30 s of the board's)
    // has ended: its first paced line, after the probe is on, waits here.
    ASSERT_TRUE(rig.board.waitForLine("HC G28"));
    ASSERT_EQ(rig.board.control("ready hold"), "ok");
    ASSERT_TRUE(settle([&] { return hasLine(rig.board.transcript(), "CX M141"); }));

    // The GUI thread stalls (no event is handled from here on) while the
    // idle board answers a motion and a buffer question.
    const size_t from = rig.board.transcript().size();
    ASSERT_TRUE(waitFor([&] { return inOrder(transcriptSince(rig, from), {"CX M121", "CX M120", "CX M122"}); }));
    // No later motion answer comes before the stall ends; the moves go, and
    // take long enough to be seen part-way.
    ASSERT_EQ(rig.board.control("answer M121 none"), "ok");
    ASSERT_EQ(rig.board.control("answer M120 none"), "ok");
    ASSERT_EQ(rig.board.control("time-scale 1"), "ok");
    ASSERT_EQ(rig.board.control("ready auto"), "ok");
    ASSERT_TRUE(rig.board.waitForLine("HC G1 Z0.00 F200"));
    // The stall ends for a moment: the idle answers reach the hub now.
    drain();
    ASSERT_EQ(rig.board.control("answer M121 normal"), "ok");
    ASSERT_EQ(rig.board.control("answer M120 normal"), "ok");
    // And again until the run asks where the probe stopped.
    ASSERT_TRUE(waitFor([&] { return hasLine(transcriptSince(rig, from), "CX M114"); }));
    ASSERT_EQ(rig.board.control("time-scale 50"), "ok");

    ASSERT_TRUE(settle([&] { return rig.window->toolBar()->isVisible() && hub()->status() == 1; }, 600000));
    drain();
    if (probeDead) {
        EXPECT_EQ(rig.textAt(screen, kCounter), "1");
        EXPECT_NE(rig.configValue("LevelPonit/Level25En"), "true");
        EXPECT_NE(rig.configValue("AutoLevel/LevelEn"), "true");
        EXPECT_TRUE(rig.waitForBoard("HC G1 Z10.00 F300"));
    } else {
        EXPECT_EQ(rig.configValue("LevelPonit/Level25En"), "true");
        expectTheSimulatedBed(rig);
    }
}

INSTANTIATE_TEST_SUITE_P(Level, StaleIdleAnswers, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "DeadProbe" : "TiltedBed");
                         });

size_t homingQueries(const MachineRig& rig)
{
    size_t n = 0;
    for (const std::string& line : rig.board.transcript())
        n += line == "CX M122";
    return n;
}

// The ready line held from Start on: the G28 waits in the program while the
// poller's reports say "not homing". The probe (CX M141) starts only after
// the run's own G28 has gone and been executed.
TEST(LevelPatternWidget, TheProbeWaitsForItsOwnHoming)
{
    MachineRig rig("10");
    rig.start();
    hub()->sendHcCmd("G92 X100 Y50 Z40");
    ASSERT_TRUE(rig.waitForBoard("HC G92 X100 Y50 Z40"));
    BaseWidget* screen = openRun(rig);
    ASSERT_TRUE(screen);
    QPointer<BaseWidget> alive(screen);
    ASSERT_EQ(rig.board.control("ready hold"), "ok");
    const size_t from = rig.commandCount();
    rig.tap(screen, kStart);
    const size_t asked = homingQueries(rig);
    ASSERT_TRUE(settle([&] { return homingQueries(rig) >= asked + 4; }));
    drain();
    EXPECT_FALSE(hasLine(rig.commandsSince(from), "CX M141")) << ::testing::PrintToString(rig.commandsSince(from));

    ASSERT_EQ(rig.board.control("ready auto"), "ok");
    ASSERT_TRUE(settle([&] { return hasLine(rig.commandsSince(from), "CX M141"); }, 120000));
    const std::vector<std::string> sent = rig.commandsSince(from);
    const auto g28 = std::find(sent.begin(), sent.end(), "HC G28");
    const auto probe = std::find(sent.begin(), sent.end(), "CX M141");
    EXPECT_TRUE(g28 < probe) << ::testing::PrintToString(sent);
    rig.tap(screen, kBack);
    ASSERT_TRUE(settle([&] { return alive.isNull(); }, 120000));
}

// Back before the homing ended closes the screen at once and the machine
// stops; no levelling run starts, also when the homing-done report arrives
// between Back and the screen's deletion, and nothing waits for ever.
class BackDuringHoming : public ::testing::TestWithParam<bool> {};

TEST_P(BackDuringHoming, ClosesAndStartsNothing)
{
    const bool reportAfterBack = GetParam();
    MachineRig rig("1");
    BaseWidget* screen = openRunFarFromHome(rig);
    ASSERT_TRUE(screen);
    QPointer<BaseWidget> alive(screen);
    rig.tap(screen, kStart);
    ASSERT_TRUE(rig.waitForBoard("HC G28"));
    const size_t from = rig.commandCount();
    rig.press(screen, kBack);
    rig.release(screen, kBack);
    if (reportAfterBack) {
        // Before the event loop deletes the screen.
        ASSERT_FALSE(alive.isNull());
        emit hub()->sig_printerHomingSt(false);
    }
    drain();
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(rig.top()->widgetType(), WIDGET_AUTOLEVEL);
    EXPECT_TRUE(settle([&] { return rig.boardState("homing") == "0"; }));
    // A marker behind everything sent so far: no probe switched on, no move.
    hub()->sendCmd("M145");
    ASSERT_TRUE(rig.waitForBoard("CX M145"));
    const std::vector<std::string> sent = rig.commandsSince(from);
    EXPECT_EQ(sent.front(), "CX M112");
    EXPECT_FALSE(hasLine(sent, "CX M141")) << ::testing::PrintToString(sent);
    EXPECT_FALSE(hasLine(sent, "HC M108 T0")) << ::testing::PrintToString(sent);
    EXPECT_EQ(hub()->status(), 1);
    EXPECT_EQ(hub()->motionMode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Level, BackDuringHoming, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "HomingDoneReportAfterBack" : "Back");
                         });

// Back part-way stops that run, and its stop stays with it: the next run's
// homing meets a hang that drops its G28 and holds the run; the G28 the
// homing sends again is the new run's own and goes, the homing is done and
// the run probes every point. (The stop of the run before dropped that G28,
// the homing was not done, and the screen stood at 1/25 for good.)
TEST(LevelPatternWidget, AfterBackTheNextRunHomesAgainThroughAHangAndProbesEveryPoint)
{
    MachineRig rig("50");
    ASSERT_EQ(rig.board.control("tilt 0.001 -0.0015"), "ok");
    rig.start();
    // The hold after two queries in a row left unanswered; no verdict of
    // silence within the hang.
    hub()->setBoardWatch(2, 40, 3);
    BaseWidget* screen = openRun(rig);
    ASSERT_TRUE(screen);
    QPointer<BaseWidget> alive(screen);
    rig.tap(screen, kStart);
    ASSERT_TRUE(settle([&] { return rig.textAt(screen, kCounter) == "2"; }, 120000));
    rig.tap(screen, kBack);
    ASSERT_TRUE(settle([&] { return alive.isNull(); }, 120000));
    ASSERT_EQ(rig.top()->widgetType(), WIDGET_AUTOLEVEL);
    rig.tap(rig.top(), kLevelButton);
    drain();
    ASSERT_EQ(rig.top()->widgetType(), WIDGET_LEVEL_PATTERN);
    screen = rig.top();

    QObject homingWatch;
    int homed = -1; // the homing's end: 1 done, 0 not
    QObject::connect(hub(), &Printer::sig_ownHomingDone, &homingWatch,
                     [&homed](quint64, bool done) { homed = done ? 1 : 0; });
    ASSERT_EQ(rig.board.control("ready hold"), "ok");
    const std::vector<std::string> before = rig.board.transcript();
    const size_t homings = size_t(std::count(before.begin(), before.end(), "HC G28"));
    rig.tap(screen, kStart);
    ASSERT_EQ(rig.board.control("ready stuck"), "ok");
    ASSERT_TRUE(settle([&] {
        const std::vector<std::string> t = rig.board.transcript();
        return size_t(std::count(t.begin(), t.end(), "HC G28")) > homings;
    }));
    ASSERT_TRUE(settle([&] { return hub()->boardLoss() == Printer::BoardLinkLost; }));
    ASSERT_EQ(rig.board.control("ready auto"), "ok");
    ASSERT_TRUE(settle([&] { return homed >= 0; }, 120000));
    ASSERT_EQ(homed, 1);
    EXPECT_EQ(rig.boardState("homed"), "XYZ");
    ASSERT_TRUE(settle([&] { return rig.configValue("LevelPonit/Level25En") == "true"; }, 600000));
    ASSERT_TRUE(settle([&] { return rig.window->toolBar()->isVisible(); }));
    drain();
    EXPECT_EQ(rig.textAt(screen, kCounter), "25");
    expectTheSimulatedBed(rig);
}

// Each G28 of the run's homing meets a hang (three in all, the board
// answering again between them): the homing is not done, nothing is probed,
// and the run ends there: the printer is free, the tool bar back, the grid
// stored before kept, and the screen says why. (The screen stood at 1/25
// for good.)
TEST(LevelPatternWidget, AHomingNotDoneEndsTheRunAndSaysWhy)
{
    MachineRig rig("50");
    rig.start();
    hub()->setBoardWatch(2, 40, 3);
    BaseWidget* screen = openRun(rig);
    ASSERT_TRUE(screen);
    const size_t from = rig.commandCount();
    ASSERT_EQ(rig.board.control("ready hold"), "ok");
    rig.tap(screen, kStart);
    for (int hang = 1; hang <= 3; ++hang) {
        SCOPED_TRACE(hang);
        const std::vector<std::string> before = rig.board.transcript();
        const size_t homings = size_t(std::count(before.begin(), before.end(), "HC G28"));
        ASSERT_EQ(rig.board.control("ready stuck"), "ok");
        ASSERT_TRUE(settle([&] {
            const std::vector<std::string> t = rig.board.transcript();
            return size_t(std::count(t.begin(), t.end(), "HC G28")) > homings;
        }));
        ASSERT_TRUE(settle([&] { return hub()->boardLoss() == Printer::BoardLinkLost; }));
        ASSERT_EQ(rig.board.control(hang < 3 ? "ready hold" : "ready auto"), "ok");
        ASSERT_TRUE(settle([&] { return hub()->boardLoss() == Printer::BoardFine; }));
    }
    ASSERT_TRUE(settle([&] { return rig.window->toolBar()->isVisible() && hub()->status() == 1; }, 60000))
        << "status " << hub()->status();
    drain();
    EXPECT_EQ(messageAt(rig, screen, QPointF(512, 200)),
              "The axes could not be homed: the motion board did not confirm its homing. The work was ended and "
              "the heaters switched off.");
    EXPECT_FALSE(hasLine(rig.commandsSince(from), "CX M141")) << ::testing::PrintToString(rig.commandsSince(from));
    EXPECT_NE(rig.configValue("LevelPonit/Level25En"), "true");
    EXPECT_EQ(hub()->motionMode(), 0);
    rig.saveRender("level_homing_not_done");
}

// The ready line held from Start on: the G28, and whatever the run asked for
// if it has begun, wait in the program. Back stops the board and drops them
// all: once the line is free, nothing asked for before the stop runs.
TEST(LevelPatternWidget, BackDropsTheLinesStillHeld)
{
    MachineRig rig("1");
    BaseWidget* screen = openRunFarFromHome(rig);
    ASSERT_TRUE(screen);
    QPointer<BaseWidget> alive(screen);
    ASSERT_TRUE(rig.waitForBoard("HC G92 Z300"));
    ASSERT_EQ(rig.board.control("ready hold"), "ok");
    const size_t from = rig.commandCount();
    rig.tap(screen, kStart);
    rig.tap(screen, kBack);
    ASSERT_TRUE(settle([&] { return alive.isNull(); }, 120000));
    ASSERT_EQ(rig.board.control("ready auto"), "ok");
    hub()->sendHcCmd("M107");
    ASSERT_TRUE(settle([&] { return hasLine(rig.commandsSince(from), "HC M107"); }));
    std::vector<std::string> paced;
    for (const std::string& l : rig.commandsSince(from))
        if (l.rfind("HC ", 0) == 0)
            paced.push_back(l);
    EXPECT_EQ(paced, std::vector<std::string>{"HC M107"});
    EXPECT_TRUE(hasLine(rig.commandsSince(from), "CX M112"));
    EXPECT_EQ(rig.boardState("homing"), "0");
    EXPECT_EQ(rig.boardAxis("Z"), 300.0);
    EXPECT_EQ(hub()->status(), 1);
}



} // namespace
