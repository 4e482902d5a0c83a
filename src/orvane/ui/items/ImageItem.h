// The button of the touch screen: a face picture (normal, pressed or
// disabled) from the embedded resources, with an icon centred on it or a
// caption. Its size is the size of its normal picture. ImageTextItem adds a
// separate caption label beside, under or over the picture.
#pragma once
#include "BaseItem.h"

#include <QColor>
#include <QMargins>
#include <QPixmap>
#include <QString>
#include <memory>

class TextItem;

class ImageItem : public BaseItem {
    Q_OBJECT
public:
    explicit ImageItem(QGraphicsItem* parent = nullptr);
    // An empty path stands for no picture.
    ImageItem(const QString& normal, const QString& pressed, const QString& disabled,
              QGraphicsItem* parent = nullptr);
    ImageItem(const QPixmap& normal, const QPixmap& pressed, const QPixmap& disabled,
              QGraphicsItem* parent = nullptr);
    ~ImageItem() override;

    QRectF boundingRect() const override;
    virtual void setPixmaps(const QString& normal, const QString& pressed, const QString& disabled);
    virtual void setPixmaps(const QPixmap& normal, const QPixmap& pressed, const QPixmap& disabled);
    virtual int pixmapWidth();
    virtual int pixmapHeight();
    virtual QString text();
    virtual void setText(const QString& text);
    virtual void setAlignment(int flags);
    virtual void setElideMode(int mode);
    virtual int fontSize();
    virtual bool isBold();
    virtual void setFont(int pointSize, bool bold);
    virtual void setLetterSpacing(float percent);
    // The margins show at the next repaint.
    virtual void setMargins(const QMargins& margins);
    virtual void setMargins(int left, int top, int right, int bottom);
    QMargins margins() const { return QMargins(marginLeft, marginTop, marginRight, marginBottom); }
    virtual void setIcon(const QString& path);
    virtual void setColor(const QColor& color);
    // Takes effect at the next repaint.
    virtual void setElided(bool on);
    // A wrapped caption that is wider than the room inside the margins is
    // broken into lines at word boundaries instead of being cut.
    void setWrapped(bool on);
    bool isWrapped() const { return wrapped; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget = nullptr) override;
    virtual void paintBackground(QPainter* painter);

private:
    static void assign(std::unique_ptr<QPixmap>& slot, const QPixmap& picture);
    static bool present(const std::unique_ptr<QPixmap>& slot);

    bool bold;
    bool elided;
    bool wrapped = false;
    int m_fontSize;
    float letterSpacing;
    std::unique_ptr<QPixmap> normalPixmap;
    std::unique_ptr<QPixmap> pressedPixmap;
    std::unique_ptr<QPixmap> disabledPixmap;
    std::unique_ptr<QPixmap> iconPixmap;
    int marginLeft;
    int marginTop;
    int marginRight;
    int marginBottom;
    int m_alignment;
    QString m_text;
    int elideMode;
    QColor color;
};

class ImageTextItem : public ImageItem {
    Q_OBJECT
public:
    // layout 3: caption to the right of the picture; 1: over its lower part;
    // anything else: at the item's origin.
    ImageTextItem(const QString& normal, const QString& pressed, const QString& disabled,
                  const QString& text, int layout, QGraphicsItem* parent = nullptr);
    // Caption under the picture.
    ImageTextItem(const QString& normal, const QString& pressed, const QString& disabled,
                  const QString& text, QGraphicsItem* parent = nullptr);
    // No pictures; the given size stands for the picture's.
    ImageTextItem(int width, int height, QGraphicsItem* parent = nullptr);

    QRectF boundingRect() const override;

private:
    void makeCaption(const QString& text);

    int imageWidth;
    int imageHeight;

public:
    // The owning screen sizes and styles the caption directly.
    TextItem* caption;
};
