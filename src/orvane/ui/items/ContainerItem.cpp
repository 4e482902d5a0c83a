// Tap-reporting group.
#include "ContainerItem.h"

#include <QGraphicsSceneMouseEvent>

ContainerItem::ContainerItem(QGraphicsItem* parent)
    : QObject(nullptr), QGraphicsItem(parent)
{
}

QRectF ContainerItem::boundingRect() const
{
    // Spans its children and draws nothing, so a tap anywhere on them lands on this item.
    return childrenBoundingRect();
}

void ContainerItem::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*)
{
}

void ContainerItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // Accepting the press makes the scene send the matching release here; without it clicked()
    // would never follow.
    event->accept();
}

void ContainerItem::mouseReleaseEvent(QGraphicsSceneMouseEvent*)
{
    emit clicked();
}
