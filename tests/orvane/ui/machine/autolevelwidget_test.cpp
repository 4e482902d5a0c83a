// The auto-level settings screen: what each switch saves, that "Auto
// leveling" is only switched on by a completed run, and the grid view.
#include <gtest/gtest.h>

#include "ImageItem.h"
#include "MachineScreenKit.h"

namespace ORVANE_TEST_UNIT {

const QPointF kLevelSwitch(868, 128);
const QPointF kPreSwitch(868, 278);
const QPointF kGridTab(975, 30);
const QPointF kLevelButton(152, 430);

QPointF cell(int k) { return QPointF(110 + 158 * (k % 5) + 80, 35 + 84 * (k / 5) + 25 + 13); }

TEST(AutolevelWidget, SwitchesSaveAndGridShowsTheStoredValues)
{
    MachineRig rig;
    {
        QSettings ini(qmsdk::Singleton<PathManager>::instance()->etcPath + "/config", QSettings::IniFormat);
        ini.setValue("AutoLevel/LevelEn", true);
        ini.setValue("AutoLevel/PrePrint", false);
    }
    rig.cfg->load(qmsdk::Singleton<PathManager>::instance()->etcPath + "/config");
    rig.start();
    BaseWidget* screen = rig.open(WIDGET_AUTOLEVEL);
    ASSERT_TRUE(screen);
    rig.saveRender("autolevel_settings");

    // "Leveling Before Printing" saves at every tap.
    rig.tap(screen, kPreSwitch);
    EXPECT_EQ(rig.configValue("AutoLevel/PrePrint"), "true");
    rig.tap(screen, kPreSwitch);
    EXPECT_EQ(rig.configValue("AutoLevel/PrePrint"), "false");
    // "Auto leveling" off saves at once; on opens the run instead of saving.
    rig.tap(screen, kLevelSwitch);
    EXPECT_EQ(rig.configValue("AutoLevel/LevelEn"), "false");
    rig.tap(screen, kLevelSwitch);
    drain();
    ASSERT_EQ(rig.top()->widgetType(), WIDGET_LEVEL_PATTERN);
    EXPECT_EQ(rig.configValue("AutoLevel/LevelEn"), "false");
    // Back without a run: the switch is off, the grid still empty.
    rig.tap(rig.top(), QPointF(30, 30));
    drain();
    ASSERT_EQ(rig.top(), screen);
    EXPECT_FALSE(rig.cfg->LevelEn);

    // The grid view hides the settings; before any run every cell reads "0".
    rig.tap(screen, kGridTab);
    for (int k = 0; k < 25; ++k)
        EXPECT_EQ(rig.textAt(screen, cell(k)), "0") << k;
    EXPECT_TRUE(rig.textAt(screen, QPointF(400, 124)).isEmpty() || rig.textAt(screen, QPointF(400, 124)) == "0");
    rig.saveRender("autolevel_grid");
    rig.tap(screen, kGridTab);
    EXPECT_EQ(rig.textAt(screen, QPointF(400, 124)), "Auto leveling");
}

// The grid view is drawn within the screen's own area: the tool bar below
// looks the same with the grid shown as with the settings shown.
TEST(AutolevelWidget, GridLeavesTheToolBarUncovered)
{
    MachineRig rig;
    rig.start();
    BaseWidget* screen = rig.open(WIDGET_AUTOLEVEL);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(rig.window->toolBar()->isVisible());
    auto render = [&] {
        QImage image(1024, 600, QImage::Format_ARGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        rig.window->scene()->render(&painter, QRectF(0, 0, 1024, 600), QRectF(0, 0, 1024, 600));
        return image;
    };
    const QRect toolBar = rig.window->toolBar()->sceneBoundingRect().toRect();
    const QImage settings = render().copy(toolBar);
    rig.tap(screen, kGridTab);
    ASSERT_EQ(rig.textAt(screen, cell(0)), "0");
    EXPECT_EQ(render().copy(toolBar), settings);
    rig.saveRender("autolevel_grid_toolbar");
}

// With the printer busy the run screen is refused by the framework and the
// switch stays off.
TEST(AutolevelWidget, RunRefusedWhileBusy)
{
    MachineRig rig;
    rig.start();
    BaseWidget* screen = rig.open(WIDGET_AUTOLEVEL);
    ASSERT_TRUE(screen);
    hub()->setStatus(4);
    rig.tap(screen, kLevelButton);
    drain();
    EXPECT_EQ(rig.top(), screen);
    ASSERT_TRUE(rig.window->currentPopup());
    EXPECT_FALSE(rig.cfg->LevelEn);
    hub()->setStatus(1);
}



} // namespace
