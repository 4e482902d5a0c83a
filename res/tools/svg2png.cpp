// Build tool: renders the picture set's SVG sources to PNGs of the sizes the
// picture list gives and writes the resource collection file that compiles
// them in under their extension-less names (":/icon/back", ":/bg/bg").
//
//   orvane_svg2png <pictures.txt> <svg dir> <out dir> <out .qrc>
//
// pictures.txt: "<folder>/<name> <width> <height>" per line, "#" comments,
// "-<folder>/<name>" for names deliberately not in the set (skipped here).
//
// A picture whose SVG is missing or does not parse fails the build: a face
// that silently comes out empty is worse than a broken build.
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QTextStream>
#include <cstdio>

namespace {

struct Entry {
    QString name;
    int width = 0;
    int height = 0;
};

bool readList(const QString& path, QList<Entry>* out)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "svg2png: cannot open %s\n", qPrintable(path));
        return false;
    }
    int lineNo = 0;
    while (!f.atEnd()) {
        ++lineNo;
        QString line = QString::fromUtf8(f.readLine());
        line = line.section('#', 0, 0).trimmed();
        if (line.isEmpty() || line.startsWith('-'))
            continue; // a name kept out of the set on purpose
        const QStringList parts = line.split(' ', Qt::SkipEmptyParts);
        bool okW = false, okH = false;
        Entry e;
        if (parts.size() == 3) {
            e.name = parts[0];
            e.width = parts[1].toInt(&okW);
            e.height = parts[2].toInt(&okH);
        }
        if (!okW || !okH || e.width <= 0 || e.height <= 0 || e.name.contains("..")) {
            std::fprintf(stderr, "svg2png: %s:%d: bad line\n", qPrintable(path), lineNo);
            return false;
        }
        out->append(e);
    }
    return true;
}

bool writeFile(const QString& path, const QByteArray& data)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(data);
    return f.commit();
}

} // namespace

int main(int argc, char** argv)
{
    // SVG text needs fonts, hence a GUI application; no screen is used.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 5 && qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // a private runtime directory in the build tree keeps Qt quiet
        const QString runtime = QString::fromLocal8Bit(argv[3]) + "/.runtime";
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    }
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: orvane_svg2png <pictures.txt> <svg dir> <out dir> <out .qrc>\n");
        return 2;
    }
    QList<Entry> entries;
    if (!readList(args[1], &entries))
        return 1;
    const QDir svgDir(args[2]);
    const QDir outDir(args[3]);
    const QString qrcPath = args[4];
    const QDir qrcDir = QFileInfo(qrcPath).absoluteDir();

    QByteArray qrc;
    QTextStream qs(&qrc);
    qs << "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
    int failures = 0;
    for (const Entry& e : entries) {
        const QString svgPath = svgDir.filePath(e.name + ".svg");
        QSvgRenderer renderer(svgPath);
        if (!renderer.isValid()) {
            std::fprintf(stderr, "svg2png: %s: missing or invalid SVG\n", qPrintable(svgPath));
            ++failures;
            continue;
        }
        QImage img(e.width, e.height, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        {
            QPainter p(&img);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            renderer.render(&p, QRectF(0, 0, e.width, e.height));
        }
        const QString pngPath = outDir.filePath(e.name + ".png");
        QDir().mkpath(QFileInfo(pngPath).absolutePath());
        QByteArray png;
        {
            QBuffer buf(&png);
            buf.open(QIODevice::WriteOnly);
            img.convertToFormat(QImage::Format_ARGB32).save(&buf, "PNG");
        }
        if (!writeFile(pngPath, png)) {
            std::fprintf(stderr, "svg2png: cannot write %s\n", qPrintable(pngPath));
            ++failures;
            continue;
        }
        qs << "  <file alias=\"" << e.name << "\">" << qrcDir.relativeFilePath(pngPath) << "</file>\n";
    }
    qs << "</qresource>\n</RCC>\n";
    qs.flush();
    if (failures)
        return 1;
    if (!writeFile(qrcPath, qrc)) {
        std::fprintf(stderr, "svg2png: cannot write %s\n", qPrintable(qrcPath));
        return 1;
    }
    return 0;
}
