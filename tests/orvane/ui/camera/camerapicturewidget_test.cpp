// The picture folders screen on the started main window, by taps through the
// rotated view: folders named after hostile job names listed newest first,
// opened, chosen across pages, copied whole to a simulated USB disk and
// deleted, with links and everything outside the picture root left as it
// was; a full disk and a folder that cannot be removed report failure.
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

struct Tree {
    explicit Tree(PrintScreenRig& rig)
        : root(QString::fromStdString(rig.root.path("/data/camera/jpeg"))),
          outside(QString::fromStdString(rig.root.path("/data/camera/outside")))
    {
        QDir().mkpath(root);
        QDir().mkpath(outside);
    }
    // A folder with two pictures, modified at `seconds`.
    QString folder(const QString& name, qint64 seconds, int seed = 0)
    {
        const QString dir = root + "/" + name;
        QDir().mkpath(dir);
        put(dir + "/p_000.jpeg", jpeg(seed));
        put(dir + "/p_001.jpeg", jpeg(seed + 1));
        setModified(dir, seconds);
        return dir;
    }
    QString root;
    QString outside;
};

TEST(PictureFolders, OpensCopiesAndDeletesExactlyTheChosenFolders)
{
    PrintScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    Tree tree(rig);
    ASSERT_TRUE(put(tree.outside + "/keep.jpeg", jpeg(99)));
    const QString quote = tree.folder("it's $(reboot); x", 1700000900, 1);
    const QString dash = tree.folder("-rf", 1700000800, 2);
    const QString part = tree.folder("my part (2)", 1700000700, 3);
    const QString unicode = tree.folder("日本語 ü", 1700000600, 4);
    const QString box = tree.folder("box.rev", 1700000500, 5);
    const QString dquote = tree.folder("a\"b", 1700000400, 6);
    const QString shot = tree.folder("shot", 1700000300, 7);
    QStringList fillers;
    for (int i = 0; i < 5; ++i)
        fillers << tree.folder(QString("job%1").arg(i), 1700000200 - i, 10 + i);
    // A nested folder is copied with its folder; the link inside "-rf" and
    // the one in the root point out of the tree.
    QDir().mkpath(part + "/sub");
    ASSERT_TRUE(put(part + "/sub/deep.jpeg", jpeg(20)));
    setModified(part, 1700000700);
    ASSERT_TRUE(QFile::link(tree.outside + "/keep.jpeg", dash + "/escape.jpeg"));
    setModified(dash, 1700000800);
    ASSERT_TRUE(QFile::link(tree.outside, tree.root + "/link"));

    CameraPictureWidget* w = open<CameraPictureWidget>(rig, WIDGET_CAMERA_PICTURE);
    ASSERT_NE(w, nullptr);
    const QStringList all = QStringList{quote, dash, part, unicode, box, dquote, shot} + fillers;
    ASSERT_EQ(w->folders(), all);
    for (int k = 0; k < 10; ++k)
        EXPECT_TRUE(w->tile(k)->isVisible()) << k;
    rig.window->scene()->update();
    rig.touch->saveRender("camera_picture_folders");
    rig.touch->tap(w->nextButton());
    EXPECT_TRUE(w->tile(0)->isVisible() && w->tile(1)->isVisible() && !w->tile(2)->isVisible());
    rig.touch->tap(w->previousButton());

    // A tap opens the folder's pictures; back returns to this screen.
    rig.touch->tap(w->tile(2));
    PictureListWidget* list = rig.waitTop<PictureListWidget>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(settle([&] { return list->listed(); }));
    EXPECT_EQ(list->directory(), part);
    EXPECT_EQ(list->titleItem()->text(), "my part (2)");
    EXPECT_EQ(list->files().size(), 2);
    rig.touch->tap(list->backButton());
    ASSERT_EQ(rig.waitTop<CameraPictureWidget>(), w);

    // Edit mode: "All" takes the folders of both pages; the second page's
    // box then reads as all chosen.
    ASSERT_TRUE(rig.touch->longPress(w->tile(0)));
    ASSERT_TRUE(w->editMode());
    EXPECT_TRUE(w->allButton()->isVisible() && w->cancelButton()->isVisible());
    rig.touch->tap(w->allButton());
    EXPECT_EQ(w->selection(), all);
    rig.touch->tap(w->nextButton());
    EXPECT_TRUE(w->allSelected());
    rig.touch->tap(w->previousButton());
    rig.touch->tap(w->allButton());
    EXPECT_TRUE(w->selection().isEmpty());

    // Copied whole to the disk, each under its name up to the last dot.
    const QString stick = QString::fromStdString(rig.root.path("/stick"));
    QDir().mkpath(stick);
    ASSERT_TRUE(rig.plug("sda1", stick));
    for (int k : {2, 4, 3, 5})
        rig.touch->tap(w->tile(k));
    EXPECT_EQ(w->selection(), QStringList({part, box, unicode, dquote}));
    rig.touch->saveRender("camera_picture_folders_edit");
    rig.touch->tap(w->copyButton());
    ASSERT_EQ(rig.popupText(), "Please wait...");
    EXPECT_EQ(rig.popup()->title(), "Copy");
    ASSERT_TRUE(rig.waitPopup("Success!"));
    rig.answerPopup();
    EXPECT_EQ(namesIn(stick), QStringList({"a\"b", "box", "my part (2)", "日本語 ü"}));
    EXPECT_EQ(namesIn(stick + "/my part (2)"), QStringList({"p_000.jpeg", "p_001.jpeg", "sub"}));
    EXPECT_EQ(bytesOf(stick + "/my part (2)/sub/deep.jpeg"), jpeg(20));
    EXPECT_EQ(bytesOf(stick + "/box/p_001.jpeg"), jpeg(6));
    EXPECT_EQ(bytesOf(stick + "/日本語 ü/p_000.jpeg"), jpeg(4));
    EXPECT_TRUE(w->selection().isEmpty());
    EXPECT_TRUE(w->editMode());

    // "No" keeps everything; "Yes" removes exactly the chosen folders.
    for (int k : {1, 0, 3})
        rig.touch->tap(w->tile(k));
    rig.touch->tap(w->deleteButton());
    ASSERT_TRUE(rig.waitPopup("Sure to remove it?"));
    rig.touch->tap(rig.popup()->rightButton());
    drain();
    EXPECT_TRUE(QFileInfo(dash).isDir());
    EXPECT_EQ(w->folders(), all);
    rig.touch->tap(w->deleteButton());
    ASSERT_TRUE(rig.waitPopup("Sure to remove it?"));
    rig.answerPopup();
    ASSERT_TRUE(rig.waitPopup("Success!"));
    rig.answerPopup();
    for (const QString& gone : {dash, quote, unicode})
        EXPECT_FALSE(QFileInfo::exists(gone)) << gone.toStdString();
    const QStringList left = QStringList{part, box, dquote, shot} + fillers;
    EXPECT_EQ(w->folders(), left);
    for (const QString& kept : left)
        EXPECT_EQ(namesIn(kept).size(), kept == part ? 3 : 2) << kept.toStdString();
    EXPECT_EQ(bytesOf(tree.outside + "/keep.jpeg"), jpeg(99));
    EXPECT_TRUE(QFileInfo(tree.root + "/link").isSymLink());
    EXPECT_EQ(namesIn(stick).size(), 4);
    // No name went through a shell.
    EXPECT_EQ(readFile(rig.root.path("/var/log/commands.log")).find("camera/jpeg"), std::string::npos);

    rig.touch->tap(w->cancelButton());
    EXPECT_FALSE(w->editMode());
    EXPECT_TRUE(w->selection().isEmpty());
    EXPECT_FALSE(w->copyButton()->isVisible());
}

// A disk too small for the chosen folders: the copy reports failure even
// though the first folder arrived; a folder that cannot be removed stays
// listed and chosen, and the deletion reports failure.
TEST(PictureFolders, AFullDiskAndAStuckFolderReportFailure)
{
    PrintScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    const std::string stickDir = rig.root.path("/stick");
    QDir().mkpath(QString::fromStdString(stickDir));
    SmallDisk stickDisk(stickDir, 128);
    if (!stickDisk.mounted())
        GTEST_SKIP() << "needs root for a private tmpfs";
    const QString stick = QString::fromStdString(stickDir);
    Tree tree(rig);
    const QString small = tree.folder("small", 1700000900);
    const QString big = tree.folder("big job", 1700000800);
    ASSERT_TRUE(put(big + "/big.jpeg", QByteArray(200 * 1024, 'x')));
    setModified(big, 1700000800);

    CameraPictureWidget* w = open<CameraPictureWidget>(rig, WIDGET_CAMERA_PICTURE);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->folders(), QStringList({small, big}));
    ASSERT_TRUE(rig.touch->longPress(w->tile(0)));

    rig.touch->tap(w->copyButton());
    ASSERT_TRUE(rig.waitPopup("no File"));
    EXPECT_EQ(rig.popup()->title(), "Tip");
    rig.answerPopup();
    rig.touch->tap(w->tile(0));
    rig.touch->tap(w->tile(1));
    rig.touch->tap(w->copyButton());
    ASSERT_TRUE(rig.waitPopup("Please reinsert the usb disk!"));
    rig.answerPopup();

    ASSERT_TRUE(rig.plug("sda1", stick));
    rig.touch->tap(w->copyButton());
    ASSERT_TRUE(rig.waitPopup("Fail!"));
    rig.answerPopup();
    EXPECT_EQ(bytesOf(stick + "/small/p_000.jpeg"), jpeg(0));
    EXPECT_FALSE(QFileInfo::exists(stick + "/big job/big.jpeg"));
    EXPECT_EQ(w->selection(), QStringList({small, big}));

    ReadOnlyFolder stuck(small);
    ASSERT_TRUE(stuck.ok());
    rig.touch->tap(w->tile(1)); // only "small" stays chosen
    rig.touch->tap(w->deleteButton());
    ASSERT_TRUE(rig.waitPopup("Sure to remove it?"));
    rig.answerPopup();
    ASSERT_TRUE(rig.waitPopup("Fail!"));
    rig.answerPopup();
    EXPECT_EQ(w->folders(), QStringList({small, big}));
    EXPECT_EQ(w->selection(), QStringList{small});
    EXPECT_EQ(namesIn(small).size(), 2);
}

} // namespace
