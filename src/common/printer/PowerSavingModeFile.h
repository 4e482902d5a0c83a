// The two job-state records that let an interrupted print be resumed:
// /data/abortQuit (the file and the line last handed to the board, rewritten
// before every print line) and /data/PowerOff (the board's own print line,
// temperatures and speed, for a resume after a power cut). Each file has one
// process-wide owner that serialises its reads and writes with a mutex; the
// durable writes replace the file atomically (see StateFile.h), the print
// loop's hand-overs overwrite it in place at a fixed width.
#pragma once
#include <functional>
#include <QFile>
#include <QMutex>
#include <QString>

namespace FILESNAMESPACE {

// One resume record of /data/abortQuit, as text fields.
struct AbortQuitRecord {
    QString LineNum;
    QString AbortFlag;
    QString FileName;
    QString CurExtruder;
    QString LastExtruder;
    QString ExtruderFlag;
    QString M3Abort;
    QString SingleStop;
    // The number of the job that wrote the record (Config JobNumber); empty
    // in a record of a program before it, whose eight lines it follows, so
    // that readers of eight lines read a record with it as before.
    QString JobNumber;
    // What the job's file held (jobContent: its size and checksum), on the
    // line after the number; empty in older records, which resume only on a
    // match of file and number.
    QString Content;
    // The maker cloud's ID of the job (empty: not a cloud job), so that a
    // resumed job reports to the cloud as the job it is.
    QString CloudJob;
    // The last line the board said it started (its M39 answers) when the
    // record was written, "0" before it said any: where a resume lands when
    // the board restarted and lost what it held beyond it. Empty in older
    // records.
    QString BoardLine;
    // While the job stands paused: where the board stopped, as its pause
    // report said, "<line>,<feed>,<x>,<y>,<z>,<e>" (the line it was stopped
    // in, not one it finished; the tool's X and E). Empty while it prints,
    // and in older records.
    QString Paused;
};

// The power-loss record of /data/PowerOff.
struct PowerOffRecord {
    int TempRight = 0;
    int TempPlat = 0;
    int Speed = 0;
    QString LineNum;
    QString PowerFlag;
    QString FileName;
    // The number of the job that wrote the record (Config JobNumber), after
    // the six lines older programs wrote and read; empty in their records.
    QString JobNumber;
    // What the job's file held (jobContent), after the number; empty in
    // older records.
    QString Content;
    // The maker cloud's ID of the job (see AbortQuitRecord).
    QString CloudJob;
};

class CPowerAbortQuitFile : public QFile {
public:
    static CPowerAbortQuitFile* instance();

    // Fills record from the file (keys are not compared; a missing file gives
    // empty fields). Always 0.
    int readFile(AbortQuitRecord& record);
    // Rewrites the whole file durably. Bytes written, or -1 (logged). A field
    // holding a line break is refused, so no value can add or shift record
    // lines.
    int writeFile(const AbortQuitRecord& record);
    // Hands the record to the kernel: one write of the whole record at the
    // start of the file, which stays open between calls, with no sync: it
    // survives the program's death but not a power cut until
    // syncHandedOver(). The file has a fixed width (the last line padded with
    // blanks, which the readers trim), set when a durable write first lays
    // it out, so a write in place never changes its length: a reader or a
    // restart after a kill never sees a record cut short or a stale tail. A
    // record too long for the width lays out a wider file the durable way.
    // Bytes written, or -1 (logged).
    int handOver(const AbortQuitRecord& record);
    // Forces what handOver() wrote to storage; 0, or -1 when the sync failed.
    // The file's lock is not held during the sync, so hand-overs go on.
    int syncHandedOver();

    // The content written when the file is first created.
    static AbortQuitRecord defaultRecord();
    // The record a finished job leaves behind.
    static AbortQuitRecord resetRecord();
    static QByteArray format(const AbortQuitRecord& record);

    ~CPowerAbortQuitFile() override;

private:
    CPowerAbortQuitFile();
    int writeLocked(const AbortQuitRecord& record);
    bool refused(const AbortQuitRecord& record) const;
    void closeInPlace();

    QMutex m_mutex;
    int m_inPlaceFd = -1;     // the file as handOver() writes it; -1 when closed
    qint64 m_inPlaceSize = 0; // its fixed width
    bool m_handOverFailing = false; // the last hand-over could not be written (told once)
};

class CPowerSavingModeFile : public QFile {
public:
    static CPowerSavingModeFile* instance();

    // Fills record; a missing file gives empty texts and zeros. FileName is
    // the whole path, colons included. Always 0.
    int readFile(PowerOffRecord& record);
    // Rewrites the whole file durably; when that fails (a full disk) the
    // existing file is rewritten in place, and when that fails too the file
    // is removed, so that no stale line is ever resumed from. Bytes written,
    // or -1 (logged; the file then is gone); a field holding a line break is
    // refused and leaves the file as it was.
    int writeFile(const PowerOffRecord& record);

    static PowerOffRecord defaultRecord();
    static QByteArray format(const PowerOffRecord& record);

    ~CPowerSavingModeFile() override;

private:
    CPowerSavingModeFile();
    int writeLocked(const PowerOffRecord& record);

    QMutex m_mutex;
    bool m_failing = false; // the last write could not be made (told once)
};

// What a job's file holds, as its records name it: "<size>,<md5>" of the
// whole file, read from its start through the file already open (its
// position is kept). Empty when it cannot be read to its end or stop() holds
// first.
QString jobContent(QFile& file, const std::function<bool()>& stop);
// The size a record's content names; -1 when it names none.
qint64 jobContentSize(const QString& content);

// The maker cloud's ID of the job it is about to start on the file named
// fileName (its last path piece): the job's records carry it from its start
// (takeNextCloudJob). An ID that a record line could not hold whole (not
// letters, digits, '-', '_' or '.', or longer than 64) is not kept.
void setNextCloudJob(const QString& fileName, const QString& jobId);
QString takeNextCloudJob(const QString& fileName);
// The ID takeNextCloudJob would give, left in place.
QString peekNextCloudJob(const QString& fileName);

// Brings up the owners of the job-state files (these two and the print-time
// total), at the program's start: each removes the temporary that a cut
// between its write and its rename left beside its file.
void openJobStateFiles();

} // namespace FILESNAMESPACE
