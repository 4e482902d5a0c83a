// The hotspot screen on the started window: a new name and passphrase saved
// into the hostapd file with its other lines kept, a short passphrase and a
// hostile name refused, and the passphrase masked and never logged. The
// switch and the edits by taps run the hub's real Wi-Fi object against the
// simulated machine's recording programs, in a network namespace of the
// test's own with a wlan0.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>

#include "ImageItem.h"
#include "KeyboardItem.h"
#include "KeyboardTyping.h"
#include "MachineScreenRig.h"
#include "PathManager.h"
#include "PopupItem.h"
#include "PopupManager.h"
#include "PrivateNetwork.h"
#include "TextItem.h"
#include "SettingList.h"
#include "SettingWidget.h"
#include "ToolBar.h"
#include "WifiApWidget.h"
#include "Wifi.h"

namespace ORVANE_TEST_UNIT {

const char* const kHostapd = "/etc/rtl_hostapd_2G.conf";

TEST(WifiAp, NameAndPassphraseSavedIntoTheHostapdFile)
{
    MachineScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    // Flags are set before start(): the hotspot counts as on and the station as off, so the Set
    // button is offered without switching anything.
    rig.cfg->WifiApFlag = true;
    rig.cfg->WifiFlag = false;
    // Written before rig.start() so the screen opens on these values. The channel line is here to
    // show later that a save keeps lines it does not edit.
    writeFile(rig.root.path(kHostapd), "interface=wlan0\nssid=Orvane-AP\nwpa_passphrase=firstpass1\nchannel=6\n");
    ASSERT_TRUE(rig.start());
    // This test joins no private network. Name and passphrase arrive as emitted keyboard signals
    // rather than key taps, and no command list is checked.
    rig.window->slot_widgetChanged(WIDGET_WIFI_AP, QString());
    drain();
    auto* w = rig.screen<WifiApWidget>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ssid(), "Orvane-AP");
    // The row shows only the mask, never firstpass1.
    EXPECT_TRUE(w->passwordRow()->text().endsWith("********"));
    rig.saveRender("wifi_ap");

    rig.tap(w->setButton());
    ASSERT_TRUE(w->ssidBox()->isVisible());
    rig.tap(w->ssidBox());
    ASSERT_TRUE(w->keyboard()->isVisible());
    // Emitting sig_okClicked stands for typing a text and pressing OK. drain() lets the queued
    // slots that fill the box run before the next tap.
    emit w->keyboard()->sig_okClicked("Shop Printer");
    drain();
    rig.tap(w->passwordBox());
    // "short" has five characters, below the eight that the refusal message in WifiApRefused
    // names, so this save must be refused.
    emit w->keyboard()->sig_okClicked("short");
    drain();
    rig.tap(w->saveButton());
    PopupManager* popups = qmsdk::Singleton<PopupManager>::instance();
    // The refusal is a popup, waited for by polling. Clearing it keeps it from being mistaken for
    // the answer to the next save.
    EXPECT_TRUE(settle([&] { return popups->newestPopup() != nullptr; }));
    popups->clearPopups();
    drain();
    // After the refusal the file still holds the old name, so the typed "Shop Printer" was not
    // written either.
    EXPECT_NE(readFile(rig.root.path(kHostapd)).find("ssid=Orvane-AP"), std::string::npos);

    rig.tap(w->passwordBox());
    emit w->keyboard()->sig_okClicked("new-secret-42");
    drain();
    // The box shows eight asterisks, although the passphrase has thirteen characters.
    EXPECT_EQ(w->passwordBox()->text(), "********");
    rig.saveRender("wifi_ap_edit");
    rig.tap(w->saveButton());
    const std::string file = readFile(rig.root.path(kHostapd));
    EXPECT_NE(file.find("ssid=Shop Printer\n"), std::string::npos);
    EXPECT_NE(file.find("wpa_passphrase=new-secret-42\n"), std::string::npos);
    EXPECT_NE(file.find("channel=6\n"), std::string::npos);
    // No trace of the old name anywhere shows that its ssid line was replaced, not kept beside the
    // new one.
    EXPECT_EQ(file.find("Orvane-AP"), std::string::npos);
    // The saved address must equal the one the hotspot's ifconfig command sets in kHotspotOn.
    EXPECT_EQ(rig.cfg->WLANIP, "192.168.0.220");
    EXPECT_EQ(rig.log().find("new-secret-42"), std::string::npos);
}

// The rig's printer is reached statically, so lambdas and helpers can call it without holding a
// rig.
Printer* hub() { return MachineScreenRig::printer(); }
PopupManager* popupService() { return qmsdk::Singleton<PopupManager>::instance(); }

// The exact commands, in order, that switching the hotspot on records. Tests compare whole slices
// of rig.root.commands() against it and wait for back(), the hostapd launch, as the sign that the
// start has finished.
const std::vector<std::string> kHotspotOn = {"ifconfig wlan0 down", "ifconfig wlan0 up", "ifconfig wlan0 192.168.0.220",
                                             "udhcpd", "hostapd /etc/rtl_hostapd_2G.conf -B"};
// The commands switching the hotspot off records. A save while the hotspot is on records these
// first, then kHotspotOn.
const std::vector<std::string> kHotspotOff = {"killall hostapd", "killall udhcpd", "ifconfig wlan0 down"};
// The same bytes as the first test's file. Tests that must change nothing compare the file with it
// byte for byte.
const std::string kFirstFile = "interface=wlan0\nssid=Orvane-AP\nwpa_passphrase=firstpass1\nchannel=6\n";

// The hotspot screen on a window whose hub runs the real Wi-Fi object.
struct HotspotRig {
    // The private network comes first, so the rig and the Wi-Fi object are built inside it. If it
    // fails, privateNet stays false and each test skips. Both flags start off, so only the test's
    // own taps or flags start anything.
    HotspotRig()
    {
        privateNet = enterPrivateNetwork() && addPrivateInterface("wlan0", "");
        rig.reset(new MachineScreenRig);
        rig->cfg->WifiApFlag = false;
        rig->cfg->WifiFlag = false;
        writeFile(rig->root.path(kHostapd), kFirstFile);
        // context is the receiver, so this connection ends when the rig is destroyed. Each popup
        // is kept as "title|text".
        QObject::connect(popupService(), &PopupManager::sig_popupToMainWindow, &context,
                         [this](PopupType, QString title, QString text) { shown << title + "|" + text; });
    }
    // The hotspot is stopped while the rig and its simulated root still exist; the rig is then
    // destroyed explicitly, ahead of the other members.
    ~HotspotRig()
    {
        hub()->wifiApStop();
        rig.reset();
    }
    bool start()
    {
        // Steps run left to right and stop at the first failure. initWifi must return 0 and wifi()
        // must exist before the screen is opened; screen is set only when all of them pass.
        if (!privateNet || !rig->boardUp || !rig->start() || hub()->initWifi() != 0 || !hub()->wifi())
            return false;
        rig->window->slot_widgetChanged(WIDGET_WIFI_AP, QString());
        drain();
        screen = rig->screen<WifiApWidget>();
        return screen != nullptr;
    }
    void tap(const QGraphicsItem* item) { rig->tap(item); }
    // Opens the edit panel and types a new name and passphrase on the keyboard.
    void typeEdits(const QString& name, const QString& passphrase)
    {
        const KeyTap finger = [this](const QGraphicsItem* item) { tap(item); };
        KeyboardItem* k = screen->keyboard();
        // The panel may already be open, as after the switch asks for a name, so Set is tapped
        // only when the name box is hidden.
        if (!screen->ssidBox()->isVisible())
            tap(screen->setButton());
        ASSERT_TRUE(screen->ssidBox()->isVisible());
        tap(screen->ssidBox());
        ASSERT_TRUE(k->isVisible());
        // The keyboard opens holding the current name, which is why it is cleared before the new
        // one is typed.
        EXPECT_EQ(k->text(), screen->ssid());
        clearKeyboard(k, finger);
        ASSERT_TRUE(typeOnKeyboard(k, name, finger));
        EXPECT_EQ(k->text(), name);
        tap(k->okKey());
        EXPECT_FALSE(k->isVisible());
        tap(screen->passwordBox());
        ASSERT_TRUE(k->isVisible());
        // Only the passphrase keyboard hides what is typed.
        EXPECT_TRUE(k->isPasswordHidden());
        clearKeyboard(k, finger);
        ASSERT_TRUE(typeOnKeyboard(k, passphrase, finger));
        EXPECT_EQ(k->text(), passphrase);
        tap(k->okKey());
        EXPECT_FALSE(k->isVisible());
    }

    // The newest popup's text, or "" without one.
    QString popupText() const
    {
        // newestPopup() can be null when no popup is up.
        PopupItem* p = popupService()->newestPopup();
        return p ? p->text() : QString();
    }

    // False when the namespace or its wlan0 could not be made; tests then skip.
    bool privateNet = false;
    std::unique_ptr<MachineScreenRig> rig;
    // Null until start() succeeds.
    WifiApWidget* screen = nullptr;
    QObject context;
    QStringList shown;
};

// On, renamed with a new passphrase typed key by key, and off again: the
// hostapd file's bytes and the programs run at each step.
TEST(WifiAp, SwitchedOnRenamedAndOffByTaps)
{
    HotspotRig h;
    if (!h.privateNet)
        GTEST_SKIP() << "needs root for a private network with a wlan0";
    ASSERT_TRUE(h.start());
    MachineScreenRig& rig = *h.rig;
    WifiApWidget* w = h.screen;
    EXPECT_FALSE(w->setButton()->isVisible());
    EXPECT_FALSE(hub()->wifi()->hotspotRunning());
    rig.saveRender("wifi_ap_closed");

    // mark is the command count before a tap. commandsSince(mark) is then exactly what that tap
    // ran.
    size_t mark = rig.root.commands().size();
    h.tap(w->apSwitch());
    // The launch line is waited for first, and only then is the whole slice compared, so a slow
    // start cannot fail the exact comparison.
    ASSERT_TRUE(settle([&] { return hasLine(rig.root.commandsSince(mark), kHotspotOn.back()); }));
    EXPECT_EQ(rig.root.commandsSince(mark), kHotspotOn);
    EXPECT_TRUE(hub()->wifi()->hotspotRunning());
    ASSERT_TRUE(settle([&] { return popupService()->newestPopup() && popupService()->newestPopup()->text() == "Success!"; }));
    EXPECT_TRUE(rig.cfg->WifiApFlag);
    EXPECT_FALSE(rig.cfg->WifiFlag);
    EXPECT_TRUE(w->setButton()->isVisible());
    // Switching on reads the file and leaves its bytes unchanged.
    EXPECT_EQ(readFile(rig.root.path(kHostapd)), kFirstFile);
    popupService()->clearPopups();
    drain();
    rig.saveRender("wifi_ap_on");

    // The new passphrase has a capital and a space, and both go through the on-screen keyboard.
    h.typeEdits("Shop Printer 2", "new-Secret 42");
    EXPECT_EQ(w->ssidBox()->text(), "Shop Printer 2");
    EXPECT_EQ(w->passwordBox()->text(), "********");
    rig.saveRender("wifi_ap_edit");
    mark = rig.root.commands().size();
    h.tap(w->saveButton());
    // Kept lines stay in their order. The ssid and wpa_passphrase lines are removed where they
    // stood and written after them, followed by the wpa, wpa_key_mgmt and wpa_pairwise lines.
    EXPECT_EQ(readFile(rig.root.path(kHostapd)),
              "interface=wlan0\nchannel=6\nssid=Shop Printer 2\nwpa_passphrase=new-Secret 42\nwpa=2\n"
              "wpa_key_mgmt=WPA-PSK\nwpa_pairwise=CCMP\n");
    // Stopped, then started again on the new file.
    ASSERT_TRUE(settle([&] { return rig.root.commandsSince(mark).size() >= kHotspotOff.size() + kHotspotOn.size(); }));
    // The expected restart is kHotspotOff followed by kHotspotOn.
    std::vector<std::string> restart = kHotspotOff;
    restart.insert(restart.end(), kHotspotOn.begin(), kHotspotOn.end());
    EXPECT_EQ(rig.root.commandsSince(mark), restart);
    EXPECT_TRUE(hub()->wifi()->hotspotRunning());
    EXPECT_EQ(w->ssid(), "Shop Printer 2");
    EXPECT_TRUE(w->passwordRow()->text().endsWith("********"));
    // The row must not show any part of the typed passphrase.
    EXPECT_FALSE(w->passwordRow()->text().contains("new-Secret"));
    ASSERT_TRUE(settle([&] { return popupService()->newestPopup() && popupService()->newestPopup()->text() == "Success!"; }));
    popupService()->clearPopups();
    drain();
    rig.saveRender("wifi_ap_renamed");

    mark = rig.root.commands().size();
    h.tap(w->apSwitch());
    ASSERT_TRUE(settle([&] { return rig.root.commandsSince(mark).size() >= kHotspotOff.size(); }));
    EXPECT_EQ(rig.root.commandsSince(mark), kHotspotOff);
    EXPECT_FALSE(hub()->wifi()->hotspotRunning());
    EXPECT_FALSE(rig.cfg->WifiApFlag);
    EXPECT_FALSE(w->setButton()->isVisible());
    // Switching off leaves the saved name and passphrase as they are.
    EXPECT_EQ(readFile(rig.root.path(kHostapd)),
              "interface=wlan0\nchannel=6\nssid=Shop Printer 2\nwpa_passphrase=new-Secret 42\nwpa=2\n"
              "wpa_key_mgmt=WPA-PSK\nwpa_pairwise=CCMP\n");
    // Neither the new passphrase nor the one the file first held reaches the simulated machine's
    // logs.
    EXPECT_EQ(rig.root.logs().find("new-Secret 42"), std::string::npos);
    EXPECT_EQ(rig.root.logs().find("firstpass1"), std::string::npos);
}

// The hostapd files on which the switch must not start a hotspot.
struct UnsetHotspot {
    // Used as the test's name suffix and in the render's file name.
    const char* name;
    const char* file; // nullptr: none at all
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const UnsetHotspot& c, std::ostream* os) { *os << c.name; }

class WifiApUnset : public ::testing::TestWithParam<UnsetHotspot> {};

// The switch on a hotspot without a name or passphrase asks for them first
// and starts nothing; "Save" then starts it, and only then "Success!".
TEST_P(WifiApUnset, SwitchAsksForNameAndPassphraseFirst)
{
    const UnsetHotspot& c = GetParam();
    HotspotRig h;
    if (!h.privateNet)
        GTEST_SKIP() << "needs root for a private network with a wlan0";
    // The rig's constructor always writes kFirstFile, so it is removed before the case's own file,
    // if any, is written.
    QFile::remove(QString::fromStdString(h.rig->root.path(kHostapd)));
    if (c.file)
        writeFile(h.rig->root.path(kHostapd), c.file);
    ASSERT_TRUE(h.start());
    MachineScreenRig& rig = *h.rig;
    WifiApWidget* w = h.screen;
    size_t mark = rig.root.commands().size();
    h.tap(w->apSwitch());
    drain();
    EXPECT_TRUE(w->ssidBox()->isVisible());
    EXPECT_TRUE(w->passwordBox()->isVisible());
    // No command at all may run until a name and passphrase are given.
    EXPECT_EQ(rig.root.commandsSince(mark), std::vector<std::string>{});
    EXPECT_FALSE(hub()->wifi()->hotspotRunning());
    EXPECT_FALSE(rig.cfg->WifiApFlag);
    // This only rules out a success; the text may be empty or anything else.
    EXPECT_NE(h.popupText(), "Success!");
    rig.saveRender(QString("wifi_ap_asks_%1").arg(c.name));

    // Back: still off, nothing started.
    h.tap(w->editBackButton());
    EXPECT_TRUE(w->closedLine()->isVisible());
    EXPECT_FALSE(w->setButton()->isVisible());
    // Tapping the switch again opens the panel again, as the first tap did.
    h.tap(w->apSwitch());
    ASSERT_TRUE(w->ssidBox()->isVisible());

    h.typeEdits("Shop Printer", "long-enough-1");
    mark = rig.root.commands().size();
    h.tap(w->saveButton());
    ASSERT_TRUE(settle([&] { return h.popupText() == "Success!"; })) << h.popupText().toStdString();
    EXPECT_TRUE(hasLine(rig.root.commandsSince(mark), kHotspotOn.back()));
    EXPECT_TRUE(hub()->wifi()->hotspotRunning());
    EXPECT_TRUE(rig.cfg->WifiApFlag);
    EXPECT_TRUE(w->setButton()->isVisible());
    const std::string file = readFile(rig.root.path(kHostapd));
    EXPECT_NE(file.find("ssid=Shop Printer\n"), std::string::npos);
    EXPECT_NE(file.find("wpa_passphrase=long-enough-1\n"), std::string::npos);
}

// Three files: none at all, a name after blank lines with no passphrase, and a passphrase of seven
// characters.
INSTANTIATE_TEST_SUITE_P(Files, WifiApUnset,
                         ::testing::Values(UnsetHotspot{"NoFile", nullptr}, UnsetHotspot{"NameOnly", "\n\nssid=Orvane\n"},
                                           UnsetHotspot{"ShortPassphrase", "ssid=Orvane\nwpa_passphrase=seven77\n"}),
                         [](const ::testing::TestParamInfo<UnsetHotspot>& info) { return std::string(info.param.name); });

// A hostapd that does not start: "Failed!", and the switch, the flag and the
// page say off.
TEST(WifiAp, HotspotThatDoesNotStartIsNotASuccess)
{
    HotspotRig h;
    if (!h.privateNet)
        GTEST_SKIP() << "needs root for a private network with a wlan0";
    // With this empty file present, the simulated hostapd fails to start, although its launch is
    // still recorded.
    writeFile(h.rig->root.path("/run/hostapd-fails"), "");
    ASSERT_TRUE(h.start());
    MachineScreenRig& rig = *h.rig;
    WifiApWidget* w = h.screen;
    const size_t mark = rig.root.commands().size();
    h.tap(w->apSwitch());
    ASSERT_TRUE(settle([&] { return hasLine(rig.root.commandsSince(mark), kHotspotOn.back()); }));
    // The failure popup is awaited only after the launch line, so it answers this start.
    ASSERT_TRUE(settle([&] { return h.popupText() == "Failed!"; })) << h.popupText().toStdString();
    EXPECT_FALSE(hub()->wifi()->hotspotRunning());
    EXPECT_FALSE(rig.cfg->WifiApFlag);
    EXPECT_TRUE(w->closedLine()->isVisible());
    EXPECT_FALSE(w->setButton()->isVisible());
    rig.saveRender("wifi_ap_failed");
}

// After a factory reset the hotspot is off, its page says off, and the start
// of the radio (as at the next boot) does not bring it back.
TEST(WifiAp, FactoryResetLeavesTheHotspotOff)
{
    HotspotRig h;
    if (!h.privateNet)
        GTEST_SKIP() << "needs root for a private network with a wlan0";
    // With the flag on before start, the hotspot comes up by itself, and the settle below waits
    // for that.
    h.rig->cfg->WifiApFlag = true;
    ASSERT_TRUE(h.start());
    MachineScreenRig& rig = *h.rig;
    ASSERT_TRUE(settle([&] { return hub()->wifi()->hotspotRunning(); }));
    popupService()->clearPopups();
    drain();

    rig.tapToolBar(ToolBar::SETTING);
    auto* settings = rig.screen<SettingWidget>();
    ASSERT_NE(settings, nullptr);
    rig.tap(settings->row(SettingWidget::ROW_FACTORY_RESET));
    ASSERT_TRUE(settle([&] { return rig.window->currentPopup() != nullptr; }));
    rig.tap(rig.window->currentPopup()->leftButton()); // "Yes"
    // A completed reset ends on the WIDGET_BUILD screen.
    ASSERT_TRUE(settle([&] { return rig.current()->widgetType() == WIDGET_BUILD; }));
    EXPECT_FALSE(hub()->wifi()->hotspotRunning());
    EXPECT_FALSE(rig.cfg->WifiApFlag);
    // The flag is also read back from the stored config file, so it must be off on disk, not only
    // in memory.
    const QSettings stored(qmsdk::Singleton<PathManager>::instance()->etcPath + "/config", QSettings::IniFormat);
    EXPECT_FALSE(stored.value("Network/WifiApFlag").toBool());

    rig.window->slot_widgetChanged(WIDGET_WIFI_AP, QString());
    drain();
    auto* w = rig.screen<WifiApWidget>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->closedLine()->isVisible());
    EXPECT_FALSE(w->setButton()->isVisible());

    const size_t mark = rig.root.commands().size();
    // Started as at boot: with the flag off, no hostapd launch may be recorded.
    hub()->wifiApStart();
    EXPECT_FALSE(hub()->wifi()->hotspotRunning());
    EXPECT_FALSE(hasLine(rig.root.commandsSince(mark), kHotspotOn.back()));
}

struct RefusedEdit {
    const char* name;
    const char* ssid;
    const char* passphrase;
    // The text expected among the popups the screen asks for.
    const char* message;
};

void PrintTo(const RefusedEdit& c, std::ostream* os) { *os << c.name; }

class WifiApRefused : public ::testing::TestWithParam<RefusedEdit> {};

// What the screen refuses is shown, changes no byte of the file and runs
// nothing.
TEST_P(WifiApRefused, NothingWrittenNothingRun)
{
    const RefusedEdit& c = GetParam();
    HotspotRig h;
    if (!h.privateNet)
        GTEST_SKIP() << "needs root for a private network with a wlan0";
    // The hotspot runs before the edit, so the test can show that a refusal leaves it running.
    h.rig->cfg->WifiApFlag = true;
    ASSERT_TRUE(h.start());
    MachineScreenRig& rig = *h.rig;
    ASSERT_TRUE(settle([&] { return hub()->wifi()->hotspotRunning(); }));
    h.typeEdits(QString::fromUtf8(c.ssid), QString::fromUtf8(c.passphrase));
    const size_t mark = rig.root.commands().size();
    h.tap(h.screen->saveButton());
    // filter() matches the message as a substring of "title|text", and size() == 1 means it was
    // asked for exactly once.
    ASSERT_TRUE(settle([&] { return h.shown.filter(c.message).size() == 1; })) << h.shown.join(" / ").toStdString();
    EXPECT_EQ(readFile(rig.root.path(kHostapd)), kFirstFile);
    EXPECT_EQ(rig.root.commandsSince(mark), std::vector<std::string>{});
    EXPECT_TRUE(h.screen->saveButton()->isVisible());
    EXPECT_TRUE(hub()->wifi()->hotspotRunning());
    rig.saveRender(QString("wifi_ap_refused_%1").arg(c.name));
}

// A seven-character passphrase and an empty name, each refused with its own message.
INSTANTIATE_TEST_SUITE_P(
    Edits, WifiApRefused,
    ::testing::Values(RefusedEdit{"ShortPassphrase", "Shop", "seven77", "Password is less than 8 characters"},
                      RefusedEdit{"EmptyName", "", "long enough 1", "SSID is null!"}),
    [](const ::testing::TestParamInfo<RefusedEdit>& info) { return std::string(info.param.name); });

} // namespace
