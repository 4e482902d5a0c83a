// Why a print job failed, said twice: in English for the log, and in the
// operator's language for the screen (the only text that tells the operator
// why the print stopped).
#pragma once
#include <QString>
#include <QStringList>

struct JobFailure {
    enum Reason {
        FileNotOpened,         // %1: the system's words
        FileNotRead,           // %1: the system's words
        FileChanged,
        FileNotText,           // %1: the line
        FileEndedEarly,        // %1: the lines read, %2: the lines counted
        ResumePastEnd,         // %1: the record's line, %2: the file's lines
        NoExtruderTemperature,
        HeatersTooSlow,
        JobNumberNotSaved,     // %1: the system's words
        GxOffsetInImage,       // %1: the G-code offset
        GxOffsetPastEnd,       // %1: the G-code offset, %2: the file's size
        BareCarriageReturns,
        ContentDiffers,        // a resume's file does not hold what its record names
        ParkCut,               // the print ran whole; the board was lost as the head parked
        ParkCutByHeaterFault,  // the print ran whole; a heater fault cut the park
        TargetBeyondLimit,     // %1: the line, %2: the target, %3: the heater's limit
    };

    // The numbers the reason's text names go in as args; a reason that
    // quotes the system gives its error text (QFileDevice::errorString) as
    // the one argument, translated where it is one of the usual ones.
    static JobFailure of(Reason reason, const QStringList& args = QStringList());

    QString logged; // English
    QString shown;  // in the language installed now
};
