// Heating gauge: a 4-pixel ring segment of radius 52 around the face's
// centre, swept clockwise from 12 o'clock.
#include "HeatingProgressItem.h"
#include "TextItem.h"
#include "Utils.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace {
QString degreeText(int t)
{
    return QStringLiteral("%1%2C").arg(t).arg(degreeSign());
}

void styleValue(TextItem* text, int x, int y)
{
    text->setPos(x, y);
    text->setSize(80, 40);
    text->setFont(16, false);
    text->setAlignment(Qt::AlignCenter);
    text->setColor(Qt::white);
}
}

HeatingProgressItem::HeatingProgressItem(QGraphicsItem* parent)
    : QObject(nullptr),
      QGraphicsItem(parent),
      progress(0),
      ringPixmap(QStringLiteral(":/icon/progressbarTemp")),
      currentText(new TextItem(this)),
      targetText(new TextItem(this))
{
    // The current temperature sits above the divider line that paint draws at y 50, and the target
    // sits below it.
    styleValue(currentText, 10, 10);
    styleValue(targetText, 10, 51);
    rebuildRing();
}

void HeatingProgressItem::setCurrentTemp(int t) { currentText->setText(degreeText(t)); }
void HeatingProgressItem::setTargetTemp(int t) { targetText->setText(degreeText(t)); }

int HeatingProgressItem::currentTemp()
{
    const QString shown = currentText->text();
    // Reads the number back from the shown text: "25°C" gives 25. For "--", indexOf returns -1,
    // left(-1) keeps the whole string and toInt fails, giving 0.
    return shown.left(shown.indexOf(degreeSign())).toInt();
}

QString HeatingProgressItem::currentTempText() const
{
    return currentText->text();
}

void HeatingProgressItem::setProgress(int percent)
{
    progress = percent;
    rebuildRing();
}

void HeatingProgressItem::showNoReading()
{
    currentText->setText(QStringLiteral("--"));
    // Goes through setProgress so the ring is rebuilt empty.
    setProgress(0);
}

void HeatingProgressItem::rebuildRing()
{
    const QPointF c(ringPixmap.width() / 2, ringPixmap.height() / 2);
    QPainterPath slice(c);
    slice.lineTo(c.x(), c.y() - 52);
    // A negative sweep turns clockwise from 90 degrees (12 o'clock): 25 gives -90, a quarter ring
    // ending at 3 o'clock. progress is used as given.
    slice.arcTo(QRectF(0, 0, 104, 104), 90.0, -(static_cast<float>(progress) * 360.0f / 100.0f));
    slice.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(QRectF(c.x() - 48, c.y() - 48, 96, 96));
    // Removing the radius-48 disc from the radius-52 wedge leaves a ring 4 pixels thick; the path
    // is cached here, so paint only fills it.
    ringPath = slice.subtracted(hole);
    update();
}

QRectF HeatingProgressItem::boundingRect() const
{
    return QRectF(0, 0, ringPixmap.width(), ringPixmap.height());
}

void HeatingProgressItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setPen(QPen(Qt::white, 2));
    painter->drawLine(15, 50, 80, 50);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->drawPixmap(0, 0, ringPixmap);
    // Filled after the face picture, so the ring lies on top of it.
    painter->fillPath(ringPath, QColor(0, 231, 178));
}

void HeatingProgressItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
}

void HeatingProgressItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    // Reported wherever the release happens; it reaches this item only because the press was
    // accepted.
    emit clicked();
    event->accept();
}

void HeatingProgressItem::slot_iconClicked()
{
    emit clicked();
}
