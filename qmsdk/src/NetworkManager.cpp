// The network manager of the device library (see NetworkManager.h).
#include "qmsdk/NetworkManager.h"

#include <arpa/inet.h>
#include <boost/regex.hpp>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <net/if.h>
#include <net/route.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include "qmsdk/ErrorPrint.h"
#include "qmsdk/FdGuard.h"
#include "qmsdk/HostRoot.h"
#include "qmsdk/MutexLocker.h"
#include "qmsdk/ProcessManager.h"
#include "qmsdk/Utils.h"

namespace qmsdk {

// The single NetworkManager, created on the first call to instance(); its destructor joins the
// worker threads when the process tears down statics.
std::unique_ptr<NetworkManager> NetworkManager::m_instance;
// Guards only the creation step in instance(); once the instance exists it is returned without
// taking this lock.
Mutex NetworkManager::m_instanceMutex;

namespace {

// Stack size given to Utils::createThread for the wired, station monitor and scan threads: 1024 *
// 1024 bytes each.
const size_t kStackSize = 1024 * 1024;

// A request on the named interface; false (and -22 in err) for a name that is
// empty or longer than the kernel's interface names.
bool fillRequest(struct ifreq& ifr, const std::string& interface)
{
    // IFNAMSIZ counts the terminating zero, so a name may have at most IFNAMSIZ - 1 characters;
    // "eth0" passes, and an empty name is rejected.
    if (interface.empty() || interface.size() >= IFNAMSIZ)
        return false;
    // Zeroing the whole request leaves the copied name zero-terminated and clears the union that
    // the ioctls read.
    memset(&ifr, 0, sizeof ifr);
    memcpy(ifr.ifr_name, interface.c_str(), interface.size());
    return true;
}

// Fills the slot as an IPv4 sockaddr_in from dotted text; what only names the value in the error
// message.
bool toAddress(const std::string& text, struct sockaddr* out, const char* what)
{
    struct sockaddr_in* sin = reinterpret_cast<struct sockaddr_in*>(out);
    memset(sin, 0, sizeof *sin);
    sin->sin_family = AF_INET;
    // inet_aton returns 0 for text it cannot parse, such as "1.2.3.x", and does not set errno, so
    // EINVAL is printed explicitly.
    if (inet_aton(text.c_str(), &sin->sin_addr) == 0) {
        QMSDK_ERR("NetworkManager: inet_aton %s (%s) error, %s\n", what, text.c_str(), strerror(EINVAL));
        return false;
    }
    return true;
}

// The setting ioctls: made on the printer, recorded on the simulated machine
// (its network is the development host's and must not change).
int settingIoctl(int fd, unsigned long request, const char* name, void* argument, const std::string& detail)
{
    // On the simulated host no ioctl is made: the call is appended as one line to commands.log
    // under the host root and reported as success, so callers take the same path as on the device.
    if (isSimulatedHost()) {
        const std::string logDir = hostPath("/var/log");
        // A failure here, such as the directory already existing, is ignored; fopen below decides
        // whether anything is logged.
        mkdir(logDir.c_str(), 0755);
        // "a" appends to the log, and "e" sets close-on-exec so programs started later do not
        // inherit it.
        if (FILE* fp = fopen((logDir + "/commands.log").c_str(), "ae")) {
            fprintf(fp, "ioctl %s %s\n", name, detail.c_str());
            fclose(fp);
        }
        return 0;
    }
    if (ioctl(fd, request, argument) != 0) {
        // errno is saved before QMSDK_ERR runs, because the print may change it.
        const int err = errno;
        QMSDK_ERR("NetworkManager: ioctl %s error, %s\n", name, strerror(err));
        return -err;
    }
    return 0;
}

// Returns a descriptor or a negative errno; the socket only serves as the handle that the
// interface and route ioctls need, and SOCK_CLOEXEC keeps it out of started programs.
int openSocket(const char* failText)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        const int err = errno;
        QMSDK_ERR("NetworkManager: %s, %s\n", failText, strerror(err));
        return -err;
    }
    return fd;
}

// A query of the interface's IPv4 address or mask into dotted text.
int queryAddress(std::string& out, const std::string& interface, unsigned long request, const char* name)
{
    struct ifreq ifr;
    if (!fillRequest(ifr, interface)) {
        QMSDK_ERR("NetworkManager: invalid param\n");
        return -EINVAL;
    }
    const int fd = openSocket("socket fail");
    if (fd < 0)
        return fd;
    FdGuard guard(fd);
    // Queries go straight to ioctl even on the simulated host; only settings pass through
    // settingIoctl.
    if (ioctl(fd, request, &ifr) != 0) {
        const int err = errno;
        QMSDK_ERR("NetworkManager: ioctl %s error, %s\n", name, strerror(err));
        return -err;
    }
    char text[INET_ADDRSTRLEN] = {0};
    // SIOCGIFADDR and SIOCGIFNETMASK both return their result in the same union slot, so reading
    // ifr_addr serves both requests.
    inet_ntop(AF_INET, &reinterpret_cast<struct sockaddr_in*>(&ifr.ifr_addr)->sin_addr, text, sizeof text);
    out = text;
    return 0;
}

// Output of a command line run through the shell (the simulated machine's
// programs come first in PATH); -errno when it cannot be started.
int readCommand(const std::string& command, std::string& output)
{
    hostRoot();
    // "r" reads the command's standard output; "e" keeps the pipe out of later child processes.
    FILE* fp = popen(command.c_str(), "re");
    if (!fp) {
        const int err = errno;
        QMSDK_ERR("WifiManager: popen error, %s\n", strerror(err));
        return -err;
    }
    char chunk[4096];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, fp)) > 0)
        output.append(chunk, n);
    // ferror and errno are read before pclose, which may change errno.
    const bool failed = ferror(fp);
    const int err = errno;
    // The command's exit status is not consulted: a command that starts but fails still returns 0
    // with whatever it printed.
    pclose(fp);
    if (failed) {
        QMSDK_ERR("WifiManager: fread error, %s\n", strerror(err));
        return -err;
    }
    return 0;
}

} // namespace

// Strongest signal first, then SSID order: -40 sorts before -70, and equal signals compare their
// ssid so list.sort gives a fixed order.
bool NetworkManager::AccessPoint::operator<(const AccessPoint& other) const
{
    if (signal != other.signal)
        return signal > other.signal;
    return ssid < other.ssid;
}

NetworkManager* NetworkManager::instance()
{
    if (m_instance)
        return m_instance.get();
    MutexLocker locker(&m_instanceMutex);
    // Checked again under the lock so that two first callers create only one manager.
    if (!m_instance)
        m_instance.reset(new NetworkManager);
    return m_instance.get();
}

NetworkManager::NetworkManager() = default;

// Ends the worker threads only: the network stays as it is when the process
// ends (no program is killed, no interface taken down).
NetworkManager::~NetworkManager()
{
    // Waits for a scan in progress, callback included, rather than stopping it.
    joinScan();
    // exchange clears the flag and reports in one step whether a thread needs joining, so
    // stopWired and the destructor never join the same thread twice.
    if (m_wiredRunning.exchange(false)) {
        // Setting the stop flag keeps a wired thread that is still running from reporting its
        // status.
        m_wiredStop.store(true);
        pthread_join(m_wiredThread, nullptr);
    }
    // The join waits for the monitor's current poll, sleep or udhcpc run to finish before it sees
    // the stop flag.
    if (m_monitorRunning.load()) {
        m_monitorStop.store(true);
        pthread_join(m_monitorThread, nullptr);
        m_monitorRunning.store(false);
    }
}

// Only stores the names; the commands and threads below read these members, and with an empty name
// every interface call fails with -EINVAL.
void NetworkManager::setInterfaces(const std::string& wireless, const std::string& wired,
                                   const std::string& actionScript)
{
    m_wireless = wireless;
    m_wired = wired;
    m_actionScript = actionScript;
}

// ---------------------------------------------------------------------------
// Queries and settings

int NetworkManager::getIpAddress(std::string& ip, const std::string& interface)
{
    return queryAddress(ip, interface, SIOCGIFADDR, "SIOCGIFADDR");
}

int NetworkManager::getNetmask(std::string& mask, const std::string& interface)
{
    return queryAddress(mask, interface, SIOCGIFNETMASK, "SIOCGIFNETMASK");
}

// The result is twelve uppercase hex digits with no separators: 00:1a:2b:3c:4d:5e becomes
// "001A2B3C4D5E".
int NetworkManager::getMacAddress(std::string& mac, const std::string& interface)
{
    struct ifreq ifr;
    if (!fillRequest(ifr, interface)) {
        QMSDK_ERR("NetworkManager: invalid param\n");
        return -EINVAL;
    }
    // The simulated machine's own interfaces have their hardware address in
    // its root; the host's interface of the same name is not the machine's.
    if (isSimulatedHost()) {
        unsigned a[6];
        // When the file is missing, the code falls through to the ioctl on the host's interface of
        // that name.
        FILE* fp = fopen(hostPath("/sys/class/net/" + interface + "/address").c_str(), "re");
        if (fp) {
            const int n = fscanf(fp, "%2x:%2x:%2x:%2x:%2x:%2x", &a[0], &a[1], &a[2], &a[3], &a[4], &a[5]);
            fclose(fp);
            // A file that does not start with six colon-separated hex pairs gives -EINVAL.
            if (n != 6)
                return -EINVAL;
            // Twelve hex digits plus the terminating zero.
            char text[13];
            snprintf(text, sizeof text, "%02X%02X%02X%02X%02X%02X", a[0], a[1], a[2], a[3], a[4], a[5]);
            mac = text;
            return 0;
        }
    }
    const int fd = openSocket("socket error");
    if (fd < 0)
        return fd;
    FdGuard guard(fd);
    if (ioctl(fd, SIOCGIFHWADDR, &ifr) != 0) {
        const int err = errno;
        QMSDK_ERR("NetworkManager: ioctl SIOCGIFHWADDR error, %s\n", strerror(err));
        return -err;
    }
    // The first six bytes of sa_data are used as the hardware address.
    const unsigned char* a = reinterpret_cast<const unsigned char*>(ifr.ifr_hwaddr.sa_data);
    char text[13];
    snprintf(text, sizeof text, "%02X%02X%02X%02X%02X%02X", a[0], a[1], a[2], a[3], a[4], a[5]);
    mac = text;
    return 0;
}

int NetworkManager::setIpAddress(const std::string& interface, const std::string& ip)
{
    struct ifreq ifr;
    // An empty ip is rejected here; malformed text is caught by toAddress.
    if (!fillRequest(ifr, interface) || ip.empty()) {
        QMSDK_ERR("NetworkManager: invalid param\n");
        return -EINVAL;
    }
    if (!toAddress(ip, &ifr.ifr_addr, "ip"))
        return -EINVAL;
    const int fd = openSocket("socket error");
    if (fd < 0)
        return fd;
    FdGuard guard(fd);
    int r = settingIoctl(fd, SIOCSIFADDR, "SIOCSIFADDR", &ifr, interface + " " + ip);
    if (r != 0)
        return r;
    // After the address is set, the same request is sent again to mark the interface up and
    // running; a failure here is returned although the address is already applied.
    ifr.ifr_flags |= IFF_UP | IFF_RUNNING;
    return settingIoctl(fd, SIOCSIFFLAGS, "SIOCSIFFLAGS", &ifr, interface + " up");
}

int NetworkManager::setNetmask(const std::string& interface, const std::string& mask)
{
    struct ifreq ifr;
    if (!fillRequest(ifr, interface) || mask.empty()) {
        QMSDK_ERR("NetworkManager: invalid param\n");
        return -EINVAL;
    }
    if (!toAddress(mask, &ifr.ifr_netmask, "mask"))
        return -EINVAL;
    const int fd = openSocket("socket error");
    if (fd < 0)
        return fd;
    FdGuard guard(fd);
    return settingIoctl(fd, SIOCSIFNETMASK, "SIOCSIFNETMASK", &ifr, interface + " " + mask);
}

int NetworkManager::interfaceUp(const std::string& interface)
{
    struct ifreq ifr;
    if (!fillRequest(ifr, interface)) {
        QMSDK_ERR("NetworkManager: invalid param\n");
        return -EINVAL;
    }
    const int fd = openSocket("socket error");
    if (fd < 0)
        return fd;
    FdGuard guard(fd);
    // The flags are replaced, not merged: other flags set on the interface are cleared by this
    // call.
    ifr.ifr_flags = IFF_UP | IFF_RUNNING;
    return settingIoctl(fd, SIOCSIFFLAGS, "SIOCSIFFLAGS", &ifr, interface + " up");
}

int NetworkManager::interfaceDown(const std::string& interface)
{
    struct ifreq ifr;
    if (!fillRequest(ifr, interface)) {
        QMSDK_ERR("NetworkManager: invalid param\n");
        return -EINVAL;
    }
    const int fd = openSocket("socket error");
    if (fd < 0)
        return fd;
    FdGuard guard(fd);
    ifr.ifr_flags = 0;
    return settingIoctl(fd, SIOCSIFFLAGS, "SIOCSIFFLAGS", &ifr, interface + " down");
}

int NetworkManager::setInterfaceAddress(const std::string& interface, const std::string& ip,
                                        const std::string& mask, const std::string& gateway)
{
    struct ifreq ifr;
    // All four values are checked before any change, but a later step that fails leaves the
    // earlier ones in place.
    if (!fillRequest(ifr, interface) || ip.empty() || mask.empty() || gateway.empty()) {
        QMSDK_ERR("NetworkManager: invalid param, %s, %s, %s, %s\n", interface.c_str(), ip.c_str(), mask.c_str(),
                  gateway.c_str());
        return -EINVAL;
    }
    // Applied in the order address, mask, route; the first failure stops the rest and is returned.
    int r = setIpAddress(interface, ip);
    if (r == 0)
        r = setNetmask(interface, mask);
    if (r == 0)
        r = addDefaultRoute(gateway);
    return r;
}

int NetworkManager::addDefaultRoute(const std::string& gateway)
{
    if (gateway.empty()) {
        QMSDK_ERR("NetworkManager: invalid param\n");
        return -EINVAL;
    }
    struct rtentry route;
    memset(&route, 0, sizeof route);
    if (!toAddress(gateway, &route.rt_gateway, "gateway"))
        return -EINVAL;
    // Constant text that always parses, so these results are not checked.
    toAddress("0.0.0.0", &route.rt_dst, "destination");
    toAddress("0.0.0.0", &route.rt_genmask, "mask");
    route.rt_flags = RTF_UP | RTF_GATEWAY;
    const int fd = openSocket("socket error");
    if (fd < 0)
        return fd;
    FdGuard guard(fd);
    // The delete's result is ignored: with no default route present it fails and the add still
    // goes ahead.
    if (!isSimulatedHost())
        ioctl(fd, SIOCDELRT, &route); // the old default route, when there is one
    return settingIoctl(fd, SIOCADDRT, "SIOCADDRT", &route, "default " + gateway);
}

int NetworkManager::getGateway(std::string& gateway)
{
    std::string output;
    const int r = readCommand("ip route", output);
    if (r != 0)
        return r;
    size_t at = 0;
    while (at < output.size()) {
        size_t end = output.find('\n', at);
        if (end == std::string::npos)
            end = output.size();
        const std::string line = output.substr(at, end - at);
        // Only lines that start with "default" count, and the first one wins.
        if (line.compare(0, 7, "default") == 0) {
            char word[64] = {0};
            if (sscanf(line.c_str(), "%*s%*s%63s", word) == 1) {
                gateway = word;
                return 0;
            }
        }
        at = end + 1;
    }
    // Output with no usable default line gives -ENOENT.
    return -ENOENT;
}

// ---------------------------------------------------------------------------
// Programs and modes

int NetworkManager::runProgram(const std::vector<std::string>& args, int timeoutMs)
{
    // The pointers point into args, which outlives the start call; const_cast only matches the
    // char* argv type.
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    // The vector ends with a null entry, as exec-style argument lists require.
    argv.push_back(nullptr);
    // args must not be empty: args[0] is both the program to start and argv[0].
    return ProcessManager::instance()->start(args[0], argv.data(), timeoutMs);
}

// Prefixes the command with wpa_cli -i and the wireless name, so {"reconfigure"} runs "wpa_cli -i
// <wireless> reconfigure" with a 10-second limit.
int NetworkManager::wpaCli(const std::vector<std::string>& args)
{
    std::vector<std::string> all{"wpa_cli", "-i", m_wireless};
    all.insert(all.end(), args.begin(), args.end());
    return runProgram(all, 10000);
}

// The callback is optional; with none set the status is dropped. Values sent in this file: 0
// success, 1 failure, and 2 for a -62 program result or an expired connect countdown.
void NetworkManager::reportLink(int status)
{
    if (m_linkStatus)
        m_linkStatus(status);
}

// The station monitor sends 0 when connected and 1 when disconnected.
void NetworkManager::reportConnection(int state)
{
    if (m_connectionState)
        m_connectionState(state);
}

// With m_mode at ModeNone, every mode other than keep is stopped; otherwise only the current mode
// is stopped, and only if it differs from keep. Example: mode Station with keep ModeNone calls
// just stopStation.
int NetworkManager::stopCurrentModeExcept(int keep)
{
    const int mode = m_mode.load();
    if (keep != ModeAccessPoint && (mode == ModeAccessPoint || mode == ModeNone))
        stopAccessPoint();
    if (keep != ModeStation && (mode == ModeStation || mode == ModeNone))
        stopStation();
    if (keep != ModeWired && (mode == ModeWired || mode == ModeNone))
        stopWired();
    return 0;
}

// Runs on the thread that startWiredStatic creates, and reads the settings stored just before that
// thread was created.
void* wiredThread(void* arg)
{
    NetworkManager* self = static_cast<NetworkManager*>(arg);
    int status = 0;
    // The result is not checked; a failure shows up in the DHCP or address step.
    self->interfaceUp(self->m_wired);
    if (self->m_wiredDhcp) {
        const int r = self->runProgram({"udhcpc", "-i", self->m_wired}, 30000);
        // 0 on success, 2 when runProgram returns -62, and 1 for any other result.
        status = r == 0 ? 0 : (r == -62 ? 2 : 1);
    } else {
        status = self->setInterfaceAddress(self->m_wired, self->m_staticIp, self->m_staticMask,
                                           self->m_staticGateway) == 0 ? 0 : 1;
    }
    // A stop requested in the meantime suppresses the report.
    if (!self->m_wiredStop.load())
        self->reportLink(status);
    // Marks the work finished, so startWiredStatic accepts a new start while m_wiredRunning is
    // still set.
    self->m_wiredDone.store(true);
    return nullptr;
}

int NetworkManager::startWiredDhcp()
{
    return startWiredStatic(std::string(), std::string(), std::string());
}

int NetworkManager::startWiredStatic(const std::string& ip, const std::string& mask, const std::string& gateway)
{
    // Busy only while a wired thread is still working.
    if (m_wiredRunning.load() && !m_wiredDone.load())
        return -EBUSY;
    // Stops the current mode, an earlier wired run included, which joins its thread and takes the
    // interface down before the new thread brings it up.
    stopCurrentModeExcept(ModeNone);
    // An empty ip selects DHCP, and mask and gateway are then ignored.
    m_wiredDhcp = ip.empty();
    m_staticIp = ip;
    m_staticMask = mask;
    m_staticGateway = gateway;
    m_wiredStop.store(false);
    m_wiredDone.store(false);
    // createThread returns a positive error number, which is negated below.
    const int r = Utils::createThread(&m_wiredThread, wiredThread, this, kStackSize);
    if (r != 0) {
        QMSDK_ERR("NetworkManager: create wired thread fail, %s\n", strerror(r));
        return -r;
    }
    m_wiredRunning.store(true);
    m_mode.store(ModeWired);
    return 0;
}

int NetworkManager::stopWired()
{
    // Killed before the join, because the wired thread may be waiting on a DHCP run.
    Utils::killAll("udhcpc");
    if (m_wiredRunning.exchange(false)) {
        m_wiredStop.store(true);
        pthread_join(m_wiredThread, nullptr);
    }
    if (!m_wired.empty())
        interfaceDown(m_wired);
    // The mode is cleared only if wired is current, so this call does not erase another running
    // mode.
    if (m_mode.load() == ModeWired)
        m_mode.store(ModeNone);
    return 0;
}

// Started by startStation once wpa_supplicant runs; it keeps a wpa_cli event reader with the
// action script and reacts to its output until m_monitorStop is set.
void* stationMonitorThread(void* arg)
{
    NetworkManager* self = static_cast<NetworkManager*>(arg);
    hostRoot();
    const std::string command =
        "wpa_cli -i " + Utils::shellQuote(self->m_wireless) + " -a " + Utils::shellQuote(self->m_actionScript);
    FILE* fp = popen(command.c_str(), "re");
    if (!fp) {
        QMSDK_ERR("StationMonitorThread: popen wpa_cli error, %s\n", strerror(errno));
        return nullptr;
    }
    // The pipe is read through its descriptor with poll and read, bypassing stdio buffers that
    // poll cannot see.
    const int fd = fileno(fp);
    bool open = true;
    while (!self->m_monitorStop.load()) {
        struct pollfd p = {fd, POLLIN, 0};
        // While the reader is open, this waits up to a second for output; once the reader has
        // ended, it sleeps a second instead. Either way, each quiet pass lasts about one second,
        // and the countdown below counts in seconds.
        const int r = open ? poll(&p, 1, 1000) : (usleep(1000 * 1000), 0);
        // Any poll error other than an interruption makes wpa_supplicant reload its configuration,
        // reports link status 1 and ends the monitor.
        if (r < 0) {
            if (errno == EINTR)
                continue;
            QMSDK_ERR("StationMonitorThread: poll error, %s\n", strerror(errno));
            self->reconfigure();
            self->reportLink(1);
            break;
        }
        if (r == 0) {
            // connectStation sets the countdown to 30, and each quiet second lowers it; after 30
            // seconds with no event, link status 2 is reported. A value of 0 means no attempt is
            // pending.
            if (self->m_connectCountdown.load() > 0 && --self->m_connectCountdown == 0) {
                self->reportLink(2);
                self->reconfigure();
            }
            continue;
        }
        // Any output cancels the pending countdown.
        self->m_connectCountdown.store(0);
        // One byte larger than the read, leaving room for the terminating zero.
        char text[513];
        const ssize_t n = read(fd, text, 512);
        if (n < 0) {
            if (errno != EINTR)
                QMSDK_ERR("StationMonitorThread: read fail, %s\n", strerror(errno));
            continue;
        }
        if (n == 0) {
            open = false; // the event reader ended; keep counting down
            continue;
        }
        text[n] = '\0';
        // DISCONNECTED is tested first because its text contains CONNECTED.
        if (strstr(text, "DISCONNECTED")) {
            self->reconfigure();
            self->reportConnection(1);
        } else if (strstr(text, "CONNECTED")) {
            // Kills any DHCP client left over, so only one runs on the interface.
            Utils::killAll("udhcpc");
            // Runs on this thread, so events that arrive meanwhile wait in the pipe.
            const int d = self->runProgram({"udhcpc", "-i", self->m_wireless}, 30000);
            if (d == 0) {
                self->reportLink(0);
                self->reportConnection(0);
                // A successful connection is written to wpa_supplicant's configuration.
                self->saveConfig();
            } else {
                self->reconfigure();
                self->reportLink(d == -62 ? 2 : 1);
            }
        }
    }
    pclose(fp);
    return nullptr;
}

int NetworkManager::startStation(const std::string& configFile, const std::string& actionScript)
{
    // A station already running with a live monitor is left as it is, whatever configFile says.
    if (m_mode.load() == ModeStation && m_monitorRunning.load() && Utils::isThreadAlive(m_monitorThread))
        return 0;
    stopCurrentModeExcept(ModeNone);
    if (!actionScript.empty())
        m_actionScript = actionScript;
    // The interface is taken down and up again before wpa_supplicant starts, with a
    // 100-microsecond pause between the two.
    interfaceDown(m_wireless);
    usleep(100);
    interfaceUp(m_wireless);
    const int r = runProgram({"wpa_supplicant", "-d", "-Dwext", "-i", m_wireless, "-c", configFile, "-B"}, 60000);
    if (r != 0) {
        // r is a negative errno, so strerror gets -r.
        QMSDK_ERR("WifiManager: start process (wpa_supplicant) error, %s\n", strerror(-r));
        return r;
    }
    // Reset before the thread starts so that a stop flag left from the last run does not end the
    // new monitor at once.
    m_monitorStop.store(false);
    const int e = Utils::createThread(&m_monitorThread, stationMonitorThread, this, kStackSize);
    if (e != 0) {
        QMSDK_ERR("WifiManager: create station monitor thread error, %s\n", strerror(e));
        // wpa_supplicant keeps running in this case, and the mode is not set to station.
        return -e;
    }
    m_monitorRunning.store(true);
    m_mode.store(ModeStation);
    return 0;
}

int NetworkManager::stopStation()
{
    // Returns 0 without killing anything when station mode is not current.
    if (m_mode.load() != ModeStation) {
        QMSDK_ERR("WifiManager: not station mode\n");
        return 0;
    }
    // exchange lets only one caller join the monitor.
    if (m_monitorRunning.exchange(false)) {
        m_monitorStop.store(true);
        // The monitor's reader ends with the wpa_cli it reads, killed below.
        Utils::killAll("wpa_supplicant");
        Utils::killAll("wpa_cli");
        pthread_join(m_monitorThread, nullptr);
    }
    // Killed again after the join; this also covers the programs a monitor started meanwhile, and
    // runs when no monitor was running.
    Utils::killAll("wpa_supplicant");
    Utils::killAll("wpa_cli");
    Utils::killAll("udhcpc");
    interfaceDown(m_wireless);
    m_mode.store(ModeNone);
    return 0;
}

int NetworkManager::listNetworks(std::vector<SavedNetwork>& list)
{
    std::string output;
    const int r = readCommand("wpa_cli -i " + Utils::shellQuote(m_wireless) + " list_networks", output);
    if (r != 0)
        return r;
    // Cleared only after the command succeeds, so on failure list keeps its contents.
    list.clear();
    size_t at = 0;
    bool header = true;
    while (at < output.size()) {
        size_t end = output.find('\n', at);
        if (end == std::string::npos)
            end = output.size();
        const std::string line = output.substr(at, end - at);
        // Advanced before the checks so that every continue below moves to the next line.
        at = end + 1;
        // "network id / ssid / bssid / flags", then one tab-separated row each.
        if (header) {
            if (line.find("network id") != std::string::npos)
                header = false;
            continue;
        }
        const size_t tab1 = line.find('\t');
        if (tab1 == std::string::npos)
            continue;
        const size_t tab2 = line.find('\t', tab1 + 1);
        SavedNetwork row;
        row.id = line.substr(0, tab1);
        // "0\tHome\tany\t[CURRENT]" gives id "0", ssid "Home" and current true; without a second
        // tab the ssid runs to the end of the line.
        row.ssid = line.substr(tab1 + 1, tab2 == std::string::npos ? std::string::npos : tab2 - tab1 - 1);
        row.current = line.find("[CURRENT]") != std::string::npos;
        list.push_back(row);
    }
    return 0;
}

std::string NetworkManager::currentSsid()
{
    std::vector<SavedNetwork> list;
    if (listNetworks(list) == 0)
        for (const SavedNetwork& n : list)
            if (n.current)
                return n.ssid;
    // Empty when the list cannot be read or no network is marked current.
    return std::string();
}

int NetworkManager::removeNetwork(const std::string& ssid)
{
    std::vector<SavedNetwork> list;
    const int r = listNetworks(list);
    if (r != 0)
        return r;
    // Removes every saved network with this SSID, not just the first; wpa_cli results are ignored,
    // and only a listing failure is returned.
    for (const SavedNetwork& n : list) {
        if (n.ssid != ssid)
            continue;
        if (n.current)
            wpaCli({"disable_network", n.id});
        wpaCli({"remove_network", n.id});
    }
    return 0;
}

int NetworkManager::enableAllNetworks()
{
    return wpaCli({"enable_network", "all"});
}

int NetworkManager::reconfigure()
{
    return wpaCli({"reconfigure"});
}

int NetworkManager::saveConfig()
{
    return wpaCli({"save_config"});
}

int NetworkManager::connectStation(const std::string& ssid, const std::string& psk)
{
    // Returns -1 outside station mode, not a negative errno.
    if (m_mode.load() != ModeStation) {
        QMSDK_ERR("WifiManager: not in station mode\n");
        return -1;
    }
    // Earlier entries for this SSID are removed first, so at most one remains after the add.
    removeNetwork(ssid);
    std::string output;
    int r = readCommand("wpa_cli -i " + Utils::shellQuote(m_wireless) + " add_network", output);
    if (r != 0)
        return r;
    // The number is the last line wpa_cli prints.
    int id = -1;
    std::string last;
    // Keeps the last non-empty line: output "x\n3\n" leaves last as "3", so a trailing newline
    // does not clear it.
    for (size_t at = 0; at < output.size();) {
        size_t end = output.find('\n', at);
        if (end == std::string::npos)
            end = output.size();
        if (end > at)
            last = output.substr(at, end - at);
        at = end + 1;
    }
    if (sscanf(last.c_str(), "%d", &id) != 1 || id < 0) {
        QMSDK_ERR("WifiManager: add_network error, %s\n", last.c_str());
        return -EIO;
    }
    // The SSID and passphrase are sent as wpa_cli's own quoted strings; a
    // quote or line break in them would end the string or the command.
    for (const std::string* s : {&ssid, &psk}) {
        if (s->find_first_of("\"\r\n") != std::string::npos) {
            QMSDK_ERR("WifiManager: invalid ssid or psk\n");
            return -EINVAL;
        }
    }
    hostRoot();
    // Runs wpa_cli interactively with its output discarded; "w" makes the commands below its
    // standard input.
    FILE* fp = popen(("wpa_cli -i " + Utils::shellQuote(m_wireless) + " >/dev/null").c_str(), "we");
    if (!fp) {
        QMSDK_ERR("WifiManager: popen error, %s\n", strerror(errno));
        return -errno;
    }
    fprintf(fp, "set_network %i ssid \"%s\"\n", id, ssid.c_str());
    fprintf(fp, "set_network %i psk \"%s\"\n", id, psk.c_str());
    // Allows WPA-PSK, WPA-EAP or open networks with these ciphers; the same settings are sent for
    // every SSID.
    fprintf(fp, "set_network %i key_mgmt WPA-PSK WPA-EAP NONE\n", id);
    fprintf(fp, "set_network %i pairwise CCMP TKIP\n", id);
    fprintf(fp, "set_network %i group CCMP TKIP WEP104 WEP40\n", id);
    fprintf(fp, "enable_network %i\n", id);
    fprintf(fp, "select_network %i\n", id);
    // Closing the pipe ends wpa_cli's input, and pclose waits for it to exit; no command's reply
    // is read.
    pclose(fp);
    // Arms the monitor's countdown for about 30 seconds.
    m_connectCountdown.store(30);
    return 0;
}

int NetworkManager::startAccessPoint(const std::string& ssid, const std::string& passphrase,
                                     const std::string& configFile)
{
    // Already in access point mode: returns 0 without rewriting the file, so a new ssid or
    // passphrase needs stopAccessPoint first.
    if (m_mode.load() == ModeAccessPoint)
        return 0;
    stopCurrentModeExcept(ModeNone);
    // The file is written under the host root path, while hostapd below is given configFile as
    // passed.
    const std::string path = hostPath(configFile);
    FILE* fp = fopen(path.c_str(), "we");
    if (!fp) {
        const int err = errno;
        QMSDK_ERR("WifiManager: open ap config file (%s) fail, %s\n", configFile.c_str(), strerror(err));
        return -err;
    }
    fprintf(fp, "ssid=%s\n", ssid.c_str());
    // Without a passphrase the network is open; with one it uses WPA2-PSK with CCMP.
    if (!passphrase.empty()) {
        fprintf(fp, "wpa_passphrase=%s\n", passphrase.c_str());
        fprintf(fp, "wpa=2\n");
        fprintf(fp, "wpa_key_mgmt=WPA-PSK\n");
        fprintf(fp, "wpa_pairwise=CCMP\n");
    }
    // Fixed radio settings: 802.11g on channel 6, bridged to br0.
    fprintf(fp, "hw_mode=g\nchannel=6\ninterface=%s\nbridge=br0\nbeacon_int=100\n", m_wireless.c_str());
    fclose(fp);
    chmod(path.c_str(), 0600); // it holds the passphrase
    interfaceDown(m_wireless);
    interfaceUp(m_wireless);
    // A fixed address for the access point; the results of these three calls are not checked.
    setIpAddress(m_wireless, "192.168.0.1");
    // udhcpd is started before hostapd; if hostapd then fails, udhcpd stays running and the mode
    // is not set.
    int r = runProgram({"udhcpd"}, 30000);
    if (r != 0) {
        QMSDK_ERR("WifiManager: udhcpd error\n");
        return r;
    }
    r = runProgram({"hostapd", configFile, "-B"}, 30000);
    if (r != 0) {
        QMSDK_ERR("WifiManager: hostapd %s -B error\n", configFile.c_str());
        return r;
    }
    m_mode.store(ModeAccessPoint);
    return 0;
}

int NetworkManager::stopAccessPoint()
{
    // Kills both programs whatever the current mode, so leftovers from any earlier run are also
    // cleared.
    Utils::killAll("hostapd");
    Utils::killAll("udhcpd");
    if (!m_wireless.empty())
        interfaceDown(m_wireless);
    if (m_mode.load() == ModeAccessPoint)
        m_mode.store(ModeNone);
    return 0;
}

// ---------------------------------------------------------------------------
// Scan

std::list<NetworkManager::AccessPoint> NetworkManager::parseScan(const std::string& output)
{
    // Built once, on the first call; C++ static initialisation makes that single construction
    // thread-safe.
    static const boost::regex essid("ESSID:\\s*\"([^\"]+)\"");
    // Group 1 is an optional minus sign and group 2 the digits: "Signal level=-67 dBm" gives 67,
    // then negated to -67.
    static const boost::regex level("Signal level=\\s*(-?)([\\d]+)");
    static const boost::regex auth("Authentication Suites[^:]*:\\s*([^\\n]+)");
    static const boost::regex key("Encryption key:\\s*([^\\n]+)");
    std::list<AccessPoint> list;
    // Each piece between "Cell N" markers describes one access point; pieces without a non-empty
    // quoted ESSID, such as hidden networks, are dropped.
    for (const std::string& cell : Utils::regexSplit(output, "Cell \\d+", false)) {
        boost::smatch m;
        if (!boost::regex_search(cell, m, essid))
            continue;
        AccessPoint ap;
        ap.ssid = m[1].str();
        if (boost::regex_search(cell, m, level)) {
            ap.signal = atoi(m[2].str().c_str());
            if (m[1].length() > 0)
                ap.signal = -ap.signal;
        }
        // A cell without an authentication line counts as "None".
        ap.authentication = boost::regex_search(cell, m, auth) ? Utils::trim(m[1].str()) : std::string("None");
        ap.encryption = boost::regex_search(cell, m, key) && Utils::trim(m[1].str()) == "on";
        // No suites with the key on gives "wep", no suites with the key off gives "open", and any
        // suite line gives "wpa".
        if (ap.authentication == "None")
            ap.kind = ap.encryption ? "wep" : "open";
        else
            ap.kind = "wpa";
        list.push_back(ap);
    }
    list.sort();
    return list;
}

// Runs iwlist once and calls the callback on this thread, not on the caller's.
void* wifiScanThread(void* arg)
{
    NetworkManager* self = static_cast<NetworkManager*>(arg);
    std::string output;
    const int r = readCommand("iwlist " + Utils::shellQuote(self->m_wireless) + " scan", output);
    // When iwlist cannot be started, the callback gets the negative errno and an empty list.
    if (self->m_scanCallback) {
        if (r != 0)
            self->m_scanCallback(r, std::list<NetworkManager::AccessPoint>());
        else
            self->m_scanCallback(0, NetworkManager::parseScan(output));
    }
    // Set last, after the callback, so startScan knows the thread can be joined.
    self->m_scanDone.store(true);
    return nullptr;
}

int NetworkManager::startScan(const ScanCallback& callback)
{
    // A finished scan is joined before a new one starts; an unfinished one makes this call return
    // -EBUSY.
    if (m_scanRunning.load()) {
        if (!m_scanDone.load()) {
            QMSDK_ERR("WifiManager: thread is work\n");
            return -EBUSY;
        }
        joinScan();
    }
    // Replaced only when no scan thread is active, so the running thread never sees it change.
    m_scanCallback = callback;
    m_scanDone.store(false);
    const int r = Utils::createThread(&m_scanThread, wifiScanThread, this, kStackSize);
    if (r != 0) {
        QMSDK_ERR("WifiManager: thread create error, %s\n", strerror(r));
        return -r;
    }
    m_scanRunning.store(true);
    return 0;
}

void NetworkManager::joinScan()
{
    // Joins only a thread that was started and not yet joined, and blocks until it and its
    // callback return.
    if (m_scanRunning.exchange(false))
        pthread_join(m_scanThread, nullptr);
}

} // namespace qmsdk
