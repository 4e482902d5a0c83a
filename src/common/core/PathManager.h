// The program's fixed locations: resources, translations and the configuration
// directory beside the installed program, and the data tree on the writable
// storage. Built once; constructing it creates every missing data directory so
// that nobody else has to.
#pragma once
#include <QString>

class PathManager {
public:
    PathManager();

    void init();

    // Read directly by the rest of the program; filled once, never changed.
    QString appPath;
    QString resPath;
    QString transPath;
    QString queuePath;
    QString logPath;
    QString programPath;
    QString etcPath;
    QString wifiConfPath;
    QString modelPath;
    QString thumbInternalPath;
    QString thumbDiskPath;
    QString updatePath;
    QString picsPath;
    QString historyPath;
};
