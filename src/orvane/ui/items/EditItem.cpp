// Text field frame.
#include "EditItem.h"

#include <QPainter>

EditItem::EditItem(QGraphicsItem* parent)
    : TextItem(parent)
{
    // Turns presses on; paint shows the active frame only while presses are enabled.
    setPressDisabled(false);
}

EditItem::EditItem(const QString& text, QGraphicsItem* parent)
    : TextItem(text, parent)
{
    setPressDisabled(false);
}

QRectF EditItem::boundingRect() const
{
    return TextItem::boundingRect();
}

void EditItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    QColor frame(31, 188, 255);
    // Pressed or checked gives a 2-pixel opaque frame, otherwise a 1-pixel frame at alpha 180; the
    // frame is drawn before the text, so the text lies over it.
    const bool active = !isPressDisabled() && (isMousePressed() || isChecked());
    frame.setAlpha(active ? 255 : 180);
    painter->setPen(QPen(frame, active ? 2 : 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(boundingRect());
    TextItem::paint(painter, option, widget);
}
