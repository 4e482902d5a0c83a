// The level and calibration menu: two tiles, Z calibration with a levelling
// card and the automatic levelling settings. The framework lets these screens
// open while the printer works, so the menu makes its own test first.
#pragma once
#include "BaseWidget.h"

class BuildListItem;

class CalibrationWidget : public BaseWidget {
    Q_OBJECT
public:
    explicit CalibrationWidget(QGraphicsItem* parent = nullptr);
    ~CalibrationWidget() override;

public slots:
    void slot_buttonClicked();

private:
    BuildListItem* m_zTile;
    BuildListItem* m_levelTile;
};
