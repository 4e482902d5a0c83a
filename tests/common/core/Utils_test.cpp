// The shared file, text and screen helpers, on real files in a simulated
// root; file names that would change a shell command line go through every
// file helper.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QThread>

#include "GxFile.h"
#include "PathManager.h"
#include "SimRoot.h"
#include "TextFit.h"
#include "Utils.h"
#include "qmsdk/Log.h"
#include "Tool.h"
#include "qmsdk/Singleton.h"

namespace ORVANE_TEST_UNIT {

// Shortcut to the shared PathManager singleton; the tests build every file path from its folder
// members.
PathManager* paths() { return qmsdk::Singleton<PathManager>::instance(); }

// Converts the std::string paths that SimRoot returns into the QString the Qt-based helpers take.
QString q(const std::string& s) { return QString::fromStdString(s); }

void initLog(const SimRoot& sim)
{
    // Starts the shared log under the simulated /data/log, so logText can read back what the
    // helpers logged.
    qmsdk::Log::instance()->init(sim.path("/data/log"), "orvane", 0, 1048576, 10, false);
}

// Returns the whole log as one string; the tests look for a logged line with find.
std::string logText(const SimRoot& sim) { return readFile(sim.path("/data/log/orvane.log")); }

// Every file named X anywhere under dir.
bool anyFileNamedX(const std::string& dir)
{
    // Wraps dir in single quotes so spaces in the simulated root stay one argument. grep -q .
    // exits 0 only if find printed at least one path, so a true result means some file named X
    // exists.
    const std::string cmd = "find '" + dir + "' -name X | grep -q .";
    return std::system(cmd.c_str()) == 0;
}

TEST(Utils, HostileFileNamesGoThroughEveryFileHelperUnchanged)
{
    SimRoot sim;
    initLog(sim);
    ASSERT_EQ(chdir(sim.root().c_str()), 0); // a shell would have made X here
    const QString model = paths()->modelPath;
    // One name uses command substitution, one uses backquotes with double quotes, and one uses
    // semicolons with single quotes. A shell that got any of them unquoted would create X.
    const QStringList names = {
        QStringLiteral("a $(touch X) b.gx"),
        QStringLiteral("say \"hi\" `touch X`.gx"),
        QStringLiteral("semi; touch X; 'q'.gx"),
    };
    // A fixed epoch-seconds value; updateFileAccessTime must set both the modification time and
    // the access time to it.
    const qint64 stamp = 1600000000;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QString file = model + "/" + name;
        writeFile(file.toStdString(), std::string(5000, 'g'));
        EXPECT_TRUE(fileExists(file));
        EXPECT_TRUE(pathExists(file));
        // The file holds 5000 bytes, which take two 4 KiB blocks, so 8 is expected. The same rule
        // gives 4097 bytes 8 in FileBlocksAndDirectorySize.
        EXPECT_EQ(fileBlocksKb(file), 8);

        updateFileAccessTime(file, stamp);
        struct stat st;
        ASSERT_EQ(stat(file.toUtf8().constData(), &st), 0);
        EXPECT_EQ(st.st_mtime, stamp);
        EXPECT_EQ(st.st_atime, stamp);

        // A copy onto an existing read-only target of the same awkward name.
        const QString copy = paths()->queuePath + "/" + name;
        writeFile(copy.toStdString(), "old");
        // The target exists and is read-only. copyFileReplace must still report success and leave
        // the source's 5000 bytes in it, not the old content.
        chmod(copy.toUtf8().constData(), 0444);
        EXPECT_TRUE(copyFileReplace(file, copy));
        EXPECT_EQ(readFile(copy.toStdString()), std::string(5000, 'g'));

        EXPECT_TRUE(removeFileSync(copy));
        EXPECT_FALSE(QFile::exists(copy));
        EXPECT_TRUE(removePrintFile(file));
        EXPECT_FALSE(QFile::exists(file));

        // A folder whose subdirectory and files reuse the awkward name, so the size and
        // recursive-delete helpers see it at every level.
        const QString dir = paths()->updatePath + "/" + name + ".d";
        QDir().mkpath(dir + "/" + name);
        writeFile((dir + "/" + name + "/" + name).toStdString(), "x");
        writeFile((dir + "/" + name + ".txt").toStdString(), "x");
        EXPECT_EQ(dirSizeText(dir), "12"); // the file 4, ".", ".." and the subdirectory 0, plus 8
        EXPECT_TRUE(removeDirRecursively(dir));
        EXPECT_FALSE(QFileInfo::exists(dir));
    }
    // A folder is stamped too.
    updateFileAccessTime(model, stamp);
    struct stat st;
    ASSERT_EQ(stat(model.toUtf8().constData(), &st), 0);
    EXPECT_EQ(st.st_mtime, stamp);
    // No X under the root after all the helpers ran shows that none of them passed a name through
    // a shell that acted on it.
    EXPECT_FALSE(anyFileNamedX(sim.root()));
    // Existing files and folders stamp without a logged failure.
    EXPECT_EQ(logText(sim).find("Fail Update Access Time"), std::string::npos);
    // A missing file is never created: an empty file under a job's name
    // would print as a job.
    const QString gone = model + "/gone $(touch X).g";
    // A missing name still carrying a substitution must only log an error. It must neither create
    // the file nor run the substitution.
    updateFileAccessTime(gone, stamp);
    EXPECT_FALSE(QFileInfo::exists(gone));
    EXPECT_NE(logText(sim).find("[ERROR] Fail Update Access Time"), std::string::npos);
    EXPECT_FALSE(anyFileNamedX(sim.root()));
    // A path whose parent folders are missing also fails and logs the same error line.
    updateFileAccessTime(model + "/no/such/dir/f", stamp);
    EXPECT_NE(logText(sim).find("[ERROR] Fail Update Access Time"), std::string::npos);
}

TEST(Utils, CopyAndRemoveResults)
{
    SimRoot sim;
    const QString dir = paths()->programPath;
    // Copying from a missing source fails and leaves no partial target behind.
    EXPECT_FALSE(copyFileReplace(dir + "/missing", dir + "/target"));
    EXPECT_FALSE(QFile::exists(dir + "/target"));

    // An empty path is refused with false, while a directory that is already absent counts as
    // removed.
    EXPECT_FALSE(removeDirRecursively(QString()));
    EXPECT_TRUE(removeDirRecursively(dir + "/not-there"));
    QDir().mkpath(dir + "/tree/a/b");
    writeFile((dir + "/tree/a/b/.hidden").toStdString(), "h");
    // A symlink to / inside the tree being removed. If the helper followed it, the walk would
    // reach the simulated root's own /data/log, whose survival the last check tests.
    ASSERT_EQ(symlink("/", (dir + "/tree/link-to-root").toUtf8().constData()), 0);
    EXPECT_TRUE(removeDirRecursively(dir + "/tree"));
    EXPECT_FALSE(QFileInfo::exists(dir + "/tree"));
    EXPECT_TRUE(QFileInfo::exists(q(sim.path("/data/log")))) << "a link is removed, not followed";
}

// The print screen, the preview and the finish question show durations in the
// language's own units.
TEST(Utils, DurationsInTheLanguagesUnits)
{
    SimRoot root;
    // 3725 seconds is 1 h 2 min 5 s, shown as 03 minutes because leftover seconds round the
    // minutes up. Every unit word keeps its spaces as no-break spaces.
    const struct { const char* language; const char* text; } cases[] = {
        {"german", "01 h 03 Min."},      {"french", "01 h 03 min"},  {"spanish", "01 h 03 min"},
        {"en_US", "01 h 03 min"},        {"zh_CN", "01 小时 03 分钟"}, {"korean", "01시간 03분"},
        {"japanese", "01 時間 03 分"}};
    for (const auto& c : cases) {
        // Each language must load; if one fails, the case stops rather than comparing text in the
        // previously loaded language.
        ASSERT_TRUE(textfit::useLanguage(c.language)) << c.language;
        EXPECT_EQ(formatDuration(3725), QString::fromUtf8(c.text).replace(' ', QChar(0x00A0))) << c.language;
    }
}

TEST(Utils, DurationsAndSecondSplits)
{
    struct Case { qint64 seconds; const char* text; };
    // Minutes round up: 61 s gives 02 minutes, and 3599 s gives 60 minutes, carried into 01 h 00
    // min. 400000 s is 111 h 6 min 40 s, giving 111 h 07 min, so hours are not limited to two
    // digits.
    const Case cases[] = {
        {0, "00 h 00 min"},    {60, "00 h 01 min"},   {61, "00 h 02 min"},
        {3599, "01 h 00 min"}, {3725, "01 h 03 min"}, {400000, "111 h 07 min"},
    };
    // Joined by no-break spaces: a wrapped text keeps a duration whole.
    for (const Case& c : cases)
        EXPECT_EQ(formatDuration(c.seconds), QString::fromLatin1(c.text).replace(' ', QChar(0x00A0))) << c.seconds;

    int h, m, s;
    // splitSeconds truncates: 3725 = 1·3600 + 2·60 + 5.
    splitSeconds(3725, h, m, s);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(m, 2);
    EXPECT_EQ(s, 5);
    // splitSecondsRoundUp turns any leftover second into an extra minute: 3725 gives 1 h 3 min.
    // 3540 has no leftover seconds and stays 0 h 59 min.
    splitSecondsRoundUp(3725, h, m);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(m, 3);
    splitSecondsRoundUp(3540, h, m);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(m, 59);
}

TEST(Utils, FileBlocksAndDirectorySize)
{
    SimRoot sim;
    const QString dir = paths()->picsPath;
    struct Case { const char* name; int size; int kb; };
    // Sizes round up to whole 4 KiB blocks reported in KiB: 0→0, 1→4, 4096→4, 4097→8.
    const Case cases[] = {{"zero", 0, 0}, {"one", 1, 4}, {"page", 4096, 4}, {"page1", 4097, 8}};
    int sum = 0;
    for (const Case& c : cases) {
        writeFile((dir + "/" + c.name).toStdString(), std::string(c.size, 'x'));
        EXPECT_EQ(fileBlocksKb(dir + "/" + c.name), c.kb) << c.name;
        sum += c.kb;
    }
    QDir().mkpath(dir + "/sub");
    writeFile((dir + "/sub/deep").toStdString(), std::string(9000, 'x'));
    // A directory measures 0 and a missing path -1, so callers can tell them apart.
    EXPECT_EQ(fileBlocksKb(dir + "/sub"), 0);
    EXPECT_EQ(fileBlocksKb(dir + "/absent"), -1);
    // The files sum to 0+4+4+8 = 16. The 9000-byte file inside sub is not counted, and the fixed 8
    // brings the text to 24.
    EXPECT_EQ(dirSizeText(dir), QString::number(sum + 8)) << "subdirectories are not descended into";
    // A missing directory gives an empty text, not "0" or "8".
    EXPECT_EQ(dirSizeText(dir + "/absent"), QString());

    // Names longer than a fixed 128-byte path buffer are measured too.
    const QString longName = QString(200, QLatin1Char('n'));
    QDir().mkpath(dir + "/long");
    writeFile((dir + "/long/" + longName).toStdString(), "x");
    // One small file, 4, plus the fixed 8.
    EXPECT_EQ(dirSizeText(dir + "/long"), "12");
}

// The file system's own figures, as stat(1) reads them: block size, blocks,
// free blocks, blocks available to users.
struct FsFigures {
    // All four figures start at zero, so a failed stat call leaves values that DiskSpace's
    // ASSERT_GT checks reject.
    qint64 bsize = 0, blocks = 0, bfree = 0, bavail = 0;
};

FsFigures statFs(const std::string& path)
{
    std::vector<std::string> lines;
    FsFigures f;
    // The lines are parsed only when myexec returns 1; any other result leaves all four figures at
    // zero. The path goes through shellQuote because it is pasted into a shell command.
    if (myexec(("stat -f -c '%s %b %f %a' " + shellQuote(path)).c_str(), lines) == 1)
        std::istringstream(lines[0]) >> f.bsize >> f.blocks >> f.bfree >> f.bavail;
    return f;
}

TEST(Utils, DiskSpace)
{
    SimRoot sim;
    initLog(sim);
    const FsFigures fs = statFs(sim.root());
    ASSERT_GT(fs.bsize, 0);
    ASSERT_GT(fs.blocks, 0);
    // Other programs write to this file system while the test runs: free
    // figures match within this much; the size matches exactly.
    const qint64 slack = 256LL * 1024 * 1024;

    qint64 total = -1, freeBytes = -1;
    EXPECT_EQ(getDiskSpace(q(sim.root()), total, freeBytes), 0);
    // The total must match exactly: block size times block count, with no reserved blocks taken
    // off.
    EXPECT_EQ(total, fs.bsize * fs.blocks);
    EXPECT_NEAR(double(freeBytes), double(fs.bsize * fs.bfree), double(slack)) << "reserved blocks count as free";
    // A missing path returns the negated errno and logs the statfs failure.
    EXPECT_EQ(getDiskSpace(q(sim.path("/nowhere")), total, freeBytes), -ENOENT);
    EXPECT_NE(logText(sim).find("[ERROR] statfs failed: "), std::string::npos);

    // diskUsageText holds three space-separated fields. The first is the total in GiB formatted
    // with 'g'. The second is used space in GiB, compared here after ×1024 as MiB. The third is
    // available space in bytes.
    const QStringList usage = diskUsageText(q(sim.root())).split(' ');
    ASSERT_EQ(usage.size(), 3);
    // The MiB total is cut to whole MiB before the division by 1024, as the helper's text must
    // match exactly.
    const qint64 totalMiB = fs.bsize * fs.blocks / (1024 * 1024);
    EXPECT_EQ(usage[0], QString::number(totalMiB / 1024.0, 'g'));
    EXPECT_NEAR(usage[1].toDouble() * 1024, double(fs.bsize * (fs.blocks - fs.bavail)) / (1024 * 1024),
                double(slack) / (1024 * 1024) + 1) << "reserved blocks count as used";
    EXPECT_NEAR(usage[2].toDouble(), double(fs.bsize * fs.bavail), double(slack));

    // The KiB text starts with a space. Its fields are total, available and a third, where the
    // third always equals total minus available, so reserved blocks count as used.
    const QString kb = diskUsageKbText(q(sim.root()));
    ASSERT_TRUE(kb.startsWith(' '));
    const QStringList kbParts = kb.trimmed().split(' ', Qt::SkipEmptyParts);
    ASSERT_EQ(kbParts.size(), 3);
    // Block counts are scaled by bsize/1024 with integer division, so a block size under 1024
    // would give 0 here.
    EXPECT_EQ(kbParts[0].toLongLong(), fs.blocks * (fs.bsize / 1024));
    EXPECT_NEAR(kbParts[1].toDouble(), double(fs.bavail * (fs.bsize / 1024)), double(slack / 1024));
    EXPECT_EQ(kbParts[0].toLongLong(), kbParts[1].toLongLong() + kbParts[2].toLongLong());
    // Both texts are empty for a path that cannot be measured.
    EXPECT_EQ(diskUsageText(q(sim.path("/nowhere"))), QString());
    EXPECT_EQ(diskUsageKbText(q(sim.path("/nowhere"))), QString());
}

TEST(Utils, VersionsDragDistanceAndSmallTexts)
{
    struct Case { const char* text; int major, minor, patch; };
    // Only the first three parts are kept, and missing parts give 0. An empty part, as in "1..3",
    // gives 0, and so does a non-numeric part, as in "v1.x.2".
    const Case cases[] = {
        {"1.2.3.4", 1, 2, 3}, {"2.5", 2, 5, 0}, {"7", 7, 0, 0}, {"1..3", 1, 0, 3}, {"", 0, 0, 0}, {"v1.x.2", 0, 0, 2},
    };
    for (const Case& c : cases) {
        // Preset to -1, so a component the parser left unwritten shows up as a mismatch.
        int a = -1, b = -1, p = -1;
        parseVersion(c.text, a, b, p);
        EXPECT_EQ(a, c.major) << c.text;
        EXPECT_EQ(b, c.minor) << c.text;
        EXPECT_EQ(p, c.patch) << c.text;
    }
    // Just under and just at the drag threshold. The negative pair shows that only the size of the
    // offset counts, not its direction.
    EXPECT_FALSE(isDragDistance(QPointF(10, 6)));
    EXPECT_TRUE(isDragDistance(QPointF(10, 7)));
    EXPECT_TRUE(isDragDistance(QPointF(-10, -7)));

    EXPECT_EQ(degreeSign().toUtf8(), QByteArray("\xC2\xB0"));
    EXPECT_EQ(bgResourcePath("main"), ":/bg/main");
    EXPECT_EQ(iconResourcePath("file_g"), ":/icon/file_g");
    EXPECT_EQ(appendPath("/data", "log"), "/data/log");
    EXPECT_EQ(grayColor(), QColor(190, 192, 196));
    EXPECT_EQ(blueColor(), QColor(31, 188, 255));
    EXPECT_EQ(tealColor(), QColor(13, 96, 91));
    EXPECT_EQ(whiteColor(), QColor(Qt::white));
    // Four wide letters measure wider than two at the same size. With the flag set, the width is
    // never smaller than without it.
    EXPECT_GT(textPixelWidth("WWWW", 20), textPixelWidth("WW", 20));
    EXPECT_GE(appTextWidth("Menu", 20, true), appTextWidth("Menu", 20, false));
}

TEST(Utils, LanguageAndUnitNames)
{
    const char* table[][2] = {{"zh_CN", "Chinese"}, {"en_US", "English"}, {"japanese", "Japanese"},
                              {"german", "Deutsch"}, {"french", "Francais"}, {"spanish", "Espanol"},
                              {"korean", "Korean"},  {"en_GB", ""},          {"", ""}};
    for (auto& row : table)
        EXPECT_EQ(languageName(row[0]), row[1]) << row[0];
    EXPECT_EQ(unitName(0), "metric unit");
    EXPECT_EQ(unitName(1), "english unit");
    // Any index other than 0 and 1 is "unknown".
    EXPECT_EQ(unitName(7), "unknown");
}

TEST(Utils, UnescapeHexText)
{
    // Each \xHH becomes one Latin-1 character with that code, so multi-byte UTF-8 stays as
    // separate bytes rather than being decoded.
    EXPECT_EQ(unescapeHexText("caf\\xc3\\xa9"), QString::fromLatin1("caf\xc3\xa9"));
    EXPECT_EQ(unescapeHexText("\\x41B"), "AB");
    // A decoded zero byte ends the result.
    EXPECT_EQ(unescapeHexText("a\\x00b"), "a");
    EXPECT_EQ(unescapeHexText(QString::fromUtf8("x\xe5\xaf\x86y")), "x") << "a character above 255 ends the text";
    EXPECT_EQ(unescapeHexText("ab\\x4"), "ab") << "a cut escape reads nothing past the end";
    // Output stops at 1023 characters however long the input is.
    EXPECT_EQ(unescapeHexText(QString(3000, QLatin1Char('z'))).size(), 1023);
}

TEST(Utils, ExternalPathsAndThumbnailDirectories)
{
    SimRoot sim;
    EXPECT_FALSE(isExternalPath(q(sim.path("/data/model/a.gx"))));
    // The same /data path without the simulated root prefix is not external either.
    EXPECT_FALSE(isExternalPath("/data/model/queue/a.gx"));
    EXPECT_TRUE(isExternalPath(q(sim.path("/media/sda1/a.gx"))));
    // Internal files get thumbnails under thumb/internal and files under /media under thumb/disk.
    // The thumbnail folder is always under the simulated root.
    EXPECT_EQ(thumbnailDir(q(sim.path("/data/model/history/a.gx"))), q(sim.path("/data/thumb/internal")));
    EXPECT_EQ(thumbnailDir("/media/sdb/a.gx"), q(sim.path("/data/thumb/disk")));
}

TEST(Utils, FirstGrayPictureInNameOrder)
{
    SimRoot sim;
    // With no matching picture in the etc folder, the result is empty.
    EXPECT_EQ(firstGrayPicture(), QString());
    for (const char* n : {"gray2.png", "gray10.png", "other.png", "grayscale.jpg"})
        writeFile((paths()->etcPath + "/" + n).toStdString(), "p");
    // Names are compared as plain text: "gray10" sorts before "gray2" because '1' < '2'. other.png
    // is never chosen.
    EXPECT_EQ(firstGrayPicture(), "gray10.png");
}

TEST(Utils, LevelPointPositionsWalkASerpentine)
{
    // A 5×5 grid with rows at y 105, 70, 0, -90, -125 and columns at x 135, 65, 0, -95, -175. Each
    // row runs the opposite way to the one before it.
    const char* expected[25] = {
        "135,105",  "65,105",  "0,105",  "-95,105",  "-175,105", "-175,70", "-95,70",
        "0,70",     "65,70",   "135,70", "135,0",    "65,0",     "0,0",     "-95,0",
        "-175,0",   "-175,-90", "-95,-90", "0,-90",  "65,-90",   "135,-90", "135,-125",
        "65,-125",  "0,-125",  "-95,-125", "-175,-125",
    };
    for (unsigned i = 0; i < 25; ++i)
        EXPECT_EQ(levelPointPosition(i), expected[i]) << i;
    for (unsigned i = 0; i + 1 < 25; ++i) {
        const QStringList a = levelPointPosition(i).split(',');
        const QStringList b = levelPointPosition(i + 1).split(',');
        // Consecutive points differ in exactly one coordinate, so the walk never moves diagonally
        // or stays in place.
        EXPECT_TRUE((a[0] == b[0]) != (a[1] == b[1])) << "one axis per move at " << i;
    }
    // Index 25 and a huge unsigned index are both out of range and give empty text.
    EXPECT_EQ(levelPointPosition(25), QString());
    EXPECT_EQ(levelPointPosition(4000000000u), QString());
}

TEST(Utils, StopThreadEndsAThreadThatRunsAnEventLoop)
{
    QThread* loop = new QThread(); // its run() is exec(): it never ends by itself
    loop->start();
    // stopThread must both end the event loop and wait for it, since isFinished is checked right
    // after it returns.
    stopThread(loop);
    EXPECT_TRUE(loop->isFinished());
    deleteThread(loop);
    // Null pointers are accepted and do nothing visible.
    stopThread(nullptr);
    deleteThread(nullptr);
    // Delivers any deferred-delete events still queued, so nothing posted for deletion outlives
    // this test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(Utils, ExecCmdWaitsForTheCommand)
{
    SimRoot sim;
    // A null command returns -1 instead of running.
    EXPECT_EQ(execCmd(nullptr), -1);
    const std::string out = sim.path("/tmp/out");
    // The command sleeps before writing. Reading the file right after execCmd returns therefore
    // shows that it waited for the command to finish.
    EXPECT_EQ(execCmd(("sleep 0.2; echo done > '" + out + "'").c_str()), 0);
    EXPECT_EQ(readFile(out), "done\n");
}

TEST(Utils, InternalTranslatorInstallsTheBuiltInChinese)
{
    SimRoot sim;
    initLog(sim);
    // The built-in Chinese translation must be present in the simulated translation folder for the
    // rest of the test to mean anything.
    ASSERT_TRUE(QFile::exists(paths()->transPath + "/Orvane_zh_CN.qm"));
    loadInternalTranslator();
    // Once loaded, languageName returns translated text and the application font switches to one
    // that can show Chinese.
    EXPECT_EQ(languageName("en_US"), QString::fromUtf8("\xe8\x8b\xb1\xe8\xaf\xad"));
    EXPECT_EQ(QGuiApplication::font().family(), "WenQuanYi Zen Hei");
    // Removing the translator restores the untranslated names.
    removeInternalTranslator();
    EXPECT_EQ(languageName("en_US"), "English");

    // Without the file, loading leaves English in place and logs a warning instead of failing.
    QFile::remove(paths()->transPath + "/Orvane_zh_CN.qm");
    loadInternalTranslator();
    EXPECT_EQ(languageName("en_US"), "English");
    EXPECT_NE(logText(sim).find("[WARNING] Internal translate File Not Exist"), std::string::npos);
}

} // namespace
