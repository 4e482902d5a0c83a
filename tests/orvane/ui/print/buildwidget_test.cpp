// The build menu on the started main window: the value lines and the free
// bytes it records, the USB tile following the simulated disk, the taps, the
// titles by language and the low-space warning, once per episode.
#include <gtest/gtest.h>

#include <sys/statfs.h>
#include <QDir>
#include <algorithm>
#include <QFile>
#include <QTimer>
#include <QTranslator>
#include <unistd.h>

#include "BuildListItem.h"
#include "BuildWidget.h"
#include "FileListWidget.h"
#include "PrintScreenRig.h"
#include "TextFit.h"
#include "TextItem.h"

namespace ORVANE_TEST_UNIT {

PrivateMounts privateMounts;

// The tile's title and value texts, in that order.
std::vector<std::string> tileTexts(BuildListItem* tile)
{
    std::vector<std::string> out;
    for (QGraphicsItem* child : tile->childItems())
        if (auto* text = dynamic_cast<TextItem*>(child))
            out.push_back(text->text().toStdString());
    return out;
}

TextItem* titleItem(BuildListItem* tile)
{
    for (QGraphicsItem* child : tile->childItems())
        if (auto* text = dynamic_cast<TextItem*>(child))
            return text;
    return nullptr;
}

std::string title(BuildListItem* tile)
{
    return tileTexts(tile).at(0);
}

std::string value(BuildListItem* tile)
{
    return tileTexts(tile).at(1);
}

qint64 availableBytes(const std::string& path)
{
    struct statfs fs;
    ::statfs(path.c_str(), &fs);
    return qint64(fs.f_bavail) * qint64(fs.f_bsize);
}

Printer* printer()
{
    return qmsdk::Singleton<Printer>::instance();
}

TEST(BuildMenu, ListSizeInMegaOrGigabytes)
{
    const struct {
        double thousandsOfKib;
        const char* text;
    } cases[] = {{0, "0.00M"}, {512, "512.00M"}, {1023.99, "1023.99M"}, {1024, "1.00G"}, {1280, "1.25G"}};
    for (const auto& c : cases)
        EXPECT_EQ(BuildWidget::listSizeText(c.thousandsOfKib).toStdString(), c.text) << c.thousandsOfKib;
}

TEST(BuildMenu, TilesShowTheStorageAndFollowTheUsbDisk)
{
    const qint64 kSlack = qint64(64) << 20;
    PrintScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    const QString queue = qmsdk::Singleton<PathManager>::instance()->queuePath;
    QFile big(queue + "/big.gx");
    big.open(QIODevice::WriteOnly);
    big.write(QByteArray(600 * 1024, 'x'));
    big.close();
    const QString stick = QString::fromStdString(rig.root.path("/stick"));
    QDir().mkpath(stick);
    rig.start();
    BuildWidget* menu = rig.top<BuildWidget>();
    ASSERT_NE(menu, nullptr);

    // The queue's 600 KiB (and the folders' own blocks) in thousands of KiB.
    EXPECT_EQ(value(menu->listTile()).substr(0, 2), "0.");
    EXPECT_EQ(value(menu->listTile()).back(), 'M');
    EXPECT_GE(std::stod(value(menu->listTile())), 0.6);
    EXPECT_NE(value(menu->storageTile()).find("GB/"), std::string::npos);
    // The figure the browser checks copies against: this disk's free bytes,
    // read between two readings of our own (other programs write to the
    // same disk meanwhile: the slack covers what they write between our
    // readings and the program's).
    const qint64 before = availableBytes(rig.root.path("/data"));
    menu->refresh();
    const qint64 after = availableBytes(rig.root.path("/data"));
    EXPECT_GE(printer()->dataFreeBytes(), std::min(before, after) - kSlack);
    EXPECT_LE(printer()->dataFreeBytes(), std::max(before, after) + kSlack);
    EXPECT_EQ(title(menu->usbTile()), "None");
    EXPECT_EQ(value(menu->usbTile()), "");

    const qint64 beforePlug = availableBytes(stick.toStdString());
    ASSERT_TRUE(rig.plug("sda1", stick));
    drain();
    const qint64 afterPlug = availableBytes(stick.toStdString());
    EXPECT_EQ(title(menu->usbTile()), "U Disk");
    EXPECT_NE(value(menu->usbTile()).find("GB/"), std::string::npos);
    EXPECT_GE(printer()->storageFreeBytes(), std::min(beforePlug, afterPlug) - kSlack);
    EXPECT_LE(printer()->storageFreeBytes(), std::max(beforePlug, afterPlug) + kSlack);
    rig.touch->saveRender("buildmenu_usb");

    // The USB tile opens the browser on the disk's mount point.
    rig.touch->tap(menu->usbTile());
    FileListWidget* browser = rig.waitTop<FileListWidget>();
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->isUsbSource());
    EXPECT_EQ(browser->currentDirectory().toStdString(), rig.root.path("/media"));
    browser->goBack();
    drain();
    ASSERT_EQ(rig.top<BuildWidget>(), menu);

    ASSERT_TRUE(rig.unplug("sda1"));
    drain();
    EXPECT_EQ(title(menu->usbTile()), "None");
    EXPECT_EQ(value(menu->usbTile()), "");
    // Without a disk the tile does nothing.
    rig.touch->tap(menu->usbTile());
    drain();
    EXPECT_EQ(stackTypes(*rig.window), std::vector<int>{1});

    // The storage tile opens the internal browser, the list tile the print list.
    rig.touch->tap(menu->storageTile());
    browser = rig.waitTop<FileListWidget>();
    ASSERT_NE(browser, nullptr);
    EXPECT_FALSE(browser->isUsbSource());
    browser->goBack();
    drain();
    rig.touch->tap(menu->listTile());
    drain();
    EXPECT_EQ(stackTypes(*rig.window), (std::vector<int>{1, 6}));
}

// A language switch retitles all three tiles from the new language's
// translation, the USB tile by what it shows (a disk or none), with or
// without a disk; every title fits its tile.
TEST(BuildMenu, TitlesFollowTheLanguage)
{
    PrintScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    const QString stick = QString::fromStdString(rig.root.path("/stick"));
    QDir().mkpath(stick);
    rig.start();
    BuildWidget* menu = rig.top<BuildWidget>();
    ASSERT_NE(menu, nullptr);
    for (bool disk : {false, true}) {
        if (disk) {
            ASSERT_TRUE(rig.plug("sda1", stick));
            drain();
        }
        for (const char* code : textfit::kLanguages) {
            SCOPED_TRACE(std::string(code) + (disk ? " with a disk" : " without a disk"));
            ASSERT_TRUE(textfit::useLanguage(code));
            QTranslator qm;
            ASSERT_TRUE(qm.load(qmsdk::Singleton<PathManager>::instance()->transPath + "/Orvane_" + code + ".qm"));
            auto expected = [&](const char* source) {
                const QString t = qm.translate("BuildWidget", source);
                return (t.isEmpty() ? QString::fromLatin1(source) : t).toStdString();
            };
            EXPECT_EQ(title(menu->listTile()), expected("List"));
            EXPECT_EQ(title(menu->storageTile()), expected("Storage"));
            if (std::string(code) == "zh_CN") // the storage, not the working memory
                EXPECT_EQ(title(menu->storageTile()), "存储");
            EXPECT_EQ(title(menu->usbTile()), expected(disk ? "U Disk" : "None"));
            for (BuildListItem* tile : {menu->listTile(), menu->storageTile(), menu->usbTile()}) {
                TextItem* label = titleItem(tile);
                EXPECT_TRUE(textfit::fitsOneLine(label))
                    << label->text().toStdString() << ": " << textfit::width(label->text(), label->fontSize(), true)
                    << " px in " << label->width();
                // ... and keeps clear of the tile's edges.
                EXPECT_TRUE(textfit::clearOfEdges(label->text(), label->fontSize(), true, label->width(), 12))
                    << label->text().toStdString() << ": " << textfit::width(label->text(), label->fontSize(), true)
                    << " px in " << label->width();
            }
            if (disk)
                rig.touch->saveRender(QString("buildmenu_") + code);
        }
    }
}

// Returns to the build menu by way of the settings, and lets the menu's
// deferred storage check run: a zero timer set after the menu's fires after
// its own.
void returnToBuildMenu(PrintScreenRig& rig)
{
    rig.window->slot_widgetChanged(WIDGET_SETTING, QString());
    rig.window->slot_widgetChanged(WIDGET_BUILD, QString());
    bool checked = false;
    QTimer::singleShot(0, [&] { checked = true; });
    ASSERT_TRUE(settle([&] { return checked; }));
    drain();
}

// "/data" with less than 200 MB free: the warning comes once per episode of
// low storage, at the start, not again on each return to the menu; once
// space was freed and runs low again, it comes again.
TEST(BuildMenu, LowSpaceWarnsOncePerEpisode)
{
    PrintScreenRig rig(220 * 1024);
    if (!rig.dataDisk->mounted())
        GTEST_SKIP() << "needs root for a private tmpfs";
    ASSERT_TRUE(rig.boardUp);
    const std::string filler = rig.root.path("/data/filler");
    const std::string fill(30 * 1024 * 1024, 'f');
    writeFile(filler, fill);
    rig.start();
    const std::string warning =
        "The memory is less than 200M, please manually delete some pictures, videos and model files";
    ASSERT_TRUE(rig.waitPopup(warning));
    rig.answerPopup();
    ASSERT_EQ(rig.popup(), nullptr);
    for (int i = 0; i < 3; ++i) {
        returnToBuildMenu(rig);
        EXPECT_EQ(rig.popupText(), "") << "return " << i + 1;
        rig.answerPopup();
    }
    // Space freed: the episode ends without a word.
    ASSERT_EQ(::unlink(filler.c_str()), 0);
    returnToBuildMenu(rig);
    EXPECT_EQ(rig.popupText(), "");
    // Low again: a new episode, told again.
    writeFile(filler, fill);
    returnToBuildMenu(rig);
    EXPECT_TRUE(rig.waitPopup(warning)) << rig.popupText();
}

} // namespace
