// orvane-vncshot: connects to a VNC server (the program's screen when it runs
// on Qt's VNC platform), asks for one full frame in raw encoding and saves it
// as a PNG. Only what that needs of the protocol: version 3.3 to 3.8, no
// authentication, 32-bit true colour.
//
//   orvane-vncshot [--host H] [--port P] [--wait SECONDS] [--turn] OUT.png
//
// --turn saves the picture turned by 180 degrees: the printer's panel is
// mounted upside down, so its frame buffer (and the VNC screen) is too.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTcpSocket>
#include <QThread>
#include <QtEndian>
#include <cstdio>
#include <cstring>

namespace {

bool readExactly(QTcpSocket& s, char* out, qint64 n)
{
    qint64 got = 0;
    while (got < n) {
        if (s.bytesAvailable() == 0 && !s.waitForReadyRead(10000))
            return false;
        const qint64 r = s.read(out + got, n - got);
        if (r < 0)
            return false;
        got += r;
    }
    return true;
}

bool writeAll(QTcpSocket& s, const QByteArray& data)
{
    s.write(data);
    while (s.bytesToWrite() > 0)
        if (!s.waitForBytesWritten(10000))
            return false;
    return true;
}

quint32 be32(const char* p)
{
    return qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(p));
}

quint16 be16(const char* p)
{
    return qFromBigEndian<quint16>(reinterpret_cast<const uchar*>(p));
}

int fail(const char* what)
{
    fprintf(stderr, "orvane-vncshot: %s\n", what);
    return 1;
}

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
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--host" && i + 1 < args.size())
            host = args[++i];
        else if (args[i] == "--port" && i + 1 < args.size())
            port = args[++i].toInt();
        else if (args[i] == "--wait" && i + 1 < args.size())
            waitSeconds = args[++i].toInt();
        else if (args[i] == "--turn")
            turn = true;
        else
            out = args[i];
    }
    if (out.isEmpty()) {
        fprintf(stderr, "usage: orvane-vncshot [--host H] [--port P] [--wait SECONDS] [--turn] OUT.png\n");
        return 2;
    }

    // The program may still be starting: try until the wait is over.
    QTcpSocket s;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        s.connectToHost(host, quint16(port));
        if (s.waitForConnected(1000))
            break;
        s.abort();
        if (clock.elapsed() > waitSeconds * 1000)
            return fail("no VNC server answers");
        QThread::msleep(200);
    }

    char version[12];
    if (!readExactly(s, version, 12) || memcmp(version, "RFB ", 4) != 0)
        return fail("not a VNC server");
    const int minor = QByteArray(version + 8, 3).toInt();
    const bool v33 = minor < 7;
    if (!writeAll(s, v33 ? QByteArray("RFB 003.003\n") : QByteArray("RFB 003.008\n")))
        return fail("write failed");

    char buf[16];
    if (v33) {
        if (!readExactly(s, buf, 4) || be32(buf) != 1)
            return fail("the server wants authentication");
    } else {
        if (!readExactly(s, buf, 1) || buf[0] == 0)
            return fail("the server refused the connection");
        QByteArray types(uchar(buf[0]), '\0');
        if (!readExactly(s, types.data(), types.size()) || !types.contains('\x01'))
            return fail("the server wants authentication");
        if (!writeAll(s, QByteArray(1, '\x01')))
            return fail("write failed");
        if (minor >= 8 && (!readExactly(s, buf, 4) || be32(buf) != 0))
            return fail("security handshake failed");
    }
    if (!writeAll(s, QByteArray(1, '\x01'))) // shared
        return fail("write failed");

    char init[24];
    if (!readExactly(s, init, 24))
        return fail("no server init");
    const int width = be16(init);
    const int height = be16(init + 2);
    QByteArray name(int(be32(init + 20)), '\0');
    if (!readExactly(s, name.data(), name.size()))
        return fail("no server name");

    // 32 bits per pixel, little endian, true colour, red at bit 16.
    QByteArray pf(20, '\0');
    pf[0] = 0;
    pf[4] = 32;
    pf[5] = 24;
    pf[6] = 0;
    pf[7] = 1;
    qToBigEndian<quint16>(255, reinterpret_cast<uchar*>(pf.data() + 8));
    qToBigEndian<quint16>(255, reinterpret_cast<uchar*>(pf.data() + 10));
    qToBigEndian<quint16>(255, reinterpret_cast<uchar*>(pf.data() + 12));
    pf[14] = 16;
    pf[15] = 8;
    pf[16] = 0;
    QByteArray enc(8, '\0');
    enc[0] = 2;
    qToBigEndian<quint16>(1, reinterpret_cast<uchar*>(enc.data() + 2));
    QByteArray req(10, '\0');
    req[0] = 3;
    req[1] = 0; // full frame
    qToBigEndian<quint16>(quint16(width), reinterpret_cast<uchar*>(req.data() + 6));
    qToBigEndian<quint16>(quint16(height), reinterpret_cast<uchar*>(req.data() + 8));
    if (!writeAll(s, pf) || !writeAll(s, enc) || !writeAll(s, req))
        return fail("write failed");

    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    for (;;) {
        if (!readExactly(s, buf, 1))
            return fail("connection lost");
        if (buf[0] == 0) {
            if (!readExactly(s, buf, 3))
                return fail("connection lost");
            const int rects = be16(buf + 1);
            for (int r = 0; r < rects; ++r) {
                char h[12];
                if (!readExactly(s, h, 12))
                    return fail("connection lost");
                const int x = be16(h), y = be16(h + 2), w = be16(h + 4), hh = be16(h + 6);
                if (be32(h + 8) != 0)
                    return fail("the server sent an encoding other than raw");
                QByteArray pixels(w * hh * 4, '\0');
                if (!readExactly(s, pixels.data(), pixels.size()))
                    return fail("connection lost");
                for (int row = 0; row < hh; ++row)
                    memcpy(image.scanLine(y + row) + x * 4, pixels.constData() + row * w * 4, size_t(w) * 4);
            }
            break;
        } else if (buf[0] == 1) { // colour map entries (not expected)
            if (!readExactly(s, buf, 5))
                return fail("connection lost");
            QByteArray skip(be16(buf + 3) * 6, '\0');
            readExactly(s, skip.data(), skip.size());
        } else if (buf[0] == 2) { // bell
        } else if (buf[0] == 3) { // cut text
            if (!readExactly(s, buf, 7))
                return fail("connection lost");
            QByteArray skip(int(be32(buf + 3)), '\0');
            readExactly(s, skip.data(), skip.size());
        } else {
            return fail("unexpected server message");
        }
    }
    if (turn)
        image = image.mirrored(true, true);
    if (!image.save(out, "PNG"))
        return fail("cannot write the picture");
    printf("%s: %dx%d\n", qPrintable(out), width, height);
    return 0;
}
