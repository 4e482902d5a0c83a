// The in-print adjustments: print speed, print fan, chamber fan, chamber
// light and Z offset changed live while a job runs, the job's filament so far
// and the way to the camera's live view. Every change goes to the board at
// once through Printer and is kept in Config, so it holds for later jobs.
//
// The speed, fan and Z steppers repeat while held: a tap steps once and
// sends; a held button steps every 200 ms on the screen only, and its release
// sends the value reached (the Z offset, which the board counts in steps, as
// one step code per step taken).
#pragma once
#include <QString>

#include "BaseWidget.h"

class ImageItem;
class QTimer;
class TextItem;

class PrinterInfoWidget : public BaseWidget {
    Q_OBJECT
public:
    explicit PrinterInfoWidget(QGraphicsItem* parent = nullptr);
    ~PrinterInfoWidget() override;

    // For the tests: the values and the controls.
    int speedPercent() const { return m_speedPercent; }
    int fanPercent() const { return m_fanPercent; }
    float zOffset() const { return m_zCount; }
    bool boxFan() const { return m_boxFan; }
    bool boxLight() const { return m_boxLight; }
    ImageItem* speedMinus() const { return m_speedMinus; }
    ImageItem* speedPlus() const { return m_speedPlus; }
    ImageItem* fanMinus() const { return m_fanMinus; }
    ImageItem* fanPlus() const { return m_fanPlus; }
    ImageItem* zUp() const { return m_zUp; }
    ImageItem* zDown() const { return m_zDown; }
    ImageItem* boxFanSwitch() const { return m_boxFanSwitch; }
    ImageItem* lightSwitch() const { return m_lightSwitch; }
    TextItem* speedText() const { return m_speedText; }
    TextItem* fanText() const { return m_fanText; }
    TextItem* zText() const { return m_zText; }
    TextItem* filamentText() const { return m_filamentText; }
    TextItem* cameraLink() const { return m_cameraLink; }
    ImageItem* cameraIcon() const { return m_cameraIcon; }
    ImageItem* cameraUnderline() const { return m_cameraUnderline; }
    QTimer* holdTimer() const { return m_holdTimer; }

public slots:
    void slot_buttonClicked();
    void slot_printingFilamentUse(int extruder, float eUse);

private slots:
    void slot_stepperPressed();
    void slot_stepperReleased();
    void slot_holdStep();

private:
    enum Quantity { Speed, Fan, ZOffset };
    struct Stepper {
        ImageItem* button;
        Quantity quantity;
        int direction; // +1 raises the value, -1 lowers it
    };

    void initItems();
    void connectItems();
    const Stepper* stepperOf(QObject* button) const;
    // One step of the value within its bounds; false at a bound.
    bool step(Quantity quantity, int direction);
    // Sends and stores the value after `steps` steps in the direction.
    void send(Quantity quantity, int direction, int steps);
    void showValues();
    void toggleBoxFan();
    void toggleLight();
    void showSwitch(ImageItem* item, bool on);

    int m_speedPercent;
    int m_fanPercent;
    bool m_boxFan;
    bool m_boxLight;
    float m_zCount;

    Stepper m_steppers[6];
    // The held stepper, how often its timer fired and how many of those
    // changed the value.
    const Stepper* m_held;
    int m_holdTicks;
    int m_holdSteps;
    QTimer* m_holdTimer;

    ImageItem* m_speedMinus;
    ImageItem* m_speedPlus;
    ImageItem* m_fanMinus;
    ImageItem* m_fanPlus;
    ImageItem* m_zUp;
    ImageItem* m_zDown;
    ImageItem* m_boxFanSwitch;
    ImageItem* m_lightSwitch;
    TextItem* m_speedText;
    TextItem* m_fanText;
    TextItem* m_zText;
    TextItem* m_filamentText;
    ImageItem* m_cameraIcon;
    TextItem* m_cameraLink;
    ImageItem* m_cameraUnderline;
};
