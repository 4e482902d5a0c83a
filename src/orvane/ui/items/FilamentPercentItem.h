// Two percentage gauges: a background picture with part of a fill picture
// over it, filling from the bottom (FilamentPercentItem) or from the left
// (FilamentPercentAlignItem).
#pragma once
#include <QGraphicsItem>
#include <QPixmap>
#include <QString>

class FilamentPercentItem : public QGraphicsItem {
public:
    explicit FilamentPercentItem(QGraphicsItem* parent = nullptr);

    // Not clamped.
    void setPercent(int percent);
    void setBackgroundPixmap(const QString& path);
    void setFillPixmap(const QString& path);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget = nullptr) override;

protected:
    FilamentPercentItem(const QString& background, const QString& fill, QGraphicsItem* parent);

    int percent;
    QPixmap backgroundPixmap;
    QPixmap fillPixmap;
};

class FilamentPercentAlignItem : public FilamentPercentItem {
public:
    explicit FilamentPercentAlignItem(QGraphicsItem* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget = nullptr) override;
};
