// The camera daemon's control: starts and stops mjpg_streamer (through the
// local command service), owns the camera folders under /data/camera, and
// takes the time-lapse pictures at the progress steps of a printing job and
// the manual pictures of the live view, each a copy of the daemon's newest
// frame made by the command service so the GUI thread never copies files.
//
// A process-wide object on the GUI thread (qmsdk::Singleton); init() runs once
// at start-up.
#pragma once
#include <string>
#include <QMutex>
#include <QObject>
#include <QString>

#include "OwnedThreads.h"
#include "RemoteServices.h"

// The time-lapse builder's thread (argument: the build, owned by the thread)
// and its parts: the file's times set to now, and the pruning of the picture
// folders (10 newest jobs) and videos (20 newest).
void* threadSnapShotVideo(void* build);
void touchFileNow(const std::string& path);
void pruneCameraStore();

class CameraMjpgStreamer : public QObject, public CameraControl {
    Q_OBJECT
public:
    CameraMjpgStreamer();
    // Waits for the video builds already asked for.
    ~CameraMjpgStreamer() override;

    void init();
    void makeCameraDirs();
    void startIfEnabled();
    void startCamera() override;
    void openCamera();
    void closeCamera() override;
    bool isOpen() const { return m_open; }

    // Takes one picture: of the job (while the printer is busy and a job is
    // named) or a manual one into the shot folder.
    void takeSnapshot(const std::string& job, int index);
    // The daemon's newest ring picture (modification time, then name; host
    // path), or "".
    QString latestPicture();
    int setSnapshotDir(const std::string& folder);
    int setSnapshotFile(const std::string& name);
    // Printer-side path of the next picture.
    std::string snapshotPath() const;

    // The time-lapse video of a completed job, built on a thread the object
    // owns.
    void startVideoBuild(QString job);
    QMutex* builderLock() { return &m_builderLock; }
    QString jobName() const { return m_jobName; }

    // The daemon's start line, as handed to the command service.
    static const char* const kStartCommand;
    // True for a folder name under the picture directory that belongs to
    // the camera itself (the manual pictures), never to a job.
    static bool isReservedFolder(const QString& name);

signals:
    // A time-lapse video was written (its printer path); emitted by the
    // builder's thread.
    void sig_videoBuilt(QString path);

public slots:
    void slot_printerPrintingSnap(QString job, int index);
    void slot_printerPrintingVideo(QString job);

private:
    void pruneShots();

    QMutex m_builderLock;
    bool m_open = false;
    QString m_jobName;
    std::string m_snapshotDir = "/data/camera/jpeg/shot";
    std::string m_snapshotFile = "camera.jpg";
    OwnedThreads m_builds; // last: its threads use the members above
};
