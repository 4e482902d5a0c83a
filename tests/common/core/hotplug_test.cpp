// The program's USB-disk watcher on the simulated machine: disks are plugged
// with sim/usb's orvane-usb, mounted by the mount stub under the root's
// /media, and every result must reach usbNotifyEvent.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <dirent.h>
#include <mutex>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

#include "DeviceUtils.h"
#include "HotPlug.h"
#include "PathManager.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"
#include "SimRoot.h"
#include "qmsdk/HotPlugPlatform.h"

namespace ORVANE_TEST_UNIT {

// Runs the simulated USB tool from the build tree with the given arguments, such as "plug sda1
// <dir>", "unplug sda1" or "change sda1", and returns system()'s raw status. A result of 0 means
// the tool ran and exited with 0.
int usb(const std::string& args)
{
    return system((std::string(ORVANE_BINARY_DIR) + "/sim/usb/orvane-usb " + args).c_str());
}

// Counts the entries in the simulated uevent directory whose names do not start with a dot, so "."
// and ".." are skipped. A directory that cannot be opened counts as 0. The tests read 1 as the
// watcher's listener being in place and 0 as it being gone after stop.
size_t listeners()
{
    size_t n = 0;
    const std::string dir = qmsdk::simulatedEventDirectory(qmsdk::KernelEventKind::Uevent);
    if (DIR* d = opendir(dir.c_str())) {
        while (struct dirent* e = readdir(d))
            n += e->d_name[0] != '.';
        closedir(d);
    }
    return n;
}

using Notice = std::tuple<QString, int, QString>;

class Watcher : public ::testing::Test {
protected:
    void SetUp() override
    {
        disk = root.path("/tmp/stick");
        ASSERT_EQ(mkdir(disk.c_str(), 0755), 0);
        writeFile(disk + "/part.gx", "G28\n");
        // A DirectConnection runs the lambda on whichever thread emits, including the watcher's
        // own thread, so every access to notices goes through m. The status is stored as an int.
        // The tests expect 0 with the mount directory for a mount, 1 with an empty directory for a
        // removal, and 2 for a mount failure.
        QObject::connect(&hotPlug, &HotPlug::usbNotifyEvent, &hotPlug,
                         [this](QString dev, dev_action_t status, QString dir) {
                             std::lock_guard<std::mutex> lock(m);
                             notices.emplace_back(dev, int(status), dir);
                         },
                         Qt::DirectConnection);
    }
    // Plugs made before a listener exists are lost, so each test waits here for exactly one
    // listener before it calls usb().
    void startAndWaitForListener()
    {
        ASSERT_TRUE(hotPlug.start());
        ASSERT_TRUE(waitFor([] { return listeners() == 1; }, 120000));
    }
    // On timeout this returns whatever has arrived, which may be fewer than count notices. Callers
    // ASSERT the size before they index into the result.
    std::vector<Notice> waitForNotices(size_t count)
    {
        // Generous: each mount runs the stub scripts, slow on a loaded machine.
        waitFor([&] {
            std::lock_guard<std::mutex> lock(m);
            return notices.size() >= count;
        }, 120000);
        std::lock_guard<std::mutex> lock(m);
        return notices;
    }
    // rfind with a start position of 0 is a prefix test, so only the recorded commands that begin
    // with "mount " are kept.
    std::vector<std::string> mountCommands()
    {
        std::vector<std::string> out;
        for (const std::string& c : root.commands())
            if (c.rfind("mount ", 0) == 0)
                out.push_back(c);
        return out;
    }
    // True only if /media is a real directory and part.gx is no longer visible in it, meaning
    // nothing stays mounted there. lstat is used, so a symlink to a directory fails the check.
    bool mediaIsEmptyDirectory()
    {
        struct stat st;
        return lstat(root.path("/media").c_str(), &st) == 0 && S_ISDIR(st.st_mode)
               && access(root.path("/media/part.gx").c_str(), F_OK) < 0;
    }

    SimRoot root;
    std::string disk;
    HotPlug hotPlug;
    std::mutex m;
    std::vector<Notice> notices;
};

// The disk's own event finds its partition already there and leaves the
// mounting to the partition's event: no failed mount of the bare disk, no
// failure reported or logged for a plug that works.
TEST_F(Watcher, PlugMountsThePartitionUnderMediaAndNotTheBareDisk)
{
    // The log goes to logPath so that the test can later read it back from the root's
    // /data/log/orvane.log.
    PathManager* paths = qmsdk::Singleton<PathManager>::instance();
    qmsdk::Log::instance()->init(paths->logPath.toUtf8().toStdString(), "orvane", 1, 1048576, 10, false);
    startAndWaitForListener();
    ASSERT_EQ(usb("plug sda1 " + disk), 0);
    std::vector<Notice> expected = {Notice{"sda1", 0, "/media"}};
    EXPECT_EQ(waitForNotices(1), expected);
    EXPECT_EQ(hotPlug.currentMountDir(), "/media");
    EXPECT_EQ(readFile(root.path("/media/part.gx")), "G28\n");

    // Mounted nosuid,nodev, vfat with code page 936.
    const std::vector<std::string> mounts = mountCommands();
    // Exactly one mount is expected: the partition sda1, never the bare disk sda.
    ASSERT_EQ(mounts.size(), 1u);
    EXPECT_EQ(mounts[0], "mount -t vfat -o nosuid,nodev,silent,codepage=936,iocharset=utf8 " + root.path("/dev/sda1")
                             + " " + root.path("/media"));
    EXPECT_EQ(readFile(root.path("/proc/mounts")),
              "/dev/sda1 /media vfat rw,nosuid,nodev,silent,codepage=936,iocharset=utf8 0 0\n");

    // A second add of the mounted partition reports it and mounts nothing.
    ASSERT_EQ(usb("plug sda1 " + disk), 0);
    // Plugging the same partition again adds a second notice with the same values, and the count
    // of mount commands stays at 1.
    std::vector<Notice> again = waitForNotices(2);
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[1], (Notice{"sda1", 0, "/media"}));
    EXPECT_EQ(mountCommands().size(), 1u);

    const std::string log = readFile(root.path("/data/log/orvane.log"));
    EXPECT_EQ(log.find("mount_user error"), std::string::npos) << log;
    EXPECT_EQ(log.find("[ERROR]"), std::string::npos) << log;
    EXPECT_NE(log.find("USB disk sda: its partitions are mounted"), std::string::npos) << log;
}

// A partition without a file system we can mount is reported as such and
// logged with its device.
TEST_F(Watcher, UnmountablePartitionIsReportedAndLoggedWithItsDevice)
{
    PathManager* paths = qmsdk::Singleton<PathManager>::instance();
    qmsdk::Log::instance()->init(paths->logPath.toUtf8().toStdString(), "orvane", 1, 1048576, 10, false);
    // An empty regular file stands in for a device node. mount_user finds no disk behind it, so
    // the result is status 2 with /media.
    writeFile(root.path("/dev/sdc1"), ""); // a device node, but no disk behind it
    // The event is fed directly without start(), with action 0 as an add.
    hotPlug.handleUsbEvent("sdc1", 0);
    std::vector<Notice> expected = {Notice{"sdc1", 2, "/media"}};
    EXPECT_EQ(waitForNotices(1), expected);
    const std::string log = readFile(root.path("/data/log/orvane.log"));
    EXPECT_NE(log.find("mount_user error: /dev/sdc1"), std::string::npos) << log;
}

TEST_F(Watcher, UnplugUnmountsAndReportsRemovalOfPartitionAndDisk)
{
    startAndWaitForListener();
    ASSERT_EQ(usb("plug sda1 " + disk), 0);
    waitForNotices(1);
    ASSERT_EQ(usb("unplug sda1"), 0);
    // Unplugging yields two more notices, one for the partition and then one for the disk, both
    // status 1 with an empty directory, for 3 in total.
    std::vector<Notice> got = waitForNotices(3);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[1], (Notice{"sda1", 1, ""}));
    EXPECT_EQ(got[2], (Notice{"sda", 1, ""}));
    EXPECT_EQ(hotPlug.currentMountDir(), "");
    EXPECT_EQ(readFile(root.path("/proc/mounts")), "");
    EXPECT_TRUE(mediaIsEmptyDirectory());
    EXPECT_EQ(readFile(disk + "/part.gx"), "G28\n"); // the disk itself is untouched
}

TEST_F(Watcher, ChangeEventIsReportedAsRemovalOfTheDevicePath)
{
    startAndWaitForListener();
    ASSERT_EQ(usb("plug sda1 " + disk), 0);
    waitForNotices(1);
    ASSERT_EQ(usb("change sda1"), 0);
    std::vector<Notice> got = waitForNotices(2);
    ASSERT_EQ(got.size(), 2u);
    // A change event is reported as a removal under the device path "sda/sda1" and clears
    // currentMountDir, yet /media keeps its contents.
    EXPECT_EQ(got[1], (Notice{"sda/sda1", 1, ""}));
    EXPECT_EQ(hotPlug.currentMountDir(), "");
    // The disk stays mounted.
    EXPECT_EQ(readFile(root.path("/media/part.gx")), "G28\n");
}

TEST_F(Watcher, DiskWithoutPartitionsIsMountedWhole)
{
    startAndWaitForListener();
    // A name without a partition number, sdb, is mounted as the whole disk.
    ASSERT_EQ(usb("plug sdb " + disk), 0);
    std::vector<Notice> expected = {Notice{"sdb", 0, "/media"}};
    EXPECT_EQ(waitForNotices(1), expected);
    EXPECT_EQ(readFile(root.path("/media/part.gx")), "G28\n");
}

TEST_F(Watcher, BurstOfDisksLosesNoEvent)
{
    startAndWaitForListener();
    // Three plugs are sent back to back, and all three must be reported in the order they were
    // plugged.
    const std::string disks[] = {"sdc1", "sdd1", "sde1"};
    for (const std::string& d : disks) {
        const std::string dir = root.path("/tmp/" + d);
        mkdir(dir.c_str(), 0755);
        ASSERT_EQ(usb("plug " + d + " " + dir), 0);
    }
    std::vector<Notice> got = waitForNotices(3);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], (Notice{"sdc1", 0, "/media"}));
    EXPECT_EQ(got[1], (Notice{"sdd1", 0, "/media"}));
    EXPECT_EQ(got[2], (Notice{"sde1", 0, "/media"}));
}

TEST_F(Watcher, StartupScanMountsADiskPluggedBeforeStart)
{
    ASSERT_EQ(usb("plug sda1 " + disk), 0); // nobody listens: the events are lost
    // start() scans the devices already present and emits synchronously, so notices can be read
    // without waiting or locking.
    ASSERT_TRUE(hotPlug.start());
    std::vector<Notice> expected = {Notice{"sda1", 0, "/media"}};
    EXPECT_EQ(notices, expected); // reported during start, on this thread
    EXPECT_EQ(readFile(root.path("/media/part.gx")), "G28\n");
    // A second start() still returns true but does not scan again, so no further notice appears.
    EXPECT_TRUE(hotPlug.start()); // no second scan
    EXPECT_EQ(notices.size(), 1u);
}

TEST_F(Watcher, StartupScanReportsADiskAlreadyMountedAtItsMountPoint)
{
    ASSERT_EQ(usb("plug sdb1 " + disk), 0);
    // /proc/mounts already lists sdb1 at /mnt/usb. The scan reports that directory and issues no
    // mount command of its own.
    writeFile(root.path("/proc/mounts"), "/dev/root / ext4 rw 0 0\n/dev/sdb1 /mnt/usb vfat rw 0 0\n");
    ASSERT_TRUE(hotPlug.start());
    std::vector<Notice> expected = {Notice{"sdb1", 0, "/mnt/usb"}};
    EXPECT_EQ(notices, expected);
    EXPECT_TRUE(mountCommands().empty());
    EXPECT_EQ(hotPlug.currentMountDir(), "/mnt/usb");
}

TEST_F(Watcher, NothingPluggedNothingReported)
{
    ASSERT_TRUE(hotPlug.start());
    EXPECT_TRUE(notices.empty());
    // The mount-failed notice only while no disk is mounted.
    hotPlug.slot_mountfailed();
    std::vector<Notice> expected = {Notice{"/dev/sda", 2, "/media"}};
    EXPECT_EQ(notices, expected);
    ASSERT_TRUE(waitFor([] { return listeners() == 1; }, 120000));
    ASSERT_EQ(usb("plug sda1 " + disk), 0);
    waitForNotices(2);
    hotPlug.slot_mountfailed();
    EXPECT_EQ(notices.size(), 2u);
    // stop() must remove the listener that start() created.
    EXPECT_TRUE(hotPlug.stop());
    EXPECT_EQ(listeners(), 0u);
}

// How many of this process's threads bear the name (/proc/self/task/*/comm).
int threadsNamed(const std::string& name)
{
    // Each comm file holds the thread name followed by a newline, hence the comparison with name +
    // "\n". If /proc/self/task cannot be opened the result is 0. A thread that exits between
    // readdir and fopen is skipped.
    int n = 0;
    DIR* d = opendir("/proc/self/task");
    while (dirent* e = d ? readdir(d) : nullptr) {
        if (e->d_name[0] == '.')
            continue;
        FILE* f = fopen(("/proc/self/task/" + std::string(e->d_name) + "/comm").c_str(), "re");
        char buf[64] = {};
        if (f && fgets(buf, sizeof buf, f))
            n += std::string(buf) == name + "\n";
        if (f)
            fclose(f);
    }
    if (d)
        closedir(d);
    return n;
}

// The watcher's thread shows by its name (in top -H, gdb, a core dump).
TEST_F(Watcher, MonitorThreadIsNamed)
{
    // The count is checked before start so that the name found afterwards can only belong to the
    // watcher.
    ASSERT_EQ(threadsNamed("hot-plug"), 0);
    ASSERT_TRUE(hotPlug.start());
    EXPECT_TRUE(waitFor([] { return threadsNamed("hot-plug") == 1; }, 30000));
    EXPECT_TRUE(hotPlug.stop());
    EXPECT_EQ(threadsNamed("hot-plug"), 0);
}

TEST_F(Watcher, QueuedNoticesReachTheGuiThread)
{
    QString dev, dir;
    int status = -1;
    QObject receiver;
    // The receiver lives on this thread, so a QueuedConnection runs the lambda only when this
    // thread processes events. The wait loop therefore pumps processEvents itself. A status of -1
    // means no notice has been delivered yet.
    QObject::connect(&hotPlug, &HotPlug::usbNotifyEvent, &receiver,
                     [&](QString d, dev_action_t s, QString m) {
                         dev = d;
                         status = int(s);
                         dir = m;
                     },
                     Qt::QueuedConnection);
    startAndWaitForListener();
    ASSERT_EQ(usb("plug sdb " + disk), 0);
    ASSERT_TRUE(waitFor([&] {
        QCoreApplication::processEvents();
        return status != -1;
    }, 120000));
    EXPECT_EQ(dev, "sdb");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(dir, "/media");
}

TEST(MountUser, RefusesBadArgumentsAndUnresolvableTargets)
{
    SimRoot root;
    // mount_user and umount_user return -1 for a null argument, a target directory that does not
    // exist, a device with no disk behind it, or a directory with nothing mounted on it.
    EXPECT_EQ(mount_user(nullptr, "/media"), -1);
    EXPECT_EQ(mount_user("/dev/sda1", nullptr), -1);
    EXPECT_EQ(mount_user("/dev/sda1", "/no/such/dir"), -1);
    EXPECT_EQ(mount_user("/dev/sda1", "/media"), -1); // no disk there
    EXPECT_EQ(umount_user("/media"), -1);             // nothing mounted
    EXPECT_EQ(umount_user(nullptr), -1);
}

} // namespace
