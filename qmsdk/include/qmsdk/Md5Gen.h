// MD5 digests of buffers and files, and the check of a package's
// "md5sum.list" (lines of a hexadecimal digest and a path relative to the
// list, as the usual md5sum tool writes them).
#pragma once
#include <atomic>
#include <cstddef>
#include <string>

namespace qmsdk {

class Md5Gen {
public:
    // 0, or -1 (null buffer).
    static int digest(const void* buffer, size_t length, std::string& hex);
    // 0, or -1 (missing or unreadable file, or stop raised: a worker told
    // to end does not read a large file to its end first).
    static int fileDigest(const std::string& path, std::string& hex, const std::atomic<bool>* stop = nullptr);
    // 0 equal, 1 different, -1 the file cannot be read (or stop raised).
    static int checkFile(const std::string& path, const std::string& expectedHex,
                         const std::atomic<bool>* stop = nullptr);
    // 0 when every listed file matches (an empty list passes), else -1.
    static int checkList(const std::string& listPath);
    // 32 lower-case hexadecimal digits of a 16-byte digest.
    static std::string digestString(const unsigned char* digest16);
};

} // namespace qmsdk
