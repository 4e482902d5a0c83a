// Page indicator and page turning of the list screens.
#include "PagedWidget.h"

#include "FontFit.h"
#include "ImageItem.h"
#include "TextItem.h"

PagedWidget::PagedWidget(int itemsPerPage, WidgetType type, const QString& title, QGraphicsItem* parent)
    : BaseWidget(type, title, parent), m_itemCount(0), m_itemsPerPage(itemsPerPage), m_currentPage(0)
{
    m_previous = new ImageItem(":/icon/previous", ":/icon/previous_press", ":/icon/previous_disable", this);
    m_previous->setPos(799, 0);

    m_next = new ImageItem(":/icon/next", ":/icon/next_press", ":/icon/next_disable", this);
    m_next->setPos(939, 0);

    // The count fills the room between the buttons, and a long one ("200/200")
    // is drawn smaller rather than under a button.
    m_pageLabel = new TextItem(this);
    const int labelLeft = 799 + int(m_previous->boundingRect().width());
    m_pageLabel->setPos(labelLeft, 0);
    m_pageLabel->setSize(939 - labelLeft, 60);
    m_pageLabel->setFont(18, false);
    m_pageLabel->setAlignment(0x84);

    connect(m_previous, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
    connect(m_next, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
    updatePageIndicator();
}

int PagedWidget::pageCount() const
{
    if (m_itemsPerPage <= 0)
        return 0;
    return (m_itemCount + m_itemsPerPage - 1) / m_itemsPerPage;
}

void PagedWidget::setItemCount(int count)
{
    m_itemCount = count;
    // A shorter list (a folder left, entries deleted) shows its last page
    // rather than an empty one past its end.
    m_currentPage = qBound(0, m_currentPage, qMax(0, pageCount() - 1));
    updatePageIndicator();
    fillPage();
}

void PagedWidget::resetPage()
{
    m_currentPage = 0;
    updatePageIndicator();
    fillPage();
}

void PagedWidget::updatePageIndicator()
{
    const int pages = pageCount();
    m_previous->setEnabled(m_currentPage > 0);
    m_pageLabel->setVisible(m_itemCount > 0);
    const QString count = QString("%1").arg(m_currentPage + 1) + "/" + QString("%1").arg(pages);
    m_pageLabel->setFont(fittingLinePointSize(count, 18, false, m_pageLabel->width() - 4, 10), false);
    m_pageLabel->setText(count);
    m_next->setEnabled(m_currentPage < pages - 1);
}

void PagedWidget::slot_buttonClicked()
{
    QObject* from = sender();
    if (from == m_previous)
        --m_currentPage;
    else if (from == m_next)
        ++m_currentPage;
    else
        return;
    fillPage();
    updatePageIndicator();
}

void PagedWidget::slide(bool left)
{
    if (left) {
        if (m_currentPage < pageCount() - 1)
            ++m_currentPage;
    } else if (m_currentPage > 0) {
        --m_currentPage;
    }
    fillPage();
    updatePageIndicator();
}
