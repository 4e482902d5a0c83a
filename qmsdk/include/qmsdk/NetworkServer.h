// The LAN command server over TCP: an accept thread and one thread per client
// (at most ten at once: when all are taken, the one quiet longest gives way to
// the newcomer, and only when none is quiet is the next told "max connection
// arrived, goodbye"; one that sends no whole command for 30 s is closed),
// command lines parsed by CommServer, upload data (the size its M28 declared)
// passed to the listener raw, or in CRC-checked blocks when built with binary
// framing.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <pthread.h>
#include <string>
#include <vector>
#include "qmsdk/CommServer.h"
#include "qmsdk/Mutex.h"

namespace qmsdk {

class NetworkSocket;

class NetworkServer : public CommServer {
public:
    NetworkServer(const std::string& bindAddress, int port, bool binary);
    ~NetworkServer() override;

    int start() override;
    int stop() override;
    int maxClients() const { return m_maxClients.load(); }
    void setMaxClients(int count) { m_maxClients.store(count); }
    // How long a connection may go without a whole command (or, while it
    // uploads, without data) before it is closed. Tests shorten it.
    int connectionLimitMs() const { return m_connectionLimitMs.load(); }
    void setConnectionLimitMs(int ms) { m_connectionLimitMs.store(ms); }
    static constexpr int kConnectionLimitMs = 30000;
    // How long a connection must have been quiet (no command, no upload
    // data) before it may give its place to a newcomer. Tests change it.
    void setGiveWayMs(int ms) { m_giveWayMs.store(ms); }
    static constexpr int kGiveWayMs = 2000;
    // The listening descriptor, or minus errno.
    int openSocket();
    bool binary() const { return m_binary; }
    // The port actually bound (the configured one, or the kernel's choice for 0).
    int boundPort() const { return m_boundPort; }

    struct Client {
        pthread_t thread{};
        std::atomic<int> fd{-1};
        std::atomic<bool> finished{false};
        // Steady-clock milliseconds of its last command or upload data.
        std::atomic<long long> lastActiveMs{0};
        // In a command, or from its M28 to its next command (an upload and
        // its M29): it never gives way then.
        std::atomic<bool> busy{false};
        std::atomic<bool> gaveWay{false};
        NetworkServer* server = nullptr;
    };

    // The longest command line, its line end included: a longer one is
    // dropped whole, whether it comes in one read or in many.
    static constexpr size_t kMaxPendingText = 8224;

private:
    friend void* socketThread(void* server);
    friend void* receiveThread(void* record);
    void reap(bool all);
    bool makeRoom();
    void refuse(int fd, const char* text);

    bool m_binary;
    std::string m_bindAddress;
    int m_port;
    int m_boundPort = 0;
    std::atomic<int> m_maxClients{10};
    std::atomic<int> m_connectionLimitMs{kConnectionLimitMs};
    std::atomic<int> m_giveWayMs{kGiveWayMs};
    int m_listenFd = -1;
    pthread_t m_acceptThread{};
    bool m_acceptRunning = false;
    std::atomic<bool> m_stopping{false};
    Mutex m_clientsMutex;
    std::vector<std::shared_ptr<Client>> m_clients;
};

void* socketThread(void* server);
void* receiveThread(void* record);
// CRC-32 (zlib's) of a binary block's payload, acknowledged on the socket as
// "N000<seq> ok.\r\n" or "N000<seq> error.\r\n"; whether it matched.
bool crcData(const char* data, uint32_t sequence, uint32_t length, uint32_t crc, NetworkSocket* socket);
uint32_t crc32Of(const char* data, uint32_t length);

} // namespace qmsdk
