// What the log says about the board's link around a stop: a normal stop (a
// job stopped by the operator, the stop key while idle) writes every line it
// sends, so the log holds no failed write and no re-open of the port; a link
// that really fails (the board's port gone) is still logged as the link's
// error.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PrintRig.h"
#include "LinkLog.h"

namespace ORVANE_TEST_UNIT {

std::string longFile()
{
    std::string text = "G90\nM82\nG92 E0\nG1 Z0.3 F420\n";
    for (int i = 1; i <= 300; ++i)
        text += "G1 X" + std::to_string(i % 2 ? 20 : 24) + " Y" + std::to_string(i) + " E" + std::to_string(i)
                + ".5 F3000\n";
    return text + "M84\n";
}

size_t queriesSeen(PrintRig& rig)
{
    size_t n = 0;
    for (const std::string& l : rig.board.transcript())
        n += l == "CX M105" ? 1 : 0;
    return n;
}

// Waits until the poller's temperature query has reached the board a few
// more times: the link has gone on working for a while after the stop.
bool linkWorkedOn(PrintRig& rig)
{
    const size_t seen = queriesSeen(rig);
    return spinUntil([&] { return queriesSeen(rig) >= seen + 5; });
}

struct StopCase {
    const char* name;
    std::function<bool(PrintRig&)> stop; // false when the stop could not be made
};

const StopCase kStops[] = {
    {"JobStoppedWhilePrinting",
     [](PrintRig& rig) {
         rig.board.control("temp e 210");
         rig.board.control("temp b 60");
         rig.startJob(rig.fileWith("a.gcode", longFile()));
         if (!rig.waitBoardLine("HC N20 G1 X24 Y16 E16.5 F3000"))
             return false;
         rig.work->stopPrint();
         return rig.waitJob() == -1;
     }},
    {"StopKeyWhileIdle",
     [](PrintRig& rig) {
         rig.printer->stopPrint();
         return rig.waitBoardLine("CX M112");
     }},
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class StopLog : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopLog, HoldsNoFailedWriteOfTheLink)
{
    PrintRig rig({"--time-scale", "1"});
    ASSERT_TRUE(rig.start());
    ASSERT_TRUE(GetParam().stop(rig));
    ASSERT_TRUE(linkWorkedOn(rig));
    EXPECT_EQ(linkFailureRecords(rig.logText()), "");
}

INSTANTIATE_TEST_SUITE_P(Stops, StopLog, ::testing::ValuesIn(kStops),
                         [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

// The board's port gone: the write that failed is logged as the link's
// error, and the port is opened again.
TEST(StopLogOnBoard, AWriteThatFailsIsLoggedAsTheLinksError)
{
    PrintRig rig({"--time-scale", "0"});
    ASSERT_TRUE(rig.start());
    ASSERT_EQ(linkFailureRecords(rig.logText()), "");
    ASSERT_EQ(rig.board.control("link down"), "ok");
    EXPECT_TRUE(spinUntil([&] {
        const std::string failures = linkFailureRecords(rig.logText());
        return failures.find("write-->error!") != std::string::npos
               && failures.find("openSerial-->dev:/dev/ttyUSB0") != std::string::npos;
    })) << linkFailureRecords(rig.logText());
}

} // namespace
