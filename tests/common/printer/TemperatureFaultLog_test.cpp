// A sensor whose reading cannot be (the board simulator's "nan") answers
// every temperature query of the poller, five a second: the log says when
// such a run of reports starts and when it ends, with how many there were,
// rather than a line for each, which would push the fault's start out of the
// rotated logs within hours.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "PrintRig.h"

namespace ORVANE_TEST_UNIT {

size_t countOf(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

size_t boardQueries(const PrintRig& rig)
{
    size_t n = 0;
    for (const std::string& l : rig.board.transcript())
        n += l == "CX M105";
    return n;
}

TEST(TemperatureFaultLog, ARunOfImpossibleReadingsIsLoggedAtItsStartAndItsEnd)
{
    PrintRig rig({"--time-scale", "4"});
    ASSERT_TRUE(rig.start());
    const std::string started = "the board reports a temperature that cannot be";
    const std::string ended = "the board's temperature reports are plausible again, after ";
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_EQ(rig.board.control("temp-fault nan"), "ok");
        ASSERT_TRUE(spinUntil([&] { return countOf(rig.logText(), started) >= size_t(run); }));
        // Ten more queries answered with "nan" after the first was logged.
        const size_t from = boardQueries(rig);
        ASSERT_TRUE(spinUntil([&] { return boardQueries(rig) >= from + 10; }));
        ASSERT_EQ(rig.board.control("temp-fault off"), "ok");
        ASSERT_TRUE(spinUntil([&] { return countOf(rig.logText(), ended) >= size_t(run); }));
        const std::string log = rig.logText();
        EXPECT_EQ(countOf(log, started), size_t(run)) << log;
        // The end names the run's length: every report from the first
        // logged to the last before the truth came back.
        std::smatch m;
        std::string rest = log;
        int last = 0;
        const std::regex count("plausible again, after (\\d+) that could not be");
        while (std::regex_search(rest, m, count)) {
            last = std::stoi(m[1]);
            rest = m.suffix();
        }
        EXPECT_GE(last, 10);
    }
}

} // namespace ORVANE_TEST_UNIT
