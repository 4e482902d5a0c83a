// The filament menu driven by taps: each tile's screen while idle, the
// refusal while a job prints, and what a paused job lets through.
#include <gtest/gtest.h>

#include "BuildListItem.h"
#include "FilamentChangeWidget.h"
#include "FilamentClean.h"
#include "FilamentWidget.h"
#include "MachineScreenRig.h"
#include "WrappedTextItem.h"

namespace ORVANE_TEST_UNIT {

struct TileCase {
    const char* name;
    int tile;      // 0 load, 1 unload, 2 clean
    int status;    // printer status when tapped
    int opened;    // screen on top afterwards
    const char* popup; // popup text, or empty
};

void PrintTo(const TileCase& c, std::ostream* os) { *os << c.name; }

class FilamentMenu : public ::testing::TestWithParam<TileCase> {};

TEST_P(FilamentMenu, TileOpensItsScreenOrIsRefused)
{
    const TileCase& c = GetParam();
    MachineScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    ASSERT_TRUE(rig.start());
    rig.tapToolBar(ToolBar::FILAMENT);
    FilamentWidget* menu = rig.screen<FilamentWidget>();
    ASSERT_NE(menu, nullptr);
    if (c.tile == 0 && c.status == 1)
        rig.saveRender("filament_menu");
    rig.printer()->setStatus(c.status);
    BuildListItem* tiles[] = {menu->loadTile(), menu->unloadTile(), menu->cleanTile()};
    rig.tap(tiles[c.tile]);
    EXPECT_EQ(int(rig.current()->widgetType()), c.opened);
    if (c.opened != WIDGET_FILAMENT)
        EXPECT_EQ(rig.current()->backWidgetType(), WIDGET_FILAMENT);
    if (*c.popup) {
        ASSERT_NE(rig.window->currentPopup(), nullptr);
        EXPECT_EQ(rig.window->currentPopup()->text(), QString(c.popup));
        if (c.tile == 0)
            rig.saveRender("filament_menu_refused");
    } else {
        EXPECT_EQ(rig.window->currentPopup(), nullptr);
    }
    // Leaving a screen opened during a pause must not spoil the job.
    rig.printer()->setStatus(1);
}

INSTANTIATE_TEST_SUITE_P(
    Tiles, FilamentMenu,
    ::testing::Values(TileCase{"LoadIdle", 0, 1, WIDGET_FILAMENT_CHANGE, ""},
                      TileCase{"UnloadIdle", 1, 1, WIDGET_FILAMENT_CHANGE, ""},
                      TileCase{"CleanIdle", 2, 1, WIDGET_FILAMENT_CLEAN, ""},
                      TileCase{"LoadPrinting", 0, 4, WIDGET_FILAMENT, "printer is printing, please pause"},
                      TileCase{"UnloadPrinting", 1, 4, WIDGET_FILAMENT, "printer is printing, please pause"},
                      // Cleaning needs the job ended, not paused: its tile
                      // says so from the start, never "pause" and then "busy".
                      TileCase{"CleanPrinting", 2, 4, WIDGET_FILAMENT, "Printer is printing, please stop!"},
                      TileCase{"CleanHeatingJob", 2, 3, WIDGET_FILAMENT, "Printer is printing, please stop!"},
                      TileCase{"LoadPaused", 0, 6, WIDGET_FILAMENT_CHANGE, ""},
                      TileCase{"CleanPaused", 2, 6, WIDGET_FILAMENT, "Printer is printing, please stop!"}),
    [](const ::testing::TestParamInfo<TileCase>& info) { return std::string(info.param.name); });

// Unload opens the screen in unload mode, load in load mode.
TEST(FilamentMenuModes, LoadAndUnloadTitles)
{
    MachineScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    ASSERT_TRUE(rig.start());
    rig.tapToolBar(ToolBar::FILAMENT);
    rig.tap(rig.screen<FilamentWidget>()->unloadTile());
    FilamentChangeWidget* unload = rig.screen<FilamentChangeWidget>();
    ASSERT_NE(unload, nullptr);
    rig.tap(unload->materialButton(0));
    EXPECT_EQ(unload->instruction()->textShown(), QStringLiteral("Heating"));
    rig.tapToolBar(ToolBar::FILAMENT);
    rig.tap(rig.screen<FilamentWidget>()->loadTile());
    FilamentChangeWidget* load = rig.screen<FilamentChangeWidget>();
    ASSERT_NE(load, nullptr);
    rig.tap(load->materialButton(0));
    EXPECT_TRUE(load->instruction()->textShown().startsWith("When the print head is heating"));
}



} // namespace
