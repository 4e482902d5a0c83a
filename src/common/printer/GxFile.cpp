// Reading .gx print files. Headers come from files of unknown origin (USB
// disks, the LAN, the clouds), so every offset and length is checked against
// the file's real size before a buffer is allocated or a byte is read, and
// images are decoded with QImage so that worker threads can extract them.
// An image's own header is just as untrusted: its declared size is checked
// before a pixel is decoded, and it is decoded at the size it is shown.
#include "GxFile.h"

#include <algorithm>
#include <vector>
#include <cstring>
#include <unistd.h>
#include <QFile>
#include <QFileInfo>
#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include "Utils.h"
#include "qmsdk/Log.h"

namespace {

const int kHeaderSize = 60;
const quint32 kMaxImageLength = 0x10000000;

struct RawHeader {
    char magic[16];
    quint32 smallOffset;
    quint32 largeOffset;
    quint32 gcodeOffset;
    quint32 printTime;
    quint32 rightUse;
    quint32 leftUse;
    quint16 spare40;
    quint16 spare42;
    quint16 platform;
    quint16 t0;
    quint16 t1;
    quint8 spare56;
    quint8 spare57;
};

quint32 le32(const uchar* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (quint32(p[3]) << 24); }
quint16 le16(const uchar* p) { return quint16(p[0] | (p[1] << 8)); }

RawHeader parseHeader(const QByteArray& bytes)
{
    const uchar* p = reinterpret_cast<const uchar*>(bytes.constData());
    RawHeader h;
    memcpy(h.magic, p, 16);
    h.smallOffset = le32(p + 16);
    h.largeOffset = le32(p + 20);
    h.gcodeOffset = le32(p + 24);
    h.printTime = le32(p + 28);
    h.rightUse = le32(p + 32);
    h.leftUse = le32(p + 36);
    h.spare40 = le16(p + 40);
    h.spare42 = le16(p + 42);
    h.platform = le16(p + 50);
    h.t0 = le16(p + 52);
    h.t1 = le16(p + 54);
    h.spare56 = p[56];
    h.spare57 = p[57];
    return h;
}

bool hasSuffix(const QString& path, const char* suffix)
{
    return path.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
}

QByteArray utf8(const QString& s) { return s.toUtf8(); }

QString thumbPath(const QString& path, const char* tail)
{
    return appendPath(thumbnailDir(path), QFileInfo(path).completeBaseName() + QLatin1String(tail));
}

// No preview or picture the screen shows needs more than this: a phone
// photo fits, a few bytes claiming gigapixels do not.
const int kMaxImageSide = 8192;
const qint64 kMaxImagePixels = qint64(4096) * 4096;
// The largest thumbnail file written (a side, in pixels).
const int kMaxThumbSide = 512;

// A progressive JPEG keeps every coefficient of its whole frame and goes over
// all of them once per scan, whatever size it is read at: a few hundred bytes
// declaring 4096x4096 pixels cost seconds. Such pictures are read only up to
// the largest thumbnail's pixels, which every picture shown fits in.
const qint64 kMaxProgressivePixels = qint64(kMaxThumbSide) * kMaxThumbSide;
// The frame header follows the picture's own segments (EXIF, colour profile).
const qint64 kMaxJpegHeadBytes = 256 * 1024;

// True when the bytes ahead in device are a JPEG whose frame is progressive,
// or whose frame header is not found within the first kMaxJpegHeadBytes (its
// cost cannot be told). The device's position is left where it was.
bool progressiveOrUnknownJpeg(QIODevice* device)
{
    const QByteArray head = device->peek(kMaxJpegHeadBytes);
    const auto at = [&head](int i) { return uchar(head.at(i)); };
    if (head.size() < 2 || at(0) != 0xff || at(1) != 0xd8)
        return false; // not a JPEG
    int i = 2;
    while (i + 1 < head.size()) {
        if (at(i) != 0xff)
            return true; // not a marker where one must be
        const uchar marker = at(i + 1);
        if (marker == 0xff) {
            ++i; // fill byte
            continue;
        }
        if (marker == 0xc2 || marker == 0xc6 || marker == 0xca || marker == 0xce)
            return true;
        if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc)
            return false; // a sequential frame
        if (marker == 0xd9 || marker == 0xda)
            return false; // no frame before the data: the decoder refuses it
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
            i += 2;
            continue;
        }
        if (i + 3 >= head.size())
            break;
        i += 2 + ((at(i + 2) << 8) | at(i + 3));
    }
    return true;
}

// Decodes the image from device when its declared size is sane, at most at
// fit (the declared size scaled into it; fit exactly when stretch is set).
// Formats that decode at a reduced size (JPEG) never build the full image.
QImage decodeImage(QIODevice* device, const QSize& fit, bool stretch)
{
    // Asked before the reader takes bytes from the device.
    const bool progressive = progressiveOrUnknownJpeg(device);
    QImageReader reader(device);
    const QSize declared = reader.size();
    if (!declared.isValid() || declared.isEmpty() || declared.width() > kMaxImageSide
        || declared.height() > kMaxImageSide || qint64(declared.width()) * declared.height() > kMaxImagePixels) {
        qmsdk::Log::instance()->print(3, "image refused: declared size %dx%d", declared.width(), declared.height());
        return QImage();
    }
    if (progressive && qint64(declared.width()) * declared.height() > kMaxProgressivePixels) {
        qmsdk::Log::instance()->print(3, "image refused: progressive %dx%d", declared.width(), declared.height());
        return QImage();
    }
    if (fit.isValid() && !fit.isEmpty()) {
        if (stretch)
            reader.setScaledSize(fit);
        else if (declared.width() > fit.width() || declared.height() > fit.height())
            reader.setScaledSize(declared.scaled(fit, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    }
    QImage image;
    if (!reader.read(&image))
        return QImage();
    return image;
}

QImage decodeImage(const QByteArray& bytes, const QSize& fit)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return decodeImage(&buffer, fit, false);
}

// Pixels of exactly opaque black become transparent (the previews use black
// as their background).
QImage blackToTransparent(const QImage& source)
{
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] == 0xff000000u)
                line[x] = 0;
    }
    return image;
}

// Reads [offset, offset + length) when the file really holds those bytes.
bool readRange(QFile& file, quint32 offset, quint32 length, QByteArray& out)
{
    if (quint64(offset) + length > quint64(file.size()))
        return false;
    if (!file.seek(offset))
        return false;
    out = file.read(length);
    return out.size() == int(length);
}

// Shared body of the two extractors: the image [start, end) of the file goes
// to the thumbnail file at target.
int extractImage(const QString& path, bool large)
{
    if (!hasSuffix(path, ".gx"))
        return -1;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qmsdk::Log::instance()->print(3, "extractThumb Fail, Fail to Open File(%s)", utf8(path).constData());
        return -1;
    }
    const QByteArray headerBytes = file.read(kHeaderSize);
    if (headerBytes.size() < kHeaderSize) {
        qmsdk::Log::instance()->print(3, "extractThumb Fail, Fail To Read File Header");
        return -1;
    }
    const RawHeader h = parseHeader(headerBytes);
    const quint32 start = large ? h.largeOffset : h.smallOffset;
    const quint32 length = (large ? h.gcodeOffset : h.largeOffset) - start;
    if (length > kMaxImageLength) {
        if (large)
            qmsdk::Log::instance()->print(3, "extractThumb Fail, thumbLen too big!");
        return -1;
    }
    QByteArray bytes;
    if (!readRange(file, start, length, bytes)) {
        qmsdk::Log::instance()->print(3, "extractThumb Fail, Fail To Read Thumb (%s)",
                                      utf8(QFileInfo(path).completeBaseName()).constData());
        return -1;
    }
    file.close();
    return saveThumbImage(thumbPath(path, large ? "_big.png" : "_thumb.png"), bytes) == 0 ? 0 : -1;
}

} // namespace

namespace {

// Where an image that starts at `at` says it ends: a PNG's chunks up to IEND,
// a BMP's declared size; -1 when it does not say (another format, or chunks
// that run past the file).
qint64 declaredImageEnd(QIODevice& file, qint64 at, qint64 fileSize)
{
    if (!file.seek(at))
        return -1;
    const QByteArray head = file.read(8);
    if (head.size() >= 6 && head.startsWith("BM"))
        return at + qint64(le32(reinterpret_cast<const uchar*>(head.constData()) + 2));
    if (head != QByteArray("\x89PNG\r\n\x1a\n", 8))
        return -1;
    qint64 pos = at + 8;
    // A preview has a few dozen chunks; a chain of millions is no preview.
    for (int chunks = 0; chunks < 100000 && pos + 12 <= fileSize; ++chunks) {
        if (!file.seek(pos))
            return -1;
        const QByteArray chunk = file.read(8);
        if (chunk.size() < 8)
            return -1;
        const uchar* c = reinterpret_cast<const uchar*>(chunk.constData());
        const qint64 length = (qint64(c[0]) << 24) | (qint64(c[1]) << 16) | (qint64(c[2]) << 8) | qint64(c[3]);
        pos += 12 + length;
        if (chunk.mid(4, 4) == "IEND")
            return pos;
    }
    return -1;
}

} // namespace

GxGcodeStart gxGcodeStart(QIODevice& file, qint64 fileSize, quint32* offset)
{
    const qint64 was = file.pos();
    struct Restore {
        QIODevice& f;
        qint64 at;
        ~Restore() { f.seek(at); }
    } restore{file, was};
    if (!file.seek(0))
        return GxGcodeStart::PastEnd;
    const QByteArray header = file.read(kHeaderSize);
    if (header.size() < kHeaderSize) {
        if (offset)
            *offset = quint32(kHeaderSize);
        return GxGcodeStart::PastEnd;
    }
    const RawHeader h = parseHeader(header);
    if (offset)
        *offset = h.gcodeOffset;
    // The parts in their order: each starts where the one before it ends,
    // or later. An image's span reaches the next part; one whose span is
    // empty is not there.
    std::vector<qint64> starts;
    for (quint32 image : {h.smallOffset, h.largeOffset})
        if (image != 0)
            starts.push_back(image);
    starts.push_back(h.gcodeOffset);
    qint64 before = kHeaderSize;
    for (qint64 start : starts) {
        if (start < before)
            return GxGcodeStart::InHeaderOrImage;
        before = start;
    }
    if (qint64(h.gcodeOffset) > fileSize)
        return GxGcodeStart::PastEnd;
    // An image that says it is longer than its span runs into the next part.
    for (size_t i = 0; i + 1 < starts.size(); ++i) {
        if (starts[i] == starts[i + 1])
            continue;
        if (declaredImageEnd(file, starts[i], fileSize) > starts[i + 1])
            return GxGcodeStart::InHeaderOrImage;
    }
    return GxGcodeStart::Ok;
}

bool CheckGxFile(const QString& path)
{
    if (hasSuffix(path, ".gx")) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            qmsdk::Log::instance()->print(2, "CheckGxFile: Fail to Open File(%s)", utf8(path).constData());
        } else {
            const QByteArray raw = file.read(16);
            if (raw.size() < 16) {
                qmsdk::Log::instance()->print(2, "CheckGxFile: Fail To Read File Magic (%s)", utf8(path).constData());
            } else {
                int n = raw.indexOf('\0');
                const QByteArray magic = n < 0 ? raw : raw.left(n);
                if (magic.toLower().startsWith("xgcode "))
                    return true;
                qmsdk::Log::instance()->print(2, "not valid gx file (%s)", utf8(path).constData());
            }
        }
    }
    return hasSuffix(path, ".g") || hasSuffix(path, ".gcode");
}

int readGxHeader(const QString& path, GxHeaderInfo* info)
{
    if (!info)
        return -1;
    memset(info, 0, sizeof *info);
    if (!hasSuffix(path, ".gx") || !fileExists(path))
        return -1;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qmsdk::Log::instance()->print(3, "extractThumb Fail, Fail to Open File(%s)", utf8(path).constData());
        return -1;
    }
    const QByteArray bytes = file.read(kHeaderSize);
    file.close();
    if (bytes.size() < kHeaderSize) {
        qmsdk::Log::instance()->print(3, "extractThumb Fail, Fail To Read File Header (%s)", utf8(path).constData());
        return -1;
    }
    const RawHeader h = parseHeader(bytes);
    info->reserved = 0;
    info->printTime = h.printTime;
    info->RightEUse = h.rightUse;
    info->LeftEUse = h.leftUse;
    info->t0Temperature = h.t0;
    info->t1Temperature = h.t1;
    info->platformTemperature = h.platform;
    info->spareWord42 = h.spare42;
    info->spareWord40 = h.spare40;
    info->spareByte56 = h.spare56;
    info->spareByte57 = h.spare57;
    return 0;
}

int extractThumb(const QString& path)
{
    return extractImage(path, false);
}

int extractBigThumb(const QString& path)
{
    return extractImage(path, true);
}

int saveThumbImage(const QString& path, const QByteArray& imageBytes)
{
    // A thumbnail file never needs more than this: the slicer's pictures are
    // smaller and are kept as they are, while one declaring thousands of
    // pixels a side (within the limits, yet slow and large to decode whole)
    // is decoded straight at this size.
    const QImage image = decodeImage(imageBytes, QSize(kMaxThumbSide, kMaxThumbSide));
    if (image.isNull()) {
        qmsdk::Log::instance()->print(3, "Fail To loadFromData");
        return -1;
    }
    if (QFileInfo::exists(path))
        QFile::remove(path);
    if (!blackToTransparent(image).save(path)) {
        qmsdk::Log::instance()->print(3, "Fail To Save Image (%s)", utf8(path).constData());
        return -1;
    }
    return 0;
}

QString fileThumb(const QString& path)
{
    if (!hasSuffix(path, ".gx")) {
        qmsdk::Log::instance()->print(1, "fileThumb---->file:%s", utf8(path).constData());
        return QString();
    }
    const QString thumb = thumbPath(path, "_thumb.png");
    if (!fileExists(thumb))
        extractThumb(path);
    return fileExists(thumb) ? thumb : QString();
}

QString fileBigThumb(const QString& path)
{
    if (!hasSuffix(path, ".gx"))
        return QString();
    const QString thumb = thumbPath(path, "_big.png");
    qmsdk::Log::instance()->print(1, "imageFile = %s,fileName =%s ", utf8(thumb).constData(), utf8(path).constData());
    if (!fileExists(thumb))
        extractBigThumb(path);
    return thumb;
}

bool removePrintFile(const QString& path)
{
    const QString thumb = fileThumb(path);
    if (!thumb.isEmpty())
        QFile::remove(thumb);
    const QString png = thumbPath(path, ".png");
    if (fileExists(png))
        QFile::remove(png);
    const bool removed = QFile::remove(path);
    ::sync();
    return removed;
}

QPixmap loadScaledPixmap(const QString& path, int width, int height)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QPixmap();
    QImage image = decodeImage(&file, QSize(width, height), true);
    if (image.isNull())
        return QPixmap();
    if (image.size() != QSize(width, height))
        image = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return QPixmap::fromImage(image);
}

QPixmap loadGxThumbnail(const QString& path, int width, int height)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QPixmap();
    const QByteArray headerBytes = file.read(kHeaderSize);
    if (headerBytes.size() < kHeaderSize)
        return QPixmap();
    const RawHeader h = parseHeader(headerBytes);
    const quint32 start = h.gcodeOffset != h.largeOffset ? h.largeOffset : h.smallOffset;
    const qint32 length = qint32(h.gcodeOffset - start);
    if (length <= 0 || length >= file.size())
        return QPixmap();
    QByteArray bytes;
    if (!readRange(file, start, quint32(length), bytes))
        return QPixmap();
    QImage image = decodeImage(bytes, QSize(width, height));
    if (image.isNull())
        return QPixmap();
    image = image.scaled(width, height, Qt::KeepAspectRatio, Qt::FastTransformation);
    return QPixmap::fromImage(blackToTransparent(image));
}

int readThumbBytes(const QString& path, QByteArray& out)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qmsdk::Log::instance()->print(3, "extractThumb Fail, Fail to Open File(%s)", utf8(path).constData());
        return -1;
    }
    if (!hasSuffix(path, ".gx")) {
        file.close();
        QFile icon(iconResourcePath(QStringLiteral("file_g")));
        if (!icon.open(QIODevice::ReadOnly))
            return -1; // the picture set lacks the icon: nothing was read
        out = icon.readAll();
        return 0;
    }
    const QByteArray headerBytes = file.read(kHeaderSize);
    if (headerBytes.size() < kHeaderSize) {
        qmsdk::Log::instance()->print(3, "extractThumb Fail, Fail To Read File Header");
        return -1;
    }
    const RawHeader h = parseHeader(headerBytes);
    const quint32 length = h.largeOffset - h.smallOffset;
    if (length > kMaxImageLength)
        return -1;
    if (!readRange(file, h.smallOffset, length, out)) {
        qmsdk::Log::instance()->print(3, "extractThumb Fail, Fail To Read Thumb");
        return -1;
    }
    return 0;
}

std::string bytesToHexText(const unsigned char* bytes, int length)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string text = "0x";
    for (int i = 0; bytes && i < length; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0f];
    }
    return text;
}
