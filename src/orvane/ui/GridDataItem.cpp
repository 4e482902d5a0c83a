// Levelling grid. The probe visits the points row by row in a serpentine,
// so the key shown in each cell runs right-to-left in even rows and
// left-to-right in odd rows.
#include "GridDataItem.h"
#include "TextItem.h"

#include <QPainter>

#if __has_include("Config.h")
#include "Config.h"
#include <qmsdk/Singleton.h>
// Defined only when Config.h can be included; without it loadPoints25 and loadPoints12 compile to
// empty bodies and the cells keep their empty text.
#define ORVANE_ITEMS_HAVE_CONFIG 1
#endif

namespace {
// Cap on the number of cells, and also the one count that selects the five-column layout.
constexpr int kMaxPoints = 25;
constexpr int kCellWidth = 158;
constexpr int kCellHeight = 84;
constexpr int kTopOffset = 25;

#ifdef ORVANE_ITEMS_HAVE_CONFIG
// Key shown in each cell of the 5 x 5 grid, cells in row order.
QString Config::* const kGrid25[kMaxPoints] = {
    &Config::ZPos5,  &Config::ZPos4,  &Config::ZPos3,  &Config::ZPos2,  &Config::ZPos1,
    &Config::ZPos6,  &Config::ZPos7,  &Config::ZPos8,  &Config::ZPos9,  &Config::ZPos10,
    &Config::ZPos15, &Config::ZPos14, &Config::ZPos13, &Config::ZPos12, &Config::ZPos11,
    &Config::ZPos16, &Config::ZPos17, &Config::ZPos18, &Config::ZPos19, &Config::ZPos20,
    &Config::ZPos25, &Config::ZPos24, &Config::ZPos23, &Config::ZPos22, &Config::ZPos21,
};

// Key shown in each cell of the 4 x 3 grid.
QString Config::* const kGrid12[12] = {
    &Config::Z12Point4,  &Config::Z12Point3,  &Config::Z12Point2,  &Config::Z12Point1,
    &Config::Z12Point5,  &Config::Z12Point6,  &Config::Z12Point7,  &Config::Z12Point8,
    &Config::Z12Point12, &Config::Z12Point11, &Config::Z12Point10, &Config::Z12Point9,
};
#endif
}

GridDataItem::GridDataItem(int count, QGraphicsItem* parent)
    : QObject(nullptr),
      QGraphicsItem(parent),
      background(QStringLiteral(":/icon/data_12"))
{
    // Counts above 25 are cut to 25; exactly 25 gives 5 columns and any smaller count gives 4, so
    // 12 cells make a 4 x 3 grid and 25 make a 5 x 5 grid.
    const int n = qMin(count, kMaxPoints);
    const int columns = n == kMaxPoints ? 5 : 4;
    for (int i = 0; i < n; ++i) {
        auto* text = new TextItem(this);
        // Cell i sits at column i % columns and row i / columns; for 12 cells, i = 5 lands at
        // (158, 84 + 25 = 109).
        text->setPos((i % columns) * kCellWidth, (i / columns) * kCellHeight + kTopOffset);
        text->setSize(160, 27);
        text->setFont(18, false);
        text->setAlignment(Qt::AlignCenter);
        text->setColor(Qt::white);
        // The cells only show values, so presses on them are ignored.
        text->setPressDisabled(true);
        valueTexts.append(text);
    }
}

void GridDataItem::setBackground(const QString& path)
{
    // The bounding rectangle follows the pixmap's size, so the scene must be told before that size
    // changes.
    prepareGeometryChange();
    background = QPixmap(path);
    update();
}

void GridDataItem::loadPoints25()
{
#ifdef ORVANE_ITEMS_HAVE_CONFIG
    const Config* config = qmsdk::Singleton<Config>::instance();
    // Also bounded by valueTexts, so a grid built with fewer cells fills only the cells it has.
    for (int i = 0; i < kMaxPoints && i < valueTexts.size(); ++i)
        valueTexts[i]->setText(config->*kGrid25[i]);
#endif
}

void GridDataItem::loadPoints12()
{
#ifdef ORVANE_ITEMS_HAVE_CONFIG
    const Config* config = qmsdk::Singleton<Config>::instance();
    for (int i = 0; i < 12 && i < valueTexts.size(); ++i)
        valueTexts[i]->setText(config->*kGrid12[i]);
#endif
}

void GridDataItem::setValueColor(int index, float value)
{
    if (index < 0 || index >= valueTexts.size())
        return;
    // Strictly outside -1..1: 1.0 and -1.0 stay white, while 1.01 or -1.5 take the highlight
    // colour.
    const bool outside = value > 1.0f || value < -1.0f;
    valueTexts[index]->setColor(outside ? QColor(239, 79, 107) : QColor(Qt::white));
}

QRectF GridDataItem::boundingRect() const
{
    // Sized by the background alone; the value cells are child items with bounds of their own.
    return QRectF(0, 0, background.width(), background.height());
}

void GridDataItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // Only the background is drawn here; the value cells are child items and draw themselves.
    painter->drawPixmap(0, 0, background);
}
