// What the libcurl transfers of the cloud clients share: the checks of the
// peer (certificate chain and host name, against a CA file or the system's
// store; HTTP and HTTPS only), the download's own ".part" file, and one
// attempt of a resumable download into it that continues the file only where
// the server really continues it. The retry policy around the attempts is each caller's own.
#pragma once
#include <atomic>
#include <cstdio>
#include <string>

#include <curl/curl.h>

namespace curltransfer {

// Sets the URL and the peer checks; caFile empty: the system's store.
void verifiedPeerOptions(CURL* curl, const std::string& url, const std::string& caFile);

// Runs the transfer of a handle set up for url. On the simulated machine only
// its own names resolve (address literals and localhost): any other name fails
// at once as unknown, as on a printer without a name server, and no lookup
// leaves for the host's resolver. The printer asks its resolver as usual.
CURLcode perform(CURL* curl, const std::string& url);

// Whether the host of url may be looked up and reached, by libcurl or any
// other transport: always on the printer; on the simulated machine only its
// own names.
bool mayReach(const std::string& url);

// Progress of a download: (pointer, total to download, downloaded, total to
// upload, uploaded); a non-zero result aborts the transfer.
typedef int (*ProgressFunc)(void* ptr, double dltotal, double dlnow, double ultotal, double ulnow);

struct ResumeResult {
    CURLcode code = CURLE_OK; // libcurl's result (a refused answer fails as a write error)
    long status = 0;          // the HTTP status of the answer; 0 when none came
    bool complete = false;    // the file now holds the whole body
    bool restarted = false;   // the file was emptied: the next attempt starts at 0
    bool tooLarge = false;    // the file would grow beyond the cap: nothing more was written
    bool endUnknown = false;  // the body's end cannot be told (see resumeAttempt): never whole
    bool writeFailed = false; // the file did not take the bytes
    bool storageFull = false; // ... because the storage is full
};

// One attempt on a handle set up for url (its peer checks and time-outs set). It
// asks for the bytes after the file's current length; a 206 that starts
// exactly there is appended, a whole body (200) replaces what the file held,
// and anything else writes nothing: a range elsewhere or past the end, or a
// server that ignores the range without sending the body, empties the file
// for the next attempt; a status outside 2xx fails the attempt. An attempt
// is complete only when its bytes are in the file (no write failed, and the
// file is as long as the answer's Content-Length or Content-Range makes it)
// and the body reached its end: a body without a length that ends with its
// connection over TLS ends only with the peer's TLS close; one cut before
// its end fails the attempt (CURLE_PARTIAL_FILE) and keeps the bytes that
// came, for the next attempt to continue. Over plain HTTP/1.x such a body
// (neither chunked nor ranged) has nothing that tells its end from a cut:
// it fails the attempt too, as endUnknown, which asking again cannot
// change. Give it an unbuffered stream (setvbuf _IONBF), so that every byte
// counted as written is in the file. The abort flag (may be null) ends the transfer early. With
// maxBytes above 0 a file that would grow beyond it (as announced, or as the
// body arrives) fails the attempt as too large.
ResumeResult resumeAttempt(CURL* curl, const std::string& url, FILE* file, ProgressFunc progress, void* ptr,
                           const std::atomic<bool>* abort, long long maxBytes = 0);

// A new empty file of this download's own beside path (hidden, named after
// it, ending in ".part"), opened unbuffered for appending; partPath holds its
// name. Two downloads of one name, from two peers, never share one. Null
// when it cannot be made.
FILE* openPartFile(const std::string& path, std::string& partPath);

// The length of an append stream's file (its buffered bytes written first), or -1.
long fileLength(FILE* file);
// Empties the file behind an append stream.
void truncateFile(FILE* file);

} // namespace curltransfer
