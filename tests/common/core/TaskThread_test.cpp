// The task runner's listing of print files (what is listed, in which order)
// and its copy task against names from outside and a full disk.
#include <gtest/gtest.h>

#include <sys/time.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "GxFixture.h"
#include "PathManager.h"
#include "PrintList.h"
#include "QtWait.h"
#include "SimRoot.h"
#include "SmallDisk.h"
#include "TaskThread.h"
#include "qmsdk/Singleton.h"

namespace {

PrivateMounts privateMounts;

QString dirOf(const SimRoot& sim, const std::string& fixed)
{
    const QString dir = QString::fromStdString(sim.path(fixed));
    QDir().mkpath(dir);
    return dir;
}

// A file with a modification time; a ".gx" gets a real header.
QString makeFile(const QString& dir, const QString& name, qint64 mtime, const QByteArray& bytes = QByteArray())
{
    const QString path = dir + "/" + name;
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(!bytes.isEmpty() ? bytes
                             : name.endsWith(".gx", Qt::CaseInsensitive) ? gxfixture::gxFile("G28\n", 60, 100)
                                                                         : QByteArray("G28\n"));
    f.close();
    f.open(QIODevice::ReadWrite);
    f.setFileTime(QDateTime::fromSecsSinceEpoch(mtime), QFileDevice::FileModificationTime);
    f.close();
    return path;
}

QString makeFolder(const QString& dir, const QString& name, qint64 mtime)
{
    const QString path = dir + "/" + name;
    QDir().mkpath(path);
    const struct timeval times[2] = {{mtime, 0}, {mtime, 0}};
    ::utimes(QFile::encodeName(path).constData(), times);
    return path;
}

// The listed names, joined by "|".
std::string names(const QStringList& paths)
{
    QStringList out;
    for (const QString& p : paths)
        out << QFileInfo(p).fileName();
    return out.join("|").toStdString();
}

// Runs task 1 on a directory as the file browser does.
QStringList listed(const QString& dir, int sortType)
{
    TaskThread runner;
    QList<QPair<QString, QStringList>> done;
    QObject::connect(&runner, &TaskThread::sig_fileScanFinished,
                     [&done](QString path, QStringList list) { done.append({path, list}); });
    runner.setFileScan(dir, QStringList() << "*.gx" << "*.g" << ".gcode");
    runner.setSortType(sortType);
    runner.startTask(TaskThread::UsbFileList);
    EXPECT_TRUE(waitForQt([&] { return done.count() == 1; }));
    runner.wait();
    if (done.isEmpty())
        return {};
    EXPECT_EQ(done.at(0).first, dir);
    return done.at(0).second;
}

} // namespace

TEST(TaskThreadListing, FoldersAndPrintFilesInEachOrder)
{
    SimRoot sim;
    const QString dir = dirOf(sim, "/media/disk");
    makeFile(dir, "b.gcode", 1000);
    makeFile(dir, "A.gx", 3000);
    makeFile(dir, "c.g", 2000);
    makeFile(dir, "C.GX", 2000);                         // upper-case suffix, same time as c.g
    makeFile(dir, "broken.gx", 5000, "not a print file"); // no magic: left out
    makeFile(dir, "notes.txt", 6000);                    // not a print file
    makeFile(dir, "cube.gx", 1500);
    makeFile(dir, "Cube.gx", 1500);                      // differs only in case: both listed
    makeFolder(dir, "zz", 2000);                         // a folder: listed, first among equal times

    struct Case {
        int sortType;
        std::string expected;
    } cases[] = {
        {0, "A.gx|zz|c.g|C.GX|Cube.gx|cube.gx|b.gcode"},
        {1, "A.gx|b.gcode|c.g|C.GX|Cube.gx|cube.gx|zz"},
        {2, "b.gcode|Cube.gx|cube.gx|zz|c.g|C.GX|A.gx"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(names(listed(dir, c.sortType)), c.expected) << "sort " << c.sortType;
}

TEST(TaskThreadListing, ChineseNamesByTheirGbkBytes)
{
    SimRoot sim;
    const QString dir = dirOf(sim, "/media/disk");
    // U+4E2D sorts before U+554A, but in GBK (pronunciation) "a" comes first.
    makeFile(dir, QStringLiteral("中.gcode"), 1000);
    makeFile(dir, QStringLiteral("啊.gcode"), 1000);
    makeFile(dir, QStringLiteral("x.gcode"), 1000);
    EXPECT_EQ(names(listed(dir, 1)), "x.gcode|啊.gcode|中.gcode");
}

TEST(TaskThreadListing, QueueHistoryAndMissingFoldersListNothing)
{
    SimRoot sim;
    PathManager* paths = qmsdk::Singleton<PathManager>::instance();
    makeFile(paths->queuePath, "q.gx", 1000);
    makeFile(paths->historyPath, "h.gx", 1000);
    makeFile(paths->modelPath, "m.gx", 1000);
    EXPECT_TRUE(listed(paths->queuePath, 1).isEmpty());
    EXPECT_TRUE(listed(paths->historyPath, 0).isEmpty());
    EXPECT_TRUE(listed(paths->modelPath + "/missing", 0).isEmpty());
    // The model folder shows its print files and the two folders.
    EXPECT_EQ(names(listed(paths->modelPath, 1)), "history|m.gx|queue");
}

// Names from USB disks and the network are data: listed and copied like any
// other, never run and never leaving their folder.
TEST(TaskThreadCopy, HostileNamesAreListedAndCopiedAsTheyAre)
{
    SimRoot sim;
    const QString src = dirOf(sim, "/media/disk");
    const QString dst = qmsdk::Singleton<PathManager>::instance()->modelPath;
    const QStringList hostile = {QStringLiteral("it's \"q\".gcode"), QStringLiteral("$(touch pwned).gcode"),
                                 QStringLiteral("`touch pwned2`.g"), QStringLiteral("two\nlines.gcode"),
                                 QStringLiteral("-rf.gcode"), QStringLiteral("..gcode")};
    QStringList sources;
    for (const QString& n : hostile)
        sources << makeFile(src, n, 1000, ("; " + n + "\nG28\n").toUtf8());
    EXPECT_EQ(listed(src, 1).size(), hostile.size());

    TaskThread runner;
    QList<int> result;
    QObject::connect(&runner, &TaskThread::sig_copyFileToListResult, [&result](int r) { result.append(r); });
    runner.setFilePath(dst);
    runner.setFileList(sources);
    runner.startTask(TaskThread::CopyFileToList);
    ASSERT_TRUE(waitForQt([&] { return result.count() == 1; }));
    runner.wait();
    EXPECT_EQ(result.at(0), 4);
    for (const QString& n : hostile)
        EXPECT_EQ(readFile((dst + "/" + n).toStdString()), ("; " + n + "\nG28\n").toStdString()) << n.toStdString();
    EXPECT_FALSE(QFileInfo::exists("pwned"));
    EXPECT_FALSE(QFileInfo::exists(dst + "/pwned"));
    EXPECT_FALSE(QFileInfo::exists(QDir::currentPath() + "/pwned2"));
    EXPECT_TRUE(sim.commands().empty());
}

// A copy that does not fit reports 5 and leaves no part of the file behind.
TEST(TaskThreadCopy, FullDiskFailsAndLeavesNothingHalfCopied)
{
    SimRoot sim;
    const QString target = dirOf(sim, "/media/full");
    SmallDisk disk(target.toStdString(), 256);
    if (!disk.mounted())
        GTEST_SKIP() << "needs root for a private tmpfs";
    const QString src = dirOf(sim, "/data/model");
    const QString small = makeFile(src, "small.gcode", 1000, QByteArray(50 * 1024, 'G'));
    const QString big = makeFile(src, "big.gcode", 1000, QByteArray(1024 * 1024, 'G'));

    TaskThread runner;
    QList<int> result;
    QObject::connect(&runner, &TaskThread::sig_copyFileToListResult, [&result](int r) { result.append(r); });
    runner.setFilePath(target);
    runner.setFileList({small, big});
    runner.startTask(TaskThread::CopyFileToList);
    ASSERT_TRUE(waitForQt([&] { return result.count() == 1; }));
    runner.wait();
    EXPECT_EQ(result.at(0), 5);
    EXPECT_EQ(QFileInfo(target + "/small.gcode").size(), 50 * 1024);
    // Nothing of the big file, not even a temporary.
    EXPECT_EQ(QDir(target).entryList(QDir::Files | QDir::Hidden), QStringList({"small.gcode"}));
}
