// The software-update front as far as the screens need it today: it keeps
// the update log of the offered version (a full copy and the part not yet
// shown) and hands it out a page at a time for the update-log popup. The
// update checker fills the log when it finds a new version.
#pragma once
#include <QString>

#include "qmsdk/Mutex.h"

class CheckUpdate {
public:
    CheckUpdate();

    // Stores the log of the offered version and starts paging at its top.
    void setUpdateLog(const QString& log);
    QString updateLog();

    // Paging starts again at the first line.
    void rewindUpdateLog();
    // The next page of the log (up to five lines, at most about 150
    // characters), taken off the remaining text; empty when nothing is left.
    QString takeUpdateLogPage();

private:
    qmsdk::Mutex m_mutex;  // the checker's thread writes, the GUI thread pages
    QString m_fullLog;
    QString m_remainingLog;
};
