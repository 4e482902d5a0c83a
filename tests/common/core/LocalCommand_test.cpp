// The local command datagram as it arrives on 127.0.0.1:6683, byte by byte,
// and the commands that are refused without sending anything.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "LocalCommand.h"
#include "PrivateNetwork.h"

namespace ORVANE_TEST_UNIT {

// The service's side of the exchange: a socket bound to the fixed address.
class Receiver {
public:
    // Binds a UDP socket to loopback port 6683 so the test receives each datagram that
    // sendLocalUdpMessage emits; m_bound ends false if either socket() or bind() fails, which is
    // why every test asserts bound() before sending.
    Receiver()
    {
        m_fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        struct sockaddr_in addr;
        memset(&addr, 0, sizeof addr);
        addr.sin_family = AF_INET;
        addr.sin_port = htons(6683);
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_bound = m_fd >= 0 && bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    }
    ~Receiver() { close(m_fd); }
    bool bound() const { return m_bound; }
    // Blocks in recv until one datagram arrives, so each call returns the next message in the
    // order it was sent; a failed recv (n < 0) gives an empty vector instead of resizing to a
    // negative size.
    std::vector<unsigned char> next()
    {
        std::vector<unsigned char> buffer(4096);
        ssize_t n = recv(m_fd, buffer.data(), buffer.size(), 0);
        buffer.resize(n < 0 ? 0 : size_t(n));
        return buffer;
    }

private:
    int m_fd = -1;
    bool m_bound = false;
};

// Checks the half-open range [from, to); an empty range such as from == to counts as all zero.
bool allZero(const std::vector<unsigned char>& b, size_t from, size_t to)
{
    for (size_t i = from; i < to; ++i)
        if (b[i])
            return false;
    return true;
}

TEST(LocalCommand, DatagramLayoutAsReceived)
{
    if (!enterPrivateNetwork())
        GTEST_SKIP() << "needs root for a private loopback";
    Receiver service;
    ASSERT_TRUE(service.bound());

    struct Case { std::string command; int32_t flag; };
    const Case cases[] = {
        {"ls", 1},
        {"", 0},
        {"rm -f /data/RegistrationCode.txt", 0},
        {std::string(255, 'c'), 0},
        {"x", -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command.substr(0, 40) + " flag " + std::to_string(c.flag));
        // The 255-character case is the longest accepted: it fills bytes 76 to 330, leaving byte
        // 331 for the terminating zero of the 332-byte datagram.
        ASSERT_EQ(sendLocalUdpMessage(c.command.c_str(), c.flag), 332);
        const std::vector<unsigned char> b = service.next();
        ASSERT_EQ(b.size(), 332u);
        EXPECT_EQ(std::vector<unsigned char>(b.begin(), b.begin() + 4),
                  (std::vector<unsigned char>{0x46, 0x38, 0x75, 0x21}));
        // The flag is laid out little-endian in bytes 4 to 7 as its two's-complement bits, e.g. -2
        // becomes 0xfffffffe and so the bytes fe ff ff ff.
        const uint32_t flagBits = uint32_t(c.flag);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(b[4 + i], (flagBits >> (8 * i)) & 0xff);
        EXPECT_TRUE(allZero(b, 8, 12));
        EXPECT_EQ(b[12], 0x31);
        EXPECT_TRUE(allZero(b, 13, 76));
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[76]), c.command.size()), c.command);
        // The command ends at 76 + size, e.g. "ls" takes bytes 76 and 77, so bytes 78 to 331 must
        // be zero; the empty command leaves all of 76 to 331 zero.
        EXPECT_TRUE(allZero(b, 76 + c.command.size(), 332)) << "the NUL and the rest are zero";
    }
}

TEST(LocalCommand, NullAndOverLongCommandsAreRefusedAndNothingIsSent)
{
    if (!enterPrivateNetwork())
        GTEST_SKIP() << "needs root for a private loopback";
    Receiver service;
    ASSERT_TRUE(service.bound());

    // Cutting "rm -rf <path>" at 255 bytes could aim it at another path.
    const std::string longCommand = "rm -rf /data/model/" + std::string(240, 'p') + "/keep-this-part";
    ASSERT_GT(longCommand.size(), 255u);
    EXPECT_EQ(sendLocalUdpMessage(longCommand.c_str(), 0), -1);
    EXPECT_EQ(sendLocalUdpMessage(std::string(256, 'a').c_str(), 0), -1);
    EXPECT_EQ(sendLocalUdpMessage(nullptr, 0), -1);
    // Since next() returns datagrams in order, receiving the marker first shows that the three
    // refused calls above sent nothing.
    ASSERT_EQ(sendLocalUdpMessage("marker", 0), 332);

    const std::vector<unsigned char> first = service.next();
    ASSERT_EQ(first.size(), 332u);
    EXPECT_STREQ(reinterpret_cast<const char*>(&first[76]), "marker") << "nothing was sent before the marker";
}

TEST(LocalCommand, NoServiceIsNotAnError)
{
    if (!enterPrivateNetwork())
        GTEST_SKIP() << "needs root for a private loopback";
    // No receiver is bound in this test, and the send still reports all 332 bytes rather than
    // failing.
    EXPECT_EQ(sendLocalUdpMessage("ls", 1), 332);
}

} // namespace
