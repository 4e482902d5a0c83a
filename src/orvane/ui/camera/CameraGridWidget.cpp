// The camera screens' grid, edit mode, multi-copy and multi-delete, and the
// checks of the camera tree (see CameraGridWidget.h).
#include "CameraGridWidget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include "ImageItem.h"
#include "PopupManager.h"
#include "PrintListItem.h"
#include "SystemManager.h"
#include "TaskThread.h"
#include "TextItem.h"
#include "Utils.h"
#include "qmsdk/FileManager.h"
#include "qmsdk/HostRoot.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace {

// Ten tiles a page in two rows of five; page p shows entries p*10 to p*10+9.
const int kTilesPerPage = 10;
const QString kEditFace = QStringLiteral(":/bg/edit_filebg");
const QString kEditFaceChosen = QStringLiteral(":/bg/edit_filebg_press");

PopupManager* popups() { return qmsdk::Singleton<PopupManager>::instance(); }
qmsdk::Log* logger() { return qmsdk::Log::instance(); }

// Builds an edit-mode button that stays hidden until setEditMode(true) shows it.
ImageItem* hiddenButton(const char* normal, const char* pressed, int x, int y, QGraphicsItem* parent)
{
    auto* item = new ImageItem(QString::fromLatin1(normal), QString::fromLatin1(pressed), QString(), parent);
    item->setPos(x, y);
    item->setVisible(false);
    return item;
}

} // namespace

// ---- the camera tree ----------------------------------------------------------------

namespace CameraFiles {

QString pictureRoot() { return qmsdk::hostPath(QStringLiteral("/data/camera/jpeg")); }

QString trimmedFolder(const QString& path)
{
    QString folder = path;
    // Stops at one character so that "/" survives: "/data/x//" becomes "/data/x", "/" stays "/",
    // and "" stays empty.
    while (folder.size() > 1 && folder.endsWith('/'))
        folder.chop(1);
    return folder;
}

bool isEntryOf(const QString& path, const QString& directory, bool wantDir)
{
    const QString folder = trimmedFolder(directory);
    // The root and an empty folder are refused outright; the "/" added to the prefix keeps "/a/bc"
    // from passing as an entry of "/a/b".
    if (folder.isEmpty() || folder == "/" || !path.startsWith(folder + '/'))
        return false;
    const QString name = path.mid(folder.size() + 1);
    // The rest must be one plain name: "/a/b/c/d" checked against "/a/b" leaves "c/d", which is
    // refused as nested.
    if (name.isEmpty() || name == "." || name == ".." || name.contains('/') || name.contains(QChar(0)))
        return false;
    const QFileInfo info(path);
    // Checked on the entry itself, so a link is refused even when its target is a real file or
    // folder.
    if (info.isSymLink())
        return false;
    return wantDir ? info.isDir() : info.isFile();
}

qint64 usbFreeBytes(const QString& printerDisk)
{
    qint64 total = 0, available = 0;
    // A negative result from getDiskSpace means the disk could not be measured; callers compare -1
    // against a needed size, so it fails even a zero-byte need.
    if (getDiskSpace(qmsdk::hostPath(printerDisk), total, available) < 0)
        return -1;
    return available;
}

bool copyFileToDisk(const QString& source, const QString& destination)
{
    const QFileInfo target(destination);
    if (target.isSymLink()) {
        // Writing through it would land wherever the disk's link points.
        logger()->print(2, "copy target is a link: %s", destination.toUtf8().constData());
        return false;
    }
    // Taken before the copy so that a failure removes only a file the copy itself created, never
    // one that was already on the disk.
    const bool existed = target.exists();
    const int result = qmsdk::FileManager::copy(source.toUtf8().toStdString(), destination.toUtf8().toStdString(),
                                                [](int64_t, int64_t) {});
    if (result != 0 && !existed)
        removeFileSync(destination);
    return result == 0;
}

} // namespace CameraFiles

// ---- the grid ----------------------------------------------------------------------------

CameraGridWidget::CameraGridWidget(WidgetType type, const QString& title, QGraphicsItem* parent)
    : PagedWidget(kTilesPerPage, type, title, parent)
{
    m_cancel = hiddenButton(":/icon/list_cancel", ":/icon/list_cancel_press", 30, 0, this);
    for (int k = 0; k < kTilesPerPage; ++k) {
        auto* tile = new PrintListItem(QStringLiteral(":/bg/list_filebg"), QStringLiteral(":/bg/list_filebg_press"), this);
        // Tile k goes to column k % 5 with x = 31 + 194 * column, and to the upper row when k < 5;
        // tile 7 sits at (419, 274).
        tile->setPos(31 + 194 * (k % 5), k < 5 ? 80 : 274);
        tile->setIndexVisible(false);
        tile->setLongClickEnabled(true);
        tile->setSlidingEnabled(true);
        m_tiles.push_back(tile);
        connect(tile, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
        connect(tile, SIGNAL(longClicked()), this, SLOT(slot_buttonLongClicked()));
    }
    m_allLabel = new TextItem(this);
    m_allLabel->setPos(71, 491);
    m_allLabel->setSize(100, 48);
    m_allLabel->setFont(18, false);
    m_allLabel->setAlignment(0x81);
    m_allLabel->setText(tr("All"));
    m_allLabel->setVisible(false);
    m_allBox = hiddenButton(":/icon/choose", "", 31, 496, this);
    m_copy = hiddenButton(":/icon/copy", ":/icon/copy_press", 181, 481, this);
    m_delete = hiddenButton(":/icon/delete", ":/icon/delete_press", 255, 481, this);
    ImageItem* buttons[] = {m_copy, m_delete, m_allBox, m_cancel};
    // The four edit buttons join the tiles on slot_buttonClicked, which tells every sender apart.
    for (ImageItem* b : buttons)
        connect(b, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
}

CameraGridWidget::~CameraGridWidget()
{
    // The scan thread exists only after the first startScan.
    if (m_scan)
        deleteThread(m_scan);
}

// ---- listing --------------------------------------------------------------------------

void CameraGridWidget::startScan(const QString& filter, int taskType)
{
    // One thread is made on the first scan and reused afterwards, so the finished signal is
    // connected just once.
    if (!m_scan) {
        m_scan = new TaskThread();
        connect(m_scan, SIGNAL(sig_fileScanFinished(QString, QStringList)), this,
                SLOT(slot_fileScanFinished(QString, QStringList)));
    }
    // The folder scanned is m_directory as it stands at this call.
    m_scan->setFileScan(m_directory, QStringList() << filter);
    m_scan->startTask(taskType);
}

void CameraGridWidget::slot_fileScanFinished(QString path, QStringList fileList)
{
    // The reported path replaces the folder, and the screen's acceptListing filter decides which
    // names become entries.
    m_directory = path;
    m_entries = acceptListing(fileList);
    m_listed = true;
    setItemCount(m_entries.size());
    if (m_scan) {
        // The thread is stopped and joined here; the next startScan reuses it.
        m_scan->quit();
        m_scan->wait();
    }
}

// ---- pages ----------------------------------------------------------------------------------

void CameraGridWidget::fillPage()
{
    const int n = m_entries.size();
    const int first = currentPage() * kTilesPerPage;
    // Page arrows hide when there is nothing to list or while a single entry's view covers the
    // tiles.
    const bool pagesShown = n > 0 && !tilesGiveWay();
    m_previous->setVisible(pagesShown);
    m_next->setVisible(pagesShown);
    for (int k = 0; k < kTilesPerPage; ++k) {
        PrintListItem* tile = m_tiles[k];
        const int index = first + k;
        // With 23 entries on page 2, first = 20, so tiles 0 to 2 show entries 20 to 22 and tiles 3
        // to 9 hide.
        if (index >= n || tilesGiveWay()) {
            tile->setVisible(false);
            continue;
        }
        const QString& path = m_entries.at(index);
        const bool chosen = m_selection.contains(path);
        showEntry(tile, index, m_editMode ? (chosen ? 1 : 2) : 0);
        tile->setVisible(true);
    }
    // Pictures are drawn above; this pass then applies the edit overlays and the choose-all box.
    refreshEditStates();
}

void CameraGridWidget::refreshEditStates()
{
    int shown = 0, selected = 0;
    for (PrintListItem* tile : m_tiles) {
        // Hidden tiles count neither as shown nor as selected, so the box reflects only the
        // current page.
        if (!tile->isVisible())
            continue;
        const bool chosen = m_selection.contains(tile->fileName());
        tile->setEditMode(m_editMode);
        tile->setEditBackground(chosen ? kEditFaceChosen : kEditFace);
        tile->setIndexVisible(false);
        ++shown;
        selected += chosen ? 1 : 0;
    }
    // Checked only when the page shows at least one tile and every shown tile is selected; an
    // empty page leaves it unchecked.
    if (m_editMode)
        setAllBox(shown > 0 && selected >= shown);
    update();
}

void CameraGridWidget::showPageTiles()
{
    const int first = currentPage() * kTilesPerPage;
    // Visibility only: each tile keeps what it last drew.
    for (int k = 0; k < kTilesPerPage; ++k)
        m_tiles[k]->setVisible(first + k < m_entries.size());
}

void CameraGridWidget::setAllBox(bool on)
{
    m_allSelected = on;
    m_allBox->setPixmaps(on ? QStringLiteral(":/icon/choose_press") : QStringLiteral(":/icon/choose"), QString(),
                         QString());
}

// ---- taps ------------------------------------------------------------------------------------

void CameraGridWidget::slot_buttonClicked()
{
    QObject* from = sender();
    // qobject_cast gives null for a sender that is not a tile, and indexOf then gives -1.
    const int tileIndex = m_tiles.indexOf(qobject_cast<PrintListItem*>(from));
    // The subclass's own items are asked first, so they take precedence over every case below.
    if (tapOwnItem(from)) {
        return;
    } else if (tileIndex >= 0) {
        tapTile(tileIndex);
    } else if (from == m_copy) {
        if (m_editMode)
            requestCopy();
        else
            copyCurrent();
    } else if (from == m_delete) {
        if (m_editMode) {
            // UniqueConnection keeps a second tap before the answer from connecting the slot
            // twice; the slot disconnects itself when the popup closes.
            connect(popups(), SIGNAL(sig_popupClose(PopupCloseType, int, QString)), this,
                    SLOT(slot_itemRemoveConformed(PopupCloseType, int, QString)), Qt::UniqueConnection);
            popups()->popupToMainWindow(POPUP_QUESTION, QString(), tr("Sure to remove it?"));
        } else {
            deleteCurrent();
        }
    } else if (from == m_allBox) {
        toggleAll();
    } else if (from == m_cancel) {
        m_selection.clear();
        setToolBarVisible(true);
        leaveSingleView();
        setEditMode(false);
    } else {
        PagedWidget::slot_buttonClicked();
    }
}

void CameraGridWidget::slot_buttonLongClicked()
{
    // An empty list has no tile to press.
    if (!m_entries.isEmpty())
        setEditMode(true);
}

void CameraGridWidget::tapTile(int t)
{
    PrintListItem* tile = m_tiles.value(t);
    // value() gives null for an index outside the tiles, and a hidden tile stands for no entry.
    if (!tile || !tile->isVisible())
        return;
    if (m_editMode)
        toggleTile(tile);
    else
        openEntry(t);
}

void CameraGridWidget::toggleTile(PrintListItem* tile)
{
    const QString path = tile->fileName();
    if (m_selection.contains(path)) {
        // removeAll also drops any duplicate of the path.
        m_selection.removeAll(path);
        tile->setEditBackground(kEditFace);
    } else {
        m_selection << path;
        tile->setEditBackground(kEditFaceChosen);
    }
    update();
}

void CameraGridWidget::toggleAll()
{
    // Flips on the stored flag rather than on the size of the selection.
    const bool on = !m_allSelected;
    m_selection.clear();
    // Turning on selects every accepted entry of the whole list, not just those of this page.
    if (on)
        for (const QString& path : m_entries)
            if (selectableByAll(path))
                m_selection << path;
    // Only visible tiles are redrawn; when turning on, tiles refused by selectableByAll keep their
    // face.
    for (PrintListItem* tile : m_tiles)
        if (tile->isVisible() && (!on || selectableByAll(tile->fileName())))
            tile->setEditBackground(on ? kEditFaceChosen : kEditFace);
    setAllBox(on);
    update();
}

void CameraGridWidget::setEditMode(bool on)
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
    // Re-applies the overlays so the tiles switch state without their pictures being redrawn.
    refreshEditStates();
}

// ---- deletion of the selection ------------------------------------------------------------

void CameraGridWidget::slot_itemRemoveConformed(PopupCloseType type, int, QString)
{
    disconnect(popups(), SIGNAL(sig_popupClose(PopupCloseType, int, QString)), this,
               SLOT(slot_itemRemoveConformed(PopupCloseType, int, QString)));
    // Any answer but yes leaves entries and selection as they were.
    if (type != POPUP_CLOSE_YES)
        return;
    popups()->popupToMainWindow(POPUP_MESSAGE, QString(), tr("Please wait..."));
    int removed = 0, failed = 0;
    // Walks backwards so removeAt(i) never shifts an index still to come: with [a, b, c] and a and
    // c chosen, c goes at 2, then a at 0.
    for (int i = m_entries.size() - 1; i >= 0; --i) {
        const QString path = m_entries.at(i);
        if (!m_selection.contains(path))
            continue;
        // One that stays on the disk stays listed and chosen, so that the
        // list never hides what is still there.
        if (!removeEntry(path)) {
            ++failed;
            continue;
        }
        m_entries.removeAt(i);
        m_selection.removeAll(path);
        ++removed;
    }
    QString text = tr("Fail!");
    // Success needs at least one removal and no failure; otherwise entries that failed to go stay
    // selected.
    if (removed > 0 && failed == 0) {
        m_allSelected = false;
        m_selection.clear();
        text = tr("Success!");
    }
    popups()->showPopup(POPUP_MESSAGE, QString(), text);
    leaveSingleView();
    setItemCount(m_entries.size());
}

// ---- copies to the USB disk ------------------------------------------------------------------

void CameraGridWidget::requestCopy()
{
    // An empty selection, then a missing disk, each end the request with a message before anything
    // is measured.
    if (m_selection.isEmpty()) {
        popups()->popupToMainWindow(POPUP_MESSAGE, tr("Tip"), tr("no File"));
        return;
    }
    const QStringList usb = qmsdk::Singleton<SystemManager>::instance()->usbPaths();
    if (usb.isEmpty()) {
        popups()->popupToMainWindow(POPUP_MESSAGE, QString(), tr("Please reinsert the usb disk!"));
        return;
    }
    // The subclass picks the disk; by default it is the last mounted one.
    const QString disk = selectionDisk(usb);
    if (checksSpace()) {
        qint64 total = 0;
        // A file gone from the disk counts as zero bytes in this sum.
        for (const QString& path : m_selection)
            total += QFileInfo(path).size();
        logger()->print(1, "fileSize = %lld", (long long)total);
        // The disk's own free space, measured now: a stored figure may be
        // of another disk or of one swapped since.
        if (CameraFiles::usbFreeBytes(disk) < total) {
            popups()->popupToMainWindow(POPUP_MESSAGE, QString(), tr("Insufficient space on the USB drive"));
            return;
        }
    }
    // Kept as a host path for the deferred slot below.
    m_usbDestination = qmsdk::hostPath(disk);
    popups()->popupToMainWindow(POPUP_CANCEL, tr("Copy"), tr("Please wait..."));
    // Returning to the event loop first lets the waiting popup be drawn before the copies block
    // the thread.
    QTimer::singleShot(10, this, SLOT(slot_copyFileToDisk()));
}

void CameraGridWidget::slot_copyFileToDisk()
{
    int copied = 0, failed = 0;
    // An empty destination copies nothing and ends in Fail!.
    if (!m_usbDestination.isEmpty())
        for (const QString& path : m_entries) {
            // The loop walks the entries, so a selected path no longer listed is skipped.
            if (!m_selection.contains(path))
                continue;
            if (copyEntry(path, m_usbDestination))
                ++copied;
            else
                ++failed;
        }
    // Only a copy of every chosen entry is a success.
    QString text = tr("Fail!");
    if (copied > 0 && failed == 0) {
        m_allSelected = false;
        m_selection.clear();
        text = tr("Success!");
    }
    popups()->showPopup(POPUP_MESSAGE, QString(), text);
    setItemCount(m_entries.size());
}

void CameraGridWidget::copySingleFile(const QString& path, const QByteArray& logLine)
{
    const QStringList usb = qmsdk::Singleton<SystemManager>::instance()->usbPaths();
    if (usb.isEmpty()) {
        popups()->popupToMainWindow(POPUP_MESSAGE, QString(), tr("Please reinsert the usb disk!"));
        return;
    }
    logger()->print(1, "%s", logLine.constData());
    // Measured on the first disk, the one the copy writes to; the -1 of an unmeasurable disk fails
    // this check.
    if (CameraFiles::usbFreeBytes(usb.first()) < QFileInfo(path).size()) {
        popups()->popupToMainWindow(POPUP_MESSAGE, QString(), tr("Insufficient space on the USB drive"));
        return;
    }
    const QString destination = qmsdk::hostPath(usb.first()) + "/" + QFileInfo(path).fileName();
    popups()->popupToMainWindow(POPUP_MESSAGE, QString(), tr("Please wait..."));
    // The path must still be a regular file directly in the listed folder, otherwise the copy
    // reports failure without touching the disk.
    const bool ok = CameraFiles::isEntryOf(path, m_directory, false) && CameraFiles::copyFileToDisk(path, destination);
    popups()->showPopup(POPUP_MESSAGE, QString(), ok ? tr("Copy Success!") : tr("Copy Failed!"));
}
