// The configuration store: every key with its group, order, type and default
// in one table that drives all loaders and savers, so a key cannot be read in
// one form and written in another. The file holds secrets (the Wi-Fi password,
// the cloud PIN), so it is kept readable by its owner only.
#include "Config.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include "StateFile.h"
#include "Utils.h"
#include "qmsdk/Log.h"

const char* const kDefaultQMCloudUrl = "https://cloud.orvane.example/api";
const char* const kProgramVersion = "1.2.7";

namespace {

enum class Kind {
    Text,           // QString, written as text
    Flag,           // bool
    Number,         // int
    NumberFromText, // int whose default is given as a text
    Password,       // QString, Latin-1 bytes in Base64 in the file
    LoadOnly,       // QString, read with its default, never written
};

struct KeyDef {
    const char* group;
    const char* key;
    Kind kind;
    const char* defaultValue;
    QString Config::*text;
    bool Config::*flag;
    int Config::*number;
};

// Groups and keys in the order the loaders read and the savers write them;
// the names are those of the file, misspellings included.
const KeyDef kKeys[] = {
    {"General", "Language", Kind::Text, "en_US", &Config::Language, nullptr, nullptr},
    {"General", "Type", Kind::Text, "Orvane", &Config::Type, nullptr, nullptr},
    {"General", "Name", Kind::Text, "Orvane", &Config::Name, nullptr, nullptr},
    {"General", "SerialNum", Kind::Text, "abcdefg", &Config::SerialNum, nullptr, nullptr},
    {"General", "TestEnv", Kind::Flag, "false", nullptr, &Config::TestEnv, nullptr},
    {"General", "AutoUpdate", Kind::Flag, "true", nullptr, &Config::AutoUpdate, nullptr},
    {"General", "QMCloudUrl", Kind::Text, kDefaultQMCloudUrl, &Config::QMCloudUrl, nullptr, nullptr},
    {"General", "QMCloudCode", Kind::Text, "", &Config::QMCloudCode, nullptr, nullptr},
    {"General", "QMCloudCaFile", Kind::Text, "", &Config::QMCloudCaFile, nullptr, nullptr},
    {"General", "PolarAccount", Kind::Text, "", &Config::PolarAccount, nullptr, nullptr},
    {"General", "PolarPinCode", Kind::Text, "", &Config::PolarPinCode, nullptr, nullptr},
    {"General", "PolarSerial", Kind::Text, "", &Config::PolarSerial, nullptr, nullptr},
    {"General", "PolarJobID", Kind::Text, "", &Config::PolarJobID, nullptr, nullptr},
    {"General", "PolarCaFile", Kind::Text, "", &Config::PolarCaFile, nullptr, nullptr},
    {"General", "Version", Kind::Text, "1.0.0", &Config::Version, nullptr, nullptr},
    {"General", "VersionTime", Kind::Text, "20210101", &Config::VersionTime, nullptr, nullptr},
    {"General", "KernerVer", Kind::Text, "1.0.0", &Config::KernerVer, nullptr, nullptr},
    {"General", "ControlVer", Kind::Text, "1.0.0", &Config::ControlVer, nullptr, nullptr},
    {"General", "LibraryVer", Kind::Text, "1.0.0", &Config::LibraryVer, nullptr, nullptr},
    {"General", "SoftwareVer", Kind::Text, "1.0.0", &Config::SoftwareVer, nullptr, nullptr},
    {"General", "UpdateCaFile", Kind::Text, "", &Config::UpdateCaFile, nullptr, nullptr},
    {"General", "LogLevel", Kind::Number, "1", nullptr, nullptr, &Config::LogLevel},
    {"Printer", "BoxLight", Kind::Flag, "false", nullptr, &Config::BoxLight, nullptr},
    {"Printer", "Encryption", Kind::Flag, "true", nullptr, &Config::Encryption, nullptr},
    {"Printer", "FilamentL", Kind::Flag, "false", nullptr, &Config::FilamentL, nullptr},
    {"Printer", "FilamentR", Kind::Flag, "false", nullptr, &Config::FilamentR, nullptr},
    {"Printer", "ShutDown", Kind::Flag, "false", nullptr, &Config::ShutDown, nullptr},
    {"Printer", "PowerOff", Kind::Flag, "false", nullptr, &Config::PowerOff, nullptr},
    {"Printer", "AirFilter", Kind::Flag, "false", nullptr, &Config::AirFilter, nullptr},
    {"Printer", "BeforePrint", Kind::Flag, "false", nullptr, &Config::BeforePrint, nullptr},
    {"Printer", "AfterPrint", Kind::Flag, "false", nullptr, &Config::AfterPrint, nullptr},
    {"Printer", "PlatformHeat", Kind::Flag, "false", nullptr, &Config::PlatformHeat, nullptr},
    {"Printer", "DoorRemind", Kind::Flag, "false", nullptr, &Config::DoorRemind, nullptr},
    {"Printer", "DoorPause", Kind::Flag, "false", nullptr, &Config::DoorPause, nullptr},
    {"Printer", "StartupSound", Kind::Flag, "false", nullptr, &Config::StartupSound, nullptr},
    {"Printer", "QMCloud", Kind::Flag, "false", nullptr, &Config::QMCloud, nullptr},
    {"Printer", "PolarCloud", Kind::Flag, "false", nullptr, &Config::PolarCloud, nullptr},
    {"Printer", "BoxFan", Kind::Flag, "false", nullptr, &Config::BoxFan, nullptr},
    {"Printer", "ManualCal", Kind::Flag, "false", nullptr, &Config::ManualCal, nullptr},
    {"Printer", "MaintainType", Kind::Number, "0", nullptr, nullptr, &Config::MaintainType},
    {"Printer", "Extruder", Kind::Number, "0", nullptr, nullptr, &Config::Extruder},
    {"Printer", "LightBrightness", Kind::Number, "255", nullptr, nullptr, &Config::LightBrightness},
    {"Printer", "LcdBrightness", Kind::Number, "100", nullptr, nullptr, &Config::LcdBrightness},
    {"Printer", "PrinterStstus", Kind::Number, "0", nullptr, nullptr, &Config::PrinterStstus},
    {"Printer", "BeforePrintMin", Kind::Number, "0", nullptr, nullptr, &Config::BeforePrintMin},
    {"Printer", "AfterPrintMin", Kind::Number, "0", nullptr, nullptr, &Config::AfterPrintMin},
    {"Printer", "PlatformHeatMin", Kind::Number, "10", nullptr, nullptr, &Config::PlatformHeatMin},
    {"Printer", "ExtruderLTemp", Kind::Number, "300", nullptr, nullptr, &Config::ExtruderLTemp},
    {"Printer", "ExtruderRTemp", Kind::Number, "300", nullptr, nullptr, &Config::ExtruderRTemp},
    {"Printing", "PrintSpeed", Kind::NumberFromText, "100", nullptr, nullptr, &Config::PrintSpeed},
    {"Printing", "FanLSpeed", Kind::NumberFromText, "0", nullptr, nullptr, &Config::FanLSpeed},
    {"Printing", "FanRSpeed", Kind::NumberFromText, "0", nullptr, nullptr, &Config::FanRSpeed},
    {"Printing", "ZOffset", Kind::Text, "0", &Config::ZOffset, nullptr, nullptr},
    {"Network", "ConnectType", Kind::Number, "0", nullptr, nullptr, &Config::ConnectType},
    {"Network", "Automatic", Kind::Flag, "true", nullptr, &Config::Automatic, nullptr},
    {"Network", "WifiFlag", Kind::Flag, "false", nullptr, &Config::WifiFlag, nullptr},
    {"Network", "WifiApFlag", Kind::Flag, "false", nullptr, &Config::WifiApFlag, nullptr},
    {"Network", "WLANIP", Kind::Text, "192.168.0.220", &Config::WLANIP, nullptr, nullptr},
    {"Network", "IP", Kind::Text, "", &Config::IP, nullptr, nullptr},
    {"Network", "Mask", Kind::Text, "", &Config::Mask, nullptr, nullptr},
    {"Network", "GateWay", Kind::Text, "", &Config::GateWay, nullptr, nullptr},
    {"Network", "DNS", Kind::Text, "", &Config::DNS, nullptr, nullptr},
    {"Network", "SSID", Kind::Text, "", &Config::SSID, nullptr, nullptr},
    {"Network", "Password", Kind::Password, "", &Config::Password, nullptr, nullptr},
    {"System", "PrintingPowerOff", Kind::Flag, "false", nullptr, &Config::PrintingPowerOff, nullptr},
    {"System", "CalPad", Kind::Flag, "false", nullptr, &Config::CalPad, nullptr},
    {"System", "PauseFlag", Kind::Flag, "false", nullptr, &Config::PauseFlag, nullptr},
    {"System", "Maintennace", Kind::Flag, "false", nullptr, &Config::Maintennace, nullptr},
    {"System", "PrintTime", Kind::Number, "0", nullptr, nullptr, &Config::PrintTime},
    {"System", "CalPadLayer", Kind::Number, "0", nullptr, nullptr, &Config::CalPadLayer},
    {"System", "SinglePrint", Kind::Number, "0", nullptr, nullptr, &Config::SinglePrint},
    {"System", "MainCount", Kind::Number, "1", nullptr, nullptr, &Config::MainCount},
    {"System", "SingleESpace", Kind::Text, "", &Config::SingleESpace, nullptr, nullptr},
    {"System", "FileName", Kind::Text, "", &Config::FileName, nullptr, nullptr},
    {"System", "FilamentUsed", Kind::Text, "0", &Config::FilamentUsed, nullptr, nullptr},
    {"System", "PauseZ", Kind::Text, "", &Config::PauseZ, nullptr, nullptr},
    {"System", "PrintTimeBackup", Kind::Text, "", &Config::PrintTimeBackup, nullptr, nullptr},
    {"System", "PrintTimeSeconds", Kind::Number, "0", nullptr, nullptr, &Config::PrintTimeSeconds},
    {"System", "JobNumber", Kind::Number, "0", nullptr, nullptr, &Config::JobNumber},
    {"System", "FilamentCounted", Kind::Text, "", &Config::FilamentCounted, nullptr, nullptr},
    {"Filament", "FilamentUsed", Kind::Text, "0", &Config::FilamentFilamentUsed, nullptr, nullptr},
    {"Filament", "CustomTemp", Kind::Text, "220", &Config::CustomTemp, nullptr, nullptr},
    {"Calibration", "HighDiff", Kind::Text, "0", &Config::HighDiff, nullptr, nullptr},
    {"Calibration", "DeviationX", Kind::Text, "0", &Config::DeviationX, nullptr, nullptr},
    {"Calibration", "DeviationY", Kind::Text, "0", &Config::DeviationY, nullptr, nullptr},
    {"Calibration", "X", Kind::Text, "175", &Config::X, nullptr, nullptr},
    {"Calibration", "Y", Kind::Text, "175", &Config::Y, nullptr, nullptr},
    {"Calibration", "Z", Kind::Text, "600", &Config::Z, nullptr, nullptr},
    {"Calibration", "TriggerZ", Kind::Text, "0.4", &Config::TriggerZ, nullptr, nullptr},
    {"AutoLevel", "LevelEn", Kind::Flag, "false", nullptr, &Config::LevelEn, nullptr},
    {"AutoLevel", "PrePrint", Kind::Flag, "false", nullptr, &Config::PrePrint, nullptr},
    {"AutoLevel", "Pattern", Kind::LoadOnly, "0", &Config::Pattern, nullptr, nullptr},
    {"AutoLevel", "Z12Point1", Kind::Text, "0", &Config::Z12Point1, nullptr, nullptr},
    {"AutoLevel", "Z12Point2", Kind::Text, "0", &Config::Z12Point2, nullptr, nullptr},
    {"AutoLevel", "Z12Point3", Kind::Text, "0", &Config::Z12Point3, nullptr, nullptr},
    {"AutoLevel", "Z12Point4", Kind::Text, "0", &Config::Z12Point4, nullptr, nullptr},
    {"AutoLevel", "Z12Point5", Kind::Text, "0", &Config::Z12Point5, nullptr, nullptr},
    {"AutoLevel", "Z12Point6", Kind::Text, "0", &Config::Z12Point6, nullptr, nullptr},
    {"AutoLevel", "Z12Point7", Kind::Text, "0", &Config::Z12Point7, nullptr, nullptr},
    {"AutoLevel", "Z12Point8", Kind::Text, "0", &Config::Z12Point8, nullptr, nullptr},
    {"AutoLevel", "Z12Point9", Kind::Text, "0", &Config::Z12Point9, nullptr, nullptr},
    {"AutoLevel", "Z12Point10", Kind::Text, "0", &Config::Z12Point10, nullptr, nullptr},
    {"AutoLevel", "Z12Point11", Kind::Text, "0", &Config::Z12Point11, nullptr, nullptr},
    {"AutoLevel", "Z12Point12", Kind::Text, "0", &Config::Z12Point12, nullptr, nullptr},
    {"LevelPonit", "Level25En", Kind::Flag, "false", nullptr, &Config::Level25En, nullptr},
    {"LevelPonit", "ZPos1", Kind::Text, "0", &Config::ZPos1, nullptr, nullptr},
    {"LevelPonit", "ZPos2", Kind::Text, "0", &Config::ZPos2, nullptr, nullptr},
    {"LevelPonit", "ZPos3", Kind::Text, "0", &Config::ZPos3, nullptr, nullptr},
    {"LevelPonit", "ZPos4", Kind::Text, "0", &Config::ZPos4, nullptr, nullptr},
    {"LevelPonit", "ZPos5", Kind::Text, "0", &Config::ZPos5, nullptr, nullptr},
    {"LevelPonit", "ZPos6", Kind::Text, "0", &Config::ZPos6, nullptr, nullptr},
    {"LevelPonit", "ZPos7", Kind::Text, "0", &Config::ZPos7, nullptr, nullptr},
    {"LevelPonit", "ZPos8", Kind::Text, "0", &Config::ZPos8, nullptr, nullptr},
    {"LevelPonit", "ZPos9", Kind::Text, "0", &Config::ZPos9, nullptr, nullptr},
    {"LevelPonit", "ZPos10", Kind::Text, "0", &Config::ZPos10, nullptr, nullptr},
    {"LevelPonit", "ZPos11", Kind::Text, "0", &Config::ZPos11, nullptr, nullptr},
    {"LevelPonit", "ZPos12", Kind::Text, "0", &Config::ZPos12, nullptr, nullptr},
    {"LevelPonit", "ZPos13", Kind::Text, "0", &Config::ZPos13, nullptr, nullptr},
    {"LevelPonit", "ZPos14", Kind::Text, "0", &Config::ZPos14, nullptr, nullptr},
    {"LevelPonit", "ZPos15", Kind::Text, "0", &Config::ZPos15, nullptr, nullptr},
    {"LevelPonit", "ZPos16", Kind::Text, "0", &Config::ZPos16, nullptr, nullptr},
    {"LevelPonit", "ZPos17", Kind::Text, "0", &Config::ZPos17, nullptr, nullptr},
    {"LevelPonit", "ZPos18", Kind::Text, "0", &Config::ZPos18, nullptr, nullptr},
    {"LevelPonit", "ZPos19", Kind::Text, "0", &Config::ZPos19, nullptr, nullptr},
    {"LevelPonit", "ZPos20", Kind::Text, "0", &Config::ZPos20, nullptr, nullptr},
    {"LevelPonit", "ZPos21", Kind::Text, "0", &Config::ZPos21, nullptr, nullptr},
    {"LevelPonit", "ZPos22", Kind::Text, "0", &Config::ZPos22, nullptr, nullptr},
    {"LevelPonit", "ZPos23", Kind::Text, "0", &Config::ZPos23, nullptr, nullptr},
    {"LevelPonit", "ZPos24", Kind::Text, "0", &Config::ZPos24, nullptr, nullptr},
    {"LevelPonit", "ZPos25", Kind::Text, "0", &Config::ZPos25, nullptr, nullptr},
    {"CameraVideo", "Camera", Kind::Flag, "false", nullptr, &Config::Camera, nullptr},
    {"CameraVideo", "CamearVideo", Kind::Flag, "false", nullptr, &Config::CamearVideo, nullptr},
    {"CameraVideo", "modifyTime", Kind::Text, "202001010101.01", &Config::modifyTime, nullptr, nullptr},
    {"CameraVideo", "DelayInterval", Kind::Text, "10", &Config::DelayInterval, nullptr, nullptr},
};

bool holdsLineBreak(const QString& text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

bool holdsLineBreak(const QVariant& value)
{
    if (value.type() == QVariant::StringList) {
        for (const QString& piece : value.toStringList())
            if (holdsLineBreak(piece))
                return true;
        return false;
    }
    return holdsLineBreak(value.toString());
}

// The largest configuration file copied as the last good one; the file is
// a few kilobytes.
const qint64 kMaxConfigBytes = 1024 * 1024;

// Every key of the file is one line. A value spanning lines is the mark of a
// damaged file: one stray quote makes the rest of the file the value of its
// key, and the later keys and groups vanish without any parse error. So is
// a NUL byte (a file cut by a power loss is often filled up with them):
// the parser takes it for the end of a line or a key and loses what follows.
bool parsesCleanly(const QString& path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly) && file.read(kMaxConfigBytes).contains('\0'))
        return false;
    file.close();
    QSettings settings(path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return false;
    for (const QString& key : settings.allKeys())
        if (holdsLineBreak(settings.value(key)))
            return false;
    return true;
}

// The settings the good copy holds that the file has lost (a file cut to
// nothing parses cleanly, with no key at all): such a file is damaged too,
// and never becomes the good copy.
QStringList keysLost(const QString& path, const QString& good)
{
    if (!QFileInfo(good).isFile())
        return {};
    const QStringList have = QSettings(path, QSettings::IniFormat).allKeys();
    QStringList lost;
    for (const QString& key : QSettings(good, QSettings::IniFormat).allKeys())
        if (!have.contains(key))
            lost << key;
    return lost;
}

// The stored value of a one-line key, or its default when it is missing or
// would span lines.
QVariant lineValue(QSettings& settings, const QString& key, const QVariant& def)
{
    const QVariant value = settings.value(key, def);
    return holdsLineBreak(value) ? def : value;
}

} // namespace

QString Config::lastGoodCopyPath(const QString& path) { return path + QStringLiteral(".good"); }

Config::Config()
{
    for (const KeyDef& k : kKeys) {
        if (k.flag)
            this->*k.flag = false;
        if (k.number)
            this->*k.number = 0;
    }
}

Config::~Config()
{
    // Every change is saved with its group at once, so this last save only
    // matters while the program runs. After main has returned, Qt's own
    // statics may already be gone: the store then writes nothing.
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    if (!m_path.isEmpty() && QCoreApplication::instance())
        saveAll();
}

void Config::load(const QString& path)
{
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    const QString dir = QFileInfo(path).absolutePath();
    const QString lockPath = dir + "/" + "config.lock";
    if (QFileInfo(lockPath).isFile())
        removeFileSync(lockPath);

    // The settings object keeps the permissions of an existing file when it
    // rewrites it, so the file is made owner-only before the first write.
    const QByteArray native = QFile::encodeName(path);
    const bool existed = QFileInfo(path).isFile();
    int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::fchmod(fd, 0600);
        ::close(fd);
    }

    m_path = path;
    m_storePath = path;
    QString source = path;
    const QString good = lastGoodCopyPath(path);
    const bool goodCopy = QFileInfo(good).isFile() && parsesCleanly(good);
    if (!existed && goodCopy) {
        // A file that is gone holds nothing to repair: it is written anew
        // with the settings of the last good copy.
        qmsdk::Log::instance()->print(qmsdk::Log::ERROR, "configuration %s is missing, settings from its last good copy\n",
                                      QFile::encodeName(path).constData());
        source = good;
    } else if (!parsesCleanly(path) || (goodCopy && !keysLost(path, good).isEmpty())) {
        // A damaged file is left as it is for whoever repairs it: the
        // settings come from the last good copy, and every save goes there.
        // Without a good copy the file's clean keys are all there is.
        qmsdk::Log::instance()->print(qmsdk::Log::ERROR,
                                      "configuration %s does not parse cleanly; it is not rewritten, settings %s\n",
                                      QFile::encodeName(path).constData(),
                                      goodCopy ? "from its last good copy" : "from its clean keys");
        m_storePath = good;
        if (goodCopy)
            source = good;
    }
    {
        QSettings settings(source, QSettings::IniFormat);
        for (const char* group : {"General", "Printer", "Printing", "Network", "System", "Calibration",
                                  "AutoLevel", "LevelPonit", "CameraVideo", "Filament"})
            loadGroup(settings, group);
    }
    if (m_storePath != m_path && !QFileInfo(m_storePath).isFile()) {
        const QByteArray native = QFile::encodeName(m_storePath);
        int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (fd >= 0)
            ::close(fd);
    }
    saveAll();
}

// The settings object says only that it could not write; the system says
// why (a read-only or full file system, a file made read-only).
static QString whyNotWritten(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    const QByteArray dir = QFile::encodeName(QFileInfo(path).absolutePath());
    if (::access(native.constData(), W_OK) != 0 && errno != ENOENT)
        return QString::fromLocal8Bit(strerror(errno));
    if (::access(dir.constData(), W_OK) != 0)
        return QString::fromLocal8Bit(strerror(errno));
    return QStringLiteral("write error");
}

// After a save: a failure is logged and told once (until a save succeeds);
// after a good save of the file itself, its copy as the last good one (the
// file holds secrets: the copy is owner-only too).
bool Config::saved(QSettings& settings)
{
    if (settings.status() != QSettings::NoError) {
        if (m_saveFailure.isEmpty()) {
            m_saveFailure = whyNotWritten(m_storePath);
            qmsdk::Log::instance()->print(qmsdk::Log::ERROR,
                                          "configuration %s cannot be saved (%s): changed settings and counters "
                                          "are lost at a restart\n",
                                          QFile::encodeName(m_storePath).constData(),
                                          m_saveFailure.toUtf8().constData());
            if (m_saveFailureListener)
                m_saveFailureListener(m_saveFailure);
        }
        return false;
    }
    m_saveFailure.clear();
    if (m_storePath != m_path)
        return true;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    const QByteArray bytes = file.read(kMaxConfigBytes);
    file.close();
    // The good copy is never replaced by less than it holds.
    const QStringList lost = keysLost(m_path, lastGoodCopyPath(m_path));
    if (bytes.contains('\0') || !lost.isEmpty()) {
        qmsdk::Log::instance()->print(qmsdk::Log::ERROR, "configuration %s lost %d settings of its last good copy; "
                                                         "the copy is kept\n",
                                      QFile::encodeName(m_path).constData(), int(lost.size()));
        return true;
    }
    FILESNAMESPACE::reportStateWrite(
        FILESNAMESPACE::writeStateFileAtomically(lastGoodCopyPath(m_path), bytes, 0600));
    return true;
}

QString Config::saveFailure()
{
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    return m_saveFailure;
}

void Config::setSaveFailureListener(std::function<void(const QString&)> listener)
{
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    m_saveFailureListener = std::move(listener);
    // A failure before anyone listened (the start-up's own save) is told now.
    if (!m_saveFailure.isEmpty() && m_saveFailureListener)
        m_saveFailureListener(m_saveFailure);
}

// The settings object is made for one load or save and dies before the lock
// is released. Qt queues a settings object's flush as an event to the thread
// it lives in; an object kept for the whole run would live on the GUI thread
// and flush there, outside the lock, while the print worker saves. Made here,
// it lives in the thread that saves, is flushed under the lock, and its
// queued flush dies with it.
void Config::loadGroup(const char* group)
{
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    if (m_path.isEmpty())
        return;
    QSettings settings(m_storePath, QSettings::IniFormat);
    loadGroup(settings, group);
}

bool Config::saveGroup(const char* group)
{
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    if (m_path.isEmpty())
        return true;
    QSettings settings(m_storePath, QSettings::IniFormat);
    saveGroup(settings, group);
    settings.sync();
    return saved(settings);
}

void Config::loadGroup(QSettings& settings, const char* group)
{
    settings.beginGroup(QLatin1String(group));
    for (const KeyDef& k : kKeys) {
        if (qstrcmp(k.group, group) != 0)
            continue;
        const QString key = QLatin1String(k.key);
        const QString def = QLatin1String(k.defaultValue);
        switch (k.kind) {
        case Kind::Text:
        case Kind::LoadOnly:
            this->*k.text = lineValue(settings, key, def).toString();
            break;
        case Kind::Password:
            this->*k.text = QString::fromLatin1(
                QByteArray::fromBase64(lineValue(settings, key, def).toString().toLatin1()));
            break;
        case Kind::Flag:
            this->*k.flag = lineValue(settings, key, def == QLatin1String("true")).toBool();
            break;
        case Kind::Number:
            this->*k.number = lineValue(settings, key, def.toInt()).toInt();
            break;
        case Kind::NumberFromText:
            this->*k.number = lineValue(settings, key, def).toString().toInt();
            break;
        }
    }
    settings.endGroup();
}

void Config::saveGroup(QSettings& settings, const char* group)
{
    settings.beginGroup(QLatin1String(group));
    for (const KeyDef& k : kKeys) {
        if (qstrcmp(k.group, group) != 0)
            continue;
        const QString key = QLatin1String(k.key);
        switch (k.kind) {
        case Kind::Text:
            // A value with a line break is not stored: read back it would
            // mark the whole file as damaged. The file keeps the key's
            // earlier value.
            if (!holdsLineBreak(this->*k.text))
                settings.setValue(key, this->*k.text);
            break;
        case Kind::LoadOnly:
            break;
        case Kind::Password:
            settings.setValue(key, QString::fromLatin1((this->*k.text).toLatin1().toBase64()));
            break;
        case Kind::Flag:
            settings.setValue(key, this->*k.flag);
            break;
        case Kind::Number:
        case Kind::NumberFromText:
            settings.setValue(key, this->*k.number);
            break;
        }
    }
    settings.endGroup();
}

void Config::loadGeneral() { loadGroup("General"); }
bool Config::saveGeneral() { return saveGroup("General"); }
void Config::loadPrinter() { loadGroup("Printer"); }
bool Config::savePrinter() { return saveGroup("Printer"); }
void Config::loadPrinting() { loadGroup("Printing"); }
bool Config::savePrinting() { return saveGroup("Printing"); }
void Config::loadNetwork() { loadGroup("Network"); }
bool Config::saveNetwork() { return saveGroup("Network"); }
void Config::loadSystem() { loadGroup("System"); }
bool Config::saveSystem() { return saveGroup("System"); }
void Config::loadFilament() { loadGroup("Filament"); }
bool Config::saveFilament() { return saveGroup("Filament"); }
void Config::loadCalibration() { loadGroup("Calibration"); }
bool Config::saveCalibration() { return saveGroup("Calibration"); }
void Config::loadAutoLevel() { loadGroup("AutoLevel"); }
bool Config::saveAutoLevel() { return saveGroup("AutoLevel"); }
void Config::loadLevelPoint() { loadGroup("LevelPonit"); }
bool Config::saveLevelPoint() { return saveGroup("LevelPonit"); }
void Config::loadCameraVideo() { loadGroup("CameraVideo"); }
bool Config::saveCameraVideo() { return saveGroup("CameraVideo"); }

bool Config::saveAll()
{
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    if (m_path.isEmpty())
        return true;
    QSettings settings(m_storePath, QSettings::IniFormat);
    for (const char* group : {"General", "Printer", "Printing", "Network", "System", "Filament", "Calibration",
                              "AutoLevel", "CameraVideo", "LevelPonit"})
        saveGroup(settings, group);
    settings.sync();
    return saved(settings);
}

QString Config::softwareVersion()
{
    std::lock_guard<std::recursive_mutex> guard(m_mutex);
    const QString program = QString::fromLatin1(kProgramVersion);
    return compareVersionTexts(SoftwareVer, program) > 0 ? SoftwareVer : program;
}
