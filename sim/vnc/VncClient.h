// A minimal VNC (RFB) client for the simulated machine's screen tools: what
// a picture of the screen and a tap on it need of the protocol (versions 3.3
// to 3.8, no authentication, raw encoding, 32-bit true colour). The
// program's VNC screen is Qt's and has no password; it listens on loopback.
#pragma once
#include <QImage>
#include <QString>
#include <QTcpSocket>

class VncClient {
public:
    // Connects and completes the handshake, retrying while no server
    // answers for up to waitSeconds (the program may still be starting).
    bool open(const QString& host, int port, int waitSeconds);

    int width() const { return m_width; }
    int height() const { return m_height; }
    const QString& error() const { return m_error; }

    // The whole screen as the server has it.
    bool grab(QImage* image);
    // A pointer event: position and button mask (1 = left button held).
    bool pointer(int x, int y, int buttons);
    // Returns once the server has handled everything sent before: it
    // answers requests in order, so a screen update marks the point.
    bool sync();

private:
    bool readExactly(char* out, qint64 n);
    bool writeAll(const QByteArray& data);
    bool fail(const QString& what);
    bool requestAndRead(bool full, QImage* image);

    QTcpSocket m_socket;
    int m_width = 0;
    int m_height = 0;
    QString m_error;
};

// The panel is mounted upside down, so its frame buffer (and the VNC screen)
// is too: a point of the upright picture (vncshot --turn) on the screen.
inline QPoint turnedPoint(const QPoint& p, int width, int height)
{
    return QPoint(width - 1 - p.x(), height - 1 - p.y());
}
