// orvane-cmdservice: the simulated machine's local command service. It
// listens on 127.0.0.1 UDP (port 6683 unless --port says otherwise), checks
// each datagram's layout and records it in <root>/var/log/commands.log. It
// never runs a command: the commands log is what tests and developers read.
// Heartbeats are counted in <root>/var/log/heartbeat (see README.md).
#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "CommandDatagram.h"
#include "MachineActions.h"

namespace {

// Written by the SIGTERM/SIGINT handler and re-read by the receive loop on each pass; volatile
// sig_atomic_t is the type a handler may store to.
volatile sig_atomic_t g_stop = 0;

void onStop(int) { g_stop = 1; }

void usage()
{
    fprintf(stderr, "usage: orvane-cmdservice [--root ROOT] [--port N] [--act]\n"
                    "  ROOT defaults to $ORVANE_ROOT; N defaults to 6683;\n"
                    "  --act carries out the machine's own command lines inside ROOT\n");
}

// One record per line: line breaks and backslashes inside a command are
// written as \n, \r and \\ so that a command can never forge a second record.
std::string escapeLine(const std::string& text)
{
    // For example, a line break becomes the two characters \n, while a literal backslash followed
    // by n becomes \\n, so the two stay distinct in the log.
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

void appendLine(const std::string& path, const std::string& line)
{
    // Opens and closes the file for each record, so every record reaches the file at once and a
    // log removed by a reader is recreated by the next record. On failure the record is dropped
    // and the reason goes to stderr.
    FILE* f = fopen(path.c_str(), "a");
    if (!f) {
        fprintf(stderr, "orvane-cmdservice: cannot append to %s: %s\n", path.c_str(), strerror(errno));
        return;
    }
    fprintf(f, "%s\n", line.c_str());
    fclose(f);
}

void writeHeartbeat(const std::string& path, unsigned long long count, const std::string& command)
{
    // Written whole to a temporary and renamed over the file, so a reader never sees a
    // half-written heartbeat. last is wall-clock milliseconds: tv_sec 1000 and tv_nsec 250000000
    // give 1000250.
    const std::string tmp = path + ".tmp";
    FILE* f = fopen(tmp.c_str(), "w");
    if (!f)
        return;
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    fprintf(f, "count=%llu\nlast=%lld\ncommand=%s\n", count,
            static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000, escapeLine(command).c_str());
    fclose(f);
    rename(tmp.c_str(), path.c_str());
}

} // namespace

int main(int argc, char* argv[])
{
    // ORVANE_ROOT gives the default, and --root overrides it wherever it appears among the
    // arguments.
    std::string root = getenv("ORVANE_ROOT") ? getenv("ORVANE_ROOT") : "";
    int port = 6683;
    bool act = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--act") {
            act = true;
        } else if (arg == "--root" && i + 1 < argc) {
            root = argv[++i];
        } else if (arg == "--port" && i + 1 < argc) {
            char* end = nullptr;
            long v = strtol(argv[++i], &end, 10);
            // The whole argument must be a number from 1 to 65535: "80x" leaves *end non-zero, and
            // 0 fails the range test.
            if (!end || *end || v <= 0 || v > 65535) {
                usage();
                return 2;
            }
            port = static_cast<int>(v);
        } else {
            usage();
            return 2;
        }
    }
    // Records go only inside a simulated machine's root, never to the host's /var/log.
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    // Trailing slashes are stripped first, so "/" and "///" both end as "/" and are refused, while
    // "/tmp/m/" becomes "/tmp/m".
    if (root.empty() || root == "/") {
        fprintf(stderr, "orvane-cmdservice: no simulated root (--root or ORVANE_ROOT); refusing\n");
        return 2;
    }
    const std::string logDir = root + "/var/log";
    // The results are ignored, so an existing directory is accepted; a directory that cannot be
    // made shows up later as appendLine's stderr message.
    mkdir((root + "/var").c_str(), 0755);
    mkdir(logDir.c_str(), 0755);
    const std::string commandsLog = logDir + "/commands.log";
    const std::string heartbeatFile = logDir + "/heartbeat";

    int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        perror("orvane-cmdservice: socket");
        return 1;
    }
    struct sockaddr_in addr;
    memset(&addr, 0, sizeof addr);
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(fd, reinterpret_cast<struct sockaddr*>(&addr), sizeof addr) < 0) {
        fprintf(stderr, "orvane-cmdservice: bind 127.0.0.1:%d: %s\n", port, strerror(errno));
        return 1;
    }

    signal(SIGCHLD, SIG_IGN); // programs started with --act are reaped by the kernel
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = onStop;
    // No SA_RESTART is set, so a signal interrupts recv with EINTR; the loop then continues to its
    // condition, sees g_stop and ends.
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    fprintf(stderr, "orvane-cmdservice: listening on 127.0.0.1:%d, recording in %s\n", port, commandsLog.c_str());

    unsigned long long heartbeats = 0;
    unsigned char buffer[2048];
    while (!g_stop) {
        // MSG_TRUNC makes recv return the datagram's real length even when it exceeds the buffer,
        // so an oversized datagram is rejected with its true size instead of being parsed cut
        // short.
        ssize_t n = recv(fd, buffer, sizeof buffer, MSG_TRUNC);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            perror("orvane-cmdservice: recv");
            break;
        }
        CommandDatagram datagram;
        std::string error;
        const size_t size = static_cast<size_t>(n);
        if (size > sizeof buffer || !parseCommandDatagram(buffer, size, datagram, error)) {
            if (size > sizeof buffer)
                error = "size " + std::to_string(size) + ", not 332";
            appendLine(commandsLog, "localcmd-rejected: " + error);
            continue;
        }
        // Flag 1 is a heartbeat: only the first goes to the commands log, and every one rewrites
        // the heartbeat file with the running count. Flag 0 is a command, recorded before it is
        // acted on; an act record follows only with --act and only when actOnCommand returns text.
        if (datagram.flag == 1) {
            if (heartbeats == 0)
                appendLine(commandsLog, "localcmd-heartbeat: " + escapeLine(datagram.command));
            writeHeartbeat(heartbeatFile, ++heartbeats, datagram.command);
        } else {
            appendLine(commandsLog, "localcmd: " + escapeLine(datagram.command));
            const std::string done = act ? actOnCommand(root, datagram.command) : std::string();
            if (!done.empty())
                appendLine(commandsLog, "localcmd-act: " + escapeLine(done));
        }
    }
    close(fd);
    return 0;
}
