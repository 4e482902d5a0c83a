// The print run's keeper of the abortQuit record: each record handed to the
// kernel before its line is sent, synced by a thread of its own.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>
#include <QtGlobal>

#include "PowerSavingModeFile.h"

class Printer;

namespace printrun {

// Keeps /data/abortQuit in step with the lines sent, for the two ways a job
// can be cut short:
// - the program's own death (a kill, a crash) loses nothing the kernel
//   holds: each record is handed to the kernel (one write, no sync) before
//   its line is sent, so afterwards the record names exactly the line being
//   sent, that is the last line the board received or the one after it;
// - a power cut loses what was not synced: a background thread syncs what
//   was handed over (at most every kSyncGapMs, so the disk is not kept
//   busy), and the loop makes the record durable itself before every line
//   that resets or changes the meaning of coordinates, so a resume after a
//   power cut never starts before such a line that the board had.
// Only those barrier lines wait for the disk.
class RecordKeeper {
public:
    explicit RecordKeeper(Printer& printer) : m_printer(printer), m_thread([this] { run(); }) {}
    ~RecordKeeper();
    void handOver(const FILESNAMESPACE::AbortQuitRecord& record);
    // Returns once the record last handed over is on storage.
    void makeDurable();

private:
    static constexpr int kSyncGapMs = 100;

    void run();

    Printer& m_printer;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    qint64 m_handed = 0;
    qint64 m_synced = 0;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace printrun
