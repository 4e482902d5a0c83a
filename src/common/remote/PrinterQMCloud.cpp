// The maker-cloud front (see PrinterQMCloud.h).
#include "PrinterQMCloud.h"

#include <pthread.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <QStringList>
#include <QThread>

#include "CameraMjpgStreamer.h"
#include "Config.h"
#include "DeviceUtils.h"
#include "PathManager.h"
#include "Printer.h"
#include "PowerSavingModeFile.h"
#include "ReplyFields.h"
#include "StoreFiles.h"
#include "WorkGate.h"
#include "qmsdk/HostRoot.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace {

Printer* printer() { return qmsdk::Singleton<Printer>::instance(); }
Config* config() { return qmsdk::Singleton<Config>::instance(); }
qmsdk::Log* logger() { return qmsdk::Log::instance(); }

const char* const kDownloadErrors[] = {"", "download model failure", "gcode invalid", "model is too large",
                                       "printer is busy"};
const int kJobRefusedBusy = 4;
// The message of a download failure (code 1) that the storage refused.
const char* const kStorageFullMessage = "storage full";
// How long a downloaded job waits for the GUI thread to start or refuse it.
const int kJobStartWaitMs = 8000;

bool fieldIsF(const QStringList& fields, int index)
{
    return fields.size() > index && fields[index] == QLatin1String("F");
}

} // namespace

PrinterQMCloud::PrinterQMCloud(PrinterInfo_t info, std::string url)
    : m_url(url), m_client(new CloudClient(url, 10, 10)), m_identity(info)
{
    m_downloadDir = qmsdk::hostPath(std::string("/data/model"));
    QString caFile;
    {
        Config* cfg = config();
        std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
        caFile = cfg->QMCloudCaFile;
    }
    m_client->setCaFile(caFile.toUtf8().toStdString());
    // Heard whether or not the front runs: a job's "printing" told before the
    // cloud answered the registration is the job's state when it does.
    connect(printer(), &Printer::sig_printerQMCloudStatus, &m_screens,
            [this](QString printerSt, QString fileName, QString jobStatus) {
                slot_updateQMCloudStatus(printerSt, fileName, jobStatus);
            });
    logger()->print(1, "Construct PrinterQMCloud\n");
}

PrinterQMCloud::~PrinterQMCloud()
{
    QObject::disconnect(printer(), nullptr, &m_screens, nullptr);
    finishStop();
    delete m_client;
    logger()->print(1, "DeConstruct PrinterQMCloud\n");
}

std::string PrinterQMCloud::registrationCodeFile()
{
    return qmsdk::hostPath(std::string("/data/RegistrationCode.txt"));
}

bool PrinterQMCloud::networkUp()
{
    return !getInterfaceIp(QStringLiteral("wlan0")).isEmpty() || !getInterfaceIp(QStringLiteral("eth0")).isEmpty();
}

std::string PrinterQMCloud::safeJobName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
        return std::string();
    for (unsigned char c : name)
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f)
            return std::string();
    return name;
}

// The front's own thread runs the starts and stops asked for on another
// thread (the GUI's), in the order asked: a stop there waits for the threads
// of the run it ends, which the GUI thread must never do.
bool PrinterQMCloud::onOtherThread() const
{
    QThread* own = thread();
    return own && own != QThread::currentThread() && own->isRunning();
}

int PrinterQMCloud::start()
{
    if (onOtherThread()) {
        QMetaObject::invokeMethod(this, "startNow", Qt::QueuedConnection);
        return 0;
    }
    return startNow();
}

int PrinterQMCloud::startNow()
{
    logger()->print(1, "PrinterQMCloud----------->start\n");
    if (m_regThread.joinable()) { // registering, or a run that ended unjoined
        if (!m_stop)
            return 0;
        finishStop();
    }
    m_stop = false;
    m_client->reopen();
    std::string code;
    if (CloudClient::readRegistrationCode(registrationCodeFile(), code) == 0) {
        logger()->print(1, "read RegistrationCode from lcoal file: %s\n", code.c_str());
        std::lock_guard<std::mutex> lock(m_identityLock);
        m_identity.RegistrationCode = code;
    }
    try {
        m_regThread = std::thread(cloudRegThread, this);
    } catch (const std::system_error& e) {
        logger()->print(3, "create thread cloud reginster failed: %s\n", e.what());
        return -1;
    }
    return 0;
}

bool PrinterQMCloud::sleepUnlessStopped(int ms)
{
    std::unique_lock<std::mutex> lock(m_sleepLock);
    return !m_sleepWake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_stop.load(); });
}

void cloudRegThread(void* arg)
{
    pthread_setname_np(pthread_self(), "cloud register");
    auto* self = static_cast<PrinterQMCloud*>(arg);
    while (!self->m_stop) {
        PrinterInfo_t identity;
        {
            std::lock_guard<std::mutex> lock(self->m_identityLock);
            identity = self->m_identity;
        }
        self->m_client->registerPrinter(identity);
        {
            std::lock_guard<std::mutex> lock(self->m_identityLock);
            self->m_identity = identity;
        }
        if (!identity.RegistrationCode.empty()) {
            CloudClient::writeFile(PrinterQMCloud::registrationCodeFile(), identity.RegistrationCode);
            Config* cfg = config();
            std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
            const QString code = QString::fromStdString(identity.RegistrationCode);
            if (cfg->QMCloudCode != code) {
                cfg->QMCloudCode = code;
                cfg->saveGeneral();
            }
        }
        if (!identity.AuthToken.empty()) {
            logger()->print(1, "emitCloudRegisterSuccess  --ExtruderSepCount:%d, ExtruderCount:%d\n",
                            identity.ExtruderSepCount, identity.ExtruderCount);
            self->cloudRun();
            emit self->sig_cloudregister_success(true);
            break;
        }
        if (!self->sleepUnlessStopped(5000))
            break;
    }
}

void PrinterQMCloud::cloudRun()
{
    logger()->print(1, "PrinterQMCloud----------->cloudRun\n");
    if (m_running.exchange(true))
        return;
    m_client->setNotifyCallback(notify, this);
    m_client->setSnapShotCallback(snapShot, this);
    m_client->setConnectionChangeCallback(connectionChange, this);

    PrinterInfo_t identity;
    {
        std::lock_guard<std::mutex> lock(m_identityLock);
        identity = m_identity;
    }
    Printer* p = printer();
    QString address = getInterfaceIp(QStringLiteral("wlan0"));
    if (address.isEmpty())
        address = getInterfaceIp(QStringLiteral("eth0"));
    QString filamentUsed;
    {
        Config* cfg = config();
        std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
        filamentUsed = cfg->FilamentFilamentUsed;
    }
    const QStringList fields = replyFields(p->filamentStatus());
    {
        std::lock_guard<std::mutex> lock(m_statusLock);
        CloudPrinterStatus& s = m_status;
        s.RegistrationCode = identity.RegistrationCode;
        s.SN = identity.SN;
        s.MAC = identity.MAC;
        s.AuthToken = identity.AuthToken;
        s.Status = p->isIdle() ? "ready" : "busy";
        s.ErrorCode = 0;
        s.Message.clear();
        if (!address.isEmpty())
            s.IPAddress = address.toStdString();
        s.PrinterName = identity.PrinterName;
        s.DetailRegistrationCode = identity.RegistrationCode;
        s.FirmwareVersion = identity.Version;
        s.PrinterType = identity.PrinterType;
        s.Measure = identity.Measure;
        s.Door = 0;
        m_filament = fieldIsF(fields, 2) || fieldIsF(fields, 4) ? 1 : 0;
        s.Filament = m_filament;
        s.CumulativeFilament = filamentUsed.toFloat();
        s.JobID.clear();
        s.JobStatus.clear();
        s.GcodePath.clear();
        s.JobErrorCode = 0;
        s.PrintProgress = 0;
        s.Duration = 0;
        m_extruderCur = p->currentTemperature(0);
        m_extruderTarget = p->targetTemperature(0);
        m_platformCur = p->currentTemperature(2);
        m_platformTarget = p->targetTemperature(2);
        s.CurTemps[0] = m_extruderCur;
        s.CurTemps[1] = 0;
        s.TargetTemps[0] = m_extruderTarget;
        s.TargetTemps[1] = 0;
        s.PlatformCurTemp = m_platformCur;
        s.PlatformTargetTemp = m_platformTarget;
        s.DownloadProgress = 0;
        s.EstimateTime = 0;
        s.EstimateLengthRight = 0;
        s.EstimateLengthLeft = 0;
        // A job the screens reported before this run (resumed at the start,
        // while the cloud was out of reach) is reported as they said.
        if (!m_screenJob.isEmpty())
            applyScreenReport(s, m_screenState, m_screenFile, m_screenJob);
    }
    report();

    connect(p, SIGNAL(sig_printProgressChanged(int)), this, SLOT(slot_printProgressChanged(int)));
    connect(p, SIGNAL(sig_printFileInfo(float, float, bool, int)), this,
            SLOT(slot_printFileInfo(float, float, bool, int)));
    connect(p, SIGNAL(sig_printerPrintingGFileTime(int)), this, SLOT(slot_printingGFileTime(int)));
    // The poll's news (fifteen a second) is stored on the hub's thread,
    // under the status lock: queued, each woke this front's thread.
    connect(p, SIGNAL(sig_printerFilamentChange(QString)), this, SLOT(slot_printerFilamentChange(QString)),
            Qt::DirectConnection);
    connect(p, SIGNAL(sig_printerTemperatureChanged(TemperatureModule, int, int)), this,
            SLOT(slot_printerTemperatureChanged(TemperatureModule, int, int)), Qt::DirectConnection);
    connect(p, SIGNAL(sig_printerPrintingFilamentUse(int, float)), this, SLOT(slot_printingFilamentUse(int, float)));
    connect(p, SIGNAL(sig_printerReportStatus(int, float)), this, SLOT(slot_printerReportStatus(int, float)));

    if (m_stop) // stopped meanwhile: the stop's own end undoes the rest
        return;
    m_client->start();
    emit sig_updateStatusEnable(true);
}

void PrinterQMCloud::report()
{
    {
        std::lock_guard<std::mutex> lock(m_identityLock);
        std::lock_guard<std::mutex> statusLock(m_statusLock);
        // The token and name the cloud last granted travel in every report.
        m_status.AuthToken = m_identity.AuthToken;
        if (!m_identity.PrinterName.empty())
            m_status.PrinterName = m_identity.PrinterName;
        // Stored under the lock that orders the changes: the client's record
        // (what every later report carries) follows the states in their
        // order, whichever thread reports first.
        m_client->setPrinterInfo(m_status);
    }
    // The exchange runs outside the lock: reports of several threads go on
    // in parallel, and the client sees to it that the cloud ends with the
    // newest state.
    m_client->reportNewest();
}

void notify(void* user, StatusRsp* reply)
{
    auto* self = static_cast<PrinterQMCloud*>(user);
    StatusRsp rsp = *reply;
    if (rsp.ErrorCode != 200) {
        logger()->print(1, "cloud error: %s\n", rsp.Message.c_str());
        return;
    }
    if (self->m_running && PrinterQMCloud::networkUp()) {
        std::lock_guard<std::mutex> lock(self->m_identityLock);
        if (!rsp.PrinterName.empty())
            self->m_identity.PrinterName = rsp.PrinterName;
        // A reply without a token keeps the one the printer holds.
        if (!rsp.AuthToken.empty())
            self->m_identity.AuthToken = rsp.AuthToken;
    }
    const std::string& command = rsp.Command;
    if (command == "newjob") {
        logger()->print(1, "newjob\n");
        self->doDownloadFile(&rsp);
    } else if (command == "pause") {
        logger()->print(1, "pause\n");
        emit self->sig_cloudprintpause();
    } else if (command == "resume") {
        logger()->print(1, "resume\n");
        emit self->sig_cloudprintresume();
    } else if (command == "cancel") {
        logger()->print(1, "cancel\n");
        emit self->sig_cloudprintcancel();
    } else if (command == "opencamera") {
        logger()->print(1, "opencamera\n");
        if (self->m_running)
            emit self->sig_openCamera();
    } else if (command == "closecamera") {
        logger()->print(1, "closecamera\n");
        if (self->m_running)
            emit self->sig_closeCamera();
    }
}

void connectionChange(void* user)
{
    auto* self = static_cast<PrinterQMCloud*>(user);
    const bool running = !self->m_running.load();
    self->m_running = running;
    logger()->print(1, "printerConnectedStatus = %d\n", int(running));
    emit self->sig_cloudregister_success(running);
}

void snapShot(void* user, std::string& path)
{
    auto* self = static_cast<PrinterQMCloud*>(user);
    if (self && self->m_running && PrinterQMCloud::networkUp())
        path = qmsdk::Singleton<CameraMjpgStreamer>::instance()->latestPicture().toUtf8().toStdString();
}

int downloadProgress(void*, double, double, double, double)
{
    return 0;
}

// Waits for a download thread taken out of the front. A thread never joins
// itself: were the download thread the caller, it is let go as it ends.
static void finishDownloadThread(std::thread& thread)
{
    if (thread.joinable() && thread.get_id() != std::this_thread::get_id())
        thread.join();
    else if (thread.joinable())
        thread.detach();
}

void PrinterQMCloud::joinDownload()
{
    std::thread last;
    {
        std::lock_guard<std::mutex> lock(m_downloadLock);
        last = std::move(m_downloadThread);
    }
    finishDownloadThread(last);
}

int PrinterQMCloud::doDownloadFile(StatusRsp_t* rsp)
{
    // Replies carrying a job may come on two threads at once (the status
    // thread's and a report's): the test and the set of the busy flag, and
    // the thread handle, are under one lock, so one download starts.
    std::thread last;
    bool started = false;
    bool ready;
    {
        std::lock_guard<std::mutex> lock(m_downloadLock);
        {
            std::lock_guard<std::mutex> statusLock(m_statusLock);
            ready = m_status.Status == "ready" && !m_downloadBusy && !m_stop;
            if (ready)
                m_job = *rsp;
        }
        if (ready) {
            m_downloadBusy = true;
            // The last job's thread has ended or is ending (it cleared the
            // flag last): it is joined below, never overwritten while it runs.
            last = std::move(m_downloadThread);
            try {
                m_downloadThread = std::thread(threadDownloadFile, this);
                started = true;
            } catch (const std::system_error&) {
                m_downloadBusy = false;
                logger()->print(1, "create thread downloadFile failed:\n");
            }
        }
    }
    if (!ready) {
        printf("printer's status is not ready\n");
        logger()->print(1, "printer's status is not ready\n");
        // Outside the lock: the answer is a report of its own.
        refuseJob(*rsp);
        return -1;
    }
    finishDownloadThread(last);
    return started ? 0 : -1;
}

// A job the printer cannot take now (printing, or another job's download
// under way) is answered to the cloud as refused, under its own number, in a
// report of its own: the running job's status stays as it is.
void PrinterQMCloud::refuseJob(const StatusRsp& job)
{
    if (!m_running || m_stop)
        return;
    reportJobApart(job, kJobRefusedBusy);
}

void PrinterQMCloud::reportJobApart(const StatusRsp& job, int number, const char* message)
{
    CloudPrinterStatus answer;
    {
        std::lock_guard<std::mutex> lock(m_identityLock);
        std::lock_guard<std::mutex> statusLock(m_statusLock);
        answer = m_status;
        answer.AuthToken = m_identity.AuthToken;
        if (!m_identity.PrinterName.empty())
            answer.PrinterName = m_identity.PrinterName;
    }
    answer.JobID = job.JobID;
    answer.GcodePath = job.GcodePath;
    answer.GcodeName = job.GcodeName;
    answer.JobStatus = "error";
    answer.JobErrorCode = number;
    answer.Message = message ? message : kDownloadErrors[number];
    answer.DownloadProgress = 0;
    answer.PrintProgress = 0;
    m_client->reportOnce(answer);
}

void threadDownloadFile(void* arg)
{
    pthread_setname_np(pthread_self(), "cloud download");
    auto* self = static_cast<PrinterQMCloud*>(arg);
    StatusRsp job;
    {
        std::lock_guard<std::mutex> lock(self->m_statusLock);
        job = self->m_job;
    }
    // One job download at a time, whichever road brings it: while Polar
    // Cloud downloads one, this job is refused as the printer's being busy.
    if (!WorkGate::startDownload()) {
        logger()->print(1, "cloud job refused: another job download runs\n");
        self->reportDownloadError(job, kJobRefusedBusy);
        self->m_downloadBusy = false;
        return;
    }
    // The download is given back once its job is handed over (or failed),
    // before the front is free for the next one.
    const auto finish = [self] {
        WorkGate::endDownload();
        self->m_downloadBusy = false;
    };
    Printer* p = printer();
    p->setMotionMode(2);
    {
        std::lock_guard<std::mutex> lock(self->m_statusLock);
        CloudPrinterStatus& s = self->m_status;
        s.Status = "busy";
        s.ErrorCode = 0;
        s.Message.clear();
        s.JobID = job.JobID;
        s.GcodePath = job.GcodePath;
        s.GcodeName = job.GcodeName;
        s.TmpModel = job.TmpModel;
        s.Support = job.Support;
        s.PrintProgress = 0;
        s.DownloadProgress = 0;
        s.JobStatus = "downloading";
    }
    self->report();

    // The name comes from the cloud: it must name a file of the model store.
    const std::string name = PrinterQMCloud::safeJobName(job.GcodeName);
    if (name.empty()) {
        logger()->print(2, "cloud job name refused: %s\n", QString::fromStdString(job.GcodeName).toUtf8().constData());
        self->reportDownloadError(job, 2);
        emit self->sig_cloudDownloadErrorDialogShow(QString(), PrinterQMCloud::tr("Fail to download model"));
        p->setMotionMode(0);
        finish();
        return;
    }
    const std::string localPath = self->m_downloadDir + "/" + name;
    // The name is this job's from its download until the job is decided:
    // refused while another road writes it, and refused to the others
    // meanwhile, so the job starts on the very file it fetched.
    StoreNameHold nameHold;
    if (!nameHold.take(QString::fromStdString(localPath))) {
        logger()->print(1, "cloud job refused: another road writes %s\n", name.c_str());
        self->reportDownloadError(job, kJobRefusedBusy);
        p->setMotionMode(0);
        finish();
        return;
    }
    emit self->sig_cloudDownloadProgressShow(QString::fromStdString(name),
                                             PrinterQMCloud::tr("Cloud tasks downloading..."));
    // The job is decided before its model takes the name: the gate's answer
    // (the printer busy, the power-loss question open) and the rename are one
    // step on the GUI thread, where jobs start. A refused model never stands
    // in place of a file of that name (the user's, which a job of the
    // operator's may be printing from its history copy), and a job that
    // starts runs on the very file that was fetched. A job that keeps its
    // file until its history copy is made refuses the rename as well. The
    // cloud hears of a refusal as a job error, and "printing" only of a job
    // that started. The job's records carry the cloud's ID from its start: a
    // resumed job reports as the cloud's job still.
    const QString path = QString::fromStdString(localPath);
    const QString jobId = QString::fromStdString(job.JobID);
    bool decided = false;
    const auto decideThenRename = [self, p, &path, &jobId, &decided](const std::string& temporary,
                                                                    const std::string& target) {
        decided = true;
        // The download's mode goes before a job's can be set; a running
        // job's own mode stands.
        if (p->motionMode() == 2)
            p->setMotionMode(0);
        emit self->sig_cloudDownloadProgressClose();
        int renamed = -EBUSY;
        WorkGate::startOnGuiThread(
            [self, &path, &jobId, &temporary, &target, &renamed] {
                renamed = renameUnlessKept(temporary, target);
                if (renamed != 0)
                    return;
                FILESNAMESPACE::setNextCloudJob(path, jobId);
                emit self->sig_cloudstartprint(path);
            },
            kJobStartWaitMs, &self->m_stop);
        return renamed;
    };
    const int rc = self->m_client->downloadFile(job.GcodePath, localPath, downloadProgress, self, &self->m_stop,
                                                decideThenRename);
    if (!decided) {
        p->setMotionMode(0);
        emit self->sig_cloudDownloadProgressClose();
    }
    if (rc == CloudHttpClient::kTargetKept) {
        logger()->print(1, "cloud job refused: printer is busy\n");
        self->reportDownloadError(job, kJobRefusedBusy);
        finish();
        return;
    }
    if (rc != 0) {
        // Nothing stands at the path on a failed download (the bytes are in
        // the ".part"): a file the user had under that name stays.
        const bool full = rc == CloudHttpClient::kStorageFull;
        logger()->print(1, "tell cloud, job is downloading error%s\n", full ? ": storage full" : "");
        self->reportDownloadError(job, 1, full ? kStorageFullMessage : nullptr);
        emit self->sig_cloudDownloadErrorDialogShow(QString(), full ? PrinterQMCloud::tr("Fail to download model: storage full")
                                                                    : PrinterQMCloud::tr("Fail to download model"));
        finish();
        return;
    }
    self->startPrint(path);
    finish();
}

void PrinterQMCloud::reportDownloadError(const StatusRsp& job, int number, const char* message)
{
    if (!m_running)
        return;
    // A job the operator or the LAN started while the download ran is the
    // printer's status now: the download's outcome is a report of its own.
    if (!printer()->isIdle()) {
        reportJobApart(job, number, message);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_statusLock);
        m_status.JobID = job.JobID;
        m_status.GcodePath = job.GcodePath;
        m_status.GcodeName = job.GcodeName;
        m_status.JobStatus = "error";
        m_status.JobErrorCode = number;
        m_status.Message = message ? message : kDownloadErrors[number];
        m_status.Status = printer()->isIdle() ? "ready" : "busy";
    }
    report();
    std::lock_guard<std::mutex> lock(m_statusLock);
    CloudPrinterStatus& s = m_status;
    s.JobStatus.clear();
    s.Message.clear();
    s.JobID.clear();
    s.GcodePath.clear();
    s.ErrorCode = 0;
    s.JobErrorCode = 0;
    s.PrintProgress = 0;
    s.Duration = 0;
    s.CurTemps[0] = s.CurTemps[1] = 0;
    s.TargetTemps[0] = s.TargetTemps[1] = 0;
    s.PlatformCurTemp = 0;
    s.PlatformTargetTemp = 0;
    s.DownloadProgress = 0;
}

void PrinterQMCloud::startPrint(QString path)
{
    if (!m_running)
        return;
    {
        std::lock_guard<std::mutex> lock(m_statusLock);
        if (m_status.JobStatus == "printing")
            return;
        m_status.Status = "busy";
        m_status.JobStatus = "printing";
        m_status.ErrorCode = 0;
        m_status.Message.clear();
        m_status.GcodeName = path.section(QLatin1Char('/'), -1).toUtf8().toStdString();
    }
    report();
}

void PrinterQMCloud::slot_printerDoorChange(bool open)
{
    if (!m_running)
        return;
    {
        std::lock_guard<std::mutex> lock(m_statusLock);
        m_status.Door = open ? 0 : 1;
    }
    report();
}

void PrinterQMCloud::slot_printerFilamentChange(QString text)
{
    std::lock_guard<std::mutex> lock(m_statusLock);
    m_filament = fieldIsF(replyFields(text), 4) ? 1 : 0;
}

void PrinterQMCloud::slot_printProgressChanged(int percent)
{
    std::lock_guard<std::mutex> lock(m_statusLock);
    m_progress = percent;
}

void PrinterQMCloud::slot_printFileInfo(float LeftEUse, float RightEUse, bool bGxFile, int time)
{
    std::lock_guard<std::mutex> lock(m_statusLock);
    m_leftEUse = LeftEUse;
    m_rightEUse = RightEUse;
    m_gxFile = bGxFile;
    m_printTime = time;
}

void PrinterQMCloud::slot_printingGFileTime(int time)
{
    std::lock_guard<std::mutex> lock(m_statusLock);
    m_printTime = time;
}

void PrinterQMCloud::slot_printingFilamentUse(int extruder, float eUse)
{
    std::lock_guard<std::mutex> lock(m_statusLock);
    if (extruder == 1) {
        m_leftEUse = eUse;
    } else if (extruder == 0) {
        m_rightEUse = eUse;
    } else {
        m_leftEUse = eUse;
        m_rightEUse = eUse;
    }
}

void PrinterQMCloud::slot_printerTemperatureChanged(TemperatureModule type, int cur, int tag)
{
    std::lock_guard<std::mutex> lock(m_statusLock);
    if (int(type) == 0) {
        m_extruderCur = cur;
        m_extruderTarget = tag;
    } else if (int(type) == 2) {
        m_platformCur = cur;
        m_platformTarget = tag;
    }
}

void PrinterQMCloud::slot_updateQMCloudStatus(QString printerSt, QString fileName, QString JobStatus)
{
    const bool now = m_running && networkUp();
    {
        std::lock_guard<std::mutex> lock(m_statusLock);
        m_screenState = printerSt;
        m_screenFile = fileName;
        m_screenJob = JobStatus;
        CloudPrinterStatus& s = m_status;
        applyScreenReport(s, printerSt, fileName, JobStatus);
        if (now) {
            s.Message.clear();
            s.TmpModel.clear();
            s.Support.clear();
            s.Duration = 0;
            s.PrintProgress = 0;
            s.DownloadProgress = 0;
        }
    }
    if (now)
        report();
}

void PrinterQMCloud::applyScreenReport(CloudPrinterStatus& s, const QString& printerSt, const QString& fileName,
                                       const QString& jobStatus)
{
    s.Status = printerSt.toUtf8().toStdString();
    s.JobStatus = jobStatus.toUtf8().toStdString();
    s.GcodeName = fileName.section(QLatin1Char('/'), -1).toUtf8().toStdString();
    s.ErrorCode = 0;
    s.JobErrorCode = 0;
    if (s.GcodeName.empty()) {
        s.JobID.clear();
        s.GcodePath.clear();
    }
    // A report on the job (its state named: printing, paused, its end)
    // names the job's own cloud job, also after a restart resumed it,
    // and none for a job not of the cloud, whatever a download meanwhile
    // left here.
    if (!s.JobStatus.empty()) {
        const std::string own = printer()->lastJobCloudId().toStdString();
        if (own != s.JobID)
            s.GcodePath.clear(); // the model's path was another job's
        s.JobID = own;
    }
}

void PrinterQMCloud::slot_printerReportStatus(int progress, float filament)
{
    if (!m_running || !networkUp())
        return;
    Printer* p = printer();
    const bool quiet = p->isIdle() || p->isCalibrating();
    {
        std::lock_guard<std::mutex> lock(m_statusLock);
        CloudPrinterStatus& s = m_status;
        s.CurTemps[0] = m_extruderCur;
        s.CurTemps[1] = 0;
        s.TargetTemps[0] = m_extruderTarget;
        s.TargetTemps[1] = 0;
        s.PlatformCurTemp = m_platformCur;
        s.PlatformTargetTemp = m_platformTarget;
        if (quiet) {
            s.EstimateTime = 0;
            s.Duration = 0;
            s.PrintProgress = 0;
            s.EstimateLengthRight = 0;
            s.EstimateLengthLeft = 0;
            s.CumulativeFilament = 0;
        } else {
            const double f = progress / 1000.0;
            const int t = m_printTime;
            if (m_gxFile) {
                s.EstimateTime = float(t / 60);
                s.EstimateLengthRight = m_rightEUse;
                s.EstimateLengthLeft = m_leftEUse;
            } else if (progress > 1) {
                s.EstimateTime = float((1000 / progress) / 30);
            }
            s.Duration = int(t * (1 - f) / 60);
            s.PrintProgress = float(f);
            s.CumulativeFilament = filament;
            s.JobID = p->lastJobCloudId().toStdString();
        }
        s.Filament = m_filament;
        s.Door = 0;
    }
    report();
}

void PrinterQMCloud::slot_cloudRegistration(bool st, PrinterInfo_t info)
{
    if (!st)
        return;
    {
        std::lock_guard<std::mutex> lock(m_identityLock);
        m_identity = info;
    }
    cloudRun();
    emit sig_cloudregister_success(true);
}

void PrinterQMCloud::stop()
{
    // At once, on the caller's thread: every transfer of this run (the
    // registration, reports, the status thread's and a download's) is cut
    // at its next progress tick and the front counts as stopped.
    {
        std::lock_guard<std::mutex> lock(m_sleepLock);
        m_stop = true;
    }
    m_sleepWake.notify_all();
    m_client->cancel();
    if (m_running.exchange(false)) {
        if (isDownloading())
            logger()->print(1, "cancelthreadDownloadFile!\n");
        emit sig_updateStatusEnable(false);
    }
    if (onOtherThread()) {
        QMetaObject::invokeMethod(this, "finishStop", Qt::QueuedConnection);
        return;
    }
    finishStop();
}

void PrinterQMCloud::finishStop()
{
    {
        std::lock_guard<std::mutex> lock(m_sleepLock);
        m_stop = true;
    }
    m_sleepWake.notify_all();
    // The registration thread goes first: one that succeeds as the stop
    // comes starts the client's status thread, and the client's thread
    // handle has this one way in at a time. Its transfer is already cut
    // (the client was cancelled) and its wait ends on the stop, so the join
    // is short.
    m_client->cancel();
    if (m_regThread.joinable()) {
        logger()->print(1, "cancelthreadcloudReg\n");
        m_regThread.join();
    }
    // A registration that succeeded while the stop was on its way set the
    // front running: it ends here with the rest.
    m_client->stop(); // no reply can start a download after this
    joinDownload();
    if (m_running.exchange(false))
        emit sig_updateStatusEnable(false);
    // A later start() registers and sets the front up again from scratch:
    // the callbacks and the hub's connections go with this run.
    m_client->setNotifyCallback(nullptr, nullptr);
    m_client->setSnapShotCallback(nullptr, nullptr);
    m_client->setConnectionChangeCallback(nullptr, nullptr);
    m_client->setOnline(false);
    disconnect(printer(), nullptr, this, nullptr);
}
