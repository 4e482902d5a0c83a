// The fixed directories: derived from the installed program's place, mapped
// into the simulated root, and created when missing without touching what is
// already there.
#include <gtest/gtest.h>

#include <set>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include "PathManager.h"
#include "SimRoot.h"

namespace ORVANE_TEST_UNIT {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Collects every entry below dir, hidden ones included, recursing into subdirectories, each with
// the dir prefix cut off, e.g. "<root>/data/model/queue" is stored as "/model/queue".
std::set<std::string> treeUnder(const std::string& dir)
{
    std::set<std::string> found;
    QDirIterator it(q(dir), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        found.insert(it.next().mid(int(dir.size())).toStdString());
    return found;
}

TEST(PathManager, PathsOfTheInstalledLayoutInsideTheRoot)
{
    SimRoot sim;
    PathManager pm;
    // The test program runs from the build tree; on the simulated machine it
    // stands where the program is installed.
    EXPECT_EQ(pm.appPath, q(sim.path("/opt/app/bin")));
    EXPECT_EQ(pm.resPath, q(sim.path("/opt/app/res")));
    EXPECT_EQ(pm.transPath, q(sim.path("/opt/app/trans")));
    EXPECT_EQ(pm.etcPath, q(sim.path("/opt/etc")));
    EXPECT_EQ(pm.queuePath, q(sim.path("/data/model/queue")));
    EXPECT_EQ(pm.logPath, q(sim.path("/data/log")));
    EXPECT_EQ(pm.programPath, q(sim.path("/data/program")));
    EXPECT_EQ(pm.wifiConfPath, q(sim.path("/etc/wifi.conf")));
    EXPECT_EQ(pm.modelPath, q(sim.path("/data/model")));
    EXPECT_EQ(pm.thumbInternalPath, q(sim.path("/data/thumb/internal")));
    EXPECT_EQ(pm.thumbDiskPath, q(sim.path("/data/thumb/disk")));
    EXPECT_EQ(pm.updatePath, q(sim.path("/data/update")));
    EXPECT_EQ(pm.picsPath, q(sim.path("/data/pics")));
    EXPECT_EQ(pm.historyPath, q(sim.path("/data/model/history")));
    // wifiConfPath names a file, so building the paths must not create anything at it.
    EXPECT_FALSE(QFileInfo::exists(q(sim.path("/etc/wifi.conf")))) << "a file path, not created";

    // The build tree's own neighbourhood is not used for configuration.
    QDir beside(QCoreApplication::applicationDirPath());
    // Going up twice from the test binary's directory mirrors how /opt/etc sits relative to
    // /opt/app/bin; the configuration must not be taken from that spot in the build tree.
    beside.cdUp();
    beside.cdUp();
    EXPECT_NE(pm.etcPath, beside.absolutePath() + "/etc");
    EXPECT_FALSE(QFileInfo::exists(beside.absolutePath() + "/etc/config"));
}

TEST(PathManager, EmptyDataGetsExactlyItsTree)
{
    SimRoot sim;
    // With /data and /opt/etc removed, the constructor must create everything; comparing whole
    // sets fails on any entry that is missing or extra.
    QDir(q(sim.path("/data"))).removeRecursively();
    QDir(q(sim.path("/opt/etc"))).removeRecursively();
    PathManager pm;
    const std::set<std::string> expected = {
        "/core",  "/log",         "/model",       "/model/history", "/model/queue", "/pics",
        "/program", "/thumb",     "/thumb/disk",  "/thumb/internal", "/update",
    };
    EXPECT_EQ(treeUnder(sim.path("/data")), expected);
    EXPECT_TRUE(QFileInfo(q(sim.path("/opt/etc"))).isDir());
}

TEST(PathManager, ExistingDirectoriesKeepTheirContents)
{
    SimRoot sim;
    QDir().mkpath(q(sim.path("/data/model/queue")));
    writeFile(sim.path("/data/model/queue/job.gx"), "keep");
    writeFile(sim.path("/opt/etc/config"), "[Network]\nSSID=x\n");
    // Constructing over directories that already exist must leave the files inside them untouched.
    PathManager pm;
    EXPECT_EQ(readFile(sim.path("/data/model/queue/job.gx")), "keep");
    EXPECT_EQ(readFile(sim.path("/opt/etc/config")), "[Network]\nSSID=x\n");
}

} // namespace
