// Closes an owned descriptor on scope exit, once (see safeClose: Linux has
// released it even when close reports EINTR).
#include "qmsdk/FdGuard.h"
#include "qmsdk/SysCall.h"

namespace qmsdk {

FdGuard::~FdGuard()
{
    if (!m_owns || m_fd < 0)
        return;
    safeClose(m_fd);
}

} // namespace qmsdk
