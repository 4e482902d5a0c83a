// A sensor is judged by its bad readings counted so that a good one takes
// one back, against the board simulator's flickering sensor: mostly bad
// with a good reading now and then is a heater fault (the heaters go off
// once), a bad reading now and then is not, and neither is a true reading
// at or below 0 degrees (a cold room) while the heater rises.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PrintRig.h"

namespace ORVANE_TEST_UNIT {

namespace {

size_t temperatureQueries(const PrintRig& rig)
{
    const std::vector<std::string> t = rig.board.transcript();
    return size_t(std::count(t.begin(), t.end(), "CX M105"));
}

struct Flicker {
    const char* name;
    const char* control; // the simulator's control command
    bool fault;          // judged a heater fault
};

const Flicker kFlickers[] = {
    // Reads 0 for 24 answers, then once right, over and over.
    {"ZeroMostly", "temp-flicker 0 24 1", true},
    // No number 9 times, then once right.
    {"NanMostly", "temp-flicker nan 9 1", true},
    // One answer in five has no number.
    {"NanNowAndThen", "temp-flicker nan 1 4", false},
    // One answer in three reads 0.
    {"ZeroNowAndThen", "temp-flicker 0 1 2", false},
};

void PrintTo(const Flicker& c, std::ostream* os) { *os << c.name; }

class SensorFlicker : public ::testing::TestWithParam<Flicker> {};

} // namespace

TEST_P(SensorFlicker, JudgesASensorMostlyBad)
{
    const Flicker& c = GetParam();
    PrintRig rig({"--time-scale", "4"});
    ASSERT_TRUE(rig.start());
    ASSERT_TRUE(rig.preheatHeld());
    std::vector<int> news;
    QObject caseOnly; // the hub outlives the case; its listener here does not
    QObject::connect(rig.printer, &Printer::sig_printerBoardLost, &caseOnly, [&](int why) { news.push_back(why); });
    ASSERT_EQ(rig.board.control(c.control), "ok");
    // Two hundred answers: eight cycles of the longest flicker.
    const size_t from = temperatureQueries(rig);
    ASSERT_TRUE(spinUntil([&] { return !news.empty() || temperatureQueries(rig) >= from + 200; }));
    if (c.fault) {
        EXPECT_EQ(news, std::vector<int>{Printer::BoardFault}) << rig.jobAccount();
        ASSERT_TRUE(spinUntil([&] { return rig.printer->wantedTarget(0) == 0; }));
        EXPECT_NE(rig.board.control("state").find("/0 B:"), std::string::npos) << rig.board.control("state");
    } else {
        EXPECT_TRUE(news.empty()) << "judged (" << news.front() << ")\n" << rig.jobAccount();
        EXPECT_EQ(rig.printer->wantedTarget(0), 210);
    }
}

INSTANTIATE_TEST_SUITE_P(Patterns, SensorFlicker, ::testing::ValuesIn(kFlickers),
                         [](const ::testing::TestParamInfo<Flicker>& i) { return std::string(i.param.name); });

// A printer in a room below freezing: the extruder reads -8 degrees as its
// target is set, and a weak heater takes a minute and more to bring it above
// 0. A true cold reading is no fault: it rises, and is not judged.
TEST(SensorCold, AColdRoomIsNoFault)
{
    PrintRig rig({"--time-scale", "1", "--heat-rate", "0.1,0.8"});
    ASSERT_TRUE(rig.start());
    ASSERT_EQ(rig.board.control("temp e -8"), "ok");
    ASSERT_TRUE(spinUntil([&] { return rig.printer->currentTemperature(0) <= -7; }));
    std::vector<int> news;
    QObject caseOnly; // the hub outlives the case; its listener here does not
    QObject::connect(rig.printer, &Printer::sig_printerBoardLost, &caseOnly, [&](int why) { news.push_back(why); });
    rig.printer->heatingDo(0, 60);
    // Sixty reports, all at or below 0 degrees.
    const size_t from = temperatureQueries(rig);
    ASSERT_TRUE(spinUntil([&] { return !news.empty() || temperatureQueries(rig) >= from + 60; }));
    EXPECT_LE(rig.printer->currentTemperature(0), 0) << "the case did not stay below freezing";
    EXPECT_TRUE(news.empty()) << "judged (" << news.front() << ")\n" << rig.jobAccount();
    EXPECT_EQ(rig.printer->wantedTarget(0), 60);
}

} // namespace ORVANE_TEST_UNIT
