// The printer hub: the one object between the screens and remote services
// and the motion board. It owns the serial link and the monitors, offers the
// three command paths to the board (immediate "CX", ready-line paced "HC",
// queued queries), holds the printer status, motion mode and job flags that
// the print loop runs on, and re-emits the monitors' news as its own signals.
// It wires two rooms of their own: the board watch (BoardWatch, the verdict
// on the board's health) and the heaters (Heaters, the wanted targets, their
// compare, the fault hold and the preheat's auto-off).
//
// The hub lives in the GUI thread but its job flags are written by the GUI
// thread and read by the print worker and the poller (and the other way
// round), so every flag is an atomic and every text member is guarded by
// m_textMutex; readers get copies.
#pragma once
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <memory>
#include <QMutex>
#include <QObject>
#include <QString>

#include "HotPlug.h"
#include "JobPhases.h"
#include "PrinterTypes.h"
#include "PrinterWords.h"
#include "RemoteServices.h"
#include "ResumeControl.h"
#include "WifiTypes.h"

class QFile;
class QTimer;
class BoardWatch;
class Comm;
class CommandedStates;
class Heaters;
class PrinterMonitor;
class PrinterHeartMonitor;
class TaskThread;
class Wifi;
class PrinterNetMonitor;
namespace FILESNAMESPACE { struct PowerOffRecord; struct AbortQuitRecord; }

// The hub is also the main window's network side (PrinterNetwork.cpp): it
// owns the Wi-Fi object, the scan runner and the USB watcher, and relays
// their news and the clouds' states as its own signals.
class Printer : public QObject, public PrinterWords, public ResumeControl, public PrinterNetworkSide {
    Q_OBJECT
public:
    Printer();
    ~Printer() override;

    // Start-up: heartbeat, serial link, status poller. Result of the link's
    // initialisation (0). Once: a later call leaves the running ones alone.
    int startMonitors();

    // Command paths to the board.
    int sendCmd(const QString& command);   // "CX " line, written at once
    int sendHcCmd(const QString& command); // "HC " line, paced by the ready line
    // A job's own line (its worker thread): as sendHcCmd, and not written
    // once cancel holds (-1).
    int sendJobLine(const QString& command, const std::function<bool()>& cancel);
    int queryCmd(const QString& command, bool clearFirst = false);
    // Asks the board where the head is (M114), through the link's own
    // questions from a thread of its own, again every second until it has
    // said so (sig_printerxyzCoordinate): a late answer belongs to its own
    // asking, and a screen that asked once would otherwise show a place the
    // head has left, or nothing, for ever. A newer asking takes over.
    // GUI thread.
    void askPosition();
    // Asks where the head is once the board has taken every line written so
    // far and stands still (GUI thread): a thread of its own waits for the
    // board to hold nothing, then asks M114 (asked again each second until
    // answered; a late answer still belongs to its own asking), so the
    // answer describes the board after those moves, never before.
    // sig_positionAfterMoves(ticket, answer) comes with the answer, or with
    // an empty one when a stop, a newer asking or the link's end came first.
    quint64 askPositionAfterMoves();
    // What a start after the program's death finds the board holding, asked
    // before anything of the job heats or moves (GUI thread): once the board
    // has run what it held and stands still, the last line it started (M39)
    // and its filament sensor (M134). sig_boardHolding(ticket, line, runout,
    // answered) comes with them (line -1: it did not say), answered false
    // when a stop, a newer asking or the link's end came first.
    quint64 askBoardHolding();
    // The board's line a start learned that way, for the abort-quit resume's
    // landing (-1: none learned; the job asks the board itself).
    void setQuitBoardLine(qint64 line) { m_quitBoardLine.store(line); }
    qint64 quitBoardLine() const { return m_quitBoardLine.load(); }
    // The head goes up clear of the part by a relative move, wherever it
    // stands: a board that kept its homing may hold it just over the part,
    // and one that restarted knows no place to go to.
    void liftClear();
    // See Comm::setWirePacing (benchmarks of the loop alone).
    void setWirePacing(bool on);
    void homeAll();
    // Homes all axes for a screen that waits for that homing (GUI thread), as the start of a
    // work of its own (beginWork): the probe goes off
    // (M142) and a G28 goes; a thread of its own follows it, and sig_ownHomingDone(ticket, done)
    // comes once the board has executed all it holds (asked after the G28) with no loss heard
    // (boardInterruptions) between the G28's sending and that answer. A G28 a loss may have
    // dropped goes again (three at most). done is false when the G28 never went (a stop dropped
    // it, the link closed), a later homing took over, or every G28 met a loss. A homing done
    // is what the board watch believes of the board from then on (boardHomed). The returned
    // ticket names this homing.
    quint64 homeAndReport();
    // Asks the board until it holds nothing and stands still ("M120" answers
    // "E"): true then. Each question goes after every line the caller has
    // written, so no answer from before them counts. False when stop holds
    // first or the link stops.
    static bool waitBoardStill(Comm& comm, const std::function<bool()>& stop);
    // The same once the lines queued for the paced sender so far have gone:
    // a still from after every line this program sent (false on a stop, or
    // when the link stops or closes with lines still queued).
    static bool waitStillAfterLines(Comm& comm, const std::function<bool()>& stop);
    // Waits until every question written so far is answered or known to
    // have gone into a silence (a dropped one is known only once a later
    // answer passes it): the number of the last of them, or 0 when stop
    // holds first. Lines sent after the question owed first before them
    // went into a silence when Comm::silentBetween(that one, this) says so.
    static quint64 settleQuestions(Comm& comm, const std::function<bool()>& stop);
    // Asks on a thread of its own whether the board, once every line sent so
    // far has gone, holds nothing and stands still: sig_boardStill(ticket,
    // true) then, or (ticket, false) when a stop, a newer asking or the
    // link's end came first. For a decision the GUI thread must not wait on.
    quint64 askBoardStill();
    void setBuildVolume(const QString& x, const QString& y, const QString& z);
    void setBoxFan(bool on);
    int closeSerial();
    int openSerial();
    void rebootLater();
    // The serial link itself (tests shrink its limits before startMonitors).
    Comm* link() const { return m_comm.get(); }

    // The board's health, watched in one place (BoardWatch): the link's reports
    // (a re-open that gave up, the silence limit, answers back), a job's line
    // that could not be delivered, and a restart's own evidence (its "start"
    // report, its line back to 0). Every job and screen hears of it
    // through sig_printerBoardLost / sig_printerBoardBack.
    enum BoardLoss {
        BoardFine = 0,
        BoardLinkLost = 1,  // lines cannot be delivered; a job holds its line
        BoardSilent = 2,    // no answer within the link's silence limit
        BoardRestarted = 3, // the board's state went back to power-on
        BoardUnsure = 4,    // after a lost link the board's last line does not tell what it has
        BoardFault = 5,     // it reports what cannot be: a heater reading that is no number or out
                            // of the sensor's range, an "Error:" line, or no temperature at all
    };
    // What a heater fault (BoardFault) found, to say which heater did what.
    enum HeaterFault {
        HeaterReadingsUnfit = 0, // readings that cannot be, an "Error:" line, no temperature
        HeaterDidNotHeat = 1,    // short of its target, it stopped rising or took too long
        HeaterLostHold = 2,      // it fell far from the target it had reached
        HeaterTooHot = 3,        // far above its target and not falling, or above its limit
    };
    // The last heater fault's finding, and its heater (0 extruder, 2
    // platform; -1 for none). Any thread.
    int heaterFault(int* module) const;
    // The heaters' rising watch: the period in which a heater short of its
    // target must gain, and the time it has to reach it (tests shorten both).
    void setHeatWatch(int periodMs, int limitMs);
    // From any thread. A silent or restarted board ends a running job as
    // failed (abort, stop) and keeps its resume records; running or not,
    // the heaters go off.
    void reportBoardLost(int why);
    void reportBoardBack();
    // What the board's answers must be, as the link delivered them, watched
    // whatever the printer does: a board that leaves holdQueries queries in
    // a row unanswered (each waited for the link's own limit) holds running
    // work as a lost link does, and is silent at failQueries (work that runs
    // fails, idle or not the heaters go to 0); a board that answers other
    // queries but leaves temperatureQueries temperature queries in a row
    // unanswered is at fault. Tests shrink them.
    void setBoardWatch(int holdQueries, int failQueries, int temperatureQueries);
    // The last line the board said (M39) it started during this job; -1
    // when it has said none.
    qint64 boardLine() const;
    int boardLoss() const;
    // Whether the board answers now (BoardWatch::answering): false while it
    // leaves queries unanswered as long as running work would hold for it, or
    // a lost link or silence stands; its last readings are no readings then.
    // Changes come as sig_printerBoardAnswering. Any thread.
    bool boardAnswers() const;
    // The board watch's count of losses heard (BoardWatch::interruptions); any thread.
    quint64 boardInterruptions() const;
    // Whether the job that ran last was ended by the loss of the board: its
    // resume records (power-loss record, abortQuit, Z offset) stay as they
    // are. Cleared with the next job's abort request.
    bool jobLostBoard() const { return m_jobLostBoard.load(); }
    // The job printed its file whole and parks the head: a verdict now cuts
    // its park, not its print. Set and cleared by the job.
    void setJobParks(bool parks) { m_jobParks.store(parks); }
    bool jobParks() const { return m_jobParks.load(); }
    // The last verdict cut a job's park: the job's end tells it, in the words
    // of the verdict's kind, and the window does not tell it again. Set by
    // the board watch with each verdict.
    bool verdictCutPark() const { return m_verdictCutPark.load(); }
    // Why the job that ran last failed on its file (it could not be read, it
    // ended before its counted lines, changed under the job, held bytes that
    // are not text, or its resume record named a line past its end), in the
    // operator's language; empty when it did not. Such a job keeps its resume
    // records as a job that lost its board does. Cleared with the next job's
    // abort request.
    QString jobFileFailure() const;
    // Whether the job that ran last keeps its resume records (power-loss
    // record, abortQuit, Z offset): it lost its board or failed on its file.
    bool jobKeepsRecords() const { return jobLostBoard() || m_jobFileFailed.load(); }
    // The abortQuit record could not be written, not even in place, and is
    // gone: the operator hears it once per job (sig_powerLossNotice).
    void resumeRecordFailed();

    // Status and motion mode.
    void setStatus(int status);
    int status() const { return m_status.load(); }
    void setMotionMode(int mode);
    int motionMode() const { return m_motionMode.load(); }
    bool isIdle() const { return status() < 2; }
    bool isPreparing() const { return status() == 2; }
    bool isPrinting() const { return status() == 4; }
    bool isPausing() const { return status() == 5; }
    bool isPaused() const { return status() == 6; }
    bool isStatusNine() const { return status() == 9; }
    bool isCalibrating() const { return status() == 10; }
    void setMovingFlags(bool moving);
    bool isMoving() const { return m_movingFlag.load(); }
    bool motionBufferReady() const { return m_motionBufFlag.load(); }

    // Job control.
    void pausePrint();
    void continuePrint();
    // The running job's phase (JobPhases.h), moved on by the job's own roads
    // (the print screen, PrintWork, the print loop) and read by the asks.
    JobPhase jobPhase() const;
    void setJobPhase(JobPhase phase);
    // A pause or a resume asked of the running job, whichever road asks (the
    // screen, the LAN, a cloud): taken, held until the job's phase allows it,
    // or refused, the reason (the log's words) in *reason. The one way in
    // for an ask: the table decides, nothing else.
    AskAnswer askPause(const char** reason = nullptr);
    AskAnswer askResume(const char** reason = nullptr);
    // The job ended: no ask of it outlives it (its pause, a held ask, a
    // resume asked on the way), nor holds the link for the next work.
    void endJobAsks();
    // The answer an ask would get now, nothing done.
    AskVerdict answerNow(JobAsk ask) const;
    void stopPrint();
    void abortPrint();
    void endFilamentChange();
    void resetPrintState();
    void setAbortQuitFlag(bool on) override;
    // A job that ends keeping its records: the abortQuit record keeps its
    // job's file and line but says it ended (AbortFlag OFF), so only a
    // resume the operator asks for takes it up; the next job is not its
    // resume.
    void leaveAbortQuitRecord();
    void readAbortQuitState(QString& abortFlag, QString& lineNum, QString& fileName) override;
    // Whether the abortQuit record names the job that was running when the
    // program ended: its job number is the configuration's JobNumber (a
    // record without one, of an older program, must name the cut job of the
    // power-loss protection).
    bool abortQuitRecordIsTheLastJob() override;
    // A record of another job is never resumed: it stays as it is until the
    // next job, and the operator hears why (sig_powerLossNotice, once the
    // event loop runs, so that the start-up's window hears it).
    void refuseAbortQuitResume() override;
    // How a job of path starts (startJob).
    struct JobStart {
        int number = -1;  // the job's number; -1: it does not start
        int resume = 0;   // 1 the granted power-loss resume, 0 a new job, -1 the grant refused
        QString line;     // a power-loss resume's recorded line, and its speed
        QString speed;
        QString why;      // a number that could not be saved: the system's words
        // The file does not hold what the resumed record names (the resume
        // was refused), or no longer what it held as the job was accepted.
        bool contentDiffers = false;
        bool contentChanged = false;
        // A resume's filament: the line of the resumed job through which its
        // filament is counted already (0: none, a job the power killed);
        // -1: not known (a record of an older program), counted from the
        // resumed line on.
        qint64 filamentCounted = 0;
    };
    // A job of path (the printer's form) is given its identity as it starts,
    // before anything of it heats or moves: the next job number, and both
    // records naming the number, the file, its content and the line a
    // resume starts from (quit is the abortQuit record the job keeps: its
    // LineNum is the caller's, the rest is set here). Each record is one
    // replacement carrying all of them; the records go before the number is
    // stored, so a cut at any moment leaves either the last job's records
    // whole or this job's records ahead of the stored number, which the
    // start-up takes as the last job's (recordIsTheLastJob). A number that
    // cannot be saved starts nothing and puts the records back. The granted
    // resume (takePowerOffResume) is decided first; one whose file does not
    // hold the record's content is refused.
    // The job keeps what it was given until it ends (endJobStart): a second
    // call for the same file (the print loop's, after the job's own at its
    // acceptance) gets the same answer and record, and writes nothing.
    // quit comes in as read from storage: an abort-quit resume of another
    // file, or of a file that holds another content, is none (its line is
    // not kept).
    JobStart startJob(const QString& path, const QString& content, FILESNAMESPACE::AbortQuitRecord& quit);
    // The started job (or the job that was refused) has ended.
    void endJobStart();
    // The maker cloud's ID of the job accepted last (its records carry it
    // from its start; a resume keeps it), until the next job is accepted:
    // the cloud's reports of that job, from its first to its end, name it.
    // Empty for a job not of the cloud.
    QString lastJobCloudId() const;
    // The job on path (a host-mapped printer path) is accepted: its cloud
    // ID is the one its start will give it (the resumed record's, or the one
    // the maker cloud gave for its file), named in its reports from now on.
    void prepareJobCloudId(const QString& path);
    // Whether the job started last resumes a record (power-loss or
    // abort-quit): it prints over the part, so nothing levels first.
    bool startedJobResumes() const;
    // Whether a record's job number names the last job: the stored number,
    // or the one after it (a start cut between its records and its number).
    bool recordIsTheLastJob(const QString& recordNumber) const;
    bool abortQuitFlag() const { return m_abortQuitFlag.load(); }
    bool pauseFlag() const { return m_pauseFlag.load(); }
    // Each work on the machine (a job, a levelling run, a calibration, a
    // homing) carries its own stop: a stop raised for one work never stops
    // the next, and a work that has ended stays stopped for its own threads.
    // beginWork starts a new work, its stop down, and returns its number; a
    // thread that works for it says so once (adoptWork) and from then on
    // asks and raises that work's stop, whatever work comes after it. Any
    // other thread (the GUI thread, the link's reader, the board watch) asks
    // and raises the stop of the work begun last. Any thread.
    quint64 beginWork();
    void adoptWork(quint64 work);
    // The stop of that work: raised, or a later work has begun.
    bool workStopped(quint64 work) const;
    void stopWork(quint64 work);
    // The stop of the calling thread's work (see adoptWork).
    bool abortFlag() const;
    // A new job starts as a work of its own (beginWork; its number is
    // returned), before the job's thread starts, so that a stop asked for
    // once it runs is never lost and none of an earlier work stops it.
    // A board that restarted, or whose lines a job could not account for,
    // was heard of; the new job watches afresh.
    quint64 clearAbortRequest();
    // Whether the board has been homed since it last started, as far as the
    // program knows (the board watch's belief: no homing proven in this run
    // of the program, or a loss heard since, is no homing). GUI thread or any.
    bool boardHomed() const;
    bool userPause() const { return m_userPause.load(); }
    bool printEnded() const { return m_printEnded.load(); }
    bool serialAbnormal() const { return m_serialAbnormal.load(); }
    bool reheatOnResume() const { return m_reheatOnResume.load(); }
    bool endGcodeFlag() const { return m_endGcodeFlag.load(); }

    void setPrintFileName(const QString& name);
    QString printFileName() const;
    void setPrintProgress(int perMille);
    int printProgress() const { return m_printProgress.load(); }
    void setPrintEnded(bool ended);
    void setReheatOnResume(bool on);
    void setUserPause(bool on);
    void setSerialAbnormal(bool on);
    void setTransferFileName(const QString& name);
    QString transferFileName() const;
    void setHighDiff(float diff);
    void highDiff(float* diff) const;
    void setDataFreeBytes(qint64 bytes);
    qint64 dataFreeBytes() const { return m_dataFreeBytes.load(); }
    void setStorageFreeBytes(qint64 bytes);
    qint64 storageFreeBytes() const { return m_storageFreeBytes.load(); }
    void markPrintStartTime();
    int printStartTime() const { return m_printStartTime.load(); }
    void setPresetTemperature(int module, int temperature);
    int presetTemperature(int module) const;
    void clearPresetTemperatures();
    void setPrintJobValue(int value);
    void setPrintJobFlag(bool flag);
    void setChangeFilamentCmd(const QString& command);
    QString pauseRow() const;
    QString position() const;

    // The poller's last values.
    int currentTemperature(int module) const;
    int targetTemperature(int module) const;
    QString filamentStatus() const;
    QString fanStatus() const;

    static QString filamentName(int type);
    int playSound(int kind);

    // Notifications on behalf of the screens and the print job.
    void notifyPrintEnd(int a, int b);
    void notifyPrintingGFileTime(int seconds);
    void notifyPrintingSnap(const QString& path, int count);
    void notifyPrintingVideo(const QString& path);
    void notifyPrintFileInfo(float a, float b, bool c, int d);
    // The printer and job state for the maker cloud ("busy"/"ready", file,
    // job state or empty), relayed as sig_printerQMCloudStatus.
    void reportQMCloudStatus(const QString& printerState, const QString& fileName, const QString& jobState) override;

    // The machine name, the hotspot and the cloud switches, on behalf of the
    // settings screens (PrinterSettings.cpp).
    void notifyDeletePolarPrinter();
    void notifyPolarCloudChange(bool on);

    // Network, clouds and USB (PrinterNetwork.cpp). Start-up order:
    // initWifi, startNetMonitor, startHotPlug.
    QObject* object() override { return this; }
    int initWifi() override;
    int startNetMonitor() override;
    int startHotPlug() override;
    void setMulticastStatus(int connected) override;
    void reportStatus() override;
    void setCloudOffline(int offline) override;
    int cloudOffline() const { return m_cloudOffline.load(); }
    // Station only when Config's WifiFlag is on and WifiApFlag off; the
    // hotspot only the other way round. A hotspot that the Wi-Fi object
    // could not start is told by sig_printerWifiApConnect(false).
    void wifiStaStart();
    void wifiApStart();
    void wifiStaStop();
    void wifiApStop();
    void wifiEnableNetworks();
    // Joins a network: 0, or Wifi::addNetwork's error (-1 station off, -2
    // a name or passphrase no access point could have, -3 wpa_cli failed).
    int wifiConnect(const QString& ssid, const QString& password);
    void wifiRemoveNetwork(const QString& ssid);
    void setWifiScanQuit(bool quit);
    // One scan at a time; the list arrives by sig_wifiScanResult.
    void startWifiScan();
    bool wifiScanRunning() const { return m_scanThread != nullptr; }
    std::list<wifi_ap_t> scanWifiList();
    void currentWifiSsid(QString& ssid);
    // The network the station is associated with now (the CURRENT row of
    // its list), empty when none: unlike the name last asked for, never a
    // network that failed or was forgotten.
    QString associatedWifiSsid();
    Wifi* wifi() const { return m_wifi; }
    PrinterNetMonitor* netMonitor() const { return m_netMonitor; }
    void notifyQMCloudChange(bool on);
    void setPolarConnectState(Polar_Connect_State state);
    void setPolarPrintState(Cloud_Print_State state);
    Polar_Connect_State polarConnectState() const { return m_polarConnectState.load(); }
    Cloud_Print_State polarPrintState() const { return m_polarPrintState.load(); }
    void showEthIcon(bool show);
    void setCableInserted(const QString& interface, bool inserted);
    // Whether the Wi-Fi station is connected (set by the network side).
    void setWifiConnected(bool connected) { m_wifiConnected.store(connected); }
    bool wifiConnected() const { return m_wifiConnected.load(); }
    bool cableInserted() const { return m_cableInserted.load(); }
    bool wirelessUp() const { return m_wirelessUp.load(); }

    // Heating and the idle auto-off of the heaters (Heaters). It holds the
    // targets it wants (0 extruder, 2 platform: what a job or the operator
    // set last, 0 while a heater fault holds) and compares them with the
    // targets of every temperature report: a board that reports another one
    // gets the wanted one again. While a fault holds every command that
    // would heat is refused (sig_printerHeatingRefused, true); it holds from
    // impossible readings that last, an "Error:" line or no temperature at
    // all, until good readings come back. While a reading that cannot be is
    // still doubt, idle heating above the targets sent is refused (false).
    void heatingDo(int module, int temperature);
    int wantedTarget(int module) const;
    bool heatingRefused() const;
    void setPreheatFlags(int module, int preheating, int heatHold);
    int isPreheating(int module) const;
    void startPreheatTimer(int module, int milliseconds);
    void cancelPreheatTimer(int module);
    void cancelPreheatTimers();
    // Auto-off times (ms): extruder, platform, and one minute of the
    // platform's configured hold time. Tests shorten them.
    void setAutoOffIntervals(int extruderMs, int platformMs, int platformMinuteMs);

    // Power-loss record.
    void savePowerOffState(int calPad, int printingPowerOff, int pauseFlag, const QString& fileName) override;
    // The operator's "Yes" to the start-up question: the next job of the cut
    // job's file (the configuration's FileName) resumes it, as long as the
    // record still carries the number it carried now. Any other job, and
    // every job without a grant, is a new job from its first line. The grant
    // goes with the next job's start, or when the printer is idle again.
    void grantPowerOffResume();
    bool powerOffResumeGrantedFor(const QString& path) const;
    // The job of path as it starts: 1 when it is the granted resume, 0 a new
    // job, -1 the granted resume the record can no longer resume (refused,
    // see refusePowerOffResume). Takes the grant.
    int takePowerOffResume(const QString& path);
    // -1 when there is no cut job; 0 when one was offered or refused.
    int checkPowerOffResume();
    void heatOnceTheFileHolds(const FILESNAMESPACE::PowerOffRecord& record, const QString& cutJob);
    // What keeps the record from resuming the cut job jobFile (the
    // configuration's FileName): 0 when nothing does, else PowerLossOtherJob
    // (the record names another job), PowerLossNoJob (the job's file is gone),
    // PowerLossOtherContent (its file holds another size than the record
    // names; with wholeContent, other bytes; an older record without a
    // content: a file put in place after the record was last written),
    // PowerLossNoLine, or, with wholeContent, PowerLossPastEnd (the file has
    // no print line of the record's number: see fileReachesLine; *lines is
    // then how many it has).
    int powerOffResumeProblem(const FILESNAMESPACE::PowerOffRecord& record, const QString& jobFile,
                              bool wholeContent = false, qint64* lines = nullptr) const;
    // What keeps a resume record's file (host path) from resuming at its
    // line, whichever record names it (recordFile, host path): 0,
    // PowerLossOtherContent (see fileIsTheRecordedOne) or, with
    // wholeContent, PowerLossPastEnd (*lines as above). Reads the file: never
    // on the GUI thread with wholeContent.
    static int resumeFileProblem(const QString& content, const QString& file, const QString& recordFile, qint64 line,
                                 bool wholeContent, qint64* lines = nullptr);
    // Whether the file (host path) still holds what a resume record names:
    // the content it carries (size, then the bytes when wholeContent), or,
    // in an older record without one, a file not put in place after the
    // record file (host path) was last written: such a record was written
    // by the job that printed from the file, so a later file is another.
    // Whether the power-loss record is the one the abort-quit record's job
    // left as it was cut (with power-loss protection, both name that job).
    static bool powerOffRecordOfCutJob(const FILESNAMESPACE::PowerOffRecord& power,
                                       const FILESNAMESPACE::AbortQuitRecord& quit);
    static bool fileIsTheRecordedOne(const QString& content, const QString& file, const QString& recordFile,
                                     bool wholeContent);
    // The abort-quit resume whose file no longer holds the recorded job, or
    // does not reach its line: refused before anything heats or moves, the
    // record kept for the operator; why is logged.
    void refuseAbortQuitResume(const QString& path,
                               const QString& why = QStringLiteral("it no longer holds the recorded content"));
    // A resume that cannot find its line or job never becomes a fresh start:
    // the configuration no longer names a cut job, the record stays as it is
    // until the next job, and the operator hears why (sig_powerLossNotice);
    // the log gives the same reason (detail, when given, in its place: the
    // numbers the screen names).
    void refusePowerOffResume(int problem, const QString& detail = QString());
    // The running job's record could not be written (see savePowerOffState).
    void powerOffRecordFailed();

    // Speed, fans, Z offset and end-of-job accounting.
    void setPrintSpeed(int percent);
    void setFanSpeed(int percent);
    void setZCompensation(float z);
    float zOffset() const { return m_zOffset.load(); }
    // The job's end: its print time, and its filament (mm) when the job
    // knows what the board ran (filamentMm >= 0, with countedMark the
    // configuration's FilamentCounted from now on), else the filament the
    // accounting below reached.
    void accountPrint(double filamentMm = -1, const QString& countedMark = QString());
    // Adds a job's print time and filament (metres) to the counters (Config
    // PrintTime with PrintTimeSeconds, FilamentUsed), exactly; a countedMark
    // is saved with them (FilamentCounted), in the same write.
    void addToCounters(qint64 printMs, double metres, const QString& countedMark = QString());
    quint32 estimateGxPrintTime(const QString& path, int* estimate);
    // Filament accounting of the running job (millimetres of filament), as
    // the print loop's word functions keep it.
    void setFilamentAccounting(float accumulated, float lastE);
    // The running job's filament so far (mm), the figure the print loop last
    // reported; an atomic copy, so the screens may read it.
    float filamentUsed() const { return m_filamentUsed.load(); }

    PrinterMonitor* monitor() const { return m_monitor.get(); }

    // The print-file loop, the levelling compensation it applies and the
    // levelling probe run (PrinterPrintFile.cpp, PrinterLevel.cpp).
    // jobStopped is the job's own stop: a stop given before the loop's start
    // still ends the loop.
    int printFile(const QString& path, const std::function<bool()>& jobStopped = {});
    qint64 countPrintLines(QFile& file, qint64 offset = 0);
    // Whether the job file (host path) has a line numbered `line` as the
    // print loop numbers them (its comments, temperature lines and codes it
    // never sends take no number): the line a resume record names. Reads
    // the file up to that line, on the caller's thread (never the GUI
    // thread's); when it has no such line, *lines is how many it has. A file
    // that cannot be read is the job's to refuse: it reaches any line.
    static bool fileReachesLine(const QString& file, qint64 line, qint64* lines = nullptr);
    // -1 for a temperature line the loop does not send as it stands; the
    // rewrite it sends instead (if any) goes to toSend, or is sent here when
    // toSend is null.
    int filterTemperatureLine(const QString& line, bool powerOffResume, QString* toSend = nullptr);
    float levelCompensationBase();
    QString applyLevelCompensation(const QString& line, int extruder);
    int autoLevel(float z);
    // The point (0-based) and height the last levelling run met beyond the
    // compensation's reach; false when that run met none (any thread).
    bool levelPointBeyondReach(int* point, float* value) const;

signals:
    void sig_printerStatusChanged(MyPrinterStatus status, MyPrinterStatus preStatus);
    void sig_printProgressChanged(int precent);
    void sig_printSnpPicture(int picCount);
    void sig_printTimeChange(int precent, int print);
    void sig_printerTemperatureChanged(TemperatureModule module, int temp, int target);
    void sig_printerTemperatureReached(TemperatureModule module, int target);
    void sig_prinerCurrLayer(int layer, int total);
    void sig_printerHumidityChange(QString status);
    void sig_printerFilamentChange(QString status);
    void sig_printerShutDownStatus();
    // A power-key report made after the board took the answer (M129/M130).
    void sig_printerShutDownCleared();
    void sig_printerfanStatus(QString status);
    void sig_PrinterMotionState(bool st);
    void sig_PrinterMotionBufState(bool st);
    void sig_printerxyzCoordinate(QString pos);
    void sig_printerPreheatingTimeOut(TemperatureModule module);
    // Idle, the board restarted or was judged (its targets are 0 now): a
    // preheat that ran has ended.
    void sig_printerPreheatEnded();
    void sig_printerManchineStasus(int);
    void sig_printerMotionMode(MyPrinterMoveMode mode);
    void sig_printerPrintContinue();
    // Something the operator must know about the power-loss protection
    // (PowerLossNotice).
    void sig_powerLossNotice(int notice);
    void sig_printerPrintingGFileTime(int);
    void sig_printerPrintingFilamentUse(int, float);
    void sig_printFileInfo(float, float, bool, int);
    void sig_printerPrintingSnap(QString, int);
    void sig_printerPrintingVideo(QString);
    // A finished time-lapse video (its printer path), relayed from the camera.
    void sig_printerVideoBuilt(QString);
    void sig_printerPrintEnd(int, int);
    void sig_printerSerailAbort(int, bool);
    // The board was lost (a BoardLoss), and it is back.
    void sig_printerBoardLost(int why);
    void sig_printerBoardBack();
    // The board stopped answering (false) or answers again (true); see
    // boardAnswers.
    void sig_printerBoardAnswering(bool answering);
    // The verdict (a BoardLoss) ended the work that ran: a job, its first
    // homing or its heating. Emitted before sig_printerBoardLost.
    void sig_printerWorkEnded(int why);
    // A command that would heat was refused: a heater fault holds (true),
    // or a reading that cannot be is still in doubt (false).
    void sig_printerHeatingRefused(bool atFault);
    // Good readings ended a heater fault: heating is allowed again.
    void sig_printerHeatersFine();
    // A command asked a heater (0 extruder, 2 platform) for a target beyond
    // its limit: it was refused, nothing was sent.
    void sig_printerTargetBeyondLimit(int module, double target, int limit);
    void sig_printerzOffsetup(bool);
    void sig_printerzOffsetDown(bool);
    void sig_printerHomingSt(bool);
    void sig_ownHomingDone(quint64 ticket, bool done);
    void sig_positionAfterMoves(quint64 ticket, QString answer);
    void sig_boardHolding(quint64 ticket, qint64 line, bool runout, bool answered);
    void sig_boardStill(quint64 ticket, bool still);
    void sig_changeName(QString name);
    void sig_deletePolarPrinter();
    void sig_printerPolarCloudChange(bool on);
    void sig_printAutoLevel(int, float);
    // The levelling run measured point (0-based) further from the centre's
    // height than the compensation reaches; the run then ends as abnormal.
    void sig_levelPointBeyondReach(int point, float value);
    void sig_printerPolarPrintSt(Cloud_Print_State state);
    void sig_printerPolarConnectSt(Polar_Connect_State state);
    // Every result of the update checker (CheckUpdate::sig_checkVersionOver).
    void sig_printerCheckVersionOver(QString text, int code);
    void sig_insertCable(bool inserted);

    // Network news for the status bar; the network side of the hub emits them.
    void sig_showEthIcon(bool show);
    void sig_printerWifiConnect(QString ssid, bool status);
    void sig_printerWifiConnectTimeOut(QString ssid);
    void sig_printerWifiApConnect(bool status);
    void sig_printerQMCloudStatus(QString printerState, QString fileName, QString jobState);
    void sig_printerReportStatus(int progress, float filament);
    void sig_printerQMCloudChange(bool on);
    void sig_printerUsbUp(QString dev, QString mountDir);
    void sig_printerUsbDown(QString dev);
    void sig_printeUsbError();
    void sig_wifiScanResult(int count, std::list<wifi_ap_t> list);

public slots:
    // The machine name changed (LAN M610, the machine-name screen): the
    // discovery answer carries it and the status bar shows it.
    void changeName(QString name);
    void slot_temperatureChanged(TemperatureModule module, int current, int target);
    void slot_airChanged(QString status);
    void slot_filamentChanged(QString status);
    void slot_shutDownStatus();
    void slot_fanStatus(QString status);
    void slot_motionState(bool state);
    void slot_motionBufState(bool state);
    void slot_xyzCoordinate(QString position);
    void slot_m3Version(QString answer);
    void slot_printPauseLine(QString line);
    void slot_curPrintLine(QString line);
    // Every M39 answer: the line the board started last (see boardLine).
    void slot_boardLine(QString answer);
    void slot_temperatureImplausible(QString answer);
    void slot_serialAbort(int kind, bool abnormal);
    void slot_zOffsetDown(bool state);
    void slot_zOffsetup(bool state);
    void slot_homingState(bool state);
    void slot_closeRightTemperature();
    void slot_closePlatformTemperature();
    void slot_reboot();
    void slot_updateRet(QString version, int result);
    void slot_wifiConnect(QString ssid);
    void slot_wifiDiconnect(QString ssid);
    void slot_wifiConnectTimeout(QString ssid);
    void slot_wifiApStart();
    void slot_wifiApStop();
    void slot_usbNotifyEvent(QString dev, dev_action_t status, QString mountDir);
    void slot_wifiListScanned(int count, std::list<wifi_ap_t> list);

private:
    friend class PrintRun; // the print-file loop's per-job state
    friend class BoardWatch; // ends what runs on its verdict
    friend class Heaters;
    friend class CommandedStates; // the job's own lines count in the board's order
    // Last X and Y of the G1 lines the levelling compensation has seen.
    std::atomic<float> m_levelX{0.0f};
    std::atomic<float> m_levelY{0.0f};
    // The last levelling run's point beyond reach (-1: none) and its height.
    std::atomic<int> m_levelBeyondPoint{-1};
    std::atomic<float> m_levelBeyondValue{0.0f};

    // Waits for a running Wi-Fi scan and ends the radio's event reader
    // (the destructor; PrinterNetwork.cpp).
    void stopNetworkSide();
    // The board's own pause report ("M38 Pause: N:.."), unasked (the link's
    // reader thread, at once): a printing job holds at the line it names.
    void boardPausedItself(const QString& line);
    bool jobRuns() const;
    // The print loop sends the job's lines (printing, pausing, paused,
    // resuming): their targets are the job's, in their order.
    bool printLoopRuns() const;

    std::atomic<bool> m_jobLostBoard{false};
    std::atomic<bool> m_jobParks{false};
    std::atomic<bool> m_verdictCutPark{false};
    std::atomic<bool> m_jobFileFailed{false};
    std::atomic<bool> m_resumeRecordFailed{false}; // told for this job
    QString m_jobFileFailure; // under m_textMutex

    std::shared_ptr<Comm> m_comm;
    // The rooms the hub wires (made with the link, gone before it).
    std::unique_ptr<CommandedStates> m_states;
    std::unique_ptr<Heaters> m_heaters;
    std::unique_ptr<BoardWatch> m_watch;
    // Runs work on a counted thread of its own (the board questions below).
    void runBoardThread(std::function<void()> work);
    // homeAndReport's threads: the newest ticket, and how many still run
    // (the destructor waits for them once the link has stopped).
    std::atomic<quint64> m_homingTicket{0};
    std::atomic<quint64> m_positionTicket{0}; // askPositionAfterMoves' newest
    std::atomic<quint64> m_holdingTicket{0};  // askBoardHolding's newest
    std::atomic<qint64> m_quitBoardLine{-1};
    std::atomic<quint64> m_stillTicket{0};    // askBoardStill's newest
    std::atomic<quint64> m_positionAskTicket{0}; // askPosition's newest
    std::mutex m_homingMutex;
    std::condition_variable m_homingEnded;
    int m_homingThreads = 0;
    std::shared_ptr<PrinterMonitor> m_monitor;
    std::shared_ptr<PrinterHeartMonitor> m_heartMonitor;

    // Job flags shared with the print worker and the poller.
    std::atomic<bool> m_pauseFlag{false};
    // The work begun last, and the newest work whose stop was raised
    // (beginWork, stopWork).
    std::atomic<quint64> m_work{1};
    std::atomic<quint64> m_stoppedWork{0};
    // The calling thread's work (adoptWork), or the work begun last.
    quint64 threadWork() const;
    std::atomic<bool> m_printJobFlag{false};
    std::atomic<int> m_printJobValue{0};
    std::atomic<bool> m_endGcodeFlag{false};
    std::atomic<bool> m_printEnded{true};
    std::atomic<bool> m_serialAbnormal{false};
    std::atomic<bool> m_reheatOnResume{false};
    std::atomic<bool> m_abortQuitFlag{false};
    std::atomic<bool> m_movingFlag{false};
    std::atomic<bool> m_motionBufFlag{false};
    std::atomic<bool> m_userPause{false};
    // The job's phase and the asks it holds: moved and read one at a time
    // (a phase that moves on takes what it held at that very moment).
    mutable std::recursive_mutex m_phaseMutex;
    JobPhase m_jobPhase = JobPhase::Ended;
    // A pause asked in a phase that holds it (a resume landing): taken as
    // the job prints again (jobPrintsAgain).
    bool m_pauseHeld = false;
    void takePauseLocked();
    // The job prints again after a landing or a pause's way back: a pause
    // held meanwhile is taken now.
    void jobPrintsAgain();
    // The file's end: from here a pause is refused. False (no change) when
    // a pause was taken meanwhile, for the loop to carry out first, unless
    // forced (the job ends on another road: the pause goes).
    bool jobEnds(bool force = false);
    // A resume asked while the pause asked before it has not yet been taken
    // in by the print loop (m_userPause still up): the loop takes it once
    // the head is parked.
    std::atomic<bool> m_resumeAsked{false};
    // The board paused by itself and its report is the pause row: the pause
    // procedure takes it instead of asking M38.
    std::atomic<bool> m_boardPaused{false};
    std::atomic<int> m_currentExtruder{0};
    std::atomic<int> m_printProgress{0};
    std::atomic<int> m_printStartTime{0};
    // The same start on the steady clock (ms), which a change of the wall
    // clock does not move: the job's minutes are counted from it.
    std::atomic<qint64> m_printStartMs{0};
    std::atomic<int> m_motionMode{0};
    std::atomic<int> m_status{1};
    std::atomic<bool> m_wifiConnected{false};

    std::atomic<int> m_presetTemperature[3] = {{0}, {0}, {0}};

    // The filament accounting and Z values of the running job are the word
    // functions' members; they are written and read by the print worker only.
    std::atomic<float> m_zOffset{0.0f};
    std::atomic<float> m_highDiff{0.0f};
    std::atomic<float> m_filamentUsed{0.0f};
    std::atomic<qint64> m_dataFreeBytes{0};
    std::atomic<qint64> m_storageFreeBytes{0};

    // Serialises the power-loss record's writes (job start and end, and the
    // recorder's read-modify-write).
    QMutex m_powerOffMutex;
    // The record of a refused resume, kept until the next job starts.
    std::atomic<bool> m_powerOffRecordKept{false};
    // The resume the operator granted (grantPowerOffResume): the cut job's
    // file and the number its record carried; empty file: none.
    mutable QMutex m_grantMutex;
    // The job startJob gave an identity, until it ends (under m_grantMutex).
    QString m_startedPath;
    QString m_startedContent;
    JobStart m_started;
    std::unique_ptr<FILESNAMESPACE::AbortQuitRecord> m_startedQuit;
    bool m_startedQuitResumes = false;
    QString m_lastCloudJob; // lastJobCloudId, under m_grantMutex
    JobStart startJobOnce(const QString& path, const QString& content, FILESNAMESPACE::AbortQuitRecord& quit);
    QString m_grantedFile;
    QString m_grantedJob;
    // The abortQuit record of a refused resume, kept until the next job starts.
    std::atomic<bool> m_abortQuitRecordKept{false};
    // The running job was told that its record cannot be written.
    std::atomic<bool> m_powerOffWriteFailed{false};
    // The operator was told that the job's end could be recorded nowhere.
    std::atomic<bool> m_endNotRecordedTold{false};

    // Texts, guarded by m_textMutex.
    mutable QMutex m_textMutex;
    QString m_curGcodeLine;
    QString m_changeFilamentCmd;
    QString m_transferFileName;
    QString m_pauseRow;
    QString m_lastCurPrintLine;
    QString m_position;
    QTimer* m_positionAskedAgain = nullptr; // logs once that a position asked is not yet told
    QString m_printFileName;

    // Network side (GUI thread, except the flags the status report reads).
    Wifi* m_wifi = nullptr;
    TaskThread* m_scanThread = nullptr;
    HotPlug* m_hotPlug = nullptr;
    PrinterNetMonitor* m_netMonitor = nullptr;
    std::atomic<bool> m_cableInserted{false};
    std::atomic<bool> m_wirelessUp{false};
    std::atomic<int> m_polarPrintState{0};
    std::atomic<int> m_polarConnectState{1};
    std::atomic<int> m_cloudOffline{1};

    QFile* m_printFile = nullptr;
};
