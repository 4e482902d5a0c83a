// The program started in an empty simulated root: it creates exactly the
// directory tree, the configuration file and the job-state files, all inside
// the root (no motion board answers there; the program starts all the same).
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>

#include "SimRoot.h"

namespace {

std::set<std::string> treeUnder(const std::string& dir)
{
    std::set<std::string> found;
    QDirIterator it(QString::fromStdString(dir), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found.insert(it.next().mid(int(dir.size())).toStdString());
    return found;
}

} // namespace

TEST(Startup, EmptyRootGetsExactlyTheTreeAndTheConfigurationFile)
{
    char tmpl[] = "/tmp/orvane-test-XXXXXX";
    ASSERT_TRUE(mkdtemp(tmpl));
    const std::string root = tmpl;
    const std::string program = root + "/opt/app/bin/orvane";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(root + "/opt/app/bin")));
    ASSERT_TRUE(QFile::copy(QString(ORVANE_BINARY_DIR) + "/src/orvane", QString::fromStdString(program)));

    pid_t pid = fork();
    if (pid == 0) {
        setenv("ORVANE_ROOT", root.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        if (!freopen((root + "-out").c_str(), "w", stdout) || !freopen((root + "-err").c_str(), "w", stderr))
            _exit(126);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(pid, 0);
    // The maker-cloud client is the last part the start-up brings up.
    const bool started = waitFor([&] {
        return readFile(root + "/data/log/orvane.log").find("Printer is ok!") != std::string::npos;
    }, 20000);
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(started) << readFile(root + "-out") << readFile(root + "-err");

    const std::set<std::string> expected = {
        "/data",
        "/data/core",
        "/data/log",
        "/data/log/orvane.log",
        "/data/model",
        "/data/model/history",
        "/data/model/queue",
        "/data/PowerOff",
        "/data/abortQuit",
        "/data/print-total-minutes",
        "/data/pics",
        "/data/program",
        "/data/thumb",
        "/data/thumb/disk",
        "/data/thumb/internal",
        "/data/update",
        "/opt",
        "/opt/app",
        "/opt/app/bin",
        "/opt/app/bin/orvane",
        "/opt/etc",
        "/opt/etc/config",
        "/run",
        "/run/uevent",
        "/run/uevent/" + std::to_string(pid) + ".0", // the USB watcher's event socket
    };
    EXPECT_EQ(treeUnder(root), expected);

    struct stat st;
    ASSERT_EQ(stat((root + "/opt/etc/config").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const std::string config = readFile(root + "/opt/etc/config");
    for (const char* group : {"[%General]", "[Printer]", "[Printing]", "[Network]", "[System]", "[Filament]",
                              "[Calibration]", "[AutoLevel]", "[LevelPonit]", "[CameraVideo]"})
        EXPECT_NE(config.find(group), std::string::npos) << group;
    EXPECT_NE(readFile(root + "-out").find("appUpPath = " + root + "/opt/app\n"), std::string::npos);

    if (!std::getenv("ORVANE_KEEP_TEST_ROOT")) {
        const std::string cmd = "rm -rf '" + root + "' '" + root + "-out' '" + root + "-err'";
        (void)std::system(cmd.c_str());
    }
}
