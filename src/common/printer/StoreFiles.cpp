// The model store's file rules (see StoreFiles.h).
#include "StoreFiles.h"

#include <mutex>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "Config.h"
#include "PowerSavingModeFile.h"
#include "Printer.h"
#include "qmsdk/HostRoot.h"
#include "qmsdk/Singleton.h"

bool isPartialFileName(const QString& nameOrPath)
{
    const QString name = nameOrPath.section(QLatin1Char('/'), -1);
    return name.endsWith(QLatin1String(".part"), Qt::CaseInsensitive)
           || name.endsWith(QLatin1String(".part.url"), Qt::CaseInsensitive);
}

namespace {

// Two paths of this machine name one file: the same path once cleaned, or
// (both existing) the same file behind links.
bool sameFile(const QString& a, const QString& b)
{
    if (QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath()))
        return true;
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

} // namespace

bool fileInUse(const QString& path)
{
    // The records and the configuration hold the printer's form of a path.
    QStringList named;
    Printer* printer = qmsdk::Singleton<Printer>::instance();
    if (!printer->isIdle())
        named << printer->printFileName();
    FILESNAMESPACE::AbortQuitRecord abortQuit;
    FILESNAMESPACE::CPowerAbortQuitFile::instance()->readFile(abortQuit);
    if (abortQuit.AbortFlag == QLatin1String("ON"))
        named << abortQuit.FileName;
    FILESNAMESPACE::PowerOffRecord powerOff;
    FILESNAMESPACE::CPowerSavingModeFile::instance()->readFile(powerOff);
    if (powerOff.PowerFlag == QLatin1String("ON"))
        named << powerOff.FileName;
    {
        Config* cfg = qmsdk::Singleton<Config>::instance();
        std::lock_guard<std::recursive_mutex> lock(cfg->mutex());
        if (cfg->PrintingPowerOff)
            named << cfg->FileName;
    }
    for (const QString& name : named)
        if (name.startsWith(QLatin1Char('/')) && sameFile(qmsdk::hostPath(name), path))
            return true;
    return false;
}
