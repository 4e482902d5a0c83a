// Picture loading shared by the list tiles and file tiles: resource pictures
// and photos scaled to a tile's exact size, and the preview embedded in a .gx
// print file.
#pragma once
#include <QPixmap>
#include <QString>

namespace ItemPictures {
// The picture at path stretched to exactly width x height; null when the
// file is missing or unreadable.
QPixmap scaled(const QString& path, int width, int height);
// The preview embedded in a .gx file, fitted into width x height with its
// black background made transparent; null when the file holds none.
QPixmap gxThumbnail(const QString& path, int width, int height);
// True when path ends in suffix, letter case ignored.
bool hasSuffix(const QString& path, const char* suffix);
}
