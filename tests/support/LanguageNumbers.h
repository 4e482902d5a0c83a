// How the screens' languages write numbers, and where an item's text lies
// as painted: for the tests of texts that carry numbers and share a screen.
#pragma once
#include <algorithm>
#include <QGraphicsItem>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QStyleOptionGraphicsItem>
#include <string>

namespace textfit {

// The languages that write a decimal comma ("1,47"); the others a point.
inline bool decimalComma(const std::string& code)
{
    return code == "german" || code == "french" || code == "spanish";
}

// A number with the given decimals as the language writes it.
inline QString decimal(double value, int decimals, const std::string& code)
{
    QString s = QString::number(value, 'f', decimals);
    if (decimalComma(code))
        s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

// The rectangle of a word-wrapped text's lines as laid out in its box (the
// lines' full height, ascent to descent), in the box's coordinates: a text
// taller than its box reaches out of it, above and below when centred.
inline QRect laidOutRect(const QString& text, int pointSize, const QRect& box, int alignment)
{
    QFont font = QGuiApplication::font();
    font.setPointSize(pointSize);
    static QImage canvas(8, 8, QImage::Format_ARGB32);
    return QFontMetrics(font, &canvas).boundingRect(box, alignment | Qt::TextWordWrap, text);
}

// The rectangle, in the item's own coordinates, that its painting covers:
// the item painted alone onto a clear image that reaches `reach` pixels
// beyond its bounding rectangle on every side (a text taller than its box
// is drawn out of it). Empty when nothing was painted.
inline QRect paintedRect(QGraphicsItem* item, int reach)
{
    const QRect box = item->boundingRect().toAlignedRect().adjusted(-reach, -reach, reach, reach);
    QImage image(box.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.translate(-box.topLeft());
        QStyleOptionGraphicsItem option;
        option.rect = item->boundingRect().toAlignedRect();
        option.exposedRect = item->boundingRect();
        item->paint(&painter, &option, nullptr);
    }
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        return QRect();
    return QRect(QPoint(left, top), QPoint(right, bottom)).translated(box.topLeft());
}

} // namespace textfit
