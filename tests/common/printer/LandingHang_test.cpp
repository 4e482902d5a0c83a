// A power-loss resume lands the head back on the part before it prints on:
// a short hang of the board as the landing's moves reach it drops some of
// them. The board's own line then says where it stands, so every landing
// line after it goes again and the job prints on. The board simulator times
// the hang and its executed log says what ran, in which order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PowerSavingModeFile.h"
#include "PrintRig.h"

namespace ORVANE_TEST_UNIT {

namespace {

using Lines = std::vector<std::string>;

const int kMoves = 60;
const int kHeadLines = 4;
const int kResumeAt = 30;

// Line n (from 5 on) is the move i = n - 4, at Y i.
std::string zigzag()
{
    std::string text = "G90\nM82\nG92 E0\nG1 Z0.3 F420\n";
    for (int i = 1; i <= kMoves; ++i)
        text += "G1 X" + std::to_string(i % 2 ? 20 : 24) + " Y" + std::to_string(i) + " E" + std::to_string(i)
                + " F3000\n";
    return text;
}

long long lineNumber(const std::string& frame)
{
    return frame.rfind("HC N", 0) == 0 ? std::atoll(frame.c_str() + 4) : -1;
}

struct HangCase {
    const char* name;
    const char* at;  // the hang comes with the first line that starts so
    const char* hit; // that line of the landing
};

void PrintTo(const HangCase& c, std::ostream* os) { *os << c.name; }

class HangAtTheLanding : public ::testing::TestWithParam<HangCase> {};

} // namespace

// The board hangs for 1.5 s as a line of the landing reaches it, once.
// The resume does not end: the head lands (its way down onto the part runs
// before the resumed line), and every line from the resumed one to the last
// runs once, in order.
TEST_P(HangAtTheLanding, TheResumePrintsOn)
{
    PrintRig rig({"--time-scale", "0", "--hang-at", std::string(GetParam().at) + ",1500"});
    rig.config->PowerOff = true;
    rig.config->PrintingPowerOff = true;
    rig.config->saveSystem();
    rig.config->savePrinter();
    ASSERT_TRUE(rig.start());
    const QString file = rig.fileWith("cut.gcode", zigzag(), "/data/model/history");
    FILESNAMESPACE::PowerOffRecord rec = FILESNAMESPACE::CPowerSavingModeFile::defaultRecord();
    rec.PowerFlag = "ON";
    rec.LineNum = QString::number(kResumeAt);
    rec.FileName = qmsdk::printerPath(file);
    rec.TempRight = 210;
    rec.TempPlat = 60;
    rec.Speed = 100;
    ASSERT_GT(FILESNAMESPACE::CPowerSavingModeFile::instance()->writeFile(rec), 0);
    rig.grantPowerOffResume(file); // the operator's "Yes"

    EXPECT_EQ(rig.runJob(file), 0) << rig.jobAccount();
    const Lines ran = rig.board.executed();
    // The hang took a line of the landing: it reached the board twice.
    const Lines received = rig.board.transcript();
    EXPECT_GE(std::count(received.begin(), received.end(), std::string(GetParam().hit)), 2)
        << "the hang took no landing line";
    const std::string down = "HC G1 Z0.30 F420"; // the landing's way down onto the part
    // Every line from the resumed one on, once and in order, after the head
    // came down onto the part.
    std::vector<long long> numbers, expected;
    const auto landed = std::find(ran.begin(), ran.end(), down);
    ASSERT_NE(landed, ran.end()) << rig.jobAccount();
    for (auto it = landed; it != ran.end(); ++it)
        if (lineNumber(*it) >= kResumeAt)
            numbers.push_back(lineNumber(*it));
    for (long long n = kResumeAt; n <= kMoves + kHeadLines; ++n)
        expected.push_back(n);
    EXPECT_EQ(numbers, expected) << rig.jobAccount();
    EXPECT_TRUE(rig.errors.isEmpty()) << rig.errors.join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(LandingHang, HangAtTheLanding,
                         ::testing::Values(HangCase{"AtTheWayDown", "G1 Z", "HC G1 Z0.30 F420"},
                                           HangCase{"AtThePriming", "G1 E", "HC G1 E30.00 F1800"}),
                         [](const ::testing::TestParamInfo<HangCase>& i) { return std::string(i.param.name); });

} // namespace ORVANE_TEST_UNIT
