// A state the program commands (the print fan, the chamber light, the print
// speed) is the program's to hold: one commanded while the board hangs is
// dropped there, and goes again once the board's reports keep showing the
// old one, for the rest of the job. The board simulator's state line tells
// what the board holds.
#include <gtest/gtest.h>

#include <string>

#include "LanServer.h"
#include "PrintRig.h"

namespace ORVANE_TEST_UNIT {

namespace {

// Moves of 4 mm at 50 mm/s, 0.08 s each on a board in real time, after the
// file set the print fan to half.
std::string jobText(int moves)
{
    std::string text = "G90\nM82\nG92 E0\nM106 S128\nG1 Z0.3 F420\n";
    for (int i = 1; i <= moves; ++i)
        text += "G1 X" + std::to_string(i % 2 ? 20 : 24) + " Y" + std::to_string(20 + i % 100) + " E"
                + std::to_string(i) + " F3000\n";
    return text;
}

struct StateCase {
    const char* name;
    const char* lan;      // the LAN command that sets it ("" : the print screen's speed)
    const char* frame;    // what reaches the board, dropped by the hang
    const char* field;    // the board's state field
    const char* was;      // before
    const char* set;      // after
};

void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

class CommandedStateInAHang : public ::testing::TestWithParam<StateCase> {};

} // namespace

TEST_P(CommandedStateInAHang, IsRestoredFromTheBoardsReport)
{
    const StateCase& c = GetParam();
    PrintRig rig({"--time-scale", "1"});
    ASSERT_TRUE(rig.start());
    LanServer lan;
    ASSERT_TRUE(lan.started);
    LanClient client(lan.port);
    ASSERT_TRUE(client.connected());
    rig.board.control("temp e 210");
    rig.board.control("temp b 60");
    rig.startJob(rig.fileWith("moves.gcode", jobText(600)));
    ASSERT_TRUE(spinUntil([&] { return std::atoi(rig.boardField("line").c_str()) >= 20; })) << rig.jobAccount();
    ASSERT_EQ(rig.boardField(c.field), c.was);
    ASSERT_EQ(rig.board.control("hang 1500"), "ok");
    if (*c.lan)
        EXPECT_NE(client.command(std::string(c.lan) + "\r\n"), "");
    else
        rig.printer->setPrintSpeed(150); // the in-print adjustments' speed
    // The command reached the hung board, which dropped it.
    ASSERT_TRUE(rig.waitBoardLine(c.frame)) << rig.jobAccount();
    EXPECT_TRUE(spinUntil([&] { return rig.boardField(c.field) == c.set || rig.done; }, 60000));
    EXPECT_EQ(rig.boardField(c.field), c.set) << rig.jobAccount();
    EXPECT_FALSE(rig.done) << "the job ended first: " << rig.jobAccount();
}

INSTANTIATE_TEST_SUITE_P(CommandedStates, CommandedStateInAHang,
                         ::testing::Values(StateCase{"PrintFan", "~M106 S255", "CX M40 T0 S100", "fan", "128", "255"},
                                           StateCase{"Light", "~M145", "CX M145", "light", "0", "1"},
                                           StateCase{"Speed", "", "CX M44 R1.5", "speed", "1.00", "1.50"}),
                         [](const ::testing::TestParamInfo<StateCase>& i) { return std::string(i.param.name); });

} // namespace ORVANE_TEST_UNIT
