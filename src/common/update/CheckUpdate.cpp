// Paging of the offered version's update log.
#include "CheckUpdate.h"

#include "qmsdk/MutexLocker.h"

namespace {
const int PAGE_LINES = 5;
const int PAGE_CHARS = 150;
}

CheckUpdate::CheckUpdate() {}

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
