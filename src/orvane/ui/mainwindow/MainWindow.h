// The shell of the touch UI: the scene with its rotated view, the root item,
// the status and tool bars, and the stack of screens between them. Screens are
// made by one factory from their WidgetType and switched only through
// slot_widgetChanged. The window is also the sink of remote print commands
// and of the printer's system events (serial trouble, USB disks, print end,
// power key, power-loss resume, update offers, maintenance reminder), and it
// runs the start-up of the whole system.
#pragma once
#include <cstdint>
#include <list>
#include <QObject>
#include <QPointer>
#include <QString>

#include "PopupTypes.h"
#include "PrinterTypes.h"
#include "RemoteServices.h"
#include "WidgetType.h"
#include "WindowPopups.h"
#include "qmsdk/HotPlug.h"

class BaseWidget;
class GraphicsScene;
class PopupItem;
class QGraphicsWidget;
class QObject;
class QThread;
class QTimer;
class StatusBar;
class ToolBar;
class WrappedTextItem;

// The periods of the window's timers, in milliseconds. Tests shorten them.
struct MainWindowIntervals {
    int heartbeatCheck = 1000;
    int uploadCheck = 1000;
    int usbCheck = 1000;
    int statusReport = 10000;
    int shutdownCountdown = 300000;
    int maintenanceReminder = 86400000;
    int airFilter = 600000;
    int popupHold = 5000;
};

class MainWindow : public QObject {
    Q_OBJECT
public:
    explicit MainWindow(MainWindowServices* services = nullptr);
    ~MainWindow() override;

    void start();
    int initialize(bool scannerFound, QString scannerDevice);
    void showFirstScreen();
    void startNetworkServer();
    void startQMCloud();
    void startPolarCloud();

    BaseWidget* createWidget(WidgetType type, QString data, BaseWidget* top);
    BaseWidget* findWidget(WidgetType type);
    void reshowWidget(BaseWidget* widget);
    void updateBackground(WidgetType type);
    void updateToolBar(WidgetType type);

    void slideScreens(QObject* outgoing, QObject* incoming);
    void notifyHotplug(qmsdk::HotPlug::DeviceType type, std::string dev, qmsdk::DeviceEvent event);
    void scanUsbDisks();
    void maintenanceTip();
    void showTip(QString text);

    // Read access for tests and tools.
    GraphicsScene* scene() const { return m_scene; }
    QGraphicsWidget* rootItem() const { return m_root; }
    ToolBar* toolBar() const { return m_toolBar; }
    StatusBar* statusBar() const { return m_statusBar; }
    // The line on the status bar that says the board does not answer.
    WrappedTextItem* boardBanner() const { return m_boardBanner; }
    const std::list<BaseWidget*>& screenStack() const { return m_stack; }
    BaseWidget* currentWidget() const { return m_currentWidget; }
    PopupItem* currentPopup() const;
    bool shutdownCountdownRunning() const { return m_printEndShutDown; }
    bool resumeQuestionOpen() const;
    bool shutdownQuestionOpen() const;
    bool maintenanceReminderOpen() const;
    QString usbDevicePath() const { return m_usbDevPath; }
    QTimer* heartbeatTimer() const { return m_heartBeatTimer; }
    QTimer* uploadTimer() const { return m_sendFileTimer; }
    QTimer* usbTimer() const { return m_usbTimer; }
    QTimer* shutdownTimer() const { return m_shutDownTimer; }
    QTimer* maintenanceTimer() const { return m_maintenanceTimer; }
    QTimer* statusReportTimer() const { return m_updateStatusTimer; }
    QObject* serverListener() const { return m_listener; }
    void setIntervals(const MainWindowIntervals& intervals) { m_intervals = intervals; }

signals:
    void sig_hotplugStatusChanged(qmsdk::HotPlug::DeviceType type, std::string dev, qmsdk::DeviceEvent event);

public slots:
    // Screens and stack.
    void slot_widgetChanged(WidgetType type, QString data);
    void slot_toolbarchanged(bool st);
    void slot_mousePress(int x, int y);
    void slot_mouseRelease(int x, int y);

    // The main window's popups.
    void slot_popUpItmeShow(PopupType type, QString title, QString text);
    void slot_closePopUpItem(PopupCloseType type, int num, QString text);
    void slot_popUpItmeDelete(quint64 request);
    void slot_closePopTimeOut();
    void slot_cloudDownloadProgressShow(QString title, QString text);
    void slot_cloudDownloadProgressClose();
    void slot_cloudDownloadErrorDialogShow(QString title, QString text);
    void slot_closeCloudErrorDialog(PopupCloseType type, int num, QString str);
    // A popup of the window's own that needs no more than to go when closed.
    void slot_dropAnsweredPopup(PopupCloseType type, int num, QString str);
    // A screen that asked for popups went.
    void slot_screenGone(QObject* screen);

    // Start-up.
    void slot_printListInitialized();

    // Remote commands and watchdogs.
    void slot_printFile(QString fileName);
    void slot_printPause();
    void slot_printContinue();
    void slot_printAbort();
    void slot_deviceConnected();
    void slot_deviceDisconnected();
    void slot_heatBeat();
    void slot_fileTransferStarted();
    void slot_fileTransferProgressUpdated(int64_t currentSize, int64_t fileSize);
    void slot_fileTransferEnded();
    void slot_fileError(int text);
    void slot_printerSerailAbort(int kind, bool abnormal);
    void slot_printerBoardLost(int why);
    void slot_printerBoardBack();
    void slot_printerWorkEnded(int why);
    void slot_printerHeatingRefused(bool atFault);
    void slot_printerHeatersFine();
    void slot_printerTargetBeyondLimit(int module, double target, int limit);
    void slot_printerUsbUp(QString dev, QString mountDir);
    void slot_printerUsbDown(QString dev);
    void slot_printeUsbError();
    void slot_printerPreheatingTimeOut(TemperatureModule module);
    void slot_powerLossNotice(int notice);
    void slot_usbDiskDetected(QString dev, QString mountdir);
    void slot_checkHeartBeat();
    void slot_checkSendFile();
    void slot_timerOut();
    void slot_checkSerailRestored();

    // Print end, shutdown, updates, reminders, clouds.
    void slot_printerShutDownStatus();
    void slot_printerPrintContinue();
    void slot_printerQMCloudChange(bool st);
    void slot_printerPrintEnd(int abort, int time);
    void slot_printerPolarCloudChange(bool st);
    void slot_deletePolarPrinter();
    void slot_printerPolarConnectSt(Polar_Connect_State st);
    void slot_polarPrintSt(Cloud_Print_State state);
    void slot_printerQMCloudStatus(QString printerSt, QString fileName, QString jobStatus);
    void slot_checkUpdateOver(QString text, int result);
    void slot_cloudRegisterSuccess(bool st);
    void slot_updateStatusEnable(bool en);
    void slot_openCamera();
    void slot_closeCamera();
    void slot_polarConnectSt();
    void slot_polarError();
    void slot_sureToPrintContinue(PopupCloseType type, int num, QString text);
    void slot_printOver(PopupCloseType type, int num, QString text);
    void slot_printOverContinue(PopupCloseType type, int num, QString text);
    void slot_cancelShutDown(PopupCloseType type, int num, QString text);
    void slot_sureToShutDown(PopupCloseType type, int num, QString text);
    void slot_whetherToUpgrade(PopupCloseType type, int num, QString text);
    void slot_maintenace(PopupCloseType type, int num, QString text);
    void slot_updateStatus();
    void slot_shutDown();
    void slot_boardStillForPowerOff(quint64 ticket, bool still);
    void slot_printerStatusChanged(MyPrinterStatus status, MyPrinterStatus preStatus);
    void slot_printerShutDownCleared();
    void slot_maintenanceTimeOut();
    void slot_closeAirFilter();

private:
    // A popup of the owner's, of its kind, its answer going to the given slot.
    PopupItem* holdPopup(PopupOwner owner, PopupKind kind, PopupType type, const QString& title, const QString& text,
                         const char* answerSlot);
    // The answered popup (the sender of the answer) goes, and only it.
    void dropAnswered();
    // The owner's open popup goes (it closes its own).
    void closeOwn(PopupOwner owner);
    // A message of the window's own: a popup of its own, read in turn.
    void showNews(const QString& title, const QString& text);
    // What a heater fault found, and what became of the work (a HeaterFaultText::Work).
    QString heaterFaultTold(int work) const;
    // The board's state, told in the board's one popup.
    void showBoardState(PopupType type, const QString& title, const QString& text);
    void heaterNews(const QString& text, bool verdict);
    // Shows on the status bar, in the machine name's place, whether the board
    // does not answer (a verdict of silence or a lost link stands).
    void showBoardStanding();
    // Ends the automatic shutdown's countdown and takes its popup away.
    void cancelShutdownCountdown(const char* why);
    void showChosen(BaseWidget* widget);
    static bool isFullScreen(WidgetType type);

    int m_pressX = 0, m_pressY = 0, m_releaseX = 0, m_releaseY = 0;
    int m_heartBeatCount = 0;
    int m_lastHeartBeat = -1;
    int m_missedHeartBeats = 0;
    int m_sendFileStall = 0;
    int64_t m_fileSize = 0;
    int64_t m_fileReceived = 0;
    int64_t m_fileLastSeen = 0;
    QString m_uploadFile; // the watched upload's partial file, named at its start
    QPointer<PopupItem> m_fileErrorPopup; // the one "File Error" popup, while shown
    bool m_printEndShutDown = false;
    // The countdown's end asked the board whether it stands still: that
    // asking's ticket, answered by Printer::sig_boardStill (0: none asked).
    quint64 m_powerOffStillTicket = 0;
    // The power key's question was answered and the board has not yet
    // reported the key released: its reports until then were made before
    // the answer reached it.
    bool m_powerKeyAnswered = false;
    // An update offer found while the resume question waited: made once the
    // question is answered and the printer is free (empty: none waits).
    QString m_waitingUpdateOffer;
    void askWhatWaitedForTheResume();
    // The maintenance reminder of the start, put off while the resume
    // question waits: asked once the question is answered and the printer
    // is free.
    bool m_maintenanceWaits = false;
    QString m_usbDevPath;

    MainWindowServices* m_services;
    MainWindowIntervals m_intervals;
    GraphicsScene* m_scene = nullptr;
    QGraphicsWidget* m_root = nullptr;
    ToolBar* m_toolBar = nullptr;
    StatusBar* m_statusBar = nullptr;
    WrappedTextItem* m_boardBanner = nullptr;
    std::list<BaseWidget*> m_stack;
    BaseWidget* m_currentWidget = nullptr;
    LanCommandServer* m_server = nullptr;
    QObject* m_listener = nullptr;
    // The window's popups, each with its owner and kind.
    WindowPopups m_popups;
    bool m_transferActive = false;
    MakerCloudClient* m_qmCloud = nullptr;
    QThread* m_qmCloudThread = nullptr;
    PolarCloudClient* m_polar = nullptr;
    QThread* m_polarThread = nullptr;

    QTimer* m_shutDownTimer = nullptr;
    QTimer* m_heartBeatTimer = nullptr;
    QTimer* m_sendFileTimer = nullptr;
    QTimer* m_updateStatusTimer = nullptr;
    QTimer* m_popupHoldTimer = nullptr;
    QTimer* m_usbTimer = nullptr;
    QTimer* m_maintenanceTimer = nullptr;
};
