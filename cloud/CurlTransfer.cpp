// Peer checks and the resumable download attempt shared by the cloud
// clients (see CurlTransfer.h). Messages go to standard output, as the rest
// of the cloud library's do.
#include "CurlTransfer.h"

#include <qmsdk/FileManager.h>
#include <qmsdk/HostRoot.h>

#include <arpa/inet.h>
#include <openssl/ssl.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace curltransfer {

namespace {

// The state of one attempt: the server's answer decides, before the first
// body byte is written, whether the body continues the file (206 starting
// exactly at its length) or replaces it (200, the whole file).
struct Attempt {
    CURL* curl = nullptr;
    FILE* file = nullptr;
    long offset = 0;
    long status = 0;
    bool http1 = false;           // an HTTP/1.x answer, whose body may end with the connection
    bool chunked = false;         // its body comes in chunks, ended by the last one
    bool tlsWatched = false;      // its connection's TLS close is seen (tlsClosed)
    std::string contentRange;
    long long contentLength = -1; // of this answer's body; -1 when not given
    long long maxBytes = 0;   // 0: no cap
    long long written = 0;    // body bytes of this attempt in the file
    bool tooLarge = false;
    bool decided = false;
    bool ok = false;
    bool restartNext = false; // the file is of no use for the next attempt
    bool writeFailed = false;
    bool storageFull = false;
    ProgressFunc progress = nullptr;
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

// Whether the peer closed the TLS session of the transfer running on this
// thread (its close_notify alert was read). libcurl takes a connection that
// ends without it as the end of a body without a length; only this alert
// tells such a body's end from a broken connection.
thread_local bool tlsClosed = false;

void watchTlsAlerts(const SSL*, int where, int ret)
{
    if ((where & SSL_CB_READ_ALERT) == SSL_CB_READ_ALERT && (ret & 0xff) == SSL_AD_CLOSE_NOTIFY)
        tlsClosed = true;
}

// Watches the TLS session of the answer's connection for the peer's close
// (an OpenSSL session; a new connection or one kept from an earlier request).
void watchTlsClose(Attempt* a)
{
    struct curl_tlssessioninfo* info = nullptr;
    a->tlsWatched = false;
    if (curl_easy_getinfo(a->curl, CURLINFO_TLS_SSL_PTR, &info) == CURLE_OK && info
        && info->backend == CURLSSLBACKEND_OPENSSL && info->internals) {
        SSL_set_info_callback(static_cast<SSL*>(info->internals), watchTlsAlerts);
        a->tlsWatched = true;
    }
}

size_t readHeader(char* data, size_t size, size_t count, void* user)
{
    auto* a = static_cast<Attempt*>(user);
    const std::string line(data, size * count);
    if (line.compare(0, 5, "HTTP/") == 0) {
        const size_t sp = line.find(' ');
        a->status = sp == std::string::npos ? 0 : strtol(line.c_str() + sp + 1, nullptr, 10);
        a->http1 = line.compare(0, 7, "HTTP/1.") == 0;
        a->chunked = false;
        a->contentRange.clear();
        a->contentLength = -1;
        watchTlsClose(a);
    } else if (strncasecmp(line.c_str(), "Transfer-Encoding:", 18) == 0) {
        a->chunked = strcasestr(line.c_str() + 18, "chunked") != nullptr;
    } else if (strncasecmp(line.c_str(), "Content-Range:", 14) == 0) {
        a->contentRange = trimmed(line.substr(14));
    } else if (strncasecmp(line.c_str(), "Content-Length:", 15) == 0) {
        const std::string value = trimmed(line.substr(15));
        char* end = nullptr;
        errno = 0;
        const long long n = strtoll(value.c_str(), &end, 10);
        a->contentLength = errno == 0 && end != value.c_str() && *end == '\0' && n >= 0 ? n : -1;
    }
    return size * count;
}

// False (and too large) when the announced body would make the file, from
// the offset it continues, longer than the cap.
bool announcedFits(Attempt* a, long long from)
{
    if (a->maxBytes > 0 && a->contentLength >= 0 && from + a->contentLength > a->maxBytes) {
        printf("download refused: %lld bytes announced, more than %lld\n", from + a->contentLength, a->maxBytes);
        a->tooLarge = true;
        return false;
    }
    return true;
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
        return announcedFits(a, a->offset);
    }
    // A whole body: whatever the file held is replaced.
    if (!announcedFits(a, 0))
        return false;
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
    // A body longer than it said, or without a length: cut at the cap.
    if (a->maxBytes > 0 && a->offset + a->written + (long long)(size * count) > a->maxBytes) {
        printf("download refused: more than %lld bytes\n", a->maxBytes);
        a->tooLarge = true;
        return 0;
    }
    a->written += (long long)(size * count);
    const size_t written = fwrite(data, size, count, a->file);
    if (written < count) {
        a->storageFull = qmsdk::FileManager::storageFull(errno);
        printf("save download file failed: %s\n", strerror(errno));
        a->writeFailed = true;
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

// The last byte a 206's Content-Range ("bytes FIRST-LAST/TOTAL") gives, or -1.
long long rangeLast(const std::string& contentRange)
{
    const size_t dash = contentRange.find('-');
    if (dash == std::string::npos)
        return -1;
    const char* digits = contentRange.c_str() + dash + 1;
    char* end = nullptr;
    errno = 0;
    const long long last = strtoll(digits, &end, 10);
    return errno == 0 && end != digits && *end == '/' && last >= 0 ? last : -1;
}

enum class Ending { Whole, Cut, Unknown, NotOnDisk };

// How a finished answer ended. Cut: the body stopped before its end (fewer
// bytes than its length or its range gives, or a body ended only by its
// connection whose TLS session was not closed by the peer: a broken
// network); the bytes that came are kept, and the next attempt asks for the
// rest. Unknown: a body without a length ended by its connection, which
// nothing but a TLS close tells from a cut (plain HTTP, or a TLS session that
// cannot be watched): a model that may be cut short is not a model.
// NotOnDisk: the body came but the file does not hold it (stdio's buffer not
// written out: a full disk shows here, after every body byte was accepted;
// or the file not as long as the bytes written make it).
Ending howItEnded(Attempt& a)
{
    if (fflush(a.file) != 0 || ferror(a.file)) {
        a.storageFull = qmsdk::FileManager::storageFull(errno);
        printf("save download file failed: %s\n", strerror(errno));
        clearerr(a.file);
        return Ending::NotOnDisk;
    }
    const long long from = a.status == 206 ? a.offset : 0;
    long long announced = -1; // the length the answer makes the file
    if (a.contentLength >= 0)
        announced = from + a.contentLength;
    else if (a.status == 206 && rangeLast(a.contentRange) >= 0)
        announced = rangeLast(a.contentRange) + 1;
    if (announced >= 0 && from + a.written < announced) {
        printf("download: the answer ended after %lld of %lld bytes\n", from + a.written, announced);
        return Ending::Cut;
    }
    // HTTP/1.x has nothing but the connection's end to end such a body.
    if (announced < 0 && a.http1 && !a.chunked) {
        if (!a.tlsWatched) {
            printf("download: no length, and its end cannot be told (%lld bytes came)\n", from + a.written);
            return Ending::Unknown;
        }
        if (!tlsClosed) {
            printf("download: the connection broke after %lld bytes\n", from + a.written);
            return Ending::Cut;
        }
    }
    const long long expected = announced >= 0 ? announced : from + a.written;
    const long length = fileLength(a.file);
    if (length != expected) {
        printf("download: %ld bytes on disk, %lld announced\n", length, expected);
        return Ending::NotOnDisk;
    }
    return Ending::Whole;
}

} // namespace

void verifiedPeerOptions(CURL* curl, const std::string& url, const std::string& caFile)
{
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.empty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
    // The authorities are read for every handshake, also on a kept handle.
    // A connection kept open, or a TLS session resumed, is not checked again:
    // a caller that keeps handles drops them when the CA file changes
    // (CloudHttpClient), so a CA file replaced in place is believed at once.
    curl_easy_setopt(curl, CURLOPT_CA_CACHE_TIMEOUT, 0L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
}

namespace {

bool simulatedMachineKnows(const std::string& url)
{
    CURLU* u = curl_url();
    char* host = nullptr;
    bool known = false;
    if (u && curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK
        && curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK && host) {
        std::string name(host);
        if (name.size() > 2 && name.front() == '[' && name.back() == ']')
            name = name.substr(1, name.size() - 2);
        unsigned char address[16];
        known = strcasecmp(name.c_str(), "localhost") == 0 || inet_pton(AF_INET, name.c_str(), address) == 1
                || inet_pton(AF_INET6, name.c_str(), address) == 1;
    }
    curl_free(host);
    curl_url_cleanup(u);
    return known;
}

} // namespace

bool mayReach(const std::string& url)
{
    return !qmsdk::isSimulatedHost() || simulatedMachineKnows(url);
}

CURLcode perform(CURL* curl, const std::string& url)
{
    if (!mayReach(url))
        return CURLE_COULDNT_RESOLVE_HOST;
    return curl_easy_perform(curl);
}

ResumeResult resumeAttempt(CURL* curl, const std::string& url, FILE* file, ProgressFunc progress, void* ptr,
                           const std::atomic<bool>* abort, long long maxBytes)
{
    ResumeResult result;
    Attempt a;
    a.curl = curl;
    a.maxBytes = maxBytes;
    a.file = file;
    a.offset = fileLength(file);
    a.progress = progress;
    a.ptr = ptr;
    a.abort = abort;
    if (a.offset < 0) {
        result.code = CURLE_WRITE_ERROR;
        return result;
    }
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, readHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &a);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeFile);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &a);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, downloadProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &a);
    curl_easy_setopt(curl, CURLOPT_RESUME_FROM_LARGE, curl_off_t(a.offset));
    tlsClosed = false;
    CURLcode rc = perform(curl, url);
    if (rc == CURLE_OK && !a.decided) {
        // No body reached the write function: judge the answer now. A whole
        // answer to a ranged request whose length equals what the file holds
        // is taken by libcurl as "already complete" without its body; the
        // file's bytes are then unconfirmed, so they are fetched again.
        if (a.status >= 200 && a.status < 300 && a.status != 206 && a.offset > 0) {
            printf("download: the server ignored the range, starting over\n");
            a.restartNext = true;
            rc = CURLE_RANGE_ERROR;
        } else if (!(a.ok = decide(&a))) {
            rc = CURLE_WRITE_ERROR;
        }
    }
    // libcurl itself refuses a whole body where it asked for the rest.
    if (rc == CURLE_RANGE_ERROR && !a.restartNext) {
        printf("download: the server does not resume, starting over\n");
        a.restartNext = true;
    }
    if (rc == CURLE_OK && a.ok) {
        switch (howItEnded(a)) {
        case Ending::Whole:
            break;
        case Ending::Cut:
            rc = CURLE_PARTIAL_FILE;
            break;
        case Ending::Unknown:
            rc = CURLE_PARTIAL_FILE;
            result.endUnknown = true;
            break;
        case Ending::NotOnDisk:
            a.restartNext = true;
            a.writeFailed = true;
            rc = CURLE_WRITE_ERROR;
            break;
        }
    }
    if (a.restartNext)
        truncateFile(file);
    result.code = rc;
    result.status = a.status;
    result.complete = rc == CURLE_OK && a.ok;
    result.restarted = a.restartNext;
    result.tooLarge = a.tooLarge;
    result.writeFailed = a.writeFailed;
    result.storageFull = a.writeFailed && a.storageFull;
    return result;
}

FILE* openPartFile(const std::string& path, std::string& partPath)
{
    const int fd = qmsdk::FileManager::openTemporaryBeside(path, partPath);
    if (fd < 0)
        return nullptr;
    FILE* file = fdopen(fd, "ab");
    if (!file) {
        close(fd);
        unlink(partPath.c_str());
        return nullptr;
    }
    // Unbuffered: a byte counted as written is in the file (see resumeAttempt).
    setvbuf(file, nullptr, _IONBF, 0);
    return file;
}

long fileLength(FILE* file)
{
    fflush(file);
    struct stat st;
    if (fstat(fileno(file), &st) != 0)
        return -1;
    return long(st.st_size);
}

void truncateFile(FILE* file)
{
    fflush(file);
    if (ftruncate(fileno(file), 0) != 0)
        printf("truncate download file failed: %s\n", strerror(errno));
}

} // namespace curltransfer
