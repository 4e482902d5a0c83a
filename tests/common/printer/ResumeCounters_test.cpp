// A job that failed and was then resumed adds its filament to the counter
// once: the failed part counts what it laid, the resume only what it lays
// from its line on, not the lines before it a second time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <QSettings>

#include "ChildProcess.h"
#include "PrintRig.h"
#include "qmsdk/HostRoot.h"

namespace ORVANE_TEST_UNIT {

// 3000 moves of 1 mm of filament each, in absolute extrusion, with the E
// position set back to 0 every 500 moves: 3 m in all.
std::string countedFile()
{
    std::string text = "G90\nM82\nG92 E0\nG1 Z0.3 F420\n";
    for (int k = 1; k <= 3000; ++k) {
        text += "G1 X" + std::to_string(10 + k % 50) + " Y20 E" + std::to_string((k - 1) % 500 + 1) + " F3000\n";
        if (k % 500 == 0)
            text += "G92 E0\n";
    }
    return text;
}

double filamentCounter(PrintRig& rig)
{
    std::lock_guard<std::recursive_mutex> lock(rig.config->mutex());
    return rig.config->FilamentUsed.toDouble();
}

// The file of countedFile() in the history, the counter from 0.
QString countedJobFile(PrintRig& rig)
{
    {
        std::lock_guard<std::recursive_mutex> lock(rig.config->mutex());
        rig.config->FilamentUsed = QStringLiteral("0");
        rig.config->saveSystem();
    }
    return rig.fileWith("counted.gcode", countedFile(), "/data/model/history");
}

// The resume of the failed job's record, a job of its own (the failed one
// is gone with its thread's run) on a board that restarts no more.
void armResume(PrintRig& rig)
{
    delete rig.work;
    rig.work = nullptr;
    EXPECT_EQ(rig.board.control("restart-line 0"), "ok");
    rig.printer->setAbortQuitFlag(true);
}

// The moves of countedFile() (1 mm of filament each) through a print line.
long long movesThrough(long long line)
{
    long long moves = 0;
    for (int k = 1; k <= 3000; ++k)
        moves += 4 + k + (k - 1) / 500 <= line;
    return moves;
}

TEST(ResumeCounters, AFailedJobAndItsResumeCountEveryMillimetreOnce)
{
    PrintRig rig({"--time-scale", "0", "--restart-line", "1700"});
    ASSERT_TRUE(rig.start());
    const QString file = countedJobFile(rig);

    // The board restarts at line 1700: the job fails, its records kept (the
    // abortQuit record says the job ended: only an asked resume takes it).
    ASSERT_NE(rig.runJob(file), 0);
    const double failed = filamentCounter(rig);
    EXPECT_GT(failed, 1.5);
    const auto record = rig.abortQuit();
    ASSERT_EQ(record.AbortFlag, "OFF");
    const long long line = record.LineNum.toLongLong();
    ASSERT_GT(line, 1000);
    EXPECT_EQ(record.BoardLine.toLongLong(), line); // the board's last line

    // The resume of its record runs the job to its end from that line (a
    // job of its own: the failed one is gone with its thread's run).
    armResume(rig);
    const size_t from = rig.hcLines().size();
    ASSERT_EQ(rig.runJob(file), 0);
    const std::vector<std::string> all = rig.hcLines();
    const std::vector<std::string> after(all.begin() + long(from), all.end());
    const auto first = std::find_if(after.begin(), after.end(), [](const std::string& l) { return l.rfind("N", 0) == 0; });
    ASSERT_NE(first, after.end());
    // The board restarted: the resume comes back onto the part from above
    // at the end of the last line the board confirmed (the recorded one),
    // its first move numbered with the line before it, and sends that line
    // again.
    const long long landedOn = std::atoll(first->c_str() + 1) + 1;
    EXPECT_EQ(landedOn, line) << *first;
    EXPECT_NE(first->find(" G1 Z"), std::string::npos) << *first;
    const auto next = std::find_if(first + 1, after.end(), [](const std::string& l) { return l.rfind("N", 0) == 0; });
    ASSERT_NE(next, after.end());
    EXPECT_EQ(std::atoll(next->c_str() + 1), landedOn) << *next;

    // The resume adds what the file lays after the recorded line: the failed
    // part counted through the board's last line; counted again from the
    // file's start, the resume would add the failed part's metres once more.
    const long long before = movesThrough(line);
    const double total = filamentCounter(rig);
    EXPECT_NEAR(total - failed, (3000 - before) / 1000.0, 0.0015)
        << "the failed part counted " << failed << " m, the record names line " << line;
}

// A counted-through mark past the file's end (a damaged setting) is no mark:
// the resume counts what it lays from its line, as for a record that names
// no mark, and passes its own line on, never the mark.
TEST(ResumeCounters, AMarkPastTheFilesEndIsNoMark)
{
    PrintRig rig({"--time-scale", "0", "--restart-line", "1700"});
    ASSERT_TRUE(rig.start());
    const QString file = countedJobFile(rig);
    ASSERT_NE(rig.runJob(file), 0);
    const auto record = rig.abortQuit();
    const long long line = record.LineNum.toLongLong();
    ASSERT_GT(line, 1000);
    {
        std::lock_guard<std::recursive_mutex> lock(rig.config->mutex());
        rig.config->FilamentCounted = record.JobNumber + QStringLiteral(",99999999");
        rig.config->FilamentUsed = QStringLiteral("0");
        rig.config->saveSystem();
    }
    armResume(rig);
    ASSERT_EQ(rig.runJob(file), 0);
    const long long before = movesThrough(line);
    EXPECT_NEAR(filamentCounter(rig), (3000 - before) / 1000.0, 0.0015);
    std::lock_guard<std::recursive_mutex> lock(rig.config->mutex());
    EXPECT_EQ(rig.config->FilamentCounted.split(QLatin1Char(',')).value(1).toStdString(), "3010")
        << rig.config->FilamentCounted.toStdString();
}

// A job cut on its way through the file and resumed through the start-up's
// power-loss question, each part a run of the program of its own: the
// counter ends with the filament the board laid, every millimetre once,
// whether the first part ended as failed (the board restarted under it: it
// counts what the board reported it ran, not what was sent ahead) or the
// power killed the program (it counted nothing; the resume counts the lines
// before its line too). A board that restarts while its reports lag behind
// its moves (every move is instant here) ran lines it never named: nothing
// tells the program that they ran, so neither part counts them then; the
// resume lays them again and counts them once.
struct CutRoad {
    const char* name;
    bool killed; // the program killed with the power; else the board restarts under the job
};
class FilamentOfACutJob : public ::testing::TestWithParam<CutRoad> {};

::testing::AssertionResult runPrintJob(ChildProcess& job, const SimRoot& sim, const std::string& file, bool resume)
{
    ChildLaunch launch;
    launch.program = std::string(ORVANE_BINARY_DIR) + "/sim/printjob/orvane-printjob";
    launch.args = {"--root", sim.root(), "--temps", "210,0"};
    if (resume)
        launch.args.push_back("--resume");
    launch.args.push_back(file);
    launch.stdoutPath = sim.path(resume ? "/var/log/resume.out" : "/var/log/printjob.out");
    launch.stderrPath = launch.stdoutPath;
    return job.start(launch);
}

long long recordedLine(const SimRoot& sim)
{
    const std::string rec = readFile(sim.path("/data/PowerOff"));
    const size_t at = rec.find("LineNum:");
    return at == std::string::npos ? 0 : std::atoll(rec.c_str() + at + 8);
}

// The line through which the configuration's filament counter is counted
// ("<job>,<line>"), 0 for none.
long long countedThrough(const SimRoot& sim)
{
    QSettings settings(QString::fromStdString(sim.path("/opt/etc/config")), QSettings::IniFormat);
    const QStringList mark = settings.value("System/FilamentCounted").toString().split(QLatin1Char(','));
    return mark.size() == 2 ? mark.at(1).toLongLong() : 0;
}

long long frameNumber(const std::string& frame)
{
    return frame.rfind("HC N", 0) == 0 ? std::atoll(frame.c_str() + 4) : -1;
}

TEST_P(FilamentOfACutJob, CountsWhatTheBoardLaidOnce)
{
    SimRoot sim;
    BoardSim board(sim, {"--time-scale", "0"});
    ASSERT_TRUE(board.start());
    {
        QSettings settings(QString::fromStdString(sim.path("/opt/etc/config")), QSettings::IniFormat);
        settings.setValue("Printer/PowerOff", true);
        settings.setValue("System/FilamentUsed", "0");
    }
    const std::string model = sim.path("/data/model/counted.gcode");
    QDir().mkpath(QString::fromStdString(sim.path("/data/model")));
    writeFile(model, countedFile());

    ChildProcess first("the cut job");
    if (GetParam().killed) {
        // The board holds the job at line 1600 with the lines before it run;
        // the program dies there, once its record (written from the poller's
        // answers, a turn or more behind the board) names the last line run
        // before the hold: a record still lines behind resumes them, and the
        // board lays them twice.
        ASSERT_EQ(board.control("hold-line 1600"), "ok");
        ASSERT_TRUE(runPrintJob(first, sim, model, false));
        ASSERT_TRUE(waitFor([&] { return recordedLine(sim) >= 1599; }, 120000)) << readFile(sim.path("/var/log/printjob.out"));
        ASSERT_TRUE(first.kill());
        ASSERT_EQ(board.control("hold-line 0"), "ok");
        ASSERT_EQ(board.control("power-cut").rfind("ok", 0), 0u);
    } else {
        // The board restarts as line 1600 starts, with lines sent after it
        // on their way: the job fails, its records kept.
        ASSERT_EQ(board.control("restart-line 1600"), "ok");
        ASSERT_TRUE(runPrintJob(first, sim, model, false));
        ASSERT_TRUE(first.wait(240000));
        ASSERT_TRUE(WIFEXITED(first.status()) && WEXITSTATUS(first.status()) == 1)
            << readFile(sim.path("/var/log/printjob.out"));
        ASSERT_EQ(board.control("restart-line 0"), "ok");
    }
    const long long cutAt = recordedLine(sim);
    ASSERT_GT(cutAt, 1000);
    // The line the failed part counted through: the last the board named
    // as far as that job knew (the record may have heard a later answer).
    const long long counted = GetParam().killed ? 0 : countedThrough(sim);
    if (!GetParam().killed)
        EXPECT_GT(counted, 1000);

    ChildProcess resumed("the resumed job");
    ASSERT_TRUE(runPrintJob(resumed, sim, sim.path("/data/model/history/counted.gcode"), true));
    ASSERT_TRUE(resumed.wait(240000));
    ASSERT_TRUE(WIFEXITED(resumed.status()) && WEXITSTATUS(resumed.status()) == 0)
        << readFile(sim.path("/var/log/resume.out"));
    // The resume went on from the cut line, not from the file's start.
    const std::vector<std::string> sent = board.transcript();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "HC N10 G1 X16 Y20 E6 F3000"), 1);

    // What the board laid, and of it what it ran in the first part after
    // the last line the program heard it name (the first part's moves are
    // the run of rising numbers before the resume's landing goes back).
    const long long named = std::max(counted, cutAt);
    double laid = 0, unnamed = 0;
    long long firstPart = 0;
    bool inResume = false;
    for (const BoardSim::Laid& move : board.filament()) {
        laid += move.mm;
        const long long n = frameNumber(move.frame);
        if (n < 0 || inResume)
            continue;
        if (n <= firstPart) {
            inResume = true;
            continue;
        }
        firstPart = n;
        if (n > named)
            unnamed += move.mm;
    }
    // Never a line the board had not run.
    EXPECT_LE(counted, firstPart);
    QSettings settings(QString::fromStdString(sim.path("/opt/etc/config")), QSettings::IniFormat);
    const double total = settings.value("System/FilamentUsed").toString().toDouble();
    // The resume's priming (4 mm) is laid and not the file's.
    EXPECT_NEAR(total, (laid - unnamed) / 1000.0, 0.006)
        << "cut at line " << cutAt << ", the failed part counted through line " << counted << ", the board ran "
        << unnamed << " mm after the last line it named";
}

INSTANTIATE_TEST_SUITE_P(Roads, FilamentOfACutJob,
                         ::testing::Values(CutRoad{"KilledWithThePower", true},
                                           CutRoad{"FailedAsTheBoardRestarted", false}),
                         [](const ::testing::TestParamInfo<CutRoad>& i) { return std::string(i.param.name); });

} // namespace ORVANE_TEST_UNIT
