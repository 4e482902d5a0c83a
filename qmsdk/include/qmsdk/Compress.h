// Whole-file compressors of update packages: gzip through zlib, xz through
// liblzma. Each returns 0, or -1 with a line on standard error; a failed run
// removes the half-written target.
#pragma once
#include <string>

namespace qmsdk {

class CompressGz {
public:
    static int compress(const std::string& source, const std::string& target);
    static int decompress(const std::string& source, const std::string& target);
};

class CompressXz {
public:
    static int compress(const std::string& source, const std::string& target);
    static int decompress(const std::string& source, const std::string& target);
};

} // namespace qmsdk
