// Starting a test's child process with only async-signal-safe calls between
// the fork and the exec, and awaiting its end within a named limit.
#include "ChildProcess.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "SimRoot.h"

// The process's environment as it is when childEnvironment runs, before the fork.
extern char** environ;

namespace {

std::string nameOf(const std::string& entry)
{
    // With no '=' find gives npos and substr keeps the whole entry: "PATH=/bin" gives "PATH",
    // "HOME" gives "HOME".
    return entry.substr(0, entry.find('='));
}

// The test's environment with the launch's changes applied.
std::vector<std::string> childEnvironment(const std::vector<std::string>& changes)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    // Each change drops every entry of its name, then adds itself when it holds '='; for {"A=1",
    // "A"} A ends up removed.
    for (const std::string& change : changes) {
        const std::string name = nameOf(change);
        std::vector<std::string> kept;
        for (std::string& e : env)
            if (nameOf(e) != name)
                kept.push_back(std::move(e));
        env = std::move(kept);
        if (change.find('=') != std::string::npos)
            env.push_back(change);
    }
    return env;
}

// The pointers point into the strings, so the vector must not change or be destroyed while they
// are used; the final null ends the list as execve requires.
std::vector<char*> pointersTo(std::vector<std::string>& strings)
{
    std::vector<char*> pointers;
    for (std::string& s : strings)
        pointers.push_back(&s[0]);
    pointers.push_back(nullptr);
    return pointers;
}

int openOutput(const std::string& path)
{
    // O_CLOEXEC keeps this descriptor out of any other child forked meanwhile; moveTo clears it
    // only in this child.
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

// In the child: `fd` becomes `target`, open across the exec (dup2 onto
// itself leaves the close-on-exec flag as it was).
bool moveTo(int fd, int target)
{
    // A negative descriptor means no file was asked for, so the test's own stream stays.
    if (fd < 0)
        return true;
    if (fd == target)
        return fcntl(fd, F_SETFD, 0) == 0;
    return dup2(fd, target) == target;
}

} // namespace

ChildProcess::~ChildProcess()
{
    if (m_pid <= 0)
        return;
    // The group is killed when the child was started in one; a failure is recorded with
    // ADD_FAILURE, since a destructor cannot return it.
    const ::testing::AssertionResult killed = kill(120000, m_ownGroup);
    if (!killed)
        ADD_FAILURE() << killed.message();
}

::testing::AssertionResult ChildProcess::start(const ChildLaunch& launch)
{
    if (m_pid > 0)
        return ::testing::AssertionFailure() << m_what << " is already running (pid " << m_pid << ")";
    std::vector<std::string> args{launch.argv0.empty() ? launch.program : launch.argv0};
    args.insert(args.end(), launch.args.begin(), launch.args.end());
    std::vector<char*> argv = pointersTo(args);
    std::vector<std::string> env = childEnvironment(launch.env);
    std::vector<char*> envp = pointersTo(env);

    int out = -1;
    int err = -1;
    if (!launch.stdoutPath.empty() && (out = openOutput(launch.stdoutPath)) < 0)
        return ::testing::AssertionFailure() << m_what << ": cannot open " << launch.stdoutPath << ": "
                                             << std::strerror(errno);
    if (!launch.stderrPath.empty()) {
        // Stdout and stderr on one path share one descriptor and so one file offset; two separate
        // opens would each truncate and overwrite the other's output.
        err = launch.stderrPath == launch.stdoutPath ? out : openOutput(launch.stderrPath);
        if (err < 0) {
            // errno is saved first because close may change it.
            const int error = errno;
            if (out >= 0)
                ::close(out);
            return ::testing::AssertionFailure() << m_what << ": cannot open " << launch.stderrPath << ": "
                                                 << std::strerror(error);
        }
    }
    // Everything the child reads is taken into locals before the fork.
    const char* const program = launch.program.c_str();
    const bool ownGroup = launch.ownGroup;
    const std::vector<std::pair<int, sighandler_t>>& dispositions = launch.dispositions;

    const pid_t pid = fork();
    if (pid == 0) {
        // Async-signal-safe calls only, up to the exec.
        if (ownGroup && setpgid(0, 0) != 0)
            _exit(126);
        for (const std::pair<int, sighandler_t>& s : dispositions) {
            struct sigaction action;
            // Zeroing leaves an empty signal mask and no flags beside the handler.
            std::memset(&action, 0, sizeof action);
            action.sa_handler = s.second;
            if (sigaction(s.first, &action, nullptr) != 0)
                _exit(126);
        }
        if (!moveTo(out, STDOUT_FILENO) || !moveTo(err, STDERR_FILENO))
            _exit(126);
        execve(program, argv.data(), envp.data());
        _exit(127);
    }
    // errno is read at once, because the close calls below may change it.
    const int forkError = errno;
    if (out >= 0)
        ::close(out);
    // err equals out when both streams share a file; closing it twice is avoided.
    if (err >= 0 && err != out)
        ::close(err);
    if (pid < 0)
        return ::testing::AssertionFailure() << m_what << ": fork failed: " << std::strerror(forkError);
    // Set on both sides, so that a signal to the group right after the
    // start reaches it whichever side ran first.
    if (ownGroup)
        setpgid(pid, pid);
    m_pid = pid;
    m_ownGroup = ownGroup;
    // A former run's status is dropped.
    m_reaped = false;
    m_status = -1;
    return ::testing::AssertionSuccess();
}

bool ChildProcess::signal(int sig, bool group) const
{
    // A negative pid sends the signal to the whole process group.
    return m_pid > 0 && ::kill(group ? -m_pid : m_pid, sig) == 0;
}

::testing::AssertionResult ChildProcess::wait(int timeoutMs)
{
    if (m_pid <= 0) {
        // Once reaped, m_pid is -1 but m_reaped is true, so waiting again succeeds.
        if (m_reaped)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << m_what << " was never started";
    }
    int status = 0;
    pid_t got = 0;
    const bool ended = waitFor([&] {
        // WNOHANG returns 0 while the child runs; -1 on an error also ends the poll and is caught
        // below.
        got = waitpid(m_pid, &status, WNOHANG);
        return got != 0;
    }, timeoutMs);
    if (!ended)
        return ::testing::AssertionFailure() << m_what << " (pid " << m_pid << ") did not end within " << timeoutMs
                                             << " ms";
    if (got != m_pid)
        return ::testing::AssertionFailure() << m_what << " (pid " << m_pid << ") could not be reaped: "
                                             << std::strerror(errno);
    m_status = status;
    m_reaped = true;
    m_pid = -1;
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult ChildProcess::kill(int timeoutMs, bool group)
{
    // Only a running child gets SIGKILL; for one already reaped, wait simply succeeds.
    if (m_pid > 0)
        signal(SIGKILL, group);
    const ::testing::AssertionResult reaped = wait(timeoutMs);
    if (!reaped)
        return ::testing::AssertionFailure() << reaped.message() << " after it was killed";
    return reaped;
}

std::string ChildProcess::howItEnded() const
{
    if (!m_reaped)
        return m_pid > 0 ? "still running" : "not started";
    // The waitpid status is decoded in order: normal exit, then death by signal, then the raw
    // number for anything else.
    if (WIFEXITED(m_status))
        return "exited with status " + std::to_string(WEXITSTATUS(m_status));
    if (WIFSIGNALED(m_status))
        return "killed by signal " + std::to_string(WTERMSIG(m_status)) + " (" + strsignal(WTERMSIG(m_status)) + ")";
    return "ended with status " + std::to_string(m_status);
}
