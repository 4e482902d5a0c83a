// USB-disk watcher. The event socket is the kernel's uevent socket on the
// printer and the simulated machine's feed under ORVANE_ROOT (see
// qmsdk/HotPlugPlatform.h), so a host's own USB devices never reach it.
#include "HotPlug.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QTextStream>

#include "DeviceUtils.h"
#include "qmsdk/HostRoot.h"
#include "qmsdk/HotPlugPlatform.h"
#include "qmsdk/Log.h"

namespace {

// Every disk is mounted on this one directory, and a mount failure is reported with it too. The
// name is the machine's path; mountUsb maps it into the host root only for the mkpath and mount
// calls.
const char* const kMediaDir = "/media";
// Only the header line ("action@devpath") is used; a longer one is cut here.
constexpr int kHeaderBytes = 128;
// Room for a burst of events (a stick brings its disk and partitions at
// once); a buffer of one message would drop the partition's add.
constexpr int kReceiveBuffer = 256 * 1024;

} // namespace

void registerHotPlugMetaTypes()
{
    qRegisterMetaType<dev_action_t>("dev_action_t");
    qRegisterMetaType<qmsdk::HotPlug::DeviceType>("qmsdk::HotPlug::DeviceType");
    qRegisterMetaType<qmsdk::DeviceEvent>("qmsdk::DeviceEvent");
}

// The types are registered at construction because usbNotifyEvent is emitted on the monitor
// thread, and queued delivery to receivers on other threads has to copy its arguments.
HotPlug::HotPlug(QObject* parent) : QObject(parent) { registerHotPlugMetaTypes(); }

// The thread holds this object's pointer, so it must be joined before the object goes.
HotPlug::~HotPlug() { stop(); }

QString HotPlug::currentMountDir() const
{
    // The lock is needed because handleUsbEvent writes the directory on the monitor thread while
    // slot_mountfailed and other callers read it on their own threads.
    QMutexLocker locker(&m_mountDirMutex);
    return m_currentMountDir;
}

void HotPlug::setCurrentMountDir(const QString& dir)
{
    QMutexLocker locker(&m_mountDirMutex);
    m_currentMountDir = dir;
}

bool HotPlug::start()
{
    // A second start while the thread runs changes nothing.
    if (m_thread != 0)
        return true;
    // The eventfd must exist before the thread, which polls it from its first loop.
    m_stopFd = eventfd(0, EFD_CLOEXEC);
    if (m_stopFd < 0) {
        qmsdk::Log::instance()->print(1, "start hotplug thread failed: %s\n", strerror(errno));
        return false;
    }
    int err = pthread_create(&m_thread, nullptr, &hotPlugMonitor, this);
    if (err != 0) {
        // This rollback leaves the object as if never started, so a later start can try again.
        m_thread = 0;
        close(m_stopFd);
        m_stopFd = -1;
        qmsdk::Log::instance()->print(1, "start hotplug thread failed: %s\n", strerror(err));
        return false;
    }
    // This mounts a disk that was plugged in before the socket existed, since its add events were
    // never seen.
    scanExisting();
    qmsdk::Log::instance()->print(1, "start hotplug thread successfully");
    return true;
}

// The thread is woken through its stop descriptor and leaves by itself: a
// cancelled thread could be stopped inside a mount, a log line or a locked
// mutex, and unwinding C++ frames by cancellation may abort the process.
bool HotPlug::stop()
{
    if (m_thread != 0) {
        const uint64_t one = 1;
        // Writing 1 makes the eventfd readable, and the thread's poll wakes and breaks. A write
        // cut short by a signal is retried.
        while (::write(m_stopFd, &one, sizeof one) < 0 && errno == EINTR) {
        }
        pthread_join(m_thread, nullptr);
        m_thread = 0;
    }
    // The descriptor is closed only after the join, because the thread polls it until it leaves.
    if (m_stopFd >= 0) {
        close(m_stopFd);
        m_stopFd = -1;
    }
    return true;
}

void HotPlug::notifyEth(const QString& dev, dev_action_t status) { emit ethNotifyEvent(dev, status); }

void HotPlug::slot_mountfailed()
{
    // This reports a failure for "/dev/sda" only while nothing is mounted; with a mount directory
    // set it stays silent.
    if (currentMountDir().isEmpty())
        emit usbNotifyEvent("/dev/sda", DEV_ACTION_MOUNT_FAILED, kMediaDir);
}

// True for a whole disk (sdX) whose partitions have device nodes. The kernel
// creates them before it announces the disk, and announces them after it:
// each partition's own event mounts it.
static bool diskHasPartitions(const QString& dev)
{
    static const QRegularExpression wholeDisk(QStringLiteral("^sd[a-z]$"));
    if (!wholeDisk.match(dev).hasMatch())
        return false;
    const QDir nodes(qmsdk::hostPath(QString("/dev")));
    // QDir::System is needed because device nodes are not regular files. For "sda" the filter is
    // "sda[1-9]*", so a node named sda1 makes this true, while "sda1" itself fails the whole-disk
    // test.
    const QStringList parts = nodes.entryList(QStringList() << dev + "[1-9]*", QDir::System | QDir::Files);
    return !parts.isEmpty();
}

void HotPlug::handleUsbEvent(const QString& dev, int action)
{
    // Action 0 is add and 1 is remove; any other value does nothing.
    if (action == 0 && diskHasPartitions(dev)) {
        qmsdk::Log::instance()->print(1, "USB disk %s: its partitions are mounted", dev.toUtf8().constData());
        return;
    }
    if (action == 0) {
        // The directory is cleared before mounting, so a reader during the mount sees none.
        setCurrentMountDir(QString());
        QString dir;
        if (mountUsb(dev, dir)) {
            setCurrentMountDir(dir);
            emit usbNotifyEvent(dev, DEV_ACTION_ADD, dir);
        } else {
            emit usbNotifyEvent(dev, DEV_ACTION_MOUNT_FAILED, kMediaDir);
        }
    } else if (action == 1) {
        // The unmount result is ignored, and the removal is reported either way.
        umountUsb(dev);
        setCurrentMountDir(QString());
        emit usbNotifyEvent(dev, DEV_ACTION_REMOVE, QString());
    }
}

void findMountPoint(const QString& dev, QString& mountDir)
{
    // Each mount-table line reads device, mount point, type and so on. For dev "sda1", the line
    // "/dev/sda1 /media vfat rw 0 0" yields "/media". The first match wins. On no match or an
    // unreadable file, mountDir is left as passed, so callers pass it empty.
    QFile file(qmsdk::hostPath(QString("/proc/mounts")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    const QString wanted = "/dev/" + dev;
    static const QRegularExpression blanks("\\s+");
    QTextStream in(&file);
    QString line;
    while (in.readLineInto(&line)) {
        const QStringList pieces = line.split(blanks, Qt::SkipEmptyParts);
        if (pieces.size() >= 3 && pieces.at(0) == wanted) {
            mountDir = pieces.at(1);
            return;
        }
    }
}

bool HotPlug::mountUsb(const QString& dev, QString& mountDir)
{
    // An empty name counts as success and leaves mountDir as given.
    if (dev.isEmpty())
        return true;
    QString existing;
    findMountPoint(dev, existing);
    // An already mounted device reuses its directory instead of being mounted a second time.
    if (!existing.isEmpty()) {
        mountDir = existing;
        return true;
    }
    const QString media = qmsdk::hostPath(QString(kMediaDir));
    if (!QDir(media).exists() && !QDir().mkpath(media))
        return false;
    const QByteArray device = qmsdk::hostPath("/dev/" + dev).toLocal8Bit();
    if (mount_user(device.constData(), media.toLocal8Bit().constData()) != 0) {
        qmsdk::Log::instance()->print(3, "mount_user error: /dev/%s on %s", dev.toUtf8().constData(), kMediaDir);
        return false;
    }
    mountDir = kMediaDir;
    return true;
}

bool HotPlug::umountUsb(const QString& dev)
{
    if (dev.isEmpty())
        return true;
    QString mountDir;
    findMountPoint(dev, mountDir);
    // A device that is not mounted counts as unmounted.
    if (mountDir.isEmpty())
        return true;
    return qmsdk::umountFileSystem(qmsdk::hostPath(mountDir.toStdString())) == 0;
}

void HotPlug::scanExisting()
{
    QDir dev(qmsdk::hostPath(QString("/dev")));
    const QFileInfoList entries =
        dev.entryInfoList(QStringList() << "sd*", QDir::System, QDir::Unsorted);
    // Entries come unsorted. The first partition that mounts is reported and ends the scan. A
    // failed partition cancels any earlier disk, so a lone "sda" mounts as "sda", but "sda"
    // followed by a failing "sda1" mounts nothing. The partition test runs first because the disk
    // pattern also matches "sda1".
    static const QRegularExpression partition("sd[a-z][1-9]");
    static const QRegularExpression disk("(sd[a-z])");
    bool diskSeen = false;
    QString lastName;
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        lastName = name;
        const QRegularExpressionMatch m = partition.match(name);
        if (m.hasMatch()) {
            const QString part = m.captured(0);
            QString dir;
            if (mountUsb(part, dir)) {
                setCurrentMountDir(dir);
                emit usbNotifyEvent(part, DEV_ACTION_ADD, dir);
                return;
            }
            diskSeen = false;
        } else if (disk.match(name).hasMatch()) {
            diskSeen = true;
        }
    }
    if (diskSeen) {
        QString dir;
        if (mountUsb(lastName, dir)) {
            setCurrentMountDir(dir);
            emit usbNotifyEvent(lastName, DEV_ACTION_ADD, dir);
        }
    }
}

void* hotPlugMonitor(void* arg)
{
    pthread_setname_np(pthread_self(), "hot-plug");
    HotPlug* self = static_cast<HotPlug*>(arg);
    // The guard closes the socket on every return from this function.
    qmsdk::EventSocketGuard sock(qmsdk::openEventSocket(qmsdk::KernelEventKind::Uevent));
    qmsdk::setEventSocketBuffer(sock.fd(), kReceiveBuffer);
    // On failure the thread simply ends; stop still joins it at once.
    if (sock.fd() < 0 || qmsdk::bindEventSocket(sock.fd(), qmsdk::KernelEventKind::Uevent) < 0) {
        qWarning("bind to usb fd failed: %s\n", strerror(errno));
        return nullptr;
    }
    // For "add@/devices/.../block/sda/sda1", group 1 is "add" and group 2 is "sda1".
    static const QRegularExpression partition("(add|remove)@.+/block/sd[a-z]{1}/(sd[a-z]{1}[0-9]+)");
    static const QRegularExpression wholeDisk("(/block/sd[a-z])");
    // The extra byte holds the terminator written after the received bytes.
    char buffer[kHeaderBytes + 1];
    for (;;) {
        struct pollfd p[2] = {{sock.fd(), POLLIN, 0}, {self->m_stopFd, POLLIN, 0}};
        if (poll(p, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            qmsdk::Log::instance()->print(1, "poll error!");
            // The stop descriptor is checked again after the pause.
            struct pollfd stop = {self->m_stopFd, POLLIN, 0};
            // This pause keeps a failing poll from spinning, yet a stop request still ends the
            // loop within about a second.
            if (poll(&stop, 1, 1000) > 0)
                break;
            continue;
        }
        // Stop is checked before the socket, so it wins even with events pending.
        if (p[1].revents)
            break;
        ssize_t n = recv(sock.fd(), buffer, kHeaderBytes, 0);
        if (n < 0) {
            usleep(10000);
            continue;
        }
        buffer[n] = '\0';
        // The conversion stops at the first NUL, so only the "action@devpath" header is matched.
        const QString text = QString::fromLocal8Bit(buffer);
        const QRegularExpressionMatch m = partition.match(text);
        if (m.hasMatch()) {
            self->handleUsbEvent(m.captured(2), m.captured(1) == "add" ? 0 : 1);
        } else if (text.contains(wholeDisk)) {
            qmsdk::Log::instance()->print(1, "hotPlugMonitor---------->bFindSd!");
            // For "add@/devices/.../block/sdb" the device is "sdb" and the action is "add". Any
            // other action text is passed as 1.
            const QString dev = text.split("/block/").last();
            const QString action = text.split("@").first();
            self->handleUsbEvent(dev, action == "add" ? 0 : 1);
        }
    }
    return nullptr;
}
