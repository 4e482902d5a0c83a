// orvane-vnctap: taps the program's VNC screen at one point (a press and a
// release of the left button), holds the press (a long press) or drags it to
// a second point (a swipe), for a newcomer without a VNC viewer or for a
// script; returns once the program has received the whole gesture.
#include <QCoreApplication>
#include <QStringList>
#include <QThread>
#include <cmath>
#include <cstdio>

#include "VncClient.h"

namespace {

const char kUsage[] =
    "usage: orvane-vnctap [--host H] [--port P] [--wait SECONDS] [--turn]\n"
    "                     [--hold SECONDS] [--to X2 Y2] X Y\n"
    "\n"
    "Taps the program's VNC screen at X Y (pixels from the top left corner of\n"
    "the screen as a VNC viewer shows it).\n"
    "\n"
    "  --hold SECONDS    keep the finger down that long before lifting it: a\n"
    "                    long press (1 selects a file, 5 closes the newest popup)\n"
    "  --to X2 Y2        drag the finger to X2 Y2 before lifting it there: a\n"
    "                    swipe (more than 20 pixels across turns a page)\n"
    "  --host H          VNC server address (default 127.0.0.1)\n"
    "  --port P          VNC server port (default 5900)\n"
    "  --wait SECONDS    keep trying while no server answers (default 20)\n"
    "  --turn            X Y are read on the upright picture (orvane-vncshot\n"
    "                    --turn): the panel is mounted upside down\n"
    "  -h, --help        show this help\n";

// Accepts only integers of zero or more, so "-3" and "abc" both fail. The upper bound is checked
// against the screen once connected.
bool number(const QString& text, int* value)
{
    bool ok = false;
    *value = text.toInt(&ok);
    return ok && *value >= 0;
}

// The points a dragged finger passes, a few pixels apart, ending at the end.
QList<QPoint> dragPath(QPoint from, QPoint to)
{
    // The number of steps is the distance divided by 8, rounded up, and at least 1. From 0,0 to
    // 30,40 (50 pixels) that gives 7 steps. The first point is 4,5, because integer division
    // rounds down, and the last is exactly 30,40. The start point is not included.
    const int steps = qMax(1, int(std::ceil(std::hypot(to.x() - from.x(), to.y() - from.y()) / 8.0)));
    QList<QPoint> path;
    for (int i = 1; i <= steps; ++i)
        path << QPoint(from.x() + (to.x() - from.x()) * i / steps, from.y() + (to.y() - from.y()) * i / steps);
    return path;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QString host = QStringLiteral("127.0.0.1");
    int port = 5900;
    int waitSeconds = 20;
    bool turn = false;
    double holdSeconds = 0;
    QStringList point;
    QStringList end;
    const QStringList args = app.arguments();
    // Plain arguments collect into point in order. Their count and form are only checked after the
    // loop.
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "-h" || args[i] == "--help") {
            fputs(kUsage, stdout);
            return 0;
        } else if (args[i] == "--host" && i + 1 < args.size()) {
            host = args[++i];
        } else if (args[i] == "--port" && i + 1 < args.size()) {
            port = args[++i].toInt();
        } else if (args[i] == "--wait" && i + 1 < args.size()) {
            waitSeconds = args[++i].toInt();
        } else if (args[i] == "--turn") {
            turn = true;
        } else if (args[i] == "--hold" && i + 1 < args.size()) {
            bool ok = false;
            holdSeconds = args[++i].toDouble(&ok);
            // A hold must be a number from 0 to 600 seconds. 1.5 becomes a 1500 ms sleep below.
            if (!ok || holdSeconds < 0 || holdSeconds > 600) {
                fputs(kUsage, stderr);
                return 2;
            }
        } else if (args[i] == "--to" && i + 2 < args.size()) {
            end << args[i + 1] << args[i + 2];
            i += 2;
        } else if (args[i].startsWith('-')) {
            fputs(kUsage, stderr);
            return 2;
        } else {
            point << args[i];
        }
    }
    int x = 0, y = 0, x2 = 0, y2 = 0;
    // Exactly two coordinates are needed. The end point is only checked when --to was given.
    if (point.size() != 2 || !number(point[0], &x) || !number(point[1], &y)
        || (!end.isEmpty() && (!number(end[0], &x2) || !number(end[1], &y2)))) {
        fputs(kUsage, stderr);
        return 2;
    }

    VncClient vnc;
    if (!vnc.open(host, port, waitSeconds)) {
        fprintf(stderr, "orvane-vnctap: %s\n", qPrintable(vnc.error()));
        return 1;
    }
    QList<QPoint> points = {QPoint(x, y)};
    if (!end.isEmpty())
        points << QPoint(x2, y2);
    // Points are checked as typed and then turned in place through the reference. A turned point
    // of an in-range point stays on the screen.
    for (QPoint& p : points) {
        if (p.x() >= vnc.width() || p.y() >= vnc.height()) {
            fprintf(stderr, "orvane-vnctap: %d %d is outside the %dx%d screen\n", p.x(), p.y(), vnc.width(),
                    vnc.height());
            return 2;
        }
        if (turn)
            p = turnedPoint(p, vnc.width(), vnc.height());
    }
    // Without --to, at and last are the same point: there is no drag, and the release comes where
    // the press was.
    const QPoint at = points.first();
    const QPoint last = points.last();
    // The press reaches the program before the hold starts to count.
    bool ok = vnc.pointer(at.x(), at.y(), 1) && vnc.sync();
    if (ok && holdSeconds > 0)
        QThread::msleep(static_cast<unsigned long>(holdSeconds * 1000));
    // Every drag step keeps the button held. Once one pointer() fails, ok stays false and the rest
    // are skipped.
    if (ok && last != at)
        for (const QPoint& p : dragPath(at, last))
            ok = ok && vnc.pointer(p.x(), p.y(), 1);
    // The release, then a sync, so the tool exits only after the program has received the whole
    // gesture.
    ok = ok && vnc.pointer(last.x(), last.y(), 0) && vnc.sync();
    if (!ok) {
        fprintf(stderr, "orvane-vnctap: %s\n", qPrintable(vnc.error()));
        return 1;
    }
    // The message names the gesture: a drag when the end differs, a hold when --hold was given,
    // otherwise a tap.
    if (last != at)
        printf("dragged %d %d to %d %d\n", at.x(), at.y(), last.x(), last.y());
    else
        printf("%s %d %d\n", holdSeconds > 0 ? "held" : "tapped", at.x(), at.y());
    return 0;
}
