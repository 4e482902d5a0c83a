// The time-lapse videos: a grid of video tiles, ten to a page; a tap plays the
// video in the picture area (decoded on the GUI thread, one frame per 40 ms at
// most, the interface kept alive between frames); a long press enters edit
// mode, where videos are selected, copied to the USB disk or deleted.
#pragma once
#include <QGraphicsItem>
#include <QImage>

#include "CameraGridWidget.h"

class PrintListItem;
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

class PlayVideoWidget : public CameraGridWidget {
    Q_OBJECT
public:
    explicit PlayVideoWidget(const QString& directory, QGraphicsItem* parent = nullptr);
    ~PlayVideoWidget() override;

    void goBack() override;
    int playVideo();

    // For the tests.
    QStringList files() const { return m_entries; }
    bool playing() const { return m_playing; }
    int framesShown() const { return m_framesShown; }
    PlayVideItem* videoItem() const { return m_video; }
    TextItem* fileTitle() const { return m_fileTitle; }

public slots:
    void slot_backClicked();
    void slot_scanFile();

protected:
    void showEntry(PrintListItem* tile, int index, int state) override;
    void openEntry(int tile) override;
    void copyCurrent() override { copyCurrentVideo(); }
    void deleteCurrent() override { deleteCurrentVideo(); }
    bool selectableByAll(const QString& path) const override;
    bool removeEntry(const QString& path) override;
    bool copyEntry(const QString& path, const QString& disk) override;
    void leaveSingleView() override { setPlayMode(false); }
    bool tilesGiveWay() const override;
    QStringList acceptListing(const QStringList& list) const override;

private:
    void initItems();
    void setPlayMode(bool on);
    void deleteCurrentVideo();
    void copyCurrentVideo();
    void waitMs(int ms);

    int m_currentIndex = -1;
    bool m_stop = false;
    bool m_playing = false;
    int m_framesShown = 0;
    QString m_currentPath;

    TextItem* m_fileTitle = nullptr;
    PlayVideItem* m_video = nullptr;
};
