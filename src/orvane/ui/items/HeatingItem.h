// A caption with a temperature pair ("25°C/200°C") on an underline; only a
// tap on the temperatures is reported.
#pragma once
#include <QGraphicsItem>
#include <QObject>
#include <QString>

class TextItem;

class HeatingItem : public QObject, public QGraphicsItem {
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)
public:
    explicit HeatingItem(const QString& caption, QGraphicsItem* parent = nullptr);

    void setTemperatures(int first, int second);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget = nullptr) override;

signals:
    void clicked();

public slots:
    void slot_iconClicked();

private:
    TextItem* temperatureText;
};
