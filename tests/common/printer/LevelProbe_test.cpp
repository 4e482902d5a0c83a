// The levelling probe run against the simulated board's bed model: the grid
// it stores matches the bed, a probe that never triggers fails without
// storing anything, and an abort part-way stores nothing either, not even in memory.
// A board whose "still" answers come late never gets a grid read part-way
// down stored as complete; a point the probe did not reach, or a height the
// compensation cannot use, ends the run as abnormal with the grid before it
// kept; a job after a run prints on the grid it measured, and a first
// layer lies on the bed whatever its shape: tilted, domed, saddle-shaped,
// sagging at a corner, a bowl.
#include <gtest/gtest.h>

#include <QSettings>
#include <algorithm>
#include <map>
#include <sstream>
#include <tuple>

#include "LevelGrids.h"
#include "PrintRig.h"
#include "Utils.h"

namespace ORVANE_TEST_UNIT {

using levelgrid::kKeys25;

// The bed model's trigger height at (x, y), as the simulator computes it.
double bed(PrintRig& rig, const QString& x, const QString& y)
{
    const std::string answer = rig.board.control("bed " + x.toStdString() + " " + y.toStdString());
    EXPECT_EQ(answer.rfind("ok ", 0), 0u) << answer;
    return std::stod(answer.substr(3));
}

// The saved grid value of node n (1-based), as the configuration file holds it.
QString savedNode(PrintRig& rig, int n)
{
    QSettings file(rig.paths->etcPath + "/config", QSettings::IniFormat);
    return file.value(QString("LevelPonit/ZPos%1").arg(n)).toString();
}

bool savedLevel25(PrintRig& rig)
{
    QSettings file(rig.paths->etcPath + "/config", QSettings::IniFormat);
    return file.value("LevelPonit/Level25En").toBool();
}

// Every grid value of the bed's shape, as the simulator's model has it:
// the height at each point relative to the centre.
void expectTheBed(PrintRig& rig)
{
    const double centre = bed(rig, "0", "0");
    for (int n = 1; n <= 25; ++n) {
        const QStringList xy = levelPointPosition(unsigned(n - 1)).split(',');
        const double expected = bed(rig, xy[0], xy[1]) - centre;
        EXPECT_NEAR((rig.config->*kKeys25[n - 1]).toDouble(), expected, 0.0101) << "node " << n;
        EXPECT_EQ(savedNode(rig, n), rig.config->*kKeys25[n - 1]) << "node " << n;
    }
}

// A whole run on a board whose motion is instant is paced by the run's own
// waits (a second and more a point), which are of the link's clock: the
// cases that only need a run done run that clock this many times faster.
// Its limits divide alike; the board answers at once, so what does not
// divide is a busy machine holding the simulator off its core, held against
// the closest margins: the overdue 0.3 s (60 ms here) only holds the writing
// of lines, a question left unanswered is asked again (a slow board is
// waited for, as the late cases below show at the same factor), and a
// verdict of silence takes ten questions unanswered in a row, two seconds
// here.
constexpr int kRunClock = 5;

TEST(LevelProbe, StoredGridMatchesTheBed)
{
    PrintRig rig({"--time-scale", "0", "--tilt", "0.0012,-0.0008"});
    rig.scaleLinkClock(kRunClock);
    ASSERT_TRUE(rig.start());
    std::vector<std::pair<int, float>> reports;
    QObject caseOnly; // the hub outlives the case; its listeners here do not
    QObject::connect(rig.printer, &Printer::sig_printAutoLevel, &caseOnly,
                     [&](int k, float v) { reports.emplace_back(k, v); });
    rig.startJob(QString(), 0, 0, true);
    EXPECT_EQ(rig.waitJob(180000), 0);

    expectTheBed(rig);
    EXPECT_TRUE(rig.config->Level25En);
    EXPECT_TRUE(savedLevel25(rig));

    // (0, 0) first, then (k, value of point k-1) on the way to point k.
    ASSERT_EQ(reports.size(), 25u);
    EXPECT_EQ(reports[0], std::make_pair(0, 0.0f));
    for (int k = 1; k < 25; ++k) {
        EXPECT_EQ(reports[size_t(k)].first, k);
        EXPECT_NEAR(reports[size_t(k)].second, (rig.config->*kKeys25[k - 1]).toFloat(), 0.0051);
    }
    // The probe was switched on, then stopped and switched off once at the
    // end, and the head left the bed.
    EXPECT_EQ(rig.cxCommands(), (std::vector<std::string>{"M141", "M112", "M142"}));
    const auto hc = rig.hcLines();
    ASSERT_GE(hc.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(hc.end() - 3, hc.end()),
              (std::vector<std::string>{"G1 Z30.00 F300", "G1 X170.00  F4800", "G1 Y170 F4800"}));
}

TEST(LevelProbe, ProbeThatNeverTriggersFailsAndStoresNothing)
{
    PrintRig rig({"--time-scale", "0", "--probe-dead", "--tilt", "0.001,0"});
    ASSERT_TRUE(rig.start());
    rig.startJob(QString(), 0, 0, true);
    EXPECT_EQ(rig.waitJob(), -2);
    const auto cx = rig.cxCommands();
    const auto m112 = std::find(cx.begin(), cx.end(), "M112");
    ASSERT_NE(m112, cx.end());
    ASSERT_NE(m112 + 1, cx.end());
    EXPECT_EQ(*(m112 + 1), "M142");
    const auto hc = rig.hcLines();
    ASSERT_FALSE(hc.empty());
    EXPECT_EQ(hc.back(), "G1 Z10.00 F300");
    for (int n = 1; n <= 25; ++n)
        EXPECT_EQ(rig.config->*kKeys25[n - 1], "0") << "node " << n;
    EXPECT_FALSE(rig.config->Level25En);
    EXPECT_FALSE(savedLevel25(rig));
}

TEST(LevelProbe, AbortPartWayStoresNothing)
{
    PrintRig rig({"--time-scale", "0", "--tilt", "0.0012,-0.0008"});
    ASSERT_TRUE(rig.start());
    bool atTenth = false;
    QObject caseOnly; // the hub outlives the case; its listener here does not
    QObject::connect(rig.printer, &Printer::sig_printAutoLevel, &caseOnly, [&](int k, float) {
        if (k == 9)
            atTenth = true;
    });
    rig.startJob(QString(), 0, 0, true);
    ASSERT_TRUE(spinUntil([&] { return atTenth; }, 120000));
    rig.work->stopPrint();
    EXPECT_EQ(rig.waitJob(), -1);
    // Points 1 to 9 were measured, yet neither the file nor the grid in
    // memory (which prints apply and the grid view shows) took any of them.
    for (int n = 1; n <= 9; ++n) {
        EXPECT_EQ(rig.config->*kKeys25[n - 1], "0") << "node " << n;
        EXPECT_EQ(savedNode(rig, n), "0") << "node " << n;
    }
    EXPECT_FALSE(savedLevel25(rig));
    const auto cx = rig.cxCommands();
    EXPECT_EQ(cx.back(), "M142");
}

// The cases whose board answers seconds late run the board and the link's
// clock this many times faster: their time is the lateness itself (about 13
// "still" questions a point, each answered late), and at the board's own
// pace they took 4.5 and 7 minutes. The link then judges the board exactly
// as at its pace, each of its limits and the board's lateness divided
// alike; what does not divide is the machine's own jitter (a loaded
// machine's scheduling, tens of milliseconds, more on two busy cores),
// held against the closest margins: an answer 2 s late against the 3 s
// after which a board that said nothing owes nothing (1 s, 200 ms here; a
// busy simulator only makes its answers later, toward that limit), and one
// 1.2 s late against the link's second (0.2 s, 40 ms here; later is past
// it all the more, and the reader that gives up on them runs at real-time
// priority). Five keeps each case under two minutes on two busy cores; ten
// would leave 100 and 20 ms.
constexpr int kLateClock = 5;

// The "still" answers (M120) come 1.2 s late, after the link gave up on
// them: a later question may be handed an earlier one's answer, from before
// the descent ended. The run starts as the run screen starts it, the moment
// its homing has been seen done (the homing's own "still" question, asked
// again, still owed an answer). The run either stores the bed as it is, or
// ends as abnormal and stores nothing; never a grid read part-way down as
// complete.
TEST(LevelProbe, LateStillAnswersStoreNoShiftedGrid)
{
    // The board at 10 times its pace, its "still" answers 1.2 s late, and
    // all of it, the link's clock too, kLateClock times faster still.
    PrintRig rig({"--time-scale", std::to_string(10 * kLateClock), "--tilt", "0.001,-0.0015", "--answer",
                  "M120,late," + std::to_string(1200 / kLateClock)});
    rig.scaleLinkClock(kLateClock);
    ASSERT_TRUE(rig.start());
    QObject caseOnly; // the hub outlives the case; its listener here does not
    QObject::connect(rig.printer, &Printer::sig_ownHomingDone, &caseOnly, [&](quint64, bool done) {
        ASSERT_TRUE(done);
        rig.startJob(QString(), 0, 0, true);
    });
    rig.printer->homeAndReport();
    ASSERT_TRUE(spinUntil([&] { return rig.thread.isRunning() || rig.done; }));
    const int result = rig.waitJob(900000);
    RecordProperty("levelResult", result); // which of the two ends it was
    ASSERT_TRUE(result == 0 || result == -2) << result;
    if (result == 0) {
        EXPECT_TRUE(savedLevel25(rig));
        expectTheBed(rig);
    } else {
        EXPECT_FALSE(savedLevel25(rig));
        for (int n = 1; n <= 25; ++n)
            EXPECT_EQ(savedNode(rig, n), "0") << "node " << n;
    }
}

// A point the probe did not reach (the bed below its travel there: the
// descent ended where it was sent), or a height the compensation cannot use
// (more than 1 mm from the centre's), ends the run as abnormal: the board is
// stopped, the probe switched off and lifted, and the grid stored before the
// run stays as it was.
struct UnusableBed {
    const char* name;
    const char* tilt;
    const char* probeOffset;
};

void PrintTo(const UnusableBed& c, std::ostream* os) { *os << c.name; }

class UnusablePoint : public ::testing::TestWithParam<UnusableBed> {};

TEST_P(UnusablePoint, EndsAbnormalKeepingTheGridBefore)
{
    const UnusableBed& c = GetParam();
    PrintRig rig({"--time-scale", "0", "--tilt", c.tilt, "--probe-offset", c.probeOffset});
    {
        std::lock_guard<std::recursive_mutex> lock(rig.config->mutex());
        for (int n = 1; n <= 25; ++n)
            rig.config->*kKeys25[n - 1] = QString::number(n * 0.01, 'f', 2);
        rig.config->Level25En = true;
        rig.config->saveLevelPoint();
    }
    ASSERT_TRUE(rig.start());
    rig.startJob(QString(), 0, 0, true);
    EXPECT_EQ(rig.waitJob(180000), -2);
    for (int n = 1; n <= 25; ++n) {
        EXPECT_EQ(rig.config->*kKeys25[n - 1], QString::number(n * 0.01, 'f', 2)) << "node " << n;
        EXPECT_EQ(savedNode(rig, n), QString::number(n * 0.01, 'f', 2)) << "node " << n;
    }
    EXPECT_TRUE(savedLevel25(rig));
    const auto cx = rig.cxCommands();
    const auto m112 = std::find(cx.begin(), cx.end(), "M112");
    ASSERT_NE(m112, cx.end());
    ASSERT_NE(m112 + 1, cx.end());
    EXPECT_EQ(*(m112 + 1), "M142");
    const auto hc = rig.hcLines();
    ASSERT_FALSE(hc.empty());
    EXPECT_EQ(hc.back(), "G1 Z10.00 F300");
}

INSTANTIATE_TEST_SUITE_P(LevelProbe, UnusablePoint,
                         ::testing::Values(UnusableBed{"BedBelowTheProbesTravel", "0.006,-0.004", "0.8"},
                                           UnusableBed{"MoreThanOneMillimetreOff", "0.006,-0.004", "2.0"}),
                         [](const ::testing::TestParamInfo<UnusableBed>& info) { return std::string(info.param.name); });

// The numbers of a G-code word in a frame ("Z" in "HC N7 G1 X1 Z0.5 E2"),
// or false when the frame has none.
bool word(const std::string& frame, char key, double& value)
{
    std::istringstream in(frame);
    for (std::string w; in >> w;)
        if (w.size() > 1 && w[0] == key) {
            value = std::stod(w.substr(1));
            return true;
        }
    return false;
}

// A job after a 25-point run prints on the measured grid: every move the
// board carries out is at the layer's height plus the bed's deviation there
// (the switch's rule holds for this bed: the grid's spread is above 0.13 mm).
TEST(LevelProbe, JobAfterLevellingPrintsOnTheMeasuredGrid)
{
    PrintRig rig({"--time-scale", "0", "--tilt", "-0.004,-0.002", "--probe-offset", "1.5"});
    rig.scaleLinkClock(kRunClock);
    ASSERT_TRUE(rig.start());
    rig.startJob(QString(), 0, 0, true);
    ASSERT_EQ(rig.waitJob(180000), 0);
    delete rig.work;
    rig.work = nullptr;
    {
        // What the run screen does once a run is complete.
        std::lock_guard<std::recursive_mutex> lock(rig.config->mutex());
        ASSERT_TRUE(rig.config->Level25En);
        rig.config->LevelEn = true;
        rig.config->saveAutoLevel();
    }
    const QString file = rig.fileWith("tilted.gcode", ";layer_count: 1\n"
                                                      "G90\nM82\nG92 E0\n"
                                                      "G1 Z0.3 F420\n"
                                                      ";layer:0\n"
                                                      "G1 X100 Y50 F3000\n"
                                                      "G1 X-150 Y-100 E1 F1200\n"
                                                      "G1 X120 Y-110 E2\n"
                                                      "G1 X-160 Y90 E3\n"
                                                      "G1 X30 Y100 E4\n");
    const size_t before = rig.board.executed().size();
    ASSERT_EQ(rig.runJob(file), 0) << rig.errors.join("; ").toStdString();
    const double centre = bed(rig, "0", "0");
    int moves = 0;
    const auto done = rig.board.executed();
    for (size_t i = before; i < done.size(); ++i) {
        const std::string& frame = done[i];
        double x, y, z;
        if (frame.find(" G1 ") == std::string::npos || !word(frame, 'X', x) || !word(frame, 'Y', y))
            continue;
        ++moves;
        ASSERT_TRUE(word(frame, 'Z', z)) << frame;
        const double deviation = bed(rig, QString::number(x), QString::number(y)) - centre;
        EXPECT_NEAR(z, 0.3 + deviation, 0.021) << frame;
    }
    EXPECT_EQ(moves, 5);
}

// The beds a platform really has, as heights relative to its centre over the
// reach of the grid's nodes (u and v run from -1 to 1 between the outermost
// nodes). Each is written as the grid in use, and a first layer at 0.30 mm is
// printed over every node: where the bed is uneven by more than 0.13 mm, on
// either side of the centre's height, the board carries out every move at
// 0.30 mm over the bed there; a bed flatter than that is printed flat.
struct BedShape {
    const char* name;
    double (*height)(double u, double v);
    bool compensated;
};

const BedShape kBedShapes[] = {
    {"Tilted", [](double u, double v) { return 0.33 * (0.6 * u + 0.4 * v); }, true},
    {"Domed", [](double u, double v) { return -0.25 * (u * u + v * v); }, true},
    {"Saddle", [](double u, double v) { return 0.47 * u * v; }, true},
    {"SaggingCorner",
     [](double u, double v) {
         const double a = std::max(u, 0.0), b = std::max(v, 0.0);
         return -0.8 * a * a * b * b;
     },
     true},
    {"Bowl", [](double u, double v) { return 0.25 * (u * u + v * v); }, true},
    {"AllAboveTheCentre", [](double u, double) { return 0.2 + 0.1 * u; }, true},
    {"FlatterThanTheThreshold", [](double u, double v) { return 0.06 * u * v; }, false},
};

void PrintTo(const BedShape& c, std::ostream* os) { *os << c.name; }

class BedShapes : public ::testing::TestWithParam<std::tuple<BedShape, int>> {};

TEST_P(BedShapes, TheFirstLayerLiesOnTheBed)
{
    const BedShape& shape = std::get<0>(GetParam());
    const bool use25 = std::get<1>(GetParam()) == 25;
    const int count = use25 ? 25 : 12;
    const float(*nodes)[2] = use25 ? levelgrid::kNodes25 : levelgrid::kNodes12;
    QString Config::*const* keys = use25 ? levelgrid::kKeys25 : levelgrid::kKeys12;
    float xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    for (int i = 0; i < count; ++i) {
        xMin = std::min(xMin, nodes[i][0]);
        xMax = std::max(xMax, nodes[i][0]);
        yMin = std::min(yMin, nodes[i][1]);
        yMax = std::max(yMax, nodes[i][1]);
    }
    const auto reach = [](float p, float low, float high) { return p >= 0 ? p / high : -p / low; };

    PrintRig rig;
    std::map<std::pair<int, int>, double> bedAt; // the written height at each node
    std::string text = "G90\nM82\nG92 E0\nG1 Z0.3 F420\n";
    {
        std::lock_guard<std::recursive_mutex> lock(rig.config->mutex());
        rig.config->LevelEn = true;
        rig.config->Level25En = use25;
        for (int i = 0; i < count; ++i) {
            const QString written = QString::number(
                shape.height(reach(nodes[i][0], xMin, xMax), reach(nodes[i][1], yMin, yMax)), 'f', 2);
            rig.config->*keys[i] = written;
            bedAt[{int(nodes[i][0]), int(nodes[i][1])}] = written.toDouble();
            text += "G1 X" + std::to_string(int(nodes[i][0])) + " Y" + std::to_string(int(nodes[i][1])) + " E"
                    + std::to_string(i + 1) + " F1800\n";
        }
    }
    ASSERT_TRUE(rig.start());
    ASSERT_EQ(rig.runJob(rig.fileWith("layer.gcode", text)), 0) << rig.errors.join("; ").toStdString();

    // Where each move ended, as the board carried it out: a line without a
    // Z word stays at the height the last one set.
    double z = -1;
    int moves = 0;
    for (const std::string& frame : rig.board.executed()) {
        double x, y, at;
        if (frame.find(" G1 ") == std::string::npos)
            continue;
        if (word(frame, 'Z', at))
            z = at;
        if (!word(frame, 'X', x) || !word(frame, 'Y', y))
            continue;
        const auto node = bedAt.find({int(x), int(y)});
        if (node == bedAt.end())
            continue;
        ++moves;
        const double gap = z - (shape.compensated ? node->second : 0.0);
        EXPECT_NEAR(gap, 0.30, 0.006) << frame << ": the bed lies at " << node->second;
    }
    EXPECT_EQ(moves, count);
}

INSTANTIATE_TEST_SUITE_P(LevelProbe, BedShapes,
                         ::testing::Combine(::testing::ValuesIn(kBedShapes), ::testing::Values(12, 25)),
                         [](const ::testing::TestParamInfo<std::tuple<BedShape, int>>& info) {
                             return std::string(std::get<0>(info.param).name) + "Grid"
                                    + std::to_string(std::get<1>(info.param));
                         });


// A board whose "still" answers come 2 s late, every one, through a whole
// levelling run: it keeps answering, so it is slow, not silent. The run
// measures the bed and stores it, and the board is never reported lost.
// Every question asked behind a late answer missed its second, and ten in
// a row judged the board silent and ended the run. (2 s: a second past the
// link's answer second and a second short of the quiet after which a board
// owes nothing, so that a loaded machine's lateness, which only adds, cannot
// carry an answer past that quiet; at 2.5 s a busy run once did.)
TEST(LevelProbe, StillAnswersSecondsLateAreASlowBoard)
{
    // 2 s late, on the link's clock kLateClock times faster (the board's
    // motion is instant).
    PrintRig rig({"--time-scale", "0", "--tilt", "0.0012,-0.0008", "--answer",
                  "M120,late," + std::to_string(2000 / kLateClock)});
    rig.scaleLinkClock(kLateClock);
    ASSERT_TRUE(rig.start());
    std::vector<int> lost;
    QObject caseOnly; // the hub outlives the case; its listener here does not
    QObject::connect(rig.printer, &Printer::sig_printerBoardLost, &caseOnly, [&](int why) { lost.push_back(why); });
    rig.startJob(QString(), 0, 0, true);
    EXPECT_EQ(rig.waitJob(600000), 0);
    EXPECT_TRUE(lost.empty()) << "the board was reported lost (" << lost.front() << ")";
    EXPECT_TRUE(savedLevel25(rig));
    expectTheBed(rig);
}

} // namespace
