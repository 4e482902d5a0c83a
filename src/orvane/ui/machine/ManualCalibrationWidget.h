// The Z calibration screen: homes, brings the platform to Z 50, lets the
// operator step Z down until a levelling card drags between nozzle and
// platform, and turns the reached Z into the calibrated build height
// (Calibration Z), which it also sends to the board as the build volume.
// Calibrating switches auto levelling off: the old grid no longer fits.
#pragma once
#include "BaseWidget.h"
#include "WorkGate.h"

class ImageItem;
class QTimer;
class TextItem;
class WrappedTextItem;

class ManualCalibrationWidget : public BaseWidget {
    Q_OBJECT
public:
    explicit ManualCalibrationWidget(QGraphicsItem* parent = nullptr);
    ~ManualCalibrationWidget() override;

    // The build height a reported Z gives, rounded as it is stored.
    static float heightFor(float zPos);

public slots:
    void slot_buttonClicked();
    void slot_buttonPress(QPoint pos);
    void slot_buttonReleased(QPoint pos);
    void slot_homingDone(quint64 ticket, bool done);
    void slot_positionAfterMoves(quint64 ticket, QString answer);
    void slot_timerOut();
    void slot_timerDownOut();

private:
    void setControlsVisible(bool visible);
    void finish();
    // Asks where Z is once the board has done the moves sent so far; the
    // value is shown (and Finish possible) only from that answer.
    void confirmPosition();
    void adjustingBegins();

    float m_step = 0.05f;
    // Where the program last sent the platform: every step is taken from
    // here, never from a shown answer. Unknown after a long move the
    // release stopped part-way, until the board says where it stopped.
    float m_zTarget = 50.0f;
    bool m_targetKnown = false;
    bool m_approaching = false;  // the move to Z 50 before the adjusting
    bool m_havePosition = false; // the board confirmed Z after the last move
    // Finish was tapped while Z was still being confirmed: it acts once the
    // board has said where Z is (a step tapped meanwhile takes it back).
    bool m_finishWanted = false;
    quint64 m_positionTicket = 0;
    quint64 m_homing = 0; // the screen's own homing (Printer::homeAndReport)
    bool m_holdMove = false;
    QTimer* m_timer = nullptr;
    QTimer* m_timerDown = nullptr;

    WrappedTextItem* m_text;
    ImageItem* m_stepBackground;
    ImageItem* m_stepButton[3];
    ImageItem* m_zMinus;
    ImageItem* m_zPlus;
    TextItem* m_zValue;
    ImageItem* m_finish;
    // The operator's own work: no job starts while this screen lives.
    WorkGate::OperatorWork m_operatorWork;
};
