// One connected TCP socket of the command server: bounded waits for sending
// and receiving, the connection's descriptor owned and closed with it.
#pragma once

namespace qmsdk {

class NetworkSocket {
public:
    explicit NetworkSocket(int descriptor);
    ~NetworkSocket();
    NetworkSocket(const NetworkSocket&) = delete;
    NetworkSocket& operator=(const NetworkSocket&) = delete;

    bool isConnected() const { return m_connected; }
    int descriptor() const { return m_fd; }
    // Bytes sent (all of them, or fewer after a 5 s stall), or minus errno. A
    // peer that has gone is reported here, never by a signal.
    int send(const void* data, int length);
    // Bytes received; 0 on time-out, interruption or peer close (then the
    // socket counts as disconnected); minus errno when the wait fails, -1
    // when the read fails.
    int recv(void* buffer, int size, int timeoutSeconds);
    // The same with the wait in milliseconds.
    int recvMs(void* buffer, int size, int timeoutMs);

private:
    bool m_connected = true;
    int m_fd;
};

} // namespace qmsdk
