// The grid shared by the camera's file screens (picture folders, pictures of
// one folder, time-lapse videos): ten tiles a page and the edit mode entered
// by a long press, in which entries are selected one by one or all at once
// and then copied to the USB disk or deleted. An entry is the absolute path
// of a folder or file of the camera tree as the screen's own listing found
// it; how an entry is drawn, opened, removed and copied is the screen's.
//
// Names in the camera tree come from print job names, so they are outside
// text: nothing here hands them to a shell, and every removal and copy first
// checks that its path is still a real entry of the folder it was listed in.
#pragma once
#include <QStringList>
#include <QVector>

#include "PagedWidget.h"
#include "PopupTypes.h"

class ImageItem;
class PrintListItem;
class TaskThread;
class TextItem;

// The camera tree's checks and the copies to USB disks.
namespace CameraFiles {

// Host path of the picture root (one folder per recorded job and "shot").
QString pictureRoot();
// True when `path` names an entry directly inside `directory` (both host
// paths): a plain name (not "", "." or ".."), the entry itself no symbolic
// link, a directory or a regular file as `wantDir`.
bool isEntryOf(const QString& path, const QString& directory, bool wantDir);
// The folder part of a path, without trailing "/".
QString trimmedFolder(const QString& path);
// Free bytes of a mounted USB disk (printer path), or -1 when not measurable.
qint64 usbFreeBytes(const QString& printerDisk);
// Copies one regular file to `destination` (host paths). A destination that is
// a symbolic link is refused, and a destination that did not exist before and
// was left behind by a failed copy is removed again.
bool copyFileToDisk(const QString& source, const QString& destination);

} // namespace CameraFiles

class CameraGridWidget : public PagedWidget {
    Q_OBJECT
public:
    CameraGridWidget(WidgetType type, const QString& title, QGraphicsItem* parent = nullptr);
    ~CameraGridWidget() override;

    void fillPage() override;

    // For the tests.
    QStringList entries() const { return m_entries; }
    QStringList selection() const { return m_selection; }
    bool editMode() const { return m_editMode; }
    bool allSelected() const { return m_allSelected; }
    PrintListItem* tile(int index) const { return m_tiles.value(index); }
    ImageItem* copyButton() const { return m_copy; }
    ImageItem* deleteButton() const { return m_delete; }
    ImageItem* allButton() const { return m_allBox; }
    ImageItem* cancelButton() const { return m_cancel; }
    TextItem* allLabel() const { return m_allLabel; }
    ImageItem* backButton() const { return m_backButton; }
    TextItem* titleItem() const { return m_title; }
    // The folder's listing has arrived (or the folder was refused).
    bool listed() const { return m_listed; }

public slots:
    void slot_buttonClicked();
    void slot_buttonLongClicked();
    void slot_fileScanFinished(QString path, QStringList fileList);
    void slot_itemRemoveConformed(PopupCloseType type, int num, QString str);
    void slot_copyFileToDisk();

protected:
    // Draws entry `index` on a tile: state 0 outside edit mode, 1 selected, 2 not.
    virtual void showEntry(PrintListItem* tile, int index, int state) = 0;
    // A tap on tile `tile` outside edit mode.
    virtual void openEntry(int tile) = 0;
    // A tap on one of the screen's own items; true when it was one.
    virtual bool tapOwnItem(QObject*) { return false; }
    // Copy and delete outside edit mode: the screen's own single view.
    virtual void copyCurrent() {}
    virtual void deleteCurrent() {}
    // Whether "All" takes the entry.
    virtual bool selectableByAll(const QString&) const { return true; }
    // Removes one listed entry from the disk; true when it is gone.
    virtual bool removeEntry(const QString& path) = 0;
    // Copies one listed entry onto the USB disk folder `disk` (host path).
    virtual bool copyEntry(const QString& path, const QString& disk) = 0;
    // Of the mounted disks (printer paths, never empty), the one a copy of
    // the selection goes to.
    virtual QString selectionDisk(const QStringList& usb) const { return usb.last(); }
    // Whether a copy of the selection is first measured against the disk's
    // free space.
    virtual bool checksSpace() const { return true; }
    // Leaves a single entry's view (after a change of the selection's
    // entries, and on cancel).
    virtual void leaveSingleView() {}
    // True while the tiles give way to a single entry's view.
    virtual bool tilesGiveWay() const { return false; }
    // Filters a finished listing before it becomes the entries.
    virtual QStringList acceptListing(const QStringList& list) const { return list; }

    // Lists the folder on the scan thread (task 2 pictures, 3 videos).
    void startScan(const QString& filter, int taskType);
    void setEditMode(bool on);
    // The tiles' edit overlays and the choose-all box, without redrawing
    // the tiles' pictures.
    void refreshEditStates();
    // The whole copy of one listed file outside edit mode: checks, popups,
    // the copy to the first disk under the file's own name.
    void copySingleFile(const QString& path, const QByteArray& logLine);
    // Shows the entries' tiles of the current page again.
    void showPageTiles();

    bool m_editMode = false;
    bool m_allSelected = false;
    bool m_listed = false;
    QString m_directory;
    QString m_usbDestination;
    QStringList m_entries;
    QStringList m_selection;
    TaskThread* m_scan = nullptr;

    QVector<PrintListItem*> m_tiles;
    ImageItem* m_cancel = nullptr;
    TextItem* m_allLabel = nullptr;
    ImageItem* m_allBox = nullptr;
    ImageItem* m_copy = nullptr;
    ImageItem* m_delete = nullptr;

private:
    void tapTile(int index);
    void toggleTile(PrintListItem* tile);
    void toggleAll();
    void requestCopy();
    void setAllBox(bool on);
};
