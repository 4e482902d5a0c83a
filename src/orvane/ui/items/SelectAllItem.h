// The "All" box of the list screens' edit bars (file browser, print list): a
// check picture with its caption to the right, 100 x 70. The screen decides
// what a tap selects; the box only shows whether all is selected.
#pragma once
#include "ImageItem.h"

class SelectAllItem : public ImageTextItem {
    Q_OBJECT
public:
    SelectAllItem(const QString& caption, QGraphicsItem* parent = nullptr);

    // Shows the check picture ticked (":/icon/choose_press") or empty.
    void setAllSelected(bool on);
    bool allSelected() const { return m_allSelected; }

private:
    ImageItem* m_check;
    bool m_allSelected;
};
