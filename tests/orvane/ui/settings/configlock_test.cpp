// Settings written from the touch screen while another thread holds the
// configuration's lock (as the LAN server, the cloud registration and the
// Polar client do when they read or write it): the screen's write waits for
// the lock, so the key never changes under a holder.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

#include "LanguageWidget.h"
#include "MainWindowKit.h"
#include "NamedMachineWidget.h"
#include "SettingList.h"
#include "SettingWidget.h"
#include "WindowTapKit.h"

namespace ORVANE_TEST_UNIT {

// The futex word a thread of this process waits on in the kernel, 0 when it
// is not waiting on one.
unsigned long futexWaitedOn(pid_t tid)
{
    std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/syscall");
    std::string number, address;
    in >> number >> address;
    if (number != std::to_string(SYS_futex))
        return 0;
    return std::stoul(address, nullptr, 16);
}

struct LockCase {
    const char* name;
    WidgetType screen;
    // The tap that stores the setting, on the open screen.
    std::function<void(BaseWidget*, WindowTaps&)> act;
    // The stored value, read as text.
    std::function<QString(Config*)> read;
};

void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }

class ConfigLock : public ::testing::TestWithParam<LockCase> {};

// A holder thread takes the lock, then watches the GUI thread until it waits
// in the kernel on that very lock; the key must not have changed by then (a
// write without the lock comes first and then waits in the save). The holder
// lets go, and the write goes through after it.
TEST_P(ConfigLock, ScreenWriteWaitsForTheLock)
{
    const LockCase& c = GetParam();
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.cfg->Name = QStringLiteral("Before");
    s.cfg->Language = QStringLiteral("en_US");
    s.cfg->saveAll();
    s.start();
    WindowTaps taps(*s.window);
    s.window->slot_widgetChanged(c.screen, QString());
    BaseWidget* screen = s.window->currentWidget();
    ASSERT_EQ(screen->widgetType(), c.screen);
    const QString before = c.read(s.cfg);

    const pid_t gui = pid_t(syscall(SYS_gettid));
    // A pthread mutex's futex word is its first member.
    const unsigned long lockWord = reinterpret_cast<unsigned long>(s.cfg->mutex().native_handle());
    std::atomic<bool> held{false}, acting{false}, waited{false}, changedWhileHeld{false};
    std::thread holder([&] {
        std::lock_guard<std::recursive_mutex> guard(s.cfg->mutex());
        held = true;
        while (!acting)
            std::this_thread::yield();
        // Bounded only so that a broken build cannot hang the suite.
        for (long spins = 0; spins < 20000000 && !waited; ++spins) {
            waited = futexWaitedOn(gui) == lockWord;
            std::this_thread::yield();
        }
        changedWhileHeld = c.read(s.cfg) != before;
    });
    while (!held)
        std::this_thread::yield();
    acting = true;
    c.act(screen, taps);
    holder.join();
    drain();
    EXPECT_TRUE(waited);
    EXPECT_FALSE(changedWhileHeld);
    EXPECT_NE(c.read(s.cfg), before);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ConfigLock,
    ::testing::Values(
        LockCase{"MachineName", WIDGET_NAMED_MACHINE,
                 [](BaseWidget* w, WindowTaps& taps) {
                     auto* named = qobject_cast<NamedMachineWidget*>(w);
                     named->slot_okClicked(QStringLiteral("After"));
                     taps.tap(named->saveButton());
                 },
                 [](Config* cfg) { return cfg->Name; }},
        LockCase{"Language", WIDGET_LANGUAGE,
                 [](BaseWidget* w, WindowTaps& taps) { taps.tap(qobject_cast<LanguageWidget*>(w)->row(3)); },
                 [](Config* cfg) { return cfg->Language; }},
        LockCase{"PowerOffSwitch", WIDGET_SETTING,
                 [](BaseWidget* w, WindowTaps& taps) {
                     taps.tap(qobject_cast<SettingWidget*>(w)->row(SettingWidget::ROW_POWER_OFF));
                 },
                 [](Config* cfg) { return QString::number(cfg->PowerOff); }},
        LockCase{"FilamentCheckSwitch", WIDGET_SETTING,
                 [](BaseWidget* w, WindowTaps& taps) {
                     taps.tap(qobject_cast<SettingWidget*>(w)->row(SettingWidget::ROW_FILAMENT_CHECK));
                 },
                 [](Config* cfg) { return QString::number(cfg->FilamentR); }}),
    [](const ::testing::TestParamInfo<LockCase>& info) { return std::string(info.param.name); });



} // namespace
