// The Wi-Fi object against the simulated machine's wireless programs: the
// scan reading, joins and forgets with the exact command lines and station
// file they leave, the join time-out, the hotspot, and hostile names and
// passphrases that must stay data. The test runs in a network namespace of
// its own with a wlan0, so nothing can reach the host's radio.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <sys/wait.h>
#include <unistd.h>
#include <QStringList>

#include "PrivateNetwork.h"
#include "QtWait.h"
#include "SimRoot.h"
#include "Wifi.h"
#include "WifiText.h"
#include "qmsdk/Log.h"

namespace {

bool has(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Records a Wi-Fi object's news.
struct Rig {
    SimRoot root;
    bool privateNet = enterPrivateNetwork() && addPrivateInterface("wlan0", "");
    Wifi wifi{"/sbin/iwlist", "wlan0"};
    QStringList success, failed, lost, apEvents;

    Rig()
    {
        // The program's log, where the monitor says what it decided.
        qmsdk::Log::instance()->init(root.path("/data/log"), "orvane", 0, 64 << 20, 2, false);
        // The monitor emits from its own thread: with the object as the
        // context, the news is queued to this (the test's) thread. A join's
        // count of 15 turns lasts 7.5 s: long enough for a loaded machine's
        // stubs to answer, short enough for the tests.
        wifi.setMonitorTurnMs(250);
        QObject::connect(&wifi, &Wifi::sig_wificonnectSuccess, &wifi, [this](QString s) { success << s; });
        QObject::connect(&wifi, &Wifi::sig_wificonnectFailed, &wifi, [this](QString s) { failed << s; });
        QObject::connect(&wifi, &Wifi::sig_wifidisconnect, &wifi, [this](QString s) { lost << s; });
        QObject::connect(&wifi, &Wifi::sig_wifiApStart, &wifi, [this] { apEvents << "start"; });
        QObject::connect(&wifi, &Wifi::sig_wifiApStop, &wifi, [this] { apEvents << "stop"; });
    }
    // Starts the station and waits for its event reader to record its
    // command line. The reader is a process of its own that records itself
    // once it runs, which may be after the start has returned (long after
    // on a loaded machine): a case that marks the command log to say what a
    // later step ran waits for it first.
    bool startStation()
    {
        const auto readers = [this] {
            const std::vector<std::string> lines = root.commands();
            return std::count(lines.begin(), lines.end(), "wpa_cli -a /bin/wifi_reconnect -i wlan0");
        };
        const auto before = readers();
        return wifi.wifiStaStart() == 1 && waitFor([&] { return readers() > before; });
    }
    std::vector<std::string> saved()
    {
        wifi.listNetworks();
        std::vector<std::string> names;
        for (const wifi_ap_t& ap : wifi.savedNetworks())
            names.push_back(ap.ssid);
        return names;
    }
    std::string logs() const { return root.logs(); }
};

struct ScanCase {
    const char* name;
    const char* text;
    const char* expected; // "ssid@signal@auth|..."
};

void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }

class WifiScanText : public ::testing::TestWithParam<ScanCase> {};

TEST_P(WifiScanText, CellsBecomeOneEntryPerNameStrongestFirst)
{
    std::list<wifi_ap_t> list;
    ASSERT_EQ(Wifi::parseScan(QString::fromUtf8(GetParam().text), list), 0);
    QStringList got;
    for (const wifi_ap_t& ap : list)
        got << QString("%1@%2@%3").arg(QString::fromStdString(ap.ssid)).arg(ap.signal).arg(QString::fromStdString(ap.auth));
    EXPECT_EQ(got.join("|").toStdString(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, WifiScanText,
    ::testing::Values(
        ScanCase{"StrongerDuplicateReplaces",
                 "wlan0 Scan completed :\n Cell 01 - Address: 1\n ESSID:\"Lab\"\n Quality=1 Signal level=-60 dBm\n"
                 " Cell 02 - Address: 2\n ESSID:\"Lab\"\n Signal level=-50 dBm\n",
                 "Lab@-50@None"},
        ScanCase{"EqualDuplicateKeepsTheFirst",
                 " Cell 01 - ESSID:\"Lab\"\n Signal level=-50 dBm\n IE: WPA2\n Authentication Suites (1) : PSK\n"
                 " Cell 02 - ESSID:\"Lab\"\n Signal level=-50 dBm\n",
                 "Lab@-50@PSK"},
        ScanCase{"WepWithoutSuitesAndHiddenSkipped",
                 " Cell 01 - ESSID:\"Old\"\n Encryption key:on\n Signal level=-70 dBm\n"
                 " Cell 02 - ESSID:\"\"\n Signal level=-20 dBm\n"
                 " Cell 03 - ESSID:\"New\"\n Signal level=-30 dBm\n Authentication Suites (1) : PSK 802.1x\n",
                 "New@-30@PSK 802.1x|Old@-70@None"},
        ScanCase{"EscapedBytesAndNoLevel",
                 " Cell 01 - ESSID:\"Caf\\xC3\\xA9\"\n Cell 02 - ESSID:\"x\"\n Signal level=-90 dBm\n",
                 "x@-90@None|Café@-130@None"},
        // Escapes are undone once, into UTF-8 text; a backslash that starts
        // no escape, and text printed as it is, stay as they are.
        ScanCase{"NonAsciiNamesEscapedOrRaw",
                 " Cell 01 - ESSID:\"\\xE4\\xB8\\xAD\\xE6\\x96\\x87\\xE7\\xBD\\x91\"\n Signal level=-40 dBm\n"
                 " Cell 02 - ESSID:\"Caf\\xC3\\xA9 Wifi\"\n Signal level=-50 dBm\n"
                 " Cell 03 - ESSID:\"\xe4\xb8\xad\xe6\x96\x87 raw\"\n Signal level=-60 dBm\n"
                 " Cell 04 - ESSID:\"a\\b\\xZZ\"\n Signal level=-70 dBm\n",
                 "\xe4\xb8\xad\xe6\x96\x87\xe7\xbd\x91@-40@None|Caf\xc3\xa9 Wifi@-50@None|"
                 "\xe4\xb8\xad\xe6\x96\x87 raw@-60@None|a\\b\\xZZ@-70@None"},
        // The tool prints a double quote of the name as it is: the name runs
        // to the last quote of its line.
        ScanCase{"QuotesInsideTheName",
                 " Cell 01 - ESSID:\"Joe\"s Net\"\n Signal level=-40 dBm\n"
                 " Cell 02 - ESSID:\"\"\"\n Signal level=-50 dBm\n"
                 " Cell 03 - ESSID:\"say \"hi\" \" \n Signal level=-60 dBm\n",
                 "Joe\"s Net@-40@None|\"@-50@None|say \"hi\" @-60@None"},
        ScanCase{"NoCells", "wlan0     No scan results\n", ""}),
    [](const ::testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

TEST(Wifi, ScanThroughTheToolAndItsQuitFlag)
{
    Rig rig;
    std::list<wifi_ap_t> list;
    ASSERT_EQ(rig.wifi.wifiScan(list), 0);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.front().ssid, "Workshop");
    EXPECT_EQ(list.front().auth, "PSK");
    EXPECT_EQ(list.back().ssid, "Guest");
    EXPECT_TRUE(has(rig.root.commands(), "iwlist wlan0 scan"));

    // A stop request ends the scan with -1 and is used up by it.
    rig.wifi.setScanQuit(1);
    EXPECT_EQ(rig.wifi.wifiScan(list), -1);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(rig.wifi.wifiScan(list), 0);
    EXPECT_EQ(list.size(), 2u);

    // Without the tool there is nothing to run.
    QFile::remove(QString::fromStdString(rig.root.path("/sbin/iwlist")));
    EXPECT_EQ(rig.wifi.wifiScan(list), -1);
}

TEST(Wifi, JoinRecordsTheCommandsAndTheStationFile)
{
    Rig rig;
    EXPECT_EQ(rig.wifi.addNetwork("Workshop", "secret123"), -1); // station off
    ASSERT_EQ(rig.wifi.wifiStaStart(), 1);
    ASSERT_EQ(rig.wifi.addNetwork("Workshop", "secret123"), 0);
    ASSERT_TRUE(waitForQt([&] { return !rig.success.isEmpty(); }));
    EXPECT_EQ(rig.success, QStringList{"Workshop"});
    EXPECT_EQ(rig.wifi.joiningSsid(), "Workshop");
    EXPECT_EQ(rig.wifi.currentSsid(), "Workshop");

    const std::vector<std::string> cmds = rig.root.commands();
    for (const char* line :
         {"killall wpa_supplicant", "ifconfig wlan0 up",
          "wpa_supplicant -i wlan0 -d -D nl80211 -c /etc/wpa_supplicant.conf -B",
          "wpa_cli -a /bin/wifi_reconnect -i wlan0", "wpa_cli -i wlan0 add_network",
          "wpa_cli -i wlan0 set_network 0 ssid 576f726b73686f70", "wpa_cli -i wlan0 set_network 0 psk \"secret123\"",
          "wpa_cli -i wlan0 set_network 0 key_mgmt WPA-PSK WPA-EAP NONE", "wpa_cli -i wlan0 enable_network 0",
          "wpa_cli -i wlan0 save_config", "wpa_cli -i wlan0 select_network 0", "udhcpc -i wlan0"})
        EXPECT_TRUE(has(cmds, line)) << line;
    EXPECT_EQ(readFile(rig.root.path("/etc/wpa_supplicant.conf")),
              "ctrl_interface=/var/run/wpa_supplicant\nupdate_config=1\n\nnetwork={\n\tssid=\"Workshop\"\n"
              "\tpsk=\"secret123\"\n}\n");
    EXPECT_EQ(rig.logs().find("secret123"), std::string::npos);

    // Joining the same name again replaces the saved network.
    ASSERT_EQ(rig.wifi.addNetwork("Workshop", "other-pass"), 0);
    EXPECT_TRUE(has(rig.root.commands(), "wpa_cli -i wlan0 disable_network 0"));
    EXPECT_TRUE(has(rig.root.commands(), "wpa_cli -i wlan0 remove_network 0"));
    EXPECT_EQ(rig.saved(), std::vector<std::string>{"Workshop"});

    // Stopping the station reports the network it was on.
    EXPECT_EQ(rig.wifi.wifiStaStop(), 1);
    EXPECT_EQ(rig.lost.last(), "Workshop");
    EXPECT_FALSE(rig.wifi.stationRunning());
}

TEST(Wifi, ForgetRemovesExactlyThatNetwork)
{
    Rig rig;
    ASSERT_EQ(rig.wifi.wifiStaStart(), 1);
    for (const char* name : {"home2", "home", "my home", "any home"})
        ASSERT_EQ(rig.wifi.addNetwork(name, "password1"), 0);
    EXPECT_EQ(rig.wifi.removeNetwork("home"), 0);
    EXPECT_EQ(rig.saved(), (std::vector<std::string>{"home2", "my home", "any home"}));
    EXPECT_EQ(rig.wifi.removeNetwork(""), 0);   // names nothing
    EXPECT_EQ(rig.wifi.removeNetwork("hom"), 0); // a part of a name is not the name
    EXPECT_EQ(rig.wifi.removeNetwork("any home"), 0);
    EXPECT_EQ(rig.saved(), (std::vector<std::string>{"home2", "my home"}));
    EXPECT_TRUE(has(rig.root.commands(), "wpa_cli -i wlan0 save_config"));
}

// A slow event reader (the simulator holding the news back) lets a join's
// count run out while the station has joined: the list says so, and the
// network is kept, not reported failed and forgotten; its news, once read,
// reports the join.
TEST(Wifi, AJoinWhoseNewsIsLateIsNotForgotten)
{
    Rig rig;
    ASSERT_EQ(rig.wifi.wifiStaStart(), 1);
    const std::string held = rig.root.path("/run/wpa-events-held");
    writeFile(held, "");
    ASSERT_EQ(rig.wifi.addNetwork("home2", "password1"), 0);
    rig.wifi.setMonitorTurnMs(40);
    ASSERT_TRUE(waitForQt([&] {
        return rig.failed.contains("home2") || rig.logs().find("its news is late") != std::string::npos;
    }));
    EXPECT_FALSE(rig.failed.contains("home2"));
    QFile::remove(QString::fromStdString(held));
    ASSERT_TRUE(waitForQt([&] { return rig.success.contains("home2"); }));
    EXPECT_EQ(rig.saved(), std::vector<std::string>{"home2"});
    for (const std::string& line : rig.root.commands())
        EXPECT_EQ(line.find("remove_network"), std::string::npos) << line;
}

TEST(Wifi, JoinThatNeverAssociatesTimesOutAndIsForgotten)
{
    Rig rig;
    writeFile(rig.root.path("/run/wifi-unreachable"), "Far away\n");
    // The first join gets the slow turns, so that a loaded machine's stubs
    // always answer within its count; only the hopeless join is hurried.
    rig.wifi.setMonitorTurnMs(1000);
    ASSERT_EQ(rig.wifi.wifiStaStart(), 1);
    ASSERT_EQ(rig.wifi.addNetwork("Kept", "password1"), 0);
    ASSERT_TRUE(waitForQt([&] { return rig.success.contains("Kept"); }, 120000));
    rig.wifi.setMonitorTurnMs(40);
    ASSERT_EQ(rig.wifi.addNetwork("Far away", "password2"), 0);
    // 15 turns of two units each.
    ASSERT_TRUE(waitForQt([&] { return rig.failed.contains("Far away"); }, 120000));
    // Before it only the start-up count (no join asked for) may have run out.
    EXPECT_EQ(rig.failed.last(), "Far away");
    EXPECT_EQ(rig.failed.count("Far away"), 1);
    EXPECT_FALSE(rig.failed.contains("Kept"));
    // Forgotten, and the others enabled again, right after the news.
    ASSERT_TRUE(waitFor([&] { return has(rig.root.commands(), "wpa_cli -i wlan0 enable_network all"); }));
    EXPECT_EQ(rig.saved(), std::vector<std::string>{"Kept"});
}

const char* const kHotspotFile = "/etc/rtl_hostapd_2G.conf";
const char* const kGoodHotspot = "interface=wlan0\nssid=Orvane-AP\nwpa_passphrase=firstpass1\nwpa=2\n";

TEST(Wifi, HotspotAndStationExcludeEachOther)
{
    Rig rig;
    writeFile(rig.root.path(kHotspotFile), kGoodHotspot);
    ASSERT_EQ(rig.wifi.wifiApStart(), 1);
    EXPECT_TRUE(rig.wifi.hotspotRunning());
    std::vector<std::string> cmds = rig.root.commands();
    const std::vector<std::string> order = {"ifconfig wlan0 down", "ifconfig wlan0 up", "ifconfig wlan0 192.168.0.220",
                                            "udhcpd", "hostapd /etc/rtl_hostapd_2G.conf -B"};
    auto at = cmds.begin();
    for (const std::string& line : order) {
        at = std::find(at, cmds.end(), line);
        ASSERT_NE(at, cmds.end()) << line;
    }
    EXPECT_TRUE(QFile::exists(QString::fromStdString(rig.root.path("/var/lib/misc/udhcpd.leases"))));
    const size_t before = rig.root.commands().size();
    EXPECT_EQ(rig.wifi.wifiApStart(), 1); // already on: nothing run
    EXPECT_EQ(rig.root.commands().size(), before);

    ASSERT_EQ(rig.wifi.wifiStaStart(), 1);
    EXPECT_FALSE(rig.wifi.hotspotRunning());
    EXPECT_TRUE(rig.wifi.stationRunning());
    EXPECT_TRUE(has(rig.root.commands(), "killall hostapd"));
    EXPECT_EQ(rig.apEvents, (QStringList{"start", "stop"}));
    ASSERT_EQ(rig.wifi.wifiApStart(), 1);
    EXPECT_FALSE(rig.wifi.stationRunning());
}

struct HotspotRefusal {
    const char* name;
    const char* file; // nullptr: no hostapd file at all
    bool hostapdFails;
};

void PrintTo(const HotspotRefusal& c, std::ostream* os) { *os << c.name; }

class WifiHotspotRefused : public ::testing::TestWithParam<HotspotRefusal> {};

// A hotspot without a name or a WPA2 passphrase is not started (the station
// keeps running, nothing is run), and one whose hostapd fails is not
// reported as started; both say so by their result.
TEST_P(WifiHotspotRefused, NotStartedAndNotReportedAsStarted)
{
    const HotspotRefusal& c = GetParam();
    Rig rig;
    if (c.file)
        writeFile(rig.root.path(kHotspotFile), c.file);
    if (c.hostapdFails)
        writeFile(rig.root.path("/run/hostapd-fails"), "");
    ASSERT_TRUE(rig.startStation());
    const size_t mark = rig.root.commands().size();
    EXPECT_EQ(rig.wifi.wifiApStart(), 0);
    EXPECT_FALSE(rig.wifi.hotspotRunning());
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.apEvents, QStringList{});
    const std::vector<std::string> ran = rig.root.commandsSince(mark);
    if (!c.hostapdFails) {
        EXPECT_TRUE(rig.wifi.stationRunning());
        EXPECT_EQ(ran, std::vector<std::string>{});
    } else {
        // Tried, and what was started for it stopped again.
        ASSERT_TRUE(has(ran, "hostapd /etc/rtl_hostapd_2G.conf -B"));
        EXPECT_EQ(std::vector<std::string>(ran.end() - 3, ran.end()),
                  (std::vector<std::string>{"hostapd /etc/rtl_hostapd_2G.conf -B", "killall udhcpd",
                                            "ifconfig wlan0 down"}));
    }
    rig.wifi.wifiStaStop();
}

INSTANTIATE_TEST_SUITE_P(
    Files, WifiHotspotRefused,
    ::testing::Values(HotspotRefusal{"NoFile", nullptr, false}, HotspotRefusal{"EmptyFile", "", false},
                      HotspotRefusal{"NoName", "interface=wlan0\nwpa_passphrase=firstpass1\n", false},
                      HotspotRefusal{"EmptyName", "ssid=\nwpa_passphrase=firstpass1\n", false},
                      HotspotRefusal{"NoPassphrase", "interface=wlan0\nssid=Orvane\n", false},
                      HotspotRefusal{"ShortPassphrase", "ssid=Orvane\nwpa_passphrase=seven77\n", false},
                      HotspotRefusal{"HostapdFails", kGoodHotspot, true}),
    [](const ::testing::TestParamInfo<HotspotRefusal>& info) { return std::string(info.param.name); });

TEST(Wifi, HostileNamesAndPassphrasesStayData)
{
    Rig rig;
    // A command that ran would leave "ran" in the simulated root.
    ASSERT_EQ(chdir(rig.root.root().c_str()), 0);
    const std::string marker = rig.root.path("/ran");
    const std::string names[] = {"a\"b", "line\nbreak", "$(touch ran)", "`touch ran`", "it's; touch ran",
                                 "back\\slash", "tab\there", "Café ☕", std::string("nul\x01" "byte"), "any"};
    ASSERT_TRUE(rig.startStation());
    // What no access point could take is refused before anything runs. This
    // comes before the joins: the monitor runs commands of its own when it
    // hears of a join (on its own thread, at its own time), and with no join
    // asked for there is nothing for it to hear.
    const size_t before = rig.root.commands().size();
    for (const std::string& pass : {std::string("short"), std::string("new\nline pass"), std::string(64, 'x'),
                                    std::string("caf\xc3\xa9 pass")})
        EXPECT_EQ(rig.wifi.addNetwork("Lab", pass), -2);
    EXPECT_EQ(rig.wifi.addNetwork(std::string(33, 'n'), "password1"), -2);
    EXPECT_EQ(rig.wifi.addNetwork("", "password1"), -2);
    EXPECT_EQ(rig.root.commandsSince(before), std::vector<std::string>{});

    for (const std::string& name : names)
        ASSERT_EQ(rig.wifi.addNetwork(name, "pa\"ss $(touch ran) '`x;"), 0) << name;
    EXPECT_EQ(rig.saved(), std::vector<std::string>(std::begin(names), std::end(names)));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(marker)));

    // Each network is one block of the station file; no name or passphrase
    // added a line of its own.
    const std::string conf = readFile(rig.root.path("/etc/wpa_supplicant.conf"));
    const QStringList lines = QString::fromStdString(conf).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.filter(QRegularExpression("^network=\\{$")).size(), int(std::size(names)));
    for (const QString& line : lines)
        EXPECT_TRUE(QRegularExpression("^(ctrl_interface=|update_config=|network=\\{$|\\}$|\\tssid=|\\tpsk=)")
                        .match(line).hasMatch())
            << line.toStdString();

    EXPECT_EQ(rig.logs().find("touch"), std::string::npos);
}

// A program started with its standard input and output closed: the station
// monitor's pipe ends are then descriptors 0 and 1, and the event program
// must still write its news into the pipe. Run in a forked copy so that the
// test process keeps its own streams; a first start and stop opens whatever
// the station opens for good, so the second start's pipe takes 0 and 1.
TEST(Wifi, MonitorHearsTheStationWhenTheProgramStartedWithStdinAndStdoutClosed)
{
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        int result = 0;
        {
            Rig rig;
            if (!rig.privateNet || rig.wifi.wifiStaStart() != 1 || rig.wifi.wifiStaStop() != 1)
                result = 1;
            close(STDIN_FILENO);
            close(STDOUT_FILENO);
            if (result == 0 && rig.wifi.wifiStaStart() != 1)
                result = 2;
            if (result == 0 && rig.wifi.addNetwork("Workshop", "secret123") != 0)
                result = 3;
            if (result == 0 && !waitForQt([&] { return rig.success.contains("Workshop"); }, 120000))
                result = 4;
            rig.wifi.wifiStaStop();
        }
        _exit(result);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: set-up, 2: start, 3: join, 4: no news of the join";
}

} // namespace
