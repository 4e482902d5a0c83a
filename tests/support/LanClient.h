// A slicer's side of the LAN command server for tests: a plain blocking TCP
// client on loopback that sends command lines and raw bytes and reads the
// replies back byte-exact (text up to "ok\r\n", or a given number of bytes).
#pragma once
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

class LanClient {
public:
    explicit LanClient(int port, const char* host = "127.0.0.1")
    {
        m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        struct sockaddr_in addr;
        memset(&addr, 0, sizeof addr);
        addr.sin_family = AF_INET;
        addr.sin_port = htons(uint16_t(port));
        inet_aton(host, &addr.sin_addr);
        m_connected = ::connect(m_fd, reinterpret_cast<struct sockaddr*>(&addr), sizeof addr) == 0;
        const int one = 1;
        setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    ~LanClient() { close(); }
    LanClient(const LanClient&) = delete;
    LanClient& operator=(const LanClient&) = delete;

    bool connected() const { return m_connected; }
    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

    bool send(const std::string& bytes) { return send(bytes.data(), bytes.size()); }
    bool send(const char* data, size_t size)
    {
        while (size > 0) {
            const ssize_t n = ::send(m_fd, data, size, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            data += n;
            size -= size_t(n);
        }
        return true;
    }

    // Reads until the received text ends with "ok\r\n" (or the time runs out,
    // or the peer closes); returns what was read.
    std::string readReply(int timeoutMs = 60000) { return readUntil("ok\r\n", timeoutMs); }
    std::string readUntil(const std::string& end, int timeoutMs = 60000)
    {
        std::string out;
        while (out.size() < end.size() || out.compare(out.size() - end.size(), end.size(), end) != 0) {
            char c;
            if (readSome(&c, 1, timeoutMs) != 1)
                break;
            out += c;
        }
        return out;
    }
    // Exactly n bytes (fewer when the time runs out or the peer closes).
    std::string readBytes(size_t n, int timeoutMs = 60000)
    {
        std::string out(n, '\0');
        size_t got = 0;
        while (got < n) {
            const int r = readSome(&out[got], n - got, timeoutMs);
            if (r <= 0)
                break;
            got += size_t(r);
        }
        out.resize(got);
        return out;
    }
    // Everything until the peer closes.
    std::string readToClose(int timeoutMs = 60000)
    {
        std::string out;
        char buf[4096];
        int r;
        while ((r = readSome(buf, sizeof buf, timeoutMs)) > 0)
            out.append(buf, size_t(r));
        return out;
    }
    // Whether the peer has closed the connection (waits up to timeoutMs).
    bool closedByPeer(int timeoutMs = 60000)
    {
        char c;
        return readSome(&c, 1, timeoutMs) == 0;
    }
    std::string command(const std::string& line) { return send(line) ? readReply() : std::string(); }

private:
    // >0 bytes, 0 peer closed, -1 time-out or error.
    int readSome(char* buf, size_t n, int timeoutMs)
    {
        struct pollfd p = {m_fd, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0)
            return -1;
        const ssize_t r = ::recv(m_fd, buf, n, 0);
        return r < 0 ? -1 : int(r);
    }
    int m_fd = -1;
    bool m_connected = false;
};
