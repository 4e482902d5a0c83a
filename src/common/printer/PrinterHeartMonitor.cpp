// Heartbeat thread: one "ls" datagram with flag 1 every 200 ms. A lost
// datagram or an absent service is not an error: the next beat follows.
#include "PrinterHeartMonitor.h"

#include "LocalCommand.h"
#include "qmsdk/Log.h"

PrinterHeartMonitor::PrinterHeartMonitor()
    : m_stop(false)
{
    setObjectName(QStringLiteral("heartbeat")); // the thread's name
}

void PrinterHeartMonitor::stop()
{
    m_stop.store(true);
}

void PrinterHeartMonitor::run()
{
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "PrinterHeartMonitor-->run");
    while (!m_stop.load()) {
        sendLocalUdpMessage("ls", 1);
        QThread::usleep(200000);
    }
}
