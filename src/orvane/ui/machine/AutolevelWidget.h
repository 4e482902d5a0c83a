// The auto-level settings screen: the two switches of the AutoLevel group
// (apply the stored grid while printing; level before every print), the way
// to the levelling run, and the stored 25-point grid as a second view.
// "Auto leveling" can only be switched off here: it comes on when a run
// completes, so switching it on opens the run screen.
#pragma once
#include "BaseWidget.h"

class GridDataItem;
class ImageItem;
class TextItem;
class WrappedTextItem;

class AutolevelWidget : public BaseWidget {
    Q_OBJECT
public:
    explicit AutolevelWidget(QGraphicsItem* parent = nullptr);
    ~AutolevelWidget() override;

    void refresh() override;
    void updateGridView();

public slots:
    void slot_buttonClicked();

private:
    bool m_gridShown = false;
    bool m_levelEn;
    bool m_prePrint;

    TextItem* m_levelCaption;
    ImageItem* m_levelSwitch;
    WrappedTextItem* m_levelDescription;
    TextItem* m_preCaption;
    ImageItem* m_preSwitch;
    WrappedTextItem* m_preDescription;
    TextItem* m_gridTab;
    GridDataItem* m_grid;
    ImageItem* m_levelButton;
};
