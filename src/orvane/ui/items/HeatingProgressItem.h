// The round heating gauge: current and target temperature over a face
// picture, with a ring that fills clockwise from 12 o'clock as the heater
// nears its target. A tap on it is reported at release.
#pragma once
#include <QGraphicsItem>
#include <QObject>
#include <QPainterPath>
#include <QPixmap>

class TextItem;

class HeatingProgressItem : public QObject, public QGraphicsItem {
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)
public:
    explicit HeatingProgressItem(QGraphicsItem* parent = nullptr);

    void setCurrentTemp(int t);
    void setTargetTemp(int t);
    // The number that the current-temperature text shows.
    int currentTemp();
    // The current-temperature text and the ring's fill, as shown.
    QString currentTempText() const;
    int shownProgress() const { return progress; }
    // Percent of the ring to fill.
    void setProgress(int percent);
    // No reading to show (the board does not answer): "--" and an empty ring.
    void showNoReading();

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget = nullptr) override;

signals:
    void clicked();

public slots:
    void slot_iconClicked();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void rebuildRing();

    int progress;
    QPixmap ringPixmap;
    QPainterPath ringPath;
    TextItem* currentText;
    TextItem* targetText;
};
