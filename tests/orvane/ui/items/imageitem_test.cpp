// Face choice of picture buttons (normal, pressed, checked, disabled, with
// and without a disabled picture), icons with captions, caption eliding and
// the caption placement of ImageTextItem, all read from rendered pixels.
#include "ItemTestKit.h"

#include "ImageItem.h"
#include "TextItem.h"

#include <gtest/gtest.h>

namespace ORVANE_TEST_UNIT {

// Each face picture is one flat colour, so the face drawn can be told by every pixel matching a
// single colour.
const QColor kNormal(200, 0, 0);
const QColor kPressed(0, 200, 0);
const QColor kDisabled(0, 0, 200);
const QColor kBackground(40, 40, 40);

// DisabledPressedFinger disables the button first and then presses it, to show that the press
// leaves the face unchanged.
enum class State { Rest, Pressed, Checked, Disabled, DisabledChecked, DisabledPressedFinger };

struct FaceCase {
    const char* name;
    bool withPressed;
    bool withDisabled;
    State state;
    QColor expected;
};

class FaceChoice : public ::testing::TestWithParam<FaceCase> {};

TEST_P(FaceChoice, DrawsTheRightPicture)
{
    const FaceCase c = GetParam();
    TouchScreen screen;
    PictureDir pictures;
    // A face that is left out is passed as an empty path.
    auto* button = new ImageItem(pictures.solid("n", 120, 60, kNormal),
                                 c.withPressed ? pictures.solid("p", 120, 60, kPressed) : QString(),
                                 c.withDisabled ? pictures.solid("d", 120, 60, kDisabled) : QString());
    screen.scene.addItem(button);
    button->setPos(300, 300);
    const QPoint finger = screen.screenOf(button, QPointF(60, 30));

    switch (c.state) {
    case State::Rest: break;
    case State::Pressed: screen.press(finger); break;
    case State::Checked: button->setChecked(true); break;
    case State::Disabled: button->setEnabled(false); break;
    case State::DisabledChecked:
        button->setChecked(true);
        button->setEnabled(false);
        break;
    case State::DisabledPressedFinger:
        // A disabled item takes no touches at all.
        button->setEnabled(false);
        screen.press(finger);
        break;
    }
    const QImage image = renderItem(button, 120, 60, kBackground);
    // Every pixel must match the expected face. When one does not, the message shows the centre
    // pixel.
    EXPECT_EQ(countNot(image, image.rect(), c.expected), 0)
        << "pixel " << QColor(image.pixel(60, 30)).name().toStdString();
    // After the finger lifts, the button must fall back to the normal face.
    if (c.state == State::Pressed) {
        screen.release(finger);
        const QImage after = renderItem(button, 120, 60, kBackground);
        EXPECT_EQ(countNot(after, after.rect(), kNormal), 0);
    }
}

// The rows fix the choice of face. With a disabled picture, a disabled button shows it, even when
// checked. Pressed or checked shows the pressed picture when there is one. Without a disabled
// picture, a disabled and checked button still shows the pressed picture. A press on a disabled
// button changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Faces, FaceChoice,
    ::testing::Values(
        FaceCase{"rest", true, true, State::Rest, kNormal},
        FaceCase{"pressed", true, true, State::Pressed, kPressed},
        FaceCase{"pressedWithoutPressedPicture", false, true, State::Pressed, kNormal},
        FaceCase{"checked", true, true, State::Checked, kPressed},
        FaceCase{"checkedWithoutPressedPicture", false, false, State::Checked, kNormal},
        FaceCase{"disabled", true, true, State::Disabled, kDisabled},
        FaceCase{"disabledWhileChecked", true, true, State::DisabledChecked, kDisabled},
        FaceCase{"disabledWithoutDisabledPicture", true, false, State::Disabled, kNormal},
        FaceCase{"disabledCheckedWithoutDisabledPicture", true, false, State::DisabledChecked, kPressed},
        FaceCase{"disabledIgnoresTheFinger", true, false, State::DisabledPressedFinger, kNormal}),
    [](const ::testing::TestParamInfo<FaceCase>& info) { return std::string(info.param.name); });

TEST(ImageItem, WithoutPicturesItIsEmpty)
{
    ImageItem blank;
    EXPECT_TRUE(blank.boundingRect().isEmpty());
    EXPECT_EQ(blank.pixmapWidth(), 0);
    ImageItem fromEmptyPaths{QString(), QString(), QString()};
    EXPECT_TRUE(fromEmptyPaths.boundingRect().isEmpty());
    EXPECT_EQ(fromEmptyPaths.pixmapHeight(), 0);
    // Even with a caption, nothing is drawn when there is no picture.
    fromEmptyPaths.setText(QStringLiteral("nothing"));
    const QImage image = renderItem(&fromEmptyPaths, 50, 50, kBackground);
    EXPECT_EQ(countNot(image, image.rect(), kBackground), 0);

    // A resource path that loads nothing leaves the item empty as well.
    ImageItem unknown(QStringLiteral(":/icon/no_such_picture"), QString(), QString());
    EXPECT_TRUE(unknown.boundingRect().isEmpty());
}

TEST(ImageItem, SetPixmapsChangesSizeAndFace)
{
    PictureDir pictures;
    ImageItem button;
    // This overload takes pixmaps and the next call takes paths. Each sets the item's size from
    // the normal picture.
    button.setPixmaps(QPixmap(pictures.solid("a", 30, 20, kNormal)), QPixmap(), QPixmap());
    EXPECT_EQ(button.boundingRect(), QRectF(0, 0, 30, 20));
    button.setPixmaps(pictures.solid("b", 80, 40, kDisabled), QString(), QString());
    EXPECT_EQ(button.pixmapWidth(), 80);
    EXPECT_EQ(button.pixmapHeight(), 40);
    const QImage image = renderItem(&button, 80, 40, kBackground);
    EXPECT_EQ(countNot(image, image.rect(), kDisabled), 0);
}

TEST(ImageItem, IconIsCentredAndTheCaptionDrawnToo)
{
    PictureDir pictures;
    ImageItem button(pictures.solid("face", 200, 60, Qt::black), QString(), QString());
    button.setIcon(pictures.solid("icon", 20, 10, kDisabled));
    // Returns the bounding box of all pixels in the icon colour.
    const auto iconBox = [](const QImage& image) {
        QRect icon;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (sameRgb(image.pixel(x, y), kDisabled))
                    icon |= QRect(x, y, 1, 1);
        return icon;
    };
    const QImage iconOnly = renderItem(&button, 200, 60, Qt::black);
    // The icon is centred at ((200 - 20) / 2, (60 - 10) / 2) = (90, 25).
    EXPECT_EQ(iconBox(iconOnly), QRect(90, 25, 20, 10));

    // An item with a caption and an icon shows both.
    button.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    button.setMargins(10, 0, 0, 0);
    button.setText(QStringLiteral("Other"));
    const QImage both = renderItem(&button, 200, 60, Qt::black);
    EXPECT_EQ(iconBox(both), QRect(90, 25, 20, 10));
    // Caption ink is looked for only left of the icon, from x 0 to 84. It must start no further
    // left than the 10 px margin.
    const QRect caption = inkBox(both.copy(0, 0, 85, 60), Qt::black);
    EXPECT_FALSE(caption.isEmpty());
    EXPECT_GE(caption.left(), 10);
    EXPECT_NE(both, iconOnly);
}

TEST(ImageItem, CaptionIsCutToThePictureWidthInBothModes)
{
    PictureDir pictures;
    const QString longText = QStringLiteral("The quick brown fox jumps over the lazy dog again and again");
    // The caption is cut to the picture width both with and without elision.
    for (bool elided : {true, false}) {
        ImageItem button(pictures.solid("face", 200, 120, Qt::black), QString(), QString());
        button.setFont(14, false);
        button.setElided(elided);
        button.setText(longText);
        const QImage image = renderItem(&button, 200, 120, Qt::black);
        const QRect ink = inkBox(image, Qt::black);
        ASSERT_FALSE(ink.isEmpty());
        // One line only, vertically centred: it was shortened, not wrapped.
        QFont font;
        font.setPointSize(14);
        // Ink shorter than one line plus 2 px means only a single line was drawn.
        EXPECT_LT(ink.height(), QFontMetrics(font).height() + 2) << elided;
        // The caption is centred within 6 px of y 60, half the 120 px height.
        EXPECT_NEAR(ink.center().y(), 60, 6) << elided;
    }
}

// A caption cut short is cut to the room between its margins, as the
// painter would cut it there: its ellipsis shows before the right margin,
// and nothing is drawn in either margin (an input box's text keeps clear of
// its border).
TEST(ImageItem, ACutCaptionEndsWithinItsMargins)
{
    PictureDir pictures;
    const QString longText = QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    ImageItem box(pictures.solid("face", 200, 60, Qt::black), QString(), QString());
    box.setFont(18, false);
    box.setColor(Qt::white);
    box.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    box.setMargins(16, 0, 16, 0);
    box.setElided(true);
    box.setText(longText);
    const QImage drawn = renderItem(&box, 200, 60, Qt::black);

    // The expected picture is painted directly with the default font at 18 points, eliding to the
    // 168 px room (200 - 16 - 16).
    QImage expected(200, 60, QImage::Format_ARGB32);
    expected.fill(Qt::black);
    {
        QPainter painter(&expected);
        QFont font = painter.font();
        font.setPointSize(18);
        painter.setFont(font);
        painter.setPen(Qt::white);
        const QRect room(16, 0, 168, 60);
        painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         painter.fontMetrics().elidedText(longText, Qt::ElideRight, room.width()));
    }
    EXPECT_EQ(countNot(drawn, QRect(0, 0, 16, 60), Qt::black), 0);
    EXPECT_EQ(countNot(drawn, QRect(184, 0, 16, 60), Qt::black), 0);
    // The whole image must be equal, so the cut, position and colour all have to match.
    EXPECT_TRUE(drawn == expected) << "the caption is not the one cut to its room";
}

TEST(ImageItem, MarginsShowAtTheNextRepaintAndMoveTheCaption)
{
    PictureDir pictures;
    ImageItem button(pictures.solid("face", 200, 100, Qt::black), QString(), QString());
    button.setText(QStringLiteral("Go"));
    const QRect plain = inkBox(renderItem(&button, 200, 100, Qt::black), Qt::black);
    button.setMargins(0, 40, 0, 0);
    const QRect moved = inkBox(renderItem(&button, 200, 100, Qt::black), Qt::black);
    // A 40 px top margin moves the caption down 20 px, because it stays centred in the height left
    // below the margin.
    EXPECT_EQ(moved.topLeft() - plain.topLeft(), QPoint(0, 20));
}

TEST(ImageItem, CaptionStyle)
{
    PictureDir pictures;
    ImageItem button(pictures.solid("face", 200, 80, Qt::black), QString(), QString());
    button.setText(QStringLiteral("Wide"));
    button.setColor(QColor(255, 255, 0));
    button.setFont(20, true);
    EXPECT_EQ(button.fontSize(), 20);
    EXPECT_TRUE(button.isBold());
    const QImage normal = renderItem(&button, 200, 80, Qt::black);
    EXPECT_GT(countNot(normal, normal.rect(), Qt::black), 0);
    bool yellow = false;
    for (int y = 0; y < 80 && !yellow; ++y)
        for (int x = 0; x < 200 && !yellow; ++x)
            yellow = sameRgb(normal.pixel(x, y), QColor(255, 255, 0));
    EXPECT_TRUE(yellow);
    // Letter spacing of 200 must make the caption ink wider than at normal spacing.
    button.setLetterSpacing(200);
    const QRect spaced = inkBox(renderItem(&button, 200, 80, Qt::black), Qt::black);
    EXPECT_GT(spaced.width(), inkBox(normal, Qt::black).width());
    button.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Left alignment with no margin puts the ink within 3 px of the left edge.
    EXPECT_LE(inkBox(renderItem(&button, 200, 80, Qt::black), Qt::black).left(), 3);
}

TEST(ImageTextItem, CaptionPlacementByLayout)
{
    PictureDir pictures;
    const QString face = pictures.solid("face", 100, 40, kNormal);
    struct Case { int layout; QPointF pos; };
    // Layout 3 puts the caption right of the picture at (100, 5), and layout 1 puts it at (0, 20).
    // Layouts 0 and 7 leave it at the origin. The default position, below the picture, is checked
    // after the loop.
    for (Case c : {Case{3, {100, 5}}, Case{1, {0, 20}}, Case{0, {0, 0}}, Case{7, {0, 0}}}) {
        ImageTextItem item(face, QString(), QString(), QStringLiteral("Caption"), c.layout);
        EXPECT_EQ(item.caption->pos(), c.pos) << c.layout;
        EXPECT_TRUE(item.caption->isPressDisabled());
        EXPECT_EQ(item.caption->text(), QStringLiteral("Caption"));
        EXPECT_EQ(item.boundingRect(), QRectF(0, 0, 100, 40));
        item.caption->setSize(100, 30);
        // The bounding rect is the picture height plus the caption height, 40 + 30, wherever the
        // layout put the caption.
        EXPECT_EQ(item.boundingRect(), QRectF(0, 0, 100, 70));
    }
    ImageTextItem below(face, QString(), QString(), QStringLiteral("Below"));
    EXPECT_EQ(below.caption->pos(), QPointF(0, 40));
    // Built from a size alone, the item still puts its caption below the 48 px height, and its
    // rect is that size.
    ImageTextItem sized(64, 48);
    EXPECT_EQ(sized.caption->pos(), QPointF(0, 48));
    EXPECT_EQ(sized.boundingRect(), QRectF(0, 0, 64, 48));
}

TEST(ImageTextItem, CaptionIsElidedInTheMiddle)
{
    PictureDir pictures;
    ImageTextItem item(pictures.solid("face", 100, 40, Qt::black), QString(), QString(),
                       QStringLiteral("left_part_of_a_long_name_right"), 1);
    item.caption->setSize(100, 20);
    item.caption->setFont(12, false);
    QFont font;
    font.setPointSize(12);
    const QString middle = QFontMetrics(font).elidedText(item.caption->text(), Qt::ElideMiddle, 100);
    const QString right = QFontMetrics(font).elidedText(item.caption->text(), Qt::ElideRight, 100);
    // The name must be long enough that middle and right elision differ, or the comparison would
    // prove nothing.
    ASSERT_NE(middle, right);
    // The reference draws the text that is already middle-elided, with its own elision turned off.
    TextItem reference(middle);
    reference.setSize(100, 20);
    reference.setFont(12, false);
    reference.setElided(false);
    const QImage shown = renderItem(item.caption, 100, 20, Qt::black);
    EXPECT_EQ(shown, renderItem(&reference, 100, 20, Qt::black));
}



} // namespace
