// The program started in a simulated root (no motion board answers there; the
// program starts all the same). From a root holding nothing but the simulated
// machine's system programs it creates exactly the directory tree, the
// configuration file and the job-state files, all inside the root, runs only
// those programs, and starts quietly; main's own steps take effect; the VNC
// screen listens where it is told.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>

#include "ChildProcess.h"
#include "SimRoot.h"

namespace ORVANE_TEST_UNIT {

std::set<std::string> treeUnder(const std::string& dir)
{
    std::set<std::string> found;
    QDirIterator it(QString::fromStdString(dir), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found.insert(it.next().mid(int(dir.size())).toStdString());
    return found;
}

// The program copied into a fresh root that holds nothing but the simulated
// machine's system programs (stdout and stderr go to files beside the root),
// started and stopped by the test.
struct Program {
    std::string root;
    ChildProcess child{"the program"};

    Program()
    {
        char tmpl[] = "/tmp/orvane-test-XXXXXX";
        EXPECT_TRUE(mkdtemp(tmpl));
        root = tmpl;
        const std::string stubs = std::string(ORVANE_SOURCE_DIR) + "/sim/mkroot --stubs-only '" + root + "' >/dev/null";
        EXPECT_EQ(std::system(stubs.c_str()), 0);
        EXPECT_TRUE(QDir().mkpath(QString::fromStdString(root + "/opt/app/bin")));
        EXPECT_TRUE(QFile::copy(QString(ORVANE_BINARY_DIR) + "/src/orvane", QString::fromStdString(program())));
    }
    ~Program()
    {
        stop();
        if (!std::getenv("ORVANE_KEEP_TEST_ROOT")) {
            const std::string cmd = "rm -rf '" + root + "' '" + root + "-out' '" + root + "-err'";
            (void)std::system(cmd.c_str());
        }
    }
    std::string program() const { return root + "/opt/app/bin/orvane"; }
    std::string out() const { return readFile(root + "-out"); }
    std::string err() const { return readFile(root + "-err"); }
    std::string log() const { return readFile(root + "/data/log/orvane.log"); }

    // Starts the program on the given Qt platform with extra environment
    // ("NAME=value" entries) and waits until the start-up has finished.
    bool start(const char* platform = "offscreen", std::vector<std::string> env = {})
    {
        ChildLaunch launch;
        launch.program = program();
        launch.env = {"ORVANE_ROOT=" + root, std::string("QT_QPA_PLATFORM=") + platform};
        launch.env.insert(launch.env.end(), env.begin(), env.end());
        launch.stdoutPath = root + "-out";
        launch.stderrPath = root + "-err";
        const ::testing::AssertionResult started = child.start(launch);
        if (!started) {
            ADD_FAILURE() << started.message();
            return false;
        }
        // The maker-cloud client is the last part the start-up brings up.
        return waitFor([&] { return log().find("Printer is ok!") != std::string::npos; }, 240000);
    }
    void stop()
    {
        if (!child.signal(SIGTERM))
            return;
        EXPECT_TRUE(child.wait()) << "stopped by SIGTERM\n" << log();
    }
};

// The local addresses listening on a TCP port, as /proc/net/tcp and tcp6
// give them (hexadecimal, in the kernel's byte order).
std::set<std::string> listenersOn(int port)
{
    std::set<std::string> found;
    char portHex[8];
    snprintf(portHex, sizeof portHex, "%04X", port);
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        std::istringstream lines(readFile(table));
        std::string line;
        std::getline(lines, line); // header
        while (std::getline(lines, line)) {
            std::istringstream fields(line);
            std::string slot, local, remote, state;
            fields >> slot >> local >> remote >> state;
            const size_t colon = local.find(':');
            if (state == "0A" && colon != std::string::npos && local.substr(colon + 1) == portHex)
                found.insert(local.substr(0, colon));
        }
    }
    return found;
}

int freePort()
{
    QTcpServer probe;
    EXPECT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    return probe.serverPort();
}

TEST(Startup, EmptyRootGetsExactlyTheTreeAndTheConfigurationFile)
{
    Program orvane;
    const std::string root = orvane.root;
    const std::set<std::string> laidOut = treeUnder(root); // the stubs and the program
    const bool started = orvane.start();
    const pid_t pid = orvane.child.pid();
    // The tree the started program made: an orderly stop removes the USB
    // watcher's event socket again.
    const std::set<std::string> made = treeUnder(root);
    orvane.stop();
    ASSERT_TRUE(started) << orvane.out() << orvane.err();

    std::set<std::string> expected = {
        "/data",
        "/data/core",
        "/data/log",
        "/data/log/orvane.log",
        "/data/model",
        "/data/model/history",
        "/data/model/queue",
        "/data/PowerOff",
        "/data/abortQuit",
        "/data/camera", // the camera's folders, made when the link monitor starts
        "/data/camera/jpeg",
        "/data/camera/jpeg/shot",
        "/data/camera/jpegVideo",
        "/data/camera/video",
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
        "/opt/etc/config.good", // the configuration as it last parsed cleanly
        "/run",
        "/run/uevent",
        "/run/uevent/" + std::to_string(pid) + ".0", // the USB watcher's event socket
        "/var",                                       // the stubs' record of the programs run
        "/var/log",
        "/var/log/commands.log",
    };
    expected.insert(laidOut.begin(), laidOut.end());
    EXPECT_EQ(made, expected);

    struct stat st;
    ASSERT_EQ(stat((root + "/opt/etc/config").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(stat((root + "/opt/etc/config.good").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u); // it holds the same secrets
    const std::string config = readFile(root + "/opt/etc/config");
    for (const char* group : {"[%General]", "[Printer]", "[Printing]", "[Network]", "[System]", "[Filament]",
                              "[Calibration]", "[AutoLevel]", "[LevelPonit]", "[CameraVideo]"})
        EXPECT_NE(config.find(group), std::string::npos) << group;
    EXPECT_NE(orvane.out().find("appUpPath = " + root + "/opt/app\n"), std::string::npos);

    // The system programs that ran were the simulated machine's: the DHCP
    // client restarted through its ps and udhcpc.
    const std::string commands = readFile(root + "/var/log/commands.log");
    EXPECT_NE(commands.find("ps -ef\n"), std::string::npos) << commands;
    EXPECT_NE(commands.find("udhcpc -i eth0\n"), std::string::npos) << commands;

    // A quiet start: no shell complaints (the scanner probe of absent input
    // devices, a kill pipeline fed by a foreign ps, a program not there) and
    // no debug prints, only the log's own lines.
    EXPECT_EQ(orvane.err().find("cat:"), std::string::npos) << orvane.err();
    EXPECT_EQ(orvane.err().find("kill"), std::string::npos) << orvane.err();
    EXPECT_EQ(orvane.err().find("not found"), std::string::npos) << orvane.err();
    EXPECT_EQ(orvane.err().find("check_free_space"), std::string::npos) << orvane.err();
    EXPECT_EQ(orvane.err().find("gpio_out"), std::string::npos) << orvane.err();
    EXPECT_EQ(orvane.err().find("CPrintTotalMinutes"), std::string::npos) << orvane.err();
}

// Each of main's own steps leaves its mark on a machine that has the files
// they write: the crash-dump pattern, the panel's backlight, the language.
TEST(Startup, MainStepsTakeEffect)
{
    Program orvane;
    const std::string root = orvane.root;
    for (const char* dir : {"/proc/sys/kernel", "/sys/class/backlight/pwm-backlight", "/data/core", "/opt/etc",
                            "/opt/app/trans"})
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(root + dir)));
    writeFile(root + "/proc/sys/kernel/core_pattern", "core\n");
    writeFile(root + "/sys/class/backlight/pwm-backlight/brightness", "0\n");
    writeFile(root + "/data/core/core-orvane-1-0-0-11-1600000000", "old dump");
    writeFile(root + "/opt/etc/config", "[%General]\nLanguage=zh_CN\n\n[Printer]\nLcdBrightness=77\n");
    ASSERT_TRUE(QFile::copy(QString(ORVANE_BINARY_DIR) + "/trans/Orvane_zh_CN.qm",
                            QString::fromStdString(root + "/opt/app/trans/Orvane_zh_CN.qm")));
    ASSERT_TRUE(orvane.start()) << orvane.out() << orvane.err();
    orvane.stop();

    EXPECT_EQ(readFile(root + "/proc/sys/kernel/core_pattern"), "/data/core/core-%e-%p-%u-%g-%s-%t\n");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(root + "/data/core/core-orvane-1-0-0-11-1600000000")));
    EXPECT_EQ(readFile(root + "/sys/class/backlight/pwm-backlight/brightness"), "77\n");
    const std::string log = orvane.log();
    EXPECT_NE(log.find("lang: zh_CN langFile =" + root + "/opt/app/trans/Orvane_zh_CN.qm"), std::string::npos) << log;
    EXPECT_EQ(log.find("Translate File Not Exist"), std::string::npos);
}

// Qt's VNC screen has no password: it listens on the loopback address
// unless the operator asks for every interface.
TEST(Startup, VncScreenListensOnLoopbackUnlessAsked)
{
    struct Case {
        const char* listen; // ORVANE_VNC_LISTEN, or null
        std::string address;
    } cases[] = {
        {nullptr, "0100007F"},                     // 127.0.0.1
        {"0.0.0.0", "00000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listen ? c.listen : "default");
        Program orvane;
        const int port = freePort();
        const std::string platform = "vnc:size=1024x600:port=" + std::to_string(port);
        std::vector<std::string> env;
        if (c.listen)
            env.push_back(std::string("ORVANE_VNC_LISTEN=") + c.listen);
        ASSERT_TRUE(orvane.start(platform.c_str(), env)) << orvane.err();
        const std::set<std::string> wanted = {c.address};
        EXPECT_TRUE(waitFor([&] { return listenersOn(port) == wanted; }, 120000))
            << "listening on: " << (listenersOn(port).empty() ? std::string("nothing") : *listenersOn(port).begin());
    }
}

} // namespace
