// The bar of five large buttons along the bottom of the screen: print,
// filament, preheat, tool and setting. A tap stops whatever motion a
// calibration or manual screen left running (when no print runs) and asks
// for the button's screen; the tapped button stays highlighted.
#pragma once
#include "BaseWidget.h"

class ToolBar : public BaseWidget {
    Q_OBJECT
public:
    enum Button { PRINT = 0, FILAMENT = 1, PREHEAT = 2, TOOL = 3, SETTING = 4, BUTTON_COUNT = 5 };

    explicit ToolBar(QGraphicsItem* parent = nullptr);
    ~ToolBar() override;

    // Highlights the button of that index and no other (none for an index
    // outside 0..4).
    void setCurrentButton(int index);
    ImageItem* button(int index) const;

public slots:
    void slot_itemClicked();

private:
    ImageItem* m_buttons[BUTTON_COUNT];
};
