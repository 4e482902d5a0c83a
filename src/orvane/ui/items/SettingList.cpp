// Settings row: face plus row contents.
#include "SettingList.h"
#include "ListItem.h"

SettingList::SettingList(const QString& normal, const QString& pressed, QGraphicsItem* parent)
    : ImageItem(normal, pressed, QString(), parent),
      listItem(new ListItem(this))
{
    listItem->setPos(10, 0);
}
