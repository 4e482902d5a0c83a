// Labels and wrapped texts on rendered pixels: nothing for an empty text,
// one shortened line or word wrapping, margins that move the text box only
// while eliding, and the stored-but-unused weight of wrapped texts.
#include "ItemTestKit.h"

#include "TextItem.h"
#include "WrappedTextItem.h"

#include <gtest/gtest.h>

namespace ORVANE_TEST_UNIT {

// Far wider than 200 pixels at 14 pt, so it must be elided or wrapped.
const QString kLong = QStringLiteral("The quick brown fox jumps over the lazy dog again and again");

// The default font's line height at a point size, used as the unit for one line of ink.
int lineHeight(int pointSize)
{
    QFont font;
    font.setPointSize(pointSize);
    return QFontMetrics(font).height();
}

TEST(TextItem, Defaults)
{
    TextItem label(QStringLiteral("x"));
    EXPECT_TRUE(label.isPressDisabled());
    // The default alignment is checked as a raw value.
    EXPECT_EQ(label.alignment(), 0x84);
    EXPECT_EQ(label.fontSize(), QFont().pointSize());
    EXPECT_FALSE(label.isBold());
    // The label has no extent until `setSize` gives it one.
    EXPECT_EQ(label.boundingRect(), QRectF());
    label.setSize(120, 30);
    EXPECT_EQ(label.width(), 120);
    EXPECT_EQ(label.height(), 30);
    EXPECT_EQ(label.boundingRect(), QRectF(0, 0, 120, 30));
}

TEST(TextItem, EmptyTextDrawsNothing)
{
    TextItem label;
    label.setSize(200, 50);
    const QImage image = renderItem(&label, 200, 50);
    // With no background colour, the render is compared against black, so any drawn pixel would
    // count.
    EXPECT_EQ(countNot(image, image.rect(), Qt::black), 0);
}

TEST(TextItem, ElidedIsOneLineAndUnelidedWraps)
{
    TextItem label(kLong);
    label.setSize(200, 120);
    label.setFont(14, false);
    const QRect oneLine = inkBox(renderItem(&label, 200, 120), Qt::black);
    // An elided text is one line, less than one line height plus 2 pixels tall, and ends inside
    // the 200-pixel width.
    EXPECT_LT(oneLine.height(), lineHeight(14) + 2);
    EXPECT_LE(oneLine.right(), 199);

    label.setElided(false);
    // `update` is called explicitly after switching eliding off before rendering again.
    label.update();
    const QRect wrapped = inkBox(renderItem(&label, 200, 120), Qt::black);
    // Unelided, the long text wraps to more than two lines, with 4 pixels of slack.
    EXPECT_GT(wrapped.height(), 2 * lineHeight(14) - 4);
}

TEST(TextItem, TopMarginMovesTheBoxOnlyWhileEliding)
{
    TextItem label(QStringLiteral("Temp"));
    label.setSize(200, 60);
    // Renders are 100 high while the label is 60, leaving room for the shifted box.
    const QRect plain = inkBox(renderItem(&label, 200, 100), Qt::black);
    label.setMargins(0, 10, 0, 0);
    const QRect moved = inkBox(renderItem(&label, 200, 100), Qt::black);
    // A top margin of 10 moves the ink down exactly 10 pixels without changing its size.
    EXPECT_EQ(moved.topLeft() - plain.topLeft(), QPoint(0, 10));
    EXPECT_EQ(moved.size(), plain.size());

    label.setElided(false);
    label.update();
    // Without eliding the margin has no effect, and the ink matches the no-margin render.
    EXPECT_EQ(inkBox(renderItem(&label, 200, 100), Qt::black), plain);
}

TEST(TextItem, SideMarginsNarrowTheBox)
{
    TextItem label(QStringLiteral("L"));
    label.setSize(200, 40);
    label.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const QRect atEdge = inkBox(renderItem(&label, 200, 40), Qt::black);
    label.setMargins(QMargins(30, 0, 0, 0));
    // A left margin of 30 moves left-aligned ink exactly 30 pixels right.
    EXPECT_EQ(inkBox(renderItem(&label, 200, 40), Qt::black).left() - atEdge.left(), 30);
    label.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // After this call, right-aligned ink must end at or before 150, which is 200 minus the 50
    // margin, and within 10 pixels of it.
    label.setMargins(0, 0, 50, 0);
    EXPECT_LE(inkBox(renderItem(&label, 200, 40), Qt::black).right(), 150);
    EXPECT_GT(inkBox(renderItem(&label, 200, 40), Qt::black).right(), 140);
}

TEST(TextItem, ColourAndWeight)
{
    TextItem label(QStringLiteral("Bold"));
    label.setSize(200, 60);
    label.setFont(20, false);
    const int thin = countNot(renderItem(&label, 200, 60), QRect(0, 0, 200, 60), Qt::black);
    label.setFont(20, true);
    label.setColor(QColor(255, 0, 0));
    const QImage bold = renderItem(&label, 200, 60);
    // Bold at the same size covers more non-black pixels than the plain weight.
    EXPECT_GT(countNot(bold, bold.rect(), Qt::black), thin);
    bool red = false;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x)
            red = red || sameRgb(bold.pixel(x, y), QColor(255, 0, 0));
    // At least one pixel is exactly the set red, so the colour is drawn unblended somewhere.
    EXPECT_TRUE(red);
}

TEST(WrappedTextItem, WrapsAndIgnoresTheWeight)
{
    WrappedTextItem text;
    EXPECT_EQ(text.boundingRect(), QRectF());
    text.setSize(200, 200);
    text.setText(kLong);
    text.setFontSize(14, false);
    const QImage normal = renderItem(&text, 200, 200);
    // The long text wraps to more than two lines.
    EXPECT_GT(inkBox(normal, Qt::black).height(), 2 * lineHeight(14) - 4);
    text.setFontSize(14, true);
    // The bold flag is stored but changes not a single pixel.
    EXPECT_EQ(renderItem(&text, 200, 200), normal);
    text.setElided(true);
    // Eliding on still gives the same wrapped render.
    EXPECT_EQ(renderItem(&text, 200, 200), normal);

    WrappedTextItem empty(200, 50, QString());
    // A null text given at construction draws nothing.
    EXPECT_EQ(countNot(renderItem(&empty, 200, 50), QRect(0, 0, 200, 50), Qt::black), 0);
}

TEST(WrappedTextItem, TapsGoToTheItemBeneath)
{
    TouchScreen screen;
    PictureDir pictures;
    auto* button = new TextItem(QStringLiteral("under"));
    button->setSize(300, 100);
    button->setPressDisabled(false);
    screen.scene.addItem(button);
    // The wrapped text is a child of the button and covers its whole 300 x 100 area.
    auto* text = new WrappedTextItem(300, 100, kLong, button);
    (void)text;
    int clicks = 0;
    QObject::connect(button, &BaseItem::clicked, [&] { ++clicks; });
    const QPoint p = screen.screenOf(button, QPointF(150, 50));
    screen.press(p);
    screen.release(p);
    // A tap at the centre, over the text, reaches the button exactly once.
    EXPECT_EQ(clicks, 1);
}



} // namespace
