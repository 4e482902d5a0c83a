// Preview picture item.
#include "ThumbItem.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

// Starts non-modal; with an empty pixmap the bounding rect is empty.
ThumbItem::ThumbItem(QGraphicsItem* parent)
    : QObject(nullptr), QGraphicsItem(parent), modal(false)
{
}

void ThumbItem::setPixmap(const QPixmap& p)
{
    prepareGeometryChange();
    pixmap = p;
    update();
}

void ThumbItem::setModal(bool on)
{
    modal = on;
    // A z of 1 lifts it above siblings left at the default 0.
    setZValue(on ? 1 : 0);
    setPanelModality(on ? QGraphicsItem::PanelModal : QGraphicsItem::NonModal);
    update();
}

QRectF ThumbItem::boundingRect() const
{
    return QRectF(pixmap.rect());
}

void ThumbItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (modal)
        painter->fillRect(boundingRect(), Qt::black);
    painter->drawPixmap(0, 0, pixmap);
}

void ThumbItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // Accepting the press makes this item the grabber, so it receives the release.
    event->accept();
}

void ThumbItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    // The grabber gets the release wherever the finger lifts, so clicked is emitted on every
    // release.
    emit clicked();
    event->accept();
}
