// Wi-Fi station and hotspot control over the platform's programs (see Wifi.h).
#include "Wifi.h"

#include <pthread.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>

#include "DeviceUtils.h"
#include "Tool.h"
#include "Utils.h"
#include "WifiText.h"
#include "qmsdk/HostRoot.h"
#include "qmsdk/Log.h"

namespace {

// wpa_cli in action mode for wlan0, handing events to /bin/wifi_reconnect; its standard output is
// the pipe monitorLoop reads.
const char* const kEventCommand = "wpa_cli -a /bin/wifi_reconnect -i wlan0";

void run(const std::string& command)
{
    // The output lines are dropped and the command's outcome is not returned; sync() then flushes
    // the file system buffers.
    std::vector<std::string> output;
    myexec(command.c_str(), output);
    sync();
}

// The whole output of a command through a read pipe; false without a pipe.
bool readCommand(const std::string& command, std::string& output, size_t limit)
{
    FILE* fp = shellPopen(command.c_str(), "r");
    if (!fp)
        return false;
    char buffer[4096];
    size_t n;
    // Output is appended, not cleared, and the limit is checked before each read, so up to 4095
    // bytes past the limit can arrive; a read error just ends the loop and still returns true.
    while (output.size() < limit && (n = fread(buffer, 1, sizeof buffer, fp)) > 0)
        output.append(buffer, n);
    shellPclose(fp);
    return true;
}

std::string wpaCli(const std::string& arguments)
{
    // The arguments enter a shell line as they stand, so any part that is not fixed text must be
    // quoted or hex-coded by the caller.
    return "wpa_cli -i wlan0 " + arguments;
}

} // namespace

void registerWifiMetaTypes()
{
    // The static flag makes repeated calls do nothing after the first.
    static bool done = false;
    if (done)
        return;
    done = true;
    qRegisterMetaType<wifi_ap_t>("wifi_ap_t");
    // The same list type is registered under both spellings, so queued signals declared with
    // either name find it.
    qRegisterMetaType<WifiApList>("std::list<wifi_ap_t>");
    qRegisterMetaType<WifiApList>("WifiApList");
    qRegisterMetaType<TaskResult>("TaskResult");
}

Wifi::Wifi(const std::string& scanTool, const std::string& interface, QObject* parent)
    : QObject(parent), m_scanTool(scanTool), m_interface(interface), m_dhcpTimer(new QTimer(this))
{
    registerWifiMetaTypes();
    connect(m_dhcpTimer, SIGNAL(timeout()), this, SLOT(slt_dhcp_check()));
    // Queued, so a sig_delayStart emitted from any thread starts the timer in this object's own
    // thread.
    connect(this, SIGNAL(sig_delayStart()), m_dhcpTimer, SLOT(start()), Qt::QueuedConnection);
}

Wifi::~Wifi()
{
    // Only the event monitor is stopped and its child reaped; wpa_supplicant and the hotspot are
    // left as they are.
    stopMonitor();
}

int Wifi::wifiStaStart()
{
    qmsdk::Log* log = qmsdk::Log::instance();
    if (m_staRunning.load()) {
        std::lock_guard<std::mutex> lock(m_mutex);
        log->print(1, "wifiStaStart--->m_connectTimeOut = %d", m_connectTimeOut);
        return 1;
    }
    // Station and hotspot share wlan0, so a running hotspot is stopped first.
    if (m_apRunning.load())
        wifiApStop();
    run("killall wpa_cli");
    run("killall wpa_supplicant");
    run("ifconfig wlan0 down");
    run("ifconfig wlan0 up");
    // The result of this start is not read: whether the station starts or not rests on
    // startMonitor alone.
    run("wpa_supplicant -i wlan0 -d -D nl80211 -c /etc/wpa_supplicant.conf -B");
    if (!startMonitor()) {
        // errno comes from pipe2 or fork, or from the thread's system_error, as startMonitor sets
        // it.
        log->print(3, "start Wifi_Monite failed: %s\n", strerror(errno));
        return 0;
    }
    m_staRunning.store(true);
    return 1;
}

int Wifi::wifiStaStop()
{
    if (!m_staRunning.load())
        return 1;
    // The monitor is stopped before wlan0 goes down; the name reported is the one marked current
    // in the last cached listing, empty when none was, and the signal is emitted even then.
    stopMonitor();
    run("ifconfig wlan0 down");
    m_staRunning.store(false);
    QString ssid;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const wifi_ap_t& ap : m_saved)
            if (ap.flags.find("[CURRENT]") != std::string::npos) {
                ssid = QString::fromStdString(ap.ssid);
                break;
            }
    }
    emit sig_wifidisconnect(ssid);
    return 1;
}

int Wifi::wifiApStart()
{
    if (m_apRunning.load()) {
        qmsdk::Log::instance()->print(1, "wifiApStart------------------> %d", 1);
        return 1;
    }
    // hostapd would run an open access point, or none at all, on a file
    // without a name or a WPA2 passphrase: nothing is stopped or started.
    std::string ssid, passphrase;
    wifitext::readHotspotConfig(qmsdk::hostPath(QStringLiteral("/etc/rtl_hostapd_2G.conf")), ssid, passphrase);
    if (!wifitext::validSsid(ssid) || !wifitext::validPassphrase(passphrase)) {
        qmsdk::Log::instance()->print(qmsdk::Log::WARNING, "hotspot not started: no name or WPA2 passphrase set");
        return 0;
    }
    // The station is stopped before the hotspot starts; if hostapd then fails, the station stays
    // off.
    if (m_staRunning.load()) {
        wifiStaStop();
        run("killall wpa_cli");
        run("killall wpa_supplicant");
    }
    const std::vector<std::string> steps = hotspotCommands("192.168.0.220");
    // All steps but the last are run unchecked; hotspotCommands always returns seven steps, the
    // last being the hostapd start, whose success alone decides.
    for (size_t i = 0; i + 1 < steps.size(); ++i)
        run(steps[i]);
    sync();
    QThread::msleep(500);
    const bool started = shellSucceeds(steps.back());
    sync();
    if (!started) {
        qmsdk::Log::instance()->print(qmsdk::Log::ERROR, "hotspot not started: hostapd failed");
        // On failure the DHCP server is killed and wlan0 taken down; the flag stays false.
        for (const char* step : {"killall udhcpd", "ifconfig wlan0 down"})
            run(step);
        return 0;
    }
    m_apRunning.store(true);
    emit sig_wifiApStart();
    return 1;
}

std::vector<std::string> Wifi::hotspotCommands(const std::string& address)
{
    const std::string leases = qmsdk::hostPath("/var/lib/misc/udhcpd.leases");
    // The order matters: the address is set before udhcpd starts, and the leases directory and
    // file exist before udhcpd needs them; hostapd must stay last for wifiApStart.
    return {"ifconfig wlan0 down",
            "ifconfig wlan0 up",
            "ifconfig wlan0 " + shellQuote(address),
            "mkdir -p " + shellQuote(qmsdk::hostPath("/var/lib/misc/")),
            "touch " + shellQuote(leases),
            "udhcpd",
            "hostapd /etc/rtl_hostapd_2G.conf -B"};
}

int Wifi::wifiApStop()
{
    if (!m_apRunning.load())
        return 1;
    // The steps are unchecked: the flag is cleared and the signal sent whatever they did.
    for (const char* step : {"killall hostapd", "killall udhcpd", "ifconfig wlan0 down"})
        run(step);
    m_apRunning.store(false);
    emit sig_wifiApStop();
    return 1;
}

int Wifi::enableAllNetworks()
{
    // -1 while the station is off; otherwise 0, whatever wpa_cli did.
    if (!m_staRunning.load())
        return -1;
    run(wpaCli("enable_network all"));
    return 0;
}

std::list<wifi_ap_t> Wifi::parseNetworkList(const std::string& text)
{
    std::list<wifi_ap_t> rows;
    for (const QString& line : QString::fromStdString(text).split(QLatin1Char('\n'))) {
        if (line.isEmpty() || !line.at(0).isDigit())
            continue; // the header and any interface line
        // Columns are tab-separated: number, name, BSSID, flags. A name may
        // hold "any" or blanks, so the row is split at its tabs only.
        const QStringList cols = line.split(QLatin1Char('\t'));
        if (cols.size() < 2)
            continue;
        wifi_ap_t row;
        bool ok = false;
        // The number is trimmed and must parse, else the row is dropped. Example:
        // "0\tHome\tany\t[CURRENT]" gives id 0, name Home, flags "[CURRENT]"; a three-column row
        // gets empty flags.
        row.id = cols.at(0).trimmed().toInt(&ok);
        if (!ok)
            continue;
        row.ssid = wifitext::decodeWpaText(cols.at(1).toStdString());
        row.flags = cols.size() >= 4 ? cols.at(3).trimmed().toStdString() : std::string();
        rows.push_back(row);
    }
    return rows;
}

int Wifi::listNetworks()
{
    if (!m_staRunning.load())
        return -1;
    std::string output;
    // Returns -1 with the station off and -2 without a pipe; in both cases the cache keeps its old
    // rows.
    if (!readCommand("wpa_cli list_networks", output, 65536))
        return -2;
    std::list<wifi_ap_t> rows = parseNetworkList(output);
    // Parsed outside the lock and swapped in under it, so readers see the old list or the new one,
    // never half of one; empty output empties the cache.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_saved.swap(rows);
    return 0;
}

std::list<wifi_ap_t> Wifi::savedNetworks() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_saved;
}

std::list<wifi_ap_t> Wifi::savedMatching(const std::string& ssid) const
{
    std::list<wifi_ap_t> rows;
    // An empty name matches nothing; otherwise every saved copy with exactly that decoded name is
    // returned.
    if (ssid.empty())
        return rows;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const wifi_ap_t& ap : m_saved)
        if (ap.ssid == ssid)
            rows.push_back(ap);
    return rows;
}

QString Wifi::currentSsid()
{
    // If the refresh fails, the old cache is searched; the first row marked current wins.
    listNetworks();
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const wifi_ap_t& ap : m_saved)
        if (ap.flags.find("[CURRENT]") != std::string::npos)
            return QString::fromStdString(ap.ssid);
    return QString();
}

QString Wifi::lastCurrentSsid()
{
    QString ssid;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const wifi_ap_t& ap : m_saved)
            if (ap.flags.find("[CURRENT]") != std::string::npos) {
                ssid = QString::fromStdString(ap.ssid);
                break;
            }
    }
    listNetworks();
    return ssid;
}

QString Wifi::joiningSsid() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Holds the join target set by addNetwork, then the joined name set by handleEvents.
    return m_currentSsid;
}

int Wifi::addNetwork(const std::string& ssid, const std::string& password)
{
    if (!m_staRunning.load())
        return -1;
    // -1 with the station off, -2 for an unusable name or passphrase, -3 when no network number is
    // obtained; an empty password means an open network.
    if (!wifitext::validSsid(ssid) || (!password.empty() && !wifitext::validPassphrase(password))) {
        qmsdk::Log::instance()->print(3, "addNetwork: name or passphrase not usable\n");
        return -2;
    }
    listNetworks();
    // Earlier copies of the same name are removed first, a current one disabled before removal, so
    // only the new entry remains.
    for (const wifi_ap_t& row : savedMatching(ssid)) {
        if (row.flags.find("[CURRENT]") != std::string::npos)
            run(wpaCli("disable_network " + std::to_string(row.id)));
        run(wpaCli("remove_network " + std::to_string(row.id)));
    }
    std::string output;
    if (!readCommand(wpaCli("add_network"), output, 256))
        return -3;
    // The number is the last line wpa_cli prints.
    const QStringList lines = QString::fromStdString(output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    bool ok = false;
    // Example: output "...\n3\n" splits into lines ending in "3", giving id 3; no lines or an
    // unparsable last line return -3.
    const int id = lines.isEmpty() ? -1 : lines.last().trimmed().toInt(&ok);
    if (!ok || id < 0)
        return -3;
    // The trailing blank separates the number from the field name that follows.
    const std::string n = std::to_string(id) + " ";
    // The name goes as hex (wpa_supplicant's unquoted form); the checked
    // passphrase as wpa_cli's quoted string, one shell-quoted argument.
    run(wpaCli("set_network " + n + "ssid " + wifitext::toHex(ssid)));
    if (password.empty()) {
        run(wpaCli("set_network " + n + "scan_ssid 1"));
        run(wpaCli("set_network " + n + "key_mgmt NONE"));
    } else {
        run(wpaCli("set_network " + n + "psk " + shellQuote("\"" + password + "\"")));
        run(wpaCli("set_network " + n + "scan_ssid 1"));
        run(wpaCli("set_network " + n + "key_mgmt WPA-PSK WPA-EAP NONE"));
        run(wpaCli("set_network " + n + "pairwise CCMP TKIP"));
        run(wpaCli("set_network " + n + "group CCMP TKIP WEP104 WEP40"));
    }
    run(wpaCli("enable_network " + std::to_string(id)));
    run(wpaCli("save_config"));
    {
        // Armed before the selection, whose news the monitor may read at once;
        // counted from the selection's return (a slow selection is no
        // failed join).
        std::lock_guard<std::mutex> lock(m_mutex);
        // countDown takes one off on each idle monitor pass once the selection has returned;
        // starting at 15, it reaches -1 and fails the join on the 16th pass.
        m_connectTimeOut = 15;
        m_currentSsid = QString::fromStdString(ssid);
        m_joinTarget = m_currentSsid;
        m_joinSelected = false;
        // countDown compares this number after its own listing, so it can tell that a newer join
        // has started meanwhile.
        ++m_joinNumber;
    }
    run(wpaCli("select_network " + std::to_string(id)));
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_joinSelected = true;
    }
    return 0;
}

int Wifi::removeNetwork(const QString& ssid)
{
    listNetworks();
    const std::list<wifi_ap_t> rows = savedMatching(ssid.toStdString());
    // Nothing is saved when no copy matched; the result is 0 either way.
    if (rows.empty())
        return 0;
    // Every saved copy of that name goes (wpa_cli keeps duplicates); no
    // other network is touched.
    for (const wifi_ap_t& row : rows) {
        run(wpaCli("disable_network " + std::to_string(row.id)));
        run(wpaCli("remove_network " + std::to_string(row.id)));
    }
    run(wpaCli("save_config"));
    return 0;
}

int Wifi::setScanQuit(int quit)
{
    // wifiScan and parseScan take the value with exchange(0): one request cancels one scan, and a
    // request made while none runs cancels the next.
    m_scanQuit.store(quit);
    return 0;
}

int Wifi::parseScan(const QString& text, std::list<wifi_ap_t>& list, std::atomic<int>* quit)
{
    static const QRegularExpression cellSplit(QStringLiteral("Cell \\d+"));
    // The tool prints the name between quotes without escaping a quote it
    // holds: the name runs to the last quote of its line.
    static const QRegularExpression nameRe(QStringLiteral("ESSID:[ \\t]*\"([^\\n]+)\"[ \\t\\r]*(?:\\n|$)"));
    static const QRegularExpression levelRe(QStringLiteral("Signal level=\\s*([\\.\\-\\d]+)"));
    static const QRegularExpression authRe(QStringLiteral("Authentication Suites[^:]*:\\s*([^\\n]+)"));
    list.clear();
    const QStringList cells = text.split(cellSplit, Qt::SkipEmptyParts);
    for (const QString& cell : cells) {
        // A cancel seen here returns -1 with the networks parsed so far left in the list.
        if (quit && quit->exchange(0))
            return -1;
        const QRegularExpressionMatch name = nameRe.match(cell);
        if (!name.hasMatch())
            continue; // the heading, and hidden networks
        wifi_ap_t ap;
        ap.ssid = unescapeHexString(name.captured(1)).toStdString();
        const QRegularExpressionMatch level = levelRe.match(cell);
        // A missing level counts as -130 and a missing suite as "None".
        ap.signal = level.hasMatch() ? level.captured(1).toFloat() : -130.0f;
        const QRegularExpressionMatch auth = authRe.match(cell);
        ap.auth = auth.hasMatch() ? auth.captured(1).toStdString() : std::string("None");
        bool keep = true;
        // Duplicate names keep the strongest cell: for "Lab" at -70 then -55, the first is erased
        // and -55 kept; on a tie the first seen stays.
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->ssid != ap.ssid)
                continue;
            if (ap.signal > it->signal)
                list.erase(it);
            else
                keep = false;
            break;
        }
        if (keep)
            list.push_back(ap);
    }
    // std::list::sort is stable, so equal levels keep the order in which they appeared.
    list.sort([](const wifi_ap_t& a, const wifi_ap_t& b) { return a.signal > b.signal; });
    return 0;
}

int Wifi::wifiScan(std::list<wifi_ap_t>& list)
{
    qmsdk::Log* log = qmsdk::Log::instance();
    list.clear();
    const std::string tool = qmsdk::hostPath(m_scanTool);
    // -1 when the tool cannot be run or the scan is cancelled, -2 without a pipe, -3 on a read
    // error; otherwise the parse result.
    if (access(tool.c_str(), X_OK) != 0) {
        log->print(3, "cann't access");
        return -1;
    }
    FILE* fp = shellPopen((shellQuote(tool) + " " + shellQuote(m_interface) + " scan").c_str(), "r");
    if (!fp) {
        log->print(3, "popen: ERROR");
        return -2;
    }
    std::string text;
    char buffer[4096];
    for (;;) {
        // The cancel is checked before each read; a read that is waiting for output must return
        // before a cancel is seen.
        if (m_scanQuit.exchange(0)) {
            shellPclose(fp);
            return -1;
        }
        const size_t n = fread(buffer, 1, sizeof buffer, fp);
        if (n == 0) {
            if (ferror(fp)) {
                shellPclose(fp);
                return -3;
            }
            break;
        }
        text.append(buffer, n);
    }
    shellPclose(fp);
    log->print(1, "m_scanQuit = %d", m_scanQuit.load());
    return parseScan(QString::fromUtf8(text.data(), int(text.size())), list, &m_scanQuit);
}

void Wifi::slt_dhcp_check()
{
    // Every udhcpc is killed; the timer is stopped so it fires once per start.
    run("killall udhcpc");
    m_dhcpTimer->stop();
}

bool Wifi::startMonitor()
{
    int fds[2];
    // O_CLOEXEC keeps both ends from leaking into other programs this process starts.
    if (pipe2(fds, O_CLOEXEC) < 0)
        return false;
    qmsdk::hostRoot(); // the child finds the simulated machine's programs first
    const std::string command = std::string("exec ") + kEventCommand;
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (pid == 0) {
        // Its own process group, so that stopping reaches whatever it runs.
        setpgid(0, 0);
        close(fds[0]);
        childTakeDescriptor(fds[1], STDOUT_FILENO);
        // exec replaces the shell, so the pid is wpa_cli's; _exit(127) ends a child whose exec
        // failed without running the parent's exit handlers.
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    setpgid(pid, pid);
    close(fds[1]);
    m_eventPid = pid;
    m_eventFd = fds[0];
    {
        std::lock_guard<std::mutex> lock(m_stopMutex);
        // Cleared before the thread starts, so an earlier stop does not end the new loop at once.
        m_stop = false;
    }
    try {
        m_monitor = std::thread(&Wifi::monitorLoop, this);
    } catch (const std::system_error& e) {
        errno = e.code().value();
        // A failed thread start undoes the child: the group is signalled, the pipe closed and the
        // child reaped.
        kill(-pid, SIGTERM);
        close(m_eventFd);
        waitpid(pid, nullptr, 0);
        m_eventFd = m_eventPid = -1;
        return false;
    }
    return true;
}

void Wifi::stopMonitor()
{
    // A no-op when no monitor runs, so stopping twice, or destroying the object after a stop, is
    // harmless.
    if (!m_monitor.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(m_stopMutex);
        m_stop = true;
    }
    m_stopWake.notify_all();
    // The thread is joined before the descriptor is closed, so the loop never reads a closed or
    // reused descriptor; the child is then signalled and reaped.
    m_monitor.join();
    kill(-m_eventPid, SIGTERM);
    close(m_eventFd);
    waitpid(m_eventPid, nullptr, 0);
    m_eventFd = m_eventPid = -1;
}

bool Wifi::monitorPause(int ms)
{
    std::unique_lock<std::mutex> lock(m_stopMutex);
    // True when a stop was asked for, false when the time ran out.
    return m_stopWake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_stop; });
}

void Wifi::countDown()
{
    QString failed;
    bool expired = false;
    unsigned join = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // -1 means no join is being timed; counting waits until the selection has returned.
        if (m_connectTimeOut >= 0 && m_joinSelected) {
            --m_connectTimeOut;
            if (m_connectTimeOut == -1) {
                expired = true;
                failed = m_joinTarget;
                join = m_joinNumber;
            }
        }
    }
    if (!expired)
        return;
    // The news is only news: the station's own list tells whether the
    // network was joined (its association reported late is no failure).
    listNetworks();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (join != m_joinNumber)
            return; // a newer join has its own count
        if (!failed.isEmpty())
            for (const wifi_ap_t& ap : m_saved)
                if (ap.ssid == failed.toStdString() && ap.flags.find("[CURRENT]") != std::string::npos) {
                    qmsdk::Log::instance()->print(qmsdk::Log::WARNING,
                                                  "join count ran out on a joined network: its news is late");
                    return;
                }
    }
    // The failed network's copies are removed and every other saved network enabled again.
    emit sig_wificonnectFailed(failed);
    removeNetwork(failed);
    enableAllNetworks();
}

void Wifi::handleEvents(const std::string& text)
{
    // One read may hold several events; "connection established" is matched first, and a phrase
    // cut across two reads is not matched.
    if (text.find("connection established") != std::string::npos) {
        QString ssid = currentSsid();
        emit sig_wificonnecting(ssid);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Stops the join count, so countDown never fails a join that has completed.
            m_connectTimeOut = -1;
        }
        killUdhcpc();
        execCmd("udhcpc -i wlan0 &");
        sync();
        // The name is read again after DHCP has been started, and that result becomes the joined
        // name.
        ssid = currentSsid();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_currentSsid = ssid;
        }
        emit sig_wificonnectSuccess(ssid);
    } else if (text.find("connection lost") != std::string::npos) {
        emit sig_wifidisconnect(lastCurrentSsid());
    }
}

void Wifi::monitorLoop()
{
    pthread_setname_np(pthread_self(), "wifi monitor");
    bool open = true;
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(m_stopMutex);
            if (m_stop)
                return;
        }
        const int turn = m_turnMs.load();
        struct pollfd p = {m_eventFd, POLLIN, 0};
        // After end of file, polling stops and each pass only counts down; the 1 ms poll otherwise
        // just tests for waiting data.
        const int r = open ? poll(&p, 1, 1) : 0;
        if (r <= 0) {
            // The count advances only on passes without data, including a failed poll, so a steady
            // stream of events delays a join's timeout.
            countDown();
            if (monitorPause(2 * turn))
                return;
            continue;
        }
        char buffer[257];
        // At most 256 bytes are read, leaving room for the terminator below.
        const ssize_t n = read(m_eventFd, buffer, 256);
        if (n <= 0) {
            if (n == 0)
                open = false; // the event reader ended; keep counting down
            // An interrupted read pauses one turn before retrying; end of file or another error
            // pauses two.
            if (monitorPause(n < 0 && errno == EINTR ? turn : 2 * turn))
                return;
            continue;
        }
        buffer[n] = '\0';
        qDebug("buf=%s", buffer);
        handleEvents(std::string(buffer, size_t(n)));
        if (monitorPause(turn))
            return;
    }
}
