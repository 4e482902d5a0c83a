// The test process's own memory as the kernel counts it: a peer that streams
// without end must not grow the program, and its peak resident size tells.
#pragma once
#include <fstream>
#include <sstream>
#include <string>

// The peak resident size of this process (VmHWM), in KiB; -1 when unknown.
inline long peakResidentKb()
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string key;
        long kb = -1;
        if (fields >> key >> kb && key == "VmHWM:")
            return kb;
    }
    return -1;
}
