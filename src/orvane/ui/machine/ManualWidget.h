// The manual jog screen: moves the head in X and Y and the platform in Z,
// either one fixed step per touch (20 or 100 mm, relative positioning) or for
// as long as a button is held ("No Fixed": absolute positioning towards the
// far end, stopped with M112 on release), homes Z, and shows the position the
// board reports after each release. A board not homed since it last started
// (as far as the program knows) is homed first: no jog goes until then.
#pragma once
#include "BaseWidget.h"
#include "WorkGate.h"

class ImageItem;
class TextItem;

class ManualWidget : public BaseWidget {
    Q_OBJECT
public:
    explicit ManualWidget(QGraphicsItem* parent = nullptr);
    ~ManualWidget() override;

public slots:
    void slot_buttonClicked();
    void slot_buttonPress(QPoint pos);
    void slot_buttonReleased(QPoint pos);
    void slot_getCurAxisCoordinate(QString text);
    void slot_stepMotionState(bool moving);
    void slot_homingDone(quint64 ticket, bool done);

private:
    // The operator works on the machine while this screen lives: no job starts.
    WorkGate::OperatorWork m_operatorWork;
    enum Mode { Step20, Step100, NoFixed };
    void setMode(Mode mode);
    ImageItem* jogButton(const QString& name, int x, int y);
    // Homes all axes before any jog; the jogs wait (disabled) until it is done.
    void homeFirst();
    void setJogsEnabled(bool on);

    bool m_freeMove = true;
    int m_speed = 4800;
    int m_xStep = 350;
    int m_yStep = 350;
    int m_zStep = 605;
    int m_reportsSinceRelease = 0;
    quint64 m_homing = 0; // the screen's own homing (Printer::homeAndReport), while it runs
    bool m_homingRuns = false;

    TextItem* m_value[3];
    TextItem* m_message; // why no jog goes yet
    ImageItem* m_modeButton[3];
    ImageItem* m_xMinus;
    ImageItem* m_xPlus;
    ImageItem* m_yPlus;
    ImageItem* m_yMinus;
    ImageItem* m_zMinus;
    ImageItem* m_zPlus;
    ImageItem* m_zHome;
};
