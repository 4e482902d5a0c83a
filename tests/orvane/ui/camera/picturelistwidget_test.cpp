// The picture list on the started main window, by taps through the rotated
// view: a job folder with hostile picture names, paged, shown large, copied
// to a simulated USB disk one by one and as a selection, and deleted, with
// links, other files and other folders left alone; folders outside the
// picture root are refused; a full disk reports failure.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "CameraPictureWidget.h"
#include "CameraTreeKit.h"
#include "ImageItem.h"
#include "PictureListWidget.h"
#include "PrintListItem.h"
#include "TextItem.h"

namespace ORVANE_TEST_UNIT {

using namespace cameratree;

PrivateMounts privateMounts;

QString hostDir(PrintScreenRig& rig, const char* path)
{
    const QString dir = QString::fromStdString(rig.root.path(path));
    QDir().mkpath(dir);
    return dir;
}

PictureListWidget* openList(PrintScreenRig& rig, const QString& data)
{
    PictureListWidget* w = open<PictureListWidget>(rig, WIDGET_PICTURE_LIST, data);
    if (w && !settle([&] { return w->listed(); }))
        return nullptr;
    return w;
}

int shownTiles(PictureListWidget* w)
{
    int n = 0;
    for (int k = 0; k < 10; ++k)
        n += w->tile(k)->isVisible() ? 1 : 0;
    return n;
}

TEST(PictureList, ShowsCopiesAndDeletesHostileNames)
{
    PrintScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    const QString outside = hostDir(rig, "/data/camera/outside");
    const QString other = hostDir(rig, "/data/camera/jpeg/other");
    const QString job = hostDir(rig, "/data/camera/jpeg/my job $(x)");
    ASSERT_TRUE(put(outside + "/keep.jpeg", jpeg(99)));
    ASSERT_TRUE(put(other + "/other_000.jpeg", jpeg(98)));
    setModified(other, 1600000000);
    // Newest first: the hostile names, then six plain ones.
    const QStringList names = {"it's $(reboot); x.jpeg", "-n.jpeg", "a b (2).jpeg", "日本 ü.JPEG", "..jpeg"};
    QStringList files;
    for (int i = 0; i < 11; ++i) {
        const QString name = i < names.size() ? names[i] : QString("p_%1.jpeg").arg(i, 3, 10, QChar('0'));
        files << job + "/" + name;
        ASSERT_TRUE(put(files.last(), jpeg(i), 1700000100 - i));
    }
    // Not pictures of the folder: a text, a folder and a link out of the tree.
    ASSERT_TRUE(put(job + "/notes.txt", "x"));
    QDir().mkpath(job + "/sub.jpeg");
    ASSERT_TRUE(QFile::link(outside + "/keep.jpeg", job + "/evil.jpeg"));
    setModified(job, 1700000000);

    // Opened from the folder screen.
    CameraPictureWidget* folders = open<CameraPictureWidget>(rig, WIDGET_CAMERA_PICTURE);
    ASSERT_NE(folders, nullptr);
    ASSERT_EQ(folders->folders().value(0), job);
    rig.touch->tap(folders->tile(0));
    PictureListWidget* w = rig.waitTop<PictureListWidget>();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(settle([&] { return w->listed(); }));
    ASSERT_EQ(w->files(), files);
    EXPECT_EQ(w->titleItem()->text(), "my job $(x)");
    EXPECT_EQ(shownTiles(w), 10);
    rig.window->scene()->update();
    rig.touch->saveRender("camera_picture_list");

    // Page 2 holds one picture; viewing it and tapping it returns to a grid
    // of one tile.
    rig.touch->tap(w->nextButton());
    EXPECT_EQ(shownTiles(w), 1);
    EXPECT_EQ(w->pageLabel()->text(), "2/2");
    rig.touch->tap(w->tile(0));
    ASSERT_TRUE(w->viewMode());
    EXPECT_EQ(w->currentPath(), files[10]);
    EXPECT_FALSE(w->nextButton()->isVisible());
    rig.touch->tap(w->pictureView());
    EXPECT_FALSE(w->viewMode());
    EXPECT_EQ(shownTiles(w), 1);
    rig.touch->tap(w->previousButton());

    // Shown large, copied under its own name, then deleted.
    rig.touch->tap(w->tile(0));
    ASSERT_TRUE(w->viewMode());
    EXPECT_EQ(shownTiles(w), 0);
    EXPECT_EQ(w->fileTitle()->text(), names[0]);
    EXPECT_EQ(w->pictureView()->pixmapWidth(), 480);
    EXPECT_EQ(w->pictureView()->pixmapHeight(), 320);
    EXPECT_TRUE(w->copyButton()->isVisible() && w->deleteButton()->isVisible());
    rig.touch->saveRender("camera_picture_view");
    const QString stick = hostDir(rig, "/stick");
    ASSERT_TRUE(rig.plug("sda1", stick));
    rig.touch->tap(w->copyButton());
    ASSERT_TRUE(rig.waitPopup("Copy Success!"));
    rig.answerPopup();
    EXPECT_EQ(bytesOf(stick + "/" + names[0]), jpeg(0));
    rig.touch->tap(w->deleteButton());
    ASSERT_TRUE(rig.waitPopup("Delete Success!"));
    rig.answerPopup();
    EXPECT_FALSE(QFileInfo::exists(files[0]));
    files.removeFirst();
    EXPECT_EQ(w->files(), files);
    EXPECT_FALSE(w->viewMode());
    EXPECT_EQ(shownTiles(w), 10);

    // Edit mode: "All" takes the pictures of both pages; cancel drops them.
    ASSERT_TRUE(rig.touch->longPress(w->tile(0)));
    ASSERT_TRUE(w->editMode());
    rig.touch->tap(w->allButton());
    EXPECT_EQ(w->selection(), files);
    rig.touch->saveRender("camera_picture_list_edit");
    rig.touch->tap(w->cancelButton());
    EXPECT_FALSE(w->editMode());
    EXPECT_TRUE(w->selection().isEmpty());

    // A chosen few copied as ".jpeg", then deleted: exactly those go.
    ASSERT_TRUE(rig.touch->longPress(w->tile(0)));
    const QStringList chosen = {files[2], files[0], files[3]}; // "日本 ü.JPEG", "-n.jpeg", "..jpeg"
    for (int k : {2, 0, 3})
        rig.touch->tap(w->tile(k));
    EXPECT_EQ(w->selection(), chosen);
    rig.touch->tap(w->copyButton());
    ASSERT_EQ(rig.popupText(), "Please wait...");
    ASSERT_TRUE(rig.waitPopup("Success!"));
    rig.answerPopup();
    EXPECT_EQ(bytesOf(stick + "/日本 ü.jpeg"), jpeg(3));
    EXPECT_EQ(bytesOf(stick + "/-n.jpeg"), jpeg(1));
    EXPECT_EQ(bytesOf(stick + "/..jpeg"), jpeg(4));
    EXPECT_TRUE(w->selection().isEmpty());
    for (int k : {2, 0, 3})
        rig.touch->tap(w->tile(k));
    rig.touch->tap(w->deleteButton());
    ASSERT_TRUE(rig.waitPopup("Sure to remove it?"));
    rig.answerPopup();
    ASSERT_TRUE(rig.waitPopup("Success!"));
    rig.answerPopup();
    for (const QString& gone : chosen)
        EXPECT_FALSE(QFileInfo::exists(gone)) << gone.toStdString();
    for (const QString& gone : chosen)
        files.removeAll(gone);
    EXPECT_EQ(w->files(), files);
    for (const QString& kept : files)
        EXPECT_TRUE(QFileInfo(kept).isFile()) << kept.toStdString();
    EXPECT_TRUE(w->editMode());
    EXPECT_TRUE(w->copyButton()->isVisible() && w->deleteButton()->isVisible());
    EXPECT_TRUE(QFileInfo(job + "/notes.txt").isFile());
    EXPECT_TRUE(QFileInfo(job + "/sub.jpeg").isDir());
    EXPECT_TRUE(QFileInfo(job + "/evil.jpeg").isSymLink());
    EXPECT_EQ(bytesOf(outside + "/keep.jpeg"), jpeg(99));
    EXPECT_EQ(bytesOf(other + "/other_000.jpeg"), jpeg(98));
    EXPECT_EQ(namesIn(stick).size(), 4);
    // No name went through a shell.
    EXPECT_EQ(readFile(rig.root.path("/var/log/commands.log")).find("camera/jpeg"), std::string::npos);
}

// Only a folder directly inside the picture root is listed; a trailing "/"
// is the same folder with an empty title.
struct FolderCase {
    const char* name;
    const char* data;
    int pictures;
    const char* title;
};

class PictureListFolders : public ::testing::TestWithParam<FolderCase> {};

TEST_P(PictureListFolders, OnlyFoldersOfThePictureRootAreListed)
{
    const FolderCase& c = GetParam();
    PrintScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    const QString root = hostDir(rig, "/data/camera/jpeg");
    const QString outside = hostDir(rig, "/data/model");
    const QString job = hostDir(rig, "/data/camera/jpeg/job");
    ASSERT_TRUE(put(outside + "/a.jpeg", jpeg(1)));
    ASSERT_TRUE(put(root + "/loose.jpeg", jpeg(2)));
    ASSERT_TRUE(put(job + "/job_000.jpeg", jpeg(3)));
    QDir().mkpath(job + "/nested");
    ASSERT_TRUE(put(job + "/nested/n.jpeg", jpeg(4)));
    ASSERT_TRUE(QFile::link(outside, root + "/link"));

    PictureListWidget* w = openList(rig, c.data);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->files().size(), c.pictures);
    EXPECT_EQ(shownTiles(w), c.pictures);
    EXPECT_EQ(w->titleItem()->text().toStdString(), c.title);
    EXPECT_EQ(w->nextButton()->isVisible(), c.pictures > 0);
    if (std::string(c.name) == "Missing")
        rig.touch->saveRender("camera_picture_list_empty");
}

INSTANTIATE_TEST_SUITE_P(
    Table, PictureListFolders,
    ::testing::Values(FolderCase{"JobFolder", "/data/camera/jpeg/job", 1, "job"},
                      FolderCase{"TrailingSlash", "/data/camera/jpeg/job/", 1, ""},
                      FolderCase{"DotDotOut", "/data/camera/jpeg/../../model", 0, "model"},
                      FolderCase{"DotDotInside", "/data/camera/jpeg/job/..", 0, ".."},
                      FolderCase{"TheRootItself", "/data/camera/jpeg", 0, "jpeg"},
                      FolderCase{"Nested", "/data/camera/jpeg/job/nested", 0, "nested"},
                      FolderCase{"LinkOut", "/data/camera/jpeg/link", 0, "link"},
                      FolderCase{"Outside", "/data/model", 0, "model"},
                      FolderCase{"Missing", "/data/camera/jpeg/none", 0, "none"}),
    [](const ::testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

// A disk with too little room: refused before copying when the chosen
// pictures cannot fit; a disk that fills up during the copy reports failure
// although one picture arrived, and leaves no part-written file behind.
TEST(PictureList, AFullDiskReportsFailure)
{
    PrintScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    const std::string stickDir = rig.root.path("/stick");
    QDir().mkpath(QString::fromStdString(stickDir));
    SmallDisk stickDisk(stickDir, 128);
    if (!stickDisk.mounted())
        GTEST_SKIP() << "needs root for a private tmpfs";
    const QString stick = QString::fromStdString(stickDir);
    const QString job = hostDir(rig, "/data/camera/jpeg/job");
    const QString big = job + "/big.jpeg", a = job + "/a.jpeg", b = job + "/b.jpeg";
    ASSERT_TRUE(put(big, QByteArray(200 * 1024, 'x'), 1700000003));
    ASSERT_TRUE(put(a, QByteArray(60 * 1024, 'a'), 1700000002));
    ASSERT_TRUE(put(b, QByteArray(60 * 1024, 'b'), 1700000001));
    PictureListWidget* w = openList(rig, "/data/camera/jpeg/job");
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->files(), QStringList({big, a, b}));
    ASSERT_TRUE(rig.plug("sda1", stick));

    // One picture larger than the disk (and no picture to look at: the
    // view stays a picture-sized area that leads back).
    rig.touch->tap(w->tile(0));
    ASSERT_TRUE(w->viewMode());
    EXPECT_EQ(w->pictureView()->pixmapWidth(), 480);
    rig.touch->tap(w->copyButton());
    ASSERT_TRUE(rig.waitPopup("Insufficient space on the USB drive"));
    rig.answerPopup();
    EXPECT_NE(rig.log().find("copyVideoTodisk-->fileSize = 204800"), std::string::npos);
    rig.touch->tap(w->pictureView());
    ASSERT_FALSE(w->viewMode());

    // A selection larger than the disk.
    ASSERT_TRUE(rig.touch->longPress(w->tile(0)));
    rig.touch->tap(w->tile(0));
    rig.touch->tap(w->tile(1));
    rig.touch->tap(w->copyButton());
    ASSERT_TRUE(rig.waitPopup("Insufficient space on the USB drive"));
    rig.answerPopup();
    EXPECT_TRUE(namesIn(stick).isEmpty());

    // Room for both when asked; something else fills the disk before the
    // copy runs, leaving room for one.
    rig.touch->tap(w->tile(0));
    rig.touch->tap(w->tile(2));
    EXPECT_EQ(w->selection(), QStringList({a, b}));
    rig.touch->tap(w->copyButton());
    ASSERT_EQ(rig.popupText(), "Please wait...");
    ASSERT_TRUE(put(stick + "/filler", QByteArray(64 * 1024, 'f')));
    ASSERT_TRUE(rig.waitPopup("Fail!"));
    rig.answerPopup();
    EXPECT_EQ(bytesOf(stick + "/a.jpeg"), QByteArray(60 * 1024, 'a'));
    EXPECT_FALSE(QFileInfo::exists(stick + "/b.jpeg"));
    EXPECT_EQ(w->selection(), QStringList({a, b}));
    EXPECT_EQ(w->files(), QStringList({big, a, b}));
}

} // namespace
