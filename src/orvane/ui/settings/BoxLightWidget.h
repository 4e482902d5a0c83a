// The chamber light screen: the light switched on and off and set to one of
// four levels, each sent to the motion board at once and kept in the
// configuration, so the choice survives a restart.
#pragma once
#include "BaseWidget.h"
#include "LevelButtons.h"

class ImageItem;

class BoxLightWidget : public BaseWidget {
    Q_OBJECT
public:
    explicit BoxLightWidget(QGraphicsItem* parent = nullptr);
    ~BoxLightWidget() override;

    // The light level of each button, dimmest first.
    static const int kLevels[LevelButtons::COUNT];

    bool lightOn() const { return m_on; }
    int lightLevel() const { return m_level; }
    ImageItem* lightSwitch() const { return m_switch; }
    ImageItem* lightIcon() const { return m_icon; }
    const LevelButtons& levels() const { return m_levels; }

public slots:
    void slot_buttonClicked();

private:
    void showLevels(bool on);

    int m_level;
    bool m_on;
    ImageItem* m_switch;
    ImageItem* m_icon;
    LevelButtons m_levels;
};
