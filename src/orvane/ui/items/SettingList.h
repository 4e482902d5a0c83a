// A settings row: a button face holding a ListItem with the label and the
// right-hand part. The screen reaches listItem directly.
#pragma once
#include "ImageItem.h"

class ListItem;

class SettingList : public ImageItem {
    Q_OBJECT
public:
    SettingList(const QString& normal, const QString& pressed, QGraphicsItem* parent = nullptr);

    ListItem* listItem;
};
