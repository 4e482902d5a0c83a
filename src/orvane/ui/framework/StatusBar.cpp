// Machine name, status icons and their right-aligned layout.
#include "StatusBar.h"

#include <QFile>
#include <QRegularExpression>

#include "Config.h"
#include "DeviceUtils.h"
#include "ImageItem.h"
#include "Printer.h"
#include "SystemManager.h"
#include "TextItem.h"
#include "Tool.h"
#include "Utils.h"
#include "qmsdk/HostRoot.h"
#include "qmsdk/Singleton.h"

namespace {
// Each icon starts at 574 + 50 × its index, so the platform heater (7) sits at 924 and the
// extruder heater (8) at 974; layoutIcons later moves only icons 0-6.
const int FIRST_ICON_X = 574;
const int ICON_STEP = 50;
// layoutIcons places the first shown icon here and steps 50 left for each further one; with all
// seven bits set the last lands at 874 − 6 × 50 = 574, left of the two heaters.
const int LAYOUT_RIGHT_X = 874;
// Mask bits in layout order, right to left, with their icons.
const struct {
    int bit;
    int icon;
} LAYOUT_ORDER[] = {
    {StatusBar::BIT_FAN, StatusBar::ICON_FAN},       {StatusBar::BIT_POLAR, StatusBar::ICON_POLAR},
    {StatusBar::BIT_HOTSPOT, StatusBar::ICON_HOTSPOT}, {StatusBar::BIT_WIFI, StatusBar::ICON_WIFI},
    {StatusBar::BIT_ETHERNET, StatusBar::ICON_ETHERNET}, {StatusBar::BIT_USB, StatusBar::ICON_USB},
    {StatusBar::BIT_CLOUD, StatusBar::ICON_CLOUD},
};
const int EXTRUDER_MODULE = 0;
const int PLATFORM_MODULE = 2;
}

// m_mask starts at 0, so no icon counts as shown until showIcon or initNetworkIcons sets its bit.
StatusBar::StatusBar(QGraphicsItem* parent) : BaseWidget(WIDGET_STATUSBAR, QString(), parent), m_mask(0)
{
    removeTitleBar();

    m_name = new TextItem(this);
    m_name->setPos(10, 0);
    m_name->setSize(300, 48);
    m_name->setFont(18, false);
    m_name->setAlignment(129);
    m_name->setText(qmsdk::Singleton<Config>::instance()->value(&Config::Name));

    for (int j = 0; j < ICON_COUNT; ++j) {
        m_icons[j] = new ImageItem(QString(":/icon/top_icon%1").arg(j), "", "", this);
        m_icons[j]->setPos(FIRST_ICON_X + ICON_STEP * j, 0);
        // -1 matches neither 0 nor 1, so the first showHeater call for a heater always loads its
        // picture.
        m_heaterHot[j] = -1;
    }
}

// Keeps the icon's visibility and its mask bit in step; it does not re-lay out, so callers follow
// it with layoutIcons when positions must change.
void StatusBar::showIcon(int index, int bit, bool visible)
{
    m_icons[index]->setVisible(visible);
    if (visible)
        m_mask |= bit;
    else
        m_mask &= ~bit;
}

// Walks LAYOUT_ORDER and gives each set bit the next slot leftwards; e.g. mask 0x06 (USB and
// Ethernet) puts Ethernet at 874 and USB at 824. Hidden icons keep their old positions.
void StatusBar::layoutIcons()
{
    int x = LAYOUT_RIGHT_X;
    for (const auto& entry : LAYOUT_ORDER) {
        if (m_mask & entry.bit) {
            m_icons[entry.icon]->setPos(x, 0);
            x -= ICON_STEP;
        }
    }
}

void StatusBar::initNetworkIcons()
{
    m_icons[ICON_USB]->setVisible(m_mask & BIT_USB);
    // Cloud, Wi-Fi, Polar and fan start hidden; their signals or the main window show them later.
    for (int j : {ICON_CLOUD, ICON_WIFI, ICON_POLAR, ICON_FAN})
        m_icons[j]->setVisible(false);

    showIcon(ICON_USB, BIT_USB, !qmsdk::Singleton<SystemManager>::instance()->usbPaths().isEmpty());

    Config* config = qmsdk::Singleton<Config>::instance();
    Printer* printer = qmsdk::Singleton<Printer>::instance();
    const QString ethIp = getInterfaceIp("eth0");
    // With Automatic set, an address on eth0 is enough; otherwise getInsertEth0 must also report
    // the cable.
    const bool ethUp = config->Automatic ? !ethIp.isEmpty() : (!ethIp.isEmpty() && getInsertEth0());
    m_icons[ICON_ETHERNET]->setVisible(ethUp);
    if (ethUp) {
        m_mask |= BIT_ETHERNET;
        printer->setCableInserted(QStringLiteral("eth0"), true);
    } else {
        m_mask &= ~BIT_ETHERNET;
    }

    // The hotspot needs both an address on wlan0 and WifiApFlag; while it shows, the Wi-Fi icon is
    // hidden.
    const bool hotspot = !getInterfaceIp("wlan0").isEmpty() && config->WifiApFlag;
    m_icons[ICON_HOTSPOT]->setVisible(hotspot);
    if (hotspot) {
        m_icons[ICON_WIFI]->setVisible(false);
        m_mask |= BIT_HOTSPOT;
    } else {
        m_mask &= ~BIT_HOTSPOT;
    }

    // From here on the printer hub's signals keep the icons and the name current.
    connect(printer, SIGNAL(sig_showEthIcon(bool)), this, SLOT(slot_insertCable(bool)));
    connect(printer, SIGNAL(sig_changeName(QString)), this, SLOT(slot_changeName(QString)));
    connect(printer, SIGNAL(sig_printerWifiConnect(QString, bool)), this,
            SLOT(slot_printerWifiConnect(QString, bool)));
    connect(printer, SIGNAL(sig_printerWifiConnectTimeOut(QString)), this, SLOT(slot_wifiConnectTimeOut(QString)));
    connect(printer, SIGNAL(sig_printerWifiApConnect(bool)), this, SLOT(slot_printerWifiApConnect(bool)));
    connect(printer, SIGNAL(sig_printerTemperatureChanged(TemperatureModule, int, int)), this,
            SLOT(slot_printerTemperatureChanged(TemperatureModule, int, int)));

    layoutIcons();

    // At start the platform counts as hot above 60 and the extruder above 50; later reports go
    // through slot_printerTemperatureChanged's own limits.
    if (printer->currentTemperature(TemperatureModule(PLATFORM_MODULE)) > 60)
        showHeater(ICON_PLATFORM, true);
    if (printer->currentTemperature(TemperatureModule(EXTRUDER_MODULE)) > 50)
        showHeater(ICON_EXTRUDER, true);
}

// E.g. two extruder reports of 70: the first stores 1 and loads top_icon8_h, the second returns at
// once.
void StatusBar::showHeater(int index, bool hot)
{
    if (m_heaterHot[index] == int(hot))
        return;
    m_heaterHot[index] = int(hot);
    const char* name = index == ICON_EXTRUDER ? (hot ? "top_icon8_h" : "top_icon8") : (hot ? "top_icon7_h" : "top_icon7");
    m_icons[index]->setPixmaps(iconResourcePath(name), "", "");
}

void StatusBar::setCloudIconVisible(bool visible)
{
    showIcon(ICON_CLOUD, BIT_CLOUD, visible);
    layoutIcons();
}

void StatusBar::setUsbIconVisible(bool visible)
{
    showIcon(ICON_USB, BIT_USB, visible);
    layoutIcons();
}

void StatusBar::setPolarIconVisible(bool visible)
{
    showIcon(ICON_POLAR, BIT_POLAR, visible);
    layoutIcons();
}

void StatusBar::slot_insertCable(bool inserted)
{
    showIcon(ICON_ETHERNET, BIT_ETHERNET, inserted);
    layoutIcons();
}

void StatusBar::slot_changeName(QString name)
{
    m_name->setText(name);
}

void StatusBar::slot_printerWifiConnect(QString, bool st)
{
    showIcon(ICON_WIFI, BIT_WIFI, st);
    // Joining Wi-Fi hides the hotspot; losing Wi-Fi does not bring it back.
    if (st)
        showIcon(ICON_HOTSPOT, BIT_HOTSPOT, false);
    layoutIcons();
}

void StatusBar::slot_wifiConnectTimeOut(QString)
{
    // No layoutIcons here, so the other icons keep their places until the next layout.
    showIcon(ICON_WIFI, BIT_WIFI, false);
}

void StatusBar::slot_printerWifiApConnect(bool on)
{
    showIcon(ICON_HOTSPOT, BIT_HOTSPOT, on);
    if (on)
        showIcon(ICON_WIFI, BIT_WIFI, false);
    layoutIcons();
}

// The target is not used; any module other than the two is ignored. The platform counts as hot
// from 51.
void StatusBar::slot_printerTemperatureChanged(TemperatureModule type, int temp, int)
{
    if (int(type) == EXTRUDER_MODULE)
        showHeater(ICON_EXTRUDER, temp > 50);
    else if (int(type) == PLATFORM_MODULE)
        showHeater(ICON_PLATFORM, temp >= 51);
}

void StatusBar::slot_buttonClicked()
{
    // Only the USB icon acts; both files must exist, and the trailing & lets the shell start the
    // script in the background.
    if (sender() != m_icons[ICON_USB])
        return;
    const std::string script = qmsdk::hostPath("/media/sda1/shell_gsnap");
    if (QFile::exists(QString::fromStdString(qmsdk::hostPath("/media/sda1/gsnapexe"))) &&
        QFile::exists(QString::fromStdString(script))) {
        std::vector<std::string> output;
        myexec((shellQuote(script) + " &").c_str(), output);
    }
}

void StatusBar::slot_checkFanSt()
{
    // The fan state has no source yet: the text read here is always empty, so
    // the fan icon stays as it is until a source fills it.
    const QString input;
    const QStringList fields = input.split(QRegularExpression("[ :]"), Qt::SkipEmptyParts);
    // Splitting on spaces and colons, field 11 is the state; value() gives an empty string when
    // there are fewer than 12 fields, which equals the initial m_fanState, so nothing changes.
    const QString state = fields.value(11).trimmed();
    if (state == m_fanState)
        return;
    m_fanState = state;
    showIcon(ICON_FAN, BIT_FAN, state == "1");
    layoutIcons();
}
