// .gx print files: a small builder writes real files with chosen headers, and
// one table runs them through the check, the header reader, the thumbnail
// extraction and the on-screen preview.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>
#include <thread>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QColor>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPixmap>
#include <QRunnable>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include "GxFile.h"
#include "PathManager.h"
#include "SimRoot.h"
#include "qmsdk/Singleton.h"

namespace ORVANE_TEST_UNIT {

QByteArray png(int w, int h, QRgb fill, bool blackCorner)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(fill);
    if (blackCorner)
        image.setPixel(0, 0, 0xff000000u);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void put32(QByteArray& b, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char(v >> (8 * i));
}

void put16(QByteArray& b, int at, quint16 v)
{
    b[at] = char(v);
    b[at + 1] = char(v >> 8);
}

// A .gx file: header, small image, large image, G-code. The offsets follow
// the parts unless a test overrides them.
struct GxBuilder {
    QByteArray magic = "xgcode 1.0\n";
    QByteArray small = png(8, 6, 0xff2080c0u, true);
    QByteArray large = png(40, 30, 0xffc08020u, false);
    QByteArray gcode = ";header\nG28\nG1 X10 Y10\n";
    qint64 smallOffset = -1, largeOffset = -1, gcodeOffset = -1;

    QByteArray build() const
    {
        QByteArray b(60, '\0');
        memcpy(b.data(), magic.constData(), qMin(16, magic.size()));
        put32(b, 16, smallOffset >= 0 ? quint32(smallOffset) : 60);
        put32(b, 20, largeOffset >= 0 ? quint32(largeOffset) : quint32(60 + small.size()));
        put32(b, 24, gcodeOffset >= 0 ? quint32(gcodeOffset) : quint32(60 + small.size() + large.size()));
        put32(b, 28, 3725);   // print time
        put32(b, 32, 1500);   // right filament use
        put32(b, 36, 20);     // left filament use
        put16(b, 40, 0x4040);
        put16(b, 42, 0x4242);
        put16(b, 50, 60);     // platform
        put16(b, 52, 210);    // T0
        put16(b, 54, 215);    // T1
        b[56] = char(0x56);
        b[57] = char(0x57);
        return b + small + large + gcode;
    }
};

QString modelFile(const QString& name)
{
    return qmsdk::Singleton<PathManager>::instance()->modelPath + "/" + name;
}

QString internalThumb(const QString& base, const char* tail = "_thumb.png")
{
    return qmsdk::Singleton<PathManager>::instance()->thumbInternalPath + "/" + base + tail;
}


// Qt converts and scales large images in parts on its global thread pool and
// waits for every part. A pool thread that cannot be created under the budget
// (its stack no longer fits) loses its part and the wait never ends. So every
// pool thread is started before the budget and kept: the budget then measures
// the decoding alone, whatever threads earlier work left or let expire.
void startEveryImageThread()
{
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setExpiryTimeout(-1);
    const int threads = pool->maxThreadCount();
    QSemaphore started, release;
    for (int i = 0; i < threads; ++i) {
        pool->start(QRunnable::create([&started, &release] {
            started.release();
            release.acquire();
        }));
    }
    started.acquire(threads); // each task holds a thread of its own
    release.release(threads);
    while (pool->activeThreadCount() > 0) // back waiting for work, not ended
        QThread::yieldCurrentThread();
}

// While alive, the process may map only this many more MiB than it has now:
// a decoder that allocates what a file claims fails inside it.
class AddressBudget {
public:
    explicit AddressBudget(long mebibytes)
    {
        startEveryImageThread();
        long pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        EXPECT_GT(pages, 0);
        EXPECT_EQ(getrlimit(RLIMIT_AS, &m_old), 0);
        struct rlimit tight = m_old;
        tight.rlim_cur = rlim_t(pages) * sysconf(_SC_PAGESIZE) + rlim_t(mebibytes) * 1024 * 1024;
        EXPECT_EQ(setrlimit(RLIMIT_AS, &tight), 0);
    }
    ~AddressBudget() { setrlimit(RLIMIT_AS, &m_old); }

private:
    struct rlimit m_old;
};

QByteArray jpeg(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(0xff3060a0u);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 30);
    return bytes;
}

// A real 8x8 JPEG whose frame header claims another size: a few dozen bytes
// that ask the decoder for gigabytes.
QByteArray jpegDeclaring(int w, int h)
{
    QByteArray bytes = jpeg(8, 8);
    const int sof = bytes.indexOf(QByteArray("\xff\xc0", 2));
    EXPECT_GT(sof, 0);
    bytes[sof + 5] = char(h >> 8);
    bytes[sof + 6] = char(h);
    bytes[sof + 7] = char(w >> 8);
    bytes[sof + 8] = char(w);
    return bytes;
}

// A progressive JPEG of a few hundred bytes whose frame header declares
// w x h pixels: the decoder keeps every coefficient of the whole picture
// until the last scan and goes over every block in each scan, while the
// scans hold data for the first blocks only.
QByteArray progressiveJpegDeclaring(int w, int h)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(0xff3060a0u);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPEG");
    writer.setQuality(30);
    writer.setProgressiveScanWrite(true);
    EXPECT_TRUE(writer.write(image));
    const int sof = bytes.indexOf(QByteArray("\xff\xc2", 2));
    EXPECT_GT(sof, 0);
    bytes[sof + 5] = char(h >> 8);
    bytes[sof + 6] = char(h);
    bytes[sof + 7] = char(w >> 8);
    bytes[sof + 8] = char(w);
    return bytes;
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(GxFile, TableOfHeaders)
{
    SimRoot sim;
    struct Case {
        const char* name;
        QByteArray bytes;
        bool checks;
        int header;
        int thumb;
        bool preview;
    };
    GxBuilder valid;
    GxBuilder badMagic;
    badMagic.magic = "gcode 1.0";
    GxBuilder upper;
    upper.magic = "XGCODE 1.0";
    GxBuilder outOfOrder; // large image before small, and no G-code after it
    outOfOrder.largeOffset = 59;
    outOfOrder.gcodeOffset = 59;
    GxBuilder huge;       // claims a 240 MiB small image in a file of a few hundred bytes
    huge.largeOffset = 60 + 0x0F000000;
    huge.gcodeOffset = 60 + 0x0F000000 + 100;
    GxBuilder noMagicNul;
    noMagicNul.magic = "xgcode 123456789"; // 16 bytes, no NUL

    const Case cases[] = {
        {"valid.gx", valid.build(), true, 0, 0, true},
        {"UPPER.GX", upper.build(), true, 0, 0, true},
        {"badmagic.gx", badMagic.build(), false, 0, 0, true},
        {"short.gx", valid.build().left(59), true, -1, -1, false},
        {"order.gx", outOfOrder.build(), true, 0, -1, false},
        {"huge.gx", huge.build(), true, 0, -1, false},
        {"fullmagic.gx", noMagicNul.build(), true, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = modelFile(c.name);
        writeFile(path.toStdString(), c.bytes.toStdString());
        EXPECT_EQ(CheckGxFile(path), c.checks);

        GxHeaderInfo info;
        memset(&info, 0xab, sizeof info);
        EXPECT_EQ(readGxHeader(path, &info), c.header);
        if (c.header == 0) {
            EXPECT_EQ(info.reserved, 0u);
            EXPECT_EQ(info.printTime, 3725u);
            EXPECT_EQ(info.RightEUse, 1500u);
            EXPECT_EQ(info.LeftEUse, 20u);
            EXPECT_EQ(info.t0Temperature, 210);
            EXPECT_EQ(info.t1Temperature, 215);
            EXPECT_EQ(info.platformTemperature, 60);
            EXPECT_EQ(info.spareWord40, 0x4040);
            EXPECT_EQ(info.spareWord42, 0x4242);
            EXPECT_EQ(info.spareByte56, 0x56);
            EXPECT_EQ(info.spareByte57, 0x57);
        } else {
            GxHeaderInfo zero;
            memset(&zero, 0, sizeof zero);
            EXPECT_EQ(memcmp(&info, &zero, sizeof info), 0) << "a failed read leaves the record zero";
        }

        const QString thumb = internalThumb(QFileInfo(path).completeBaseName());
        EXPECT_EQ(extractThumb(path), c.thumb);
        EXPECT_EQ(QFile::exists(thumb), c.thumb == 0);
        if (c.thumb == 0) {
            QImage image(thumb);
            ASSERT_FALSE(image.isNull());
            EXPECT_EQ(image.size(), QSize(8, 6));
            EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "black becomes transparent";
            EXPECT_EQ(image.pixel(1, 1), 0xff2080c0u);
        }
        EXPECT_EQ(!loadGxThumbnail(path, 100, 100).isNull(), c.preview);
    }
}

TEST(GxFile, SuffixDecidesForPlainGcodeAndCaseIsIgnored)
{
    SimRoot sim;
    EXPECT_TRUE(CheckGxFile(modelFile("missing.gcode")));
    EXPECT_TRUE(CheckGxFile(modelFile("missing.G")));
    EXPECT_FALSE(CheckGxFile(modelFile("missing.gx")));
    EXPECT_FALSE(CheckGxFile(modelFile("notes.txt")));
    GxHeaderInfo info;
    EXPECT_EQ(readGxHeader(modelFile("missing.gx"), &info), -1);
}

TEST(GxFile, PreviewPrefersTheLargeImageAndFallsBackToTheSmall)
{
    SimRoot sim;
    GxBuilder withLarge;
    GxBuilder smallOnly;
    smallOnly.large.clear();
    writeFile(modelFile("a.gx").toStdString(), withLarge.build().toStdString());
    writeFile(modelFile("b.gx").toStdString(), smallOnly.build().toStdString());

    // Fitted into 80 x 80 keeping the aspect ratio: 40 x 30 -> 80 x 60, 8 x 6 -> 80 x 60.
    QPixmap a = loadGxThumbnail(modelFile("a.gx"), 80, 80);
    QPixmap b = loadGxThumbnail(modelFile("b.gx"), 80, 80);
    ASSERT_FALSE(a.isNull());
    ASSERT_FALSE(b.isNull());
    EXPECT_EQ(a.toImage().pixel(40, 30), 0xffc08020u);
    EXPECT_EQ(b.toImage().pixel(40, 30), 0xff2080c0u);
    EXPECT_EQ(qAlpha(b.toImage().pixel(0, 0)), 0);
}

TEST(GxFile, BigThumbAndFileThumbPathsAndRemoval)
{
    SimRoot sim;
    GxBuilder gx;
    const QString path = modelFile("queue/cube.gx");
    writeFile(path.toStdString(), gx.build().toStdString());

    EXPECT_EQ(fileThumb(path), internalThumb("cube"));
    EXPECT_EQ(fileBigThumb(path), internalThumb("cube", "_big.png"));
    EXPECT_EQ(QImage(internalThumb("cube", "_big.png")).size(), QSize(40, 30));

    GxBuilder noLarge;
    noLarge.large.clear();
    writeFile(modelFile("flat.gx").toStdString(), noLarge.build().toStdString());
    EXPECT_EQ(extractBigThumb(modelFile("flat.gx")), -1);
    EXPECT_EQ(fileBigThumb(modelFile("flat.gx")), internalThumb("flat", "_big.png"));

    // A file on a USB disk gets its thumbnail in the disk directory.
    const QString usb = QString::fromStdString(sim.path("/media/sda1/part.gx"));
    QDir().mkpath(QFileInfo(usb).absolutePath());
    writeFile(usb.toStdString(), gx.build().toStdString());
    EXPECT_EQ(fileThumb(usb), qmsdk::Singleton<PathManager>::instance()->thumbDiskPath + "/part_thumb.png");

    writeFile(internalThumb("cube", ".png").toStdString(), "x");
    EXPECT_TRUE(removePrintFile(path));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(QFile::exists(internalThumb("cube")));
    EXPECT_FALSE(QFile::exists(internalThumb("cube", ".png")));
    EXPECT_TRUE(QFile::exists(internalThumb("cube", "_big.png"))) << "large thumbnails stay";

    writeFile(modelFile("plain.g").toStdString(), "G28\n");
    EXPECT_TRUE(removePrintFile(modelFile("plain.g")));
    EXPECT_FALSE(removePrintFile(modelFile("plain.g")));
}

TEST(GxFile, ThumbnailsAreExtractedOnWorkerThreads)
{
    SimRoot sim;
    GxBuilder gx;
    for (int i = 0; i < 4; ++i)
        writeFile(modelFile(QString("w%1.gx").arg(i)).toStdString(), gx.build().toStdString());
    int results[4] = {-2, -2, -2, -2};
    std::thread workers[4];
    for (int i = 0; i < 4; ++i)
        workers[i] = std::thread([&, i] { results[i] = extractThumb(modelFile(QString("w%1.gx").arg(i))); });
    for (auto& w : workers)
        w.join();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(results[i], 0);
        EXPECT_EQ(QImage(internalThumb(QString("w%1").arg(i))).size(), QSize(8, 6));
    }
}

TEST(GxFile, ThumbBytesAndHexText)
{
    SimRoot sim;
    GxBuilder gx;
    writeFile(modelFile("t.gx").toStdString(), gx.build().toStdString());
    QByteArray bytes;
    EXPECT_EQ(readThumbBytes(modelFile("t.gx"), bytes), 0);
    EXPECT_EQ(bytes, gx.small);
    EXPECT_EQ(readThumbBytes(modelFile("absent.gx"), bytes), -1);

    const unsigned char two[] = {10, 255};
    EXPECT_EQ(bytesToHexText(two, 2), "0x0aff");
    EXPECT_EQ(bytesToHexText(two, 0), "0x");
}

TEST(GxFile, ScaledPixmapIgnoresAspectRatio)
{
    SimRoot sim;
    const QString path = modelFile("pic.png");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(png(10, 10, 0xff00ff00u, false));
    f.close();
    EXPECT_EQ(loadScaledPixmap(path, 30, 12).size(), QSize(30, 12));
    EXPECT_TRUE(loadScaledPixmap(modelFile("none.png"), 30, 12).isNull());
}

TEST(GxFile, HostileLengthFailsWithoutAllocatingIt)
{
    SimRoot sim;
    GxBuilder huge; // a 240 MiB small image claimed by a file of a few hundred bytes
    huge.largeOffset = 60 + 0x0F000000;
    huge.gcodeOffset = 60 + 0x0F000000;
    const QString path = modelFile("hostile.gx");
    writeFile(path.toStdString(), huge.build().toStdString());

    // Leave the process 64 MiB of address space: a reader that allocated the
    // claimed length before checking it would fail here with bad_alloc.
    int thumb = 0, bytesResult = 0;
    QByteArray bytes;
    bool threw = false;
    {
        AddressBudget budget(64);
        try {
            thumb = extractThumb(path);
            bytesResult = readThumbBytes(path, bytes);
        } catch (...) {
            threw = true;
        }
    }
    EXPECT_FALSE(threw);
    EXPECT_EQ(thumb, -1);
    EXPECT_EQ(bytesResult, -1);
}

TEST(GxFile, PreviewDeclaringAnAbsurdSizeIsRefusedUndecoded)
{
    SimRoot sim;
    GxBuilder gx;
    gx.small = jpegDeclaring(25747, 65496);
    gx.large = gx.small;
    const QString path = modelFile("bomb.gx");
    writeBytes(path, gx.build());
    const QString picture = modelFile("bomb.jpeg");
    writeBytes(picture, gx.small);
    ASSERT_FALSE(jpeg(8, 8).isEmpty()); // the JPEG decoder is loaded before the budget

    int thumb = 0, big = 0;
    bool previewNull = false, pictureNull = false;
    {
        AddressBudget budget(256);
        thumb = extractThumb(path);
        big = extractBigThumb(path);
        previewNull = loadGxThumbnail(path, 170, 170).isNull();
        pictureNull = loadScaledPixmap(picture, 140, 140).isNull();
    }
    EXPECT_EQ(thumb, -1);
    EXPECT_EQ(big, -1);
    EXPECT_FALSE(QFile::exists(internalThumb("bomb")));
    EXPECT_TRUE(previewNull);
    EXPECT_TRUE(pictureNull);
}

// A camera-sized picture (4000x3000, 46 MiB decoded) is read at the size it
// is shown, within a budget that its full decode would not fit in.
TEST(GxFile, LargePreviewIsDecodedAtTheSizeShown)
{
    SimRoot sim;
    GxBuilder gx;
    gx.large = jpeg(4000, 3000);
    const QString path = modelFile("photo.gx");
    writeBytes(path, gx.build());
    const QString picture = modelFile("photo.jpeg");
    writeBytes(picture, gx.large);

    QPixmap preview, scaled;
    {
        AddressBudget budget(24);
        preview = loadGxThumbnail(path, 170, 170);
        scaled = loadScaledPixmap(picture, 140, 140);
    }
    EXPECT_EQ(preview.size(), QSize(170, 127));
    EXPECT_EQ(scaled.size(), QSize(140, 140));
    EXPECT_NEAR(QColor(preview.toImage().pixel(85, 60)).blue(), 0xa0, 8);
}

// A progressive picture keeps every coefficient of the whole frame and goes
// over all of them once per scan, whatever size it is read at: a few hundred
// bytes declaring 4096x4096 pixels took seconds on the GUI thread. Above the
// largest thumbnail's need such a picture is refused before decoding,
// wherever it comes from (the fuzzing seed of that kind too); the slicer's
// small picture of the same file is still read, and a progressive picture
// within the need is decoded as ever.
TEST(GxFile, ProgressivePictureAboveTheThumbnailsNeedIsRefusedUndecoded)
{
    SimRoot sim;
    GxBuilder gx;
    gx.large = progressiveJpegDeclaring(4096, 4096);
    ASSERT_LT(gx.large.size(), 1024);
    const QString path = modelFile("slow.gx");
    writeBytes(path, gx.build());
    const QString picture = modelFile("slow.jpeg");
    writeBytes(picture, gx.large);
    ASSERT_EQ(QImageReader(picture).size(), QSize(4096, 4096));
    const QString seed = modelFile("seed.gx");
    QFile::copy(QStringLiteral(ORVANE_SOURCE_DIR "/fuzz/corpus/gxfile/jpeg-progressive-4096x4096.gx"), seed);
    ASSERT_TRUE(QFile::exists(seed));

    EXPECT_TRUE(loadGxThumbnail(path, 170, 170).isNull());
    EXPECT_TRUE(loadScaledPixmap(picture, 140, 140).isNull());
    EXPECT_TRUE(loadGxThumbnail(seed, 170, 170).isNull());
    EXPECT_EQ(extractBigThumb(path), -1);
    EXPECT_FALSE(QFile::exists(internalThumb("slow", "_big.png")));
    // A slicer's own picture is kept at its size.
    EXPECT_EQ(extractThumb(path), 0);
    EXPECT_EQ(QImageReader(internalThumb("slow")).size(), QSize(8, 6));

    // Within the need (the largest thumbnail, 512 x 512) a progressive
    // picture is shown.
    const QString fits = modelFile("fits.jpeg");
    writeBytes(fits, progressiveJpegDeclaring(512, 512));
    EXPECT_EQ(loadScaledPixmap(fits, 140, 140).size(), QSize(140, 140));
}

} // namespace
