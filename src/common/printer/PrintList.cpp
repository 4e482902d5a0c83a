// Print queue and history lists (see PrintList.h).
#include "PrintList.h"

#include <algorithm>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>

#include "PathManager.h"
#include "SystemManager.h"
#include "TaskThread.h"
#include "Utils.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

// Files put at the front get the current time, and always a time above the
// previous front's: several moves within one second keep their order when
// the directory is scanned again.
void PrintList::stampFront(const QString& path)
{
    // Worked example: with m_frontStamp at 0 and three files put at the front within second 1000,
    // the first gets max(1000, 1) = 1000, the next max(1000, 1001) = 1001, then 1002.
    qint64 stamp;
    {
        qmsdk::MutexLocker lock(&m_mutex);
        stamp = std::max(QDateTime::currentSecsSinceEpoch(), m_frontStamp + 1);
        m_frontStamp = stamp;
    }
    // The file's time is written after the lock is released, so the file call runs without holding
    // the lists' mutex.
    updateFileAccessTime(path, stamp);
}

PrintList::PrintList()
    : m_scanner(new TaskThread()), m_frontStamp(0)
{
    // The first user may be a print job's worker thread; the scan results
    // must still reach the lists in the GUI thread, which outlives it.
    if (QCoreApplication* app = QCoreApplication::instance()) {
        moveToThread(app->thread());
        m_scanner->moveToThread(app->thread());
    }
}

PrintList::~PrintList()
{
    deleteThread(m_scanner);
    m_scanner = nullptr;
}

void PrintList::scanQueue()
{
    m_scanner->setFileScan(qmsdk::Singleton<PathManager>::instance()->queuePath, QStringList());
    m_scanner->setSortType(1);
    // The connection lasts one scan: slot_fileScanFinished disconnects itself, so each call
    // connects anew before the task starts.
    connect(m_scanner, SIGNAL(sig_fileScanFinished(QString, QStringList)), this,
            SLOT(slot_fileScanFinished(QString, QStringList)));
    m_scanner->startTask(TaskThread::FileScan);
}

void PrintList::scanHistory()
{
    m_scanner->setFileScan(qmsdk::Singleton<PathManager>::instance()->historyPath, QStringList());
    m_scanner->setSortType(1);
    // Same shared scanner and signal as scanQueue; this slot also disconnects itself once its
    // result arrives.
    connect(m_scanner, SIGNAL(sig_fileScanFinished(QString, QStringList)), this,
            SLOT(slot_historyFileScanFinished(QString, QStringList)));
    m_scanner->startTask(TaskThread::FileScan);
}

void PrintList::scanFinished(const QString& path, const QStringList& fileList, QStringList& target)
{
    // The first entry's modification time stands for the newest file; an empty result gives 0 and
    // leaves the front stamp as it was.
    const qint64 newest =
        fileList.isEmpty() ? 0 : QFileInfo(fileList.first()).lastModified().toSecsSinceEpoch();
    {
        qmsdk::MutexLocker lock(&m_mutex);
        target = fileList;
        // Raising the front stamp to the newest scanned time keeps later front stamps above every
        // scanned file, so a new front file still sorts first on the next scan.
        m_frontStamp = std::max(m_frontStamp, newest);
    }
    if (!fileList.isEmpty()) {
        qmsdk::Singleton<SystemManager>::instance()->setFileTime(static_cast<unsigned int>(newest));
    }
    qmsdk::Log::instance()->print(1, "Detected %i printable files in %s", int(fileList.size()),
                                  path.toUtf8().constData());
}

void PrintList::slot_fileScanFinished(QString path, QStringList fileList)
{
    disconnect(m_scanner, SIGNAL(sig_fileScanFinished(QString, QStringList)), this,
               SLOT(slot_fileScanFinished(QString, QStringList)));
    scanFinished(path, fileList, m_queueList);
    // Only the queue scan announces the lists as initialized; the history scan signals nothing.
    emit sig_printListInitialized();
}

void PrintList::slot_historyFileScanFinished(QString path, QStringList fileList)
{
    disconnect(m_scanner, SIGNAL(sig_fileScanFinished(QString, QStringList)), this,
               SLOT(slot_historyFileScanFinished(QString, QStringList)));
    scanFinished(path, fileList, m_historyList);
}

void PrintList::addToQueue(const QString& path)
{
    // The file is stamped before it is prepended, so its time already matches its new place at the
    // front.
    stampFront(path);
    {
        qmsdk::MutexLocker lock(&m_mutex);
        m_queueList.prepend(path);
    }
    emit sig_printListChanged(0);
}

void PrintList::moveToQueueFront(const QStringList& paths)
{
    // Going backwards makes paths[0] the last one prepended and stamped: for [a, b], b gets t and
    // a gets t+1, leaving [a, b, ...] in both list and file times. Nothing is announced.
    for (int i = paths.size() - 1; i >= 0; --i) {
        const QString& path = paths.at(i);
        stampFront(path);
        qmsdk::MutexLocker lock(&m_mutex);
        m_queueList.removeAll(path);
        m_queueList.prepend(path);
    }
}

void PrintList::removeQueueFile(const QString& path)
{
    qmsdk::MutexLocker lock(&m_mutex);
    // Only the first occurrence is removed, and no change is announced.
    m_queueList.removeOne(path);
}

// An index past the end changes and announces nothing; a negative one
// changes nothing but is still announced.
void PrintList::removeItem(QStringList& list, int index)
{
    {
        qmsdk::MutexLocker lock(&m_mutex);
        if (index >= list.size())
            return;
        if (index >= 0)
            list.removeAt(index);
    }
    emit sig_printListChanged(index);
}

void PrintList::removeQueueItem(int index) { removeItem(m_queueList, index); }
void PrintList::removeHistoryItem(int index) { removeItem(m_historyList, index); }

void PrintList::addToHistory(const QString& path)
{
    qmsdk::MutexLocker lock(&m_mutex);
    // Already at the front: nothing changes. Elsewhere: moved to the front without trimming.
    // Absent: prepended, then trimmed to kHistoryLimit. History files are never stamped and
    // nothing is announced.
    const int i = m_historyList.indexOf(path);
    if (i == 0)
        return;
    if (i > 0) {
        m_historyList.move(i, 0);
        return;
    }
    m_historyList.prepend(path);
    if (m_historyList.size() > kHistoryLimit)
        m_historyList.removeLast();
}

void PrintList::moveHistoryFileToFront(const QString& path)
{
    qmsdk::MutexLocker lock(&m_mutex);
    const int i = m_historyList.indexOf(path);
    if (i > 0)
        m_historyList.move(i, 0);
}

QStringList PrintList::queueList() const
{
    qmsdk::MutexLocker lock(&m_mutex);
    return m_queueList;
}

QStringList PrintList::historyList() const
{
    qmsdk::MutexLocker lock(&m_mutex);
    return m_historyList;
}

bool PrintList::queueContains(const QString& path) const
{
    qmsdk::MutexLocker lock(&m_mutex);
    return m_queueList.contains(path, Qt::CaseSensitive);
}

int PrintList::queueIndexOf(const QString& path) const
{
    qmsdk::MutexLocker lock(&m_mutex);
    const int i = m_queueList.indexOf(path);
    // A path not in the queue gives 0, the same answer as the front entry.
    return i < 0 ? 0 : i;
}

void PrintList::clearHistory()
{
    qmsdk::MutexLocker lock(&m_mutex);
    m_historyList.clear();
}

int PrintList::requeueFile(const QString& path)
{
    int index;
    {
        qmsdk::MutexLocker lock(&m_mutex);
        index = m_queueList.indexOf(path);
        // -1 for a path not in the queue; nothing is stamped or announced then.
        if (index < 0)
            return -1;
        m_queueList.removeAt(index);
    }
    // The lock is dropped around the file time update, so the path is out of the list while it is
    // stamped and is put back under a second lock.
    stampFront(path);
    {
        qmsdk::MutexLocker lock(&m_mutex);
        m_queueList.prepend(path);
    }
    // The announced index is the path's old position, not its new one at 0.
    emit sig_printListChanged(index);
    return 0;
}

void PrintList::swapQueueItems(int i, int j)
{
    if (i == j)
        return;
    QString a, b;
    {
        qmsdk::MutexLocker lock(&m_mutex);
        // Out-of-range indexes change nothing, which makes moveQueueItemUp(0) and
        // moveQueueItemDown on the last entry do nothing.
        if (i < 0 || j < 0 || i >= m_queueList.size() || j >= m_queueList.size())
            return;
        a = m_queueList.at(i);
        b = m_queueList.at(j);
    }
    const qint64 ta = QFileInfo(a).lastModified().toSecsSinceEpoch();
    const qint64 tb = QFileInfo(b).lastModified().toSecsSinceEpoch();
    // The two files trade modification times, so a rescan gives back the swapped order.
    updateFileAccessTime(a, tb);
    updateFileAccessTime(b, ta);
    qmsdk::MutexLocker lock(&m_mutex);
    // The list may have shrunk while the times were written without the lock, so the indexes are
    // checked again; both are already known to be non-negative.
    if (i < m_queueList.size() && j < m_queueList.size())
        m_queueList.swapItemsAt(i, j);
}

void PrintList::moveQueueItemUp(int index) { swapQueueItems(index - 1, index); }
void PrintList::moveQueueItemDown(int index) { swapQueueItems(index, index + 1); }
void PrintList::swapQueueItemWithFront(int index) { swapQueueItems(0, index); }
