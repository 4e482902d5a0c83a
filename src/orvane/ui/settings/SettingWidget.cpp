// Settings list: the row table, the three switches (each stored in Config's
// Printer group at once) and the factory reset.
#include "SettingWidget.h"

#include <QFile>
#include <QSaveFile>

#include "Config.h"
#include "ImageItem.h"
#include "ListItem.h"
#include "LocalCommand.h"
#include "PopupManager.h"
#include "Printer.h"
#include "SettingList.h"
#include "SystemManager.h"
#include "TextItem.h"
#include "Utils.h"
#include "WorkGate.h"
#include "qmsdk/HostRoot.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace {

// The product name: the machine name and hotspot name a factory reset
// restores.
const char* const kProductName = "Orvane";
const char* const kHotspotFile = "/etc/rtl_hostapd_2G.conf";

struct RowSpec {
    const char* title;
    int kind;
    bool wideTitle;    // 360 x 76 title box for the long titles
    WidgetType opens;  // the screen a tap opens; WIDGET_SETTING: handled here
    const char* data;
};

const RowSpec kRows[SettingWidget::ROW_COUNT] = {
    {QT_TRANSLATE_NOOP("SettingWidget", "Machine Name"), ListItem::More, false, WIDGET_NAMED_MACHINE, ""},
    {QT_TRANSLATE_NOOP("SettingWidget", "Language"), ListItem::More, false, WIDGET_LANGUAGE, ""},
    {QT_TRANSLATE_NOOP("SettingWidget", "Air Filter"), ListItem::More, false, WIDGET_AIR_FILTER, ""},
    {QT_TRANSLATE_NOOP("SettingWidget", "Pl-Heat Preservation"), ListItem::More, true, WIDGET_BOX_TEMPERATURE, "1"},
    {QT_TRANSLATE_NOOP("SettingWidget", "Box Light"), ListItem::More, false, WIDGET_BOX_LIGHT, ""},
    {QT_TRANSLATE_NOOP("SettingWidget", "Filament Check"), ListItem::Switch, false, WIDGET_SETTING, ""},
    {QT_TRANSLATE_NOOP("SettingWidget", "Power Off Continue"), ListItem::Switch, true, WIDGET_SETTING, ""},
    {QT_TRANSLATE_NOOP("SettingWidget", "Auto Shut Down"), ListItem::Switch, false, WIDGET_SETTING, ""},
    {QT_TRANSLATE_NOOP("SettingWidget", "brightness Settings"), ListItem::More, false, WIDGET_BRIGHTNESS, ""},
    {QT_TRANSLATE_NOOP("SettingWidget", "Factory Reset"), ListItem::Plain, true, WIDGET_SETTING, ""},
};

Config* config()
{
    return qmsdk::Singleton<Config>::instance();
}

Printer* printer()
{
    return qmsdk::Singleton<Printer>::instance();
}

PopupManager* popups()
{
    return qmsdk::Singleton<PopupManager>::instance();
}

void logInfo(const char* text)
{
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "%s", text);
}

// One switch of the configuration, changed and saved under its lock: the
// LAN and cloud threads read the configuration at any time.
void storeFlag(bool Config::*key, bool on)
{
    config()->store(key, on, &Config::savePrinter);
}

} // namespace

SettingWidget::SettingWidget(QGraphicsItem* parent)
    : PagedWidget(ROW_COUNT, WIDGET_SETTING, tr("Setting"), parent),
      m_shutDown(config()->ShutDown),
      m_powerOff(config()->PowerOff),
      m_filamentCheck(config()->FilamentR)
{
    m_title->setPos(30, 5);
    removeItem(m_backButton);
    m_backButton = nullptr;
    m_pageLabel->setVisible(false);
    m_previous->setVisible(false);
    m_next->setVisible(false);
    m_currentPage = 0;

    const QString lang = config()->value(&Config::Language);
    const int titleSize =
        (lang == QLatin1String("spanish") || lang == QLatin1String("french") || lang == QLatin1String("german")) ? 16
                                                                                                                 : 18;
    for (int i = 0; i < ROW_COUNT; ++i) {
        SettingList* row = new SettingList(QStringLiteral(":/bg/listbg"), QStringLiteral(":/bg/listbg_press"), this);
        row->setPos(i < 5 ? 10 : 522, 81 + 76 * (i % 5));
        row->setSlidingEnabled(false);
        row->listItem->setType(kRows[i].kind);
        row->listItem->setText(tr(kRows[i].title));
        row->listItem->setFont(titleSize, false);
        if (kRows[i].wideTitle)
            row->listItem->setSize(360, 76);
        connect(row, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
        m_rows[i] = row;
    }
    m_rows[ROW_NAME]->listItem->setValueElided(true);

    ImageItem* divider = new ImageItem(QStringLiteral(":/icon/line"), QString(), QString(), this);
    divider->setPos(511, 100);
    divider->setPressDisabled(true);

    fillPage();
    logInfo("Construct SettingWidget");
}

SettingWidget::~SettingWidget()
{
    logInfo("Destruct SettingWidget");
}

void SettingWidget::refresh()
{
    fillPage();
}

void SettingWidget::fillPage()
{
    // Other threads change some of these (the name and the light over the
    // LAN): read under the lock, shown after it.
    Config* cfg = config();
    QString name, language;
    bool airFilter, boxLight;
    int heatMin;
    {
        std::lock_guard<std::recursive_mutex> lock(cfg->mutex());
        name = cfg->Name;
        language = cfg->Language;
        airFilter = cfg->AirFilter;
        heatMin = cfg->PlatformHeatMin;
        boxLight = cfg->BoxLight;
    }
    m_rows[ROW_NAME]->listItem->setValueText(name);
    m_rows[ROW_LANGUAGE]->listItem->setValueText(languageName(language));
    m_rows[ROW_AIR_FILTER]->listItem->setValueText(airFilter ? tr("ON") : tr("OFF"));
    m_rows[ROW_HEAT_HOLD]->listItem->setValueText(tr("%1 min").arg(heatMin));
    m_rows[ROW_BOX_LIGHT]->listItem->setValueText(boxLight ? tr("ON") : tr("OFF"));
    m_rows[ROW_FILAMENT_CHECK]->listItem->setSwitchOn(m_filamentCheck);
    m_rows[ROW_POWER_OFF]->listItem->setSwitchOn(m_powerOff);
    m_rows[ROW_SHUT_DOWN]->listItem->setSwitchOn(m_shutDown);
}

void SettingWidget::slot_buttonClicked()
{
    QObject* from = sender();
    int i = 0;
    while (i < ROW_COUNT && from != m_rows[i])
        ++i;
    switch (i) {
    case ROW_FILAMENT_CHECK:
        toggleFilamentCheck();
        break;
    case ROW_POWER_OFF:
        togglePowerOff();
        break;
    case ROW_SHUT_DOWN:
        toggleShutDown();
        break;
    case ROW_FACTORY_RESET:
        askFactoryReset();
        break;
    case ROW_COUNT:
        break;
    default:
        changeWidget(kRows[i].opens, QString::fromLatin1(kRows[i].data));
        break;
    }
}

bool SettingWidget::refuseWhenBusy()
{
    const WorkGate::Refusal refusal = WorkGate::refusal();
    if (refusal == WorkGate::Free)
        return false;
    popups()->popupToMainWindow(POPUP_MESSAGE, tr("Warning"), refusalText(refusal));
    return true;
}

void SettingWidget::toggleFilamentCheck()
{
    m_filamentCheck = !m_filamentCheck;
    m_rows[ROW_FILAMENT_CHECK]->listItem->setSwitchOn(m_filamentCheck);
    storeFlag(&Config::FilamentR, m_filamentCheck);
}

void SettingWidget::togglePowerOff()
{
    if (refuseWhenBusy())
        return;
    m_powerOff = !m_powerOff;
    m_rows[ROW_POWER_OFF]->listItem->setSwitchOn(m_powerOff);
    storeFlag(&Config::PowerOff, m_powerOff);
    printer()->sendHcCmd(m_powerOff ? QStringLiteral("M50 S1") : QStringLiteral("M50 S0"));
}

void SettingWidget::toggleShutDown()
{
    m_shutDown = !m_shutDown;
    if (!m_shutDown) {
        m_rows[ROW_SHUT_DOWN]->listItem->setSwitchOn(0);
        storeFlag(&Config::ShutDown, false);
        return;
    }
    // On only after "Yes"; the switch waits for the answer.
    connect(popups(), SIGNAL(sig_popupClose(PopupCloseType, int, QString)), this,
            SLOT(slot_itemShutDown(PopupCloseType, int, QString)));
    popups()->popupToMainWindow(POPUP_QUESTION, tr("tip"), tr("Sure print compelete shot down?"));
}

void SettingWidget::slot_itemShutDown(PopupCloseType type, int, QString)
{
    disconnect(popups(), SIGNAL(sig_popupClose(PopupCloseType, int, QString)), this,
               SLOT(slot_itemShutDown(PopupCloseType, int, QString)));
    if (type != POPUP_CLOSE_YES) {
        m_shutDown = 0;
        return;
    }
    m_rows[ROW_SHUT_DOWN]->listItem->setSwitchOn(m_shutDown);
    storeFlag(&Config::ShutDown, true);
}

void SettingWidget::askFactoryReset()
{
    if (refuseWhenBusy())
        return;
    connect(popups(), SIGNAL(sig_popupClose(PopupCloseType, int, QString)), this,
            SLOT(slot_factoryReset(PopupCloseType, int, QString)));
    popups()->popupToMainWindow(POPUP_QUESTION, tr("Factory Reset"), tr("Whether to restore factory Settings"));
}

bool SettingWidget::rewriteHotspotSsid(const QString& file, const QString& ssid)
{
    if (ssid.contains(QLatin1Char('\n')) || ssid.contains(QLatin1Char('\r')) || ssid.contains(QChar(0)))
        return false;
    QByteArray kept;
    QFile in(file);
    if (in.open(QIODevice::ReadOnly)) {
        // Line by line, each with its own line end (the last may have none).
        const QByteArray content = in.readAll();
        int start = 0;
        while (start < content.size()) {
            int end = content.indexOf('\n', start);
            end = end < 0 ? content.size() : end + 1;
            const QByteArray line = content.mid(start, end - start);
            // Only the lines that set the name: hostapd takes a key from the
            // very start of its line, and "ignore_broadcast_ssid=" or any
            // other line holding "ssid=" further on stays as it is.
            if (!line.startsWith("ssid="))
                kept += line;
            start = end;
        }
    }
    // The bytes the shell's "echo -e '\n'" and "echo ssid=..." appended.
    kept += "\n\n";
    kept += "ssid=" + ssid.toUtf8() + "\n";
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(kept);
    return out.commit();
}

void SettingWidget::slot_factoryReset(PopupCloseType type, int, QString)
{
    disconnect(popups(), SIGNAL(sig_popupClose(PopupCloseType, int, QString)), this,
               SLOT(slot_factoryReset(PopupCloseType, int, QString)));
    if (type != POPUP_CLOSE_YES)
        return;
    // A job may have started while the question was open (remotely).
    if (refuseWhenBusy())
        return;

    // The hotspot's name goes back to the product name. The file is written
    // here rather than through shell lines, so no name can reach a shell or
    // split a line; a failure does not stop the later steps.
    if (!rewriteHotspotSsid(qmsdk::hostPath(QString::fromLatin1(kHotspotFile)), QString::fromLatin1(kProductName)))
        qmsdk::Log::instance()->print(qmsdk::Log::WARNING, "cannot rewrite %s", kHotspotFile);
    logInfo("ssid >> /etc/rtl_hostapd_2G.conf");

    Config* cfg = config();
    bool hotspot, polar, makerCloud;
    {
        std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
        hotspot = cfg->WifiApFlag;
        polar = cfg->PolarCloud;
        makerCloud = cfg->QMCloud;
    }
    // The hotspot goes off and stays off: its switch, its flag and the next
    // start all agree with the stopped hotspot.
    if (hotspot) {
        printer()->wifiApStop();
        std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
        cfg->WifiApFlag = false;
        cfg->saveNetwork();
    }

    // The maker cloud's registration loop stops before its code is cleared,
    // so that it cannot write the code back.
    if (makerCloud)
        printer()->notifyQMCloudChange(false);
    logInfo("rm -f /data/RegistrationCode.txt");
    sendLocalUdpMessage("rm -f /data/RegistrationCode.txt", 0);

    if (polar)
        printer()->notifyDeletePolarPrinter();
    {
        std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
        if (polar) {
            cfg->PolarAccount.clear();
            cfg->PolarPinCode.clear();
            cfg->PolarSerial.clear();
        }
        cfg->QMCloud = false;
        cfg->PolarCloud = false;
        cfg->savePrinter();
    }
    printer()->notifyPolarCloudChange(false);

    const QString language = QStringLiteral("en_US");
    {
        std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
        cfg->Language = language;
        cfg->Name = QString::fromLatin1(kProductName);
        cfg->QMCloudCode.clear();
        cfg->saveGeneral();
    }
    printer()->changeName(QString::fromLatin1(kProductName));
    qmsdk::Singleton<SystemManager>::instance()->setLanguage(language);

    changeWidget(WIDGET_BUILD, QString());
}
