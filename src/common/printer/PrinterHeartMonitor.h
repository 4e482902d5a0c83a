// The program's sign of life: a thread that tells the local command service
// five times a second that the control program is still running.
#pragma once
#include <atomic>
#include <QThread>

class PrinterHeartMonitor : public QThread {
    Q_OBJECT
public:
    PrinterHeartMonitor();

    // The loop ends before its next datagram.
    void stop();

protected:
    void run() override;

private:
    std::atomic<bool> m_stop;
};
