// Rotating log of the device library. The implementation's mutex serialises
// line building, the size check, rotation, the write and the echo.
#include "qmsdk/Log.h"

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace qmsdk {

namespace {

const char* levelWord(int level)
{
    switch (level) {
    case Log::DEBUG: return "DEBUG";
    case Log::INFOR: return "INFOR";
    case Log::WARNING: return "WARNING";
    case Log::ERROR: return "ERROR";
    default: return "UNKNOWN";
    }
}

// 0 when the file does not exist, -1 when it cannot be examined.
long long fileSize(const std::string& path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) == 0)
        return st.st_size;
    return errno == ENOENT ? 0 : -1;
}

bool exists(const std::string& path)
{
    return ::access(path.c_str(), F_OK) == 0;
}

} // namespace

// Holds the open file and rotation settings; every member that writes goes through writeLine under
// mutex, except the destructor and init's rotate, which run while no other call can reach this
// instance.
class LogImpl {
public:
    enum { LineBufferSize = 1024 };

    std::string directory;
    std::string baseName;
    std::string filePath;
    int level = Log::INFOR;
    bool echo = true;
    FILE* file = nullptr;
    // Rotation threshold in bytes (1 MiB by default), checked against the file's size on disk
    // before each record.
    int maxSize = 1048576;
    // Number of files kept: the current one plus up to maxFiles-1 numbered ones.
    int maxFiles = 10;
    char line[LineBufferSize];
    Mutex mutex;

    ~LogImpl()
    {
        if (file) {
            // The closing line is written only when the configured level lets INFOR records
            // through.
            if (Log::INFOR >= level)
                writeLine(std::string("[INFOR] Leave LogWrite\n"));
            fflush(file);
            fclose(file);
            file = nullptr;
        }
    }

    int openFile()
    {
        // Mode "w" starts the file empty; init and writeLine call this only after rotate has moved
        // any earlier contents to the _1 name.
        file = fopen(filePath.c_str(), "w");
        if (!file) {
            int err = errno;
            printf("Log: fopen file (%s), msg (%s)\n", filePath.c_str(), strerror(err));
            return -err;
        }
        return 0;
    }

    // Shifts numbered files up by one, oldest first so nothing is overwritten. With maxFiles 3:
    // base_2 is deleted, base_1 becomes base_2, then base.log becomes base_1. With maxFiles 1 the
    // loop does nothing and rename replaces any existing base_1. Stops at the first failing unlink
    // or rename with the negative errno.
    int rotate()
    {
        char older[512];
        for (int i = maxFiles - 1; i >= 1; --i) {
            snprintf(older, sizeof older, "%s/%s_%i.log", directory.c_str(), baseName.c_str(), i);
            if (!exists(older))
                continue;
            if (i == maxFiles - 1) {
                if (::unlink(older) < 0) {
                    int err = errno;
                    printf("Log: unlink file (%s) error, %s\n", older, strerror(err));
                    return -err;
                }
            } else {
                char newer[512];
                snprintf(newer, sizeof newer, "%s/%s_%i.log", directory.c_str(), baseName.c_str(), i + 1);
                if (::rename(older, newer) < 0) {
                    int err = errno;
                    printf("Log: rename file (%s) error, %s\n", older, strerror(err));
                    return -err;
                }
            }
        }
        if (exists(filePath)) {
            char first[512];
            snprintf(first, sizeof first, "%s/%s_%i.log", directory.c_str(), baseName.c_str(), 1);
            if (::rename(filePath.c_str(), first) < 0) {
                int err = errno;
                printf("Log: rename file (%s) to (%s) error, %s\n", filePath.c_str(), first, strerror(err));
                return -err;
            }
        }
        return 0;
    }

    // Called with the mutex held. Every record ends its line: a message
    // without its own line end would run on into the next record.
    int writeLine(std::string text)
    {
        if (text.empty() || text.back() != '\n')
            text += '\n';
        if (!filePath.empty()) {
            // A stat failure gives -1, which is never above maxSize, so the record is written
            // without rotating.
            long long size = fileSize(filePath);
            // The check comes before the write, so a file can end up larger than maxSize by the
            // length of one record.
            if (size > maxSize) {
                if (file) {
                    fclose(file);
                    file = nullptr;
                }
                int rc = rotate();
                if (rc < 0) {
                    printf("Log: shift log file error\n");
                    return rc;
                }
                rc = openFile();
                if (rc < 0)
                    return rc;
            }
            if (!file) {
                int rc = openFile();
                if (rc < 0)
                    return rc;
            }
            // Flushing after each record keeps the size on disk, which the next rotation check
            // reads, in step with what has been written.
            if (fwrite(text.data(), 1, text.size(), file) == text.size())
                fflush(file);
            else
                printf("Log: fail to write log(%s)\n", text.c_str());
        }
        if (echo) {
            fwrite(text.data(), 1, text.size(), stdout);
            fflush(stdout);
        }
        return 0;
    }
};

std::unique_ptr<Log> Log::m_instance;
Mutex Log::m_instanceMutex;

Log::Log() = default;
Log::~Log() = default;

Log* Log::instance()
{
    // Same double-checked rule as qmsdk::Singleton, with the log's own holder.
    static std::atomic<Log*> published{nullptr};
    // Once published, later calls return without taking the mutex; the release store pairs with
    // this acquire load so the Log object is fully built before another thread uses it.
    Log* p = published.load(std::memory_order_acquire);
    if (p)
        return p;
    MutexLocker locker(&m_instanceMutex);
    if (!m_instance)
        m_instance.reset(new Log());
    published.store(m_instance.get(), std::memory_order_release);
    return m_instance.get();
}

int Log::init(const std::string& directory, const std::string& baseName, int level, int maxSize,
              int maxFiles, bool echo)
{
    // Destroying the old instance first writes its closing line and closes its file before the new
    // one is built and opens the same path.
    m_impl.reset();
    m_impl.reset(new LogImpl());
    LogImpl& d = *m_impl;
    d.level = level;
    d.directory = directory;
    d.baseName = baseName;
    d.filePath = directory + "/" + baseName + ".log";
    d.echo = echo;
    // A zero or negative count is raised to 1, which keeps only the current file plus one renamed
    // predecessor.
    d.maxFiles = maxFiles <= 0 ? 1 : maxFiles;
    d.maxSize = maxSize;

    if (!directory.empty()) {
        if (!exists(directory)) {
            if (::mkdir(directory.c_str(), 0600) < 0)
                printf("Log: create folder(%s) failed, %s\n", directory.c_str(), strerror(errno));
        } else if (::access(directory.c_str(), W_OK) < 0) {
            printf("Log: Directory(%s) is not Writable\n", directory.c_str());
        }
    }
    // An existing file from an earlier run is moved to the _1 name rather than overwritten by
    // openFile.
    if (exists(d.filePath)) {
        printf("Log: file exist (%s)\n", d.filePath.c_str());
        d.rotate();
    }
    int rc = d.openFile();
    if (rc < 0)
        return rc;
    print(level, "Log File Initialize Success: Level (%s)\n", levelWord(level));
    return 0;
}

int Log::print(int level, const char* format, ...)
{
    if (!m_impl)
        return -1;
    char message[LogImpl::LineBufferSize];
    va_list ap;
    va_start(ap, format);
    // vsnprintf clips the message to 1023 characters plus NUL; formatting happens before the lock,
    // in a local buffer.
    vsnprintf(message, sizeof message, format, ap);
    va_end(ap);
    LogImpl& d = *m_impl;
    // Records below the configured level are dropped and still count as success.
    if (level < d.level)
        return 0;
    MutexLocker locker(&d.mutex);
    memset(d.line, 0, sizeof d.line);
    int n = snprintf(d.line, sizeof d.line, "[%s] ", levelWord(level));
    if (n < 0)
        n = 0;
    if (n > LogImpl::LineBufferSize - 1)
        n = LogImpl::LineBufferSize - 1;
    // The prefix and message share the 1024-byte line: after "[WARNING] " (10 characters) at most
    // 1013 message characters fit, and writeLine adds the line end if clipping removed it.
    size_t room = LogImpl::LineBufferSize - 1 - n;
    size_t len = strnlen(message, sizeof message);
    if (len > room)
        len = room;
    memcpy(d.line + n, message, len);
    d.line[n + len] = '\0';
    return d.writeLine(std::string(d.line, n + len));
}

int Log::write(int level, const std::string& text)
{
    if (!m_impl)
        return -1;
    LogImpl& d = *m_impl;
    // Same level filter as print; a record below the level returns 0 without taking the lock.
    if (level < d.level)
        return 0;
    MutexLocker locker(&d.mutex);
    // Built in a string rather than the fixed line buffer: a long text is
    // written whole without overrunning anything.
    std::string line = std::string("[") + levelWord(level) + "] " + text;
    return d.writeLine(line);
}

int Log::close()
{
    if (!m_impl)
        return -1;
    MutexLocker locker(&m_impl->mutex);
    // The LogImpl is kept, so a later print or write reopens the file through openFile, whose "w"
    // mode starts it empty.
    if (m_impl->file) {
        fflush(m_impl->file);
        fclose(m_impl->file);
        m_impl->file = nullptr;
    }
    return 0;
}

} // namespace qmsdk
