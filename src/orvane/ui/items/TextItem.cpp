// Label drawing: eliding with margins, or the whole text word-wrapped.
#include "TextItem.h"
#include "Utils.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

TextItem::TextItem(QGraphicsItem* parent)
    : TextItem(QString(), parent)
{
}

TextItem::TextItem(const QString& text, QGraphicsItem* parent)
    : BaseItem(parent),
      bold(false),
      elided(true),
      m_width(0),
      m_height(0),
      m_fontSize(QFont().pointSize()),
      marginLeft(0),
      marginTop(0),
      marginRight(0),
      marginBottom(0),
      m_text(text),
      fontFamily(defaultFontFamily()),
      m_alignment(Qt::AlignCenter),
      elideMode(Qt::ElideRight),
      color(Qt::white)
{
    setPressDisabled(true);
}

int TextItem::width() { return m_width; }
int TextItem::height() { return m_height; }

void TextItem::setSize(int width, int height)
{
    prepareGeometryChange();
    m_width = width;
    m_height = height;
    update();
}

QString TextItem::text() { return m_text; }

void TextItem::setText(const QString& text)
{
    // Screens set their figures on every report (five a second): an
    // unchanged text is not redrawn.
    if (text == m_text)
        return;
    m_text = text;
    update();
}

int TextItem::alignment() { return m_alignment; }

void TextItem::setAlignment(int flags)
{
    m_alignment = flags;
    update();
}

void TextItem::setElideMode(int mode)
{
    elideMode = mode;
    update();
}

int TextItem::fontSize() { return m_fontSize; }
bool TextItem::isBold() { return bold; }

void TextItem::setFont(int pointSize, bool isBold)
{
    m_fontSize = pointSize;
    bold = isBold;
    update();
}

void TextItem::setColor(const QColor& c)
{
    color = c;
    update();
}

void TextItem::setMargins(const QMargins& margins)
{
    marginLeft = margins.left();
    marginTop = margins.top();
    marginRight = margins.right();
    marginBottom = margins.bottom();
    update();
}

void TextItem::setMargins(int left, int top, int right, int bottom)
{
    setMargins(QMargins(left, top, right, bottom));
}

void TextItem::setData(const QString& family) { fontFamily = family; }
void TextItem::setElided(bool on) { elided = on; }

QRectF TextItem::boundingRect() const
{
    return QRectF(0, 0, m_width, m_height);
}

void TextItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (m_text.isEmpty())
        return;
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    QFont font = painter->font();
    font.setPointSize(m_fontSize);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    painter->setFont(font);
    painter->setPen(color);
    if (elided) {
        // The text is shortened to the full width; the margins only move
        // the box it is drawn in (the bottom margin does not enter). A text
        // that had to be shortened is drawn as the one line it was cut to:
        // Qt's elided text can come out a fraction of a pixel wider than
        // the width asked for, and word wrap would then push its last word,
        // ellipsis and all, onto a second line.
        const QString shown = painter->fontMetrics().elidedText(
            m_text, static_cast<Qt::TextElideMode>(elideMode), m_width);
        const int wrap = shown == m_text ? Qt::TextWordWrap : Qt::TextSingleLine;
        const QRectF box(marginLeft, marginTop, m_width - marginRight - marginLeft, m_height);
        painter->drawText(box, m_alignment | wrap, shown);
    } else {
        painter->drawText(QRectF(0, 0, m_width, m_height), m_alignment | Qt::TextWordWrap, m_text);
    }
}
