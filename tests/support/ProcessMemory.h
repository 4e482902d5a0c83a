// The test process's own memory as the kernel counts it: a peer that streams
// without end must not grow the program, and its peak resident size tells;
// what a run of messages kept, its resident size before and after.
#pragma once
#include <fstream>
#include <sstream>
#include <string>

// A size line of /proc/self/status ("VmHWM:", "VmRSS:"), in KiB; -1 when unknown.
inline long statusKb(const std::string& name)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string key;
        long kb = -1;
        if (fields >> key >> kb && key == name)
            return kb;
    }
    return -1;
}

// The peak resident size of this process (VmHWM), in KiB; -1 when unknown.
inline long peakResidentKb()
{
    return statusKb("VmHWM:");
}

// The resident size of this process now (VmRSS), in KiB; -1 when unknown.
inline long residentKb()
{
    return statusKb("VmRSS:");
}
