// The settings list on the started window with the board simulator, tapped
// through the rotated view: each switch stored in the configuration file and
// shown again by a new screen, the busy guards, the shut-down question, and
// the factory reset against a fixture configuration and hotspot file.
#include <gtest/gtest.h>

#include <QSettings>
#include <functional>
#include <memory>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "ListItem.h"
#include "MainWindowKit.h"
#include "PopupItem.h"
#include "PrivateNetwork.h"
#include "Printer.h"
#include "SettingList.h"
#include "SettingWidget.h"
#include "TextItem.h"
#include "TextFit.h"
#include "WindowTapKit.h"

namespace ORVANE_TEST_UNIT {

// The wait's result is not checked; a null return tells the caller that the settings screen is not
// current.
SettingWidget* openSettings(StartedWindow& s, WindowTaps& taps)
{
    taps.tap(s.window->toolBar()->button(ToolBar::SETTING));
    settle([&] { return s.window->currentWidget()->widgetType() == WIDGET_SETTING; });
    return qobject_cast<SettingWidget*>(s.window->currentWidget());
}

// Leaves the settings for the build menu and opens a new settings screen.
SettingWidget* reopenSettings(StartedWindow& s, WindowTaps& taps)
{
    // The build menu is reached and queued events drained before the settings button is tapped
    // again, so the switches read next belong to a newly opened screen.
    taps.tap(s.window->toolBar()->button(ToolBar::PRINT));
    settle([&] { return s.window->currentWidget()->widgetType() == WIDGET_BUILD; });
    drain();
    return openSettings(s, taps);
}

// The same file stored() reads; whole-file copies of it are compared byte for byte to show that
// nothing was written.
std::string configPath()
{
    return (qmsdk::Singleton<PathManager>::instance()->etcPath + "/config").toStdString();
}

// What the configuration file holds now.
QVariant stored(const char* key)
{
    // A new QSettings on every call reads the file as it is on disk, not the Config object in
    // memory, so a value counts as stored only once it has been written.
    QSettings file(qmsdk::Singleton<PathManager>::instance()->etcPath + "/config", QSettings::IniFormat);
    return file.value(QString::fromLatin1(key));
}

// Waits for a popup, taps its left button for yes or its right button for no, and is true only
// when a popup came and was then replaced or closed.
bool answer(StartedWindow& s, WindowTaps& taps, bool yes)
{
    if (!settle([&] { return s.window->currentPopup() != nullptr; }))
        return false;
    PopupItem* popup = s.window->currentPopup();
    taps.tap(yes ? popup->leftButton() : popup->rightButton());
    return settle([&] { return s.window->currentPopup() != popup; });
}

// Counts lines that begin with the prefix: "HC M50" matches "HC M50 S1" and "HC M50 S0" but not
// "CX M117 sync".
int count(const std::vector<std::string>& lines, const std::string& prefix)
{
    int n = 0;
    for (const std::string& l : lines)
        n += l.compare(0, prefix.size(), prefix) == 0;
    return n;
}

// The local command service's side: datagrams to 127.0.0.1:6683.
class CommandService {
public:
    CommandService()
    {
        // Non-blocking, so commands() can take whatever has arrived without waiting; bound() stays
        // false when the socket or the bind fails, for example when the port is already taken.
        m_fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(6683);
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_bound = m_fd >= 0 && bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    }
    ~CommandService() { close(m_fd); }
    bool bound() const { return m_bound; }
    // The command lines received so far (heartbeats included).
    std::vector<std::string> commands()
    {
        char buffer[512];
        ssize_t n;
        // Reads datagrams until recv stops returning data, which on this non-blocking socket is as
        // soon as the queue is empty. Only datagrams of exactly 332 bytes are kept, their text
        // taken from byte 76 up to a NUL or 256 bytes, and 76 + 256 = 332 keeps that read inside
        // the datagram.
        while ((n = recv(m_fd, buffer, sizeof buffer, 0)) > 0)
            if (n == 332)
                m_commands.emplace_back(buffer + 76, strnlen(buffer + 76, 256));
        return m_commands;
    }

private:
    int m_fd = -1;
    bool m_bound = false;
    // Grows with every call, so each call returns everything received since construction.
    std::vector<std::string> m_commands;
};

TEST(SettingsList, FilamentCheckAndPowerOffStoredAndShownAgain)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.cfg->FilamentR = true;
    s.cfg->PowerOff = false;
    s.cfg->savePrinter();
    s.start();
    WindowTaps taps(*s.window);
    SettingWidget* w = openSettings(s, taps);
    ASSERT_NE(w, nullptr);
    // isSwitchOn gives an int, hence the comparisons with 1 and 0.
    EXPECT_EQ(w->row(SettingWidget::ROW_FILAMENT_CHECK)->listItem->isSwitchOn(), 1);
    EXPECT_EQ(w->row(SettingWidget::ROW_POWER_OFF)->listItem->isSwitchOn(), 0);

    // A tap flips the switch and writes the file at once, with no save step and no reopen.
    taps.tap(w->row(SettingWidget::ROW_FILAMENT_CHECK));
    EXPECT_EQ(w->row(SettingWidget::ROW_FILAMENT_CHECK)->listItem->isSwitchOn(), 0);
    EXPECT_EQ(stored("Printer/FilamentR").toBool(), false);

    taps.tap(w->row(SettingWidget::ROW_POWER_OFF));
    EXPECT_EQ(stored("Printer/PowerOff").toBool(), true);
    // Power-off continue also tells the board: "HC M50 S1" when switched on, "HC M50 S0" when
    // switched off.
    EXPECT_TRUE(s.board.waitForLine("HC M50 S1"));

    // The new screen must take its switch states from what was stored, not from the old screen.
    w = reopenSettings(s, taps);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->row(SettingWidget::ROW_FILAMENT_CHECK)->listItem->isSwitchOn(), 0);
    EXPECT_EQ(w->row(SettingWidget::ROW_POWER_OFF)->listItem->isSwitchOn(), 1);

    taps.tap(w->row(SettingWidget::ROW_POWER_OFF));
    EXPECT_EQ(stored("Printer/PowerOff").toBool(), false);
    EXPECT_TRUE(s.board.waitForLine("HC M50 S0"));
    taps.tap(w->row(SettingWidget::ROW_FILAMENT_CHECK));
    EXPECT_EQ(stored("Printer/FilamentR").toBool(), true);
}

TEST(SettingsList, BusyPrinterRefusesPowerOffAndFactoryReset)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    WindowTaps taps(*s.window);
    SettingWidget* w = openSettings(s, taps);
    ASSERT_NE(w, nullptr);
    const bool powerOff = s.cfg->PowerOff;
    // With the printer's status set to 4, both rows answer with the busy warning instead of
    // acting.
    qmsdk::Singleton<Printer>::instance()->setStatus(4);

    for (int row : {int(SettingWidget::ROW_POWER_OFF), int(SettingWidget::ROW_FACTORY_RESET)}) {
        SCOPED_TRACE(row);
        taps.tap(w->row(row));
        ASSERT_TRUE(settle([&] { return s.window->currentPopup() != nullptr; }));
        EXPECT_EQ(s.window->currentPopup()->title(), "Warning");
        EXPECT_EQ(s.window->currentPopup()->text(), "printer is busy");
        EXPECT_TRUE(answer(s, taps, true));
    }
    EXPECT_EQ(stored("Printer/PowerOff").toBool(), powerOff);
    EXPECT_EQ(w->row(SettingWidget::ROW_POWER_OFF)->listItem->isSwitchOn(), int(powerOff));
    // A command sent after the taps that reaches the board shows earlier commands have had time to
    // arrive, so zero M50 lines means none was sent rather than one still on its way.
    qmsdk::Singleton<Printer>::instance()->sendCmd(QStringLiteral("M117 sync"));
    ASSERT_TRUE(s.waitForBoard("CX M117 sync"));
    EXPECT_EQ(count(boardCommands(s.board), "HC M50"), 0);
    // No screen was opened by the refused rows: the stack still holds only the build menu and the
    // settings.
    EXPECT_EQ(stackTypes(*s.window), (std::vector<int>{WIDGET_BUILD, WIDGET_SETTING}));
}

TEST(SettingsList, AutoShutDownOnlyAfterYes)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.cfg->ShutDown = false;
    s.start();
    WindowTaps taps(*s.window);
    SettingWidget* w = openSettings(s, taps);
    ASSERT_NE(w, nullptr);
    ListItem* sw = w->row(SettingWidget::ROW_SHUT_DOWN)->listItem;

    // Switching on asks first, and the switch stays off until Yes is given.
    taps.tap(w->row(SettingWidget::ROW_SHUT_DOWN));
    ASSERT_TRUE(settle([&] { return s.window->currentPopup() != nullptr; }));
    EXPECT_EQ(s.window->currentPopup()->text(), "Sure print compelete shot down?");
    EXPECT_EQ(sw->isSwitchOn(), 0);
    ASSERT_TRUE(answer(s, taps, false));
    EXPECT_EQ(sw->isSwitchOn(), 0);
    EXPECT_EQ(stored("Printer/ShutDown").toBool(), false);

    // A later answer to someone else's question changes nothing.
    qmsdk::Singleton<PopupManager>::instance()->closePopup(POPUP_CLOSE_YES, 0, QString());
    drain();
    EXPECT_EQ(sw->isSwitchOn(), 0);
    EXPECT_EQ(stored("Printer/ShutDown").toBool(), false);

    taps.tap(w->row(SettingWidget::ROW_SHUT_DOWN)); // asks again
    ASSERT_TRUE(answer(s, taps, true));
    EXPECT_EQ(sw->isSwitchOn(), 1);
    EXPECT_EQ(stored("Printer/ShutDown").toBool(), true);

    taps.tap(w->row(SettingWidget::ROW_SHUT_DOWN)); // off without a question
    drain();
    EXPECT_EQ(s.window->currentPopup(), nullptr);
    EXPECT_EQ(sw->isSwitchOn(), 0);
    EXPECT_EQ(stored("Printer/ShutDown").toBool(), false);
}

TEST(SettingsList, RowValuesAndTitleFont)
{
    struct Case { const char* language; int size; };
    // German, French and Spanish rows use 16-point titles, the other languages 18.
    for (const Case& c : {Case{"german", 16}, Case{"french", 16}, Case{"spanish", 16}, Case{"en_US", 18},
                          Case{"zh_CN", 18}, Case{"korean", 18}}) {
        SCOPED_TRACE(c.language);
        SimRoot root;
        Config* cfg = prepareProcess();
        cfg->Language = QString::fromLatin1(c.language);
        cfg->Name = QStringLiteral("Workshop");
        cfg->PlatformHeatMin = 10;
        cfg->AirFilter = true;
        cfg->BoxLight = false;
        SettingWidget w;
        EXPECT_EQ(w.row(0)->listItem->value(), "Workshop");
        EXPECT_EQ(w.row(SettingWidget::ROW_HEAT_HOLD)->listItem->value(), "10 min");
        EXPECT_EQ(w.row(SettingWidget::ROW_AIR_FILTER)->listItem->value(), "ON");
        EXPECT_EQ(w.row(SettingWidget::ROW_BOX_LIGHT)->listItem->value(), "OFF");
        for (int i = 0; i < SettingWidget::ROW_COUNT; ++i) {
            EXPECT_EQ(w.row(i)->listItem->fontSize(), c.size);
            // Two columns of five rows: rows 0 to 4 at x 10, later rows at x 522, and y = 81 + 76
            // × (i mod 5); row 7, for example, sits at (522, 233).
            EXPECT_EQ(w.row(i)->pos(), QPointF(i < 5 ? 10 : 522, 81 + 76 * (i % 5)));
        }
        EXPECT_EQ(w.row(SettingWidget::ROW_HEAT_HOLD)->listItem->width(), 360);
        // Every row fits on one page, so the paging buttons and the page label stay hidden.
        EXPECT_FALSE(w.previousButton()->isVisible());
        EXPECT_FALSE(w.nextButton()->isVisible());
        EXPECT_FALSE(w.pageLabel()->isVisible());
    }
}

// The platform's warm-keeping minutes in each language's own unit, after a
// space.
TEST(SettingsList, MinutesInTheLanguagesUnit)
{
    SimRoot root;
    Config* cfg = prepareProcess();
    cfg->PlatformHeatMin = 10;
    const struct { const char* language; const char* minutes; } cases[] = {
        {"german", "10 Min."}, {"french", "10 min"}, {"spanish", "10 min"}, {"en_US", "10 min"},
        {"zh_CN", "10 分钟"},  {"korean", "10 분"},  {"japanese", "10 分"}};
    for (const auto& c : cases) {
        cfg->Language = QString::fromLatin1(c.language);
        // Both the stored language and textfit's language are set before each new SettingWidget is
        // built, since the unit is read when the row is made.
        ASSERT_TRUE(textfit::useLanguage(c.language));
        SettingWidget w;
        EXPECT_EQ(w.row(SettingWidget::ROW_HEAT_HOLD)->listItem->value(), QString::fromUtf8(c.minutes)) << c.language;
    }
}

TEST(SettingsList, RowsOpenTheirScreens)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    WindowTaps taps(*s.window);
    const std::pair<int, WidgetType> rows[] = {
        {SettingWidget::ROW_NAME, WIDGET_NAMED_MACHINE},   {SettingWidget::ROW_LANGUAGE, WIDGET_LANGUAGE},
        {SettingWidget::ROW_AIR_FILTER, WIDGET_AIR_FILTER}, {SettingWidget::ROW_HEAT_HOLD, WIDGET_BOX_TEMPERATURE},
        {SettingWidget::ROW_BOX_LIGHT, WIDGET_BOX_LIGHT},   {SettingWidget::ROW_BRIGHTNESS, WIDGET_BRIGHTNESS},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.first);
        // Settings are opened anew for each row, because the previous tap left that row's screen
        // on top.
        SettingWidget* w = openSettings(s, taps);
        ASSERT_NE(w, nullptr);
        taps.tap(w->row(r.first));
        EXPECT_TRUE(settle([&] { return s.window->currentWidget()->widgetType() == r.second; }));
        // Each row's screen opens over the build menu and the settings, adding exactly one screen
        // to the stack.
        EXPECT_EQ(stackTypes(*s.window), (std::vector<int>{WIDGET_BUILD, WIDGET_SETTING, int(r.second)}));
    }
}

// An idle printer whose heaters are at fault, or whose board is silent,
// still opens the language (and homes): neither is work a fault or a silent
// board forbids. Work (the axis moves) is refused with the true reason.
struct NotWorkCase {
    const char* name;
    const char* control; // what the board simulator does
    // Polled until the Printer shows the state that the simulator's control command set up.
    std::function<bool()> holds;
    const char* refused; // the words work is refused in
};

class NotWork : public ::testing::TestWithParam<NotWorkCase> {};

void PrintTo(const NotWorkCase& c, std::ostream* os) { *os << c.name; }

TEST_P(NotWork, TheLanguageAndTheHomingOpenWorkIsRefused)
{
    const NotWorkCase& c = GetParam();
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    Printer* p = qmsdk::Singleton<Printer>::instance();
    // The simulator answers "ok" when it has accepted the control command.
    ASSERT_EQ(s.board.control(c.control), "ok");
    ASSERT_TRUE(settle([&] { return c.holds(); }, 60000));
    ASSERT_TRUE(p->isIdle());
    // The verdict's news, queued to the window, comes first.
    ASSERT_TRUE(settle([&] { return s.window->currentPopup() != nullptr; }, 60000));
    // The verdict's popup is up: the screens are asked as their taps ask.
    const WidgetType before = s.window->currentWidget()->widgetType();
    // Manual jog counts as work: the screen must stay and the popup must give the reason for the
    // refusal.
    s.window->currentWidget()->changeWidget(WIDGET_MANUAL);
    drain();
    EXPECT_EQ(s.window->currentWidget()->widgetType(), before);
    PopupItem* popup = s.window->currentPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->text(), QString::fromUtf8(c.refused));
    // The language screen and homing are asked for in the same way and must open despite the fault
    // or the silent board.
    s.window->currentWidget()->changeWidget(WIDGET_LANGUAGE);
    EXPECT_TRUE(settle([&] { return s.window->currentWidget()->widgetType() == WIDGET_LANGUAGE; }, 10000));
    s.window->currentWidget()->changeWidget(WIDGET_HOME);
    EXPECT_TRUE(settle([&] { return s.window->currentWidget()->widgetType() == WIDGET_HOME; }, 10000));
}

INSTANTIATE_TEST_SUITE_P(
    Idle, NotWork,
    ::testing::Values(
        NotWorkCase{"HeaterFault", "temp-fault error",
                    [] { return qmsdk::Singleton<Printer>::instance()->heatingRefused(); },
                    "A heater fault stands: no work can start until the readings are good again."},
        NotWorkCase{"SilentBoard", "silent on",
                    [] { return qmsdk::Singleton<Printer>::instance()->boardLoss() == Printer::BoardSilent; },
                    "The motion board does not answer: no work can start. Check its cable, or restart the "
                    "printer."}),
    [](const ::testing::TestParamInfo<NotWorkCase>& i) { return std::string(i.param.name); });

// polar sets whether the Polar cloud was on before the reset, which decides whether its account
// fields are wiped and whether it is unregistered.
struct ResetCase {
    const char* name;
    bool polar;
};

void PrintTo(const ResetCase& c, std::ostream* os)
{
    *os << c.name;
}

class FactoryReset : public ::testing::TestWithParam<ResetCase> {};

TEST_P(FactoryReset, RestoresNamesLanguageAndCloudData)
{
    // The result decides whether the datagram check at the end runs; the service is created before
    // the window starts, so its port is bound before anything can be sent to it.
    const bool privateNet = enterPrivateNetwork();
    CommandService service;
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    const std::string hotspot = s.root.path("/etc/rtl_hostapd_2G.conf");
    // The name line holds shell syntax; the reset must drop that line, and "reboot" must never
    // appear in the command log.
    writeFile(hotspot,
              "interface=wlan0\nssid=Shop \"$(reboot)\"\nchannel=6\nignore_broadcast_ssid=0\n"
              "wpa_passphrase=secret123\n");
    Config* cfg = s.cfg;
    cfg->Language = QStringLiteral("german");
    cfg->Name = QStringLiteral("Shop printer");
    cfg->QMCloudCode = QStringLiteral("QM-1234");
    cfg->QMCloud = true;
    cfg->PolarCloud = GetParam().polar;
    cfg->PolarAccount = QStringLiteral("me@example.com");
    cfg->PolarPinCode = QStringLiteral("4321");
    cfg->PolarSerial = QStringLiteral("PS-99");
    cfg->WifiApFlag = true;
    cfg->ShutDown = true;
    cfg->FilamentR = false;
    cfg->saveAll();
    s.start();
    WindowTaps taps(*s.window);
    SettingWidget* w = openSettings(s, taps);
    ASSERT_NE(w, nullptr);

    taps.tap(w->row(SettingWidget::ROW_FACTORY_RESET));
    ASSERT_TRUE(settle([&] { return s.window->currentPopup() != nullptr; }));
    EXPECT_EQ(s.window->currentPopup()->text(), "Whether to restore factory Settings");
    ASSERT_TRUE(answer(s, taps, true));
    // After Yes the stack goes back to the build menu alone.
    ASSERT_TRUE(settle([&] { return stackTypes(*s.window) == std::vector<int>{WIDGET_BUILD}; }));

    // Only the name line goes; the hidden-network switch stays.
    EXPECT_EQ(readFile(hotspot),
              "interface=wlan0\nchannel=6\nignore_broadcast_ssid=0\nwpa_passphrase=secret123\n\n\nssid=Orvane\n");
    EXPECT_EQ(stored("General/Language").toString(), "en_US");
    EXPECT_EQ(stored("General/Name").toString(), "Orvane");
    EXPECT_EQ(stored("General/QMCloudCode").toString(), "");
    EXPECT_EQ(stored("Printer/QMCloud").toBool(), false);
    EXPECT_EQ(stored("Printer/PolarCloud").toBool(), false);
    const char* const polarKeys[] = {"General/PolarAccount", "General/PolarPinCode", "General/PolarSerial"};
    const char* const polarValues[] = {"me@example.com", "4321", "PS-99"};
    // The Polar account fields are emptied only when the Polar cloud was on; otherwise they keep
    // their values.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(stored(polarKeys[i]).toString(), GetParam().polar ? "" : polarValues[i]) << polarKeys[i];
    // What the reset leaves alone.
    EXPECT_EQ(stored("Printer/ShutDown").toBool(), true);
    EXPECT_EQ(stored("Printer/FilamentR").toBool(), false);
    EXPECT_EQ(stored("Network/WifiApFlag").toBool(), false); // the hotspot it stopped stays off

    // The new name is announced at once (status bar, discovery answer), and
    // the maker cloud that was running is stopped: its registration loop
    // must not write back the code the reset cleared.
    EXPECT_EQ(s.window->statusBar()->nameItem()->text(), QStringLiteral("Orvane"));
    ASSERT_NE(s.services.cloud, nullptr);
    // One start when the window started, and at least one stop, from the reset.
    EXPECT_EQ(s.services.cloud->starts, 1);
    EXPECT_GE(s.services.cloud->stops, 1);

    ASSERT_NE(s.services.polar, nullptr);
    // Unregistering happens only when Polar was on, while stopping happens either way.
    EXPECT_EQ(s.services.polar->calls.contains("unregister"), GetParam().polar);
    EXPECT_TRUE(s.services.polar->calls.contains("stop"));
    const std::string commands = readFile(s.root.path("/var/log/commands.log"));
    // These three commands take the hotspot down.
    for (const char* line : {"killall hostapd", "killall udhcpd", "ifconfig wlan0 down"})
        EXPECT_NE(commands.find(line), std::string::npos) << line;
    EXPECT_EQ(commands.find("reboot"), std::string::npos);
    // The removal of the registration file is logged; on a private network it must also reach the
    // command service as a datagram.
    EXPECT_NE(s.log().find("rm -f /data/RegistrationCode.txt"), std::string::npos);
    if (privateNet) {
        ASSERT_TRUE(service.bound());
        EXPECT_TRUE(settle([&] {
            const std::vector<std::string> got = service.commands();
            return std::find(got.begin(), got.end(), "rm -f /data/RegistrationCode.txt") != got.end();
        }));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FactoryReset,
                         ::testing::Values(ResetCase{"PolarOn", true}, ResetCase{"PolarOff", false}),
                         [](const ::testing::TestParamInfo<ResetCase>& info) { return std::string(info.param.name); });

// A machine with its own name, both clouds and the hotspot on; started, with
// the factory reset asked on the settings screen.
const char* const kOwnHotspot = "ssid=Mine\nwpa_passphrase=secret123\n";

// True only when the confirmation popup with the reset text is up; the WindowTaps object is made
// here, after start, and handed out through the pointer so that it lives on after this function
// returns.
bool startAndAskReset(StartedWindow& s, std::unique_ptr<WindowTaps>& taps)
{
    writeFile(s.root.path("/etc/rtl_hostapd_2G.conf"), kOwnHotspot);
    s.cfg->Name = QStringLiteral("Mine");
    s.cfg->QMCloud = true;
    s.cfg->QMCloudCode = QStringLiteral("QM-1234");
    s.cfg->PolarCloud = true;
    s.cfg->WifiApFlag = true;
    s.cfg->saveAll();
    s.start();
    // The board's version answer is saved into the configuration whenever it
    // comes (the simulator's "VC2.1.0"): what the reset must leave alone is
    // read after it.
    if (!settle([&] {
            // ControlVer is read under the configuration's lock, the lock that other threads take
            // when they read or write it.
            std::lock_guard<std::recursive_mutex> lock(s.cfg->mutex());
            return s.cfg->ControlVer == QLatin1String("2.1.0");
        }))
        return false;
    taps.reset(new WindowTaps(*s.window));
    SettingWidget* w = openSettings(s, *taps);
    if (!w)
        return false;
    taps->tap(w->row(SettingWidget::ROW_FACTORY_RESET));
    return settle([&] { return s.window->currentPopup() != nullptr; })
           && s.window->currentPopup()->text() == "Whether to restore factory Settings";
}

// Nothing of what the reset touches has changed.
void expectNoReset(StartedWindow& s, const std::string& config)
{
    EXPECT_EQ(readFile(s.root.path("/etc/rtl_hostapd_2G.conf")), kOwnHotspot);
    // The whole file is compared byte for byte with the copy read after the question was asked, so
    // any write of any key fails this check.
    EXPECT_EQ(readFile(configPath()), config);
    EXPECT_EQ(stackTypes(*s.window), (std::vector<int>{WIDGET_BUILD, WIDGET_SETTING}));
    EXPECT_FALSE(s.services.polar && s.services.polar->calls.contains("unregister"));
    EXPECT_EQ(s.window->statusBar()->nameItem()->text(), QStringLiteral("Mine"));
    // The maker cloud must not have been stopped even once.
    EXPECT_EQ(s.services.cloud->stops, 0);
    EXPECT_EQ(readFile(s.root.path("/var/log/commands.log")).find("killall hostapd"), std::string::npos);
    EXPECT_EQ(s.log().find("rm -f /data/RegistrationCode.txt"), std::string::npos);
}

TEST(FactoryReset, AnythingButYesChangesNothing)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    std::unique_ptr<WindowTaps> taps;
    ASSERT_TRUE(startAndAskReset(s, taps));
    const std::string config = readFile(configPath());
    // No is given, then a stray Yes is sent, and neither may start the reset.
    ASSERT_TRUE(answer(s, *taps, false));
    // A later "Yes" to another question does not reach the reset.
    qmsdk::Singleton<PopupManager>::instance()->closePopup(POPUP_CLOSE_YES, 0, QString());
    drain();
    expectNoReset(s, config);
}

// The question was asked while the printer was idle; a job started before
// the answer (a remote one, say): "Yes" is refused then and changes nothing.
TEST(FactoryReset, YesAfterAJobStartedIsRefused)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    std::unique_ptr<WindowTaps> taps;
    ASSERT_TRUE(startAndAskReset(s, taps));
    const std::string config = readFile(configPath());
    // The job's status is set after the question is up and before it is answered, so the busy
    // check has to happen at the answer.
    qmsdk::Singleton<Printer>::instance()->setStatus(4);
    ASSERT_TRUE(answer(s, *taps, true));
    ASSERT_TRUE(settle([&] { return s.window->currentPopup() != nullptr; }));
    EXPECT_EQ(s.window->currentPopup()->title(), "Warning");
    EXPECT_EQ(s.window->currentPopup()->text(), "printer is busy");
    taps->saveRender("factory_reset_refused_busy");
    drain();
    expectNoReset(s, config);
}

TEST(FactoryReset, HotspotFileRewrite)
{
    SimRoot root;
    const std::string file = root.path("/etc/hotspot.conf");
    // exists false means the file is absent, which the rewrite must handle as an empty file.
    struct Case { const char* before; bool exists; const char* after; };
    const Case cases[] = {
        {"interface=wlan0\nssid=A\nssid=B\nwpa_passphrase=x\n", true, "interface=wlan0\nwpa_passphrase=x\n\n\nssid=Orvane\n"},
        // Only the lines that set the name go: the hidden-network switch and
        // every other line stay as they were, byte for byte.
        {"interface=wlan0\r\nssid=A\r\nignore_broadcast_ssid=1\nwpa_passphrase=ssid=x\n#ssid=old\nssid2=4142\n", true,
         "interface=wlan0\r\nignore_broadcast_ssid=1\nwpa_passphrase=ssid=x\n#ssid=old\nssid2=4142\n\n\nssid=Orvane\n"},
        {"ignore_broadcast_ssid=1", true, "ignore_broadcast_ssid=1\n\nssid=Orvane\n"},
        {"channel=6\nssid=last-without-end", true, "channel=6\n\n\nssid=Orvane\n"},
        {"channel=6", true, "channel=6\n\nssid=Orvane\n"},
        {"", false, "\n\nssid=Orvane\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        // Removed each time, so every case starts from exactly the state it describes, absent
        // included.
        unlink(file.c_str());
        if (c.exists)
            writeFile(file, c.before);
        // The rewrite must succeed for every case, a missing file included.
        ASSERT_TRUE(SettingWidget::rewriteHotspotSsid(QString::fromStdString(file), QStringLiteral("Orvane")));
        EXPECT_EQ(readFile(file), c.after);
    }
    // A name that would add a line is refused and the file stays.
    writeFile(file, "ssid=A\n");
    EXPECT_FALSE(SettingWidget::rewriteHotspotSsid(QString::fromStdString(file), QStringLiteral("x\nwpa_passphrase=y")));
    EXPECT_EQ(readFile(file), "ssid=A\n");
}

} // namespace
