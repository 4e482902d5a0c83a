// The Wi-Fi screen on the started window: a scan result becomes pages of
// rows with signal bars and locks and the "Other" row after the last
// network; a short password is refused; the password never reaches the log.
#include <gtest/gtest.h>

#include "ImageItem.h"
#include "KeyboardItem.h"
#include "MachineScreenRig.h"
#include "PopupItem.h"
#include "PopupManager.h"
#include "TextItem.h"
#include "WlanItem.h"
#include "WlanWidget.h"

namespace {

wifi_ap_t ap(const std::string& ssid, float dbm, const std::string& auth)
{
    wifi_ap_t a;
    a.ssid = ssid;
    a.signal = dbm;
    a.auth = auth;
    return a;
}

std::list<wifi_ap_t> sevenNetworks()
{
    return {ap("Workshop", -40, "PSK"), ap("Cafe", -85, "None"), ap("Lab", -70, "PSK"), ap("Far", -99, "PSK"),
            ap("Guest", -60, "None"), ap("Sixth", -75, "PSK"), ap("Seventh", -95, "None")};
}

} // namespace

TEST(Wlan, SignalBarsAndLocks)
{
    const struct { float dbm; const char* auth; const char* icon; } cases[] = {
        {-40, "PSK", ":/icon/wifi_dbm_key_4"}, {-80, "None", ":/icon/wifi_dbm_3"},
        {-90, "PSK", ":/icon/wifi_dbm_key_2"}, {-100, "None", ":/icon/wifi_dbm_1"},
        {20, "None", ":/icon/wifi_dbm_2"},     {14, "None", ":/icon/wifi_dbm_1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WlanItem::signalIconFor(ap("x", c.dbm, c.auth)), c.icon) << c.dbm;
}

TEST(Wlan, ScanPagesJoinRefusalAndOtherPanel)
{
    MachineScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    rig.cfg->WifiFlag = true;
    rig.cfg->WifiApFlag = false;
    ASSERT_TRUE(rig.start());
    rig.window->slot_widgetChanged(WIDGET_WLAN, QString());
    drain();
    auto* w = rig.screen<WlanWidget>();
    ASSERT_NE(w, nullptr);
    // Whatever the stub scan gives, the test's own list is what is shown.
    drain();
    w->slot_wifiListScanned(7, sevenNetworks());
    ASSERT_EQ(w->apList().size(), 7u);
    EXPECT_EQ(w->pageCount(), 2);
    EXPECT_EQ(w->row(0)->text(), "Workshop");
    EXPECT_EQ(w->row(0)->signalIcon(), ":/icon/wifi_dbm_key_4");
    EXPECT_FALSE(w->otherRow()->isVisible());
    rig.saveRender("wlan_list");

    rig.tap(w->nextButton());
    EXPECT_EQ(w->currentPage(), 1);
    EXPECT_TRUE(w->row(1)->isVisible());
    EXPECT_FALSE(w->row(2)->isVisible());
    EXPECT_TRUE(w->otherRow()->isVisible());
    EXPECT_EQ(w->otherRow()->pos().y(), w->row(2)->pos().y());

    // A secured network asks for a password; seven characters are refused.
    rig.tap(w->row(0));
    ASSERT_TRUE(w->keyboard()->isVisible());
    emit w->keyboard()->sig_okClicked("seven77");
    drain();
    PopupManager* popups = qmsdk::Singleton<PopupManager>::instance();
    EXPECT_TRUE(settle([&] { return popups->newestPopup() != nullptr; }));
    popups->clearPopups();
    drain();

    // The hidden-network panel masks the password.
    rig.tap(w->otherRow());
    ASSERT_TRUE(w->otherSsidBox()->isVisible());
    rig.tap(w->otherPasswordBox());
    ASSERT_TRUE(w->keyboard()->isVisible());
    emit w->keyboard()->sig_okClicked("hunter2-secret");
    drain();
    EXPECT_EQ(w->otherPasswordBox()->text(), "********");
    rig.tap(w->otherShowButton());
    EXPECT_EQ(w->otherPasswordBox()->text(), "hunter2-secret");
    rig.tap(w->otherShowButton());
    rig.saveRender("wlan_other");
    EXPECT_EQ(rig.log().find("hunter2-secret"), std::string::npos);
}

TEST(Wlan, SwitchOffStopsTheStationAndSaves)
{
    MachineScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    rig.cfg->WifiFlag = true;
    ASSERT_TRUE(rig.start());
    rig.window->slot_widgetChanged(WIDGET_WLAN, QString());
    drain();
    auto* w = rig.screen<WlanWidget>();
    ASSERT_NE(w, nullptr);
    rig.tap(w->wifiSwitch());
    EXPECT_FALSE(w->wifiOn());
    EXPECT_FALSE(rig.cfg->WifiFlag);
    EXPECT_EQ(w->statusLine()->text(), "Available wifi closed");
    rig.saveRender("wlan_off");
}
