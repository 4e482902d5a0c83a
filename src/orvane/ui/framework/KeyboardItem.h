// The full-screen text keyboard (Wi-Fi and hotspot passwords, cloud account
// fields, machine name). It edits its own text; the screen that opened it
// takes the result from sig_okClicked, and sig_enterClicked asks the screen
// to close it without a result. It takes every touch it covers.
#pragma once
#include <QGraphicsItem>
#include <QObject>
#include <QString>

class ImageItem;
class TextItem;

class KeyboardItem : public QObject, public QGraphicsItem {
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)
public:
    // Captions of the 26 character keys: letters, and the signs page.
    static QString CharList[26];
    static QString SignList[26];
    // The longest text shown on the input line; longer texts show their end.
    static constexpr int VISIBLE_CHARS = 40;

    explicit KeyboardItem(QGraphicsItem* parent = nullptr);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget = nullptr) override;

    void setText(const QString& text);
    void setPasswordHidden(bool hidden);
    void setMaxLength(int length);
    void clearText();

    QString text() const { return m_text; }
    bool isShift() const { return m_shift; }
    bool isSignsPage() const { return m_signsPage; }
    bool isNumbersPage() const { return m_numbersPage; }
    bool isPasswordHidden() const { return m_hidden; }

    // The keys, for the screens' tests and renders.
    ImageItem* display() const { return m_display; }
    ImageItem* okKey() const { return m_ok; }
    ImageItem* eyeKey() const { return m_eye; }
    ImageItem* charKey(int i) const { return (i >= 0 && i < 26) ? m_chars[i] : nullptr; }
    // Number key n (0-9).
    ImageItem* numberKey(int n) const { return (n >= 0 && n < 10) ? m_numbers[n] : nullptr; }
    ImageItem* shiftKey() const { return m_shiftKey; }
    ImageItem* deleteKey() const { return m_delete; }
    ImageItem* numberToggleKey() const { return m_numberToggle; }
    ImageItem* signToggleKey() const { return m_signToggle; }
    ImageItem* spaceKey() const { return m_space; }
    ImageItem* dotKey() const { return m_dot; }
    ImageItem* enterKey() const { return m_enter; }
    // The line that says the text is as long as the field takes.
    TextItem* limitNote() const { return m_limitNote; }

signals:
    void sig_okClicked(QString text);
    void sig_enterClicked();
    void sig_keyClicked(char ch);
    void sig_backspaceClicked();

public slots:
    void slot_numberButtonClicked();
    void slot_charButtonClicked();
    void slot_ctrlButtonClicked();
    void slot_buttonClicked();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    ImageItem* makeKey(const QString& normal, const QString& pressed, int x, int y);
    void refreshKeys();
    void append(const QString& s);
    // Shows the text on the input line: its last VISIBLE_CHARS characters,
    // or all of it.
    void showText(bool whole);
    // The limit's note, shown while the text is at the limit.
    void showLimit();

    bool m_signsPage;
    bool m_shift;
    bool m_numbersPage;
    bool m_hidden;
    int m_maxLength;
    QString m_text;
    ImageItem* m_display;
    ImageItem* m_ok;
    ImageItem* m_eye;
    ImageItem* m_chars[26];
    ImageItem* m_numbers[10];
    ImageItem* m_shiftKey;
    ImageItem* m_delete;
    ImageItem* m_numberToggle;
    ImageItem* m_signToggle;
    ImageItem* m_space;
    ImageItem* m_dot;
    ImageItem* m_enter;
    TextItem* m_limitNote = nullptr;
};
