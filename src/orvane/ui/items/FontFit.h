// The point size at which a caption keeps clear of its box's edges: a long
// word of one language ("Druckwarteschlange", "Mantenimiento") takes a smaller
// font on its own tile rather than a whole language a smaller one everywhere.
#pragma once
#include <QString>

class ImageItem;

// The largest size from pointSize down to minPointSize at which every word of
// the text is at most width pixels wide (minPointSize when none is).
int fittingPointSize(const QString& text, int pointSize, bool bold, int width, int minPointSize);

// The largest size from pointSize down to minPointSize at which the whole
// text is at most width pixels wide on one line (minPointSize when none is).
int fittingLinePointSize(const QString& text, int pointSize, bool bold, int width, int minPointSize);

// The largest size from pointSize down to minPointSize at which the text,
// broken into lines at word boundaries within width pixels, keeps every word
// whole and its lines within height pixels (minPointSize when none does).
int fittingWrappedPointSize(const QString& text, int pointSize, bool bold, int width, int height, int minPointSize);

// Lets a button's caption break into lines within margin pixels of its
// picture's sides, at the largest size from pointSize down to minPointSize at
// which those lines fit the picture.
void fitButtonCaption(ImageItem* button, int pointSize, int margin, int minPointSize = 12);
