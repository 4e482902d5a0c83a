// Settings row contents and the four row kinds.
#include "ListItem.h"
#include "ImageItem.h"

#include <QGraphicsSceneMouseEvent>

namespace {
// Resource paths of the two switch pictures, shared by applyKind, which always shows the on
// picture, and setSwitchOn, which picks one by state.
const char* const kSwitchOn = ":/icon/switch_on";
const char* const kSwitchOff = ":/icon/switch_off";
}

ListItem::ListItem(QGraphicsItem* parent)
    : ListItem(Plain, QString(), parent)
{
}

// The two children are created before the body runs, so applyKind can place them. The default
// layout puts the label box at 260 x 76, the value box from x 265 to 435, and the icon at x 375;
// applyKind then adjusts these for the kind.
ListItem::ListItem(int kind, const QString& label, QGraphicsItem* parent)
    : TextItem(label, parent),
      switchOn(0),
      m_kind(kind),
      valueText(new TextItem(this)),
      rightIcon(new ImageItem(this))
{
    setSize(260, 76);
    setFont(18, false);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setElided(false);
    // The row beneath takes the taps, not this label.
    setPressDisabled(true);

    valueText->setPos(265, 0);
    valueText->setSize(170, 76);
    valueText->setFont(18, false);
    valueText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    rightIcon->setPos(375, 0);
    rightIcon->setPressDisabled(true);

    applyKind();
}

void ListItem::setType(int kind)
{
    // Setting the current kind again returns at once, so a switch row keeps the picture it already
    // shows.
    if (kind == m_kind)
        return;
    m_kind = kind;
    applyKind();
}

int ListItem::kind() const { return m_kind; }

void ListItem::applyKind()
{
    // The value text is hidden only for Switch and the icon only for Plain. A number outside the
    // enum, such as 7, reaches default and keeps the icon shown with whatever picture it had.
    valueText->setVisible(m_kind != Switch);
    rightIcon->setVisible(m_kind != Plain);
    switch (m_kind) {
    case Switch:
        // The screen sets the real state with setSwitchOn afterwards.
        setSize(330, 76);
        rightIcon->setPos(380, 0);
        rightIcon->setPixmaps(QString::fromLatin1(kSwitchOn), QString(), QString());
        break;
    case More:
        // The "more" arrow sits lower, at y 27, and the value text turns grey-blue.
        rightIcon->setPos(450, 27);
        rightIcon->setPixmaps(QStringLiteral(":/icon/more"), QString(), QString());
        valueText->setColor(QColor(142, 162, 191));
        break;
    case Camera:
        rightIcon->setVisible(true);
        rightIcon->setPos(420, 0);
        rightIcon->setPixmaps(QStringLiteral(":/icon/camera"), QString(), QString());
        break;
    // Empty paths clear the icon, and the value text is emptied.
    case Plain:
        valueText->setText(QString());
        rightIcon->setPixmaps(QString(), QString(), QString());
        break;
    default:
        break;
    }
}

void ListItem::setValueText(const QString& text) { valueText->setText(text); }
QString ListItem::value() { return valueText->text(); }
void ListItem::setValueElided(bool on) { valueText->setElided(on); }

void ListItem::setRightIcon(const QString& normal, const QString& pressed, const QString& disabled)
{
    // The icon is moved to (420, 18) whatever the kind; a later setType to another kind moves it
    // again.
    rightIcon->setPos(420, 18);
    rightIcon->setPixmaps(normal, pressed, disabled);
}

void ListItem::setSwitchOn(int on)
{
    // Any nonzero value counts as on. The kind is not checked, so a non-switch row also gets the
    // switch picture.
    switchOn = on;
    rightIcon->setPixmaps(QString::fromLatin1(on ? kSwitchOn : kSwitchOff), QString(), QString());
}

void ListItem::setChosen(bool on)
{
    // Only the picture changes; on a Plain row the icon stays hidden.
    if (on)
        rightIcon->setPixmaps(QStringLiteral(":/icon/choose_c"), QString(), QString());
    else
        rightIcon->setPixmaps(QString(), QString(), QString());
}

void ListItem::toggleSwitch()
{
    // Flips the state between 0 and 1; a stored value such as 2 becomes 0.
    if (m_kind == Switch)
        setSwitchOn(switchOn ? 0 : 1);
}

void ListItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // The icon is shown checked only while the press lasts, and the release clears it.
    rightIcon->setChecked(true);
    TextItem::mousePressEvent(event);
}

void ListItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    rightIcon->setChecked(false);
    TextItem::mouseReleaseEvent(event);
}
