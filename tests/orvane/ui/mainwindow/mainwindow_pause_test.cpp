// A remote pause on the real roads: the main window with its LAN command
// server on port 8899 (a private network) and the board simulator. A pause
// asked while the job holds at a line for a board that does not answer (the
// status reads "paused" then, but nothing is paused) is not lost: the job
// pauses once the hold ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "LanClient.h"
#include "LanNetworkServer.h"
#include "MainWidget.h"
#include "MainWindowKit.h"
#include "Printer.h"
#include "PrivateNetwork.h"
#include "ServerListener.h"
#include "WindowTapKit.h"

namespace ORVANE_TEST_UNIT {

namespace {

class LanServices : public TestServices {
public:
    LanCommandServer* createNetworkServer(const std::string& address, int port, bool binary) override
    {
        return new LanNetworkServer(address, port, binary);
    }
    QObject* createServerListener() override { return new ServerListener(&network); }
};

Printer* printer()
{
    return qmsdk::Singleton<Printer>::instance();
}

struct LanPauseWindow {
    LanPauseWindow() : board(root)
    {
        privateNet = enterPrivateNetwork();
        boardUp = board.start();
        cfg = prepareProcess();
    }
    ~LanPauseWindow()
    {
        board.control("silent off");
        window.reset();
        drain();
    }
    void start()
    {
        window.reset(new MainWindow(&services));
        window->setIntervals(quickIntervals());
        window->start();
        // A board that leaves two queries in a row unanswered holds the job;
        // no silence in this case's time fails it.
        printer()->setBoardWatch(2, 600, 3);
        drain();
    }
    std::string command(LanClient& c, const std::string& line)
    {
        if (!c.send(line))
            return std::string();
        std::string reply;
        settle([&] {
            reply += c.readBytes(1, 1);
            return reply.size() >= 4 && reply.compare(reply.size() - 4, 4, "ok\r\n") == 0;
        });
        return reply;
    }

    SimRoot root;
    BoardSim board;
    bool privateNet = false;
    bool boardUp = false;
    Config* cfg = nullptr;
    LanServices services;
    std::unique_ptr<MainWindow> window;
};

} // namespace

// The board stops answering while the job prints: the job holds at its next
// line (status 6). A slicer's M25 then was answered "ok" and dropped (the
// window paused only a job in status 4), and the job printed on once the
// board answered again. Now the job pauses when the hold ends: it parks and
// waits in its pause.
TEST(MainWindowPause, AnM25WhileTheJobHoldsForTheBoardPausesItOnceTheHoldEnds)
{
    LanPauseWindow s;
    if (!s.privateNet)
        GTEST_SKIP() << "needs root for a private network (port 8899)";
    ASSERT_TRUE(s.boardUp);
    s.start();
    std::string text = "M104 S30\nM140 S30\nG28\nG90\nM82\nG92 E0\nG1 Z0.3 F420\n";
    for (int i = 1; i <= 1500; ++i)
        text += "G1 X" + std::to_string(i % 2 ? 20 : 24) + " Y" + std::to_string(10 + i % 100) + " E" + std::to_string(i)
                + " F3000\n";
    writeFile(s.root.path("/data/model/long.gcode"), text);
    LanClient c(8899);
    EXPECT_NE(s.command(c, "~M23 0:/user/long.gcode\r\n").find("File selected"), std::string::npos);
    ASSERT_TRUE(settle([&] { return printer()->isPrinting(); }, 90000)) << printer()->status();
    ASSERT_EQ(s.board.control("silent on"), "ok");
    ASSERT_TRUE(settle([&] {
        return printer()->isPaused() && printer()->boardLoss() == Printer::BoardLinkLost;
    }, 60000)) << printer()->status();
    ASSERT_FALSE(printer()->pauseFlag());
    // A connection of its own: the server closes one quiet for long.
    LanClient pause(8899);
    EXPECT_EQ(s.command(pause, "~M25\r\n"), "CMD M25 Received.\r\nok\r\n");
    ASSERT_EQ(s.board.control("silent off"), "ok");
    // Paused: the parking ran on the board and the job waits in its pause.
    EXPECT_TRUE(settle([&] {
        const std::vector<std::string> ran = s.board.executed();
        return printer()->isPaused() && printer()->pauseFlag()
            && std::find(ran.begin(), ran.end(), "HC G1 Y173.00 F4800") != ran.end();
    }, 60000)) << "status " << printer()->status() << ", pause asked " << printer()->pauseFlag();
    drain();
    WindowTaps(*s.window).saveRender(QStringLiteral("mainwindow_pause_after_a_hold"));
    LanClient stop(8899);
    EXPECT_EQ(s.command(stop, "~M26\r\n"), "CMD M26 Received.\r\nok\r\n");
    EXPECT_TRUE(settle([&] { return printer()->isIdle(); }, 60000));
}

} // namespace
