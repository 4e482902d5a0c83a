// The small HTTP layer under the maker-cloud client: a JSON POST, a GET and a
// resumable download of one URL into a local file, over libcurl's easy
// interface. A request borrows a transfer handle from the client's few kept
// ones (or a new one when all are lent), so one object serves the status
// thread, the front's thread and the download thread at once, and a handle
// keeps its connection to the cloud (HTTP keep-alive) between reports: the
// TLS state is built once, not once a report, and dropped once the CA file
// holds something else (a connection or a TLS session, once checked, is
// never checked again). Peers are always verified (certificate chain and host name)
// against the configured CA file, or the system's store when none is set.
#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include <curl/curl.h>

#include "qmsdk/FileManager.h"

class CloudHttpClient {
public:
    // Progress of a download: (pointer, total to download, downloaded, total
    // to upload, uploaded); a non-zero result aborts the transfer.
    typedef int (*ProgressFunc)(void* ptr, double dltotal, double dlnow, double ultotal, double ulnow);

    explicit CloudHttpClient(int timeout);
    ~CloudHttpClient();
    CloudHttpClient(const CloudHttpClient&) = delete;
    CloudHttpClient& operator=(const CloudHttpClient&) = delete;

    int getTimeout();
    int setTimeout(int timeout);
    // The PEM file of the certificate authorities the cloud is checked
    // against; empty for the system's store.
    void setCaFile(const std::string& path);
    std::string caFile();

    // 0 when the transfer completed (whatever the HTTP status), else -1 with
    // an empty reply. A set abort flag ends the transfer early (-1), and so
    // does a reply longer than peerreply::kReplyLimit (64 KiB).
    int post(const std::string& url, const std::vector<std::string>& headers, const std::string& body,
             std::string& reply, const std::atomic<bool>* abort = nullptr);
    int get(const std::string& url, std::string& reply, const std::atomic<bool>* abort = nullptr);

    // Fetches url into path through a hidden file of this download's own
    // beside it (".<name>.XXXXXX.part"), each attempt asking for the rest of
    // what the ones before it brought; up to 50 attempts a second apart,
    // all within the total time limit. A refusal that asking again cannot
    // change (a client error of the server, a peer that does not verify) and
    // a model beyond the size cap end the attempts at once. 0 when the whole
    // file stands at path; kStorageFull when the storage did not take it, -1
    // for any other failure. On failure path is untouched and the part file
    // is removed. rename, when given, puts the whole file in place
    // (FileManager::replaceWith's step): its -EBUSY, a target that must stay,
    // is kTargetKept.
    int download(const std::string& url, const std::string& path, ProgressFunc progress, void* ptr,
                 const std::atomic<bool>* abort = nullptr,
                 const qmsdk::FileManager::RenameStep& rename = qmsdk::FileManager::RenameStep());

    // The most bytes a model may hold, and the longest all attempts of one
    // model download may take together (seconds). Tests make them small.
    void setDownloadLimits(long long maxBytes, int totalSeconds);
    static constexpr long long kMaxModelBytes = 1LL << 30;
    static constexpr int kDownloadSeconds = 2 * 3600;
    static constexpr int kStorageFull = -2;
    static constexpr int kTargetKept = -3;

private:
    struct Settings {
        int timeout;
        std::string caFile;
        long long maxBytes;
        int downloadSeconds;
    };
    Settings settings();

    // A handle kept for the next request, and what the CA file held when it
    // was last lent (see caFileIdentity in the .cpp).
    struct KeptHandle {
        CURL* curl;
        std::string caIdentity;
    };
    // A handle of the kept ones last lent under this CA file, reset, or a new
    // one; nullptr when libcurl has none to give. Kept handles lent under
    // another file are freed. Every borrowed handle is given back.
    CURL* borrowHandle(const std::string& caIdentity);
    void giveBack(CURL* curl, const std::string& caIdentity);
    class Loan;

    std::mutex m_handlesMutex; // guards m_idleHandles
    std::vector<KeptHandle> m_idleHandles;
    std::mutex m_mutex; // guards m_timeout and m_caFile
    int m_timeout;
    std::string m_caFile;
    long long m_maxBytes = kMaxModelBytes;
    int m_downloadSeconds = kDownloadSeconds;
};
