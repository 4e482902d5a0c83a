// Hands a command line (or the heartbeat) to the local command service on
// 127.0.0.1 UDP port 6683 in its fixed 332-byte datagram. Nothing comes back.
//
// Datagram (little-endian): 0 magic 0x21753846 ("F8u!"), 4 flag (1 heartbeat,
// 0 command), 8 reserved zero, 12 marker "1" in 64 bytes, 76 the command,
// NUL-terminated, in 256 bytes; every other byte zero.
#pragma once
#include <cstdint>

const int kLocalCommandPort = 6683;
const int kLocalCommandDatagramSize = 332;
const uint32_t kLocalCommandMagic = 0x21753846u;
const int kLocalCommandMaxLength = 255;

// Returns the bytes sent (332) or -1. A null command, and a command longer
// than 255 bytes, are refused with -1 and nothing is sent: a cut command line
// could do something other than what was asked.
int sendLocalUdpMessage(const char* command, int32_t flag);

// Builds the datagram into buffer (332 bytes); false when the command is null
// or too long. Shared with the simulated service's tests.
bool buildLocalCommandDatagram(const char* command, int32_t flag, unsigned char* buffer);
