// The air filter screen on the started window against the board simulator:
// the manual run tapped through the rotated view switches the board's filter
// on and, after its countdown (run here on a quick timer), off exactly once;
// Cancel stops it at once; leaving always switches the filter off; the
// after-print switch only saves its setting; a run started elsewhere opens
// the running view.
#include <gtest/gtest.h>

#include <QTimer>
#include <map>

#include "AirFilterWidget.h"
#include "ImageItem.h"
#include "ListItem.h"
#include "MachineScreenRig.h"
#include "ScreenTestKit.h"
#include "TextFit.h"
#include "TextItem.h"

namespace ORVANE_TEST_UNIT {

using Lines = std::vector<std::string>;

// Counts whole-line matches, so a test can require that one code was sent exactly once while other
// synced codes are allowed.
int count(const Lines& lines, const std::string& line)
{
    return int(std::count(lines.begin(), lines.end(), line));
}

// Opens the air filter row of the settings list through the rig and returns its screen, or null if
// it did not open; each test asserts non-null before using it.
AirFilterWidget* openAirFilter(MachineScreenRig& rig)
{
    return rig.openSettingRow<AirFilterWidget>(SettingWidget::ROW_AIR_FILTER);
}

TEST(AirFilter, ManualRunCountsDownAndSwitchesOffOnce)
{
    MachineScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    ASSERT_TRUE(rig.start());
    AirFilterWidget* w = openAirFilter(rig);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->isRunning());
    EXPECT_TRUE(w->filterButton()->isVisible());
    rig.saveRender("airfilter_idle");

    // The mark limits syncedCommandsSince to codes sent after this point, so codes from starting
    // the window are not counted.
    const size_t from = rig.mark();
    rig.tap(w->filterButton());
    ASSERT_TRUE(w->isRunning());
    EXPECT_FALSE(w->filterButton()->isVisible());
    EXPECT_EQ(w->remainingText()->text(), "remain Time:05 min 00 s");
    EXPECT_TRUE(rig.waitForCommand(from, "HC M651"));
    EXPECT_TRUE(settle([&] { return rig.boardState("box") == "1"; }));
    rig.saveRender("airfilter_running");

    // The seconds as the operator sees them, tick by tick, on a quick timer.
    QStringList shown;
    // Each timeout records the text on screen at that tick; the checks below need RUN_SECONDS
    // entries running from 05 min 00 s down to 00 min 01 s, so a zero reading is never recorded.
    QObject::connect(w->countdownTimer(), &QTimer::timeout, [&] { shown << w->remainingText()->text(); });
    // At 2 ms per tick, the whole run ends long before the wider settle bound instead of taking
    // five real minutes.
    w->countdownTimer()->setInterval(2);
    ASSERT_TRUE(settle([&] { return !w->isRunning(); }, 120000));
    ASSERT_EQ(shown.size(), AirFilterWidget::RUN_SECONDS);
    EXPECT_EQ(shown.first(), "remain Time:05 min 00 s");
    EXPECT_EQ(shown.at(1), "remain Time:04 min 59 s");
    EXPECT_EQ(shown.last(), "remain Time:00 min 01 s");
    EXPECT_FALSE(w->countdownTimer()->isActive());
    EXPECT_TRUE(w->filterButton()->isVisible());

    // Exactly one on code and one off code shows that the end of the countdown switches the filter
    // off once, with no repeated M652.
    const Lines codes = rig.syncedCommandsSince(from);
    EXPECT_EQ(codes, (Lines{"HC M651", "HC M652"}));
    EXPECT_EQ(rig.boardState("box"), "0");
}

TEST(AirFilter, CancelStopsAtOnceAndFilterStartsAfresh)
{
    MachineScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    ASSERT_TRUE(rig.start());
    AirFilterWidget* w = openAirFilter(rig);
    ASSERT_NE(w, nullptr);

    size_t from = rig.mark();
    rig.tap(w->filterButton());
    w->countdownTimer()->setInterval(50);
    // With RUN_SECONDS at 300, waiting for fewer than 297 seconds means at least four ticks have
    // passed, so Cancel lands mid-run rather than at the start.
    ASSERT_TRUE(settle([&] { return w->remainingSeconds() < AirFilterWidget::RUN_SECONDS - 3; }));
    rig.tap(w->cancelButton());
    EXPECT_FALSE(w->isRunning());
    EXPECT_FALSE(w->countdownTimer()->isActive());
    EXPECT_EQ(rig.syncedCommandsSince(from), (Lines{"HC M651", "HC M652"}));
    EXPECT_EQ(rig.boardState("box"), "0");

    // Again: the count starts from five minutes and the filter comes on again.
    from = rig.mark();
    rig.tap(w->filterButton());
    EXPECT_EQ(w->remainingText()->text(), "remain Time:05 min 00 s");
    // The count is reset to the full run, not resumed from the cancelled value.
    EXPECT_EQ(w->remainingSeconds(), AirFilterWidget::RUN_SECONDS);
    EXPECT_TRUE(w->countdownTimer()->isActive());
    EXPECT_EQ(rig.syncedCommandsSince(from), (Lines{"HC M651"}));

    // Leaving while it runs switches it off; nothing follows from the
    // countdown, which went with the screen.
    from = rig.mark();
    // drain runs the pending events so the screen is really destroyed; the log line checked below
    // confirms that its destructor ran.
    w->goBack();
    drain();
    ASSERT_NE(rig.screen<SettingWidget>(), nullptr);
    EXPECT_EQ(rig.syncedCommandsSince(from), (Lines{"HC M652"}));
    EXPECT_TRUE(rig.log().find("Deconstruct AirFilterWidget") != std::string::npos);
}

TEST(AirFilter, AfterPrintSwitchOnlySavesAndLeavingIdleSwitchesOff)
{
    MachineScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    ASSERT_TRUE(rig.start());
    AirFilterWidget* w = openAirFilter(rig);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->afterPrint());

    size_t from = rig.mark();
    // Starting from false, the three taps go true, false, true, and every tap is written to
    // Printer/AirFilter at once.
    for (bool expected : {true, false, true}) {
        rig.tap(w->afterPrintSwitch());
        EXPECT_EQ(w->afterPrint(), expected);
        EXPECT_EQ(rig.savedConfig("Printer/AirFilter").toBool(), expected);
    }
    // Toggling the after-print switch sends no board code at all.
    EXPECT_TRUE(rig.syncedCommandsSince(from).empty());

    from = rig.mark();
    w->goBack();
    drain();
    auto* settings = rig.screen<SettingWidget>();
    ASSERT_NE(settings, nullptr);
    // The settings row shows ON because the last saved value was true.
    EXPECT_EQ(settings->row(SettingWidget::ROW_AIR_FILTER)->listItem->value(), "ON");
    // Only the count of off codes is checked, so other synced codes do not fail the test, but
    // leaving an idle screen must still send exactly one off code.
    EXPECT_EQ(count(rig.syncedCommandsSince(from), "HC M652"), 1);
}

TEST(AirFilter, RunStartedElsewhereOpensRunningWithoutCountdown)
{
    MachineScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    ASSERT_TRUE(rig.start());
    // The filter is switched on through the printer rather than the screen, and the test waits
    // until the fan status reports the box fan on.
    rig.printer()->sendHcCmd(QStringLiteral("M651"));
    ASSERT_TRUE(settle([&] { return rig.printer()->fanStatus().contains(QLatin1String("Box:1")); }, 120000));

    AirFilterWidget* w = openAirFilter(rig);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isRunning());
    EXPECT_FALSE(w->remainingText()->isVisible());
    // When the screen opens on a run it did not start, it has no countdown timer, which is why the
    // remaining-time line stays hidden.
    EXPECT_EQ(w->countdownTimer(), nullptr);
    rig.saveRender("airfilter_running_elsewhere");

    const size_t from = rig.mark();
    rig.tap(w->cancelButton());
    EXPECT_FALSE(w->isRunning());
    // Cancel still sends the off code even without a countdown.
    EXPECT_EQ(rig.syncedCommandsSince(from), (Lines{"HC M652"}));
    EXPECT_TRUE(settle([&] { return rig.boardState("box") == "0"; }));
}

// The countdown in the language's units, whole on its line, in each language.
TEST(AirFilter, CountdownInTheLanguagesUnits)
{
    // No started window is used here; a plain ScreenRig is built for each language on the prepared
    // config.
    SimRoot root;
    Config* cfg = prepareProcess();
    const std::map<std::string, const char*> expected = {
        {"zh_CN", "剩余时间：05 分 00 秒"},        {"en_US", "Remaining Time: 05 min 00 s"},
        {"japanese", "残り時間：05 分 00 秒"},     {"german", "Restzeit: 05 Min. 00 s"},
        {"french", "Temps restant : 05 min 00 s"}, {"spanish", "Tiempo restante: 05 min 00 s"},
        {"korean", "남은 시간: 05분 00초"},
    };
    textfit::inEveryLanguage(cfg, [&](const char* code) {
        ScreenRig rig;
        auto* w = new AirFilterWidget(rig.root);
        w->setGeometry(0, 50, 1024, 480);
        // Emitting clicked directly starts the run without tapping through the rotated view.
        emit w->filterButton()->clicked();
        ASSERT_TRUE(w->isRunning());
        // expected.at throws for any code missing from the map, so every language that
        // inEveryLanguage visits needs an entry.
        EXPECT_EQ(w->remainingText()->text().toStdString(), expected.at(code));
        EXPECT_TRUE(textfit::fitsOneLine(w->remainingText())) << textfit::describe(w->remainingText());
        rig.saveRender(QString("airfilter_running_%1").arg(code));
        // The screen is deleted at the end of each language, so the next language builds a fresh
        // one.
        delete w;
    });
}

TEST(AirFilter, CountdownText)
{
    // 3601 seconds is 60 min 1 s, yet it reads 00 min 01 s, so the minutes are taken modulo 60 and
    // whole hours are dropped.
    const struct { int seconds; const char* text; } cases[] = {
        {300, "05 min 00 s"}, {299, "04 min 59 s"}, {61, "01 min 01 s"}, {1, "00 min 01 s"},
        {0, "00 min 00 s"}, {3601, "00 min 01 s"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AirFilterWidget::countdownText(c.seconds), c.text) << c.seconds;
}

} // namespace
