// The LAN command set over real TCP clients on loopback: the server and the
// listener of the running program, the printer hub on the board simulator.
// Replies are compared byte for byte, board effects on the board's transcript,
// uploads and file lists on the simulated machine's model store.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <utime.h>

#include "HighDescriptors.h"
#include "Config.h"
#include "LanClient.h"
#include "PartFiles.h"
#include "PowerSavingModeFile.h"
#include "PrintRig.h"
#include "ServerListener.h"
#include "StoreFiles.h"
#include "SmallDisk.h"
#include "WorkGate.h"
#include "qmsdk/FileManager.h"
#include "qmsdk/NetworkServer.h"

namespace ORVANE_TEST_UNIT {

PrivateMounts privateMounts;

// What the listener told the main window.
struct Signals {
    explicit Signals(ServerListener* l)
    {
        QObject::connect(l, &ServerListener::sig_printFile, &ctx, [this](QString f) { printFiles << f; });
        QObject::connect(l, &ServerListener::sig_fileError, &ctx, [this](int c) { fileErrors.push_back(c); });
        QObject::connect(l, &ServerListener::sig_fileTransferStarted, &ctx, [this] { ++started; });
        QObject::connect(l, &ServerListener::sig_fileTransferEnded, &ctx, [this] { ++ended; });
        QObject::connect(l, &ServerListener::sig_printPause, &ctx, [this] { remote << "pause"; });
        QObject::connect(l, &ServerListener::sig_printContinue, &ctx, [this] { remote << "continue"; });
        QObject::connect(l, &ServerListener::sig_printAbort, &ctx, [this] { remote << "abort"; });
        QObject::connect(l, &ServerListener::sig_connect, &ctx, [this] { remote << "connect"; });
        QObject::connect(l, &ServerListener::sig_disconnect, &ctx, [this] { remote << "disconnect"; });
        QObject::connect(l, &ServerListener::sig_fileTransferProcessUpdated, &ctx,
                         [this](int64_t cur, int64_t total) {
                             progress = cur;
                             announced = total;
                         });
    }
    QObject ctx;
    QStringList printFiles;
    std::vector<int> fileErrors;
    QStringList remote;
    int started = 0;
    int ended = 0;
    int64_t progress = 0;
    int64_t announced = 0;
};

class Lan : public ::testing::Test {
protected:
    void SetUp() override
    {
        qRegisterMetaType<int64_t>("int64_t");
        ASSERT_TRUE(rig.start());
        listener.reset(new ServerListener(nullptr));
        sigs.reset(new Signals(listener.get()));
        server.reset(new qmsdk::NetworkServer("127.0.0.1", 0, binary));
        server->setListener(listener.get());
        ASSERT_EQ(server->start(), 0);
        port = server->boundPort();
        model = rig.sim.path("/data/model");
    }
    void TearDown() override
    {
        if (server)
            server->stop();
    }
    // Board lines other than the poller's queries.
    std::vector<std::string> boardLines() const
    {
        std::vector<std::string> out;
        for (const std::string& c : rig.cxCommands())
            out.push_back("CX " + c);
        for (const std::string& h : rig.hcLines())
            out.push_back("HC " + h);
        return out;
    }
    std::vector<std::string> storeEntries() const
    {
        std::vector<std::string> out;
        for (const QString& n : QDir(QString::fromStdString(model)).entryList(QDir::AllEntries | QDir::Hidden |
                                                                              QDir::NoDotAndDotDot))
            out.push_back(n.toStdString());
        return out;
    }

    // Checks shared by both framings, defined below.
    void checkZeroByteUploads();
    void checkLineBound();

    bool binary = false;
    PrintRig rig;
    std::unique_ptr<ServerListener> listener;
    std::unique_ptr<Signals> sigs;
    std::unique_ptr<qmsdk::NetworkServer> server;
    int port = 0;
    std::string model;
};

// The listener hands a print request and a cancel to the GUI thread (this
// one) and answers once it has been handled there: these read the reply
// while the event loop runs. n bytes, or a reply up to its "ok" line.
std::string readServing(LanClient& c, size_t n)
{
    std::string got;
    spinUntil([&] {
        got += c.readBytes(1, 1);
        return got.size() >= n;
    });
    return got;
}

std::string commandServing(LanClient& c, const std::string& line)
{
    if (!c.send(line))
        return std::string();
    std::string got;
    spinUntil([&] {
        got += c.readBytes(1, 1);
        return got.size() >= 4 && got.compare(got.size() - 4, 4, "ok\r\n") == 0;
    });
    return got;
}

// A file of n pseudo-random bytes.
std::string randomBytes(size_t n, unsigned seed)
{
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i)
        s[i] = char(gen() & 0xFF);
    return s;
}

uint32_t be32(const std::string& s, size_t at)
{
    const unsigned char* u = reinterpret_cast<const unsigned char*>(s.data()) + at;
    return (uint32_t(u[0]) << 24) | (uint32_t(u[1]) << 16) | (uint32_t(u[2]) << 8) | uint32_t(u[3]);
}

std::string le32(uint32_t v)
{
    return std::string{char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF)};
}

// A ".gx" file: 60-byte header (small image at 60, large after it, G-code
// after that), the platform word at 50.
std::string gxFile(const std::string& small, const std::string& large, uint16_t word50 = 60)
{
    std::string h(60, '\0');
    memcpy(&h[0], "xgcode 1.0\n", 11);
    const uint32_t s = 60, l = s + uint32_t(small.size()), g = l + uint32_t(large.size());
    h.replace(16, 4, le32(s));
    h.replace(20, 4, le32(l));
    h.replace(24, 4, le32(g));
    h[50] = char(word50 & 0xFF);
    h[51] = char(word50 >> 8);
    return h + small + large + "G28\nG1 X1\n";
}

// ---------------------------------------------------------------------------
// The reply table

TEST_F(Lan, RepliesAreByteExact)
{
    listener->slot_printerTemperatureChanged(0, 25, 0);
    listener->slot_printerTemperatureChanged(2, 24, 0);
    listener->slot_printerFilamentChange(QStringLiteral("M134 X: 1 S: 0 F: T"));
    {
        Config* cfg = rig.config;
        std::lock_guard<std::recursive_mutex> lock(cfg->mutex());
        cfg->BoxFan = false;
        cfg->BoxLight = true;
        cfg->Name = QStringLiteral("Shop floor 2");
        cfg->SerialNum = QStringLiteral("SN123");
    }
    struct Case {
        const char* line;
        const char* reply;
    };
    const Case cases[] = {
        {"~M17\r\n", "CMD M17 Received.\r\nok\r\n"},
        {"~M999 X\r\n", "CMD M999  X\r\n Received.\r\nok\r\n"},
        {"~M612\r\n", "CMD M612 \r\n Received.\r\nok\r\n"},
        {"~M105\r\n", "CMD M105 Received.\r\nT0:25/0 T1:0/0 B:24/0\r\nok\r\n"},
        {"~M27\r\n", "CMD M27 Received.\r\nSD printing byte 0/1000\r\nok\r\n"},
        {"~M114\r\n", "CMD M114 Received.\r\nX1:-175 X2:175 Y:175 Z:0 A:5 B:0\r\nok\r\n"},
        {"~M650\r\n", "CMD M650 Received.\r\nX: 1.0 Y: 0.5\r\nok\r\n"},
        {"~M601 S1\r\n", "CMD M601 Received.\r\nControl Success V2.1.\r\nok\r\n"},
        {"~M602\r\n", "CMD M602 Received.\r\nControl Release.\r\nok\r\n"},
        {"~M25\r\n", "CMD M25 Received.\r\nok\r\n"},
        {"~M24\r\n", "CMD M24 Received.\r\nok\r\n"},
        {"~M26\r\n", "CMD M26 Received.\r\nok\r\n"},
        {"~M119\r\n",
         "CMD M119 Received.\r\nEndstop: X-max: 400 Y-max: 350 Z-min: 0\r\nStatus: S:1 L:0 J:0 F:0\r\n"
         "MachineStatus: READY\r\nMoveMode: READY\r\nCurrentFile:\r\nLED:1\r\nok\r\n"},
        {"~M115\r\n",
         "CMD M115 Received.\r\nMachine Type: Quillmarch Orvane\r\nMachine Name: Shop floor 2\r\nFirmware: V1.2.7\r\n"
         "SN: SN123\r\nX: 350 Y: 350 Z: 600\r\nTool Count:1\r\nMac Address: \r\nok\r\n"},
        {"~M104 S200\r\n", "CMD M104 Received.\r\nok\r\n"},
        {"~M661\r\n", "CMD M661 Received.\r\nok\r\n"},
        {"~M23 0:/user/none.gx\r\n", "CMD M23 Received.\r\nopen failed, File: none.gx\r\nFile Error\r\nok\r\n"},
        {"~M28 100 /user/part.gx\r\n", "CMD M28 Received.\r\n"},
        {"~M662 /data/model/none.gx\r\n", "CMD M662 Received.\r\nFile not exists\r\nok\r\n"},
        {"~M610 Bench 7\r\n", "CMD M610 Received.\r\nok\r\n"},
        {"~G28\r\n", "CMD G28 Received.\r\nok\r\n"},
    };
    LanClient c(port);
    ASSERT_TRUE(c.connected());
    for (const Case& k : cases) {
        ASSERT_TRUE(c.send(k.line)) << k.line;
        std::string expected = k.reply;
        // M28 with a bad path ends with its first line; M661 is followed by
        // the (empty) binary list.
        // The cancel is answered once this thread has handled it; the
        // others are read without the event loop, so that no board report
        // changes the figures the replies are built from.
        std::string got = std::string(k.line) == "~M26\r\n" ? readServing(c, expected.size())
                                                             : c.readBytes(expected.size());
        EXPECT_EQ(got, expected) << "for " << k.line;
        if (std::string(k.line) == "~M661\r\n") {
            EXPECT_EQ(c.readBytes(8), std::string("\x44\xAA\xAA\x44\0\0\0\0", 8));
        }
    }
    EXPECT_TRUE(rig.waitBoardLine("HC G28"));
    EXPECT_TRUE(rig.waitBoardLine("CX M136 S200 T0"));
    spinUntil([&] { return sigs->fileErrors.size() >= 1 && sigs->remote.size() >= 5; });
    EXPECT_EQ(sigs->fileErrors, std::vector<int>{1});
    EXPECT_EQ(sigs->remote, (QStringList{"connect", "disconnect", "pause", "continue", "abort"}));
    std::lock_guard<std::recursive_mutex> lock(rig.config->mutex());
    EXPECT_EQ(rig.config->Name, QStringLiteral("Bench 7"));
}

TEST_F(Lan, CommandsActOnTheBoardAsTheTableSays)
{
    LanClient c(port);
    for (const char* line : {"~G1 X10 E5\r\n", "~M140 S60\r\n", "~M146 r255 g255 b255 F0\r\n", "~M106 S128\r\n",
                             "~M654 S40\r\n", "~M17\r\n"})
        ASSERT_FALSE(c.command(line).empty()) << line;
    ASSERT_TRUE(rig.waitBoardLine("HC M17"));
    const std::vector<std::string> expected = {"CX M137 S60", "CX M145", "CX M146 S100", "CX M40 T0 S50",
                                               "CX M40 T0 S40"};
    const auto cx = boardLines();
    for (const std::string& e : expected)
        EXPECT_NE(std::find(cx.begin(), cx.end(), e), cx.end()) << e;
    const auto hc = rig.hcLines();
    ASSERT_GE(hc.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(hc.begin(), hc.begin() + 3),
              (std::vector<std::string>{"G92 E0", "G1 X10 E5", "M17"}));
    std::lock_guard<std::recursive_mutex> lock(rig.config->mutex());
    EXPECT_TRUE(rig.config->BoxLight);
}

// A peer's heater target beyond the heater's range (a number no int holds,
// one in an exponent, one past the limit, no number) is refused with its
// reason in the reply; nothing goes to the board and no preset is taken.
TEST_F(Lan, TargetsBeyondTheRangeAreRefusedWithTheirReason)
{
    struct Case {
        const char* line;
        const char* reply;
    };
    const Case cases[] = {
        {"~M140 S3000000000\r\n",
         "CMD M140 Received.\r\nheating refused: 3000000000 degrees is beyond the platform's limit of 120\r\nok\r\n"},
        {"~M104 S1e10\r\n",
         "CMD M104 Received.\r\nheating refused: 1e+10 degrees is beyond the extruder's limit of 320\r\nok\r\n"},
        {"~M104 S3000000000\r\n",
         "CMD M104 Received.\r\nheating refused: 3000000000 degrees is beyond the extruder's limit of 320\r\nok\r\n"},
        {"~M104 S400\r\n",
         "CMD M104 Received.\r\nheating refused: 400 degrees is beyond the extruder's limit of 320\r\nok\r\n"},
        {"~M140 Snan\r\n",
         "CMD M140 Received.\r\nheating refused: nan degrees is beyond the platform's limit of 120\r\nok\r\n"},
    };
    LanClient c(port);
    for (const Case& k : cases)
        EXPECT_EQ(c.command(k.line), k.reply) << k.line;
    ASSERT_EQ(c.command("~M17\r\n"), "CMD M17 Received.\r\nok\r\n");
    ASSERT_TRUE(rig.waitBoardLine("HC M17"));
    for (const std::string& l : boardLines()) {
        for (const char* code : {"M104", "M136", "M137", "M140"})
            EXPECT_NE(l.rfind(std::string("CX ") + code, 0), 0u) << l;
    }
    EXPECT_EQ(rig.printer->presetTemperature(0), 0);
    EXPECT_EQ(rig.printer->presetTemperature(2), 0);
    EXPECT_EQ(rig.printer->wantedTarget(0), 0);
    EXPECT_EQ(rig.printer->wantedTarget(2), 0);
}

TEST_F(Lan, IdleOnlyCommandsAreAcknowledgedAndSkippedWhileBusy)
{
    rig.printer->setStatus(4);
    LanClient c(port);
    EXPECT_EQ(c.command("~G1 X10 E5\r\n"), "CMD G1 Received.\r\nok\r\n");
    EXPECT_EQ(c.command("~G28\r\n"), "CMD G28 Received.\r\nok\r\n");
    EXPECT_EQ(c.command("~M17\r\n"), "CMD M17 Received.\r\nok\r\n");
    ASSERT_TRUE(rig.waitBoardLine("HC M17"));
    EXPECT_EQ(rig.hcLines(), std::vector<std::string>{"M17"});
    rig.printer->setStatus(1);
}

// ---------------------------------------------------------------------------
// One LAN line is one board line at most

TEST_F(Lan, ClientTextNeverBecomesSeveralBoardLines)
{
    LanClient c(port);
    const std::string corpus[] = {
        std::string("~G1 X10\r\nM112\r\n"),
        std::string("~G28 X\rM112\r\n"),
        std::string("~G92 E0\nHC M112\r\n"),
        std::string("~M108 T\x0bM112\x00M999\r\n", 19), // the whole line, its end too
        std::string("~M140 S50\r\nCX M112\r\n"),
    };
    for (const std::string& line : corpus)
        ASSERT_FALSE(c.command(line).empty());
    ASSERT_EQ(c.command("~M17\r\n"), "CMD M17 Received.\r\nok\r\n");
    ASSERT_TRUE(rig.waitBoardLine("HC M17"));
    const auto lines = boardLines();
    for (const std::string& l : lines)
        EXPECT_TRUE(l.rfind("CX M112", 0) != 0 && l.rfind("HC M112", 0) != 0 && l.rfind("HC HC", 0) != 0) << l;
    // The one line that carried control bytes is still one line, without them.
    const auto hc = rig.hcLines();
    EXPECT_EQ(hc, (std::vector<std::string>{"G1 X10", "G28 X", "G92 E0", "M108 TM112M999", "M17"}));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "CX M137 S50"), lines.end());
}

// ---------------------------------------------------------------------------
// Connections

TEST_F(Lan, TenClientsAreServedAndTheEleventhIsToldGoodbye)
{
    // None of the ten has been quiet long enough to give way, nor is closed
    // for its silence while a busy machine runs the case.
    server->setGiveWayMs(600000);
    server->setConnectionLimitMs(600000);
    std::vector<std::unique_ptr<LanClient>> clients;
    for (int i = 0; i < 10; ++i) {
        clients.emplace_back(new LanClient(port));
        // Each answered, so each has its thread on the server.
        ASSERT_EQ(clients.back()->command("~M17\r\n"), "CMD M17 Received.\r\nok\r\n") << i;
    }
    LanClient eleventh(port);
    ASSERT_TRUE(eleventh.connected());
    EXPECT_EQ(eleventh.readToClose(), "max connection arrived, goodbye");
    for (auto& c : clients)
        EXPECT_EQ(c->command("~M105\r\n").substr(0, 20), "CMD M105 Received.\r\n");
    // A place that is given up is taken by the next newcomer.
    clients.front()->close();
    ASSERT_TRUE(waitFor([&] {
        LanClient next(port);
        return next.command("~M17\r\n") == "CMD M17 Received.\r\nok\r\n";
    }, 120000));
}

// Clients that only poll now and then hold every place but one, held by an
// upload waiting for its M29: the poller quiet longest gives way to a
// newcomer, the others and the upload keep theirs.
TEST_F(Lan, ClientsThatOnlyPollGiveWayToASlicer)
{
    server->setGiveWayMs(300);
    // Only the give-way closes a connection here: on a busy machine the case
    // may outlast the server's 30 s for a quiet connection.
    server->setConnectionLimitMs(600000);
    LanClient uploader(port);
    ASSERT_EQ(uploader.command("~M28 3 0:/user/held.g\r\n"),
              "CMD M28 Received.\r\nWriting to file: /data/model/held.g\r\nok\r\n");
    ASSERT_TRUE(uploader.send("G28"));
    ASSERT_TRUE(spinUntil([&] { return sigs->progress == 3; }));
    std::vector<std::unique_ptr<LanClient>> pollers;
    for (int i = 0; i < 9; ++i) {
        pollers.emplace_back(new LanClient(port));
        ASSERT_EQ(pollers.back()->command("~M105\r\n").rfind("CMD M105 Received.\r\n", 0), 0u) << i;
    }
    std::unique_ptr<LanClient> slicer;
    std::string reply;
    const bool served = waitFor([&] {
        slicer.reset(new LanClient(port));
        reply = slicer->command("~M601 S1\r\n");
        return reply.rfind("CMD M601 Received.\r\n", 0) == 0;
    }, 120000);
    ASSERT_TRUE(served) << reply;
    EXPECT_TRUE(pollers.front()->closedByPeer());
    for (size_t i = 1; i < pollers.size(); ++i)
        EXPECT_EQ(pollers[i]->command("~M105\r\n").rfind("CMD M105 Received.\r\n", 0), 0u) << i;
    EXPECT_EQ(slicer->command("~M17\r\n"), "CMD M17 Received.\r\nok\r\n");
    EXPECT_EQ(uploader.command("~M29\r\n"), "CMD M29 Received.\r\nDone saving file.\r\nok\r\n");
    EXPECT_EQ(readFile(model + "/held.g"), "G28");
}

// The server waits on its descriptors with poll: descriptors past select's
// 1024 serve as well as any.
TEST_F(Lan, DescriptorsAbove1024AreServed)
{
    const HighDescriptors held;
    ASSERT_TRUE(held.ok());
    {
        qmsdk::NetworkServer high("127.0.0.1", 0, false);
        high.setListener(listener.get());
        ASSERT_EQ(high.start(), 0);
        std::vector<std::unique_ptr<LanClient>> clients;
        for (int i = 0; i < 3; ++i) {
            clients.emplace_back(new LanClient(high.boundPort()));
            EXPECT_EQ(clients.back()->command("~M17\r\n"), "CMD M17 Received.\r\nok\r\n") << i;
        }
        EXPECT_EQ(clients.front()->command("~M18\r\n"), "CMD M18 Received.\r\nok\r\n");
        high.stop();
    }
}

// Ten clients that each trickle a byte now and then without ever finishing a
// command are closed once the server's limit has passed, so that a slicer
// gets in while they go on.
TEST_F(Lan, ClientsThatNeverFinishACommandAreClosedAndASlicerGetsIn)
{
    server->setConnectionLimitMs(2000);
    std::atomic<bool> stop{false};
    std::atomic<int> connected{0}, closed{0};
    std::vector<std::thread> tricklers;
    for (int i = 0; i < 10; ++i)
        tricklers.emplace_back([&] {
            LanClient c(port);
            if (!c.connected())
                return;
            ++connected;
            // A byte every 200 ms, never a line end, until the server closes
            // the connection or the test ends.
            while (!stop.load()) {
                if (!c.send("~") || c.closedByPeer(200)) {
                    ++closed;
                    return;
                }
            }
        });
    ASSERT_TRUE(waitFor([&] { return connected.load() == 10; }, 120000));
    std::string reply;
    const bool served = waitFor([&] {
        LanClient slicer(port);
        reply = slicer.command("~M17\r\n");
        return reply == "CMD M17 Received.\r\nok\r\n";
    }, 120000);
    EXPECT_TRUE(served) << reply;
    EXPECT_TRUE(waitFor([&] { return closed.load() == 10; }, 120000)) << closed.load();
    stop = true;
    for (std::thread& t : tricklers)
        t.join();
}

// A client that finishes its commands keeps its connection past the limit.
TEST_F(Lan, AClientThatSendsWholeCommandsKeepsItsConnection)
{
    // Far above a stall of this thread between two commands on a busy machine.
    const int limitMs = 5000;
    server->setConnectionLimitMs(limitMs);
    LanClient c(port);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(2 * limitMs);
    while (std::chrono::steady_clock::now() < end) {
        ASSERT_EQ(c.command("~M105\r\n").rfind("CMD M105 Received.\r\n", 0), 0u);
        // Its next command comes well within the limit.
        EXPECT_FALSE(c.closedByPeer(300));
    }
}

// Bytes that never end a line do not keep a connection past the limit,
// however fast they come.
TEST_F(Lan, AClientThatFloodsBytesWithoutALineEndIsClosed)
{
    server->setConnectionLimitMs(300);
    LanClient c(port);
    const std::string junk(4096, 'x');
    EXPECT_TRUE(waitFor([&] { return !c.send(junk); }, 120000));
}

TEST_F(Lan, UnmatchedTextIsBoundedAndTheNextCommandIsServed)
{
    LanClient c(port);
    const std::string junk(200000, 'x');
    ASSERT_TRUE(c.send(junk));
    EXPECT_EQ(c.command("\n~M17\r\n"), "CMD M17 Received.\r\nok\r\n");
}

// TCP keeps no message boundaries: a command is taken once its whole line has
// arrived, however its bytes were cut.
TEST_F(Lan, ACommandIsAWholeLineHoweverItsBytesArrive)
{
    const std::string data = "G28\r\nG1 X1\r\n";
    const std::string m28 = "~M28 " + std::to_string(data.size()) + " 0:/user/abc.gcode\r\n";
    for (size_t cut = 1; cut < m28.size(); ++cut) {
        SCOPED_TRACE(cut);
        LanClient c(port);
        ASSERT_TRUE(c.send(m28.substr(0, cut)));
        // Nothing is answered (nor run) before the line has ended.
        EXPECT_EQ(c.readBytes(1, 20), "");
        EXPECT_EQ(c.command(m28.substr(cut)), "CMD M28 Received.\r\nWriting to file: /data/model/abc.gcode\r\nok\r\n");
        ASSERT_TRUE(c.send(data));
        ASSERT_TRUE(spinUntil([&] { return sigs->progress == int64_t(data.size()); }));
        const std::string m29 = "~M29\r\n";
        ASSERT_TRUE(c.send(m29.substr(0, cut % m29.size())));
        EXPECT_EQ(c.command(m29.substr(cut % m29.size())), "CMD M29 Received.\r\nDone saving file.\r\nok\r\n");
        EXPECT_EQ(readFile(model + "/abc.gcode"), data);
        sigs->progress = 0;
    }
    // A code cut after its first digit is not a shorter code.
    LanClient c(port);
    ASSERT_TRUE(c.send("~M1"));
    EXPECT_EQ(c.readBytes(1, 20), "");
    EXPECT_EQ(c.command("7\r\n"), "CMD M17 Received.\r\nok\r\n");
}

// Every command of a write is answered, in order; the bytes that follow an
// M28 line in its write are that upload's.
TEST_F(Lan, CommandsGluedInOneWriteAreEachAnswered)
{
    LanClient c(port);
    ASSERT_TRUE(c.send("~M17\r\n~M18 X\r\njunk line\n~G90\r\n"));
    EXPECT_EQ(c.readReply(), "CMD M17 Received.\r\nok\r\n");
    EXPECT_EQ(c.readReply(), "CMD M18 Received.\r\nok\r\n");
    EXPECT_EQ(c.readReply(), "CMD G90 Received.\r\nok\r\n");
    EXPECT_EQ(c.command("~M20 A\r\n"), "CMD M20  A\r\n Received.\r\nok\r\n");

    ASSERT_TRUE(c.send("~M17\r\n~M28 6 0:/user/glued.g\r\nG28\nM1"));
    EXPECT_EQ(c.readReply(), "CMD M17 Received.\r\nok\r\n");
    EXPECT_EQ(c.readReply(), "CMD M28 Received.\r\nWriting to file: /data/model/glued.g\r\nok\r\n");
    ASSERT_TRUE(spinUntil([&] { return sigs->progress == 6; }));
    EXPECT_EQ(c.command("~M29\r\n"), "CMD M29 Received.\r\nDone saving file.\r\nok\r\n");
    EXPECT_EQ(readFile(model + "/glued.g"), "G28\nM1");
}

// The bound on a command line is one rule, however the line's bytes arrive:
// a line longer than it is dropped whole (the next command is answered), one
// of its length is answered.
void Lan::checkLineBound()
{
    const size_t bound = qmsdk::NetworkServer::kMaxPendingText;
    auto m115Line = [](size_t length) { return "~M115 " + std::string(length - 8, 'x') + "\r\n"; };
    const struct {
        size_t length;
        size_t piece; // bytes per write
        bool answered;
    } cases[] = {
        {bound, bound, true},      {bound, 1000, true},        {bound, 1, true},
        {bound + 1, bound + 1, false}, {bound + 1, 1000, false},
        {12000, 12000, false},     {12000, 1000, false},       {12000, 1, false},
    };
    LanClient c(port);
    for (const auto& t : cases) {
        SCOPED_TRACE(std::to_string(t.length) + " bytes in writes of " + std::to_string(t.piece));
        const std::string line = m115Line(t.length);
        ASSERT_EQ(line.size(), t.length);
        for (size_t at = 0; at < line.size(); at += t.piece)
            ASSERT_TRUE(c.send(line.substr(at, t.piece)));
        ASSERT_TRUE(c.send("~M17\r\n"));
        if (t.answered) {
            EXPECT_EQ(c.readReply().rfind("CMD M115 Received.\r\n", 0), 0u);
        }
        EXPECT_EQ(c.readReply(), "CMD M17 Received.\r\nok\r\n");
    }
}

TEST_F(Lan, ALineOverTheBoundIsDroppedHoweverItsBytesArrive)
{
    checkLineBound();
}

// ---------------------------------------------------------------------------
// Uploads

// An upload is exactly the size its M28 declared: the bytes after it in the
// same write are the next commands, answered as such.
TEST_F(Lan, AnM29GluedToTheLastBytesEndsTheUploadAndIsAnswered)
{
    LanClient c(port);
    for (const size_t size : {size_t(1), size_t(6), size_t(4095), size_t(4096), size_t(4097), size_t(3000000)}) {
        SCOPED_TRACE(size);
        const std::string data = randomBytes(size, unsigned(size));
        const std::string name = "glued" + std::to_string(size) + ".gcode";
        ASSERT_EQ(c.command("~M28 " + std::to_string(size) + " 0:/user/" + name + "\r\n"),
                  "CMD M28 Received.\r\nWriting to file: /data/model/" + name + "\r\nok\r\n");
        ASSERT_TRUE(c.send(data + "~M29\r\n~M17\r\n"));
        ASSERT_EQ(c.readReply(), "CMD M29 Received.\r\nDone saving file.\r\nok\r\n");
        EXPECT_EQ(c.readReply(), "CMD M17 Received.\r\nok\r\n");
        EXPECT_TRUE(readFile(model + "/" + name) == data);
    }
}

// Uploads of 1 B to 5 MiB whose data and M29 are cut at random points, one
// cut always within a few bytes of the data's end: each is saved byte for
// byte and its M29 answered.
TEST_F(Lan, UploadsCutAtRandomPointsWithTheirM29AreByteIdentical)
{
    std::mt19937 gen(60);
    LanClient c(port);
    for (int i = 0; i < 24; ++i) {
        const size_t size =
            i == 0 ? size_t(5 * 1024 * 1024)
                   : std::max<size_t>(1, size_t(std::pow(2.0, std::uniform_real_distribution<double>(0, 22.3)(gen))));
        const std::string data = randomBytes(size, unsigned(gen()));
        const std::string stream = data + "~M29\r\n";
        std::vector<size_t> cuts{0, stream.size()};
        const long nearEnd = long(size) + std::uniform_int_distribution<long>(-8, 5)(gen);
        if (nearEnd > 0 && nearEnd < long(stream.size()))
            cuts.push_back(size_t(nearEnd));
        const int extra = std::uniform_int_distribution<int>(0, 6)(gen);
        for (int k = 0; k < extra; ++k)
            cuts.push_back(std::uniform_int_distribution<size_t>(1, stream.size() - 1)(gen));
        std::sort(cuts.begin(), cuts.end());
        cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
        std::string trace = std::to_string(size) + " bytes, cut at";
        for (const size_t at : cuts)
            trace += " " + std::to_string(at);
        SCOPED_TRACE(trace);

        const std::string name = "cut" + std::to_string(i) + ".gcode";
        ASSERT_EQ(c.command("~M28 " + std::to_string(size) + " 0:/user/" + name + "\r\n"),
                  "CMD M28 Received.\r\nWriting to file: /data/model/" + name + "\r\nok\r\n");
        for (size_t k = 0; k + 1 < cuts.size(); ++k)
            ASSERT_TRUE(c.send(stream.substr(cuts[k], cuts[k + 1] - cuts[k])));
        ASSERT_EQ(c.readReply(), "CMD M29 Received.\r\nDone saving file.\r\nok\r\n");
        EXPECT_TRUE(readFile(model + "/" + name) == data);
    }
}

// An upload of 0 bytes is whole at its M28: its M29 saves an empty file and
// is answered, in a write of its own or glued to the M28 and what follows.
void Lan::checkZeroByteUploads()
{
    LanClient c(port);
    EXPECT_EQ(c.command("~M28 0 0:/user/empty.gcode\r\n"),
              "CMD M28 Received.\r\nWriting to file: /data/model/empty.gcode\r\nok\r\n");
    EXPECT_EQ(c.command("~M29\r\n"), "CMD M29 Received.\r\nDone saving file.\r\nok\r\n");
    EXPECT_TRUE(QFileInfo(QString::fromStdString(model + "/empty.gcode")).isFile());
    EXPECT_EQ(readFile(model + "/empty.gcode"), "");

    ASSERT_TRUE(c.send("~M28 0 0:/user/empty2.gcode\r\n~M29\r\n~M115\r\n"));
    EXPECT_EQ(c.readReply(), "CMD M28 Received.\r\nWriting to file: /data/model/empty2.gcode\r\nok\r\n");
    EXPECT_EQ(c.readReply(), "CMD M29 Received.\r\nDone saving file.\r\nok\r\n");
    EXPECT_EQ(c.readReply().rfind("CMD M115 Received.\r\n", 0), 0u);
    EXPECT_EQ(storeEntries(), (std::vector<std::string>{"empty.gcode", "empty2.gcode", "history", "queue"}));
    ASSERT_TRUE(spinUntil([&] { return sigs->ended == 2; }));
    EXPECT_EQ(sigs->started, 2);
    EXPECT_EQ(server->getState(), 0);
}

TEST_F(Lan, AZeroByteUploadIsWholeAtItsM28)
{
    checkZeroByteUploads();
}

TEST_F(Lan, TwentyMegabyteUploadIsByteExactWhileAnotherClientIsServed)
{
    const std::string data = randomBytes(20 * 1024 * 1024, 7);
    LanClient up(port);
    LanClient other(port);
    EXPECT_EQ(up.command("~M28 " + std::to_string(data.size()) + " 0:/user/big part.gcode\r\n"),
              "CMD M28 Received.\r\nWriting to file: /data/model/big part.gcode\r\nok\r\n");
    std::thread sender([&] { up.send(data); });
    // The other client keeps being answered while the upload runs, and its
    // bytes are never taken as file data.
    int answered = 0;
    for (int i = 0; i < 50; ++i)
        answered += other.command("~M105\r\n").rfind("CMD M105 Received.\r\n", 0) == 0;
    sender.join();
    EXPECT_EQ(answered, 50);
    ASSERT_TRUE(spinUntil([&] { return sigs->progress == int64_t(data.size()); }));
    EXPECT_EQ(up.command("~M29\r\n"), "CMD M29 Received.\r\nDone saving file.\r\nok\r\n");
    EXPECT_EQ(readFile(model + "/big part.gcode"), data);
    EXPECT_EQ(storeEntries(), (std::vector<std::string>{"big part.gcode", "history", "queue"}));
    spinUntil([&] { return sigs->ended >= 1 && sigs->progress == int64_t(data.size()); });
    EXPECT_EQ(sigs->started, 1);
    EXPECT_EQ(sigs->ended, 1);
    EXPECT_EQ(sigs->announced, int64_t(data.size()));
    EXPECT_EQ(server->getState(), 0);
    // And it can be printed.
    EXPECT_EQ(commandServing(up, "~M23 0:/user/big part.gcode\r\n"),
              "CMD M23 Received.\r\nFile opened: big part.gcode Size: 20971520\r\nFile selected\r\nok\r\n");
    spinUntil([&] { return !sigs->printFiles.isEmpty(); });
    EXPECT_EQ(sigs->printFiles, QStringList{"/data/model/big part.gcode"});
}

TEST_F(Lan, AClientVanishingMidUploadLeavesNoFileAndFreesTheServer)
{
    writeFile(model + "/part.gx", "older file");
    {
        LanClient up(port);
        ASSERT_EQ(up.command("~M28 1000 0:/user/part.gx\r\n"),
                  "CMD M28 Received.\r\nWriting to file: /data/model/part.gx\r\nok\r\n");
        ASSERT_TRUE(up.send(std::string(500, 'a')));
        ASSERT_TRUE(spinUntil([&] { return sigs->progress == 500; }));
    }
    ASSERT_TRUE(spinUntil([&] { return sigs->ended == 1; }));
    EXPECT_EQ(server->getState(), 0);
    EXPECT_EQ(readFile(model + "/part.gx"), "older file");
    EXPECT_EQ(storeEntries(), (std::vector<std::string>{"history", "part.gx", "queue"}));
    EXPECT_TRUE(rig.printer->transferFileName().isEmpty());
    LanClient next(port);
    EXPECT_EQ(next.command("~M28 3 0:/user/part.gx\r\n"),
              "CMD M28 Received.\r\nWriting to file: /data/model/part.gx\r\nok\r\n");
    ASSERT_TRUE(next.send("abc"));
    ASSERT_TRUE(spinUntil([&] { return sigs->progress == 3; }));
    EXPECT_EQ(next.command("~M29\r\n"), "CMD M29 Received.\r\nDone saving file.\r\nok\r\n");
    EXPECT_EQ(readFile(model + "/part.gx"), "abc");
}

// The bytes past an upload's declared size begin the next line: when that
// line is no command, the data ran past its size and the upload is not saved.
// An M29 glued to the extra bytes (no line end between them) is still the
// client's M29 and is answered, so the client never waits for its time-out.
TEST_F(Lan, AnUploadLongerThanAnnouncedIsNotSaved)
{
    const std::string notAviable = "CMD M29 Received.\r\nFile Is Not Aviable\r\nok\r\n";
    const struct {
        std::string afterM28;
        std::string replies; // before the M17's
    } cases[] = {
        {"abcdefgh~M29\r\n", notAviable},
        {"abcdXYZ~M29\r\n", notAviable},
        {"abcdefgh\n~M29\r\n", notAviable},
        {"abcd\r\n~M29\r\n", notAviable},
    };
    LanClient up(port);
    for (const auto& t : cases) {
        SCOPED_TRACE(t.afterM28);
        ASSERT_EQ(up.command("~M28 4 0:/user/long.g\r\n"),
                  "CMD M28 Received.\r\nWriting to file: /data/model/long.g\r\nok\r\n");
        ASSERT_TRUE(up.send(t.afterM28 + "~M17\r\n"));
        EXPECT_EQ(up.readReply(), t.replies.empty() ? "CMD M17 Received.\r\nok\r\n" : t.replies);
        if (!t.replies.empty()) {
            EXPECT_EQ(up.readReply(), "CMD M17 Received.\r\nok\r\n");
        }
        EXPECT_EQ(up.command("~M29\r\n"), notAviable);
        EXPECT_EQ(storeEntries(), (std::vector<std::string>{"history", "queue"}));
        EXPECT_TRUE(spinUntil([&] { return sigs->progress == 4; }));
    }
}

TEST_F(Lan, ASecondUploadWhileOneRunsIsRefusedAndTheFirstGoesOn)
{
    LanClient a(port), b(port);
    ASSERT_FALSE(a.command("~M28 6 0:/user/a.g\r\n").empty());
    EXPECT_EQ(b.command("~M28 6 0:/user/b.g\r\n"), "CMD M28 Received.\r\nopen failed, File: /data/model/b.g\r\nok\r\n");
    ASSERT_TRUE(a.send("G28\nM1"));
    ASSERT_TRUE(spinUntil([&] { return sigs->progress == 6; }));
    EXPECT_EQ(a.command("~M29\r\n"), "CMD M29 Received.\r\nDone saving file.\r\nok\r\n");
    EXPECT_EQ(readFile(model + "/a.g"), "G28\nM1");
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(model + "/b.g")));
}

// A refused M28 began no transfer and ends none: the window hears of no
// transfer end (it would close whatever popup it took for the transfer's).
// The upload that follows shows that every earlier signal has arrived.
TEST_F(Lan, ARefusedM28EndsNoTransfer)
{
    LanClient c(port);
    ASSERT_TRUE(c.send("~M28 junk\r\n"));
    EXPECT_EQ(c.readUntil("Received.\r\n"), "CMD M28 Received.\r\n");
    EXPECT_EQ(c.command("~M28 5 0:/user/../x.gx\r\n"), "CMD M28 Received.\r\nopen failed, File: /data/model/../x.gx\r\nok\r\n");
    EXPECT_EQ(c.command("~M28 5 0:/user/nofolder/x.gx\r\n"),
              "CMD M28 Received.\r\nopen failed, File: /data/model/nofolder/x.gx\r\nok\r\n");
    EXPECT_EQ(c.command("~M28 3 0:/user/b.g\r\n"), "CMD M28 Received.\r\nWriting to file: /data/model/b.g\r\nok\r\n");
    ASSERT_TRUE(spinUntil([&] { return sigs->started == 1; }));
    EXPECT_EQ(sigs->ended, 0);
}

// An M23 the gate refuses (a job runs, the power-loss question waits) is
// answered as a file that cannot be printed, and asks for no print.
TEST_F(Lan, AnM23TheGateRefusesIsAnsweredAsSuch)
{
    writeFile(model + "/part.gx", "G28\n");
    LanClient c(port);
    WorkGate::setResumeQuestionOpen(true);
    EXPECT_EQ(commandServing(c, "~M23 0:/user/part.gx\r\n"),
              "CMD M23 Received.\r\nopen failed, File: part.gx\r\nprinter is busy\r\nok\r\n");
    WorkGate::setResumeQuestionOpen(false);
    EXPECT_EQ(commandServing(c, "~M23 0:/user/part.gx\r\n"),
              "CMD M23 Received.\r\nFile opened: part.gx Size: 4\r\nFile selected\r\nok\r\n");
    ASSERT_TRUE(spinUntil([&] { return !sigs->printFiles.isEmpty(); }));
    EXPECT_EQ(sigs->printFiles, QStringList{"/data/model/part.gx"});
}

// An M23 of a file that is not there or holds nothing prints nothing: the
// slicer is answered with the error the screen shows, never "File selected".
TEST_F(Lan, AnM23OfAMissingOrEmptyFileIsAnError)
{
    writeFile(model + "/empty.gx", "");
    LanClient c(port);
    for (const char* name : {"empty.gx", "gone.gx"})
        EXPECT_EQ(commandServing(c, "~M23 0:/user/" + std::string(name) + "\r\n"),
                  "CMD M23 Received.\r\nopen failed, File: " + std::string(name) + "\r\nFile Error\r\nok\r\n");
    ASSERT_TRUE(spinUntil([&] { return sigs->fileErrors.size() >= 2; }));
    EXPECT_EQ(sigs->fileErrors, (std::vector<int>{1, 1}));
    EXPECT_TRUE(sigs->printFiles.isEmpty());
}

// An upload belongs to the connection that announced it: another client's
// M29 or malformed M28 neither ends it nor deletes its data, and the window
// hears of no end until the uploader's own M29.
TEST_F(Lan, AnotherClientsM29OrBadM28LeavesAnUploadAlone)
{
    const std::string data = randomBytes(1000, 3);
    LanClient a(port), b(port);
    ASSERT_EQ(a.command("~M28 1000 0:/user/cross1.gx\r\n"),
              "CMD M28 Received.\r\nWriting to file: /data/model/cross1.gx\r\nok\r\n");
    ASSERT_TRUE(a.send(data.substr(0, 500)));
    ASSERT_TRUE(spinUntil([&] { return sigs->progress == 500; }));
    EXPECT_EQ(b.command("~M29\r\n"), "CMD M29 Received.\r\nFile Is Not Aviable\r\nok\r\n");
    EXPECT_EQ(b.command("~M28 12 0:/user/\r\n"), "CMD M28 Received.\r\nopen failed, File: /data/model/\r\nok\r\n");
    EXPECT_EQ(partsBeside(model + "/cross1.gx").size(), 1);
    ASSERT_TRUE(a.send(data.substr(500)));
    ASSERT_TRUE(spinUntil([&] { return sigs->progress == 1000; }));
    EXPECT_EQ(sigs->ended, 0);
    EXPECT_EQ(a.command("~M29\r\n"), "CMD M29 Received.\r\nDone saving file.\r\nok\r\n");
    EXPECT_EQ(readFile(model + "/cross1.gx"), data);
    EXPECT_EQ(storeEntries(), (std::vector<std::string>{"cross1.gx", "history", "queue"}));
    ASSERT_TRUE(spinUntil([&] { return sigs->ended == 1; }));
    EXPECT_EQ(sigs->started, 1);
}

// Between its last byte and its M29 an upload is still its sender's: another
// client's M28 in that gap is refused, and is served once the M29 is in.
TEST_F(Lan, AWholeUploadWaitsForItsOwnM29)
{
    LanClient a(port), b(port);
    ASSERT_FALSE(a.command("~M28 6 0:/user/a.g\r\n").empty());
    ASSERT_TRUE(a.send("G28\nM1"));
    ASSERT_TRUE(spinUntil([&] { return sigs->progress == 6; }));
    EXPECT_EQ(b.command("~M28 3 0:/user/b.g\r\n"), "CMD M28 Received.\r\nopen failed, File: /data/model/b.g\r\nok\r\n");
    EXPECT_EQ(a.command("~M105\r\n").rfind("CMD M105 Received.\r\n", 0), 0u); // other commands keep it
    EXPECT_EQ(a.command("~M29\r\n"), "CMD M29 Received.\r\nDone saving file.\r\nok\r\n");
    EXPECT_EQ(readFile(model + "/a.g"), "G28\nM1");
    EXPECT_EQ(storeEntries(), (std::vector<std::string>{"a.g", "history", "queue"}));
    EXPECT_EQ(b.command("~M28 3 0:/user/b.g\r\n"), "CMD M28 Received.\r\nWriting to file: /data/model/b.g\r\nok\r\n");
    ASSERT_TRUE(b.send("G90"));
    ASSERT_TRUE(spinUntil([&] { return sigs->progress == 3; }));
    EXPECT_EQ(b.command("~M29\r\n"), "CMD M29 Received.\r\nDone saving file.\r\nok\r\n");
    EXPECT_EQ(readFile(model + "/b.g"), "G90");
    EXPECT_EQ(storeEntries(), (std::vector<std::string>{"a.g", "b.g", "history", "queue"}));
}

// A sender that leaves after its last byte but before its M29 takes its
// partial file with it, and the window is told the transfer ended.
TEST_F(Lan, AClientVanishingBeforeItsM29LeavesNoPartialFile)
{
    {
        LanClient a(port);
        ASSERT_FALSE(a.command("~M28 6 0:/user/gone.g\r\n").empty());
        ASSERT_TRUE(a.send("G28\nM1"));
        ASSERT_TRUE(spinUntil([&] { return sigs->progress == 6; }));
    }
    ASSERT_TRUE(spinUntil([&] { return sigs->ended == 1; }));
    EXPECT_EQ(storeEntries(), (std::vector<std::string>{"history", "queue"}));
    EXPECT_TRUE(rig.printer->transferFileName().isEmpty());
    LanClient next(port);
    EXPECT_EQ(next.command("~M28 3 0:/user/next.g\r\n"),
              "CMD M28 Received.\r\nWriting to file: /data/model/next.g\r\nok\r\n");
}

// A whole upload whose sender stays connected but never sends M29 is stale
// once it has waited as long as the window's watchdog: its partial file goes
// (its own connection drops it, or the next M28 from another client), that
// M28 is served; the late M29 of the first sender then changes nothing.
TEST_F(Lan, AStaleWholeUploadGivesWayToAnotherClientsM28)
{
    listener->setStaleUploadMs(600000);
    LanClient a(port), b(port);
    ASSERT_FALSE(a.command("~M28 6 0:/user/a.g\r\n").empty());
    ASSERT_TRUE(a.send("G28\nM1"));
    ASSERT_TRUE(spinUntil([&] { return sigs->progress == 6; }));
    EXPECT_EQ(b.command("~M28 3 0:/user/b.g\r\n"), "CMD M28 Received.\r\nopen failed, File: /data/model/b.g\r\nok\r\n");
    // Stale now: its own connection drops it (the limit goes back up
    // before b's upload, which would be stale at once too).
    listener->setStaleUploadMs(0);
    ASSERT_TRUE(spinUntil([&] { return sigs->ended == 1; }));
    listener->setStaleUploadMs(600000);
    EXPECT_EQ(b.command("~M28 3 0:/user/b.g\r\n"), "CMD M28 Received.\r\nWriting to file: /data/model/b.g\r\nok\r\n");
    EXPECT_EQ(storeEntries().size(), 3u);
    EXPECT_EQ(partsBeside(model + "/b.g").size(), 1);
    ASSERT_TRUE(spinUntil([&] { return sigs->ended == 1 && sigs->started == 2; }));
    EXPECT_EQ(a.command("~M29\r\n"), "CMD M29 Received.\r\nFile Is Not Aviable\r\nok\r\n");
    ASSERT_TRUE(b.send("G90"));
    ASSERT_TRUE(spinUntil([&] { return sigs->progress == 3; }));
    EXPECT_EQ(b.command("~M29\r\n"), "CMD M29 Received.\r\nDone saving file.\r\nok\r\n");
    EXPECT_EQ(storeEntries(), (std::vector<std::string>{"b.g", "history", "queue"}));
}

// An upload that stops moving (a byte now and then is not moving) gives way
// to another client's M28 once it has been stalled as long as the window's
// watchdog waits; its partial file goes, the other's upload is saved.
TEST_F(Lan, AnUploadThatStopsMovingGivesWayToAnotherClient)
{
    listener->setStaleUploadMs(1000);
    LanClient a(port), b(port);
    ASSERT_EQ(a.command("~M28 100000 0:/user/slow.g\r\n"),
              "CMD M28 Received.\r\nWriting to file: /data/model/slow.g\r\nok\r\n");
    ASSERT_TRUE(a.send(std::string(10, 'x')));
    ASSERT_TRUE(spinUntil([&] { return sigs->progress == 10; }));
    std::atomic<bool> stop{false};
    std::thread trickle([&] {
        while (!stop.load() && a.send("x"))
            a.closedByPeer(100); // the pace of the trickle
    });
    std::string reply;
    const bool served = waitFor([&] {
        reply = b.command("~M28 3 0:/user/b.g\r\n");
        return reply == "CMD M28 Received.\r\nWriting to file: /data/model/b.g\r\nok\r\n";
    }, 120000);
    stop = true;
    trickle.join();
    ASSERT_TRUE(served) << reply;
    ASSERT_TRUE(b.send("G90"));
    ASSERT_TRUE(spinUntil([&] { return sigs->progress == 3; }));
    EXPECT_EQ(b.command("~M29\r\n"), "CMD M29 Received.\r\nDone saving file.\r\nok\r\n");
    EXPECT_EQ(storeEntries(), (std::vector<std::string>{"b.g", "history", "queue"}));
}

// An upload that trickles (a byte now and then, never a kilobyte within the
// stale limit) gives its name back by itself, with no other client asking
// for it: its partial file goes and the window hears that the transfer
// ended, while the sender goes on trickling on a connection the server
// keeps. The trickle used to hold the name, the upload and the cloud's
// "busy" for as long as its bytes came within the connection's limit.
TEST_F(Lan, AnUploadThatTricklesGivesItsNameBackByItself)
{
    listener->setStaleUploadMs(1000);
    LanClient a(port);
    ASSERT_EQ(a.command("~M28 100000 0:/user/slow.g\r\n"),
              "CMD M28 Received.\r\nWriting to file: /data/model/slow.g\r\nok\r\n");
    ASSERT_TRUE(a.send(std::string(10, 'x')));
    ASSERT_TRUE(spinUntil([&] { return sigs->progress == 10; }));
    const QString target = QString::fromStdString(model + "/slow.g");
    EXPECT_TRUE(storeNameHeld(target));
    std::atomic<bool> stop{false};
    std::atomic<int> sent{0};
    std::thread trickle([&] {
        while (!stop.load() && a.send("x")) {
            ++sent;
            a.closedByPeer(100); // the pace of the trickle
        }
    });
    const bool ended = spinUntil([&] { return sigs->ended == 1; });
    // The trickle goes on past the end: its bytes no longer count.
    const int sentAtEnd = sent.load();
    const bool wentOn = spinUntil([&] { return sent.load() >= sentAtEnd + 3; });
    stop = true;
    trickle.join();
    ASSERT_TRUE(ended) << "the trickling upload still holds its name";
    EXPECT_TRUE(wentOn);
    EXPECT_FALSE(storeNameHeld(target));
    EXPECT_EQ(partsBeside(model + "/slow.g").size(), 0);
    EXPECT_TRUE(rig.printer->transferFileName().isEmpty());
    EXPECT_EQ(server->getState(), 0);
    // The connection serves commands again; its late M29 saves nothing.
    EXPECT_EQ(a.command("\n~M29\r\n"), "CMD M29 Received.\r\nFile Is Not Aviable\r\nok\r\n");
    EXPECT_EQ(storeEntries(), (std::vector<std::string>{"history", "queue"}));
}

// Client text echoed in a reply comes without control bytes: a name or a
// line cannot split the reply nor forge lines of it.
TEST_F(Lan, RepliesEchoClientTextWithoutControlBytes)
{
    LanClient c(port);
    const struct {
        std::string line;
        std::string reply;
    } cases[] = {
        {"~M28 3 0:/user/x\ry.gx\r\n", "CMD M28 Received.\r\nopen failed, File: /data/model/xy.gx\r\nok\r\n"},
        {"~M28 3 0:/user/a\x1b[2Jb\x7f.gx\r\n",
         "CMD M28 Received.\r\nopen failed, File: /data/model/a[2Jb.gx\r\nok\r\n"},
        {"~M23 0:/user/p\rq\x01.gx\r\n", "CMD M23 Received.\r\nopen failed, File: pq.gx\r\nFile Error\r\nok\r\n"},
        {"~M999 a\rb\r\nok\r\nforged\r\n", "CMD M999  ab\r\n Received.\r\nok\r\n"},
        {"~M998 \x1b\t\n", "CMD M998  \n Received.\r\nok\r\n"},
    };
    for (const auto& k : cases) {
        ASSERT_TRUE(c.send(k.line));
        EXPECT_EQ(c.readBytes(k.reply.size()), k.reply) << k.line;
        // Nothing else follows: the next reply is the next command's.
        EXPECT_EQ(c.command("~M17\r\n"), "CMD M17 Received.\r\nok\r\n") << k.line;
    }
}

// A NUL in a name would cut it short: the name is refused, nothing stored.
TEST_F(Lan, ANameHoldingNulIsRefused)
{
    LanClient c(port);
    const std::string reply = c.command(std::string("~M28 3 0:/user/x\0y.gx\r\n", 23));
    EXPECT_EQ(reply.rfind("CMD M28 Received.\r\nopen failed, File: ", 0), 0u) << reply;
    EXPECT_EQ(server->getState(), 0);
    EXPECT_EQ(c.command("~M105\r\n").rfind("CMD M105 Received.\r\n", 0), 0u);
    EXPECT_EQ(storeEntries(), (std::vector<std::string>{"history", "queue"}));
}

// The server's start removes nothing: the start-up's one clean-up
// (FileManager::removeLeftoverTemporaries, before any road starts) takes the
// unfinished files of every road, an upload's among them, and only those. The
// server's start used to remove every hidden ".part" below the model store,
// in its subfolders and behind links too, while an upload's own partial file
// was not one the start-up's clean-up knows.
TEST(LanStartUp, TheServerRemovesNothingAndItsPartialFileIsTheStartUpsToRemove)
{
    PrintRig rig;
    ASSERT_TRUE(rig.start());
    const std::string model = rig.sim.path("/data/model");
    const std::string elsewhere = rig.sim.path("/data/keep");
    QDir().mkpath(QString::fromStdString(model + "/sub"));
    QDir().mkpath(QString::fromStdString(elsewhere));
    ASSERT_TRUE(QFile::link(QString::fromStdString(elsewhere), QString::fromStdString(model + "/linked")));
    writeFile(model + "/sub/.deep.g.part", "a file of the folder's own");
    writeFile(elsewhere + "/.notes.part", "not the store's");
    ServerListener listener(nullptr);
    EXPECT_EQ(readFile(model + "/sub/.deep.g.part"), "a file of the folder's own");
    EXPECT_EQ(readFile(elsewhere + "/.notes.part"), "not the store's");

    // An upload a power cut ends leaves its partial file behind: one the
    // start-up's clean-up takes.
    qRegisterMetaType<int64_t>("int64_t");
    qmsdk::NetworkServer server("127.0.0.1", 0, false);
    server.setListener(&listener);
    ASSERT_EQ(server.start(), 0);
    int64_t received = 0;
    QObject ctx;
    QObject::connect(&listener, &ServerListener::sig_fileTransferProcessUpdated, &ctx,
                     [&](int64_t now, int64_t) { received = now; });
    LanClient c(server.boundPort());
    ASSERT_EQ(c.command("~M28 10 0:/user/cube.gx\r\n"),
              "CMD M28 Received.\r\nWriting to file: /data/model/cube.gx\r\nok\r\n");
    ASSERT_TRUE(c.send("G28\n"));
    ASSERT_TRUE(spinUntil([&] { return received == 4; }));
    const QStringList partial = QDir(QString::fromStdString(model)).entryList({".cube.gx*"}, QDir::Files | QDir::Hidden);
    ASSERT_EQ(partial.size(), 1);
    EXPECT_EQ(qmsdk::FileManager::removeLeftoverTemporaries(model), std::vector<std::string>{partial[0].toStdString()});
    server.stop();
}

// An upload that meets a full disk (another road filled it after the M28)
// stops at the first write that fails: its partial file goes at once, the
// operator is told the storage is full, the rest of the declared bytes are
// still the upload's (never read as commands), and the M29 says "storage
// full". It used to go on writing ("Write To File Fail" once a block), and
// the client heard only "File Is Not Aviable".
TEST_F(Lan, AnUploadThatMeetsAFullDiskStopsAndSaysSo)
{
    SmallDisk disk(model, 256);
    if (!disk.mounted())
        GTEST_SKIP() << "needs root for a private tmpfs";
    const std::string data = randomBytes(160 * 1024, 5);
    LanClient c(port);
    ASSERT_EQ(c.command("~M28 " + std::to_string(data.size()) + " 0:/user/big.gx\r\n"),
              "CMD M28 Received.\r\nWriting to file: /data/model/big.gx\r\nok\r\n");
    writeFile(model + "/filler", std::string(256 * 1024, 'f'));
    ASSERT_TRUE(c.send(data));
    ASSERT_TRUE(spinUntil([&] { return sigs->progress == int64_t(data.size()); }));
    EXPECT_EQ(storeEntries(), std::vector<std::string>{"filler"});
    EXPECT_EQ(c.command("~M29\r\n"), "CMD M29 Received.\r\nstorage full\r\nok\r\n");
    ASSERT_TRUE(spinUntil([&] { return !sigs->fileErrors.empty(); }));
    EXPECT_EQ(sigs->fileErrors, std::vector<int>{0});
    const std::string logs = rig.sim.logs();
    size_t failures = 0;
    for (size_t at = logs.find("Write To File Fail"); at != std::string::npos; at = logs.find("Write To File Fail", at + 1))
        ++failures;
    EXPECT_EQ(failures, 1u);
    EXPECT_EQ(c.command("~M105\r\n").rfind("CMD M105 Received.\r\n", 0), 0u);
}

TEST_F(Lan, ALateUploadStartedNoticeDoesNotPutTheServerBackIntoDataMode)
{
    LanClient up(port);
    ASSERT_FALSE(up.command("~M28 2 0:/user/s.g\r\n").empty());
    ASSERT_TRUE(up.send("G1"));
    ASSERT_TRUE(spinUntil([&] { return sigs->progress == 2; }));
    server->setState(1); // what the main window does when the notice reaches it
    EXPECT_EQ(up.command("~M29\r\n"), "CMD M29 Received.\r\nDone saving file.\r\nok\r\n");
}

// ---------------------------------------------------------------------------
// Paths stay in the store

TEST_F(Lan, PathsFromTheLanStayInTheModelStore)
{
    const std::string outside = rig.sim.path("/data/outside");
    QDir().mkpath(QString::fromStdString(outside));
    writeFile(outside + "/secret.gx", gxFile("SMALL", "LARGEIMG"));
    ASSERT_EQ(symlink(outside.c_str(), (model + "/linkdir").c_str()), 0);
    ASSERT_EQ(symlink((outside + "/secret.gx").c_str(), (model + "/link.gx").c_str()), 0);
    const auto before = storeEntries();

    LanClient c(port);
    for (const char* line : {"~M28 5 0:/user/../outside/x.gx\r\n", "~M28 5 0:/user//etc/x.gx\r\n",
                             "~M28 5 0:/user/   \r\n", "~M28 5 0:/user/linkdir/x.gx\r\n",
                             "~M28 5 0:/user/link.gx\r\n", "~M28 5 0:/user/a/../../x.gx\r\n"}) {
        const std::string reply = c.command(line);
        EXPECT_EQ(reply.rfind("CMD M28 Received.\r\nopen failed, File: ", 0), 0u) << line << reply;
        EXPECT_EQ(server->getState(), 0) << line;
    }
    for (const char* line : {"~M23 0:/user/../outside/secret.gx\r\n", "~M23 /data/model/linkdir/secret.gx\r\n",
                             "~M23 0:/user/link.gx\r\n"}) {
        const std::string reply = c.command(line);
        EXPECT_NE(reply.find("\r\nFile Error\r\nok\r\n"), std::string::npos) << line << reply;
    }
    for (const char* line : {"~M662 /data/model/../outside/secret.gx\r\n", "~M662 /data/model/link.gx\r\n",
                             "~M662 /data/outside/secret.gx\r\n", "~M662 /etc/passwd\r\n"})
        EXPECT_EQ(c.command(line), "CMD M662 Received.\r\nFile not exists\r\nok\r\n") << line;
    spinUntil([&] { return sigs->fileErrors.size() >= 3; });
    EXPECT_TRUE(sigs->printFiles.isEmpty());
    EXPECT_EQ(storeEntries(), before);
    EXPECT_EQ(QDir(QString::fromStdString(outside)).entryList(QDir::Files | QDir::Hidden), QStringList{"secret.gx"});
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(rig.sim.path("/etc/x.gx"))));
}

// ---------------------------------------------------------------------------
// Files in use and unfinished files

// An upload never replaces a file a job prints or a record names (the
// printed copy lives in the history), and never lands in the print list's
// folders: each is refused with "open failed" and the file keeps its bytes.
// A file nobody depends on is replaced as before.
TEST_F(Lan, UploadsNeverReplaceAJobsFileNorEnterThePrintList)
{
    using namespace FILESNAMESPACE;
    for (const char* name : {"history/tube2.gcode", "resume.gcode", "cut.gcode", "quit.gcode", "free.gcode"})
        writeFile(model + "/" + name, std::string("old ") + name);
    rig.printer->setStatus(4);
    rig.printer->setPrintFileName(QString::fromStdString(model + "/history/tube2.gcode"));
    PowerOffRecord powerOff = CPowerSavingModeFile::defaultRecord();
    powerOff.PowerFlag = "ON";
    powerOff.FileName = "/data/model/resume.gcode";
    ASSERT_GT(CPowerSavingModeFile::instance()->writeFile(powerOff), 0);
    AbortQuitRecord abortQuit = CPowerAbortQuitFile::defaultRecord();
    abortQuit.AbortFlag = "ON";
    abortQuit.FileName = "/data/model/quit.gcode";
    ASSERT_GT(CPowerAbortQuitFile::instance()->writeFile(abortQuit), 0);
    {
        Config* cfg = qmsdk::Singleton<Config>::instance();
        std::lock_guard<std::recursive_mutex> lock(cfg->mutex());
        cfg->PrintingPowerOff = true;
        cfg->FileName = "/data/model/cut.gcode";
    }

    LanClient c(port);
    for (const char* name : {"history/tube2.gcode", "history/new.gcode", "queue/new.gcode", "resume.gcode",
                             "cut.gcode", "quit.gcode"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(c.command("~M28 5 0:/user/" + std::string(name) + "\r\n"),
                  "CMD M28 Received.\r\nopen failed, File: /data/model/" + std::string(name) + "\r\nok\r\n");
        EXPECT_EQ(server->getState(), 0);
    }
    for (const char* name : {"history/tube2.gcode", "resume.gcode", "cut.gcode", "quit.gcode"})
        EXPECT_EQ(readFile(model + "/" + name), std::string("old ") + name) << name;
    for (const char* folder : {"/history", "/queue"})
        EXPECT_EQ(QDir(QString::fromStdString(model + folder)).entryList(QDir::Files | QDir::Hidden),
                  QStringList(folder == std::string("/history") ? QStringList{"tube2.gcode"} : QStringList{}))
            << folder;

    EXPECT_EQ(c.command("~M28 5 0:/user/free.gcode\r\n"),
              "CMD M28 Received.\r\nWriting to file: /data/model/free.gcode\r\nok\r\n");
    ASSERT_TRUE(c.send("G1 X5"));
    ASSERT_TRUE(spinUntil([&] { return sigs->progress == 5; }));
    EXPECT_EQ(c.command("~M29\r\n"), "CMD M29 Received.\r\nDone saving file.\r\nok\r\n");
    EXPECT_EQ(readFile(model + "/free.gcode"), "G1 X5");
}

// A job that takes the file while its replacement is on the way: the upload
// is not saved and the printed file keeps its bytes.
TEST_F(Lan, AFilePrintedDuringItsUploadIsNotReplaced)
{
    writeFile(model + "/late.gcode", "old late");
    LanClient c(port);
    EXPECT_EQ(c.command("~M28 5 0:/user/late.gcode\r\n"),
              "CMD M28 Received.\r\nWriting to file: /data/model/late.gcode\r\nok\r\n");
    ASSERT_TRUE(c.send("G1 X5"));
    ASSERT_TRUE(spinUntil([&] { return sigs->progress == 5; }));
    rig.printer->setStatus(4);
    rig.printer->setPrintFileName(QString::fromStdString(model + "/late.gcode"));
    EXPECT_EQ(c.command("~M29\r\n"), "CMD M29 Received.\r\nFile Is Not Aviable\r\nok\r\n");
    EXPECT_EQ(readFile(model + "/late.gcode"), "old late");
    EXPECT_EQ(storeEntries(), (std::vector<std::string>{"history", "late.gcode", "queue"}));
}

// Another client's upload in progress, and the unfinished files of the
// clouds' downloads, are neither printed, listed, shown nor written by
// clients.
TEST_F(Lan, UnfinishedFilesAreNotThereForClients)
{
    writeFile(model + "/job.gcode.part", "G28\nG1 X1\n");     // a cloud download on its way
    writeFile(model + "/job.gcode.part.url", "https://x/y"); // and the source it remembers
    const std::string data = randomBytes(2000, 5);
    LanClient up(port), other(port);
    ASSERT_EQ(up.command("~M28 2000 0:/user/inflight.gcode\r\n"),
              "CMD M28 Received.\r\nWriting to file: /data/model/inflight.gcode\r\nok\r\n");
    ASSERT_TRUE(up.send(data.substr(0, 1000)));
    ASSERT_TRUE(spinUntil([&] { return sigs->progress == 1000; }));

    for (const char* name : {".inflight.gcode.part", "job.gcode.part", "job.gcode.part.url"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(other.command("~M23 0:/user/" + std::string(name) + "\r\n"),
                  "CMD M23 Received.\r\nopen failed, File: " + std::string(name) + "\r\nFile Error\r\nok\r\n");
        EXPECT_EQ(other.command("~M662 /data/model/" + std::string(name) + "\r\n"),
                  "CMD M662 Received.\r\nFile not exists\r\nok\r\n");
    }
    ASSERT_TRUE(other.send("~M661\r\n"));
    EXPECT_EQ(other.readBytes(24), "CMD M661 Received.\r\nok\r\n");
    const std::string listed = other.readBytes(8);
    ASSERT_EQ(listed.size(), 8u);
    EXPECT_EQ(be32(listed, 4), 0u) << "no file is listed";
    EXPECT_EQ(other.command("~M17\r\n"), "CMD M17 Received.\r\nok\r\n");
    spinUntil([&] { return sigs->fileErrors.size() >= 3; });
    EXPECT_TRUE(sigs->printFiles.isEmpty());
    EXPECT_EQ(sigs->fileErrors, std::vector<int>(3, 1));

    ASSERT_TRUE(up.send(data.substr(1000)));
    ASSERT_TRUE(spinUntil([&] { return sigs->progress == 2000; }));
    EXPECT_EQ(up.command("~M29\r\n"), "CMD M29 Received.\r\nDone saving file.\r\nok\r\n");
    EXPECT_EQ(readFile(model + "/inflight.gcode"), data);
    // Nor do uploads take such a name.
    for (const char* name : {"x.gcode.part", ".inflight.gcode.part", "job.gcode.PART"})
        EXPECT_EQ(other.command("~M28 3 0:/user/" + std::string(name) + "\r\n"),
                  "CMD M28 Received.\r\nopen failed, File: /data/model/" + std::string(name) + "\r\nok\r\n")
            << name;
    EXPECT_EQ(readFile(model + "/job.gcode.part"), "G28\nG1 X1\n");
}

// ---------------------------------------------------------------------------
// Binary replies

TEST_F(Lan, FileListLayoutFieldByField)
{
    writeFile(model + "/b.g", "G28\n");
    writeFile(model + "/a.gx", gxFile("S", "L"));
    writeFile(model + "/c.vxj.gx", "x");
    writeFile(model + "/notes.txt", "x");
    QDir().mkpath(QString::fromStdString(model + "/sub.gx"));
    struct utimbuf t;
    t.actime = t.modtime = 1000000;
    utime((model + "/b.g").c_str(), &t);
    t.actime = t.modtime = 2000000;
    utime((model + "/c.vxj.gx").c_str(), &t);
    t.actime = t.modtime = 3000000;
    utime((model + "/a.gx").c_str(), &t);

    LanClient c(port);
    ASSERT_TRUE(c.send("~M661\r\n"));
    EXPECT_EQ(c.readBytes(24), "CMD M661 Received.\r\nok\r\n");
    const std::string head = c.readBytes(8);
    EXPECT_EQ(head.substr(0, 4), std::string("\x44\xAA\xAA\x44", 4));
    EXPECT_EQ(be32(head, 4), 3u); // the ".vxj." file is counted, not listed
    for (const std::string path : {"/data/model/a.gx", "/data/model/b.g"}) {
        const std::string entry = c.readBytes(8);
        EXPECT_EQ(entry.substr(0, 4), std::string("\x3A\x3A\xA3\xA3", 4));
        ASSERT_EQ(be32(entry, 4), path.size());
        EXPECT_EQ(c.readBytes(path.size()), path);
    }
    EXPECT_EQ(c.command("~M17\r\n"), "CMD M17 Received.\r\nok\r\n"); // nothing more was sent
}

TEST_F(Lan, ThumbnailBlocks)
{
    writeFile(model + "/two.gx", gxFile("SMALLIMG", "THE-LARGE-IMAGE"));
    writeFile(model + "/one.gx", gxFile("ONLYSMALL", ""));
    writeFile(model + "/hot.gx", gxFile("S", "L", 800));
    writeFile(model + "/plain.g", "G28\n");
    QFile builtIn(QStringLiteral(":/icon/file_g"));
    ASSERT_TRUE(builtIn.open(QIODevice::ReadOnly));
    const QByteArray icon = builtIn.readAll();
    ASSERT_FALSE(icon.isEmpty());
    struct Case {
        const char* path;
        std::string image;
    };
    const Case cases[] = {
        {"/data/model/two.gx", "THE-LARGE-IMAGE"},
        {"/data/model/one.gx", "ONLYSMALL"},
        {"/data/model/hot.gx", icon.toStdString()},
        {"/data/model/plain.g", icon.toStdString()},
    };
    LanClient c(port);
    for (const Case& k : cases) {
        ASSERT_TRUE(c.send(std::string("~M662 ") + k.path + "\r\n"));
        EXPECT_EQ(c.readBytes(24), "CMD M662 Received.\r\nok\r\n") << k.path;
        const std::string head = c.readBytes(8);
        EXPECT_EQ(head.substr(0, 4), std::string("\x2A\x2A\xA2\xA2", 4));
        ASSERT_EQ(be32(head, 4), k.image.size()) << k.path;
        EXPECT_EQ(c.readBytes(k.image.size()), k.image) << k.path;
    }
}

// ---------------------------------------------------------------------------
// Binary framing of the transport

class LanBinary : public Lan {
protected:
    LanBinary() { binary = true; }
};

// A binary block: magic, sequence, length and CRC, big-endian, then the payload.
std::string block(uint32_t seq, const std::string& payload, uint32_t crc)
{
    std::string b;
    for (uint32_t v : {0x5A5AA5A5u, seq, uint32_t(payload.size()), crc})
        b += std::string{char(v >> 24), char((v >> 16) & 0xFF), char((v >> 8) & 0xFF), char(v & 0xFF)};
    return b + payload;
}

TEST_F(LanBinary, BlocksAreCheckedAndAcknowledged)
{
    LanClient c(port);
    ASSERT_FALSE(c.command("~M28 10 0:/user/bin.g\r\n").empty());
    ASSERT_TRUE(c.send(block(7, "hello", qmsdk::crc32Of("hello", 5))));
    EXPECT_EQ(c.readUntil("\r\n"), "N0007 ok.\r\n");
    ASSERT_TRUE(c.send(block(12, "junk!", 1234)));
    EXPECT_EQ(c.readUntil("\r\n"), "N00012 error.\r\n");
    ASSERT_TRUE(c.send(block(8, "", 0)));
    EXPECT_EQ(c.readUntil("\r\n"), "N0008 ok.\r\n");
    ASSERT_TRUE(c.send(block(9, "world", qmsdk::crc32Of("world", 5))));
    EXPECT_EQ(c.readUntil("\r\n"), "N0009 ok.\r\n");
    ASSERT_TRUE(spinUntil([&] { return sigs->progress == 10; }));
    EXPECT_EQ(c.command("~M29\r\n"), "CMD M29 Received.\r\nDone saving file.\r\nok\r\n");
    EXPECT_EQ(readFile(model + "/bin.g"), "helloworld");
}

// Blocks that come in the write of their M28, and an M29 in the write of the
// last block, are taken in order.
TEST_F(LanBinary, BlocksGluedToTheirCommandsAreTheUploads)
{
    LanClient c(port);
    ASSERT_TRUE(c.send("~M28 10 0:/user/glued.g\r\n" + block(1, "hello", qmsdk::crc32Of("hello", 5))));
    EXPECT_EQ(c.readReply(), "CMD M28 Received.\r\nWriting to file: /data/model/glued.g\r\nok\r\n");
    EXPECT_EQ(c.readUntil("\r\n"), "N0001 ok.\r\n");
    ASSERT_TRUE(c.send(block(2, "world", qmsdk::crc32Of("world", 5)) + "~M29\r\n"));
    EXPECT_EQ(c.readUntil("\r\n"), "N0002 ok.\r\n");
    EXPECT_EQ(c.readReply(), "CMD M29 Received.\r\nDone saving file.\r\nok\r\n");
    EXPECT_EQ(readFile(model + "/glued.g"), "helloworld");
}

TEST_F(LanBinary, AZeroByteUploadIsWholeAtItsM28)
{
    checkZeroByteUploads();
}

TEST_F(LanBinary, ALineOverTheBoundIsDroppedHoweverItsBytesArrive)
{
    checkLineBound();
}

// A block that runs past the declared size is acknowledged as received whole,
// and the upload is not saved.
TEST_F(LanBinary, ABlockPastTheDeclaredSizeIsNotSaved)
{
    LanClient c(port);
    ASSERT_FALSE(c.command("~M28 4 0:/user/long.g\r\n").empty());
    ASSERT_TRUE(c.send(block(1, "abcdefgh", qmsdk::crc32Of("abcdefgh", 8)) + "~M29\r\n"));
    EXPECT_EQ(c.readUntil("\r\n"), "N0001 ok.\r\n");
    EXPECT_EQ(c.readReply(), "CMD M29 Received.\r\nFile Is Not Aviable\r\nok\r\n");
    EXPECT_EQ(storeEntries(), (std::vector<std::string>{"history", "queue"}));
}

} // namespace
