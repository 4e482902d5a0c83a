// The Polar Cloud client against the socket.io peer (sim/polar): registration
// and hello with a key pair made for the test (the peer verifies the
// signature with the public key), refusals, the status payload, the job
// commands, a job download resumed after a cut, and the form uploads; over
// verified TLS (the simulated cloud's HTTPS server as the file and upload
// host): a refused model, and a job's finished time-lapse video posted to the
// form the peer gave. Against peers that misbehave: a second job during a
// download, a registration left unanswered, a store that never answers.
#include <arpa/inet.h>
#include <mutex>
#include <netdb.h>
#include <sstream>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include "CameraMjpgStreamer.h"
#include "CloudPeer.h"
#include "Config.h"
#include "LanServer.h"
#include "PartFiles.h"
#include "PathManager.h"
#include "PolarClient.h"
#include "PolarPeer.h"
#include "PostedCalls.h"
#include "PrivateNetwork.h"
#include "WorkGate.h"
#include "Printer.h"
#include "SimRoot.h"
#include "SmallDisk.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace ORVANE_TEST_UNIT {

namespace {

PrivateMounts privateMounts;

Printer* printer() { return qmsdk::Singleton<Printer>::instance(); }
Config* config() { return qmsdk::Singleton<Config>::instance(); }
// A setting as the client's threads leave it: they write under the lock.
template <class T>
T saved(T Config::*field)
{
    std::lock_guard<std::recursive_mutex> guard(config()->mutex());
    return config()->*field;
}

// The posts to the file host that hold these bytes (a picture's, a video's).
std::vector<QByteArray> postsWith(const HttpRig& http, const char* bytes)
{
    std::vector<QByteArray> out;
    for (const QByteArray& p : http.posts)
        if (p.contains(bytes))
            out.push_back(p);
    return out;
}

// A "print" job for the registered printer, its file served by http at /name.
QJsonObject polarJob(const HttpRig& http, const char* id, const char* name)
{
    return QJsonObject{{"serialNumber", "QM000777"}, {"jobId", id}, {"jobName", name},
                       {"gcodeFile", QString::fromStdString(http.url(std::string("/") + name))}};
}

class PolarClientTest : public testing::Test {
protected:
    void SetUp() override
    {
        PathManager* paths = qmsdk::Singleton<PathManager>::instance();
        config()->load(paths->etcPath + "/config");
        // The client's log in this root: some tests wait for its lines.
        qmsdk::Log::instance()->init(paths->logPath.toUtf8().toStdString(), "orvane", 1, 1048576, 10, false);
        config()->PolarAccount = "owner@example.com";
        config()->PolarPinCode = "4321";
        config()->PolarSerial = "";
        config()->PolarCloud = true;
        makeKeyPair(priv(), pub());
        printer()->setCableInserted("eth0", true);
    }
    QString priv() const { return QString::fromStdString(root.path("/opt/key.priv")); }
    QString pub() const { return QString::fromStdString(root.path("/opt/key.pub")); }

    std::unique_ptr<PolarClient> client(const PolarPeer& peer, bool tls = false)
    {
        std::unique_ptr<PolarClient> c(new PolarClient);
        c->setServerUrl(peer.url(tls));
        c->setPauses(10, 10);
        c->setStatusIntervalMs(300);
        QObject::connect(c.get(), &PolarClient::sig_conneted_polarcloud, &ctx, [this] { ++connected; });
        QObject::connect(c.get(), &PolarClient::sig_cloudDownloadErrorDialogShow, &ctx,
                         [this](QString, QString text) { errors.push_back(text); });
        QObject::connect(c.get(), &PolarClient::sig_cloudstartprint, &ctx, [this](QString p) { started.push_back(p); });
        QObject::connect(c.get(), &PolarClient::sig_cloudprintpause, &ctx, [this] { ++pauses; });
        QObject::connect(c.get(), &PolarClient::sig_cloudprintresume, &ctx, [this] { ++resumes; });
        QObject::connect(c.get(), &PolarClient::sig_cloudprintcancel, &ctx, [this] { ++cancels; });
        return c;
    }

    // A printer registered before: the serial in Config, the peer knows the key.
    std::unique_ptr<PolarPeer> registeredPeer(QStringList extra = {})
    {
        config()->PolarSerial = "QM000777";
        extra << "--pubkey" << pub();
        return std::unique_ptr<PolarPeer>(new PolarPeer(dir.filePath("peer.log"), extra));
    }

    // A registered printer's peer whose upload forms point at the store,
    // which takes every form and never answers it.
    std::unique_ptr<PolarPeer> stalledStorePeer(CloudPeer& store)
    {
        store.setSettings(R"({"stallUpload": true})");
        trustPolarCas({store.caFile()});
        const std::string base = store.baseUrl().substr(0, store.baseUrl().rfind("/api"));
        return registeredPeer({"--upload", QString::fromStdString(base + "/upload/bucket")});
    }

    // A connected client whose time-lapse upload of job.avi for the job has
    // gone to a stalled store (uploads given up after stallSeconds).
    struct StalledUpload {
        std::unique_ptr<PolarPeer> peer;
        std::unique_ptr<PolarClient> client;
    };
    StalledUpload timeLapseToStalledStore(CloudPeer& store, const std::string& job, int stallSeconds)
    {
        QDir().mkpath(QString::fromStdString(root.path("/data/camera/video")));
        writeFile(root.path("/data/camera/video/job.avi"), "video bytes");
        StalledUpload u;
        u.peer = stalledStorePeer(store);
        u.client = client(*u.peer);
        u.client->setUploadLimits(stallSeconds, 60);
        u.client->polarCloudStart();
        EXPECT_TRUE(waitForQt([&] { return connected == 1; }));
        u.client->setPolarPrinterJobId(job);
        u.client->sendPolarCameraVideo(QString::fromStdString("/data/camera/video/job.avi"));
        return u;
    }

    // The Polar CA setting: a file on the printer holding these authorities.
    void trustPolarCas(const std::vector<std::string>& caFiles)
    {
        std::string bundle;
        for (const std::string& f : caFiles)
            bundle += readFile(f);
        QDir().mkpath(QString::fromStdString(root.path("/opt/etc")));
        writeFile(root.path("/opt/etc/polar-ca.pem"), bundle);
        config()->PolarCaFile = "/opt/etc/polar-ca.pem";
    }

    SimRoot root;
    QTemporaryDir dir;
    QObject ctx;
    int connected = 0, pauses = 0, resumes = 0, cancels = 0;
    std::vector<QString> errors, started;
};

} // namespace

TEST_F(PolarClientTest, RegistersThenSaysHelloThatThePeerVerifies)
{
    PolarPeer peer(dir.filePath("peer.log"), {"--serial", "QM123456"});
    auto c = client(peer);
    c->polarCloudStart();
    ASSERT_TRUE(peer.waitEvent("register"));
    QJsonObject reg = peer.events("register").front();
    EXPECT_EQ(reg.value("mfg").toString(), "qm");
    EXPECT_EQ(reg.value("email").toString(), "owner@example.com");
    EXPECT_EQ(reg.value("pin").toString(), "4321");
    EXPECT_EQ(reg.value("publicKey").toString().toStdString(), readFile(pub().toStdString()));
    EXPECT_TRUE(reg.value("myInfo").isObject());
    ASSERT_TRUE(peer.waitEvent("hello"));
    ASSERT_TRUE(waitForQt([&] { return connected == 1; }));
    bool verified = false;
    for (const QJsonObject& r : peer.records())
        if (r.contains("verified"))
            verified = r.value("verified").toBool();
    EXPECT_TRUE(verified);
    QJsonObject hello = peer.events("hello").front();
    EXPECT_EQ(hello.value("serialNumber").toString(), "QM123456");
    EXPECT_EQ(hello.value("protocol").toString(), "2.0");
    EXPECT_EQ(hello.value("camOff").toInt(-1), 0);
    // The address fields follow the machine's own address (none in a
    // private network namespace).
    if (hello.contains("localIP"))
        EXPECT_EQ(hello.value("camUrl").toString(), "http://" + hello.value("localIP").toString() + ":8080/?action=stream");
    else
        EXPECT_EQ(hello.value("camUrl").toString(), "");
    EXPECT_EQ(hello.contains("MAC"), hello.contains("localIP"));
    EXPECT_EQ(saved(&Config::PolarSerial), "QM123456");
    EXPECT_EQ(printer()->polarConnectState(), 0);
    c->polarCloudStop();
}

// The host's name servers made to stand in a private network: a lookup that
// leaves for the host's resolver lands on these sockets and is counted.
struct NameServerTrap {
    std::vector<int> sockets;
    bool start()
    {
        std::istringstream conf(readFile("/etc/resolv.conf"));
        std::string key, address;
        int n = 0;
        while (conf >> key) {
            if (key != "nameserver" || !(conf >> address))
                continue;
            struct sockaddr_in a;
            memset(&a, 0, sizeof a);
            a.sin_family = AF_INET;
            a.sin_port = htons(53);
            if (inet_pton(AF_INET, address.c_str(), &a.sin_addr) != 1)
                continue;
            if (address.rfind("127.", 0) != 0 && !addPrivateInterface("ns" + std::to_string(n++), address + "/32"))
                return false;
            const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            if (fd < 0 || bind(fd, reinterpret_cast<struct sockaddr*>(&a), sizeof a) != 0)
                return false;
            sockets.push_back(fd);
        }
        return !sockets.empty();
    }
    ~NameServerTrap()
    {
        for (int fd : sockets)
            close(fd);
    }
    // Queries that arrived since the last call.
    int queries()
    {
        int n = 0;
        char buf[1500];
        for (int fd : sockets)
            while (recv(fd, buf, sizeof buf, 0) > 0)
                ++n;
        return n;
    }
};

// On the simulated machine only its own names resolve, for the socket.io
// connection as for the transfers: the real service's name, the client's
// default, never goes to the host's resolver.
// A burst of greetings is answered with the newest challenge, not once each
// (each used to cost a shell pipeline for the address and a read of the key,
// on the thread that also reads the connection): of 5,000 greetings and a
// last one, the last is answered, and few of the others are.
TEST_F(PolarClientTest, AGreetingFloodIsAnsweredWithTheNewestChallenge)
{
    auto peer = registeredPeer();
    auto c = client(*peer);
    c->polarCloudStart();
    ASSERT_TRUE(waitForQt([&] { return connected == 1; }));
    const auto answered = [&](const std::string& challenge) {
        const std::string logs = root.logs(), line = "challenge=" + challenge + "\n";
        size_t n = 0;
        for (size_t at = logs.find(line); at != std::string::npos; at = logs.find(line, at + 1))
            ++n;
        return n;
    };
    peer->sendRaw("2[\"welcome\",{\"challenge\":\"again\"}]", 5000);
    peer->emitEvent("welcome", QJsonObject{{"challenge", "newest"}});
    ASSERT_TRUE(waitForQt([&] { return answered("newest") == 1; }));
    RecordProperty("answered", int(answered("again")));
    EXPECT_LT(answered("again"), 1000u) << "of 5,000 greetings";
    c->polarCloudStop();
}

TEST_F(PolarClientTest, TheRealServiceIsNeverLookedUpOnTheSimulatedMachine)
{
    if (!enterPrivateNetwork())
        GTEST_SKIP() << "needs root for a private network";
    NameServerTrap trap;
    ASSERT_TRUE(trap.start()) << "no IPv4 name server in /etc/resolv.conf to stand in for";
    std::unique_ptr<PolarClient> c(new PolarClient);
    c->setServerUrl(kDefaultPolarCloudUrl);
    c->polarCloudStart();
    const std::string logPath = root.path("/data/log/orvane.log");
    int queries = 0;
    const bool decided = waitForQt([&] {
        queries += trap.queries();
        return queries > 0 || readFile(logPath).find("not known on the simulated machine") != std::string::npos;
    });
    c->polarCloudStop();
    EXPECT_TRUE(decided);
    EXPECT_EQ(queries, 0);
    // The trap catches a lookup that does leave.
    struct addrinfo* found = nullptr;
    const std::string host = QUrl(kDefaultPolarCloudUrl).host().toStdString();
    const int r = getaddrinfo(host.c_str(), "443", nullptr, &found);
    if (r == 0)
        freeaddrinfo(found);
    EXPECT_GT(trap.queries(), 0);
}

TEST_F(PolarClientTest, SignatureIsByteIdenticalToTheOpensslTool)
{
    for (const std::string challenge : {"abc", "it's a 'quoted' $(id) `x`; rm -rf /", "line\nbreak\n", ""}) {
        QByteArray sig = runTool("sh", {"-c", "openssl dgst -sign \"$0\" | openssl base64", priv()},
                                 QByteArray::fromStdString(challenge));
        ASSERT_FALSE(sig.isEmpty());
        EXPECT_EQ(PolarClient::signChallenge(challenge, priv().toStdString()), sig.toStdString()) << challenge;
    }
    EXPECT_EQ(PolarClient::signChallenge("abc", "/nonexistent/key"), "");
}

TEST_F(PolarClientTest, RefusedRegistrationShowsTheReasonAndSwitchesOff)
{
    PolarPeer peer(dir.filePath("peer.log"), {"--refuse", "EMAIL_PIN_ERROR"});
    auto c = client(peer);
    c->polarCloudStart();
    ASSERT_TRUE(waitForQt([&] { return !errors.empty(); }));
    EXPECT_EQ(errors[0], "The supplied e-mail or PIN\ndoes not match an existing\nPolar Cloud account or PIN.");
    ASSERT_TRUE(waitForQt([&] { return printer()->polarConnectState() == 2 || printer()->polarConnectState() == 1; }));
    EXPECT_FALSE(saved(&Config::PolarCloud));
    EXPECT_TRUE(peer.events("hello").empty());
}

TEST_F(PolarClientTest, SerialOfAnotherFormDoesNotRegisterForEver)
{
    PolarPeer peer(dir.filePath("peer.log"), {"--serial", "XX1234567"});
    auto c = client(peer);
    c->polarCloudStart();
    ASSERT_TRUE(waitForQt([&] { return !errors.empty(); }));
    EXPECT_EQ(saved(&Config::PolarSerial), "");
    EXPECT_FALSE(saved(&Config::PolarCloud));
    // No second registration follows the first.
    EXPECT_FALSE(peer.waitEvent("register", 2, 3000));
}

TEST_F(PolarClientTest, StatusCarriesTheFiguresAndCommandsReachThePrintSlots)
{
    auto peer = registeredPeer();
    auto c = client(*peer);
    c->polarCloudStart();
    ASSERT_TRUE(waitForQt([&] { return connected == 1; }));
    ASSERT_TRUE(peer->waitEvent("status"));
    QJsonObject idle = peer->events("status").back();
    EXPECT_EQ(idle.value("serialNumber").toString(), "QM000777");
    EXPECT_EQ(idle.value("fileSize").toInt(-1), 0);
    EXPECT_EQ(idle.value("bytesRead").toInt(-1), 0);
    EXPECT_EQ(idle.keys().size(), 20);

    c->slot_printProgressChanged(455);
    c->slot_printerTemperatureChanged(0, 205, 210);
    c->slot_printerTemperatureChanged(2, 58, 60);
    size_t before = peer->events("status").size();
    ASSERT_TRUE(peer->waitEvent("status", before + 1));
    QJsonObject s = peer->events("status").back();
    EXPECT_EQ(s.value("progress").toString(), "45.0");
    EXPECT_EQ(s.value("progressDetail").toString(), "Percent Complete: 45.0%");
    EXPECT_DOUBLE_EQ(s.value("tool0").toDouble(), 205);
    EXPECT_DOUBLE_EQ(s.value("targetBed").toDouble(), 60);

    const QString sn = "QM000777";
    // A pause of a type that pauses goes to the print screen, which reports
    // the job paused once it takes it (none here); another type is only
    // reported as job state 4.
    peer->emitEvent("pause", {{"serialNumber", sn}, {"type", "cold"}});
    ASSERT_TRUE(waitForQt([&] { return pauses == 1; }));
    EXPECT_EQ(printer()->polarPrintState(), 0);
    peer->emitEvent("pause", {{"serialNumber", sn}, {"type", "other"}});
    ASSERT_TRUE(waitForQt([&] { return peer->events("status").back().value("status").toInt() == 4; }));
    peer->emitEvent("resume", {{"serialNumber", sn}});
    ASSERT_TRUE(waitForQt([&] { return resumes == 1; }));
    EXPECT_EQ(pauses, 1);
    peer->emitEvent("cancel", {{"serialNumber", sn}});
    ASSERT_TRUE(waitForQt([&] { return cancels == 1; }));
    ASSERT_TRUE(waitForQt([&] { return peer->events("status").back().value("status").toInt() == 6; }));
    peer->emitEvent("update", {{"serialNumber", sn}});
    peer->emitEvent("print", {{"serialNumber", sn}, {"jobId", "j1"}, {"jobName", "a.gcode"}});
    ASSERT_TRUE(waitForQt([&] { return peer->events("status").back().value("status").toInt() == 2; }));
    EXPECT_TRUE(started.empty());
    c->polarCloudStop();
}

// The poll's temperatures (fifteen a second) are kept for the status
// without a call to the client's own thread, which each such call woke; the
// next status carries them.
TEST_F(PolarClientTest, ThePollsTemperaturesAreKeptWithoutWakingTheClientsThread)
{
    auto peer = registeredPeer();
    auto c = client(*peer);
    QThread own;
    c->moveToThread(&own);
    own.start();
    c->polarCloudStart();
    ASSERT_TRUE(waitForQt([&] { return connected == 1; }));
    {
        PostedCalls calls(c.get());
        emit printer()->sig_printerTemperatureChanged(TemperatureModule(0), 205, 210);
        emit printer()->sig_printerTemperatureChanged(TemperatureModule(1), 0, 0);
        emit printer()->sig_printerTemperatureChanged(TemperatureModule(2), 58, 60);
        EXPECT_EQ(calls.settled(), 0);
    }
    ASSERT_TRUE(waitForQt([&] {
        const auto sent = peer->events("status");
        return !sent.empty() && sent.back().value("targetBed").toDouble() == 60;
    }));
    const QJsonObject s = peer->events("status").back();
    EXPECT_DOUBLE_EQ(s.value("tool0").toDouble(), 205);
    EXPECT_DOUBLE_EQ(s.value("targetTool0").toDouble(), 210);
    EXPECT_DOUBLE_EQ(s.value("bed").toDouble(), 58);
    // Stopped on its own thread, which ends before the client goes.
    QMetaObject::invokeMethod(c.get(), [&] { c->polarCloudStop(); }, Qt::BlockingQueuedConnection);
    own.quit();
    own.wait();
}

TEST_F(PolarClientTest, PrintedJobIsDownloadedAcrossACutIntoTheModelFolder)
{
    HttpRig http;
    for (int i = 0; i < 20000; ++i)
        http.body += "G1 X" + QByteArray::number(i % 100) + "\n";
    http.cutFirst = 1;
    auto peer = registeredPeer();
    auto c = client(*peer);
    c->polarCloudStart();
    ASSERT_TRUE(waitForQt([&] { return connected == 1; }));
    // A name with folders lands in the model folder all the same.
    peer->emitEvent("print", {{"serialNumber", "QM000777"}, {"jobId", "job-9"}, {"jobName", "../../part1.gcode"},
                              {"gcodeFile", QString::fromStdString(http.url("/part1.gcode"))}});
    ASSERT_TRUE(waitForQt([&] { return !started.empty(); }, 120000));
    EXPECT_EQ(started[0], "/data/model/part1.gcode.g");
    EXPECT_EQ(QByteArray::fromStdString(readFile(root.path("/data/model/part1.gcode.g"))), http.body);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(root.path("/data/model/part1.gcode"))));
    ASSERT_EQ(http.ranges.size(), 2u);
    EXPECT_EQ(http.ranges[1], "bytes=" + QByteArray::number(http.body.size() / 2) + "-");
    EXPECT_EQ(saved(&Config::PolarJobID), "job-9");
    // The download's thread reports the job as printing once the window has
    // taken it, which may come just after the start is seen here.
    EXPECT_TRUE(waitForQt([&] { return printer()->polarPrintState() == 3; }));
    c->polarCloudStop();
}

// A model that does not fit in the model folder is a failed download, never
// a short file that is printed, and the operator is told the storage is
// full; an older model of that name stays.
TEST_F(PolarClientTest, AModelThatDoesNotFitIsNeitherKeptNorPrinted)
{
    const std::string models = root.path("/data/model");
    SmallDisk disk(models, 128);
    if (!disk.mounted())
        GTEST_SKIP() << "needs root for a private tmpfs";
    writeFile(models + "/part1.gcode.g", "G1 X1 ; the older model\n");
    HttpRig http;
    // Some 2 kB more than the 124 KiB the disk has left.
    while (http.body.size() < 129000)
        http.body += "G1 X" + QByteArray::number(http.body.size() % 100) + "\n";
    auto peer = registeredPeer();
    auto c = client(*peer);
    c->polarCloudStart();
    ASSERT_TRUE(waitForQt([&] { return connected == 1; }));
    peer->emitEvent("print", {{"serialNumber", "QM000777"}, {"jobId", "job-7"}, {"jobName", "part1.gcode"},
                              {"gcodeFile", QString::fromStdString(http.url("/part1.gcode"))}});
    ASSERT_TRUE(waitForQt([&] { return !errors.empty() || !started.empty(); }, 120000));
    EXPECT_TRUE(started.empty());
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0], "Fail to download model: storage full");
    EXPECT_EQ(readFile(models + "/part1.gcode.g"), "G1 X1 ; the older model\n");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(models + "/part1.gcode")));
    EXPECT_EQ(partsBeside(models + "/part1.gcode"), QStringList());
    c->polarCloudStop();
}

TEST_F(PolarClientTest, PictureAndVideoGoToTheFormTheServerGave)
{
    HttpRig http;
    const std::string pics = root.path("/data/pics");
    QDir().mkpath(QString::fromStdString(pics));
    writeFile(pics + "/7.jpg", "picture bytes");
    const std::string video = root.path("/data/camera/video/job.avi");
    QDir().mkpath(QString::fromStdString(root.path("/data/camera/video")));
    writeFile(video, "video bytes");
    auto peer = registeredPeer({"--upload", QString::fromStdString(http.url("/bucket"))});
    auto c = client(*peer);
    c->polarCloudStart();
    ASSERT_TRUE(waitForQt([&] { return connected == 1; }));
    ASSERT_TRUE(peer->waitEvent("getUrl"));
    EXPECT_EQ(peer->events("getUrl").front().value("type").toString(), "idle");
    ASSERT_TRUE(waitForQt([&] { return !http.posts.empty(); }, 120000));
    EXPECT_TRUE(http.posts[0].contains("picture bytes"));
    EXPECT_TRUE(http.posts[0].contains("\r\n\r\nidle/it's-\r\n"));
    EXPECT_TRUE(http.posts[0].contains("\r\n\r\ncred/$(touch /tmp/x)\r\n"));

    c->setPolarPrinterJobId("job-5");
    c->sendPolarCameraVideo(QString::fromStdString(video));
    ASSERT_TRUE(waitForQt([&] { return !postsWith(http, "video bytes").empty(); }, 120000));
    for (const QByteArray& p : postsWith(http, "video bytes")) {
        EXPECT_TRUE(p.contains("Content-Type: video/mp4"));
        EXPECT_TRUE(p.contains("\r\n\r\ntimelapse/it's-job-5\r\n"));
    }
    // The upload's end clears the job and asks for an idle picture form.
    ASSERT_TRUE(waitForQt([&] { return saved(&Config::PolarJobID).isEmpty(); }, 120000));
    c->polarCloudStop();
}

// A completed job's id goes with it: the status of the job after it (one
// from the LAN, say) names no job, while the completed job's time-lapse,
// built after its end, is still asked for and posted under its id. The id
// used to stay, and Polar Cloud heard the next job as the completed one
// printing again.
TEST_F(PolarClientTest, ACompletedJobsIdGoesWithItAndStaysWithItsTimeLapse)
{
    HttpRig http;
    const std::string video = root.path("/data/camera/video/job.avi");
    QDir().mkpath(QString::fromStdString(root.path("/data/camera/video")));
    writeFile(video, "video bytes");
    auto peer = registeredPeer({"--upload", QString::fromStdString(http.url("/bucket"))});
    auto c = client(*peer);
    c->polarCloudStart();
    ASSERT_TRUE(waitForQt([&] { return connected == 1; }));
    c->setPolarPrinterJobId("job-8");
    // The print screen's end of the job (7, then 0) and the next job's start
    // (3), as the window hands them to the client.
    printer()->setPolarPrintState(7);
    c->sendCompleteStatus();
    printer()->setPolarPrintState(0);
    printer()->setPolarPrintState(3);
    c->sendResumeStatus();
    const auto after = [&](int state) {
        std::vector<QJsonObject> out;
        bool completed = false;
        for (const QJsonObject& st : peer->events("status")) {
            completed = completed || (st.value("status").toInt() == 7 && st.value("jobId").toString() == "job-8");
            if (completed && st.value("status").toInt() == state)
                out.push_back(st);
        }
        return out;
    };
    ASSERT_TRUE(waitForQt([&] { return !after(3).empty(); }));
    for (const QJsonObject& st : after(3))
        EXPECT_EQ(st.value("jobId").toString(), "") << "the next job was told as the completed job-8";
    EXPECT_TRUE(saved(&Config::PolarJobID).isEmpty());

    c->sendPolarCameraVideo(QString::fromStdString(video));
    ASSERT_TRUE(waitForQt([&] { return !postsWith(http, "video bytes").empty(); }, 120000));
    for (const QByteArray& p : postsWith(http, "video bytes"))
        EXPECT_TRUE(p.contains("\r\n\r\ntimelapse/it's-job-8\r\n"));
    printer()->setPolarPrintState(0);
    c->polarCloudStop();
}

// A job whose download is whole once the gate has shut (the power-loss
// question opened meanwhile) is refused, and its model never takes the name
// it would be printed under: the user's file of that name stays as it was.
// The model used to replace it and only then be refused.
TEST_F(PolarClientTest, ARefusedModelNeverTakesTheNameItWouldBePrintedUnder)
{
    const std::string mine = root.path("/data/model/part1.g");
    writeFile(mine, "G1 X1 ; the user's own model\n");
    HttpRig http;
    while (http.body.size() < 20000)
        http.body += "G1 X" + QByteArray::number(http.body.size() % 100) + "\n";
    http.hold = true;
    auto peer = registeredPeer();
    auto c = client(*peer);
    c->polarCloudStart();
    ASSERT_TRUE(waitForQt([&] { return connected == 1; }));
    peer->emitEvent("print", polarJob(http, "job-12", "part1"));
    ASSERT_TRUE(waitForQt([&] { return http.paths.size() == 1; }, 120000));
    WorkGate::setResumeQuestionOpen(true);
    http.release();
    const bool ended = waitForQt([&] { return !WorkGate::downloadRunning(); }, 120000);
    WorkGate::setResumeQuestionOpen(false);
    ASSERT_TRUE(ended);
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(readFile(mine) == "G1 X1 ; the user's own model\n") << "the refused model replaced the user's file";
    EXPECT_EQ(partsBeside(mine), QStringList());
    EXPECT_NE(printer()->polarPrintState(), 3);
    c->polarCloudStop();
}

// A file host answering HTTP/1.0 without a length that closes half-way
// through the model: the model's end cannot be told, so it is neither kept
// nor printed, and the operator reads why. Its half used to be saved and
// printed.
TEST_F(PolarClientTest, AModelWhoseEndCannotBeToldIsNeitherKeptNorPrinted)
{
    HttpRig http;
    while (http.body.size() < 300000)
        http.body += "G1 X" + QByteArray::number(http.body.size() % 100) + "\n";
    http.http10 = true;
    http.noLength = true;
    http.cutFirst = 1;
    http.cutByClose = true;
    auto peer = registeredPeer();
    auto c = client(*peer);
    c->polarCloudStart();
    ASSERT_TRUE(waitForQt([&] { return connected == 1; }));
    peer->emitEvent("print", polarJob(http, "job-8", "part1.gcode"));
    ASSERT_TRUE(waitForQt([&] { return !errors.empty() || !started.empty(); }, 120000));
    EXPECT_TRUE(started.empty());
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0], "Fail to download model: size unknown");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(root.path("/data/model/part1.gcode.g"))));
    EXPECT_EQ(partsBeside(root.path("/data/model/part1.gcode")), QStringList());
    EXPECT_NE(printer()->polarPrintState(), 3);
    c->polarCloudStop();
}

// A refused model starts nothing and leaves nothing of its own; the failed
// download removes only what it wrote, so the user's own model of the same
// name stays as it was.
TEST_F(PolarClientTest, ARefusedModelStartsNoJobAndLeavesNoFile)
{
    CloudPeer files;
    ASSERT_TRUE(files.up());
    trustPolarCas({files.caFile()});
    const std::string mine = root.path("/data/model/part1.gcode");
    writeFile(mine, "G1 X1 ; the user's own model\n");
    auto peer = registeredPeer();
    auto c = client(*peer);
    c->polarCloudStart();
    ASSERT_TRUE(waitForQt([&] { return connected == 1; }));
    // The file host answers 404 with a page of its own.
    peer->emitEvent("print", {{"serialNumber", "QM000777"}, {"jobId", "job-4"}, {"jobName", "part1.gcode"},
                              {"gcodeFile", QString::fromStdString(files.baseUrl() + "/models/part1.gcode")}});
    ASSERT_TRUE(waitForQt([&] { return !errors.empty(); }, 120000));
    EXPECT_EQ(errors[0], "Fail to download model");
    EXPECT_EQ(files.requestsTo("/models/part1.gcode").size(), 1u);
    EXPECT_EQ(readFile(mine), "G1 X1 ; the user's own model\n");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(root.path("/data/model/part1.gcode.g"))));
    EXPECT_EQ(partsBeside(root.path("/data/model/part1.gcode")), QStringList());
    EXPECT_TRUE(started.empty());
    EXPECT_NE(printer()->polarPrintState(), 3);
    c->polarCloudStop();
}

TEST_F(PolarClientTest, AFinishedTimeLapseOfTheJobIsPostedOverVerifiedTls)
{
    if (!QFile::exists(QString::fromStdString(root.path("/opt/mjpg-streamer/bin/mencoder"))))
        GTEST_FAIL() << "mencoder is not installed (scripts/packages.txt)";
    // Polar Cloud and the store of files and forms, each with a CA of its
    // own; the printer trusts the two through its one Polar CA setting.
    TestCa polarCa(dir.path());
    CloudPeer store;
    ASSERT_TRUE(store.up());
    trustPolarCas({polarCa.caCert.toStdString(), store.caFile()});
    const std::string base = store.baseUrl().substr(0, store.baseUrl().rfind("/api"));
    auto peer = registeredPeer({"--cert", polarCa.cert, "--key", polarCa.key, "--upload",
                                QString::fromStdString(base + "/upload/bucket")});
    auto c = client(*peer, true);
    c->polarCloudStart();
    ASSERT_TRUE(waitForQt([&] { return connected == 1; }, 120000));

    // A Polar job: its model comes over HTTPS.
    const std::string model = patternedBytes(40000);
    store.addModel("part1.gcode", model);
    peer->emitEvent("print", {{"serialNumber", "QM000777"}, {"jobId", "job-7"}, {"jobName", "part1.gcode"},
                              {"gcodeFile", QString::fromStdString(base + "/models/part1.gcode")}});
    ASSERT_TRUE(waitForQt([&] { return !started.empty(); }, 120000));
    EXPECT_TRUE(readFile(root.path("/data/model/part1.gcode.g")) == model) << "the model differs";

    // Its pictures become a video at the job's end.
    const std::string pictures = root.path("/data/camera/jpeg/part1.gcode");
    QDir().mkpath(QString::fromStdString(pictures));
    for (int i = 0; i < 5; ++i) {
        QImage image(640, 480, QImage::Format_RGB32);
        image.fill(QColor(40 * i, 120, 200));
        ASSERT_TRUE(image.save(QString::fromStdString(pictures + "/part1_00" + std::to_string(i) + ".jpeg"), "JPEG"));
    }
    auto* camera = qmsdk::Singleton<CameraMjpgStreamer>::instance();
    camera->makeCameraDirs();
    camera->startVideoBuild(QStringLiteral("/data/model/part1.gcode.g"));

    const auto videoPosts = [&] {
        std::vector<QByteArray> out;
        for (const Json::Value& r : store.requestsTo("/upload/bucket")) {
            const QByteArray form = QString::fromStdString(r["form"].asString()).toLatin1();
            if (form.contains("Content-Type: video/mp4"))
                out.push_back(form);
        }
        return out;
    };
    ASSERT_TRUE(waitForQt([&] { return !videoPosts().empty(); }, 120000));
    bool asked = false;
    for (const QJsonObject& g : peer->events("getUrl"))
        asked = asked || (g.value("type").toString() == "timelapse" && g.value("jobId").toString() == "job-7");
    EXPECT_TRUE(asked);
    const QByteArray post = videoPosts().front();
    const std::string video = readFile(root.path("/data/camera/video/part1.gcode.avi"));
    ASSERT_FALSE(video.empty());
    EXPECT_TRUE(post.contains(QByteArray::fromStdString(video))) << "the post does not carry the video";
    EXPECT_TRUE(post.contains("\r\n\r\ntimelapse/it's-job-7\r\n"));
    // The upload's end clears the job.
    ASSERT_TRUE(waitForQt([&] { return saved(&Config::PolarJobID).isEmpty(); }, 120000));
    c->polarCloudStop();
}

// A second "print" while the first job's download runs is refused: one
// download at a time, the first job keeps its name and is started once, and
// a later job downloads as usual.
TEST_F(PolarClientTest, ASecondPrintDuringADownloadIsRefused)
{
    HttpRig http;
    for (int i = 0; i < 5000; ++i)
        http.body += "G1 Y" + QByteArray::number(i % 100) + "\n";
    http.hold = true;
    auto peer = registeredPeer();
    auto c = client(*peer);
    c->polarCloudStart();
    ASSERT_TRUE(waitForQt([&] { return connected == 1; }));
    const auto job = [&](const char* id, const char* name) { return polarJob(http, id, name); };
    // The peer sends the second job once the printer reported it took the first.
    peer->emitEvent("print", job("job-a", "a.gcode"), job("job-b", "b.gcode"));
    ASSERT_TRUE(waitForQt([&] { return !http.paths.empty(); }));
    ASSERT_TRUE(waitForQt([&] { return root.logs().find("print refused") != std::string::npos; }));
    http.release();
    ASSERT_TRUE(waitForQt([&] { return !started.empty(); }));
    EXPECT_EQ(started[0], "/data/model/a.gcode.g");
    EXPECT_EQ(QByteArray::fromStdString(readFile(root.path("/data/model/a.gcode.g"))), http.body);
    EXPECT_EQ(saved(&Config::PolarJobID), "job-a");
    for (const QByteArray& p : http.paths)
        EXPECT_EQ(p, "/a.gcode");

    // The first download holds its place until after its hand-over (the
    // printer is busy with its job by then anyway): the later job comes once
    // that place is free.
    ASSERT_TRUE(waitForQt([&] { return root.logs().find("delete downLoadFile") != std::string::npos; }));
    peer->emitEvent("print", job("job-c", "c.gcode"));
    ASSERT_TRUE(waitForQt([&] { return started.size() == 2; }));
    EXPECT_EQ(started[1], "/data/model/c.gcode.g");
    c->polarCloudStop();
    c.reset(); // every thread of the client joined
    EXPECT_EQ(started.size(), 2u);
    EXPECT_TRUE(errors.empty());
}

// A "print" while another road downloads a job (the maker cloud's download
// holds the gate's one download here) is refused before anything of it is
// taken; once that download has ended, a job downloads as usual and gives
// the download back once handed on.
TEST_F(PolarClientTest, APrintWhileAnotherRoadDownloadsIsRefused)
{
    HttpRig http;
    http.body = "G1 X1 Y1 ; Polar's\n";
    auto peer = registeredPeer();
    auto c = client(*peer);
    c->polarCloudStart();
    ASSERT_TRUE(waitForQt([&] { return connected == 1; }));
    ASSERT_TRUE(WorkGate::startDownload());
    peer->emitEvent("print", polarJob(http, "job-a", "cube.gcode"));
    const bool refused =
        waitForQt([&] { return root.logs().find("print refused: another job download runs") != std::string::npos; });
    WorkGate::endDownload();
    ASSERT_TRUE(refused);
    EXPECT_TRUE(http.paths.empty());
    EXPECT_NE(saved(&Config::PolarJobID), "job-a");

    peer->emitEvent("print", polarJob(http, "job-b", "cube.gcode"));
    ASSERT_TRUE(waitForQt([&] { return !started.empty(); }));
    EXPECT_EQ(started[0], "/data/model/cube.gcode.g");
    ASSERT_TRUE(waitForQt([&] { return root.logs().find("delete downLoadFile") != std::string::npos; }));
    EXPECT_TRUE(WorkGate::startDownload());
    WorkGate::endDownload();
    c->polarCloudStop();
}

// A "print" while the maker cloud downloads a job (its download holds the
// machine's motion mode and the gate's one download) is refused as every
// other refused "print" is: logged, and Polar hears the printer's status at
// once. It used to be dropped in silence.
TEST_F(PolarClientTest, APrintWhileTheMakerCloudDownloadsIsAnswered)
{
    HttpRig http;
    http.body = "G1 X1 Y1 ; Polar's\n";
    auto peer = registeredPeer();
    auto c = client(*peer);
    c->setStatusIntervalMs(24 * 3600 * 1000); // the loop's first status only
    c->polarCloudStart();
    ASSERT_TRUE(waitForQt([&] { return connected == 1 && !peer->events("status").empty(); }));
    printer()->setMotionMode(2);
    ASSERT_TRUE(WorkGate::startDownload());
    const size_t before = peer->events("status").size();
    peer->emitEvent("print", polarJob(http, "job-a", "cube.gcode"));
    const bool answered = waitForQt([&] {
        return root.logs().find("Polar job refused") != std::string::npos && peer->events("status").size() > before;
    });
    WorkGate::endDownload();
    printer()->setMotionMode(0);
    EXPECT_TRUE(answered) << "status reports " << peer->events("status").size() << " (" << before << " before)";
    EXPECT_TRUE(http.paths.empty());
    EXPECT_NE(saved(&Config::PolarJobID), "job-a");
    c->polarCloudStop();
}

// A "print" while a job runs is refused before anything of it is taken:
// nothing is downloaded or started, and the running job keeps its id and
// its state.
TEST_F(PolarClientTest, APrintWhileAJobRunsLeavesThatJobAlone)
{
    HttpRig http;
    http.body = "G28\nG1 X1\n";
    auto peer = registeredPeer();
    auto c = client(*peer);
    c->polarCloudStart();
    ASSERT_TRUE(waitForQt([&] { return connected == 1; }));
    const auto job = [&](const char* id, const char* name) { return polarJob(http, id, name); };
    peer->emitEvent("print", job("job-a", "a.gcode"));
    ASSERT_TRUE(waitForQt([&] { return !started.empty(); }));
    // The job runs (the window took it).
    printer()->setStatus(4);
    printer()->setPolarPrintState(3);
    peer->emitEvent("print", job("job-b", "b.gcode"));
    ASSERT_TRUE(waitForQt([&] {
        const std::string logs = root.logs();
        return logs.find("Polar job refused: printer is busy") != std::string::npos
               || logs.find("jobId:job-b") != std::string::npos;
    }));
    EXPECT_EQ(saved(&Config::PolarJobID), "job-a");
    EXPECT_EQ(printer()->polarPrintState(), 3);
    c->polarCloudStop();
    c.reset(); // every thread of the client joined
    EXPECT_EQ(started.size(), 1u);
    for (const QByteArray& p : http.paths)
        EXPECT_EQ(p, "/a.gcode");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(root.path("/data/model/b.gcode.g"))));
    printer()->setStatus(1);
    printer()->setPolarPrintState(0);
}

// A LAN upload holds its name from its M28 to its M29: a Polar job of that
// name that comes while the whole upload waits for its M29 is refused before
// anything of it is fetched (it used to be downloaded and printed, and the
// M29 that followed answered "Done saving file" all the same), and the
// LAN's file is saved as it was sent.
TEST_F(PolarClientTest, AJobOfANameALanUploadHoldsIsRefused)
{
    HttpRig http;
    http.body = QByteArray::fromStdString(patternedBytes(300000));
    LanServer lan;
    ASSERT_TRUE(lan.started);
    const std::string lanModel = patternedBytes(124000);
    LanClient up(lan.port);
    ASSERT_TRUE(lan.uploadAwaitingM29(up, "cube.gcode", lanModel));
    auto peer = registeredPeer();
    auto c = client(*peer);
    c->polarCloudStart();
    ASSERT_TRUE(waitForQt([&] { return connected == 1; }));
    peer->emitEvent("print", polarJob(http, "job-l", "cube.gcode"));
    // The M29 comes once the job is decided: its file there, or refused.
    ASSERT_TRUE(waitForQt([&] {
        return !started.empty() || root.logs().find("print refused") != std::string::npos;
    }));
    EXPECT_EQ(up.command("~M29\r\n"), LanServer::kSaved);
    c->polarCloudStop();
    c.reset(); // every thread of the client joined
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(http.paths.empty());
    EXPECT_TRUE(readFile(root.path("/data/model/cube.gcode")) == lanModel) << "the LAN's file changed";
    EXPECT_FALSE(QFile::exists(QString::fromStdString(root.path("/data/model/cube.gcode.g"))));
    EXPECT_NE(saved(&Config::PolarJobID), "job-l");
}

// A Polar job's names, its model's and the ".g" it is printed under, are
// its own from its download until it is decided: a LAN upload of either is
// refused meanwhile (one used to be answered "Done saving file" and then
// replaced by the download without a word), and the job prints what
// Polar Cloud sent.
TEST_F(PolarClientTest, ALanUploadCannotTakeTheNamesOfAPolarJob)
{
    HttpRig http;
    http.body = QByteArray::fromStdString(patternedBytes(300000));
    http.hold = true;
    LanServer lan;
    ASSERT_TRUE(lan.started);
    auto peer = registeredPeer();
    auto c = client(*peer);
    c->polarCloudStart();
    ASSERT_TRUE(waitForQt([&] { return connected == 1; }));
    peer->emitEvent("print", polarJob(http, "job-p", "cube.gcode"));
    ASSERT_TRUE(waitForQt([&] { return !http.paths.empty(); }));
    const std::string lanModel = "G1 X9 ; the LAN's\n";
    std::vector<std::string> savedByLan;
    LanClient up(lan.port);
    for (const std::string name : {"cube.gcode", "cube.gcode.g"}) {
        SCOPED_TRACE(name);
        const std::string reply = LanServer::announce(up, name, lanModel.size());
        EXPECT_EQ(reply, LanServer::refused(name));
        if (reply != LanServer::writing(name))
            continue;
        ASSERT_TRUE(up.send(lanModel));
        ASSERT_TRUE(waitForQt([&] { return lan.received == int64_t(lanModel.size()); }));
        if (up.command("~M29\r\n") == LanServer::kSaved)
            savedByLan.push_back(name);
    }
    http.release();
    ASSERT_TRUE(waitForQt([&] { return !started.empty(); }));
    c->polarCloudStop();
    c.reset();
    EXPECT_EQ(started[0], "/data/model/cube.gcode.g");
    EXPECT_EQ(QByteArray::fromStdString(readFile(root.path("/data/model/cube.gcode.g"))), http.body);
    // What the LAN was told is saved stays as it was sent.
    for (const std::string& name : savedByLan)
        EXPECT_TRUE(readFile(root.path("/data/model/" + name)) == lanModel) << name << " was replaced";
}

// Switched off while the peer leaves its registration unanswered: the close
// that follows does not start the client again.
TEST_F(PolarClientTest, OffDuringAnUnansweredRegistrationStaysOff)
{
    PolarPeer peer(dir.filePath("peer.log"), {"--stop-after-first", "1"});
    auto c = client(peer);
    c->polarCloudStart();
    ASSERT_TRUE(peer.waitEvent("register"));
    c->polarCloudStop();
    ASSERT_TRUE(waitForQt([&] { return root.logs().find("OnClosed") != std::string::npos; }));
    QCoreApplication::processEvents(); // a restart the close queued would run here
    const std::string log = root.logs();
    size_t connects = 0;
    for (size_t at = log.find("slot_connect_cloud"); at != std::string::npos; at = log.find("slot_connect_cloud", at + 1))
        ++connects;
    EXPECT_EQ(connects, 1u);
    EXPECT_EQ(printer()->polarConnectState(), 1);
    c.reset();
    size_t peerConnects = 0;
    for (const QJsonObject& r : peer.records())
        peerConnects += r.contains("connect");
    EXPECT_EQ(peerConnects, 1u);
}

// A time-lapse upload to a store that takes the form and never answers ends
// at the stall limit: the job is cleared and the client goes at once.
TEST_F(PolarClientTest, ATimeLapseUploadToAStalledStoreEnds)
{
    CloudPeer store;
    ASSERT_TRUE(store.up());
    StalledUpload u = timeLapseToStalledStore(store, "job-5", 2);
    ASSERT_EQ(connected, 1);
    auto& c = u.client;
    ASSERT_TRUE(waitForQt([&] {
        for (const Json::Value& r : store.requestsTo("/upload/bucket"))
            if (r["form"].asString().find("video bytes") != std::string::npos)
                return true;
        return false;
    }));
    ASSERT_TRUE(waitForQt([&] { return root.logs().find("PolarPostVideoThread Curl is error") != std::string::npos; },
                          60000));
    ASSERT_TRUE(waitForQt([&] { return saved(&Config::PolarJobID).isEmpty(); }));
    c->polarCloudStop();
    c.reset();
    EXPECT_TRUE(waitForQt([&] { return store.idle(); }));
}

// Switched off while the status thread's picture post hangs at a stalled
// store: the stop does not wait for that post, and the client's end cuts it
// short and joins the thread.
TEST_F(PolarClientTest, StoppingDuringAStalledPicturePostReturnsAtOnce)
{
    CloudPeer store;
    ASSERT_TRUE(store.up());
    QDir().mkpath(QString::fromStdString(root.path("/data/pics")));
    writeFile(root.path("/data/pics/7.jpg"), "picture bytes");
    auto peer = stalledStorePeer(store);
    auto c = client(*peer);
    c->polarCloudStart();
    ASSERT_TRUE(waitForQt([&] { return connected == 1; }));
    ASSERT_TRUE(waitForQt([&] { return !store.requestsTo("/upload/bucket").empty(); }));
    c->polarCloudStop();
    // Still held by the store: the stop did not wait for the post to end.
    EXPECT_FALSE(store.idle());
    EXPECT_EQ(printer()->polarConnectState(), 1);
    c.reset();
    EXPECT_TRUE(waitForQt([&] { return store.idle(); }));
}

namespace {

// How often the text stands in the text.
size_t occurrences(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

} // namespace

// Twenty answers to one time-lapse request, as a broken or hostile server
// may send them while the first upload still runs at a stalled store: one
// upload runs at a time and the repeats are ignored; once it has ended, a
// new answer starts the next one.
TEST_F(PolarClientTest, RepeatedTimeLapseAnswersStartOneUploadAtATime)
{
    CloudPeer store;
    ASSERT_TRUE(store.up());
    StalledUpload u = timeLapseToStalledStore(store, "job-9", 5);
    ASSERT_EQ(connected, 1);
    auto& c = u.client;
    auto& peer = u.peer;
    const auto uploads = [&] { return occurrences(root.logs(), "Video size :"); };
    ASSERT_TRUE(waitForQt([&] { return uploads() == 1; }));

    const std::string base = store.baseUrl().substr(0, store.baseUrl().rfind("/api"));
    const QJsonObject answer{{"status", "SUCCESS"}, {"type", "timelapse"}, {"ctype", "video/mp4"},
                             {"url", QString::fromStdString(base + "/upload/bucket")},
                             {"fields", QJsonObject{{"key", "timelapse/job-9"}, {"acl", "private"},
                                                    {"bucket", "polar-bucket"}, {"Policy", "cG9saWN5"}}}};
    for (int i = 0; i < 19; ++i)
        peer->emitEvent("getUrlResponse", answer);
    ASSERT_TRUE(waitForQt([&] {
        return uploads() > 1 || occurrences(root.logs(), "time-lapse upload running: answer ignored") == 19;
    }));
    EXPECT_EQ(uploads(), 1u);

    // The store's stall limit ends the upload; the next answer is taken.
    ASSERT_TRUE(waitForQt([&] { return root.logs().find("PolarPostVideoThread Curl is error") != std::string::npos; },
                          60000));
    ASSERT_TRUE(waitForQt([&] { return saved(&Config::PolarJobID).isEmpty(); }));
    peer->emitEvent("getUrlResponse", answer);
    EXPECT_TRUE(waitForQt([&] { return uploads() == 2; }));
    c->polarCloudStop();
    c.reset();
    EXPECT_TRUE(waitForQt([&] { return store.idle(); }));
}

// Temperatures from the server reach the heaters only as integers within
// the limits the preheat screen keeps (nozzle 0-320, bed 0-120): a number
// beyond 32 bits is not cut into a small one, and a value of another kind
// (a fraction, a text) changes nothing.
TEST_F(PolarClientTest, TemperaturesReachTheHeatersWithinTheMachinesLimits)
{
    auto peer = registeredPeer();
    auto c = client(*peer);
    c->polarCloudStart();
    ASSERT_TRUE(waitForQt([&] { return connected == 1; }));
    printer()->setStatus(4);
    const struct {
        const char* key;
        QJsonValue value;
    } events[] = {{"tool0", 210},           {"tool0", 4294967506.0}, {"bed", -40},     {"bed", 500},
                  {"tool0", 215.5},         {"bed", "60"},           {"tool0", 1e12},  {"bed", 55}};
    const std::vector<int> heated = {210, 320, 0, 120, 320, 55};
    const QString sn = "QM000777";
    const size_t mark = root.logs().size();
    for (const auto& e : events)
        peer->emitEvent("temperature", {{"serialNumber", sn}, {e.key, e.value}});
    const auto targets = [&] {
        std::vector<int> out;
        const std::string log = root.logs().substr(mark);
        const std::string marker = "heatingDo------------>temp =";
        for (size_t at = log.find(marker); at != std::string::npos; at = log.find(marker, at + 1))
            out.push_back(std::atoi(log.c_str() + at + marker.size()));
        return out;
    };
    const bool last = waitForQt([&] { return !targets().empty() && targets().back() == 55; });
    printer()->setStatus(0);
    ASSERT_TRUE(last) << ::testing::PrintToString(targets());
    EXPECT_EQ(targets(), heated);
    c->polarCloudStop();
}

} // namespace
