// The simulated local command service as a real process: what it records for
// commands, heartbeats and malformed datagrams, and that it runs nothing.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <csignal>
#include <cstring>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <algorithm>

#include "LocalCommand.h"
#include "PrivateNetwork.h"
#include "SimRoot.h"

namespace ORVANE_TEST_UNIT {

const std::string kService = std::string(ORVANE_BINARY_DIR) + "/sim/cmdservice/orvane-cmdservice";

class Service {
public:
    explicit Service(std::vector<std::string> args)
    {
        // The executable's own path goes in front so that it becomes argv[0], and the caller's
        // arguments follow it.
        args.insert(args.begin(), kService);
        m_pid = fork();
        if (m_pid == 0) {
            std::vector<char*> argv;
            for (auto& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            // execv returns only if it fails. _exit(127) then ends the child at once, so it never
            // goes back into the test code it inherited from the parent.
            execv(kService.c_str(), argv.data());
            _exit(127);
        }
    }
    ~Service()
    {
        // The service is killed only when waitExit has not already reaped it. This keeps a running
        // service from outliving its test, and it keeps a finished one from being waited on twice.
        if (m_pid > 0 && !m_exited) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    int waitExit()
    {
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_exited = true;
        // A service ended by a signal gives -1, so it can never match an exit code that a test
        // expects.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t m_pid = -1;
    bool m_exited = false;
};

// The bytes go to the loopback port exactly as given and unchecked, so malformed datagrams reach
// the service. Send errors are ignored.
void sendRaw(const std::vector<unsigned char>& bytes, int port)
{
    int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    struct sockaddr_in to;
    memset(&to, 0, sizeof to);
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    close(fd);
}

std::vector<unsigned char> datagram(const char* command, int32_t flag)
{
    // buildLocalCommandDatagram fills a 332-byte buffer, which is the only size the service
    // accepts (a 331-byte datagram is rejected below).
    std::vector<unsigned char> b(332);
    buildLocalCommandDatagram(command, flag, b.data());
    return b;
}

// Sends heartbeats until the service has counted one: it is listening then.
bool waitUntilListening(const SimRoot& sim, int port)
{
    // Each try sends a fresh flag-1 datagram, because a datagram sent before the service has bound
    // its socket is lost. The heartbeat file stops being empty once one datagram has been counted.
    return waitFor([&] {
        sendRaw(datagram("ls", 1), port);
        return !readFile(sim.path("/var/log/heartbeat")).empty();
    });
}

std::vector<std::string> serviceLines(const SimRoot& sim)
{
    std::vector<std::string> lines;
    // rfind at position 0 is a prefix test. It keeps the plain, heartbeat, rejected and act
    // records and drops every other command in the transcript.
    for (const std::string& l : sim.commands())
        if (l.rfind("localcmd", 0) == 0)
            lines.push_back(l);
    return lines;
}

TEST(CmdService, RecordsCommandsAndHeartbeatsAndRunsNothing)
{
    if (!enterPrivateNetwork())
        GTEST_SKIP() << "needs root for a private loopback";
    SimRoot sim;
    Service service({"--root", sim.root()});
    // Without --port, the service listens on 6683.
    ASSERT_TRUE(waitUntilListening(sim, 6683));

    const std::string ran = sim.path("/tmp/RAN");
    const std::string touch = "touch " + ran;
    // "echo " plus 250 characters makes a 255-character command.
    const std::string longest = "echo " + std::string(250, 'e');
    ASSERT_EQ(sendLocalUdpMessage(touch.c_str(), 0), 332);
    // The expected record shows the newline as \n and the backslash doubled. Each record therefore
    // stays on one transcript line.
    ASSERT_EQ(sendLocalUdpMessage("echo a\nreboot\\x", 0), 332);
    ASSERT_EQ(sendLocalUdpMessage(longest.c_str(), 0), 332);
    ASSERT_EQ(sendLocalUdpMessage("ls", 1), 332);
    ASSERT_EQ(sendLocalUdpMessage("mjpg_streamer -i input_uvc.so &", 0), 332);
    // Only one heartbeat line is expected, even though several flag-1 datagrams were sent, one
    // here and others during the wait.
    ASSERT_TRUE(waitFor([&] { return serviceLines(sim).size() >= 5; }));

    const std::vector<std::string> expected = {
        "localcmd-heartbeat: ls",
        "localcmd: " + touch,
        "localcmd: echo a\\nreboot\\\\x",
        "localcmd: " + longest,
        "localcmd: mjpg_streamer -i input_uvc.so &",
    };
    EXPECT_EQ(serviceLines(sim), expected);
    EXPECT_NE(readFile(sim.path("/var/log/heartbeat")).find("command=ls\n"), std::string::npos);
    // touch would have created RAN inside the root, so its absence shows that the command was not
    // executed.
    EXPECT_FALSE(access(ran.c_str(), F_OK) == 0) << "the service ran a command";
    for (const std::string& l : sim.commands())
        EXPECT_NE(l.rfind("mjpg_streamer", 0), 0u) << "no stub was started";
}

TEST(CmdService, MalformedDatagramsAreRejectedWithTheirReason)
{
    if (!enterPrivateNetwork())
        GTEST_SKIP() << "needs root for a private loopback";
    SimRoot sim;
    Service service({"--root", sim.root(), "--port", "7001"});
    ASSERT_TRUE(waitUntilListening(sim, 7001));

    // Each datagram below breaks exactly one rule, in the same order as the expected rejections.
    std::vector<unsigned char> shortOne = datagram("ls", 0);
    shortOne.resize(331);
    std::vector<unsigned char> badMagic = datagram("ls", 0);
    badMagic[3] = 0x22;
    std::vector<unsigned char> badFlag = datagram("ls", 2);
    std::vector<unsigned char> reserved = datagram("ls", 0);
    reserved[9] = 1;
    std::vector<unsigned char> marker = datagram("ls", 0);
    marker[12] = '2';
    std::vector<unsigned char> noNul = datagram("", 0);
    // The command starts empty. Then 256 bytes from offset 76, up to the end of the datagram, are
    // overwritten with 'a', so no NUL is left.
    memset(&noNul[76], 'a', 256);
    std::vector<unsigned char> stray = datagram("ls", 0);
    stray[200] = 'x';
    for (const auto& d : {shortOne, badMagic, badFlag, reserved, marker, noNul, stray})
        sendRaw(d, 7001);
    // A valid datagram sent last shows that the rejections did not stop the service. It also marks
    // where the batch ends.
    sendRaw(datagram("last", 0), 7001);
    // 9 = 1 heartbeat + 7 rejections + "last".
    ASSERT_TRUE(waitFor([&] { return serviceLines(sim).size() >= 9; }));

    const std::vector<std::string> expected = {
        "localcmd-heartbeat: ls",
        "localcmd-rejected: size 331, not 332",
        "localcmd-rejected: bad magic",
        "localcmd-rejected: flag 2, not 0 or 1",
        "localcmd-rejected: reserved word not zero",
        "localcmd-rejected: marker not \"1\"",
        "localcmd-rejected: command not NUL-terminated",
        "localcmd-rejected: bytes after the command not zero",
        "localcmd: last",
    };
    EXPECT_EQ(serviceLines(sim), expected);
}

TEST(CmdService, RefusesToRunWithoutASimulatedRoot)
{
    // The variable is cleared so that the argument-less start finds no root in its environment
    // either.
    unsetenv("ORVANE_ROOT");
    Service noRoot({});
    EXPECT_EQ(noRoot.waitExit(), 2);
    Service slash({"--root", "/"});
    EXPECT_EQ(slash.waitExit(), 2);
    // 70000 is above 65535, the largest UDP port.
    Service badPort({"--root", "/tmp/x", "--port", "70000"});
    EXPECT_EQ(badPort.waitExit(), 2);
}

TEST(CmdService, PlayingTheMachineCopiesInsideTheRootAndRefusesShellSyntax)
{
    if (!enterPrivateNetwork())
        GTEST_SKIP() << "needs root for a private loopback";
    SimRoot sim;
    Service service({"--root", sim.root(), "--act"});
    ASSERT_TRUE(waitUntilListening(sim, 6683));
    writeFile(sim.path("/data/a b.jpg"), "picture");
    // This /etc/passwd lies inside the simulated root, not the host's.
    writeFile(sim.path("/etc/passwd"), "the machine's own");
    // The first line quotes both paths and escapes a single quote with '\''. The copy must land at
    // "/data/it's (1).jpg".
    const std::vector<std::string> lines = {
        "cp -f '/data/a b.jpg'  '/data/it'\\''s (1).jpg'",
        "cp -f /data/a\\ b.jpg /data/c.jpg; reboot",
        "cp -f /data/a\\ b.jpg $(reboot)",
        "cp -f /data/../../../tmp/x /data/y.jpg",
        "rm -f /etc/passwd",
        "reboot",
    };
    for (const std::string& l : lines)
        ASSERT_EQ(sendLocalUdpMessage(l.c_str(), 0), 332);
    // It waits for 1 heartbeat + 6 sent lines + 5 more records = 12.
    ASSERT_TRUE(waitFor([&] { return serviceLines(sim).size() >= 1 + lines.size() + 5; }));
    EXPECT_EQ(readFile(sim.path("/data/it's (1).jpg")), "picture");
    // c.jpg is absent because its line was refused for the ';' that follows the copy.
    EXPECT_FALSE(access(sim.path("/data/c.jpg").c_str(), F_OK) == 0);
    EXPECT_FALSE(access(sim.path("/etc/passwd").c_str(), F_OK) == 0) << "rm inside the root is carried out";
    const std::vector<std::string> got = serviceLines(sim);
    EXPECT_NE(std::find(got.begin(), got.end(), "localcmd-act: not carried out: shell syntax ';'"), got.end());
    EXPECT_NE(std::find(got.begin(), got.end(), "localcmd-act: not carried out: shell syntax '$'"), got.end());
    EXPECT_NE(std::find(got.begin(), got.end(), "localcmd-act: failed: cp takes two paths of the machine"), got.end());
    // No line, including the bare "reboot", may show up as a command that was run.
    for (const std::string& l : sim.commands())
        EXPECT_NE(l, "reboot") << "a line ran a program outside the table";
}

} // namespace
