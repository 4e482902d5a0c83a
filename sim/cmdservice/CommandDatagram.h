// Layout check of one local command datagram as the service receives it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

struct CommandDatagram {
    int32_t flag = 0;
    std::string command;
};

// True when the bytes are a well-formed datagram (exact size, magic, flag 0
// or 1, zero reserved word, marker "1", NUL-terminated command, every unused
// byte zero); otherwise false with the reason in error.
bool parseCommandDatagram(const unsigned char* bytes, size_t size, CommandDatagram& out, std::string& error);
