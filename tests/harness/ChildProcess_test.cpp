// The tests' child-process starter: a child started while another thread of
// the test holds a C library lock still runs its program (the child makes no
// call that takes one before it executes), and the child gets the arguments,
// environment, output files, process group and signal dispositions asked for.
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <unistd.h>

#include "ChildProcess.h"
#include "SimRoot.h"

namespace ORVANE_TEST_UNIT {

// A fresh directory for a case's output files.
struct Scratch {
    Scratch()
    {
        char pattern[] = "/tmp/orvane-child-XXXXXX";
        dir = mkdtemp(pattern) ? pattern : "";
    }
    ~Scratch() { (void)std::system(("rm -rf '" + dir + "'").c_str()); }
    std::string path(const std::string& name) const { return dir + "/" + name; }
    std::string dir;
};

// A thread that takes and releases glibc's environment lock as fast as it
// can (unsetenv of a name nobody sets takes the lock and changes nothing):
// a fork then often lands while it holds the lock, which a child calling
// setenv, putenv or unsetenv waits for for ever.
struct EnvironmentLockSpinner {
    EnvironmentLockSpinner()
        : thread([this] {
              while (!stop.load())
                  unsetenv("ORVANE_CHILD_TEST_NEVER_SET");
          })
    {
    }
    ~EnvironmentLockSpinner()
    {
        stop = true;
        thread.join();
    }
    std::atomic<bool> stop{false};
    std::thread thread;
};

TEST(ChildProcess, StartsWhileAnotherThreadHoldsTheEnvironmentLock)
{
    Scratch scratch;
    ASSERT_FALSE(scratch.dir.empty());
    EnvironmentLockSpinner spinner;
    // A child that called setenv itself hung within the first few rounds.
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::string out = scratch.path("out");
        ChildProcess child("the shell of round " + std::to_string(round));
        ChildLaunch launch;
        launch.program = "/bin/sh";
        launch.args = {"-c", "echo \"$ORVANE_CHILD_MARK\"; echo said >&2"};
        launch.env = {"ORVANE_CHILD_MARK=round " + std::to_string(round)};
        launch.stdoutPath = out;
        launch.stderrPath = out;
        ASSERT_TRUE(child.start(launch));
        ASSERT_TRUE(child.wait());
        ASSERT_TRUE(child.exitedWith(0)) << child.howItEnded();
        ASSERT_EQ(readFile(out), "round " + std::to_string(round) + "\nsaid\n");
    }
}

TEST(ChildProcess, TheProgramGetsItsArgumentsEnvironmentAndOutputs)
{
    Scratch scratch;
    ASSERT_FALSE(scratch.dir.empty());
    ASSERT_EQ(setenv("ORVANE_CHILD_KEPT", "kept", 1), 0);
    ASSERT_EQ(setenv("ORVANE_CHILD_GONE", "here", 1), 0);
    ChildProcess child("the shell");
    ChildLaunch launch;
    launch.program = "/bin/sh";
    launch.argv0 = "named-shell";
    launch.args = {"-c",
                 "tr '\\0' ' ' </proc/$$/cmdline; echo; echo \"$ORVANE_CHILD_KEPT ${ORVANE_CHILD_GONE-unset} "
                 "$ORVANE_CHILD_NEW\"; echo to-err >&2; exit 3",
                 "first"};
    launch.env = {"ORVANE_CHILD_GONE", "ORVANE_CHILD_NEW=old", "ORVANE_CHILD_NEW=new"};
    launch.stdoutPath = scratch.path("out");
    launch.stderrPath = scratch.path("err");
    ASSERT_TRUE(child.start(launch));
    ASSERT_TRUE(child.wait());
    EXPECT_TRUE(child.exitedWith(3)) << child.howItEnded();
    EXPECT_EQ(child.howItEnded(), "exited with status 3");
    EXPECT_EQ(readFile(scratch.path("out")), "named-shell -c " + launch.args[1] + " first \nkept unset new\n");
    EXPECT_EQ(readFile(scratch.path("err")), "to-err\n");
    // The test's own environment is as it was.
    EXPECT_STREQ(getenv("ORVANE_CHILD_GONE"), "here");
    EXPECT_EQ(getenv("ORVANE_CHILD_NEW"), nullptr);
}

// The mask of ignored signals in /proc/<pid>/status.
unsigned long long ignoredSignals(pid_t pid)
{
    const std::string status = readFile("/proc/" + std::to_string(pid) + "/status");
    const size_t at = status.find("SigIgn:\t");
    return at == std::string::npos ? 0 : std::stoull(status.substr(at + 8, 16), nullptr, 16);
}

TEST(ChildProcess, AGroupOfItsOwnAndTheSignalsItIgnores)
{
    Scratch scratch;
    ASSERT_FALSE(scratch.dir.empty());
    for (const bool ignoreInterrupt : {true, false}) {
        SCOPED_TRACE(ignoreInterrupt ? "SIGINT ignored" : "SIGINT default");
        ChildProcess child("the sleeping shell");
        ChildLaunch launch;
        launch.program = "/bin/sh";
        launch.args = {"-c", "echo ready; exec sleep 600"};
        launch.stdoutPath = scratch.path("ready");
        launch.ownGroup = true;
        launch.dispositions = {{SIGINT, ignoreInterrupt ? SIG_IGN : SIG_DFL}};
        ASSERT_TRUE(child.start(launch));
        ASSERT_TRUE(waitFor([&] { return readFile(scratch.path("ready")) == "ready\n"; }));
        EXPECT_EQ(getpgid(child.pid()), child.pid());
        EXPECT_EQ((ignoredSignals(child.pid()) >> (SIGINT - 1)) & 1, ignoreInterrupt ? 1u : 0u);
        ASSERT_TRUE(child.signal(SIGTERM, true));
        ASSERT_TRUE(child.wait());
        EXPECT_EQ(child.howItEnded(), "killed by signal 15 (Terminated)");
    }
}

TEST(ChildProcess, AWaitThatRunsOutNamesWhatItWaitedFor)
{
    ChildProcess child("the sleeper");
    ChildLaunch launch;
    launch.program = "/bin/sleep";
    launch.args = {"600"};
    ASSERT_TRUE(child.start(launch));
    const ::testing::AssertionResult waited = child.wait(50);
    EXPECT_FALSE(waited);
    EXPECT_EQ(waited.message(), "the sleeper (pid " + std::to_string(child.pid()) + ") did not end within 50 ms");
    EXPECT_EQ(child.howItEnded(), "still running");
    ASSERT_TRUE(child.kill());
    EXPECT_EQ(child.howItEnded(), "killed by signal 9 (Killed)");

    ChildProcess missing("the missing program");
    launch.program = "/nonexistent/orvane-child";
    ASSERT_TRUE(missing.start(launch));
    ASSERT_TRUE(missing.wait());
    EXPECT_TRUE(missing.exitedWith(127)) << missing.howItEnded();
}

} // namespace ORVANE_TEST_UNIT
