// The main window with the program's own LAN command server and listener on
// port 8899 (in a private network): a slicer takes control, uploads a file
// and asks for its print, which opens the print status screen on it; the
// upload watchdog drops a stalled upload's partial file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "LanClient.h"
#include "LanNetworkServer.h"
#include "MainWindowKit.h"
#include "MainWidget.h"
#include "Printer.h"
#include "PrivateNetwork.h"
#include "ServerListener.h"

namespace {

class LanServices : public TestServices {
public:
    LanCommandServer* createNetworkServer(const std::string& address, int port, bool binary) override
    {
        serverAddress = address;
        serverPort = port;
        lan = new LanNetworkServer(address, port, binary);
        return lan;
    }
    QObject* createServerListener() override { return new ServerListener(&network); }
    LanNetworkServer* lan = nullptr;
};

struct LanWindow {
    LanWindow() : board(root)
    {
        privateNet = enterPrivateNetwork();
        boardUp = board.start();
        cfg = prepareProcess();
    }
    ~LanWindow() { drain(); }
    // Test intervals, but with the client and upload watchdogs at their
    // printer pace unless a test wants them quick.
    void start(bool quickWatchdogs = false)
    {
        MainWindowIntervals i = quickIntervals();
        if (!quickWatchdogs) {
            i.heartbeatCheck = 1000;
            i.uploadCheck = 1000;
        }
        window.reset(new MainWindow(&services));
        window->setIntervals(i);
        window->start();
        drain();
    }
    // Sends a line and runs the event loop until its reply is complete.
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
    std::string log() const { return readFile(root.path("/data/log/orvane.log")); }

    SimRoot root;
    BoardSim board;
    bool privateNet = false;
    bool boardUp = false;
    Config* cfg = nullptr;
    LanServices services;
    std::unique_ptr<MainWindow> window;
};

Printer* printer()
{
    return qmsdk::Singleton<Printer>::instance();
}

TEST(MainWindowLan, ASlicerUploadsAFileAndItsPrintOpensThePrintScreen)
{
    LanWindow s;
    if (!s.privateNet)
        GTEST_SKIP() << "needs root for a private network (port 8899)";
    ASSERT_TRUE(s.boardUp);
    s.start();
    EXPECT_EQ(s.services.serverAddress, "0.0.0.0");
    EXPECT_EQ(s.services.serverPort, 8899);
    EXPECT_EQ(s.log().find("start network server fail!"), std::string::npos);

    LanClient c(8899);
    ASSERT_TRUE(c.connected());
    EXPECT_EQ(s.command(c, "~M601 S1\r\n"), "CMD M601 Received.\r\nControl Success V2.1.\r\nok\r\n");
    ASSERT_TRUE(settle([&] { return !s.services.network.multicast.empty(); }));
    EXPECT_EQ(s.services.network.multicast, std::vector<int>{0});

    const std::string job = "G28\nG1 X10 Y10 F3000\nG1 Z5\n";
    EXPECT_EQ(s.command(c, "~M28 " + std::to_string(job.size()) + " 0:/user/cube.gcode\r\n"),
              "CMD M28 Received.\r\nWriting to file: /data/model/cube.gcode\r\nok\r\n");
    ASSERT_TRUE(settle([&] { return s.window->currentPopup() != nullptr; }));
    ASSERT_TRUE(c.send(job));
    ASSERT_TRUE(settle([&] { return QFileInfo(QString::fromStdString(s.root.path("/data/model/.cube.gcode.part"))).size()
                                    == qint64(job.size()); }));
    EXPECT_EQ(s.command(c, "~M29\r\n"), "CMD M29 Received.\r\nDone saving file.\r\nok\r\n");
    ASSERT_TRUE(settle([&] { return s.window->currentPopup() == nullptr; }));
    EXPECT_EQ(readFile(s.root.path("/data/model/cube.gcode")), job);
    EXPECT_TRUE(s.services.network.cloudReports.contains("busy||received"));

    // Control of the board goes through while idle.
    EXPECT_EQ(s.command(c, "~G28\r\n"), "CMD G28 Received.\r\nok\r\n");
    EXPECT_TRUE(s.board.waitForLine("HC G28"));

    // The print request reaches the main window, which opens the print
    // status screen on the file over the build menu.
    s.window->slot_widgetChanged(WIDGET_SETTING, QString());
    EXPECT_EQ(s.command(c, "~M23 0:/user/cube.gcode\r\n"),
              "CMD M23 Received.\r\nFile opened: cube.gcode Size: " + std::to_string(job.size())
                  + "\r\nFile selected\r\nok\r\n");
    ASSERT_TRUE(settle([&] { return stackTypes(*s.window) == std::vector<int>{1, 0}; }));
    auto* screen = dynamic_cast<MainWidget*>(s.window->currentWidget());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->fileName(), QStringLiteral("/data/model/cube.gcode"));

    // A second request while the job is being prepared is dropped: the same
    // print status screen stays.
    ASSERT_TRUE(settle([&] { return printer()->status() >= 2; }));
    EXPECT_FALSE(s.command(c, "~M23 0:/user/cube.gcode\r\n").empty());
    drain();
    EXPECT_EQ(stackTypes(*s.window), (std::vector<int>{1, 0}));
    EXPECT_EQ(s.window->currentWidget(), screen);

    EXPECT_EQ(s.command(c, "~M602\r\n"), "CMD M602 Received.\r\nControl Release.\r\nok\r\n");
    ASSERT_TRUE(settle([&] { return s.services.network.multicast.size() == 2; }));
    EXPECT_EQ(s.services.network.multicast, (std::vector<int>{0, 1}));
}

TEST(MainWindowLan, AStalledUploadIsDroppedByTheWatchdogAndTheServerRecovers)
{
    LanWindow s;
    if (!s.privateNet)
        GTEST_SKIP() << "needs root for a private network (port 8899)";
    ASSERT_TRUE(s.boardUp);
    s.start(true);
    const std::string partial = s.root.path("/data/model/.stall.gx.part");
    {
        LanClient c(8899);
        EXPECT_EQ(s.command(c, "~M28 1000 0:/user/stall.gx\r\n"),
                  "CMD M28 Received.\r\nWriting to file: /data/model/stall.gx\r\nok\r\n");
        ASSERT_TRUE(c.send(std::string(10, 'x')));
        ASSERT_TRUE(settle([&] { return s.log().find("send file time out") != std::string::npos; }));
        ASSERT_TRUE(settle([&] { return s.window->currentPopup() == nullptr; }));
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(partial)));
    } // the client goes
    LanClient next(8899);
    EXPECT_EQ(s.command(next, "~M17\r\n"), "CMD M17 Received.\r\nok\r\n");
    EXPECT_EQ(s.services.lan->server()->getState(), 0);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(s.root.path("/data/model/stall.gx"))));
}

// A whole upload whose sender stays but never sends M29: the watchdog closes
// the "Transferring file (100%)" popup and leaves the file for that M29; once
// stale, another client's M28 removes the partial file and is served.
TEST(MainWindowLan, AWholeUploadWithoutItsM29LosesItsPopupAndGivesWayWhenStale)
{
    LanWindow s;
    if (!s.privateNet)
        GTEST_SKIP() << "needs root for a private network (port 8899)";
    ASSERT_TRUE(s.boardUp);
    // The watchdog at its printer pace: the data surely arrives before it
    // could take the upload for stalled.
    s.start();
    auto* listener = qobject_cast<ServerListener*>(s.window->serverListener());
    ASSERT_NE(listener, nullptr);
    listener->setStaleUploadMs(600000);
    const QString partial = QString::fromStdString(s.root.path("/data/model/.whole.gx.part"));
    LanClient a(8899), b(8899);
    EXPECT_EQ(s.command(a, "~M28 6 0:/user/whole.gx\r\n"),
              "CMD M28 Received.\r\nWriting to file: /data/model/whole.gx\r\nok\r\n");
    ASSERT_TRUE(a.send("G28\nM1"));
    ASSERT_TRUE(settle([&] {
        return s.window->currentPopup()
               && s.window->currentPopup()->text() == "Transferring file (100%), Please waiting...";
    }));
    ASSERT_TRUE(settle([&] { return s.log().find("send file time out") != std::string::npos; }, 60000));
    ASSERT_TRUE(settle([&] { return s.window->currentPopup() == nullptr; }));
    EXPECT_EQ(qmsdk::Singleton<PopupManager>::instance()->popupCount(), 0);
    EXPECT_EQ(QFileInfo(partial).size(), 6);

    EXPECT_EQ(s.command(b, "~M28 3 0:/user/next.gx\r\n"),
              "CMD M28 Received.\r\nopen failed, File: /data/model/next.gx\r\nok\r\n");
    listener->setStaleUploadMs(0);
    EXPECT_EQ(s.command(b, "~M28 3 0:/user/next.gx\r\n"),
              "CMD M28 Received.\r\nWriting to file: /data/model/next.gx\r\nok\r\n");
    EXPECT_FALSE(QFileInfo::exists(partial));
    ASSERT_TRUE(b.send("G90"));
    ASSERT_TRUE(settle([&] {
        return QFileInfo(QString::fromStdString(s.root.path("/data/model/.next.gx.part"))).size() == 3;
    }));
    EXPECT_EQ(s.command(b, "~M29\r\n"), "CMD M29 Received.\r\nDone saving file.\r\nok\r\n");
    ASSERT_TRUE(settle([&] { return s.window->currentPopup() == nullptr; }));
    EXPECT_EQ(readFile(s.root.path("/data/model/next.gx")), "G90");
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(s.root.path("/data/model/whole.gx"))));
}

} // namespace
