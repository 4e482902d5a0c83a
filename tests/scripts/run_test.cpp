// scripts/run's start and stop: with ORVANE_UPDATES=1 the program starts
// once the update server listens; the simulated machine it started (the
// board simulator on its pty, the local command service, the program) is
// stopped with the program first, so the program never meets a board that
// is already gone and its log holds no failed write of the link and no
// re-open of the port. The script runs from a copy of the checkout's scripts
// with a set-up that builds nothing (the build tree is the one the tests were
// built in), in the test's own namespaces like every test.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <functional>
#include <vector>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ChildProcess.h"
#include "SimRoot.h"
#include "LinkLog.h"

namespace ORVANE_TEST_UNIT {

const std::string kSource = ORVANE_SOURCE_DIR;
const std::string kBuild = ORVANE_BINARY_DIR;

// A checkout holding the real scripts/run beside a set-up that only names
// the source and build trees.
std::string scriptsCopy(const SimRoot& root, const std::string& source = kSource)
{
    const std::string dir = root.path("/tmp/checkout/scripts");
    if (system(("mkdir -p '" + dir + "'").c_str()) != 0)
        return std::string();
    writeFile(dir + "/run", readFile(kSource + "/scripts/run"));
    writeFile(dir + "/setup", "ORVANE_SRC='" + source + "'\nORVANE_BUILD='" + kBuild + "'\norvane_build() { :; }\n");
    chmod((dir + "/run").c_str(), 0755);
    return dir + "/run";
}

// Starts the script as a terminal starts a command: in a process group of
// its own, which a Ctrl-C reaches as a whole. A shell's background command
// starts with Ctrl-C ignored instead.
::testing::AssertionResult startRun(ChildProcess& run, const SimRoot& root, const std::string& script, bool background,
                                    bool updates = false)
{
    ChildLaunch launch;
    launch.program = "/bin/bash";
    launch.argv0 = "bash";
    launch.args = {script};
    launch.env = {"ORVANE_ROOT=" + root.root(), "QT_QPA_PLATFORM=offscreen", "DISPLAY",
                updates ? "ORVANE_UPDATES=1" : "ORVANE_UPDATES", "ORVANE_CLOUD", "ORVANE_POLAR_PORT", "ORVANE_SCANNER"};
    launch.stdoutPath = root.path("/var/log/run.out");
    launch.stderrPath = launch.stdoutPath;
    launch.ownGroup = true;
    launch.dispositions = {{SIGINT, background ? SIG_IGN : SIG_DFL}};
    return run.start(launch);
}

size_t count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

size_t boardQueries(const SimRoot& root) { return count(readFile(root.path("/var/log/board.log")), "CX M105"); }

struct Stop {
    const char* name;
    bool background; // started as a shell's background command
    // Stops the run whose script has the given process id (and group).
    std::function<void(const SimRoot&, pid_t)> stop;
};

const Stop kStops[] = {
    // A terminal's Ctrl-C reaches every process of the group.
    {"CtrlC", false, [](const SimRoot&, pid_t pid) { kill(-pid, SIGINT); }},
    {"Terminated", false, [](const SimRoot&, pid_t pid) { kill(pid, SIGTERM); }},
    // A Ctrl-C that the background run ignores: the machine goes on as it
    // was (the board still answers, or the program has found it gone) until
    // the run is terminated.
    {"CtrlCIgnoredThenTerminated", true,
     [](const SimRoot& root, pid_t pid) {
         const size_t queries = boardQueries(root);
         kill(-pid, SIGINT);
         waitFor([&] {
             return boardQueries(root) >= queries + 5
                    || !linkFailureRecords(readFile(root.path("/data/log/orvane.log"))).empty();
         }, 120000);
         kill(pid, SIGTERM);
     }},
};

void PrintTo(const Stop& s, std::ostream* os) { *os << s.name; }

class RunStop : public ::testing::TestWithParam<Stop> {};

TEST_P(RunStop, StopsTheProgramBeforeTheBoard)
{
    for (const char* built : {"/sim/board/orvane-boardsim", "/sim/cmdservice/orvane-cmdservice", "/src/orvane"})
        ASSERT_EQ(access((kBuild + built).c_str(), F_OK), 0) << kBuild + built << " is not built";
    SimRoot root;
    const std::string script = scriptsCopy(root);
    ASSERT_FALSE(script.empty());
    ChildProcess run("scripts/run");
    ASSERT_TRUE(startRun(run, root, script, GetParam().background));
    const pid_t pid = run.pid();
    const std::string log = root.path("/data/log/orvane.log");
    // The program runs and the board answers its poll.
    const bool running = waitFor([&] { return count(readFile(log), "M901-->") >= 1; }, 120000);
    // The poller's queries have been answered for a while: the board is in
    // the middle of its work when the stop comes.
    const size_t queries = boardQueries(root);
    const bool polled = running && waitFor([&] { return boardQueries(root) >= queries + 3; }, 120000);
    GetParam().stop(root, pid);
    const ::testing::AssertionResult ended = run.wait(120000);
    if (!ended) {
        EXPECT_TRUE(run.kill(120000, true));
    }
    ASSERT_TRUE(running) << readFile(root.path("/var/log/run.out"));
    ASSERT_TRUE(polled);
    EXPECT_TRUE(ended) << "scripts/run did not end on the stop";
    // The board was stopped too: its port is gone.
    EXPECT_TRUE(waitFor([&] { return access(root.path("/dev/ttyUSB0").c_str(), F_OK) != 0; }, 120000));
    EXPECT_EQ(linkFailureRecords(readFile(log)), "");
}

// The processes whose parent is pid (read from /proc of the test's own PID
// namespace).
std::vector<pid_t> childrenOf(pid_t pid)
{
    std::vector<pid_t> out;
    DIR* proc = opendir("/proc");
    if (!proc)
        return out;
    while (dirent* e = readdir(proc)) {
        const pid_t child = pid_t(atoi(e->d_name));
        if (child <= 0)
            continue;
        const std::string stat = readFile("/proc/" + std::string(e->d_name) + "/stat");
        const size_t paren = stat.rfind(')');
        if (paren == std::string::npos)
            continue;
        int ppid = 0;
        char state = 0;
        if (sscanf(stat.c_str() + paren + 1, " %c %d", &state, &ppid) == 2 && ppid == pid)
            out.push_back(child);
    }
    closedir(proc);
    return out;
}

// Running, not a zombie waiting for whoever inherited it.
bool isAlive(pid_t pid)
{
    const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    const size_t paren = stat.rfind(')');
    return paren != std::string::npos && paren + 2 < stat.size() && stat[paren + 2] != 'Z';
}

// A Ctrl-C (the signal to the terminal's process group) reaches the script
// and the program only: every other part of the machine runs in a session of
// its own and goes only when the script stops it, after the program. Killed
// outright, the script leaves none of them running.
TEST(RunStop, ACtrlCReachesOnlyTheScriptAndTheProgramAndAKilledScriptLeavesNothing)
{
    for (const char* built : {"/sim/board/orvane-boardsim", "/sim/cmdservice/orvane-cmdservice", "/src/orvane"})
        ASSERT_EQ(access((kBuild + built).c_str(), F_OK), 0) << kBuild + built << " is not built";
    SimRoot root;
    const std::string script = scriptsCopy(root);
    ASSERT_FALSE(script.empty());
    ChildProcess run("scripts/run");
    ASSERT_TRUE(startRun(run, root, script, false));
    const pid_t pid = run.pid();
    const std::string log = root.path("/data/log/orvane.log");
    const bool running = waitFor([&] { return count(readFile(log), "M901-->") >= 1; }, 120000);
    const pid_t program = pid_t(atoi(readFile(root.path("/run/orvane.pid")).c_str()));
    const std::vector<pid_t> children = childrenOf(pid);
    std::vector<pid_t> parts;
    for (pid_t child : children)
        if (child != program)
            parts.push_back(child);
    // Killed outright: the kernel's parent-death signal ends the rest.
    EXPECT_TRUE(run.kill());
    std::vector<pid_t> left;
    waitFor([&] {
        left.clear();
        for (pid_t child : children)
            if (isAlive(child))
                left.push_back(child);
        return left.empty();
    }, 60000);
    for (pid_t child : left)
        kill(child, SIGKILL);

    ASSERT_TRUE(running) << readFile(root.path("/var/log/run.out"));
    ASSERT_GT(program, 0);
    EXPECT_NE(std::find(children.begin(), children.end(), program), children.end());
    // At least the board simulator; the command service may have given up
    // its port to another case's service running beside this one.
    EXPECT_GE(parts.size(), 1u);
    for (pid_t part : parts)
        EXPECT_NE(getpgid(part), pid) << "a Ctrl-C reaches part " << part << " with the program";
    EXPECT_TRUE(left.empty()) << left.size() << " processes outlived the killed script";
}

// A source tree for the script whose update server starts only once the
// test has created <root>/var/updateserver/gate: a server slow to come up,
// held as long as the test needs. Every other part is the checkout's own.
std::string sourceWithAHeldUpdateServer(const SimRoot& root)
{
    const std::string src = root.path("/tmp/source");
    if (system(("mkdir -p '" + src + "/sim/updateserver' '" + src + "/etc'").c_str()) != 0)
        return std::string();
    writeFile(src + "/etc/fonts.conf", readFile(kSource + "/etc/fonts.conf"));
    writeFile(src + "/sim/mkroot", "#!/bin/bash\nexec '" + kSource + "/sim/mkroot' \"$@\"\n");
    writeFile(src + "/sim/updateserver/demo",
              "#!/bin/bash\n"
              "if [ \"${2:-}\" != --prepare ]; then\n"
              "    while [ ! -e \"$1/var/updateserver/gate\" ]; do sleep 0.1; done\n"
              "fi\n"
              "exec '" + kSource + "/sim/updateserver/demo' \"$@\"\n");
    chmod((src + "/sim/mkroot").c_str(), 0755);
    chmod((src + "/sim/updateserver/demo").c_str(), 0755);
    return src;
}

// With ORVANE_UPDATES=1 the program starts only once the update server
// listens, however long the server takes, so that the program's first
// automatic check finds the offer.
TEST(RunUpdates, TheProgramStartsOnceTheUpdateServerListens)
{
    for (const char* built : {"/sim/board/orvane-boardsim", "/sim/cmdservice/orvane-cmdservice", "/src/orvane"})
        ASSERT_EQ(access((kBuild + built).c_str(), F_OK), 0) << kBuild + built << " is not built";
    SimRoot root;
    const std::string source = sourceWithAHeldUpdateServer(root);
    ASSERT_FALSE(source.empty());
    const std::string script = scriptsCopy(root, source);
    ASSERT_FALSE(script.empty());
    const std::string out = root.path("/var/log/run.out");
    const std::string programPid = root.path("/run/orvane.pid");
    ChildProcess run("scripts/run");
    ASSERT_TRUE(startRun(run, root, script, false, true));
    // The script has started the held server and gone on: either to wait
    // for its port or to the program.
    const bool onItsWay = waitFor([&] {
        return readFile(out).find("run: waiting for the update server's port") != std::string::npos
               || access(programPid.c_str(), F_OK) == 0;
    }, 120000);
    const bool programBeforeServer = access(programPid.c_str(), F_OK) == 0;
    writeFile(root.path("/var/updateserver/gate"), "");
    const std::string log = root.path("/data/log/orvane.log");
    // The first automatic check finds the offer.
    const bool offered = !programBeforeServer && waitFor([&] {
        return readFile(log).find("version = 9.9.9") != std::string::npos;
    }, 180000);
    run.signal(SIGTERM);
    if (!run.wait(120000)) {
        EXPECT_TRUE(run.kill(120000, true));
    }
    ASSERT_TRUE(onItsWay) << readFile(out);
    EXPECT_FALSE(programBeforeServer) << "the program started before the update server listened\n" << readFile(out);
    EXPECT_TRUE(offered) << readFile(out) << readFile(log);
    EXPECT_NE(readFile(out).find("run: update server at https://localhost:11002"), std::string::npos) << readFile(out);
}

// The command lines of the README's indented block that follows the
// paragraph starting with `paragraph`, as the README gives them.
std::vector<std::string> readmeBlock(const std::string& paragraph)
{
    const std::string text = readFile(kSource + "/README.md");
    std::vector<std::string> lines;
    size_t at = text.find("\n" + paragraph);
    if (at == std::string::npos)
        return lines;
    at = text.find("\n\n    ", at);
    if (at == std::string::npos)
        return lines;
    for (at += 2; at < text.size() && text.compare(at, 4, "    ") == 0;) {
        const size_t end = text.find('\n', at);
        lines.push_back(text.substr(at + 4, end == std::string::npos ? std::string::npos : end - at - 4));
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return lines;
}

// The power-cut recipe's switch of power-loss protection, typed as the
// README gives it in a checkout where scripts/run never ran (no simroot):
// it succeeds, and the machine scripts/run then lays out and starts keeps
// it ("can't read simroot/opt/etc/config" was all a fresh checkout got).
TEST(RunReadme, ThePowerCutRecipesSwitchWorksOnAFreshRoot)
{
    for (const char* built : {"/sim/board/orvane-boardsim", "/sim/cmdservice/orvane-cmdservice", "/src/orvane"})
        ASSERT_EQ(access((kBuild + built).c_str(), F_OK), 0) << kBuild + built << " is not built";
    const std::vector<std::string> block = readmeBlock("A power cut during a print, from start to resume");
    std::string command;
    for (const std::string& line : block)
        if (line.find("simroot/opt/etc/config") != std::string::npos)
            command = line;
    ASSERT_FALSE(command.empty()) << "no switch of the configuration in the recipe";
    SimRoot root;
    // A checkout: the sources' sim/ and etc/, the scripts, no simroot.
    const std::string checkout = root.path("/tmp/checkout");
    ASSERT_EQ(system(("mkdir -p '" + checkout + "' && ln -s '" + kSource + "/sim' '" + checkout + "/sim' && ln -s '"
                      + kSource + "/etc' '" + checkout + "/etc'").c_str()), 0);
    const std::string script = scriptsCopy(root, checkout);
    ASSERT_FALSE(script.empty());
    // Typed into a shell as it stands, from a file (the line holds quotes).
    const std::string typed = root.path("/var/log/typed.out");
    writeFile(root.path("/var/log/typed.sh"), command + "\n");
    const int status = system(("cd '" + checkout + "' && /bin/bash '" + root.path("/var/log/typed.sh") + "' >'" + typed
                               + "' 2>&1").c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << "\n" << readFile(typed);
    const std::string config = checkout + "/simroot/opt/etc/config";
    EXPECT_NE(readFile(config).find("[Printer]\nPowerOff=true\n"), std::string::npos) << readFile(config);

    // The machine of that checkout (its own simroot), started and stopped.
    ChildProcess run("scripts/run");
    ChildLaunch launch;
    launch.program = "/bin/bash";
    launch.argv0 = "bash";
    launch.args = {script};
    launch.env = {"ORVANE_ROOT", "QT_QPA_PLATFORM=offscreen", "DISPLAY", "ORVANE_UPDATES", "ORVANE_CLOUD",
                  "ORVANE_POLAR_PORT", "ORVANE_SCANNER"};
    launch.stdoutPath = root.path("/var/log/run.out");
    launch.stderrPath = launch.stdoutPath;
    launch.ownGroup = true;
    ASSERT_TRUE(run.start(launch));
    const std::string log = checkout + "/simroot/data/log/orvane.log";
    const bool running = waitFor([&] { return count(readFile(log), "M901-->") >= 1; }, 120000);
    run.signal(SIGTERM);
    if (!run.wait(120000)) {
        EXPECT_TRUE(run.kill(120000, true));
    }
    ASSERT_TRUE(running) << readFile(root.path("/var/log/run.out"));
    const std::string kept = readFile(config);
    const size_t group = kept.find("[Printer]\n");
    ASSERT_NE(group, std::string::npos) << kept;
    const size_t next = kept.find("\n[", group + 1);
    EXPECT_NE(kept.substr(group, next == std::string::npos ? std::string::npos : next - group).find("\nPowerOff=true\n"),
              std::string::npos)
        << kept;
}

INSTANTIATE_TEST_SUITE_P(Stops, RunStop, ::testing::ValuesIn(kStops),
                         [](const ::testing::TestParamInfo<Stop>& info) { return std::string(info.param.name); });

} // namespace
