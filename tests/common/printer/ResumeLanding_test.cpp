// Where a resumed print lands, checked against an uninterrupted run of the
// same file on the board simulator: the board's executed log of each run is
// played back through a model of the machine (the head's travel, the G92
// shifts, the extrusion, the print fan), and every line from the resumed one
// on must end at the same place of the machine, lay the same filament and
// run under the same fan as without the cut. Both resumes: after a power cut
// (the board restarted and homed, a record whose fan was read ahead of the
// board) and after the program's own death (the record names the line being
// sent, which the board may have run already).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "PrintRig.h"
#include "qmsdk/HostRoot.h"

namespace ORVANE_TEST_UNIT {

// Every line is sent as it stands, numbered in order (line k of the file is
// "N<k>"). The part's origin is set where the head stands (G92 X0 Y0 at
// X110 Y110), and the fan changes between the layers.
const char* const kFile[] = {
    "G90",                    // N1
    "M82",                    // N2
    "G92 E0",                 // N3
    "G1 Z0.3 F420",           // N4
    "G1 X110 Y110 F3000",     // N5
    "G92 X0 Y0",              // N6
    "G1 X10 Y0 E1 F1200",     // N7
    "M106 S85",               // N8
    "G1 X10 Y10 E2",          // N9
    "G1 X0 Y10 E3",           // N10
    "G1 X0 Y0 E4",            // N11
    "G1 Z0.6 F420",           // N12
    "M106 S170",              // N13
    "G1 X10 Y0 E5 F1200",     // N14
    "G1 X10 Y10 E6",          // N15
    "G1 E5 F2700",            // N16 retract
    "G1 X0 Y10 F6000",        // N17 travel
    "G1 E6 F2700",            // N18 unretract
    "G1 X0 Y0 E7 F1200",      // N19
    "M107",                   // N20
    "G1 Z10 F420",            // N21
    "M84",                    // N22
};

std::string fileText()
{
    std::string text;
    for (const char* l : kFile)
        text += std::string(l) + "\n";
    return text;
}

// What one numbered line did on the machine: where the head stood after it
// (machine coordinates: the travel since homing), the filament it laid (over
// every time it ran) and the print fan after it.
struct Effect {
    double end[3] = {0, 0, 0};
    double laid = 0;
    int fan = 0;
    int runs = 0;
};

// The machine as the executed log drives it.
class Machine {
public:
    // A board that came up (or restarted): positions 0, absolute, fan off.
    void restart()
    {
        std::fill(m_pos, m_pos + 4, 0.0);
        m_relative = m_relativeE = false;
        m_fan = 0;
    }
    // Plays executed frames ("HC N9 G1 X10 ...", "CX M106 S85"), recording
    // what each frame of a file's line did. A resume's landing carries the
    // number of the last line laid on its first move (its line report names
    // that line until the job goes on): such a frame moves the head but is
    // not the line.
    void play(const std::vector<std::string>& frames, std::map<long long, Effect>& effects)
    {
        for (const std::string& frame : frames) {
            std::istringstream in(frame.size() > 3 ? frame.substr(3) : std::string());
            std::vector<std::string> words;
            for (std::string w; in >> w;)
                words.push_back(w);
            long long n = -1;
            if (!words.empty() && words[0].size() > 1 && words[0][0] == 'N') {
                n = std::atoll(words[0].c_str() + 1);
                words.erase(words.begin());
            }
            if (words.empty())
                continue;
            const double laid = run(words);
            if (!isFileLine(n, words))
                continue;
            Effect& e = effects[n];
            std::copy(m_phys, m_phys + 3, e.end);
            e.laid += laid;
            e.fan = m_fan;
            ++e.runs;
        }
    }

private:
    // Whether the words are those of the file's line n, its feed aside (a
    // resume may send the line again at another feed).
    static bool isFileLine(long long n, const std::vector<std::string>& words)
    {
        if (n < 1 || n > long(sizeof kFile / sizeof *kFile))
            return false;
        const auto withoutFeed = [](std::istringstream in) {
            std::vector<std::string> out;
            for (std::string w; in >> w;)
                if (w[0] != 'F')
                    out.push_back(w);
            return out;
        };
        std::string joined;
        for (const std::string& w : words)
            joined += w + " ";
        return withoutFeed(std::istringstream(joined)) == withoutFeed(std::istringstream(kFile[n - 1]));
    }

    // Runs one line; the filament it laid.
    double run(const std::vector<std::string>& w)
    {
        const std::string& code = w[0];
        std::map<char, double> v;
        for (size_t i = 1; i < w.size(); ++i)
            if (w[i].size() > 1)
                v[w[i][0]] = std::atof(w[i].c_str() + 1);
        static const char kAxes[4] = {'X', 'Y', 'Z', 'E'};
        if (code == "G0" || code == "G1") {
            double laid = 0;
            for (int i = 0; i < 4; ++i) {
                if (!v.count(kAxes[i]))
                    continue;
                const bool rel = m_relative || (i == 3 && m_relativeE);
                const double target = rel ? m_pos[i] + v[kAxes[i]] : v[kAxes[i]];
                if (i < 3)
                    m_phys[i] += target - m_pos[i];
                else
                    laid = target - m_pos[i];
                m_pos[i] = target;
            }
            return laid;
        }
        if (code == "G92") {
            bool any = false;
            for (int i = 0; i < 4; ++i)
                if (v.count(kAxes[i])) {
                    m_pos[i] = v[kAxes[i]];
                    any = true;
                }
            if (!any)
                std::fill(m_pos, m_pos + 4, 0.0);
        } else if (code == "G28") {
            const bool all = !v.count('X') && !v.count('Y') && !v.count('Z');
            for (int i = 0; i < 3; ++i)
                if (all || v.count(kAxes[i]))
                    m_pos[i] = m_phys[i] = 0;
        } else if (code == "G90" || code == "G91") {
            m_relative = code == "G91";
        } else if (code == "M82" || code == "M83") {
            m_relativeE = code == "M83";
        } else if (code == "M106") {
            m_fan = v.count('S') ? int(v['S']) : 255;
        } else if (code == "M107") {
            m_fan = 0;
        } else if (code == "M40" && v.count('S')) {
            m_fan = std::min(255, int(v['S']) * 255 / 100);
        }
        return 0;
    }

    double m_phys[3] = {0, 0, 0};
    double m_pos[4] = {0, 0, 0, 0};
    bool m_relative = false, m_relativeE = false;
    int m_fan = 0;
};

double mm(double v) { return std::round(v * 1000) / 1000; }

std::string describe(const Effect& e)
{
    std::ostringstream o;
    o << "X" << mm(e.end[0]) << " Y" << mm(e.end[1]) << " Z" << mm(e.end[2]) << " laid " << mm(e.laid) << " fan "
      << e.fan;
    return o.str();
}

std::vector<std::string> since(const std::vector<std::string>& all, size_t from)
{
    return std::vector<std::string>(all.begin() + long(std::min(from, all.size())), all.end());
}

enum class Cut { PowerLoss, ProgramDeath };

struct LandingCase {
    const char* name;
    Cut cut;
    long long line;    // the line the record names
    long long boardRan; // program death: the last line the board got and ran
    int fanPercent;    // power loss: the stored fan, of a line read ahead of the board
};

void PrintTo(const LandingCase& c, std::ostream* os) { *os << c.name; }

const LandingCase kCases[] = {
    // After the part's origin was set, with the first layer's fan in force
    // and the next layer's fan (S170, stored as 66 %) read ahead.
    {"PowerLossInsideTheShiftedPart", Cut::PowerLoss, 9, 0, 66},
    // On the second layer (S170 in force), the file's closing M107 read ahead.
    {"PowerLossOnTheSecondLayer", Cut::PowerLoss, 14, 0, 0},
    // Before any fan line, the first M106 (S85, 33 %) read ahead.
    {"PowerLossBeforeTheFanCameOn", Cut::PowerLoss, 7, 0, 33},
    // The board had received the recorded line and ran it.
    {"DeathAfterTheBoardRanTheLine", Cut::ProgramDeath, 10, 10, 0},
    {"DeathAfterTheBoardRanTheRetract", Cut::ProgramDeath, 16, 16, 0},
    // The program died before it sent the recorded line.
    {"DeathBeforeTheLineWasSent", Cut::ProgramDeath, 10, 9, 0},
};

class ResumeLanding : public ::testing::TestWithParam<LandingCase> {};


TEST_P(ResumeLanding, EveryLineFromTheResumedOneLandsAsWithoutTheCut)
{
    const LandingCase& c = GetParam();
    PrintRig rig;
    ASSERT_TRUE(rig.start());
    const QString file = rig.fileWith("landing.gcode", fileText(), "/data/model/history");

    // The uninterrupted run.
    ASSERT_EQ(rig.runJob(file), 0);
    std::map<long long, Effect> reference;
    Machine ref;
    ref.play(rig.board.executed(), reference);
    ASSERT_EQ(reference.size(), sizeof kFile / sizeof *kFile);
    // The model follows the file: line 10 ends at the part's X0 Y10, which
    // is the machine's X110 Y120.
    ASSERT_EQ(describe(reference.at(10)), "X110 Y120 Z0.3 laid 1 fan 85");

    // The cut: the board restarts and is homed, as the print screen does
    // before any resume.
    rig.board.control("power-cut");
    // The restart is heard before the job starts: heard during the job, it
    // would rightly end it.
    ASSERT_TRUE(rig.waitLog("the board says it has started"));
    const size_t mark = rig.board.executed().size();
    rig.printer->homeAll();
    ASSERT_TRUE(rig.board.waitExecuted("HC G28"));
    if (c.cut == Cut::ProgramDeath) {
        // The job ran up to what the board got before the program died.
        for (long long n = 1; n <= c.boardRan; ++n)
            rig.printer->sendHcCmd("N" + QString::number(n) + " " + kFile[n - 1]);
        ASSERT_TRUE(rig.board.waitExecuted("HC N" + std::to_string(c.boardRan) + " " + kFile[c.boardRan - 1]));
        // The print screen homes before every resume: the program cannot
        // know whether the board restarted while it was down.
        rig.printer->homeAll();
        ASSERT_TRUE(spinUntil([&] {
            const std::vector<std::string> done = rig.board.executed();
            return std::count(done.begin() + long(mark), done.end(), "HC G28") == 2;
        }));
        FILESNAMESPACE::AbortQuitRecord rec = FILESNAMESPACE::CPowerAbortQuitFile::defaultRecord();
        rec.AbortFlag = "ON";
        rec.LineNum = QString::number(c.line);
        rec.FileName = file;
        rec.CurExtruder = "0";
        ASSERT_GT(FILESNAMESPACE::CPowerAbortQuitFile::instance()->writeFile(rec), 0);
        rig.printer->setAbortQuitFlag(true);
    } else {
        rig.config->PowerOff = true;
        rig.config->PrintingPowerOff = true;
        rig.config->FanRSpeed = c.fanPercent;
        rig.config->saveSystem();
        rig.config->savePrinter();
        rig.config->savePrinting();
        FILESNAMESPACE::PowerOffRecord rec = FILESNAMESPACE::CPowerSavingModeFile::defaultRecord();
        rec.PowerFlag = "ON";
        rec.LineNum = QString::number(c.line);
        rec.FileName = qmsdk::printerPath(file);
        rec.TempRight = 210;
        rec.TempPlat = 60;
        rec.Speed = 100;
        ASSERT_GT(FILESNAMESPACE::CPowerSavingModeFile::instance()->writeFile(rec), 0);
        rig.grantPowerOffResume(file); // the operator's "Yes"
    }
    const size_t resumedFrom = rig.board.executed().size();
    // The rig's thread starts the job it was given last, and that one only.
    QObject::disconnect(&rig.thread, &QThread::started, nullptr, nullptr);
    delete rig.work;
    rig.work = nullptr;
    ASSERT_EQ(rig.runJob(file), 0);

    const std::vector<std::string> executed = rig.board.executed();
    std::map<long long, Effect> resumed;
    Machine board;
    board.restart();
    board.play(since(executed, mark), resumed);
    // Never from the start of the file: the resume itself sends no line of
    // the file before the recorded one.
    std::map<long long, Effect> resumeOnly;
    Machine unused;
    unused.play(since(executed, resumedFrom), resumeOnly);
    ASSERT_FALSE(resumeOnly.empty());
    EXPECT_GE(resumeOnly.begin()->first, c.line);

    std::vector<std::string> wrong;
    for (const auto& [n, want] : reference) {
        if (n < c.line)
            continue;
        if (!resumed.count(n)) {
            wrong.push_back("N" + std::to_string(n) + " never ran");
            continue;
        }
        Effect got = resumed.at(n);
        // A power-loss resume brings the head to the end of the recorded
        // line (it primes the nozzle there) before it sends the line again,
        // which then lays nothing: the board may have laid it before the cut.
        if (c.cut == Cut::PowerLoss && n == c.line)
            got.laid = want.laid;
        if (describe(got) != describe(want))
            wrong.push_back("N" + std::to_string(n) + " " + kFile[n - 1] + ": " + describe(got) + ", not "
                            + describe(want));
    }
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " lines landed elsewhere, the first: " << wrong.front();
}

INSTANTIATE_TEST_SUITE_P(Cuts, ResumeLanding, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LandingCase>& i) { return std::string(i.param.name); });

} // namespace
