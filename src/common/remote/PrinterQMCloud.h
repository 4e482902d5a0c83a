// The maker-cloud front: joins the cloud client to the printer. It registers
// the printer until the cloud grants a token, keeps the status record that the
// client reports (fed from the hub's signals), turns the commands of status
// replies into signals for the main window (print a downloaded job, pause,
// resume, cancel, camera on and off), downloads new jobs into the model store
// and tells the window when the cloud goes on or off line.
//
// It lives in a worker thread of its own; start() and stop() are called from
// the GUI thread. Registration and downloads run on threads of their own, and
// the client's callbacks on whichever thread made the exchange, so the shared
// records are guarded by locks and the flags are atomics.
#pragma once
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <QObject>
#include <QString>

#include "CloudClient.h"
#include "PrinterTypes.h"
#include "RemoteServices.h"

// Thread bodies and the client's callbacks (the front is their argument).
void cloudRegThread(void* arg);
void threadDownloadFile(void* arg);
void notify(void* user, StatusRsp* rsp);
void connectionChange(void* user);
void snapShot(void* user, std::string& path);
int downloadProgress(void* user, double dltotal, double dlnow, double ultotal, double ulnow);

class PrinterQMCloud : public QObject, public MakerCloudClient {
    Q_OBJECT
public:
    PrinterQMCloud(PrinterInfo_t info, std::string url);
    ~PrinterQMCloud() override;

    QObject* object() override { return this; }
    // Both return at once when called on another thread than the front's
    // running one: the work is then done on the front's thread, in order.
    int start() override;
    void stop() override;

    // The registration code file and the model store ("/data/model"), host side.
    static std::string registrationCodeFile();
    bool isRunning() const { return m_running.load(); }
    // True from a job's acceptance until its download thread ends.
    bool isDownloading() const { return m_downloadBusy.load(); }
    // A job name from the cloud as a file name of the model store, or empty
    // when it is not one (empty, "." or "..", a separator, control bytes).
    static std::string safeJobName(const std::string& name);
    // True while wlan0 or eth0 has an address: the cloud is reachable.
    static bool networkUp();

signals:
    void sig_cloudDownloadProgressClose();
    void sig_cloudDownloadProgressShow(QString title, QString text);
    void sig_cloudDownloadErrorDialogShow(QString title, QString text);
    void sig_cloudregister_success(bool);
    void sig_cloudstartprint(QString path);
    void sig_cloudprintpause();
    void sig_cloudprintresume();
    void sig_cloudprintcancel();
    void sig_openCamera();
    void sig_closeCamera();
    void sig_updateStatusEnable(bool en);

public slots:
    void startPrint(QString path);
    int doDownloadFile(StatusRsp_t* rsp);
    void refuseJob(const StatusRsp& job);
    void slot_printerDoorChange(bool open);
    void slot_printerFilamentChange(QString text);
    void slot_printProgressChanged(int percent);
    void slot_printFileInfo(float LeftEUse, float RightEUse, bool bGxFile, int time);
    void slot_printingGFileTime(int time);
    void slot_printingFilamentUse(int extruder, float eUse);
    void slot_printerTemperatureChanged(TemperatureModule type, int cur, int tag);
    void slot_updateQMCloudStatus(QString printerSt, QString fileName, QString JobStatus);
    void slot_printerReportStatus(int progress, float filament);
    void slot_cloudRegistration(bool st, PrinterInfo_t info);

private slots:
    int startNow();
    // Joins the threads of the run stop() ended and undoes its set-up.
    void finishStop();

private:
    bool onOtherThread() const;
    friend void cloudRegThread(void* arg);
    friend void threadDownloadFile(void* arg);
    friend void notify(void* user, StatusRsp* rsp);
    friend void connectionChange(void* user);
    friend void snapShot(void* user, std::string& path);

    void cloudRun();
    // Sends the status record now, with the identity's token and name.
    void report();
    // A screen's report (printer state, job file, job state) into the status
    // record s (under m_statusLock): a report on the job names the job's own
    // cloud job.
    static void applyScreenReport(CloudPrinterStatus& s, const QString& printerSt, const QString& fileName,
                                  const QString& jobStatus);
    // The outcome of the download of job, under job's own ID and name;
    // message: the report's own text in place of the code's (null: the code's).
    void reportDownloadError(const StatusRsp& job, int number, const char* message = nullptr);
    // A job error reported under job's own ID and name, in a report of its
    // own: the printer's status (another job's) stays as it is.
    void reportJobApart(const StatusRsp& job, int number, const char* message = nullptr);
    bool sleepUnlessStopped(int ms);
    void joinDownload();

    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_running{false};
    std::thread m_regThread;
    std::mutex m_downloadLock; // m_downloadThread, and the test-and-set of m_downloadBusy
    std::thread m_downloadThread;
    std::atomic<bool> m_downloadBusy{false};
    std::mutex m_sleepLock;
    std::condition_variable m_sleepWake;

    int m_filament = 0;
    int m_progress = 0;
    int m_printTime = 0;
    bool m_gxFile = false;
    float m_leftEUse = 0;
    float m_rightEUse = 0;

    std::string m_url;
    CloudClient* m_client;
    std::string m_downloadDir;
    std::mutex m_identityLock;
    PrinterInfo_t m_identity;
    std::mutex m_statusLock;
    CloudPrinterStatus m_status;
    // The screens' last report (under m_statusLock), heard from the front's
    // making on, running or not: a run that starts while a job runs (a job
    // resumed before the cloud answered) reports the job from its start.
    QString m_screenState, m_screenFile, m_screenJob;
    // The receiver of the screens' reports, for the front's whole life: the
    // connections a run makes go with the run, this one stays.
    QObject m_screens{this};
    StatusRsp m_job; // the job the download thread fetches (under m_statusLock)
    int m_extruderCur = 0;
    int m_extruderTarget = 0;
    int m_platformCur = 0;
    int m_platformTarget = 0;
};
