// The display seam's process-wide settings (see ScreenPlatform.h).
//
// Qt's VNC platform has no option for its listening address: it listens on
// every interface, without a password. Its server object makes its
// QTcpServer (as its child) and starts listening from a call queued while
// the application object is built; an application event filter sees that
// child arrive, and a call queued behind it moves the listener to the chosen
// address in the same pass of the event loop, before any viewer is served.
#include "ScreenPlatform.h"

#include <QByteArray>
#include <QChildEvent>
#include <QGuiApplication>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTimer>

#include "qmsdk/Log.h"

namespace ScreenPlatform {

void prepare()
{
    qputenv("QT_FONT_DPI", QByteArray::number(kLogicalDpi));
}

namespace {

class VncListenerMover : public QObject {
public:
    explicit VncListenerMover(const QHostAddress& address) : m_address(address) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded
            && qstrcmp(watched->metaObject()->className(), "QVncServer") == 0) {
            // The child is still being built: look at it once the server's
            // start-up call has returned.
            QPointer<QObject> child = static_cast<QChildEvent*>(event)->child();
            QTimer::singleShot(0, this, [this, child] { move(child.data()); });
        }
        return false;
    }

private:
    void move(QObject* child)
    {
        auto* server = qobject_cast<QTcpServer*>(child);
        if (!server || !server->isListening() || server->serverAddress() == m_address)
            return;
        const quint16 port = server->serverPort();
        server->close();
        if (server->listen(m_address, port))
            qmsdk::Log::instance()->print(1, "VNC screen listens on %s port %d",
                                          qPrintable(m_address.toString()), int(port));
        else
            qmsdk::Log::instance()->print(3, "VNC screen cannot listen on %s port %d: %s",
                                          qPrintable(m_address.toString()), int(port),
                                          qPrintable(server->errorString()));
        qApp->removeEventFilter(this);
    }

    QHostAddress m_address;
};

} // namespace

void restrictVncListener(QGuiApplication& app)
{
    if (app.platformName() != QLatin1String("vnc"))
        return;
    const QString wanted = qEnvironmentVariable("ORVANE_VNC_LISTEN", QStringLiteral("127.0.0.1"));
    QHostAddress address(wanted);
    if (address.isNull()) {
        qmsdk::Log::instance()->print(3, "ORVANE_VNC_LISTEN is not an address: %s; using 127.0.0.1",
                                      qPrintable(wanted));
        address = QHostAddress(QHostAddress::LocalHost);
    }
    app.installEventFilter(new VncListenerMover(address));
}

} // namespace ScreenPlatform
