// The about pages on the started window, in a network namespace of the
// test's own with known addresses and a fixture configuration:
// both pages' labels and values, the Ethernet address following the cable,
// the counters, and the fonts per language.
#include <gtest/gtest.h>

#include "AboutWidget.h"
#include "TextFit.h"
#include "ImageItem.h"
#include "MachineScreenRig.h"
#include "PrivateNetwork.h"
#include "ScreenTestKit.h"
#include "TextItem.h"
#include "ToolWidget.h"
#include "printTotalminutesFile.h"

namespace ORVANE_TEST_UNIT {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// The constructor enters the test's own network namespace; `privateNet` records whether that
// worked, and the tests assert it before adding interfaces.
struct AboutRig : MachineScreenRig {
    AboutRig() { privateNet = enterPrivateNetwork(); }

    AboutWidget* open()
    {
        // The menu is reached through the tool bar, then every tile whose target is the about
        // screen is tapped. It returns null when no tool menu is on top.
        tapToolBar(ToolBar::TOOL);
        auto* menu = screen<ToolWidget>();
        if (!menu)
            return nullptr;
        for (int i = 0; i < ToolWidget::TILE_COUNT; ++i)
            if (ToolWidget::tileTarget(i) == WIDGET_ABOUT)
                tap(menu->tile(i));
        return screen<AboutWidget>();
    }

    bool privateNet = false;
};

// The label and value pairs shown, place by place.
Pairs shown(AboutWidget* w)
{
    // Only visible places are collected, in place order, so the second page yields five pairs and
    // hidden places are skipped.
    Pairs out;
    for (int place = 0; place < AboutWidget::PER_PAGE; ++place) {
        if (w->label(place)->isVisible())
            out.emplace_back(w->label(place)->text().toStdString(), w->value(place)->text().toStdString());
    }
    return out;
}

// The marker value keeps a missing label distinct from a label whose value is empty.
std::string valueOf(AboutWidget* w, const std::string& label)
{
    for (const auto& p : shown(w))
        if (p.first == label)
            return p.second;
    return "(no such label)";
}

TEST(About, BothPagesFromTheFixtureMachine)
{
    AboutRig rig;
    ASSERT_TRUE(rig.privateNet);
    // The Ethernet interface gets an address and a hardware address, the wireless one only an
    // address.
    ASSERT_TRUE(addPrivateInterface("eth0", "10.9.8.7/24", "02:11:22:33:44:55"));
    ASSERT_TRUE(addPrivateInterface("wlan0", "192.168.7.9/24"));
    ASSERT_TRUE(rig.boardUp);
    Config* cfg = rig.cfg;
    // The name holds quotes and a shell substitution. It must show verbatim, and the command log
    // is later checked never to contain "reboot".
    cfg->Name = QStringLiteral("Lab \"$(reboot)\"");
    cfg->SerialNum = QStringLiteral("OV350-0042");
    cfg->QMCloudCode = QStringLiteral("QM-7788");
    cfg->PolarSerial = QStringLiteral("PS-1234");
    cfg->FilamentUsed = QStringLiteral("3.456");
    // With `PrintTime` at 0 the counter comes from the total-minutes file. 150 minutes show as "2
    // h", so partial hours are dropped.
    cfg->PrintTime = 0;
    cfg->saveAll();
    FILESNAMESPACE::CPrintTotalMinutes::instance()->addMinutes(150);
    ASSERT_TRUE(rig.start());
    // The cable is marked inserted before opening, so page 1 shows the Ethernet address.
    rig.printer()->setCableInserted(QStringLiteral("eth0"), true);

    AboutWidget* w = rig.open();
    ASSERT_NE(w, nullptr);
    // The control board's version as the board reported it at start-up.
    ASSERT_FALSE(cfg->ControlVer.isEmpty());
    // The firmware value is "VC" followed by the version the board reported.
    const std::string firmware = "VC" + cfg->ControlVer.toStdString();
    EXPECT_EQ(w->pageLabel()->text(), "1/2");
    EXPECT_EQ(shown(w), (Pairs{
                            {"Machine Type:", "Orvane"},
                            {"Machine Name:", "Lab \"$(reboot)\""},
                            {"Software Version:", "1.2.7"},
                            {"Firmware Version:", firmware},
                            {"Update Time:", "20221121"},
                            {"Build Volume:", "350x350x600"},
                            {"Usage Counter:", "2 h"},
                            {"Extruder Number:", "1"},
                            {"Serial Number:", "OV350-0042"},
                            {"Ethernet IP:", "10.9.8.7"},
                        }));
    // The right column's widened entries.
    EXPECT_EQ(w->value(8)->pos().x(), 800);
    // Width 200 together with x 800 puts the right column's values flush at 1000.
    EXPECT_EQ(w->value(8)->width(), 200);
    rig.saveRender("about_page1");

    rig.tap(w->nextButton());
    // The second page holds the remaining five entries.
    EXPECT_EQ(w->pageLabel()->text(), "2/2");
    EXPECT_EQ(shown(w), (Pairs{
                            {"WiFi IP:", "192.168.7.9"},
                            {"Registration Code:", "QM-7788"},
                            {"Polar Code:", "PS-1234"},
                            {"Filament Used:", "3.46m"},
                            {"Ethernet MAC:", "02:11:22:33:44:55"},
                        }));
    // Places 5 to 9 have nothing to show on page 2 and stay hidden.
    for (int place = 5; place < 10; ++place)
        EXPECT_FALSE(w->value(place)->isVisible()) << place;
    // The values stand flush right in one column, as on the first page.
    for (int place = 0; place < 5; ++place)
        EXPECT_EQ(w->value(place)->pos().x() + w->value(place)->width(), 490) << place;
    rig.saveRender("about_page2");

    rig.tap(w->previousButton());
    // Back on page 1, all ten pairs show again.
    EXPECT_EQ(shown(w).size(), 10u);
    // The substitution in the name must never have been run as a command.
    EXPECT_EQ(readFile(rig.root.path("/var/log/commands.log")).find("reboot"), std::string::npos);
}

// The software version is the installed program's: a newer version record
// (an installed update) shows; a stale one shows the program's own.
TEST(About, SoftwareVersionIsTheInstalledPrograms)
{
    AboutRig rig;
    ASSERT_TRUE(rig.boardUp);
    // 1.10.0 is newer than the program's 1.2.7, so the comparison is numeric per part; as text,
    // "1.10" would sort before "1.2".
    rig.cfg->SoftwareVer = QStringLiteral("1.10.0");
    ASSERT_TRUE(rig.start());
    AboutWidget* w = rig.open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(valueOf(w, "Software Version:"), "1.10.0");
    // The screen is closed and events drained before the record changes, so reopening reads the
    // version afresh.
    w->slot_backClicked();
    drain();
    rig.cfg->SoftwareVer = QStringLiteral("0.9");
    w = rig.open();
    ASSERT_NE(w, nullptr);
    // An older record, 0.9, is ignored and the program's own version shows.
    EXPECT_EQ(valueOf(w, "Software Version:"), "1.2.7");
}

TEST(About, EthernetAddressFollowsTheCable)
{
    AboutRig rig;
    ASSERT_TRUE(rig.privateNet);
    ASSERT_TRUE(addPrivateInterface("eth0", "10.9.8.7/24"));
    ASSERT_TRUE(rig.boardUp);
    ASSERT_TRUE(rig.start());
    // Cable out before opening: the Ethernet address shows empty even though the interface has
    // one.
    rig.printer()->setCableInserted(QStringLiteral("eth0"), false);
    AboutWidget* w = rig.open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(valueOf(w, "Ethernet IP:"), "");

    rig.printer()->setCableInserted(QStringLiteral("eth0"), true);
    drain();
    EXPECT_EQ(valueOf(w, "Ethernet IP:"), "10.9.8.7");
    rig.printer()->setCableInserted(QStringLiteral("eth0"), false);
    drain();
    EXPECT_EQ(valueOf(w, "Ethernet IP:"), "");
    // Only eth0's cable counts.
    rig.printer()->setCableInserted(QStringLiteral("wlan0"), true);
    drain();
    EXPECT_EQ(valueOf(w, "Ethernet IP:"), "");
    EXPECT_FALSE(rig.printer()->cableInserted());
}

TEST(About, CountersAndMissingInterfaces)
{
    AboutRig rig;
    ASSERT_TRUE(rig.privateNet);
    ASSERT_TRUE(rig.boardUp);
    rig.cfg->PrintTime = 0;
    // A non-numeric filament value shows as "0.00m".
    rig.cfg->FilamentUsed = QStringLiteral("lots");
    rig.cfg->saveAll();
    FILESNAMESPACE::CPrintTotalMinutes::instance()->addMinutes(59);
    ASSERT_TRUE(rig.start());
    AboutWidget* w = rig.open();
    ASSERT_NE(w, nullptr);
    // 59 minutes is under an hour and shows "0 h".
    EXPECT_EQ(valueOf(w, "Usage Counter:"), "0 h");
    EXPECT_EQ(valueOf(w, "Ethernet IP:"), "");

    // Read again on every page turn.
    FILESNAMESPACE::CPrintTotalMinutes::instance()->addMinutes(61);
    rig.tap(w->nextButton());
    EXPECT_EQ(valueOf(w, "Filament Used:"), "0.00m");
    EXPECT_EQ(valueOf(w, "WiFi IP:"), "");
    EXPECT_EQ(valueOf(w, "Ethernet MAC:"), "");
    rig.tap(w->previousButton());
    EXPECT_EQ(valueOf(w, "Usage Counter:"), "2 h");
}

TEST(About, FontsPerLanguage)
{
    SimRoot root;
    Config* cfg = prepareProcess();
    // The left column is places 0 to 4 and the right column places 5 to 9, each with its own size
    // per language.
    const struct { const char* language; int left, right; } cases[] = {
        {"english", 18, 18}, {"german", 18, 16}, {"french", 16, 16}, {"spanish", 18, 18},
    };
    for (const auto& c : cases) {
        cfg->Language = QString::fromLatin1(c.language);
        AboutWidget w;
        EXPECT_EQ(w.label(0)->fontSize(), c.left) << c.language;
        EXPECT_EQ(w.value(4)->fontSize(), c.left) << c.language;
        EXPECT_EQ(w.label(5)->fontSize(), c.right) << c.language;
        EXPECT_EQ(w.value(9)->fontSize(), c.right) << c.language;
    }
}

// Every label of both pages shows whole in every language; the pages are
// rendered.
TEST(About, LabelsShowWholeInEveryLanguage)
{
    SimRoot root;
    Config* cfg = prepareProcess();
    // The callback runs once for each language with its code; each run builds a fresh rig and
    // screen.
    textfit::inEveryLanguage(cfg, [](const char* code) {
        ScreenRig rig;
        auto* w = new AboutWidget(rig.root);
        w->setGeometry(0, 50, 1024, 480);
        for (int page = 0; page < 2; ++page) {
            for (int place = 0; place < AboutWidget::PER_PAGE; ++place)
                if (w->label(place)->isVisible())
                    EXPECT_TRUE(textfit::showsWhole(w->label(place))) << textfit::describe(w->label(place));
            rig.saveRender(QString("about_page%1_%2").arg(page + 1).arg(code));
            // `slide(true)` turns to the next page, so the loop checks and renders page 1, then
            // page 2.
            w->slide(true);
        }
        // The screen is deleted before the next language's rig is built.
        delete w;
    });
}

} // namespace
