// The Ethernet screen on the started window: a static address typed on the
// keypad through the rotated view, saved and applied to eth0 by the recorded
// commands; the keypad's back key changes nothing; DHCP starts the client.
// The whole static set-up typed key by key is applied by exactly the recorded
// lines, and an address the keypad cannot take is refused with nothing run.
// The address reaches eth0 only through the recording ifconfig stub, so the
// test's own network namespace (with an eth0) keeps the interface unchanged.
#include <gtest/gtest.h>

#include <QNetworkInterface>

#include "ImageItem.h"
#include "MachineScreenRig.h"
#include "NetworkIPWidget.h"
#include "KeyboardTyping.h"
#include "NumKeyboardItem.h"
#include "PrivateNetwork.h"
#include "TextItem.h"

namespace ORVANE_TEST_UNIT {

namespace {

NetworkIPWidget* openScreen(MachineScreenRig& rig)
{
    rig.window->slot_widgetChanged(WIDGET_NETWORK_IP, QString());
    drain();
    return rig.screen<NetworkIPWidget>();
}

void typeAddress(MachineScreenRig& rig, NumKeyboardItem* k, const QString& text)
{
    for (int i = 0; i < 16; ++i)
        rig.tap(k->deleteKey());
    for (const QChar c : text)
        rig.tap(c == '.' ? k->dotKey() : k->digitKey(c.digitValue()));
}

std::string commands(MachineScreenRig& rig) { return readFile(rig.root.path("/var/log/commands.log")); }

} // namespace

TEST(NetworkIP, StaticAddressTypedSavedAndApplied)
{
    MachineScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    rig.cfg->Automatic = false;
    rig.cfg->IP = "10.1.2.3";
    rig.cfg->Mask = "255.255.255.0";
    rig.cfg->GateWay = "10.1.2.1";
    rig.cfg->DNS = "";
    ASSERT_TRUE(rig.start());
    MachineScreenRig::printer()->setCableInserted("eth0", true);
    NetworkIPWidget* w = openScreen(rig);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(settle([&] { return commands(rig).find("ifconfig eth0 10.1.2.3") != std::string::npos; }));
    EXPECT_NE(commands(rig).find("route add default gw 10.1.2.1 eth0"), std::string::npos);
    EXPECT_EQ(w->valueLabel(NetworkIPWidget::FIELD_IP)->text(), "10.1.2.3");
    rig.saveRender("network_ip_static");

    rig.tap(w->setButton());
    ASSERT_TRUE(w->inputBox(0)->isVisible());
    EXPECT_TRUE(w->saveButton()->isVisible());
    rig.tap(w->inputBox(0));
    ASSERT_TRUE(w->keypad()->isVisible());
    typeAddress(rig, w->keypad(), "192.168.7.40");
    rig.saveRender("network_ip_keypad");
    rig.tap(w->keypad()->okKey());
    EXPECT_FALSE(w->keypad()->isVisible());
    EXPECT_EQ(w->inputBox(0)->text(), "192.168.7.40");

    // Back on the keypad leaves the field as it was.
    rig.tap(w->inputBox(1));
    rig.tap(w->keypad()->backKey());
    EXPECT_FALSE(w->keypad()->isVisible());
    EXPECT_EQ(w->inputBox(1)->text(), "255.255.255.0");

    rig.tap(w->saveButton());
    EXPECT_EQ(rig.cfg->IP, "192.168.7.40");
    EXPECT_EQ(rig.cfg->Mask, "255.255.255.0");
    EXPECT_TRUE(settle([&] { return commands(rig).find("ifconfig eth0 192.168.7.40") != std::string::npos; }));
    EXPECT_EQ(w->valueLabel(NetworkIPWidget::FIELD_IP)->text(), "192.168.7.40");
}

TEST(NetworkIP, SwitchToDhcpStartsTheClient)
{
    MachineScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    rig.cfg->Automatic = false;
    ASSERT_TRUE(rig.start());
    NetworkIPWidget* w = openScreen(rig);
    ASSERT_NE(w, nullptr);
    rig.tap(w->autoSwitch());
    EXPECT_TRUE(w->automatic());
    EXPECT_TRUE(rig.cfg->Automatic);
    EXPECT_FALSE(w->setButton()->isVisible());
    EXPECT_FALSE(w->valueLabel(NetworkIPWidget::FIELD_MASK)->isVisible());
    EXPECT_TRUE(settle([&] { return commands(rig).find("udhcpc -i eth0") != std::string::npos; }));
    rig.saveRender("network_ip_dhcp");
}

namespace {

std::vector<std::string> linesSince(const SimRoot& root, size_t from)
{
    const std::vector<std::string> all = root.commands();
    return from < all.size() ? std::vector<std::string>(all.begin() + long(from), all.end())
                             : std::vector<std::string>();
}

// A window on a machine with a static set-up and its cable in, the Ethernet
// screen open.
struct WiredRig {
    WiredRig()
    {
        privateNet = enterPrivateNetwork() && addPrivateInterface("eth0", "");
        rig.reset(new MachineScreenRig);
        rig->cfg->Automatic = false;
        rig->cfg->IP = "10.1.2.3";
        rig->cfg->Mask = "255.255.255.0";
        rig->cfg->GateWay = "10.1.2.1";
        rig->cfg->DNS = "";
    }
    bool start()
    {
        if (!privateNet || !rig->boardUp || !rig->start())
            return false;
        MachineScreenRig::printer()->setCableInserted("eth0", true);
        screen = openScreen(*rig);
        return screen && settle([&] { return hasLine(rig->root.commands(), "ifconfig eth0 10.1.2.3"); });
    }
    // Opens the keypad on a field and types the text key by key.
    void typeField(int field, const QString& text)
    {
        rig->tap(screen->inputBox(field));
        ASSERT_TRUE(screen->keypad()->isVisible());
        typeOnKeypad(screen->keypad(), text, [this](const QGraphicsItem* item) { rig->tap(item); });
        ASSERT_EQ(screen->keypad()->text(), text);
    }

    bool privateNet = false;
    std::unique_ptr<MachineScreenRig> rig;
    NetworkIPWidget* screen = nullptr;
};

} // namespace

TEST(NetworkIP, WholeStaticSetUpTypedAndAppliedByExactlyTheRecordedLines)
{
    WiredRig wired;
    if (!wired.privateNet)
        GTEST_SKIP() << "needs root for a private network with an eth0";
    ASSERT_TRUE(wired.start());
    MachineScreenRig& rig = *wired.rig;
    NetworkIPWidget* w = wired.screen;
    rig.tap(w->setButton());
    const struct { int field; const char* text; } typed[] = {
        {NetworkIPWidget::FIELD_IP, "192.168.7.40"},
        {NetworkIPWidget::FIELD_MASK, "255.255.0.0"},
        {NetworkIPWidget::FIELD_GATEWAY, "192.168.7.1"},
        {NetworkIPWidget::FIELD_DNS, "192.168.7.53"},
    };
    const size_t mark = rig.root.commands().size();
    for (const auto& t : typed) {
        wired.typeField(t.field, t.text);
        rig.tap(w->keypad()->okKey());
        EXPECT_FALSE(w->keypad()->isVisible()) << t.text;
        EXPECT_EQ(w->inputBox(t.field)->text(), t.text);
    }
    // Typing applies nothing.
    EXPECT_EQ(linesSince(rig.root, mark), std::vector<std::string>{});
    EXPECT_EQ(rig.cfg->IP, "10.1.2.3");
    rig.saveRender("network_ip_typed");

    rig.tap(w->saveButton());
    ASSERT_TRUE(settle([&] { return hasLine(linesSince(rig.root, mark), "route add default gw 192.168.7.1 eth0"); }));
    EXPECT_EQ(linesSince(rig.root, mark),
              (std::vector<std::string>{"ps -ef", "ifconfig eth0 192.168.7.40", "ifconfig eth0 netmask 255.255.0.0",
                                        "route add default gw 192.168.7.1 eth0"}));
    EXPECT_EQ(readFile(rig.root.path("/etc/resolv.conf")), "nameserver 192.168.7.53 # eth0\n");
    EXPECT_EQ(rig.cfg->IP, "192.168.7.40");
    EXPECT_EQ(rig.cfg->Mask, "255.255.0.0");
    EXPECT_EQ(rig.cfg->GateWay, "192.168.7.1");
    EXPECT_EQ(rig.cfg->DNS, "192.168.7.53");
    EXPECT_EQ(MachineScreenRig::savedConfig("Network/IP").toString(), "192.168.7.40");
    EXPECT_EQ(w->valueLabel(NetworkIPWidget::FIELD_GATEWAY)->text(), "192.168.7.1");
    EXPECT_EQ(w->statusText()->text(), "connected");
    // The stub took the address; the namespace's own eth0 was never touched.
    const QNetworkInterface eth0 = QNetworkInterface::interfaceFromName(QStringLiteral("eth0"));
    ASSERT_TRUE(eth0.isValid());
    for (const QNetworkAddressEntry& entry : eth0.addressEntries())
        EXPECT_NE(entry.ip().protocol(), QAbstractSocket::IPv4Protocol) << entry.ip().toString().toStdString();
    rig.saveRender("network_ip_applied");
}

class NetworkIPRefused : public ::testing::TestWithParam<const char*> {};

// The keypad keeps an address it cannot take: its error line shows, the
// field and the settings stay, and nothing runs.
TEST_P(NetworkIPRefused, KeypadKeepsItAndNothingRuns)
{
    WiredRig wired;
    if (!wired.privateNet)
        GTEST_SKIP() << "needs root for a private network with an eth0";
    ASSERT_TRUE(wired.start());
    MachineScreenRig& rig = *wired.rig;
    NetworkIPWidget* w = wired.screen;
    rig.tap(w->setButton());
    const size_t mark = rig.root.commands().size();
    wired.typeField(NetworkIPWidget::FIELD_IP, GetParam());
    rig.tap(w->keypad()->okKey());
    EXPECT_TRUE(w->keypad()->isVisible());
    EXPECT_TRUE(w->keypad()->errorLine()->isVisible());
    EXPECT_FALSE(w->saveButton()->isVisible());
    rig.saveRender("network_ip_refused");
    rig.tap(w->keypad()->backKey());
    EXPECT_FALSE(w->keypad()->isVisible());
    EXPECT_EQ(w->inputBox(NetworkIPWidget::FIELD_IP)->text(), "10.1.2.3");
    EXPECT_EQ(rig.cfg->IP, "10.1.2.3");
    EXPECT_NE(MachineScreenRig::savedConfig("Network/IP").toString(), GetParam());
    EXPECT_EQ(linesSince(rig.root, mark), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Addresses, NetworkIPRefused,
                         ::testing::Values("256.1.2.3", "192.168.7", "192.168.7.40.", "10..1.2", "1.2.3.4.5",
                                           "192.168.7.400"));

// With the cable in and its lease held, the screen opens on what it reads:
// "connected" and the address, not "Disconnect" until the next look.
TEST(NetworkIP, AutomaticScreenShowsTheLeaseItFindsAtOnce)
{
    MachineScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    rig.cfg->Automatic = true;
    ASSERT_EQ(system(("mkdir -p " + rig.root.path("/run/net") + " " + rig.root.path("/sys/class/net/eth0")).c_str()), 0);
    writeFile(rig.root.path("/sys/class/net/eth0/carrier"), "1\n");
    writeFile(rig.root.path("/run/net/eth0"), "127.0.0.2\n");
    ASSERT_TRUE(rig.start());
    rig.window->slot_widgetChanged(WIDGET_NETWORK_IP, QString());
    // Only what the construction and the events already due did: no timer of
    // the screen has fired yet.
    QCoreApplication::sendPostedEvents();
    NetworkIPWidget* w = rig.screen<NetworkIPWidget>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->statusText()->text(), "connected");
    EXPECT_EQ(w->valueLabel(NetworkIPWidget::FIELD_IP)->text(), "127.0.0.2");
    rig.saveRender("network_ip_dhcp_leased");
}

} // namespace
