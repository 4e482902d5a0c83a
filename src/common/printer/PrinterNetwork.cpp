// The hub's network, cloud and USB side: it owns the Wi-Fi object, the Wi-Fi
// scan runner and the USB watcher, forwards the screens' requests to them and
// turns their news (arriving queued from their threads) into the hub's own
// signals, and keeps the states the remote services report.
#include "Printer.h"
#include "CameraMjpgStreamer.h"
#include "PrinterNetMonitor.h"

#include <mutex>
#include <QCoreApplication>

#include "Config.h"
#include "TaskThread.h"
#include "Tool.h"
#include "Wifi.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace {

Config* config() { return qmsdk::Singleton<Config>::instance(); }

bool flags(bool& station, bool& hotspot)
{
    Config* cfg = config();
    std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
    station = cfg->WifiFlag;
    hotspot = cfg->WifiApFlag;
    return true;
}

} // namespace

int Printer::initWifi()
{
    if (m_wifi)
        return 0;
    registerWifiMetaTypes();
    m_wifi = new Wifi("/sbin/iwlist", "wlan0", this);
    connect(m_wifi, SIGNAL(sig_wificonnectSuccess(QString)), this, SLOT(slot_wifiConnect(QString)));
    connect(m_wifi, SIGNAL(sig_wifidisconnect(QString)), this, SLOT(slot_wifiDiconnect(QString)));
    connect(m_wifi, SIGNAL(sig_wificonnectFailed(QString)), this, SLOT(slot_wifiConnectTimeout(QString)));
    connect(m_wifi, SIGNAL(sig_wifiApStart()), this, SLOT(slot_wifiApStart()));
    connect(m_wifi, SIGNAL(sig_wifiApStop()), this, SLOT(slot_wifiApStop()));
    wifiStaStart();
    wifiApStart();
    return 0;
}

// The link monitor watches the wired link, answers discovery and runs the
// automatic update check; its result reaches the screens through slot_updateRet.
int Printer::startNetMonitor()
{
    // The camera is set up with the link monitor.
    qmsdk::Singleton<CameraMjpgStreamer>::instance()->init();
    if (m_netMonitor)
        return 0;
    m_netMonitor = new PrinterNetMonitor;
    // Every update result from the first automatic check on reaches the main
    // window (it asks the operator before installing).
    connect(m_netMonitor, SIGNAL(sig_updateRet(QString, int)), this, SLOT(slot_updateRet(QString, int)));
    m_netMonitor->start();
    // Qt's own globals (the interface list the link monitor reads among
    // them) are destroyed at the process's exit before this singleton is:
    // the network side's threads end with the application object instead.
    static std::once_flag once;
    std::call_once(once, [] {
        qAddPostRoutine([] { qmsdk::Singleton<Printer>::instance()->stopNetworkSide(); });
    });
    return 0;
}

int Printer::startHotPlug()
{
    if (m_hotPlug)
        return 0;
    registerHotPlugMetaTypes();
    m_hotPlug = new HotPlug(this);
    connect(m_hotPlug, SIGNAL(usbNotifyEvent(QString, dev_action_t, QString)), this,
            SLOT(slot_usbNotifyEvent(QString, dev_action_t, QString)));
    m_hotPlug->start();
    return 0;
}

void Printer::stopNetworkSide()
{
    delete m_netMonitor; // stops and joins its loop
    m_netMonitor = nullptr;
    if (m_scanThread) {
        m_wifi->setScanQuit(1);
        m_scanThread->wait();
        delete m_scanThread;
        m_scanThread = nullptr;
    }
    delete m_wifi; // stops its monitor and event reader
    m_wifi = nullptr;
}

void Printer::setMulticastStatus(int connected)
{
    if (m_netMonitor)
        m_netMonitor->setMulticastStatus(connected);
}

// The discovery responder answers with the new name from the next request
// on, not only after a restart.
void Printer::changeName(QString name)
{
    if (m_netMonitor)
        m_netMonitor->setMulticastName(name);
    emit sig_changeName(name);
}

void Printer::setCloudOffline(int offline)
{
    m_cloudOffline.store(offline);
}

void Printer::wifiStaStart()
{
    bool station, hotspot;
    flags(station, hotspot);
    if (m_wifi && station && !hotspot)
        m_wifi->wifiStaStart();
}

void Printer::wifiApStart()
{
    bool station, hotspot;
    flags(station, hotspot);
    // A hotspot that did not start is news too: the screen that asked
    // must not wait for a success that will not come.
    if (m_wifi && hotspot && !station && m_wifi->wifiApStart() == 0)
        emit sig_printerWifiApConnect(false);
}

void Printer::wifiStaStop()
{
    if (m_wifi)
        m_wifi->wifiStaStop();
}

// Config's WifiApFlag is left as it is: the caller decides whether the
// hotspot comes back at the next start. Before the Wi-Fi object exists (a
// factory reset at start-up) the hotspot's programs are stopped directly.
void Printer::wifiApStop()
{
    if (m_wifi) {
        m_wifi->wifiApStop();
        return;
    }
    for (const char* step : {"killall hostapd", "killall udhcpd", "ifconfig wlan0 down"}) {
        std::vector<std::string> output;
        myexec(step, output);
    }
}

void Printer::wifiEnableNetworks()
{
    if (m_wifi)
        m_wifi->enableAllNetworks();
}

int Printer::wifiConnect(const QString& ssid, const QString& password)
{
    return m_wifi ? m_wifi->addNetwork(ssid.toStdString(), password.toStdString()) : -1;
}

void Printer::wifiRemoveNetwork(const QString& ssid)
{
    if (m_wifi)
        m_wifi->removeNetwork(ssid);
}

void Printer::setWifiScanQuit(bool quit)
{
    if (m_wifi)
        m_wifi->setScanQuit(quit ? 1 : 0);
}

void Printer::startWifiScan()
{
    if (m_scanThread)
        return;
    qmsdk::Log::instance()->print(1, "wifiscanning------>");
    m_scanThread = new TaskThread;
    connect(m_scanThread, SIGNAL(sig_wifiScanResult(int, std::list<wifi_ap_t>)), this,
            SLOT(slot_wifiListScanned(int, std::list<wifi_ap_t>)));
    m_scanThread->startTask(TaskThread::WifiScan);
}

std::list<wifi_ap_t> Printer::scanWifiList()
{
    std::list<wifi_ap_t> list;
    if (m_wifi)
        m_wifi->wifiScan(list);
    return list;
}

void Printer::currentWifiSsid(QString& ssid)
{
    ssid = m_wifi ? m_wifi->joiningSsid() : QString();
}

QString Printer::associatedWifiSsid()
{
    return m_wifi && m_wifi->stationRunning() ? m_wifi->currentSsid() : QString();
}

void Printer::notifyQMCloudChange(bool on)
{
    emit sig_printerQMCloudChange(on);
}

void Printer::setPolarConnectState(Polar_Connect_State state)
{
    m_polarConnectState.store(state);
    emit sig_printerPolarConnectSt(state);
}

void Printer::showEthIcon(bool show)
{
    emit sig_showEthIcon(show);
}

void Printer::slot_updateRet(QString version, int result)
{
    emit sig_printerCheckVersionOver(version, result);
}

void Printer::slot_wifiConnect(QString ssid)
{
    Config* cfg = config();
    {
        std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
        cfg->SSID = ssid;
    }
    cfg->saveNetwork();
    m_wirelessUp.store(true);
    // The cloud clients take a joined network as a usable one.
    setWifiConnected(true);
    qmsdk::Log::instance()->print(1, "slot_wifiConnect--------->ssid = %s", ssid.toUtf8().constData());
    emit sig_printerWifiConnect(ssid, true);
}

void Printer::slot_wifiDiconnect(QString ssid)
{
    m_wirelessUp.store(false);
    setWifiConnected(false);
    qmsdk::Log::instance()->print(1, "slot_wifiDiconnect--------->ssid = %s", ssid.toUtf8().constData());
    emit sig_printerWifiConnect(ssid, false);
}

void Printer::slot_wifiConnectTimeout(QString ssid)
{
    emit sig_printerWifiConnectTimeOut(ssid);
}

void Printer::slot_wifiApStart()
{
    qmsdk::Log::instance()->print(1, "slot_wifiApStart--------->");
    bool station, hotspot;
    flags(station, hotspot);
    if (!station)
        m_wirelessUp.store(true);
    emit sig_printerWifiApConnect(true);
}

void Printer::slot_wifiApStop()
{
    bool station, hotspot;
    flags(station, hotspot);
    if (!station)
        m_wirelessUp.store(false);
    emit sig_printerWifiApConnect(false);
}

void Printer::slot_usbNotifyEvent(QString dev, dev_action_t status, QString mountDir)
{
    switch (status) {
    case DEV_ACTION_ADD:
        emit sig_printerUsbUp(dev, mountDir);
        break;
    case DEV_ACTION_REMOVE:
        emit sig_printerUsbDown(dev);
        break;
    case DEV_ACTION_MOUNT_FAILED:
        emit sig_printeUsbError();
        break;
    }
}

void Printer::slot_wifiListScanned(int count, std::list<wifi_ap_t> list)
{
    qmsdk::Log::instance()->print(1, "result=========%d", count);
    if (m_scanThread) {
        m_scanThread->quit();
        m_scanThread->wait();
        delete m_scanThread;
        m_scanThread = nullptr;
    }
    emit sig_wifiScanResult(count, list);
}
