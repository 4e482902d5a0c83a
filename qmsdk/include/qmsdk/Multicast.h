// The LAN discovery responder: slicers send any datagram to the multicast
// group 225.0.0.9:19000 or as a broadcast to port 48899, and each gets back,
// to its sender, one 140-byte record naming the printer, the command
// server's TCP port, the USB vendor and product ids and a status number.
// Serves one or two interfaces at once; the link monitor moves it between
// them (stop, then start on the other).
#pragma once
#include <cstdint>
#include <pthread.h>
#include <string>
#include "qmsdk/Mutex.h"

namespace qmsdk {

class Multicast {
public:
    static constexpr int kAnswerSize = 140;
    static constexpr int kNameSize = 128;

    Multicast(const std::string& name, uint16_t vid, uint16_t pid, uint16_t tcpPort, uint16_t multicastPort,
              uint16_t broadcastPort);
    ~Multicast();
    Multicast(const Multicast&) = delete;
    Multicast& operator=(const Multicast&) = delete;

    void setName(const std::string& name);
    std::string getName();
    void setStatus(int status);
    int getStatus();
    // 0, or -1 (see the log); a failed start leaves what it opened for stop().
    int start(const std::string& ifname1, const std::string& ifname2);
    int stop();

    static bool supportsMulticast(const std::string& ifname);
    static int dropMembership(int socket, const std::string& interfaceAddress);
    static int multicastTtl(int socket);
    static int multicastLoop(int socket);

    // The answer as it would be sent now from a socket bound to localAddress
    // (network byte order).
    void buildAnswer(unsigned char* answer, uint32_t localAddress);

private:
    static void* responderThread(void* self);
    int openMulticastSocket(const std::string& ifname);
    int openBroadcastSocket(const std::string& ifname);
    bool answer(int socket, unsigned char* record);

    std::string m_name;
    std::string m_ifname1, m_ifname2;
    uint16_t m_tcpPort, m_multicastPort, m_broadcastPort, m_vid, m_pid;
    Mutex m_mutex;
    pthread_t m_thread = 0;
    int m_mcSocket1 = 0, m_mcSocket2 = 0, m_bcSocket1 = 0, m_bcSocket2 = 0;
    int m_status = 0;
    int m_wakePipe[2] = {-1, -1}; // written by stop() to end the thread's wait
};

} // namespace qmsdk
