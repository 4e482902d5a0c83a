// Hot-plug helpers and monitor of the device library. The kernel's sockets
// and mount calls are reached through HotPlugPlatform, so on the simulated
// machine the events come from sim/usb and the mounts from its stubs.
#include "qmsdk/HotPlug.h"

#include <boost/regex.hpp>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include "qmsdk/ErrorPrint.h"
#include "qmsdk/HostRoot.h"
#include "qmsdk/HotPlugPlatform.h"
#include "qmsdk/Utils.h"

namespace qmsdk {

namespace {

constexpr size_t kMonitorStack = 0x100000;
constexpr int kBufferSize = 4096;
// Bit of ifi_flags tested by parseLinkMessages: set reports DEVICE_ADD, clear DEVICE_REMOVE.
constexpr unsigned kLowerUp = 0x10000;
// "add@/devices/x/block/sdb/sdb1" gives groups "add" and "sdb1"; an event for the whole disk
// ".../block/sdb" has no partition number and does not match.
const char* const kPartitionPattern = "(add|remove)@.*/block/sd[a-z]{1}/(sd[a-z]{1}[0-9]+)";

// Rounds up to a multiple of four: 5 gives 8, 8 stays 8.
size_t align4(size_t n) { return (n + 3) & ~size_t(3); }

} // namespace

HotPlug::HotPlug(const Callback& callback) : m_callback(callback) {}

HotPlug::~HotPlug() { stop(); }

int HotPlug::start(const Callback& callback)
{
    // A second start while running returns 0 and keeps the first callback.
    if (m_thread != 0) {
        QMSDK_ERR("already started\n");
        return 0;
    }
    m_callback = callback;
    // Made before the thread, because the monitor polls it from its first loop.
    m_stopFd = eventfd(0, EFD_CLOEXEC);
    if (m_stopFd < 0) {
        int err = errno;
        QMSDK_ERR("create stop descriptor failed, %s\n", strerror(err));
        return -err;
    }
    pthread_t thread = 0;
    int err = Utils::createThread(&thread, &hotPlugMonitor, this, kMonitorStack);
    if (err != 0) {
        QMSDK_ERR("create thread failed, %s\n", strerror(err));
        close(m_stopFd);
        m_stopFd = -1;
        return -err;
    }
    m_thread = thread;
    return 0;
}

// The monitor is woken through its stop descriptor and leaves by itself:
// cancelling it could stop it inside the callback or a locked mutex, and
// unwinding C++ frames by cancellation may abort the process.
int HotPlug::stop()
{
    if (m_thread == 0)
        return 0;
    const uint64_t one = 1;
    // Adds to the eventfd counter, which makes it readable; retried only on EINTR.
    while (write(m_stopFd, &one, sizeof one) < 0 && errno == EINTR) {
    }
    // Joined before the descriptor is closed, since the monitor polls it until it sees the
    // wake-up.
    pthread_join(m_thread, nullptr);
    m_thread = 0;
    close(m_stopFd);
    m_stopFd = -1;
    return 0;
}

void HotPlug::notify(DeviceType type, const std::string& name, DeviceEvent event)
{
    // Runs on the monitor thread.
    if (m_callback)
        m_callback(type, name, event);
}

int HotPlug::mount(const std::string& device, const std::string& target, const std::string& codePage)
{
    // An empty device name returns 0 without mounting anything.
    if (device.empty())
        return 0;
    const std::string data = "codepage=" + codePage + ",iocharset=utf8,shortname=mixed,errors=remount-ro";
    // Both paths go through hostPath, so on the simulated machine they fall under its root.
    if (mountFileSystem(hostPath("/dev/" + device), hostPath(target), "vfat", 0, data) < 0) {
        int err = errno;
        QMSDK_ERR("mount /dev/%s fail, errmsg (%s)\n", device.c_str(), strerror(err));
        return -err;
    }
    return 0;
}

int HotPlug::umount(const std::string& target)
{
    if (umountFileSystem(hostPath(target)) < 0) {
        int err = errno;
        QMSDK_ERR("umount %s fail, %s\n", target.c_str(), strerror(err));
        return -err;
    }
    return 0;
}

int HotPlug::getMountPoint(const std::string& device, std::string& mountPoint)
{
    // No matching line is still 0, with mountPoint empty; the first line whose first field is
    // exactly "/dev/" + device wins.
    mountPoint.clear();
    if (device.empty())
        return -22;
    const std::string mounts = hostPath("/proc/mounts");
    if (access(mounts.c_str(), R_OK) < 0) {
        int err = errno;
        QMSDK_ERR("access %s fail, %s\n", mounts.c_str(), strerror(err));
        return -err;
    }
    std::ifstream in(mounts);
    if (!in) {
        int err = errno ? errno : EIO;
        QMSDK_ERR("open %s fail, %s\n", mounts.c_str(), strerror(err));
        return -err;
    }
    const std::string wanted = "/dev/" + device;
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> fields = Utils::split(line);
        if (fields.size() >= 3 && fields[0] == wanted) {
            mountPoint = fields[1];
            break;
        }
    }
    return 0;
}

void parseLinkMessages(const char* data, size_t size,
                       const std::function<void(const std::string& name, DeviceEvent event)>& report)
{
    size_t offset = 0;
    // Each message's length is checked against the bytes left before use; the first malformed one
    // ends the parse, and messages start on four-byte boundaries.
    while (size - offset >= sizeof(struct nlmsghdr)) {
        struct nlmsghdr header;
        memcpy(&header, data + offset, sizeof header);
        if (header.nlmsg_len < sizeof header || header.nlmsg_len > size - offset)
            break;
        // Only new-link messages long enough for the interface header are read; others are skipped
        // by their length.
        if (header.nlmsg_type == RTM_NEWLINK
            && header.nlmsg_len >= sizeof header + sizeof(struct ifinfomsg)) {
            struct ifinfomsg link;
            memcpy(&link, data + offset + sizeof header, sizeof link);
            DeviceEvent event = (link.ifi_flags & kLowerUp) ? DEVICE_ADD : DEVICE_REMOVE;
            std::string name;
            bool sawType10 = false;
            size_t at = offset + sizeof header + sizeof link;
            const size_t end = offset + header.nlmsg_len;
            // at < end ends the loop once alignment steps past end, where end - at would wrap.
            while (end - at >= sizeof(struct rtattr) && at < end) {
                struct rtattr attr;
                memcpy(&attr, data + at, sizeof attr);
                if (attr.rta_len < sizeof attr || attr.rta_len > end - at)
                    break;
                const char* payload = data + at + sizeof attr;
                const size_t payloadLen = attr.rta_len - sizeof attr;
                if (attr.rta_type == IFLA_IFNAME)
                    name.assign(payload, strnlen(payload, payloadLen));
                else if (attr.rta_type == IFLA_MASTER)
                    sawType10 = true;
                at += align4(attr.rta_len);
            }
            // A link with a master is a port of a bridge or bond: its own
            // carrier is not the printer's Ethernet link.
            if (!sawType10 && !name.empty())
                report(name, event);
        }
        offset += align4(header.nlmsg_len);
    }
}

// If either socket cannot be opened or bound the thread ends at once; stop still joins it
// normally.
void* hotPlugMonitor(void* arg)
{
    HotPlug* self = static_cast<HotPlug*>(arg);
    // The guards close (and on the simulated machine unbind) both sockets
    // when the thread leaves.
    EventSocketGuard link(openEventSocket(KernelEventKind::Link));
    setEventSocketBuffer(link.fd(), kBufferSize);
    if (link.fd() < 0 || bindEventSocket(link.fd(), KernelEventKind::Link) < 0) {
        QMSDK_ERR("bind to eth fd failed: %s\n", strerror(errno));
        return nullptr;
    }
    EventSocketGuard usb(openEventSocket(KernelEventKind::Uevent));
    setEventSocketBuffer(usb.fd(), kBufferSize);
    if (usb.fd() < 0 || bindEventSocket(usb.fd(), KernelEventKind::Uevent) < 0) {
        QMSDK_ERR("bind to usb fd failed: %s\n", strerror(errno));
        return nullptr;
    }
    const boost::regex partition(kPartitionPattern, boost::regex::perl);
    char buffer[kBufferSize + 1];
    for (;;) {
        // Rebuilt on each pass because poll writes revents into the array.
        struct pollfd fds[3] = {{link.fd(), POLLIN, 0}, {usb.fd(), POLLIN, 0}, {self->m_stopFd, POLLIN, 0}};
        if (poll(fds, 3, -1) < 0) {
            if (errno != EINTR)
                QMSDK_ERR("poll error: %s\n", strerror(errno));
            continue;
        }
        // The stop check comes first, so events pending together with it are dropped.
        if (fds[2].revents)
            break;
        if (fds[0].revents & POLLIN) {
            // Failed or empty reads from the link socket are ignored.
            ssize_t n = recv(link.fd(), buffer, kBufferSize, 0);
            if (n > 0)
                parseLinkMessages(buffer, static_cast<size_t>(n),
                                  [self](const std::string& name, DeviceEvent event) {
                                      self->notify(HotPlug::DEVICE_ETH, name, event);
                                  });
        }
        if (fds[1].revents & POLLIN) {
            ssize_t n = recv(usb.fd(), buffer, kBufferSize, 0);
            if (n < 0) {
                QMSDK_ERR("read from usbfd failed: %s\n", strerror(errno));
                continue;
            }
            // buffer has one byte more than kBufferSize, so this terminator always fits.
            buffer[n] = '\0';
            const std::string text(buffer); // up to the first NUL: the header line
            try {
                boost::smatch m;
                // Both groups must have matched; m[2] is the partition name, such as "sdb1".
                if (boost::regex_search(text, m, partition) && m[1].matched && m[2].matched)
                    self->notify(HotPlug::DEVICE_USB, m[2].str(),
                                 m[1].str() == "add" ? DEVICE_ADD : DEVICE_REMOVE);
            } catch (const std::exception& e) {
                QMSDK_ERR("regex_search error, %s\n", e.what());
            }
        }
    }
    return nullptr;
}

} // namespace qmsdk
