// The ending phase of the print run: the board's last lines run (a pause
// then still taken), lost lines mended, the board asked whether it has every
// line, the records kept or cleared, and the filament the board laid counted.
#include "PrintRun.h"

#include <algorithm>
#include <numeric>

void PrintRun::end()
{
    // A pause while the board works through the end of the file pauses the
    // job as one in the middle of it would. A board that pauses by itself
    // drops what it holds and then answers that it holds nothing: its
    // report comes before that answer, so the pause is looked at after it.
    // The end takes no pause once it has begun: one taken before is carried
    // out first.
    for (bool left = false; !left;) {
        while (!aborted() && !m_openFailed && m_lastSentNumber > 0 && (!waitBoardDone() || pausing()))
            if (pauseProcedure() == Next::Leave) {
                left = true;
                break;
            }
        left = left || aborted() || m_openFailed || m_lastSentNumber <= 0 || p.jobEnds();
    }
    p.jobEnds(true);
    // Lines a silence dropped as the file ended go again first, looked at
    // once the still's questions have settled, not at once.
    while (!aborted() && !m_openFailed && m_lastSentNumber > 0 && (silenceSettled() || lossHeard())
           && p.boardInterruptions() == m_lossMark && mendSilence() && waitBoardDone(false)) {
    }
    // Never a success before the board says it started the last line sent.
    if (!aborted() && !m_openFailed && m_lastSentNumber > 0)
        boardHasEveryLine();
    // A board that went silent, restarted or lied: the records name the last
    // line it said it started, not lines written into a board that was gone.
    // A board that said no line of this job has perhaps run none of it: the
    // records name the first line this job (or this resume) sent.
    const qint64 boardLine = p.boardLine();
    const qint64 trusted = boardLine > 0 ? boardLine : m_firstSentNumber;
    if (p.jobLostBoard() && p.boardLoss() != Printer::BoardUnsure && trusted > 0
        && trusted < m_record.LineNum.toLongLong()) {
        m_record.LineNum = QString::number(trusted);
        writeRecord();
        m_records.makeDurable();
    }
    if (m_powerOff)
        QObject::disconnect(p.m_monitor.get(), SIGNAL(sig_curPrintLine(QString)), &p,
                            SLOT(slot_curPrintLine(QString)));
    m_file.close();
    if (m_fileFailed)
        m_records.makeDurable();
    // A job that lost its board or failed on its file keeps what a resume
    // needs: the power-loss record, the abortQuit record and the Z offset.
    const bool keepRecords = p.jobKeepsRecords();
    if (m_powerOff && !keepRecords)
        p.savePowerOffState(m_powerOffResume ? 1 : 0, 0, 0, QString());
    p.stopPrint();
    m_history.clear();
    m_historyNumbered = 0;
    if (!keepRecords)
        p.setZCompensation(0.0f);
    const double laid = filamentRun();
    p.accountPrint(laid, m_jobNumber >= 0 && m_boardRan > m_filamentMark
                             ? QString::number(m_jobNumber) + "," + QString::number(m_boardRan)
                             : QString());
    if (!keepRecords)
        p.setAbortQuitFlag(false);
    else
        p.leaveAbortQuitRecord();
    p.m_endGcodeFlag.store(false);
    p.m_reheatOnResume.store(false);
    p.endJobStart();
    m_lastE = 0.0f;
    p.m_lastE = 0.0f;
    // After an abort no paced line of the job goes any more: the fan is
    // switched off at once instead.
    if (aborted())
        p.sendCmd(QStringLiteral("M107"));
    else
        p.sendHcCmd(QStringLiteral("M107"));
    log(1, "end print file");
}

bool PrintRun::boardHasEveryLine()
{
    const qint64 boardLine = askBoardLine();
    if (aborted())
        return false;
    noteBoardRan(boardLine);
    // Every line, not only the last: the board's count of the lines it took
    // (asked as it went still) holds against every line written.
    if (lossHeard()) {
        const std::vector<Comm::LineLoss> losses = p.m_comm->lineLossesAfter(m_lineLossMark);
        log(3, "the board never took lines the job wrote (%lld): the job failed",
            static_cast<long long>(std::accumulate(losses.begin(), losses.end(), qint64(0),
                                                   [](qint64 n, const Comm::LineLoss& l) { return n + l.lines; })));
        failUnsure(firstMaybeLost(losses, std::max<qint64>(boardLine, 0)) - 1, m_lastSentNumber);
        return false;
    }
    if (boardLine >= m_lastSentNumber)
        return true;
    log(3, "the board's last line is %lld, the job sent up to %lld: the job failed",
        static_cast<long long>(boardLine), static_cast<long long>(m_lastSentNumber));
    failUnsure(boardLine, m_lastSentNumber);
    return false;
}

// A numbered line goes: the file's filament through it is kept until the
// board reports a later line run (a line it reports is kept, the base of
// the count). The board's line is believed within the lines sent only.
void PrintRun::noteSent(qint64 number, double filament)
{
    m_laidThrough.emplace_back(number, filament);
    noteBoardRan(p.boardLine());
    while (m_laidThrough.size() > 1 && m_laidThrough[1].first <= m_boardRan)
        m_laidThrough.pop_front();
    // A board that reports no line keeps the count from growing without
    // bound: its oldest lines go (it cannot be counting them anyway).
    static const size_t kMaxUnreported = 1 << 20;
    if (m_laidThrough.size() > kMaxUnreported)
        m_laidThrough.pop_front();
}

// A resume lands with the file laid through laidLine (filament: the file's
// through it): it counts from there, or from the line through which the job
// it resumes is counted when that is older (the lines between were laid by
// a job the power killed, which counted nothing of them).
void PrintRun::countFrom(qint64 laidLine, double filament)
{
    m_countFrom = m_filamentMark >= 0 && m_filamentMark < laidLine ? m_filamentAtMark : filament;
}

// The filament (mm) of the job's lines the board reported run, from where
// the job's count starts; a line the board never reported lays nothing.
double PrintRun::filamentRun()
{
    noteBoardRan(p.boardLine());
    double through = -1;
    for (const auto& sent : m_laidThrough) {
        if (sent.first > m_boardRan)
            break;
        through = sent.second;
    }
    return through < 0 ? 0.0 : std::max(0.0, through - m_countFrom);
}
