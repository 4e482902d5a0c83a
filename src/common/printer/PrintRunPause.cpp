// The pausing, paused and resuming phases of the print run: the board asked
// where it stopped, the head parked, the wait for the resume, the way back,
// and the replay of the lines the board dropped when it paused.
#include "PrintRun.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <unistd.h>
#include <QMutexLocker>
#include <QRegularExpression>

#include "Config.h"
#include "Heaters.h"
#include "PrintLoopHold.h"
#include "PrinterMonitor.h"
#include "qmsdk/Singleton.h"

using namespace printrun;

namespace {

Config* config() { return qmsdk::Singleton<Config>::instance(); }

} // namespace

bool resumeTakesEffect(const Printer& printer)
{
    return printer.answerNow(JobAsk::Resume).answer != AskAnswer::Refused;
}

PrintRun::Next PrintRun::pauseProcedure()
{
    m_records.makeDurable();
    QString row;
    // The board that paused by itself has told where it stopped; it is not
    // asked again (a second M38 would report the line it stopped at anew,
    // and nothing about the lines it dropped).
    const bool boardPaused = p.m_boardPaused.exchange(false);
    if (boardPaused) {
        row = p.pauseRow();
        p.m_userPause.store(false);
    } else {
        row = askPauseRow();
    }
    if (aborted()) {
        // The abort has stopped the board already; no parking after it.
        log(1, "print process abort");
        return Next::Leave;
    }

    const QStringList pieces = row.split(QRegularExpression(QStringLiteral("[ :]")), Qt::SkipEmptyParts);
    const auto piece = [&pieces](int n) { return n < pieces.size() ? pieces.at(n) : QString(); };
    const qint64 pausedLine = piece(2).toLongLong();
    if (boardPaused && !boardStillAtPausedLine(pausedLine))
        return Next::Leave;
    // The board dropped what it held: the line it was executing is the
    // last it may have started. The replay sends again what it dropped.
    m_boardMayHave = pausedLine;
    // A silence from here on is mended from the paused line, the board's
    // line until the replay's first line runs: everything written after it
    // goes again, the parking first. Parking, priming and way back are
    // absolute moves, so a second round ends where one ends, and it primes
    // parked, never over the part.
    m_written.clear();
    m_written.push_back({QString(), pausedLine, 0});
    if (replayLost(pausedLine)) {
        // The board held more lines than the job keeps: the replay would
        // start after lines the board never ran. The job ends as failed,
        // its records naming the paused line, and the operator resumes it
        // from there (the file is read again) or not.
        log(3, "the board paused at line %lld, older than every line kept for the replay (from N%lld): the job ends",
            static_cast<long long>(pausedLine), static_cast<long long>(firstKeptNumber()));
        failUnsure(pausedLine - 1, m_lastSentNumber);
        return Next::Leave;
    }
    const int feed = piece(4).toInt();
    const float x0 = piece(6).toFloat(), x1 = piece(8).toFloat(), y = piece(10).toFloat();
    const float z = piece(12).toFloat(), e0 = piece(14).toFloat(), e1 = piece(16).toFloat();
    const int tool = p.m_currentExtruder.load();
    const float e = tool == 1 ? e1 : e0;
    const float x = tool == 1 ? x1 : x0;
    recordPausedAt(pausedLine, feed, x, y, z, e);
    if (!park(pausedLine, feed, tool, x0, y, z, e0) || !waitForResume() || !comeBack(pausedLine, x, y, z, e))
        return Next::Leave;
    p.setMovingFlags(false);
    p.setStatus(4);
    p.setMotionMode(2);
    // A pause asked as the head came back is taken now: the replay goes
    // after it.
    p.jobPrintsAgain();

    if (m_powerOff) {
        Config* cfg = config();
        std::lock_guard<std::recursive_mutex> lock(cfg->mutex());
        cfg->PauseFlag = false;
        cfg->PauseZ = QStringLiteral("0");
        cfg->saveSystem();
    }

    // Back in place: the replay's lines are recorded as any others.
    m_record.Paused.clear();
    replayHistory(pausedLine, feed);
    {
        QMutexLocker locker(&p.m_textMutex);
        p.m_pauseRow.clear();
    }
    if (aborted()) {
        log(1, "print process abort");
        return Next::Leave;
    }
    m_powerOffResume = false;
    return Next::Line;
}

// The operator's pause: the board is asked where it stopped (M38) until it
// tells, or the job ends (an empty row).
QString PrintRun::askPauseRow()
{
    PrinterMonitor* monitor = p.m_monitor.get();
    QString row;
    {
        QMutexLocker locker(&p.m_textMutex);
        p.m_pauseRow.clear();
    }
    QObject::connect(monitor, SIGNAL(sig_printPauseLine(QString)), &p, SLOT(slot_printPauseLine(QString)),
                     Qt::UniqueConnection);
    p.m_userPause.store(false);
    monitor->requestPauseLine(true);

    for (int pass = 1; !aborted(); ++pass) {
        row = p.pauseRow();
        log(1, "--->m_pauseRow=%s", row.toUtf8().constData());
        if (!row.isEmpty())
            break;
        if (pass % 6 == 0)
            monitor->requestPauseLine(true);
        usleep(200000);
    }
    // A repeated request still standing would stop the board again later
    // and drop the parking, priming and way back sent from here on.
    monitor->requestPauseLine(false);
    QObject::disconnect(monitor, SIGNAL(sig_printPauseLine(QString)), &p, SLOT(slot_printPauseLine(QString)));
    return row;
}

// A board that paused by itself: whether it still stands at the line it
// paused at. False when the job ends.
bool PrintRun::boardStillAtPausedLine(qint64 pausedLine)
{
    // Lines that reached the board after it paused by itself ran, or wait
    // to: which of the lines after the paused one it dropped and which it
    // ran cannot be told. Only a board still at the paused line can be
    // resumed from it; otherwise the job ends there, records kept.
    const qint64 boardLine = waitBoardDone(false) && !aborted() ? askBoardLine() : -1;
    if (aborted())
        return false;
    if (boardLine != pausedLine) {
        log(3, "the board paused by itself at line %lld and has started line %lld since: "
               "which lines between it ran cannot be told, the job ends",
            static_cast<long long>(pausedLine), static_cast<long long>(boardLine));
        failUnsure(pausedLine - 1, m_lastSentNumber);
        return false;
    }
    return true;
}

// Where the board stopped, for the replay and in the record.
void PrintRun::recordPausedAt(qint64 pausedLine, int feed, float x, float y, float z, float e)
{
    m_pausedAt[0] = x;
    m_pausedAt[1] = y;
    m_pausedAt[2] = z;
    m_pausedAt[3] = e;
    // The record says the job stands paused and where the board stopped,
    // before anything parks: a start after the program's death finds the
    // board's line to be the cut one, not one it ran.
    m_record.Paused = QStringList{QString::number(pausedLine), QString::number(feed), QString::number(x, 'f', 2),
                                  QString::number(y, 'f', 2), QString::number(z, 'f', 2), QString::number(e, 'f', 4)}
                          .join(QLatin1Char(','));
    writeRecord();
    m_records.makeDurable();
}

// The head parked, the board still after the parking.
bool PrintRun::park(qint64 pausedLine, int feed, int tool, float x0, float y, float z, float e0)
{
    float calZ, calY;
    {
        Config* cfg = config();
        std::lock_guard<std::recursive_mutex> lock(cfg->mutex());
        if (m_powerOff) {
            cfg->PauseFlag = true;
            cfg->PauseZ = QString::number(z, 'f', 2);
            cfg->saveSystem();
        }
        calZ = cfg->Z.toFloat();
        calY = cfg->Y.toFloat();
    }
    if (calZ > z + 10)
        sendLine("G1 Z" + QString::number(double(z + 10), 'g', 6) + " F420");
    sendLine("G1 Y" + QString::number(calY - 2, 'f', 2) + " F4800");
    p.setChangeFilamentCmd("M108 T" + QString::number(tool));
    usleep(200000);

    // Parked once the board reports that it stands still. The flag is forced
    // first so that a report from before the parking moves does not count.
    p.setMovingFlags(true);
    log(1, "curzPos = %f, valueZ = %f, pauseRow = %lld, pauseSpeed =%d, curAPos =%f, curyPos=%f,RCurxPos=%f ",
        double(z), double(calZ), static_cast<long long>(pausedLine), feed, double(e0), double(y), double(x0));
    // The poller's "not moving" may be a report from before the parking
    // lines, parsed late on a busy machine, or never come (only a punctual
    // answer clears it): parked only once the board,
    // asked after they were written, holds nothing and stands still (or the
    // operator resumed first: the board takes the resume after the parking).
    // A question left unanswered is asked again (a slow board is slow, and a
    // silent one is the board watch's to judge): only the stop given ends the
    // wait.
    waitStill([this] { return aborted() || !pausing(); });
    // A hang as the head parks drops the parking: the hot nozzle would stand
    // on the part. The board's line is the paused one until the replay runs,
    // so the mend sends the parking again (absolute moves), and the head is
    // parked once the board is still after it with no silence heard.
    while (!aborted() && silenceSettled()) {
        if (!mendSilence())
            break;
        waitStill([this] { return aborted() || !pausing(); });
    }
    return !aborted();
}

void PrintRun::waitStill(const std::function<bool()>& stop)
{
    while (!stop() && !Printer::waitBoardStill(*p.m_comm, stop))
        usleep(100000);
}

// Parked: the job stands paused until the resume, and the nozzle is hot
// again when it was let cool meanwhile.
bool PrintRun::waitForResume()
{
    // Parked: every line the job sent has run or was dropped, and the
    // replay sends them again; the heaters' compare holds the targets as the
    // job last set them meanwhile.
    p.m_heaters->jobLinesSettled();
    {
        // A resume asked before the pause was taken in is taken now.
        std::lock_guard<std::recursive_mutex> lock(p.m_phaseMutex);
        if (p.m_resumeAsked.exchange(false))
            p.m_pauseFlag.store(false);
        p.m_jobPhase = pausing() ? JobPhase::Paused : JobPhase::Resuming;
        p.setStatus(6);
    }
    while (pausing() && !aborted())
        usleep(100000);
    if (aborted())
        return false;

    if (p.m_reheatOnResume.load()) {
        for (;;) {
            const int cur = p.currentTemperature(0), target = p.targetTemperature(0);
            log(1, "tempR = %d, targetTempR = %d", cur, target);
            if (cur >= target - 2 && target > 0)
                break;
            if (aborted()) {
                p.m_reheatOnResume.store(false);
                return false;
            }
            usleep(100000);
        }
        p.m_reheatOnResume.store(false);
    }
    return true;
}

// The priming and the way back to where the board stopped, the lines the
// pause held back after them; back in place once the board is still.
bool PrintRun::comeBack(qint64 pausedLine, float x, float y, float z, float e)
{
    const QString cmdE = "G92 E" + QString::number(e, 'f', 4);
    const QString cmdY = "G1 Y" + QString::number(y, 'f', 2) + " F4800";
    const QString cmdZ = "G1 Z" + QString::number(z, 'f', 2) + " F400";

    // The priming and the way back are absolute E moves from the position the
    // board reported; under M83 they are made in absolute extrusion, and the
    // mode of the line the replay starts at holds again after them.
    const bool relativeE = m_history.empty() ? m_relativeE : m_history[replayStart(pausedLine)].relativeE;
    if (relativeE)
        sendLine(QStringLiteral("M82"));
    sendLine(cmdE);
    sendLine("G1 E" + QString::number(e + 3, 'f', 4) + " F1200");
    sendLine(cmdE);
    sendLine(cmdY);
    sendLine(cmdZ);
    sendLine("G1 E" + QString::number(e + 1, 'f', 4) + " F1200");
    sendLine(cmdE);
    sendLine("G1 X" + QString::number(x, 'f', 2) + " Y" + QString::number(y, 'f', 2) + " E"
                + QString::number(e, 'f', 4) + " F3000");
    if (relativeE)
        sendLine(QStringLiteral("M83"));
    const QStringList owed = std::exchange(m_owedOverPause, QStringList());
    for (const QString& line : owed)
        sendLine(line);

    // Back in place once the board, asked after the way back was written,
    // holds nothing and stands still, as for the parking: the poller's "not
    // moving" may be a report from before the way back (and a short move may
    // be over before any report shows it moving). An abort (the operator's,
    // or a verdict on the board that ends the job) ends the wait; a lost link
    // holds it until the board answers again.
    p.setMovingFlags(true);
    waitStill([this] { return aborted(); });
    return !aborted();
}

// Whether lines the board dropped at a pause are no longer kept: it was
// executing a numbered line older than the oldest kept one. (Line 0: the
// board was executing no line of the job, and the replay starts at the
// oldest kept line.)
bool PrintRun::replayLost(qint64 pausedLine) const
{
    return pausedLine > 0 && pausedLine < firstKeptNumber();
}

// Where the replay after a pause starts: the kept line the board was
// executing, or the oldest kept line when that one is no longer kept.
size_t PrintRun::replayStart(qint64 pausedLine) const
{
    for (size_t i = 0; i < m_history.size(); ++i)
        if (pausedLine > 0 && m_history[i].number() == pausedLine)
            return i;
    return 0;
}

bool PrintRun::replayHistory(qint64 pausedLine, int feed)
{
    // The board dropped what it held when it paused; everything from the
    // line it was executing on is sent again, the unnumbered lines written
    // among them (the temperatures of a layer) in their places.
    const size_t from = replayStart(pausedLine);
    sendLine("G1 F" + QString::number(feed));
    const size_t count = m_history.size();
    for (size_t i = from; i < count; ++i) {
        if (aborted() || pausing())
            return false;
        const SentLine& entry = m_history[i];
        if (entry.number() == 0) {
            if (!sendLine(entry.text, true))
                return false;
            continue;
        }
        // A replayed line is recorded like any other, so an abort in the
        // middle of the replay resumes at the line being replayed.
        m_record.LineNum = QString::number(entry.number());
        writeRecord();
        // The line the board was in the middle of lays only what it still
        // owes (a relative E would lay the whole again).
        const bool paused = i == from && entry.number() == pausedLine;
        if (!deliver(paused ? resumedPart(entry) : entry.text))
            return false;
        usleep(10000);
    }
    return true;
}

void PrintRun::keepForReplay(const SentLine& sent)
{
    m_history.push_back(sent);
    if (sent.number() > 0)
        ++m_historyNumbered;
    const auto dropFront = [this] {
        if (m_history.front().number() > 0)
            --m_historyNumbered;
        m_history.pop_front();
    };
    if (m_historyNumbered > kHistoryLines) {
        // The oldest numbered line goes, and the unnumbered lines after it:
        // they ran before the line now oldest started.
        while (m_history.front().number() == 0)
            dropFront();
        dropFront();
        while (m_history.front().number() == 0)
            dropFront();
    }
    // A file of unnumbered lines alone keeps no more than the link's ledger.
    while (m_history.size() > kWrittenKept)
        dropFront();
}

bool PrintRun::sendKept(const QString& line)
{
    SentLine sent{line, m_relativeE, {}, {}};
    std::copy(m_pos, m_pos + 4, sent.from);
    std::copy(m_pos, m_pos + 4, sent.to);
    keepForReplay(sent);
    return sendLine(line, true);
}

qint64 PrintRun::firstKeptNumber() const
{
    for (const SentLine& sent : m_history)
        if (sent.number() > 0)
            return sent.number();
    return 0;
}

QString PrintRun::resumedPart(const SentLine& entry) const
{
    QStringList words = entry.text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (!entry.relativeE || words.size() < 3
        || (words.at(1) != QLatin1String("G1") && words.at(1) != QLatin1String("G0")))
        return entry.text;
    int eWord = -1;
    for (int k = 2; k < words.size(); ++k)
        if (words.at(k).size() >= 2 && words.at(k).at(0) == QLatin1Char('E'))
            eWord = k;
    if (eWord < 0)
        return entry.text;
    // How far the board got: along the move where it moves the head, along
    // E where it only feeds.
    double total = 0, done = 0;
    for (int i = 0; i < 3; ++i) {
        total += (entry.to[i] - entry.from[i]) * (entry.to[i] - entry.from[i]);
        done += (m_pausedAt[i] - entry.from[i]) * (m_pausedAt[i] - entry.from[i]);
    }
    // The board's E (four decimals) tells it more finely than its position
    // (two) when the two agree, that is when the board counts E as the
    // file does.
    const double feed = entry.to[3] - entry.from[3];
    const double byE = std::fabs(feed) > 1e-9 ? (m_pausedAt[3] - entry.from[3]) / feed : -1;
    double part;
    if (total > 1e-12) {
        part = std::sqrt(done / total);
        if (byE >= -0.01 && byE <= 1.01 && std::fabs(byE - part) < 0.05)
            part = byE;
    } else if (byE >= 0) {
        part = byE;
    } else {
        return entry.text;
    }
    part = std::clamp(part, 0.0, 1.0);
    const double owed = (entry.to[3] - entry.from[3]) * (1.0 - part);
    words[eWord] = QLatin1Char('E') + coordinateText(owed);
    return words.join(QLatin1Char(' '));
}
