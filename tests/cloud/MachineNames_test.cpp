// The simulated machine answers names itself: a transfer to a name it does not
// have (the placeholder update and cloud hosts) fails at once, and the host's
// resolver is never asked. The test's own mount namespace lays a hosts file
// over /etc/hosts that would resolve the placeholder names to a listener on
// loopback, so a lookup that left the machine shows as a connection there.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <fstream>
#include <functional>
#include <mutex>
#include <vector>
#include <netinet/in.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "CloudHttpClient.h"
#include "QtWait.h"
#include "SimRoot.h"
#include "SmallDisk.h"
#include "qmupserver/HttpClient.h"

namespace ORVANE_TEST_UNIT {

PrivateMounts privateMounts;

// Accepts connections on 127.0.0.1 one after the other, notes the Host line
// of each request and closes it at once.
class HostListener {
public:
    HostListener()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(m_fd, 16) != 0
            || ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            return;
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this] {
            for (;;) {
                const int c = ::accept(m_fd, nullptr, nullptr);
                if (c < 0 || m_stop)
                    break;
                timeval t{5, 0};
                ::setsockopt(c, SOL_SOCKET, SO_RCVTIMEO, &t, sizeof t);
                std::string request;
                char buf[1024];
                ssize_t n;
                while (request.find("\r\n\r\n") == std::string::npos && (n = ::read(c, buf, sizeof buf)) > 0)
                    request.append(buf, size_t(n));
                ::close(c);
                std::string host = "?";
                const size_t at = request.find("Host: ");
                if (at != std::string::npos)
                    host = request.substr(at + 6, request.find("\r\n", at) - at - 6);
                std::lock_guard<std::mutex> lock(m_mutex);
                m_hosts.push_back(host);
            }
        });
    }
    ~HostListener()
    {
        m_stop = true;
        ::shutdown(m_fd, SHUT_RDWR);
        if (m_thread.joinable())
            m_thread.join();
        ::close(m_fd);
    }
    int port() const { return m_port; }
    std::vector<std::string> hosts() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_hosts;
    }
    int heard(const std::string& host) const
    {
        int n = 0;
        for (const std::string& h : hosts())
            n += h == host;
        return n;
    }

private:
    int m_fd = -1;
    int m_port = 0;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_hosts;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// /etc/hosts of this test's mount namespace only.
class HostsFile {
public:
    explicit HostsFile(const std::string& text)
    {
        m_path = root.path("/tmp/hosts");
        std::ofstream(m_path) << text;
        m_mounted = PrivateMounts::ok() && ::mount(m_path.c_str(), "/etc/hosts", nullptr, MS_BIND, nullptr) == 0;
    }
    ~HostsFile()
    {
        if (m_mounted)
            ::umount2("/etc/hosts", MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }
    SimRoot root;

private:
    std::string m_path;
    bool m_mounted = false;
};

struct Client {
    const char* name;
    std::function<int(const std::string&)> get;
};

const Client kClients[] = {
    {"cloud", [](const std::string& url) { std::string r; return CloudHttpClient(5).get(url, r); }},
    {"update", [](const std::string& url) {
         qmupserver::HttpRequest q;
         q.timeout = 5;
         qmupserver::HttpResponse r;
         return qmupserver::HttpClient::get(url, q, r);
     }},
};


TEST(MachineNames, NamesTheMachineDoesNotHaveNeverReachTheHostsResolver)
{
    HostsFile hosts("127.0.0.1 localhost\n127.0.0.1 update.orvane.example cloud.orvane.example\n");
    if (!hosts.mounted())
        GTEST_SKIP() << "needs root for a private /etc/hosts";
    HostListener listener;
    ASSERT_GT(listener.port(), 0);
    const std::string port = ":" + std::to_string(listener.port());
    for (const Client& c : kClients) {
        SCOPED_TRACE(c.name);
        // A name only the host's resolver knows fails without being looked up.
        for (const char* other : {"update.orvane.example", "cloud.orvane.example"})
            EXPECT_NE(c.get(std::string("http://") + other + port + "/"), 0) << other;
        // The machine's own names go through. The listener takes connections
        // in order, so once the last of these is heard, any earlier one is too.
        for (const char* own : {"localhost", "127.0.0.1"}) {
            const int before = listener.heard(own + port);
            c.get(std::string("http://") + own + port + "/");
            EXPECT_TRUE(waitForQt([&] { return listener.heard(own + port) > before; })) << own;
        }
    }
    for (const std::string& h : listener.hosts())
        EXPECT_EQ(h.find("orvane.example"), std::string::npos) << h << " was resolved by the host's resolver";
}

} // namespace
