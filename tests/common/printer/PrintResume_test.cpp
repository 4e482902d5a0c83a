// Resuming a cut print from either record on a board that restarted as after
// a power cut (absolute positioning and extrusion, tool 0): before the
// resumed line the loop brings the head back onto the part from above and
// re-establishes what the file had set up to there
// (extrusion mode, E position, feed, tool), so every resumed move lays down
// the filament the file meant, in an M82 part, after the file's M83 and after
// its retract and unretract, and through its closing G91 block.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "PrintRig.h"
#include "qmsdk/HostRoot.h"

namespace ORVANE_TEST_UNIT {

// The hand-written file, line by line, with the filament each numbered move
// lays down (NAN: not a move). G91 takes no number.
struct FileLine {
    const char* text;
    double laid;
};
const FileLine kFile[] = {
    {"G90", NAN},                   // N1
    {"M82", NAN},                   // N2
    {"M108 T1", NAN},               // N3
    {"G92 E0", NAN},                // N4
    {"G1 Z0.3 F420", 0},            // N5
    {"G1 X10 Y10 F3000", 0},        // N6
    {"G1 X20 Y10 E1.5 F1200", 1.5}, // N7
    {"G1 X30 Y10 E3", 1.5},         // N8
    {"M83", NAN},                   // N9
    {"G92 E0", NAN},                // N10
    {"G1 X30 Y20 E0.8", 0.8},       // N11
    {"G1 X20 Y20 E0.8 F1500", 0.8}, // N12
    {"G1 E-2 F2700", -2},           // N13 retract
    {"G1 X40 Y40 F6000", 0},        // N14 travel
    {"G1 E2 F2700", 2},             // N15 unretract
    {"G1 X50 Y40 E0.6 F1500", 0.6}, // N16
    {"G1 X50 Y50 E0.6", 0.6},       // N17
    {"G91", NAN},                   // (never sent)
    {"G1 Z10 E-2 F3000", -2},       // N18
    {"G90", NAN},                   // N19
    {"G1 X0 Y200", 0},              // N20
    {"M84", NAN},                   // N21
};

std::string fileText()
{
    std::string text;
    for (const FileLine& l : kFile)
        text += std::string(l.text) + "\n";
    return text;
}

// Filament of each numbered move, by line number.
std::map<long long, double> expectedLaid()
{
    std::map<long long, double> out;
    long long n = 0;
    for (const FileLine& l : kFile) {
        if (std::string(l.text) == "G91")
            continue;
        ++n;
        if (!std::isnan(l.laid))
            out[n] = l.laid;
    }
    return out;
}

long long numberOf(const std::string& frame)
{
    return frame.rfind("HC N", 0) == 0 ? std::atoll(frame.c_str() + 4) : -1;
}

double rounded(double mm) { return std::round(mm * 1000) / 1000; }

enum class Record { PowerOff, AbortQuit };

struct ResumeCase {
    const char* name;
    Record record;
    long long line; // the line the record names
};

void PrintTo(const ResumeCase& c, std::ostream* os) { *os << c.name; }

const ResumeCase kCases[] = {
    {"PowerOffInAbsoluteExtrusion", Record::PowerOff, 8},
    {"PowerOffAfterM83", Record::PowerOff, 12},
    {"PowerOffAfterTheUnretract", Record::PowerOff, 16},
    {"AbortQuitInAbsoluteExtrusion", Record::AbortQuit, 8},
    {"AbortQuitAfterM83", Record::AbortQuit, 12},
    {"AbortQuitAtTheUnretract", Record::AbortQuit, 15},
};

class PrintResume : public ::testing::TestWithParam<ResumeCase> {};

TEST_P(PrintResume, EveryResumedMoveLaysTheFilamentTheFileMeant)
{
    const ResumeCase& c = GetParam();
    PrintRig rig;
    if (c.record == Record::PowerOff) {
        rig.config->PowerOff = true;
        rig.config->PrintingPowerOff = true;
        rig.config->saveSystem();
        rig.config->savePrinter();
    }
    ASSERT_TRUE(rig.start());
    // The board was left printing the file's M83 part with tool 0 and lost
    // its power: it restarts absolute.
    rig.board.control("power-cut");
    // The restart is heard before the job starts: heard during the job, it
    // would rightly end it.
    ASSERT_TRUE(rig.waitLog("the board says it has started"));
    const QString file = rig.fileWith("resume.gcode", fileText(), "/data/model/history");
    if (c.record == Record::PowerOff) {
        FILESNAMESPACE::PowerOffRecord rec = FILESNAMESPACE::CPowerSavingModeFile::defaultRecord();
        rec.PowerFlag = "ON";
        rec.LineNum = QString::number(c.line);
        rec.FileName = qmsdk::printerPath(file); // as the printer names it
        rec.TempRight = 210;
        rec.TempPlat = 60;
        rec.Speed = 100;
        ASSERT_GT(FILESNAMESPACE::CPowerSavingModeFile::instance()->writeFile(rec), 0);
        rig.grantPowerOffResume(file); // the operator's "Yes"
    } else {
        FILESNAMESPACE::AbortQuitRecord rec = FILESNAMESPACE::CPowerAbortQuitFile::defaultRecord();
        rec.AbortFlag = "ON";
        rec.LineNum = QString::number(c.line);
        rec.FileName = file;
        rec.CurExtruder = "1";
        ASSERT_GT(FILESNAMESPACE::CPowerAbortQuitFile::instance()->writeFile(rec), 0);
        rig.printer->setAbortQuitFlag(true);
    }
    ASSERT_EQ(rig.runJob(file), 0);

    const std::map<long long, double> expected = expectedLaid();
    std::vector<std::string> wrong;
    double unnumbered = 0;
    int resumedMoves = 0;
    for (const auto& move : rig.board.filament()) {
        const long long n = numberOf(move.frame);
        if (n < 0) {
            unnumbered += move.mm;
            continue;
        }
        // Both resumes come back onto the part from above, their first move
        // numbered with the line before the recorded one: after a power
        // loss the head goes to the recorded line's end, and the line sent
        // again then lays nothing; after an abort-quit on a board that ran
        // none of it the recorded line goes whole.
        const long long landedOn = c.line - 1;
        ASSERT_GE(n, landedOn) << move.frame;
        const bool laysNothing = n == landedOn || (c.record == Record::PowerOff && n == c.line);
        const double want = laysNothing ? 0 : expected.at(n);
        if (rounded(move.mm) != want)
            wrong.push_back(move.frame + " laid " + std::to_string(move.mm) + ", not " + std::to_string(want));
        ++resumedMoves;
    }
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " of " << resumedMoves << " resumed moves, the first: "
                               << wrong.front();
    // Each resume primes the nozzle (4 mm) where it lands; nothing else off
    // the file lays filament.
    EXPECT_EQ(rounded(unnumbered), 4);
    EXPECT_NE(rig.board.control("state").find(" tool:1 "), std::string::npos) << rig.board.control("state");
}

INSTANTIATE_TEST_SUITE_P(Records, PrintResume, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ResumeCase>& i) { return std::string(i.param.name); });

} // namespace
