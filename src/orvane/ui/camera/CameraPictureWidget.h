// The picture folders: one tile per recorded job's folder and the folder of
// manual pictures, newest first, ten to a page; a tap opens the folder's
// pictures, a long press enters edit mode, where whole folders are selected
// and copied to the USB disk or deleted. The folders are read once, when the
// screen opens.
#pragma once
#include "CameraGridWidget.h"

class CameraPictureWidget : public CameraGridWidget {
    Q_OBJECT
public:
    explicit CameraPictureWidget(QGraphicsItem* parent = nullptr);
    ~CameraPictureWidget() override;

    // The sub-folders of a printer path, newest first (symbolic links are
    // not folders of the tree).
    void scanFolders(const QString& path);
    // Copies a folder tree; files of the same name in the target are
    // replaced when `overwrite` is set. Links in the source are not followed.
    static bool copyDirectory(const QString& source, const QString& target, bool overwrite);

    // For the tests.
    QStringList folders() const { return m_entries; }

protected:
    void showEntry(PrintListItem* tile, int index, int state) override;
    void openEntry(int tile) override;
    bool removeEntry(const QString& path) override;
    bool copyEntry(const QString& path, const QString& disk) override;
    bool checksSpace() const override { return false; }
};
