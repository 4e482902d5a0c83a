// The printer's client of the maker's cloud: registration ("/printer/register"),
// a status report every period and at every change ("/printer/status"), the
// registration code file, and model downloads. It does no printer work: its
// owner fills the identity and the status record and installs three callbacks
// (replies, online changes, camera pictures); the client runs the status
// thread and hands every parsed reply to the notify callback.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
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
    // Stores the record as the printer's newest state. An owner whose
    // threads change their own copy of the state stores it under the lock
    // that orders those changes, so the stored record never goes back to an
    // older state, and reports after (reportNewest).
    int setPrinterInfo(const CloudPrinterStatus& status);
    // Stores the record and reports it at once on the caller's thread.
    int updatePrinterInfo(const CloudPrinterStatus& status);
    // Reports the newest stored record at once on the caller's thread.
    int reportNewest();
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
    // Reports run in parallel (the caller's thread, the status thread), and
    // a report may reach the cloud after one that left later, so each
    // carries the stamp of the stored state it was chosen with. A report
    // leaves with the newest stored record, never an older one than a
    // report before it; one that a newer report overtook on its way is
    // followed at once by the newest record, so that the cloud does not
    // keep the older state as the printer's.
    //
    // The newest stored record and its stamp, marked as sent.
    CloudPrinterStatus takeNewest(uint64_t& stamp);
    // A stamp for a report of a record of the caller's own (reportOnce).
    uint64_t stampOwnReport();
    // After an exchange of a report stamped `stamp` (answered: the cloud
    // replied): the newest record, for as long as a newer one overtook.
    void followIfOvertaken(uint64_t stamp, bool answered);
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
    uint64_t m_statusStamp = 0; // under m_statusLock: m_status's state, counted
    uint64_t m_sentStamp = 0;   // under m_statusLock: the newest state a report carried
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
