// The landing phase of the print run: where a resume after the program's
// death (abort-quit) or a power cut lands, and the way back onto the part
// on a board that has homed since the job's lines last ran.
#include "PrintRun.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "Config.h"
#include "PrinterWords.h"
#include "qmsdk/Singleton.h"

using namespace printrun;

namespace {

Config* config() { return qmsdk::Singleton<Config>::instance(); }

} // namespace

// An abort-quit resume skips the lines before where it lands (decided once,
// at the first numbered line) and lands at that line.
std::optional<PrintRun::Next> PrintRun::landQuitResume(LineRead& at)
{
    if (m_quitLanding == QuitLanding::Undecided && !decideQuitLanding())
        return Next::Leave;
    if (m_lineNumber < m_quitResumeAt)
        return Next::Line;
    log(1, "abortcfg.lineNum = %d, printContinueRow = %d", int(m_record.LineNum.toLongLong()),
        int(m_lineNumber));
    // The tool the record names is the one at its line; a landing before
    // it takes the file's, as read up to here.
    if (m_lineNumber == m_record.LineNum.toLongLong())
        m_extruder = m_record.CurExtruder.toInt();
    p.m_currentExtruder.store(m_extruder);
    p.setStatus(4);
    int speed;
    {
        std::lock_guard<std::recursive_mutex> lock(config()->mutex());
        speed = config()->PrintSpeed;
    }
    p.setPrintSpeed(speed > 300 ? 100 : speed);
    p.m_abortQuitFlag.store(false);
    // The board may have restarted while the program was down (absolute,
    // tool 0, unhomed: nothing can tell), so the print screen homed it
    // first and the head comes back onto the part from above, as after
    // a power loss, in the state the file had set up there.
    // The resume lands: the job no longer stands in the pause its record
    // named.
    m_record.Paused.clear();
    if (m_quitLanding == QuitLanding::InPausedLine) {
        log(1, "the board was paused inside line %lld: the job lays what it still owes",
            static_cast<long long>(m_lineNumber));
        countFrom(m_lineNumber - 1, at.filamentBefore);
        Place stopped = here();
        std::copy(m_pausedAt, m_pausedAt + 3, stopped.pos);
        stopped.known = true;
        landAfterHoming(m_lineNumber - 1, stopped, m_pausedAt[3], at.relativeEBefore, at.feedBefore, at.fanBefore,
                        Landed::LineAhead);
        at.landsInPausedLine = true;
    } else if (m_quitLanding == QuitLanding::AfterBoardLine) {
        log(1, "the board has run line %lld: the job goes on after it", static_cast<long long>(m_lineNumber));
        at.boardHasRunLine = true;
        countFrom(m_lineNumber, at.filamentAfter);
        landAfterHoming(m_lineNumber, here(), m_pos[3], m_relativeE, m_feed, m_fan, Landed::LineAhead);
    } else if (m_quitLanding == QuitLanding::OnConfirmedLine) {
        log(1, "the board does not know its line: the job goes on from line %lld, the last it confirmed",
            static_cast<long long>(m_lineNumber));
        landOnStartedLine(at.line, at.filamentAfter, at.fanBefore);
    } else {
        countFrom(m_lineNumber - 1, at.filamentBefore);
        landAfterHoming(m_lineNumber - 1, at.placeBefore, at.eBefore, at.relativeEBefore, at.feedBefore, at.fanBefore,
                        Landed::LineAhead);
    }
    connectLineRecorder();
    p.jobPrintsAgain();
    return std::nullopt;
}

// A power-loss resume skips the lines before the cut one and lands on it.
std::optional<PrintRun::Next> PrintRun::landPowerOffResume(LineRead& at)
{
    const qint64 resumeAt = m_powerOffLine.toLongLong();
    if (m_lineNumber < resumeAt)
        return Next::Line;
    if (m_lineNumber == resumeAt) {
        // The board restarted after the cut and has homed since.
        landOnStartedLine(at.line, at.filamentAfter, at.fanBefore);
        p.jobPrintsAgain();
    }
    connectLineRecorder();
    if (p.status() != 4)
        p.setStatus(4);
    return std::nullopt;
}

// Where an abort-quit resume lands, asked of the board once it holds
// nothing more, before any line of the file is skipped. The record names the
// line that was being sent; the board reports the last line it started. A
// board that kept running through the program's death ran what it held: the
// job goes on after its line. One that restarted (its line 0) or cannot say
// lost what it held: the job lands on the last line it confirmed before the
// cut, as a power-loss resume does, never after a line only sent. A record
// without that line (an older program's) lands at its own line. False when
// the job ended first.
bool PrintRun::decideQuitLanding()
{
    const qint64 recorded = m_record.LineNum.toLongLong();
    bool known = false;
    const qint64 confirmed = m_record.BoardLine.toLongLong(&known);
    p.setMovingFlags(true);
    // Until the board has run what it held, asked after it, as at the end.
    log(1, "wait Moving--m_abortFlag =%d, m_pauseFlag = %d", int(aborted()), int(pausing()));
    waitBoardDone(false);
    // The line the start learned before anything heated or moved decides,
    // once; the board is asked here only when none was learned.
    const qint64 learned = p.quitBoardLine();
    const qint64 boardLine = learned >= 0 ? learned : boardLastLine();
    p.setQuitBoardLine(-1);
    if (aborted())
        return false;
    m_boardMayHave = boardLine; // -1 (no answer): not known
    // A job the program died in while it stood paused: the board's line is
    // the one its pause cut short, not one it finished, as long as it has
    // started none since (it kept its place and its pause). The job goes on
    // as the pause's own way back does, from where the board stopped.
    const QStringList paused = m_record.Paused.split(QLatin1Char(','));
    bool pausedKnown = paused.size() == 6;
    double stoppedAt[4] = {0, 0, 0, 0};
    for (int i = 0; pausedKnown && i < 4; ++i)
        stoppedAt[i] = paused.at(2 + i).toDouble(&pausedKnown);
    const qint64 pausedLine = pausedKnown ? paused.at(0).toLongLong(&pausedKnown) : -1;
    if (pausedKnown && pausedLine >= 1 && boardLine == pausedLine && pausedLine <= recorded) {
        m_quitLanding = QuitLanding::InPausedLine;
        m_quitResumeAt = pausedLine;
        std::copy(stoppedAt, stoppedAt + 4, m_pausedAt);
    } else if (boardLine >= 1 && boardLine <= recorded && (!known || boardLine >= confirmed)) {
        m_quitLanding = QuitLanding::AfterBoardLine;
        m_quitResumeAt = boardLine;
    } else if (known && confirmed >= 1 && confirmed <= recorded) {
        m_quitLanding = QuitLanding::OnConfirmedLine;
        m_quitResumeAt = confirmed;
    } else {
        // Nothing confirmed: from the recorded line's start (an older
        // record), or from the file's start (the board confirmed no line).
        m_quitLanding = QuitLanding::BeforeLine;
        m_quitResumeAt = known ? 1 : recorded;
    }
    log(1, "abort-quit resume: recorded line %lld, board line %lld, confirmed line %s, paused %s: lands at line %lld",
        static_cast<long long>(recorded), static_cast<long long>(boardLine), m_record.BoardLine.toUtf8().constData(),
        m_record.Paused.isEmpty() ? "no" : m_record.Paused.toUtf8().constData(),
        static_cast<long long>(m_quitResumeAt));
    return true;
}

// A resume from the line the board last said it started: the head lands at
// that line's end (the board may have run it whole), primed, and the line is
// sent again, at a gentle feed.
void PrintRun::landOnStartedLine(QString& line, double filamentAfter, int fanBefore)
{
    countFrom(m_lineNumber, filamentAfter);
    landAfterHoming(m_lineNumber, here(), m_lastE, m_relativeE, m_feed, fanBefore, Landed::LineSentAgain);
    if (line.contains(QLatin1Char('F')) && !line.contains(QLatin1Char('Z'))) {
        QByteArray b = line.toUtf8();
        PrinterWords::replaceParamValue(b, 'F', 1800.0f);
        line = QString::fromUtf8(b);
    }
}

// The way back onto the part on a board that has homed since the job's
// lines last ran (it restarted, or may have): from the file's tool in
// absolute moves, up 5 mm over the point, across, down, a short priming,
// then the extrusion mode, feed and fan the file had set there (after the
// landed line when that goes again from the point, in absolute extrusion).
// The board homed in machine coordinates, without the file's G92 shifts:
// the head goes to the point in machine coordinates, and the file's
// coordinates are set again where it stands. The first move carries the
// number of the last line laid (the one before a line sent again after the
// landing; none before the first line), so the board's line report names it
// until the job goes on. One landing for both resumes.
void PrintRun::landAfterHoming(qint64 laidLine, const Place& at, double e, bool relativeE, double feed, int fan,
                               Landed landed)
{
    sendModalState(false, std::nan(""), 0);
    QStringList state;
    if (relativeE)
        state << QStringLiteral("M83");
    if (feed > 0)
        state << "G1 F" + coordinateText(feed);
    const double* const pos = at.pos;
    const double x = pos[0] + at.offset[0], y = pos[1] + at.offset[1];
    const double z = pos[2] + at.offset[2];
    const QString up = "G1 Z" + QString::number(z + 5, 'f', 2) + " F420";
    // A line sent again after the landing carries its own number: the lift
    // carries the one before it, so the board's line tells which of the two
    // ran (a hang during the landing is mended from it).
    const qint64 liftNumber = landed == Landed::LineSentAgain ? laidLine - 1 : laidLine;
    if (liftNumber > 0) {
        sendLine("N" + QString::number(liftNumber) + " " + up);
        m_boardMayHave = std::max(m_boardMayHave, liftNumber);
    } else {
        sendLine(up);
    }
    if (laidLine > 0 && m_firstSentNumber < 0)
        m_firstSentNumber = laidLine;
    sendLine("G92 E" + QString::number(e, 'f', 2));
    // Before any move of the file the head has nowhere to go back to.
    if (at.known) {
        sendLine("G1 X" + coordinateText(x) + " Y" + coordinateText(y) + " F6000");
        sendLine("G1 Z" + QString::number(z, 'f', 2) + " F420");
    }
    sendLine("G1 E" + QString::number(e + 4, 'f', 2) + " F1800");
    sendLine("G92 E" + QString::number(e, 'f', 2));
    if (at.offset[0] != 0 || at.offset[1] != 0 || at.offset[2] != 0)
        sendLine("G92 X" + coordinateText(pos[0]) + " Y" + coordinateText(pos[1]) + " Z" + coordinateText(pos[2]));
    // The fan the file had set there, at the file's value (the stored
    // percent cannot carry it, and is the fan of a line read ahead of the
    // board).
    sendLine(fan > 0 ? "M106 S" + QString::number(fan) : QStringLiteral("M107"));
    if (landed == Landed::LineSentAgain) {
        sendLine(QStringLiteral("G1 F1800"));
        m_afterResumedLine << state;
    } else {
        for (const QString& line : state)
            sendLine(line);
    }
}

// Puts the board into the file's state: absolute positioning (the loop
// converts relative moves itself), the tool, the extrusion mode, the E
// position (NaN: left as it is) and the feed (0: none yet).
void PrintRun::sendModalState(bool relativeE, double e, double feed)
{
    sendLine(QStringLiteral("G90"));
    sendLine("M108 T" + QString::number(m_extruder));
    sendLine(relativeE ? QStringLiteral("M83") : QStringLiteral("M82"));
    if (!std::isnan(e))
        sendLine("G92 E" + coordinateText(e));
    if (feed > 0)
        sendLine("G1 F" + coordinateText(feed));
}
