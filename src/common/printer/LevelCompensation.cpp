// Bilinear interpolation over the two probe grids of the platform. The cells
// are listed explicitly, in the order they are tested, because the outer
// cells reach beyond the outer probe nodes (to the edges of the bed) and are
// extrapolated with the same corner values.
#include "LevelCompensation.h"

#include <algorithm>
#include <cmath>
#include <QByteArray>

#include "PrinterWords.h"

namespace level {

namespace {

struct Cell {
    float xMin, xMax, yMin, yMax; // the range of points the cell answers for
    float x0, x1, y0, y1;         // the cell's node coordinates
    int qa, qb, qc, qd;           // 1-based node numbers at (x0,y0) (x1,y0) (x0,y1) (x1,y1)
};

const Cell kCells12[] = {
    {61, 175, 0, 175, 61, 170, 0, 120, 7, 8, 2, 1},
    {-70, 61, 0, 175, -70, 61, 0, 120, 6, 7, 3, 2},
    {-175, -70, 0, 175, -70, -170, 0, 120, 6, 5, 3, 4},
    {61, 175, -175, 0, 61, 170, 0, -120, 7, 8, 10, 9},
    {-70, 61, -175, 0, -70, 61, 0, -120, 6, 7, 11, 10},
    {-175, -70, -175, 0, -70, -170, 0, -120, 6, 5, 11, 12},
};

const Cell kCells25[] = {
    {65, 175, 70, 175, 65, 135, 70, 105, 9, 10, 2, 1},
    {0, 65, 70, 175, 0, 65, 70, 105, 8, 9, 3, 2},
    {-95, 0, 70, 175, -95, 0, 70, 105, 7, 8, 4, 3},
    {-175, -95, 70, 175, -175, -95, 70, 105, 6, 7, 5, 4},
    {65, 175, 0, 70, 65, 135, 0, 70, 12, 11, 9, 10},
    {0, 65, 0, 70, 0, 65, 0, 70, 13, 12, 8, 9},
    {-95, 0, 0, 70, -95, 0, 0, 70, 14, 13, 7, 8},
    {-175, -95, 0, 70, -175, -95, 0, 70, 15, 14, 6, 7},
    {65, 175, -90, 0, 65, 135, -90, 0, 19, 20, 12, 11},
    {0, 65, -90, 0, 0, 65, -90, 0, 18, 19, 13, 12},
    {-95, 0, -90, 0, -95, 0, -90, 0, 17, 18, 14, 13},
    {-175, -95, -90, 0, -175, -95, -90, 0, 16, 17, 15, 14},
    {65, 175, -175, -90, 65, 135, -125, -90, 22, 21, 19, 20},
    {0, 65, -175, -90, 0, 65, -125, -90, 23, 22, 18, 19},
    {-95, 0, -175, -90, -95, 0, -125, -90, 24, 23, 17, 18},
    {-175, -95, -175, -90, -175, -95, -125, -90, 25, 24, 16, 17},
};

float interpolate(const Cell* cells, int count, const float* values, float x, float y)
{
    for (int i = 0; i < count; ++i) {
        const Cell& c = cells[i];
        if (x < c.xMin || x > c.xMax || y < c.yMin || y > c.yMax)
            continue;
        const float qa = values[c.qa - 1], qb = values[c.qb - 1];
        const float qc = values[c.qc - 1], qd = values[c.qd - 1];
        if (!usable(qa) || !usable(qb) || !usable(qc) || !usable(qd))
            return 0.0f;
        if (qa == 0.0f && qb == 0.0f && qc == 0.0f && qd == 0.0f)
            return 0.0f;
        const float v = (qa * (c.x1 - x) * (c.y1 - y) + qb * (x - c.x0) * (c.y1 - y)
                         + qc * (c.x1 - x) * (y - c.y0) + qd * (x - c.x0) * (y - c.y0))
                        / ((c.x1 - c.x0) * (c.y1 - c.y0));
        // The correction is carried at 2 decimals, like every Z the board gets.
        return QString::number(v, 'f', 2).toFloat();
    }
    return 0.0f;
}

} // namespace

float interpolate12(const float values[12], float x, float y)
{
    return interpolate(kCells12, int(sizeof kCells12 / sizeof kCells12[0]), values, x, y);
}

float interpolate25(const float values[25], float x, float y)
{
    return interpolate(kCells25, int(sizeof kCells25 / sizeof kCells25[0]), values, x, y);
}

bool usable(float v) { return v >= -kReach && v <= kReach; }

float compensationBase(const float* values, int count)
{
    if (count <= 0)
        return -0.1f;
    const auto range = std::minmax_element(values, values + count);
    const float largest = *range.second, smallest = *range.first;
    // How uneven the bed is, whichever side of the centre's height its
    // points lie: the difference of the absolute values would leave a bed
    // that dips (a dome, a tilt, a sagging corner) uncompensated.
    if (largest - smallest > 0.13f)
        return std::min(std::fabs(smallest), 0.5f);
    return -0.1f;
}

float gridValue(const QString& text) { return text.trimmed().toFloat(); }

QString zShortest(float z) { return QString::number(double(z), 'g', 6); }

QString zFixed2(float z) { return QString::number(double(z), 'f', 2); }

QString wordValue(const QString& line, const QString& key)
{
    return PrinterWords::getParamValue(line, key);
}

} // namespace level
