// The software-update front as far as the screens need it today: it starts
// version checks through the update client and announces their results with
// the operator's texts, and it keeps the update log of the offered version
// (a full copy and the part not yet shown), handed out a page at a time for
// the update-log popup. The update client fills the log when it finds a new
// version.
#pragma once
#include <QObject>
#include <QString>

#include "qmsdk/Mutex.h"

// The side that talks to the update server (UpdateController in this build). requestVersionCheck starts one
// check and returns at once; the outcome comes back through
// CheckUpdate::reportResult (from any thread). False: the request was refused.
class UpdateCheckClient {
public:
    virtual ~UpdateCheckClient() = default;
    virtual bool requestVersionCheck() = 0;
};

class CheckUpdate : public QObject {
    Q_OBJECT
public:
    // The results of a check, download or installation, in the order of
    // their codes (sig_checkVersionOver's second argument).
    enum Result {
        CHECK_REFUSED = 0,
        UP_TO_DATE = 1,
        DOWNLOAD_ERROR = 2,
        DOWNLOADING = 3,
        NEW_VERSION = 4,
        INSTALLING = 5,
        INSTALLED = 6,
        INSTALL_TIMED_OUT = 7,
        INSTALL_FAILED = 8,
    };

    CheckUpdate();

    // Who answers the checks (the update controller, set at start); with
    // none, every request is refused. Not owned.
    void setClient(UpdateCheckClient* client);

    // Starts one version check: -1 while a check, download or installation
    // is still under way (its result still arrives), else 0.
    int autoCheckUpdate();
    // The operator agreed to install: from now until the install's final
    // result no check starts. False while a check runs (its answer comes and
    // offers again).
    bool beginInstall();
    // A result of the client: announced with its text; every code but the
    // intermediate ones (downloading, installing) ends the running check or
    // install, unless stillBusy (a time-out reported while the installer's
    // thread still runs: the install ends with endInstall).
    void reportResult(int code, bool stillBusy = false);
    void endInstall();
    bool busy();
    // Download progress of the running update: the package kind's text, the
    // number of packages and the percentage of this one.
    void reportProgress(const QString& text, int packageCount, int percent);
    // The operator's text of a result code, translated; empty for an
    // unknown code.
    static QString resultText(int code);

    // Stores the log of the offered version and starts paging at its top.
    void setUpdateLog(const QString& log);
    QString updateLog();

    // Paging starts again at the first line.
    void rewindUpdateLog();
    // The next page of the log (up to five lines, at most about 150
    // characters), taken off the remaining text; empty when nothing is left.
    QString takeUpdateLogPage();

signals:
    void sig_checkVersionOver(QString text, int code);
    void sig_progressPercent(QString text, int packageCount, int percent);

private:
    qmsdk::Mutex m_mutex;  // the checker's thread writes, the GUI thread pages
    UpdateCheckClient* m_client = nullptr;
    bool m_busy = false;
    QString m_fullLog;
    QString m_remainingLog;
};
