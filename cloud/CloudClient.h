// The printer's client of the maker's cloud: registration ("/printer/register"),
// a status report every period and at every change ("/printer/status"), the
// registration code file, and model downloads. It does no printer work: its
// owner fills the identity and the status record and installs three callbacks
// (replies, online changes, camera pictures); the client runs the status
// thread and hands every parsed reply to the notify callback.
#pragma once
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "CloudHttpClient.h"
#include "CloudTypes.h"

class CloudClient {
public:
    typedef void (*NotifyCallback)(void* user, StatusRsp* rsp);
    typedef void (*ConnectionCallback)(void* user);
    typedef void (*SnapshotCallback)(void* user, std::string& path);

    CloudClient(const std::string& baseUrl, int period, int timeout);
    ~CloudClient();
    CloudClient(const CloudClient&) = delete;
    CloudClient& operator=(const CloudClient&) = delete;

    // The file holds exactly six characters: anything else leaves code as it is.
    static int readRegistrationCode(const std::string& path, std::string& code);
    static int writeFile(const std::string& path, const std::string& text);

    int registerPrinter(PrinterInfo_t& info);
    // Clears a stop and runs the status thread.
    int start();
    // Ends every transfer of the client at once and joins the status thread;
    // the client then sends nothing (registration and reports fail) until
    // start() or reopen().
    int stop();
    // Like stop() but returns at once, without joining: any thread may call it.
    void cancel();
    // Clears a stop without starting the status thread (to register first).
    void reopen();

    int getIdentity(PrinterInfo_t& info);
    int setIdentity(const PrinterInfo_t& info);
    int getPrinterInfo(CloudPrinterStatus& status);
    int setPrinterInfo(const CloudPrinterStatus& status);
    // Stores the record and reports it at once on the caller's thread.
    int updatePrinterInfo(const CloudPrinterStatus& status);
    // Reports a record once, on the caller's thread, without keeping it as
    // the one the periodic reports carry (the answer to one job).
    int reportOnce(const CloudPrinterStatus& status);
    int getPeriod();
    int setPeriod(int seconds);
    bool isOnline();
    void setOnline(bool online);
    int setNotifyCallback(NotifyCallback cb, void* user);
    int setConnectionChangeCallback(ConnectionCallback cb, void* user);
    int setSnapShotCallback(SnapshotCallback cb, void* user);
    std::string getSnapshot();
    int downloadFile(const std::string& serverPath, const std::string& localPath,
                     CloudHttpClient::ProgressFunc progress, void* ptr, const std::atomic<bool>* abort = nullptr,
                     const qmsdk::FileManager::RenameStep& rename = qmsdk::FileManager::RenameStep());
    int getTimeout();
    int setTimeout(int timeout);
    void setCaFile(const std::string& path);

    static std::string buildStatusJson(const CloudPrinterStatus& status);
    static int parseStatusReply(const std::string& text, StatusRsp& rsp);

private:
    int postStatus(CloudPrinterStatus status);
    // One transfer of a report; marks the client on or off line; true when the
    // reply was received.
    bool exchange(CloudPrinterStatus& status, std::string& reply);
    void takeSnapshot();
    void encodeSnapshot(const std::string& path);
    void statusThread();
    // Waits the report period, or until stop().
    void sleepPeriod();
    void callNotify(StatusRsp* rsp);

    CloudHttpClient m_http;
    std::string m_baseUrl;

    std::mutex m_identityLock;
    PrinterInfo_t m_identity;
    std::mutex m_statusLock;
    CloudPrinterStatus m_status;
    std::mutex m_periodLock;
    int m_period;
    std::mutex m_notifyLock;
    NotifyCallback m_notify = nullptr;
    void* m_notifyUser = nullptr;
    std::mutex m_connectionLock;
    bool m_online = false;
    ConnectionCallback m_connection = nullptr;
    void* m_connectionUser = nullptr;
    std::mutex m_snapshotLock;
    SnapshotCallback m_snapshot = nullptr;
    void* m_snapshotUser = nullptr;
    std::string m_picture;

    // The status thread ends, and every transfer of the client is cut, at
    // the next transfer progress or sleep tick once m_stop is set; it stays
    // set until start() or reopen().
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::mutex m_sleepLock;
    std::condition_variable m_sleepWake;
};
