// Caption with a temperature pair.
#include "HeatingItem.h"
#include "TextItem.h"
#include "Utils.h"

#include <QPainter>

HeatingItem::HeatingItem(const QString& caption, QGraphicsItem* parent)
    : QObject(nullptr), QGraphicsItem(parent), temperatureText(nullptr)
{
    // The caption is a local child with no connection, so a tap on it is not reported; only the
    // temperature text forwards its click, through slot_iconClicked.
    auto* captionText = new TextItem(caption, this);
    captionText->setPos(0, 10);
    captionText->setSize(200, 48);
    captionText->setFont(18, false);
    captionText->setAlignment(0x86);

    temperatureText = new TextItem(this);
    temperatureText->setPos(210, 10);
    temperatureText->setSize(200, 48);
    temperatureText->setFont(18, false);
    temperatureText->setAlignment(Qt::AlignCenter);
    temperatureText->setPressDisabled(false);
    connect(temperatureText, SIGNAL(clicked()), this, SLOT(slot_iconClicked()));
}

void HeatingItem::setTemperatures(int first, int second)
{
    const QString degree = degreeSign();
    // E.g. 25 and 200 give "25°C/200°C", with degreeSign() supplying the sign after each number.
    temperatureText->setText(QStringLiteral("%1%2C/%3%4C").arg(first).arg(degree).arg(second).arg(degree));
}

void HeatingItem::slot_iconClicked()
{
    emit clicked();
}

QRectF HeatingItem::boundingRect() const
{
    // A fixed size that covers both texts: the caption from x 0 and the temperatures from x 210,
    // each 200 wide.
    return QRectF(0, 0, 420, 60);
}

void HeatingItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setPen(QPen(Qt::white, 2));
    // The underline runs under the temperature text only, from x 210 to 390 at y 50.
    painter->drawLine(210, 50, 390, 50);
    painter->setRenderHint(QPainter::Antialiasing, true);
}
