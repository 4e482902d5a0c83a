// About pages: the entry table (label, where its items go when not at their
// default places) and the readers of each value.
#include "AboutWidget.h"

#include <string>
#include <vector>

#include "Config.h"
#include "DeviceUtils.h"
#include "ImageItem.h"
#include "Printer.h"
#include "TextItem.h"
#include "Tool.h"
#include "printTotalminutesFile.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace {

// Where a place's items stand before any entry moved them.
const int kRowY0 = 101;
// Rows of one column are 60 pixels apart from y 101, so place 7 (right column, third row) gets y
// 101 + 60 * 2 = 221.
const int kRowStep = 60;
const int kItemHeight = 40;
struct Column {
    int labelX, labelWidth, valueX, valueWidth;
};
// Left labels span x 20 to 310 and their values 310 to 490. Right labels span 530 to 830 and their
// values 840 to 1000, which leaves room for the picture at x 511.
const Column kLeft = {20, 290, 310, 180};
const Column kRight = {530, 300, 840, 160};

// An entry's label and, when not 0, the label width and value box it sets
// on its place's items. The change stays on those items when the page turns.
struct Entry {
    // QT_TRANSLATE_NOOP only marks the source text for collection; fillPage passes it through tr()
    // each time a page is filled.
    const char* label;
    int labelWidth;
    int valueX;
    int valueWidth;
};
// Row n matches case n of entryValue and is shown at place n % PER_PAGE. So entry 10 (WiFi IP)
// takes place 0 on the second page and moves that place's value box to x 250, width 240.
const Entry kEntries[AboutWidget::ENTRY_COUNT] = {
    {QT_TRANSLATE_NOOP("AboutWidget", "Machine Type:"), 0, 0, 0},
    {QT_TRANSLATE_NOOP("AboutWidget", "Machine Name:"), 0, 0, 0},
    {QT_TRANSLATE_NOOP("AboutWidget", "Software Version:"), 0, 0, 0},
    {QT_TRANSLATE_NOOP("AboutWidget", "Firmware Version:"), 360, 390, 100},
    {QT_TRANSLATE_NOOP("AboutWidget", "Update Time:"), 0, 0, 0},
    {QT_TRANSLATE_NOOP("AboutWidget", "Build Volume:"), 280, 820, 180},
    {QT_TRANSLATE_NOOP("AboutWidget", "Usage Counter:"), 340, 880, 120},
    {QT_TRANSLATE_NOOP("AboutWidget", "Extruder Number:"), 0, 0, 0},
    {QT_TRANSLATE_NOOP("AboutWidget", "Serial Number:"), 260, 800, 200},
    {QT_TRANSLATE_NOOP("AboutWidget", "Ethernet IP:"), 240, 780, 220},
    {QT_TRANSLATE_NOOP("AboutWidget", "WiFi IP:"), 0, 250, 240},
    {QT_TRANSLATE_NOOP("AboutWidget", "Registration Code:"), 0, 0, 0},
    {QT_TRANSLATE_NOOP("AboutWidget", "Polar Code:"), 0, 0, 0},
    {QT_TRANSLATE_NOOP("AboutWidget", "Filament Used:"), 300, 320, 170},
    {QT_TRANSLATE_NOOP("AboutWidget", "Ethernet MAC:"), 0, 250, 240},
};

// Each box is a child of parent, so it goes when its parent goes. Every box is 40 high and not
// bold; only position, width, point size and alignment vary.
TextItem* addPlaceItem(int x, int y, int width, int pointSize, int alignment, QGraphicsItem* parent)
{
    TextItem* item = new TextItem(parent);
    item->setPos(x, y);
    item->setSize(width, kItemHeight);
    item->setFont(pointSize, false);
    item->setAlignment(alignment);
    return item;
}

} // namespace

AboutWidget::AboutWidget(QGraphicsItem* parent) : PagedWidget(PER_PAGE, WIDGET_ABOUT, tr("About"), parent)
{
    // French shrinks the title and both columns to 16 points, German only the right column, and
    // every other language keeps 18.
    const QString language = qmsdk::Singleton<Config>::instance()->value(&Config::Language);
    const bool french = language == QLatin1String("french");
    const bool german = language == QLatin1String("german");
    if (french)
        m_title->setFont(16, false);
    const int leftPoints = french ? 16 : 18;
    const int rightPoints = (french || german) ? 16 : 18;

    for (int place = 0; place < PER_PAGE; ++place) {
        const bool left = place < PER_PAGE / 2;
        const Column& c = left ? kLeft : kRight;
        const int points = left ? leftPoints : rightPoints;
        const int y = kRowY0 + kRowStep * (place % (PER_PAGE / 2));
        m_labels[place] = addPlaceItem(c.labelX, y, c.labelWidth, points, 0x81, this);
        m_labels[place]->setColor(QColor(142, 162, 191));
        m_values[place] = addPlaceItem(c.valueX, y, c.valueWidth, points, 0x82, this);
    }
    ImageItem* divider = new ImageItem(QStringLiteral(":/icon/line"), QString(), QString(), this);
    divider->setPos(511, 110);
    divider->setPressDisabled(true);

    connect(qmsdk::Singleton<Printer>::instance(), SIGNAL(sig_insertCable(bool)), this,
            SLOT(slot_insertCable(bool)));
    // With 15 entries at 10 a page, fillPage shows entries 0 to 9 when currentPage() is 0 and
    // entries 10 to 14 when it is 1.
    setItemCount(ENTRY_COUNT);
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "Construct AboutWidget");
}

AboutWidget::~AboutWidget()
{
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "Destruct AboutWidget");
}

void AboutWidget::fillPage()
{
    const int first = currentPage() * PER_PAGE;
    // Past the first page only the left column is filled, so the right column would still show
    // page 0's entries 5 to 9. It is hidden here, and the loop shows it again when page 0 is
    // filled.
    if (currentPage() > 0) {
        for (int place = PER_PAGE / 2; place < PER_PAGE; ++place) {
            m_labels[place]->setVisible(false);
            m_values[place]->setVisible(false);
        }
    }
    for (int n = first; n < ENTRY_COUNT && n < first + PER_PAGE; ++n) {
        const Entry& e = kEntries[n];
        TextItem* label = m_labels[n % PER_PAGE];
        TextItem* value = m_values[n % PER_PAGE];
        label->setText(tr(e.label));
        value->setText(entryValue(n));
        // A zero in the table leaves that item as it stands, and a moved value box keeps its row's
        // y.
        if (e.labelWidth)
            label->setSize(e.labelWidth, kItemHeight);
        if (e.valueX)
            value->setPos(e.valueX, value->pos().y());
        if (e.valueWidth)
            value->setSize(e.valueWidth, kItemHeight);
        label->setVisible(true);
        value->setVisible(true);
    }
}

// Each call reads the value again, so a refill after a page turn or a cable event shows current
// data. Entries 0, 4, 5 and 7 are fixed text.
QString AboutWidget::entryValue(int n)
{
    Config* cfg = qmsdk::Singleton<Config>::instance();
    switch (n) {
    case 0: return QStringLiteral("Orvane");
    case 1: return cfg->value(&Config::Name);
    case 2: return cfg->softwareVersion();
    case 3: return QStringLiteral("VC") + cfg->value(&Config::ControlVer);
    case 4: return QStringLiteral("20221121");
    case 5: return QStringLiteral("350x350x600");
    // Whole hours, rounded down: 150 minutes show as "2 h". minutes starts at 0 in case
    // readMinutes sets nothing.
    case 6: {
        int minutes = 0;
        FILESNAMESPACE::CPrintTotalMinutes::instance()->readMinutes(minutes);
        return tr("%1 h").arg(minutes / 60);
    }
    case 7: return QStringLiteral("1");
    case 8: return cfg->value(&Config::SerialNum);
    case 9:
        // eth0 is only queried while the cable is in. Otherwise the last address is returned, and
        // slot_insertCable empties it on unplug.
        if (qmsdk::Singleton<Printer>::instance()->cableInserted())
            m_ethernetIp = getInterfaceIp(QStringLiteral("eth0"));
        return m_ethernetIp;
    case 10: return getInterfaceIp(QStringLiteral("wlan0"));
    case 11: return cfg->value(&Config::QMCloudCode);
    case 12: return cfg->value(&Config::PolarSerial);
    case 13: return QString::number(double(cfg->value(&Config::FilamentUsed).toFloat()), 'f', 2) + tr("m");
    case 14: return ethernetMac();
    default: return QString();
    }
}

QString AboutWidget::ethernetMac()
{
    return ethernetMacAddress();
}

// On unplug the cached address is cleared before the refill, so entry 9 shows empty. On plug the
// refill reads eth0 again, because cableInserted() is then true.
void AboutWidget::slot_insertCable(bool st)
{
    if (!st)
        m_ethernetIp.clear();
    fillPage();
}
