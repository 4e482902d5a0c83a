// The program killed in the middle of a print: the print runs in a child
// process (the headless print command) that is killed at random instants,
// 200 times. Every time, the job-state records must be whole and name the
// job, and the resume record must name exactly the last line the board
// received or the one being handed over (which a resume sends first), never
// one before a line that changes the meaning of coordinates.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sys/stat.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <QRegularExpression>
#include <QSettings>
#include <QStringList>

#include "BoardSim.h"
#include "Config.h"
#include "PathManager.h"
#include "SimRoot.h"
#include "qmsdk/HostRoot.h"
#include "qmsdk/Singleton.h"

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

pid_t startPrint(const SimRoot& sim, const std::string& file)
{
    const std::string program = std::string(ORVANE_BINARY_DIR) + "/sim/printjob/orvane-printjob";
    const pid_t pid = fork();
    if (pid == 0) {
        freopen("/dev/null", "w", stdout);
        execl(program.c_str(), program.c_str(), "--root", sim.root().c_str(), file.c_str(), (char*)nullptr);
        _exit(127);
    }
    return pid;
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

} // namespace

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
    for (int round = 0; round < 200; ++round) {
        // The operator declined to resume the cut job last time.
        {
            QSettings settings(configPath, QSettings::IniFormat);
            settings.setValue("System/PrintingPowerOff", false);
        }
        const std::streamoff before = transcriptSize(sim, board);
        const pid_t child = startPrint(sim, file);
        ASSERT_GT(child, 0);
        // Printing: the board has the first line of this run. Then the cut
        // falls at a random instant of the next 40 ms.
        const bool printing = waitFor([&] {
            for (const auto& l : receivedSince(sim, board, before))
                if (numberOf(l) > 0)
                    return true;
            return false;
        }, 20000);
        const int us = instantUs(rng);
        usleep(useconds_t(us));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(printing) << "round " << round;
        SCOPED_TRACE("round " + std::to_string(round) + ", killed " + std::to_string(us) + " us in");

        const QStringList quit = recordValues(readFile(sim.path("/data/abortQuit")),
                                              {"AbortFlag", "LineNum", "FileName", "CurExtruder", "ExtruderFlag",
                                               "LastExtruder", "M3Abort", "SingleStop"});
        const QStringList power = recordValues(readFile(sim.path("/data/PowerOff")),
                                               {"PowerFlag", "LineNum", "FileName", "TempRight", "TempPlat", "Speed"});
        ASSERT_EQ(quit.size(), 8) << readFile(sim.path("/data/abortQuit"));
        ASSERT_EQ(power.size(), 6) << readFile(sim.path("/data/PowerOff"));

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
        if (last < 3000)
            ++midPrint;

        if (power[0] == "ON") {
            EXPECT_EQ(power[2], recordName);
            for (int i = 3; i < 6; ++i) {
                bool ok = false;
                power[i].toInt(&ok);
                EXPECT_TRUE(ok) << power[i].toStdString();
            }
        }
        if (HasFatalFailure())
            return;
    }
    EXPECT_GE(midPrint, 150) << "too few cuts fell in the middle of the print";
}
