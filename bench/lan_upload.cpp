// LAN upload throughput and command round trips of the command server.
//
// 1. The disk's own write rate into the model store (the upload's limit).
// 2. A 200 MB file uploaded on loopback through M28, raw data and M29 into the
//    store, as a slicer does.
// 3. "~M105" round trips with 10 clients polling at once: median and 99th
//    percentile.
// Usage: bench_lan_upload [MB] [ROUND_TRIPS_PER_CLIENT]
#include <QCoreApplication>
#include <QDir>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "../tests/support/LanClient.h"
#include "PathManager.h"
#include "ServerListener.h"
#include "qmsdk/NetworkServer.h"
#include "qmsdk/Singleton.h"
#include "BenchKit.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// Writes size bytes in blocks as the upload does (4 KiB) and reports MB/s,
// without and with the final flush to the disk.
void diskRate(const std::string& path, int64_t size, const std::string& block)
{
    // The clock starts before open, so the file's creation is counted in both rates.
    const auto start = Clock::now();
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // Whole blocks only: for 200,000,000 bytes this is 48,829 writes (200,003,584 bytes), while
    // the rates below divide size, not the bytes written.
    for (int64_t done = 0; done < size; done += int64_t(block.size()))
        if (write(fd, block.data(), block.size()) < 0)
            break;
    // Taken before fsync, so this rate is what the page cache absorbs; the next reading adds the
    // flush to the disk.
    const double cached = seconds(start);
    fsync(fd);
    const double synced = seconds(start);
    close(fd);
    unlink(path.c_str());
    printf("disk write (4 KiB blocks): %.0f MB/s into the page cache, %.0f MB/s including fsync\n",
           double(size) / 1e6 / cached, double(size) / 1e6 / synced);
}

} // namespace

int main(int argc, char** argv)
{
    if (bench::answersHelp(argc, argv,
                           "Usage: bench_lan_upload [MB] [ROUND_TRIPS_PER_CLIENT]\nMeasures the disk's write rate, a MB-sized upload (default 200) through the LAN command\nserver on loopback, and ~M105 round trips with 10 clients (default 2000 each).\n"))
        return 0;
    const int64_t megabytes = argc > 1 ? std::atoll(argv[1]) : 200;
    const int trips = argc > 2 ? std::atoi(argv[2]) : 2000;
    char tmpl[] = "/tmp/orvane-bench-XXXXXX";
    if (!mkdtemp(tmpl))
        return 1;
    const std::string root = tmpl;
    setenv("ORVANE_ROOT", root.c_str(), 1);
    QCoreApplication app(argc, argv);
    qRegisterMetaType<int64_t>("int64_t");
    PathManager* paths = qmsdk::Singleton<PathManager>::instance();
    const std::string model = paths->modelPath.toStdString();
    const int64_t size = megabytes * 1000 * 1000;

    std::string block(4096, '\0');
    // A fixed seed makes the block's bytes the same on every run.
    std::mt19937 gen(1);
    for (char& c : block)
        c = char(gen());
    diskRate(model + "/disk-rate.bin", size, block);

    ServerListener listener(nullptr);
    std::atomic<int64_t> received{0};
    QObject::connect(&listener, &ServerListener::sig_fileTransferProcessUpdated, &listener,
                     [&](int64_t cur, int64_t) { received = cur; }, Qt::DirectConnection);
    qmsdk::NetworkServer server("127.0.0.1", 0, false);
    server.setListener(&listener);
    if (server.start() != 0)
        return 1;
    const int port = server.boundPort();

    {
        LanClient c(port);
        std::string chunk;
        // 64 × 4096 = 262,144 bytes per send.
        for (int i = 0; i < 64; ++i)
            chunk += block; // 256 KiB per send
        const auto start = Clock::now();
        // The upload goes ahead only if the M28 reply contains "Writing to file"; any other reply
        // ends the bench with 1.
        if (c.command("~M28 " + std::to_string(size) + " 0:/user/bench.gcode\r\n").find("Writing to file") ==
            std::string::npos)
            return 1;
        int64_t sent = 0;
        while (sent < size) {
            // The last send is trimmed to what is left: 200,000,000 bytes are 762 full chunks
            // (199,753,728) and then 246,272 bytes.
            const size_t n = size_t(std::min<int64_t>(int64_t(chunk.size()), size - sent));
            if (!c.send(chunk.data(), n))
                return 1;
            sent += int64_t(n);
        }
        // Sending is not the end of the upload: the loop waits, polling every 200 µs, until the
        // server has reported every byte received, so the measured time covers the server's
        // handling too.
        while (received.load() < size)
            usleep(200);
        const std::string reply = c.command("~M29\r\n");
        const double s = seconds(start);
        struct stat st;
        // The upload counts as saved only if the stored file has exactly size bytes and M29's
        // reply contains "Done saving file.".
        const bool saved = stat((model + "/bench.gcode").c_str(), &st) == 0 && st.st_size == size;
        printf("upload of %lld MB through M28/M29: %.2f s, %.0f MB/s (%s)\n", (long long)megabytes, s,
               double(size) / 1e6 / s, saved && reply.find("Done saving file.") != std::string::npos
                                           ? "saved whole" : "NOT SAVED");
        unlink((model + "/bench.gcode").c_str());
    }

    std::vector<double> latencies;
    std::mutex m;
    std::vector<std::thread> clients;
    for (int k = 0; k < 10; ++k) {
        // Each thread has its own connection and local list, and takes the mutex only once, to
        // merge its list at the end.
        clients.emplace_back([&] {
            LanClient c(port);
            std::vector<double> mine;
            mine.reserve(size_t(trips));
            for (int i = 0; i < trips; ++i) {
                const auto t = Clock::now();
                // An empty reply ends that client's loop, so the reported trip count can fall
                // short of 10 × trips.
                if (c.command("~M105\r\n").empty())
                    break;
                mine.push_back(seconds(t) * 1e6);
            }
            std::lock_guard<std::mutex> l(m);
            latencies.insert(latencies.end(), mine.begin(), mine.end());
        });
    }
    for (auto& t : clients)
        t.join();
    // After sorting, the median is index size/2 and p99 is index size*99/100: with 20,000 trips,
    // index 19,800.
    std::sort(latencies.begin(), latencies.end());
    if (!latencies.empty())
        printf("M105 round trip, 10 clients polling at once (%zu trips): median %.0f us, p99 %.0f us\n",
               latencies.size(), latencies[latencies.size() / 2], latencies[latencies.size() * 99 / 100]);
    server.stop();
    QDir(QString::fromStdString(root)).removeRecursively();
    return 0;
}
