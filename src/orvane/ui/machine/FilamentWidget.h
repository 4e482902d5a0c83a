// The filament menu: three tiles leading to loading, unloading and nozzle
// cleaning, refused while a job prints and is not paused.
#pragma once
#include "BaseWidget.h"

class BuildListItem;

class FilamentWidget : public BaseWidget {
    Q_OBJECT
public:
    explicit FilamentWidget(QGraphicsItem* parent = nullptr);
    ~FilamentWidget() override;

    BuildListItem* loadTile() const { return m_load; }
    BuildListItem* unloadTile() const { return m_unload; }
    BuildListItem* cleanTile() const { return m_clean; }

public slots:
    void slot_buttonClicked();

private:
    void initItems();
    void connectItems();

    BuildListItem* m_load = nullptr;
    BuildListItem* m_unload = nullptr;
    BuildListItem* m_clean = nullptr;
};
