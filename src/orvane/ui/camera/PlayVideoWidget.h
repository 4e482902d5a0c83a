// The time-lapse videos: a grid of video tiles, ten to a page; a tap plays the
// video in the picture area (one frame decoded on the GUI thread per tick of a
// 40 ms timer, never in a loop of its own, so the screen may be dropped at any
// moment of a playback); a long press enters edit mode, where videos are
// selected, copied to the USB disk or deleted.
#pragma once
#include <QGraphicsItem>
#include <QImage>
#include <QTimer>
#include <memory>

#include "CameraGridWidget.h"

class PrintListItem;
class TextItem;
class VideoDecoder;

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
    // Starts playing the current path: 0, or -1 when it cannot be opened.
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

private slots:
    void slot_nextFrame();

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
    // Ends a playback: the timer stops, the decoder is closed; the last
    // frame stays on the picture area.
    void stopPlayback();

    int m_currentIndex = -1;
    bool m_playing = false;
    QTimer m_frameTimer;
    std::unique_ptr<VideoDecoder> m_decoder;
    int m_framesShown = 0;
    QString m_currentPath;

    TextItem* m_fileTitle = nullptr;
    PlayVideItem* m_video = nullptr;
};
