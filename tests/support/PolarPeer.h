// The Polar Cloud peer of the tests: sim/polar/polar-peer.js (the socket.io
// 4.8 server from npm) in a child process on loopback, its record of what
// the printer sent, and a self-signed CA with a server certificate made at
// test time for the TLS runs. Also a one-connection-at-a-time HTTP server
// (QTcpServer) that serves downloads with ranges and takes form posts.
#pragma once
#include <QByteArray>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QtWait.h"

// Runs a program with an argument vector (no shell); returns its output.
inline QByteArray runTool(const QString& program, const QStringList& args, const QByteArray& input = QByteArray(),
                          int* exitCode = nullptr)
{
    QProcess p;
    p.start(program, args);
    p.waitForStarted();
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(60000);
    if (exitCode)
        *exitCode = p.exitCode();
    return p.readAllStandardOutput();
}

// A 2048-bit RSA key pair in PEM files (the private key as the openssl tool
// writes it, the public key beside it). Making such a key takes the openssl
// tool a quarter of a CPU-second and more, and a case needs one to four: the
// build makes a few once (tests/CMakeLists.txt) and each call of a process
// takes the next one, so that no two keys of one case are the same (two CAs
// of a case must not vouch for each other). Past the last one a key is made.
inline void makeKeyPair(const QString& privPath, const QString& pubPath)
{
    static int next = 0;
    QDir().mkpath(QFileInfo(privPath).path());
    QFile::remove(privPath);
    QFile::remove(pubPath);
    const QString made = QString(ORVANE_TEST_KEYS "/rsa-%1").arg(next++);
    if (QFile::copy(made + ".pem", privPath) && QFile::copy(made + ".pub", pubPath))
        return;
    runTool("openssl", {"genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:2048", "-out", privPath});
    runTool("openssl", {"pkey", "-in", privPath, "-pubout", "-out", pubPath});
}

// A CA and a server certificate for 127.0.0.1 signed by it, in dir.
struct TestCa {
    QString caCert, cert, key;
    explicit TestCa(const QString& dir)
    {
        caCert = dir + "/ca.pem";
        cert = dir + "/server.pem";
        key = dir + "/server.key";
        const QString caKey = dir + "/ca.key", csr = dir + "/server.csr", ext = dir + "/ext.cnf";
        makeKeyPair(caKey, caKey + ".pub");
        makeKeyPair(key, key + ".pub");
        runTool("openssl", {"req", "-x509", "-new", "-key", caKey, "-out", caCert, "-days", "2", "-subj",
                            "/CN=Orvane Test CA"});
        runTool("openssl", {"req", "-new", "-key", key, "-out", csr, "-subj", "/CN=127.0.0.1"});
        QFile f(ext);
        f.open(QIODevice::WriteOnly);
        f.write("subjectAltName=IP:127.0.0.1\n");
        f.close();
        runTool("openssl", {"x509", "-req", "-in", csr, "-CA", caCert, "-CAkey", caKey, "-CAcreateserial", "-out",
                            cert, "-days", "2", "-extfile", ext});
    }
    // Makes every new TLS connection of this process trust the CA.
    void trust() const
    {
        QSslConfiguration c = QSslConfiguration::defaultConfiguration();
        c.setCaCertificates(QSslCertificate::fromPath(caCert));
        QSslConfiguration::setDefaultConfiguration(c);
    }
};

class PolarPeer {
public:
    // extra: further "--name value" pairs (pubkey, serial, refuse, upload, cert, key,
    // and the misbehaviours silent, stop-after-first, huge-frame, endless-upgrade,
    // ping-every).
    explicit PolarPeer(const QString& logPath, QStringList extra = {}, int port = 0)
        : m_log(logPath), m_extra(std::move(extra))
    {
        start(port);
    }
    ~PolarPeer() { stop(); }

    void start(int port)
    {
        m_proc.reset(new QProcess);
        m_proc->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList args{QString(ORVANE_SOURCE_DIR) + "/sim/polar/polar-peer.js", "--log", m_log, "--port",
                         QString::number(port)};
        // The peer pings as socket.io does by default and waits for the
        // answer as long as a case waits for a state, unless the case sets
        // its own figures: with the peer's short figures a test process held
        // off its cores for a few seconds (a loaded machine) missed a pong,
        // was dropped, and lost what the case sent it meanwhile.
        if (!m_extra.contains("--ping-interval"))
            args << "--ping-interval" << "25000";
        if (!m_extra.contains("--ping-timeout"))
            args << "--ping-timeout" << "120000";
        args += m_extra;
        m_proc->start("node", args);
        m_proc->waitForStarted();
        QByteArray out;
        waitForQt([&] {
            m_proc->waitForReadyRead(50);
            out += m_proc->readAllStandardOutput();
            return out.contains('\n');
        }, 120000);
        m_port = out.mid(out.indexOf("listening ") + 10).trimmed().toInt();
    }
    void stop()
    {
        if (!m_proc)
            return;
        m_proc->kill();
        m_proc->waitForFinished();
        m_proc.reset();
    }
    void restart()
    {
        int port = m_port;
        stop();
        start(port);
    }
    int port() const { return m_port; }
    std::string url(bool tls = false) const
    {
        return (tls ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(m_port);
    }
    // again: a second "print" the peer sends once the printer took this job.
    void emitEvent(const QString& name, const QJsonObject& data, const QJsonObject& again = QJsonObject())
    {
        QJsonObject cmd{{"emit", name}, {"data", data}};
        if (!again.isEmpty())
            cmd.insert("again", again);
        m_proc->write(QJsonDocument(cmd).toJson(QJsonDocument::Compact) + "\n");
        m_proc->waitForBytesWritten();
    }
    // The socket.io packet text sent as it stands, count times, to every
    // connected printer, then a "flooded" event behind it.
    void sendRaw(const QString& packet, int count)
    {
        m_proc->write(QJsonDocument(QJsonObject{{"raw", packet}, {"count", count}}).toJson(QJsonDocument::Compact) +
                      "\n");
        m_proc->waitForBytesWritten();
    }
    // count Engine.IO pings with a payload of size bytes to every connected
    // printer, then a "flooded" event behind them.
    void sendPings(int count, int size)
    {
        command(QJsonObject{{"pings", count}, {"size", size}});
    }
    // The peer stops reading what every connected printer sends.
    void stopReading() { command(QJsonObject{{"deaf", true}}); }
    void command(const QJsonObject& cmd)
    {
        m_proc->write(QJsonDocument(cmd).toJson(QJsonDocument::Compact) + "\n");
        m_proc->waitForBytesWritten();
    }
    // Everything the peer recorded, in order.
    std::vector<QJsonObject> records() const
    {
        std::vector<QJsonObject> out;
        QFile f(m_log);
        if (f.open(QIODevice::ReadOnly))
            for (const QByteArray& line : f.readAll().split('\n'))
                if (!line.isEmpty())
                    out.push_back(QJsonDocument::fromJson(line).object());
        return out;
    }
    // The data of every event of this name the printer sent.
    std::vector<QJsonObject> events(const QString& name) const
    {
        std::vector<QJsonObject> out;
        for (const QJsonObject& r : records())
            if (r.value("event").toString() == name)
                out.push_back(r.value("data").toObject());
        return out;
    }
    bool waitEvent(const QString& name, size_t count = 1, int ms = 120000) const
    {
        return waitForQt([&] { return events(name).size() >= count; }, ms);
    }

private:
    QString m_log;
    QStringList m_extra;
    std::unique_ptr<QProcess> m_proc;
    int m_port = 0;
};

// A small HTTP/1.1 server on loopback, run by the test's event loop:
// GET serves `body` (with "Range: bytes=N-"), cutting the first `cutFirst`
// replies after half their bytes (the connection reset, or with `cutByClose`
// closed as if the body ended there), or holding every reply while `hold` is
// set, until release(); with `noLength` a whole body goes without its length,
// ended by the close, with `rangedNoLength` a ranged one (its Content-Range
// given); with `http10` it answers as an HTTP/1.0 server; POST stores the
// request's raw body.
class HttpRig : public QObject {
public:
    QByteArray body;
    int cutFirst = 0;
    bool hold = false;
    bool noLength = false;
    bool rangedNoLength = false;
    bool cutByClose = false;
    bool http10 = false;
    // The last holdTail bytes of a model wait for release(); heldTails
    // counts the answers that stopped there.
    int holdTail = 0;
    int heldTails = 0;
    std::vector<QByteArray> ranges;  // the Range header of each GET ("" without)
    std::vector<QByteArray> paths;   // the path of each GET
    std::vector<QByteArray> posts;   // the raw bodies of the POSTs
    std::vector<QByteArray> postHeads;

    HttpRig()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                auto buf = std::make_shared<QByteArray>();
                connect(s, &QTcpSocket::readyRead, this, [this, s, buf] {
                    *buf += s->readAll();
                    handle(s, *buf);
                });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    std::string url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(m_server.serverPort()) + path;
    }
    // Answers the GETs held so far, and every later one at once; ends the
    // answers held before their tail.
    void release()
    {
        hold = false;
        holdTail = 0;
        for (auto& h : m_held)
            if (h.first)
                serve(h.first, h.second);
        m_held.clear();
        for (auto& t : m_tails)
            if (t.first) {
                t.first->write(t.second);
                t.first->disconnectFromHost();
            }
        m_tails.clear();
    }

private:
    void handle(QTcpSocket* s, QByteArray& buf)
    {
        int end = buf.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        QByteArray head = buf.left(end);
        QByteArray range;
        long long length = 0;
        for (const QByteArray& line : head.split('\n')) {
            QByteArray l = line.trimmed();
            if (l.toLower().startsWith("range:"))
                range = l.mid(6).trimmed();
            if (l.toLower().startsWith("content-length:"))
                length = l.mid(15).trimmed().toLongLong();
        }
        if (head.startsWith("POST")) {
            if (buf.size() - end - 4 < length)
                return;
            posts.push_back(buf.mid(end + 4, int(length)));
            postHeads.push_back(head);
            buf.clear();
            s->write("HTTP/1.1 204 No Content\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            s->disconnectFromHost();
            return;
        }
        buf.clear();
        ranges.push_back(range);
        paths.push_back(head.split(' ').value(1));
        if (hold) {
            m_held.emplace_back(s, range);
            return;
        }
        serve(s, range);
    }

    void serve(QTcpSocket* s, const QByteArray& range)
    {
        long long from = range.startsWith("bytes=") ? range.mid(6, range.indexOf('-') - 6).toLongLong() : 0;
        QByteArray part = body.mid(int(from));
        QByteArray reply = QByteArray(http10 ? "HTTP/1.0 " : "HTTP/1.1 ") + (from ? "206 Partial Content\r\n" : "200 OK\r\n");
        if (!(from ? rangedNoLength : noLength))
            reply += "Content-Length: " + QByteArray::number(part.size()) + "\r\n";
        if (from)
            reply += "Content-Range: bytes " + QByteArray::number(from) + "-" + QByteArray::number(body.size() - 1) +
                     "/" + QByteArray::number(body.size()) + "\r\n";
        reply += "Connection: close\r\n\r\n";
        if (cutFirst > 0) {
            --cutFirst;
            s->write(reply + part.left(part.size() / 2));
            if (cutByClose) {
                s->disconnectFromHost();
                return;
            }
            s->flush();
            s->abort();
            return;
        }
        if (holdTail > 0 && part.size() > holdTail) {
            s->write(reply + part.left(part.size() - holdTail));
            s->flush();
            m_tails.emplace_back(s, part.right(holdTail));
            ++heldTails;
            return;
        }
        s->write(reply + part);
        s->disconnectFromHost();
    }

    QTcpServer m_server;
    std::vector<std::pair<QPointer<QTcpSocket>, QByteArray>> m_held;
    std::vector<std::pair<QPointer<QTcpSocket>, QByteArray>> m_tails;
};
