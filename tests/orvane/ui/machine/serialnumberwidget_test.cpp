// The serial number screen on the started window with the simulated barcode
// scanner (sim/scanner): the start-up probe finds it, scans arrive as real
// input event records through the device FIFO, and "Ok" stores the code.
#include <gtest/gtest.h>

#include <QDir>
#include <QSettings>
#include <array>
#include <fcntl.h>
#include <linux/input.h>
#include <unistd.h>

#include "ImageItem.h"
#include "MainWindowKit.h"
#include "ScreenTestKit.h"
#include "SerialNumberWidget.h"
#include "TextFit.h"
#include "TextItem.h"
#include "WindowTapKit.h"

namespace ORVANE_TEST_UNIT {

int scanner(const std::string& args)
{
    return system((std::string(ORVANE_BINARY_DIR) + "/sim/scanner/orvane-scanner " + args).c_str());
}

SerialNumberWidget* serialScreen(StartedWindow& s)
{
    return dynamic_cast<SerialNumberWidget*>(s.window->currentWidget());
}

bool boxShows(SerialNumberWidget* screen, const QString& text)
{
    return settle([&] { return screen->inputBox()->text() == text; });
}

// Raw records as the kernel hands them out: (type, code, value) each.
bool writeRecords(const SimRoot& root, int n, const std::vector<std::array<int, 3>>& records)
{
    const std::string node = root.path("/dev/input/event" + std::to_string(n));
    const int fd = open(node.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd < 0)
        return false;
    bool ok = true;
    for (const auto& r : records) {
        input_event e{};
        e.type = r[0];
        e.code = r[1];
        e.value = r[2];
        ok = ok && write(fd, &e, sizeof e) == ssize_t(sizeof e);
    }
    close(fd);
    return ok;
}

std::array<int, 3> press(int code) { return {EV_KEY, code, 1}; }
std::array<int, 3> release(int code) { return {EV_KEY, code, 0}; }

// The whole road: probe, a scan with capitals (shift around them), a second
// scan replacing the first, "Ok" storing the code and opening the build menu.
TEST(SerialNumber, ScannedCodeIsShownStoredAndLeadsToTheBuildMenu)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    ASSERT_EQ(scanner("plug 2"), 0);
    s.start();
    SerialNumberWidget* screen = serialScreen(s);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->devicePath(), QStringLiteral("/dev/input/event2"));
    ASSERT_TRUE(settle([&] { return screen->monitorRunning(); }));
    WindowTaps taps(*s.window);
    taps.saveRender("serialnumber_empty");

    ASSERT_EQ(scanner("scan 2 Ab12zq"), 0);
    EXPECT_TRUE(boxShows(screen, "AB12ZQ"));
    ASSERT_EQ(scanner("scan 2 OV2026M0042"), 0);
    EXPECT_TRUE(boxShows(screen, "OV2026M0042"));
    taps.saveRender("serialnumber_scanned");

    taps.tap(screen->okButton());
    ASSERT_TRUE(settle([&] { return s.window->currentWidget()->widgetType() == WIDGET_BUILD; }));
    EXPECT_EQ(s.cfg->SerialNum, QStringLiteral("OV2026M0042"));
    QSettings stored(QString::fromStdString(s.root.path("/opt/etc/config")), QSettings::IniFormat);
    EXPECT_EQ(stored.value("General/SerialNum").toString(), QStringLiteral("OV2026M0042"));
    EXPECT_NE(s.log().find("emitInputEvent --------> OV2026M0042"), std::string::npos);
}

// Keys outside the map vanish, the keypad Enter does not end a code, a held
// key's auto-repeats count, releases and other event types do not.
TEST(SerialNumber, KeyTable)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    ASSERT_EQ(scanner("plug 1"), 0);
    s.start();
    SerialNumberWidget* screen = serialScreen(s);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(settle([&] { return screen->monitorRunning(); }));

    ASSERT_TRUE(writeRecords(s.root, 1,
                             {press(KEY_LEFTSHIFT), press(KEY_A), release(KEY_A), release(KEY_LEFTSHIFT),
                              press(KEY_MINUS), press(KEY_SPACE), press(KEY_KP1), press(KEY_KPENTER),
                              press(KEY_0), {EV_KEY, KEY_0, 2}, {EV_KEY, KEY_0, 2}, release(KEY_0),
                              {EV_MSC, KEY_B, 1}, {EV_KEY, 300, 1}, press(KEY_M), press(KEY_L), press(KEY_P),
                              press(KEY_ENTER)}));
    EXPECT_TRUE(boxShows(screen, "A000MLP"));

    // An Enter alone shows the empty code, and "Ok" then does nothing.
    ASSERT_TRUE(writeRecords(s.root, 1, {press(KEY_ENTER)}));
    EXPECT_TRUE(boxShows(screen, ""));
    WindowTaps(*s.window).tap(screen->okButton());
    drain();
    EXPECT_EQ(s.window->currentWidget(), screen);
    EXPECT_EQ(s.cfg->SerialNum, QStringLiteral("abcdefg"));
}

struct StartCase {
    const char* name;
    const char* capabilities; // nullptr: no device node at all
    int result;
};

class MonitorStart : public ::testing::TestWithParam<StartCase> {};

// A device that is missing or has no key events: the screen is still built,
// no reader runs, and the back button leads to the build menu.
TEST_P(MonitorStart, Result)
{
    const StartCase& c = GetParam();
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    if (c.capabilities) {
        ASSERT_EQ(scanner("plug 3"), 0);
        writeFile(s.root.path("/sys/class/input/event3/device/capabilities/ev"), c.capabilities);
    } else {
        QDir().mkpath(QString::fromStdString(s.root.path("/sys/class/input/event3/device")));
        writeFile(s.root.path("/sys/class/input/event3/device/name"), "Barcode Reader\n");
    }
    s.start();
    SerialNumberWidget* screen = serialScreen(s);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->startInputMonitor(), c.result);
    EXPECT_EQ(screen->monitorRunning(), c.result == 1);
    if (c.result != 1) {
        WindowTaps(*s.window).tapScene(screen->mapToScene(QPointF(30, 30)));
        EXPECT_TRUE(settle([&] { return s.window->currentWidget()->widgetType() == WIDGET_BUILD; }));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, MonitorStart,
                         ::testing::Values(StartCase{"Keyboard", "120013\n", 1},
                                           StartCase{"NoKeyEvents", "5\n", -EINVAL},
                                           StartCase{"NoDeviceNode", nullptr, -ENOENT}),
                         [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// The label above the code box shows whole in every language.
TEST(SerialNumberTexts, LabelShowsWholeInEveryLanguage)
{
    SimRoot root;
    Config* cfg = prepareProcess();
    textfit::inEveryLanguage(cfg, [](const char* code) {
        ScreenRig rig;
        auto* screen = new SerialNumberWidget(QStringLiteral("/dev/input/event9"), rig.root);
        screen->setGeometry(0, 50, 1024, 550);
        EXPECT_TRUE(textfit::showsWhole(screen->label())) << textfit::describe(screen->label());
        rig.saveRender(QString("serialnumber_") + code);
        delete screen;
    });
}

} // namespace
