// A connected socket of the command server (see NetworkSocket.h).
#include "qmsdk/NetworkSocket.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include "qmsdk/ErrorPrint.h"
#include "qmsdk/SysCall.h"

namespace qmsdk {


// Takes the descriptor over: the destructor passes it to safeClose, so the caller must not close
// it again.
NetworkSocket::NetworkSocket(int descriptor) : m_fd(descriptor) {}

NetworkSocket::~NetworkSocket()
{
    if (m_fd >= 0)
        safeClose(m_fd);
}

// Writes until all length bytes are out, waiting up to 5 s for room before each write. It returns
// the count sent so far when a wait times out or the peer closes, and a negative errno on a poll
// or send failure, so callers compare the result with length.
int NetworkSocket::send(const void* data, int length)
{
    const char* p = static_cast<const char*>(data);
    int sent = 0;
    while (sent < length) {
        // poll, not select: the descriptor may be 1024 or above.
        struct pollfd wait = {m_fd, POLLOUT, 0};
        const int r = poll(&wait, 1, 5000);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            const int err = errno;
            QMSDK_ERR("NetworkSocket: poll fail, %s\n", strerror(err));
            return -err;
        }
        // A stall is not an error: with 100 of 300 bytes sent, 100 comes back.
        if (r == 0)
            return sent;
        // MSG_NOSIGNAL: a peer that has gone gives EPIPE here, not a SIGPIPE
        // that would end the whole program.
        const ssize_t n = ::send(m_fd, p + sent, size_t(length - sent), MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int err = errno;
            QMSDK_ERR("NetworkSocket: send error, %s\n", strerror(err));
            return -err;
        }
        if (n == 0) {
            QMSDK_ERR("NetworkSocket: disconnected\n");
            m_connected = false;
            return sent;
        }
        sent += int(n);
    }
    return sent;
}

int NetworkSocket::recv(void* buffer, int size, int timeoutSeconds)
{
    return recvMs(buffer, size, timeoutSeconds * 1000);
}

// Does one wait and at most one read. It returns 0 on a time-out, an interruption or a peer close,
// and only the connection flag tells a close apart.
int NetworkSocket::recvMs(void* buffer, int size, int timeoutMs)
{
    struct pollfd wait = {m_fd, POLLIN, 0};
    const int r = poll(&wait, 1, timeoutMs);
    if (r < 0) {
        if (errno == EINTR)
            return 0;
        const int err = errno;
        QMSDK_ERR("NetworkSocket: poll fail, %s\n", strerror(err));
        return -err;
    }
    if (r == 0)
        return 0;
    const ssize_t n = ::recv(m_fd, buffer, size_t(size), 0);
    if (n < 0) {
        if (errno == EINTR)
            return 0;
        QMSDK_ERR("NetworkSocket: recv error, %s\n", strerror(errno));
        // Unlike a poll failure, this gives -1 rather than the negated errno.
        return -1;
    }
    if (n == 0) {
        QMSDK_ERR("NetworkSocket: disconnected\n");
        m_connected = false;
        return 0;
    }
    return int(n);
}

} // namespace qmsdk
