// The level and calibration menu: which tile opens what in each printer
// state. Z calibration homes the machine, so a paused job keeps it shut.
#include <gtest/gtest.h>

#include "MachineScreenKit.h"
#include "PopupItem.h"

namespace ORVANE_TEST_UNIT {

const QPointF kZTile(314, 265);
const QPointF kLevelTile(688, 265);

struct MenuCase {
    const char* name;
    int status;
    bool zTile;        // which tile is tapped
    int opened;        // the screen on top afterwards
    const char* popup; // the popup's text, "" for none
};

void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.name; }

class MenuTable : public ::testing::TestWithParam<MenuCase> {};

TEST_P(MenuTable, TileOpensOrRefuses)
{
    const MenuCase& c = GetParam();
    MachineRig rig;
    rig.start();
    BaseWidget* menu = rig.open(WIDGET_CALIBRATION);
    ASSERT_TRUE(menu);
    hub()->setStatus(c.status);
    rig.tap(menu, c.zTile ? kZTile : kLevelTile);
    drain();
    ASSERT_TRUE(rig.top());
    EXPECT_EQ(int(rig.top()->widgetType()), c.opened);
    PopupItem* popup = rig.window->currentPopup();
    if (*c.popup) {
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->text().toStdString(), c.popup);
    } else {
        EXPECT_FALSE(popup);
    }
    if (c.status == 1 && c.zTile)
        rig.saveRender("calibration_menu_pressed");
    // Leave the printer idle so that the screens' exits do not refuse.
    hub()->setStatus(1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MenuTable,
    ::testing::Values(MenuCase{"IdleZ", 1, true, WIDGET_MANUAL_CALIBRATION, ""},
                      MenuCase{"IdleLevel", 1, false, WIDGET_AUTOLEVEL, ""},
                      MenuCase{"PausedLevel", 6, false, WIDGET_AUTOLEVEL, ""},
                      // Z calibration needs the job ended: its tile says
                      // "stop" from the start, never "pause" and then "stop".
                      MenuCase{"PausedZRefused", 6, true, WIDGET_CALIBRATION, "Printer is printing, please stop!"},
                      MenuCase{"PrintingZ", 4, true, WIDGET_CALIBRATION, "Printer is printing, please stop!"},
                      MenuCase{"HeatingZ", 3, true, WIDGET_CALIBRATION, "Printer is printing, please stop!"},
                      MenuCase{"HeatingLevel", 3, false, WIDGET_CALIBRATION, "printer is printing, please pause"},
                      MenuCase{"CalibratingLevel", 10, false, WIDGET_CALIBRATION,
                               "printer is printing, please pause"}));

TEST(CalibrationWidget, Render)
{
    MachineRig rig;
    rig.start();
    ASSERT_TRUE(rig.open(WIDGET_CALIBRATION));
    rig.saveRender("calibration_menu");
}



} // namespace
