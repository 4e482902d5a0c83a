// The four level buttons of the backlight and chamber light screens.
#include "LevelButtons.h"

#include "ImageItem.h"

namespace {
// The buttons stand 130 pixels apart on one row at y 250.
const int kX[LevelButtons::COUNT] = {252, 382, 512, 642};
const int kY = 250;

// For example, i = 2 gives ":/icon/brightness_3" plain and ":/icon/brightness_3_h" when chosen.
QString face(int i, bool chosen)
{
    return QStringLiteral(":/icon/brightness_%1%2").arg(i + 1).arg(chosen ? QStringLiteral("_h") : QString());
}
} // namespace

LevelButtons::LevelButtons(QGraphicsItem* parent)
{
    for (int i = 0; i < COUNT; ++i) {
        // The buttons hang under the screen's graphics item, not under this object.
        m_buttons[i] = new ImageItem(face(i, false), QString(), QString(), parent);
        m_buttons[i]->setPos(kX[i], kY);
    }
}

int LevelButtons::indexOf(const QObject* item) const
{
    for (int i = 0; i < COUNT; ++i)
        if (item == m_buttons[i])
            return i;
    return -1;
}

void LevelButtons::highlight(int chosen)
{
    // Any index outside 0-3 becomes -1, which shows every button plain.
    m_highlighted = (chosen >= 0 && chosen < COUNT) ? chosen : -1;
    for (int i = 0; i < COUNT; ++i)
        m_buttons[i]->setPixmaps(face(i, i == m_highlighted), QString(), QString());
}

void LevelButtons::setVisible(bool visible)
{
    for (ImageItem* b : m_buttons)
        b->setVisible(visible);
}

void LevelButtons::connectClicked(QObject* receiver, const char* slot)
{
    for (ImageItem* b : m_buttons)
        QObject::connect(b, SIGNAL(clicked()), receiver, slot);
}

// With upper {10, 30, 70, 100}, the value 50 fails at 10 and 30 and returns 2 at 70.
int LevelButtons::buttonFor(int value, const int (&upper)[COUNT])
{
    for (int i = 0; i < COUNT; ++i)
        if (value <= upper[i])
            return i;
    return -1;
}
