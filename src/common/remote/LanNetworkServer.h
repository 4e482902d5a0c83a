// The main window's handle on the device library's TCP command server: the
// window registers its listener as a QObject, the server needs the
// listener interface that ServerListener also implements.
#pragma once
#include <memory>
#include <string>
#include "RemoteServices.h"
#include "qmsdk/NetworkServer.h"

class LanNetworkServer : public LanCommandServer {
public:
    LanNetworkServer(const std::string& address, int port, bool binary);
    int start() override;
    void stop() override;
    // Listeners that are not command-server listeners are refused.
    void setListener(QObject* listener) override;
    void setState(int state) override;
    qmsdk::NetworkServer* server() { return &m_server; }

private:
    qmsdk::NetworkServer m_server;
};
