// The point size at which a caption keeps clear of its box's edges: a long
// word of one language ("Druckwarteschlange", "Mantenimiento") takes a smaller
// font on its own tile rather than a whole language a smaller one everywhere.
#pragma once
#include <QString>

// The largest size from pointSize down to minPointSize at which every word of
// the text is at most width pixels wide (minPointSize when none is).
int fittingPointSize(const QString& text, int pointSize, bool bold, int width, int minPointSize);
