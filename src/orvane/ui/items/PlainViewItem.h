// A clipping view that scrolls one content item vertically, never past the
// content's top or bottom edge.
#pragma once
#include <QGraphicsItem>
#include <QObject>
#include <QPainterPath>
#include <QPoint>

class PlainViewItem : public QObject, public QGraphicsItem {
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)
public:
    PlainViewItem(int width, int height, QGraphicsItem* parent = nullptr);

    // The view becomes the item's parent; the item starts at the view's top.
    void setContent(QGraphicsItem* item);
    QPainterPath shapePath() const;
    void scrollBy(int dy);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget = nullptr) override;

public slots:
    void slot_mouseMoved(QPoint pos, QPoint lastPos);

private:
    int viewWidth;
    int viewHeight;
    QGraphicsItem* content;
};
