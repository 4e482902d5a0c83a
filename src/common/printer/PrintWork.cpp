// The print job body (see PrintWork.h). Everything here runs in the job's
// worker thread except the setters and stopPrint, which the GUI thread calls
// while the job runs; those touch only atomics.
#include "PrintWork.h"

#include <chrono>
#include <mutex>
#include <unistd.h>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include "Comm.h"
#include "Config.h"
#include "GxFile.h"
#include "JobFailure.h"
#include "PrintFileHead.h"
#include "PathManager.h"
#include "PowerSavingModeFile.h"
#include "PrintList.h"
#include "Printer.h"
#include "Utils.h"
#include "qmsdk/HostRoot.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace {

Config* config() { return qmsdk::Singleton<Config>::instance(); }
qmsdk::Log* logger() { return qmsdk::Log::instance(); }

QString calibrationZ()
{
    std::lock_guard<std::recursive_mutex> lock(config()->mutex());
    return config()->Z;
}

QString dirOf(const QString& path) { return QFileInfo(path).absoluteDir().absolutePath(); }

} // namespace

PrintWork::PrintWork(Printer* printer, const QString& file)
    : m_printer(printer), m_file(file), m_stop(false), m_jobFlag(false), m_result(0), m_ended(false),
      m_modelTemp(0), m_supportTemp(0), m_paltform(0), m_spareValue(300), m_snapIndex(-1),
      m_levelValue(0.0f), m_jobValue(0)
{
    m_printer->cancelPreheatTimers();
    m_work = m_printer->clearAbortRequest();
    m_printer->endJobStart();
}

void PrintWork::setPrintTemperature(int modelTemp, int supportTemp, int platformTemp)
{
    m_modelTemp = modelTemp;
    m_supportTemp = supportTemp;
    m_paltform = platformTemp;
}

void PrintWork::setLevelValue(float value) { m_levelValue = value; }
void PrintWork::setJobValue(int value) { m_jobValue = value; }
void PrintWork::setSpareValue(int value) { m_spareValue = value; }

void PrintWork::setSnapIndex(int index)
{
    if (index == m_snapIndex)
        return;
    m_snapIndex = index;
    m_printer->notifyPrintingSnap(m_file, index);
}

void PrintWork::stopPrint()
{
    m_stop = true;
    // This job's stop: a job that has ended stops nothing that came after.
    m_printer->stopWork(m_work);
    m_printer->stopPrint();
}

QString PrintWork::file() const { return m_file; }

void PrintWork::print()
{
    m_printer->adoptWork(m_work);
    m_ended = false;
    // A file the job would refuse is refused before anything of it happens;
    // then the job takes its identity before its file is filed (a copy
    // replaces a history file of its name) and before anything heats.
    if (!checkFile() || !acceptJob())
        return;
    addPrintFileToHistoryDir();
    // A stop during the copy ends the job here: nothing heats or moves.
    if (m_stop) {
        logger()->print(2, "job stopped while its file was filed");
        m_result = -1;
        finish(-1);
        return;
    }
    m_printer->setPrintFileName(m_file);
    m_printer->setPrintJobValue(m_jobValue);
    m_snapIndex = -1;
    runFromHeating();
}

bool PrintWork::checkFile()
{
    const JobFailure refused = unprintable(m_file, m_supportTemp);
    if (refused.logged.isEmpty())
        return true;
    logger()->print(3, "%s\n", refused.logged.toUtf8().constData());
    emit sig_errorOccured(-1, refused.shown);
    m_result = -1;
    finish(-1);
    return false;
}

bool PrintWork::acceptJob()
{
    const QString source = qmsdk::hostPath(m_file);
    QFile file(source);
    QString content;
    if (file.open(QIODevice::ReadOnly))
        content = FILESNAMESPACE::jobContent(file, [this] { return m_stop.load(); });
    // A file that cannot be read is the print loop's to refuse, with the
    // system's words.
    if (content.isEmpty())
        return true;
    FILESNAMESPACE::AbortQuitRecord quit;
    FILESNAMESPACE::CPowerAbortQuitFile::instance()->readFile(quit);
    const Printer::JobStart job = m_printer->startJob(qmsdk::printerPath(historyTargetOf(source)), content, quit);
    m_recordsOpen = job.number >= 0;
    if (job.number >= 0)
        return true;
    // A refused power-loss resume has told the operator why (the hub's
    // notice).
    JobFailure failure;
    if (job.contentDiffers)
        failure = JobFailure::of(JobFailure::ContentDiffers);
    else if (job.resume >= 0)
        failure = JobFailure::of(JobFailure::JobNumberNotSaved, {job.why});
    if (!failure.logged.isEmpty()) {
        logger()->print(3, "%s\n", failure.logged.toUtf8().constData());
        emit sig_errorOccured(-1, failure.shown);
    }
    m_result = -1;
    finish(-1);
    return false;
}

QString PrintWork::historyTargetOf(const QString& path)
{
    PathManager* paths = qmsdk::Singleton<PathManager>::instance();
    const QString file = qmsdk::hostPath(path);
    const QString target = paths->historyPath + QDir::separator() + QFileInfo(file).fileName();
    // Never a copy onto itself: a file of the history (or the history copy
    // itself under another path) is filed where it is.
    const QString canonical = QFileInfo(file).canonicalFilePath();
    const bool sameFile = !canonical.isEmpty() && canonical == QFileInfo(target).canonicalFilePath();
    if (dirOf(file) == QDir(paths->historyPath).absolutePath() || sameFile)
        return file;
    return target;
}

void PrintWork::calibrationPrintLine()
{
    m_stop = false;
    m_ended = false;
    if (checkFile())
        runFromHeating();
}

void PrintWork::addPrintFileToHistoryDir()
{
    PathManager* paths = qmsdk::Singleton<PathManager>::instance();
    PrintList* list = qmsdk::Singleton<PrintList>::instance();
    // The resume records hold the printer's own form of the path; the file
    // operations below need the form of this machine.
    m_file = qmsdk::hostPath(m_file);
    const QString fileDir = dirOf(m_file);
    const QString target = historyTargetOf(m_file);
    if (target == m_file) {
        logger()->print(1, "addPrintFileToHistoryDir-->m_file=%s", m_file.toUtf8().constData());
        updateFileAccessTime(m_file, QDateTime::currentSecsSinceEpoch());
        list->moveHistoryFileToFront(m_file);
        emit sig_fileFiled();
        return;
    }
    list->addToHistory(target);
    logger()->print(1, "addPrintFileToHistoryDir-->m_file=%s, fileName = %s", m_file.toUtf8().constData(),
                    target.toUtf8().constData());
    // A large file takes a while: a stop ends the copy between its chunks.
    if (!copyFileReplace(m_file, target, [this] { return m_stop.load(); }))
        return;
    if (fileDir == QDir(paths->queuePath).absolutePath()) {
        removeFileSync(m_file);
        list->removeQueueFile(m_file);
    }
    m_file = target;
    emit sig_fileFiled();
}

JobFailure PrintWork::unprintable(const QString& path, int extruderTemp)
{
    JobFailure none;
    QFile file(qmsdk::hostPath(path));
    if (file.open(QIODevice::ReadOnly) && file.peek(6) == "xgcode") {
        quint32 offset = 0;
        switch (gxGcodeStart(file, file.size(), &offset)) {
        case GxGcodeStart::InHeaderOrImage:
            return JobFailure::of(JobFailure::GxOffsetInImage, {QString::number(offset)});
        case GxGcodeStart::PastEnd:
            return JobFailure::of(JobFailure::GxOffsetPastEnd,
                                  {QString::number(offset), QString::number(file.size())});
        case GxGcodeStart::Ok:
            break;
        }
    }
    // A file that does not open is the job's to refuse, with the system's
    // words.
    if (file.isOpen() && printhead::hasBareCarriageReturns(file.fileName()))
        return JobFailure::of(JobFailure::BareCarriageReturns);
    // Without an extruder temperature the job cannot print and its heating
    // could never end. A platform temperature of 0 is a job printed on the
    // cold platform.
    if (extruderTemp <= 0)
        return JobFailure::of(JobFailure::NoExtruderTemperature);
    return none;
}

void PrintWork::runFromHeating()
{
    const int platform = m_paltform, support = m_supportTemp, model = m_modelTemp;
    m_printer->setStatus(3);
    m_printer->setJobPhase(JobPhase::Heating);
    m_printer->setMotionMode(0);
    logger()->print(1, "m_paltform =%d, m_modelTemp = %d, m_supportTemp= %d", platform, model, support);
    m_printer->heatingDo(2, platform);
    m_printer->heatingDo(0, support);
    emit sig_printHeatingStart();

    if (!waitForTemperatures())
        return;

    bool prePrint;
    {
        std::lock_guard<std::recursive_mutex> lock(config()->mutex());
        prePrint = config()->PrePrint;
    }
    // A resume prints over the part: no levelling first.
    const bool resume = m_printer->startedJobResumes() || m_printer->abortQuitFlag();
    if (prePrint && !resume) {
        m_result = m_printer->autoLevel(0.0f);
        if (m_result < 0) {
            finish(m_result);
            return;
        }
    }
    if (!waitExtruderStable())
        return;
    printSingle();
}

bool PrintWork::waitForTemperatures()
{
    // A heater that cannot reach its target (a broken heater or sensor, a
    // board that does not heat) is the board watch's to judge, as every
    // heater with a target is: its verdict ends the job (the hub's abort),
    // and so does any other verdict on a board the job cannot trust.
    while (!m_stop && !m_printer->abortFlag()) {
        const int ec = m_printer->currentTemperature(0), et = m_printer->targetTemperature(0);
        const int pc = m_printer->currentTemperature(2), pt = m_printer->targetTemperature(2);
        const bool extruderReady = et > 0 && ec >= et - 2;
        const bool platformReady = m_paltform <= 0 || (pt > 0 && pc >= pt - 2);
        if (extruderReady && platformReady)
            return true;
        usleep(100000);
    }
    logger()->print(2, "heating abort------------>");
    m_result = -1;
    finish(-1);
    return false;
}

bool PrintWork::waitExtruderStable()
{
    if (m_stop) {
        m_result = -1;
        finish(-1);
        return false;
    }
    logger()->print(1, "waitExtruderStable");
    emit sig_printStart();
    return true;
}

void PrintWork::printSingle()
{
    m_printer->setPrintJobFlag(m_jobFlag);
    m_recordsOpen = false; // the loop's end ends them
    m_result = m_printer->printFile(m_file, [this] { return m_stop.load(); });
    if (m_result < 0) {
        const QString failure = m_printer->jobFileFailure();
        if (!failure.isEmpty())
            emit sig_errorOccured(-1, failure);
        finish(m_result);
        return;
    }
    if (!waitZAxisHome()) {
        // The board was judged, or went silent, while the head parked: the
        // print is whole, its end is not, and the job does not end as a
        // plain success. This is the one telling of it, in the words of its
        // kind.
        const bool heaterFault = m_printer->boardLoss() == Printer::BoardFault;
        const JobFailure failure = JobFailure::of(heaterFault ? JobFailure::ParkCutByHeaterFault : JobFailure::ParkCut);
        logger()->print(3, "%s\n", failure.logged.toUtf8().constData());
        emit sig_errorOccured(-1, failure.shown);
        m_result = -1;
    }
    m_printer->clearPresetTemperatures();
    finish(m_result);
}

bool PrintWork::waitZAxisHome()
{
    m_printer->setJobParks(true);
    emit sig_printEndHome();
    QString zText, xText;
    {
        std::lock_guard<std::recursive_mutex> lock(config()->mutex());
        zText = config()->Z;
        xText = config()->X;
    }
    QStringList lift;
    if (zText.toFloat() > 550.0f)
        lift << "G1 Z" + zText + " F800";
    lift << "G1 X" + xText + " F4800";
    // A stop, the board's verdict (the hub's abort), or the old limit of
    // two minutes for each part, ends the wait.
    const auto started = std::chrono::steady_clock::now();
    bool timedOut = false;
    const auto over = [&] {
        timedOut = timedOut || std::chrono::steady_clock::now() - started > std::chrono::seconds(120);
        return timedOut || m_stop.load() || m_printer->abortFlag();
    };
    const bool parked = parkMoves(lift, over) && parkMoves({QStringLiteral("G1 Y173 F4800")}, over);
    if (timedOut)
        logger()->print(1, "waitZAxisHome->time out = %d", 1200);
    if (m_stop.load())
        return true;
    if (!parked && !m_printer->jobLostBoard())
        logger()->print(3, "the end's park could not be proven run: the head is not moved further\n");
    return parked && !m_printer->jobLostBoard();
}

// Sent, then parked once the board, asked after the moves were written,
// holds nothing and stands still (the poller's "not moving" may be a report
// on the job's last move, from before the park); a question left unanswered
// is asked again. A board that hangs drops what reaches it meanwhile and
// then stands just as still: the moves count as run only when no loss was
// heard and no question went unanswered between their sending and that
// still. Else they go again (absolute moves: twice ends where once does),
// three times in all.
bool PrintWork::parkMoves(const QStringList& moves, const std::function<bool()>& over)
{
    Comm& comm = *m_printer->link();
    const int kTries = 3;
    for (int tries = 1;; ++tries) {
        const quint64 losses = m_printer->boardInterruptions();
        const quint64 lineLosses = comm.lineLosses(); // lines the board's count shows it never took
        const quint64 owedFrom = comm.firstOwedQuestion();
        // A move the link refused did not go: the round proves nothing, and
        // never counts as parked.
        bool refused = false;
        for (const QString& move : moves)
            refused = m_printer->sendHcCmd(move) != 0 || refused;
        while (!over() && !Printer::waitStillAfterLines(comm, over))
            usleep(100000);
        const quint64 upTo = Printer::settleQuestions(comm, over);
        if (over())
            return false;
        if (!refused && m_printer->boardInterruptions() == losses && !comm.silentBetween(owedFrom, upTo)
            && comm.lineLosses() == lineLosses)
            return true;
        logger()->print(3, "%s as the park went (%s): %s\n",
                        refused ? "the link refused a move" : "the board was silent",
                        moves.join(QStringLiteral(", ")).toUtf8().constData(),
                        tries < kTries ? "sent again" : "not proven");
        if (tries >= kTries)
            return false;
        // The still asked again as its answer came settles first: it is no
        // silence of the next round.
        Printer::settleQuestions(comm, over);
    }
}

void PrintWork::slot_deleteLater()
{
    // A job's park ended it already; a levelling run's thread ends here.
    if (m_ended)
        return;
    logger()->print(1, "PrintWork--->slot_deleteLater");
    m_printer->sendHcCmd("G1 Y173 F4800");
    m_printer->clearPresetTemperatures();
    finish(m_result);
}

void PrintWork::slot_autoLevel()
{
    m_printer->adoptWork(m_work);
    m_result = m_printer->autoLevel(m_levelValue);
    emit sig_printWorkDelete(m_result, calibrationZ());
}

void PrintWork::finish(int code)
{
    if (m_ended.exchange(true))
        return;
    // No ask of the work outlives it: a pause left standing would refuse
    // every paced line of the next work.
    m_printer->endJobAsks();
    // Ended before its print loop (stopped while its file was filed or while
    // it heated): its records say no more than that it ran, and end with it,
    // as the loop's end would (a job that lost its board keeps them).
    if (m_recordsOpen && !m_printer->jobKeepsRecords()) {
        if (config()->value(&Config::PowerOff))
            m_printer->savePowerOffState(0, 0, 0, QString());
        m_printer->setAbortQuitFlag(false);
    }
    m_recordsOpen = false;
    m_printer->setJobParks(false);
    m_printer->endJobStart();
    m_printer->heatingDo(0, 0);
    m_printer->setPrintSpeed(100);
    int heatMin;
    {
        std::lock_guard<std::recursive_mutex> lock(config()->mutex());
        heatMin = config()->PlatformHeatMin;
    }
    if (code == 0 && heatMin > 0) {
        m_printer->heatingDo(2, m_paltform);
        m_printer->setPreheatFlags(2, 1, 1);
    } else {
        m_printer->setPreheatFlags(2, 0, 0);
        m_printer->heatingDo(2, 0);
    }
    m_printer->setMotionMode(0);
    emit sig_printWorkDelete(m_result, calibrationZ());
}
