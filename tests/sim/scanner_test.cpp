// The simulated barcode scanner: what plugging it in leaves under the root,
// the records of a scan as a reader of the device gets them, and a scan that
// nobody reads.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/input.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "SimRoot.h"

namespace ORVANE_TEST_UNIT {

int scanner(const std::string& args)
{
    const int status = system((std::string(ORVANE_BINARY_DIR) + "/sim/scanner/orvane-scanner " + args + " 2>/dev/null").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SimScanner, PlugScanUnplug)
{
    SimRoot root;
    ASSERT_EQ(scanner("plug 3"), 0);
    EXPECT_EQ(readFile(root.path("/sys/class/input/event3/device/name")), "Barcode Reader\n");
    EXPECT_EQ(readFile(root.path("/sys/class/input/event3/device/capabilities/ev")), "120013\n");
    const std::string node = root.path("/dev/input/event3");
    struct stat st;
    ASSERT_EQ(stat(node.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));

    // Nobody holds the device open: the scan is refused.
    EXPECT_NE(scanner("scan 3 A1"), 0);

    const int fd = open(node.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(scanner("scan 3 A1"), 0);
    std::vector<std::vector<int>> keys; // code, value of the key records
    int syncs = 0;
    input_event e;
    while (read(fd, &e, sizeof e) == ssize_t(sizeof e)) {
        if (e.type == EV_KEY)
            keys.push_back({e.code, e.value});
        else if (e.type == EV_SYN)
            ++syncs;
    }
    close(fd);
    const std::vector<std::vector<int>> expected = {{KEY_LEFTSHIFT, 1}, {KEY_A, 1}, {KEY_A, 0}, {KEY_LEFTSHIFT, 0},
                                                    {KEY_1, 1},         {KEY_1, 0}, {KEY_ENTER, 1}, {KEY_ENTER, 0}};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(syncs, 8);

    EXPECT_EQ(scanner("scan 3 a%b"), 2);
    EXPECT_EQ(scanner("unplug 3"), 0);
    EXPECT_NE(access(node.c_str(), F_OK), 0);
    EXPECT_NE(access(root.path("/sys/class/input/event3").c_str(), F_OK), 0);
}

} // namespace
