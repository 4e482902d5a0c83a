// The print status screen (see MainWidget.h). Everything here runs on the GUI
// thread; the job's and the print loop's signals arrive queued.
#include "MainWidget.h"

#include <cstring>
#include <QFileInfo>
#include <QFutureInterface>
#include <QFutureWatcher>
#include <QRegularExpression>
#include <QThreadPool>
#include <QTimer>

#include "CameraMjpgStreamer.h"
#include "Config.h"
#include "HeatingProgressItem.h"
#include "ImageItem.h"
#include "JobFailure.h"
#include "PopupManager.h"
#include "PowerSavingModeFile.h"
#include "PrintLoopHold.h"
#include "PrintProgressBar.h"
#include "PrintWork.h"
#include "Printer.h"
#include "TextItem.h"
#include "Utils.h"
#include "printTotalminutesFile.h"
#include "qmsdk/HostRoot.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace {

Printer* printer() { return qmsdk::Singleton<Printer>::instance(); }
PopupManager* popups() { return qmsdk::Singleton<PopupManager>::instance(); }
Config* config() { return qmsdk::Singleton<Config>::instance(); }
qmsdk::Log* logger() { return qmsdk::Log::instance(); }

struct Switches {
    bool powerOff, printingPowerOff, filamentR, camera, cameraVideo;
    QString delayInterval;
};

Switches switches()
{
    Config* cfg = config();
    std::lock_guard<std::recursive_mutex> lock(cfg->mutex());
    return Switches{cfg->PowerOff, cfg->PrintingPowerOff, cfg->FilamentR, cfg->Camera, cfg->CamearVideo,
                    cfg->DelayInterval};
}

// A temperature from a record or a popup into the screen's 16-bit targets.
uint16_t toTarget(int value)
{
    return uint16_t(qBound(0, value, 0xffff));
}

int percentOf(int current, int target)
{
    return target < 1 ? 0 : current * 100 / target;
}

// Fields of a board status text cut at blanks and colons.
QStringList statusFields(const QString& text)
{
    static const QRegularExpression separators(QStringLiteral("[ :]"));
    return text.split(separators, Qt::SkipEmptyParts);
}

// A job's picture directory is named after its file; only a plain name may
// name one, so that a file called ".gx" or "..gx" never points at the
// camera directory or its parent.
bool isPlainName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/'));
}

TextItem* makeText(QGraphicsItem* parent, int x, int y, int w, int h, int align, const QString& text = QString())
{
    TextItem* item = new TextItem(text, parent);
    item->setPos(x, y);
    item->setSize(w, h);
    item->setFont(18, false);
    item->setAlignment(align);
    return item;
}

ImageItem* makeImage(QGraphicsItem* parent, int x, int y, const QString& normal, const QString& pressed = QString())
{
    ImageItem* item = new ImageItem(normal, pressed, QString(), parent);
    item->setPos(x, y);
    return item;
}

} // namespace

MainWidget::MainWidget(QString fileName, QGraphicsItem* parent)
    : BaseWidget(WIDGET_PRINT, QString(), parent), m_fileName(fileName)
{
    // Kept first: the job reads the file's head, homes and files it later.
    m_fileKept.keep(qmsdk::hostPath(fileName));
    memset(&m_gxHeader, 0, sizeof m_gxHeader);
    Printer* p = printer();
    p->setStatus(2);
    p->setJobPhase(JobPhase::Preparing);
    // The job's reports name its cloud job from the first on.
    p->prepareJobCloudId(fileName);
    initUi();
    initConnections();
    p->setPrintFileName(fileName);
    p->clearPresetTemperatures();
    QTimer::singleShot(10, this, SLOT(slot_checkResume()));
    logger()->print(1, "Construct MainWidget fileName %s", fileName.toUtf8().constData());
}

MainWidget::~MainWidget()
{
    if (!m_jobEnded) {
        // The screen goes with its job unfinished (the window's teardown on a
        // stop signal): whatever the job's stage (filing its file, heating,
        // homing, printing, paused, resuming) it stops on the board and its
        // heaters go off.
        Printer* p = printer();
        if (m_printWork)
            m_printWork->stopPrint();
        else
            p->stopPrint();
        p->heatingDo(0, 0);
        p->heatingDo(2, 0);
    }
    endJob();
    logger()->print(1, "Destruct MainWidget");
}

// Everything the job leaves behind is done here, once, at the moment the job
// ends (aborted, finished, or the screen going with it): the screen is
// deleted later, when a new job may already own the printer, so nothing of
// this one may run after that (no stop, no homing, no idle status over it).
void MainWidget::endJob()
{
    if (m_jobEnded)
        return;
    m_jobEnded = true;
    m_fileKept.release();
    Printer* p = printer();
    // No report, answer or job signal reaches this screen any more.
    disconnect(p, nullptr, this, nullptr);
    disconnect(popups(), nullptr, this, nullptr);
    if (m_printWork) {
        // Should the screen go with a job still running, at any stage, the
        // job is stopped, or the wait below would last as long as the job;
        // stopped, the job's thread ends within a chunk of its copy or a
        // turn of its waits.
        if (m_workThread.isRunning())
            m_printWork->stopPrint();
        disconnect(m_printWork, nullptr, this, nullptr);
        m_printWork->deleteLater();
        m_printWork = nullptr;
        m_workThread.quit();
        m_workThread.wait();
    } else if (!m_workThread.isRunning() && !m_workThread.isFinished()) {
        // Ended before its thread began (homing, reading the file's head):
        // the targets set for it go back to 0 here, nowhere else (a job
        // that ran has set its own on its way out).
        p->heatingDo(0, 0);
        p->heatingDo(2, 0);
    }
    // The job's asks end with it, before its closing lines: a pause left
    // standing would refuse them, and every paced line after them.
    p->endJobAsks();
    for (QTimer** timer : {&m_coolingTimer, &m_buildTimer}) {
        if (*timer) {
            (*timer)->stop();
            (*timer)->deleteLater();
            *timer = nullptr;
        }
    }
    // A job that lost its board or failed on its file keeps its resume
    // records and Z offset.
    const bool keepRecords = m_refusedBeforeStart || p->jobKeepsRecords();
    if (switches().powerOff && !keepRecords)
        p->savePowerOffState(0, 0, 0, QString());
    if (m_abortedWithJob) {
        p->stopPrint();
        p->sendHcCmd(QStringLiteral("M652"));
        p->sendHcCmd(QStringLiteral("G28 Z"));
    } else {
        p->sendHcCmd(QStringLiteral("M18"));
    }
    if (!keepRecords) {
        p->setAbortQuitFlag(false);
        p->setZCompensation(0);
        p->setFanSpeed(0);
    } else {
        p->leaveAbortQuitRecord();
    }
    p->setPrintProgress(0);
    p->sendHcCmd(QStringLiteral("M107"));
    p->setStatus(1);
    p->setMotionMode(0);
    p->reportQMCloudStatus(QStringLiteral("ready"), QString(), QString());
    p->setPolarPrintState(0);
}

void MainWidget::refresh() {}

// ---------------------------------------------------------------- layout

void MainWidget::initUi()
{
    removeItem(m_backButton);
    m_backButton = nullptr;
    removeItem(m_title);
    m_title = nullptr;

    m_statusText = makeText(this, 30, 6, 280, 48, 0x81, tr("preparing"));
    m_fileNameText = makeText(this, 300, 0, 400, 60, 0x84);
    m_fileNameText->setElided(true);
    m_infoButton = makeImage(this, 920, 0, QStringLiteral(":/icon/print_info"), QStringLiteral(":/icon/print_info_press"));
    m_infoButton->setVisible(false);
    m_abortButton = makeImage(this, 70, 190, QStringLiteral(":/icon/abort"), QStringLiteral(":/icon/abort_press"));
    m_thumbnail = new ImageItem(this);
    m_thumbnail->setPos(180, 110);
    m_thumbnail->setPressDisabled(true);
    m_pauseButton = makeImage(this, 440, 190, QStringLiteral(":/icon/pause_disable"), QStringLiteral(":/icon/pause_disable"));
    m_pauseButton->setEnabled(false);
    m_percentText = makeText(this, 60, 330, 120, 60, 0x81, progressText(0));
    m_timeText = makeText(this, 170, 330, 360, 60, 0x82);
    m_progressBar = new PrintProgressBar(this);
    m_progressBar->setPos(60, 392);
    m_progressBar->setProgress(0);
    m_extruderIcon = makeImage(this, 686, 120, QStringLiteral(":/icon/temp_extruder"));
    m_extruderIcon->setPressDisabled(true);
    m_platformIcon = makeImage(this, 866, 120, QStringLiteral(":/icon/temp_platform"));
    m_platformIcon->setPressDisabled(true);
    m_extruderRing = new HeatingProgressItem(this);
    m_extruderRing->setPos(656, 170);
    m_platformRing = new HeatingProgressItem(this);
    m_platformRing->setPos(836, 170);
    m_filamentIcon = makeImage(this, 686, 318, QStringLiteral(":/icon/filament"));
    m_filamentIcon->setPressDisabled(true);
    m_filamentText = makeText(this, 606, 360, 200, 48, 0x84);
    m_layerIcon = makeImage(this, 866, 318, QStringLiteral(":/icon/layer"));
    m_layerIcon->setPressDisabled(true);
    m_layerText = makeText(this, 786, 360, 200, 48, 0x84);
}

void MainWidget::initConnections()
{
    for (QObject* button : {static_cast<QObject*>(m_infoButton), static_cast<QObject*>(m_abortButton),
                            static_cast<QObject*>(m_pauseButton), static_cast<QObject*>(m_extruderRing),
                            static_cast<QObject*>(m_platformRing)})
        connect(button, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
    Printer* p = printer();
    connect(p, SIGNAL(sig_printerStatusChanged(MyPrinterStatus, MyPrinterStatus)), this,
            SLOT(slot_printerStatusChanged(MyPrinterStatus, MyPrinterStatus)));
    connect(p, SIGNAL(sig_printerTemperatureChanged(TemperatureModule, int, int)), this,
            SLOT(slot_printerTemperatureChanged(TemperatureModule, int, int)));
    connect(p, SIGNAL(sig_printerBoardLost(int)), this, SLOT(slot_printerBoardLost(int)));
    connect(p, SIGNAL(sig_printerBoardAnswering(bool)), this, SLOT(slot_printerBoardAnswering(bool)));
}

void MainWidget::setPauseButton(const QString& pixmap, bool enabled)
{
    m_pauseButton->setPixmaps(pixmap, QString(), QString());
    m_pauseButton->setEnabled(enabled);
}

bool MainWidget::isGxJob() const
{
    return printhead::isGxPath(m_fileName);
}

// ------------------------------------------------------------- job start

int MainWidget::parseFileHead(const QString& path, JobHead& head)
{
    printhead::HeadLines lines;
    if (!lines.open(path))
        return 0;
    int m104Lines = 0;
    QString line;
    for (int n = 1; lines.next(line); ++n) {
        if (line.contains(QLatin1String(";right_extruder_material:")))
            head.material = printhead::colonValue(line);
        // Only the first two temperature lines of the head are the job's;
        // later ones belong to its print moves.
        uint16_t value = 0;
        bool left = false;
        if (m104Lines < 2 && printhead::extruderTemperature(line, 320, value, left)) {
            ++m104Lines;
            (left ? head.leftTemp : head.extruderTemp) = value;
        }
        if (line.contains(QLatin1String("M140")))
            head.platformTemp = printhead::temperatureValue(line, 120);
        if (printhead::isLayerCountLine(line) || n == 101)
            return printhead::layerCountValue(line);
    }
    return 0;
}

void MainWidget::slot_returnHome()
{
    if (m_jobEnded)
        return;
    Printer* p = printer();
    const bool abortQuit = p->abortQuitFlag();
    if (!abortQuit)
        p->stopPrint();
    loadJobInfo();
    // A resume is the cut job: it heats to what its record says, whatever
    // the file's head gives (a head may name its temperatures after the
    // layer count, where the head reader stops).
    FILESNAMESPACE::PowerOffRecord record;
    const bool powerLossResume = !abortQuit && switches().powerOff && p->powerOffResumeGrantedFor(m_fileName);
    if (abortQuit || powerLossResume) {
        FILESNAMESPACE::CPowerSavingModeFile::instance()->readFile(record);
        // The abort-quit resume heats to the power-loss record only when its
        // cut job left it; else to the file's own temperatures.
        FILESNAMESPACE::AbortQuitRecord quit;
        if (abortQuit)
            FILESNAMESPACE::CPowerAbortQuitFile::instance()->readFile(quit);
        if (abortQuit && !Printer::powerOffRecordOfCutJob(record, quit))
            record = FILESNAMESPACE::PowerOffRecord();
        if (record.TempRight > 0) {
            m_head.extruderTemp = toTarget(record.TempRight);
            m_extruderRing->setTargetTemp(m_head.extruderTemp);
        }
        if (record.TempPlat > 0 || (abortQuit && record.TempRight > 0)) {
            m_head.platformTemp = toTarget(record.TempPlat);
            m_platformRing->setTargetTemp(m_head.platformTemp);
        }
    }
    // A file the job would refuse is refused now, before anything of it
    // heats or moves (a resume's too: it heats and homes before its job).
    const JobFailure refused = PrintWork::unprintable(m_fileName, m_head.extruderTemp);
    if (!refused.logged.isEmpty()) {
        logger()->print(2, "the job of %s is refused before it starts: %s", m_fileName.toUtf8().constData(),
                        refused.logged.toUtf8().constData());
        slot_printWorkError(-1, refused.shown);
        m_refusedBeforeStart = true;
        endJob();
        leaveScreen();
        return;
    }
    p->heatingDo(0, m_head.extruderTemp);
    p->heatingDo(2, m_head.platformTemp);
    if (p->heatingRefused()) {
        // The heaters are at fault (the window says so): the job's targets
        // were refused, and nothing of it homes or heats.
        logger()->print(2, "the job of %s ends before it homes: heating is refused", m_fileName.toUtf8().constData());
        endJob();
        leaveScreen();
        return;
    }
    p->reportQMCloudStatus(QStringLiteral("busy"), m_fileName, QStringLiteral("printing"));
    p->setMotionMode(4);

    if (abortQuit) {
        // A job the program's own end cut: the board may have restarted
        // while the program was down (unhomed, its moves lost), and nothing
        // tells. It resumes as a job cut by a power failure does: heated,
        // homed, and the loop brings the head back onto the part.
        m_statusText->setText(tr("Resuming..."));
        setPauseButton(QStringLiteral(":/icon/pause_disable"), false);
        slot_checkTemp();
        return;
    }
    if (!switches().powerOff) {
        startHoming();
        return;
    }
    m_pauseButton->setEnabled(false);
    // Only the resume the operator granted resumes; any other job is new.
    if (!powerLossResume) {
        startHoming();
        return;
    }
    // A job cut by a power failure: the head comes down only onto a hot
    // nozzle, so the extruder heats first.
    if (record.TempRight > 0)
        p->setPresetTemperature(0, m_head.extruderTemp);
    if (record.TempPlat > 0)
        p->setPresetTemperature(2, m_head.platformTemp);
    m_statusText->setText(tr("heating"));
    slot_checkTemp();
}

// A resume goes on only on the file its record names, compared before
// anything heats or moves, and only at a line that file has. The comparison
// reads the whole file, which the GUI thread never waits for: it runs on a
// worker of the global pool, and its answer comes back queued through a
// watcher the screen owns, so a screen deleted meanwhile hears nothing of it.
void MainWidget::slot_checkResume()
{
    if (m_jobEnded)
        return;
    const std::function<ResumeFinding()> check = resumeCheck();
    const bool abortQuit = printer()->abortQuitFlag();
    if (!check) {
        slot_returnHome();
        return;
    }
    logger()->print(1, "the resume of %s compares its file with its record", m_fileName.toUtf8().constData());
    QFutureInterface<ResumeFinding> answer;
    answer.reportStarted();
    auto* watcher = new QFutureWatcher<ResumeFinding>(this);
    connect(watcher, &QFutureWatcher<ResumeFinding>::finished, this, [this, watcher, abortQuit] {
        const ResumeFinding found = watcher->future().resultCount() > 0 ? watcher->result() : ResumeFinding();
        watcher->deleteLater();
        resumeChecked(abortQuit, found);
    });
    watcher->setFuture(answer.future());
    QThreadPool::globalInstance()->start([answer, check]() mutable {
        const ResumeFinding found = check();
        answer.reportResult(found);
        answer.reportFinished();
    });
}

// The check a resume's file must pass (a finding of 0: it may go on), to be
// run off the GUI thread; none for a new job. It takes copies of what it
// reads, the records read here.
std::function<MainWidget::ResumeFinding()> MainWidget::resumeCheck() const
{
    Printer* p = printer();
    if (p->abortQuitFlag()) {
        FILESNAMESPACE::AbortQuitRecord quit;
        FILESNAMESPACE::CPowerAbortQuitFile::instance()->readFile(quit);
        if (qmsdk::printerPath(qmsdk::hostPath(quit.FileName)) != qmsdk::printerPath(qmsdk::hostPath(m_fileName)))
            return {}; // not the record's file: the job is a new one (the job's start decides)
        const QString content = quit.Content;
        const QString file = qmsdk::hostPath(m_fileName);
        const QString recordFile = qmsdk::hostPath(QStringLiteral("/data/abortQuit"));
        const qint64 line = quit.LineNum.toLongLong();
        return [content, file, recordFile, line] {
            ResumeFinding found;
            found.line = line;
            found.problem = Printer::resumeFileProblem(content, file, recordFile, line, true, &found.lines);
            return found;
        };
    }
    bool powerOff, cutJobRunning;
    {
        Config* cfg = config();
        std::lock_guard<std::recursive_mutex> lock(cfg->mutex());
        powerOff = cfg->PowerOff;
        cutJobRunning = cfg->PrintingPowerOff;
    }
    if (!powerOff || !cutJobRunning || !p->powerOffResumeGrantedFor(m_fileName))
        return {}; // a job the operator started: a fresh job
    FILESNAMESPACE::PowerOffRecord record;
    FILESNAMESPACE::CPowerSavingModeFile::instance()->readFile(record);
    const QString file = m_fileName;
    return [p, record, file] {
        ResumeFinding found;
        found.line = record.LineNum.toLongLong();
        found.problem = p->powerOffResumeProblem(record, file, true, &found.lines);
        return found;
    };
}

void MainWidget::resumeChecked(bool abortQuit, const ResumeFinding& found)
{
    if (m_jobEnded)
        return;
    if (found.problem == 0 && abortQuit)
        askBoardBeforeResume();
    else if (found.problem == 0)
        slot_returnHome();
    else if (abortQuit)
        refuseAbortQuitFile(found);
    else
        refuseUnfoundResume(found);
}

JobFailure MainWidget::pastEndFailure(const ResumeFinding& found)
{
    return JobFailure::of(JobFailure::ResumePastEnd, {QString::number(found.line), QString::number(found.lines)});
}

// The program died with the job on the board, which may have kept its
// power: its homing, its place just over the part, a pause, a run-out. What
// it holds is asked before anything heats or moves, and decides once.
void MainWidget::askBoardBeforeResume()
{
    Printer* p = printer();
    connect(p, SIGNAL(sig_boardHolding(quint64, qint64, bool, bool)), this,
            SLOT(slot_boardHolding(quint64, qint64, bool, bool)), Qt::UniqueConnection);
    m_boardHolding = p->askBoardHolding();
}

void MainWidget::slot_boardHolding(quint64 ticket, qint64 line, bool runout, bool answered)
{
    if (ticket != m_boardHolding || m_jobEnded)
        return;
    Printer* p = printer();
    disconnect(p, SIGNAL(sig_boardHolding(quint64, qint64, bool, bool)), this,
               SLOT(slot_boardHolding(quint64, qint64, bool, bool)));
    if (runout && switches().filamentR) {
        // Printing on would lay nothing: the job waits for the operator,
        // with nothing heated or moved, until filament is loaded.
        logger()->print(2, "the resume of %s waits: the board reports its filament run out",
                        m_fileName.toUtf8().constData());
        m_statusText->setText(tr("Paused"));
        popups()->popupToMainWindow(POPUP_QUESTION, tr("Warning"),
                                    tr("The filament ran out. Load filament, then continue printing?"));
        connect(popups(), SIGNAL(sig_popupClose(PopupCloseType, int, QString)), this,
                SLOT(slot_runoutAnswered(PopupCloseType, int, QString)));
        return;
    }
    logger()->print(1, "the resume of %s: the board's line %lld%s", m_fileName.toUtf8().constData(),
                    static_cast<long long>(line), answered ? "" : " (the board did not answer)");
    p->setQuitBoardLine(answered ? line : -1);
    // Whether the board kept its homing its answers cannot tell: the head
    // goes up clear of the part before it heats, homes or moves across.
    p->liftClear();
    slot_returnHome();
}

void MainWidget::slot_runoutAnswered(PopupCloseType type, int, QString)
{
    disconnect(popups(), SIGNAL(sig_popupClose(PopupCloseType, int, QString)), this,
               SLOT(slot_runoutAnswered(PopupCloseType, int, QString)));
    if (m_jobEnded)
        return;
    if (type == POPUP_CLOSE_YES) {
        askBoardBeforeResume(); // the sensor is asked again: loaded, or the question again
        return;
    }
    printer()->refuseAbortQuitResume(m_fileName, QStringLiteral("the filament has run out"));
    logger()->print(2, "the job of %s is not resumed: the filament has run out", m_fileName.toUtf8().constData());
    m_refusedBeforeStart = true;
    endJob();
    leaveScreen();
}

// The abort-quit resume of a file that no longer holds the recorded job
// (another model put in its place while the program was down), or has no
// line of the record's number, is refused before anything heats or moves;
// the record stays.
void MainWidget::refuseAbortQuitFile(const ResumeFinding& found)
{
    Printer* p = printer();
    const JobFailure failure =
        found.problem == PowerLossPastEnd ? pastEndFailure(found) : JobFailure::of(JobFailure::ContentDiffers);
    p->refuseAbortQuitResume(m_fileName, failure.logged);
    logger()->print(2, "the job of %s is refused before it starts: %s", m_fileName.toUtf8().constData(),
                    failure.logged.toUtf8().constData());
    slot_printWorkError(-1, failure.shown);
    m_refusedBeforeStart = true;
    endJob();
    leaveScreen();
}

// The cut job the operator chose to resume (the configuration or the record
// names it) resumes at its recorded line or not at all: a record without a
// line, of another job, or of a line its file does not have, must not turn
// it into a fresh start on top of the part. Nothing heats or moves; the
// screen leaves and the record stays.
void MainWidget::refuseUnfoundResume(const ResumeFinding& found)
{
    Printer* p = printer();
    logger()->print(2, "resume of %s refused", m_fileName.toUtf8().constData());
    p->heatingDo(0, 0);
    // The window's notice names no numbers: this one, told as the job would
    // tell it, names the line and the file's lines, and the log names them too.
    const bool pastEnd = found.problem == PowerLossPastEnd;
    p->refusePowerOffResume(found.problem, pastEnd ? pastEndFailure(found).logged : QString());
    if (pastEnd)
        slot_printWorkError(-1, pastEndFailure(found).shown);
    p->setStatus(1); // idle again: the screen may go
    leaveScreen();
}

void MainWidget::slot_checkTemp()
{
    if (m_jobEnded)
        return;
    if (printer()->currentTemperature(0) > 150)
        startHoming();
    else
        QTimer::singleShot(500, this, SLOT(slot_checkTemp()));
}

void MainWidget::startHoming()
{
    // The job starts once this very G28 has been sent and executed, however
    // long it waits for the ready line; no earlier "not homing" report counts.
    Printer* p = printer();
    connect(p, SIGNAL(sig_ownHomingDone(quint64, bool)), this, SLOT(slot_homingDone(quint64, bool)),
            Qt::UniqueConnection);
    m_homingLossesBefore = p->boardInterruptions();
    p->setJobPhase(JobPhase::Homing);
    m_homing = p->homeAndReport();
}

void MainWidget::slot_homingDone(quint64 ticket, bool done)
{
    if (ticket != m_homing || m_jobEnded)
        return;
    Printer* p = printer();
    if (!done && p->boardInterruptions() == m_homingLossesBefore)
        return; // stopped, not lost: whoever stopped it ends the job
    if (!done) {
        // A homing the board never confirmed (each G28 met a loss) leaves
        // the job nothing to print on: it ends here, with its heaters off,
        // rather than wait in its homing for good. A verdict that stopped it
        // is the window's to tell.
        disconnect(p, SIGNAL(sig_ownHomingDone(quint64, bool)), this, SLOT(slot_homingDone(quint64, bool)));
        logger()->print(2, "the job of %s ends: its homing was not confirmed", m_fileName.toUtf8().constData());
        const int loss = p->boardLoss();
        if (loss == Printer::BoardFine || loss == Printer::BoardLinkLost)
            slot_printWorkError(-1, tr("The axes could not be homed: the motion board did not confirm its homing. "
                                       "The work was ended and the heaters switched off."));
        endJob();
        leaveScreen();
        return;
    }
    p->setMovingFlags(false);
    disconnect(p, SIGNAL(sig_ownHomingDone(quint64, bool)), this, SLOT(slot_homingDone(quint64, bool)));
    p->askPosition();
    connect(p, SIGNAL(sig_printerxyzCoordinate(QString)), this, SLOT(slot_getCurAxisCoordinate(QString)),
            Qt::UniqueConnection);
    if (!m_abortedWithJob)
        slot_creatorPrintWork();
}

void MainWidget::clearJobPictures()
{
    if (printer()->abortQuitFlag())
        return;
    const QString name = QFileInfo(m_fileName).completeBaseName().trimmed();
    if (!isPlainName(name) || CameraMjpgStreamer::isReservedFolder(name))
        return;
    const QString dir = qmsdk::hostPath(QStringLiteral("/data/camera/jpeg/") + name);
    if (pathExists(dir))
        removeDirRecursively(dir);
}

void MainWidget::slot_creatorPrintWork()
{
    if (m_jobEnded)
        return;
    if (m_printWork)
        return;
    Printer* p = printer();
    if (!p->powerOffResumeGrantedFor(m_fileName))
        clearJobPictures();
    m_printWork = new PrintWork(p, qmsdk::hostPath(m_fileName));
    m_printWork->setPrintTemperature(m_head.leftTemp, m_head.extruderTemp, m_head.platformTemp);
    m_printWork->moveToThread(&m_workThread);
    m_infoButton->setVisible(true);
    connect(m_printWork, SIGNAL(sig_printStart()), this, SLOT(slot_startPrint()));
    connect(m_printWork, SIGNAL(sig_printWorkDelete(int, QString)), this, SLOT(slot_printWorkDelete(int, QString)));
    connect(m_printWork, SIGNAL(sig_errorOccured(int, QString)), this, SLOT(slot_printWorkError(int, QString)));
    connect(m_printWork, SIGNAL(sig_printEndHome()), this, SLOT(slot_printEndHome()));
    connect(m_printWork, SIGNAL(sig_fileFiled()), this, SLOT(slot_fileFiled()));
    // Progress and layers are the loop's, which starts in the job's thread
    // right after the queued print start: taken from here on, so that the
    // first layers are not lost before slot_startPrint runs.
    connect(p, SIGNAL(sig_printProgressChanged(int)), this, SLOT(slot_printProgressChanged(int)),
            Qt::UniqueConnection);
    connect(p, SIGNAL(sig_prinerCurrLayer(int, int)), this, SLOT(slot_prinerCurrLayer(int, int)),
            Qt::UniqueConnection);
    connect(&m_workThread, SIGNAL(started()), m_printWork, SLOT(print()));
    // The job closes itself at its end; this only catches a thread that ends
    // without that (PrintWork runs its end once either way).
    connect(&m_workThread, SIGNAL(finished()), m_printWork, SLOT(slot_deleteLater()));
    m_workThread.setObjectName(QStringLiteral("print job"));
    m_workThread.start(QThread::InheritPriority);
}

void MainWidget::slot_fileFiled()
{
    m_fileKept.release();
}

void MainWidget::loadJobInfo()
{
    const QString hostFile = qmsdk::hostPath(m_fileName);
    QPixmap thumb;
    if (isGxJob())
        thumb = loadGxThumbnail(hostFile, 220, 220);
    if (thumb.isNull())
        thumb = loadScaledPixmap(iconResourcePath(QStringLiteral("fileBig_g")), 220, 220);
    m_thumbnail->setPixmaps(thumb, QPixmap(), QPixmap());

    const bool headerRead = readGxHeader(hostFile, &m_gxHeader) >= 0;
    Printer* p = printer();
    p->notifyPrintFileInfo(float(m_gxHeader.LeftEUse), float(m_gxHeader.RightEUse), headerRead,
                           int(m_gxHeader.printTime));
    m_layerCount = parseFileHead(m_fileName, m_head);

    showHeater(m_extruderRing, p->currentTemperature(0), m_head.extruderTemp);
    showHeater(m_platformRing, p->currentTemperature(2), m_head.platformTemp);

    m_layerText->setText(isGxJob() ? QStringLiteral("0/") + QString::number(m_layerCount) : QStringLiteral("0"));
    m_fileNameText->setText(QFileInfo(m_fileName).completeBaseName());
    m_filamentText->setText(m_head.material);
    popups()->closePopup(POPUP_CLOSE_RIGHT, 0, QString());
    if (m_gxHeader.printTime != 0)
        m_timeText->setText(tr("Remain Time: ") + formatDuration(m_gxHeader.printTime));
    else
        m_timeText->setText(tr("Build Time: ") + formatDuration(0));
}

// ------------------------------------------------------------ the job runs

void MainWidget::slot_startPrint()
{
    setPauseButton(QStringLiteral(":/icon/pause_press"), true);
    m_progressBar->setProgress(0);
    Printer* p = printer();
    p->markPrintStartTime();
    if (!m_buildTimer) {
        m_elapsed = 0;
        m_buildTimer = new QTimer(this);
        connect(m_buildTimer, SIGNAL(timeout()), this, SLOT(slot_showPrintTime()));
        m_buildTimer->start(60000);
    }
    connect(p, SIGNAL(sig_printProgressChanged(int)), this, SLOT(slot_printProgressChanged(int)),
            Qt::UniqueConnection);
    connect(p, SIGNAL(sig_prinerCurrLayer(int, int)), this, SLOT(slot_prinerCurrLayer(int, int)),
            Qt::UniqueConnection);
    connect(p, SIGNAL(sig_printerFilamentChange(QString)), this, SLOT(slot_checkFilament(QString)),
            Qt::UniqueConnection);
}

void MainWidget::slot_printerStatusChanged(MyPrinterStatus status, MyPrinterStatus)
{
    switch (status) {
    case 1: m_statusText->setText(tr("Idle")); break;
    case 2: m_statusText->setText(tr("preparing")); break;
    case 3: m_statusText->setText(tr("heating")); break;
    case 4:
        m_statusText->setText(tr("Printing"));
        setPauseButton(QStringLiteral(":/icon/pause_press"), true);
        printer()->setPolarPrintState(3);
        m_runoutLatch = false;
        printer()->setReheatOnResume(false);
        if (m_coolingTimer)
            m_coolingTimer->stop();
        break;
    case 5:
        m_statusText->setText(tr("Pausing..."));
        setPauseButton(QStringLiteral(":/icon/pause_disable"), false);
        break;
    case 6:
        m_statusText->setText(tr("Paused"));
        setPauseButton(QStringLiteral(":/icon/start_press"), true);
        break;
    case 8:
        m_statusText->setText(tr("Resuming..."));
        setPauseButton(QStringLiteral(":/icon/pause_disable"), false);
        break;
    default: break;
    }
}

void MainWidget::slot_printerBoardLost(int why)
{
    if (m_jobEnded || printer()->isIdle())
        return;
    if (why != Printer::BoardLinkLost && !m_printWork) {
        // Lost before the job's thread began (its first homing, a resume's
        // heating or homing): no job is left to end it, so the screen does,
        // and the printer is idle again. The window says why.
        logger()->print(2, "the board was lost (%d) before the job began: it ends", why);
        endJob();
        leaveScreen();
        return;
    }
    m_statusText->setText(why == Printer::BoardLinkLost ? tr("Board link lost") : tr("Board lost"));
    setPauseButton(QStringLiteral(":/icon/pause_disable"), false);
}

QString MainWidget::progressText(int percent)
{
    // One form from the first 0 on: a language that writes a space before
    // the sign writes it in every report.
    return tr("%1%").arg(percent);
}

void MainWidget::slot_printProgressChanged(int d)
{
    if (d >= 1001 || d < 0)
        return;
    const int percent = d / 10;
    m_progressBar->setProgress(percent);
    m_percentText->setText(progressText(percent));
    if (isGxJob()) {
        const quint32 product = m_gxHeader.printTime * quint32(1000 - d);
        const int remaining = int(float(product) / 1000.0f);
        m_timeText->setText(tr("Remain Time: ") + formatDuration(remaining));
        printer()->notifyPrintingGFileTime(remaining);
    }
    const Switches sw = switches();
    if (sw.camera && sw.cameraVideo && m_printWork) {
        // No snapshots with an interval that is not a positive number.
        bool ok = false;
        const float interval = sw.delayInterval.toFloat(&ok);
        if (ok && interval > 0)
            m_printWork->setSnapIndex(int(float(d) / interval));
    }
}

void MainWidget::slot_showPrintTime()
{
    FILESNAMESPACE::CPrintTotalMinutes::instance()->addMinutes(1);
    if (m_gxHeader.printTime != 0)
        return;
    m_elapsed += 60;
    m_timeText->setText(tr("Build Time: ") + formatDuration(m_elapsed));
    printer()->notifyPrintingGFileTime(m_elapsed);
}

void MainWidget::slot_prinerCurrLayer(int layer, int)
{
    m_layerText->setText(isGxJob() ? QString::number(layer) + QStringLiteral("/") + QString::number(m_layerCount)
                                   : QString::number(layer));
}

void MainWidget::showHeater(HeatingProgressItem* ring, int current, int target)
{
    ring->setTargetTemp(target);
    if (!printer()->boardAnswers()) {
        ring->showNoReading();
        return;
    }
    ring->setCurrentTemp(current);
    ring->setProgress(percentOf(current, target));
}

void MainWidget::slot_printerTemperatureChanged(TemperatureModule type, int temp, int target)
{
    // A report read before the board fell silent is no reading now.
    if (!printer()->boardAnswers()) {
        slot_printerBoardAnswering(false);
        return;
    }
    // Until the job runs, a report may have been asked before this screen's
    // heat command and read the board's old targets (0 on a cold machine):
    // the job is made with the targets of its file, not with those.
    const bool jobRuns = m_printWork != nullptr;
    if (type == 0) {
        showHeater(m_extruderRing, temp, target);
        // During a cooled pause the board reports 0; the target to restore
        // is kept.
        if (jobRuns && !printer()->reheatOnResume())
            m_head.extruderTemp = toTarget(target);
    } else if (type == 2) {
        showHeater(m_platformRing, temp, target);
        if (jobRuns)
            m_head.platformTemp = toTarget(target);
    }
}

// The board stopped answering: the rings show no reading (their targets
// stay) until its next report.
void MainWidget::slot_printerBoardAnswering(bool answering)
{
    if (answering)
        return;
    m_extruderRing->showNoReading();
    m_platformRing->showNoReading();
}

void MainWidget::slot_buttonClicked()
{
    QObject* from = sender();
    if (from == m_infoButton)
        changeWidget(WIDGET_PRINTER_INFO);
    else if (from == m_extruderRing)
        askTemperature(m_extruderRing, m_head.extruderTemp, 0, SLOT(slot_adjustTempR(PopupCloseType, int, QString)));
    else if (from == m_platformRing)
        askTemperature(m_platformRing, m_head.platformTemp, 2, SLOT(slot_adjustTempP(PopupCloseType, int, QString)));
    else if (from == m_abortButton)
        askAbort();
    else if (from == m_pauseButton) {
        if (printer()->isPaused())
            printContinue();
        else
            printPause();
    }
}

void MainWidget::askTemperature(HeatingProgressItem*, int target, int kind, const char* answerSlot)
{
    PopupManager* pm = popups();
    pm->popupToMainWindow(POPUP_TEMPERATURE, tr("Adjust Temperature"), QString::number(target));
    pm->setPopupValue(target);
    pm->setPopupTempType(kind);
    connect(pm, SIGNAL(sig_popupClose(PopupCloseType, int, QString)), this, answerSlot);
}

void MainWidget::slot_adjustTempR(PopupCloseType type, int num, QString)
{
    disconnect(popups(), SIGNAL(sig_popupClose(PopupCloseType, int, QString)), this,
               SLOT(slot_adjustTempR(PopupCloseType, int, QString)));
    if (type == POPUP_CLOSE_LEFT)
        setTarget(0, num);
}

void MainWidget::slot_adjustTempP(PopupCloseType type, int num, QString)
{
    disconnect(popups(), SIGNAL(sig_popupClose(PopupCloseType, int, QString)), this,
               SLOT(slot_adjustTempP(PopupCloseType, int, QString)));
    if (type == POPUP_CLOSE_LEFT)
        setTarget(2, num);
}

// A target chosen on a ring: shown, kept for a resume, and heated to. The
// job hears of a new platform target (the extruder's is the print loop's).
void MainWidget::setTarget(int module, int value)
{
    HeatingProgressItem* ring = module == 0 ? m_extruderRing : m_platformRing;
    uint16_t& target = module == 0 ? m_head.extruderTemp : m_head.platformTemp;
    target = toTarget(value);
    ring->setTargetTemp(target);
    Printer* p = printer();
    p->setPresetTemperature(module, target);
    p->heatingDo(module, target);
    if (module == 2 && m_printWork)
        m_printWork->setPrintTemperature(m_head.leftTemp, m_head.extruderTemp, m_head.platformTemp);
    ring->setProgress(percentOf(ring->currentTemp(), target));
}

void MainWidget::printPause()
{
    // The job's phase decides (the hub logs a refusal and its reason); a
    // pause held (asked as a resume lands) is taken as the job prints again.
    // One taken now has set the status, and its text, already.
    Printer* p = printer();
    const AskAnswer answer = p->askPause();
    if (answer == AskAnswer::Refused)
        return;
    logger()->print(1, "Print pause");
    if (answer == AskAnswer::Held)
        m_statusText->setText(tr("Pausing... please wait..."));
    setPauseButton(QStringLiteral(":/icon/pause_disable"), false);
    p->setPolarPrintState(4);
    p->reportQMCloudStatus(QStringLiteral("busy"), m_fileName, QStringLiteral("paused"));
}

void MainWidget::printContinue()
{
    Printer* p = printer();
    // A resume asked while the pause is on its way (the LAN's M24 after its
    // M25, before the head is parked) is taken: it was answered ok. One the
    // job's phase refuses is said with its reason, as a refused pause is: a
    // cloud has no other answer to read.
    if (!resumeTakesEffect(*p)) {
        const char* why = p->answerNow(JobAsk::Resume).reason;
        logger()->print(1, "resume refused: %s", why ? why : "the job's phase changed");
        return;
    }
    if (switches().filamentR && m_runoutFlag) {
        popups()->popupToMainWindow(POPUP_MESSAGE, QString(), tr("Filament usedup"));
        return;
    }
    p->heatingDo(0, m_head.extruderTemp);
    p->heatingDo(2, m_head.platformTemp);
    if (p->askResume() == AskAnswer::Refused)
        return;
    logger()->print(1, "Print Resuming");
    m_statusText->setText(tr("Resuming..."));
    m_runoutLatch = false;
    m_runoutFlag = false;
    p->reportQMCloudStatus(QStringLiteral("busy"), m_fileName, QStringLiteral("printing"));
    p->setPolarPrintState(3);
}

void MainWidget::printAbort()
{
    logger()->print(1, "printAbort");
    abortPrinting();
}

void MainWidget::slot_checkFilament(QString filamentStr)
{
    const QString field = statusFields(filamentStr).value(4).trimmed();
    if (!switches().filamentR)
        return;
    if (field != QLatin1String("F")) {
        m_runoutCount = 0;
        m_runoutFlag = false;
        return;
    }
    // Six reports in a row make a run-out; one stray report does not.
    if (++m_runoutCount <= 5)
        return;
    if (!printer()->isPaused() && !m_runoutLatch) {
        m_runoutLatch = true;
        m_runoutFlag = true;
        popups()->popupToMainWindow(POPUP_MESSAGE, QString(), tr("Right Filament usedup"));
        printPause();
        startPauseCooling();
    }
    m_runoutCount = 0;
}

void MainWidget::startPauseCooling()
{
    if (printer()->reheatOnResume()) {
        logger()->print(1, "pauseStopTemp started!");
        return;
    }
    if (!m_coolingTimer) {
        m_coolingTimer = new QTimer(this);
        connect(m_coolingTimer, SIGNAL(timeout()), this, SLOT(slot_stopExtruderTemp()));
    }
    m_coolingTimer->start(120000);
}

void MainWidget::slot_stopExtruderTemp()
{
    if (m_coolingTimer)
        m_coolingTimer->stop();
    Printer* p = printer();
    if (!p->isPaused())
        return;
    p->setReheatOnResume(true);
    m_extruderRing->setTargetTemp(0);
    p->heatingDo(0, 0);
}

void MainWidget::askAbort()
{
    popups()->popupToMainWindow(POPUP_QUESTION, tr("Warning"), tr("Are you sure to abort printing?"));
    connect(popups(), SIGNAL(sig_popupClose(PopupCloseType, int, QString)), this,
            SLOT(slot_printAbortConformed(PopupCloseType, int, QString)));
}

void MainWidget::slot_printAbortConformed(PopupCloseType type, int, QString)
{
    disconnect(popups(), SIGNAL(sig_popupClose(PopupCloseType, int, QString)), this,
               SLOT(slot_printAbortConformed(PopupCloseType, int, QString)));
    if (type == POPUP_CLOSE_YES)
        abortPrinting();
}

void MainWidget::abortPrinting()
{
    if (m_jobEnded)
        return;
    Printer* p = printer();
    p->stopPrint();
    m_abortedWithJob = m_printWork != nullptr;
    if (m_printWork)
        m_printWork->stopPrint();
    p->setPolarPrintState(6);
    p->reportQMCloudStatus(QStringLiteral("busy"), QString(), QStringLiteral("canceled"));
    p->stopPrint();
    p->setStatus(1);
    p->setMotionMode(0);
    p->reportQMCloudStatus(QStringLiteral("ready"), QString(), QString());
    p->setPolarPrintState(0);
    endJob();
    leaveScreen();
}

void MainWidget::leaveScreen()
{
    Printer* p = printer();
    if (p->printEnded()) {
        goBack();
    } else {
        // A job from the network: the screen it came over is the build menu.
        p->setPrintEnded(true);
        changeWidget(WIDGET_BUILD);
    }
}

void MainWidget::slot_getCurAxisCoordinate(QString st)
{
    logger()->print(1, "slot_getCurAxisCoordinate->%s", st.toUtf8().constData());
    const QStringList fields = statusFields(st);
    const QString y = fields.value(6).trimmed(), z = fields.value(8).trimmed(), x = fields.value(2).trimmed();
    if (x == QLatin1String("0") && y == QLatin1String("0") && z == QLatin1String("0")) {
        abortPrinting();
        popups()->popupToMainWindow(POPUP_MESSAGE, QString(), tr("Coordinate abnormal, please reboot!"));
    }
}

// ------------------------------------------------------------- job end

void MainWidget::slot_printEndHome()
{
    setPauseButton(QStringLiteral(":/icon/pause_disable"), false);
}

// A job that cannot run says why; the message outlives the screen, which
// closes when the job reports its end right after.
void MainWidget::slot_printWorkError(int, QString text)
{
    popups()->popupToMainWindow(POPUP_MESSAGE, tr("Error"), text);
}

void MainWidget::slot_printWorkDelete(int value, QString zPos)
{
    if (m_jobEnded)
        return;
    logger()->print(1, "slot_printWorkDelete-->value=%d, zPos = %s", value, zPos.toUtf8().constData());
    if (m_printWork) {
        m_printWork->deleteLater();
        m_printWork = nullptr;
        m_workThread.quit();
        m_workThread.wait();
    }
    Printer* p = printer();
    disconnect(p, SIGNAL(sig_printProgressChanged(int)), this, SLOT(slot_printProgressChanged(int)));
    disconnect(p, SIGNAL(sig_prinerCurrLayer(int, int)), this, SLOT(slot_prinerCurrLayer(int, int)));
    const Switches sw = switches();
    if (value == 0 && sw.camera && sw.cameraVideo)
        p->notifyPrintingVideo(m_fileName);
    m_abortButton->setEnabled(false);
    m_pauseButton->setEnabled(false);
    m_statusText->setText(tr("Idle"));
    if (m_buildTimer) {
        m_buildTimer->stop();
        m_buildTimer->deleteLater();
        m_buildTimer = nullptr;
    }
    if (value != 0) {
        p->reportQMCloudStatus(QStringLiteral("busy"), QString(), QStringLiteral("canceled"));
        p->setPolarPrintState(6);
    } else {
        m_abortedWithJob = false;
        p->reportQMCloudStatus(QStringLiteral("ready"), QString(), QStringLiteral("completed"));
        p->setPolarPrintState(7);
    }
    p->notifyPrintEnd(value, m_gxHeader.printTime != 0 ? int(m_gxHeader.printTime) : m_elapsed);
    m_elapsed = 0;
    p->setStatus(1);
    p->setMotionMode(0);
    p->reportQMCloudStatus(QStringLiteral("ready"), QString(), QString());
    p->setPolarPrintState(0);
    endJob();
    leaveScreen();
}
