// Value types that travel with the printer side's signals. They are plain
// ints (registered with Qt under these names for queued connections).
#pragma once

// 0 and 1 idle (1 initial), 2 preparing, 3 heating, 4 printing, 5 pausing,
// 6 paused, 8 printing while skipping to a resume point, 10 homing,
// levelling or calibrating.
typedef int MyPrinterStatus;
// 0 no motion, 1 paused, 2 moving, 4 job started.
typedef int MyPrinterMoveMode;
// 0 extruder (board word T0), 1 second extruder (reported only), 2 platform (B).
typedef int TemperatureModule;

// What the operator is told of the power-loss protection (Printer's
// sig_powerLossNotice): the record cannot be written, so the running job has
// no protection; a cut job cannot be resumed because its record holds no
// print line, or does not name the job or the job's file is gone; the
// record of the last job's line (abortQuit) cannot be written, so a job cut
// off by the program's own end cannot be resumed. A power-loss record that
// names another job than the cut one is PowerLossOtherJob (PowerLossNoJob:
// the job's file is gone); an abortQuit record of another job than the one
// that was running is ResumeRecordOtherJob.
enum PowerLossNotice {
    PowerLossProtectionOff = 1,
    PowerLossNoLine = 2,
    PowerLossNoJob = 3,
    ResumeRecordLost = 4,
    PowerLossOtherJob = 5,
    ResumeRecordOtherJob = 6,
    // The cut job's file is there but no longer holds what its record names
    // (another model of the same name took its place).
    PowerLossOtherContent = 7,
    // A job's end could be recorded nowhere (/data and the settings both
    // read-only): its records still say it runs.
    JobEndNotRecorded = 8,
    // The cut job's record asks a heater for more than its limit (a record
    // that was damaged): nothing of it heats.
    PowerLossBeyondLimits = 9,
    // The cut job's record names a line past its file's print lines (a
    // damaged record): nothing of it heats or moves. The print screen that
    // refused it tells why, with the line and the file's lines.
    PowerLossPastEnd = 10
};

// Registers the names above as meta types (idempotent).
void registerPrinterMetaTypes();
