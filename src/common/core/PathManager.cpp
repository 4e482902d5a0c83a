// Fixed directories of the program. The data tree lives under "/data" (mapped
// into the simulated machine's root); res/, trans/ and etc/ are found from
// the directory of the running executable, installed as <top>/app/bin/orvane.
#include "PathManager.h"

#include <cstdio>
#include <QCoreApplication>
#include <QDir>

#include "qmsdk/HostRoot.h"

namespace {

// On the simulated machine the program is installed at /opt/app/bin inside
// the root. A program that runs from elsewhere (a test binary in the build
// tree) is treated as if it stood there, so that its etc/ and trans/ are the
// root's and nothing is created outside the root.
QString executableDir()
{
    QString dir = QCoreApplication::applicationDirPath();
    if (!qmsdk::isSimulatedHost())
        return dir;
    const QString root = QString::fromStdString(qmsdk::hostRoot());
    if (dir == root || dir.startsWith(root + QLatin1Char('/')))
        return dir;
    return qmsdk::hostPath(QStringLiteral("/opt/app/bin"));
}

} // namespace

PathManager::PathManager()
{
    init();
}

void PathManager::init()
{
    const QString sep = QDir::separator();
    appPath = executableDir();

    QDir cursor(appPath);
    cursor.cdUp();
    const QString parent = cursor.absolutePath();
    printf("appUpPath = %s\n", parent.toLocal8Bit().constData());
    transPath = parent + sep + "trans";
    resPath = parent + sep + "res";
    cursor.cdUp();
    etcPath = cursor.absolutePath() + sep + "etc";

    queuePath = qmsdk::hostPath(QStringLiteral("/data/model/queue"));
    logPath = qmsdk::hostPath(QStringLiteral("/data/log"));
    picsPath = qmsdk::hostPath(QStringLiteral("/data/pics"));
    programPath = qmsdk::hostPath(QStringLiteral("/data/program"));
    modelPath = qmsdk::hostPath(QStringLiteral("/data/model"));
    thumbInternalPath = qmsdk::hostPath(QStringLiteral("/data/thumb/internal"));
    thumbDiskPath = qmsdk::hostPath(QStringLiteral("/data/thumb/disk"));
    updatePath = qmsdk::hostPath(QStringLiteral("/data/update"));
    historyPath = qmsdk::hostPath(QStringLiteral("/data/model/history"));
    wifiConfPath = qmsdk::hostPath(QStringLiteral("/etc/wifi.conf"));

    const QString dirs[] = {etcPath,      logPath,      picsPath,          programPath,
                            modelPath,    queuePath,    historyPath,       thumbInternalPath,
                            thumbDiskPath, updatePath, qmsdk::hostPath(QStringLiteral("/data/core"))};
    for (const QString& d : dirs) {
        if (!QDir(d).exists())
            QDir().mkpath(d);
    }
}
