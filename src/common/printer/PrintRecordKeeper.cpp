// The abortQuit record's keeper: the hand-over and the background sync.
#include "PrintRecordKeeper.h"

#include <chrono>

#include "Printer.h"

using FILESNAMESPACE::AbortQuitRecord;
using FILESNAMESPACE::CPowerAbortQuitFile;

namespace printrun {

RecordKeeper::~RecordKeeper()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // m_stop is set under the lock so run sees it between its waits; run then returns even
        // when hand-overs are still unsynced.
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void RecordKeeper::handOver(const AbortQuitRecord& record)
{
    // A failed hand-over is reported to the printer, but it is still counted and wakes the syncing
    // thread.
    if (CPowerAbortQuitFile::instance()->handOver(record) < 0)
        m_printer.resumeRecordFailed();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_handed;
    }
    m_wake.notify_all();
}

void RecordKeeper::makeDurable() { CPowerAbortQuitFile::instance()->syncHandedOver(); }

void RecordKeeper::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || m_handed != m_synced; });
        if (m_stop)
            return;
        // The count is taken before unlocking: hand-overs made during the sync leave m_handed
        // above m_synced, so the next round syncs again.
        const qint64 taken = m_handed;
        lock.unlock();
        CPowerAbortQuitFile::instance()->syncHandedOver();
        lock.lock();
        m_synced = taken;
        // After a sync the thread waits kSyncGapMs unless stopped: hand-overs at 0 ms and 30 ms
        // are synced at about 0 ms and 100 ms.
        m_wake.wait_for(lock, std::chrono::milliseconds(kSyncGapMs), [this] { return m_stop; });
    }
}

} // namespace printrun
