// Levelling compensation: the interpolation over both probe grids and the
// rewriting of G1 lines with the corrected Z.
#include <gtest/gtest.h>

#include <cmath>

#include "LevelCompensation.h"
#include "LevelGrids.h"

namespace ORVANE_TEST_UNIT {

using levelgrid::kNodes12;
using levelgrid::kNodes25;

// A tilted plane with a twist: distinct values everywhere, all within +-1.
float bed(float x, float y) { return 0.002f * x - 0.0015f * y + 0.000005f * x * y; }

TEST(LevelInterpolation, AllZeroGridsCorrectNothing)
{
    const float zero12[12] = {};
    const float zero25[25] = {};
    for (float x = -175; x <= 175; x += 17.5f)
        for (float y = -175; y <= 175; y += 17.5f) {
            EXPECT_EQ(level::interpolate12(zero12, x, y), 0.0f) << x << "," << y;
            EXPECT_EQ(level::interpolate25(zero25, x, y), 0.0f) << x << "," << y;
        }
}

TEST(LevelInterpolation, NodesGiveTheirOwnValues)
{
    float g12[12], g25[25];
    for (int i = 0; i < 12; ++i)
        g12[i] = bed(kNodes12[i][0], kNodes12[i][1]);
    for (int i = 0; i < 25; ++i)
        g25[i] = bed(kNodes25[i][0], kNodes25[i][1]);
    for (int i = 0; i < 12; ++i)
        EXPECT_NEAR(level::interpolate12(g12, kNodes12[i][0], kNodes12[i][1]), g12[i], 0.0051)
            << "node " << i + 1;
    for (int i = 0; i < 25; ++i)
        EXPECT_NEAR(level::interpolate25(g25, kNodes25[i][0], kNodes25[i][1]), g25[i], 0.0051)
            << "node " << i + 1;
}

TEST(LevelInterpolation, BilinearInsideAndExtrapolatedAtTheEdges)
{
    // A bilinear surface is reproduced exactly by bilinear cells (to the 2
    // decimals that the correction is carried at), inside the cells and in the
    // margins beyond the outer nodes.
    float g12[12], g25[25];
    for (int i = 0; i < 12; ++i)
        g12[i] = bed(kNodes12[i][0], kNodes12[i][1]);
    for (int i = 0; i < 25; ++i)
        g25[i] = bed(kNodes25[i][0], kNodes25[i][1]);
    struct P { float x, y; } points[] = {
        {100, 60}, {0, 0}, {-120, 60}, {120, -60}, {-20, -100}, {-150, -30},
        {175, 175}, {-175, -175}, {175, -175}, {-175, 175}, {30, 90}, {-50, -110}};
    for (const P& p : points) {
        // Cells of the 12-point grid reach 120 mm in y from the centre line,
        // bilinear in each cell; the plane with a twist is bilinear too.
        EXPECT_NEAR(level::interpolate12(g12, p.x, p.y), bed(p.x, p.y), 0.0051) << p.x << "," << p.y;
        EXPECT_NEAR(level::interpolate25(g25, p.x, p.y), bed(p.x, p.y), 0.0051) << p.x << "," << p.y;
    }
}

TEST(LevelInterpolation, OutOfRangeCornerOrPointGivesNoCorrection)
{
    float g12[12];
    for (int i = 0; i < 12; ++i)
        g12[i] = 0.2f;
    g12[0] = 1.2f; // node 1, a corner of the first cell only
    struct Case { float x, y, expected; } cases[] = {
        {61, 0, 0.0f},     // first cell (61..175 x 0..175): unusable
        {120, 60, 0.0f},
        {175, 175, 0.0f},
        {0, 60, 0.2f},     // second cell: every corner 0.2
        {120, -60, 0.2f},  // fourth cell
        {176, 0, 0.0f},    // outside every cell
        {0, -176, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(level::interpolate12(g12, c.x, c.y), c.expected) << c.x << "," << c.y;

    float g25[25];
    for (int i = 0; i < 25; ++i)
        g25[i] = -0.3f;
    g25[12] = -1.01f; // node 13 (0,0): corner of the four centre cells
    EXPECT_EQ(level::interpolate25(g25, 30, 30), 0.0f);
    EXPECT_EQ(level::interpolate25(g25, -30, -30), 0.0f);
    EXPECT_FLOAT_EQ(level::interpolate25(g25, 100, 100), -0.3f);
    g25[12] = -1.0f; // the bound itself is usable
    EXPECT_NE(level::interpolate25(g25, 30, 30), 0.0f);
}

TEST(LevelInterpolation, XOf61BelongsToTheFirstCell)
{
    float g12[12] = {};
    g12[2] = 1.5f;  // node 3 makes the second cell (-70..61) unusable
    g12[1] = 0.4f;  // node 2 (61,120), corner of both cells
    g12[6] = 0.4f;  // node 7 (61,0)
    // From the first cell: on its edge x = 61 the correction is 0.4.
    EXPECT_FLOAT_EQ(level::interpolate12(g12, 61, 50), 0.4f);
    EXPECT_EQ(level::interpolate12(g12, 60.9f, 50), 0.0f);
}

TEST(LevelInterpolation, ResultIsCarriedAtTwoDecimals)
{
    float g12[12] = {};
    g12[0] = 0.333f; g12[1] = 0.333f; g12[6] = 0.333f; g12[7] = 0.333f;
    const float v = level::interpolate12(g12, 100, 60);
    EXPECT_FLOAT_EQ(v, 0.33f);
}

TEST(LevelCompensationBase, SwitchAndLimit)
{
    struct Case { float values[12]; float expected; } cases[] = {
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, -0.1f},
        {{0.1f, 0.2f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}, -0.1f},
        {{0.05f, 0.3f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}, 0.05f},
        // The spread is the largest less the smallest, whichever side of the
        // centre's height they lie: 0.1 - (-0.4) is 0.5 mm.
        {{0.1f, -0.4f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0.4f},
        // All below the centre: -0.1 - (-0.9) is 0.8 mm.
        {{-0.1f, -0.9f, -0.5f, -0.5f, -0.5f, -0.5f, -0.5f, -0.5f, -0.5f, -0.5f, -0.5f, -0.5f}, 0.5f},
        // A spread of 0.13 mm is not above the threshold, below the centre
        // as above it.
        {{0, -0.13f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, -0.1f},
        {{0, 0.13f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, -0.1f},
        {{0.7f, 1.5f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f}, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(level::compensationBase(c.values, 12), c.expected) << c.values[0] << "," << c.values[1];
}

// The same rule over the 25 measured points: a spread anywhere in the grid
// counts, also at the nodes the 12-point grid does not have.
TEST(LevelCompensationBase, OverTheTwentyFivePoints)
{
    float flat[25] = {};
    EXPECT_FLOAT_EQ(level::compensationBase(flat, 25), -0.1f);
    float spread[25] = {};
    spread[24] = 0.2f; // node 25 only
    EXPECT_FLOAT_EQ(level::compensationBase(spread, 25), 0.0f);
    EXPECT_FLOAT_EQ(level::compensationBase(spread, 12), -0.1f);
    float tilted[25];
    for (int i = 0; i < 25; ++i)
        tilted[i] = 0.95f - 0.07f * float(i); // 0.95 down to -0.73
    EXPECT_FLOAT_EQ(level::compensationBase(tilted, 25), 0.5f);
}

TEST(LevelRewrite, LinesAsTheBoardGetsThem)
{
    const auto plus015 = [](float, float) { return 0.15f; };
    struct Case { const char* in; float zAxis; const char* out; } cases[] = {
        {"G1 Z0.3 F420", 0.3f, "G1 Z0.45 F420"},
        {"G1 Z5 F3000", 5.0f, "G1 Z5.15 F420"},
        {"G1 X10 Y20 E1.5", 0.3f, "G1 X10 Y20 Z0.45 E1.5"},
        {"G1 X10 Y20 F3000", 0.3f, "G1 X10 Y20 Z0.45 F3000"},
        {"G1 X10 Y20", 0.3f, "G1 X10 Y20"},              // no E, no F: unchanged
        {"G1 X10 Z0.3 E2", 0.3f, "G1 X10 Z0.3 Z0.45 E2"}, // keeps its own Z word too
        {"G0 X10 Y20 F3000", 0.3f, "G0 X10 Y20 F3000"},   // not a G1 line
        {"G1 E-2 F1800", 0.3f, "G1 E-2 F1800"},           // no X, Y or Z
        {"M104 S200", 0.3f, "M104 S200"},
    };
    for (const Case& c : cases) {
        level::LevelState st;
        EXPECT_EQ(level::rewriteLine(QString::fromLatin1(c.in), c.zAxis, st, plus015),
                  QString::fromLatin1(c.out))
            << c.in;
    }
}

TEST(LevelRewrite, UsesTheLastXAndYSeen)
{
    float seenX = -1, seenY = -1;
    const auto record = [&](float x, float y) { seenX = x; seenY = y; return 0.0f; };
    level::LevelState st;
    level::rewriteLine(QStringLiteral("G1 X12.5 Y-30 F3000"), 0.2f, st, record);
    EXPECT_FLOAT_EQ(seenX, 12.5f);
    EXPECT_FLOAT_EQ(seenY, -30.0f);
    level::rewriteLine(QStringLiteral("G1 X40 E3"), 0.2f, st, record);
    EXPECT_FLOAT_EQ(seenX, 40.0f);
    EXPECT_FLOAT_EQ(seenY, -30.0f);
    const QString z = level::rewriteLine(QStringLiteral("G1 Z0.6 F420"), 0.6f, st, record);
    EXPECT_EQ(z, QStringLiteral("G1 Z0.60 F420"));
    EXPECT_FLOAT_EQ(seenX, 40.0f);
}

} // namespace
