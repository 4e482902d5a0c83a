// EINTR-retrying wrappers of open, close, read and write.
#include "qmsdk/SysCall.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace qmsdk {

int safeOpen(const char* path, int flags)
{
    int fd;
    do {
        fd = ::open(path, flags | O_CLOEXEC, 0777);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

int safeClose(int fd)
{
    // Linux releases the descriptor even when close reports EINTR; closing it
    // again could close a descriptor that another thread has just been given.
    int r = ::close(fd);
    if (r < 0 && errno == EINTR)
        r = 0;
    return r;
}

ssize_t safeRead(int fd, void* buffer, size_t size)
{
    ssize_t r;
    do {
        r = ::read(fd, buffer, size);
    } while (r < 0 && errno == EINTR);
    return r;
}

ssize_t safeWrite(int fd, const void* data, size_t size)
{
    ssize_t r;
    do {
        r = ::write(fd, data, size);
    } while (r < 0 && errno == EINTR);
    return r;
}

} // namespace qmsdk
