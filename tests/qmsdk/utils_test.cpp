// The device library's string, thread and process helpers.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "SimRoot.h"
#include "qmsdk/Utils.h"

namespace ORVANE_TEST_UNIT {

namespace U = qmsdk::Utils;
using Strings = std::vector<std::string>;

TEST(QmsdkUtils, TrimAndCase)
{
    EXPECT_EQ(U::trim("  abc  "), "abc");
    EXPECT_EQ(U::trim(" \t\r\n "), "");
    EXPECT_EQ(U::trimLeft("\t a b "), "a b ");
    EXPECT_EQ(U::trimRight(" a b \n"), " a b");
    EXPECT_EQ(U::toUpper("pkg.tar.xz-1"), "PKG.TAR.XZ-1");
    EXPECT_EQ(U::toLower("MiXeD"), "mixed");
}

TEST(QmsdkUtils, SplitAtWhiteSpace)
{
    // Runs of spaces collapse into one break, so "a  b" gives two fields, but a trailing space
    // still leaves an empty last field. Empty input gives no fields at all.
    EXPECT_EQ(U::split("a  b"), (Strings{"a", "b"}));
    EXPECT_EQ(U::split("a b "), (Strings{"a", "b", ""}));
    EXPECT_EQ(U::split(""), Strings{});
    EXPECT_EQ(U::split("/dev/sda1 /media vfat rw 0 0"),
              (Strings{"/dev/sda1", "/media", "vfat", "rw", "0", "0"}));
}

TEST(QmsdkUtils, RegexSplit)
{
    // Each piece is trimmed, so " a " becomes "a". The third argument decides whether empty pieces
    // stay: false drops the one between ",,", true keeps it.
    EXPECT_EQ(U::regexSplit(" a ,b,, c ", ",", false), (Strings{"a", "b", "c"}));
    EXPECT_EQ(U::regexSplit(" a ,b,, c ", ",", true), (Strings{"a", "b", "", "c"}));
    // The text before the first "Cell 01 - " is empty, and with false it is dropped, leaving only
    // "x" and "y".
    EXPECT_EQ(U::regexSplit("Cell 01 - x Cell 02 - y", "Cell \\d+ - ", false), (Strings{"x", "y"}));
    EXPECT_EQ(U::regexSplit("", ",", false), Strings{});
}

TEST(QmsdkUtils, JoinPath)
{
    // An empty directory is taken as "./". A trailing slash is not doubled, and an empty name
    // leaves the directory unchanged.
    EXPECT_EQ(U::joinPath("", "a"), "./a");
    EXPECT_EQ(U::joinPath("/data/", "a"), "/data/a");
    EXPECT_EQ(U::joinPath("/data", "a"), "/data/a");
    EXPECT_EQ(U::joinPath("/data", ""), "/data");
}

TEST(QmsdkUtils, AffixesIgnoreCaseWithFlagZero)
{
    struct Case {
        const char* text;
        const char* affix;
        bool starts, ends;
    } cases[] = {
        {"pkg.tar.xz", ".tar.xz", false, true}, {".tar.xz", ".tar.xz", true, true},
        {"xz", ".tar.xz", false, false},        {"PKG.TAR.XZ", ".tar.xz", false, true},
        {"Snap_1.jpeg", "snap", true, false},   {"anything", "", true, true},
    };
    // With flag 0 case is ignored. An empty affix matches at both ends, and an affix longer than
    // the text never matches.
    for (const Case& c : cases) {
        EXPECT_EQ(U::startsWith(c.text, c.affix, 0), c.starts) << c.text << " " << c.affix;
        EXPECT_EQ(U::endsWith(c.text, c.affix, 0), c.ends) << c.text << " " << c.affix;
    }
    // Any other flag compares exactly.
    EXPECT_FALSE(U::endsWith("PKG.TAR.XZ", ".tar.xz", 1));
    EXPECT_TRUE(U::endsWith("pkg.tar.xz", ".tar.xz", 1));
}

TEST(QmsdkUtils, SystemReportsExitStatus)
{
    // Zero is returned for an empty command or a clean exit, and -1 for any nonzero exit. The log
    // shows the raw wait status 768, which is 3 << 8, and the exit value 3 taken from it.
    EXPECT_EQ(U::system(""), 0);
    EXPECT_EQ(U::system("echo thrown away"), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(U::system("exit 3"), -1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("src/Utils.cpp["), std::string::npos) << err;
    EXPECT_NE(err.find("system: cmd (exit 3) return status (768), return value(3)"), std::string::npos) << err;
}

TEST(QmsdkUtils, ThreadStarterAndLiveness)
{
    EXPECT_FALSE(U::isThreadAlive(0));
    // This is static so that the captureless lambda, which becomes a plain thread function, can
    // still reach the pipe.
    static int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pthread_t thread = 0;
    // The body blocks on the read until the test writes a byte, so the thread is surely alive when
    // it is checked.
    auto body = [](void*) -> void* {
        char c;
        (void)read(pipeFds[0], &c, 1);
        return nullptr;
    };
    // 0x100000 bytes, that is 1 MiB, is passed as the stack size.
    ASSERT_EQ(U::createThread(&thread, body, nullptr, 0x100000), 0);
    EXPECT_TRUE(U::isThreadAlive(thread));
    ASSERT_EQ(write(pipeFds[1], "x", 1), 1);
    pthread_join(thread, nullptr);
    // A stack size below the minimum is refused; the thread starts anyway.
    testing::internal::CaptureStderr();
    ASSERT_EQ(U::createThread(&thread, [](void*) -> void* { return nullptr; }, nullptr, 1), 0);
    pthread_join(thread, nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("pthread_attr_setstacksize error"), std::string::npos);
}

TEST(QmsdkUtils, KillAllWalksTheMachinesProcTable)
{
    SimRoot root; // the simulated machine's /proc lists only what the test puts there
    // The child only pauses, so only a signal ends it; a SIGKILL from killAll shows up in
    // WTERMSIG.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        pause();
        _exit(0);
    }
    const std::string entry = root.path("/proc/" + std::to_string(child));
    ASSERT_EQ(system(("mkdir -p '" + entry + "' '" + root.path("/proc/self") + "'").c_str()), 0);
    // killAll matches by the Name line of each status file, so this entry makes the child look
    // like udhcpc.
    writeFile(entry + "/status", "Name:\tudhcpc\nState:\tS (sleeping)\n");
    // A non-numeric entry must never turn into a kill of pid 0 (our group).
    writeFile(root.path("/proc/self/status"), "Name:\tudhcpc\n");

    // No entry is named hostapd, so nothing is killed and the result is still 0.
    EXPECT_EQ(U::killAll("hostapd"), 0);
    EXPECT_EQ(waitpid(child, nullptr, WNOHANG), 0); // still running

    EXPECT_EQ(U::killAll("udhcpc"), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    // The process is gone now: the kill fails and is reported.
    testing::internal::CaptureStderr();
    // The status file is still in place, so the name matches again. The failed kill returns the
    // negated errno.
    EXPECT_EQ(U::killAll("udhcpc"), -ESRCH);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Utils: kill SIGKILL"), std::string::npos);
}

} // namespace
