// The device library's hot-plug helpers and monitor on the simulated
// machine: disks come from sim/usb's orvane-usb, mounts from the stubs, link
// changes from hand-made route-netlink messages sent to the monitor's socket.
#include <gtest/gtest.h>

#include <cstring>
#include <dirent.h>
#include <net/if.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <mutex>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <tuple>
#include <unistd.h>

#include "SimRoot.h"
#include "qmsdk/HotPlug.h"
#include "qmsdk/HotPlugPlatform.h"

namespace ORVANE_TEST_UNIT {

using qmsdk::HotPlug;

// Runs the orvane-usb tool from the build tree through the shell and returns system()'s raw
// status, so 0 means the tool ran and exited with 0.
int usb(const std::string& args)
{
    return system((std::string(ORVANE_BINARY_DIR) + "/sim/usb/orvane-usb " + args).c_str());
}

// Returns the full path of each entry in dir whose name does not start with '.', which skips "."
// and "..". A directory that cannot be opened gives an empty list, so a missing event directory
// counts as zero sockets.
std::vector<std::string> socketsIn(const std::string& dir)
{
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (struct dirent* e = readdir(d))
            if (e->d_name[0] != '.')
                names.push_back(dir + "/" + e->d_name);
        closedir(d);
    }
    return names;
}

// Builds one RTM_NEWLINK message: an nlmsghdr, an ifinfomsg carrying flags, then an IFLA_IFNAME
// attribute and, if asked, an IFLA_MASTER one. Because nlmsg_len covers all of it, results can be
// concatenated into one buffer holding several messages.
std::string linkMessage(const std::string& name, unsigned flags, bool withMaster)
{
    std::string attrs;
    // Each attribute takes RTA_SPACE(len) bytes with zero padding, while rta_len keeps the
    // unpadded RTA_LENGTH(len). For "eth0" plus its terminator, len 5 gives rta_len 9 in a 12-byte
    // slot.
    auto addAttr = [&](unsigned short type, const void* data, size_t len) {
        struct rtattr a;
        a.rta_type = type;
        a.rta_len = static_cast<unsigned short>(RTA_LENGTH(len));
        std::string raw(RTA_SPACE(len), '\0');
        memcpy(&raw[0], &a, sizeof a);
        memcpy(&raw[RTA_LENGTH(0)], data, len);
        attrs += raw;
    };
    // The size counts the terminating NUL, so the parser reads a C string.
    addAttr(IFLA_IFNAME, name.c_str(), name.size() + 1);
    if (withMaster) {
        // The index value only has to be present; the monitor test expects the message that
        // carries it to produce no event.
        int master = 7;
        addAttr(IFLA_MASTER, &master, sizeof master);
    }
    struct nlmsghdr h;
    memset(&h, 0, sizeof h);
    h.nlmsg_type = RTM_NEWLINK;
    // Header plus ifinfomsg is NLMSG_LENGTH(16) = 32 bytes, so a lone "eth0" name attribute makes
    // 44.
    h.nlmsg_len = static_cast<unsigned>(NLMSG_LENGTH(sizeof(struct ifinfomsg)) + attrs.size());
    struct ifinfomsg info;
    memset(&info, 0, sizeof info);
    info.ifi_flags = flags;
    // The buffer is sized so the ifinfomsg starts at NLMSG_HDRLEN, right after the header, and the
    // attributes follow at the aligned end.
    std::string msg(NLMSG_LENGTH(sizeof info), '\0');
    memcpy(&msg[0], &h, sizeof h);
    memcpy(&msg[NLMSG_HDRLEN], &info, sizeof info);
    return msg + attrs;
}

// Sends data as a single datagram, so two concatenated messages arrive in one read. The path is
// cut to leave sun_path NUL-terminated, and errors are ignored.
void sendTo(const std::string& path, const std::string& data)
{
    int fd = socket(AF_UNIX, SOCK_DGRAM, 0);
    struct sockaddr_un addr;
    memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
    sendto(fd, data.data(), data.size(), 0, reinterpret_cast<struct sockaddr*>(&addr), sizeof addr);
    close(fd);
}

using Event = std::tuple<int, std::string, int>;

// The mutex guards events between the monitor's callback and get(). get() returns a copy, so the
// test compares lists without holding the lock.
struct Recorder {
    std::mutex m;
    std::vector<Event> events;
    HotPlug::Callback callback()
    {
        // Type and event are stored as ints so Event tuples compare directly with the plain
        // numbers in expected.
        return [this](HotPlug::DeviceType t, const std::string& name, qmsdk::DeviceEvent e) {
            std::lock_guard<std::mutex> lock(m);
            events.emplace_back(int(t), name, int(e));
        };
    }
    std::vector<Event> get()
    {
        std::lock_guard<std::mutex> lock(m);
        return events;
    }
};

TEST(QmsdkHotPlug, MountHelpersGoThroughTheSimulatedMachine)
{
    SimRoot root;
    const std::string disk = root.path("/tmp/stick");
    ASSERT_EQ(system(("mkdir -p '" + disk + "' '" + root.path("/tmp/disk1") + "'").c_str()), 0);
    writeFile(disk + "/uImage", "kernel");
    ASSERT_EQ(usb("plug sda1 " + disk), 0);

    // An empty device name returns 0 without running anything, as the empty command list shows.
    EXPECT_EQ(HotPlug::mount("", "/tmp/disk1", "936"), 0);
    EXPECT_TRUE(root.commands().empty());

    // The third argument becomes the vfat codepage option, and both paths are resolved under the
    // simulated root.
    ASSERT_EQ(HotPlug::mount("sda1", "/tmp/disk1", "936"), 0);
    // The file written into the plugged folder is readable through the mount point, so the
    // simulated mount exposes the disk's contents.
    EXPECT_EQ(readFile(root.path("/tmp/disk1/uImage")), "kernel");
    ASSERT_EQ(root.commands().size(), 1u);
    EXPECT_EQ(root.commands()[0], "mount -t vfat -o codepage=936,iocharset=utf8,shortname=mixed,errors=remount-ro "
                                      + root.path("/dev/sda1") + " " + root.path("/tmp/disk1"));

    // The "stale" value shows that getMountPoint overwrites its output. An unplugged or unmounted
    // device gives 0 and an empty string, not an error; only an empty name fails, with -22, the
    // value of -EINVAL.
    std::string mountPoint = "stale";
    EXPECT_EQ(HotPlug::getMountPoint("sda1", mountPoint), 0);
    EXPECT_EQ(mountPoint, "/tmp/disk1");
    EXPECT_EQ(HotPlug::getMountPoint("sdb1", mountPoint), 0);
    EXPECT_EQ(mountPoint, "");
    EXPECT_EQ(HotPlug::getMountPoint("", mountPoint), -22);

    // After umount the lookup is empty again, and the mount-point directory still exists.
    EXPECT_EQ(HotPlug::umount("/tmp/disk1"), 0);
    EXPECT_EQ(HotPlug::getMountPoint("sda1", mountPoint), 0);
    EXPECT_EQ(mountPoint, "");
    struct stat st;
    ASSERT_EQ(lstat(root.path("/tmp/disk1").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode)); // the empty mount point is back

    // Failures are reported on stderr, captured here. sdz1 was never plugged, and /tmp/disk1 is
    // already unmounted.
    testing::internal::CaptureStderr();
    EXPECT_EQ(HotPlug::mount("sdz1", "/tmp/disk1", "936"), -EINVAL);
    EXPECT_EQ(HotPlug::umount("/tmp/disk1"), -EINVAL);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("mount /dev/sdz1 fail, errmsg (Invalid argument)"), std::string::npos) << err;
    EXPECT_NE(err.find("umount /tmp/disk1 fail, Invalid argument"), std::string::npos) << err;
}

TEST(QmsdkHotPlug, MonitorReportsPartitionsAndLinkChanges)
{
    SimRoot root;
    const std::string disk = root.path("/tmp/stick");
    mkdir(disk.c_str(), 0755);
    Recorder recorder;
    HotPlug hotPlug;
    // A second start still returns 0 but only logs "already started".
    ASSERT_EQ(hotPlug.start(recorder.callback()), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(hotPlug.start(recorder.callback()), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("already started"), std::string::npos);

    const std::string ueventDir = qmsdk::simulatedEventDirectory(qmsdk::KernelEventKind::Uevent);
    const std::string linkDir = qmsdk::simulatedEventDirectory(qmsdk::KernelEventKind::Link);
    // Waiting until each simulated event directory holds exactly one socket ensures both listeners
    // exist before any event is sent; earlier events could be missed.
    ASSERT_TRUE(waitFor([&] { return socketsIn(ueventDir).size() == 1 && socketsIn(linkDir).size() == 1; }, 120000));

    // Each step waits for its event before the next one, which fixes the order checked in
    // expected.
    ASSERT_EQ(usb("plug sda1 " + disk), 0);
    ASSERT_TRUE(waitFor([&] { return recorder.get().size() == 1; }, 120000));
    ASSERT_EQ(usb("unplug sda1"), 0);
    ASSERT_TRUE(waitFor([&] { return recorder.get().size() == 2; }, 120000));

    // The link listener's socket is the single entry found in linkDir.
    const std::string linkSocket = socketsIn(linkDir)[0];
    // The second datagram holds two messages: a br-port link with a master, then eth0 with only
    // IFF_UP. Only eth0's two events are expected, so the br-port message is not reported.
    sendTo(linkSocket, linkMessage("eth0", 0x10000 | IFF_UP, false));
    sendTo(linkSocket, linkMessage("br-port", 0x10000, true) + linkMessage("eth0", IFF_UP, false));
    ASSERT_TRUE(waitFor([&] { return recorder.get().size() == 4; }, 120000));

    // Device type 0 is reported for the partition and 1 for the link, each with event 0 and then
    // 1.
    std::vector<Event> expected = {Event{0, "sda1", 0}, Event{0, "sda1", 1}, Event{1, "eth0", 0},
                                   Event{1, "eth0", 1}};
    EXPECT_EQ(recorder.get(), expected);

    // The whole-disk events alone were not reported, and nothing is mounted by the monitor.
    EXPECT_TRUE(root.commands().empty());

    // stop() removes both listener sockets, and a second stop() also returns 0.
    EXPECT_EQ(hotPlug.stop(), 0);
    EXPECT_TRUE(socketsIn(ueventDir).empty());
    EXPECT_TRUE(socketsIn(linkDir).empty());
    EXPECT_EQ(hotPlug.stop(), 0);
}

TEST(QmsdkHotPlug, LinkParserStopsAtBrokenLengths)
{
    // Calls the parser directly, with a function that records each reported name and event.
    std::vector<std::pair<std::string, int>> seen;
    auto report = [&](const std::string& name, qmsdk::DeviceEvent e) { seen.emplace_back(name, int(e)); };
    const std::string good = linkMessage("wlan0", 0x10000, false);

    // The header claims two bytes more than the buffer holds, and nothing is reported, so a
    // partial message is dropped rather than read past the end.
    std::string truncated = good.substr(0, good.size() - 2); // shorter than its header says
    qmsdk::parseLinkMessages(truncated.data(), truncated.size(), report);
    EXPECT_TRUE(seen.empty());

    std::string tiny = good;
    struct nlmsghdr h;
    memcpy(&h, tiny.data(), sizeof h);
    // A length of 4 cannot locate the next message. Even the good message that follows it in the
    // same buffer is not reported, so parsing stops at the broken one.
    h.nlmsg_len = 4; // below a header's length
    memcpy(&tiny[0], &h, sizeof h);
    qmsdk::parseLinkMessages((tiny + good).data(), tiny.size() + good.size(), report);
    EXPECT_TRUE(seen.empty());

    // Two good messages back to back give two reports, and the first is wlan0 with event 0.
    qmsdk::parseLinkMessages((good + good).data(), 2 * good.size(), report);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(std::string("wlan0"), 0));
}

} // namespace
