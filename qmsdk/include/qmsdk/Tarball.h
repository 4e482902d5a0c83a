// tar archives of update packages, plain or compressed (chosen by the file
// name: .tar, .tgz/.tar.gz, .txz/.tar.xz), through libtar. Extraction keeps
// every entry inside the destination: absolute names, ".." components, links
// that point outside, hard links and device or pipe entries are refused; an
// entry is what its type flag says, and a mode that claims another file type
// is refused.
#pragma once
#include <cstdint>
#include <string>

#include "qmsdk/Compress.h"

namespace qmsdk {

class Tarball {
public:
    enum Kind { Unsupported = 0, Plain, Gzip, Xz };

    static Kind kindOf(const std::string& archive);
    // The intermediate .tar beside a compressed archive.
    static std::string tempTarName(const std::string& archive);

    // 0, or -1 with a line on standard error.
    static int create(const std::string& source, const std::string& archive);
    // 0, or -1; on -1 the directory may hold part of the archive (the
    // installer unpacks into a working directory it removes on failure). A
    // compressed archive that unpacks to more than maxUnpacked bytes, an
    // archive of more than maxMembers members or whose members take more
    // than maxUnpacked bytes of the disk (a block at least each), or a GNU
    // long name without its end, is refused.
    static int extract(const std::string& archive, const std::string& directory,
                       uint64_t maxUnpacked = kMaxUnpackedBytes, unsigned maxMembers = kMaxUnpackedMembers);

    // A member name that stays inside the directory it is unpacked into:
    // relative, no ".." component, not empty.
    static bool isContainedName(const std::string& name);
};

} // namespace qmsdk
