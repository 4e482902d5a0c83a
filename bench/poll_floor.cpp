// What the board poll costs the serial reader, beside the least any reader can
// pay for the same pattern on the same machine: six queries every 200 ms, each
// written, its one-line answer read, handed to another thread and followed by
// 20 ms of quiet before the next. The floor is that pattern in a bare thread
// (the same link, the same real-time priority, an eventfd write that wakes a
// waiting thread as the hand-over); "as built" is Comm's reader with a poller queuing the same
// codes and a Qt event loop taking the answers. Both are shown as a share of
// one core, wake-ups per second and thread time per wake-up: on a virtual
// machine the wake-ups, not the work between them, decide the figure. A third
// bare reader waits its gaps on the link instead of sleeping them (what the
// reader once did): a wait on the tty is also woken by the tty's own traffic.
// Usage: bench_poll_floor [seconds]
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <pthread.h>
#include <sched.h>
#include <string>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <dirent.h>

#include <QCoreApplication>
#include <QTimer>

#include "BenchKit.h"
#include "Comm.h"

namespace {

const char* const kCycle[] = {"M128", "M105", "M134", "M170", "M121", "M120"};

struct Cost {
    double cpuSeconds = 0;
    long wakes = 0;
};

// Run time (ns, from schedstat) and voluntary switches of one thread.
Cost threadCost(pid_t tid)
{
    Cost c;
    const std::string dir = "/proc/self/task/" + std::to_string(tid);
    std::ifstream sched(dir + "/schedstat");
    long long ns = 0;
    sched >> ns;
    c.cpuSeconds = double(ns) / 1e9;
    std::ifstream status(dir + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
            c.wakes = std::atol(line.c_str() + 24);
    return c;
}

pid_t threadNamed(const std::string& name)
{
    DIR* d = opendir("/proc/self/task");
    pid_t found = 0;
    while (dirent* e = d ? readdir(d) : nullptr) {
        std::ifstream comm(std::string("/proc/self/task/") + e->d_name + "/comm");
        std::string n;
        std::getline(comm, n);
        if (n == name)
            found = pid_t(std::atoi(e->d_name));
    }
    if (d)
        closedir(d);
    return found;
}

void report(const char* what, const Cost& a, const Cost& b, double seconds)
{
    const double cpu = b.cpuSeconds - a.cpuSeconds;
    const long wakes = b.wakes - a.wakes;
    printf("%-11s %.2f %% of a core, %.1f wakes/s, %.0f us per wake\n", what, 100.0 * cpu / seconds,
           double(wakes) / seconds, wakes ? cpu / double(wakes) * 1e6 : 0.0);
}

// The bare pattern on its own descriptor, set up as Comm sets up the link
// (raw, a read returns what has come or after 1 s of silence).
void bareReader(const std::string& link, bool gapOnLink, double seconds, Cost& before, Cost& after)
{
    sched_param p{};
    p.sched_priority = 60;
    pthread_setschedparam(pthread_self(), SCHED_FIFO, &p); // refused without rights: measured as it is
    const int fd = ::open(link.c_str(), O_RDWR | O_NOCTTY);
    termios t;
    tcgetattr(fd, &t);
    cfmakeraw(&t);
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 10;
    tcsetattr(fd, TCSANOW, &t);
    // The hand-over wakes a thread that waits for it, as a queued signal
    // wakes the GUI thread's event loop.
    const int handOver = eventfd(0, 0);
    std::atomic<bool> done{false};
    std::thread taker([&] {
        uint64_t n;
        while (!done && ::read(handOver, &n, sizeof n) > 0) {
        }
    });
    const pid_t tid = pid_t(gettid());
    before = threadCost(tid);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    auto cycle = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < end) {
        for (const char* code : kCycle) {
            const std::string frame = std::string("CX ") + code + "\r\n";
            if (::write(fd, frame.data(), frame.size()) < 0)
                break;
            char reply[512];
            int have = 0;
            while (have < int(sizeof reply)) {
                const ssize_t n = ::read(fd, reply + have, sizeof reply - size_t(have));
                if (n <= 0)
                    break;
                have += int(n);
                if (have >= 3 && reply[have - 1] == '\n')
                    break;
            }
            const uint64_t one = 1;
            (void)!::write(handOver, &one, sizeof one);
            if (gapOnLink) {
                pollfd quiet{fd, POLLIN, 0};
                (void)::poll(&quiet, 1, 20);
            } else {
                usleep(20000);
            }
        }
        cycle += std::chrono::milliseconds(200);
        std::this_thread::sleep_until(cycle);
    }
    after = threadCost(tid);
    done = true;
    const uint64_t last = 1;
    (void)!::write(handOver, &last, sizeof last);
    taker.join();
    ::close(handOver);
    ::close(fd);
}

} // namespace

int main(int argc, char** argv)
{
    if (bench::answersHelp(argc, argv,
                           "Usage: bench_poll_floor [seconds]\nThe serial reader's cost under the board poll (default 30 s), beside the\nbare pattern's on the same machine.\n"))
        return 0;
    const double seconds = argc > 1 ? atof(argv[1]) : 30.0;

    // Three simulated boards, one for each reader, all measured over the same
    // seconds: this machine's cost of a wake-up changes from minute to minute
    // (a virtual machine's host), so only readers measured side by side can
    // be compared.
    std::string roots[3];
    for (std::string& root : roots) {
        char tmpl[] = "/tmp/orvane-bench-XXXXXX";
        if (!mkdtemp(tmpl))
            return 1;
        root = tmpl;
        bench::removeWhenGone(root);
    }
    setenv("ORVANE_ROOT", roots[1].c_str(), 1);
    QCoreApplication app(argc, argv);
    const pid_t boards[3] = {bench::startBoard(roots[0], "auto"), bench::startBoard(roots[1], "auto"),
                             bench::startBoard(roots[2], "auto")};

    // As built: the reader thread, a poller thread queuing the cycle, the
    // answers taken by this thread's event loop as the screens take them.
    Comm comm;
    long answers = 0;
    QObject::connect(&comm, &Comm::sig_queryCmdResult, &app, [&](QString) { ++answers; });
    comm.initialize();
    std::atomic<bool> stop{false};
    std::thread poller([&] {
        while (!stop) {
            for (const char* code : kCycle)
                comm.query(code);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    });
    Cost b0, b1, g0, g1, c0, c1;
    pid_t reader = 0;
    std::thread bare, gapOnLink;
    QTimer::singleShot(2000, [&] {
        reader = threadNamed("serial reader");
        c0 = threadCost(reader);
        bare = std::thread(bareReader, roots[0] + "/dev/ttyUSB0", false, seconds, std::ref(b0), std::ref(b1));
        gapOnLink = std::thread(bareReader, roots[2] + "/dev/ttyUSB0", true, seconds, std::ref(g0), std::ref(g1));
    });
    QTimer::singleShot(int(2000 + seconds * 1000), [&] {
        c1 = threadCost(reader);
        app.quit();
    });
    app.exec();
    bare.join();
    gapOnLink.join();
    stop = true;
    poller.join();
    report("floor", b0, b1, seconds);
    report("gap on link", g0, g1, seconds);
    if (!reader)
        fprintf(stderr, "no thread named \"serial reader\"\n");
    else
        report("as built", c0, c1, seconds);
    printf("answers taken: %ld\n", answers);
    for (pid_t board : boards) {
        kill(board, SIGTERM);
        waitpid(board, nullptr, 0);
    }
    // Comm's reader runs for the life of the process.
    fflush(stdout);
    _exit(0);
}
