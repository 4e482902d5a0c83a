// The update controller on the simulated machine against the local HTTPS
// update server: an offered program package newer than the installed one is
// downloaded, verified, installed under /opt on consent, its files copied,
// the version switched and the board restarted (recorded by the stub); an
// older offer, a failed check and a damaged download each end with their
// own answer and install nothing. Versions compare as versions.
#include "UpdateController.h"

#include <QCoreApplication>
#include <QSettings>

#include <gtest/gtest.h>

#include "Config.h"
#include "Printer.h"
#include "QtWait.h"
#include "SimRoot.h"
#include "UpdatePeer.h"
#include "qmsdk/FileManager.h"
#include "qmsdk/Singleton.h"

namespace {

TEST(UpdateVersions, CompareAsNumbers)
{
    const struct {
        const char* a;
        const char* b;
        int order;
    } table[] = {
        {"1.10.0", "1.9.0", 1}, {"1.2.9", "1.2.10", -1}, {"1.2", "1.2.0", 0},  {"2", "1.99.99", 1},
        {"1.0.0", "1.0.0", 0},  {"", "1.0.0", -1},       {"1.2.7", "1.2.7.1", -1},
    };
    for (const auto& row : table) {
        EXPECT_EQ(UpdateController::compareVersions(row.a, row.b), row.order) << row.a << " " << row.b;
        EXPECT_EQ(UpdateController::compareVersions(row.b, row.a), -row.order) << row.b << " " << row.a;
    }
    EXPECT_EQ(UpdateController::packageFileName("https://h/p/sw.tar.xz?sig=1"), "sw.tar.xz");
    EXPECT_EQ(UpdateController::packageFileName("https://h/p/.."), "");
    EXPECT_EQ(UpdateController::packageFileName("https://h/p/a;reboot"), "");
}

struct Controller : ::testing::Test {
    SimRoot root;
    UpdatePeer peer;
    Config* cfg = nullptr;
    CheckUpdate front;
    std::unique_ptr<UpdateController> controller;
    QList<int> codes;

    void SetUp() override
    {
        cfg = qmsdk::Singleton<Config>::instance();
        cfg->load(QString::fromStdString(root.path("/opt/etc/config")));
        cfg->SoftwareVer = "1.9.0";
        cfg->saveGeneral();
        controller.reset(new UpdateController(&front));
        controller->server().setCaFile(peer.caFile());
        front.setClient(controller.get());
        QObject::connect(&front, &CheckUpdate::sig_checkVersionOver, [this](QString, int code) { codes << code; });
    }

    void offer(const std::string& version, const std::string& md5)
    {
        ASSERT_TRUE(peer.start());
        controller->server().setEndpoints({peer.url()});
        peer.setOffer("{\"ErrorCode\":200,\"SessionID\":\"s9\",\"SoftwarePackage\":"
                      + peer.packageJson(version, md5, "sw.tar.xz", "new screens") + "}");
    }

    bool waitForCode(int code, int ms = 30000)
    {
        return waitForQt([&] { return codes.contains(code); }, ms);
    }

    int countReboots()
    {
        int n = 0;
        for (const std::string& line : root.commands())
            n += line.find("reboot -f") != std::string::npos;
        return n;
    }

    QString storedSoftwareVersion()
    {
        QSettings file(QString::fromStdString(root.path("/opt/etc/config")), QSettings::IniFormat);
        return file.value("General/SoftwareVer").toString();
    }
};

TEST_F(Controller, NewerProgramIsDownloadedInstalledAndTheBoardRestarts)
{
    offer("1.10.0", peer.addPackage("sw.tar.xz", {{"auto_run.sh", "#!/bin/sh\necho run\n"}, {"mydaemon.out", "daemon"}}));
    ASSERT_EQ(front.autoCheckUpdate(), 0);
    ASSERT_TRUE(waitForCode(CheckUpdate::NEW_VERSION)) << codes.size();
    EXPECT_EQ(codes, (QList<int>{CheckUpdate::DOWNLOADING, CheckUpdate::NEW_VERSION}));
    EXPECT_EQ(front.updateLog(), "new screens\n");
    EXPECT_TRUE(qmsdk::FileManager::exists(root.path("/data/update/sw.tar.xz")));
    EXPECT_EQ(storedSoftwareVersion(), "1.9.0"); // nothing switched before consent

    controller->startUpdate();
    ASSERT_TRUE(waitForCode(CheckUpdate::INSTALLED));
    EXPECT_EQ(codes.mid(2), (QList<int>{CheckUpdate::INSTALLING, CheckUpdate::INSTALLED}));
    EXPECT_EQ(readFile(root.path("/opt/software/1.10.0/mydaemon.out")), "daemon");
    EXPECT_EQ(readFile(root.path("/opt/mydaemon.out")), "daemon");
    EXPECT_EQ(readFile(root.path("/opt/auto_run.sh")), "#!/bin/sh\necho run\n");
    EXPECT_EQ(storedSoftwareVersion(), "1.10.0");
    ASSERT_TRUE(waitForQt([&] { return countReboots() == 1; }, 15000));
}

// A motion-board package: its update.sh runs in the background and sets the
// flag of /opt/version.cfg when done; the controller polls it, resets it and
// only then announces the end and restarts the board.
TEST_F(Controller, BoardPackageRunsItsScriptAndWaitsForItsFlag)
{
    qmsdk::Singleton<Printer>::instance();
    const std::string script = "#!/bin/sh\necho \"$0\" > \"$ORVANE_ROOT/tmp/update-ran\"\n"
                               "printf '[VersionInfo]\\nUpdateFlag=1\\n' > \"$ORVANE_ROOT/opt/version.cfg\"\n";
    const std::string md5 = peer.addPackage("fw.tar.xz", {{"update.sh", script}});
    ASSERT_TRUE(peer.start());
    controller->server().setEndpoints({peer.url()});
    peer.setOffer("{\"ErrorCode\":200,\"SessionID\":\"s9\",\"ControlPackage\":"
                  + peer.packageJson("2.0.1", md5, "fw.tar.xz") + "}");
    ASSERT_EQ(front.autoCheckUpdate(), 0);
    ASSERT_TRUE(waitForCode(CheckUpdate::NEW_VERSION));
    controller->startUpdate();
    // The script's line is whole once it ends with its newline (the file
    // exists a moment before).
    ASSERT_TRUE(waitForQt([&] {
        const std::string ran = readFile(root.path("/tmp/update-ran"));
        return !ran.empty() && ran.back() == '\n';
    }, 20000));
    EXPECT_EQ(readFile(root.path("/tmp/update-ran")), root.path("/opt/control/2.0.1/update.sh") + "\n");
    EXPECT_FALSE(codes.contains(CheckUpdate::INSTALLED));
    ASSERT_TRUE(waitForCode(CheckUpdate::INSTALLED, 60000));
    QSettings version(QString::fromStdString(root.path("/opt/version.cfg")), QSettings::IniFormat);
    EXPECT_EQ(version.value("VersionInfo/UpdateFlag").toInt(), 0);
    QSettings stored(QString::fromStdString(root.path("/opt/etc/config")), QSettings::IniFormat);
    EXPECT_EQ(stored.value("General/ControlVer").toString(), "2.0.1");
    ASSERT_TRUE(waitForQt([&] { return countReboots() == 1; }, 15000));
}

TEST_F(Controller, OlderOfferIsUpToDateAndNothingIsFetched)
{
    cfg->SoftwareVer = "1.10.0";
    offer("1.9.0", peer.addPackage("sw.tar.xz", {{"a", "b"}}));
    ASSERT_EQ(front.autoCheckUpdate(), 0);
    ASSERT_TRUE(waitForQt([&] { return !codes.isEmpty(); }));
    EXPECT_EQ(codes, QList<int>{CheckUpdate::UP_TO_DATE});
    for (const std::string& line : peer.requests())
        EXPECT_EQ(line.find("GET"), std::string::npos) << line;
}

TEST_F(Controller, FailedCheckIsNotUpToDate)
{
    controller->server().setEndpoints({"https://localhost:1"});
    ASSERT_EQ(front.autoCheckUpdate(), 0);
    ASSERT_TRUE(waitForQt([&] { return !codes.isEmpty(); }));
    EXPECT_EQ(codes, QList<int>{CheckUpdate::CHECK_REFUSED});
    EXPECT_FALSE(front.busy());
}

TEST_F(Controller, DamagedDownloadIsRefusedAndNothingInstalled)
{
    offer("1.10.0", std::string(32, 'f'));
    peer.addPackage("sw.tar.xz", {{"a", "b"}});
    ASSERT_EQ(front.autoCheckUpdate(), 0);
    ASSERT_TRUE(waitForCode(CheckUpdate::DOWNLOAD_ERROR));
    EXPECT_FALSE(qmsdk::FileManager::exists(root.path("/data/update/sw.tar.xz")));
    EXPECT_FALSE(qmsdk::FileManager::exists(root.path("/opt/software/1.10.0")));
    EXPECT_EQ(storedSoftwareVersion(), "1.9.0");
}

} // namespace
