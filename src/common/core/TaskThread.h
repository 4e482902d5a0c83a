// A thread that runs one background job per start and reports its outcome by
// a signal: directory listings and the copying of print files into a folder
// or into the print queue, so that the GUI thread never waits on storage.
// The owner sets the job's inputs, calls startTask(type) and takes the
// result from the signal; the same runner can be started again afterwards.
#pragma once
#include <atomic>
#include <QString>
#include <QStringList>
#include <QThread>

class TaskThread : public QThread {
    Q_OBJECT
public:
    enum TaskType {
        FileScan = 0,
        UsbFileList = 1,
        PictureList = 2,
        VideoList = 3,
        LogSync = 4,
        WifiScan = 5,
        WriteWpaConfig = 6,
        WifiConnect = 7,
        HotspotStart = 8,
        WiredConnect = 9,
        CopyFileToList = 10,
        AddFileToList = 11,
        CloudRegistration = 12,
    };

    TaskThread();
    ~TaskThread() override;

    // Stores the type and starts the thread. A runner whose previous job is
    // still winding down (its result signal already sent) is waited for
    // first, so a start right after a result is never lost.
    void startTask(int type);

    void setFileScan(const QString& directory, const QStringList& filters);
    void setScanPath(const QString& directory);
    void setSortType(int sortType);
    void setCopyQuit(bool quit);
    void setFilePath(const QString& path);
    void setFileList(const QStringList& files);

    // Task 1's listing, also usable on the calling thread: the folders and
    // print files of one directory (none in the queue and history folders),
    // in the order of the sort type (0 newest first, 1 by name, 2 oldest
    // first). Empty when the directory does not exist.
    static QStringList sortedPrintFiles(const QString& directory, int sortType);

signals:
    void sig_fileScanFinished(QString path, QStringList result);
    void sig_copyFileToListResult(int);
    void sig_addFileToListResult(int);

protected:
    void run() override;

private:
    void fileScan();
    void printFileList();
    // Tasks 10 and 11 share one body; addToList selects task 11's rules.
    void copyToList(bool addToList);

    std::atomic<bool> m_copyQuit;
    int m_sortType;
    int m_taskType;
    QString m_directory;
    QStringList m_nameFilters;
    QStringList m_fileList;
    QString m_filePath;
};
