// Numbers that come from outside (a peer, a job's file, a record, the
// board's reports) are read here, once: as a finite value checked against
// its range before anything converts it. Converting first ("3000000000" or
// "1e10" made an int) is undefined and reads as whatever the machine makes
// of it; a text out of range is told as such to the caller instead.
#pragma once
#include <cmath>
#include <QString>

// The text as a finite number within [lowest, highest]; false (and value
// untouched) for no number, "nan", "inf" or a number out of the range.
inline bool numberWithin(const QString& text, double lowest, double highest, double* value)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v) || v < lowest || v > highest)
        return false;
    *value = v;
    return true;
}

// The same, as a whole number (the fraction dropped: "210.0" gives 210).
// The range must lie within int's.
inline bool wholeWithin(const QString& text, int lowest, int highest, int* value)
{
    double v = 0;
    if (!numberWithin(text, lowest, highest, &v))
        return false;
    *value = int(v);
    return true;
}
