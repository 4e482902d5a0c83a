// Touch gestures through real mouse events on a view turned by 180 degrees:
// taps, long taps, swipes at their pixel limits, releases far away, and
// presses falling through items that take no touches.
#include "ItemTestKit.h"

#include "ContainerItem.h"
#include "HeatingItem.h"
#include "ImageItem.h"
#include "ListItem.h"
#include "SettingList.h"
#include "TextItem.h"
#include "ThumbItem.h"

#include <gtest/gtest.h>

namespace ORVANE_TEST_UNIT {

// Records the signals of one item in order; a gesture signal notes whether
// the item still read as pressed when it was emitted.
struct Recorder {
    // Signals are logged as strings so a test can compare the whole sequence at once. The press
    // and release signals also keep their positions, to be checked against the point where the
    // finger went down or up.
    explicit Recorder(BaseItem* item)
    {
        QObject::connect(item, &BaseItem::mousePressed, [this](QPoint p) {
            events.push_back("pressed");
            pressPos = p;
        });
        QObject::connect(item, &BaseItem::clicked, [this, item] { gesture("clicked", item); });
        QObject::connect(item, &BaseItem::longClicked, [this, item] { gesture("longClicked", item); });
        QObject::connect(item, &BaseItem::sliding, [this, item](bool towards) {
            gesture(towards ? "sliding(true)" : "sliding(false)", item);
        });
        QObject::connect(item, &BaseItem::mouseReleased, [this, item](QPoint p) {
            // The tests expect plain "released", so the item must clear its pressed state before
            // it emits mouseReleased.
            events.push_back(item->isMousePressed() ? "released-while-down" : "released");
            releasePos = p;
        });
    }
    void gesture(const char* name, BaseItem* item)
    {
        // An outcome without the suffix shows that the item emitted the gesture while it still
        // read as pressed, before the release cleared it. No expected outcome in these tests
        // carries the suffix.
        events.push_back(std::string(name) + (item->isMousePressed() ? "" : "-after-clear"));
    }
    std::vector<std::string> events;
    QPoint pressPos;
    QPoint releasePos;
};

// One table row gives the gestures the item allows, how long the finger stays down, where it is
// lifted and the single signal expected between press and release.
struct Gesture {
    const char* name;
    bool sliding;
    bool longClick;
    int holdMs;
    QPoint move; // release minus press, in screen pixels
    const char* outcome;
};

class GestureTable : public ::testing::TestWithParam<Gesture> {};

TEST_P(GestureTable, EndsInExactlyOneOutcome)
{
    const Gesture g = GetParam();
    TouchScreen screen;
    PictureDir pictures;
    auto* button = new ImageItem(pictures.solid("face", 200, 100, Qt::blue), QString(), QString());
    screen.scene.addItem(button);
    button->setPos(400, 250);
    button->setSlidingEnabled(g.sliding);
    button->setLongClickEnabled(g.longClick);
    Recorder rec(button);

    // The finger lands on the centre of the 200x100 picture, given in screen pixels of the turned
    // view.
    const QPoint down = screen.screenOf(button, QPointF(100, 50));
    screen.press(down);
    // Running the event loop while the finger is held lets timers fire, so a 1500 ms hold can turn
    // into a long click.
    if (g.holdMs > 0)
        spinEventLoop(g.holdMs);
    screen.release(down + g.move);

    // The log must hold exactly three events, so any extra or missing gesture signal fails the
    // row.
    const std::vector<std::string> expected{"pressed", g.outcome, "released"};
    EXPECT_EQ(rec.events, expected);
    EXPECT_EQ(rec.pressPos, down);
    EXPECT_EQ(rec.releasePos, down + g.move);
    // Whatever the outcome, the item must read as not pressed once the finger is lifted.
    EXPECT_FALSE(button->isMousePressed());
}

// Read together, the rows fix the slide rule. The horizontal move must exceed 20 px (21 slides, 20
// taps), and the vertical move must stay under 50 px either way (49 slides, 50 taps). A move to
// the right gives sliding(true) and a move to the left gives sliding(false). A slide wins over a
// long click, and a long hold without long click is a plain click. A release hundreds of pixels
// away still counts as a click when no slide applies.
INSTANTIATE_TEST_SUITE_P(
    Touch, GestureTable,
    ::testing::Values(
        Gesture{"tap", false, false, 0, {0, 0}, "clicked"},
        Gesture{"tapWithEverythingEnabled", true, true, 0, {3, 2}, "clicked"},
        Gesture{"longHoldWithLongClick", false, true, 1500, {0, 0}, "longClicked"},
        Gesture{"longHoldWithoutLongClick", false, false, 1500, {0, 0}, "clicked"},
        Gesture{"slideRightAtLimit", true, false, 0, {21, 49}, "sliding(true)"},
        Gesture{"slideRightUpAtLimit", true, false, 0, {21, -49}, "sliding(true)"},
        Gesture{"slideRightTooSteep", true, false, 0, {21, 50}, "clicked"},
        Gesture{"slideRightTooShort", true, false, 0, {20, 0}, "clicked"},
        Gesture{"slideLeftTooShort", true, false, 0, {-20, 0}, "clicked"},
        Gesture{"slideLeftAtLimit", true, false, 0, {-21, 10}, "sliding(false)"},
        Gesture{"slideLeftTooSteep", true, false, 0, {-21, -50}, "clicked"},
        Gesture{"slideRightDisabled", false, false, 0, {21, 0}, "clicked"},
        Gesture{"slideLeftDisabled", false, true, 0, {-21, 10}, "clicked"},
        Gesture{"longHoldThenSlide", true, true, 1500, {-60, 0}, "sliding(false)"},
        Gesture{"releaseFarOutside", false, false, 0, {-390, -240}, "clicked"},
        Gesture{"releaseFarOutsideSliding", true, true, 0, {0, 300}, "clicked"}),
    [](const ::testing::TestParamInfo<Gesture>& info) { return std::string(info.param.name); });

TEST(Touch, PositionsAreScreenCoordinatesOppositeToTheScene)
{
    TouchScreen screen;
    PictureDir pictures;
    auto* button = new ImageItem(pictures.solid("face", 40, 40, Qt::blue), QString(), QString());
    screen.scene.addItem(button);
    Recorder rec(button);

    // Near the scene's top-left corner is near the screen's bottom-right one.
    const QPoint down = screen.screenOf(QPointF(5, 5));
    // Only nearness to the expected corner is checked, within one pixel either way.
    EXPECT_NEAR(down.x(), 1018, 1);
    EXPECT_NEAR(down.y(), 594, 1);
    screen.press(down);
    screen.release(down);
    // The recorded press position is the screen point that was sent, not a scene point.
    EXPECT_EQ(rec.pressPos, down);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"pressed", "clicked", "released"}));
}

TEST(Touch, SwipeDirectionFollowsScreenNotScene)
{
    TouchScreen screen;
    PictureDir pictures;
    auto* row = new ImageItem(pictures.solid("row", 400, 80, Qt::blue), QString(), QString());
    screen.scene.addItem(row);
    row->setPos(300, 200);
    row->setSlidingEnabled(true);
    Recorder rec(row);

    // The finger moves 60 px towards growing scene x: on the turned screen
    // that is towards smaller screen x.
    screen.press(screen.screenOf(row, QPointF(100, 40)));
    screen.release(screen.screenOf(row, QPointF(160, 40)));
    // A swipe towards growing scene x therefore reads as a left swipe, like the negative moves in
    // the gesture table.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"pressed", "sliding(false)", "released"}));
}

TEST(Touch, PressDisabledLabelLetsTheTapThroughUntilEnabled)
{
    TouchScreen screen;
    PictureDir pictures;
    auto* button = new ImageItem(pictures.solid("face", 200, 100, Qt::blue), QString(), QString());
    screen.scene.addItem(button);
    button->setPos(100, 100);
    auto* label = new TextItem(QStringLiteral("Label"), button);
    label->setSize(200, 100);
    Recorder onButton(button);
    Recorder onLabel(label);

    // A text item starts out press-disabled, so a press on its area reaches the button under it.
    EXPECT_TRUE(label->isPressDisabled());
    const QPoint p = screen.screenOf(button, QPointF(100, 50));
    screen.press(p);
    EXPECT_FALSE(label->isMousePressed());
    screen.release(p);
    // The label saw nothing at all, not even a press.
    EXPECT_TRUE(onLabel.events.empty());
    EXPECT_EQ(onButton.events, (std::vector<std::string>{"pressed", "clicked", "released"}));

    // Once enabled, the label covers the whole button, takes the same tap, and the button gets
    // nothing.
    label->setPressDisabled(false);
    // Only the button's log is cleared; the label's log is still empty from the first tap.
    onButton.events.clear();
    screen.press(p);
    screen.release(p);
    EXPECT_TRUE(onButton.events.empty());
    EXPECT_EQ(onLabel.events, (std::vector<std::string>{"pressed", "clicked", "released"}));
}

TEST(Touch, SettingsRowTakesTapsLandingOnItsLabelAndValue)
{
    TouchScreen screen;
    PictureDir pictures;
    auto* row = new SettingList(pictures.solid("row", 520, 76, Qt::blue), QString());
    screen.scene.addItem(row);
    row->listItem->setText(QStringLiteral("Sound"));
    row->listItem->setValueText(QStringLiteral("On"));
    Recorder rec(row);
    // One tap lands near the row's left end and one further right. Each must reach the row itself
    // as one press, click and release.
    for (QPointF at : {QPointF(50, 38), QPointF(380, 38)}) {
        rec.events.clear();
        const QPoint p = screen.screenOf(row, at);
        screen.press(p);
        screen.release(p);
        EXPECT_EQ(rec.events, (std::vector<std::string>{"pressed", "clicked", "released"}));
    }
}

TEST(Touch, PlainItemsReportOneClickAtRelease)
{
    TouchScreen screen;
    PictureDir pictures;

    auto* thumb = new ThumbItem();
    auto* group = new ContainerItem();
    auto* heating = new HeatingItem(QStringLiteral("Nozzle"));
    for (QGraphicsItem* item : std::vector<QGraphicsItem*>{thumb, group, heating})
        screen.scene.addItem(item);
    thumb->setPos(300, 20);
    group->setPos(20, 300);
    heating->setPos(500, 400);

    int thumbClicks = 0, groupClicks = 0, heatingClicks = 0;
    QObject::connect(thumb, &ThumbItem::clicked, [&] { ++thumbClicks; });
    QObject::connect(group, &ContainerItem::clicked, [&] { ++groupClicks; });
    QObject::connect(heating, &HeatingItem::clicked, [&] { ++heatingClicks; });

    // A thumbnail without a picture and a group without children are empty
    // and catch nothing.
    screen.press(screen.screenOf(thumb, QPointF(10, 10)));
    screen.release(screen.screenOf(thumb, QPointF(10, 10)));
    screen.press(screen.screenOf(group, QPointF(0, 0)));
    screen.release(screen.screenOf(group, QPointF(0, 0)));
    EXPECT_EQ(thumbClicks, 0);
    EXPECT_EQ(groupClicks, 0);

    thumb->setPixmap(QPixmap(pictures.solid("thumb", 100, 100, Qt::red)));
    // The child is press-disabled, so a tap at (30, 30) inside its 60x60 area falls through to the
    // group, which now has content to catch it.
    auto* child = new ImageItem(pictures.solid("child", 60, 60, Qt::green), QString(), QString(), group);
    child->setPressDisabled(true);

    // Each case points at its own counter, so one loop can check all three items.
    struct Case { QGraphicsItem* item; QPointF at; int* clicks; };
    for (const Case& c : {Case{thumb, {50, 50}, &thumbClicks}, Case{group, {30, 30}, &groupClicks},
                          Case{heating, {300, 30}, &heatingClicks}}) {
        const QPoint p = screen.screenOf(c.item, c.at);
        screen.press(p);
        // The count is still zero after the press, because these items emit clicked only at
        // release.
        EXPECT_EQ(*c.clicks, 0);
        // The group reports the tap wherever the finger is lifted.
        screen.release(c.item == group ? p + QPoint(300, 0) : p);
        EXPECT_EQ(*c.clicks, 1);
    }

    // A tap on the heating item's caption is not its business.
    const QPoint caption = screen.screenOf(heating, QPointF(100, 30));
    screen.press(caption);
    screen.release(caption);
    // The count stays at the one click from the loop.
    EXPECT_EQ(heatingClicks, 1);
}

TEST(Touch, CheckedStateIsIndependentOfPresses)
{
    TouchScreen screen;
    PictureDir pictures;
    auto* button = new ImageItem(pictures.solid("face", 100, 100, Qt::blue), QString(), QString());
    screen.scene.addItem(button);
    button->setChecked(true);
    const QPoint p = screen.screenOf(button, QPointF(50, 50));
    // Being checked does not stop the item reading as pressed while the finger is down. Release
    // leaves the checked state as it was.
    screen.press(p);
    EXPECT_TRUE(button->isMousePressed());
    screen.release(p);
    EXPECT_TRUE(button->isChecked());
    EXPECT_FALSE(button->isMousePressed());
    button->setChecked(false);
    EXPECT_FALSE(button->isChecked());
}



} // namespace
