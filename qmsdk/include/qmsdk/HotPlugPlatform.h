// Where hot-plugging meets the kernel: the device-event sockets and the mount
// calls. On the printer these are the netlink sockets (kobject uevents and
// route link changes) and the mount/umount system calls. On the simulated
// machine (ORVANE_ROOT set) the host's devices must never reach the program
// and nothing of the host's may be mounted, so:
//   - an event socket is a unix datagram socket bound under
//     <root>/run/uevent/ (or <root>/run/rtnl/ for link changes); the
//     simulated machine's commands (sim/usb) send each event to every socket
//     there, as the kernel multicasts to every listener;
//   - mount and umount run the root's mount/umount programs (sim/stubs),
//     which make the disk's directory appear at the mount point.
#pragma once
#include <string>

namespace qmsdk {

enum class KernelEventKind { Uevent, Link };

// Directory of the simulated machine's event sockets of that kind.
std::string simulatedEventDirectory(KernelEventKind kind);

// socket(): the descriptor, or -1 with errno set.
int openEventSocket(KernelEventKind kind);
// Sets the receive buffer (bytes; 0 keeps the system's default).
int setEventSocketBuffer(int fd, int bytes);
// bind() to this process and group 1 (on the simulated machine: to a fresh
// name under the event directory). 0, or -1 with errno set.
int bindEventSocket(int fd, KernelEventKind kind);
// close(), and on the simulated machine remove the socket's name.
void closeEventSocket(int fd);

// Owner of an event socket: closes it (and removes its simulated name) when
// it goes out of scope, also when a monitor thread is cancelled.
class EventSocketGuard {
public:
    explicit EventSocketGuard(int fd) : m_fd(fd) {}
    ~EventSocketGuard() { closeEventSocket(m_fd); }
    EventSocketGuard(const EventSocketGuard&) = delete;
    EventSocketGuard& operator=(const EventSocketGuard&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

// mount(2) of a device; on the simulated machine the root's mount program
// with the same file system, flags (as options) and data. 0, or -1 with errno.
int mountFileSystem(const std::string& device, const std::string& target, const std::string& fsType,
                    unsigned long flags, const std::string& data);
int umountFileSystem(const std::string& target);

} // namespace qmsdk
