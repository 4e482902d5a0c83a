// The backlight screen: four levels for the touch panel's backlight, written
// to the panel at once and kept in the configuration, from which start-up
// restores it.
#pragma once
#include "BaseWidget.h"
#include "LevelButtons.h"

class BrightnessWidget : public BaseWidget {
    Q_OBJECT
public:
    explicit BrightnessWidget(QGraphicsItem* parent = nullptr);
    ~BrightnessWidget() override;

    // The backlight value of each button, dimmest first.
    static const int kLevels[LevelButtons::COUNT];

    const LevelButtons& levels() const { return m_levels; }

public slots:
    void slot_buttonClicked();

private:
    LevelButtons m_levels;
};
