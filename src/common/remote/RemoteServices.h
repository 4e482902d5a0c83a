// What the main window uses of the remote services (LAN command server,
// maker cloud, Polar Cloud), the camera, the updater and the hub's network
// side, each as a narrow interface. The main window takes them from one
// MainWindowServices object, so the classes behind them can change (or be
// replaced by fakes in tests) without touching the window.
//
// Signals are connected by name on the object that each interface hands out
// (object()/listener()), so an implementation only has to declare them.
#pragma once
#include <string>
#include <QMetaType>
#include <QString>

class QObject;

// The printer description sent to the maker cloud (PrinterInfo_t).
#include "CloudTypes.h"

// Polar Cloud connection: 0 connected, 1 disconnected.
typedef int Polar_Connect_State;
// Cloud job state: 0 no job, 2 received, 3 printing, 4 paused, 6 cancelled,
// 7 completed.
typedef int Cloud_Print_State;

// The LAN command server: started on an address and port; hands every
// command line and upload block to its listener; state 0 takes command
// lines, 1 raw file data.
class LanCommandServer {
public:
    virtual ~LanCommandServer() = default;
    virtual int start() = 0;
    virtual void stop() = 0;
    virtual void setListener(QObject* listener) = 0;
    virtual void setState(int state) = 0;
};

// The maker-cloud client. object() emits sig_cloudregister_success(bool),
// sig_cloudDownloadProgressShow(QString,QString),
// sig_cloudDownloadErrorDialogShow(QString,QString),
// sig_cloudDownloadProgressClose(), sig_cloudstartprint(QString),
// sig_cloudprintpause(), sig_cloudprintresume(), sig_cloudprintcancel(),
// sig_openCamera(), sig_closeCamera(), sig_updateStatusEnable(bool).
class MakerCloudClient {
public:
    virtual ~MakerCloudClient() = default;
    virtual QObject* object() = 0;
    virtual int start() = 0;
    virtual void stop() = 0;
};

// The Polar Cloud client. object() emits sig_conneted_polarcloud(),
// sig_error_close_polarcloud(), sig_cloudstartprint(QString),
// sig_cloudprintpause(), sig_cloudprintresume(), sig_cloudprintcancel(),
// sig_cloudDownloadProgressClose(), sig_cloudDownloadProgressShow(QString,QString),
// sig_cloudDownloadErrorDialogShow(QString,QString).
class PolarCloudClient {
public:
    virtual ~PolarCloudClient() = default;
    virtual QObject* object() = 0;
    virtual void polarCloudStart() = 0;
    virtual void polarCloudStop() = 0;
    virtual void unregisterPrinter() = 0;
    virtual void sendPrintingStatus() = 0;
    virtual void sendResumeStatus() = 0;
    virtual void sendPauseStatus() = 0;
    virtual void sendCancelStatus() = 0;
    virtual void sendCompleteStatus() = 0;
};

// The camera daemon.
class CameraControl {
public:
    virtual ~CameraControl() = default;
    virtual void startCamera() = 0;
    virtual void closeCamera() = 0;
};

// The installer side of the updater.
class UpdateControl {
public:
    virtual ~UpdateControl() = default;
    virtual void setControlVer(const QString& version) = 0;
    virtual int startControlUpdate() = 0;
    virtual void startUpdate() = 0;
};

// The hub's network, cloud and USB side. object() emits
// sig_printerUsbUp(QString,QString), sig_printerUsbDown(QString),
// sig_printeUsbError(), sig_printerQMCloudChange(bool),
// sig_printerPolarCloudChange(bool), sig_deletePolarPrinter(),
// sig_printerPolarConnectSt(Polar_Connect_State),
// sig_printerPolarPrintSt(Cloud_Print_State) and
// sig_printerCheckVersionOver(QString,int).
class PrinterNetworkSide {
public:
    virtual ~PrinterNetworkSide() = default;
    virtual QObject* object() = 0;
    virtual int initWifi() = 0;
    virtual int startNetMonitor() = 0;
    virtual int startHotPlug() = 0;
    virtual void setMulticastStatus(int connected) = 0;
    virtual void reportQMCloudStatus(const QString& printerStatus, const QString& fileName,
                                     const QString& jobStatus) = 0;
    virtual void reportStatus() = 0;
    virtual void setCloudOffline(int offline) = 0;
};

// Where the main window gets its services. Created objects belong to the
// caller; camera(), updater() and printerNetwork() are process-wide.
class MainWindowServices {
public:
    virtual ~MainWindowServices() = default;
    virtual LanCommandServer* createNetworkServer(const std::string& address, int port, bool binary) = 0;
    // The listener's signals: sig_printFile(QString), sig_fileError(int),
    // sig_printContinue(), sig_printPause(), sig_printAbort(), sig_connect(),
    // sig_disconnect(), sig_fileTransferStarted(),
    // sig_fileTransferProcessUpdated(int64_t,int64_t),
    // sig_fileTransferEnded(), sig_heatBeat().
    virtual QObject* createServerListener() = 0;
    virtual MakerCloudClient* createMakerCloud(const PrinterInfo_t& info, const std::string& cloudBaseUrl) = 0;
    virtual PolarCloudClient* createPolarClient() = 0;
    virtual CameraControl* camera() = 0;
    virtual UpdateControl* updater() = 0;
    virtual PrinterNetworkSide* printerNetwork() = 0;
    // Stops the workers of the process-wide services (the updater's check,
    // download and install) and joins them. The window calls it as it goes,
    // at the end of main, before exit handlers tear down the libraries those
    // workers use. A later updater() makes a new updater.
    virtual void endWorkers() {}
};

// The services of this build (see ServiceStandIns.cpp).
MainWindowServices* defaultMainWindowServices();
