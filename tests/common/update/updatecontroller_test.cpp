// The update controller on the simulated machine against the local HTTPS
// update server: an offered program package newer than the installed one is
// downloaded, verified, installed under /opt on consent, its files copied,
// the version switched and the board restarted (recorded by the stub); an
// older offer, a failed check and a damaged download each end with their
// own answer and install nothing. Versions compare as versions. The
// post-install step, killed at any moment as by a power cut, leaves every
// file it replaces whole and records the new versions only once all are new.
#include "UpdateController.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <csignal>
#include <dirent.h>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <json/json.h>
#include <sstream>

#include "Config.h"
#include "Printer.h"
#include "QtWait.h"
#include "SimRoot.h"
#include "UpdatePeer.h"
#include "WorkGate.h"
#include "qmsdk/FileManager.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace ORVANE_TEST_UNIT {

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
        WorkGate::setRestartPending(false); // an earlier case's install, in this process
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
    ASSERT_TRUE(waitForQt([&] { return countReboots() == 1; }, 120000));
}

// Once an install has asked for a restart, no job starts before it: the
// gate every road asks stays shut.
TEST_F(Controller, NoJobStartsOnceAnInstallAskedForARestart)
{
    qmsdk::Singleton<Printer>::instance();
    offer("1.10.0", peer.addPackage("sw.tar.xz", {{"auto_run.sh", "#!/bin/sh\n"}, {"mydaemon.out", "daemon"}}));
    ASSERT_EQ(front.autoCheckUpdate(), 0);
    ASSERT_TRUE(waitForCode(CheckUpdate::NEW_VERSION));
    EXPECT_TRUE(WorkGate::mayStart());
    controller->startUpdate();
    ASSERT_TRUE(waitForCode(CheckUpdate::INSTALLED));
    EXPECT_FALSE(WorkGate::mayStart()) << "a job may start after the install asked for a restart";
}

// A check logs the versions it sends, each under its own name.
TEST_F(Controller, ACheckLogsTheVersionsItSends)
{
    qmsdk::Log::instance()->init(root.path("/data/log"), "orvane", 1, 1048576, 10, false);
    offer("1.10.0", peer.addPackage("sw.tar.xz", {{"auto_run.sh", "#!/bin/sh\necho run\n"}}));
    ASSERT_EQ(front.autoCheckUpdate(), 0);
    ASSERT_TRUE(waitForCode(CheckUpdate::NEW_VERSION)) << codes.size();
    const std::string log = readFile(root.path("/data/log/orvane.log"));
    EXPECT_NE(log.find("Kernel:"), std::string::npos) << log;
    EXPECT_NE(log.find(" Software:1.9.0\n"), std::string::npos) << log;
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
    }, 120000));
    EXPECT_EQ(readFile(root.path("/tmp/update-ran")), root.path("/opt/control/2.0.1/update.sh") + "\n");
    EXPECT_FALSE(codes.contains(CheckUpdate::INSTALLED));
    ASSERT_TRUE(waitForCode(CheckUpdate::INSTALLED, 60000));
    QSettings version(QString::fromStdString(root.path("/opt/version.cfg")), QSettings::IniFormat);
    EXPECT_EQ(version.value("VersionInfo/UpdateFlag").toInt(), 0);
    QSettings stored(QString::fromStdString(root.path("/opt/etc/config")), QSettings::IniFormat);
    EXPECT_EQ(stored.value("General/ControlVer").toString(), "2.0.1");
    ASSERT_TRUE(waitForQt([&] { return countReboots() == 1; }, 120000));
}

// From the operator's consent to the install's final answer no check starts:
// one would overwrite the versions the install then records. A consent given
// while a check runs is left to that check's answer (it offers again).
TEST_F(Controller, NoCheckRunsDuringAnInstall)
{
    offer("1.10.0", peer.addPackage("sw.tar.xz", {{"auto_run.sh", "#!/bin/sh\n"}, {"mydaemon.out", "daemon"}}));
    ASSERT_EQ(front.autoCheckUpdate(), 0);
    ASSERT_TRUE(waitForCode(CheckUpdate::NEW_VERSION));
    EXPECT_FALSE(front.busy()); // waiting for consent: the operator may check again

    ASSERT_EQ(front.autoCheckUpdate(), 0);
    controller->startUpdate();
    EXPECT_FALSE(codes.contains(CheckUpdate::INSTALLING));
    ASSERT_TRUE(waitForQt([&] { return codes.count(CheckUpdate::NEW_VERSION) == 2; }));
    EXPECT_FALSE(codes.contains(CheckUpdate::INSTALLING));
    EXPECT_FALSE(qmsdk::FileManager::exists(root.path("/opt/software/1.10.0")));

    controller->startUpdate();
    EXPECT_TRUE(codes.contains(CheckUpdate::INSTALLING));
    EXPECT_TRUE(front.busy());
    EXPECT_EQ(front.autoCheckUpdate(), -1);
    ASSERT_TRUE(waitForCode(CheckUpdate::INSTALLED));
    EXPECT_FALSE(front.busy());
    EXPECT_EQ(storedSoftwareVersion(), "1.10.0");
    int checks = 0;
    for (const std::string& line : peer.requests())
        checks += line.find("POST /update") != std::string::npos;
    EXPECT_EQ(checks, 2);
}

// The time-out is reported while the installer's thread still runs (here at
// once, before its result could be handled): the install is not over until
// that thread ends, so no check or job starts meanwhile, and what it did
// after the reported time-out is never used: no version switched, no file
// replaced, no restart.
TEST_F(Controller, AnInstallReportedAsTimedOutNeverFinishesLater)
{
    qmsdk::Singleton<Printer>::instance();
    offer("1.10.0", peer.addPackage("sw.tar.xz", {{"auto_run.sh", "#!/bin/sh\n"}, {"mydaemon.out", "daemon"}}));
    ASSERT_EQ(front.autoCheckUpdate(), 0);
    ASSERT_TRUE(waitForCode(CheckUpdate::NEW_VERSION));
    controller->startUpdate();
    ASSERT_TRUE(QMetaObject::invokeMethod(controller.get(), "slot_timeOut"));
    EXPECT_TRUE(codes.contains(CheckUpdate::INSTALL_TIMED_OUT));
    EXPECT_TRUE(front.busy());
    EXPECT_EQ(front.autoCheckUpdate(), -1);
    EXPECT_FALSE(WorkGate::mayStart());

    ASSERT_TRUE(waitForQt([&] { return !front.busy(); }));
    EXPECT_TRUE(WorkGate::mayStart());
    EXPECT_EQ(storedSoftwareVersion(), "1.9.0");
    EXPECT_FALSE(qmsdk::FileManager::exists(root.path("/opt/mydaemon.out")));
    EXPECT_FALSE(codes.contains(CheckUpdate::INSTALLED));
    EXPECT_FALSE(codes.contains(CheckUpdate::INSTALL_FAILED));
    EXPECT_EQ(countReboots(), 0);
    // A new check may run now.
    EXPECT_EQ(front.autoCheckUpdate(), 0);
    ASSERT_TRUE(waitForQt([&] { return codes.count(CheckUpdate::NEW_VERSION) == 2; }));
}

// The restart after an install never comes in the middle of a job: it waits
// until the printer is free.
TEST_F(Controller, TheRestartWaitsForTheJobToEnd)
{
    Printer* p = qmsdk::Singleton<Printer>::instance();
    qmsdk::Log::instance()->init(root.path("/data/log"), "orvane", 1, 1048576, 10, false);
    offer("1.10.0", peer.addPackage("sw.tar.xz", {{"auto_run.sh", "#!/bin/sh\n"}, {"mydaemon.out", "daemon"}}));
    ASSERT_EQ(front.autoCheckUpdate(), 0);
    ASSERT_TRUE(waitForCode(CheckUpdate::NEW_VERSION));
    controller->startUpdate();
    p->setStatus(4); // a job that began however it could
    ASSERT_TRUE(waitForCode(CheckUpdate::INSTALLED));
    // Either the restart is held back (its log line) or it went during the
    // job: wait for whichever comes, then ask which it was.
    ASSERT_TRUE(waitForQt([&] {
        return countReboots() > 0
            || readFile(root.path("/data/log/orvane.log")).find("restart after the update waits") != std::string::npos;
    }, 120000));
    EXPECT_EQ(countReboots(), 0) << "the printer restarted under a running job";
    p->setStatus(1);
    ASSERT_TRUE(waitForQt([&] { return countReboots() == 1; }, 120000));
}

// Kinds never installed keep their empty version after an update of another
// kind (they are sent as 1.0.0, never stored as such); the board recovery
// then finds no made-up version to run.
TEST_F(Controller, OnlyInstalledKindsAreRecorded)
{
    cfg->KernerVer = "";
    cfg->ControlVer = "";
    cfg->LibraryVer = "";
    cfg->saveGeneral();
    offer("1.10.0", peer.addPackage("sw.tar.xz", {{"auto_run.sh", "#!/bin/sh\n"}, {"mydaemon.out", "daemon"}}));
    ASSERT_EQ(front.autoCheckUpdate(), 0);
    ASSERT_TRUE(waitForCode(CheckUpdate::NEW_VERSION));
    controller->startUpdate();
    ASSERT_TRUE(waitForCode(CheckUpdate::INSTALLED));
    QSettings stored(QString::fromStdString(root.path("/opt/etc/config")), QSettings::IniFormat);
    EXPECT_EQ(stored.value("General/SoftwareVer").toString(), "1.10.0");
    for (const char* key : {"General/KernerVer", "General/ControlVer", "General/LibraryVer"})
        EXPECT_EQ(stored.value(key).toString().toStdString(), "") << key;
    {
        std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
        EXPECT_EQ(cfg->ControlVer.toStdString(), "");
    }
}

// The board's recovery runs an installed version's script only: a version
// without one (as an older install stored for kinds it never installed) runs
// nothing and leaves the serial link alone.
TEST_F(Controller, BoardRecoveryRunsOnlyAnInstalledScript)
{
    qmsdk::Log::instance()->init(root.path("/data/log"), "orvane", 1, 1048576, 10, false);
    controller->setControlVer("1.0.0");
    EXPECT_EQ(controller->startControlUpdate(), -1);
    const std::string log = readFile(root.path("/data/log/orvane.log"));
    EXPECT_EQ(log.find("m_controlVer =1.0.0"), std::string::npos) << log;
    EXPECT_NE(log.find("no update script"), std::string::npos) << log;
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

// A version record older than the program itself (never written, or left
// from before) stands for the running program's own version: the check
// sends that version, the one the About page shows, and an offer of it is
// nothing new.
TEST_F(Controller, StaleRecordSendsTheProgramsOwnVersion)
{
    cfg->SoftwareVer = "1.0.0";
    offer("1.2.7", peer.addPackage("sw.tar.xz", {{"a", "b"}}));
    ASSERT_EQ(front.autoCheckUpdate(), 0);
    ASSERT_TRUE(waitForQt([&] { return !codes.isEmpty(); }));
    EXPECT_EQ(codes, QList<int>{CheckUpdate::UP_TO_DATE});
    const std::vector<std::string> sent = peer.requests();
    ASSERT_FALSE(sent.empty());
    Json::Value body;
    std::istringstream(sent[0].substr(sent[0].find('{'))) >> body;
    EXPECT_EQ(body["SoftwareVersion"]["Version"].asString(), "1.2.7");
    EXPECT_EQ(cfg->softwareVersion(), "1.2.7");
    // A newer record is the installed program's.
    cfg->SoftwareVer = "1.10.0";
    EXPECT_EQ(cfg->softwareVersion(), "1.10.0");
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

// The post-install step puts version 2.0.0's kernel image (onto the boot
// partition) and start files (into /opt) over 1.0.0's. It runs in a child
// process that is killed with everything it started (as by a power cut),
// either at a random moment or the moment a replacement is being written
// beside one of the files. Every time each file is the whole old or the whole
// new one, and the record names the new versions only when all are new.
TEST(PostInstall, KilledAtAnyMomentLeavesWholeFilesAndAnHonestRecord)
{
    SimRoot root;
    const std::string configFile = root.path("/opt/etc/config");
    Config* cfg = qmsdk::Singleton<Config>::instance();
    cfg->load(QString::fromStdString(configFile));
    cfg->KernerVer = "1.0.0";
    cfg->SoftwareVer = "1.0.0";
    cfg->saveGeneral();
    const std::string oldConfig = readFile(configFile);

    // The boot partition: a directory that the simulated mount shows at
    // /tmp/disk1.
    const std::string boot = root.path("/tmp/bootpart");
    for (const char* dir : {"/tmp/bootpart", "/run/usb", "/opt/kernel/2.0.0", "/opt/software/2.0.0"})
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(root.path(dir))));
    ASSERT_EQ(symlink(boot.c_str(), root.path("/run/usb/mmcblk0p1").c_str()), 0);

    struct Target {
        std::string placed;    // where the running system finds it
        std::string installed; // where the installer unpacked the new one
        std::string before;
        std::string after;
    };
    const size_t size = 1500000;
    std::vector<Target> targets = {
        {boot + "/uImage", root.path("/opt/kernel/2.0.0/uImage"), std::string(size, 'k'), std::string(size, 'K')},
        {root.path("/opt/auto_run.sh"), root.path("/opt/software/2.0.0/auto_run.sh"),
         "#!/bin/sh\n#" + std::string(size, 'a'), "#!/bin/sh\n#" + std::string(size + 7, 'A')},
        {root.path("/opt/mydaemon.out"), root.path("/opt/software/2.0.0/mydaemon.out"), std::string(size, 'd'),
         std::string(size - 5, 'D')},
    };
    for (const Target& t : targets) {
        writeFile(t.installed, t.after);
        chmod(t.installed.c_str(), 0755);
    }

    // A name beside the target that is not the target itself: the
    // replacement being written.
    auto replacementBeside = [](const std::string& placed) {
        const std::string dir = placed.substr(0, placed.rfind('/'));
        const std::string name = placed.substr(placed.rfind('/') + 1);
        std::vector<std::string> found;
        if (DIR* d = opendir(dir.c_str())) {
            while (struct dirent* e = readdir(d)) {
                const std::string entry = e->d_name;
                if (entry != name && entry.compare(0, name.size(), name) == 0)
                    found.push_back(dir + "/" + entry);
            }
            closedir(d);
        }
        return found;
    };
    auto reset = [&] {
        for (const Target& t : targets) {
            for (const std::string& leftover : replacementBeside(t.placed))
                unlink(leftover.c_str());
            writeFile(t.placed, t.before);
        }
        writeFile(configFile, oldConfig);
    };
    auto recorded = [&](const std::string& key) {
        for (const std::string& line : readLines(configFile))
            if (line.compare(0, key.size() + 1, key + "=") == 0)
                return line.substr(key.size() + 1);
        return std::string("(none)");
    };
    auto startChild = [] {
        pid_t child = fork();
        if (child == 0) {
            setpgid(0, 0);
            const QString versions[4] = {"2.0.0", "1.0.0", "1.0.0", "2.0.0"};
            _exit(UpdateController::finishInstall(versions, true, true) ? 0 : 1);
        }
        setpgid(child, child);
        return child;
    };
    // The child and the programs it runs, all at once.
    auto killAll = [](pid_t child) {
        if (kill(-child, SIGKILL) != 0)
            kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        return WIFSIGNALED(status);
    };
    int cutMidway = 0; // kills that left a file new and the record old
    auto check = [&](const std::string& round) {
        int fresh = 0;
        for (const Target& t : targets) {
            const std::string now = readFile(t.placed);
            EXPECT_TRUE(now == t.before || now == t.after) << round << " " << t.placed << " " << now.size();
            fresh += now == t.after;
        }
        const std::string kernel = recorded("KernerVer");
        const std::string software = recorded("SoftwareVer");
        EXPECT_EQ(kernel, software) << round;
        if (kernel == "2.0.0")
            EXPECT_EQ(fresh, int(targets.size())) << round;
        else
            EXPECT_EQ(kernel, "1.0.0") << round;
        cutMidway += fresh > 0 && kernel == "1.0.0";
    };

    // How long the whole step takes, to spread the random kills over it.
    reset();
    struct timespec t0, t1;
    clock_gettime(CLOCK_MONOTONIC, &t0);
    pid_t timed = startChild();
    int status = 0;
    waitpid(timed, &status, 0);
    clock_gettime(CLOCK_MONOTONIC, &t1);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    check("timed run");
    const long fullUs = (t1.tv_sec - t0.tv_sec) * 1000000L + (t1.tv_nsec - t0.tv_nsec) / 1000;

    std::mt19937 random(20240611);
    for (int round = 0; round < 16; ++round) {
        reset();
        pid_t child = startChild();
        usleep(useconds_t(random() % (fullUs + 1)));
        killAll(child);
        check("random " + std::to_string(round));
    }
    // Killed as soon as the replacement of each file in turn has begun:
    // a new file beside it, or the file itself changed (a writer that
    // rewrote it in place is then met half-way; a kill at a random moment
    // seldom lands inside its few milliseconds).
    for (int round = 0; round < 6; ++round) {
        reset();
        const Target& target = targets[round % targets.size()];
        const std::string& placed = target.placed;
        struct stat was {};
        ASSERT_EQ(stat(placed.c_str(), &was), 0);
        const auto begun = [&] {
            struct stat now {};
            return !replacementBeside(placed).empty() || stat(placed.c_str(), &now) != 0
                   || now.st_ino != was.st_ino || now.st_size != was.st_size
                   || now.st_mtim.tv_sec != was.st_mtim.tv_sec || now.st_mtim.tv_nsec != was.st_mtim.tv_nsec;
        };
        pid_t child = startChild();
        bool exited = false;
        while (!begun() && !exited) {
            exited = waitpid(child, &status, WNOHANG) == child;
            usleep(100);
        }
        if (!exited)
            killAll(child);
        check("while writing " + placed);
    }
    EXPECT_GT(cutMidway, 0);

    // An uninterrupted run after all that puts everything in place, the
    // start files still programs.
    reset();
    const QString versions[4] = {"2.0.0", "1.0.0", "1.0.0", "2.0.0"};
    ASSERT_TRUE(UpdateController::finishInstall(versions, true, true));
    for (const Target& t : targets) {
        EXPECT_EQ(readFile(t.placed), t.after) << t.placed;
        EXPECT_TRUE(replacementBeside(t.placed).empty()) << t.placed;
    }
    EXPECT_TRUE(QFileInfo(QString::fromStdString(root.path("/opt/auto_run.sh"))).isExecutable());
    EXPECT_EQ(recorded("SoftwareVer"), "2.0.0");
    EXPECT_EQ(recorded("KernerVer"), "2.0.0");
}

// A kernel image that cannot reach the boot partition (it does not mount)
// fails the install and leaves the installed versions as they were.
TEST_F(Controller, UnreachableBootPartitionFailsAndKeepsTheVersions)
{
    cfg->KernerVer = "1.0.0";
    cfg->saveGeneral();
    const std::string md5 = peer.addPackage("k.tar.xz", {{"uImage", "kernel image"}});
    ASSERT_TRUE(peer.start());
    controller->server().setEndpoints({peer.url()});
    peer.setOffer("{\"ErrorCode\":200,\"SessionID\":\"s9\",\"KernelPackage\":"
                  + peer.packageJson("1.1.0", md5, "k.tar.xz") + "}");
    ASSERT_EQ(front.autoCheckUpdate(), 0);
    ASSERT_TRUE(waitForCode(CheckUpdate::NEW_VERSION));
    controller->startUpdate();
    ASSERT_TRUE(waitForCode(CheckUpdate::INSTALL_FAILED));
    EXPECT_EQ(readFile(root.path("/opt/kernel/1.1.0/uImage")), "kernel image");
    QSettings stored(QString::fromStdString(root.path("/opt/etc/config")), QSettings::IniFormat);
    EXPECT_EQ(stored.value("General/KernerVer").toString(), "1.0.0");
    EXPECT_FALSE(codes.contains(CheckUpdate::INSTALLED));
}



} // namespace
