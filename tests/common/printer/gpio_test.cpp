// The sysfs GPIO functions on the simulated machine's files, and the ready-line
// wait on a plain value file (where only the re-read path can carry it).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "Gpio.h"
#include "SimRoot.h"

namespace ORVANE_TEST_UNIT {

namespace {

// Builds a simulated sysfs GPIO tree under a SimRoot. The export and unexport files start empty,
// so a test can tell whether a call wrote to them.
struct PinRoot {
    SimRoot root;
    // Initialised from root, so root must stay declared above base: members are built in
    // declaration order.
    std::string base = root.path("/sys/class/gpio");
    PinRoot()
    {
        writeFile(base + "/export", "");
        writeFile(base + "/unexport", "");
    }
    // Lays out the files of an exported pin. The default value "0\n" is a line that already reads
    // low.
    void makePin(int pin, const std::string& value = "0\n")
    {
        const std::string dir = base + "/gpio" + std::to_string(pin);
        mkdir(dir.c_str(), 0755);
        writeFile(dir + "/value", value);
        writeFile(dir + "/direction", "in\n");
        writeFile(dir + "/edge", "none\n");
    }
    std::string pinFile(int pin, const char* f) const { return base + "/gpio" + std::to_string(pin) + "/" + f; }
};

} // namespace

// Export writes the pin number only when the pin's directory is absent, and unexport writes only
// when it is present. Pin 202 has a directory and pin 17 has none.
TEST(Gpio, ExportWritesOnlyForAMissingPin)
{
    PinRoot r;
    r.makePin(202);
    EXPECT_EQ(gpioExport(202), 0);
    EXPECT_EQ(readFile(r.base + "/export"), "");
    EXPECT_EQ(gpioExport(17), 0);
    EXPECT_EQ(readFile(r.base + "/export"), "17");
    EXPECT_EQ(gpioUnexport(17), 0); // no directory: nothing written
    EXPECT_EQ(readFile(r.base + "/unexport"), "");
    EXPECT_EQ(gpioUnexport(202), 0);
    EXPECT_EQ(readFile(r.base + "/unexport"), "202");
    // With the export file gone, the open fails and the errno comes back negated.
    unlink((r.base + "/export").c_str());
    EXPECT_EQ(gpioExport(18), -ENOENT);
}

TEST(Gpio, DirectionAndEdgeTakeOnlyTheirWords)
{
    PinRoot r;
    r.makePin(202);
    struct Case {
        const char* text;
        int direction; // expected result of gpioSetDirection
        int edge;      // expected result of gpioSetEdge
    };
    // Each word is taken by exactly one setter: "in"/"out" by direction, "falling"/"rising" by
    // edge. "both", "none", empty, upper case and null are refused by both with -22 (-EINVAL on
    // Linux).
    const Case cases[] = {{"in", 0, -22},     {"out", 0, -22},   {"falling", -22, 0}, {"rising", -22, 0},
                          {"both", -22, -22}, {"none", -22, -22}, {"", -22, -22},     {"IN", -22, -22},
                          {nullptr, -22, -22}};
    for (const Case& c : cases) {
        // Resetting both files to "keep" shows that a refused word leaves the file untouched.
        writeFile(r.pinFile(202, "direction"), "keep");
        writeFile(r.pinFile(202, "edge"), "keep");
        const std::string label = c.text ? c.text : "(null)";
        EXPECT_EQ(gpioSetDirection(202, c.text), c.direction) << label;
        EXPECT_EQ(gpioSetEdge(202, c.text), c.edge) << label;
        // An accepted word is written without a newline, so "in" reads back as "in".
        EXPECT_EQ(readFile(r.pinFile(202, "direction")), c.direction == 0 ? c.text : "keep") << label;
        EXPECT_EQ(readFile(r.pinFile(202, "edge")), c.edge == 0 ? c.text : "keep") << label;
    }
    // Pin 5 has no directory, and every per-pin call on it returns -17.
    EXPECT_EQ(gpioSetDirection(5, "in"), -17);
    EXPECT_EQ(gpioSetEdge(5, "falling"), -17);
    EXPECT_EQ(gpioSetValue(5, 1), -17);
    int v;
    EXPECT_EQ(gpioGetValue(5, &v), -17);
}

TEST(Gpio, ValuesReadAsZeroOnlyForTheCharacterZero)
{
    PinRoot r;
    r.makePin(202);
    struct Case {
        std::string content;
        int value;
    };
    // Only a first character '0' reads as 0. "0\n" and "0" give 0, while "", "\n", "x" and " 0"
    // all give 1.
    const Case cases[] = {{"0\n", 0}, {"0", 0}, {"1\n", 1}, {"\n", 1}, {"x", 1}, {"", 1}, {" 0", 1}};
    for (const Case& c : cases) {
        writeFile(r.pinFile(202, "value"), c.content);
        int v = -1;
        EXPECT_EQ(gpioGetValue(202, &v), 0);
        EXPECT_EQ(v, c.value) << "content '" << c.content << "'";
        // gpioIn inverts the value: it returns 1 exactly when the value reads 0.
        EXPECT_EQ(gpioIn(202), c.value == 0 ? 1 : 0);
    }
}

TEST(Gpio, SetValueAndDescriptorIo)
{
    PinRoot r;
    r.makePin(202, "1\n");
    // A value other than 0 or 1 is refused, and the file keeps "1\n".
    EXPECT_EQ(gpioSetValue(202, 2), -22);
    EXPECT_EQ(readFile(r.pinFile(202, "value")), "1\n");
    EXPECT_EQ(gpioSetValue(202, 0), 0);
    EXPECT_EQ(readFile(r.pinFile(202, "value")), "0");
    const int fd = gpioOpenValue(202, O_RDWR);
    ASSERT_GE(fd, 0);
    // Any nonzero value is written as 1, so writing 7 reads back as 1.
    EXPECT_EQ(gpioWriteFd(fd, 7), 0);
    int v = -1;
    EXPECT_EQ(gpioReadFd(fd, &v), 0);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(gpioWriteFd(fd, 0), 0);
    EXPECT_EQ(gpioReadFd(fd, &v), 0);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(gpioCloseFd(fd), 0);
    // Closing -1 is accepted as a no-op returning 0.
    EXPECT_EQ(gpioCloseFd(-1), 0);
    EXPECT_LT(gpioOpenValue(9, O_RDONLY), 0);
    // gpio_out sets the direction to "out" before writing the value.
    EXPECT_EQ(gpio_out(202, 1), 0);
    EXPECT_EQ(readFile(r.pinFile(202, "direction")), "out");
    EXPECT_EQ(readFile(r.pinFile(202, "value")), "1");
}

TEST(Gpio, InitOpensTheReadyLineAsAFallingEdgeInput)
{
    PinRoot r;
    r.makePin(202);
    // Returns an open descriptor on the value file after setting the direction to "in" and the
    // edge to "falling".
    const int fd = initGpio(202);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(readFile(r.pinFile(202, "direction")), "in");
    EXPECT_EQ(readFile(r.pinFile(202, "edge")), "falling");
    // The line already reads 0, so the wait returns at once and records that 0.
    EXPECT_EQ(waitGpioReady(fd), 0);
    EXPECT_EQ(gpioLastValue(), 0);
    gpioCloseFd(fd);
}

// A plain file never raises POLLPRI: the wait must notice the line dropping by
// re-reading it.
TEST(Gpio, WaitHoldsWhileTheLineIsHighAndReturnsWhenItDrops)
{
    PinRoot r;
    r.makePin(202, "1\n");
    const int fd = initGpio(202);
    ASSERT_GE(fd, 0);
    // 99 is no result of waitGpioReady, so still reading 99 after 200 ms shows the waiter is
    // blocked.
    std::atomic<int> result{99};
    std::thread waiter([&] { result = waitGpioReady(fd); });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(result.load(), 99);
    EXPECT_EQ(gpioLastValue(), 1);
    const int w = open(r.pinFile(202, "value").c_str(), O_WRONLY);
    // Overwriting the first byte at offset 0 turns "1\n" into "0\n" without truncating the file.
    ASSERT_EQ(pwrite(w, "0", 1, 0), 1);
    close(w);
    // The join returns only once the wait re-reads the dropped line; otherwise the test hangs
    // here.
    waiter.join();
    EXPECT_EQ(result.load(), 0);
    EXPECT_EQ(gpioLastValue(), 0);
    gpioCloseFd(fd);
}

TEST(Gpio, WaitFailsOnAnUnreadableLine)
{
    PinRoot r;
    // An invalid descriptor makes the wait fail with -1 instead of blocking.
    EXPECT_EQ(waitGpioReady(-1), -1);
}

namespace {

// A stop wins over a line that reads 0: a line asked for after a stop must
// not go because the board happens to be ready; without a stop the same
// line goes at once.
TEST(Gpio, StopEndsTheWaitEvenWhenTheLineReadsZero)
{
    PinRoot r;
    r.makePin(202, "0\n");
    const int fd = initGpio(202);
    ASSERT_GE(fd, 0);
    // The stop check is consulted before the line's 0 counts: true gives -2 and false gives 0.
    EXPECT_EQ(waitGpioReady(fd, [] { return true; }), -2);
    EXPECT_EQ(waitGpioReady(fd, [] { return false; }), 0);
    gpioCloseFd(fd);
}

} // namespace

} // namespace
