// Video grid, playback, copies and deletions (see PlayVideoWidget.h).
#include "PlayVideoWidget.h"

#include <QDebug>
#include <QFileInfo>
#include <QPainter>
#include <QTimer>

#include "ImageItem.h"
#include "PopupManager.h"
#include "PrintListItem.h"
#include "TaskThread.h"
#include "TextItem.h"
#include "Utils.h"
#include "VideoDecoder.h"
#include "qmsdk/HostRoot.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace {

// kFrameMs paces playback: one decoded frame every 40 ms, at most 25 frames a second, whatever
// rate the file was recorded at.
const int kTilesPerPage = 10;
const int kFrameMs = 40;

PopupManager* popups() { return qmsdk::Singleton<PopupManager>::instance(); }
qmsdk::Log* logger() { return qmsdk::Log::instance(); }

// Case-insensitive, so "clip.AVI" is selectable by select-all too.
bool isAvi(const QString& path) { return path.endsWith(QLatin1String(".avi"), Qt::CaseInsensitive); }

} // namespace

// A fixed 480 by 320 area that paints black and, once a frame is set, stretches the whole frame
// over it without keeping its aspect ratio.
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
    // An empty QImage leaves only the black area; update() schedules the repaint.
    m_image = image;
    update();
}

PlayVideoWidget::PlayVideoWidget(const QString& directory, QGraphicsItem* parent)
    : CameraGridWidget(WIDGET_PLAY_VIDEO, tr("Video"), parent)
{
    // The host form of the given path; it is the folder that acceptListing, removeEntry and
    // copyEntry check entries against.
    m_directory = qmsdk::hostPath(directory);
    initItems();
    // The timer only gets its interval here; playVideo starts it.
    m_frameTimer.setInterval(kFrameMs);
    connect(&m_frameTimer, SIGNAL(timeout()), this, SLOT(slot_nextFrame()));
    // The scan starts from the event loop a moment after construction, not inside the constructor.
    QTimer::singleShot(5, this, SLOT(slot_scanFile()));
    logger()->print(1, "Construct PlayVideoWidget");
}

PlayVideoWidget::~PlayVideoWidget() { logger()->print(1, "Destruct PlayVideoWidget"); }

void PlayVideoWidget::initItems()
{
    m_fileTitle = new TextItem(this);
    m_fileTitle->setPos(400, 0);
    m_fileTitle->setSize(300, 48);
    m_fileTitle->setFont(18, false);
    m_fileTitle->setAlignment(0x84);
    m_fileTitle->setVisible(false);
    m_video = new PlayVideItem(this);
    m_video->setPos(0, 110);
    m_video->setVisible(false);
}

// ---- listing -----------------------------------------------------------------

void PlayVideoWidget::slot_scanFile() { startScan(QStringLiteral("*.avi"), TaskThread::VideoList); }

QStringList PlayVideoWidget::acceptListing(const QStringList& list) const
{
    QStringList files;
    // Keeps only the scanned paths that CameraFiles::isEntryOf accepts as entries of m_directory,
    // the same test that removal and copying apply.
    for (const QString& path : list)
        if (CameraFiles::isEntryOf(path, m_directory, false))
            files << path;
    return files;
}

void PlayVideoWidget::showEntry(PrintListItem* tile, int index, int state)
{
    tile->setVideoFile(m_entries.at(index), state);
}

bool PlayVideoWidget::tilesGiveWay() const { return m_video->isVisible(); }

bool PlayVideoWidget::selectableByAll(const QString& path) const { return isAvi(path); }

// ---- taps ----------------------------------------------------------------------

void PlayVideoWidget::slot_backClicked() { goBack(); }

void PlayVideoWidget::openEntry(int t)
{
    // While a video plays, a tap on a tile is ignored.
    if (m_playing)
        return;
    for (PrintListItem* each : m_tiles)
        each->setVisible(false);
    // The list index follows the page: on page 2 (counted from 0), tile 3 is entry 23.
    const int index = currentPage() * kTilesPerPage + t;
    if (index >= m_entries.size())
        return;
    // Clears the last frame of the previous video before the new one is decoded.
    m_video->setImage(QImage());
    m_video->setVisible(true);
    setPlayMode(true);
    m_fileTitle->setText(QFileInfo(m_entries.at(index)).fileName());
    m_currentPath = m_entries.at(index);
    m_currentIndex = index;
    // playVideo gives -1 when the decoder cannot open the file; the play view then stays open with
    // a black area.
    if (playVideo() < 0)
        popups()->popupToMainWindow(POPUP_MESSAGE, QString(), tr("Play Fail!"));
}

void PlayVideoWidget::setPlayMode(bool on)
{
    m_fileTitle->setVisible(on);
    m_previous->setVisible(!on);
    m_next->setVisible(!on);
    m_pageLabel->setVisible(!on);
    // Copy and delete are shown in both modes; while playing they move beside the video and the
    // paging controls are hidden.
    m_copy->setPos(on ? 570 : 181, on ? 350 : 481);
    m_delete->setPos(on ? 650 : 255, on ? 350 : 481);
    m_copy->setVisible(true);
    m_delete->setVisible(true);
    if (!on)
        updatePageIndicator();
}

// ---- playback --------------------------------------------------------------------

int PlayVideoWidget::playVideo()
{
    // Any earlier decoder and timer are released first, so only one decoder is open at a time.
    stopPlayback();
    m_framesShown = 0;
    m_decoder.reset(new VideoDecoder);
    if (m_decoder->open(m_currentPath) != 0) {
        logger()->print(3, "%s", m_decoder->error());
        m_decoder.reset();
        return -1;
    }
    m_playing = true;
    // The first frame is shown at once instead of 40 ms later; if that call already met the end or
    // an error, stopPlayback has cleared m_playing and the timer is not started.
    slot_nextFrame();
    if (m_playing)
        m_frameTimer.start();
    return 0;
}

void PlayVideoWidget::slot_nextFrame()
{
    // A tick after stopPlayback finds no decoder and does nothing.
    if (!m_decoder)
        return;
    QImage frame;
    const int got = m_decoder->next(frame);
    // A result above zero yields a frame; zero ends playback quietly, below zero ends it with a
    // message.
    if (got > 0) {
        m_video->setImage(frame);
        ++m_framesShown;
        return;
    }
    stopPlayback();
    if (got < 0) {
        logger()->print(1, "Decode Error.");
        popups()->popupToMainWindow(POPUP_MESSAGE, QString(), tr("Play Fail!"));
    }
}

void PlayVideoWidget::stopPlayback()
{
    // Can be called any number of times: the timer and flag are reset each time, and the decoder
    // is closed only when one is open.
    m_frameTimer.stop();
    m_playing = false;
    if (!m_decoder)
        return;
    m_decoder->close();
    m_decoder.reset();
    qCritical() << "src/orvane/ui/PlayVideoWidget" << "playVideo" << "free and close av_frame";
    logger()->print(1, "play video finished -->free and close av_frame");
}

void PlayVideoWidget::goBack()
{
    // Playback is ended, and the decoder closed, before the base class leaves the screen.
    stopPlayback();
    BaseWidget::goBack();
}

// ---- deletion ----------------------------------------------------------------------

bool PlayVideoWidget::removeEntry(const QString& path)
{
    // Exactly the listed file: a path that is no longer a plain file of the
    // video folder is left alone.
    if (!CameraFiles::isEntryOf(path, m_directory, false))
        return false;
    // Counts as removed when the removal reports success or the file is gone anyway.
    return removeFileSync(path) || !QFileInfo::exists(path);
}

void PlayVideoWidget::deleteCurrentVideo()
{
    // The index must still point at the path that was opened, so a list changed meanwhile cannot
    // lead to deleting another entry.
    if (m_currentIndex < 0 || m_currentIndex >= m_entries.size() || m_entries.at(m_currentIndex) != m_currentPath
        || !removeEntry(m_currentPath)) {
        popups()->popupToMainWindow(POPUP_MESSAGE, QString(), tr("Delete Failed!"));
        return;
    }
    // A video deleted while it plays ends the playback and, as back would,
    // the screen.
    const bool wasPlaying = m_playing;
    stopPlayback();
    m_entries.removeAt(m_currentIndex);
    m_selection.removeAll(m_currentPath);
    m_currentIndex = -1; // the entry is gone: no later copy or delete acts on it
    setPlayMode(false);
    m_video->setVisible(false);
    setItemCount(m_entries.size());
    popups()->popupToMainWindow(POPUP_MESSAGE, QString(), tr("Delete Success!"));
    if (wasPlaying)
        BaseWidget::goBack();
}

// ---- copies to the USB disk ----------------------------------------------------------

void PlayVideoWidget::copyCurrentVideo()
{
    // The played file itself (its name alone would be looked up elsewhere).
    copySingleFile(m_currentPath, QByteArray("copyVideoTodisk-->fileSize = ")
                                      + QByteArray::number(QFileInfo(m_currentPath).size()));
}

bool PlayVideoWidget::copyEntry(const QString& path, const QString& disk)
{
    logger()->print(1, "file =%s", path.toUtf8().constData());
    if (!CameraFiles::isEntryOf(path, m_directory, false))
        return false;
    // The copy keeps the name up to the last dot with a lowercase ".avi": "clip.2.AVI" is copied
    // as "clip.2.avi".
    return CameraFiles::copyFileToDisk(path, disk + "/" + QFileInfo(path).completeBaseName() + ".avi");
}
