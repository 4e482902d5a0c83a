// The job-state files under /data: exact bytes, round trips, refusal of
// values that would break the line layout, and crash safety of the rewrite
// (a concurrent reader never sees a partial file; a writer killed at any
// moment leaves a complete one).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <random>
#include <regex>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <QFileInfo>

#include "Config.h"
#include "PowerSavingModeFile.h"
#include "ProcessMemory.h"
#include "SimRoot.h"
#include "SmallDisk.h"
#include "printTotalminutesFile.h"
#include "qmsdk/Singleton.h"

namespace ORVANE_TEST_UNIT {

using namespace FILESNAMESPACE;

namespace {

PrivateMounts privateMounts;

const char* const kAbortQuitDefault =
    "AbortFlag:OFF\r\nLineNum:0\r\nFileName:\r\nCurExtruder:0\r\nExtruderFlag:OFF\r\n"
    "LastExtruder:1\r\nM3Abort:OFF\r\nSingleStop:0\r\n";
const char* const kPowerOffDefault =
    "PowerFlag:OFF\r\nLineNum:0\r\nFileName:\r\nTempRight:0\r\nTempPlat:0\r\nSpeed:0\r\n";

// A record whose length changes with n, so that a torn write is visible.
AbortQuitRecord printingRecord(int n)
{
    AbortQuitRecord r = CPowerAbortQuitFile::defaultRecord();
    r.AbortFlag = "ON";
    r.LineNum = QString::number(n);
    r.FileName = "/data/model/" + QString(n % 41, QLatin1Char('p')) + ".gx";
    r.CurExtruder = QString::number(n % 2);
    return r;
}

PowerOffRecord powerRecord(int n)
{
    PowerOffRecord r;
    r.PowerFlag = "ON";
    r.LineNum = QString::number(n);
    r.FileName = "/data/model/" + QString(n % 53, QLatin1Char('q')) + ".gcode";
    r.TempRight = 200 + n % 20;
    r.TempPlat = 60 + n % 7;
    r.Speed = 100 + n % 3;
    return r;
}

// A complete file of either kind: the LineNum line names the record that
// the whole file must then be, byte for byte.
bool completeAbortQuit(const std::string& bytes)
{
    std::smatch m;
    if (bytes == kAbortQuitDefault)
        return true;
    if (!std::regex_search(bytes, m, std::regex("LineNum:(\\d+)\r\n")))
        return false;
    return bytes == CPowerAbortQuitFile::format(printingRecord(std::stoi(m[1]))).toStdString();
}

// The in-place form of the resume record: the same lines, the last one
// padded with blanks so that every hand-over writes the same width. The
// readers trim each line, so they read the record above.
bool completeHandedOver(const std::string& bytes)
{
    if (bytes.size() < 2 || bytes.compare(bytes.size() - 2, 2, "\r\n") != 0)
        return false;
    std::string body = bytes.substr(0, bytes.size() - 2);
    while (!body.empty() && body.back() == ' ')
        body.pop_back();
    return completeAbortQuit(body + "\r\n");
}

bool completePowerOff(const std::string& bytes)
{
    std::smatch m;
    if (bytes == kPowerOffDefault)
        return true;
    if (!std::regex_search(bytes, m, std::regex("LineNum:(\\d+)\r\n")))
        return false;
    return bytes == CPowerSavingModeFile::format(powerRecord(std::stoi(m[1]))).toStdString();
}

bool completeTotal(const std::string& bytes)
{
    return std::regex_match(bytes, std::regex("\\d+\r\n"));
}

} // namespace

// ------------------------------------------------------------ exact bytes

TEST(StateFiles, AbortQuitCreatedWithDefaultBytes)
{
    SimRoot root;
    CPowerAbortQuitFile::instance();
    EXPECT_EQ(readFile(root.path("/data/abortQuit")), kAbortQuitDefault);
}

TEST(StateFiles, PowerOffCreatedWithDefaultBytes)
{
    SimRoot root;
    CPowerSavingModeFile::instance();
    EXPECT_EQ(readFile(root.path("/data/PowerOff")), kPowerOffDefault);
}

TEST(StateFiles, TotalMinutesCreatedFromZero)
{
    SimRoot root;
    CPrintTotalMinutes::instance();
    EXPECT_EQ(readFile(root.path("/data/print-total-minutes")), "0\r\n");
}

TEST(StateFiles, TotalMinutesStartsFromConfiguredPrintTime)
{
    SimRoot root;
    qmsdk::Singleton<Config>::instance()->PrintTime = 125;
    CPrintTotalMinutes::instance();
    EXPECT_EQ(readFile(root.path("/data/print-total-minutes")), "125\r\n");
    int minutes = 0;
    CPrintTotalMinutes::instance()->readMinutes(minutes);
    EXPECT_EQ(minutes, 125);
}

TEST(StateFiles, ExistingFilesAreLeftUnchanged)
{
    SimRoot root;
    writeFile(root.path("/data/abortQuit"), "AbortFlag:ON\r\nLineNum:77\r\n");
    writeFile(root.path("/data/PowerOff"), "PowerFlag:ON\r\n");
    writeFile(root.path("/data/print-total-minutes"), "901\r\n");
    CPowerAbortQuitFile::instance();
    CPowerSavingModeFile::instance();
    CPrintTotalMinutes::instance();
    EXPECT_EQ(readFile(root.path("/data/abortQuit")), "AbortFlag:ON\r\nLineNum:77\r\n");
    EXPECT_EQ(readFile(root.path("/data/PowerOff")), "PowerFlag:ON\r\n");
    EXPECT_EQ(readFile(root.path("/data/print-total-minutes")), "901\r\n");
}

// -------------------------------------------------------------- round trips

TEST(StateFiles, AbortQuitRoundTripAndReadingRules)
{
    SimRoot root;
    CPowerAbortQuitFile* file = CPowerAbortQuitFile::instance();

    AbortQuitRecord written = printingRecord(1234);
    ASSERT_EQ(file->writeFile(written), CPowerAbortQuitFile::format(written).size());
    EXPECT_EQ(readFile(root.path("/data/abortQuit")),
              "AbortFlag:ON\r\nLineNum:1234\r\nFileName:/data/model/" + std::string(1234 % 41, 'p')
                  + ".gx\r\nCurExtruder:0\r\nExtruderFlag:OFF\r\nLastExtruder:1\r\n"
                    "M3Abort:OFF\r\nSingleStop:0\r\n");
    AbortQuitRecord read;
    EXPECT_EQ(file->readFile(read), 0);
    EXPECT_EQ(read.AbortFlag, "ON");
    EXPECT_EQ(read.LineNum, "1234");
    EXPECT_EQ(read.FileName, written.FileName);
    EXPECT_EQ(read.CurExtruder, "0");
    EXPECT_EQ(read.LastExtruder, "1");

    struct Case { QString AbortQuitRecord::*field; QString value; QString readBack; };
    const Case cases[] = {
        {&AbortQuitRecord::FileName, "/media/sda1:part/x.gx", "/media/sda1:part/x.gx"}, // whole
        {&AbortQuitRecord::FileName, "/data/model/a:tube.gcode", "/data/model/a:tube.gcode"},
        {&AbortQuitRecord::AbortFlag, "on now", "on"},                      // first word only
        {&AbortQuitRecord::LineNum, "", ""},                                // missing value
        {&AbortQuitRecord::SingleStop, "7", "7"},
        {&AbortQuitRecord::JobNumber, "12", "12"},
    };
    for (const Case& c : cases) {
        AbortQuitRecord r = CPowerAbortQuitFile::defaultRecord();
        r.*c.field = c.value;
        ASSERT_GT(file->writeFile(r), 0);
        AbortQuitRecord back;
        file->readFile(back);
        EXPECT_EQ(back.*c.field, c.readBack) << c.value.toStdString();
    }

    ASSERT_GT(file->writeFile(CPowerAbortQuitFile::resetRecord()), 0);
    file->readFile(read);
    EXPECT_EQ(read.LastExtruder, "-1");
    EXPECT_EQ(read.AbortFlag, "OFF");
    EXPECT_EQ(read.LineNum, "0");
}

// The job's number follows the eight lines an older program reads by
// position: they stay as they were, a record without the number (an older
// program's, or one laid out in place and padded) reads as having none, and
// the padded in-place record reads its number back.
TEST(StateFiles, AbortQuitJobNumberFollowsTheEightLinesOfOlderReaders)
{
    SimRoot root;
    CPowerAbortQuitFile* file = CPowerAbortQuitFile::instance();
    const std::string eightLines = "AbortFlag:ON\r\nLineNum:57\r\nFileName:/data/model/a.gx\r\nCurExtruder:0\r\n"
                                   "ExtruderFlag:OFF\r\nLastExtruder:1\r\nM3Abort:OFF\r\nSingleStop:0\r\n";
    AbortQuitRecord r = CPowerAbortQuitFile::defaultRecord();
    r.AbortFlag = "ON";
    r.LineNum = "57";
    r.FileName = "/data/model/a.gx";
    r.JobNumber = "41";
    ASSERT_GT(file->writeFile(r), 0);
    EXPECT_EQ(readFile(root.path("/data/abortQuit")), eightLines + "JobNumber:41\r\n");
    AbortQuitRecord back;
    file->readFile(back);
    EXPECT_EQ(back.JobNumber, "41");

    r.LineNum = "58";
    ASSERT_GT(file->handOver(r), 0);
    file->readFile(back);
    EXPECT_EQ(back.LineNum, "58");
    EXPECT_EQ(back.JobNumber, "41");

    for (const std::string& older : {eightLines, eightLines.substr(0, eightLines.size() - 2) + "      \r\n",
                                     eightLines + "Other:41\r\n"}) {
        writeFile(root.path("/data/abortQuit"), older);
        file->readFile(back);
        EXPECT_EQ(back.LineNum, "57");
        EXPECT_TRUE(back.JobNumber.isEmpty()) << back.JobNumber.toStdString();
    }
}

TEST(StateFiles, AbortQuitMissingFileReadsEmpty)
{
    SimRoot root;
    CPowerAbortQuitFile* file = CPowerAbortQuitFile::instance();
    ASSERT_EQ(::unlink(root.path("/data/abortQuit").c_str()), 0);
    AbortQuitRecord r = printingRecord(5);
    EXPECT_EQ(file->readFile(r), 0);
    EXPECT_TRUE(r.AbortFlag.isEmpty() && r.LineNum.isEmpty() && r.FileName.isEmpty()
                && r.LastExtruder.isEmpty() && r.SingleStop.isEmpty());
}

TEST(StateFiles, PowerOffRoundTrip)
{
    SimRoot root;
    CPowerSavingModeFile* file = CPowerSavingModeFile::instance();
    PowerOffRecord w = powerRecord(9);
    w.FileName = "/data/model/a:b.gx";
    ASSERT_GT(file->writeFile(w), 0);
    EXPECT_EQ(readFile(root.path("/data/PowerOff")),
              "PowerFlag:ON\r\nLineNum:9\r\nFileName:/data/model/a:b.gx\r\nTempRight:209\r\n"
              "TempPlat:62\r\nSpeed:100\r\n");
    PowerOffRecord r;
    file->readFile(r);
    EXPECT_EQ(r.PowerFlag, "ON");
    EXPECT_EQ(r.LineNum, "9");
    // The whole path, colons and all: the resume must find this very job.
    EXPECT_EQ(r.FileName, "/data/model/a:b.gx");
    EXPECT_EQ(r.TempRight, 209);
    EXPECT_EQ(r.TempPlat, 62);
    EXPECT_EQ(r.Speed, 100);

    ASSERT_EQ(::unlink(root.path("/data/PowerOff").c_str()), 0);
    file->readFile(r);
    EXPECT_TRUE(r.PowerFlag.isEmpty() && r.LineNum.isEmpty() && r.FileName.isEmpty());
    EXPECT_EQ(r.TempRight + r.TempPlat + r.Speed, 0);
}

TEST(StateFiles, TotalMinutesReadingAndAdding)
{
    SimRoot root;
    CPrintTotalMinutes* total = CPrintTotalMinutes::instance();
    const std::string path = root.path("/data/print-total-minutes");
    struct Case { std::string stored; int reads; int add; std::string after; };
    const Case cases[] = {
        {"59\r\n", 59, 1, "60\r\n"},
        {"not a number\r\n", 0, 1, "1\r\n"},
        {std::string("42\0garbage\r\n", 12), 42, 3, "45\r\n"},
        {"  17  \r\n", 17, 0, "17\r\n"},
        {"", 0, 5, "5\r\n"},
    };
    for (const Case& c : cases) {
        writeFile(path, c.stored);
        int minutes = -1;
        EXPECT_EQ(total->readMinutes(minutes), 0);
        EXPECT_EQ(minutes, c.reads) << c.stored;
        EXPECT_EQ(total->addMinutes(c.add), int(c.after.size()));
        EXPECT_EQ(readFile(path), c.after);
    }
    ASSERT_EQ(::unlink(path.c_str()), 0);
    int minutes = -1;
    total->readMinutes(minutes);
    EXPECT_EQ(minutes, 0);
}

// ------------------------------------------------- values with line breaks

TEST(StateFiles, LineBreaksInValuesAreRefused)
{
    SimRoot root;
    CPowerAbortQuitFile* abortQuit = CPowerAbortQuitFile::instance();
    CPowerSavingModeFile* powerOff = CPowerSavingModeFile::instance();
    ASSERT_GT(abortQuit->writeFile(printingRecord(3)), 0);
    ASSERT_GT(powerOff->writeFile(powerRecord(3)), 0);
    const std::string abortBefore = readFile(root.path("/data/abortQuit"));
    const std::string powerBefore = readFile(root.path("/data/PowerOff"));

    for (const QString& name : {QString("/data/model/a.gx\r\nAbortFlag:ON"),
                                QString("/data/model/b.gx\nLineNum:99"), QString("c\rd.gx")}) {
        AbortQuitRecord a = printingRecord(4);
        a.FileName = name;
        EXPECT_EQ(abortQuit->writeFile(a), -1);
        PowerOffRecord p = powerRecord(4);
        p.FileName = name;
        EXPECT_EQ(powerOff->writeFile(p), -1);
    }
    AbortQuitRecord a = printingRecord(4);
    a.LineNum = "4\r\nX";
    EXPECT_EQ(abortQuit->writeFile(a), -1);

    EXPECT_EQ(readFile(root.path("/data/abortQuit")), abortBefore);
    EXPECT_EQ(readFile(root.path("/data/PowerOff")), powerBefore);
}

// ------------------------------------------------------------- crash safety

namespace {

struct Kind {
    const char* name;
    const char* path;
    std::function<void(int)> write;          // one rewrite, numbered
    std::function<bool(const std::string&)> complete;
    // How a reader beside the writer gets the record; empty: the file's bytes.
    std::function<std::string(const std::string& path)> read = nullptr;
};

std::vector<Kind> kinds()
{
    return {
        {"abortQuit", "/data/abortQuit",
         [](int n) { CPowerAbortQuitFile::instance()->writeFile(printingRecord(n)); },
         completeAbortQuit},
        // The print loop's way: written in place before each line, no sync.
        {"abortQuit hand-over", "/data/abortQuit",
         [](int n) { CPowerAbortQuitFile::instance()->handOver(printingRecord(n)); }, completeHandedOver,
         // Only the program reads the record while it prints, through its
         // own object under the lock the hand-over holds. (Another process
         // reading beside a write in place could meet a page half copied:
         // none does; after a kill the page holds the whole write.)
         [](const std::string&) {
             AbortQuitRecord r;
             CPowerAbortQuitFile::instance()->readFile(r);
             return CPowerAbortQuitFile::format(r).toStdString();
         }},
        {"PowerOff", "/data/PowerOff",
         [](int n) { CPowerSavingModeFile::instance()->writeFile(powerRecord(n)); },
         completePowerOff},
        {"print-total-minutes", "/data/print-total-minutes",
         [](int n) { CPrintTotalMinutes::instance()->addMinutes(n % 2 ? 7 : 3); }, completeTotal},
    };
}

} // namespace

TEST(StateFiles, ReaderBesideWriterNeverSeesPartialFile)
{
    SimRoot root;
    for (const Kind& kind : kinds()) {
        kind.write(0);
        const std::string path = root.path(kind.path);
        std::atomic<bool> done{false};
        std::atomic<int> reads{0}, bad{0};
        std::string badSample;
        std::thread reader([&] {
            while (!done.load()) {
                const std::string bytes = kind.read ? kind.read(path) : readFile(path);
                if (!kind.complete(bytes)) {
                    if (bad++ == 0)
                        badSample = bytes;
                }
                ++reads;
            }
        });
        // At least 300 rewrites, and on until the reader has met a hundred
        // of them, however the threads are scheduled. (A writer that
        // rewrites the file in place is met half-written within the first
        // hundred; each rewrite syncs twice, slow on a busy disk.)
        for (int i = 1; (i <= 300 || reads.load() < 100) && i < 1000000; ++i)
            kind.write(i);
        done = true;
        reader.join();
        EXPECT_GE(reads.load(), 100) << kind.name;
        EXPECT_EQ(bad.load(), 0) << kind.name << " partial content seen: [" << badSample << "]";
    }
}

TEST(StateFiles, WriterKilledAtRandomMomentsLeavesCompleteFile)
{
    SimRoot root;
    std::mt19937 rng(12345);
    // The kill comes once the writer has begun its first or second rewrite,
    // so it lands inside one however slowly the child starts (a fixed delay
    // killed children that a loaded machine, or a sanitizer's fork, had not
    // yet let write, and let others run on through rewrites whose syncs the
    // kill then waited for). A random pause of up to one rewrite's length,
    // as timed here in this run, spreads it over the rewrite's steps. (Not
    // yields: on a loaded core each one gives the processor away, and a few
    // hundred of them per round ran the case past its limit.)
    std::uniform_int_distribution<int> rewrites(1, 2);
    // Each kind is killed in kRounds rewrites, however long they take: the
    // case does the same work on a quiet or a loaded machine. (A round forks
    // the whole test process and reaps it killed; under a sanitizer, whose
    // fork and exit copy and free its shadow memory, on a loaded machine a
    // round took half a second and more.) A writer that rewrote its file in
    // place was met half-written within the first eight rounds of its kind
    // on two loaded cores, in every run.
    constexpr int kRounds = 20;
    for (const Kind& kind : kinds()) {
        const auto timed = std::chrono::steady_clock::now();
        kind.write(0);
        const auto oneRewrite = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - timed);
        std::uniform_int_distribution<long> pauseUs(0, std::max<long>(1, oneRewrite.count()));
        const std::string path = root.path(kind.path);
        int lastTotal = 0;
        for (int round = 0; round < kRounds; ++round) {
            int news[2];
            ASSERT_EQ(pipe2(news, O_CLOEXEC), 0);
            pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::close(news[0]);
                for (int i = 1;; ++i) {
                    const char begun = 1;
                    if (::write(news[1], &begun, 1) != 1)
                        _exit(1);
                    kind.write(i + round * 100000);
                }
            }
            ::close(news[1]);
            // A writer that ends by itself closes the pipe: the wait ends too.
            const int wanted = rewrites(rng);
            int begun = 0;
            while (begun < wanted) {
                char one;
                const ssize_t n = ::read(news[0], &one, 1);
                if (n == 1)
                    ++begun;
                else if (n == 0 || errno != EINTR)
                    break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(pauseUs(rng)));
            ASSERT_EQ(kill(child, SIGKILL), 0);
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ::close(news[0]);
            ASSERT_EQ(begun, wanted) << kind.name << " round " << round << ": the writer ended by itself";
            ASSERT_TRUE(WIFSIGNALED(status));
            const std::string bytes = readFile(path);
            ASSERT_TRUE(kind.complete(bytes))
                << kind.name << " round " << round << ": [" << bytes << "]";
            if (std::string(kind.name) == "print-total-minutes") {
                const int total = std::stoi(bytes);
                EXPECT_GE(total, lastTotal); // no rewrite is ever lost or rolled back
                lastTotal = total;
            }
        }
    }
}

// ----------------------------------------------------------- a full disk

namespace {

// Takes every free block of the file system under dir.
void fillDisk(const std::string& dir)
{
    const int fd = ::open((dir + "/filler").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    const std::string block(4096, 'f');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    while (::write(fd, "f", 1) > 0) {
    }
    ::close(fd);
}

} // namespace

// The board's line must reach the record with the disk full: the record that
// exists is rewritten over its own bytes, whether the new one is longer or
// shorter, and reads back exactly.
TEST(StateFiles, PowerOffRecordFollowsTheJobOnAFullDisk)
{
    SimRoot root;
    SmallDisk disk(root.path("/data"), 256);
    if (!disk.mounted())
        GTEST_SKIP() << "needs root for a private tmpfs";
    CPowerSavingModeFile* file = CPowerSavingModeFile::instance();
    ASSERT_GT(file->writeFile(powerRecord(1561)), 0);
    fillDisk(root.path("/data"));

    PowerOffRecord ended = CPowerSavingModeFile::defaultRecord();
    for (const PowerOffRecord& w : {powerRecord(4071), powerRecord(123456789), powerRecord(7), ended}) {
        ASSERT_GT(file->writeFile(w), 0) << w.LineNum.toStdString();
        PowerOffRecord r;
        file->readFile(r);
        EXPECT_EQ(r.PowerFlag, w.PowerFlag);
        EXPECT_EQ(r.LineNum, w.LineNum);
        EXPECT_EQ(r.FileName, w.FileName);
        EXPECT_EQ(r.TempRight, w.TempRight);
        EXPECT_EQ(r.TempPlat, w.TempPlat);
        EXPECT_EQ(r.Speed, w.Speed);
    }
}

// Where even that fails, no record is left to resume from a wrong line: the
// file goes (a removal needs no free block) and the write says it failed.
TEST(StateFiles, PowerOffRecordThatCannotBeWrittenIsRemoved)
{
    SimRoot root;
    SmallDisk disk(root.path("/data"), 256);
    if (!disk.mounted())
        GTEST_SKIP() << "needs root for a private tmpfs";
    CPowerSavingModeFile* file = CPowerSavingModeFile::instance();
    const std::string path = root.path("/data/PowerOff");
    ASSERT_GT(file->writeFile(powerRecord(1561)), 0);
    fillDisk(root.path("/data"));

    // A record that outgrows the block its file holds.
    PowerOffRecord longer = powerRecord(4071);
    longer.FileName = "/data/model/" + QString(6000, QLatin1Char('n')) + ".gcode";
    EXPECT_EQ(file->writeFile(longer), -1);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path)));
    PowerOffRecord r;
    file->readFile(r);
    EXPECT_TRUE(r.PowerFlag.isEmpty() && r.LineNum.isEmpty());

    // No record at all (its removal freed a block, taken again here): none
    // is made.
    fillDisk(root.path("/data"));
    EXPECT_EQ(file->writeFile(powerRecord(12)), -1);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path)));
}

// The abortQuit record keeps up with the jobs on a full disk as the
// power-loss record does: a finished job's reset, the next job's first
// record and its lines are written over the record's own bytes, so a restart
// never resumes the job before.
TEST(StateFiles, AbortQuitRecordFollowsTheJobsOnAFullDisk)
{
    SimRoot root;
    SmallDisk disk(root.path("/data"), 256);
    if (!disk.mounted())
        GTEST_SKIP() << "needs root for a private tmpfs";
    CPowerAbortQuitFile* file = CPowerAbortQuitFile::instance();
    AbortQuitRecord a = printingRecord(635);
    a.FileName = "/data/model/history/A.gcode";
    ASSERT_GT(file->handOver(a), 0);
    fillDisk(root.path("/data"));

    AbortQuitRecord b = printingRecord(0);
    b.FileName = "/data/model/history/a:B.gcode";
    AbortQuitRecord b857 = b;
    b857.LineNum = "857";
    AbortQuitRecord bLong = b;
    bLong.LineNum = "123456789";
    const AbortQuitRecord steps[] = {CPowerAbortQuitFile::resetRecord(), b, b857, bLong};
    for (const AbortQuitRecord& w : steps) {
        SCOPED_TRACE(w.AbortFlag.toStdString() + " " + w.LineNum.toStdString());
        // The first record of a job goes the durable way, its lines by hand-over.
        ASSERT_GT(w.LineNum.toLongLong() > 0 ? file->handOver(w) : file->writeFile(w), 0);
        AbortQuitRecord r;
        file->readFile(r);
        EXPECT_EQ(r.AbortFlag, w.AbortFlag);
        EXPECT_EQ(r.LineNum, w.LineNum);
        EXPECT_EQ(r.FileName, w.FileName);
        EXPECT_EQ(r.LastExtruder, w.LastExtruder);
    }
}

// Where even that fails, the record goes (a removal needs no free block):
// none is left that names another job's line.
TEST(StateFiles, AbortQuitRecordThatCannotBeWrittenIsRemoved)
{
    SimRoot root;
    SmallDisk disk(root.path("/data"), 256);
    if (!disk.mounted())
        GTEST_SKIP() << "needs root for a private tmpfs";
    CPowerAbortQuitFile* file = CPowerAbortQuitFile::instance();
    const std::string path = root.path("/data/abortQuit");
    ASSERT_GT(file->writeFile(printingRecord(635)), 0);
    fillDisk(root.path("/data"));
    AbortQuitRecord longer = printingRecord(12);
    longer.FileName = "/data/model/" + QString(6000, QLatin1Char('n')) + ".gcode";
    EXPECT_EQ(file->writeFile(longer), -1);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path)));
    AbortQuitRecord r;
    file->readFile(r);
    EXPECT_TRUE(r.AbortFlag.isEmpty() && r.LineNum.isEmpty() && r.FileName.isEmpty());
}

// ------------------------------------------------------- a huge state file

namespace {

// Bytes this process has read through system calls so far.
long long bytesRead()
{
    std::ifstream in("/proc/self/io");
    std::string key;
    long long value = 0;
    while (in >> key >> value)
        if (key == "rchar:")
            return value;
    return -1;
}

} // namespace

// A state file of 128 MiB on one line (a damaged or planted file) is read
// only at its head: the start-up must not read or hold it all.
TEST(StateFiles, HugeOneLineStateFilesAreReadOnlyAtTheirHead)
{
    SimRoot root;
    CPowerAbortQuitFile* abortQuit = CPowerAbortQuitFile::instance();
    CPowerSavingModeFile* powerOff = CPowerSavingModeFile::instance();
    CPrintTotalMinutes* total = CPrintTotalMinutes::instance();
    const std::function<void()> readers[] = {
        [&] { AbortQuitRecord r; abortQuit->readFile(r); },
        [&] { PowerOffRecord r; powerOff->readFile(r); },
        [&] { int minutes = 0; total->readMinutes(minutes); },
    };
    const char* const paths[] = {"/data/abortQuit", "/data/PowerOff", "/data/print-total-minutes"};
    const long startKb = peakResidentKb();
    for (int i = 0; i < 3; ++i) {
        const std::string path = root.path(paths[i]);
        writeFile(path, "Flag:ON");
        ASSERT_EQ(::truncate(path.c_str(), 128LL << 20), 0); // a sparse tail without a line end
        const long long before = bytesRead();
        readers[i]();
        const long long read = bytesRead() - before;
        EXPECT_LT(read, 1LL << 20) << paths[i];
    }
    EXPECT_LT(peakResidentKb() - startKb, 32 * 1024);
}

} // namespace
