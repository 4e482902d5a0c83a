// The backlight screen on the started window: each level button tapped
// through the rotated view writes its value into the simulated panel's
// backlight device, saves LcdBrightness and moves the highlight; the stored
// value picks the highlighted button at entry.
#include <gtest/gtest.h>

#include "BrightnessWidget.h"
#include "ImageItem.h"
#include "MachineScreenRig.h"

namespace ORVANE_TEST_UNIT {

const char* const kBacklight = "/sys/class/backlight/pwm-backlight/brightness";

TEST(Brightness, EachButtonSetsThePanelSavesAndHighlights)
{
    MachineScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    ASSERT_TRUE(rig.start());
    BrightnessWidget* w = rig.openSettingRow<BrightnessWidget>(SettingWidget::ROW_BRIGHTNESS);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->levels().highlighted(), 3); // the default 100
    rig.saveRender("brightness");

    const struct { int button; int value; } cases[] = {{2, 70}, {0, 10}, {1, 30}, {3, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        const size_t from = rig.mark();
        rig.tap(w->levels().button(c.button));
        EXPECT_EQ(readFile(rig.root.path(kBacklight)), std::to_string(c.value) + "\n");
        EXPECT_EQ(rig.savedConfig("Printer/LcdBrightness").toInt(), c.value);
        EXPECT_EQ(w->levels().highlighted(), c.button);
        EXPECT_TRUE(rig.syncedCommandsSince(from).empty());
    }
    // No program runs for it: the value goes to the device file directly.
    EXPECT_EQ(readFile(rig.root.path("/var/log/commands.log")).find("echo"), std::string::npos);

    // The choice is what the next entry shows.
    rig.tap(w->levels().button(2));
    w->goBack();
    drain();
    ASSERT_NE(rig.screen<SettingWidget>(), nullptr);
    rig.tap(rig.screen<SettingWidget>()->row(SettingWidget::ROW_BRIGHTNESS));
    w = rig.screen<BrightnessWidget>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->levels().highlighted(), 2);
    rig.saveRender("brightness_70");
}

TEST(Brightness, StoredValuePicksTheHighlightedButton)
{
    SimRoot root;
    Config* cfg = prepareProcess();
    const struct { int stored; int button; } cases[] = {
        {-20, 0}, {10, 0}, {11, 1}, {30, 1}, {31, 2}, {70, 2}, {71, 3}, {100, 3}, {101, -1}, {150, -1},
    };
    for (const auto& c : cases) {
        cfg->LcdBrightness = c.stored;
        BrightnessWidget w;
        EXPECT_EQ(w.levels().highlighted(), c.button) << c.stored;
    }
    // From a value that highlights none, a press takes over.
    cfg->LcdBrightness = 150;
    BrightnessWidget w;
    w.levels().button(0)->clicked();
    EXPECT_EQ(cfg->LcdBrightness, 10);
    EXPECT_EQ(w.levels().highlighted(), 0);
}

TEST(Brightness, MissingBacklightDeviceStillStoresTheChoice)
{
    SimRoot root;
    Config* cfg = prepareProcess();
    cfg->LcdBrightness = 100;
    QDir(QString::fromStdString(root.path("/sys/class/backlight"))).removeRecursively();
    BrightnessWidget w;
    w.levels().button(1)->clicked();
    EXPECT_EQ(cfg->LcdBrightness, 30);
    EXPECT_EQ(MachineScreenRig::savedConfig("Printer/LcdBrightness").toInt(), 30);
    EXPECT_EQ(w.levels().highlighted(), 1);
}

} // namespace
