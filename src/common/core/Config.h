// The store of the user's settings and of the few items of run-time state that
// must survive a power cut: one field per key of the INI file "config" in the
// configuration directory, loaded once at start-up and written back one group
// at a time by that group's saver, in the thread that saves. Each clean save
// also keeps a copy, "config.good"; a file that does not parse cleanly is
// never rewritten, and the settings are then read from and saved to that
// copy.
//
// Fields are read and assigned directly, under mutex(): the GUI, the print
// thread, the LAN connections and the cloud threads all change some of them
// (a QString read while another thread assigns it may copy freed text). A
// thread that changes fields and then saves their group holds the lock across
// both (it is recursive, so the saver may take it again), so that two threads
// never interleave in one settings object and a save never writes a
// half-changed group; a reader that needs one field copies it with value().
#pragma once
#include <functional>
#include <mutex>
#include <QString>

class QSettings;

// The base address of the maker cloud service of this deployment.
extern const char* const kDefaultQMCloudUrl;
// This program's own version.
extern const char* const kProgramVersion;

class Config {
public:
    Config();
    ~Config();
    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;

    void load(const QString& path);

    // Each saver says whether its group reached the file (true too when no
    // file was loaded: nothing is kept then). A group that could not be
    // written is logged with the system's reason and told to the listener,
    // once until a save succeeds again.
    void loadGeneral();
    bool saveGeneral();
    void loadPrinter();
    bool savePrinter();
    void loadPrinting();
    bool savePrinting();
    void loadNetwork();
    bool saveNetwork();
    void loadSystem();
    bool saveSystem();
    void loadFilament();
    bool saveFilament();
    void loadCalibration();
    bool saveCalibration();
    void loadAutoLevel();
    bool saveAutoLevel();
    void loadLevelPoint();   // group "LevelPonit"
    bool saveLevelPoint();
    void loadCameraVideo();
    bool saveCameraVideo();

    bool saveAll();

    // Why the last save failed (the system's words), empty after a good one.
    QString saveFailure();
    // Called (under the lock, on the saving thread: it must only hand the
    // news on) when settings stop reaching the file, with the reason.
    void setSaveFailureListener(std::function<void(const QString&)> listener);

    std::recursive_mutex& mutex() { return m_mutex; }

    // One key changed and its group saved as one step under the lock, and
    // one key read under it, for callers that need no more than that.
    template <typename T, typename R> void store(T Config::*key, const T& value, R (Config::*save)())
    {
        std::lock_guard<std::recursive_mutex> guard(m_mutex);
        this->*key = value;
        (this->*save)();
    }
    template <typename T> T value(T Config::*key)
    {
        std::lock_guard<std::recursive_mutex> guard(m_mutex);
        return this->*key;
    }
    // The installed program's version, the one every screen, report and
    // update check gives: the version record (SoftwareVer, written when an
    // update is installed) unless it is older than this program, as a record
    // never written or left from before this program is.
    QString softwareVersion();

    // General
    bool TestEnv;
    bool AutoUpdate;
    QString Type;
    QString Language;
    QString Name;
    QString SerialNum;
    QString QMCloudUrl;
    QString QMCloudCode;
    // PEM file of the authorities the maker cloud's certificate is checked
    // against; empty: the system's store.
    QString QMCloudCaFile;
    QString PolarAccount;
    QString PolarPinCode;
    QString PolarSerial;
    QString PolarJobID;
    // PEM file of the authorities that Polar Cloud's server and the hosts of
    // its files and upload forms are checked against (a path on the
    // printer); empty: the system's store.
    QString PolarCaFile;
    QString Version;
    QString VersionTime;
    QString KernerVer;
    QString ControlVer;
    QString LibraryVer;
    QString SoftwareVer;
    // The CA certificate file the update server's certificate is checked
    // against; empty: the system's store.
    QString UpdateCaFile;
    int LogLevel;

    // Printer
    bool BoxLight;
    bool Encryption;
    bool FilamentL;
    bool FilamentR;
    bool ShutDown;
    bool PowerOff;
    bool AirFilter;
    bool BeforePrint;
    bool AfterPrint;
    bool PlatformHeat;
    bool DoorRemind;
    bool DoorPause;
    bool StartupSound;
    bool QMCloud;
    bool PolarCloud;
    bool BoxFan;
    bool ManualCal;
    int MaintainType;
    int Extruder;
    int LightBrightness;
    int LcdBrightness;
    int PrinterStstus;
    int BeforePrintMin;
    int AfterPrintMin;
    int PlatformHeatMin;
    int ExtruderLTemp;
    int ExtruderRTemp;

    // Printing
    int PrintSpeed;
    int FanLSpeed;
    int FanRSpeed;
    QString ZOffset;

    // Network
    int ConnectType;
    bool Automatic;
    bool WifiFlag;
    bool WifiApFlag;
    QString WLANIP;
    QString IP;
    QString Mask;
    QString GateWay;
    QString DNS;
    QString SSID;
    QString Password;   // plain in memory, Base64 in the file

    // System
    bool PrintingPowerOff;
    bool CalPad;
    bool PauseFlag;
    bool Maintennace;
    int PrintTime;
    int CalPadLayer;
    int SinglePrint;
    int MainCount;
    QString SingleESpace;
    QString FileName;
    QString FilamentUsed;
    QString PauseZ;
    QString PrintTimeBackup;
    // Print time not yet making a whole minute of PrintTime (0..59 seconds):
    // short jobs add up exactly, and PrintTime stays whole minutes as stored.
    int PrintTimeSeconds;
    // The number of the last print job started; the abortQuit record carries
    // it, so that a restart resumes only the job that was running.
    int JobNumber;
    // "<job number>,<line>": the filament of that job is counted (in
    // FilamentUsed) through its line (0: none of it); a resume of the job
    // counts from there, so that no millimetre counts twice or never.
    QString FilamentCounted;

    // Filament (its FilamentUsed key is a field of its own, apart from System's)
    QString FilamentFilamentUsed;
    QString CustomTemp;

    // Calibration
    QString HighDiff;
    QString DeviationX;
    QString DeviationY;
    QString Z;
    QString X;
    QString Y;
    QString TriggerZ;

    // AutoLevel (Pattern is read, never written)
    bool LevelEn;
    bool PrePrint;
    QString Pattern;
    QString Z12Point1, Z12Point2, Z12Point3, Z12Point4, Z12Point5, Z12Point6;
    QString Z12Point7, Z12Point8, Z12Point9, Z12Point10, Z12Point11, Z12Point12;

    // CameraVideo
    bool Camera;
    bool CamearVideo;
    QString modifyTime;
    QString DelayInterval;

    // LevelPonit
    bool Level25En;
    QString ZPos1, ZPos2, ZPos3, ZPos4, ZPos5, ZPos6, ZPos7, ZPos8, ZPos9, ZPos10;
    QString ZPos11, ZPos12, ZPos13, ZPos14, ZPos15, ZPos16, ZPos17, ZPos18, ZPos19, ZPos20;
    QString ZPos21, ZPos22, ZPos23, ZPos24, ZPos25;

    // The copy of the file as it last parsed cleanly, beside it.
    static QString lastGoodCopyPath(const QString& path);

private:
    void loadGroup(const char* group);
    bool saveGroup(const char* group);
    void loadGroup(QSettings& settings, const char* group);
    void saveGroup(QSettings& settings, const char* group);
    bool saved(QSettings& settings);

    QString m_path;   // empty until load()
    // Where the settings are read and written: the file, or its last good
    // copy while the file itself is damaged (which is then never rewritten).
    QString m_storePath;
    std::recursive_mutex m_mutex;
    QString m_saveFailure;
    std::function<void(const QString&)> m_saveFailureListener;
};
