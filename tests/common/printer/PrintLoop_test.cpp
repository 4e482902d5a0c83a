// The print-file loop against the simulated board: what reaches the board
// for a short file, the resume record before every line, layers, progress,
// levelling rewrites, pause with park, resume and replay, and the two resume
// modes started from record fixtures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <unistd.h>

#include "GxFixture.h"
#include "PrintRig.h"
#include "PrinterMonitor.h"
#include "qmsdk/HostRoot.h"

namespace ORVANE_TEST_UNIT {

using Lines = std::vector<std::string>;

// The lines of the short fixture as the board must get them (Config defaults:
// no presets, platform heat-hold 10 min, calibrated Z 600, X 175).
const Lines kShortPrint = {
    "M140 S60",           // temperature lines are rewritten and sent without a number
    "M104 S210 T0",
    "N1 G90",             // G28 is dropped, and takes no number
    "N2 M82",
    "N3 G92 E0",
    "N4 G1 Z0.3 F420",
    "N5 G1 X10 Y10 F3000",
    "N6 G1 X20 Y10 E1.5", // the long comment went, the move stays
    "N7 G1 X30 Y20 E2.5", // the lower-case line is not valid G-code
    "N8 M106 S128",
    "N9 G92 E0",
    "N10 G1 Z0.6 F420",
    "N11 G1 X10 Y20 E0.8",
    "N12 G1 X11",         // G91 and M18 are never sent: the relative move is made absolute
    "N13 G90",
    "N14 G1 X10 Y10 E1.2", // M104 S0 and M140 S0 are dropped by the temperature filter
    "N15 M107",
    "N16 M84",
    "M107",               // end of the loop
    "G1 Z600 F800",       // parking of the job
    "G1 X175 F4800",
    "G1 Y173 F4800",
};

Lines withoutPrefix(const Lines& lines, size_t from)
{
    return Lines(lines.begin() + std::min(from, lines.size()), lines.end());
}

long long numberOf(const std::string& line)
{
    static const QRegularExpression re(QStringLiteral("^N(\\d+) "));
    const auto m = re.match(QString::fromStdString(line));
    return m.hasMatch() ? m.captured(1).toLongLong() : -1;
}

long long maxNumber(const Lines& lines)
{
    long long n = 0;
    for (const auto& l : lines)
        n = std::max(n, numberOf(l));
    return n;
}

// A file of `moves` extruding moves that zigzag up Y, each extruding 1 mm
// further (move i ends at E i.5): long enough to pause in.
std::string zigzag(int moves)
{
    std::string text = "G90\nM82\nG92 E0\nG1 Z0.3 F420\n";
    for (int i = 1; i <= moves; ++i)
        text += "G1 X" + std::to_string(i % 2 ? 20 : 24) + " Y" + std::to_string(i) + " E" + std::to_string(i)
                + ".5 F3000\n";
    return text;
}

// The file printing on the board (moves take time) until the given line has
// reached it; then paused and parked. Status 6 alone is no pause: a job holds
// at a line the link refused in the same status, and a resume given then
// finds no pause to end. Parked is when the board has run the parking's last
// move (to the front, Y 173 under the default calibration) and the job
// waits in its pause.
bool pausedAfter(PrintRig& rig, const std::string& text, const std::string& boardLine)
{
    if (!rig.start())
        return false;
    rig.board.control("temp e 210");
    rig.board.control("temp b 60");
    rig.startJob(rig.fileWith("pause.gcode", text));
    if (!rig.waitBoardLine(boardLine))
        return false;
    rig.printer->pausePrint();
    return spinUntil([&] {
        const Lines done = rig.board.executed();
        return rig.printer->isPaused() && std::find(done.begin(), done.end(), "HC G1 Y173.00 F4800") != done.end();
    });
}

// The line the board was running when the pause stopped it, from its answer
// to M38 as the job logged it; -1 when there was none. Where the pause lands
// after the line it was asked at depends on how fast the link and the board
// go, so a case counts from this line, never from the line it paused at.
long long pausedLine(PrintRig& rig)
{
    static const QRegularExpression re(QStringLiteral("line--------- = Pause: N:(\\d+) "));
    const auto m = re.match(QString::fromStdString(rig.logText()));
    return m.hasMatch() ? m.captured(1).toLongLong() : -1;
}

TEST(PrintLoop, ShortFileReachesTheBoardAsExpected)
{
    PrintRig rig;
    ASSERT_TRUE(rig.start());
    std::vector<std::pair<int, int>> layers;
    std::vector<int> progress;
    std::vector<float> filament;
    QObject caseOnly; // the hub outlives the case; its listeners here do not
    QObject::connect(rig.printer, &Printer::sig_prinerCurrLayer, &caseOnly,
                     [&](int l, int t) { layers.emplace_back(l, t); });
    QObject::connect(rig.printer, &Printer::sig_printProgressChanged, &caseOnly,
                     [&](int p) { progress.push_back(p); });
    QObject::connect(rig.printer, &Printer::sig_printerPrintingFilamentUse, &caseOnly,
                     [&](int, float a) { filament.push_back(a); });

    const QString file = rig.fixture("short.gcode");
    EXPECT_EQ(rig.runJob(file), 0);
    EXPECT_EQ(rig.hcLines(), kShortPrint);
    EXPECT_EQ(layers, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));

    // Per mille of the lines read, rising to exactly 1000 at the end.
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 1000);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_LE(*std::max_element(progress.begin(), progress.end()), 1000);

    // Comments never touch the filament count: the ";TYPE:WALL-OUTER" before
    // "G92 E0" leaves 2.5 mm to carry over, and the last report holds it.
    ASSERT_FALSE(filament.empty());
    EXPECT_FLOAT_EQ(filament.back(), 2.5f);

    // The job ended cleanly: emergency stop after the loop, record reset,
    // the history holds the job's copy, the fan setting from M106 S128.
    const Lines cx = rig.cxCommands();
    EXPECT_NE(std::find(cx.begin(), cx.end(), "M112"), cx.end());
    const auto record = rig.abortQuit();
    EXPECT_EQ(record.AbortFlag, "OFF");
    EXPECT_EQ(record.LineNum, "0");
    EXPECT_EQ(record.LastExtruder, "-1");
    EXPECT_EQ(readFile(rig.sim.path("/data/model/history/short.gcode")),
              readFile(std::string(ORVANE_SOURCE_DIR) + "/tests/common/printer/gcode/short.gcode"));
    EXPECT_EQ(rig.config->FanRSpeed, 0); // M106 S128 stored 50, the M107 near the end 0
    EXPECT_NE(rig.logText().find("File lines: 33"), std::string::npos);
}

TEST(PrintLoop, ResumeRecordNamesEachLineBeforeItArrives)
{
    // The ready line is held and let go for short moments, so the loop
    // stands at it most of the time. At every look at a settled board (its
    // transcript the same before and after the look at the record), the
    // record, as the kernel holds it with no sync waited for, must name the
    // last line the board received or the one after it: never one behind.
    // The line is let go until the board has taken a line more: let go for
    // no longer than a turn of the control socket, it was mostly held again
    // before the link looked, and ten looks in eleven saw what the one
    // before had seen.
    PrintRig rig({"--time-scale", "0", "--ready", "hold"});
    ASSERT_TRUE(rig.start());
    std::string text = "G90\nG1 Z0.3 F420\n";
    for (int i = 0; i < 600; ++i)
        text += std::string(i % 2 ? "G1 X40" : "G1 X20") + " Y10 E" + std::to_string(i) + " F3000\n";
    rig.startJob(rig.fileWith("steps.gcode", text));
    int checked = 0, ahead = 0;
    while (!rig.done) {
        const Lines before = rig.hcLines();
        const auto record = rig.abortQuit();
        const Lines after = rig.hcLines();
        const long long last = maxNumber(after), named = record.LineNum.toLongLong();
        if (before.size() == after.size() && record.AbortFlag == "ON" && last > 0) {
            EXPECT_TRUE(named == last || named == last + 1) << "board " << last << ", record " << named;
            ++checked;
            ahead += named == last + 1;
        }
        rig.board.control("ready free");
        // Looked for without a pause, so the link mostly sends one line
        // before it is held again: every line is looked at, near enough.
        QElapsedTimer let;
        let.start();
        while (!rig.done && rig.hcLines().size() <= after.size() && let.elapsed() < 120000)
            QCoreApplication::processEvents();
        rig.board.control("ready hold");
        QCoreApplication::processEvents();
    }
    rig.board.control("ready free");
    EXPECT_EQ(rig.waitJob(), 0);
    EXPECT_GE(checked, 10);
    EXPECT_GE(ahead, 5); // the loop stood at the ready line with the next line recorded
}

TEST(PrintLoop, LevellingRewritesZFromTheGridAndCommentsNeverSetZ)
{
    PrintRig rig;
    Config* cfg = rig.config;
    cfg->LevelEn = true;
    cfg->Level25En = true;
    // The 25-point grid, the one in use: 0.1 at the nodes around the file's
    // moves gives the correction, and one node far from them (node 1, at
    // 135,105) gives the grid the spread that switches compensation on. The
    // 12-point grid stays flat: it is not the grid in use.
    QString Config::*const grid[] = {
        &Config::ZPos1,  &Config::ZPos2,  &Config::ZPos3,  &Config::ZPos4,  &Config::ZPos5,
        &Config::ZPos6,  &Config::ZPos7,  &Config::ZPos8,  &Config::ZPos9,  &Config::ZPos10,
        &Config::ZPos11, &Config::ZPos12, &Config::ZPos13, &Config::ZPos14, &Config::ZPos15,
        &Config::ZPos16, &Config::ZPos17, &Config::ZPos18, &Config::ZPos19, &Config::ZPos20,
        &Config::ZPos21, &Config::ZPos22, &Config::ZPos23, &Config::ZPos24, &Config::ZPos25};
    for (auto m : grid)
        cfg->*m = "0.1";
    cfg->ZPos1 = "0.5";
    ASSERT_TRUE(rig.start());
    EXPECT_EQ(rig.runJob(rig.fixture("short.gcode")), 0);
    const Lines expected = {
        "M140 S60",
        "M104 S210 T0",
        "N1 G90",
        "N2 M82",
        "N3 G92 E0",
        "N4 G1 Z0.40 F420",
        "N5 G1 X10 Y10 Z0.40 F3000",
        "N6 G1 X20 Y10 Z0.4 E1.5",
        "N7 G1 X30 Y20 Z0.4 E2.5", // the comment ";G1 Z5 ..." above it changed nothing
        "N8 M106 S128",
        "N9 G92 E0",
        "N10 G1 Z0.70 F420",
        "N11 G1 X10 Y20 Z0.7 E0.8",
        "N12 G1 X11",
        "N13 G90",
        "N14 G1 X10 Y10 Z0.7 E1.2",
        "N15 M107",
        "N16 M84",
        "M107",
        "G1 Z600 F800",
        "G1 X175 F4800",
        "G1 Y173 F4800",
    };
    EXPECT_EQ(rig.hcLines(), expected);
}

TEST(PrintLoop, PauseParksAndResumeReplaysFromThePausedLine)
{
    // Moves that take time, so the board holds lines when it is paused and
    // drops them; the replay must send them again from the paused line.
    const std::string text = zigzag(300);
    PrintRig rig({"--time-scale", "1"});
    ASSERT_TRUE(pausedAfter(rig, text, "HC N40 G1 X24 Y36 E36.5 F3000"));
    const Lines atPause = rig.hcLines();

    // The board's answer to M38, as the hub stored it.
    const std::string log = rig.logText();
    const size_t at = log.find("line--------- = ");
    ASSERT_NE(at, std::string::npos);
    std::string rest = log.substr(at + 16);
    rest = rest.substr(0, std::min({rest.find('\r'), rest.find('\n'), rest.find("[INFOR]")}));
    const QString answer = QString::fromStdString(rest);
    const QStringList p = answer.split(QRegularExpression("[ :]"), Qt::SkipEmptyParts);
    ASSERT_GE(p.size(), 17) << answer.toStdString();
    const long long k = p[2].toLongLong();
    const float x = p[6].toFloat(), y = p[10].toFloat(), z = p[12].toFloat(), e = p[14].toFloat();
    const int feed = p[4].toInt();
    ASSERT_GT(k, 0);

    // Parking: lift by 10 mm (the calibrated Z is far above), then Y to the front.
    long long lastSent = 0;
    size_t parkAt = 0;
    for (size_t i = 0; i < atPause.size(); ++i)
        if (numberOf(atPause[i]) > 0) {
            lastSent = numberOf(atPause[i]);
            parkAt = i + 1;
        }
    EXPECT_EQ(withoutPrefix(atPause, parkAt),
              (Lines{"G1 Z" + QString::number(double(z + 10), 'g', 6).toStdString() + " F420", "G1 Y173.00 F4800"}));
    EXPECT_LT(k, lastSent); // the board was still working through held lines

    rig.printer->continuePrint();
    ASSERT_TRUE(spinUntil([&] { return rig.hcLines().size() > atPause.size() + 10 + size_t(lastSent - k); }));
    const std::string E = QString::number(e, 'f', 4).toStdString();
    Lines expected = {
        "G92 E" + E,
        "G1 E" + QString::number(e + 3, 'f', 4).toStdString() + " F1200",
        "G92 E" + E,
        "G1 Y" + QString::number(y, 'f', 2).toStdString() + " F4800",
        "G1 Z" + QString::number(z, 'f', 2).toStdString() + " F400",
        "G1 E" + QString::number(e + 1, 'f', 4).toStdString() + " F1200",
        "G92 E" + E,
        "G1 X" + QString::number(x, 'f', 2).toStdString() + " Y" + QString::number(y, 'f', 2).toStdString()
            + " E" + E + " F3000",
        "G1 F" + std::to_string(feed),
    };
    const Lines resumed = withoutPrefix(rig.hcLines(), atPause.size());
    ASSERT_GE(resumed.size(), expected.size());
    EXPECT_EQ(Lines(resumed.begin(), resumed.begin() + expected.size()), expected);
    // Then every line from the paused one to the last sent, in order, and on.
    for (long long n = k; n <= lastSent + 1; ++n) {
        const size_t i = expected.size() + size_t(n - k);
        ASSERT_LT(i, resumed.size());
        EXPECT_EQ(numberOf(resumed[i]), n) << resumed[i];
    }
    rig.work->stopPrint();
    EXPECT_EQ(rig.waitJob(), -1);
}

// Line n of a file of relative moves (four lines of set-up, then move i at
// line i + 4, each laying 0.5 mm) as the board runs it.
std::string relativeMove(long long n)
{
    const long long i = n - 4;
    return "HC N" + std::to_string(n) + " G1 X" + std::to_string(i % 2 ? 20 : 24) + " Y" + std::to_string(i)
           + " E0.5 F3000";
}

// A pause in relative extrusion (M83): the priming and the way back after
// the pause are absolute E moves from the position the board reported, so
// they must be made in absolute extrusion, and the file's M83 must hold again
// for the replayed lines.
TEST(PrintLoop, PauseInRelativeExtrusionPrimesAndReplaysWithTheRightFilament)
{
    std::string text = "G90\nM83\nG92 E0\nG1 Z0.3 F420\n";
    for (int i = 1; i <= 300; ++i)
        text += "G1 X" + std::to_string(i % 2 ? 20 : 24) + " Y" + std::to_string(i) + " E0.5 F3000\n";
    // A short board buffer: the job cannot run far ahead of the board, so
    // the pause lands well inside the file however late the M38 goes.
    PrintRig rig({"--time-scale", "1", "--buffer", "16"});
    ASSERT_TRUE(pausedAfter(rig, text, "HC N40 G1 X24 Y36 E0.5 F3000"));
    const long long paused = pausedLine(rig);
    ASSERT_GT(paused, 0) << rig.logText();
    ASSERT_LE(paused + 20, 304) << "the pause landed too near the file's end to see the replay";
    const size_t laidAtPause = rig.board.filament().size();
    rig.printer->continuePrint();
    // Resumed: the replay has gone 20 lines past the line the pause came at.
    const long long upTo = paused + 20;
    const std::string past = relativeMove(upTo);
    ASSERT_TRUE(spinUntil([&] {
        const Lines done = rig.board.executed();
        return std::find(done.begin(), done.end(), past) != done.end();
    }));
    rig.work->stopPrint();
    EXPECT_EQ(rig.waitJob(), -1);

    // Every line up to the one the replay passed lays its 0.5 mm once: the
    // one the pause cut short lays the part it owed after the pause.
    const auto laid = rig.board.filament();
    std::map<long long, double> perLine;
    std::vector<double> unnumbered;
    for (size_t i = 0; i < laid.size(); ++i) {
        if (laid[i].frame.rfind("HC N", 0) == 0)
            perLine[numberOf(laid[i].frame.substr(3))] += laid[i].mm;
        else if (i >= laidAtPause)
            unnumbered.push_back(std::round(laid[i].mm * 1000) / 1000);
    }
    for (long long n = 5; n <= upTo; ++n)
        EXPECT_NEAR(perLine[n], 0.5, 1e-4) << "line " << n;
    // Prime 3 mm, back in Y and Z, 1 mm, back to the paused point and the
    // replay's feed with none.
    EXPECT_EQ(unnumbered, (std::vector<double>{3, 0, 0, 1, 0, 0}));
}

// A board that holds more lines than the job keeps for a replay (here it
// takes the whole file at once) and is paused in an early line: the lines
// from that one to the oldest kept were dropped by the board and cannot be
// sent again. The job does not resume after them as if they had run: it
// ends as failed, sends no line of the file after the pause, and its record
// names the paused line, from which the operator can resume.
TEST(PrintLoop, APauseAtALineNoLongerKeptEndsTheJobAtThatLine)
{
    const std::string text = zigzag(300);
    PrintRig rig({"--time-scale", "0.1", "--buffer", "400"});
    ASSERT_TRUE(rig.start());
    rig.board.control("temp e 210");
    rig.board.control("temp b 60");
    rig.startJob(rig.fileWith("pause.gcode", text));
    // Every line is on the board while it runs its first moves.
    ASSERT_TRUE(rig.waitBoardLine("HC N304 G1 X24 Y300 E300.5 F3000"));
    const size_t asked = rig.board.transcript().size();
    rig.printer->pausePrint();
    EXPECT_EQ(rig.waitJob(), -1);
    const long long paused = pausedLine(rig);
    ASSERT_GT(paused, 0) << rig.logText();
    ASSERT_LT(paused, 44) << "the pause came too late to fall before the kept lines";
    const Lines t = rig.board.transcript();
    for (size_t i = asked; i < t.size(); ++i)
        EXPECT_NE(t[i].rfind("HC N", 0), 0u) << "a line of the file went after the pause: " << t[i];
    EXPECT_EQ(rig.abortQuit().LineNum.toStdString(), std::to_string(paused));
    EXPECT_TRUE(rig.printer->jobLostBoard());
}

// The poller asks the board for the pause line again while none has come
// back; a request still standing when the answer arrives must never go out
// later. Here the answer reaches the job only after the repeated request was
// made (the event loop that delivers it is held), and the poller, slowed
// after each pause request, sends again only once the resume's priming and
// way back are on the board, which moves slowly meanwhile so it still holds
// them: a second M38 would drop them while the numbered replay goes on.
TEST(PrintLoop, PauseRequestRepeatedBeforeTheAnswerNeverDropsTheResumeLines)
{
    std::string text = "G90\nM83\nG92 E0\nG1 Z0.3 F420\n";
    for (int i = 1; i <= 300; ++i)
        text += "G1 X" + std::to_string(i % 2 ? 20 : 24) + " Y" + std::to_string(i) + " E0.5 F3000\n";
    // Room on the board for the parking, the priming and the way back.
    PrintRig rig({"--time-scale", "1", "--buffer", "16"});
    ASSERT_TRUE(rig.start());
    rig.printer->monitor()->setIntervals(200, 4000);
    rig.board.control("temp e 210");
    rig.board.control("temp b 60");
    rig.startJob(rig.fileWith("pause.gcode", text));
    ASSERT_TRUE(rig.waitBoardLine("HC N40 G1 X24 Y36 E0.5 F3000"));
    const auto count = [](const std::vector<std::string>& lines, const std::string& line) {
        return size_t(std::count(lines.begin(), lines.end(), line));
    };
    const auto passes = [&] {
        const std::string log = rig.logText();
        size_t n = 0;
        for (size_t at = log.find("--->m_pauseRow="); at != std::string::npos; at = log.find("--->m_pauseRow=", at + 1))
            ++n;
        return n;
    };
    const size_t passesBefore = passes();
    const size_t asksBefore = count(rig.board.transcript(), "CX M38");
    rig.printer->pausePrint();

    // Without running the event loop: the board got the request, and then
    // the job asked again (its request every sixth pass, logged at the next).
    ASSERT_TRUE(waitFor([&] { return count(rig.board.transcript(), "CX M38") > asksBefore; }));
    // The board, stopped, now holds what comes next while it moves.
    ASSERT_EQ(rig.board.control("time-scale 0.001"), "ok");
    const size_t seen = passes() - passesBefore;
    const size_t repeatAt = (seen / 6 + 1) * 6;
    ASSERT_TRUE(waitFor([&] { return passes() - passesBefore > repeatAt; }));
    const size_t laidAtPause = rig.board.filament().size();

    // The answer arrives; parking goes out, and the resume follows at once.
    ASSERT_TRUE(rig.waitLog("line--------- = "));
    const long long paused = pausedLine(rig);
    ASSERT_GT(paused, 0) << rig.logText();
    ASSERT_LE(paused + 20, 304) << "the pause landed too near the file's end to see the replay";
    ASSERT_TRUE(rig.waitBoardLine("HC G1 Y173.00 F4800"));
    rig.printer->continuePrint();
    const auto lastPriming = [&] {
        const Lines hc = rig.hcLines();
        return std::find(hc.begin(), hc.end(), "M83") != hc.end();
    };
    ASSERT_TRUE(spinUntil(lastPriming));
    // The poller's next ordinary cycle after the priming: any repeated
    // request would have been written before it.
    const size_t primedAt = rig.board.transcript().size();
    ASSERT_TRUE(spinUntil([&] {
        const auto t = rig.board.transcript();
        return std::find(t.begin() + long(std::min(primedAt, t.size())), t.end(), "CX M105") != t.end();
    }));
    const auto t = rig.board.transcript();
    EXPECT_EQ(count(Lines(t.begin() + long(primedAt), t.end()), "CX M38"), 0u);
    ASSERT_EQ(rig.board.control("time-scale 1"), "ok");

    // The replay goes on 20 lines past the line the pause came at.
    ASSERT_TRUE(spinUntil([&] {
        const Lines done = rig.board.executed();
        return std::find(done.begin(), done.end(), relativeMove(paused + 20)) != done.end();
    }));
    rig.work->stopPrint();
    EXPECT_EQ(rig.waitJob(), -1);

    const auto laid = rig.board.filament();
    std::vector<double> unnumbered;
    for (size_t i = laidAtPause; i < laid.size(); ++i)
        if (laid[i].frame.rfind("HC N", 0) != 0)
            unnumbered.push_back(std::round(laid[i].mm * 1000) / 1000);
    // The parking (lift, front), then the priming and the way back.
    EXPECT_EQ(unnumbered, (std::vector<double>{0, 0, 3, 0, 0, 1, 0, 0}));
}

// A "not moving" report from before the resume's way back, handed to the hub
// only after the way back was written (a GUI thread that stalls on a loaded
// machine), ends no wait: the job prints again only once the board, asked
// after the way back, holds nothing and stands still, never while the head
// is still on its way; and an abort while it is on its way ends the wait.
enum class WayBack { HeadBack, AbortOnTheWay };
void PrintTo(WayBack w, std::ostream* os) { *os << (w == WayBack::HeadBack ? "HeadBack" : "AbortOnTheWay"); }
class PauseResume : public ::testing::TestWithParam<WayBack> {};

TEST_P(PauseResume, AStaleStillReportEndsNoWait)
{
    const std::string text = zigzag(300);
    PrintRig rig({"--time-scale", "1"});
    ASSERT_TRUE(pausedAfter(rig, text, "HC N40 G1 X24 Y36 E36.5 F3000"));
    const size_t atPause = rig.hcLines().size();
    // True once the board has received the queries in this order since line `at`.
    const auto askedSince = [&](size_t at, const Lines& queries) {
        const Lines t = rig.board.transcript();
        size_t next = 0;
        for (size_t i = std::min(at, t.size()); i < t.size() && next < queries.size(); ++i)
            next += t[i] == queries[next] ? 1 : 0;
        return next == queries.size();
    };

    // The GUI thread stalls from here on (no event is handled) while the
    // parked board answers a poll cycle's motion and buffer questions: it
    // stands still.
    const size_t from = rig.board.transcript().size();
    ASSERT_TRUE(waitFor([&] { return askedSince(from, {"CX M121", "CX M120", "CX M128"}); }));
    // No later motion report comes; the way back takes seconds.
    ASSERT_EQ(rig.board.control("answer M121 none"), "ok");
    ASSERT_EQ(rig.board.control("time-scale 0.5"), "ok");
    rig.printer->continuePrint();
    // Priming, back in Y and Z, priming again, back to the paused point.
    ASSERT_TRUE(waitFor([&] { return rig.hcLines().size() >= atPause + 8; }));
    const std::string wayBack = "HC " + rig.hcLines()[atPause + 7];
    ASSERT_EQ(wayBack.rfind("HC G1 X", 0), 0u) << wayBack;
    if (GetParam() == WayBack::AbortOnTheWay) {
        // The rest of the way back takes the board hours.
        ASSERT_EQ(rig.board.control("time-scale 0.0001"), "ok");
    }
    // The stall ends: the still report reaches the hub now.
    QCoreApplication::processEvents();

    if (GetParam() == WayBack::HeadBack) {
        ASSERT_TRUE(spinUntil([&] { return rig.printer->isPrinting() || rig.done; }));
        const Lines ran = rig.board.executed();
        EXPECT_NE(std::find(ran.begin(), ran.end(), wayBack), ran.end())
            << "printing again before the board ran " << wayBack;
        ASSERT_EQ(rig.board.control("answer M121 normal"), "ok");
        ASSERT_EQ(rig.board.control("time-scale 1"), "ok");
        // The replay goes on past the paused line.
        const long long n = pausedLine(rig) + 5, i = n - 4;
        EXPECT_TRUE(rig.board.waitExecuted("HC N" + std::to_string(n) + " G1 X" + std::to_string(i % 2 ? 20 : 24) + " Y"
                                           + std::to_string(i) + " E" + std::to_string(i) + ".5 F3000"));
    } else {
        // Two poll cycles on (the old report long handled), the head is still
        // on its way and the job still waits for it.
        const size_t handled = rig.board.transcript().size();
        ASSERT_TRUE(spinUntil([&] { return askedSince(handled, {"CX M128", "CX M128"}); }));
        EXPECT_EQ(rig.printer->status(), 6);
        const Lines ran = rig.board.executed();
        EXPECT_EQ(std::find(ran.begin(), ran.end(), wayBack), ran.end());
    }
    rig.work->stopPrint();
    EXPECT_EQ(rig.waitJob(), -1);
    if (GetParam() == WayBack::AbortOnTheWay) {
        // Nothing of the replay went after the way back.
        for (const std::string& line : withoutPrefix(rig.hcLines(), atPause + 8))
            EXPECT_EQ(numberOf(line), -1) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(PrintLoop, PauseResume, ::testing::Values(WayBack::HeadBack, WayBack::AbortOnTheWay),
                         [](const ::testing::TestParamInfo<WayBack>& info) {
                             return ::testing::PrintToString(info.param);
                         });

// The board hangs for a second and a half as the resume's way back reaches
// it (its first G92), dropping what comes meanwhile; asked where it stands,
// it names the paused line, which no line since the pause carries. The job
// parks again from that line and comes back: the board ends with the whole
// way back, in order, before the replay, which prints on past the paused
// line, every numbered line once.
TEST(PrintLoop, AHangAsTheWayBackGoesParksAgainAndPrintsOn)
{
    const std::string text = zigzag(300);
    PrintRig rig({"--time-scale", "1"});
    ASSERT_TRUE(pausedAfter(rig, text, "HC N40 G1 X24 Y36 E36.5 F3000"));
    const size_t atPause = rig.hcLines().size();
    const long long paused = pausedLine(rig);
    ASSERT_GT(paused, 0) << rig.logText();
    ASSERT_EQ(rig.board.control("hang-at G92 1500"), "ok");
    rig.printer->continuePrint();

    const long long n = paused + 5, i = n - 4;
    const std::string pastPause = "HC N" + std::to_string(n) + " G1 X" + std::to_string(i % 2 ? 20 : 24) + " Y"
                                  + std::to_string(i) + " E" + std::to_string(i) + ".5 F3000";
    ASSERT_TRUE(spinUntil([&] {
        const Lines ran = rig.board.executed();
        return rig.done || std::find(ran.begin(), ran.end(), pastPause) != ran.end();
    }));
    ASSERT_FALSE(rig.done) << "the job ended: " << rig.jobAccount();
    // Priming, back in Y and Z, priming again, back to the paused point: as
    // written first after the pause.
    const Lines sent = rig.hcLines();
    ASSERT_GE(sent.size(), atPause + 8);
    Lines wayBack;
    for (size_t k = atPause; k < atPause + 8; ++k)
        wayBack.push_back("HC " + sent[k]);
    ASSERT_EQ(wayBack.back().rfind("HC G1 X", 0), 0u) << wayBack.back();

    const Lines ran = rig.board.executed();
    const auto park = std::find(ran.begin(), ran.end(), "HC G1 Y173.00 F4800");
    ASSERT_NE(park, ran.end());
    const auto firstReplayed = std::find_if(park, ran.end(), [](const std::string& f) { return numberOf(f.substr(3)) > 0; });
    ASSERT_NE(firstReplayed, ran.end());
    // The last way back before the replay came whole, from the parked head.
    const auto back = std::find(std::make_reverse_iterator(firstReplayed), ran.rend(), wayBack.back());
    ASSERT_NE(back, ran.rend());
    const auto end = back.base();
    ASSERT_GE(end - park, 9);
    EXPECT_EQ(Lines(end - 8, end), wayBack) << rig.jobAccount();
    EXPECT_EQ(*(end - 9), "HC G1 Y173.00 F4800") << "primed away from the parking";
    long long last = 0;
    for (auto it = firstReplayed; it != ran.end(); ++it) {
        const long long k = numberOf(it->substr(3));
        if (k > 0) {
            EXPECT_EQ(k, last == 0 ? paused : last + 1) << "the replay skipped or repeated a line: " << *it;
            last = k;
        }
    }
    rig.work->stopPrint();
    EXPECT_EQ(rig.waitJob(), -1);
}

// The screen's pause first makes the link refuse the job's lines, then
// raises the pause itself: a line refused in between is the pause beginning,
// not a lost link (no hold shown as "Paused" before the head is parked, no
// board reported lost).
TEST(PrintLoop, ALineRefusedAsTheOperatorsPauseBeginsIsNoLostLink)
{
    const std::string text = zigzag(300);
    PrintRig rig({"--time-scale", "1"});
    ASSERT_TRUE(rig.start());
    rig.board.control("temp e 210");
    rig.board.control("temp b 60");
    rig.startJob(rig.fileWith("pause.gcode", text));
    ASSERT_TRUE(rig.waitBoardLine("HC N20 G1 X24 Y16 E16.5 F3000"));
    // The link refuses lines from here; the board runs out of lines meanwhile.
    rig.printer->setUserPause(true);
    const size_t from = rig.board.transcript().size();
    ASSERT_TRUE(spinUntil([&] {
        const Lines t = rig.board.transcript();
        return std::count(t.begin() + long(std::min(from, t.size())), t.end(), "CX M128") >= 3;
    }));
    EXPECT_EQ(rig.printer->boardLoss(), int(Printer::BoardFine));
    EXPECT_EQ(rig.printer->status(), 4);
    EXPECT_EQ(rig.logText().find("job held at it"), std::string::npos);
    // The pause itself follows, and the job pauses, resumes and goes on.
    rig.printer->pausePrint();
    ASSERT_TRUE(spinUntil([&] { return rig.printer->isPaused(); }));
    rig.printer->continuePrint();
    EXPECT_TRUE(rig.board.waitExecuted("HC N45 G1 X20 Y41 E41.5 F3000"));
    rig.work->stopPrint();
    EXPECT_EQ(rig.waitJob(), -1);
}

TEST(PrintLoop, PauseWithoutMotionStillReachesPaused)
{
    // With instant moves the board stands still at every report: the pause
    // must not wait for motion it never sees, and neither must the resume.
    std::string text = "G90\nG1 Z0.3 F420\n";
    for (int i = 1; i <= 3000; ++i)
        text += "G1 X" + std::to_string(i % 100) + " Y10 E" + std::to_string(i) + " F3000\n";
    PrintRig rig;
    ASSERT_TRUE(rig.start());
    rig.startJob(rig.fileWith("instant.gcode", text));
    ASSERT_TRUE(rig.waitBoardLine("HC N20 G1 X18 Y10 E18 F3000"));
    rig.printer->pausePrint();
    ASSERT_TRUE(spinUntil([&] { return rig.printer->isPaused(); }));
    rig.printer->continuePrint();
    ASSERT_TRUE(spinUntil([&] { return rig.printer->isPrinting() || rig.done; }));
    EXPECT_EQ(rig.waitJob(120000), 0);
    // Every numbered line reached the board, in order, the replayed ones twice.
    long long expectNext = 1;
    for (const auto& l : rig.hcLines()) {
        const long long n = numberOf(l);
        if (n < 0)
            continue;
        EXPECT_LE(n, expectNext) << l;
        expectNext = std::max(expectNext, n + 1);
    }
    EXPECT_EQ(expectNext, 3003);
}

TEST(PrintLoop, AbortQuitResumeStartsAtTheRecordedLine)
{
    PrintRig rig;
    ASSERT_TRUE(rig.start());
    const QString file = rig.fixture("short.gcode", "/data/model/history");
    FILESNAMESPACE::AbortQuitRecord rec = FILESNAMESPACE::CPowerAbortQuitFile::defaultRecord();
    rec.AbortFlag = "ON";
    rec.LineNum = "10";
    rec.FileName = file;
    rec.CurExtruder = "0";
    ASSERT_GT(FILESNAMESPACE::CPowerAbortQuitFile::instance()->writeFile(rec), 0);
    rig.printer->setAbortQuitFlag(true);
    std::vector<int> statuses;
    QObject caseOnly; // the hub outlives the case; its listeners here do not
    QObject::connect(rig.printer, &Printer::sig_printerStatusChanged, &caseOnly,
                     [&](int s, int) { statuses.push_back(s); });
    EXPECT_EQ(rig.runJob(file), 0);
    // No temperature lines (the heaters are the job's own already). The
    // board, homed by the print screen before the job (it may have restarted
    // while the program was down), said it started no line: the head comes
    // back onto the part from above to where the file had it before line 10
    // (the end of line 7, at the first layer's height), the nozzle primed,
    // in the state the file had set up there (absolute moves, tool,
    // extrusion mode, E after line 9's "G92 E0", line 8's fan, the feed of
    // line 5); then the print as without the cut, line 10 once.
    const auto n10 = std::find(kShortPrint.begin(), kShortPrint.end(), "N10 G1 Z0.6 F420");
    Lines expected = {"G90",           "M108 T0",       "M82",       "N9 G1 Z5.30 F420", "G92 E0.00",
                      "G1 X30 Y20 F6000", "G1 Z0.30 F420", "G1 E4.00 F1800", "G92 E0.00",        "M106 S128",
                      "G1 F3000"};
    expected.insert(expected.end(), n10, kShortPrint.end());
    EXPECT_EQ(rig.hcLines(), expected);
    // Skipping to the line shows as status 8, then printing (4).
    auto s8 = std::find(statuses.begin(), statuses.end(), 8);
    ASSERT_NE(s8, statuses.end());
    EXPECT_NE(std::find(s8, statuses.end(), 4), statuses.end());
    const Lines cx = rig.cxCommands();
    EXPECT_NE(std::find(cx.begin(), cx.end(), "M44 R1.0"), cx.end());
    EXPECT_FALSE(rig.printer->abortQuitFlag());
    EXPECT_EQ(rig.abortQuit().AbortFlag, "OFF");
}

TEST(PrintLoop, PowerLossResumeReturnsToTheRecordedLine)
{
    PrintRig rig;
    Config* cfg = rig.config;
    cfg->PowerOff = true;
    cfg->PrintingPowerOff = true;
    cfg->saveSystem();
    cfg->savePrinter();
    ASSERT_TRUE(rig.start());
    const QString file = rig.fixture("short.gcode", "/data/model/history");
    FILESNAMESPACE::PowerOffRecord rec = FILESNAMESPACE::CPowerSavingModeFile::defaultRecord();
    rec.PowerFlag = "ON";
    rec.LineNum = "5";
    rec.FileName = qmsdk::printerPath(file); // the record names the file as the printer sees it
    rec.TempRight = 210;
    rec.TempPlat = 60;
    rec.Speed = 100;
    ASSERT_GT(FILESNAMESPACE::CPowerSavingModeFile::instance()->writeFile(rec), 0);
    rig.grantPowerOffResume(file); // the operator's "Yes"
    EXPECT_EQ(rig.runJob(file), 0);
    Lines expected = {
        "M104 S210 T0", // the platform line is not sent again, the extruder line is
        "G90",          // the way back is absolute, from the file's tool
        "M108 T0",
        "M82",
        "N4 G1 Z5.30 F420", // the lift carries the line before the one sent again
        "G92 E0.00",
        "G1 X10 Y10 F6000",
        "G1 Z0.30 F420",
        "G1 E4.00 F1800",
        "G92 E0.00",
        "M107", // the fan of the file before line 5: none yet
        "G1 F1800",
        "N5 G1 X10 Y10 F1800.0000",
        "G1 F3000", // the file's feed after line 5 (its extrusion mode is M82)
    };
    // From line 6 on, the print as without the cut.
    const auto n6 = std::find(kShortPrint.begin(), kShortPrint.end(), "N6 G1 X20 Y10 E1.5");
    expected.insert(expected.end(), n6, kShortPrint.end());
    EXPECT_EQ(rig.hcLines(), expected);
    FILESNAMESPACE::PowerOffRecord after;
    FILESNAMESPACE::CPowerSavingModeFile::instance()->readFile(after);
    EXPECT_EQ(after.PowerFlag, "OFF");
    EXPECT_FALSE(cfg->PrintingPowerOff);
}

TEST(PrintLoop, FileThatCannotBeOpenedIsAFailedJob)
{
    PrintRig rig;
    ASSERT_TRUE(rig.start());
    int lastProgress = -1;
    QObject caseOnly; // the hub outlives the case; its listeners here do not
    QObject::connect(rig.printer, &Printer::sig_printProgressChanged, &caseOnly,
                     [&](int p) { lastProgress = p; });
    EXPECT_EQ(rig.runJob(QString::fromStdString(rig.sim.path("/data/model/missing.gcode"))), -1);
    EXPECT_NE(lastProgress, 1000);
    const Lines hc = rig.hcLines();
    // No parking: the job failed, it did not finish.
    EXPECT_EQ(std::find(hc.begin(), hc.end(), "G1 Y173 F4800"), hc.end());
    EXPECT_NE(rig.logText().find("open print file failed"), std::string::npos);
}

TEST(PrintLoop, RelativeMovesAreSentAsAbsoluteOnesUntilG90)
{
    // A common end block: "G91 / G1 Z10" must lift by 10 mm, not go to Z 10.
    PrintRig rig;
    ASSERT_TRUE(rig.start());
    const std::string text = "G90\nG92 E0\nG1 X10 Y10 Z25 F3000\nG1 X20 E1.5\n"
                             "G91\nG1 Z10 F600\nG1 X-2.5 E-0.75\nG90\nG1 X1 Y2\n";
    EXPECT_EQ(rig.runJob(rig.fileWith("relative.gcode", text)), 0);
    const Lines expected = {"N1 G90", "N2 G92 E0", "N3 G1 X10 Y10 Z25 F3000", "N4 G1 X20 E1.5",
                            "N5 G1 Z35 F600", "N6 G1 X17.5 E0.75", "N7 G90", "N8 G1 X1 Y2"};
    const Lines hc = rig.hcLines();
    Lines numbered;
    for (const auto& l : hc)
        if (numberOf(l) > 0)
            numbered.push_back(l);
    EXPECT_EQ(numbered, expected);
    // The board carried them out as absolute moves.
    const Lines done = rig.board.executed();
    EXPECT_NE(std::find(done.begin(), done.end(), "HC N5 G1 Z35 F600"), done.end());
}

// A relative block ("G91 ... G90") inside absolute (M82) or relative (M83)
// extrusion, with and without E: the board is never told "G91", so the loop
// sends the block's moves as absolute ones; their E stays relative under
// M83 and is made absolute against the tracked E only under M82. What
// counts is the filament each move lays down on the board.
struct RelativeBlockCase {
    const char* name;
    const char* mode;    // "M82" or "M83"
    const char* retract; // the retraction before the block (2 mm either way)
    const char* block;   // the two moves between G91 and G90
    Lines sent;          // the block's moves as the board gets them
    std::vector<double> laid; // filament of every numbered move, in order
};

const RelativeBlockCase kRelativeBlocks[] = {
    {"AbsoluteExtrusionWithE", "M82", "G1 E3 F2700", "G1 Z10 E-2 F3000\nG1 X-2.5 E1",
     {"N7 G1 Z10.7 E1 F3000", "N8 G1 X17.5 E2"}, {0, 5, -2, -2, 1, 0}},
    {"RelativeExtrusionWithE", "M83", "G1 E-2 F2700", "G1 Z10 E-2 F3000\nG1 X-2.5 E1",
     {"N7 G1 Z10.7 E-2 F3000", "N8 G1 X17.5 E1"}, {0, 5, -2, -2, 1, 0}},
    {"AbsoluteExtrusionWithoutE", "M82", "G1 E3 F2700", "G1 Z10 F3000\nG1 X-2.5",
     {"N7 G1 Z10.7 F3000", "N8 G1 X17.5"}, {0, 5, -2, 0, 0, 0}},
    {"RelativeExtrusionWithoutE", "M83", "G1 E-2 F2700", "G1 Z10 F3000\nG1 X-2.5",
     {"N7 G1 Z10.7 F3000", "N8 G1 X17.5"}, {0, 5, -2, 0, 0, 0}},
};

void PrintTo(const RelativeBlockCase& c, std::ostream* os) { *os << c.name; }

class PrintLoopRelativeBlock : public ::testing::TestWithParam<RelativeBlockCase> {};

TEST_P(PrintLoopRelativeBlock, KeepsTheExtrusionModeOfItsE)
{
    const RelativeBlockCase& c = GetParam();
    PrintRig rig;
    ASSERT_TRUE(rig.start());
    const std::string text = std::string("G90\n") + c.mode + "\nG92 E0\nG1 X10 Y10 Z0.7 F3000\nG1 X20 E5\n"
                             + c.retract + "\nG91\n" + c.block + "\nG90\nG1 X0 Y200\n";
    EXPECT_EQ(rig.runJob(rig.fileWith("block.gcode", text)), 0);
    Lines block;
    for (const auto& l : rig.hcLines())
        if (numberOf(l) == 7 || numberOf(l) == 8)
            block.push_back(l);
    EXPECT_EQ(block, c.sent);
    std::vector<double> laid;
    for (const auto& move : rig.board.filament())
        if (move.frame.rfind("HC N", 0) == 0)
            laid.push_back(std::round(move.mm * 1000) / 1000);
    EXPECT_EQ(laid, c.laid);
}

INSTANTIATE_TEST_SUITE_P(Modes, PrintLoopRelativeBlock, ::testing::ValuesIn(kRelativeBlocks),
                         [](const ::testing::TestParamInfo<RelativeBlockCase>& i) { return std::string(i.param.name); });

// The filament a job adds to the printer's counter is what its moves
// extruded, in absolute (M82) and in relative (M83) extrusion alike, across
// "G92 E0" resets: 1000 + 1500 mm, then 2000 mm.
class PrintLoopFilamentCount : public ::testing::TestWithParam<const char*> {};

TEST_P(PrintLoopFilamentCount, CountsWhatTheMovesExtruded)
{
    PrintRig rig;
    ASSERT_TRUE(rig.start());
    const bool relative = std::string(GetParam()) == "M83";
    const std::string text = std::string("G90\n") + GetParam() + "\nG92 E0\nG1 X10 E1000\nG1 X20 E"
                             + (relative ? "1500" : "2500") + "\nG92 E0\nG1 X30 E2000\n";
    const float before = rig.config->FilamentUsed.toFloat();
    EXPECT_EQ(rig.runJob(rig.fileWith("count.gcode", text)), 0);
    EXPECT_FLOAT_EQ(rig.config->FilamentUsed.toFloat() - before, 4.5f) << rig.config->FilamentUsed.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Modes, PrintLoopFilamentCount, ::testing::Values("M82", "M83"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

// A .gx job prints its G-code from the first command, as the same G-code
// prints from a plain file: the extrusion mode (twelve relative moves of
// 1.5 mm lay 18 mm, not 1.5 mm as absolute ones would) and the platform
// temperature the file sets first reach the board.
struct GxFirstCase {
    const char* name;
    bool gx;
    std::string gcode;
    double laid;               // mm of filament the board's moves laid
    const char* executedFirst; // the first line of the file, as the board carried it out
};
void PrintTo(const GxFirstCase& c, std::ostream* os) { *os << c.name; }

std::string relativeMoves()
{
    std::string g = "M83\nG90\nG1 Z0.3 F420\n";
    for (int k = 1; k <= 12; ++k)
        g += "G1 X" + std::to_string(10 + 2 * k) + " Y10 E1.5 F3000\n";
    return g;
}
const std::string kBedFirst = "M140 S60\nG90\nM82\nG92 E0\nG1 Z0.3 F420\nG1 X10 Y10 E1.5 F3000\n";
const GxFirstCase kGxFirst[] = {
    {"PlainM83", false, relativeMoves(), 18.0, "HC N1 M83"},
    {"GxM83", true, relativeMoves(), 18.0, "HC N1 M83"},
    {"PlainM140", false, kBedFirst, 1.5, "HC M140 S60"},
    {"GxM140", true, kBedFirst, 1.5, "HC M140 S60"},
};

class PrintLoopGxFirst : public ::testing::TestWithParam<GxFirstCase> {};

TEST_P(PrintLoopGxFirst, TheFirstCommandReachesTheBoard)
{
    const GxFirstCase& c = GetParam();
    PrintRig rig;
    ASSERT_TRUE(rig.start());
    const QByteArray gcode = QByteArray::fromStdString(c.gcode);
    const std::string bytes = c.gx ? gxfixture::gxFile(gcode, 60, 18).toStdString() : c.gcode;
    EXPECT_EQ(rig.runJob(rig.fileWith(c.gx ? "first.gx" : "first.gcode", bytes, "/data/model/history")), 0);
    const std::vector<std::string> executed = rig.board.executed();
    EXPECT_NE(std::find(executed.begin(), executed.end(), c.executedFirst), executed.end()) << c.executedFirst;
    double laid = 0;
    for (const auto& move : rig.board.filament())
        if (move.frame.rfind("HC N", 0) == 0)
            laid += move.mm;
    EXPECT_NEAR(laid, c.laid, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Files, PrintLoopGxFirst, ::testing::ValuesIn(kGxFirst),
                         [](const ::testing::TestParamInfo<GxFirstCase>& i) { return std::string(i.param.name); });

// A .gx file is printed from where its G-code begins, and a header whose
// G-code offset would read the header or a preview image as G-code, or lies
// past the file's end, refuses the file for that reason: nothing reaches the
// board, nothing heats. The crafted first image reads as text (two moves), as
// the one that laid 50 mm of filament did. A file of lines ended by carriage
// returns alone is refused for its own reason too.
struct RefusedFileCase {
    const char* name;
    std::function<QByteArray()> bytes;
    const char* reason;
};
void PrintTo(const RefusedFileCase& c, std::ostream* os) { *os << c.name; }

QByteArray craftedGx(quint32 smallAt, quint32 largeAt, quint32 gcodeAt)
{
    const QByteArray small = "G1 Z0.05 F600\nG1 X0 Y0 E50 F100\n";
    const QByteArray large = gxfixture::previewPng(40, QColor(60, 140, 220));
    QByteArray b(60, '\0');
    memcpy(b.data(), "xgcode 1.0\n", 11);
    gxfixture::put32(b, 16, smallAt);
    gxfixture::put32(b, 20, largeAt);
    gxfixture::put32(b, 24, gcodeAt);
    return b + small + large + "M104 S210 T0\nG90\nG1 X10 Y10 F3000\n";
}
const quint32 kSmallLen = 32; // the crafted small image's length

const RefusedFileCase kRefusedFiles[] = {
    {"GxOffsetAtTheFirstImage", [] { return craftedGx(60, 60 + kSmallLen, 60); },
     "its G-code would start at byte 60, inside the header or a preview image"},
    {"GxOffsetInsideTheLargeImage", [] { return craftedGx(60, 60 + kSmallLen, 60 + kSmallLen + 8); },
     "inside the header or a preview image"},
    {"GxOffsetInsideTheHeader", [] { return craftedGx(0, 0, 24); }, "its G-code would start at byte 24, inside"},
    {"GxOffsetPastTheEnd", [] { return craftedGx(60, 60 + kSmallLen, 100000); },
     "its G-code would start at byte 100000, past the file's end"},
    {"CarriageReturnsOnly", [] { return QByteArray("M104 S210 T0\rG90\rG1 X10 Y10 F3000\r"); },
     "carriage returns without line feeds"},
};

class PrintLoopRefusedFile : public ::testing::TestWithParam<RefusedFileCase> {};

TEST_P(PrintLoopRefusedFile, IsRefusedForItsOwnReasonAndSendsNothing)
{
    const RefusedFileCase& c = GetParam();
    PrintRig rig;
    ASSERT_TRUE(rig.start());
    const bool gx = std::string(c.name).rfind("Gx", 0) == 0;
    const QString file = rig.fileWith(gx ? "crafted.gx" : "cr.gcode", c.bytes().toStdString(), "/data/model/history");
    EXPECT_EQ(rig.runJob(file), -1);
    EXPECT_EQ(rig.errors.size(), 1) << rig.errors.join(" / ").toStdString();
    EXPECT_TRUE(rig.errors.join(" / ").contains(QString::fromUtf8(c.reason))) << rig.errors.join(" / ").toStdString();
    EXPECT_FALSE(rig.errors.join(" / ").contains(QStringLiteral("gives no extruder temperature")));
    for (const std::string& line : rig.board.transcript()) {
        EXPECT_NE(line.rfind("HC N", 0), 0u) << line;
        EXPECT_EQ(line.find("E50"), std::string::npos) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, PrintLoopRefusedFile, ::testing::ValuesIn(kRefusedFiles),
                         [](const ::testing::TestParamInfo<RefusedFileCase>& i) { return std::string(i.param.name); });

// The loop refuses such a header itself too (a job started without the
// work's check): the printer's own road for any caller.
TEST(PrintLoop, AGxOffsetInAnImageFailsTheJobBeforeAnyLine)
{
    PrintRig rig;
    ASSERT_TRUE(rig.start());
    const QString file = rig.fileWith("crafted.gx", craftedGx(60, 60 + kSmallLen, 60).toStdString(), "/data/model/history");
    rig.printer->setStatus(2);
    EXPECT_EQ(rig.printer->printFile(file), -1);
    rig.printer->setStatus(1);
    EXPECT_NE(rig.printer->jobFileFailure().indexOf(QStringLiteral("inside the header or a preview image")), -1)
        << rig.printer->jobFileFailure().toStdString();
    for (const std::string& line : rig.board.transcript())
        EXPECT_NE(line.rfind("HC N", 0), 0u) << line;
}

TEST(PrintLoop, FileWithoutEndMarkEndsOnlyWhenTheBoardHasExecutedItsLines)
{
    // Moves that take time and no ";end gcode": the board still holds lines
    // when the file ends, and the final stop must not drop them.
    PrintRig rig({"--time-scale", "5"});
    ASSERT_TRUE(rig.start());
    rig.board.control("temp e 210");
    rig.board.control("temp b 60");
    std::string text = "G90\n";
    for (int i = 1; i <= 6; ++i)
        text += "G1 X" + std::to_string(i * 10) + " F600\n";
    EXPECT_EQ(rig.runJob(rig.fileWith("tail.gcode", text)), 0);
    const Lines done = rig.board.executed();
    for (int i = 1; i <= 6; ++i) {
        const std::string line = "HC N" + std::to_string(i + 1) + " G1 X" + std::to_string(i * 10) + " F600";
        EXPECT_NE(std::find(done.begin(), done.end(), line), done.end()) << line;
    }
    // ... and the stop came after the last of them.
    const auto last = std::find(done.begin(), done.end(), "HC N7 G1 X60 F600");
    EXPECT_NE(std::find(last, done.end(), "CX M112"), done.end());
}

TEST(PrintLoop, ReplayedLinesAreRecordedBeforeTheyAreSent)
{
    // A big board buffer: many lines are dropped by the pause and replayed.
    const std::string text = zigzag(400);
    PrintRig rig({"--time-scale", "1", "--buffer", "60"});
    ASSERT_TRUE(rig.start());
    rig.board.control("temp e 210");
    rig.board.control("temp b 60");
    rig.startJob(rig.fileWith("replay.gcode", text));
    ASSERT_TRUE(rig.waitBoardLine("HC N80 G1 X24 Y76 E76.5 F3000"));
    rig.printer->pausePrint();
    ASSERT_TRUE(spinUntil([&] { return rig.printer->isPaused(); }));
    const size_t atPause = rig.hcLines().size();
    const long long lastSent = maxNumber(rig.hcLines());
    rig.printer->continuePrint();
    // The replay has begun: hold the ready line in the middle of it.
    ASSERT_TRUE(spinUntil([&] {
        const Lines hc = rig.hcLines();
        for (size_t i = atPause; i < hc.size(); ++i)
            if (numberOf(hc[i]) > 0)
                return true;
        return false;
    }));
    rig.board.control("ready hold");
    long long lastReceived = 0, named = 0;
    ASSERT_TRUE(spinUntil([&] {
        const Lines hc = rig.hcLines();
        lastReceived = 0;
        for (const auto& l : hc)
            if (numberOf(l) > 0)
                lastReceived = numberOf(l);
        named = rig.abortQuit().LineNum.toLongLong();
        return rig.hcLines().size() == hc.size() && named != lastReceived;
    }));
    EXPECT_EQ(named, lastReceived + 1) << "last sent before the pause: " << lastSent;
    rig.board.control("ready free");
    rig.work->stopPrint();
    EXPECT_EQ(rig.waitJob(), -1);
}

TEST(PrintLoop, PresetTemperaturesReplaceTheFileOnes)
{
    PrintRig rig;
    ASSERT_TRUE(rig.start());
    rig.printer->setPresetTemperature(0, 225);
    rig.printer->setPresetTemperature(2, 75);
    EXPECT_EQ(rig.runJob(rig.fixture("short.gcode")), 0);
    const Lines hc = rig.hcLines();
    ASSERT_GE(hc.size(), 2u);
    EXPECT_EQ(Lines(hc.begin(), hc.begin() + 2), (Lines{"M140 S75", "M104 S225 T0"}));
}

TEST(PrintLoop, M25LinePausesTheJob)
{
    PrintRig rig;
    ASSERT_TRUE(rig.start());
    rig.startJob(rig.fileWith("m25.gcode", "G90\nG1 X10 F3000\nM25\nG1 X20 F3000\n"));
    ASSERT_TRUE(spinUntil([&] { return rig.printer->isPaused(); }));
    Lines hc = rig.hcLines();
    EXPECT_NE(std::find(hc.begin(), hc.end(), "N3 M25"), hc.end());
    EXPECT_EQ(std::find(hc.begin(), hc.end(), "N4 G1 X20 F3000"), hc.end());
    rig.printer->continuePrint();
    EXPECT_EQ(rig.waitJob(), 0);
    hc = rig.hcLines();
    EXPECT_NE(std::find(hc.begin(), hc.end(), "N4 G1 X20 F3000"), hc.end());
}

struct FanCase {
    const char* line;
    int stored;
};

class PrintLoopFan : public ::testing::TestWithParam<FanCase> {};

TEST_P(PrintLoopFan, M106StoresTheSpeedAsPercent)
{
    PrintRig rig;
    ASSERT_TRUE(rig.start());
    EXPECT_EQ(rig.runJob(rig.fileWith("fan.gcode", std::string("G90\n") + GetParam().line + "\n")), 0);
    EXPECT_EQ(rig.config->FanRSpeed, GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Speeds, PrintLoopFan,
                         ::testing::Values(FanCase{"M106 S255", 100}, FanCase{"M106 S128", 50},
                                           FanCase{"M106 S100", 39}, FanCase{"M106", 100}),
                         [](const ::testing::TestParamInfo<FanCase>& i) { return "S" + std::to_string(i.index); });

TEST(PrintLoop, APauseLineOlderThanThe261KeptLinesEndsTheJobAtThatLine)
{
    // 301 lines sent (the M25 last), then a pause whose line lies before the
    // kept history (the oldest kept is line 41): lines 3 to 40, dropped by
    // the board, cannot be sent again. The job ends as failed at line 3,
    // never replaying from line 41 as if they had run.
    std::string text = "G90\n";
    for (int i = 1; i <= 299; ++i)
        text += "G1 X" + std::to_string(i % 50) + " F3000\n";
    text += "M25\nG1 X1 F3000\n";
    PrintRig rig({"--time-scale", "0", "--ready", "hold"});
    ASSERT_TRUE(rig.start());
    rig.startJob(rig.fileWith("history.gcode", text));
    // Heated and standing at the first line; the pause row comes from the test.
    ASSERT_TRUE(spinUntil([&] { return rig.abortQuit().LineNum == "1"; }));
    // The board leaves the pause question unanswered (and answers the
    // others, so the lines go on to it).
    rig.board.control("answer M38 none");
    rig.board.control("ready auto");
    ASSERT_TRUE(rig.waitLog("--->m_pauseRow="));
    const size_t atPause = rig.board.transcript().size();
    QMetaObject::invokeMethod(rig.printer, "slot_printPauseLine", Qt::DirectConnection,
                              Q_ARG(QString, "Pause: N:3 F:3000 X:1.00 A:1.00 Y:0.00 Z:0.00 E:0.0000 B:0.0000"));
    // The board speaks again only once the job has taken that row: the pause
    // question is still standing, and the board's own answer to it (line 301)
    // would replace a row the job had not read yet on a stalled machine.
    ASSERT_TRUE(rig.waitLog("--->m_pauseRow=Pause: N:3 "));
    rig.board.control("answer M38 normal");
    EXPECT_EQ(rig.waitJob(), -1);
    const Lines t = rig.board.transcript();
    for (size_t i = atPause; i < t.size(); ++i)
        EXPECT_NE(t[i].rfind("HC N", 0), 0u) << "a line of the file went after the pause: " << t[i];
    EXPECT_EQ(rig.abortQuit().LineNum.toStdString(), "3");
}

} // namespace
