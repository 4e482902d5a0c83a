// The station file, the hotspot file and the resolver file as written from
// outside text: each in its own quoting, a hostile name never adding a line.
#include <gtest/gtest.h>

#include <QFile>

#include "SimRoot.h"
#include "WifiText.h"

namespace ORVANE_TEST_UNIT {

using namespace wifitext;

// One row of the station-file table; an empty block means wpaConfig must refuse and give no text
// at all.
struct ConfCase {
    const char* name;
    const char* ssid;
    const char* password;
    const char* kind;
    const char* block; // the lines between "network={" and "}"
};

// Prints only the case name, so a failing parameter is reported by name rather than as raw
// pointers.
void PrintTo(const ConfCase& c, std::ostream* os) { *os << c.name; }

class StationFile : public ::testing::TestWithParam<ConfCase> {};

TEST_P(StationFile, BlockByKind)
{
    const ConfCase c = GetParam();
    const std::string text = wpaConfig(c.ssid, c.password, QString::fromLatin1(c.kind));
    // A refused case must yield empty text, not the header lines without a network block.
    if (!*c.block) {
        EXPECT_EQ(text, "");
        return;
    }
    // The header lines come first, in this fixed order, and the block closes with a "}" line of
    // its own.
    EXPECT_EQ(text, std::string("ctrl_interface=/var/run/wpa_supplicant\nupdate_config=1\nctrl_interface_group=root\n"
                                "ap_scan=1\nfast_reauth=1\nnetwork={\n")
                        + c.block + "}\n");
}

// The SSID is always written in hex ("Lab" gives 4c6162, and a"b plus newline plus } gives
// 6122620a7d), so no quote or line break in a name reaches the file as text. A ten-hex-digit WEP
// key is written bare and a five-character one is quoted. A passphrase with a line break, a
// three-character WEP key or an empty name gives no text.
INSTANTIATE_TEST_SUITE_P(
    Kinds, StationFile,
    ::testing::Values(
        ConfCase{"Open", "Lab", "", "OPEN", "ssid=4c6162\nkey_mgmt=NONE\n"},
        ConfCase{"WepInCapitals", "Lab", "abcde", "WEP", "ssid=4c6162\nkey_mgmt=NONE\nwep_key0=\"abcde\"\nwep_tx_keyidx=0\n"},
        ConfCase{"WepHexKey", "Lab", "0123456789", "wep", "ssid=4c6162\nkey_mgmt=NONE\nwep_key0=0123456789\nwep_tx_keyidx=0\n"},
        ConfCase{"Wpa2IsPsk", "a\"b\n}", "pa\"ss\"word", "wpa2",
                 "ssid=6122620a7d\npsk=\"pa\"ss\"word\"\nkey_mgmt=WPA-PSK WPA-EAP NONE\n"
                 "group=CCMP TKIP WEP104 WEP40\npairwise=CCMP TKIP\n"},
        ConfCase{"PassphraseWithLineBreak", "Lab", "password\n}\nnetwork={", "wpa", ""},
        ConfCase{"BadWepKey", "Lab", "abc", "wep", ""},
        ConfCase{"EmptyName", "", "password1", "wpa", ""}),
    [](const ::testing::TestParamInfo<ConfCase>& info) { return std::string(info.param.name); });

TEST(WifiText, WpaCliTextDecodes)
{
    EXPECT_EQ(decodeWpaText("a\\\"b\\\\c\\x0ad\\xc3\\xa9\\x"), "a\"b\\c\nd\xc3\xa9\\x");
}

TEST(HotspotFile, NameAndPassphraseReplacedOtherLinesKept)
{
    SimRoot root;
    const QString path = QString::fromStdString(root.path("/etc/rtl_hostapd_2G.conf"));
    writeFile(path.toStdString(), "interface=wlan0\nssid=Old\nchannel=6\nwpa_passphrase=oldpass1\nwpa=2\n");
    // Shell characters stay verbatim. The old ssid, passphrase and wpa lines are dropped and their
    // replacements appended after the kept lines.
    ASSERT_EQ(writeHotspotConfig(path, "My \"AP\" $(reboot)", "new pass'word"), 0);
    EXPECT_EQ(readFile(path.toStdString()), "interface=wlan0\nchannel=6\nssid=My \"AP\" $(reboot)\n"
                                            "wpa_passphrase=new pass'word\nwpa=2\nwpa_key_mgmt=WPA-PSK\nwpa_pairwise=CCMP\n");
    // The file holds the passphrase, so neither group nor others may read it.
    EXPECT_EQ(QFile::permissions(path) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);

    // A line break in the name goes in hex; it cannot start a line of its own.
    ASSERT_EQ(writeHotspotConfig(path, "AP\nwpa=0", ""), 0);
    // With an empty passphrase no WPA lines are written. The name with a line break goes out as
    // ssid2 in hex, 41 50 0a 77 70 61 3d 30.
    EXPECT_EQ(readFile(path.toStdString()), "interface=wlan0\nchannel=6\nssid2=41500a7770613d30\n");
    std::string ssid, pass;
    // Reading back decodes ssid2 into the original name.
    readHotspotConfig(path, ssid, pass);
    EXPECT_EQ(ssid, "AP\nwpa=0");
    EXPECT_EQ(pass, "");

    // Refused: nothing written.
    EXPECT_EQ(writeHotspotConfig(path, "AP", "short"), -1);
    // A five-character passphrase, a passphrase with a line break and an empty name are each
    // refused, and the file is left unchanged.
    EXPECT_EQ(writeHotspotConfig(path, "AP", "pass\nword=1"), -1);
    EXPECT_EQ(writeHotspotConfig(path, "", "password1"), -1);
    EXPECT_EQ(readFile(path.toStdString()), "interface=wlan0\nchannel=6\nssid2=41500a7770613d30\n");
}

TEST(ResolverFile, OneNameServerLinePerApply)
{
    SimRoot root;
    const QString path = QString::fromStdString(root.path("/etc/resolv.conf"));
    writeFile(path.toStdString(), "search lan\nnameserver 9.9.9.9\n");
    // Repeating the same server leaves a single line tagged with the interface, and other
    // nameserver lines are kept.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(writeNameServer(path, "192.168.0.1", "eth0"), 0);
    EXPECT_EQ(readFile(path.toStdString()), "search lan\nnameserver 9.9.9.9\nnameserver 192.168.0.1 # eth0\n");
    // A new address for the same interface replaces its tagged line.
    ASSERT_EQ(writeNameServer(path, "10.0.0.2", "eth0"), 0);
    EXPECT_EQ(readFile(path.toStdString()), "search lan\nnameserver 9.9.9.9\nnameserver 10.0.0.2 # eth0\n");
    EXPECT_EQ(writeNameServer(path, "8.8.8.8\nnameserver 6.6.6.6", "eth0"), -1);
    EXPECT_EQ(writeNameServer(path, "1.2.3", "eth0"), -1);
    // An empty address removes the interface's line.
    ASSERT_EQ(writeNameServer(path, "", "eth0"), 0);
    EXPECT_EQ(readFile(path.toStdString()), "search lan\nnameserver 9.9.9.9\n");
}

} // namespace
