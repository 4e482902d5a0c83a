// File operations of the device library (camera files, update packages).
// The copy writes a temporary beside its target and renames it over the
// target once whole, so a missing source, a full disk or a failed write
// never empties or removes an existing target.
#include "qmsdk/FileManager.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "qmsdk/ErrorPrint.h"
#include "qmsdk/SysCall.h"
#include "qmsdk/Utils.h"

namespace qmsdk {

namespace {

// Size of the stack buffer that each read/write step of copyFile moves; a 40000-byte source takes
// three reads of data plus the zero-length read that ends the loop.
constexpr size_t kCopyChunk = 0x4000;
// Stack size asked for each asynchronous worker; copyFile's chunk buffer lives on that stack when
// the copy runs there.
constexpr size_t kWorkerStack = 0x100000;
// Returned by startWorker while an earlier job still holds the running flag, so callers can tell a
// busy manager from a thread error.
constexpr int kBusy = -16;

// Splits at the last '/' or '\\': "a/b/c.txt" gives base "c.txt" and directory "a/b", "a/" gives
// base "" and directory "a", and an empty path or one without a separator gives "./" for either
// part.
std::string splitAtLastSeparator(const std::string& path, bool wantBase)
{
    size_t pos = path.find_last_of("/\\");
    if (path.empty() || pos == std::string::npos)
        return "./";
    return wantBase ? path.substr(pos + 1) : path.substr(0, pos);
}

// Reentrant lookup into a fixed 1024-byte buffer; an unknown uid, or an entry that does not fit
// the buffer, yields an empty name rather than an error.
std::string ownerName(uid_t uid)
{
    struct passwd pw;
    struct passwd* found = nullptr;
    char buffer[1024];
    if (getpwuid_r(uid, &pw, buffer, sizeof buffer, &found) == 0 && found)
        return found->pw_name;
    return std::string();
}

// One heap object per asynchronous request, filled either for a copy (isCopy) or for a listing;
// the worker thread owns and deletes it, and running points at the manager's flag, which is
// cleared only after that delete.
struct AsyncJob {
    FileManager* owner;
    bool isCopy;
    std::string oldPath;
    std::string newPath;
    FileManager::ProgressCallback progress;
    FileManager::CopyFinishCallback copyFinish;
    std::string directory;
    bool recursive;
    bool filesOnly;
    bool sort;
    std::string prefix;
    std::vector<std::string> suffixes;
    FileManager::ListFinishCallback listFinish;
    std::atomic<bool>* running;
};

} // namespace

FileManager::FileManager(const std::string& name) : m_name(name) {}

// Joins the last worker so it cannot outlive the manager; this blocks until a running job and its
// finish callback have returned.
FileManager::~FileManager()
{
    if (m_thread != 0)
        pthread_join(m_thread, nullptr);
}

// Yields 0 when the path cannot be examined, 2 for a directory and 1 for anything else, devices
// and sockets included; stat follows links, so a link to a directory counts as 2.
int FileManager::fileType(const std::string& path)
{
    struct stat st;
    if (stat(path.c_str(), &st) < 0) {
        QMSDK_ERR("stat fileName(%s) error: %s\n", path.c_str(), strerror(errno));
        return 0;
    }
    return S_ISDIR(st.st_mode) ? 2 : 1;
}

FILE* FileManager::openRegular(const std::string& path, const char* mode)
{
    // The type is known before anything is opened: opening a device or a
    // pipe can itself act or wait.
    struct stat before;
    if (stat(path.c_str(), &before) != 0)
        return nullptr;
    if (!S_ISREG(before.st_mode)) {
        errno = EINVAL;
        return nullptr;
    }
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat st;
    const bool statted = fstat(fd, &st) == 0;
    // The device and inode must match the first stat, so a file swapped in between the check and
    // the open is refused with EINVAL.
    if (!statted || !S_ISREG(st.st_mode) || st.st_dev != before.st_dev || st.st_ino != before.st_ino) {
        // A failed fstat keeps its own errno; a type or identity mismatch is reported as EINVAL.
        const int error = statted ? EINVAL : errno;
        close(fd);
        errno = error;
        return nullptr;
    }
    // The descriptor stays non-blocking: a "regular" file of the kernel's
    // (such as one under /proc) whose read would wait fails instead.
    FILE* file = fdopen(fd, mode);
    if (!file) {
        // errno is saved before close, which may overwrite it, so the caller sees fdopen's error.
        const int error = errno;
        close(fd);
        errno = error;
    }
    return file;
}

bool FileManager::exists(const std::string& path)
{
    // access follows links, so a dangling link counts as missing; every miss is logged, also when
    // a caller only probes.
    if (access(path.c_str(), F_OK) < 0) {
        QMSDK_ERR("access file(%s) fail: %s\n", path.c_str(), strerror(errno));
        return false;
    }
    return true;
}

std::string FileManager::baseName(const std::string& path) { return splitAtLastSeparator(path, true); }

std::string FileManager::dirName(const std::string& path) { return splitAtLastSeparator(path, false); }

// Creates only the last component, mode 0755 before the umask, so a missing parent makes it fail;
// an existing directory returns 0 after a sync, an existing non-directory returns -1.
int FileManager::mkdir(const std::string& path)
{
    struct stat st;
    if (stat(path.c_str(), &st) < 0) {
        if (::mkdir(path.c_str(), 0755) < 0) {
            QMSDK_ERR("mkdir: mkdir (%s) error, %s\n", path.c_str(), strerror(errno));
            return -1;
        }
        return 0;
    }
    if (S_ISDIR(st.st_mode)) {
        sync();
        return 0;
    }
    QMSDK_ERR("mkdir: dir (%s) is already exist, but not direction type.\n", path.c_str());
    return -1;
}

int FileManager::remove(const std::string& path)
{
    // A path that is already gone counts as removed and returns 0.
    if (!exists(path)) {
        QMSDK_ERR("fileName(%s) not exist\n", path.c_str());
        return 0;
    }
    int result = 0;
    if (fileType(path) == 2) {
        // A directory goes whole, top included; its failure is -1 rather than a negated errno.
        result = removeDir(path, false);
    } else if (unlink(path.c_str()) < 0) {
        result = -errno;
        QMSDK_ERR("unlink file (%s) error: %s\n", path.c_str(), strerror(errno));
    }
    sync();
    return result;
}

// keepTop true empties the directory and leaves it in place.
int FileManager::removeDir(const std::string& path, bool keepTop)
{
    if (!exists(path)) {
        QMSDK_ERR("removeDir: dir(%s) not exist\n", path.c_str());
        return 0;
    }
    if (fileType(path) != 2) {
        QMSDK_ERR("removeDir: dir(%s) not dir type\n", path.c_str());
        return -1;
    }
    int result = _removeDir(path, keepTop);
    sync();
    return result;
}

// Depth first, one recursion per entry; the first child that fails stops the scan, and the rmdir
// below is still tried, so a partial removal returns -1.
int FileManager::_removeDir(const std::string& path, bool keepTop)
{
    struct stat st;
    // lstat: a link to a directory is removed as a link, never followed.
    if (lstat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) {
        if (unlink(path.c_str()) < 0) {
            QMSDK_ERR("_removeDir: unlink file (%s) error, %s\n", path.c_str(), strerror(errno));
            return -1;
        }
        return 0;
    }
    int result = 0;
    DIR* dir = opendir(path.c_str());
    if (!dir) {
        QMSDK_ERR("_removeDir: opendir (%s) error, %s\n", path.c_str(), strerror(errno));
        result = -1;
    } else {
        while (struct dirent* entry = readdir(dir)) {
            if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0)
                continue;
            if (_removeDir(path + "/" + entry->d_name, false) < 0) {
                result = -1;
                break;
            }
        }
        closedir(dir);
    }
    // rmdir runs even after a failed scan or opendir; it then fails on the leftover entries and
    // keeps the result at -1.
    if (!keepTop && rmdir(path.c_str()) < 0) {
        QMSDK_ERR("_removeDir: rmdir(%s) fail, %s\n", path.c_str(), strerror(errno));
        result = -1;
    }
    return result;
}

int FileManager::rename(const std::string& oldPath, const std::string& newPath)
{
    // rename(2) works within one file system only; a different device comes back as the negated
    // errno, EXDEV.
    if (::rename(oldPath.c_str(), newPath.c_str()) < 0) {
        int err = errno;
        QMSDK_ERR("rename old (%s) to new (%s) fail: %s\n", oldPath.c_str(), newPath.c_str(),
                  strerror(err));
        return -err;
    }
    sync();
    return 0;
}

// Returns 0 or a negated errno; the stat follows links, so a link to a regular file is copied as
// that file's contents.
int FileManager::copy(const std::string& oldPath, const std::string& newPath,
                      const ProgressCallback& progress, const CancelCallback& cancelled, const RenameStep& rename)
{
    struct stat st;
    if (stat(oldPath.c_str(), &st) < 0) {
        // A source that cannot be examined is a failed copy, not an empty one.
        int err = errno;
        QMSDK_ERR("stat fileName(%s) error: %s\n", oldPath.c_str(), strerror(err));
        return -err;
    }
    if (S_ISDIR(st.st_mode)) {
        // No caller copies trees; a directory source is refused.
        QMSDK_ERR("copy dir old (%s) to new (%s) fail: %s\n", oldPath.c_str(), newPath.c_str(),
                  strerror(EISDIR));
        return -EISDIR;
    }
    return copyFile(oldPath, newPath, progress, cancelled, rename);
}

int FileManager::copyFile(const std::string& oldPath, const std::string& newPath,
                          const ProgressCallback& progress, const CancelCallback& cancelled, const RenameStep& rename)
{
    // Size and mode are taken from the open descriptor, so they describe the very file being read.
    int in = safeOpen(oldPath.c_str(), O_RDONLY);
    if (in < 0) {
        int err = errno;
        QMSDK_ERR("open file (%s) fail: %s\n", oldPath.c_str(), strerror(err));
        return -err;
    }
    struct stat st;
    if (fstat(in, &st) < 0) {
        int err = errno;
        QMSDK_ERR("stat file fail: %s\n", strerror(err));
        safeClose(in);
        return -err;
    }
    struct stat target;
    if (stat(newPath.c_str(), &target) == 0) {
        // Same device and inode, which also holds for a hard link of the source, is refused with
        // EINVAL before any temporary is made.
        if (target.st_dev == st.st_dev && target.st_ino == st.st_ino) {
            QMSDK_ERR("open file (%s) fail: %s\n", newPath.c_str(), "source and target are the same file");
            safeClose(in);
            return -EINVAL;
        }
        // A directory at the target is refused here, before the rename could meet it.
        if (S_ISDIR(target.st_mode)) {
            QMSDK_ERR("open file (%s) fail: %s\n", newPath.c_str(), strerror(EISDIR));
            safeClose(in);
            return -EISDIR;
        }
    }
    // The bytes go to a temporary beside the target, which takes the
    // target's name only once it is whole and on storage: a copy that does
    // not fit (or fails in any other way) leaves the older file as it was.
    std::string temporary;
    int out = openTemporaryBeside(newPath, temporary);
    if (out < 0) {
        int err = errno;
        QMSDK_ERR("open file (%s) fail: %s\n", newPath.c_str(), strerror(err));
        safeClose(in);
        return -err;
    }

    // Never zero, even for an empty source, which still gets no progress call because its first
    // read ends the loop; a 40000-byte source reports (16384, 40000), (32768, 40000), then (40000,
    // 40000).
    const int64_t total = st.st_size == 0 ? 1 : int64_t(st.st_size);
    int result = 0;
    int64_t copied = 0;
    char buffer[kCopyChunk];
    for (;;) {
        // Checked before every read, the one that finds end of file included, so a cancel seen
        // after the last chunk still discards the finished temporary.
        if (cancelled && cancelled()) {
            result = -ECANCELED;
            break;
        }
        ssize_t n = safeRead(in, buffer, sizeof buffer);
        if (n <= 0) {
            if (n < 0) {
                result = -errno;
                QMSDK_ERR("read file (%s) fail: %s\n", oldPath.c_str(), strerror(errno));
            }
            break;
        }
        ssize_t w = safeWrite(out, buffer, static_cast<size_t>(n));
        // A write that stores fewer bytes than were read, without an error, is reported as ENOSPC.
        if (w != n) {
            int err = w < 0 ? errno : ENOSPC;
            QMSDK_ERR("write fail: %s\n", strerror(err));
            result = -err;
            break;
        }
        copied += n;
        if (progress)
            progress(copied, total);
    }
    // A source that shrank after the fstat ends early; its short copy fails with EIO instead of
    // replacing the target.
    if (result == 0 && copied < int64_t(st.st_size)) {
        QMSDK_ERR("read file (%s) fail: it ended at %lld of %lld bytes\n", oldPath.c_str(),
                  static_cast<long long>(copied), static_cast<long long>(st.st_size));
        result = -EIO;
    }
    safeClose(in);
    // The copy keeps the source's permission bits (start files are
    // programs); a file system without them (FAT) refuses, which is no fault.
    if (result == 0)
        (void)fchmod(out, st.st_mode & 0777);
    // Flushed and closed before the rename, so the name is never moved onto bytes that are not yet
    // on storage.
    if (result == 0 && fsync(out) < 0) {
        result = -errno;
        QMSDK_ERR("write fail: %s\n", strerror(errno));
    }
    // A close error counts only when nothing failed earlier, so the first error is the one
    // returned.
    if (safeClose(out) < 0 && result == 0) {
        result = -errno;
        QMSDK_ERR("write fail: %s\n", strerror(errno));
    }
    if (result != 0) {
        ::unlink(temporary.c_str());
        return result;
    }
    return replaceWith(temporary, newPath, rename);
}

// For "/data/cfg.json" the pattern is "/data/.cfg.json.XXXXXX.part"; mkostemps fills the six X's
// and keeps the five-character ".part" suffix; with base cut to 200 the name is at most
// 1+200+1+6+5 = 213 characters. temporary is set only on success.
int FileManager::openTemporaryBeside(const std::string& path, std::string& temporary)
{
    // Hidden and ending in ".part", as every unfinished file of the program
    // is named, so that no listing offers it and no client may name it. A
    // long name is shortened so that the temporary's stays within NAME_MAX.
    std::string base = baseName(path);
    if (base.size() > 200)
        base.resize(200);
    const size_t slash = path.find_last_of('/');
    const std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    std::string pattern = dir + "." + base + ".XXXXXX.part";
    int fd;
    do {
        fd = mkostemps(&pattern[0], 5, O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0)
        temporary = pattern;
    return fd;
}

bool FileManager::isTemporaryName(const std::string& name)
{
    // "." + a name of one character or more + "." + six letters or digits + ".part"
    const std::string suffix = ".part";
    const size_t n = name.size();
    // Shortest accepted name is ".a.abc123.part" (14 characters): for it n-12 is index 2, the dot
    // before the six characters at indices 3 to 8.
    if (n < 14 || name[0] != '.' || name.compare(n - suffix.size(), suffix.size(), suffix) != 0 || name[n - 12] != '.')
        return false;
    for (size_t i = n - 11; i < n - 5; ++i)
        if (!isalnum(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

// Removes only regular files whose names match isTemporaryName, never following links and never
// descending; an unopenable directory yields an empty list, and the names returned are bare entry
// names.
std::vector<std::string> FileManager::removeLeftoverTemporaries(const std::string& directory)
{
    std::vector<std::string> removed;
    DIR* dir = opendir(directory.c_str());
    if (!dir)
        return removed;
    const int fd = dirfd(dir);
    while (struct dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        struct stat st;
        if (!isTemporaryName(name) || fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            continue;
        if (unlinkat(fd, name.c_str(), 0) == 0)
            removed.push_back(name);
        else
            QMSDK_ERR("remove (%s/%s) fail: %s\n", directory.c_str(), name.c_str(), strerror(errno));
    }
    closedir(dir);
    return removed;
}

// Expects a positive errno, so the negated results of copy must be negated again before the test.
bool FileManager::storageFull(int err)
{
    return err == ENOSPC || err == EDQUOT;
}

// The temporary is opened again and synced; a given step must return 0 or a negated errno, and on
// any failure the temporary is unlinked, the target is untouched and the negated errno is
// returned.
int FileManager::replaceWith(const std::string& temporary, const std::string& target, const RenameStep& rename)
{
    int err = 0;
    int fd = safeOpen(temporary.c_str(), O_RDONLY);
    if (fd < 0 || fsync(fd) < 0)
        err = errno;
    if (fd >= 0)
        safeClose(fd);
    // Synced before the step: a step that holds a lock never waits on the disk.
    if (err == 0 && rename)
        err = -rename(temporary, target);
    else if (err == 0 && ::rename(temporary.c_str(), target.c_str()) < 0)
        err = errno;
    if (err != 0) {
        QMSDK_ERR("rename old (%s) to new (%s) fail: %s\n", temporary.c_str(), target.c_str(), strerror(err));
        ::unlink(temporary.c_str());
        return -err;
    }
    // The rename itself is made durable, so that the new file is still there
    // after a power cut.
    const size_t slash = target.find_last_of('/');
    // "/x" syncs "/", "x" syncs ".", "/a/b" syncs "/a".
    const std::string dir = slash == std::string::npos ? std::string(".")
                                                       : slash == 0 ? std::string("/") : target.substr(0, slash);
    int dfd = safeOpen(dir.c_str(), O_RDONLY | O_DIRECTORY);
    // The directory sync is best effort: neither a failed open nor a failed fsync changes the 0
    // result.
    if (dfd >= 0) {
        fsync(dfd);
        safeClose(dfd);
    }
    return 0;
}

// Clears list first; entries that fail stat (which follows links) are skipped; the prefix and
// suffixes filter files only, never directories; with recursive set, each directory's contents
// follow right after it.
int FileManager::listDir(const std::string& directory, std::vector<FileInfo>& list, bool recursive,
                         bool filesOnly, bool sort, const std::string& prefix,
                         const std::vector<std::string>& suffixes)
{
    list.clear();
    DIR* dir = opendir(directory.c_str());
    if (!dir) {
        int err = errno;
        QMSDK_ERR("open dir (%s) fail: %s\n", directory.c_str(), strerror(err));
        return -err;
    }
    while (struct dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        const std::string path = directory + "/" + name;
        struct stat st;
        if (stat(path.c_str(), &st) < 0) {
            QMSDK_ERR("stat file (%s) fail: %s\n", path.c_str(), strerror(errno));
            continue;
        }
        FileInfo info;
        info.type = S_ISDIR(st.st_mode) ? 2 : 1;
        info.path = path;
        info.size = static_cast<int>(st.st_size);
        info.mtime = static_cast<int>(st.st_mtime);
        info.owner = ownerName(st.st_uid);
        if (info.type == 2) {
            if (!filesOnly)
                list.push_back(info);
            if (recursive) {
                std::vector<FileInfo> sub;
                // Nested calls never sort and a failing subdirectory just drops its contents;
                // sorting happens once, over the whole list, at the top call.
                if (listDir(path, sub, recursive, filesOnly, false, prefix, suffixes) == 0)
                    list.insert(list.end(), sub.begin(), sub.end());
            }
            continue;
        }
        if (!prefix.empty() && !Utils::startsWith(name, prefix, 0))
            continue;
        if (!suffixes.empty()) {
            bool kept = false;
            for (const std::string& suffix : suffixes) {
                if (Utils::endsWith(name, suffix, 0)) {
                    kept = true;
                    break;
                }
            }
            if (!kept)
                continue;
        }
        list.push_back(info);
    }
    closedir(dir);
    // Newest first; a stable sort keeps readdir order among entries with equal mtime.
    if (sort)
        std::stable_sort(list.begin(), list.end(),
                         [](const FileInfo& a, const FileInfo& b) { return a.mtime > b.mtime; });
    return 0;
}

// Runs on the worker thread, and so do the finish callbacks; copies go without cancel check or
// rename step.
void* FileManager::asyncWorker(void* arg)
{
    AsyncJob* job = static_cast<AsyncJob*>(arg);
    if (job->isCopy) {
        int result = copy(job->oldPath, job->newPath, job->progress);
        if (job->copyFinish)
            job->copyFinish(result);
    } else {
        std::vector<FileInfo> list;
        int result = listDir(job->directory, list, job->recursive, job->filesOnly, job->sort,
                             job->prefix, job->suffixes);
        if (job->listFinish)
            job->listFinish(result, list);
    }
    std::atomic<bool>* running = job->running;
    delete job;
    // Cleared last, after the job is freed, so a new startWorker never races with this thread's
    // use of the job.
    running->store(false);
    return nullptr;
}

// Takes ownership of job and deletes it on every failure path; the compare-exchange lets only one
// job run at a time.
int FileManager::startWorker(void* arg)
{
    AsyncJob* job = static_cast<AsyncJob*>(arg);
    // The running flag, not a probe of a thread handle that may already be
    // gone, tells whether the previous worker is still at work.
    bool expected = false;
    if (!m_running.compare_exchange_strong(expected, true)) {
        QMSDK_ERR("FileManager: async thread is already running\n");
        delete job;
        return kBusy;
    }
    if (m_thread != 0) {
        // Cannot wait long: the flag is cleared just before asyncWorker returns.
        pthread_join(m_thread, nullptr); // the finished previous worker
        m_thread = 0;
    }
    job->running = &m_running;
    pthread_t thread = 0;
    int err = Utils::createThread(&thread, &FileManager::asyncWorker, job, kWorkerStack);
    if (err != 0) {
        QMSDK_ERR("FileManager: create thread error, %s\n", strerror(err));
        delete job;
        m_running.store(false);
        return -err;
    }
    m_thread = thread;
    return 0;
}

int FileManager::copyAsync(const std::string& oldPath, const std::string& newPath,
                           const ProgressCallback& progress, const CopyFinishCallback& finish)
{
    // Brace initialisation follows AsyncJob's field order, so a change there must be matched here
    // and in listDirAsync.
    AsyncJob* job = new AsyncJob{this, true, oldPath, newPath, progress, finish, std::string(),
                                 false, false, false, std::string(), {}, ListFinishCallback(),
                                 nullptr};
    return startWorker(job);
}

int FileManager::listDirAsync(const std::string& directory, const ListFinishCallback& finish,
                              bool recursive, bool filesOnly, bool sort, const std::string& prefix,
                              const std::vector<std::string>& suffixes)
{
    AsyncJob* job = new AsyncJob{this, false, std::string(), std::string(), ProgressCallback(),
                                 CopyFinishCallback(), directory, recursive, filesOnly, sort,
                                 prefix, suffixes, finish, nullptr};
    return startWorker(job);
}

} // namespace qmsdk
