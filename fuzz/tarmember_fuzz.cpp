// Fuzz target: the members of an update package through the installer's
// checks. Each input is a plain tar archive (the .tar.xz's inner archive):
// unpacked by the guarded extraction into a working directory, its
// md5sum.list checked when it carries one, and the directory removed, as
// the installer does with a package.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/stat.h>

#include "FuzzRoot.h"
#include "qmsdk/FileManager.h"
#include "qmsdk/HostRoot.h"
#include "qmsdk/Md5Gen.h"
#include "qmsdk/Tarball.h"

namespace {
std::string g_archive, g_unpacked;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    useFuzzRoot("tar");
    const std::string update = qmsdk::hostPath("/data/update");
    std::filesystem::create_directories(update);
    g_archive = update + "/package.tar";
    g_unpacked = update + "/temp";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FILE* f = fopen(g_archive.c_str(), "wb");
    if (!f)
        abort();
    fwrite(data, 1, size, f);
    fclose(f);
    qmsdk::FileManager::removeDir(g_unpacked, false);
    ::mkdir(g_unpacked.c_str(), 0755);
    if (qmsdk::Tarball::extract(g_archive, g_unpacked) == 0) {
        const std::string list = g_unpacked + "/md5sum.list";
        struct stat st;
        if (lstat(list.c_str(), &st) == 0)
            qmsdk::Md5Gen::checkList(list);
    }
    qmsdk::FileManager::removeDir(g_unpacked, false);
    return 0;
}
