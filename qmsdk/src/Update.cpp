// The installer thread and the install of one package.
#include "qmsdk/Update.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "qmsdk/ErrorPrint.h"
#include "qmsdk/FileManager.h"
#include "qmsdk/Md5Gen.h"
#include "qmsdk/Tarball.h"
#include "qmsdk/Utils.h"

namespace qmsdk {

namespace {

// Stack size for the installer thread, passed to Utils::createThread: 0x100000 bytes, which is 1
// MiB.
const size_t kThreadStack = 0x100000;

// True only for a non-empty path that exists, since F_OK tests existence and not permission; on
// failure, access leaves errno set for the caller's message.
bool accessible(const std::string& path)
{
    return !path.empty() && access(path.c_str(), F_OK) == 0;
}

// Flushes a directory's entries (a rename inside it) to the disk.
void syncDir(const std::string& path)
{
    // O_DIRECTORY makes the open fail for anything but a directory; open and fsync failures are
    // ignored, so this step never fails an install.
    int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

} // namespace

// Maps PackageType 0 to 3 to the subdirectory of destPath for that kind; any other value gives
// null, which installAll turns into -1.
const char* Update::kindName(PackageType type)
{
    static const char* const kNames[] = {"kernel", "control", "library", "software"};
    return type >= 0 && type <= 3 ? kNames[type] : nullptr;
}

bool Update::isSafeVersion(const std::string& version)
{
    // A leading "." rules out ".", ".." and hidden names, and the character test below lets no "/"
    // through. Example: "2.1.0-rc_1" passes, while "../x" and "a/b" fail.
    if (version.empty() || version.size() > 64 || version[0] == '.')
        return false;
    for (char c : version)
        if (!isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_')
            return false;
    // "temp" is the staging directory installPackage unpacks into, so no version may take that
    // name.
    return version != "temp";
}

Update::~Update()
{
    stopThread();
}

// pthread_cancel only asks the thread to stop; the join waits until it has ended, and resetting
// m_thread keeps a later call from using a dead handle.
void Update::stopThread()
{
    if (m_thread) {
        pthread_cancel(m_thread);
        pthread_join(m_thread, nullptr);
        m_thread = 0;
    }
}

int Update::start(const UpdateInfo& info, const StepCallback& step, const FinishCallback& finish)
{
    if (!accessible(info.destPath)) {
        QMSDK_ERR("access dest path(%s) error: %s\n", info.destPath.c_str(), strerror(errno));
        return -1;
    }
    // With nothing to install, no thread starts and the finish callback is never called, yet 0 is
    // returned.
    if (info.packageinfos.empty()) {
        QMSDK_ERR("packageinfos is empty\n");
        return 0;
    }
    // Any earlier install is stopped before m_info and the callbacks are overwritten, so its
    // thread is never reading them while they change.
    stopThread();
    m_info = info;
    m_step = step;
    m_finish = finish;
    int error = Utils::createThread(&m_thread, updateThread, this, kThreadStack);
    if (error != 0) {
        QMSDK_ERR("pthread_create fail, %s\n", strerror(error));
        m_thread = 0;
        return -1;
    }
    return 0;
}

void* Update::updateThread(void* self)
{
    Update* update = static_cast<Update*>(self);
    // From here on, the thread works on its own copies of the request and the callbacks.
    UpdateInfo info = update->m_info;
    StepCallback step = update->m_step;
    FinishCallback finish = update->m_finish;
    int result = installAll(info, step);
    if (finish)
        finish(result);
    return nullptr;
}

// Installs packages in list order and passes step each one's type, result and intended directory.
// The first failure stops the list, and its result is returned.
int Update::installAll(const UpdateInfo& info, const StepCallback& step)
{
    if (!accessible(info.destPath)) {
        QMSDK_ERR("access dest path(%s) error: %s\n", info.destPath.c_str(), strerror(errno));
        return -1;
    }
    int result = 0;
    for (const UpdatePackageInfo& package : info.packageinfos) {
        const char* kind = kindName(package.type);
        if (!kind) {
            QMSDK_ERR("unknown package type (%d)\n", int(package.type));
            return -1;
        }
        const std::string kindDir = Utils::joinPath(info.destPath, kind);
        // A missing kind directory is created on first use; if mkdir fails, the run ends with no
        // step call.
        if (!accessible(kindDir) && FileManager::mkdir(kindDir) != 0)
            return -1;
        result = installPackage(kindDir, package);
        if (step)
            step(package.type, result, Utils::joinPath(kindDir, package.version));
        if (result != 0) {
            // A failed package may leave its staging directory behind, so it is removed here.
            const std::string temp = Utils::joinPath(kindDir, "temp");
            if (accessible(temp) && FileManager::removeDir(temp, false) != 0)
                QMSDK_ERR("remove temp path (%s) error, %s\n", temp.c_str(), strerror(errno));
            break;
        }
    }
    sync();
    return result;
}

int Update::installPackage(const std::string& kindDir, const UpdatePackageInfo& package)
{
    if (!accessible(kindDir)) {
        QMSDK_ERR("access dest path(%s) error, %s\n", kindDir.c_str(), strerror(errno));
        return -1;
    }
    // Flag 1 makes the suffix test case-sensitive, so "pkg.TAR.XZ" is refused.
    if (!Utils::endsWith(package.file, ".tar.xz", 1)) {
        QMSDK_ERR("unsupport package tar (%s)\n", package.file.c_str());
        return -1;
    }
    if (!accessible(package.file)) {
        QMSDK_ERR("access package filename (%s) error, %s\n", package.file.c_str(), strerror(errno));
        return -1;
    }
    // Only a regular file is read: a pipe in its place would hold the
    // installer for ever.
    if (FILE* probe = FileManager::openRegular(package.file)) {
        fclose(probe);
    } else {
        QMSDK_ERR("package (%s) is not a regular file, %s\n", package.file.c_str(), strerror(errno));
        return -1;
    }
    if (package.version.empty()) {
        QMSDK_ERR("package version is empty\n");
        return -1;
    }
    // The version names a directory: nothing that could climb out of the
    // kind directory or name its working directory.
    if (!isSafeVersion(package.version)) {
        QMSDK_ERR("package version (%s) is not a plain name\n", package.version.c_str());
        return -1;
    }
    const std::string temp = Utils::joinPath(kindDir, "temp");
    // Staging always starts empty: a leftover directory is emptied with removeDir(temp, true), and
    // a missing one is created.
    if (!accessible(temp)) {
        if (FileManager::mkdir(temp) != 0)
            return -1;
    } else if (FileManager::removeDir(temp, true) != 0) {
        QMSDK_ERR("clear temp path error\n");
        return -1;
    }
    if (Tarball::extract(package.file, temp) != 0) {
        FileManager::removeDir(temp, false);
        QMSDK_ERR("uncompress (%s) error\n", package.file.c_str());
        return -1;
    }
    const std::string list = Utils::joinPath(temp, "md5sum.list");
    // The checksum list is optional; a package without md5sum.list is installed unchecked.
    if (accessible(list) && Md5Gen::checkList(list) != 0) {
        FileManager::removeDir(temp, false);
        QMSDK_ERR("md5 check fail\n");
        return -1;
    }
    // The unpacked files reach the disk before the rename makes them the
    // version, so a power cut never shows a version with empty files.
    sync();
    const std::string target = Utils::joinPath(kindDir, package.version);
    if (accessible(target)) {
        // A re-install of a version already present: the two trees swap
        // places in one step, then the old one (now "temp") goes.
        if (renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) != 0) {
            QMSDK_ERR("update: rename (%s) to (%s) error, %s\n", temp.c_str(), target.c_str(), strerror(errno));
            return -1;
        }
        // This makes the swap reach the disk before the old tree is deleted.
        syncDir(kindDir);
        FileManager::removeDir(temp, false);
    } else if (::rename(temp.c_str(), target.c_str()) != 0) {
        QMSDK_ERR("update: rename (%s) to (%s) error, %s\n", temp.c_str(), target.c_str(), strerror(errno));
        return -1;
    }
    // Persists the rename, or the removal of the old tree after a swap.
    syncDir(kindDir);
    return 0;
}

} // namespace qmsdk
