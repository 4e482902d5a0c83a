// What the discovery responder logs for a probe: the probe and its answer
// are the responder's normal work, logged below the error level.
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "PrivateNetwork.h"
#include "SimRoot.h"
#include "qmsdk/Log.h"
#include "qmsdk/Multicast.h"

namespace ORVANE_TEST_UNIT {

// Initialises the shared log at DEBUG under the simulated root, so root.logs() sees the
// responder's lines. The probe is broadcast to the port given as the constructor's last argument,
// and it must be answered with the 140-byte record. The log must show the probe at DEBUG and hold
// no ERROR line.
TEST(MulticastLog, AProbeIsNoError)
{
    SimRoot root;
    if (!(enterPrivateNetwork() && addPrivateInterface("eth0", "10.7.0.1/24")))
        GTEST_SKIP() << "needs root for a private network";
    ASSERT_EQ(qmsdk::Log::instance()->init(root.path("/data/log"), "orvane", qmsdk::Log::DEBUG, 1048576, 2, false), 0);
    qmsdk::Multicast responder("Quillmarch Orvane", 23598, 25, 8899, 19000, 48899);
    ASSERT_EQ(responder.start("eth0", ""), 0);

    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &one, sizeof one);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(48899);
    inet_aton("10.7.0.255", &to.sin_addr);
    ASSERT_EQ(sendto(fd, "probe", 5, 0, reinterpret_cast<sockaddr*>(&to), sizeof to), 5);
    pollfd p = {fd, POLLIN, 0};
    ASSERT_EQ(poll(&p, 1, 30000), 1);
    char answer[512];
    EXPECT_EQ(recv(fd, answer, sizeof answer, 0), 140);
    close(fd);
    EXPECT_EQ(responder.stop(), 0);

    const std::string log = root.logs();
    EXPECT_NE(log.find("[DEBUG] receive from 10.7.0.1:"), std::string::npos) << log;
    EXPECT_EQ(log.find("[ERROR]"), std::string::npos) << log;
}

} // namespace ORVANE_TEST_UNIT
