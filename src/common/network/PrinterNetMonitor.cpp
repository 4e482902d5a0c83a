// The link monitor's start-up commands, its once-a-second loop and the
// automatic update check.
#include "PrinterNetMonitor.h"

#include <QFile>
#include <QNetworkInterface>
#include <QTimer>
#include <unistd.h>

#include "CheckUpdate.h"
#include "Config.h"
#include "DeviceUtils.h"
#include "Printer.h"
#include "Tool.h"
#include "qmsdk/HostRoot.h"
#include "qmsdk/Log.h"
#include "qmsdk/Multicast.h"
#include "qmsdk/Singleton.h"

namespace {

void runLines(const QString& command)
{
    std::vector<std::string> lines;
    myexec(command.toUtf8().constData(), lines);
}

bool hasAddress(const char* name)
{
    return !getInterfaceIp(QString::fromLatin1(name)).isEmpty();
}

// The hub is told on its own (the GUI) thread.
void reportCable(bool inserted)
{
    // The lambda copies the printer pointer and the flag, so the queued call runs later in the
    // printer's own thread with the value as it was when it was posted.
    Printer* printer = qmsdk::Singleton<Printer>::instance();
    QMetaObject::invokeMethod(printer, [printer, inserted] { printer->setCableInserted(QStringLiteral("eth0"), inserted); },
                              Qt::QueuedConnection);
}

void showEthIcon(bool show)
{
    // The signal is named as a string, so it must exist on Printer with one bool argument; a
    // mismatch only makes invokeMethod return false, which is ignored here.
    QMetaObject::invokeMethod(qmsdk::Singleton<Printer>::instance(), "sig_showEthIcon", Qt::QueuedConnection,
                              Q_ARG(bool, show));
}

} // namespace

PrinterNetMonitor::PrinterNetMonitor()
{
    setObjectName(QStringLiteral("net monitor")); // the thread's name
    Config* cfg = qmsdk::Singleton<Config>::instance();
    bool automatic;
    QString ip, mask, gateway, dns, name;
    {
        // The lock is held only while the settings are copied; the shell commands below run
        // without it.
        std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
        automatic = cfg->Automatic;
        ip = cfg->IP;
        mask = cfg->Mask;
        gateway = cfg->GateWay;
        dns = cfg->DNS;
        name = cfg->Name;
    }
    // Automatic means DHCP. Otherwise the stored static values are applied only if the cable's
    // carrier reads 1 now; with no cable at start nothing is applied here.
    if (automatic) {
        restartDhcp();
    } else if (getInsertEth0()) {
        // The stored static set-up; every value is quoted, so a setting can
        // only ever be an argument.
        if (!ip.isEmpty())
            runLines("ifconfig eth0 " + shellQuote(ip));
        if (!mask.isEmpty())
            runLines("ifconfig eth0 netmask " + shellQuote(mask));
        if (!gateway.isEmpty())
            runLines("route add default gw " + shellQuote(gateway) + " eth0");
        if (!dns.isEmpty())
            runLines("echo " + shellQuote("nameserver " + dns + " # eth0 ") + " >>  "
                     + shellQuote(qmsdk::hostPath(QStringLiteral("/etc/resolv.conf"))));
    }
    // The responder must exist before setMulticastName, setMulticastStatus, moveResponder or the
    // loop use m_multicast, all of which dereference it without a check.
    m_multicast = std::make_shared<qmsdk::Multicast>("Quillmarch Orvane", 0x5C2E, 25, 8899, 19000, 48899);
    setMulticastName(name);
    m_multicast->setStatus(0);
    m_multicastStatus = 0;
    // The timer runs in the thread that owns this object, the one that built it, not in run()'s
    // thread, once that thread's event loop turns.
    QTimer::singleShot(100, this, SLOT(slot_checkNetwork()));
}

PrinterNetMonitor::~PrinterNetMonitor()
{
    // The stop wakes any pause() at once, and wait() blocks until run() returns, so the responder
    // is released only after the loop can no longer touch it.
    requestStop();
    wait();
    m_multicast.reset();
}

void PrinterNetMonitor::requestStop()
{
    {
        std::lock_guard<std::mutex> lock(m_stopMutex);
        // The flag is set under the mutex so that pause() cannot check it, miss the change and
        // then sleep through the notify.
        m_stop = true;
    }
    m_stopWake.notify_all();
}

void PrinterNetMonitor::pause(int milliseconds)
{
    std::unique_lock<std::mutex> lock(m_stopMutex);
    m_stopWake.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return m_stop.load(); });
}

void PrinterNetMonitor::restartDhcp()
{
    // Every udhcpc found in the process list is killed, not only one for eth0, before a fresh one
    // is started in the background; sync() then flushes the file system buffers.
    runLines(QStringLiteral("ps -ef|grep udhcpc |grep -v grep |awk '{print \"kill -9 \" $1}' |sh"));
    sync();
    runLines(QStringLiteral("udhcpc -i eth0 &"));
    sync();
}

void PrinterNetMonitor::setMulticastName(const QString& name)
{
    m_multicast->setName(name.toUtf8().toStdString());
}

void PrinterNetMonitor::setMulticastStatus(int flag)
{
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "setMulticastStatus-->connect=%d------->m_multicastStatus = %d",
                                  flag, m_multicastStatus.load());
    // A flag of 0 hands the responder the stored interface status, for example 2 while wlan0 is
    // served; any other flag gives 0.
    m_multicast->setStatus(flag ? 0 : m_multicastStatus.load());
}

bool PrinterNetMonitor::getInsertEth0()
{
    QFile carrier(qmsdk::hostPath(QStringLiteral("/sys/class/net/eth0/carrier")));
    if (!carrier.open(QIODevice::ReadOnly))
        return false;
    // Only "1" after trimming counts as a cable; a file that cannot be opened, an empty read or
    // any other text gives false.
    return carrier.read(100).trimmed() == "1";
}

QString PrinterNetMonitor::servedInterface() const
{
    int served = m_served.load();
    return served == 1 ? QStringLiteral("eth0") : served == 2 ? QStringLiteral("wlan0") : QString();
}

void PrinterNetMonitor::moveResponder(const char* interfaceName, int status)
{
    // The responder is stopped and m_served cleared first, so on the early return below it stays
    // off with nothing served.
    m_multicast->stop();
    m_served = 0;
    // The simulated machine's own interfaces have addresses but no sockets
    // (see getInterfaceIp), whatever the host's interfaces are called: the
    // responder serving one answers on loopback only, unless the operator
    // opened the LAN services (ORVANE_LAN_LISTEN). Then it answers on the
    // host's interface of that name, and stays off where the host has none:
    // a responder tied to a name the host lacks would answer on every
    // interface of the host.
    const char* socketInterface = interfaceName;
    if (qmsdk::isSimulatedHost() && !qmsdk::lanServicesOpen()) {
        qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "discovery responder for %s on loopback only", interfaceName);
        socketInterface = "lo";
    } else if (qmsdk::isSimulatedHost()
               && !QNetworkInterface::interfaceFromName(QString::fromLatin1(interfaceName)).isValid()) {
        qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "discovery responder off: no %s on this machine", interfaceName);
        return;
    }
    // requestStop() cuts this pause short, but the responder is still started after it.
    pause(m_movePauseMs);
    m_multicast->start(socketInterface, "");
    m_multicastStatus = status;
    // Status 3 marks eth0 (served 1); any other status marks wlan0 (served 2).
    m_served = status == 3 ? 1 : 2;
}

void PrinterNetMonitor::run()
{
    // The first state is reported before the loop, so the hub has a value even if the cable never
    // changes.
    bool previous = getInsertEth0();
    reportCable(previous);
    // These mirror the interface the responder serves. eth0 wins: taking eth0 clears onWlan, and
    // when the cable goes the wlan0 check further down, in the same pass, can start wlan0 at once.
    bool onEth = false;
    bool onWlan = false;
    while (!m_stop) {
        const bool current = getInsertEth0();
        // Both plugging and unplugging restart DHCP in automatic mode; the setting is read again
        // on each change, so an edit takes effect at the next change.
        if (current != previous) {
            reportCable(current);
            if (!current)
                showEthIcon(false);
            Config* cfg = qmsdk::Singleton<Config>::instance();
            bool automatic;
            {
                std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
                automatic = cfg->Automatic;
            }
            if (automatic)
                restartDhcp();
        }
        if (current) {
            // A cable alone is not enough; the responder moves to eth0 only once eth0 has an
            // address, checked again each second until then.
            if (!onEth && hasAddress("eth0")) {
                qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "m_multicast-----eth0------->start");
                showEthIcon(true);
                moveResponder("eth0", 3);
                onEth = true;
                onWlan = false;
            }
        } else if (onEth) {
            m_multicast->stop();
            m_served = 0;
            onEth = false;
        }
        // Wi-Fi counts as connected while wlan0 holds an address.
        const bool wifi = hasAddress("wlan0");
        if (wifi) {
            if (!onWlan && !onEth) {
                qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "m_multicast-----wlan0------->start");
                moveResponder("wlan0", 2);
                onWlan = true;
            }
        } else if (onWlan) {
            onWlan = false;
            m_multicast->stop();
            m_served = 0;
        }
        pause(1000);
        previous = current;
    }
}

void PrinterNetMonitor::slot_checkNetwork()
{
    // With no address on either interface this retries every second without end; once one has an
    // address the update check follows a second later.
    if (hasAddress("wlan0") || hasAddress("eth0"))
        QTimer::singleShot(1000, this, SLOT(slot_autoCheckUpdate()));
    else
        QTimer::singleShot(1000, this, SLOT(slot_checkNetwork()));
}

void PrinterNetMonitor::slot_autoCheckUpdate()
{
    CheckUpdate* update = qmsdk::Singleton<CheckUpdate>::instance();
    // When the serial link is abnormal no check is run, but the result signal is still connected.
    if (!qmsdk::Singleton<Printer>::instance()->serialAbnormal())
        update->autoCheckUpdate();
    // The guard keeps the connection single, so each result is relayed once even if this slot runs
    // again.
    if (!m_updateConnected) {
        m_updateConnected = true;
        connect(update, SIGNAL(sig_checkVersionOver(QString, int)), this, SLOT(slot_checkUpdateOver(QString, int)));
    }
}

void PrinterNetMonitor::slot_checkUpdateOver(QString text, int ret)
{
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "slot_checkUpdateOver-->ret =%d", ret);
    emit sig_updateRet(text, ret);
}
