// The board watch (see BoardWatch.h): the verdict, its rules and its news.
#include "BoardWatch.h"

#include <algorithm>
#include <cstdlib>
#include <QStringList>
#include <QTimerEvent>
#include <QtNumeric>

#include "Comm.h"
#include "Heaters.h"
#include "Printer.h"
#include "ReplyFields.h"
#include "WorkGate.h"
#include "qmsdk/Log.h"

namespace {

qmsdk::Log* logger() { return qmsdk::Log::instance(); }

// Temperature reports that cannot be and make a heater fault, counted as a
// decaying count (each good report takes one back): ten in a row are two
// seconds of the poller's cycle, longer on a busy or slow board, and a
// sensor bad more often than good gets there as surely, if later.
const int kImplausibleReports = 10;
// The watch's own clock, for a link that settles nothing.
const int kFallbackMs = 1000;
// A heater counts as at its target from this many degrees below it.
const int kReachedWithin = 2;
// Degrees below the target it had reached that a heater with a target may
// read for a while (a fan switched on, a door opened, a target lowered that
// it cools towards from above); further below, its reports are evidence of a
// fault: a broken sensor, a heater that lost its hold.
const int kHeldMargin = 25;
// No heated heater reads this or less: such a reading ends no fault (it
// proves no sensor), though a cold room gives it.
const int kNoHeatedReading = 0;
// Reports with that evidence that make a heater fault, counted as the
// impossible ones are: twenty-five in a row are five seconds of the
// poller's cycle, longer on a busy or slow board.
const int kFailingReports = 25;
// A heater this many degrees or more above its target is far beyond any
// overshoot of its controller (a few degrees, fifteen on a poor one): it
// must be falling towards it, by kHotFall degrees (more than the sensor's
// noise swings) from its highest reading since it last did, within a third
// of the stall period.
const int kHotMargin = 30;
const int kHotFall = 3;
// Reports in a row above a heater's limit that make a fault, whatever its
// target: a second of the poller's cycle, so that one converter glitch is
// not one.
const int kHotReports = 5;
// A dip below the reading at the last gain of up to this many degrees is the
// sensor's noise, not a fall the rise may count from (a fan's drop is more).
const int kNoiseBand = 4;
// A target moved by this many degrees or fewer while its heater rises (a
// job's own small changes) keeps the time the rise began.
const int kTargetMovesLittle = 10;

const char* heaterName(int module) { return module == 0 ? "extruder" : "platform"; }

} // namespace

BoardWatch::BoardWatch(Printer& hub, Comm& comm, Heaters& heaters)
    : QObject(nullptr), m_hub(hub), m_comm(comm), m_heaters(heaters)
{
}

// The watch's inputs move only when the link settles a query (an answer
// handed over, a query left unanswered): it runs then, on the delivery that
// woke this thread anyway, not on a clock of its own that woke it as often
// again. A second without news (a reader that settles nothing) runs it too.
void BoardWatch::start()
{
    if (m_fallback.isActive())
        return;
    connect(&m_comm, &Comm::sig_answersSettled, this, &BoardWatch::watchNow, Qt::UniqueConnection);
    m_fallback.start(kFallbackMs, this);
}

void BoardWatch::watchNow()
{
    m_fallback.start(kFallbackMs, this);
    watchAnswers();
}

void BoardWatch::reportLost(int why)
{
    if (why == Printer::BoardFault)
        m_heaters.faultBegins();
    interrupted();
    // A verdict that ended the job (restarted, unsure, at fault) stands until
    // the next job: a lost link or silence heard after it does not replace
    // it, so that answers coming back cannot clear it. One exchange decides,
    // as the job's thread, the watch and the link report at once.
    // A silence heard while idle is told whatever stands (a heater fault
    // does not hide a board that stopped answering); the verdict it stands
    // in front of comes back with the board.
    int before = m_boardLoss.load();
    do {
        if (before == why)
            return; // heard already (a link that keeps failing reports again and again)
        if (before >= Printer::BoardRestarted && why < Printer::BoardRestarted
            && (why != Printer::BoardSilent || !m_hub.isIdle()))
            return;
    } while (!m_boardLoss.compare_exchange_weak(before, why));
    if (before >= Printer::BoardRestarted)
        m_beneathSilence.store(before);
    logger()->print(qmsdk::Log::ERROR, "board lost (%d)", why);
    if (why == Printer::BoardLinkLost || why == Printer::BoardSilent)
        setAnswering(false);
    if (why != Printer::BoardLinkLost) {
        // The board cannot be trusted with what runs any more: a job (its
        // first homing and heating too) ends as failed and its records stay
        // for a resume; whatever runs or not, the heaters go off (their
        // wanted targets 0, which a board that comes back is given).
        const bool workRan = !m_hub.isIdle();
        // Told by the job's end, in the window's slots below no more.
        m_hub.m_verdictCutPark.store(workRan && m_hub.jobParks());
        if (workRan) {
            m_hub.m_jobLostBoard.store(true);
            m_hub.abortPrint();
        }
        if (why != Printer::BoardFault) {
            m_hub.heatingDo(0, 0);
            m_hub.heatingDo(2, 0);
        }
        if (workRan)
            emit m_hub.sig_printerWorkEnded(why);
        else
            m_heaters.endPreheatsLater();
    }
    emit m_hub.sig_printerBoardLost(why);
}

void BoardWatch::setAnswering(bool answering)
{
    if (m_answering.exchange(answering) != answering)
        emit m_hub.sig_printerBoardAnswering(answering);
}

void BoardWatch::setLimits(int holdQueries, int failQueries, int temperatureQueries)
{
    m_holdQueries.store(holdQueries);
    m_failQueries.store(failQueries);
    m_temperatureQueries.store(temperatureQueries);
}

void BoardWatch::homingUnproven()
{
    // A loss like any other: the work waiting on the homing ran nothing, and
    // a job (a resume too) keeps its records for the resume still to come.
    if (!m_hub.isIdle())
        m_hub.m_jobLostBoard.store(true);
    interrupted();
    m_hub.heatingDo(0, 0);
    m_hub.heatingDo(2, 0);
}

void BoardWatch::jobStarts()
{
    for (int heard : {int(Printer::BoardRestarted), int(Printer::BoardUnsure), int(Printer::BoardFault)})
        m_boardLoss.compare_exchange_strong(heard, Printer::BoardFine);
    m_beneathSilence.store(Printer::BoardFine);
    m_boardLine.store(-1);
}

void BoardWatch::heardFromBoard(const QString& line)
{
    if (line.startsWith(QLatin1String("Error:"))) {
        logger()->print(qmsdk::Log::ERROR, "the board reports an error: %s", line.toUtf8().constData());
        judgeHeaters(Printer::HeaterReadingsUnfit, -1);
    } else if (line.startsWith(QLatin1String("start"))) {
        // Its first words after a restart: whatever it held, its targets and
        // its position are gone. No further line of a job may go to it.
        interrupted();
        const bool idle = m_hub.isIdle();
        logger()->print(qmsdk::Log::ERROR, "the board says it has started%s", idle ? "" : ": the job stops");
        if (!idle)
            reportLost(Printer::BoardRestarted);
        // Nothing heats again by itself after a restart: the wanted targets
        // are 0 too, and a preheat has ended.
        m_hub.heatingDo(0, 0);
        m_hub.heatingDo(2, 0);
        if (m_hub.isIdle()) {
            m_heaters.endPreheatsLater();
            // The operator's own work (a filament load, the axis moves) was
            // done with a board that has forgotten it: it ends, as on a
            // verdict. No verdict stands: the board that says so answers.
            if (WorkGate::operatorWorkRuns())
                emit m_hub.sig_printerBoardLost(Printer::BoardRestarted);
        }
    }
}

void BoardWatch::boardLineAnswer(const QString& answer)
{
    const QStringList f = replyFields(answer);
    bool ok = false;
    const qint64 line = f.size() > 2 && f.at(1) == QLatin1String("N") ? f.at(2).toLongLong(&ok) : -1;
    if (!ok)
        return;
    const qint64 before = m_boardLine.exchange(line);
    // The board's line only goes back to 0 when it started afresh.
    if (line == 0 && before > 0 && m_hub.jobRuns() && m_boardLoss.load() == Printer::BoardFine) {
        logger()->print(qmsdk::Log::ERROR, "the board's last line went from %lld to 0: the board restarted",
                        static_cast<long long>(before));
        reportLost(Printer::BoardRestarted);
    }
}

// A fault is a lasting condition: one sample that cannot be (a loose sensor
// wire, a converter's glitch) is doubt, as a board's own firmware counts bad
// readings before it acts. While the doubt lasts the heaters keep their
// targets and nothing new heats. The bad reports are counted so that a good
// one takes one back, not all: a sensor that flickers, mostly bad with a
// good reading now and then, is judged as one that is bad throughout. At
// the watch's count the heaters are at fault and go off once.
void BoardWatch::temperatureImplausible(const QString& answer)
{
    if (m_implausibleReports++ == 0) {
        logger()->print(qmsdk::Log::ERROR, "the board reports a temperature that cannot be: %s",
                        answer.trimmed().toUtf8().constData());
        m_implausibleSeen = 0;
        m_heaters.doubtBegins();
    }
    ++m_implausibleSeen;
    if (m_implausibleReports == kImplausibleReports)
        logger()->print(qmsdk::Log::ERROR, "%d temperature reports could not be, %d more than were good since the "
                        "first: the heaters are at fault", m_implausibleSeen, m_implausibleReports);
    if (m_implausibleReports >= kImplausibleReports)
        judgeHeaters(Printer::HeaterReadingsUnfit, -1);
    // The targets it reports beside such a reading count once the fault
    // holds (the wanted ones are 0 then); while in doubt nothing is sent on
    // the strength of such a report.
    if (!m_heaters.faultHolds())
        return;
    const QStringList f = splitAtAny(answer, QLatin1String(" :/"));
    for (const int module : {0, 2}) {
        const int at = module == 0 ? 2 : 8;
        bool ok = false;
        const float target = f.size() > at ? f.at(at).toFloat(&ok) : 0.0f;
        // The board's own number, held to a target's range before it is
        // one: a report out of it is compared with nothing.
        if (ok && qIsFinite(target) && target >= 0.0f && target <= 1000.0f)
            m_heaters.compareTarget(module, int(target));
    }
}

void BoardWatch::extruderReport()
{
    if (m_implausibleReports > 0 && --m_implausibleReports == 0) {
        logger()->print(qmsdk::Log::INFOR, "the board's temperature reports are plausible again, after %d that could "
                        "not be", m_implausibleSeen);
        if (m_failingReports[0] == 0 && m_failingReports[2] == 0)
            m_heaters.doubtEnds();
    }
    // An answer came over the link: a link that was lost, or a board
    // that was silent, is back.
    const int loss = m_boardLoss.load();
    if (loss == Printer::BoardLinkLost || loss == Printer::BoardSilent)
        reportBack();
    if (m_heaters.goodReading()) {
        // Good readings in a row ended the fault: the bad reports counted
        // up to it were its own and count no more, nor hold the doubt.
        if (m_implausibleReports > 0)
            logger()->print(qmsdk::Log::INFOR, "the board's temperature reports are plausible again, after %d that "
                            "could not be", m_implausibleSeen);
        m_implausibleReports = 0;
        m_failingReports[0] = m_failingReports[2] = 0;
        m_heaters.doubtEnds();
        // Idle, nothing else stands on the fault: the watch judges the
        // board afresh (a job's verdict stands until the next job).
        int fault = Printer::BoardFault;
        if (m_hub.isIdle())
            m_boardLoss.compare_exchange_strong(fault, Printer::BoardFine);
        emit m_hub.sig_printerHeatersFine();
    }
}

// A heater is watched for as long as it has a target, whoever set it (a
// job, a preheat, a filament load, a peer, the start-up's heat, a resume's
// re-heat): the board's report names the target it holds. Short of a target
// it has not reached, it must keep rising (heaterStalls). Once it has reached
// it, it is held to it (a lowered target it cools towards counts as reached
// from above; a raised one holds it to the one it reached until it gets
// there, and is risen to meanwhile). A report far below that is doubt; such
// reports for a few seconds in a row are a heater fault, judged as an
// impossible reading is: the heaters go off once and the work ends.
void BoardWatch::heaterReport(int module, int current, int target)
{
    if (module != 0 && module != 2)
        return;
    int& failing = m_failingReports[module];
    if (current <= kNoHeatedReading)
        m_heaters.readingUnfit();
    if (heaterTooHot(module, current, target)) {
        judgeHeaters(Printer::HeaterTooHot, module);
        return;
    }
    if (heaterStalls(module, current, target)) {
        judgeHeaters(Printer::HeaterDidNotHeat, module);
        return;
    }
    // Counted as the impossible readings are: a good report takes one back.
    if (!heaterFails(module, current, target)) {
        if (failing > 0 && --failing == 0) {
            logger()->print(qmsdk::Log::INFOR, "the %s reads %d again, after %d reports far below its target",
                            heaterName(module), current, m_failingSeen[module]);
            if (m_implausibleReports == 0 && m_failingReports[0] == 0 && m_failingReports[2] == 0)
                m_heaters.doubtEnds();
        }
        return;
    }
    if (failing++ == 0) {
        logger()->print(qmsdk::Log::ERROR, "the %s reads %d, its target %d (reached: %d)", heaterName(module), current,
                        target, m_heldAt[module]);
        m_failingSeen[module] = 0;
        m_heaters.doubtBegins();
    }
    ++m_failingSeen[module];
    if (failing == kFailingReports)
        logger()->print(qmsdk::Log::ERROR, "%d more reports than good ones (%d in all) found the %s far below its "
                        "target: the heaters are at fault", failing, m_failingSeen[module], heaterName(module));
    if (failing >= kFailingReports)
        judgeHeaters(Printer::HeaterLostHold, module);
}

// A reading at 0 degrees or less is what a cold room gives: it is judged as
// any other reading (short of the target, it must rise), never by itself.
bool BoardWatch::heaterFails(int module, int current, int target)
{
    int& held = m_heldAt[module];
    if (target <= 0) {
        held = 0;
        return false;
    }
    if (current >= target - kReachedWithin)
        held = target;
    else if (held > target)
        held = target;
    return held > 0 && current < held - kHeldMargin;
}

// Heating is judged by its progress, as a board's own heating watch does: a
// heater short of its target must gain kHeatGain degrees within the period,
// counted from the last time it did, and be there within the limit. The
// period is three times what the weakest heater a job waits for (0.1 degrees
// a second) takes for the gain: whole-degree readings, a poll cycle and a
// reading that comes a second late on a busy machine cost that heater no
// more than a degree of it. A gain is measured from the reading at the last
// gain, the highest since: a sensor whose reading swings a degree or two
// about a heater that gives no heat never gains. A reading that falls
// further than such noise (a fan's drop as it rises) lets the rise count
// from the lowest reading since, in the same period. A target moved by a
// little keeps its watch: the limit bounds a job that changes its target
// often too.
bool BoardWatch::heaterStalls(int module, int current, int target)
{
    Rise& rise = m_rise[module];
    const bool rising = target > 0 && current < target - kReachedWithin && m_heldAt[module] < target;
    if (!rising) {
        rise.target = 0;
        return false;
    }
    if (!m_clock.isValid())
        m_clock.start();
    const qint64 now = m_clock.elapsed();
    if (rise.target != target) {
        if (rise.target <= 0 || std::abs(target - rise.target) > kTargetMovesLittle) {
            // A new target: the watch begins afresh.
            rise = Rise{target, current, current, now, now};
            return false;
        }
        rise.target = target;
    }
    rise.low = std::min(rise.low, current);
    const bool fellBeyondNoise = rise.from - rise.low > kNoiseBand;
    if (current >= rise.from + kHeatGain || (fellBeyondNoise && current >= rise.low + kHeatGain)) {
        rise.from = rise.low = current;
        rise.since = now;
        return false;
    }
    const int period = m_heatWatchMs.load();
    if (now - rise.since >= period) {
        logger()->print(qmsdk::Log::ERROR, "the %s gained less than %d degrees in %d s (%d/%d): the heaters are at fault",
                        heaterName(module), kHeatGain, period / 1000, current, target);
    } else if (now - rise.began >= m_heatLimitMs.load()) {
        logger()->print(qmsdk::Log::ERROR, "the %s did not reach its target in %d s (%d/%d): the heaters are at fault",
                        heaterName(module), m_heatLimitMs.load() / 1000, current, target);
    } else {
        return false;
    }
    rise.target = 0;
    return true;
}

// A heater well above its target (kHotMargin) that does not fall is stuck
// on: a welded relay or a shorted driver heats on past any target until what
// it heats burns. A target lowered by as much is cooled towards (falling by
// kHotFall degrees in far less than the window, the platform's slow cooling
// too), and a controller's overshoot settles within the margin. Above the
// heater's limit it is a fault whatever the target, once a few reports in a
// row show it. Each finding is logged once, as it is made.
bool BoardWatch::heaterTooHot(int module, int current, int target)
{
    Hot& hot = m_hot[module];
    const int limit = Heaters::limitOf(module);
    hot.aboveLimit = current > limit ? hot.aboveLimit + 1 : 0;
    if (hot.aboveLimit >= kHotReports) {
        if (hot.aboveLimit == kHotReports)
            logger()->print(qmsdk::Log::ERROR, "the %s reads %d, above its limit of %d: the heaters are at fault",
                            heaterName(module), current, limit);
        return true;
    }
    if (target <= 0 || current < target + kHotMargin) {
        hot.since = -1;
        return false;
    }
    if (!m_clock.isValid())
        m_clock.start();
    const qint64 now = m_clock.elapsed();
    if (hot.since < 0 || current <= hot.mark - kHotFall) {
        hot.mark = current;
        hot.since = now;
        return false;
    }
    hot.mark = std::max(hot.mark, current);
    const int window = m_heatWatchMs.load() / 3;
    if (now - hot.since < window)
        return false;
    logger()->print(qmsdk::Log::ERROR, "the %s reads %d, %d degrees above its target %d, and has not fallen in %d s: "
                    "the heaters are at fault", heaterName(module), current, current - target, target, window / 1000);
    hot.since = -1;
    return true;
}

void BoardWatch::setHeatWatch(int periodMs, int limitMs)
{
    m_heatWatchMs.store(periodMs);
    m_heatLimitMs.store(limitMs);
}

void BoardWatch::judgeHeaters(int kind, int module)
{
    // The finding of the verdict that stands is kept: a later one adds
    // nothing (the heaters are off already).
    if (m_boardLoss.load() != Printer::BoardFault) {
        m_faultKind.store(kind);
        m_faultHeater.store(module);
    }
    reportLost(Printer::BoardFault);
}

int BoardWatch::heaterFault(int* module) const
{
    if (module)
        *module = m_faultHeater.load();
    return m_faultKind.load();
}

void BoardWatch::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_fallback.timerId())
        watchNow();
    else
        QObject::timerEvent(event);
}

// The rules follow what the link delivered, never how long this thread or
// the machine took: a query counts as unanswered only once the link has
// waited its own limit for it. A slow board that answers within that limit
// is slow, not silent, however long its poll cycles take.
void BoardWatch::watchAnswers()
{
    // Temperature queries left unanswered count afresh once a board that
    // was lost is back (its silence left them unanswered too).
    const int missedInARow = m_comm.unansweredInARow("M105");
    if (missedInARow < m_temperatureMissedBefore.load())
        m_temperatureMissedBefore.store(0); // answered since
    const int unanswered = m_comm.unansweredQueries();
    const int loss = m_boardLoss.load();
    const bool idle = m_hub.isIdle();
    // Idle or not, a board that has left as many queries unanswered as hold
    // running work has readings that describe the past only.
    setAnswering(unanswered < m_holdQueries.load() && loss != Printer::BoardLinkLost
                 && loss != Printer::BoardSilent);
    if (unanswered < m_failQueries.load())
        m_silenceLogged = false;
    if (unanswered >= m_failQueries.load() && loss != Printer::BoardSilent) {
        // Logged once per silence: a verdict that stands in front of it (a
        // job's, until the job has ended) keeps it from being taken meanwhile.
        if (!m_silenceLogged)
            logger()->print(qmsdk::Log::ERROR, "the board has left %d queries in a row unanswered (%lld ms): %s",
                            unanswered, static_cast<long long>(m_comm.silentForMs()),
                            idle ? "its heaters go to 0" : "the job fails");
        m_silenceLogged = true;
        reportLost(Printer::BoardSilent);
        return;
    }
    // Only work that sends lines holds for the board; idle, the silence
    // decides alone.
    if (!idle && unanswered >= m_holdQueries.load() && loss == Printer::BoardFine) {
        // As with a lost link, no line goes until it answers again.
        logger()->print(qmsdk::Log::ERROR, "the board has left %d queries in a row unanswered (%lld ms): the job holds",
                        unanswered, static_cast<long long>(m_comm.silentForMs()));
        reportLost(Printer::BoardLinkLost);
        return;
    }
    // A board that answers other queries but leaves the temperature query
    // unanswered, time after time, cannot be heating safely.
    const int missed = missedInARow - m_temperatureMissedBefore.load();
    if (loss == Printer::BoardFine && unanswered == 0 && missed >= m_temperatureQueries.load()) {
        logger()->print(qmsdk::Log::ERROR,
                        "the board has reported no temperature: %d temperature queries in a row unanswered", missed);
        judgeHeaters(Printer::HeaterReadingsUnfit, -1);
    }
}

void BoardWatch::answerHeard()
{
    const int loss = m_boardLoss.load();
    if (loss == Printer::BoardLinkLost || loss == Printer::BoardSilent)
        reportBack();
}

void BoardWatch::reportBack()
{
    m_temperatureMissedBefore.store(m_comm.unansweredInARow("M105"));
    // Answers coming back end a lost link or silence, nothing graver: a
    // verdict that ended the job stays until the next job, and one a
    // silence stood in front of stands again.
    const int beneath = m_beneathSilence.load();
    int before = m_boardLoss.load();
    do {
        if (before != Printer::BoardLinkLost && before != Printer::BoardSilent)
            return;
    } while (!m_boardLoss.compare_exchange_weak(before, before == Printer::BoardSilent ? beneath : int(Printer::BoardFine)));
    if (before == Printer::BoardSilent)
        m_beneathSilence.store(Printer::BoardFine);
    logger()->print(qmsdk::Log::INFOR, "board back");
    setAnswering(true);
    // The work a lost link held (whatever is not idle: a job, its
    // preparation, a levelling or calibration run) goes on with what the
    // board holds: those moves are what that work waits for. Stopped, the
    // board would drop them unseen (a levelling run on a board whose "still"
    // answers come late was held, and its descent to the next point never
    // ran).
    if (before == Printer::BoardSilent || m_hub.isIdle()) {
        // Nothing holds on it: whatever the board kept from before (lines,
        // targets sent before a failed job's heaters-off it never read) is
        // dropped, its probe goes off (a levelling's own switch-off may have
        // gone into the silence), and it gets the wanted targets, before
        // anything else.
        const int extruder = m_heaters.wantedTarget(0), platform = m_heaters.wantedTarget(2);
        logger()->print(qmsdk::Log::INFOR, "board back: stopped, probe off, targets %d and %d", extruder, platform);
        // The stop cuts whatever was sent meanwhile too (a homing begun while
        // the board was silent): a loss for that work, counted before the
        // stop goes, so that it homes again or ends, never waits for good.
        interrupted();
        m_comm.send("CX M112\r\n");
        m_comm.send("CX M142\r\n");
        m_heaters.sendTarget(0, extruder);
        m_heaters.sendTarget(2, platform);
    }
    emit m_hub.sig_printerBoardBack();
}
