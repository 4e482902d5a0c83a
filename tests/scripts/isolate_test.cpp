// scripts/isolate, the namespaces the suite's runner runs in (scripts/test,
// scripts/sanitize): an orphan that ends inside them is reaped, not left a
// zombie for the rest of the run, and SIGTERM to the script ends the run and
// everything it started. The script runs from the checkout, in namespaces of
// its own nested in the test's.
#include <gtest/gtest.h>

#include <csignal>
#include <dirent.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "ChildProcess.h"
#include "SimRoot.h"

namespace ORVANE_TEST_UNIT {

const std::string kIsolateScript = std::string(ORVANE_SOURCE_DIR) + "/scripts/isolate";

bool isolateAllowed()
{
    const int rc = std::system(("'" + kIsolateScript + "' --check").c_str());
    return rc != -1 && WIFEXITED(rc) && WEXITSTATUS(rc) == 0;
}

// The script started on a command, its output in out.
::testing::AssertionResult startIsolateScript(ChildProcess& run, const std::vector<std::string>& command,
                                         const std::string& out)
{
    ChildLaunch launch;
    launch.program = "/bin/bash";
    launch.argv0 = "bash";
    launch.args = {kIsolateScript};
    launch.args.insert(launch.args.end(), command.begin(), command.end());
    launch.stdoutPath = out;
    launch.stderrPath = out;
    return run.start(launch);
}

// Processes of this PID namespace (the nested ones' included) whose command
// line holds the text.
int processesRunning(const std::string& text)
{
    int n = 0;
    DIR* proc = opendir("/proc");
    if (!proc)
        return -1;
    while (struct dirent* e = readdir(proc)) {
        if (e->d_name[0] < '1' || e->d_name[0] > '9')
            continue;
        std::string cmdline = readFile(std::string("/proc/") + e->d_name + "/cmdline");
        for (char& c : cmdline)
            if (c == '\0')
                c = ' ';
        n += cmdline.find(text) != std::string::npos;
    }
    closedir(proc);
    return n;
}

// The command orphans a short sleep (its shell ends first) and watches it
// until it is reaped or a generous bound has passed with it still there.
TEST(Isolate, AnOrphanIsReaped)
{
    if (!isolateAllowed())
        GTEST_SKIP() << "needs root for private namespaces";
    SimRoot root;
    const std::string watch = R"(
import subprocess, time
pid = int(subprocess.run(['sh', '-c', 'sleep 0.2 >/dev/null 2>&1 & echo $!'],
                         capture_output=True, text=True).stdout)
state, deadline = 'running', time.monotonic() + 60
while time.monotonic() < deadline:
    try:
        state = open('/proc/%d/stat' % pid).read().rsplit(')', 1)[1].split()[0]
    except OSError:
        print('reaped')
        break
    time.sleep(0.05)
else:
    print('left in state ' + state)
)";
    ChildProcess run("scripts/isolate");
    const std::string out = root.path("/var/log/isolate.out");
    ASSERT_TRUE(startIsolateScript(run, {"python3", "-c", watch}, out));
    ASSERT_TRUE(run.wait(180000));
    EXPECT_TRUE(run.exitedWith(0)) << run.howItEnded() << "\n" << readFile(out);
    EXPECT_EQ(readFile(out), "reaped\n");
}

// The run (a shell and a long sleep of its own, as ctest and a test's
// child) gets SIGTERM once it runs: the script ends with the runner's
// status, and nothing it started is left.
TEST(Isolate, SigtermEndsTheRun)
{
    if (!isolateAllowed())
        GTEST_SKIP() << "needs root for private namespaces";
    SimRoot root;
    const std::string started = root.path("/tmp/started");
    ChildProcess run("scripts/isolate");
    const std::string out = root.path("/var/log/isolate.out");
    ASSERT_TRUE(startIsolateScript(run, {"bash", "-c", "sleep 987653 & touch \"$0\"; wait", started}, out));
    ASSERT_TRUE(waitFor([&] { return access(started.c_str(), F_OK) == 0; }, 120000)) << readFile(out);
    ASSERT_TRUE(run.signal(SIGTERM));
    ASSERT_TRUE(run.wait(60000)) << readFile(out);
    EXPECT_TRUE(run.exitedWith(128 + SIGTERM)) << run.howItEnded() << "\n" << readFile(out);
    EXPECT_EQ(processesRunning("sleep 987653"), 0);
}

} // namespace
