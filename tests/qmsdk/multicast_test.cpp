// The discovery responder inside a private network with interfaces of its
// own: requests on the multicast group and on the broadcast port get the
// 140-byte record, big-endian, with the current name and status.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>

#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

#include "HighDescriptors.h"
#include "PrivateNetwork.h"
#include "SimRoot.h"
#include "qmsdk/Multicast.h"

namespace ORVANE_TEST_UNIT {

// The private network: "eth0" 10.9.0.1/24 and "wlan0" 10.8.0.1/24.
bool privateLan()
{
    return enterPrivateNetwork() && addPrivateInterface("eth0", "10.9.0.1/24")
           && addPrivateInterface("wlan0", "10.8.0.1/24");
}

class Asker {
public:
    explicit Asker(const char* localAddress)
    {
        m_fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        const int one = 1;
        setsockopt(m_fd, SOL_SOCKET, SO_BROADCAST, &one, sizeof one);
        struct sockaddr_in addr;
        memset(&addr, 0, sizeof addr);
        addr.sin_family = AF_INET;
        inet_aton(localAddress, &addr.sin_addr);
        bind(m_fd, reinterpret_cast<struct sockaddr*>(&addr), sizeof addr);
        struct in_addr iface;
        inet_aton(localAddress, &iface);
        setsockopt(m_fd, IPPROTO_IP, IP_MULTICAST_IF, &iface, sizeof iface);
        socklen_t len = sizeof addr;
        getsockname(m_fd, reinterpret_cast<struct sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
    }
    ~Asker() { close(m_fd); }
    bool ask(const char* to, int toPort, const std::string& payload)
    {
        struct sockaddr_in addr;
        memset(&addr, 0, sizeof addr);
        addr.sin_family = AF_INET;
        addr.sin_port = htons(uint16_t(toPort));
        inet_aton(to, &addr.sin_addr);
        return sendto(m_fd, payload.data(), payload.size(), 0, reinterpret_cast<struct sockaddr*>(&addr),
                      sizeof addr) == ssize_t(payload.size());
    }
    // One answer (empty after 10 s without one).
    std::string answer()
    {
        struct pollfd p = {m_fd, POLLIN, 0};
        if (poll(&p, 1, 10000) != 1)
            return std::string();
        char buf[2048];
        const ssize_t n = recv(m_fd, buf, sizeof buf, 0);
        return n < 0 ? std::string() : std::string(buf, size_t(n));
    }
    int port = 0;

private:
    int m_fd;
};

unsigned be16(const std::string& s, size_t at)
{
    return (unsigned(uint8_t(s[at])) << 8) | unsigned(uint8_t(s[at + 1]));
}

std::string nameField(const std::string& name)
{
    std::string f(128, '\0');
    memcpy(&f[0], name.data(), std::min<size_t>(name.size(), 128));
    return f;
}

// Sockets bound to the discovery ports in this network (from /proc/net/udp).
int socketsOnPort(int port)
{
    char hex[8];
    snprintf(hex, sizeof hex, ":%04X ", port);
    FILE* fp = fopen("/proc/net/udp", "re");
    int count = 0;
    char line[512];
    while (fp && fgets(line, sizeof line, fp)) {
        const char* local = strchr(line, ':');
        if (local && (local = strchr(local + 1, ':')) && strncmp(local, hex, 6) == 0)
            ++count;
    }
    if (fp)
        fclose(fp);
    return count;
}

TEST(Multicast, RequestsOnTheGroupAndTheBroadcastPortGetTheRecord)
{
    SimRoot root;
    if (!privateLan())
        GTEST_SKIP() << "needs root for a private network";
    qmsdk::Multicast responder("Quillmarch Orvane", 23598, 25, 8899, 19000, 48899);
    responder.setName("Orvane 7");
    responder.setStatus(2);
    ASSERT_EQ(responder.start("eth0", "wlan0"), 0);

    Asker asker("10.9.0.1");
    struct Case {
        const char* to;
        int port;
        std::string payload;
    };
    const Case cases[] = {
        {"225.0.0.9", 19000, ""},
        {"225.0.0.9", 19000, std::string(1500, 'q')},
        {"10.9.0.255", 48899, "who is there"},
        {"255.255.255.255", 48899, ""},
    };
    for (const Case& k : cases) {
        ASSERT_TRUE(asker.ask(k.to, k.port, k.payload)) << k.to;
        const std::string a = asker.answer();
        ASSERT_EQ(a.size(), 140u) << k.to;
        EXPECT_EQ(a.substr(0, 128), nameField("Orvane 7"));
        EXPECT_EQ(a.substr(128, 4), std::string(4, '\0')); // the wildcard address the sockets are bound to
        EXPECT_EQ(be16(a, 132), 8899u);
        EXPECT_EQ(be16(a, 134), 0x5C2Eu);
        EXPECT_EQ(be16(a, 136), 0x0019u);
        EXPECT_EQ(be16(a, 138), 2u);
    }
    // Name and status changes show in the next answer; statuses other than
    // 1 to 3 are sent as 0. (Each request gets one answer: a second one would
    // be read here in place of the new record.)
    const std::string longName(200, 'N');
    responder.setName(longName);
    for (int status : {5, 3, 1, 0, -1}) {
        responder.setStatus(status);
        ASSERT_TRUE(asker.ask("225.0.0.9", 19000, "x"));
        const std::string a = asker.answer();
        ASSERT_EQ(a.size(), 140u);
        EXPECT_EQ(a.substr(0, 128), std::string(128, 'N'));
        EXPECT_EQ(be16(a, 138), unsigned(status >= 1 && status <= 3 ? status : 0)) << status;
    }
    EXPECT_EQ(responder.stop(), 0);
    // Stopped: the ports are free again and it can start on another interface.
    EXPECT_EQ(socketsOnPort(19000), 0);
    ASSERT_EQ(responder.start("wlan0", ""), 0);
    Asker wifi("10.8.0.1");
    ASSERT_TRUE(wifi.ask("10.8.0.255", 48899, ""));
    EXPECT_EQ(wifi.answer().size(), 140u);
}

// The responder waits with poll: sockets of descriptors past select's 1024
// answer as any.
TEST(Multicast, DescriptorsAbove1024Answer)
{
    SimRoot root;
    if (!privateLan())
        GTEST_SKIP() << "needs root for a private network";
    const HighDescriptors held;
    ASSERT_TRUE(held.ok());
    {
        qmsdk::Multicast responder("Quillmarch Orvane", 23598, 25, 8899, 19000, 48899);
        ASSERT_EQ(responder.start("eth0", "wlan0"), 0);
        Asker asker("10.9.0.1");
        for (const char* to : {"225.0.0.9", "10.9.0.255"}) {
            ASSERT_TRUE(asker.ask(to, std::string(to) == "225.0.0.9" ? 19000 : 48899, "x")) << to;
            EXPECT_EQ(asker.answer().size(), 140u) << to;
        }
        EXPECT_EQ(responder.stop(), 0);
    }
}

TEST(Multicast, EqualInterfacesOpenOnePairAndASecondStartFails)
{
    SimRoot root;
    if (!privateLan())
        GTEST_SKIP() << "needs root for a private network";
    qmsdk::Multicast responder("Quillmarch Orvane", 23598, 25, 8899, 19000, 48899);
    EXPECT_EQ(responder.start("", ""), -1);
    ASSERT_EQ(responder.start("eth0", "eth0"), 0);
    EXPECT_EQ(socketsOnPort(19000), 1);
    EXPECT_EQ(socketsOnPort(48899), 1);
    EXPECT_EQ(responder.start("wlan0", ""), -1);
    EXPECT_EQ(responder.stop(), 0);
    EXPECT_EQ(socketsOnPort(19000), 0);
    EXPECT_EQ(socketsOnPort(48899), 0);

    qmsdk::Multicast never("x", 1, 2, 3, 19000, 48899);
    EXPECT_EQ(never.stop(), 0);
}

} // namespace
