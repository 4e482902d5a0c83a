// FdGuard against a close interrupted by a signal. Linux has released the
// descriptor when close reports EINTR, so a second close could hit a
// descriptor another thread has just been given. This executable replaces
// close() to report EINTR once for a chosen descriptor (after really closing
// it) and counts the calls made for it.
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "qmsdk/FdGuard.h"

namespace {

int g_interrupted = -1;
int g_calls = 0;

} // namespace

// The replacement must keep the C name and external linkage to take the place
// of the C library's close() in this executable.
extern "C" int close(int fd)
{
    const long r = syscall(SYS_close, fd);
    if (fd == g_interrupted) {
        ++g_calls;
        if (g_calls == 1) {
            errno = EINTR;
            return -1;
        }
    }
    return int(r);
}

namespace {

TEST(FdGuard, InterruptedCloseIsNotRepeated)
{
    const int fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    g_interrupted = fd;
    { qmsdk::FdGuard guard(fd); }
    g_interrupted = -1;
    EXPECT_EQ(g_calls, 1);
}

} // namespace
