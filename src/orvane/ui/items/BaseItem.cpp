// Gesture recognition shared by every touchable item.
#include "BaseItem.h"

#include <QGraphicsSceneMouseEvent>
#include <QTimer>
#include <cstdlib>

namespace {
// A swipe must travel more than this along screen x ...
constexpr int kSlideMinDx = 20;
// ... and stay within this many pixels in y.
constexpr int kSlideMaxDy = 49;
constexpr int kLongPressMs = 1000;
}

BaseItem::BaseItem(QGraphicsItem* parent)
    : QObject(nullptr),
      QGraphicsItem(parent),
      checked(false),
      pressed(false),
      pressDisabled(false),
      longClickEnabled(false),
      longPressed(false),
      slidingEnabled(false),
      pressPos(0, 0),
      longPressTimer(new QTimer(this))
{
    // Repeating on purpose: while the finger stays down every firing just
    // marks the press as long again.
    connect(longPressTimer, SIGNAL(timeout()), this, SLOT(longPress()));
}

BaseItem::~BaseItem() = default;

bool BaseItem::isMousePressed() { return pressed; }
bool BaseItem::isChecked() { return checked; }

void BaseItem::setChecked(bool on)
{
    checked = on;
    update();
}

bool BaseItem::isPressDisabled() { return pressDisabled; }
void BaseItem::setPressDisabled(bool on) { pressDisabled = on; }
void BaseItem::setLongClickEnabled(bool on) { longClickEnabled = on; }
void BaseItem::setSlidingEnabled(bool on) { slidingEnabled = on; }

void BaseItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // For an item that is neither movable nor selectable this leaves the
    // event ignored, which is what lets a press-disabled item pass the press
    // on to the item beneath it.
    QGraphicsItem::mousePressEvent(event);
    if (pressDisabled)
        return;
    longPressed = false;
    pressed = true;
    pressPos = event->screenPos();
    longPressTimer->start(kLongPressMs);
    update();
    event->accept();
    emit mousePressed(pressPos);
}

void BaseItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (pressDisabled)
        return;
    const QPoint releasePos = event->screenPos();
    const int dx = releasePos.x() - pressPos.x();
    const int dy = std::abs(releasePos.y() - pressPos.y());

    // The gesture is emitted while the item still reads as pressed, so a
    // slot connected to it sees isMousePressed() true.
    if (slidingEnabled && dx > kSlideMinDx && dy <= kSlideMaxDy)
        emit sliding(true);
    else if (slidingEnabled && -dx > kSlideMinDx && dy <= kSlideMaxDy)
        emit sliding(false);
    else if (longPressed && longClickEnabled)
        emit longClicked();
    else
        emit clicked();

    longPressTimer->stop();
    pressed = false;
    longPressed = false;
    update();
    emit mouseReleased(releasePos);
}

void BaseItem::longPress()
{
    longPressed = true;
}
