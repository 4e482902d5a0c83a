// Whole-file compressors of update packages: gzip through zlib, xz through
// liblzma. Each returns 0, or -1 with a line on standard error; a failed run
// removes the half-written target. Unpacking makes its target anew (never
// through a link at its name), stops at an output cap, and the xz decoder
// works within a memory limit.
#pragma once
#include <cstdint>
#include <string>

namespace qmsdk {

// Bounds of unpacking: what a package may unpack to, and the memory the xz
// decoder may take (xz -9 needs 65 MiB).
constexpr uint64_t kMaxUnpackedBytes = 512ull << 20;
// The most members a package may have (the program's own has a few hundred).
constexpr unsigned kMaxUnpackedMembers = 20000;
constexpr uint64_t kXzMemoryLimit = 80ull << 20;

class CompressGz {
public:
    static int compress(const std::string& source, const std::string& target);
    static int decompress(const std::string& source, const std::string& target);
    static int decompressCapped(const std::string& source, const std::string& target, uint64_t maxOutput);
};

class CompressXz {
public:
    static int compress(const std::string& source, const std::string& target);
    static int decompress(const std::string& source, const std::string& target);
    static int decompressCapped(const std::string& source, const std::string& target, uint64_t maxOutput);
};

} // namespace qmsdk
