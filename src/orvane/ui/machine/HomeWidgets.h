// The homing screen: homes every axis at the operator's request and says so
// when the board reports homing done. While it homes the printer counts as
// busy (status 10, which also makes the poller ask the board for its homing
// state); leaving the screen stops the board and makes the printer idle.
#pragma once
#include "BaseWidget.h"

class ImageItem;
class TextItem;

class HomeWidgets : public BaseWidget {
    Q_OBJECT
public:
    explicit HomeWidgets(QGraphicsItem* parent = nullptr);
    ~HomeWidgets() override;

public slots:
    void slot_buttonClicked();
    void slot_returnHome();
    void slot_motionState(bool homing);

private:
    TextItem* m_message;
    ImageItem* m_cancelButton;
};
