// The update-server conversation: "/update" checks against the endpoints in
// order, package downloads with resume and a digest check, and the
// "/download/feedback" report after each package.
#include "qmupserver/UpdateServer.h"

#include <pthread.h>
#include <chrono>
#include <climits>
#include <cstdio>
#include <json/json.h>
#include <memory>
#include <unistd.h>

#include "PeerReply.h"
#include "qmsdk/Md5Gen.h"
#include "qmupserver/HttpClient.h"

namespace qmupserver {

namespace {

// Used as the only endpoint when the client is constructed with test set; otherwise the production
// list below is tried in order.
const char* const kTestEndpoint = "https://localhost:11002";
const char* const kProductionEndpoints[] = {"https://update.orvane.example:10443",
                                            "https://update2.orvane.example:10443"};
const std::vector<std::string> kHeaders = {"Content-Type: application/json", "Connection: keep-alive"};
const char* const kTimeFormat = "%Y-%m-%d %H:%M:%S";
// Indexed by PackageType value (KERNEL 0 to SOFTWARE 3), so the order here must follow the enum;
// requestText and parseCheckReply both rely on it.
const char* const kVersionKeys[] = {"KernelVersion", "ControlVersion", "LibraryVersion", "SoftwareVersion"};
const char* const kPackageKeys[] = {"KernelPackage", "ControlPackage", "LibraryPackage", "SoftwarePackage"};

// gmtime_r rather than gmtime because checks and downloads format times on their own threads. The
// format gives 19 characters for a four-digit year, so 32 bytes hold it with the terminator.
std::string utcText(time_t t)
{
    struct tm parts;
    gmtime_r(&t, &parts);
    char text[32];
    strftime(text, sizeof text, kTimeFormat, &parts);
    return text;
}

// Gives "major.minor.patch", e.g. 2.10.3 becomes "2.10.3"; the same text goes into check requests
// and feedback reports.
std::string versionText(const PackageVersion& v)
{
    char text[48];
    snprintf(text, sizeof text, "%d.%d.%d", v.major, v.minor, v.patch);
    return text;
}

Json::Value versionObject(const PackageVersion& v)
{
    Json::Value object(Json::objectValue);
    object["Version"] = versionText(v);
    object["BuildTime"] = utcText(v.buildTime);
    return object;
}

// Empty indentation makes the writer emit the whole value on one line. The trailing newline is
// part of every body sent by check and feedback.
std::string compact(const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value) + "\n";
}

std::string stringMember(const Json::Value& object, const char* key)
{
    std::string text;
    peerreply::takeString(object, key, text);
    return text;
}

// ErrorCode outside 200..299 is the server's refusal; absent counts as fine.
bool serverError(const Json::Value& reply, int& code)
{
    return peerreply::takeInt(reply, "ErrorCode", code) && (code < 200 || code > 299);
}

// Measured on the steady clock, so a change of the wall clock during a request does not distort
// the timings check() compares.
long long elapsedMs(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - since)
        .count();
}

} // namespace

UpdateServerImpl::UpdateServerImpl(int timeout, bool test) : m_timeout(timeout)
{
    // setEndpoints can replace this list later; check() walks whatever list is current at the
    // time.
    if (test)
        m_endpoints = {kTestEndpoint};
    else
        m_endpoints.assign(std::begin(kProductionEndpoints), std::end(kProductionEndpoints));
}

UpdateServerImpl::~UpdateServerImpl()
{
    // Both flags are needed: check and feedback transfers stop on m_closing, while a running
    // download's transfer and digest stop on m_cancel. The joins that follow therefore wait at
    // most one progress tick or digest block.
    m_closing = true;
    m_cancel = true;
    if (m_checkThread.joinable())
        m_checkThread.join();
    if (m_downloadThread.joinable())
        m_downloadThread.join();
}

void UpdateServerImpl::setErrorCallback(const ErrorCallback& callback)
{
    m_error = callback;
}

void UpdateServerImpl::setEndpoints(const std::vector<std::string>& endpoints)
{
    m_endpoints = endpoints;
}

void UpdateServerImpl::setCaFile(const std::string& caFile)
{
    m_caFile = caFile;
}

void UpdateServerImpl::notifyError(int code, const std::string& message)
{
    if (m_error)
        m_error(code, message);
}

std::string UpdateServerImpl::requestText(const DeviceInfo& device)
{
    Json::Value request(Json::objectValue);
    request["SN"] = device.sn;
    request["VID"] = device.vid;
    request["PID"] = device.pid;
    request["Name"] = device.name;
    request["OEMName"] = device.oemName;
    request["HardwareVersion"] = versionObject(device.hardware);
    // Versions whose type lies outside KERNEL..SOFTWARE are dropped, which keeps the kVersionKeys
    // index in range. A repeated type overwrites the earlier one under the same key.
    for (const PackageVersion& v : device.packageVersions)
        if (v.type >= KERNEL && v.type <= SOFTWARE)
            request[kVersionKeys[v.type]] = versionObject(v);
    return compact(request);
}

int UpdateServerImpl::parseCheckReply(const std::string& reply, PackageUpdateInfo& result)
{
    Json::Value root;
    if (!peerreply::parseObject(reply, root)) {
        fprintf(stderr, "json parse error\n");
        result.errorCode = -1;
        return -1;
    }
    int code = 0;
    // A refusal still sets result.errorCode to the server's code and returns it, so callers see,
    // for example, 403 rather than -1.
    if (serverError(root, code)) {
        result.errorCode = code;
        result.message = stringMember(root, "Message");
        notifyError(code, result.message.empty() ? "unknown error" : result.message);
        return code;
    }
    result.errorCode = 0;
    result.sessionId = stringMember(root, "SessionID");
    // Packages are read in enum order, so result.packages is in that order. An absent key or a
    // non-object value simply means nothing is offered of that type.
    for (int type = KERNEL; type <= SOFTWARE; ++type) {
        const Json::Value* offered = peerreply::objectMember(root, kPackageKeys[type]);
        if (!offered)
            continue;
        const Json::Value& object = *offered;
        PackageInfo package;
        package.type = PackageType(type);
        package.version = stringMember(object, "Version");
        package.md5 = stringMember(object, "MD5");
        package.url = stringMember(object, "URL");
        // An offer lacking a version, digest or URL is dropped silently, since it could be neither
        // shown, fetched nor checked.
        if (package.version.empty() || package.md5.empty() || package.url.empty())
            continue;
        const std::string built = stringMember(object, "BuildTime");
        if (!built.empty()) {
            struct tm parts = {};
            // tm_isdst of -1 lets mktime decide daylight saving itself. If strptime does not match
            // the whole format, buildTime keeps its 0.
            parts.tm_isdst = -1;
            if (strptime(built.c_str(), kTimeFormat, &parts))
                package.buildTime = mktime(&parts);
        }
        package.description = stringMember(object, "Description");
        fprintf(stderr, "description: %s\n", package.description.c_str());
        result.packages.push_back(package);
    }
    return 0;
}

int UpdateServerImpl::postCheck(const std::string& endpoint, const std::string& body, PackageUpdateInfo& result)
{
    // Cleared first so that no field from an earlier reply survives a failure here.
    result = PackageUpdateInfo();
    HttpRequest request;
    request.timeout = m_timeout;
    request.headers = kHeaders;
    request.caFile = m_caFile;
    // Only the client's end stops a check; cancel() does not.
    request.stop = &m_closing;
    HttpResponse response;
    if (HttpClient::post(endpoint + "/update", body, request, response) != 0) {
        fprintf(stderr, "post check date to url(%s) error, %d, response data, (%s)\n", endpoint.c_str(), -1,
                response.body.c_str());
        notifyError(-1, "post check data error");
        result.errorCode = -1;
        return -1;
    }
    return parseCheckReply(response.body, result);
}

int UpdateServerImpl::check(const DeviceInfo& device, PackageUpdateInfo& result)
{
    result = PackageUpdateInfo();
    if (device.vid.empty() || device.pid.empty() || device.packageVersions.empty()) {
        result.errorCode = -1;
        result.message = "invalid params(vid|pid|packageVersions)";
        fprintf(stderr, "checkUpdate invalid param\n");
        return -1;
    }
    {
        std::lock_guard<std::mutex> lock(m_checkMutex);
        // Stored before any request so that feedback() later reports the device that was actually
        // checked.
        m_device = device;
    }
    const std::string body = requestText(device);
    result.errorCode = -1;
    // ULLONG_MAX means no successful answer yet, so any later successful answer that offers
    // packages beats it.
    unsigned long long best = ULLONG_MAX;
    std::string chosen;
    for (size_t i = 0; i < m_endpoints.size() && !m_closing; ++i) {
        auto started = std::chrono::steady_clock::now();
        PackageUpdateInfo answer;
        int code = postCheck(m_endpoints[i], body, answer);
        unsigned long long took = (unsigned long long)elapsedMs(started);
        // The first endpoint's answer, success or failure, is the starting result. Later endpoints
        // replace it only when they succeed faster and offer packages. Example: endpoint 0 answers
        // in 300 ms and endpoint 1 in 120 ms with two packages, so endpoint 1's answer and URL are
        // taken.
        if (i == 0) {
            if (code == 0) {
                best = took;
                chosen = m_endpoints[i];
            }
            result = answer;
        } else if (code == 0) {
            if (took < best && !answer.packages.empty()) {
                best = took;
                result = answer;
                chosen = m_endpoints[i];
            }
            result.errorCode = 0;
        }
    }
    // m_endpoint is the base URL that feedback() later posts to. It stays empty when no endpoint
    // succeeded, which disables feedback.
    std::lock_guard<std::mutex> lock(m_checkMutex);
    m_endpoint = chosen;
    return result.errorCode;
}

void UpdateServerImpl::checkThreadFunc(UpdateServerImpl* self)
{
    pthread_setname_np(pthread_self(), "update check");
    if (!self) {
        fprintf(stderr, "%s: invalid param\n", "checkThreadFunc");
        return;
    }
    DeviceInfo device;
    CheckCallback callback;
    {
        std::lock_guard<std::mutex> lock(self->m_checkMutex);
        device = self->m_device;
        callback = self->m_checkCallback;
    }
    PackageUpdateInfo result;
    self->check(device, result);
    // Cleared before the callback runs, so the callback sees the client as no longer checking.
    self->m_checking = false;
    if (callback)
        callback(result);
}

int UpdateServerImpl::checkUpdate(const DeviceInfo& device, const CheckCallback& callback)
{
    std::lock_guard<std::mutex> lock(m_checkMutex);
    m_checkCallback = callback;
    m_device = device;
    // A request made while a check runs only replaces the stored device and callback, and no
    // second thread is started.
    if (m_checking)
        return 0;
    // The earlier thread has finished its work but must still be joined: assigning a new
    // std::thread over a joinable one would terminate the program.
    if (m_checkThread.joinable())
        m_checkThread.join();
    m_checking = true;
    try {
        m_checkThread = std::thread(checkThreadFunc, this);
    } catch (const std::system_error& e) {
        m_checking = false;
        fprintf(stderr, "%s: create check thread fail\n", "checkUpdate");
        return e.code().value();
    }
    return 0;
}

void UpdateServerImpl::feedback(PackageType type, const std::string& version, int result)
{
    DeviceInfo device;
    std::string endpoint;
    DownloadInfo info;
    {
        std::lock_guard<std::mutex> lock(m_checkMutex);
        device = m_device;
        endpoint = m_endpoint;
    }
    {
        std::lock_guard<std::mutex> lock(m_downloadMutex);
        info = m_download;
    }
    // A client going away reports nothing more: the report would hold its
    // end for as long as the server takes to answer.
    if (endpoint.empty() || m_closing)
        return;
    // VID, PID and the session cookie come from the download request, while the client's own data
    // comes from the last check.
    Json::Value body(Json::objectValue);
    body["VID"] = info.vid;
    body["PID"] = info.pid;
    body["Type"] = int(type);
    body["Version"] = version;
    body["ClientSN"] = device.sn;
    body["ClientName"] = device.name;
    body["ClientOEM"] = device.oemName;
    // If several versions share this type, the last one wins. If none matches, ClientVersion and
    // ClientBuildTime are left out.
    for (const PackageVersion& v : device.packageVersions) {
        if (v.type == type) {
            body["ClientVersion"] = versionText(v);
            body["ClientBuildTime"] = utcText(v.buildTime);
        }
    }
    body["ClientHardware"] = versionText(device.hardware);
    body["Result"] = result;

    HttpRequest request;
    request.timeout = m_timeout;
    request.headers = kHeaders;
    request.cookie = "SessionID=" + info.sessionId;
    request.caFile = m_caFile;
    request.stop = &m_closing;
    HttpResponse response;
    if (HttpClient::post(endpoint + "/download/feedback", compact(body), request, response) != 0) {
        fprintf(stderr, "%s: post download feedback date error, %d\n", "feedback", -1);
        notifyError(-1, "post download feedfack data error");
        return;
    }
    Json::Value reply;
    if (!peerreply::parseObject(response.body, reply)) {
        fprintf(stderr, "%s: json parse error\n", "feedback");
        return;
    }
    int code = 0;
    if (serverError(reply, code)) {
        fprintf(stderr, "%s: post feedback error, %d\n", "feedback", code);
        const std::string message = stringMember(reply, "Message");
        notifyError(code, message.empty() ? "feedback unknown error" : message);
    }
}

int UpdateServerImpl::downloadPackages(const DownloadInfo& info, const ProgressCallback& progress)
{
    if (info.vid.empty() || info.pid.empty() || info.sessionId.empty() || info.items.empty()) {
        fprintf(stderr, "invaid param\n");
        return -1;
    }
    {
        std::lock_guard<std::mutex> lock(m_downloadMutex);
        m_download = info;
        m_progress = progress;
    }
    HttpRequest request;
    // A 60-second timeout per attempt and up to 50 attempts, each resuming the part file, so one
    // package may take a long time on a poor link.
    request.timeout = 60;
    request.retries = 50;
    request.headers = kHeaders;
    request.cookie = "SessionID=" + info.sessionId;
    request.caFile = m_caFile;
    // A cancel and the client's end both stop the transfer; the progress
    // function only runs as bytes arrive, the stop on every tick.
    request.stop = &m_cancel;
    int result = 0;
    for (const DownloadItem& item : info.items) {
        // Rebuilt for each item so that progress reports carry the item's type. Returning 1 also
        // aborts between network ticks once cancel() has been called.
        request.progress = [this, &item, progress](double total, double received) {
            if (progress)
                progress(item.type, total, received);
            return m_cancel.load() ? 1 : 0;
        };
        HttpResponse response;
        result = HttpClient::download(item.url, item.filePath, request, response);
        // A transfer that completes with a status outside 200..299 counts as a failure like any
        // libcurl error, and whatever was written is removed.
        if (result < 0 || (result == 0 && (response.status < 200 || response.status > 299))) {
            notifyError(-1, response.body);
            fprintf(stderr, "download url (%s) error, %s\n", item.url.c_str(), response.body.c_str());
            result = -1;
            unlink(item.filePath.c_str());
        } else if (result == 1) {
            fprintf(stderr, "download cancelled\n");
        } else if (!item.md5.empty()) {
            const int checked = qmsdk::Md5Gen::checkFile(item.filePath, item.md5, &m_cancel);
            if (m_cancel) {
                // Stopped before the digest was known: a file never checked
                // is not left for anyone to unpack.
                fprintf(stderr, "download cancelled\n");
                unlink(item.filePath.c_str());
                result = 1;
            } else if (checked != 0) {
                // Not what the server offered (damaged or replaced on the
                // way): the file goes before anyone can unpack it.
                fprintf(stderr, "download url (%s) error, md5 mismatch\n", item.url.c_str());
                notifyError(-1, "md5 mismatch");
                unlink(item.filePath.c_str());
                result = -1;
            }
        }
        // Every item is reported, including failures (-1) and cancels (1). The loop then stops at
        // the first item that did not succeed, so later items are neither fetched nor reported.
        feedback(item.type, item.version, result);
        if (result != 0)
            break;
    }
    return result;
}

void UpdateServerImpl::downloadThreadFunc(UpdateServerImpl* self)
{
    pthread_setname_np(pthread_self(), "update download");
    if (!self) {
        fprintf(stderr, "%s: invalid param\n", "downloadThreadFunc");
        return;
    }
    DownloadInfo info;
    ProgressCallback progress;
    FinishedCallback finished;
    {
        std::lock_guard<std::mutex> lock(self->m_downloadMutex);
        info = self->m_download;
        progress = self->m_progress;
        finished = self->m_finished;
    }
    int result = self->downloadPackages(info, progress);
    // Cleared before the finished callback, in the same way as m_checking, so the callback
    // observes the client as idle.
    self->m_downloading = false;
    if (finished)
        finished(result, result == 0 ? "download success" : result == 1 ? "download canceled" : "download error");
}

int UpdateServerImpl::download(const DownloadInfo& info, const ProgressCallback& progress,
                               const FinishedCallback& finished)
{
    // As with checks, a call during a running download only replaces the stored info and
    // callbacks.
    std::lock_guard<std::mutex> lock(m_downloadMutex);
    m_download = info;
    m_progress = progress;
    m_finished = finished;
    if (m_downloading)
        return 0;
    if (m_downloadThread.joinable())
        m_downloadThread.join();
    // After the client's end has begun, no new download thread is started.
    if (m_closing)
        return -1;
    // Reset here, before the thread starts, so that a cancel() from an earlier download does not
    // stop this one at once.
    m_cancel = false;
    m_downloading = true;
    try {
        m_downloadThread = std::thread(downloadThreadFunc, this);
    } catch (const std::system_error& e) {
        m_downloading = false;
        fprintf(stderr, "%s: download thread create fail, %d\n", "download", e.code().value());
        return e.code().value();
    }
    return 0;
}

int UpdateServerImpl::cancel()
{
    // Only flags the running download: its transfer stops at the next progress tick, or its digest
    // at the next block, and downloadPackages then returns 1.
    m_cancel = true;
    return 0;
}

} // namespace qmupserver
