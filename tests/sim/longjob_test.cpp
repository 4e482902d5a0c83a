// sim/gcode/longjob, the long job of the README's power-cut recipe: a job
// that takes long enough to be cut in the middle, that a resume can enter at
// any line (absolute positions and extrusion throughout, no reset after the
// start block), and that the program's own print job prints to the end.
#include <gtest/gtest.h>

#include <csignal>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <QRegularExpression>

#include "BoardSim.h"
#include "ChildProcess.h"
#include "PrintRig.h"
#include "SimRoot.h"
#include "Tool.h"

namespace ORVANE_TEST_UNIT {

const std::string kLongJob = ORVANE_SOURCE_DIR "/sim/gcode/longjob";

std::vector<std::string> generate(const std::string& args)
{
    std::vector<std::string> lines;
    myexec((kLongJob + " " + args).c_str(), lines);
    return lines;
}

double word(const std::string& line, char letter, double missing)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\\b%1(-?[0-9.]+)").arg(QChar(letter)))
                                          .match(QString::fromStdString(line));
    return m.hasMatch() ? m.captured(1).toDouble() : missing;
}

TEST(LongJob, LongAbsoluteAndInsideThePlate)
{
    const std::vector<std::string> lines = generate("");
    // About 40 s at the link's 575 lines/s: enough for "sleep 10" to cut it.
    ASSERT_GE(lines.size(), 575u * 30);
    // The head names the temperatures the print screen heats to, before the
    // layer count where the screen stops reading it.
    const std::vector<std::string> start = {"M140 S60", "M104 S210", ";layer_count: 1000", "G21", "G90", "M82",
                                            "G28", "G92 E0"};
    ASSERT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 9), start);
    double e = 0, z = 0;
    int layers = 0;
    for (size_t i = 9; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        SCOPED_TRACE(l);
        if (l.rfind(";layer:", 0) == 0) {
            EXPECT_EQ(l, ";layer:" + std::to_string(layers));
            ++layers;
            continue;
        }
        if (l == ";end gcode")
            break;
        ASSERT_TRUE(l.rfind("G1 ", 0) == 0 || l.rfind("G0 ", 0) == 0);
        const double ne = word(l, 'E', e);
        EXPECT_GE(ne, e) << "extrusion only grows";
        e = ne;
        const double nz = word(l, 'Z', z);
        EXPECT_GE(nz, z);
        z = nz;
        for (char axis : {'X', 'Y'}) {
            const double v = word(l, axis, 88.75);
            EXPECT_TRUE(v > 10 && v < 167.5) << axis << v;
        }
    }
    EXPECT_EQ(layers, 1000);
    EXPECT_DOUBLE_EQ(z, 200.0);
    EXPECT_EQ(lines[lines.size() - 3], ";end gcode");
    EXPECT_EQ(generate("--layers 0").size(), 0u) << "bad arguments write no job";
}

TEST(LongJob, PrintsToTheEnd)
{
    SimRoot root;
    BoardSim board(root, {"--time-scale", "0"});
    ASSERT_TRUE(board.start());
    const std::string job = root.path("/data/model/tube.gcode");
    std::string text;
    const std::vector<std::string> lines = generate("--layers 2 --size 20");
    for (const std::string& l : lines)
        text += l + "\n";
    writeFile(job, text);

    const std::string out = root.path("/var/log/printjob.out");
    ChildProcess print("the print job");
    ChildLaunch launch;
    launch.program = ORVANE_BINARY_DIR "/sim/printjob/orvane-printjob";
    launch.args = {"--root", root.root(), "--temps", "210,0", job};
    launch.env = {"QT_QPA_PLATFORM=offscreen"};
    launch.stdoutPath = out;
    launch.stderrPath = out;
    ASSERT_TRUE(print.start(launch));
    ASSERT_TRUE(print.wait(240000)) << readFile(out);
    ASSERT_TRUE(WIFEXITED(print.status())) << print.howItEnded();
    EXPECT_EQ(WEXITSTATUS(print.status()), 0) << readFile(out);
    // The last wall of the top layer reached the board.
    const std::string lastWall = lines[lines.size() - 4];
    bool found = false;
    for (const std::string& l : board.transcript())
        found = found || (l.size() > lastWall.size() && l.compare(l.size() - lastWall.size(), lastWall.size(), lastWall) == 0);
    EXPECT_TRUE(found) << lastWall;
}

// The print loop counts the job's layers as the print screen shows them:
// the count from the head, each layer as it starts.
TEST(LongJob, LayersAreCountedByThePrintLoop)
{
    PrintRig rig;
    ASSERT_TRUE(rig.start());
    std::vector<std::pair<int, int>> layers;
    QObject caseOnly; // the hub outlives the case; its listeners here do not
    QObject::connect(rig.printer, &Printer::sig_prinerCurrLayer, &caseOnly,
                     [&](int l, int t) { layers.emplace_back(l, t); });
    std::string text;
    for (const std::string& l : generate("--layers 3 --size 20"))
        text += l + "\n";
    EXPECT_EQ(rig.runJob(rig.fileWith("tube.gcode", text)), 0);
    EXPECT_EQ(layers, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
}

} // namespace
