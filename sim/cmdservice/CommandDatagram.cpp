// The datagram is checked field by field so that a sender that drifts from
// the layout shows up in the log instead of being half understood.
#include "CommandDatagram.h"

#include <cstring>

namespace {

// The checks below add up to this layout: magic at 0, flag at 4, a reserved word at 8, a 64-byte
// marker field at 12 and a 256-byte command field at 76, so 76 + 256 = 332.
const size_t kSize = 332;
const uint32_t kMagic = 0x21753846u;

// Reads four bytes as a little-endian value whatever the host's byte order, so the magic and flag
// compare the same on any machine.
uint32_t le32(const unsigned char* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

bool allZero(const unsigned char* p, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        if (p[i])
            return false;
    return true;
}

} // namespace

bool parseCommandDatagram(const unsigned char* bytes, size_t size, CommandDatagram& out, std::string& error)
{
    if (size != kSize) {
        error = "size " + std::to_string(size) + ", not 332";
        return false;
    }
    if (le32(bytes) != kMagic) {
        error = "bad magic";
        return false;
    }
    const int32_t flag = static_cast<int32_t>(le32(bytes + 4));
    if (flag != 0 && flag != 1) {
        error = "flag " + std::to_string(flag) + ", not 0 or 1";
        return false;
    }
    if (!allZero(bytes + 8, 4)) {
        error = "reserved word not zero";
        return false;
    }
    if (bytes[12] != '1' || !allZero(bytes + 13, 63)) {
        error = "marker not \"1\"";
        return false;
    }
    const unsigned char* cmd = bytes + 76;
    // The NUL must fall inside the 256-byte field. The zero check then starts at the NUL itself,
    // so a 5-byte command leaves 251 bytes that must all be zero.
    const void* nul = memchr(cmd, 0, 256);
    if (!nul) {
        error = "command not NUL-terminated";
        return false;
    }
    const size_t length = static_cast<const unsigned char*>(nul) - cmd;
    if (!allZero(cmd + length, 256 - length)) {
        error = "bytes after the command not zero";
        return false;
    }
    out.flag = flag;
    out.command.assign(reinterpret_cast<const char*>(cmd), length);
    return true;
}
