// The print run: one job's file streamed to the motion board, its working
// state in one object (PrintRun) whose code is split by the job's phases:
// PrinterPrintFile.cpp (the start and the loop), PrintRunLine.cpp (a line of
// the file read, filtered, numbered and sent), PrintRunLanding.cpp (a
// resume's landing), PrintRunLedger.cpp (every line written, held lines and
// the mend of lines a silence or a loss took), PrintRunPause.cpp (the pause,
// the way back and the replay) and PrintRunEnd.cpp (the end and what the job
// counted). Only those files include this header.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>
#include <sys/stat.h>
#include <QFile>
#include <QString>
#include <QStringList>

#include "Comm.h"
#include "JobFailure.h"
#include "PowerSavingModeFile.h"
#include "PrintFileLines.h"
#include "PrintRecordKeeper.h"
#include "Printer.h"
#include "PrinterMonitor.h"
#include "qmsdk/Log.h"

namespace printrun {

// Numbered lines kept for the replay after a pause (with the unnumbered
// lines of the job written among them).
constexpr size_t kHistoryLines = 261;
// Lines of the job written to the board kept for a silence's mend: more
// than a hang of a second or two lets through before the writer holds.
constexpr size_t kWrittenKept = 4096;
// Answers in a row to "M39" that name no line before a held job stops
// asking: the link hands over only M39 answers, so such a board is lying,
// and asking it for ever would keep the job from ever ending.
constexpr int kUnusableAnswers = 5;

} // namespace printrun

class PrintRun : private printrun::FileLines {
public:
    PrintRun(Printer& printer, const QString& path, const std::function<bool()>& jobStopped)
        : p(printer), m_path(path), m_jobStopped(jobStopped), m_records(printer)
    {
    }
    int exec();

private:
    enum class Next { Line, Leave };

    void start();
    bool fileStillWhole(const QByteArray& bytes, qint64 from);
    bool fileChanged() const;
    void failOnFile(const JobFailure& why);
    Next processLine(const QByteArray& bytes);
    Next pauseProcedure();
    // The pause's steps, in the order it takes them: where the board
    // stopped (asked, or told by a board that paused by itself), recorded,
    // the head parked, the wait for the resume, the way back. False (or
    // an empty row) when the job ended first or cannot go on.
    QString askPauseRow();
    bool boardStillAtPausedLine(qint64 pausedLine);
    void recordPausedAt(qint64 pausedLine, int feed, float x, float y, float z, float e);
    bool park(qint64 pausedLine, int feed, int tool, float x0, float y, float z, float e0);
    bool waitForResume();
    bool comeBack(qint64 pausedLine, float x, float y, float z, float e);
    // Until the board, asked after the lines written, holds nothing and
    // stands still, or the stop given.
    void waitStill(const std::function<bool()>& stop);
    void end();
    bool replayHistory(qint64 pausedLine, int feed);
    size_t replayStart(qint64 pausedLine) const;
    bool replayLost(qint64 pausedLine) const;
    // The record names the last line the board confirmed too: where a
    // resume lands when the board restarted.
    void writeRecord()
    {
        noteBoardRan(p.boardLine());
        if (m_boardRan > 0)
            m_record.BoardLine = QString::number(m_boardRan);
        m_records.handOver(m_record);
    }
    QString trackPosition(const QString& line);
    void sendModalState(bool relativeE, double e, double feed);
    // Where the file had the head at a line's edge: the tracked position,
    // the G92 shifts in force there, and whether any move had placed it.
    struct Place {
        double pos[4];
        double offset[3];
        bool known;
    };
    Place here() const
    {
        Place at;
        std::copy(m_pos, m_pos + 4, at.pos);
        std::copy(m_offset, m_offset + 3, at.offset);
        at.known = m_positionKnown;
        return at;
    }
    // A line of the file on its way through processLine: its text as read
    // and as it goes, and the file's state before it, for a resume that
    // lands on it.
    struct LineRead {
        QString raw;
        QString line;
        bool relativeEBefore = false;
        double eBefore = 0;
        double feedBefore = 0;
        Place placeBefore{};
        float filamentBefore = 0;
        double filamentAfter = 0;
        int fanBefore = -1;
        QString toolText; // the tool an M108 names; null for any other line
        // How an abort-quit resume lands on the line: after it (the board
        // ran it: not sent), or inside it (what it still owes is sent).
        bool boardHasRunLine = false;
        bool landsInPausedLine = false;
    };
    // processLine's steps, in the order it takes them. A step that may be
    // the end of the line's road answers what comes next; none: on.
    void showProgress(const QString& raw);
    void followFile(LineRead& at);
    std::optional<Next> filterLine(const QString& line);
    void numberLine(LineRead& at);
    std::optional<Next> landQuitResume(LineRead& at);
    std::optional<Next> landPowerOffResume(LineRead& at);
    void storeFanSettings(const QString& line);
    void sendFileLine(const LineRead& at);
    // How the landed line follows the landing: sent again from where the
    // head already stands (a power-loss resume lands at its end), or not
    // (an abort-quit resume lands at the start of the line it sends, or at
    // the end of the line the board ran, which it skips).
    enum class Landed { LineSentAgain, LineAhead };
    void landAfterHoming(qint64 laidLine, const Place& at, double e, bool relativeE, double feed, int fan,
                         Landed landed);
    // Where an abort-quit resume lands (decideQuitLanding): after the line
    // the board reports run, on the last line it confirmed (sent again),
    // before a line (sent), or where a pause stopped the board inside a line
    // (what the line still owes, sent).
    enum class QuitLanding { Undecided, AfterBoardLine, OnConfirmedLine, BeforeLine, InPausedLine };
    QuitLanding m_quitLanding = QuitLanding::Undecided;
    qint64 m_quitResumeAt = 0;
    bool decideQuitLanding();
    // With power-loss protection the board's line goes into the power-loss
    // record from here on (the poller's M39 answers).
    void connectLineRecorder()
    {
        if (m_powerOff)
            QObject::connect(p.m_monitor.get(), SIGNAL(sig_curPrintLine(QString)), &p,
                             SLOT(slot_curPrintLine(QString)), Qt::UniqueConnection);
    }
    void landOnStartedLine(QString& line, double filamentAfter, int fanBefore);
    qint64 boardLastLine();
    qint64 askBoardLine();
    void failUnsure(qint64 boardLine, qint64 sentUpTo);
    bool sendNumbered(const QString& numbered);
    bool deliver(const QString& line);
    // An unnumbered line of the job (a temperature, the state a resume puts
    // the board in, the way back after a pause): delivered, or the job holds
    // at it as at a numbered line. Such lines are all absolute (positions,
    // targets, modes), so sending one again after a failed write never
    // doubles anything. False when the job ended first. A line kept for
    // the replay (kept) is never owed over a pause: the replay sends it in
    // its place.
    bool sendLine(const QString& line, bool kept = false);
    bool owedOverPause(const QString& line, bool kept);
    // The job's end: the board must say it started the last line sent.
    bool boardHasEveryLine();
    // Every line of the job goes through here: written (0), or not (-1:
    // refused by the link, a stop, a pause, or the job ended). A silence of
    // the board heard meanwhile is mended first (mendSilence); one heard
    // with a loss of the watch's (a hold, a lost link) is left to the held
    // line's road (deliver, sendLine), which settles it.
    int writeJobLine(const QString& line);
    void noteWritten(const QString& line);
    bool silenceHeard() const { return p.m_comm->silences() != m_silenceMark; }
    // Lines the board's own count shows it never took (Comm::lineLosses),
    // heard since the job last proved where the board stands: lost with no
    // silence, mended as a silence's are when they can still go in order.
    bool lossHeard() const { return p.m_comm->lineLosses() != m_lineLossMark; }
    bool mendDue() const { return silenceHeard() || lossHeard(); }
    // The same once every question written so far has settled: a still's
    // answer may pay an asking a silence dropped (asked again, the same
    // question), and the silence is known only once a later answer passes
    // the asking that went after it.
    bool silenceSettled()
    {
        Printer::settleQuestions(*p.m_comm, [this] { return aborted(); });
        return silenceHeard();
    }
    // A board that hangs drops what reaches it meanwhile and goes on with
    // what comes after: when a silence may have dropped lines of the job,
    // the job asks the board, once it is still, for the line it started
    // last and sends again every line written after that one. False when
    // the job cannot prove where the board stands (it then ended) or a
    // pause, a stop or the link came first.
    bool mendSilence();
    // Whether the lines the board's count shows lost (losses) can all be
    // among the `after` lines written after the board's line: else some
    // were written before it, which ran past them (it says why).
    struct Written;
    bool lossesFollow(const std::vector<Comm::LineLoss>& losses, const Written& boardLine, qint64 after);
    // The first line a loss may have taken, at most the one after the
    // board's line: where a resume starts.
    qint64 firstMaybeLost(const std::vector<Comm::LineLoss>& losses, qint64 boardLine) const;
    // On a held line's road, a hold of the watch's that came with a
    // silence: the lines written before the held one that the silence may
    // have dropped go again from the board's own line, once the board
    // answers, the hold is settled, and the held line goes after them
    // (Written), or is to be tried anew (Again). Ended as mendSilence's
    // false; NoSilence when none was heard.
    enum class HeldMend { NoSilence, Written, Again, Ended };
    HeldMend mendHeld(const QString& line)
    {
        if (!mendDue())
            return HeldMend::NoSilence;
        if (!mendSilence())
            return HeldMend::Ended;
        settled();
        return writeJobLine(line) == 0 ? HeldMend::Written : HeldMend::Again;
    }
    // The held line's road proved where the board stands: what was heard
    // up to now is settled.
    void settled()
    {
        m_silenceMark = p.m_comm->silences();
        m_lossMark = p.boardInterruptions();
    }

    enum class Held { Resend, Skip, Unsure };
    Held heldLineFate(qint64 number, qint64 before, qint64 boardLine) const;
    bool waitBoardDone(bool leaveOnPause = true);
    bool aborted() const { return p.abortFlag(); }
    bool pausing() const { return p.m_pauseFlag.load(); }
    template <typename... Args> void log(int level, const char* fmt, Args... args)
    {
        // A line without arguments is printed as it stands.
        if constexpr (sizeof...(Args) == 0)
            qmsdk::Log::instance()->print(level, "%s", fmt);
        else
            qmsdk::Log::instance()->print(level, fmt, args...);
    }

    Printer& p;
    const QString m_path;
    const std::function<bool()> m_jobStopped;
    QFile m_file;
    bool m_openFailed = false;
    // The file as the job found it: one that changes under the job (rewritten
    // in place, cut short) is no longer the file it started with.
    struct stat m_fileStat {};
    qint64 m_linesRead = 0;
    bool m_fileFailed = false;
    qint64 m_textFrom = 0; // where the text starts: after a .gx file's binary header
    bool m_powerOff = false; // Config PowerOff, read once per job

    qint64 m_lineTotal = 0;
    qint64 m_readCounter = 0;
    qint64 m_lineNumber = 0;
    int m_jobNumber = -1;
    int m_layer = 0;
    int m_layerTotal = 0;
    int m_extruder = 0;
    float m_levelBase = -0.1f;
    bool m_powerOffResume = false;
    QString m_powerOffLine;
    float m_lastE = 0.0f;
    float m_accumE = 0.0f;
    // The filament the board laid: the file's filament (mm) through each
    // numbered line sent that the board has not yet reported run (the
    // newest it reported first), the line it last reported within the
    // job's lines, and where this job's count starts: a resume's, from
    // the line through which the job it resumes is counted already
    // (m_filamentMark, its filament m_filamentAtMark), or from its own.
    std::deque<std::pair<qint64, double>> m_laidThrough;
    qint64 m_boardRan = 0;
    qint64 m_filamentMark = 0;
    double m_filamentAtMark = 0;
    double m_countFrom = 0;
    void noteSent(qint64 number, double filament);
    void noteBoardRan(qint64 line)
    {
        if (line > m_boardRan && line <= m_lineNumber)
            m_boardRan = line;
    }
    void countFrom(qint64 laidLine, double filament);
    double filamentRun();
    // A line of the job sent, numbered or not (a temperature the file set,
    // the state after a resumed line), with the extrusion mode in force
    // before it and the tracked position (X, Y, Z, E) before and after it.
    struct SentLine {
        QString text;
        bool relativeE;
        double from[4];
        double to[4];
        // Its number; 0 for an unnumbered line.
        qint64 number() const
        {
            return text.startsWith(QLatin1Char('N')) ? text.mid(1, text.indexOf(QLatin1Char(' ')) - 1).toLongLong() : 0;
        }
    };
    // Kept for the replay after a pause: the board drops every line it
    // holds when it pauses, numbered or not, and the replay sends them again
    // in the order they were written.
    void keepForReplay(const SentLine& sent);
    // An unnumbered line of the file's (a temperature) or of its state: kept
    // for the replay like a numbered one, then sent.
    bool sendKept(const QString& line);
    qint64 firstKeptNumber() const;
    // Where the board stood when it paused (X, Y, Z, E), for the replay.
    double m_pausedAt[4] = {0, 0, 0, 0};
    // The paused line under M83, from where the board stopped to its end
    // point with the filament still owed; other lines as they are.
    QString resumedPart(const SentLine& entry) const;
    std::deque<SentLine> m_history;
    size_t m_historyNumbered = 0; // the numbered lines among them
    // Every line written to the board (numbered or not, the numbered ones'
    // number, 0 for the others), in order, with its place among the link's
    // questions (Comm::lastLineStamp): what a silence may have dropped. An
    // entry without text marks the paused line after a pause: never sent,
    // only where sending again starts from.
    struct Written {
        QString text;
        qint64 number;
        quint64 stamp;
    };
    std::deque<Written> m_written;
    quint64 m_silenceMark = 0; // the link's silences the job has settled
    quint64 m_lossMark = 0;    // the watch's losses ditto
    quint64 m_lineLossMark = 0; // the link's losses of lines ditto (see lossHeard)
    FILESNAMESPACE::AbortQuitRecord m_record;
    printrun::RecordKeeper m_records;
    qint64 m_lastSentNumber = 0; // highest line number sent
    qint64 m_firstSentNumber = -1; // the first numbered line this run sent (-1: none yet)
    // The highest line number the board may have started, as far as the
    // loop knows: raised by every numbered line that may have reached it,
    // set from the board's own answers (a pause's M38, a resume's M39).
    // -1 before the job has written or asked anything: the board may still
    // report a line of the job before.
    qint64 m_boardMayHave = -1;
    int m_fan = -1; // print fan the file set (0..255); -1: none yet
    // Sent after the resumed line of a power-loss resume (the head already
    // stands at its end, reached in absolute extrusion).
    QStringList m_afterResumedLine;
    // Unnumbered lines the operator's pause held back (it keeps every line
    // from the board until the board has stopped): sent once the job is back
    // in place, before the replay.
    QStringList m_owedOverPause;
};
