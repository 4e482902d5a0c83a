// The main window with the program's own Polar Cloud client: Polar Cloud
// (the socket.io peer) sends a job, the client downloads it across a cut
// reply, and the main window prints it on the simulated board; the cloud's
// cancel then reaches the print through the window's abort slot.
#include <gtest/gtest.h>

#include "LanServer.h"
#include "MainWindowKit.h"
#include "MainWidget.h"
#include "PolarClient.h"
#include "PolarPeer.h"
#include "Printer.h"

namespace ORVANE_TEST_UNIT {

class PolarServices : public TestServices {
public:
    PolarCloudClient* createPolarClient() override
    {
        auto* c = new PolarClient;
        c->setServerUrl(url);
        c->setPauses(10, 10);
        c->setStatusIntervalMs(300);
        realPolar = c;
        return c;
    }
    std::string url;
    PolarClient* realPolar = nullptr;
};

// The head of the jobs the file host serves.
const QByteArray kJobHead = ";right_extruder_material: PETG\nM104 S230\nM140 S70\n;layer_count: 2\n;layer:0\nG90\n"
                            "G1 X17 Y23 F3000\n";

struct PolarWindow : StartedWindow {
    PolarServices services;
    // The window uses these services: it goes before they do.
    ~PolarWindow()
    {
        drain();
        window.reset();
        drain();
    }
    // The printer's key pair under /opt; the public key's path, for the peer.
    QString keyPair()
    {
        const QString priv = QString::fromStdString(root.path("/opt/key.priv"));
        const QString pub = QString::fromStdString(root.path("/opt/key.pub"));
        makeKeyPair(priv, pub);
        return pub;
    }
    // The printer as Polar Cloud's QM000777, on the wire, pointed at the peer.
    void useCloud(const PolarPeer& peer)
    {
        cfg->PolarCloud = true;
        cfg->PolarSerial = "QM000777";
        services.url = peer.url();
        qmsdk::Singleton<Printer>::instance()->setCableInserted("eth0", true);
    }
    void start()
    {
        window.reset(new MainWindow(&services));
        window->setIntervals(quickIntervals());
        window->start();
        drain();
    }
};

TEST(MainWindowPolar, ACloudJobIsDownloadedPrintedOnTheBoardAndCancelled)
{
    PolarWindow s;
    ASSERT_TRUE(s.boardUp);
    QTemporaryDir dir;
    PolarPeer peer(dir.filePath("peer.log"), {"--pubkey", s.keyPair()});
    HttpRig http;
    http.body = kJobHead;
    for (int i = 0; i < 2000; ++i)
        http.body += "G1 X" + QByteArray::number(20 + i % 50) + " Y30\n";
    http.cutFirst = 1;
    s.useCloud(peer);
    s.board.control("time-scale 0");
    s.start();
    ASSERT_TRUE(settle([&] { return !peer.events("hello").empty(); }, 120000));
    ASSERT_TRUE(settle([&] { return qmsdk::Singleton<Printer>::instance()->polarConnectState() == 0; }));

    peer.emitEvent("print", {{"serialNumber", "QM000777"}, {"jobId", "job-1"}, {"jobName", "cube.gcode"},
                             {"gcodeFile", QString::fromStdString(http.url("/cube.gcode"))}});
    ASSERT_TRUE(settle([&] { return stackTypes(*s.window).back() == 0; }, 120000));
    auto* screen = dynamic_cast<MainWidget*>(s.window->currentWidget());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->fileName(), QStringLiteral("/data/model/cube.gcode.g"));
    EXPECT_EQ(http.ranges.size(), 2u);
    // The board executes the job's own lines.
    ASSERT_TRUE(settle([&] {
        for (const std::string& l : s.board.transcript())
            if (l.rfind("HC N", 0) == 0 && l.find("G1 X17 Y23") != std::string::npos)
                return true;
        return false;
    }, 120000));
    // Polar Cloud hears that the job prints.
    ASSERT_TRUE(settle([&] {
        for (const QJsonObject& st : peer.events("status"))
            if (st.value("status").toInt() == 3 && st.value("jobId").toString() == "job-1")
                return true;
        return false;
    }, 120000));

    peer.emitEvent("cancel", {{"serialNumber", "QM000777"}});
    ASSERT_TRUE(settle([&] { return qmsdk::Singleton<Printer>::instance()->isIdle(); }, 120000));
    s.services.realPolar->polarCloudStop();
}

// A LAN M23 of a model while Polar Cloud downloads a job of that name (its
// last bytes held by the file host) is refused as the printer's being busy:
// the download would take the name while the job homes and the job would
// print Polar's model. Polar's job then prints its own model, under the name
// it is printed under, and the user's file of the model's name stays.
TEST(MainWindowPolar, AnM23OfANameAPolarDownloadWritesIsRefused)
{
    PolarWindow s;
    ASSERT_TRUE(s.boardUp);
    QTemporaryDir dir;
    PolarPeer peer(dir.filePath("peer.log"), {"--pubkey", s.keyPair()});
    HttpRig http;
    http.body = kJobHead;
    for (int i = 0; i < 400; ++i)
        http.body += "G1 X" + QByteArray::number(20 + i % 50) + " Y30\n";
    http.holdTail = 200;
    const std::string users = "M104 S30\nG28\nG1 X11 Y12 ; the user's\n";
    const std::string model = s.root.path("/data/model/cube.gcode");
    writeFile(model, users);
    s.useCloud(peer);
    s.board.control("time-scale 0");
    s.start();
    ASSERT_TRUE(settle([&] { return !peer.events("hello").empty(); }, 120000));
    ASSERT_TRUE(settle([&] { return qmsdk::Singleton<Printer>::instance()->polarConnectState() == 0; }));
    LanServer lan;
    ASSERT_TRUE(lan.started);
    QObject::connect(lan.listener.get(), &ServerListener::sig_printFile, s.window.get(), &MainWindow::slot_printFile);

    peer.emitEvent("print", {{"serialNumber", "QM000777"}, {"jobId", "job-1"}, {"jobName", "cube.gcode"},
                             {"gcodeFile", QString::fromStdString(http.url("/cube.gcode"))}});
    ASSERT_TRUE(settle([&] { return http.heldTails == 1; }, 120000));
    LanClient slicer(lan.port);
    ASSERT_TRUE(slicer.send("~M23 0:/user/cube.gcode\r\n"));
    std::string reply;
    settle([&] {
        reply += slicer.readBytes(1, 1);
        return reply.size() >= 4 && reply.compare(reply.size() - 4, 4, "ok\r\n") == 0;
    });
    EXPECT_EQ(reply, "CMD M23 Received.\r\nopen failed, File: cube.gcode\r\nprinter is busy\r\nok\r\n");

    http.release();
    const auto ran = [&](const std::string& text) {
        for (const std::string& l : s.board.transcript())
            if (l.rfind("HC N", 0) == 0 && l.find(text) != std::string::npos)
                return true;
        return false;
    };
    ASSERT_TRUE(settle([&] { return ran("G1 X17 Y23"); }, 120000));
    auto* screen = dynamic_cast<MainWidget*>(s.window->currentWidget());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->fileName(), QStringLiteral("/data/model/cube.gcode.g"));
    EXPECT_FALSE(ran("G1 X11 Y12"));
    EXPECT_EQ(readFile(model), users) << "the user's file of the model's name went";

    peer.emitEvent("cancel", {{"serialNumber", "QM000777"}});
    ASSERT_TRUE(settle([&] { return qmsdk::Singleton<Printer>::instance()->isIdle(); }, 120000));
    s.services.realPolar->polarCloudStop();
}

// Polar Cloud's job "job-1" (the file host's model), held at its first
// homing by the ready line: where the cases below ask in.
struct PolarJobAtItsHoming : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(s.boardUp);
        http.body = kJobHead;
        s.useCloud(peer);
        s.board.control("time-scale 0");
        s.start();
        ASSERT_TRUE(settle([&] { return !peer.events("hello").empty(); }, 120000));
        ASSERT_TRUE(settle([&] { return qmsdk::Singleton<Printer>::instance()->polarConnectState() == 0; }));
        ASSERT_EQ(s.board.control("ready hold"), "ok");
        peer.emitEvent("print", {{"serialNumber", "QM000777"}, {"jobId", "job-1"}, {"jobName", "cube.gcode"},
                                 {"gcodeFile", QString::fromStdString(http.url("/cube.gcode"))}});
        Printer* p = qmsdk::Singleton<Printer>::instance();
        ASSERT_TRUE(settle([&] { return stackTypes(*s.window).back() == 0 && p->motionMode() == 4; }, 120000));
    }

    PolarWindow s;
    QTemporaryDir dir;
    PolarPeer peer{dir.filePath("peer.log"), {"--pubkey", s.keyPair()}};
    HttpRig http;
};

// Polar Cloud's cancel while the job's first homing runs (its G28 held by
// the ready line, both targets already set): the job ends with both targets
// at 0, as the board itself holds them and reports them.
TEST_F(PolarJobAtItsHoming, ACancelLeavesBothTargetsAtZero)
{
    Printer* p = qmsdk::Singleton<Printer>::instance();
    ASSERT_TRUE(settle([&] { return boardTargets(s.board) == "230/70"; }, 120000)) << boardTargets(s.board);
    peer.emitEvent("cancel", {{"serialNumber", "QM000777"}});
    ASSERT_TRUE(settle([&] { return p->isIdle(); }, 120000));
    ASSERT_EQ(s.board.control("ready auto"), "ok");
    EXPECT_TRUE(settle([&] {
        return boardTargets(s.board) == "0/0" && p->targetTemperature(0) == 0 && p->targetTemperature(2) == 0;
    }, 60000)) << boardTargets(s.board);
    s.services.realPolar->polarCloudStop();
}

// Polar Cloud's pause and resume while the job's first homing runs (its G28
// held by the ready line), where the job's phase refuses both: each refusal
// is logged with its reason, and Polar Cloud is never told the job paused.
// The client used to report every pause as paused before the print screen
// had answered it, and the screen's refusal of the resume said nothing.
TEST_F(PolarJobAtItsHoming, APauseAndResumeItRefusesAreToldSo)
{
    Printer* p = qmsdk::Singleton<Printer>::instance();
    const size_t before = peer.events("status").size();
    peer.emitEvent("pause", {{"serialNumber", "QM000777"}, {"type", "pause"}});
    ASSERT_TRUE(settle([&] { return s.log().find("pause refused: the job has not begun to print") != std::string::npos; }));
    peer.emitEvent("resume", {{"serialNumber", "QM000777"}});
    ASSERT_TRUE(settle([&] { return s.log().find("resume refused: nothing is paused") != std::string::npos; }));
    // Two status turns after both answers: what Polar Cloud is left with.
    const size_t answered = peer.events("status").size();
    ASSERT_TRUE(settle([&] { return peer.events("status").size() >= answered + 2; }, 60000));
    const std::vector<QJsonObject> heard = peer.events("status");
    for (size_t i = before; i < heard.size(); ++i)
        EXPECT_NE(heard[i].value("status").toInt(), 4) << "Polar Cloud was told a refused pause paused the job";
    EXPECT_EQ(heard.back().value("status").toInt(), 3);
    EXPECT_EQ(heard.back().value("jobId").toString(), "job-1");

    peer.emitEvent("cancel", {{"serialNumber", "QM000777"}});
    ASSERT_TRUE(settle([&] { return p->isIdle(); }, 120000));
    ASSERT_EQ(s.board.control("ready auto"), "ok");
    s.services.realPolar->polarCloudStop();
}

// The consent to install while a Polar Cloud job is on its way down (its
// model held by the file host): the install would restart the board under
// the job that follows, so it is refused as busy, as for the maker cloud's
// download, also where the download shows no progress popup (under the
// automatic shutdown's countdown after a print end); the job then comes
// down and prints.
class InstallDuringPolarDownload : public ::testing::TestWithParam<bool> {};

TEST_P(InstallDuringPolarDownload, IsRefused)
{
    const bool countdown = GetParam();
    PolarWindow s;
    ASSERT_TRUE(s.boardUp);
    QTemporaryDir dir;
    PolarPeer peer(dir.filePath("peer.log"), {"--pubkey", s.keyPair()});
    HttpRig http;
    http.body = kJobHead;
    http.hold = true;
    s.cfg->ShutDown = countdown;
    s.useCloud(peer);
    s.board.control("time-scale 0");
    s.start();
    // The countdown runs for as long as the case does.
    MainWindowIntervals intervals = quickIntervals();
    intervals.shutdownCountdown = 24 * 3600 * 1000;
    s.window->setIntervals(intervals);
    ASSERT_TRUE(settle([&] { return !peer.events("hello").empty(); }, 120000));
    ASSERT_TRUE(settle([&] { return qmsdk::Singleton<Printer>::instance()->polarConnectState() == 0; }));

    emit s.services.network.sig_printerCheckVersionOver(QStringLiteral("V2.0"), 4);
    QPointer<PopupItem> offer = s.window->currentPopup();
    ASSERT_TRUE(offer);
    ASSERT_EQ(offer->popupType(), POPUP_UPDATE_LOG);
    if (countdown) {
        emit qmsdk::Singleton<Printer>::instance()->sig_printerPrintEnd(0, 60);
        ASSERT_TRUE(s.window->shutdownCountdownRunning());
    }
    peer.emitEvent("print", {{"serialNumber", "QM000777"}, {"jobId", "job-1"}, {"jobName", "cube.gcode"},
                             {"gcodeFile", QString::fromStdString(http.url("/cube.gcode"))}});
    ASSERT_TRUE(settle([&] { return http.paths.size() == 1; }, 120000));

    ASSERT_TRUE(offer);
    emit offer->leftButton()->clicked(); // "Upgrade"
    drain();
    EXPECT_EQ(s.log().find("package installer"), std::string::npos) << "the install started under the download";
    EXPECT_NE(s.log().find("update refused: printer is busy"), std::string::npos);

    http.release();
    Printer* p = qmsdk::Singleton<Printer>::instance();
    ASSERT_TRUE(settle([&] { return stackTypes(*s.window).back() == 0 && p->motionMode() == 4; }, 120000));
    peer.emitEvent("cancel", {{"serialNumber", "QM000777"}});
    ASSERT_TRUE(settle([&] { return p->isIdle(); }, 120000));
    s.services.realPolar->polarCloudStop();
}

INSTANTIATE_TEST_SUITE_P(MainWindowPolar, InstallDuringPolarDownload, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return std::string(i.param ? "UnderTheShutdownCountdown" : "WithItsProgress");
                         });

} // namespace
