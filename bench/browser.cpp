// The file browser on a large internal folder: the time from the tap that
// opens it to its first page drawn, the time from a page-turn tap to the next
// page drawn, and the memory they take, on the offscreen platform. The
// folder holds N ".gx" files with pictures (made by the bench, default 1000).
// Memory is the process's resident size after the first page and after
// turning through every page, for this folder and for one a tenth its size:
// it should follow the page, not the folder.
// Usage: bench_browser [N]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsView>
#include <QGraphicsWidget>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

#include "../tests/support/GxFixture.h"
#include "FileListWidget.h"
#include "GraphicsScene.h"
#include "ImageItem.h"
#include "PathManager.h"
#include "qmsdk/Singleton.h"
#include "BenchKit.h"

namespace {

long residentKib()
{
    long pages = 0, resident = 0;
    FILE* f = fopen("/proc/self/statm", "r");
    if (f) {
        if (fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Draws the scene as the panel would show it.
void draw(GraphicsScene& scene, QImage& frame)
{
    QPainter painter(&frame);
    scene.render(&painter, QRectF(0, 0, 1024, 600), QRectF(0, 0, 1024, 600));
}

void tap(GraphicsScene& scene, const QGraphicsItem* item)
{
    QGraphicsView* view = scene.view();
    const QPoint local = view->mapFromScene(item->mapToScene(item->boundingRect().center()));
    const QPoint global = view->viewport()->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &release);
}

struct Run {
    double firstPageMs = 0;
    std::vector<double> turnMs;
    long kibBefore = 0, kibFirst = 0, kibAll = 0;
};

Run browse(GraphicsScene& scene, QGraphicsWidget* root, const QString& dir)
{
    Run run;
    QImage frame(1024, 600, QImage::Format_ARGB32);
    run.kibBefore = residentKib();
    QElapsedTimer clock;
    clock.start();
    // The tap on the storage tile creates the browser; its listing arrives
    // from the worker thread.
    auto* w = new FileListWidget(dir, root);
    w->setGeometry(QRectF(0, 50, 1024, 480));
    bool shown = false;
    QObject::connect(w, &FileListWidget::sig_pageShown, [&shown] { shown = true; });
    while (!shown)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    draw(scene, frame);
    run.firstPageMs = clock.nsecsElapsed() / 1e6;
    run.kibFirst = residentKib();

    while (w->currentPage() < w->pageCount() - 1) {
        clock.restart();
        tap(scene, w->nextButton());
        draw(scene, frame);
        run.turnMs.push_back(clock.nsecsElapsed() / 1e6);
    }
    run.kibAll = residentKib();
    delete w;
    return run;
}

void report(const char* what, int files, const Run& r)
{
    std::vector<double> t = r.turnMs;
    std::sort(t.begin(), t.end());
    double sum = 0;
    for (double v : t)
        sum += v;
    printf("%s (%d files): first page %.1f ms; page turn mean %.1f ms, median %.1f ms, max %.1f ms over %zu turns\n",
           what, files, r.firstPageMs, t.empty() ? 0 : sum / t.size(), t.empty() ? 0 : t[t.size() / 2],
           t.empty() ? 0 : t.back(), t.size());
    printf("    resident memory: +%ld KiB for the first page, +%ld KiB after every page\n", r.kibFirst - r.kibBefore,
           r.kibAll - r.kibBefore);
}

void makeFolder(const QString& dir, int files)
{
    QDir().mkpath(dir);
    const QByteArray gcode = gxfixture::slicedGcode();
    for (int i = 0; i < files; ++i) {
        const QColor colour = QColor::fromHsv((i * 37) % 360, 160, 220);
        QFile f(QString("%1/model_%2.gx").arg(dir).arg(i, 4, 10, QChar('0')));
        f.open(QIODevice::WriteOnly);
        f.write(gxfixture::gxFile(gcode, 600 + i, 1000 + i, colour));
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (bench::answersHelp(argc, argv,
                           "Usage: bench_browser [N]\nOpens an internal folder of N .gx files (default 1000) in the file browser on the offscreen\nplatform and reports the time to its first page, each page turn and the memory they take.\n"))
        return 0;
    const int files = argc > 1 ? std::atoi(argv[1]) : 1000;
    char tmpl[] = "/tmp/orvane-bench-XXXXXX";
    if (!mkdtemp(tmpl))
        return 1;
    const QString root = QString::fromLatin1(tmpl);
    QDir().mkpath(root + "/data/log");
    setenv("ORVANE_ROOT", tmpl, 1);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("FONTCONFIG_FILE"))
        qputenv("FONTCONFIG_FILE", ORVANE_SOURCE_DIR "/etc/fonts.conf");
    QApplication app(argc, argv);

    PathManager* paths = qmsdk::Singleton<PathManager>::instance();
    const QString big = paths->modelPath;
    const QString small = paths->modelPath + "/small";
    makeFolder(big, files);
    makeFolder(small, files / 10);

    GraphicsScene scene(1024, 600);
    auto* top = new QGraphicsWidget();
    scene.addItem(top);
    scene.showView();
    QCoreApplication::processEvents();

    // A first pass warms the caches as a running printer's would be.
    browse(scene, top, small);
    const Run smallRun = browse(scene, top, small);
    const Run bigRun = browse(scene, top, big);
    report("internal storage", files / 10, smallRun);
    report("internal storage", files, bigRun);
    QDir(root).removeRecursively();
    return 0;
}
