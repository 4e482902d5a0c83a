// Vertical scrolling with the content held inside the view's edges.
#include "PlainViewItem.h"

// Clipping to the shape keeps content that is scrolled outside the view rectangle from being
// drawn.
PlainViewItem::PlainViewItem(int width, int height, QGraphicsItem* parent)
    : QObject(nullptr),
      QGraphicsItem(parent),
      viewWidth(width),
      viewHeight(height),
      content(nullptr)
{
    setFlags(QGraphicsItem::ItemClipsToShape | QGraphicsItem::ItemClipsChildrenToShape);
}

void PlainViewItem::setContent(QGraphicsItem* item)
{
    content = item;
    // A null item leaves no content, so later scrolls do nothing.
    if (!content)
        return;
    content->setParentItem(this);
    content->setPos(0, 0);
}

QPainterPath PlainViewItem::shapePath() const
{
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

void PlainViewItem::slot_mouseMoved(QPoint pos, QPoint lastPos)
{
    // Only the vertical part of a drag counts: a drag from y 280 to 300 gives dy 20 and moves the
    // content down.
    scrollBy(pos.y() - lastPos.y());
}

void PlainViewItem::scrollBy(int dy)
{
    // Moves before any content is set have nothing to scroll.
    if (!content)
        return;
    const qreal y = content->y();
    const int h = static_cast<int>(content->boundingRect().height());
    // Content y is 0 at the top and negative when scrolled. For example, y -15 and dy 20 is cut to
    // 15, which ends at y 0. With h 600, view 400, y -180 and dy -40, the bottom would reach 380,
    // so dy becomes -20 and y becomes -200. Content no taller than the view never moves up.
    if (dy > 0) {
        if (y >= 0)
            return;
        if (y + dy > 0)
            dy = static_cast<int>(-y);
    } else {
        if (h + y <= viewHeight)
            return;
        if (h + y + dy < viewHeight)
            dy = static_cast<int>((viewHeight - h) - y);
    }
    content->setPos(content->x(), y + dy);
}

QRectF PlainViewItem::boundingRect() const
{
    return QRectF(0, 0, viewWidth, viewHeight);
}

// Draws nothing itself; only the content is seen.
void PlainViewItem::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*)
{
}
