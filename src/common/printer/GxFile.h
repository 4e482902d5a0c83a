// Print files: the ".gx" header the slicer writes in front of the G-code (two
// embedded preview images and the job's estimates), the check that tells a
// printable file, and the thumbnail files made from the small preview.
//
// Header layout (little-endian): 0 magic (16 bytes, "xgcode ..."), 16 small
// image offset, 20 large image offset, 24 G-code offset, 28 print time (s),
// 32 right filament use, 36 left filament use, 40 and 42 spare words,
// 50 platform, 52 T0, 54 T1 temperatures, 56 and 57 spare bytes; 60 bytes.
#pragma once
#include <cstdint>
#include <string>
#include <QByteArray>
#include <QIODevice>
#include <QPixmap>
#include <QString>

struct GxHeaderInfo {
    uint32_t reserved;
    uint32_t printTime;
    uint32_t RightEUse;
    uint32_t LeftEUse;
    uint16_t t0Temperature;
    uint16_t t1Temperature;
    uint16_t platformTemperature;
    uint16_t spareWord42;
    uint16_t spareWord40;
    uint8_t spareByte56;
    uint8_t spareByte57;
};

// Where a ".gx" file's G-code begins, checked against its header and its
// images: after the header and after the end of each preview image (small,
// then large; an image offset of 0 is an image the file does not have; a PNG
// ends at its IEND chunk, a BMP at the size it declares), and within the
// file. Ok with *offset set; InHeaderOrImage when the offset would read the
// header or an image as G-code (or the parts overlap); PastEnd when it lies
// past the file's end (or the file ends inside its header). The device's
// position is left where it was.
enum class GxGcodeStart { Ok, InHeaderOrImage, PastEnd };
GxGcodeStart gxGcodeStart(QIODevice& file, qint64 fileSize, quint32* offset);

bool CheckGxFile(const QString& path);
int readGxHeader(const QString& path, GxHeaderInfo* info);
int extractThumb(const QString& path);
QString fileThumb(const QString& path);
bool removePrintFile(const QString& path);
QPixmap loadGxThumbnail(const QString& path, int width, int height);
QPixmap loadScaledPixmap(const QString& path, int width, int height);
int saveThumbImage(const QString& path, const QByteArray& imageBytes);
int extractBigThumb(const QString& path);
QString fileBigThumb(const QString& path);
int readThumbBytes(const QString& path, QByteArray& out);
std::string bytesToHexText(const unsigned char* bytes, int length);
