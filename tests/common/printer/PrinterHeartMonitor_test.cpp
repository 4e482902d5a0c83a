// The heartbeat as the simulated local command service receives it: well-formed
// "ls" datagrams with the heartbeat flag, five a second, none after a stop,
// and a sender that carries on while the service is absent.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

#include "LocalCommand.h"
#include "PrinterHeartMonitor.h"
#include "PrivateNetwork.h"
#include "SimRoot.h"

namespace ORVANE_TEST_UNIT {

class CommandService {
public:
    explicit CommandService(const std::string& root)
    {
        const std::string program = std::string(ORVANE_BINARY_DIR) + "/sim/cmdservice/orvane-cmdservice";
        m_pid = fork();
        if (m_pid == 0) {
            execl(program.c_str(), program.c_str(), "--root", root.c_str(), (char*)nullptr);
            _exit(127);
        }
    }
    ~CommandService()
    {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }

private:
    pid_t m_pid;
};

// <root>/var/log/heartbeat as key=value pairs.
std::map<std::string, std::string> heartbeat(const SimRoot& root)
{
    std::map<std::string, std::string> out;
    for (const std::string& line : readLines(root.path("/var/log/heartbeat"))) {
        const size_t eq = line.find('=');
        if (eq != std::string::npos)
            out[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return out;
}

long beats(const SimRoot& root)
{
    const auto hb = heartbeat(root);
    auto it = hb.find("count");
    return it == hb.end() ? 0 : std::atol(it->second.c_str());
}

TEST(Heartbeat, BeatsReachTheLocalServiceUntilStopped)
{
    enterPrivateNetwork(); // the fixed port, away from parallel tests; shared loopback without root
    SimRoot root;
    CommandService service(root.root());
    PrinterHeartMonitor monitor;
    monitor.start(QThread::InheritPriority);

    ASSERT_TRUE(waitFor([&] { return beats(root) >= 10; }, 120000));
    EXPECT_EQ(heartbeat(root)["command"], "ls");
    const auto log = root.commands();
    EXPECT_NE(std::find(log.begin(), log.end(), "localcmd-heartbeat: ls"), log.end());
    for (const std::string& line : log)
        EXPECT_EQ(line.rfind("localcmd-rejected", 0), std::string::npos) << line;

    monitor.stop();
    ASSERT_TRUE(monitor.wait(60000));
    // A command sent after the monitor's thread ended reaches the service
    // behind every beat sent before: once it is recorded, so are they.
    ASSERT_EQ(sendLocalUdpMessage("echo stopped", 0), kLocalCommandDatagramSize);
    ASSERT_TRUE(waitFor([&] {
        const auto lines = root.commands();
        return std::find(lines.begin(), lines.end(), "localcmd: echo stopped") != lines.end();
    }));
    const long atStop = beats(root);
    usleep(800000); // four beat periods: any further datagram would show
    EXPECT_EQ(beats(root), atStop);
}

TEST(Heartbeat, KeepsBeatingWhileTheServiceIsAbsent)
{
    enterPrivateNetwork(); // the fixed port, away from parallel tests; shared loopback without root
    SimRoot root;
    PrinterHeartMonitor monitor;
    monitor.start(QThread::InheritPriority);
    usleep(600000);
    EXPECT_TRUE(monitor.isRunning());
    {
        CommandService service(root.root());
        EXPECT_TRUE(waitFor([&] { return beats(root) >= 3; }, 120000));
    }
    monitor.stop();
    EXPECT_TRUE(monitor.wait(60000));
}

} // namespace
