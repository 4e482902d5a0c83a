// The print-file loop of the printer hub: one G-code file streamed to the
// motion board line by line in the print job's worker thread. Each line is
// cleaned of its comment, validated, filtered (dropped codes, temperature
// rewrites), numbered, recorded in the resume-state file and sent on the
// ready-line paced path. Pause parks the head and replays the lines the board
// dropped; the two resume modes skip to the recorded line first.
//
// The loop's working state lives in PrintRun, one object per job (PrintRun.h
// names the files its phases are in); the flags it shares with the GUI
// thread and the poller are the hub's atomics. This file holds the job's
// start, the loop itself and the faults of its file.
#include "PrintRun.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <QMutexLocker>

#include "Config.h"
#include "GxFile.h"
#include "Utils.h"
#include "qmsdk/HostRoot.h"
#include "qmsdk/Singleton.h"

using FILESNAMESPACE::CPowerAbortQuitFile;

namespace {

Config* config() { return qmsdk::Singleton<Config>::instance(); }
qmsdk::Log* logger() { return qmsdk::Log::instance(); }

} // namespace

int Printer::printFile(const QString& path, const std::function<bool()>& jobStopped)
{
    PrintRun run(*this, path, jobStopped);
    return run.exec();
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
