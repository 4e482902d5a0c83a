// The printer hub (see Printer.h): command paths, status and job flags, the
// relays of the poller's news, the wiring of the board watch and the heaters
// (BoardWatch, Heaters), the power-loss record and the small speed, fan, Z-offset and accounting
// operations.
#include "Printer.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>
#include <mutex>
#include <thread>
#include <sys/stat.h>
#include <vector>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>
#include <QtEndian>

#include "BoardWatch.h"
#include "CameraMjpgStreamer.h"
#include "Comm.h"
#include "CheckUpdate.h"
#include "Config.h"
#include "CommandedStates.h"
#include "Heaters.h"
#include "PowerSavingModeFile.h"
#include "PrinterHeartMonitor.h"
#include "PrinterMonitor.h"
#include "Tool.h"
#include "printTotalminutesFile.h"
#include "qmsdk/HostRoot.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

using FILESNAMESPACE::AbortQuitRecord;
using FILESNAMESPACE::CPowerAbortQuitFile;
using FILESNAMESPACE::CPowerSavingModeFile;
using FILESNAMESPACE::CPrintTotalMinutes;
using FILESNAMESPACE::PowerOffRecord;

namespace {

Config* config() { return qmsdk::Singleton<Config>::instance(); }

qmsdk::Log* logger() { return qmsdk::Log::instance(); }

bool validModule(int module) { return module >= 0 && module < 3; }

// The work the calling thread works for (Printer::adoptWork), and whose hub
// gave it.
thread_local const Printer* t_workHub = nullptr;
thread_local quint64 t_work = 0;

qint64 steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

Printer::Printer()
    : QObject(nullptr)
    , m_comm(std::make_shared<Comm>())
    , m_states(std::make_unique<CommandedStates>(*this))
    , m_heaters(std::make_unique<Heaters>(*this, *m_comm))
    , m_watch(std::make_unique<BoardWatch>(*this, *m_comm, *m_heaters))
    , m_printFile(new QFile())
{
    // Signals of the hub are emitted from the print worker too.
    registerPrinterMetaTypes();
    m_comm->setUserPauseSource([this] { return m_userPause.load(); });
    // An abort ends a job's wait for the ready line too: the stop of the
    // work the sending thread works for, never one of an earlier work.
    m_comm->setReadyWaitStop([this] { return abortFlag(); });
    setSerialAbortQuitHandler([this] { abortPrint(); });
    // The screens hear the update checker through the hub.
    connect(qmsdk::Singleton<CheckUpdate>::instance(), SIGNAL(sig_checkVersionOver(QString, int)), this,
            SIGNAL(sig_printerCheckVersionOver(QString, int)));
    // The remote services hear of finished time-lapse videos through the hub.
    connect(qmsdk::Singleton<CameraMjpgStreamer>::instance(), SIGNAL(sig_videoBuilt(QString)), this,
            SIGNAL(sig_printerVideoBuilt(QString)));
}

Printer::~Printer()
{
    // The process normally ends by power-off; on an orderly exit (tests, a
    // development run) the threads are stopped first, since destroying a
    // running thread object aborts the process.
    setSerialAbortQuitHandler(nullptr);
    m_comm->shutdown();
    {
        // The link's end ends their waits.
        std::unique_lock<std::mutex> l(m_homingMutex);
        m_homingEnded.wait(l, [this] { return m_homingThreads == 0; });
    }
    if (m_monitor) {
        m_monitor->stop();
        m_monitor->wait();
    }
    if (m_heartMonitor) {
        m_heartMonitor->stop();
        m_heartMonitor->wait();
    }
    m_monitor.reset();
    m_heartMonitor.reset();
    m_comm.reset();
    delete m_printFile;
    stopNetworkSide();
}

int Printer::startMonitors()
{
    // The monitors run once for the hub's life and are stopped and joined by
    // its destructor only: a second start leaves the running ones in place
    // (dropping a running thread object aborts the process).
    if (m_monitor)
        return 0;
    m_heartMonitor = std::make_shared<PrinterHeartMonitor>();
    m_heartMonitor->start(QThread::InheritPriority);

    // What the board says unasked is acted on the moment it is read.
    m_comm->setReportHandler([this](const QString& line) {
        if (line.startsWith(QLatin1String("M38")))
            boardPausedItself(line);
        else
            m_watch->heardFromBoard(line);
    });
    // The poller is made and wired before the link's reader thread starts:
    // what the board says unasked at once (a restart's "start") turns the
    // heaters off through Heaters::heat on that thread, which reaches the
    // poller, and its first reports are heard too.
    m_monitor = std::make_shared<PrinterMonitor>(m_comm.get());
    m_monitor->setStatusSource([this] { return status(); });
    PrinterMonitor* mon = m_monitor.get();
    connect(mon, SIGNAL(sig_temperatureChanged(TemperatureModule, int, int)), this,
            SLOT(slot_temperatureChanged(TemperatureModule, int, int)));
    connect(mon, SIGNAL(sig_airChanged(QString)), this, SLOT(slot_airChanged(QString)));
    connect(mon, SIGNAL(sig_filamentChanged(QString)), this, SLOT(slot_filamentChanged(QString)));
    connect(mon, SIGNAL(sig_shutDownStatus()), this, SLOT(slot_shutDownStatus()));
    connect(mon, SIGNAL(sig_shutDownCleared()), this, SIGNAL(sig_printerShutDownCleared()));
    connect(mon, SIGNAL(sig_fanStatus(QString)), this, SLOT(slot_fanStatus(QString)));
    connect(mon, SIGNAL(sig_motionState(bool)), this, SLOT(slot_motionState(bool)));
    connect(mon, SIGNAL(sig_motionBufState(bool)), this, SLOT(slot_motionBufState(bool)));
    connect(mon, SIGNAL(sig_xyzCoordinate(QString)), this, SLOT(slot_xyzCoordinate(QString)));
    connect(mon, SIGNAL(sig_m3Version(QString)), this, SLOT(slot_m3Version(QString)));
    connect(mon, SIGNAL(sig_serialNoAnswer(int, bool)), this, SLOT(slot_serialAbort(int, bool)));
    connect(mon, SIGNAL(sig_zOffsetDown(bool)), this, SLOT(slot_zOffsetDown(bool)));
    connect(mon, SIGNAL(sig_zOffsetup(bool)), this, SLOT(slot_zOffsetup(bool)));
    connect(mon, SIGNAL(sig_homingState(bool)), this, SLOT(slot_homingState(bool)));
    connect(mon, SIGNAL(sig_curPrintLine(QString)), this, SLOT(slot_boardLine(QString)));
    connect(mon, SIGNAL(sig_temperatureImplausible(QString)), this, SLOT(slot_temperatureImplausible(QString)));
    const int ret = m_comm->initialize();
    // Any answer, whichever query it names, tells that a lost board is back.
    connect(m_comm.get(), &Comm::sig_queryCmdResult, this, [this](QString) { m_watch->answerHeard(); });
    m_monitor->start(QThread::InheritPriority);
    m_watch->start();
    return ret;
}

// ------------------------------------------------------------ command paths

int Printer::sendCmd(const QString& command)
{
    if (m_heaters->noteTargets(command, false))
        return -1;
    m_states->note(command, false);
    return m_comm->send("CX " + command + "\r\n");
}

int Printer::sendHcCmd(const QString& command) { return sendJobLine(command, {}); }

int Printer::sendJobLine(const QString& command, const std::function<bool()>& cancel)
{
    if (m_heaters->noteTargets(command, true))
        return -1;
    m_states->note(command, true);
    return m_comm->sendHc(command, cancel);
}

int Printer::wantedTarget(int module) const { return m_heaters->wantedTarget(module); }

bool Printer::heatingRefused() const { return m_heaters->faultHolds(); }

// ------------------------------------------------------------- board health

void Printer::reportBoardLost(int why) { m_watch->reportLost(why); }

void Printer::reportBoardBack() { m_watch->reportBack(); }

int Printer::heaterFault(int* module) const { return m_watch->heaterFault(module); }

void Printer::setHeatWatch(int periodMs, int limitMs) { m_watch->setHeatWatch(periodMs, limitMs); }

void Printer::setBoardWatch(int holdQueries, int failQueries, int temperatureQueries)
{
    m_watch->setLimits(holdQueries, failQueries, temperatureQueries);
}

qint64 Printer::boardLine() const { return m_watch->boardLine(); }

int Printer::boardLoss() const { return m_watch->loss(); }

bool Printer::boardAnswers() const { return m_watch->answering(); }

quint64 Printer::boardInterruptions() const { return m_watch->interruptions(); }

quint64 Printer::clearAbortRequest()
{
    const quint64 work = beginWork();
    m_jobLostBoard.store(false);
    m_jobFileFailed.store(false);
    m_watch->jobStarts();
    return work;
}

quint64 Printer::beginWork() { return m_work.fetch_add(1) + 1; }

void Printer::adoptWork(quint64 work)
{
    t_workHub = this;
    t_work = work;
}

quint64 Printer::threadWork() const { return t_workHub == this && t_work != 0 ? t_work : m_work.load(); }

bool Printer::workStopped(quint64 work) const { return work != m_work.load() || m_stoppedWork.load() >= work; }

void Printer::stopWork(quint64 work)
{
    // Only ever forward: the stop of an older work raised late never takes
    // back the stop of a newer one.
    quint64 before = m_stoppedWork.load();
    while (before < work && !m_stoppedWork.compare_exchange_weak(before, work)) {
    }
}

bool Printer::abortFlag() const { return workStopped(threadWork()); }

bool Printer::boardHomed() const { return m_watch->homed(); }

bool Printer::jobRuns() const
{
    const int st = status();
    return st >= 3 && st <= 8;
}

bool Printer::printLoopRuns() const
{
    const int st = status();
    return st >= 4 && st <= 8;
}

void Printer::slot_boardLine(QString answer) { m_watch->boardLineAnswer(answer); }

void Printer::slot_temperatureImplausible(QString answer) { m_watch->temperatureImplausible(answer); }

void Printer::setWirePacing(bool on) { m_comm->setWirePacing(on); }

int Printer::queryCmd(const QString& command, bool clearFirst)
{
    m_comm->query(command, clearFirst);
    return 0;
}

void Printer::askPosition()
{
    if (!m_positionAskedAgain) {
        m_positionAskedAgain = new QTimer(this);
        m_positionAskedAgain->setSingleShot(true);
        m_positionAskedAgain->setInterval(2000);
        connect(m_positionAskedAgain, &QTimer::timeout, this, [] {
            logger()->print(1, "the board has not told the position: asked again until it does");
        });
    }
    m_positionAskedAgain->start();
    // Asked through the link's own questions, from a thread of its own (the
    // GUI thread never waits): asked again every second until answered, and
    // a late answer still belongs to its own asking. (Through the poller's
    // queue each late answer was dropped, and a board always that late never
    // told the position.) A newer asking takes over.
    const quint64 ticket = ++m_positionAskTicket;
    std::shared_ptr<Comm> comm = m_comm;
    runBoardThread([this, comm, ticket] {
        const auto ended = [this, ticket] { return m_positionAskTicket.load() != ticket; };
        // Behind the poller's queries already queued, as a query of its
        // queue would be: a screen that asks again at each answer (the
        // status page) must not keep the temperatures from being asked.
        while (comm->queriesQueued() && !ended() && comm->readerRunning())
            QThread::msleep(20);
        const QString answer = comm->ask(QStringLiteral("M114"), ended);
        if (!answer.isEmpty() && !ended()) {
            // As the poller hands it over: the text after the code.
            const int at = answer.indexOf(QLatin1String("M114 "));
            const QString position = at >= 0 ? answer.mid(at + 5) : answer;
            QMetaObject::invokeMethod(this, [this, position] { slot_xyzCoordinate(position); },
                                      Qt::QueuedConnection);
        }
    });
}

// A question to the board runs on a thread of its own (the GUI thread never
// waits on the board); the destructor waits for every such thread once the
// link has stopped.
void Printer::runBoardThread(std::function<void()> work)
{
    {
        std::lock_guard<std::mutex> l(m_homingMutex);
        ++m_homingThreads;
    }
    std::thread([this, work = std::move(work)] {
        work();
        std::lock_guard<std::mutex> l(m_homingMutex);
        --m_homingThreads;
        m_homingEnded.notify_all();
    }).detach();
}

quint64 Printer::askPositionAfterMoves()
{
    const quint64 ticket = ++m_positionTicket;
    std::shared_ptr<Comm> comm = m_comm;
    // A stop from now on ends the wait: what it stopped is asked anew.
    const quint64 stops = comm->stopCount();
    runBoardThread([this, comm, ticket, stops] {
        const auto ended = [this, comm, ticket, stops] {
            return m_positionTicket.load() != ticket || comm->stopCount() != stops || !comm->readerRunning();
        };
        QString answer;
        if (!ended() && waitStillAfterLines(*comm, ended) && !ended())
            answer = comm->ask(QStringLiteral("M114"), ended);
        if (ended())
            answer.clear();
        QMetaObject::invokeMethod(this, [this, ticket, answer] { emit sig_positionAfterMoves(ticket, answer); },
                                  Qt::QueuedConnection);
    });
    return ticket;
}

quint64 Printer::askBoardHolding()
{
    const quint64 ticket = ++m_holdingTicket;
    std::shared_ptr<Comm> comm = m_comm;
    const quint64 stops = comm->stopCount();
    runBoardThread([this, comm, ticket, stops] {
        const auto ended = [this, comm, ticket, stops] {
            return m_holdingTicket.load() != ticket || comm->stopCount() != stops || !comm->readerRunning();
        };
        QString line, filament;
        // A board that outlived the program runs out what it held first:
        // its line is the last it started once it stands still.
        if (!ended() && waitStillAfterLines(*comm, ended) && !ended())
            line = comm->ask(QStringLiteral("M39"), ended);
        if (!ended())
            filament = comm->ask(QStringLiteral("M134"), ended);
        const bool answered = !ended() && !line.isEmpty() && !filament.isEmpty();
        const QRegularExpression cut(QStringLiteral("[ :]"));
        const QStringList l = line.trimmed().split(cut, Qt::SkipEmptyParts);
        bool ok = false;
        qint64 number = l.size() >= 4 && l.at(0) == QLatin1String("M39") && l.at(2) == QLatin1String("N")
                            ? l.at(3).toLongLong(&ok)
                            : -1;
        if (!ok || number < 0)
            number = -1;
        // "State:F" while the filament has run out.
        const QStringList f = filament.trimmed().split(cut, Qt::SkipEmptyParts);
        const int state = f.indexOf(QStringLiteral("State"));
        const bool runout = f.value(0) == QLatin1String("M134") && state > 0 && f.value(state + 1) == QLatin1String("F");
        logger()->print(1, "the board holds: %s; %s", line.trimmed().toUtf8().constData(),
                        filament.trimmed().toUtf8().constData());
        QMetaObject::invokeMethod(
            this, [this, ticket, number, runout, answered] { emit sig_boardHolding(ticket, number, runout, answered); },
            Qt::QueuedConnection);
    });
    return ticket;
}

void Printer::liftClear()
{
    sendHcCmd(QStringLiteral("G91"));
    sendHcCmd(QStringLiteral("G1 Z10 F420"));
    sendHcCmd(QStringLiteral("G90"));
}

void Printer::homeAll()
{
    sendHcCmd("G28");
}

namespace {

// The probe off, then a G28: a levelling a silence cut may have left the
// probe on, and a job would lay its first layer where it triggers. The
// switch-off counts once a question written after it is answered (one line,
// in order), as the wait for the board's stillness after the G28 is.
bool sendHoming(Comm& comm)
{
    return comm.send(QStringLiteral("CX M142\r\n")) == 0 && comm.sendHc(QStringLiteral("G28")) == 0;
}

} // namespace

quint64 Printer::homeAndReport()
{
    const quint64 ticket = ++m_homingTicket;
    // A homing starts a work of its own: no stop an earlier work left (a
    // cancelled job, Back on a levelling run, a verdict) drops its G28s.
    const quint64 work = beginWork();
    std::shared_ptr<Comm> comm = m_comm;
    // Asked like any other line of this thread (queued behind the lines
    // waiting for the ready line); a stop from now on drops or ends it.
    const quint64 stops = comm->stopCount();
    // Read before the G28 goes: a loss heard from here on may have dropped
    // it, and so may a silence that dropped a question still owed now.
    const quint64 lossesBefore = boardInterruptions();
    const quint64 owedBefore = comm->firstOwedQuestion();
    const bool asked = sendHoming(*comm);
    runBoardThread([this, comm, ticket, stops, asked, lossesBefore, owedBefore, work] {
        adoptWork(work);
        const auto ended = [this, comm, ticket, stops, work] {
            return m_homingTicket.load() != ticket || comm->stopCount() != stops || workStopped(work)
                   || !comm->readerRunning();
        };
        // An empty, still board is no proof of a homing: a board that hung
        // while the G28 reached it dropped it and is just as still, and its
        // answers ("M122 Homing: T") cannot tell. A homing counts as run when
        // no loss was heard and no question went unanswered (a silence of
        // any length: a late answer comes, a dropped one never does) between
        // its G28's sending and the still asked after it; else the G28 goes
        // again, kHomings in all.
        const int kHomings = 3;
        quint64 losses = lossesBefore;
        quint64 owedFrom = owedBefore;
        bool done = false;
        bool unproven = false;
        for (int homings = 1; asked && waitStillAfterLines(*comm, ended) && !ended(); ++homings) {
            // Every question up to the still's is answered or known dropped
            // first.
            const quint64 upTo = settleQuestions(*comm, ended);
            if (ended())
                break;
            const quint64 now = boardInterruptions();
            const bool silent = comm->silentBetween(owedFrom, upTo);
            if (now == losses && !silent) {
                done = true;
                m_watch->homingProven(now);
                break;
            }
            if (homings >= kHomings) {
                logger()->print(qmsdk::Log::ERROR, "the board was lost during each of %d homings: not homed",
                                homings);
                unproven = true;
                break;
            }
            logger()->print(qmsdk::Log::ERROR, "the board was %s during its homing: homed again",
                            now != losses ? "lost" : "silent");
            losses = now;
            // An asking of the still that went after its answer (asked again
            // as the answer came) settles first: paid in place of one the
            // silence dropped, it is known as dropped only once a later answer
            // passes it, and is no silence of the next homing.
            settleQuestions(*comm, ended);
            owedFrom = comm->firstOwedQuestion();
            if (ended() || !sendHoming(*comm))
                break;
        }
        // A homing that cannot be proven ends the work that waits on it (its
        // screen, told so below, ends it and says why) and the heaters go off.
        // So does one whose G28 could not even be written, or whose link went
        // while it was awaited: only an ask (a stop, a newer homing, the
        // work's end) ends a homing with nothing to tell.
        const bool stopped = m_homingTicket.load() != ticket || comm->stopCount() != stops || workStopped(work);
        if (!done && !stopped)
            unproven = true;
        if (unproven && !stopped)
            m_watch->homingUnproven();
        QMetaObject::invokeMethod(this, [this, ticket, done] { emit sig_ownHomingDone(ticket, done); },
                                  Qt::QueuedConnection);
    });
    return ticket;
}

bool Printer::waitBoardStill(Comm& comm, const std::function<bool()>& stop)
{
    while (!stop()) {
        const QString reply = comm.ask(QStringLiteral("M120"), stop);
        if (reply.isEmpty())
            return false;
        const QStringList f = reply.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (f.size() >= 3 && f.at(0) == QLatin1String("M120") && f.at(2) == QLatin1String("E"))
            return true;
        comm.linkSleepMs(100);
    }
    return false;
}

bool Printer::waitStillAfterLines(Comm& comm, const std::function<bool()>& stop)
{
    // The lines queued so far have gone once the paced queue is empty;
    // every question after that is written after them.
    while (comm.deferredLines() > 0 && !stop() && comm.isOpen())
        QThread::msleep(20);
    return !stop() && waitBoardStill(comm, stop);
}

quint64 Printer::settleQuestions(Comm& comm, const std::function<bool()>& stop)
{
    const quint64 upTo = comm.questionsWritten();
    while (comm.firstOwedQuestion() <= upTo && !stop())
        QThread::msleep(20);
    return stop() ? 0 : upTo;
}

quint64 Printer::askBoardStill()
{
    const quint64 ticket = ++m_stillTicket;
    std::shared_ptr<Comm> comm = m_comm;
    const quint64 stops = comm->stopCount();
    runBoardThread([this, comm, ticket, stops] {
        const auto ended = [this, comm, ticket, stops] {
            return m_stillTicket.load() != ticket || comm->stopCount() != stops || !comm->readerRunning();
        };
        const bool still = waitStillAfterLines(*comm, ended) && !ended();
        QMetaObject::invokeMethod(this, [this, ticket, still] { emit sig_boardStill(ticket, still); },
                                  Qt::QueuedConnection);
    });
    return ticket;
}

void Printer::setBuildVolume(const QString& x, const QString& y, const QString& z)
{
    logger()->print(qmsdk::Log::INFOR, "setBuildVolume--->x=%s, y=%s, z=%s", x.toUtf8().constData(),
                    y.toUtf8().constData(), z.toUtf8().constData());
    sendHcCmd("M127 X" + x + " Y" + y + " Z" + z);
}

void Printer::setBoxFan(bool on)
{
    {
        Config* cfg = config();
        std::lock_guard<std::recursive_mutex> lock(cfg->mutex());
        cfg->BoxFan = on;
        cfg->savePrinter();
    }
    sendCmd(on ? "M42" : "M43");
}

int Printer::closeSerial()
{
    return m_comm->close();
}

int Printer::openSerial()
{
    return m_comm->open();
}

void Printer::rebootLater()
{
    QTimer::singleShot(20000, this, SLOT(slot_reboot()));
}

// ---------------------------------------------------------- status and mode

void Printer::setStatus(int status)
{
    // Idle again: no screen holds a granted resume any more.
    if (status < 2) {
        QMutexLocker locker(&m_grantMutex);
        m_grantedFile.clear();
    }
    // A new job is being prepared: the cloud ID of the one before is no
    // longer the printer's (the new job's comes with its acceptance).
    if (status == 2) {
        QMutexLocker locker(&m_grantMutex);
        m_lastCloudJob.clear();
    }
    m_status.store(status);
    emit sig_printerStatusChanged(status, status);
}

void Printer::setMotionMode(int mode)
{
    m_motionMode.store(mode);
    emit sig_printerMotionMode(mode);
}

void Printer::setMovingFlags(bool moving)
{
    m_movingFlag.store(moving);
    m_motionBufFlag.store(moving);
}

// -------------------------------------------------------------- job control

void Printer::pausePrint()
{
    std::lock_guard<std::recursive_mutex> lock(m_phaseMutex);
    takePauseLocked();
}

void Printer::takePauseLocked()
{
    setStatus(5);
    setMotionMode(1);
    m_pauseFlag.store(true);
    // Only a printing job carries a pause out (its loop parks the head).
    if (m_jobPhase == JobPhase::Printing)
        m_jobPhase = JobPhase::Pausing;
}

void Printer::continuePrint()
{
    std::lock_guard<std::recursive_mutex> lock(m_phaseMutex);
    // The print loop has not taken in the pause yet (the link refuses the
    // job's lines until it has): lowering the flag now would leave the loop
    // waiting for a pause that never comes. It resumes once parked. A loop
    // that parks already goes back once the parking has run; it moves the
    // phase on itself.
    if (m_userPause.load() && m_pauseFlag.load()) {
        m_resumeAsked.store(true);
    } else {
        m_pauseFlag.store(false);
        if (m_jobPhase == JobPhase::Paused)
            m_jobPhase = JobPhase::Resuming;
    }
    if (m_monitor)
        m_monitor->clearFilamentStatus();
}

JobPhase Printer::jobPhase() const
{
    std::lock_guard<std::recursive_mutex> lock(m_phaseMutex);
    return m_jobPhase;
}

void Printer::setJobPhase(JobPhase phase)
{
    std::lock_guard<std::recursive_mutex> lock(m_phaseMutex);
    m_jobPhase = phase;
}

AskAnswer Printer::askPause(const char** reason)
{
    std::lock_guard<std::recursive_mutex> lock(m_phaseMutex);
    const AskVerdict verdict = answerTo(m_jobPhase, JobAsk::Pause);
    if (reason)
        *reason = verdict.reason;
    switch (verdict.answer) {
    case AskAnswer::Taken:
        m_userPause.store(true);
        takePauseLocked();
        break;
    case AskAnswer::Held:
        m_pauseHeld = true;
        logger()->print(qmsdk::Log::INFOR, "pause asked while the job is %s: held until it prints again",
                        phaseName(m_jobPhase));
        break;
    case AskAnswer::Refused:
        logger()->print(qmsdk::Log::INFOR, "pause refused: %s", verdict.reason);
        break;
    }
    return verdict.answer;
}

AskAnswer Printer::askResume(const char** reason)
{
    std::lock_guard<std::recursive_mutex> lock(m_phaseMutex);
    if (reason)
        *reason = nullptr;
    // A resume after a pause still held takes the pause back: the job was
    // never stopped.
    if (m_pauseHeld) {
        m_pauseHeld = false;
        logger()->print(qmsdk::Log::INFOR, "resume asked: the pause held is taken back");
        return AskAnswer::Taken;
    }
    const AskVerdict verdict = answerTo(m_jobPhase, JobAsk::Resume);
    if (reason)
        *reason = verdict.reason;
    if (verdict.answer == AskAnswer::Refused)
        logger()->print(qmsdk::Log::INFOR, "resume refused: %s", verdict.reason);
    else
        continuePrint();
    return verdict.answer;
}

void Printer::jobPrintsAgain()
{
    std::lock_guard<std::recursive_mutex> lock(m_phaseMutex);
    m_jobPhase = JobPhase::Printing;
    if (!m_pauseHeld)
        return;
    m_pauseHeld = false;
    logger()->print(qmsdk::Log::INFOR, "the job prints again: the pause held is taken");
    m_userPause.store(true);
    takePauseLocked();
}

bool Printer::jobEnds(bool force)
{
    std::lock_guard<std::recursive_mutex> lock(m_phaseMutex);
    if (m_pauseFlag.load() && !force)
        return false;
    // A pause the loop will not carry out any more (the job ends on another
    // road) would hold the link against the park: it goes.
    if (m_pauseFlag.load() || m_userPause.load() || m_pauseHeld)
        logger()->print(qmsdk::Log::INFOR, "the job ends: the pause asked is dropped");
    m_pauseHeld = false;
    m_userPause.store(false);
    m_pauseFlag.store(false);
    m_resumeAsked.store(false);
    m_jobPhase = JobPhase::Ending;
    return true;
}

AskVerdict Printer::answerNow(JobAsk ask) const
{
    std::lock_guard<std::recursive_mutex> lock(m_phaseMutex);
    if (ask == JobAsk::Resume && m_pauseHeld)
        return {AskAnswer::Taken, nullptr};
    return answerTo(m_jobPhase, ask);
}

void Printer::endJobAsks()
{
    std::lock_guard<std::recursive_mutex> lock(m_phaseMutex);
    m_jobPhase = JobPhase::Ended;
    m_pauseHeld = false;
    m_userPause.store(false);
    m_pauseFlag.store(false);
    m_resumeAsked.store(false);
    m_boardPaused.store(false);
}

void Printer::stopPrint()
{
    logger()->print(qmsdk::Log::INFOR, "stop-print");
    sendCmd("M112");
    setMovingFlags(false);
}

void Printer::abortPrint()
{
    // Raised before the stop goes: a worker's line that has not been
    // written by then never goes after it.
    stopWork(threadWork());
    stopPrint();
}

void Printer::endFilamentChange()
{
    QString command;
    {
        QMutexLocker locker(&m_textMutex);
        command = m_changeFilamentCmd;
    }
    logger()->print(qmsdk::Log::INFOR, "m_changeFilamentCmd = %s", command.toUtf8().constData());
    // The stop goes first: it drops every line held before it, the board's
    // (a feed still running) and the link's (a line waiting for the ready
    // line), so the tool change sent before it was lost whenever it could
    // not go at once. Sent after it, the change waits its turn and runs.
    stopPrint();
    sendHcCmd(command);
}

void Printer::resetPrintState()
{
    // The stop is the work's own (beginWork): a stop raised before the loop
    // started stays raised.
    {
        // The job's asks start afresh too: none of an earlier work's holds
        // the link (the user pause refuses every paced line).
        std::lock_guard<std::recursive_mutex> lock(m_phaseMutex);
        m_pauseHeld = false;
        m_userPause.store(false);
    }
    m_pauseFlag.store(false);
    m_boardPaused.store(false);
    m_resumeAsked.store(false);
    m_endGcodeFlag.store(false);
    m_reheatOnResume.store(false);
    {
        QMutexLocker locker(&m_textMutex);
        m_lastCurPrintLine.clear();
    }
    m_currentExtruder.store(0);
    m_printProgress.store(0);
    m_extrusionTotal = 0;
    m_lastE = 0;
    m_filamentUsed.store(0.0f);
    m_ZAxis = 0;
    m_compensatedZ = 0;
}

void Printer::setAbortQuitFlag(bool on)
{
    m_abortQuitFlag.store(on);
    // A record that could be neither reset nor removed may be resumed as
    // the job it names: the operator hears it.
    CPowerAbortQuitFile* record = CPowerAbortQuitFile::instance();
    if (!on && m_abortQuitRecordKept.load())
        return; // a refused record stays until the next job
    if (!on && record->writeFile(CPowerAbortQuitFile::resetRecord()) < 0 && record->exists())
        resumeRecordFailed();
}

void Printer::leaveAbortQuitRecord()
{
    // The job ended: its record keeps what a resume needs (the file, its
    // content, the line) for the one the operator asks for, but no longer
    // says a job was cut printing, so the abort-quit road of the next start,
    // which asks nobody, does not take it up. The next job of its file
    // meanwhile is not that resume. A record refused as another job's stays
    // as it is.
    m_abortQuitFlag.store(false);
    if (m_abortQuitRecordKept.load())
        return;
    CPowerAbortQuitFile* file = CPowerAbortQuitFile::instance();
    AbortQuitRecord record;
    file->readFile(record);
    if (record.AbortFlag != QLatin1String("ON"))
        return;
    record.AbortFlag = QStringLiteral("OFF");
    if (file->writeFile(record) < 0 && file->exists())
        resumeRecordFailed();
}

bool Printer::abortQuitRecordIsTheLastJob()
{
    AbortQuitRecord record;
    CPowerAbortQuitFile::instance()->readFile(record);
    bool cutJobRunning;
    QString cutJob;
    {
        Config* cfg = config();
        std::lock_guard<std::recursive_mutex> lock(cfg->mutex());
        cutJobRunning = cfg->PrintingPowerOff;
        cutJob = cfg->FileName;
    }
    // A record that could not be rewritten (a read-only or full /data) still
    // names an earlier job while a later one ran: only the number tells.
    if (!record.JobNumber.isEmpty())
        return recordIsTheLastJob(record.JobNumber);
    return cutJobRunning && !cutJob.isEmpty() && record.FileName == cutJob;
}

void Printer::refuseAbortQuitResume()
{
    AbortQuitRecord record;
    CPowerAbortQuitFile::instance()->readFile(record);
    logger()->print(qmsdk::Log::ERROR,
                    "abortQuit resume refused: the record (job %s, %s line %s) is not the job that was running",
                    record.JobNumber.toUtf8().constData(), record.FileName.toUtf8().constData(),
                    record.LineNum.toUtf8().constData());
    m_abortQuitRecordKept.store(true);
    QMetaObject::invokeMethod(this, [this] { emit sig_powerLossNotice(ResumeRecordOtherJob); }, Qt::QueuedConnection);
}

void Printer::readAbortQuitState(QString& abortFlag, QString& lineNum, QString& fileName)
{
    AbortQuitRecord record;
    CPowerAbortQuitFile::instance()->readFile(record);
    abortFlag = record.AbortFlag;
    lineNum = record.LineNum;
    fileName = record.FileName;
}

void Printer::setPrintFileName(const QString& name)
{
    QMutexLocker locker(&m_textMutex);
    m_printFileName = name;
}

QString Printer::printFileName() const
{
    QMutexLocker locker(&m_textMutex);
    return m_printFileName;
}

void Printer::setPrintProgress(int perMille) { m_printProgress.store(perMille); }
void Printer::setPrintEnded(bool ended) { m_printEnded.store(ended); }
void Printer::setReheatOnResume(bool on) { m_reheatOnResume.store(on); }
void Printer::setUserPause(bool on) { m_userPause.store(on); }
void Printer::setSerialAbnormal(bool on) { m_serialAbnormal.store(on); }

void Printer::setTransferFileName(const QString& name)
{
    QMutexLocker locker(&m_textMutex);
    m_transferFileName = name;
}

QString Printer::transferFileName() const
{
    QMutexLocker locker(&m_textMutex);
    return m_transferFileName;
}

void Printer::setHighDiff(float diff) { m_highDiff.store(diff); }

void Printer::highDiff(float* diff) const
{
    if (diff)
        *diff = m_highDiff.load();
}

void Printer::setDataFreeBytes(qint64 bytes) { m_dataFreeBytes.store(bytes); }

void Printer::setStorageFreeBytes(qint64 bytes) { m_storageFreeBytes.store(bytes); }
void Printer::markPrintStartTime()
{
    m_printStartTime.store(int(::time(nullptr)));
    m_printStartMs.store(steadyMs());
}

void Printer::setPresetTemperature(int module, int temperature)
{
    if (module == 0 || module == 2)
        m_presetTemperature[module].store(temperature);
}

int Printer::presetTemperature(int module) const
{
    return validModule(module) ? m_presetTemperature[module].load() : 0;
}

void Printer::clearPresetTemperatures()
{
    for (auto& t : m_presetTemperature)
        t.store(0);
}

void Printer::setPrintJobValue(int value) { m_printJobValue.store(value); }
void Printer::setPrintJobFlag(bool flag) { m_printJobFlag.store(flag); }

void Printer::setChangeFilamentCmd(const QString& command)
{
    QMutexLocker locker(&m_textMutex);
    m_changeFilamentCmd = command;
}

QString Printer::pauseRow() const
{
    QMutexLocker locker(&m_textMutex);
    return m_pauseRow;
}

QString Printer::position() const
{
    QMutexLocker locker(&m_textMutex);
    return m_position;
}

int Printer::currentTemperature(int module) const
{
    return m_monitor && validModule(module) ? m_monitor->temperature(module) : 0;
}

int Printer::targetTemperature(int module) const
{
    return m_monitor && validModule(module) ? m_monitor->targetTemperature(module) : 0;
}

QString Printer::filamentStatus() const
{
    return m_monitor ? m_monitor->filamentStatus() : QString();
}

QString Printer::fanStatus() const
{
    return m_monitor ? m_monitor->fanStatus() : QString();
}

QString Printer::filamentName(int type)
{
    switch (type) {
    case 0: return "ABS";
    case 1: return "PLA";
    case 2: return "HIPS";
    case 5: return "PC";
    case 6: return "PA";
    case 7: return "PETG";
    case 8: return "PVA";
    case 9: return "ASA";
    case 10: return "PACF";
    default: return "PLA";
    }
}

int Printer::playSound(int kind)
{
    return ::playSound(kind);
}

void Printer::notifyPrintEnd(int a, int b) { emit sig_printerPrintEnd(a, b); }
void Printer::notifyPrintingGFileTime(int seconds) { emit sig_printerPrintingGFileTime(seconds); }
void Printer::notifyPrintingSnap(const QString& path, int count) { emit sig_printerPrintingSnap(path, count); }
void Printer::notifyPrintingVideo(const QString& path) { emit sig_printerPrintingVideo(path); }
void Printer::notifyPrintFileInfo(float a, float b, bool c, int d) { emit sig_printFileInfo(a, b, c, d); }

void Printer::reportQMCloudStatus(const QString& printerState, const QString& fileName, const QString& jobState)
{
    emit sig_printerQMCloudStatus(printerState, fileName, jobState);
}

void Printer::setPolarPrintState(Cloud_Print_State state)
{
    m_polarPrintState.store(state);
    emit sig_printerPolarPrintSt(state);
}

void Printer::reportStatus()
{
    const float accumulated = m_extrusionTotal;
    emit sig_printerReportStatus(printProgress(), accumulated > 0 ? accumulated : float(m_lastE));
}

// ------------------------------------------------------------------- relays

void Printer::slot_airChanged(QString status) { emit sig_printerHumidityChange(status); }
void Printer::slot_filamentChanged(QString status) { emit sig_printerFilamentChange(status); }
void Printer::slot_shutDownStatus() { emit sig_printerShutDownStatus(); }
void Printer::slot_fanStatus(QString status)
{
    m_states->compare(status);
    emit sig_printerfanStatus(status);
}

void Printer::slot_motionState(bool state)
{
    m_movingFlag.store(state);
    emit sig_PrinterMotionState(state);
}

void Printer::slot_motionBufState(bool state)
{
    m_motionBufFlag.store(state);
    emit sig_PrinterMotionBufState(state);
}

void Printer::slot_xyzCoordinate(QString position)
{
    if (m_positionAskedAgain)
        m_positionAskedAgain->stop();
    {
        QMutexLocker locker(&m_textMutex);
        m_position = position;
    }
    emit sig_printerxyzCoordinate(position);
}

void Printer::slot_m3Version(QString answer)
{
    const QString version = PrinterMonitor::firmwareVersion(answer);
    if (version.isEmpty())
        return;
    Config* cfg = config();
    std::lock_guard<std::recursive_mutex> lock(cfg->mutex());
    cfg->ControlVer = version;
    cfg->saveGeneral();
}

void Printer::boardPausedItself(const QString& line)
{
    if (status() != 4 || m_pauseFlag.load() || abortFlag()) {
        logger()->print(qmsdk::Log::INFOR, "the board paused by itself, no printing job to hold: %s",
                        line.toUtf8().constData());
        return;
    }
    // The board stopped and dropped what it held: no further line may go
    // before the job knows where it stands (the link refuses lines while the
    // pause flag is up), then the job pauses at the line the report names.
    logger()->print(qmsdk::Log::ERROR, "the board paused by itself: %s: the job holds at that line",
                    line.toUtf8().constData());
    m_userPause.store(true);
    {
        QMutexLocker locker(&m_textMutex);
        m_pauseRow = line.mid(line.indexOf(QLatin1Char(' ')) + 1);
    }
    m_boardPaused.store(true);
    pausePrint();
}

void Printer::slot_printPauseLine(QString line)
{
    logger()->print(qmsdk::Log::INFOR, "line--------- = %s", line.toUtf8().constData());
    QMutexLocker locker(&m_textMutex);
    m_pauseRow = line;
}

void Printer::slot_serialAbort(int kind, bool abnormal)
{
    // Only answers that come back mean the board is back: a re-open that
    // gave up (kind 0) is a lost link whatever its flag says.
    if (kind == 0)
        reportBoardLost(BoardLinkLost);
    else if (abnormal)
        reportBoardLost(BoardSilent);
    else
        reportBoardBack();
    emit sig_printerSerailAbort(kind, abnormal);
}
void Printer::slot_zOffsetDown(bool state) { emit sig_printerzOffsetDown(state); }
void Printer::slot_zOffsetup(bool state) { emit sig_printerzOffsetup(state); }
void Printer::slot_homingState(bool state) { emit sig_printerHomingSt(state); }

void Printer::slot_reboot()
{
    logger()->print(qmsdk::Log::INFOR, "Serial abort reboot!");
    abortPrint();
    std::vector<std::string> lines;
    myexec("reboot -f", lines);
}

// ------------------------------------------------------------------ heating

void Printer::heatingDo(int module, int temperature) { m_heaters->heat(module, temperature); }

void Printer::setPreheatFlags(int module, int preheating, int heatHold)
{
    m_heaters->setPreheatFlags(module, preheating, heatHold);
}

int Printer::isPreheating(int module) const { return m_heaters->isPreheating(module); }

void Printer::startPreheatTimer(int module, int milliseconds) { m_heaters->startPreheatTimer(module, milliseconds); }

void Printer::cancelPreheatTimer(int module) { m_heaters->cancelPreheatTimer(module); }

void Printer::cancelPreheatTimers()
{
    cancelPreheatTimer(0);
    cancelPreheatTimer(2);
}

void Printer::setAutoOffIntervals(int extruderMs, int platformMs, int platformMinuteMs)
{
    m_heaters->setAutoOffIntervals(extruderMs, platformMs, platformMinuteMs);
}

void Printer::slot_temperatureChanged(TemperatureModule module, int current, int target)
{
    m_heaters->reportTemperature(module, current, target);
    // Before the extruder's report: a reading unfit to heat on counts as no
    // good reading that ends a fault.
    m_watch->heaterReport(module, current, target);
    if (module == 0)
        m_watch->extruderReport();
    m_heaters->compareTarget(module, target);
    emit sig_printerTemperatureChanged(module, current, target);
}

void Printer::slot_closeRightTemperature() { m_heaters->closeHeater(0); }
void Printer::slot_closePlatformTemperature() { m_heaters->closeHeater(2); }

// -------------------------------------------------------- power-loss record

void Printer::savePowerOffState(int calPad, int printingPowerOff, int pauseFlag, const QString& fileName)
{
    bool saved;
    {
        Config* cfg = config();
        std::lock_guard<std::recursive_mutex> lock(cfg->mutex());
        cfg->CalPad = calPad;
        cfg->FileName = fileName;
        cfg->PauseFlag = pauseFlag;
        cfg->PrintingPowerOff = printingPowerOff;
        cfg->CalPadLayer = 0;
        cfg->PauseZ = "0";
        cfg->SinglePrint = 0;
        saved = cfg->saveSystem();
    }
    if (printingPowerOff) {
        m_powerOffRecordKept.store(false);
        m_powerOffWriteFailed.store(false);
    }
    PowerOffRecord before;
    if (!printingPowerOff)
        CPowerSavingModeFile::instance()->readFile(before);
    PowerOffRecord record;
    record.PowerFlag = printingPowerOff ? "ON" : "OFF";
    record.FileName = fileName;
    record.LineNum = printingPowerOff ? QString() : QString("0");
    if (printingPowerOff)
        record.JobNumber = QString::number(config()->value(&Config::JobNumber));
    int written = 0;
    // A refused resume's record stays until a job replaces it.
    if (printingPowerOff || !m_powerOffRecordKept.load()) {
        QMutexLocker locker(&m_powerOffMutex);
        written = CPowerSavingModeFile::instance()->writeFile(record);
    }
    if (written < 0 && printingPowerOff)
        powerOffRecordFailed();
    // The end of a running job recorded nowhere (the settings and /data both
    // cannot be written): the next start would take it for a cut job. The
    // operator hears it now, once for the job.
    if (!printingPowerOff && !saved && written < 0 && before.PowerFlag == QLatin1String("ON")
        && !m_endNotRecordedTold.exchange(true)) {
        logger()->print(qmsdk::Log::ERROR, "the end of job %s could be recorded nowhere: the next start would offer "
                        "to continue it", before.JobNumber.toUtf8().constData());
        emit sig_powerLossNotice(JobEndNotRecorded);
    }
    logger()->print(qmsdk::Log::INFOR, "m_zOffset = %f, zOffsetFlag = %d", double(m_zOffset.load()), calPad);
}

// The running job's record cannot be written (the file then is gone, see
// CPowerSavingModeFile::writeFile): the operator hears once that this job
// has no power-loss protection.
void Printer::powerOffRecordFailed()
{
    if (m_powerOffWriteFailed.exchange(true))
        return;
    logger()->print(qmsdk::Log::ERROR, "power-loss record cannot be written: no power-loss protection for this job");
    emit sig_powerLossNotice(PowerLossProtectionOff);
}

bool Printer::powerOffRecordOfCutJob(const PowerOffRecord& power, const AbortQuitRecord& quit)
{
    return power.PowerFlag == QLatin1String("ON") && !power.JobNumber.isEmpty() && power.JobNumber == quit.JobNumber
           && power.FileName == quit.FileName;
}

bool Printer::fileIsTheRecordedOne(const QString& content, const QString& file, const QString& recordFile,
                                   bool wholeContent)
{
    if (content.isEmpty()) {
        // Any write, copy or rename puts a file's change time to the clock's
        // time, whatever times it was given; the record was last written
        // while its job printed from the file.
        struct stat job, rec;
        if (::stat(file.toLocal8Bit().constData(), &job) != 0 || ::stat(recordFile.toLocal8Bit().constData(), &rec) != 0)
            return true; // nothing to tell by: the job's own checks decide
        const bool later = job.st_ctim.tv_sec > rec.st_mtim.tv_sec
                           || (job.st_ctim.tv_sec == rec.st_mtim.tv_sec && job.st_ctim.tv_nsec > rec.st_mtim.tv_nsec);
        return !later;
    }
    QFile f(file);
    const qint64 size = FILESNAMESPACE::jobContentSize(content);
    if (size >= 0 && size != f.size())
        return false;
    if (!wholeContent)
        return true;
    if (!f.open(QIODevice::ReadOnly))
        return true; // a file that cannot be read is the job's to refuse, with the system's words
    const QString now = FILESNAMESPACE::jobContent(f, [] { return false; });
    return now.isEmpty() || now == content;
}

void Printer::refuseAbortQuitResume(const QString& path, const QString& why)
{
    logger()->print(qmsdk::Log::ERROR, "abortQuit resume refused: %s: %s", path.toUtf8().constData(),
                    why.toUtf8().constData());
    m_abortQuitFlag.store(false);
    m_abortQuitRecordKept.store(true); // the record stays for the operator
}

int Printer::powerOffResumeProblem(const PowerOffRecord& record, const QString& jobFile, bool wholeContent,
                                   qint64* lines) const
{
    // A record of another job (its end could not rewrite it) is not the cut
    // job's, whether or not its file is still there; the operator hears which.
    if (record.PowerFlag != QLatin1String("ON") || jobFile.isEmpty() || record.FileName != jobFile)
        return PowerLossOtherJob;
    // Until the board's first answer the record holds no line: the job
    // cannot be found again, and line 1 would print over the part. Such a
    // job printed nothing, whatever its file holds by now (a cut before its
    // history copy was made leaves the copy of an earlier job there).
    bool ok = false;
    const qint64 line = record.LineNum.toLongLong(&ok);
    if (!ok || line < 1)
        return PowerLossNoLine;
    if (record.TempRight > Heaters::limitOf(0) || record.TempPlat > Heaters::limitOf(2))
        return PowerLossBeyondLimits;
    const QFileInfo file(qmsdk::hostPath(jobFile));
    if (!file.isFile())
        return PowerLossNoJob;
    return resumeFileProblem(record.Content, file.filePath(), qmsdk::hostPath(QStringLiteral("/data/PowerOff")), line,
                             wholeContent, lines);
}

int Printer::resumeFileProblem(const QString& content, const QString& file, const QString& recordFile, qint64 line,
                               bool wholeContent, qint64* lines)
{
    // Another model of the job's name took its place: its size tells at
    // once, its bytes before anything heats (and again as the resumed job
    // opens it).
    if (!fileIsTheRecordedOne(content, file, recordFile, wholeContent))
        return PowerLossOtherContent;
    // A line the file never reaches would heat, home and read the whole
    // file for nothing: known before anything heats, as the bytes are.
    if (wholeContent && !fileReachesLine(file, line, lines))
        return PowerLossPastEnd;
    return 0;
}

// Why a power-loss resume is refused, as the log says it: the reason the
// operator is told for the same notice.
static const char* powerLossRefusal(int problem)
{
    static const struct {
        int problem;
        const char* reason;
    } kReasons[] = {
        {PowerLossNoLine, "no print line was recorded"},
        {PowerLossNoJob, "its file was not found"},
        {PowerLossOtherJob, "its record belongs to another job"},
        {PowerLossOtherContent, "its file now holds another model"},
        {PowerLossBeyondLimits, "its record asks for a temperature beyond the heaters' limits"},
        {PowerLossPastEnd, "its record names a line past the end of its file"},
    };
    for (const auto& r : kReasons)
        if (r.problem == problem)
            return r.reason;
    return "its record cannot be resumed";
}

void Printer::refusePowerOffResume(int problem, const QString& detail)
{
    logger()->print(qmsdk::Log::ERROR, "power-loss resume refused (%d): %s", problem,
                    detail.isEmpty() ? powerLossRefusal(problem) : detail.toUtf8().constData());
    m_powerOffRecordKept.store(true);
    {
        Config* cfg = config();
        std::lock_guard<std::recursive_mutex> lock(cfg->mutex());
        cfg->PrintingPowerOff = false;
        cfg->saveSystem();
    }
    setZCompensation(0);
    emit sig_powerLossNotice(problem);
}

void Printer::grantPowerOffResume()
{
    PowerOffRecord record;
    CPowerSavingModeFile::instance()->readFile(record);
    QMutexLocker locker(&m_grantMutex);
    m_grantedFile = config()->value(&Config::FileName);
    m_grantedJob = record.JobNumber;
}

bool Printer::powerOffResumeGrantedFor(const QString& path) const
{
    QMutexLocker locker(&m_grantMutex);
    return !m_grantedFile.isEmpty() && m_grantedFile == path;
}

int Printer::takePowerOffResume(const QString& path)
{
    QString grantedFile, grantedJob;
    {
        QMutexLocker locker(&m_grantMutex);
        grantedFile = m_grantedFile;
        grantedJob = m_grantedJob;
        m_grantedFile.clear();
    }
    bool powerOff, printingPowerOff;
    {
        Config* cfg = config();
        std::lock_guard<std::recursive_mutex> lock(cfg->mutex());
        powerOff = cfg->PowerOff;
        printingPowerOff = cfg->PrintingPowerOff;
    }
    // Only the job the operator chose to resume resumes; a job the operator
    // starts is a new one, whatever its file and whatever records a failed
    // or cut job left.
    if (!powerOff || grantedFile.isEmpty() || grantedFile != path)
        return 0;
    PowerOffRecord record;
    CPowerSavingModeFile::instance()->readFile(record);
    int problem = printingPowerOff ? powerOffResumeProblem(record, path) : int(PowerLossOtherJob);
    if (!problem && record.JobNumber != grantedJob)
        problem = PowerLossOtherJob;
    if (problem) {
        refusePowerOffResume(problem);
        return -1;
    }
    return 1;
}

namespace {

// The number after n, as the jobs count: from 1 again after the largest.
int nextJobNumber(int n) { return n < 0 || n == std::numeric_limits<int>::max() ? 1 : n + 1; }

} // namespace

bool Printer::recordIsTheLastJob(const QString& recordNumber) const
{
    const int stored = config()->value(&Config::JobNumber);
    return recordNumber == QString::number(stored) || recordNumber == QString::number(nextJobNumber(stored));
}

void Printer::endJobStart()
{
    QMutexLocker locker(&m_grantMutex);
    m_startedPath.clear();
    m_startedContent.clear();
    m_started = JobStart();
    m_startedQuit.reset();
}

QString Printer::lastJobCloudId() const
{
    QMutexLocker locker(&m_grantMutex);
    return m_lastCloudJob;
}

void Printer::prepareJobCloudId(const QString& path)
{
    // What startJob will give the job: the abort-quit resume of the record's
    // file and the granted power-loss resume keep their record's ID, any
    // other job takes the one the cloud gave for its file (none if it is not
    // the cloud's).
    QString id;
    const QString own = qmsdk::printerPath(qmsdk::hostPath(path));
    AbortQuitRecord quit;
    if (m_abortQuitFlag.load())
        CPowerAbortQuitFile::instance()->readFile(quit);
    if (m_abortQuitFlag.load() && qmsdk::printerPath(qmsdk::hostPath(quit.FileName)) == own) {
        id = quit.CloudJob;
    } else if (powerOffResumeGrantedFor(path)) {
        PowerOffRecord record;
        CPowerSavingModeFile::instance()->readFile(record);
        id = record.CloudJob;
    } else {
        id = FILESNAMESPACE::peekNextCloudJob(path);
    }
    QMutexLocker locker(&m_grantMutex);
    m_lastCloudJob = id;
}

bool Printer::startedJobResumes() const
{
    QMutexLocker locker(&m_grantMutex);
    return !m_startedPath.isEmpty() && (m_started.resume == 1 || m_startedQuitResumes);
}

Printer::JobStart Printer::startJob(const QString& path, const QString& content, AbortQuitRecord& quit)
{
    {
        QMutexLocker locker(&m_grantMutex);
        if (!m_startedPath.isEmpty() && m_startedPath == path) {
            // Started already, as it was accepted: the same job, unless its
            // file changed since.
            JobStart again = m_started;
            if (m_startedContent != content) {
                again.contentChanged = true;
                again.number = -1;
            } else if (m_startedQuit) {
                quit = *m_startedQuit;
            }
            return again;
        }
    }
    JobStart start = startJobOnce(path, content, quit);
    QMutexLocker locker(&m_grantMutex);
    m_startedPath = path;
    m_startedContent = content;
    m_started = start;
    m_startedQuit = std::make_unique<AbortQuitRecord>(quit);
    m_startedQuitResumes = m_abortQuitFlag.load();
    if (start.number >= 0)
        m_lastCloudJob = quit.CloudJob;
    return start;
}

Printer::JobStart Printer::startJobOnce(const QString& path, const QString& content, AbortQuitRecord& quit)
{
    JobStart start;
    Config* cfg = config();
    const bool powerOff = cfg->value(&Config::PowerOff);
    AbortQuitRecord quitBefore = quit;
    // The abort-quit resume is the start-up's, of the record's file and its
    // content: any other job is a new one, and the record's line must not
    // outlive the old job.
    if (m_abortQuitFlag.load() && qmsdk::printerPath(quit.FileName) != path)
        m_abortQuitFlag.store(false);
    if (m_abortQuitFlag.load() && !quit.Content.isEmpty() && quit.Content != content) {
        refuseAbortQuitResume(path);
        start.resume = -1;
        start.contentDiffers = true;
        return start;
    }
    if (!m_abortQuitFlag.load()) {
        quit.LineNum = QStringLiteral("0");
        quit.BoardLine = QStringLiteral("0");
        quit.Paused.clear();
    }
    start.resume = takePowerOffResume(path);
    if (start.resume < 0)
        return start;
    PowerOffRecord before;
    CPowerSavingModeFile::instance()->readFile(before);
    // A file that no longer holds what the cut job printed (another model of
    // its name) is not resumed: its lines are not the recorded ones.
    if (start.resume == 1 && !before.Content.isEmpty() && before.Content != content) {
        refusePowerOffResume(PowerLossOtherContent);
        start.resume = -1;
        return start;
    }
    // A power-loss resume is an abort-quit one too, should the program die
    // before its first line has run: at the line the board confirmed.
    if (start.resume == 1) {
        quit.LineNum = before.LineNum;
        quit.BoardLine = before.LineNum;
        quit.Paused.clear(); // the board restarted: it stands in no pause
    }

    const int number = nextJobNumber(cfg->value(&Config::JobNumber));
    // Through which line the resumed job's filament is counted: its own
    // mark names it when that job ended with the board's line counted, or
    // inherited it as it started; a job the power killed counted nothing
    // beyond its mark. An older record names no job: it counts from its
    // line, as its program did.
    const bool resumes = start.resume == 1 || m_abortQuitFlag.load();
    if (resumes) {
        const QString resumedJob = start.resume == 1 ? before.JobNumber : quitBefore.JobNumber;
        const QStringList mark = cfg->value(&Config::FilamentCounted).split(QLatin1Char(','));
        // A mark past the file's end (more lines than the file has bytes) is
        // no mark: the job counts from its line, as for an older record.
        const qint64 through = mark.size() == 2 ? mark.at(1).toLongLong() : 0;
        const qint64 size = FILESNAMESPACE::jobContentSize(content);
        if (resumedJob.isEmpty() || (mark.size() == 2 && mark.at(0) == resumedJob && size >= 0 && through > size))
            start.filamentCounted = -1;
        else if (mark.size() == 2 && mark.at(0) == resumedJob)
            start.filamentCounted = std::max<qint64>(0, through);
    }
    // The maker cloud's job goes on under its ID: a resume keeps the one its
    // record carries, a new job takes the one the cloud gave for its file.
    const QString newCloudJob = FILESNAMESPACE::takeNextCloudJob(path);
    if (start.resume == 1)
        quit.CloudJob = before.CloudJob;
    else if (!m_abortQuitFlag.load())
        quit.CloudJob = newCloudJob;
    quit.FileName = path;
    quit.AbortFlag = QStringLiteral("ON");
    quit.JobNumber = QString::number(number);
    quit.Content = content;
    m_resumeRecordFailed.store(false);
    if (CPowerAbortQuitFile::instance()->writeFile(quit) < 0)
        resumeRecordFailed();
    if (powerOff) {
        // A resume's record names the cut line still, under this job's
        // number, until the board reports a line of it: a resume cut again
        // before that, or one that fails before the line, can be tried again.
        // The abort-quit one's is the power-loss record the cut job left, or
        // else the line its own record says the board confirmed.
        PowerOffRecord record;
        if (start.resume == 1 || (m_abortQuitFlag.load() && powerOffRecordOfCutJob(before, quitBefore)))
            record = before;
        else if (m_abortQuitFlag.load())
            record.LineNum = quitBefore.BoardLine.toLongLong() > 0 ? quitBefore.BoardLine : quitBefore.LineNum;
        record.PowerFlag = QStringLiteral("ON");
        record.FileName = path;
        record.JobNumber = quit.JobNumber;
        record.Content = content;
        record.CloudJob = quit.CloudJob;
        m_powerOffRecordKept.store(false);
        m_powerOffWriteFailed.store(false);
        QMutexLocker locker(&m_powerOffMutex);
        if (CPowerSavingModeFile::instance()->writeFile(record) < 0)
            powerOffRecordFailed();
    }
    bool saved;
    {
        std::lock_guard<std::recursive_mutex> lock(cfg->mutex());
        const int keptNumber = cfg->JobNumber, keptLayer = cfg->CalPadLayer, keptSingle = cfg->SinglePrint;
        const bool keptCalPad = cfg->CalPad, keptPause = cfg->PauseFlag, keptRunning = cfg->PrintingPowerOff;
        const QString keptFile = cfg->FileName, keptPauseZ = cfg->PauseZ, keptCounted = cfg->FilamentCounted;
        cfg->JobNumber = number;
        // This job has counted what the job it resumes had counted (an older
        // record's job: through its line); a new job nothing.
        const qint64 inherited = start.filamentCounted < 0
                                     ? (start.resume == 1 ? before.LineNum : quitBefore.LineNum).toLongLong()
                                     : start.filamentCounted;
        cfg->FilamentCounted = QString::number(number) + "," + QString::number(std::max<qint64>(0, inherited));
        if (powerOff) {
            cfg->CalPad = false;
            cfg->FileName = path;
            cfg->PauseFlag = false;
            cfg->PrintingPowerOff = true;
            cfg->CalPadLayer = 0;
            cfg->PauseZ = QStringLiteral("0");
            cfg->SinglePrint = 0;
        }
        saved = cfg->saveSystem();
        if (!saved) {
            // A number only in memory is the number of every job until the
            // next restart: a restart could not tell this job's records from
            // the last stored job's.
            start.why = cfg->saveFailure();
            cfg->JobNumber = keptNumber;
            cfg->CalPad = keptCalPad;
            cfg->FileName = keptFile;
            cfg->PauseFlag = keptPause;
            cfg->PrintingPowerOff = keptRunning;
            cfg->CalPadLayer = keptLayer;
            cfg->PauseZ = keptPauseZ;
            cfg->SinglePrint = keptSingle;
            cfg->FilamentCounted = keptCounted;
        }
    }
    if (!saved) {
        logger()->print(qmsdk::Log::ERROR, "job number %d cannot be saved (%s): the job does not start, the records "
                        "stay the last job's", number, start.why.toUtf8().constData());
        CPowerAbortQuitFile::instance()->writeFile(quitBefore);
        if (powerOff) {
            QMutexLocker locker(&m_powerOffMutex);
            CPowerSavingModeFile::instance()->writeFile(before);
        }
        return start;
    }
    m_abortQuitRecordKept.store(false);
    m_endNotRecordedTold.store(false);
    start.number = number;
    logger()->print(qmsdk::Log::INFOR, "m_zOffset = %f, zOffsetFlag = %d", double(m_zOffset.load()), 0);
    if (start.resume != 1)
        return start;

    bool boxFan;
    QString zOffset;
    int printSpeed;
    {
        std::lock_guard<std::recursive_mutex> lock(cfg->mutex());
        boxFan = cfg->BoxFan;
        zOffset = cfg->ZOffset;
        printSpeed = cfg->PrintSpeed;
    }
    // The print fan is the file's: the print loop sets it at the resumed
    // line.
    sendCmd("M108 T0");
    start.line = before.LineNum;
    sendCmd(boxFan ? "M651" : "M652");
    {
        std::lock_guard<std::recursive_mutex> lock(cfg->mutex());
        cfg->savePrinter();
    }
    m_zOffset.store(zOffset.toFloat());
    if (printSpeed > 300)
        printSpeed = 100;
    setPrintSpeed(printSpeed);
    start.speed = QString::number(before.Speed);
    logger()->print(qmsdk::Log::INFOR, "line = %d , m_printSpeed = %d, m_zOffset =%f", start.line.toInt(),
                    printSpeed, double(m_zOffset.load()));
    return start;
}

void Printer::slot_curPrintLine(QString line)
{
    {
        QMutexLocker locker(&m_textMutex);
        if (line == m_lastCurPrintLine)
            return;
        m_lastCurPrintLine = line;
    }
    CPowerSavingModeFile* file = CPowerSavingModeFile::instance();
    PowerOffRecord record;
    // One read-modify-write against the job's own writes: an answer that
    // arrives after the job has marked the record "OFF" must not bring the
    // old job back, nor change the finished record.
    QMutexLocker recordLocker(&m_powerOffMutex);
    file->readFile(record);
    if (record.PowerFlag != "ON")
        return;
    // The board's answer alternates labels and values; the values are the
    // pieces 2, 4, 6 and 8: line, speed, extruder and platform temperature.
    const QStringList pieces = line.split(QRegularExpression("[ :]"), Qt::SkipEmptyParts);
    auto piece = [&pieces](int n) { return n < pieces.size() ? pieces.at(n).trimmed() : QString(); };
    // A board that has started no line since it came up (a resume's, before
    // its landing) says nothing of the job: the line recorded stays.
    if (piece(2).toLongLong() < 1)
        return;
    record.LineNum = piece(2);
    record.Speed = piece(4).toInt();
    record.TempRight = piece(6).toInt();
    record.TempPlat = piece(8).toInt();
    if (file->writeFile(record) < 0)
        powerOffRecordFailed();
}

int Printer::checkPowerOffResume()
{
    bool powerOff, running;
    QString cutJob;
    {
        Config* cfg = config();
        std::lock_guard<std::recursive_mutex> lock(cfg->mutex());
        powerOff = cfg->PowerOff;
        running = cfg->PrintingPowerOff;
        cutJob = cfg->FileName;
    }
    if (!powerOff) {
        sendCmd("M50 S0");
        setZCompensation(0);
        setAbortQuitFlag(false);
        savePowerOffState(0, 0, 0, QString());
        return -1;
    }
    PowerOffRecord record;
    CPowerSavingModeFile::instance()->readFile(record);
    // A job's start writes its records before it stores its number: records
    // one number ahead are the last job's, cut before the configuration
    // named it, which now does.
    if (record.PowerFlag == "ON" && !record.JobNumber.isEmpty()
        && record.JobNumber != QString::number(config()->value(&Config::JobNumber))
        && recordIsTheLastJob(record.JobNumber)) {
        logger()->print(qmsdk::Log::INFOR, "the records name job %s, cut before its number was stored",
                        record.JobNumber.toUtf8().constData());
        Config* cfg = config();
        std::lock_guard<std::recursive_mutex> lock(cfg->mutex());
        cfg->JobNumber = record.JobNumber.toInt();
        cfg->FileName = cutJob = record.FileName;
        cfg->PrintingPowerOff = running = true;
        cfg->saveSystem();
    }
    // A record left "ON" by a job the configuration says ended (its end
    // could not rewrite the record) is no cut job: nothing heats or asks.
    if (record.PowerFlag == "ON" && running && !cutJob.isEmpty()) {
        setAbortQuitFlag(false);
        // A record that could not be rewritten names an earlier job of the
        // same file while a later one ran: only the number tells (an older
        // program's record carries none).
        int problem = powerOffResumeProblem(record, cutJob);
        if (!problem && !record.JobNumber.isEmpty() && !recordIsTheLastJob(record.JobNumber))
            problem = PowerLossOtherJob;
        if (problem) {
            refusePowerOffResume(problem);
            return 0;
        }
        emit sig_printerPrintContinue();
        heatOnceTheFileHolds(record, cutJob);
        return 0;
    }
    setZCompensation(0);
    savePowerOffState(0, 0, 0, QString());
    return -1;
}

// The question's heat comes only once the cut job's file is known to hold
// what the record names and to reach its line, read whole on a worker of
// Qt's global pool (the GUI thread never waits on the disk); the answer comes
// back queued. A file that holds other bytes, or fewer print lines, heats
// nothing: the question's "Yes" is refused with its reason before anything
// heats. An answer given meanwhile has taken the
// heating over: "No" clears the record and heats nothing, "Yes" starts the
// resume, which heats itself (the printer is no longer idle).
void Printer::heatOnceTheFileHolds(const PowerOffRecord& record, const QString& cutJob)
{
    QThreadPool::globalInstance()->start([this, record, cutJob] {
        const int problem = powerOffResumeProblem(record, cutJob, true);
        QMetaObject::invokeMethod(this, [this, problem, record] {
            if (problem) {
                logger()->print(qmsdk::Log::ERROR, "the cut job's file does not fit its record (%d): "
                                "nothing heats for the power-loss question", problem);
                return;
            }
            PowerOffRecord now;
            CPowerSavingModeFile::instance()->readFile(now);
            if (status() != 1 || now.PowerFlag != QLatin1String("ON") || now.FileName != record.FileName
                || !config()->value(&Config::PrintingPowerOff))
                return;
            // It heats, then asks: the heat is a preheat's, watched as every
            // heater with a target is and switched off by the preheat's hold
            // time while the question waits unanswered.
            heatingDo(0, record.TempRight);
            setPreheatFlags(0, 1, 0);
        }, Qt::QueuedConnection);
    });
}

// ------------------------------------------- speed, fans, Z and accounting

void Printer::setPrintSpeed(int percent)
{
    {
        Config* cfg = config();
        std::lock_guard<std::recursive_mutex> lock(cfg->mutex());
        cfg->PrintSpeed = percent;
        cfg->savePrinting();
    }
    const float factor = float(percent) / 100.0f;
    sendCmd("M44 R" + QString::asprintf("%.1f", double(factor)));
}

void Printer::setFanSpeed(int percent)
{
    // M40 takes the print fan's speed in percent, as stored; only M106 takes
    // it on the 0..255 scale.
    sendCmd("M40 T0 S" + QString::number(percent));
    Config* cfg = config();
    std::lock_guard<std::recursive_mutex> lock(cfg->mutex());
    cfg->FanRSpeed = percent;
    cfg->savePrinting();
}

void Printer::setZCompensation(float z)
{
    logger()->print(qmsdk::Log::INFOR, "setZCompensation -> %f", double(z));
    m_zOffset.store(z);
    Config* cfg = config();
    std::lock_guard<std::recursive_mutex> lock(cfg->mutex());
    cfg->ZOffset = QString::number(double(z), 'f', 2);
    cfg->savePrinting();
}

void Printer::setFilamentAccounting(float accumulated, float lastE)
{
    m_extrusionTotal = accumulated;
    m_lastE = lastE;
    m_filamentUsed.store(accumulated > 0 ? accumulated : lastE);
}

namespace {

// The filament counter as stored: metres to the micrometre, so that jobs of
// a few millimetres add up; at least two decimals, as the counter always
// had ("3.25"), no trailing zeros beyond them.
QString filamentMetresText(double metres)
{
    QString text = QString::number(metres, 'f', 6);
    while (text.endsWith(QLatin1Char('0')) && text.indexOf(QLatin1Char('.')) < text.size() - 3)
        text.chop(1);
    return text;
}

} // namespace

void Printer::accountPrint(double filamentMm, const QString& countedMark)
{
    // Without a start time there is nothing to count (not the time since
    // boot). The steady clock: a change of the wall clock meanwhile (a time
    // server, the operator) is no print time.
    const qint64 start = m_printStartMs.load();
    const qint64 elapsedMs = start > 0 && steadyMs() > start ? steadyMs() - start : 0;
    const float accumulated = m_extrusionTotal;
    const float lastE = m_lastE;
    const double reached = accumulated > 0 ? double(accumulated) + double(lastE) : double(lastE);
    const double metres = std::max(0.0, filamentMm >= 0 ? filamentMm : reached) / 1000.0;
    addToCounters(elapsedMs, metres, countedMark);
    m_printStartTime.store(0);
    m_printStartMs.store(0);
}

void Printer::addToCounters(qint64 printMs, double metres, const QString& countedMark)
{
    int total = 0;
    CPrintTotalMinutes::instance()->readMinutes(total);

    Config* cfg = config();
    std::lock_guard<std::recursive_mutex> lock(cfg->mutex());
    // Exact sums: the seconds short of a minute and the filament below a
    // centimetre are kept for the next job; only the screens round.
    const qint64 seconds = qint64(cfg->PrintTime) * 60 + qBound(0, cfg->PrintTimeSeconds, 59) + printMs / 1000;
    cfg->PrintTime = int(std::min<qint64>(seconds / 60, std::numeric_limits<int>::max()));
    cfg->PrintTimeSeconds = int(seconds % 60);
    cfg->FilamentUsed = filamentMetresText(cfg->FilamentUsed.toDouble() + metres);
    if (!countedMark.isEmpty())
        cfg->FilamentCounted = countedMark;
    cfg->Maintennace = qint64(cfg->MainCount) * 60000 > total;
    cfg->saveSystem();
    logger()->print(qmsdk::Log::INFOR, " cfg.printTime = %d, time: %d, filamentUsed = %s \n", cfg->PrintTime,
                    int(printMs / 60000), cfg->FilamentUsed.toUtf8().constData());
}

quint32 Printer::estimateGxPrintTime(const QString& path, int* estimate)
{
    if (!path.endsWith(".gx", Qt::CaseInsensitive))
        return 0;
    QFile file(qmsdk::hostPath(path));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray header = file.read(60);
    file.close();
    if (header.size() < 60)
        return 0; // a file too short to hold a header has no estimate
    const uchar* bytes = reinterpret_cast<const uchar*>(header.constData());
    const quint32 gcodeOffset = qFromLittleEndian<quint32>(bytes + 24);
    const quint32 printTime = qFromLittleEndian<quint32>(bytes + 28);
    if (estimate)
        *estimate = int(printTime + quint32(double(printTime) * 0.1));
    return gcodeOffset;
}
