// The main window's handle on the LAN command server (see LanNetworkServer.h).
#include "LanNetworkServer.h"

#include <QObject>
#include "qmsdk/Log.h"

// The address, port and binary flag are handed to the device library's server unchanged.
LanNetworkServer::LanNetworkServer(const std::string& address, int port, bool binary)
    : m_server(address, port, binary)
{
}

int LanNetworkServer::start()
{
    return m_server.start();
}

void LanNetworkServer::stop()
{
    m_server.stop();
}

void LanNetworkServer::setListener(QObject* listener)
{
    // The cast yields null for a QObject that does not implement the command-server listener
    // interface, and for a null listener.
    auto* commands = dynamic_cast<qmsdk::CommServer::CommListener*>(listener);
    // Only a non-null listener that fails the cast is logged; either way the server is given null.
    if (listener && !commands)
        qmsdk::Log::instance()->print(3, "LAN command server: the listener does not take commands\n");
    m_server.setListener(commands);
}

void LanNetworkServer::setState(int state)
{
    m_server.setState(state);
}
