// The serial link's failure records in a log: what a normal stop must not
// leave, and what a real failure of the port must.
#pragma once
#include <string>

// The records about the link's failures: a write that failed, a query that
// could not be sent, a re-open of the port.
inline std::string linkFailureRecords(const std::string& log)
{
    std::string out;
    size_t at = 0;
    while (at < log.size()) {
        size_t end = log.find('\n', at);
        if (end == std::string::npos)
            end = log.size();
        const std::string line = log.substr(at, end - at);
        for (const char* mark : {"write-->error", "sendData error", "openSerial", "sendData-->m_fd"})
            if (line.find(mark) != std::string::npos) {
                out += line + "\n";
                break;
            }
        at = end + 1;
    }
    return out;
}
