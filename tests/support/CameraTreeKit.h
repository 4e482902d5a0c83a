// The camera's picture tree for the picture screen tests: real small JPEG
// pictures, files and folders with chosen modification times, and the
// screens opened on the started main window from the build menu.
#pragma once
#include <QByteArray>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <sys/time.h>

#include "BuildWidget.h"
#include "PrintScreenRig.h"

namespace cameratree {

// A 64 x 48 JPEG picture whose colours depend on `seed`.
inline QByteArray jpeg(int seed)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((seed * 47) % 360, 200, 220));
    for (int x = 0; x < 64; ++x)
        image.setPixel(x, (x + seed) % 48, qRgb(0, 0, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

inline bool setModified(const QString& path, qint64 seconds)
{
    struct timeval times[2] = {{seconds, 0}, {seconds, 0}};
    return ::utimes(QFile::encodeName(path).constData(), times) == 0;
}

inline bool put(const QString& path, const QByteArray& bytes, qint64 seconds = 1700000000)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return false;
    f.close();
    return setModified(path, seconds);
}

inline QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The sorted entry names of a folder (hidden ones too).
inline QStringList namesIn(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Starts the window and switches from the build menu to screen `type`.
template <class T>
T* open(PrintScreenRig& rig, WidgetType type, const QString& data = QString())
{
    rig.start();
    BuildWidget* menu = rig.waitTop<BuildWidget>();
    if (!menu)
        return nullptr;
    menu->changeWidget(type, data);
    return rig.waitTop<T>();
}

} // namespace cameratree
