// Print progress bar drawing.
#include "PrintProgressBar.h"

#include <QPainter>

// Starts at 0 percent; the item's size follows the track picture.
PrintProgressBar::PrintProgressBar(QGraphicsItem* parent)
    : QObject(nullptr),
      QGraphicsItem(parent),
      progress(0),
      trackPixmap(QStringLiteral(":/icon/progressbar")),
      fillPixmap(QStringLiteral(":/icon/progressbar_h"))
{
}

void PrintProgressBar::setProgress(int percent)
{
    if (percent == progress)
        return;
    progress = percent;
    update();
}

void PrintProgressBar::setPixmaps(const QString& track, const QString& fill)
{
    // Called before the swap, because boundingRect is taken from the track picture's size.
    prepareGeometryChange();
    trackPixmap = QPixmap(track);
    fillPixmap = QPixmap(fill);
}

QRectF PrintProgressBar::boundingRect() const
{
    return QRectF(0, 0, trackPixmap.width(), trackPixmap.height());
}

void PrintProgressBar::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->drawPixmap(0, 0, trackPixmap);
    // The width is taken from the track, not the fill picture. For example, a 400 px track at 37
    // percent gives 148 px of fill. When the result is below 1, as at 0 or below, no fill is
    // drawn.
    const int fillWidth = static_cast<int>(static_cast<float>(trackPixmap.width()) / 100.0f
                                           * static_cast<float>(progress));
    if (fillWidth >= 1)
        painter->drawPixmap(0, 0, fillPixmap, 0, 0, fillWidth, fillPixmap.height());
}
