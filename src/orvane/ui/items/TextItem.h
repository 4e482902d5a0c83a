// The label of the touch screen: one text in a fixed box with its own size,
// weight, colour, alignment, margins and eliding. Created press-disabled, so
// a label laid over a button lets the button take the taps.
#pragma once
#include "BaseItem.h"

#include <QColor>
#include <QMargins>
#include <QString>

class TextItem : public BaseItem {
    Q_OBJECT
public:
    explicit TextItem(QGraphicsItem* parent = nullptr);
    explicit TextItem(const QString& text, QGraphicsItem* parent = nullptr);

    virtual int width();
    virtual int height();
    virtual void setSize(int width, int height);
    virtual QString text();
    virtual void setText(const QString& text);
    virtual int alignment();
    virtual void setAlignment(int flags);
    virtual void setElideMode(int mode);
    virtual int fontSize();
    virtual bool isBold();
    virtual void setFont(int pointSize, bool bold);
    virtual void setColor(const QColor& color);
    QColor textColor() const { return color; }
    virtual void setMargins(const QMargins& margins);
    virtual void setMargins(int left, int top, int right, int bottom);
    // Kept for callers that name a family; painting always uses the
    // application font, which the language setting chooses.
    virtual void setData(const QString& family);
    // Takes effect at the next repaint.
    virtual void setElided(bool on);
    bool isElided() const { return elided; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget = nullptr) override;

private:
    bool bold;
    bool elided;
    int m_width;
    int m_height;
    int m_fontSize;
    int marginLeft;
    int marginTop;
    int marginRight;
    int marginBottom;
    QString m_text;
    QString fontFamily;
    int m_alignment;
    int elideMode;
    QColor color;
};
