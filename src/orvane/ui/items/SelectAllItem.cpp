// The edit bars' "All" box (see SelectAllItem.h).
#include "SelectAllItem.h"

#include "TextItem.h"

SelectAllItem::SelectAllItem(const QString& text, QGraphicsItem* parent)
    : ImageTextItem(100, 70, parent), m_check(nullptr), m_allSelected(false)
{
    m_check = new ImageItem(QStringLiteral(":/icon/choose"), QString(), QString(), this);
    m_check->setPos(0, 15);
    // Taps on the picture belong to the box.
    m_check->setPressDisabled(true);
    caption->setText(text);
    caption->setPos(45, 0);
    caption->setSize(55, 70);
    caption->setFont(18, false);
    caption->setAlignment(0x81);
}

void SelectAllItem::setAllSelected(bool on)
{
    m_allSelected = on;
    m_check->setPixmaps(on ? QStringLiteral(":/icon/choose_press") : QStringLiteral(":/icon/choose"), QString(),
                        QString());
}
