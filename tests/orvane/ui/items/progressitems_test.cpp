// Progress bar fill, the heating gauge's ring and the two percentage gauges,
// checked on rendered pixels. The heating gauge's 104 x 104 face comes from
// this test's own resource file (a transparent picture), so only the ring
// and the texts show.
#include "ItemTestKit.h"

#include "FilamentPercentItem.h"
#include "HeatingProgressItem.h"
#include "PrintProgressBar.h"
#include "TextItem.h"

#include <QtMath>
#include <gtest/gtest.h>

namespace ORVANE_TEST_UNIT {

// The colour expected on ring pixels; `ringColourAt` compares sampled pixels with it, and the
// empty gauge must contain none of it.
const QColor kRing(0, 231, 178);
// Every render is filled with this first, so wherever the gauge's transparent face shows, the
// pixel reads this colour.
const QColor kBackground(40, 40, 40);

// A picture whose every column has its own colour, to tell a cut picture
// from a squeezed one.
QString columnRamp(PictureDir& dir, const QString& name, int w, int h)
{
    // Red is 255 in every column, so `filledColumns` can count fill pixels by red alone; green is
    // x modulo 256 and blue is x / 256 * 100, so column 37 is (255, 37, 0) and column 300 is (255,
    // 44, 100), unique for widths up to 512.
    QImage image(w, h, QImage::Format_ARGB32);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            image.setPixel(x, y, qRgb(255, x % 256, x / 256 * 100));
    // The picture is saved in the test's picture directory, and the returned path is what the
    // items' pixmap setters take.
    const QString path = dir.path(name + ".png");
    image.save(path);
    return path;
}

// Counts the columns of one row whose red is exactly 255; dark grey track pixels and the
// background have lower red, so only fill pixels count.
int filledColumns(const QImage& image, int row)
{
    int n = 0;
    for (int x = 0; x < image.width(); ++x)
        if (qRed(image.pixel(x, row)) == 255)
            ++n;
    return n;
}

TEST(PrintProgressBar, FillIsCutFromTheFullBarNeverStretched)
{
    PictureDir pictures;
    PrintProgressBar bar;
    // Track and fill are both 500 x 20, and the bounding rectangle is expected to match that size.
    bar.setPixmaps(pictures.solid("track", 500, 20, Qt::darkGray), columnRamp(pictures, "fill", 500, 20));
    EXPECT_EQ(bar.boundingRect(), QRectF(0, 0, 500, 20));

    struct Case { int percent; int columns; };
    // On a 500-wide bar each percent is 5 columns, so 37 % gives 185 and 1 % gives 5; 0 and 100
    // check both ends.
    for (Case c : {Case{0, 0}, Case{1, 5}, Case{37, 185}, Case{99, 495}, Case{100, 500}}) {
        bar.setProgress(c.percent);
        const QImage image = renderItem(&bar, 500, 20, kBackground);
        // Row 10 is the middle of the 20-high bar.
        EXPECT_EQ(filledColumns(image, 10), c.columns) << c.percent << "%";
        if (c.columns > 0) {
            // Column x of the bar shows column x of the full-bar picture.
            const int last = c.columns - 1;
            // A squeezed fill would show a later picture column at its last pixel; at 37 % column
            // 184 must read (255, 184, 0).
            EXPECT_EQ(QColor(image.pixel(last, 10)), QColor(255, last % 256, last / 256 * 100));
        }
        // The right-most column stays track grey unless the bar is full.
        EXPECT_TRUE(sameRgb(image.pixel(499, 10), Qt::darkGray) || c.columns == 500);
    }
}

TEST(PrintProgressBar, TheSameValueAgainDoesNotRepaint)
{
    QGraphicsScene scene;
    PictureDir pictures;
    auto* bar = new PrintProgressBar();
    bar->setPixmaps(pictures.solid("track", 100, 10, Qt::darkGray), pictures.solid("fill", 100, 10, Qt::red));
    scene.addItem(bar);
    // The first value is set and its repaint flushed before connecting, so only later changes are
    // counted.
    bar->setProgress(40);
    QApplication::processEvents();
    int changes = 0;
    QObject::connect(&scene, &QGraphicsScene::changed, [&] { ++changes; });
    // Setting the same 40 again must schedule no update at all.
    bar->setProgress(40);
    QApplication::processEvents();
    EXPECT_EQ(changes, 0);
    bar->setProgress(41);
    QApplication::processEvents();
    // A real change yields exactly one `changed` signal after events are processed.
    EXPECT_EQ(changes, 1);
}

// Ring pixels of the gauge: those that differ from the gauge at 0 %.
std::vector<QPoint> ringPixels(HeatingProgressItem& gauge, int percent, const QImage& empty)
{
    // Each pixel of a fresh render is compared with the 0 % render, so the face and texts cancel
    // out and only ring pixels remain.
    gauge.setProgress(percent);
    const QImage image = renderItem(&gauge, 104, 104, kBackground);
    std::vector<QPoint> changed;
    for (int y = 0; y < 104; ++y)
        for (int x = 0; x < 104; ++x)
            if (image.pixel(x, y) != empty.pixel(x, y))
                changed.push_back(QPoint(x, y));
    return changed;
}

bool ringColourAt(HeatingProgressItem& gauge, double degreesClockwiseFrom12)
{
    // Angles are measured clockwise from the top and mapped to radius 50 around centre (52, 52).
    // 90° gives (102, 52) and 180° gives (52, 102); cosine is subtracted because screen y grows
    // downward.
    const double a = qDegreesToRadians(degreesClockwiseFrom12);
    const int x = qRound(52 + 50 * std::sin(a));
    const int y = qRound(52 - 50 * std::cos(a));
    const QImage image = renderItem(&gauge, 104, 104, kBackground);
    return sameRgb(image.pixel(x, y), kRing);
}

TEST(HeatingProgressItem, RingFillsClockwiseFromTwelveOClock)
{
    HeatingProgressItem gauge;
    ASSERT_EQ(gauge.boundingRect(), QRectF(0, 0, 104, 104));
    const QImage empty = renderItem(&gauge, 104, 104, kBackground);
    // Even at 0 % something other than the background is drawn.
    EXPECT_EQ(countNot(empty, QRect(0, 0, 104, 104), kBackground) > 0, true); // the divider line
    // At 0 % no pixel has the ring colour.
    EXPECT_EQ(countNot(empty, QRect(0, 0, 104, 104), kRing), 104 * 104);

    const std::vector<QPoint> full = ringPixels(gauge, 100, empty);
    for (QPoint p : full) {
        // Pixel centres (+0.5) are measured from the gauge centre; the 47 to 53 band is the 48 to
        // 52 ring plus one antialiased pixel on each side.
        const double r = std::hypot(p.x() + 0.5 - 52, p.y() + 0.5 - 52);
        EXPECT_GE(r, 47.0) << p.x() << "," << p.y();
        EXPECT_LE(r, 53.0) << p.x() << "," << p.y();
    }
    // A ring of radii 48 to 52, its two edges antialiased.
    const double area = M_PI * (52 * 52 - 48 * 48);
    // The ring's area is π(2704 − 2304) = 400π ≈ 1257 pixels. The lower bound allows 100 fewer;
    // the upper bound adds one pixel-wide band along both edges, 2π·100 ≈ 628.
    EXPECT_GT(static_cast<double>(full.size()), area - 100);
    EXPECT_LT(static_cast<double>(full.size()), area + 2 * M_PI * (52 + 48));
    for (double angle : {10.0, 80.0, 100.0, 180.0, 270.0, 350.0})
        EXPECT_TRUE(ringColourAt(gauge, angle)) << angle;

    const std::vector<QPoint> quarter = ringPixels(gauge, 25, empty);
    // A quarter fill should change about a quarter of the full ring's pixels, within 80.
    EXPECT_NEAR(static_cast<double>(quarter.size()), full.size() / 4.0, 80);
    // At 25 % the arc runs from 12 to 3 o'clock, so changed pixels stay right of centre and above
    // it, with a pixel of slack for the antialiased ends.
    for (QPoint p : quarter) {
        EXPECT_GE(p.x(), 51) << p.x() << "," << p.y();
        EXPECT_LE(p.y(), 53) << p.x() << "," << p.y();
    }
    for (double angle : {5.0, 45.0, 85.0})
        EXPECT_TRUE(ringColourAt(gauge, angle)) << angle;
    // Points past 90° lie outside the quarter arc.
    for (double angle : {95.0, 180.0, 270.0, 355.0})
        EXPECT_FALSE(ringColourAt(gauge, angle)) << angle;

    // Going back to 0 leaves no pixel that differs from the empty render.
    EXPECT_TRUE(ringPixels(gauge, 0, empty).empty());
}

TEST(HeatingProgressItem, TemperaturesShowWithTheDegreeSign)
{
    HeatingProgressItem gauge;
    EXPECT_EQ(gauge.currentTemp(), 0);
    gauge.setCurrentTemp(215);
    // A negative target is accepted and keeps its minus sign in the text.
    gauge.setTargetTemp(-5);
    EXPECT_EQ(gauge.currentTemp(), 215);
    QStringList texts;
    // Every child is taken to be a `TextItem`; the expected list has the current temperature first
    // and the target second.
    for (QGraphicsItem* child : gauge.childItems())
        texts << static_cast<TextItem*>(child)->text();
    EXPECT_EQ(texts, (QStringList{QString::fromUtf8("215\xC2\xB0" "C"), QString::fromUtf8("-5\xC2\xB0" "C")}));
}

TEST(HeatingProgressItem, ATapIsReportedOnceAtRelease)
{
    TouchScreen screen;
    auto* gauge = new HeatingProgressItem();
    screen.scene.addItem(gauge);
    gauge->setPos(600, 300);
    int clicks = 0;
    QObject::connect(gauge, &HeatingProgressItem::clicked, [&] { ++clicks; });
    // The point (52, 70) lies on the gauge face below its centre, and `screenOf` maps it through
    // the view to panel coordinates.
    const QPoint p = screen.screenOf(gauge, QPointF(52, 70));
    screen.press(p);
    // Pressing alone reports nothing; the click comes only with the release.
    EXPECT_EQ(clicks, 0);
    screen.release(p);
    EXPECT_EQ(clicks, 1);
}

TEST(FilamentPercentItem, FillsFromTheBottomAndShowsFullAtAHundred)
{
    PictureDir pictures;
    FilamentPercentItem gauge;
    // The gauge has no size until its background picture is set.
    EXPECT_TRUE(gauge.boundingRect().isEmpty());
    gauge.setBackgroundPixmap(pictures.solid("bg", 40, 100, Qt::darkGray));
    gauge.setFillPixmap(pictures.solid("fill", 40, 100, Qt::green));
    EXPECT_EQ(gauge.boundingRect(), QRectF(0, 0, 40, 100));

    struct Case { int percent; int rows; };
    // Out-of-range values are clamped: −10 fills 0 rows and 130 fills all 100.
    for (Case c : {Case{0, 0}, Case{-10, 0}, Case{50, 50}, Case{33, 33}, Case{100, 100}, Case{130, 100}}) {
        gauge.setPercent(c.percent);
        const QImage image = renderItem(&gauge, 40, 100, kBackground);
        int rows = 0;
        for (int y = 0; y < 100; ++y)
            rows += sameRgb(image.pixel(20, y), Qt::green) ? 1 : 0;
        EXPECT_EQ(rows, c.rows) << c.percent << "%";
        if (c.rows > 0 && c.rows < 100) {
            // The fill grows from the bottom: at 33 % rows 67 to 99 are green, and row 66 just
            // above them is grey.
            EXPECT_TRUE(sameRgb(image.pixel(20, 99), Qt::green));
            EXPECT_TRUE(sameRgb(image.pixel(20, 99 - c.rows), Qt::darkGray));
        }
    }
}

TEST(FilamentPercentAlignItem, ShowsTheRightHandEndOfTheFillAgainstTheLeftEdge)
{
    PictureDir pictures;
    FilamentPercentAlignItem gauge;
    EXPECT_TRUE(gauge.boundingRect().isEmpty());
    gauge.setBackgroundPixmap(pictures.solid("bg", 200, 20, Qt::darkGray));
    gauge.setFillPixmap(columnRamp(pictures, "fill", 200, 20));

    struct Case { int percent; int columns; };
    // On a 200-wide gauge, 25 % gives 50 columns and 150 % is held at the full 200.
    for (Case c : {Case{0, 0}, Case{50, 100}, Case{25, 50}, Case{100, 200}, Case{150, 200}}) {
        gauge.setPercent(c.percent);
        const QImage image = renderItem(&gauge, 200, 20, kBackground);
        EXPECT_EQ(filledColumns(image, 10), c.columns) << c.percent << "%";
        if (c.columns > 0) {
            // Column 0 shows fill column (200 - columns).
            const int source = 200 - c.columns;
            EXPECT_EQ(QColor(image.pixel(0, 10)), QColor(255, source % 256, source / 256 * 100));
        }
    }
}



} // namespace
