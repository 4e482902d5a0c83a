// A job ends as what happened to its file: a file that cannot be read any
// more (a USB stick pulled mid-print), that shrinks or is rewritten in place
// while it prints, that holds bytes that are not text, or whose resume record
// names a line past its end, fails the job with a message (in the screen's
// language) and keeps the resume records; it never ends as a success, and
// never sends half a line.
// A read error cannot be had from a file on demand, so this executable's
// read() replaces the C library's and fails, once armed, every read of the
// job's file past a given offset with EIO, as a pulled stick does, once the
// job has counted the file's lines (its first pass from offset 0).
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>
#include <QFile>

#include "PrintRig.h"
#include "SmallDisk.h"
#include "SystemManager.h"
#include "qmsdk/Singleton.h"
#include "qmsdk/HostRoot.h"

namespace {

namespace disk {

std::atomic<bool> g_armed{false};
std::string g_path; // set before arming
std::atomic<off_t> g_from{0};
// The job counts the file's lines in a first pass over it and prints it in
// a second pass on the same descriptor: the stick goes in the second. Other
// reads of the file (a look at its head before the job) pass no third of it.
std::atomic<int> g_counter{-1}; // the descriptor that first read past g_from
std::atomic<bool> g_rewound{false}; // ... and has since read from 0 again

bool fails(int fd)
{
    if (!g_armed.load())
        return false;
    struct stat st, job;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::stat(g_path.c_str(), &job) != 0
        || st.st_ino != job.st_ino || st.st_dev != job.st_dev)
        return false;
    const off_t at = ::lseek(fd, 0, SEEK_CUR);
    if (at >= g_from.load()) {
        int none = -1;
        g_counter.compare_exchange_strong(none, fd);
    } else if (at == 0 && g_counter.load() == fd) {
        g_rewound = true;
    }
    return g_rewound.load() && g_counter.load() == fd && at >= g_from.load();
}

} // namespace disk

} // namespace

// Replaces the C library's function in this executable, so it keeps its C
// name and external linkage.
extern "C" ssize_t read(int fd, void* data, size_t size)
{
    if (disk::fails(fd)) {
        errno = EIO;
        return -1;
    }
    return syscall(SYS_read, fd, data, size);
}

namespace {

// A job of many short moves, more than the file buffer holds many times over:
// line k (k >= 3) is "G1 X<10 + k % 100> Y20 F3000".
const int kMoves = 3000;
std::string movesFile()
{
    std::string text = "G90\nG1 Z0.3 F420\n";
    for (int k = 3; k < kMoves + 3; ++k)
        text += "G1 X" + std::to_string(10 + k % 100) + " Y20 F3000\n";
    return text;
}

// The same number of bytes, every line different from the file's own.
std::string rewrittenFile()
{
    std::string text = movesFile();
    for (char& c : text)
        if (c == 'Y')
            c = 'X';
        else if (c == 'X')
            c = 'E';
    return text;
}

std::set<std::string> linesOf(const std::string& text)
{
    std::set<std::string> out;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        out.insert(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return out;
}

// The text of each numbered line the board received.
std::vector<std::string> sentTexts(const PrintRig& rig)
{
    std::vector<std::string> out;
    for (const std::string& l : rig.hcLines())
        if (l.rfind("N", 0) == 0 && l.find(' ') != std::string::npos)
            out.push_back(l.substr(l.find(' ') + 1));
    return out;
}

bool mentions(const QStringList& errors, const char* text)
{
    for (const QString& e : errors)
        if (e.contains(QLatin1String(text)))
            return true;
    return false;
}

// The job reads the history copy of its file.
QString historyCopy(PrintRig& rig, const char* name) { return rig.paths->historyPath + "/" + name; }

// The job's records after a failure: the abortQuit record still names the
// job, at a line it reached, and says the job ended (only a resume the
// operator asks for takes it up).
void expectRecordsKept(PrintRig& rig, const QString& file)
{
    EXPECT_TRUE(rig.printer->jobKeepsRecords());
    const FILESNAMESPACE::AbortQuitRecord r = rig.abortQuit();
    EXPECT_EQ(r.AbortFlag.toStdString(), "OFF");
    EXPECT_GT(r.LineNum.toLongLong(), 0);
    EXPECT_EQ(r.FileName.toStdString(), qmsdk::printerPath(file).toStdString());
}

TEST(PrintFileEnd, AReadErrorFailsTheJobAndKeepsItsRecords)
{
    PrintRig rig;
    ASSERT_TRUE(rig.start());
    const std::string text = movesFile();
    // The stick goes when a third of the file is printed.
    disk::g_path = QFile::encodeName(historyCopy(rig, "stick.gcode")).toStdString();
    disk::g_from = off_t(text.size() / 3);
    disk::g_armed = true;
    rig.startJob(rig.fileWith("stick.gcode", text));
    const int result = rig.waitJob();
    disk::g_armed = false;
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(mentions(rig.errors, "The print file cannot be read")) << rig.errors.join('|').toStdString();
    EXPECT_LT(sentTexts(rig).size(), size_t(kMoves));
    expectRecordsKept(rig, historyCopy(rig, "stick.gcode"));
}

// The reason is the operator's only word on why the print stopped: it is
// said in the language of the screen, the system's words too, while the log
// keeps it in English.
TEST(PrintFileEnd, AReadErrorIsToldInTheOperatorsLanguage)
{
    PrintRig rig;
    ASSERT_TRUE(rig.start());
    ASSERT_EQ(qmsdk::Singleton<SystemManager>::instance()->setLanguage(QStringLiteral("korean")), 0);
    const std::string text = movesFile();
    disk::g_path = QFile::encodeName(historyCopy(rig, "stick.gcode")).toStdString();
    disk::g_from = off_t(text.size() / 3);
    disk::g_armed = true;
    rig.startJob(rig.fileWith("stick.gcode", text));
    const int result = rig.waitJob();
    disk::g_armed = false;
    EXPECT_EQ(result, -1);
    ASSERT_EQ(rig.errors.size(), 1) << rig.errors.join('|').toStdString();
    EXPECT_EQ(rig.errors.front().toStdString(), "출력 파일을 읽을 수 없습니다: 입출력 오류");
    EXPECT_NE(rig.logText().find("The print file cannot be read: Input/output error"), std::string::npos);
}

// The file changes under the job once the board has line 40: the job never
// goes on in the new text at the old offset, nor sends a torn line.
struct ChangeCase {
    const char* name;
    bool shrink; // cut to a third; else rewritten in place at the same size
    const char* message;
};
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }
const ChangeCase kChanges[] = {
    {"CutToAThird", true, "The print file changed while it was printed"},
    {"RewrittenInPlace", false, "The print file changed while it was printed"},
};

class PrintFileChange : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(PrintFileChange, FailsTheJobWithoutATornLine)
{
    const ChangeCase& c = GetParam();
    PrintRig rig;
    ASSERT_TRUE(rig.start());
    const std::string text = movesFile();
    rig.startJob(rig.fileWith("tube.gcode", text));
    ASSERT_TRUE(rig.waitBoardLine("HC N40 G1 X50 Y20 F3000"));
    ASSERT_EQ(rig.board.control("ready hold").rfind("ok", 0), 0u);
    {
        // In place: the same inode, written over from its start.
        QFile f(historyCopy(rig, "tube.gcode"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        if (c.shrink) {
            ASSERT_TRUE(f.resize(qint64(text.size() / 3)));
        } else {
            const std::string other = rewrittenFile();
            ASSERT_EQ(f.write(other.data(), qint64(other.size())), qint64(other.size()));
        }
    }
    rig.board.control("ready auto");
    EXPECT_EQ(rig.waitJob(), -1);
    EXPECT_TRUE(mentions(rig.errors, c.message)) << rig.errors.join('|').toStdString();
    const std::set<std::string> lines = linesOf(text);
    const std::vector<std::string> sent = sentTexts(rig);
    EXPECT_LT(sent.size(), size_t(kMoves));
    for (const std::string& s : sent)
        EXPECT_TRUE(lines.count(s)) << "sent a line the file never had: " << s;
    expectRecordsKept(rig, historyCopy(rig, "tube.gcode"));
}

INSTANTIATE_TEST_SUITE_P(Files, PrintFileChange, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<ChangeCase>& i) { return std::string(i.param.name); });

// A line holding a NUL byte is not the line the file meant: nothing of it
// goes, nor anything after it.
struct NulCase {
    const char* name;
    std::string line;
};
void PrintTo(const NulCase& c, std::ostream* os) { *os << c.name; }
const NulCase kNuls[] = {
    {"InsideALine", std::string("G1 X10\0 Y300 junk", 17)},
    {"BeforeALine", std::string("\0\0\0G1 X20 Y30", 14)},
};

class PrintFileNul : public ::testing::TestWithParam<NulCase> {};

TEST_P(PrintFileNul, FailsTheJobBeforeTheLine)
{
    PrintRig rig;
    ASSERT_TRUE(rig.start());
    const std::string text = "G90\nG1 Z0.3 F420\nG1 X5 Y5 F3000\n" + GetParam().line + "\nG1 X40 Y40\n";
    rig.startJob(rig.fileWith("nul.gcode", text));
    EXPECT_EQ(rig.waitJob(), -1);
    EXPECT_TRUE(mentions(rig.errors, "not text (line 4)")) << rig.errors.join('|').toStdString();
    EXPECT_EQ(sentTexts(rig), (std::vector<std::string>{"G90", "G1 Z0.3 F420", "G1 X5 Y5 F3000"}));
    expectRecordsKept(rig, historyCopy(rig, "nul.gcode"));
}

INSTANTIATE_TEST_SUITE_P(Files, PrintFileNul, ::testing::ValuesIn(kNuls),
                         [](const ::testing::TestParamInfo<NulCase>& i) { return std::string(i.param.name); });

PrivateMounts privateMounts;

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

// On a full /data the resume record keeps up with the jobs: a job that ends
// leaves no record of the job before it, which a restart would resume on
// top of the new part.
TEST(PrintFileEnd, OnAFullDiskAJobThatEndsLeavesNoOlderRecord)
{
    PrintRig rig;
    SmallDisk disk(rig.sim.path("/data"), 512);
    if (!disk.mounted())
        GTEST_SKIP() << "needs root for a private tmpfs";
    for (const QString& dir : {rig.paths->modelPath, rig.paths->historyPath, rig.paths->queuePath, rig.paths->logPath})
        QDir().mkpath(dir);
    qmsdk::Log::instance()->init(rig.paths->logPath.toStdString(), "orvane", 0, 64 << 20, 2, false);
    ASSERT_TRUE(rig.start());
    const QString b = rig.fileWith("B.gcode", "G90\nG1 Z0.3 F420\nG1 X5 Y5 F3000\nG1 X40 Y40\n", "/data/model/history");
    FILESNAMESPACE::AbortQuitRecord a = FILESNAMESPACE::CPowerAbortQuitFile::defaultRecord();
    a.AbortFlag = "ON";
    a.LineNum = "635";
    a.FileName = "/data/model/history/A.gcode";
    ASSERT_GT(FILESNAMESPACE::CPowerAbortQuitFile::instance()->writeFile(a), 0);
    fillDisk(rig.sim.path("/data"));

    rig.startJob(b);
    ASSERT_TRUE(rig.waitBoardLine("HC N3 G1 X5 Y5 F3000"));
    // While B prints, the record names B.
    const FILESNAMESPACE::AbortQuitRecord during = rig.abortQuit();
    EXPECT_EQ(during.FileName, qmsdk::printerPath(b));
    EXPECT_EQ(rig.waitJob(), 0);
    const FILESNAMESPACE::AbortQuitRecord after = rig.abortQuit();
    EXPECT_NE(after.AbortFlag.toStdString(), "ON") << after.LineNum.toStdString() << " "
                                                   << after.FileName.toStdString();
}

// A record naming a line past the file's end resumes nothing: the job fails,
// sends no line of the file and the record stays for another try.
enum class Record { PowerOff, AbortQuit };
struct PastEndCase {
    const char* name;
    Record record;
};
void PrintTo(const PastEndCase& c, std::ostream* os) { *os << c.name; }
const PastEndCase kPastEnd[] = {{"PowerOff", Record::PowerOff}, {"AbortQuit", Record::AbortQuit}};

class PrintFilePastEnd : public ::testing::TestWithParam<PastEndCase> {};

TEST_P(PrintFilePastEnd, RefusesTheResumeAndKeepsTheRecord)
{
    const PastEndCase& c = GetParam();
    PrintRig rig;
    if (c.record == Record::PowerOff) {
        rig.config->PowerOff = true;
        rig.config->PrintingPowerOff = true;
        rig.config->saveSystem();
        rig.config->savePrinter();
    }
    ASSERT_TRUE(rig.start());
    const QString file = rig.fileWith("cut.gcode", "G90\nG1 Z0.3 F420\nG1 X5 Y5 F3000\nG1 X40 Y40\n",
                                      "/data/model/history");
    const QString recorded = qmsdk::printerPath(file);
    if (c.record == Record::PowerOff) {
        FILESNAMESPACE::PowerOffRecord rec = FILESNAMESPACE::CPowerSavingModeFile::defaultRecord();
        rec.PowerFlag = "ON";
        rec.LineNum = "99999";
        rec.FileName = recorded;
        rec.TempRight = 210;
        rec.TempPlat = 60;
        ASSERT_GT(FILESNAMESPACE::CPowerSavingModeFile::instance()->writeFile(rec), 0);
        rig.grantPowerOffResume(recorded); // the operator's "Yes"
    } else {
        FILESNAMESPACE::AbortQuitRecord rec = FILESNAMESPACE::CPowerAbortQuitFile::defaultRecord();
        rec.AbortFlag = "ON";
        rec.LineNum = "99999";
        rec.FileName = recorded;
        ASSERT_GT(FILESNAMESPACE::CPowerAbortQuitFile::instance()->writeFile(rec), 0);
        rig.printer->setAbortQuitFlag(true);
    }
    EXPECT_EQ(rig.runJob(file), -1);
    EXPECT_TRUE(mentions(rig.errors, "line 99999 is past the file's end")) << rig.errors.join('|').toStdString();
    EXPECT_TRUE(sentTexts(rig).empty());
    if (c.record == Record::PowerOff) {
        FILESNAMESPACE::PowerOffRecord r;
        FILESNAMESPACE::CPowerSavingModeFile::instance()->readFile(r);
        EXPECT_EQ(r.PowerFlag.toStdString(), "ON");
        EXPECT_EQ(r.LineNum.toStdString(), "99999");
        EXPECT_EQ(r.FileName, recorded);
        std::lock_guard<std::recursive_mutex> lock(rig.config->mutex());
        EXPECT_TRUE(rig.config->PrintingPowerOff);
    } else {
        const FILESNAMESPACE::AbortQuitRecord r = rig.abortQuit();
        EXPECT_EQ(r.AbortFlag.toStdString(), "OFF"); // the refused resume ended
        EXPECT_EQ(r.LineNum.toStdString(), "99999");
        EXPECT_EQ(r.FileName, recorded);
    }
}

INSTANTIATE_TEST_SUITE_P(Records, PrintFilePastEnd, ::testing::ValuesIn(kPastEnd),
                         [](const ::testing::TestParamInfo<PastEndCase>& i) { return std::string(i.param.name); });

} // namespace
