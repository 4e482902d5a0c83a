// The update-server client: asks the maker's update server which packages
// (kernel, motion-board firmware, library, program) are offered for this
// printer, downloads the chosen ones with resume and retries, checks each
// against the digest the server offered, and reports each download's
// outcome back to the server. Checks and downloads run on threads of their
// own and answer through callbacks on those threads. The client's end stops
// both (a transfer within libcurl's next progress tick, however slow the
// peer; a digest between blocks) and joins them: no thread of it outlives it.
#pragma once
#include <atomic>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qmupserver {

enum PackageType { KERNEL = 0, CONTROL = 1, LIBRARY = 2, SOFTWARE = 3 };

struct PackageVersion {
    PackageType type = KERNEL;
    int major = 0;
    int minor = 0;
    int patch = 0;
    time_t buildTime = 0;
};

struct DeviceInfo {
    std::string sn, vid, pid, name, oemName;
    PackageVersion hardware;
    std::vector<PackageVersion> packageVersions;
};

struct PackageInfo {
    PackageType type = KERNEL;
    time_t buildTime = 0;
    std::string version, md5, url, description;
};
using PackageInfoList = std::vector<PackageInfo>;

struct PackageUpdateInfo {
    int errorCode = 0;
    std::string message;
    std::string sessionId;
    PackageInfoList packages;
};

struct DownloadItem {
    PackageType type = KERNEL;
    std::string version, url, filePath;
    std::string md5; // the offered digest; a finished file must match it
};

struct DownloadInfo {
    std::string vid, pid, sessionId;
    std::vector<DownloadItem> items;
};

using ErrorCallback = std::function<void(int code, const std::string& message)>;
using CheckCallback = std::function<void(const PackageUpdateInfo& info)>;
using ProgressCallback = std::function<void(PackageType type, double total, double received)>;
using FinishedCallback = std::function<void(int result, const std::string& message)>;

class UpdateServerImpl {
public:
    UpdateServerImpl(int timeout, bool test);
    ~UpdateServerImpl();

    void setErrorCallback(const ErrorCallback& callback);
    // The base URLs tried in order, and the CA file the servers' certificates
    // are checked against (empty: the system's store).
    void setEndpoints(const std::vector<std::string>& endpoints);
    void setCaFile(const std::string& caFile);

    int check(const DeviceInfo& device, PackageUpdateInfo& result);
    int checkUpdate(const DeviceInfo& device, const CheckCallback& callback);
    int downloadPackages(const DownloadInfo& info, const ProgressCallback& progress);
    int download(const DownloadInfo& info, const ProgressCallback& progress, const FinishedCallback& finished);
    int cancel();

    // The request text of a check (compact JSON, keys in order).
    static std::string requestText(const DeviceInfo& device);
    // Reads one reply of "/update" into the result; its code.
    int parseCheckReply(const std::string& reply, PackageUpdateInfo& result);

private:
    int postCheck(const std::string& endpoint, const std::string& body, PackageUpdateInfo& result);
    void feedback(PackageType type, const std::string& version, int result);
    void notifyError(int code, const std::string& message);
    static void checkThreadFunc(UpdateServerImpl* self);
    static void downloadThreadFunc(UpdateServerImpl* self);

    int m_timeout;
    std::vector<std::string> m_endpoints;
    std::string m_caFile;
    std::string m_endpoint;
    ErrorCallback m_error;
    DeviceInfo m_device;
    CheckCallback m_checkCallback;
    std::thread m_checkThread;
    std::atomic<bool> m_checking{false};
    DownloadInfo m_download;
    ProgressCallback m_progress;
    FinishedCallback m_finished;
    std::thread m_downloadThread;
    std::atomic<bool> m_downloading{false};
    std::atomic<bool> m_cancel{false};  // the running download's stop (cancel())
    std::atomic<bool> m_closing{false}; // every transfer's and digest's stop, as the client goes
    std::mutex m_checkMutex;
    std::mutex m_downloadMutex;
};

class UpdateServer {
public:
    UpdateServer(int timeout, bool test) : m_impl(std::make_shared<UpdateServerImpl>(timeout, test)) {}
    void setErrorCallback(const ErrorCallback& cb) { m_impl->setErrorCallback(cb); }
    void setEndpoints(const std::vector<std::string>& endpoints) { m_impl->setEndpoints(endpoints); }
    void setCaFile(const std::string& caFile) { m_impl->setCaFile(caFile); }
    int check(const DeviceInfo& device, PackageUpdateInfo& result) { return m_impl->check(device, result); }
    int checkUpdate(const DeviceInfo& device, const CheckCallback& cb) { return m_impl->checkUpdate(device, cb); }
    int download(const DownloadInfo& info, const ProgressCallback& progress)
    {
        return m_impl->downloadPackages(info, progress);
    }
    int download(const DownloadInfo& info, const ProgressCallback& progress, const FinishedCallback& finished)
    {
        return m_impl->download(info, progress, finished);
    }
    int cancel() { return m_impl->cancel(); }

private:
    std::shared_ptr<UpdateServerImpl> m_impl;
};

} // namespace qmupserver
