// The cloud settings screen on the started window, tapped through the
// window's rotated view: the switches without a network link, the Polar
// switch waiting for the client's report, the maker-cloud switch starting
// and stopping the program's own front against the simulated cloud (which
// hands out the registration code shown), and a Polar Cloud account typed
// on the keyboard that the program's own client registers with at the
// Polar peer, which then sees the switch disconnect it.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <chrono>
#include <QPainter>
#include <QTimer>
#include <QTcpServer>
#include <QTemporaryDir>
#include <mutex>

#include "CloudPeer.h"
#include "CloudWidget.h"
#include "ImageItem.h"
#include "KeyboardItem.h"
#include "MachineScreenRig.h"
#include "PolarClient.h"
#include "PolarPeer.h"
#include "PopupItem.h"
#include "PopupManager.h"
#include "PrinterQMCloud.h"
#include "PrivateNetwork.h"
#include "TextItem.h"
#include "ToolWidget.h"
#include "WrappedTextItem.h"
#include "Wifi.h"
#include "WlanItem.h"
#include "WlanWidget.h"

namespace ORVANE_TEST_UNIT {

namespace {

const QString kOn = QStringLiteral(":/icon/switch_on");
const QString kOff = QStringLiteral(":/icon/switch_off");

Printer* printer() { return qmsdk::Singleton<Printer>::instance(); }
PopupManager* popups() { return qmsdk::Singleton<PopupManager>::instance(); }

// The services of the maker-cloud test: the program's own front, aimed at
// the simulated cloud.
class MakerCloudServices : public TestServices {
public:
    MakerCloudClient* createMakerCloud(const PrinterInfo_t& info, const std::string&) override
    {
        front = new PrinterQMCloud(info, url);
        return front;
    }
    std::string url;
    PrinterQMCloud* front = nullptr;
};

// The services of the Polar test: the program's own Polar Cloud client,
// aimed at the Polar peer.
class PolarServices : public TestServices {
public:
    PolarCloudClient* createPolarClient() override
    {
        auto* c = new PolarClient;
        c->setServerUrl(url);
        c->setPauses(10, 10);
        c->setStatusIntervalMs(300);
        if (handshakeMs > 0)
            c->setHandshakeTimeoutMs(handshakeMs);
        return c;
    }
    std::string url;
    int handshakeMs = 0;
};

// The recording Polar client, which reports its state on stopping at once
// as the program's own client does.
class StopReportingPolar : public RecordingPolar {
public:
    void polarCloudStop() override
    {
        RecordingPolar::polarCloudStop();
        qmsdk::Singleton<Printer>::instance()->setPolarConnectState(1);
    }
};

class StopReportingServices : public TestServices {
public:
    PolarCloudClient* createPolarClient() override
    {
        polar = new StopReportingPolar;
        return polar;
    }
};

// The started window with the services of a test and a finger on its
// rotated view.
template <class Services>
struct CloudRig {
    CloudRig() : board(root)
    {
        boardUp = board.start();
        cfg = prepareProcess();
    }
    ~CloudRig()
    {
        finger.reset();
        drain();
        window.reset();
        drain();
    }
    void start()
    {
        window.reset(new MainWindow(&services));
        window->setIntervals(quickIntervals());
        window->start();
        finger.reset(new SceneFinger(window->scene()));
        drain();
    }
    void tap(const QGraphicsItem* item)
    {
        finger->tap(item);
        drain();
    }
    // A Polar account and PIN saved, the switch off; the printer's Polar
    // serial as given (empty: not registered yet).
    void polarAccount(const std::string& serial)
    {
        std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
        cfg->PolarCloud = false;
        cfg->PolarAccount = "owner@example.com";
        cfg->PolarPinCode = "4321";
        cfg->PolarSerial = QString::fromStdString(serial);
    }
    // The screen as the operator opens it: the tool bar's tool button, then
    // the cloud tile. A screen already open is left first, so the new one
    // reads the configuration afresh.
    CloudWidget* open()
    {
        tap(window->toolBar()->button(ToolBar::TOOL));
        auto* menu = dynamic_cast<ToolWidget*>(window->currentWidget());
        if (!menu)
            return nullptr;
        for (int i = 0; i < ToolWidget::TILE_COUNT; ++i)
            if (ToolWidget::tileTarget(i) == WIDGET_CLOUD)
                tap(menu->tile(i));
        return dynamic_cast<CloudWidget*>(window->currentWidget());
    }
    // Types a text on the open keyboard key by key, switching its pages as
    // a finger would.
    void type(KeyboardItem* kb, const QString& text)
    {
        for (QChar c : text) {
            if (c.isDigit()) {
                if (!kb->isNumbersPage())
                    tap(kb->numberToggleKey());
                tap(kb->numberKey(c.digitValue()));
            } else if (c == '.') {
                tap(kb->dotKey());
            } else if (c == ' ') {
                tap(kb->spaceKey());
            } else {
                int letter = -1, sign = -1;
                for (int i = 0; i < 26; ++i) {
                    if (KeyboardItem::CharList[i] == QString(c))
                        letter = i;
                    if (KeyboardItem::SignList[i] == QString(c))
                        sign = i;
                }
                ASSERT_TRUE(letter >= 0 || sign >= 0) << "no key for " << QString(c).toStdString();
                if (kb->isNumbersPage())
                    tap(kb->numberToggleKey());
                if (letter >= 0 && kb->isSignsPage())
                    tap(kb->signToggleKey());
                if (sign >= 0 && !kb->isSignsPage())
                    tap(kb->signToggleKey());
                tap(kb->charKey(letter >= 0 ? letter : sign));
            }
        }
    }
    QImage saveRender(const QString& name)
    {
        drain();
        return finger->saveRender(name);
    }
    std::string log() const { return readFile(root.path("/data/log/orvane.log")); }
    void setFlag(bool Config::*field, bool on)
    {
        std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
        cfg->*field = on;
        cfg->savePrinter();
    }

    SimRoot root;
    BoardSim board;
    bool boardUp = false;
    Config* cfg = nullptr;
    Services services;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<SceneFinger> finger;
};

// The longest pause of a 10 ms timer on this thread (the GUI thread) from
// its making on: a screen that waits on the network shows as a long pause.
// A pause is held against one measured in the same run over the same kind of
// work without the wait (on a busy machine every pause is longer), plus half
// of what the wait would have cost.
struct GapMeter {
    GapMeter()
    {
        clock.start();
        QObject::connect(&timer, &QTimer::timeout, &timer, [this] { tick(); });
        timer.start(10);
    }
    void tick()
    {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - last);
        last = now;
    }
    qint64 longestMs()
    {
        tick();
        return longest;
    }
    QElapsedTimer clock;
    QTimer timer;
    qint64 last = 0;
    qint64 longest = 0;
};

// Whether the item shows the picture: drawn as it stands, against a fresh
// item of that picture.
bool shows(ImageItem* item, const QString& picture)
{
    auto draw = [](ImageItem* i) {
        QImage image(i->boundingRect().size().toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        i->paint(&painter, nullptr);
        return image;
    };
    ImageItem reference(picture, QString(), QString());
    return !draw(item).isNull() && draw(item) == draw(&reference);
}

QVariant saved(const char* key) { return MachineScreenRig::savedConfig(QLatin1String(key)); }

} // namespace

TEST(CloudScreen, WithoutALinkASwitchOnlyTurnsOffAndOnlyPolarIsStopped)
{
    const struct {
        const char* name;
        bool polar;
        bool wasOn;
    } cases[] = {{"maker cloud on", false, false}, {"maker cloud off", false, true},
                 {"Polar on", true, false},        {"Polar off", true, true}};
    CloudRig<TestServices> rig;
    ASSERT_TRUE(rig.boardUp);
    rig.cfg->PolarAccount = "owner@example.com";
    rig.cfg->PolarPinCode = "4321";
    rig.cfg->PolarSerial = "QM000777";
    rig.start();
    ASSERT_FALSE(printer()->cableInserted() || printer()->wifiConnected());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool Config::*flag = c.polar ? &Config::PolarCloud : &Config::QMCloud;
        rig.setFlag(flag, c.wasOn);
        CloudWidget* w = rig.open();
        ASSERT_NE(w, nullptr);
        ImageItem* sw = c.polar ? w->polarSwitch() : w->makerSwitch();
        if (c.polar)
            rig.tap(w->polarTab());
        ASSERT_TRUE(sw->isVisible());
        ASSERT_TRUE(shows(sw, c.wasOn ? kOn : kOff));
        const int starts = rig.services.cloud->starts, stops = rig.services.cloud->stops;
        const QStringList polarCalls = rig.services.polar->calls;

        rig.tap(sw);
        PopupItem* popup = popups()->newestPopup();
        if (c.wasOn) {
            EXPECT_EQ(popup, nullptr);
        } else {
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(popup->title(), "Error");
            EXPECT_EQ(popup->text(), "please check the network");
        }
        EXPECT_FALSE(c.polar ? w->polarOn() : w->makerCloudOn());
        EXPECT_TRUE(shows(sw, kOff));
        EXPECT_TRUE(sw->isEnabled());
        EXPECT_FALSE(rig.cfg->*flag);
        EXPECT_EQ(saved(c.polar ? "Printer/PolarCloud" : "Printer/QMCloud").toBool(), false);
        // The maker cloud's running front is left alone; a Polar client that
        // was on is stopped, for stopping needs no link (a client left running
        // would still hold its connection when the switch is next turned on).
        EXPECT_EQ(rig.services.cloud->starts, starts);
        EXPECT_EQ(rig.services.cloud->stops, stops);
        EXPECT_EQ(rig.services.polar->calls,
                  c.polar && c.wasOn ? polarCalls + QStringList{"stop"} : polarCalls);
        popups()->clearPopups();
        drain();
    }
}

TEST(CloudScreen, PolarSwitchWaitsDisabledForTheClientsReport)
{
    const struct {
        const char* name;
        const char* serial;          // at the switch-on
        bool registers;              // the client stores a serial number meanwhile
        bool givesUp;                // the client switches Polar Cloud off meanwhile
        std::vector<int> reports;
        bool on;
    } cases[] = {
        {"connected", "QM000777", false, false, {0}, true},
        {"connection closed", "QM000777", false, false, {1}, false},
        {"registration refused", "QM000777", false, false, {2}, false},
        {"registered, closed, connected", "", true, false, {1, 1, 0}, true},
        {"registered, then refused the hello", "", true, true, {1}, false},
    };
    CloudRig<StopReportingServices> rig;
    ASSERT_TRUE(rig.boardUp);
    rig.start();
    printer()->setCableInserted("eth0", true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            std::lock_guard<std::recursive_mutex> guard(rig.cfg->mutex());
            rig.polarAccount(c.serial);
            rig.cfg->saveAll();
        }
        CloudWidget* w = rig.open();
        ASSERT_NE(w, nullptr);
        rig.tap(w->polarTab());
        rig.services.polar->calls.clear();
        rig.tap(w->polarSwitch());
        ASSERT_EQ(rig.services.polar->calls, QStringList{"start"});
        EXPECT_FALSE(w->polarSwitch()->isEnabled());
        EXPECT_TRUE(shows(w->polarSwitch(), kOn));
        EXPECT_TRUE(saved("Printer/PolarCloud").toBool());

        if (c.registers) {
            std::lock_guard<std::recursive_mutex> guard(rig.cfg->mutex());
            rig.cfg->PolarSerial = "QM000001";
            rig.cfg->saveGeneral();
        }
        if (c.givesUp)
            rig.setFlag(&Config::PolarCloud, false);
        for (size_t i = 0; i < c.reports.size(); ++i) {
            EXPECT_FALSE(w->polarSwitch()->isEnabled()) << "before report " << i;
            printer()->setPolarConnectState(c.reports[i]);
            drain();
        }
        EXPECT_TRUE(w->polarSwitch()->isEnabled());
        EXPECT_EQ(w->polarOn(), c.on);
        EXPECT_TRUE(shows(w->polarSwitch(), c.on ? kOn : kOff));
        // The switch's setting is the operator's: a failed connection leaves
        // it on, so the client starts again at the next start-up.
        EXPECT_EQ(saved("Printer/PolarCloud").toBool(), !c.givesUp);
        // Only the first outcome counts; later reports leave the switch.
        printer()->setPolarConnectState(c.on ? 1 : 0);
        drain();
        EXPECT_EQ(w->polarOn(), c.on);
        EXPECT_TRUE(shows(w->polarSwitch(), c.on ? kOn : kOff));
    }

    // Off: the client's report on stopping comes at once and frees the switch.
    {
        rig.setFlag(&Config::PolarCloud, true);
        CloudWidget* w = rig.open();
        ASSERT_NE(w, nullptr);
        rig.tap(w->polarTab());
        ASSERT_TRUE(w->polarOn());
        rig.services.polar->calls.clear();
        rig.tap(w->polarSwitch());
        EXPECT_EQ(rig.services.polar->calls, QStringList{"stop"});
        EXPECT_TRUE(w->polarSwitch()->isEnabled());
        EXPECT_FALSE(w->polarOn());
        EXPECT_TRUE(shows(w->polarSwitch(), kOff));
        EXPECT_FALSE(saved("Printer/PolarCloud").toBool());
    }

    // Without both account and PIN the Polar switch stays off and says why.
    for (const char* empty : {"account", "PIN"}) {
        SCOPED_TRACE(empty);
        {
            std::lock_guard<std::recursive_mutex> guard(rig.cfg->mutex());
            rig.cfg->PolarAccount = QString(empty) == "account" ? "" : "owner@example.com";
            rig.cfg->PolarPinCode = QString(empty) == "PIN" ? "" : "4321";
            rig.cfg->PolarCloud = false;
            rig.cfg->saveAll();
        }
        CloudWidget* w = rig.open();
        ASSERT_NE(w, nullptr);
        rig.tap(w->polarTab());
        rig.services.polar->calls.clear();
        rig.tap(w->polarSwitch());
        EXPECT_TRUE(rig.services.polar->calls.isEmpty());
        EXPECT_TRUE(w->polarSwitch()->isEnabled());
        EXPECT_FALSE(w->polarOn());
        EXPECT_TRUE(shows(w->polarSwitch(), kOff));
        EXPECT_FALSE(saved("Printer/PolarCloud").toBool());
        PopupItem* popup = popups()->newestPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->text(), "Please enter the Polar Cloud account and PIN first");
        rig.saveRender(QString("cloud_polar_no_") + empty);
        popups()->clearPopups();
        drain();
    }
}

TEST(CloudScreen, MakerCloudSwitchRegistersWithTheCloudAndStopsTheFront)
{
    if (!enterPrivateNetwork() || !addPrivateInterface("eth0", "10.77.0.2/24"))
        GTEST_SKIP() << "needs root for a private network";
    CloudPeer peer;
    ASSERT_TRUE(peer.up());
    peer.setRegisterReply(R"({"ErrorCode":200,"RegistrationCode":"QM7X2A","AuthToken":"tok","PrinterName":"Shop"})");
    CloudRig<MakerCloudServices> rig;
    ASSERT_TRUE(rig.boardUp);
    rig.services.url = peer.baseUrl();
    rig.cfg->QMCloudCaFile = QString::fromStdString(peer.caFile());
    rig.cfg->QMCloud = false;
    rig.cfg->QMCloudCode.clear();
    rig.start();
    PrinterQMCloud* front = rig.services.front;
    ASSERT_NE(front, nullptr);

    CloudWidget* w = rig.open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->serviceTitle()->text(), "Quillmarch Cloud");
    EXPECT_EQ(w->firstLabel()->text(), "Registration code: ");
    EXPECT_EQ(w->secondLabel()->textShown(), QString("Web site: ") + CloudWidget::kWebSite);
    EXPECT_TRUE(w->makerSwitch()->isVisible());
    EXPECT_FALSE(w->polarSwitch()->isVisible());
    rig.saveRender("cloud_maker_off");

    // No link (the status bar found eth0's address at the start): refused.
    printer()->setCableInserted("eth0", false);
    rig.tap(w->makerSwitch());
    ASSERT_NE(popups()->newestPopup(), nullptr);
    EXPECT_EQ(popups()->newestPopup()->text(), "please check the network");
    EXPECT_FALSE(w->makerCloudOn());
    EXPECT_FALSE(saved("Printer/QMCloud").toBool());
    popups()->clearPopups();
    drain();

    // With the cable in: the front registers and reports.
    printer()->setCableInserted("eth0", true);
    rig.tap(w->makerSwitch());
    EXPECT_TRUE(w->makerCloudOn());
    EXPECT_TRUE(shows(w->makerSwitch(), kOn));
    EXPECT_TRUE(saved("Printer/QMCloud").toBool());
    ASSERT_TRUE(settle([&] { return !peer.requestsTo("/printer/register").empty(); }, 120000));
    ASSERT_TRUE(settle([&] { return !peer.requestsTo("/printer/status").empty(); }, 120000));
    EXPECT_TRUE(front->isRunning());
    // The code the cloud gave is shown when the tab is shown again, the
    // code of the configuration and of the code file alike.
    ASSERT_TRUE(settle([&] {
        std::lock_guard<std::recursive_mutex> guard(rig.cfg->mutex());
        return rig.cfg->QMCloudCode == "QM7X2A";
    }));
    EXPECT_EQ(readFile(rig.root.path("/data/RegistrationCode.txt")), "QM7X2A");
    rig.tap(w->polarTab());
    rig.tap(w->makerTab());
    EXPECT_EQ(w->firstLabel()->text(), "Registration code: QM7X2A");
    EXPECT_EQ(w->tabUnderline()->pos(), QPointF(450, 60));
    rig.saveRender("cloud_maker_on");

    // The cable out: the switch goes off in the configuration only; the
    // front goes on until the link is back and the switch is used again.
    printer()->setCableInserted("eth0", false);
    rig.tap(w->makerSwitch());
    EXPECT_EQ(popups()->newestPopup(), nullptr);
    EXPECT_FALSE(w->makerCloudOn());
    EXPECT_FALSE(saved("Printer/QMCloud").toBool());
    EXPECT_TRUE(front->isRunning());
    printer()->setCableInserted("eth0", true);
    rig.tap(w->makerSwitch());
    EXPECT_TRUE(saved("Printer/QMCloud").toBool());
    EXPECT_TRUE(front->isRunning());

    // Off with the link: the front stops before the tap is over, and a
    // state change it would have reported at once reaches the cloud no more.
    rig.tap(w->makerSwitch());
    EXPECT_FALSE(w->makerCloudOn());
    EXPECT_FALSE(saved("Printer/QMCloud").toBool());
    EXPECT_FALSE(front->isRunning());
    // A report the front had on the wire when it stopped is logged by the
    // peer when it is read: count only once every connection was served.
    ASSERT_TRUE(settle([&] { return peer.idle(); }, 120000));
    const size_t before = peer.requests().size();
    printer()->reportQMCloudStatus("ready", "", "");
    drain();

    // On again: a fresh registration is the next thing the cloud hears.
    rig.tap(w->makerSwitch());
    ASSERT_TRUE(settle([&] { return peer.requestsTo("/printer/register").size() == 2; }, 120000));
    const auto all = peer.requests();
    ASSERT_GT(all.size(), before);
    EXPECT_EQ(all[before]["path"].asString().substr(all[before]["path"].asString().rfind('/')), "/register");
    ASSERT_TRUE(settle([&] { return front->isRunning(); }, 120000));
    rig.tap(w->makerSwitch());
    EXPECT_FALSE(front->isRunning());
}

TEST(CloudScreen, PolarAccountTypedOnTheKeyboardRegistersAndTheSwitchDisconnects)
{
    // Shell and quoting signs: the account must travel as data only.
    const QString account = QStringLiteral("ops$(id)\"@lab.io");
    const QString typedPin = QStringLiteral("12345678901234567890");
    const QString pin = typedPin.left(CloudWidget::PIN_MAX_LENGTH);

    CloudRig<PolarServices> rig;
    ASSERT_TRUE(rig.boardUp);
    makeKeyPair(QString::fromStdString(rig.root.path("/opt/key.priv")),
                QString::fromStdString(rig.root.path("/opt/key.pub")));
    QTemporaryDir dir;
    PolarPeer peer(dir.filePath("peer.log"));
    ASSERT_GT(peer.port(), 0);
    rig.services.url = peer.url();
    rig.cfg->PolarCloud = false;
    rig.cfg->PolarAccount.clear();
    rig.cfg->PolarPinCode.clear();
    rig.cfg->PolarSerial.clear();
    rig.start();
    printer()->setCableInserted("eth0", true);

    CloudWidget* w = rig.open();
    ASSERT_NE(w, nullptr);
    rig.tap(w->polarTab());
    EXPECT_EQ(w->serviceTitle()->text(), "Polar Cloud");
    EXPECT_EQ(w->firstLabel()->text(), "Account: ");
    EXPECT_EQ(w->secondLabel()->textShown(), "PIN: ");
    EXPECT_EQ(w->tabUnderline()->pos(), QPointF(575, 60));
    for (QGraphicsItem* item : {(QGraphicsItem*)w->accountText(), (QGraphicsItem*)w->pinText(),
                                (QGraphicsItem*)w->polarSwitch(), (QGraphicsItem*)w->setButton()})
        EXPECT_TRUE(item->isVisible());
    for (QGraphicsItem* item : {(QGraphicsItem*)w->makerSwitch(), (QGraphicsItem*)w->saveButton(),
                                (QGraphicsItem*)w->accountBox(), (QGraphicsItem*)w->pinBox()})
        EXPECT_FALSE(item->isVisible());

    // Edit panel: the account, then the PIN, typed key by key.
    rig.tap(w->setButton());
    ASSERT_TRUE(w->accountBox()->isVisible());
    EXPECT_TRUE(w->saveButton()->isVisible());
    EXPECT_FALSE(w->polarSwitch()->isVisible());
    rig.tap(w->accountBox());
    KeyboardItem* kb = w->keyboard();
    ASSERT_TRUE(kb->isVisible());
    EXPECT_FALSE(kb->isPasswordHidden());
    EXPECT_FALSE(w->line()->isVisible());
    rig.type(kb, account);
    EXPECT_EQ(kb->text(), account);
    rig.saveRender("cloud_polar_keyboard");
    rig.tap(kb->okKey());
    EXPECT_FALSE(kb->isVisible());
    EXPECT_TRUE(w->line()->isVisible());
    EXPECT_EQ(w->accountBox()->text(), account);

    rig.tap(w->pinBox());
    ASSERT_TRUE(kb->isVisible());
    EXPECT_TRUE(kb->isPasswordHidden()); // the PIN is
    EXPECT_EQ(kb->text(), "");
    rig.type(kb, typedPin);
    EXPECT_EQ(kb->text(), pin);
    rig.tap(kb->okKey());
    // The PIN is shown masked wherever it stands on the screen.
    EXPECT_EQ(w->pinBox()->text(), "********");
    // Nothing is stored before "Save".
    EXPECT_EQ(saved("General/PolarAccount").toString(), "");
    rig.saveRender("cloud_polar_edit");

    rig.tap(w->saveButton());
    EXPECT_EQ(saved("General/PolarAccount").toString(), account);
    EXPECT_EQ(saved("General/PolarPinCode").toString(), pin);
    EXPECT_EQ(w->accountText()->text(), account);
    EXPECT_EQ(w->pinText()->text(), "********");
    EXPECT_FALSE(w->accountBox()->isVisible());
    EXPECT_TRUE(w->polarSwitch()->isVisible());

    // On: the client registers with the account, then says hello.
    rig.tap(w->polarSwitch());
    EXPECT_FALSE(w->polarSwitch()->isEnabled());
    EXPECT_TRUE(saved("Printer/PolarCloud").toBool());
    ASSERT_TRUE(settle([&] { return !peer.events("register").empty(); }, 120000));
    const QJsonObject reg = peer.events("register").front();
    EXPECT_EQ(reg.value("email").toString(), account);
    EXPECT_EQ(reg.value("pin").toString(), pin);
    ASSERT_TRUE(settle([&] { return w->polarSwitch()->isEnabled(); }, 120000));
    EXPECT_TRUE(w->polarOn());
    EXPECT_TRUE(shows(w->polarSwitch(), kOn));
    EXPECT_EQ(printer()->polarConnectState(), 0);
    ASSERT_FALSE(peer.events("hello").empty());
    EXPECT_EQ(peer.events("hello").back().value("serialNumber").toString(), "QM000001");
    rig.saveRender("cloud_polar_on");

    // Registered: the account cannot change here any more.
    rig.tap(w->setButton());
    rig.tap(w->accountBox());
    ASSERT_TRUE(kb->isVisible());
    EXPECT_EQ(kb->text(), account);
    rig.tap(kb->deleteKey());
    rig.tap(kb->okKey());
    EXPECT_EQ(w->accountBox()->text(), account.chopped(1));
    rig.tap(w->saveButton());
    ASSERT_NE(popups()->newestPopup(), nullptr);
    EXPECT_EQ(popups()->newestPopup()->text(), "Please delete the printer in the cloud first");
    EXPECT_EQ(saved("General/PolarAccount").toString(), account);
    EXPECT_EQ(w->accountText()->text(), account);
    popups()->clearPopups();
    drain();

    // Off: the peer sees the printer's connection go.
    QString connection;
    for (const QJsonObject& r : peer.records())
        if (r.contains("connect"))
            connection = r.value("connect").toString();
    ASSERT_FALSE(connection.isEmpty());
    rig.tap(w->polarSwitch());
    EXPECT_FALSE(saved("Printer/PolarCloud").toBool());
    ASSERT_TRUE(settle([&] {
        for (const QJsonObject& r : peer.records())
            if (r.value("disconnect").toString() == connection)
                return true;
        return false;
    }, 120000));
    ASSERT_TRUE(settle([&] { return w->polarSwitch()->isEnabled(); }));
    EXPECT_FALSE(w->polarOn());
    EXPECT_TRUE(shows(w->polarSwitch(), kOff));
    rig.saveRender("cloud_polar_off");

    // Neither the account nor the PIN reached the log.
    const std::string log = rig.log();
    EXPECT_EQ(log.find(account.toStdString()), std::string::npos);
    EXPECT_EQ(log.find(pin.toStdString()), std::string::npos);
    EXPECT_NE(log.find("Construct CloudWidget"), std::string::npos);
}

// The road from the Wi-Fi screen to Polar Cloud, with no cable: a network
// joined by taps (the station against the stubbed wireless programs, in a
// private network with a wlan0) is a usable network, so the Polar switch
// registers with the peer and says hello; leaving the network makes it
// unusable again.
TEST(CloudScreen, AfterAWifiJoinByTapsThePolarSwitchConnects)
{
    if (!enterPrivateNetwork() || !addPrivateInterface("wlan0", ""))
        GTEST_SKIP() << "needs root for a private network with a wlan0";
    CloudRig<PolarServices> rig;
    ASSERT_TRUE(rig.boardUp);
    makeKeyPair(QString::fromStdString(rig.root.path("/opt/key.priv")),
                QString::fromStdString(rig.root.path("/opt/key.pub")));
    QTemporaryDir dir;
    PolarPeer peer(dir.filePath("peer.log"));
    ASSERT_GT(peer.port(), 0);
    rig.services.url = peer.url();
    rig.cfg->WifiFlag = true;
    rig.cfg->WifiApFlag = false;
    rig.polarAccount("");
    rig.start();
    ASSERT_FALSE(printer()->cableInserted());
    ASSERT_EQ(printer()->initWifi(), 0);
    ASSERT_TRUE(printer()->wifi() && printer()->wifi()->stationRunning());
    struct StationOff {
        ~StationOff() { printer()->wifiStaStop(); }
    } stationOff;
    EXPECT_FALSE(printer()->wifiConnected());

    rig.window->slot_widgetChanged(WIDGET_WLAN, QString());
    WlanWidget* wlan = nullptr;
    ASSERT_TRUE(settle([&] { return (wlan = dynamic_cast<WlanWidget*>(rig.window->currentWidget())) != nullptr; }));
    ASSERT_TRUE(settle([&] { return wlan->apList().size() == 2 && wlan->row(1)->isVisible(); }));
    ASSERT_EQ(wlan->row(1)->text(), "Guest"); // the open one
    rig.tap(wlan->row(1));
    ASSERT_TRUE(settle([&] { return printer()->wifiConnected(); }, 120000));
    ASSERT_TRUE(settle([&] { return wlan->connectedSsid() == "Guest"; }));
    popups()->clearPopups();
    drain();

    CloudWidget* w = rig.open();
    ASSERT_NE(w, nullptr);
    rig.tap(w->polarTab());
    rig.tap(w->polarSwitch());
    EXPECT_TRUE(saved("Printer/PolarCloud").toBool());
    ASSERT_TRUE(settle([&] { return !peer.events("hello").empty(); }, 120000));
    EXPECT_FALSE(peer.events("register").empty());
    ASSERT_TRUE(settle([&] { return w->polarSwitch()->isEnabled(); }, 120000));
    EXPECT_TRUE(w->polarOn());
    EXPECT_EQ(printer()->polarConnectState(), 0);
    for (const QJsonObject& r : peer.records())
        if (r.contains("verified"))
            EXPECT_TRUE(r.value("verified").toBool());
    rig.saveRender("cloud_polar_over_wifi");

    // Off again, then the station leaves: the network is no longer usable.
    rig.tap(w->polarSwitch());
    ASSERT_TRUE(settle([&] { return w->polarSwitch()->isEnabled(); }, 120000));
    // The Wi-Fi screen as it is now (the window may have made it anew).
    rig.window->slot_widgetChanged(WIDGET_WLAN, QString());
    ASSERT_TRUE(settle([&] { return (wlan = dynamic_cast<WlanWidget*>(rig.window->currentWidget())) != nullptr; }));
    rig.tap(wlan->wifiSwitch());
    EXPECT_FALSE(wlan->wifiOn());
    ASSERT_TRUE(settle([&] { return !printer()->wifiConnected(); }, 120000));
}

// Switched on while Polar Cloud cannot be reached: the failed connection is
// reported as a state, so the switch answers again (off) instead of staying
// disabled; Polar Cloud stays switched on for the next start. One case per
// process, as every started window is.
struct Unreachable {
    const char* render;
    bool silentPeer; // a peer that accepts and says nothing, else nothing listens
};

void PrintTo(const Unreachable& u, std::ostream* os) { *os << u.render; }

class CloudScreenUnreachable : public testing::TestWithParam<Unreachable> {};

TEST_P(CloudScreenUnreachable, PolarSwitchAnswersWhenTheServerCannotBeReached)
{
    CloudRig<PolarServices> rig;
    ASSERT_TRUE(rig.boardUp);
    QTemporaryDir dir;
    std::unique_ptr<PolarPeer> peer;
    if (GetParam().silentPeer) {
        peer.reset(new PolarPeer(dir.filePath("peer.log"), {"--silent", "1000"}));
        rig.services.url = peer->url();
    } else {
        QTcpServer closed; // a port that was free a moment ago
        ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
        rig.services.url = "http://127.0.0.1:" + std::to_string(closed.serverPort());
    }
    rig.services.handshakeMs = 500;
    rig.polarAccount("QM000777");
    rig.start();
    printer()->setCableInserted("eth0", true);

    CloudWidget* w = rig.open();
    ASSERT_NE(w, nullptr);
    rig.tap(w->polarTab());
    rig.tap(w->polarSwitch());
    EXPECT_TRUE(saved("Printer/PolarCloud").toBool());
    ASSERT_TRUE(settle([&] { return w->polarSwitch()->isEnabled(); }, 120000));
    EXPECT_FALSE(w->polarOn());
    EXPECT_TRUE(shows(w->polarSwitch(), kOff));
    EXPECT_EQ(printer()->polarConnectState(), 1);
    EXPECT_TRUE(saved("Printer/PolarCloud").toBool());
    rig.saveRender(GetParam().render);

    // The switch answers the next tap too: on fails the same way again.
    const auto failures = [&] {
        const std::string log = rig.log();
        int n = 0;
        for (size_t at = log.find("OnFailed"); at != std::string::npos; at = log.find("OnFailed", at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(failures(), 1);
    rig.tap(w->polarSwitch());
    ASSERT_TRUE(settle([&] { return failures() == 2 && w->polarSwitch()->isEnabled(); }, 120000));
    EXPECT_FALSE(w->polarOn());
    EXPECT_TRUE(saved("Printer/PolarCloud").toBool());
}

INSTANTIATE_TEST_SUITE_P(CloudScreen, CloudScreenUnreachable,
                         testing::Values(Unreachable{"cloud_polar_unreachable", false},
                                         Unreachable{"cloud_polar_silent", true}),
                         [](const testing::TestParamInfo<Unreachable>& i) {
                             return std::string(i.param.silentPeer ? "SilentPeer" : "NothingListens");
                         });

// The maker cloud switched off while its registration waits on a cloud that
// says nothing: the screen never waits for that transfer (a timer of the GUI
// thread keeps ticking), and the registration is cut at once, not at the
// transfer's time limit.
TEST(CloudScreen, MakerCloudOffDuringASilentRegistrationNeverFreezesTheScreen)
{
    if (!enterPrivateNetwork() || !addPrivateInterface("eth0", "10.77.0.2/24"))
        GTEST_SKIP() << "needs root for a private network";
    CloudPeer peer;
    ASSERT_TRUE(peer.up());
    peer.setSettings(R"({"silent": true})");
    CloudRig<MakerCloudServices> rig;
    ASSERT_TRUE(rig.boardUp);
    rig.services.url = peer.baseUrl();
    rig.cfg->QMCloudCaFile = QString::fromStdString(peer.caFile());
    rig.cfg->QMCloud = false;
    rig.start();
    ASSERT_NE(rig.services.front, nullptr);
    CloudWidget* w = rig.open();
    ASSERT_NE(w, nullptr);
    printer()->setCableInserted("eth0", true);
    // The reference: switching on, up to the registration's arrival.
    GapMeter onGap;
    const auto onTapped = std::chrono::steady_clock::now();
    rig.tap(w->makerSwitch());
    ASSERT_TRUE(w->makerCloudOn());
    ASSERT_TRUE(settle([&] { return peer.requestsTo("/printer/register").size() == 1; }, 120000));
    const double onTook = std::chrono::duration<double>(std::chrono::steady_clock::now() - onTapped).count();
    const qint64 onLongest = onGap.longestMs();
    // A transfer runs on to the cloud client's time limit of 10 s.
    const double transferLimit = 10.0;

    GapMeter gap;
    const auto tapped = std::chrono::steady_clock::now();
    rig.tap(w->makerSwitch());
    EXPECT_FALSE(w->makerCloudOn());
    EXPECT_TRUE(shows(w->makerSwitch(), kOff));
    ASSERT_TRUE(settle([&] {
        for (const Json::Value& r : peer.requestsTo("/printer/register"))
            if (r["hungUp"].asBool())
                return true;
        return false;
    }, 120000));
    const double cut = std::chrono::duration<double>(std::chrono::steady_clock::now() - tapped).count();
    EXPECT_LT(gap.longestMs(), onLongest + transferLimit * 1000 / 2) << "the GUI thread waited on the cloud";
    EXPECT_LT(cut, onTook + transferLimit / 2) << "the registration ran on to its time limit";
    EXPECT_FALSE(rig.services.front->isRunning());
    rig.saveRender("cloud_maker_off_while_silent");
}

// Polar switched off with the cable out, the cable back, switched on again:
// the first tap stops the client (stopping needs no link), so the second
// starts it afresh without the screen waiting on the old connection, and the
// switch shows the new connection once the server has said hello.
TEST(CloudScreen, PolarOffWithoutALinkStopsTheClientAndOnAgainNeverFreezesTheScreen)
{
    CloudRig<PolarServices> rig;
    ASSERT_TRUE(rig.boardUp);
    makeKeyPair(QString::fromStdString(rig.root.path("/opt/key.priv")),
                QString::fromStdString(rig.root.path("/opt/key.pub")));
    QTemporaryDir dir;
    PolarPeer peer(dir.filePath("peer.log"),
                   {"--pubkey", QString::fromStdString(rig.root.path("/opt/key.pub"))});
    ASSERT_GT(peer.port(), 0);
    rig.services.url = peer.url();
    rig.polarAccount("QM000777");
    rig.start();
    printer()->setCableInserted("eth0", true);
    CloudWidget* w = rig.open();
    ASSERT_NE(w, nullptr);
    rig.tap(w->polarTab());
    // The reference: the first start, with no earlier connection to end.
    GapMeter firstGap;
    rig.tap(w->polarSwitch());
    ASSERT_TRUE(settle([&] { return w->polarSwitch()->isEnabled() && w->polarOn(); }, 120000));
    const qint64 firstLongest = firstGap.longestMs();
    ASSERT_EQ(peer.events("hello").size(), 1u);
    const auto disconnects = [&] {
        size_t n = 0;
        for (const QJsonObject& r : peer.records())
            n += r.contains("disconnect");
        return n;
    };
    ASSERT_EQ(disconnects(), 0u);

    printer()->setCableInserted("eth0", false);
    rig.tap(w->polarSwitch());
    EXPECT_FALSE(w->polarOn());
    EXPECT_TRUE(shows(w->polarSwitch(), kOff));
    EXPECT_TRUE(w->polarSwitch()->isEnabled());
    EXPECT_FALSE(saved("Printer/PolarCloud").toBool());
    EXPECT_TRUE(settle([&] { return disconnects() == 1; }, 120000)) << "the client went on";
    rig.saveRender("cloud_polar_off_without_link");

    printer()->setCableInserted("eth0", true);
    GapMeter gap;
    rig.tap(w->polarSwitch());
    EXPECT_TRUE(saved("Printer/PolarCloud").toBool());
    EXPECT_TRUE(settle([&] { return peer.events("hello").size() == 2; }, 120000));
    EXPECT_TRUE(settle([&] { return w->polarSwitch()->isEnabled() && w->polarOn(); }, 120000));
    EXPECT_TRUE(shows(w->polarSwitch(), kOn));
    // Waiting for an old connection to close takes up to five seconds.
    EXPECT_LT(gap.longestMs(), firstLongest + 5000 / 2) << "the GUI thread waited for the old connection";
    rig.saveRender("cloud_polar_on_again");
}

} // namespace
