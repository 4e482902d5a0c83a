// MD5 digests through OpenSSL's EVP interface, and the package list check.
#include "qmsdk/Md5Gen.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <openssl/evp.h>

#include "qmsdk/ErrorPrint.h"
#include "qmsdk/FileManager.h"
#include "qmsdk/Tarball.h"
#include "qmsdk/Utils.h"

namespace qmsdk {

namespace {

// Feeds a digest context from a reader; false on a read error.
template <typename Reader>
bool md5Of(Reader read, unsigned char out[16])
{
    // The reader returns the number of bytes it placed in the block, 0 at end of input, or a
    // negative value on error; the context is freed on every path after it is created.
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    if (!ctx)
        return false;
    bool ok = EVP_DigestInit_ex(ctx, EVP_md5(), nullptr) == 1;
    unsigned char block[4096];
    while (ok) {
        long got = read(block, sizeof block);
        if (got < 0)
            ok = false;
        else if (got == 0)
            break;
        else
            ok = EVP_DigestUpdate(ctx, block, size_t(got)) == 1;
    }
    unsigned int length = 0;
    if (ok)
        ok = EVP_DigestFinal_ex(ctx, out, &length) == 1 && length == 16;
    EVP_MD_CTX_free(ctx);
    return ok;
}

// The real path of a listed name when it stays inside the tree (itself a
// real path): relative, no "..", and no link on the way that leads out.
// Empty otherwise; nothing is opened to find out.
std::string containedPath(const std::string& tree, const std::string& name)
{
    // Name checks come first, then realpath resolves links. The prefix test needs a '/' right
    // after the tree, so with tree "/pkg" the path "/pkg2/x" and "/pkg" itself are both rejected.
    if (!Tarball::isContainedName(name))
        return std::string();
    char resolved[PATH_MAX];
    if (!realpath(Utils::joinPath(tree, name).c_str(), resolved))
        return std::string();
    const std::string path = resolved;
    if (path.size() <= tree.size() || path.compare(0, tree.size(), tree) != 0 || path[tree.size()] != '/')
        return std::string();
    return path;
}

} // namespace

std::string Md5Gen::digestString(const unsigned char* digest16)
{
    // High nibble first, in lower case: byte 0xA5 gives "a5", so 16 bytes become 32 characters.
    static const char kHex[] = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < 16; ++i) {
        text += kHex[digest16[i] >> 4];
        text += kHex[digest16[i] & 15];
    }
    return text;
}

int Md5Gen::digest(const void* buffer, size_t length, std::string& hex)
{
    if (!buffer) {
        QMSDK_ERR("param buffer is null\n");
        return -1;
    }
    const unsigned char* data = static_cast<const unsigned char*>(buffer);
    size_t done = 0;
    unsigned char out[16];
    // Hands out the buffer in blocks of up to 4096 bytes; once done reaches length the reader
    // returns 0 and the digest ends, so a length of 0 yields the MD5 of empty input.
    if (!md5Of([&](unsigned char* block, size_t size) -> long {
            size_t n = std::min(size, length - done);
            memcpy(block, data + done, n);
            done += n;
            return long(n);
        }, out))
        return -1;
    hex = digestString(out);
    return 0;
}

int Md5Gen::fileDigest(const std::string& path, std::string& hex, const std::atomic<bool>* stop)
{
    if (path.empty()) {
        QMSDK_ERR("param fileName is empty\n");
        return -1;
    }
    if (!FileManager::exists(path)) {
        QMSDK_ERR("file (%s) not exist\n", path.c_str());
        return -1;
    }
    FILE* file = FileManager::openRegular(path, "rb");
    if (!file) {
        QMSDK_ERR("open (%s) error, %s\n", path.c_str(), strerror(errno));
        return -1;
    }
    unsigned char out[16];
    bool stopped = false;
    bool ok = md5Of([&](unsigned char* block, size_t size) -> long {
        // The stop flag is checked before each 4096-byte block, so a stop request ends a long file
        // within one block; it is reported apart from a read error.
        if (stop && stop->load()) {
            stopped = true;
            return -1;
        }
        size_t n = fread(block, 1, size, file);
        return ferror(file) ? -1 : long(n);
    }, out);
    // errno is saved before fclose, which could change it, so the message shows the read's own
    // error.
    int readErrno = errno;
    fclose(file);
    if (stopped) {
        QMSDK_ERR("md5 of (%s) stopped\n", path.c_str());
        return -1;
    }
    if (!ok) {
        QMSDK_ERR("md5_stream (%s) error, %s\n", path.c_str(), strerror(readErrno));
        return -1;
    }
    hex = digestString(out);
    return 0;
}

int Md5Gen::checkFile(const std::string& path, const std::string& expectedHex, const std::atomic<bool>* stop)
{
    std::string actual;
    if (fileDigest(path, actual, stop) != 0) {
        QMSDK_ERR("generate file (%s) md5 error\n", path.c_str());
        return -1;
    }
    // The expected text is lowercased because digestString produces lower-case hex; a mismatch
    // returns 1, distinct from -1 for a file that could not be read.
    if (Utils::toLower(expectedHex) != actual) {
        QMSDK_ERR("file (%s) md5 (%s), %s\n", path.c_str(), expectedHex.c_str(), actual.c_str());
        return 1;
    }
    return 0;
}

int Md5Gen::checkList(const std::string& listPath)
{
    if (listPath.empty()) {
        QMSDK_ERR("param md5 file is empty\n");
        return -1;
    }
    if (!FileManager::exists(listPath)) {
        QMSDK_ERR("md5 file (%s) not exist\n", listPath.c_str());
        return -1;
    }
    FILE* list = FileManager::openRegular(listPath, "r");
    if (!list) {
        QMSDK_ERR("open md5 file (%s) error, %s\n", listPath.c_str(), strerror(errno));
        return -1;
    }
    char treeBuffer[PATH_MAX];
    // The tree is resolved with realpath so that it compares directly with the resolved paths
    // containedPath returns.
    if (!realpath(FileManager::dirName(listPath).c_str(), treeBuffer)) {
        QMSDK_ERR("md5 file (%s): folder unknown, %s\n", listPath.c_str(), strerror(errno));
        fclose(list);
        return -1;
    }
    const std::string tree = treeBuffer;
    // Each file is read once, however often the list names it.
    std::map<std::string, std::string> digests;
    int result = 0;
    char line[4096];
    while (fgets(line, sizeof line, list)) {
        std::vector<std::string> words = Utils::split(Utils::trim(line));
        // The first word is the expected digest and the second the name; extra words are ignored.
        // A malformed line is reported and skipped without changing the result.
        if (words.size() < 2 || words[0].empty() || words[1].empty()) {
            QMSDK_ERR("invalid md5 pair (%s)\n", line);
            continue;
        }
        // md5sum marks binary-mode entries with a leading '*'.
        std::string name = words[1][0] == '*' ? words[1].substr(1) : words[1];
        // Only the package's own files are read: a name that leads out of
        // the tree would read any file and tell whether it matches.
        const std::string path = containedPath(tree, name);
        if (path.empty()) {
            QMSDK_ERR("listed file (%s) is not inside the package\n", name.c_str());
            result = -1;
            break;
        }
        auto known = digests.find(path);
        if (known == digests.end()) {
            std::string actual;
            if (fileDigest(path, actual) != 0) {
                QMSDK_ERR("generate file (%s) md5 error\n", path.c_str());
                result = -1;
                break;
            }
            known = digests.emplace(path, actual).first;
        }
        // The first mismatch, unreadable file or name outside the tree ends the check with -1; a
        // list with no valid lines returns 0.
        if (Utils::toLower(words[0]) != known->second) {
            QMSDK_ERR("file (%s) md5 check fail\n", path.c_str());
            result = -1;
            break;
        }
    }
    fclose(list);
    return result;
}

} // namespace qmsdk
