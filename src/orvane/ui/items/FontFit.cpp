// See FontFit.h.
#include "FontFit.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QTextLayout>
#include <QTextOption>

#include "ImageItem.h"

namespace {

// Measured as the items draw: the application's font at that size, on an
// image of the screen's resolution.
QImage& canvas()
{
    // One shared image is the paint device for every measurement below; nothing is ever drawn on
    // its 8 x 8 pixels.
    static QImage image(8, 8, QImage::Format_ARGB32);
    return image;
}

QFont fontAt(int pointSize, bool bold)
{
    QFont font = QGuiApplication::font();
    font.setPointSize(pointSize);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

int widestWord(const QString& text, int pointSize, bool bold)
{
    const QFontMetrics metrics(fontAt(pointSize, bold), &canvas());
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    int widest = 0;
    // Any run of whitespace, newlines included, splits words and empty pieces are dropped, so
    // empty or blank text gives 0 and fits any width.
    for (const QString& word : text.split(blanks, Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    return widest;
}

// Whether the painter's word wrap, breaking only between words, lays the
// text out within width x height.
bool wrapsWithin(const QString& text, int pointSize, bool bold, int width, int height)
{
    // Checked first because WordWrap never breaks inside a word: an overlong word spills past
    // width without adding a line, so the line count alone would let it pass.
    if (widestWord(text, pointSize, bold) > width)
        return false;
    const QFont font = fontAt(pointSize, bold);
    const int lineHeight = QFontMetrics(font, &canvas()).height();
    int lines = 0;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font, &canvas());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // Each line gets the full width and is counted; each newline starts a fresh layout, so
            // a forced break always costs a line.
            line.setLineWidth(width);
            ++lines;
        }
        layout.endLayout();
    }
    return lines * lineHeight <= height;
}

} // namespace

int fittingPointSize(const QString& text, int pointSize, bool bold, int width, int minPointSize)
{
    int size = pointSize;
    // Steps down one point at a time; a pointSize already at or below minPointSize comes back
    // unchanged, even when the text does not fit.
    while (size > minPointSize && widestWord(text, size, bold) > width)
        --size;
    return size;
}

int fittingLinePointSize(const QString& text, int pointSize, bool bold, int width, int minPointSize)
{
    int size = pointSize;
    while (size > minPointSize && QFontMetrics(fontAt(size, bold), &canvas()).horizontalAdvance(text) > width)
        --size;
    return size;
}

int fittingWrappedPointSize(const QString& text, int pointSize, bool bold, int width, int height, int minPointSize)
{
    int size = pointSize;
    while (size > minPointSize && !wrapsWithin(text, size, bold, width, height))
        --size;
    return size;
}

void fitButtonCaption(ImageItem* button, int pointSize, int margin, int minPointSize)
{
    const QMargins m = button->margins();
    button->setMargins(margin, m.top(), margin, m.bottom());
    button->setWrapped(true);
    // Top and bottom margins stay as they were, and only left and right become margin; the fit
    // uses the caption and boldness set before this call, so a later text change is not refitted.
    const int height = button->pixmapHeight() - m.top() - m.bottom();
    button->setFont(fittingWrappedPointSize(button->text(), pointSize, button->isBold(),
                                            button->pixmapWidth() - 2 * margin, height, minPointSize),
                    button->isBold());
}
