// A file tile of the print queue, file, picture and video lists: the tile
// face, a thumbnail or type icon, the file name, an index number and an
// overlay shown in edit mode. Taps land on the tile itself.
#pragma once
#include "ImageItem.h"

class TextItem;

class PrintListItem : public ImageItem {
    Q_OBJECT
public:
    PrintListItem(const QString& normal, const QString& pressed, QGraphicsItem* parent = nullptr);

    QString fileName() const;
    void setIndex(int n);
    void setIndexVisible(bool on);
    void setEditOverlayVisible(bool on);
    void setEditMode(bool on);
    void setEditBackground(const QString& path);
    // 1 selected, 2 selectable, anything else plain.
    void setEditState(int state);
    void setFolder(const QString& path);
    void setPrintFile(const QString& path, const QColor& nameColor);
    void setModelFile(const QString& path, int state);
    void setPictureFile(const QString& path, int state);
    void setVideoFile(const QString& path, int state);

private:
    QString filePath;
    ImageItem* iconItem;
    ImageItem* editOverlay;
    TextItem* nameText;
    TextItem* indexText;
};
