// tar creation and guarded extraction over libtar; compressed archives go
// through a temporary .tar beside them.
#include "qmsdk/Tarball.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <dirent.h>
#include <fcntl.h>
#include <libtar.h>
#include <sys/stat.h>
#include <unistd.h>

#include "qmsdk/Compress.h"
#include "qmsdk/ErrorPrint.h"
#include "qmsdk/FileManager.h"
#include "qmsdk/Utils.h"

namespace qmsdk {

namespace {

bool hasSuffix(const std::string& text, const std::string& suffix)
{
    return Utils::endsWith(text, suffix, 1);
}

// The member name as the archive stores it (libtar's own accessor may
// quietly strip a leading "/" or "../", which would hide a hostile archive).
std::string rawName(TAR* tar)
{
    const tar_header& h = tar->th_buf;
    if (h.gnu_longname)
        return h.gnu_longname;
    std::string name(h.name, strnlen(h.name, sizeof h.name));
    std::string prefix(h.prefix, strnlen(h.prefix, sizeof h.prefix));
    return prefix.empty() ? name : prefix + "/" + name;
}

std::string rawLinkName(TAR* tar)
{
    const tar_header& h = tar->th_buf;
    if (h.gnu_longlink)
        return h.gnu_longlink;
    return std::string(h.linkname, strnlen(h.linkname, sizeof h.linkname));
}

// What a member is, by its header's type flag alone: a directory, a regular
// file or a symbolic link. Hard links (libtar resolves their target against
// the working directory), devices, pipes and unknown kinds are refused, and so
// is a member whose mode carries file-type bits that say something else:
// libtar's own tests and its extraction trust those bits as well, so a hard
// link or a device could pass as a file or a link.
enum class Member { Refused, Directory, Regular, Symlink };

Member memberKind(TAR* tar)
{
    const tar_header& h = tar->th_buf;
    Member kind;
    mode_t expected;
    switch (h.typeflag) {
    case REGTYPE:
    case AREGTYPE:
    case CONTTYPE:
        kind = Member::Regular;
        expected = S_IFREG;
        break;
    case DIRTYPE:
        kind = Member::Directory;
        expected = S_IFDIR;
        break;
    case SYMTYPE:
        kind = Member::Symlink;
        expected = S_IFLNK;
        break;
    default:
        return Member::Refused;
    }
    const mode_t fileType = mode_t(oct_to_int(const_cast<char*>(h.mode))) & S_IFMT;
    if (fileType != 0 && fileType != expected)
        return Member::Refused;
    // An old-style file entry whose name ends in "/" is made a directory by
    // libtar: neither one thing nor the other, it is refused.
    if (kind == Member::Regular && !rawName(tar).empty() && rawName(tar).back() == '/')
        return Member::Refused;
    return kind;
}

// The longest GNU long name or link taken (PATH_MAX).
const unsigned kMaxLongName = 4096;

// Reads a whole block; false at the end of the file or on an error.
bool readBlock(int fd, char* block)
{
    size_t got = 0;
    while (got < T_BLOCKSIZE) {
        const ssize_t n = read(fd, block + got, T_BLOCKSIZE - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        got += size_t(n);
    }
    return true;
}

// What a member takes on the disk at least: an inode and a block of data, a
// directory or link as much as an empty file.
uint64_t spaceTaken(TAR* tar)
{
    const uint64_t block = 4096;
    const char type = tar->th_buf.typeflag;
    const bool data = type == REGTYPE || type == AREGTYPE || type == CONTTYPE;
    const uint64_t size = data ? uint64_t(th_get_size(tar)) : 0;
    return std::max<uint64_t>(block, (size + block - 1) / block * block);
}

// libtar reads a GNU long name or link ('L'/'K' member) into a buffer of
// whole blocks and does not end it with a NUL: one that has none within its
// size would be read past its buffer, heap bytes and all. The archive is
// walked here as libtar walks it (headers through libtar's own macros, the
// data of regular members skipped, nothing skipped after directories and
// links), and such a member, or one longer than a path can be, is refused.
// The same walk counts the members and the space they would take, so that an
// archive of too many is refused before anything is written.
// Where libtar's walk would fail anyway (a bad checksum, a cut archive) the
// walk stops and leaves that to it. Why the archive is refused, or null.
const char* refusedOnWalk(const std::string& tarName, uint64_t maxSpace, unsigned maxMembers)
{
    const int fd = open(tarName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    TAR probe;
    memset(&probe, 0, sizeof probe);
    std::vector<char> data;
    bool bounded = true;
    const char* tooMany = nullptr;
    unsigned members = 0;
    uint64_t space = 0;
    int zeroBlocks = 0;
    char block[T_BLOCKSIZE];
    while (bounded && readBlock(fd, block)) {
        memcpy(&probe.th_buf, block, T_BLOCKSIZE);
        if (probe.th_buf.name[0] == '\0') {
            if (++zeroBlocks >= 2)
                break;
            continue;
        }
        zeroBlocks = 0;
        if (!th_crc_ok(&probe))
            break;
        const unsigned size = th_get_size(&probe);
        const unsigned blocks = size / T_BLOCKSIZE + (size % T_BLOCKSIZE ? 1 : 0);
        if (TH_ISLONGNAME(&probe) || TH_ISLONGLINK(&probe)) {
            if (size > kMaxLongName) {
                bounded = false;
                break;
            }
            data.resize(size_t(blocks) * T_BLOCKSIZE);
            bool whole = true;
            for (unsigned i = 0; i < blocks && whole; ++i)
                whole = readBlock(fd, data.data() + size_t(i) * T_BLOCKSIZE);
            if (!whole)
                break;
            bounded = memchr(data.data(), '\0', size) != nullptr;
            continue;
        }
        space += spaceTaken(&probe);
        if (++members > maxMembers || space > maxSpace) {
            tooMany = "more members or space than a package may take";
            break;
        }
        const char type = probe.th_buf.typeflag;
        if (type == REGTYPE || type == AREGTYPE || type == CONTTYPE) {
            if (lseek(fd, off_t(blocks) * T_BLOCKSIZE, SEEK_CUR) < 0)
                break;
        } else if (type != DIRTYPE && type != SYMTYPE) {
            break; // refused by the extraction itself
        }
    }
    close(fd);
    return !bounded ? "a long name without its end" : tooMany;
}

// The GNU long name and link of the header at hand: libtar allocates them
// for every header read, and for every member appended whose name or link
// target is too long for the header, and frees neither when the next one
// comes nor at tar_close.
void forgetLongNames(TAR* tar)
{
    free(tar->th_buf.gnu_longname);
    free(tar->th_buf.gnu_longlink);
    tar->th_buf.gnu_longname = nullptr;
    tar->th_buf.gnu_longlink = nullptr;
}

void closeTar(TAR* tar)
{
    forgetLongNames(tar);
    tar_close(tar);
}

// Every entry is looked at before libtar writes it: only directories,
// regular files and symbolic links whose target stays inside are unpacked.
// Once a member passed, libtar's dispatch (which also reads the mode bits)
// comes to the same kind.
int unpack(const std::string& tarName, const std::string& directory, uint64_t maxSpace, unsigned maxMembers)
{
    if (const char* why = refusedOnWalk(tarName, maxSpace, maxMembers)) {
        QMSDK_ERR("refused tar (%s): %s\n", tarName.c_str(), why);
        return -1;
    }
    TAR* tar = nullptr;
    if (tar_open(&tar, const_cast<char*>(tarName.c_str()), nullptr, O_RDONLY, 0, TAR_GNU) != 0) {
        QMSDK_ERR("tar_open (%s) fail, %s\n", tarName.c_str(), strerror(errno));
        return -1;
    }
    int result = 0;
    int read;
    unsigned members = 0;
    uint64_t space = 0;
    while ((read = th_read(tar)) == 0) {
        // The archive's own size says little of what it makes: a few hundred
        // bytes of headers are a directory each.
        space += spaceTaken(tar);
        if (++members > maxMembers || space > maxSpace) {
            QMSDK_ERR("refused tar (%s): more than %u members or %llu bytes unpacked\n", tarName.c_str(),
                      maxMembers, (unsigned long long)maxSpace);
            result = -1;
            break;
        }
        const std::string name = rawName(tar);
        const Member kind = memberKind(tar);
        bool allowed = Tarball::isContainedName(name) && kind != Member::Refused;
        if (allowed && kind == Member::Symlink) {
            // A link's target must be relative and free of "..", so that no
            // chain of links inside the tree can lead out of it.
            const std::string target = rawLinkName(tar);
            allowed = Tarball::isContainedName(target);
        }
        if (!allowed) {
            QMSDK_ERR("refused tar entry (%s) in (%s)\n", name.c_str(), tarName.c_str());
            result = -1;
            break;
        }
        std::string realName = Utils::joinPath(directory, th_get_pathname(tar));
        if (tar_extract_file(tar, const_cast<char*>(realName.c_str())) != 0) {
            QMSDK_ERR("tar_extract_all (%s) error, %s\n", tarName.c_str(), strerror(errno));
            result = -1;
            break;
        }
    }
    // th_read: 1 at the end of the archive, -1 on a read or checksum error.
    if (result == 0 && read < 0) {
        QMSDK_ERR("tar_extract_all (%s) error, %s\n", tarName.c_str(), strerror(errno));
        result = -1;
    }
    closeTar(tar);
    return result;
}

int appendMember(TAR* tar, const std::string& realName, const std::string& saveName)
{
    const int result = tar_append_file(tar, realName.c_str(), saveName.c_str());
    forgetLongNames(tar);
    return result;
}

// A directory and everything under it, member for member as libtar's
// tar_append_tree writes them (the directory first, then its entries in the
// order it lists them, a subdirectory walked where it comes, nothing followed
// through a link, names "saveDir/entry"): the archives are the same byte for
// byte. tar_append_tree itself keeps the two paths it makes for every
// subdirectory and never frees them.
int appendTree(TAR* tar, const std::string& realDir, const std::string& saveDir)
{
    if (appendMember(tar, realDir, saveDir) != 0)
        return -1;
    DIR* dir = opendir(realDir.c_str());
    if (!dir)
        return -1;
    int result = 0;
    while (result == 0) {
        errno = 0;
        const dirent* entry = readdir(dir);
        if (!entry) {
            if (errno != 0)
                result = -1;
            break;
        }
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        const std::string realName = realDir + "/" + name;
        const std::string saveName = saveDir + "/" + name;
        struct stat st;
        if (lstat(realName.c_str(), &st) != 0)
            result = -1;
        else if (S_ISDIR(st.st_mode))
            result = appendTree(tar, realName, saveName);
        else
            result = appendMember(tar, realName, saveName);
    }
    closedir(dir);
    return result;
}

int pack(const std::string& source, const std::string& tarName)
{
    int type = FileManager::fileType(source);
    TAR* tar = nullptr;
    if (tar_open(&tar, const_cast<char*>(tarName.c_str()), nullptr, O_WRONLY | O_CREAT | O_TRUNC, 0644,
                 TAR_GNU) != 0) {
        QMSDK_ERR("tar_open (%s) fail, %s\n", tarName.c_str(), strerror(errno));
        unlink(tarName.c_str());
        return -1;
    }
    struct stat st;
    int result = 0;
    if (stat(source.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        if (appendTree(tar, source, ".") != 0) {
            QMSDK_ERR("tar tree (%s) error, %s\n", source.c_str(), strerror(errno));
            result = -1;
        }
    } else if (stat(source.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        std::string base = FileManager::baseName(source);
        if (appendMember(tar, source, base) != 0) {
            QMSDK_ERR("tar_append_tree (%s) error, %s\n", source.c_str(), strerror(errno));
            result = -1;
        }
    } else {
        QMSDK_ERR("unknown file type (%s)\n", source.c_str());
        result = -1;
    }
    (void)type;
    if (result == 0 && tar_append_eof(tar) != 0)
        result = -1;
    if (tar_close(tar) != 0) {
        QMSDK_ERR("tar_close error, %s\n", strerror(errno));
        result = -1;
    }
    if (result != 0)
        unlink(tarName.c_str());
    return result;
}

} // namespace

Tarball::Kind Tarball::kindOf(const std::string& archive)
{
    if (hasSuffix(archive, ".tar"))
        return Plain;
    if (hasSuffix(archive, ".tgz") || hasSuffix(archive, ".tar.gz"))
        return Gzip;
    if (hasSuffix(archive, ".txz") || hasSuffix(archive, ".tar.xz"))
        return Xz;
    return Unsupported;
}

std::string Tarball::tempTarName(const std::string& archive)
{
    if (hasSuffix(archive, ".tgz") || hasSuffix(archive, ".txz"))
        return archive.substr(0, archive.size() - 4) + ".tar";
    return archive.substr(0, archive.size() - 3); // ".gz" / ".xz"
}

bool Tarball::isContainedName(const std::string& name)
{
    if (name.empty() || name[0] == '/')
        return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos)
            end = name.size();
        if (name.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

int Tarball::create(const std::string& source, const std::string& archive)
{
    Kind kind = kindOf(archive);
    if (kind == Unsupported) {
        QMSDK_ERR("unsupport tarball (%s)\n", archive.c_str());
        return -1;
    }
    if (!FileManager::exists(source)) {
        QMSDK_ERR("src (%s) not exist\n", source.c_str());
        return -1;
    }
    if (kind == Plain)
        return pack(source, archive);
    const std::string tarName = tempTarName(archive);
    if (pack(source, tarName) != 0) {
        QMSDK_ERR("tar (%s) error\n", tarName.c_str());
        return -1;
    }
    int result = kind == Gzip ? CompressGz::compress(tarName, archive) : CompressXz::compress(tarName, archive);
    unlink(tarName.c_str());
    return result;
}

int Tarball::extract(const std::string& archive, const std::string& directory, uint64_t maxUnpacked,
                     unsigned maxMembers)
{
    Kind kind = kindOf(archive);
    if (kind == Unsupported) {
        QMSDK_ERR("unsupport tarball (%s)\n", archive.c_str());
        return -1;
    }
    if (kind == Plain)
        return unpack(archive, directory, maxUnpacked, maxMembers);
    const std::string tarName = tempTarName(archive);
    int decompressed = kind == Gzip ? CompressGz::decompressCapped(archive, tarName, maxUnpacked)
                                    : CompressXz::decompressCapped(archive, tarName, maxUnpacked);
    if (decompressed != 0) {
        QMSDK_ERR("unconpress temp tar file error\n");
        return -1;
    }
    int result = unpack(tarName, directory, maxUnpacked, maxMembers);
    unlink(tarName.c_str());
    return result;
}

} // namespace qmsdk
