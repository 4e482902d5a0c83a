// The font families the program asks for resolve, through the checkout's
// fontconfig file, to installed fonts that hold the glyphs of Chinese,
// Japanese and Korean text as well as Latin text.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

namespace ORVANE_TEST_UNIT {

const QStringList kPackagedFamilies = {"DejaVu Sans", "WenQuanYi Zen Hei"};

struct Sample {
    const char* language;
    QString text;
    bool cjk;
};

const Sample kSamples[] = {
    {"Chinese (simplified)", QString::fromUtf8("打印完成，请取出模型"), true},
    {"Chinese (traditional)", QString::fromUtf8("列印機溫度過高"), true},
    {"Japanese", QString::fromUtf8("フィラメントを交換してください。ノズル温度"), true},
    {"Korean", QString::fromUtf8("프린터 준비 완료, 필라멘트 교체"), true},
    {"Latin", QString::fromUtf8("Print finished 210°C, Düse heizt"), false},
};

// Lays the text out in the font and returns its glyph runs.
QList<QGlyphRun> layOut(const QFont& font, const QString& text)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return layout.glyphRuns();
}

TEST(Fonts, FontconfigFileOfTheCheckoutIsInUse)
{
    // The test main points FONTCONFIG_FILE at etc/fonts.conf unless the
    // caller chose another file on purpose.
    const QString file = QString::fromLocal8Bit(qgetenv("FONTCONFIG_FILE"));
    const QString ours = QStringLiteral(ORVANE_SOURCE_DIR "/etc/fonts.conf");
    if (file != ours)
        GTEST_SKIP() << "FONTCONFIG_FILE set by the caller to " << file.toStdString();
    EXPECT_TRUE(QFileInfo(file).isFile());
    // the packaged fonts are there
    const QStringList families = QFontDatabase().families();
    for (const QString& f : kPackagedFamilies)
        EXPECT_TRUE(families.contains(f)) << f.toStdString();
}

TEST(Fonts, ProgramFamiliesResolveToPackagedFonts)
{
    for (const char* family : {"sansCNFamily", "Code2000", "WenQuanYi Zen Hei"}) {
        QFont font(QString::fromLatin1(family));
        font.setPointSize(18);
        const QString resolved = QFontInfo(font).family();
        EXPECT_TRUE(kPackagedFamilies.contains(resolved)) << family << " resolved to " << resolved.toStdString();
    }
    EXPECT_EQ(QFontInfo(QFont("WenQuanYi Zen Hei")).family(), "WenQuanYi Zen Hei");
}

TEST(Fonts, EverySampleTextHasAGlyphForEveryCharacter)
{
    for (const char* family : {"sansCNFamily", "Code2000", "WenQuanYi Zen Hei"}) {
        QFont font(QString::fromLatin1(family));
        font.setPointSize(18);
        for (const Sample& s : kSamples) {
            SCOPED_TRACE(std::string(family) + " / " + s.language);
            const QList<QGlyphRun> runs = layOut(font, s.text);
            ASSERT_FALSE(runs.isEmpty());
            int glyphs = 0;
            bool cjkFontUsed = false;
            for (const QGlyphRun& run : runs) {
                const QString used = run.rawFont().familyName();
                cjkFontUsed |= used == "WenQuanYi Zen Hei";
                EXPECT_TRUE(kPackagedFamilies.contains(used)) << used.toStdString();
                for (quint32 index : run.glyphIndexes()) {
                    EXPECT_NE(index, 0u) << "missing glyph in " << used.toStdString();
                    ++glyphs;
                }
            }
            EXPECT_GE(glyphs, s.text.size() - s.text.count(' ') - 2);
            if (s.cjk) {
                EXPECT_TRUE(cjkFontUsed);
            }
        }
    }
}

TEST(Fonts, CjkTextDrawsInkInEveryCharacterCell)
{
    // Each character of the sample, drawn alone, puts ink on the image: a
    // missing glyph would draw an empty box outline or nothing, and boxes
    // are caught by the glyph test above.
    QFont font("sansCNFamily");
    font.setPixelSize(32);
    for (const Sample& s : kSamples) {
        for (const QChar ch : s.text) {
            if (ch.isSpace() || ch.isPunct())
                continue;
            QImage img(48, 48, QImage::Format_ARGB32);
            img.fill(Qt::black);
            QPainter p(&img);
            p.setFont(font);
            p.setPen(Qt::white);
            p.drawText(img.rect(), Qt::AlignCenter, QString(ch));
            p.end();
            int lit = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    lit += qGray(img.pixel(x, y)) > 128;
            EXPECT_GT(lit, 10) << s.language << " character U+" << std::hex << ch.unicode();
        }
    }
}

} // namespace
