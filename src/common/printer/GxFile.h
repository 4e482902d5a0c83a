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
