// The platform heat-hold screen on the started window: minus and plus tapped
// through the rotated view step the minutes within 0 to 30, save
// PlatformHeatMin at every step, disable the button at its end and send
// nothing to the board.
#include <gtest/gtest.h>

#include "BoxTemperatureWidget.h"
#include "ImageItem.h"
#include "MachineScreenRig.h"
#include "TextFit.h"
#include "TextItem.h"

namespace ORVANE_TEST_UNIT {

struct HoldCase {
    const char* name;
    int stored;
    bool minusAtEntry, plusAtEntry;
    int minusTaps, plusTaps; // minus taps first
    int shown;
    bool minusAfter, plusAfter;
};

void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }

class HeatHold : public ::testing::TestWithParam<HoldCase> {};

TEST_P(HeatHold, StepsSaveAndStopAtTheEnds)
{
    const HoldCase& c = GetParam();
    MachineScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    rig.cfg->PlatformHeatMin = c.stored;
    rig.cfg->savePrinter();
    ASSERT_TRUE(rig.start());
    BoxTemperatureWidget* w = rig.openSettingRow<BoxTemperatureWidget>(SettingWidget::ROW_HEAT_HOLD);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->valueText()->text(), QString::number(c.stored));
    EXPECT_EQ(w->minusButton()->isEnabled(), c.minusAtEntry);
    EXPECT_EQ(w->plusButton()->isEnabled(), c.plusAtEntry);

    const size_t from = rig.mark();
    for (int i = 0; i < c.minusTaps; ++i)
        rig.tap(w->minusButton());
    for (int i = 0; i < c.plusTaps; ++i)
        rig.tap(w->plusButton());
    EXPECT_EQ(w->valueText()->text(), QString::number(c.shown));
    EXPECT_EQ(rig.savedConfig("Printer/PlatformHeatMin").toInt(), c.shown);
    EXPECT_EQ(w->minusButton()->isEnabled(), c.minusAfter);
    EXPECT_EQ(w->plusButton()->isEnabled(), c.plusAfter);
    EXPECT_TRUE(rig.syncedCommandsSince(from).empty());
    if (c.stored == 10 && c.minusTaps)
        rig.saveRender("heathold_zero");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeatHold,
    ::testing::Values(
        // Eleven taps: the last lands on a disabled button and changes nothing.
        HoldCase{"DownToZero", 10, true, true, 11, 0, 0, false, true},
        HoldCase{"UpToThirty", 10, true, true, 0, 21, 30, true, false},
        HoldCase{"StoredThirty", 30, true, false, 1, 0, 29, true, true},
        HoldCase{"TwentyFiveStepsOn", 25, true, true, 0, 5, 30, true, false},
        HoldCase{"DownAndUp", 10, true, true, 3, 1, 8, true, true},
        // A value edited by hand beyond the range stays shown; minus brings
        // the plus button back, whose presses count only below 30.
        HoldCase{"HandEditedForty", 40, true, false, 1, 2, 39, true, true}),
    [](const ::testing::TestParamInfo<HoldCase>& i) { return std::string(i.param.name); });

TEST(HeatHold, StoredZeroOpensWithMinusDisabled)
{
    SimRoot root;
    Config* cfg = prepareProcess();
    cfg->PlatformHeatMin = 0;
    BoxTemperatureWidget w(QStringLiteral("1"));
    EXPECT_FALSE(w.minusButton()->isEnabled());
    EXPECT_TRUE(w.plusButton()->isEnabled());
    EXPECT_EQ(w.valueText()->text(), "0");
}

// The screen's title names the platform with the word every other screen of
// the language uses for it, and reads whole, in every language.
TEST(HeatHold, TitleReadsWholeInEveryLanguage)
{
    MachineScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    ASSERT_TRUE(rig.start());
    textfit::inEveryLanguage(rig.cfg, [&](const char* code) {
        BoxTemperatureWidget* w = rig.openSettingRow<BoxTemperatureWidget>(SettingWidget::ROW_HEAT_HOLD);
        ASSERT_NE(w, nullptr);
        const QString title = QCoreApplication::translate("BoxTemperatureWidget", "Platform Preservation");
        EXPECT_EQ(title, QCoreApplication::translate("SettingWidget", "Pl-Heat Preservation")) << "one name per setting";
        bool titled = false;
        for (QGraphicsItem* child : w->childItems())
            if (auto* text = dynamic_cast<TextItem*>(child))
                if (text->isVisible() && text->text() == title) {
                    titled = true;
                    EXPECT_TRUE(textfit::fitsOneLine(text)) << textfit::describe(text);
                }
        EXPECT_TRUE(titled) << title.toStdString();
        rig.saveRender(QString("heathold_%1").arg(code));
    });
}

} // namespace
