// The shell-command runner and the small tools beside it.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>
#include <sstream>
#include <thread>
#include <vector>

#include "SimRoot.h"
#include "Tool.h"
#include "qmsdk/HostRoot.h"

namespace ORVANE_TEST_UNIT {

TEST(Myexec, CollectsOutputLinesWithoutTheirLineBreaks)
{
    struct Case {
        const char* command;
        std::vector<std::string> lines;
    } cases[] = {
        {"printf 'one\\ntwo\\n'", {"one", "two"}},
        {"true", {}},
        {"printf 'last without newline'", {"last without newline"}},
        {"printf 'a\\n\\nb\\n'", {"a", "", "b"}},
        {"no-such-command-anywhere 2>/dev/null", {}},
    };
    for (const Case& c : cases) {
        // The vector is pre-filled with "stale" to show that myexec replaces its contents. The
        // return value is the number of lines collected.
        std::vector<std::string> lines{"stale"};
        EXPECT_EQ(myexec(c.command, lines), int(c.lines.size())) << c.command;
        EXPECT_EQ(lines, c.lines) << c.command;
    }
}

TEST(Myexec, LongLinesArriveInPiecesOf1023Bytes)
{
    std::vector<std::string> lines;
    // The command prints 2500 'x' characters and then a newline. These are read in 1023-byte
    // pieces: 1023 + 1023 + 454 = 2500. The newline ends the third piece, so there are 3 lines.
    ASSERT_EQ(myexec("head -c 2500 /dev/zero | tr '\\0' x; echo", lines), 3);
    EXPECT_EQ(lines[0].size(), 1023u);
    EXPECT_EQ(lines[1].size(), 1023u);
    EXPECT_EQ(lines[2].size(), 454u);
}

TEST(ShellPopen, RefusesModesOtherThanReadOrWrite)
{
    errno = 0;
    // Any mode other than "r" or "w" gives nullptr with errno set to EINVAL. shellPclose(nullptr)
    // returns -1.
    EXPECT_EQ(shellPopen("true", "rw"), nullptr);
    EXPECT_EQ(errno, EINVAL);
    EXPECT_EQ(shellPclose(nullptr), -1);
}

TEST(ShellPopen, WriteModeFeedsTheCommandAndPcloseReturnsItsStatus)
{
    char tmpl[] = "/tmp/orvane-popen-XXXXXX";
    int fd = mkstemp(tmpl);
    ASSERT_GE(fd, 0);
    close(fd);
    // cat writes what is fed into the temporary file, and "exit 3" makes the status that
    // shellPclose returns checkable through WEXITSTATUS.
    const std::string cmd = std::string("cat > ") + tmpl + "; exit 3";
    FILE* fp = shellPopen(cmd.c_str(), "w");
    ASSERT_NE(fp, nullptr);
    fputs("fed\n", fp);
    int status = shellPclose(fp);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_EQ(readFile(tmpl), "fed\n");
    unlink(tmpl);
}

// A program started with its standard input and output closed gets the
// pipe's ends as descriptors 0 and 1: the child must still talk through them.
// Run in a forked copy so that the test process keeps its own streams.
TEST(ShellPopen, WorksWhenTheProgramStartedWithStdinAndStdoutClosed)
{
    char tmpl[] = "/tmp/orvane-popen-XXXXXX";
    int fd = mkstemp(tmpl);
    ASSERT_GE(fd, 0);
    close(fd);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Closing descriptors 0 and 1 makes them the lowest free ones, so the pipes that
        // shellPopen creates get exactly those numbers. The result bits are: 1 when nothing was
        // read back, 2 when the write failed, and 4 when closing returned a nonzero status.
        close(STDIN_FILENO);
        close(STDOUT_FILENO);
        int result = 0;
        FILE* in = shellPopen("echo read-ok", "r");
        char line[64] = {0};
        if (!in || !fgets(line, sizeof line, in) || strcmp(line, "read-ok\n") != 0)
            result |= 1;
        if (in)
            shellPclose(in);
        const std::string cmd = std::string("cat > ") + tmpl;
        FILE* out = shellPopen(cmd.c_str(), "w");
        if (!out || fputs("write-ok\n", out) < 0)
            result |= 2;
        if (out && shellPclose(out) != 0)
            result |= 4;
        _exit(result);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no output read, 2/4: input not written";
    EXPECT_EQ(readFile(tmpl), "write-ok\n");
    unlink(tmpl);
}

// A daemon started while other threads run commands must not inherit their
// pipes: if it did, those commands would never see end of file.
TEST(Myexec, ManyThreadsReturnWhileALongLivedChildIsStarted)
{
    std::atomic<bool> failed{false};
    std::vector<std::thread> threads;
    // 6 threads each run 40 commands, and each command must return exactly its two lines. If a
    // daemon held one of their pipes open, that myexec would not return until the daemon's sleep
    // 30 ended.
    for (int t = 0; t < 6; ++t)
        threads.emplace_back([&failed, t] {
            for (int i = 0; i < 40; ++i) {
                std::vector<std::string> lines;
                const std::string cmd = "echo " + std::to_string(t) + "-" + std::to_string(i) + "; echo end";
                if (myexec(cmd.c_str(), lines) != 2 || lines[0] != std::to_string(t) + "-" + std::to_string(i)
                    || lines[1] != "end")
                    failed = true;
            }
        });
    std::vector<pid_t> daemons;
    std::thread daemonStarter([&daemons] {
        for (int i = 0; i < 10; ++i) {
            std::vector<std::string> lines;
            // Backgrounded with its output detached, the way daemons are started.
            if (myexec("sleep 30 >/dev/null 2>&1 & echo $!", lines) == 1)
                daemons.push_back(std::stoi(lines[0]));
        }
    });
    for (auto& th : threads)
        th.join();
    daemonStarter.join();
    EXPECT_FALSE(failed.load());
    EXPECT_EQ(daemons.size(), 10u);
    // The sleeps are killed so that they do not outlive the test.
    for (pid_t pid : daemons)
        kill(pid, SIGKILL);
}

TEST(UnescapeHexString, TurnsEscapesBackIntoUtf8Text)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Caf\\xc3\\xa9", "Caf\xc3\xa9"},
        {"plain", "plain"},
        {"50\\x25 off", "50% off"},
        // Text that is already characters stays as it is, whatever its range.
        {"\xe4\xb8\xad\xe6\x96\x87\xe7\xbd\x91", "\xe4\xb8\xad\xe6\x96\x87\xe7\xbd\x91"},
        {"Caf\xc3\xa9 Wifi", "Caf\xc3\xa9 Wifi"},
        {"\\xe4\\xb8\\xad\xe6\x96\x87", "\xe4\xb8\xad\xe6\x96\x87"},
        // Only a whole "\xNN" is an escape; other backslashes stay.
        {"a\\b\\nc", "a\\b\\nc"},
        {"ab\\x4", "ab\\x4"},
        {"ab\\xZZ", "ab\\xZZ"},
        {"end\\", "end\\"},
    };
    // Both sides are built from UTF-8, so bytes that come back from "\xNN" escapes are read as
    // UTF-8 text.
    for (const auto& c : cases)
        EXPECT_EQ(unescapeHexString(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
    QString huge;
    // 3000 escapes make 12000 input characters, which must collapse to 3000 'A' characters.
    for (int i = 0; i < 3000; ++i)
        huge += "\\x41";
    EXPECT_EQ(unescapeHexString(huge), QString(3000, QChar('A')));
}

TEST(IsNumberText, AcceptsDigitsAndDotsOnly)
{
    EXPECT_TRUE(isNumberText("192.168.1.10"));
    // The empty string counts as number text. A minus sign does not.
    EXPECT_TRUE(isNumberText(""));
    EXPECT_FALSE(isNumberText("12a"));
    EXPECT_FALSE(isNumberText("-1"));
}

TEST(CheckFreeSpace, ReportsBytesOrMinusOne)
{
    // Free bytes (reserved blocks included) as stat(1) reads them; other
    // programs write to /tmp meanwhile, so within 256 MiB.
    std::vector<std::string> lines;
    // With stat -f, %s is the block size and %f the number of free blocks, so their product is the
    // free space in bytes.
    ASSERT_EQ(myexec("stat -f -c '%s %f' /tmp", lines), 1);
    long long bsize = 0, bfree = 0;
    std::istringstream(lines[0]) >> bsize >> bfree;
    ASSERT_GT(bsize, 0);
    EXPECT_NEAR(double(check_free_space("/tmp")), double(bsize * bfree), 256.0 * 1024 * 1024);
    EXPECT_EQ(check_free_space("/no/such/dir/at/all"), -1);
}

TEST(ShellQuote, NoArgumentCanChangeWhatTheCommandDoes)
{
    SimRoot root;
    // The names cover a space, a single quote, a command substitution, a semicolon and double
    // quotes. Each must come back unchanged as a single line from printf, and the substitution
    // must not create /pwned.
    for (const std::string& name : std::vector<std::string>{"a b", "it's", "$(touch " + root.path("/pwned") + ")", "x;touch y", "\"q\""}) {
        std::vector<std::string> lines;
        ASSERT_EQ(myexec(("printf '%s\\n' " + shellQuote(name)).c_str(), lines), 1);
        EXPECT_EQ(lines[0], name);
    }
    EXPECT_NE(access(root.path("/pwned").c_str(), F_OK), 0);
}

TEST(SimulatedMachine, RebootRunsTheStubAndIsRecorded)
{
    SimRoot root;
    // While a SimRoot lives, hostPath maps absolute printer paths under the root. It leaves paths
    // already under the root, and relative paths, unchanged. printerPath strips the root again.
    ASSERT_EQ(qmsdk::hostRoot(), root.root());
    std::vector<std::string> lines;
    // The reboot stub prints nothing, so myexec returns 0 lines, and the command is recorded
    // exactly as given.
    EXPECT_EQ(myexec("reboot -f", lines), 0);
    EXPECT_EQ(root.commands(), std::vector<std::string>{"reboot -f"});
    EXPECT_EQ(qmsdk::hostPath("/data/log"), root.root() + "/data/log");
    EXPECT_EQ(qmsdk::hostPath(root.root() + "/data/log"), root.root() + "/data/log");
    EXPECT_EQ(qmsdk::hostPath("relative/x"), "relative/x");
    EXPECT_EQ(qmsdk::printerPath(root.root() + "/data/model/a.gx"), "/data/model/a.gx");
}

TEST(SimulatedMachine, PlaySoundStartsThePlayerStub)
{
    SimRoot root;
    EXPECT_EQ(playSound(0), 0);
    // The wait is there because the player command may be recorded only after playSound has
    // returned.
    ASSERT_TRUE(waitFor([&] { return !root.commands().empty(); }));
    EXPECT_EQ(root.commands()[0], "mplayer " + root.root() + "/data/music/hero.mp3");
}

} // namespace
