// Menu tile layout.
#include "BuildListItem.h"
#include "TextItem.h"
#include "FontFit.h"

namespace {
// The free space a title keeps on either side inside its tile.
const int kTitleMargin = 12;
}

BuildListItem::BuildListItem(const QString& normal, const QString& pressed, const QString& icon,
                             const QString& title, QGraphicsItem* parent)
    : ImageItem(normal, pressed, QString(), parent),
      iconItem(new ImageItem(icon, QString(), QString(), this)),
      titleText(new TextItem(title, this)),
      valueText(new TextItem(this))
{
    // The icon lives in its own child item at a fixed place on the tile; setIcon below replaces
    // that child's face, not the centred icon ImageItem itself would draw.
    iconItem->setPos(92, 70);
    iconItem->setPressDisabled(true);

    titleText->setPos(0, 220);
    titleText->setSize(280, 48);
    titleText->setAlignment(Qt::AlignCenter);
    // The title's text and starting size are both set by now, which fitTitle needs because it
    // measures the current text at m_titlePoints.
    fitTitle();

    valueText->setPos(0, 270);
    valueText->setSize(280, 48);
    valueText->setFont(14, false);
    valueText->setAlignment(Qt::AlignCenter);
}

void BuildListItem::setTitleText(const QString& text)
{
    titleText->setText(text);
    fitTitle();
}
void BuildListItem::setValueText(const QString& text) { valueText->setText(text); }
void BuildListItem::setTitleFontSize(int pointSize)
{
    // The requested size is only where fitting starts; a long word can still bring the shown size
    // down to 12.
    m_titlePoints = pointSize;
    fitTitle();
}

void BuildListItem::fitTitle()
{
    // Starts at m_titlePoints and drops one point at a time until the longest word fits 280 - 2 *
    // 12 = 256 pixels, stopping at 12; the title is always bold.
    titleText->setFont(fittingPointSize(titleText->text(), m_titlePoints, true, 280 - 2 * kTitleMargin, 12), true);
}
void BuildListItem::setIcon(const QString& path) { iconItem->setPixmaps(path, QString(), QString()); }
