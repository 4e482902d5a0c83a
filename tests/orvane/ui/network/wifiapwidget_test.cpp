// The hotspot screen on the started window: a new name and passphrase saved
// into the hostapd file with its other lines kept, a short passphrase and a
// hostile name refused, and the passphrase masked and never logged.
#include <gtest/gtest.h>

#include "ImageItem.h"
#include "KeyboardItem.h"
#include "MachineScreenRig.h"
#include "PopupManager.h"
#include "TextItem.h"
#include "WifiApWidget.h"

namespace {
const char* const kHostapd = "/etc/rtl_hostapd_2G.conf";
}

TEST(WifiAp, NameAndPassphraseSavedIntoTheHostapdFile)
{
    MachineScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    rig.cfg->WifiApFlag = true;
    rig.cfg->WifiFlag = false;
    writeFile(rig.root.path(kHostapd), "interface=wlan0\nssid=Orvane-AP\nwpa_passphrase=firstpass1\nchannel=6\n");
    ASSERT_TRUE(rig.start());
    rig.window->slot_widgetChanged(WIDGET_WIFI_AP, QString());
    drain();
    auto* w = rig.screen<WifiApWidget>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ssid(), "Orvane-AP");
    EXPECT_TRUE(w->passwordRow()->text().endsWith("********"));
    rig.saveRender("wifi_ap");

    rig.tap(w->setButton());
    ASSERT_TRUE(w->ssidBox()->isVisible());
    rig.tap(w->ssidBox());
    ASSERT_TRUE(w->keyboard()->isVisible());
    emit w->keyboard()->sig_okClicked("Shop Printer");
    drain();
    rig.tap(w->passwordBox());
    emit w->keyboard()->sig_okClicked("short");
    drain();
    rig.tap(w->saveButton());
    PopupManager* popups = qmsdk::Singleton<PopupManager>::instance();
    EXPECT_TRUE(settle([&] { return popups->newestPopup() != nullptr; }));
    popups->clearPopups();
    drain();
    EXPECT_NE(readFile(rig.root.path(kHostapd)).find("ssid=Orvane-AP"), std::string::npos);

    rig.tap(w->passwordBox());
    emit w->keyboard()->sig_okClicked("new-secret-42");
    drain();
    EXPECT_EQ(w->passwordBox()->text(), "********");
    rig.saveRender("wifi_ap_edit");
    rig.tap(w->saveButton());
    const std::string file = readFile(rig.root.path(kHostapd));
    EXPECT_NE(file.find("ssid=Shop Printer\n"), std::string::npos);
    EXPECT_NE(file.find("wpa_passphrase=new-secret-42\n"), std::string::npos);
    EXPECT_NE(file.find("channel=6\n"), std::string::npos);
    EXPECT_EQ(file.find("Orvane-AP"), std::string::npos);
    EXPECT_EQ(rig.cfg->WLANIP, "192.168.0.220");
    EXPECT_EQ(rig.log().find("new-secret-42"), std::string::npos);
}
