// A program started by a test in a process of its own, and its end awaited
// within a limit that names what was awaited.
//
// The test process has threads (Qt's, the board simulator's readers, the
// sanitizer's), and the child of a fork may only make async-signal-safe calls
// until it executes: a lock that another thread held at the fork (glibc's
// environment lock in a setenv, say) stays held in the child for ever, and a
// child that calls setenv, freopen or malloc then hangs before it runs its
// program. So everything the child needs (arguments, environment, output
// files) is made before the fork; the child only moves descriptors, sets its
// process group and signal dispositions, and executes.
#pragma once

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <utility>
#include <vector>

struct ChildLaunch {
    std::string program;            // executed as it stands (no PATH search)
    std::vector<std::string> args;  // after argv[0]
    std::string argv0;              // argv[0]; the program's path when empty
    // The test's environment with these changes: "NAME=value" replaces or
    // adds NAME, a bare "NAME" removes it. Later entries win.
    std::vector<std::string> env;
    // Output files, truncated at the start; empty keeps the test's own. The
    // same path for both makes one file that both write to in turn.
    std::string stdoutPath;
    std::string stderrPath;
    bool ownGroup = false; // a process group of its own, as a terminal starts a command
    // Dispositions set in the child before it executes (SIG_IGN or SIG_DFL).
    std::vector<std::pair<int, sighandler_t>> dispositions;
};

class ChildProcess {
public:
    // `what` names the child in every message ("the print job").
    explicit ChildProcess(std::string what) : m_what(std::move(what)) {}
    // Kills a child still running (its group when it has one) and reaps it.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts the child; a failure says why (a file that cannot be opened, a
    // failed fork). A program that cannot be executed ends with status 127.
    ::testing::AssertionResult start(const ChildLaunch& launch);
    pid_t pid() const { return m_pid; }
    bool running() const { return m_pid > 0; }

    // Sends a signal to the child (to its group with group = true); false when
    // there is no child to send it to.
    bool signal(int sig, bool group = false) const;
    // Waits up to timeoutMs for the child to end and reaps it; a failure
    // names the child, what it was waiting for and how long.
    ::testing::AssertionResult wait(int timeoutMs = 120000);
    // Kills the child (its group with group = true) and reaps it.
    ::testing::AssertionResult kill(int timeoutMs = 120000, bool group = false);
    // The status of the reaped child, as waitpid gave it.
    int status() const { return m_status; }
    bool exitedWith(int code) const { return WIFEXITED(m_status) && WEXITSTATUS(m_status) == code; }
    // "exited with status 3", "killed by signal 9", or "still running".
    std::string howItEnded() const;

private:
    std::string m_what;
    pid_t m_pid = -1;
    bool m_ownGroup = false;
    int m_status = -1;
    bool m_reaped = false;
};
