// The texts of a failed print job: a table of reasons, and the system's
// usual file errors, both translated under the context "JobFailure".
#include "JobFailure.h"

#include <QCoreApplication>
#include <iterator>

namespace {

// In the order of JobFailure::Reason.
const char* const kReasons[] = {
    QT_TRANSLATE_NOOP("JobFailure", "The print file cannot be opened: %1"),
    QT_TRANSLATE_NOOP("JobFailure", "The print file cannot be read: %1"),
    QT_TRANSLATE_NOOP("JobFailure", "The print file changed while it was printed"),
    QT_TRANSLATE_NOOP("JobFailure", "The print file holds bytes that are not text (line %1)"),
    QT_TRANSLATE_NOOP("JobFailure", "The print file ended at line %1 of %2"),
    QT_TRANSLATE_NOOP("JobFailure",
                      "Not resumed: the record's line %1 is past the file's end (%2 lines). Put the file back, or "
                      "print it anew."),
    QT_TRANSLATE_NOOP("JobFailure", "The print file gives no extruder temperature"),
    QT_TRANSLATE_NOOP("JobFailure", "The heaters did not reach the print temperature in time. The print was stopped."),
    QT_TRANSLATE_NOOP("JobFailure", "The job does not start: its number cannot be saved in the settings (%1)"),
    QT_TRANSLATE_NOOP("JobFailure",
                      "The print file's header is damaged: its G-code would start at byte %1, inside the header or "
                      "a preview image"),
    QT_TRANSLATE_NOOP("JobFailure",
                      "The print file's header is damaged: its G-code would start at byte %1, past the file's end "
                      "(%2 bytes)"),
    QT_TRANSLATE_NOOP("JobFailure",
                      "The print file's lines end in carriage returns without line feeds: nothing of it can be "
                      "printed"),
    QT_TRANSLATE_NOOP("JobFailure",
                      "The print file is not the one the resume record was made for: its content has changed. "
                      "It is not resumed"),
    QT_TRANSLATE_NOOP("JobFailure",
                      "The print ran to its end, but the motion board was lost while the head was parked: the head "
                      "stands where the board stopped"),
    QT_TRANSLATE_NOOP("JobFailure", "The print ran to its end; a heater fault cut the park. Heaters off, head where "
                                    "it stopped."),
    QT_TRANSLATE_NOOP("JobFailure", "Line %1 asks a heater for %2 degrees, beyond its limit of %3. The print was "
                                    "stopped."),
};
static_assert(std::size(kReasons) == JobFailure::TargetBeyondLimit + 1, "a text for every reason");

// The system's words for what goes wrong opening or reading a file (a USB
// stick pulled, a file taken away or locked), as the C library and Qt give
// them in English. Any other stays as it is, beside the translated reason.
const char* const kSystemErrors[] = {
    QT_TRANSLATE_NOOP("JobFailure", "No such file or directory"),
    QT_TRANSLATE_NOOP("JobFailure", "Permission denied"),
    QT_TRANSLATE_NOOP("JobFailure", "Input/output error"),
    QT_TRANSLATE_NOOP("JobFailure", "No such device"),
    QT_TRANSLATE_NOOP("JobFailure", "No such device or address"),
    QT_TRANSLATE_NOOP("JobFailure", "Stale file handle"),
    QT_TRANSLATE_NOOP("JobFailure", "Too many open files"),
    QT_TRANSLATE_NOOP("JobFailure", "Cannot allocate memory"),
    QT_TRANSLATE_NOOP("JobFailure", "Unknown error"),
    QT_TRANSLATE_NOOP("JobFailure", "Read-only file system"),
    QT_TRANSLATE_NOOP("JobFailure", "No space left on device"),
};

bool quotesTheSystem(JobFailure::Reason reason)
{
    return reason == JobFailure::FileNotOpened || reason == JobFailure::FileNotRead
           || reason == JobFailure::JobNumberNotSaved;
}

QString translatedSystemError(const QString& error)
{
    for (const char* known : kSystemErrors)
        if (error == QLatin1String(known))
            return QCoreApplication::translate("JobFailure", known);
    return error;
}

// All at once: a file name or system text holding "%2" stays as it is.
QString filled(const QString& text, const QStringList& args)
{
    switch (args.size()) {
    case 0: return text;
    case 1: return text.arg(args[0]);
    case 2: return text.arg(args[0], args[1]);
    default: return text.arg(args[0], args[1], args[2]);
    }
}

} // namespace

JobFailure JobFailure::of(Reason reason, const QStringList& args)
{
    const char* text = kReasons[reason];
    QStringList shownArgs = args;
    if (quotesTheSystem(reason) && !shownArgs.isEmpty())
        shownArgs[0] = translatedSystemError(shownArgs[0]);
    JobFailure f;
    f.logged = filled(QString::fromLatin1(text), args);
    f.shown = filled(QCoreApplication::translate("JobFailure", text), shownArgs);
    return f;
}
