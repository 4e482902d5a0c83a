// The model store's file rules (see StoreFiles.h).
#include "StoreFiles.h"

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <set>
#include <QDir>
#include <QFile>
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

namespace {

// The names held, and those jobs keep, by their key; guarded by
// heldNamesLock. Never destroyed: a download thread still ending while the
// program exits (joined by its client's destructor, from an exit handler)
// gives its names back after the static objects have gone.
std::mutex heldNamesLock;
std::set<QString>& heldNames()
{
    static auto* names = new std::set<QString>;
    return *names;
}
std::multiset<QString>& keptNames()
{
    static auto* names = new std::multiset<QString>;
    return *names;
}

// One key per file of the store whatever the form of its path: this
// machine's form, cleaned, its folder behind links resolved.
QString nameKey(const QString& path)
{
    const QFileInfo info(qmsdk::hostPath(path));
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    const QString dir = folder.isEmpty() ? QDir::cleanPath(info.absolutePath()) : folder;
    return dir + QLatin1Char('/') + info.fileName();
}

} // namespace

bool StoreNameHold::take(const QString& path)
{
    release();
    const QString key = nameKey(path);
    std::lock_guard<std::mutex> lock(heldNamesLock);
    if (keptNames().count(key) > 0 || !heldNames().insert(key).second)
        return false;
    m_key = key;
    return true;
}

void StoreNameHold::release()
{
    if (m_key.isEmpty())
        return;
    std::lock_guard<std::mutex> lock(heldNamesLock);
    heldNames().erase(m_key);
    m_key.clear();
}

bool storeNameHeld(const QString& path)
{
    const QString key = nameKey(path);
    std::lock_guard<std::mutex> lock(heldNamesLock);
    return heldNames().count(key) > 0;
}

void JobFileHold::keep(const QString& path)
{
    release();
    const QString key = nameKey(path);
    std::lock_guard<std::mutex> lock(heldNamesLock);
    keptNames().insert(key);
    m_key = key;
}

void JobFileHold::release()
{
    if (m_key.isEmpty())
        return;
    std::lock_guard<std::mutex> lock(heldNamesLock);
    const auto it = keptNames().find(m_key);
    if (it != keptNames().end())
        keptNames().erase(it);
    m_key.clear();
}

int renameUnlessKept(const std::string& temporary, const std::string& target)
{
    const QString key = nameKey(QFile::decodeName(target.c_str()));
    std::lock_guard<std::mutex> lock(heldNamesLock);
    if (keptNames().count(key) > 0)
        return -EBUSY;
    return ::rename(temporary.c_str(), target.c_str()) == 0 ? 0 : -errno;
}
