// File tile filling by file type.
#include "FileItem.h"
#include "FileSuffix.h"
#include "GxFile.h"
#include "Utils.h"
#include "TextItem.h"

#include <QFileInfo>

FileItem::FileItem(QGraphicsItem* parent)
    : ImageItem(QStringLiteral(":/bg/list_filebg"), QStringLiteral(":/bg/list_filebg_press"), QString(), parent),
      iconItem(new ImageItem(this)),
      nameText(new TextItem(this))
{
    iconItem->setPos(4, 4);
    iconItem->setPressDisabled(true);
    nameText->setPos(0, 145);
    nameText->setAlignment(Qt::AlignCenter);
    nameText->setFont(16, false);
    nameText->setSize(140, 48);
    nameText->setElided(false);
}

void FileItem::setBackground(const QString& path) { setPixmaps(path, QString(), QString()); }
QString FileItem::fileName() const { return filePath; }

// The suffix test ignores case, so "part.GX" takes the .gx branch; state picks the tile face only
// for .gx and .g names, and every other name gets the folder face whatever state is.
void FileItem::setModelFile(const QString& path, int state)
{
    filePath = path;
    const bool gx = hasFileSuffix(path, ".gx");
    if (gx || hasFileSuffix(path, ".g")) {
        const char* face = state == 1 ? ":/bg/edit_filebg_press"
                         : state == 2 ? ":/bg/edit_filebg"
                                      : ":/bg/list_filebg";
        setPixmaps(QString::fromLatin1(face), QString(), QString());
        iconItem->show();
        if (gx) {
            // Print files show the preview read from the file itself at 170 x 170; plain .g files
            // show the stock file icon at 140 x 140.
            iconItem->setPixmaps(loadGxThumbnail(path, 170, 170), QPixmap(), QPixmap());
        } else {
            iconItem->setPixmaps(QPixmap(), QPixmap(), QPixmap());
            iconItem->setPixmaps(loadScaledPixmap(iconResourcePath(QStringLiteral("file_g")), 140, 140),
                                 QPixmap(), QPixmap());
        }
    } else {
        // ".gcode" lands here as well: it does not end in ".g".
        iconItem->hide();
        setPixmaps(QStringLiteral(":/icon/folder"), QString(), QString());
    }
    // Only the last path component is shown, e.g. "/usb/a/part.gx" shows as "part.gx"; filePath
    // keeps the full path for fileName().
    nameText->setText(QFileInfo(path).fileName());
}

void FileItem::setPictureFile(const QString& path)
{
    filePath = path;
    // Only .jpeg names get a preview; any other name leaves the icon shown or hidden as an earlier
    // call left it.
    if (hasFileSuffix(path, ".jpeg")) {
        iconItem->show();
        iconItem->setPixmaps(loadScaledPixmap(path, 140, 140), QPixmap(), QPixmap());
    }
    nameText->setText(QFileInfo(path).fileName());
}

void FileItem::setVideoFile()
{
    // Changes only the icon; filePath and the name text stay as they were.
    iconItem->show();
    iconItem->setPixmaps(loadScaledPixmap(iconResourcePath(QStringLiteral("camera_video")), 140, 140),
                         QPixmap(), QPixmap());
}
