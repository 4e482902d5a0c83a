// Version checks and their result texts; paging of the offered version's
// update log.
#include "CheckUpdate.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "DeviceUtils.h"
#include "qmsdk/Log.h"
#include "qmsdk/MutexLocker.h"

namespace {
const int PAGE_LINES = 5;
const int PAGE_CHARS = 150;

// Indexed by CheckUpdate::Result.
const char* const kResultTexts[] = {
    QT_TRANSLATE_NOOP("CheckUpdate", "Unable to check the update, please check the network"),
    QT_TRANSLATE_NOOP("CheckUpdate", "All packages are lastest versions!"),
    QT_TRANSLATE_NOOP("CheckUpdate", "Download error"),
    QT_TRANSLATE_NOOP("CheckUpdate", "Downing"),
    QT_TRANSLATE_NOOP("CheckUpdate", "New version detected, do you want to upgrade?"),
    QT_TRANSLATE_NOOP("CheckUpdate", "Updating, do not power off!"),
    QT_TRANSLATE_NOOP("CheckUpdate", "Update completed, the device will be restarts"),
    QT_TRANSLATE_NOOP("CheckUpdate", "update failed!, please try again!"),
    QT_TRANSLATE_NOOP("CheckUpdate", "Update failed!"),
};
const int kResultCount = int(sizeof kResultTexts / sizeof kResultTexts[0]);
} // namespace

CheckUpdate::CheckUpdate() : QObject(nullptr) {}

void CheckUpdate::setClient(UpdateCheckClient* client)
{
    qmsdk::MutexLocker locker(&m_mutex);
    m_client = client;
}

int CheckUpdate::autoCheckUpdate()
{
    UpdateCheckClient* client;
    {
        qmsdk::MutexLocker locker(&m_mutex);
        if (m_busy)
            return -1;
        m_busy = true;
        client = m_client;
    }
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "check update: wlan0 %s, eth0 %s",
                                  getInterfaceIp(QStringLiteral("wlan0")).toUtf8().constData(),
                                  getInterfaceIp(QStringLiteral("eth0")).toUtf8().constData());
    if (!client || !client->requestVersionCheck()) {
        qmsdk::Log::instance()->print(qmsdk::Log::WARNING, "check update: the update client refused the request");
        // Announced from the event loop, as a client's answer would be: the
        // caller has connected to the result before it asked.
        QMetaObject::invokeMethod(this, [this] { reportResult(CHECK_REFUSED); }, Qt::QueuedConnection);
    }
    return 0;
}

bool CheckUpdate::beginInstall()
{
    qmsdk::MutexLocker locker(&m_mutex);
    if (m_busy)
        return false;
    m_busy = true;
    return true;
}

void CheckUpdate::reportResult(int code, bool stillBusy)
{
    {
        qmsdk::MutexLocker locker(&m_mutex);
        if (code != DOWNLOADING && code != INSTALLING && !stillBusy)
            m_busy = false;
    }
    emit sig_checkVersionOver(resultText(code), code);
}

void CheckUpdate::endInstall()
{
    qmsdk::MutexLocker locker(&m_mutex);
    m_busy = false;
}

void CheckUpdate::reportProgress(const QString& text, int packageCount, int percent)
{
    emit sig_progressPercent(text, packageCount, percent);
}

bool CheckUpdate::busy()
{
    qmsdk::MutexLocker locker(&m_mutex);
    return m_busy;
}

QString CheckUpdate::resultText(int code)
{
    if (code < 0 || code >= kResultCount)
        return QString();
    return QCoreApplication::translate("CheckUpdate", kResultTexts[code]);
}

void CheckUpdate::setUpdateLog(const QString& log)
{
    qmsdk::MutexLocker locker(&m_mutex);
    m_fullLog = log;
    m_remainingLog = log;
}

QString CheckUpdate::updateLog()
{
    qmsdk::MutexLocker locker(&m_mutex);
    return m_fullLog;
}

void CheckUpdate::rewindUpdateLog()
{
    qmsdk::MutexLocker locker(&m_mutex);
    m_remainingLog = m_fullLog;
}

QString CheckUpdate::takeUpdateLogPage()
{
    qmsdk::MutexLocker locker(&m_mutex);
    if (m_remainingLog.isEmpty())
        return QString();

    // Up to and including the fifth line break (all of it when it has fewer).
    int end = -1;
    int found = 0;
    for (int i = 0; i < m_remainingLog.size(); ++i) {
        if (m_remainingLog.at(i) == QLatin1Char('\n') && ++found == PAGE_LINES) {
            end = i + 1;
            break;
        }
    }
    QString page = end < 0 ? m_remainingLog : m_remainingLog.left(end);

    // A long page ends at the first line break from character 150 on, or at
    // 150 characters when there is none.
    if (page.size() > PAGE_CHARS) {
        int cut = page.indexOf(QLatin1Char('\n'), PAGE_CHARS);
        page = cut < 0 ? page.left(PAGE_CHARS) : page.left(cut + 1);
    }

    // The page is the head of the remaining text; the rest follows it. (The
    // rest is not looked for by searching the page's text: a log whose lines
    // repeat would lose the pages in between.)
    m_remainingLog = m_remainingLog.mid(page.size());
    return page;
}
