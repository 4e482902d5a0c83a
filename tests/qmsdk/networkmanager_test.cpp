// The device library's network manager: interface queries against interfaces
// of a private network, and the setting and mode operations on the simulated
// machine, where they are recorded (stubs, ioctl log) and change nothing.
#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <atomic>
#include <list>
#include <string>

#include "PrivateNetwork.h"
#include "SimRoot.h"
#include "qmsdk/NetworkManager.h"

namespace ORVANE_TEST_UNIT {

// Matches whole recorded lines exactly, not substrings.
bool has(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// wlan0 gets a /16 address and a fixed MAC, and eth0 gets none. The MAC comes back as uppercase
// hex without colons, and /16 reads as 255.255.0.0.
TEST(NetworkManager, QueriesReadTheInterfaces)
{
    SimRoot root;
    if (!enterPrivateNetwork() || !addPrivateInterface("wlan0", "10.8.0.7/16", "00:e0:4c:0a:1b:2c")
        || !addPrivateInterface("eth0", ""))
        GTEST_SKIP() << "needs root for a private network";
    qmsdk::NetworkManager nm;
    std::string mac, ip, mask;
    EXPECT_EQ(nm.getMacAddress(mac, "wlan0"), 0);
    EXPECT_EQ(mac, "00E04C0A1B2C");
    EXPECT_EQ(nm.getIpAddress(ip, "wlan0"), 0);
    EXPECT_EQ(ip, "10.8.0.7");
    EXPECT_EQ(nm.getNetmask(mask, "wlan0"), 0);
    EXPECT_EQ(mask, "255.255.0.0");

    // Failed queries leave the output string unchanged. An empty name, or one longer than the
    // kernel's 15-character interface-name limit, gives -22 before any lookup.
    std::string untouched = "kept";
    EXPECT_LT(nm.getIpAddress(untouched, "eth0"), 0); // no address
    EXPECT_EQ(untouched, "kept");
    EXPECT_LT(nm.getMacAddress(untouched, "nosuch0"), 0);
    EXPECT_EQ(nm.getIpAddress(untouched, ""), -22);
    EXPECT_EQ(nm.getMacAddress(untouched, "an-interface-name-too-long"), -22);
    EXPECT_EQ(untouched, "kept");
}

// Valid settings appear as ioctl lines in the command log. An out-of-range octet or an empty
// interface gives -22.
TEST(NetworkManager, SettingsAreRecordedNotMadeOnTheSimulatedMachine)
{
    SimRoot root;
    if (!enterPrivateNetwork() || !addPrivateInterface("eth0", "10.9.0.1/24"))
        GTEST_SKIP() << "needs root for a private network";
    qmsdk::NetworkManager nm;
    EXPECT_EQ(nm.setInterfaceAddress("eth0", "192.168.5.9", "255.255.255.0", "192.168.5.1"), 0);
    EXPECT_EQ(nm.setIpAddress("eth0", "300.1.1.1"), -22);
    EXPECT_EQ(nm.setInterfaceAddress("", "1.2.3.4", "255.0.0.0", "1.1.1.1"), -22);
    const auto cmds = root.commands();
    EXPECT_TRUE(has(cmds, "ioctl SIOCSIFADDR eth0 192.168.5.9")) << cmds.size();
    EXPECT_TRUE(has(cmds, "ioctl SIOCSIFNETMASK eth0 255.255.255.0"));
    EXPECT_TRUE(has(cmds, "ioctl SIOCADDRT default 192.168.5.1"));
    std::string ip;
    // The address read back is still the original one, because the simulated machine only records
    // the setting.
    ASSERT_EQ(nm.getIpAddress(ip, "eth0"), 0);
    EXPECT_EQ(ip, "10.9.0.1");
    std::string gateway;
    EXPECT_EQ(nm.getGateway(gateway), 0);
    EXPECT_EQ(gateway, "192.168.0.1");
}

TEST(NetworkManager, ScanOutputBecomesSortedRecords)
{
    const std::string output =
        "wlan0     Scan completed :\n"
        "          Cell 01 - Address: 00:11:22:33:44:55\n"
        "                    ESSID:\"Weak open\"\n"
        "                    Encryption key:off\n"
        "                    Quality=10/100  Signal level=-90 dBm\n"
        "          Cell 02 - Address: 00:11:22:33:44:56\n"
        "                    ESSID:\"Office\"\n"
        "                    Encryption key:on\n"
        "                    Quality=70/100  Signal level=-40 dBm\n"
        "                    IE: IEEE 802.11i/WPA2 Version 1\n"
        "                        Authentication Suites (1) : PSK\n"
        "          Cell 03 - Address: 00:11:22:33:44:57\n"
        "                    ESSID:\"Old\"\n"
        "                    Encryption key:on\n"
        "                    Quality=40/100  Signal level=-60 dBm\n"
        "          Cell 04 - Address: 00:11:22:33:44:58\n"
        "                    ESSID:\"\"\n"
        "                    Encryption key:off\n";
    // Cell 04 has an empty ESSID and is dropped, leaving 3 records, sorted strongest signal first:
    // -40, -60, -90.
    const std::list<qmsdk::NetworkManager::AccessPoint> list = qmsdk::NetworkManager::parseScan(output);
    ASSERT_EQ(list.size(), 3u);
    struct Row {
        const char* ssid;
        int signal;
        const char* auth;
        bool key;
        const char* kind;
    };
    // A WPA information element gives kind "wpa", with the authentication taken from its suites
    // line. A key without one gives "wep", and no key gives "open"; both report "None".
    const Row rows[] = {{"Office", -40, "PSK", true, "wpa"},
                        {"Old", -60, "None", true, "wep"},
                        {"Weak open", -90, "None", false, "open"}};
    auto it = list.begin();
    for (const Row& r : rows) {
        EXPECT_EQ(it->ssid, r.ssid);
        EXPECT_EQ(it->signal, r.signal) << r.ssid;
        EXPECT_EQ(it->authentication, r.auth) << r.ssid;
        EXPECT_EQ(it->encryption, r.key) << r.ssid;
        EXPECT_EQ(it->kind, r.kind) << r.ssid;
        ++it;
    }
}

TEST(NetworkManager, ModesRunThePlatformProgramsThroughTheStubs)
{
    SimRoot root;
    qmsdk::NetworkManager nm;
    nm.setInterfaces("wlan0", "eth0", "/bin/wifi_reconnect");
    std::atomic<int> link{-1};
    // The link status is atomic because it is set outside the test's thread and polled by waitFor.
    nm.setLinkStatusCallback([&](int s) { link = s; });

    // Scan through the iwlist stub.
    std::atomic<int> scanned{-1};
    // startScan returns at once; joinScan waits for it, so found and scanned are set before they
    // are read.
    std::list<qmsdk::NetworkManager::AccessPoint> found;
    ASSERT_EQ(nm.startScan([&](int status, const std::list<qmsdk::NetworkManager::AccessPoint>& l) {
        found = l;
        scanned = status;
    }), 0);
    nm.joinScan();
    EXPECT_EQ(scanned.load(), 0);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found.front().ssid, "Workshop");

    // Wired by DHCP: udhcpc on eth0, link reported done.
    ASSERT_EQ(nm.startWiredDhcp(), 0);
    // Wired DHCP runs udhcpc on eth0, reports link status 0, and sets mode 1.
    ASSERT_TRUE(waitFor([&] { return link.load() == 0; }));
    EXPECT_EQ(nm.mode(), 1);
    EXPECT_TRUE(has(root.commands(), "udhcpc -i eth0"));

    // Access point: the hostapd file, then udhcpd and hostapd.
    ASSERT_EQ(nm.startAccessPoint("Orvane AP", "secret12", "/etc/rtl_hostapd_2G.conf"), 0);
    // An access point is mode 3. The hostapd file holds the given SSID and passphrase with fixed
    // settings for wlan0 and bridge br0, and wlan0 is given 192.168.0.1.
    EXPECT_EQ(nm.mode(), 3);
    EXPECT_EQ(readFile(root.path("/etc/rtl_hostapd_2G.conf")),
              "ssid=Orvane AP\nwpa_passphrase=secret12\nwpa=2\nwpa_key_mgmt=WPA-PSK\nwpa_pairwise=CCMP\n"
              "hw_mode=g\nchannel=6\ninterface=wlan0\nbridge=br0\nbeacon_int=100\n");
    auto cmds = root.commands();
    EXPECT_TRUE(has(cmds, "ioctl SIOCSIFADDR wlan0 192.168.0.1"));
    EXPECT_TRUE(has(cmds, "udhcpd"));
    EXPECT_TRUE(has(cmds, "hostapd /etc/rtl_hostapd_2G.conf -B"));

    // Station: wpa_supplicant, then a join through an interactive wpa_cli.
    ASSERT_EQ(nm.startStation("/etc/wpa_supplicant.conf", "/bin/wifi_reconnect"), 0);
    EXPECT_EQ(nm.mode(), 2);
    // The SSID and passphrase are sent inside double quotes, so an SSID containing a quote is
    // refused with -22. The lines prefixed "wpa_cli> " are typed into the interactive session, and
    // they use the id 0 returned by add_network.
    EXPECT_EQ(nm.connectStation("Workshop", "pass word"), 0);
    EXPECT_EQ(nm.connectStation("Bad\"ssid", "x"), -22);
    cmds = root.commands();
    EXPECT_TRUE(has(cmds, "wpa_supplicant -d -Dwext -i wlan0 -c /etc/wpa_supplicant.conf -B"));
    EXPECT_TRUE(has(cmds, "wpa_cli -i wlan0 add_network"));
    EXPECT_TRUE(has(cmds, "wpa_cli> set_network 0 ssid \"Workshop\""));
    EXPECT_TRUE(has(cmds, "wpa_cli> set_network 0 psk \"pass word\""));
    EXPECT_TRUE(has(cmds, "wpa_cli> select_network 0"));
    // A station is mode 2, and stopping it returns the manager to mode 0.
    EXPECT_EQ(nm.stopStation(), 0);
    EXPECT_EQ(nm.mode(), 0);
}

} // namespace
