// The preheat screen: a panel for the nozzle and one for the platform, each
// with a target stepper, a heat button, a progress bar following the board's
// temperature and a cancel button. The screen only sets targets; heating
// goes on after it is left, and the hub's idle auto-off timers end it.
#pragma once
#include <QGraphicsItem>
#include <QObject>
#include <QPixmap>
#include <QPoint>

#include "BaseWidget.h"
#include "ImageItem.h"
#include "PrinterTypes.h"

class QTimer;
class TextItem;

// The thin bar of a panel: the background line and as much of the
// foreground line as the percent says (values outside 0..100 are kept;
// above 100 the whole bar shows).
class PreHeatingBar : public QObject, public QGraphicsItem {
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)
public:
    explicit PreHeatingBar(QGraphicsItem* parent = nullptr);

    void setPercent(int percent);
    int percent() const { return m_percent; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget = nullptr) override;

private:
    int m_percent = 0;
    QPixmap m_background;
    QPixmap m_foreground;
};

// One heater's panel. Idle: the target with minus and plus and the heat
// button. Heating: current over target, the bar and the cancel button.
class PreheatItem : public ImageItem {
    Q_OBJECT
public:
    PreheatItem(const QString& normal, const QString& pressed, const QString& title,
                QGraphicsItem* parent = nullptr);
    ~PreheatItem() override;

    void showTarget(int target);
    void showTemperatures(int current, int target);
    // The board does not answer: no reading, only the target.
    void showNoReading(int target);
    void setHeating(bool on);
    void setPercent(int percent);

    bool isHeating() const;
    QString shownText() const;
    int percent() const { return m_bar->percent(); }

    TextItem* m_title;
    TextItem* m_temperature;
    ImageItem* m_minus;
    ImageItem* m_plus;
    PreHeatingBar* m_bar;
    ImageItem* m_heat;
    ImageItem* m_cancel;
};

class PreheatWidget : public BaseWidget {
    Q_OBJECT
public:
    explicit PreheatWidget(QGraphicsItem* parent = nullptr);
    ~PreheatWidget() override;

    PreheatItem* extruderPanel() const { return m_extruderItem; }
    PreheatItem* platformPanel() const { return m_platformItem; }
    int extruderTarget() const { return m_extruderTarget; }
    int platformTarget() const { return m_platformTarget; }

public slots:
    void slot_buttonClicked();
    void slot_buttonPress(QPoint pos);
    void slot_buttonReleased(QPoint pos);
    void slot_printerTemperatureChanged(TemperatureModule module, int temp, int target);
    void slot_printerPreheatingTimeOut(TemperatureModule module);
    void slot_printerPreheatEnded();
    void slot_printerBoardAnswering(bool answering);
    void slot_timeOut();

private:
    void initItems();
    void connectItems();
    // The panel of a heater as the board has it when the screen opens.
    void adoptBoardTarget(int module, PreheatItem* panel, int* target);
    void startHeating(int module);
    void cancelHeating(int module);
    // A heating panel's reading and bar, or no reading while the board is
    // silent (its last reading is no reading then).
    void showReading(PreheatItem* panel, int current, int target);
    // One step of a target within its limit, then the panel shows it.
    void stepTarget(bool extruder, bool up);

    bool m_up = true;
    bool m_extruderPressed = true;
    int m_extruderHeating;
    int m_platformHeating;
    int m_extruderTarget = 220;
    int m_platformTarget = 100;
    PreheatItem* m_extruderItem = nullptr;
    PreheatItem* m_platformItem = nullptr;
    QTimer* m_repeatTimer = nullptr;
};
