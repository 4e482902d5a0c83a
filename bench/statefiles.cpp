// What the two ways of writing the resume record /data/abortQuit cost on the
// storage under DIR: the durable rewrite (temporary file, sync, rename: the
// job's start and end, and every other record file) and the hand-over the
// print loop makes before every line (one write in place, no sync), with the
// sync that follows a barrier line. Reports writes per second and the time
// of each. Use a DIR on the printer's kind of file system (ext4), not tmpfs.
// Usage: bench_statefiles [DIR] [N] (DIR is used as the simulated machine's
// root; default a fresh /tmp dir).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "PowerSavingModeFile.h"
#include "BenchKit.h"

int main(int argc, char** argv)
{
    if (bench::answersHelp(argc, argv,
                           "Usage: bench_statefiles [DIR] [N]\nTimes N (default 2000) durable rewrites of the resume record, 20*N hand-overs and N synced\nhand-overs under DIR (the simulated root; default a fresh /tmp dir; use ext4, not tmpfs).\n"))
        return 0;
    std::string root = argc > 1 ? argv[1] : "";
    const int n = argc > 2 ? std::atoi(argv[2]) : 2000;
    if (root.empty()) {
        char tmpl[] = "/tmp/orvane-bench-XXXXXX";
        if (!mkdtemp(tmpl))
            return 1;
        root = tmpl;
    }
    mkdir((root + "/data").c_str(), 0755);
    setenv("ORVANE_ROOT", root.c_str(), 1);

    using namespace FILESNAMESPACE;
    CPowerAbortQuitFile* file = CPowerAbortQuitFile::instance();
    AbortQuitRecord r = CPowerAbortQuitFile::defaultRecord();
    r.AbortFlag = "ON";
    r.FileName = "/data/model/queue/benchmark_model.gx";
    const auto start = std::chrono::steady_clock::now();
    for (int i = 1; i <= n; ++i) {
        r.LineNum = QString::number(i);
        if (file->writeFile(r) < 0) {
            fprintf(stderr, "write %d failed\n", i);
            return 1;
        }
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    printf("%d durable abortQuit rewrites in %.3f s: %.0f per second, %.3f ms each\n", n, s, n / s, 1000 * s / n);

    const int fast = n * 20;
    const auto t1 = std::chrono::steady_clock::now();
    for (int i = 1; i <= fast; ++i) {
        r.LineNum = QString::number(n + i);
        if (file->handOver(r) < 0) {
            fprintf(stderr, "hand-over %d failed\n", i);
            return 1;
        }
    }
    const double f = std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count();
    printf("%d abortQuit hand-overs (no sync) in %.3f s: %.0f per second, %.4f ms each\n", fast, f, fast / f,
           1000 * f / fast);

    const auto t2 = std::chrono::steady_clock::now();
    for (int i = 1; i <= n; ++i) {
        r.LineNum = QString::number(n + fast + i);
        if (file->handOver(r) < 0 || file->syncHandedOver() != 0) {
            fprintf(stderr, "barrier %d failed\n", i);
            return 1;
        }
    }
    const double b = std::chrono::duration<double>(std::chrono::steady_clock::now() - t2).count();
    printf("%d hand-overs each synced (a barrier line) in %.3f s: %.0f per second, %.3f ms each\n", n, b, n / b,
           1000 * b / n);
    return 0;
}
