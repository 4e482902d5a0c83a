// Shell-command runner: a pipe-and-vfork stream opener whose child table is
// guarded by one mutex, and whose pipes are close-on-exec so that a daemon
// started from another thread never inherits (and holds open) our pipe ends.
#include "Tool.h"

#include "qmsdk/Utils.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QDebug>

#include "qmsdk/Log.h"

#include "qmsdk/HostRoot.h"

namespace {

std::mutex g_childMutex;
pid_t* g_childPids = nullptr;
long g_maxFd = 0;

long openMax()
{
    errno = 0;
    long n = sysconf(_SC_OPEN_MAX);
    if (n < 0) {
        if (errno != 0)
            printf("sysconf error for _SC_OPEN_MAX");
        else
            n = 1024;
    }
    return n;
}

} // namespace

void childTakeDescriptor(int fd, int target)
{
    if (fd != target) {
        dup2(fd, target); // the copy is not close-on-exec
        close(fd);
    } else {
        fcntl(fd, F_SETFD, 0);
    }
}

FILE* shellPopen(const char* command, const char* mode)
{
    if (!mode || (strcmp(mode, "r") != 0 && strcmp(mode, "w") != 0)) {
        errno = EINVAL;
        return nullptr;
    }
    qmsdk::hostRoot(); // children must find the simulated machine's stubs first
    const bool reading = mode[0] == 'r';

    std::unique_lock<std::mutex> lock(g_childMutex);
    if (!g_childPids) {
        g_maxFd = openMax();
        if (g_maxFd <= 0)
            return nullptr;
        g_childPids = static_cast<pid_t*>(calloc(g_maxFd, sizeof(pid_t)));
        if (!g_childPids)
            return nullptr;
    }
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) < 0)
        return nullptr;

    // The table is read by the child (between vfork and exec the parent is
    // suspended), so the lock held here also covers the child's reads.
    pid_t pid = vfork();
    if (pid < 0) {
        int err = errno;
        close(fds[0]);
        close(fds[1]);
        errno = err;
        return nullptr;
    }
    if (pid == 0) {
        close(reading ? fds[0] : fds[1]);
        childTakeDescriptor(reading ? fds[1] : fds[0], reading ? STDOUT_FILENO : STDIN_FILENO);
        for (long i = 0; i < g_maxFd; ++i)
            if (g_childPids[i] > 0)
                close(static_cast<int>(i));
        execl("/bin/sh", "sh", "-c", command, static_cast<char*>(nullptr));
        _exit(127);
    }

    FILE* stream;
    if (reading) {
        close(fds[1]);
        stream = fdopen(fds[0], mode);
        if (!stream)
            close(fds[0]);
    } else {
        close(fds[0]);
        stream = fdopen(fds[1], mode);
        if (!stream)
            close(fds[1]);
    }
    if (!stream) {
        // Nobody will close our end: reap the child so it leaves no entry behind.
        lock.unlock();
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        return nullptr;
    }
    int fd = fileno(stream);
    if (fd >= 0 && fd < g_maxFd)
        g_childPids[fd] = pid;
    return stream;
}

int shellPclose(FILE* stream)
{
    if (!stream)
        return -1;
    pid_t pid;
    {
        std::lock_guard<std::mutex> lock(g_childMutex);
        int fd = fileno(stream);
        if (!g_childPids || fd < 0 || fd >= g_maxFd || g_childPids[fd] == 0)
            return -1;
        pid = g_childPids[fd];
        g_childPids[fd] = 0;
        if (fclose(stream) == EOF)
            return -1;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return status;
}

bool shellSucceeds(const std::string& command)
{
    FILE* out = shellPopen(command.c_str(), "r");
    if (!out)
        return false;
    char buf[1024];
    while (fread(buf, 1, sizeof buf, out) > 0) {
    }
    const int status = shellPclose(out);
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int myexec(const char* command, std::vector<std::string>& lines)
{
    lines.clear();
    FILE* fp = shellPopen(command, "r");
    if (!fp) {
        qCritical() << "src/common/Tool" << "myexec" << 158 << "open:" << strerror(errno);
        return -1;
    }
    char buffer[1024];
    while (fgets(buffer, sizeof buffer, fp)) {
        size_t len = strlen(buffer);
        if (len > 0 && buffer[len - 1] == '\n')
            buffer[--len] = '\0';
        lines.emplace_back(buffer, len);
    }
    shellPclose(fp);
    return static_cast<int>(lines.size());
}

QString unescapeHexString(const QString& text)
{
    // The scan tool prints each byte outside printable ASCII as "\xNN": those
    // become bytes again, and the whole is read as UTF-8. Everything else,
    // characters of any range and backslashes that start no such escape,
    // stays as it is.
    const QByteArray in = text.toUtf8();
    QByteArray out;
    out.reserve(in.size());
    const auto hex = [](char c) { return isxdigit(static_cast<unsigned char>(c)) != 0; };
    for (int i = 0; i < in.size(); ++i) {
        if (in[i] == '\\' && i + 3 < in.size() && in[i + 1] == 'x' && hex(in[i + 2]) && hex(in[i + 3])) {
            out += static_cast<char>(in.mid(i + 2, 2).toInt(nullptr, 16));
            i += 3;
            continue;
        }
        out += in[i];
    }
    return QString::fromUtf8(out);
}

bool isNumberText(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    for (char c : bytes)
        if (c != '.' && (c < '0' || c > '9'))
            return false;
    return true;
}

int64_t check_free_space(const char* path)
{
    // Debug-level log lines, not the console: a quiet start prints nothing here.
    qmsdk::Log::instance()->print(qmsdk::Log::DEBUG, "check_free_space: %s", path);
    struct statfs fs;
    if (statfs(path, &fs) < 0) {
        qmsdk::Log::instance()->print(qmsdk::Log::DEBUG, "check free space failed: %s", strerror(errno));
        return -1;
    }
    int64_t freeBytes = static_cast<int64_t>(fs.f_bfree) * static_cast<int64_t>(fs.f_bsize);
    qmsdk::Log::instance()->print(qmsdk::Log::DEBUG, "check free space: freespace = %lld",
                                  static_cast<long long>(freeBytes));
    return freeBytes;
}

int playSound(int /*kind*/)
{
    const std::string cmd = "mplayer " + qmsdk::hostPath("/data/music/hero.mp3") + " &";
    qmsdk::hostRoot();
    FILE* fp = popen(cmd.c_str(), "w");
    if (!fp)
        return -1;
    pclose(fp);
    return 0;
}

std::string shellQuote(const std::string& argument)
{
    return qmsdk::Utils::shellQuote(argument);
}

QString shellQuote(const QString& argument)
{
    return QString::fromStdString(shellQuote(argument.toStdString()));
}
