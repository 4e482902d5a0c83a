// The heaters' owner (see Heaters.h): wanted targets, their compare with the
// board's, the fault hold and the preheat's auto-off.
#include "Heaters.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <QStringList>
#include <QTimer>

#include "Comm.h"
#include "Config.h"
#include "HeaterLimits.h"
#include "Printer.h"
#include "PrinterMonitor.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace {

Config* config() { return qmsdk::Singleton<Config>::instance(); }

qmsdk::Log* logger() { return qmsdk::Log::instance(); }

bool validModule(int module) { return module >= 0 && module < 3; }

// Below it no target is a temperature (the whole range up to 0 means off).
const double kAbsoluteZero = -273.0;

} // namespace

Heaters::Heaters(Printer& hub, Comm& comm) : QObject(nullptr), m_hub(hub), m_comm(comm) {}

// The reports handed to the GUI thread before a target went may show the old
// one, however many piled up while it was busy: the count of differing
// reports (GUI thread) starts again once they have been taken (a call queued
// behind them), and until then (m_targetReportsPending > 0) none is counted.
// At most one report after that (a query in flight as the target went) can
// still be older.
void Heaters::countTargetReportsAfresh()
{
    ++m_targetReportsPending;
    QMetaObject::invokeMethod(this, [this] {
        for (int& n : m_targetDiffers)
            n = 0;
        --m_targetReportsPending;
    }, Qt::QueuedConnection);
}

bool Heaters::targetOf(const QString& command, int* module, double* target)
{
    if (!command.contains(QLatin1Char('M')))
        return false;
    QStringList words = command.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (!words.isEmpty() && words.first().startsWith(QLatin1Char('N')))
        words.removeFirst();
    if (words.isEmpty())
        return false;
    const QString& code = words.first();
    if (code == QLatin1String("M104") || code == QLatin1String("M109") || code == QLatin1String("M136"))
        *module = words.contains(QLatin1String("T1")) ? 1 : 0;
    else if (code == QLatin1String("M140") || code == QLatin1String("M190") || code == QLatin1String("M137"))
        *module = 2;
    else
        return false;
    for (const QString& w : words) {
        bool ok = false;
        const double v = w.startsWith(QLatin1Char('S')) ? w.mid(1).toDouble(&ok) : 0.0;
        if (ok) {
            *target = v;
            return true;
        }
    }
    return false;
}

int Heaters::limitOf(int module) { return module == 2 ? kPlatformTempMax : kExtruderTempMax; }

bool Heaters::inRange(int module, double target)
{
    return std::isfinite(target) && target >= kAbsoluteZero && target <= limitOf(module);
}

QString Heaters::targetText(double target) { return QString::number(target, 'g', 10); }

bool Heaters::beyondLimit(const QString& command, int* module, double* target, int* limit)
{
    if (!targetOf(command, module, target))
        return false;
    *limit = limitOf(*module);
    return !inRange(*module, *target);
}

// Every road that sets a target comes here (the hub's command paths and
// heat()), so no target beyond a heater's limit reaches the board, whoever
// asked: a record, a peer, a file.
bool Heaters::refuses(int module, double target, const QString& command)
{
    // Checked before anything makes it a whole number: "3000000000" or
    // "1e10" made an int first is no number at all.
    if (!inRange(module, target)) {
        logger()->print(qmsdk::Log::ERROR, "heating refused: %s degrees is beyond the %s's limit of %d: %s",
                        targetText(target).toUtf8().constData(), module == 2 ? "platform" : "extruder",
                        limitOf(module), command.toUtf8().constData());
        emit m_hub.sig_printerTargetBeyondLimit(module, target, limitOf(module));
        return true;
    }
    if (target <= 0)
        return false; // off always goes
    const char* why = nullptr;
    const bool atFault = m_heatFault.load();
    if (atFault)
        why = "the heaters are at fault";
    else if (m_doubt.load() && m_hub.isIdle() && validModule(module) && target > m_sentTarget[module].load())
        why = "the temperature reports cannot be";
    if (!why)
        return false;
    logger()->print(qmsdk::Log::ERROR, "heating refused while %s: %s", why, command.toUtf8().constData());
    emit m_hub.sig_printerHeatingRefused(atFault);
    return true;
}

bool Heaters::noteTargets(const QString& command, bool paced)
{
    int module = 0;
    double asked = 0;
    const bool sets = targetOf(command, &module, &asked);
    if (sets && refuses(module, asked, command))
        return true;
    // In range now: a whole number, as the board reads it.
    const int target = sets ? int(asked) : 0;
    const qint64 number = paced && command.startsWith(QLatin1Char('N'))
                              ? command.midRef(1, command.indexOf(QLatin1Char(' ')) - 1).toLongLong()
                              : 0;
    if (number > 0 || sets) {
        // A paced line runs once the board has run the lines before it: a
        // numbered one is the board's once the board has started it, an
        // unnumbered one once it has started the next numbered line.
        std::lock_guard<std::mutex> lock(m_pacedMutex);
        if (number > 0)
            m_lastNumbered = number;
        if (sets && paced) {
            m_paced.push_back({module, target, number > 0 ? number : m_lastNumbered + 1, false});
        } else if (sets) {
            // Those the board is known to have run came before it.
            takeRunTargetsLocked();
            m_boardTarget[module] = target;
            m_eitherTarget[module].clear();
            for (PacedTarget& t : m_paced)
                t.beforeCommand = t.beforeCommand || t.module == module;
        }
    }
    if (!sets)
        return false;
    m_sentTarget[module].store(target);
    countTargetReportsAfresh();
    return false;
}

void Heaters::pacedTargetsSentLocked()
{
    m_paced.clear();
    for (int module = 0; module < 3; ++module) {
        m_boardTarget[module] = m_sentTarget[module].load();
        m_eitherTarget[module].clear();
    }
}

void Heaters::jobLinesSettled()
{
    std::lock_guard<std::mutex> lock(m_pacedMutex);
    pacedTargetsSentLocked();
}

void Heaters::forgetPacedTargets()
{
    std::lock_guard<std::mutex> lock(m_pacedMutex);
    // Read under the lock: a job that begins sets its status before its
    // first line is noted.
    if (m_hub.printLoopRuns())
        return;
    pacedTargetsSentLocked();
    m_lastNumbered = 0;
}

void Heaters::takeRunTargetsLocked()
{
    const qint64 boardLine = m_hub.boardLine();
    while (!m_paced.empty() && boardLine >= m_paced.front().ranAt) {
        const PacedTarget& t = m_paced.front();
        if (t.beforeCommand) {
            m_eitherTarget[t.module].push_back(t.target);
        } else {
            m_boardTarget[t.module] = t.target;
            m_eitherTarget[t.module].clear();
        }
        m_paced.pop_front();
    }
}

bool Heaters::boardTargetKnown(int module, int reported, int* target)
{
    std::lock_guard<std::mutex> lock(m_pacedMutex);
    takeRunTargetsLocked();
    if (std::any_of(m_paced.begin(), m_paced.end(), [module](const PacedTarget& t) { return t.module == module; }))
        return false;
    // The board holding one of the targets it may hold settles which: an
    // immediate command a hang dropped then goes again only when the board
    // holds neither (a line that ran after it set the heater as the job
    // asked).
    std::vector<int>& either = m_eitherTarget[module];
    if (!either.empty()) {
        if (std::find(either.begin(), either.end(), reported) != either.end())
            m_boardTarget[module] = reported;
        either.clear();
    }
    *target = m_heatFault.load() ? 0 : m_boardTarget[module];
    return true;
}

int Heaters::wantedTarget(int module) const
{
    if (!validModule(module) || m_heatFault.load())
        return 0;
    return m_sentTarget[module].load();
}

int Heaters::lastSetTarget(int module) const
{
    return validModule(module) ? m_sentTarget[module].load() : 0;
}

void Heaters::sendTarget(int module, int target)
{
    if (module == 0)
        m_comm.send(QStringLiteral("CX M136 S") + QString::number(target) + QStringLiteral(" T0\r\n"));
    else if (module == 2)
        m_comm.send(QStringLiteral("CX M137 S") + QString::number(target) + QStringLiteral("\r\n"));
    countTargetReportsAfresh();
}

// A report older than the target may still show the old one (see
// countTargetReportsAfresh), and a target on its way behind paced lines is
// not the board's yet: three reports in a row with nothing paced waiting
// decide, whatever the printer does. While the print loop runs, the job's
// own lines set the targets in the board's order, a whole buffer of moves
// after they went: the board's target is then what the lines it has run and
// the immediate commands (an operator's, a peer's, the pause's) made it, and
// a heater whose target a line still on its way sets waits for it. A target
// the board dropped (a hang that lost the command, a resume's re-heat
// among them) goes again as any other difference does: a restart is judged
// on its own evidence (BoardWatch), never on a dropped target. Nothing is
// sent to a board the watch does not trust.
void Heaters::compareTarget(int module, int reported)
{
    if (module != 0 && module != 2)
        return;
    int wanted = wantedTarget(module);
    bool decides = m_targetReportsPending.load() == 0 && m_comm.deferredLines() == 0;
    if (!m_hub.printLoopRuns())
        forgetPacedTargets();
    else if (!boardTargetKnown(module, reported, &wanted) || m_hub.boardLoss() != Printer::BoardFine)
        decides = false;
    if (reported == wanted || !decides) {
        m_targetDiffers[module] = 0;
        return;
    }
    if (++m_targetDiffers[module] < 3)
        return;
    m_targetDiffers[module] = 0;
    logger()->print(qmsdk::Log::ERROR, "the board reports heater %d's target as %d, the program wants %d: sent again",
                    module, reported, wanted);
    sendTarget(module, wanted);
}

void Heaters::faultBegins()
{
    // Heaters that cannot be read are not left heating, job or not, and
    // nothing heats them until good readings come back. They are switched
    // off as the fault begins: every bad reading while it lasts would
    // only say it again (the compare holds the board at 0 meanwhile).
    m_goodReadings.store(0);
    if (!m_heatFault.exchange(true)) {
        logger()->print(qmsdk::Log::ERROR, "heater fault: heating is refused until good readings come back");
        heat(0, 0);
        heat(2, 0);
    }
}

bool Heaters::goodReading()
{
    // Good readings end a heater fault; a few in a row are asked, so
    // that one good answer between bad ones does not.
    if (m_heatFault.load() && m_goodReadings.fetch_add(1) + 1 >= 5) {
        m_heatFault.store(false);
        logger()->print(qmsdk::Log::INFOR, "good temperature readings again: heating allowed");
        return true;
    }
    return false;
}

void Heaters::heat(int module, int temperature)
{
    logger()->print(qmsdk::Log::INFOR, "heatingDo------------>temp =%d", temperature);
    if (refuses(module, temperature, QStringLiteral("heater %1 to %2").arg(module).arg(temperature)))
        return;
    if (module == 0)
        m_hub.sendCmd("M136 S" + QString::number(temperature) + " T0");
    else if (module == 2)
        m_hub.sendCmd("M137 S" + QString::number(temperature));
    if (m_hub.monitor() && validModule(module))
        m_hub.monitor()->setTargetTemperature(module, temperature);
}

void Heaters::setPreheatFlags(int module, int preheating, int heatHold)
{
    if (!validModule(module))
        return;
    m_preheating[module].store(preheating);
    m_heatHold[module].store(heatHold);
}

int Heaters::isPreheating(int module) const
{
    return validModule(module) ? m_preheating[module].load() : 0;
}

QTimer*& Heaters::preheatTimer(int module)
{
    return module == 0 ? m_extruderTimer : m_platformTimer;
}

void Heaters::startPreheatTimer(int module, int milliseconds)
{
    if (module != 0 && module != 2)
        return;
    QTimer*& timer = preheatTimer(module);
    if (timer)
        return; // the hold time counts from the first report at temperature
    // The hub's child, as the hub's other timers are.
    timer = new QTimer(&m_hub);
    connect(timer, &QTimer::timeout, this, [this, module] { closeHeater(module); });
    timer->start(milliseconds);
}

void Heaters::cancelPreheatTimer(int module)
{
    if (module != 0 && module != 2)
        return;
    QTimer*& timer = preheatTimer(module);
    if (!timer)
        return;
    m_preheating[module].store(0);
    m_heatHold[module].store(0);
    timer->stop();
    timer->deleteLater();
    timer = nullptr;
}

void Heaters::setAutoOffIntervals(int extruderMs, int platformMs, int platformMinuteMs)
{
    m_extruderOffMs = extruderMs;
    m_platformOffMs = platformMs;
    m_platformMinuteMs = platformMinuteMs;
}

void Heaters::reportTemperature(int module, int current, int target)
{
    if (validModule(module) && target > 0 && current >= target - 1
        && m_preheating[module].load() == 1 && m_hub.isIdle()) {
        int ms;
        if (module == 2 && m_heatHold[2].load() == 1) {
            Config* cfg = config();
            std::lock_guard<std::recursive_mutex> lock(cfg->mutex());
            ms = cfg->PlatformHeatMin * m_platformMinuteMs;
        } else {
            ms = module == 2 ? m_platformOffMs : m_extruderOffMs;
        }
        startPreheatTimer(module, ms);
    }
}

void Heaters::closeHeater(int module)
{
    cancelPreheatTimer(module); // clears both flags; the timer fires at most once
    m_preheating[module].store(0);
    m_heatHold[module].store(0);
    if (!m_hub.isIdle())
        return; // a job or a motion sequence owns the heater now
    m_hub.sendHcCmd(module == 0 ? "M104 S0 T0" : "M140 S0");
    emit m_hub.sig_printerPreheatingTimeOut(module);
}

void Heaters::endPreheatsLater()
{
    // Its timers are the GUI thread's.
    QMetaObject::invokeMethod(this, [this] {
        bool ended = false;
        for (const int module : {0, 2}) {
            ended = ended || m_preheating[module].load() == 1 || preheatTimer(module) != nullptr;
            cancelPreheatTimer(module);
            m_preheating[module].store(0);
            m_heatHold[module].store(0);
        }
        if (ended) {
            logger()->print(qmsdk::Log::INFOR, "the preheat ends: the board restarted or cannot be trusted");
            emit m_hub.sig_printerPreheatEnded();
        }
    }, Qt::QueuedConnection);
}
