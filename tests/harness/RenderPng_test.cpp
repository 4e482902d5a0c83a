// The renders' PNG writer: a file it writes reads back, through Qt's own
// PNG reader, as the picture it was given, whatever its size and format.
#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

#include "RenderPng.h"

namespace ORVANE_TEST_UNIT {

struct PictureCase {
    const char* name;
    int width;
    int height;
    QImage::Format format;
    bool translucent; // some pixels not opaque
};

// Every pixel of its own colour where the size allows: a row or a channel
// out of place shows.
QImage picture(const PictureCase& c)
{
    QImage image(c.width, c.height, QImage::Format_ARGB32);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            image.setPixel(x, y, qRgba((x * 7 + y) & 0xff, (y * 13 + x / 3) & 0xff, (x ^ y) & 0xff,
                                       c.translucent && (x + y) % 3 == 0 ? (x * 5) & 0x7f : 0xff));
    if (c.width >= 200) {
        // A screen's kind of content over the colours: flat areas, a
        // gradient, antialiased text.
        QPainter painter(&image);
        painter.fillRect(20, 20, c.width / 2, c.height / 3, QColor(0x20, 0x28, 0x30));
        QLinearGradient gradient(0, 0, c.width, 0);
        gradient.setColorAt(0, Qt::white);
        gradient.setColorAt(1, QColor(0x10, 0x80, 0xf0));
        painter.fillRect(0, c.height - 60, c.width, 40, gradient);
        painter.setPen(Qt::white);
        painter.setFont(QFont(QString(), 24));
        painter.drawText(40, 80, QStringLiteral("Bitte warten Sie: 215 °C"));
    }
    return image.convertToFormat(c.format);
}

class RenderPngRoundTrip : public ::testing::TestWithParam<PictureCase> {};

TEST_P(RenderPngRoundTrip, ReadsBackAsTheRenderWasDrawn)
{
    const PictureCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("render.png"));
    const QImage drawn = picture(c);
    ASSERT_TRUE(saveScreenPng(drawn, path));
    QImage read;
    ASSERT_TRUE(read.load(path, "PNG"));
    EXPECT_FALSE(read.hasAlphaChannel());
    ASSERT_EQ(read.size(), drawn.size());
    const QImage expected = drawn.convertToFormat(QImage::Format_RGB32);
    const QImage got = read.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            ASSERT_EQ(got.pixel(x, y), expected.pixel(x, y)) << "at " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, RenderPngRoundTrip,
    ::testing::Values(PictureCase{"Screen", 1024, 600, QImage::Format_ARGB32, false},
                      PictureCase{"ScreenRgb32", 1024, 600, QImage::Format_RGB32, false},
                      PictureCase{"OddSizePremultiplied", 7, 5, QImage::Format_ARGB32_Premultiplied, false},
                      PictureCase{"OneRow", 33, 1, QImage::Format_ARGB32, false},
                      PictureCase{"Rgb888", 13, 11, QImage::Format_RGB888, false},
                      PictureCase{"Translucent", 17, 9, QImage::Format_ARGB32, true},
                      PictureCase{"TranslucentPremultiplied", 17, 9, QImage::Format_ARGB32_Premultiplied, true}),
    [](const ::testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

// A file that cannot be written is said so.
TEST(RenderPng, AFileThatCannotBeWrittenIsAFailure)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    EXPECT_FALSE(saveScreenPng(image, dir.filePath(QStringLiteral("no/such/folder/render.png"))));
    EXPECT_FALSE(saveScreenPng(QImage(), dir.filePath(QStringLiteral("empty.png"))));
}

} // namespace ORVANE_TEST_UNIT
