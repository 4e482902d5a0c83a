// The software update of the printer: sends its identity and installed
// versions to the update server, downloads the newer packages into
// /data/update/, waits for the operator's consent, installs them under /opt,
// runs each kind's post-install step (kernel image copy, program files copy,
// motion-board firmware update with completion polling) and restarts the
// board. Every stage is announced through CheckUpdate. It lives on the GUI
// thread; the client's and the installer's threads only post back to it,
// and its end stops and joins them.
#pragma once
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

#include "CheckUpdate.h"
#include "RemoteServices.h"
#include "qmsdk/Update.h"
#include "qmupserver/UpdateServer.h"

class UpdateController : public QObject, public UpdateCheckClient, public UpdateControl {
    Q_OBJECT
public:
    explicit UpdateController(CheckUpdate* front, QObject* parent = nullptr);
    ~UpdateController() override;

    // The server client, for tests that point it at a local server.
    qmupserver::UpdateServer& server() { return *m_server; }

    bool requestVersionCheck() override;
    void setControlVer(const QString& version) override;
    int startControlUpdate() override;
    void startUpdate() override;

    // -1, 0 or 1 as a is below, equal to or above b, comparing the
    // dot-separated parts as numbers (1.10 > 1.9); missing parts count as 0.
    static int compareVersions(const QString& a, const QString& b);
    // "major.minor.patch" into three numbers (0 for what is not a number).
    static qmupserver::PackageVersion parseVersion(const QString& text, qmupserver::PackageType type);
    // The file a package's URL is stored as under /data/update/; empty when
    // the URL's last part is not a plain file name.
    static QString packageFileName(const std::string& url);
    // The post-install step, in the order that survives a power cut at any
    // moment: the kernel image onto the boot partition and the program's
    // start files into /opt, each replaced whole, and only then the versions
    // recorded as installed. versions holds the version of each kind this
    // install put in place, empty for the kinds it did not touch (their
    // record stays as it is). False, with nothing recorded, when a file
    // could not be put in place (the next check offers it again).
    static bool finishInstall(const QString versions[4], bool kernel, bool software);

private slots:
    void slot_checkControlUpdate();
    void slot_timeOut();
    void slot_reboot();

private:
    void checkFinished(const qmupserver::PackageUpdateInfo& result);
    void downloadPackages();
    void downloadProgress(int type, double total, double received);
    void downloadFinished(int result);
    void installPackages();
    void updateStep(int type, int result);
    void updateResult(int result);
    // Runs the installed motion-board script of the control version in the
    // background; false, with the serial link left alone, when that version
    // has no script (a version never installed).
    bool doControlUpdate();
    QString installedVersion(int type) const;
    void finish(int code);

    CheckUpdate* m_front;
    std::unique_ptr<qmupserver::UpdateServer> m_server;
    std::unique_ptr<qmsdk::Update> m_installer;
    qmupserver::PackageUpdateInfo m_result;
    QString m_versions[4]; // kernel, control, library, software: being installed
    bool m_updating = false;
    bool m_installerRunning = false; // from the installer's start to its result
    bool m_timedOut = false;         // the time-out was reported before that result
    bool m_installed[4] = {false, false, false, false};
    int m_downloadType = -1;
    int m_lastPercent = -1;
    QTimer m_timeout;
};
