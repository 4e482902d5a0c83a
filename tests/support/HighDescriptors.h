// Holds descriptors up to past 1024 (select's FD_SETSIZE) for a test's scope,
// so the next socket a server opens or accepts lands above it; the process's
// descriptor limit is raised for as long and put back afterwards.
#pragma once
#include <algorithm>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

class HighDescriptors
{
public:
    explicit HighDescriptors(int above = 1100)
    {
        if (getrlimit(RLIMIT_NOFILE, &m_before) != 0)
            return;
        struct rlimit lim = m_before;
        if (lim.rlim_cur < 4096) {
            lim.rlim_cur = 4096;
            lim.rlim_max = std::max<rlim_t>(lim.rlim_max, 4096);
            if (setrlimit(RLIMIT_NOFILE, &lim) != 0)
                return;
        }
        m_raised = true;
        while (m_held.empty() || m_held.back() < above) {
            const int fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
            if (fd < 0)
                return;
            m_held.push_back(fd);
        }
        m_ok = true;
    }
    ~HighDescriptors()
    {
        for (int fd : m_held)
            close(fd);
        if (m_raised)
            setrlimit(RLIMIT_NOFILE, &m_before);
    }
    HighDescriptors(const HighDescriptors&) = delete;
    HighDescriptors& operator=(const HighDescriptors&) = delete;
    // Every descriptor up to the mark is held.
    bool ok() const { return m_ok; }

private:
    struct rlimit m_before = {};
    std::vector<int> m_held;
    bool m_raised = false;
    bool m_ok = false;
};
