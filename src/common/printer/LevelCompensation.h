// Platform levelling compensation: the measured height deviations of the bed
// at the probe positions are turned into a Z correction for any (x, y) by
// bilinear interpolation, and G1 lines get that corrected Z written into them.
// The grid values live in the configuration as texts; these functions take
// them as plain float arrays so that the arithmetic can be checked without a
// printer (the Printer members in PrinterLevel.cpp feed them from Config).
#pragma once
#include <QString>

namespace level {

// 12-point grid: values[i] is node i + 1 (configuration key Z12Point<i+1>).
float interpolate12(const float values[12], float x, float y);
// 25-point grid: values[i] is node i + 1 (configuration key ZPos<i+1>).
float interpolate25(const float values[25], float x, float y);

// How far from the centre's height a grid value may lie, in mm: the
// interpolation gives no correction in a cell with a corner beyond it.
constexpr float kReach = 1.0f;

// Whether a grid value can be used: within -kReach..kReach.
bool usable(float value);

// Whether compensation is worth doing for this grid (the count values of the
// grid in use), and how far: the absolute value of the smallest value
// (capped at 0.5) when the grid's spread (its largest value less its
// smallest) is above 0.13 mm, else -0.1 (meaning "do not compensate").
float compensationBase(const float* values, int count);

// The state a print keeps between lines: the last X and Y seen on G1 lines.
struct LevelState {
    float lastX = 0.0f;
    float lastY = 0.0f;
    float compensatedZ = 0.0f;
};

// Rewrites one cleaned G-code line. correctionAt gives the grid correction at
// a point. zAxis is the Z of the last Z-holding line of the file. Lines that
// are not G1 moves in X, Y or Z come back unchanged.
template <typename Correction>
QString rewriteLine(const QString& line, float zAxis, LevelState& state, Correction correctionAt);

// Reads a grid value text as the compensation does (a non-number reads as 0).
float gridValue(const QString& text);

// Formats the corrected Z the way the rewritten lines carry it.
QString zShortest(float z); // shortest form, 6 significant digits
QString zFixed2(float z);   // 2 decimals

// Text after the first occurrence of key up to the next blank ("" when the
// key is absent); the same reading the print loop uses for G-code words.
QString wordValue(const QString& line, const QString& key);

template <typename Correction>
QString rewriteLine(const QString& line, float zAxis, LevelState& state, Correction correctionAt)
{
    const bool hasX = line.contains(QLatin1Char('X'));
    const bool hasY = line.contains(QLatin1Char('Y'));
    const bool hasZ = line.contains(QLatin1Char('Z'));
    if (!(hasX || hasY || hasZ) || !line.contains(QLatin1String("G1")))
        return line;
    if (hasX)
        state.lastX = wordValue(line, QStringLiteral("X")).toFloat();
    if (hasY)
        state.lastY = wordValue(line, QStringLiteral("Y")).toFloat();
    state.compensatedZ = zAxis + correctionAt(state.lastX, state.lastY);

    if (hasZ && !hasX && !hasY)
        return QStringLiteral("G1 Z") + zFixed2(state.compensatedZ) + QStringLiteral(" F420");

    QString out = line;
    const int e = out.indexOf(QLatin1Char('E'));
    if (e >= 0) {
        out.insert(e, QStringLiteral("Z") + zShortest(state.compensatedZ) + QLatin1Char(' '));
        return out;
    }
    const int f = out.indexOf(QLatin1Char('F'));
    if (f >= 0)
        out.insert(f, QStringLiteral("Z") + zFixed2(state.compensatedZ) + QLatin1Char(' '));
    return out;
}

} // namespace level
