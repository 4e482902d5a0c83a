// Filling file tiles by file type.
#include "PrintListItem.h"
#include "ItemPictures.h"
#include "TextItem.h"

#include <QFileInfo>

namespace {
// Tile background; also the edit overlay's face for any state other than 1 or 2, and for folder
// entries in setModelFile.
const char* const kTileFace = ":/bg/list_filebg";
const char* const kFolderIcon = ":/icon/folder";
const char* const kPlainFileIcon = ":/icon/file_g";
}

PrintListItem::PrintListItem(const QString& normal, const QString& pressed, QGraphicsItem* parent)
    : ImageItem(normal, pressed, QString(), parent),
      iconItem(new ImageItem(this)),
      editOverlay(new ImageItem(this)),
      nameText(new TextItem(this)),
      indexText(new TextItem(this))
{
    // Folder position of the icon; setPictureFile moves it to (40, 15), and setFolder puts it back
    // because a tile is reused for other entries.
    iconItem->setPos(23, 8);
    iconItem->setPressDisabled(true);
    editOverlay->setPos(0, 0);
    editOverlay->setPressDisabled(true);
    // A tile starts outside edit mode: the overlay lies above the icon and
    // shows only while editing.
    editOverlay->setVisible(false);

    // The name runs below the picture across the tile's width; setModelFile narrows it to 176 for
    // folders.
    nameText->setPos(0, 145);
    nameText->setSize(190, 40);
    nameText->setFont(16, false);
    nameText->setAlignment(Qt::AlignCenter);

    indexText->setPos(0, 10);
    indexText->setSize(30, 40);
    indexText->setFont(16, false);
    indexText->setAlignment(Qt::AlignCenter);
}

// Returns the path last given to setFolder or one of the set*File methods; the camera grid uses it
// as the tile's selection key.
QString PrintListItem::fileName() const { return filePath; }

void PrintListItem::setIndex(int n) { indexText->setText(QStringLiteral("%1").arg(n)); }
void PrintListItem::setIndexVisible(bool on) { indexText->setVisible(on); }

// Toggles the overlay and the index as setEditMode does, but leaves the index's press state as it
// was.
void PrintListItem::setEditOverlayVisible(bool on)
{
    editOverlay->setVisible(on);
    indexText->setVisible(!on);
}

void PrintListItem::setEditMode(bool on)
{
    editOverlay->setVisible(on);
    indexText->setVisible(!on);
    indexText->setPressDisabled(on);
}

void PrintListItem::setEditBackground(const QString& path)
{
    editOverlay->setPixmaps(path, QString(), QString());
}

void PrintListItem::setEditState(int state)
{
    // State 1 gives the chosen edit face and 2 the unchosen one; 0 and any other value give the
    // plain tile face.
    if (state == 1)
        setEditBackground(QStringLiteral(":/bg/edit_filebg_press"));
    else if (state == 2)
        setEditBackground(QStringLiteral(":/bg/edit_filebg"));
    else
        setEditBackground(QString::fromLatin1(kTileFace));
}

void PrintListItem::setFolder(const QString& path)
{
    filePath = path;
    // completeBaseName drops only the last suffix, so "job.v2.gx" shows as "job.v2".
    nameText->setText(QFileInfo(path).completeBaseName());
    iconItem->setPos(23, 8);
    iconItem->setPixmaps(QString::fromLatin1(kFolderIcon), QString(), QString());
}

void PrintListItem::setPrintFile(const QString& path, const QColor& nameColor)
{
    filePath = path;
    nameText->setColor(nameColor);
    nameText->setText(QFileInfo(path).completeBaseName());
    setPixmaps(QString::fromLatin1(kTileFace), QString(), QString());
    iconItem->show();
    // A .gx file shows its embedded preview, which is null when the file holds none and then
    // leaves the icon empty; any other file gets the generic file icon.
    const QPixmap picture = ItemPictures::hasSuffix(path, ".gx")
        ? ItemPictures::gxThumbnail(path, 140, 140)
        : ItemPictures::scaled(QString::fromLatin1(kPlainFileIcon), 140, 140);
    iconItem->setPixmaps(picture, QPixmap(), QPixmap());
}

void PrintListItem::setModelFile(const QString& path, int state)
{
    filePath = path;
    const bool gx = ItemPictures::hasSuffix(path, ".gx");
    // .gx, .g and .gcode, in any letter case, count as print files; only .gx carries an embedded
    // preview.
    if (gx || ItemPictures::hasSuffix(path, ".g") || ItemPictures::hasSuffix(path, ".gcode")) {
        setEditState(state);
        iconItem->show();
        setPixmaps(QString::fromLatin1(kTileFace), QString(), QString());
        const QPixmap picture = gx
            ? ItemPictures::gxThumbnail(path, 140, 140)
            : ItemPictures::scaled(QString::fromLatin1(kPlainFileIcon), 140, 140);
        iconItem->setPixmaps(picture, QPixmap(), QPixmap());
    } else {
        // Anything else is shown as a folder.
        editOverlay->setPixmaps(QString::fromLatin1(kTileFace), QString(), QString());
        nameText->setSize(176, 40);
        iconItem->setPixmaps(QString::fromLatin1(kFolderIcon), QString(), QString());
    }
    // Unlike setPrintFile and setFolder, the name shown here keeps its suffix.
    nameText->setText(QFileInfo(path).fileName());
}

void PrintListItem::setPictureFile(const QString& path, int state)
{
    filePath = path;
    // Only .jpeg, in any letter case, shows the photo itself, scaled to 120 x 120 at the moved
    // position (40, 15).
    if (ItemPictures::hasSuffix(path, ".jpeg")) {
        setEditState(state);
        iconItem->setPos(40, 15);
        iconItem->show();
        iconItem->setPixmaps(ItemPictures::scaled(path, 120, 120), QPixmap(), QPixmap());
    }
    nameText->setFont(16, false);
    nameText->setText(QFileInfo(path).fileName());
}

void PrintListItem::setVideoFile(const QString& path, int state)
{
    filePath = path;
    // Every path is treated as a video, whatever its suffix, and shows the camera-video icon
    // rather than a frame of the file.
    setEditState(state);
    iconItem->show();
    iconItem->setPixmaps(ItemPictures::scaled(QStringLiteral(":/icon/camera_video"), 120, 120),
                         QPixmap(), QPixmap());
    nameText->setText(QFileInfo(path).fileName());
}
