// The package installer against real .tar.xz packages: a package with its
// MD5 list lands as <dest>/<kind>/<version>; a wrong digest, a corrupt
// archive and hostile archives (".." names, absolute names, links out of the
// tree, hard links, members whose header mode disagrees with their type, pipes
// and devices) install nothing, write nothing outside and never hang; a re-install
// of the same version succeeds; an installer killed at random moments always
// leaves the old version intact and the new one complete or absent.
#include "qmsdk/Update.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include "SimRoot.h"
#include "UpdatePeer.h"
#include "qmsdk/Compress.h"
#include "qmsdk/FileManager.h"
#include "qmsdk/Md5Gen.h"
#include "qmsdk/Tarball.h"

namespace ORVANE_TEST_UNIT {

using qmsdk::FileManager;
using qmsdk::Update;

// One tar member as its header states it: the mode is written as given,
// file-type bits included (ordinary tools mask them).
struct RawMember {
    std::string name;
    char type;
    unsigned mode;
    std::string link;
    std::string data;
    unsigned devMajor = 0;
    unsigned devMinor = 0;
};

// A tar written byte by byte: a 512-byte ustar header per member (checksum
// computed here), the data padded to whole blocks, two zero blocks at the end.
std::string rawTar(const std::vector<RawMember>& members)
{
    std::string tar;
    for (const RawMember& m : members) {
        char h[512];
        memset(h, 0, sizeof h);
        auto octal = [&](int offset, int width, unsigned long value) {
            snprintf(h + offset, size_t(width), "%0*lo", width - 1, value);
        };
        memcpy(h, m.name.data(), std::min<size_t>(m.name.size(), 100));
        octal(100, 8, m.mode);
        octal(108, 8, 0);
        octal(116, 8, 0);
        octal(124, 12, m.data.size());
        octal(136, 12, 1700000000);
        h[156] = m.type;
        memcpy(h + 157, m.link.data(), std::min<size_t>(m.link.size(), 100));
        memcpy(h + 257, "ustar", 6);
        memcpy(h + 263, "00", 2);
        octal(329, 8, m.devMajor);
        octal(337, 8, m.devMinor);
        memset(h + 148, ' ', 8);
        unsigned sum = 0;
        for (unsigned char c : h)
            sum += c;
        snprintf(h + 148, 7, "%06o", sum);
        h[155] = ' ';
        tar.append(h, sizeof h);
        tar += m.data;
        tar.append((512 - m.data.size() % 512) % 512, '\0');
    }
    tar.append(1024, '\0');
    return tar;
}

// Runs an install in a child process (its own working directory) and waits
// for its end: the result, or 99 when it did not end in time (a hang).
int installInChild(const qmsdk::UpdateInfo& info, const std::string& workingDirectory)
{
    pid_t child = fork();
    if (child == 0) {
        if (chdir(workingDirectory.c_str()) != 0)
            _exit(98);
        _exit(Update::installAll(info, nullptr) == 0 ? 0 : 1);
    }
    int status = 0;
    if (!waitFor([&] { return waitpid(child, &status, WNOHANG) == child; }, 120000)) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        return 99;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 97;
}

// A GNU long name ('L') or long link ('K') member holding data as given: no
// NUL is added, so a test can leave it out.
RawMember longMember(char type, const std::string& data)
{
    return RawMember{"././@LongLink", type, 0644, "", data};
}

// Bytes this process has read through read(2) and friends so far.
long long bytesRead()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    return -1;
}

// An .xz file whose first block header announces another LZMA2 dictionary
// (its property byte: 39 is 3 GiB), the header's CRC32 mended to match.
std::string withDictionaryCode(std::string xz, unsigned char code)
{
    const size_t start = 12; // after the stream header
    const size_t size = (size_t(uint8_t(xz.at(start))) + 1) * 4;
    const uint8_t flags = uint8_t(xz.at(start + 1));
    size_t at = start + 2;
    auto skipNumber = [&] {
        while (uint8_t(xz.at(at++)) & 0x80) {
        }
    };
    if (flags & 0x40)
        skipNumber(); // compressed size
    if (flags & 0x80)
        skipNumber(); // uncompressed size
    EXPECT_EQ(uint8_t(xz.at(at)), 0x21); // LZMA2
    EXPECT_EQ(uint8_t(xz.at(at + 1)), 1); // one property byte
    xz[at + 2] = char(code);
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(xz.data() + start), uInt(size - 4));
    for (size_t i = 0; i < 4; ++i)
        xz[start + size - 4 + i] = char((crc >> (8 * i)) & 0xFF);
    return xz;
}

struct Installer : ::testing::Test {
    UpdatePeer packages; // only its package folder is used here
    std::string dest;

    void SetUp() override
    {
        dest = packages.folder() + "/opt";
        ASSERT_EQ(FileManager::mkdir(dest), 0);
    }

    qmsdk::UpdateInfo info(const std::string& file, const std::string& version,
                           qmsdk::PackageType type = qmsdk::PACKAGE_SOFTWARE)
    {
        qmsdk::UpdateInfo i;
        i.destPath = dest;
        i.packageinfos.push_back({type, packages.folder() + "/" + file, version});
        return i;
    }

    // A tar.xz made by Python's tarfile, for entries libtar would not write.
    std::string hostile(const std::string& name, const std::string& members)
    {
        const std::string path = packages.folder() + "/" + name;
        const std::string script =
            "import io,sys,tarfile\n"
            "t=tarfile.open(sys.argv[1],'w:xz')\n"
            "def f(n,d=b'x'):\n"
            "  i=tarfile.TarInfo(n);i.size=len(d);t.addfile(i,io.BytesIO(d))\n"
            "def l(n,target,kind=tarfile.SYMTYPE):\n"
            "  i=tarfile.TarInfo(n);i.type=kind;i.linkname=target;t.addfile(i)\n"
            + members + "\nt.close()\n";
        writeFile(packages.folder() + "/make.py", script);
        EXPECT_EQ(std::system(("/usr/bin/python3 " + packages.folder() + "/make.py " + path).c_str()), 0);
        return name;
    }

    // A tar.xz of members written byte by byte, packed by the xz tool (at
    // the given level, its default when empty).
    std::string raw(const std::string& name, const std::vector<RawMember>& members, const std::string& level = "")
    {
        const std::string tar = packages.folder() + "/" + name + ".tar";
        writeFile(tar, rawTar(members));
        EXPECT_EQ(std::system(("xz " + level + " -c " + tar + " > " + packages.folder() + "/" + name + ".tar.xz").c_str()), 0);
        unlink(tar.c_str());
        return name + ".tar.xz";
    }
};

TEST_F(Installer, PackageWithListInstallsAsItsVersion)
{
    packages.addPackage("sw.tar.xz", {{"auto_run.sh", "#!/bin/sh\n"}, {"bin/mydaemon.out", std::string(70000, 'd')}});
    std::vector<std::string> steps;
    EXPECT_EQ(Update::installAll(info("sw.tar.xz", "1.2.8"), [&](qmsdk::PackageType t, int r, const std::string& dir) {
        steps.push_back(std::to_string(t) + " " + std::to_string(r) + " " + dir);
    }), 0);
    EXPECT_EQ(steps, std::vector<std::string>{"3 0 " + dest + "/software/1.2.8"});
    EXPECT_EQ(readFile(dest + "/software/1.2.8/bin/mydaemon.out"), std::string(70000, 'd'));
    EXPECT_FALSE(FileManager::exists(dest + "/software/temp"));
}

TEST_F(Installer, RefusedPackagesLeaveNothing)
{
    packages.addPackage("good.tar.xz", {{"a", "1"}});
    // A list naming a file with another digest.
    packages.addPackage("baddigest.tar.xz", {{"a", "1"}}, false);
    {
        const std::string stage = packages.folder() + "/stage";
        FileManager::mkdir(stage);
        writeFile(stage + "/a", "1");
        writeFile(stage + "/md5sum.list", "00112233445566778899aabbccddeeff  a\n");
        qmsdk::Tarball::create(stage, packages.folder() + "/baddigest.tar.xz");
    }
    // A cut archive.
    const std::string good = readFile(packages.folder() + "/good.tar.xz");
    writeFile(packages.folder() + "/cut.tar.xz", good.substr(0, good.size() / 2));
    writeFile(packages.folder() + "/GOOD.TAR.XZ", good);

    const std::string outside = packages.folder() + "/outside";
    const struct {
        std::string file;
        std::string version;
    } cases[] = {
        {"baddigest.tar.xz", "2.0.0"},
        {"cut.tar.xz", "2.0.0"},
        {"GOOD.TAR.XZ", "2.0.0"},
        {"good.tar.xz", "../../escape"},
        {"good.tar.xz", ""},
        {hostile("dotdot.tar.xz", "f('ok');f('../../outside/dotdot')"), "2.0.0"},
        {hostile("abs.tar.xz", "f('" + outside + "/abs')"), "2.0.0"},
        {hostile("symout.tar.xz", "l('lnk','../../outside');f('lnk/viasym')"), "2.0.0"},
        {hostile("symabs.tar.xz", "l('lnk','" + outside + "')"), "2.0.0"},
        {hostile("hard.tar.xz", "l('h','" + outside + "/x',tarfile.LNKTYPE)"), "2.0.0"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(FileManager::mkdir(outside), 0);
        EXPECT_EQ(Update::installAll(info(c.file, c.version), nullptr), -1) << c.file;
        std::vector<FileManager::FileInfo> left;
        FileManager::listDir(dest + "/software", left);
        EXPECT_TRUE(left.empty()) << c.file << ": " << (left.empty() ? "" : left[0].path);
        std::vector<FileManager::FileInfo> written;
        FileManager::listDir(outside, written);
        EXPECT_TRUE(written.empty()) << c.file;
        FileManager::removeDir(outside, false);
    }
}

// Members are judged by the type flag of their header; a mode whose file-type
// bits say something else, a hard link in any disguise, a pipe or a device
// is refused. The install runs in a directory holding the file a hard link
// would reach; it must fail, leave that file alone and not hang on a pipe.
TEST_F(Installer, MembersAreJudgedByTheirTypeFlag)
{
    const std::string outside = packages.folder() + "/outside";
    const RawMember pwned{"h", '0', 0100644, "", "PWNED"};
    const struct {
        std::string file;
    } cases[] = {
        {raw("linkassym", {{"h", '1', 0120777, "victim", ""}, pwned})},
        {raw("linkasreg", {{"h", '1', 0100644, "victim", ""}, pwned})},
        {raw("linkplain", {{"h", '1', 0, "victim", ""}, pwned})},
        {raw("fifoasreg", {{"ok", '0', 0644, "", "x"}, {"p", '0', 0010644, "", ""}})},
        {raw("chrasreg", {{"c", '0', 0020644, "", "", 1, 3}})},
        {raw("blkasreg", {{"b", '0', 0060644, "", "", 7, 0}})},
        {raw("listfifo", {{"md5sum.list", '0', 0010644, "", ""}})},
        {raw("listfifoflag", {{"md5sum.list", '6', 0100644, "", ""}})},
        {raw("symasreg", {{"a", '0', 0644, "", "x"}, {"s", '2', 0100644, "a", ""}})},
        {raw("dirasfifo", {{"d", '5', 0010755, "", ""}})},
        {raw("regasdir", {{"r", '0', 0040755, "", "x"}})},
        {raw("oldstyledir", {{"d/", '\0', 0644, "", ""}})},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(FileManager::mkdir(outside), 0);
        writeFile(outside + "/victim", "original");
        EXPECT_EQ(installInChild(info(c.file, "2.0.0"), outside), 1) << c.file;
        EXPECT_EQ(readFile(outside + "/victim"), "original") << c.file;
        struct stat st;
        ASSERT_EQ(stat((outside + "/victim").c_str(), &st), 0);
        EXPECT_EQ(st.st_nlink, 1u) << c.file;
        std::vector<FileManager::FileInfo> written;
        FileManager::listDir(outside, written);
        EXPECT_EQ(written.size(), 1u) << c.file;
        std::vector<FileManager::FileInfo> left;
        FileManager::listDir(dest + "/software", left);
        EXPECT_TRUE(left.empty()) << c.file << ": " << (left.empty() ? "" : left[0].path);
        FileManager::removeDir(outside, false);
        FileManager::removeDir(dest + "/software", false);
    }

    // Headers whose mode carries the matching file-type bits (as libtar
    // writes them) or none (as GNU tar writes them) install.
    const std::string list = "d41d8cd98f00b204e9800998ecf8427e  empty\n";
    const std::string agreeing = raw("agreeing", {{"dir", '5', 040755, "", ""},
                                                  {"dir/f", '0', 0100644, "", "f"},
                                                  {"empty", '\0', 0644, "", ""},
                                                  {"contiguous", '7', 0644, "", "c"},
                                                  {"dir/l", '2', 0120777, "f", ""},
                                                  {"md5sum.list", '0', 0644, "", list}});
    ASSERT_EQ(FileManager::mkdir(outside), 0);
    EXPECT_EQ(installInChild(info(agreeing, "3.0.0"), outside), 0);
    EXPECT_EQ(readFile(dest + "/software/3.0.0/dir/l"), "f");
    EXPECT_EQ(readFile(dest + "/software/3.0.0/md5sum.list"), list);
}

// Whatever a package or its list names is read only when it is a regular
// file: a pipe in place of the package, of the list or of a listed file is
// an error at once, not a read that waits for ever.
TEST_F(Installer, PipesAreNeverRead)
{
    const std::string d = packages.folder();
    ASSERT_EQ(mkfifo((d + "/pipe.tar.xz").c_str(), 0644), 0);
    EXPECT_EQ(installInChild(info("pipe.tar.xz", "1.0.0"), d), 1);
    EXPECT_FALSE(FileManager::exists(dest + "/software/1.0.0"));

    ASSERT_EQ(FileManager::mkdir(d + "/tree"), 0);
    ASSERT_EQ(mkfifo((d + "/tree/md5sum.list").c_str(), 0644), 0);
    ASSERT_EQ(mkfifo((d + "/tree/listed").c_str(), 0644), 0);
    writeFile(d + "/tree/names-pipe.list", "d41d8cd98f00b204e9800998ecf8427e  listed\n");
    for (const std::string list : {"md5sum.list", "names-pipe.list"}) {
        pid_t child = fork();
        if (child == 0)
            _exit(qmsdk::Md5Gen::checkList(d + "/tree/" + list) == -1 ? 0 : 1);
        int status = -1;
        EXPECT_TRUE(waitFor([&] { return waitpid(child, &status, WNOHANG) == child; }, 120000)) << list;
        if (status == -1) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << list;
    }
}

// A name in md5sum.list is read only when it stays inside the unpacked tree:
// "..", an absolute name or a link on the way out fails the check, even when
// the file outside matches its digest (the check would tell what it holds).
TEST_F(Installer, ListedNamesStayInsideThePackage)
{
    const std::string d = packages.folder();
    ASSERT_EQ(FileManager::mkdir(d + "/outside"), 0);
    writeFile(d + "/outside/secret", "root's secret");
    std::string secretMd5;
    ASSERT_EQ(qmsdk::Md5Gen::fileDigest(d + "/outside/secret", secretMd5), 0);
    ASSERT_EQ(FileManager::mkdir(d + "/tree"), 0);
    ASSERT_EQ(FileManager::mkdir(d + "/tree/sub"), 0);
    writeFile(d + "/tree/own", "root's secret");
    ASSERT_EQ(symlink("../outside", (d + "/tree/out").c_str()), 0);
    ASSERT_EQ(symlink((d + "/outside/secret").c_str(), (d + "/tree/abs").c_str()), 0);
    ASSERT_EQ(symlink("own", (d + "/tree/in").c_str()), 0);
    for (const std::string& name : std::vector<std::string>{"../outside/secret", "*../outside/secret",
                                                            "sub/../../outside/secret", d + "/outside/secret",
                                                            "out/secret", "abs", "/proc/self/status"}) {
        writeFile(d + "/tree/md5sum.list", secretMd5 + "  own\n" + secretMd5 + "  " + name + "\n");
        EXPECT_EQ(qmsdk::Md5Gen::checkList(d + "/tree/md5sum.list"), -1) << name;
    }
    // Names inside, through a link that stays inside too, pass.
    writeFile(d + "/tree/md5sum.list", secretMd5 + "  own\n" + secretMd5 + "  *in\n" + secretMd5 + "  ./own\n");
    EXPECT_EQ(qmsdk::Md5Gen::checkList(d + "/tree/md5sum.list"), 0);

    // Through the installer: a package listing a file outside with its
    // digest installs nothing.
    const std::string list = "d41d8cd98f00b204e9800998ecf8427e  empty\n" + secretMd5 + "  ../../../outside/secret\n";
    const std::string file = raw("oracle", {{"empty", '0', 0644, "", ""}, {"md5sum.list", '0', 0644, "", list}});
    EXPECT_EQ(installInChild(info(file, "2.0.0"), d), 1);
    EXPECT_FALSE(FileManager::exists(dest + "/software/2.0.0"));
}

// However often md5sum.list names a file, it is read once.
TEST_F(Installer, ARepeatedListLineDoesNotReadTheFileAgain)
{
    const std::string d = packages.folder();
    ASSERT_EQ(FileManager::mkdir(d + "/tree"), 0);
    const std::string big(1 << 20, 'b');
    writeFile(d + "/tree/big", big);
    std::string md5;
    ASSERT_EQ(qmsdk::Md5Gen::digest(big.data(), big.size(), md5), 0);
    std::string list;
    for (int i = 0; i < 100; ++i)
        list += md5 + (i % 2 ? "  big\n" : " *big\n");
    writeFile(d + "/tree/md5sum.list", list);
    const long long before = bytesRead();
    ASSERT_GE(before, 0);
    EXPECT_EQ(qmsdk::Md5Gen::checkList(d + "/tree/md5sum.list"), 0);
    EXPECT_LT(bytesRead() - before, 4ll << 20);
    // A repeat with another digest still fails.
    writeFile(d + "/tree/md5sum.list", md5 + "  big\n00112233445566778899aabbccddeeff  big\n");
    EXPECT_EQ(qmsdk::Md5Gen::checkList(d + "/tree/md5sum.list"), -1);
}

// libtar leaves GNU long names and links without their NUL: one whose data
// has none, or one longer than a path, is refused; a proper one installs
// under exactly its name.
TEST_F(Installer, LongNamesWithoutTheirEndAreRefused)
{
    std::string deep;
    while (deep.size() < 512)
        deep += "a/";
    deep.resize(512);
    deep.back() = 'z';
    const std::string outside = packages.folder() + "/outside";
    const struct {
        std::string file;
    } cases[] = {
        {raw("longname", {longMember('L', deep), {"x", '0', 0644, "", "data"}})},
        {raw("longlink", {longMember('K', std::string(512, 'b')), {"l", '2', 0777, "x", ""}})},
        {raw("longhuge", {longMember('L', std::string(100000, 'c') + '\0'), {"x", '0', 0644, "", "data"}})},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(FileManager::mkdir(outside), 0);
        EXPECT_EQ(installInChild(info(c.file, "2.0.0"), outside), 1) << c.file;
        std::vector<FileManager::FileInfo> left;
        FileManager::listDir(dest + "/software", left);
        EXPECT_TRUE(left.empty()) << c.file << ": " << (left.empty() ? "" : left[0].path);
        FileManager::removeDir(outside, false);
    }
    const std::string name = deep.substr(0, 299) + ".g";
    const std::string good = raw("longgood", {longMember('L', name + '\0'), {"x", '0', 0644, "", "data"}});
    ASSERT_EQ(FileManager::mkdir(outside), 0);
    EXPECT_EQ(installInChild(info(good, "3.0.0"), outside), 0);
    EXPECT_EQ(readFile(dest + "/software/3.0.0/" + name), "data");
}

// A refused archive whose last header had a long name leaves no buffer
// behind (libtar's tar_close does not free it).
TEST(Archives, ARefusedLongNamedMemberLeavesNoMemoryBehind)
{
    UpdatePeer scratch;
    const std::string d = scratch.folder();
    writeFile(d + "/fifo.tar", rawTar({longMember('L', std::string(200, 'n') + '\0'), {"p", '6', 0644, "", ""}}));
    ASSERT_EQ(FileManager::mkdir(d + "/out"), 0);
    EXPECT_EQ(qmsdk::Tarball::extract(d + "/fifo.tar", d + "/out"), -1);
    const size_t before = mallinfo2().uordblks;
    for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(qmsdk::Tarball::extract(d + "/fifo.tar", d + "/out"), -1);
    // 512 bytes an archive would be a megabyte.
    EXPECT_LT(long(mallinfo2().uordblks) - long(before), 128 * 1024);
}

// A tree of subdirectories, an empty one, names and a link target too long
// for a tar header is packed whole, as GNU tar reads it; packing it again and
// again leaves no memory behind (libtar keeps the paths of every
// subdirectory its own tree walk enters, and the long name and link of every
// member it appends).
TEST(Archives, APackedTreeComesBackWholeAndLeavesNoMemoryBehind)
{
    UpdatePeer scratch;
    const std::string d = scratch.folder();
    const std::string longFile = "sub/" + std::string(120, 'd') + "/" + std::string(90, 'f');
    ASSERT_EQ(system(("mkdir -p '" + d + "/tree/" + FileManager::dirName(longFile) + "' '" + d + "/tree/empty'").c_str()), 0);
    writeFile(d + "/tree/top", "top file");
    writeFile(d + "/tree/" + longFile, "long file");
    ASSERT_EQ(symlink("top", (d + "/tree/short-link").c_str()), 0);
    ASSERT_EQ(symlink(longFile.c_str(), (d + "/tree/long-link").c_str()), 0);
    ASSERT_EQ(qmsdk::Tarball::create(d + "/tree", d + "/tree.tar"), 0);
    const std::string out = d + "/out";
    ASSERT_EQ(FileManager::mkdir(out), 0);
    ASSERT_EQ(system(("tar -xf '" + d + "/tree.tar' -C '" + out + "'").c_str()), 0);
    const auto linkOf = [](const std::string& path) {
        char target[4096];
        const ssize_t n = readlink(path.c_str(), target, sizeof target);
        return n < 0 ? std::string() : std::string(target, size_t(n));
    };
    EXPECT_EQ(readFile(out + "/top"), "top file");
    EXPECT_EQ(readFile(out + "/" + longFile), "long file");
    EXPECT_EQ(linkOf(out + "/short-link"), "top");
    EXPECT_EQ(linkOf(out + "/long-link"), longFile);
    struct stat st;
    EXPECT_TRUE(stat((out + "/empty").c_str(), &st) == 0 && S_ISDIR(st.st_mode));
    const size_t before = mallinfo2().uordblks;
    for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(qmsdk::Tarball::create(d + "/tree", d + "/tree.tar"), 0);
    // Some 500 bytes an archive would be a megabyte.
    EXPECT_LT(long(mallinfo2().uordblks) - long(before), 128 * 1024);
}

// The xz decoder works within a memory limit: a block header announcing a
// 3 GiB dictionary is refused before anything is unpacked; the same package
// with its usual dictionary installs.
TEST_F(Installer, AnXzDictionaryBeyondTheMemoryLimitIsRefused)
{
    const std::string made = raw("dict", {{"a", '0', 0644, "", "data"}});
    const std::string xz = readFile(packages.folder() + "/" + made);
    writeFile(packages.folder() + "/huge.tar.xz", withDictionaryCode(xz, 39));
    writeFile(packages.folder() + "/small.tar.xz", withDictionaryCode(xz, 20));
    EXPECT_EQ(installInChild(info("huge.tar.xz", "2.0.0"), packages.folder()), 1);
    EXPECT_FALSE(FileManager::exists(dest + "/software/2.0.0"));
    EXPECT_FALSE(FileManager::exists(packages.folder() + "/huge.tar"));
    EXPECT_EQ(installInChild(info("small.tar.xz", "2.1.0"), packages.folder()), 0);
    EXPECT_EQ(readFile(dest + "/software/2.1.0/a"), "data");
}

TEST_F(Installer, ReinstallOfTheSameVersionReplacesIt)
{
    packages.addPackage("v1.tar.xz", {{"a", "first"}, {"old-only", "x"}});
    packages.addPackage("v1b.tar.xz", {{"a", "second"}});
    ASSERT_EQ(Update::installAll(info("v1.tar.xz", "1.0.0"), nullptr), 0);
    ASSERT_EQ(Update::installAll(info("v1b.tar.xz", "1.0.0"), nullptr), 0);
    EXPECT_EQ(readFile(dest + "/software/1.0.0/a"), "second");
    EXPECT_FALSE(FileManager::exists(dest + "/software/1.0.0/old-only"));
    EXPECT_FALSE(FileManager::exists(dest + "/software/temp"));
}

TEST_F(Installer, SecondPackageFailingStopsTheRun)
{
    packages.addPackage("k.tar.xz", {{"uImage", "k"}});
    writeFile(packages.folder() + "/broken.tar.xz", "not xz");
    packages.addPackage("s.tar.xz", {{"a", "s"}});
    qmsdk::UpdateInfo i;
    i.destPath = dest;
    i.packageinfos = {{qmsdk::PACKAGE_KERNEL, packages.folder() + "/k.tar.xz", "5.1"},
                      {qmsdk::PACKAGE_CONTROL, packages.folder() + "/broken.tar.xz", "2.0"},
                      {qmsdk::PACKAGE_SOFTWARE, packages.folder() + "/s.tar.xz", "3.0"}};
    Update update;
    std::atomic<int> steps{0}, finishes{0}, result{1};
    ASSERT_EQ(update.start(i, [&](qmsdk::PackageType, int, const std::string&) { ++steps; },
                           [&](int r) { result = r; ++finishes; }), 0);
    ASSERT_TRUE(waitFor([&] { return finishes.load() == 1; }));
    EXPECT_EQ(steps.load(), 2);
    EXPECT_EQ(result.load(), -1);
    EXPECT_TRUE(FileManager::exists(dest + "/kernel/5.1/uImage"));
    EXPECT_FALSE(FileManager::exists(dest + "/control/temp"));
    EXPECT_FALSE(FileManager::exists(dest + "/software"));
    EXPECT_EQ(update.start(qmsdk::UpdateInfo{dest, {}}, nullptr, [&](int) { ++finishes; }), 0);
}

TEST(Archives, GzipAndXzRoundTrips)
{
    UpdatePeer scratch;
    const std::string d = scratch.folder();
    std::string data;
    for (int i = 0; i < 20000; ++i)
        data += std::to_string(i * 7919 % 1000);
    writeFile(d + "/data", data);
    for (auto pair : {std::make_pair(&qmsdk::CompressGz::compress, &qmsdk::CompressGz::decompress),
                      std::make_pair(&qmsdk::CompressXz::compress, &qmsdk::CompressXz::decompress)}) {
        ASSERT_EQ(pair.first(d + "/data", d + "/packed"), 0);
        EXPECT_LT(readFile(d + "/packed").size(), data.size());
        ASSERT_EQ(pair.second(d + "/packed", d + "/back"), 0);
        EXPECT_EQ(readFile(d + "/back"), data);
    }
    // xz recognised by the usual tool, and a tree through .tar.gz.
    EXPECT_EQ(std::system(("xz -dc " + d + "/packed > " + d + "/byxz").c_str()), 0);
    EXPECT_EQ(readFile(d + "/byxz"), data);
    ASSERT_EQ(FileManager::mkdir(d + "/tree"), 0);
    ASSERT_EQ(FileManager::mkdir(d + "/tree/sub"), 0);
    writeFile(d + "/tree/sub/f", "tree file");
    ASSERT_EQ(qmsdk::Tarball::create(d + "/tree", d + "/tree.tar.gz"), 0);
    ASSERT_EQ(FileManager::mkdir(d + "/out"), 0);
    ASSERT_EQ(qmsdk::Tarball::extract(d + "/tree.tar.gz", d + "/out"), 0);
    EXPECT_EQ(readFile(d + "/out/sub/f"), "tree file");
    EXPECT_EQ(qmsdk::Tarball::kindOf("a.zip"), qmsdk::Tarball::Unsupported);
    std::string hex;
    ASSERT_EQ(qmsdk::Md5Gen::digest("abc", 3, hex), 0);
    EXPECT_EQ(hex, "900150983cd24fb0d6963f7d28e17f72");
}

// A raised stop ends a file's digest (the update client's end while it
// checks a large package) with a failure, never a digest of part of it; a
// stop not raised changes nothing.
TEST(Archives, ARaisedStopEndsAFilesDigest)
{
    UpdatePeer scratch;
    const std::string file = scratch.folder() + "/big";
    writeFile(file, std::string(1 << 20, 'x'));
    std::atomic<bool> stop{false};
    std::string hex, whole;
    ASSERT_EQ(qmsdk::Md5Gen::fileDigest(file, whole), 0);
    EXPECT_EQ(qmsdk::Md5Gen::fileDigest(file, hex, &stop), 0);
    EXPECT_EQ(hex, whole);
    stop = true;
    hex.clear();
    EXPECT_EQ(qmsdk::Md5Gen::fileDigest(file, hex, &stop), -1);
    EXPECT_EQ(hex, "");
    EXPECT_EQ(qmsdk::Md5Gen::checkFile(file, whole, &stop), -1);
}

// An archive that unpacks beyond the cap stops there: the temporary .tar
// goes and nothing is unpacked; under the cap it unpacks.
TEST(Archives, UnpackingStopsAtItsCap)
{
    UpdatePeer scratch;
    const std::string d = scratch.folder();
    writeFile(d + "/zeros.tar", rawTar({{"zeros", '0', 0644, "", std::string(1 << 20, '\0')}}));
    ASSERT_EQ(qmsdk::CompressXz::compress(d + "/zeros.tar", d + "/zeros.tar.xz"), 0);
    ASSERT_EQ(qmsdk::CompressGz::compress(d + "/zeros.tar", d + "/zeros.tar.gz"), 0);
    unlink((d + "/zeros.tar").c_str());
    for (const std::string archive : {"zeros.tar.xz", "zeros.tar.gz"}) {
        ASSERT_EQ(FileManager::mkdir(d + "/out"), 0);
        EXPECT_EQ(qmsdk::Tarball::extract(d + "/" + archive, d + "/out", 256 * 1024), -1) << archive;
        EXPECT_FALSE(FileManager::exists(d + "/zeros.tar")) << archive;
        std::vector<FileManager::FileInfo> left;
        FileManager::listDir(d + "/out", left);
        EXPECT_TRUE(left.empty()) << archive;
        EXPECT_EQ(qmsdk::Tarball::extract(d + "/" + archive, d + "/out", 2 << 20), 0) << archive;
        EXPECT_EQ(readFile(d + "/out/zeros"), std::string(1 << 20, '\0')) << archive;
        FileManager::removeDir(d + "/out", false);
    }
}

// What unpacking makes is counted, not the archive's bytes: every member takes
// an inode and at least a block of the disk. A package of 200,000 directory
// headers (300 KB packed) is refused early and leaves nothing.
TEST_F(Installer, APackageOfCountlessMembersIsRefused)
{
    std::vector<RawMember> dirs;
    dirs.reserve(200000);
    for (int i = 0; i < 200000; ++i)
        dirs.push_back({"d" + std::to_string(i) + "/", '5', 0755, "", ""});
    const std::string many = raw("many", dirs, "-0");
    EXPECT_EQ(installInChild(info(many, "2.0.0"), packages.folder()), 1);
    EXPECT_FALSE(FileManager::exists(dest + "/software/2.0.0"));
    std::vector<FileManager::FileInfo> left;
    FileManager::listDir(dest + "/software", left);
    EXPECT_TRUE(left.empty()) << (left.empty() ? "" : left[0].path);
    // A package of a sane number of members installs.
    dirs.resize(2000);
    EXPECT_EQ(installInChild(info(raw("some", dirs), "2.1.0"), packages.folder()), 0);
    EXPECT_TRUE(FileManager::exists(dest + "/software/2.1.0/d1999"));
}

// The space a member takes is at least a block, however small its data: a
// cap is held against blocks, not against the tar's own bytes.
TEST(Archives, MembersAreChargedTheSpaceTheyTake)
{
    UpdatePeer scratch;
    const std::string d = scratch.folder();
    std::vector<RawMember> members;
    for (int i = 0; i < 100; ++i)
        members.push_back({"f" + std::to_string(i), '0', 0644, "", "x"});
    writeFile(d + "/small.tar", rawTar(members)); // 100 KiB of tar
    ASSERT_EQ(qmsdk::CompressXz::compress(d + "/small.tar", d + "/small.tar.xz"), 0);
    for (const std::string archive : {"small.tar", "small.tar.xz"}) {
        ASSERT_EQ(FileManager::mkdir(d + "/out"), 0);
        EXPECT_EQ(qmsdk::Tarball::extract(d + "/" + archive, d + "/out", 256 * 1024), -1) << archive;
        FileManager::removeDir(d + "/out", false);
        ASSERT_EQ(FileManager::mkdir(d + "/out"), 0);
        EXPECT_EQ(qmsdk::Tarball::extract(d + "/" + archive, d + "/out", 1 << 20), 0) << archive;
        EXPECT_EQ(readFile(d + "/out/f99"), "x") << archive;
        FileManager::removeDir(d + "/out", false);
    }
}

// The temporary .tar is made anew: a link planted at its name is not
// followed, and the file it points to stays as it was.
TEST(Archives, TheTemporaryTarIsNeverWrittenThroughALink)
{
    UpdatePeer scratch;
    const std::string d = scratch.folder();
    writeFile(d + "/pkg.tar", rawTar({{"a", '0', 0644, "", "inside"}}));
    ASSERT_EQ(qmsdk::CompressXz::compress(d + "/pkg.tar", d + "/pkg.tar.xz"), 0);
    ASSERT_EQ(qmsdk::CompressGz::compress(d + "/pkg.tar", d + "/pkg.tar.gz"), 0);
    unlink((d + "/pkg.tar").c_str());
    writeFile(d + "/victim", "original");
    for (const std::string archive : {"pkg.tar.xz", "pkg.tar.gz"}) {
        ASSERT_EQ(symlink((d + "/victim").c_str(), (d + "/pkg.tar").c_str()), 0);
        ASSERT_EQ(FileManager::mkdir(d + "/out"), 0);
        qmsdk::Tarball::extract(d + "/" + archive, d + "/out");
        EXPECT_EQ(readFile(d + "/victim"), "original") << archive;
        struct stat st;
        EXPECT_FALSE(lstat((d + "/pkg.tar").c_str(), &st) == 0 && S_ISLNK(st.st_mode)) << archive;
        unlink((d + "/pkg.tar").c_str());
        FileManager::removeDir(d + "/out", false);
    }
}

// The installer process is killed (as by a power cut) at random moments of
// installing version 2 over an installed version 1; the version record is
// switched last. Every time: version 1 is whole, version 2 is whole or
// absent, and the record never names a version that is not whole.
TEST_F(Installer, KilledAtAnyMomentLeavesAWorkingVersion)
{
    std::map<std::string, std::string> files;
    for (int i = 0; i < 12; ++i)
        files["lib/part" + std::to_string(i)] = std::string(300000 + i, char('a' + i));
    packages.addPackage("v1.tar.xz", files);
    files["lib/part0"] = std::string(300000, 'Z');
    packages.addPackage("v2.tar.xz", files);
    ASSERT_EQ(Update::installAll(info("v1.tar.xz", "1.0.0"), nullptr), 0);
    const std::string record = dest + "/installed";
    writeFile(record, "1.0.0");

    auto runChild = [&] {
        if (Update::installAll(info("v2.tar.xz", "2.0.0"), nullptr) != 0)
            _exit(1);
        // The record is replaced whole and durably, after the tree is in place.
        writeFile(record + ".new", "2.0.0");
        int fd = open((record + ".new").c_str(), O_RDONLY);
        fsync(fd);
        close(fd);
        rename((record + ".new").c_str(), record.c_str());
        _exit(0);
    };
    // How long a whole install takes, to spread the kills over it.
    struct timespec t0, t1;
    clock_gettime(CLOCK_MONOTONIC, &t0);
    pid_t timed = fork();
    if (timed == 0)
        runChild();
    waitpid(timed, nullptr, 0);
    clock_gettime(CLOCK_MONOTONIC, &t1);
    long fullUs = (t1.tv_sec - t0.tv_sec) * 1000000L + (t1.tv_nsec - t0.tv_nsec) / 1000;
    std::mt19937 random(12345);
    int killedEarly = 0;
    // A loaded machine makes one install slower or faster than the timed
    // one: the rounds go on until 50 kills landed mid-install, and a round
    // whose install finished first narrows the spread of the kills.
    for (int round = 0; killedEarly < 50 && round < 600; ++round) {
        FileManager::removeDir(dest + "/software/2.0.0", false);
        writeFile(record, "1.0.0");
        pid_t child = fork();
        if (child == 0)
            runChild();
        usleep(useconds_t(random() % (fullUs + 1)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        if (WIFSIGNALED(status))
            ++killedEarly;
        else
            fullUs = std::max(1000L, fullUs * 3 / 4);
        EXPECT_EQ(qmsdk::Md5Gen::checkList(dest + "/software/1.0.0/md5sum.list"), 0) << round;
        const bool v2 = FileManager::exists(dest + "/software/2.0.0");
        if (v2)
            EXPECT_EQ(qmsdk::Md5Gen::checkList(dest + "/software/2.0.0/md5sum.list"), 0) << round;
        const std::string installed = readFile(record);
        EXPECT_TRUE(installed == "1.0.0" || (installed == "2.0.0" && v2)) << round << " " << installed;
    }
    EXPECT_EQ(killedEarly, 50);
    // A later run after all that still installs.
    FileManager::removeDir(dest + "/software/2.0.0", false);
    EXPECT_EQ(Update::installAll(info("v2.tar.xz", "2.0.0"), nullptr), 0);
    EXPECT_EQ(readFile(dest + "/software/2.0.0/lib/part0"), std::string(300000, 'Z'));
}



} // namespace
