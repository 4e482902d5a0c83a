// orvane-vnctap: taps the program's VNC screen at one point (a press and a
// release of the left button), for a newcomer without a VNC viewer or for a
// script; returns once the program has received the tap.
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "VncClient.h"

namespace {

const char kUsage[] =
    "usage: orvane-vnctap [--host H] [--port P] [--wait SECONDS] [--turn] X Y\n"
    "\n"
    "Taps the program's VNC screen at X Y (pixels from the top left corner of\n"
    "the screen as a VNC viewer shows it).\n"
    "\n"
    "  --host H          VNC server address (default 127.0.0.1)\n"
    "  --port P          VNC server port (default 5900)\n"
    "  --wait SECONDS    keep trying while no server answers (default 20)\n"
    "  --turn            X Y are read on the upright picture (orvane-vncshot\n"
    "                    --turn): the panel is mounted upside down\n"
    "  -h, --help        show this help\n";

bool number(const QString& text, int* value)
{
    bool ok = false;
    *value = text.toInt(&ok);
    return ok && *value >= 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QString host = QStringLiteral("127.0.0.1");
    int port = 5900;
    int waitSeconds = 20;
    bool turn = false;
    QStringList point;
    const QStringList args = app.arguments();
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
        } else if (args[i].startsWith('-')) {
            fputs(kUsage, stderr);
            return 2;
        } else {
            point << args[i];
        }
    }
    int x = 0, y = 0;
    if (point.size() != 2 || !number(point[0], &x) || !number(point[1], &y)) {
        fputs(kUsage, stderr);
        return 2;
    }

    VncClient vnc;
    if (!vnc.open(host, port, waitSeconds)) {
        fprintf(stderr, "orvane-vnctap: %s\n", qPrintable(vnc.error()));
        return 1;
    }
    if (x >= vnc.width() || y >= vnc.height()) {
        fprintf(stderr, "orvane-vnctap: %d %d is outside the %dx%d screen\n", x, y, vnc.width(), vnc.height());
        return 2;
    }
    QPoint at(x, y);
    if (turn)
        at = turnedPoint(at, vnc.width(), vnc.height());
    if (!vnc.pointer(at.x(), at.y(), 1) || !vnc.pointer(at.x(), at.y(), 0) || !vnc.sync()) {
        fprintf(stderr, "orvane-vnctap: %s\n", qPrintable(vnc.error()));
        return 1;
    }
    printf("tapped %d %d\n", at.x(), at.y());
    return 0;
}
