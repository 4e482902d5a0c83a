// The main window with the program's own LAN command server and listener on
// port 8899 (in a private network): a slicer takes control, uploads a file
// and asks for its print, which opens the print status screen on it; a
// stalled upload goes with its quiet connection, a paused one that goes on
// keeps its file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <algorithm>
#include <atomic>
#include <thread>

#include "LanClient.h"
#include "LanNetworkServer.h"
#include "MainWindowKit.h"
#include "MainWidget.h"
#include "PartFiles.h"
#include "Printer.h"
#include "PrivateNetwork.h"
#include "ServerListener.h"
#include "WindowTouch.h"
#include "WorkGate.h"

namespace ORVANE_TEST_UNIT {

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

} // namespace

// On the simulated machine the LAN server is reachable from this machine
// only, unless the operator opens it (listen: ORVANE_LAN_LISTEN, "" unset):
// an interface of the host (eth0 here) reaches it only then.
void checkServerReach(const char* listen)
{
    if (*listen)
        setenv("ORVANE_LAN_LISTEN", listen, 1);
    else
        unsetenv("ORVANE_LAN_LISTEN");
    LanWindow s;
    if (!s.privateNet)
        GTEST_SKIP() << "needs root for a private network (port 8899)";
    ASSERT_TRUE(s.boardUp);
    ASSERT_TRUE(addPrivateInterface("eth0", "10.9.0.1/24"));
    s.start();
    LanClient here(8899);
    EXPECT_EQ(s.command(here, "~M17\r\n"), "CMD M17 Received.\r\nok\r\n");
    LanClient network(8899, "10.9.0.1");
    EXPECT_EQ(network.connected(), bool(*listen));
    if (network.connected())
        EXPECT_EQ(s.command(network, "~M17\r\n"), "CMD M17 Received.\r\nok\r\n");
}

TEST(MainWindowLan, TheServerStaysOnThisMachineUnlessOpened)
{
    checkServerReach("");
}

TEST(MainWindowLan, TheOperatorOpensTheServerToTheNetwork)
{
    checkServerReach("0.0.0.0");
}

TEST(MainWindowLan, ASlicerUploadsAFileAndItsPrintOpensThePrintScreen)
{
    LanWindow s;
    if (!s.privateNet)
        GTEST_SKIP() << "needs root for a private network (port 8899)";
    ASSERT_TRUE(s.boardUp);
    s.start();
    EXPECT_EQ(s.services.serverAddress, "127.0.0.1");
    EXPECT_EQ(s.services.serverPort, 8899);
    EXPECT_EQ(s.log().find("start network server fail!"), std::string::npos);

    LanClient c(8899);
    ASSERT_TRUE(c.connected());
    EXPECT_EQ(s.command(c, "~M601 S1\r\n"), "CMD M601 Received.\r\nControl Success V2.1.\r\nok\r\n");
    ASSERT_TRUE(settle([&] { return !s.services.network.multicast.empty(); }));
    EXPECT_EQ(s.services.network.multicast, std::vector<int>{0});

    const std::string job = "M104 S30\nG28\nG1 X10 Y10 F3000\nG1 Z5\n";
    EXPECT_EQ(s.command(c, "~M28 " + std::to_string(job.size()) + " 0:/user/cube.gcode\r\n"),
              "CMD M28 Received.\r\nWriting to file: /data/model/cube.gcode\r\nok\r\n");
    ASSERT_TRUE(settle([&] { return s.window->currentPopup() != nullptr; }));
    ASSERT_TRUE(c.send(job));
    ASSERT_TRUE(settle([&] { return QFileInfo(partBeside(s.root.path("/data/model/cube.gcode"))).size()
                                    == qint64(job.size()); }));
    EXPECT_EQ(s.command(c, "~M29\r\n"), "CMD M29 Received.\r\nDone saving file.\r\nok\r\n");
    ASSERT_TRUE(settle([&] { return s.window->currentPopup() == nullptr; }));
    EXPECT_EQ(readFile(s.root.path("/data/model/cube.gcode")), job);
    // The maker cloud heard of the upload, and of its end.
    const QStringList& reports = s.services.network.cloudReports;
    EXPECT_EQ(reports.mid(reports.indexOf("busy||received")), (QStringList{"busy||received", "ready||"}));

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
    // The client cancels its job; the window is left as the job leaves it.
    EXPECT_EQ(s.command(c, "~M26\r\n"), "CMD M26 Received.\r\nok\r\n");
    ASSERT_TRUE(settle([&] { return printer()->isIdle() && stackTypes(*s.window) == std::vector<int>{1}; }));

    EXPECT_EQ(s.command(c, "~M602\r\n"), "CMD M602 Received.\r\nControl Release.\r\nok\r\n");
    ASSERT_TRUE(settle([&] { return s.services.network.multicast.size() == 2; }));
    EXPECT_EQ(s.services.network.multicast, (std::vector<int>{0, 1}));
}

// A stalled upload is its connection's to end: once the connection has been
// quiet past the server's limit it is closed, the partial file goes, the
// popup closes and the server takes commands again.
TEST(MainWindowLan, AStalledUploadGoesWithItsQuietConnectionAndTheServerRecovers)
{
    LanWindow s;
    if (!s.privateNet)
        GTEST_SKIP() << "needs root for a private network (port 8899)";
    ASSERT_TRUE(s.boardUp);
    s.start(true);
    s.services.lan->server()->setConnectionLimitMs(1500);
    const std::string target = s.root.path("/data/model/stall.gx");
    {
        LanClient c(8899);
        EXPECT_EQ(s.command(c, "~M28 1000 0:/user/stall.gx\r\n"),
                  "CMD M28 Received.\r\nWriting to file: /data/model/stall.gx\r\nok\r\n");
        ASSERT_TRUE(c.send(std::string(10, 'x')));
        ASSERT_TRUE(settle([&] { return s.window->currentPopup() != nullptr; }));
        ASSERT_TRUE(settle([&] { return s.window->currentPopup() == nullptr; }));
        EXPECT_EQ(partsBeside(target), QStringList());
        EXPECT_TRUE(c.closedByPeer());
    } // the client goes
    LanClient next(8899);
    EXPECT_EQ(s.command(next, "~M17\r\n"), "CMD M17 Received.\r\nok\r\n");
    EXPECT_EQ(s.services.lan->server()->getState(), 0);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(s.root.path("/data/model/stall.gx"))));
}

// A sender that pauses mid-upload past the window's watchdog, its
// connection open, and then goes on keeps its file.
TEST(MainWindowLan, AnUploadPausingPastTheWatchdogKeepsItsFileWhenItGoesOn)
{
    LanWindow s;
    if (!s.privateNet)
        GTEST_SKIP() << "needs root for a private network (port 8899)";
    ASSERT_TRUE(s.boardUp);
    s.start(true); // the watchdog gives up after 13 quiet ticks of 10 ms
    LanClient c(8899);
    EXPECT_EQ(s.command(c, "~M28 22 0:/user/pause.gx\r\n"),
              "CMD M28 Received.\r\nWriting to file: /data/model/pause.gx\r\nok\r\n");
    ASSERT_TRUE(c.send("G28\nG1 X1\n"));
    // The pause lasts until the watchdog has found the upload quiet.
    ASSERT_TRUE(settle([&] {
        return s.log().find("send file time out") != std::string::npos
               || s.log().find("send file quiet") != std::string::npos;
    }));
    ASSERT_TRUE(c.send("G1 Y1\nG1 Z1\n"));
    // The upload is whole once its last bytes are in.
    ASSERT_TRUE(settle([&] { return s.log().find("file transfer ended") != std::string::npos; }));
    EXPECT_EQ(s.command(c, "~M29\r\n"), "CMD M29 Received.\r\nDone saving file.\r\nok\r\n");
    EXPECT_EQ(readFile(s.root.path("/data/model/pause.gx")), "G28\nG1 X1\nG1 Y1\nG1 Z1\n");
    ASSERT_TRUE(settle([&] { return s.window->currentPopup() == nullptr; }));
}

// A whole upload whose sender stays but never sends M29: the watchdog closes
// the "Transferring file (100%)" popup and leaves the file for that M29; once
// stale, the partial file goes and another client's M28 is served.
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
    LanClient a(8899), b(8899);
    EXPECT_EQ(s.command(a, "~M28 6 0:/user/whole.gx\r\n"),
              "CMD M28 Received.\r\nWriting to file: /data/model/whole.gx\r\nok\r\n");
    const QString partial = partBeside(s.root.path("/data/model/whole.gx"));
    ASSERT_FALSE(partial.isEmpty());
    ASSERT_TRUE(a.send("G28\nM1"));
    ASSERT_TRUE(settle([&] {
        return s.window->currentPopup()
               && s.window->currentPopup()->text() == "Transferring file (100%), Please waiting...";
    }));
    ASSERT_TRUE(settle([&] { return s.log().find("send file time out") != std::string::npos; }, 120000));
    ASSERT_TRUE(settle([&] { return s.window->currentPopup() == nullptr; }));
    EXPECT_EQ(qmsdk::Singleton<PopupManager>::instance()->popupCount(), 0);
    EXPECT_EQ(QFileInfo(partial).size(), 6);

    EXPECT_EQ(s.command(b, "~M28 3 0:/user/next.gx\r\n"),
              "CMD M28 Received.\r\nopen failed, File: /data/model/next.gx\r\nok\r\n");
    // Stale now: its own connection drops it (the limit goes back up before
    // the next upload, which would be stale at once too).
    listener->setStaleUploadMs(0);
    ASSERT_TRUE(settle([&] { return !QFileInfo::exists(partial); }));
    listener->setStaleUploadMs(600000);
    EXPECT_EQ(s.command(b, "~M28 3 0:/user/next.gx\r\n"),
              "CMD M28 Received.\r\nWriting to file: /data/model/next.gx\r\nok\r\n");
    EXPECT_FALSE(QFileInfo::exists(partial));
    ASSERT_TRUE(b.send("G90"));
    ASSERT_TRUE(settle([&] {
        return QFileInfo(partBeside(s.root.path("/data/model/next.gx"))).size() == 3;
    }));
    EXPECT_EQ(s.command(b, "~M29\r\n"), "CMD M29 Received.\r\nDone saving file.\r\nok\r\n");
    ASSERT_TRUE(settle([&] { return s.window->currentPopup() == nullptr; }));
    EXPECT_EQ(readFile(s.root.path("/data/model/next.gx")), "G90");
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(s.root.path("/data/model/whole.gx"))));
}

namespace {

PopupManager* popups()
{
    return qmsdk::Singleton<PopupManager>::instance();
}

// A job in the model store, printable by name over the LAN: a short one,
// or one that goes on with that many more moves. Returns its size.
size_t storeJob(LanWindow& s, const std::string& name, int moreMoves = 0)
{
    std::string text = "M104 S30\nG28\nG1 X10 Y10 F3000\nG1 Z5\nG1 X20\n";
    for (int i = 0; i < moreMoves; ++i)
        text += "G1 X" + std::to_string(20 + i % 50) + " Y" + std::to_string(10 + i % 40) + "\n";
    writeFile(s.root.path("/data/model/" + name), text);
    return text.size();
}

// The record of a job cut by a power failure: the started window asks
// whether to continue it, and the gate stays shut while it asks.
// What a job cut by the power leaves: its record, the configuration that
// names it as running, and its file.
void writeCutJobRecord(LanWindow& s)
{
    s.cfg->PowerOff = true;
    s.cfg->PrintingPowerOff = true;
    s.cfg->FileName = QStringLiteral("/data/model/history/cube.gx");
    QDir().mkpath(QString::fromStdString(s.root.path("/data/model/history")));
    writeFile(s.root.path("/data/model/history/cube.gx"), jobOfPrintLines(12));
    writeFile(s.root.path("/data/PowerOff"), "PowerFlag:ON\r\nLineNum:12\r\nFileName:/data/model/history/cube.gx\r\n"
                                             "TempRight:210\r\nTempPlat:60\r\nSpeed:100\r\n");
}

// A command whose reply has no "ok" line (a malformed M28): read up to the
// given end.
std::string commandUntil(LanClient& c, const std::string& line, const std::string& end)
{
    if (!c.send(line))
        return std::string();
    std::string reply;
    settle([&] {
        reply += c.readBytes(1, 1);
        return reply.size() >= end.size() && reply.compare(reply.size() - end.size(), end.size(), end) == 0;
    });
    return reply;
}

MainWidget* printScreenOn(LanWindow& s, const QString& file)
{
    auto* screen = dynamic_cast<MainWidget*>(s.window->currentWidget());
    return screen && screen->fileName() == file ? screen : nullptr;
}

// The statuses the hub reports from the moment it is made.
struct StatusLog {
    StatusLog()
    {
        QObject::connect(printer(), &Printer::sig_printerStatusChanged, &ctx,
                         [this](MyPrinterStatus st, MyPrinterStatus) { seen.push_back(int(st)); });
    }
    QObject ctx;
    std::vector<int> seen;
};

// A slicer of its own thread on port 8899: it sends each line as soon as the
// reply to the one before is in, and notes after each reply whether the
// printer read idle then.
struct Slicer {
    explicit Slicer(std::vector<std::string> lines)
        : thread([this, lines] {
              LanClient c(8899);
              for (const std::string& line : lines) {
                  replies.push_back(c.command(line));
                  idleAfter.push_back(printer()->isIdle());
              }
              done = true;
          })
    {
    }
    ~Slicer() { thread.join(); }
    std::vector<std::string> replies;
    std::vector<bool> idleAfter;
    std::atomic<bool> done{false};
    std::thread thread; // last: it uses the members above
};

// Board lines from a transcript index on.
std::vector<std::string> linesFrom(LanWindow& s, size_t from)
{
    const std::vector<std::string> all = s.board.transcript();
    return from < all.size() ? std::vector<std::string>(all.begin() + long(from), all.end())
                             : std::vector<std::string>();
}

} // namespace

// A slicer cancels its job and sends the next one as soon as the cancel is
// answered, without waiting for anything else. The cancel is answered once
// the old job has wholly ended (its stop, its idle state); the new job
// starts and runs, and nothing of the old one (its stop, "M652" and
// "G28 Z", its idle state) lands over it.
TEST(MainWindowLan, ACancelThenANewJobLeavesNothingOfTheOldJobOverTheNewOne)
{
    LanWindow s;
    if (!s.privateNet)
        GTEST_SKIP() << "needs root for a private network (port 8899)";
    ASSERT_TRUE(s.boardUp);
    s.start();
    storeJob(s, "first.gcode");
    const size_t secondSize = storeJob(s, "second.gcode", 20000);
    LanClient c(8899);
    EXPECT_NE(s.command(c, "~M23 0:/user/first.gcode\r\n").find("File selected"), std::string::npos);
    QPointer<MainWidget> first;
    ASSERT_TRUE(settle([&] {
        first = printScreenOn(s, "/data/model/first.gcode");
        return first && first->printWork() != nullptr;
    }, 120000));

    // The cancel and the next job, each sent on the reply to the one before.
    StatusLog statuses;
    const size_t from = s.board.transcript().size();
    Slicer slicer({"~M26\r\n", "~M23 0:/user/second.gcode\r\n"});
    ASSERT_TRUE(settle([&] { return slicer.done.load(); }));
    ASSERT_EQ(slicer.replies.size(), 2u);
    EXPECT_EQ(slicer.replies[0], "CMD M26 Received.\r\nok\r\n");
    EXPECT_TRUE(slicer.idleAfter[0]) << "the cancel was answered before its job had ended";
    EXPECT_EQ(slicer.replies[1],
              "CMD M23 Received.\r\nFile opened: second.gcode Size: " + std::to_string(secondSize)
                  + "\r\nFile selected\r\nok\r\n");
    MainWidget* second = nullptr;
    ASSERT_TRUE(settle([&] { return (second = printScreenOn(s, "/data/model/second.gcode")) != nullptr; }));
    QPointer<MainWidget> alive(second);
    drain(); // the old screen's deletion runs now
    EXPECT_TRUE(first.isNull());
    ASSERT_TRUE(alive);
    // The new job homes and its own lines reach the board.
    ASSERT_TRUE(settle([&] { return alive && alive->printWork() != nullptr; }, 120000))
        << "the new job never got past its homing";
    ASSERT_TRUE(settle([&] {
        for (const std::string& line : linesFrom(s, from))
            if (line.find("G1 X20") != std::string::npos)
                return true;
        return false;
    }, 120000)) << "the new job's lines never reached the board";
    // Held there, so that it is still running while it is looked at.
    ASSERT_EQ(s.board.control("ready hold"), "ok");
    ASSERT_TRUE(alive);
    EXPECT_GE(printer()->status(), 2);
    EXPECT_FALSE(WorkGate::mayStart());

    // From the new job's first status on, it was never declared idle.
    const auto started = std::find(statuses.seen.begin(), statuses.seen.end(), 2);
    ASSERT_NE(started, statuses.seen.end());
    for (auto it = started; it != statuses.seen.end(); ++it)
        EXPECT_NE(*it, 1) << "the old job's end declared the printer idle over the new job";
    // After the new job's own homing the board got no end of the old job.
    const std::vector<std::string> lines = linesFrom(s, from);
    const auto homing = std::find(lines.begin(), lines.end(), "HC G28");
    ASSERT_NE(homing, lines.end());
    for (auto it = homing; it != lines.end(); ++it)
        EXPECT_TRUE(*it != "HC M652" && *it != "HC G28 Z") << *it << " reached the board during the new job";

    EXPECT_EQ(s.command(c, "~M26\r\n"), "CMD M26 Received.\r\nok\r\n");
    EXPECT_TRUE(printer()->isIdle());
    ASSERT_EQ(s.board.control("ready auto"), "ok");
}

// A job that failed keeps its records (the configuration naming it as
// running, the power-loss record at its line) for a resume the operator may
// ask for at the next start. A slicer's M23 of a file under the same name is
// a new job all the same: its first numbered line is line 1, never the
// failed job's line.
TEST(MainWindowLan, AnM23OfAFailedJobsFileNameIsANewJob)
{
    LanWindow s;
    if (!s.privateNet)
        GTEST_SKIP() << "needs root for a private network (port 8899)";
    ASSERT_TRUE(s.boardUp);
    s.start();
    storeJob(s, "tube.gcode", 200);
    {
        std::lock_guard<std::recursive_mutex> lock(s.cfg->mutex());
        s.cfg->PowerOff = true;
        s.cfg->PrintingPowerOff = true;
        s.cfg->FileName = QStringLiteral("/data/model/history/tube.gcode");
        s.cfg->saveSystem();
        s.cfg->savePrinter();
    }
    writeFile(s.root.path("/data/PowerOff"), "PowerFlag:ON\r\nLineNum:19\r\nFileName:/data/model/history/tube.gcode\r\n"
                                             "TempRight:30\r\nTempPlat:0\r\nSpeed:100\r\n");
    const size_t from = s.board.transcript().size();
    LanClient c(8899);
    EXPECT_NE(s.command(c, "~M23 0:/user/tube.gcode\r\n").find("File selected"), std::string::npos);
    std::string first;
    ASSERT_TRUE(settle([&] {
        for (const std::string& line : linesFrom(s, from))
            if (line.rfind("HC N", 0) == 0) {
                first = line;
                return true;
            }
        return false;
    }, 120000)) << "no numbered line reached the board";
    EXPECT_EQ(first.rfind("HC N1 ", 0), 0u) << "the new job began with " << first;
    EXPECT_EQ(s.command(c, "~M26\r\n"), "CMD M26 Received.\r\nok\r\n");
    EXPECT_TRUE(printer()->isIdle());
}

// A slicer's print request is decided once, by the window: should the gate
// shut the moment the request has left the listener (the operator's
// question opening then, say), the slicer is told "File selected" only if
// the job did start.
TEST(MainWindowLan, AnM23IsAnsweredAsTheWindowDecidedIt)
{
    LanWindow s;
    if (!s.privateNet)
        GTEST_SKIP() << "needs root for a private network (port 8899)";
    ASSERT_TRUE(s.boardUp);
    s.start();
    const size_t size = storeJob(s, "second.gcode", 20000);
    auto* listener = qobject_cast<ServerListener*>(s.window->serverListener());
    ASSERT_NE(listener, nullptr);
    QObject hook;
    QObject::connect(listener, &ServerListener::sig_printFile, &hook,
                     [](QString) { WorkGate::setResumeQuestionOpen(true); }, Qt::DirectConnection);
    Slicer slicer({"~M23 0:/user/second.gcode\r\n"});
    ASSERT_TRUE(settle([&] { return slicer.done.load(); }));
    drain();
    WorkGate::setResumeQuestionOpen(false);
    ASSERT_EQ(slicer.replies.size(), 1u);
    const bool started = printScreenOn(s, "/data/model/second.gcode") != nullptr;
    const bool selected = slicer.replies[0].find("File selected") != std::string::npos;
    EXPECT_EQ(selected, started) << slicer.replies[0];
    if (started) {
        EXPECT_EQ(slicer.replies[0], "CMD M23 Received.\r\nFile opened: second.gcode Size: " + std::to_string(size)
                                         + "\r\nFile selected\r\nok\r\n");
        LanClient c(8899);
        EXPECT_EQ(s.command(c, "~M26\r\n"), "CMD M26 Received.\r\nok\r\n");
        EXPECT_TRUE(printer()->isIdle());
    } else {
        EXPECT_EQ(slicer.replies[0], "CMD M23 Received.\r\nopen failed, File: second.gcode\r\nprinter is busy\r\nok\r\n");
    }
}

// An M23 the gate refuses is not answered as a selected file: the slicer
// reads the refusal, and the running job's screen stays. The job, held in
// its preparation by the ready line, never reads idle meanwhile.
TEST(MainWindowLan, AnM23WhileAJobRunsIsAnsweredAsRefused)
{
    LanWindow s;
    if (!s.privateNet)
        GTEST_SKIP() << "needs root for a private network (port 8899)";
    ASSERT_TRUE(s.boardUp);
    s.start();
    storeJob(s, "first.gcode");
    storeJob(s, "second.gcode");
    LanClient c(8899), other(8899), third(8899);
    StatusLog statuses;
    EXPECT_NE(s.command(c, "~M23 0:/user/first.gcode\r\n").find("File selected"), std::string::npos);
    // The ready line held: the short job stays in its preparation.
    ASSERT_EQ(s.board.control("ready hold"), "ok");
    MainWidget* screen = nullptr;
    ASSERT_TRUE(settle([&] { return (screen = printScreenOn(s, "/data/model/first.gcode")) != nullptr; }));
    ASSERT_GE(printer()->status(), 2);
    for (LanClient* client : {&other, &third})
        EXPECT_EQ(s.command(*client, "~M23 0:/user/second.gcode\r\n"),
                  "CMD M23 Received.\r\nopen failed, File: second.gcode\r\nprinter is busy\r\nok\r\n")
            << "status " << printer()->status() << " gate " << WorkGate::mayStart();
    drain();
    EXPECT_EQ(s.window->currentWidget(), screen);
    EXPECT_EQ(stackTypes(*s.window), (std::vector<int>{1, 0}));
    ASSERT_FALSE(statuses.seen.empty());
    EXPECT_EQ(statuses.seen.front(), 2);
    for (int st : statuses.seen)
        EXPECT_NE(st, 1) << "the job read idle during its preparation";
    EXPECT_EQ(s.command(c, "~M26\r\n"), "CMD M26 Received.\r\nok\r\n");
    EXPECT_TRUE(printer()->isIdle());
    ASSERT_EQ(s.board.control("ready auto"), "ok");
}

// A slicer's M26 while the job's first homing runs (its G28 held by the
// ready line, both targets already set): the job ends with both targets at
// 0, as the board itself holds them and reports them.
TEST(MainWindowLan, AStopDuringTheFirstHomingLeavesBothTargetsAtZero)
{
    LanWindow s;
    if (!s.privateNet)
        GTEST_SKIP() << "needs root for a private network (port 8899)";
    ASSERT_TRUE(s.boardUp);
    s.start();
    writeFile(s.root.path("/data/model/hot.gcode"), "M104 S210\nM140 S60\nG28\nG1 X10 Y10 F3000\n");
    ASSERT_EQ(s.board.control("ready hold"), "ok");
    LanClient c(8899);
    EXPECT_NE(s.command(c, "~M23 0:/user/hot.gcode\r\n").find("File selected"), std::string::npos);
    ASSERT_TRUE(settle([&] {
        return printScreenOn(s, "/data/model/hot.gcode") && printer()->motionMode() == 4
            && boardTargets(s.board) == "210/60";
    }, 60000)) << boardTargets(s.board);
    EXPECT_EQ(s.command(c, "~M26\r\n"), "CMD M26 Received.\r\nok\r\n");
    EXPECT_TRUE(printer()->isIdle());
    ASSERT_EQ(s.board.control("ready auto"), "ok");
    EXPECT_TRUE(settle([&] {
        return boardTargets(s.board) == "0/0" && printer()->targetTemperature(0) == 0
            && printer()->targetTemperature(2) == 0;
    }, 60000)) << boardTargets(s.board);
}

// The LAN's motion commands ask the gate: while the power-loss question
// waits for the operator none of them reaches the board (a line that is not
// gated, sent after them, shows that they would have arrived by then).
TEST(MainWindowLan, MotionCommandsWaitForTheGate)
{
    LanWindow s;
    if (!s.privateNet)
        GTEST_SKIP() << "needs root for a private network (port 8899)";
    ASSERT_TRUE(s.boardUp);
    writeCutJobRecord(s);
    s.start();
    ASSERT_TRUE(s.window->resumeQuestionOpen());
    ASSERT_TRUE(printer()->isIdle());
    const size_t from = s.board.transcript().size();
    LanClient c(8899);
    const struct {
        const char* command;
        const char* boardLine;
    } table[] = {
        {"~G28\r\n", "HC G28"}, {"~G1 X10 E2\r\n", "HC G1"},   {"~G90\r\n", "HC G90"},
        {"~G91\r\n", "HC G91"}, {"~G92 X0\r\n", "HC G92"},     {"~M108 T0\r\n", "HC M108"},
    };
    for (const auto& row : table)
        EXPECT_NE(s.command(c, row.command).find("Received.\r\n"), std::string::npos) << row.command;
    EXPECT_EQ(s.command(c, "~M17\r\n"), "CMD M17 Received.\r\nok\r\n");
    ASSERT_TRUE(s.board.waitForLine("HC M17"));
    const std::vector<std::string> all = s.board.transcript();
    for (size_t i = from; i < all.size(); ++i)
        for (const auto& row : table)
            EXPECT_NE(all[i].rfind(row.boardLine, 0), 0u) << all[i] << " reached the board";
    // Answered, the question opens the gate again.
    QPointer<PopupItem> question = s.window->currentPopup();
    ASSERT_TRUE(question);
    emit question->rightButton()->clicked(); // "No"
    drain();
    EXPECT_EQ(s.command(c, "~G91\r\n"), "CMD G91 Received.\r\nok\r\n");
    EXPECT_TRUE(s.board.waitForLine("HC G91"));
}

// A refused upload (malformed, a path outside the store) began no transfer
// and ends none: the power-loss question and the power key's question stay,
// each with its answer.
TEST(MainWindowLan, ARefusedUploadClosesNoQuestion)
{
    LanWindow s;
    if (!s.privateNet)
        GTEST_SKIP() << "needs root for a private network (port 8899)";
    ASSERT_TRUE(s.boardUp);
    writeCutJobRecord(s);
    s.start();
    QPointer<PopupItem> question = s.window->currentPopup();
    ASSERT_TRUE(question);
    LanClient c(8899);
    EXPECT_EQ(commandUntil(c, "~M28 junk\r\n", "Received.\r\n"), "CMD M28 Received.\r\n");
    EXPECT_EQ(s.command(c, "~M28 5 0:/user/../x.gx\r\n"),
              "CMD M28 Received.\r\nopen failed, File: /data/model/../x.gx\r\nok\r\n");
    drain();
    ASSERT_TRUE(question);
    EXPECT_EQ(s.window->currentPopup(), question.data());
    EXPECT_TRUE(s.window->resumeQuestionOpen());

    emit printer()->sig_printerShutDownStatus(); // the power key
    drain();
    QPointer<PopupItem> shutdown = s.window->currentPopup();
    ASSERT_TRUE(shutdown);
    ASSERT_NE(shutdown.data(), question.data());
    EXPECT_EQ(shutdown->text(), QStringLiteral("Sure to shou down?"));
    EXPECT_EQ(commandUntil(c, "~M28 junk\r\n", "Received.\r\n"), "CMD M28 Received.\r\n");
    drain();
    ASSERT_TRUE(shutdown);
    EXPECT_TRUE(s.window->shutdownQuestionOpen());
    emit shutdown->rightButton()->clicked(); // "Cancel"
    EXPECT_TRUE(s.board.waitForLine("CX M130"));
    drain();
    EXPECT_FALSE(s.window->shutdownQuestionOpen());
    ASSERT_TRUE(question) << "the power key's answer took the power-loss question with it";
    EXPECT_TRUE(s.window->resumeQuestionOpen());
    emit question->rightButton()->clicked();
    drain();
    EXPECT_FALSE(s.window->resumeQuestionOpen());
}

// An upload that ends closes its own popup only. The print-end question
// stays, and only its own answer reaches its slot: another popup's "Yes"
// (what a screen's question sends) does not continue printing.
TEST(MainWindowLan, AnUploadEndingLeavesThePrintEndQuestionAndItsAnswer)
{
    LanWindow s;
    if (!s.privateNet)
        GTEST_SKIP() << "needs root for a private network (port 8899)";
    ASSERT_TRUE(s.boardUp);
    s.start();
    emit printer()->sig_printerPrintEnd(0, 120);
    drain();
    QPointer<PopupItem> question = s.window->currentPopup();
    ASSERT_TRUE(question);
    ASSERT_EQ(question->popupType(), POPUP_QUESTION);

    LanClient c(8899);
    EXPECT_EQ(s.command(c, "~M28 3 0:/user/next.gx\r\n"),
              "CMD M28 Received.\r\nWriting to file: /data/model/next.gx\r\nok\r\n");
    ASSERT_TRUE(settle([&] { return popups()->popupCount() == 2; }));
    ASSERT_TRUE(c.send("G90"));
    ASSERT_TRUE(settle([&] {
        return QFileInfo(partBeside(s.root.path("/data/model/next.gx"))).size() == 3;
    }));
    EXPECT_EQ(s.command(c, "~M29\r\n"), "CMD M29 Received.\r\nDone saving file.\r\nok\r\n");
    ASSERT_TRUE(settle([&] { return popups()->popupCount() == 1; }));
    drain();
    ASSERT_TRUE(question) << "the upload's end closed the print-end question";
    WindowTouch(s.window->scene()).saveRender("print_end_question_after_upload");
    EXPECT_EQ(popups()->newestPopup(), question.data());

    popups()->closePopup(POPUP_CLOSE_YES, 0, QString());
    drain();
    EXPECT_EQ(popups()->newestPopup(), question.data());
    EXPECT_EQ(popups()->popupCount(), 1);

    emit question->leftButton()->clicked(); // its own "Yes"
    drain();
    ASSERT_NE(popups()->newestPopup(), nullptr);
    EXPECT_EQ(popups()->newestPopup()->popupType(), POPUP_THREE_BUTTONS);
    WindowTouch(s.window->scene()).saveRender("print_end_next_job_choice");
}

} // namespace
