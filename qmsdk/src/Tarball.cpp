// tar creation and guarded extraction over libtar; compressed archives go
// through a temporary .tar beside them.
#include "qmsdk/Tarball.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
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

// Every entry is looked at before libtar writes it: only directories,
// regular files and symbolic links whose target stays inside are unpacked.
// Once a member passed, libtar's dispatch (which also reads the mode bits)
// comes to the same kind.
int unpack(const std::string& tarName, const std::string& directory)
{
    TAR* tar = nullptr;
    if (tar_open(&tar, const_cast<char*>(tarName.c_str()), nullptr, O_RDONLY, 0, TAR_GNU) != 0) {
        QMSDK_ERR("tar_open (%s) fail, %s\n", tarName.c_str(), strerror(errno));
        return -1;
    }
    int result = 0;
    int read;
    while ((read = th_read(tar)) == 0) {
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
    // A long name or link read for a member the loop left early (refused, or
    // failed to unpack) is freed only by the next th_read, which never comes:
    // tar_close leaves it.
    free(tar->th_buf.gnu_longname);
    free(tar->th_buf.gnu_longlink);
    tar->th_buf.gnu_longname = nullptr;
    tar->th_buf.gnu_longlink = nullptr;
    tar_close(tar);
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
        if (tar_append_tree(tar, const_cast<char*>(source.c_str()), const_cast<char*>(".")) != 0) {
            QMSDK_ERR("tar_append_tree (%s) error, %s\n", source.c_str(), strerror(errno));
            result = -1;
        }
    } else if (stat(source.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        std::string base = FileManager::baseName(source);
        if (tar_append_file(tar, const_cast<char*>(source.c_str()), const_cast<char*>(base.c_str())) != 0) {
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

int Tarball::extract(const std::string& archive, const std::string& directory)
{
    Kind kind = kindOf(archive);
    if (kind == Unsupported) {
        QMSDK_ERR("unsupport tarball (%s)\n", archive.c_str());
        return -1;
    }
    if (kind == Plain)
        return unpack(archive, directory);
    const std::string tarName = tempTarName(archive);
    int decompressed = kind == Gzip ? CompressGz::decompress(archive, tarName)
                                    : CompressXz::decompress(archive, tarName);
    if (decompressed != 0) {
        QMSDK_ERR("unconpress temp tar file error\n");
        return -1;
    }
    int result = unpack(tarName, directory);
    unlink(tarName.c_str());
    return result;
}

} // namespace qmsdk
