// Renders saved as PNG with a writer of its own. Qt's PNG writer has libpng
// try every row filter on every row and deflate at a high level: 30-40 ms of
// CPU a 1024x600 screen, most of the cost of the cases that render each
// screen in every language (over a thousand renders in one case). Rows
// written unfiltered and deflated at zlib's fastest level take a few
// milliseconds, for files of about the same size, since screens are mostly
// flat colour. The pixels are the same: Qt reads the file back as drawn.
#include "RenderPng.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QtEndian>
#include <vector>
#include <zlib.h>

namespace {

// The writer's memory is kept from one render to the next: memory fresh
// from the system faults in page by page as it is first written, which cost
// more than the encoding itself (a screen's rows and their deflated form
// are some two megabytes each).
struct Writer {
    Writer()
    {
        ok = deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    }
    ~Writer()
    {
        if (ok)
            deflateEnd(&stream);
    }
    z_stream stream{};
    bool ok = false;
    std::vector<unsigned char> row;    // the filter byte, then the row's RGB bytes
    std::vector<unsigned char> packed; // the deflated rows
};

void put32(unsigned char* at, quint32 value) { qToBigEndian<quint32>(value, at); }

bool writeChunk(QFile& file, const char* type, const unsigned char* data, size_t size)
{
    unsigned char length[4], crc[4];
    put32(length, quint32(size));
    // The CRC covers the chunk's type and data, not its length.
    uLong sum = crc32(0L, reinterpret_cast<const Bytef*>(type), 4);
    if (size > 0)
        sum = crc32(sum, data, uInt(size));
    put32(crc, quint32(sum));
    return file.write(reinterpret_cast<const char*>(length), 4) == 4 && file.write(type, 4) == 4
           && (size == 0 || file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size))
           && file.write(reinterpret_cast<const char*>(crc), 4) == 4;
}

} // namespace

bool saveScreenPng(const QImage& image, const QString& path)
{
    if (image.isNull())
        return false;
    thread_local Writer w;
    if (!w.ok || deflateReset(&w.stream) != Z_OK)
        return false;
    // RGB32 and ARGB32 images (the renders) are read as they are, the alpha
    // left out as Qt's conversion to RGB32 leaves it out; others are
    // converted.
    const bool direct = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
    const QImage pixels = direct ? image : image.convertToFormat(QImage::Format_RGB32);
    const int width = pixels.width(), height = pixels.height();
    w.row.resize(size_t(1 + 3 * width));
    w.row[0] = 0; // no filter
    w.packed.resize(deflateBound(&w.stream, uLong(w.row.size()) * uLong(height)));
    w.stream.next_out = w.packed.data();
    w.stream.avail_out = uInt(w.packed.size());
    for (int y = 0; y < height; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        unsigned char* out = w.row.data() + 1;
        for (int x = 0; x < width; ++x) {
            *out++ = static_cast<unsigned char>(qRed(line[x]));
            *out++ = static_cast<unsigned char>(qGreen(line[x]));
            *out++ = static_cast<unsigned char>(qBlue(line[x]));
        }
        w.stream.next_in = w.row.data();
        w.stream.avail_in = uInt(w.row.size());
        const int last = y + 1 == height;
        const int r = deflate(&w.stream, last ? Z_FINISH : Z_NO_FLUSH);
        if (last ? r != Z_STREAM_END : (r != Z_OK || w.stream.avail_in != 0))
            return false;
    }
    const size_t packedSize = w.packed.size() - w.stream.avail_out;

    unsigned char header[13];
    put32(header, quint32(width));
    put32(header + 4, quint32(height));
    header[8] = 8;  // bits per sample
    header[9] = 2;  // RGB
    header[10] = 0; // deflate, the only compression
    header[11] = 0; // the only filter method
    header[12] = 0; // not interlaced
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write("\x89PNG\r\n\x1a\n", 8) == 8
           && writeChunk(file, "IHDR", header, sizeof header)
           && writeChunk(file, "IDAT", w.packed.data(), packedSize) && writeChunk(file, "IEND", nullptr, 0);
}

bool saveRenderFile(const QImage& image, const QString& name)
{
    const QString dir = QString(ORVANE_BINARY_DIR) + "/renders";
    QDir().mkpath(dir);
    return saveScreenPng(image, dir + "/" + name + ".png");
}
