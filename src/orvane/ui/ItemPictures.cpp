// Picture loading for the tiles. The .gx header is little-endian: the small
// image offset at byte 16, the large image offset at 20, the G-code offset at
// 24; the large image runs up to the G-code, and a file without one has the
// two offsets equal.
#include "ItemPictures.h"

#include <QBitmap>
#include <QFile>
#include <QImage>
#include <QtEndian>

namespace ItemPictures {

QPixmap scaled(const QString& path, int width, int height)
{
    QPixmap picture(path);
    if (picture.isNull())
        return picture;
    return picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QPixmap gxThumbnail(const QString& path, int width, int height)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QPixmap();
    const QByteArray header = file.read(60);
    if (header.size() < 60)
        return QPixmap();
    const auto* raw = reinterpret_cast<const uchar*>(header.constData());
    const quint32 smallOffset = qFromLittleEndian<quint32>(raw + 16);
    const quint32 largeOffset = qFromLittleEndian<quint32>(raw + 20);
    const quint32 gcodeOffset = qFromLittleEndian<quint32>(raw + 24);
    const quint32 start = gcodeOffset != largeOffset ? largeOffset : smallOffset;
    const qint32 length = static_cast<qint32>(gcodeOffset - start);
    if (length <= 0 || length >= file.size())
        return QPixmap();
    if (!file.seek(start))
        return QPixmap();
    const QByteArray bytes = file.read(length);
    if (bytes.size() != length)
        return QPixmap();
    QImage image = QImage::fromData(bytes);
    if (image.isNull())
        return QPixmap();
    QPixmap thumb = QPixmap::fromImage(
        image.scaled(width, height, Qt::KeepAspectRatio, Qt::FastTransformation));
    thumb.setMask(thumb.createMaskFromColor(QColor(0, 0, 0), Qt::MaskInColor));
    return thumb;
}

bool hasSuffix(const QString& path, const char* suffix)
{
    return path.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
}

}
