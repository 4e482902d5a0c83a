// Owner of /data/print-total-minutes (see printTotalminutesFile.h).
#include "printTotalminutesFile.h"

#include <mutex>
#include <QDebug>
#include <QMutexLocker>

#include "Config.h"
#include "StateFile.h"
#include "qmsdk/HostRoot.h"
#include "qmsdk/Singleton.h"

namespace FILESNAMESPACE {

namespace {

// The total a fresh printer starts from: the minutes the configuration has
// counted so far.
int startingTotal()
{
    Config* cfg = qmsdk::Singleton<Config>::instance();
    std::lock_guard<std::recursive_mutex> lock(cfg->mutex());
    return cfg->PrintTime;
}

} // namespace

CPrintTotalMinutes* CPrintTotalMinutes::instance()
{
    static CPrintTotalMinutes file;
    return &file;
}

CPrintTotalMinutes::CPrintTotalMinutes()
{
    setFileName(qmsdk::hostPath(QStringLiteral("/data/print-total-minutes")));
    removeStaleTemporary(fileName());
    if (!exists()) {
        QMutexLocker locker(&m_mutex);
        writeLocked(startingTotal());
    }
}

CPrintTotalMinutes::~CPrintTotalMinutes() = default;

int CPrintTotalMinutes::readMinutes(int& minutes)
{
    QMutexLocker locker(&m_mutex);
    minutes = readLocked();
    return 0;
}

int CPrintTotalMinutes::addMinutes(int minutes)
{
    QMutexLocker locker(&m_mutex);
    return writeLocked(readLocked() + minutes);
}

int CPrintTotalMinutes::readLocked()
{
    if (!open(QIODevice::ReadOnly))
        return 0;
    // The total is one short line: a damaged or huge file is read no further
    // than its first few bytes.
    QByteArray line = read(64);
    close();
    const int end = line.indexOf('\n');
    if (end >= 0)
        line.truncate(end);
    const int nul = line.indexOf('\0');
    if (nul >= 0)
        line.truncate(nul);
    return line.trimmed().toInt(); // 0 when not a number
}

int CPrintTotalMinutes::writeLocked(int total)
{
    const QByteArray text = QByteArray::number(total) + "\r\n";
    return reportStateWrite(writeStateFileAtomically(fileName(), text));
}

} // namespace FILESNAMESPACE
