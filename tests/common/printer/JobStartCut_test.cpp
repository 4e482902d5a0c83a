// A job's start cut by the power at each of its file replacements in turn
// (the headless print command kills itself just before its Nth rename: the
// records, the settings, the history copy). Whatever the cut, the restart
// finds either the last job's whole record or the new job's, and decides on
// it as the operator's question would: a cut job is offered at its own line
// in its own content, never refused for a reason that is not so, and never
// resumed in a file that no longer holds what its record names.
#include <gtest/gtest.h>

#include <string>
#include <sys/wait.h>
#include <vector>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QSettings>

#include "BoardSim.h"
#include "ChildProcess.h"
#include "Config.h"
#include "PathManager.h"
#include "PowerSavingModeFile.h"
#include "Printer.h"
#include "PrinterTypes.h"
#include "SimRoot.h"
#include "qmsdk/HostRoot.h"
#include "qmsdk/Singleton.h"

namespace ORVANE_TEST_UNIT {

const char* const kHistoryFile = "/data/model/history/cube.gcode";
const int kCutLine = 547;

// A model of short moves at one Y, so that the board's transcript tells two
// models apart; padding lengthens every move's comment (another size).
std::string model(int y, const std::string& padding = "")
{
    std::string text = "G90\nM82\nG92 E0\nG1 Z0.3 F420\n";
    for (int k = 1; k <= 600; ++k)
        text += "G1 X" + std::to_string(10 + k % 50) + " Y" + std::to_string(y) + " E" + std::to_string(k)
                + " F3000 ;" + padding + "\n";
    return text;
}

// A file's content as a record names it: its size and MD5.
std::string contentOf(const std::string& bytes)
{
    return std::to_string(bytes.size()) + ","
           + QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Md5).toHex().toStdString();
}

// The machine as a job cut at kCutLine left it: its records (job 1, the
// content of its file), the configuration naming it, the history copy.
void layOutCutJob(const SimRoot& sim, const std::string& cutModel)
{
    QDir().mkpath(QString::fromStdString(sim.path("/data/model/history")));
    writeFile(sim.path(kHistoryFile), cutModel);
    {
        // Only these keys: a file without the others would read as damaged.
        QSettings settings(QString::fromStdString(sim.path("/opt/etc/config")), QSettings::IniFormat);
        settings.setValue("Printer/PowerOff", true);
        settings.setValue("System/PrintingPowerOff", true);
        settings.setValue("System/FileName", kHistoryFile);
        settings.setValue("System/JobNumber", 1);
    }
    const std::string content = contentOf(cutModel);
    writeFile(sim.path("/data/PowerOff"), "PowerFlag:ON\r\nLineNum:" + std::to_string(kCutLine) + "\r\nFileName:"
                                              + kHistoryFile + "\r\nTempRight:210\r\nTempPlat:60\r\nSpeed:100\r\n"
                                              + "JobNumber:1\r\nContent:" + content + "\r\n");
    writeFile(sim.path("/data/abortQuit"), "AbortFlag:ON\r\nLineNum:" + std::to_string(kCutLine) + "\r\nFileName:"
                                               + kHistoryFile + "\r\nCurExtruder:0\r\nExtruderFlag:OFF\r\n"
                                               + "LastExtruder:1\r\nM3Abort:OFF\r\nSingleStop:0\r\nJobNumber:1\r\n"
                                               + "Content:" + content + "\r\n");
}

// The print command on file, cut before its cutAt-th replacement (0: never).
::testing::AssertionResult runCut(ChildProcess& job, const SimRoot& sim, const std::string& file, int cutAt,
                                  bool resume)
{
    ChildLaunch launch;
    launch.program = std::string(ORVANE_BINARY_DIR) + "/sim/printjob/orvane-printjob";
    launch.args = {"--root", sim.root(), "--temps", "210,60", "--cut-at-replacement", std::to_string(cutAt)};
    if (resume)
        launch.args.push_back("--resume");
    launch.args.push_back(file);
    launch.stdoutPath = sim.path("/var/log/printjob.out");
    launch.stderrPath = launch.stdoutPath;
    if (!job.start(launch))
        return ::testing::AssertionFailure() << "the print command did not start";
    return job.wait(240000);
}

// What the restart decides on the records as they are: the power-loss
// question asked, and what the operator is told instead.
struct Restart {
    bool offered = false;
    std::vector<int> notices;
    FILESNAMESPACE::PowerOffRecord record;
};

Restart restart()
{
    Config* cfg = qmsdk::Singleton<Config>::instance();
    cfg->load(qmsdk::Singleton<PathManager>::instance()->etcPath + "/config");
    Printer* p = qmsdk::Singleton<Printer>::instance();
    Restart r;
    QObject caseOnly; // the hub outlives the round; its listeners here do not
    QObject::connect(p, &Printer::sig_printerPrintContinue, &caseOnly, [&] { r.offered = true; });
    QObject::connect(p, &Printer::sig_powerLossNotice, &caseOnly, [&](int n) { r.notices.push_back(n); });
    p->checkPowerOffResume();
    FILESNAMESPACE::CPowerSavingModeFile::instance()->readFile(r.record);
    return r;
}

std::vector<std::string> numberedSince(const BoardSim& board, size_t from)
{
    std::vector<std::string> lines;
    const std::vector<std::string> all = board.transcript();
    for (size_t i = from; i < all.size(); ++i)
        if (all[i].rfind("HC N", 0) == 0)
            lines.push_back(all[i]);
    return lines;
}

// The operator said "Yes": the resumed job is cut at every replacement of its
// start. The restart offers the cut job again at its line each time.
TEST(JobStartCut, AResumeCutAtAnyReplacementIsOfferedAgainAtItsLine)
{
    SimRoot sim;
    BoardSim board(sim, {"--time-scale", "0"});
    ASSERT_TRUE(board.start());
    const std::string cutModel = model(20);
    int cuts = 0;
    for (int n = 1; n < 200; ++n) {
        SCOPED_TRACE("cut before replacement " + std::to_string(n));
        layOutCutJob(sim, cutModel);
        const size_t from = board.transcript().size();
        ChildProcess job("the resumed job");
        ASSERT_TRUE(runCut(job, sim, sim.path(kHistoryFile), n, true));
        if (!WIFSIGNALED(job.status())) {
            // Past its last replacement: the job resumed at its line.
            const std::vector<std::string> lines = numberedSince(board, from);
            ASSERT_FALSE(lines.empty()) << readFile(sim.path("/var/log/printjob.out"));
            EXPECT_EQ(lines.front().rfind("HC N" + std::to_string(kCutLine) + " ", 0), 0u) << lines.front();
            break;
        }
        ++cuts;
        // Cut once lines went, the record names the board's line since.
        const bool started = !numberedSince(board, from).empty();
        const Restart r = restart();
        EXPECT_TRUE(r.offered) << "not offered again; notices " << ::testing::PrintToString(r.notices);
        EXPECT_TRUE(r.notices.empty()) << ::testing::PrintToString(r.notices);
        if (started)
            EXPECT_GE(r.record.LineNum.toInt(), kCutLine);
        else
            EXPECT_EQ(r.record.LineNum, QString::number(kCutLine));
        EXPECT_EQ(r.record.FileName, QString::fromLatin1(kHistoryFile));
        if (HasFailure() || started)
            break;
    }
    EXPECT_GE(cuts, 3) << "the resume's start has fewer replacements than it should";
}

// After a failed job, a new model of the same name is started and cut at
// every replacement of its start. The failed job is offered only while its
// own model is still the history copy; once the new model is, the records
// name the new job (no line yet) and nothing is resumed. Never "another
// job" for a record that is the last one.
TEST(JobStartCut, ANewModelOfTheCutJobsNameCutAtAnyReplacementIsNeverResumedAtTheOldLine)
{
    SimRoot sim;
    BoardSim board(sim, {"--time-scale", "0"});
    ASSERT_TRUE(board.start());
    const std::string cutModel = model(20);
    const std::string newModel = model(77, "new");
    const std::string upload = sim.path("/data/model/cube.gcode");
    int cuts = 0;
    for (int n = 1; n < 200; ++n) {
        SCOPED_TRACE("cut before replacement " + std::to_string(n));
        layOutCutJob(sim, cutModel);
        writeFile(upload, newModel);
        const size_t from = board.transcript().size();
        ChildProcess job("the new job");
        ASSERT_TRUE(runCut(job, sim, upload, n, false));
        if (!WIFSIGNALED(job.status())) {
            // Past its last replacement: the new model printed from its
            // first line.
            const std::vector<std::string> lines = numberedSince(board, from);
            ASSERT_FALSE(lines.empty()) << readFile(sim.path("/var/log/printjob.out"));
            EXPECT_EQ(lines.front().rfind("HC N1 ", 0), 0u) << lines.front();
            break;
        }
        // Cut once lines of the new model went: its start is over.
        if (!numberedSince(board, from).empty())
            break;
        ++cuts;
        const bool oldModelFiled = readFile(sim.path(kHistoryFile)) == cutModel;
        const Restart r = restart();
        for (int notice : r.notices) {
            EXPECT_NE(notice, int(PowerLossOtherJob)) << "a whole record refused as another job's";
            // The new job was cut before any line of it: its record names
            // none, whatever its history copy holds by then.
            if (r.record.LineNum.isEmpty())
                EXPECT_EQ(notice, int(PowerLossNoLine)) << "a job cut before its first line refused for another reason";
        }
        if (r.offered) {
            EXPECT_TRUE(oldModelFiled) << "the failed job's line offered over the new model";
            EXPECT_EQ(r.record.LineNum, QString::number(kCutLine));
        }
        if (!oldModelFiled)
            EXPECT_FALSE(r.offered);
        if (HasFailure())
            break;
    }
    EXPECT_GE(cuts, 3) << "the job's start has fewer replacements than it should";
}

// The history copy of a cut job replaced while the printer was off by
// another model of its name: never resumed. Another size is told at the
// start (nothing heats); the same size with other bytes is found as the
// resumed job opens the file, before any line of it goes.
TEST(JobStartCut, ACutJobsFileWithAnotherContentIsRefusedWithItsReason)
{
    SimRoot sim;
    BoardSim board(sim, {"--time-scale", "0"});
    ASSERT_TRUE(board.start());
    const std::string cutModel = model(20);

    layOutCutJob(sim, cutModel);
    writeFile(sim.path(kHistoryFile), model(77, "longer"));
    const Restart bigger = restart();
    EXPECT_FALSE(bigger.offered);
    EXPECT_EQ(bigger.notices, std::vector<int>{int(PowerLossOtherContent)});

    layOutCutJob(sim, cutModel);
    std::string sameSize = model(21);
    ASSERT_EQ(sameSize.size(), cutModel.size());
    writeFile(sim.path(kHistoryFile), sameSize);
    const Restart same = restart();
    ASSERT_TRUE(same.offered) << ::testing::PrintToString(same.notices);
    const size_t from = board.transcript().size();
    ChildProcess job("the resumed job");
    ASSERT_TRUE(runCut(job, sim, sim.path(kHistoryFile), 0, true));
    EXPECT_TRUE(job.exitedWith(1)) << job.howItEnded();
    EXPECT_TRUE(numberedSince(board, from).empty()) << numberedSince(board, from).front();
    EXPECT_EQ(readFile(sim.path("/data/PowerOff")).find("LineNum:" + std::to_string(kCutLine) + "\r\n"), 14u)
        << "the record is kept";
    // Refused for its content (the operator hears it as the hub's notice).
    EXPECT_NE(readFile(sim.path("/var/log/printjob.out"))
                  .find("power-loss resume refused (" + std::to_string(int(PowerLossOtherContent)) + ")"),
              std::string::npos)
        << readFile(sim.path("/var/log/printjob.out"));
}

} // namespace ORVANE_TEST_UNIT
