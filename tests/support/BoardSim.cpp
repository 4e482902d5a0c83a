// Starting, steering and reading the motion-board simulator from tests.
#include "BoardSim.h"
#include "SimRoot.h"

#include <algorithm>
#include <cstdlib>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

BoardSim::BoardSim(const SimRoot& root, std::vector<std::string> extraArgs)
    : m_root(root.root()), m_args(std::move(extraArgs))
{
}

BoardSim::~BoardSim() { stop(); }

bool BoardSim::start()
{
    // A second start while the child runs does nothing and reports success; after stop sets m_pid
    // back to -1, start launches a new simulator.
    if (m_pid > 0)
        return true;
    const std::string program = std::string(ORVANE_BINARY_DIR) + "/sim/board/orvane-boardsim";
    std::vector<std::string> args = {program, "--root", m_root};
    args.insert(args.end(), m_args.begin(), m_args.end());
    // The link is removed before the fork, so the wait below succeeds only once this run's
    // simulator has made it again; a link left by an earlier run would end the wait at once.
    const std::string link = m_root + "/dev/ttyUSB0";
    unlink(link.c_str());
    m_pid = fork();
    if (m_pid < 0)
        return false;
    if (m_pid == 0) {
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // 127 ends a child whose execv failed; the link then never appears, the wait fails and
        // stop reaps it.
        _exit(127);
    }
    const bool up = waitFor([&] {
        // lstat succeeds for a symbolic link whatever its target, so the link's own existence is
        // what counts.
        struct stat st;
        return lstat(link.c_str(), &st) == 0;
    });
    if (!up)
        stop();
    return up;
}

void BoardSim::stop()
{
    if (m_pid <= 0)
        return;
    // SIGTERM, then a blocking waitpid reaps the child; m_pid goes back to -1, so a second stop
    // and the destructor do nothing.
    kill(m_pid, SIGTERM);
    int status;
    waitpid(m_pid, &status, 0);
    m_pid = -1;
}

std::string BoardSim::control(const std::string& command) const
{
    const std::string path = m_root + "/var/run/boardsim.sock";
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // The address was zeroed and at most size - 1 bytes are copied, so its last byte stays the
    // terminator.
    strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
    if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) < 0) {
        if (fd >= 0)
            close(fd);
        // A failed socket and a refused connection give the same answer, which lacks the "ok "
        // prefix that sync needs.
        return "error no simulator";
    }
    const std::string line = command + "\n";
    std::string answer;
    if (write(fd, line.data(), line.size()) == ssize_t(line.size())) {
        char c;
        // The answer is read a byte at a time up to the first newline, which is dropped; a short
        // write or a closed socket leaves it empty or partial.
        while (read(fd, &c, 1) == 1 && c != '\n')
            answer += c;
    }
    close(fd);
    return answer;
}

bool BoardSim::sync() const
{
    // rfind with position 0 tests for a prefix: "ok synced" passes, "error no simulator" fails.
    return m_pid > 0 && control("sync").rfind("ok ", 0) == 0;
}

std::vector<std::string> BoardSim::readLog(const std::string& name, LogTail& tail) const
{
    // The lock keeps two calls on one tail from interleaving their updates of offset and lines.
    std::lock_guard<std::mutex> hold(tail.lock);
    const int fd = ::open((m_root + "/var/log/" + name).c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0) {
        if (fd >= 0)
            ::close(fd);
        // A log that cannot be opened resets the tail, so the next read starts at the beginning of
        // whatever file is there then.
        tail.lines.clear();
        tail.offset = 0;
        tail.inode = 0;
        return {};
    }
    // Another file in its place, or the same one made shorter: read it anew.
    if (st.st_ino != tail.inode || st.st_size < tail.offset) {
        tail.lines.clear();
        tail.offset = 0;
        tail.inode = st.st_ino;
    }
    std::string text;
    char buf[65536];
    ssize_t n;
    // Each pread starts where the last call ended plus what this call has read, until end of file.
    while ((n = pread(fd, buf, sizeof buf, tail.offset + off_t(text.size()))) > 0)
        text.append(buf, size_t(n));
    ::close(fd);
    // Whole lines are kept; a last line still being written is handed out
    // as it stands and read again with its end next time.
    size_t from = 0;
    for (size_t nl; (nl = text.find('\n', from)) != std::string::npos; from = nl + 1)
        tail.lines.push_back(text.substr(from, nl - from));
    // For new text "a\nb\nc": "a" and "b" are kept, from is 4 and offset grows by 4; "c" is only
    // added to the returned copy, so the next call reads it again.
    tail.offset += off_t(from);
    std::vector<std::string> lines = tail.lines;
    if (from < text.size())
        lines.push_back(text.substr(from));
    return lines;
}

std::vector<std::string> BoardSim::transcript() const
{
    // sync's result is not checked: with no simulator running, the log is read as it stands.
    sync();
    return readLog("board.log", *m_transcript);
}

std::vector<std::string> BoardSim::executed() const
{
    sync();
    return readLog("board-executed.log", *m_executed);
}

std::vector<BoardSim::Laid> BoardSim::filament() const
{
    sync();
    std::vector<Laid> out;
    // This log is read whole each time, with no tail; a line without a tab is skipped, and atof
    // gives 0 for a number it cannot read.
    for (const std::string& l : readLines(m_root + "/var/log/board-filament.log")) {
        // "<mm>\t<frame>"
        const size_t tab = l.find('\t');
        if (tab != std::string::npos)
            out.push_back({l.substr(tab + 1), std::atof(l.substr(0, tab).c_str())});
    }
    return out;
}

bool BoardSim::waitExecuted(const std::string& line, int timeoutMs) const
{
    return waitFor([&] {
        // Each poll syncs and reads only the bytes added since the last poll.
        const auto t = executed();
        return std::find(t.begin(), t.end(), line) != t.end();
    }, timeoutMs);
}

bool BoardSim::waitForLine(const std::string& line, int timeoutMs) const
{
    return waitFor([&] {
        const auto t = transcript();
        return std::find(t.begin(), t.end(), line) != t.end();
    }, timeoutMs);
}
