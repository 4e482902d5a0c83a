// Menu tile layout.
#include "BuildListItem.h"
#include "TextItem.h"

BuildListItem::BuildListItem(const QString& normal, const QString& pressed, const QString& icon,
                             const QString& title, QGraphicsItem* parent)
    : ImageItem(normal, pressed, QString(), parent),
      iconItem(new ImageItem(icon, QString(), QString(), this)),
      titleText(new TextItem(title, this)),
      valueText(new TextItem(this))
{
    iconItem->setPos(92, 70);
    iconItem->setPressDisabled(true);

    titleText->setPos(0, 220);
    titleText->setSize(280, 48);
    titleText->setFont(20, true);
    titleText->setAlignment(Qt::AlignCenter);

    valueText->setPos(0, 270);
    valueText->setSize(280, 48);
    valueText->setFont(14, false);
    valueText->setAlignment(Qt::AlignCenter);
}

void BuildListItem::setTitleText(const QString& text) { titleText->setText(text); }
void BuildListItem::setValueText(const QString& text) { valueText->setText(text); }
void BuildListItem::setTitleFontSize(int pointSize) { titleText->setFont(pointSize, true); }
void BuildListItem::setIcon(const QString& path) { iconItem->setPixmaps(path, QString(), QString()); }
