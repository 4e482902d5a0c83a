// What the start-up reader of the version file needs from the printer hub to
// arm the resume of an aborted print: the resume-state record on storage, the
// hub's resume flag and the power-loss record. The hub implements it.
#pragma once
#include <QString>

class ResumeControl {
public:
    virtual ~ResumeControl() = default;

    // The resume-state record's AbortFlag, LineNum and FileName texts.
    virtual void readAbortQuitState(QString& abortFlag, QString& lineNum, QString& fileName) = 0;
    virtual void setAbortQuitFlag(bool on) = 0;
    // Whether the record belongs to the job that was running; when it does
    // not, the resume is refused (the record stays, the operator is told).
    virtual bool abortQuitRecordIsTheLastJob() = 0;
    virtual void refuseAbortQuitResume() = 0;
    virtual void savePowerOffState(int calPad, int printingPowerOff, int pauseFlag, const QString& fileName) = 0;
};
