// Start-up reader of the version file. The file is written outside the
// program; the program writes back only the flags it acted on (always 0).
#include "VersionConfig.h"

#include <QFileInfo>
#include <QSettings>

#include "Config.h"
#include "ResumeControl.h"
#include "qmsdk/HostRoot.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

void loadVersionConfig(ResumeControl* printer)
{
    Config* cfg = qmsdk::Singleton<Config>::instance();
    const QString path = qmsdk::hostPath(QStringLiteral("/opt/version.cfg"));
    if (!QFileInfo(path).isFile()) {
        std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
        cfg->VersionTime = QStringLiteral("20221121");
        cfg->saveGeneral();
        return;
    }

    QSettings file(path, QSettings::IniFormat);
    file.beginGroup(QStringLiteral("VersionInfo"));
    const int updateFlag = file.value(QStringLiteral("UpdateFlag"), 0).toInt();
    const int abortFlag = file.value(QStringLiteral("AbortFlag"), 0).toInt();
    const QString buildTime = file.value(QStringLiteral("BuildTime"), QString()).toString();
    const QString softwareVersion = file.value(QStringLiteral("SoftwareVersion"), QString()).toString();
    const QString libVersion = file.value(QStringLiteral("LibVersion"), QString()).toString();
    const QString controlVersion = file.value(QStringLiteral("ControlVersion"), QString()).toString();
    const QString kernelVersion = file.value(QStringLiteral("KernelVersion"), QString()).toString();

    if (updateFlag == 1) {
        file.setValue(QStringLiteral("UpdateFlag"), 0);
        std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
        cfg->VersionTime = buildTime;
        cfg->KernerVer = kernelVersion;
        cfg->ControlVer = controlVersion;
        cfg->LibraryVer = libVersion;
        cfg->SoftwareVer = softwareVersion;
        cfg->saveGeneral();
    }

    if (abortFlag == 1) {
        file.setValue(QStringLiteral("AbortFlag"), 0);
        QString recordFlag, lineNum, fileName;
        if (printer)
            printer->readAbortQuitState(recordFlag, lineNum, fileName);
        qmsdk::Log::instance()->print(1, "abortcfg.abortFlag = %s, line:%s", recordFlag.toUtf8().constData(),
                                      lineNum.toUtf8().constData());
        if (printer && recordFlag == QLatin1String("ON") && !fileName.isEmpty() && lineNum.toInt() > 0) {
            // A record that an ended job could not reset (a read-only /data)
            // names that job while a later one ran: resuming it would print
            // the old job over the new part.
            // The power-loss record stays as the cut left it: the start-up
            // asks no power-loss question while this resume is armed, and
            // should the power go during the resume, before its first line
            // has run, the next start offers the job there again.
            if (printer->abortQuitRecordIsTheLastJob()) {
                printer->setAbortQuitFlag(true);
            } else {
                printer->refuseAbortQuitResume();
            }
        }
    }

    file.endGroup();
    file.sync();
}
