// The program killed in the middle of a print: the print runs in a child
// process (the headless print command) that is killed at random instants,
// 200 times. Every time, the job-state records must be whole and name the
// job, and the resume record must name exactly the last line the board
// received or the one being handed over (which a resume sends first), never
// one before a line that changes the meaning of coordinates.
//
// A kill loses nothing the kernel holds, a power cut loses what was not
// synced: a second test follows every sync of the process and checks that
// whenever a line that changes the meaning of coordinates is written to the
// board, the record on storage already names it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <QRegularExpression>
#include <QSettings>
#include <QStringList>

#include "BoardSim.h"
#include "ChildProcess.h"
#include "Config.h"
#include "PathManager.h"
#include "PrintRig.h"
#include "SimRoot.h"
#include "qmsdk/HostRoot.h"
#include "qmsdk/Singleton.h"

namespace {

// ------------------------------------------------ the storage after a cut
//
// The process's fsync, fdatasync and write go through the definitions
// below, which stand in front of the C library's and make the same system
// calls. While armed they keep what a power cut would leave of the resume
// record: the line it names as last synced (a replacement counts once its
// directory is synced), and they check each print line on its way to the
// board against it.
namespace storage {

std::atomic<bool> g_armed{false};
std::mutex g_lock;
std::string g_record, g_temporary, g_directory; // resolved host paths
long long g_durableLine = -1;
long long g_pendingLine = -1; // a replacement synced, its rename not yet
int g_barriers = 0;
std::vector<std::string> g_violations;

std::string pathOf(int fd)
{
    char link[64], target[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, target, sizeof target - 1);
    return n > 0 ? std::string(target, size_t(n)) : std::string();
}

// The line number the open file names now, or -1.
long long lineIn(int fd)
{
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const int in = ::open(link, O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return -1;
    char text[8192];
    const ssize_t n = ::read(in, text, sizeof text - 1);
    ::close(in);
    if (n <= 0)
        return -1;
    text[n] = 0;
    const char* at = strstr(text, "LineNum:");
    return at ? atoll(at + 8) : -1;
}

// Called around a sync of fd: what the file held when the sync began is on
// storage once it returned.
struct SyncNote {
    std::string path;
    long long line = -1;
    explicit SyncNote(int fd)
    {
        if (!g_armed)
            return;
        path = pathOf(fd);
        if (path == g_record || path == g_temporary)
            line = lineIn(fd);
    }
    void synced() const
    {
        if (path.empty())
            return;
        std::lock_guard<std::mutex> g(g_lock);
        if (path == g_record)
            g_durableLine = std::max(g_durableLine, line); // writes in place only go forward
        else if (path == g_temporary)
            g_pendingLine = line;
        else if (path == g_directory && g_pendingLine >= 0) {
            g_durableLine = g_pendingLine;
            g_pendingLine = -1;
        }
    }
};

// A print line written to the board: "HC N<k> <code> ...".
void noteBoardLine(const void* data, size_t size)
{
    if (!g_armed || size < 5 || memcmp(data, "HC N", 4) != 0)
        return;
    const std::string line(static_cast<const char*>(data), size);
    const size_t code = line.find(' ', 3) + 1;
    const std::string word = line.substr(code, line.find_first_of(" \r\n", code) - code);
    if (word != "G92" && word != "M82" && word != "M83" && word != "G90" && word != "M108")
        return;
    const long long number = atoll(line.c_str() + 4);
    std::lock_guard<std::mutex> g(g_lock);
    ++g_barriers;
    if (g_durableLine < number)
        g_violations.push_back("N" + std::to_string(number) + " " + word + " sent while storage names line "
                               + std::to_string(g_durableLine));
}

} // namespace storage

} // namespace

// These replace the C library's functions in this executable, so they keep
// their C names and external linkage.
extern "C" int fsync(int fd)
{
    const storage::SyncNote note(fd);
    const int r = int(syscall(SYS_fsync, fd));
    if (r == 0)
        note.synced();
    return r;
}

extern "C" int fdatasync(int fd)
{
    const storage::SyncNote note(fd);
    const int r = int(syscall(SYS_fdatasync, fd));
    if (r == 0)
        note.synced();
    return r;
}

extern "C" ssize_t write(int fd, const void* data, size_t size)
{
    storage::noteBoardLine(data, size);
    return syscall(SYS_write, fd, data, size);
}

namespace {

long long numberOf(const std::string& boardLine)
{
    static const QRegularExpression re(QStringLiteral("^HC N(\\d+) "));
    const auto m = re.match(QString::fromStdString(boardLine));
    return m.hasMatch() ? m.captured(1).toLongLong() : -1;
}

// The record's lines when it has exactly the given keys, in order, each
// line ended by "\r\n"; empty otherwise.
QStringList recordValues(const std::string& text, const QStringList& keys)
{
    const QString all = QString::fromStdString(text);
    if (!all.endsWith("\r\n"))
        return {};
    const QStringList lines = all.left(all.size() - 2).split("\r\n");
    if (lines.size() != keys.size())
        return {};
    QStringList values;
    for (int i = 0; i < lines.size(); ++i) {
        if (!lines[i].startsWith(keys[i] + ":"))
            return {};
        values << lines[i].mid(keys[i].size() + 1);
    }
    return values;
}

::testing::AssertionResult startPrint(ChildProcess& print, const SimRoot& sim, const std::string& file)
{
    ChildLaunch launch;
    launch.program = std::string(ORVANE_BINARY_DIR) + "/sim/printjob/orvane-printjob";
    launch.args = {"--root", sim.root(), file};
    launch.stdoutPath = "/dev/null";
    return print.start(launch);
}

// The lines the board received after the given byte offset of the transcript.
std::vector<std::string> receivedSince(const SimRoot& sim, const BoardSim& board, std::streamoff from)
{
    board.sync();
    std::ifstream in(sim.path("/var/log/board.log"));
    in.seekg(from);
    std::vector<std::string> lines;
    std::string l;
    while (std::getline(in, l))
        lines.push_back(l);
    return lines;
}

std::streamoff transcriptSize(const SimRoot& sim, const BoardSim& board)
{
    board.sync();
    struct stat st;
    return stat(sim.path("/var/log/board.log").c_str(), &st) == 0 ? st.st_size : 0;
}

TEST(PowerCut, KilledPrintLeavesARecordNamingTheLastReceivedLineOrTheNext)
{
    SimRoot sim;
    BoardSim board(sim, {"--time-scale", "0"});
    ASSERT_TRUE(board.start());
    PathManager* paths = qmsdk::Singleton<PathManager>::instance();
    const QString configPath = paths->etcPath + "/config";
    {
        Config* cfg = qmsdk::Singleton<Config>::instance();
        cfg->load(configPath);
        cfg->PowerOff = true;
        cfg->savePrinter();
    }
    // Barrier lines (G92 E0, M83/M82, G90) every few lines: the record must
    // never name a line before one the board already has.
    std::string gcode = "G90\nM82\nG92 E0\nG1 Z0.3 F420\n";
    for (int i = 1; i <= 3000; ++i) {
        gcode += "G1 X" + std::to_string(10 + i % 50) + "." + std::to_string(i % 10) + " Y" + std::to_string(20 + i % 37)
                 + " E" + std::to_string(i % 17) + ".25 F3000 ; move " + std::to_string(i) + "\n";
        if (i % 17 == 16)
            gcode += i % 2 ? "G92 E0\n" : "M83\nM82\nG90\n";
    }
    const std::string file = sim.path("/data/model/history/cut.gcode");
    writeFile(file, gcode);
    const QString recordName = QString::fromStdString(qmsdk::printerPath(file));

    std::mt19937 rng(std::random_device{}());
    std::uniform_int_distribution<int> instantUs(0, 40000);
    int midPrint = 0;
    // Sixty cuts: a record written just after its line instead of before
    // it is caught in about one round of six.
    const int rounds = 60;
    for (int round = 0; round < rounds; ++round) {
        // The operator declined to resume the cut job last time.
        {
            QSettings settings(configPath, QSettings::IniFormat);
            settings.setValue("System/PrintingPowerOff", false);
        }
        const std::streamoff before = transcriptSize(sim, board);
        ChildProcess child("the print job");
        ASSERT_TRUE(startPrint(child, sim, file));
        // Printing: the board has the first line of this run. Then the cut
        // falls at a random instant of the next 40 ms.
        const bool printing = waitFor([&] {
            for (const auto& l : receivedSince(sim, board, before))
                if (numberOf(l) > 0)
                    return true;
            return false;
        }, 120000);
        const int us = instantUs(rng);
        usleep(useconds_t(us));
        ASSERT_TRUE(child.kill()) << "round " << round;
        ASSERT_TRUE(printing) << "round " << round;
        SCOPED_TRACE("round " + std::to_string(round) + ", killed " + std::to_string(us) + " us in");

        const QStringList quit = recordValues(readFile(sim.path("/data/abortQuit")),
                                              {"AbortFlag", "LineNum", "FileName", "CurExtruder", "ExtruderFlag",
                                               "LastExtruder", "M3Abort", "SingleStop", "JobNumber", "Content",
                                               "BoardLine"});
        const QStringList power = recordValues(readFile(sim.path("/data/PowerOff")),
                                               {"PowerFlag", "LineNum", "FileName", "TempRight", "TempPlat", "Speed",
                                                "JobNumber", "Content"});
        ASSERT_EQ(quit.size(), 11) << readFile(sim.path("/data/abortQuit"));
        ASSERT_EQ(power.size(), 8) << readFile(sim.path("/data/PowerOff"));

        const auto received = receivedSince(sim, board, before);
        long long last = 0, lastBarrier = 0;
        for (const auto& l : received) {
            const long long n = numberOf(l);
            if (n <= 0)
                continue;
            last = n;
            const std::string code = l.substr(l.find(' ', 3) + 1, 3);
            if (code == "G92" || code == "M82" || code == "M83" || code == "G90")
                lastBarrier = n;
        }
        ASSERT_EQ(quit[0], "ON");
        EXPECT_EQ(quit[2], recordName);
        bool ok = false;
        const long long line = quit[1].toLongLong(&ok);
        ASSERT_TRUE(ok) << quit[1].toStdString();
        EXPECT_TRUE(line == last || line == last + 1) << "record " << line << ", board up to " << last;
        EXPECT_GE(line, lastBarrier);
        // The line the board confirmed is one it received.
        EXPECT_LE(quit[10].trimmed().toLongLong(), last) << quit[10].toStdString();
        if (last < 3000)
            ++midPrint;

        if (power[0] == "ON") {
            EXPECT_EQ(power[2], recordName);
            for (int i = 3; i < 6; ++i) {
                bool ok = false;
                power[i].toInt(&ok);
                EXPECT_TRUE(ok) << power[i].toStdString();
            }
            // Both records name the job by the same number and content.
            EXPECT_EQ(power[6], quit[8]);
            EXPECT_EQ(power[7], quit[9].trimmed());
        }
        if (HasFatalFailure())
            return;
    }
    EXPECT_GE(midPrint, rounds * 3 / 4) << "too few cuts fell in the middle of the print";
}

// Before each line that resets or changes the meaning of coordinates (a
// position reset, the extrusion and move modes, a tool change) reaches the
// board, the resume record naming that line is on storage: a power cut at
// any instant leaves a record from which a resume never crosses such a line
// the board already had.
TEST(PowerCut, RecordIsOnStorageBeforeEachLineThatChangesCoordinates)
{
    PrintRig rig;
    ASSERT_TRUE(rig.start());
    std::string gcode = "G90\nM82\nG92 E0\nG1 Z0.3 F420\n";
    int barriers = 3;
    for (int i = 1; i <= 400; ++i) {
        gcode += "G1 X" + std::to_string(10 + i % 50) + " Y" + std::to_string(20 + i % 37) + " E"
                 + std::to_string(i % 17) + ".5 F3000\n";
        if (i % 13 == 0) {
            static const char* const kChanges[] = {"G92 E0\n", "M83\n", "M82\n", "G90\n", "M108 T1\n", "M108 T0\n"};
            gcode += kChanges[(i / 13) % 6];
            ++barriers;
        }
    }
    const QString file = rig.fileWith("barriers.gcode", gcode);
    char resolved[PATH_MAX];
    ASSERT_NE(realpath(rig.sim.path("/data").c_str(), resolved), nullptr);
    storage::g_directory = resolved;
    storage::g_record = storage::g_directory + "/abortQuit";
    storage::g_temporary = storage::g_record + ".tmp";
    storage::g_armed = true;
    const int result = rig.runJob(file);
    storage::g_armed = false;
    ASSERT_EQ(result, 0);

    std::lock_guard<std::mutex> g(storage::g_lock);
    EXPECT_EQ(storage::g_barriers, barriers); // each one was written to the board, and seen here
    EXPECT_TRUE(storage::g_violations.empty()) << storage::g_violations.size() << " lines, the first: "
                                               << storage::g_violations.front();
}

// A cut between the write of a record's temporary and its rename leaves the
// temporary behind ("PowerOff.tmp" beside "PowerOff"). The next start removes
// every such temporary of the job-state files, whether or not its job then
// writes that file, and the records themselves stay as they were.
TEST(PowerCut, TemporariesLeftByACutAreGoneAfterTheNextStart)
{
    SimRoot sim;
    BoardSim board(sim, {"--time-scale", "0"});
    ASSERT_TRUE(board.start());
    const std::string file = sim.path("/data/model/short.gcode");
    writeFile(file, "G90\nG1 X10 Y10 F3000\n");
    const std::string power = "PowerFlag:OFF\r\nLineNum:0\r\nFileName:\r\nTempRight:0\r\nTempPlat:0\r\nSpeed:0\r\n";
    writeFile(sim.path("/data/PowerOff"), power);
    const char* const kTemporaries[] = {"/data/PowerOff.tmp", "/data/abortQuit.tmp", "/data/print-total-minutes.tmp"};
    for (const char* t : kTemporaries)
        writeFile(sim.path(t), "PowerFlag:ON\r\nLineNum:12"); // cut short
    ChildProcess child("the print job");
    ASSERT_TRUE(startPrint(child, sim, file));
    ASSERT_TRUE(child.wait(240000));
    ASSERT_TRUE(WIFEXITED(child.status())) << child.howItEnded();
    EXPECT_EQ(WEXITSTATUS(child.status()), 0);
    for (const char* t : kTemporaries)
        EXPECT_NE(access(sim.path(t).c_str(), F_OK), 0) << t << " is still there";
    EXPECT_EQ(readFile(sim.path("/data/PowerOff")), power);
}

} // namespace
