// The unfinished files a download leaves beside its target: the download's
// own hidden ".<name>.XXXXXX.part", or a "<name>.part" of an older program.
// A download that ended, well or not, leaves none of its own.
#pragma once
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <string>

inline QStringList partsBeside(const std::string& path)
{
    const QFileInfo target(QString::fromStdString(path));
    return target.dir().entryList({target.fileName() + ".part*", "." + target.fileName() + ".*.part"},
                                  QDir::Files | QDir::Hidden);
}

// The one unfinished file beside path (its full path), or "" when there is
// not exactly one.
inline QString partBeside(const std::string& path)
{
    const QStringList parts = partsBeside(path);
    return parts.size() == 1 ? QFileInfo(QString::fromStdString(path)).dir().filePath(parts[0]) : QString();
}
