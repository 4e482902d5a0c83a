// The Polar Cloud client: connects over socket.io, registers the printer or
// says hello with its signed challenge, reports status every 5 s, takes the
// server's job commands into the main window's print slots, and uploads
// camera pictures and time-lapse videos through presigned forms.
#pragma once
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <QObject>

#include "DownLoadFile.h"
#include "OwnedThreads.h"
#include "PrinterTypes.h"
#include "RemoteServices.h"
#include "StoreFiles.h"
#include "ssio.h"

class QTimer;
struct evp_pkey_st;

// The Polar Cloud printer endpoint of this deployment; the environment
// variable ORVANE_POLAR_URL names another one (the simulated machine's peer).
extern const char* const kDefaultPolarCloudUrl;

class PolarClient : public QObject, public PolarCloudClient {
    Q_OBJECT
public:
    PolarClient();
    ~PolarClient() override;

    QObject* object() override { return this; }
    void unregisterPrinter() override;
    void setServerUrl(const std::string& url) { m_serverUrl = url; }

    // The signature of a challenge: the private key's digest signature in
    // Base64 text, line breaks included, as "openssl dgst -sign key | openssl
    // base64" prints it. Empty when the key cannot be used.
    static std::string signChallenge(const std::string& challenge, const std::string& keyPath);

    void setPolarPrinterJobId(const std::string& id);
    void getUrl(const std::string& type);
    void setPrintingFlag(bool printing);
    void sendCameraVideo();

    // Tests: the pause before a job download and around uploads (ms).
    void setPauses(int downloadMs, int uploadMs) { m_downloadPauseMs = downloadMs; m_uploadPauseMs = uploadMs; }
    void setStatusIntervalMs(int ms) { m_statusIntervalMs = ms; }
    // Tests: the seconds without a byte moving after which an upload is given
    // up, and the whole time a time-lapse upload may take.
    void setUploadLimits(int stallSeconds, int videoTotalSeconds)
    {
        m_uploadStallSeconds = stallSeconds;
        m_videoTotalSeconds = videoTotalSeconds;
    }
    // Tests: how long a connection attempt may wait for the server's open frame.
    void setHandshakeTimeoutMs(int ms) { m_client->set_handshake_timeout(unsigned(ms)); }

signals:
    void sig_Register_success();
    void sig_start_Register(QString text);
    void sig_conneted_polarcloud();
    void sig_error_close_polarcloud();
    void sig_cloudstartprint(QString path);
    void sig_cloudprintcancel();
    void sig_cloudprintresume();
    void sig_cloudprintpause();
    void sig_cloudDownloadProgressClose();
    void sig_cloudDownloadProgressShow(QString jobName, QString text);
    void sig_cloudDownloadErrorDialogShow(QString title, QString text);

public slots:
    void polarCloudStart() override;
    void polarCloudStop() override;
    void slot_connect_cloud();
    void statusUpdate();
    void cancelStatusUpdate();
    void sendPrintingStatus() override;
    void sendPauseStatus() override;
    void sendCancelStatus() override;
    void sendResumeStatus() override;
    void sendCompleteStatus() override;
    void slot_checkNetwork();
    bool func_emit_cloudPrint(QString path);
    bool file_download_completed(QString path);
    void polarPictureUpdate();
    void slot_printProgressChanged(int percent);
    void slot_printFileInfo(float leftEUse, float rightEUse, bool gxFile, int time);
    void slot_printingGFileTime(int time);
    void slot_printerTemperatureChanged(TemperatureModule type, int cur, int tag);
    // A finished time-lapse video (printer path): asks for an upload form when
    // the printer has a Polar Cloud job.
    void sendPolarCameraVideo(const QString& path);

private slots:
    void restartAfterRegistration();

private:
    friend struct PolarPayloadFuzz; // fuzz/polarpayload_fuzz.cpp hands it the server's events

    bool waitForSocketClosed();
    void startConnection();
    void OnFailed();
    void OnNewMessage(const std::string& name, const ssio::message::ptr& data);
    void OnSocketOpened();
    void OnSocketClosed();
    void OnReconnected();
    void OnClosed();
    void handleWelcome(const ssio::message::ptr& data);
    void answerWelcomes();
    void answerWelcome(const std::string& challenge);
    std::string signWithCachedKey(const std::string& challenge);
    std::string macAddress();
    void handleRegisterResponse(const ssio::message::ptr& data);
    void handleHelloResponse(const ssio::message::ptr& data);
    void handleRemoval(const ssio::message::ptr& data);
    void handlePrint(const ssio::message::ptr& data);
    void handleGetUrlResponse(const ssio::message::ptr& data);
    void handleJobCommand(const std::string& name, const ssio::message::ptr& data);
    void emitCloudErrorDialogShow(const QString& title, const QString& text);
    void emitCloudDownloadProgressClose();
    void closeSocket();
    void emitEvent(const std::string& name, const std::shared_ptr<ssio::object_message>& object);
    void setConnectState(int state);
    void setJobState(int state);
    void resetFigures();
    void statusLoop();
    void startStatusThread();
    // The names a job's download writes: its model's and the one it is
    // printed under (printedPath), held together.
    struct JobNames {
        StoreNameHold model, printed;
        bool take(const QString& path);
        void release();
    };
    // The name a downloaded model is printed under: a ".gx" keeps its own,
    // any other gets ".g" added.
    static QString printedPath(const QString& path);
    // The hand-over and the job's start, with the step that puts the whole
    // model in place: run on the GUI thread once the gate lets the job start
    // (false: the model was not placed, and the job does not start).
    bool handOver(QString path, const std::function<bool()>& putInPlace);
    bool startWithModel(QString path, const std::function<bool()>& putInPlace);
    void downloadThread(std::shared_ptr<DownLoadFile> download, std::string url, std::string path,
                        std::shared_ptr<JobNames> names);
    void releaseDownload(const std::shared_ptr<DownLoadFile>& download);
    // Starts a download or video thread; false once the client is going.
    bool startJob(std::function<void()> job);
    bool networkUp() const;
    std::string serial() const;
    std::string job() const;
    std::string videoJob() const;
    // Waits ms, or less once the client goes (or, for the status thread, is
    // stopped); false when it was cut short.
    bool pauseUnlessStopped(int ms, bool statusThread);
    void setVideoBusy(bool busy);
    bool videoBusy();
    static int downloadProgress(void* client, double total, double now, double, double);

    std::unique_ptr<ssio::client> m_client;
    std::shared_ptr<ssio::socket> m_socket;
    std::string m_serverUrl;

    mutable std::mutex m_textLock; // email, pin, serialNumber, jobName, gcode URL
    std::string m_email, m_pin, m_serialNumber, m_jobName, m_gcodeUrl;
    mutable std::mutex m_jobLock;
    std::string m_jobId;
    // The completed job whose time-lapse is still to be posted: its id is
    // no longer the printer's job (no status names it), only its video's.
    std::string m_videoJobId;

    std::atomic<bool> m_socketOpen{false};
    std::atomic<bool> m_reconnectAfterClose{false};
    std::mutex m_lifeLock; // start and stop; guards m_stopped
    bool m_stopped = true;  // switched off (or never started)
    std::recursive_mutex m_statusLock;
    bool m_videoBusy = false;

    // The status thread: runs from a hello until cancelled.
    std::mutex m_statusThreadLock;
    std::condition_variable m_statusWake;
    std::thread m_statusThread;
    bool m_statusStop = false;
    std::atomic<bool> m_statusRunning{false};
    std::mutex m_jobStartLock;
    std::atomic<bool> m_closing{false}; // the destructor runs; set under both locks above
    std::atomic<bool> m_cutPicturePost{false}; // a new status loop waits for the old one

    std::atomic<int> m_progress{0};
    std::atomic<float> m_filamentUsed{0};
    std::atomic<int> m_estimatedTime{0};
    std::atomic<int> m_jobTime{0};
    std::atomic<int> m_extruderCur{0}, m_extruderTarget{0}, m_platformCur{0}, m_platformTarget{0};

    std::mutex m_formLock;
    PresignedForm m_form, m_videoForm;
    std::string m_videoPath;
    std::atomic<bool> m_pictureFormReady{false};
    std::atomic<bool> m_videoUploading{false}; // a time-lapse upload thread runs

    std::mutex m_downloadLock;
    std::shared_ptr<DownLoadFile> m_download; // the running job download's; its thread holds it too
    std::atomic<bool> m_downloadCancel{false};
    QTimer* m_netTimer = nullptr;
    int m_netTicks = 0;

    int m_downloadPauseMs = 2000;
    int m_uploadPauseMs = 5000;
    int m_statusIntervalMs = 5000;
    int m_uploadStallSeconds = 30;
    int m_videoTotalSeconds = 1200;
    // Greetings: the newest challenge waits here for the thread that
    // answers; greetings that come while one is answered are answered once,
    // with the newest challenge.
    std::mutex m_welcomeLock;
    std::string m_welcomeChallenge;
    bool m_welcomeWaiting = false;  // a challenge not answered yet
    bool m_welcomeRunning = false;  // the answering thread runs
    // The printer's private key, read again only when its file changes, and
    // eth0's MAC, asked once for the client's life.
    std::mutex m_keyLock;
    std::shared_ptr<evp_pkey_st> m_key;
    std::string m_keyStamp;
    std::string m_mac;
    bool m_macKnown = false; // under m_textLock
    OwnedThreads m_jobs; // the download, video and greeting threads; last, as they use the members above
};
