// Background jobs of the print queue and the file screens (see TaskThread.h).
#include "TaskThread.h"

#include <algorithm>
#include <unistd.h>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTextCodec>
#include <QVector>

#include "GxFile.h"
#include "PathManager.h"
#include "PrintList.h"
#include "Utils.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

TaskThread::TaskThread()
    : m_copyQuit(false), m_sortType(0), m_taskType(-1)
{
}

TaskThread::~TaskThread()
{
    wait();
}

void TaskThread::startTask(int type)
{
    if (isRunning())
        wait();
    m_taskType = type;
    start(QThread::InheritPriority);
}

void TaskThread::setFileScan(const QString& directory, const QStringList& filters)
{
    m_directory = directory;
    m_nameFilters = filters;
}

void TaskThread::setScanPath(const QString& directory) { m_directory = directory; }
void TaskThread::setSortType(int sortType) { m_sortType = sortType; }
void TaskThread::setCopyQuit(bool quit) { m_copyQuit = quit; }
void TaskThread::setFilePath(const QString& path) { m_filePath = path; }
void TaskThread::setFileList(const QStringList& files) { m_fileList = files; }

void TaskThread::run()
{
    switch (m_taskType) {
    case FileScan:
        fileScan();
        break;
    case UsbFileList:
        printFileList();
        break;
    case CopyFileToList:
        copyToList(false);
        break;
    case AddFileToList:
        copyToList(true);
        break;
    default:
        break;
    }
}

void TaskThread::fileScan()
{
    const QString directory = m_directory;
    QDir dir(directory);
    if (directory.isEmpty() || !dir.exists()) {
        emit sig_fileScanFinished(directory, QStringList());
        qmsdk::Log::instance()->print(3, "showFileList error");
        return;
    }
    struct Entry {
        QString path;
        qint64 mtime;
    };
    QVector<Entry> entries;
    const QFileInfoList infos = dir.entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    entries.reserve(infos.size());
    for (const QFileInfo& info : infos)
        entries.push_back({info.absoluteFilePath(), info.lastModified().toSecsSinceEpoch()});
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.mtime > b.mtime; });
    QStringList paths;
    paths.reserve(entries.size());
    for (const Entry& e : entries)
        paths << e.path;
    emit sig_fileScanFinished(directory, paths);
}

namespace {

// The name order of the file screens: Chinese names by their GBK bytes (which
// follow the pronunciation of the common characters), every other name by its
// upper-cased Latin-1 bytes.
QByteArray nameSortKey(const QString& path)
{
    for (const QChar c : path) {
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FA5) {
            static QTextCodec* gbk = QTextCodec::codecForName("GBK");
            if (gbk)
                return gbk->fromUnicode(path);
            break;
        }
    }
    return path.toUpper().toLatin1();
}

} // namespace

QStringList TaskThread::sortedPrintFiles(const QString& directory, int sortType)
{
    QDir dir(directory);
    if (directory.isEmpty() || !dir.exists())
        return QStringList();
    PathManager* paths = qmsdk::Singleton<PathManager>::instance();
    const QString here = dir.absolutePath();
    // The queue and the history belong to the print list screen.
    if (here == QDir(paths->queuePath).absolutePath() || here == QDir(paths->historyPath).absolutePath())
        return QStringList();

    struct Entry {
        QString path;
        QByteArray key;
        qint64 mtime;
        bool folder;
    };
    QVector<Entry> entries;
    const QFileInfoList infos =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    entries.reserve(infos.size());
    for (const QFileInfo& info : infos) {
        const QString path = info.absoluteFilePath();
        const bool folder = info.isDir();
        if (!folder && !CheckGxFile(path))
            continue;
        entries.push_back({path, QByteArray(), info.lastModified().toMSecsSinceEpoch(), folder});
    }
    // Names that differ only in letter case keep a fixed order.
    const auto byUpperName = [](const Entry& a, const Entry& b) {
        const int c = QString::compare(a.path.toUpper(), b.path.toUpper());
        return c != 0 ? c < 0 : a.path < b.path;
    };
    std::sort(entries.begin(), entries.end(), byUpperName);
    if (sortType == 1) {
        for (Entry& e : entries)
            e.key = nameSortKey(e.path);
        // Names that differ only in letter case have equal keys; both are
        // listed (the stable sort keeps them in their upper-case order).
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.key < b.key; });
    } else {
        const bool oldestFirst = sortType == 2;
        std::stable_sort(entries.begin(), entries.end(), [oldestFirst](const Entry& a, const Entry& b) {
            if (a.mtime != b.mtime)
                return oldestFirst ? a.mtime < b.mtime : a.mtime > b.mtime;
            return a.folder && !b.folder;
        });
    }
    QStringList result;
    result.reserve(entries.size());
    for (const Entry& e : entries)
        result << e.path;
    return result;
}

void TaskThread::printFileList()
{
    const QString directory = m_directory;
    emit sig_fileScanFinished(directory, sortedPrintFiles(directory, m_sortType));
}

void TaskThread::copyToList(bool addToList)
{
    qmsdk::Log* log = qmsdk::Log::instance();
    const auto result = [this, addToList](int code) {
        if (addToList)
            emit sig_addFileToListResult(code);
        else
            emit sig_copyFileToListResult(code);
    };
    if (m_filePath.isEmpty()) {
        log->print(1, "m_filePath is Nill!");
        result(5);
        return;
    }
    if (m_fileList.isEmpty()) {
        result(4);
        return;
    }
    if (m_copyQuit) {
        log->print(1, "copyFile quit");
        result(5);
        return;
    }

    PrintList* list = qmsdk::Singleton<PrintList>::instance();
    const QString queueDir = QDir(qmsdk::Singleton<PathManager>::instance()->queuePath).absolutePath();
    const bool targetIsQueue = QDir(m_filePath).absolutePath() == queueDir;
    int count = 0;
    for (int i = 0; i < m_fileList.size(); ++i) {
        if (i > 0 && m_copyQuit) {
            log->print(1, "copyFile quit");
            break;
        }
        const QString& source = m_fileList.at(i);
        const QString target = m_filePath + QDir::separator() + QFileInfo(source).fileName();
        const QFileInfo sourceInfo(source), targetInfo(target);
        if (targetInfo.exists() && sourceInfo.exists()
            && sourceInfo.canonicalFilePath() == targetInfo.canonicalFilePath()) {
            // Copying a file onto itself would first delete the only copy.
            log->print(2, "copyFile skipped, source is the target: %s\n", target.toUtf8().constData());
            continue;
        }
        if (targetInfo.exists()) {
            removeFileSync(target);
            list->removeQueueFile(target);
        }
        const bool copied = addToList ? copyFileReplace(source, target) : QFile::copy(source, target);
        if (copied) {
            if (!addToList && m_copyQuit) {
                removeFileSync(target);
                log->print(1, "copyFile quit");
                break;
            }
            if (!addToList)
                ::sync();
            if (addToList || targetIsQueue)
                list->addToQueue(target);
            ++count;
        }
        log->print(1, "fileName =%s, count =%d", target.toUtf8().constData(), count);
    }
    result(count == m_fileList.size() ? 4 : 5);
}
