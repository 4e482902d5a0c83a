// The status poller: its thread queues the board's query codes on the serial
// link every 200 ms, once the cycle before has left the queue (at most one
// cycle waits); its slot (run on the thread that owns the object, the GUI
// thread) recognises each reply line by the code it contains, takes the
// values out and emits one signal per reply. It never waits for an answer.
#pragma once
#include <atomic>
#include <functional>

#include <QMutex>
#include <QString>
#include <QThread>

#include "PrinterTypes.h"

class Comm;

class PrinterMonitor : public QThread {
    Q_OBJECT
public:
    explicit PrinterMonitor(Comm* comm);
    ~PrinterMonitor() override;

    // The printer status the cycle depends on (the hub's status); 1 when unset.
    void setStatusSource(std::function<int()> source);
    // Poll period and pause-position wait; tests may shorten them.
    void setIntervals(int cycleMs, int pauseLineMs);

    void stop();
    // true: the board is asked for the pause line (M38) at the next cycle;
    // false withdraws the request: once this returns, no M38 of it reaches
    // the board.
    void requestPauseLine(bool request);
    void setTargetTemperature(TemperatureModule module, int value);
    int temperature(TemperatureModule module) const;
    int targetTemperature(TemperatureModule module) const;
    QString filamentStatus() const;
    QString fanStatus() const;
    void clearFilamentStatus();
    // The firmware version an M901 answer gives ("2.1.0" of "Version:
    // VC2.1.0 Board: ..."); empty when the answer gives none.
    static QString firmwareVersion(const QString& answer);
    // Until an answer gives the version, it is asked again every so many
    // turns, not every turn: a board that never answers it would otherwise
    // slow the cycle by a wait each turn.
    static constexpr int kVersionAskedAgainTurns = 50;

public slots:
    void slot_queryCmdResult(QString line);
    void slot_serialAbort(int kind, bool abnormal);

signals:
    void sig_temperatureChanged(TemperatureModule module, int value, int target);
    // An M105 answer with a reading that is no number or outside what the
    // sensors can read (the whole answer); no temperature is taken from it.
    void sig_temperatureImplausible(QString answer);
    void sig_airChanged(QString status);
    void sig_filamentChanged(QString status);
    void sig_shutDownStatus();
    // The board reports its power key as not pressed (it took M129/M130).
    void sig_shutDownCleared();
    void sig_fanStatus(QString status);
    void sig_motionState(bool moving);
    void sig_motionBufState(bool state);
    void sig_homingState(bool homing);
    void sig_xyzCoordinate(QString position);
    void sig_printPauseLine(QString line);
    void sig_m3Version(QString version);
    void sig_curPrintLine(QString line);
    void sig_serialNoAnswer(int kind, bool abnormal);
    void sig_zOffsetup(bool state);
    void sig_zOffsetDown(bool state);

protected:
    void run() override;

private:
    bool pauseRequested();

    Comm* m_comm;
    mutable QMutex m_textMutex; // the two texts are read from other threads
    QString m_filament;
    QString m_fan;
    std::atomic<bool> m_stop{false};
    QMutex m_pauseMutex; // the request, and the poller's look at it with its sending
    bool m_requestM38 = false;
    std::atomic<int> m_target[3];
    std::atomic<int> m_current[3];
    std::function<int()> m_status;
    std::atomic<int> m_cycleMs{200}; // may be set while the poller runs
    std::atomic<int> m_pauseLineMs{500};
    std::atomic<bool> m_versionHeard{false}; // an M901 answer gave the version
};
