// How many resume-record rewrites per second the storage allows. The print
// loop rewrites /data/abortQuit before every line it sends, so this rate is
// an upper bound on the print-line rate. Usage: bench_statefiles [DIR] [N]
// (DIR is used as the simulated machine's root; default a fresh /tmp dir).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "PowerSavingModeFile.h"

int main(int argc, char** argv)
{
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
    printf("%d abortQuit rewrites in %.3f s: %.0f per second, %.3f ms each\n", n, s, n / s, 1000 * s / n);
    return 0;
}
