// The texts of the three network screens (Wi-Fi, wired network, hotspot) in
// every language, measured with the fonts the screens paint with: every
// caption, label and button text keeps clear of its box's edges, in whole
// words, and the screens are rendered in every language; the Wi-Fi list's
// "Other" row is laid out as a network row, and the edit boxes keep their
// text off their borders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Config.h"
#include "ImageItem.h"
#include "NetworkIPWidget.h"
#include "MachineScreenRig.h"
#include "ScreenTestKit.h"
#include "TextFit.h"
#include "TextItem.h"
#include "WifiApWidget.h"
#include "Wifi.h"
#include "WlanItem.h"
#include "WlanWidget.h"

namespace ORVANE_TEST_UNIT {

// The room a text leaves free on either side it is not aligned to.
constexpr int kMargin = 8;

// The right-hand column of the Wi-Fi screen: from the end of the list rows
// to the screen's edge.
constexpr int kColumnLeft = 848;
constexpr int kScreenWidth = 1024;

void expectClear(TextItem* label, int margin = kMargin)
{
    std::string why;
    EXPECT_TRUE(textfit::keepsClearOfEdges(label, margin, &why)) << why;
}

// A button's text is centred on its picture: on one line, or, on a button
// that wraps, in lines broken within its side margins.
void expectClear(ImageItem* button)
{
    const QMargins m = button->margins();
    const bool wraps = button->isWrapped();
    if (wraps) {
        EXPECT_GE(m.left(), kMargin) << button->text().toStdString();
        EXPECT_GE(m.right(), kMargin) << button->text().toStdString();
    }
    std::string why;
    EXPECT_TRUE(textfit::keepsClearOfEdges(button->text(), button->fontSize(), button->isBold(),
                                           button->pixmapWidth() - (wraps ? m.left() + m.right() : 0),
                                           button->pixmapHeight() - m.top() - m.bottom(), true, wraps,
                                           wraps ? 0 : kMargin, &why))
        << why;
}

// A label of the Wi-Fi screen's right-hand column shows its text whole in
// its box, and the box keeps the margin free from the column's edges: the
// list's end on its left, the screen's edge on its right.
void expectInsideColumn(TextItem* label)
{
    expectClear(label, 0);
    const QRectF box = label->sceneBoundingRect();
    EXPECT_GE(box.left(), kColumnLeft + kMargin) << label->text().toStdString();
    EXPECT_LE(box.left() + label->width(), kScreenWidth - kMargin) << label->text().toStdString();
}

wifi_ap_t network(const std::string& ssid)
{
    wifi_ap_t a;
    a.ssid = ssid;
    a.signal = -40;
    a.auth = "PSK";
    return a;
}

bool rendersIn(const char*) { return true; }

TEST(NetworkTexts, WifiScreenKeepsItsTextsClearOfTheirEdgesInEveryLanguage)
{
    SimRoot root;
    Config* cfg = prepareProcess();
    textfit::inEveryLanguage(cfg, [&](const char* code) {
        for (bool on : {false, true}) {
            SCOPED_TRACE(on ? "Wi-Fi on" : "Wi-Fi off");
            cfg->WifiFlag = on;
            ScreenRig rig;
            auto* w = new WlanWidget(rig.root);
            w->setGeometry(0, 50, 1024, 480);
            // Off, the status line says so; on, it says "scanning" until the
            // scan's answer (which is never run here: the screen is gone
            // before the event loop runs again) is taken below.
            expectClear(w->statusLine());
            expectInsideColumn(w->availableCaption());
            // The widest address the line can show.
            w->addressLine()->setText(QStringLiteral("255.255.255.255"));
            expectInsideColumn(w->addressLine());
            for (TextItem* label : {w->otherTitle(), w->otherNameLabel(), w->otherPasswordLabel()})
                expectClear(label);
            expectClear(w->otherConnectButton());
            if (on) {
                w->slot_wifiListScanned(1, {network("Workshop")});
                if (rendersIn(code))
                    rig.saveRender(QString("network_wifi_") + code);
                emit w->otherRow()->clicked();
                if (rendersIn(code))
                    rig.saveRender(QString("network_wifi_other_") + code);
            }
            delete w;
        }
    });
}

// "Wi-Fi" is one word: the caption over the switch never ends a line at its
// hyphen, at whatever size between 12 and 16 pt the screen's font gives it.
TEST(NetworkTexts, AvailableWifiCaptionKeepsWifiWhole)
{
    SimRoot root;
    Config* cfg = prepareProcess();
    textfit::inEveryLanguage(cfg, [&](const char*) {
        ScreenRig rig;
        auto* w = new WlanWidget(rig.root);
        TextItem* caption = w->availableCaption();
        for (int size = 12; size <= 16; ++size) {
            const QStringList lines = textfit::wrappedLines(caption->text(), size, false, caption->width());
            EXPECT_TRUE(textfit::keepsWordsWhole(lines, caption->text()))
                << size << " pt: " << lines.join(" | ").toStdString();
        }
        delete w;
    });
}

TEST(NetworkTexts, WiredScreenKeepsItsTextsClearOfTheirEdgesInEveryLanguage)
{
    SimRoot root;
    Config* cfg = prepareProcess();
    textfit::inEveryLanguage(cfg, [&](const char* code) {
        for (bool automatic : {true, false}) {
            SCOPED_TRACE(automatic ? "automatic" : "static");
            cfg->Automatic = automatic;
            ScreenRig rig;
            auto* w = new NetworkIPWidget(rig.root);
            w->setGeometry(0, 50, 1024, 480);
            for (TextItem* label : {w->wiredCaption(), w->statusText(), w->automaticCaption()})
                expectClear(label);
            for (int field = 0; field < 4; ++field)
                expectClear(w->caption(field));
            // The status line's other state.
            w->statusText()->setText(QCoreApplication::translate("NetworkIPWidget", "connected"));
            expectClear(w->statusText());
            w->statusText()->setText(QCoreApplication::translate("NetworkIPWidget", "Disconnect"));
            expectClear(w->setButton());
            expectClear(w->saveButton());
            if (!automatic && rendersIn(code))
                rig.saveRender(QString("network_wired_") + code);
            delete w;
        }
    });
}

TEST(NetworkTexts, HotspotScreenKeepsItsTextsClearOfTheirEdgesInEveryLanguage)
{
    SimRoot root;
    Config* cfg = prepareProcess();
    writeFile(root.path("/etc/rtl_hostapd_2G.conf"), "interface=wlan0\nssid=Orvane-AP\nwpa_passphrase=firstpass1\n");
    textfit::inEveryLanguage(cfg, [&](const char* code) {
        for (bool on : {false, true}) {
            SCOPED_TRACE(on ? "hotspot on" : "hotspot off");
            cfg->WifiApFlag = on;
            ScreenRig rig;
            auto* w = new WifiApWidget(rig.root);
            w->setGeometry(0, 50, 1024, 480);
            for (TextItem* label : {w->caption(), w->closedLine(), w->ssidRow(), w->passwordRow(), w->ipRow(),
                                    w->ssidCaption(), w->passwordCaption()})
                expectClear(label);
            expectClear(w->setButton());
            expectClear(w->saveButton());
            if (on) {
                if (rendersIn(code))
                    rig.saveRender(QString("network_hotspot_") + code);
                // The edit panel: its back button is not drawn over the caption.
                emit w->setButton()->clicked();
                ASSERT_TRUE(w->editBackButton()->isVisible());
                EXPECT_FALSE(w->caption()->isVisible()
                             && w->caption()->sceneBoundingRect().intersects(w->editBackButton()->sceneBoundingRect()));
                if (rendersIn(code))
                    rig.saveRender(QString("network_hotspot_edit_") + code);
            }
            delete w;
        }
    });
}

// The columns [from, to) of two pictures are the same pixels.
bool sameColumns(const QImage& a, const QImage& b, int from, int to)
{
    return a.copy(from, 0, to - from, a.height()) == b.copy(from, 0, to - from, b.height());
}

// The "Other" row at the end of the Wi-Fi list is a row like the networks':
// as wide and as far left, its name where theirs start and its arrow at its
// right end, nothing in between.
TEST(NetworkTexts, OtherRowIsARowLikeTheNetworks)
{
    SimRoot root;
    Config* cfg = prepareProcess();
    cfg->WifiFlag = true;
    ScreenRig rig;
    auto* w = new WlanWidget(rig.root);
    w->setGeometry(0, 50, 1024, 480);
    w->slot_wifiListScanned(1, {network("Workshop")});
    ImageItem* other = w->otherRow();
    WlanItem* first = w->row(0);
    ASSERT_TRUE(other->isVisible());
    ASSERT_TRUE(first->isVisible());
    const QRectF otherBox = other->sceneBoundingRect(), rowBox = first->sceneBoundingRect();
    EXPECT_EQ(otherBox.left(), rowBox.left());
    EXPECT_EQ(otherBox.width(), rowBox.width());
    EXPECT_EQ(otherBox.height(), rowBox.height());
    EXPECT_EQ(other->margins().left(), 70) << "the name starts where the networks' names start";

    // Drawn beside a bare row picture in its place: the name at the left,
    // the arrow in the last 80 px, the middle the bare picture's.
    const int width = int(rowBox.width());
    rig.saveRender(QStringLiteral("network_wifi_other_row"));
    const QImage drawn = rig.render().copy(otherBox.toRect());
    other->setVisible(false);
    auto* bare = new ImageItem(QStringLiteral(":/icon/wifilist"), QString(), QString(), rig.root);
    bare->setPos(rig.root->mapFromScene(otherBox.topLeft()));
    const QImage plain = rig.render().copy(otherBox.toRect());
    ASSERT_EQ(bare->sceneBoundingRect(), otherBox);
    ASSERT_EQ(drawn.size(), plain.size());
    EXPECT_FALSE(sameColumns(drawn, plain, 0, 200)) << "no name";
    EXPECT_TRUE(sameColumns(drawn, plain, 200, width - 80)) << "something drawn mid-row";
    EXPECT_FALSE(sameColumns(drawn, plain, width - 80, width)) << "no arrow at the row's end";
    delete bare;
    delete w;
}

// The edit boxes of both network screens keep their text clear of their
// rounded borders.
TEST(NetworkTexts, EditBoxesKeepTheirTextOffTheBorder)
{
    SimRoot root;
    Config* cfg = prepareProcess();
    cfg->WifiFlag = true;
    cfg->WifiApFlag = true;
    writeFile(root.path("/etc/rtl_hostapd_2G.conf"), "interface=wlan0\nssid=Orvane-AP\nwpa_passphrase=firstpass1\n");
    ScreenRig rig;
    auto* wifi = new WlanWidget(rig.root);
    auto* hotspot = new WifiApWidget(rig.root);
    for (ImageItem* box : {wifi->otherSsidBox(), wifi->otherPasswordBox(), hotspot->ssidBox(), hotspot->passwordBox()}) {
        EXPECT_GE(box->margins().left(), 12);
        EXPECT_GE(box->margins().right(), 12);
    }
    delete hotspot;
    delete wifi;
}

} // namespace
