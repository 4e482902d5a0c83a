// Child programs of the device library. SIGCHLD only wakes a reaper thread
// through a pipe (nothing else is safe in a signal handler); the reaper and
// start() collect each child exactly once under the manager's mutex, and a
// time-out is a wait on the child's own pid descriptor, so it does not depend
// on which thread the kernel hands SIGCHLD to.
#include "qmsdk/ProcessManager.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "qmsdk/ErrorPrint.h"
#include "qmsdk/HostRoot.h"
#include "qmsdk/MutexLocker.h"

namespace qmsdk {

namespace {

constexpr int kEmptyCommand = -22;
constexpr int kTimedOut = -62;

int g_wakeFd = -1;
struct sigaction g_previousChld;
struct sigaction g_previousAlrm;

void chain(const struct sigaction& previous, int signo, siginfo_t* info, void* context)
{
    if (previous.sa_flags & SA_SIGINFO) {
        if (previous.sa_sigaction)
            previous.sa_sigaction(signo, info, context);
    } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
        previous.sa_handler(signo);
    }
}

// The child's exit becomes readable on a pid descriptor; -1 where the
// kernel has none, and the wait falls back to polling the child's state.
int openPidFd(pid_t pid)
{
#ifdef SYS_pidfd_open
    return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    errno = ENOSYS;
    return -1;
#endif
}

bool hasExited(pid_t pid)
{
    siginfo_t info;
    memset(&info, 0, sizeof info);
    if (waitid(P_PID, pid, &info, WEXITED | WNOHANG | WNOWAIT) < 0)
        return errno == ECHILD; // collected elsewhere: nothing is left to wait for
    return info.si_pid == pid;
}

// Waits until the child has ended, without collecting it. False when the
// time-out (ms, >0) ran out first.
bool waitForExit(pid_t pid, int timeoutMs)
{
    if (timeoutMs <= 0) {
        siginfo_t info;
        while (waitid(P_PID, pid, &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
        }
        return true;
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    int fd = openPidFd(pid);
    bool ended = false;
    for (;;) {
        if (hasExited(pid)) {
            ended = true;
            break;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now())
                        .count();
        if (left <= 0)
            break;
        if (fd >= 0) {
            struct pollfd p = {fd, POLLIN, 0};
            poll(&p, 1, static_cast<int>(left));
        } else {
            usleep(static_cast<useconds_t>(std::min<long long>(left, 5) * 1000));
        }
    }
    if (fd >= 0)
        close(fd);
    return ended;
}

} // namespace

std::unique_ptr<ProcessManager> ProcessManager::m_instance;
Mutex ProcessManager::m_instanceMutex;

ProcessManager* ProcessManager::instance()
{
    static std::atomic<ProcessManager*> published{nullptr};
    ProcessManager* p = published.load(std::memory_order_acquire);
    if (p)
        return p;
    MutexLocker locker(&m_instanceMutex);
    if (!m_instance)
        m_instance.reset(new ProcessManager());
    published.store(m_instance.get(), std::memory_order_release);
    return m_instance.get();
}

ProcessManager::ProcessManager()
{
    if (pipe2(m_wakePipe, O_CLOEXEC | O_NONBLOCK) < 0)
        throw std::runtime_error("pipe error");
    // The reaper blocks on its end; only the handler's end stays non-blocking.
    fcntl(m_wakePipe[0], F_SETFL, fcntl(m_wakePipe[0], F_GETFL) & ~O_NONBLOCK);
    g_wakeFd = m_wakePipe[1];

    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_sigaction = &ProcessManager::onSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART: other threads' blocking calls are not cut short by our children.
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    if (sigaction(SIGCHLD, &action, &g_previousChld) < 0) {
        QMSDK_ERR("ProcessManager: sigaction SIGCHLD error, %s\n", strerror(errno));
        throw std::runtime_error("sigaction SIGCHLD error");
    }
    if (sigaction(SIGALRM, &action, &g_previousAlrm) < 0) {
        QMSDK_ERR("ProcessManager: sigaction SIGALRM error, %s\n", strerror(errno));
        sigaction(SIGCHLD, &g_previousChld, nullptr);
        throw std::runtime_error("sigaction SIGALRM error");
    }
    if (pthread_create(&m_reaper, nullptr, &ProcessManager::reaperThread, this) != 0)
        m_reaper = 0; // start() still collects every child itself
}

ProcessManager::~ProcessManager()
{
    sigaction(SIGCHLD, &g_previousChld, nullptr);
    sigaction(SIGALRM, &g_previousAlrm, nullptr);
    g_wakeFd = -1;
    close(m_wakePipe[1]); // the reaper reads end-of-file and ends
    if (m_reaper != 0)
        pthread_join(m_reaper, nullptr);
    close(m_wakePipe[0]);
    MutexLocker locker(&m_mutex);
    m_children.clear();
}

void ProcessManager::onSignal(int signo, siginfo_t* info, void* context)
{
    const int savedErrno = errno;
    if (signo == SIGCHLD) {
        int pid = info ? info->si_pid : 0;
        if (g_wakeFd >= 0) {
            ssize_t ignored = write(g_wakeFd, &pid, sizeof pid);
            (void)ignored; // a full pipe already holds a wake-up
        }
        chain(g_previousChld, signo, info, context);
    } else if (signo == SIGALRM) {
        chain(g_previousAlrm, signo, info, context);
    }
    errno = savedErrno;
}

void* ProcessManager::reaperThread(void* arg)
{
    ProcessManager* self = static_cast<ProcessManager*>(arg);
    int pid;
    for (;;) {
        ssize_t n = read(self->m_wakePipe[0], &pid, sizeof pid);
        if (n == 0)
            return nullptr;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return nullptr;
        }
        // Signals of children that end together merge into one, so every
        // child of the table is looked at, not only the one named.
        std::vector<int> pids;
        {
            MutexLocker locker(&self->m_mutex);
            for (const auto& entry : self->m_children)
                pids.push_back(entry.first);
        }
        for (int p : pids)
            self->reapChild(p);
    }
}

int ProcessManager::start(const std::string& command, char* const argv[], int timeoutMs)
{
    if (command.empty()) {
        QMSDK_ERR("ProcessManager: cmd is empty\n");
        return kEmptyCommand;
    }
    hostRoot(); // PATH holds the simulated machine's bin/ first from here on
    pid_t pid = fork();
    if (pid < 0) {
        int err = errno;
        QMSDK_ERR("Utils: fork error, %s\n", strerror(err));
        return -err;
    }
    if (pid == 0) {
        execvp(command.c_str(), argv);
        int err = errno;
        QMSDK_ERR("ProcessManager: execl %s error, %s\n", command.c_str(), strerror(err));
        _exit(-err);
    }

    int result = 0;
    if (timeoutMs <= 0) {
        addChild(pid, command);
        waitForExit(pid, 0);
    } else if (!waitForExit(pid, timeoutMs)) {
        kill(pid, SIGKILL);
        result = kTimedOut;
    }
    int status = 0;
    collect(pid, command, status);
    procWaitStatus(pid, command, status);
    return result;
}

int ProcessManager::collect(int pid, const std::string& command, int& status)
{
    MutexLocker locker(&m_mutex);
    auto it = m_children.find(pid);
    if (it != m_children.end() && it->second.collected) {
        status = it->second.status;
        m_children.erase(it);
        return 0;
    }
    int r;
    while ((r = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
    if (r < 0)
        status = 0; // someone else collected it: reported as a plain end
    if (it != m_children.end())
        m_children.erase(it);
    (void)command;
    return 0;
}

void ProcessManager::addChild(int pid, const std::string& command)
{
    MutexLocker locker(&m_mutex);
    if (m_children.find(pid) == m_children.end())
        m_children[pid].command = command;
}

int ProcessManager::reapChild(int pid)
{
    MutexLocker locker(&m_mutex);
    auto it = m_children.find(pid);
    // Not one of ours: its parent code (popen, the shell runner, QProcess)
    // collects it and needs its status.
    if (it == m_children.end() || it->second.collected)
        return 0;
    if (!hasExited(pid))
        return 0;
    int status = 0;
    int r;
    while ((r = waitpid(pid, &status, WNOHANG)) < 0 && errno == EINTR) {
    }
    if (r != pid) {
        int err = r < 0 ? errno : ECHILD;
        QMSDK_ERR("ProcessManager: waitpid %i error, %s\n", pid, strerror(err));
        return -err;
    }
    // start() is waiting for this child and takes the status from the table.
    it->second.collected = true;
    it->second.status = status;
    return 0;
}

void ProcessManager::procWaitStatus(int pid, const std::string& command, int status)
{
    const char* cmd = command.c_str();
    QMSDK_ERR("procWaitStatus: %d (%s) status (%d)\n", pid, cmd, (status >> 8) & 0xff);
    if (WIFEXITED(status)) {
        QMSDK_ERR("ProcessManager: %d (%s) normal termination (%d)\n", pid, cmd, WEXITSTATUS(status));
    } else if (WIFSIGNALED(status)) {
        QMSDK_ERR("ProcessManager: %d (%s) abnormal termination, signal number (%d)%s\n", pid, cmd,
                  WTERMSIG(status), WCOREDUMP(status) ? " (core file generated)" : "");
    } else if (WIFSTOPPED(status)) {
        QMSDK_ERR("ProcessManager: %d (%s) child stopped, signal number (%d)\n", pid, cmd,
                  WSTOPSIG(status));
    } else if (WIFCONTINUED(status)) {
        QMSDK_ERR("ProcessManager: %d (%s) child continued\n", pid, cmd);
    }
}

} // namespace qmsdk
