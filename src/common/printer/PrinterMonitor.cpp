// The status poller (see PrinterMonitor.h). The link hands over only the
// answers that name their query; each is dispatched on the first code it
// contains, tested in a fixed order.
#include "PrinterMonitor.h"

#include <QMetaType>
#include <QStringList>

#include <cmath>

#include "Comm.h"
#include "HeaterLimits.h"
#include "ReplyFields.h"
#include "qmsdk/Log.h"

void registerPrinterMetaTypes()
{
    qRegisterMetaType<MyPrinterStatus>("MyPrinterStatus");
    qRegisterMetaType<MyPrinterMoveMode>("MyPrinterMoveMode");
    qRegisterMetaType<TemperatureModule>("TemperatureModule");
}

namespace {

bool validModule(TemperatureModule m) { return m >= 0 && m < 3; }

// The second field of the answer cut at single blanks (empty fields count).
QString flagField(const QString& answer)
{
    const QVector<QStringRef> f = answer.splitRef(QLatin1Char(' '));
    return f.size() > 1 ? f.at(1).trimmed().toString() : QString();
}

int intField(const QStringList& fields, int i)
{
    return i < fields.size() ? fields.at(i).toInt() : 0;
}

// A reading the sensor can give: a finite number from a little below
// freezing to somewhat above the highest target the heater takes. "nan",
// "inf", -300 or 9999 is a sensor or a board that cannot be believed.
bool plausibleReading(const QStringList& fields, int i, int highest)
{
    if (i >= fields.size())
        return true; // a short answer reports nothing of that heater
    bool ok = false;
    const double v = fields.at(i).toDouble(&ok);
    return ok && std::isfinite(v) && v >= -20.0 && v <= highest + 30.0;
}

} // namespace

PrinterMonitor::PrinterMonitor(Comm* comm) : m_comm(comm)
{
    setObjectName(QStringLiteral("poller")); // the thread's name
    registerPrinterMetaTypes();
    for (int i = 0; i < 3; ++i) {
        m_target[i] = 0;
        m_current[i] = 0;
    }
    if (m_comm) {
        connect(m_comm, SIGNAL(sig_queryCmdResult(QString)), this, SLOT(slot_queryCmdResult(QString)));
        connect(m_comm, SIGNAL(sig_serialAbort(int, bool)), this, SLOT(slot_serialAbort(int, bool)));
    }
}

PrinterMonitor::~PrinterMonitor()
{
    stop();
    wait();
}

QString PrinterMonitor::firmwareVersion(const QString& answer)
{
    const QStringList fields = answer.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (fields.size() < 2)
        return QString();
    const QString word = fields.at(1).trimmed();
    if (!word.contains(QLatin1String("VC")))
        return QString();
    return word.split(QLatin1String("VC")).last();
}

void PrinterMonitor::setStatusSource(std::function<int()> source) { m_status = std::move(source); }

void PrinterMonitor::setIntervals(int cycleMs, int pauseLineMs)
{
    m_cycleMs = cycleMs;
    m_pauseLineMs = pauseLineMs;
}

void PrinterMonitor::stop() { m_stop = true; }

void PrinterMonitor::requestPauseLine(bool request)
{
    // M38 makes the board drop every line it holds: a request withdrawn
    // once its answer came must not go out after the lines sent since.
    QMutexLocker l(&m_pauseMutex);
    m_requestM38 = request;
    if (!request && m_comm)
        m_comm->withdraw(QStringLiteral("M38"));
}

bool PrinterMonitor::pauseRequested()
{
    QMutexLocker l(&m_pauseMutex);
    return m_requestM38;
}

void PrinterMonitor::setTargetTemperature(TemperatureModule module, int value)
{
    if (validModule(module))
        m_target[module] = value;
}

int PrinterMonitor::temperature(TemperatureModule module) const
{
    return validModule(module) ? m_current[module].load() : 0;
}

int PrinterMonitor::targetTemperature(TemperatureModule module) const
{
    return validModule(module) ? m_target[module].load() : 0;
}

QString PrinterMonitor::filamentStatus() const
{
    QMutexLocker l(&m_textMutex);
    return m_filament;
}

QString PrinterMonitor::fanStatus() const
{
    QMutexLocker l(&m_textMutex);
    return m_fan;
}

void PrinterMonitor::clearFilamentStatus()
{
    QMutexLocker l(&m_textMutex);
    m_filament.clear();
}

void PrinterMonitor::run()
{
    if (!m_comm)
        return;
    // The version is asked until an answer gives it: one asking whose answer
    // was lost (a board still coming up, a busy link) would leave the
    // version recorded before the board's last update in place for good.
    // Each start of the poller asks anew, as it always has.
    m_versionHeard = false;
    int turnsToVersion = 0;
    while (!m_stop) {
        if (!m_versionHeard && turnsToVersion-- == 0) {
            m_comm->query("M901", false);
            turnsToVersion = kVersionAskedAgainTurns;
        }
        // At most one cycle waits: a slow board takes longer than a turn to
        // answer one, and cycles queued behind each other would put every
        // question asked meanwhile (the head's position for a screen) behind
        // stale ones. A pause request does not wait.
        while (!m_stop && m_comm->queriesQueued() && !pauseRequested())
            msleep(20);
        if (m_stop)
            break;
        m_comm->query("M128", false);
        bool pauseAsked = false;
        {
            QMutexLocker l(&m_pauseMutex);
            if (m_requestM38) {
                m_comm->query("M38", true);
                m_requestM38 = false;
                pauseAsked = true;
            }
        }
        if (pauseAsked) {
            m_comm->linkSleepMs(m_pauseLineMs);
            continue;
        }
        m_comm->query("M105", false);
        m_comm->query("M134", false);
        m_comm->query("M170", false);
        const int status = m_status ? m_status() : 1;
        if (status == 4)
            m_comm->query("M39", false);
        m_comm->query("M121", false);
        m_comm->query("M120", false);
        if (status == 10 || status == 2)
            m_comm->query("M122", false);
        // Of the link's clock, as the questions it paces are.
        m_comm->linkSleepMs(m_cycleMs);
    }
}

void PrinterMonitor::slot_queryCmdResult(QString line)
{
    // The code is found as the link finds it when it pairs the answer with
    // its query.
    const QLatin1String code = Comm::answerCode(line);
    if (code.isEmpty())
        return;
    const auto is = [&](const char* c) { return code == QLatin1String(c); };
    const QVector<QStringRef> parts = line.splitRef(code + QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString answer = parts.isEmpty() ? QString() : parts.last().toString();

    if (is("M105")) {
        const QStringList f = splitAtAny(answer, QLatin1String(" :/"));
        if (!plausibleReading(f, 1, kExtruderTempMax) || !plausibleReading(f, 7, kPlatformTempMax)) {
            emit sig_temperatureImplausible(answer);
            return;
        }
        m_current[0] = intField(f, 1);
        m_target[0] = intField(f, 2);
        m_current[2] = intField(f, 7);
        m_target[2] = intField(f, 8);
        for (int m = 0; m < 3; ++m)
            emit sig_temperatureChanged(m, m == 1 ? 0 : m_current[m].load(), m_target[m].load());
    } else if (is("M128")) {
        if (flagField(answer) == QLatin1String("T"))
            emit sig_shutDownStatus();
        else
            emit sig_shutDownCleared();
    } else if (is("M134")) {
        QString text;
        {
            QMutexLocker l(&m_textMutex);
            if (answer != m_filament)
                m_filament = answer;
            text = m_filament;
        }
        emit sig_filamentChanged(text);
    } else if (is("M170")) {
        {
            QMutexLocker l(&m_textMutex);
            m_fan = answer;
        }
        emit sig_fanStatus(answer);
    } else if (is("M121")) {
        emit sig_motionState(flagField(answer) != QLatin1String("F"));
    } else if (is("M120")) {
        emit sig_motionBufState(flagField(answer) == QLatin1String("F"));
    } else if (is("M114")) {
        emit sig_xyzCoordinate(answer);
    } else if (is("M38")) {
        emit sig_printPauseLine(answer);
    } else if (is("M901")) {
        qmsdk::Log::instance()->print(1, "M901-->%s", answer.toUtf8().constData());
        if (!firmwareVersion(answer).isEmpty())
            m_versionHeard = true;
        emit sig_m3Version(answer);
    } else if (is("M39")) {
        emit sig_curPrintLine(answer);
    } else if (is("M36")) {
        emit sig_zOffsetDown(flagField(answer) != QLatin1String("F"));
    } else if (is("M37")) {
        emit sig_zOffsetup(flagField(answer) != QLatin1String("F"));
    } else if (is("M122")) {
        emit sig_homingState(flagField(answer) == QLatin1String("F"));
    }
}

void PrinterMonitor::slot_serialAbort(int kind, bool abnormal) { emit sig_serialNoAnswer(kind, abnormal); }
