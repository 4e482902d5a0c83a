// The base of the screens that show a list one page at a time: a page
// indicator with previous and next buttons in the title row, the page
// arithmetic and the page turn on a swipe. The subclass fills the rows of
// the current page.
#pragma once
#include "BaseWidget.h"

class PagedWidget : public BaseWidget {
    Q_OBJECT
public:
    PagedWidget(int itemsPerPage, WidgetType type, const QString& title, QGraphicsItem* parent = nullptr);

    void slide(bool left) override;
    // Shows the entries of the current page and hides the other rows.
    virtual void fillPage() = 0;

    void setItemCount(int count);
    void resetPage();
    void updatePageIndicator();

    int itemCount() const { return m_itemCount; }
    int itemsPerPage() const { return m_itemsPerPage; }
    int currentPage() const { return m_currentPage; }
    int pageCount() const;

    ImageItem* previousButton() const { return m_previous; }
    ImageItem* nextButton() const { return m_next; }
    TextItem* pageLabel() const { return m_pageLabel; }

public slots:
    void slot_buttonClicked();

protected:
    ImageItem* m_previous;
    TextItem* m_pageLabel;
    ImageItem* m_next;
    int m_itemCount;
    int m_itemsPerPage;
    int m_currentPage;
};
