// The TCP command server (see NetworkServer.h): accept loop, connection
// loops, binary block framing with CRC-32 acknowledgements.
#include "qmsdk/NetworkServer.h"

#include <algorithm>
#include <pthread.h>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include "qmsdk/ErrorPrint.h"
#include "qmsdk/FdGuard.h"
#include "qmsdk/MutexLocker.h"
#include "qmsdk/NetworkSocket.h"
#include "qmsdk/SysCall.h"
#include "qmsdk/Utils.h"

namespace qmsdk {

namespace {

const size_t kStackSize = 1024 * 1024;
const int kReceiveTimeoutMs = 10000;
// How often an uploading connection asks whether its upload still moves.
const int kUploadCheckMs = 1000;
const size_t kBlockHeader = 16;
const uint32_t kMaxBlockPayload = 4096;

const uint32_t* crcTable()
{
    static uint32_t table[256];
    static bool filled = [] {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        return true;
    }();
    (void)filled;
    return table;
}

long long steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

static uint32_t readBigEndian32(const char* p)
{
    const unsigned char* u = reinterpret_cast<const unsigned char*>(p);
    return (uint32_t(u[0]) << 24) | (uint32_t(u[1]) << 16) | (uint32_t(u[2]) << 8) | uint32_t(u[3]);
}

} // namespace

uint32_t crc32Of(const char* data, uint32_t length)
{
    const uint32_t* table = crcTable();
    uint32_t c = 0xFFFFFFFFu;
    for (uint32_t i = 0; i < length; ++i)
        c = table[(c ^ uint8_t(data[i])) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

bool crcData(const char* data, uint32_t sequence, uint32_t length, uint32_t crc, NetworkSocket* socket)
{
    const bool match = crc32Of(data, length) == crc;
    char ack[64];
    if (!match)
        QMSDK_ERR("crcData: crc data fail\n");
    const int n = snprintf(ack, sizeof ack, "N000%u %s\r\n", sequence, match ? "ok." : "error.");
    socket->send(ack, n);
    return match;
}

NetworkServer::NetworkServer(const std::string& bindAddress, int port, bool binary)
    : m_binary(binary), m_bindAddress(bindAddress), m_port(port)
{
    crcTable();
}

NetworkServer::~NetworkServer()
{
    stop();
}

int NetworkServer::openSocket()
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd <= 0) {
        const int err = errno;
        QMSDK_ERR("NetworkServer: socket open fail, %s\n", strerror(err));
        return -err;
    }
    FdGuard guard(fd);
    // A restarted program must get its port back while old connections of
    // the previous run still linger in TIME_WAIT.
    const int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    struct sockaddr_in addr;
    memset(&addr, 0, sizeof addr);
    addr.sin_family = AF_INET;
    addr.sin_port = htons(uint16_t(m_port));
    if (m_bindAddress.empty())
        addr.sin_addr.s_addr = htonl(INADDR_ANY);
    else if (inet_aton(m_bindAddress.c_str(), &addr.sin_addr) == 0) {
        QMSDK_ERR("NetworkServer: bind error, %s\n", strerror(EINVAL));
        return -EINVAL;
    }
    if (bind(fd, reinterpret_cast<struct sockaddr*>(&addr), sizeof addr) != 0) {
        const int err = errno;
        QMSDK_ERR("NetworkServer: bind error, %s\n", strerror(err));
        return -err;
    }
    if (listen(fd, 10) != 0) {
        const int err = errno;
        QMSDK_ERR("NetworkServer: listen error, %s\n", strerror(err));
        return -err;
    }
    socklen_t len = sizeof addr;
    if (getsockname(fd, reinterpret_cast<struct sockaddr*>(&addr), &len) == 0)
        m_boundPort = ntohs(addr.sin_port);
    guard.release();
    return fd;
}

int NetworkServer::start()
{
    if (m_acceptRunning && Utils::isThreadAlive(m_acceptThread))
        return 0;
    const int fd = openSocket();
    if (fd <= 0) {
        QMSDK_ERR("NetworkServer: socket startup fail\n");
        return fd;
    }
    m_listenFd = fd;
    m_stopping.store(false);
    const int r = Utils::createThread(&m_acceptThread, socketThread, this, kStackSize);
    if (r != 0) {
        QMSDK_ERR("NetworkServer: create thread fail, %s\n", strerror(r));
        safeClose(m_listenFd);
        m_listenFd = -1;
        return -r;
    }
    m_acceptRunning = true;
    return 0;
}

// Wakes every thread out of its wait (a shut-down socket reads as closed) and
// joins them all, so that no thread outlives the server it points to.
int NetworkServer::stop()
{
    if (!m_acceptRunning)
        return 0;
    m_stopping.store(true);
    shutdown(m_listenFd, SHUT_RDWR);
    {
        MutexLocker locker(&m_clientsMutex);
        for (const auto& c : m_clients) {
            const int fd = c->fd.load();
            if (fd >= 0)
                shutdown(fd, SHUT_RDWR);
        }
    }
    pthread_join(m_acceptThread, nullptr);
    m_acceptRunning = false;
    reap(true);
    safeClose(m_listenFd);
    m_listenFd = -1;
    return 0;
}

void NetworkServer::reap(bool all)
{
    std::vector<std::shared_ptr<Client>> ended;
    {
        MutexLocker locker(&m_clientsMutex);
        for (auto it = m_clients.begin(); it != m_clients.end();) {
            if (all || (*it)->finished.load()) {
                ended.push_back(*it);
                it = m_clients.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const auto& c : ended)
        pthread_join(c->thread, nullptr);
}

// Whether a newcomer may have a place: there is one free, or the connection
// that has been quiet longest, past the give-way limit and neither in a
// command nor uploading, gives its place up. Clients that only poll now and
// then so never keep a slicer out.
bool NetworkServer::makeRoom()
{
    MutexLocker locker(&m_clientsMutex);
    size_t count = 0;
    std::shared_ptr<Client> quietest;
    const long long now = steadyMs();
    for (const auto& c : m_clients) {
        if (c->finished.load() || c->gaveWay.load())
            continue;
        ++count;
        if (c->busy.load() || c->fd.load() < 0 || now - c->lastActiveMs.load() < m_giveWayMs.load())
            continue;
        if (!quietest || c->lastActiveMs.load() < quietest->lastActiveMs.load())
            quietest = c;
    }
    if (count < size_t(maxClients()))
        return true;
    if (!quietest)
        return false;
    QMSDK_ERR("socketThread: max connection arrived, the quietest connection gives way\n");
    quietest->gaveWay.store(true);
    shutdown(quietest->fd.load(), SHUT_RDWR);
    return true;
}

void NetworkServer::refuse(int fd, const char* text)
{
    ::send(fd, text, strlen(text), MSG_NOSIGNAL | MSG_DONTWAIT);
    safeClose(fd);
}

void* socketThread(void* arg)
{
    pthread_setname_np(pthread_self(), "LAN server");
    NetworkServer* server = static_cast<NetworkServer*>(arg);
    const int listenFd = server->m_listenFd;
    while (!server->m_stopping.load()) {
        server->reap(false);
        // poll, not select: the descriptor may be 1024 or above.
        struct pollfd wait = {listenFd, POLLIN, 0};
        const int r = poll(&wait, 1, 30000);
        if (server->m_stopping.load())
            break;
        if (r < 0) {
            if (errno != EINTR)
                QMSDK_ERR("socketThread: poll fail, %s\n", strerror(errno));
            continue;
        }
        if (r == 0)
            continue;
        const int fd = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd <= 0) {
            if (!server->m_stopping.load())
                QMSDK_ERR("socketThread: accept error, %s\n", strerror(errno));
            continue;
        }
        // A client that has just left must not hold a place a newcomer needs.
        server->reap(false);
        if (!server->makeRoom()) {
            QMSDK_ERR("socketThread: max connection arrived, exit\n");
            server->refuse(fd, "max connection arrived, goodbye");
            continue;
        }
        auto client = std::make_shared<NetworkServer::Client>();
        client->fd.store(fd);
        client->lastActiveMs.store(steadyMs());
        client->server = server;
        MutexLocker locker(&server->m_clientsMutex);
        const int e = Utils::createThread(&client->thread, receiveThread, client.get(), kStackSize);
        if (e != 0) {
            QMSDK_ERR("socketThread: create thread fail, %i\n", e);
            server->refuse(fd, "create working thread fail, goodbye");
            continue;
        }
        server->m_clients.push_back(client);
    }
    return nullptr;
}

void* receiveThread(void* arg)
{
    pthread_setname_np(pthread_self(), "LAN client");
    NetworkServer::Client* client = static_cast<NetworkServer::Client*>(arg);
    NetworkServer* server = client ? client->server : nullptr;
    const int fd = client ? client->fd.load() : -1;
    if (fd <= 0 || !server) {
        QMSDK_ERR("receiveThread: invalid params, %lld\n", (long long)pthread_self());
        if (client)
            client->finished.store(true);
        return nullptr;
    }
    {
        NetworkSocket socket(fd);
        std::string text;
        text.reserve(NetworkServer::kMaxPendingText);
        std::vector<char> buffer(server->binary() ? 4112 : 4096);
        // A connection lives by whole commands (or, while it uploads, by its
        // data): bytes that never complete one do not keep its place.
        using Clock = std::chrono::steady_clock;
        Clock::time_point lastProgress = Clock::now();
        bool headerPending = true;
        uint32_t sequence = 0, length = 0, crc = 0;
        // The line being received is over the bound and goes when it ends.
        bool longLine = false;
        // This connection's upload has just taken its declared size: the
        // next line must be a command, or the data ran past that size.
        bool afterData = false;
        std::string letter, params, reply;
        int number = 0;
        auto limitPassed = [server] {
            QMSDK_ERR("receiveThread: nothing whole within %d ms, connection closed\n", server->connectionLimitMs());
        };
        while (!server->m_stopping.load() && socket.isConnected()) {
            const long long left =
                server->connectionLimitMs()
                - std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - lastProgress).count();
            // Past the limit, what has already arrived is read once more: the
            // limit is the client's, and this thread may come back to it late.
            // Bytes that complete nothing then do not keep the connection.
            const bool pastLimit = left <= 0;
            // While it uploads (from its M28 to its next command) the
            // connection looks each second whether its upload still moves.
            const long long most = client->busy.load() ? kUploadCheckMs : kReceiveTimeoutMs;
            const int wait = int(std::max<long long>(0, std::min<long long>(left, most)));
            const int n = socket.recvMs(buffer.data(), int(buffer.size()), wait);
            // An upload that does not move gives its name back, however its
            // bytes trickle: only progress keeps it, not the connection.
            if (server->endStalledUpload()) {
                QMSDK_ERR("receiveThread: upload stalled, ended\n");
                client->busy.store(false);
                headerPending = true;
                afterData = false;
            }
            if (n == 0 && pastLimit) {
                limitPassed();
                break;
            }
            if (n == 0)
                continue; // a time-out, or the peer closed (then the loop ends)
            if (n < 0)
                break;
            const Clock::time_point progressBefore = lastProgress;
            size_t from = 0;
            if (server->isUploader() && !server->binary() && text.empty()) {
                // Raw data goes to the upload straight from the read; what
                // follows its declared size is command text.
                lastProgress = Clock::now();
                from = server->handleData(buffer.data(), unsigned(n));
                client->lastActiveMs.store(steadyMs());
                afterData = !server->isUploader();
            }
            text.append(buffer.data() + from, size_t(n) - from);
            // TCP keeps no message boundaries: what has arrived is taken in
            // order, a command once its whole line is in, and from an
            // accepted M28 on, the upload's declared size as its data.
            while (!text.empty()) {
                if (server->isUploader()) {
                    if (!server->binary()) {
                        lastProgress = Clock::now();
                        text.erase(0, server->handleData(text.data(), unsigned(text.size())));
                        client->lastActiveMs.store(steadyMs());
                        afterData = !server->isUploader();
                        continue;
                    }
                    // Every complete block in the buffer is taken, so a client
                    // that sends blocks back to back is never left waiting.
                    if (headerPending) {
                        if (text.size() < kBlockHeader)
                            break;
                        sequence = readBigEndian32(text.data() + 4);
                        length = readBigEndian32(text.data() + 8);
                        crc = readBigEndian32(text.data() + 12);
                        headerPending = false;
                        if (length > kMaxBlockPayload) {
                            // No sender of ours makes such a block: the stream
                            // is out of step, and waiting for it would grow
                            // the buffer without bound.
                            char ack[64];
                            const int k = snprintf(ack, sizeof ack, "N000%u error.\r\n", sequence);
                            socket.send(ack, k);
                            text.clear();
                            headerPending = true;
                            break;
                        }
                    }
                    if (text.size() < kBlockHeader + length)
                        break;
                    lastProgress = Clock::now();
                    bool overrun = false;
                    if (crcData(text.data() + kBlockHeader, sequence, length, crc, &socket))
                        overrun = server->handleData(text.data() + kBlockHeader, length) < length;
                    text.erase(0, kBlockHeader + length);
                    headerPending = true;
                    client->lastActiveMs.store(steadyMs());
                    if (overrun)
                        server->dataOverrun(); // a block runs on past the declared size
                    else
                        afterData = !server->isUploader();
                    continue;
                }
                // One bound on a line, however its bytes arrive: a line
                // longer than it is dropped whole, up to its line end, so
                // that its tail can never pass for a command of its own.
                const size_t end = text.find('\n');
                if (end == std::string::npos) {
                    if (text.size() > NetworkServer::kMaxPendingText) {
                        text.clear();
                        longLine = true;
                    }
                    break;
                }
                const bool tooLong = longLine || end + 1 > NetworkServer::kMaxPendingText;
                longLine = false;
                if (tooLong)
                    QMSDK_ERR("receiveThread: a line of more than %zu bytes dropped\n", NetworkServer::kMaxPendingText);
                const std::string line = tooLong ? std::string() : text.substr(0, end + 1);
                bool command = !tooLong && CommServer::parseCommand(line, letter, number, params);
                text.erase(0, end + 1);
                if (afterData) {
                    afterData = false;
                    if (!command) {
                        server->dataOverrun();
                        // The extra bytes had no line end of their own: the
                        // command glued to them ("XYZ~M29") is still the
                        // client's, and is answered (an M29 as an upload not
                        // saved), not left to the client's time-out.
                        const size_t tilde = line.find('~');
                        if (tilde != std::string::npos && tilde > 0)
                            command = CommServer::parseCommand(line.substr(tilde), letter, number, params);
                    }
                }
                if (!command)
                    continue;
                lastProgress = Clock::now();
                client->busy.store(true);
                reply.clear();
                const bool began = server->handleCommand(letter, number, params, reply);
                // The command is over before its answer goes: a client that
                // has its answer counts as quiet since then, and one answered
                // earlier as quiet longer, however late this thread runs again.
                client->lastActiveMs.store(steadyMs());
                client->busy.store(server->isUploader());
                if (!reply.empty())
                    socket.send(reply.data(), int(reply.size()));
                headerPending = true;
                afterData = began && !server->isUploader();
            }
            if (pastLimit && lastProgress == progressBefore) {
                limitPassed();
                break;
            }
        }
        server->connectionEnded();
        MutexLocker locker(&server->m_clientsMutex);
        client->fd.store(-1); // the socket closes now; stop() must not touch a reused number
    }
    QMSDK_ERR("Thread[%lld]: exist\n", (long long)pthread_self());
    client->finished.store(true);
    return nullptr;
}

} // namespace qmsdk
