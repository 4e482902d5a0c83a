// The horizontal bar of a print's progress: the empty track with the left
// part of the full-bar picture cut (never stretched) over it.
#pragma once
#include <QGraphicsItem>
#include <QObject>
#include <QPixmap>

class PrintProgressBar : public QObject, public QGraphicsItem {
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)
public:
    explicit PrintProgressBar(QGraphicsItem* parent = nullptr);

    // Percent; not clamped. The same value again does not repaint.
    void setProgress(int percent);
    void setPixmaps(const QString& track, const QString& fill);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget = nullptr) override;

private:
    int progress;
    QPixmap trackPixmap;
    QPixmap fillPixmap;
};
