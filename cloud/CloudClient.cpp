// The maker-cloud client (see CloudClient.h). Failures are return values and
// a line on standard output; the status thread never stops on a failed
// transfer, it marks the client off line and tries again after the period.
#include "CloudClient.h"

#include <pthread.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include <json/json.h>

#include "PeerReply.h"
#include "base64.h"

namespace {

// Every JSON post of the client (registration and status) sends this one header, so the cloud
// reads each body as JSON.
const std::vector<std::string> kJsonHeader = {"Content-Type: application/json"};

// Writes the value on a single line with no indentation and with non-ASCII text left as raw UTF-8,
// then adds a newline, so each body sent ends in "\n".
std::string compact(const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, value) + "\n";
}

} // namespace

// A timeout of zero or less falls back to 10 for the HTTP client; the period is stored as given
// and read anew before each sleep of the status thread.
CloudClient::CloudClient(const std::string& baseUrl, int period, int timeout)
    : m_http(timeout > 0 ? timeout : 10), m_baseUrl(baseUrl), m_period(period)
{
}

// Stopping here cancels any transfer in flight and joins the status thread before the members it
// uses go away.
CloudClient::~CloudClient()
{
    stop();
}

// Only a file of exactly six bytes is accepted: up to 31 are read, so "123456\n" gives n = 7 and
// fails, and so does a file of 40 bytes (n = 31).
int CloudClient::readRegistrationCode(const std::string& path, std::string& code)
{
    FILE* f = fopen(path.c_str(), "rb");
    if (!f)
        return -1;
    char buffer[32];
    const size_t n = fread(buffer, 1, 31, f);
    fclose(f);
    if (n != 6)
        return -1;
    code.assign(buffer, 6);
    return 0;
}

// The file is created or truncated; once it has opened, the result is 0 whatever fwrite wrote.
int CloudClient::writeFile(const std::string& path, const std::string& text)
{
    FILE* f = fopen(path.c_str(), "wb");
    if (!f)
        return -1;
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);
    return 0;
}

int CloudClient::registerPrinter(PrinterInfo_t& info)
{
    // Either SN or MAC must be present, and ExtruderSepCount must lie in 1..ExtruderCount: with 2
    // extruders a count of 3 is rejected before anything is sent.
    if (info.Vid.empty() || info.Pid.empty() || (info.SN.empty() && info.MAC.empty()) || info.Version.empty()
        || info.PrinterType.empty() || info.Measure.empty() || info.ExtruderCount < 1 || info.ExtruderSepCount < 1
        || info.ExtruderSepCount > info.ExtruderCount) {
        printf("invalid printer info\n");
        return -1;
    }
    Json::Value body(Json::objectValue);
    body["RegistrationCode"] = info.RegistrationCode;
    body["PrinterName"] = info.PrinterName;
    body["Vid"] = info.Vid;
    body["Pid"] = info.Pid;
    body["SN"] = info.SN;
    body["MAC"] = info.MAC;
    body["PrinterType"] = info.PrinterType;
    body["Measure"] = info.Measure;
    body["ExtruderCount"] = info.ExtruderCount;
    body["ExtruderSepCount"] = info.ExtruderSepCount;
    body["Version"] = info.Version;
    body["AuthToken"] = info.AuthToken;

    std::string reply;
    // Passing &m_stop lets stop() end this transfer at its next progress tick; a client already
    // stopped sends nothing.
    if (m_stop || m_http.post(m_baseUrl + "/printer/register", kJsonHeader, compact(body), reply, &m_stop) != 0) {
        printf("register printer failed\n");
        return -1;
    }
    Json::Value root;
    if (!peerreply::parseObject(reply, root)) {
        printf("parse json error\n");
        return -1;
    }
    // The default 200 makes a reply without ErrorCode count as accepted; any other code fails,
    // with the Message printed when present.
    int code = 200;
    if (peerreply::takeInt(root, "ErrorCode", code) && code != 200) {
        std::string message;
        if (peerreply::takeString(root, "Message", message))
            printf("message: %s\n", message.c_str());
        return -1;
    }
    // Only RegistrationCode decides success; the results for AuthToken and PrinterName are not
    // checked, and the whole record then becomes the stored identity.
    if (!peerreply::takeString(root, "RegistrationCode", info.RegistrationCode)) {
        printf("regisgter: no RegistrationCode\n");
        return -1;
    }
    peerreply::takeString(root, "AuthToken", info.AuthToken);
    peerreply::takeString(root, "PrinterName", info.PrinterName);
    setIdentity(info);

    // The callback is copied under m_connectionLock and called after release, so it may call
    // isOnline() or setOnline() without locking that mutex twice. Unlike exchange(), it fires even
    // when the client was already on line.
    ConnectionCallback cb;
    void* user;
    {
        std::lock_guard<std::mutex> lock(m_connectionLock);
        m_online = true;
        cb = m_connection;
        user = m_connectionUser;
    }
    if (cb)
        cb(user);
    return 0;
}

// A joinable thread means the client is already running, so the call returns 0. Otherwise the stop
// flag is cleared first, so a client stopped earlier can start again.
int CloudClient::start()
{
    if (m_thread.joinable())
        return 0;
    m_stop = false;
    try {
        m_thread = std::thread(&CloudClient::statusThread, this);
    } catch (const std::system_error& e) {
        printf("create thread failed: %s\n", e.what());
        return -1;
    }
    return 0;
}

// Setting the flag under m_sleepLock means sleepPeriod() cannot test its predicate, miss the
// change, then wait out a whole period; notify_all then ends the wait at once.
void CloudClient::cancel()
{
    {
        std::lock_guard<std::mutex> lock(m_sleepLock);
        m_stop = true;
    }
    m_sleepWake.notify_all();
}

int CloudClient::stop()
{
    // Every transfer of the client ends at its next progress tick, the
    // registration and a caller's report as well as the status thread's,
    // and none starts until start() or reopen(): a stop never waits for a
    // cloud that holds a request.
    cancel();
    if (m_thread.joinable())
        m_thread.join();
    return 0;
}

// Clears the stop flag only when no thread is left to join. After stop() the thread has been
// joined, so reporting resumes; after a cancel() alone the flag stays set until that thread is
// joined.
void CloudClient::reopen()
{
    if (!m_thread.joinable())
        m_stop = false;
}

int CloudClient::getIdentity(PrinterInfo_t& info)
{
    std::lock_guard<std::mutex> lock(m_identityLock);
    info = m_identity;
    return 0;
}

int CloudClient::setIdentity(const PrinterInfo_t& info)
{
    std::lock_guard<std::mutex> lock(m_identityLock);
    m_identity = info;
    return 0;
}

int CloudClient::getPrinterInfo(CloudPrinterStatus& status)
{
    std::lock_guard<std::mutex> lock(m_statusLock);
    status = m_status;
    return 0;
}

// Each store raises m_statusStamp. Reports compare it with m_sentStamp to tell whether a newer
// record has been taken since theirs.
int CloudClient::setPrinterInfo(const CloudPrinterStatus& status)
{
    std::lock_guard<std::mutex> lock(m_statusLock);
    m_status = status;
    ++m_statusStamp;
    return 0;
}

// The record reported is the newest stored one when the post is built, which can already be newer
// than the one passed in here.
int CloudClient::updatePrinterInfo(const CloudPrinterStatus& status)
{
    setPrinterInfo(status);
    return reportNewest();
}

int CloudClient::reportNewest()
{
    uint64_t stamp = 0;
    const int rc = postStatus(takeNewest(stamp));
    followIfOvertaken(stamp, rc == 0);
    return rc;
}

// Posts the caller's record as given rather than the stored one, yet records it as the report of
// the current stamp, so the status thread does not follow it with the same state.
int CloudClient::reportOnce(const CloudPrinterStatus& status)
{
    const uint64_t stamp = stampOwnReport();
    const int rc = postStatus(status);
    followIfOvertaken(stamp, rc == 0);
    return rc;
}

// m_sentStamp only moves forward. A report that takes stamp 5 after another has taken 6 leaves it
// at 6, which tells the first one it was overtaken.
CloudPrinterStatus CloudClient::takeNewest(uint64_t& stamp)
{
    std::lock_guard<std::mutex> lock(m_statusLock);
    stamp = m_statusStamp;
    if (m_sentStamp < stamp)
        m_sentStamp = stamp;
    return m_status;
}

uint64_t CloudClient::stampOwnReport()
{
    // The caller's record was copied from a state no older than the stored
    // one: it counts as that state's report.
    std::lock_guard<std::mutex> lock(m_statusLock);
    if (m_sentStamp < m_statusStamp)
        m_sentStamp = m_statusStamp;
    return m_statusStamp;
}

// Example: report A takes stamp 5; while its post runs, report B takes 6 and sets m_sentStamp to
// 6. When A is answered it sees 6 > 5 and posts the newest record (stamp 6). It keeps doing so
// while still newer stamps were taken during each post, and it stops on a failed post or a stop.
void CloudClient::followIfOvertaken(uint64_t stamp, bool answered)
{
    // Only an answered report is followed: an unanswered one marked the
    // client off line, and the status thread reports the newest record
    // within its period. The reply of every exchange, the overtaken one's
    // included, was handed on: a command it carried is acted on once.
    while (answered && !m_stop) {
        {
            std::lock_guard<std::mutex> lock(m_statusLock);
            if (m_sentStamp <= stamp)
                return;
        }
        answered = postStatus(takeNewest(stamp)) == 0;
    }
}

int CloudClient::getPeriod()
{
    std::lock_guard<std::mutex> lock(m_periodLock);
    return m_period;
}

int CloudClient::setPeriod(int seconds)
{
    std::lock_guard<std::mutex> lock(m_periodLock);
    m_period = seconds;
    return 0;
}

bool CloudClient::isOnline()
{
    std::lock_guard<std::mutex> lock(m_connectionLock);
    return m_online;
}

void CloudClient::setOnline(bool online)
{
    std::lock_guard<std::mutex> lock(m_connectionLock);
    m_online = online;
}

int CloudClient::setNotifyCallback(NotifyCallback cb, void* user)
{
    std::lock_guard<std::mutex> lock(m_notifyLock);
    m_notify = cb;
    m_notifyUser = user;
    return 0;
}

int CloudClient::setConnectionChangeCallback(ConnectionCallback cb, void* user)
{
    std::lock_guard<std::mutex> lock(m_connectionLock);
    m_connection = cb;
    m_connectionUser = user;
    return 0;
}

int CloudClient::setSnapShotCallback(SnapshotCallback cb, void* user)
{
    std::lock_guard<std::mutex> lock(m_snapshotLock);
    m_snapshot = cb;
    m_snapshotUser = user;
    return 0;
}

// Returns a copy of the base64 picture made by the last takeSnapshot(), or an empty string when
// that call found no image.
std::string CloudClient::getSnapshot()
{
    std::lock_guard<std::mutex> lock(m_snapshotLock);
    return m_picture;
}

// serverPath is appended to the base URL. Cancellation goes through the caller's abort flag, not
// m_stop, so stop() does not end a download.
int CloudClient::downloadFile(const std::string& serverPath, const std::string& localPath,
                              CloudHttpClient::ProgressFunc progress, void* ptr, const std::atomic<bool>* abort,
                              const qmsdk::FileManager::RenameStep& rename)
{
    return m_http.download(m_baseUrl + serverPath, localPath, progress, ptr, abort, rename);
}

int CloudClient::getTimeout() { return m_http.getTimeout(); }
int CloudClient::setTimeout(int timeout) { return m_http.setTimeout(timeout); }
void CloudClient::setCaFile(const std::string& path) { m_http.setCaFile(path); }

// Float fields are widened to double for Json::Value. Only entries 0 and 1 of the temperature
// arrays are sent, so CurTemps and TargetTemps always have two elements.
std::string CloudClient::buildStatusJson(const CloudPrinterStatus& s)
{
    Json::Value detail(Json::objectValue);
    detail["PrinterName"] = s.PrinterName;
    detail["RegistrationCode"] = s.DetailRegistrationCode;
    detail["FirmwareVersion"] = s.FirmwareVersion;
    detail["PrinterType"] = s.PrinterType;
    detail["Measure"] = s.Measure;
    detail["IPAddress"] = s.IPAddress;
    detail["Door"] = s.Door;
    detail["Filament"] = s.Filament;
    detail["CumulativeFilament"] = double(s.CumulativeFilament);
    detail["JobID"] = s.JobID;
    detail["JobStatus"] = s.JobStatus;
    detail["JobErrorCode"] = s.JobErrorCode;
    detail["GcodePath"] = s.GcodePath;
    detail["GcodeName"] = s.GcodeName;
    detail["TmpModel"] = s.TmpModel;
    detail["Support"] = s.Support;
    detail["PrintProgress"] = double(s.PrintProgress);
    detail["Duration"] = s.Duration;
    detail["PlatformCurTemp"] = s.PlatformCurTemp;
    detail["PlatformTargetTemp"] = s.PlatformTargetTemp;
    detail["DownloadProgress"] = double(s.DownloadProgress);
    detail["EstimateTime"] = double(s.EstimateTime);
    detail["EstimateLengthRight"] = double(s.EstimateLengthRight);
    detail["EstimateLengthLeft"] = double(s.EstimateLengthLeft);
    Json::Value cur(Json::arrayValue), target(Json::arrayValue);
    cur.append(s.CurTemps[0]);
    cur.append(s.CurTemps[1]);
    target.append(s.TargetTemps[0]);
    target.append(s.TargetTemps[1]);
    detail["CurTemps"] = cur;
    detail["TargetTemps"] = target;

    Json::Value top(Json::objectValue);
    top["RegistrationCode"] = s.RegistrationCode;
    top["SN"] = s.SN;
    top["MAC"] = s.MAC;
    top["AuthToken"] = s.AuthToken;
    top["Status"] = s.Status;
    top["ErrorCode"] = s.ErrorCode;
    top["Message"] = s.Message;
    top["Detail"] = detail;
    top["Snapshot"] = s.Snapshot;
    return compact(top);
}

// The fields a caller acts on are cleared first, so a reply lacking Command or Data leaves them
// empty. ErrorCode stays 0 when absent, and the job fields are read only when "Data" is an object.
int CloudClient::parseStatusReply(const std::string& text, StatusRsp& rsp)
{
    rsp.ErrorCode = 0;
    rsp.Message.clear();
    rsp.AuthToken.clear();
    rsp.RegistrationCode.clear();
    rsp.Command.clear();
    rsp.JobID.clear();
    rsp.GcodePath.clear();
    Json::Value root;
    if (!peerreply::parseObject(text, root)) {
        printf("parse json error\n");
        return -1;
    }
    using peerreply::takeString;
    peerreply::takeInt(root, "ErrorCode", rsp.ErrorCode);
    takeString(root, "Message", rsp.Message);
    takeString(root, "AuthToken", rsp.AuthToken);
    takeString(root, "PrinterName", rsp.PrinterName);
    takeString(root, "RegistrationCode", rsp.RegistrationCode);
    takeString(root, "Command", rsp.Command);
    if (const Json::Value* data = peerreply::objectMember(root, "Data")) {
        takeString(*data, "JobID", rsp.JobID);
        takeString(*data, "GcodePath", rsp.GcodePath);
        takeString(*data, "GcodeName", rsp.GcodeName);
        takeString(*data, "TmpModel", rsp.TmpModel);
        takeString(*data, "Support", rsp.Support);
        peerreply::takeFloat(*data, "EstimateTime", rsp.EstimateTime);
        peerreply::takeFloat(*data, "EstimateLengthRight", rsp.EstimateLengthRight);
        peerreply::takeFloat(*data, "EstimateLengthLeft", rsp.EstimateLengthLeft);
    }
    return 0;
}

// m_picture is cleared first, so on any failure below the snapshot sent is empty. Reads of 4096
// bytes repeat until end of file and retry on EINTR.
void CloudClient::encodeSnapshot(const std::string& path)
{
    m_picture.clear();
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        printf("open image file (%s) failed: %s\n", path.c_str(), strerror(errno));
        return;
    }
    struct stat st;
    if (fstat(fd, &st) != 0) {
        printf("stat image file failed: %s\n", strerror(errno));
        close(fd);
        return;
    }
    std::string bytes;
    bytes.reserve(size_t(st.st_size) + 1);
    char block[4096];
    for (;;) {
        const ssize_t n = read(fd, block, sizeof block);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            printf("stat image file failed: %s\n", strerror(errno));
            close(fd);
            return;
        }
        if (n == 0)
            break;
        bytes.append(block, size_t(n));
    }
    close(fd);
    base64_encode(reinterpret_cast<const unsigned char*>(bytes.data()), unsigned(bytes.size()), m_picture);
}

// m_snapshotLock is held across the callback and the encoding, so getSnapshot() waits for a
// finished picture. A callback that calls getSnapshot() or setSnapShotCallback() would lock the
// same mutex twice.
void CloudClient::takeSnapshot()
{
    std::lock_guard<std::mutex> lock(m_snapshotLock);
    std::string path;
    if (m_snapshot) {
        m_snapshot(m_snapshotUser, path);
        struct stat st;
        // A path the callback names that does not exist counts as no picture, not as an error.
        if (!path.empty() && stat(path.c_str(), &st) != 0)
            path.clear();
    } else {
        printf("not snapshot cb\n");
    }
    if (path.empty())
        m_picture.clear();
    else
        encodeSnapshot(path);
}

// Each exchange takes a fresh snapshot and writes it into the caller's record, so status must be a
// copy the caller can change.
bool CloudClient::exchange(CloudPrinterStatus& status, std::string& reply)
{
    if (m_stop) // stopped: nothing goes out
        return false;
    takeSnapshot();
    status.Snapshot = getSnapshot();
    const bool ok =
        m_http.post(m_baseUrl + "/printer/status", kJsonHeader, buildStatusJson(status), reply, &m_stop) == 0;
    // A failure caused by stop() leaves the on-line flag as it was and fires no callback.
    if (!ok && m_stop) // ended by stop(), not by the cloud
        return false;
    ConnectionCallback cb = nullptr;
    void* user = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_connectionLock);
        // The callback fires only on a change: three failed posts in a row mark the client off
        // line once and call back once.
        if (m_online != ok) {
            m_online = ok;
            cb = m_connection;
            user = m_connectionUser;
        }
    }
    if (cb)
        cb(user);
    return ok;
}

void CloudClient::callNotify(StatusRsp* rsp)
{
    NotifyCallback cb;
    void* user;
    {
        std::lock_guard<std::mutex> lock(m_notifyLock);
        cb = m_notify;
        user = m_notifyUser;
    }
    if (cb)
        cb(user, rsp);
}

// Takes the record by value because exchange() writes the snapshot into it. The notify callback
// runs on success and on failure alike; after a failure its record holds nothing parsed from a
// reply.
int CloudClient::postStatus(CloudPrinterStatus status)
{
    std::string reply;
    StatusRsp rsp;
    const bool ok = exchange(status, reply);
    if (ok)
        parseStatusReply(reply, rsp);
    callNotify(&rsp);
    return ok ? 0 : -1;
}

// Each pass takes the newest record with its stamp, posts it, and hands the parsed reply to the
// notify callback. It then applies a new name or token from the cloud, follows the report if it
// was overtaken, and sleeps for the period. A failed or unparsable exchange skips straight to the
// sleep.
void CloudClient::statusThread()
{
    pthread_setname_np(pthread_self(), "cloud status");
    while (!m_stop) {
        uint64_t stamp = 0;
        CloudPrinterStatus status = takeNewest(stamp);
        std::string reply;
        // Each reply is read into a record of its own and handed on once: a
        // failed exchange has no reply, so nothing an earlier one carried (a
        // "cancel") is acted on again.
        StatusRsp rsp;
        // A reply that does not parse counts as unanswered, even though exchange() has already
        // marked the client on line.
        const bool answered = exchange(status, reply) && parseStatusReply(reply, rsp) == 0;
        if (m_stop)
            break;
        if (!answered) {
            sleepPeriod();
            continue;
        }
        // A name the cloud assigns is stored in both the identity and the status record, and the
        // stamp is raised so the next report carries it.
        if (!rsp.PrinterName.empty() && status.PrinterName != rsp.PrinterName) {
            PrinterInfo_t identity;
            getIdentity(identity);
            identity.PrinterName = rsp.PrinterName;
            setIdentity(identity);
            std::lock_guard<std::mutex> lock(m_statusLock);
            m_status.PrinterName = rsp.PrinterName;
            ++m_statusStamp;
        }
        // A new token is adopted at once and reported with; a reply without
        // one keeps the token the printer holds. The reply that brings it is
        // handed on like any other (its command, the owner's copy of the token).
        // The period is kept all the same: a cloud that names a new token in
        // every reply gets one extra report per period, not a report at once
        // after every reply.
        if (!rsp.AuthToken.empty() && status.AuthToken != rsp.AuthToken) {
            {
                std::lock_guard<std::mutex> lock(m_statusLock);
                m_status.AuthToken = rsp.AuthToken;
                ++m_statusStamp;
            }
            callNotify(&rsp);
            // The newest record goes at once: this pass's report needs no
            // follow-up of its own.
            reportNewest();
            sleepPeriod();
            continue;
        }
        callNotify(&rsp);
        // The reply has already been handed on, so a follow-up post sends only the newer record
        // and its own reply.
        followIfOvertaken(stamp, true);
        sleepPeriod();
    }
}

// The period is read on every sleep, so setPeriod() takes effect from the next pass. A period of
// zero or less gives no wait between passes, and a stop ends any wait at once.
void CloudClient::sleepPeriod()
{
    std::unique_lock<std::mutex> lock(m_sleepLock);
    m_sleepWake.wait_for(lock, std::chrono::seconds(getPeriod()), [this] { return m_stop.load(); });
}
