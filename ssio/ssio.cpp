// The socket.io client: Engine.IO 4 framing over one WebSocket (text frames
// only: "0" open, "2"/"3" ping/pong, "4" message carrying the socket.io
// packet "0" connect, "1" disconnect, "2" event, "3" ack, "4" connect error).
// A QThread of its own runs the WebSocket, the ping watchdog and the
// reconnection timer; the public calls hop onto it with queued functors.
#include "ssio.h"

#include <algorithm>
#include <atomic>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QWebSocket>
#include <cmath>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <exception>
#include <json/json.h>
#include <memory>
#include <netinet/in.h>
#include <linux/tcp.h> // tcp_info with the received byte count
#include <sys/socket.h>

namespace ssio {

namespace {
const std::string kEmptyString;
const std::map<std::string, message::ptr> kEmptyMap;
const std::vector<message::ptr> kEmptyVector;

QJsonValue toValue(const message::ptr& m)
{
    if (!m)
        return QJsonValue::Null;
    switch (m->get_flag()) {
    case message::flag_integer: return QJsonValue(qint64(m->get_int()));
    case message::flag_double: return QJsonValue(m->get_double());
    case message::flag_string: return QJsonValue(QString::fromStdString(m->get_string()));
    case message::flag_boolean: return QJsonValue(m->get_bool());
    case message::flag_array: {
        QJsonArray a;
        for (const auto& v : m->get_vector())
            a.append(toValue(v));
        return a;
    }
    case message::flag_object: {
        QJsonObject o;
        for (const auto& kv : m->get_map())
            o.insert(QString::fromStdString(kv.first), toValue(kv.second));
        return o;
    }
    default: return QJsonValue::Null;
    }
}

message::ptr fromValue(const Json::Value& v)
{
    // JSON has one number kind; whole numbers within 2^53 are integers.
    const auto number = [](double d) -> message::ptr {
        if (std::floor(d) == d && std::fabs(d) < 9007199254740992.0)
            return int_message::create(int64_t(d));
        return double_message::create(d);
    };
    switch (v.type()) {
    case Json::booleanValue: return bool_message::create(v.asBool());
    case Json::intValue:
    case Json::uintValue:
        if (v.isInt64() && v.asInt64() > -(int64_t(1) << 53) && v.asInt64() < (int64_t(1) << 53))
            return int_message::create(v.asInt64());
        return double_message::create(v.asDouble());
    case Json::realValue: return number(v.asDouble());
    case Json::stringValue: return string_message::create(v.asString());
    case Json::arrayValue: {
        auto a = array_message::create();
        for (const Json::Value& e : v)
            a->get_vector().push_back(fromValue(e));
        return a;
    }
    case Json::objectValue: {
        auto o = object_message::create();
        for (auto it = v.begin(); it != v.end(); ++it)
            o->get_map()[it.name()] = fromValue(*it);
        return o;
    }
    default: return null_message::create();
    }
}

// What a peer sends is parsed by jsoncpp in its strict mode: what the reader
// builds is freed with the message (Qt 5's parser kept memory for every
// duplicate key it met), and text it refuses (a duplicate key, a comment,
// trailing bytes, nesting past its stack limit, a root that is neither array
// nor object) is refused here too. False, out null, for such text.
bool parseStrict(const char* begin, const char* end, Json::Value& out)
{
    Json::CharReaderBuilder builder;
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    bool ok = false;
    // The reader throws past its stack limit (and on allocation): a parse
    // error like any other.
    try {
        ok = reader->parse(begin, end, &out, nullptr);
    } catch (const std::exception&) {
        ok = false;
    }
    if (!ok)
        out = Json::Value();
    return ok;
}
} // namespace

const std::string& message::get_string() const { return kEmptyString; }
const std::map<std::string, message::ptr>& message::get_map() const { return kEmptyMap; }
const std::vector<message::ptr>& message::get_vector() const { return kEmptyVector; }

std::string to_json(const message::ptr& m)
{
    QJsonArray wrap;
    wrap.append(toValue(m));
    QByteArray text = QJsonDocument(wrap).toJson(QJsonDocument::Compact);
    return text.mid(1, text.size() - 2).toStdString();
}

int ping_limit_ms(double interval, double timeout)
{
    // Each figure is held to 1 s .. 5 min: a server cannot make the sum
    // overflow, go negative (a timer that never starts) or wait for days.
    const auto sane = [](double ms) { return std::isnan(ms) ? 1000.0 : std::min(std::max(ms, 1000.0), 300000.0); };
    return int(sane(interval) + sane(timeout));
}

message::ptr from_json(const std::string& text)
{
    // Any value, the root too: read as the one element of an array.
    const std::string wrapped = "[" + text + "]";
    Json::Value doc;
    if (!parseStrict(wrapped.data(), wrapped.data() + wrapped.size(), doc) || doc.size() != 1)
        return message::ptr();
    return fromValue(doc[0]);
}

frame read_frame(const std::string& text)
{
    frame f;
    if (text.empty())
        return f;
    const char kind = text[0];
    if (kind == '0') {
        Json::Value o;
        if (!parseStrict(text.data() + 1, text.data() + text.size(), o) || !o.isObject())
            return f;
        const auto figure = [&o](const char* key, double fallback) {
            const Json::Value* v = o.find(key, key + strlen(key));
            return v && v->isNumeric() ? v->asDouble() : fallback;
        };
        f.kind = frame::open;
        f.ping_limit = ping_limit_ms(figure("pingInterval", 25000), figure("pingTimeout", 20000));
        return f;
    }
    if (kind == '2') {
        // The protocol's pings carry nothing but the upgrade's "probe": a
        // longer payload is not echoed, the ping is answered by "3" alone.
        f.kind = frame::ping;
        if (text.size() - 1 <= kMaxPingPayload)
            f.ping_payload = text.substr(1);
        return f;
    }
    if (kind == '1') {
        f.kind = frame::close;
        return f;
    }
    if (kind != '4')
        return f;
    // A message: the socket.io packet follows.
    if (text.size() < 2)
        return f;
    const char packet = text[1];
    size_t i = 2;
    // Namespace: only the default one is spoken; others are not ours.
    if (i < text.size() && text[i] == '/')
        return f;
    if (packet == '0') {
        f.kind = frame::ns_connect;
    } else if (packet == '1') {
        f.kind = frame::ns_disconnect;
    } else if (packet == '2') {
        const size_t idStart = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        Json::Value a;
        if (!parseStrict(text.data() + i, text.data() + text.size(), a) || !a.isArray() || a.empty() ||
            !a[0].isString())
            return f;
        f.kind = frame::event;
        f.ack_id = text.substr(idStart, i - idStart);
        f.name = a[0].asString();
        f.data = a.size() > 1 ? fromValue(a[1]) : null_message::create();
    } else if (packet == '4') {
        f.kind = frame::connect_error;
    }
    return f;
}

// The connection and its thread.
class Engine {
public:
    static constexpr int kDefaultPingLimit = 25000 + 20000;
    // The largest frame or message taken: Polar's events are small JSON
    // texts, and a peer sending more drops the connection (which is then
    // tried again as after any loss) instead of growing the program. What
    // the WebSocket holds of one message (its bytes and their text) stays
    // within a few times this.
    static constexpr quint64 kMaxIncomingBytes = 256u << 10;
    // The largest frame read further (copied, parsed, handed to a handler):
    // Polar's events are a few hundred bytes, a presigned form a few
    // kilobytes. A longer frame is dropped with a line in the log; the
    // connection stays.
    static constexpr int kMaxEventBytes = 64 << 10;
    // The most that may wait to be written to the server, besides what the
    // kernel holds: a server that does not read what it is sent is left.
    static constexpr qint64 kMaxPendingBytes = 1 << 20;
    static constexpr qint64 kMaxReadBuffer = 4 * qint64(kMaxIncomingBytes);
    // The most the peer may send before the upgrade is done (TLS handshake,
    // status line and headers): a real server's take a few kilobytes, and a
    // reply that never ends drops the attempt instead of growing the program.
    static constexpr qint64 kMaxHandshakeBytes = 64 * 1024;

    struct Listeners {
        client::con_listener open, fail;
        client::close_listener close;
        client::socket_listener socketOpen, socketClose;
        client::reconnect_listener reconnect;
    };

    Engine()
    {
        m_thread.setObjectName(QStringLiteral("ssio"));
        m_ctx = new QObject;
        m_ctx->moveToThread(&m_thread);
        m_thread.start();
    }

    ~Engine()
    {
        // Frames still buffered are passed over from now on: the thread
        // reaches the shutdown below without handing them to a handler.
        m_stopAsked = true;
        run([this] { shutDown(false); });
        QMetaObject::invokeMethod(m_ctx, [this] { delete m_ctx; m_thread.quit(); }, Qt::QueuedConnection);
        m_thread.wait();
    }

    template <class F> void run(F f) { QMetaObject::invokeMethod(m_ctx, f, Qt::QueuedConnection); }

    Listeners listeners()
    {
        std::lock_guard<std::mutex> g(m_listenLock);
        return m_listeners;
    }
    template <class F> void setListener(F f)
    {
        std::lock_guard<std::mutex> g(m_listenLock);
        f(m_listeners);
    }

    void connectTo(const std::string& uri)
    {
        run([this, uri] {
            shutDown(false);
            m_stopAsked = false;
            m_uri = QString::fromStdString(uri);
            m_wanted = true;
            m_attempts = 0;
            m_delay = m_baseDelay;
            open();
        });
    }

    void closeAll()
    {
        m_stopAsked = true;
        run([this] {
            bool was = m_wanted || m_ws;
            shutDown(true);
            if (was) {
                if (auto l = listeners().close)
                    l(client::close_reason_normal);
            }
        });
    }

    void sendEvent(const std::string& name, const message::list& args)
    {
        QJsonArray a;
        a.append(QString::fromStdString(name));
        for (const auto& m : args.values())
            a.append(toValue(m));
        QString frame = QStringLiteral("42") + QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact));
        run([this, frame] {
            if (m_ws && m_nsOpen)
                send(frame);
        });
    }

    void closeSocket()
    {
        run([this] {
            if (m_ws && m_nsOpen)
                send(QStringLiteral("41"));
            setNsClosed();
        });
    }

    // The library's lines (why a connection was left); qWarning when unset.
    void say(const char* format, ...) __attribute__((format(printf, 2, 3)))
    {
        char line[512];
        va_list args;
        va_start(args, format);
        vsnprintf(line, sizeof line, format, args);
        va_end(args);
        client::log_listener l;
        {
            std::lock_guard<std::mutex> g(m_listenLock);
            l = m_log;
        }
        if (l)
            l(line);
        else
            qWarning("%s", line);
    }
    void setLog(const client::log_listener& l)
    {
        std::lock_guard<std::mutex> g(m_listenLock);
        m_log = l;
    }

    std::atomic<bool> m_nsOpen{false};
    std::atomic<bool> m_stopAsked{false};
    unsigned m_baseDelay = 2000, m_maxDelay = 10000;
    int m_handshakeLimit = kDefaultPingLimit; // written and read on the engine's thread
    QString m_caFile; // written and read on the engine's thread
    std::shared_ptr<ssio::socket> m_socket;

private:
    void open()
    {
        QUrl url(m_uri);
        if (url.scheme() == QLatin1String("https"))
            url.setScheme(QStringLiteral("wss"));
        else if (url.scheme() == QLatin1String("http"))
            url.setScheme(QStringLiteral("ws"));
        url.setPath(QStringLiteral("/socket.io/"));
        QUrlQuery q;
        q.addQueryItem(QStringLiteral("EIO"), QStringLiteral("4"));
        q.addQueryItem(QStringLiteral("transport"), QStringLiteral("websocket"));
        url.setQuery(q);

        m_ws = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, m_ctx);
        m_ws->setMaxAllowedIncomingFrameSize(kMaxIncomingBytes);
        m_ws->setMaxAllowedIncomingMessageSize(kMaxIncomingBytes);
        QWebSocket* ws = m_ws;
        QObject::connect(ws, &QWebSocket::textMessageReceived, m_ctx, [this, ws](const QString& t) {
            if (ws == m_ws)
                onFrame(t);
        });
        QObject::connect(ws, &QWebSocket::disconnected, m_ctx, [this, ws] {
            if (ws != m_ws)
                return;
            if (ws->closeCode() != QWebSocketProtocol::CloseCodeNormal || !ws->closeReason().isEmpty())
                say("ssio: the connection was closed (code %d: %s)", int(ws->closeCode()),
                    ws->closeReason().toUtf8().constData());
            else
                say("ssio: the connection was lost (%s)", ws->errorString().toUtf8().constData());
            onLost();
        });
        // Certificate errors are not ignored: a failed verification ends the
        // attempt like any other error. A CA file replaces the system's store
        // (an unreadable one trusts nothing).
        if (url.scheme() == QLatin1String("wss")) {
            QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
            tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
            if (!m_caFile.isEmpty())
                tls.setCaCertificates(QSslCertificate::fromPath(m_caFile, QSsl::Pem));
            m_ws->setSslConfiguration(tls);
        }
        // Until the server's open frame, the watchdog holds the attempt to
        // the handshake limit: a peer that accepts and says nothing (before
        // TLS, the upgrade or the open frame) cannot hold it for ever.
        armPingWatch(m_handshakeLimit);
        m_dropped = 0;
        m_wroteSincePing = false;
        m_ws->open(url);
        boundHandshake(ws);
        watchWrites(ws);
    }

    // The socket under the WebSocket: what waits in it to be written tells
    // whether the server reads what it is sent.
    QAbstractSocket* socketOf(QWebSocket* ws) const { return ws ? ws->findChild<QAbstractSocket*>() : nullptr; }

    void watchWrites(QWebSocket* ws)
    {
        QAbstractSocket* socket = socketOf(ws);
        if (!socket)
            return;
        QObject::connect(socket, &QIODevice::bytesWritten, m_ctx, [this, ws] {
            if (ws == m_ws)
                m_wroteSincePing = true;
        });
        if (auto* tls = qobject_cast<QSslSocket*>(socket))
            QObject::connect(tls, &QSslSocket::encryptedBytesWritten, m_ctx, [this, ws] {
                if (ws == m_ws)
                    m_wroteSincePing = true;
            });
    }

    // Bytes handed to the socket that the kernel has not taken yet (for TLS
    // those not yet encrypted and those encrypted).
    qint64 pendingBytes() const
    {
        QAbstractSocket* socket = socketOf(m_ws);
        if (!socket)
            return 0;
        qint64 n = socket->bytesToWrite();
        if (auto* tls = qobject_cast<QSslSocket*>(socket))
            n += tls->encryptedBytesToWrite();
        return n;
    }

    // Leaves the connection (and tries again, as after any loss).
    void drop()
    {
        if (QWebSocket* ws = m_ws) {
            ws->disconnect(m_ctx);
            ws->abort();
            onLost();
        }
    }

    // Every frame to the server goes here: a server that has left more than
    // the bound unread is left.
    void send(const QString& text)
    {
        if (!m_ws)
            return;
        const qint64 pending = pendingBytes();
        if (pending + text.size() > kMaxPendingBytes) {
            say("ssio: the server has not read %lld bytes sent to it, the connection is left", (long long)pending);
            drop();
            return;
        }
        m_ws->sendTextMessage(text);
    }

    // The WebSocket buffers its upgrade reply whole, a status line or header
    // that never ends too: until the upgrade is done its socket takes no more
    // than the handshake's bound, and a peer that sent more is left.
    void boundHandshake(QWebSocket* ws)
    {
        QAbstractSocket* socket = ws->findChild<QAbstractSocket*>();
        if (!socket) {
            say("ssio: no socket under the WebSocket, the handshake is bounded by time only");
            return;
        }
        socket->setReadBufferSize(kMaxHandshakeBytes);
        QObject::connect(socket, &QIODevice::readyRead, m_ctx, [this, ws, socket] {
            if (ws != m_ws || ws->state() == QAbstractSocket::ConnectedState)
                return;
            if (std::max(bytesReceived(socket), socket->bytesAvailable()) < kMaxHandshakeBytes)
                return;
            say("ssio: the upgrade reply passed %lld bytes, the attempt is left", (long long)kMaxHandshakeBytes);
            ws->disconnect(m_ctx);
            ws->abort();
            onLost();
        });
        // Once upgraded, the socket holds at most a few frames that are not
        // read yet (a frame is taken whole, so room for the largest and
        // more): a peer sending faster than the frames are handled waits in
        // its own buffers, not in the program.
        QObject::connect(ws, &QWebSocket::connected, m_ctx, [socket] { socket->setReadBufferSize(kMaxReadBuffer); });
    }

    // What the peer has sent on the connection so far, TLS included, as the
    // kernel counts it (0 when it cannot tell).
    static qint64 bytesReceived(QAbstractSocket* socket)
    {
        struct tcp_info info;
        socklen_t len = sizeof info;
        memset(&info, 0, sizeof info);
        const int fd = int(socket->socketDescriptor());
        if (fd < 0 || getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &len) != 0 ||
            len < socklen_t(offsetof(struct tcp_info, tcpi_bytes_received) + sizeof info.tcpi_bytes_received))
            return 0;
        return qint64(info.tcpi_bytes_received);
    }

    void onFrame(const QString& t)
    {
        if (m_stopAsked)
            return;
        // A frame beyond the event's bound is not copied further. Its UTF-8
        // form is at least as long as its UTF-16 text.
        if (t.size() > kMaxEventBytes) {
            noteDropped(t.size());
            return;
        }
        const std::string text = t.toStdString();
        if (text.size() > size_t(kMaxEventBytes)) {
            noteDropped(int(text.size()));
            return;
        }
        const frame f = read_frame(text);
        switch (f.kind) {
        case frame::open:
            m_pingLimit = f.ping_limit;
            armPingWatch(m_pingLimit);
            m_attempts = 0;
            m_delay = m_baseDelay;
            if (auto l = listeners().open)
                l();
            send(QStringLiteral("40"));
            break;
        case frame::ping:
            // A ping shows the server alive only while it also takes what it
            // is sent: with bytes waiting for it and none taken since the
            // last ping the watchdog runs on, and a server that never reads
            // is left at the ping limit however often it pings.
            if (m_wroteSincePing || pendingBytes() == 0)
                armPingWatch(m_pingLimit);
            m_wroteSincePing = false;
            send(QStringLiteral("3") + QString::fromStdString(f.ping_payload));
            break;
        case frame::close:
        case frame::connect_error:
            m_ws->abort();
            break;
        case frame::ns_connect:
            if (!m_nsOpen.exchange(true))
                if (auto l = listeners().socketOpen)
                    l(std::string());
            break;
        case frame::ns_disconnect:
            setNsClosed();
            break;
        case frame::event: {
            message::list reply;
            if (m_socket)
                m_socket->dispatch(f.name, f.data, !f.ack_id.empty(), reply);
            if (!f.ack_id.empty() && m_ws) {
                QJsonArray r;
                for (const auto& m : reply.values())
                    r.append(toValue(m));
                send(QStringLiteral("43") + QString::fromStdString(f.ack_id) +
                     QString::fromUtf8(QJsonDocument(r).toJson(QJsonDocument::Compact)));
            }
            break;
        }
        case frame::ignored:
            break;
        }
    }

    // A frame passed over for its size: logged the first time on a
    // connection and then at every power of two, so a flood of them cannot
    // flood the log.
    void noteDropped(int size)
    {
        ++m_dropped;
        if ((m_dropped & (m_dropped - 1)) == 0)
            say("ssio: a frame of %d characters dropped, more than %d (%u dropped on this connection)", size,
                kMaxEventBytes, m_dropped);
    }

    void armPingWatch(int ms)
    {
        if (!m_pingWatch) {
            m_pingWatch = new QTimer(m_ctx);
            m_pingWatch->setSingleShot(true);
            QObject::connect(m_pingWatch, &QTimer::timeout, m_ctx, [this] {
                // The server fell silent (or stopped reading): drop and
                // reconnect. The loss is handled here, not by the socket's
                // signal, which a socket still connecting may not send.
                if (m_ws) {
                    say("ssio: no word from the server within %d ms (%lld bytes unread by it), the connection is left",
                        m_pingWatch->interval(), (long long)pendingBytes());
                    drop();
                }
            });
        }
        m_pingWatch->start(ms);
    }

    void setNsClosed()
    {
        if (m_nsOpen.exchange(false))
            if (auto l = listeners().socketClose)
                l(std::string());
    }

    void onLost()
    {
        bool wasOpen = m_nsOpen;
        setNsClosed();
        if (m_pingWatch)
            m_pingWatch->stop();
        m_ws->deleteLater();
        m_ws = nullptr;
        if (!m_wanted)
            return;
        if (!wasOpen && m_attempts == 0)
            if (auto l = listeners().fail)
                l();
        ++m_attempts;
        unsigned delay = m_delay;
        m_delay = std::min(m_delay * 2, m_maxDelay);
        if (auto l = listeners().reconnect)
            l(m_attempts, delay);
        if (!m_retry) {
            m_retry = new QTimer(m_ctx);
            m_retry->setSingleShot(true);
            QObject::connect(m_retry, &QTimer::timeout, m_ctx, [this] {
                if (m_wanted && !m_ws)
                    open();
            });
        }
        m_retry->start(int(delay));
    }

    void shutDown(bool announce)
    {
        m_wanted = false;
        if (m_retry)
            m_retry->stop();
        if (m_pingWatch)
            m_pingWatch->stop();
        if (m_ws) {
            QWebSocket* ws = m_ws;
            m_ws = nullptr;
            ws->disconnect(m_ctx);
            ws->abort();
            ws->deleteLater();
        }
        if (announce)
            setNsClosed();
        else
            m_nsOpen = false;
    }

    QThread m_thread;
    QObject* m_ctx = nullptr;
    QWebSocket* m_ws = nullptr;
    QTimer* m_pingWatch = nullptr;
    QTimer* m_retry = nullptr;
    QString m_uri;
    bool m_wanted = false;
    int m_pingLimit = kDefaultPingLimit;
    unsigned m_attempts = 0;
    unsigned m_delay = 2000;
    unsigned m_dropped = 0;        // frames over the bound, this connection
    bool m_wroteSincePing = false; // the socket handed bytes to the kernel
    std::mutex m_listenLock;
    Listeners m_listeners;
    client::log_listener m_log;
};

// ------------------------------------------------------------------ socket

void socket::on(const std::string& eventName, const event_listener_aux& listener)
{
    std::lock_guard<std::mutex> g(m_lock);
    m_handlers[eventName] = listener;
}

void socket::off(const std::string& eventName)
{
    std::lock_guard<std::mutex> g(m_lock);
    m_handlers.erase(eventName);
}

void socket::off_all()
{
    std::lock_guard<std::mutex> g(m_lock);
    m_handlers.clear();
}

void socket::off_error() {}

void socket::io_emit(const std::string& name, const message::list& args, const ack_listener&)
{
    m_engine->sendEvent(name, args);
}

void socket::close()
{
    m_engine->closeSocket();
}

void socket::dispatch(const std::string& name, const message::ptr& data, bool needAck, message::list& ackReply)
{
    event_listener_aux handler;
    {
        std::lock_guard<std::mutex> g(m_lock);
        auto it = m_handlers.find(name);
        if (it == m_handlers.end())
            return;
        handler = it->second;
    }
    handler(name, data, needAck, ackReply);
}

// ------------------------------------------------------------------ client

client::client() : m_engine(new Engine)
{
    m_socket.reset(new ssio::socket(m_engine));
    m_engine->m_socket = m_socket;
}

client::~client()
{
    delete m_engine;
}

void client::set_open_listener(const con_listener& l) { m_engine->setListener([&](Engine::Listeners& s) { s.open = l; }); }
void client::set_fail_listener(const con_listener& l) { m_engine->setListener([&](Engine::Listeners& s) { s.fail = l; }); }
void client::set_close_listener(const close_listener& l) { m_engine->setListener([&](Engine::Listeners& s) { s.close = l; }); }
void client::set_socket_open_listener(const socket_listener& l)
{
    m_engine->setListener([&](Engine::Listeners& s) { s.socketOpen = l; });
}
void client::set_socket_close_listener(const socket_listener& l)
{
    m_engine->setListener([&](Engine::Listeners& s) { s.socketClose = l; });
}
void client::set_reconnect_listener(const reconnect_listener& l)
{
    m_engine->setListener([&](Engine::Listeners& s) { s.reconnect = l; });
}

void client::set_log_listener(const log_listener& l) { m_engine->setLog(l); }

void client::set_reconnect_delay(unsigned ms, unsigned maxMs)
{
    m_engine->run([e = m_engine, ms, maxMs] { e->m_baseDelay = ms; e->m_maxDelay = std::max(ms, maxMs); });
}

void client::set_ca_file(const std::string& path)
{
    m_engine->run([e = m_engine, path] { e->m_caFile = QString::fromStdString(path); });
}

void client::set_handshake_timeout(unsigned ms)
{
    m_engine->run([e = m_engine, ms] { e->m_handshakeLimit = int(std::min(ms, 3600000u)); });
}

void client::connect(const std::string& uri) { m_engine->connectTo(uri); }

std::shared_ptr<ssio::socket> client::socket(const std::string&) { return m_socket; }

void client::close() { m_engine->closeAll(); }

bool client::opened() const { return m_engine->m_nsOpen; }

} // namespace ssio
