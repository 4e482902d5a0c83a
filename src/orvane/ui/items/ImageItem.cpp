// Face choice and caption drawing of picture buttons.
#include "ImageItem.h"
#include "TextItem.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

// The parent-only constructor leaves every picture slot empty, so boundingRect is empty and
// pixmapWidth and pixmapHeight return 0 until setPixmaps; font size and letter spacing start from
// a default QFont.
ImageItem::ImageItem(QGraphicsItem* parent)
    : BaseItem(parent),
      bold(false),
      elided(false),
      m_fontSize(QFont().pointSize()),
      letterSpacing(static_cast<float>(QFont().letterSpacing())),
      marginLeft(0),
      marginTop(0),
      marginRight(0),
      marginBottom(0),
      m_alignment(Qt::AlignCenter),
      elideMode(Qt::ElideRight),
      color(Qt::white)
{
}

ImageItem::ImageItem(const QString& normal, const QString& pressed, const QString& disabled,
                     QGraphicsItem* parent)
    : ImageItem(parent)
{
    // A path that fails to load still fills the slot, with a null pixmap that present() treats as
    // absent.
    assign(normalPixmap, QPixmap(normal));
    assign(pressedPixmap, QPixmap(pressed));
    assign(disabledPixmap, QPixmap(disabled));
}

ImageItem::ImageItem(const QPixmap& normal, const QPixmap& pressed, const QPixmap& disabled,
                     QGraphicsItem* parent)
    : ImageItem(parent)
{
    assign(normalPixmap, normal);
    assign(pressedPixmap, pressed);
    assign(disabledPixmap, disabled);
}

ImageItem::~ImageItem() = default;

void ImageItem::assign(std::unique_ptr<QPixmap>& slot, const QPixmap& picture)
{
    // Reuses the pixmap already in the slot instead of replacing the pointer, so a slot stays
    // non-null once it has been filled.
    if (slot)
        *slot = picture;
    else
        slot.reset(new QPixmap(picture));
}

bool ImageItem::present(const std::unique_ptr<QPixmap>& slot)
{
    // A slot counts only when it exists and holds a non-null pixmap; a picture that failed to load
    // counts as absent.
    return slot && !slot->isNull();
}

QRectF ImageItem::boundingRect() const
{
    // The item's size is the normal face's size alone; the pressed and disabled faces are drawn at
    // the same origin.
    if (!normalPixmap)
        return QRectF();
    return QRectF(0, 0, normalPixmap->width(), normalPixmap->height());
}

void ImageItem::setPixmaps(const QString& normal, const QString& pressed, const QString& disabled)
{
    setPixmaps(QPixmap(normal), QPixmap(pressed), QPixmap(disabled));
}

void ImageItem::setPixmaps(const QPixmap& normal, const QPixmap& pressed, const QPixmap& disabled)
{
    // Comes before the slots change, because the normal face sets the bounding rect and the scene
    // must be told before the size moves.
    prepareGeometryChange();
    assign(normalPixmap, normal);
    assign(pressedPixmap, pressed);
    assign(disabledPixmap, disabled);
    update();
}

int ImageItem::pixmapWidth() { return normalPixmap ? normalPixmap->width() : 0; }
int ImageItem::pixmapHeight() { return normalPixmap ? normalPixmap->height() : 0; }

QString ImageItem::text() { return m_text; }

void ImageItem::setText(const QString& text)
{
    // Screens set their figures on every report (five a second): an
    // unchanged text is not redrawn.
    if (text == m_text)
        return;
    m_text = text;
    update();
}

void ImageItem::setAlignment(int flags)
{
    m_alignment = flags;
    update();
}

void ImageItem::setElideMode(int mode)
{
    elideMode = mode;
    update();
}

int ImageItem::fontSize() { return m_fontSize; }
bool ImageItem::isBold() { return bold; }

// Only stored here; paint builds the font from these values on each repaint.
void ImageItem::setFont(int pointSize, bool isBold)
{
    m_fontSize = pointSize;
    bold = isBold;
    update();
}

// A percentage of normal spacing, passed as QFont::PercentageSpacing in paint, so 100 leaves
// spacing unchanged.
void ImageItem::setLetterSpacing(float percent)
{
    letterSpacing = percent;
    update();
}

// Only the caption box in paint uses the margins; the pictures ignore them.
void ImageItem::setMargins(const QMargins& margins)
{
    marginLeft = margins.left();
    marginTop = margins.top();
    marginRight = margins.right();
    marginBottom = margins.bottom();
}

void ImageItem::setMargins(int left, int top, int right, int bottom)
{
    setMargins(QMargins(left, top, right, bottom));
}

void ImageItem::setIcon(const QString& path)
{
    assign(iconPixmap, QPixmap(path));
    update();
}

void ImageItem::setColor(const QColor& c)
{
    color = c;
    update();
}

// When on, the caption is drawn on one line even when it fits; it is still elided to the box.
void ImageItem::setElided(bool on) { elided = on; }

void ImageItem::setWrapped(bool on)
{
    wrapped = on;
    update();
}

void ImageItem::paintBackground(QPainter* painter)
{
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    // A disabled item without a disabled picture falls back to the face its
    // pressed or checked state would show.
    if (!isEnabled() && present(disabledPixmap))
        painter->drawPixmap(0, 0, *disabledPixmap);
    else if ((isMousePressed() || isChecked()) && present(pressedPixmap))
        painter->drawPixmap(0, 0, *pressedPixmap);
    else if (present(normalPixmap))
        painter->drawPixmap(0, 0, *normalPixmap);
}

void ImageItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    paintBackground(painter);
    // An icon and a caption are both drawn.
    if (present(iconPixmap))
        painter->drawPixmap((pixmapWidth() - iconPixmap->width()) / 2,
                            (pixmapHeight() - iconPixmap->height()) / 2, *iconPixmap);
    if (m_text.isEmpty())
        return;
    // Starts from the painter's font, so the family comes from the painter; size, weight and
    // spacing come from the item.
    QFont font = painter->font();
    font.setPointSize(m_fontSize);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setLetterSpacing(QFont::PercentageSpacing, letterSpacing);
    painter->setFont(font);
    painter->setPen(color);
    // Unless it wraps, the caption is cut to the room between its margins
    // (cut to the whole picture, a caption with margins would lose its end
    // at the right margin with no ellipsis). A caption that had to be cut
    // stays on one line: Qt's elided text can come out a fraction wider than
    // asked, and word wrap would push its end onto a second line.
    const QRectF bounds = boundingRect();
    // E.g. a 200-wide picture with left and right margins of 10 gives a 180-wide box, and
    // elidedText cuts m_text to 180 pixels in the chosen mode, so a long caption ends in an
    // ellipsis there.
    const QRect box(marginLeft, marginTop,
                    static_cast<int>(bounds.width() - marginLeft - marginRight),
                    static_cast<int>(bounds.height() - marginTop - marginBottom));
    const QString shown = wrapped ? m_text
                                  : painter->fontMetrics().elidedText(
                                        m_text, static_cast<Qt::TextElideMode>(elideMode), box.width());
    const bool oneLine = !wrapped && (elided || shown != m_text);
    painter->drawText(box, m_alignment | (oneLine ? Qt::TextSingleLine : Qt::TextWordWrap), shown);
}

// Layout 3 puts the caption right of the picture, a quarter of its height down less 5 pixels;
// layout 1 puts it over the picture's bottom 20 pixels; any other value leaves it at the picture's
// top-left. Sizes are read through ImageItem::boundingRect because this class's override needs
// caption, still null here.
ImageTextItem::ImageTextItem(const QString& normal, const QString& pressed, const QString& disabled,
                             const QString& text, int layout, QGraphicsItem* parent)
    : ImageItem(normal, pressed, disabled, parent),
      imageWidth(static_cast<int>(ImageItem::boundingRect().width())),
      imageHeight(static_cast<int>(ImageItem::boundingRect().height())),
      caption(nullptr)
{
    makeCaption(text);
    if (layout == 3)
        caption->setPos(imageWidth, imageHeight / 4 - 5);
    else if (layout == 1)
        caption->setPos(0, imageHeight - 20);
}

// This form always places the caption directly under the picture.
ImageTextItem::ImageTextItem(const QString& normal, const QString& pressed, const QString& disabled,
                             const QString& text, QGraphicsItem* parent)
    : ImageItem(normal, pressed, disabled, parent),
      imageWidth(static_cast<int>(ImageItem::boundingRect().width())),
      imageHeight(static_cast<int>(ImageItem::boundingRect().height())),
      caption(nullptr)
{
    makeCaption(text);
    caption->setPos(0, imageHeight);
}

// A box of the given size with no pictures; imageWidth and imageHeight keep these values even if
// faces are set later.
ImageTextItem::ImageTextItem(int width, int height, QGraphicsItem* parent)
    : ImageItem(parent),
      imageWidth(width),
      imageHeight(height),
      caption(nullptr)
{
    makeCaption(QString());
    caption->setPos(0, height);
}

void ImageTextItem::makeCaption(const QString& text)
{
    caption = new TextItem(text, this);
    // Long captions keep their start and end, with the ellipsis in the middle.
    caption->setElideMode(Qt::ElideMiddle);
    // Taps on the caption belong to the picture.
    caption->setPressDisabled(true);
}

QRectF ImageTextItem::boundingRect() const
{
    // The height is the picture plus the caption's own height; the width is the picture's.
    return QRectF(0, 0, imageWidth, imageHeight + caption->boundingRect().height());
}
