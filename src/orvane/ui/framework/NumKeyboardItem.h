// The full-screen keypad for an IPv4 address (static address, mask, gateway
// and name server of the wired set-up). OK accepts only a well-formed
// dotted quad; the result, or an empty text for back, leaves through
// sig_inputEvent. The keypad takes every touch it covers.
#pragma once
#include <QGraphicsItem>
#include <QObject>
#include <QString>

class ImageItem;
class TextItem;

class NumKeyboardItem : public QObject, public QGraphicsItem {
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)
public:
    explicit NumKeyboardItem(QGraphicsItem* parent = nullptr);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget = nullptr) override;

    void setText(const QString& text);
    static bool isValidIp(const QString& text);

    QString text() const { return m_text; }
    TextItem* errorLine() const { return m_message; }
    ImageItem* display() const { return m_display; }
    ImageItem* digitKey(int n) const { return (n >= 0 && n < 10) ? m_digits[n] : nullptr; }
    ImageItem* okKey() const { return m_ok; }
    ImageItem* deleteKey() const { return m_delete; }
    ImageItem* backKey() const { return m_back; }
    ImageItem* dotKey() const { return m_dot; }

signals:
    void sig_inputEvent(QString number);

public slots:
    void slot_buttonClicked();
    void slot_numberButtonClicked();

protected:
    // The blank parts of the keypad take the touch, so that nothing reaches
    // the controls of the screen it covers.
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    ImageItem* makeKey(const QString& normal, const QString& pressed, int x, int y);

    QString m_text;
    TextItem* m_message;
    ImageItem* m_display;
    ImageItem* m_digits[10];
    ImageItem* m_ok;
    ImageItem* m_delete;
    ImageItem* m_back;
    ImageItem* m_dot;
};
