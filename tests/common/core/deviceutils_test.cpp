// The program's network helpers: the root's route table and carrier file on
// the simulated machine, and the real interface queries on an eth0 that the
// test makes in a network namespace of its own (as root; skipped otherwise).
#include <gtest/gtest.h>

#include <csignal>
#include <sched.h>
#include <sstream>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "DeviceUtils.h"
#include "SimRoot.h"
#include "Tool.h"
#include "qmsdk/NetworkManager.h"

namespace ORVANE_TEST_UNIT {

namespace {

const char* const kRouteHeader =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

std::string route(const char* iface, const char* dest, const char* gw, const char* mask)
{
    return std::string(iface) + "\t" + dest + "\t" + gw + "\t0003\t0\t0\t0\t" + mask + "\t0\t0\t0\n";
}

} // namespace

TEST(DeviceUtils, DefaultGatewayFromTheRouteTable)
{
    SimRoot root;
    EXPECT_EQ(getDefaultGateway(), ""); // no table at all

    struct Case {
        std::string table;
        const char* gateway;
    } cases[] = {
        {kRouteHeader + route("eth0", "0001A8C0", "00000000", "00FFFFFF"), "0.0.0.0"},
        {kRouteHeader + route("eth0", "0001A8C0", "00000000", "00FFFFFF") + route("eth0", "00000000", "0101A8C0", "00000000")
             + route("wlan0", "00000000", "FE0A000A", "00000000"),
         "192.168.1.1"},
        {kRouteHeader, "0.0.0.0"},
        {"", "0.0.0.0"},
    };
    for (const Case& c : cases) {
        writeFile(root.path("/proc/net/route"), c.table);
        EXPECT_EQ(getDefaultGateway(), c.gateway) << c.table;
    }
}

TEST(DeviceUtils, CarrierOfEth0FromTheMachinesSysfs)
{
    SimRoot root;
    EXPECT_FALSE(getInsertEth0()); // no eth0
    ASSERT_EQ(system(("mkdir -p " + root.path("/sys/class/net/eth0")).c_str()), 0);
    struct Case {
        const char* text;
        bool plugged;
    } cases[] = {{"1\n", true}, {" 1 ", true}, {"0\n", false}, {"", false}, {"10\n", false}};
    for (const Case& c : cases) {
        writeFile(root.path("/sys/class/net/eth0/carrier"), c.text);
        EXPECT_EQ(getInsertEth0(), c.plugged) << c.text;
    }
}

TEST(DeviceUtils, NetworkDaemonsAreStoppedOnTheSimulatedMachineOnly)
{
    SimRoot root;
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        pause();
        _exit(0);
    }
    // The machine's process list names our child as its DHCP client.
    writeFile(root.path("/run/ps"), "  " + std::to_string(child) + " root       0:00 udhcpc -i eth0\n");
    killNetworkDaemons();
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    std::vector<std::string> expected = {"killall wpa_supplicant", "ps -ef", "ps -ef", "ps -ef"};
    EXPECT_EQ(root.commands(), expected);
}

namespace {

// Runs body in a child process inside new network and mount namespaces (with
// the namespace's own sysfs on /sys); returns what it wrote, or "SKIP".
std::string inPrivateNetwork(const std::function<std::string()>& body)
{
    int fds[2];
    if (pipe(fds) < 0)
        return "SKIP";
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        std::string out;
        if (unshare(CLONE_NEWNET | CLONE_NEWNS) < 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) < 0
            || mount("sysfs", "/sys", "sysfs", 0, nullptr) < 0)
            out = "SKIP";
        else
            out = body();
        (void)write(fds[1], out.data(), out.size());
        _exit(0);
    }
    close(fds[1]);
    std::string out;
    char buffer[512];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
        out.append(buffer, size_t(n));
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    return out;
}

int sh(const std::string& command) { return system((command + " >/dev/null 2>&1").c_str()); }

} // namespace

TEST(DeviceUtils, AddressCarrierAndGatewayOfTheNamespacesOwnEth0)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root for a private network namespace";
    unsetenv("ORVANE_ROOT"); // the printer's own paths: this namespace's /sys and /proc/net

    const std::string out = inPrivateNetwork([] {
        std::ostringstream s;
        if (sh("ip link add peer0 type veth peer name eth0") != 0)
            return std::string("SKIP");
        // The kernel registers the named peer first, so eth0 gets the lower
        // index and is the first active interface. No IPv6 link-local entries: the first address is the one we give.
        sh("ip link set eth0 addrgenmode none");
        sh("ip link set peer0 addrgenmode none");
        sh("ip link set eth0 address 02:00:00:0a:0b:0c");
        sh("ip addr add 10.9.8.7/24 dev eth0");
        sh("ip link set eth0 up");
        s << "down-carrier=" << getInsertEth0() << "\n"; // peer still down: no carrier
        sh("ip link set peer0 up");
        sh("ip route add default via 10.9.8.1");
        for (int i = 0; i < 500 && !getInsertEth0(); ++i)
            usleep(10000);
        QString ip, mask;
        getIpAndMask(ip, mask);
        s << "carrier=" << getInsertEth0() << "\n"
          << "ip=" << getInterfaceIp("eth0").toStdString() << "\n"
          << "lo=" << getInterfaceIp("nosuch0").toStdString() << "\n"
          << "gateway=" << getDefaultGateway().toStdString() << "\n"
          << "first=" << firstActiveInterface().name().toStdString() << "\n"
          << "mask=" << ip.toStdString() << "/" << mask.toStdString() << "\n"
          << "mac=" << getMacAddress().toStdString() << "\n";
        return s.str();
    });
    if (out == "SKIP")
        GTEST_SKIP() << "no private network namespace here";
    EXPECT_NE(out.find("down-carrier=0\n"), std::string::npos) << out;
    EXPECT_NE(out.find("carrier=1\n"), std::string::npos) << out;
    EXPECT_NE(out.find("ip=10.9.8.7\n"), std::string::npos) << out;
    EXPECT_NE(out.find("lo=\n"), std::string::npos) << out;
    EXPECT_NE(out.find("gateway=10.9.8.1\n"), std::string::npos) << out;
    EXPECT_NE(out.find("first=eth0\n"), std::string::npos) << out;
    EXPECT_NE(out.find("mask=10.9.8.7/255.255.255.0\n"), std::string::npos) << out;
    EXPECT_NE(out.find("mac=02:00:00:0A:0B:0C\n"), std::string::npos) << out;
}

// The address shown for an interface (status bar, about page, Wi-Fi screen,
// update check) is its IPv4 address, whatever IPv6 entries come first.
TEST(DeviceUtils, InterfaceAddressIsItsIPv4AddressNeverAnIPv6One)
{
    unsetenv("ORVANE_ROOT");
    const std::string out = inPrivateNetwork([] {
        std::ostringstream s;
        if (sh("ip link add peer0 type veth peer name wlan0") != 0)
            return std::string("SKIP");
        sh("ip link set wlan0 addrgenmode none");
        sh("ip -6 addr add 2001:db8::5/64 dev wlan0 nodad");
        sh("ip link set wlan0 up");
        sh("ip link set peer0 up");
        s << "v6only=" << getInterfaceIp("wlan0").toStdString() << "\n";
        sh("ip addr add 192.168.4.9/24 dev wlan0");
        s << "both=" << getInterfaceIp("wlan0").toStdString() << "\n";
        return s.str();
    });
    if (out == "SKIP")
        GTEST_SKIP() << "no private network namespace here";
    EXPECT_NE(out.find("v6only=\n"), std::string::npos) << out;
    EXPECT_NE(out.find("both=192.168.4.9\n"), std::string::npos) << out;
}

// The simulated machine's own eth0 and wlan0 (scripts/run makes <root>/run/net):
// the addresses come from the DHCP and Wi-Fi stand-ins run through the shell
// runner, as on the printer; pulling the simulated cable or leaving the
// network takes the address away. Without run/net the stand-ins lease nothing.
TEST(DeviceUtils, SimulatedMachinesOwnInterfacesGetAddressesFromTheStandIns)
{
    SimRoot root;
    std::vector<std::string> out;
    ASSERT_EQ(system(("mkdir -p " + root.path("/sys/class/net/eth0")).c_str()), 0);
    writeFile(root.path("/sys/class/net/eth0/carrier"), "1\n");

    // No network of its own: the stand-in only records.
    ASSERT_GE(myexec("udhcpc -i eth0", out), 0);
    EXPECT_EQ(getInterfaceIp("eth0"), "");

    ASSERT_EQ(system(("mkdir -p " + root.path("/run/net")).c_str()), 0);
    ASSERT_GE(myexec("udhcpc -i eth0", out), 0);
    EXPECT_EQ(getInterfaceIp("eth0"), "127.0.0.2");
    writeFile(root.path("/sys/class/net/eth0/carrier"), "0\n");
    EXPECT_EQ(getInterfaceIp("eth0"), "") << "a pulled cable leaves no usable address";
    writeFile(root.path("/sys/class/net/eth0/carrier"), "1\n");
    EXPECT_EQ(getInterfaceIp("eth0"), "127.0.0.2");

    // wlan0 leases only once a network is associated, and gives it up on leaving.
    ASSERT_GE(myexec("udhcpc -i wlan0", out), 0);
    EXPECT_EQ(getInterfaceIp("wlan0"), "");
    ASSERT_GE(myexec("wpa_cli -i wlan0 add_network", out), 0);
    ASSERT_FALSE(out.empty());
    const std::string id = out.back();
    ASSERT_GE(myexec(("wpa_cli -i wlan0 set_network " + id + " ssid '\"Guest\"'").c_str(), out), 0);
    ASSERT_GE(myexec(("wpa_cli -i wlan0 select_network " + id).c_str(), out), 0);
    ASSERT_GE(myexec("udhcpc -i wlan0", out), 0);
    EXPECT_EQ(getInterfaceIp("wlan0"), "127.0.0.3");
    ASSERT_GE(myexec(("wpa_cli -i wlan0 remove_network " + id).c_str(), out), 0);
    EXPECT_EQ(getInterfaceIp("wlan0"), "");
}

// The simulated machine's interfaces have hardware addresses of their own:
// the cloud report and About show eth0's, the LAN reply wlan0's, whatever the
// host's (or the test namespace's) interfaces are called.
TEST(DeviceUtils, SimulatedMachinesInterfacesHaveHardwareAddressesOfTheirOwn)
{
    SimRoot root;
    for (const char* dev : {"eth0", "wlan0"})
        ASSERT_EQ(system(("mkdir -p " + root.path(std::string("/sys/class/net/") + dev)).c_str()), 0);
    writeFile(root.path("/sys/class/net/eth0/address"), "02:4f:52:56:00:01\n");
    writeFile(root.path("/sys/class/net/wlan0/address"), "02:4f:52:56:00:0a\n");

    EXPECT_EQ(ethernetMacAddress(), "02:4F:52:56:00:01");
    std::string mac;
    EXPECT_EQ(qmsdk::NetworkManager::instance()->getMacAddress(mac, "wlan0"), 0);
    EXPECT_EQ(mac, "024F5256000A");
}

} // namespace
