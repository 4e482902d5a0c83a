// The printer's lifetime printing time, /data/print-total-minutes: one line
// holding the whole minutes printed, read by the maintenance reminder and the
// information screens and raised one minute at a time while a job prints.
#pragma once
#include <QFile>
#include <QMutex>

namespace FILESNAMESPACE {

class CPrintTotalMinutes : public QFile {
public:
    static CPrintTotalMinutes* instance();

    // The stored total (0 when the file is missing or not a number). Always 0.
    int readMinutes(int& minutes);
    // Adds minutes to the stored total and rewrites the file atomically.
    // Bytes written, or -1.
    int addMinutes(int minutes);

    ~CPrintTotalMinutes() override;

private:
    CPrintTotalMinutes();
    int readLocked();
    int writeLocked(int total);

    QMutex m_mutex;
};

} // namespace FILESNAMESPACE
