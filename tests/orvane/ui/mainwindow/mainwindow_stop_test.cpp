// The window's teardown (what a stop signal leads to) while a job files its
// file into the history: the job ends at once, stopped on the board with its
// heaters off, and nothing of it heats, moves or prints afterwards. The job's
// file is a pipe that a writer feeds slowly, so the copy stays under way for
// as long as the test wants it to.
#include <gtest/gtest.h>

#include <QDir>
#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "MainWidget.h"
#include "MainWindowKit.h"
#include "Printer.h"

namespace ORVANE_TEST_UNIT {

namespace {

Printer* printer()
{
    return qmsdk::Singleton<Printer>::instance();
}

// A job file that is a pipe: its head and as much as the pipe holds are
// there at once, the rest comes a line every 50 ms until stop() (which ends
// the file).
class SlowJobFile {
public:
    explicit SlowJobFile(const std::string& path)
    {
        if (mkfifo(path.c_str(), 0644) != 0)
            return;
        // Read and write: the open does not wait for a reader, and the
        // program's opens for reading do not wait for a writer.
        m_fd = open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        const std::string head = ";right_extruder_material: PLA\nM104 S30\nM140 S20\n;layer_count: 2\n;layer:0\nG90\n";
        if (m_fd < 0 || write(m_fd, head.data(), head.size()) != ssize_t(head.size()))
            return;
        // The screen's checks of the file's head read a buffer's worth: the
        // pipe is filled at once (as a disk would give it), and only what
        // follows comes slowly.
        const std::string quick = "G1 X5 Y5 F3000\n";
        while (write(m_fd, quick.data(), quick.size()) == ssize_t(quick.size())) {
        }
        m_feeder = std::thread([this] {
            const std::string line = "G1 X10 Y10 F3000\n";
            while (!m_stop.load()) {
                if (write(m_fd, line.data(), line.size()) < 0 && errno != EAGAIN)
                    break;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
    }
    ~SlowJobFile() { stop(); }
    bool ready() const { return m_fd >= 0 && m_feeder.joinable(); }
    void stop()
    {
        m_stop = true;
        if (m_feeder.joinable())
            m_feeder.join();
        if (m_fd >= 0)
            close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd = -1;
    std::atomic<bool> m_stop{false};
    std::thread m_feeder;
};

// The history's unfinished copies (".<name>.XXXXXX.part").
QStringList partialCopies(const SimRoot& root)
{
    return QDir(QString::fromStdString(root.path("/data/model/history")))
        .entryList({QStringLiteral(".*.part")}, QDir::Files | QDir::Hidden);
}

} // namespace

TEST(MainWindowStop, TheTeardownDuringTheHistoryCopyEndsTheJobAtOnce)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.board.control("time-scale 0");
    QDir().mkpath(QString::fromStdString(s.root.path("/data/model/history")));
    SlowJobFile file(s.root.path("/data/model/slow.gcode"));
    ASSERT_TRUE(file.ready());
    s.start();
    s.window->slot_printFile(QStringLiteral("/data/model/slow.gcode"));
    ASSERT_TRUE(settle([&] {
        auto* screen = dynamic_cast<MainWidget*>(s.window->currentWidget());
        return screen && screen->printWork() && !partialCopies(s.root).isEmpty();
    }, 60000)) << s.log();
    EXPECT_EQ(printer()->status(), 2); // filing the file
    const size_t mark = s.board.transcript().size();

    // Should the job not end, its file ends after a while, so that the
    // teardown ends all the same and the test can tell.
    std::atomic<bool> teardownDone{false}, fileCut{false};
    std::thread watchdog([&] {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!teardownDone.load() && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (!teardownDone.load()) {
            fileCut = true;
            file.stop();
        }
    });
    s.window.reset();
    teardownDone = true;
    watchdog.join();
    drain();
    EXPECT_FALSE(fileCut.load()) << "the teardown waited for the job's copy until its file ended";

    const std::vector<std::string> t = s.board.transcript();
    const std::vector<std::string> after(t.begin() + long(std::min(mark, t.size())), t.end());
    EXPECT_TRUE(hasLine(after, "CX M112"));
    EXPECT_TRUE(hasLine(after, "CX M136 S0 T0"));
    EXPECT_TRUE(hasLine(after, "CX M137 S0"));
    for (const std::string& line : after) {
        EXPECT_NE(line, "CX M136 S30 T0") << "the job heated after the stop";
        EXPECT_NE(line.rfind("HC N", 0), 0u) << "the job printed after the stop: " << line;
    }
    EXPECT_TRUE(partialCopies(s.root).isEmpty()) << "the cut copy's temporary stayed";
    EXPECT_TRUE(printer()->isIdle());
}

// Before its thread: the job homes (its G28 held by the ready line) when the
// window goes. It is stopped on the board and its heaters go off all the
// same.
TEST(MainWindowStop, TheTeardownWhileTheJobHomesStopsItWithTheHeatersOff)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    writeFile(s.root.path("/data/model/cube.gcode"), ";right_extruder_material: PLA\nM104 S30\n;layer_count: 2\nG1 X1\n");
    s.start();
    ASSERT_EQ(s.board.control("ready hold"), "ok");
    s.window->slot_printFile(QStringLiteral("/data/model/cube.gcode"));
    ASSERT_TRUE(settle([&] {
        auto* screen = dynamic_cast<MainWidget*>(s.window->currentWidget());
        return screen && printer()->motionMode() == 4;
    }, 30000)) << s.log();
    EXPECT_EQ(printer()->status(), 2);
    const size_t mark = s.board.transcript().size();
    s.window.reset();
    drain();
    const std::vector<std::string> t = s.board.transcript();
    const std::vector<std::string> after(t.begin() + long(std::min(mark, t.size())), t.end());
    EXPECT_TRUE(hasLine(after, "CX M112")) << "the homing job was not stopped";
    EXPECT_TRUE(hasLine(after, "CX M136 S0 T0"));
    EXPECT_TRUE(hasLine(after, "CX M137 S0"));
    ASSERT_EQ(s.board.control("ready auto"), "ok");
}

} // namespace ORVANE_TEST_UNIT
