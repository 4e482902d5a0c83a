// A job that failed and was then resumed adds its filament to the counter
// once: the failed part counts what it laid, the resume only what it lays
// from its line on, not the lines before it a second time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "PrintRig.h"
#include "qmsdk/HostRoot.h"

namespace ORVANE_TEST_UNIT {

// 3000 moves of 1 mm of filament each, in absolute extrusion, with the E
// position set back to 0 every 500 moves: 3 m in all.
std::string countedFile()
{
    std::string text = "G90\nM82\nG92 E0\nG1 Z0.3 F420\n";
    for (int k = 1; k <= 3000; ++k) {
        text += "G1 X" + std::to_string(10 + k % 50) + " Y20 E" + std::to_string((k - 1) % 500 + 1) + " F3000\n";
        if (k % 500 == 0)
            text += "G92 E0\n";
    }
    return text;
}

double filamentCounter(PrintRig& rig)
{
    std::lock_guard<std::recursive_mutex> lock(rig.config->mutex());
    return rig.config->FilamentUsed.toDouble();
}

TEST(ResumeCounters, AFailedJobAndItsResumeCountEveryMillimetreOnce)
{
    PrintRig rig({"--time-scale", "0", "--restart-line", "1700"});
    ASSERT_TRUE(rig.start());
    {
        std::lock_guard<std::recursive_mutex> lock(rig.config->mutex());
        rig.config->FilamentUsed = QStringLiteral("0");
        rig.config->saveSystem();
    }
    const QString file = rig.fileWith("counted.gcode", countedFile(), "/data/model/history");

    // The board restarts at line 1700: the job fails, its records kept.
    ASSERT_NE(rig.runJob(file), 0);
    const double failed = filamentCounter(rig);
    EXPECT_GT(failed, 1.5);
    const auto record = rig.abortQuit();
    ASSERT_EQ(record.AbortFlag, "ON");
    const long long line = record.LineNum.toLongLong();
    ASSERT_GT(line, 1000);

    // The resume of its record runs the job to its end from that line (a
    // job of its own: the failed one is gone with its thread's run).
    delete rig.work;
    rig.work = nullptr;
    ASSERT_EQ(rig.board.control("restart-line 0"), "ok");
    rig.printer->setAbortQuitFlag(true);
    const size_t from = rig.hcLines().size();
    ASSERT_EQ(rig.runJob(file), 0);
    const std::vector<std::string> all = rig.hcLines();
    const std::vector<std::string> after(all.begin() + long(from), all.end());
    const auto first = std::find_if(after.begin(), after.end(), [](const std::string& l) { return l.rfind("N", 0) == 0; });
    ASSERT_NE(first, after.end());
    // The recorded line again, or the one after it when the board had it.
    const long long resumedAt = std::atoll(first->c_str() + 1);
    EXPECT_TRUE(resumedAt == line || resumedAt == line + 1) << *first;

    // The resume adds what the file lays from the recorded line on: the
    // failed part counted what it read (past the board's last line too, as
    // far as it had read ahead); counted again from the file's start, the
    // resume would add the failed part's metres once more.
    long long before = 0; // moves before the recorded line, 1 mm each
    for (int k = 1; k <= 3000; ++k)
        before += 4 + k + (k - 1) / 500 < line;
    const double total = filamentCounter(rig);
    EXPECT_NEAR(total - failed, (3000 - before) / 1000.0, 0.0015)
        << "the failed part counted " << failed << " m, the record names line " << line;
}

} // namespace ORVANE_TEST_UNIT
