// orvane-mjpgsim: the simulated machine's camera daemon, started where the
// printer starts mjpg_streamer and with its arguments:
//
//   mjpg_streamer -i "input_uvc.so -r WxH -f FPS"
//                 -o "output_file.so -f DIR -d MS -s N" -o "output_http.so [-p PORT] -w WWW"
//
// It draws frames of a moving test picture (real JPEG, W x H), keeps the
// newest N of them in DIR (one every MS milliseconds, names containing
// ".jpg", each written whole before it appears), and serves "/?action=snapshot"
// (one frame) and "/?action=stream" (multipart MJPEG) on 127.0.0.1:PORT
// (8080). Paths are the printer's: they land under $ORVANE_ROOT, which must be
// set. It writes $ORVANE_ROOT/run/mjpg_streamer.pid and ends on SIGTERM or when
// its root is removed.
#include <csignal>
#include <cstdio>
#include <unistd.h>
#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPointer>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <sys/socket.h>

namespace {

// Self-pipe: the signal handler only writes one byte, and a QSocketNotifier on the read end turns
// it into a quit inside the event loop.
int g_signalPipe[2];

void onSignal(int) { (void)!write(g_signalPipe[1], "x", 1); }

// Defaults apply when an argument leaves a value out. dir stays empty unless output_file gives -f,
// and with no dir no ring is written.
struct Options {
    int width = 640, height = 480, fps = 10;
    QString dir;
    int delayMs = 1000, ringSize = 20;
    int port = 8080;
};

// Splits one plugin's argument text at blanks.
QStringList words(const QString& text) { return text.split(QLatin1Char(' '), Qt::SkipEmptyParts); }

bool parse(const QStringList& args, Options& o)
{
    // Arguments come in pairs: an option (-i or -o, not checked) and its plugin text. w[0] is the
    // plugin name and the rest is read as key/value pairs, so "input_uvc.so -r 1280x720 -f 15"
    // gives 1280, 720 and 15 fps. Keys such as -w are skipped.
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const QStringList w = words(args[i + 1]);
        if (w.isEmpty())
            return false;
        for (int k = 1; k + 1 < w.size(); k += 2) {
            const QString& key = w[k];
            const QString& value = w[k + 1];
            if (w[0].startsWith("input_uvc") && key == "-r") {
                const QStringList wh = value.split('x');
                if (wh.size() == 2) {
                    o.width = wh[0].toInt();
                    o.height = wh[1].toInt();
                }
            } else if (w[0].startsWith("input_uvc") && key == "-f") {
                o.fps = value.toInt();
            } else if (w[0].startsWith("output_file") && key == "-f") {
                o.dir = value;
            } else if (w[0].startsWith("output_file") && key == "-d") {
                o.delayMs = value.toInt();
            } else if (w[0].startsWith("output_file") && key == "-s") {
                o.ringSize = value.toInt();
            } else if (w[0].startsWith("output_http") && key == "-p") {
                o.port = value.toInt();
            }
        }
    }
    // toInt gives 0 for text that is not a number, so a malformed -r, -f, -d or -s fails here; the
    // port is not checked.
    return o.width > 0 && o.height > 0 && o.fps > 0 && o.delayMs > 0 && o.ringSize > 0;
}

class Camera : public QObject {
public:
    Camera(const Options& o, const QString& root) : m_o(o), m_root(root)
    {
        if (!o.dir.isEmpty()) {
            // dir is the printer's absolute path, so it is appended to the root: /tmp/cam under /r
            // becomes /r/tmp/cam.
            m_ring = root + o.dir;
            QDir().mkpath(m_ring);
        }
        connect(&m_frameTimer, &QTimer::timeout, this, [this] { nextFrame(); });
        // One frame every 1000/fps milliseconds (100 ms at 10 fps). The file timer runs on its own
        // at delayMs, so each ring picture is the newest frame at that moment.
        m_frameTimer.start(1000 / m_o.fps);
        connect(&m_fileTimer, &QTimer::timeout, this, [this] { writeRingPicture(); });
        m_fileTimer.start(m_o.delayMs);
        connect(&m_server, &QTcpServer::newConnection, this, [this] { accept(); });
        if (!m_server.listen(QHostAddress::LocalHost, quint16(m_o.port)))
            fprintf(stderr, "orvane-mjpgsim: HTTP port %d: %s\n", m_o.port, qPrintable(m_server.errorString()));
        // A first frame and ring picture are made at once, so a snapshot requested before the
        // first timeout already gets a picture.
        nextFrame();
        writeRingPicture();
    }

private:
    void nextFrame()
    {
        // Checked on every frame, so the daemon ends within one frame interval after the root's
        // data directory is removed.
        if (!QDir(m_root + "/data").exists()) { // the simulated machine is gone
            QCoreApplication::quit();
            return;
        }
        ++m_count;
        QImage image(m_o.width, m_o.height, QImage::Format_RGB32);
        QLinearGradient sky(0, 0, 0, m_o.height);
        sky.setColorAt(0, QColor(40, 60, 90));
        sky.setColorAt(1, QColor(200, 200, 210));
        QPainter p(&image);
        p.fillRect(image.rect(), sky);
        // A nozzle crossing the bed: the frames differ from one to the next.
        const int x = int((m_count * 7) % m_o.width);
        p.fillRect(QRect(0, m_o.height * 3 / 4, m_o.width, m_o.height / 4), QColor(60, 60, 60));
        p.fillRect(QRect(x, m_o.height / 2, m_o.width / 16, m_o.height / 8), QColor(230, 120, 30));
        // Bit b of the count becomes a 10-pixel square at x = 8 + 12b, white for 1; only the low
        // 16 bits are shown.
        for (int b = 0; b < 16; ++b) // the frame number as a row of bits
            p.fillRect(QRect(8 + b * 12, 8, 10, 10), (m_count >> b) & 1 ? Qt::white : Qt::black);
        p.end();
        // m_jpeg is cleared and refilled here, on the event loop, so snapshots and stream parts
        // send the frame encoded last, at JPEG quality 80.
        QBuffer buffer(&m_jpeg);
        m_jpeg.clear();
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG", 80);
        for (const QPointer<QTcpSocket>& s : m_streams)
            if (s)
                sendPart(s);
    }

    void writeRingPicture()
    {
        if (m_ring.isEmpty() || m_jpeg.isEmpty())
            return;
        // The counter is zero-padded to 9 digits, so the first picture's name ends in
        // _picture_000000001.jpg.
        const QString name = QDateTime::currentDateTime().toString("yyyy_MM_dd_hh_mm_ss")
                             + QString("_picture_%1.jpg").arg(++m_pictures, 9, 10, QLatin1Char('0'));
        const QString tmp = m_ring + "/.writing";
        QFile f(tmp);
        if (!f.open(QIODevice::WriteOnly))
            return;
        f.write(m_jpeg);
        f.close();
        // QFile::rename does not replace an existing file, so a picture of the same name is
        // removed first. Afterwards the oldest names this process wrote are trimmed to ringSize.
        QFile::remove(m_ring + "/" + name);
        QFile::rename(tmp, m_ring + "/" + name);
        m_ringNames << name;
        while (m_ringNames.size() > m_o.ringSize)
            QFile::remove(m_ring + "/" + m_ringNames.takeFirst());
    }

    void accept()
    {
        while (QTcpSocket* s = m_server.nextPendingConnection()) {
            connect(s, &QTcpSocket::readyRead, this, [this, s] { request(s); });
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    }

    void request(QTcpSocket* s)
    {
        // Only the request line is read and answered. The property keeps later readyRead signals,
        // such as those for the header lines, from producing a second reply.
        if (!s->canReadLine() || s->property("answered").toBool())
            return;
        const QByteArray line = s->readLine();
        s->setProperty("answered", true);
        const QList<QByteArray> parts = line.split(' ');
        // The target is the second word of the request line, "/?action=stream" in "GET
        // /?action=stream HTTP/1.1", and it is matched as a substring.
        const QByteArray target = parts.size() > 1 ? parts[1] : QByteArray();
        if (target.contains("action=stream")) {
            s->write("HTTP/1.0 200 OK\r\nCache-Control: no-cache\r\n"
                     "Content-Type: multipart/x-mixed-replace;boundary=boundarydonotcross\r\n\r\n");
            m_streams << s;
            sendPart(s);
        } else if (target.contains("action=snapshot")) {
            s->write("HTTP/1.0 200 OK\r\nContent-Type: image/jpeg\r\nContent-Length: "
                     + QByteArray::number(m_jpeg.size()) + "\r\n\r\n" + m_jpeg);
            s->disconnectFromHost();
        } else {
            s->write("HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n");
            s->disconnectFromHost();
        }
    }

    void sendPart(QTcpSocket* s)
    {
        // Skips a frame while more than four frames' worth of bytes are still unsent, so a reader
        // that falls behind loses frames and its queue stays bounded.
        if (s->bytesToWrite() > 4 * m_jpeg.size()) // a slow reader skips frames
            return;
        s->write("--boundarydonotcross\r\nContent-Type: image/jpeg\r\nContent-Length: "
                 + QByteArray::number(m_jpeg.size()) + "\r\n\r\n" + m_jpeg + "\r\n");
    }

    Options m_o;
    QString m_root;
    QString m_ring;
    QStringList m_ringNames;
    QTimer m_frameTimer, m_fileTimer;
    QTcpServer m_server;
    QList<QPointer<QTcpSocket>> m_streams;
    QByteArray m_jpeg;
    quint64 m_count = 0;
    quint64 m_pictures = 0;
};

} // namespace

int main(int argc, char* argv[])
{
    // The offscreen platform lets the GUI application draw and encode images without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QString root = QString::fromLocal8Bit(qgetenv("ORVANE_ROOT"));
    while (root.size() > 1 && root.endsWith('/'))
        root.chop(1);
    // The root is checked after its trailing slashes are stripped and before the application is
    // created, so "/" is refused.
    if (root.isEmpty() || root == "/") {
        fprintf(stderr, "orvane-mjpgsim: no simulated root (ORVANE_ROOT); refusing\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    Options o;
    if (!parse(app.arguments(), o)) {
        fprintf(stderr, "usage: mjpg_streamer -i \"input_uvc.so -r WxH -f FPS\" -o \"output_file.so -f DIR -d MS -s N\" "
                        "-o \"output_http.so [-p PORT] -w WWW\"\n");
        return 2;
    }
    if (pipe(g_signalPipe) == 0) {
        signal(SIGTERM, onSignal);
        signal(SIGINT, onSignal);
    }
    QSocketNotifier stop(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&stop, &QSocketNotifier::activated, &app, &QCoreApplication::quit);

    const QString pidFile = root + "/run/mjpg_streamer.pid";
    QDir().mkpath(root + "/run");
    QFile pid(pidFile);
    if (pid.open(QIODevice::WriteOnly))
        pid.write(QByteArray::number(qint64(getpid())) + "\n");
    pid.close();
    Camera camera(o, root);
    const int rc = app.exec();
    // The pid file is removed once the event loop returns, whether a signal or the vanished root
    // ended it.
    QFile::remove(pidFile);
    return rc;
}
