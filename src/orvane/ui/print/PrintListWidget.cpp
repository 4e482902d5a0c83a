// Print list tabs, pages, edit mode, copies and deletions (see PrintListWidget.h).
#include "PrintListWidget.h"

#include <QFileInfo>
#include <QTimer>

#include "FileSuffix.h"
#include "ImageItem.h"
#include "PathManager.h"
#include "PopupManager.h"
#include "PrintList.h"
#include "PrintListItem.h"
#include "SelectAllItem.h"
#include "SystemManager.h"
#include "TaskThread.h"
#include "TextItem.h"
#include "Utils.h"
#include "qmsdk/HostRoot.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace {

// Two rows of five tiles, so an entry's index is page × 10 + tile slot: tile 3 on page 2 (counting
// from 0) shows entry 23.
const int kTilesPerPage = 10;

PopupManager* popups()
{
    return qmsdk::Singleton<PopupManager>::instance();
}

PrintList* printList()
{
    return qmsdk::Singleton<PrintList>::instance();
}

qmsdk::Log* logger()
{
    return qmsdk::Log::instance();
}

// Builds a two-state button from a normal and a pressed pixmap, with an empty third pixmap, placed
// at (x, y) as a child of parent, so the item is deleted along with its parent.
ImageItem* button(const char* normal, const char* pressed, int x, int y, QGraphicsItem* parent)
{
    auto* item = new ImageItem(QString::fromLatin1(normal), QString::fromLatin1(pressed), QString(), parent);
    item->setPos(x, y);
    return item;
}

} // namespace

// The items must exist before connectItems wires them, and the first slot_printListChanged(0)
// fills the tiles from the queue because m_historyTab starts false.
PrintListWidget::PrintListWidget(QGraphicsItem* parent)
    : PagedWidget(kTilesPerPage, WIDGET_PRINT_LIST, tr("List"), parent),
      m_editMode(false),
      m_allSelected(false),
      m_historyTab(false),
      m_taskThread(nullptr),
      m_cancelBeforeStart(false),
      m_waitingToStart(false)
{
    initItems();
    connectItems();
    slot_printListChanged(0);
    logger()->print(1, "Construct PrintListWidget");
}

PrintListWidget::~PrintListWidget()
{
    // A copy still running stops before its next file; the task deletes
    // itself when its thread ends.
    if (m_taskThread)
        m_taskThread->setCopyQuit(true);
    logger()->print(1, "Destruct PrintListWidget");
}

void PrintListWidget::initItems()
{
    // m_cancel shows only in edit mode; the queue tab starts with its pressed look because the
    // screen opens on the queue.
    m_cancel = button(":/icon/list_cancel", ":/icon/list_cancel_press", 30, 0, this);
    m_cancel->setVisible(false);
    m_queueTab = button(":/icon/queue_press", ":/icon/queue_press", 450, 0, this);
    m_historyTabButton = button(":/icon/history", ":/icon/history_press", 550, 0, this);
    // The underline marks the chosen tab, and selectTab moves it between x 425 and x 525.
    m_underline = button(":/icon/list_line_press", "", 425, 60, this);
    m_underline->setPressDisabled(true);

    m_emptyText = new TextItem(this);
    m_emptyText->setPos(70, 120);
    m_emptyText->setSize(884, 40);
    m_emptyText->setFont(18, false);
    m_emptyText->setAlignment(0x84);
    m_emptyText->setText(tr("There is no historical record"));
    m_emptyText->setVisible(false);

    for (int k = 0; k < kTilesPerPage; ++k) {
        auto* tile = new PrintListItem(QStringLiteral(":/bg/list_filebg"), QStringLiteral(":/bg/list_filebg_press"), this);
        // Column k % 5 gives x = 31 + 194 × column, and tiles 0–4 sit on the upper row, so tile 7
        // lands at (419, 274).
        tile->setPos(31 + 194 * (k % 5), k < 5 ? 80 : 274);
        tile->setVisible(false);
        m_tiles.push_back(tile);
    }

    m_all = new SelectAllItem(tr("All"), this);
    m_all->setPos(31, 481);

    m_topping = button(":/icon/topping", ":/icon/topping_press", 181, 481, this);
    m_copy = button(":/icon/copy", ":/icon/copy_press", 255, 481, this);
    m_delete = button(":/icon/delete", ":/icon/delete_press", 329, 481, this);
    // m_add shares m_copy's spot at (255, 481): copy shows only in queue-tab edit mode and add
    // only after a long press in the history tab, so each tab's edit mode shows just one of them.
    m_add = button(":/icon/add_list", ":/icon/add_list_press", 255, 481, this);
    ImageItem* editBar[] = {m_all, m_topping, m_copy, m_delete, m_add};
    for (ImageItem* item : editBar)
        item->setVisible(false);
}

void PrintListWidget::connectItems()
{
    // Every button and tile reaches the single slot_buttonClicked, which tells them apart by
    // sender(); list changes from PrintList redraw the screen.
    ImageItem* buttons[] = {m_cancel, m_queueTab, m_historyTabButton, m_all, m_copy, m_delete, m_add, m_topping};
    for (ImageItem* b : buttons)
        connect(b, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
    for (PrintListItem* tile : m_tiles) {
        connect(tile, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
        connect(tile, SIGNAL(longClicked()), this, SLOT(slot_buttonLongClicked()));
    }
    connect(printList(), SIGNAL(sig_printListChanged(int)), this, SLOT(slot_printListChanged(int)));
}

// ---- lists and pages -------------------------------------------------------

QStringList PrintListWidget::shownList() const
{
    // Read from PrintList on each call rather than cached, so deletion can look indexes up here
    // again after each removal.
    return m_historyTab ? printList()->historyList() : printList()->queueList();
}

void PrintListWidget::refill()
{
    // The paging base works from this count, so m_files must be updated before this is called.
    setItemCount(m_files.size());
}

void PrintListWidget::fillPage()
{
    // Tiles are reused on every page: with 23 entries, page 1 shows entries 10–19, labelled 11–20
    // through setIndex.
    const int first = currentPage() * kTilesPerPage;
    const int count = m_files.size();
    int shown = 0, selected = 0;
    for (int k = 0; k < kTilesPerPage; ++k) {
        PrintListItem* tile = m_tiles[k];
        const int index = first + k;
        // A tile past the end of the list shows nothing and takes no taps.
        if (index < 0 || index >= count) {
            tile->setVisible(false);
            continue;
        }
        const QString& path = m_files.at(index);
        // Each tile is first given the unselected background and only then the pressed one if its
        // path is selected, so a reused tile keeps no look from its previous entry.
        tile->setEditBackground(QStringLiteral(":/bg/edit_filebg"));
        tile->setPrintFile(path, whiteColor()); // both tabs: names as readable as in every list
        if (m_selection.contains(path)) {
            tile->setEditBackground(QStringLiteral(":/bg/edit_filebg_press"));
            ++selected;
        }
        tile->setVisible(true);
        tile->setIndex(index + 1);
        tile->setEditMode(m_editMode);
        ++shown;
    }
    if (m_editMode && shown > 0) {
        // The select-all mark follows this page only: on a last page of 3 visible tiles, it turns
        // on once all 3 are selected.
        m_allSelected = selected >= shown;
        m_all->setAllSelected(m_allSelected);
    }
    update();
}

void PrintListWidget::slot_printListChanged(int index)
{
    // Entries are compared by path, and the pruning below runs backward so that removeAt does not
    // skip the entry after one it removes.
    m_files = shownList();
    // Entries that left the list are no longer selected.
    for (int i = m_selection.size() - 1; i >= 0; --i)
        if (!m_files.contains(m_selection.at(i)))
            m_selection.removeAt(i);
    // A change at the front of the queue (a file put there, or the first
    // entry removed) turns back to the first page.
    if (!m_historyTab && index == 0)
        m_currentPage = 0;
    // The tiles always show the list that a tap on them acts on.
    refill();
    // The empty-list text matches the tab being shown.
    if (m_files.isEmpty())
        showEmptyText(m_historyTab ? tr("There is no historical record") : tr("There is no File!"));
    else
        m_emptyText->setVisible(false);
    setTileGestures();
}

void PrintListWidget::setTileGestures()
{
    // A swipe over a tile is then no tap; pages turn with the page buttons.
    const bool any = !m_files.isEmpty();
    // With an empty list, neither a long press nor sliding works on the tiles, so edit mode cannot
    // start on nothing.
    for (PrintListItem* tile : m_tiles) {
        tile->setLongClickEnabled(any);
        tile->setSlidingEnabled(any);
    }
}

void PrintListWidget::showEmptyText(const QString& text)
{
    m_emptyText->setText(text);
    m_emptyText->setVisible(true);
}

void PrintListWidget::selectTab(bool history)
{
    // The chosen tab gets its pressed pixmap as its normal look; selectTab only resets the page,
    // so callers reload the list afterwards.
    m_historyTab = history;
    m_queueTab->setPixmaps(history ? QStringLiteral(":/icon/queue") : QStringLiteral(":/icon/queue_press"),
                           QStringLiteral(":/icon/queue_press"), QString());
    m_historyTabButton->setPixmaps(history ? QStringLiteral(":/icon/history_press") : QStringLiteral(":/icon/history"),
                                   QStringLiteral(":/icon/history_press"), QString());
    m_underline->setPos(history ? 525 : 425, 60);
    m_emptyText->setVisible(false);
    m_currentPage = 0;
}

void PrintListWidget::showQueueTab()
{
    selectTab(false);
    setToolBarVisible(true);
    slot_printListChanged(0);
}

void PrintListWidget::showHistoryTab()
{
    selectTab(true);
    setToolBarVisible(true);
    slot_printListChanged(0);
    // Edit mode is turned off after the reload, and the fillPage inside setEditMode redraws the
    // tiles without edit backgrounds.
    setEditMode(false);
}

void PrintListWidget::refresh()
{
    // Back on top: the queue's first page, in browse mode.
    if (m_editMode) {
        // The selection is emptied before setEditMode(false), so its fillPage draws no pressed
        // tiles.
        m_selection.clear();
        m_add->setVisible(false);
        setEditMode(false);
    }
    selectTab(false);
    slot_printListChanged(0);
}

// ---- taps ------------------------------------------------------------------

void PrintListWidget::slot_buttonClicked()
{
    QObject* from = sender();
    // qobject_cast yields null for any sender that is not a tile, so indexOf returns -1 and the
    // other buttons are checked next.
    const int tileIndex = m_tiles.indexOf(qobject_cast<PrintListItem*>(from));
    if (tileIndex >= 0) {
        tapTile(tileIndex);
    } else if (from == m_cancel) {
        // Cancel leaves edit mode and drops the whole selection; m_add is only hidden here for the
        // history tab, the one tab that shows it.
        m_selection.clear();
        if (m_historyTab)
            m_add->setVisible(false);
        setToolBarVisible(true);
        setEditMode(false);
    } else if (from == m_queueTab) {
        showQueueTab();
    } else if (from == m_historyTabButton) {
        showHistoryTab();
    } else if (from == m_all) {
        toggleAll();
    } else if (from == m_copy) {
        startCopyToDisk();
    } else if (from == m_delete) {
        confirmRemove();
    } else if (from == m_add) {
        startAddToList();
    } else if (from == m_topping) {
        moveToFront();
    } else {
        // Any other sender is left to PagedWidget's own handler.
        PagedWidget::slot_buttonClicked();
    }
}

void PrintListWidget::tapTile(int index)
{
    PrintListItem* tile = m_tiles.value(index);
    // A hidden tile holds no entry on this page and ignores taps.
    if (!tile || !tile->isVisible())
        return;
    if (m_editMode) {
        // The selection is kept by path, not by tile slot, so it survives page turns.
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
    // In browse mode, the tap opens the preview for entry page × 10 + slot, after checking it
    // against the current list length.
    const int entry = currentPage() * kTilesPerPage + index;
    if (entry >= 0 && entry < m_files.size())
        changeWidget(WIDGET_FILE_PREVIEW, m_files.at(entry));
}

void PrintListWidget::slot_buttonLongClicked()
{
    // m_add is shown only in the history tab, where it adds the selected history files back into
    // the queue.
    if (m_historyTab)
        m_add->setVisible(true);
    setToolBarVisible(false);
    setEditMode(true);
}

void PrintListWidget::setEditMode(bool on)
{
    m_editMode = on;
    if (m_backButton)
        m_backButton->setVisible(!on);
    if (m_title)
        m_title->setVisible(!on);
    m_queueTab->setVisible(!on);
    m_historyTabButton->setVisible(!on);
    m_underline->setVisible(!on);
    m_all->setVisible(on);
    m_delete->setVisible(on);
    m_cancel->setVisible(on);
    // Copying to disk and moving to the front act on queue files only; callers show and hide m_add
    // themselves.
    m_copy->setVisible(on && !m_historyTab);
    m_topping->setVisible(on && !m_historyTab);
    // Redrawing the page applies the edit mode and the selection backgrounds to every visible
    // tile.
    fillPage();
}

void PrintListWidget::toggleAll()
{
    m_allSelected = !m_allSelected;
    // Select-all covers the whole list, not just this page, but only the current page's tiles are
    // repainted: with 23 entries on page 2, the loop stops after k = 2.
    const int first = currentPage() * kTilesPerPage;
    if (m_allSelected) {
        // ".gcode" entries are left out of a select-all; a tap still selects them.
        m_selection.clear();
        for (const QString& path : m_files)
            if (hasFileSuffix(path, ".gx") || hasFileSuffix(path, ".g"))
                m_selection << path;
        for (int k = 0; k < kTilesPerPage && first + k < m_files.size(); ++k)
            if (m_selection.contains(m_files.at(first + k)))
                m_tiles[k]->setEditBackground(QStringLiteral(":/bg/edit_filebg_press"));
    } else {
        // Deselecting clears the background of every tile, whether shown or not.
        m_selection.clear();
        for (PrintListItem* tile : m_tiles)
            tile->setEditBackground(QStringLiteral(":/bg/edit_filebg"));
    }
    m_all->setAllSelected(m_allSelected);
    update();
}

void PrintListWidget::moveToFront()
{
    // The selection stays after the move; m_files is re-read straight from the queue because the
    // topping button shows only in the queue tab.
    printList()->moveToQueueFront(m_selection);
    m_files = printList()->queueList();
    refill();
}

// ---- deletion --------------------------------------------------------------

void PrintListWidget::confirmRemove()
{
    // The popup's close signal is connected only for this question, and the answer slot
    // disconnects it first thing, so later popups do not reach it.
    connect(popups(), SIGNAL(sig_popupClose(PopupCloseType, int, QString)), this,
            SLOT(slot_itemRemoveConformed(PopupCloseType, int, QString)));
    popups()->popupToMainWindow(POPUP_QUESTION, QString(), tr("Sure to remove it?"));
}

void PrintListWidget::slot_itemRemoveConformed(PopupCloseType type, int, QString)
{
    disconnect(popups(), SIGNAL(sig_popupClose(PopupCloseType, int, QString)), this,
               SLOT(slot_itemRemoveConformed(PopupCloseType, int, QString)));
    if (type != POPUP_CLOSE_YES)
        return;
    // The wait message is shown before the removals run, and showResult later turns that same
    // popup into the result.
    popups()->popupToMainWindow(POPUP_MESSAGE, QString(), tr("Please wait..."));
    int deleted = 0, failed = 0;
    const QStringList chosen = m_selection;
    for (const QString& path : chosen) {
        // The index is looked up again for every file because each removal shifts the later
        // entries: removing entry 3 makes entry 5 become entry 4.
        const int index = shownList().indexOf(path);
        if (index < 0)
            continue;
        // An entry stays while its file does: a file that could not be
        // removed is reported, never dropped from the list.
        if (!removeFileSync(path) && QFileInfo::exists(path)) {
            logger()->print(2, "remove print file failed: %s", path.toUtf8().constData());
            ++failed;
            continue;
        }
        // A file that is already gone from disk still counts as deleted, so its entry is removed
        // from the list.
        if (m_historyTab)
            printList()->removeHistoryItem(index);
        else
            printList()->removeQueueItem(index);
        ++deleted;
    }
    QString text;
    // Success needs at least one deletion and no failure; with nothing selected, deleted stays 0
    // and the failure text shows. The selection is cleared only on full success.
    if (deleted > 0 && failed == 0) {
        text = tr("Success to delete model.");
        m_allSelected = false;
        m_selection.clear();
    } else {
        // What was deleted has left the selection; what failed stays in it.
        text = tr("Fail to delete model, please try again later.");
    }
    showResult(text);
    // The list is re-read because the removals went through PrintList by index.
    m_files = shownList();
    refill();
}

// ---- copies to the USB disk and back into the queue --------------------------

void PrintListWidget::showWaitPopup(const QString& title)
{
    // Resets the cancel flag for the new task and marks it as pending until the deferred start
    // runs; Qt::UniqueConnection keeps repeated waits from connecting the cancel slot more than
    // once.
    m_cancelBeforeStart = false;
    m_waitingToStart = true;
    connect(popups(), SIGNAL(sig_popupClose(PopupCloseType, int, QString)), this,
            SLOT(slot_cancelCopyFile(PopupCloseType, int, QString)), Qt::UniqueConnection);
    popups()->popupToMainWindow(POPUP_CANCEL, title, tr("Please wait..."));
}

void PrintListWidget::startCopyToDisk()
{
    // A second copy or add is refused while one is running or still waiting to start.
    if (m_taskThread || m_waitingToStart)
        return;
    if (m_selection.isEmpty()) {
        popups()->popupToMainWindow(POPUP_MESSAGE, tr("Tip"), tr("no File"));
        return;
    }
    qint64 total = 0;
    // The selected files' sizes are summed in bytes to compare with the free space below.
    for (const QString& path : m_selection)
        total += QFileInfo(path).size();
    logger()->print(1, "fileSize = %lld", (long long)total);

    // The space that counts is that of the disk the files go to, measured
    // now: the build menu's figure may be of another disk, or of a disk
    // that has been swapped since.
    const QStringList usb = qmsdk::Singleton<SystemManager>::instance()->usbPaths();
    qint64 size = 0, available = 0;
    // The last listed USB path is the target; with no disk, or a failed space query, the copy
    // stops here.
    const QString target = usb.isEmpty() ? QString() : qmsdk::hostPath(usb.last());
    if (target.isEmpty() || getDiskSpace(target, size, available) < 0) {
        popups()->popupToMainWindow(POPUP_MESSAGE, QString(), tr("Please reinsert the usb disk!"));
        return;
    }
    // Compared as unsigned values: for example, 500 MB free against 700 MB selected refuses the
    // copy.
    if (quint64(available) < quint64(total)) {
        popups()->popupToMainWindow(POPUP_MESSAGE, QString(), tr("Insufficient space on the USB drive"));
        return;
    }
    m_copyTarget = target;
    showWaitPopup(tr("Copy"));
    // The start goes through the event loop after 10 ms, so a cancel tapped in the wait popup
    // before then sets m_cancelBeforeStart and the deferred slot stops.
    QTimer::singleShot(10, this, SLOT(slot_copyFileToDisk()));
}

void PrintListWidget::slot_copyFileToDisk()
{
    m_waitingToStart = false;
    if (m_cancelBeforeStart) {
        endTask();
        return;
    }
    // The disk measured in startCopyToDisk must still be mounted at the same host path; a pulled
    // or swapped disk ends the task with a message.
    bool present = false;
    for (const QString& dir : qmsdk::Singleton<SystemManager>::instance()->usbPaths())
        present = present || qmsdk::hostPath(dir) == m_copyTarget;
    if (!present) {
        endTask();
        showResult(tr("Please reinsert the usb disk!"));
        return;
    }
    startTask(TaskThread::CopyFileToList, m_copyTarget, SIGNAL(sig_copyFileToListResult(int)),
              SLOT(slot_copyFileToList(int)));
}

void PrintListWidget::slot_copyFileToList(int ret)
{
    // endTask runs before the result so the cancel slot no longer hears the popup; a result of 5
    // is the only failure, and every other value reports success.
    endTask();
    showResult(ret == 5 ? tr("Copy to disk failed!, please try again later.") : tr("Copy Success"));
}

void PrintListWidget::startAddToList()
{
    if (m_taskThread || m_waitingToStart)
        return;
    if (m_selection.isEmpty()) {
        popups()->popupToMainWindow(POPUP_MESSAGE, tr("Tip"), tr("No File"));
        return;
    }
    showWaitPopup(QString());
    QTimer::singleShot(10, this, SLOT(slot_addFileTolist()));
}

void PrintListWidget::slot_addFileTolist()
{
    if (m_taskThread)
        return;
    m_waitingToStart = false;
    if (m_cancelBeforeStart) {
        endTask();
        return;
    }
    // The chosen files go to PathManager's queue path.
    startTask(TaskThread::AddFileToList, qmsdk::Singleton<PathManager>::instance()->queuePath,
              SIGNAL(sig_addFileToListResult(int)), SLOT(slot_addFileToListRet(int)));
}

void PrintListWidget::slot_addFileToListRet(int ret)
{
    endTask();
    showResult(ret == 5 ? tr("Failed!") : tr("Success!"));
}

void PrintListWidget::startTask(int type, const QString& target, const char* resultSignal, const char* resultSlot)
{
    // The thread deletes itself through deleteLater once it finishes; m_taskThread only tracks it
    // until endTask runs.
    m_taskThread = new TaskThread();
    connect(m_taskThread, resultSignal, this, resultSlot);
    connect(m_taskThread, SIGNAL(finished()), m_taskThread, SLOT(deleteLater()));
    m_taskThread->setFilePath(target);
    // The quit flag is cleared for this run, since a cancel sets it on the running task.
    m_taskThread->setCopyQuit(false);
    m_taskThread->setFileList(m_selection);
    m_taskThread->startTask(type);
}

void PrintListWidget::endTask()
{
    // The cancel slot stops hearing popups and the cancel flag resets, then the thread is stopped
    // and forgotten; its deletion is left to the finished connection.
    disconnect(popups(), SIGNAL(sig_popupClose(PopupCloseType, int, QString)), this,
               SLOT(slot_cancelCopyFile(PopupCloseType, int, QString)));
    m_cancelBeforeStart = false;
    if (m_taskThread) {
        stopThread(m_taskThread);
        m_taskThread = nullptr;
    }
}

void PrintListWidget::slot_cancelCopyFile(PopupCloseType type, int, QString)
{
    // Only the popup's right button cancels: a running task is told to quit, and a task not yet
    // started is flagged so that its deferred slot returns.
    if (type != POPUP_CLOSE_RIGHT)
        return;
    if (m_taskThread)
        m_taskThread->setCopyQuit(true);
    else if (m_waitingToStart)
        m_cancelBeforeStart = true;
}

void PrintListWidget::showResult(const QString& text)
{
    // The wait popup, still open, turns into the result; after a cancel
    // closed it, the result comes as a popup of its own.
    if (popups()->newestPopup())
        popups()->showPopup(POPUP_MESSAGE, QString(), text);
    else
        popups()->popupToMainWindow(POPUP_MESSAGE, QString(), text);
}
