// The simulated machine's USB disks and its mount/umount stubs.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "SimRoot.h"

namespace ORVANE_TEST_UNIT {

// Runs the command through the shell with stderr discarded and returns its exit code, or -1 when
// it ended without exiting, such as by a signal.
int run(const std::string& command)
{
    int status = system((command + " 2>/dev/null").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string usbCommand() { return std::string(ORVANE_BINARY_DIR) + "/sim/usb/orvane-usb"; }

TEST(SimUsb, StackedMountsComeOffInOrder)
{
    SimRoot root;
    const std::string a = root.path("/tmp/a"), b = root.path("/tmp/b");
    mkdir(a.c_str(), 0755);
    mkdir(b.c_str(), 0755);
    writeFile(a + "/which", "a");
    writeFile(b + "/which", "b");
    // Plugging attaches a directory under a device name; the device node it leaves is a FIFO, not
    // a block device.
    ASSERT_EQ(run(usbCommand() + " plug sda1 " + a), 0);
    ASSERT_EQ(run(usbCommand() + " plug sdb1 " + b), 0);
    struct stat st;
    ASSERT_EQ(stat(root.path("/dev/sda1").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));

    const std::string bin = root.path("/bin/");
    // The stub takes paths inside the root or full paths under it alike, and /proc/mounts lists
    // both in root form with "rw" put before any given options.
    EXPECT_EQ(run(bin + "mount -t vfat -o nosuid /dev/sda1 /media"), 0);
    EXPECT_EQ(run(bin + "mount -t vfat " + root.path("/dev/sdb1") + " " + root.path("/media")), 0);
    // The later mount covers the earlier one at the same point, so the file reads "b".
    EXPECT_EQ(readFile(root.path("/media/which")), "b");
    EXPECT_EQ(readFile(root.path("/proc/mounts")),
              "/dev/sda1 /media vfat rw,nosuid 0 0\n/dev/sdb1 /media vfat rw 0 0\n");

    // Unmounting by mount point takes off the top mount and shows sda1's "a" again; unmounting by
    // device then takes off the other.
    EXPECT_EQ(run(bin + "umount /media"), 0);
    EXPECT_EQ(readFile(root.path("/media/which")), "a");
    EXPECT_EQ(run(bin + "umount /dev/sda1"), 0);
    ASSERT_EQ(lstat(root.path("/media").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(readFile(root.path("/proc/mounts")), "");
    // With nothing left mounted the stub fails with 32, as do the three refused mounts below.
    EXPECT_EQ(run(bin + "umount /media"), 32);

    // A device without a directory, a missing or non-empty mount point.
    EXPECT_EQ(run(bin + "mount -t vfat /dev/sdc1 /media"), 32);
    EXPECT_EQ(run(bin + "mount -t vfat /dev/sda1 /nowhere"), 32);
    mkdir(root.path("/tmp/full").c_str(), 0755);
    writeFile(root.path("/tmp/full/x"), "x");
    EXPECT_EQ(run(bin + "mount -t vfat /dev/sda1 /tmp/full"), 32);
    // A refused mount leaves the non-empty directory's contents in place.
    EXPECT_EQ(readFile(root.path("/tmp/full/x")), "x");

    std::vector<std::string> expected = {
        "mount -t vfat -o nosuid /dev/sda1 /media",
        "mount -t vfat " + root.path("/dev/sdb1") + " " + root.path("/media"),
        "umount /media",
        "umount /dev/sda1",
        "umount /media",
        "mount -t vfat /dev/sdc1 /media",
        "mount -t vfat /dev/sda1 /nowhere",
        "mount -t vfat /dev/sda1 /tmp/full",
    };
    // Every call is recorded in order as it was typed, failures included.
    EXPECT_EQ(root.commands(), expected);

    ASSERT_EQ(run(usbCommand() + " unplug sda1"), 0);
    EXPECT_NE(lstat(root.path("/dev/sda1").c_str(), &st), 0);
    EXPECT_NE(lstat(root.path("/run/usb/sda1").c_str(), &st), 0);
}

TEST(SimUsb, RefusesBadUse)
{
    SimRoot root;
    // A missing directory gives 1; a bad name, an unknown verb or an unset ORVANE_ROOT gives 2,
    // while the mount stub without ORVANE_ROOT gives 1.
    EXPECT_EQ(run(usbCommand() + " plug sda1 /no/such/dir"), 1);
    EXPECT_EQ(run(usbCommand() + " plug ../x " + root.path("/tmp")), 2);
    EXPECT_EQ(run(usbCommand() + " eject sda1"), 2);
    EXPECT_EQ(run("env -u ORVANE_ROOT " + usbCommand() + " plug sda1 " + root.path("/tmp")), 2);
    EXPECT_EQ(run("env -u ORVANE_ROOT " + root.path("/bin/mount") + " -t vfat /dev/sda1 /media"), 1);
}

} // namespace
