// The socket.io client library against the npm socket.io 4.8 server: the
// handshake, events of every message kind both ways, reconnection after the
// server restarts, and TLS verified against a CA made for the test.
#include <gtest/gtest.h>
#include <atomic>
#include <mutex>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include "PolarPeer.h"
#include "ProcessMemory.h"
#include "ssio.h"

namespace ORVANE_TEST_UNIT {

struct Seen {
    std::mutex lock;
    std::vector<std::pair<std::string, ssio::message::ptr>> events;
    std::atomic<int> opens{0}, closes{0}, reconnects{0}, fails{0}, closed{0};
    ssio::message::ptr find(const std::string& name)
    {
        std::lock_guard<std::mutex> g(lock);
        for (auto& e : events)
            if (e.first == name)
                return e.second;
        return nullptr;
    }
};

void listen(ssio::client& c, Seen& seen, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        c.socket("")->on(n, [&seen](const std::string& name, const ssio::message::ptr& data, bool,
                                     ssio::message::list&) {
            std::lock_guard<std::mutex> g(seen.lock);
            seen.events.emplace_back(name, data);
        });
    c.set_socket_open_listener([&seen](const std::string&) { ++seen.opens; });
    c.set_socket_close_listener([&seen](const std::string&) { ++seen.closes; });
    c.set_reconnect_listener([&seen](unsigned, unsigned) { ++seen.reconnects; });
    c.set_fail_listener([&seen] { ++seen.fails; });
    c.set_close_listener([&seen](const ssio::client::close_reason&) { ++seen.closed; });
}

// The library's lines, as the process's message handler gets them (the
// library says them through qWarning when no log listener is set).
class LogCatch {
public:
    LogCatch() { s_previous = qInstallMessageHandler(&LogCatch::handle); }
    ~LogCatch() { qInstallMessageHandler(s_previous); }
    bool has(const QString& part)
    {
        std::lock_guard<std::mutex> g(lock());
        for (const QString& l : lines())
            if (l.contains(part))
                return true;
        return false;
    }
    QString all()
    {
        std::lock_guard<std::mutex> g(lock());
        return lines().join('\n');
    }

private:
    static std::mutex& lock()
    {
        static std::mutex m;
        return m;
    }
    static QStringList& lines()
    {
        static QStringList l;
        return l;
    }
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        {
            std::lock_guard<std::mutex> g(lock());
            lines() << message;
        }
        if (s_previous)
            s_previous(type, context, message);
    }
    static inline QtMessageHandler s_previous = nullptr;
};

TEST(Ssio, HandshakeAndEventsOfEveryKindBothWays)
{
    QTemporaryDir dir;
    PolarPeer peer(dir.filePath("peer.log"));
    Seen seen; // outlives the client, whose listeners write it
    ssio::client c;
    listen(c, seen, {"welcome", "kinds"});
    c.connect(peer.url());
    ASSERT_TRUE(waitForQt([&] { return seen.opens == 1 && seen.find("welcome"); }));
    EXPECT_TRUE(c.socket("") == c.socket(""));
    auto welcome = seen.find("welcome");
    ASSERT_EQ(welcome->get_flag(), ssio::message::flag_object);
    EXPECT_EQ(int(welcome->get_flag()), 5);
    EXPECT_EQ(welcome->get_map().at("challenge")->get_string(), "it's a challenge 1");

    peer.emitEvent("kinds", QJsonObject{{"s", "t\"ext ü"}, {"i", 5000000000.0}, {"d", 1.5}, {"o", QJsonObject{{"a", -3}}}});
    ASSERT_TRUE(waitForQt([&] { return seen.find("kinds") != nullptr; }));
    const auto& m = seen.find("kinds")->get_map();
    EXPECT_EQ(m.at("s")->get_flag(), ssio::message::flag_string);
    EXPECT_EQ(m.at("s")->get_string(), "t\"ext ü");
    EXPECT_EQ(m.at("i")->get_flag(), ssio::message::flag_integer);
    EXPECT_EQ(m.at("i")->get_int(), 5000000000LL);
    EXPECT_EQ(m.at("d")->get_flag(), ssio::message::flag_double);
    EXPECT_DOUBLE_EQ(m.at("d")->get_double(), 1.5);
    EXPECT_EQ(m.at("o")->get_map().at("a")->get_int(), -3);

    auto o = ssio::object_message::create();
    o->insert("s", "it's");
    o->insert("i", ssio::int_message::create(-7));
    o->insert("d", ssio::double_message::create(2.25));
    auto inner = ssio::object_message::create();
    inner->insert("k", "v");
    o->insert("o", inner);
    c.socket("")->io_emit("status", ssio::message::list(o));
    ASSERT_TRUE(peer.waitEvent("status"));
    QJsonObject got = peer.events("status").front();
    EXPECT_EQ(got.value("s").toString(), "it's");
    EXPECT_EQ(got.value("i").toInt(), -7);
    EXPECT_DOUBLE_EQ(got.value("d").toDouble(), 2.25);
    EXPECT_EQ(got.value("o").toObject().value("k").toString(), "v");

    c.close();
    ASSERT_TRUE(waitForQt([&] { return seen.closed == 1; }));
    EXPECT_EQ(seen.closes, 1);
}

TEST(Ssio, ReconnectsAfterTheServerRestartsAndKeepsItsHandlers)
{
    QTemporaryDir dir;
    PolarPeer peer(dir.filePath("peer.log"));
    Seen seen;
    ssio::client c;
    c.set_reconnect_delay(200, 400);
    listen(c, seen, {"welcome"});
    c.connect(peer.url());
    const auto greetings = [&] {
        std::lock_guard<std::mutex> g(seen.lock);
        return seen.events.size();
    };
    // The first greeting is in before the server goes away.
    ASSERT_TRUE(waitForQt([&] { return seen.opens == 1 && greetings() == 1; }));
    peer.restart();
    ASSERT_TRUE(waitForQt([&] { return seen.closes == 1; }));
    ASSERT_TRUE(waitForQt([&] { return seen.opens == 2; }, 120000));
    EXPECT_GE(seen.reconnects, 1);
    // The new server's greeting, and events it sends later, reach the
    // handlers registered before.
    ASSERT_TRUE(waitForQt([&] { return greetings() == 2; }));
    peer.emitEvent("welcome", QJsonObject{{"challenge", "again"}});
    ASSERT_TRUE(waitForQt([&] { return greetings() == 3; }));
    EXPECT_EQ(seen.closed, 0);
}

TEST(Ssio, TlsIsVerifiedAgainstTheTrustedCa)
{
    QTemporaryDir dir;
    TestCa ca(dir.path());
    PolarPeer peer(dir.filePath("peer.log"), {"--cert", ca.cert, "--key", ca.key});
    {
        // Not yet trusted: the attempt fails and no socket opens. Seen
        // outlives the client, whose listeners write it until it is gone.
        Seen seen;
        ssio::client c;
        listen(c, seen, {"welcome"});
        c.connect(peer.url(true));
        ASSERT_TRUE(waitForQt([&] { return seen.fails >= 1; }));
        EXPECT_EQ(seen.opens, 0);
        c.close();
    }
    ca.trust();
    Seen seen;
    ssio::client c;
    listen(c, seen, {"welcome"});
    c.connect(peer.url(true));
    ASSERT_TRUE(waitForQt([&] { return seen.opens == 1 && seen.find("welcome"); }));
}

TEST(Ssio, TlsTrustsTheCaFileItIsGiven)
{
    QTemporaryDir dir, otherDir;
    TestCa ca(dir.path());
    TestCa other(otherDir.path()); // a CA that signed nothing of this server
    PolarPeer peer(dir.filePath("peer.log"), {"--cert", ca.cert, "--key", ca.key});
    struct Case {
        const char* what;
        QString caFile;
        bool opens;
    };
    for (const Case& k : std::vector<Case>{{"the server's CA", ca.caCert, true},
                                           {"another CA", other.caCert, false},
                                           {"an unreadable file", dir.filePath("missing.pem"), false}}) {
        SCOPED_TRACE(k.what);
        Seen seen;
        ssio::client c;
        listen(c, seen, {"welcome"});
        c.set_ca_file(k.caFile.toStdString());
        c.connect(peer.url(true));
        if (k.opens) {
            ASSERT_TRUE(waitForQt([&] { return seen.opens == 1 && seen.find("welcome"); }));
        } else {
            ASSERT_TRUE(waitForQt([&] { return seen.fails >= 1; }));
            EXPECT_EQ(seen.opens, 0);
        }
        c.close();
    }
}

// A peer that accepts the connection and says nothing (over TCP, or before
// the TLS handshake) holds no attempt for ever: the attempt is dropped at
// the handshake limit and the next one reaches the server proper.
TEST(Ssio, APeerSilentAfterAcceptIsLeftAndTriedAgain)
{
    QTemporaryDir dir;
    TestCa ca(dir.path());
    for (bool tls : {false, true}) {
        SCOPED_TRACE(tls ? "TLS" : "plain");
        QStringList extra{"--silent", "2"};
        if (tls)
            extra << "--cert" << ca.cert << "--key" << ca.key;
        PolarPeer peer(dir.filePath(tls ? "tls.log" : "plain.log"), extra);
        Seen seen;
        ssio::client c;
        listen(c, seen, {"welcome"});
        c.set_ca_file(ca.caCert.toStdString());
        c.set_reconnect_delay(100, 200);
        c.set_handshake_timeout(500);
        c.connect(peer.url(tls));
        ASSERT_TRUE(waitForQt([&] { return seen.opens == 1 && seen.find("welcome"); }));
        EXPECT_EQ(seen.fails, 1);
        EXPECT_GE(seen.reconnects, 2);
        int held = 0;
        for (const QJsonObject& r : peer.records())
            held += r.contains("silent");
        EXPECT_EQ(held, 2);
        c.close();
        ASSERT_TRUE(waitForQt([&] { return seen.closed == 1; }));
    }
}

// An upgrade reply that never ends (its status line, a header, or its header
// lines) is bounded in bytes, not only by the handshake's time: the attempt
// is left long before the peer could send what it would, the program stays
// small, and the next attempt reaches the server proper.
TEST(Ssio, AnUpgradeReplyThatNeverEndsIsLeftAtItsBound)
{
    for (const char* kind : {"status", "header", "headers"}) {
        SCOPED_TRACE(kind);
        QTemporaryDir dir;
        PolarPeer peer(dir.filePath("peer.log"), {"--endless-upgrade", kind, "--endless-cap", QString::number(256 << 20)});
        const long peakBefore = peakResidentKb();
        Seen seen;
        ssio::client c;
        listen(c, seen, {"welcome"});
        c.set_reconnect_delay(100, 200);
        c.set_handshake_timeout(3600000); // only the bound can end the attempt
        c.connect(peer.url());
        ASSERT_TRUE(waitForQt([&] { return seen.opens == 1 && seen.find("welcome"); }, 60000));
        long long sent = -1;
        ASSERT_TRUE(waitForQt([&] {
            for (const QJsonObject& r : peer.records())
                if (r.contains("endless"))
                    sent = r.value("sent").toVariant().toLongLong();
            return sent >= 0;
        }));
        // What the kernel's buffers hold besides the client's bound.
        EXPECT_LT(sent, 32ll << 20);
        if (memorySizesTell())
            EXPECT_LT(peakResidentKb() - peakBefore, 64 * 1024);
        c.close();
        ASSERT_TRUE(waitForQt([&] { return seen.closed == 1; }));
    }
}

// An event whose object repeats a key costs the program nothing once it is
// read: a flood of them grows the program no more than the same flood with
// distinct keys, read in the same run (Qt 5's parser lost what a repeated
// key's array held, some 90 bytes a key here), and such an event is refused,
// never handed on. The peer's ping waits behind a flood, and its answer
// behind the client's reading of it: the test peer waits for that answer as
// long as a case waits for a state (a client slowed by a sanitizer on a
// loaded machine once took longer than 2 s to read its way there).
TEST(Ssio, DuplicateKeyEventsAreRefusedAndKeepNoMemory)
{
    QTemporaryDir dir;
    PolarPeer peer(dir.filePath("peer.log"));
    Seen seen;
    ssio::client c;
    listen(c, seen, {"welcome"});
    std::atomic<int> handled{0}, floods{0};
    c.socket("")->on("flood", [&handled](const std::string&, const ssio::message::ptr&, bool, ssio::message::list&) {
        ++handled;
    });
    c.socket("")->on("flooded", [&floods](const std::string&, const ssio::message::ptr&, bool, ssio::message::list&) {
        ++floods;
    });
    c.connect(peer.url());
    ASSERT_TRUE(waitForQt([&] { return seen.opens == 1 && seen.find("welcome"); }));

    // Two events of one size: 100 keys of three letters, all "key" or all
    // different.
    const auto event = [](bool repeated) {
        QString text = "2[\"flood\",{";
        for (int k = 0; k < 100; ++k)
            text += QString("%1\"%2\":[%3]").arg(k ? "," : "").arg(repeated ? QString("key") : QString::asprintf("k%02d", k)).arg(k);
        return text + "}]";
    };
    const int kEvents = 2000;
    const auto flood = [&](bool repeated, int count) {
        const int before = floods;
        peer.sendRaw(event(repeated), count);
        // The marker comes behind the flood: every event of it has been read.
        // A connection lost on the way loses the rest of the flood: that
        // ends the wait, and fails, at once.
        return waitForQt([&] { return floods == before + 1 || seen.closes > 0; }) && seen.closes == 0;
    };
    const auto lost = [&] {
        QString why;
        for (const QJsonObject& r : peer.records())
            if (r.contains("disconnect"))
                why += " " + r.value("reason").toString();
        return why.isEmpty() ? std::string(" none") : why.toStdString();
    };
    // A first run settles what reading events costs once.
    ASSERT_TRUE(flood(false, 200)) << "connections lost:" << lost();
    const long start = residentKb();
    ASSERT_TRUE(flood(false, kEvents)) << "connections lost:" << lost();
    const long control = residentKb() - start;
    ASSERT_TRUE(flood(true, kEvents)) << "connections lost:" << lost();
    const long repeated = residentKb() - start - control;
    RecordProperty("control_kb", int(control));
    RecordProperty("repeated_kb", int(repeated));
    if (memorySizesTell())
        EXPECT_LT(repeated, control + 4 * 1024) << "distinct keys grew " << control << " KiB, repeated keys " << repeated
                                            << " KiB";
    EXPECT_EQ(handled, 200 + kEvents) << "events with a repeated key are refused";
    c.close();
    ASSERT_TRUE(waitForQt([&] { return seen.closed == 1; }));
}

// What the strict reader refuses is refused as a frame (left as ignored),
// and what the server's frames hold is read as before.
TEST(Ssio, FramesAreReadStrictly)
{
    using K = ssio::frame;
    struct Case {
        const char* text;
        K::kind_t kind;
    };
    for (const Case& k : std::vector<Case>{
             {R"(42["e",{"a":1,"b":2}])", K::event},
             {R"(4217["e",1])", K::event},
             {R"(42["e",{"a":1,"a":2}])", K::ignored},         // a repeated key
             {R"(42["e",{"o":{"a":1,"a":1}}])", K::ignored},   // deeper too
             {R"(42["e",1] x)", K::ignored},                  // bytes after the value
             {R"(42["e",1]/*c*/)", K::ignored},               // a comment
             {R"(42["e",'s'])", K::ignored},                  // single quotes
             {R"(42["e",1,])", K::ignored},                   // a trailing comma
             {R"(42"e")", K::ignored},                        // not an array
             {R"(42[1])", K::ignored},                        // no name
             {R"(0{"pingInterval":100,"pingInterval":200})", K::ignored},
             {R"(0{"pingInterval":2000,"pingTimeout":3000})", K::open},
             {"40", K::ns_connect},
         }) {
        SCOPED_TRACE(k.text);
        EXPECT_EQ(ssio::read_frame(k.text).kind, k.kind);
    }
    // Nesting past the reader's stack limit is refused, not followed.
    EXPECT_EQ(ssio::read_frame("42[\"e\"," + std::string(5000, '[') + std::string(5000, ']') + "]").kind, K::ignored);

    const ssio::frame f = ssio::read_frame(R"(4217["e",{"i":9007199254740991,"big":9007199254740992,"d":0.5,"w":2.0,"s":"\u00fc\u0000x"}])");
    ASSERT_EQ(f.kind, K::event);
    EXPECT_EQ(f.ack_id, "17");
    EXPECT_EQ(f.name, "e");
    const auto& m = f.data->get_map();
    EXPECT_EQ(m.at("i")->get_flag(), ssio::message::flag_integer);
    EXPECT_EQ(m.at("i")->get_int(), 9007199254740991LL);
    EXPECT_EQ(m.at("big")->get_flag(), ssio::message::flag_double);
    EXPECT_EQ(m.at("d")->get_flag(), ssio::message::flag_double);
    EXPECT_EQ(m.at("w")->get_flag(), ssio::message::flag_integer);
    EXPECT_EQ(m.at("s")->get_string(), std::string("\xc3\xbc\0x", 4));
    EXPECT_EQ(ssio::read_frame(R"(0{"pingInterval":2000,"pingTimeout":3000})").ping_limit, 5000);
}

// The server's ping figures are held to a sane range: their sum neither
// overflows nor goes negative, which would switch the watchdog off.
// A frame beyond the client's limit is refused: the connection drops (and is
// opened again, as after any loss) and the event never reaches a handler.
TEST(Ssio, AFrameBeyondTheLimitDropsTheConnection)
{
    LogCatch log;
    QTemporaryDir dir;
    PolarPeer peer(dir.filePath("peer.log"), {"--huge-frame", QString::number(3 << 20)});
    Seen seen;
    ssio::client c;
    c.set_reconnect_delay(200, 400);
    listen(c, seen, {"welcome", "huge"});
    c.connect(peer.url());
    const auto disconnects = [&] {
        int n = 0;
        for (const QJsonObject& r : peer.records())
            n += r.contains("disconnect") ? 1 : 0;
        return n;
    };
    ASSERT_TRUE(waitForQt([&] { return disconnects() >= 1; }, 120000));
    EXPECT_GE(seen.closes.load(), 1);
    EXPECT_EQ(seen.find("huge"), nullptr);
    // The log says why the connection went.
    EXPECT_TRUE(log.has("code 1009")) << log.all().toStdString();
    // The connection is opened again and greeted as before.
    ASSERT_TRUE(waitForQt([&] { return seen.opens >= 2; }, 120000));
    c.close();
    ASSERT_TRUE(waitForQt([&] { return seen.closed == 1; }));
    EXPECT_EQ(seen.find("huge"), nullptr);
}

// Pings whose payload the protocol never asks for (it echoes only the
// upgrade's "probe"), from a peer that reads nothing of what it is sent:
// answered without the payload, they grow the program no more than the same
// pings from a peer that reads, measured in the same run (each used to be
// answered with its whole payload, piling up unread in the socket).
TEST(Ssio, LargePingsFromAPeerThatDoesNotReadCostNothing)
{
    QTemporaryDir dir;
    PolarPeer peer(dir.filePath("peer.log"));
    Seen seen;
    ssio::client c;
    listen(c, seen, {"welcome"});
    std::atomic<int> floods{0};
    c.socket("")->on("flooded", [&floods](const std::string&, const ssio::message::ptr&, bool, ssio::message::list&) {
        ++floods;
    });
    c.connect(peer.url());
    ASSERT_TRUE(waitForQt([&] { return seen.opens == 1 && seen.find("welcome"); }));
    const int kPayload = 60000;
    const auto flood = [&](int count) {
        const int before = floods;
        peer.sendPings(count, kPayload);
        return waitForQt([&] { return floods == before + 1 || seen.closes > 0; }) && seen.closes == 0;
    };
    ASSERT_TRUE(flood(1000)); // what reading pings costs once
    const long start = residentKb();
    ASSERT_TRUE(flood(1000));
    const long reading = residentKb() - start;
    peer.stopReading();
    ASSERT_TRUE(waitForQt([&] {
        for (const QJsonObject& r : peer.records())
            if (r.contains("deaf"))
                return true;
        return false;
    }));
    const long deafStart = residentKb();
    ASSERT_TRUE(flood(1000)); // 60 MB of payload
    const long deaf = residentKb() - deafStart;
    RecordProperty("reading_kb", int(reading));
    RecordProperty("deaf_kb", int(deaf));
    if (memorySizesTell())
        EXPECT_LT(deaf, reading + 8 * 1024) << "a reading peer's pings grew " << reading << " KiB, a deaf peer's " << deaf
                                        << " KiB";
    c.close();
    ASSERT_TRUE(waitForQt([&] { return seen.closed == 1; }));
}

// A peer that stops reading is left once what waits for it passes the
// bound, with a line that says why, and the program keeps far less than it
// tried to send (it used to keep all of it, the connection held open by the
// peer's pings).
TEST(Ssio, APeerThatDoesNotReadIsLeft)
{
    LogCatch log;
    QTemporaryDir dir;
    PolarPeer peer(dir.filePath("peer.log"));
    Seen seen;
    ssio::client c;
    c.set_reconnect_delay(60000, 60000); // the case ends on the drop
    listen(c, seen, {"welcome"});
    c.connect(peer.url());
    ASSERT_TRUE(waitForQt([&] { return seen.opens == 1 && seen.find("welcome"); }));
    peer.stopReading();
    ASSERT_TRUE(waitForQt([&] {
        for (const QJsonObject& r : peer.records())
            if (r.contains("deaf"))
                return true;
        return false;
    }));
    const long peakBefore = peakResidentKb();
    auto status = ssio::object_message::create();
    status->insert("s", std::string(60000, 's'));
    const int kEvents = 1000; // 60 MB
    int sent = 0;
    // One event at a time, as the status thread sends them: what waits is
    // the socket's, not the queue's to the library's thread.
    for (; sent < kEvents && seen.closes == 0; ++sent) {
        c.socket("")->io_emit("status", ssio::message::list(status));
        waitForQt([] { return false; }, 2);
    }
    ASSERT_TRUE(waitForQt([&] { return seen.closes >= 1; })) << sent << " events sent";
    const long grown = peakResidentKb() - peakBefore;
    RecordProperty("peak_growth_kb", int(grown));
    if (memorySizesTell())
        EXPECT_LT(grown, long(kEvents) * 60 / 4) << "KiB; " << sent << " events of 60 kB sent";
    EXPECT_TRUE(log.has("has not read")) << log.all().toStdString();
    c.close();
    ASSERT_TRUE(waitForQt([&] { return seen.closed == 1; }));
}

// What the kernel holds of the TCP connections to a loopback port, both ends
// and both ways (sent and not acknowledged or not yet sent, received and not
// yet read), as /proc/net/tcp of the test's network shows it; -1 when it
// cannot be read.
long long kernelQueued(int port)
{
    QFile f("/proc/net/tcp");
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const auto portOf = [](const QByteArray& address) { return address.mid(address.indexOf(':') + 1).toInt(nullptr, 16); };
    long long sum = 0;
    const QList<QByteArray> lines = f.readAll().split('\n');
    for (int i = 1; i < lines.size(); ++i) {
        // sl local remote state tx_queue:rx_queue ...
        const QList<QByteArray> fields = lines[i].simplified().split(' ');
        if (fields.size() < 5 || fields[3] == "0A")
            continue;
        if (portOf(fields[1]) != port && portOf(fields[2]) != port)
            continue;
        const QList<QByteArray> queues = fields[4].split(':');
        sum += queues.value(0).toLongLong(nullptr, 16) + queues.value(1).toLongLong(nullptr, 16);
    }
    return sum;
}

// One client with its own log, for cases that run two side by side.
struct LoggedClient {
    std::mutex lock;
    QStringList lines;
    Seen seen;
    ssio::client c; // last: gone before what its listeners write
    LoggedClient()
    {
        c.set_log_listener([this](const std::string& line) {
            std::lock_guard<std::mutex> g(lock);
            lines << QString::fromStdString(line);
        });
        c.set_reconnect_delay(600000, 600000); // a case ends on the drop
        listen(c, seen, {"welcome"});
    }
    QString log()
    {
        std::lock_guard<std::mutex> g(lock);
        return lines.join('\n');
    }
};

// A peer that pings often, far inside its ping limit, but reads nothing
// while the client has bytes waiting for it is left by the ping watchdog at
// the ping limit (each ping used to re-arm the watchdog, so such a peer held
// the link for as long as it pinged); a peer that pings the same way and
// reads what it is sent keeps its link, twice as long and more. What waits
// for the deaf peer stays far below the write backlog's bound, so the
// watchdog leaves it, not the bound.
TEST(Ssio, APeerThatPingsButDoesNotReadIsLeftAtThePingLimit)
{
    // A limit of 15 s: a test process held off its cores for seconds still
    // reads a ping in time.
    const int kLimit = 15000;
    const QStringList figures{"--ping-interval", "5000", "--ping-timeout", "10000", "--ping-every", "250"};
    QTemporaryDir dir;
    PolarPeer deafPeer(dir.filePath("deaf.log"), figures), readingPeer(dir.filePath("reading.log"), figures);
    LoggedClient deaf, reading;
    deaf.c.connect(deafPeer.url());
    reading.c.connect(readingPeer.url());
    ASSERT_TRUE(waitForQt([&] {
        return deaf.seen.opens == 1 && deaf.seen.find("welcome") && reading.seen.opens == 1 &&
               reading.seen.find("welcome");
    }));
    deafPeer.stopReading();
    ASSERT_TRUE(waitForQt([&] {
        for (const QJsonObject& r : deafPeer.records())
            if (r.contains("deaf"))
                return true;
        return false;
    }));
    const long long base = kernelQueued(deafPeer.port());
    ASSERT_GE(base, 0) << "/proc/net/tcp cannot be read";
    // What the deaf peer's end took of the events, looked at every 100 ms
    // (a look walks the kernel's table of connections).
    long long took = 0;
    QElapsedTimer lastLook;
    const auto taken = [&] {
        if (!lastLook.isValid() || lastLook.elapsed() >= 100) {
            took = kernelQueued(deafPeer.port()) - base;
            lastLook.restart();
        }
        return took;
    };
    const auto dropped = [&] { return deaf.seen.closes > 0 || reading.seen.closes > 0; };

    // Both clients send the same events while the deaf peer's end has taken
    // all but kSlack of what went (the peer's own buffer may hold part of
    // it, unseen here): the kernel's buffers fill, whatever their size, and
    // then no more than kSlack and an event wait in the client.
    const long long kEvent = 64 * 1024, kSlack = 256 * 1024;
    auto status = ssio::object_message::create();
    status->insert("s", std::string(size_t(kEvent), 's'));
    QElapsedTimer life;
    life.start();
    long long sent = 0;
    int events = 0;
    do {
        for (; sent - took < kSlack; sent += kEvent, ++events) {
            deaf.c.socket("")->io_emit("status", ssio::message::list(status));
            reading.c.socket("")->io_emit("status", ssio::message::list(status));
        }
        // Once the kernel takes no more, this waits for the drop.
    } while (waitForQt([&] { return dropped() || sent - taken() < kSlack; }) && !dropped());
    ASSERT_TRUE(dropped()) << "the deaf peer's link was not left; " << events << " events sent, the kernel took "
                           << took << " bytes\n"
                           << deaf.log().toStdString();
    const qint64 lived = life.elapsed();
    RecordProperty("deaf_link_ms", int(lived));
    EXPECT_EQ(reading.seen.closes, 0) << reading.log().toStdString();
    EXPECT_EQ(deaf.seen.closes, 1);
    // Left by the watchdog, no sooner than a ping limit after the events
    // began (less the 5% by which Qt's coarse timers may fire early), with
    // bytes waiting: not by the backlog's bound.
    EXPECT_GE(lived, kLimit * 95 / 100);
    const QString deafLog = deaf.log();
    EXPECT_FALSE(deafLog.contains("has not read")) << deafLog.toStdString();
    const QRegularExpressionMatch verdict =
        QRegularExpression(QString("no word from the server within %1 ms \\((\\d+) bytes unread by it\\)").arg(kLimit))
            .match(deafLog);
    ASSERT_TRUE(verdict.hasMatch()) << deafLog.toStdString();
    const long long unread = verdict.captured(1).toLongLong();
    RecordProperty("events", events);
    RecordProperty("unread_bytes", int(unread));
    EXPECT_GT(unread, 0);
    EXPECT_LT(unread, 1 << 20);

    // The reading link, pinged the same way, outlives the deaf one by as
    // long again (more than a ping limit past the drop), and still carries
    // events on the same connection.
    EXPECT_FALSE(waitForQt([&] { return reading.seen.closes > 0; }, int(lived))) << reading.log().toStdString();
    reading.c.socket("")->io_emit("alive");
    EXPECT_TRUE(readingPeer.waitEvent("alive"));
    EXPECT_EQ(reading.seen.opens, 1);
    EXPECT_EQ(reading.seen.closes, 0);
    EXPECT_TRUE(reading.log().isEmpty()) << reading.log().toStdString();
    deaf.c.close();
    reading.c.close();
    ASSERT_TRUE(waitForQt([&] { return deaf.seen.closed == 1 && reading.seen.closed == 1; }));
}

// An event longer than any Polar sends, but within the frame's bound, is
// dropped with a line in the log and the connection stays; and a run of
// such messages keeps no more than a run of small events of the same count,
// measured in the same run.
TEST(Ssio, AnEventBeyondItsBoundIsDroppedAndKeepsNoMemory)
{
    LogCatch log;
    QTemporaryDir dir;
    PolarPeer peer(dir.filePath("peer.log"));
    Seen seen;
    ssio::client c;
    listen(c, seen, {"welcome"});
    std::atomic<int> floods{0};
    c.socket("")->on("flooded", [&floods](const std::string&, const ssio::message::ptr&, bool, ssio::message::list&) {
        ++floods;
    });
    // What reached the handler, by size: nothing of the events is kept here.
    std::atomic<int> small{0}, large{0};
    c.socket("")->on("big", [&](const std::string&, const ssio::message::ptr& m, bool, ssio::message::list&) {
        ++(m->get_map().at("s")->get_string().size() < 1000 ? small : large);
    });
    c.connect(peer.url());
    ASSERT_TRUE(waitForQt([&] { return seen.opens == 1 && seen.find("welcome"); }));
    const auto flood = [&](int size, int count) {
        const int before = floods;
        peer.sendRaw(QString("2[\"big\",{\"s\":\"%1\"}]").arg(QString(size, 'b')), count);
        return waitForQt([&] { return floods == before + 1 || seen.closes > 0; }) && seen.closes == 0;
    };
    ASSERT_TRUE(flood(100, 20));
    ASSERT_TRUE(flood(240000, 20));
    const long start = residentKb();
    for (int round = 0; round < 4; ++round)
        ASSERT_TRUE(flood(100, 200));
    const long smallKb = residentKb() - start;
    for (int round = 0; round < 4; ++round)
        ASSERT_TRUE(flood(240000, 200));
    const long largeKb = residentKb() - start - smallKb;
    RecordProperty("small_kb", int(smallKb));
    RecordProperty("large_kb", int(largeKb));
    if (memorySizesTell())
        EXPECT_LT(largeKb, smallKb + 8 * 1024) << "small events grew " << smallKb << " KiB, large ones " << largeKb
                                           << " KiB";
    EXPECT_EQ(small, 20 + 4 * 200);
    EXPECT_EQ(large, 0) << "events beyond the bound reached the handler";
    EXPECT_TRUE(log.has("dropped")) << log.all().toStdString();
    EXPECT_EQ(seen.closes, 0);
    c.close();
    ASSERT_TRUE(waitForQt([&] { return seen.closed == 1; }));
}

TEST(Ssio, PingLimitStaysInASaneRange)
{
    struct Case {
        double interval, timeout;
        int low, high;
    };
    for (const Case& k : std::vector<Case>{{25000, 20000, 45000, 45000},
                                           {2147483647, 2147483647, 1000, 600000},
                                           {-5, -5, 1000, 600000},
                                           {-2147483647, 2147483647, 1000, 600000},
                                           {1e300, 0, 1000, 600000},
                                           {0, 0, 1000, 600000}}) {
        SCOPED_TRACE(std::to_string(k.interval) + " + " + std::to_string(k.timeout));
        const int limit = ssio::ping_limit_ms(k.interval, k.timeout);
        EXPECT_GE(limit, k.low);
        EXPECT_LE(limit, k.high);
    }
}

} // namespace
