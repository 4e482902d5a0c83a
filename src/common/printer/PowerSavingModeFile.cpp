// Owners of /data/abortQuit and /data/PowerOff (see PowerSavingModeFile.h).
// Both records are lines of a key, a colon and a value ended by "\r\n"; the
// readers take the lines by position and ignore the keys.
#include "PowerSavingModeFile.h"

#include <cerrno>
#include <cstring>
#include <limits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QBuffer>
#include <QCryptographicHash>
#include <QMutexLocker>
#include <QDebug>
#include <QRegularExpression>
#include <QStringList>
#include <QtGlobal>

#include "OutsideNumbers.h"
#include "StateFile.h"
#include "Utils.h"
#include "printTotalminutesFile.h"
#include "qmsdk/HostRoot.h"
#include "qmsdk/Log.h"

namespace FILESNAMESPACE {

namespace {

// A heater's target as a record gives it: no number reads as none (0, as
// older records without one); a number beyond what any heater takes ("inf",
// "3000000000") reads as the highest int, so that the resume's limit check
// refuses it with its reason rather than a conversion making it anything.
int recordTemperature(const QString& text)
{
    int value = 0;
    if (wholeWithin(text, -1000000, 1000000, &value))
        return value;
    bool number = false;
    const double asked = text.trimmed().toDouble(&number);
    return number && !(asked < 0) ? std::numeric_limits<int>::max() : 0;
}

// The value of a "Key:value" line: its second piece when cut at blanks and
// colons, so a value with a blank keeps only its first word.
QString secondPiece(const QString& line)
{
    const QStringList parts = line.split(QRegularExpression("[ :]"), Qt::SkipEmptyParts);
    return parts.size() > 1 ? parts.at(1).trimmed() : QString();
}

// The value of a record's FileName line: everything after its key, so that
// a path holding colons (the LAN takes such names) comes back whole and the
// resume finds its job.
QString afterFirstColon(const QString& line)
{
    const int colon = line.indexOf(QLatin1Char(':'));
    return colon >= 0 ? line.mid(colon + 1) : QString();
}

// The first n lines of the file, each trimmed; a file that does not open
// reads as n empty lines. A record is a few hundred bytes: only the file's
// first kMaxRecordBytes are read, and a line keeps at most
// kMaxTextLineBytes, so a damaged or huge file costs neither time nor
// memory at start-up.
const qint64 kMaxRecordBytes = 64 * 1024;

QStringList readRecordLines(QFile& file, int n)
{
    QStringList lines;
    QByteArray head;
    if (file.open(QIODevice::ReadOnly)) {
        head = file.read(kMaxRecordBytes);
        file.close();
    }
    QBuffer buffer(&head);
    buffer.open(QIODevice::ReadOnly);
    for (int i = 0; i < n; ++i)
        lines << QString::fromUtf8(readBoundedLine(buffer).trimmed());
    return lines;
}

// The lines a record carries after those older programs read: the job's
// number, then its file's content, each only when known.
QString optionalLines(const QString& jobNumber, const QString& content, const QString& cloudJob)
{
    QString text;
    if (!jobNumber.isEmpty())
        text += "JobNumber:" + jobNumber + "\r\n";
    if (!content.isEmpty())
        text += "Content:" + content + "\r\n";
    if (!cloudJob.isEmpty())
        text += "CloudJob:" + cloudJob + "\r\n";
    return text;
}

// The value of the line with the given key among the lines from first on
// (the lines a newer program adds, in any order); empty when none has it.
QString keyedValue(const QStringList& lines, int first, const char* key)
{
    for (int i = first; i < lines.size(); ++i)
        if (lines[i].startsWith(QLatin1String(key)))
            return secondPiece(lines[i]);
    return QString();
}

} // namespace

// ---------------------------------------------------------------- abortQuit

CPowerAbortQuitFile* CPowerAbortQuitFile::instance()
{
    static CPowerAbortQuitFile file;
    return &file;
}

CPowerAbortQuitFile::CPowerAbortQuitFile()
{
    setFileName(qmsdk::hostPath(QStringLiteral("/data/abortQuit")));
    removeStaleTemporary(fileName());
    if (!exists()) {
        QMutexLocker locker(&m_mutex);
        writeLocked(defaultRecord());
    }
}

CPowerAbortQuitFile::~CPowerAbortQuitFile() { closeInPlace(); }

void CPowerAbortQuitFile::closeInPlace()
{
    if (m_inPlaceFd >= 0)
        ::close(m_inPlaceFd);
    m_inPlaceFd = -1;
    m_inPlaceSize = 0;
}

AbortQuitRecord CPowerAbortQuitFile::defaultRecord()
{
    AbortQuitRecord r;
    r.AbortFlag = "OFF";
    r.LineNum = "0";
    r.FileName = "";
    r.CurExtruder = "0";
    r.ExtruderFlag = "OFF";
    r.LastExtruder = "1";
    r.M3Abort = "OFF";
    r.SingleStop = "0";
    return r;
}

AbortQuitRecord CPowerAbortQuitFile::resetRecord()
{
    AbortQuitRecord r = defaultRecord();
    r.LastExtruder = "-1";
    return r;
}

QByteArray CPowerAbortQuitFile::format(const AbortQuitRecord& r)
{
    const QString text = "AbortFlag:" + r.AbortFlag + "\r\n"
                         + "LineNum:" + r.LineNum + "\r\n"
                         + "FileName:" + r.FileName + "\r\n"
                         + "CurExtruder:" + r.CurExtruder + "\r\n"
                         + "ExtruderFlag:" + r.ExtruderFlag + "\r\n"
                         + "LastExtruder:" + r.LastExtruder + "\r\n"
                         + "M3Abort:" + r.M3Abort + "\r\n"
                         + "SingleStop:" + r.SingleStop + "\r\n"
                         + optionalLines(r.JobNumber, r.Content, r.CloudJob)
                         + (r.BoardLine.isEmpty() ? QString() : "BoardLine:" + r.BoardLine + "\r\n")
                         + (r.Paused.isEmpty() ? QString() : "Paused:" + r.Paused + "\r\n");
    return text.toUtf8();
}

int CPowerAbortQuitFile::readFile(AbortQuitRecord& record)
{
    QMutexLocker locker(&m_mutex);
    const QStringList lines = readRecordLines(*this, 13);
    record.AbortFlag = secondPiece(lines[0]);
    record.LineNum = secondPiece(lines[1]);
    record.FileName = afterFirstColon(lines[2]);
    record.CurExtruder = secondPiece(lines[3]);
    record.ExtruderFlag = secondPiece(lines[4]);
    record.LastExtruder = secondPiece(lines[5]);
    record.M3Abort = secondPiece(lines[6]);
    record.SingleStop = secondPiece(lines[7]);
    // The job's number and content follow the eight lines; a record without
    // them (an older program's) has its padding or nothing there.
    record.JobNumber = keyedValue(lines, 8, "JobNumber:");
    record.Content = keyedValue(lines, 8, "Content:");
    record.CloudJob = keyedValue(lines, 8, "CloudJob:");
    record.BoardLine = keyedValue(lines, 8, "BoardLine:");
    record.Paused = keyedValue(lines, 8, "Paused:");
    return 0;
}

int CPowerAbortQuitFile::writeFile(const AbortQuitRecord& record)
{
    QMutexLocker locker(&m_mutex);
    return writeLocked(record);
}

bool CPowerAbortQuitFile::refused(const AbortQuitRecord& r) const
{
    for (const QString* field : {&r.AbortFlag, &r.LineNum, &r.FileName, &r.CurExtruder,
                                 &r.ExtruderFlag, &r.LastExtruder, &r.M3Abort, &r.SingleStop, &r.JobNumber, &r.Content, &r.CloudJob,
                                 &r.BoardLine, &r.Paused}) {
        if (holdsLineBreak(*field)) {
            qmsdk::Log::instance()->print(qmsdk::Log::ERROR,
                "setPowerSavingMode------>refused a value with a line break: %s\n",
                field->toUtf8().toPercentEncoding(" /:.").constData());
            return true;
        }
    }
    return false;
}

namespace {

// The hand-over's record at the file's fixed width: blanks before the line
// end of its last line, which every reader trims away.
QByteArray paddedTo(const QByteArray& text, qint64 width)
{
    QByteArray out = text;
    out.chop(2);
    out.append(QByteArray(int(width - text.size()), ' '));
    out.append("\r\n");
    return out;
}

// Width of the in-place file for a record of this length: room for the line
// number to grow by many digits before the file has to be replaced.
qint64 inPlaceWidth(qint64 textSize) { return (textSize + 32 + 63) / 64 * 64; }

// One write within the first page of a file is never seen half done after a
// kill; longer records always go the durable way.
const qint64 kInPlaceLimit = 4096;

// Rewrites an existing record over its own bytes, synchronously: no new
// block is needed while the text fits the blocks the file already holds
// (a record is far smaller than one). A shorter text is padded with blanks
// before the last line end (the readers trim them), so the file keeps its
// width and no stale tail is left behind. Bytes written, or -1 (no file, or
// the write or its sync failed).
int rewriteInPlace(const QString& path, const QByteArray& text)
{
    const int fd = ::open(path.toLocal8Bit().constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st;
    int result = -1;
    if (::fstat(fd, &st) == 0) {
        const qint64 width = qMax(qint64(text.size()), qMin(qint64(st.st_size), kInPlaceLimit));
        const QByteArray record = paddedTo(text, width);
        const ssize_t n = ::pwrite(fd, record.constData(), size_t(record.size()), 0);
        // A file longer than the record (a damaged one) is cut to it;
        // shrinking needs no free block either.
        if (n == ssize_t(record.size()) && (st.st_size <= width || ::ftruncate(fd, width) == 0)
            && ::fdatasync(fd) == 0)
            result = int(n);
    }
    ::close(fd);
    return result;
}


// The record written where the durable way fails (a full disk: it needs
// free blocks for its temporary): the record that exists is rewritten in
// place, and when not even that can be done, it is removed, since no record
// is better than one naming another job or an old line. Bytes written, or
// -1 (the file then is gone, or could not even be removed).
int writeInPlaceOrRemove(const QString& path, const QByteArray& text, const char* what, bool quiet = false)
{
    const int inPlace = rewriteInPlace(path, text);
    if (inPlace >= 0)
        return inPlace;
    if (::unlink(path.toLocal8Bit().constData()) == 0 || errno == ENOENT) {
        if (!quiet)
            qmsdk::Log::instance()->print(qmsdk::Log::ERROR, "%s could not be written and was removed", what);
    } else if (!quiet) {
        qmsdk::Log::instance()->print(qmsdk::Log::ERROR, "%s could not be written nor removed: %s", what,
                                      strerror(errno));
    }
    return -1;
}

} // namespace

int CPowerAbortQuitFile::handOver(const AbortQuitRecord& r)
{
    QMutexLocker locker(&m_mutex);
    if (refused(r))
        return -1;
    const QByteArray text = format(r);
    if (m_inPlaceFd >= 0 && text.size() <= m_inPlaceSize) {
        const QByteArray record = paddedTo(text, m_inPlaceSize);
        const ssize_t n = ::pwrite(m_inPlaceFd, record.constData(), size_t(record.size()), 0);
        if (n == ssize_t(record.size()))
            return int(n);
        qmsdk::Log::instance()->print(qmsdk::Log::ERROR, "setPowerSavingMode------>write error!");
        closeInPlace();
        return -1;
    }
    // A file of the fixed width replaces the record whole (the durable way,
    // once), and is then kept open for the writes in place: they never change
    // its length, so a reader never meets a file cut short or a stale tail.
    const qint64 width = inPlaceWidth(text.size());
    if (width > kInPlaceLimit)
        return writeLocked(r);
    closeInPlace();
    const QByteArray record = paddedTo(text, width);
    const StateWriteResult result = writeStateFileAtomically(fileName(), record);
    if (result.error != StateWriteError::None) {
        // A job hands a record over before every line: a storage that keeps
        // refusing them is told once, and again when that changes.
        const bool told = m_handOverFailing;
        if (!told)
            qmsdk::Log::instance()->print(qmsdk::Log::ERROR, result.error == StateWriteError::Open
                                                                 ? "setPowerSavingMode------>open error!"
                                                                 : "setPowerSavingMode------>write error!");
        // On a full disk the record that exists is laid out over its own
        // bytes instead, and the writes in place go on from there.
        const int inPlace = writeInPlaceOrRemove(fileName(), record, "abortQuit record", told);
        if (inPlace < 0) {
            if (!told)
                qmsdk::Log::instance()->print(qmsdk::Log::ERROR, "abortQuit record: the next ones that cannot be "
                                                                 "written either are not logged");
            m_handOverFailing = true;
            return -1;
        }
    }
    if (m_handOverFailing)
        qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "abortQuit record written again");
    m_handOverFailing = false;
    m_inPlaceFd = ::open(fileName().toLocal8Bit().constData(), O_WRONLY | O_CLOEXEC);
    struct stat st;
    if (m_inPlaceFd >= 0 && ::fstat(m_inPlaceFd, &st) == 0 && st.st_size >= width)
        m_inPlaceSize = st.st_size; // wider when laid out over a wider file
    else
        closeInPlace();
    return int(record.size());
}

int CPowerAbortQuitFile::syncHandedOver()
{
    int fd;
    {
        QMutexLocker locker(&m_mutex);
        if (m_inPlaceFd < 0)
            return 0; // nothing handed over since the last durable write
        fd = ::fcntl(m_inPlaceFd, F_DUPFD_CLOEXEC, 0);
    }
    if (fd < 0)
        return -1;
    // fdatasync also makes a grown length durable, which the reader needs.
    const int r = ::fdatasync(fd);
    ::close(fd);
    if (r != 0) {
        qmsdk::Log::instance()->print(qmsdk::Log::ERROR, "setPowerSavingMode------>sync error: %s",
                                      strerror(errno));
        return -1;
    }
    return 0;
}

int CPowerAbortQuitFile::writeLocked(const AbortQuitRecord& r)
{
    closeInPlace();
    if (refused(r))
        return -1;
    const QByteArray text = format(r);
    const StateWriteResult result = writeStateFileAtomically(fileName(), text);
    if (result.error == StateWriteError::None)
        return result.bytes;
    qmsdk::Log::instance()->print(qmsdk::Log::ERROR, result.error == StateWriteError::Open
                                                         ? "setPowerSavingMode------>open error!"
                                                         : "setPowerSavingMode------>write error!");
    return writeInPlaceOrRemove(fileName(), text, "abortQuit record");
}

// ----------------------------------------------------------------- PowerOff

CPowerSavingModeFile* CPowerSavingModeFile::instance()
{
    static CPowerSavingModeFile file;
    return &file;
}

CPowerSavingModeFile::CPowerSavingModeFile()
{
    setFileName(qmsdk::hostPath(QStringLiteral("/data/PowerOff")));
    removeStaleTemporary(fileName());
    if (!exists()) {
        QMutexLocker locker(&m_mutex);
        writeLocked(defaultRecord());
    }
}

CPowerSavingModeFile::~CPowerSavingModeFile()
{
    qCritical() << "src/common/PowerSavingModeFile.cpp" << __LINE__ << "~CPowerSavingModeFile";
}

PowerOffRecord CPowerSavingModeFile::defaultRecord()
{
    PowerOffRecord r;
    r.PowerFlag = "OFF";
    r.LineNum = "0";
    r.FileName = "";
    return r;
}

QByteArray CPowerSavingModeFile::format(const PowerOffRecord& r)
{
    const QString text = "PowerFlag:" + r.PowerFlag + "\r\n"
                         + "LineNum:" + r.LineNum + "\r\n"
                         + "FileName:" + r.FileName + "\r\n"
                         + "TempRight:" + QString::number(r.TempRight) + "\r\n"
                         + "TempPlat:" + QString::number(r.TempPlat) + "\r\n"
                         + "Speed:" + QString::number(r.Speed) + "\r\n"
                         + optionalLines(r.JobNumber, r.Content, r.CloudJob);
    return text.toUtf8();
}

int CPowerSavingModeFile::readFile(PowerOffRecord& record)
{
    QMutexLocker locker(&m_mutex);
    const QStringList lines = readRecordLines(*this, 9);
    record.PowerFlag = secondPiece(lines[0]);
    record.LineNum = secondPiece(lines[1]);
    record.FileName = afterFirstColon(lines[2]);
    record.TempRight = recordTemperature(secondPiece(lines[3]));
    record.TempPlat = recordTemperature(secondPiece(lines[4]));
    record.Speed = secondPiece(lines[5]).toInt();
    record.JobNumber = keyedValue(lines, 6, "JobNumber:");
    record.Content = keyedValue(lines, 6, "Content:");
    record.CloudJob = keyedValue(lines, 6, "CloudJob:");
    return 0;
}

int CPowerSavingModeFile::writeFile(const PowerOffRecord& record)
{
    QMutexLocker locker(&m_mutex);
    return writeLocked(record);
}

int CPowerSavingModeFile::writeLocked(const PowerOffRecord& r)
{
    for (const QString* field : {&r.PowerFlag, &r.LineNum, &r.FileName, &r.JobNumber, &r.Content, &r.CloudJob}) {
        if (holdsLineBreak(*field)) {
            qCritical().noquote() << "refused a power-off record value with a line break:"
                                  << QString::fromLatin1(field->toUtf8().toPercentEncoding(" /:."));
            return -1;
        }
    }
    const QByteArray text = format(r);
    const StateWriteResult result = writeStateFileAtomically(fileName(), text);
    // A job writes the record at every line the board reports: a storage
    // that keeps refusing it is told once, and again when that changes.
    const bool told = m_failing;
    if (result.error == StateWriteError::None) {
        if (told)
            qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "power-off record written again");
        m_failing = false;
        return result.bytes;
    }
    if (!told)
        reportStateWrite(result);
    // A full disk must not freeze the record at an old line (a resume from
    // it would drive the head into the part). When it cannot be written at
    // all, the job goes on without power-loss protection, and the caller
    // tells the operator.
    const int written = writeInPlaceOrRemove(fileName(), text, "power-off record", told);
    if (written < 0 && !told)
        qmsdk::Log::instance()->print(qmsdk::Log::ERROR, "power-off record: the next ones that cannot be written "
                                                         "either are not logged");
    if (told && written >= 0)
        qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "power-off record written again");
    m_failing = written < 0;
    return written;
}

// ------------------------------------------------------------- job content

QString jobContent(QFile& file, const std::function<bool()>& stop)
{
    // Read at offsets of its own (pread): the file's position and the reads
    // of whoever reads it as a stream stay as they are.
    const int fd = file.handle();
    if (fd < 0)
        return QString();
    QCryptographicHash hash(QCryptographicHash::Md5);
    qint64 size = 0;
    char buf[65536];
    while (!(stop && stop())) {
        const ssize_t n = ::pread(fd, buf, sizeof buf, off_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return QString();
        if (n == 0)
            return QString::number(size) + QLatin1Char(',') + QString::fromLatin1(hash.result().toHex());
        hash.addData(buf, int(n));
        size += n;
    }
    return QString();
}

qint64 jobContentSize(const QString& content)
{
    bool ok = false;
    const qint64 size = content.section(QLatin1Char(','), 0, 0).toLongLong(&ok);
    return ok && content.contains(QLatin1Char(',')) ? size : -1;
}

// ------------------------------------------------------------ cloud job ID

namespace {

QMutex g_cloudJobMutex;
QString g_cloudJobFile; // under g_cloudJobMutex
QString g_cloudJobId;

} // namespace

void setNextCloudJob(const QString& fileName, const QString& jobId)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_.-]{1,64}$"));
    const bool kept = plain.match(jobId).hasMatch();
    if (!kept && !jobId.isEmpty())
        qmsdk::Log::instance()->print(qmsdk::Log::ERROR, "cloud job ID %s not kept with its job's records",
                                      jobId.toUtf8().toPercentEncoding().constData());
    QMutexLocker locker(&g_cloudJobMutex);
    g_cloudJobFile = kept ? fileName.section(QLatin1Char('/'), -1) : QString();
    g_cloudJobId = kept ? jobId : QString();
}

namespace {

QString nextCloudJobLocked(const QString& fileName)
{
    return !g_cloudJobFile.isEmpty() && g_cloudJobFile == fileName.section(QLatin1Char('/'), -1) ? g_cloudJobId
                                                                                                  : QString();
}

} // namespace

QString peekNextCloudJob(const QString& fileName)
{
    QMutexLocker locker(&g_cloudJobMutex);
    return nextCloudJobLocked(fileName);
}

QString takeNextCloudJob(const QString& fileName)
{
    QMutexLocker locker(&g_cloudJobMutex);
    const QString id = nextCloudJobLocked(fileName);
    g_cloudJobFile.clear();
    g_cloudJobId.clear();
    return id;
}

// ------------------------------------------------------------------ start

void openJobStateFiles()
{
    CPowerAbortQuitFile::instance();
    CPowerSavingModeFile::instance();
    CPrintTotalMinutes::instance();
}

} // namespace FILESNAMESPACE
