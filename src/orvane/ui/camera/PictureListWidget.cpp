// Picture grid, the large view, copies and deletions (see PictureListWidget.h).
#include "PictureListWidget.h"

#include <QFileInfo>
#include <QPixmap>
#include <QTimer>

#include "GxFile.h"
#include "ImageItem.h"
#include "PopupManager.h"
#include "PrintListItem.h"
#include "TaskThread.h"
#include "TextItem.h"
#include "Utils.h"
#include "qmsdk/HostRoot.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace {

const int kTilesPerPage = 10;

PopupManager* popups() { return qmsdk::Singleton<PopupManager>::instance(); }
qmsdk::Log* logger() { return qmsdk::Log::instance(); }

bool isJpeg(const QString& path) { return path.endsWith(QLatin1String(".jpeg"), Qt::CaseInsensitive); }

// The folder's own name as the title: a path ending in "/" has none.
QString titleOf(const QString& directory) { return directory.split('/').last(); }

} // namespace

PictureListWidget::PictureListWidget(const QString& directory, QGraphicsItem* parent)
    : CameraGridWidget(WIDGET_PICTURE_LIST, titleOf(directory), parent)
{
    m_directory = CameraFiles::trimmedFolder(qmsdk::hostPath(directory));
    m_folderAccepted = CameraFiles::isEntryOf(m_directory, CameraFiles::pictureRoot(), true);
    initItems();
    QTimer::singleShot(5, this, SLOT(slot_scanFile()));
    logger()->print(1, "Construct PictureListWidget");
}

PictureListWidget::~PictureListWidget() { logger()->print(1, "Deconstruct PictureListWidget"); }

void PictureListWidget::initItems()
{
    m_view = new ImageItem(this);
    m_view->setPos(30, 100);
    m_view->setVisible(false);
    m_fileTitle = new TextItem(this);
    m_fileTitle->setPos(430, 0);
    m_fileTitle->setSize(300, 48);
    m_fileTitle->setFont(18, false);
    m_fileTitle->setAlignment(0x84);
    m_fileTitle->setVisible(false);
    connect(m_view, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
}

// ---- listing -----------------------------------------------------------------

void PictureListWidget::slot_scanFile()
{
    if (!m_folderAccepted) {
        // Not a folder of the picture root: nothing of it is shown, so
        // nothing outside the camera tree can be copied or deleted here.
        logger()->print(2, "not a picture folder: %s", m_directory.toUtf8().constData());
        slot_fileScanFinished(m_directory, QStringList());
        return;
    }
    startScan(QStringLiteral("*.jpeg"), TaskThread::PictureList);
}

QStringList PictureListWidget::acceptListing(const QStringList& list) const
{
    QStringList files;
    if (m_folderAccepted)
        for (const QString& path : list)
            if (CameraFiles::isEntryOf(path, m_directory, false))
                files << path;
    return files;
}

void PictureListWidget::showEntry(PrintListItem* tile, int index, int state)
{
    tile->setPictureFile(m_entries.at(index), state);
}

bool PictureListWidget::tilesGiveWay() const { return m_view->isVisible(); }

bool PictureListWidget::selectableByAll(const QString& path) const { return isJpeg(path); }

bool PictureListWidget::viewMode() const { return m_view->isVisible(); }

// ---- the large view ----------------------------------------------------------------

void PictureListWidget::openEntry(int t)
{
    for (PrintListItem* each : m_tiles)
        each->setVisible(false);
    const int index = currentPage() * kTilesPerPage + t;
    if (index >= m_entries.size())
        return;
    setViewMode(true);
    // A picture that cannot be read leaves the view empty, but still a
    // picture-sized area whose tap returns to the grid.
    QPixmap picture = loadScaledPixmap(m_entries.at(index), 480, 320);
    if (picture.isNull()) {
        picture = QPixmap(480, 320);
        picture.fill(Qt::transparent);
    }
    m_view->setPixmaps(picture, QPixmap(), QPixmap());
    m_fileTitle->setText(QFileInfo(m_entries.at(index)).fileName());
    m_currentPath = m_entries.at(index);
    m_currentIndex = index;
}

bool PictureListWidget::tapOwnItem(QObject* from)
{
    if (from != m_view)
        return false;
    setViewMode(false);
    showPageTiles();
    return true;
}

void PictureListWidget::setViewMode(bool on)
{
    m_view->setVisible(on);
    m_fileTitle->setVisible(on);
    m_previous->setVisible(!on && !m_entries.isEmpty());
    m_next->setVisible(!on && !m_entries.isEmpty());
    m_copy->setPos(on ? 570 : 181, on ? 350 : 481);
    m_delete->setPos(on ? 650 : 255, on ? 350 : 481);
    // In edit mode copy and delete stay at hand.
    m_copy->setVisible(on || m_editMode);
    m_delete->setVisible(on || m_editMode);
    if (on)
        m_pageLabel->setVisible(false);
    else
        updatePageIndicator();
}

// ---- deletion ----------------------------------------------------------------------

bool PictureListWidget::removeEntry(const QString& path)
{
    // Exactly the listed file: a path that is no longer a plain file of this
    // folder is left alone.
    if (!m_folderAccepted || !CameraFiles::isEntryOf(path, m_directory, false))
        return false;
    return removeFileSync(path) || !QFileInfo::exists(path);
}

void PictureListWidget::deleteCurrentPicture()
{
    if (m_currentIndex < 0 || m_currentIndex >= m_entries.size() || m_entries.at(m_currentIndex) != m_currentPath
        || !removeEntry(m_currentPath)) {
        popups()->popupToMainWindow(POPUP_MESSAGE, QString(), tr("Delete Failed!"));
        return;
    }
    m_entries.removeAt(m_currentIndex);
    m_selection.removeAll(m_currentPath);
    m_currentIndex = -1; // the entry is gone: no later copy or delete acts on it
    setViewMode(false);
    setItemCount(m_entries.size());
    popups()->popupToMainWindow(POPUP_MESSAGE, QString(), tr("Delete Success!"));
}

// ---- copies to the USB disk ----------------------------------------------------------

void PictureListWidget::copyCurrentPicture()
{
    copySingleFile(m_currentPath, QByteArray("copyVideoTodisk-->fileSize = ")
                                      + QByteArray::number(QFileInfo(m_currentPath).size()) + ", m_path = "
                                      + m_directory.toUtf8());
}

bool PictureListWidget::copyEntry(const QString& path, const QString& disk)
{
    logger()->print(1, "file =%s", path.toUtf8().constData());
    if (!m_folderAccepted || !CameraFiles::isEntryOf(path, m_directory, false))
        return false;
    return CameraFiles::copyFileToDisk(path, disk + "/" + QFileInfo(path).completeBaseName() + ".jpeg");
}
