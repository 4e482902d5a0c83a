// The levelling grid on rendered pixels: every value text in its cell, in
// the probe's serpentine order, read from the configuration store's cached
// values, and the out-of-range colouring.
#include "ItemTestKit.h"

#include "Config.h"
#include "GridDataItem.h"
#include "TextItem.h"

#include <qmsdk/Singleton.h>
#include <gtest/gtest.h>

namespace ORVANE_TEST_UNIT {

// The grid's picture is filled with this colour and the expected cells are rendered on it, so only
// text pixels differ.
const QColor kGridBackground(30, 36, 48);

// The key number shown in each cell, as the probe visits the points.
const int kKeys25[5][5] = {
    {5, 4, 3, 2, 1},
    {6, 7, 8, 9, 10},
    {15, 14, 13, 12, 11},
    {16, 17, 18, 19, 20},
    {25, 24, 23, 22, 21},
};
// The same serpentine holds for 12 points. Row 0 runs right to left, and each row turns round at
// the end of the row above.
const int kKeys12[3][4] = {
    {4, 3, 2, 1},
    {5, 6, 7, 8},
    {12, 11, 10, 9},
};

// Key 1 gives "0.03", key 3 gives "-0.09" and key 25 gives "0.75". Each key yields a distinct
// text, and every third key is negative.
QString valueOf(int key) { return QStringLiteral("%1.%2").arg(key % 3 == 0 ? "-0" : "0").arg(key * 3, 2, 10, QChar('0')); }

// A cell as it must look: the value drawn alone by a label of the cell's size.
QImage expectedCell(const QString& text, QColor color = Qt::white)
{
    // The label is rendered on the grid background at the cell's own size, so the copy cut from
    // the grid must match it pixel for pixel.
    TextItem label(text);
    label.setSize(160, 27);
    label.setFont(18, false);
    label.setColor(color);
    return renderItem(&label, 160, 27, kGridBackground);
}

QImage cellOf(const QImage& grid, int row, int column)
{
    // Cells step 158 px across and 84 px down from a 25 px top offset. Row 4, column 4 therefore
    // starts at (632, 361), where the last text sits.
    return grid.copy(column * 158, row * 84 + 25, 160, 27);
}

// Keys are 1-based, so ZPos1 is element 0 of levelHeights25().
void setZPos(int key, const QString& value)
{
    *levelHeights25()[key - 1] = value;
}

void setZ12(int key, const QString& value)
{
    // Writes go straight to the fields of the shared configuration object. The grid reads them
    // only when loadPoints12 runs.
    Config* config = qmsdk::Singleton<Config>::instance();
    QString* fields[12] = {&config->Z12Point1, &config->Z12Point2, &config->Z12Point3, &config->Z12Point4,
        &config->Z12Point5, &config->Z12Point6, &config->Z12Point7, &config->Z12Point8, &config->Z12Point9,
        &config->Z12Point10, &config->Z12Point11, &config->Z12Point12};
    *fields[key - 1] = value;
}

TEST(GridDataItem, TwentyFivePointsInSerpentineOrder)
{
    PictureDir pictures;
    for (int key = 1; key <= 25; ++key)
        setZPos(key, valueOf(key));
    GridDataItem grid(25);
    grid.setBackground(pictures.solid("grid", 792, 420, kGridBackground));
    EXPECT_EQ(grid.boundingRect(), QRectF(0, 0, 792, 420));
    ASSERT_EQ(grid.childItems().size(), 25);
    EXPECT_EQ(grid.childItems().last()->pos(), QPointF(632, 361));
    grid.loadPoints25();

    const QImage image = renderItem(&grid, 792, 420, Qt::black);
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 5; ++column) {
            const int key = kKeys25[row][column];
            EXPECT_EQ(cellOf(image, row, column), expectedCell(valueOf(key)))
                << "row " << row << " column " << column << " should show ZPos" << key;
        }
    // Nothing is drawn between the cells.
    EXPECT_EQ(countNot(image, QRect(0, 0, 792, 25), kGridBackground), 0);
    // The band from y 52 (bottom of the row 0 cells, 25 + 27) to y 109 (top of the row 1 cells, 84
    // + 25) must also be background.
    EXPECT_EQ(countNot(image, QRect(0, 52, 792, 25 + 32), kGridBackground), 0);
}

TEST(GridDataItem, ShowsAChangedValueOnlyAfterReloading)
{
    PictureDir pictures;
    for (int key = 1; key <= 25; ++key)
        setZPos(key, QStringLiteral("0"));
    GridDataItem grid(25);
    grid.setBackground(pictures.solid("grid", 792, 420, kGridBackground));
    grid.loadPoints25();
    // The value changes after loading, so the first render must still show the old value.
    setZPos(1, QStringLiteral("0.37"));
    // ZPos1 sits in the top right cell.
    EXPECT_EQ(cellOf(renderItem(&grid, 792, 420), 0, 4), expectedCell(QStringLiteral("0")));
    grid.loadPoints25();
    EXPECT_EQ(cellOf(renderItem(&grid, 792, 420), 0, 4), expectedCell(QStringLiteral("0.37")));
}

TEST(GridDataItem, TwelvePointsInFourColumns)
{
    PictureDir pictures;
    for (int key = 1; key <= 12; ++key)
        setZ12(key, valueOf(key));
    GridDataItem grid(12);
    grid.setBackground(pictures.solid("grid", 640, 252, kGridBackground));
    ASSERT_EQ(grid.childItems().size(), 12);
    // The last of the 12 texts sits at column 3, row 2, which gives (3 x 158, 2 x 84 + 25) = (474,
    // 193).
    EXPECT_EQ(grid.childItems().last()->pos(), QPointF(474, 193));
    grid.loadPoints12();
    const QImage image = renderItem(&grid, 640, 252);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(cellOf(image, row, column), expectedCell(valueOf(kKeys12[row][column])))
                << "row " << row << " column " << column;
}

TEST(GridDataItem, OtherCountsAndTheDefaultPicture)
{
    EXPECT_TRUE(GridDataItem(0).childItems().isEmpty());
    EXPECT_TRUE(GridDataItem(-3).childItems().isEmpty());
    // Counts above 25 are held at 25 texts, while zero and negative counts make none.
    EXPECT_EQ(GridDataItem(40).childItems().size(), 25);
    GridDataItem seven(7);
    ASSERT_EQ(seven.childItems().size(), 7);
    // The seventh text sits in row 1, column 2, so this count is laid out four to a row.
    EXPECT_EQ(seven.childItems().at(6)->pos(), QPointF(2 * 158, 84 + 25));
    // Loading a 12-point grid into fewer texts fills what there is.
    seven.loadPoints12();
    // No expectation follows these loads; they only need to return.
    seven.loadPoints25();
    // With no background set, the item takes the size of the built-in 12-point picture.
    EXPECT_EQ(QPixmap(QStringLiteral(":/icon/data_12")).size(), seven.boundingRect().size().toSize());
}

TEST(GridDataItem, ValuesBeyondOneAreRed)
{
    PictureDir pictures;
    for (int key = 1; key <= 25; ++key)
        setZPos(key, QStringLiteral("1.5"));
    GridDataItem grid(25);
    grid.setBackground(pictures.solid("grid", 792, 420, kGridBackground));
    grid.loadPoints25();
    const QColor red(239, 79, 107);
    struct Case { int index; float value; bool red; };
    // Exactly 1 and -1 stay white; only a magnitude above 1 turns red. The index picks a text in
    // creation order, here row 0, columns 0 to 4.
    for (Case c : {Case{0, 1.0f, false}, Case{1, 1.01f, true}, Case{2, -1.0f, false}, Case{3, -1.2f, true},
                   Case{4, 0.0f, false}}) {
        grid.setValueColor(c.index, c.value);
        EXPECT_EQ(cellOf(renderItem(&grid, 792, 420), 0, c.index),
                  expectedCell(QStringLiteral("1.5"), c.red ? red : QColor(Qt::white)))
            << c.value;
    }
    // No expectations follow: indices outside 0 to 24 only need to return.
    grid.setValueColor(25, 3.0f);
    grid.setValueColor(-1, 3.0f);
}



} // namespace
