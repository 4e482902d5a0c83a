// The printer program stopped by a signal in the middle of a print (SIGTERM
// as a service manager stops it, SIGINT as Ctrl-C in scripts/run does): it
// leaves its event loop, the print screen goes with the window and stops its
// job on the board (the stop, the extruder heater off), and the process ends
// with status 0 rather than dying with the job's thread still running.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "BoardSim.h"
#include "LanClient.h"
#include "PrivateNetwork.h"
#include "SimRoot.h"

namespace ORVANE_TEST_UNIT {

// A job that takes minutes on the wire even at the board's time scale 0.
std::string longJob()
{
    std::string text = ";right_extruder_material: PLA\nM104 S210\n;layer_count: 2\n;layer:0\nG90\n";
    for (int i = 0; i < 200000; ++i)
        text += "G1 X" + std::to_string(10 + i % 100) + " Y" + std::to_string(10 + (i * 7) % 100) + " F3000\n";
    return text;
}

// The program of the laid-out root started on it, its output in files
// beside the root.
struct Program {
    explicit Program(const SimRoot& r) : root(r) {}
    ~Program()
    {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    bool start()
    {
        const std::string program = root.path("/opt/app/bin/orvane");
        const std::string out = root.path("/var/log/orvane.out");
        pid = fork();
        if (pid == 0) {
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
            if (!freopen(out.c_str(), "w", stdout) || !freopen(out.c_str(), "a", stderr))
                _exit(126);
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        return pid > 0 && waitFor([&] { return log().find("Printer is ok!") != std::string::npos; }, 120000);
    }
    // Waits for the process to end; false when it did not within the limit.
    bool wait(int timeoutMs, int& status)
    {
        const bool ended = waitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, timeoutMs);
        if (ended)
            pid = -1;
        return ended;
    }
    std::string log() const { return readFile(root.path("/data/log/orvane.log")); }
    std::string output() const { return readFile(root.path("/var/log/orvane.out")); }

    const SimRoot& root;
    pid_t pid = -1;
};

bool isJobLine(const std::string& line)
{
    return line.rfind("HC N", 0) == 0;
}

class ProgramStop : public ::testing::TestWithParam<int> {};

TEST_P(ProgramStop, DuringAPrintTheJobStopsAndTheProgramEndsCleanly)
{
    if (!enterPrivateNetwork())
        GTEST_SKIP() << "needs root for a private network (port 8899)";
    SimRoot root;
    BoardSim board(root, {"--time-scale", "0"});
    ASSERT_TRUE(board.start());
    writeFile(root.path("/data/model/cube.gcode"), longJob());
    Program orvane(root);
    ASSERT_TRUE(orvane.start()) << orvane.output();

    // A slicer asks for the print over the LAN.
    LanClient c(8899);
    ASSERT_TRUE(c.connected());
    EXPECT_NE(c.command("~M601 S1\r\n").find("Control Success"), std::string::npos);
    EXPECT_NE(c.command("~M23 0:/user/cube.gcode\r\n").find("File selected"), std::string::npos);
    ASSERT_TRUE(waitFor([&] {
        const std::vector<std::string> t = board.transcript();
        return std::count_if(t.begin(), t.end(), isJobLine) >= 20;
    }, 120000)) << orvane.log();
    const size_t mark = board.transcript().size();

    ASSERT_EQ(kill(orvane.pid, GetParam()), 0);
    int status = 0;
    ASSERT_TRUE(orvane.wait(60000, status)) << "the program did not end\n" << orvane.log();
    EXPECT_TRUE(WIFEXITED(status)) << (WIFSIGNALED(status) ? "ended by signal " + std::to_string(WTERMSIG(status))
                                                          : std::string())
                                   << "\n" << orvane.output();
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);

    // The job was stopped on the board and its heater turned off.
    const std::vector<std::string> t = board.transcript();
    const std::vector<std::string> after(t.begin() + long(std::min(mark, t.size())), t.end());
    EXPECT_NE(std::find(after.begin(), after.end(), "CX M112"), after.end());
    EXPECT_NE(std::find(after.begin(), after.end(), "CX M136 S0 T0"), after.end());
    EXPECT_NE(orvane.log().find("Destruct MainWidget"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Signals, ProgramStop, ::testing::Values(SIGTERM, SIGINT),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return std::string(i.param == SIGTERM ? "Sigterm" : "Sigint");
                         });

} // namespace
