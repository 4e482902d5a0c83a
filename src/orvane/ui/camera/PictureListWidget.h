// The camera pictures of one picture folder: a grid of thumbnails, ten to a
// page; a tap shows the picture large with its name, where it can be copied
// to the USB disk or deleted, and a tap on it returns to the grid; a long
// press enters edit mode, where pictures are selected, copied or deleted.
// Only a folder directly inside the picture root is listed, and only its own
// plain ".jpeg" files.
#pragma once
#include "CameraGridWidget.h"

class PictureListWidget : public CameraGridWidget {
    Q_OBJECT
public:
    explicit PictureListWidget(const QString& directory, QGraphicsItem* parent = nullptr);
    ~PictureListWidget() override;

    // For the tests.
    QStringList files() const { return m_entries; }
    QString directory() const { return m_directory; }
    bool viewMode() const;
    ImageItem* pictureView() const { return m_view; }
    TextItem* fileTitle() const { return m_fileTitle; }
    QString currentPath() const { return m_currentPath; }

public slots:
    void slot_scanFile();

protected:
    void showEntry(PrintListItem* tile, int index, int state) override;
    void openEntry(int tile) override;
    bool tapOwnItem(QObject* from) override;
    void copyCurrent() override { copyCurrentPicture(); }
    void deleteCurrent() override { deleteCurrentPicture(); }
    bool selectableByAll(const QString& path) const override;
    bool removeEntry(const QString& path) override;
    bool copyEntry(const QString& path, const QString& disk) override;
    QString selectionDisk(const QStringList& usb) const override { return usb.first(); }
    void leaveSingleView() override { setViewMode(false); }
    bool tilesGiveWay() const override;
    QStringList acceptListing(const QStringList& list) const override;

private:
    void initItems();
    void setViewMode(bool on);
    void deleteCurrentPicture();
    void copyCurrentPicture();

    int m_currentIndex = -1;
    QString m_currentPath;
    // The folder is one of the picture root's own.
    bool m_folderAccepted = false;
    ImageItem* m_view = nullptr;
    TextItem* m_fileTitle = nullptr;
};
