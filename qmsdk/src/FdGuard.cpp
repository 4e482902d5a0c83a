// Closes an owned descriptor on scope exit, retrying on EINTR.
#include "qmsdk/FdGuard.h"
#include <cerrno>
#include <unistd.h>

namespace qmsdk {

FdGuard::~FdGuard()
{
    if (!m_owns || m_fd < 0)
        return;
    while (::close(m_fd) < 0 && errno == EINTR) {
    }
}

} // namespace qmsdk
