// The language service against the translation files the build produces,
// the USB-disk list and its signal, and the file time counter.
#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>
#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QGuiApplication>

#include "PathManager.h"
#include "SimRoot.h"
#include "SystemManager.h"
#include "Utils.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace ORVANE_TEST_UNIT {

// Points the shared log at the simulated /data/log with base name "orvane", which is the file
// logText reads back.
void initLog(const SimRoot& sim)
{
    qmsdk::Log::instance()->init(sim.path("/data/log"), "orvane", 0, 1048576, 10, false);
}

std::string logText(const SimRoot& sim) { return readFile(sim.path("/data/log/orvane.log")); }

// Builds the expected path of a translation file from the shared PathManager, e.g. "en_US" gives
// transPath + "/Orvane_en_US.qm"; it is used both to match the log line and to plant a broken
// file.
QString transFile(const char* code)
{
    return qmsdk::Singleton<PathManager>::instance()->transPath + "/Orvane_" + code + ".qm";
}

TEST(SystemManager, EveryConfiguredLanguageHasABuiltTranslation)
{
    SimRoot sim;
    initLog(sim);
    SystemManager sm;
    QStringList announced;
    QObject::connect(&sm, &SystemManager::sig_languageChanged, [&](QString code) { announced << code; });
    struct Case { const char* code; const char* chinese; };
    const Case cases[] = {
        {"zh_CN", "\xe4\xb8\xad\xe6\x96\x87"}, {"en_US", "Chinese"},        {"japanese", "\xe4\xb8\xad\xe5\x9b\xbd\xe8\xaa\x9e"},
        {"german", "Chinesisch"},              {"french", "Chinois"},       {"spanish", "Chino"},
        {"korean", "\xec\xa4\x91\xea\xb5\xad\xec\x96\xb4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(sm.setLanguage(c.code), 0);
        // languageName("zh_CN") gives the name of Chinese in whatever translation is installed, so
        // it shows which file was actually loaded.
        EXPECT_EQ(languageName("zh_CN"), QString::fromUtf8(c.chinese));
        // CJK languages draw from the CJK font first, the others from the Latin one.
        const std::string code = c.code;
        const bool cjk = code == "zh_CN" || code == "japanese" || code == "korean";
        EXPECT_EQ(QGuiApplication::font().family(), cjk ? "WenQuanYi Zen Hei" : "sansCNFamily");
        // The log line must name the exact file loaded, so a wrong path or code shows up here.
        EXPECT_NE(logText(sim).find(std::string("[INFOR] lang: ") + c.code + " langFile ="
                                    + transFile(c.code).toStdString()),
                  std::string::npos);
    }
    // Each of the seven successful switches signals once and in order, so the last announcement is
    // the last case.
    EXPECT_EQ(announced.size(), 7);
    EXPECT_EQ(announced.last(), "korean");
}

TEST(SystemManager, MissingOrBrokenTranslationLeavesNoneInstalled)
{
    SimRoot sim;
    initLog(sim);
    SystemManager sm;
    int announced = 0;
    QObject::connect(&sm, &SystemManager::sig_languageChanged, [&](QString) { ++announced; });
    ASSERT_EQ(sm.setLanguage("zh_CN"), 0);
    // en_GB has no built file, so the call returns -1 and also drops the zh_CN translation that
    // was installed, leaving the untranslated "Chinese".
    EXPECT_EQ(sm.setLanguage("en_GB"), -1);
    EXPECT_EQ(languageName("zh_CN"), "Chinese") << "the earlier translation is removed";
    EXPECT_NE(logText(sim).find("[WARNING] Translate File Not Exist"), std::string::npos);

    ASSERT_EQ(sm.setLanguage("zh_CN"), 0);
    // A file with the expected name but content that is not a translation takes the load-failure
    // path instead of the missing-file one.
    writeFile(transFile("broken").toStdString(), "not a translation");
    EXPECT_EQ(sm.setLanguage("broken"), -1);
    EXPECT_EQ(languageName("zh_CN"), "Chinese");
    EXPECT_NE(logText(sim).find("[WARNING] Load QM File Fail"), std::string::npos);
    // Only the two successful zh_CN switches signal; neither failure does.
    EXPECT_EQ(announced, 2);
}

TEST(SystemManager, UsbDisksAreListedByDeviceNameAndEveryChangeIsSignalled)
{
    SystemManager sm;
    std::vector<QStringList> signalled;
    QObject::connect(&sm, &SystemManager::sig_usbDiskChanged, [&](QStringList l) { signalled.push_back(l); });
    sm.addUsbDisk("sdb1", "/media/b");
    sm.addUsbDisk("sda1", "/media/a1");
    sm.addUsbDisk("sda1", "/media/a2");
    // An empty device name or an empty mount path is ignored without a signal, which is why seven
    // calls give five signals.
    sm.addUsbDisk("", "/media/x");
    sm.addUsbDisk("sdc1", "");
    sm.removeUsbDisk("sdz9");
    sm.removeUsbDisk("sdb1");
    ASSERT_EQ(signalled.size(), 5u);
    // The list is ordered by device name (sda1 before sdb1), not by when it was added, and adding
    // sda1 again replaces its path.
    EXPECT_EQ(signalled[1], QStringList({"/media/a1", "/media/b"}));
    EXPECT_EQ(signalled[2], QStringList({"/media/a2", "/media/b"}));
    // Removing a device that is not listed still signals, with the list unchanged.
    EXPECT_EQ(signalled[3], QStringList({"/media/a2", "/media/b"})) << "removing an unknown device";
    EXPECT_EQ(signalled[4], QStringList({"/media/a2"}));
    EXPECT_EQ(sm.usbPaths(), QStringList({"/media/a2"}));
}

TEST(SystemManager, FileTimesAreDistinctAndRisingAcrossThreads)
{
    SystemManager sm;
    sm.setFileTime(1000);
    EXPECT_EQ(sm.nextFileTime(), 1000u);
    EXPECT_EQ(sm.nextFileTime(), 1001u);
    // bumpFileTime uses up one value: after 1000 and 1001 were taken, the next is 1003, not 1002.
    sm.bumpFileTime();
    EXPECT_EQ(sm.nextFileTime(), 1003u);

    std::vector<std::vector<unsigned>> taken(4);
    std::vector<std::thread> threads;
    for (auto& mine : taken)
        threads.emplace_back([&sm, &mine] {
            for (int i = 0; i < 5000; ++i)
                mine.push_back(sm.nextFileTime());
        });
    for (auto& t : threads)
        t.join();
    std::set<unsigned> all;
    for (auto& mine : taken)
        all.insert(mine.begin(), mine.end());
    // Four threads take 5000 values each; 20000 distinct values running from 1004 to 21003 show
    // that no value was handed out twice and none was skipped.
    EXPECT_EQ(all.size(), 20000u);
    EXPECT_EQ(*all.begin(), 1004u);
    EXPECT_EQ(*all.rbegin(), 1004u + 19999u);
}

} // namespace
