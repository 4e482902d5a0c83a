// A framed text field: a label that takes its own taps and draws a frame,
// thin and translucent at rest, thicker and opaque while pressed or checked.
#pragma once
#include "TextItem.h"

class EditItem : public TextItem {
    Q_OBJECT
public:
    explicit EditItem(QGraphicsItem* parent = nullptr);
    explicit EditItem(const QString& text, QGraphicsItem* parent = nullptr);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget = nullptr) override;
};
