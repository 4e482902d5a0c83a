// The print list: the print queue and the print history that PrintList keeps,
// ten thumbnail tiles to a page under a tab for each list. A tap on a tile
// opens the file's preview, from where it is printed; a long press enters edit
// mode, where entries are selected and then moved to the front of the queue,
// copied to the USB disk (queue) or back into the queue (history), or deleted
// together with their files. Copies run on a TaskThread of their own per
// start; deletions on the GUI thread.
#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

#include "PagedWidget.h"
#include "PopupTypes.h"

class ImageItem;
class SelectAllItem;
class PrintListItem;
class TaskThread;
class TextItem;

class PrintListWidget : public PagedWidget {
    Q_OBJECT
public:
    explicit PrintListWidget(QGraphicsItem* parent = nullptr);
    ~PrintListWidget() override;

    void fillPage() override;
    void refresh() override;

    void setEditMode(bool on);
    void startCopyToDisk();
    void startAddToList();

    // For the tests: what the screen holds and shows.
    QStringList files() const { return m_files; }
    QStringList selection() const { return m_selection; }
    bool editMode() const { return m_editMode; }
    bool historyTab() const { return m_historyTab; }
    bool allSelected() const { return m_allSelected; }
    // A copy is asked for, running, or its result not yet shown.
    bool copyPending() const { return m_taskThread || m_waitingToStart; }
    PrintListItem* tile(int index) const { return m_tiles.value(index); }
    ImageItem* queueTab() const { return m_queueTab; }
    ImageItem* historyTabButton() const { return m_historyTabButton; }
    ImageItem* tabUnderline() const { return m_underline; }
    TextItem* emptyText() const { return m_emptyText; }
    ImageItem* cancelButton() const { return m_cancel; }
    SelectAllItem* allButton() const { return m_all; }
    ImageItem* toppingButton() const { return m_topping; }
    ImageItem* copyButton() const { return m_copy; }
    ImageItem* deleteButton() const { return m_delete; }
    ImageItem* addButton() const { return m_add; }

public slots:
    void slot_buttonClicked();
    void slot_buttonLongClicked();
    void slot_printListChanged(int index);
    void slot_itemRemoveConformed(PopupCloseType type, int num, QString str);
    void slot_cancelCopyFile(PopupCloseType type, int num, QString text);
    void slot_copyFileToDisk();
    void slot_copyFileToList(int ret);
    void slot_addFileTolist();
    void slot_addFileToListRet(int ret);

private:
    void initItems();
    void connectItems();
    void showQueueTab();
    void showHistoryTab();
    void selectTab(bool history);
    void showEmptyText(const QString& text);
    void tapTile(int index);
    void toggleAll();
    void moveToFront();
    void confirmRemove();
    // The list of the tab shown, as PrintList holds it now.
    QStringList shownList() const;
    // Fills the page again for the list as it now is; a page that the list
    // no longer reaches turns into its last page.
    void refill();
    void setTileGestures();
    void showWaitPopup(const QString& title);
    void startTask(int type, const QString& target, const char* resultSignal, const char* resultSlot);
    void endTask();
    void showResult(const QString& text);

    bool m_editMode;
    bool m_allSelected;
    bool m_historyTab;
    QStringList m_files;
    QStringList m_selection;
    TaskThread* m_taskThread;
    // The disk the copy goes to, chosen and measured when it was asked for.
    QString m_copyTarget;
    // The wait popup was closed before its task could start.
    bool m_cancelBeforeStart;
    bool m_waitingToStart;

    QVector<PrintListItem*> m_tiles;
    ImageItem* m_cancel;
    ImageItem* m_queueTab;
    ImageItem* m_historyTabButton;
    ImageItem* m_underline;
    TextItem* m_emptyText;
    SelectAllItem* m_all;
    ImageItem* m_topping;
    ImageItem* m_copy;
    ImageItem* m_delete;
    ImageItem* m_add;
};
