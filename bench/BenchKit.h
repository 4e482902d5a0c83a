// What every bench shares: its answer to --help, and child processes (the
// board simulator, a disk writer) that end with the bench however the bench
// ends, so an interrupted or killed run leaves nothing writing behind it.
#pragma once
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

namespace bench {

// True (after printing usage to stdout) when the command line asks for help.
inline bool answersHelp(int argc, char** argv, const char* usage)
{
    for (int i = 1; i < argc; ++i) {
        if (!strcmp(argv[i], "--help") || !strcmp(argv[i], "-h")) {
            fputs(usage, stdout);
            return true;
        }
    }
    return false;
}

// fork() whose child is killed when the bench (the forking thread: call it
// from the main thread) ends, by any signal too. 0 in the child.
inline pid_t forkBound()
{
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) // the bench ended before the line above
            _exit(0);
    }
    return pid;
}

// Removes the directory tree once the bench has ended, however it ends (a
// SIGKILL too): a child waits for the end of a pipe that only the bench and
// its children hold, then removes the tree. Call it from the main thread
// before any other thread starts.
inline void removeWhenGone(const std::string& tree)
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return;
    const pid_t pid = fork();
    if (pid == 0) {
        // Ctrl-C or a TERM for the whole group must not stop it first.
        signal(SIGINT, SIG_IGN);
        signal(SIGTERM, SIG_IGN);
        signal(SIGHUP, SIG_IGN);
        ::close(ends[1]);
        char c;
        while (::read(ends[0], &c, 1) != 0 && errno == EINTR) {
        }
        execlp("rm", "rm", "-rf", "--", tree.c_str(), (char*)nullptr);
        _exit(127);
    }
    ::close(ends[0]);
    if (pid < 0)
        ::close(ends[1]);
    // The write end stays open, unused, for the bench's life.
}

// A fresh simulated root (sim/mkroot) in a new folder under base, removed
// however the bench ends, and named by ORVANE_ROOT for the program's paths.
// Call it from the main thread before any other thread starts; "" when it
// could not be made.
inline std::string makeSimRoot(const std::string& base)
{
    std::string root = base + "/orvane-bench-XXXXXX";
    if (!mkdtemp(&root[0])) {
        perror("mkdtemp");
        return std::string();
    }
    removeWhenGone(root);
    const std::string mk = std::string(ORVANE_SOURCE_DIR) + "/sim/mkroot '" + root + "' '" + ORVANE_BINARY_DIR
                           + "' >/dev/null";
    if (system(mk.c_str()) != 0)
        return std::string();
    setenv("ORVANE_ROOT", root.c_str(), 1);
    return root;
}

// A child that forces every block it writes to the disk, as
// "dd if=/dev/zero of=FILE bs=64k count=32 oflag=dsync" in an endless loop
// does. Killed with the bench; stop it with kill + waitpid.
inline pid_t startDsyncWriter(const std::string& file)
{
    const pid_t pid = forkBound();
    if (pid != 0)
        return pid;
    static char block[64 * 1024];
    for (;;) {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_DSYNC | O_CLOEXEC, 0644);
        if (fd < 0)
            _exit(1);
        for (int i = 0; i < 32; ++i)
            if (::write(fd, block, sizeof block) < 0)
                _exit(1);
        ::close(fd);
    }
}

// The board simulator on the given root, killed with the bench: its time
// passes at once ("--time-scale 0"), its ready line is "free" (always 0) or
// "auto" (from its buffer, as on the printer); options of its own follow
// (a later option wins: {"--time-scale", "1"} runs it in real time).
// Returns once its link is there; a simulator that does not come ends the
// bench.
inline pid_t startBoard(const std::string& root, const char* ready, bool quiet = false,
                        const std::vector<std::string>& options = {})
{
    const std::string program = std::string(ORVANE_BINARY_DIR) + "/sim/board/orvane-boardsim";
    std::vector<std::string> args = {program, "--root", root, "--time-scale", "0", "--ready", ready};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(&a[0]);
    argv.push_back(nullptr);
    const pid_t pid = forkBound();
    if (pid == 0) {
        if (quiet && !freopen("/dev/null", "w", stdout))
            _exit(126);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    const std::string link = root + "/dev/ttyUSB0";
    for (int i = 0; i < 500; ++i) {
        struct stat st;
        if (lstat(link.c_str(), &st) == 0)
            return pid;
        usleep(10000);
    }
    fprintf(stderr, "board simulator did not start (%s)\n", program.c_str());
    exit(1);
}

} // namespace bench
