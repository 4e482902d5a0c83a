// A job cut while it prints, then resumed by the program's next start on the
// abort-quit road (the version file asks for it, as after the program's
// death), each part in a process of its own on the same board: the first
// job is the headless print command, the resume the whole program. The
// board runs its moves in real time, so it holds lines when the power goes:
// its supply and the program's go at once (the board's cut-at kills the
// program as the line arrives, then restarts). The board's executed log says
// what ran: every line the board had not run at the cut runs in the resume,
// also when the power goes a second time during the resume (as it heats,
// homes or lands), after which the next start offers the job again at the
// same line. A job that ended (failed) is never taken up again unasked.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>
#include <QSettings>

#include "BoardSim.h"
#include "ChildProcess.h"
#include "Config.h"
#include "PathManager.h"
#include "PowerSavingModeFile.h"
#include "Printer.h"
#include "PrivateNetwork.h"
#include "SimRoot.h"
#include "VersionConfig.h"
#include "qmsdk/HostRoot.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace ORVANE_TEST_UNIT {

const int kMoves = 260;     // the job's moves, after its four lines of set-up
const int kCutLine = 150;   // the power goes as this line reaches the board
const int kLastLine = kMoves + 4;

// Short moves, each a few hundredths of a second on the board: it always
// holds a buffer of them.
std::string jobText()
{
    std::string text = ";right_extruder_material: PLA\nM104 S210\n;layer_count: 1\n;layer:0\n"
                       "G90\nM82\nG92 E0\nG1 Z0.3 F420\n";
    for (int k = 1; k <= kMoves; ++k)
        text += "G1 X" + std::to_string(10 + (k % 2) * 2) + " Y" + std::to_string(10 + k / 2) + " E"
                + std::to_string(k) + ".5 F6000\n";
    return text;
}

long long numberOf(const std::string& frame)
{
    return frame.rfind("HC N", 0) == 0 ? std::atoll(frame.c_str() + 4) : -1;
}

// The numbered lines of the executed log from entry `from` on.
std::set<long long> ranFrom(const std::vector<std::string>& executed, size_t from)
{
    std::set<long long> out;
    for (size_t i = from; i < executed.size(); ++i)
        if (numberOf(executed[i]) > 0)
            out.insert(numberOf(executed[i]));
    return out;
}

FILESNAMESPACE::AbortQuitRecord abortQuitRecord()
{
    FILESNAMESPACE::AbortQuitRecord r;
    FILESNAMESPACE::CPowerAbortQuitFile::instance()->readFile(r);
    return r;
}

FILESNAMESPACE::PowerOffRecord powerOffRecord()
{
    FILESNAMESPACE::PowerOffRecord r;
    FILESNAMESPACE::CPowerSavingModeFile::instance()->readFile(r);
    return r;
}

std::string describe(const FILESNAMESPACE::AbortQuitRecord& r)
{
    return "AbortFlag " + r.AbortFlag.toStdString() + ", line " + r.LineNum.toStdString() + ", board line "
           + r.BoardLine.toStdString() + ", file " + r.FileName.toStdString() + ", content "
           + r.Content.toStdString();
}

std::string describe(const FILESNAMESPACE::PowerOffRecord& r)
{
    return "PowerFlag " + r.PowerFlag.toStdString() + ", line " + r.LineNum.toStdString() + ", file "
           + r.FileName.toStdString() + ", content " + r.Content.toStdString();
}

// The machine: its board outlives every program started on it.
struct Machine {
    explicit Machine(bool powerLossProtection)
    {
        writeFile(root.path("/opt/etc/config"),
                  std::string("[Printer]\nPowerOff=") + (powerLossProtection ? "true" : "false") + "\n");
        writeFile(root.path("/data/model/cut.gcode"), jobText());
    }
    std::string programLog() const { return readFile(root.path("/data/log/orvane.log")); }
    std::string logTail() const
    {
        const std::string text = programLog();
        return text.size() > 8000 ? text.substr(text.size() - 8000) : text;
    }
    // The headless print command on the job.
    ::testing::AssertionResult startPrintJob(ChildProcess& job)
    {
        ChildLaunch launch;
        launch.program = std::string(ORVANE_BINARY_DIR) + "/sim/printjob/orvane-printjob";
        launch.args = {"--root", root.root(), "--temps", "210,0", root.path("/data/model/cut.gcode")};
        launch.stdoutPath = root.path("/var/log/printjob.out");
        launch.stderrPath = launch.stdoutPath;
        return job.start(launch);
    }
    // The whole program, started as after its own death: the version file
    // asks it to look for an aborted job.
    ::testing::AssertionResult startProgram(ChildProcess& program)
    {
        writeFile(root.path("/opt/version.cfg"), "[VersionInfo]\nAbortFlag=1\n");
        ChildLaunch launch;
        launch.program = root.path("/opt/app/bin/orvane");
        launch.env = {"QT_QPA_PLATFORM=offscreen"};
        launch.stdoutPath = root.path("/var/log/orvane.out");
        launch.stderrPath = launch.stdoutPath;
        return program.start(launch);
    }

    SimRoot root;
    // Moves in real time, heaters at once.
    BoardSim board{root, {"--time-scale", "1", "--heat-rate", "400,400"}};
};

// The first job, cut as line kCutLine reaches the board.
::testing::AssertionResult cutFirstJob(Machine& m)
{
    ChildProcess job("the print job");
    const ::testing::AssertionResult started = m.startPrintJob(job);
    if (!started)
        return started;
    const std::string armed = m.board.control("cut-at N" + std::to_string(kCutLine) + " " + std::to_string(job.pid()));
    if (armed != "ok")
        return ::testing::AssertionFailure() << "cut-at: " << armed;
    const ::testing::AssertionResult ended = job.wait(240000);
    if (!ended)
        return ended;
    if (!WIFSIGNALED(job.status()))
        return ::testing::AssertionFailure() << "the job " << job.howItEnded() << " before the cut: "
                                             << readFile(m.root.path("/var/log/printjob.out"));
    return ::testing::AssertionSuccess();
}

// When the power goes again during the resume: never, or as a line of
// this code reaches the board.
struct SecondCut {
    const char* name;
    const char* code; // nullptr: no second cut
};

const SecondCut kSecondCuts[] = {
    {"NoSecondCut", nullptr},
    {"WhileItHeats", "M136"},
    {"WhileItHomes", "G28"},
    {"WhileItLands", "M108"},
};

struct ResumeCase {
    bool powerLossProtection;
    SecondCut second;
};

class ResumeCut : public ::testing::TestWithParam<ResumeCase> {};

TEST_P(ResumeCut, EveryLineTheBoardHadNotRunAtTheCutRunsInTheResume)
{
    const ResumeCase& c = GetParam();
    if (!enterPrivateNetwork())
        GTEST_SKIP() << "needs root for a private network (port 8899)";
    Machine m(c.powerLossProtection);
    ASSERT_TRUE(m.board.start());
    ASSERT_TRUE(cutFirstJob(m));

    const std::vector<std::string> atCut = m.board.executed();
    const size_t restart = size_t(std::find(atCut.begin(), atCut.end(), "start") - atCut.begin());
    ASSERT_LT(restart, atCut.size()) << "the board did not restart";
    const std::set<long long> ranBefore = ranFrom(std::vector<std::string>(atCut.begin(), atCut.begin() + long(restart)), 0);
    ASSERT_FALSE(ranBefore.empty());
    const long long lastRun = *ranBefore.rbegin();
    const FILESNAMESPACE::AbortQuitRecord cut = abortQuitRecord();
    const FILESNAMESPACE::PowerOffRecord cutPower = powerOffRecord();
    // The premise: the board held lines it never ran, which the record
    // (the line being sent) is past.
    ASSERT_EQ(cut.AbortFlag, QStringLiteral("ON")) << describe(cut);
    ASSERT_GT(cut.LineNum.toLongLong(), lastRun + 1) << describe(cut);

    if (c.second.code) {
        ChildProcess resume("the resuming program");
        ASSERT_TRUE(m.startProgram(resume));
        ASSERT_EQ(m.board.control(std::string("cut-at ") + c.second.code + " " + std::to_string(resume.pid())), "ok");
        ASSERT_TRUE(resume.wait(240000)) << m.logTail();
        ASSERT_TRUE(WIFSIGNALED(resume.status())) << resume.howItEnded() << "\n" << m.logTail();
        // Nothing of the file ran: the cut came before the resume's first
        // line had run.
        const std::vector<std::string> now = m.board.executed();
        EXPECT_TRUE(ranFrom(now, restart + 1).empty());
        // The cut job's records are as the first cut left them: the next
        // start offers it again at the same line, on either road. The line
        // being sent may have moved on: the power goes as the board takes
        // the cut's line in, and a board slow to read has let the program
        // send the landing and file lines after it (recorded as sent, lost
        // with the restart). The board's confirmed line is the one the next
        // start lands on, as long as the line being sent is not before it.
        const FILESNAMESPACE::AbortQuitRecord again = abortQuitRecord();
        EXPECT_EQ(again.AbortFlag, QStringLiteral("ON")) << describe(again) << "\n" << m.logTail();
        EXPECT_EQ(again.BoardLine, cut.BoardLine) << describe(again) << "\n" << m.logTail();
        EXPECT_GE(again.LineNum.toLongLong(), cut.BoardLine.toLongLong())
            << describe(again) << " (first cut: " << describe(cut) << ")\n"
            << m.logTail();
        EXPECT_EQ(again.FileName, cut.FileName) << describe(again);
        EXPECT_EQ(again.Content, cut.Content) << describe(again);
        if (c.powerLossProtection) {
            const FILESNAMESPACE::PowerOffRecord power = powerOffRecord();
            EXPECT_EQ(power.PowerFlag, QStringLiteral("ON")) << describe(power);
            EXPECT_EQ(power.LineNum, cutPower.LineNum) << describe(power);
            EXPECT_EQ(power.FileName, cutPower.FileName) << describe(power);
            EXPECT_EQ(power.Content, cutPower.Content) << describe(power);
        }
        if (HasFailure())
            return;
    }

    // The resume runs to the job's end.
    const size_t resumedFrom = m.board.executed().size();
    ChildProcess resume("the resuming program");
    ASSERT_TRUE(m.startProgram(resume));
    const std::string last = "N" + std::to_string(kLastLine) + " ";
    const bool ended = waitFor([&] {
        const std::vector<std::string> now = m.board.executed();
        return std::any_of(now.begin() + long(resumedFrom), now.end(),
                           [&](const std::string& f) { return f.rfind("HC " + last, 0) == 0; });
    }, 240000);
    ASSERT_TRUE(ended) << m.logTail();
    // The landing's lift carries the number of the line before the one it
    // sends again (so the board's line tells the two apart): it lays nothing
    // of that line and is not counted as it.
    std::vector<std::string> afterResume = m.board.executed();
    for (size_t i = resumedFrom; i < afterResume.size(); ++i) {
        if (numberOf(afterResume[i]) <= 0)
            continue;
        const std::string lift = "HC N" + std::to_string(cut.BoardLine.toLongLong() - 1) + " G1 Z";
        if (afterResume[i].rfind(lift, 0) == 0 && afterResume[i].find_first_of("XYE", lift.size()) == std::string::npos)
            afterResume.erase(afterResume.begin() + long(i));
        break;
    }
    const std::set<long long> resumed = ranFrom(afterResume, resumedFrom);
    std::vector<long long> lost;
    for (long long n = lastRun + 1; n <= kLastLine; ++n)
        if (!resumed.count(n))
            lost.push_back(n);
    EXPECT_TRUE(lost.empty()) << lost.size() << " lines never ran, from N" << lost.front() << " (the board ran up to N"
                              << lastRun << " before the cut; the record named N" << cut.LineNum.toStdString()
                              << ", the board's confirmed line " << cut.BoardLine.toStdString() << ")";
    // Never from further back than the line the board confirmed.
    ASSERT_FALSE(resumed.empty());
    EXPECT_GE(*resumed.begin(), cut.BoardLine.toLongLong());
}

std::vector<ResumeCase> resumeCases()
{
    std::vector<ResumeCase> out;
    for (bool on : {true, false})
        for (const SecondCut& s : kSecondCuts)
            out.push_back({on, s});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Cuts, ResumeCut, ::testing::ValuesIn(resumeCases()),
                         [](const ::testing::TestParamInfo<ResumeCase>& i) {
                             return std::string(i.param.powerLossProtection ? "PowerOffOn" : "PowerOffOff")
                                    + i.param.second.name;
                         });

// A job that ended as failed (the board restarted under it) keeps its
// records for a resume the operator asks for; the program's next start on
// the abort-quit road does not take it up unasked: no print screen, no line
// of it goes, nothing heats but for the power-loss question, whose record
// stays.
class FailedJob : public ::testing::TestWithParam<bool> {};

TEST_P(FailedJob, IsNotPrintedAgainUnasked)
{
    const bool powerLossProtection = GetParam();
    if (!enterPrivateNetwork())
        GTEST_SKIP() << "needs root for a private network (port 8899)";
    Machine m(powerLossProtection);
    ASSERT_TRUE(m.board.start());
    ASSERT_EQ(m.board.control("restart-line " + std::to_string(kCutLine)), "ok");
    ChildProcess job("the print job");
    ASSERT_TRUE(m.startPrintJob(job));
    ASSERT_TRUE(job.wait(240000));
    ASSERT_TRUE(job.exitedWith(1)) << job.howItEnded() << ": " << readFile(m.root.path("/var/log/printjob.out"));
    const FILESNAMESPACE::AbortQuitRecord failed = abortQuitRecord();
    const FILESNAMESPACE::PowerOffRecord failedPower = powerOffRecord();
    ASSERT_GT(failed.LineNum.toLongLong(), 0) << describe(failed);
    ASSERT_FALSE(failed.FileName.isEmpty()) << describe(failed);

    const size_t mark = m.board.transcript().size();
    ChildProcess program("the program");
    ASSERT_TRUE(m.startProgram(program));
    // The start-up has decided (the print screen opens before this line).
    ASSERT_TRUE(waitFor([&] { return m.programLog().find("Printer is ok!") != std::string::npos; }, 120000))
        << m.logTail();
    EXPECT_EQ(m.programLog().find("Construct MainWidget"), std::string::npos) << m.logTail();
    const std::vector<std::string> t = m.board.transcript();
    for (size_t i = mark; i < t.size(); ++i) {
        EXPECT_NE(t[i].rfind("HC N", 0), 0u) << t[i];
        // With power-loss protection the start-up heats while it asks.
        if (!powerLossProtection)
            EXPECT_EQ(t[i].find("M136 S210"), std::string::npos) << t[i];
    }
    // What the power-loss question's resume needs stays (without the
    // protection the start-up resets the records, as it always does).
    if (powerLossProtection) {
        const FILESNAMESPACE::PowerOffRecord power = powerOffRecord();
        EXPECT_EQ(power.PowerFlag, QStringLiteral("ON")) << describe(power);
        EXPECT_EQ(power.LineNum, failedPower.LineNum) << describe(power);
        EXPECT_EQ(power.FileName, failedPower.FileName) << describe(power);
    }
}

INSTANTIATE_TEST_SUITE_P(PowerLossProtection, FailedJob, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return std::string(i.param ? "On" : "Off"); });

} // namespace
