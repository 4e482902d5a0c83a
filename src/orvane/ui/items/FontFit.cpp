// See FontFit.h.
#include "FontFit.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>

namespace {

int widestWord(const QString& text, int pointSize, bool bold)
{
    // Measured as the items draw: the application's font at that size, on an
    // image of the screen's resolution.
    static QImage canvas(8, 8, QImage::Format_ARGB32);
    QFont font = QGuiApplication::font();
    font.setPointSize(pointSize);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    const QFontMetrics metrics(font, &canvas);
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    int widest = 0;
    for (const QString& word : text.split(blanks, Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    return widest;
}

} // namespace

int fittingPointSize(const QString& text, int pointSize, bool bold, int width, int minPointSize)
{
    int size = pointSize;
    while (size > minPointSize && widestWord(text, size, bold) > width)
        --size;
    return size;
}
