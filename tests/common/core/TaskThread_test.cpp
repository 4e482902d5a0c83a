// The task runner's listing of print files (what is listed, in which order)
// and its copy task against names from outside and a full disk.
#include <gtest/gtest.h>

#include <sys/time.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

#include "Config.h"
#include "GxFixture.h"
#include "PathManager.h"
#include "PrintList.h"
#include "QtWait.h"
#include "SimRoot.h"
#include "SmallDisk.h"
#include "TaskThread.h"
#include "qmsdk/Singleton.h"

namespace ORVANE_TEST_UNIT {

// Constructed before any test here runs and destroyed after all of them, as a file-scope object.
PrivateMounts privateMounts;

// Maps a fixed path into the simulated root and creates it; mkpath also succeeds when the
// directory already exists.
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
    // Explicit bytes win; otherwise a ".gx" name in any case gets a header built by gxfixture, and
    // any other name gets a bare "G28\n".
    f.write(!bytes.isEmpty() ? bytes
                             : name.endsWith(".gx", Qt::CaseInsensitive) ? gxfixture::gxFile("G28\n", 60, 100)
                                                                         : QByteArray("G28\n"));
    f.close();
    // The time is set only after the content is written and closed, since writing would move it
    // again; setFileTime needs an open file, hence the second open.
    f.open(QIODevice::ReadWrite);
    f.setFileTime(QDateTime::fromSecsSinceEpoch(mtime), QFileDevice::FileModificationTime);
    f.close();
    return path;
}

QString makeFolder(const QString& dir, const QString& name, qint64 mtime)
{
    const QString path = dir + "/" + name;
    QDir().mkpath(path);
    // Sets both the access and the modification time of the folder to mtime seconds.
    const struct timeval times[2] = {{mtime, 0}, {mtime, 0}};
    ::utimes(QFile::encodeName(path).constData(), times);
    return path;
}

// The listed names, joined by "|".
std::string names(const QStringList& paths)
{
    // Keeps only the last path component, e.g. "<root>/media/disk/A.gx" contributes "A.gx".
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
    // The runner object lives on this thread: the results are appended here,
    // where they are polled, not on the worker that emits them.
    QObject::connect(&runner, &TaskThread::sig_fileScanFinished, &runner,
                     [&done](QString path, QStringList list) { done.append({path, list}); });
    runner.setFileScan(dir, QStringList() << "*.gx" << "*.g" << ".gcode");
    runner.setSortType(sortType);
    runner.startTask(TaskThread::UsbFileList);
    // Waits for one result, then for the worker to end before runner is destroyed at return.
    EXPECT_TRUE(waitForQt([&] { return done.count() == 1; }));
    runner.wait();
    // After a timeout there is no result, so an empty list is returned and the caller's comparison
    // fails instead of indexing an empty list.
    if (done.isEmpty())
        return {};
    EXPECT_EQ(done.at(0).first, dir);
    return done.at(0).second;
}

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
    // Sort 1 puts the ASCII name first and then the two Chinese names in the order of their GBK
    // bytes.
    EXPECT_EQ(names(listed(dir, 1)), "x.gcode|啊.gcode|中.gcode");
}

TEST(TaskThreadListing, QueueHistoryAndMissingFoldersListNothing)
{
    SimRoot sim;
    PathManager* paths = qmsdk::Singleton<PathManager>::instance();
    makeFile(paths->queuePath, "q.gx", 1000);
    makeFile(paths->historyPath, "h.gx", 1000);
    makeFile(paths->modelPath, "m.gx", 1000);
    // Print files inside the queue and history folders are not listed, and a folder that does not
    // exist lists nothing instead of failing.
    EXPECT_TRUE(listed(paths->queuePath, 1).isEmpty());
    EXPECT_TRUE(listed(paths->historyPath, 0).isEmpty());
    EXPECT_TRUE(listed(paths->modelPath + "/missing", 0).isEmpty());
    // The model folder shows its print files and other folders, never the
    // print list's own two: they are not the user's to browse or delete.
    QDir(paths->modelPath).mkdir("sub");
    // sub was created just now, so it is newer than m.gx (1000): last by name in sort 1, first
    // when newest-first in sort 0.
    EXPECT_EQ(names(listed(paths->modelPath, 1)), "m.gx|sub");
    EXPECT_EQ(names(listed(paths->modelPath, 0)), "sub|m.gx");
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
    QObject::connect(&runner, &TaskThread::sig_copyFileToListResult, &runner, [&result](int r) { result.append(r); });
    runner.setFilePath(dst);
    runner.setFileList(sources);
    runner.startTask(TaskThread::CopyFileToList);
    ASSERT_TRUE(waitForQt([&] { return result.count() == 1; }));
    runner.wait();
    // 4 is the result this copy reports when every file arrived.
    EXPECT_EQ(result.at(0), 4);
    for (const QString& n : hostile)
        EXPECT_EQ(readFile((dst + "/" + n).toStdString()), ("; " + n + "\nG28\n").toStdString()) << n.toStdString();
    // No "pwned" file anywhere and no recorded command show that no name was passed to a shell or
    // run as a program.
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
    // A 256 KiB private tmpfs: the 50 KiB file fits, the 1 MiB one cannot.
    SmallDisk disk(target.toStdString(), 256);
    if (!disk.mounted())
        GTEST_SKIP() << "needs root for a private tmpfs";
    const QString src = dirOf(sim, "/data/model");
    const QString small = makeFile(src, "small.gcode", 1000, QByteArray(50 * 1024, 'G'));
    const QString big = makeFile(src, "big.gcode", 1000, QByteArray(1024 * 1024, 'G'));

    TaskThread runner;
    QList<int> result;
    QObject::connect(&runner, &TaskThread::sig_copyFileToListResult, &runner, [&result](int r) { result.append(r); });
    runner.setFilePath(target);
    runner.setFileList({small, big});
    runner.startTask(TaskThread::CopyFileToList);
    ASSERT_TRUE(waitForQt([&] { return result.count() == 1; }));
    runner.wait();
    EXPECT_EQ(result.at(0), 5);
    // The small file, copied first, is kept whole even though the copy as a whole fails.
    EXPECT_EQ(QFileInfo(target + "/small.gcode").size(), 50 * 1024);
    // Nothing of the big file, not even a temporary.
    EXPECT_EQ(QDir(target).entryList(QDir::Files | QDir::Hidden), QStringList({"small.gcode"}));
}

// Replacing a file by one that does not fit fails and keeps the older file:
// adding to the print list (its queue folder) and copying to a disk alike.
TEST(TaskThreadCopy, AReplacementThatDoesNotFitKeepsTheOlderFile)
{
    const struct {
        const char* name;
        int task;
        bool intoQueue;
    } cases[] = {
        {"add to the print list", TaskThread::AddFileToList, true},
        {"copy to a disk", TaskThread::CopyFileToList, false},
    };
    SimRoot sim;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString target =
            c.intoQueue ? dirOf(sim, "/data/model/queue") : dirOf(sim, "/media/full");
        // The disk is made again on each iteration and unmounted at the end of it, so each case
        // starts empty; GTEST_SKIP here leaves the whole test.
        SmallDisk disk(target.toStdString(), 256);
        if (!disk.mounted())
            GTEST_SKIP() << "needs root for a private tmpfs";
        // 96 KiB stay free beside the older file; the new one needs 200 kB.
        const QByteArray older(160 * 1024, 'o');
        makeFile(target, "part.gcode", 1000, older);
        PrintList* list = qmsdk::Singleton<PrintList>::instance();
        if (c.intoQueue)
            list->addToQueue(target + "/part.gcode");
        // The source is newer (2000) and has different bytes, so any partial overwrite would show
        // in the content check.
        const QString source = makeFile(dirOf(sim, "/media/disk"), "part.gcode", 2000, QByteArray(200000, 'n'));

        TaskThread runner;
        QList<int> result;
        // Each task reports through its own signal, so both are sent to the same recorder and the
        // wait counts either.
        const auto record = [&result](int r) { result.append(r); };
        QObject::connect(&runner, &TaskThread::sig_copyFileToListResult, &runner, record);
        QObject::connect(&runner, &TaskThread::sig_addFileToListResult, &runner, record);
        runner.setFilePath(target);
        runner.setFileList({source});
        runner.startTask(c.task);
        ASSERT_TRUE(waitForQt([&] { return result.count() == 1; }));
        runner.wait();
        EXPECT_EQ(result.at(0), 5);
        EXPECT_TRUE(QByteArray::fromStdString(readFile((target + "/part.gcode").toStdString())) == older)
            << "the older file changed";
        // Only the older file remains: no temporary is left next to it.
        EXPECT_EQ(QDir(target).entryList(QDir::Files | QDir::Hidden), QStringList({"part.gcode"}));
        if (c.intoQueue)
            EXPECT_EQ(list->queueList(), QStringList({target + "/part.gcode"}));
    }
}

// ------------------------------------------------- media, logs, network, cloud

// Starts a task and runs the event loop until its signal has arrived.
void runTask(TaskThread& runner, int type, const std::function<bool()>& done)
{
    runner.startTask(type);
    // Allows up to 120 seconds for slow tasks, then waits for the worker to end so the next task
    // can start on the same runner.
    EXPECT_TRUE(waitForQt(done, 120000));
    runner.wait();
}

bool has(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A program of the simulated machine that fails (exit 1) from now on.
void failingProgram(const SimRoot& sim, const std::string& name)
{
    // Replaces the simulated program with a script that records its call in commands.log like the
    // other programs and then exits 1; the file is made owner read and execute only.
    const std::string path = sim.path("/bin/" + name);
    QFile::remove(QString::fromStdString(path));
    writeFile(path, "#!/bin/sh\nprintf '%s\\n' \"" + name + " $*\" >> \"$ORVANE_ROOT/var/log/commands.log\"\nexit 1\n");
    QFile::setPermissions(QString::fromStdString(path), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
}

TEST(TaskThreadMedia, PicturesAndVideosNewestFirst)
{
    SimRoot sim;
    const QString dir = dirOf(sim, "/data/camera/video");
    // Only ".jpeg" in any case counts as a picture, so c.jpg is left out; newest first gives
    // b.jpeg (300) then a.JPEG (100).
    makeFile(dir, "a.JPEG", 100, "x");
    makeFile(dir, "b.jpeg", 300, "x");
    makeFile(dir, "c.jpg", 400, "x");
    // Videos must exceed 30720 bytes: small.avi at exactly 30720 is left out and big.AVI at 30721
    // is listed after the newer bigger.avi.
    makeFile(dir, "small.avi", 500, QByteArray(30720, 'v'));
    makeFile(dir, "big.AVI", 200, QByteArray(30721, 'v'));
    makeFile(dir, "bigger.avi", 600, QByteArray(40000, 'v'));
    TaskThread runner;
    QStringList got;
    QString path;
    QObject::connect(&runner, &TaskThread::sig_fileScanFinished, &runner, [&](QString p, QStringList l) {
        path = p;
        got = l;
    });
    runner.setScanPath(dir);
    runTask(runner, TaskThread::PictureList, [&] { return !path.isEmpty(); });
    EXPECT_EQ(names(got), "b.jpeg|a.JPEG");
    path.clear();
    runTask(runner, TaskThread::VideoList, [&] { return !path.isEmpty(); });
    EXPECT_EQ(names(got), "bigger.avi|big.AVI");

    path.clear();
    runner.setScanPath(dir + "/missing");
    runTask(runner, TaskThread::VideoList, [&] { return !path.isEmpty(); });
    // A missing folder still signals, with its own path and an empty list.
    EXPECT_EQ(path, dir + "/missing");
    EXPECT_TRUE(got.isEmpty());
}

TEST(TaskThreadLogs, CopiesTheLogsIntoTheTarget)
{
    SimRoot sim;
    const QString logs = qmsdk::Singleton<PathManager>::instance()->logPath;
    QDir().mkpath(logs);
    writeFile((logs + "/one.log").toStdString(), "1");
    writeFile((logs + "/two.log").toStdString(), "2");
    writeFile((logs + "/notes.txt").toStdString(), "n");
    const QString disk = dirOf(sim, "/media/sda1");
    writeFile((disk + "/one.log").toStdString(), "old");
    TaskThread runner;
    QList<int> counts;
    QObject::connect(&runner, &TaskThread::sig_logSyncFinished, &runner, [&](int n) { counts << n; });
    runner.setScanPath(disk);
    runTask(runner, TaskThread::LogSync, [&] { return counts.size() == 1; });
    // Only the two ".log" files are copied; the older one.log on the disk is overwritten and
    // notes.txt is not copied.
    EXPECT_EQ(counts, QList<int>{2});
    EXPECT_EQ(readFile((disk + "/one.log").toStdString()), "1");
    EXPECT_FALSE(QFile::exists(disk + "/notes.txt"));
    runner.setScanPath(disk + "/gone");
    runTask(runner, TaskThread::LogSync, [&] { return counts.size() == 2; });
    // A target that does not exist copies nothing and reports 0.
    EXPECT_EQ(counts.last(), 0);
}

TEST(TaskThreadWifi, StationFileThenJoin)
{
    SimRoot sim;
    const std::string file = qmsdk::Singleton<PathManager>::instance()->wifiConfPath.toStdString();
    TaskThread runner;
    QList<QPair<int, QString>> results;
    QObject::connect(&runner, qOverload<TaskResult, QString>(&TaskThread::sig_wifiConnectedResult), &runner,
                     [&](TaskResult r, QString ssid) { results << qMakePair(int(r), ssid); });

    // The SSID carries quotes, a newline and $( ); it is written unquoted as hex digits, so none
    // of these can break the file or run anything.
    runner.setWifiParams("Lab \"5G\"\n$(reboot)", "abcde", "WEP");
    runTask(runner, TaskThread::WriteWpaConfig, [&] { return results.size() == 1; });
    EXPECT_EQ(results.last(), qMakePair(0, QString("Lab \"5G\"\n$(reboot)")));
    EXPECT_EQ(readFile(file), "ctrl_interface=/var/run/wpa_supplicant\nupdate_config=1\nctrl_interface_group=root\n"
                              "ap_scan=1\nfast_reauth=1\nnetwork={\nssid=4c616220223547220a24287265626f6f7429\n"
                              "key_mgmt=NONE\nwep_key0=\"abcde\"\nwep_tx_keyidx=0\n}\n");
    // The file holds the key, so it must not be readable by others.
    EXPECT_EQ(QFile::permissions(QString::fromStdString(file)) & QFileDevice::ReadOther, 0);
    const std::vector<std::string> cmds = sim.commands();
    EXPECT_TRUE(has(cmds, "killall wpa_supplicant"));
    EXPECT_TRUE(has(cmds, "ifconfig wlan0 up"));
    EXPECT_TRUE(has(cmds, "wpa_supplicant -d -D nl80211 -i wlan0 -c " + file + " -B"));
    EXPECT_TRUE(has(cmds, "udhcpc -i wlan0"));

    // A passphrase that cannot be one: nothing written, nothing run, failure.
    const size_t before = sim.commands().size();
    runner.setWifiParams("Lab", "short", "wpa2");
    runTask(runner, TaskThread::WriteWpaConfig, [&] { return results.size() == 2; });
    // A 5-character passphrase is refused for wpa2: result 1 with an empty SSID, no command run,
    // and the earlier file (still holding "abcde") left as it was.
    EXPECT_EQ(results.last(), qMakePair(1, QString()));
    EXPECT_EQ(sim.commands().size(), before);
    EXPECT_NE(readFile(file).find("abcde"), std::string::npos);

    // A program that fails makes the join fail.
    failingProgram(sim, "wpa_supplicant");
    // With wpa_supplicant now exiting 1, joining reports failure.
    runTask(runner, TaskThread::WifiConnect, [&] { return results.size() == 3; });
    EXPECT_EQ(results.last(), qMakePair(1, QString()));
}

TEST(TaskThreadWifi, HotspotAndWiredSetUp)
{
    SimRoot sim;
    TaskThread runner;
    QList<int> hotspot, wired;
    QObject::connect(&runner, &TaskThread::sig_hotspotStartedResult, &runner, [&](TaskResult r) { hotspot << r; });
    QObject::connect(&runner, &TaskThread::sig_wiredConnectedResult, &runner, [&](TaskResult r) { wired << r; });
    runner.setHotspotAddress("192.168.0.1; reboot");
    runTask(runner, TaskThread::HotspotStart, [&] { return hotspot.size() == 1; });
    EXPECT_EQ(hotspot, QList<int>{0});
    std::vector<std::string> cmds = sim.commands();
    // The address is passed to ifconfig as one argument, so the recorded line holds it whole and
    // no separate reboot command was run.
    EXPECT_TRUE(has(cmds, "ifconfig wlan0 192.168.0.1; reboot")); // one argument, not a second command
    EXPECT_FALSE(has(cmds, "reboot"));
    EXPECT_TRUE(has(cmds, "hostapd /etc/rtl_hostapd_2G.conf -B"));

    runTask(runner, TaskThread::WiredConnect, [&] { return wired.size() == 1; });
    EXPECT_EQ(wired, QList<int>{0});
    EXPECT_TRUE(has(sim.commands(), "udhcpc -i eth0"));
    failingProgram(sim, "udhcpc");
    runTask(runner, TaskThread::WiredConnect, [&] { return wired.size() == 2; });
    EXPECT_EQ(wired.last(), 1);
    // After udhcpc fails, wired setup reports 1 and the test expects that "ps -ef" was run.
    EXPECT_TRUE(has(sim.commands(), "ps -ef"));
}

// A cloud that hands out the code at once and the token at the given attempt.
class FakeCloud : public CloudRegistrar {
public:
    explicit FakeCloud(int tokenAt) : m_tokenAt(tokenAt) {}
    // Counts attempts and always hands out the code; the token comes from attempt m_tokenAt on,
    // and 0 means never.
    int registerPrinter(PrinterInfo_t& info) override
    {
        ++attempts;
        info.RegistrationCode = "CODE-42";
        if (m_tokenAt > 0 && attempts >= m_tokenAt)
            info.AuthToken = "token";
        return 0;
    }
    int writeFile(const std::string& path, const std::string& text) override
    {
        ::writeFile(path, text);
        return 0;
    }
    // Atomic because the worker thread increments it while the test thread polls it.
    std::atomic<int> attempts{0};

private:
    int m_tokenAt;
};

TEST(TaskThreadCloud, RegistersStoresTheCodeAndStopsOnRequest)
{
    SimRoot sim;
    Config* config = qmsdk::Singleton<Config>::instance();
    config->load(QString::fromStdString(sim.path("/opt/etc/config")));
    TaskThread runner;
    // A 20 ms retry interval keeps three attempts short.
    runner.setRetryIntervalMs(20);
    QList<QPair<bool, std::string>> results;
    QObject::connect(&runner, &TaskThread::sig_cloudRegistration, &runner,
                     [&](bool ok, PrinterInfo_t info) { results << qMakePair(ok, info.AuthToken); });

    runTask(runner, TaskThread::CloudRegistration, [&] { return results.size() == 1; });
    // With no client set the registration reports failure.
    EXPECT_FALSE(results.last().first); // no client

    FakeCloud cloud(3);
    runner.setCloudClient(&cloud);
    runTask(runner, TaskThread::CloudRegistration, [&] { return results.size() == 2; });
    // The token arrives on the third attempt, and the code is stored both in
    // /data/RegistrationCode.txt and in the configuration.
    EXPECT_EQ(results.last(), qMakePair(true, std::string("token")));
    EXPECT_EQ(cloud.attempts.load(), 3);
    EXPECT_EQ(readFile(sim.path("/data/RegistrationCode.txt")), "CODE-42");
    EXPECT_EQ(config->QMCloudCode, "CODE-42");

    FakeCloud never(0);
    runner.setCloudClient(&never);
    runner.startTask(TaskThread::CloudRegistration);
    // Waiting for at least two attempts shows the task keeps retrying; setCopyQuit(true) then ends
    // it, and it reports failure.
    ASSERT_TRUE(waitForQt([&] { return never.attempts.load() >= 2; }));
    runner.setCopyQuit(true);
    ASSERT_TRUE(waitForQt([&] { return results.size() == 3; }));
    runner.wait();
    EXPECT_FALSE(results.last().first);
}

} // namespace
