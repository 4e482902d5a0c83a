// The window's end ends the updater's workers: an update download hanging on
// a slow server is stopped and its thread joined as the window goes (at the
// end of main), so nothing of it runs on into the process's exit, where exit
// handlers tear down the libraries it uses.
#include <gtest/gtest.h>

#include <QObject>
#include <algorithm>
#include <memory>

#include "CheckUpdate.h"
#include "Config.h"
#include "MainWindow.h"
#include "MainWindowKit.h"
#include "ProcessThreads.h"
#include "QtWait.h"
#include "RemoteServices.h"
#include "SimRoot.h"
#include "UpdateController.h"
#include "UpdatePeer.h"
#include "qmsdk/FileManager.h"
#include "qmsdk/Singleton.h"

namespace ORVANE_TEST_UNIT {

namespace {

bool peerLogged(const UpdatePeer& peer, const std::string& line)
{
    const std::vector<std::string> sent = peer.requests();
    return std::find(sent.begin(), sent.end(), line) != sent.end();
}

} // namespace

TEST(MainWindowUpdate, TheWindowsEndStopsAStalledDownloadAndJoinsItsThread)
{
    SimRoot root;
    UpdatePeer peer;
    Config* cfg = prepareProcess();
    cfg->SoftwareVer = "1.9.0";
    const std::string md5 =
        peer.addPackage("sw.tar.xz", {{"auto_run.sh", "#!/bin/sh\necho run\n"}, {"mydaemon.out", "daemon"}});
    ASSERT_TRUE(peer.start());
    peer.setOffer("{\"ErrorCode\":200,\"SessionID\":\"s9\",\"SoftwarePackage\":"
                  + peer.packageJson("1.10.0", md5, "sw.tar.xz") + "}");
    peer.setSettings("{\"stall\": \"/packages/\"}");

    // The program's own services, as main's window has them.
    MainWindowServices* services = defaultMainWindowServices();
    std::unique_ptr<MainWindow> window(new MainWindow(services));
    auto* controller = dynamic_cast<UpdateController*>(services->updater());
    ASSERT_NE(controller, nullptr);
    controller->server().setCaFile(peer.caFile());
    controller->server().setEndpoints({peer.url()});
    CheckUpdate* front = qmsdk::Singleton<CheckUpdate>::instance();
    QObject receiver;
    QList<int> codes;
    QObject::connect(front, &CheckUpdate::sig_checkVersionOver, &receiver, [&](QString, int code) { codes << code; });

    ASSERT_EQ(front->autoCheckUpdate(), 0);
    ASSERT_TRUE(waitForQt([&] { return peerLogged(peer, "stalled /packages/sw.tar.xz"); }));
    EXPECT_EQ(codes, QList<int>{CheckUpdate::DOWNLOADING});
    ASSERT_EQ(threadsNamed("update download"), 1);

    window.reset();
    EXPECT_EQ(threadsNamed("update download"), 0);
    EXPECT_EQ(threadsNamed("update check"), 0);
    EXPECT_TRUE(waitFor([&] { return peerLogged(peer, "hung up /packages/sw.tar.xz"); }));
    EXPECT_FALSE(qmsdk::FileManager::exists(root.path("/data/update/sw.tar.xz.part")));
    EXPECT_FALSE(qmsdk::FileManager::exists(root.path("/data/update/sw.tar.xz")));
}

} // namespace ORVANE_TEST_UNIT
