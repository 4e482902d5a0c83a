// How the print run reads a job file's lines: the words of a G-code line it
// looks at, and FileLines, the reading that tells which lines reach the
// board as numbered ones (the resume records count by it).
#pragma once

#include <QByteArray>
#include <QRegularExpression>
#include <QString>

#include "Heaters.h"

namespace printrun {

// Lines longer than this (in bytes, without the number the loop puts in
// front) are not sent: the board's line buffer is sized for them.
constexpr int kMaxCommandBytes = 79;

QString param(const QString& line, const char* key);
// The text of a G-code line without its comment, trimmed.
QString commandText(const QString& raw);
// A G-code number read as the loop reads temperatures: "210" and "210.0"
// both give 210; no number, or one beyond what any word of a line means
// (the targets beyond a heater's limit end their job before this), gives 0.
int wholeNumber(const QString& text);
// Lines after which the coordinates of the following lines mean something
// else: a position reset, the extrusion mode, the move mode, a tool change.
bool isBarrier(const QString& line);
// The print fan a line sets, on the board's 0..255 scale, or -1 for a line
// that leaves it alone.
int fanOf(const QString& line);
// A coordinate as the rewritten relative moves carry it: up to 5 decimals,
// no trailing zeros.
QString coordinateText(double v);
// Whether a line sets a heater's temperature (M104 or M140 with a value):
// the loop rewrites or holds such a line and never numbers it.
bool setsTemperature(const QString& line);

// How the loop takes a job file's lines, one after the other: the state they
// set up and which of them reach the board as numbered lines. The resume
// records count lines by those numbers, so a record's line is checked
// against a file with this very reading (Printer::fileReachesLine).
class FileLines {
public:
    enum class Kind {
        Skipped,     // empty, too long, not a command, or a code never sent
        BeyondLimit, // a heater target beyond its limit: the file is at fault
        Temperature, // rewritten or held by the loop, unnumbered
        Numbered,
    };
    // How the loop takes a line (its command text, as trackPosition left it).
    Kind kindOf(const QString& line) const
    {
        if (line.isEmpty() || line.toUtf8().size() > kMaxCommandBytes || !m_valid.match(line).hasMatch())
            return Kind::Skipped;
        static const char* const kDropped[] = {"G162", "M18", "G161", "G91", "M118", "G28"};
        for (const char* code : kDropped)
            if (line.contains(QLatin1String(code)))
                return Kind::Skipped;
        int heater = 0, limit = 0;
        double target = 0;
        if (Heaters::beyondLimit(line, &heater, &target, &limit))
            return Kind::BeyondLimit;
        return setsTemperature(line) ? Kind::Temperature : Kind::Numbered;
    }
    // The line with its relative moves made absolute (the board is never
    // told "G91"), the state updated.
    QString trackPosition(const QString& line);
    // A line as read from the file, without its line feed.
    static QString rawLine(const QByteArray& bytes)
    {
        return QString::fromUtf8(bytes.endsWith('\n') ? bytes.left(bytes.size() - 1) : bytes);
    }
    // The next line read, taken as the loop takes it.
    Kind take(const QByteArray& bytes) { return kindOf(trackPosition(commandText(rawLine(bytes)))); }

protected:
    // The tracked position (X, Y, Z, E) for turning relative moves absolute.
    // With the extrusion mode and the feed it is the state the file has set
    // up to the line read, kept through the lines a resume skips, so a
    // resume can restore it.
    double m_pos[4] = {0, 0, 0, 0};
    // What the file's G92 X/Y/Z shifted: the machine position of an axis is
    // m_pos + m_offset (0 since the last homing). A board that restarted has
    // lost the shifts, so a resume sets them again.
    double m_offset[3] = {0, 0, 0};
    bool m_positionKnown = false; // a move, reset or homing has set m_pos
    bool m_relative = false;
    bool m_relativeE = false; // M83 (the board is told: E stays relative)
    double m_feed = 0;        // F of the last move; 0 before the first
    const QRegularExpression m_valid{QStringLiteral("^(G|M)[0-9A-Z\\-\\.\\s]*$")};
};

} // namespace printrun
