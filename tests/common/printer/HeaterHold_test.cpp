// A heater is watched for as long as it has a target, against the board
// simulator: a sensor that reads 0 and a heater that loses its hold and falls
// away from the target it had reached are heater faults, judged on lasting
// evidence (the heaters go off once, the work ends with its reason, the log
// says why); a target the program lowers and raises again, a short drop (a
// fan switched on, a door opened) and a single 0 reading are not.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "PrintRig.h"

namespace ORVANE_TEST_UNIT {

namespace {

using Lines = std::vector<std::string>;

std::string movesFile(int moves)
{
    std::string text = "G90\nM82\nG92 E0\nG1 Z0.3 F420\n";
    for (int i = 1; i <= moves; ++i)
        text += "G1 X" + std::to_string(i % 2 ? 20 : 24) + " Y20 E" + std::to_string(i) + " F3000\n";
    return text;
}

bool heatersOffAfter(const PrintRig& rig, size_t from)
{
    const Lines t = rig.board.transcript();
    const auto sent = [&](const std::string& cx) { return std::find(t.begin() + long(from), t.end(), cx) != t.end(); };
    return from <= t.size() && sent("CX M136 S0 T0") && sent("CX M137 S0");
}

long lastLineExecuted(const PrintRig& rig)
{
    long last = -1;
    for (const std::string& l : rig.board.executed())
        if (l.rfind("HC N", 0) == 0)
            last = std::max(last, std::stol(l.substr(4)));
    return last;
}

size_t temperatureQueries(const PrintRig& rig)
{
    const Lines t = rig.board.transcript();
    return size_t(std::count(t.begin(), t.end(), "CX M105"));
}

struct HoldCase {
    const char* name;
    bool job;   // a job held at its line 40 (else idle, preheated)
    bool fault; // judged a heater fault
    bool readsZero; // the extruder reads 0 from then on
    // What happens to the heater; for a case without a fault, it returns
    // once the heaters read their targets again.
    std::function<bool(PrintRig&)> act;
};

bool control(PrintRig& rig, const std::string& c) { return rig.board.control(c) == "ok"; }

bool backAtTargets(PrintRig& rig)
{
    return spinUntil([&] {
        return rig.printer->currentTemperature(0) >= 208 && rig.printer->currentTemperature(2) >= 58;
    }, 60000);
}

const HoldCase kCases[] = {
    {"ReadsZeroMidJob", true, true, true, [](PrintRig& r) { return control(r, "temp-fault 0"); }},
    {"ReadsZeroWhilePreheated", false, true, true, [](PrintRig& r) { return control(r, "temp-fault 0"); }},
    // 210 to 150 over a minute, the target standing.
    {"FallsAwayMidJob", true, true, false, [](PrintRig& r) { return control(r, "heater-loss e 1"); }},
    {"PlatformFallsAwayMidJob", true, true, false, [](PrintRig& r) { return control(r, "heater-loss b 1"); }},
    {"OneZeroMidJob", true, false, false,
     [](PrintRig& r) { return control(r, "temp-fault 0 1") && backAtTargets(r); }},
    // A fan switched on: the extruder drops by 20 and its controller brings
    // it back.
    {"ShortDropMidJob", true, false, false, [](PrintRig& r) { return control(r, "temp e 190") && backAtTargets(r); }},
    // A door opened: the platform drops by 20.
    {"DoorOpenedMidJob", true, false, false, [](PrintRig& r) { return control(r, "temp b 40") && backAtTargets(r); }},
    {"TargetLoweredAndRaisedMidJob", true, false, false,
     [](PrintRig& r) {
         r.printer->heatingDo(0, 150);
         if (!spinUntil([&] { return r.printer->currentTemperature(0) <= 152; }, 60000))
             return false;
         r.printer->heatingDo(0, 210);
         return backAtTargets(r);
     }},
    {"TargetLoweredWhilePreheated", false, false, false,
     [](PrintRig& r) {
         r.printer->heatingDo(0, 120);
         return spinUntil([&] { return r.printer->currentTemperature(0) <= 122; }, 60000);
     }},
};

void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }

class HeaterHold : public ::testing::TestWithParam<HoldCase> {};

} // namespace

TEST_P(HeaterHold, JudgesALastingFaultAndNothingElse)
{
    const HoldCase& c = GetParam();
    PrintRig rig({"--time-scale", "4"});
    ASSERT_TRUE(rig.start());
    ASSERT_TRUE(rig.preheatHeld());
    std::vector<int> news;
    QObject caseOnly; // the hub outlives the case; its listener here does not
    QObject::connect(rig.printer, &Printer::sig_printerBoardLost, &caseOnly, [&](int why) { news.push_back(why); });
    if (c.job) {
        // Held at its line 40 until the case has had its say: it cannot run
        // to its end before the verdict, nor end well before the heaters
        // are back.
        ASSERT_TRUE(control(rig, "hold-line 40"));
        rig.startJob(rig.fileWith("a.gcode", movesFile(200)));
        ASSERT_TRUE(rig.waitBoardLine("HC N40 G1 X24 Y20 E36 F3000"));
    }
    const size_t at = rig.board.transcript().size();
    ASSERT_TRUE(c.act(rig)) << rig.jobAccount();
    if (c.fault) {
        ASSERT_TRUE(spinUntil([&] { return !news.empty(); }, 120000)) << rig.jobAccount();
        EXPECT_EQ(news, std::vector<int>{Printer::BoardFault});
        EXPECT_TRUE(rig.waitLog("far below its target: the heaters are at fault"));
        if (c.job)
            EXPECT_EQ(rig.waitJob(), -1);
        ASSERT_TRUE(spinUntil([&] { return heatersOffAfter(rig, at); })) << rig.jobAccount();
        EXPECT_EQ(rig.boardTargets(), "0/0") << rig.board.control("state");
        // A sensor that still reads 0 gives no reading that ends the fault.
        if (c.readsZero)
            EXPECT_TRUE(rig.printer->heatingRefused());
    } else {
        // Long past what a lasting fault needs: forty reports more.
        const size_t from = temperatureQueries(rig);
        ASSERT_TRUE(spinUntil([&] { return temperatureQueries(rig) >= from + 40; }));
        EXPECT_TRUE(news.empty()) << "judged (" << news.front() << ")";
        EXPECT_FALSE(heatersOffAfter(rig, at));
        EXPECT_FALSE(rig.printer->heatingRefused());
        EXPECT_EQ(rig.printer->boardLoss(), Printer::BoardFine);
        if (c.job) {
            ASSERT_TRUE(control(rig, "hold-line 0"));
            EXPECT_EQ(rig.waitJob(), 0) << rig.errors.join(" / ").toStdString();
            EXPECT_EQ(lastLineExecuted(rig), 204);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Readings, HeaterHold, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HoldCase>& i) { return std::string(i.param.name); });

} // namespace ORVANE_TEST_UNIT
