// Percentage gauges. The fill picture is cut, never scaled: the bottom rows
// (or, for the left-filling gauge, the right-hand columns drawn against the
// left edge) show. A gauge at 100 % or more shows the whole fill picture.
#include "FilamentPercentItem.h"

#include <QPainter>

namespace {
// The part of extent that percent stands for, truncated as the gauges draw it.
int cutOf(int extent, int percent)
{
    return static_cast<int>(static_cast<float>(extent * percent) / 100.0f);
}
}

FilamentPercentItem::FilamentPercentItem(QGraphicsItem* parent)
    : FilamentPercentItem(QStringLiteral(":/icon/filament_percent_bg"),
                          QStringLiteral(":/icon/filament_percent"), parent)
{
}

FilamentPercentItem::FilamentPercentItem(const QString& background, const QString& fill,
                                         QGraphicsItem* parent)
    : QGraphicsItem(parent), percent(0), backgroundPixmap(background), fillPixmap(fill)
{
}

void FilamentPercentItem::setPercent(int p)
{
    percent = p;
    update();
}

void FilamentPercentItem::setBackgroundPixmap(const QString& path)
{
    prepareGeometryChange();
    backgroundPixmap = QPixmap(path);
    update();
}

void FilamentPercentItem::setFillPixmap(const QString& path)
{
    fillPixmap = QPixmap(path);
    update();
}

QRectF FilamentPercentItem::boundingRect() const
{
    return QRectF(0, 0, backgroundPixmap.width(), backgroundPixmap.height());
}

void FilamentPercentItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->drawPixmap(0, 0, backgroundPixmap);
    const int top = qMax(0, backgroundPixmap.height() - cutOf(backgroundPixmap.height(), percent));
    // Nothing to fill; a zero-height source would mean "to the edge" to Qt.
    if (top >= fillPixmap.height())
        return;
    painter->drawPixmap(0, top, fillPixmap, 0, top, fillPixmap.width(), fillPixmap.height() - top);
}

FilamentPercentAlignItem::FilamentPercentAlignItem(QGraphicsItem* parent)
    : FilamentPercentItem(QStringLiteral(":/icon/percent_bg"), QStringLiteral(":/icon/percent"), parent)
{
}

void FilamentPercentAlignItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->drawPixmap(0, 0, backgroundPixmap);
    const int left = qMax(0, backgroundPixmap.width() - cutOf(backgroundPixmap.width(), percent));
    if (left >= fillPixmap.width())
        return;
    painter->drawPixmap(0, 0, fillPixmap, left, 0, fillPixmap.width() - left, fillPixmap.height());
}
