// Video grid, playback, copies and deletions (see PlayVideoWidget.h).
#include "PlayVideoWidget.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QFileInfo>
#include <QPainter>
#include <QTimer>

#include "ImageItem.h"
#include "PopupManager.h"
#include "PrintListItem.h"
#include "SystemManager.h"
#include "TaskThread.h"
#include "TextItem.h"
#include "Tool.h"
#include "Utils.h"
#include "VideoDecoder.h"
#include "qmsdk/FileManager.h"
#include "qmsdk/HostRoot.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace {

const int kTilesPerPage = 10;

PopupManager* popups() { return qmsdk::Singleton<PopupManager>::instance(); }
qmsdk::Log* logger() { return qmsdk::Log::instance(); }

ImageItem* button(const char* normal, const char* pressed, int x, int y, QGraphicsItem* parent)
{
    auto* item = new ImageItem(QString::fromLatin1(normal), QString::fromLatin1(pressed), QString(), parent);
    item->setPos(x, y);
    item->setVisible(false);
    return item;
}

bool isAvi(const QString& path) { return path.endsWith(QLatin1String(".avi"), Qt::CaseInsensitive); }

} // namespace

PlayVideItem::PlayVideItem(QGraphicsItem* parent) : QGraphicsItem(parent) {}

QRectF PlayVideItem::boundingRect() const { return QRectF(0, 0, 480, 320); }

void PlayVideItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->fillRect(boundingRect(), Qt::black);
    if (!m_image.isNull())
        painter->drawImage(boundingRect(), m_image, QRectF(0, 0, m_image.width(), m_image.height()));
}

void PlayVideItem::setImage(const QImage& image)
{
    m_image = image;
    update();
}

PlayVideoWidget::PlayVideoWidget(const QString& directory, QGraphicsItem* parent)
    : PagedWidget(kTilesPerPage, WIDGET_PLAY_VIDEO, tr("Video"), parent), m_directory(qmsdk::hostPath(directory))
{
    m_scan = new TaskThread();
    initItems();
    connectItems();
    QTimer::singleShot(5, this, SLOT(slot_scanFile()));
    logger()->print(1, "Construct PlayVideoWidget");
}

PlayVideoWidget::~PlayVideoWidget()
{
    deleteThread(m_scan);
    logger()->print(1, "Destruct PlayVideoWidget");
}

void PlayVideoWidget::initItems()
{
    m_cancel = button(":/icon/list_cancel", ":/icon/list_cancel_press", 30, 0, this);
    for (int k = 0; k < kTilesPerPage; ++k) {
        auto* tile = new PrintListItem(QStringLiteral(":/bg/list_filebg"), QStringLiteral(":/bg/list_filebg_press"), this);
        tile->setPos(31 + 194 * (k % 5), k < 5 ? 80 : 274);
        tile->setIndexVisible(false);
        tile->setLongClickEnabled(true);
        tile->setSlidingEnabled(true);
        m_tiles.push_back(tile);
    }
    m_fileTitle = new TextItem(this);
    m_fileTitle->setPos(400, 0);
    m_fileTitle->setSize(300, 48);
    m_fileTitle->setFont(18, false);
    m_fileTitle->setAlignment(0x84);
    m_fileTitle->setVisible(false);
    m_allLabel = new TextItem(this);
    m_allLabel->setPos(71, 491);
    m_allLabel->setSize(100, 48);
    m_allLabel->setFont(18, false);
    m_allLabel->setAlignment(0x81);
    m_allLabel->setText(tr("All"));
    m_allLabel->setVisible(false);
    m_allBox = button(":/icon/choose", "", 31, 496, this);
    m_copy = button(":/icon/copy", ":/icon/copy_press", 181, 481, this);
    m_delete = button(":/icon/delete", ":/icon/delete_press", 255, 481, this);
    m_video = new PlayVideItem(this);
    m_video->setPos(0, 110);
    m_video->setVisible(false);
}

void PlayVideoWidget::connectItems()
{
    for (PrintListItem* tile : m_tiles) {
        connect(tile, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
        connect(tile, SIGNAL(longClicked()), this, SLOT(slot_buttonLongClicked()));
    }
    ImageItem* buttons[] = {m_copy, m_delete, m_allBox, m_cancel};
    for (ImageItem* b : buttons)
        connect(b, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
    connect(m_scan, SIGNAL(sig_fileScanFinished(QString, QStringList)), this,
            SLOT(slot_fileScanFinished(QString, QStringList)));
}

// ---- listing -----------------------------------------------------------------

void PlayVideoWidget::slot_scanFile()
{
    m_scan->setFileScan(m_directory, QStringList() << QStringLiteral("*.avi"));
    m_scan->startTask(TaskThread::VideoList);
}

void PlayVideoWidget::slot_fileScanFinished(QString path, QStringList fileList)
{
    m_directory = path;
    m_files = fileList;
    setItemCount(m_files.size());
    m_scan->quit();
    m_scan->wait();
}

void PlayVideoWidget::fillPage()
{
    const int first = currentPage() * kTilesPerPage;
    int shown = 0, selected = 0;
    for (int k = 0; k < kTilesPerPage; ++k) {
        PrintListItem* tile = m_tiles[k];
        const int index = first + k;
        if (index >= m_files.size() || m_video->isVisible()) {
            tile->setVisible(false);
            continue;
        }
        const QString& path = m_files.at(index);
        const bool chosen = m_selection.contains(path);
        tile->setVideoFile(path, m_editMode ? (chosen ? 1 : 2) : 0);
        tile->setEditMode(m_editMode);
        tile->setEditBackground(chosen ? QStringLiteral(":/bg/edit_filebg_press") : QStringLiteral(":/bg/edit_filebg"));
        tile->setVisible(true);
        ++shown;
        selected += chosen ? 1 : 0;
    }
    if (m_editMode) {
        m_allSelected = shown > 0 && selected >= shown;
        m_allBox->setPixmaps(m_allSelected ? QStringLiteral(":/icon/choose_press") : QStringLiteral(":/icon/choose"),
                             QString(), QString());
    }
    update();
}

// ---- taps ----------------------------------------------------------------------

void PlayVideoWidget::slot_backClicked() { goBack(); }

void PlayVideoWidget::slot_buttonClicked()
{
    QObject* from = sender();
    const int tileIndex = m_tiles.indexOf(qobject_cast<PrintListItem*>(from));
    if (tileIndex >= 0) {
        tapTile(tileIndex);
    } else if (from == m_copy) {
        if (m_editMode)
            copySelectedVideos();
        else
            copyCurrentVideo();
    } else if (from == m_delete) {
        if (m_editMode) {
            connect(popups(), SIGNAL(sig_popupClose(PopupCloseType, int, QString)), this,
                    SLOT(slot_itemRemoveConformed(PopupCloseType, int, QString)), Qt::UniqueConnection);
            popups()->popupToMainWindow(POPUP_QUESTION, QString(), tr("Sure to remove it?"));
        } else {
            deleteCurrentVideo();
        }
    } else if (from == m_allBox) {
        toggleAll();
    } else if (from == m_cancel) {
        m_selection.clear();
        setToolBarVisible(true);
        setPlayMode(false);
        setEditMode(false);
    } else {
        PagedWidget::slot_buttonClicked();
    }
}

void PlayVideoWidget::slot_buttonLongClicked()
{
    // A long press while a video plays (tiles hidden) cannot reach here.
    setEditMode(true);
}

void PlayVideoWidget::tapTile(int t)
{
    PrintListItem* tile = m_tiles.value(t);
    if (!tile || !tile->isVisible() || m_playing)
        return;
    if (m_editMode) {
        const QString path = tile->fileName();
        if (m_selection.contains(path)) {
            m_selection.removeAll(path);
            tile->setEditBackground(QStringLiteral(":/bg/edit_filebg"));
        } else {
            m_selection << path;
            tile->setEditBackground(QStringLiteral(":/bg/edit_filebg_press"));
        }
        update();
        return;
    }
    for (PrintListItem* each : m_tiles)
        each->setVisible(false);
    const int index = currentPage() * kTilesPerPage + t;
    if (index >= m_files.size())
        return;
    m_video->setImage(QImage());
    m_video->setVisible(true);
    setPlayMode(true);
    m_fileTitle->setText(QFileInfo(m_files.at(index)).fileName());
    m_currentPath = m_files.at(index);
    m_playing = true;
    m_currentIndex = index;
    m_stop = false;
    const int result = playVideo();
    m_playing = false;
    if (result < 0)
        popups()->popupToMainWindow(POPUP_MESSAGE, QString(), tr("Play Fail!"));
}

void PlayVideoWidget::setEditMode(bool on)
{
    m_editMode = on;
    setToolBarVisible(!on);
    if (m_backButton)
        m_backButton->setVisible(!on);
    if (m_title)
        m_title->setVisible(!on);
    m_allLabel->setVisible(on);
    m_allBox->setVisible(on);
    m_copy->setVisible(on);
    m_delete->setVisible(on);
    m_cancel->setVisible(on);
    m_copy->setPos(181, 481);
    m_delete->setPos(255, 481);
    fillPage();
}

void PlayVideoWidget::setPlayMode(bool on)
{
    m_fileTitle->setVisible(on);
    m_previous->setVisible(!on);
    m_next->setVisible(!on);
    m_pageLabel->setVisible(!on);
    m_copy->setPos(on ? 570 : 181, on ? 350 : 481);
    m_delete->setPos(on ? 650 : 255, on ? 350 : 481);
    m_copy->setVisible(true);
    m_delete->setVisible(true);
    if (!on)
        updatePageIndicator();
}

void PlayVideoWidget::toggleAll()
{
    m_allSelected = !m_allSelected;
    const QString mark = m_allSelected ? QStringLiteral(":/icon/choose_press") : QStringLiteral(":/icon/choose");
    m_selection.clear();
    if (m_allSelected)
        for (const QString& path : m_files)
            if (isAvi(path))
                m_selection << path;
    for (PrintListItem* tile : m_tiles)
        if (tile->isVisible() && (!m_allSelected || isAvi(tile->fileName())))
            tile->setEditBackground(m_allSelected ? QStringLiteral(":/bg/edit_filebg_press")
                                                  : QStringLiteral(":/bg/edit_filebg"));
    m_allBox->setPixmaps(mark, QString(), QString());
    update();
}

// ---- playback --------------------------------------------------------------------

int PlayVideoWidget::playVideo()
{
    m_framesShown = 0;
    VideoDecoder decoder;
    if (decoder.open(m_currentPath) != 0) {
        logger()->print(3, "%s", decoder.error());
        return -1;
    }
    int result = 0;
    QImage frame;
    while (!m_stop) {
        const int got = decoder.next(frame);
        if (got == 0)
            break;
        if (got < 0) {
            logger()->print(1, "Decode Error.");
            result = -1;
            break;
        }
        m_video->setImage(frame);
        ++m_framesShown;
        waitMs(40);
    }
    decoder.close();
    qCritical() << "src/orvane/ui/PlayVideoWidget" << "playVideo" << "free and close av_frame";
    logger()->print(1, "play video finished -->free and close av_frame");
    if (result < 0)
        return result;
    if (m_stop)
        BaseWidget::goBack();
    return 0;
}

void PlayVideoWidget::waitMs(int ms)
{
    const qint64 deadline = QDateTime::currentMSecsSinceEpoch() + ms;
    while (QDateTime::currentMSecsSinceEpoch() < deadline) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        if (m_stop)
            return;
    }
}

void PlayVideoWidget::goBack()
{
    m_stop = true;
    if (!m_playing)
        BaseWidget::goBack();
}

// ---- deletion ----------------------------------------------------------------------

void PlayVideoWidget::deleteCurrentVideo()
{
    if (m_currentIndex < 0 || m_currentIndex >= m_files.size()) {
        popups()->popupToMainWindow(POPUP_MESSAGE, QString(), tr("Delete Failed!"));
        return;
    }
    m_stop = true;
    m_files.removeAt(m_currentIndex);
    const bool removed = removeFileSync(m_currentPath) || !QFileInfo::exists(m_currentPath);
    m_currentIndex = -1; // the entry is gone: no later copy or delete acts on it
    setPlayMode(false);
    m_video->setVisible(false);
    m_playing = false;
    setItemCount(m_files.size());
    popups()->popupToMainWindow(POPUP_MESSAGE, QString(), removed ? tr("Delete Success!") : tr("Delete Failed!"));
}

void PlayVideoWidget::slot_itemRemoveConformed(PopupCloseType type, int, QString)
{
    disconnect(popups(), SIGNAL(sig_popupClose(PopupCloseType, int, QString)), this,
               SLOT(slot_itemRemoveConformed(PopupCloseType, int, QString)));
    if (type != POPUP_CLOSE_YES)
        return;
    popups()->popupToMainWindow(POPUP_MESSAGE, QString(), tr("Please wait..."));
    int removed = 0;
    for (int i = m_files.size() - 1; i >= 0; --i) {
        if (!m_selection.contains(m_files.at(i)))
            continue;
        // Exactly the listed file goes: the path came from our own scan.
        removeFileSync(m_files.at(i));
        m_files.removeAt(i);
        ++removed;
    }
    QString text = tr("Fail!");
    if (removed > 0) {
        m_allSelected = false;
        m_selection.clear();
        text = tr("Success!");
    }
    popups()->showPopup(POPUP_MESSAGE, QString(), text);
    setPlayMode(false);
    setItemCount(m_files.size());
}

// ---- copies to the USB disk ----------------------------------------------------------

qint64 PlayVideoWidget::usbFree(const QString& disk)
{
    qint64 total = 0, available = 0;
    if (getDiskSpace(qmsdk::hostPath(disk), total, available) < 0)
        return -1;
    return available;
}

void PlayVideoWidget::copyCurrentVideo()
{
    const QStringList usb = qmsdk::Singleton<SystemManager>::instance()->usbPaths();
    if (usb.isEmpty()) {
        popups()->popupToMainWindow(POPUP_MESSAGE, QString(), tr("Please reinsert the usb disk!"));
        return;
    }
    // The played file itself (its name alone would be looked up elsewhere).
    const QString name = QFileInfo(m_currentPath).fileName();
    const qint64 size = QFileInfo(m_currentPath).size();
    logger()->print(1, "copyVideoTodisk-->fileSize = %lld", (long long)size);
    if (usbFree(usb.first()) < size) {
        popups()->popupToMainWindow(POPUP_MESSAGE, QString(), tr("Insufficient space on the USB drive"));
        return;
    }
    const QString destination = qmsdk::hostPath(usb.first()) + "/" + name;
    popups()->popupToMainWindow(POPUP_MESSAGE, QString(), tr("Please wait..."));
    const int result = m_currentPath.isEmpty()
                           ? -1
                           : qmsdk::FileManager::copy(m_currentPath.toUtf8().toStdString(),
                                                      destination.toUtf8().toStdString(),
                                                      [this](int a, int b) { copyProgressCB(a, b); });
    popups()->showPopup(POPUP_MESSAGE, QString(), result == 0 ? tr("Copy Success!") : tr("Copy Failed!"));
}

void PlayVideoWidget::copySelectedVideos()
{
    if (m_selection.isEmpty()) {
        popups()->popupToMainWindow(POPUP_MESSAGE, tr("Tip"), tr("no File"));
        return;
    }
    const QStringList usb = qmsdk::Singleton<SystemManager>::instance()->usbPaths();
    if (usb.isEmpty()) {
        popups()->popupToMainWindow(POPUP_MESSAGE, QString(), tr("Please reinsert the usb disk!"));
        return;
    }
    qint64 total = 0;
    for (const QString& path : m_selection)
        total += QFileInfo(path).size();
    logger()->print(1, "fileSize = %lld", (long long)total);
    if (usbFree(usb.last()) < total) {
        popups()->popupToMainWindow(POPUP_MESSAGE, QString(), tr("Insufficient space on the USB drive"));
        return;
    }
    m_usbDestination = qmsdk::hostPath(usb.last());
    popups()->popupToMainWindow(POPUP_CANCEL, tr("Copy"), tr("Please wait..."));
    QTimer::singleShot(10, this, SLOT(slot_copyFileToDisk()));
}

void PlayVideoWidget::slot_copyFileToDisk()
{
    int copied = 0;
    if (!m_usbDestination.isEmpty())
        for (const QString& path : m_files) {
            if (!m_selection.contains(path))
                continue;
            logger()->print(1, "file =%s", path.toUtf8().constData());
            const QString destination = m_usbDestination + "/" + QFileInfo(path).completeBaseName() + ".avi";
            if (qmsdk::FileManager::copy(path.toUtf8().toStdString(), destination.toUtf8().toStdString(),
                                         [this](int a, int b) { copyProgressCB(a, b); }) == 0)
                ++copied;
        }
    QString text = tr("Fail!");
    if (copied > 0) {
        m_allSelected = false;
        m_selection.clear();
        text = tr("Success!");
    }
    popups()->showPopup(POPUP_MESSAGE, QString(), text);
    setItemCount(m_files.size());
}
