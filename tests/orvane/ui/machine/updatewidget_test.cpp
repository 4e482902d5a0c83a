// The update screen on the started window, in a network namespace of the
// test's own with known interfaces: opened from the tool menu it starts one
// check through the update front when eth0 or wlan0 has an address and shows
// each result it announces; without an address it says so and starts none;
// back on top of the stack it leaves at once.
#include <gtest/gtest.h>

#include "CheckUpdate.h"
#include "MachineScreenRig.h"
#include "PrivateNetwork.h"
#include "ToolWidget.h"
#include "UpdateWidget.h"
#include "WrappedTextItem.h"

namespace ORVANE_TEST_UNIT {

// The update server's side as the front sees it: counts the requests.
struct CountingClient : UpdateCheckClient {
    int requests = 0;
    bool requestVersionCheck() override
    {
        ++requests;
        return true;
    }
};

struct UpdateRig : MachineScreenRig {
    UpdateRig() { privateNet = enterPrivateNetwork(); }
    ~UpdateRig() { updates()->setClient(nullptr); }

    static CheckUpdate* updates() { return qmsdk::Singleton<CheckUpdate>::instance(); }

    UpdateWidget* open()
    {
        tapToolBar(ToolBar::TOOL);
        auto* menu = screen<ToolWidget>();
        if (!menu)
            return nullptr;
        for (int i = 0; i < ToolWidget::TILE_COUNT; ++i)
            if (ToolWidget::tileTarget(i) == WIDGET_UPDATE)
                tap(menu->tile(i));
        return screen<UpdateWidget>();
    }

    bool privateNet = false;
};

QString message(UpdateWidget* w) { return w->message()->textShown(); }

TEST(UpdateScreen, EthernetOnlyStartsTheCheckAndShowsItsResults)
{
    UpdateRig rig;
    ASSERT_TRUE(rig.privateNet);
    ASSERT_TRUE(addPrivateInterface("eth0", "10.20.0.5/24"));
    ASSERT_TRUE(rig.boardUp);
    ASSERT_TRUE(rig.start());
    CountingClient client;
    rig.updates()->setClient(&client);

    UpdateWidget* w = rig.open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(client.requests, 1);
    EXPECT_EQ(message(w), "checking,please wait...");
    rig.saveRender("update_checking");

    // Every result replaces the message, the download's and the install's
    // news included.
    const struct { int code; const char* shown; } results[] = {
        {3, "Downing"},
        {4, "New version detected, do you want to upgrade?"},
        {5, "Updating, do not power off!"},
        {6, "Update completed, the device will be restarts"},
        {1, "All packages are lastest versions!"},
        {2, "Download error"},
        {7, "update failed!, please try again!"},
        {8, "Update failed!"},
        {0, "Unable to check the update, please check the network"},
    };
    for (const auto& r : results) {
        rig.updates()->reportResult(r.code);
        drain();
        EXPECT_EQ(message(w), r.shown) << r.code;
        if (r.code == CheckUpdate::DOWNLOADING)
            rig.saveRender("update_downloading");
    }
    rig.updates()->reportResult(1);
    drain();
    rig.saveRender("update_result");
    EXPECT_NE(rig.log().find("UpdateWidget->slot_checkUpdateOver = 1"), std::string::npos);
}

TEST(UpdateScreen, NoAddressSaysSoAndStartsNoCheck)
{
    UpdateRig rig;
    ASSERT_TRUE(rig.privateNet); // neither eth0 nor wlan0 exists here
    ASSERT_TRUE(rig.boardUp);
    ASSERT_TRUE(rig.start());
    CountingClient client;
    rig.updates()->setClient(&client);

    UpdateWidget* w = rig.open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(message(w), "Unable to check the update, please check the network");
    EXPECT_EQ(client.requests, 0);
    EXPECT_FALSE(rig.updates()->busy());
    rig.saveRender("update_no_network");
}

TEST(UpdateScreen, WifiOnlyWithoutUpdateClientShowsTheRefusal)
{
    UpdateRig rig;
    ASSERT_TRUE(rig.privateNet);
    ASSERT_TRUE(addPrivateInterface("wlan0", "192.168.30.7/24"));
    ASSERT_TRUE(rig.boardUp);
    ASSERT_TRUE(rig.start());

    UpdateWidget* w = rig.open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(settle([&] {
        return message(w) == "Unable to check the update, please check the network";
    }));
    EXPECT_FALSE(rig.updates()->busy());
}

TEST(UpdateScreen, ACheckUnderWayIsNotStartedAgainAndTheScreenLeavesWhenBackOnTop)
{
    UpdateRig rig;
    ASSERT_TRUE(rig.privateNet);
    ASSERT_TRUE(addPrivateInterface("eth0", "10.20.0.5/24"));
    ASSERT_TRUE(rig.boardUp);
    ASSERT_TRUE(rig.start());
    CountingClient client;
    rig.updates()->setClient(&client);

    UpdateWidget* w = rig.open();
    ASSERT_NE(w, nullptr);
    w->goBack();
    drain();
    w = rig.open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(client.requests, 1); // the first check's result is still to come
    rig.updates()->reportResult(4);
    drain();
    EXPECT_EQ(message(w), "New version detected, do you want to upgrade?");

    w->refresh();
    EXPECT_TRUE(settle([&] { return rig.current()->widgetType() == WIDGET_TOOL; }));
}

} // namespace
