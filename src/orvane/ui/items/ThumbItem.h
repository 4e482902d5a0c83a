// The large preview picture of a print file; reports taps on it.
#pragma once
#include <QGraphicsItem>
#include <QObject>
#include <QPixmap>

class ThumbItem : public QObject, public QGraphicsItem {
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)
public:
    explicit ThumbItem(QGraphicsItem* parent = nullptr);

    void setPixmap(const QPixmap& pixmap);
    // Raises the item, makes it panel-modal and backs the picture with black.
    void setModal(bool on);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget = nullptr) override;

signals:
    void clicked();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    bool modal;
    QPixmap pixmap;
};
