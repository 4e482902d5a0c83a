// The screen tools' VNC client (see VncClient.h).
#include "VncClient.h"

#include <QElapsedTimer>
#include <QThread>
#include <QtEndian>
#include <cstring>

namespace {

// RFB sends its numbers big-endian. be32 and be16 read a 32- or 16-bit field at p, and put16
// writes a 16-bit value into a message being built, at byte offset at.
quint32 be32(const char* p) { return qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(p)); }
quint16 be16(const char* p) { return qFromBigEndian<quint16>(reinterpret_cast<const uchar*>(p)); }
void put16(QByteArray& b, int at, int v) { qToBigEndian<quint16>(quint16(v), reinterpret_cast<uchar*>(b.data() + at)); }

} // namespace

// Keeps the reason for error() and returns false, so each failure path can end in one `return
// fail(...)`. pointer() uses the same false after `||`.
bool VncClient::fail(const QString& what)
{
    m_error = what;
    return false;
}

// Loops until exactly n bytes have arrived. It waits up to ten seconds whenever nothing is
// buffered, so 12 bytes arriving as 5 and then 7 take two reads. A timeout or read error gives
// false without setting m_error, and the caller names the failure.
bool VncClient::readExactly(char* out, qint64 n)
{
    qint64 got = 0;
    while (got < n) {
        if (m_socket.bytesAvailable() == 0 && !m_socket.waitForReadyRead(10000))
            return false;
        const qint64 r = m_socket.read(out + got, n - got);
        if (r < 0)
            return false;
        got += r;
    }
    return true;
}

bool VncClient::writeAll(const QByteArray& data)
{
    // After queuing the data it waits until the socket has sent all of it, ten seconds at most per
    // wait. This way a request has left before its answer is read.
    m_socket.write(data);
    while (m_socket.bytesToWrite() > 0)
        if (!m_socket.waitForBytesWritten(10000))
            return false;
    return true;
}

bool VncClient::open(const QString& host, int port, int waitSeconds)
{
    QElapsedTimer clock;
    clock.start();
    // Each attempt gets one second to connect, then is aborted and retried 200 ms later. This goes
    // on until waitSeconds have passed, so a server that comes up late is still reached.
    for (;;) {
        m_socket.connectToHost(host, quint16(port));
        if (m_socket.waitForConnected(1000))
            break;
        m_socket.abort();
        if (clock.elapsed() > qint64(waitSeconds) * 1000)
            return fail(QStringLiteral("no VNC server answers on %1 port %2").arg(host).arg(port));
        QThread::msleep(200);
    }

    char version[12];
    if (!readExactly(version, 12) || memcmp(version, "RFB ", 4) != 0)
        return fail(QStringLiteral("not a VNC server"));
    // The greeting is "RFB xxx.yyy\n", and bytes 8 to 10 hold the minor number. A minor of 7 or
    // more gets the 3.8 reply; anything lower gets the 3.3 reply.
    const int minor = QByteArray(version + 8, 3).toInt();
    const bool v33 = minor < 7;
    if (!writeAll(v33 ? QByteArray("RFB 003.003\n") : QByteArray("RFB 003.008\n")))
        return fail(QStringLiteral("write failed"));

    char buf[16];
    if (v33) {
        // In 3.3 the server alone picks the security type and sends it in four bytes. Only 1, no
        // authentication, is accepted.
        if (!readExactly(buf, 4) || be32(buf) != 1)
            return fail(QStringLiteral("the server wants authentication"));
    } else {
        if (!readExactly(buf, 1) || buf[0] == 0)
            return fail(QStringLiteral("the server refused the connection"));
        // The offered types are read in full so the stream stays in step, and type 1 must be among
        // them. A count byte of 0 was already refused above.
        QByteArray types(uchar(buf[0]), '\0');
        if (!readExactly(types.data(), types.size()) || !types.contains('\x01'))
            return fail(QStringLiteral("the server wants authentication"));
        if (!writeAll(QByteArray(1, '\x01')))
            return fail(QStringLiteral("write failed"));
        // The four-byte security result, zero for success, is only read when the server's minor is
        // 8 or more.
        if (minor >= 8 && (!readExactly(buf, 4) || be32(buf) != 0))
            return fail(QStringLiteral("security handshake failed"));
    }
    // Asks to share the screen, so viewers already connected stay connected.
    if (!writeAll(QByteArray(1, '\x01'))) // shared
        return fail(QStringLiteral("write failed"));

    char init[24];
    // The server's init holds the width at byte 0, the height at byte 2, and at byte 20 the length
    // of its name. The name is read only to keep the stream in step.
    if (!readExactly(init, 24))
        return fail(QStringLiteral("no server init"));
    m_width = be16(init);
    m_height = be16(init + 2);
    QByteArray name(int(be32(init + 20)), '\0');
    if (!readExactly(name.data(), name.size()))
        return fail(QStringLiteral("no server name"));

    // 32 bits per pixel, little endian, true colour, red at bit 16; raw only.
    QByteArray pf(20, '\0');
    // The big-endian flag at byte 6 stays 0. In memory, a little-endian value with red at 16,
    // green at 8 and blue at 0 lays out as QImage::Format_RGB32 does on a little-endian host, so
    // update rows copy straight into the image.
    pf[4] = 32;
    pf[5] = 24;
    pf[7] = 1;
    put16(pf, 8, 255);
    put16(pf, 10, 255);
    put16(pf, 12, 255);
    pf[14] = 16;
    pf[15] = 8;
    pf[16] = 0;
    // A set-encodings message listing one encoding, number 0, which is raw. requestAndRead rejects
    // anything else.
    QByteArray enc(8, '\0');
    enc[0] = 2;
    put16(enc, 2, 1);
    if (!writeAll(pf) || !writeAll(enc))
        return fail(QStringLiteral("write failed"));
    return true;
}

bool VncClient::requestAndRead(bool full, QImage* image)
{
    // A full frame for a picture; one pixel to mark a point in the stream.
    QByteArray req(10, '\0');
    // An update request that is not incremental (byte 1 stays 0), at 0,0. Because it is not
    // incremental, even the 1x1 request is always answered.
    req[0] = 3;
    put16(req, 6, full ? m_width : 1);
    put16(req, 8, full ? m_height : 1);
    if (!writeAll(req))
        return fail(QStringLiteral("write failed"));

    char buf[16];
    for (;;) {
        if (!readExactly(buf, 1))
            return fail(QStringLiteral("connection lost"));
        if (buf[0] == 0) {
            if (!readExactly(buf, 3))
                return fail(QStringLiteral("connection lost"));
            // After a padding byte comes the rectangle count. Each rectangle then has x, y, width,
            // height and a four-byte encoding.
            const int rects = be16(buf + 1);
            for (int r = 0; r < rects; ++r) {
                char h[12];
                if (!readExactly(h, 12))
                    return fail(QStringLiteral("connection lost"));
                const int x = be16(h), y = be16(h + 2), w = be16(h + 4), hh = be16(h + 6);
                if (be32(h + 8) != 0)
                    return fail(QStringLiteral("the server sent an encoding other than raw"));
                // Keeps memcpy inside the image. For example, x 790 with w 20 on an 800-wide
                // screen is refused.
                if (x + w > m_width || y + hh > m_height)
                    return fail(QStringLiteral("the server sent a rectangle outside its screen"));
                QByteArray pixels(w * hh * 4, '\0');
                if (!readExactly(pixels.data(), pixels.size()))
                    return fail(QStringLiteral("connection lost"));
                // Each row is copied to its place in the image's scan line (x*4 bytes in). Without
                // an image, as in sync(), the pixels are read and dropped.
                if (image)
                    for (int row = 0; row < hh; ++row)
                        memcpy(image->scanLine(y + row) + x * 4, pixels.constData() + row * w * 4, size_t(w) * 4);
            }
            // The first update ends the call, even one with no rectangles.
            return true;
        } else if (buf[0] == 1) { // colour map entries (not expected)
            // Other messages are skipped to stay in step. A colour map has a padding byte, the
            // first colour and a count, then six bytes per colour.
            if (!readExactly(buf, 5))
                return fail(QStringLiteral("connection lost"));
            QByteArray skip(be16(buf + 3) * 6, '\0');
            readExactly(skip.data(), skip.size());
        } else if (buf[0] == 2) { // bell
        } else if (buf[0] == 3) { // cut text
            if (!readExactly(buf, 7))
                return fail(QStringLiteral("connection lost"));
            QByteArray skip(int(be32(buf + 3)), '\0');
            readExactly(skip.data(), skip.size());
        } else {
            // An unknown type has no known length, so the stream cannot be followed past it.
            return fail(QStringLiteral("unexpected server message"));
        }
    }
}

bool VncClient::grab(QImage* image)
{
    *image = QImage(m_width, m_height, QImage::Format_RGB32);
    // Any part the update does not cover stays black.
    image->fill(Qt::black);
    return requestAndRead(true, image);
}

bool VncClient::pointer(int x, int y, int buttons)
{
    QByteArray event(6, '\0');
    // The pointer event: the button mask, then x and y as 16-bit values.
    event[0] = 5;
    event[1] = char(buttons);
    put16(event, 2, x);
    put16(event, 4, y);
    return writeAll(event) || fail(QStringLiteral("write failed"));
}

bool VncClient::sync()
{
    // Requests one pixel and copies nothing. Its arrival shows that everything sent earlier has
    // been handled.
    return requestAndRead(false, nullptr);
}
