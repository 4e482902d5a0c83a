// The process manager with real child programs.
#include <gtest/gtest.h>

#include <QProcess>
#include <atomic>
#include <chrono>
#include <csignal>
#include <mutex>
#include <thread>
#include <unistd.h>

#include "SimRoot.h"
#include "Tool.h"
#include "qmsdk/ProcessManager.h"

namespace ORVANE_TEST_UNIT {

using qmsdk::ProcessManager;
using Clock = std::chrono::steady_clock;

int run(const std::vector<std::string>& args, int timeoutMs, std::string* err = nullptr)
{
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    testing::internal::CaptureStderr();
    int r = ProcessManager::instance()->start(args.empty() ? std::string() : args[0], argv.data(), timeoutMs);
    std::string text = testing::internal::GetCapturedStderr();
    if (err)
        *err = text;
    return r;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(ProcessManager, EmptyCommandIsRefused)
{
    std::string err;
    EXPECT_EQ(run({}, 0, &err), -22);
    EXPECT_TRUE(contains(err, "ProcessManager: cmd is empty")) << err;
}

TEST(ProcessManager, ShortChildUnderLongTimeoutReturnsZeroWhicheverThreadGetsSigchld)
{
    ProcessManager::instance();
    // Other threads that take SIGCHLD, while this one blocks it: a sleep cut
    // short only by a signal to this thread would run to its end here.
    std::atomic<bool> stop{false};
    std::vector<std::thread> others;
    for (int i = 0; i < 3; ++i)
        others.emplace_back([&] {
            while (!stop)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
    sigset_t block, old;
    sigemptyset(&block);
    sigaddset(&block, SIGCHLD);
    pthread_sigmask(SIG_BLOCK, &block, &old);

    std::string err;
    const auto begin = Clock::now();
    // A time-out far beyond the child's life on a busy machine: a wait that
    // sat it out shows as taking more than half of it.
    const int timeoutMs = 120000;
    const int result = run({"sh", "-c", "sleep 0.05; exit 5"}, timeoutMs, &err);
    const auto took = Clock::now() - begin;
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    stop = true;
    for (auto& t : others)
        t.join();

    EXPECT_EQ(result, 0);
    EXPECT_LT(took, std::chrono::milliseconds(timeoutMs / 2)); // did not sit out the time-out
    EXPECT_TRUE(contains(err, "(sh) normal termination (5)")) << err;
    EXPECT_TRUE(contains(err, "procWaitStatus: ")) << err;
    EXPECT_TRUE(contains(err, "(sh) status (5)")) << err;
}

TEST(ProcessManager, LongChildIsKilledAtItsTimeout)
{
    std::string err;
    EXPECT_EQ(run({"sleep", "5"}, 100, &err), -62);
    EXPECT_TRUE(contains(err, "(sleep) abnormal termination, signal number (9)")) << err;
}

TEST(ProcessManager, WaitWithoutLimitReportsTheExitCode)
{
    std::string err;
    EXPECT_EQ(run({"sh", "-c", "sleep 0.1; exit 7"}, 0, &err), 0);
    EXPECT_TRUE(contains(err, "(sh) normal termination (7)")) << err;
}

TEST(ProcessManager, MissingProgramEndsWithTheNegatedErrno)
{
    std::string err;
    EXPECT_EQ(run({"orvane-no-such-program"}, 0, &err), 0);
    EXPECT_TRUE(contains(err, "ProcessManager: execl orvane-no-such-program error")) << err;
    EXPECT_TRUE(contains(err, "normal termination (254)")) << err;
    EXPECT_EQ(run({"orvane-no-such-program"}, 1000, &err), 0);
    EXPECT_TRUE(contains(err, "normal termination (254)")) << err;
}

TEST(ProcessManager, OtherChildrenKeepTheirExitStatuses)
{
    ProcessManager::instance();
    std::atomic<bool> stop{false};
    // Held while the manager starts a child: QProcess starts its own with a
    // bare clone, which a sanitizer's runtime does not see, so a child cloned
    // while another thread is inside that runtime's fork can hang on a lock
    // copied held. Only the start is kept apart; the children still end
    // while the others are collected.
    std::mutex starting;
    std::atomic<bool> held{false}; // the main thread waits for its turn
    // Children of the manager end all the time in the background...
    std::thread managed([&] {
        while (!stop) {
            if (held) {
                std::this_thread::yield(); // the lock is not fair: let it in
                continue;
            }
            std::lock_guard<std::mutex> apart(starting);
            run({"sh", "-c", "exit 1"}, 0);
        }
    });
    // A failed assertion below still ends the thread, not the process.
    struct Joined {
        std::atomic<bool>& stop;
        std::thread& thread;
        ~Joined()
        {
            stop = true;
            thread.join();
        }
    } joined{stop, managed};
    // ...while popen, the shell runner and QProcess collect their own.
    for (int i = 0; i < 20; ++i) {
        FILE* fp = popen("exit 3", "r");
        ASSERT_NE(fp, nullptr);
        int status = pclose(fp);
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), 3);

        fp = shellPopen("exit 4", "r");
        ASSERT_NE(fp, nullptr);
        status = shellPclose(fp);
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), 4);
    }
    QProcess process;
    held = true;
    {
        std::lock_guard<std::mutex> apart(starting);
        process.start("sh", {"-c", "exit 6"});
        ASSERT_TRUE(process.waitForStarted(120000));
    }
    held = false;
    ASSERT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 6);
}

TEST(ProcessManager, ProgramsOfTheSimulatedMachineComeFirst)
{
    SimRoot root;
    // A "true" of the simulated machine shadows the host's.
    writeFile(root.path("/bin/true"), "#!/bin/sh\necho \"true $*\" >> \"$ORVANE_ROOT/var/log/commands.log\"\n");
    chmod(root.path("/bin/true").c_str(), 0755);
    EXPECT_EQ(run({"true", "from-manager"}, 0), 0);
    EXPECT_EQ(root.commands(), std::vector<std::string>{"true from-manager"});
}

} // namespace
