// libcurl easy-interface transfers of the update-server client.
#include "qmupserver/HttpClient.h"

#include <cstdio>
#include <curl/curl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "CurlTransfer.h"
#include "PeerReply.h"
#include "qmsdk/FileManager.h"

namespace qmupserver {

namespace {

// Replies are small JSON texts: one beyond the cap fails the transfer, so a
// server streaming without end cannot grow the program.
size_t toString(char* data, size_t size, size_t count, void* user)
{
    // The count from appendCapped goes back to libcurl, and any count other than size * count ends
    // the transfer with a write error.
    return peerreply::appendCapped(*static_cast<std::string*>(user), data, size * count);
}

// A download's file and its bound: bytes beyond maxBytes (counting what an
// earlier attempt left in the file) fail the transfer.
struct Sink {
    // Not owned here: download opens it once and closes it after all attempts.
    FILE* file;
    long long total;
    long long maxBytes;
    // Set only when this callback refused bytes, so download can tell its own bound apart from
    // other write failures.
    bool overLimit;
};

size_t toFile(char* data, size_t size, size_t count, void* user)
{
    Sink* sink = static_cast<Sink*>(user);
    const long long bytes = (long long)(size * count);
    // Example: with 900 bytes held and maxBytes 1000, a chunk of 200 makes 1100 and is refused;
    // returning 0 fails the transfer.
    if (sink->total + bytes > sink->maxBytes) {
        sink->overLimit = true;
        fprintf(stderr, "download beyond %lld bytes refused\n", sink->maxBytes);
        return 0;
    }
    size_t written = fwrite(data, size, count, sink->file);
    if (written != count)
        fprintf(stderr, "save download file failed: %d\n", int(written));
    sink->total += (long long)(written * size);
    return written * size;
}

struct Progress {
    const HttpRequest* request;
    // Bytes the part file held before this attempt. They are added to libcurl's counts, which
    // cover only this attempt, so the caller sees figures for the whole file.
    double offset;
    double lastReceived;
};

int onProgress(void* user, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t)
{
    // A nonzero return aborts the transfer with CURLE_ABORTED_BY_CALLBACK, and a nonzero return
    // from the progress callback is passed through and aborts it too.
    Progress* p = static_cast<Progress*>(user);
    // Before the report, which only comes when bytes arrived: a stalled peer
    // must not hold a stop.
    if (p->request->stop && p->request->stop->load())
        return 1;
    if (!p->request->progress)
        return 0;
    // Example: resuming at 500 bytes with 300 of this attempt's 1000 received, the callback gets
    // 1500 and 800.
    if (double(received) > p->lastReceived && (total > 0 || received > 0)) {
        p->lastReceived = double(received);
        return p->request->progress(p->offset + double(total), p->offset + double(received));
    }
    return 0;
}

// Options every transfer shares; the list is freed by the caller.
curl_slist* commonOptions(CURL* curl, const std::string& url, const HttpRequest& request, Progress* progress)
{
    // The returned header list must outlive the transfer, so each caller frees it only after
    // perform.
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // The server's URLs are fetched over the web only: a file:// or other
    // scheme would read local files (or endless devices) as a package.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // A timeout of 0 or less leaves the whole transfer unbounded in time, while connecting is
    // always held to 15 seconds.
    if (request.timeout > 0)
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(request.timeout));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 15L);
    if (!request.cookie.empty())
        curl_easy_setopt(curl, CURLOPT_COOKIE, request.cookie.c_str());
    curl_slist* headers = nullptr;
    for (const std::string& line : request.headers)
        if (!line.empty())
            headers = curl_slist_append(headers, line.c_str());
    if (headers)
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // Packages are code the board will run: the peer is always verified.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request.caFile.empty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, request.caFile.c_str());
    // Progress is wired in only when asked for; CURLOPT_NOPROGRESS must be 0 or libcurl never
    // calls onProgress.
    if (progress) {
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, progress);
    }
    return headers;
}

int responseCode(CURL* curl)
{
    long code = 0;
    // A failed query, or no response code at all, is reported as 200.
    if (curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code) != CURLE_OK || code == 0)
        return 200;
    return int(code);
}

} // namespace

// HTTP error statuses are not failures here: a 404 returns 0 with status 404 and the error page as
// the body. On a libcurl failure, the body holds libcurl's error text and status is left
// unchanged.
int HttpClient::get(const std::string& url, const HttpRequest& request, HttpResponse& response)
{
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.body = "curl_easy_init fail";
        return -1;
    }
    Progress progress{&request, 0, -1};
    curl_slist* headers = commonOptions(curl, url, request, request.progress || request.stop ? &progress : nullptr);
    std::string body;
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, toString);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    CURLcode code = curltransfer::perform(curl, url);
    int result = 0;
    if (code != CURLE_OK) {
        response.body = curl_easy_strerror(code);
        result = -1;
    } else {
        response.body = body;
        response.status = responseCode(curl);
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return result;
}

int HttpClient::post(const std::string& url, const std::string& body, const HttpRequest& request,
                     HttpResponse& response)
{
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.body = "curl_easy_init failed";
        return -1;
    }
    Progress progress{&request, 0, -1};
    curl_slist* headers = commonOptions(curl, url, request, request.progress || request.stop ? &progress : nullptr);
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    // The explicit size sends a body containing NUL bytes whole; with usePut, the same body goes
    // out with the PUT method.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, long(body.size()));
    if (request.usePut)
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "PUT");
    std::string reply;
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, toString);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
    CURLcode code = curltransfer::perform(curl, url);
    int result = 0;
    if (code != CURLE_OK || reply.empty()) {
        fprintf(stderr, "post failed: %d\n", int(code));
        response.body = curl_easy_strerror(code);
        result = -1;
    } else {
        response.body = reply;
        response.status = responseCode(curl);
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return result;
}

// Bytes collect in filePath plus ".part", opened for appending so each attempt resumes where the
// last one stopped. Returns 0 once the file has replaced filePath, 1 when stopped or aborted by a
// callback, and -1 otherwise; on any result but 0 the part file is deleted, so the next call
// starts from zero.
int HttpClient::download(const std::string& url, const std::string& filePath, const HttpRequest& request,
                         HttpResponse& response)
{
    const std::string partPath = filePath + ".part";
    FILE* part = fopen(partPath.c_str(), "ab");
    if (!part) {
        fprintf(stderr, "fopen file (%s) fail\n", partPath.c_str());
        return -1;
    }
    int result = -1;
    int attempts = request.retries > 0 ? request.retries : 1;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (request.stop && request.stop->load()) {
            result = 1;
            response.body = "download stopped";
            break;
        }
        fflush(part);
        // The part file's current length serves as the resume offset, the sink's starting total
        // and the progress offset.
        long position = ftell(part);
        if (position < 0) {
            fprintf(stderr, "ftell error\n");
            result = -1;
            break;
        }
        CURL* curl = curl_easy_init();
        if (!curl) {
            fprintf(stderr, "crul_easy_init fail\n");
            result = -1;
            break;
        }
        Progress progress{&request, double(position), -1};
        curl_slist* headers = commonOptions(curl, url, request, &progress);
        Sink sink{part, position, request.maxBytes, false};
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, toFile);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
        // The cap covers only what remains: with maxBytes 10 MB and 4 MB held, libcurl can fail
        // early on a larger announced size. When nothing remains no cap is set, and toFile refuses
        // any byte.
        if (request.maxBytes > position)
            curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request.maxBytes - position));
        curl_easy_setopt(curl, CURLOPT_RESUME_FROM_LARGE, curl_off_t(position));
        // With this option, an HTTP status of 400 or more becomes an error, so an error page is
        // never appended to the package.
        curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
        CURLcode code = curltransfer::perform(curl, url);
        int status = responseCode(curl);
        curl_slist_free_all(headers);
        curl_easy_cleanup(curl);
        if (code == CURLE_ABORTED_BY_CALLBACK) {
            result = 1;
            response.body = "download aborted by callback";
            break;
        }
        if (code == CURLE_OK) {
            result = 0;
            response.status = status;
            break;
        }
        result = -1;
        response.status = status;
        response.body = curl_easy_strerror(code);
        // A refused scheme or a package beyond the bound is not tried again.
        if (sink.overLimit || code == CURLE_FILESIZE_EXCEEDED || code == CURLE_UNSUPPORTED_PROTOCOL) {
            fprintf(stderr, "download refused: %d\n", int(code));
            break;
        }
        // Other errors are retried after a 500 µs pause, resuming from whatever reached the file.
        fprintf(stderr, "download failed: %d, will try again\n", int(code));
        usleep(500);
    }
    // The data is forced to disk before the rename, and a failed flush or close fails an otherwise
    // good download.
    bool flushed = fflush(part) == 0 && fsync(fileno(part)) == 0;
    if (fclose(part) != 0)
        flushed = false;
    if (result == 0 && !flushed)
        result = -1;
    if (result == 0) {
        // A package of that name stays until the new one takes its place.
        if (qmsdk::FileManager::replaceWith(partPath, filePath) != 0)
            result = -1;
    } else {
        unlink(partPath.c_str());
    }
    return result;
}

} // namespace qmupserver
