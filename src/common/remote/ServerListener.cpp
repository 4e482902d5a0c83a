// The LAN command set and file commands (see ServerListener.h).
#include "ServerListener.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QtNumeric>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "Config.h"
#include "GxFile.h"
#include "Heaters.h"
#include "PathManager.h"
#include "Printer.h"
#include "RemoteServices.h"
#include "ReplyFields.h"
#include "StoreFiles.h"
#include "SystemManager.h"
#include "Utils.h"
#include "WorkGate.h"
#include "qmsdk/FileManager.h"
#include "qmsdk/HostRoot.h"
#include "qmsdk/Log.h"
#include "qmsdk/NetworkManager.h"
#include "qmsdk/Singleton.h"

namespace {

Printer* printer()
{
    return qmsdk::Singleton<Printer>::instance();
}

Config* config()
{
    return qmsdk::Singleton<Config>::instance();
}

qmsdk::Log* logger()
{
    return qmsdk::Log::instance();
}

QString modelDir()
{
    return qmsdk::Singleton<PathManager>::instance()->modelPath;
}

// True for a path in the queue or the history folder, or below them.
bool inPrintListFolder(const QString& path)
{
    const QString folder = QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
    PathManager* paths = qmsdk::Singleton<PathManager>::instance();
    for (const QString& dir : {paths->queuePath, paths->historyPath}) {
        const QString list = QFileInfo(dir).canonicalFilePath();
        if (!list.isEmpty() && (folder == list || folder.startsWith(list + QLatin1Char('/'))))
            return true;
    }
    return false;
}

std::string utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

// The "S" argument as the hub reads it; 0 when absent or not a number.
int sValue(const std::string& params)
{
    return Printer::getParamValue(QString::fromStdString(params), QStringLiteral("S")).toInt();
}

// A heater's target as a peer asks it (its "S" word): read once as the
// text gives it and held to the heater's range before it becomes a whole
// number; no "S" is 0 (off), as ever. Beyond the range (or no number at
// all) it is refused: false, the reply says why, the screen is told as for
// any refused target, and nothing goes to the board.
bool peerTarget(const char* code, int module, const QString& params, int* target, std::string& reply)
{
    const QString text = Printer::getParamValue(params, QStringLiteral("S")).trimmed();
    bool number = text.isEmpty();
    const double asked = number ? 0.0 : text.toDouble(&number);
    if (number && Heaters::inRange(module, asked)) {
        *target = int(asked);
        return true;
    }
    const std::string why = "heating refused: " + utf8(number ? Heaters::targetText(asked) : text)
                            + " degrees is beyond the " + (module == 2 ? "platform" : "extruder") + "'s limit of "
                            + std::to_string(Heaters::limitOf(module));
    logger()->print(qmsdk::Log::ERROR, "%s (a peer's %s)", why.c_str(), code);
    reply = std::string("CMD ") + code + " Received.\r\n" + why + "\r\nok\r\n";
    emit printer()->sig_printerTargetBeyondLimit(module, number ? asked : qQNaN(), Heaters::limitOf(module));
    return false;
}

// The params split at every "S", the last piece as a number (the whole text
// when there is no "S").
int lastSPart(const std::string& params)
{
    const QStringList parts = QString::fromStdString(params).split(QLatin1Char('S'));
    return parts.last().trimmed().toInt();
}

void appendBigEndian32(std::string& out, uint32_t value)
{
    out += char((value >> 24) & 0xFF);
    out += char((value >> 16) & 0xFF);
    out += char((value >> 8) & 0xFF);
    out += char(value & 0xFF);
}

uint32_t littleEndian32(const QByteArray& bytes, int at)
{
    const unsigned char* u = reinterpret_cast<const unsigned char*>(bytes.constData()) + at;
    return uint32_t(u[0]) | (uint32_t(u[1]) << 8) | (uint32_t(u[2]) << 16) | (uint32_t(u[3]) << 24);
}

// Client text echoed in a reply: control bytes are dropped, so that no name
// can split the reply's lines or add lines of its own.
std::string echoText(const QString& text)
{
    QString out;
    for (const QChar c : text)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F)
            out += c;
    return utf8(out);
}

// Bytes an upload must gain to count as moving; fewer, however often they
// come, leave it stalled.
const int64_t kUploadProgressBytes = 1024;

// The largest thumbnail region taken from a ".gx" header; a bigger one is a
// damaged header, and the built-in picture is sent instead.
const uint32_t kMaxThumbnail = 4 * 1024 * 1024;

} // namespace

const ServerListener::Command ServerListener::kCommands[] = {
    {'G', 1, &ServerListener::cmd_G1},       {'G', 28, &ServerListener::cmd_G28},
    {'G', 90, &ServerListener::cmd_G90},     {'G', 91, &ServerListener::cmd_G91},
    {'G', 92, &ServerListener::cmd_G92},     {'M', 17, &ServerListener::cmd_M17},
    {'M', 18, &ServerListener::cmd_M18},     {'M', 23, &ServerListener::cmd_M23},
    {'M', 24, &ServerListener::cmd_M24},     {'M', 25, &ServerListener::cmd_M25},
    {'M', 26, &ServerListener::cmd_M26},     {'M', 27, &ServerListener::cmd_M27},
    {'M', 28, &ServerListener::cmd_M28},     {'M', 29, &ServerListener::cmd_M29},
    {'M', 104, &ServerListener::cmd_M104},   {'M', 105, &ServerListener::cmd_M105},
    {'M', 106, &ServerListener::cmd_M106},   {'M', 107, &ServerListener::cmd_M107},
    {'M', 108, &ServerListener::cmd_M108},   {'M', 112, &ServerListener::cmd_M112},
    {'M', 114, &ServerListener::cmd_M114},   {'M', 115, &ServerListener::cmd_M115},
    {'M', 119, &ServerListener::cmd_M119},   {'M', 140, &ServerListener::cmd_M140},
    {'M', 144, &ServerListener::cmd_M144},   {'M', 145, &ServerListener::cmd_M145},
    {'M', 146, &ServerListener::cmd_M146},   {'M', 601, &ServerListener::cmd_M601},
    {'M', 602, &ServerListener::cmd_M602},   {'M', 610, &ServerListener::cmd_M610},
    {'M', 650, &ServerListener::cmd_M650},   {'M', 651, &ServerListener::cmd_M651},
    {'M', 652, &ServerListener::cmd_M652},   {'M', 653, &ServerListener::cmd_M653},
    {'M', 654, &ServerListener::cmd_M654},   {'M', 661, &ServerListener::cmd_M661},
    {'M', 662, &ServerListener::cmd_M662},   {'M', 663, &ServerListener::cmd_M663},
};

ServerListener::ServerListener(PrinterNetworkSide* network)
    : m_statusWords{"READY", "PAUSED", "BUILDING", "BUILDING_FROM_SD", "ERROR", "CANCEL_BUILD",
                    "BUILDING_ONBOARD", "HEAT_SHUTDOWN"},
      m_moveModeWords{"READY", "PAUSED", "MOVING", "DELAY", "HOMING", "WAIT_ON_TOOL", "WAIT_ON_PLATFORM",
                      "WAIT_ON_BUTTON"},
      m_network(network)
{
    Printer* p = printer();
    m_extruderCurrent = p->currentTemperature(0);
    m_extruderTarget = p->targetTemperature(0);
    m_platformCurrent = p->currentTemperature(2);
    m_platformTarget = p->targetTemperature(2);
    connect(p, SIGNAL(sig_printerMotionMode(MyPrinterMoveMode)), this, SLOT(slot_motionMode(MyPrinterMoveMode)));
    connect(p, SIGNAL(sig_printerFilamentChange(QString)), this, SLOT(slot_printerFilamentChange(QString)));
    connect(p, SIGNAL(sig_printerTemperatureChanged(TemperatureModule, int, int)), this,
            SLOT(slot_printerTemperatureChanged(TemperatureModule, int, int)));
}

ServerListener::~ServerListener()
{
    m_abandonWaits.store(true);
    std::lock_guard<std::mutex> lock(m_uploadMutex);
    m_file.close();
}

// ---------------------------------------------------------------------------
// Confinement of client names and text

QString ServerListener::storePath(const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')))
        return QString();
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return QString();
    for (const QString& part : name.split(QLatin1Char('/')))
        if (part == QLatin1String(".."))
            return QString();
    const QString store = QFileInfo(modelDir()).canonicalFilePath();
    if (store.isEmpty())
        return QString();
    const QString path = modelDir() + QLatin1Char('/') + name;
    const QFileInfo info(path);
    if (info.fileName().isEmpty() || info.fileName() == QLatin1String("."))
        return QString();
    // The folder must exist inside the store, and a file already there must
    // not be a link that leads out of it.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    auto inside = [&](const QString& p) { return p == store || p.startsWith(store + QLatin1Char('/')); };
    if (folder.isEmpty() || !inside(folder))
        return QString();
    if (info.isSymLink() || info.exists()) {
        const QString target = info.canonicalFilePath();
        if (target.isEmpty() || !inside(target))
            return QString();
    }
    return path;
}

QString ServerListener::boardText(const std::string& params)
{
    QString text;
    for (const char c : params) {
        if (c == '\r' || c == '\n')
            break;
        if ((unsigned char)c < 0x20 || c == 0x7F)
            continue;
        text += QLatin1Char(c);
    }
    return text;
}

void ServerListener::sendBoardHc(const QString& command)
{
    printer()->sendHcCmd(command);
}

// ---------------------------------------------------------------------------
// Dispatch

void ServerListener::onCommand(const std::string& letter, int number, const std::string& params,
                               std::string& reply, bool* handled)
{
    emit sig_heatBeat();
    {
        // A command on the connection that was uploading ends that upload;
        // other clients' commands leave it alone. A whole upload waits for
        // its sender's M29.
        std::lock_guard<std::mutex> lock(m_uploadMutex);
        if (m_file.isOpen() && ownsUploadLocked()) {
            dropUploadLocked();
            emit sig_fileTransferEnded();
        }
    }
    const char l = letter.empty() ? 0 : letter[0];
    int result = 0;
    bool found = false;
    for (const Command& c : kCommands) {
        if (c.letter == l && c.number == number) {
            result = (this->*c.handler)(params, reply);
            found = true;
            break;
        }
    }
    if (!found)
        defaultReply(letter, number, params, reply);
    if (handled)
        *handled = result == 0;
}

int ServerListener::defaultFor(const char* letter, int number, std::string& reply)
{
    return defaultReply(letter, number, std::string(), reply);
}

// ---------------------------------------------------------------------------
// Motion and heaters

int ServerListener::cmd_G1(const std::string& params, std::string& reply)
{
    defaultFor("G", 1, reply);
    if (WorkGate::mayStart()) {
        const QString args = boardText(params);
        if (args.contains(QLatin1Char('E')))
            sendBoardHc(QStringLiteral("G92 E0"));
        sendBoardHc(QStringLiteral("G1") + args);
    }
    return 0;
}

int ServerListener::cmd_G28(const std::string& params, std::string& reply)
{
    defaultFor("G", 28, reply);
    if (WorkGate::mayStart())
        sendBoardHc(QStringLiteral("G28") + boardText(params));
    return 0;
}

int ServerListener::cmd_G90(const std::string&, std::string& reply)
{
    defaultFor("G", 90, reply);
    if (WorkGate::mayStart())
        sendBoardHc(QStringLiteral("G90"));
    return 0;
}

int ServerListener::cmd_G91(const std::string&, std::string& reply)
{
    defaultFor("G", 91, reply);
    if (WorkGate::mayStart())
        sendBoardHc(QStringLiteral("G91"));
    return 0;
}

int ServerListener::cmd_G92(const std::string& params, std::string& reply)
{
    defaultFor("G", 92, reply);
    if (WorkGate::mayStart())
        sendBoardHc(QStringLiteral("G92") + boardText(params));
    return 0;
}

int ServerListener::cmd_M17(const std::string&, std::string& reply)
{
    defaultFor("M", 17, reply);
    sendBoardHc(QStringLiteral("M17"));
    return 0;
}

int ServerListener::cmd_M18(const std::string&, std::string& reply)
{
    defaultFor("M", 18, reply);
    sendBoardHc(QStringLiteral("M18"));
    return 0;
}

int ServerListener::cmd_M24(const std::string&, std::string& reply)
{
    defaultFor("M", 24, reply);
    emit sig_printContinue();
    return 0;
}

int ServerListener::cmd_M25(const std::string&, std::string& reply)
{
    defaultFor("M", 25, reply);
    emit sig_printPause();
    return 0;
}

int ServerListener::cmd_M26(const std::string&, std::string& reply)
{
    defaultFor("M", 26, reply);
    emit sig_printAbort();
    // Answered once the window has handled the cancel, which ends the job
    // there and then (its stop, its idle state): a slicer that sends its next
    // job on this "ok" finds the printer free. Should the window not get to
    // it in time, the answer goes anyway.
    WorkGate::waitForGuiThread(kGuiWaitMs, &m_abandonWaits);
    return 0;
}

int ServerListener::cmd_M27(const std::string&, std::string& reply)
{
    Printer* p = printer();
    const int progress = (p->isPrinting() || p->isPaused()) ? m_printProgress.load() : 0;
    char line[64];
    snprintf(line, sizeof line, "SD printing byte %d/%d\r\n", progress, 1000);
    reply = std::string("CMD M27 Received.\r\n") + line + "ok\r\n";
    return 0;
}

int ServerListener::cmd_M104(const std::string& params, std::string& reply)
{
    defaultFor("M", 104, reply);
    logger()->print(1, "ack: %s, args = %s", reply.c_str(), params.c_str());
    int t = 0;
    if (!peerTarget("M104", 0, boardText(params), &t, reply))
        return 0;
    printer()->setPresetTemperature(0, t);
    printer()->heatingDo(0, t);
    return 0;
}

int ServerListener::cmd_M105(const std::string&, std::string& reply)
{
    const QString temps = QStringLiteral("T0:%1/%2 T1:%3/%4 B:%5/%6")
                              .arg(m_extruderCurrent.load())
                              .arg(m_extruderTarget.load())
                              .arg(0)
                              .arg(0)
                              .arg(m_platformCurrent.load())
                              .arg(m_platformTarget.load());
    reply = "CMD M105 Received.\r\n" + temps.toStdString() + "\r\nok\r\n";
    return 0;
}

int ServerListener::cmd_M106(const std::string& params, std::string& reply)
{
    defaultFor("M", 106, reply);
    if (params.find('S') == std::string::npos)
        printer()->setFanSpeed(100);
    else
        printer()->setFanSpeed(sValue(params) * 100 / 255);
    return 0;
}

int ServerListener::cmd_M107(const std::string&, std::string& reply)
{
    defaultFor("M", 107, reply);
    printer()->setFanSpeed(0);
    return 0;
}

int ServerListener::cmd_M108(const std::string& params, std::string& reply)
{
    defaultFor("M", 108, reply);
    if (WorkGate::mayStart())
        sendBoardHc(QStringLiteral("M108") + boardText(params));
    return 0;
}

int ServerListener::cmd_M112(const std::string&, std::string& reply)
{
    defaultFor("M", 112, reply);
    if (printer()->isIdle())
        printer()->stopPrint();
    return 0;
}

int ServerListener::cmd_M114(const std::string&, std::string& reply)
{
    reply = "CMD M114 Received.\r\nX1:-175 X2:175 Y:175 Z:0 A:5 B:0\r\nok\r\n";
    return 0;
}

int ServerListener::cmd_M115(const std::string&, std::string& reply)
{
    QString name, serial;
    {
        Config* cfg = config();
        std::lock_guard<std::recursive_mutex> lock(cfg->mutex());
        name = cfg->Name;
        serial = cfg->SerialNum;
    }
    std::string mac;
    qmsdk::NetworkManager::instance()->getMacAddress(mac, "wlan0");
    reply = "CMD M115 Received.\r\n";
    reply += "Machine Type: Quillmarch Orvane\r\n";
    reply += "Machine Name: " + utf8(name) + "\r\n";
    reply += utf8(QStringLiteral("Firmware: V%1\r\n").arg(qmsdk::Singleton<Config>::instance()->softwareVersion()));
    reply += "SN: " + utf8(serial) + "\r\n";
    reply += utf8(QStringLiteral("X: %1 Y: %2 Z: %3\r\n").arg(350).arg(350).arg(600));
    reply += "Tool Count:1\r\n";
    reply += "Mac Address:" + mac + " \r\n";
    reply += "ok\r\n";
    return 0;
}

int ServerListener::cmd_M119(const std::string&, std::string& reply)
{
    const int index = statusIndex(printer()->status());
    m_machineStatus = index;
    bool fan, light;
    {
        Config* cfg = config();
        std::lock_guard<std::recursive_mutex> lock(cfg->mutex());
        fan = cfg->BoxFan;
        light = cfg->BoxLight;
    }
    const int mode = m_moveMode.load();
    // A mode the table has no word for is reported as the one a client can
    // always act on.
    const char* modeWord = (mode >= 0 && mode < 8) ? m_moveModeWords[mode] : m_moveModeWords[0];
    reply = "CMD M119 Received.\r\n";
    reply += "Endstop: X-max: 400 Y-max: 350 Z-min: 0\r\n";
    reply += "Status: S:" + std::to_string(m_filament.load()) + " L:0 J:0 F:" + (fan ? "1" : "0") + "\r\n";
    reply += std::string("MachineStatus: ") + m_statusWords[index] + "\r\n";
    reply += std::string("MoveMode: ") + modeWord + "\r\n";
    reply += "CurrentFile:" + utf8(printer()->printFileName()) + "\r\n";
    reply += std::string("LED:") + (light ? "1" : "0") + "\r\n";
    reply += "ok\r\n";
    return 0;
}

int ServerListener::cmd_M140(const std::string& params, std::string& reply)
{
    defaultFor("M", 140, reply);
    int t = 0;
    if (!peerTarget("M140", 2, boardText(params), &t, reply))
        return 0;
    printer()->setPresetTemperature(2, t);
    printer()->sendCmd(QStringLiteral("M137") + boardText(params));
    return 0;
}

int ServerListener::cmd_M144(const std::string&, std::string& reply)
{
    defaultFor("M", 144, reply);
    printer()->sendCmd(QStringLiteral("M144"));
    return 0;
}

int ServerListener::cmd_M145(const std::string&, std::string& reply)
{
    defaultFor("M", 145, reply);
    printer()->sendCmd(QStringLiteral("M145"));
    if (printer()->isIdle())
        printer()->sendCmd(QStringLiteral("M146 S100"));
    return 0;
}

int ServerListener::cmd_M146(const std::string& params, std::string& reply)
{
    defaultFor("M", 146, reply);
    const QString first = QString::fromStdString(params).trimmed().section(QLatin1Char(' '), 0, 0);
    const bool on = first == QLatin1String("r255");
    if (on) {
        printer()->sendCmd(QStringLiteral("M145"));
        printer()->sendCmd(QStringLiteral("M146 S100"));
    } else {
        printer()->sendCmd(QStringLiteral("M144"));
    }
    Config* cfg = config();
    std::lock_guard<std::recursive_mutex> lock(cfg->mutex());
    cfg->BoxLight = on;
    cfg->savePrinter();
    return 0;
}

// ---------------------------------------------------------------------------
// Control and machine

int ServerListener::cmd_M601(const std::string&, std::string& reply)
{
    reply = "CMD M601 Received.\r\nControl Success V2.1.\r\nok\r\n";
    logger()->print(1, "ack: %s", reply.c_str());
    printer()->setTransferFileName(QString());
    emit sig_connect();
    // One feed however often control is taken: a second M601 must not make
    // every progress report arrive twice.
    if (!m_feedsConnected.exchange(true)) {
        connect(printer(), SIGNAL(sig_printProgressChanged(int)), this, SLOT(slot_printProgressChanged(int)));
        connect(printer(), SIGNAL(sig_prinerCurrLayer(int, int)), this, SLOT(slot_prinerCurrLayer(int, int)));
    }
    return 0;
}

int ServerListener::cmd_M602(const std::string&, std::string& reply)
{
    reply = "CMD M602 Received.\r\nControl Release.\r\nok\r\n";
    logger()->print(1, "ack: %s", reply.c_str());
    emit sig_disconnect();
    if (m_feedsConnected.exchange(false)) {
        disconnect(printer(), SIGNAL(sig_printProgressChanged(int)), this, SLOT(slot_printProgressChanged(int)));
        disconnect(printer(), SIGNAL(sig_prinerCurrLayer(int, int)), this, SLOT(slot_prinerCurrLayer(int, int)));
    }
    return 0;
}

int ServerListener::cmd_M610(const std::string& params, std::string& reply)
{
    reply = "CMD M610 Received.\r\nok\r\n";
    const QString name = boardText(params).trimmed();
    {
        Config* cfg = config();
        std::lock_guard<std::recursive_mutex> lock(cfg->mutex());
        cfg->Name = name;
        cfg->saveGeneral();
    }
    // The hub lives on the GUI thread; its name change is queued there.
    QMetaObject::invokeMethod(printer(), "changeName", Qt::QueuedConnection, Q_ARG(QString, name));
    return 0;
}

int ServerListener::cmd_M650(const std::string&, std::string& reply)
{
    reply = "CMD M650 Received.\r\nX: 1.0 Y: 0.5\r\nok\r\n";
    return 0;
}

int ServerListener::cmd_M651(const std::string&, std::string& reply)
{
    defaultFor("M", 651, reply);
    printer()->setBoxFan(true);
    return 0;
}

int ServerListener::cmd_M652(const std::string&, std::string& reply)
{
    defaultFor("M", 652, reply);
    printer()->setBoxFan(false);
    return 0;
}

int ServerListener::cmd_M653(const std::string&, std::string& reply)
{
    return defaultFor("M", 653, reply);
}

int ServerListener::cmd_M654(const std::string& params, std::string& reply)
{
    defaultFor("M", 654, reply);
    printer()->setFanSpeed(lastSPart(params));
    return 0;
}

int ServerListener::cmd_M663(const std::string& params, std::string& reply)
{
    defaultFor("M", 663, reply);
    printer()->setPrintSpeed(lastSPart(params));
    return 0;
}

// ---------------------------------------------------------------------------
// Files

int ServerListener::cmd_M28(const std::string& params, std::string& reply)
{
    reply = "CMD M28 Received.\r\n";
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d+)\\s+(0:/user/([^\\n]+))"));
    const QRegularExpressionMatch m = pattern.match(QString::fromLatin1(params.data(), int(params.size())));
    if (!m.hasMatch()) {
        logger()->print(3, "invalid args: %s", params.c_str());
        return -1;
    }
    bool sizeOk = false;
    const qint64 size = m.captured(1).toLongLong(&sizeOk);
    // The name is the client's bytes as UTF-8 (the pattern read them as
    // Latin-1), decoded with its length: a NUL stays in it, and the store
    // path refuses it, instead of cutting the name short.
    const QByteArray nameBytes = m.captured(3).toLatin1();
    const QString name = QString::fromUtf8(nameBytes.constData(), nameBytes.size()).trimmed();
    const QString path = storePath(name);
    if (!sizeOk || path.isEmpty()) {
        logger()->print(3, "invalid args: %s", params.c_str());
        reply += "open failed, File: " + echoText(qmsdk::printerPath(modelDir()) + QLatin1Char('/') + name) + "\r\nok\r\n";
        return -1;
    }
    // No upload takes the name of an unfinished file, lands in the print
    // list's folders (their files are the list's own, and the printed copy
    // lives in the history), or replaces a file a job prints or may resume.
    if (isPartialFileName(path) || inPrintListFolder(path) || fileInUse(path)) {
        reply += "open failed, File: " + utf8(qmsdk::printerPath(path)) + "\r\nok\r\n";
        logger()->print(2, "ack: %s", reply.c_str());
        return -1;
    }

    std::lock_guard<std::mutex> lock(m_uploadMutex);
    if (!m_targetPath.isEmpty()) {
        // An upload is held from its M28 to its sender's M29. Another client
        // is refused and that upload goes on, unless it has stopped moving
        // (no new kilobyte, nor its end, for as long as the window's
        // watchdog waits, whole and waiting for its M29 or not): then it is
        // stale and its partial file goes. The sender's own new M28 replaces
        // its unfinished one.
        const bool stale = std::chrono::steady_clock::now() - m_lastProgress
                           >= std::chrono::milliseconds(m_staleUploadMs.load());
        if (!stale && !ownsUploadLocked()) {
            reply += "open failed, File: " + utf8(qmsdk::printerPath(path)) + "\r\nok\r\n";
            logger()->print(1, "ack: %s", reply.c_str());
            return -1;
        }
        logger()->print(2, "ServerListener: unfinished upload dropped, partial file removed");
        dropUploadLocked();
        emit sig_fileTransferEnded();
    }
    m_fileSize = size;
    logger()->print(1, "m_fileSize = %lld", (long long)size);
    Printer* p = printer();
    // The recorded free space is 0 until the build menu has measured it:
    // unknown then, and left to the measurement below.
    const qint64 recordedFree = p->dataFreeBytes();
    if (recordedFree > 0 && recordedFree < size) {
        reply += "out of space\r\nok\r\n";
        logger()->print(3, "ack: %s", reply.c_str());
        emit sig_fileError(0);
        return -1;
    }
    qint64 total = 0, freeBytes = 0;
    getDiskSpace(modelDir(), total, freeBytes);
    if (freeBytes < size) {
        reply += "out of space\r\nok\r\n";
        logger()->print(3, "ack: %s", reply.c_str());
        return -1;
    }
    // The data goes to a hidden file beside the target and takes the
    // target's name only once it is whole: a failed upload never leaves a
    // partial file under that name, nor spoils an older file of that name.
    // A name another road (a cloud's download, a copy) is writing stays
    // that road's until it is done with it.
    if (!m_nameHold.take(path)) {
        reply += "open failed, File: " + utf8(qmsdk::printerPath(path)) + "\r\nok\r\n";
        logger()->print(2, "ServerListener: %s is being written by another road", utf8(path).c_str());
        return -1;
    }
    // Named as every unfinished file of the program (the start-up removes
    // those a power cut left) and unbuffered: the write that meets a full
    // disk is the one that fails.
    std::string partial;
    const int fd = qmsdk::FileManager::openTemporaryBeside(QFile::encodeName(path).toStdString(), partial);
    if (fd >= 0)
        ::close(fd);
    m_file.setFileName(QFile::decodeName(partial.c_str()));
    if (fd < 0 || !m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (fd >= 0)
            QFile::remove(m_file.fileName());
        m_nameHold.release();
        reply += "open failed, File: " + utf8(qmsdk::printerPath(path)) + "\r\nok\r\n";
        logger()->print(1, "ack: %s", reply.c_str());
        return -1;
    }
    m_writeFailed = WriteFailure::None;
    m_targetPath = path;
    m_uploadThread = std::this_thread::get_id();
    m_lastProgress = std::chrono::steady_clock::now();
    m_progressMark = 0;
    p->setTransferFileName(m_file.fileName());
    tellCloudTakenLocked();
    reply += "Writing to file: " + utf8(qmsdk::printerPath(path)) + "\r\nok\r\n";
    logger()->print(1, "ack: %s", reply.c_str());
    m_receivedSize = 0;
    emit sig_fileTransferStarted();
    return 0;
}

unsigned ServerListener::onData(const char* data, unsigned length, bool* done)
{
    if (length > 0)
        emit sig_heatBeat();
    int64_t received, size;
    unsigned taken;
    bool storageFull = false;
    {
        std::lock_guard<std::mutex> lock(m_uploadMutex);
        // After a failed write the rest of the declared bytes are still the
        // upload's (taken and dropped), never commands.
        const bool failed = m_writeFailed != WriteFailure::None;
        if ((!m_file.isOpen() && !failed) || !ownsUploadLocked()) {
            logger()->print(3, "File Not Open");
            return length;
        }
        // The file is the size its M28 declared: bytes past it are the
        // client's next command, never file data.
        taken = unsigned(std::min<int64_t>(int64_t(length), m_fileSize - m_receivedSize));
        // The empty block every upload is offered at its M28 reports
        // nothing, unless it completes an upload of 0 bytes.
        if (taken == 0 && m_receivedSize < m_fileSize)
            return 0;
        if (taken > 0 && !failed && m_file.write(data, qint64(taken)) < qint64(taken)) {
            // Nothing more is written after the first write that failed: the
            // partial file goes at once (on a full disk its bytes are needed
            // elsewhere), and the name with it.
            const int err = errno;
            storageFull = m_file.error() == QFileDevice::ResourceError || qmsdk::FileManager::storageFull(err);
            m_writeFailed = storageFull ? WriteFailure::StorageFull : WriteFailure::Other;
            logger()->print(3, "Write To File Fail: %s", storageFull ? "storage full" : strerror(err));
            m_file.close();
            m_file.remove();
            m_nameHold.release();
        }
        m_receivedSize += taken;
        if (m_receivedSize - m_progressMark >= kUploadProgressBytes || m_receivedSize >= m_fileSize) {
            m_progressMark = m_receivedSize;
            m_lastProgress = std::chrono::steady_clock::now();
        }
        if (m_receivedSize >= m_fileSize) {
            logger()->print(1, "ServerListener: file transfer ended\n");
            if (m_file.isOpen())
                m_file.close();
            if (done)
                *done = true;
        }
        received = m_receivedSize;
        size = m_fileSize;
    }
    if (storageFull)
        emit sig_fileError(0);
    emit sig_fileTransferProcessUpdated(received, size);
    return taken;
}

void ServerListener::onReset(int value)
{
    if (dropOwnUpload())
        logger()->print(2, "ServerListener: upload cut off (%d), partial file dropped", value);
}

void ServerListener::onOverrun()
{
    if (dropOwnUpload())
        logger()->print(2, "ServerListener: upload data ran past its declared size, partial file dropped");
}

void ServerListener::onConnectionEnded()
{
    // A whole upload whose sender left before its M29 is never finished.
    if (dropOwnUpload())
        logger()->print(2, "ServerListener: uploading client left, partial file dropped");
}

bool ServerListener::dropStalledUpload()
{
    {
        std::lock_guard<std::mutex> lock(m_uploadMutex);
        if (!ownsUploadLocked()
            || std::chrono::steady_clock::now() - m_lastProgress < std::chrono::milliseconds(m_staleUploadMs.load()))
            return false;
        dropUploadLocked();
    }
    logger()->print(2, "ServerListener: upload made no progress, partial file dropped");
    emit sig_fileTransferEnded();
    return true;
}

bool ServerListener::dropOwnUpload()
{
    {
        std::lock_guard<std::mutex> lock(m_uploadMutex);
        if (!ownsUploadLocked())
            return false;
        dropUploadLocked();
    }
    emit sig_fileTransferEnded();
    return true;
}

bool ServerListener::uploadHeld(const QString& partial)
{
    std::lock_guard<std::mutex> lock(m_uploadMutex);
    return !m_targetPath.isEmpty() && !partial.isEmpty() && m_file.fileName() == partial;
}

bool ServerListener::ownsUploadLocked() const
{
    return !m_targetPath.isEmpty() && m_uploadThread == std::this_thread::get_id();
}

void ServerListener::dropUploadLocked()
{
    m_file.close();
    if (!m_targetPath.isEmpty())
        m_file.remove();
    m_nameHold.release();
    m_targetPath.clear();
    m_uploadThread = std::thread::id();
    printer()->setTransferFileName(QString());
    tellCloudEndedLocked();
}

// Only an upload that was taken is told, and only to an idle printer's cloud
// with no job download under way: a cloud that downloads a job (either
// cloud's) keeps hearing of that download, and a job's reports are the
// job's. Whatever was told is taken back at the upload's end, whichever
// end it is (saved, refused at its M29, cut, dropped as stale): the cloud
// takes no job while it hears "busy". Queued to the network side's thread in
// the order told.
void ServerListener::tellCloudTakenLocked()
{
    m_toldCloud = m_network && printer()->isIdle() && !WorkGate::downloadRunning();
    if (m_toldCloud)
        QMetaObject::invokeMethod(m_network->object(), [net = m_network] {
            net->reportQMCloudStatus(QStringLiteral("busy"), QString(), QStringLiteral("received"));
        }, Qt::QueuedConnection);
}

void ServerListener::tellCloudEndedLocked()
{
    if (!m_toldCloud)
        return;
    m_toldCloud = false;
    // A job started meanwhile tells the cloud of itself.
    if (printer()->isIdle())
        QMetaObject::invokeMethod(m_network->object(), [net = m_network] {
            net->reportQMCloudStatus(QStringLiteral("ready"), QString(), QString());
        }, Qt::QueuedConnection);
}

int ServerListener::cmd_M29(const std::string&, std::string& reply)
{
    int result = -1;
    bool own;
    WriteFailure failure = WriteFailure::None;
    {
        std::lock_guard<std::mutex> lock(m_uploadMutex);
        // Only the uploading connection finishes its upload; another
        // client's M29 is answered and changes nothing.
        own = ownsUploadLocked();
        if (own) {
            const QString partial = m_file.fileName();
            const qint64 onDisk = QFileInfo(partial).size();
            logger()->print(0, "filesize = %lld  tofile.size = %lld", (long long)m_fileSize, (long long)onDisk);
            const bool whole = !m_file.isOpen() && QFileInfo::exists(partial) && onDisk == m_fileSize;
            // A job may have taken the target since the upload began.
            if (whole && fileInUse(m_targetPath)) {
                logger()->print(2, "ServerListener: %s is in use, upload dropped", utf8(m_targetPath).c_str());
                QFile::remove(partial);
            } else if (whole) {
                // Synced and renamed over an older file in one step, unless
                // a job has kept that file since.
                if (qmsdk::FileManager::replaceWith(QFile::encodeName(partial).toStdString(),
                                                    QFile::encodeName(m_targetPath).toStdString(),
                                                    renameUnlessKept) == 0) {
                    updateFileAccessTime(m_targetPath, qmsdk::Singleton<SystemManager>::instance()->nextFileTime());
                    extractThumb(m_targetPath);
                    result = 0;
                }
            } else {
                m_file.close();
                QFile::remove(partial);
            }
            failure = m_writeFailed;
            m_nameHold.release();
            m_targetPath.clear();
            m_uploadThread = std::thread::id();
            printer()->setTransferFileName(QString());
            tellCloudEndedLocked();
        }
        if (result != 0)
            logger()->print(1, "File Is Not Aviable");
    }
    // A failed upload is not reported as saved (and a full disk is named);
    // peers read the reply up to its "ok" line either way.
    reply = result == 0                               ? "CMD M29 Received.\r\nDone saving file.\r\nok\r\n"
            : failure == WriteFailure::StorageFull ? "CMD M29 Received.\r\nstorage full\r\nok\r\n"
                                                      : "CMD M29 Received.\r\nFile Is Not Aviable\r\nok\r\n";
    logger()->print(1, "ack: %s", reply.c_str());
    if (own)
        emit sig_fileTransferEnded();
    return result;
}

int ServerListener::cmd_M23(const std::string& params, std::string& reply)
{
    QString name = QString::fromUtf8(params.data(), int(params.size())).trimmed();
    if (name.contains(QLatin1String("0:/user/")))
        name = name.remove(QLatin1String("0:/user/")).trimmed();
    if (name.contains(QLatin1String("/data/model")))
        name = name.remove(QLatin1String("/data/model")).trimmed();
    while (name.startsWith(QLatin1Char('/')))
        name.remove(0, 1);
    // An unfinished file is not there for clients.
    const QString path = isPartialFileName(name) ? QString() : storePath(name);
    const QFileInfo info(path);
    const qint64 size = (!path.isEmpty() && info.isFile()) ? info.size() : 0;
    char line[1024];
    snprintf(line, sizeof line, "File opened: %s Size: %lld\r\n", echoText(name).c_str(), (long long)size);
    const bool printable = !path.isEmpty() && fileExists(path) && info.isFile() && size > 0;
    if (!printable) {
        // Nothing is printed: the slicer hears the error the screen shows.
        reply = "CMD M23 Received.\r\nopen failed, File: " + echoText(name) + "\r\nFile Error\r\nok\r\n";
        emit sig_fileError(1);
        return -1;
    }
    // A name another road is writing (a cloud's download, a copy, an
    // upload) is that road's: its file may take the name while the job
    // homes. Such a job is refused as one the gate refuses; should a road
    // take the name after this look, the job keeps its file from it
    // (JobFileHold) and that road yields.
    if (storeNameHeld(path)) {
        reply = "CMD M23 Received.\r\nopen failed, File: " + echoText(name) + "\r\nprinter is busy\r\nok\r\n";
        logger()->print(1, "M23 refused: another road writes %s", utf8(path).c_str());
        return -1;
    }
    // The job is decided once, where it starts: a file the gate refuses (a
    // job runs, the power-loss question waits) is answered as a file that
    // cannot be opened for printing, and one answered as selected has
    // started; a slicer must not take a refused job for a started one.
    const QString file = qmsdk::printerPath(path);
    if (!WorkGate::startOnGuiThread([this, &file] { emit sig_printFile(file); }, kGuiWaitMs, &m_abandonWaits)) {
        reply = "CMD M23 Received.\r\nopen failed, File: " + echoText(name) + "\r\nprinter is busy\r\nok\r\n";
        logger()->print(1, "M23 refused: printer is busy");
        return -1;
    }
    reply = std::string("CMD M23 Received.\r\n") + line + "File selected\r\nok\r\n";
    return 0;
}

int ServerListener::cmd_M661(const std::string&, std::string& reply)
{
    std::vector<qmsdk::FileManager::FileInfo> files;
    const int r = qmsdk::FileManager::listDir(utf8(modelDir()), files, false, true, true, std::string(),
                                              {".g", ".gx", ".gcode"});
    if (r != 0) {
        reply = "CMD M661 Error.\r\nok\r\n";
        return 0;
    }
    files.erase(std::remove_if(files.begin(), files.end(),
                               [](const qmsdk::FileManager::FileInfo& f) {
                                   return isPartialFileName(QString::fromStdString(f.path));
                               }),
                files.end());
    reply = "CMD M661 Received.\r\nok\r\n";
    reply += std::string("\x44\xAA\xAA\x44", 4);
    appendBigEndian32(reply, uint32_t(files.size()));
    for (const auto& f : files) {
        const std::string path = qmsdk::printerPath(f.path);
        if (path.find(".vxj.") != std::string::npos)
            continue;
        reply += std::string("\x3A\x3A\xA3\xA3", 4);
        appendBigEndian32(reply, uint32_t(path.size()));
        reply += path;
    }
    return 0;
}

int ServerListener::cmd_M662(const std::string& params, std::string& reply)
{
    logger()->print(0, "M662 args: %s", params.c_str());
    const QString asked = QString::fromUtf8(params.data(), int(params.size())).trimmed();
    // The full path as M661 lists it, which must lie in the store.
    const QString storePrefix = qmsdk::printerPath(modelDir()) + QLatin1Char('/');
    const QString path = asked.startsWith(storePrefix) && !isPartialFileName(asked)
                             ? storePath(asked.mid(storePrefix.size()))
                             : QString();
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        reply = "CMD M662 Received.\r\nFile not exists\r\nok\r\n";
        return 0;
    }
    reply = "CMD M662 Received.\r\nok\r\n";
    QByteArray image;
    if (path.endsWith(QLatin1String(".gx"), Qt::CaseInsensitive)) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray header = file.read(60);
            const unsigned char* u = reinterpret_cast<const unsigned char*>(header.constData());
            if (header.size() == 60 && (uint16_t(u[50]) | (uint16_t(u[51]) << 8)) < 800) {
                const uint32_t small = littleEndian32(header, 16);
                const uint32_t large = littleEndian32(header, 20);
                const uint32_t gcode = littleEndian32(header, 24);
                const uint32_t start = gcode != large ? large : small;
                if (gcode > start && gcode - start <= kMaxThumbnail && file.seek(start))
                    image = file.read(gcode - start);
            }
        }
    }
    if (image.isEmpty()) {
        QFile builtIn(QStringLiteral(":/icon/file_g"));
        if (builtIn.open(QIODevice::ReadOnly))
            image = builtIn.readAll();
    }
    reply += std::string("\x2A\x2A\xA2\xA2", 4);
    appendBigEndian32(reply, uint32_t(image.size()));
    reply.append(image.constData(), size_t(image.size()));
    return 0;
}

// ---------------------------------------------------------------------------
// Printer state feeds (GUI thread)

void ServerListener::slot_printProgressChanged(int perent)
{
    m_printProgress = perent;
}

void ServerListener::slot_prinerCurrLayer(int layer, int totalLayer)
{
    m_currentLayer = layer;
    m_totalLayers = totalLayer;
}

int ServerListener::statusIndex(int status)
{
    switch (status) {
    case 2: case 3: case 4: case 5: case 6: case 8:
        return 3; // BUILDING_FROM_SD
    case 7:
        return 5; // CANCEL_BUILD
    default:
        return 0; // READY
    }
}

void ServerListener::slot_manchineStasus(MyPrinterStatus status, MyPrinterStatus)
{
    m_machineStatus = statusIndex(status);
}

void ServerListener::slot_motionMode(MyPrinterMoveMode mode)
{
    m_moveMode = mode;
}

void ServerListener::slot_printerFilamentChange(QString status)
{
    m_filament = replyField(status, 4) != QLatin1String("F") ? 1 : 0;
}

void ServerListener::slot_printerTemperatureChanged(TemperatureModule type, int cur, int tag)
{
    if (type == 0) {
        m_extruderCurrent = cur;
        m_extruderTarget = tag;
    } else if (type == 2) {
        m_platformCurrent = cur;
        m_platformTarget = tag;
    }
}
