// libcurl side of the maker-cloud client (see CloudHttpClient.h). Messages go
// to standard output, as the rest of the cloud library's do.
#include "CloudHttpClient.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include <curl/curl.h>

namespace {

const int kDownloadAttempts = 50;

size_t writeMemory(char* data, size_t size, size_t count, void* user)
{
    auto* reply = static_cast<std::string*>(user);
    const size_t bytes = size * count;
    try {
        reply->append(data, bytes);
    } catch (const std::bad_alloc&) {
        return 0; // fails the transfer
    }
    return bytes;
}

int abortCheck(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto* abort = static_cast<const std::atomic<bool>*>(user);
    return abort && abort->load() ? 1 : 0;
}

// Options every request shares: the peer is verified, only HTTP(S) is spoken.
void commonOptions(CURL* curl, const std::string& url, const std::string& caFile)
{
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.empty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
}

// One download attempt: the server's answer decides, before the first body
// byte is written, whether the body continues the ".part" file (206 starting
// exactly at its length) or replaces it (200, the whole file).
struct Attempt {
    FILE* file = nullptr;
    long offset = 0;
    long status = 0;
    std::string contentRange;
    bool decided = false;
    bool ok = false;
    bool restartNext = false; // the ".part" is of no use for the next attempt
    CloudHttpClient::ProgressFunc progress = nullptr;
    void* ptr = nullptr;
    const std::atomic<bool>* abort = nullptr;
};

std::string trimmed(std::string s)
{
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' '))
        s.pop_back();
    size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    return s.substr(i);
}

size_t readHeader(char* data, size_t size, size_t count, void* user)
{
    auto* a = static_cast<Attempt*>(user);
    const std::string line(data, size * count);
    if (line.compare(0, 5, "HTTP/") == 0) {
        const size_t sp = line.find(' ');
        a->status = sp == std::string::npos ? 0 : strtol(line.c_str() + sp + 1, nullptr, 10);
        a->contentRange.clear();
    } else if (strncasecmp(line.c_str(), "Content-Range:", 14) == 0) {
        a->contentRange = trimmed(line.substr(14));
    }
    return size * count;
}

void truncateFile(FILE* f)
{
    fflush(f);
    if (ftruncate(fileno(f), 0) != 0)
        printf("truncate download file failed: %s\n", strerror(errno));
}

// Decides what the body means; false when it must not be written.
bool decide(Attempt* a)
{
    a->decided = true;
    if (a->status == 416) { // the range lies beyond the file: start over
        a->restartNext = true;
        return false;
    }
    if (a->status < 200 || a->status >= 300) {
        printf("download refused by the server: HTTP %ld\n", a->status);
        return false;
    }
    if (a->status == 206) {
        const std::string expect = "bytes " + std::to_string(a->offset) + "-";
        if (a->contentRange.compare(0, expect.size(), expect) != 0) {
            printf("download: range \"%s\" does not continue at %ld\n", a->contentRange.c_str(), a->offset);
            a->restartNext = true;
            return false;
        }
        return true;
    }
    // A whole body: whatever the ".part" held is replaced.
    if (a->offset > 0) {
        printf("download: the server sent the whole file, starting over\n");
        truncateFile(a->file);
        a->offset = 0;
    }
    return true;
}

size_t writeFile(char* data, size_t size, size_t count, void* user)
{
    auto* a = static_cast<Attempt*>(user);
    if (!a->decided && !(a->ok = decide(a)))
        return 0;
    if (!a->ok)
        return 0;
    const size_t written = fwrite(data, size, count, a->file);
    if (written < count) {
        printf("save download file failed: %d\n", ferror(a->file));
        return 0;
    }
    return size * count;
}

int downloadProgress(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal, curl_off_t ulnow)
{
    auto* a = static_cast<Attempt*>(user);
    if (a->abort && a->abort->load())
        return 1;
    if (a->progress)
        return a->progress(a->ptr, double(dltotal), double(dlnow), double(ultotal), double(ulnow));
    return 0;
}

long fileLength(FILE* f)
{
    fflush(f);
    struct stat st;
    if (fstat(fileno(f), &st) != 0)
        return -1;
    return long(st.st_size);
}

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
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

} // namespace

CloudHttpClient::CloudHttpClient(int timeout) : m_timeout(timeout)
{
    curl_global_init(CURL_GLOBAL_ALL);
}

CloudHttpClient::~CloudHttpClient()
{
    curl_global_cleanup();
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

CloudHttpClient::Settings CloudHttpClient::settings()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return Settings{m_timeout, m_caFile};
}

int CloudHttpClient::post(const std::string& url, const std::vector<std::string>& headers,
                          const std::string& body, std::string& reply, const std::atomic<bool>* abort)
{
    reply.clear();
    CURL* curl = curl_easy_init();
    if (!curl) {
        printf("curl_easy_init failed\n");
        return -1;
    }
    const Settings s = settings();
    struct curl_slist* list = nullptr;
    for (const std::string& h : headers)
        list = curl_slist_append(list, h.c_str());
    commonOptions(curl, url, s.caFile);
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
    const CURLcode rc = curl_easy_perform(curl);
    if (rc != CURLE_OK)
        reply.clear();
    curl_slist_free_all(list);
    curl_easy_cleanup(curl);
    return rc == CURLE_OK ? 0 : -1;
}

int CloudHttpClient::get(const std::string& url, std::string& reply, const std::atomic<bool>* abort)
{
    reply.clear();
    CURL* curl = curl_easy_init();
    if (!curl) {
        printf("curl_easy_init failed\n");
        return -1;
    }
    const Settings s = settings();
    commonOptions(curl, url, s.caFile);
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    if (s.timeout > 0)
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(s.timeout));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeMemory);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abortCheck);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, abort);
    const CURLcode rc = curl_easy_perform(curl);
    if (rc != CURLE_OK)
        reply.clear();
    curl_easy_cleanup(curl);
    return rc == CURLE_OK ? 0 : -1;
}

int CloudHttpClient::download(const std::string& url, const std::string& path, ProgressFunc progress, void* ptr,
                              const std::atomic<bool>* abort)
{
    const std::string partPath = path + ".part";
    // The ".part" remembers which URL it holds the beginning of: the bytes of
    // another job are never continued into this file.
    const std::string sourcePath = partPath + ".url";
    FILE* file = fopen(partPath.c_str(), "ab");
    if (!file)
        return -1;
    if (readAll(sourcePath) != url) {
        truncateFile(file);
        std::ofstream(sourcePath, std::ios::binary | std::ios::trunc) << url;
    }

    int result = -1;
    for (int attempt = 0; attempt < kDownloadAttempts; ++attempt) {
        Attempt a;
        a.file = file;
        a.offset = fileLength(file);
        a.progress = progress;
        a.ptr = ptr;
        a.abort = abort;
        if (a.offset < 0)
            break;
        CURL* curl = curl_easy_init();
        if (!curl)
            break;
        const Settings s = settings();
        commonOptions(curl, url, s.caFile);
        // A model may take longer than one request's time-out: the limit is
        // on connecting and on a stalled transfer, not on the whole file.
        if (s.timeout > 0) {
            curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(s.timeout));
            curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
            curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(s.timeout));
        }
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, readHeader);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, &a);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeFile);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &a);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, downloadProgress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &a);
        curl_easy_setopt(curl, CURLOPT_RESUME_FROM_LARGE, curl_off_t(a.offset));
        CURLcode rc = curl_easy_perform(curl);
        curl_easy_cleanup(curl);
        // An empty body never reached the write function: judge the answer now.
        if (rc == CURLE_OK && !a.decided && !(a.ok = decide(&a)))
            rc = CURLE_WRITE_ERROR;
        if (rc == CURLE_OK && a.ok) {
            result = 0;
            break;
        }
        // libcurl itself refuses a whole body where it asked for the rest.
        if (rc == CURLE_RANGE_ERROR)
            printf("download: the server does not resume, starting over\n");
        if (a.restartNext || rc == CURLE_RANGE_ERROR)
            truncateFile(file);
        if (abort && abort->load())
            break;
        printf("download failed: %d, will try again\n", int(rc));
        fflush(stdout);
        if (!sleepUnlessAborted(1000, abort))
            break;
    }
    fclose(file);
    if (result == 0) {
        if (rename(partPath.c_str(), path.c_str()) != 0) {
            printf("rename download file failed: %s\n", strerror(errno));
            result = -1;
        } else {
            unlink(sourcePath.c_str());
        }
    }
    return result;
}
