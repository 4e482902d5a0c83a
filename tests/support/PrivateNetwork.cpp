// A private loopback for one test process (see PrivateNetwork.h).
#include "PrivateNetwork.h"

#include <cstring>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

bool enterPrivateNetwork()
{
    if (unshare(CLONE_NEWNET) != 0)
        return false;
    int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    struct ifreq ifr;
    memset(&ifr, 0, sizeof ifr);
    strncpy(ifr.ifr_name, "lo", IFNAMSIZ - 1);
    bool up = ioctl(fd, SIOCGIFFLAGS, &ifr) == 0;
    if (up) {
        ifr.ifr_flags |= IFF_UP;
        up = ioctl(fd, SIOCSIFFLAGS, &ifr) == 0;
    }
    close(fd);
    return up;
}

#include <cstdlib>
#include <string>

namespace {

// The machine's ip program by its full path: PATH leads to the simulated
// machine's recording stub once a root is in use.
std::string ipProgram()
{
    for (const char* p : {"/usr/sbin/ip", "/sbin/ip", "/usr/bin/ip", "/bin/ip"})
        if (access(p, X_OK) == 0)
            return p;
    return std::string();
}

} // namespace

bool addPrivateInterface(const std::string& name, const std::string& cidr, const std::string& mac)
{
    const std::string ip = ipProgram();
    if (ip.empty())
        return false;
    // A veth pair (the peer "<name>p"): every kernel has it, where the dummy
    // type is often left out of containers.
    const std::string peer = name + "p";
    std::string line = ip + " link add " + name + " type veth peer name " + peer;
    if (!mac.empty())
        line += " && " + ip + " link set " + name + " address " + mac;
    line += " && " + ip + " link set " + peer + " up && " + ip + " link set " + name + " multicast on up";
    if (!cidr.empty())
        line += " && " + ip + " addr add " + cidr + " broadcast + dev " + name;
    return std::system(line.c_str()) == 0;
}
