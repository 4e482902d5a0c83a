// The print job around the loop: filing the file into the history (moved
// out of the queue, touched when it is a history file already), the heating
// rules, and the end of the job (parking, heaters, platform heat-hold).
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFileInfo>
#include <utime.h>

#include "PrintList.h"
#include "PrintRig.h"
#include "qmsdk/HostRoot.h"

namespace ORVANE_TEST_UNIT {

using Lines = std::vector<std::string>;

bool contains(const Lines& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

const char* const kTiny = "G90\nG1 X10 Y10 F3000\nG1 X20 E1\n";

TEST(PrintJob, QueueFileIsMovedIntoTheHistoryAndPrintedFromThere)
{
    PrintRig rig;
    ASSERT_TRUE(rig.start());
    PrintList* list = qmsdk::Singleton<PrintList>::instance();
    const QString queued = rig.fileWith("job.gcode", kTiny, "/data/model/queue");
    list->addToQueue(queued);
    const QString older = rig.fileWith("older.gcode", kTiny, "/data/model/history");
    list->addToHistory(older);

    EXPECT_EQ(rig.runJob(queued), 0);
    const QString copy = rig.paths->historyPath + "/job.gcode";
    EXPECT_FALSE(QFileInfo::exists(queued));
    EXPECT_FALSE(list->queueList().contains(queued));
    EXPECT_EQ(readFile(copy.toStdString()), kTiny);
    EXPECT_EQ(list->historyList(), (QStringList{copy, older}));
    EXPECT_EQ(rig.work->file(), copy);
    EXPECT_EQ(rig.printer->printFileName(), copy);
    EXPECT_TRUE(contains(rig.hcLines(), "N2 G1 X10 Y10 F3000"));
}

TEST(PrintJob, HistoryFileIsTouchedAndMovedToTheFront)
{
    PrintRig rig;
    ASSERT_TRUE(rig.start());
    PrintList* list = qmsdk::Singleton<PrintList>::instance();
    const QString again = rig.fileWith("again.gcode", kTiny, "/data/model/history");
    struct utimbuf old = {1500000000, 1500000000};
    utime(again.toUtf8().constData(), &old);
    const QString other = rig.fileWith("other.gcode", kTiny, "/data/model/history");
    list->addToHistory(again);
    list->addToHistory(other);

    EXPECT_EQ(rig.runJob(again), 0);
    EXPECT_EQ(list->historyList(), (QStringList{again, other}));
    EXPECT_GT(QFileInfo(again).lastModified().toSecsSinceEpoch(), 1500000000);
    EXPECT_EQ(rig.work->file(), again);
    EXPECT_EQ(QDir(rig.paths->historyPath).entryList(QDir::Files).size(), 2);
}

TEST(PrintJob, PlatformTemperatureZeroPrintsOnTheColdPlatform)
{
    PrintRig rig;
    rig.config->PlatformHeatMin = 0;
    ASSERT_TRUE(rig.start());
    EXPECT_EQ(rig.runJob(rig.fileWith("pla.gcode", kTiny), 210, 0), 0);
    const Lines cx = rig.cxCommands();
    EXPECT_TRUE(contains(cx, "M137 S0"));
    EXPECT_FALSE(contains(cx, "M137 S60"));
    EXPECT_TRUE(contains(rig.hcLines(), "N3 G1 X20 E1"));
}

struct EndCase {
    const char* calZ;
    int heatMin;
    bool liftsZ;
    const char* platformEnd;
    bool heatHold;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << "Z " << c.calZ << ", hold " << c.heatMin; }

class PrintJobEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(PrintJobEnd, ParksAndSetsTheHeaters)
{
    const EndCase& c = GetParam();
    PrintRig rig;
    rig.config->Z = c.calZ;
    rig.config->PlatformHeatMin = c.heatMin;
    ASSERT_TRUE(rig.start());
    EXPECT_EQ(rig.runJob(rig.fileWith("end.gcode", kTiny)), 0);
    const Lines hc = rig.hcLines();
    ASSERT_GE(hc.size(), 3u);
    const Lines tail(hc.end() - (c.liftsZ ? 3 : 2), hc.end());
    Lines expected;
    if (c.liftsZ)
        expected.push_back(std::string("G1 Z") + c.calZ + " F800");
    expected.push_back("G1 X175 F4800");
    expected.push_back("G1 Y173 F4800");
    EXPECT_EQ(tail, expected);
    const Lines cx = rig.cxCommands();
    ASSERT_GE(cx.size(), 3u);
    EXPECT_EQ(Lines(cx.end() - 3, cx.end()), (Lines{"M136 S0 T0", "M44 R1.0", c.platformEnd}));
    EXPECT_EQ(rig.printer->isPreheating(2), c.heatHold ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrintJobEnd,
                         ::testing::Values(EndCase{"600", 10, true, "M137 S60", true}, // platform kept warm
                                           EndCase{"550", 0, false, "M137 S0", false}));

// The end of a job parks the head and then says the job is over: the park
// has run by then. The board's "still" that counts is one asked after the
// park was written; a report from before it (the job's last move was long
// over) must not end the wait, on a quick board or one whose answers come
// late.
class PrintJobPark : public ::testing::TestWithParam<const char*> {};

TEST_P(PrintJobPark, TheJobEndsOnlyOnceTheParkHasRun)
{
    PrintRig rig({"--time-scale", "1", "--slow", GetParam()});
    rig.config->Z = "550";
    ASSERT_TRUE(rig.start());
    bool parked = false;
    std::string atEnd;
    rig.onJobMade = [&] {
        // Read on the job's thread as it ends, before anything else can move.
        QObject::connect(rig.work, &PrintWork::sig_printWorkDelete, rig.work, [&](int, QString) {
            for (const std::string& l : rig.board.executed())
                if (l.size() >= 13 && l.compare(l.size() - 13, 13, "G1 X175 F4800") == 0)
                    parked = true;
            atEnd = rig.board.control("state");
        }, Qt::DirectConnection);
    };
    rig.startJob(rig.fileWith("park.gcode", kTiny), 30, 30); // heated at once
    EXPECT_EQ(rig.waitJob(), 0);
    EXPECT_TRUE(parked) << "the job ended before the park ran; board: " << atEnd;
}

INSTANTIATE_TEST_SUITE_P(Boards, PrintJobPark, ::testing::Values("0", "300"));

TEST(PrintJob, SnapIndexIsAnnouncedOncePerChange)
{
    PrintRig rig;
    std::vector<int> snaps;
    QObject caseOnly; // the hub outlives the case; its listeners here do not
    QObject::connect(rig.printer, &Printer::sig_printerPrintingSnap, &caseOnly,
                     [&](QString, int i) { snaps.push_back(i); });
    PrintWork work(rig.printer, "/data/model/a.gcode");
    work.setSnapIndex(3);
    work.setSnapIndex(3);
    work.setSnapIndex(4);
    spinFor(50);
    EXPECT_EQ(snaps, (std::vector<int>{3, 4}));
}

TEST(PrintJob, HistoryFileNamedAsTheRecordsNameItIsNeverCopiedOntoItself)
{
    PrintRig rig;
    ASSERT_TRUE(rig.start());
    const QString file = rig.fileWith("again.gcode", kTiny, "/data/model/history");
    // The power-loss and resume records hold the printer's own form of the path.
    EXPECT_EQ(rig.runJob(qmsdk::printerPath(file)), 0);
    EXPECT_EQ(readFile(file.toStdString()), kTiny);
    EXPECT_EQ(QDir(rig.paths->historyPath).entryList(QDir::Files), QStringList{"again.gcode"});
    EXPECT_TRUE(contains(rig.hcLines(), "N3 G1 X20 E1"));
}

TEST(PrintJob, FinishedJobLeavesThePowerLossRecordOff)
{
    PrintRig rig;
    rig.config->PowerOff = true;
    rig.config->savePrinter();
    ASSERT_TRUE(rig.start());
    EXPECT_EQ(rig.runJob(rig.fileWith("p.gcode", kTiny)), 0);
    // An answer of the board's print line still on its way when the job ended.
    QMetaObject::invokeMethod(rig.printer, "slot_curPrintLine", Qt::DirectConnection,
                              Q_ARG(QString, "Line: N:3 F:100 T:210 B:60 E:1.0000"));
    FILESNAMESPACE::PowerOffRecord record;
    FILESNAMESPACE::CPowerSavingModeFile::instance()->readFile(record);
    EXPECT_EQ(record.PowerFlag, "OFF");
    EXPECT_EQ(record.LineNum, "0");
}

TEST(PrintJob, NoStartTimeAddsNoMinutes)
{
    PrintRig rig;
    rig.config->PrintTime = 7;
    rig.printer->accountPrint(); // no print start time was marked
    EXPECT_EQ(rig.config->PrintTime, 7);
}

TEST(PrintJob, AbortEndsTheWaitForAHeldReadyLineAndTheGuiNeverWaits)
{
    PrintRig rig({"--time-scale", "0", "--ready", "hold"});
    ASSERT_TRUE(rig.start());
    rig.startJob(rig.fileWith("held.gcode", kTiny));
    ASSERT_TRUE(rig.waitLog("File lines: 3"));
    ASSERT_TRUE(spinUntil([&] { return rig.abortQuit().LineNum == "1"; }));
    // The GUI thread sends while the job's sender stands at the held line.
    EXPECT_EQ(rig.printer->sendHcCmd("M127 X1 Y2 Z3"), 0);
    rig.work->stopPrint();
    EXPECT_EQ(rig.waitJob(120000), -1);
    EXPECT_FALSE(contains(rig.hcLines(), "N1 G90"));
    // The GUI's line was asked for before the abort's stop: it is dropped
    // with the job's, as the board drops what it holds. A line asked for
    // after the stop goes once the board takes lines again, and alone.
    EXPECT_EQ(rig.printer->sendHcCmd("M127 X4 Y5 Z6"), 0);
    rig.board.control("ready auto");
    EXPECT_TRUE(rig.waitBoardLine("HC M127 X4 Y5 Z6", 120000));
    EXPECT_FALSE(contains(rig.hcLines(), "M127 X1 Y2 Z3"));
}

// The screen's stop can come at any moment of the job; the last before its
// lines go is when the heating is over and the file is about to be read (the
// print-start signal, sent on the job's thread, stands there). A stop given
// then ends the job without a line of its file: a job that printed on would
// print the whole file while the screen waited for it to end.
TEST(PrintJob, AStopGivenAsTheLinesAreAboutToGoEndsTheJob)
{
    PrintRig rig;
    ASSERT_TRUE(rig.start());
    std::string text = "G90\n";
    for (int i = 0; i < 2000; ++i)
        text += "G1 X" + std::to_string(10 + i % 100) + " Y10 F3000\n";
    const QString file = rig.fileWith("long.gcode", text);
    rig.onJobMade = [&] {
        QObject::connect(rig.work, &PrintWork::sig_printStart, rig.work, [&] { rig.work->stopPrint(); },
                         Qt::DirectConnection);
    };
    rig.startJob(file);
    EXPECT_EQ(rig.waitJob(120000), -1);
    EXPECT_FALSE(contains(rig.hcLines(), "N1 G90"));
}

} // namespace
