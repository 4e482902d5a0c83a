// The program dies (SIGKILL) in a job while the board keeps its power: its
// homing, its place just over the part, a pause it stands in, its heat and
// its filament sensor. The first job is the headless print command on a
// homed board; the next start is the whole program on the abort-quit road,
// on the same board. The board's homing log says where the head stood at
// each G28 and its executed log what ran: no homing or move across at the
// part's height, every line of the file run exactly once, and nothing heats
// or moves while the sensor still reports a run-out.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "BoardSim.h"
#include "ChildProcess.h"
#include "PowerSavingModeFile.h"
#include "PrivateNetwork.h"
#include "SimRoot.h"

namespace ORVANE_TEST_UNIT {

const double kPartTop = 5.2; // the layer's height: the head stands on the part there
const int kMoves = 240;      // the job's moves, after its four lines of set-up
const int kSetUp = 4;
const int kLastLine = kMoves + kSetUp;
const int kLongLine = 150;   // a slow move: a pause stops the board inside it

// The file's numbered lines, in order: its set-up, then short moves over
// the part in absolute extrusion, one of them long and slow.
std::vector<std::string> printLines()
{
    std::vector<std::string> lines = {"G90", "M82", "G92 E0", "G1 Z5.2 F420"};
    for (int k = 1; k <= kMoves; ++k) {
        const int number = k + kSetUp;
        const std::string x = number == kLongLine ? "120" : std::to_string(60 + (k % 2) * 2);
        const std::string feed = number == kLongLine ? "600" : "6000";
        lines.push_back("G1 X" + x + " Y" + std::to_string(100 + k / 4) + " E" + std::to_string(k) + ".5 F" + feed);
    }
    return lines;
}

std::string jobText()
{
    std::string text = ";right_extruder_material: PLA\nM104 S210\n;layer_count: 1\n;layer:0\n";
    for (const std::string& line : printLines())
        text += line + "\n";
    return text;
}

// "HC N12 G1 X.." -> 12 and its text after the number; -1 for other frames.
long long numberOf(const std::string& frame, std::string* body = nullptr)
{
    if (frame.rfind("HC N", 0) != 0)
        return -1;
    const size_t blank = frame.find(' ', 4);
    if (body)
        *body = blank == std::string::npos ? std::string() : frame.substr(blank + 1);
    return std::atoll(frame.c_str() + 4);
}

// A value of the board's `state` answer ("Z" of "... Z:5.20 ..."), as text.
std::string stateValue(const std::string& state, const std::string& key)
{
    const size_t at = state.find(" " + key + ":");
    if (at == std::string::npos)
        return std::string();
    const size_t from = at + key.size() + 2;
    return state.substr(from, state.find(' ', from) - from);
}

// Whether a child has ended (a zombie not yet reaped, or gone): the wait
// for a state it should bring about ends with it.
bool ended(const ChildProcess& child)
{
    const std::string stat = readFile("/proc/" + std::to_string(child.pid()) + "/stat");
    const size_t close = stat.rfind(") ");
    return close == std::string::npos || stat.compare(close + 2, 1, "Z") == 0;
}

enum class Crash { MidPrint, DuringPause, DuringRunoutPause, DuringEndPark };
struct CrashCase {
    const char* name;
    Crash crash;
};
void PrintTo(const CrashCase& c, std::ostream* os) { *os << c.name; }

// The machine: its board has a supply of its own and outlives the program.
struct Machine {
    Machine()
    {
        writeFile(root.path("/opt/etc/config"), "[Printer]\nPowerOff=false\nFilamentR=true\n");
        writeFile(root.path("/data/model/crash.gcode"), jobText());
    }
    std::string programLog() const { return readFile(root.path("/data/log/orvane.log")); }
    std::string logTail() const
    {
        const std::string text = programLog();
        return text.size() > 8000 ? text.substr(text.size() - 8000) : text;
    }
    std::vector<std::string> homings() const
    {
        board.sync();
        return readLines(root.path("/var/log/board-homing.log"));
    }
    ::testing::AssertionResult startPrintJob(ChildProcess& job)
    {
        ChildLaunch launch;
        launch.program = std::string(ORVANE_BINARY_DIR) + "/sim/printjob/orvane-printjob";
        launch.args = {"--root", root.root(), "--temps", "210,0", "--home", root.path("/data/model/crash.gcode")};
        launch.stdoutPath = root.path("/var/log/printjob.out");
        launch.stderrPath = launch.stdoutPath;
        return job.start(launch);
    }
    // The whole program, started as after its own death.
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
    bool executedLine(int number) const
    {
        const std::string head = "HC N" + std::to_string(number) + " ";
        const std::vector<std::string> ran = board.executed();
        return std::any_of(ran.begin(), ran.end(), [&](const std::string& f) { return f.rfind(head, 0) == 0; });
    }

    SimRoot root;
    // Moves in real time, heaters at once.
    BoardSim board{root, {"--outlive", "--time-scale", "1", "--heat-rate", "400,400"}};
};

// The first job runs on a homed board and dies as the case asks: as it
// prints, or once the board paused by itself inside the long line (as on a
// run-out, its sensor reporting it in that case) and the job has parked.
::testing::AssertionResult crashFirstJob(Machine& m, Crash crash)
{
    ChildProcess job("the print job");
    if (crash == Crash::DuringRunoutPause && m.board.control("runout " + std::to_string(kLongLine)) != "ok")
        return ::testing::AssertionFailure() << "runout";
    // The job's lines stop two after the long one: none is written after
    // the board paused, and the board holds lines it drops.
    const bool paused = crash == Crash::DuringPause || crash == Crash::DuringRunoutPause;
    if (paused && m.board.control("hold-line " + std::to_string(kLongLine + 2)) != "ok")
        return ::testing::AssertionFailure() << "hold-line";
    const ::testing::AssertionResult started = m.startPrintJob(job);
    if (!started)
        return started;
    if (crash == Crash::MidPrint) {
        if (!waitFor([&] { return m.executedLine(kLongLine - 20) || ended(job); }, 240000))
            return ::testing::AssertionFailure() << "the job never reached N" << kLongLine - 20;
    } else if (crash == Crash::DuringEndPark) {
        // The park's first move, up to the top, runs for tens of seconds.
        const bool parking = waitFor([&] {
            const std::vector<std::string> sent = m.board.transcript();
            return std::any_of(sent.begin(), sent.end(), [](const std::string& l) {
                       return l.rfind("HC G1 Z", 0) == 0 && l.find(" F800") != std::string::npos;
                   })
                   || ended(job);
        }, 240000);
        if (!parking)
            return ::testing::AssertionFailure() << "the job never parked";
        const std::string state = m.board.control("state");
        if (stateValue(state, "moving") != "1")
            return ::testing::AssertionFailure() << "the park is over before the crash: " << state;
    } else {
        const bool inside = waitFor([&] {
            const std::string state = m.board.control("state");
            return (stateValue(state, "line") == std::to_string(kLongLine) && stateValue(state, "moving") == "1")
                   || ended(job);
        }, 240000);
        if (!inside)
            return ::testing::AssertionFailure() << "the board never ran the long line";
        if (m.board.control("out-of-turn M38") != "ok")
            return ::testing::AssertionFailure() << "out-of-turn M38";
        if (!waitFor([&] { return m.programLog().find("the board paused by itself: ") != std::string::npos
                                  || ended(job); }, 120000))
            return ::testing::AssertionFailure() << "the job never heard the pause";
        if (m.board.control("hold-line 0") != "ok")
            return ::testing::AssertionFailure() << "hold-line 0";
        // Parked: the parking lines went (logged after them) and the board
        // ran them and stands still.
        const bool parked = waitFor([&] {
            if (m.programLog().find("curzPos = ") == std::string::npos)
                return ended(job);
            const std::string state = m.board.control("state");
            return stateValue(state, "queued") == "0" && stateValue(state, "moving") == "0";
        }, 120000);
        if (!parked)
            return ::testing::AssertionFailure() << "the job never parked";
    }
    if (ended(job))
        return ::testing::AssertionFailure() << "the job ended before the crash: "
                                             << readFile(m.root.path("/var/log/printjob.out"));
    return job.kill();
}

class CrashStart : public ::testing::TestWithParam<CrashCase> {};

TEST_P(CrashStart, TheNextStartAsksTheBoardBeforeItHeatsOrMoves)
{
    const CrashCase& c = GetParam();
    if (!enterPrivateNetwork())
        GTEST_SKIP() << "needs root for a private network (port 8899)";
    Machine m;
    ASSERT_TRUE(m.board.start());
    ASSERT_TRUE(crashFirstJob(m, c.crash)) << m.logTail();

    // The board runs out what it held (the park's long move is the
    // program's to stop: the case looks at it as it is).
    if (c.crash != Crash::DuringEndPark)
        ASSERT_TRUE(waitFor([&] {
            const std::string state = m.board.control("state");
            return stateValue(state, "queued") == "0" && stateValue(state, "moving") == "0";
        }, 120000));
    // The premise: the board kept its homing and its place over the part
    // (parked above it after a pause), and the job's record.
    const std::string atCrash = m.board.control("state");
    ASSERT_EQ(stateValue(atCrash, "homed"), "XYZ") << atCrash;
    ASSERT_GE(std::atof(stateValue(atCrash, "Z").c_str()), kPartTop - 0.01) << atCrash;
    FILESNAMESPACE::AbortQuitRecord cut;
    FILESNAMESPACE::CPowerAbortQuitFile::instance()->readFile(cut);
    // A job at its end's park has ended: its record says so already.
    ASSERT_EQ(cut.AbortFlag, c.crash == Crash::DuringEndPark ? QStringLiteral("OFF") : QStringLiteral("ON"));
    const size_t transcriptMark = m.board.transcript().size();
    const size_t executedMark = m.board.executed().size();
    const size_t homingMark = m.homings().size();

    ChildProcess program("the resuming program");
    ASSERT_TRUE(m.startProgram(program));

    if (c.crash == Crash::DuringRunoutPause) {
        // The start holds the job for the operator, or prints: whichever
        // comes first is looked at.
        ASSERT_TRUE(waitFor([&] {
            return m.programLog().find("the board reports its filament run out") != std::string::npos
                   || m.board.transcript().size() > transcriptMark + 200
                   || m.programLog().find("abort-quit resume: ") != std::string::npos;
        }, 240000)) << m.logTail();
        ASSERT_TRUE(m.board.sync());
        const std::vector<std::string> sent = m.board.transcript();
        for (size_t i = transcriptMark; i < sent.size(); ++i) {
            const std::string& l = sent[i];
            EXPECT_EQ(l.rfind("HC N", 0), std::string::npos) << l;
            EXPECT_EQ(l.find("G28"), std::string::npos) << l;
            EXPECT_EQ(l.find("G1 "), std::string::npos) << l;
            for (const char* heat : {"M104 S", "M136 S", "M140 S", "M137 S"})
                if (l.find(heat) != std::string::npos)
                    EXPECT_NE(l.find(std::string(heat) + "0"), std::string::npos) << l;
        }
        // Nothing moved (the program's settings, lights and readings may go).
        const std::vector<std::string> ran = m.board.executed();
        for (size_t i = executedMark; i < ran.size(); ++i)
            EXPECT_TRUE(ran[i].rfind("HC N", 0) != 0 && ran[i].find("G1 ") == std::string::npos
                        && ran[i].find("G28") == std::string::npos)
                << ran[i];
        EXPECT_EQ(m.homings().size(), homingMark);
        // The job waits, its record as the crash left it.
        FILESNAMESPACE::AbortQuitRecord held;
        FILESNAMESPACE::CPowerAbortQuitFile::instance()->readFile(held);
        EXPECT_EQ(held.AbortFlag, QStringLiteral("ON"));
        EXPECT_EQ(held.LineNum, cut.LineNum);
        EXPECT_FALSE(ended(program));
        return;
    }

    if (c.crash == Crash::DuringEndPark) {
        // The job had ended: the start-up takes up nothing, and nothing of
        // the job runs again.
        ASSERT_TRUE(waitFor([&] { return m.programLog().find("Printer is ok!") != std::string::npos; }, 120000))
            << m.logTail();
        ASSERT_TRUE(m.board.sync());
        const std::vector<std::string> sent = m.board.transcript();
        for (size_t i = transcriptMark; i < sent.size(); ++i)
            EXPECT_EQ(sent[i].rfind("HC N", 0), std::string::npos) << sent[i];
        const std::vector<std::string> homings = m.homings();
        for (size_t i = homingMark; i < homings.size(); ++i)
            EXPECT_EQ(homings[i].find("homed:XYZ"), std::string::npos) << "a homing over the part: " << homings[i];
        return;
    }

    ASSERT_TRUE(waitFor([&] { return m.executedLine(kLastLine) || ended(program); }, 240000)) << m.logTail();
    ASSERT_TRUE(m.executedLine(kLastLine)) << program.howItEnded() << "\n" << m.logTail();

    // Every homing after the crash started clear of the part, or on a board
    // that knew no homing (and so no place).
    const std::vector<std::string> homings = m.homings();
    ASSERT_GT(homings.size(), homingMark);
    for (size_t i = homingMark; i < homings.size(); ++i) {
        std::string place = " " + homings[i];
        std::replace(place.begin(), place.end(), '\t', ' ');
        if (stateValue(place, "homed").rfind("-", 0) == 0)
            continue;
        EXPECT_GE(std::atof(stateValue(place, "Z").c_str()), kPartTop + 5) << "a homing at the part's height: "
                                                                          << homings[i];
    }
    // Nothing moved across before the first homing.
    const std::vector<std::string> ran = m.board.executed();
    for (size_t i = executedMark; i < ran.size() && ran[i].find("G28") == std::string::npos; ++i)
        EXPECT_TRUE(ran[i].find(" X") == std::string::npos && ran[i].find(" Y") == std::string::npos)
            << "moved across before homing: " << ran[i];

    // Each line of the file ran exactly once, over both programs (the
    // landing's lift carries the number of the line laid before it, with
    // its own text: a Z move at the landing's feed).
    std::map<long long, int> runs;
    for (const std::string& frame : ran) {
        std::string body;
        const long long n = numberOf(frame, &body);
        const bool landingLift = n > kSetUp && body.rfind("G1 Z", 0) == 0 && body.find(" X") == std::string::npos;
        if (n >= 1 && n <= kLastLine && !landingLift)
            ++runs[n];
    }
    std::vector<std::string> wrong;
    for (long long n = 1; n <= kLastLine; ++n)
        if (runs[n] != 1)
            wrong.push_back("N" + std::to_string(n) + " ran " + std::to_string(runs[n]) + " times");
    EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong) << "\n" << m.logTail();
}

const CrashCase kCrashes[] = {
    {"MidPrint", Crash::MidPrint},
    {"DuringPause", Crash::DuringPause},
    {"DuringRunoutPause", Crash::DuringRunoutPause},
    {"DuringEndPark", Crash::DuringEndPark},
};

INSTANTIATE_TEST_SUITE_P(Crashes, CrashStart, ::testing::ValuesIn(kCrashes),
                         [](const ::testing::TestParamInfo<CrashCase>& i) { return std::string(i.param.name); });

} // namespace ORVANE_TEST_UNIT
