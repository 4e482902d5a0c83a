// The homing screen: homes every axis at the operator's request and says so
// once its own G28 has been sent and executed. While it homes the printer counts as
// busy (status 10, which also makes the poller ask the board for its homing
// state); leaving the screen stops the board and makes the printer idle. It is
// the operator's own work on the machine: no job starts while it lives, and it
// goes on a board loss as the other such screens do.
#pragma once
#include "BaseWidget.h"
#include "WorkGate.h"

class ImageItem;
class TextItem;

class HomeWidgets : public BaseWidget {
    Q_OBJECT
public:
    explicit HomeWidgets(QGraphicsItem* parent = nullptr);
    ~HomeWidgets() override;

public slots:
    void slot_buttonClicked();
    void slot_homingDone(quint64 ticket, bool done);

private:
    // The operator works on the machine while this screen lives: no job starts.
    WorkGate::OperatorWork m_operatorWork;
    quint64 m_homing = 0; // this screen's homing
    TextItem* m_message;
    ImageItem* m_cancelButton;
};
