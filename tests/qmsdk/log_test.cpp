// The rotating log: file naming, rotation order, the size rule, level filter
// and that nothing is added to a message.
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "SimRoot.h"
#include "qmsdk/Log.h"

namespace ORVANE_TEST_UNIT {

// Each test gets a fresh directory from mkdtemp, removed in TearDown; file() and exists() resolve
// names inside it.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/orvane-log-XXXXXX";
        ASSERT_TRUE(mkdtemp(tmpl));
        dir = tmpl;
    }
    void TearDown() override { (void)system(("rm -rf '" + dir + "'").c_str()); }
    std::string file(const std::string& name) const { return dir + "/" + name; }
    bool exists(const std::string& name) const { return access(file(name).c_str(), F_OK) == 0; }
    std::string dir;
};

// Before init, print, write and close all refuse with -1.
TEST_F(LogTest, PrintsBeforeInitReturnMinusOne)
{
    qmsdk::Log log;
    EXPECT_EQ(log.print(1, "x"), -1);
    EXPECT_EQ(log.write(1, "x"), -1);
    EXPECT_EQ(log.close(), -1);
}

// With level 1, the level-0 print still returns 0 but writes nothing. Levels 1, 2 and 3 map to
// INFOR, WARNING and ERROR, and any other level to UNKNOWN. print adds a line end only where one
// is missing, and write copies its text without formatting, so "%s" stays literal.
TEST_F(LogTest, LinesCarryTheirLevelWordAndEveryRecordEndsItsLine)
{
    qmsdk::Log log;
    ASSERT_EQ(log.init(dir, "orvane", 1, 1048576, 10, false), 0);
    EXPECT_EQ(log.print(0, "hidden debug\n"), 0);
    log.print(1, "temp %d%%", 200);
    log.print(2, "file %s", "50%done.gx");
    log.write(3, "no format %s here\n");
    log.print(7, "odd\n");
    log.close();
    EXPECT_EQ(readFile(file("orvane.log")),
              "[INFOR] Log File Initialize Success: Level (INFOR)\n"
              "[INFOR] temp 200%\n[WARNING] file 50%done.gx\n[ERROR] no format %s here\n"
              "[UNKNOWN] odd\n");
}

// "[WARNING] " is 10 characters, so print keeps 1013 of the 2000 'a's to fill 1023 and then adds
// its line end. write's full 2000 characters follow it.
TEST_F(LogTest, PrintCutsTheLineAt1023CharactersWriteKeepsItWhole)
{
    qmsdk::Log log;
    ASSERT_EQ(log.init(dir, "orvane", 2, 1048576, 10, false), 0);
    const std::string longText(2000, 'a');
    log.print(2, "%s", longText.c_str());
    log.write(2, "\n" + longText + "\n");
    log.close();
    const std::string content = readFile(file("orvane.log"));
    const std::string header = "[WARNING] Log File Initialize Success: Level (WARNING)\n";
    ASSERT_EQ(content.compare(0, header.size(), header), 0);
    const std::string printed = content.substr(header.size(), 1023);
    EXPECT_EQ(printed, "[WARNING] " + std::string(1013, 'a'));
    EXPECT_EQ(content.substr(header.size() + 1023), "\n[WARNING] \n" + longText + "\n");
}

// With a count of 10, init shifts each _i up to _i+1 and the live file to _1. The old _9 is
// dropped, so no _10 appears.
TEST_F(LogTest, InitShiftsEarlierFilesAndDropsTheOldest)
{
    writeFile(file("orvane.log"), "live");
    for (int i = 1; i <= 9; ++i)
        writeFile(file("orvane_" + std::to_string(i) + ".log"), "copy" + std::to_string(i));
    qmsdk::Log log;
    ASSERT_EQ(log.init(dir, "orvane", 1, 1048576, 10, false), 0);
    EXPECT_EQ(readFile(file("orvane_1.log")), "live");
    for (int i = 2; i <= 9; ++i)
        EXPECT_EQ(readFile(file("orvane_" + std::to_string(i) + ".log")), "copy" + std::to_string(i - 1));
    EXPECT_FALSE(exists("orvane_10.log"));
}

// The 51-byte header plus a 40-character line and its 9 bytes of prefix and line end come to
// exactly 100. The limit is checked before a write, so "A" still goes in, giving 110; only "B",
// seeing 110 > 100, rotates first and starts a new file.
TEST_F(LogTest, RotatesOnlyOnceTheFileIsLargerThanTheLimit)
{
    qmsdk::Log log;
    const std::string header = "[INFOR] Log File Initialize Success: Level (INFOR)\n"; // 51 bytes
    const int limit = 100;
    ASSERT_EQ(log.init(dir, "orvane", 1, limit, 3, false), 0);
    // Fill the file to exactly the limit: no rotation yet.
    log.write(1, std::string(limit - header.size() - 9, 'x')); // "[INFOR] " and the line end: 9 bytes
    ASSERT_EQ(readFile(file("orvane.log")).size(), size_t(limit));
    log.write(1, "A");
    EXPECT_FALSE(exists("orvane_1.log"));
    EXPECT_EQ(readFile(file("orvane.log")).size(), size_t(limit + 10)); // one line past the limit
    log.write(1, "B");
    EXPECT_EQ(readFile(file("orvane.log")), "[INFOR] B\n");
    EXPECT_EQ(readFile(file("orvane_1.log")).size(), size_t(limit + 10));
    // Count 3: live, _1 and _2 at most.
    log.write(1, std::string(200, 'y'));
    // Every other write follows an oversized line, so each rotates; with a count of 3 the oldest
    // file falls past _2.
    log.write(1, "C");
    log.write(1, std::string(200, 'z'));
    log.write(1, "D");
    log.close();
    EXPECT_EQ(readFile(file("orvane.log")), "[INFOR] D\n");
    EXPECT_TRUE(exists("orvane_1.log"));
    EXPECT_TRUE(exists("orvane_2.log"));
    EXPECT_FALSE(exists("orvane_3.log"));
}

// With a 1 GiB limit nothing rotates. 4 threads × 500 lines plus the init line make 2001 lines,
// and each line after the first must start with the prefix.
TEST_F(LogTest, ThreadsNeverInterleaveWithinALine)
{
    qmsdk::Log log;
    ASSERT_EQ(log.init(dir, "orvane", 1, 1 << 30, 2, false), 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&log, t] {
            for (int i = 0; i < 500; ++i)
                log.print(1, "thread %d line %d\n", t, i);
        });
    for (auto& th : threads)
        th.join();
    log.close();
    std::vector<std::string> lines = readLines(file("orvane.log"));
    ASSERT_EQ(lines.size(), 2001u);
    for (size_t i = 1; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].rfind("[INFOR] thread ", 0), 0u) << lines[i];
}

} // namespace
