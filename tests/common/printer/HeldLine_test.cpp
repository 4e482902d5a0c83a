// A job line whose write meets the link's drop: the line may have reached the
// board although its write failed, or been lost although its write went
// through. A pseudo-terminal can do neither (its writes either arrive or
// fail), so this executable's write() replaces the C library's and makes the
// chosen job line meet the drop at the instant of its write, while the board
// simulator drops the link for real. The job must never run a line twice
// (under M83 a repeated move lays its filament again), never go on past a
// line the board lacks, and end as failed, with its records naming the first
// missing line, when the board's answer does not fit what was sent.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>
#include <QRegularExpression>

#include "Comm.h"
#include "PrintRig.h"

namespace {

namespace wire {

enum class Fault {
    ArrivesButFails, // the board takes the line in, the write reports EIO
    LostButSucceeds, // the write reports the whole line written, the board never sees it
};

// Armed by a test: the first write that starts with `frame` meets the fault,
// and the link stays down for `seconds`.
std::atomic<bool> g_armed{false};
std::string g_frame;
Fault g_fault = Fault::ArrivesButFails;
int g_seconds = 3;
const BoardSim* g_board = nullptr;
thread_local bool t_inside = false; // the simulator's control socket writes too

bool takes(const void* data, size_t size)
{
    if (t_inside || !g_armed.load() || size < g_frame.size() || memcmp(data, g_frame.data(), g_frame.size()) != 0)
        return false;
    return g_armed.exchange(false);
}

ssize_t faultyWrite(int fd, const void* data, size_t size)
{
    t_inside = true;
    ssize_t r;
    const std::string down = "link down " + std::to_string(g_seconds);
    if (g_fault == Fault::ArrivesButFails) {
        const ssize_t sent = syscall(SYS_write, fd, data, size);
        // The board takes in what arrived, then the link goes.
        const bool taken = sent == ssize_t(size) && g_board->sync();
        if (!taken || g_board->control(down) != "ok")
            ADD_FAILURE() << "the fault could not be made";
        errno = EIO;
        r = -1;
    } else {
        if (g_board->control(down) != "ok")
            ADD_FAILURE() << "the fault could not be made";
        r = ssize_t(size);
    }
    t_inside = false;
    return r;
}

} // namespace wire

} // namespace

// Replaces the C library's function in this executable, so it keeps its C
// name and external linkage.
extern "C" ssize_t write(int fd, const void* data, size_t size)
{
    if (wire::takes(data, size))
        return wire::faultyWrite(fd, data, size);
    return syscall(SYS_write, fd, data, size);
}

namespace {

// 120 moves of 4 mm under relative extrusion, 0.5 mm of filament each: the
// numbered lines are G90, M83, G92, G1 Z and the moves (1 to 124).
std::string relativeMovesFile()
{
    std::string text = "G90\nM83\nG92 E0\nG1 Z0.3 F420\n";
    for (int i = 1; i <= 120; ++i)
        text += "G1 X" + std::to_string(i % 2 ? 20 : 24) + " Y20 E0.5 F3000\n";
    return text;
}
const double kFileFilament = 60.0;
const long kLastLine = 124;

// The numbers of the numbered lines in the given frames, in order.
std::vector<long> numbers(const std::vector<std::string>& frames)
{
    std::vector<long> out;
    for (const std::string& f : frames)
        if (f.rfind("HC N", 0) == 0)
            out.push_back(std::stol(f.substr(4)));
    return out;
}

std::vector<long> oneTo(long last)
{
    std::vector<long> out;
    for (long n = 1; n <= last; ++n)
        out.push_back(n);
    return out;
}

struct HeldCase {
    const char* name;
    wire::Fault fault;
    int result;            // the job's result
    long lastRun;          // the last numbered line the board runs
    int boardLoss;         // the hub's board state after the job
    const char* resumeAt;  // the line the abortQuit record names; empty: reset
};

const HeldCase kHeldCases[] = {
    // The board has line 41 although its write failed: the job asks the
    // board, finds the line there and goes on after it.
    {"ReachedTheBoardButTheWriteFailed", wire::Fault::ArrivesButFails, 0, kLastLine, Printer::BoardFine, "0"},
    // Line 41 never arrived although its write went through, and line 42's
    // write failed: the board's last line is 40, not the 41 the job wrote.
    // The job cannot account for the link's lines: it ends as failed, and
    // a resume starts at the missing line.
    {"LostThoughTheWriteWentThrough", wire::Fault::LostButSucceeds, -1, 40, Printer::BoardUnsure, "41"},
};

void PrintTo(const HeldCase& c, std::ostream* os) { *os << c.name; }

class HeldLine : public ::testing::TestWithParam<HeldCase> {};

TEST_P(HeldLine, RunsEveryLineOnceAndNeverGoesOnPastAMissingOne)
{
    const HeldCase& c = GetParam();
    PrintRig rig({"--time-scale", "0"});
    rig.shortenLinkLimits();
    ASSERT_TRUE(rig.start());
    wire::g_board = &rig.board;
    wire::g_fault = c.fault;
    wire::g_frame = "HC N41 ";
    wire::g_armed = true;
    rig.startJob(rig.fileWith("a.gcode", relativeMovesFile()));
    const int result = rig.waitJob(90000);
    EXPECT_FALSE(wire::g_armed.load()) << "line 41 was never written";
    EXPECT_EQ(result, c.result);

    // Each numbered line ran once, in order, with none missing before the
    // last one that ran.
    EXPECT_EQ(numbers(rig.board.executed()), oneTo(c.lastRun));
    double laid = 0;
    for (const BoardSim::Laid& m : rig.board.filament())
        laid += m.mm;
    const double filament = kFileFilament * double(c.lastRun - 4) / double(kLastLine - 4);
    EXPECT_NEAR(laid, filament, 1e-6);
    EXPECT_EQ(rig.printer->boardLoss(), c.boardLoss);
    EXPECT_EQ(rig.printer->jobLostBoard(), c.result != 0);
    EXPECT_EQ(rig.abortQuit().LineNum.toStdString(), c.resumeAt);
}

// After a pause the replay starts again at the line the board was executing
// when it stopped, which it had started already: when that line's write
// meets the drop, the board's last line is that line whether or not the
// replayed copy arrived. The job does not guess (sending it again might run
// it twice): it ends as failed with its records kept.
TEST(HeldLine, TheReplaysFirstLineCannotBeToldAndEndsTheJob)
{
    PrintRig rig({"--time-scale", "1"});
    rig.shortenLinkLimits();
    ASSERT_TRUE(rig.start());
    rig.board.control("temp e 210");
    rig.board.control("temp b 60");
    rig.startJob(rig.fileWith("a.gcode", relativeMovesFile()));
    ASSERT_TRUE(rig.waitBoardLine("HC N30 G1 X24 Y20 E0.5 F3000"));
    rig.printer->pausePrint();
    ASSERT_TRUE(spinUntil([&] { return rig.printer->isPaused(); }));
    const QStringList row = rig.printer->pauseRow().split(QRegularExpression("[ :]"), Qt::SkipEmptyParts);
    ASSERT_GE(row.size(), 3);
    const long paused = row[2].toLong();
    ASSERT_GT(paused, 4);
    const size_t executedAtPause = rig.board.executed().size();

    wire::g_board = &rig.board;
    wire::g_fault = wire::Fault::ArrivesButFails;
    wire::g_frame = "HC N" + std::to_string(paused) + " ";
    wire::g_armed = true;
    rig.printer->continuePrint();
    EXPECT_EQ(rig.waitJob(90000), -1);
    EXPECT_FALSE(wire::g_armed.load()) << "the replay never wrote line " << paused;
    EXPECT_EQ(rig.printer->boardLoss(), Printer::BoardUnsure);
    EXPECT_TRUE(rig.printer->jobLostBoard());
    // The replayed line ran once after the pause, and nothing after it.
    const std::vector<std::string> executed = rig.board.executed();
    const std::vector<long> after = numbers({executed.begin() + long(executedAtPause), executed.end()});
    EXPECT_EQ(after, std::vector<long>{paused});
    EXPECT_EQ(rig.abortQuit().LineNum.toLong(), paused);
}

INSTANTIATE_TEST_SUITE_P(Drops, HeldLine, ::testing::ValuesIn(kHeldCases),
                         [](const ::testing::TestParamInfo<HeldCase>& i) { return std::string(i.param.name); });

} // namespace
