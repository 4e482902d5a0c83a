// The two sides of the hot-plug platform seam (see HotPlugPlatform.h).
#include "qmsdk/HotPlugPlatform.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <linux/netlink.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "qmsdk/HostRoot.h"

extern char** environ;

namespace qmsdk {

namespace {

// Creates each ancestor of path and then path itself with mode 0755, treating EEXIST as success.
// For "/a/b" the search starts past index 0, so the leading slash never yields an empty prefix: it
// makes "/a", then "/a/b", and stops when find returns npos.
bool mkdirs(const std::string& path)
{
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        pos = path.find('/', pos + 1);
        partial = path.substr(0, pos);
        if (!partial.empty() && mkdir(partial.c_str(), 0755) < 0 && errno != EEXIST)
            return false;
    }
    return true;
}

// Runs a program of the simulated machine with an argument vector (no shell),
// found through PATH, which holds the root's bin/ first. Its exit status, or
// -1 with errno when it could not be started.
int runProgram(const std::vector<std::string>& args)
{
    hostRoot();
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid;
    // The program is searched for through PATH and inherits this process's environment; a spawn
    // failure comes back as the return value, not through errno, so it is copied into errno for
    // the caller.
    int err = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (err != 0) {
        errno = err;
        return -1;
    }
    int status = 0;
    // A signal that interrupts the wait must not lose the child's status, so EINTR retries; any
    // other waitpid error gives up with errno set.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    // A child killed by a signal maps above 128, e.g. SIGKILL (9) gives 137, so every value other
    // than 0 and -1 is positive and reads as a failure of the program rather than of the spawn.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Turns mount flags into the comma list the mount program takes, in table order, with data
// appended last: MS_RDONLY|MS_NOSUID and data "mode=0755" give "ro,nosuid,mode=0755". Flags
// missing from the table are dropped.
std::string flagsAsOptions(unsigned long flags, const std::string& data)
{
    static const struct {
        unsigned long flag;
        const char* option;
    } names[] = {{MS_RDONLY, "ro"},     {MS_NOSUID, "nosuid"}, {MS_NODEV, "nodev"},
                 {MS_NOEXEC, "noexec"}, {MS_SYNCHRONOUS, "sync"}, {MS_SILENT, "silent"}};
    std::string options;
    for (const auto& n : names) {
        if (flags & n.flag) {
            if (!options.empty())
                options += ",";
            options += n.option;
        }
    }
    if (!data.empty())
        options += (options.empty() ? "" : ",") + data;
    return options;
}

} // namespace

std::string simulatedEventDirectory(KernelEventKind kind)
{
    return hostPath(kind == KernelEventKind::Uevent ? "/run/uevent" : "/run/rtnl");
}

int openEventSocket(KernelEventKind kind)
{
    // Simulated events arrive as Unix datagrams written into a directory; the uevent netlink
    // socket is a datagram socket and the route socket a raw one.
    if (isSimulatedHost())
        return socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (kind == KernelEventKind::Uevent)
        return socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_KOBJECT_UEVENT);
    return socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
}

int setEventSocketBuffer(int fd, int bytes)
{
    // Zero or a negative size leaves the kernel's default receive buffer and counts as success.
    if (bytes <= 0)
        return 0;
    return setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
}

int bindEventSocket(int fd, KernelEventKind kind)
{
    if (!isSimulatedHost()) {
        struct sockaddr_nl addr;
        memset(&addr, 0, sizeof addr);
        addr.nl_family = AF_NETLINK;
        // The kernel gives the port id; a fixed one (our pid) would let only
        // one event socket per process bind.
        addr.nl_pid = 0;
        // Bit 1 subscribes the socket to the first multicast group of the socket's netlink
        // protocol.
        addr.nl_groups = 1;
        return bind(fd, reinterpret_cast<struct sockaddr*>(&addr), sizeof addr);
    }
    // Shared by every call in the process, so two sockets bound by the same process get distinct
    // names such as "<dir>/1234.0" and "<dir>/1234.1".
    static std::atomic<int> serial{0};
    const std::string dir = simulatedEventDirectory(kind);
    if (!mkdirs(dir))
        return -1;
    const std::string path = dir + "/" + std::to_string(getpid()) + "." + std::to_string(serial++);
    struct sockaddr_un addr;
    memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    // The name must leave room for its terminating NUL inside sun_path, hence >= rather than >.
    if (path.size() >= sizeof addr.sun_path) {
        errno = ENAMETOOLONG;
        return -1;
    }
    strcpy(addr.sun_path, path.c_str());
    unlink(path.c_str()); // a stale name of an earlier process with our pid
    return bind(fd, reinterpret_cast<struct sockaddr*>(&addr), sizeof addr);
}

void closeEventSocket(int fd)
{
    if (fd < 0)
        return;
    // A bound Unix socket leaves a file behind; it is removed here so the event directory does not
    // collect names of closed sockets. Unbound or abstract names start with NUL and are skipped.
    if (isSimulatedHost()) {
        struct sockaddr_un addr;
        socklen_t len = sizeof addr;
        memset(&addr, 0, sizeof addr);
        if (getsockname(fd, reinterpret_cast<struct sockaddr*>(&addr), &len) == 0
            && addr.sun_family == AF_UNIX && addr.sun_path[0] != '\0')
            unlink(addr.sun_path);
    }
    close(fd);
}

int mountFileSystem(const std::string& device, const std::string& target, const std::string& fsType,
                    unsigned long flags, const std::string& data)
{
    if (!isSimulatedHost())
        return ::mount(device.c_str(), target.c_str(), fsType.c_str(), flags,
                       data.empty() ? nullptr : data.c_str());
    std::vector<std::string> args = {"mount", "-t", fsType};
    const std::string options = flagsAsOptions(flags, data);
    if (!options.empty()) {
        args.push_back("-o");
        args.push_back(options);
    }
    // Both the device and the mount point are mapped into the simulated root before the mount
    // program sees them.
    args.push_back(hostPath(device));
    args.push_back(hostPath(target));
    int status = runProgram(args);
    if (status == 0)
        return 0;
    // A positive status means the program ran and failed; -1 keeps the errno that runProgram set.
    if (status > 0)
        errno = EINVAL; // what the kernel answers for a device without that file system
    return -1;
}

int umountFileSystem(const std::string& target)
{
    if (!isSimulatedHost())
        return ::umount(target.c_str());
    // Same status rule as mountFileSystem: 0 is success, a positive status becomes EINVAL, -1
    // keeps errno.
    int status = runProgram({"umount", hostPath(target)});
    if (status == 0)
        return 0;
    if (status > 0)
        errno = EINVAL; // not a mount point
    return -1;
}

} // namespace qmsdk
