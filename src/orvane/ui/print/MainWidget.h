// The print status (home) screen, WidgetType 0: the one place where a job
// that prints a file is created. Opened on the full path of a print file, it
// takes the printer out of idle, reads the file's head, homes and checks the
// position (or, for an interrupted job, resumes from its record), and then
// runs a PrintWork in a worker thread of its own. While the job runs it shows
// progress, times, layers and temperatures, offers pause, resume,
// temperature changes and abort (its three public operations are also the
// route of remote commands), watches the filament sensor, reports every job
// transition to the clouds, and closes the job when PrintWork reports its
// end. When its job ends it leaves the machine in a defined state at once
// (not in its destructor, which runs when a next job may own the printer).
#pragma once
#include <functional>
#include <QString>
#include <QThread>

#include "BaseWidget.h"
#include "GxFile.h"
#include "PopupTypes.h"
#include "PrintFileHead.h"
#include "PrintScreenControl.h"
#include "PrinterTypes.h"
#include "StoreFiles.h"

class HeatingProgressItem;
struct JobFailure;
class ImageItem;
class PrintProgressBar;
class PrintWork;
class QTimer;
class TextItem;

class MainWidget : public BaseWidget, public PrintScreenControl {
    Q_OBJECT
public:
    MainWidget(QString fileName, QGraphicsItem* parent = nullptr);
    ~MainWidget() override;

    void refresh() override;

    // Remote and on-screen job control.
    void printPause() override;
    void printContinue() override;
    void printAbort() override;

    // The print screen's head reader: material and the three temperatures
    // into head, the layer count as the result (0 when the file cannot be
    // opened or has no count within its first 100 lines).
    static int parseFileHead(const QString& path, JobHead& head);

    // Read access for tests.
    QString fileName() const { return m_fileName; }
    const JobHead& jobHead() const { return m_head; }
    int layerCount() const { return m_layerCount; }
    PrintWork* printWork() const { return m_printWork; }
    TextItem* statusText() const { return m_statusText; }
    TextItem* fileNameText() const { return m_fileNameText; }
    TextItem* percentText() const { return m_percentText; }
    TextItem* timeText() const { return m_timeText; }
    TextItem* filamentText() const { return m_filamentText; }
    TextItem* layerText() const { return m_layerText; }
    ImageItem* infoButton() const { return m_infoButton; }
    ImageItem* abortButton() const { return m_abortButton; }
    ImageItem* pauseButton() const { return m_pauseButton; }
    HeatingProgressItem* extruderRing() const { return m_extruderRing; }
    HeatingProgressItem* platformRing() const { return m_platformRing; }

public slots:
    void slot_buttonClicked();
    void slot_printAbortConformed(PopupCloseType type, int num, QString text);
    void slot_creatorPrintWork();
    // A resume's file is compared with its record off the GUI thread first
    // (the whole file is read); the job then goes on in slot_returnHome.
    void slot_checkResume();
    // What the board holds, asked before an abort-quit resume heats or
    // moves anything (askBoardBeforeResume).
    void slot_boardHolding(quint64 ticket, qint64 line, bool runout, bool answered);
    void slot_runoutAnswered(PopupCloseType type, int num, QString text);
    void slot_returnHome();
    void slot_homingDone(quint64 ticket, bool done);
    void slot_getCurAxisCoordinate(QString st);
    void slot_adjustTempR(PopupCloseType type, int num, QString text);
    void slot_adjustTempP(PopupCloseType type, int num, QString text);
    void slot_startPrint();
    void slot_printWorkDelete(int value, QString zPos);
    void slot_printWorkError(int err, QString text);
    void slot_printEndHome();
    void slot_printerTemperatureChanged(TemperatureModule type, int temp, int target);
    void slot_printerStatusChanged(MyPrinterStatus status, MyPrinterStatus preStatus);
    // The hub's board-lost news: the screen says so instead of "Printing".
    void slot_printerBoardLost(int why);
    void slot_printerBoardAnswering(bool answering);
    void slot_printProgressChanged(int percent);
    void slot_showPrintTime();
    void slot_prinerCurrLayer(int layer, int totalLayer);
    void slot_checkFilament(QString filamentStr);
    void slot_stopExtruderTemp();
    void slot_checkTemp();
    // The job reads its history copy from now on: its file is free again.
    void slot_fileFiled();

private:
    void initUi();
    void initConnections();
    void loadJobInfo();
    void startHoming();
    // What a resume's check found: 0, or the PowerLoss* problem that keeps
    // it from resuming; for PowerLossPastEnd the record's line and the
    // file's print lines too.
    struct ResumeFinding {
        int problem = 0;
        qint64 line = 0;
        qint64 lines = 0;
    };
    std::function<ResumeFinding()> resumeCheck() const;
    void resumeChecked(bool abortQuit, const ResumeFinding& found);
    void refuseUnfoundResume(const ResumeFinding& found);
    void refuseAbortQuitFile(const ResumeFinding& found);
    void askBoardBeforeResume();
    static JobFailure pastEndFailure(const ResumeFinding& found);
    void clearJobPictures();
    void askAbort();
    void abortPrinting();
    void startPauseCooling();
    void leaveScreen();
    void endJob();
    void askTemperature(HeatingProgressItem* ring, int target, int kind, const char* answerSlot);
    void setPauseButton(const QString& pixmap, bool enabled);
    // The share of the job done, as the language writes a percentage.
    static QString progressText(int percent);
    // A heater's ring: its reading against its target, or no reading while
    // the board does not answer.
    void showHeater(HeatingProgressItem* ring, int current, int target);
    void setTarget(int module, int value);
    bool isGxJob() const;

    QString m_fileName;
    // The file is this job's from its acceptance (the screen's making) until
    // the job has filed its history copy: no road replaces it meanwhile.
    JobFileHold m_fileKept;
    JobHead m_head;
    int m_layerCount = 0;
    GxHeaderInfo m_gxHeader;
    int m_elapsed = 0;
    int m_runoutCount = 0;
    bool m_runoutLatch = false;
    bool m_runoutFlag = false;
    bool m_abortedWithJob = false;
    quint64 m_homing = 0; // this job's homing
    quint64 m_boardHolding = 0; // the asking of what the board holds
    quint64 m_homingLossesBefore = 0; // the board watch's losses as the homing began
    bool m_jobEnded = false; // endJob ran: nothing of this job acts any more
    // The file was refused before the job began: the records of the job
    // before stay as they are.
    bool m_refusedBeforeStart = false;
    PrintWork* m_printWork = nullptr;
    QThread m_workThread;
    QTimer* m_buildTimer = nullptr;
    QTimer* m_coolingTimer = nullptr;

    TextItem* m_statusText = nullptr;
    TextItem* m_fileNameText = nullptr;
    ImageItem* m_infoButton = nullptr;
    ImageItem* m_abortButton = nullptr;
    ImageItem* m_thumbnail = nullptr;
    ImageItem* m_pauseButton = nullptr;
    TextItem* m_percentText = nullptr;
    TextItem* m_timeText = nullptr;
    PrintProgressBar* m_progressBar = nullptr;
    ImageItem* m_extruderIcon = nullptr;
    ImageItem* m_platformIcon = nullptr;
    HeatingProgressItem* m_extruderRing = nullptr;
    HeatingProgressItem* m_platformRing = nullptr;
    ImageItem* m_filamentIcon = nullptr;
    TextItem* m_filamentText = nullptr;
    ImageItem* m_layerIcon = nullptr;
    TextItem* m_layerText = nullptr;
};
