// The LAN discovery responder (see Multicast.h).
#include "qmsdk/Multicast.h"

#include <arpa/inet.h>
#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include "qmsdk/Log.h"
#include "qmsdk/MutexLocker.h"
#include "qmsdk/SysCall.h"
#include "qmsdk/Utils.h"

namespace qmsdk {

namespace {

const char* const kGroup = "225.0.0.9";

int logLine(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Messages longer than 511 characters are clipped before they reach the log.
int logLine(int level, const char* format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return Log::instance()->write(level, text);
}

// Most significant byte first: 0x1F90 (8080) is stored as 0x1F, 0x90.
void putBigEndian16(unsigned char* at, uint16_t value)
{
    at[0] = uint8_t(value >> 8);
    at[1] = uint8_t(value);
}

// The IPv4 address of an interface, empty when it has none.
std::string interfaceAddress(int socket, const std::string& ifname)
{
    struct ifreq ifr;
    memset(&ifr, 0, sizeof ifr);
    // The request is zeroed first and at most IFNAMSIZ-1 characters are copied, so the name stays
    // NUL-terminated even when it is clipped.
    strncpy(ifr.ifr_name, ifname.c_str(), IFNAMSIZ - 1);
    if (ioctl(socket, SIOCGIFADDR, &ifr) != 0) {
        logLine(Log::ERROR, "SIOCGIFADDR error, %s\n", strerror(errno));
        return std::string();
    }
    char text[INET_ADDRSTRLEN] = {0};
    inet_ntop(AF_INET, &reinterpret_cast<struct sockaddr_in*>(&ifr.ifr_addr)->sin_addr, text, sizeof text);
    return text;
}

// Steps 1 to 3 of both sockets: a datagram socket bound to the wildcard
// address and the port; its descriptor, or -1.
int boundSocket(uint16_t port, std::string& address, const std::string& ifname)
{
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        logLine(Log::ERROR, "socket error, %s\n", strerror(errno));
        return -1;
    }
    const int one = 1;
    // A failure here is only logged; bind below may then fail if another socket holds the port.
    if (setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one) != 0)
        logLine(Log::ERROR, "setsockopt SO_REUSEADDR error, %s\n", strerror(errno));
    address = interfaceAddress(fd, ifname);
    logLine(Log::DEBUG, "ip address: %s\n", address.c_str());
    // Both interfaces' sockets are bound to the same wildcard port: tied to
    // their interface, a request that reaches one interface is answered once,
    // not once per socket.
    if (setsockopt(fd, SOL_SOCKET, SO_BINDTODEVICE, ifname.c_str(), socklen_t(ifname.size())) != 0)
        logLine(Log::ERROR, "setsockopt SO_BINDTODEVICE error, %s\n", strerror(errno));
    struct sockaddr_in addr;
    memset(&addr, 0, sizeof addr);
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_ANY);
    addr.sin_port = htons(port);
    if (bind(fd, reinterpret_cast<struct sockaddr*>(&addr), sizeof addr) != 0) {
        logLine(Log::ERROR, "bind error, %s\n", strerror(errno));
        safeClose(fd);
        return -1;
    }
    return fd;
}

} // namespace

// The descriptors use 0 for a socket that is not open; the wake pipe uses -1.
Multicast::Multicast(const std::string& name, uint16_t vid, uint16_t pid, uint16_t tcpPort,
                     uint16_t multicastPort, uint16_t broadcastPort)
    : m_name(name), m_tcpPort(tcpPort), m_multicastPort(multicastPort), m_broadcastPort(broadcastPort),
      m_vid(vid), m_pid(pid)
{
}

Multicast::~Multicast()
{
    stop();
}

void Multicast::setName(const std::string& name)
{
    MutexLocker locker(&m_mutex);
    m_name = name;
}

std::string Multicast::getName()
{
    MutexLocker locker(&m_mutex);
    return m_name;
}

void Multicast::setStatus(int status)
{
    MutexLocker locker(&m_mutex);
    m_status = status;
}

int Multicast::getStatus()
{
    MutexLocker locker(&m_mutex);
    return m_status;
}

int Multicast::openMulticastSocket(const std::string& ifname)
{
    std::string address;
    const int fd = boundSocket(m_multicastPort, address, ifname);
    if (fd < 0)
        return -1;
    // A TTL of 4 bounds how many routers the group's traffic may cross.
    const unsigned char ttl = 4;
    if (setsockopt(fd, IPPROTO_IP, IP_MULTICAST_TTL, &ttl, sizeof ttl) != 0)
        logLine(Log::ERROR, "setsockopt IP_MULTICAST_TTL error, %s\n", strerror(errno));
    else
        logLine(Log::DEBUG, "TTL: %d\n", int(ttl));
    // With loop off, datagrams this host sends to the group are not delivered back to its own
    // sockets.
    const unsigned char loop = 0;
    if (setsockopt(fd, IPPROTO_IP, IP_MULTICAST_LOOP, &loop, sizeof loop) != 0)
        logLine(Log::ERROR, "setsockopt IP_MULTICAST_LOOP error, %s\n", strerror(errno));
    else
        logLine(Log::DEBUG, "disable loop\n");
    struct ip_mreq mreq;
    memset(&mreq, 0, sizeof mreq);
    inet_aton(kGroup, &mreq.imr_multiaddr);
    // The group is joined on the interface's own address; without one, INADDR_ANY lets the kernel
    // pick the interface.
    if (address.empty() || inet_aton(address.c_str(), &mreq.imr_interface) == 0)
        mreq.imr_interface.s_addr = htonl(INADDR_ANY);
    if (setsockopt(fd, IPPROTO_IP, IP_ADD_MEMBERSHIP, &mreq, sizeof mreq) != 0) {
        logLine(Log::ERROR, "setsockopt IPPROTO_IP, IP_ADD_MEMBERSHIP error, %s\n", strerror(errno));
        logLine(Log::ERROR, "multi join error\n");
        safeClose(fd);
        return -1;
    }
    // Only the group joined on this socket's interface reaches it (Linux
    // otherwise hands it every group joined by any socket on the port).
    const int none = 0;
    if (setsockopt(fd, IPPROTO_IP, IP_MULTICAST_ALL, &none, sizeof none) != 0)
        logLine(Log::ERROR, "setsockopt IP_MULTICAST_ALL error, %s\n", strerror(errno));
    logLine(Log::DEBUG, "interface: %s\n", address.empty() ? "0.0.0.0" : address.c_str());
    logLine(Log::DEBUG, "multiaddr: %s\n", kGroup);
    return fd;
}

int Multicast::openBroadcastSocket(const std::string& ifname)
{
    std::string address;
    const int fd = boundSocket(m_broadcastPort, address, ifname);
    if (fd < 0)
        return -1;
    const int one = 1;
    // Without SO_BROADCAST the socket cannot send to a broadcast address, so a failure here
    // discards the socket.
    if (setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &one, sizeof one) != 0) {
        logLine(Log::ERROR, "setsockopt SO_BROADCAST error, %d, %s\n", errno, strerror(errno));
        safeClose(fd);
        return -1;
    }
    return fd;
}

int Multicast::start(const std::string& ifname1, const std::string& ifname2)
{
    if (ifname1.empty() && ifname2.empty()) {
        logLine(Log::ERROR, "ifname1 & ifname2 are empty\n");
        return -1;
    }
    m_ifname1 = ifname1;
    // The same name given twice opens one set of sockets instead of two sets bound to the same
    // interface and port.
    m_ifname2 = ifname1 == ifname2 ? std::string() : ifname2;
    if (m_mcSocket1 >= 1) {
        logLine(Log::ERROR, "already running\n");
        return -1;
    }
    if (m_thread != 0) {
        logLine(Log::ERROR, "alread running\n");
        return -1;
    }
    if (!m_ifname1.empty()) {
        m_mcSocket1 = openMulticastSocket(m_ifname1);
        if (m_mcSocket1 < 0) {
            // A failed open resets the field to 0, the value that stop and the responder treat as
            // not open.
            m_mcSocket1 = 0;
            logLine(Log::ERROR, "create socket 1 error\n");
            return -1;
        }
        m_bcSocket1 = openBroadcastSocket(m_ifname1);
        if (m_bcSocket1 < 0) {
            m_bcSocket1 = 0;
            logLine(Log::ERROR, "create bc socket 1 error\n");
            return -1;
        }
    }
    if (!m_ifname2.empty()) {
        m_mcSocket2 = openMulticastSocket(m_ifname2);
        if (m_mcSocket2 < 0) {
            m_mcSocket2 = 0;
            logLine(Log::ERROR, "create socket 2 error\n");
            return -1;
        }
        m_bcSocket2 = openBroadcastSocket(m_ifname2);
        if (m_bcSocket2 < 0) {
            m_bcSocket2 = 0;
            logLine(Log::ERROR, "create bc socket 2 error\n");
            return -1;
        }
    }
    // The pipe is created before the thread starts because the thread polls its read end and stop
    // writes to its write end.
    if (pipe2(m_wakePipe, O_CLOEXEC) != 0) {
        logLine(Log::ERROR, "pthread_create error, %d\n", errno);
        return -1;
    }
    const int r = Utils::createThread(&m_thread, responderThread, this, 1024 * 1024);
    if (r != 0) {
        m_thread = 0;
        logLine(Log::ERROR, "pthread_create error, %d\n", r);
        return -1;
    }
    logLine(Log::DEBUG, "multicast start\n");
    return 0;
}

int Multicast::stop()
{
    if (m_thread != 0) {
        // The thread waits in poll on the sockets and this pipe: a byte
        // ends it (no cancellation in the middle of an answer).
        const char byte = 0;
        // The byte is written before the join, so the thread leaves poll and join can return;
        // sockets are closed only after the join, so the thread never polls a closed descriptor.
        if (write(m_wakePipe[1], &byte, 1) < 0)
            logLine(Log::ERROR, "multicast wake error, %s\n", strerror(errno));
        pthread_join(m_thread, nullptr);
        m_thread = 0;
    }
    for (int* fd : {&m_mcSocket1, &m_mcSocket2, &m_bcSocket1, &m_bcSocket2}) {
        if (*fd > 0) {
            shutdown(*fd, SHUT_RDWR);
            safeClose(*fd);
            *fd = 0;
        }
    }
    // Each pipe end is closed and reset to -1, so a repeated stop or a later start finds the pipe
    // closed.
    for (int& fd : m_wakePipe) {
        if (fd >= 0)
            safeClose(fd);
        fd = -1;
    }
    logLine(Log::DEBUG, "multicast stop\n");
    return 0;
}

// Layout: name from byte 0, clipped to kNameSize and not terminated when full; bytes 128 to 131
// the IPv4 address as given; then TCP port, vid, pid and status as big-endian 16-bit fields at
// 132, 134, 136 and 138; everything else zero.
void Multicast::buildAnswer(unsigned char* answer, uint32_t localAddress)
{
    memset(answer, 0, kAnswerSize);
    putBigEndian16(answer + 132, m_tcpPort);
    putBigEndian16(answer + 134, m_vid);
    putBigEndian16(answer + 136, m_pid);
    memcpy(answer + 128, &localAddress, 4);
    // Only the name and status can change while the thread runs, so the lock covers just those two
    // reads.
    MutexLocker locker(&m_mutex);
    memcpy(answer, m_name.data(), std::min<size_t>(m_name.size(), kNameSize));
    // Status values outside 1 to 3 are sent as 0.
    const int status = (m_status >= 1 && m_status <= 3) ? m_status : 0;
    putBigEndian16(answer + 138, uint16_t(status));
}

bool Multicast::answer(int socket, unsigned char* record)
{
    struct sockaddr_in local;
    socklen_t len = sizeof local;
    if (getsockname(socket, reinterpret_cast<struct sockaddr*>(&local), &len) != 0) {
        logLine(Log::ERROR, "getsockname error, %s\n", strerror(errno));
        return false;
    }
    // Each socket's own local address replaces bytes 128 to 131, so one record built per wakeup
    // carries the right address for every socket it is sent from.
    memcpy(record + 128, &local.sin_addr.s_addr, 4);
    char data[1024];
    struct sockaddr_in from;
    socklen_t fromLen = sizeof from;
    // The probe's contents are not examined: any datagram gets an answer, and one longer than 1024
    // bytes is cut short.
    if (recvfrom(socket, data, sizeof data, 0, reinterpret_cast<struct sockaddr*>(&from), &fromLen) < 0) {
        logLine(Log::ERROR, "recvfrom error, %s\n", strerror(errno));
        return false;
    }
    char sender[INET_ADDRSTRLEN] = {0};
    inet_ntop(AF_INET, &from.sin_addr, sender, sizeof sender);
    // A probe is the responder's normal work, logged as its arrival lines are.
    logLine(Log::DEBUG, "receive from %s:%d\n", sender, int(ntohs(from.sin_port)));
    // The answer goes back to the sender's address and port, not to the group.
    if (sendto(socket, record, kAnswerSize, 0, reinterpret_cast<struct sockaddr*>(&from), fromLen) < 0) {
        logLine(Log::ERROR, "sendto error, %s\n", strerror(errno));
        return false;
    }
    return true;
}

void* Multicast::responderThread(void* arg)
{
    Multicast* self = static_cast<Multicast*>(arg);
    logLine(Log::DEBUG, "multicast thread start\n");
    unsigned char record[kAnswerSize];
    struct Slot {
        int fd;
        const char* arrived;
        const char* failed;
    };
    const Slot slots[] = {
        {self->m_mcSocket1, "socket 1 message arrived\n", "recv data from socket 1 error\n"},
        {self->m_mcSocket2, "socket 2 message arrived\n", "recv data from sock 2 error\n"},
        {self->m_bcSocket1, "BC socket 1 message arrived\n", "recv data from bc sock 2 error\n"},
        {self->m_bcSocket2, "BC socket 2 message arrived\n", "recv data from bc sock 2 error\n"},
    };
    // poll, not select: the descriptors may be 1024 or above. The wake pipe
    // comes first, then the slots in their order (-1: a slot not open).
    struct pollfd waits[1 + sizeof slots / sizeof slots[0]];
    // poll ignores entries with a negative descriptor, so slots that were never opened cost
    // nothing; the lambda finds a slot's entry from its position in slots.
    waits[0] = {self->m_wakePipe[0], POLLIN, 0};
    for (size_t i = 0; i < sizeof slots / sizeof slots[0]; ++i)
        waits[i + 1] = {slots[i].fd > 0 ? slots[i].fd : -1, POLLIN, 0};
    const auto ready = [&](const Slot& s) { return (waits[1 + (&s - slots)].revents & POLLIN) != 0; };
    for (;;) {
        // The 10-second timeout only lets the loop go round; nothing is done when it expires.
        const int r = poll(waits, sizeof waits / sizeof waits[0], 10000);
        if (r < 0) {
            if (errno != EINTR)
                logLine(Log::ERROR, "poll error, %s\n", strerror(errno));
            continue;
        }
        if (r == 0)
            continue;
        // Any event on the wake pipe, including a hang-up, ends the thread before the sockets are
        // served.
        if (waits[0].revents)
            break;
        logLine(Log::DEBUG, "message arrived\n");
        // The record is built once per wakeup with a zero address, which answer fills in per
        // socket.
        self->buildAnswer(record, 0);
        for (const Slot& s : slots) {
            if (s.fd > 0 && ready(s)) {
                logLine(Log::DEBUG, "%s", s.arrived);
                if (!self->answer(s.fd, record))
                    logLine(Log::ERROR, "%s", s.failed);
            }
        }
    }
    return nullptr;
}

bool Multicast::supportsMulticast(const std::string& ifname)
{
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    struct ifreq ifr;
    memset(&ifr, 0, sizeof ifr);
    strncpy(ifr.ifr_name, ifname.c_str(), IFNAMSIZ - 1);
    // A failing ioctl, such as for an unknown interface, also counts as no multicast.
    const bool ok = ioctl(fd, SIOCGIFFLAGS, &ifr) == 0 && (ifr.ifr_flags & IFF_MULTICAST);
    safeClose(fd);
    if (!ok)
        logLine(Log::ERROR, "ifname (%s) not support multicast\n", ifname.c_str());
    return ok;
}

int Multicast::dropMembership(int socket, const std::string& interfaceAddress)
{
    struct ip_mreq mreq;
    memset(&mreq, 0, sizeof mreq);
    inet_aton(kGroup, &mreq.imr_multiaddr);
    // The interface address is chosen the same way as in openMulticastSocket, so passing that same
    // address drops the membership joined there.
    if (interfaceAddress.empty() || inet_aton(interfaceAddress.c_str(), &mreq.imr_interface) == 0)
        mreq.imr_interface.s_addr = htonl(INADDR_ANY);
    if (setsockopt(socket, IPPROTO_IP, IP_DROP_MEMBERSHIP, &mreq, sizeof mreq) != 0) {
        logLine(Log::ERROR, "setsockopt IPPROTO_IP, IP_DROP_MEMBERSHIP error, %s\n", strerror(errno));
        return -1;
    }
    return 0;
}

int Multicast::multicastTtl(int socket)
{
    unsigned char ttl = 0;
    socklen_t len = sizeof ttl;
    if (getsockopt(socket, IPPROTO_IP, IP_MULTICAST_TTL, &ttl, &len) != 0) {
        logLine(Log::ERROR, "getsockopt IP_MULTICAST_TTL error, %s\n", strerror(errno));
        return -1;
    }
    // The option is read as one byte, so the result is 0 to 255, or -1 on failure.
    return ttl;
}

int Multicast::multicastLoop(int socket)
{
    unsigned char loop = 0;
    socklen_t len = sizeof loop;
    if (getsockopt(socket, IPPROTO_IP, IP_MULTICAST_LOOP, &loop, &len) != 0) {
        logLine(Log::ERROR, "getsockopt IP_MULTICAST_LOOP error, %s\n", strerror(errno));
        return -1;
    }
    // Same one-byte read as multicastTtl: 0 means loop is off, -1 reports a failure.
    return loop;
}

} // namespace qmsdk
