// The head of a print file as the print screens read it: the slicer's key
// lines near the start of the G-code (material, temperatures, layer count)
// and the rules that cut a value out of such a line. The rules are kept here
// once, for every reader of a head; each reader chooses its keys and caps.
#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>

namespace printhead {

// True for a ".gx" path, in any letter case.
bool isGxPath(const QString& path);

// The last piece of the line cut at every ":", trimmed (material, speed,
// layer height, fill density).
QString colonValue(const QString& line);

// The whole number after the line's first capital "S" (up to the next blank),
// or 0 when there is no "S" or the word is not a whole number. Stored in an
// unsigned 16-bit field: a negative value is 0 (it must not wrap to 65531),
// and a value above cap (0: no cap) is cap.
uint16_t temperatureValue(const QString& line, int cap);

// True for the slicer's layer-count comment: "layer_count:" in any letter
// case (slicers write ";layer_count: 12" and ";LAYER_COUNT:12").
bool isLayerCountLine(const QString& line);

// The last piece of the line cut at every ":", as a whole number (0 when it
// is not one).
int layerCountValue(const QString& line);

// The extruder temperature of an "M104" line by the S rule, capped at cap;
// left tells a line for the left extruder (it holds "T1" and not "T0").
// False for any other line and for a target of 0: a heater switched off (as
// the end block of a file does) is no print temperature.
bool extruderTemperature(const QString& line, int cap, uint16_t& value, bool& left);

// True for a print file whose lines end in carriage returns alone (an old
// Mac's line ends): its first line holds a carriage return that does not end
// it. The printer reads lines up to their line feed, so such a file is one
// line that no reader takes a command or a temperature from; the screens
// refuse it for its missing temperatures, a print without a screen by this.
bool hasBareCarriageReturns(const QString& path);

// Reads the G-code lines of a print file from its start (after the header of
// a ".gx" file). A line ends after its line feed (a carriage return stays in
// it), unless opened to end lines at carriage returns too, and its text ends
// early at a NUL byte; of an overlong line only the
// first kMaxTextLineBytes are kept (files come from USB disks and the LAN).
class HeadLines {
public:
    // Where a line ends: after its line feed only, as the print loop reads
    // a file; or at a carriage return, a line feed or both together, as a
    // screen shows a head written on any system (the line then ends in one
    // line feed, whichever end it had).
    enum class LineEnds { LineFeed, Any };

    // Opens the file (a path as the printer names it); false when it cannot
    // be opened or a ".gx" file has no complete header.
    bool open(const QString& path, LineEnds ends = LineEnds::LineFeed);
    // The next line, false at the end of the file.
    bool next(QString& line);

private:
    QFile m_file;
    LineEnds m_ends = LineEnds::LineFeed;
};

} // namespace printhead

// What the print status screen takes from a job file's head.
struct JobHead {
    QString material = QStringLiteral("PLA");
    uint16_t extruderTemp = 0; // right extruder (T0), at most 320
    uint16_t leftTemp = 0;     // left extruder (T1), at most 320
    uint16_t platformTemp = 0; // at most 120
};
