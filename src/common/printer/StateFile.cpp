// Temporary-file-and-rename writer of the job-state files (see StateFile.h).
#include "StateFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <QDebug>
#include <QFileInfo>

namespace FILESNAMESPACE {

namespace {

int openRetrying(const char* path, int flags, mode_t mode)
{
    int fd;
    do {
        fd = ::open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// One write of the whole buffer; a short count is continued so that an
// interrupted write cannot silently leave a truncated file, and a write that
// makes no progress is reported as a failure.
bool writeAll(int fd, const char* data, size_t len)
{
    while (len > 0) {
        ssize_t n = ::write(fd, data, len);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        data += n;
        len -= size_t(n);
    }
    return true;
}

// One temporary per target, in the same directory so that rename() stays on
// one file system.
QByteArray temporaryOf(const QByteArray& target) { return target + ".tmp"; }

StateWriteResult failure(StateWriteError error, int errnum)
{
    StateWriteResult r;
    r.error = error;
    r.errnum = errnum;
    return r;
}

} // namespace

StateWriteResult writeStateFileAtomically(const QString& hostSidePath, const QByteArray& content, mode_t mode)
{
    const QByteArray target = hostSidePath.toLocal8Bit();
    // A temporary left by a killed writer is simply truncated and reused.
    const QByteArray temp = temporaryOf(target);
    const QByteArray dir = QFileInfo(hostSidePath).absolutePath().toLocal8Bit();

    int fd = openRetrying(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0)
        return failure(StateWriteError::Open, errno);
    if (!writeAll(fd, content.constData(), size_t(content.size())) || ::fsync(fd) != 0) {
        const int e = errno;
        ::close(fd);
        ::unlink(temp.constData());
        return failure(StateWriteError::Write, e);
    }
    if (::close(fd) != 0 && errno != EINTR) {
        const int e = errno;
        ::unlink(temp.constData());
        return failure(StateWriteError::Write, e);
    }
    if (::rename(temp.constData(), target.constData()) != 0) {
        const int e = errno;
        ::unlink(temp.constData());
        return failure(StateWriteError::Rename, e);
    }
    // Make the rename itself durable, so that a write that returned is still
    // there after a power cut (as a synchronous in-place write would be).
    int dfd = openRetrying(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    StateWriteResult r;
    r.bytes = content.size();
    return r;
}

bool removeStaleTemporary(const QString& hostSidePath)
{
    return ::unlink(temporaryOf(hostSidePath.toLocal8Bit()).constData()) == 0;
}

int reportStateWrite(const StateWriteResult& result)
{
    if (result.error == StateWriteError::None)
        return result.bytes;
    const QString reason = QString::fromLocal8Bit(strerror(result.errnum));
    qCritical().noquote() << (result.error == StateWriteError::Open ? "open: " : "write: ") + reason;
    return -1;
}

bool holdsLineBreak(const QString& text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

} // namespace FILESNAMESPACE
