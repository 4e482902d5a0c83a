// The file browser: the print files and folders of the internal model
// storage or of a USB disk, ten to a page. A tap on a file opens its
// preview, a tap on a folder lists it in place; a long press enters edit
// mode, where files are selected and then added to the print list, copied
// between the internal storage and the USB disk, or deleted. Listings and
// copies run on the screen's own TaskThread; deletions on the GUI thread.
#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

#include "PagedWidget.h"
#include "PopupTypes.h"

class ImageItem;
class SelectAllItem;
class TextItem;
class PrintListItem;
class TaskThread;

class FileListWidget : public PagedWidget {
    Q_OBJECT
public:
    FileListWidget(const QString& directory, QGraphicsItem* parent = nullptr);
    ~FileListWidget() override;

    void refresh() override;
    void goBack() override;
    void fillPage() override;

    void setEditMode(bool on);
    void startAddToList();
    void startCopy();
    void confirmRemove();

    // For the tests and the benchmark: what the screen holds and shows.
    QString currentDirectory() const { return m_currentDir; }
    QStringList fileList() const { return m_fileList; }
    QStringList selection() const { return m_selection; }
    bool editMode() const { return m_editMode; }
    bool isUsbSource() const { return m_usbSource; }
    ImageItem* backButton() const { return m_backButton; }
    PrintListItem* row(int index) const { return m_rows.value(index); }
    ImageItem* timeSortButton() const { return m_timeSort; }
    ImageItem* nameSortButton() const { return m_nameSort; }
    ImageItem* cancelButton() const { return m_cancel; }
    SelectAllItem* allButton() const { return m_all; }
    ImageItem* addButton() const { return m_add; }
    ImageItem* copyButton() const { return m_copy; }
    ImageItem* deleteButton() const { return m_delete; }

public slots:
    void slot_buttonClicked();
    void slot_buttonLongClicked();
    void slot_scanFile();
    void slot_fileScanFinished(QString path, QStringList fileList);
    void slot_addFileTolist();
    void slot_copyFileToDisk();
    void slot_copyFileToList(int ret);
    void slot_cancelCopyFile(PopupCloseType type, int num, QString text);
    void slot_itemRemoveConformed(PopupCloseType type, int num, QString text);
    void slot_usbDiskChanged(QStringList paths);

signals:
    // A listing arrived and its first page is drawn.
    void sig_pageShown();

private:
    void buildItems();
    void setSortType(int sortType);
    void tapRow(int rowIndex);
    void toggleAll();
    void showWaitForCopy();
    void startCopyTask();
    void finishCopy();
    void showResult(const QString& text);
    void leaveOnUsbChange();
    bool isSelectableByAll(const QString& path) const;

    QString m_currentDir;
    QStringList m_dirHistory;
    QStringList m_fileList;
    QStringList m_selection;
    QString m_copyTarget;
    TaskThread* m_worker;
    bool m_usbSource;
    bool m_editMode;
    bool m_allSelected;
    bool m_busy;
    bool m_copyIdle;
    // A USB disk change that arrived while a copy ran; handled after it.
    bool m_usbChangedDuringCopy;
    // The copy's wait popup was closed by its cancel button.
    bool m_copyCancelled;
    int m_sortType;

    QVector<PrintListItem*> m_rows;
    ImageItem* m_timeSort;
    ImageItem* m_nameSort;
    ImageItem* m_cancel;
    SelectAllItem* m_all;
    ImageItem* m_add;
    ImageItem* m_copy;
    ImageItem* m_delete;
    TextItem* m_emptyText; // "There is no file", over an empty listing
};
