// orvane-vncshot: saves what the program shows on its VNC screen (Qt's VNC
// platform, see scripts/run) as a PNG: one full frame in raw encoding.
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "VncClient.h"

namespace {

// Printed on stdout with exit 0 for --help. It is printed on stderr with exit 2 for an unknown
// option or when the output path is missing or given twice.
const char kUsage[] =
    "usage: orvane-vncshot [--host H] [--port P] [--wait SECONDS] [--turn] OUT.png\n"
    "\n"
    "Saves the program's VNC screen as a PNG picture.\n"
    "\n"
    "  --host H          VNC server address (default 127.0.0.1)\n"
    "  --port P          VNC server port (default 5900)\n"
    "  --wait SECONDS    keep trying while no server answers (default 20)\n"
    "  --turn            turn the picture by 180 degrees: the printer's panel is\n"
    "                    mounted upside down, so its screen is too; --turn shows\n"
    "                    it upright\n"
    "  -h, --help        show this help\n";

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QString host = QStringLiteral("127.0.0.1");
    int port = 5900;
    int waitSeconds = 20;
    bool turn = false;
    QString out;
    const QStringList args = app.arguments();
    // An option that takes a value only matches when a value follows it. A trailing "--port"
    // therefore falls through to the dash branch and ends with the usage text.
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
        } else if (args[i].startsWith('-') || !out.isEmpty()) {
            fputs(kUsage, stderr);
            return 2;
        } else {
            out = args[i];
        }
    }
    if (out.isEmpty()) {
        fputs(kUsage, stderr);
        return 2;
    }

    VncClient vnc;
    QImage image;
    // Whichever call failed has left its reason in vnc.error().
    if (!vnc.open(host, port, waitSeconds) || !vnc.grab(&image)) {
        fprintf(stderr, "orvane-vncshot: %s\n", qPrintable(vnc.error()));
        return 1;
    }
    // Flipping both axes turns the picture by 180 degrees. Pixel 0,0 moves to width-1,height-1,
    // the same mapping turnedPoint applies to taps.
    if (turn)
        image = image.mirrored(true, true);
    if (!image.save(out, "PNG")) {
        fprintf(stderr, "orvane-vncshot: cannot write %s\n", qPrintable(out));
        return 1;
    }
    // Reports the size the server announced, for example "shot.png: 800x480".
    printf("%s: %dx%d\n", qPrintable(out), vnc.width(), vnc.height());
    return 0;
}
