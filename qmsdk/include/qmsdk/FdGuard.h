// Scoped owner of a file descriptor (sockets of the network classes).
#pragma once

namespace qmsdk {

class FdGuard {
public:
    FdGuard(int fd, bool owns = true) : m_fd(fd), m_owns(owns) {}
    ~FdGuard();
    FdGuard(const FdGuard&) = delete;
    FdGuard& operator=(const FdGuard&) = delete;

    void release() { m_owns = false; }
    int fd() const { return m_fd; }
    bool owns() const { return m_owns; }

private:
    int m_fd;
    bool m_owns;
};

} // namespace qmsdk
