// A short run of each fuzz target: its seed corpus replayed (every build;
// in the AddressSanitizer tree of scripts/sanitize address the replay fails
// on a leak as on any other report), then a few thousand libFuzzer mutations
// under AddressSanitizer with leak detection when the clang tree exists
// (build/fuzz-clang, made when clang++ with libFuzzer is there). A crash, a
// sanitizer report or a leak of the parsers fails it; fuzz/lsan.supp names
// the platform libraries' own allocations kept for the life of the process,
// which do not count.
#include <gtest/gtest.h>

#include <string>
#include <sys/wait.h>
#include <QDir>
#include <QFileInfo>

#include "SimRoot.h"
#include "Tool.h"

namespace ORVANE_TEST_UNIT {

const char* const kTargets[] = {"gxfile",      "reply",     "gcodeline",    "lancmd",   "cloudreply",
                                "updatereply", "tarmember", "polarpayload", "ssioframe"};

struct Outcome {
    int status = -1;
    std::string output;
};

Outcome run(const std::string& command)
{
    Outcome o;
    FILE* f = shellPopen((command + " 2>&1").c_str(), "r");
    if (!f)
        return o;
    char buf[4096];
    while (fgets(buf, sizeof buf, f))
        o.output += buf;
    const int status = shellPclose(f);
    o.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return o;
}

std::string corpus(const char* target)
{
    return std::string(ORVANE_SOURCE_DIR) + "/fuzz/corpus/" + target;
}

// One case per target, so that each has its own time limit.
class FuzzSmoke : public testing::TestWithParam<const char*> {};

TEST_P(FuzzSmoke, SeedCorpusReplays)
{
    SimRoot sim; // the targets write their files under a root of their own
    const char* t = GetParam();
    const std::string replay = std::string(ORVANE_BINARY_DIR) + "/fuzz/fuzz_" + t + "_replay";
    const Outcome o = run(replay + " " + shellQuote(corpus(t)));
    EXPECT_EQ(o.status, 0) << o.output;
    EXPECT_NE(o.output.find("replay: "), std::string::npos) << o.output;
    EXPECT_EQ(o.output.find("replay: 0 inputs"), std::string::npos) << "the seed corpus is missing";
}

TEST_P(FuzzSmoke, ShortLibFuzzerRun)
{
    const char* t = GetParam();
    const std::string dir = std::string(ORVANE_BINARY_DIR) + "/fuzz-clang/fuzz/";
    if (!QFileInfo(QString::fromStdString(dir + "fuzz_" + t)).isExecutable())
        GTEST_SKIP() << "no libFuzzer build here (clang++ with libFuzzer was not found)";
    SimRoot sim;
    // New inputs go to a scratch copy, never into the tree's corpus.
    const std::string scratch = sim.path(std::string("/corpus-") + t);
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(scratch)));
    const std::string suppressions = std::string(ORVANE_SOURCE_DIR) + "/fuzz/lsan.supp";
    const Outcome o = run("ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=" + shellQuote(suppressions) + " "
                          + dir + "fuzz_" + t + " -runs=3000 -max_total_time=60 " + shellQuote(scratch) + " "
                          + shellQuote(corpus(t)));
    EXPECT_EQ(o.status, 0) << o.output.substr(o.output.size() > 4000 ? o.output.size() - 4000 : 0);
    // It ends on its run count or, on a loaded machine, on its time limit:
    // either way libFuzzer's closing line says it ran to its end.
    EXPECT_NE(o.output.find("Done "), std::string::npos) << o.output.substr(0, 2000);
    EXPECT_EQ(o.output.find("ERROR: "), std::string::npos) << o.output.substr(0, 2000);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzSmoke, testing::ValuesIn(kTargets),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
