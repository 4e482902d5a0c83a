// Stutter behind late answers: the same job, 630 moves of 0.1 s each, is
// printed through the hub's real print loop to the board simulator running
// in real time (time-scale 1, the ready line driven by its buffer, as on the
// printer), first on a board that answers at once, then on the same board
// answering its line reports (M39) late (1.5 s unless --late says
// otherwise) from the start, and on one that begins answering them late a
// quarter into the job, side by side in one run. A board whose answers come late is
// not a hung board: its lines must keep coming, or the head stands on the
// part and leaves a blob there.
//
// The board's own executed log is followed as it grows: each numbered move
// is stamped as it ends. For each board it reports the moves run per second
// (first to last), the longest gap between two moves mid-print (the first
// and last 5 % of the moves left out: the start's heating and first answers,
// the end's waits) and how many such gaps exceeded 0.5 s, the longest gap
// anywhere and where it lay, and the holds the link logged ("paced lines
// held"). The goal: the late board runs at 0.95 or more of the normal
// board's rate, with no gap over 0.5 s mid-print.
//
// Usage: bench_late_answers [--moves N] [--late MS] [--dir DIR]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <QCoreApplication>
#include <QThread>

#include "BenchKit.h"
#include "Config.h"
#include "PathManager.h"
#include "Printer.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace {

using Clock = std::chrono::steady_clock;

// Moves of 5 mm at 50 mm/s: 0.1 s each on the board's clock.
void writeJob(const std::string& path, int moves)
{
    std::ofstream out(path);
    out << "G90\nM82\nG92 E0\nG1 X20 Y20 Z0.3 F3000\n";
    for (int i = 1; i <= moves; ++i)
        out << "G1 X" << (i % 2 ? 25 : 20) << " Y20 E" << i * 0.1 << " F3000\n";
}

// A numbered move the board has run, and when the bench saw it in the log.
struct Ran {
    long long line;
    Clock::time_point at;
};

// Follows the executed log from its present end until stop turns true; a
// shell command given runs once the board has run line `at` (the lateness
// that begins mid-print).
class ExecutedLog {
public:
    explicit ExecutedLog(const std::string& path, long long at = 0, std::string command = std::string())
        : m_path(path), m_at(at), m_command(std::move(command))
    {
        struct stat st;
        m_from = stat(path.c_str(), &st) == 0 ? st.st_size : 0;
        m_thread = std::thread([this] { follow(); });
    }
    std::vector<Ran> stop()
    {
        m_stop = true;
        m_thread.join();
        return m_ran;
    }

private:
    void follow()
    {
        std::ifstream in;
        std::string pending;
        std::vector<char> buf(65536);
        while (!m_stop) {
            if (!in.is_open()) {
                in.open(m_path);
                in.seekg(m_from);
            }
            in.clear();
            in.read(buf.data(), std::streamsize(buf.size()));
            const std::streamsize n = in.gcount();
            if (n <= 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                continue;
            }
            const Clock::time_point now = Clock::now();
            pending.append(buf.data(), size_t(n));
            size_t start = 0, nl;
            while ((nl = pending.find('\n', start)) != std::string::npos) {
                const std::string line = pending.substr(start, nl - start);
                start = nl + 1;
                if (line.compare(0, 4, "HC N") == 0) {
                    m_ran.push_back({std::atoll(line.c_str() + 4), now});
                    if (!m_command.empty() && m_ran.back().line >= m_at) {
                        (void)!system(m_command.c_str());
                        m_command.clear();
                    }
                }
            }
            pending.erase(0, start);
        }
    }

    std::string m_path;
    long long m_at;
    std::string m_command;
    std::streamoff m_from = 0;
    std::atomic<bool> m_stop{false};
    std::vector<Ran> m_ran;
    std::thread m_thread;
};

size_t occurrences(const std::string& path, std::streamoff from, const std::string& text)
{
    std::ifstream in(path);
    in.seekg(from);
    size_t n = 0;
    std::string line;
    while (std::getline(in, line))
        n += line.find(text) != std::string::npos;
    return n;
}

std::streamoff sizeOf(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_size : 0;
}

struct Result {
    int loop = -1;
    size_t moves = 0;
    double perSecond = 0;
    double longestMid = 0;
    int gapsOverHalfMid = 0;
    double longest = 0;
    long long longestAfter = 0;
    size_t holds = 0;
};

Result measure(const std::vector<Ran>& ran, int loop, size_t holds)
{
    Result r;
    r.loop = loop;
    r.moves = ran.size();
    r.holds = holds;
    if (ran.size() < 2)
        return r;
    const auto secs = [](Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); };
    r.perSecond = double(ran.size() - 1) / secs(ran.front().at, ran.back().at);
    const size_t edge = ran.size() / 20;
    for (size_t i = 1; i < ran.size(); ++i) {
        const double gap = secs(ran[i - 1].at, ran[i].at);
        if (gap > r.longest) {
            r.longest = gap;
            r.longestAfter = ran[i - 1].line;
        }
        if (i > edge && i < ran.size() - edge) {
            r.longestMid = std::max(r.longestMid, gap);
            r.gapsOverHalfMid += gap > 0.5;
        }
    }
    return r;
}

} // namespace

const char kUsage[] =
    "Usage: bench_late_answers [--moves N] [--late MS] [--dir DIR]\n"
    "Prints a job of N moves of 0.1 s (default 630) through the print loop to the board simulator in\n"
    "real time, on a board that answers at once and on one that answers its line reports (M39) MS\n"
    "milliseconds late (default 1500), and reports moves/s and the longest gaps between moves.\n"
    "  --dir DIR   where the simulated root goes (default /var/tmp)\n";

int main(int argc, char* argv[])
{
    if (bench::answersHelp(argc, argv, kUsage))
        return 0;
    int moves = 630;
    int lateMs = 1500;
    std::string base = "/var/tmp";
    for (int i = 1; i < argc; ++i) {
        if (!strcmp(argv[i], "--moves") && i + 1 < argc)
            moves = atoi(argv[++i]);
        else if (!strcmp(argv[i], "--late") && i + 1 < argc)
            lateMs = atoi(argv[++i]);
        else if (!strcmp(argv[i], "--dir") && i + 1 < argc)
            base = argv[++i];
        else {
            fputs(kUsage, stderr);
            return 2;
        }
    }
    if (moves < 40 || lateMs <= 0) {
        fputs(kUsage, stderr);
        return 2;
    }
    const std::string root = bench::makeSimRoot(base);
    if (root.empty())
        return 1;
    const pid_t board = bench::startBoard(root, "auto", true, {"--time-scale", "1"});
    const std::string file = root + "/data/model/moves.gcode";
    writeJob(file, moves);

    QCoreApplication app(argc, argv);
    PathManager* paths = qmsdk::Singleton<PathManager>::instance();
    qmsdk::Singleton<Config>::instance()->load(paths->etcPath + "/config");
    qmsdk::Log::instance()->init(paths->logPath.toStdString(), "orvane", 1, 1048576, 10, false);
    const std::string logFile = paths->logPath.toStdString() + "/orvane.log";
    Printer* printer = qmsdk::Singleton<Printer>::instance();
    printer->startMonitors();

    const std::string ctl = std::string(ORVANE_BINARY_DIR) + "/sim/board/orvane-boardsim --root '" + root + "' --ctl ";
    const std::string lateCommand = ctl + "'answer M39 late " + std::to_string(lateMs) + "' >/dev/null";
    const auto printOnce = [&](long long lateFrom) {
        printer->setStatus(2);
        printer->markPrintStartTime();
        const std::streamoff logFrom = sizeOf(logFile);
        ExecutedLog executed(root + "/var/log/board-executed.log", lateFrom, lateFrom > 0 ? lateCommand : std::string());
        int loop = -1;
        QThread* worker = QThread::create([&] { loop = printer->printFile(QString::fromStdString(file)); });
        QObject::connect(worker, &QThread::finished, &app, &QCoreApplication::quit);
        worker->start();
        app.exec();
        worker->wait();
        delete worker;
        // The last moves end after the loop has sent them.
        const std::string sync = std::string(ORVANE_BINARY_DIR) + "/sim/board/orvane-boardsim --root '" + root
                                 + "' --ctl sync >/dev/null";
        (void)!system(sync.c_str());
        const Result r = measure(executed.stop(), loop, occurrences(logFile, logFrom, "paced lines held"));
        printer->setStatus(1);
        return r;
    };

    const Result normal = printOnce(0);
    // Late from the job's first answer on, then late from a quarter of the
    // moves on (the link learns the lateness mid-print).
    if (system(lateCommand.c_str()) != 0) {
        fprintf(stderr, "the board simulator did not take its late answers\n");
        return 1;
    }
    const Result lateBoard = printOnce(0);
    (void)!system((ctl + "'answer M39 normal' >/dev/null").c_str());
    const long long midPrint = moves / 4;
    const Result lateMid = printOnce(midPrint);

    kill(board, SIGTERM);
    waitpid(board, nullptr, 0);
    printf("job: %d moves of 0.1 s; board in real time, ready line from its buffer\n", moves);
    printf("%-28s %8s %6s %9s %14s %12s %22s %6s\n", "board", "result", "moves", "moves/s", "longest mid",
           "mid > 0.5 s", "longest (after line)", "holds");
    const auto row = [](const char* name, const Result& r) {
        printf("%-28s %8d %6zu %9.2f %12.2f s %12d %12.2f s (N%lld) %6zu\n", name, r.loop, r.moves, r.perSecond,
               r.longestMid, r.gapsOverHalfMid, r.longest, r.longestAfter, r.holds);
    };
    row("answers at once", normal);
    const std::string lateName = "M39 answered " + std::to_string(lateMs) + " ms late";
    row(lateName.c_str(), lateBoard);
    const std::string midName = "the same from N" + std::to_string(midPrint) + " on";
    row(midName.c_str(), lateMid);
    if (normal.perSecond > 0)
        printf("rate of the late boards against the normal one: %.3f and, late from mid-print, %.3f"
               " (goal 0.95 or more; mid-print gaps at most 0.5 s)\n",
               lateBoard.perSecond / normal.perSecond, lateMid.perSecond / normal.perSecond);
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    return normal.loop == 0 && lateBoard.loop == 0 && lateMid.loop == 0 ? 0 : 1;
}
