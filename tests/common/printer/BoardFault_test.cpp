// A print whose board fails under it, against the board simulator's faults:
// a link that drops for a while (the job holds at the line the board never
// got and goes on with it), a link that never comes back and a board that
// hangs with its ready line at 0 (the job ends as failed once the board is
// declared gone), a board that restarts by itself (the job stops, heaters
// off), and an abort, after whose stop no line of the job goes. A job that
// lost its board keeps its resume records.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Comm.h"
#include "PrintRig.h"

namespace ORVANE_TEST_UNIT {

using Lines = std::vector<std::string>;

// `moves` short moves of 4 mm, with a Z, an extrusion reset and the
// extrusion mode first: lines whose loss would change every line after them.
std::string movesFile(int moves)
{
    std::string text = "G90\nM82\nG92 E0\nG1 Z0.3 F420\n";
    for (int i = 1; i <= moves; ++i)
        text += "G1 X" + std::to_string(i % 2 ? 20 : 24) + " Y20 E" + std::to_string(i) + " F3000\n";
    return text;
}

// The numbers of the numbered lines the board received, in order.
std::vector<long> numbersReceived(const PrintRig& rig)
{
    std::vector<long> out;
    for (const std::string& l : rig.hcLines())
        if (l.size() > 1 && l[0] == 'N')
            out.push_back(std::stol(l.substr(1)));
    return out;
}

// The board-lost and board-back news of the hub, in order (0: back).
struct BoardNews {
    explicit BoardNews(Printer* p)
    {
        QObject::connect(p, &Printer::sig_printerBoardLost, &listener, [this](int why) { news.push_back(why); });
        QObject::connect(p, &Printer::sig_printerBoardBack, &listener, [this] { news.push_back(0); });
    }
    bool heard(int why) const { return std::find(news.begin(), news.end(), why) != news.end(); }
    std::vector<int> news;
    // The hub outlives the case: its news stops reaching this list when the
    // list goes (declared after it, so it goes first).
    QObject listener;
};

// The link's limits shrunk so that a send gives up (and the board is
// declared silent) within a test's time.
void shrinkLimits(PrintRig& rig, int silenceLimit = 300)
{
    Comm::Limits l;
    l.hcRetries = 2;
    l.hcRetryGapMs = 50;
    l.silenceLimit = silenceLimit;
    l.readTimeoutDs = 1;
    l.sendFailPauseMs = 50;
    rig.printer->link()->setLimits(l);
}

bool preheat(PrintRig& rig)
{
    rig.board.control("temp e 210");
    rig.board.control("temp b 60");
    return spinUntil([&] {
        return rig.printer->currentTemperature(0) >= 209 && rig.printer->currentTemperature(2) >= 59;
    });
}

FILESNAMESPACE::PowerOffRecord powerOffRecord()
{
    FILESNAMESPACE::PowerOffRecord r;
    FILESNAMESPACE::CPowerSavingModeFile::instance()->readFile(r);
    return r;
}

// The link drops right after line 40 and comes back once the job holds at
// the line it could not deliver: the lines not delivered meanwhile are held,
// not skipped, and none is sent again once the board has it. Every numbered
// line reaches the board once, in order, and the job ends well. The link
// comes back when the case has seen the hold, not after a time: a job held
// up by its disk on a busy machine could let a short drop pass unseen. And
// the file is long: a simulator held off its core cannot lower its ready
// line, and takes in at once all the job wrote meanwhile (a short file whole,
// leaving nothing to hold).
TEST(BoardFault, LinkDownForAWhileHoldsTheJobAtTheLineNotDelivered)
{
    PrintRig rig({"--time-scale", "0", "--link-drop", "40,100000"});
    shrinkLimits(rig);
    ASSERT_TRUE(rig.start());
    BoardNews news(rig.printer);
    bool sawHeld = false; // the job showed itself paused while it held its line
    QObject caseOnly; // the hub outlives the case; its listeners here do not
    QObject::connect(rig.printer, &Printer::sig_printerStatusChanged, &caseOnly,
                     [&](MyPrinterStatus st, MyPrinterStatus) { sawHeld = sawHeld || st == 6; });
    rig.startJob(rig.fileWith("a.gcode", movesFile(1200)));
    EXPECT_TRUE(spinUntil([&] { return news.heard(Printer::BoardLinkLost); }, 120000));
    EXPECT_TRUE(spinUntil([&] { return sawHeld; }));
    ASSERT_EQ(rig.board.control("link up"), "ok");
    EXPECT_EQ(rig.waitJob(180000), 0);
    const std::vector<long> got = numbersReceived(rig);
    ASSERT_FALSE(got.empty());
    std::vector<long> expected;
    for (long n = 1; n <= got.back(); ++n)
        expected.push_back(n);
    EXPECT_EQ(got, expected) << [&] {
        size_t i = 0;
        while (i < got.size() && i < expected.size() && got[i] == expected[i])
            ++i;
        return "first difference at " + std::to_string(i) + ": got "
               + (i < got.size() ? std::to_string(got[i]) : std::string("nothing")) + ", expected "
               + (i < expected.size() ? std::to_string(expected[i]) : std::string("nothing"));
    }();
    EXPECT_EQ(got.back(), 1204); // G90, M82, G92, G1 Z and the 1200 moves
    EXPECT_TRUE(news.heard(0)) << "the board's return was not reported";
    EXPECT_EQ(rig.printer->boardLoss(), Printer::BoardFine);
}

struct LostCase {
    const char* name;
    std::vector<std::string> boardArgs;
    int silenceLimit;
    // Brings the fault about while the job prints.
    std::function<void(PrintRig&)> fault;
    int why; // the board-lost news that ends the job
};

const LostCase kLostCases[] = {
    // The link goes at line 40 and never comes back.
    {"LinkGoneForGood", {"--time-scale", "0", "--link-drop", "40,100000"}, 5, [](PrintRig&) {},
     Printer::BoardSilent},
    // The board hangs with its ready line at 0: it takes every line and does
    // nothing with it, and answers nothing.
    {"HungWithTheReadyLineAtZero", {"--time-scale", "1"}, 5,
     [](PrintRig& rig) {
         ASSERT_TRUE(rig.waitBoardLine("HC N30 G1 X24 Y20 E26 F3000"));
         ASSERT_EQ(rig.board.control("ready stuck"), "ok");
     },
     Printer::BoardSilent},
    // The board restarts by itself when line 60 starts: its heater targets
    // read 0, which the job never set.
    {"RestartedByItself", {"--time-scale", "1", "--restart-line", "60"}, 300, [](PrintRig&) {},
     Printer::BoardRestarted},
};

void PrintTo(const LostCase& c, std::ostream* os) { *os << c.name; }

class BoardLost : public ::testing::TestWithParam<LostCase> {};

// A board that is gone ends the job as failed, never as a success; the
// heaters are switched off; the abortQuit record still names the job and a
// line of it, and the power-loss record still says a job was cut, so the job
// can be resumed.
TEST_P(BoardLost, EndsTheJobAsFailedAndKeepsTheResumeRecords)
{
    const LostCase& c = GetParam();
    PrintRig rig(c.boardArgs);
    shrinkLimits(rig, c.silenceLimit);
    ASSERT_TRUE(rig.start());
    rig.config->PowerOff = true;
    // At time-scale 0 the heaters reach the job's targets at once.
    if (c.boardArgs.at(1) != "0")
        ASSERT_TRUE(preheat(rig));
    BoardNews news(rig.printer);
    const QString file = rig.fileWith("a.gcode", movesFile(300));
    rig.startJob(file);
    c.fault(rig);
    const int result = rig.waitJob(90000);
    EXPECT_NE(result, 0);
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(news.heard(c.why));
    EXPECT_TRUE(rig.printer->jobLostBoard());
    const auto aq = rig.abortQuit();
    EXPECT_EQ(aq.AbortFlag, "OFF"); // the job ended: no resume unasked
    EXPECT_GT(aq.LineNum.toInt(), 0);
    EXPECT_EQ(powerOffRecord().PowerFlag, "ON");
    if (c.why == Printer::BoardRestarted) {
        const Lines cx = rig.cxCommands();
        EXPECT_NE(std::find(cx.begin(), cx.end(), "M136 S0 T0"), cx.end());
        EXPECT_NE(std::find(cx.begin(), cx.end(), "M137 S0"), cx.end());
        // The job stopped soon after the restart: far from the file's end.
        const std::vector<long> got = numbersReceived(rig);
        ASSERT_FALSE(got.empty()) << "no line of the job reached the board";
        EXPECT_LT(got.back(), 200);
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, BoardLost, ::testing::ValuesIn(kLostCases),
                         [](const ::testing::TestParamInfo<LostCase>& i) { return std::string(i.param.name); });

// An abort in the middle of a fast stream (the ready line reads 0 all the
// time): no line of the job reaches the board after the abort's M112.
TEST(BoardFault, NoJobLineGoesAfterTheAbortsStop)
{
    PrintRig rig({"--time-scale", "0", "--ready", "free"});
    ASSERT_TRUE(rig.start());
    rig.startJob(rig.fileWith("a.gcode", movesFile(6000)));
    ASSERT_TRUE(rig.waitBoardLine("HC N500 G1 X24 Y20 E496 F3000"));
    rig.printer->abortPrint();
    EXPECT_EQ(rig.waitJob(), -1);
    const Lines t = rig.board.transcript();
    const auto stop = std::find(t.begin(), t.end(), "CX M112");
    ASSERT_NE(stop, t.end());
    for (auto it = stop + 1; it != t.end(); ++it)
        EXPECT_NE(it->rfind("HC ", 0), 0u) << *it;
}

} // namespace
