// The time-lapse videos: a grid of video tiles, ten to a page; a tap plays the
// video in the picture area (decoded on the GUI thread, one frame per 40 ms at
// most, the interface kept alive between frames); a long press enters edit
// mode, where videos are selected, copied to the USB disk or deleted.
#pragma once
#include <QGraphicsItem>
#include <QImage>
#include <QStringList>
#include <QVector>

#include "PagedWidget.h"
#include "PopupTypes.h"

class ImageItem;
class PrintListItem;
class TaskThread;
class TextItem;

// The picture area: the frame scaled into 480 x 320 over black; it keeps its
// own copy of the last frame.
class PlayVideItem : public QObject, public QGraphicsItem {
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)
public:
    explicit PlayVideItem(QGraphicsItem* parent = nullptr);
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;
    void setImage(const QImage& image);
    const QImage& image() const { return m_image; }

private:
    QImage m_image;
};

class PlayVideoWidget : public PagedWidget {
    Q_OBJECT
public:
    explicit PlayVideoWidget(const QString& directory, QGraphicsItem* parent = nullptr);
    ~PlayVideoWidget() override;

    void fillPage() override;
    void goBack() override;
    int playVideo();

    // For the tests.
    QStringList files() const { return m_files; }
    QStringList selection() const { return m_selection; }
    bool editMode() const { return m_editMode; }
    bool playing() const { return m_playing; }
    int framesShown() const { return m_framesShown; }
    PrintListItem* tile(int index) const { return m_tiles.value(index); }
    ImageItem* copyButton() const { return m_copy; }
    ImageItem* deleteButton() const { return m_delete; }
    ImageItem* allButton() const { return m_allBox; }
    ImageItem* cancelButton() const { return m_cancel; }
    PlayVideItem* videoItem() const { return m_video; }
    TextItem* fileTitle() const { return m_fileTitle; }

public slots:
    void slot_backClicked();
    void slot_buttonClicked();
    void slot_buttonLongClicked();
    void slot_fileScanFinished(QString path, QStringList fileList);
    void slot_scanFile();
    void slot_itemRemoveConformed(PopupCloseType type, int num, QString str);
    void slot_copyFileToDisk();

private:
    void initItems();
    void connectItems();
    void setEditMode(bool on);
    void setPlayMode(bool on);
    void tapTile(int index);
    void toggleAll();
    void deleteCurrentVideo();
    void copyCurrentVideo();
    void copySelectedVideos();
    void copyProgressCB(int, int) {}
    void waitMs(int ms);
    // The USB disk's free bytes, or -1 when it cannot be measured.
    static qint64 usbFree(const QString& disk);

    int m_currentIndex = -1;
    bool m_editMode = false;
    bool m_allSelected = false;
    bool m_stop = false;
    bool m_playing = false;
    int m_framesShown = 0;
    QString m_directory;
    QString m_currentPath;
    QString m_usbDestination;
    QStringList m_files;
    QStringList m_selection;
    TaskThread* m_scan = nullptr;

    QVector<PrintListItem*> m_tiles;
    ImageItem* m_cancel = nullptr;
    TextItem* m_allLabel = nullptr;
    ImageItem* m_allBox = nullptr;
    ImageItem* m_copy = nullptr;
    ImageItem* m_delete = nullptr;
    TextItem* m_fileTitle = nullptr;
    PlayVideItem* m_video = nullptr;
};
