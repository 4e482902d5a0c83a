// Filling file tiles by file type.
#include "PrintListItem.h"
#include "FileSuffix.h"
#include "GxFile.h"
#include "Utils.h"
#include "TextItem.h"

#include <QFileInfo>

namespace {
// Tile face used both as the tile's own picture and as the overlay's plain edit state.
const QString kTileFace = QStringLiteral(":/bg/list_filebg");
}

// The tile has no disabled picture. The children stack in creation order: the icon, then the
// overlay above it, then the name and index over both.
PrintListItem::PrintListItem(const QString& normal, const QString& pressed, QGraphicsItem* parent)
    : ImageItem(normal, pressed, QString(), parent),
      iconItem(new ImageItem(this)),
      editOverlay(new ImageItem(this)),
      nameText(new TextItem(this)),
      indexText(new TextItem(this))
{
    iconItem->setPos(23, 8);
    iconItem->setPressDisabled(true);
    editOverlay->setPos(0, 0);
    editOverlay->setPressDisabled(true);
    // A tile starts outside edit mode: the overlay lies above the icon and
    // shows only while editing.
    editOverlay->setVisible(false);

    // The name box spans the tile width under the icon; the index box sits in the top-left corner.
    nameText->setPos(0, 145);
    nameText->setSize(190, 40);
    nameText->setFont(16, false);
    nameText->setAlignment(Qt::AlignCenter);

    indexText->setPos(0, 10);
    indexText->setSize(30, 40);
    indexText->setFont(16, false);
    indexText->setAlignment(Qt::AlignCenter);
}

QString PrintListItem::fileName() const { return filePath; }

void PrintListItem::setIndex(int n) { indexText->setText(QStringLiteral("%1").arg(n)); }
void PrintListItem::setIndexVisible(bool on) { indexText->setVisible(on); }

void PrintListItem::setEditOverlayVisible(bool on)
{
    editOverlay->setVisible(on);
    indexText->setVisible(!on);
}

// Unlike setEditOverlayVisible, this also sets the index's press state, so after
// setEditMode(false) the index takes presses, which it did not do when created.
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
    if (state == 1)
        setEditBackground(QStringLiteral(":/bg/edit_filebg_press"));
    else if (state == 2)
        setEditBackground(QStringLiteral(":/bg/edit_filebg"));
    else
        setEditBackground(kTileFace);
}

void PrintListItem::setFolder(const QString& path)
{
    filePath = path;
    // completeBaseName drops only the last suffix, so "models.v2" is shown as "models". The tile
    // face is left as it was.
    nameText->setText(QFileInfo(path).completeBaseName());
    iconItem->setPos(23, 8);
    iconItem->setPixmaps(iconResourcePath(QStringLiteral("folder")), QString(), QString());
}

void PrintListItem::setPrintFile(const QString& path, const QColor& nameColor)
{
    filePath = path;
    nameText->setColor(nameColor);
    nameText->setText(QFileInfo(path).completeBaseName());
    setPixmaps(kTileFace, QString(), QString());
    iconItem->show();
    // Only .gx files get their own thumbnail; the others get the generic file icon, both at 140 x
    // 140.
    const QPixmap picture = hasFileSuffix(path, ".gx")
        ? loadGxThumbnail(path, 140, 140)
        : loadScaledPixmap(iconResourcePath(QStringLiteral("file_g")), 140, 140);
    iconItem->setPixmaps(picture, QPixmap(), QPixmap());
}

void PrintListItem::setModelFile(const QString& path, int state)
{
    filePath = path;
    const bool gx = hasFileSuffix(path, ".gx");
    // Model lists accept .gx, .g and .gcode. Any other name gets the folder icon and a 176-wide
    // name box, and its edit state is not set. Here the name keeps its suffix, unlike
    // setPrintFile.
    if (gx || hasFileSuffix(path, ".g") || hasFileSuffix(path, ".gcode")) {
        setEditState(state);
        iconItem->show();
        setPixmaps(kTileFace, QString(), QString());
        const QPixmap picture = gx
            ? loadGxThumbnail(path, 140, 140)
            : loadScaledPixmap(iconResourcePath(QStringLiteral("file_g")), 140, 140);
        iconItem->setPixmaps(picture, QPixmap(), QPixmap());
    } else {
        // Anything else is shown as a folder.
        editOverlay->setPixmaps(kTileFace, QString(), QString());
        nameText->setSize(176, 40);
        iconItem->setPixmaps(iconResourcePath(QStringLiteral("folder")), QString(), QString());
    }
    nameText->setText(QFileInfo(path).fileName());
}

void PrintListItem::setPictureFile(const QString& path, int state)
{
    filePath = path;
    // Only .jpeg names get a thumbnail and an edit state. The thumbnail is placed at (40, 15) and
    // scaled to 120 x 120, while other names set only the name text.
    if (hasFileSuffix(path, ".jpeg")) {
        setEditState(state);
        iconItem->setPos(40, 15);
        iconItem->show();
        iconItem->setPixmaps(loadScaledPixmap(path, 120, 120), QPixmap(), QPixmap());
    }
    nameText->setFont(16, false);
    nameText->setText(QFileInfo(path).fileName());
}

void PrintListItem::setVideoFile(const QString& path, int state)
{
    filePath = path;
    // No suffix is checked; every video gets the same camera icon.
    setEditState(state);
    iconItem->show();
    iconItem->setPixmaps(loadScaledPixmap(iconResourcePath(QStringLiteral("camera_video")), 120, 120),
                         QPixmap(), QPixmap());
    nameText->setText(QFileInfo(path).fileName());
}
