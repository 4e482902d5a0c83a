// Levelling grid. The probe visits the points row by row in a serpentine,
// so the key shown in each cell runs right-to-left in even rows and
// left-to-right in odd rows.
#include "GridDataItem.h"
#include "Config.h"
#include "TextItem.h"

#include <QPainter>
#include <QStringList>
#include <qmsdk/Singleton.h>

namespace {
constexpr int kMaxPoints = 25;
constexpr int kCellWidth = 158;
constexpr int kCellHeight = 84;
constexpr int kTopOffset = 25;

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
}

GridDataItem::GridDataItem(int count, QGraphicsItem* parent)
    : QObject(nullptr),
      QGraphicsItem(parent),
      background(QStringLiteral(":/icon/data_12"))
{
    const int n = qMin(count, kMaxPoints);
    const int columns = n == kMaxPoints ? 5 : 4;
    for (int i = 0; i < n; ++i) {
        auto* text = new TextItem(this);
        text->setPos((i % columns) * kCellWidth, (i / columns) * kCellHeight + kTopOffset);
        text->setSize(160, 27);
        text->setFont(18, false);
        text->setAlignment(Qt::AlignCenter);
        text->setColor(Qt::white);
        text->setPressDisabled(true);
        valueTexts.append(text);
    }
}

void GridDataItem::setBackground(const QString& path)
{
    prepareGeometryChange();
    background = QPixmap(path);
    update();
}

namespace {
// The cached values of the given keys, copied under the store's lock: the
// probe routine writes them from the print worker thread.
QStringList cachedValues(QString Config::* const* keys, int count)
{
    Config* config = qmsdk::Singleton<Config>::instance();
    std::lock_guard<std::recursive_mutex> lock(config->mutex());
    QStringList values;
    for (int i = 0; i < count; ++i)
        values << config->*keys[i];
    return values;
}
}

void GridDataItem::loadPoints25()
{
    const QStringList values = cachedValues(kGrid25, kMaxPoints);
    for (int i = 0; i < values.size() && i < valueTexts.size(); ++i)
        valueTexts[i]->setText(values[i]);
}

void GridDataItem::loadPoints12()
{
    const QStringList values = cachedValues(kGrid12, 12);
    for (int i = 0; i < values.size() && i < valueTexts.size(); ++i)
        valueTexts[i]->setText(values[i]);
}

void GridDataItem::setValueColor(int index, float value)
{
    if (index < 0 || index >= valueTexts.size())
        return;
    const bool outside = value > 1.0f || value < -1.0f;
    valueTexts[index]->setColor(outside ? QColor(239, 79, 107) : QColor(Qt::white));
}

QRectF GridDataItem::boundingRect() const
{
    return QRectF(0, 0, background.width(), background.height());
}

void GridDataItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->drawPixmap(0, 0, background);
}
