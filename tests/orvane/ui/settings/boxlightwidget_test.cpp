// The chamber light screen on the started window against the board
// simulator: the switch and the level buttons, tapped through the rotated
// view, send their codes on the immediate path, change the board's light and
// save BoxLight and LightBrightness at every press; the stored level picks
// the highlighted button.
#include <gtest/gtest.h>

#include "BoxLightWidget.h"
#include "ImageItem.h"
#include "MachineScreenRig.h"

namespace ORVANE_TEST_UNIT {

using Lines = std::vector<std::string>;

TEST(BoxLight, SwitchAndLevelsDriveTheBoardAndAreSaved)
{
    MachineScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    ASSERT_TRUE(rig.start());
    BoxLightWidget* w = rig.openSettingRow<BoxLightWidget>(SettingWidget::ROW_BOX_LIGHT);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->lightOn());
    EXPECT_FALSE(w->lightIcon()->isVisible());
    EXPECT_FALSE(w->levels().button(0)->isVisible());
    rig.saveRender("boxlight_off");

    struct Step {
        const char* what;
        int tap; // -1 the switch, else a level button
        Lines codes;
        bool on;
        int level;
        int highlighted;
    };
    const Step steps[] = {
        {"switch on at the default level", -1, {"CX M145", "CX M146 S255"}, true, 255, -1},
        {"level 2", 1, {"CX M146 S50"}, true, 50, 1},
        {"switch off", -1, {"CX M144"}, false, 50, 1},
        {"switch on again", -1, {"CX M145", "CX M146 S50"}, true, 50, 1},
        {"level 4", 3, {"CX M146 S100"}, true, 100, 3},
        {"level 1", 0, {"CX M146 S25"}, true, 25, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const size_t from = rig.mark();
        rig.tap(s.tap < 0 ? static_cast<QGraphicsItem*>(w->lightSwitch()) : w->levels().button(s.tap));
        EXPECT_EQ(rig.syncedCommandsSince(from), s.codes);
        EXPECT_EQ(rig.boardState("light"), s.on ? "1" : "0");
        EXPECT_EQ(rig.boardState("bright"), std::to_string(s.level));
        EXPECT_EQ(rig.savedConfig("Printer/BoxLight").toBool(), s.on);
        EXPECT_EQ(rig.savedConfig("Printer/LightBrightness").toInt(), s.level);
        EXPECT_EQ(w->lightIcon()->isVisible(), s.on);
        EXPECT_EQ(w->levels().button(1)->isVisible(), s.on);
        EXPECT_EQ(w->levels().highlighted(), s.highlighted);
    }
    rig.saveRender("boxlight_on");

    // Leaving sends nothing; the light stays as set.
    const size_t from = rig.mark();
    w->goBack();
    drain();
    EXPECT_TRUE(rig.syncedCommandsSince(from).empty());
    EXPECT_EQ(rig.boardState("light"), "1");
}

TEST(BoxLight, StoredLevelPicksTheHighlightedButton)
{
    SimRoot root;
    Config* cfg = prepareProcess();
    cfg->BoxLight = true;
    const struct { int stored; int button; } cases[] = {
        {-3, 0}, {25, 0}, {26, 1}, {50, 1}, {51, 2}, {75, 2}, {76, 3}, {100, 3}, {101, -1}, {255, -1},
    };
    for (const auto& c : cases) {
        cfg->LightBrightness = c.stored;
        BoxLightWidget w;
        EXPECT_EQ(w.levels().highlighted(), c.button) << c.stored;
        EXPECT_TRUE(w.levels().button(3)->isVisible());
    }
}

} // namespace
