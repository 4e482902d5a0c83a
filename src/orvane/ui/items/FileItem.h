// A file tile with its pictures on the tile itself: print files show their
// embedded preview, plain G-code the file icon, anything else the folder.
#pragma once
#include "ImageItem.h"

class TextItem;

class FileItem : public ImageItem {
    Q_OBJECT
public:
    explicit FileItem(QGraphicsItem* parent = nullptr);

    void setBackground(const QString& path);
    QString fileName() const;
    // state 1 selected, 2 selectable, anything else plain.
    void setModelFile(const QString& path, int state);
    void setPictureFile(const QString& path);
    void setVideoFile();

private:
    QString filePath;
    ImageItem* iconItem;
    TextItem* nameText;
};
