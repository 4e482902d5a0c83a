// Tool menu: the tile table, the caption geometry per language, and the stop
// sent before a tile opens its screen.
#include "ToolWidget.h"
#include "FontFit.h"

#include <QtGlobal>

#include "Config.h"
#include "Printer.h"
#include "WrappedTextItem.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace {

struct Tile {
    int x;
    int y;
    const char* caption;
    const char* icon;
    WidgetType target;
};

// Two rows of five, 190 pixels apart across and 220 down.
const Tile kTiles[ToolWidget::TILE_COUNT] = {
    {30, 23, QT_TRANSLATE_NOOP("ToolWidget", "Level and Calibration"), ":/icon/level_calibration", WIDGET_CALIBRATION},
    {220, 23, QT_TRANSLATE_NOOP("ToolWidget", "Home"), ":/icon/home", WIDGET_HOME},
    {410, 23, QT_TRANSLATE_NOOP("ToolWidget", "Manual"), ":/icon/manual", WIDGET_MANUAL},
    {600, 23, QT_TRANSLATE_NOOP("ToolWidget", "Network"), ":/icon/network", WIDGET_WLAN},
    {790, 23, QT_TRANSLATE_NOOP("ToolWidget", "Cloud"), ":/icon/cloud", WIDGET_CLOUD},
    {30, 243, QT_TRANSLATE_NOOP("ToolWidget", "Camera"), ":/icon/camera", WIDGET_CAMERA},
    {220, 243, QT_TRANSLATE_NOOP("ToolWidget", "About"), ":/icon/about", WIDGET_ABOUT},
    {410, 243, QT_TRANSLATE_NOOP("ToolWidget", "status"), ":/icon/status", WIDGET_STATUS},
    {600, 243, QT_TRANSLATE_NOOP("ToolWidget", "Maintenance"), ":/icon/maintain", WIDGET_MAINTENANCE},
    {790, 243, QT_TRANSLATE_NOOP("ToolWidget", "upgrade"), ":/icon/upgrade", WIDGET_UPDATE},
};

} // namespace

ToolListItem::ToolListItem(const QString& background, const QString& pressedBackground, const QString& icon,
                           const QString& caption, QGraphicsItem* parent)
    : ImageItem(background, pressedBackground, QString(), parent),
      m_icon(new ImageItem(icon, QString(), QString(), this)),
      m_caption(new WrappedTextItem(this))
{
    m_icon->setPos(50, 23);
    m_icon->setPressDisabled(true);

    // The caption may use the gap between two tiles (a long single word such
    // as "Mantenimiento" needs it); German captions, the longest, also get a
    // smaller font.
    const bool german = qmsdk::Singleton<Config>::instance()->value(&Config::Language) == QLatin1String("german");
    m_caption->setPos(-10, 113);
    m_caption->setSize(200, 72);
    // A word that would reach the tile's edges takes a smaller size still.
    m_caption->setFontSize(fittingPointSize(caption, german ? 16 : 18, false, 180 - 2 * 8, 12), false);
    m_caption->setAlignment(0x84);
    m_caption->setText(caption);
}

ToolWidget::ToolWidget(QGraphicsItem* parent) : BaseWidget(WIDGET_TOOL, tr("Tool"), parent)
{
    removeTitleBar();
    for (int i = 0; i < TILE_COUNT; ++i) {
        m_tiles[i] = new ToolListItem(QStringLiteral(":/bg/toolsbg"), QStringLiteral(":/bg/toolsbg_press"),
                                      QString::fromLatin1(kTiles[i].icon), tr(kTiles[i].caption), this);
        m_tiles[i]->setPos(kTiles[i].x, kTiles[i].y);
        connect(m_tiles[i], SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
    }
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "Construct ToolWidget");
}

ToolWidget::~ToolWidget()
{
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "Destruct ToolWidget");
}

WidgetType ToolWidget::tileTarget(int i)
{
    return (i >= 0 && i < TILE_COUNT) ? kTiles[i].target : WIDGET_TOOL;
}

void ToolWidget::slot_buttonClicked()
{
    // Whatever moves stops before another screen takes over; a print is
    // never stopped from here.
    Printer* printer = qmsdk::Singleton<Printer>::instance();
    if (printer->isIdle())
        printer->stopPrint();
    QObject* from = sender();
    for (int i = 0; i < TILE_COUNT; ++i) {
        if (from == m_tiles[i]) {
            changeWidget(kTiles[i].target, QString());
            return;
        }
    }
}
