// The link monitor inside a private network whose "eth0" has an address:
// the discovery responder follows the cable (the machine's carrier file)
// in and out, answers on eth0 with the wired status while a LAN client is
// connected, the DHCP client is restarted on each change, and the automatic
// update check runs once an address exists. A rename of the machine (on its
// screen or by a LAN client) shows in the very next discovery answer.
#include "PrinterNetMonitor.h"

#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QNetworkInterface>

#include "Config.h"
#include "LanClient.h"
#include "Printer.h"
#include "PrivateNetwork.h"
#include "QtWait.h"
#include "ServerListener.h"
#include "SimRoot.h"
#include "qmsdk/FileManager.h"
#include "qmsdk/NetworkServer.h"
#include "qmsdk/Singleton.h"

namespace ORVANE_TEST_UNIT {

// One discovery request to the broadcast port from 10.9.0.1 (by default);
// the 140-byte answer, or an empty text without one.
std::string askRecord(const char* from = "10.9.0.1", const char* to = "10.9.0.255")
{
    int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &one, sizeof one);
    struct sockaddr_in addr;
    memset(&addr, 0, sizeof addr);
    addr.sin_family = AF_INET;
    inet_aton(from, &addr.sin_addr);
    bind(fd, reinterpret_cast<struct sockaddr*>(&addr), sizeof addr);
    addr.sin_port = htons(48899);
    inet_aton(to, &addr.sin_addr);
    sendto(fd, "hi", 2, 0, reinterpret_cast<struct sockaddr*>(&addr), sizeof addr);
    struct pollfd p = {fd, POLLIN, 0};
    std::string record;
    char buf[256];
    if (poll(&p, 1, 3000) == 1 && recv(fd, buf, sizeof buf, 0) == 140)
        record.assign(buf, 140);
    close(fd);
    return record;
}

// The answer's status field, or -1 without an answer.
int askStatus()
{
    const std::string record = askRecord();
    return record.empty() ? -1 : (uint8_t(record[138]) << 8) | uint8_t(record[139]);
}

// The answer's name field up to its first zero byte, or "(no answer)".
std::string askName()
{
    const std::string record = askRecord();
    return record.empty() ? "(no answer)" : std::string(record.c_str(), strnlen(record.data(), 128));
}

int countCommands(const SimRoot& root, const std::string& what)
{
    int n = 0;
    for (const std::string& line : root.commands())
        n += line.find(what) != std::string::npos;
    return n;
}

TEST(PrinterNetMonitor, ResponderFollowsTheCable)
{
    SimRoot root;
    setenv("ORVANE_LAN_LISTEN", "0.0.0.0", 1); // the operator opened the LAN services
    if (!enterPrivateNetwork() || !addPrivateInterface("eth0", "10.9.0.1/24"))
        GTEST_SKIP() << "needs root for a private network";
    Config* cfg = qmsdk::Singleton<Config>::instance();
    cfg->load(QString::fromStdString(root.path("/opt/etc/config")));
    cfg->Automatic = true;
    const std::string carrier = root.path("/sys/class/net/eth0/carrier");
    ASSERT_EQ(std::system(("mkdir -p " + root.path("/sys/class/net/eth0")).c_str()), 0);
    writeFile(carrier, "0\n");

    Printer* printer = qmsdk::Singleton<Printer>::instance();
    printer->setSerialAbnormal(false);
    PrinterNetMonitor monitor;
    QList<int> updateResults;
    QObject::connect(&monitor, &PrinterNetMonitor::sig_updateRet, [&](QString, int code) { updateResults << code; });
    monitor.setMovePause(100);
    const int dhcpAtStart = countCommands(root, "udhcpc -i eth0");
    EXPECT_EQ(dhcpAtStart, 1);
    monitor.start();

    // The address exists, so the automatic check runs (no update client in
    // this test: it is refused, and the result is passed on).
    ASSERT_TRUE(waitForQt([&] { return !updateResults.isEmpty(); }, 120000));
    EXPECT_EQ(updateResults.first(), 0);
    EXPECT_EQ(monitor.servedInterface(), QString());

    for (int round = 0; round < 2; ++round) {
        writeFile(carrier, "1\n");
        ASSERT_TRUE(waitForQt([&] { return monitor.servedInterface() == "eth0"; }, 120000)) << round;
        monitor.setMulticastStatus(0); // a LAN client connected: the wired status
        EXPECT_EQ(askStatus(), 3);
        monitor.setMulticastStatus(1); // it left
        EXPECT_EQ(askStatus(), 0);

        writeFile(carrier, "0\n");
        ASSERT_TRUE(waitForQt([&] { return monitor.servedInterface().isEmpty(); }, 120000)) << round;
        EXPECT_EQ(askStatus(), -1);
    }
    ASSERT_TRUE(waitForQt([&] { return countCommands(root, "udhcpc -i eth0") >= dhcpAtStart + 4; }, 120000));
    monitor.requestStop();
    monitor.wait();
}

// On the simulated machine an interface named eth0 is the host's own: unless
// the operator opened the LAN services, the responder serving it answers on
// loopback only, and a request from that network goes unanswered.
TEST(PrinterNetMonitor, ResponderStaysOnLoopbackUnlessOpened)
{
    SimRoot root;
    unsetenv("ORVANE_LAN_LISTEN");
    if (!enterPrivateNetwork() || !addPrivateInterface("eth0", "10.9.0.1/24"))
        GTEST_SKIP() << "needs root for a private network";
    Config* cfg = qmsdk::Singleton<Config>::instance();
    cfg->load(QString::fromStdString(root.path("/opt/etc/config")));
    cfg->Automatic = false;
    ASSERT_EQ(std::system(("mkdir -p " + root.path("/sys/class/net/eth0")).c_str()), 0);
    writeFile(root.path("/sys/class/net/eth0/carrier"), "1\n");
    PrinterNetMonitor monitor;
    monitor.setMovePause(100);
    monitor.start();
    ASSERT_TRUE(waitForQt([&] { return monitor.servedInterface() == "eth0"; }));
    // This machine is answered (the reference that the responder runs) ...
    EXPECT_EQ(askRecord("127.0.0.1", "127.0.0.1").size(), 140u);
    // ... the network behind the host's eth0 is not.
    EXPECT_EQ(askRecord(), "");
    monitor.requestStop();
    monitor.wait();
}

// The simulated machine's own eth0 (the DHCP stand-in's lease, its cable in)
// on a host that has no interface of that name: the responder serves it all
// the same, on loopback, as it does where the host has one.
TEST(PrinterNetMonitor, ResponderAnswersOnLoopbackOnAHostWithoutEth0)
{
    SimRoot root;
    unsetenv("ORVANE_LAN_LISTEN");
    if (!enterPrivateNetwork())
        GTEST_SKIP() << "needs root for a private network";
    ASSERT_FALSE(QNetworkInterface::interfaceFromName(QStringLiteral("eth0")).isValid());
    Config* cfg = qmsdk::Singleton<Config>::instance();
    cfg->load(QString::fromStdString(root.path("/opt/etc/config")));
    cfg->Automatic = false;
    ASSERT_EQ(std::system(("mkdir -p " + root.path("/sys/class/net/eth0") + " " + root.path("/run/net")).c_str()), 0);
    writeFile(root.path("/sys/class/net/eth0/carrier"), "1\n");
    writeFile(root.path("/run/net/eth0"), "127.0.0.2\n");
    PrinterNetMonitor monitor;
    monitor.setMovePause(100);
    monitor.start();
    ASSERT_TRUE(waitForQt([&] { return monitor.servedInterface() == "eth0"; })) << root.logs();
    EXPECT_EQ(askRecord("127.0.0.1", "127.0.0.1").size(), 140u);
    EXPECT_EQ(askRecord("127.0.0.1", "127.0.0.2").size(), 140u);
    monitor.requestStop();
    monitor.wait();
}

// The monitor as the hub starts it, serving eth0; the name is changed the
// machine-name screen's way (through the hub) and a LAN client's way (M610).
TEST(PrinterNetMonitor, RenameShowsInTheNextDiscoveryAnswer)
{
    SimRoot root;
    setenv("ORVANE_LAN_LISTEN", "0.0.0.0", 1); // the operator opened the LAN services
    if (!enterPrivateNetwork() || !addPrivateInterface("eth0", "10.9.0.1/24"))
        GTEST_SKIP() << "needs root for a private network";
    Config* cfg = qmsdk::Singleton<Config>::instance();
    cfg->load(QString::fromStdString(root.path("/opt/etc/config")));
    cfg->Automatic = false;
    cfg->Camera = false;
    cfg->Name = "Shop floor";
    ASSERT_EQ(std::system(("mkdir -p " + root.path("/sys/class/net/eth0")).c_str()), 0);
    writeFile(root.path("/sys/class/net/eth0/carrier"), "1\n");

    Printer* printer = qmsdk::Singleton<Printer>::instance();
    QStringList announced;
    QObject caseOnly; // the hub outlives the case; its listeners here do not
    QObject::connect(printer, &Printer::sig_changeName, &caseOnly, [&](QString name) { announced << name; });
    ASSERT_EQ(printer->startNetMonitor(), 0);
    PrinterNetMonitor* monitor = printer->netMonitor();
    ASSERT_NE(monitor, nullptr);
    monitor->setMovePause(100);
    ASSERT_TRUE(waitForQt([&] { return monitor->servedInterface() == "eth0"; }, 120000));
    EXPECT_EQ(askName(), "Shop floor");

    // Through the hub the new name is in place when the call returns.
    for (const QString& name : {QStringLiteral("Bench 7"), QStringLiteral("Werkstatt S\u00fcd")}) {
        printer->changeName(name);
        EXPECT_EQ(askName(), name.toUtf8().toStdString());
    }

    ServerListener listener(nullptr);
    qmsdk::NetworkServer server("127.0.0.1", 0, false);
    server.setListener(&listener);
    ASSERT_EQ(server.start(), 0);
    {
        LanClient client(server.boundPort());
        ASSERT_TRUE(client.connected());
        EXPECT_EQ(client.command("~M610 Lab corner\r\n"), "CMD M610 Received.\r\nok\r\n");
    }
    // The listener hands the name to the hub's thread (this one).
    ASSERT_TRUE(waitForQt([&] { return announced.size() == 3; }, 120000));
    EXPECT_EQ(askName(), "Lab corner");
    EXPECT_EQ(announced, (QStringList{"Bench 7", "Werkstatt S\u00fcd", "Lab corner"}));
    server.stop();

    monitor->requestStop();
    monitor->wait(); // before the root goes
}



} // namespace
