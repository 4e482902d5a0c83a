// Polar Cloud client (see PolarClient.h). Three kinds of threads meet here:
// the caller's (start, stop, status slots), the socket.io library's (every
// event handler) and the client's own status, download and video threads,
// which it joins before it goes. Flags and figures are atomics; texts are
// copied under m_textLock / m_jobLock.
#include "PolarClient.h"

#include <pthread.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Config.h"
#include "CurlTransfer.h"
#include "DeviceUtils.h"
#include "HeaterLimits.h"
#include "Printer.h"
#include "StoreFiles.h"
#include "Tool.h"
#include "qmsdk/FileManager.h"
#include "WorkGate.h"
#include "qmsdk/HostRoot.h"
#include "qmsdk/Log.h"
#include "qmsdk/NetworkManager.h"
#include "qmsdk/Singleton.h"

const char* const kDefaultPolarCloudUrl = "https://printer2.polar3d.com";

namespace {

qmsdk::Log* logger() { return qmsdk::Log::instance(); }
// How long a downloaded job waits for the GUI thread to start or refuse it.
const int kJobStartWaitMs = 8000;
Printer* printer() { return qmsdk::Singleton<Printer>::instance(); }
Config* config() { return qmsdk::Singleton<Config>::instance(); }

std::string text(const ssio::message::ptr& object, const char* key, bool* present = nullptr)
{
    const auto& m = object->get_map();
    auto it = m.find(key);
    if (present)
        *present = it != m.end();
    return it != m.end() && it->second ? it->second->get_string() : std::string();
}

// An integer member as a heater's target within 0..max; false when the
// member is missing or not an integer.
bool heaterTarget(const ssio::message::ptr& object, const char* key, int max, int& target)
{
    const auto& m = object->get_map();
    auto it = m.find(key);
    if (it == m.end() || !it->second || it->second->get_flag() != ssio::message::flag_integer) {
        if (it != m.end())
            logger()->print(2, "%s is not an integer: ignored\n", key);
        return false;
    }
    const int64_t v = it->second->get_int();
    target = v < 0 ? 0 : v > max ? max : int(v);
    return true;
}

ssio::message::ptr integer(int64_t v) { return ssio::int_message::create(v); }
ssio::message::ptr dbl(double v) { return ssio::double_message::create(v); }

std::string configText(QString Config::*field)
{
    std::lock_guard<std::recursive_mutex> g(config()->mutex());
    return (config()->*field).toStdString();
}

void setConfigText(QString Config::*field, const std::string& value)
{
    std::lock_guard<std::recursive_mutex> g(config()->mutex());
    config()->*field = QString::fromStdString(value);
    config()->saveGeneral();
}

void switchPolarOff()
{
    std::lock_guard<std::recursive_mutex> g(config()->mutex());
    config()->PolarCloud = false;
    config()->savePrinter();
}

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The IP address: wlan0's, replaced by eth0's when it has one.
std::string ipAddress()
{
    std::string ip;
    for (const char* ifname : {"wlan0", "eth0"}) {
        std::string a;
        if (qmsdk::NetworkManager::instance()->getIpAddress(a, ifname) == 0 && !a.empty() && a != "0.0.0.0")
            ip = a;
    }
    return ip;
}

// The signature of a challenge with a key (see PolarClient::signChallenge).
std::string signWith(EVP_PKEY* key, const std::string& challenge)
{
    std::string out;
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    size_t len = 0;
    if (ctx && EVP_DigestSignInit(ctx, nullptr, EVP_sha256(), nullptr, key) == 1 &&
        EVP_DigestSignUpdate(ctx, challenge.data(), challenge.size()) == 1 &&
        EVP_DigestSignFinal(ctx, nullptr, &len) == 1) {
        std::string sig(len, '\0');
        if (EVP_DigestSignFinal(ctx, reinterpret_cast<unsigned char*>(&sig[0]), &len) == 1) {
            sig.resize(len);
            BIO* b64 = BIO_new(BIO_f_base64());
            BIO* mem = BIO_new(BIO_s_mem());
            BIO_push(b64, mem);
            BIO_write(b64, sig.data(), int(sig.size()));
            (void)BIO_flush(b64);
            char* data = nullptr;
            long n = BIO_get_mem_data(mem, &data);
            out.assign(data, size_t(n));
            BIO_free_all(b64);
        }
    }
    EVP_MD_CTX_free(ctx);
    return out;
}

std::shared_ptr<EVP_PKEY> readPrivateKey(const std::string& keyPath)
{
    FILE* f = fopen(keyPath.c_str(), "r");
    if (!f)
        return nullptr;
    EVP_PKEY* key = PEM_read_PrivateKey(f, nullptr, nullptr, nullptr);
    fclose(f);
    return key ? std::shared_ptr<EVP_PKEY>(key, EVP_PKEY_free) : nullptr;
}

// What tells one version of a file from another: device, inode, size and
// the change time to the nanosecond; "" when it cannot be read.
std::string fileStamp(const std::string& path)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
        return std::string();
    return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + ":" + std::to_string(st.st_size) + ":" +
           std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec) + ":" +
           std::to_string(st.st_ctim.tv_sec) + "." + std::to_string(st.st_ctim.tv_nsec);
}

// A job name from the server becomes one file name in the model folder: no
// folder part, no "." or "..", so it can never name a file elsewhere.
std::string safeJobFileName(const std::string& jobName)
{
    std::string name = QFileInfo(QString::fromStdString(jobName)).fileName().toStdString();
    if (name.empty() || name == "." || name == "..")
        name = "polar-job.gcode";
    return name;
}

} // namespace

PolarClient::PolarClient() : m_client(new ssio::client)
{
    const char* env = getenv("ORVANE_POLAR_URL");
    m_serverUrl = env && *env ? env : kDefaultPolarCloudUrl;
    connect(this, SIGNAL(sig_Register_success()), this, SLOT(restartAfterRegistration()));
    m_netTimer = new QTimer(this);
    m_netTimer->setInterval(1000);
    connect(m_netTimer, SIGNAL(timeout()), this, SLOT(slot_checkNetwork()));
    Printer* p = printer();
    connect(p, SIGNAL(sig_printProgressChanged(int)), this, SLOT(slot_printProgressChanged(int)));
    connect(p, SIGNAL(sig_printFileInfo(float, float, bool, int)), this, SLOT(slot_printFileInfo(float, float, bool, int)));
    connect(p, SIGNAL(sig_printerPrintingGFileTime(int)), this, SLOT(slot_printingGFileTime(int)));
    // The poll's temperatures (fifteen a second) are stored on the hub's
    // thread (they are atomics): queued, each woke this client's thread.
    connect(p, SIGNAL(sig_printerTemperatureChanged(TemperatureModule, int, int)), this,
            SLOT(slot_printerTemperatureChanged(TemperatureModule, int, int)), Qt::DirectConnection);
    // Every finished time-lapse video; the job id decides whether it is ours.
    connect(p, SIGNAL(sig_printerVideoBuilt(QString)), this, SLOT(sendPolarCameraVideo(QString)));
    logger()->print(1, "PolarClient\n");
}

PolarClient::~PolarClient()
{
    {
        // From here no job starts; uploads and a download attempt are cut
        // short and pauses end.
        std::lock_guard<std::mutex> jobs(m_jobStartLock);
        std::lock_guard<std::mutex> g(m_statusThreadLock);
        m_closing = true;
    }
    m_statusWake.notify_all();
    cancelStatusUpdate();
    // The status thread sends through the library: it ends before that goes.
    std::thread status;
    {
        std::lock_guard<std::mutex> g(m_statusThreadLock);
        status = std::move(m_statusThread);
    }
    if (status.joinable())
        status.join();
    m_client->close();
    {
        std::lock_guard<std::mutex> g(m_downloadLock);
        if (m_download)
            m_download->abortDownloadFile(true);
    }
    // The download and video threads use this object, the library's socket
    // included, to their end.
    m_jobs.joinAll();
    // Deleting the client waits for the library thread; a handler still
    // running meanwhile may use m_client, so the pointer stays set until then.
    m_client.get_deleter()(m_client.get());
    m_client.release();
    logger()->print(1, "~PolarClient\n");
}

// ------------------------------------------------------------- life cycle

bool PolarClient::waitForSocketClosed()
{
    for (int count = 0; count < 5; ++count) {
        logger()->print(1, "socketOpen:%d, count: %d\n", int(m_socketOpen.load()), count);
        if (!m_socketOpen)
            break;
        sleepMs(1000);
        if (count == 4 && m_socketOpen)
            return false;
    }
    return true;
}

// Returns at once, on any thread (the GUI thread's switch included): a
// connection of an earlier run that is still open is closed, and its close
// starts the new one (on the client's own thread), so nothing here waits for
// the old connection to end.
void PolarClient::polarCloudStart()
{
    std::lock_guard<std::mutex> g(m_lifeLock);
    m_stopped = false;
    if (m_socketOpen) {
        logger()->print(1, "polarCloudStart: closing the open connection first\n");
        m_reconnectAfterClose = true;
        cancelStatusUpdate();
        m_client->close();
        return;
    }
    startConnection();
}

// The start that follows a registration's close: dropped once the client was
// switched off meanwhile (the close itself may be the stop's). The check and
// the connect share the lock with the stop, so the stop's close always comes
// after a connect made here.
void PolarClient::restartAfterRegistration()
{
    if (!waitForSocketClosed())
        return;
    std::lock_guard<std::mutex> g(m_lifeLock);
    if (m_stopped) {
        logger()->print(1, "restart after registration dropped: switched off\n");
        return;
    }
    startConnection();
}

void PolarClient::startConnection()
{
    {
        std::lock_guard<std::mutex> g(m_textLock);
        m_email = configText(&Config::PolarAccount);
        m_pin = configText(&Config::PolarPinCode);
        m_serialNumber = configText(&Config::PolarSerial);
        // The address looked up stays known: a new connection (the one a
        // registration's close starts) answers its greeting without the
        // lookup's shell pipeline, which the client's end would wait for.
    }
    m_reconnectAfterClose = false;
    m_pictureFormReady = false;
    setVideoBusy(false);
    slot_connect_cloud();
}

void PolarClient::slot_connect_cloud()
{
    logger()->print(1, "slot_connect_cloud\n");
    m_socket = m_client->socket("");
    static const char* const kEvents[] = {"cancel", "command", "delete", "getQueueResponse", "helloResponse",
                                          "pause", "print", "registerResponse", "resume", "sendNextPrintResponse",
                                          "temperature", "unregisterResponse", "update", "welcome", "new message",
                                          "getUrlResponse"};
    for (const char* e : kEvents)
        m_socket->on(e, [this](const std::string& name, const ssio::message::ptr& data, bool, ssio::message::list&) {
            OnNewMessage(name, data);
        });
    m_client->set_fail_listener([this] { OnFailed(); });
    m_client->set_close_listener([this](const ssio::client::close_reason&) { OnClosed(); });
    m_client->set_socket_open_listener([this](const std::string&) { OnSocketOpened(); });
    m_client->set_socket_close_listener([this](const std::string&) { OnSocketClosed(); });
    m_client->set_reconnect_listener([this](unsigned, unsigned) { OnReconnected(); });
    // Why a connection was left (a frame past the bound, a server that does
    // not read or fell silent) goes to the program's log.
    m_client->set_log_listener([](const std::string& line) { logger()->print(2, "%s\n", line.c_str()); });
    m_client->set_ca_file(polarCaFile());
    // The WebSocket looks its host up through the system's resolver: the
    // simulated machine's rule for names holds for it as for libcurl.
    if (!curltransfer::mayReach(m_serverUrl)) {
        logger()->print(2, "Polar Cloud: %s is not known on the simulated machine, not connected\n",
                        m_serverUrl.c_str());
        return;
    }
    m_client->connect(m_serverUrl);
}

void PolarClient::polarCloudStop()
{
    {
        std::lock_guard<std::mutex> g(m_lifeLock);
        m_stopped = true;
        m_reconnectAfterClose = false; // off means off: the close starts nothing
    }
    logger()->print(1, "polarCloudStop mustStopConnect\n");
    m_socketOpen = false;
    cancelStatusUpdate();
    m_client->close();
    logger()->print(1, "polarCloudStop ok\n");
    setConnectState(1);
}

void PolarClient::OnSocketOpened()
{
    logger()->print(1, "OnSocketOpened updatePid:%d\n", int(m_statusRunning.load()));
    m_socketOpen = true;
    setVideoBusy(false);
}

// A connection that could not be made is reported as the disconnected state:
// the settings screen waits for a state after its switch was pressed.
void PolarClient::OnFailed()
{
    logger()->print(1, "OnFailed\n");
    setConnectState(1);
}

void PolarClient::OnSocketClosed()
{
    setConnectState(1);
    m_socketOpen = false;
}

void PolarClient::OnReconnected()
{
    logger()->print(1, "OnReconnected updatePid:%d\n", int(m_statusRunning.load()));
    if (m_statusRunning) {
        setConnectState(1);
        m_socketOpen = false;
        cancelStatusUpdate();
    }
}

void PolarClient::OnClosed()
{
    setConnectState(1);
    m_socketOpen = false; // the whole connection is gone
    if (m_socket) {
        m_socket->off_all();
        m_socket->off_error();
        m_socket->close();
    }
    const bool again = m_reconnectAfterClose;
    if (again)
        emit sig_Register_success();
    logger()->print(1, "OnClosed reconnect:%d\n", int(again));
}

void PolarClient::closeSocket()
{
    if (m_socket)
        m_socket->close();
}

void PolarClient::setConnectState(int state)
{
    printer()->setPolarConnectState(state);
}

void PolarClient::emitEvent(const std::string& name, const std::shared_ptr<ssio::object_message>& object)
{
    if (m_socket)
        m_socket->io_emit(name, ssio::message::list(object));
}

std::string PolarClient::serial() const
{
    std::lock_guard<std::mutex> g(m_textLock);
    return m_serialNumber;
}

std::string PolarClient::job() const
{
    std::lock_guard<std::mutex> g(m_jobLock);
    return m_jobId;
}

// The job a time-lapse is of: the completed one, else the job that runs.
std::string PolarClient::videoJob() const
{
    std::lock_guard<std::mutex> g(m_jobLock);
    return m_videoJobId.empty() ? m_jobId : m_videoJobId;
}

// ------------------------------------------------------------- dispatch

void PolarClient::OnNewMessage(const std::string& name, const ssio::message::ptr& data)
{
    // The client goes: what the connection still holds is passed over.
    if (m_closing || !data || data->get_flag() != ssio::message::flag_object)
        return;
    // A greeting is logged by the thread that answers it, once per answer.
    if (name != "welcome")
        logger()->print(1, "nameStr:%s\n", name.c_str());
    if (name == "welcome")
        handleWelcome(data);
    else if (name == "registerResponse")
        handleRegisterResponse(data);
    else if (name == "helloResponse")
        handleHelloResponse(data);
    else if (name == "print")
        handlePrint(data);
    else if (name == "cancel" || name == "resume" || name == "pause" || name == "temperature")
        handleJobCommand(name, data);
    else if (name == "delete" || name == "unregisterResponse")
        handleRemoval(data);
    else if (name == "getUrlResponse")
        handleGetUrlResponse(data);
}

std::string PolarClient::signChallenge(const std::string& challenge, const std::string& keyPath)
{
    // libcrypto in place of the shell pipeline: the challenge is data and can
    // never become part of a command. OpenSSL's "dgst -sign" without a digest
    // option signs a SHA-256 digest; the Base64 filter breaks lines at 64
    // characters exactly as "openssl base64" does.
    const std::shared_ptr<EVP_PKEY> key = readPrivateKey(keyPath);
    return key ? signWith(key.get(), challenge) : std::string();
}

// The key is read again only when its file is another than the one read.
std::string PolarClient::signWithCachedKey(const std::string& challenge)
{
    const std::string path = qmsdk::hostPath("/opt/key.priv");
    std::lock_guard<std::mutex> g(m_keyLock);
    const std::string stamp = fileStamp(path);
    if (stamp.empty() || stamp != m_keyStamp || !m_key) {
        m_key = readPrivateKey(path);
        m_keyStamp = m_key ? stamp : std::string();
    }
    return m_key ? signWith(m_key.get(), challenge) : std::string();
}

// Looked up once, at the first greeting the client answers: the machine's
// own interface keeps its hardware address while the program runs.
std::string PolarClient::macAddress()
{
    {
        std::lock_guard<std::mutex> g(m_textLock);
        if (m_macKnown)
            return m_mac;
    }
    const std::string mac = ethernetMacAddress().toStdString();
    std::lock_guard<std::mutex> g(m_textLock);
    m_mac = mac;
    m_macKnown = true;
    return mac;
}

// On the library's thread, which also reads the connection: a greeting
// costs no more than keeping its challenge. One thread answers, with the
// newest challenge: a burst of greetings is answered once or twice, never
// once each, and the client's end waits for one answer at most.
void PolarClient::handleWelcome(const ssio::message::ptr& data)
{
    std::string challenge = text(data, "challenge");
    {
        std::lock_guard<std::mutex> g(m_welcomeLock);
        m_welcomeChallenge = std::move(challenge);
        m_welcomeWaiting = true;
        if (m_welcomeRunning)
            return;
        m_welcomeRunning = true;
    }
    if (!startJob([this] { answerWelcomes(); })) {
        std::lock_guard<std::mutex> g(m_welcomeLock);
        m_welcomeRunning = false;
    }
}

void PolarClient::answerWelcomes()
{
    pthread_setname_np(pthread_self(), "polar welcome");
    for (;;) {
        std::string challenge;
        {
            std::lock_guard<std::mutex> g(m_welcomeLock);
            if (!m_welcomeWaiting || m_closing) {
                m_welcomeRunning = false;
                return;
            }
            challenge = std::move(m_welcomeChallenge);
            m_welcomeWaiting = false;
        }
        answerWelcome(challenge);
    }
}

void PolarClient::answerWelcome(const std::string& challenge)
{
    // The client's end waits for this answer: from the moment it begins,
    // nothing more is looked up, read or signed.
    const auto closing = [this] { return m_closing.load(); };
    logger()->print(1, "nameStr:welcome\n");
    logger()->print(1, "challenge=%s\n", challenge.c_str());
    std::string mfgSn = configText(&Config::PolarSerial);
    if (serial().empty()) {
        emit sig_start_Register(tr("Waiting for connection"));
        std::string email, pin;
        {
            std::lock_guard<std::mutex> g(m_textLock);
            email = m_email;
            pin = m_pin;
        }
        // The account is personal data and the PIN a secret: neither is logged.
        logger()->print(1, "email=%s pin=%s\n", email.empty() ? "(none)" : "(set)", pin.empty() ? "(none)" : "(set)");
        QFile pub(QString::fromStdString(qmsdk::hostPath("/opt/key.pub")));
        std::string publicKey = pub.open(QIODevice::ReadOnly) ? pub.readAll().toStdString() : std::string();
        if (closing())
            return;
        const std::string ip = ipAddress(), mac = macAddress();
        logger()->print(1, "IPAddress %s MACAddress %s\n", ip.c_str(), mac.c_str());
        auto info = ssio::object_message::create();
        info->insert("MAC", mac);
        auto reg = ssio::object_message::create();
        reg->insert("mfg", "qm");
        reg->insert("email", email);
        reg->insert("pin", pin);
        reg->insert("publicKey", publicKey);
        reg->insert("mfgSn", mfgSn);
        reg->insert("myInfo", info);
        // Set before the event leaves: its answer may come at once, on the
        // library's thread.
        m_reconnectAfterClose = true;
        emitEvent("register", reg);
        return;
    }
    if (closing())
        return;
    std::string signature = signWithCachedKey(challenge);
    if (closing())
        return;
    const std::string ip = ipAddress(), mac = macAddress();
    logger()->print(1, "IPAddress %s MACAddress %s\n", ip.c_str(), mac.c_str());
    auto hello = ssio::object_message::create();
    hello->insert("serialNumber", serial());
    hello->insert("signature", signature);
    hello->insert("protocol", "2.0");
    hello->insert("mfgSn", mfgSn);
    hello->insert("version", qmsdk::Singleton<Config>::instance()->softwareVersion().toStdString());
    hello->insert("printerType", "Quillmarch Orvane");
    hello->insert("printerMake", "Quillmarch Orvane");
    if (!ip.empty()) {
        hello->insert("MAC", mac);
        hello->insert("localIP", ip);
    }
    hello->insert("rotateImg", integer(0));
    hello->insert("camOff", integer(0));
    std::string camUrl = ip.empty() ? std::string() : "http://" + ip + ":8080/?action=stream";
    hello->insert("camUrl", camUrl);
    logger()->print(1, "hello camUrl:%s MAC %s\n", camUrl.c_str(), mac.c_str());
    emitEvent("hello", hello);
}

void PolarClient::handleRegisterResponse(const ssio::message::ptr& data)
{
    bool hasReason = false;
    std::string status = text(data, "status");
    std::string sn = text(data, "serialNumber");
    std::string reason = text(data, "reason", &hasReason);
    logger()->print(1, "status:%s serialNumber=%s reason=%s\n", status.c_str(), sn.c_str(), reason.c_str());
    if (status == "SUCCESS") {
        {
            std::lock_guard<std::mutex> g(m_textLock);
            m_serialNumber = sn;
        }
        if (sn.size() == 8 && sn.compare(0, 2, "QM") == 0) {
            setConfigText(&Config::PolarSerial, sn);
        } else {
            // A number of another form is kept in memory only; the restart
            // would reload the old serial and register again, for ever, so
            // the client stops here and says so.
            m_reconnectAfterClose = false;
            emitCloudErrorDialogShow(QString(), tr("Polar Cloud sent an invalid serial number."));
        }
        m_client->close();
        return;
    }
    static const struct { const char* reason; const char* text; } kReasons[] = {
        {"EMAIL_PIN_ERROR", QT_TR_NOOP("The supplied e-mail or PIN\ndoes not match an existing\nPolar Cloud account or PIN.")},
        {"FORBIDDEN", QT_TR_NOOP("Printer already exists with\nthe MAC and it is not owned\nby the supplied account.")},
        {"MFG_MISSING", QT_TR_NOOP("The register command from the\nprinter is missing the required\nmfg field.")},
        {"MFG_UNKNOWN", QT_TR_NOOP("The mfg field in the register\ncommand specifies an unrecognized\nmanufacture.")},
        {"SERVER_ERROR", QT_TR_NOOP("A server error of some sort\nhas occurred; try again in a bit.")},
    };
    QString message = hasReason ? QString::fromStdString(reason) : QStringLiteral("\"reason\" field is none.");
    for (const auto& r : kReasons)
        if (reason == r.reason)
            message = tr(r.text);
    emitCloudErrorDialogShow(QString(), message);
    m_reconnectAfterClose = false;
    switchPolarOff();
    setConnectState(2);
    m_client->close();
}

void PolarClient::handleHelloResponse(const ssio::message::ptr& data)
{
    std::string status = text(data, "status");
    logger()->print(1, "handleCmdHelloResponse->status=%s\n", status.c_str());
    if (status == "SUCCESS") {
        setConnectState(0);
        if (!m_statusRunning)
            startStatusThread();
        setPrintingFlag(!printer()->isIdle());
        emit sig_conneted_polarcloud();
    } else if (status == "DELETED") {
        emit sig_error_close_polarcloud();
        {
            std::lock_guard<std::mutex> g(m_textLock);
            m_serialNumber.clear();
        }
        emitCloudErrorDialogShow(QString(), tr("the printer was deleted\n in the cloud or has \nnever registered"));
        setConnectState(1);
        setConfigText(&Config::PolarSerial, "");
        polarCloudStop();
        closeSocket();
    } else if (status == "FAILED") {
        emit sig_error_close_polarcloud();
        emitCloudErrorDialogShow(QString(), tr("MAC has been registered,\nor local and polar \ncloud key mismatches"));
        setConnectState(1);
        switchPolarOff();
        closeSocket();
    }
}

void PolarClient::unregisterPrinter()
{
    auto o = ssio::object_message::create();
    o->insert("serialNumber", serial());
    emitEvent("unregister", o);
}

void PolarClient::handleRemoval(const ssio::message::ptr& data)
{
    logger()->print(1, "removal serialNumber=%s status=%s message=%s\n", text(data, "serialNumber").c_str(),
                    text(data, "status").c_str(), text(data, "message").c_str());
    polarCloudStop();
    setConfigText(&Config::PolarSerial, "");
    switchPolarOff();
    emit sig_error_close_polarcloud();
    closeSocket();
}

void PolarClient::emitCloudErrorDialogShow(const QString& title, const QString& label)
{
    logger()->print(1, "emitCloudErrorDialogShow->%s, label =%s\n", title.toUtf8().constData(),
                    label.toUtf8().constData());
    switchPolarOff();
    printer()->notifyPolarCloudChange(false);
    emit sig_cloudDownloadErrorDialogShow(title, label);
}

// ------------------------------------------------------------- status

bool PolarClient::networkUp() const
{
    return printer()->cableInserted() || printer()->wifiConnected();
}

void PolarClient::setVideoBusy(bool busy)
{
    std::lock_guard<std::recursive_mutex> g(m_statusLock);
    m_videoBusy = busy;
}

bool PolarClient::videoBusy()
{
    std::lock_guard<std::recursive_mutex> g(m_statusLock);
    return m_videoBusy;
}

void PolarClient::statusUpdate()
{
    std::lock_guard<std::recursive_mutex> g(m_statusLock);
    if (!m_socketOpen || !networkUp()) {
        logger()->print(1, "Polar no open or no connect network\n");
        return;
    }
    const int progress = m_progress;
    const QString percent = QString::number(double(progress), 'f', 1);
    const QString detail = QStringLiteral("Percent Complete: ") + percent + QStringLiteral("%");
    const QString fileName = printer()->printFileName();
    const int64_t fileSize = printer()->isIdle() ? 0 : QFileInfo(fileName).size();
    const int state = printer()->polarPrintState();
    int printSeconds = 0;
    if (state == 3) {
        const QString lower = fileName.toLower();
        if (lower.endsWith(QLatin1String(".g")) || lower.endsWith(QLatin1String(".gcode"))) {
            if (progress > 0) {
                printSeconds = m_jobTime;
                m_estimatedTime = m_jobTime / progress;
            } else {
                m_estimatedTime = 0;
            }
        } else {
            printSeconds = m_jobTime != 0 ? m_estimatedTime - m_jobTime : 0;
        }
    }
    if (!networkUp()) {
        setConnectState(1);
        return;
    }
    setConnectState(0);
    auto o = ssio::object_message::create();
    o->insert("serialNumber", serial());
    o->insert("status", integer(state));
    o->insert("progress", percent.toStdString());
    o->insert("progressDetail", detail.toStdString());
    o->insert("estimatedTime", integer(m_estimatedTime));
    o->insert("filamentUsed", integer(int64_t(m_filamentUsed.load())));
    o->insert("startTime", "");
    o->insert("printSeconds", integer(printSeconds));
    // The bytes read so far: the size times the fraction done, in 64 bits.
    o->insert("bytesRead", integer(fileSize * progress / 100));
    o->insert("fileSize", integer(fileSize));
    o->insert("tool0", dbl(m_extruderCur));
    o->insert("tool1", dbl(0));
    o->insert("bed", dbl(m_platformCur));
    o->insert("targetTool0", dbl(m_extruderTarget));
    o->insert("targetTool1", dbl(0));
    o->insert("targetBed", dbl(m_platformTarget));
    o->insert("jobId", job());
    o->insert("file", "");
    o->insert("config", "");
    o->insert("securityCode", "");
    emitEvent("status", o);
}

void PolarClient::statusLoop()
{
    pthread_setname_np(pthread_self(), "polar status");
    for (;;) {
        {
            std::unique_lock<std::mutex> g(m_statusThreadLock);
            if (m_statusStop)
                break;
        }
        if (printer()->polarConnectState() == 1)
            break;
        statusUpdate();
        polarPictureUpdate();
        std::unique_lock<std::mutex> g(m_statusThreadLock);
        if (m_statusWake.wait_for(g, std::chrono::milliseconds(m_statusIntervalMs), [this] { return m_statusStop; }))
            break;
    }
    m_statusRunning = false;
}

void PolarClient::startStatusThread()
{
    // A loop that was stopped is joined first, outside the lock that its
    // last turn may still take; a picture post it is still in is cut short
    // rather than waited for.
    std::thread old;
    {
        std::lock_guard<std::mutex> g(m_statusThreadLock);
        old = std::move(m_statusThread);
    }
    if (old.joinable()) {
        m_cutPicturePost = true;
        old.join();
        m_cutPicturePost = false;
    }
    std::lock_guard<std::mutex> g(m_statusThreadLock);
    m_statusStop = false;
    m_statusRunning = true;
    m_statusThread = std::thread([this] { statusLoop(); });
}

// Returns at once, on any thread (the GUI thread's stop included): the loop
// wakes from its waits and ends after the turn it is in, and its thread
// stays owned here, joined by the next start or the destructor. A picture
// post in flight ends by its own limits.
void PolarClient::cancelStatusUpdate()
{
    bool had = false;
    {
        std::lock_guard<std::mutex> g(m_statusThreadLock);
        m_statusStop = true;
        had = m_statusThread.joinable();
    }
    m_statusWake.notify_all();
    if (had) {
        m_progress = 0;
        logger()->print(1, "...cancelStatusUpdate....\n");
    }
    m_statusRunning = false;
    setVideoBusy(false);
    m_pictureFormReady = false;
}

void PolarClient::setJobState(int state)
{
    printer()->setPolarPrintState(state);
}

void PolarClient::resetFigures()
{
    m_progress = 0;
    m_jobTime = 0;
    m_estimatedTime = 0;
}

void PolarClient::sendPrintingStatus()
{
    setJobState(3);
    if (printer()->polarConnectState() == 0)
        statusUpdate();
    setPrintingFlag(true);
}

void PolarClient::sendResumeStatus()
{
    if (printer()->polarConnectState() == 0)
        statusUpdate();
}

void PolarClient::sendPauseStatus()
{
    if (printer()->polarConnectState() == 0)
        statusUpdate();
}

void PolarClient::sendCancelStatus()
{
    if (printer()->polarConnectState() == 0)
        statusUpdate();
    resetFigures();
    setPolarPrinterJobId("");
    setVideoBusy(false);
    setPrintingFlag(false);
}

void PolarClient::sendCompleteStatus()
{
    if (printer()->polarConnectState() == 0) {
        statusUpdate();
        resetFigures();
    }
    // Polar Cloud has heard the job completed: the id goes with the job, so
    // no later status tells the next job (a LAN one, say) as this one
    // printing again. Its time-lapse, built after the end, keeps it.
    std::string id;
    {
        std::lock_guard<std::mutex> g(m_jobLock);
        id = m_jobId;
        if (!id.empty())
            m_videoJobId = id;
    }
    if (!id.empty())
        setPolarPrinterJobId("");
}

void PolarClient::setPolarPrinterJobId(const std::string& id)
{
    logger()->print(1, " jobId:%s\n", id.c_str());
    {
        std::lock_guard<std::mutex> g(m_jobLock);
        m_jobId = id;
    }
    setConfigText(&Config::PolarJobID, id);
}

void PolarClient::slot_printProgressChanged(int percent) { m_progress = percent / 10; }

void PolarClient::slot_printFileInfo(float, float rightEUse, bool, int time)
{
    m_filamentUsed = rightEUse;
    m_estimatedTime = time;
}

void PolarClient::slot_printingGFileTime(int time) { m_jobTime = time; }

void PolarClient::slot_printerTemperatureChanged(TemperatureModule type, int cur, int tag)
{
    if (type == 0) {
        m_extruderCur = cur;
        m_extruderTarget = tag;
    } else if (type == 2) {
        m_platformCur = cur;
        m_platformTarget = tag;
    }
}

// ------------------------------------------------------------- job commands

void PolarClient::handleJobCommand(const std::string& name, const ssio::message::ptr& data)
{
    std::string sn = text(data, "serialNumber");
    logger()->print(1, "serialNumber=%s\n", sn.c_str());
    if (sn == serial())
        setConnectState(0);
    if (name == "resume") {
        emit sig_cloudprintresume();
    } else if (name == "pause") {
        bool has = false;
        std::string type = text(data, "type", &has);
        if (!has) {
            logger()->print(1, "type field is none.\n");
            return;
        }
        logger()->print(1, "type=%s\n", type.c_str());
        // A pause of these types is the print screen's to answer: one it
        // takes reports the job paused, one the job's phase refuses leaves
        // the job's true state for Polar Cloud to hear. Told paused here, a
        // refused pause left Polar Cloud with a paused job that printed.
        if (type == "pause" || type == "cold" || type == "filament") {
            emit sig_cloudprintpause();
            return;
        }
        setJobState(4);
        statusUpdate();
    } else if (name == "cancel") {
        setJobState(6);
        statusUpdate();
        emit sig_cloudprintcancel();
        resetFigures();
        std::lock_guard<std::mutex> g(m_downloadLock);
        if (m_download) {
            m_downloadCancel = true;
            m_download->setConnectTimeout(10);
            m_download->setTimeout(10);
            m_download->abortDownloadFile(true);
        }
    } else if (name == "temperature") {
        if (printer()->isIdle())
            return;
        // Integers only, brought within the range the preheat screen keeps
        // for that heater, and never cut from 64 bits to a small int.
        int target = 0;
        if (heaterTarget(data, "bed", kPlatformTempMax, target)) {
            logger()->print(1, "bed=%d\n", target);
            printer()->heatingDo(2, target);
        }
        if (heaterTarget(data, "tool0", kExtruderTempMax, target)) {
            logger()->print(1, "tool0=%d\n", target);
            printer()->heatingDo(0, target);
        }
    }
}

void PolarClient::handlePrint(const ssio::message::ptr& data)
{
    std::string sn = text(data, "serialNumber");
    if (sn == serial())
        setConnectState(0);
    // A job while the gate is shut (a job runs, the power-loss question
    // waits) or another road's download runs is refused before anything of
    // it is taken: the running job keeps its id and state, and Polar Cloud
    // hears the printer's real status, whichever refusal it was.
    const int mode = printer()->motionMode();
    if (mode == 2 || mode == 6) {
        // The mode of a cloud job's download, of the operator's axis moves
        // and levelling.
        logger()->print(1, "Polar job refused: printer is busy (motion mode %d)\n", mode);
        statusUpdate();
        return;
    }
    if (!WorkGate::mayStart()) {
        logger()->print(1, "Polar job refused: %s\n", WorkGate::refusalName(WorkGate::refusal()));
        statusUpdate();
        return;
    }
    // One job download at a time, each with a transfer object of its own: a
    // "print" while one runs (up to its hand-over) is refused and leaves the
    // running job's id and name as they are.
    std::shared_ptr<DownLoadFile> download;
    bool refused = false;
    {
        std::lock_guard<std::mutex> g(m_downloadLock);
        if (m_download) {
            logger()->print(2, "print refused: a job download runs\n");
            refused = true;
        } else if (!WorkGate::startDownload()) {
            // Nor while the maker cloud downloads one: the gate holds the
            // one download of every road, given back in releaseDownload.
            logger()->print(2, "print refused: another job download runs\n");
            refused = true;
        } else {
            download = std::make_shared<DownLoadFile>(10, 10);
            m_download = download;
        }
    }
    if (refused) {
        statusUpdate(); // outside the download's lock: it may wait on the socket
        return;
    }
    setJobState(2);
    statusUpdate();
    bool has = false;
    std::string jobId = text(data, "jobId", &has);
    if (has)
        setPolarPrinterJobId(jobId);
    else
        logger()->print(1, "jobId field is none.\n");
    std::string jobName = text(data, "jobName", &has);
    if (has) {
        logger()->print(1, "jobName=%s\n", jobName.c_str());
        std::lock_guard<std::mutex> g(m_textLock);
        m_jobName = safeJobFileName(jobName);
    } else {
        logger()->print(1, "jobName field is none.\n");
    }
    std::string url = text(data, "gcodeFile", &has);
    if (!has) {
        logger()->print(1, "gcodeFile field is none.\n");
        releaseDownload(download);
        return;
    }
    logger()->print(1, "gcodeFile=%s\n", url.c_str());
    std::string name;
    {
        std::lock_guard<std::mutex> g(m_textLock);
        m_gcodeUrl = url;
        if (m_jobName.empty())
            m_jobName = safeJobFileName(std::string());
        name = m_jobName;
    }
    // The job is handed on by its fixed path, as every other job is.
    std::string path = "/data/model/" + name;
    // Its names (the model's and the one it is printed under) are this
    // job's until it is decided: refused while another road writes either,
    // and refused to the others meanwhile.
    auto names = std::make_shared<JobNames>();
    if (!names->take(QString::fromStdString(path))) {
        logger()->print(2, "print refused: another road writes %s\n", path.c_str());
        setPolarPrinterJobId("");
        {
            std::lock_guard<std::mutex> g(m_textLock);
            m_jobName.clear();
        }
        setJobState(0);
        statusUpdate();
        releaseDownload(download);
        return;
    }
    emit sig_cloudDownloadProgressShow(QString::fromStdString(name), QObject::tr("Cloud tasks downloading..."));
    sleepMs(m_downloadPauseMs);
    QMetaObject::invokeMethod(m_netTimer, "stop", Qt::QueuedConnection);
    {
        std::lock_guard<std::mutex> g(m_downloadLock);
        m_netTicks = 0;
        download->setConnectTimeout(30);
        download->setTimeout(30);
        download->abortDownloadFile(false);
    }
    if (!startJob([this, download, url, path, names] { downloadThread(download, url, path, names); })) {
        logger()->print(2, "download thread not started\n");
        releaseDownload(download);
        return;
    }
    logger()->print(1, "create pthread success. will check network timer\n");
    QMetaObject::invokeMethod(m_netTimer, "start", Qt::QueuedConnection);
}

int PolarClient::downloadProgress(void* client, double total, double now, double, double)
{
    if (total > 1)
        logger()->print(0, "download progress: %.3f %.0f %.0f\n", now / total, total, now);
    // Only the client's end cuts an attempt short: it waits for this thread.
    return static_cast<PolarClient*>(client)->m_closing ? 1 : 0;
}

void PolarClient::downloadThread(std::shared_ptr<DownLoadFile> download, std::string url, std::string path,
                                 std::shared_ptr<JobNames> names)
{
    // The names go with the job's decision, whichever way this ends.
    struct Release {
        JobNames& names;
        ~Release() { names.release(); }
    } release{*names};
    // The model goes straight to the name it is printed under: a file of
    // the model's own name (the user's) stays as it was.
    const std::string file = qmsdk::hostPath(printedPath(QString::fromStdString(path)).toStdString());
    // The transfer writes a part file of its own and removes only that when
    // it fails: a model of the same name already there stays as it was. The
    // job is decided before the whole model takes its name: the gate's answer
    // (the printer busy, the power-loss question open) and the rename are one
    // step on the GUI thread, so a refused model never stands in place of a
    // file of that name, nor of one a job started meanwhile keeps, and a job
    // that starts runs on the very file that was fetched.
    bool decided = false;
    const auto decideThenRename = [this, &path, &decided](const std::string& temporary, const std::string& target) {
        decided = true;
        sync();
        emitCloudDownloadProgressClose();
        int renamed = -EBUSY;
        handOver(QString::fromStdString(path), [&] {
            renamed = renameUnlessKept(temporary, target);
            return renamed == 0;
        });
        return renamed;
    };
    const int rc = download->downloadFile(url, file, &PolarClient::downloadProgress, this, decideThenRename);
    if (rc == DownLoadFile::kTargetKept) {
        // A job the gate refuses is never reported as printing: the status
        // sent with the download's end tells Polar Cloud the printer's real
        // state, and the job's id goes with the job.
        logger()->print(1, "Polar job refused: printer is busy\n");
        setPolarPrinterJobId("");
        {
            std::lock_guard<std::mutex> g(m_textLock);
            m_jobName.clear();
        }
        releaseDownload(download);
        if (!decided)
            emitCloudDownloadProgressClose();
        return;
    }
    if (rc != 0) {
        releaseDownload(download);
        if (m_closing)
            return; // cut short by the program's end: no failure to show
        if (!decided)
            emitCloudDownloadProgressClose();
        // A model whose end cannot be told may be cut short: the operator
        // reads why it is not printed.
        emitCloudErrorDialogShow(QString(), rc == DownLoadFile::kStorageFull
                                                ? QObject::tr("Fail to download model: storage full")
                                            : rc == DownLoadFile::kEndUnknown
                                                ? QObject::tr("Fail to download model: size unknown")
                                                : QObject::tr("Fail to download model"));
        return;
    }
    sendPrintingStatus();
    releaseDownload(download);
}

bool PolarClient::startJob(std::function<void()> job)
{
    std::lock_guard<std::mutex> g(m_jobStartLock);
    return !m_closing && m_jobs.start(std::move(job));
}

void PolarClient::releaseDownload(const std::shared_ptr<DownLoadFile>& download)
{
    std::lock_guard<std::mutex> g(m_downloadLock);
    if (m_download == download) {
        logger()->print(1, "delete downLoadFile\n");
        m_download.reset();
        WorkGate::endDownload();
    }
}

void PolarClient::emitCloudDownloadProgressClose()
{
    QMetaObject::invokeMethod(m_netTimer, "stop", Qt::QueuedConnection);
    {
        std::lock_guard<std::mutex> g(m_downloadLock);
        m_netTicks = 0;
        m_downloadCancel = false;
    }
    setJobState(0);
    statusUpdate();
    emit sig_cloudDownloadProgressClose();
}

bool PolarClient::file_download_completed(QString path)
{
    return handOver(path, std::function<bool()>());
}

bool PolarClient::handOver(QString path, const std::function<bool()>& putInPlace)
{
    logger()->print(1, "gcodeFile=%s\n", path.toUtf8().constData());
    std::string name;
    {
        std::lock_guard<std::mutex> g(m_textLock);
        name = m_jobName;
    }
    if (path.toStdString() != "/data/model/" + name)
        return false;
    // The download wrote the model under the name it is printed under.
    path = printedPath(path);
    const bool started = startWithModel(path, putInPlace);
    std::lock_guard<std::mutex> g(m_textLock);
    m_jobName.clear();
    return started;
}

QString PolarClient::printedPath(const QString& path)
{
    return QFileInfo(path).suffix() == QLatin1String("gx") ? path : path + QStringLiteral(".g");
}

bool PolarClient::JobNames::take(const QString& path)
{
    const QString printed = printedPath(path);
    if (model.take(path) && (printed == path || this->printed.take(printed)))
        return true;
    release();
    return false;
}

void PolarClient::JobNames::release()
{
    model.release();
    printed.release();
}

// The job is decided once, where it starts (the gate may have shut since
// the download began); true when it started.
bool PolarClient::func_emit_cloudPrint(QString path)
{
    return startWithModel(path, std::function<bool()>());
}

bool PolarClient::startWithModel(QString path, const std::function<bool()>& putInPlace)
{
    logger()->print(1, "func_emit_cloudPrint\n");
    bool started = false;
    WorkGate::startOnGuiThread(
        [this, &path, &putInPlace, &started] {
            if (putInPlace && !putInPlace())
                return;
            started = true;
            emit sig_cloudstartprint(path);
        },
        kJobStartWaitMs, &m_closing);
    return started;
}

void PolarClient::slot_checkNetwork()
{
    std::lock_guard<std::mutex> g(m_downloadLock);
    if (networkUp()) {
        logger()->print(1, "Downloading from polar, the network is connected\n");
        m_netTicks = 0;
        if (m_download && !m_downloadCancel)
            m_download->abortDownloadFile(false);
        return;
    }
    ++m_netTicks;
    logger()->print(1, "Downloading from polar, the network is disconnect. count is:%d\n", m_netTicks);
    if (m_netTicks >= 30) {
        m_netTicks = 0;
        m_netTimer->stop();
        if (m_download)
            m_download->abortDownloadFile(true);
    }
}

// ------------------------------------------------------------- uploads

void PolarClient::getUrl(const std::string& type)
{
    logger()->print(1, "type=%s\n", type.c_str());
    auto o = ssio::object_message::create();
    o->insert("serialNumber", serial());
    o->insert("method", "post");
    o->insert("type", type);
    o->insert("jobId", type == "timelapse" ? videoJob() : job());
    emitEvent("getUrl", o);
}

void PolarClient::setPrintingFlag(bool printing)
{
    const std::string id = job();
    logger()->print(1, " m_socketOpen:%s jobID:%s\n", m_socketOpen ? "true" : "false", id.c_str());
    if (!m_socketOpen || id == "123")
        return;
    getUrl(printing ? "printing" : "idle");
}

void PolarClient::handleGetUrlResponse(const ssio::message::ptr& data)
{
    std::string status = text(data, "status");
    logger()->print(1, "handleCmdGetUrlResponse------>%s\n", status.c_str());
    if (status != "SUCCESS") {
        logger()->print(1, "message=%s\n", text(data, "message").c_str());
        return;
    }
    std::string type = text(data, "type");
    std::string ctype = text(data, "ctype");
    bool has = false;
    std::string url = text(data, "url", &has);
    {
        std::lock_guard<std::mutex> g(m_formLock);
        if (has)
            m_form.url = url;
        const auto& m = data->get_map();
        auto fields = m.find("fields");
        if (fields != m.end() && fields->second && fields->second->get_flag() == ssio::message::flag_object) {
            const struct { const char* key; std::string PresignedForm::*field; } kFields[] = {
                {"key", &PresignedForm::key}, {"acl", &PresignedForm::acl}, {"bucket", &PresignedForm::bucket},
                {"X-Amz-Algorithm", &PresignedForm::algorithm}, {"X-Amz-Credential", &PresignedForm::credential},
                {"X-Amz-Date", &PresignedForm::date}, {"Policy", &PresignedForm::policy},
                {"X-Amz-Signature", &PresignedForm::signature}};
            for (const auto& f : kFields) {
                bool present = false;
                std::string v = text(fields->second, f.key, &present);
                if (present)
                    m_form.*(f.field) = v;
            }
            logger()->print(1, "getUrl [type : %s]\n", type.c_str());
            if (type == "timelapse")
                m_videoForm = m_form;
            else
                m_pictureFormReady = true;
        }
    }
    if (type == "timelapse" && ctype == "video/mp4")
        sendCameraVideo();
}

void PolarClient::polarPictureUpdate()
{
    if (videoBusy() || !m_pictureFormReady || !m_socketOpen)
        return;
    if (!networkUp())
        return;
    sync();
    if (!pauseUnlessStopped(m_uploadPauseMs, true) || videoBusy())
        return;
    std::string picture = latestCameraPicture();
    if (picture.empty() || !QFileInfo::exists(QString::fromStdString(picture))) {
        logger()->print(1, "picture file is none.\n");
        return;
    }
    PresignedForm form;
    {
        std::lock_guard<std::mutex> g(m_formLock);
        form = m_form;
    }
    DownLoadFile transfer(10, 10);
    transfer.setStallLimit(m_uploadStallSeconds);
    transfer.setCancelCheck([this] { return m_closing || m_cutPicturePost; });
    transfer.postFileForm(form, picture, "image/jpeg", 20, 5, nullptr);
}

bool PolarClient::pauseUnlessStopped(int ms, bool statusThread)
{
    std::unique_lock<std::mutex> g(m_statusThreadLock);
    return !m_statusWake.wait_for(g, std::chrono::milliseconds(ms),
                                  [&] { return m_closing || (statusThread && m_statusStop); });
}

void PolarClient::sendPolarCameraVideo(const QString& path)
{
    logger()->print(1, " path:%s\n", path.toUtf8().constData());
    {
        std::lock_guard<std::mutex> g(m_formLock);
        m_videoPath = path.toStdString();
    }
    const std::string id = videoJob();
    if (id != "123" && !id.empty())
        getUrl("timelapse");
}

void PolarClient::sendCameraVideo()
{
    // One time-lapse upload at a time: an answer repeated while it runs is
    // ignored (each would start a thread posting the whole video).
    if (m_videoUploading.exchange(true)) {
        logger()->print(2, "time-lapse upload running: answer ignored\n");
        return;
    }
    setVideoBusy(true);
    const std::string of = videoJob();
    const bool started = startJob([this, of] {
        PresignedForm form;
        std::string path;
        {
            std::lock_guard<std::mutex> g(m_formLock);
            form = m_videoForm;
            path = m_videoPath;
        }
        printf("start post video\n");
        const std::string file = qmsdk::hostPath(path); // the builder hands over printer paths
        logger()->print(1, "Video size :%lld\n", (long long)QFileInfo(QString::fromStdString(file)).size());
        // The form goes over libcurl's form interface, never through a shell
        // line, and to the URL as the server gave it: a camera video is not
        // sent in clear where the store offers HTTPS.
        DownLoadFile transfer(0, 10);
        transfer.setStallLimit(m_uploadStallSeconds);
        transfer.setCancelCheck([this] { return m_closing.load(); });
        int rc = transfer.postFileForm(form, file, "video/mp4", m_videoTotalSeconds, 10, nullptr);
        logger()->print(rc == 0 ? 1 : 2, "PolarPostVideoThread Curl is %s\n", rc == 0 ? "success" : "error");
        printf(rc == 0 ? "post video success\n" : "post video error\n");
        fflush(stdout);
        sync();
        pauseUnlessStopped(m_uploadPauseMs * 3 / 5, false);
        setVideoBusy(false);
        setPrintingFlag(false);
        // Free for the next answer before the job's id goes: an answer seen
        // once the id is gone is never taken for one still running. Only the
        // video's job goes: a job Polar Cloud sent since keeps its id.
        m_videoUploading = false;
        bool running = false;
        {
            std::lock_guard<std::mutex> g(m_jobLock);
            if (m_videoJobId == of)
                m_videoJobId.clear();
            running = m_jobId == of;
        }
        if (running)
            setPolarPrinterJobId("");
    });
    if (!started) {
        setVideoBusy(false);
        m_videoUploading = false;
    }
}
