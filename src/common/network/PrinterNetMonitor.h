// The network link monitor: follows the Ethernet cable of eth0, keeps the LAN
// discovery responder on the interface that can be reached (eth0 when the
// cable is in and it has an address, else wlan0 when it has one), brings eth0
// up at start (DHCP or the configured static address) and starts the
// automatic update check once the printer has an address. One per process,
// its loop on its own thread for the life of the program.
#pragma once
#include <QString>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace qmsdk {
class Multicast;
}

class PrinterNetMonitor : public QThread {
    Q_OBJECT
public:
    PrinterNetMonitor();
    ~PrinterNetMonitor() override;

    void setMulticastName(const QString& name);
    // 0 when a LAN client connects: the responder then answers with the
    // status of the interface it serves (3 eth0, 2 wlan0); 1 when it left:
    // status 0.
    void setMulticastStatus(int flag);
    static bool getInsertEth0();
    // The interface the responder serves now ("eth0", "wlan0" or "").
    QString servedInterface() const;
    // The pause between stopping the responder and starting it on the other
    // interface (5 s, so the old sockets are gone; tests shorten it).
    void setMovePause(int milliseconds) { m_movePauseMs = milliseconds; }
    void requestStop();

signals:
    void sig_updateRet(QString text, int code);

public slots:
    void slot_checkNetwork();
    void slot_autoCheckUpdate();
    void slot_checkUpdateOver(QString text, int ret);

protected:
    void run() override;

private:
    static void restartDhcp();
    void moveResponder(const char* interfaceName, int status);
    // Sleeps for the given time or until a stop is asked for, whichever is
    // first: the loop wakes once a second, not ten times.
    void pause(int milliseconds);

    std::atomic<bool> m_stop{false};
    std::mutex m_stopMutex;
    std::condition_variable m_stopWake;
    std::atomic<int> m_multicastStatus{0};
    std::atomic<int> m_movePauseMs{5000};
    std::atomic<int> m_served{0}; // 0 none, 1 eth0, 2 wlan0
    std::shared_ptr<qmsdk::Multicast> m_multicast;
    bool m_updateConnected = false;
};
