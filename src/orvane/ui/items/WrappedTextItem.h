// A longer text word-wrapped in a fixed box (popup messages, explanations).
// A plain graphics item: no touch handling, so taps reach what lies beneath.
#pragma once
#include <QColor>
#include <QGraphicsItem>
#include <QString>

class WrappedTextItem : public QGraphicsItem {
public:
    explicit WrappedTextItem(QGraphicsItem* parent = nullptr);
    WrappedTextItem(int width, int height, const QString& text, QGraphicsItem* parent = nullptr);
    ~WrappedTextItem() override;

    // Kept for callers; the text is always wrapped, never shortened.
    void setElided(bool on);
    void setText(const QString& text);
    QString textShown() const { return text; }
    void setSize(int width, int height);
    void setAlignment(int flags);
    int alignmentFlags() const { return alignment; }
    // The weight is kept but drawing uses the painter's own.
    void setFontSize(int pointSize, bool bold);
    int pointSize() const { return fontSize; }
    void setColor(const QColor& color);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget = nullptr) override;

private:
    bool bold;
    bool elided;
    int width;
    int height;
    int fontSize;
    QString text;
    int alignment;
    QColor color;
};
