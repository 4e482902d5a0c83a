// The Ethernet screen on the started window: a static address typed on the
// keypad through the rotated view, saved and applied to eth0 by the recorded
// commands; the keypad's back key changes nothing; DHCP starts the client.
#include <gtest/gtest.h>

#include "ImageItem.h"
#include "MachineScreenRig.h"
#include "NetworkIPWidget.h"
#include "NumKeyboardItem.h"
#include "TextItem.h"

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
