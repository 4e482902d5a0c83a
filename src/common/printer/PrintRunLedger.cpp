// The print run's ledger: every line of the job written to the board goes
// through it and is kept; a line the link could not deliver holds the job
// until the board answers where it stands; lines a silence or the board's
// own count shows lost are sent again in order, or the job ends failed. The
// questions to the board (its last line, whether it holds nothing) are
// here too.
#include "PrintRun.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <unistd.h>
#include <QRegularExpression>

using namespace printrun;

// A line the board never got is never skipped: a dropped "G92 E0", "M83" or
// "G1 Z" would change every line after it. Nor may a line run twice: a write
// that failed as the link went may still have brought the line to the board,
// and under M83 a repeated move lays its filament again. So the job holds at
// the line (paused, the board reported lost) until the board answers again,
// waits until it holds nothing more and asks which line it started last:
// the line is skipped when the board has it and sent again when the board
// has the one before; a send that fails again is asked about again. When
// the answer cannot tell or does not fit what was sent, the job does not
// guess: it ends as failed with its resume records kept, and the operator
// decides. It also leaves without the line on an abort or a pause (the
// pause's replay sends the line again). False when the line did not go.
bool PrintRun::deliver(const QString& line)
{
    const qint64 number = line.mid(1, line.indexOf(QLatin1Char(' ')) - 1).toLongLong();
    const qint64 before = m_boardMayHave;
    // A board that has stopped answering gets no line: the job holds at it
    // as at one the link could not take.
    const bool quiet = p.boardLoss() == Printer::BoardLinkLost;
    if (!quiet && writeJobLine(line) == 0) {
        m_boardMayHave = std::max(m_boardMayHave, number);
        return true;
    }
    // The link refuses every line from the moment the operator's pause is
    // asked for, a moment before its flag is raised: that is the pause
    // beginning, not a lost link (held as one, the job would show "Paused"
    // before the head was parked and report the board lost).
    while (p.m_userPause.load() && !pausing() && !aborted())
        usleep(10000);
    if (aborted() || pausing())
        return false;
    log(3, quiet ? "the board does not answer, job held at: %s\n" : "send print line failed, job held at it: %s\n",
        line.toUtf8().constData());
    // A pause asked for meanwhile ends the hold: the pause asks the board
    // where it stands once it answers, and replays the line: the job's
    // phase stays printing, which takes a pause.
    p.setStatus(6);
    p.reportBoardLost(Printer::BoardLinkLost);
    int unusable = 0; // answers of a board that answers but names no line
    for (;;) {
        if (aborted() || pausing())
            return false;
        // The hold came with a silence, which may have dropped lines
        // written before this one: the board's line then tells nothing of
        // this line, but the lines kept say what to send again.
        const HeldMend mended = mendHeld(line);
        if (mended == HeldMend::Ended)
            return false;
        if (mended == HeldMend::Written)
            break;
        if (mended == HeldMend::Again)
            continue;
        // Waits for the link and for the board to run what it holds.
        const qint64 boardLine = boardLastLine();
        if (boardLine < 0) {
            if (aborted() || pausing())
                continue;
            if (++unusable >= kUnusableAnswers) {
                log(3, "the board's answers to M39 name no line: the job ends");
                failUnsure(-1, number);
                return false;
            }
            usleep(200000);
            continue;
        }
        const Held fate = heldLineFate(number, before, boardLine);
        if (fate != Held::Unsure)
            settled();
        if (fate == Held::Skip) {
            log(1, "the board has line %lld already: not sent again", static_cast<long long>(number));
            break;
        }
        if (fate == Held::Unsure) {
            log(3, "the board's last line %lld does not tell whether it has line %lld (the board may have had %lld):"
                   " the job ends",
                static_cast<long long>(boardLine), static_cast<long long>(number), static_cast<long long>(before));
            failUnsure(boardLine, before);
            return false;
        }
        if (writeJobLine(line) == 0)
            break;
    }
    m_boardMayHave = std::max(m_boardMayHave, number);
    log(1, "board link back, job goes on at: %s", line.toUtf8().constData());
    p.reportBoardBack();
    p.setStatus(4);
    return true;
}

bool PrintRun::sendLine(const QString& line, bool kept)
{
    if (p.boardLoss() != Printer::BoardLinkLost && writeJobLine(line) == 0)
        return true;
    if (aborted())
        return false;
    // The link refuses every line while a pause the operator asked for has
    // not begun: that is no lost link, and the line is owed, not dropped.
    if (owedOverPause(line, kept))
        return true;
    log(3, "a line of the job could not be delivered, job held at it: %s\n", line.toUtf8().constData());
    const int statusBefore = p.status();
    p.setStatus(6);
    p.reportBoardLost(Printer::BoardLinkLost);
    int unusable = 0; // answers of a board that answers but names no line
    for (;;) {
        if (aborted())
            return false;
        if (owedOverPause(line, kept)) {
            p.reportBoardBack();
            p.setStatus(statusBefore);
            return true;
        }
        // As on a numbered line's hold (deliver).
        const HeldMend mended = mendHeld(line);
        if (mended == HeldMend::Ended)
            return false;
        if (mended == HeldMend::Written)
            break;
        if (mended == HeldMend::Again)
            continue;
        // Once the link is back and the board holds nothing more, its last
        // line must be the last numbered one that went: else lines the link
        // took never arrived, and the job cannot go on from here.
        if (!waitBoardDone(false) || aborted())
            continue;
        const qint64 boardLine = askBoardLine();
        if (boardLine < 0) {
            if (aborted())
                return false;
            if (++unusable >= kUnusableAnswers) {
                log(3, "the board's answers to M39 name no line: the job ends");
                failUnsure(-1, m_boardMayHave);
                return false;
            }
            usleep(200000);
            continue;
        }
        if (m_boardMayHave > 0 && boardLine != m_boardMayHave) {
            log(3, "the board's last line %lld is not %lld, the last the job sent: the job ends",
                static_cast<long long>(boardLine), static_cast<long long>(m_boardMayHave));
            failUnsure(boardLine, m_boardMayHave);
            return false;
        }
        settled();
        if (writeJobLine(line) == 0)
            break;
    }
    log(1, "board link back, job goes on at: %s", line.toUtf8().constData());
    p.reportBoardBack();
    p.setStatus(statusBefore);
    return true;
}

int PrintRun::writeJobLine(const QString& line)
{
    const auto silence = [this] { return mendDue(); };
    for (;;) {
        if (mendDue() && (p.boardInterruptions() != m_lossMark || !mendSilence()))
            return -1;
        // A silence or a loss heard while the line waits keeps it from
        // going: the board may be back, the lines before it lost.
        if (p.sendJobLine(line, silence) == 0) {
            noteWritten(line);
            return 0;
        }
        if (aborted() || !mendDue())
            return -1;
    }
}

void PrintRun::noteWritten(const QString& line)
{
    const qint64 number = line.startsWith(QLatin1Char('N')) ? line.mid(1, line.indexOf(QLatin1Char(' ')) - 1).toLongLong() : 0;
    m_written.push_back({line, number, Comm::lastLineStamp()});
    if (m_written.size() > kWrittenKept)
        m_written.pop_front();
}

bool PrintRun::mendSilence()
{
    // Sent again at once, without the test whether a line went into the
    // silence: lines a silence kept from going again.
    bool unsent = false;
    for (;;) {
        const quint64 heard = p.m_comm->silences();
        const std::vector<Comm::Silence> silences = p.m_comm->silencesAfter(m_silenceMark);
        // The log keeps the latest only: silences it no longer has may
        // have dropped anything.
        const bool forgotten = silences.size() < heard - m_silenceMark;
        m_silenceMark = heard;
        // A line may have gone into a silence when it was written after the
        // last question answered before it and before the first question
        // after it: both went the way the line went, in order.
        const auto mayBeDropped = [&silences](const Written& w) {
            return !w.text.isEmpty() && std::any_of(silences.begin(), silences.end(), [&w](const Comm::Silence& s) {
                return w.stamp + 1 >= s.firstDoubt && w.stamp <= s.last;
            });
        };
        // Lines the board's count shows it never took, as far as it is
        // known now (the still's answer below brings it up to date).
        if (!unsent && !forgotten && !lossHeard() && std::none_of(m_written.begin(), m_written.end(), mayBeDropped))
            return true;
        if (!silences.empty())
            log(3, "the board was silent (questions %llu to %llu) as lines of the job went: the job asks where it stands",
                static_cast<unsigned long long>(silences.front().firstDoubt),
                static_cast<unsigned long long>(silences.back().last));
        // Asked after the silence, once the board has run what it holds: its
        // line is then the last line it got.
        if (!waitBoardDone(false) || aborted())
            return false;
        const qint64 boardLine = askBoardLine();
        if (aborted())
            return false;
        if (boardLine < 0) {
            log(3, "the board's answers to M39 name no line after its silence: the job ends");
            failUnsure(-1, m_lastSentNumber);
            return false;
        }
        noteBoardRan(boardLine);
        if (p.m_comm->silences() != m_silenceMark) {
            unsent = true; // silent again meanwhile: asked anew
            continue;
        }
        // The still's answer counted what the board took up to it.
        const std::vector<Comm::LineLoss> losses = p.m_comm->lineLossesAfter(m_lineLossMark);
        // The lines after the last one of that number go again; a number
        // written twice (a resume's lift) cannot tell which of them ran.
        auto at = m_written.end();
        int written = 0;
        for (auto it = m_written.begin(); it != m_written.end(); ++it)
            if (it->number == boardLine) {
                at = it;
                ++written;
            }
        if (written != 1) {
            log(3, "the board's last line after its silence is %lld, %s: the job ends",
                static_cast<long long>(boardLine),
                written == 0 ? "not one of the lines the job kept" : "written more than once (which one ran cannot be told)");
            failUnsure(boardLine, m_lastSentNumber);
            return false;
        }
        if (!lossesFollow(losses, *at, std::distance(std::next(at), m_written.end()))) {
            failUnsure(firstMaybeLost(losses, boardLine) - 1, m_lastSentNumber);
            return false;
        }
        if (!losses.empty())
            m_lineLossMark = losses.back().number;
        std::deque<Written> again(std::next(at), m_written.end());
        m_written.erase(std::next(at), m_written.end());
        log(1, "the board's last line is %lld: the %d lines the job wrote after it go again",
            static_cast<long long>(boardLine), int(again.size()));
        while (!again.empty()) {
            const QString text = again.front().text;
            if (p.sendJobLine(text, [this] { return silenceHeard(); }) != 0)
                break;
            noteWritten(text);
            if (again.front().number > 0)
                m_boardMayHave = std::max(m_boardMayHave, again.front().number);
            again.pop_front();
        }
        if (again.empty()) {
            unsent = false;
            continue; // settled, unless the board was silent again meanwhile
        }
        // What did not go stays for the next mend, after what went.
        m_written.insert(m_written.end(), again.begin(), again.end());
        unsent = true;
        // The link refuses every line from the operator's pause on: the
        // pause's replay sends them.
        while (p.m_userPause.load() && !pausing() && !aborted())
            usleep(10000);
        if (aborted() || pausing())
            return false;
        if (!silenceHeard()) {
            // The link refused them: which of them reach the board cannot
            // be followed any more.
            log(3, "lines sent again after the board's silence could not be written: the job ends");
            failUnsure(boardLine, m_lastSentNumber);
            return false;
        }
    }
}

bool PrintRun::lossesFollow(const std::vector<Comm::LineLoss>& losses, const Written& boardLine, qint64 after)
{
    qint64 lost = 0;
    bool before = false;
    for (const Comm::LineLoss& loss : losses) {
        lost += loss.lines;
        // Every line of this loss was written before the board's line.
        before = before || loss.before <= boardLine.stamp;
    }
    if (!before && lost <= after)
        return true;
    log(3, "the board never took %lld lines of the job, %s its last line %lld: they cannot go again in order:"
           " the job ends",
        static_cast<long long>(lost), before ? "some written before" : "more than were written after",
        static_cast<long long>(boardLine.number));
    return false;
}

qint64 PrintRun::firstMaybeLost(const std::vector<Comm::LineLoss>& losses, qint64 boardLine) const
{
    quint64 from = std::numeric_limits<quint64>::max();
    for (const Comm::LineLoss& loss : losses)
        from = std::min(from, loss.after);
    // The first numbered line written after the last question the board's
    // count was right at (none kept: the oldest kept).
    const auto numbered = [](const Written& w) { return w.number > 0; };
    auto first = std::find_if(m_written.begin(), m_written.end(),
                              [&](const Written& w) { return numbered(w) && w.stamp >= from; });
    if (first == m_written.end())
        first = std::find_if(m_written.begin(), m_written.end(), numbered);
    return first == m_written.end() ? boardLine + 1 : std::min(first->number, boardLine + 1);
}

bool PrintRun::owedOverPause(const QString& line, bool kept)
{
    if (!p.m_userPause.load())
        return false;
    log(1, "held back by the pause, sent after it: %s", line.toUtf8().constData());
    if (!kept)
        m_owedOverPause << line;
    return true;
}

// The job ends as failed where the board's answer cannot tell or does not
// fit what was sent; lines the link took that never arrived are where a
// resume starts, not the held one.
void PrintRun::failUnsure(qint64 boardLine, qint64 sentUpTo)
{
    // An answer that names no line: the last line the board said during the
    // job, or the job's first when it said none, never a line only written.
    const qint64 resumeAt = boardLine >= 0 ? boardLine + 1 : p.boardLine() > 0 ? p.boardLine() : m_firstSentNumber;
    if (resumeAt > 0 && resumeAt <= sentUpTo && (boardLine >= 0 || resumeAt < m_record.LineNum.toLongLong())) {
        m_record.LineNum = QString::number(resumeAt);
        writeRecord();
        m_records.makeDurable();
    }
    p.reportBoardLost(Printer::BoardUnsure);
}

// What becomes of a held line, from the last line the board started once it
// holds nothing more (boardLine) and the highest line it may have started
// before the line was written (before; -1: not known). Lines are started in
// the order written, so the board has the line exactly when it reports it,
// unless it had started a line of that number already before (the first
// line of a pause's replay, the line a power-loss resume moves back to): the
// answer then tells nothing. Not known before the job's first line, the
// board may still report the last line of a job before this one.
PrintRun::Held PrintRun::heldLineFate(qint64 number, qint64 before, qint64 boardLine) const
{
    if (before >= number)
        return Held::Unsure;
    if (before < 0)
        return boardLine == number ? Held::Unsure : Held::Resend;
    if (boardLine == number)
        return Held::Skip;
    // Anything but the line before means lines the link took never arrived
    // (or the board started afresh): the job cannot go on from here.
    return boardLine == before ? Held::Resend : Held::Unsure;
}

// The last line the board started, asked once it holds nothing more (so
// also the last it ran); 0 from a board that started none since it came up,
// -1 when the job stopped first.
qint64 PrintRun::boardLastLine()
{
    if (!waitBoardDone() || aborted())
        return -1;
    return askBoardLine();
}

// The last line the board started ("M39 ... N <line>"), or -1 when the
// answer does not say.
qint64 PrintRun::askBoardLine()
{
    // A board that answers the other queries but leaves this one unanswered
    // time after time is not asked for ever: the job could never end.
    int missedBefore = p.m_comm->unansweredInARow("M39");
    const auto stop = [&] {
        const int missed = p.m_comm->unansweredInARow("M39");
        if (missed < missedBefore)
            missedBefore = 0; // answered since
        return aborted() || missed - missedBefore >= kUnusableAnswers;
    };
    const QString reply = p.m_comm->ask(QStringLiteral("M39"), stop);
    if (reply.isEmpty() && !aborted())
        log(3, "the board leaves M39 unanswered");
    const QStringList f = reply.trimmed().split(QRegularExpression(QStringLiteral("[ :]")), Qt::SkipEmptyParts);
    if (f.size() < 4 || f.at(0) != QLatin1String("M39") || f.at(2) != QLatin1String("N"))
        return -1;
    bool ok = false;
    const qint64 n = f.at(3).toLongLong(&ok);
    log(1, "the board's last line: %s", reply.trimmed().toUtf8().constData());
    return ok && n >= 0 ? n : -1;
}

bool PrintRun::waitBoardDone(bool leaveOnPause)
{
    // The final "M112" makes the board drop whatever it still holds, so the
    // job is over only when its buffer is empty and nothing moves ("M120"
    // answers "E"). The question is asked after the last line was written,
    // so the answer cannot be one from before it. False when a pause came
    // first: the board is still printing the end of the file.
    for (int asks = 0; !aborted(); ++asks) {
        if (leaveOnPause && pausing())
            return false;
        const QString reply = p.m_comm->ask(QStringLiteral("M120"),
                                            [this, leaveOnPause] { return aborted() || (leaveOnPause && pausing()); });
        const QStringList f = reply.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (f.size() >= 3 && f.at(0) == QLatin1String("M120") && f.at(2) == QLatin1String("E"))
            return true;
        if (asks % 50 == 0)
            log(1, "wait board done: %s", reply.trimmed().toUtf8().constData());
        usleep(100000);
    }
    return true;
}
