// The print queue and the print history: two lists of print-file paths,
// newest first, whose order is carried by the files' modification times so
// that a directory scan after a restart gives the same order back. Every
// operation that puts a file at the front of the queue stamps it with the
// current time first.
#pragma once
#include <QObject>
#include <QString>
#include <QStringList>

#include "qmsdk/Mutex.h"

class TaskThread;

class PrintList : public QObject {
    Q_OBJECT
public:
    PrintList();
    ~PrintList() override;

    void scanQueue();
    void scanHistory();

    void addToQueue(const QString& path);
    void moveToQueueFront(const QStringList& paths);
    void removeQueueFile(const QString& path);
    void removeQueueItem(int index);
    void removeHistoryItem(int index);
    void addToHistory(const QString& path);
    void moveHistoryFileToFront(const QString& path);

    QStringList queueList() const;
    QStringList historyList() const;
    bool queueContains(const QString& path) const;
    int queueIndexOf(const QString& path) const;
    void clearHistory();
    int requeueFile(const QString& path);
    void swapQueueItems(int i, int j);
    void moveQueueItemUp(int index);
    void moveQueueItemDown(int index);
    void swapQueueItemWithFront(int index);

    // The history keeps at most this many entries in memory.
    static constexpr int kHistoryLimit = 100;

signals:
    void sig_printListInitialized();
    void sig_printListChanged(int index);

public slots:
    void slot_fileScanFinished(QString path, QStringList fileList);
    void slot_historyFileScanFinished(QString path, QStringList fileList);

private:
    void scanFinished(const QString& path, const QStringList& fileList, QStringList& target);
    void stampFront(const QString& path);
    void removeItem(QStringList& list, int index);

    QStringList m_queueList;
    QStringList m_historyList;
    TaskThread* m_scanner;
    qint64 m_frontStamp; // the latest time given to a file put at the front
    // The lists are changed from the GUI thread, the print job's thread and
    // the copy tasks' threads; each operation holds this for its duration.
    mutable qmsdk::Mutex m_mutex;
};
