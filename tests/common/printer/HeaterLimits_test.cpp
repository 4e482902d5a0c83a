// No target beyond a heater's limit (320 degrees the extruder, 120 the
// platform) reaches the board, whichever road asks for it, against the board
// simulator: the operator's and the peers' commands are refused with their
// reason, a print file that asks for more ends its job, a power-loss record
// that does is not resumed. The limits themselves go. A number no int holds
// ("3000000000", "1e10") is beyond the limit as surely, never converted
// into something else first.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>
#include <QSettings>

#include "PowerSavingModeFile.h"
#include "PrintRig.h"
#include "PrinterTypes.h"

namespace ORVANE_TEST_UNIT {

namespace {

bool boardGot(const PrintRig& rig, const std::string& line)
{
    const std::vector<std::string> t = rig.board.transcript();
    return std::find(t.begin(), t.end(), line) != t.end();
}

struct Ask {
    const char* name;
    std::function<void(Printer*)> ask;
    int module;
    double target;
    const char* sent; // what the board gets when it goes
    const char* logged; // the target as the refusal writes it
};

const Ask kAsks[] = {
    {"ExtruderHeated", [](Printer* p) { p->heatingDo(0, 999); }, 0, 999, "CX M136 S999 T0", "999"},
    {"PlatformHeated", [](Printer* p) { p->heatingDo(2, 200); }, 2, 200, "CX M137 S200", "200"},
    {"PlatformLineOfAPeer", [](Printer* p) { p->sendCmd("M137 S121"); }, 2, 121, "CX M137 S121", "121"},
    {"ExtruderPacedLine", [](Printer* p) { p->sendHcCmd("M104 S321"); }, 0, 321, "HC M104 S321", "321"},
    {"ExtruderAtItsLimit", [](Printer* p) { p->heatingDo(0, 320); }, 0, 320, "CX M136 S320 T0", "320"},
    {"PlatformAtItsLimit", [](Printer* p) { p->sendCmd("M137 S120"); }, 2, 120, "CX M137 S120", "120"},
    // Numbers no int holds, through the calls the LAN and a job make.
    {"PlatformHugeLineOfAPeer", [](Printer* p) { p->sendCmd("M137 S3000000000"); }, 2, 3e9, "CX M137 S3000000000",
     "3000000000"},
    {"ExtruderExponentLineOfAPeer", [](Printer* p) { p->sendCmd("M104 S1e10"); }, 0, 1e10, "CX M104 S1e10",
     "1e+10"},
    {"ExtruderHugePacedLine", [](Printer* p) { p->sendHcCmd("M104 S3000000000"); }, 0, 3e9, "HC M104 S3000000000",
     "3000000000"},
    {"ExtruderHugeBelowZero", [](Printer* p) { p->sendCmd("M104 S-3000000000"); }, 0, -3e9,
     "CX M104 S-3000000000", "-3000000000"},
};

void PrintTo(const Ask& c, std::ostream* os) { *os << c.name; }

class HeaterLimits : public ::testing::TestWithParam<Ask> {};

} // namespace

TEST_P(HeaterLimits, NoTargetBeyondTheLimitReachesTheBoard)
{
    const Ask& c = GetParam();
    const int limit = c.module == 2 ? 120 : 320;
    const bool goes = c.target >= 0 && c.target <= limit;
    PrintRig rig({"--time-scale", "0"});
    ASSERT_TRUE(rig.start());
    std::vector<std::vector<double>> refused;
    QObject caseOnly; // the hub outlives the case; its listener here does not
    QObject::connect(rig.printer, &Printer::sig_printerTargetBeyondLimit, &caseOnly,
                     [&](int m, double t, int l) { refused.push_back({double(m), t, double(l)}); });
    c.ask(rig.printer);
    if (goes) {
        ASSERT_TRUE(rig.waitBoardLine(c.sent));
        EXPECT_TRUE(refused.empty());
        EXPECT_EQ(rig.printer->wantedTarget(c.module), int(c.target));
        return;
    }
    EXPECT_EQ(refused, (std::vector<std::vector<double>>{{double(c.module), c.target, double(limit)}}));
    EXPECT_EQ(rig.printer->wantedTarget(c.module), 0);
    EXPECT_TRUE(rig.waitLog(std::string("heating refused: ") + c.logged + " degrees is beyond the "
                            + (c.module == 2 ? "platform" : "extruder") + "'s limit of " + std::to_string(limit)));
    // A query sent after the ask has been answered: the ask had its chance.
    rig.printer->sendCmd("M901");
    ASSERT_TRUE(rig.waitBoardLine("CX M901"));
    EXPECT_FALSE(boardGot(rig, c.sent));
}

INSTANTIATE_TEST_SUITE_P(Roads, HeaterLimits, ::testing::ValuesIn(kAsks),
                         [](const ::testing::TestParamInfo<Ask>& i) { return std::string(i.param.name); });

// A print file whose body asks a heater for more than its limit (400
// degrees, or a number no int holds): the job ends on that line with its
// reason, and neither the target nor any line after it reaches the board.
struct FileAsk {
    const char* name;
    const char* line;   // the line in the file
    const char* asked;  // the target as the reason gives it
    const char* word;   // the target's word, which no line sent may hold
    const char* limit;
};

const FileAsk kFileAsks[] = {
    {"ExtruderFor400", "M104 S400", "400", "S400", "320"},
    {"ExtruderForANumberNoIntHolds", "M104 S3000000000", "3000000000", "S3000000000", "320"},
    {"PlatformInAnExponent", "M140 S1E10", "1e+10", "S1E10", "120"},
};

void PrintTo(const FileAsk& c, std::ostream* os) { *os << c.name; }

class HeaterLimitsJob : public ::testing::TestWithParam<FileAsk> {};

TEST_P(HeaterLimitsJob, AFileAskingForMoreEndsItsJob)
{
    const FileAsk& c = GetParam();
    PrintRig rig({"--time-scale", "0"});
    ASSERT_TRUE(rig.start());
    std::string text = "G90\nM82\nG92 E0\nG1 Z0.3 F420\n";
    for (int i = 1; i <= 10; ++i)
        text += "G1 X" + std::to_string(i % 2 ? 20 : 24) + " Y20 E" + std::to_string(i) + " F3000\n";
    text += std::string(c.line) + "\n";
    for (int i = 11; i <= 20; ++i)
        text += "G1 X" + std::to_string(i % 2 ? 20 : 24) + " Y20 E" + std::to_string(i) + " F3000\n";
    rig.startJob(rig.fileWith("hot.gcode", text));
    EXPECT_EQ(rig.waitJob(), -1);
    const std::string why = rig.printer->jobFileFailure().toStdString();
    EXPECT_NE(why.find(std::string("Line 15 asks a heater for ") + c.asked + " degrees"), std::string::npos) << why;
    EXPECT_NE(why.find(std::string("limit of ") + c.limit + "."), std::string::npos) << why;
    for (const std::string& l : rig.hcLines()) {
        EXPECT_EQ(l.find(c.word), std::string::npos) << l;
        EXPECT_EQ(l.find("E11 "), std::string::npos) << "a line after it went: " << l;
    }
    for (const std::string& l : rig.cxCommands())
        EXPECT_EQ(l.find(c.word), std::string::npos) << l;
}

INSTANTIATE_TEST_SUITE_P(Files, HeaterLimitsJob, ::testing::ValuesIn(kFileAsks),
                         [](const ::testing::TestParamInfo<FileAsk>& i) { return std::string(i.param.name); });

// A power-loss record asking a heater for more than its limit (the
// extruder 999 degrees and the platform 200, or a number no int holds): the
// start-up heats nothing and offers no resume, and says why.
struct RecordAsk {
    const char* name;
    const char* extruder;
    const char* platform;
};

const RecordAsk kRecordAsks[] = {
    {"BothBeyond", "999", "200"},
    {"ExtruderForANumberNoIntHolds", "3000000000", "60"},
    {"PlatformForInfinity", "210", "inf"},
};

void PrintTo(const RecordAsk& c, std::ostream* os) { *os << c.name; }

class HeaterLimitsRecord : public ::testing::TestWithParam<RecordAsk> {};

TEST_P(HeaterLimitsRecord, ARecordAskingForMoreIsNotResumed)
{
    const RecordAsk& c = GetParam();
    PrintRig rig({"--time-scale", "0"});
    ASSERT_TRUE(rig.start());
    const std::string file = "/data/model/history/cut.gcode";
    QDir().mkpath(QString::fromStdString(rig.sim.path("/data/model/history")));
    writeFile(rig.sim.path(file), "G90\nG1 Z0.3 F420\nG1 X20 Y20 F3000\n");
    {
        QSettings settings(QString::fromStdString(rig.sim.path("/opt/etc/config")), QSettings::IniFormat);
        settings.setValue("Printer/PowerOff", true);
        settings.setValue("System/PrintingPowerOff", true);
        settings.setValue("System/FileName", QString::fromStdString(file));
    }
    writeFile(rig.sim.path("/data/PowerOff"), "PowerFlag:ON\r\nLineNum:2\r\nFileName:" + file
                                                  + "\r\nTempRight:" + c.extruder + "\r\nTempPlat:" + c.platform
                                                  + "\r\nSpeed:100\r\n");
    rig.config->load(rig.paths->etcPath + "/config");
    bool offered = false;
    std::vector<int> notices;
    QObject caseOnly; // the hub outlives the case; its listeners here do not
    QObject::connect(rig.printer, &Printer::sig_printerPrintContinue, &caseOnly, [&] { offered = true; });
    QObject::connect(rig.printer, &Printer::sig_powerLossNotice, &caseOnly, [&](int n) { notices.push_back(n); });
    rig.printer->checkPowerOffResume();
    spinUntil([&] { return !notices.empty() || offered; }, 10000);
    EXPECT_FALSE(offered);
    EXPECT_EQ(notices, std::vector<int>{int(PowerLossBeyondLimits)});
    // The log names the same reason as the notice.
    EXPECT_NE(rig.logText().find("power-loss resume refused (9): its record asks for a temperature beyond the "
                                 "heaters' limits"),
              std::string::npos)
        << rig.logText();
    rig.printer->sendCmd("M901");
    ASSERT_TRUE(rig.waitBoardLine("CX M901"));
    // Nothing the record asks for went.
    for (const std::string& l : rig.board.transcript()) {
        EXPECT_EQ(l.find(std::string(" S") + c.extruder), std::string::npos) << l;
        EXPECT_EQ(l.find(std::string(" S") + c.platform), std::string::npos) << l;
    }
}

INSTANTIATE_TEST_SUITE_P(Records, HeaterLimitsRecord, ::testing::ValuesIn(kRecordAsks),
                         [](const ::testing::TestParamInfo<RecordAsk>& i) { return std::string(i.param.name); });

} // namespace ORVANE_TEST_UNIT
