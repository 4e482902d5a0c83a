// The hub's network, cloud and USB side: the status bar's Wi-Fi and hotspot
// icons following the hub's signals as the simulated radio joins, loses and
// becomes a hotspot; the Wi-Fi scan through the task runner; and the relays
// of USB events, the cable and the Polar Cloud states. Runs in a network
// namespace of its own with an eth0 and a wlan0.
#include "ScreenTestKit.h"

#include <gtest/gtest.h>

#include "Config.h"
#include "ImageItem.h"
#include "Printer.h"
#include "PrivateNetwork.h"
#include "QtWait.h"
#include "SimRoot.h"
#include "StatusBar.h"
#include "Wifi.h"
#include "qmsdk/Singleton.h"

namespace ORVANE_TEST_UNIT {

Config* config() { return qmsdk::Singleton<Config>::instance(); }
Printer* printer() { return qmsdk::Singleton<Printer>::instance(); }

struct HubRig {
    HubRig()
    {
        privateNet = enterPrivateNetwork() && addPrivateInterface("eth0", "") && addPrivateInterface("wlan0", "");
        config()->load(QString::fromStdString(root.path("/opt/etc/config")));
    }
    void flags(bool station, bool hotspot)
    {
        config()->WifiFlag = station;
        config()->WifiApFlag = hotspot;
    }
    SimRoot root; // first: before anything maps a path
    bool privateNet = false;
};

TEST(PrinterNetwork, StatusBarIconsFollowTheRadio)
{
    HubRig rig;
    ScreenRig screen;
    StatusBar* bar = new StatusBar(screen.root);
    bar->initNetworkIcons(); // connects to the hub's signals
    rig.flags(true, false);
    ASSERT_EQ(printer()->initWifi(), 0);
    Wifi* wifi = printer()->wifi();
    ASSERT_NE(wifi, nullptr);
    // Turns slow enough that a loaded machine's stubs answer a join within
    // its count; only the hopeless join below is hurried.
    wifi->setMonitorTurnMs(250);
    EXPECT_TRUE(wifi->stationRunning());
    EXPECT_FALSE(bar->icon(StatusBar::ICON_WIFI)->isVisible());

    ASSERT_EQ(printer()->wifiConnect("Workshop", "secret123"), 0);
    ASSERT_TRUE(waitForQt([&] { return bar->icon(StatusBar::ICON_WIFI)->isVisible(); }));
    EXPECT_TRUE(printer()->wirelessUp());
    EXPECT_EQ(config()->SSID, "Workshop");
    QString ssid;
    printer()->currentWifiSsid(ssid);
    EXPECT_EQ(ssid, "Workshop");

    printer()->wifiStaStop();
    ASSERT_TRUE(waitForQt([&] { return !bar->icon(StatusBar::ICON_WIFI)->isVisible(); }));
    EXPECT_FALSE(printer()->wirelessUp());

    // The hotspot starts only when its flag alone is on.
    printer()->wifiApStart();
    EXPECT_FALSE(wifi->hotspotRunning());
    rig.flags(false, true);
    // Not without a name and a passphrase in the hostapd file, and the hub
    // says that it did not start.
    QList<bool> apNews;
    QObject::connect(printer(), &Printer::sig_printerWifiApConnect, bar, [&](bool on) { apNews << on; });
    printer()->wifiApStart();
    EXPECT_FALSE(wifi->hotspotRunning());
    EXPECT_EQ(apNews, QList<bool>{false});
    writeFile(rig.root.path("/etc/rtl_hostapd_2G.conf"), "ssid=Orvane-AP\nwpa_passphrase=firstpass1\n");
    printer()->wifiApStart();
    EXPECT_EQ(apNews, (QList<bool>{false, true}));
    ASSERT_TRUE(waitForQt([&] { return bar->icon(StatusBar::ICON_HOTSPOT)->isVisible(); }));
    EXPECT_TRUE(printer()->wirelessUp());
    printer()->wifiApStop();
    ASSERT_TRUE(waitForQt([&] { return !bar->icon(StatusBar::ICON_HOTSPOT)->isVisible(); }));
    EXPECT_FALSE(printer()->wirelessUp());

    // With station mode on in the configuration the hotspot leaves the
    // wireless flag alone.
    rig.flags(true, false);
    printer()->slot_wifiApStart();
    EXPECT_FALSE(printer()->wirelessUp());
    EXPECT_TRUE(bar->icon(StatusBar::ICON_HOTSPOT)->isVisible());

    // A join that never associates shows as a time-out.
    writeFile(rig.root.path("/run/wifi-unreachable"), "Far away\n");
    ASSERT_EQ(printer()->wifiConnect("Far away", "password1"), -1); // station stopped above
    wifi->wifiStaStart(); // rejoins the saved network first
    ASSERT_TRUE(waitForQt([&] { return bar->icon(StatusBar::ICON_WIFI)->isVisible(); }));
    QStringList timeOut;
    QObject caseOnly; // the hub outlives the case; its listeners here do not
    QObject::connect(printer(), &Printer::sig_printerWifiConnectTimeOut, &caseOnly, [&](QString s) { timeOut << s; });
    wifi->setMonitorTurnMs(40);
    ASSERT_EQ(printer()->wifiConnect("Far away", "password1"), 0);
    ASSERT_TRUE(waitForQt([&] { return timeOut.size() == 1; }, 120000));
    EXPECT_EQ(timeOut, QStringList{"Far away"});
    printer()->wifiStaStop(); // ends the event reader before the root goes
}

TEST(PrinterNetwork, ScanThroughTheTaskRunnerOneAtATime)
{
    HubRig rig;
    rig.flags(false, false);
    ASSERT_EQ(printer()->initWifi(), 0);
    QList<std::list<wifi_ap_t>> results;
    QObject caseOnly; // the hub outlives the case; its listeners here do not
    QObject::connect(printer(), &Printer::sig_wifiScanResult, &caseOnly,
                     [&](int count, std::list<wifi_ap_t> list) {
                         EXPECT_EQ(count, int(list.size()));
                         results << list;
                     });
    printer()->startWifiScan();
    EXPECT_TRUE(printer()->wifiScanRunning());
    printer()->startWifiScan(); // ignored while one runs
    ASSERT_TRUE(waitForQt([&] { return !results.isEmpty(); }));
    EXPECT_FALSE(printer()->wifiScanRunning());
    ASSERT_EQ(results.size(), 1);
    ASSERT_EQ(results.at(0).size(), 2u);
    EXPECT_EQ(results.at(0).front().ssid, "Workshop");
    EXPECT_EQ(results.at(0).back().ssid, "Guest");
    int scans = 0;
    for (const std::string& line : rig.root.commands())
        scans += line == "iwlist wlan0 scan";
    EXPECT_EQ(scans, 1);

    // The next scan may start once the result is in.
    writeFile(rig.root.path("/run/iwlist-scan"), "wlan0 Scan completed :\n Cell 01 - ESSID:\"Only\"\n");
    printer()->startWifiScan();
    ASSERT_TRUE(waitForQt([&] { return results.size() == 2; }));
    ASSERT_EQ(results.at(1).size(), 1u);
    EXPECT_EQ(results.at(1).front().ssid, "Only");
}

TEST(PrinterNetwork, UsbCableAndCloudRelays)
{
    HubRig rig;
    Printer* p = printer();
    QStringList usb;
    QList<bool> cable;
    QList<int> connectSt, printSt;
    QStringList version;
    QObject caseOnly; // the hub outlives the case; its listeners here do not
    QObject::connect(p, &Printer::sig_printerUsbUp, &caseOnly, [&](QString dev, QString dir) { usb << "up " + dev + " " + dir; });
    QObject::connect(p, &Printer::sig_printerUsbDown, &caseOnly, [&](QString dev) { usb << "down " + dev; });
    QObject::connect(p, &Printer::sig_printeUsbError, &caseOnly, [&] { usb << "error"; });
    p->slot_usbNotifyEvent("sda1", DEV_ACTION_MOUNT_FAILED, "/media");
    EXPECT_EQ(usb, QStringList{"error"});
    p->slot_usbNotifyEvent("sda1", DEV_ACTION_ADD, "/media/sda1");
    p->slot_usbNotifyEvent("sda1", DEV_ACTION_REMOVE, "");
    EXPECT_EQ(usb, (QStringList{"error", "up sda1 /media/sda1", "down sda1"}));

    QObject::connect(p, &Printer::sig_insertCable, &caseOnly, [&](bool on) { cable << on; });
    p->setCableInserted("wlan0", true);
    EXPECT_TRUE(cable.isEmpty());
    EXPECT_FALSE(p->cableInserted());
    p->setCableInserted("eth0", true);
    p->setCableInserted("eth0", true); // told every time
    EXPECT_EQ(cable, (QList<bool>{true, true}));
    EXPECT_TRUE(p->cableInserted());

    QObject::connect(p, &Printer::sig_printerPolarConnectSt, &caseOnly, [&](int st) { connectSt << st; });
    QObject::connect(p, &Printer::sig_printerPolarPrintSt, &caseOnly, [&](int st) { printSt << st; });
    EXPECT_EQ(p->polarConnectState(), 1);
    p->setPolarConnectState(0);
    p->setPolarPrintState(3);
    EXPECT_EQ(p->polarConnectState(), 0);
    EXPECT_EQ(p->polarPrintState(), 3);
    EXPECT_EQ(connectSt, QList<int>{0});
    EXPECT_EQ(printSt, QList<int>{3});

    QObject::connect(p, &Printer::sig_printerCheckVersionOver, &caseOnly,
                     [&](QString v, int r) { version << v + " " + QString::number(r); });
    p->slot_updateRet("2.1.0", 1);
    EXPECT_EQ(version, QStringList{"2.1.0 1"});
}

} // namespace
