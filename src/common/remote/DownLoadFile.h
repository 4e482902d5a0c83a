// The libcurl transfer object of the Polar Cloud client: resumable model
// downloads (a ".part" file, up to 50 attempts, a stall limit and an abort flag
// that other threads may change between attempts) and multipart posts of a
// file to a presigned upload form. Every peer is verified (certificate chain
// and host name) against the Polar CA file of the configuration, or the
// system's store when none is set.
#pragma once
#include <functional>
#include <mutex>
#include <string>

#include "qmsdk/FileManager.h"

// One presigned POST form: its URL and the eight fields the object store
// checks, sent in this order before the file.
struct PresignedForm {
    std::string url, key, acl, bucket, algorithm, credential, date, policy, signature;
};

class DownLoadFile {
public:
    typedef int (*ProgressCallback)(void* userData, double dlTotal, double dlNow, double ulTotal, double ulNow);

    DownLoadFile(int timeout, int connectTimeout);
    ~DownLoadFile();
    DownLoadFile(const DownLoadFile&) = delete;
    DownLoadFile& operator=(const DownLoadFile&) = delete;

    // How long an attempt may go without moving (less than a byte a
    // second) before it is given up; one that moves is never cut.
    int setTimeout(int seconds);
    int setConnectTimeout(int seconds);
    void abortDownloadFile(bool abort);

    // The PEM file of the authorities peers are checked against; "" for the
    // system's store. Set from the configuration when constructed.
    void setCaFile(const std::string& path);

    // 0 when the file is at path, kStorageFull when the storage did not take
    // it, -1 otherwise (nothing left behind either way). Only a
    // 2xx answer is taken as the file; a refusal that repeating cannot change
    // (a client error of the server, an untrusted certificate), a model
    // beyond the size cap and one whose end cannot be told (kEndUnknown) end
    // the attempts at once. rename, when given, puts
    // the whole file in place (FileManager::replaceWith's step): its -EBUSY,
    // a target that must stay, is kTargetKept.
    int downloadFile(const std::string& url, const std::string& path, ProgressCallback progress, void* userData,
                     const qmsdk::FileManager::RenameStep& rename = qmsdk::FileManager::RenameStep());

    // Posts the newest picture of the camera's ring to the form.
    int postPictureForm(const std::string& key, const std::string& bucket, const std::string& acl,
                        const std::string& algorithm, const std::string& credential, const std::string& date,
                        const std::string& policy, const std::string& signature, const std::string& url,
                        std::string* replyBuffer);
    // Posts one file to the form (pictures and time-lapse videos); 0 when the
    // server took it (2xx). Besides the total time-out, a post is given up
    // when less than a byte a second moved for the stall limit, and cut short
    // when the cancel check answers true (asked about once a second).
    int postFileForm(const PresignedForm& form, const std::string& filePath, const std::string& contentType,
                     long totalTimeout, long connectTimeout, std::string* replyBuffer);

    static size_t write_func_file(void* data, size_t size, size_t count, void* file);
    static size_t write_func_buf(void* data, size_t size, size_t count, void* buffer);

    void setStallLimit(int seconds) { m_stallSeconds = seconds; }
    void setCancelCheck(std::function<bool()> cancelled) { m_cancelled = std::move(cancelled); }
    static constexpr int kStallSeconds = 30;

    // The most bytes a model may hold; a longer one is refused.
    void setMaxBytes(long long bytes) { m_maxBytes = bytes; }
    static constexpr long long kMaxModelBytes = 1LL << 30;

    // The pause between failed attempts (1 s; tests shorten it).
    void setRetryPauseMs(int ms) { m_retryPauseMs = ms; }
    static constexpr int kMaxAttempts = 50;
    // The longest all attempts of one model may take together (seconds).
    static constexpr int kTotalSeconds = 2 * 3600;
    static constexpr int kStorageFull = -2;
    static constexpr int kTargetKept = -3;
    // The answer gave no length, and nothing else told where the model ends
    // (plain HTTP/1.x, neither chunked nor ranged): it may be cut short, and
    // asking again brings the same kind of answer.
    static constexpr int kEndUnknown = -4;

private:
    int timeout();
    int connectTimeout();
    bool aborted();
    std::string caFile();

    std::mutex m_timeoutLock, m_connectLock, m_abortLock, m_caLock;
    int m_timeout;
    int m_connectTimeout;
    bool m_abort = false;
    int m_retryPauseMs = 1000;
    long long m_maxBytes = kMaxModelBytes; // set before a download, on its thread
    int m_stallSeconds = kStallSeconds;    // set before a post, on its thread
    std::function<bool()> m_cancelled;     // likewise
    std::string m_caFile;
};

// The CA file of Polar Cloud transfers: the configuration's PolarCaFile on
// this machine's root, or "" (the system's store) when none is set.
std::string polarCaFile();

// The newest picture of the camera daemon's ring ("/data/pics"), or "".
std::string latestCameraPicture();
