// The printer program stopped by a signal in the middle of a print (SIGTERM
// as a service manager stops it, SIGINT as Ctrl-C in scripts/run does): it
// leaves its event loop, the print screen goes with the window and stops its
// job on the board (the stop, the extruder heater off), and the process ends
// with status 0 rather than dying with the job's thread still running.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <unistd.h>
#include <vector>

#include "BoardSim.h"
#include "ChildProcess.h"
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
    bool start(int stopSignal)
    {
        ChildLaunch launch;
        launch.program = root.path("/opt/app/bin/orvane");
        launch.env = {"QT_QPA_PLATFORM=offscreen"};
        // Started as a terminal starts a command: the program keeps a stop
        // signal its parent ignored (a background job of a script ignores
        // SIGINT), so a suite run from such a job would otherwise test that.
        launch.dispositions = {{stopSignal, SIG_DFL}};
        launch.stdoutPath = root.path("/var/log/orvane.out");
        launch.stderrPath = launch.stdoutPath;
        const ::testing::AssertionResult started = child.start(launch);
        if (!started)
            ADD_FAILURE() << started.message();
        return started && waitFor([&] { return log().find("Printer is ok!") != std::string::npos; }, 120000);
    }
    std::string log() const { return readFile(root.path("/data/log/orvane.log")); }
    std::string output() const { return readFile(root.path("/var/log/orvane.out")); }

    const SimRoot& root;
    // Killed and reaped with the case should it still run.
    ChildProcess child{"the program"};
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
    ASSERT_TRUE(orvane.start(GetParam())) << orvane.output();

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

    ASSERT_TRUE(orvane.child.signal(GetParam()));
    ASSERT_TRUE(orvane.child.wait(60000)) << orvane.log();
    const int status = orvane.child.status();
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
