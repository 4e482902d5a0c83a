// The print-file loop of the printer hub: one G-code file streamed to the
// motion board line by line in the print job's worker thread. Each line is
// cleaned of its comment, validated, filtered (dropped codes, temperature
// rewrites), numbered, recorded in the resume-state file and sent on the
// ready-line paced path. Pause parks the head and replays the lines the board
// dropped; the two resume modes skip to the recorded line first.
//
// The loop's working state lives in PrintRun, one object per job; the flags
// it shares with the GUI thread and the poller are the hub's atomics.
#include "Printer.h"

#include <algorithm>
#include <utility>
#include <chrono>
#include <cmath>
#include <cstring>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <limits>
#include <numeric>
#include <thread>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QStringList>

#include "Comm.h"
#include "Config.h"
#include "GxFile.h"
#include "Heaters.h"
#include "JobFailure.h"
#include "LevelCompensation.h"
#include "OutsideNumbers.h"
#include "PowerSavingModeFile.h"
#include "PrintFileHead.h"
#include "PrintLoopHold.h"
#include "PrinterMonitor.h"
#include "PrinterWords.h"
#include "Utils.h"
#include "qmsdk/HostRoot.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

using FILESNAMESPACE::AbortQuitRecord;
using FILESNAMESPACE::CPowerAbortQuitFile;

namespace {

Config* config() { return qmsdk::Singleton<Config>::instance(); }
qmsdk::Log* logger() { return qmsdk::Log::instance(); }

// Lines longer than this (in bytes, without the number the loop puts in
// front) are not sent: the board's line buffer is sized for them.
const int kMaxCommandBytes = 79;
// Numbered lines kept for the replay after a pause (with the unnumbered
// lines of the job written among them).
const size_t kHistoryLines = 261;
// Lines of the job written to the board kept for a silence's mend: more
// than a hang of a second or two lets through before the writer holds.
const size_t kWrittenKept = 4096;
// Answers in a row to "M39" that name no line before a held job stops
// asking: the link hands over only M39 answers, so such a board is lying,
// and asking it for ever would keep the job from ever ending.
const int kUnusableAnswers = 5;

QString param(const QString& line, const char* key) { return level::wordValue(line, QLatin1String(key)); }

// The text of a G-code line without its comment, trimmed.
QString commandText(const QString& raw)
{
    const int semicolon = raw.indexOf(QLatin1Char(';'));
    return (semicolon < 0 ? raw : raw.left(semicolon)).trimmed();
}

// A G-code number read as the loop reads temperatures: "210" and "210.0"
// both give 210; no number, or one beyond what any word of a line means
// (the targets beyond a heater's limit end their job before this), gives 0.
int wholeNumber(const QString& text)
{
    int value = 0;
    return wholeWithin(text, -1000000, 1000000, &value) ? value : 0;
}

// Keeps /data/abortQuit in step with the lines sent, for the two ways a job
// can be cut short:
// - the program's own death (a kill, a crash) loses nothing the kernel
//   holds: each record is handed to the kernel (one write, no sync) before
//   its line is sent, so afterwards the record names exactly the line being
//   sent, that is the last line the board received or the one after it;
// - a power cut loses what was not synced: a background thread syncs what
//   was handed over (at most every kSyncGapMs, so the disk is not kept
//   busy), and the loop makes the record durable itself before every line
//   that resets or changes the meaning of coordinates, so a resume after a
//   power cut never starts before such a line that the board had.
// Only those barrier lines wait for the disk.
class RecordKeeper {
public:
    explicit RecordKeeper(Printer& printer) : m_printer(printer), m_thread([this] { run(); }) {}
    ~RecordKeeper()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    void handOver(const AbortQuitRecord& record)
    {
        if (CPowerAbortQuitFile::instance()->handOver(record) < 0)
            m_printer.resumeRecordFailed();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            ++m_handed;
        }
        m_wake.notify_all();
    }
    // Returns once the record last handed over is on storage.
    void makeDurable() { CPowerAbortQuitFile::instance()->syncHandedOver(); }

private:
    static constexpr int kSyncGapMs = 100;

    void run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stop || m_handed != m_synced; });
            if (m_stop)
                return;
            const qint64 taken = m_handed;
            lock.unlock();
            CPowerAbortQuitFile::instance()->syncHandedOver();
            lock.lock();
            m_synced = taken;
            m_wake.wait_for(lock, std::chrono::milliseconds(kSyncGapMs), [this] { return m_stop; });
        }
    }

    Printer& m_printer;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    qint64 m_handed = 0;
    qint64 m_synced = 0;
    bool m_stop = false;
    std::thread m_thread;
};

// Lines after which the coordinates of the following lines mean something
// else: a position reset, the extrusion mode, the move mode, a tool change.
bool isBarrier(const QString& line)
{
    static const char* const kBarriers[] = {"G92", "M82", "M83", "G90", "G91", "M108"};
    const QString code = line.section(QLatin1Char(' '), 0, 0);
    for (const char* b : kBarriers)
        if (code == QLatin1String(b))
            return true;
    return false;
}

// The print fan a line sets, on the board's 0..255 scale, or -1 for a line
// that leaves it alone.
int fanOf(const QString& line)
{
    const QString code = line.section(QLatin1Char(' '), 0, 0);
    if (code == QLatin1String("M107"))
        return 0;
    if (code != QLatin1String("M106"))
        return -1;
    if (!line.contains(QLatin1Char('S')))
        return 255;
    return std::clamp(wholeNumber(param(line, "S")), 0, 255);
}

// A coordinate as the rewritten relative moves carry it: up to 5 decimals,
// no trailing zeros.
QString coordinateText(double v)
{
    QString t = QString::number(v, 'f', 5);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

// Whether a line sets a heater's temperature (M104 or M140 with a value):
// the loop rewrites or holds such a line and never numbers it.
bool setsTemperature(const QString& line)
{
    return (line.contains(QLatin1String("M140")) || line.contains(QLatin1String("M104")))
           && line.contains(QLatin1Char('S'));
}

// How the loop takes a job file's lines, one after the other: the state they
// set up and which of them reach the board as numbered lines. The resume
// records count lines by those numbers, so a record's line is checked
// against a file with this very reading (Printer::fileReachesLine).
class FileLines {
public:
    enum class Kind {
        Skipped,     // empty, too long, not a command, or a code never sent
        BeyondLimit, // a heater target beyond its limit: the file is at fault
        Temperature, // rewritten or held by the loop, unnumbered
        Numbered,
    };
    // How the loop takes a line (its command text, as trackPosition left it).
    Kind kindOf(const QString& line) const
    {
        if (line.isEmpty() || line.toUtf8().size() > kMaxCommandBytes || !m_valid.match(line).hasMatch())
            return Kind::Skipped;
        static const char* const kDropped[] = {"G162", "M18", "G161", "G91", "M118", "G28"};
        for (const char* code : kDropped)
            if (line.contains(QLatin1String(code)))
                return Kind::Skipped;
        int heater = 0, limit = 0;
        double target = 0;
        if (Heaters::beyondLimit(line, &heater, &target, &limit))
            return Kind::BeyondLimit;
        return setsTemperature(line) ? Kind::Temperature : Kind::Numbered;
    }
    // The line with its relative moves made absolute (the board is never
    // told "G91"), the state updated.
    QString trackPosition(const QString& line);
    // A line as read from the file, without its line feed.
    static QString rawLine(const QByteArray& bytes)
    {
        return QString::fromUtf8(bytes.endsWith('\n') ? bytes.left(bytes.size() - 1) : bytes);
    }
    // The next line read, taken as the loop takes it.
    Kind take(const QByteArray& bytes) { return kindOf(trackPosition(commandText(rawLine(bytes)))); }

protected:
    // The tracked position (X, Y, Z, E) for turning relative moves absolute.
    // With the extrusion mode and the feed it is the state the file has set
    // up to the line read, kept through the lines a resume skips, so a
    // resume can restore it.
    double m_pos[4] = {0, 0, 0, 0};
    // What the file's G92 X/Y/Z shifted: the machine position of an axis is
    // m_pos + m_offset (0 since the last homing). A board that restarted has
    // lost the shifts, so a resume sets them again.
    double m_offset[3] = {0, 0, 0};
    bool m_positionKnown = false; // a move, reset or homing has set m_pos
    bool m_relative = false;
    bool m_relativeE = false; // M83 (the board is told: E stays relative)
    double m_feed = 0;        // F of the last move; 0 before the first
    const QRegularExpression m_valid{QStringLiteral("^(G|M)[0-9A-Z\\-\\.\\s]*$")};
};

} // namespace

bool resumeTakesEffect(const Printer& printer)
{
    return printer.answerNow(JobAsk::Resume).answer != AskAnswer::Refused;
}

class PrintRun : private FileLines {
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
        logger()->print(level, fmt, args...);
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
    AbortQuitRecord m_record;
    RecordKeeper m_records;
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

int Printer::printFile(const QString& path, const std::function<bool()>& jobStopped)
{
    PrintRun run(*this, path, jobStopped);
    return run.exec();
}

qint64 Printer::countPrintLines(QFile& file, qint64 offset)
{
    // Every line counts, like the read position the progress is taken from,
    // so the progress ends at 1000 per mille whatever the lines hold.
    if (offset > 0)
        file.seek(offset);
    qint64 count = 0;
    char buf[4096];
    while (!abortFlag()) {
        const qint64 n = file.read(buf, sizeof buf);
        if (n <= 0)
            break;
        for (qint64 i = 0; i < n; ++i)
            count += buf[i] == '\n';
        if (file.atEnd() && buf[n - 1] != '\n')
            ++count;
    }
    logger()->print(0, "File lines: %lld\n", static_cast<long long>(count));
    return count;
}

bool Printer::fileReachesLine(const QString& file, qint64 line, qint64* lines)
{
    // A file that cannot be read, or whose header is damaged, is the job's
    // to refuse, with its own words.
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return true;
    quint32 offset = 0;
    if (f.peek(6) == "xgcode" && gxGcodeStart(f, f.size(), &offset) != GxGcodeStart::Ok)
        return true;
    if (!f.seek(offset))
        return true;
    // Read as the loop reads it, only as far as the line.
    FileLines reading;
    qint64 numbered = 0;
    while (numbered < line) {
        const QByteArray bytes = readBoundedLine(f);
        if (bytes.isEmpty())
            break;
        if (reading.take(bytes) == FileLines::Kind::Numbered)
            ++numbered;
    }
    if (f.error() != QFileDevice::NoError)
        return true;
    if (lines)
        *lines = numbered;
    return numbered >= line;
}

int Printer::filterTemperatureLine(const QString& line, bool powerOffResume, QString* toSend)
{
    const auto send = [this, toSend](const QString& rewritten) {
        if (toSend)
            *toSend = rewritten;
        else
            sendHcCmd(rewritten);
    };
    if (line.size() > 80 || !setsTemperature(line))
        return 0;
    if (line.contains(QLatin1String("M140"))) {
        const int temp = wholeNumber(param(line, "S"));
        int heatMin;
        {
            std::lock_guard<std::recursive_mutex> lock(config()->mutex());
            heatMin = config()->PlatformHeatMin;
        }
        if (temp == 0 && heatMin > 0)
            return -1;
        const int preset = presetTemperature(2);
        const int value = preset > 0 ? preset : temp;
        if (preset < 1 && temp < 1) {
            logger()->print(1, "pTemp = %d, temp = %d", preset, temp);
            return -1;
        }
        if (!powerOffResume && !m_abortQuitFlag.load())
            send("M140 S" + QString::number(value));
        logger()->print(1, "pTemp = %d, temp = %d", preset, value);
        return -1;
    }
    // M104: the extruder's.
    const int preset = presetTemperature(0);
    const int temp = wholeNumber(param(line, "S"));
    const int value = preset > 0 ? preset : temp;
    if (preset < 1 && temp < 1)
        return -1;
    if (m_abortQuitFlag.load())
        return -1;
    send("M104 S" + QString::number(value) + " T0");
    return -1;
}

QString Printer::jobFileFailure() const
{
    if (!m_jobFileFailed.load())
        return QString();
    QMutexLocker locker(&m_textMutex);
    return m_jobFileFailure;
}

void Printer::resumeRecordFailed()
{
    if (m_resumeRecordFailed.exchange(true))
        return;
    logger()->print(qmsdk::Log::ERROR, "abortQuit record cannot be written: the job cannot be resumed");
    emit sig_powerLossNotice(ResumeRecordLost);
}

int PrintRun::exec()
{
    start();
    while (!m_openFailed && !m_fileFailed && !aborted()) {
        // An overlong line is one line; commands above 80 bytes are not sent.
        const qint64 from = m_file.pos();
        const QByteArray bytes = readBoundedLine(m_file);
        if (!fileStillWhole(bytes, from) || bytes.isEmpty())
            break;
        ++m_linesRead;
        if (processLine(bytes) == Next::Leave)
            break;
    }
    // A resume whose line the file never reached printed nothing of it: the
    // record names another file or is damaged, and stays for the operator.
    if (!m_openFailed && !m_fileFailed && !aborted() && (p.m_abortQuitFlag.load() || m_powerOffResume)) {
        const QString line = p.m_abortQuitFlag.load() ? m_record.LineNum : m_powerOffLine;
        failOnFile(JobFailure::of(JobFailure::ResumePastEnd, {line, QString::number(m_lineNumber)}));
    }
    end();
    if (aborted() || m_openFailed || m_fileFailed)
        return -1;
    p.m_printProgress.store(1000);
    emit p.sig_printProgressChanged(1000);
    return 0;
}

void PrintRun::start()
{
    p.resetPrintState();
    // The job's own stop flag is set before its work's stop is raised: a
    // stop given just then holds here too, or the whole file would print
    // while the screen waits for the job to end.
    if (m_jobStopped && m_jobStopped())
        p.stopWork(p.threadWork());
    {
        std::lock_guard<std::recursive_mutex> lock(config()->mutex());
        m_powerOff = config()->PowerOff;
    }
    m_file.setFileName(qmsdk::hostPath(m_path));
    // The file is opened once: the lines counted are the lines printed, even
    // should another file take its name meanwhile.
    if (!m_file.open(QIODevice::ReadOnly) || ::fstat(m_file.handle(), &m_fileStat) != 0) {
        m_openFailed = true;
        log(3, "open print file failed: %s\n", m_path.toUtf8().constData());
        failOnFile(JobFailure::of(JobFailure::FileNotOpened, {m_file.errorString()}));
    } else {
        // A .gx file's G-code follows a binary header and its images at the
        // offset the header names; an offset that would read the header or
        // an image as G-code, or that lies past the end, is a damaged file:
        // nothing of it is sent.
        const bool gxFile = m_file.peek(6) == "xgcode";
        quint32 offset = 0;
        const GxGcodeStart gx = gxFile ? gxGcodeStart(m_file, m_fileStat.st_size, &offset) : GxGcodeStart::Ok;
        m_textFrom = gxFile ? qint64(offset) : 0;
        if (gx == GxGcodeStart::InHeaderOrImage)
            failOnFile(JobFailure::of(JobFailure::GxOffsetInImage, {QString::number(offset)}));
        else if (gx == GxGcodeStart::PastEnd)
            failOnFile(JobFailure::of(JobFailure::GxOffsetPastEnd,
                                      {QString::number(offset), QString::number(qint64(m_fileStat.st_size))}));
        if (m_fileFailed) {
            // Refused before it started: it takes no number and leaves the
            // records as they are.
            m_openFailed = true;
            return;
        }
        // The job's lines start at the G-code: a line read across the offset
        // would hand the header's tail and the first command over as one.
        m_lineTotal = p.countPrintLines(m_file, m_textFrom);
        if (m_file.error() != QFileDevice::NoError || !m_file.seek(m_textFrom))
            failOnFile(JobFailure::of(JobFailure::FileNotRead, {m_file.errorString()}));
        else if (fileChanged())
            failOnFile(JobFailure::of(JobFailure::FileChanged));
    }
    // The records name the file as the printer sees it, and what it holds.
    const QString recordPath = qmsdk::printerPath(m_path);
    QString content;
    if (!m_openFailed && !m_fileFailed) {
        content = FILESNAMESPACE::jobContent(m_file, [this] { return aborted(); });
        const int error = errno;
        if (content.isEmpty() && !aborted())
            failOnFile(JobFailure::of(JobFailure::FileNotRead, {QString::fromLocal8Bit(strerror(error))}));
    }

    p.setMotionMode(2);
    p.m_ZAxis = 0.0f;
    // The job's number and both its records, before anything of it is sent
    // (given as the job was accepted, or now): a number that cannot be
    // stored starts nothing and leaves the records as they were.
    CPowerAbortQuitFile::instance()->readFile(m_record);
    const Printer::JobStart job = p.startJob(recordPath, content, m_record);
    if (job.contentDiffers)
        failOnFile(JobFailure::of(JobFailure::ContentDiffers));
    else if (job.contentChanged)
        failOnFile(JobFailure::of(JobFailure::FileChanged));
    else if (job.resume >= 0 && job.number < 0)
        failOnFile(JobFailure::of(JobFailure::JobNumberNotSaved, {job.why}));
    if (job.number < 0) {
        // A refused resume prints nothing: never the cut job from its first
        // line.
        p.m_abortQuitFlag.store(false);
        m_openFailed = true;
        return;
    }
    m_powerOffResume = job.resume == 1;
    m_powerOffLine = job.line;
    m_jobNumber = job.number;
    m_filamentMark = job.filamentCounted;
    p.m_movingFlag.store(true);

    // A resume's power-loss record keeps the cut line until the resume has
    // landed: the board's line is recorded from there on.
    const bool resumes = m_powerOffResume || p.m_abortQuitFlag.load();
    if (m_powerOff && !resumes)
        connectLineRecorder();
    p.setStatus(resumes ? 8 : 4);
    p.setJobPhase(resumes ? JobPhase::Landing : JobPhase::Printing);

    bool levelEn;
    {
        std::lock_guard<std::recursive_mutex> lock(config()->mutex());
        levelEn = config()->LevelEn;
    }
    m_levelBase = levelEn ? p.levelCompensationBase() : -0.1f;
    // What the link and the watch heard before the job's first line is not
    // the job's (a homing proves itself).
    settled();
    m_lineLossMark = p.m_comm->lineLosses();
}

// Whether the job may go on with the bytes just read from offset from
// (empty: at the end of the file). A read error, a file that changed
// since the job opened it, a line holding a NUL byte (what follows it is not
// the line the file meant) or an end before the lines counted fail the job,
// before anything of the line is sent.
bool PrintRun::fileStillWhole(const QByteArray& bytes, qint64 from)
{
    if (m_fileFailed)
        return false;
    const QByteArray text =
        from >= m_textFrom ? bytes : bytes.mid(int(std::min<qint64>(m_textFrom - from, bytes.size())));
    if (m_file.error() != QFileDevice::NoError) {
        failOnFile(JobFailure::of(JobFailure::FileNotRead, {m_file.errorString()}));
    } else if (fileChanged()) {
        failOnFile(JobFailure::of(JobFailure::FileChanged));
    } else if (text.contains('\0')) {
        failOnFile(JobFailure::of(JobFailure::FileNotText, {QString::number(m_linesRead + 1)}));
    } else if (bytes.isEmpty() && m_linesRead < m_lineTotal && !aborted()) {
        failOnFile(JobFailure::of(JobFailure::FileEndedEarly,
                                  {QString::number(m_linesRead), QString::number(m_lineTotal)}));
    }
    return !m_fileFailed;
}

bool PrintRun::fileChanged() const
{
    struct stat now;
    if (::fstat(m_file.handle(), &now) != 0)
        return true;
    return now.st_size != m_fileStat.st_size || now.st_mtim.tv_sec != m_fileStat.st_mtim.tv_sec
           || now.st_mtim.tv_nsec != m_fileStat.st_mtim.tv_nsec;
}

void PrintRun::failOnFile(const JobFailure& why)
{
    if (m_fileFailed)
        return;
    m_fileFailed = true;
    log(3, "%s: %s, the job ends and keeps its resume records\n", why.logged.toUtf8().constData(),
        m_path.toUtf8().constData());
    {
        QMutexLocker locker(&p.m_textMutex);
        p.m_jobFileFailure = why.shown;
    }
    p.m_jobFileFailed.store(true);
}

PrintRun::Next PrintRun::processLine(const QByteArray& bytes)
{
    m_readCounter += 1000;
    const QString raw = rawLine(bytes);
    if (raw.isEmpty())
        return Next::Line;
    {
        QMutexLocker locker(&p.m_textMutex);
        p.m_curGcodeLine = raw;
    }

    if (m_lineTotal >= 2) {
        const int progress = int(m_readCounter / m_lineTotal);
        if (progress != p.m_printProgress.load()) {
            p.m_printProgress.store(progress);
            emit p.sig_printProgressChanged(progress);
        }
    }

    // The state the line starts from, for a resume that starts at it.
    const bool relativeEBefore = m_relativeE;
    const double eBefore = m_pos[3], feedBefore = m_feed;
    const Place placeBefore = here();
    const double* const posBefore = placeBefore.pos;
    // Comments carry the layer marks; everything else is read from the
    // command text, so words inside a comment never count.
    QString line = trackPosition(commandText(raw));
    if (printhead::isLayerCountLine(raw))
        m_layerTotal = printhead::layerCountValue(raw);
    if (raw.contains(QLatin1String(";layer:"))) {
        ++m_layer;
        emit p.sig_prinerCurrLayer(m_layer, m_layerTotal);
    }
    // The filament counted is the E position the moves reached (tracked in
    // either extrusion mode: under M83 the E words are steps), summed over
    // the "G92 E0" resets.
    const float reachedE = float(m_pos[3]);
    const float filamentBefore = (m_accumE > 0 ? m_accumE : 0.0f) + float(eBefore);
    if (line.contains(QLatin1String("G92 E0"))) {
        m_accumE += float(eBefore);
        p.setFilamentAccounting(m_accumE, reachedE);
    }
    if (line.size() <= 80) {
        if (line.contains(QLatin1Char('E'))) {
            m_lastE = param(line, "E").toFloat();
            p.setFilamentAccounting(m_accumE, reachedE);
            emit p.sig_printerPrintingFilamentUse(m_extruder, m_accumE > 0 ? m_accumE : reachedE);
        }
    }
    QString toolText;
    if (line.contains(QLatin1String("M108"))) {
        const QStringList pieces = line.split(QRegularExpression(QStringLiteral("[ T]")), Qt::SkipEmptyParts);
        toolText = pieces.size() > 1 ? pieces.at(1).trimmed() : QString();
        m_record.CurExtruder = toolText;
        m_extruder = toolText.toInt();
    }
    if (line.size() <= 80 && line.contains(QLatin1Char('G')) && line.contains(QLatin1Char('Z'))) {
        const float z = param(line, "Z").toFloat();
        p.m_ZAxis = z;
        p.m_compensatedZ = z;
        log(1, "m_ZAxis = %f", double(z));
    }
    if (raw.contains(QLatin1String(";end gcode"))) {
        p.m_endGcodeFlag.store(true);
        p.setMovingFlags(true);
        // The end's lines go once the board has run the print: a question
        // asked after its last line, never the poller's "moving" flag, which
        // only a punctual answer clears (late answers left it set for good).
        log(1, "wait end Gcode");
        waitBoardDone();
    }

    // Only lines that will be sent get a number: the text limit, the
    // validation and the filters come first.
    switch (kindOf(line)) {
    case Kind::Skipped:
        return Next::Line;
    case Kind::BeyondLimit: {
        // A target beyond its heater's limit is never sent: the file is at
        // fault, and the job ends on it as on any other fault of its file.
        int heater = 0, limit = 0;
        double target = 0;
        Heaters::beyondLimit(line, &heater, &target, &limit);
        failOnFile(JobFailure::of(JobFailure::TargetBeyondLimit, {QString::number(m_linesRead), Heaters::targetText(target),
                                                                  QString::number(limit)}));
        return Next::Line;
    }
    case Kind::Temperature: {
        QString temperatureLine;
        p.filterTemperatureLine(line, m_powerOffResume, &temperatureLine);
        if (!temperatureLine.isEmpty() && !sendKept(temperatureLine))
            return aborted() ? Next::Leave : Next::Line;
        return Next::Line;
    }
    case Kind::Numbered:
        break;
    }

    // The fan in force before the line, kept through the lines a resume skips.
    const int fanBefore = m_fan;
    if (fanOf(line) >= 0)
        m_fan = fanOf(line);

    ++m_lineNumber;
    bool boardHasRunLine = false;
    bool landsInPausedLine = false;
    const double filamentAfter = double(m_accumE > 0 ? m_accumE : 0.0f) + m_pos[3];
    if (m_lineNumber == m_filamentMark)
        m_filamentAtMark = filamentAfter;

    if (p.m_abortQuitFlag.load()) {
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
            countFrom(m_lineNumber - 1, filamentBefore);
            Place stopped = here();
            std::copy(m_pausedAt, m_pausedAt + 3, stopped.pos);
            stopped.known = true;
            landAfterHoming(m_lineNumber - 1, stopped, m_pausedAt[3], relativeEBefore, feedBefore, fanBefore,
                            Landed::LineAhead);
            landsInPausedLine = true;
        } else if (m_quitLanding == QuitLanding::AfterBoardLine) {
            log(1, "the board has run line %lld: the job goes on after it", static_cast<long long>(m_lineNumber));
            boardHasRunLine = true;
            countFrom(m_lineNumber, filamentAfter);
            landAfterHoming(m_lineNumber, here(), m_pos[3], m_relativeE, m_feed, m_fan, Landed::LineAhead);
        } else if (m_quitLanding == QuitLanding::OnConfirmedLine) {
            log(1, "the board does not know its line: the job goes on from line %lld, the last it confirmed",
                static_cast<long long>(m_lineNumber));
            landOnStartedLine(line, filamentAfter, fanBefore);
        } else {
            countFrom(m_lineNumber - 1, filamentBefore);
            landAfterHoming(m_lineNumber - 1, placeBefore, eBefore, relativeEBefore, feedBefore, fanBefore,
                            Landed::LineAhead);
        }
        connectLineRecorder();
        p.jobPrintsAgain();
    }

    m_record.LineNum = QString::number(m_lineNumber);

    if (m_powerOffResume) {
        const qint64 resumeAt = m_powerOffLine.toLongLong();
        if (m_lineNumber < resumeAt)
            return Next::Line;
        if (m_lineNumber == resumeAt) {
            landOnStartedLine(line, filamentAfter, fanBefore); // the board restarted after the cut and has homed since
            p.jobPrintsAgain();
        }
        connectLineRecorder();
        if (p.status() != 4)
            p.setStatus(4);
    }

    if (m_levelBase >= 0)
        line = p.applyLevelCompensation(line, m_extruder);

    if (!toolText.isNull()) {
        p.m_currentExtruder.store(m_extruder);
        m_record.CurExtruder = toolText;
        writeRecord();
    }
    if (line.contains(QLatin1String("M25"))) {
        p.setStatus(5);
        p.m_pauseFlag.store(true);
        p.setJobPhase(JobPhase::Pausing);
    }
    if (aborted()) {
        p.m_pauseFlag.store(false);
        return Next::Leave;
    }

    if (line.contains(QLatin1String("M106")) || line.contains(QLatin1String("M107"))
        || line.contains(QLatin1String("M651")) || line.contains(QLatin1String("M652"))) {
        Config* cfg = config();
        std::lock_guard<std::recursive_mutex> lock(cfg->mutex());
        if (line.contains(QLatin1String("M106"))) {
            cfg->FanRSpeed = line.contains(QLatin1Char('S')) ? wholeNumber(param(line, "S")) * 100 / 255 : 100;
            cfg->savePrinting();
        } else if (line.contains(QLatin1String("M107"))) {
            cfg->FanRSpeed = 0;
            cfg->savePrinting();
        } else if (line.contains(QLatin1String("M651"))) {
            cfg->BoxFan = true;
            cfg->savePrinter();
        } else {
            cfg->BoxFan = false;
            cfg->savePrinter();
        }
    }

    // The levelling rewrite may lengthen a move a little past the text
    // limit; the line has its number already and is sent all the same.
    const QString numbered = "N" + QString::number(m_lineNumber) + " " + line;
    noteSent(m_lineNumber, filamentAfter);
    if (!boardHasRunLine) {
        SentLine sent{numbered, relativeEBefore, {}, {}};
        std::copy(posBefore, posBefore + 4, sent.from);
        std::copy(m_pos, m_pos + 4, sent.to);
        keepForReplay(sent);
        writeRecord();
        if (isBarrier(line))
            m_records.makeDurable();
        sendNumbered(landsInPausedLine ? resumedPart(sent) : numbered);
    }
    for (const QString& restore : m_afterResumedLine)
        sendKept(restore);
    m_afterResumedLine.clear();

    if (pausing())
        return pauseProcedure();
    if (aborted()) {
        log(1, "print process abort");
        return Next::Leave;
    }
    m_powerOffResume = false;
    return Next::Line;
}

bool PrintRun::sendNumbered(const QString& numbered)
{
    m_lastSentNumber = std::max(m_lastSentNumber, m_lineNumber);
    if (m_firstSentNumber < 0)
        m_firstSentNumber = m_lineNumber;
    return deliver(numbered);
}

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

QString PrintRun::trackPosition(const QString& line)
{
    const QString tracked = FileLines::trackPosition(line);
    // "G91" is never sent (the moves after it go as absolute ones), so no
    // barrier after its sending makes the record durable: it is made here.
    if (m_valid.match(line).hasMatch() && line.section(QLatin1Char(' '), 0, 0) == QLatin1String("G91"))
        m_records.makeDurable();
    return tracked;
}

QString FileLines::trackPosition(const QString& line)
{
    if (line.isEmpty() || !m_valid.match(line).hasMatch())
        return line;
    static const char kAxes[4] = {'X', 'Y', 'Z', 'E'};
    QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString code = words.first();
    if (code == QLatin1String("G91")) {
        // Never sent: the moves after it are sent as absolute ones.
        m_relative = true;
        return line;
    }
    if (code == QLatin1String("G90")) {
        m_relative = false;
        return line;
    }
    if (code == QLatin1String("M82") || code == QLatin1String("M83")) {
        m_relativeE = code == QLatin1String("M83");
        return line;
    }
    const bool reset = code == QLatin1String("G92"), home = code == QLatin1String("G28");
    const bool move = code == QLatin1String("G0") || code == QLatin1String("G1");
    if (!reset && !home && !move)
        return line;
    bool any = false, changed = false, axis = false;
    for (int k = 1; k < words.size(); ++k) {
        QString& w = words[k];
        if (move && w.size() >= 2 && w.at(0) == QLatin1Char('F')) {
            bool ok = false;
            const double f = w.mid(1).toDouble(&ok);
            if (ok && f > 0)
                m_feed = f;
            continue;
        }
        for (int i = 0; i < 4; ++i) {
            if (w.size() < 2 || w.at(0) != QLatin1Char(kAxes[i]))
                continue;
            bool ok = false;
            const double v = w.mid(1).toDouble(&ok);
            if (!ok)
                break;
            any = true;
            axis = axis || i < 3;
            if (i < 3 && (reset || home))
                m_offset[i] = reset ? m_offset[i] + m_pos[i] - v : 0.0; // the head stays where it is
            if (reset || home) {
                m_pos[i] = reset ? v : 0.0; // homing ends at 0
            } else {
                // Under M83 the board takes E as relative itself: only G91
                // is the loop's to turn absolute, and E then only under M82.
                const bool relativeE = i == 3 && m_relativeE;
                m_pos[i] = m_relative || relativeE ? m_pos[i] + v : v;
                if (m_relative && !relativeE) {
                    w = QLatin1Char(kAxes[i]) + coordinateText(m_pos[i]);
                    changed = true;
                }
            }
        }
    }
    if (!any && (reset || home))
        for (int i = 0; i < (reset ? 4 : 3); ++i) {
            if (i < 3)
                m_offset[i] = reset ? m_offset[i] + m_pos[i] : 0.0;
            m_pos[i] = 0.0;
        }
    if (axis || home || (reset && !any))
        m_positionKnown = true;
    return changed ? words.join(QLatin1Char(' ')) : line;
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

PrintRun::Next PrintRun::pauseProcedure()
{
    m_records.makeDurable();
    PrinterMonitor* monitor = p.m_monitor.get();
    QString row;
    // The board that paused by itself has told where it stopped; it is not
    // asked again (a second M38 would report the line it stopped at anew,
    // and nothing about the lines it dropped).
    const bool boardPaused = p.m_boardPaused.exchange(false);
    if (boardPaused) {
        row = p.pauseRow();
        p.m_userPause.store(false);
    } else {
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
    }
    if (aborted()) {
        // The abort has stopped the board already; no parking after it.
        log(1, "print process abort");
        return Next::Leave;
    }

    const QStringList pieces = row.split(QRegularExpression(QStringLiteral("[ :]")), Qt::SkipEmptyParts);
    const auto piece = [&pieces](int n) { return n < pieces.size() ? pieces.at(n) : QString(); };
    const qint64 pausedLine = piece(2).toLongLong();
    if (boardPaused) {
        // Lines that reached the board after it paused by itself ran, or wait
        // to: which of the lines after the paused one it dropped and which it
        // ran cannot be told. Only a board still at the paused line can be
        // resumed from it; otherwise the job ends there, records kept.
        const qint64 boardLine = waitBoardDone(false) && !aborted() ? askBoardLine() : -1;
        if (aborted())
            return Next::Leave;
        if (boardLine != pausedLine) {
            log(3, "the board paused by itself at line %lld and has started line %lld since: "
                   "which lines between it ran cannot be told, the job ends",
                static_cast<long long>(pausedLine), static_cast<long long>(boardLine));
            failUnsure(pausedLine - 1, m_lastSentNumber);
            return Next::Leave;
        }
    }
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

    const QString cmdE = "G92 E" + QString::number(e, 'f', 4);
    const QString cmdY = "G1 Y" + QString::number(y, 'f', 2) + " F4800";
    const QString cmdZ = "G1 Z" + QString::number(z, 'f', 2) + " F400";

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
    const auto boardStill = [this](const std::function<bool()>& stop) {
        while (!stop() && !Printer::waitBoardStill(*p.m_comm, stop))
            usleep(100000);
    };
    boardStill([this] { return aborted() || !pausing(); });
    // A hang as the head parks drops the parking: the hot nozzle would stand
    // on the part. The board's line is the paused one until the replay runs,
    // so the mend sends the parking again (absolute moves), and the head is
    // parked once the board is still after it with no silence heard.
    while (!aborted() && silenceSettled()) {
        if (!mendSilence())
            break;
        boardStill([this] { return aborted() || !pausing(); });
    }
    if (aborted())
        return Next::Leave;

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
        return Next::Leave;

    if (p.m_reheatOnResume.load()) {
        for (;;) {
            const int cur = p.currentTemperature(0), target = p.targetTemperature(0);
            log(1, "tempR = %d, targetTempR = %d", cur, target);
            if (cur >= target - 2 && target > 0)
                break;
            if (aborted()) {
                p.m_reheatOnResume.store(false);
                return Next::Leave;
            }
            usleep(100000);
        }
        p.m_reheatOnResume.store(false);
    }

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
    boardStill([this] { return aborted(); });
    if (aborted())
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
