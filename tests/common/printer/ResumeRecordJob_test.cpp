// A resume record is resumed only for the job it belongs to. On a read-only
// /data a job that ends cannot reset its abortQuit record, and the next job
// cannot write its own: the record still names the first job at its line
// while the second one prints. When the program then dies in the second job,
// the restart must not print the first job over the second one's part: it
// refuses the record, tells the operator, and leaves the record as it is.
// Both jobs run as the headless print command in a child process (the
// second one is killed, as the program dies), in this test's own mount
// namespace, where /data is made read-only while the first job prints.
// Where each job stands is decided by the board, not by how fast this test
// runs: it holds each job at a line well inside it (its ready line stays up)
// until the test has done what it must do while that job prints.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <QCoreApplication>
#include <QSettings>

#include "BoardSim.h"
#include "ChildProcess.h"
#include "Config.h"
#include "PathManager.h"
#include "PowerSavingModeFile.h"
#include "Printer.h"
#include "PrinterTypes.h"
#include "SimRoot.h"
#include "SmallDisk.h"
#include "VersionConfig.h"
#include "qmsdk/HostRoot.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace ORVANE_TEST_UNIT {

PrivateMounts privateMounts;

// A job of many short moves at one Y, so that the board's transcript tells
// the two jobs apart.
std::string movesAt(int y)
{
    std::string text = "G90\nM82\nG92 E0\nG1 Z0.3 F420\n";
    for (int k = 1; k <= 3000; ++k)
        text += "G1 X" + std::to_string(10 + k % 100) + " Y" + std::to_string(y) + " E" + std::to_string(k)
                + " F3000\n";
    return text;
}

::testing::AssertionResult startPrintJob(ChildProcess& job, const SimRoot& sim, const std::string& file,
                                         const std::string& out)
{
    ChildLaunch launch;
    launch.program = std::string(ORVANE_BINARY_DIR) + "/sim/printjob/orvane-printjob";
    launch.args = {"--root", sim.root(), file};
    launch.stdoutPath = out;
    launch.stderrPath = out;
    return job.start(launch);
}

// The print line at which the board holds each job, well inside its moves.
const int kHoldLine = 1000;

// Whether the board has received a numbered move of the job at this Y.
bool boardHasMoveAt(const BoardSim& board, int y, int atLeast)
{
    const std::string mark = " Y" + std::to_string(y) + " ";
    int n = 0;
    for (const std::string& l : board.transcript())
        n += l.rfind("HC N", 0) == 0 && l.find(mark) != std::string::npos;
    return n >= atLeast;
}

class ResumeRecordJob : public ::testing::TestWithParam<bool> {};

TEST_P(ResumeRecordJob, ARecordLeftByAnEndedJobIsNotResumedOverTheNextJob)
{
    const bool powerLossProtection = GetParam();
    SimRoot sim;
    BoardSim board(sim, {"--time-scale", "0", "--hold-line", std::to_string(kHoldLine)});
    ASSERT_TRUE(board.start());
    const QString configPath = qmsdk::Singleton<PathManager>::instance()->etcPath + "/config";
    {
        QSettings settings(configPath, QSettings::IniFormat);
        settings.setValue("Printer/PowerOff", powerLossProtection);
    }
    const std::string a = sim.path("/data/model/history/A.gcode");
    const std::string b = sim.path("/data/model/history/B.gcode");
    writeFile(a, movesAt(20));
    writeFile(b, movesAt(77));

    // Job A prints (held at its line kHoldLine, so it cannot end before the
    // release); /data goes read-only under it; A ends as a success.
    ChildProcess jobA("print job A");
    ASSERT_TRUE(startPrintJob(jobA, sim, a, sim.path("/var/log/printjob-A.out")));
    const bool aPrinting = waitFor([&] { return boardHasMoveAt(board, 20, 20); });
    ReadOnlyFolder readOnly(QString::fromStdString(sim.path("/data")));
    ASSERT_EQ(board.control("hold-line 0"), "ok");
    ASSERT_TRUE(jobA.wait(240000)) << readFile(sim.path("/var/log/printjob-A.out"));
    ASSERT_TRUE(aPrinting);
    if (!readOnly.ok())
        GTEST_SKIP() << "needs root for a read-only bind mount";
    ASSERT_TRUE(WIFEXITED(jobA.status())) << jobA.howItEnded();
    EXPECT_EQ(WEXITSTATUS(jobA.status()), 0) << readFile(sim.path("/var/log/printjob-A.out"));
    // The stale record: A at one of its lines.
    const std::string stale = readFile(sim.path("/data/abortQuit"));
    ASSERT_EQ(stale.rfind("AbortFlag:ON\r\nLineNum:", 0), 0u) << stale;
    ASSERT_NE(stale.find("FileName:" + qmsdk::printerPath(a) + "\r\n"), std::string::npos) << stale;

    // Job B prints on the read-only /data, and the program dies in it: held
    // at its line kHoldLine, it is still printing when it is killed.
    ASSERT_EQ(board.control("hold-line " + std::to_string(kHoldLine)), "ok");
    ChildProcess jobB("print job B");
    ASSERT_TRUE(startPrintJob(jobB, sim, b, sim.path("/var/log/printjob-B.out")));
    const bool bPrinting = waitFor([&] { return boardHasMoveAt(board, 77, 100); });
    ASSERT_TRUE(jobB.kill());
    ASSERT_EQ(board.control("hold-line 0"), "ok");
    ASSERT_TRUE(bPrinting) << readFile(sim.path("/var/log/printjob-B.out"));
    EXPECT_EQ(readFile(sim.path("/data/abortQuit")), stale);

    // The restart, on a /data that can be written again, asked (as after
    // the program's death) to look for an aborted job: A is not resumed,
    // the operator hears why, and the record stays as it is.
    readOnly.release();
    writeFile(sim.path("/opt/version.cfg"), "[VersionInfo]\nAbortFlag=1\n");
    Config* cfg = qmsdk::Singleton<Config>::instance();
    cfg->load(configPath);
    qmsdk::Log::instance()->init(sim.path("/data/log"), "orvane", 0, 1048576, 10, false);
    Printer* printer = qmsdk::Singleton<Printer>::instance();
    std::vector<int> notices;
    QObject caseOnly; // the hub outlives the case; its listeners here do not
    QObject::connect(printer, &Printer::sig_powerLossNotice, &caseOnly, [&](int n) { notices.push_back(n); });
    loadVersionConfig(printer);
    // As the main window goes on at its start.
    if (!printer->abortQuitFlag())
        printer->checkPowerOffResume();
    EXPECT_FALSE(printer->abortQuitFlag()) << "the restart resumes job A over job B's part";
    waitFor([&] {
        QCoreApplication::processEvents();
        return std::find(notices.begin(), notices.end(), int(ResumeRecordOtherJob)) != notices.end();
    }, 30000);
    EXPECT_NE(std::find(notices.begin(), notices.end(), int(ResumeRecordOtherJob)), notices.end());
    EXPECT_EQ(readFile(sim.path("/data/abortQuit")), stale);
    EXPECT_NE(readFile(sim.path("/opt/version.cfg")).find("AbortFlag=0"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(PowerLossProtection, ResumeRecordJob, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return std::string(i.param ? "On" : "Off"); });

// The numbered lines the board received from the transcript's line from on.
std::vector<std::string> numberedFrom(const BoardSim& board, size_t from)
{
    std::vector<std::string> lines;
    const std::vector<std::string> all = board.transcript();
    for (size_t i = from; i < all.size(); ++i)
        if (all[i].rfind("HC N", 0) == 0)
            lines.push_back(all[i]);
    return lines;
}

void setPowerLossProtection(bool on)
{
    const QString configPath = qmsdk::Singleton<PathManager>::instance()->etcPath + "/config";
    QSettings settings(configPath, QSettings::IniFormat);
    settings.setValue("Printer/PowerOff", on);
}

// A job that failed keeps its records, for a resume the operator may ask
// for at the next start. A job the operator starts afterwards is a new job
// from its first line, whether its file is the failed one again or another
// model uploaded under the same name.
class FailedJobRecords : public ::testing::TestWithParam<bool> {};

TEST_P(FailedJobRecords, TheNextJobOfTheSamePathStartsFromItsFirstLine)
{
    const bool otherModel = GetParam();
    SimRoot sim;
    BoardSim board(sim, {"--time-scale", "0", "--hold-line", std::to_string(kHoldLine)});
    ASSERT_TRUE(board.start());
    setPowerLossProtection(true);
    const std::string path = sim.path("/data/model/history/tube.gcode");
    writeFile(path, movesAt(20));

    // The job fails on its file (changed under it) while the board holds it.
    ChildProcess failed("failing job");
    ASSERT_TRUE(startPrintJob(failed, sim, path, sim.path("/var/log/printjob-1.out")));
    ASSERT_TRUE(waitFor([&] { return boardHasMoveAt(board, 20, 100); }));
    {
        std::ofstream grow(path, std::ios::app);
        grow << "G1 X1 Y1\n";
    }
    ASSERT_EQ(board.control("hold-line 0"), "ok");
    ASSERT_TRUE(failed.wait(240000)) << readFile(sim.path("/var/log/printjob-1.out"));
    ASSERT_TRUE(WIFEXITED(failed.status())) << failed.howItEnded();
    ASSERT_NE(WEXITSTATUS(failed.status()), 0);
    // The failed job's records stay, naming it at a line well inside it.
    const std::string powerOff = readFile(sim.path("/data/PowerOff"));
    ASSERT_EQ(powerOff.rfind("PowerFlag:ON\r\nLineNum:", 0), 0u) << powerOff;
    ASSERT_NE(readFile(sim.path("/opt/etc/config")).find("PrintingPowerOff=true"), std::string::npos);

    writeFile(path, otherModel ? movesAt(77) : movesAt(20));
    const size_t from = board.transcript().size();
    ChildProcess next("next job");
    ASSERT_TRUE(startPrintJob(next, sim, path, sim.path("/var/log/printjob-2.out")));
    ASSERT_TRUE(next.wait(240000)) << readFile(sim.path("/var/log/printjob-2.out"));
    ASSERT_TRUE(WIFEXITED(next.status())) << next.howItEnded();
    EXPECT_EQ(WEXITSTATUS(next.status()), 0) << readFile(sim.path("/var/log/printjob-2.out"));
    const std::vector<std::string> lines = numberedFrom(board, from);
    ASSERT_FALSE(lines.empty()) << readFile(sim.path("/var/log/printjob-2.out"));
    EXPECT_EQ(lines.front().rfind("HC N1 ", 0), 0u) << "the new job began with " << lines.front();
    // Every move of the new job reached the board: its last one too.
    const std::string y = otherModel ? " Y77 " : " Y20 ";
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find(" X10" + y) != std::string::npos && l.find(" E3000 ") != std::string::npos;
    }));
}

INSTANTIATE_TEST_SUITE_P(Model, FailedJobRecords, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return std::string(i.param ? "AnotherUnderTheSameName" : "TheSameAgain");
                         });

// A job starts only once its number is stored: with the configuration
// read-only (alone, or with /data, as after a file system's errors) the
// number of the next job would be the last stored job's, and a restart would
// take the records of one for the other. The job is refused with the reason
// before any line of it goes; the records stay as the job before left them.
class UnsavedJobNumber : public ::testing::TestWithParam<bool> {};

TEST_P(UnsavedJobNumber, TheJobIsRefusedWithTheReasonAndSendsNothing)
{
    const bool dataReadOnlyToo = GetParam();
    SimRoot sim;
    BoardSim board(sim, {"--time-scale", "0", "--hold-line", std::to_string(kHoldLine)});
    ASSERT_TRUE(board.start());
    setPowerLossProtection(true);
    const std::string a = sim.path("/data/model/history/A.gcode");
    const std::string b = sim.path("/data/model/history/B.gcode");
    writeFile(a, movesAt(20));
    writeFile(b, movesAt(77));

    ChildProcess jobA("print job A");
    ASSERT_TRUE(startPrintJob(jobA, sim, a, sim.path("/var/log/printjob-A.out")));
    const bool aPrinting = waitFor([&] { return boardHasMoveAt(board, 20, 20); });
    ReadOnlyFolder configReadOnly(QString::fromStdString(sim.path("/opt/etc")));
    std::unique_ptr<ReadOnlyFolder> dataReadOnly;
    if (dataReadOnlyToo)
        dataReadOnly = std::make_unique<ReadOnlyFolder>(QString::fromStdString(sim.path("/data")));
    ASSERT_EQ(board.control("hold-line 0"), "ok");
    ASSERT_TRUE(jobA.wait(240000)) << readFile(sim.path("/var/log/printjob-A.out"));
    ASSERT_TRUE(aPrinting);
    if (!configReadOnly.ok() || (dataReadOnly && !dataReadOnly->ok()))
        GTEST_SKIP() << "needs root for a read-only bind mount";
    const std::string config = readFile(sim.path("/opt/etc/config"));
    const std::string abortQuit = readFile(sim.path("/data/abortQuit"));
    const std::string powerOff = readFile(sim.path("/data/PowerOff"));

    ChildProcess jobB("print job B");
    ASSERT_TRUE(startPrintJob(jobB, sim, b, sim.path("/var/log/printjob-B.out")));
    ASSERT_TRUE(jobB.wait(240000)) << readFile(sim.path("/var/log/printjob-B.out"));
    const std::string out = readFile(sim.path("/var/log/printjob-B.out"));
    ASSERT_TRUE(WIFEXITED(jobB.status())) << jobB.howItEnded();
    EXPECT_NE(WEXITSTATUS(jobB.status()), 0) << out;
    EXPECT_FALSE(boardHasMoveAt(board, 77, 1)) << "job B printed with a number only in memory";
    EXPECT_NE(out.find("orvane-printjob: The job does not start: its number cannot be saved in the settings "
                       "(Read-only file system)"),
              std::string::npos)
        << out;
    EXPECT_EQ(readFile(sim.path("/opt/etc/config")), config);
    EXPECT_EQ(readFile(sim.path("/data/abortQuit")), abortQuit);
    EXPECT_EQ(readFile(sim.path("/data/PowerOff")), powerOff);
}

INSTANTIATE_TEST_SUITE_P(ReadOnly, UnsavedJobNumber, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return std::string(i.param ? "ConfigurationAndData" : "ConfigurationOnly");
                         });

// A job whose records cannot be written (/data goes read-only under it) is
// told so once for each record, and again when that changes, not once for
// every line it hands over or every line the board reports: the log keeps
// what else happens.
TEST(ResumeRecordWrites, ARefusingStorageIsToldOnceNotAtEveryLine)
{
    SimRoot sim;
    BoardSim board(sim, {"--time-scale", "0", "--hold-line", std::to_string(kHoldLine)});
    ASSERT_TRUE(board.start());
    {
        QSettings settings(qmsdk::Singleton<PathManager>::instance()->etcPath + "/config", QSettings::IniFormat);
        settings.setValue("Printer/PowerOff", true);
    }
    const std::string a = sim.path("/data/model/history/A.gcode");
    writeFile(a, movesAt(20));
    ChildProcess job("the print job");
    const std::string out = sim.path("/var/log/printjob-A.out");
    ASSERT_TRUE(startPrintJob(job, sim, a, out));
    const bool printing = waitFor([&] { return boardHasMoveAt(board, 20, 20); });
    ReadOnlyFolder readOnly(QString::fromStdString(sim.path("/data")));
    ASSERT_EQ(board.control("hold-line 0"), "ok");
    ASSERT_TRUE(job.wait(240000)) << readFile(out);
    ASSERT_TRUE(printing);
    if (!readOnly.ok())
        GTEST_SKIP() << "needs root for a read-only bind mount";
    ASSERT_TRUE(boardHasMoveAt(board, 20, 2000));
    int told = 0;
    for (const std::string& line : readLines(out))
        told += line.find("could not be written") != std::string::npos || line.find("open error") != std::string::npos
                || line.find("write error") != std::string::npos || line.find("open: ") != std::string::npos;
    EXPECT_GE(told, 1);
    EXPECT_LE(told, 8) << "lines telling of a record not written";
}

} // namespace ORVANE_TEST_UNIT
