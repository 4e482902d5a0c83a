// Network and device helpers of the program. Fixed files are read under the
// machine's root (qmsdk::hostPath); interface queries are the real ones.
#include "DeviceUtils.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>

#include "Tool.h"
#include "qmsdk/HostRoot.h"
#include "qmsdk/HotPlugPlatform.h"

namespace {

const char* const kKillUdhcpc = "ps -ef|grep udhcpc |grep -v grep |awk '{print \"kill -9 \" $1}' |sh";
const char* const kKillHostapd = "ps -ef|grep hostapd |grep -v grep |awk '{print \"kill -9 \" $1}' |sh";

// The mount target as the kernel would see it. On the simulated machine a
// mounted directory is a link to the disk's directory, so only its parent is
// resolved: following the link would name the disk instead of the mount point.
bool resolveTarget(const char* target, std::string& resolved)
{
    char buffer[PATH_MAX];
    if (!qmsdk::isSimulatedHost()) {
        if (!realpath(target, buffer))
            return false;
        resolved = buffer;
        return true;
    }
    const std::string mapped = qmsdk::hostPath(std::string(target));
    if (access(mapped.c_str(), F_OK) < 0)
        return false;
    QFileInfo info(QString::fromStdString(mapped));
    if (!realpath(info.absolutePath().toLocal8Bit().constData(), buffer))
        return false;
    resolved = std::string(buffer) + "/" + info.fileName().toStdString();
    return true;
}

} // namespace

bool getInsertEth0()
{
    const std::string cmd = "cat " + shellQuote(qmsdk::hostPath("/sys/class/net/eth0/carrier"));
    FILE* fp = shellPopen(cmd.c_str(), "r");
    if (!fp) {
        qWarning("popen file error");
        return false;
    }
    char buffer[101] = {0};
    size_t n = fread(buffer, 1, 100, fp);
    buffer[n] = '\0';
    shellPclose(fp);
    return QString::fromLatin1(buffer).trimmed() == QLatin1String("1");
}

bool setLcdBacklight(int level)
{
    // The sysfs file is written directly: no shell line to build for a value.
    FILE* fp = fopen(qmsdk::hostPath("/sys/class/backlight/pwm-backlight/brightness").c_str(), "we");
    if (!fp)
        return false;
    const bool written = fprintf(fp, "%d\n", level) > 0;
    return fclose(fp) == 0 && written;
}

namespace {

// The simulated machine's own interfaces. scripts/run gives the machine an
// eth0 and a wlan0 of its own (the host's network is never touched): the
// DHCP stand-in writes the address it "leased" to <root>/run/net/<name>, and
// the Wi-Fi stand-in removes wlan0's when the station leaves. An Ethernet
// link whose simulated cable is pulled (carrier 0) holds no usable address,
// as a real one would not be running. Where the root has no such file (the
// tests' own namespaces), the real interfaces answer.
bool simulatedInterfaceIp(const QString& name, QString& address)
{
    if (!qmsdk::isSimulatedHost())
        return false;
    QFile lease(qmsdk::hostPath(QStringLiteral("/run/net/") + name));
    if (!lease.open(QIODevice::ReadOnly))
        return false;
    address.clear();
    const QString leased = QString::fromLatin1(lease.readLine(64)).trimmed();
    if (name == QLatin1String("eth0")) {
        QFile carrier(qmsdk::hostPath(QStringLiteral("/sys/class/net/eth0/carrier")));
        if (!carrier.open(QIODevice::ReadOnly) || carrier.read(8).trimmed() != "1")
            return true;
    }
    if (QHostAddress(leased).protocol() == QAbstractSocket::IPv4Protocol)
        address = leased;
    return true;
}

} // namespace

QString getInterfaceIp(const QString& name)
{
    QString simulated;
    if (simulatedInterfaceIp(name, simulated))
        return simulated;
    QNetworkInterface iface = QNetworkInterface::interfaceFromName(name);
    if (!iface.isValid() || !(iface.flags() & QNetworkInterface::IsUp))
        return QString();
    // Every caller shows or compares an IPv4 address; an interface's IPv6
    // entries (a link-local one comes with every link) may be listed first.
    for (const QNetworkAddressEntry& entry : iface.addressEntries())
        if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
            return entry.ip().toString();
    return QString();
}

QNetworkInterface firstActiveInterface()
{
    for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
        if ((iface.flags() & QNetworkInterface::IsUp) && !(iface.flags() & QNetworkInterface::IsLoopBack))
            return iface;
    }
    return QNetworkInterface();
}

void getIpAndMask(QString& ip, QString& netmask)
{
    ip.clear();
    netmask.clear();
    QNetworkInterface iface = firstActiveInterface();
    for (const QNetworkAddressEntry& entry : iface.addressEntries()) {
        if (entry.ip() != QHostAddress(QHostAddress::LocalHost)
            && entry.ip().protocol() == QAbstractSocket::IPv4Protocol
            && (iface.flags() & QNetworkInterface::IsRunning)) {
            ip = entry.ip().toString();
            netmask = entry.netmask().toString();
        }
    }
}

QString getMacAddress() { return firstActiveInterface().hardwareAddress(); }

QString ethernetMacAddress()
{
    std::vector<std::string> lines;
    // Without eth0 ifconfig complains on its error output: no eth0 is an
    // empty answer here, not something for the program's error output.
    myexec("ifconfig eth0 2>/dev/null | grep \"eth0\" | grep \"HWaddr\" |tr -s ' '| cut -d ' ' -f5", lines);
    if (lines.empty())
        return QString();
    return QString::fromStdString(lines.front()).trimmed();
}

QString getDefaultGateway()
{
    FILE* fp = fopen(qmsdk::hostPath("/proc/net/route").c_str(), "re");
    if (!fp)
        return QString();
    char line[256];
    unsigned long gateway = 0;
    if (fgets(line, sizeof line, fp)) { // header
        while (fgets(line, sizeof line, fp)) {
            char iface[256];
            unsigned long destination = 0;
            unsigned long gw = 0;
            if (sscanf(line, "%255s%lX%lX", iface, &destination, &gw) == 3 && destination == 0) {
                gateway = gw;
                break;
            }
        }
    }
    fclose(fp);
    return QString("%1.%2.%3.%4")
        .arg(gateway & 0xff)
        .arg((gateway >> 8) & 0xff)
        .arg((gateway >> 16) & 0xff)
        .arg((gateway >> 24) & 0xff);
}

int killUdhcpc()
{
    std::vector<std::string> lines;
    myexec(kKillUdhcpc, lines);
    sync();
    return 0;
}

int killHostapd()
{
    std::vector<std::string> lines;
    myexec(kKillUdhcpc, lines);
    sync();
    myexec(kKillHostapd, lines);
    sync();
    return 0;
}

int killWpaSupplicant()
{
    std::vector<std::string> lines;
    myexec("killall wpa_supplicant", lines);
    sync();
    return killUdhcpc();
}

void killNetworkDaemons()
{
    killWpaSupplicant();
    killHostapd();
}

int mount_user(const char* device, const char* target)
{
    if (!device || !target)
        return -1;
    std::string resolved;
    if (!resolveTarget(target, resolved))
        return -1;
    const unsigned long flags = MS_SILENT | MS_NOSUID | MS_NODEV;
    if (qmsdk::mountFileSystem(qmsdk::hostPath(std::string(device)), resolved, "vfat", flags,
                               "codepage=936,iocharset=utf8")
        < 0)
        return -1;
    return 0;
}

int umount_user(const char* target)
{
    if (!target)
        return -1;
    std::string resolved;
    if (!resolveTarget(target, resolved)) {
        printf("umount_user:realpath failed");
        return -1;
    }
    return qmsdk::umountFileSystem(resolved) < 0 ? -1 : 0;
}
