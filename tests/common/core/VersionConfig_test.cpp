// The start-up reader of the version file: the version copy after an update,
// the resume check of an aborted print through the printer, and the one-shot
// flags reset in the file.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <QSettings>
#include <QStringList>

#include "Config.h"
#include "PathManager.h"
#include "ResumeControl.h"
#include "ProcessSimRoot.h"
#include "VersionConfig.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace ORVANE_TEST_UNIT {

// The printer side as the reader sees it; records what it is asked.
class FakePrinter : public ResumeControl {
public:
    // The defaults form a record that must never arm a resume: flag OFF, line "0" and no file.
    QString abortFlag = "OFF", lineNum = "0", fileName;
    QStringList calls;
    QString softwareVerWhenRead;

    void readAbortQuitState(QString& flag, QString& line, QString& file) override
    {
        calls << "read";
        // Records the configured software version at the moment of the read. A test can then check
        // that versions were copied before the resume check started.
        softwareVerWhenRead = qmsdk::Singleton<Config>::instance()->SoftwareVer;
        flag = abortFlag;
        line = lineNum;
        file = fileName;
    }
    void setAbortQuitFlag(bool on) override { calls << QString("setAbortQuitFlag %1").arg(on); }
    bool lastJob = true; // the record's job is the one that was running
    bool abortQuitRecordIsTheLastJob() override
    {
        calls << "isLastJob";
        return lastJob;
    }
    void refuseAbortQuitResume() override { calls << "refuse"; }
    void savePowerOffState(int calPad, int printingPowerOff, int pauseFlag, const QString& file) override
    {
        // Records every argument as text, so a test can compare the full call with a string.
        calls << QString("savePowerOffState %1 %2 %3 [%4]").arg(calPad).arg(printingPowerOff).arg(pauseFlag).arg(file);
    }
};

struct Fixture {
    SimRoot& sim = processSimRoot(); // outlives the configuration singleton
    Config* cfg;
    // Each test starts with the log under the simulated root and the configuration loaded from the
    // etc folder.
    Fixture()
    {
        qmsdk::Log::instance()->init(sim.path("/data/log"), "orvane", 0, 1048576, 10, false);
        cfg = qmsdk::Singleton<Config>::instance();
        cfg->load(qmsdk::Singleton<PathManager>::instance()->etcPath + "/config");
    }
    std::string versionFile() const { return sim.path("/opt/version.cfg"); }
    // Reads one flag from the VersionInfo group of the version file. A missing key gives -1, which
    // tells "not written" apart from a written 0.
    int flag(const char* key) const
    {
        QSettings s(QString::fromStdString(versionFile()), QSettings::IniFormat);
        return s.value(QString("VersionInfo/") + key, -1).toInt();
    }
};

Config* freshConfig(const Fixture&)
{
    // A new Config loaded from disk, so checks see only what loadVersionConfig saved, not the
    // singleton's memory. The caller owns it.
    Config* c = new Config();
    c->load(qmsdk::Singleton<PathManager>::instance()->etcPath + "/config");
    return c;
}

TEST(VersionConfig, WithoutTheFileOnlyTheBuildTimeIsStored)
{
    Fixture f;
    // A kernel version saved beforehand survives, because only the build time is written when the
    // version file is absent.
    f.cfg->KernerVer = "4.4.4";
    f.cfg->saveGeneral();
    FakePrinter printer;
    loadVersionConfig(&printer);
    std::unique_ptr<Config> c(freshConfig(f));
    EXPECT_EQ(c->VersionTime, "20221121");
    EXPECT_EQ(c->KernerVer, "4.4.4");
    EXPECT_TRUE(printer.calls.isEmpty());
}

TEST(VersionConfig, UpdateFlagCopiesTheVersionsIncludingMissingOnes)
{
    Fixture f;
    // UpdateFlag=1 makes the reader copy each version key into the configuration; LibraryVersion
    // is left out on purpose.
    writeFile(f.versionFile(), "[VersionInfo]\nUpdateFlag=1\nBuildTime=20260101\nSoftwareVersion=2.1.0\n"
                               "ControlVersion=3.0\nKernelVersion=5.10\n");
    FakePrinter printer;
    loadVersionConfig(&printer);
    std::unique_ptr<Config> c(freshConfig(f));
    EXPECT_EQ(c->VersionTime, "20260101");
    EXPECT_EQ(c->SoftwareVer, "2.1.0");
    EXPECT_EQ(c->ControlVer, "3.0");
    EXPECT_EQ(c->KernerVer, "5.10");
    EXPECT_EQ(c->LibraryVer, "") << "a missing key copies an empty text";
    // The update flag is written back as 0 once it has been acted on.
    EXPECT_EQ(f.flag("UpdateFlag"), 0);
    EXPECT_EQ(f.flag("AbortFlag"), -1) << "a flag not acted on is not written";
    EXPECT_TRUE(printer.calls.isEmpty());
}

TEST(VersionConfig, FlagsOtherThanOneChangeNothing)
{
    Fixture f;
    // Values other than 1 are treated as absent: nothing is copied, both flags stay as they were,
    // and the printer is never asked, even though it holds an ON record.
    writeFile(f.versionFile(), "[VersionInfo]\nUpdateFlag=2\nAbortFlag=3\nSoftwareVersion=9.9\n");
    FakePrinter printer;
    printer.abortFlag = "ON";
    printer.lineNum = "10";
    printer.fileName = "/data/model/a.gx";
    loadVersionConfig(&printer);
    std::unique_ptr<Config> c(freshConfig(f));
    // The values from the etc configuration remain.
    EXPECT_EQ(c->SoftwareVer, "1.0.0");
    EXPECT_EQ(c->VersionTime, "20210101");
    EXPECT_EQ(f.flag("UpdateFlag"), 2);
    EXPECT_EQ(f.flag("AbortFlag"), 3);
    EXPECT_TRUE(printer.calls.isEmpty());
}

// One process per case (the simulated root is fixed per process).
enum class Armed { No, Yes, Refused };
// flag, line and file are what the fake printer reports. lastJob is what it answers when asked
// whether the record's job is the last one run. armed names the call sequence expected.
struct AbortCase { const char* flag; const char* line; const char* file; bool lastJob; Armed armed; };

// Lets gtest print a case's record fields in failure messages.
void PrintTo(const AbortCase& c, std::ostream* os)
{
    *os << c.flag << " line " << c.line << " file " << c.file;
}

class VersionConfigAbort : public ::testing::TestWithParam<AbortCase> {};

TEST_P(VersionConfigAbort, ArmsTheResumeOnlyForARecordOfARunningJob)
{
    const AbortCase& c = GetParam();
    Fixture f;
    // Only the abort flag is set, so any config change comes from the resume check alone.
    writeFile(f.versionFile(), "[VersionInfo]\nAbortFlag=1\n");
    FakePrinter printer;
    printer.abortFlag = c.flag;
    printer.lineNum = c.line;
    printer.fileName = c.file;
    printer.lastJob = c.lastJob;
    loadVersionConfig(&printer);
    // Armed, the power-loss record stays as the cut left it: a cut during
    // the resume, before its first line has run, is offered again.
    if (c.armed == Armed::Yes)
        EXPECT_EQ(printer.calls, QStringList({"read", "isLastJob", "setAbortQuitFlag 1"}));
    else if (c.armed == Armed::Refused)
        EXPECT_EQ(printer.calls, QStringList({"read", "isLastJob", "refuse"}));
    else
        EXPECT_EQ(printer.calls, QStringList({"read"}));
    // The abort flag is cleared in every case, and the record's flag and line are logged whatever
    // the outcome.
    EXPECT_EQ(f.flag("AbortFlag"), 0);
    EXPECT_NE(readFile(f.sim.path("/data/log/orvane.log"))
                  .find(std::string("[INFOR] abortcfg.abortFlag = ") + c.flag + ", line:" + c.line),
              std::string::npos);
}

std::string abortCaseName(const ::testing::TestParamInfo<AbortCase>& info)
{
    // One name per case, in the same order as the Values list below; the index picks it.
    static const char* const names[] = {"Running", "AnotherJob", "FlagOff", "FlagLowerCase", "NoFileName",
                                        "LineZero", "LineEmpty"};
    return names[info.index];
}

// Arming needs the flag exactly "ON", a non-empty file name and a line that is neither "0" nor
// empty. Only then is the printer asked about the last job: yes arms the resume, no refuses it.
INSTANTIATE_TEST_SUITE_P(Records, VersionConfigAbort,
                         ::testing::Values(AbortCase{"ON", "57", "/data/model/queue/a.gx", true, Armed::Yes},
                                           AbortCase{"ON", "57", "/data/model/queue/a.gx", false, Armed::Refused},
                                           AbortCase{"OFF", "57", "/data/model/queue/a.gx", true, Armed::No},
                                           AbortCase{"on", "57", "/data/model/queue/a.gx", true, Armed::No},
                                           AbortCase{"ON", "57", "", true, Armed::No},
                                           AbortCase{"ON", "0", "/data/model/queue/a.gx", true, Armed::No},
                                           AbortCase{"ON", "", "/data/model/queue/a.gx", true, Armed::No}),
                         abortCaseName);

TEST(VersionConfig, BothFlagsCopyVersionsBeforeTheResumeCheckAndEndAtZero)
{
    Fixture f;
    writeFile(f.versionFile(), "[VersionInfo]\nUpdateFlag=1\nAbortFlag=1\nSoftwareVersion=7.0\n");
    FakePrinter printer;
    printer.abortFlag = "ON";
    printer.lineNum = "3";
    printer.fileName = "/data/model/b.gx";
    loadVersionConfig(&printer);
    // The copied 7.0 was already in the configuration when the printer was read, so the copy
    // happens before the resume check.
    EXPECT_EQ(printer.softwareVerWhenRead, "7.0");
    EXPECT_EQ(printer.calls, QStringList({"read", "isLastJob", "setAbortQuitFlag 1"}));
    // Both flags end at 0 after the reader has acted on them.
    EXPECT_EQ(f.flag("UpdateFlag"), 0);
    EXPECT_EQ(f.flag("AbortFlag"), 0);
}

} // namespace
