// Waiting in tests for what arrives through the Qt event loop (queued signals
// from the poller, the reader thread and the other worker threads).
#pragma once
#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>
#include <unistd.h>

#include "SimRoot.h"

// Runs the event loop until pred() holds or the time runs out; returns the last pred().
inline bool waitForQt(const std::function<bool()>& pred, int timeoutMs = 120000)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (pred())
            return true;
        usleep(useconds_t(waitStepMs(clock.elapsed(), 2)) * 1000);
    }
    return pred();
}
