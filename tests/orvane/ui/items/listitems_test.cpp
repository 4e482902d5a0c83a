// List rows, file tiles and the further items: row kinds, tiles filled by
// file type (previews read from real .gx files), edit mode, the text field's
// frame, the scrolling view and the temperature pair.
#include "ItemTestKit.h"

#include "BuildListItem.h"
#include "EditItem.h"
#include "FileItem.h"
#include "HeatingItem.h"
#include "ImageItem.h"
#include "ListItem.h"
#include "PlainViewItem.h"
#include "PrintListItem.h"
#include "SettingList.h"
#include "TextItem.h"
#include "ThumbItem.h"

#include <QFile>
#include <gtest/gtest.h>

namespace ORVANE_TEST_UNIT {

// Tile background colour. renderItem can fill with it beneath, so pixels that stay this colour
// show the item left them clear.
const QColor kGrey(90, 90, 90);

QImage solidImage(int w, int h, QColor c)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(c);
    return image;
}

// Red with a black corner: the black turns transparent on screen.
QImage redWithBlackCorner(int size)
{
    // The corner is size / 5 square; at 70 that is the 14 by 14 pixels at the top-left. The tests
    // sample inside it near (5, 5) and outside it at (100, 100).
    QImage image = solidImage(size, size, Qt::red);
    for (int y = 0; y < size / 5; ++y)
        for (int x = 0; x < size / 5; ++x)
            image.setPixel(x, y, qRgb(0, 0, 0));
    return image;
}

// Children are taken in childItems order, which is stacking order and follows insertion when z
// values are equal. The cast yields null for a child of another type, and the index must be in
// range.
template <typename T> T* child(QGraphicsItem* parent, int index)
{
    return dynamic_cast<T*>(parent->childItems().at(index));
}

TEST(ListItem, KindsSwitchTheRightHandPart)
{
    ListItem row;
    auto* value = child<TextItem>(&row, 0);
    auto* icon = child<ImageItem>(&row, 1);
    ASSERT_TRUE(value && icon);
    // A new row has kind 0 and shows the value text at x 265. 0x81 is Qt::AlignLeft |
    // Qt::AlignVCenter for the row and 0x82 is Qt::AlignRight | Qt::AlignVCenter for the value.
    EXPECT_EQ(row.kind(), 0);
    EXPECT_EQ(row.width(), 260);
    EXPECT_TRUE(value->isVisible());
    EXPECT_FALSE(icon->isVisible());
    EXPECT_EQ(value->pos(), QPointF(265, 0));
    EXPECT_EQ(row.alignment(), 0x81);
    EXPECT_EQ(value->alignment(), 0x82);

    // Switch hides the value text, shows the icon at x 380 and widens the row's own text to 330.
    row.setType(ListItem::Switch);
    EXPECT_FALSE(value->isVisible());
    EXPECT_TRUE(icon->isVisible());
    EXPECT_EQ(icon->pos(), QPointF(380, 0));
    EXPECT_EQ(row.width(), 330);

    row.setType(ListItem::More);
    EXPECT_TRUE(value->isVisible());
    EXPECT_EQ(icon->pos(), QPointF(450, 27));
    row.setValueText(QStringLiteral("88"));
    EXPECT_EQ(row.value(), QStringLiteral("88"));
    // The band from x 265 to 434 is searched for the blue-grey the value text "88" is drawn in.
    const QImage image = renderItem(&row, 520, 76);
    bool blueGrey = false;
    for (int y = 0; y < 76; ++y)
        for (int x = 265; x < 435; ++x)
            blueGrey = blueGrey || sameRgb(image.pixel(x, y), QColor(142, 162, 191));
    EXPECT_TRUE(blueGrey);

    // The same kind again is not applied again.
    row.setRightIcon(QString(), QString(), QString());
    EXPECT_EQ(icon->pos(), QPointF(420, 18));
    row.setType(ListItem::More);
    EXPECT_EQ(icon->pos(), QPointF(420, 18));

    row.setType(ListItem::Camera);
    EXPECT_EQ(icon->pos(), QPointF(420, 0));
    EXPECT_TRUE(icon->isVisible());

    // Plain clears the value, hides the icon and leaves its picture 0 wide.
    row.setType(ListItem::Plain);
    EXPECT_TRUE(row.value().isEmpty());
    EXPECT_FALSE(icon->isVisible());
    EXPECT_EQ(icon->pixmapWidth(), 0);

    // 9 is none of the named kinds, and both right-hand parts end up visible.
    row.setType(9);
    EXPECT_TRUE(value->isVisible());
    EXPECT_TRUE(icon->isVisible());
}

TEST(ListItem, LabelRowOfTheSecondConstructor)
{
    // This constructor takes the kind and the label at once and makes the row press-disabled.
    ListItem row(ListItem::Switch, QStringLiteral("Sound"));
    EXPECT_EQ(row.text(), QStringLiteral("Sound"));
    EXPECT_EQ(row.kind(), 1);
    EXPECT_EQ(row.width(), 330);
    EXPECT_TRUE(row.isPressDisabled());
    // toggleSwitch acts on switch rows only.
    row.toggleSwitch();
    ListItem plain;
    plain.toggleSwitch();
    plain.setSwitchOn(1);
    EXPECT_FALSE(child<ImageItem>(&plain, 1)->isVisible());
}

TEST(SettingList, HoldsARowAtTen)
{
    PictureDir pictures;
    // solid writes a picture file and returns its path (solid("other") is named other.png below),
    // so the row is built from real files.
    SettingList row(pictures.solid("row", 520, 76, Qt::blue), pictures.solid("rowp", 520, 76, Qt::green));
    ASSERT_NE(row.listItem, nullptr);
    EXPECT_EQ(row.listItem->pos(), QPointF(10, 0));
    EXPECT_EQ(row.listItem->kind(), 0);
    // The bounds come from the 520 by 76 background picture.
    EXPECT_EQ(row.boundingRect(), QRectF(0, 0, 520, 76));
}

// Each tile test gets a fresh PictureDir, so file names can repeat between tests.
class Tiles : public ::testing::Test {
protected:
    PictureDir pictures;
};

TEST_F(Tiles, PrintFileShowsItsLargePreviewWithBlackMadeClear)
{
    PrintListItem tile(pictures.solid("tile", 190, 190, kGrey), QString());
    // The upper-case extension is still read as a print file, and the shown name drops it.
    const QString path = writePrintFile(pictures.path("CUBE.GX"), solidImage(20, 20, Qt::blue), redWithBlackCorner(70));
    tile.setPrintFile(path, QColor(255, 255, 0));
    EXPECT_EQ(tile.fileName(), path);
    auto* icon = child<ImageItem>(&tile, 0);
    auto* name = child<TextItem>(&tile, 2);
    // The 70-pixel large preview fills a 140 by 140 icon at (23, 8).
    EXPECT_EQ(icon->pos(), QPointF(23, 8));
    EXPECT_EQ(icon->boundingRect(), QRectF(0, 0, 140, 140));
    EXPECT_EQ(name->text(), QStringLiteral("CUBE"));

    // Blue beneath makes clear pixels show blue. The 14-pixel black corner covers about 28 pixels
    // at this size, so (5, 5) lies inside it.
    const QImage image = renderItem(icon, 140, 140, QColor(0, 0, 255));
    EXPECT_TRUE(sameRgb(image.pixel(100, 100), Qt::red));
    // The black corner shows what lies beneath.
    EXPECT_TRUE(sameRgb(image.pixel(5, 5), QColor(0, 0, 255)));
}

TEST_F(Tiles, PrintFileWithoutALargePreviewShowsTheSmallOne)
{
    PrintListItem tile(pictures.solid("tile", 190, 190, kGrey), QString());
    // An empty large preview means the file has none, and the 20-pixel small one fills the 140 by
    // 140 icon.
    tile.setPrintFile(writePrintFile(pictures.path("flat.gx"), solidImage(20, 20, Qt::blue), QImage()), Qt::white);
    auto* icon = child<ImageItem>(&tile, 0);
    ASSERT_EQ(icon->boundingRect(), QRectF(0, 0, 140, 140));
    EXPECT_TRUE(sameRgb(renderItem(icon, 140, 140).pixel(70, 70), Qt::blue));
}

TEST_F(Tiles, BrokenPrintFilesGiveNoPreview)
{
    // A file holding only a header line and a file that does not exist both leave the icon empty.
    QFile shortFile(pictures.path("short.gx"));
    shortFile.open(QIODevice::WriteOnly);
    shortFile.write("xgcode 1.0");
    shortFile.close();
    PrintListItem tile(pictures.solid("tile", 190, 190, kGrey), QString());
    tile.setPrintFile(shortFile.fileName(), Qt::white);
    EXPECT_TRUE(child<ImageItem>(&tile, 0)->boundingRect().isEmpty());
    tile.setPrintFile(pictures.path("missing.gx"), Qt::white);
    EXPECT_TRUE(child<ImageItem>(&tile, 0)->boundingRect().isEmpty());
}

TEST_F(Tiles, FileBrowserShowsOtherFilesAsFolders)
{
    PrintListItem tile(pictures.solid("tile", 190, 190, kGrey), QString());
    auto* name = child<TextItem>(&tile, 2);
    // A file that is not .gx keeps its extension in the name, with the name 176 wide. The
    // mixed-case .Gx file keeps its full name too, but its name is 190 wide and it gets a preview.
    tile.setModelFile(QStringLiteral("/media/usb/notes.txt"), 1);
    EXPECT_EQ(name->text(), QStringLiteral("notes.txt"));
    EXPECT_EQ(name->width(), 176);
    EXPECT_EQ(tile.fileName(), QStringLiteral("/media/usb/notes.txt"));

    PrintListItem gx(pictures.solid("tile", 190, 190, kGrey), QString());
    gx.setModelFile(writePrintFile(pictures.path("Part.Gx"), solidImage(20, 20, Qt::blue), QImage()), 1);
    EXPECT_EQ(child<TextItem>(&gx, 2)->text(), QStringLiteral("Part.Gx"));
    EXPECT_EQ(child<TextItem>(&gx, 2)->width(), 190);
    EXPECT_EQ(child<ImageItem>(&gx, 0)->boundingRect(), QRectF(0, 0, 140, 140));
}

TEST_F(Tiles, OutsideEditModeThePreviewShows)
{
    PrintListItem tile(pictures.solid("tile", 190, 190, kGrey), QString());
    tile.setModelFile(writePrintFile(pictures.path("a.gx"), solidImage(20, 20, Qt::blue), redWithBlackCorner(70)), 0);
    const QImage image = renderItem(&tile, 190, 190);
    // (123, 108) is 100 pixels into the preview from its (23, 8) position and red; (28, 13) lies
    // in the black corner, which must not stay black.
    EXPECT_TRUE(sameRgb(image.pixel(23 + 100, 8 + 100), Qt::red));
    // The preview's black corner is see-through.
    EXPECT_FALSE(sameRgb(image.pixel(23 + 5, 8 + 5), Qt::black));
}

TEST_F(Tiles, PictureListTakesJpegsOnly)
{
    QImage photo = solidImage(64, 48, Qt::green);
    // The upper-case JPEG extension is accepted and gives a 120 by 120 icon at (40, 15).
    const QString jpeg = pictures.path("shot.JPEG");
    photo.save(jpeg, "JPG");
    const QString pngPath = pictures.solid("other", 30, 30, Qt::red);

    PrintListItem tile(pictures.solid("tile", 190, 190, kGrey), QString());
    auto* icon = child<ImageItem>(&tile, 0);
    tile.setPictureFile(jpeg, 0);
    EXPECT_EQ(icon->pos(), QPointF(40, 15));
    EXPECT_EQ(icon->boundingRect(), QRectF(0, 0, 120, 120));
    EXPECT_EQ(child<TextItem>(&tile, 2)->text(), QStringLiteral("shot.JPEG"));

    // The PNG is taken as the file and named, and the icon keeps its 120 by 120 rectangle.
    tile.setPictureFile(pngPath, 0);
    EXPECT_EQ(tile.fileName(), pngPath);
    EXPECT_EQ(child<TextItem>(&tile, 2)->text(), QStringLiteral("other.png"));
    EXPECT_EQ(icon->boundingRect(), QRectF(0, 0, 120, 120));
}

TEST_F(Tiles, EditModeSwapsIndexForOverlay)
{
    PrintListItem tile(pictures.solid("tile", 190, 190, kGrey), QString());
    // Child 1 is the edit overlay and child 3 the index number.
    auto* overlay = child<ImageItem>(&tile, 1);
    auto* index = child<TextItem>(&tile, 3);
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_TRUE(index->isVisible());
    tile.setIndex(7);
    EXPECT_EQ(index->text(), QStringLiteral("7"));
    // Edit mode shows the overlay, hides the index and makes it press-disabled; leaving edit mode
    // undoes all three.
    tile.setEditMode(true);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_FALSE(index->isVisible());
    EXPECT_TRUE(index->isPressDisabled());
    tile.setEditMode(false);
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_TRUE(index->isVisible());
    EXPECT_FALSE(index->isPressDisabled());
    // Showing the overlay alone hides the index without press-disabling it, and setIndexVisible
    // brings it back.
    tile.setEditOverlayVisible(true);
    EXPECT_FALSE(index->isVisible());
    EXPECT_FALSE(index->isPressDisabled());
    tile.setIndexVisible(true);
    EXPECT_TRUE(index->isVisible());
    tile.setEditBackground(pictures.solid("sel", 190, 190, Qt::green));
    EXPECT_EQ(overlay->boundingRect(), QRectF(0, 0, 190, 190));
}

TEST_F(Tiles, TapsOnTheNameLandOnTheTile)
{
    TouchScreen screen;
    auto* tile = new PrintListItem(pictures.solid("tile", 190, 190, kGrey), QString());
    screen.scene.addItem(tile);
    tile->setFolder(QStringLiteral("/data/model/parts"));
    EXPECT_EQ(child<TextItem>(tile, 2)->text(), QStringLiteral("parts"));
    int clicks = 0;
    QObject::connect(tile, &BaseItem::clicked, [&] { ++clicks; });
    // The three points are on the name, near a corner and in the middle. Each tap must reach the
    // tile, so children must not take it.
    for (QPointF at : {QPointF(95, 165), QPointF(15, 30), QPointF(95, 80)}) {
        const QPoint p = screen.screenOf(tile, at);
        screen.press(p);
        screen.release(p);
    }
    EXPECT_EQ(clicks, 3);
}

TEST_F(Tiles, MenuTile)
{
    BuildListItem tile(pictures.solid("tile", 280, 330, kGrey), QString(), pictures.solid("icon", 96, 96, Qt::red),
                       QStringLiteral("Print"));
    auto* icon = child<ImageItem>(&tile, 0);
    auto* title = child<TextItem>(&tile, 1);
    auto* value = child<TextItem>(&tile, 2);
    // The 96-pixel icon is centred in the 280-wide tile: (280 - 96) / 2 = 92.
    EXPECT_EQ(icon->pos(), QPointF(92, 70));
    EXPECT_TRUE(icon->isPressDisabled());
    EXPECT_EQ(title->text(), QStringLiteral("Print"));
    EXPECT_EQ(title->pos(), QPointF(0, 220));
    EXPECT_TRUE(title->isBold());
    EXPECT_EQ(title->fontSize(), 20);
    EXPECT_EQ(value->pos(), QPointF(0, 270));
    EXPECT_EQ(value->fontSize(), 14);
    // A new title size keeps the title bold.
    tile.setTitleFontSize(16);
    EXPECT_EQ(title->fontSize(), 16);
    EXPECT_TRUE(title->isBold());
    tile.setValueText(QStringLiteral("3 files"));
    EXPECT_EQ(value->text(), QStringLiteral("3 files"));
    // The icon's rectangle follows the new picture's size.
    tile.setIcon(pictures.solid("icon2", 50, 50, Qt::green));
    EXPECT_EQ(icon->boundingRect(), QRectF(0, 0, 50, 50));
}

TEST_F(Tiles, FileTile)
{
    FileItem tile;
    auto* icon = child<ImageItem>(&tile, 0);
    auto* name = child<TextItem>(&tile, 1);
    EXPECT_EQ(icon->pos(), QPointF(4, 4));
    EXPECT_EQ(name->pos(), QPointF(0, 145));

    const QString gx = writePrintFile(pictures.path("BIG.GX"), solidImage(20, 20, Qt::blue), redWithBlackCorner(85));
    // The 85-pixel large preview is shown at 170 by 170.
    tile.setModelFile(gx, 1);
    EXPECT_TRUE(icon->isVisible());
    EXPECT_EQ(icon->boundingRect(), QRectF(0, 0, 170, 170));
    EXPECT_EQ(name->text(), QStringLiteral("BIG.GX"));
    EXPECT_EQ(tile.fileName(), gx);

    // A gcode file and a PNG hide the icon but still set the name and the file.
    tile.setModelFile(QStringLiteral("/data/model/readme.gcode"), 0);
    EXPECT_FALSE(icon->isVisible());
    EXPECT_EQ(name->text(), QStringLiteral("readme.gcode"));

    const QString pngPath = pictures.solid("pic", 30, 30, Qt::red);
    tile.setPictureFile(pngPath);
    EXPECT_FALSE(icon->isVisible());
    EXPECT_EQ(tile.fileName(), pngPath);
    EXPECT_EQ(name->text(), QStringLiteral("pic.png"));

    const QString jpeg = pictures.path("cam.jpeg");
    solidImage(40, 40, Qt::green).save(jpeg, "JPG");
    // A JPEG shows the icon at 140 by 140.
    tile.setPictureFile(jpeg);
    EXPECT_TRUE(icon->isVisible());
    EXPECT_EQ(icon->boundingRect(), QRectF(0, 0, 140, 140));

    // The tile's bounds follow its background picture.
    tile.setBackground(pictures.solid("bg", 150, 200, kGrey));
    EXPECT_EQ(tile.boundingRect(), QRectF(0, 0, 150, 200));
}

TEST(EditItem, FrameThinAtRestThickWhilePressedOrChecked)
{
    TouchScreen screen;
    auto* field = new EditItem(QString());
    field->setSize(200, 50);
    screen.scene.addItem(field);
    field->setPos(100, 100);
    EXPECT_FALSE(field->isPressDisabled());
    const QColor frame(31, 188, 255);

    // Each call renders the field anew, so it reflects the press and check state at that moment.
    auto edge = [&](int x, int y) { return QColor(renderItem(field, 200, 50).pixel(x, y)); };
    // At rest: a translucent line on the edge, nothing inside it.
    EXPECT_NE(edge(100, 0), QColor(Qt::black));
    EXPECT_NE(edge(100, 0), frame);
    EXPECT_EQ(edge(100, 2), QColor(Qt::black));

    const QPoint p = screen.screenOf(field, QPointF(100, 25));
    screen.press(p);
    // While pressed, the frame colour is drawn on the top edge and on the left edge.
    EXPECT_EQ(edge(100, 0), frame);
    EXPECT_EQ(edge(0, 25), frame);
    screen.release(p);
    EXPECT_NE(edge(100, 0), frame);

    field->setChecked(true);
    EXPECT_EQ(edge(100, 0), frame);
    // Press-disabling returns the frame to the thin line even though the field is still checked.
    field->setPressDisabled(true);
    field->update();
    EXPECT_NE(edge(100, 0), frame);
    EXPECT_NE(edge(100, 0), QColor(Qt::black));
}

TEST(EditItem, LetsTapsThroughWhenPressDisabled)
{
    TouchScreen screen;
    auto* under = new TextItem(QStringLiteral("under"));
    under->setSize(200, 50);
    under->setPressDisabled(false);
    screen.scene.addItem(under);
    // The field is a child covering the same 200 by 50 area, so it takes the first tap.
    auto* field = new EditItem(QStringLiteral("text"), under);
    field->setSize(200, 50);
    int underClicks = 0, fieldClicks = 0;
    QObject::connect(under, &BaseItem::clicked, [&] { ++underClicks; });
    QObject::connect(field, &BaseItem::clicked, [&] { ++fieldClicks; });
    const QPoint p = screen.screenOf(under, QPointF(100, 25));
    screen.press(p);
    screen.release(p);
    // Once press-disabled, the field lets the second tap through to the text beneath, so each
    // counts one click.
    field->setPressDisabled(true);
    screen.press(p);
    screen.release(p);
    EXPECT_EQ(fieldClicks, 1);
    EXPECT_EQ(underClicks, 1);
}

TEST(PlainViewItem, ScrollsWithinTheContentsEdges)
{
    PictureDir pictures;
    PlainViewItem view(300, 400);
    // Neither call may fail when the view has no content yet.
    view.scrollBy(-50); // nothing to scroll yet
    view.slot_mouseMoved(QPoint(0, 10), QPoint(0, 90));
    auto* content = new ImageItem(pictures.solid("long", 300, 1000, Qt::green), QString(), QString());
    content->setPos(40, 40);
    view.setContent(content);
    // setContent reparents the content and moves it back to (0, 0), dropping the (40, 40) set
    // before.
    EXPECT_EQ(content->parentItem(), &view);
    EXPECT_EQ(content->pos(), QPointF(0, 0));

    struct Step { int dy; qreal y; };
    // The content is 1000 tall in a 400-tall view, so y stays within -600 to 0. Starting from
    // -100, a step of -700 would reach -800 and stops at -600, and 900 from -600 stops at 0.
    for (Step s : {Step{30, 0}, Step{-100, -100}, Step{-700, -600}, Step{-5, -600}, Step{900, 0}, Step{0, 0}})
        {
            view.scrollBy(s.dy);
            EXPECT_EQ(content->y(), s.y) << s.dy;
        }
    // Finger moves: only the vertical part scrolls.
    view.slot_mouseMoved(QPoint(100, 100), QPoint(0, 150));
    EXPECT_EQ(content->pos(), QPointF(0, -50));

    // Nothing of the content shows outside the view.
    QGraphicsScene scene;
    scene.addItem(&view);
    // The view is drawn into a 300 by 600 image on black. The top 400 rows must be all content
    // green and the lower 200 all black, so content outside the view is clipped.
    const QImage image = renderItem(&view, 300, 600, Qt::black);
    EXPECT_EQ(countNot(image, QRect(0, 0, 300, 400), Qt::green), 0);
    EXPECT_EQ(countNot(image, QRect(0, 400, 300, 200), Qt::black), 0);
    // The view lives on the stack, so it must leave the scene, which would otherwise delete it on
    // destruction.
    scene.removeItem(&view);
    EXPECT_EQ(view.shapePath().boundingRect(), QRectF(0, 0, 300, 400));

    PlainViewItem shortView(300, 400);
    auto* small = new ImageItem(pictures.solid("short", 300, 200, Qt::green), QString(), QString());
    // Content 200 tall in a 400-tall view has nothing to scroll, so both steps leave it at y 0.
    shortView.setContent(small);
    shortView.scrollBy(-50);
    shortView.scrollBy(50);
    EXPECT_EQ(small->y(), 0);
}

TEST(HeatingItem, ShowsTheTemperaturePair)
{
    HeatingItem item(QStringLiteral("Nozzle"));
    // Child 0 is the caption and child 1 the temperature text.
    auto* caption = child<TextItem>(&item, 0);
    auto* temps = child<TextItem>(&item, 1);
    EXPECT_EQ(caption->text(), QStringLiteral("Nozzle"));
    EXPECT_EQ(caption->alignment(), 0x86);
    EXPECT_TRUE(caption->isPressDisabled());
    EXPECT_FALSE(temps->isPressDisabled());
    item.setTemperatures(25, 200);
    // Each value is written with the UTF-8 degree sign and C, joined by a slash.
    EXPECT_EQ(temps->text(), QString::fromUtf8("25\xC2\xB0" "C/200\xC2\xB0" "C"));
    EXPECT_EQ(item.boundingRect(), QRectF(0, 0, 420, 60));
    const QImage image = renderItem(&item, 420, 60);
    // (300, 50) is white and (200, 50) black, and both lie within the 420 by 60 item.
    EXPECT_TRUE(sameRgb(image.pixel(300, 50), Qt::white));
    EXPECT_TRUE(sameRgb(image.pixel(200, 50), Qt::black));
}

TEST(ThumbItem, ModalBacksThePictureWithBlack)
{
    PictureDir pictures;
    ThumbItem thumb;
    // Without a pixmap the thumb has no extent.
    EXPECT_TRUE(thumb.boundingRect().isEmpty());
    QImage half(100, 100, QImage::Format_ARGB32);
    half.fill(Qt::transparent);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x)
            half.setPixel(x, y, qRgb(255, 0, 0));
    thumb.setPixmap(QPixmap::fromImage(half));
    EXPECT_EQ(thumb.boundingRect(), QRectF(0, 0, 100, 100));
    // The lower half of the picture is transparent, so the grey beneath shows until modal fills it
    // black. Modal also raises z to 1, and setting it false restores 0.
    EXPECT_TRUE(sameRgb(renderItem(&thumb, 100, 100, kGrey).pixel(50, 75), kGrey));
    thumb.setModal(true);
    EXPECT_EQ(thumb.zValue(), 1);
    EXPECT_TRUE(sameRgb(renderItem(&thumb, 100, 100, kGrey).pixel(50, 75), Qt::black));
    EXPECT_TRUE(sameRgb(renderItem(&thumb, 100, 100, kGrey).pixel(50, 25), Qt::red));
    thumb.setModal(false);
    EXPECT_EQ(thumb.zValue(), 0);
}



} // namespace
