// Streaming speed of the print-file loop with its resume record: a
// 200,000-line G-code file (made here, modelled on slicer output: layer and
// type comments, travel and extrusion moves with 3 to 5 decimals,
// retractions, "G92 E0" resets, fan and Z changes) is printed through the
// hub's real print loop to the board simulator, with the ready line always
// free and the simulated root on a disk file system (ext4 on the printer).
// Every line pays what the loop pays on the printer: the record handed to
// the kernel before the line, the background syncs, and a sync of its own
// before each barrier line (G92, M82/M83, G90/G91, tool change).
//
// The file is printed twice: on a quiet disk, and with a parallel writer
// forcing every block to the disk (as "dd ... oflag=dsync" in a loop does),
// which is what makes each sync slow. For each run it reports lines per
// second, the same bytes at the 230400-baud wire limit (8N1: 23040 bytes/s)
// and the ratio of the two (the loop alone must stay well above 1), and the
// resident memory over the quiet run.
//
// With --paced the lines go the way they go on the printer: wire pacing on
// (each line's time on a 230400-baud wire passes before the next look at the
// ready line) and the ready line driven by the board's buffer. The board
// runs at time-scale 0 and takes each move at once (not in the print's real
// time), so the wire is the only limit and the ratio shows
// how close to it the paced path comes (goal: 0.95 quiet, 0.9 beside the
// writer).
//
// With --screen the same file is printed as the operator prints it: the
// print status screen is open in the program's scene on the offscreen
// platform, homes, starts its job and follows it (progress, layers,
// temperatures) while the loop streams; the loop's own time is measured,
// from its start of printing to its last line.
//
// Usage: bench_print_stream [--lines N] [--dir DIR] [--screen] [--paced]   (DIR: where the root goes)
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <QCoreApplication>
#include <QApplication>
#include <QGraphicsWidget>
#include <QThread>

#include "BenchKit.h"
#include "Config.h"
#include "GraphicsScene.h"
#include "MainWidget.h"
#include "PathManager.h"
#include "Printer.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace {

const double kWireBytesPerSecond = 230400.0 / 10.0;

long rssKb()
{
    std::ifstream in("/proc/self/status");
    std::string key;
    while (in >> key) {
        if (key == "VmRSS:") {
            long kb = 0;
            in >> kb;
            return kb;
        }
        std::getline(in, key);
    }
    return 0;
}

std::string fmt(double v, int decimals)
{
    char buf[64];
    snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// A slicer-like file of about `lines` lines.
void writeGcode(const std::string& path, long lines)
{
    std::mt19937 rng(20261212);
    std::uniform_real_distribution<double> coord(-150.0, 150.0);
    std::uniform_int_distribution<int> pct(0, 99);
    std::ofstream out(path);
    out << ";FLAVOR:Marlin\n;TIME:86400\n;Filament used: 41.2m\n;Layer height: 0.2\n";
    const long layers = lines / 800 + 1;
    // The head names its temperatures before the layer count, where the
    // print screen's head reader stops looking.
    out << "M140 S60\nM104 S210\n";
    out << ";LAYER_COUNT:" << layers << "\n;layer_count: " << layers << "\n";
    out << "G28 ;Home\nG92 E0\nG1 Z2.0 F3000\nM82\n";
    long n = 12;
    double e = 0, x = 0, y = 0, z = 0.2;
    int layer = 0;
    static const char* const kTypes[] = {"WALL-OUTER", "WALL-INNER", "SKIN", "FILL", "SUPPORT"};
    while (n < lines - 4) {
        if (n % 800 == 12) {
            out << ";LAYER:" << layer << "\n;layer:" << layer << "\n";
            out << "G0 F9000 Z" << fmt(z, 1) << "\n";
            if (layer == 1)
                out << "M106 S255\n";
            z += 0.2;
            ++layer;
            n += 3;
            continue;
        }
        const int r = pct(rng);
        if (r < 3) {
            out << ";TYPE:" << kTypes[n % 5] << "\n";
        } else if (r < 8) {
            out << "G1 F2700 E" << fmt(e - 5, 5) << "\n";
            x = coord(rng);
            y = coord(rng);
            out << "G0 F9000 X" << fmt(x, 3) << " Y" << fmt(y, 3) << "\n";
            out << "G1 F2700 E" << fmt(e, 5) << "\n";
            n += 2;
        } else if (r < 9) {
            out << "G92 E0\n";
            e = 0;
        } else {
            x += coord(rng) / 30.0;
            y += coord(rng) / 30.0;
            e += 0.0332 + (r % 7) * 0.01;
            out << "G1 X" << fmt(x, 3) << " Y" << fmt(y, 3) << " E" << fmt(e, 5);
            if (r > 96)
                out << " ; perimeter";
            out << "\n";
        }
        ++n;
    }
    out << ";end gcode\nM107\nM104 S0\nM140 S0\nM84\n";
}

} // namespace

const char kUsage[] =
    "Usage: bench_print_stream [--lines N] [--dir DIR] [--screen] [--paced]\n"
    "Prints a slicer-like file of N lines (default 200000) through the print loop to the board\n"
    "simulator, on a quiet disk and beside a dsync writer, and reports lines/s against the\n"
    "230400-baud wire limit.\n"
    "  --dir DIR   where the simulated root goes (default /var/tmp; not tmpfs)\n"
    "  --screen    the print status screen runs the job (offscreen)\n"
    "  --paced     wire pacing on and the ready line driven by the board's buffer, as on the\n"
    "              printer; the board runs at time-scale 0 (every move taken at once), so the\n"
    "              wire is the only limit: not the print's real time\n"
    "              (default: pacing off, ready line free: the loop's own speed)\n";

int main(int argc, char* argv[])
{
    if (bench::answersHelp(argc, argv, kUsage))
        return 0;
    long lines = 200000;
    std::string base = "/var/tmp";
    bool screen = false, paced = false;
    for (int i = 1; i < argc; ++i) {
        if (!strcmp(argv[i], "--lines") && i + 1 < argc)
            lines = atol(argv[++i]);
        else if (!strcmp(argv[i], "--dir") && i + 1 < argc)
            base = argv[++i];
        else if (!strcmp(argv[i], "--screen"))
            screen = true;
        else if (!strcmp(argv[i], "--paced"))
            paced = true;
        else {
            fputs(kUsage, stderr);
            return 2;
        }
    }
    if (screen)
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The root (65 MB with the program) goes however the bench ends.
    const std::string root = bench::makeSimRoot(base);
    if (root.empty())
        return 1;
    struct statfs fs;
    if (statfs(root.c_str(), &fs) == 0 && fs.f_type == 0x01021994)
        fprintf(stderr, "warning: %s is on tmpfs; the record writes will look free\n", root.c_str());

    // Paced, the board drives the ready line from its buffer as on the
    // printer; otherwise the line stays free.
    const pid_t board = bench::startBoard(root, paced ? "auto" : "free", true);

    const std::string file = root + "/data/model/bench.gcode";
    writeGcode(file, lines);

    // The screen needs a GUI application; the headless loop runs without.
    std::unique_ptr<QCoreApplication> appOwner(screen ? new QApplication(argc, argv)
                                                      : new QCoreApplication(argc, argv));
    QCoreApplication& app = *appOwner;
    PathManager* paths = qmsdk::Singleton<PathManager>::instance();
    qmsdk::Singleton<Config>::instance()->load(paths->etcPath + "/config");
    qmsdk::Log::instance()->init(paths->logPath.toStdString(), "orvane", 1, 1048576, 10, false);
    Printer* printer = qmsdk::Singleton<Printer>::instance();
    printer->startMonitors();
    // The loop's own speed, the wire's reported next to it; or the paced
    // path's, against the wire's.
    printer->setWirePacing(paced);
    printer->setStatus(2);
    printer->markPrintStartTime();

    std::atomic<bool> running{true};
    std::atomic<long> rssAtWarm{0}, rssMax{0};
    long rssStart = rssKb();
    std::thread sampler([&] {
        while (running) {
            const long r = rssKb();
            if (printer->printProgress() >= 100 && rssAtWarm == 0)
                rssAtWarm = r;
            if (rssAtWarm && r > rssMax)
                rssMax = r;
            usleep(50000);
        }
    });

    const std::string transcriptPath = root + "/var/log/board.log";
    const size_t root_len = root.size();   // the screen takes the printer's path of the file
    // One print of the file; lines/s and wire-limit lines/s of its own lines.
    auto printOnce = [&](const char* label) {
        struct stat st;
        const std::streamoff from = stat(transcriptPath.c_str(), &st) == 0 ? st.st_size : 0;
        int result = 0;
        double seconds = 0;
        if (screen) {
            // The screen runs the job; the loop's time is taken from its
            // start of printing to its last line.
            GraphicsScene scene(1024, 600);
            QGraphicsWidget* top = new QGraphicsWidget();
            scene.addItem(top);
            scene.showView();
            printer->setStatus(1);
            MainWidget* widget = new MainWidget(QString::fromStdString(file.substr(root_len)), top);
            std::chrono::steady_clock::time_point t0;
            bool started = false;
            QMetaObject::Connection c1 = QObject::connect(printer, &Printer::sig_printerStatusChanged, printer,
                                                          [&](int status, int) {
                if (status == 4 && !started) {
                    started = true;
                    t0 = std::chrono::steady_clock::now();
                }
            }, Qt::DirectConnection);
            QMetaObject::Connection c2 = QObject::connect(printer, &Printer::sig_printProgressChanged, printer,
                                                          [&](int perMille) {
                if (perMille == 1000 && started)
                    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            }, Qt::DirectConnection);
            QMetaObject::Connection c3 = QObject::connect(printer, &Printer::sig_printerPrintEnd, &app,
                                                          [&](int r, int) {
                result = r;
                app.quit();
            });
            app.exec();
            QObject::disconnect(c1);
            QObject::disconnect(c2);
            QObject::disconnect(c3);
            delete widget;
            delete top;
        } else {
            QThread* worker = QThread::create([&] {
                const auto t0 = std::chrono::steady_clock::now();
                result = printer->printFile(QString::fromStdString(file));
                seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            });
            QObject::connect(worker, &QThread::finished, &app, &QCoreApplication::quit);
            worker->start();
            app.exec();
            worker->wait();
            delete worker;
        }
        // What the board received on the paced path.
        long sent = 0, bytes = 0;
        std::ifstream transcript(transcriptPath);
        transcript.seekg(from);
        std::string l;
        while (std::getline(transcript, l)) {
            if (l.compare(0, 4, "HC N") == 0)
                ++sent;
            if (l.compare(0, 3, "HC ") == 0)
                bytes += long(l.size()) + 2;
        }
        const double lps = sent / seconds;
        const double wireLps = kWireBytesPerSecond / (double(bytes) / sent);
        printf("%s: %ld numbered lines sent, %ld bytes on the wire (%.1f per line)\n", label, sent, bytes,
               double(bytes) / sent);
        printf("%s: loop result %d in %.2f s: %.0f lines/s (%.0f bytes/s)\n", label, result, seconds, lps,
               bytes / seconds);
        printf("%s: wire limit at 230400 baud for the same bytes: %.0f lines/s; ratio %.2f\n", label, wireLps,
               lps / wireLps);
        fflush(stdout);
        return result;
    };

    int result = printOnce("quiet disk");
    running = false;
    sampler.join();
    const long rssEnd = rssKb();

    // The same with a writer that forces its every block to the same disk.
    const pid_t writer = bench::startDsyncWriter(root + "/dsync.bin");
    usleep(500000);
    result |= printOnce("with dsync writer");
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);

    kill(board, SIGTERM);
    waitpid(board, nullptr, 0);
    printf("mode: %s, %s\n", screen ? "print status screen open (offscreen)" : "headless",
           paced ? "paced (wire pacing on, ready line from the board's buffer)" : "loop alone (pacing off, ready free)");
    printf("file: %ld lines\n", lines);
    printf("RSS (quiet run): %ld KiB at start, %ld KiB at 10%%, %ld KiB peak after, %ld KiB at end; growth %ld KiB\n",
           rssStart, rssAtWarm.load(), rssMax.load(), rssEnd, rssMax.load() - rssAtWarm.load());
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    return result == 0 ? 0 : 1;
}
