// What the model store's own files allow: an unfinished file (an upload, a
// download or a copy still being written) is never offered, printed or
// named, and a file a job depends on is never replaced under it.
#pragma once
#include <string>
#include <QString>

// True for the name (or path) of an unfinished file: the uploads, downloads
// and copies write "<name>.part" (uploads and copies hidden: ".<name>....part")
// and the maker cloud's download keeps its source in "<name>.part.url".
bool isPartialFileName(const QString& nameOrPath);

// True when the file at path (this machine's form) is the one a job is
// printing, or the one a resume record or the configuration names for a
// job that may be resumed: such a file is never written over.
bool fileInUse(const QString& path);

// The names being written. A road that writes a file of the model store (a
// LAN upload from its M28 to its M29, a cloud download until its job has
// been decided, a copy from a USB disk) holds the file's path while it does,
// and any other road is refused that name meanwhile, as it is a name a job
// keeps (JobFileHold): no road renames its file over one another road is
// still writing, and a job is started on the very file its road wrote.
// This is the one way in to those names.
class StoreNameHold {
public:
    StoreNameHold() = default;
    ~StoreNameHold() { release(); }
    StoreNameHold(const StoreNameHold&) = delete;
    StoreNameHold& operator=(const StoreNameHold&) = delete;

    // Holds path (this machine's form or the printer's); false, and nothing
    // held, when another road holds it. A hold taken again is moved.
    bool take(const QString& path);
    void release();
    bool held() const { return !m_key.isEmpty(); }

private:
    QString m_key;
};

// Whether some road holds the path (a job's keeping it aside).
bool storeNameHeld(const QString& path);

// A job's file from the job's acceptance until its history copy is made
// (the job reads only that copy then): no road puts another file in its
// place meanwhile. Keeping is never refused: a road that writes that name
// yields (it is refused the name, or its rename is, renameUnlessKept).
class JobFileHold {
public:
    JobFileHold() = default;
    ~JobFileHold() { release(); }
    JobFileHold(const JobFileHold&) = delete;
    JobFileHold& operator=(const JobFileHold&) = delete;

    // Keeps path (this machine's form or the printer's); a hold kept again
    // is moved.
    void keep(const QString& path);
    void release();

private:
    QString m_key;
};

// The rename step of every road that puts a finished file in place of a
// file of the store (FileManager::RenameStep): the rename, unless a job
// keeps the target: -EBUSY then, the target untouched. The keeping and this
// rename exclude each other, so a job never has its file replaced between
// its acceptance and its copy.
int renameUnlessKept(const std::string& temporary, const std::string& target);
