// Abort reaches the job in every wait of the print: heating, the end-of-file
// wait, the wait before an abort-quit resume, and each wait of a pause. A
// board that has gone quiet (no answers to queries) holds a wait until the
// abort, so a wait that ignored the abort would show as a job that never ends.
#include <gtest/gtest.h>

#include <algorithm>

#include "PrintRig.h"

namespace ORVANE_TEST_UNIT {

using Lines = std::vector<std::string>;

// 300 short moves: long enough to be paused in the middle at time-scale 1.
std::string longFile()
{
    std::string text = "G90\nM82\nG92 E0\nG1 Z0.3 F420\n";
    for (int i = 1; i <= 300; ++i)
        text += "G1 X" + std::to_string(i % 2 ? 20 : 24) + " Y" + std::to_string(i) + " E" + std::to_string(i)
                + ".5 F3000\n";
    text += ";end gcode\nM84\n";
    return text;
}

// Heaters at the job's temperatures, seen by the poller, so that the job's
// heating wait passes even when the board is silenced afterwards.
bool preheat(PrintRig& rig)
{
    rig.board.control("temp e 210");
    rig.board.control("temp b 60");
    return spinUntil([&] {
        return rig.printer->currentTemperature(0) >= 209 && rig.printer->currentTemperature(2) >= 59;
    });
}

bool contains(const Lines& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

size_t occurrences(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

// Silences the board, then waits until the link has taken in (and the event
// loop has handled) every answer the board gave before: the link's reader
// writes a query only when it is done with the one before, so a second query
// after the silence shows that it met the silence once, with nothing left
// to read.
bool silenceBoard(PrintRig& rig)
{
    static const std::vector<std::string> kQueries = {"CX M901", "CX M128", "CX M38",  "CX M105",
                                                      "CX M134", "CX M170", "CX M39",  "CX M121",
                                                      "CX M120", "CX M122", "CX M114"};
    const size_t mark = rig.board.transcript().size();
    if (rig.board.control("silent on").rfind("ok", 0) != 0)
        return false;
    const bool quiet = spinUntil([&] {
        const Lines t = rig.board.transcript();
        int queries = 0;
        for (size_t i = mark; i < t.size(); ++i)
            queries += contains(kQueries, t[i]) ? 1 : 0;
        return queries >= 2;
    });
    QCoreApplication::processEvents();
    return quiet;
}

// The long file printing, its line 20 at the board.
bool printingLongFile(PrintRig& rig)
{
    if (!preheat(rig))
        return false;
    rig.startJob(rig.fileWith("a.gcode", longFile()));
    return rig.waitBoardLine("HC N20 G1 X24 Y16 E16.5 F3000");
}

bool pausedInLongFile(PrintRig& rig)
{
    if (!printingLongFile(rig))
        return false;
    rig.printer->pausePrint();
    return spinUntil([&] { return rig.printer->isPaused(); });
}

// No resume moves: the park move is the last paced line; after the abort
// the loop's end switches the fan off at once.
void expectNothingAfterParking(PrintRig& rig)
{
    const Lines hc = rig.hcLines();
    const auto park = std::find(hc.begin(), hc.end(), "G1 Y173.00 F4800");
    ASSERT_NE(park, hc.end());
    EXPECT_EQ(Lines(park + 1, hc.end()), Lines{});
    EXPECT_TRUE(contains(rig.cxCommands(), "M107"));
}

struct AbortCase {
    const char* name;
    // Brings the job into the wait; false when it did not get there.
    std::function<bool(PrintRig&)> intoTheWait;
    // The log line the wait writes at each of its turns, if it writes one.
    const char* turn;
    // What must (not) have reached the board when the job has ended.
    std::function<void(PrintRig&)> afterwards;
};

const AbortCase kCases[] = {
    {"Heating",
     [](PrintRig& rig) {
         rig.startJob(rig.fileWith("a.gcode", longFile()));
         return rig.waitLog("heatingDo------------>temp =210") && spinUntil([&] { return rig.printer->status() == 3; });
     },
     nullptr,
     [](PrintRig& rig) {
         EXPECT_TRUE(rig.hcLines().empty());
         const Lines cx = rig.cxCommands();
         EXPECT_TRUE(contains(cx, "M136 S0 T0"));
         EXPECT_TRUE(contains(cx, "M137 S0")); // a failed job leaves no platform heat-hold
         EXPECT_NE(rig.logText().find("[WARNING] heating abort------------>"), std::string::npos);
     }},
    {"EndOfFile",
     [](PrintRig& rig) {
         if (!preheat(rig))
             return false;
         // The board goes quiet once it has the file's lines (no line goes
         // to a board that leaves its questions unanswered), in the middle
         // of a move that lasts ten seconds.
         rig.startJob(rig.fileWith("a.gcode", "G90\nG1 X10 F60\n;end gcode\nM84\n"));
         if (!rig.waitBoardLine("HC N2 G1 X10 F60"))
             return false;
         rig.board.control("silent on");
         return rig.waitLog("wait end Gcode");
     },
     nullptr, // a question to the board, asked until answered: no turns of its own
     [](PrintRig& rig) { EXPECT_FALSE(contains(rig.hcLines(), "N3 M84")); }},
    {"AbortQuitResume",
     [](PrintRig& rig) {
         if (!preheat(rig))
             return false;
         const QString file = rig.fileWith("a.gcode", longFile(), "/data/model/history");
         auto rec = FILESNAMESPACE::CPowerAbortQuitFile::defaultRecord();
         rec.AbortFlag = "ON";
         rec.LineNum = "100";
         rec.FileName = file;
         FILESNAMESPACE::CPowerAbortQuitFile::instance()->writeFile(rec);
         rig.printer->setAbortQuitFlag(true);
         rig.board.control("silent on");
         rig.startJob(file);
         return rig.waitLog("wait Moving--");
     },
     nullptr,
     [](PrintRig& rig) {
         for (const auto& l : rig.hcLines())
             EXPECT_NE(l.rfind("N", 0), 0u) << l;
     }},
    {"PausePosition",
     [](PrintRig& rig) {
         if (!printingLongFile(rig))
             return false;
         rig.board.control("silent on");
         rig.printer->pausePrint();
         return rig.waitLog("--->m_pauseRow=");
     },
     "--->m_pauseRow=",
     [](PrintRig& rig) {
         // The board was stopped by the abort: no parking moves after it.
         EXPECT_FALSE(contains(rig.hcLines(), "G1 Y173.00 F4800"));
     }},
    {"Parking",
     [](PrintRig& rig) {
         if (!printingLongFile(rig))
             return false;
         rig.printer->pausePrint();
         if (!rig.waitLog("line--------- = "))
             return false;
         rig.board.control("silent on");
         return rig.waitLog("curzPos = ");
     },
     nullptr,
     [](PrintRig& rig) {
         EXPECT_TRUE(contains(rig.hcLines(), "G1 Y173.00 F4800"));
         EXPECT_NE(rig.printer->status(), 6);
     }},
    {"Paused",
     [](PrintRig& rig) {
         return pausedInLongFile(rig);
     },
     nullptr,
     [](PrintRig& rig) {
         expectNothingAfterParking(rig);
     }},
    {"Reheat",
     [](PrintRig& rig) {
         if (!pausedInLongFile(rig))
             return false;
         // As the print screen does in a long pause: the extruder goes off
         // and cools; the resume sets its target again.
         rig.printer->setReheatOnResume(true);
         rig.printer->heatingDo(0, 0);
         rig.board.control("temp e 100");
         if (!spinUntil([&] { return rig.printer->currentTemperature(0) < 150; }))
             return false;
         rig.printer->heatingDo(0, 210);
         rig.printer->continuePrint();
         return rig.waitLog("tempR = ");
     },
     "tempR = ",
     [](PrintRig& rig) {
         expectNothingAfterParking(rig);
         EXPECT_FALSE(rig.printer->reheatOnResume());
     }},
    {"ResumeMoves",
     [](PrintRig& rig) {
         if (!pausedInLongFile(rig))
             return false;
         if (!silenceBoard(rig)) // and the answers already given are in
             return false;
         // No line goes to a board that leaves its questions unanswered:
         // the resume's first move waits, held, and the replay behind it.
         const size_t held = occurrences(rig.logText(), "paced lines held");
         rig.printer->continuePrint();
         return spinUntil([&] { return occurrences(rig.logText(), "paced lines held") > held; });
     },
     nullptr,
     [](PrintRig& rig) {
         for (const auto& l : rig.hcLines())
             EXPECT_NE(l.rfind("G1 F", 0), 0u) << "replay started: " << l;
     }},
};

void PrintTo(const AbortCase& c, std::ostream* os) { *os << c.name; }

class PrintAbort : public ::testing::TestWithParam<AbortCase> {};

TEST_P(PrintAbort, EndsTheJobFromTheWait)
{
    PrintRig rig({"--time-scale", "1"});
    ASSERT_TRUE(rig.start());
    ASSERT_TRUE(GetParam().intoTheWait(rig));
    // One more turn of the wait, where it logs its turns: the abort then
    // meets the wait itself, not the steps before it.
    if (const char* turn = GetParam().turn) {
        const size_t seen = occurrences(rig.logText(), turn);
        ASSERT_TRUE(spinUntil([&] { return occurrences(rig.logText(), turn) > seen; }));
    }
    rig.work->stopPrint();
    EXPECT_EQ(rig.waitJob(), -1);
    EXPECT_TRUE(contains(rig.cxCommands(), "M112"));
    EXPECT_EQ(rig.abortQuit().AbortFlag, "OFF");
    // An abort is no failure: a line it kept from the board is no error.
    EXPECT_EQ(rig.logText().find("send print line failed"), std::string::npos);
    GetParam().afterwards(rig);
}

INSTANTIATE_TEST_SUITE_P(Waits, PrintAbort, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<AbortCase>& info) { return std::string(info.param.name); });

} // namespace
