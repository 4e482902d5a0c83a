// libcurl side of the maker-cloud client (see CloudHttpClient.h). Messages go
// to standard output, as the rest of the cloud library's do.
#include "CloudHttpClient.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>
#include <unistd.h>

#include <curl/curl.h>

#include "CurlTransfer.h"
#include "PeerReply.h"
#include "qmsdk/FileManager.h"

using curltransfer::verifiedPeerOptions;

namespace {

const int kDownloadAttempts = 50;

// A reply beyond the cap fails the transfer: a peer streaming without end
// cannot grow the program.
size_t writeMemory(char* data, size_t size, size_t count, void* user)
{
    return peerreply::appendCapped(*static_cast<std::string*>(user), data, size * count);
}

int abortCheck(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto* abort = static_cast<const std::atomic<bool>*>(user);
    return abort && abort->load() ? 1 : 0;
}

// True when asking again cannot change the answer: a client error of the
// server (other than a time-out, too many requests or a range past the end),
// or a peer whose certificate or name does not check out.
bool refusedForGood(const curltransfer::ResumeResult& r)
{
    if (r.code == CURLE_PEER_FAILED_VERIFICATION || r.code == CURLE_SSL_CACERT_BADFILE)
        return true;
    return r.status >= 400 && r.status < 500 && r.status != 408 && r.status != 416 && r.status != 429;
}

bool sleepUnlessAborted(int ms, const std::atomic<bool>* abort)
{
    for (int waited = 0; waited < ms; waited += 50) {
        if (abort && abort->load())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return !(abort && abort->load());
}

// What the CA file holds: its bytes, hashed; empty for the system's store.
// A kept connection was checked against the file of its handshake, and a new
// connection that resumes a kept TLS session is not checked at all: a handle
// is lent again only under the file it was last lent under, so that a CA file
// replaced in place is believed from the next request on.
std::string caFileIdentity(const std::string& path)
{
    if (path.empty())
        return std::string();
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "unreadable";
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::to_string(std::hash<std::string>()(bytes.str()));
}

// Handles kept for the next request: one for each thread that asks at once
// (the status thread, the front's and a download); more are made when all
// are lent, and freed when given back.
const size_t kKeptHandles = 3;

} // namespace

// A borrowed handle, given back however the request ends.
class CloudHttpClient::Loan {
public:
    Loan(CloudHttpClient& owner, const std::string& caFile)
        : m_owner(owner), m_caIdentity(caFileIdentity(caFile)), m_curl(owner.borrowHandle(m_caIdentity))
    {
    }
    ~Loan()
    {
        if (m_curl)
            m_owner.giveBack(m_curl, m_caIdentity);
    }
    Loan(const Loan&) = delete;
    Loan& operator=(const Loan&) = delete;
    CURL* get() const { return m_curl; }

private:
    CloudHttpClient& m_owner;
    const std::string m_caIdentity;
    CURL* m_curl;
};

CloudHttpClient::CloudHttpClient(int timeout) : m_timeout(timeout)
{
    curl_global_init(CURL_GLOBAL_ALL);
}

CloudHttpClient::~CloudHttpClient()
{
    for (const KeptHandle& kept : m_idleHandles)
        curl_easy_cleanup(kept.curl);
    curl_global_cleanup();
}

// A new handle for each report left a little behind in the reporting
// thread's malloc arena, every time, for the first hours of an idle printer
// (about 200 kB over 500 reports); a kept handle builds its state once.
CURL* CloudHttpClient::borrowHandle(const std::string& caIdentity)
{
    CURL* found = nullptr;
    std::vector<CURL*> stale;
    {
        std::lock_guard<std::mutex> lock(m_handlesMutex);
        while (!m_idleHandles.empty()) {
            const KeptHandle kept = m_idleHandles.back();
            m_idleHandles.pop_back();
            if (kept.caIdentity == caIdentity) {
                found = kept.curl;
                break;
            }
            stale.push_back(kept.curl);
        }
    }
    // Freed outside the lock: a connection's close may take a moment.
    for (CURL* curl : stale)
        curl_easy_cleanup(curl);
    return found ? found : curl_easy_init();
}

void CloudHttpClient::giveBack(CURL* curl, const std::string& caIdentity)
{
    // Every option back to its default (the connection, the TLS session and
    // the resolver's cache stay, for requests under the same CA file): nothing of the last request, its callbacks'
    // data on a stack that is gone, its headers or its body, reaches the next.
    curl_easy_reset(curl);
    {
        std::lock_guard<std::mutex> lock(m_handlesMutex);
        if (m_idleHandles.size() < kKeptHandles) {
            m_idleHandles.push_back(KeptHandle{curl, caIdentity});
            return;
        }
    }
    curl_easy_cleanup(curl);
}

int CloudHttpClient::getTimeout()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_timeout;
}

int CloudHttpClient::setTimeout(int timeout)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_timeout = timeout;
    return 0;
}

void CloudHttpClient::setCaFile(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_caFile = path;
}

std::string CloudHttpClient::caFile()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_caFile;
}

void CloudHttpClient::setDownloadLimits(long long maxBytes, int totalSeconds)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_maxBytes = maxBytes;
    m_downloadSeconds = totalSeconds;
}

CloudHttpClient::Settings CloudHttpClient::settings()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return Settings{m_timeout, m_caFile, m_maxBytes, m_downloadSeconds};
}

int CloudHttpClient::post(const std::string& url, const std::vector<std::string>& headers,
                          const std::string& body, std::string& reply, const std::atomic<bool>* abort)
{
    reply.clear();
    const Settings s = settings();
    Loan loan(*this, s.caFile);
    CURL* curl = loan.get();
    if (!curl) {
        printf("curl_easy_init failed\n");
        return -1;
    }
    struct curl_slist* list = nullptr;
    for (const std::string& h : headers)
        list = curl_slist_append(list, h.c_str());
    verifiedPeerOptions(curl, url, s.caFile);
    if (list)
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
    if (s.timeout > 0)
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(s.timeout));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeMemory);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abortCheck);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, abort);
    const CURLcode rc = curltransfer::perform(curl, url);
    if (rc != CURLE_OK)
        reply.clear();
    curl_slist_free_all(list);
    return rc == CURLE_OK ? 0 : -1;
}

int CloudHttpClient::get(const std::string& url, std::string& reply, const std::atomic<bool>* abort)
{
    reply.clear();
    const Settings s = settings();
    Loan loan(*this, s.caFile);
    CURL* curl = loan.get();
    if (!curl) {
        printf("curl_easy_init failed\n");
        return -1;
    }
    verifiedPeerOptions(curl, url, s.caFile);
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    if (s.timeout > 0)
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(s.timeout));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeMemory);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abortCheck);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, abort);
    const CURLcode rc = curltransfer::perform(curl, url);
    if (rc != CURLE_OK)
        reply.clear();
    return rc == CURLE_OK ? 0 : -1;
}

int CloudHttpClient::download(const std::string& url, const std::string& path, ProgressFunc progress, void* ptr,
                              const std::atomic<bool>* abort, const qmsdk::FileManager::RenameStep& rename)
{
    // A file of this download's own, begun empty: the bytes of another job
    // (a Polar Cloud download of the same name) are never continued into it,
    // nor are this job's written into that one's.
    std::string partPath;
    FILE* file = curltransfer::openPartFile(path, partPath);
    if (!file)
        return -1;

    int result = -1;
    bool storageFull = false;
    bool targetKept = false;
    // Every attempt together: a peer that trickles can hold the model no
    // longer than this.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(settings().downloadSeconds);
    for (int attempt = 0; attempt < kDownloadAttempts; ++attempt) {
        if (curltransfer::fileLength(file) < 0)
            break;
        const long left = long(std::chrono::duration_cast<std::chrono::seconds>(
                                   deadline - std::chrono::steady_clock::now()).count());
        if (left <= 0) {
            printf("download: time limit reached\n");
            break;
        }
        const Settings s = settings();
        Loan loan(*this, s.caFile);
        CURL* curl = loan.get();
        if (!curl)
            break;
        verifiedPeerOptions(curl, url, s.caFile);
        // A model may take longer than one request's time-out: that limit is
        // on connecting and on a stalled transfer; the whole download has
        // the time that is left.
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, left);
        if (s.timeout > 0) {
            curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(s.timeout));
            curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
            curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(s.timeout));
        }
        const curltransfer::ResumeResult r =
            curltransfer::resumeAttempt(curl, url, file, progress, ptr, abort, s.maxBytes);
        if (r.complete) {
            result = 0;
            break;
        }
        if (abort && abort->load())
            break;
        // A model beyond the cap, one whose end cannot be told, or a disk
        // that refuses it, does not get better by asking again.
        if (r.tooLarge || r.endUnknown || r.writeFailed) {
            storageFull = r.storageFull;
            break;
        }
        if (refusedForGood(r)) {
            printf("download refused: %d, HTTP %ld\n", int(r.code), r.status);
            fflush(stdout);
            break;
        }
        printf("download failed: %d, will try again\n", int(r.code));
        fflush(stdout);
        if (!sleepUnlessAborted(1000, abort))
            break;
    }
    if (fclose(file) != 0)
        result = -1;
    if (result == 0) {
        // Synced, then renamed over the target (FileManager::replaceWith).
        const int replaced = qmsdk::FileManager::replaceWith(partPath, path, rename);
        if (replaced != 0) {
            result = -1;
            storageFull = qmsdk::FileManager::storageFull(-replaced);
            targetKept = rename && replaced == -EBUSY;
        }
    }
    // A failed download leaves nothing behind: the disk does not keep what
    // a broken or hostile peer sent.
    if (result != 0)
        unlink(partPath.c_str());
    return result == 0 ? 0 : storageFull ? kStorageFull : targetKept ? kTargetKept : -1;
}
