// The device library's file manager on real files in a temporary directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include "SimRoot.h"
#include "SmallDisk.h"
#include "qmsdk/FileManager.h"

namespace ORVANE_TEST_UNIT {

using qmsdk::FileManager;

namespace {

// Defined at namespace scope, so this object is built before any test runs and lives until the
// test executable ends.
PrivateMounts privateMounts;

// Each test gets its own fresh directory under /tmp and loses it again in TearDown, so tests never
// see each other's files.
class FileManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp rewrites the six X characters in place, so the template must be a writable array
        // and not a string literal. After the call, the array holds the path of the directory it
        // made.
        char tmpl[] = "/tmp/orvane-fm-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    // The path is wrapped in single quotes for the shell. The result is ignored, so a failed
    // cleanup does not fail the test.
    void TearDown() override { (void)system(("rm -rf '" + dir + "'").c_str()); }
    // Joins a name under the test's directory, e.g. p("src") gives "/tmp/orvane-fm-abc123/src".
    std::string p(const std::string& name) const { return dir + "/" + name; }

    std::string dir;
};

// Records every (copied, total) pair that copy reports, in the order the calls arrive.
struct Progress {
    std::vector<std::pair<int64_t, int64_t>> calls;
    FileManager::ProgressCallback callback()
    {
        // Captures this, so the Progress must outlive every call of the callback; copy runs
        // synchronously, so a local Progress is enough here.
        return [this](int64_t copied, int64_t total) { calls.emplace_back(copied, total); };
    }
};

} // namespace

TEST_F(FileManagerTest, CopyReportsProgressPerChunkAndCopiesExactly)
{
    std::string data(40000, '\0');
    // Byte i is i*7 truncated to char, so the bytes vary and a chunk written at the wrong offset
    // would change the content.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = char(i * 7);
    writeFile(p("src"), data);
    writeFile(p("dst"), std::string(90000, 'x')); // longer target: must end up exactly as long

    Progress progress;
    EXPECT_EQ(FileManager::copy(p("src"), p("dst"), progress.callback()), 0);
    EXPECT_EQ(readFile(p("dst")), data);
    // The progress reports show 16384-byte chunks: 40000 = 16384 + 16384 + 7232 gives three calls,
    // the last with copied equal to total.
    std::vector<std::pair<int64_t, int64_t>> expected = {{16384, 40000}, {32768, 40000}, {40000, 40000}};
    EXPECT_EQ(progress.calls, expected);
}

// A copy is whole or fails: a source of 2.5 GB (sparse, so nothing is
// written) reports its size in full, and when it shrinks while it is read
// the copy fails and nothing takes the target's name.
TEST_F(FileManagerTest, CopyCountsIn64BitsAndFailsOnASourceThatShrinks)
{
    // 2.5e9 is above 2147483647, so a size or count kept in a 32-bit int would wrap.
    const int64_t size = 2500LL * 1000 * 1000;
    writeFile(p("src"), "G28\n");
    ASSERT_EQ(::truncate(p("src").c_str(), size), 0);
    std::vector<std::pair<int64_t, int64_t>> calls;
    const int result = FileManager::copy(p("src"), p("dst"), [&](int64_t copied, int64_t total) {
        calls.emplace_back(copied, total);
        // After the fourth report, 65536 bytes have been read; cutting the source to 40000 makes
        // it end before its stated size.
        if (calls.size() == 4)
            ASSERT_EQ(::truncate(p("src").c_str(), 40000), 0); // the stick's file cut short
    });
    EXPECT_EQ(result, -EIO);
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls.front(), std::make_pair(int64_t(16384), size));
    EXPECT_EQ(calls.back().second, size);
    EXPECT_FALSE(FileManager::exists(p("dst")));
    // A failed copy must leave only src in the directory: neither the target nor a temporary
    // beside it.
    std::vector<FileManager::FileInfo> left;
    FileManager::listDir(dir, left);
    EXPECT_EQ(left.size(), 1u) << "a temporary stayed behind";
}

TEST_F(FileManagerTest, CopyOfAnEmptyFileCreatesAnEmptyTargetWithoutProgress)
{
    writeFile(p("empty"), "");
    Progress progress;
    EXPECT_EQ(FileManager::copy(p("empty"), p("out"), progress.callback()), 0);
    // The target is created even though no byte is written to it.
    EXPECT_TRUE(access(p("out").c_str(), F_OK) == 0);
    EXPECT_EQ(readFile(p("out")), "");
    // Zero bytes means no chunk, and so no progress call.
    EXPECT_TRUE(progress.calls.empty());
    // No callback at all is allowed too.
    EXPECT_EQ(FileManager::copy(p("empty"), p("out2")), 0);
}

TEST_F(FileManagerTest, FailedCopiesReturnErrorsAndLeaveTheTargetAlone)
{
    writeFile(p("src"), "source data");
    writeFile(p("keep"), "precious target");
    mkdir(p("adir").c_str(), 0755);

    struct Case {
        std::string from, to;
        int result;
    } cases[] = {
        {p("missing"), p("keep"), -ENOENT},            // source cannot be examined
        {p("src"), p("no/such/dir/x"), -ENOENT},        // target cannot be opened
        {p("src"), p("adir"), -EISDIR},                 // target is a directory
        {p("adir"), p("keep"), -EISDIR},                // directory source is refused
        {p("keep"), p("keep"), -EINVAL},                // onto itself would empty it
        {p("keep"), dir + "/./keep", -EINVAL},
    };
    // Each failure must come before any progress report, and must leave "keep" unchanged.
    for (const Case& c : cases) {
        Progress progress;
        EXPECT_EQ(FileManager::copy(c.from, c.to, progress.callback()), c.result) << c.from << " -> " << c.to;
        EXPECT_TRUE(progress.calls.empty());
        EXPECT_EQ(readFile(p("keep")), "precious target") << c.from;
    }
    if (geteuid() != 0) {
        // An unreadable source (root reads everything).
        writeFile(p("secret"), "x");
        // Mode 0 clears every permission bit, so opening the file fails for anyone but root.
        chmod(p("secret").c_str(), 0);
        EXPECT_EQ(FileManager::copy(p("secret"), p("keep")), -EACCES);
        EXPECT_EQ(readFile(p("keep")), "precious target");
    }
}

// A copy goes through a temporary beside its target: when it does not fit,
// the older target stays whole and no temporary is left; when it fits, it
// replaces the target and takes the source's permission bits.
TEST_F(FileManagerTest, ACopyReplacesItsTargetWholeOrNotAtAll)
{
    const std::string small = p("small");
    ASSERT_EQ(mkdir(small.c_str(), 0755), 0);
    SmallDisk disk(small, 256);
    if (!disk.mounted())
        GTEST_SKIP() << "needs root for a private tmpfs";
    // The test depends on the older target plus "big" not fitting on the small disk, while the
    // older target plus "fits" does. During a copy, the temporary and the older target exist side
    // by side.
    const std::string older(160 * 1024, 'o');
    writeFile(small + "/part.gcode", older);
    writeFile(p("big"), std::string(200000, 'b'));
    writeFile(p("fits"), std::string(60000, 'f'));
    // Mode 0750 differs from what writeFile leaves, so the check at the end shows that the copy
    // takes its bits from the source.
    chmod(p("fits").c_str(), 0750);
    // Lists the base names on the small disk, so any temporary left behind would show up as a
    // second entry.
    const auto entries = [&] {
        std::vector<FileManager::FileInfo> list;
        FileManager::listDir(small, list);
        std::vector<std::string> names;
        for (const auto& f : list)
            names.push_back(FileManager::baseName(f.path));
        return names;
    };

    EXPECT_EQ(FileManager::copy(p("big"), small + "/part.gcode"), -ENOSPC);
    EXPECT_TRUE(readFile(small + "/part.gcode") == older) << "the older target changed";
    EXPECT_EQ(entries(), std::vector<std::string>{"part.gcode"});

    EXPECT_EQ(FileManager::copy(p("fits"), small + "/part.gcode"), 0);
    EXPECT_TRUE(readFile(small + "/part.gcode") == std::string(60000, 'f'));
    EXPECT_EQ(entries(), std::vector<std::string>{"part.gcode"});
    struct stat st;
    ASSERT_EQ(stat((small + "/part.gcode").c_str(), &st), 0);
    // Masking with 0777 drops the file-type bits from st_mode before the compare.
    EXPECT_EQ(st.st_mode & 0777, 0750u);
}

TEST_F(FileManagerTest, SecondAsyncJobWhileTheFirstRunsAnswersBusy)
{
    writeFile(p("src"), std::string(50000, 'a'));
    FileManager manager;
    std::mutex m;
    std::condition_variable cv;
    bool release = false;
    // Both start at 1, so a completion callback that never runs cannot pass as success (0).
    std::atomic<int> finished{1};
    std::atomic<int> result{1};

    // The first job's progress callback holds the worker until we let it go.
    auto hold = [&](int, int) {
        std::unique_lock<std::mutex> lock(m);
        cv.wait(lock, [&] { return release; });
    };
    ASSERT_EQ(manager.copyAsync(p("src"), p("dst"), hold, [&](int r) { result = r; finished = 0; }), 0);

    bool listed = false;
    // -16 is -EBUSY on Linux. Neither refused request may ever run its callback; listed is checked
    // again at the end.
    EXPECT_EQ(manager.copyAsync(p("src"), p("other"), nullptr, [&](int) { listed = true; }), -16);
    EXPECT_EQ(manager.listDirAsync(dir, [&](int, const std::vector<FileManager::FileInfo>&) { listed = true; }),
              -16);
    {
        // release is set under the mutex before notify_all, so the waiting worker cannot check the
        // flag and miss the wake-up.
        std::lock_guard<std::mutex> lock(m);
        release = true;
    }
    cv.notify_all();
    ASSERT_TRUE(waitFor([&] { return finished == 0; }));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readFile(p("dst")), std::string(50000, 'a'));
    // The refused copy must never have made its target.
    EXPECT_EQ(access(p("other").c_str(), F_OK), -1);

    // Once the first has finished, the next job runs.
    std::atomic<int> count{-1};
    // Retried until the listing is accepted, because the test does not assume the manager is free
    // the instant the completion callback has run.
    ASSERT_TRUE(waitFor([&] {
        return manager.listDirAsync(dir, [&](int r, const std::vector<FileManager::FileInfo>& list) {
                   // -100 keeps count negative, so a failed listing makes the wait below fail
                   // instead of passing.
                   count = r == 0 ? int(list.size()) : -100;
               }) == 0;
    }));
    ASSERT_TRUE(waitFor([&] { return count >= 0; }));
    // The listing is not recursive, and the directory holds only src and dst; the refused copy
    // made nothing.
    EXPECT_EQ(count, 2); // src, dst
    EXPECT_FALSE(listed);
}

TEST_F(FileManagerTest, MkdirRemoveAndRemoveDir)
{
    // mkdir makes no parent directories.
    EXPECT_EQ(FileManager::mkdir(p("a/b")), -1); // no parents are made
    EXPECT_EQ(FileManager::mkdir(p("a")), 0);
    // An existing directory counts as success; an existing file of that name does not.
    EXPECT_EQ(FileManager::mkdir(p("a")), 0);
    writeFile(p("file"), "x");
    EXPECT_EQ(FileManager::mkdir(p("file")), -1);
    // fileType answers 2 for a directory, 1 for a file and 0 for nothing there.
    EXPECT_EQ(FileManager::fileType(p("a")), 2);
    EXPECT_EQ(FileManager::fileType(p("file")), 1);
    EXPECT_EQ(FileManager::fileType(p("none")), 0);

    testing::internal::CaptureStderr();
    // Removing a missing path still returns 0, but writes a message containing "not exist" to
    // stderr.
    EXPECT_EQ(FileManager::remove(p("none")), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("not exist"), std::string::npos);

    // A tree, with a link to a directory outside it that must survive.
    mkdir(p("outside").c_str(), 0755);
    writeFile(p("outside/kept"), "k");
    mkdir(p("a/sub").c_str(), 0755);
    writeFile(p("a/sub/f"), "1");
    writeFile(p("a/g"), "2");
    ASSERT_EQ(symlink(p("outside").c_str(), p("a/link").c_str()), 0);

    // With true, the directory is emptied but kept. The link is removed without following it,
    // which is why outside/kept must survive.
    EXPECT_EQ(FileManager::removeDir(p("a"), true), 0);
    EXPECT_EQ(FileManager::fileType(p("a")), 2);
    std::vector<FileManager::FileInfo> list;
    EXPECT_EQ(FileManager::listDir(p("a"), list), 0);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(readFile(p("outside/kept")), "k");

    EXPECT_EQ(FileManager::removeDir(p("file"), false), -1);
    // remove also takes the now-empty directory itself.
    EXPECT_EQ(FileManager::remove(p("a")), 0);
    EXPECT_EQ(FileManager::fileType(p("a")), 0);
    EXPECT_EQ(FileManager::remove(p("file")), 0);
    EXPECT_EQ(access(p("file").c_str(), F_OK), -1);

    EXPECT_EQ(FileManager::rename(p("outside"), p("moved")), 0);
    EXPECT_EQ(readFile(p("moved/kept")), "k");
    // rename reports a negative errno, unlike mkdir's plain -1.
    EXPECT_EQ(FileManager::rename(p("outside"), p("x")), -ENOENT);
}

// What an unfinished writer leaves (its temporary, as openTemporaryBeside
// names it) goes; whatever merely resembles one stays: other names, a folder
// or a link of that name, and the files of the folders below.
TEST_F(FileManagerTest, LeftoverTemporariesAreRemovedAndNothingElse)
{
    // The temporary is closed but not removed, so it is left behind exactly as an unfinished
    // writer would leave it.
    std::string made;
    const int fd = FileManager::openTemporaryBeside(p("cube.gcode"), made);
    ASSERT_GE(fd, 0);
    close(fd);
    // By the table, a leftover is a dot, a non-empty name, a dot, six letters or digits, then
    // ".part". Each false row breaks one part: five characters, a dash, an empty name, no leading
    // dot, or text after ".part".
    const struct {
        const char* name;
        bool removed;
    } table[] = {{".cube.gcode.a1B2c3.part", true}, {".x.000000.part", true}, {".name with space.gx.Zz9Zz9.part", true},
                 {"notes.part", false}, {"cube.gcode.part", false}, {".cube.gcode.part", false},
                 {".cube.gcode.part.bak", false}, {".cube.gcode.a1B2c3.part.bak", false}, {".cube.gcode.a1B2c.part", false},
                 {".cube.gcode.a1-2c3.part", false}, {"..a1B2c3.part", false}, {"x.cube.a1B2c3.part", false},
                 {"cube.gcode", false}};
    // Each file holds its own name, so the survivors can be checked for being untouched.
    for (const auto& c : table)
        writeFile(p(c.name), c.name);
    // A directory and a link with leftover-style names must stay, and the file inside the
    // directory is not reached.
    ASSERT_EQ(mkdir(p(".folder.abcdef.part").c_str(), 0755), 0);
    writeFile(p(".folder.abcdef.part/.inner.abcdef.part"), "below");
    ASSERT_EQ(symlink(p("cube.gcode").c_str(), p(".link.abcdef.part").c_str()), 0);

    std::vector<std::string> removed = FileManager::removeLeftoverTemporaries(dir);
    std::sort(removed.begin(), removed.end());
    std::vector<std::string> expected = {FileManager::baseName(made)};
    for (const auto& c : table) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(access(p(c.name).c_str(), F_OK) != 0, c.removed);
        if (c.removed)
            expected.push_back(c.name);
        else
            EXPECT_EQ(readFile(p(c.name)), c.name);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(removed, expected);
    EXPECT_NE(access(made.c_str(), F_OK), 0) << "the temporary openTemporaryBeside made stayed";
    EXPECT_EQ(readFile(p(".folder.abcdef.part/.inner.abcdef.part")), "below");
    struct stat st;
    // lstat, not stat: it is the link itself that must still exist.
    EXPECT_EQ(lstat(p(".link.abcdef.part").c_str(), &st), 0);
    // A missing folder gives an empty list, not an error.
    EXPECT_TRUE(FileManager::removeLeftoverTemporaries(p("no such folder")).empty());
}

TEST_F(FileManagerTest, PathSplitting)
{
    struct Case {
        const char* path;
        const char* base;
        const char* dirName;
    } cases[] = {
        {"/data/pics/a.jpeg", "a.jpeg", "/data/pics"},
        {"C:\\dir\\b.avi", "b.avi", "C:\\dir"},
        {"name", "./", "./"},
        {"", "./", "./"},
        {"/top", "top", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileManager::baseName(c.path), c.base) << c.path;
        EXPECT_EQ(FileManager::dirName(c.path), c.dirName) << c.path;
    }
}

TEST_F(FileManagerTest, ListDirFiltersRecursesAndSortsNewestFirst)
{
    mkdir(p("sub").c_str(), 0755);
    const char* files[] = {"snap_1.jpeg", "SNAP_2.JPEG", "snap_3.png", "other.jpeg", "sub/snap_4.jpeg"};
    // The modification times are 1000, 1100, 1200, 1300 and 1400 in array order, so newest-first
    // order is known in advance.
    int t = 1000;
    for (const char* f : files) {
        writeFile(p(f), "x");
        struct utimbuf times = {t, t};
        utime(p(f).c_str(), &times);
        t += 100;
    }

    std::vector<FileManager::FileInfo> list;
    // With the first flag off, only the top folder is read. "SNAP_2.JPEG" passes the filters, so
    // name and extension match regardless of case. Newest first puts 1100 before 1000.
    ASSERT_EQ(FileManager::listDir(dir, list, false, true, true, "snap", {".jpeg"}), 0);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].path, p("SNAP_2.JPEG"));
    EXPECT_EQ(list[0].mtime, 1100);
    EXPECT_EQ(list[0].type, 1);
    EXPECT_EQ(list[0].size, 1);
    EXPECT_EQ(list[0].owner, geteuid() == 0 ? "root" : list[0].owner);
    EXPECT_EQ(list[1].path, p("snap_1.jpeg"));

    // With the first flag on, sub/snap_4.jpeg (1400, the newest) is reached and comes first;
    // ".png" adds snap_3.
    ASSERT_EQ(FileManager::listDir(dir, list, true, true, true, "snap", {".png", ".jpeg"}), 0);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].path, p("sub/snap_4.jpeg"));

    ASSERT_EQ(FileManager::listDir(dir, list, false, false, false), 0);
    int dirs = 0;
    for (const auto& info : list)
        dirs += info.type == 2;
    // With no filters, the top folder holds four files plus sub.
    EXPECT_EQ(list.size(), 5u);
    EXPECT_EQ(dirs, 1);

    // The list is filled beforehand, so the failed call below must clear it as well as return
    // -ENOENT.
    list.resize(3);
    EXPECT_EQ(FileManager::listDir(p("nothing"), list), -ENOENT);
    EXPECT_TRUE(list.empty());
}

} // namespace
