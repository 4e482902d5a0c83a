// Polar Cloud transfers over libcurl (see DownLoadFile.h).
#include "DownLoadFile.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <thread>
#include <QDir>
#include <QFileInfo>
#include <curl/curl.h>
#include <unistd.h>

#include "Config.h"
#include "CurlTransfer.h"
#include "qmsdk/FileManager.h"
#include "qmsdk/HostRoot.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace {
// A reply longer than this is cut: callers only look at the start of it.
const size_t kReplyLimit = 64 * 1024;

// True when asking again cannot change the answer: a client error of the
// server (other than a time-out, too many requests or a range past the
// end), or a peer whose certificate or name does not check out.
bool refusedForGood(const curltransfer::ResumeResult& r)
{
    if (r.code == CURLE_PEER_FAILED_VERIFICATION || r.code == CURLE_SSL_CACERT_BADFILE)
        return true;
    return r.status >= 400 && r.status < 500 && r.status != 408 && r.status != 416 && r.status != 429;
}
int cancelCheck(void* check, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return (*static_cast<std::function<bool()>*>(check))() ? 1 : 0;
}
} // namespace

std::string polarCaFile()
{
    Config* cfg = qmsdk::Singleton<Config>::instance();
    std::lock_guard<std::recursive_mutex> g(cfg->mutex());
    return cfg->PolarCaFile.isEmpty() ? std::string() : qmsdk::hostPath(cfg->PolarCaFile.toStdString());
}

DownLoadFile::DownLoadFile(int timeout, int connectTimeout)
    : m_timeout(timeout), m_connectTimeout(connectTimeout), m_caFile(polarCaFile())
{
    curl_global_init(CURL_GLOBAL_ALL);
}

DownLoadFile::~DownLoadFile()
{
    curl_global_cleanup();
}

int DownLoadFile::setTimeout(int seconds)
{
    std::lock_guard<std::mutex> g(m_timeoutLock);
    m_timeout = seconds;
    return 0;
}

int DownLoadFile::setConnectTimeout(int seconds)
{
    std::lock_guard<std::mutex> g(m_connectLock);
    m_connectTimeout = seconds;
    return 0;
}

void DownLoadFile::abortDownloadFile(bool abort)
{
    qmsdk::Log::instance()->print(1, "abortDownloadFile %s\n", abort ? "true" : "false");
    std::lock_guard<std::mutex> g(m_abortLock);
    m_abort = abort;
}

int DownLoadFile::timeout()
{
    std::lock_guard<std::mutex> g(m_timeoutLock);
    return m_timeout;
}

int DownLoadFile::connectTimeout()
{
    std::lock_guard<std::mutex> g(m_connectLock);
    return m_connectTimeout;
}

bool DownLoadFile::aborted()
{
    std::lock_guard<std::mutex> g(m_abortLock);
    return m_abort;
}

void DownLoadFile::setCaFile(const std::string& path)
{
    std::lock_guard<std::mutex> g(m_caLock);
    m_caFile = path;
}

std::string DownLoadFile::caFile()
{
    std::lock_guard<std::mutex> g(m_caLock);
    return m_caFile;
}

size_t DownLoadFile::write_func_file(void* data, size_t size, size_t count, void* file)
{
    size_t want = size * count;
    size_t done = fwrite(data, 1, want, static_cast<FILE*>(file));
    if (done < want) {
        qmsdk::Log::instance()->print(0, "write_func_file: save download file failed.\n");
        return size_t(-1);
    }
    return want;
}

size_t DownLoadFile::write_func_buf(void* data, size_t size, size_t count, void* buffer)
{
    auto* out = static_cast<std::string*>(buffer);
    size_t want = size * count;
    if (out->size() < kReplyLimit)
        out->append(static_cast<const char*>(data), std::min(want, kReplyLimit - out->size()));
    return want;
}

int DownLoadFile::downloadFile(const std::string& url, const std::string& path, ProgressCallback progress,
                               void* userData, const qmsdk::FileManager::RenameStep& rename)
{
    // A file of this download's own: another download of the same name (the
    // maker cloud's) never writes into it, nor this one into that one's.
    // Unbuffered: a byte the transfer counts as written is in the file, and a
    // full disk fails the write that meets it, not a later close.
    std::string part;
    FILE* file = curltransfer::openPartFile(path, part);
    if (!file)
        return -1;
    bool ok = false;
    bool storageFull = false;
    bool targetKept = false;
    bool endUnknown = false;
    // Every attempt together: a peer that trickles can hold the one download
    // no longer than this.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kTotalSeconds);
    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        if (curltransfer::fileLength(file) < 0)
            break;
        const long left = long(std::chrono::duration_cast<std::chrono::seconds>(
                                   deadline - std::chrono::steady_clock::now()).count());
        if (left <= 0) {
            printf("download: time limit reached\n");
            fflush(stdout);
            break;
        }
        CURL* curl = curl_easy_init();
        if (!curl)
            break;
        curltransfer::verifiedPeerOptions(curl, url, caFile());
        // A model may take longer than any one figure: an attempt that moves
        // goes on (a server that ignores ranges starts every retry at 0), and
        // the time-out ends one that stalls (less than a byte a second for
        // that long).
        int t = timeout(), ct = connectTimeout();
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, left);
        if (t > 0) {
            curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
            curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(t));
        }
        if (ct > 0)
            curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(ct));
        // The abort flag is read between attempts: it never cuts one short.
        const curltransfer::ResumeResult r =
            curltransfer::resumeAttempt(curl, url, file, progress, userData, nullptr, m_maxBytes);
        curl_easy_cleanup(curl);
        if (r.complete) {
            ok = true;
            break;
        }
        if (r.tooLarge) // asking again brings the same model
            break;
        if (r.endUnknown) { // and the same kind of answer
            endUnknown = true;
            break;
        }
        if (refusedForGood(r)) {
            printf("download refused: %d, HTTP %ld\n", int(r.code), r.status);
            fflush(stdout);
            break;
        }
        // A storage that does not take the bytes will not take them a
        // moment later either; the model is given up at once.
        if (r.writeFailed) {
            storageFull = r.storageFull;
            printf("download not saved: %d\n", int(r.code));
            fflush(stdout);
            break;
        }
        printf("download failed: %d, will try again\n", int(r.code));
        fflush(stdout);
        std::this_thread::sleep_for(std::chrono::milliseconds(m_retryPauseMs));
        if (aborted())
            break;
    }
    if (fclose(file) != 0)
        ok = false;
    // Only a whole file takes the name, synced first; a file of that name
    // stays until then.
    if (ok) {
        const int replaced = qmsdk::FileManager::replaceWith(part, path, rename);
        ok = replaced == 0;
        storageFull = qmsdk::FileManager::storageFull(-replaced);
        targetKept = rename && replaced == -EBUSY;
    }
    if (!ok)
        remove(part.c_str());
    return ok ? 0 : storageFull ? kStorageFull : targetKept ? kTargetKept : endUnknown ? kEndUnknown : -1;
}

int DownLoadFile::postFileForm(const PresignedForm& form, const std::string& filePath, const std::string& contentType,
                               long totalTimeout, long connectTimeout, std::string* replyBuffer)
{
    CURL* curl = curl_easy_init();
    if (!curl)
        return -1;
    // The form's fields come from the server: they travel as form parts,
    // byte for byte, and never through a command line.
    curl_mime* mime = curl_mime_init(curl);
    const std::pair<const char*, const std::string*> fields[] = {
        {"key", &form.key}, {"bucket", &form.bucket}, {"acl", &form.acl},
        {"X-Amz-Algorithm", &form.algorithm}, {"X-Amz-Credential", &form.credential},
        {"X-Amz-Date", &form.date}, {"Policy", &form.policy}, {"X-Amz-Signature", &form.signature}};
    for (const auto& f : fields) {
        curl_mimepart* p = curl_mime_addpart(mime);
        curl_mime_name(p, f.first);
        curl_mime_data(p, f.second->data(), f.second->size());
    }
    curl_mimepart* file = curl_mime_addpart(mime);
    curl_mime_name(file, "file");
    int rc = -1;
    if (curl_mime_filedata(file, filePath.c_str()) == CURLE_OK) {
        curl_mime_type(file, contentType.c_str());
        curltransfer::verifiedPeerOptions(curl, form.url, caFile());
        curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, totalTimeout);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, connectTimeout);
        // A store that stops taking bytes (or never answers) ends the post
        // even where no total limit is set.
        if (m_stallSeconds > 0) {
            curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
            curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(m_stallSeconds));
        }
        if (m_cancelled) {
            curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
            curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &cancelCheck);
            curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &m_cancelled);
        }
        std::string sink;
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &DownLoadFile::write_func_buf);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, replyBuffer ? replyBuffer : &sink);
        long status = 0;
        // The object store answers a refused form (an expired policy, a wrong
        // signature) with an error page: that is no upload.
        if (curltransfer::perform(curl, form.url) == CURLE_OK && curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK
            && status >= 200 && status < 300)
            rc = 0;
    }
    curl_mime_free(mime);
    curl_easy_cleanup(curl);
    return rc;
}

int DownLoadFile::postPictureForm(const std::string& key, const std::string& bucket, const std::string& acl,
                                  const std::string& algorithm, const std::string& credential,
                                  const std::string& date, const std::string& policy, const std::string& signature,
                                  const std::string& url, std::string* replyBuffer)
{
    PresignedForm form{url, key, acl, bucket, algorithm, credential, date, policy, signature};
    return postFileForm(form, latestCameraPicture(), "image/jpeg", 20, 5, replyBuffer);
}

std::string latestCameraPicture()
{
    // The daemon writes its ring of pictures in turn; the newest one is the
    // one last written, not the first listed.
    QDir dir(QString::fromStdString(qmsdk::hostPath("/data/pics")));
    const QFileInfoList files =
        dir.entryInfoList({QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")}, QDir::Files, QDir::Time);
    return files.isEmpty() ? std::string() : files.first().absoluteFilePath().toStdString();
}
