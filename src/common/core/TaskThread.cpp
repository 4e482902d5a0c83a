// Background jobs of the print queue and the file screens (see TaskThread.h).
#include "TaskThread.h"

#include <algorithm>
#include <unistd.h>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QDebug>
#include <QProcess>
#include <QTextCodec>
#include <QVector>

#include "Config.h"
#include "DeviceUtils.h"
#include "GxFile.h"
#include "Printer.h"
#include "Tool.h"
#include "Wifi.h"
#include "WifiText.h"
#include "PathManager.h"
#include "PrintList.h"
#include "StoreFiles.h"
#include "Utils.h"
#include "qmsdk/HostRoot.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

// Starts with no stop request, sort type 0 and task type -1, which run() does not handle, so a
// start before any startTask does nothing. Signals carry the Wi-Fi types and PrinterInfo_t by
// value to the GUI thread, and queued connections can only carry types registered here.
TaskThread::TaskThread()
    : m_copyQuit(false), m_sortType(0), m_taskType(-1)
{
    registerWifiMetaTypes();
    qRegisterMetaType<PrinterInfo_t>("PrinterInfo_t");
}

// Blocks until the current job returns, because Qt treats destroying a QThread that is still
// running as an error.
TaskThread::~TaskThread()
{
    wait();
}

// Waiting first means m_taskType is written only after the previous run() has returned, so a
// running job never sees its type change underneath it.
void TaskThread::startTask(int type)
{
    if (isRunning())
        wait();
    m_taskType = type;
    start(QThread::InheritPriority);
}

// The setters write plain members that run() reads without a lock, so they belong between runs.
// Only m_copyQuit is atomic.
void TaskThread::setFileScan(const QString& directory, const QStringList& filters)
{
    m_directory = directory;
    m_nameFilters = filters;
}

void TaskThread::setScanPath(const QString& directory) { m_directory = directory; }
void TaskThread::setSortType(int sortType) { m_sortType = sortType; }
// This is the one input that may change while a job runs. The copy tasks and cloud registration
// poll it to stop early, and it stays set until it is cleared again.
void TaskThread::setCopyQuit(bool quit) { m_copyQuit = quit; }
void TaskThread::setFilePath(const QString& path) { m_filePath = path; }
void TaskThread::setFileList(const QStringList& files) { m_fileList = files; }

void TaskThread::setWifiParams(const QString& ssid, const QString& password, const QString& kind)
{
    m_wifiSsid = ssid;
    m_wifiPassword = password;
    m_wifiKind = kind;
}

void TaskThread::setHotspotAddress(const QString& ip) { m_hotspotAddress = ip; }
void TaskThread::setCloudClient(CloudRegistrar* client) { m_cloudClient = client; }
void TaskThread::setPrinterInfo(const PrinterInfo_t& info) { m_printerInfo = info; }

// Runs one job per start and then lets the thread finish. An unknown type returns at once and
// sends no signal.
void TaskThread::run()
{
    switch (m_taskType) {
    case FileScan:
        fileScan();
        break;
    case UsbFileList:
        printFileList();
        break;
    case PictureList:
        mediaList(false);
        break;
    case VideoList:
        mediaList(true);
        break;
    case LogSync:
        logSync();
        break;
    case WifiScan:
        wifiScan();
        break;
    case WriteWpaConfig:
        writeWpaConfig();
        break;
    case WifiConnect:
        wifiConnect();
        break;
    case HotspotStart:
        hotspotStart();
        break;
    case WiredConnect:
        wiredConnect();
        break;
    case CloudRegistration:
        cloudRegistration();
        break;
    case CopyFileToList:
        copyToList(false);
        break;
    case AddFileToList:
        copyToList(true);
        break;
    default:
        break;
    }
}

// Lists every entry, hidden and system ones included, newest first to the second. Because the sort
// is stable over the name-ordered listing, entries from the same second stay in name order. A
// missing or empty directory still sends the signal, with an empty list.
void TaskThread::fileScan()
{
    const QString directory = m_directory;
    QDir dir(directory);
    if (directory.isEmpty() || !dir.exists()) {
        emit sig_fileScanFinished(directory, QStringList());
        qmsdk::Log::instance()->print(3, "showFileList error");
        return;
    }
    struct Entry {
        QString path;
        qint64 mtime;
    };
    QVector<Entry> entries;
    const QFileInfoList infos = dir.entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    entries.reserve(infos.size());
    for (const QFileInfo& info : infos)
        entries.push_back({info.absoluteFilePath(), info.lastModified().toSecsSinceEpoch()});
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.mtime > b.mtime; });
    QStringList paths;
    paths.reserve(entries.size());
    for (const Entry& e : entries)
        paths << e.path;
    emit sig_fileScanFinished(directory, paths);
}

namespace {

// The name order of the file screens: Chinese names by their GBK bytes (which
// follow the pronunciation of the common characters), every other name by its
// upper-cased Latin-1 bytes.
QByteArray nameSortKey(const QString& path)
{
    // The first character in the CJK block decides the key for the whole name. When no GBK codec
    // exists, the name falls back to the upper-cased Latin-1 key, where Qt turns characters
    // outside Latin-1 into '?'.
    for (const QChar c : path) {
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FA5) {
            // Looked up once, on the first Chinese name, and shared by every later call.
            static QTextCodec* gbk = QTextCodec::codecForName("GBK");
            if (gbk)
                return gbk->fromUnicode(path);
            break;
        }
    }
    return path.toUpper().toLatin1();
}

} // namespace

// Paths are compared in absolute form, so a relative or differently written queue path still
// matches.
QStringList TaskThread::sortedPrintFiles(const QString& directory, int sortType)
{
    QDir dir(directory);
    if (directory.isEmpty() || !dir.exists())
        return QStringList();
    PathManager* paths = qmsdk::Singleton<PathManager>::instance();
    const QString here = dir.absolutePath();
    // The queue and the history belong to the print list screen: neither
    // listed nor shown as folders to enter (a user could delete its files).
    const QString queue = QDir(paths->queuePath).absolutePath();
    const QString history = QDir(paths->historyPath).absolutePath();
    // The directory itself is the queue or the history, so nothing is listed.
    if (here == queue || here == history)
        return QStringList();

    struct Entry {
        QString path;
        QByteArray key;
        qint64 mtime;
        bool folder;
    };
    QVector<Entry> entries;
    const QFileInfoList infos =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    entries.reserve(infos.size());
    for (const QFileInfo& info : infos) {
        const QString path = info.absoluteFilePath();
        const bool folder = info.isDir();
        // This skips the queue and history folders as children of the listed directory.
        if (folder && (path == queue || path == history))
            continue;
        // Files are kept only when CheckGxFile accepts them. Folders are always kept.
        if (!folder && !CheckGxFile(path))
            continue;
        // Times are in milliseconds here, unlike fileScan's seconds, so fewer entries tie.
        entries.push_back({path, QByteArray(), info.lastModified().toMSecsSinceEpoch(), folder});
    }
    // Names that differ only in letter case keep a fixed order.
    const auto byUpperName = [](const Entry& a, const Entry& b) {
        const int c = QString::compare(a.path.toUpper(), b.path.toUpper());
        return c != 0 ? c < 0 : a.path < b.path;
    };
    // Gives a fixed base order before the stable sorts. For example, "b.gx", "a.gx", "A.gx" become
    // "A.gx", "a.gx", "b.gx".
    std::sort(entries.begin(), entries.end(), byUpperName);
    // Any value other than 1 and 2, for example 0 or 3, sorts newest first.
    if (sortType == 1) {
        for (Entry& e : entries)
            e.key = nameSortKey(e.path);
        // Names that differ only in letter case have equal keys; both are
        // listed (the stable sort keeps them in their upper-case order).
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.key < b.key; });
    } else {
        const bool oldestFirst = sortType == 2;
        std::stable_sort(entries.begin(), entries.end(), [oldestFirst](const Entry& a, const Entry& b) {
            if (a.mtime != b.mtime)
                return oldestFirst ? a.mtime < b.mtime : a.mtime > b.mtime;
            // At equal times a folder comes before a file. Otherwise the base name order from
            // above stays.
            return a.folder && !b.folder;
        });
    }
    QStringList result;
    result.reserve(entries.size());
    for (const Entry& e : entries)
        result << e.path;
    return result;
}

// Same signal as fileScan, so the screens take both listings through one slot.
void TaskThread::printFileList()
{
    const QString directory = m_directory;
    emit sig_fileScanFinished(directory, sortedPrintFiles(directory, m_sortType));
}

// Each copied file lands under m_filePath with its source name. One result code goes to the signal
// of the task that ran: 4 when every listed file was copied, otherwise 5.
void TaskThread::copyToList(bool addToList)
{
    qmsdk::Log* log = qmsdk::Log::instance();
    const auto result = [this, addToList](int code) {
        if (addToList)
            emit sig_addFileToListResult(code);
        else
            emit sig_copyFileToListResult(code);
    };
    if (m_filePath.isEmpty()) {
        log->print(1, "m_filePath is Nill!");
        result(5);
        return;
    }
    // An empty list copies nothing and reports 4, the same code as a full copy.
    if (m_fileList.isEmpty()) {
        result(4);
        return;
    }
    if (m_copyQuit) {
        log->print(1, "copyFile quit");
        result(5);
        return;
    }

    PrintList* list = qmsdk::Singleton<PrintList>::instance();
    const QString queueDir = QDir(qmsdk::Singleton<PathManager>::instance()->queuePath).absolutePath();
    // A copy into the queue folder is also put in the queue, even for task 10.
    const bool targetIsQueue = QDir(m_filePath).absolutePath() == queueDir;
    int count = 0;
    for (int i = 0; i < m_fileList.size(); ++i) {
        // The first file was already covered by the check before the loop.
        if (i > 0 && m_copyQuit) {
            log->print(1, "copyFile quit");
            break;
        }
        const QString& source = m_fileList.at(i);
        const QString target = m_filePath + QDir::separator() + QFileInfo(source).fileName();
        const QFileInfo sourceInfo(source), targetInfo(target);
        // Canonical paths resolve links and "..", so two names of one file are caught. Both files
        // must exist, because canonicalFilePath is empty otherwise.
        if (targetInfo.exists() && sourceInfo.exists()
            && sourceInfo.canonicalFilePath() == targetInfo.canonicalFilePath()) {
            // Copying a file onto itself would first delete the only copy.
            log->print(2, "copyFile skipped, source is the target: %s\n", target.toUtf8().constData());
            continue;
        }
        // A name another road (a LAN upload, a cloud's download) is writing
        // stays that road's: this file is not copied.
        StoreNameHold nameHold;
        if (!nameHold.take(target)) {
            log->print(2, "copyFile skipped, another road writes %s\n", target.toUtf8().constData());
            continue;
        }
        // A file of that name stays until the copy has replaced it whole.
        const bool replacing = targetInfo.exists();
        const bool copied = copyFileReplace(source, target);
        if (copied) {
            // Only task 10 stops right after a copy. Task 11 keeps the file it just queued and
            // stops at the check at the top of the loop.
            if (!addToList && m_copyQuit) {
                // A stopped copy takes back a file it added, never one it
                // has replaced: the older one is gone by now.
                if (!replacing)
                    removeFileSync(target);
                log->print(1, "copyFile quit");
                break;
            }
            // A replaced name's queue entry is dropped first. It is added again when the target is
            // the queue or the task is 11.
            if (replacing)
                list->removeQueueFile(target);
            if (addToList || targetIsQueue)
                list->addToQueue(target);
            // Skipped files and failed copies are not counted. For example, 3 files with one name
            // held elsewhere give count 2 and result 5.
            ++count;
        }
        log->print(1, "fileName =%s, count =%d", target.toUtf8().constData(), count);
    }
    result(count == m_fileList.size() ? 4 : 5);
}

// Directories come first in the listing, but they are kept only when their names pass the same
// extension test as files.
void TaskThread::mediaList(bool videos)
{
    const QString directory = m_directory;
    QDir dir(directory);
    if (directory.isEmpty() || !dir.exists()) {
        emit sig_fileScanFinished(directory, QStringList());
        return;
    }
    struct Entry {
        QString path;
        qint64 mtime;
    };
    QVector<Entry> entries;
    const QFileInfoList infos = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                                  QDir::DirsFirst | QDir::Name);
    for (const QFileInfo& info : infos) {
        const QString path = info.absoluteFilePath();
        bool keep;
        if (videos) {
            qmsdk::Log::instance()->print(1, "path = %s, size = %lld", path.toUtf8().constData(),
                                          static_cast<long long>(info.size()));
            // A video must be larger than 30720 bytes. Exactly 30720 is dropped.
            keep = path.endsWith(QLatin1String(".avi"), Qt::CaseInsensitive) && info.size() > 30720;
        } else {
            keep = path.endsWith(QLatin1String(".jpeg"), Qt::CaseInsensitive);
        }
        if (keep)
            entries.push_back({path, info.lastModified().toSecsSinceEpoch()});
    }
    // Newest first to the second. The stable sort keeps directories-first name order among entries
    // with the same time.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.mtime > b.mtime; });
    QStringList paths;
    for (const Entry& e : entries)
        paths << e.path;
    emit sig_fileScanFinished(directory, paths);
}

// m_directory names the destination. Every *.log file of the log folder is copied there, replacing
// a file of the same name, and the count is the number of log files found.
void TaskThread::logSync()
{
    const QString target = m_directory;
    // A missing destination reports 0 and copies nothing.
    if (target.isEmpty() || !QDir(target).exists()) {
        emit sig_logSyncFinished(0);
        return;
    }
    const QString logDir = qmsdk::Singleton<PathManager>::instance()->logPath;
    int count = 0;
    const QFileInfoList logs = QDir(logDir).entryInfoList(QStringList() << QStringLiteral("*.log"), QDir::Files);
    for (const QFileInfo& log : logs) {
        const QString to = target + QDir::separator() + log.fileName();
        copyFileReplace(log.absoluteFilePath(), to);
        ++count;
    }
    emit sig_logSyncFinished(count);
}

void TaskThread::wifiScan()
{
    // The scan blocks this thread, not the GUI. The list goes out by value.
    const std::list<wifi_ap_t> list = qmsdk::Singleton<Printer>::instance()->scanWifiList();
    emit sig_wifiScanResult(int(list.size()), list);
}

// Returns -1 when the values give no configuration text. Otherwise it returns wifiConnect's
// result, and that function sends the signal.
int TaskThread::writeWpaConfig()
{
    // The file holds the passphrase: written directly, owner-only, never logged.
    const std::string text =
        wifitext::wpaConfig(m_wifiSsid.toStdString(), m_wifiPassword.toStdString(), m_wifiKind);
    if (text.empty()) {
        qmsdk::Log::instance()->print(3, "WriteWpaConfig: name or key not usable\n");
        emit sig_wifiConnectedResult(TaskFailed, QString());
        return -1;
    }
    if (!wifitext::writeFileAtomically(qmsdk::Singleton<PathManager>::instance()->wifiConfPath, text, true))
        qmsdk::Log::instance()->print(0, "Open file failed!");
    return wifiConnect();
}

int TaskThread::wifiConnect()
{
    killNetworkDaemons();
    // Cleared before each attempt, so a time-out flag from an earlier job never leaks into this
    // result.
    m_timedOut = false;
    const QString command = QStringLiteral("wpa_supplicant -d -D nl80211 -i wlan0 -c %1 -B")
                                .arg(qmsdk::Singleton<PathManager>::instance()->wifiConfPath);
    qDebug() << "wifiConnect =" << command;
    // The && chain stops at the first step that fails, so the DHCP client runs only after
    // wpa_supplicant started. With -B, wpa_supplicant goes to the background and returns once it
    // is set up.
    if (runProcess(QStringLiteral("ifconfig wlan0 up")) == 0 && runProcess(command) == 0
        && runProcess(QStringLiteral("udhcpc -i wlan0")) == 0) {
        emit sig_wifiConnectedResult(TaskSuccess, m_wifiSsid);
        return 0;
    }
    // A time-out in any step reports TaskTimedOut. Any other failure reports TaskFailed, with an
    // empty SSID.
    emit sig_wifiConnectedResult(m_timedOut ? TaskTimedOut : TaskFailed, QString());
    return -1;
}

void TaskThread::hotspotStart()
{
    killNetworkDaemons();
    const std::vector<std::string> steps = Wifi::hotspotCommands(m_hotspotAddress.toStdString());
    // Each step's output and return value are ignored, and the success signal follows once the
    // last step has run.
    for (const std::string& step : steps) {
        std::vector<std::string> output;
        myexec(step.c_str(), output);
    }
    emit sig_hotspotStartedResult(TaskSuccess);
}

int TaskThread::wiredConnect()
{
    m_timedOut = false;
    // Both steps go through runProcess, so each may take up to 30 s to start and 30 s to end.
    if (runProcess(QStringLiteral("ifconfig eth0 up")) == 0 && runProcess(QStringLiteral("udhcpc -i eth0")) == 0) {
        emit sig_wiredConnectedResult(TaskSuccess);
        return 0;
    }
    killUdhcpc();
    emit sig_wiredConnectedResult(m_timedOut ? TaskTimedOut : TaskFailed);
    return -1;
}

int TaskThread::runProcess(const QString& command)
{
    qDebug() << "Process: " << command;
    qmsdk::hostRoot(); // programs are found on the simulated machine's PATH first
    // Split at blanks, so no argument can contain one. For example, "ifconfig wlan0 up" runs
    // "ifconfig" with "wlan0" and "up".
    QStringList words = command.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return -1;
    QProcess process; // lives on this runner's thread
    process.start(words.takeFirst(), words, QIODevice::ReadWrite);
    if (!process.waitForStarted(30000)) {
        if (process.error() == QProcess::Timedout)
            m_timedOut = true;
        qDebug() << "Fail To Start Process: " << command;
        return -1;
    }
    if (!process.waitForFinished(30000)) {
        if (process.error() == QProcess::Timedout)
            m_timedOut = true;
        qDebug() << "Fail To Finish Process: " << command;
        // A program that overran its time is killed and briefly waited for, so none is left
        // running after -1 is returned.
        process.kill();
        process.waitForFinished(1000);
        return -1;
    }
    // A crash counts as -1, even though its exit code may be 0.
    if (process.exitStatus() != QProcess::NormalExit)
        return -1;
    if (process.exitCode() != 0) {
        qDebug() << "Process output: " << process.readAllStandardOutput();
        qDebug() << "Process error: " << process.readAllStandardError();
        // A nonzero code is returned as it stands, after its output is logged.
        return process.exitCode();
    }
    return 0;
}

// Works on a copy of the stored record, which each attempt fills in. An m_copyQuit left set
// beforehand makes it report false with no attempt at all.
void TaskThread::cloudRegistration()
{
    PrinterInfo_t info = m_printerInfo;
    if (!m_cloudClient) {
        emit sig_cloudRegistration(false, info);
        return;
    }
    bool registered = false;
    while (!m_copyQuit) {
        m_cloudClient->registerPrinter(info);
        // A code is stored whenever an attempt returns one, even before the token arrives.
        if (!info.RegistrationCode.empty()) {
            m_cloudClient->writeFile(qmsdk::hostPath("/data/RegistrationCode.txt"), info.RegistrationCode);
            Config* config = qmsdk::Singleton<Config>::instance();
            const QString code = QString::fromStdString(info.RegistrationCode);
            bool changed = false;
            {
                // The lock is held only for the compare-and-set. Saving happens after it is
                // released.
                std::lock_guard<std::recursive_mutex> guard(config->mutex());
                if (config->QMCloudCode != code) {
                    config->QMCloudCode = code;
                    changed = true;
                }
            }
            if (changed)
                config->saveGeneral();
        }
        // The token alone ends the loop. A code without a token is retried after the pause.
        if (!info.AuthToken.empty()) {
            registered = true;
            break;
        }
        // Interruptible pause: a stop request ends the wait early.
        for (int waited = 0; waited < m_retryMs && !m_copyQuit; waited += 50)
            QThread::msleep(50);
    }
    emit sig_cloudRegistration(registered, info);
}
