// The log export on the started window with a USB disk plugged in through the
// simulator (orvane-usb, the mount stub): the archive lands on the disk and
// holds the log; a stale archive on a read-only disk, a full disk and the
// refusals report what happened; a hostile serial number stays a file name.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <sys/mount.h>
#include <utime.h>

#include "ImageItem.h"
#include "PrintScreenRig.h"
#include "SaveLogWidget.h"

namespace ORVANE_TEST_UNIT {

PrivateMounts privateMounts;

SaveLogWidget* openSaveLog(PrintScreenRig& rig)
{
    rig.window->slot_widgetChanged(WIDGET_SAVE_LOG, QString());
    drain();
    auto* screen = rig.top<SaveLogWidget>();
    if (screen)
        screen->setCheckDelay(20);
    return screen;
}

bool shows(SaveLogWidget* screen, const QString& text)
{
    return settle([&] { return screen->message() == text; }, 120000);
}

// The names an archive holds, as zip's own lister reports them.
QString archiveListing(const QString& path)
{
    QProcess zipinfo;
    zipinfo.start("zipinfo", {"-1", path});
    zipinfo.waitForFinished(30000);
    return QString::fromLocal8Bit(zipinfo.readAllStandardOutput());
}

QString stickDir(PrintScreenRig& rig)
{
    const QString dir = QString::fromStdString(rig.root.path("/stick"));
    QDir().mkpath(dir);
    return dir;
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(SaveLog, ArchiveOfTheLogDirectoryLandsOnTheDisk)
{
    PrintScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    const QString stick = stickDir(rig);
    // An archive left in the log directory by an earlier export is not packed.
    writeBytes(QString::fromStdString(rig.root.path("/data/log/log-Orvane-old.zip")), "stale");
    rig.start();
    ASSERT_TRUE(rig.plug("sda1", stick));
    SaveLogWidget* screen = openSaveLog(rig);
    ASSERT_NE(screen, nullptr);
    rig.touch->saveRender("savelog_idle");

    rig.touch->tap(screen->copyButton());
    EXPECT_FALSE(screen->copyButton()->isVisible());
    EXPECT_EQ(screen->message(), QStringLiteral("Saving log, please wait..."));
    ASSERT_TRUE(shows(screen, "Log saved successfully"));
    rig.touch->saveRender("savelog_done");

    const QString copy = stick + "/log-Orvane-abcdefg.zip";
    ASSERT_TRUE(QFileInfo(copy).isFile()) << QDir(stick).entryList().join(",").toStdString() << rig.log();
    const QString listing = archiveListing(copy);
    EXPECT_TRUE(listing.contains("data/log/orvane.log")) << listing.toStdString();
    EXPECT_FALSE(listing.contains(".zip")) << listing.toStdString();
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(rig.root.path("/data/log/log-Orvane-old.zip"))));
    EXPECT_FALSE(screen->copyButton()->isVisible());
}

// A stale archive from an earlier export on a disk that has since become
// read-only: the copy fails, and the old file does not pass for the new one.
TEST(SaveLog, StaleArchiveOnAReadOnlyDiskIsAFailure)
{
    if (!PrivateMounts::ok())
        GTEST_SKIP() << "needs root for a read-only bind mount";
    PrintScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    const QString stick = stickDir(rig);
    rig.start();
    ASSERT_TRUE(rig.plug("sda1", stick));
    SaveLogWidget* screen = openSaveLog(rig);
    ASSERT_NE(screen, nullptr);
    rig.touch->tap(screen->copyButton());
    ASSERT_TRUE(shows(screen, "Log saved successfully"));
    const QString copy = stick + "/log-Orvane-abcdefg.zip";
    const qint64 staleSize = QFileInfo(copy).size();
    // Back-date the earlier export's copy, as a copy from yesterday.
    const time_t yesterday = time(nullptr) - 86400;
    const struct utimbuf times = {yesterday, yesterday};
    ASSERT_EQ(::utime(copy.toLocal8Bit().constData(), &times), 0);
    screen->slot_backClicked();
    drain();

    const std::string dir = stick.toStdString();
    ASSERT_EQ(::mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr), 0);
    ASSERT_EQ(::mount(nullptr, dir.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr), 0);
    screen = openSaveLog(rig);
    ASSERT_NE(screen, nullptr);
    rig.touch->tap(screen->copyButton());
    EXPECT_TRUE(shows(screen, "Log saved failed!"));
    rig.touch->saveRender("savelog_failed");
    ::umount2(dir.c_str(), MNT_DETACH);
    EXPECT_EQ(QFileInfo(copy).size(), staleSize);
}

// The archive does not fit: whatever part of it landed is no success.
TEST(SaveLog, FullDiskIsAFailure)
{
    PrintScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    const QString stick = stickDir(rig);
    SmallDisk disk(stick.toStdString(), 64);
    if (!disk.mounted())
        GTEST_SKIP() << "needs root for a small disk";
    // Incompressible log content, larger than the disk.
    QByteArray noise(256 * 1024, 0);
    for (char& c : noise)
        c = char(QRandomGenerator::global()->generate());
    writeBytes(QString::fromStdString(rig.root.path("/data/log/board.dump")), noise);
    rig.start();
    ASSERT_TRUE(rig.plug("sda1", stick));
    SaveLogWidget* screen = openSaveLog(rig);
    ASSERT_NE(screen, nullptr);
    rig.touch->tap(screen->copyButton());
    EXPECT_TRUE(shows(screen, "Log saved failed!"));
}

TEST(SaveLog, RefusalsKeepTheButton)
{
    PrintScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    rig.start();
    SaveLogWidget* screen = openSaveLog(rig);
    ASSERT_NE(screen, nullptr);
    rig.touch->tap(screen->copyButton());
    EXPECT_EQ(screen->message(), QStringLiteral("No u disk is detected, please insert u disk"));
    EXPECT_TRUE(screen->copyButton()->isVisible());

    ASSERT_TRUE(rig.plug("sda1", stickDir(rig)));
    // The figure the build menu measured, not the disk itself, decides.
    qmsdk::Singleton<Printer>::instance()->setStorageFreeBytes(10239);
    rig.touch->tap(screen->copyButton());
    EXPECT_TRUE(rig.waitPopup("Insufficient space on the USB drive"));
    EXPECT_TRUE(screen->copyButton()->isVisible());
    EXPECT_TRUE(QDir(stickDir(rig)).entryList(QDir::Files).isEmpty());
}

// The serial number is outside text: it reaches neither the shell nor a
// directory other than the disk's.
TEST(SaveLog, HostileSerialNumberStaysAFileName)
{
    EXPECT_EQ(SaveLogWidget::archiveName("abcdefg"), QStringLiteral("log-Orvane-abcdefg.zip"));
    EXPECT_EQ(SaveLogWidget::archiveName("../../etc/x"), QStringLiteral("log-Orvane-______etc_x.zip"));
    EXPECT_EQ(SaveLogWidget::archiveName("A B;$(touch pwned)"), QStringLiteral("log-Orvane-A_B___touch_pwned_.zip"));

    PrintScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    rig.cfg->SerialNum = "x'; touch ../pwned; '../y";
    const QString stick = stickDir(rig);
    rig.start();
    ASSERT_TRUE(rig.plug("sda1", stick));
    SaveLogWidget* screen = openSaveLog(rig);
    ASSERT_NE(screen, nullptr);
    rig.touch->tap(screen->copyButton());
    ASSERT_TRUE(shows(screen, "Log saved successfully"));
    EXPECT_EQ(QDir(stick).entryList(QDir::Files), QStringList{"log-Orvane-x___touch____pwned______y.zip"});
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(rig.root.path("/data/pwned"))));
    EXPECT_FALSE(QFileInfo::exists("pwned"));
}

} // namespace
