// The test process's own memory as the kernel counts it: a peer that streams
// without end must not grow the program, and its peak resident size tells;
// what a run of messages kept, its resident size before and after.
#pragma once
#include <fstream>
#include <sstream>
#include <string>

// False in a build under AddressSanitizer: every freed block waits in its
// quarantine (up to 256 MB) and malloc is the sanitizer's own, so what the
// process holds, and what malloc says is in use, are the sanitizer's, not
// what the code kept. A case that measures memory checks the rest of what it
// asserts there and leaves the sizes to the plain build.
inline bool memorySizesTell()
{
#if defined(__SANITIZE_ADDRESS__)
    return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return false;
#else
    return true;
#endif
#else
    return true;
#endif
}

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
