// The configuration store against its file: every key's group, spelling,
// type and default, round trips through a fresh store, the encoded password,
// the load-only key, stale locks, file permissions and concurrent saves.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sys/stat.h>
#include <thread>
#include <QDir>
#include <QCoreApplication>
#include <QFile>
#include <QSettings>

#include "Config.h"
#include "PathManager.h"
#include "SimRoot.h"
#include "SmallDisk.h"
#include "qmsdk/Singleton.h"

namespace ORVANE_TEST_UNIT {

PrivateMounts privateMounts;

namespace {

// Each kind picks how a key is exercised. setOther flips a Flag, adds 7 to a Number or NumText,
// stores "v-" plus the key name for Text, and stores a non-ASCII password for Password. A LoadOnly
// key must be missing from a freshly written file and is skipped by the round trip.
enum KeyKind { Text, Flag, Number, NumText, Password, LoadOnly };

// One row of the key table. Exactly one of the three member pointers is non-null, and the KeyRow
// constructors guarantee it. NumText keys point to an int member even though the file holds their
// text.
struct Key {
    const char* group;
    const char* key;
    KeyKind kind;
    const char* def;
    QString Config::*text;
    bool Config::*flag;
    int Config::*number;
};

// These tag wrappers let a braced row such as {"General", "Language", Text, "en_US",
// T{&Config::Language}} pick the KeyRow constructor by member-pointer type, so the table never
// spells out the two null pointers.
struct T { QString Config::*p; };
struct F { bool Config::*p; };
struct N { int Config::*p; };

// Derives from Key so kKeys can be walked as const Key&. Each constructor fills the pointer slots
// of the other two types with nullptr.
struct KeyRow : Key {
    KeyRow(const char* g, const char* k, KeyKind kind, const char* d, T t) : Key{g, k, kind, d, t.p, nullptr, nullptr} {}
    KeyRow(const char* g, const char* k, KeyKind kind, const char* d, F f) : Key{g, k, kind, d, nullptr, f.p, nullptr} {}
    KeyRow(const char* g, const char* k, KeyKind kind, const char* d, N n) : Key{g, k, kind, d, nullptr, nullptr, n.p} {}
};

// Every key of the file, in group order, as the file's vocabulary fixes it.
const KeyRow kKeys[] = {
    {"General", "Language", Text, "en_US", T{&Config::Language}},
    {"General", "Type", Text, "Orvane", T{&Config::Type}},
    {"General", "Name", Text, "Orvane", T{&Config::Name}},
    {"General", "SerialNum", Text, "abcdefg", T{&Config::SerialNum}},
    {"General", "TestEnv", Flag, "false", F{&Config::TestEnv}},
    {"General", "AutoUpdate", Flag, "true", F{&Config::AutoUpdate}},
    {"General", "QMCloudUrl", Text, kDefaultQMCloudUrl, T{&Config::QMCloudUrl}},
    {"General", "QMCloudCode", Text, "", T{&Config::QMCloudCode}},
    {"General", "QMCloudCaFile", Text, "", T{&Config::QMCloudCaFile}},
    {"General", "PolarAccount", Text, "", T{&Config::PolarAccount}},
    {"General", "PolarPinCode", Text, "", T{&Config::PolarPinCode}},
    {"General", "PolarSerial", Text, "", T{&Config::PolarSerial}},
    {"General", "PolarJobID", Text, "", T{&Config::PolarJobID}},
    {"General", "PolarCaFile", Text, "", T{&Config::PolarCaFile}},
    {"General", "Version", Text, "1.0.0", T{&Config::Version}},
    {"General", "VersionTime", Text, "20210101", T{&Config::VersionTime}},
    {"General", "KernerVer", Text, "1.0.0", T{&Config::KernerVer}},
    {"General", "ControlVer", Text, "1.0.0", T{&Config::ControlVer}},
    {"General", "LibraryVer", Text, "1.0.0", T{&Config::LibraryVer}},
    {"General", "SoftwareVer", Text, "1.0.0", T{&Config::SoftwareVer}},
    {"General", "UpdateCaFile", Text, "", T{&Config::UpdateCaFile}},
    {"General", "LogLevel", Number, "1", N{&Config::LogLevel}},
    {"Printer", "BoxLight", Flag, "false", F{&Config::BoxLight}},
    {"Printer", "Encryption", Flag, "true", F{&Config::Encryption}},
    {"Printer", "FilamentL", Flag, "false", F{&Config::FilamentL}},
    {"Printer", "FilamentR", Flag, "false", F{&Config::FilamentR}},
    {"Printer", "ShutDown", Flag, "false", F{&Config::ShutDown}},
    {"Printer", "PowerOff", Flag, "false", F{&Config::PowerOff}},
    {"Printer", "AirFilter", Flag, "false", F{&Config::AirFilter}},
    {"Printer", "BeforePrint", Flag, "false", F{&Config::BeforePrint}},
    {"Printer", "AfterPrint", Flag, "false", F{&Config::AfterPrint}},
    {"Printer", "PlatformHeat", Flag, "false", F{&Config::PlatformHeat}},
    {"Printer", "DoorRemind", Flag, "false", F{&Config::DoorRemind}},
    {"Printer", "DoorPause", Flag, "false", F{&Config::DoorPause}},
    {"Printer", "StartupSound", Flag, "false", F{&Config::StartupSound}},
    {"Printer", "QMCloud", Flag, "false", F{&Config::QMCloud}},
    {"Printer", "PolarCloud", Flag, "false", F{&Config::PolarCloud}},
    {"Printer", "BoxFan", Flag, "false", F{&Config::BoxFan}},
    {"Printer", "ManualCal", Flag, "false", F{&Config::ManualCal}},
    {"Printer", "MaintainType", Number, "0", N{&Config::MaintainType}},
    {"Printer", "Extruder", Number, "0", N{&Config::Extruder}},
    {"Printer", "LightBrightness", Number, "255", N{&Config::LightBrightness}},
    {"Printer", "LcdBrightness", Number, "100", N{&Config::LcdBrightness}},
    {"Printer", "PrinterStstus", Number, "0", N{&Config::PrinterStstus}},
    {"Printer", "BeforePrintMin", Number, "0", N{&Config::BeforePrintMin}},
    {"Printer", "AfterPrintMin", Number, "0", N{&Config::AfterPrintMin}},
    {"Printer", "PlatformHeatMin", Number, "10", N{&Config::PlatformHeatMin}},
    {"Printer", "ExtruderLTemp", Number, "300", N{&Config::ExtruderLTemp}},
    {"Printer", "ExtruderRTemp", Number, "300", N{&Config::ExtruderRTemp}},
    {"Printing", "PrintSpeed", NumText, "100", N{&Config::PrintSpeed}},
    {"Printing", "FanLSpeed", NumText, "0", N{&Config::FanLSpeed}},
    {"Printing", "FanRSpeed", NumText, "0", N{&Config::FanRSpeed}},
    {"Printing", "ZOffset", Text, "0", T{&Config::ZOffset}},
    {"Network", "ConnectType", Number, "0", N{&Config::ConnectType}},
    {"Network", "Automatic", Flag, "true", F{&Config::Automatic}},
    {"Network", "WifiFlag", Flag, "false", F{&Config::WifiFlag}},
    {"Network", "WifiApFlag", Flag, "false", F{&Config::WifiApFlag}},
    {"Network", "WLANIP", Text, "192.168.0.220", T{&Config::WLANIP}},
    {"Network", "IP", Text, "", T{&Config::IP}},
    {"Network", "Mask", Text, "", T{&Config::Mask}},
    {"Network", "GateWay", Text, "", T{&Config::GateWay}},
    {"Network", "DNS", Text, "", T{&Config::DNS}},
    {"Network", "SSID", Text, "", T{&Config::SSID}},
    {"Network", "Password", Password, "", T{&Config::Password}},
    {"System", "PrintingPowerOff", Flag, "false", F{&Config::PrintingPowerOff}},
    {"System", "CalPad", Flag, "false", F{&Config::CalPad}},
    {"System", "PauseFlag", Flag, "false", F{&Config::PauseFlag}},
    {"System", "Maintennace", Flag, "false", F{&Config::Maintennace}},
    {"System", "PrintTime", Number, "0", N{&Config::PrintTime}},
    {"System", "CalPadLayer", Number, "0", N{&Config::CalPadLayer}},
    {"System", "SinglePrint", Number, "0", N{&Config::SinglePrint}},
    {"System", "MainCount", Number, "1", N{&Config::MainCount}},
    {"System", "SingleESpace", Text, "", T{&Config::SingleESpace}},
    {"System", "FileName", Text, "", T{&Config::FileName}},
    {"System", "FilamentUsed", Text, "0", T{&Config::FilamentUsed}},
    {"System", "PauseZ", Text, "", T{&Config::PauseZ}},
    {"System", "PrintTimeBackup", Text, "", T{&Config::PrintTimeBackup}},
    {"System", "PrintTimeSeconds", Number, "0", N{&Config::PrintTimeSeconds}},
    {"System", "JobNumber", Number, "0", N{&Config::JobNumber}},
    {"System", "FilamentCounted", Text, "", T{&Config::FilamentCounted}},
    {"Filament", "FilamentUsed", Text, "0", T{&Config::FilamentFilamentUsed}},
    {"Filament", "CustomTemp", Text, "220", T{&Config::CustomTemp}},
    {"Calibration", "HighDiff", Text, "0", T{&Config::HighDiff}},
    {"Calibration", "DeviationX", Text, "0", T{&Config::DeviationX}},
    {"Calibration", "DeviationY", Text, "0", T{&Config::DeviationY}},
    {"Calibration", "X", Text, "175", T{&Config::X}},
    {"Calibration", "Y", Text, "175", T{&Config::Y}},
    {"Calibration", "Z", Text, "600", T{&Config::Z}},
    {"Calibration", "TriggerZ", Text, "0.4", T{&Config::TriggerZ}},
    {"AutoLevel", "LevelEn", Flag, "false", F{&Config::LevelEn}},
    {"AutoLevel", "PrePrint", Flag, "false", F{&Config::PrePrint}},
    {"AutoLevel", "Pattern", LoadOnly, "0", T{&Config::Pattern}},
    {"AutoLevel", "Z12Point1", Text, "0", T{&Config::Z12Point1}},
    {"AutoLevel", "Z12Point2", Text, "0", T{&Config::Z12Point2}},
    {"AutoLevel", "Z12Point3", Text, "0", T{&Config::Z12Point3}},
    {"AutoLevel", "Z12Point4", Text, "0", T{&Config::Z12Point4}},
    {"AutoLevel", "Z12Point5", Text, "0", T{&Config::Z12Point5}},
    {"AutoLevel", "Z12Point6", Text, "0", T{&Config::Z12Point6}},
    {"AutoLevel", "Z12Point7", Text, "0", T{&Config::Z12Point7}},
    {"AutoLevel", "Z12Point8", Text, "0", T{&Config::Z12Point8}},
    {"AutoLevel", "Z12Point9", Text, "0", T{&Config::Z12Point9}},
    {"AutoLevel", "Z12Point10", Text, "0", T{&Config::Z12Point10}},
    {"AutoLevel", "Z12Point11", Text, "0", T{&Config::Z12Point11}},
    {"AutoLevel", "Z12Point12", Text, "0", T{&Config::Z12Point12}},
    {"LevelPonit", "Level25En", Flag, "false", F{&Config::Level25En}},
    {"LevelPonit", "ZPos1", Text, "0", T{&Config::ZPos1}},
    {"LevelPonit", "ZPos2", Text, "0", T{&Config::ZPos2}},
    {"LevelPonit", "ZPos3", Text, "0", T{&Config::ZPos3}},
    {"LevelPonit", "ZPos4", Text, "0", T{&Config::ZPos4}},
    {"LevelPonit", "ZPos5", Text, "0", T{&Config::ZPos5}},
    {"LevelPonit", "ZPos6", Text, "0", T{&Config::ZPos6}},
    {"LevelPonit", "ZPos7", Text, "0", T{&Config::ZPos7}},
    {"LevelPonit", "ZPos8", Text, "0", T{&Config::ZPos8}},
    {"LevelPonit", "ZPos9", Text, "0", T{&Config::ZPos9}},
    {"LevelPonit", "ZPos10", Text, "0", T{&Config::ZPos10}},
    {"LevelPonit", "ZPos11", Text, "0", T{&Config::ZPos11}},
    {"LevelPonit", "ZPos12", Text, "0", T{&Config::ZPos12}},
    {"LevelPonit", "ZPos13", Text, "0", T{&Config::ZPos13}},
    {"LevelPonit", "ZPos14", Text, "0", T{&Config::ZPos14}},
    {"LevelPonit", "ZPos15", Text, "0", T{&Config::ZPos15}},
    {"LevelPonit", "ZPos16", Text, "0", T{&Config::ZPos16}},
    {"LevelPonit", "ZPos17", Text, "0", T{&Config::ZPos17}},
    {"LevelPonit", "ZPos18", Text, "0", T{&Config::ZPos18}},
    {"LevelPonit", "ZPos19", Text, "0", T{&Config::ZPos19}},
    {"LevelPonit", "ZPos20", Text, "0", T{&Config::ZPos20}},
    {"LevelPonit", "ZPos21", Text, "0", T{&Config::ZPos21}},
    {"LevelPonit", "ZPos22", Text, "0", T{&Config::ZPos22}},
    {"LevelPonit", "ZPos23", Text, "0", T{&Config::ZPos23}},
    {"LevelPonit", "ZPos24", Text, "0", T{&Config::ZPos24}},
    {"LevelPonit", "ZPos25", Text, "0", T{&Config::ZPos25}},
    {"CameraVideo", "Camera", Flag, "false", F{&Config::Camera}},
    {"CameraVideo", "CamearVideo", Flag, "false", F{&Config::CamearVideo}},
    {"CameraVideo", "modifyTime", Text, "202001010101.01", T{&Config::modifyTime}},
    {"CameraVideo", "DelayInterval", Text, "10", T{&Config::DelayInterval}},
};

// The file as sections of raw "key=value" texts (enclosing quotes removed); Qt writes the group
// "General" as "[%General]" (its own escape for that one name).
std::map<std::string, std::map<std::string, std::string>> parseIni(const std::string& text)
{
    // Sections map to key→value. A key repeated within one section keeps its last value.
    std::map<std::string, std::map<std::string, std::string>> ini;
    std::string section;
    size_t pos = 0;
    while (pos < text.size()) {
        // A final line without a trailing newline runs to the end of the text.
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(pos, end - pos);
        // When end equals the text size, pos becomes size + 1 and the loop stops.
        pos = end + 1;
        if (line.empty())
            continue;
        // A header drops its first and last character, so "[Printer]" becomes "Printer". This
        // assumes the line ends in ']' with no carriage return.
        if (line.front() == '[') {
            section = line.substr(1, line.size() - 2);
            if (section == "%General")
                section = "General";
            // Creates the section even if no key follows, so an empty group still counts toward
            // ini.size().
            ini[section];
            continue;
        }
        // For a line without '=', eq is npos and eq + 1 wraps to 0, so both key and value become
        // the whole line.
        size_t eq = line.find('=');
        std::string value = line.substr(eq + 1);
        // Only a quote pair at both ends is removed, so "\"a=b\"" becomes a=b. Backslash escapes
        // inside are left as they are.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2); // Qt quotes values holding '=', ',' or ';'
        ini[section][line.substr(0, eq)] = value;
    }
    return ini;
}

// Resolved on every call, so it follows whatever etcPath the PathManager singleton holds under the
// current SimRoot.
QString configPath()
{
    return qmsdk::Singleton<PathManager>::instance()->etcPath + "/config";
}

// The file's exact bytes. Tests compare them whole to prove that a load or a save did not rewrite
// a damaged file.
std::string rawConfig()
{
    return readFile(configPath().toStdString());
}

// A value other than the key's default, and its raw text in the file.
void setOther(Config& cfg, const Key& k, std::string& raw)
{
    // Defaults are ASCII in the table, so Latin-1 conversion keeps them unchanged.
    const QString def = QString::fromLatin1(k.def);
    switch (k.kind) {
    case Text:
    case LoadOnly:
        // LoadOnly shares this branch, but the round-trip test never calls setOther for it.
        cfg.*k.text = QStringLiteral("v-") + k.key;
        raw = std::string("v-") + k.key;
        break;
    case Password:
        // QStringLiteral makes \xe9 the code point U+00E9. QByteArray takes \xe9 as the single
        // byte 0xE9. The expected raw text is therefore base64 of the Latin-1 bytes, which the
        // password test below pins down.
        cfg.*k.text = QStringLiteral("s3cr\xe9t");
        raw = QByteArray("s3cr\xe9t").toBase64().toStdString();
        break;
    case Flag:
        // Default "true" becomes false with raw text "false". Any other default becomes true with
        // raw text "true".
        cfg.*k.flag = def != "true";
        raw = def == "true" ? "false" : "true";
        break;
    case Number:
    case NumText:
        // For example, LightBrightness defaults to 255, so the store gets 262 and the file must
        // read "262". PrintSpeed, a NumText key, goes from 100 to 107.
        cfg.*k.number = def.toInt() + 7;
        raw = std::to_string(def.toInt() + 7);
        break;
    }
}

// Maps a table group to its saver. The spelling "LevelPonit" leads to saveLevelPoint. at() throws
// std::out_of_range for a group that is not listed, so a table row with a new group fails the test
// instead of saving nothing. The saver's result is ignored.
void save(Config& cfg, const std::string& group)
{
    static const std::map<std::string, bool (Config::*)()> savers = {
        {"General", &Config::saveGeneral},         {"Printer", &Config::savePrinter},
        {"Printing", &Config::savePrinting},       {"Network", &Config::saveNetwork},
        {"System", &Config::saveSystem},           {"Filament", &Config::saveFilament},
        {"Calibration", &Config::saveCalibration}, {"AutoLevel", &Config::saveAutoLevel},
        {"LevelPonit", &Config::saveLevelPoint},   {"CameraVideo", &Config::saveCameraVideo},
    };
    (cfg.*savers.at(group))();
}

// Tests the pointers in the order text, flag, number. This is correct only because each row sets
// exactly one of them.
bool sameValue(const Config& a, const Config& b, const Key& k)
{
    if (k.text)
        return a.*k.text == b.*k.text;
    if (k.flag)
        return a.*k.flag == b.*k.flag;
    return a.*k.number == b.*k.number;
}

} // namespace

// Settings that cannot reach the file (a read-only file system) are not
// taken for saved: every saver says so, the failure is logged with the
// system's reason and told to the listener once, also when it came before
// anyone listened; a save that works again ends the failure, and the next
// one is told again.
TEST(Config, ASaveThatCannotBeWrittenIsReportedOnceWithItsReason)
{
    // A fresh simulated tree, so the store starts with no file.
    SimRoot sim;
    Config cfg;
    // Creates the file, so the read-only folder below already holds a written config.
    cfg.load(configPath());
    std::vector<std::string> told;
    {
        // Scoped, so the folder becomes writable again where the block closes.
        ReadOnlyFolder readOnly(QFileInfo(configPath()).absolutePath());
        if (!readOnly.ok())
            GTEST_SKIP() << "needs root for a read-only bind mount";
        cfg.JobNumber = 5;
        // Fails before any listener is set. The failure is kept for later.
        EXPECT_FALSE(cfg.saveSystem());
        cfg.setSaveFailureListener([&](const QString& why) { told.push_back(why.toStdString()); });
        // Registering the listener delivers the failure that came first, at once, with the
        // system's reason text.
        EXPECT_EQ(told, std::vector<std::string>{"Read-only file system"});
        EXPECT_FALSE(cfg.savePrinter());
        EXPECT_FALSE(cfg.saveAll());
        // Later failures during the same outage are not told again, so the listener has still
        // heard only once.
        EXPECT_EQ(told.size(), 1u);
        EXPECT_EQ(cfg.saveFailure(), QStringLiteral("Read-only file system"));
    }
    // The failed JobNumber=5 never reached the file, which still holds the default.
    EXPECT_EQ(parseIni(rawConfig()).at("System").at("JobNumber"), "0");
    // A working save clears the recorded failure, so the next failure counts as new.
    EXPECT_TRUE(cfg.saveSystem());
    EXPECT_TRUE(cfg.saveFailure().isEmpty());
    EXPECT_EQ(parseIni(rawConfig()).at("System").at("JobNumber"), "5");
    {
        ReadOnlyFolder readOnly(QFileInfo(configPath()).absolutePath());
        EXPECT_FALSE(cfg.saveSystem());
    }
    // The second outage is told again, which brings the count to two.
    EXPECT_EQ(told.size(), 2u);
    // Drops the lambda that captures `told` by reference.
    cfg.setSaveFailureListener({});
}

TEST(Config, LoadOfMissingFileWritesEveryKeyWithItsDefault)
{
    SimRoot sim;
    Config cfg;
    // No file exists yet, so the load writes every group with its defaults.
    cfg.load(configPath());

    const auto ini = parseIni(rawConfig());
    // Ten groups, matching the ten savers in save().
    EXPECT_EQ(ini.size(), 10u);
    std::map<std::string, size_t> perGroup;
    for (const Key& k : kKeys) {
        SCOPED_TRACE(std::string(k.group) + "/" + k.key);
        ASSERT_TRUE(ini.count(k.group));
        const auto& section = ini.at(k.group);
        // Pattern must not appear in the file, yet the member still holds its default "0".
        if (k.kind == LoadOnly) {
            EXPECT_FALSE(section.count(k.key)) << "a load-only key is never written";
            EXPECT_EQ(cfg.*k.text, QString(k.def));
            continue;
        }
        // Counts only the keys that are written. The loop below checks each group against this
        // count.
        ++perGroup[k.group];
        ASSERT_TRUE(section.count(k.key));
        EXPECT_EQ(section.at(k.key), std::string(k.def));
        if (k.text)
            EXPECT_EQ(cfg.*k.text, QString(k.def));
        else if (k.flag)
            EXPECT_EQ(cfg.*k.flag, std::string(k.def) == "true");
        else
            EXPECT_EQ(cfg.*k.number, QString(k.def).toInt());
    }
    // A parsed group that holds more keys than its table rows means the store writes something the
    // table does not know.
    for (const auto& g : perGroup)
        EXPECT_EQ(ini.at(g.first).size(), g.second) << g.first << " holds keys beyond its table";
    // The group name keeps its misspelling in the file.
    EXPECT_NE(rawConfig().find("[LevelPonit]"), std::string::npos);
    // The raw text shows Qt's "[%General]" header, which parseIni folds back into "General".
    EXPECT_NE(rawConfig().find("[%General]"), std::string::npos);
}

TEST(Config, EveryKeyRoundTripsThroughItsGroupAndAFreshStore)
{
    SimRoot sim;
    for (const Key& k : kKeys) {
        if (k.kind == LoadOnly)
            continue;
        SCOPED_TRACE(std::string(k.group) + "/" + k.key);
        // Removed for each key, so every key starts from a file of defaults and earlier keys
        // cannot leak into it.
        QFile::remove(configPath());
        std::string raw;
        {
            // The raw check at the end of this iteration runs only after both stores in this block
            // are destroyed.
            Config cfg;
            cfg.load(configPath());
            setOther(cfg, k, raw);
            save(cfg, k.group);

            Config fresh;
            fresh.load(configPath());
            // A second store reading the file must see the changed value, not the default.
            EXPECT_TRUE(sameValue(cfg, fresh, k));
        }
        const auto ini = parseIni(rawConfig());
        // The stored text must match setOther's expected encoding, such as base64 for the
        // password.
        EXPECT_EQ(ini.at(k.group).at(k.key), raw);
    }
}

TEST(Config, SavingOneGroupLeavesTheOthersInTheFileAsTheyWere)
{
    SimRoot sim;
    Config cfg;
    cfg.load(configPath());
    // Changed in memory only. Saving LevelPonit must not carry it into the file.
    cfg.Name = "changed-not-saved";
    cfg.ZPos24 = "1.25";
    cfg.ZPos25 = "-0.5";
    // Only this group is saved, so Name stays "Orvane" on disk.
    cfg.saveLevelPoint();

    Config fresh;
    fresh.load(configPath());
    EXPECT_EQ(fresh.Name, "Orvane");
    EXPECT_EQ(fresh.ZPos24, "1.25");
    EXPECT_EQ(fresh.ZPos25, "-0.5");
}

TEST(Config, PasswordIsBase64OfItsLatin1Bytes)
{
    SimRoot sim;
    struct Case { QString password; bool survives; };
    // The second case holds '=', ',', ';' and '"'. Base64 padding can also end in '=', which Qt
    // quotes and parseIni unquotes.
    const Case cases[] = {
        {QStringLiteral("plain"), true},
        {QString::fromUtf8("gr\xc3\xbc\xc3\x9f" "e=,;\"x"), true},      // Latin-1 letters, characters INI quotes
        {QString::fromUtf8("\xe5\xaf\x86\xe7\xa0\x81"), false},        // outside Latin-1
    };
    // The file is reused across cases, and each case overwrites the password.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password.toStdString());
        Config cfg;
        cfg.load(configPath());
        cfg.Password = c.password;
        cfg.saveNetwork();
        // Characters outside Latin-1 become '?' under toLatin1. The file then holds base64 of
        // those question marks, and the third case cannot read back equal.
        EXPECT_EQ(parseIni(rawConfig()).at("Network").at("Password"),
                  c.password.toLatin1().toBase64().toStdString());
        Config fresh;
        fresh.load(configPath());
        EXPECT_EQ(fresh.Password == c.password, c.survives);
    }
}

TEST(Config, NumberReadFromTextThatIsNotANumberLoadsAndSavesAsZero)
{
    SimRoot sim;
    // The file is written before any load creates its folder.
    QDir().mkpath(qmsdk::Singleton<PathManager>::instance()->etcPath);
    writeFile(configPath().toStdString(), "[Printing]\nPrintSpeed=abc\n");
    Config cfg;
    cfg.load(configPath());
    // Text that is not a number loads as 0.
    EXPECT_EQ(cfg.PrintSpeed, 0);
    // The load's own save writes the 0 back, replacing "abc".
    EXPECT_EQ(parseIni(rawConfig()).at("Printing").at("PrintSpeed"), "0");
}

TEST(Config, PatternIsKeptThroughSavesAndMissingGroupsAreAdded)
{
    SimRoot sim;
    // Only two groups are present. All the others are missing.
    writeFile(configPath().toStdString(), "[AutoLevel]\nPattern=3\nLevelEn=true\n\n[Network]\nSSID=home\n");
    Config cfg;
    cfg.load(configPath());
    EXPECT_EQ(cfg.Pattern, "3");
    // A change in memory only. Neither save below writes Pattern.
    cfg.Pattern = "9"; // never written back
    cfg.saveAutoLevel();
    cfg.saveAll();

    const auto ini = parseIni(rawConfig());
    // The file keeps the 3 it started with.
    EXPECT_EQ(ini.at("AutoLevel").at("Pattern"), "3");
    EXPECT_EQ(ini.at("AutoLevel").at("LevelEn"), "true");
    EXPECT_EQ(ini.at("Network").at("SSID"), "home");
    // saveAll adds the missing Filament group with its defaults.
    EXPECT_EQ(ini.at("Filament").at("FilamentUsed"), "0");
    EXPECT_EQ(ini.at("Filament").at("CustomTemp"), "220");
}

TEST(Config, StaleLockIsRemovedBeforeTheFileIsOpened)
{
    SimRoot sim;
    const std::string lock = configPath().toStdString() + ".lock";
    // A lock file that no live store holds.
    writeFile(lock, "12345\nstale\nhost\n");
    writeFile(configPath().toStdString(), "[%General]\nName=kept\n");
    Config cfg;
    cfg.load(configPath());
    EXPECT_EQ(cfg.Name, "kept");
    // The load removes it instead of waiting on it.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(lock)));
    // The default SerialNum in the file proves the load was able to write after the lock was
    // removed.
    EXPECT_NE(rawConfig().find("SerialNum=abcdefg"), std::string::npos) << "the load could not write the file";
}

TEST(Config, FileIsReadableByItsOwnerOnly)
{
    SimRoot sim;
    const std::string path = configPath().toStdString();
    struct stat st;
    {
        Config cfg;
        cfg.load(configPath());
        ASSERT_EQ(stat(path.c_str(), &st), 0);
        // The mask drops the file-type bits. Only owner read and write may remain.
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        cfg.PolarPinCode = "4321";
        cfg.saveGeneral();
        ASSERT_EQ(stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
    // A file left world-readable by an earlier version is closed up at load.
    chmod(path.c_str(), 0644);
    Config again;
    again.load(configPath());
    again.saveNetwork();
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Reopening did not lose the value saved before the permissions were widened.
    EXPECT_EQ(again.PolarPinCode, "4321");
}

TEST(Config, TwoThreadsSavingDifferentGroupsLeaveBothInTheFile)
{
    SimRoot sim;
    Config cfg;
    cfg.load(configPath());
    // Enough rounds for the two threads' saves to interleave.
    const int rounds = 150;
    std::thread printer([&] {
        for (int i = 1; i <= rounds; ++i) {
            // Holds the store's lock across both field changes and the save, so one save never
            // writes a PrintTime from one round with a FileName from another. The mutex is
            // recursive, so a saver that locks it again on this thread does not deadlock.
            std::lock_guard<std::recursive_mutex> guard(cfg.mutex());
            cfg.PrintTime = i;
            cfg.FileName = QString("/data/model/job%1.gx").arg(i);
            cfg.saveSystem();
        }
    });
    // This one changes only its own group's fields and relies on the saver.
    std::thread gui([&] {
        for (int i = 1; i <= rounds; ++i) {
            cfg.SSID = QString("net%1").arg(i);
            cfg.saveNetwork();
        }
    });
    printer.join();
    gui.join();

    Config fresh;
    fresh.load(configPath());
    // Each thread's last round must win in its own group. Neither group's save may restore the
    // other group's older values.
    EXPECT_EQ(fresh.PrintTime, rounds);
    EXPECT_EQ(fresh.FileName, QString("/data/model/job%1.gx").arg(rounds));
    EXPECT_EQ(fresh.SSID, QString("net%1").arg(rounds));
}

// The settings object queues its own flush as an event to the thread it lives
// in. A save from the print worker must not leave such a flush to run later
// on the GUI thread, outside the store's lock and beside the next save.
TEST(Config, SaveFromAWorkerLeavesNothingForTheGuiThreadToRun)
{
    // Counts every event delivered to any QSettings object while it is installed.
    struct SettingsEventSpy : QObject {
        int seen = 0;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (qobject_cast<QSettings*>(watched))
                ++seen;
            // Passes each event on, so filtering changes nothing it counts.
            return QObject::eventFilter(watched, event);
        }
    } spy;
    SimRoot sim;
    Config cfg;
    cfg.load(configPath());
    // Drains events posted by the load, so only the worker's save can be counted.
    QCoreApplication::processEvents();
    // A filter on the application object sees events addressed to every object.
    qApp->installEventFilter(&spy);

    std::thread worker([&] {
        std::lock_guard<std::recursive_mutex> guard(cfg.mutex());
        cfg.PrintTime = 77;
        cfg.saveSystem();
    });
    worker.join();
    // Delivers anything the worker left posted. Any event that reaches a QSettings object is
    // counted.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&spy);

    // Nothing reached a settings object after the worker ended, yet the save below is on disk.
    EXPECT_EQ(spy.seen, 0);
    Config fresh;
    fresh.load(configPath());
    EXPECT_EQ(fresh.PrintTime, 77);
}

// ------------------------------------------------------ a damaged file

namespace {

// The file of a configured printer: settings in several groups, later ones
// after the General group where the stray quote will be.
void configurePrinter()
{
    Config cfg;
    cfg.load(configPath());
    cfg.Name = "Workshop-3";
    cfg.SSID = "home-net";
    cfg.Password = "s3cret";
    cfg.PowerOff = true;
    cfg.ZOffset = "0.35";
    cfg.Z12Point3 = "0.12";
    cfg.QMCloudCode = "K7Q2";
    // Writes every group. General comes first, so a broken Name line swallows all the groups after
    // it.
    cfg.saveAll();
}

// The file with the name's closing quote lost, as a hand edit leaves it.
std::string damagedConfig()
{
    std::string text = rawConfig();
    const std::string line = "Name=Workshop-3\n";
    // Relies on the unquoted line that configurePrinter's Name leaves in the file.
    const size_t at = text.find(line);
    EXPECT_NE(at, std::string::npos);
    // Adds an opening quote with no closing one.
    text.replace(at, line.size(), "Name=\"Workshop-3\n");
    writeFile(configPath().toStdString(), text);
    return text;
}

} // namespace

// One stray quote makes the rest of the file the value of one key, and Qt
// reports no error. Such a file is left as it is; the settings come from
// the copy of the file as it last parsed cleanly, and the session's saves
// go there too, so the next start has them.
TEST(Config, DamagedFileIsNotRewrittenAndLoadsFromTheLastGoodCopy)
{
    SimRoot sim;
    configurePrinter();
    const std::string damaged = damagedConfig();
    {
        Config cfg;
        // Every value, including those after the damage, must come from the good copy.
        cfg.load(configPath());
        EXPECT_EQ(cfg.Name, "Workshop-3");
        EXPECT_EQ(cfg.SSID, "home-net");
        EXPECT_EQ(cfg.Password, "s3cret");
        EXPECT_TRUE(cfg.PowerOff);
        EXPECT_EQ(cfg.ZOffset, "0.35");
        EXPECT_EQ(cfg.Z12Point3, "0.12");
        EXPECT_EQ(cfg.QMCloudCode, "K7Q2");
        // The start-up save must leave the damaged bytes as they are.
        EXPECT_EQ(rawConfig(), damaged) << "the start-up save rewrote the damaged file";

        cfg.PrintTime = 77;
        // This save reaches the good copy, not the damaged file.
        cfg.saveSystem();
        EXPECT_EQ(rawConfig(), damaged);
    }
    EXPECT_EQ(rawConfig(), damaged) << "the last save rewrote the damaged file";
    Config next;
    next.load(configPath());
    // A second start reads the session's save from the good copy.
    EXPECT_EQ(next.PrintTime, 77);
    EXPECT_EQ(next.SSID, "home-net");
    EXPECT_EQ(next.Name, "Workshop-3");
}

// A file that lost settings its good copy holds is damaged too, though it
// parses: cut to nothing, or NULs where a power loss cut it. It is left as it
// is, the settings come from the good copy, and the good copy is never
// replaced by the defaults.
TEST(Config, FileThatLostSettingsLoadsFromTheGoodCopyAndNeverReplacesIt)
{
    const struct {
        const char* name;
        std::function<std::string(std::string)> damage;
    } cases[] = {
        {"empty", [](std::string) { return std::string(); }},
        {"NULs after [General]",
         [](std::string t) {
             const size_t at = t.find("[General]\n") + 10;
             return t.substr(0, at) + std::string(300, '\0') + "\n";
         }},
        {"a NUL inside [Printer]",
         [](std::string t) {
             // Index +4 falls on the 'e' of "PowerOff" ('\n', P, o, w, e). The key becomes "Pow"
             // followed by a NUL.
             t[t.find("\nPowerOff=") + 4] = '\0';
             return t;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh tree for each case, so one case's good copy cannot serve another.
        SimRoot sim;
        configurePrinter();
        const std::string damaged = c.damage(rawConfig());
        writeFile(configPath().toStdString(), damaged);
        // Two starts. The first must not overwrite the good copy with defaults, so the second
        // still loads the printer's settings.
        for (int start = 0; start < 2; ++start) {
            Config cfg;
            cfg.load(configPath());
            EXPECT_EQ(cfg.Name, "Workshop-3");
            EXPECT_EQ(cfg.SSID, "home-net");
            EXPECT_TRUE(cfg.PowerOff);
            EXPECT_EQ(cfg.ZOffset, "0.35");
            cfg.saveSystem();
            // Each start's save leaves the damaged bytes untouched.
            EXPECT_EQ(rawConfig(), damaged);
        }
        // Reads the good copy directly, bypassing the store.
        QSettings good(configPath() + ".good", QSettings::IniFormat);
        EXPECT_EQ(good.value("General/Name").toString(), "Workshop-3");
        EXPECT_EQ(good.value("Printer/PowerOff").toString(), "true");
    }
}

// Without a good copy (a damaged file on the first start) the keys the file
// gives cleanly are taken, no one-line key takes the swallowed lines, and
// the file is still not rewritten.
TEST(Config, DamagedFileWithoutAGoodCopyGivesNoKeyAMultiLineValue)
{
    SimRoot sim;
    configurePrinter();
    const std::string damaged = damagedConfig();
    // Without a good copy there is nothing to fall back on.
    QFile::remove(configPath() + ".good");
    {
        Config cfg;
        cfg.load(configPath());
        EXPECT_EQ(cfg.Language, "en_US");
        // Name's unterminated quote swallows the lines after it. Its value spans lines and is
        // refused, so the default stays.
        EXPECT_EQ(cfg.Name, "Orvane");
        // SSID was among the swallowed lines, so it keeps its empty default.
        EXPECT_EQ(cfg.SSID, "");
        EXPECT_FALSE(cfg.PowerOff);
    }
    // Even without a fallback, the damaged file is not rewritten.
    EXPECT_EQ(rawConfig(), damaged);
}

// A text with a line break is never stored for a one-line key: read back it
// would span lines. The file keeps the key's earlier value and stays clean.
TEST(Config, OneLineKeyNeverTakesAMultiLineValue)
{
    SimRoot sim;
    configurePrinter();
    {
        Config cfg;
        cfg.load(configPath());
        // A line break makes the value unfit for a one-line key.
        cfg.Name = "two\nlines";
        // Saved in the same saveAll to show that the rest of the save still happens.
        cfg.SSID = "cafe";
        cfg.saveAll();
    }
    QSettings file(configPath(), QSettings::IniFormat);
    // No value in the file may contain a line break.
    for (const QString& key : file.allKeys())
        EXPECT_FALSE(file.value(key).toString().contains('\n')) << key.toStdString();
    Config fresh;
    fresh.load(configPath());
    // The earlier name stays, while the new SSID is stored.
    EXPECT_EQ(fresh.Name, "Workshop-3");
    EXPECT_EQ(fresh.SSID, "cafe");
}

} // namespace
