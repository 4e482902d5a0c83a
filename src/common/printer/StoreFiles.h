// What the model store's own files allow: an unfinished file (an upload, a
// download or a copy still being written) is never offered, printed or
// named, and a file a job depends on is never replaced under it.
#pragma once
#include <QString>

// True for the name (or path) of an unfinished file: the uploads, downloads
// and copies write "<name>.part" (uploads and copies hidden: ".<name>....part")
// and the maker cloud's download keeps its source in "<name>.part.url".
bool isPartialFileName(const QString& nameOrPath);

// True when the file at path (this machine's form) is the one a job is
// printing, or the one a resume record or the configuration names for a
// job that may be resumed: such a file is never written over.
bool fileInUse(const QString& path);
