// Crash-safe replacement of whole files: the small job-state files under
// /data, rewritten very often (before every print line), and the start files
// and kernel image that an update puts in place. They must survive a power
// cut at any instant: the new bytes go to a temporary file beside the
// target, are forced to storage, and the temporary is then renamed over the
// target, so a reader or a restart sees either the old or the new content,
// never an empty or half-written file.
#pragma once
#include <QByteArray>
#include <QString>
#include <sys/types.h>

namespace FILESNAMESPACE {

enum class StateWriteError {
    None = 0,
    Open,   // the temporary file could not be created
    Write,  // write failed or was short, or the data could not be synced
    Rename, // the temporary could not replace the target
};

struct StateWriteResult {
    int bytes = -1;                            // bytes written, or -1
    StateWriteError error = StateWriteError::None;
    int errnum = 0;                            // errno of the failing call
};

// Replaces the file at hostSidePath by content. The permission bits of a file
// this creates are mode less the umask (as open() gives them). Not
// thread-safe for one path: callers hold their file's own mutex.
StateWriteResult writeStateFileAtomically(const QString& hostSidePath, const QByteArray& content,
                                          mode_t mode = 0644);

// Removes the temporary that a writer cut off before its rename left beside
// hostSidePath. A file's owner calls it when it comes up, before its first
// write; the target itself is never touched. True when one was there.
bool removeStaleTemporary(const QString& hostSidePath);

// The write's result for its caller: the bytes written, or -1 after a
// critical Qt log line "open: " or "write: " with the system's error text.
int reportStateWrite(const StateWriteResult& result);

// True when text holds a line break that would add or shift record lines.
bool holdsLineBreak(const QString& text);

} // namespace FILESNAMESPACE
