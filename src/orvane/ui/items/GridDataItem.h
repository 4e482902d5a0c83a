// The measured heights of the bed-levelling grid: a grid picture with one
// value text per measuring point, filled from the configuration store's
// cached values.
#pragma once
#include <QGraphicsItem>
#include <QObject>
#include <QPixmap>
#include <QVector>

class TextItem;

class GridDataItem : public QObject, public QGraphicsItem {
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)
public:
    // count value texts, at most 25; 5 columns for 25, otherwise 4.
    explicit GridDataItem(int count, QGraphicsItem* parent = nullptr);

    void setBackground(const QString& path);
    // The 5 x 5 grid from ZPos1..ZPos25 of the LevelPonit group.
    void loadPoints25();
    // The 4 x 3 grid from Z12Point1..Z12Point12 of the AutoLevel group.
    void loadPoints12();
    // Values beyond +-1 are shown in red.
    void setValueColor(int index, float value);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget = nullptr) override;

private:
    QPixmap background;
    QVector<TextItem*> valueTexts;
};
