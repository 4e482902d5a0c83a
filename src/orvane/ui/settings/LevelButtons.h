// The row of four level buttons that the backlight and chamber light screens
// share: the four brightness faces side by side, the chosen one shown in its
// "_h" variant, and the rule that picks the button for a stored value.
#pragma once
#include <QObject>

class ImageItem;
class QGraphicsItem;

class LevelButtons {
public:
    static constexpr int COUNT = 4;

    // Builds the four buttons at their places on the screen, under parent.
    explicit LevelButtons(QGraphicsItem* parent);

    ImageItem* button(int i) const { return (i >= 0 && i < COUNT) ? m_buttons[i] : nullptr; }
    // The index of a button, or -1 when the object is none of them.
    int indexOf(const QObject* item) const;
    // Highlights button i and shows the others plain; -1 highlights none.
    void highlight(int i);
    int highlighted() const { return m_highlighted; }
    void setVisible(bool visible);
    // Connects every button's clicked() to the receiver's slot.
    void connectClicked(QObject* receiver, const char* slot);

    // The button of a stored value when the buttons stand for the levels in
    // `upper` (ascending): the first whose level is at or above the value;
    // values at or below the first level take the first button, values above
    // the last take none (-1).
    static int buttonFor(int value, const int (&upper)[COUNT]);

private:
    ImageItem* m_buttons[COUNT];
    int m_highlighted = -1;
};
