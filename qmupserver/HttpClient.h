// The update-server client's own libcurl wrapper: GET and POST of JSON in
// memory, and file downloads into a ".part" file that resume where an earlier
// attempt stopped, up to a bound. Only http and https URLs are fetched. Every
// transfer verifies the server's certificate and name
// (against the CA file when one is set, else the system's store).
#pragma once
#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace qmupserver {

// The largest package a download takes.
constexpr long long kMaxPackageBytes = 256ll << 20;

struct HttpRequest {
    int timeout = 0;       // seconds; used when above 0
    bool usePut = false;   // send the POST body with "PUT"
    std::string cookie;    // sent when not empty
    std::vector<std::string> headers;
    int retries = 1;       // attempts of a download
    std::string caFile;    // the CA certificate file; empty: the system's
    long long maxBytes = kMaxPackageBytes; // a download beyond it fails
    // (total, received) of the transfer; non-zero aborts it.
    std::function<int(double total, double received)> progress;
    // Looked at on every tick of libcurl's progress (about once a second
    // even while the peer sends nothing) and between attempts: once true,
    // the transfer is aborted, as by the progress function.
    const std::atomic<bool>* stop = nullptr;
};

struct HttpResponse {
    int status = 200;
    std::string body;
};

class HttpClient {
public:
    // 0, or -1 with the libcurl error text in the body (also when stopped); a
    // reply longer than 64 KiB fails.
    static int get(const std::string& url, const HttpRequest& request, HttpResponse& response);
    static int post(const std::string& url, const std::string& body, const HttpRequest& request,
                    HttpResponse& response);
    // 0 done (the file is in place), 1 aborted by the progress function or
    // the stop, -1
    // failed (no part file is left behind in either case).
    static int download(const std::string& url, const std::string& filePath, const HttpRequest& request,
                        HttpResponse& response);
};

} // namespace qmupserver
