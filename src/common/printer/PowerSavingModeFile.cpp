// Owners of /data/abortQuit and /data/PowerOff (see PowerSavingModeFile.h).
// Both records are lines of a key, a colon and a value ended by "\r\n"; the
// readers take the lines by position and ignore the keys.
#include "PowerSavingModeFile.h"

#include <cstring>
#include <QMutexLocker>
#include <QDebug>
#include <QRegularExpression>
#include <QStringList>
#include <QtGlobal>

#include "StateFile.h"
#include "qmsdk/HostRoot.h"
#include "qmsdk/Log.h"

namespace FILESNAMESPACE {

namespace {

// The value of a "Key:value" line: its second piece when cut at blanks and
// colons, so a value with a blank keeps only its first word.
QString secondPiece(const QString& line)
{
    const QStringList parts = line.split(QRegularExpression("[ :]"), Qt::SkipEmptyParts);
    return parts.size() > 1 ? parts.at(1).trimmed() : QString();
}

// The value of the FileName line: what follows its last colon.
QString afterLastColon(const QString& line)
{
    const QStringList parts = line.split(QLatin1Char(':'));
    return parts.size() > 1 ? parts.last() : QString();
}

// The first n lines of the file, each trimmed; a file that does not open
// reads as n empty lines.
QStringList readRecordLines(QFile& file, int n)
{
    file.open(QIODevice::ReadOnly);
    QStringList lines;
    for (int i = 0; i < n; ++i)
        lines << QString::fromUtf8(file.readLine().trimmed());
    file.close();
    return lines;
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
    if (!exists()) {
        QMutexLocker locker(&m_mutex);
        writeLocked(defaultRecord());
    }
}

CPowerAbortQuitFile::~CPowerAbortQuitFile() = default;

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
                         + "SingleStop:" + r.SingleStop + "\r\n";
    return text.toUtf8();
}

int CPowerAbortQuitFile::readFile(AbortQuitRecord& record)
{
    QMutexLocker locker(&m_mutex);
    const QStringList lines = readRecordLines(*this, 8);
    record.AbortFlag = secondPiece(lines[0]);
    record.LineNum = secondPiece(lines[1]);
    record.FileName = afterLastColon(lines[2]);
    record.CurExtruder = secondPiece(lines[3]);
    record.ExtruderFlag = secondPiece(lines[4]);
    record.LastExtruder = secondPiece(lines[5]);
    record.M3Abort = secondPiece(lines[6]);
    record.SingleStop = secondPiece(lines[7]);
    return 0;
}

int CPowerAbortQuitFile::writeFile(const AbortQuitRecord& record)
{
    QMutexLocker locker(&m_mutex);
    return writeLocked(record);
}

int CPowerAbortQuitFile::writeLocked(const AbortQuitRecord& r)
{
    for (const QString* field : {&r.AbortFlag, &r.LineNum, &r.FileName, &r.CurExtruder,
                                 &r.ExtruderFlag, &r.LastExtruder, &r.M3Abort, &r.SingleStop}) {
        if (holdsLineBreak(*field)) {
            qmsdk::Log::instance()->print(qmsdk::Log::ERROR,
                "setPowerSavingMode------>refused a value with a line break: %s\n",
                field->toUtf8().toPercentEncoding(" /:.").constData());
            return -1;
        }
    }
    const StateWriteResult result = writeStateFileAtomically(fileName(), format(r));
    if (result.error == StateWriteError::Open) {
        qmsdk::Log::instance()->print(qmsdk::Log::ERROR, "setPowerSavingMode------>open error!");
        return -1;
    }
    if (result.error != StateWriteError::None) {
        qmsdk::Log::instance()->print(qmsdk::Log::ERROR, "setPowerSavingMode------>write error!");
        return -1;
    }
    return result.bytes;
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
                         + "Speed:" + QString::number(r.Speed) + "\r\n";
    return text.toUtf8();
}

int CPowerSavingModeFile::readFile(PowerOffRecord& record)
{
    QMutexLocker locker(&m_mutex);
    const QStringList lines = readRecordLines(*this, 6);
    record.PowerFlag = secondPiece(lines[0]);
    record.LineNum = secondPiece(lines[1]);
    record.FileName = afterLastColon(lines[2]);
    record.TempRight = secondPiece(lines[3]).toInt();
    record.TempPlat = secondPiece(lines[4]).toInt();
    record.Speed = secondPiece(lines[5]).toInt();
    return 0;
}

int CPowerSavingModeFile::writeFile(const PowerOffRecord& record)
{
    QMutexLocker locker(&m_mutex);
    return writeLocked(record);
}

int CPowerSavingModeFile::writeLocked(const PowerOffRecord& r)
{
    for (const QString* field : {&r.PowerFlag, &r.LineNum, &r.FileName}) {
        if (holdsLineBreak(*field)) {
            qCritical().noquote() << "refused a power-off record value with a line break:"
                                  << QString::fromLatin1(field->toUtf8().toPercentEncoding(" /:."));
            return -1;
        }
    }
    return reportStateWrite(writeStateFileAtomically(fileName(), format(r)));
}

} // namespace FILESNAMESPACE
