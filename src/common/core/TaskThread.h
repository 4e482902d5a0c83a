// A thread that runs one background job per start and reports its outcome by
// a signal: directory listings, the copying of print files into a folder or
// into the print queue, log copies, Wi-Fi scans and the network set-ups, so
// that the GUI thread never waits on storage or on the network programs.
// The owner sets the job's inputs, calls startTask(type) and takes the
// result from the signal; the same runner can be started again afterwards.
#pragma once
#include <atomic>
#include <QString>
#include <QStringList>
#include <QThread>

#include "RemoteServices.h"
#include "WifiTypes.h"

// What the cloud registration task needs of the maker-cloud client: one
// registration attempt that fills in the code and the token of the record,
// and the writing of a small file.
class CloudRegistrar {
public:
    virtual ~CloudRegistrar() = default;
    virtual int registerPrinter(PrinterInfo_t& info) = 0;
    virtual int writeFile(const std::string& path, const std::string& text) = 0;
};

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
    // kind: "open", "wep" or anything else for WPA.
    void setWifiParams(const QString& ssid, const QString& password, const QString& kind);
    void setHotspotAddress(const QString& ip);
    void setCloudClient(CloudRegistrar* client);
    void setPrinterInfo(const PrinterInfo_t& info);
    // Pause between registration attempts (5000 ms); tests shorten it.
    void setRetryIntervalMs(int ms) { m_retryMs = ms; }

    // Task 1's listing, also usable on the calling thread: the folders and
    // print files of one directory (none in the queue and history folders),
    // in the order of the sort type (0 newest first, 1 by name, 2 oldest
    // first). Empty when the directory does not exist.
    static QStringList sortedPrintFiles(const QString& directory, int sortType);

signals:
    void sig_fileScanFinished(QString path, QStringList result);
    void sig_copyFileToListResult(int);
    void sig_addFileToListResult(int);
    void sig_logSyncFinished(int count);
    void sig_wifiConnectedResult(TaskResult result, QString ssid);
    void sig_wifiConnectedResult(TaskResult result);
    void sig_hotspotStartedResult(TaskResult result);
    void sig_wiredConnectedResult(TaskResult result);
    void sig_wifiScanResult(int count, std::list<wifi_ap_t> list);
    void sig_cloudRegistration(bool registered, PrinterInfo_t info);

protected:
    void run() override;

private:
    void fileScan();
    void printFileList();
    // Tasks 10 and 11 share one body; addToList selects task 11's rules.
    void copyToList(bool addToList);
    // Types 2 and 3: pictures, or videos above 30 KiB.
    void mediaList(bool videos);
    void logSync();
    void wifiScan();
    int writeWpaConfig();
    int wifiConnect();
    void hotspotStart();
    int wiredConnect();
    void cloudRegistration();
    // Runs a program without a shell (arguments split at blanks), waiting
    // up to 30 s for its start and its end: 0, its exit code, or -1 when it
    // did not start or end in time (the time-out flag then tells which).
    int runProcess(const QString& command);

    std::atomic<bool> m_copyQuit;
    bool m_timedOut = false;
    int m_retryMs = 5000;
    QString m_wifiSsid;
    QString m_wifiPassword;
    QString m_wifiKind;
    QString m_hotspotAddress;
    CloudRegistrar* m_cloudClient = nullptr;
    PrinterInfo_t m_printerInfo;
    int m_sortType;
    int m_taskType;
    QString m_directory;
    QStringList m_nameFilters;
    QStringList m_fileList;
    QString m_filePath;
};
