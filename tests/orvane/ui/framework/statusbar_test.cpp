// The status bar: icon positions from its flags (right-aligned, gap-free, in
// the fixed order), the Wi-Fi/hotspot exclusion, the time-out that hides
// without re-layout, the heater faces from the printer hub's temperatures
// (also at start-up from the simulated board), the start-up refresh of the
// USB, Ethernet and hotspot icons (in a network namespace of the test's
// own), the machine name, and the USB hook.
#include "ScreenTestKit.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <functional>
#include <map>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "BoardSim.h"
#include "DeviceUtils.h"
#include "Config.h"
#include "ImageItem.h"
#include "Printer.h"
#include "SimRoot.h"
#include "StatusBar.h"
#include "SystemManager.h"
#include "TextItem.h"
#include "qmsdk/Singleton.h"

#include <gtest/gtest.h>

namespace ORVANE_TEST_UNIT {

// Shortcuts to the process-wide Config and Printer singletons; every test here shares them, so
// values one test writes to them stay in the same instances for the next.
Config* config()
{
    return qmsdk::Singleton<Config>::instance();
}
Printer* printer()
{
    return qmsdk::Singleton<Printer>::instance();
}

// Builds a status bar on the top 1024×50 strip and drives it into a known state with every icon
// hidden, so each test's own steps alone decide which icons show.
struct BarRig {
    BarRig()
    {
        // The constructor body runs after all members are built, so root already maps the config
        // path; the config is loaded before the bar, which reads it when it is constructed.
        config()->load(QString::fromStdString(root.path("/opt/etc/config")));
        bar = new StatusBar(screen.root);
        bar->setGeometry(0, 0, 1024, 50);
        // The state start-up leaves on a machine without network, disks or
        // clouds (all icons show until then).
        bar->setCloudIconVisible(false);
        bar->setUsbIconVisible(false);
        bar->slot_insertCable(false);
        bar->slot_printerWifiConnect("", false);
        bar->slot_printerWifiApConnect(false);
        bar->setPolarIconVisible(false);
        // The fan icon is hidden directly on its item rather than through a setter of the bar.
        bar->icon(StatusBar::ICON_FAN)->setVisible(false);
    }
    // Visible icons 0-6 and their x positions.
    std::map<int, int> shown() const
    {
        std::map<int, int> out;
        // Icons 0 to 6 take part in the right-aligned layout; 7 and 8 are heaters with fixed
        // places and are left out. Example: with cloud and USB shown this returns {0: 824, 1:
        // 874}.
        for (int i = 0; i < 7; ++i)
            if (bar->icon(i)->isVisible())
                out[i] = int(bar->icon(i)->x());
        return out;
    }
    // An icon's bit is set exactly when it shows.
    void expectMaskMatches() const
    {
        // Checks both directions for each icon: a set bit on a hidden icon fails, and so does a
        // shown icon with a clear bit.
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(bool(bar->iconMask() & (1 << i)), bar->icon(i)->isVisible()) << "icon " << i;
    }

    // Member order is construction order: the root exists before the scene rig and the constructor
    // body, which both use mapped paths.
    SimRoot root;  // first: before anything maps a path
    ScreenRig screen;
    // Created with the rig's root item as parent rather than held by the struct.
    StatusBar* bar;
};

// What an item's face looks like, drawn on transparency.
QImage faceOf(ImageItem* item)
{
    // Paints the item itself at the origin of a 50×50 transparent image, with no style option or
    // widget, so two faces can be compared pixel by pixel.
    QImage image(50, 50, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    item->paint(&painter, nullptr, nullptr);
    return image;
}
// The expected picture, drawn the same way from a resource path, unscaled at the origin, so an
// equal image means the item shows that resource.
QImage pictureOf(const QString& path)
{
    QImage image(50, 50, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(0, 0, QPixmap(path));
    return image;
}

// Builds its own config and scene instead of BarRig so the name is set before the bar is
// constructed and no setter has run yet.
TEST(StatusBar, StartsWithTheNameAndNoFlags)
{
    SimRoot root;
    config()->load(QString::fromStdString(root.path("/opt/etc/config")));
    config()->Name = "Lab printer";
    ScreenRig screen;
    auto* bar = new StatusBar(screen.root);
    EXPECT_EQ(bar->nameItem()->text(), "Lab printer");
    EXPECT_EQ(bar->iconMask(), 0);
    // Before any flag is set no layout has happened: icon j sits at 574 + 50·j, for example icon 8
    // at 974, the heater's fixed place.
    for (int j = 0; j < StatusBar::ICON_COUNT; ++j)
        EXPECT_EQ(bar->icon(j)->pos(), QPointF(574 + 50 * j, 0)) << "icon " << j;
    bar->slot_changeName("Workshop");
    EXPECT_EQ(bar->nameItem()->text(), "Workshop");
}

// One row of the layout table: a test name, the calls to make on a fresh BarRig, and the expected
// map of visible icon to x.
struct LayoutCase {
    const char* name;
    std::function<void(StatusBar*)> steps;
    std::map<int, int> shown;  // icon -> x
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << c.name;
}

class LayoutTable : public ::testing::TestWithParam<LayoutCase> {};

// Visible icons are packed from x 874 leftward in 50-pixel steps by descending index; SixAtOnce,
// for example, puts 5, 3, 2, 1, 0 at 874, 824, 774, 724, 674.
TEST_P(LayoutTable, VisibleIconsStandRightAlignedInTheirOrder)
{
    const LayoutCase c = GetParam();
    BarRig rig;
    c.steps(rig.bar);
    EXPECT_EQ(rig.shown(), c.shown);
    rig.expectMaskMatches();
    // The heaters never move.
    EXPECT_EQ(rig.bar->icon(7)->pos(), QPointF(924, 0));
    EXPECT_EQ(rig.bar->icon(8)->pos(), QPointF(974, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Flags, LayoutTable,
    ::testing::Values(
        LayoutCase{"EthernetAndUsb",
                   [](StatusBar* b) {
                       b->setUsbIconVisible(true);
                       b->slot_insertCable(true);
                   },
                   {{2, 874}, {1, 824}}},
        LayoutCase{"CloudOnly", [](StatusBar* b) { b->setCloudIconVisible(true); }, {{0, 874}}},
        LayoutCase{"SixAtOnce",
                   [](StatusBar* b) {
                       b->setCloudIconVisible(true);
                       b->setUsbIconVisible(true);
                       b->slot_insertCable(true);
                       b->slot_printerWifiConnect("lab", true);
                       b->setPolarIconVisible(true);
                   },
                   {{5, 874}, {3, 824}, {2, 774}, {1, 724}, {0, 674}}},
        LayoutCase{"HotspotInPlaceOfWifi",
                   [](StatusBar* b) {
                       b->slot_printerWifiConnect("lab", true);
                       b->setPolarIconVisible(true);
                       // The hotspot coming up hides Wi-Fi, so only polar and hotspot remain, at
                       // 874 and 824.
                       b->slot_printerWifiApConnect(true);
                   },
                   {{5, 874}, {4, 824}}},
        LayoutCase{"WifiConnectHidesHotspot",
                   [](StatusBar* b) {
                       b->slot_printerWifiApConnect(true);
                       // A Wi-Fi connect hides the hotspot that was shown before it.
                       b->slot_printerWifiConnect("lab", true);
                   },
                   {{3, 874}}},
        LayoutCase{"WifiLostKeepsHotspotOff",
                   [](StatusBar* b) {
                       b->slot_printerWifiApConnect(true);
                       b->slot_printerWifiConnect("lab", true);
                       // Losing Wi-Fi does not bring back the hotspot the connect hid, so nothing
                       // shows.
                       b->slot_printerWifiConnect("lab", false);
                   },
                   {}},
        LayoutCase{"HiddenAgain",
                   [](StatusBar* b) {
                       b->setCloudIconVisible(true);
                       b->setUsbIconVisible(true);
                       b->setCloudIconVisible(false);
                       b->slot_insertCable(true);
                       // Cloud and Ethernet were shown and hidden again; USB alone slides into the
                       // rightmost place.
                       b->slot_insertCable(false);
                   },
                   {{1, 874}}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// The time-out hides the Wi-Fi icon but leaves the others where they stand; the next visibility
// change lays everything out again.
TEST(StatusBar, WifiTimeOutHidesWithoutReLayout)
{
    BarRig rig;
    rig.bar->slot_insertCable(true);
    rig.bar->slot_printerWifiConnect("lab", true);
    EXPECT_EQ(rig.shown(), (std::map<int, int>{{3, 874}, {2, 824}}));
    rig.bar->slot_wifiConnectTimeOut("lab");
    // Ethernet stays at 824 rather than moving to 874.
    EXPECT_EQ(rig.shown(), (std::map<int, int>{{2, 824}}));  // a gap where Wi-Fi was
    rig.expectMaskMatches();
    rig.bar->setCloudIconVisible(true);
    // Setting cloud re-lays out: Ethernet moves to 874 and cloud takes 824.
    EXPECT_EQ(rig.shown(), (std::map<int, int>{{2, 874}, {0, 824}}));
}

// One heater case: the module number sent in the hub's temperature signal, the temperature, the
// icon expected to change and the resource its face should show.
struct HeatCase {
    int module;
    int temp;
    int icon;
    const char* face;
};

class HeaterTable : public ::testing::TestWithParam<HeatCase> {};

TEST_P(HeaterTable, HubTemperatureChoosesTheFace)
{
    const HeatCase c = GetParam();
    BarRig rig;
    rig.bar->initNetworkIcons();  // connects the hub's signals
    emit printer()->sig_printerTemperatureChanged(c.module, c.temp, 0);
    EXPECT_EQ(faceOf(rig.bar->icon(c.icon)), pictureOf(c.face));
}

// Module 2 drives icon 7 and module 0 icon 8; each turns hot above 50 (51 hot, 50 not), and module
// 1 at 200 changes neither.
INSTANTIATE_TEST_SUITE_P(Faces, HeaterTable,
                         ::testing::Values(HeatCase{2, 55, 7, ":/icon/top_icon7_h"},
                                           HeatCase{2, 51, 7, ":/icon/top_icon7_h"},
                                           HeatCase{2, 50, 7, ":/icon/top_icon7"},
                                           HeatCase{0, 51, 8, ":/icon/top_icon8_h"},
                                           HeatCase{0, 50, 8, ":/icon/top_icon8"},
                                           HeatCase{1, 200, 8, ":/icon/top_icon8"},
                                           HeatCase{1, 200, 7, ":/icon/top_icon7"}),
                         // Stable names: the default printer would print the face's pointer.
                         [](const ::testing::TestParamInfo<HeatCase>& info) {
                             return "Module" + std::to_string(info.param.module) + "At" +
                                    std::to_string(info.param.temp) + "Icon" +
                                    std::to_string(info.param.icon);
                         });

// A hot report followed by one at 40 brings back the cool picture, so the hot face is not latched.
TEST(StatusBar, HeaterFacesCoolDownAgain)
{
    BarRig rig;
    rig.bar->initNetworkIcons();
    emit printer()->sig_printerTemperatureChanged(0, 210, 210);
    EXPECT_EQ(faceOf(rig.bar->icon(8)), pictureOf(":/icon/top_icon8_h"));
    emit printer()->sig_printerTemperatureChanged(0, 40, 0);
    EXPECT_EQ(faceOf(rig.bar->icon(8)), pictureOf(":/icon/top_icon8"));
}

TEST(StatusBar, StartUpHeaterFacesFromTheBoard)
{
    BarRig rig;
    // Heaters reach their targets at once and hold them.
    BoardSim board(rig.root, {"--time-scale", "0"});
    ASSERT_TRUE(board.start());
    ASSERT_EQ(printer()->startMonitors(), 0);
    // The platform's 55 lies between the signal's threshold of 50 and the start-up one of 60, so
    // its face differs between the refresh and the next report.
    printer()->sendCmd("M140 S55");
    printer()->sendCmd("M104 T0 S51");
    // Waits in the Qt event loop until the hub has read both targets back, so the refresh below
    // sees them.
    ASSERT_TRUE(waitForQt([] {
        return printer()->currentTemperature(2) == 55 && printer()->currentTemperature(0) == 51;
    }));
    // At start-up the platform counts as hot only above 60.
    rig.bar->initNetworkIcons();
    EXPECT_EQ(faceOf(rig.bar->icon(7)), pictureOf(":/icon/top_icon7"));
    EXPECT_EQ(faceOf(rig.bar->icon(8)), pictureOf(":/icon/top_icon8_h"));
    // The next report from the board switches the platform to hot.
    EXPECT_TRUE(waitForQt([&] { return faceOf(rig.bar->icon(7)) == pictureOf(":/icon/top_icon7_h"); }));
}

// The start-up refresh finds the registered USB disk and shows its icon, while the cloud and polar
// icons set just before are hidden again.
TEST(StatusBar, StartUpShowsTheUsbDiskAndHidesTheOthers)
{
    BarRig rig;
    rig.bar->setCloudIconVisible(true);
    rig.bar->setPolarIconVisible(true);
    qmsdk::Singleton<SystemManager>::instance()->addUsbDisk("sda1", "/media/sda1");
    rig.bar->initNetworkIcons();
    EXPECT_TRUE(rig.bar->icon(1)->isVisible());
    EXPECT_TRUE(rig.bar->iconMask() & StatusBar::BIT_USB);
    EXPECT_FALSE(rig.bar->icon(0)->isVisible());
    EXPECT_FALSE(rig.bar->icon(5)->isVisible());
    EXPECT_FALSE(rig.bar->icon(3)->isVisible());
    EXPECT_FALSE(rig.bar->icon(6)->isVisible());
}

// The start-up refresh of Ethernet and hotspot reads the interfaces of the
// network namespace: this test makes one of its own with eth0 and wlan0
// (ends of veth pairs).
int ipCommand(const QString& args)
{
    // The tool is looked up once per process in the usual system directories; the result is -1
    // when it is missing, else the shell's status, with all output discarded.
    static const QString ip = QStandardPaths::findExecutable("ip", {"/usr/sbin", "/sbin", "/usr/bin", "/bin"});
    if (ip.isEmpty())
        return -1;
    return system((ip + " " + args + " >/dev/null 2>&1").toLocal8Bit().constData());
}

bool privateNetwork()
{
    // Short-circuits, so without root nothing is tried. Once unshare succeeds the process stays in
    // the new namespace for the rest of the run; eth0 and wlan0 are veth ends whose peers are
    // peer0 and peer1.
    return geteuid() == 0 && unshare(CLONE_NEWNET) == 0 &&
           ipCommand("link add peer0 type veth peer name eth0") == 0 &&
           ipCommand("link add peer1 type veth peer name wlan0") == 0;
}

// An interface with its address, up and with a link (its peer up too).
void bringUp(const char* name, const char* peer, const char* address)
{
    // No IPv6 link-local entry: the first address is the one given here.
    ipCommand(QString("link set %1 addrgenmode none").arg(name));
    // The result of the wait below is ignored, so a link that never gets its address shows up only
    // in the later expectations.
    ipCommand(QString("addr add %1/24 dev %2").arg(address, name));
    ipCommand(QString("link set %1 up").arg(name));
    ipCommand(QString("link set %1 up").arg(peer));
    // The link comes up a moment later.
    waitFor([name] { return !getInterfaceIp(name).isEmpty(); });
}

// One start-up case: whether eth0 gets an address, the Automatic flag, the carrier file's contents
// and whether Ethernet should show, then whether wlan0 gets an address, the hotspot flag and
// whether the hotspot should show.
struct NetCase {
    const char* name;
    bool ethAddress;
    bool automatic;
    const char* carrier;
    bool ethShown;
    bool wlanAddress;
    bool apFlag;
    bool hotspotShown;
};

void PrintTo(const NetCase& c, std::ostream* os)
{
    *os << c.name;
}

class StartUpNetwork : public ::testing::TestWithParam<NetCase> {};

TEST_P(StartUpNetwork, EthernetAndHotspotFromTheInterfaces)
{
    const NetCase c = GetParam();
    BarRig rig;
    // Skips rather than fails where the namespace cannot be made, such as without root.
    if (!privateNetwork())
        GTEST_SKIP() << "needs root and the ip tool for a private network namespace";
    if (c.ethAddress)
        bringUp("eth0", "peer0", "10.20.30.40");
    if (c.wlanAddress)
        bringUp("wlan0", "peer1", "192.168.8.1");
    // The carrier file is written under the simulated root, while the addresses come from the real
    // namespace.
    QDir().mkpath(QString::fromStdString(rig.root.path("/sys/class/net/eth0")));
    writeFile(rig.root.path("/sys/class/net/eth0/carrier"), c.carrier);
    config()->Automatic = c.automatic;
    config()->WifiApFlag = c.apFlag;

    rig.bar->initNetworkIcons();
    EXPECT_EQ(rig.bar->icon(2)->isVisible(), c.ethShown);
    EXPECT_EQ(rig.bar->icon(4)->isVisible(), c.hotspotShown);
    rig.expectMaskMatches();
    if (c.ethShown) {
        // The hotspot icon ranks right of Ethernet, so Ethernet moves to 824 when both show.
        EXPECT_EQ(rig.bar->icon(2)->x(), c.hotspotShown ? 824 : 874);
    }
}

// By these rows Ethernet shows when eth0 has an address and either Automatic is set or the carrier
// reads 1; the hotspot needs both an address on wlan0 and the flag.
INSTANTIATE_TEST_SUITE_P(
    Interfaces, StartUpNetwork,
    ::testing::Values(NetCase{"DhcpWithAddress", true, true, "0\n", true, false, false, false},
                      NetCase{"StaticNeedsTheCable", true, false, "0\n", false, false, false, false},
                      NetCase{"StaticWithCable", true, false, "1\n", true, false, false, false},
                      NetCase{"NoAddress", false, true, "1\n", false, false, false, false},
                      NetCase{"HotspotUp", true, true, "1\n", true, true, true, true},
                      NetCase{"WlanAddressWithoutHotspotFlag", false, true, "1\n", false, true, false, false}),
    [](const ::testing::TestParamInfo<NetCase>& info) { return std::string(info.param.name); });

// The disk script must run only when both shell_gsnap and gsnapexe are on the disk and the USB
// icon is tapped.
TEST(StatusBar, UsbHookRunsTheDiskScriptOnlyWithBothFiles)
{
    BarRig rig;
    const std::string marker = rig.root.path("/data/gsnap-ran");
    QDir().mkpath(QString::fromStdString(rig.root.path("/media/sda1")));
    // The script's only effect is creating the marker, so the marker's presence shows that it ran.
    writeFile(rig.root.path("/media/sda1/shell_gsnap"), "#!/bin/sh\ntouch '" + marker + "'\n");
    chmod(rig.root.path("/media/sda1/shell_gsnap").c_str(), 0755);
    rig.bar->setUsbIconVisible(true);
    // Both icons reach the same slot, which takes no argument, so the second tap checks that it
    // acts only for the USB icon.
    QObject::connect(rig.bar->icon(1), SIGNAL(clicked()), rig.bar, SLOT(slot_buttonClicked()));
    QObject::connect(rig.bar->icon(3), SIGNAL(clicked()), rig.bar, SLOT(slot_buttonClicked()));

    rig.screen.tap(rig.bar->icon(1));  // only one of the two files
    // Gives a script started by the tap time to run before its absence is checked.
    usleep(200000);
    EXPECT_NE(access(marker.c_str(), F_OK), 0);

    writeFile(rig.root.path("/media/sda1/gsnapexe"), "x");
    rig.bar->slot_printerWifiConnect("lab", true);
    // Both files now exist, so only the choice of icon keeps the script from running.
    rig.screen.tap(rig.bar->icon(3));  // not the USB icon
    usleep(200000);
    EXPECT_NE(access(marker.c_str(), F_OK), 0);

    rig.screen.tap(rig.bar->icon(1));
    // Polls until the marker appears, since the script may run after the tap returns.
    EXPECT_TRUE(waitFor([&] { return access(marker.c_str(), F_OK) == 0; }));
}

TEST(StatusBarRender, NameAndIcons)
{
    BarRig rig;
    rig.bar->slot_changeName("Orvane 350");
    rig.bar->setUsbIconVisible(true);
    rig.bar->slot_insertCable(true);
    rig.bar->slot_printerWifiConnect("lab", true);
    rig.bar->setCloudIconVisible(true);
    // Calls the bar's slot directly, so no hub connection is needed for the hot nozzle face.
    rig.bar->slot_printerTemperatureChanged(0, 210, 210);
    const QImage image = rig.screen.saveRender("statusbar");
    // The name is drawn in white on the left; the place where the cloud icon
    // was built is empty after the layout moved it.
    int nameInk = 0;
    // Counts near-white pixels in the left strip, x 10 to 309 over the top 48 rows; more than 50
    // means the name was drawn.
    for (int y = 0; y < 48; ++y)
        for (int x = 10; x < 310; ++x) {
            const QColor c(image.pixel(x, y));
            nameInk += c.red() > 200 && c.green() > 200 && c.blue() > 200;
        }
    EXPECT_GT(nameInk, 50);
    EXPECT_EQ(rig.shown(), (std::map<int, int>{{3, 874}, {2, 824}, {1, 774}, {0, 724}}));
    // Cloud was built at 574 and now stands at 724, so at x 600 the image must match the empty
    // background at 500.
    EXPECT_EQ(QColor(image.pixel(600, 25)), QColor(image.pixel(500, 25)));
}



} // namespace
