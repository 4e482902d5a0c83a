// Keys, pages (letters, signs, numbers), shift, the length limit and the
// visible window of the input line.
#include "KeyboardItem.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include "ImageItem.h"
#include "PopupTypes.h"
#include "TextItem.h"

// These are the letter keys in row order: indexes 0-9 are the top row, 10-18 the middle row and
// 19-25 the bottom row, matching the layout loop in the constructor.
QString KeyboardItem::CharList[26] = {"q", "w", "e", "r", "t", "y", "u", "i", "o", "p", "a", "s", "d",
                                      "f", "g", "h", "j", "k", "l", "z", "x", "c", "v", "b", "n", "m"};
// Each entry is the caption of the same key (same index as CharList) while the signs page is
// shown.
QString KeyboardItem::SignList[26] = {"~", "!", "@", "#", "$", "%", "^", "&", "*", "_", ":", ";", "\"",
                                      "?", "-", "+", "=", "(", ")", "<", ">", "{", "}", "[", "]", "/"};

namespace {
const int KEY_POINT_SIZE = 20;
const int DISPLAY_POINT_SIZE = 18;
const int ALIGN_LEFT_MIDDLE = 129;
const char* const ITEM2 = ":/icon/kb_item2";
const char* const ITEM2_PRESS = ":/icon/kb_item2_press";
const char* const ITEM3 = ":/icon/kb_item3";
const char* const ITEM3_PRESS = ":/icon/kb_item3_press";
}

// A new keyboard allows 64 characters and shows its text as asterisks.
KeyboardItem::KeyboardItem(QGraphicsItem* parent)
    : QObject(nullptr),
      QGraphicsItem(parent),
      m_signsPage(false),
      m_shift(false),
      m_numbersPage(false),
      m_hidden(true),
      m_maxLength(64)
{
    setZValue(OVERLAY_Z_VALUE);

    m_display = new ImageItem(":/icon/kb_pass", "", "", this);
    m_display->setFont(DISPLAY_POINT_SIZE, true);
    m_display->setMargins(15, 0, 48, 0);
    m_display->setElided(false);
    m_display->setAlignment(ALIGN_LEFT_MIDDLE);
    m_display->setPos(60, 30);

    // Under the input line while the text is as long as the field takes:
    // a key that adds nothing says why.
    m_limitNote = new TextItem(this);
    m_limitNote->setSize(800, 40);
    m_limitNote->setFont(16, false);
    m_limitNote->setColor(QColor(239, 79, 107));
    m_limitNote->setPos(60, 98);
    m_limitNote->setVisible(false);

    m_eye = new ImageItem(":/icon/asterisk_hide_press", "", "", this);
    m_eye->setPos(760, 30);
    m_ok = makeKey(":/icon/kb_ok", ":/icon/kb_ok_press", 880, 30);
    connect(m_eye, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
    connect(m_ok, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));

    // The rows hold 10, 9 and 7 keys, 100 px apart, each row 100 px lower and starting further
    // right. For example, i = 12 ('d') lands at x = 70 + 100 * 2 = 270, y = 240.
    for (int i = 0; i < 26; ++i) {
        int x, y;
        if (i < 10) {
            x = 25 + 100 * i;
            y = 140;
        } else if (i < 19) {
            x = 70 + 100 * (i - 10);
            y = 240;
        } else {
            x = 170 + 100 * (i - 19);
            y = 340;
        }
        m_chars[i] = makeKey(":/icon/kb_item", ":/icon/kb_item_press", x, y);
        connect(m_chars[i], SIGNAL(clicked()), this, SLOT(slot_charButtonClicked()));
    }
    // Keys 1-9 form a 3 x 3 grid with columns 245 px apart. For example, n = 8 gives k = 7, so x =
    // 25 + 245 * 1 = 270 and y = 140 + 100 * 2 = 340. Key 0 at (270, 440) therefore sits under 8.
    for (int n = 1; n <= 9; ++n) {
        int k = n - 1;
        m_numbers[n] = makeKey(ITEM3, ITEM3_PRESS, 25 + 245 * (k % 3), 140 + 100 * (k / 3));
        m_numbers[n]->setText(QString::number(n));
    }
    m_numbers[0] = makeKey(ITEM3, ITEM3_PRESS, 270, 440);
    m_numbers[0]->setText("0");
    for (ImageItem* key : m_numbers)
        connect(key, SIGNAL(clicked()), this, SLOT(slot_numberButtonClicked()));

    m_shiftKey = makeKey(ITEM2, ITEM2_PRESS, 25, 340);
    m_delete = makeKey(ITEM2, ITEM2_PRESS, 870, 340);
    m_delete->setIcon(":/icon/kb_delete");
    m_numberToggle = makeKey(ITEM2, ITEM2_PRESS, 25, 440);
    m_signToggle = makeKey(ITEM2, ITEM2_PRESS, 175, 440);
    m_space = makeKey(":/icon/kb_space", ":/icon/kb_space_press", 325, 440);
    m_space->setIcon(":/icon/kb_space_icon");
    m_dot = makeKey(ITEM2, ITEM2_PRESS, 720, 440);
    m_dot->setText(".");
    m_enter = makeKey(":/icon/kb_back", ":/icon/kb_back_press", 870, 440);
    for (ImageItem* key : {m_shiftKey, m_delete, m_numberToggle, m_signToggle, m_space, m_dot, m_enter})
        connect(key, SIGNAL(clicked()), this, SLOT(slot_ctrlButtonClicked()));

    // The letter keys get their captions only here, so refreshKeys must run before the first
    // display.
    refreshKeys();
}

ImageItem* KeyboardItem::makeKey(const QString& normal, const QString& pressed, int x, int y)
{
    ImageItem* key = new ImageItem(normal, pressed, "", this);
    key->setFont(KEY_POINT_SIZE, true);
    key->setPos(x, y);
    return key;
}

// The overlay covers the whole 1024 x 600 screen.
QRectF KeyboardItem::boundingRect() const
{
    return QRectF(0, 0, 1024, 600);
}

void KeyboardItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->drawPixmap(0, 0, QPixmap(":/bg/bg1"));
}

// Accepting every press that reaches the background makes this item the grabber, so a press
// between keys never reaches the screen below.
void KeyboardItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
}

void KeyboardItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
}

// Text set from outside is shown whole. Typing shows only its tail.
void KeyboardItem::setText(const QString& text)
{
    m_text = text;
    showText(true);
}

void KeyboardItem::setPasswordHidden(bool hidden)
{
    m_hidden = hidden;
    m_eye->setPixmaps(hidden ? ":/icon/asterisk_hide_press" : ":/icon/asterisk_show_press", "", "");
}

void KeyboardItem::setMaxLength(int length)
{
    m_maxLength = length;
    showLimit();
}

void KeyboardItem::showLimit()
{
    // With a limit of 64, the note shows at 64 characters. A limit lowered below the current
    // length shows the note but does not cut the text.
    const bool full = m_text.size() >= m_maxLength;
    if (full)
        m_limitNote->setText(tr("At most %1 characters: no more can be typed.").arg(m_maxLength));
    m_limitNote->setVisible(full);
}

void KeyboardItem::clearText()
{
    m_text.clear();
    showLimit();
}

void KeyboardItem::showText(bool whole)
{
    // The tail shown during typing is the last VISIBLE_CHARS characters. When the text is hidden,
    // each shown character becomes one '*', so the count of stars matches the length shown.
    QString shown = whole ? m_text : m_text.right(VISIBLE_CHARS);
    m_display->setText(m_hidden ? QString(shown.size(), QLatin1Char('*')) : shown);
    m_eye->setPixmaps(m_hidden ? ":/icon/asterisk_hide_press" : ":/icon/asterisk_show_press", "", "");
    showLimit();
}

void KeyboardItem::refreshKeys()
{
    update();
    for (int i = 0; i < 26; ++i) {
        // The signs page ignores shift. Only letters change case.
        QString caption = m_signsPage ? SignList[i] : (m_shift ? CharList[i].toUpper() : CharList[i]);
        m_chars[i]->setText(caption);
        m_chars[i]->setVisible(!m_numbersPage);
    }
    for (ImageItem* key : m_numbers)
        key->setVisible(m_numbersPage);

    // Each toggle shows the name of the page it leads back to ("abc" or "ABC", following shift),
    // or its own page's name while that page is off.
    const QString letters = m_shift ? "ABC" : "abc";
    m_shiftKey->setIcon(m_shift ? ":/icon/kb_shift_upper" : ":/icon/kb_shift_lower");
    m_shiftKey->setVisible(!m_numbersPage);
    m_numberToggle->setText(m_numbersPage ? letters : "123");
    m_signToggle->setText(m_signsPage ? letters : "%#&");

    // On the numbers page the control keys move to a right-hand column of larger keys, and the
    // shift key is hidden. The else branch restores the letter layout from the constructor.
    if (m_numbersPage) {
        m_delete->setPixmaps(ITEM3, ITEM3_PRESS, "");
        m_delete->setPos(760, 140);
        m_numberToggle->setPixmaps(ITEM3, ITEM3_PRESS, "");
        m_numberToggle->setPos(25, 440);
        m_signToggle->setPixmaps(ITEM3, ITEM3_PRESS, "");
        m_signToggle->setPos(510, 440);
        m_space->setPixmaps(ITEM3, ITEM3_PRESS, "");
        m_space->setPos(760, 340);
        m_dot->setPixmaps(ITEM3, ITEM3_PRESS, "");
        m_dot->setPos(760, 240);
        m_enter->setPixmaps(":/icon/kbnum_back", ":/icon/kbnum_back_press", "");
        m_enter->setPos(760, 440);
    } else {
        m_shiftKey->setPixmaps(ITEM2, ITEM2_PRESS, "");
        m_shiftKey->setPos(25, 340);
        m_delete->setPixmaps(ITEM2, ITEM2_PRESS, "");
        m_delete->setPos(870, 340);
        m_numberToggle->setPixmaps(ITEM2, ITEM2_PRESS, "");
        m_numberToggle->setPos(25, 440);
        m_signToggle->setPixmaps(ITEM2, ITEM2_PRESS, "");
        m_signToggle->setPos(175, 440);
        m_space->setPixmaps(":/icon/kb_space", ":/icon/kb_space_press", "");
        m_space->setPos(325, 440);
        m_dot->setPixmaps(ITEM2, ITEM2_PRESS, "");
        m_dot->setPos(720, 440);
        m_enter->setPixmaps(":/icon/kb_back", ":/icon/kb_back_press", "");
        m_enter->setPos(870, 440);
    }
}

void KeyboardItem::append(const QString& s)
{
    // Only the first character of a caption is added, and only below the limit. When the text is
    // full the key adds nothing, but showText still runs, so the limit note appears.
    if (!s.isEmpty() && m_text.size() < m_maxLength)
        m_text.append(s.at(0));
    showText(false);
}

void KeyboardItem::slot_numberButtonClicked()
{
    ImageItem* key = qobject_cast<ImageItem*>(sender());
    if (key)
        append(key->text());
}

void KeyboardItem::slot_charButtonClicked()
{
    ImageItem* key = qobject_cast<ImageItem*>(sender());
    if (key)
        append(key->text());
}

void KeyboardItem::slot_ctrlButtonClicked()
{
    QObject* from = sender();
    if (from == m_delete) {
        // Deleting from an empty text does nothing. It still redraws, so the limit note hides once
        // the text drops below the limit.
        if (!m_text.isEmpty())
            m_text.chop(1);
        showText(false);
    } else if (from == m_space) {
        append(" ");
    } else if (from == m_dot) {
        append(".");
    } else if (from == m_shiftKey) {
        m_shift = !m_shift;
        refreshKeys();
    } else if (from == m_numberToggle) {
        // The numbers and signs pages exclude each other. Turning one on turns the other off,
        // while shift keeps its state.
        m_numbersPage = !m_numbersPage;
        m_signsPage = false;
        refreshKeys();
    } else if (from == m_signToggle) {
        m_signsPage = !m_signsPage;
        m_numbersPage = false;
        refreshKeys();
    } else if (from == m_enter) {
        // Enter only signals and leaves the text as it is. OK, in contrast, sends the text itself.
        emit sig_enterClicked();
    }
}

void KeyboardItem::slot_buttonClicked()
{
    QObject* from = sender();
    if (from == m_ok) {
        emit sig_okClicked(m_text);
    } else if (from == m_eye) {
        // Toggling the eye redraws the whole text, not only the tail, in the new form.
        m_hidden = !m_hidden;
        showText(true);
    }
}
