// The Wi-Fi screen on the started window: a scan result becomes pages of
// rows with signal bars and locks and the "Other" row after the last
// network; a short password is refused; the password never reaches the log.
// Joins by taps run against the hub's real Wi-Fi object and the simulated
// machine's recording wireless programs, in a network namespace of the
// test's own with a wlan0, so nothing can reach the host's radio.
#include <gtest/gtest.h>

#include <QDir>
#include <QPointer>

#include "ImageItem.h"
#include "KeyboardItem.h"
#include "KeyboardTyping.h"
#include "MachineScreenRig.h"
#include "PopupItem.h"
#include "PopupManager.h"
#include "Printer.h"
#include "PrivateNetwork.h"
#include "ScreenTestKit.h"
#include "TextFit.h"
#include "TextItem.h"
#include "Wifi.h"
#include "WindowTouch.h"
#include "WlanItem.h"
#include "WlanWidget.h"

namespace ORVANE_TEST_UNIT {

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
    // The screen's own scan is answered first (its list hides the status
    // line and redraws the page, so a late answer would close the hidden-
    // network panel under the test's taps); then the test's list is shown.
    ASSERT_TRUE(settle([&] { return !w->statusLine()->isVisible(); }));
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

Printer* hub() { return MachineScreenRig::printer(); }
PopupManager* popupService() { return qmsdk::Singleton<PopupManager>::instance(); }

// The networks the station keeps, as the stubbed wpa_cli lists them.
std::vector<std::string> savedNetworks()
{
    std::vector<std::string> names;
    if (!hub()->wifi() || hub()->wifi()->listNetworks() != 0)
        return {"(no station)"};
    for (const wifi_ap_t& ap : hub()->wifi()->savedNetworks())
        names.push_back(ap.ssid);
    return names;
}

const std::string kStationHeader = "ctrl_interface=/var/run/wpa_supplicant\nupdate_config=1\n";

// The lines a join leaves (network number 0): a secured network's, or an
// open one's without a passphrase.
std::vector<std::string> joinLines(const std::string& ssid, const std::string& passphrase)
{
    const std::string hex = QByteArray::fromStdString(ssid).toHex().toStdString();
    if (passphrase.empty())
        return {"wpa_cli list_networks",
                "wpa_cli -i wlan0 add_network",
                "wpa_cli -i wlan0 set_network 0 ssid " + hex,
                "wpa_cli -i wlan0 set_network 0 scan_ssid 1",
                "wpa_cli -i wlan0 set_network 0 key_mgmt NONE",
                "wpa_cli -i wlan0 enable_network 0",
                "wpa_cli -i wlan0 save_config",
                "wpa_cli -i wlan0 select_network 0"};
    return {"wpa_cli list_networks",
            "wpa_cli -i wlan0 add_network",
            "wpa_cli -i wlan0 set_network 0 ssid " + hex,
            "wpa_cli -i wlan0 set_network 0 psk \"" + passphrase + "\"",
            "wpa_cli -i wlan0 set_network 0 scan_ssid 1",
            "wpa_cli -i wlan0 set_network 0 key_mgmt WPA-PSK WPA-EAP NONE",
            "wpa_cli -i wlan0 set_network 0 pairwise CCMP TKIP",
            "wpa_cli -i wlan0 set_network 0 group CCMP TKIP WEP104 WEP40",
            "wpa_cli -i wlan0 enable_network 0",
            "wpa_cli -i wlan0 save_config",
            "wpa_cli -i wlan0 select_network 0"};
}

// The row showing a network on the current page, or none.
WlanItem* rowOf(WlanWidget* w, const QString& ssid)
{
    for (int i = 0; i < WlanWidget::ROWS; ++i)
        if (w->row(i)->isVisible() && w->row(i)->text() == ssid)
            return w->row(i);
    return nullptr;
}

// Everything the screens asked the popup service to show, as "title|text".
struct PopupLog {
    PopupLog()
    {
        QObject::connect(popupService(), &PopupManager::sig_popupToMainWindow, &context,
                         [this](PopupType, QString title, QString text) { shown << title + "|" + text; });
    }
    QObject context;
    QStringList shown;
};

struct JoinCase {
    const char* name;
    bool hidden;         // through the "Other" panel, else the scanned row
    const char* ssid;
    std::string passphrase;
    bool joins;          // false: refused before anything runs
};

void PrintTo(const JoinCase& c, std::ostream* os) { *os << c.name; }

class WlanJoin : public ::testing::TestWithParam<JoinCase> {};

// The list comes from the stubbed scan tool as the program reads it; the
// passphrase (and a hidden network's name) is typed key by key on the
// on-screen keyboard through the rotated view.
TEST_P(WlanJoin, TypedOnTheKeyboardJoinedRecordedAndForgotten)
{
    const JoinCase& c = GetParam();
    const QString ssid = QString::fromUtf8(c.ssid);
    const QString passphrase = QString::fromStdString(c.passphrase);
    if (!enterPrivateNetwork() || !addPrivateInterface("wlan0", ""))
        GTEST_SKIP() << "needs root for a private network with a wlan0";
    MachineScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    rig.cfg->WifiFlag = true;
    rig.cfg->WifiApFlag = false;
    ASSERT_TRUE(rig.start());
    ASSERT_EQ(hub()->initWifi(), 0);
    ASSERT_NE(hub()->wifi(), nullptr);
    ASSERT_TRUE(hub()->wifi()->stationRunning());
    // The station's event reader ends before the window and the root go.
    struct StationOff {
        ~StationOff() { hub()->wifiStaStop(); }
    } stationOff;
    PopupLog popups;

    rig.window->slot_widgetChanged(WIDGET_WLAN, QString());
    drain();
    auto* w = rig.screen<WlanWidget>();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(settle([&] { return w->apList().size() == 2 && w->row(1)->isVisible(); }));
    EXPECT_TRUE(hasLine(rig.root.commands(), "iwlist wlan0 scan"));
    EXPECT_EQ(w->row(0)->text(), "Workshop");
    EXPECT_EQ(w->row(0)->signalIcon(), ":/icon/wifi_dbm_key_4");
    EXPECT_EQ(w->row(1)->text(), "Guest");
    EXPECT_TRUE(w->otherRow()->isVisible());
    rig.saveRender("wlan_scanned");

    const KeyTap tap = [&](const QGraphicsItem* item) { rig.tap(item); };
    KeyboardItem* k = w->keyboard();
    size_t mark = 0;
    if (c.hidden) {
        rig.tap(w->otherRow());
        ASSERT_TRUE(w->otherSsidBox()->isVisible());
        rig.tap(w->otherSsidBox());
        ASSERT_TRUE(k->isVisible());
        EXPECT_FALSE(k->isPasswordHidden());
        ASSERT_TRUE(typeOnKeyboard(k, ssid, tap)) << k->text().toStdString();
        EXPECT_EQ(k->text(), ssid);
        rig.tap(k->okKey());
        EXPECT_FALSE(k->isVisible());
        EXPECT_EQ(w->otherSsidBox()->text(), ssid);
        rig.tap(w->otherPasswordBox());
        ASSERT_TRUE(k->isVisible());
        EXPECT_TRUE(k->isPasswordHidden());
        ASSERT_TRUE(typeOnKeyboard(k, passphrase, tap));
        EXPECT_EQ(k->text(), passphrase);
        rig.tap(k->okKey());
        EXPECT_EQ(w->otherPasswordBox()->text(), "********");
        rig.saveRender(QString("wlan_join_%1").arg(c.name));
        mark = rig.root.commands().size();
        rig.tap(w->otherConnectButton());
    } else if (passphrase.isEmpty()) {
        ASSERT_NE(rowOf(w, ssid), nullptr);
        mark = rig.root.commands().size();
        rig.tap(rowOf(w, ssid));
        EXPECT_FALSE(k->isVisible());
    } else {
        ASSERT_NE(rowOf(w, ssid), nullptr);
        rig.tap(rowOf(w, ssid));
        ASSERT_TRUE(k->isVisible());
        EXPECT_TRUE(k->isPasswordHidden());
        ASSERT_TRUE(typeOnKeyboard(k, passphrase, tap));
        EXPECT_EQ(k->text(), passphrase);
        // Shown masked, never as typed.
        EXPECT_EQ(k->display()->text(),
                  QString(std::min(passphrase.size(), int(KeyboardItem::VISIBLE_CHARS)), QLatin1Char('*')));
        rig.saveRender(QString("wlan_join_%1").arg(c.name));
        mark = rig.root.commands().size();
        rig.tap(k->okKey());
        EXPECT_FALSE(k->isVisible());
    }

    if (!c.joins) {
        // The refusal is shown, and the "Connecting" note does not stay.
        ASSERT_TRUE(settle([&] { return popups.shown.contains("Wifi Connect|Failed!"); }))
            << popups.shown.join(" / ").toStdString();
        ASSERT_NE(popupService()->newestPopup(), nullptr);
        EXPECT_EQ(popupService()->newestPopup()->popupType(), POPUP_MESSAGE);
        EXPECT_EQ(popupService()->newestPopup()->text(), "Failed!");
        rig.saveRender(QString("wlan_join_%1_refused").arg(c.name));
        EXPECT_EQ(rig.root.commandsSince(mark), std::vector<std::string>{});
        EXPECT_EQ(readFile(rig.root.path("/etc/wpa_supplicant.conf")).find("network="), std::string::npos);
        EXPECT_TRUE(w->connectedSsid().isEmpty());
        EXPECT_EQ(rig.root.logs().find(c.passphrase), std::string::npos);
        return;
    }

    ASSERT_TRUE(settle([&] { return popups.shown.contains("|" + ssid + ": Connected"); }, 120000))
        << popups.shown.join(" / ").toStdString();
    EXPECT_EQ(w->connectedSsid(), ssid);
    EXPECT_TRUE(popups.shown.contains("Wifi Connect|Connecting,please wait"));
    // The joined network leads the list, marked.
    ASSERT_EQ(w->row(0)->text(), c.hidden ? "Workshop" : ssid);
    EXPECT_EQ(w->row(0)->connected(), !c.hidden);
    std::vector<std::string> join = rig.root.commandsSince(mark);
    const auto selected = std::find(join.begin(), join.end(), "wpa_cli -i wlan0 select_network 0");
    ASSERT_NE(selected, join.end());
    EXPECT_EQ(std::vector<std::string>(join.begin(), selected + 1), joinLines(c.ssid, c.passphrase));
    // The address is asked for once the station reported the association.
    ASSERT_TRUE(settle([&] { return hasLine(rig.root.commandsSince(mark), "udhcpc -i wlan0"); }));
    const std::string stationFile = kStationHeader + "\nnetwork={\n\tssid=\"" + c.ssid + "\"\n"
                                    + (c.passphrase.empty() ? "" : "\tpsk=\"" + c.passphrase + "\"\n") + "}\n";
    EXPECT_TRUE(settle([&] { return readFile(rig.root.path("/etc/wpa_supplicant.conf")) == stationFile; }))
        << readFile(rig.root.path("/etc/wpa_supplicant.conf"));
    EXPECT_EQ(savedNetworks(), std::vector<std::string>{c.ssid});
    if (!c.passphrase.empty())
        EXPECT_EQ(rig.root.logs().find(c.passphrase), std::string::npos);
    popupService()->clearPopups();
    drain();
    rig.saveRender(QString("wlan_joined_%1").arg(c.name));
    if (c.hidden)
        return; // no row to hold: a hidden network is not in the scanned list

    // Forgotten by holding its row and answering the question with Yes.
    const size_t beforeForget = rig.root.commands().size();
    WindowTouch touch(rig.window->scene());
    ASSERT_TRUE(touch.longPress(w->row(0)));
    drain();
    PopupItem* question = popupService()->newestPopup();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->popupType(), POPUP_QUESTION);
    rig.saveRender("wlan_forget");
    rig.tap(question->leftButton());
    ASSERT_TRUE(settle([&] {
        return hasLine(rig.root.commandsSince(beforeForget), "wpa_cli -i wlan0 enable_network all");
    }));
    // The monitor may list the networks when it hears of the lost link.
    std::vector<std::string> forget;
    for (const std::string& line : rig.root.commandsSince(beforeForget))
        if (line != "wpa_cli list_networks" || forget.empty())
            forget.push_back(line);
    EXPECT_EQ(forget, (std::vector<std::string>{"wpa_cli list_networks", "wpa_cli -i wlan0 disable_network 0",
                                                "wpa_cli -i wlan0 remove_network 0", "wpa_cli -i wlan0 save_config",
                                                "ip addr show wlan0", "wpa_cli -i wlan0 enable_network all"}));
    EXPECT_EQ(savedNetworks(), std::vector<std::string>{});
    EXPECT_EQ(readFile(rig.root.path("/etc/wpa_supplicant.conf")), kStationHeader);
    EXPECT_TRUE(w->connectedSsid().isEmpty());
    ASSERT_EQ(w->apList().size(), 1u);
    EXPECT_EQ(rowOf(w, ssid), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Networks, WlanJoin,
    ::testing::Values(JoinCase{"Listed", false, "Workshop", "Str0ng;Pass$", true},
                      JoinCase{"ListedOpen", false, "Guest", "", true},
                      JoinCase{"Hidden", true, "Attic Lab", "Quiet 9.Nights", true},
                      // 64 characters: one more than any access point takes.
                      JoinCase{"ListedTooLong", false, "Workshop", std::string(60, 'k') + "Long", false},
                      JoinCase{"HiddenNameTooLong", true, "Back Office Upstairs Printer Room", "password1", false}),
    [](const ::testing::TestParamInfo<JoinCase>& info) { return std::string(info.param.name); });

bool overlap(const QGraphicsItem* a, const QGraphicsItem* b)
{
    return a->sceneBoundingRect().intersects(b->sceneBoundingRect());
}

// In every language the hidden-network panel's labels, boxes and buttons lie
// side by side (none drawn over another, the show-password button beside the
// field it shows), its labels show whole, and so does the caption above the
// Wi-Fi switch.
TEST(WlanTexts, OtherPanelAndCaptionInEveryLanguage)
{
    SimRoot root;
    Config* cfg = prepareProcess();
    cfg->WifiFlag = true;
    textfit::inEveryLanguage(cfg, [](const char* code) {
        ScreenRig rig;
        // The screen as a scan leaves it (its own scan, asked for from the
        // event loop, is never run: the screen is gone before the loop runs
        // again), then the hidden-network panel opened.
        auto* w = new WlanWidget(rig.root);
        w->setGeometry(0, 50, 1024, 480);
        w->slot_wifiListScanned(1, {ap("Workshop", -40, "PSK")});
        emit w->otherRow()->clicked();
        ASSERT_TRUE(w->otherPasswordBox()->isVisible());
        ASSERT_FALSE(w->statusLine()->isVisible());
        const std::vector<QGraphicsItem*> panel = {w->otherBackButton(),   w->otherTitle(),
                                                   w->otherNameLabel(),    w->otherPasswordLabel(),
                                                   w->otherSsidBox(),      w->otherPasswordBox(),
                                                   w->otherShowButton(),   w->otherConnectButton(),
                                                   w->availableCaption(),  w->wifiSwitch()};
        for (size_t i = 0; i < panel.size(); ++i)
            for (size_t j = i + 1; j < panel.size(); ++j)
                EXPECT_FALSE(overlap(panel[i], panel[j])) << "items " << i << " and " << j;
        EXPECT_FALSE(overlap(w->otherShowButton(), w->addressLine()));
        for (TextItem* label : {w->otherTitle(), w->otherNameLabel(), w->otherPasswordLabel(), w->availableCaption()})
            EXPECT_TRUE(textfit::showsWhole(label)) << textfit::describe(label);
        rig.saveRender(QString("wlan_other_") + code);
        delete w;
    });
}

// The Wi-Fi screen over the hub's real station and the stubbed wireless
// programs, in a private network with a wlan0.
struct StationScreen {
    bool start()
    {
        rig.cfg->WifiFlag = true;
        rig.cfg->WifiApFlag = false;
        if (!rig.start() || hub()->initWifi() != 0 || !hub()->wifi() || !hub()->wifi()->stationRunning())
            return false;
        // A join's count of 15 turns lasts 1.2 s (two turns of 40 ms each)
        // instead of the program's 30 s: a case waits a join's time-out in
        // seconds. A slow machine's late news of a join is no failure: the
        // simulated station marks a reachable network current as it is
        // selected, before the count starts, and a count that runs out on
        // the current network is taken as late news.
        hub()->wifi()->setMonitorTurnMs(40);
        return true;
    }
    ~StationScreen() { hub()->wifiStaStop(); }
    // Opens the screen, or comes back to it: it scans again, and the list
    // is shown once the scan's answer has been taken.
    WlanWidget* open(size_t networks)
    {
        const size_t answered = scansAnswered();
        rig.window->slot_widgetChanged(WIDGET_WLAN, QString());
        drain();
        auto* w = rig.screen<WlanWidget>();
        if (!w || !settle([&] { return scansAnswered() > answered && w->apList().size() == networks; }))
            return nullptr;
        return w;
    }
    size_t scansAnswered() const
    {
        const std::string log = rig.log();
        size_t n = 0;
        for (size_t at = log.find("Wifi scan success"); at != std::string::npos;
             at = log.find("Wifi scan success", at + 1))
            ++n;
        return n;
    }
    // The rows shown with the tick.
    QStringList ticked(WlanWidget* w) const
    {
        QStringList out;
        for (int i = 0; i < WlanWidget::ROWS; ++i)
            if (w->row(i)->isVisible() && w->row(i)->connected())
                out << w->row(i)->text();
        return out;
    }

    MachineScreenRig rig;
    PopupLog popups;
};

// A network that never answers: the join times out and the network is
// forgotten; back on the screen it has no tick and is not first, and a tap
// tries it again instead of calling it connected.
TEST(WlanStation, AnUnreachableNetworkIsNeverShownConnected)
{
    if (!enterPrivateNetwork() || !addPrivateInterface("wlan0", ""))
        GTEST_SKIP() << "needs root for a private network with a wlan0";
    StationScreen s;
    ASSERT_TRUE(s.rig.boardUp);
    writeFile(s.rig.root.path("/run/wifi-unreachable"), "Guest\n");
    ASSERT_TRUE(s.start());
    WlanWidget* w = s.open(2);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(rowOf(w, "Guest"), nullptr);
    s.rig.tap(rowOf(w, "Guest"));
    ASSERT_TRUE(settle([&] { return s.popups.shown.contains("|Connect timeout!"); }, 120000))
        << s.popups.shown.join(" / ").toStdString();
    ASSERT_TRUE(settle([&] { return savedNetworks().empty(); }));
    popupService()->clearPopups();
    drain();

    ASSERT_EQ(s.open(2), w);
    EXPECT_TRUE(w->connectedSsid().isEmpty());
    EXPECT_EQ(s.ticked(w), QStringList());
    EXPECT_EQ(w->row(0)->text(), "Workshop");
    s.rig.saveRender("wlan_unreachable_back");
    s.popups.shown.clear();
    s.rig.tap(rowOf(w, "Guest"));
    // The join's time-out may follow within the tap's own turn of a stalled run.
    ASSERT_FALSE(s.popups.shown.isEmpty());
    EXPECT_EQ(s.popups.shown.first(), "Wifi Connect|Connecting,please wait");
    EXPECT_FALSE(s.popups.shown.contains("|Guest: Connected")) << s.popups.shown.join(" / ").toStdString();
}

// A join's end takes back the join's own notice only: news the window showed
// while the join ran (here a heater's time-out) stays until it is answered.
TEST(WlanStation, AJoinsEndTakesBackOnlyItsOwnNotice)
{
    if (!enterPrivateNetwork() || !addPrivateInterface("wlan0", ""))
        GTEST_SKIP() << "needs root for a private network with a wlan0";
    StationScreen s;
    ASSERT_TRUE(s.rig.boardUp);
    // The join runs to its time-out, so the news comes while it runs.
    writeFile(s.rig.root.path("/run/wifi-unreachable"), "Guest\n");
    ASSERT_TRUE(s.start());
    WlanWidget* w = s.open(2);
    ASSERT_NE(w, nullptr);
    // The news is posted as the join's notice is asked for: the join is armed
    // before the event loop turns again, and its time-out, posted by the
    // monitor seconds later, queues behind the news however slow the run.
    // (Emitted after the tap instead, a stalled test could find the join
    // already timed out and the news raised over its end.)
    QObject whileJoining;
    QPointer<PopupItem> news;
    bool newsRaised = false;
    bool joinEndedFirst = false;
    QObject::connect(popupService(), &PopupManager::sig_popupToMainWindow, &whileJoining,
                     [&](PopupType, QString, QString text) {
                         if (text != "Connecting,please wait")
                             return;
                         QObject::disconnect(popupService(), nullptr, &whileJoining, nullptr);
                         QMetaObject::invokeMethod(
                             &whileJoining,
                             [&] {
                                 joinEndedFirst = s.popups.shown.contains("|Connect timeout!");
                                 emit hub()->sig_printerPreheatingTimeOut(TemperatureModule(0));
                                 news = s.rig.window->currentPopup();
                                 newsRaised = true;
                             },
                             Qt::QueuedConnection);
                     });
    s.rig.tap(rowOf(w, "Guest"));
    ASSERT_TRUE(settle([&] { return newsRaised; }));
    ASSERT_TRUE(s.popups.shown.contains("Wifi Connect|Connecting,please wait"));
    ASSERT_FALSE(joinEndedFirst) << "the news came after the join's end";
    ASSERT_TRUE(news);
    ASSERT_TRUE(news->text().contains("heating time")) << news->text().toStdString();

    ASSERT_TRUE(settle([&] { return s.popups.shown.contains("|Connect timeout!"); }, 120000))
        << s.popups.shown.join(" / ").toStdString();
    drain();
    ASSERT_TRUE(news) << "the join's end took the window's news away";
    EXPECT_TRUE(news->text().contains("heating time")) << news->text().toStdString();
    // The join's notice itself is gone, and its end is told on top.
    EXPECT_EQ(popupService()->popupCount(), 2) << "the news and the time-out, nothing of the join's start";
    ASSERT_NE(s.rig.window->currentPopup(), nullptr);
    EXPECT_EQ(s.rig.window->currentPopup()->text(), "Connect timeout!");
}

// A time-out ends the join it names only. The count of an earlier join, or
// the station's start-up count (which names no network), can run out while
// this screen's join is being set up (seconds of the tool's commands on a
// loaded machine), and its news then arrives during this join: taken as this
// join's end, it put "Connect timeout!" over the join's keyboard.
TEST(WlanStation, AnotherJoinsTimeOutDoesNotEndThisJoin)
{
    if (!enterPrivateNetwork() || !addPrivateInterface("wlan0", ""))
        GTEST_SKIP() << "needs root for a private network with a wlan0";
    StationScreen s;
    ASSERT_TRUE(s.rig.boardUp);
    writeFile(s.rig.root.path("/run/wifi-unreachable"), "Guest\n");
    ASSERT_TRUE(s.start());
    // No count runs out by itself here: each time-out is the test's.
    hub()->wifi()->setMonitorTurnMs(3600 * 1000);
    WlanWidget* w = s.open(2);
    ASSERT_NE(w, nullptr);
    s.rig.tap(rowOf(w, "Guest"));
    ASSERT_TRUE(s.popups.shown.contains("Wifi Connect|Connecting,please wait"))
        << s.popups.shown.join(" / ").toStdString();
    for (const QString& other : {QString(), QStringLiteral("Workshop")})
        emit hub()->sig_printerWifiConnectTimeOut(other);
    drain();
    EXPECT_FALSE(s.popups.shown.contains("|Connect timeout!")) << s.popups.shown.join(" / ").toStdString();
    ASSERT_NE(s.rig.window->currentPopup(), nullptr);
    EXPECT_EQ(s.rig.window->currentPopup()->text().toStdString(), "Connecting,please wait");

    // Its own time-out ends it, in place of its notice.
    emit hub()->sig_printerWifiConnectTimeOut(QStringLiteral("Guest"));
    ASSERT_TRUE(settle([&] { return s.popups.shown.contains("|Connect timeout!"); }))
        << s.popups.shown.join(" / ").toStdString();
    ASSERT_NE(s.rig.window->currentPopup(), nullptr);
    EXPECT_EQ(s.rig.window->currentPopup()->text().toStdString(), "Connect timeout!");
    EXPECT_EQ(popupService()->popupCount(), 1);
}

// The screen stays open through a join, a failed join and a forget: each
// time the tick and the address are those of the station, so the network
// joined before the failure can be joined again from the same screen, and a
// forgotten network leaves no address behind.
TEST(WlanStation, TickAndAddressFollowTheStationAfterAFailureAndAForget)
{
    if (!enterPrivateNetwork() || !addPrivateInterface("wlan0", ""))
        GTEST_SKIP() << "needs root for a private network with a wlan0";
    StationScreen s;
    ASSERT_TRUE(s.rig.boardUp);
    // Leases as the simulated machine gives them: wlan0 127.0.0.3 while joined.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(s.rig.root.path("/run/net"))));
    writeFile(s.rig.root.path("/run/wifi-unreachable"), "Guest\n");
    ASSERT_TRUE(s.start());
    WlanWidget* w = s.open(2);
    ASSERT_NE(w, nullptr);
    const KeyTap tap = [&](const QGraphicsItem* item) { s.rig.tap(item); };
    const auto joinWorkshop = [&] {
        s.popups.shown.clear();
        ASSERT_NE(rowOf(w, "Workshop"), nullptr);
        s.rig.tap(rowOf(w, "Workshop"));
        ASSERT_TRUE(w->keyboard()->isVisible())
            << "popups: " << s.popups.shown.join(" / ").toStdString()
            << "; joined: " << w->connectedSsid().toStdString() << "; ticked: " << s.ticked(w).join(",").toStdString();
        ASSERT_TRUE(typeOnKeyboard(w->keyboard(), "password1", tap));
        s.rig.tap(w->keyboard()->okKey());
        ASSERT_TRUE(settle([&] { return s.popups.shown.contains("|Workshop: Connected"); }, 120000))
            << s.popups.shown.join(" / ").toStdString();
        EXPECT_TRUE(settle([&] { return w->addressLine()->text() == "127.0.0.3"; }))
            << w->addressLine()->text().toStdString();
        EXPECT_EQ(s.ticked(w), QStringList{"Workshop"});
        popupService()->clearPopups();
        drain();
        s.rig.saveRender("wlan_joined_with_address");
    };
    joinWorkshop();
    if (HasFatalFailure())
        return;

    // Guest never answers: the station leaves Workshop for it and ends with none.
    s.rig.tap(rowOf(w, "Guest"));
    ASSERT_TRUE(settle([&] { return s.popups.shown.contains("|Connect timeout!"); }, 120000))
        << s.popups.shown.join(" / ").toStdString();
    ASSERT_TRUE(hub()->associatedWifiSsid().isEmpty());
    EXPECT_TRUE(settle([&] { return s.ticked(w).isEmpty() && w->addressLine()->text().isEmpty(); }))
        << s.ticked(w).join(",").toStdString() << " " << w->addressLine()->text().toStdString();
    EXPECT_TRUE(w->connectedSsid().isEmpty());
    popupService()->clearPopups();
    drain();
    s.rig.saveRender("wlan_after_failed_join");

    // Workshop is joined again from here, not called connected.
    joinWorkshop();
    if (HasFatalFailure())
        return;
    EXPECT_FALSE(s.popups.shown.contains("|The SSID has been connected"));

    // Forgotten: no tick, no address.
    WindowTouch touch(s.rig.window->scene());
    ASSERT_TRUE(touch.longPress(rowOf(w, "Workshop")));
    drain();
    PopupItem* question = popupService()->newestPopup();
    ASSERT_NE(question, nullptr);
    s.rig.tap(question->leftButton());
    ASSERT_TRUE(settle([&] { return savedNetworks().empty(); }));
    EXPECT_TRUE(settle([&] { return w->addressLine()->text().isEmpty(); })) << w->addressLine()->text().toStdString();
    EXPECT_EQ(s.ticked(w), QStringList());
    EXPECT_TRUE(w->connectedSsid().isEmpty());
    popupService()->clearPopups();
    drain();
    s.rig.saveRender("wlan_after_forget");
}

struct NamedNetwork {
    const char* name;
    const char* ssid;    // UTF-8
    const char* printed; // as the scan tool prints it
};

void PrintTo(const NamedNetwork& c, std::ostream* os) { *os << c.name; }

class WlanNames : public ::testing::TestWithParam<NamedNetwork> {};

// Names outside ASCII, printed escaped by the scan tool and by wpa_cli, are
// shown, joined, announced and ticked as themselves, also when the screen
// is opened again and reads the station's list.
TEST_P(WlanNames, ShownJoinedAndTickedAsThemselves)
{
    const NamedNetwork& c = GetParam();
    const QString ssid = QString::fromUtf8(c.ssid);
    if (!enterPrivateNetwork() || !addPrivateInterface("wlan0", ""))
        GTEST_SKIP() << "needs root for a private network with a wlan0";
    StationScreen s;
    ASSERT_TRUE(s.rig.boardUp);
    writeFile(s.rig.root.path("/run/iwlist-scan"),
              std::string("wlan0     Scan completed :\n"
                          "          Cell 01 - Address: 00:E0:4C:11:22:33\n"
                          "                    ESSID:\"Workshop\"\n"
                          "                    Quality=70/100  Signal level=-48 dBm\n"
                          "          Cell 02 - Address: 00:E0:4C:44:55:66\n"
                          "                    ESSID:\"")
                  + c.printed + "\"\n                    Quality=60/100  Signal level=-60 dBm\n");
    ASSERT_TRUE(s.start());
    WlanWidget* w = s.open(2);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(rowOf(w, ssid), nullptr) << w->row(1)->text().toStdString();
    const size_t mark = s.rig.root.commands().size();
    s.rig.tap(rowOf(w, ssid));
    ASSERT_TRUE(settle([&] { return s.popups.shown.contains("|" + ssid + ": Connected"); }, 120000))
        << s.popups.shown.join(" / ").toStdString();
    EXPECT_TRUE(hasLine(s.rig.root.commandsSince(mark),
                        "wpa_cli -i wlan0 set_network 0 ssid " + QByteArray(c.ssid).toHex().toStdString()));
    EXPECT_EQ(savedNetworks(), std::vector<std::string>{c.ssid});
    EXPECT_EQ(w->connectedSsid(), ssid);
    EXPECT_EQ(w->row(0)->text(), ssid);
    EXPECT_EQ(s.ticked(w), QStringList{ssid});
    popupService()->clearPopups();
    drain();

    ASSERT_EQ(s.open(2), w);
    EXPECT_EQ(w->connectedSsid(), ssid);
    EXPECT_EQ(w->row(0)->text(), ssid);
    EXPECT_EQ(s.ticked(w), QStringList{ssid});
    s.rig.saveRender(QString("wlan_named_%1").arg(c.name));
}

INSTANTIATE_TEST_SUITE_P(
    NonAscii, WlanNames,
    ::testing::Values(NamedNetwork{"Chinese", "\xe4\xb8\xad\xe6\x96\x87\xe7\xbd\x91",
                                   "\\xE4\\xB8\\xAD\\xE6\\x96\\x87\\xE7\\xBD\\x91"},
                      NamedNetwork{"Accented", "Caf\xc3\xa9 Wifi", "Caf\\xC3\\xA9 Wifi"},
                      // The scan tool prints a double quote of a name as it is.
                      NamedNetwork{"Quoted", "Joe\"s Net", "Joe\"s Net"}),
    [](const ::testing::TestParamInfo<NamedNetwork>& info) { return std::string(info.param.name); });

} // namespace
