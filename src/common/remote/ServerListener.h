// The program's answers to the LAN command server: every "~M..."/"~G..." line
// a slicer sends is answered here, acted on through the printer hub, and
// reported to the main window by queued signals (print, pause, resume, abort,
// control taken and released, upload progress, a heartbeat per command).
// Uploads (M28, data, M29) land in the model store (a refused M28 began no
// transfer, so it ends none: the window hears only of transfers that ran); M23 asks for a print,
// M661 lists the store and M662 sends a thumbnail, both in binary form.
//
// Every path a client names is confined to the model store, and no client
// text reaches the board as more than the one line it forms.
#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <thread>
#include <QFile>
#include <QObject>
#include <QString>

#include "PrinterTypes.h"
#include "StoreFiles.h"
#include "qmsdk/CommServer.h"

class PrinterNetworkSide;

class ServerListener : public QObject, public qmsdk::CommServer::CommListener {
    Q_OBJECT
public:
    // network: where maker-cloud status reports go (may be null).
    explicit ServerListener(PrinterNetworkSide* network = nullptr);
    ~ServerListener() override;

    void onCommand(const std::string& letter, int number, const std::string& params, std::string& reply,
                   bool* handled) override;
    unsigned onData(const char* data, unsigned length, bool* done) override;
    void onReset(int value) override;
    void onOverrun() override;
    void onConnectionEnded() override;
    // The calling connection's upload, stale, is dropped (see below).
    bool dropStalledUpload() override;

    // How long an upload may go without moving (a new kilobyte, or its end)
    // before it is stale, whole and waiting for its M29 or not (the window's
    // upload watchdog waits as long): its own connection drops it then, and
    // another client's M28 may. Tests shorten it.
    void setStaleUploadMs(int ms) { m_staleUploadMs.store(ms); }
    // Whether the upload into that partial file is still held by its
    // connection (which ends it itself: by its M29, by leaving, by going
    // quiet past the server's limit, or once it is stale).
    Q_INVOKABLE bool uploadHeld(const QString& partial);
    // The window is going: a client thread waiting for the GUI thread (an
    // M23's start, an M26's end) stops waiting and answers now, so that the
    // server's stop, which joins those threads, is not held up.
    Q_INVOKABLE void abandonWaits() { m_abandonWaits.store(true); }
    // How long a client thread waits for the GUI thread to decide an M23 or
    // to have ended the job of an M26.
    static const int kGuiWaitMs = 8000;

    // The store path that a client's name stands for ("sub/a.gx" ->
    // "<model>/sub/a.gx"), or empty when the name would leave the store
    // (empty, "..", a link out of it, control bytes).
    static QString storePath(const QString& name);
    // One board line made of client text: cut at the first line end, other
    // control bytes dropped.
    static QString boardText(const std::string& params);

signals:
    void sig_printFile(QString file);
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

public slots:
    void slot_printProgressChanged(int perent);
    void slot_prinerCurrLayer(int layer, int totalLayer);
    void slot_manchineStasus(MyPrinterStatus status, MyPrinterStatus preStatus);
    void slot_motionMode(MyPrinterMoveMode mode);
    void slot_printerFilamentChange(QString status);
    void slot_printerTemperatureChanged(TemperatureModule type, int cur, int tag);

private:
    typedef int (ServerListener::*Handler)(const std::string& params, std::string& reply);
    struct Command {
        char letter;
        int number;
        Handler handler;
    };
    static const Command kCommands[];

    int defaultFor(const char* letter, int number, std::string& reply);
    int cmd_G1(const std::string& params, std::string& reply);
    int cmd_G28(const std::string& params, std::string& reply);
    int cmd_G90(const std::string& params, std::string& reply);
    int cmd_G91(const std::string& params, std::string& reply);
    int cmd_G92(const std::string& params, std::string& reply);
    int cmd_M17(const std::string& params, std::string& reply);
    int cmd_M18(const std::string& params, std::string& reply);
    int cmd_M23(const std::string& params, std::string& reply);
    int cmd_M24(const std::string& params, std::string& reply);
    int cmd_M25(const std::string& params, std::string& reply);
    int cmd_M26(const std::string& params, std::string& reply);
    int cmd_M27(const std::string& params, std::string& reply);
    int cmd_M28(const std::string& params, std::string& reply);
    int cmd_M29(const std::string& params, std::string& reply);
    int cmd_M104(const std::string& params, std::string& reply);
    int cmd_M105(const std::string& params, std::string& reply);
    int cmd_M106(const std::string& params, std::string& reply);
    int cmd_M107(const std::string& params, std::string& reply);
    int cmd_M108(const std::string& params, std::string& reply);
    int cmd_M112(const std::string& params, std::string& reply);
    int cmd_M114(const std::string& params, std::string& reply);
    int cmd_M115(const std::string& params, std::string& reply);
    int cmd_M119(const std::string& params, std::string& reply);
    int cmd_M140(const std::string& params, std::string& reply);
    int cmd_M144(const std::string& params, std::string& reply);
    int cmd_M145(const std::string& params, std::string& reply);
    int cmd_M146(const std::string& params, std::string& reply);
    int cmd_M601(const std::string& params, std::string& reply);
    int cmd_M602(const std::string& params, std::string& reply);
    int cmd_M610(const std::string& params, std::string& reply);
    int cmd_M650(const std::string& params, std::string& reply);
    int cmd_M651(const std::string& params, std::string& reply);
    int cmd_M652(const std::string& params, std::string& reply);
    int cmd_M653(const std::string& params, std::string& reply);
    int cmd_M654(const std::string& params, std::string& reply);
    int cmd_M661(const std::string& params, std::string& reply);
    int cmd_M662(const std::string& params, std::string& reply);
    int cmd_M663(const std::string& params, std::string& reply);

    // The calling connection's unfinished upload is dropped (file closed,
    // partial file removed, the window told); false when it had none.
    bool dropOwnUpload();
    void dropUploadLocked();
    // What the upload tells the maker cloud: "busy/received" as it is taken,
    // "ready" at its end (each under m_uploadMutex).
    void tellCloudTakenLocked();
    void tellCloudEndedLocked();
    bool ownsUploadLocked() const;
    // Index into the status words of a hub status.
    static int statusIndex(int status);
    void sendBoardHc(const QString& command);

    const char* m_statusWords[8];
    const char* m_moveModeWords[8];

    // Upload: owned by the connection thread that sent M28, from M28 until
    // its own M29 (or its connection's end): only that connection writes,
    // finishes or drops it. Held while m_targetPath is set. Written under
    // m_uploadMutex, which also guards against a second client's M28.
    std::mutex m_uploadMutex;
    int64_t m_fileSize = 0;
    int64_t m_receivedSize = 0;
    QFile m_file;
    QString m_targetPath; // where the upload goes once complete
    StoreNameHold m_nameHold; // m_targetPath's name, held from the M28 to the upload's end
    // A write of the upload failed: nothing more is written, the partial
    // file is gone, and the M29 says why.
    enum class WriteFailure { None, StorageFull, Other };
    WriteFailure m_writeFailed = WriteFailure::None;
    // The maker cloud was told this upload ("busy/received"): its end
    // tells it "ready" again.
    bool m_toldCloud = false;
    std::thread::id m_uploadThread;
    std::chrono::steady_clock::time_point m_lastProgress; // M28, or the last step of kUploadProgressBytes
    int64_t m_progressMark = 0; // bytes received at m_lastProgress
    std::atomic<int> m_staleUploadMs{13000};
    std::atomic<bool> m_abandonWaits{false};

    // Printer state fed by the hub's signals (GUI thread), read by the
    // connection threads: one word each.
    std::atomic<int> m_printProgress{0};
    std::atomic<int> m_filament{0};
    std::atomic<int> m_currentLayer{0};
    std::atomic<int> m_totalLayers{0};
    std::atomic<int> m_extruderCurrent{0};
    std::atomic<int> m_extruderTarget{0};
    std::atomic<int> m_platformCurrent{0};
    std::atomic<int> m_platformTarget{0};
    std::atomic<int> m_machineStatus{0};
    std::atomic<int> m_moveMode{0};
    std::atomic<bool> m_feedsConnected{false};

    PrinterNetworkSide* m_network;
};
