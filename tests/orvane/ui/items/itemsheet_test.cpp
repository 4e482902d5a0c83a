// A sheet of every item of the touch screen, laid out on the dark screen
// background with its real pictures and written to item-sheet.png in the
// build tree, for a person to look over. The test checks that the sheet is
// written whole and that every item that has something to show shows it.
#include "ItemTestKit.h"

#include "BuildListItem.h"
#include "ContainerItem.h"
#include "EditItem.h"
#include "FileItem.h"
#include "FilamentPercentItem.h"
#include "GridDataItem.h"
#include "HeatingItem.h"
#include "HeatingProgressItem.h"
#include "ImageItem.h"
#include "ListItem.h"
#include "PlainViewItem.h"
#include "PrintListItem.h"
#include "PrintProgressBar.h"
#include "SettingList.h"
#include "TextItem.h"
#include "ThumbItem.h"
#include "WrappedTextItem.h"

#include <QFile>
#include <QFileInfo>
#include <QLinearGradient>
#include <gtest/gtest.h>

namespace ORVANE_TEST_UNIT {

// Fills the image before the scene is drawn onto it, and countNot measures against it, so an item
// counts as shown only if it leaves at least one pixel of another colour.
const QColor kSheet(18, 22, 30);
// Width of both the image and the scene area rendered into it; Sheet::add starts a new row when an
// item's right edge would pass 20 short of this.
const int kSheetWidth = 1400;

// An isometric block on black, as a slicer's preview looks.
QImage previewPicture(int size)
{
    // RGB32 has no alpha, so the black fill stays opaque and the block stands on solid black, as a
    // slicer's preview does.
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    // Corners are fractions of the size, so the block scales with it; at size 96, top is (48,
    // 11.52) and bottom is (48, 86.4). The three faces share mid and are filled from light to
    // dark.
    const QPointF top(s * 0.5, s * 0.12), left(s * 0.14, s * 0.32), right(s * 0.86, s * 0.32);
    const QPointF mid(s * 0.5, s * 0.52), bottomLeft(s * 0.14, s * 0.70), bottomRight(s * 0.86, s * 0.70);
    const QPointF bottom(s * 0.5, s * 0.90);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 214, 170));
    p.drawPolygon(QPolygonF({top, right, mid, left}));
    p.setBrush(QColor(0, 160, 128));
    p.drawPolygon(QPolygonF({left, mid, bottom, bottomLeft}));
    p.setBrush(QColor(0, 118, 96));
    p.drawPolygon(QPolygonF({mid, right, bottomRight, bottom}));
    return image;
}

// One placed item, kept so the test can later check that something was drawn where it was put.
struct Entry {
    QString name;
    QGraphicsItem* item;
    QRectF area; // scene rectangle the item and its children cover
};

// Lays items left to right in rows, each item under a 30-pixel band that holds its name label. x
// and y are the next free slot, and rowHeight is the tallest item in the current row.
class Sheet {
public:
    // Only a reference is held, so the scene must outlive the Sheet.
    explicit Sheet(QGraphicsScene& scene) : scene(scene) {}

    // The scene takes ownership of the item and of its label. A valid size replaces the measured
    // bounds; the default QSizeF() is invalid, so the measured rectangle is used unless a size is
    // given.
    void add(const QString& name, QGraphicsItem* item, QSizeF size = QSizeF())
    {
        scene.addItem(item);
        // Both rectangles are in item coordinates, so the union covers children laid past the
        // item's own rectangle.
        QRectF bounds = item->boundingRect() | item->childrenBoundingRect();
        if (size.isValid())
            bounds = QRectF(QPointF(0, 0), size);
        // With x at 1200, an item 200 wide reaches 1400, which is past 1380, so it moves to a new
        // row. The row step of 56 covers the 30-pixel label band plus a 26-pixel gap.
        if (x + bounds.width() > kSheetWidth - 20) {
            x = 20;
            y += rowHeight + 56;
            rowHeight = 0;
        }
        // Subtracting the rectangle's left and top lands its top-left corner at (x, y + 30), even
        // when the item draws at negative local coordinates.
        item->setPos(x - bounds.left(), y - bounds.top() + 30);
        auto* label = new TextItem(name);
        // At least 120 wide, the same minimum that advances x below, so a label never runs under
        // the next item's label.
        label->setSize(static_cast<int>(qMax<qreal>(bounds.width(), 120)), 24);
        label->setFont(9, false);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setColor(QColor(120, 132, 150));
        scene.addItem(label);
        label->setPos(x, y);
        // The area starts below the label band, so the label's text cannot make an undrawn item
        // pass the pixel check.
        entries.push_back({name, item, QRectF(x, y + 30, bounds.width(), bounds.height())});
        // Each column advances by at least 120 plus a gap of 36. A narrow item such as a 40-pixel
        // icon still takes 156.
        x += qMax<qreal>(bounds.width(), 120) + 36;
        rowHeight = qMax(rowHeight, bounds.height());
    }
    // The 60 below the current row covers the last row, which is never closed by a wrap. This is
    // the image height.
    qreal bottom() const { return y + rowHeight + 60; }

    QGraphicsScene& scene;
    std::vector<Entry> entries;
    qreal x = 20;
    qreal y = 20;
    qreal rowHeight = 0;
};

TEST(ItemSheet, EveryItemOnOneSheet)
{
    // Both files live in the temporary directory and go when it does. The .gx file carries a
    // 96-pixel small preview and a 300-pixel large one, and several tiles below share it.
    QTemporaryDir dir;
    const QString gx = writePrintFile(dir.filePath("Calibration cube.gx"), previewPicture(96), previewPicture(300));
    QGraphicsScene scene;
    Sheet sheet(scene);

    auto* title = new TextItem(QStringLiteral("Print settings"));
    title->setSize(360, 60);
    title->setFont(24, true);
    sheet.add(QStringLiteral("TextItem (title)"), title);

    auto* field = new EditItem(QStringLiteral("Orvane-350"));
    field->setSize(300, 60);
    field->setFont(18, false);
    field->setChecked(true);
    sheet.add(QStringLiteral("EditItem (checked)"), field);

    auto* para = new WrappedTextItem(420, 110,
        QStringLiteral("Make sure the platform is clean and nothing lies on it before levelling starts."));
    para->setFontSize(15, false);
    sheet.add(QStringLiteral("WrappedTextItem"), para);

    auto* back = new ImageItem(QStringLiteral(":/icon/back"), QStringLiteral(":/icon/back_press"), QString());
    sheet.add(QStringLiteral("ImageItem (icon button)"), back);

    auto* ok = new ImageItem(QStringLiteral(":/icon/btn3"), QStringLiteral(":/icon/btn3_press"),
                             QStringLiteral(":/icon/btn3_disable"));
    ok->setText(QStringLiteral("Confirm"));
    ok->setFont(18, false);
    sheet.add(QStringLiteral("ImageItem (caption)"), ok);

    auto* okPressed = new ImageItem(QStringLiteral(":/icon/btn3"), QStringLiteral(":/icon/btn3_press"),
                                    QStringLiteral(":/icon/btn3_disable"));
    okPressed->setText(QStringLiteral("Confirm"));
    okPressed->setFont(18, false);
    okPressed->setChecked(true);
    sheet.add(QStringLiteral("ImageItem (checked)"), okPressed);

    auto* okDisabled = new ImageItem(QStringLiteral(":/icon/btn3"), QStringLiteral(":/icon/btn3_press"),
                                     QStringLiteral(":/icon/btn3_disable"));
    okDisabled->setText(QStringLiteral("Confirm"));
    okDisabled->setFont(18, false);
    okDisabled->setEnabled(false);
    sheet.add(QStringLiteral("ImageItem (disabled)"), okDisabled);

    auto* nozzle = new ImageTextItem(QStringLiteral(":/icon/temp_extruder"), QString(), QString(),
                                     QString::fromUtf8("215\xC2\xB0" "C"), 3);
    nozzle->caption->setSize(120, 40);
    nozzle->caption->setFont(18, false);
    sheet.add(QStringLiteral("ImageTextItem"), nozzle);

    auto* sound = new SettingList(QStringLiteral(":/bg/listbg"), QStringLiteral(":/bg/listbg_press"));
    sound->listItem->setText(QStringLiteral("Key sound"));
    sound->listItem->setType(ListItem::Switch);
    sound->listItem->setSwitchOn(1);
    sheet.add(QStringLiteral("SettingList (switch)"), sound);

    auto* language = new SettingList(QStringLiteral(":/bg/listbg"), QStringLiteral(":/bg/listbg_press"));
    language->listItem->setText(QStringLiteral("Language"));
    language->listItem->setType(ListItem::More);
    language->listItem->setValueText(QStringLiteral("English"));
    sheet.add(QStringLiteral("SettingList (more)"), language);

    auto* camera = new SettingList(QStringLiteral(":/bg/listbg"), QStringLiteral(":/bg/listbg_press"));
    camera->listItem->setText(QStringLiteral("Camera"));
    camera->listItem->setType(ListItem::Camera);
    sheet.add(QStringLiteral("SettingList (camera)"), camera);

    auto* version = new SettingList(QStringLiteral(":/bg/listbg"), QStringLiteral(":/bg/listbg_press"));
    version->listItem->setText(QStringLiteral("Firmware"));
    version->listItem->setValueText(QStringLiteral("1.0.4"));
    version->setChecked(true);
    sheet.add(QStringLiteral("SettingList (pressed)"), version);

    auto* queued = new PrintListItem(QStringLiteral(":/bg/list_filebg"), QStringLiteral(":/bg/list_filebg_press"));
    queued->setPrintFile(gx, Qt::white);
    queued->setIndex(1);
    sheet.add(QStringLiteral("PrintListItem (queue)"), queued);

    auto* selected = new PrintListItem(QStringLiteral(":/bg/list_filebg"), QStringLiteral(":/bg/list_filebg_press"));
    selected->setModelFile(gx, 1);
    selected->setEditMode(true);
    sheet.add(QStringLiteral("PrintListItem (selected)"), selected);

    auto* folder = new PrintListItem(QStringLiteral(":/bg/list_filebg"), QStringLiteral(":/bg/list_filebg_press"));
    folder->setFolder(QStringLiteral("/media/usb/models"));
    folder->setIndexVisible(false);
    sheet.add(QStringLiteral("PrintListItem (folder)"), folder);

    auto* video = new PrintListItem(QStringLiteral(":/bg/list_filebg"), QStringLiteral(":/bg/list_filebg_press"));
    video->setVideoFile(dir.filePath("timelapse.mp4"), 0);
    video->setIndexVisible(false);
    sheet.add(QStringLiteral("PrintListItem (video)"), video);

    auto* file = new FileItem();
    file->setModelFile(gx, 0);
    sheet.add(QStringLiteral("FileItem"), file);

    auto* build = new BuildListItem(QStringLiteral(":/bg/buildBg"), QStringLiteral(":/bg/buildBg_press"),
                                    QStringLiteral(":/icon/build_udisk"), QStringLiteral("USB disk"));
    build->setValueText(QStringLiteral("12 files"));
    sheet.add(QStringLiteral("BuildListItem"), build);

    auto* queue = new BuildListItem(QStringLiteral(":/bg/buildBg"), QStringLiteral(":/bg/buildBg_press"),
                                    QStringLiteral(":/icon/queue"), QStringLiteral("Print list"));
    queue->setValueText(QStringLiteral("3 jobs"));
    queue->setChecked(true);
    sheet.add(QStringLiteral("BuildListItem (pressed)"), queue);

    auto* thumb = new ThumbItem();
    thumb->setPixmap(QPixmap::fromImage(previewPicture(240)));
    sheet.add(QStringLiteral("ThumbItem"), thumb);

    auto* bar = new PrintProgressBar();
    bar->setProgress(62);
    sheet.add(QStringLiteral("PrintProgressBar (62 %)"), bar);

    auto* heating = new HeatingProgressItem();
    heating->setCurrentTemp(180);
    heating->setTargetTemp(220);
    // Integer division gives 81 here, since 18000 / 220 is 81.8 truncated.
    heating->setProgress(180 * 100 / 220);
    // The ring is drawn in a 104 by 104 square, the size the resource test requires of its
    // picture, so that square is what the sheet reserves.
    sheet.add(QStringLiteral("HeatingProgressItem"), heating, QSizeF(104, 104));

    auto* pair = new HeatingItem(QStringLiteral("Platform"));
    pair->setTemperatures(25, 60);
    sheet.add(QStringLiteral("HeatingItem"), pair);

    // Heights as a probe run leaves them.
    const std::vector<QString*> heights = levelHeights25();
    // (i * 7) % 11 runs over 0 to 10, so the heights run from -0.20 to 0.20 in steps of 0.04. For
    // i = 3, 21 % 11 = 10 gives 0.20. They are written through the returned pointers before the
    // grid is built and loaded.
    for (int i = 0; i < 25; ++i)
        *heights[i] = QString::number(0.04 * ((i * 7) % 11) - 0.2, 'f', 2);
    auto* grid = new GridDataItem(25);
    grid->setBackground(QStringLiteral(":/icon/data_25"));
    grid->loadPoints25();
    // 792 is 4 * 158 + 160, the minimum width the resource test requires of data_25.
    sheet.add(QStringLiteral("GridDataItem (25 points)"), grid, QSizeF(792, 420));

    auto* view = new PlainViewItem(300, 120);
    auto* longText = new WrappedTextItem(300, 400,
        QStringLiteral("Time-lapse videos are made from one picture per layer. "
                       "They are kept on the printer until you copy them to a USB disk or delete them."));
    longText->setFontSize(14, false);
    longText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view->setContent(longText);
    sheet.add(QStringLiteral("PlainViewItem"), view);

    auto* group = new ContainerItem();
    auto* groupIcon = new ImageItem(QStringLiteral(":/icon/hepa"), QString(), QString(), group);
    groupIcon->setPressDisabled(true);
    auto* groupText = new TextItem(QStringLiteral("Air filter"), group);
    groupText->setSize(160, 40);
    // Placed right under the icon, at the icon picture's height, so the group's children bounds
    // cover both parts.
    groupText->setPos(0, groupIcon->boundingRect().height());
    sheet.add(QStringLiteral("ContainerItem"), group);

    // No pictures of their own exist for these two gauges; drawn with the
    // bar's pictures they show how they fill.
    auto* gauge = new FilamentPercentAlignItem();
    gauge->setBackgroundPixmap(QStringLiteral(":/icon/progressbar"));
    gauge->setFillPixmap(QStringLiteral(":/icon/progressbar_h"));
    gauge->setPercent(40);
    sheet.add(QStringLiteral("FilamentPercentAlignItem (40 %)"), gauge);

    // The source and target rectangles are the same, so scene coordinates map one to one onto
    // image pixels and each Entry area can be read straight from the image.
    const int height = static_cast<int>(sheet.bottom());
    QImage image(kSheetWidth, height, QImage::Format_ARGB32);
    image.fill(kSheet);
    {
        // The painter lives in its own block so it is destroyed, which ends painting, before the
        // image is saved.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        scene.render(&painter, QRectF(0, 0, kSheetWidth, height), QRectF(0, 0, kSheetWidth, height));
    }
    const QString out = QStringLiteral(ORVANE_BINARY_DIR "/item-sheet.png");
    // Removing the old sheet first means a stale file from an earlier run cannot pass the
    // read-back below.
    QFile::remove(out);
    ASSERT_TRUE(image.save(out));
    // Read back from disk, so the size check covers the written file and not only the image in
    // memory.
    const QImage written(out);
    ASSERT_EQ(written.size(), image.size());

    QStringList missing;
    for (const Entry& e : sheet.entries) {
        // Computed in scene coordinates. An empty rectangle means neither the item nor its
        // children have any extent, for instance when a picture failed to load. Such items are
        // listed instead of failing the test.
        const QRectF shown = e.item->sceneBoundingRect() | e.item->mapRectToScene(e.item->childrenBoundingRect());
        if (shown.isEmpty()) {
            missing << e.name;
            continue;
        }
        // The item's area must hold at least one pixel that differs from the sheet colour.
        EXPECT_GT(countNot(written, e.area.toAlignedRect(), kSheet), 0) << e.name.toStdString();
    }
    if (!missing.isEmpty())
        std::printf("items without pictures on this build: %s\n", missing.join(", ").toUtf8().constData());
    std::printf("sheet: %s\n", out.toUtf8().constData());
}



} // namespace
