// The status page: live temperatures, filament sensor, fans and position,
// all from the hub's signals; it keeps one position query in flight. While
// the board does not answer it shows no reading ("--") at all.
#pragma once
#include "BaseWidget.h"
#include "PrinterTypes.h"

class TextItem;

class StatusWidget : public BaseWidget {
    Q_OBJECT
public:
    explicit StatusWidget(QGraphicsItem* parent = nullptr);
    ~StatusWidget() override;

    // "25°C" without a target (0 or below), "187°C/210°C" with one.
    static QString temperatureText(int current, int target);

    TextItem* extruderText() const { return m_extruder; }
    TextItem* platformText() const { return m_platform; }
    TextItem* filamentText() const { return m_filament; }
    TextItem* fanText() const { return m_fan; }
    TextItem* boxFanText() const { return m_boxFan; }
    TextItem* xText() const { return m_x; }
    TextItem* yText() const { return m_y; }
    TextItem* zText() const { return m_z; }

public slots:
    void slot_printerTemperatureChanged(TemperatureModule module, int current, int target);
    void slot_getCurAxisCoordinate(QString st);
    void slot_filamentChange(QString st);
    void slot_fanStatus(QString st);
    void slot_printerBoardAnswering(bool answering);

private:
    TextItem* makeValue(int x, int y, int width);
    // Every reading the board gave, as the hub holds it now.
    void showReadings();

    TextItem* m_extruder;
    TextItem* m_platform;
    TextItem* m_filament;
    TextItem* m_fan;
    TextItem* m_boxFan;
    TextItem* m_x;
    TextItem* m_y;
    TextItem* m_z;
};
