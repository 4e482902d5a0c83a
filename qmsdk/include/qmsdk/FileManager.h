// The device library's file operations over byte-string paths: type tests,
// path splitting, mkdir, removal of files and trees, rename, a chunked copy
// with progress that replaces its target whole or not at all, and a filtered
// directory listing, the last two also on a worker thread. Failures are
// negated errno values plus a line on stderr.
#pragma once
#include <atomic>
#include <cstdio>
#include <functional>
#include <pthread.h>
#include <string>
#include <vector>

namespace qmsdk {

class FileManager {
public:
    struct FileInfo {
        int type = 0; // 1 file (or anything not a directory), 2 directory
        std::string path;
        int size = 0;
        int mtime = 0;
        std::string owner;
    };

    // Bytes copied so far and the source's size, in 64 bits: files of
    // several gigabytes are copied too.
    using ProgressCallback = std::function<void(int64_t copied, int64_t total)>;
    // Asked between the chunks of a copy: true ends it (-ECANCELED).
    using CancelCallback = std::function<bool()>;
    using CopyFinishCallback = std::function<void(int result)>;
    using ListFinishCallback = std::function<void(int result, const std::vector<FileInfo>& list)>;
    // The last step of a replacement: puts the finished, synced temporary in
    // place of the target; 0 or the negated errno. Empty: a plain rename. A
    // caller whose target may be one that must stay passes its own.
    using RenameStep = std::function<int(const std::string& temporary, const std::string& target)>;

    explicit FileManager(const std::string& name = std::string());
    ~FileManager();
    FileManager(const FileManager&) = delete;
    FileManager& operator=(const FileManager&) = delete;

    static int fileType(const std::string& path);
    // Opens a file for reading only when it is a regular file (after
    // following links): opened without waiting, so that a pipe or a device
    // put in its place is refused at once instead of blocking the reader.
    // The stream, or null with errno set (EINVAL for what is not a file).
    static FILE* openRegular(const std::string& path, const char* mode = "rb");
    static bool exists(const std::string& path);
    static std::string baseName(const std::string& path);
    static std::string dirName(const std::string& path);
    static int mkdir(const std::string& path);
    static int remove(const std::string& path);
    static int removeDir(const std::string& path, bool keepTop);
    static int rename(const std::string& oldPath, const std::string& newPath);
    // Copies a file in place of newPath through a temporary beside it (see
    // openTemporaryBeside), synced and then renamed over the target: on any
    // failure the target is as it was and the temporary is gone. A source
    // that ends before the size it had at the start (cut or shrunk while it
    // was read) is a failed copy (-EIO).
    static int copy(const std::string& oldPath, const std::string& newPath,
                    const ProgressCallback& progress = ProgressCallback(),
                    const CancelCallback& cancelled = CancelCallback(), const RenameStep& rename = RenameStep());
    // Opens a new empty temporary beside path for writing: hidden, named
    // after path and ending in ".part". The descriptor (temporary holds its
    // name), or -1 with errno set.
    static int openTemporaryBeside(const std::string& path, std::string& temporary);
    // Whether a file name is one openTemporaryBeside makes (".<name>.XXXXXX.part").
    static bool isTemporaryName(const std::string& name);
    // Removes the temporaries of that pattern in directory (its own files,
    // not its folders' nor anything else), left there by writers that never
    // finished (a power cut). Call it only while nothing writes there. The
    // names removed.
    static std::vector<std::string> removeLeftoverTemporaries(const std::string& directory);
    // Puts a finished temporary in place of target: syncs it, renames it
    // over the target and syncs the directory. 0, or the negated errno with
    // the temporary removed and the target untouched.
    static int replaceWith(const std::string& temporary, const std::string& target,
                           const RenameStep& rename = RenameStep());
    // Whether an errno value says the storage is full (no space left, or the quota).
    static bool storageFull(int err);
    static int listDir(const std::string& directory, std::vector<FileInfo>& list,
                       bool recursive = false, bool filesOnly = false, bool sort = false,
                       const std::string& prefix = std::string(),
                       const std::vector<std::string>& suffixes = std::vector<std::string>());

    // One worker at a time per object: -16 while the previous one runs.
    int copyAsync(const std::string& oldPath, const std::string& newPath,
                  const ProgressCallback& progress, const CopyFinishCallback& finish);
    int listDirAsync(const std::string& directory, const ListFinishCallback& finish,
                     bool recursive = false, bool filesOnly = false, bool sort = false,
                     const std::string& prefix = std::string(),
                     const std::vector<std::string>& suffixes = std::vector<std::string>());

private:
    static int _removeDir(const std::string& path, bool keepTop);
    static int copyFile(const std::string& oldPath, const std::string& newPath,
                        const ProgressCallback& progress, const CancelCallback& cancelled, const RenameStep& rename);
    static void* asyncWorker(void* job);
    int startWorker(void* job);

    std::string m_name;
    pthread_t m_thread = 0;
    std::atomic<bool> m_running{false};
};

} // namespace qmsdk
