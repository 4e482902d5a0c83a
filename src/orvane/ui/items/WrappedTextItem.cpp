// Word-wrapped text box.
#include "WrappedTextItem.h"

#include <QFont>
#include <QPainter>

WrappedTextItem::WrappedTextItem(QGraphicsItem* parent)
    : WrappedTextItem(0, 0, QString(), parent)
{
}

// By default the text is centred, white and at the default font's point size, with a 0 x 0 box
// unless sizes are given.
WrappedTextItem::WrappedTextItem(int w, int h, const QString& t, QGraphicsItem* parent)
    : QGraphicsItem(parent),
      bold(false),
      elided(true),
      width(w),
      height(h),
      fontSize(QFont().pointSize()),
      text(t),
      alignment(Qt::AlignCenter),
      color(Qt::white)
{
}

WrappedTextItem::~WrappedTextItem() = default;

void WrappedTextItem::setElided(bool on) { elided = on; }

void WrappedTextItem::setText(const QString& t)
{
    // Unlike TextItem, an unchanged text is still redrawn.
    text = t;
    update();
}

void WrappedTextItem::setSize(int w, int h)
{
    // Needed before the change, because boundingRect is the stored size.
    prepareGeometryChange();
    width = w;
    height = h;
    update();
}

void WrappedTextItem::setAlignment(int flags)
{
    alignment = flags;
    update();
}

void WrappedTextItem::setFontSize(int pointSize, bool isBold)
{
    fontSize = pointSize;
    bold = isBold;
    update();
}

void WrappedTextItem::setColor(const QColor& c)
{
    color = c;
    update();
}

QRectF WrappedTextItem::boundingRect() const
{
    return QRectF(0, 0, width, height);
}

void WrappedTextItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // An empty text draws nothing.
    if (text.isEmpty())
        return;
    // Starts from the painter's font, so only the point size is set here; the text then wraps at
    // word boundaries inside the box.
    QFont font = painter->font();
    font.setPointSize(fontSize);
    painter->setFont(font);
    painter->setPen(color);
    painter->drawText(QRectF(0, 0, width, height), alignment | Qt::TextWordWrap, text);
}
