// A power cut in the middle of a print: the print runs in a child process
// (the headless print command) that is killed at random moments. Every time,
// the job-state records on storage must be whole, name the job, and name a
// line that the board had received (the resume record may name the line
// being handed over, which a resume sends first).
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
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

} // namespace

TEST(PowerCut, RecordsAreWholeAndNameReceivedLines)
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
    std::string gcode = "G90\nM82\nG92 E0\nG1 Z0.3 F420\n";
    for (int i = 1; i <= 20000; ++i)
        gcode += "G1 X" + std::to_string(10 + i % 50) + "." + std::to_string(i % 10) + " Y" + std::to_string(20 + i % 37)
                 + " E" + std::to_string(i) + ".25 F3000 ; move " + std::to_string(i) + "\n";
    const std::string file = sim.path("/data/model/history/cut.gcode");
    writeFile(file, gcode);
    const QString recordName = QString::fromStdString(qmsdk::printerPath(file));

    std::mt19937 rng(std::random_device{}());
    std::uniform_int_distribution<int> moment(300, 4000);
    int midPrint = 0;
    QStringList lastQuit;
    for (int round = 0; round < 20; ++round) {
        // The operator declined to resume the cut job last time.
        {
            QSettings settings(configPath, QSettings::IniFormat);
            settings.setValue("System/PrintingPowerOff", false);
        }
        const size_t before = board.transcript().size();
        const pid_t child = startPrint(sim, file);
        ASSERT_GT(child, 0);
        const int ms = moment(rng);
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        SCOPED_TRACE("round " + std::to_string(round) + ", killed after " + std::to_string(ms) + " ms");

        const QStringList quit = recordValues(readFile(sim.path("/data/abortQuit")),
                                              {"AbortFlag", "LineNum", "FileName", "CurExtruder", "ExtruderFlag",
                                               "LastExtruder", "M3Abort", "SingleStop"});
        const QStringList power = recordValues(readFile(sim.path("/data/PowerOff")),
                                               {"PowerFlag", "LineNum", "FileName", "TempRight", "TempPlat", "Speed"});
        ASSERT_EQ(quit.size(), 8) << readFile(sim.path("/data/abortQuit"));
        ASSERT_EQ(power.size(), 6) << readFile(sim.path("/data/PowerOff"));

        const auto transcript = board.transcript();
        long long maxN = 0;
        for (size_t i = before; i < transcript.size(); ++i)
            maxN = std::max(maxN, numberOf(transcript[i]));
        // Cut before the job got going: the record is still the last job's.
        const bool untouched = quit == lastQuit;
        lastQuit = quit;
        if (quit[0] == "ON" && !untouched) {
            EXPECT_EQ(quit[2], recordName);
            bool ok = false;
            const long long line = quit[1].toLongLong(&ok);
            ASSERT_TRUE(ok) << quit[1].toStdString();
            // Never past the line being handed over (no line is skipped on
            // resume); behind the board by at most the loop's record lag of
            // 4 lines (a resume repeats them).
            EXPECT_LE(line, maxN + 1) << "board up to " << maxN;
            EXPECT_GE(line, std::max(0LL, maxN - 4)) << "board up to " << maxN;
            if (maxN > 0)
                ++midPrint;
        }
        if (power[0] == "ON") {
            EXPECT_EQ(power[2], recordName);
            if (!power[1].isEmpty()) {
                const long long line = power[1].toLongLong();
                bool received = false;
                for (const auto& l : transcript)
                    received = received || numberOf(l) == line;
                EXPECT_TRUE(received) << "power-loss record names line " << line;
            }
            for (int i = 3; i < 6; ++i) {
                bool ok = false;
                power[i].toInt(&ok);
                EXPECT_TRUE(ok) << power[i].toStdString();
            }
        }
    }
    EXPECT_GE(midPrint, 10) << "too few cuts fell in the middle of the print";
}
