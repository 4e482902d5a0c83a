// System calls that are repeated while a signal interrupts them (EINTR), for
// the file manager and the network servers of the device library.
#pragma once
#include <sys/types.h>

namespace qmsdk {

// open with O_CLOEXEC added and creation mode 0777 (the umask narrows it).
int safeOpen(const char* path, int flags);
int safeClose(int fd);
ssize_t safeRead(int fd, void* buffer, size_t size);
ssize_t safeWrite(int fd, const void* data, size_t size);

} // namespace qmsdk
