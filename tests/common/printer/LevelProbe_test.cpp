// The levelling probe run against the simulated board's bed model: the grid
// it stores matches the bed, a probe that never triggers fails without
// storing anything, and an abort part-way stores nothing either, not even in memory.
#include <gtest/gtest.h>

#include <QSettings>

#include "PrintRig.h"
#include "Utils.h"

namespace ORVANE_TEST_UNIT {

QString Config::*const kGrid[25] = {
    &Config::ZPos1,  &Config::ZPos2,  &Config::ZPos3,  &Config::ZPos4,  &Config::ZPos5,
    &Config::ZPos6,  &Config::ZPos7,  &Config::ZPos8,  &Config::ZPos9,  &Config::ZPos10,
    &Config::ZPos11, &Config::ZPos12, &Config::ZPos13, &Config::ZPos14, &Config::ZPos15,
    &Config::ZPos16, &Config::ZPos17, &Config::ZPos18, &Config::ZPos19, &Config::ZPos20,
    &Config::ZPos21, &Config::ZPos22, &Config::ZPos23, &Config::ZPos24, &Config::ZPos25};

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

TEST(LevelProbe, StoredGridMatchesTheBed)
{
    PrintRig rig({"--time-scale", "0", "--tilt", "0.0012,-0.0008"});
    ASSERT_TRUE(rig.start());
    std::vector<std::pair<int, float>> reports;
    QObject caseOnly; // the hub outlives the case; its listeners here do not
    QObject::connect(rig.printer, &Printer::sig_printAutoLevel, &caseOnly,
                     [&](int k, float v) { reports.emplace_back(k, v); });
    rig.startJob(QString(), 0, 0, true);
    EXPECT_EQ(rig.waitJob(180000), 0);

    const double centre = bed(rig, "0", "0");
    for (int n = 1; n <= 25; ++n) {
        const QStringList xy = levelPointPosition(unsigned(n - 1)).split(',');
        const double expected = bed(rig, xy[0], xy[1]) - centre;
        EXPECT_NEAR((rig.config->*kGrid[n - 1]).toDouble(), expected, 0.0101) << "node " << n;
        EXPECT_EQ(savedNode(rig, n), rig.config->*kGrid[n - 1]) << "node " << n;
    }
    EXPECT_TRUE(rig.config->Level25En);
    EXPECT_TRUE(savedLevel25(rig));

    // (0, 0) first, then (k, value of point k-1) on the way to point k.
    ASSERT_EQ(reports.size(), 25u);
    EXPECT_EQ(reports[0], std::make_pair(0, 0.0f));
    for (int k = 1; k < 25; ++k) {
        EXPECT_EQ(reports[size_t(k)].first, k);
        EXPECT_NEAR(reports[size_t(k)].second, (rig.config->*kGrid[k - 1]).toFloat(), 0.0051);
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
        EXPECT_EQ(rig.config->*kGrid[n - 1], "0") << "node " << n;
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
        EXPECT_EQ(rig.config->*kGrid[n - 1], "0") << "node " << n;
        EXPECT_EQ(savedNode(rig, n), "0") << "node " << n;
    }
    EXPECT_FALSE(savedLevel25(rig));
    const auto cx = rig.cxCommands();
    EXPECT_EQ(cx.back(), "M142");
}

} // namespace
