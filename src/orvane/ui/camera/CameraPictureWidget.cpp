// Picture folders: listing, opening, copies and deletions (see
// CameraPictureWidget.h).
#include "CameraPictureWidget.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <unistd.h>

#include "PrintListItem.h"
#include "TextItem.h"
#include "Utils.h"
#include "qmsdk/HostRoot.h"
#include "qmsdk/Log.h"

namespace {

const int kTilesPerPage = 10;

qmsdk::Log* logger() { return qmsdk::Log::instance(); }

} // namespace

CameraPictureWidget::CameraPictureWidget(QGraphicsItem* parent)
    : CameraGridWidget(WIDGET_CAMERA_PICTURE, tr("Picture"), parent)
{
    m_allLabel->setFont(18, true);
    scanFolders(QStringLiteral("/data/camera/jpeg"));
    m_listed = true;
    setItemCount(m_entries.size());
    logger()->print(1, "Construct CameraPictureWidget");
}

CameraPictureWidget::~CameraPictureWidget() { logger()->print(1, "Destruct CameraPictureWidget"); }

void CameraPictureWidget::scanFolders(const QString& path)
{
    m_directory = CameraFiles::trimmedFolder(qmsdk::hostPath(path));
    struct Folder {
        QString path;
        uint mtime;
    };
    QVector<Folder> found;
    const QFileInfoList infos =
        QDir(m_directory).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& info : infos) {
        const QString folder = info.absoluteFilePath();
        if (CameraFiles::isEntryOf(folder, m_directory, true))
            found.push_back({folder, uint(info.lastModified().toSecsSinceEpoch())});
    }
    std::stable_sort(found.begin(), found.end(), [](const Folder& a, const Folder& b) { return a.mtime > b.mtime; });
    m_entries.clear();
    for (const Folder& f : found)
        m_entries << f.path;
    for (PrintListItem* tile : m_tiles) {
        tile->setLongClickEnabled(!m_entries.isEmpty());
        tile->setSlidingEnabled(!m_entries.isEmpty());
    }
}

void CameraPictureWidget::showEntry(PrintListItem* tile, int index, int)
{
    tile->setFolder(m_entries.at(index));
    tile->setIndex(index + 1);
}

void CameraPictureWidget::openEntry(int t)
{
    const int index = currentPage() * kTilesPerPage + t;
    if (index < m_entries.size())
        changeWidget(WIDGET_PICTURE_LIST, qmsdk::printerPath(m_entries.at(index)));
}

bool CameraPictureWidget::removeEntry(const QString& path)
{
    // Exactly the chosen folder of the picture root, with what it holds;
    // links inside it go as links, never what they point to.
    if (!CameraFiles::isEntryOf(path, m_directory, true))
        return false;
    return removeDirRecursively(path) && !QFileInfo::exists(path);
}

bool CameraPictureWidget::copyEntry(const QString& path, const QString& disk)
{
    if (!CameraFiles::isEntryOf(path, m_directory, true))
        return false;
    // The folder's name up to its last dot names the copy; a name that
    // would leave nothing of its own (".x", "..x") keeps the whole name, so
    // that a copy never lands in the disk's root or above it.
    QString name = QFileInfo(path).completeBaseName();
    if (name.isEmpty() || name == "." || name == "..")
        name = QFileInfo(path).fileName();
    const QString destination = disk + "/" + name;
    logger()->print(1, "destDir =%s", destination.toUtf8().constData());
    const bool copied = copyDirectory(path, destination, true);
    ::sync();
    return copied;
}

bool CameraPictureWidget::copyDirectory(const QString& source, const QString& target, bool overwrite)
{
    const QFileInfo targetInfo(target);
    // A link on the disk would take the copy somewhere else.
    if (targetInfo.isSymLink())
        return false;
    if (!targetInfo.isDir() && !QDir().mkdir(targetInfo.absoluteFilePath()))
        return false;
    const QFileInfoList entries = QDir(source).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink())
            continue;
        const QString destination = target + "/" + entry.fileName();
        if (entry.isDir()) {
            if (!copyDirectory(entry.absoluteFilePath(), destination, overwrite))
                return false;
            continue;
        }
        const QFileInfo existing(destination);
        if (!overwrite && (existing.exists() || existing.isSymLink()))
            return false;
        // An older copy on the disk is replaced only by a whole new one.
        if (!copyFileReplace(entry.absoluteFilePath(), destination))
            return false;
    }
    return true;
}
