// File browser pages, edit mode, copies and deletions (see FileListWidget.h).
#include "FileListWidget.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include "FileSuffix.h"
#include "GxFile.h"
#include "ImageItem.h"
#include "PathManager.h"
#include "PopupManager.h"
#include "PrintListItem.h"
#include "SelectAllItem.h"
#include "Printer.h"
#include "SystemManager.h"
#include "TaskThread.h"
#include "TextItem.h"
#include "Utils.h"
#include "qmsdk/HostRoot.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace {

// Ten rows make one page, laid out as two lines of five tiles. PagedWidget gets the same count,
// and every page offset below is currentPage() times it, so page 2 starts at entry 20.
const int kRowsPerPage = 10;

// Shorthands for the process-wide singletons this file uses. Each call looks the instance up
// again.
PathManager* paths()
{
    return qmsdk::Singleton<PathManager>::instance();
}

PopupManager* popups()
{
    return qmsdk::Singleton<PopupManager>::instance();
}

Printer* printer()
{
    return qmsdk::Singleton<Printer>::instance();
}

qmsdk::Log* logger()
{
    return qmsdk::Log::instance();
}

} // namespace

// Any directory whose host path differs from the PathManager model path counts as a USB source.
// That one flag decides the title, the sort buttons, the sort order and the direction of a copy.
// The listing is not started here; slot_scanFile runs 10 ms later from the event loop.
FileListWidget::FileListWidget(const QString& directory, QGraphicsItem* parent)
    : PagedWidget(kRowsPerPage, WIDGET_FILE_LIST, QString(), parent),
      // USB disks are named by their mount point as the printer sees it.
      m_currentDir(qmsdk::hostPath(directory)),
      m_worker(new TaskThread()),
      m_usbSource(qmsdk::hostPath(directory) != paths()->modelPath),
      m_editMode(false),
      m_allSelected(false),
      m_busy(false),
      m_copyIdle(true),
      m_usbChangedDuringCopy(false),
      m_copyCancelled(false),
      m_sortType(0)
{
    buildItems();
    setTitle(m_usbSource ? tr("USB") : tr("Storage"));

    // Every row and button feeds the single slot_buttonClicked, which tells them apart by
    // sender().
    for (PrintListItem* row : m_rows) {
        connect(row, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
        connect(row, SIGNAL(longClicked()), this, SLOT(slot_buttonLongClicked()));
    }
    const ImageItem* buttons[] = {m_cancel, m_all, m_delete, m_copy, m_add, m_timeSort, m_nameSort};
    for (const ImageItem* b : buttons)
        connect(b, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
    // The worker answers a scan with the directory and the list. m_fileList is replaced only when
    // this answer arrives.
    connect(m_worker, SIGNAL(sig_fileScanFinished(QString, QStringList)), this,
            SLOT(slot_fileScanFinished(QString, QStringList)));
    connect(qmsdk::Singleton<SystemManager>::instance(), SIGNAL(sig_usbDiskChanged(QStringList)), this,
            SLOT(slot_usbDiskChanged(QStringList)));

    QTimer::singleShot(10, this, SLOT(slot_scanFile()));
    logger()->print(1, "Construct FileListWidget");
}

FileListWidget::~FileListWidget()
{
    // A copy still running is asked to stop after its current file.
    m_worker->setCopyQuit(true);
    deleteThread(m_worker);
    logger()->print(1, "Deconstruct FileListWidget");
}

void FileListWidget::buildItems()
{
    // The time button starts with its pressed look in both states because m_sortType starts at 0,
    // the time order. setSortType swaps the looks later.
    m_timeSort = new ImageItem(QStringLiteral(":/icon/timeA_press"), QStringLiteral(":/icon/timeA_press"), QString(), this);
    m_timeSort->setPos(400, 0);
    m_nameSort = new ImageItem(QStringLiteral(":/icon/charA"), QStringLiteral(":/icon/charA_press"), QString(), this);
    m_nameSort->setPos(460, 0);
    // The sort buttons are shown only for a USB listing, since the internal storage is always
    // listed by name.
    m_timeSort->setVisible(m_usbSource);
    m_nameSort->setVisible(m_usbSource);

    // Row k sits at x 31 + 194·(k mod 5), with y 80 for the first five and 274 for the rest, so
    // row 7 lands at (419, 274). Long press is enabled on each row, so any row can open edit mode.
    for (int k = 0; k < kRowsPerPage; ++k) {
        auto* row = new PrintListItem(QStringLiteral(":/bg/list_filebg"), QStringLiteral(":/bg/list_filebg_press"), this);
        row->setPos(31 + 194 * (k % 5), k < 5 ? 80 : 274);
        row->setLongClickEnabled(true);
        row->setSlidingEnabled(true);
        row->setVisible(false);
        m_rows.push_back(row);
    }

    m_cancel = new ImageItem(QStringLiteral(":/icon/list_cancel"), QStringLiteral(":/icon/list_cancel_press"), QString(), this);
    m_cancel->setPos(30, 0);

    m_all = new SelectAllItem(tr("All"), this);
    m_all->setPos(31, 481);

    m_add = new ImageItem(QStringLiteral(":/icon/add_list"), QStringLiteral(":/icon/add_list_press"), QString(), this);
    m_add->setPos(181, 481);
    m_copy = new ImageItem(QStringLiteral(":/icon/copy"), QStringLiteral(":/icon/copy_press"), QString(), this);
    m_copy->setPos(255, 481);
    m_delete = new ImageItem(QStringLiteral(":/icon/delete"), QStringLiteral(":/icon/delete_press"), QString(), this);
    m_delete->setPos(329, 481);

    // The edit-mode controls stay hidden until setEditMode(true) shows them.
    ImageItem* editItems[] = {m_cancel, m_all, m_add, m_copy, m_delete};
    for (ImageItem* item : editItems)
        item->setVisible(false);

    // Where the print list says the same of an empty tab.
    m_emptyText = new TextItem(this);
    m_emptyText->setPos(70, 120);
    m_emptyText->setSize(884, 40);
    m_emptyText->setFont(18, false);
    m_emptyText->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_emptyText->setText(tr("There is no File!"));
    m_emptyText->setVisible(false);
}

// ---- listing ---------------------------------------------------------------

void FileListWidget::slot_scanFile()
{
    // Only .gx, .g and .gcode files are asked for. Whether folders come too is up to the worker;
    // tapRow and fillPage handle them when they do.
    m_worker->setFileScan(m_currentDir, QStringList() << "*.gx" << "*.g" << "*.gcode");
    // The internal storage is always listed by name; a USB disk in the order
    // its sort buttons chose.
    m_worker->setSortType(m_usbSource ? m_sortType : 1);
    m_worker->startTask(TaskThread::UsbFileList);
}

void FileListWidget::slot_fileScanFinished(QString path, QStringList fileList)
{
    // The directory is taken from the worker's answer, so later folder steps and rescans start
    // from the directory actually listed.
    m_currentDir = path;
    m_fileList = fileList;
    m_emptyText->setVisible(m_fileList.isEmpty());
    setItemCount(m_fileList.size());
    stopThread(m_worker);
    emit sig_pageShown();
}

// While a copy runs (m_busy), the page is left as drawn, so the rows keep showing what was
// selected when the copy began.
void FileListWidget::fillPage()
{
    if (m_busy)
        return;
    const int first = currentPage() * kRowsPerPage;
    int shown = 0, selected = 0, folders = 0;
    for (int k = 0; k < kRowsPerPage; ++k) {
        PrintListItem* row = m_rows[k];
        const int index = first + k;
        if (index < 0 || index >= m_fileList.size()) {
            row->setVisible(false);
            continue;
        }
        const QString& path = m_fileList.at(index);
        ++shown;
        // Edit states are 0 outside edit mode, 1 for a selected file and 2 for an unselected one.
        // tapRow and toggleAll use the same 1 and 2.
        int state = 0;
        bool folder = false;
        if (m_editMode) {
            // On a USB disk, an entry that is not a print file but exists on disk counts as a
            // folder. It gets state 0 and is left out of the All count.
            if (m_usbSource && !CheckGxFile(path) && pathExists(path)) {
                folder = true;
                ++folders;
            } else if (m_selection.contains(path)) {
                state = 1;
                ++selected;
            } else {
                state = 2;
            }
        }
        row->setModelFile(path, state);
        // The overlay would hide a folder's icon.
        row->setEditMode(m_editMode && !folder && QFileInfo(path).isFile());
        row->setVisible(true);
    }
    if (m_editMode) {
        // All reads as on when every shown non-folder row is selected. With 10 rows, 2 folders and
        // 8 selected it is on; with 7 selected it is off. A page with nothing selected is never
        // "all".
        m_allSelected = selected > 0 && selected >= shown - folders;
        m_all->setAllSelected(m_allSelected);
    }
    update();
}

// Sort type 0 is time order and anything else is name order; the active button gets its pressed
// look in both states. The page goes back to 0 and the directory is scanned again in the new
// order.
void FileListWidget::setSortType(int sortType)
{
    m_sortType = sortType;
    if (sortType == 0) {
        m_timeSort->setPixmaps(QStringLiteral(":/icon/timeA_press"), QStringLiteral(":/icon/timeA_press"), QString());
        m_nameSort->setPixmaps(QStringLiteral(":/icon/charA"), QStringLiteral(":/icon/charA_press"), QString());
    } else {
        m_timeSort->setPixmaps(QStringLiteral(":/icon/timeA"), QStringLiteral(":/icon/timeA_press"), QString());
        m_nameSort->setPixmaps(QStringLiteral(":/icon/charA_press"), QStringLiteral(":/icon/charA_press"), QString());
    }
    m_currentPage = 0;
    slot_scanFile();
}

// ---- taps ------------------------------------------------------------------

void FileListWidget::slot_buttonClicked()
{
    // Rows are found by their index in m_rows. Anything that is neither a row nor one of this
    // screen's buttons is passed to PagedWidget.
    QObject* from = sender();
    const int rowIndex = m_rows.indexOf(qobject_cast<PrintListItem*>(from));
    if (rowIndex >= 0) {
        tapRow(rowIndex);
    } else if (from == m_timeSort) {
        setSortType(0);
    } else if (from == m_nameSort) {
        setSortType(1);
    } else if (from == m_cancel) {
        m_selection.clear();
        setEditMode(false);
    } else if (from == m_all) {
        toggleAll();
    } else if (from == m_add) {
        startAddToList();
    } else if (from == m_copy) {
        // A copy from USB goes to the internal model storage. A copy from the internal storage
        // goes to the first USB disk SystemManager reports; with no disk, the copy is refused
        // before any wait popup opens.
        if (m_usbSource) {
            m_copyTarget = paths()->modelPath;
        } else {
            const QStringList usb = qmsdk::Singleton<SystemManager>::instance()->usbPaths();
            if (usb.isEmpty()) {
                popups()->popupToMainWindow(POPUP_MESSAGE, QString(), tr("Please reinsert the usb disk!"));
                return;
            }
            // The first disk: the one whose free space the build menu recorded.
            m_copyTarget = qmsdk::hostPath(usb.first());
        }
        startCopy();
    } else if (from == m_delete) {
        confirmRemove();
    } else {
        PagedWidget::slot_buttonClicked();
    }
}

void FileListWidget::tapRow(int rowIndex)
{
    if (m_fileList.isEmpty())
        return;
    // The row index becomes a list index, so row 3 on page 2 is entry 23. Rows past the end of the
    // list do nothing.
    const int index = currentPage() * kRowsPerPage + rowIndex;
    if (index < 0 || index >= m_fileList.size())
        return;
    const QString path = m_fileList.at(index);
    // A print file opens its preview outside edit mode. Inside edit mode it toggles its selection
    // and repaints only that row.
    if (CheckGxFile(path)) {
        if (!m_editMode) {
            changeWidget(WIDGET_FILE_PREVIEW, path);
        } else if (!m_selection.contains(path)) {
            m_selection << path;
            m_rows[rowIndex]->setEditState(1);
        } else {
            m_selection.removeAll(path);
            m_rows[rowIndex]->setEditState(2);
        }
        update();
    } else if (pathExists(path) && !m_editMode) {
        m_currentPage = 0;
        m_dirHistory << m_currentDir;
        m_currentDir = path;
        setTitle(QFileInfo(path).completeBaseName());
        slot_scanFile();
    }
}

// A long press on any row enters edit mode with the tool bar hidden. The selection kept from
// before is left as it is.
void FileListWidget::slot_buttonLongClicked()
{
    setToolBarVisible(false);
    setEditMode(true);
}

// While edit mode is on, the Back button and title give way to the edit controls. Entering resets
// the All state but not m_selection; callers that leave clear the selection themselves. The tool
// bar is shown again only on leaving.
void FileListWidget::setEditMode(bool on)
{
    m_editMode = on;
    if (m_backButton)
        m_backButton->setVisible(!on);
    if (m_title)
        m_title->setVisible(!on);
    m_timeSort->setVisible(!on && m_usbSource);
    m_nameSort->setVisible(!on && m_usbSource);
    ImageItem* editItems[] = {m_cancel, m_all, m_add, m_copy, m_delete};
    for (ImageItem* item : editItems)
        item->setVisible(on);
    if (on) {
        m_allSelected = false;
        m_all->setAllSelected(false);
    }
    fillPage();
    if (!on)
        setToolBarVisible(true);
}

// Only the .gx and .g suffixes are taken by the All button.
bool FileListWidget::isSelectableByAll(const QString& path) const
{
    return hasFileSuffix(path, ".gx") || hasFileSuffix(path, ".g");
}

// Turning All off clears the whole selection, on every page, not just the shown one. Turning it on
// repaints the shown rows, then adds every .gx or .g file of the whole listing not yet chosen, so
// the selection can include files on pages not shown.
void FileListWidget::toggleAll()
{
    const int first = currentPage() * kRowsPerPage;
    m_allSelected = !m_allSelected;
    if (!m_allSelected)
        m_selection.clear();
    for (int k = 0; k < kRowsPerPage && first + k < m_fileList.size(); ++k) {
        if (isSelectableByAll(m_fileList.at(first + k)))
            m_rows[k]->setEditState(m_allSelected ? 1 : 2);
    }
    if (m_allSelected) {
        for (const QString& path : m_fileList)
            if (isSelectableByAll(path) && !m_selection.contains(path))
                m_selection << path;
    }
    m_all->setAllSelected(m_allSelected);
    update();
}

// ---- copies ----------------------------------------------------------------

void FileListWidget::showWaitForCopy()
{
    // Both flags start clear for each copy. The popup's cancel sets m_copyCancelled, and a disk
    // change during the copy sets m_usbChangedDuringCopy.
    m_copyCancelled = false;
    m_usbChangedDuringCopy = false;
    // The wait popup's close goes to slot_cancelCopyFile. Each path that ends the copy disconnects
    // it again, so a later popup does not cancel anything.
    connect(popups(), SIGNAL(sig_popupClose(PopupCloseType, int, QString)), this,
            SLOT(slot_cancelCopyFile(PopupCloseType, int, QString)));
    popups()->popupToMainWindow(POPUP_CANCEL, QString(), tr("Please wait..."));
    // With m_copyIdle false, slot_usbDiskChanged defers; with m_busy true, fillPage leaves the
    // rows alone.
    m_copyIdle = false;
    m_busy = true;
}

void FileListWidget::startAddToList()
{
    // Adding to the print list is the same copy task aimed at the queue directory. The target is
    // set in slot_addFileTolist, just before the task starts.
    if (m_selection.isEmpty()) {
        popups()->popupToMainWindow(POPUP_MESSAGE, tr("Tip"), tr("No File"));
        return;
    }
    showWaitForCopy();
    QTimer::singleShot(10, this, SLOT(slot_addFileTolist()));
}

void FileListWidget::slot_addFileTolist()
{
    m_copyTarget = paths()->queuePath;
    startCopyTask();
}

void FileListWidget::startCopy()
{
    if (m_selection.isEmpty()) {
        popups()->popupToMainWindow(POPUP_MESSAGE, tr("Tip"), tr("no File"));
        return;
    }
    showWaitForCopy();
    // The selection's total size is compared with the free bytes Printer holds for the copy's
    // direction. For example, three files of 40, 30 and 50 bytes need 120 free bytes. With enough
    // room, the copy starts 10 ms later from the event loop.
    qint64 sum = 0;
    for (const QString& path : m_selection)
        sum += QFileInfo(path).size();
    logger()->print(1, "fileSize = %lld", (long long)sum);

    const qint64 available = m_usbSource ? printer()->dataFreeBytes() : printer()->storageFreeBytes();
    if (available >= sum) {
        QTimer::singleShot(10, this, SLOT(slot_copyFileToDisk()));
        return;
    }
    // Without room the copy never starts: the cancel hookup is removed and both flags are
    // restored, so taps and disk changes are handled again.
    disconnect(popups(), SIGNAL(sig_popupClose(PopupCloseType, int, QString)), this,
               SLOT(slot_cancelCopyFile(PopupCloseType, int, QString)));
    showResult(m_usbSource ? tr("Insufficient memory space, please delete some models, pictures and other files")
                           : tr("Insufficient space on the USB drive"));
    m_busy = false;
    m_copyIdle = true;
}

void FileListWidget::slot_copyFileToDisk()
{
    startCopyTask();
}

void FileListWidget::startCopyTask()
{
    // A cancel that came before the task could start leaves nothing to do.
    if (m_copyCancelled) {
        finishCopy();
        return;
    }
    // UniqueConnection keeps a repeated start from delivering the result twice. setCopyQuit(false)
    // clears a stop left by an earlier cancel, so this copy runs.
    connect(m_worker, SIGNAL(sig_copyFileToListResult(int)), this, SLOT(slot_copyFileToList(int)),
            Qt::UniqueConnection);
    m_worker->setCopyQuit(false);
    m_worker->setFilePath(m_copyTarget);
    // The worker gets the selection as it stands at this moment.
    m_worker->setFileList(m_selection);
    m_worker->startTask(TaskThread::CopyFileToList);
}

void FileListWidget::slot_copyFileToList(int ret)
{
    // Both connections made for this copy are dropped before the result popup. Only a result of 5
    // is shown as a failure; every other value reads as success.
    disconnect(m_worker, SIGNAL(sig_copyFileToListResult(int)), this, SLOT(slot_copyFileToList(int)));
    disconnect(popups(), SIGNAL(sig_popupClose(PopupCloseType, int, QString)), this,
               SLOT(slot_cancelCopyFile(PopupCloseType, int, QString)));
    showResult(ret == 5 ? tr("Failed!") : tr("Success!"));
    stopThread(m_worker);
    finishCopy();
}

void FileListWidget::finishCopy()
{
    m_busy = false;
    m_copyIdle = true;
    // A disk change held back while the copy ran is acted on now.
    if (m_usbChangedDuringCopy) {
        m_usbChangedDuringCopy = false;
        leaveOnUsbChange();
    }
}

// A cancel asks the worker to stop and lets fillPage draw again. m_copyIdle stays false until
// finishCopy, so disk changes are still deferred until the worker reports.
void FileListWidget::slot_cancelCopyFile(PopupCloseType, int, QString)
{
    disconnect(popups(), SIGNAL(sig_popupClose(PopupCloseType, int, QString)), this,
               SLOT(slot_cancelCopyFile(PopupCloseType, int, QString)));
    m_copyCancelled = true;
    m_busy = false;
    m_worker->setCopyQuit(true);
}

void FileListWidget::showResult(const QString& text)
{
    // Turns the copy's wait popup into the result while it is open; after a
    // cancel the result comes as a popup of its own.
    popups()->popupToMainWindow(POPUP_MESSAGE, QString(), text);
}

// ---- deletion --------------------------------------------------------------

void FileListWidget::confirmRemove()
{
    // The answer arrives through sig_popupClose. slot_itemRemoveConformed disconnects it first, so
    // each question is answered once.
    connect(popups(), SIGNAL(sig_popupClose(PopupCloseType, int, QString)), this,
            SLOT(slot_itemRemoveConformed(PopupCloseType, int, QString)));
    popups()->popupToMainWindow(POPUP_QUESTION, tr("Delete"), tr("Sure to remove it?"));
}

void FileListWidget::slot_itemRemoveConformed(PopupCloseType type, int, QString)
{
    disconnect(popups(), SIGNAL(sig_popupClose(PopupCloseType, int, QString)), this,
               SLOT(slot_itemRemoveConformed(PopupCloseType, int, QString)));
    // Any answer other than yes leaves the files and the selection untouched.
    if (type != POPUP_CLOSE_YES)
        return;
    popups()->popupToMainWindow(POPUP_MESSAGE, QString(), tr("Please wait..."));
    int deleted = 0, failed = 0;
    QStringList kept;
    // Selected paths no longer in the listing are skipped and dropped from the selection. Example:
    // with three chosen, two removed and one failing, the failing one stays chosen and the failure
    // message is shown.
    for (const QString& path : m_selection) {
        if (!m_fileList.contains(path))
            continue;
        if (removePrintFile(path)) {
            m_fileList.removeAll(path);
            ++deleted;
        } else {
            kept.append(path);
            ++failed;
        }
    }
    // Success only when every chosen file went; what could not be removed
    // stays chosen, so the operator sees which and can try again.
    m_selection = kept;
    if (deleted > 0 && failed == 0)
        showResult(tr("Success to delete model."));
    else
        showResult(tr("Fail to delete model, please try again later."));
    // The item count follows the shrunk list, which may leave fewer pages.
    setItemCount(m_fileList.size());
}

// ---- leaving ---------------------------------------------------------------

void FileListWidget::goBack()
{
    // With no folder entered, Back leaves the screen. Otherwise it goes up one folder level: edit
    // mode is left with its selection cleared, the last directory is popped and rescanned, and the
    // title returns to the root title at every level.
    if (m_dirHistory.isEmpty()) {
        BaseWidget::goBack();
        return;
    }
    if (m_editMode) {
        m_selection.clear();
        setEditMode(false);
    }
    m_currentDir = m_dirHistory.takeLast();
    slot_scanFile();
    setTitle(m_usbSource ? tr("USB") : tr("Storage"));
}

void FileListWidget::refresh()
{
    // Back on top (from the preview): a USB list whose disk is gone closes.
    // The main window is still showing this screen when it calls refresh,
    // so the screen change is asked for from the event loop.
    if (m_usbSource && printer()->isIdle() && qmsdk::Singleton<SystemManager>::instance()->usbPaths().isEmpty())
        QTimer::singleShot(0, this, [this] { BaseWidget::goBack(); });
}

void FileListWidget::slot_usbDiskChanged(QStringList)
{
    // While a copy runs, the change is only noted; finishCopy acts on it once the copy ends.
    if (!m_copyIdle) {
        m_usbChangedDuringCopy = true;
        return;
    }
    leaveOnUsbChange();
}

void FileListWidget::leaveOnUsbChange()
{
    // Only a USB listing leaves, and only while the printer is idle; the internal storage list
    // stays open.
    if (m_usbSource && printer()->isIdle())
        BaseWidget::goBack();
}
