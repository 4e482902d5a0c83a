// File-type tests of the file tiles: a name ending in ".GX" is a print file
// like one ending in ".gx".
#pragma once
#include <QLatin1String>
#include <QString>

inline bool hasFileSuffix(const QString& path, const char* suffix)
{
    return path.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
}
