// Renders of the screens saved as PNG files for a person to look at.
#pragma once
#include <QImage>
#include <QString>

// Saves the screen drawn in the image as an RGB PNG: the image as Qt
// converts it to RGB32 (a screen has no transparency); false when the file
// could not be written.
bool saveScreenPng(const QImage& image, const QString& path);

// Saves a render under <build>/renders/<name>.png.
bool saveRenderFile(const QImage& image, const QString& name);
