// Quiet stand-ins of the main window's outside services, for tests that run
// the window without a network, clouds, camera or installer. Each says in the
// log what it was asked and does nothing else, except the network side, which
// relays the USB hot-plug watcher so that USB disks reach the screens.
// defaultMainWindowServices() hands out the real services.
#pragma once
#include <cstdint>
#include <QObject>
#include <QString>

#include "HotPlug.h"
#include "RemoteServices.h"


class StandInNetworkServer : public LanCommandServer {
public:
    int start() override;
    void stop() override;
    void setListener(QObject* listener) override;
    void setState(int state) override;
    int state() const { return m_state; }

private:
    int m_state = 0;
};

// Declares the listener's signals; nothing emits them.
class StandInServerListener : public QObject {
    Q_OBJECT
signals:
    void sig_printFile(QString fileName);
    void sig_fileError(int code);
    void sig_printContinue();
    void sig_printPause();
    void sig_printAbort();
    void sig_connect();
    void sig_disconnect();
    void sig_fileTransferStarted();
    void sig_fileTransferProcessUpdated(int64_t currentSize, int64_t fileSize);
    void sig_fileTransferEnded();
    void sig_heatBeat();
};

class StandInMakerCloud : public QObject, public MakerCloudClient {
    Q_OBJECT
public:
    QObject* object() override { return this; }
    int start() override;
    void stop() override;
signals:
    void sig_cloudregister_success(bool);
    void sig_cloudDownloadProgressShow(QString title, QString text);
    void sig_cloudDownloadErrorDialogShow(QString title, QString text);
    void sig_cloudDownloadProgressClose();
    void sig_cloudstartprint(QString path);
    void sig_cloudprintpause();
    void sig_cloudprintresume();
    void sig_cloudprintcancel();
    void sig_openCamera();
    void sig_closeCamera();
    void sig_updateStatusEnable(bool);
};

class StandInPolarClient : public QObject, public PolarCloudClient {
    Q_OBJECT
public:
    QObject* object() override { return this; }
    void polarCloudStart() override;
    void polarCloudStop() override;
    void unregisterPrinter() override;
    void sendPrintingStatus() override;
    void sendResumeStatus() override;
    void sendPauseStatus() override;
    void sendCancelStatus() override;
    void sendCompleteStatus() override;
signals:
    void sig_conneted_polarcloud();
    void sig_error_close_polarcloud();
    void sig_cloudstartprint(QString);
    void sig_cloudprintpause();
    void sig_cloudprintresume();
    void sig_cloudprintcancel();
    void sig_cloudDownloadProgressClose();
    void sig_cloudDownloadProgressShow(QString, QString);
    void sig_cloudDownloadErrorDialogShow(QString, QString);
};

class StandInCamera : public CameraControl {
public:
    void startCamera() override;
    void closeCamera() override;
};

class StandInUpdater : public UpdateControl {
public:
    void setControlVer(const QString& version) override;
    int startControlUpdate() override;
    void startUpdate() override;
    QString controlVer() const { return m_controlVer; }

private:
    QString m_controlVer;
};

// The hub's network side: Wi-Fi is absent; the link monitor (wired link,
// discovery responder, automatic update check) and the USB watcher are
// started, and their news re-emitted.
class StandInPrinterNetwork : public QObject, public PrinterNetworkSide {
    Q_OBJECT
public:
    StandInPrinterNetwork();
    ~StandInPrinterNetwork() override;
    QObject* object() override { return this; }
    int initWifi() override;
    int startNetMonitor() override;
    int startHotPlug() override;
    void setMulticastStatus(int connected) override;
    void reportQMCloudStatus(const QString& printerStatus, const QString& fileName,
                             const QString& jobStatus) override;
    void reportStatus() override;
    void setCloudOffline(int offline) override;
    int cloudOffline() const { return m_cloudOffline; }

signals:
    void sig_printerUsbUp(QString dev, QString mountDir);
    void sig_printerUsbDown(QString dev);
    void sig_printeUsbError();
    void sig_printerQMCloudChange(bool);
    void sig_printerPolarCloudChange(bool);
    void sig_deletePolarPrinter();
    void sig_printerPolarConnectSt(Polar_Connect_State);
    void sig_printerPolarPrintSt(Cloud_Print_State);
    void sig_printerCheckVersionOver(QString, int);

private slots:
    void slot_usbNotifyEvent(QString dev, dev_action_t status, QString mountDir);

private:
    HotPlug* m_hotPlug = nullptr;
    int m_cloudOffline = 1;
};
