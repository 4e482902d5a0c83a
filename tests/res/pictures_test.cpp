// The compiled-in picture set: every picture of the list is in the resource
// file at its listed size and is not blank, derived faces really differ from
// their normal face, names kept out stay out, and every picture path written
// in the program's sources resolves. Also draws the contact sheet of the
// whole set (res/contact_sheet.png in the build tree) for review by eye.
#include <gtest/gtest.h>

#include "OrvaneResources.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

namespace ORVANE_TEST_UNIT {

struct Picture {
    QString name; // "icon/back"
    QSize size;
};

struct PictureList {
    QList<Picture> pictures;
    QStringList absent;
};

PictureList readPictureList()
{
    PictureList list;
    QFile f(QStringLiteral(ORVANE_SOURCE_DIR "/res/pictures.txt"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).section('#', 0, 0).trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith('-')) {
            list.absent << line.mid(1);
            continue;
        }
        const QStringList p = line.split(' ', Qt::SkipEmptyParts);
        EXPECT_EQ(p.size(), 3) << line.toStdString();
        if (p.size() == 3)
            list.pictures.append({p[0], QSize(p[1].toInt(), p[2].toInt())});
    }
    return list;
}

// Fraction of pixels with any coverage.
double inkFraction(const QImage& img)
{
    const QImage a = img.convertToFormat(QImage::Format_ARGB32);
    qint64 n = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            n += qAlpha(line[x]) > 0;
    }
    return double(n) / (a.width() * a.height());
}

// A reference to a picture found in a source file.
struct Reference {
    QString file;
    QString path;   // as written, e.g. ":/icon/back" or ":/icon/top_icon"
    bool partial;   // completed at run time (followed by "+", or holds %1)
};

// The picture references in the C++ sources under dir: ":/bg/..." and
// ":/icon/..." literals, and names passed as literals to iconResourcePath /
// bgResourcePath.
QList<Reference> scanSources(const QString& dir)
{
    static const QRegularExpression literal(
        QStringLiteral(R"re("(:/(?:bg|icon)/[^"\\]*)"(\s*\)?\s*\+)?)re"));
    static const QRegularExpression byName(
        QStringLiteral(R"re((icon|bg)ResourcePath\s*\(\s*"([^"\\]*)"\s*\)?\s*(\+)?)re"));
    QList<Reference> refs;
    QDirIterator it(dir, {"*.cpp", "*.h", "*.hpp", "*.cc"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = literal.globalMatch(text); m.hasNext();) {
            const auto g = m.next();
            const QString path = g.captured(1);
            refs.append({file, path, !g.captured(2).isEmpty() || path.contains('%') || path.endsWith('/')});
        }
        for (auto m = byName.globalMatch(text); m.hasNext();) {
            const auto g = m.next();
            const QString path = ":/" + g.captured(1) + "/" + g.captured(2);
            refs.append({file, path, !g.captured(3).isEmpty() || path.contains('%') || path.endsWith('/')});
        }
    }
    return refs;
}

// Whether the reference names a picture of the set (a partial one: at least
// one picture of the set starts with, or matches, it).
bool resolves(const Reference& r, const QStringList& setPaths)
{
    if (!r.partial)
        return QFile::exists(r.path) && QImage(r.path).width() > 0;
    // fixed parts must match as written; each %N stands for any name part
    QStringList parts;
    for (const QString& part : r.path.split(QRegularExpression(QStringLiteral(R"(%\d)"))))
        parts << QRegularExpression::escape(part);
    const QRegularExpression re("^" + parts.join(QStringLiteral("[^/]+")));
    for (const QString& p : setPaths)
        if (re.match(p).hasMatch())
            return true;
    return false;
}

QStringList unresolved(const QList<Reference>& refs, const PictureList& list)
{
    QStringList setPaths;
    for (const Picture& p : list.pictures)
        setPaths << ":/" + p.name;
    QStringList bad;
    for (const Reference& r : refs) {
        if (list.absent.contains(r.path.mid(2)))
            continue; // named by the program, deliberately not in the set
        if (!resolves(r, setPaths))
            bad << QFileInfo(r.file).fileName() + ": " + r.path;
    }
    return bad;
}

TEST(Pictures, LinkingTheLibraryRegistersThePictures)
{
    // no explicit call: the library registers its data before main()
    EXPECT_TRUE(QFile::exists(":/icon/back"));
    EXPECT_EQ(QImage(":/bg/bg").size(), QSize(1024, 600));
    // the explicit call may come on top, any number of times
    orvane::initResources();
    orvane::initResources();
    EXPECT_EQ(QImage(":/icon/progressbarTemp").size(), QSize(104, 104));
}

TEST(Pictures, EveryListedPictureIsCompiledInAtItsSize)
{
    const PictureList list = readPictureList();
    ASSERT_GT(list.pictures.size(), 250);
    for (const Picture& p : list.pictures) {
        const QString path = ":/" + p.name;
        SCOPED_TRACE(path.toStdString());
        ASSERT_TRUE(QFile::exists(path));
        const QImage img(path);
        ASSERT_FALSE(img.isNull());
        EXPECT_EQ(img.size(), p.size);
        EXPECT_TRUE(img.hasAlphaChannel());
        // a face that rendered to nothing is a broken drawing
        EXPECT_GT(inkFraction(img), 0.005);
    }
}

TEST(Pictures, NamesKeptOutOfTheSetAreAbsent)
{
    const PictureList list = readPictureList();
    ASSERT_FALSE(list.absent.isEmpty());
    for (const QString& name : list.absent) {
        EXPECT_FALSE(QFile::exists(":/" + name)) << name.toStdString();
        EXPECT_TRUE(QImage(":/" + name).isNull()) << name.toStdString();
    }
}

TEST(Pictures, PressedDisabledAndHighlightedFacesDifferFromTheNormalFace)
{
    const PictureList list = readPictureList();
    QStringList names;
    for (const Picture& p : list.pictures)
        names << p.name;
    int pairs = 0;
    for (const QString& name : names) {
        for (const char* suffix : {"_press", "_disable", "_c", "_d", "_h"}) {
            if (!name.endsWith(suffix))
                continue;
            QString normal = name.left(name.size() - int(strlen(suffix)));
            if (!names.contains(normal))
                continue; // e.g. start_press: a face of its own, no normal face
            ++pairs;
            const QImage a = QImage(":/" + normal).convertToFormat(QImage::Format_ARGB32);
            const QImage b = QImage(":/" + name).convertToFormat(QImage::Format_ARGB32);
            EXPECT_NE(a, b) << name.toStdString() << " looks the same as " << normal.toStdString();
        }
    }
    EXPECT_GT(pairs, 80);
}

TEST(Pictures, DisabledFacesAreDimmerThanNormalFaces)
{
    const PictureList list = readPictureList();
    auto brightness = [](const QImage& src) {
        const QImage a = src.convertToFormat(QImage::Format_ARGB32);
        double sum = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb c = a.pixel(x, y);
                sum += qAlpha(c) / 255.0 * qGray(c);
            }
        return sum / (a.width() * a.height());
    };
    int compared = 0;
    for (const Picture& p : list.pictures) {
        for (const char* suffix : {"_disable", "_d"}) {
            if (!p.name.endsWith(suffix))
                continue;
            const QString normal = p.name.left(p.name.size() - int(strlen(suffix)));
            if (!QFile::exists(":/" + normal))
                continue;
            ++compared;
            EXPECT_LT(brightness(QImage(":/" + p.name)), brightness(QImage(":/" + normal))) << p.name.toStdString();
        }
    }
    EXPECT_GE(compared, 20);
}

TEST(Pictures, SourceScanFindsUnresolvedPaths)
{
    // The scanner itself, on a small source tree with good and bad names.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkpath("ui");
    QFile f(dir.path() + "/ui/Screen.cpp");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"src(
        ImageItem back(":/icon/back", ":/icon/back_press", "");
        ImageItem bad(":/icon/no_such_picture");
        QString top = QString(":/icon/top_icon") + QString::number(j);
        QString wifi = QString(":/icon/wifi_dbm_key_%1").arg(n);
        QString nope = QString(":/icon/nothing_like_this_%1").arg(n);
        QString file = iconResourcePath("file_g");
        QString missing = iconResourcePath("fileHuge_g");
        QString bg = bgResourcePath("listbg");
        QString chosen = ":/icon/choose_c";
    )src");
    f.close();
    const QList<Reference> refs = scanSources(dir.path());
    EXPECT_EQ(refs.size(), 10);
    const QStringList bad = unresolved(refs, readPictureList());
    EXPECT_EQ(bad.join(" | ").toStdString(),
              "Screen.cpp: :/icon/no_such_picture | Screen.cpp: :/icon/nothing_like_this_%1 | "
              "Screen.cpp: :/icon/fileHuge_g");
}

TEST(Pictures, EveryPicturePathInTheSourcesResolves)
{
    const QList<Reference> refs = scanSources(QStringLiteral(ORVANE_SOURCE_DIR "/src"));
    ::testing::Test::RecordProperty("references", int(refs.size()));
    const QStringList bad = unresolved(refs, readPictureList());
    EXPECT_TRUE(bad.isEmpty()) << bad.join('\n').toStdString();
}

// Draws pictures [first, first + count) of the list on a checkerboard, with
// their names, 12 to a row; large pictures are scaled down to fit a cell.
QImage contactSheet(const QList<Picture>& pictures, int first, int count)
{
    const int cell = 130, label = 16, cols = 12;
    const int rows = (count + cols - 1) / cols;
    QImage sheet(cols * cell, rows * (cell + label), QImage::Format_ARGB32);
    sheet.fill(QColor(36, 40, 48));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont font("DejaVu Sans");
    font.setPixelSize(10);
    p.setFont(font);
    for (int k = 0; k < count; ++k) {
        const Picture& pic = pictures[first + k];
        const QRect box((k % cols) * cell, (k / cols) * (cell + label), cell, cell);
        for (int y = box.top(); y < box.bottom(); y += 10)
            for (int x = box.left(); x < box.right(); x += 10)
                p.fillRect(x, y, 10, 10, ((x + y) / 10) % 2 ? QColor(52, 56, 64) : QColor(44, 48, 56));
        const QImage img(":/" + pic.name);
        const QSize room = box.size() - QSize(6, 6);
        const QSize shown = (img.width() <= room.width() && img.height() <= room.height())
            ? img.size() : img.size().scaled(room, Qt::KeepAspectRatio);
        p.drawImage(QRect(box.center() - QPoint(shown.width() / 2, shown.height() / 2), shown), img);
        p.setPen(QColor(220, 226, 235));
        p.drawText(QRect(box.left(), box.bottom(), cell, label), Qt::AlignCenter,
                   p.fontMetrics().elidedText(pic.name.section('/', 1), Qt::ElideMiddle, cell - 4));
    }
    return sheet;
}

TEST(Pictures, ContactSheet)
{
    // The whole set on one sheet, and the same in pages of 72 for review.
    const PictureList list = readPictureList();
    const QString dir = QStringLiteral(ORVANE_BINARY_DIR "/res");
    QDir().mkpath(dir);
    const QImage whole = contactSheet(list.pictures, 0, list.pictures.size());
    ASSERT_TRUE(whole.save(dir + "/contact_sheet.png"));
    EXPECT_EQ(QImage(dir + "/contact_sheet.png").size(), whole.size());
    for (int first = 0, page = 1; first < list.pictures.size(); first += 72, ++page) {
        const int n = std::min(72, int(list.pictures.size()) - first);
        ASSERT_TRUE(contactSheet(list.pictures, first, n).save(dir + QString("/contact_sheet_%1.png").arg(page)));
    }
}

} // namespace
