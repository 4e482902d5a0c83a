// Shared by the main-window tests: services that record what the window asks
// of them (and let a test emit their signals), a process prepared as main()
// prepares it, and a window started on a simulated machine with its board.
#pragma once
#include <QCoreApplication>
#include <QTimer>
#include <QStringList>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BaseWidget.h"
#include "BoardSim.h"
#include "Config.h"
#include "MainWindow.h"
#include "PathManager.h"
#include "PopupItem.h"
#include "PopupManager.h"
#include "ServiceStandIns.h"
#include "SimRoot.h"
#include "ImageItem.h"
#include "StatusBar.h"
#include "ToolBar.h"
#include "WrappedTextItem.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

// The hub's network side as a test sees it: calls are recorded; the USB
// watcher and the link monitor are not started (tests emit their news
// themselves).
class RecordingNetwork : public StandInPrinterNetwork {
public:
    int startHotPlug() override { return 0; }
    int startNetMonitor() override { return 0; }
    void setMulticastStatus(int connected) override { multicast.push_back(connected); }
    void reportQMCloudStatus(const QString& st, const QString& file, const QString& job) override
    {
        cloudReports << st + "|" + file + "|" + job;
    }
    void reportStatus() override { ++statusReports; }
    std::vector<int> multicast;
    QStringList cloudReports;
    int statusReports = 0;
};

class RecordingPolar : public StandInPolarClient {
public:
    void polarCloudStart() override { calls << "start"; }
    void polarCloudStop() override { calls << "stop"; }
    void unregisterPrinter() override { calls << "unregister"; }
    void sendPrintingStatus() override { calls << "printing"; }
    void sendResumeStatus() override { calls << "resume"; }
    void sendPauseStatus() override { calls << "pause"; }
    void sendCancelStatus() override { calls << "cancel"; }
    void sendCompleteStatus() override { calls << "complete"; }
    QStringList calls;
};

class RecordingCloud : public StandInMakerCloud {
public:
    explicit RecordingCloud(int startResult) : m_startResult(startResult) {}
    int start() override
    {
        ++starts;
        return m_startResult;
    }
    void stop() override { ++stops; }
    int starts = 0;
    int stops = 0;

private:
    int m_startResult;
};

class RecordingCamera : public CameraControl {
public:
    void startCamera() override { calls << "start"; }
    void closeCamera() override { calls << "close"; }
    QStringList calls;
};

class TestServices : public MainWindowServices {
public:
    LanCommandServer* createNetworkServer(const std::string& address, int port, bool binary) override
    {
        serverAddress = address;
        serverPort = port;
        server = new StandInNetworkServer;
        return server;
    }
    QObject* createServerListener() override
    {
        listener = new StandInServerListener;
        return listener;
    }
    MakerCloudClient* createMakerCloud(const PrinterInfo_t& info, const std::string&) override
    {
        cloudInfo = info;
        cloud = new RecordingCloud(cloudStartResult);
        return cloud;
    }
    PolarCloudClient* createPolarClient() override
    {
        polar = new RecordingPolar;
        return polar;
    }
    CameraControl* camera() override { return &cameraControl; }
    UpdateControl* updater() override { return &updateControl; }
    PrinterNetworkSide* printerNetwork() override { return &network; }

    std::string serverAddress;
    int serverPort = 0;
    StandInNetworkServer* server = nullptr;
    StandInServerListener* listener = nullptr;
    PrinterInfo_t cloudInfo;
    int cloudStartResult = 0;
    RecordingCloud* cloud = nullptr;
    RecordingPolar* polar = nullptr;
    RecordingCamera cameraControl;
    StandInUpdater updateControl;
    RecordingNetwork network;
};

// Runs the event loop until pred holds (or about 10 s passed).
inline bool settle(const std::function<bool()>& pred, int timeoutMs = 120000)
{
    return waitFor([&] {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return pred();
    }, timeoutMs);
}

// A verdict on the board (a heater fault, a silence) is set by the watch
// before the window hears of it: a case that asserts what the window then
// shows waits for the window's own sign of it as well, the status bar's
// banner (shown while the verdict stands, gone with it).
inline bool settleTold(MainWindow& w, const std::function<bool()>& verdict, bool bannerShown = true,
                       int timeoutMs = 60000)
{
    return settle([&] { return verdict() && w.boardBanner()->isVisible() == bannerShown; }, timeoutMs);
}

// Lets deferred deletions and queued calls run.
inline void drain()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// What main() does before the window exists: directories, configuration, log.
inline Config* prepareProcess()
{
    Config* cfg = qmsdk::Singleton<Config>::instance();
    PathManager* paths = qmsdk::Singleton<PathManager>::instance();
    cfg->load(paths->etcPath + "/config");
    qmsdk::Log::instance()->init(paths->logPath.toUtf8().toStdString(), "orvane", 1, 1048576, 10, false);
    return cfg;
}

// The lines the board received that are not the poller's queries.
inline std::vector<std::string> boardCommands(const BoardSim& board)
{
    static const char* const polled[] = {"CX M105", "CX M134", "CX M170", "CX M121", "CX M120",
                                         "CX M128", "CX M901", "CX M122", "CX M114", "CX M39"};
    std::vector<std::string> out;
    for (const std::string& line : board.transcript()) {
        bool query = false;
        for (const char* q : polled)
            query = query || line == q;
        if (!query)
            out.push_back(line);
    }
    return out;
}

// The lines of one channel ("HC " or "CX "), in the order the board got
// them. The paced channel waits on the ready line and for the board's
// answers to be read, the command channel does not: each keeps its own
// order, the two interleave as the board happens to answer.
inline std::vector<std::string> onChannel(const std::vector<std::string>& lines, const std::string& channel)
{
    std::vector<std::string> out;
    for (const std::string& line : lines)
        if (line.rfind(channel, 0) == 0)
            out.push_back(line);
    return out;
}

inline bool hasLine(const std::vector<std::string>& lines, const std::string& line)
{
    for (const std::string& l : lines)
        if (l == line)
            return true;
    return false;
}

// The heater targets the board itself holds, from its state line
// ("T0:<now>/<target> ... B:<now>/<target>"): "<extruder>/<platform>".
inline std::string boardTargets(const BoardSim& board)
{
    const std::string s = board.control("state");
    const size_t e = s.find(" T0:"), b = s.find(" B:");
    if (e == std::string::npos || b == std::string::npos)
        return std::string();
    const size_t es = s.find('/', e), bs = s.find('/', b);
    return s.substr(es + 1, s.find(' ', es) - es - 1) + "/" + s.substr(bs + 1, s.find(' ', bs) - bs - 1);
}

// One field of the board's own state line ("probe", "homed", "homing" ...):
// the text after "<key>:", empty when the line has no such field.
inline std::string boardStateField(const BoardSim& board, const std::string& key)
{
    std::istringstream in(board.control("state"));
    std::string word;
    while (in >> word) {
        if (word.compare(0, key.size() + 1, key + ":") == 0)
            return word.substr(key.size() + 1);
    }
    return std::string();
}

inline std::vector<int> stackTypes(const MainWindow& w)
{
    std::vector<int> types;
    for (BaseWidget* s : w.screenStack())
        types.push_back(int(s->widgetType()));
    return types;
}

inline MainWindowIntervals quickIntervals()
{
    MainWindowIntervals i;
    i.heartbeatCheck = 10;
    i.uploadCheck = 10;
    i.usbCheck = 10;
    i.statusReport = 10;
    i.shutdownCountdown = 50;
    i.maintenanceReminder = 50;
    i.airFilter = 50;
    i.popupHold = 50;
    return i;
}

// A window started on a fresh simulated machine with its board, as main()
// starts it. Configure the process (cfg) and the root before start().
class StartedWindow {
public:
    StartedWindow() : board(root)
    {
        boardUp = board.start();
        cfg = prepareProcess();
    }
    // The window's screens (and a print screen's job) go with it; what
    // they and the window hand to deleteLater goes once the event loop ran
    // after the window.
    ~StartedWindow()
    {
        window.reset();
        drain();
    }

    void start()
    {
        window.reset(new MainWindow(&services));
        window->setIntervals(quickIntervals());
        window->start();
        drain();
    }
    // Runs the event loop until the board received the line.
    bool waitForBoard(const std::string& line)
    {
        return settle([&] { return hasLine(board.transcript(), line); });
    }
    std::string log() const { return readFile(root.path("/data/log/orvane.log")); }

    SimRoot root;
    BoardSim board;
    bool boardUp = false;
    Config* cfg = nullptr;
    TestServices services;
    std::unique_ptr<MainWindow> window;
};
