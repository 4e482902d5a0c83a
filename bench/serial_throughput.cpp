// Serial link throughput against the board simulator: queries answered per
// second, and the program's CPU time per "HC " print line with the ready line
// always 0, each beside what a 230400-baud wire could carry for the same bytes
// (10 bits per byte on the wire).
// Usage: bench_serial_throughput [seconds-for-queries] [hc-lines]
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <QCoreApplication>

#include "Comm.h"
#include "BenchKit.h"

namespace {

const double kWireBytesPerSecond = 230400.0 / 10.0;

double cpuSeconds()
{
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Queries answered per second while the queue never runs dry.
double queryRate(Comm& comm, std::atomic<long>& answers, double seconds)
{
    const long start = answers.load();
    const double t0 = now();
    while (now() - t0 < seconds) {
        // Keep a few queries waiting so the reader never runs dry.
        comm.query("M105");
        comm.query("M114");
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        QCoreApplication::processEvents(); // the link hands its replies over on this thread
    }
    return double(answers.load() - start) / (now() - t0);
}

} // namespace

int main(int argc, char** argv)
{
    if (bench::answersHelp(argc, argv,
                           "Usage: bench_serial_throughput [seconds-for-queries] [hc-lines]\nQueries answered per second (default 3 s) and program CPU per HC line (default 20000)\nagainst the board simulator, each beside the 230400-baud wire limit.\n"))
        return 0;
    const double querySeconds = argc > 1 ? atof(argv[1]) : 3.0;
    const int hcLines = argc > 2 ? atoi(argv[2]) : 20000;

    char tmpl[] = "/tmp/orvane-bench-XXXXXX";
    if (!mkdtemp(tmpl))
        return 1;
    const std::string root = tmpl;
    setenv("ORVANE_ROOT", root.c_str(), 1);
    QCoreApplication app(argc, argv);
    const pid_t board = bench::startBoard(root, "free");

    std::atomic<long> answers{0};
    std::atomic<long> answerBytes{0};
    Comm comm;
    QObject::connect(&comm, &Comm::sig_queryCmdResult, &comm, [&](QString line) {
        answerBytes += line.toUtf8().size();
        ++answers;
    }, Qt::DirectConnection);
    comm.initialize();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));

    // Queries as built: the reader pauses 20 ms after each one.
    const double asBuilt = queryRate(comm, answers, querySeconds);
    const double bytesPerQuery = 9.0 + double(answerBytes.load()) / double(std::max(1L, answers.load()));
    printf("queries: %.1f answered/s with the 20 ms pause after each query\n", asBuilt);
    printf("queries: wire limit for %.1f bytes per query and answer: %.1f/s\n", bytesPerQuery,
           kWireBytesPerSecond / bytesPerQuery);

    // HC lines with the ready line always 0.
    std::string sample;
    double bytes = 0;
    const double cpu0 = cpuSeconds();
    const double t0 = now();
    for (int i = 1; i <= hcLines; ++i) {
        char line[96];
        snprintf(line, sizeof line, "N%d G1 X%.3f Y%.3f E%.5f F1800", i, 100 + (i % 997) * 0.013,
                 80 + (i % 991) * 0.017, i * 0.0321);
        if (comm.sendHc(QString::fromLatin1(line)) != 0) {
            fprintf(stderr, "send failed at line %d\n", i);
            break;
        }
        bytes += 3 + strlen(line) + 2;
    }
    const double wall = now() - t0;
    const double cpu = cpuSeconds() - cpu0;
    const double perLineBytes = bytes / hcLines;
    printf("HC lines: %d lines, %.1f bytes each on average\n", hcLines, perLineBytes);
    printf("HC lines: %.2f us of program CPU per line (%.0f lines/s if CPU-bound), %.0f lines/s wall\n",
           cpu / hcLines * 1e6, hcLines / cpu, hcLines / wall);
    printf("HC lines: wire limit %.0f lines/s (%.1f us per line); CPU headroom %.1fx\n",
           kWireBytesPerSecond / perLineBytes, perLineBytes / kWireBytesPerSecond * 1e6,
           (kWireBytesPerSecond / perLineBytes) > 0 ? (hcLines / cpu) / (kWireBytesPerSecond / perLineBytes) : 0);

    kill(board, SIGTERM);
    waitpid(board, nullptr, 0);
    const std::string cleanup = "rm -rf '" + root + "'";
    (void)system(cleanup.c_str());
    return 0;
}
