// Digit, dot, delete, back and OK keys, and the address check.
#include "NumKeyboardItem.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QRegularExpression>

#include "ImageItem.h"
#include "PopupTypes.h"
#include "TextItem.h"

namespace {
const int KEY_POINT_SIZE = 24;
const int ALIGN_LEFT_MIDDLE = 129;
const char* const ITEM3 = ":/icon/kb_item3";
const char* const ITEM3_PRESS = ":/icon/kb_item3_press";
}

// The Qt object has no parent; the keys below are graphics children of the keypad, so they are
// deleted along with it.
NumKeyboardItem::NumKeyboardItem(QGraphicsItem* parent) : QObject(nullptr), QGraphicsItem(parent)
{
    setFlag(QGraphicsItem::ItemIsPanel, true);
    // The overlay z value keeps the keypad drawn above the items of the screen it covers.
    setZValue(OVERLAY_Z_VALUE);

    m_display = new ImageItem(":/icon/kb_pass", "", "", this);
    m_display->setFont(KEY_POINT_SIZE, true);
    m_display->setElided(false);
    m_display->setAlignment(ALIGN_LEFT_MIDDLE);
    m_display->setPos(60, 10);

    // The error line starts hidden. Only OK with an invalid text shows it, and only setText hides
    // it again, so it stays visible while the user edits.
    m_message = new TextItem(this);
    m_message->setSize(300, 48);
    m_message->setFont(18, false);
    m_message->setColor(QColor(239, 79, 107));
    m_message->setText(tr("Invalid IP address."));
    m_message->setPos(60, 100);
    m_message->setVisible(false);

    m_ok = makeKey(":/icon/kb_ok", ":/icon/kb_ok_press", 880, 10);
    // Digit n sits in column (n-1)%3 and row (n-1)/3 of a 3x3 grid. For example, n=5 gives k=4,
    // x=35+245*1=280, y=150+100*1=250. Zero then takes the middle column of the bottom row, at x
    // 280 like 2, 5 and 8.
    for (int n = 1; n <= 9; ++n) {
        int k = n - 1;
        m_digits[n] = makeKey(ITEM3, ITEM3_PRESS, 35 + 245 * (k % 3), 150 + 100 * (k / 3));
        // The caption is also what slot_numberButtonClicked appends, so it must be the digit
        // itself.
        m_digits[n]->setText(QString::number(n));
    }
    m_digits[0] = makeKey(ITEM3, ITEM3_PRESS, 280, 450);
    m_digits[0]->setText("0");
    m_delete = makeKey(ITEM3, ITEM3_PRESS, 35, 450);
    m_delete->setIcon(":/icon/kb_delete");
    m_dot = makeKey(ITEM3, ITEM3_PRESS, 520, 450);
    m_dot->setText(".");
    m_back = makeKey(":/icon/kbnum_back", ":/icon/kbnum_back_press", 770, 450);

    // This covers all ten digit keys, zero included.
    for (ImageItem* key : m_digits)
        connect(key, SIGNAL(clicked()), this, SLOT(slot_numberButtonClicked()));
    // The four control keys share one slot, which tells them apart by sender().
    for (ImageItem* key : {m_ok, m_delete, m_back, m_dot})
        connect(key, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
}

ImageItem* NumKeyboardItem::makeKey(const QString& normal, const QString& pressed, int x, int y)
{
    ImageItem* key = new ImageItem(normal, pressed, "", this);
    key->setFont(KEY_POINT_SIZE, true);
    key->setPos(x, y);
    return key;
}

QRectF NumKeyboardItem::boundingRect() const
{
    return QRectF(0, 0, 1024, 600);
}

void NumKeyboardItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->drawPixmap(0, 0, QPixmap(":/bg/bg1"));
}

void NumKeyboardItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
}

void NumKeyboardItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
}

void NumKeyboardItem::setText(const QString& text)
{
    // The text is not checked here, and the old error message is cleared so a preset value starts
    // clean.
    m_text = text;
    m_message->setVisible(false);
    m_display->setText(m_text);
}

bool NumKeyboardItem::isValidIp(const QString& text)
{
    static const QRegularExpression pattern(
        "^(\\d{1,2}|1\\d\\d|2[0-4]\\d|25[0-5])\\.(\\d{1,2}|1\\d\\d|2[0-4]\\d|25[0-5])\\."
        "(\\d{1,2}|1\\d\\d|2[0-4]\\d|25[0-5])\\.(\\d{1,2}|1\\d\\d|2[0-4]\\d|25[0-5])$");
    // "$" would also match before a final line break; the whole text must be
    // the address.
    QRegularExpressionMatch match = pattern.match(text);
    return match.hasMatch() && match.capturedLength(0) == text.size();
}

void NumKeyboardItem::slot_numberButtonClicked()
{
    // Nothing happens when the slot is not reached through a key's signal, or when the key has no
    // caption.
    ImageItem* key = qobject_cast<ImageItem*>(sender());
    if (!key || key->text().isEmpty())
        return;
    // Digits are appended without any length or format limit; the only check is the one on OK.
    m_text.append(key->text());
    m_display->setText(m_text);
}

void NumKeyboardItem::slot_buttonClicked()
{
    QObject* from = sender();
    if (from == m_dot) {
        // A dot is refused on an empty line, so the text cannot start with one; the rest of the
        // format is left to OK.
        if (!m_text.isEmpty()) {
            m_text.append('.');
            m_display->setText(m_text);
        }
    } else if (from == m_delete) {
        // Delete removes the last character and does nothing on an empty text.
        if (!m_text.isEmpty()) {
            m_text.chop(1);
            m_display->setText(m_text);
        }
    } else if (from == m_back) {
        // An empty text means back; isValidIp never accepts an empty text, so the receiver can
        // tell back from OK.
        emit sig_inputEvent(QString());
    } else if (from == m_ok) {
        if (isValidIp(m_text))
            emit sig_inputEvent(m_text);
        else
            m_message->setVisible(true);
    }
}
