// The update controller: check, download, install, post-install, restart.
#include "UpdateController.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSettings>
#include <QStringList>
#include <cstring>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

#include "Config.h"
#include "DeviceUtils.h"
#include "Printer.h"
#include "Tool.h"
#include "Utils.h"
#include "WorkGate.h"
#include "qmsdk/FileManager.h"
#include "qmsdk/HostRoot.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace {

// Downloaded packages are stored here under their URL's file name; downloadPackages builds each
// item's path from it and installPackages rebuilds the same paths when it hands the files to the
// installer.
const char* const kUpdateDir = "/data/update";
// In milliseconds: m_timeout's interval. startUpdate starts the timer, and each final install
// result stops it; if it fires first, slot_timeOut reports INSTALL_TIMED_OUT.
const int kInstallTimeoutMs = 300000;
// Wait before slot_reboot runs, and also its retry interval while the printer is not idle.
const int kRebootDelayMs = 5000;
// First poll of the motion-board completion flag after the control step starts; kControlPollMs is
// the interval of each later poll while the flag is not yet 1.
const int kControlFirstPollMs = 30000;
const int kControlPollMs = 5000;

// Indexed by package type 0 to 3 (kernel, control, library, software, the order of
// installedVersion's switch); downloadProgress drops any other type before it indexes.
const char* const kDownloadTexts[] = {
    QT_TRANSLATE_NOOP("CheckUpdate", "Downloading Kernel Package ..."),
    QT_TRANSLATE_NOOP("CheckUpdate", "Downloading Control Package ..."),
    QT_TRANSLATE_NOOP("CheckUpdate", "Downloading Library Package ..."),
    QT_TRANSLATE_NOOP("CheckUpdate", "Downloading Software Package ..."),
};

Config* config()
{
    return qmsdk::Singleton<Config>::instance();
}

qmsdk::Log* logger()
{
    return qmsdk::Log::instance();
}

// The output lines are thrown away: a negative myexec value gives -1, and any other value gives 0.
int run(const QString& command)
{
    std::vector<std::string> lines;
    return myexec(command.toUtf8().constData(), lines) < 0 ? -1 : 0;
}

// The host form of the path, passed through shellQuote because doControlUpdate puts it into a
// shell command line.
QString quotedPath(const QString& fixedPath)
{
    return shellQuote(qmsdk::hostPath(fixedPath));
}

// Puts a copy of source in place of target in one step (copyFileReplace: a
// temporary beside the target, synced, renamed over it, directory synced): a
// power cut leaves the old file or the new one, never a part of it. The copy
// takes the source's permission bits (the start files are programs).
bool replaceWhole(const QString& fixedSource, const QString& fixedTarget)
{
    return copyFileReplace(qmsdk::hostPath(fixedSource), qmsdk::hostPath(fixedTarget));
}

// The installed kernel image onto the boot partition, mounted for the copy.
bool placeKernel(const QString& version)
{
    // The mount point is created on each call; mkpath also succeeds when the directory is already
    // there.
    const QString disk = QStringLiteral("/tmp/disk1");
    QDir().mkpath(qmsdk::hostPath(disk));
    // A failed mount copies nothing, and finishInstall returns false before any version is
    // recorded.
    if (mount_user("/dev/mmcblk0p1", qmsdk::hostPath(disk).toUtf8().constData()) != 0) {
        qmsdk::Log::instance()->print(qmsdk::Log::ERROR, "mountDev---------------->failed!\n");
        return false;
    }
    // The partition is unmounted whether or not the copy worked; the copy's result is returned
    // afterwards.
    const bool placed = replaceWhole("/opt/kernel/" + version + "/uImage", disk + "/uImage");
    umount_user(qmsdk::hostPath(disk).toUtf8().constData());
    return placed;
}

} // namespace

UpdateController::UpdateController(CheckUpdate* front, QObject* parent)
    : QObject(parent), m_front(front)
{
    Config* cfg = config();
    // One server client per controller; the CA file is set only when the configuration names one.
    m_server.reset(new qmupserver::UpdateServer(30, cfg->TestEnv));
    const QString caFile = cfg->value(&Config::UpdateCaFile);
    if (!caFile.isEmpty())
        m_server->setCaFile(qmsdk::hostPath(caFile.toStdString()));
    // Only the interval is set here; startUpdate is what starts the timer.
    m_timeout.setInterval(kInstallTimeoutMs);
    connect(&m_timeout, SIGNAL(timeout()), this, SLOT(slot_timeOut()));
}

UpdateController::~UpdateController()
{
    // The workers end first, while everything they report to still stands:
    // the server client stops its transfers and joins its threads, the
    // installer its own.
    m_server.reset();
    // The installer is released after the server client. Its thread posts only through
    // QPointer-guarded lambdas, which do nothing once this object is gone.
    m_installer.reset();
    // An install cut short holds the gate no longer (a process that lives
    // on: tests).
    if (m_installerRunning || m_updating)
        WorkGate::setInstallRunning(false);
}

int UpdateController::compareVersions(const QString& a, const QString& b)
{
    return compareVersionTexts(a, b);
}

qmupserver::PackageVersion UpdateController::parseVersion(const QString& text, qmupserver::PackageType type)
{
    qmupserver::PackageVersion v;
    v.type = type;
    v.buildTime = time(nullptr);
    const QStringList parts = text.split('.');
    int* fields[] = {&v.major, &v.minor, &v.patch};
    for (int i = 0; i < 3 && i < parts.size(); ++i)
        *fields[i] = parts[i].toInt();
    return v;
}

QString UpdateController::packageFileName(const std::string& url)
{
    QString path = QString::fromStdString(url);
    path = path.left(path.indexOf('?') < 0 ? path.size() : path.indexOf('?'));
    const QString name = path.mid(path.lastIndexOf('/') + 1);
    return qmsdk::Update::isSafeVersion(name.toStdString()) ? name : QString();
}

QString UpdateController::installedVersion(int type) const
{
    Config* cfg = config();
    // A recursive mutex, so requestVersionCheck can call this while it already holds the same
    // lock.
    std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
    switch (type) {
    case 0: return cfg->KernerVer;
    case 1: return cfg->ControlVer;
    case 2: return cfg->LibraryVer;
    // Type 3 and every other value outside 0 to 2 read the software version.
    default: return cfg->softwareVersion();
    }
}

void UpdateController::finish(int code)
{
    // Only passes the code on; CheckUpdate::reportResult decides from it whether the busy flag is
    // released.
    m_front->reportResult(code);
}

bool UpdateController::requestVersionCheck()
{
    Config* cfg = config();
    qmupserver::DeviceInfo device;
    // A kind never installed is sent as 1.0.0; that text is only sent, never
    // kept as a version of this printer.
    QString sent[4];
    {
        // Held across all four reads and the serial number, so the report comes from one state of
        // the configuration.
        std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
        device.sn = cfg->SerialNum.toStdString();
        for (int type = 0; type < 4; ++type) {
            sent[type] = installedVersion(type);
            if (sent[type].isEmpty())
                sent[type] = QStringLiteral("1.0.0");
            device.packageVersions.push_back(parseVersion(sent[type], qmupserver::PackageType(type)));
        }
    }
    device.vid = "5C2E";
    device.pid = "0019";
    device.name = "Orvane";
    device.hardware = parseVersion(QStringLiteral("1.0.0"), qmupserver::KERNEL);
    // The previous offer's log is cleared while the check runs; checkFinished fills it again from
    // the answer.
    m_front->setUpdateLog(QString());
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "Kernel:%s M3:%s Lib:%s Software:%s\n",
                                  sent[0].toUtf8().constData(), sent[1].toUtf8().constData(),
                                  sent[2].toUtf8().constData(), sent[3].toUtf8().constData());
    // The callback runs on the server client's thread. invokeMethod posts the work to qApp's
    // thread, and a controller destroyed in the meantime leaves self null, so the answer is
    // dropped.
    QPointer<UpdateController> self(this);
    int started = m_server->checkUpdate(device, [self](const qmupserver::PackageUpdateInfo& result) {
        QMetaObject::invokeMethod(qApp, [self, result] {
            if (self)
                self->checkFinished(result);
        }, Qt::QueuedConnection);
    });
    // A start that fails makes CheckUpdate::autoCheckUpdate report CHECK_REFUSED.
    return started == 0;
}

void UpdateController::checkFinished(const qmupserver::PackageUpdateInfo& result)
{
    // Kept because downloadPackages reads its sessionId and packages, and installPackages reads
    // its packages.
    m_result = result;
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "updated package: result(%d), message(%s), package count(%d)\n",
                                  result.errorCode, result.message.c_str(), int(result.packages.size()));
    // A check that failed says so; it is not "everything is up to date".
    if (result.errorCode != 0) {
        finish(CheckUpdate::CHECK_REFUSED);
        return;
    }
    QString updateLog;
    bool newer = false;
    for (const qmupserver::PackageInfo& p : result.packages) {
        updateLog += QString::fromStdString(p.description) + "\n";
        const QString offered = QString::fromStdString(p.version);
        qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "version = %s  type = %d", p.version.c_str(), int(p.type));
        // A single newer kind is enough to download every package in the answer, including any
        // that are not newer.
        if (compareVersions(installedVersion(p.type), offered) < 0)
            newer = true;
    }
    // The log is stored even when nothing is newer, so the popup can still show it.
    m_front->setUpdateLog(updateLog);
    if (!newer) {
        finish(CheckUpdate::UP_TO_DATE);
        return;
    }
    downloadPackages();
}

void UpdateController::downloadPackages()
{
    const QString updateDir = qmsdk::hostPath(QString::fromLatin1(kUpdateDir));
    QDir().mkpath(updateDir);
    qmsdk::FileManager::removeDir(updateDir.toStdString(), true);

    qmupserver::DownloadInfo info;
    info.vid = "5C2E";
    info.pid = "0019";
    info.sessionId = m_result.sessionId;
    for (const qmupserver::PackageInfo& p : m_result.packages) {
        const QString name = packageFileName(p.url);
        // The server's texts end up in paths and command lines: a version or
        // file name that is not a plain name stops the update here.
        if (name.isEmpty() || !qmsdk::Update::isSafeVersion(p.version)) {
            qmsdk::Log::instance()->print(qmsdk::Log::ERROR, "refused package: version (%s) url (%s)",
                                          p.version.c_str(), p.url.c_str());
            // One refused package stops the whole download before anything starts, and
            // DOWNLOAD_ERROR releases the busy flag.
            finish(CheckUpdate::DOWNLOAD_ERROR);
            return;
        }
        qmupserver::DownloadItem item;
        item.type = p.type;
        item.version = p.version;
        item.url = p.url;
        item.md5 = p.md5;
        item.filePath = (updateDir + "/" + name).toStdString();
        qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "download--->iter.type:%d-->%s", int(p.type), p.version.c_str());
        info.items.push_back(item);
    }
    // Announced before the transfer starts. DOWNLOADING is intermediate, so the busy flag stays
    // set; the progress state is then reset for the first package.
    finish(CheckUpdate::DOWNLOADING);
    m_downloadType = -1;
    m_lastPercent = -1;
    QPointer<UpdateController> self(this);
    int started = m_server->download(
        info,
        [self](qmupserver::PackageType type, double total, double received) {
            QMetaObject::invokeMethod(qApp, [self, type, total, received] {
                if (self)
                    self->downloadProgress(type, total, received);
            }, Qt::QueuedConnection);
        },
        [self](int result, const std::string&) {
            QMetaObject::invokeMethod(qApp, [self, result] {
                if (self)
                    self->downloadFinished(result);
            }, Qt::QueuedConnection);
        });
    // A download that fails to start releases the busy flag through DOWNLOAD_ERROR.
    if (started != 0)
        finish(CheckUpdate::DOWNLOAD_ERROR);
}

void UpdateController::downloadProgress(int type, double total, double received)
{
    // A total of 0 or less would divide by zero below; types outside 0 to 3 would index outside
    // kDownloadTexts.
    if (type < 0 || type > 3 || total <= 0)
        return;
    // A new package restarts the counter, so its first percentage is shown even though it is lower
    // than the last one of the previous package.
    if (type != m_downloadType) {
        m_downloadType = type;
        m_lastPercent = -1;
    }
    // Rounded to the nearest whole percent: 1 of 3 gives 33.33 + 0.5, which is 33; 2 of 3 gives
    // 67. Only increases are passed on, so repeated callbacks at the same percentage are dropped.
    int percent = int(received * 100 / total + 0.5);
    if (percent > m_lastPercent) {
        m_lastPercent = percent;
        m_front->reportProgress(QCoreApplication::translate("CheckUpdate", kDownloadTexts[type]),
                                int(m_result.packages.size()), percent);
    }
}

void UpdateController::downloadFinished(int result)
{
    if (result == 0) {
        // NEW_VERSION releases the busy flag and offers the install; startUpdate follows when the
        // operator agrees.
        finish(CheckUpdate::NEW_VERSION);
        return;
    }
    qmsdk::Log::instance()->print(qmsdk::Log::ERROR, "download error: %d", result);
    finish(CheckUpdate::DOWNLOAD_ERROR);
}

void UpdateController::startUpdate()
{
    // beginInstall fails while a check, download or install holds the busy flag.
    if (!m_front->beginInstall()) {
        qmsdk::Log::instance()->print(qmsdk::Log::WARNING, "startUpdate: a check is running, its answer offers again");
        return;
    }
    // The time-out runs from here until a final result. INSTALLING is intermediate, so the busy
    // flag stays taken by beginInstall.
    m_timeout.start();
    m_timedOut = false;
    finish(CheckUpdate::INSTALLING);
    m_updating = true;
    // The gate stays held until updateResult, slot_timeOut or the destructor releases it.
    WorkGate::setInstallRunning(true);
    installPackages();
}

void UpdateController::installPackages()
{
    // An empty list goes down the time-out path. No installer is running, so the gate is freed and
    // INSTALL_TIMED_OUT is reported.
    if (m_result.packages.empty()) {
        slot_timeOut();
        return;
    }
    qmsdk::UpdateInfo info;
    info.destPath = qmsdk::hostPath("/opt");
    const QString updateDir = qmsdk::hostPath(QString::fromLatin1(kUpdateDir));
    // Cleared so that kinds missing from this install stay empty, and finishInstall keeps their
    // recorded versions.
    for (QString& version : m_versions)
        version.clear();
    for (const qmupserver::PackageInfo& p : m_result.packages) {
        // A type outside 0 to 3 takes the same time-out path, before any installer starts.
        if (p.type < 0 || p.type > 3) {
            slot_timeOut();
            return;
        }
        m_versions[p.type] = QString::fromStdString(p.version);
        qmsdk::UpdatePackageInfo package;
        package.type = qmsdk::PackageType(int(p.type));
        package.version = p.version;
        package.file = (updateDir + "/" + packageFileName(p.url)).toStdString();
        info.packageinfos.push_back(package);
    }
    // A new installer for each install; reset destroys the previous one first.
    m_installer.reset(new qmsdk::Update);
    // Set before start, so a time-out that fires while the thread runs waits for its result (see
    // slot_timeOut).
    m_installerRunning = true;
    QPointer<UpdateController> self(this);
    int started = m_installer->start(
        info,
        [self](qmsdk::PackageType type, int result, const std::string&) {
            QMetaObject::invokeMethod(qApp, [self, type, result] {
                if (self)
                    self->updateStep(type, result);
            }, Qt::QueuedConnection);
        },
        [self](int result) {
            QMetaObject::invokeMethod(qApp, [self, result] {
                if (self)
                    self->updateResult(result);
            }, Qt::QueuedConnection);
        });
    // When the installer fails to start, no thread will report, so the flag is cleared by hand and
    // the failure path reports INSTALL_FAILED.
    if (started != 0) {
        m_installerRunning = false;
        updateResult(-1);
    }
}

void UpdateController::updateStep(int type, int result)
{
    // Only successful steps of known kinds are marked; updateResult reads these marks to choose
    // the post-install steps.
    if (result == 0 && type >= 0 && type <= 3)
        m_installed[type] = true;
}

void UpdateController::updateResult(int result)
{
    // The installer's thread ends with this report.
    m_installerRunning = false;
    // Set only by slot_timeOut while the installer was still running.
    if (m_timedOut) {
        // The operator was told the install timed out: what the thread
        // did since is left unused (nothing switched, no restart), and only
        // now may a check or a job begin.
        logger()->print(qmsdk::Log::WARNING, "install ended after its time-out (%d): not used", result);
        m_timedOut = false;
        for (bool& installed : m_installed)
            installed = false;
        WorkGate::setInstallRunning(false);
        m_front->endInstall();
        return;
    }
    WorkGate::setInstallRunning(false);
    if (result < 0
        || !finishInstall(m_versions, m_installed[qmsdk::PACKAGE_KERNEL], m_installed[qmsdk::PACKAGE_SOFTWARE])) {
        // The failure is the answer: the time-out would report it a second time.
        m_timeout.stop();
        m_updating = false;
        for (bool& installed : m_installed)
            installed = false;
        finish(CheckUpdate::INSTALL_FAILED);
        return;
    }
    // The kernel and software marks are consumed. The control mark stays set for slot_timeOut and
    // slot_checkControlUpdate.
    m_installed[qmsdk::PACKAGE_KERNEL] = false;
    m_installed[qmsdk::PACKAGE_SOFTWARE] = false;
    // m_timeout keeps running and m_updating stays true. If the flag never reaches 1, slot_timeOut
    // reopens the serial link and reports the time-out.
    if (m_installed[qmsdk::PACKAGE_CONTROL]) {
        QTimer::singleShot(kControlFirstPollMs, this, SLOT(slot_checkControlUpdate()));
        doControlUpdate();
        return;
    }
    m_timeout.stop();
    m_updating = false;
    // The order is restart pending, INSTALLED, then the reboot after kRebootDelayMs, which waits
    // for an idle printer.
    WorkGate::setRestartPending();
    finish(CheckUpdate::INSTALLED);
    QTimer::singleShot(kRebootDelayMs, this, SLOT(slot_reboot()));
}

bool UpdateController::finishInstall(const QString versions[4], bool kernel, bool software)
{
    // The kernel goes first; a kernel failure skips the software files and the version records.
    if (kernel && !placeKernel(versions[0]))
        return false;
    if (software) {
        const QString dir = "/opt/software/" + versions[3];
        if (!replaceWhole(dir + "/auto_run.sh", QStringLiteral("/opt/auto_run.sh"))
            || !replaceWhole(dir + "/mydaemon.out", QStringLiteral("/opt/mydaemon.out")))
            return false;
    }
    // The new versions become the installed ones only now, every file in
    // place; only the installed kinds' keys change, so values saved by
    // others since the check are kept.
    Config* cfg = config();
    {
        std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
        QString* recorded[4] = {&cfg->KernerVer, &cfg->ControlVer, &cfg->LibraryVer, &cfg->SoftwareVer};
        // Only non-empty entries are written. An install of software 2.1.0 alone changes
        // SoftwareVer and leaves the other three as they are.
        for (int kind = 0; kind < 4; ++kind)
            if (!versions[kind].isEmpty())
                *recorded[kind] = versions[kind];
        // Every successful finish sets VersionTime to this fixed text.
        cfg->VersionTime = QStringLiteral("20221121");
        cfg->saveGeneral();
    }
    // Flushes the file system buffers after the configuration is saved and before success is
    // reported.
    sync();
    return true;
}

void UpdateController::setControlVer(const QString& version)
{
    // Only stored here; startControlUpdate and doControlUpdate read it.
    m_versions[qmsdk::PACKAGE_CONTROL] = version;
}

int UpdateController::startControlUpdate()
{
    // -1 when the version is refused or has no script; nothing is polled in that case.
    if (!doControlUpdate())
        return -1;
    m_updating = true;
    // m_updating keeps slot_checkControlUpdate polling, starting after 35 s on this path.
    QTimer::singleShot(35000, this, SLOT(slot_checkControlUpdate()));
    return 0;
}

bool UpdateController::doControlUpdate()
{
    const QString version = m_versions[qmsdk::PACKAGE_CONTROL];
    // The version becomes part of a path and a shell line, so it is checked before either is
    // built.
    if (!qmsdk::Update::isSafeVersion(version.toStdString())) {
        qmsdk::Log::instance()->print(qmsdk::Log::ERROR, "doControlUpdate: refused version (%s)",
                                      version.toUtf8().constData());
        return false;
    }
    const QString script = "/opt/control/" + version + "/update.sh";
    if (!QFileInfo(qmsdk::hostPath(script)).isFile()) {
        qmsdk::Log::instance()->print(qmsdk::Log::ERROR, "doControlUpdate: no update script (%s)",
                                      script.toUtf8().constData());
        return false;
    }
    // The serial link is closed before the script starts. slot_timeOut reopens it when it ends an
    // install with the control mark set.
    qmsdk::Singleton<Printer>::instance()->closeSerial();
    // The trailing " &" runs the script in the background. The pipe is opened for writing and
    // closed at once with nothing written, so the shell returns without waiting for the script.
    const QByteArray line = (quotedPath(script) + " &").toUtf8();
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "doControlUpdate----------->m_controlVer =%s",
                                  version.toUtf8().constData());
    if (FILE* pipe = shellPopen(line.constData(), "w"))
        shellPclose(pipe);
    return true;
}

void UpdateController::slot_checkControlUpdate()
{
    Printer* printer = qmsdk::Singleton<Printer>::instance();
    // Polling goes on while an update is running or the serial link is abnormal; otherwise the
    // chain of single shots stops here.
    if (!m_updating && !printer->serialAbnormal())
        return;
    QSettings versionFile(qmsdk::hostPath(QStringLiteral("/opt/version.cfg")), QSettings::IniFormat);
    // Completion is read from UpdateFlag in /opt/version.cfg; a missing key reads as 0, which
    // means poll again in kControlPollMs.
    const int flag = versionFile.value(QStringLiteral("VersionInfo/UpdateFlag"), 0).toInt();
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "slot_checkControlUpdate->updateFlag=%d", flag);
    if (flag != 1) {
        QTimer::singleShot(kControlPollMs, this, SLOT(slot_checkControlUpdate()));
        return;
    }
    // Reset and synced to disk, so a later poll or install does not see this 1 again.
    versionFile.setValue(QStringLiteral("VersionInfo/UpdateFlag"), 0);
    versionFile.sync();
    m_updating = false;
    m_installed[qmsdk::PACKAGE_CONTROL] = false;
    m_timeout.stop();
    WorkGate::setRestartPending();
    // INSTALLED is announced only while the serial link is not abnormal; the reboot is scheduled
    // either way.
    if (!printer->serialAbnormal())
        finish(CheckUpdate::INSTALLED);
    QTimer::singleShot(kRebootDelayMs, this, SLOT(slot_reboot()));
}

void UpdateController::slot_timeOut()
{
    // installPackages also calls this directly when it cannot install its list.
    m_timeout.stop();
    // The serial link is reopened only when a control update, which closed it, was in progress.
    if (m_installed[qmsdk::PACKAGE_CONTROL])
        qmsdk::Singleton<Printer>::instance()->openSerial();
    m_installed[qmsdk::PACKAGE_CONTROL] = false;
    m_updating = false;
    // Reported with stillBusy set, so the busy flag stays held; updateResult later releases it and
    // discards the result.
    if (m_installerRunning) {
        // Reported now, but the install is not over while its thread runs:
        // the busy flag and the gate stay held until it reports, and that
        // late result is not acted on.
        m_timedOut = true;
        m_front->reportResult(CheckUpdate::INSTALL_TIMED_OUT, true);
        return;
    }
    // No installer thread is out: the gate is freed, and INSTALL_TIMED_OUT releases the busy flag.
    WorkGate::setInstallRunning(false);
    finish(CheckUpdate::INSTALL_TIMED_OUT);
}

void UpdateController::slot_reboot()
{
    // Never in the middle of a job: the restart waits for the printer to be
    // free again.
    if (!qmsdk::Singleton<Printer>::instance()->isIdle()) {
        logger()->print(qmsdk::Log::INFOR, "restart after the update waits for the printer");
        QTimer::singleShot(kRebootDelayMs, this, SLOT(slot_reboot()));
        return;
    }
    // The result of the reboot command is not checked.
    run(QStringLiteral("reboot -f"));
}
