// The file browser on the started main window, by taps through the rotated
// view: pages, folders, edit mode, copies to and from a simulated USB disk,
// deletions, names from outside, disks pulled while a list or a copy is
// shown, an empty and a full internal storage.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "BuildListItem.h"
#include "BuildWidget.h"
#include "FileListWidget.h"
#include "FilePreviewWidget.h"
#include "GxFixture.h"
#include "ImageItem.h"
#include "PrintList.h"
#include "PrintListItem.h"
#include "PrintScreenRig.h"
#include "SelectAllItem.h"
#include "TextFit.h"
#include "TextItem.h"

namespace ORVANE_TEST_UNIT {

PrivateMounts privateMounts;

QString modelDir()
{
    return qmsdk::Singleton<PathManager>::instance()->modelPath;
}

QString put(const QString& dir, const QString& name, const QByteArray& bytes)
{
    QDir().mkpath(dir);
    QFile f(dir + "/" + name);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return f.fileName();
}

QString putGx(const QString& dir, const QString& name)
{
    return put(dir, name, gxfixture::gxFile(gxfixture::slicedGcode(), 3600, 1200));
}

void setTime(const QString& path, qint64 seconds)
{
    QFile f(path);
    f.open(QIODevice::ReadWrite);
    f.setFileTime(QDateTime::fromSecsSinceEpoch(seconds), QFileDevice::FileModificationTime);
}

int visibleRows(FileListWidget* w)
{
    int n = 0;
    for (int k = 0; k < 10; ++k)
        n += w->row(k)->isVisible();
    return n;
}

// Opens the browser from the build menu's storage or USB tile and waits for
// its listing.
FileListWidget* openBrowser(PrintScreenRig& rig, bool usb, int expected)
{
    BuildWidget* menu = rig.waitTop<BuildWidget>();
    if (!menu)
        return nullptr;
    rig.touch->tap(usb ? menu->usbTile() : menu->storageTile());
    FileListWidget* w = rig.waitTop<FileListWidget>();
    if (w)
        settle([&] { return w->fileList().size() == expected; });
    return w;
}

// The texts the screen shows now: its visible labels.
QStringList shownTexts(FileListWidget* w)
{
    QStringList out;
    for (QGraphicsItem* child : w->childItems())
        if (auto* text = dynamic_cast<TextItem*>(child))
            if (text->isVisible() && !text->text().isEmpty())
                out << text->text();
    return out;
}

// An empty storage says so, in every language, rather than showing a blank
// page; the words go once a file is there.
TEST(FileList, AnEmptyStorageSaysSoInEveryLanguage)
{
    PrintScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    rig.start();
    textfit::inEveryLanguage(rig.cfg, [&](const char* code) {
        QFile::remove(modelDir() + "/part.gcode");
        rig.window->slot_widgetChanged(WIDGET_BUILD, QString());
        ASSERT_TRUE(settle([&] { return rig.window->screenStack().size() == 1; }));
        drain(); // the screens left are deleted, not drawn under the next
        FileListWidget* w = openBrowser(rig, false, 0);
        ASSERT_NE(w, nullptr);
        const QString none = QCoreApplication::translate("FileListWidget", "There is no File!");
        ASSERT_TRUE(settle([&] { return shownTexts(w).contains(none); })) << shownTexts(w).join('|').toStdString();
        for (QGraphicsItem* child : w->childItems())
            if (auto* text = dynamic_cast<TextItem*>(child))
                if (text->isVisible() && text->text() == none)
                    EXPECT_TRUE(textfit::fitsOneLine(text)) << textfit::describe(text);
        rig.touch->saveRender(QString("filelist_empty_storage_") + code);
        // The listing is done (its words show): a file put now is found by
        // the next.
        put(modelDir(), "part.gcode", "G28\n");
        w->slot_scanFile();
        ASSERT_TRUE(settle([&] { return visibleRows(w) == 1; }));
        EXPECT_FALSE(shownTexts(w).contains(none));
    });
}

struct PageCase {
    const char* name;
    int files;
    const char* firstLabel;
    int firstRows;
    const char* nextLabel; // after a tap on "next"
    int nextRows;
};

void PrintTo(const PageCase& c, std::ostream* os)
{
    *os << c.name;
}

class FileListPages : public ::testing::TestWithParam<PageCase> {};

TEST_P(FileListPages, TenToAPageTurnedByTapAndSwipe)
{
    const PageCase& c = GetParam();
    PrintScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    for (int i = 0; i < c.files; ++i)
        put(modelDir(), QString("part%1.gcode").arg(i, 3, 10, QChar('0')), "G28\n");
    // Two folders of the user's; the print list's queue and history folders
    // are not listed.
    QDir().mkpath(modelDir() + "/folder1");
    QDir().mkpath(modelDir() + "/folder2");
    rig.start();
    FileListWidget* w = openBrowser(rig, false, c.files + 2);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(visibleRows(w), c.firstRows);
    EXPECT_EQ(w->pageLabel()->text().toStdString(), c.firstLabel);
    rig.touch->saveRender(QString("filelist_pages_") + c.name);
    rig.touch->tap(w->nextButton());
    drain();
    EXPECT_EQ(visibleRows(w), c.nextRows);
    EXPECT_EQ(w->pageLabel()->text().toStdString(), c.nextLabel);
    // A swipe across the panel turns back a page.
    rig.touch->swipe(QPointF(600, 300), QPointF(300, 300));
    drain();
    EXPECT_EQ(w->currentPage(), 0);
    EXPECT_EQ(visibleRows(w), c.firstRows);
}

INSTANTIATE_TEST_SUITE_P(Table, FileListPages,
                         ::testing::Values(PageCase{"OnlyTheTwoFolders", 0, "1/1", 2, "1/1", 2},
                                           PageCase{"OnePageExactly", 8, "1/1", 10, "1/1", 10},
                                           PageCase{"OneOnTheSecondPage", 9, "1/2", 10, "2/2", 1},
                                           PageCase{"ThreePages", 23, "1/3", 10, "2/3", 10}),
                         [](const ::testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

// Rows show the names in name order; a folder opens in place and back
// returns to the storage list; a file opens its preview.
TEST(FileList, FoldersOpenInPlaceAndFilesOpenThePreview)
{
    PrintScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    putGx(modelDir(), "b.gx");
    put(modelDir(), "a.gcode", "G28\n");
    putGx(modelDir() + "/parts", "inner.gx");
    rig.start();
    FileListWidget* w = openBrowser(rig, false, 3);
    ASSERT_NE(w, nullptr);
    // The queue and history folders are the print list's: not listed here.
    EXPECT_EQ(w->fileList(), QStringList({modelDir() + "/a.gcode", modelDir() + "/b.gx", modelDir() + "/parts"}));
    EXPECT_FALSE(w->timeSortButton()->isVisible()); // internal storage: name order only
    rig.touch->tap(w->row(2));
    ASSERT_TRUE(settle([&] { return w->fileList() == QStringList({modelDir() + "/parts/inner.gx"}); }));
    EXPECT_EQ(w->currentDirectory(), modelDir() + "/parts");
    rig.touch->tap(w->row(0));
    FilePreviewWidget* preview = rig.waitTop<FilePreviewWidget>();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->filePath(), modelDir() + "/parts/inner.gx");
    preview->goBack();
    drain();
    ASSERT_EQ(rig.top<FileListWidget>(), w);
    // Back from the folder: the storage list again, titled by its source.
    w->goBack();
    ASSERT_TRUE(settle([&] { return w->fileList().size() == 3; }));
    EXPECT_EQ(w->currentDirectory(), modelDir());
}

// Back from the second page of a folder to a list of one page shows that
// page, not an empty "2/1".
TEST(FileList, BackFromTheSecondPageOfAFolderShowsTheLastPageThatExists)
{
    PrintScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    for (int i = 0; i < 12; ++i)
        put(modelDir() + "/parts", QString("part%1.gcode").arg(i, 2, 10, QChar('0')), "G28\n");
    rig.start();
    FileListWidget* w = openBrowser(rig, false, 1); // parts
    ASSERT_NE(w, nullptr);
    rig.touch->tap(w->row(0));
    ASSERT_TRUE(settle([&] { return w->fileList().size() == 12; }));
    rig.touch->tap(w->nextButton());
    drain();
    ASSERT_EQ(w->pageLabel()->text(), "2/2");
    rig.touch->tap(w->backButton());
    ASSERT_TRUE(settle([&] { return w->fileList().size() == 1; }));
    EXPECT_EQ(w->currentDirectory(), modelDir());
    EXPECT_EQ(w->pageLabel()->text(), "1/1");
    EXPECT_EQ(visibleRows(w), 1);
    rig.touch->saveRender("filelist_back_from_folder_page_two");
}

// Edit mode by a long press; "All" takes .gx and .g files only; the copy to
// the USB disk copies each once with names from outside untouched; the
// deletion removes the selection.
TEST(FileList, EditModeCopiesToTheUsbDiskAndDeletesHostileNames)
{
    PrintScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    const QString stick = QString::fromStdString(rig.root.path("/stick"));
    QDir().mkpath(stick);
    const QStringList hostile = {QStringLiteral("$(touch pwned).gx"), QStringLiteral("`id`.g"),
                                 QStringLiteral("-rf \"x\".gx"), QStringLiteral("it's\nnew.g")};
    for (const QString& n : hostile)
        putGx(modelDir(), n);
    put(modelDir(), "keep.gcode", "G28\n");
    rig.start();
    ASSERT_TRUE(rig.plug("sda1", stick));
    FileListWidget* w = openBrowser(rig, false, 5);
    ASSERT_NE(w, nullptr);

    // Nothing selected yet.
    ASSERT_TRUE(rig.touch->longPress(w->row(0)));
    ASSERT_TRUE(w->editMode());
    EXPECT_FALSE(rig.window->toolBar()->isVisible());
    EXPECT_TRUE(w->selection().isEmpty());
    rig.touch->tap(w->addButton());
    EXPECT_TRUE(rig.waitPopup("No File"));
    rig.answerPopup();
    rig.touch->tap(w->copyButton());
    EXPECT_TRUE(rig.waitPopup("no File"));
    rig.answerPopup();
    rig.touch->saveRender("filelist_edit_mode");

    rig.touch->tap(w->allButton());
    QStringList expected;
    for (const QString& n : hostile)
        expected << modelDir() + "/" + n;
    QStringList chosen = w->selection();
    chosen.sort();
    expected.sort();
    EXPECT_EQ(chosen, expected); // not keep.gcode, not the folders

    rig.touch->tap(w->copyButton());
    ASSERT_TRUE(rig.waitPopup("Success!"));
    for (const QString& n : hostile)
        EXPECT_EQ(readFile((stick + "/" + n).toStdString()), readFile((modelDir() + "/" + n).toStdString()));
    EXPECT_FALSE(QFileInfo::exists(stick + "/keep.gcode"));
    rig.answerPopup();

    // Delete them all, then nothing is left of them but their copies.
    rig.touch->tap(w->deleteButton());
    ASSERT_TRUE(rig.waitPopup("Sure to remove it?"));
    rig.answerPopup(); // "Yes"
    ASSERT_TRUE(rig.waitPopup("Success to delete model."));
    for (const QString& n : hostile)
        EXPECT_FALSE(QFileInfo::exists(modelDir() + "/" + n));
    EXPECT_EQ(w->fileList().size(), 1); // keep.gcode
    EXPECT_TRUE(w->editMode());
    for (const std::string& line : rig.root.commands())
        EXPECT_EQ(line.find("pwned"), std::string::npos) << line;
    EXPECT_FALSE(QFileInfo::exists("pwned"));
    rig.answerPopup();
    rig.touch->tap(w->cancelButton());
    drain();
    EXPECT_FALSE(w->editMode());
    EXPECT_TRUE(rig.window->toolBar()->isVisible());
}

// A file that could not be deleted is reported as failed.
TEST(FileList, AFailedDeletionIsReportedAsFailed)
{
    PrintScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    putGx(modelDir() + "/locked", "stuck.gx");
    rig.start();
    FileListWidget* w = openBrowser(rig, false, 1);
    ASSERT_NE(w, nullptr);
    rig.touch->tap(w->row(0)); // "locked"
    ASSERT_TRUE(settle([&] { return w->fileList().size() == 1; }));
    // The folder becomes read-only: its files cannot be removed (root
    // ignores permissions, so the folder is made immutable by a bind mount).
    const std::string locked = (modelDir() + "/locked").toStdString();
    if (!PrivateMounts::ok())
        GTEST_SKIP() << "needs root for a read-only bind mount";
    ASSERT_EQ(::mount(locked.c_str(), locked.c_str(), nullptr, MS_BIND, nullptr), 0);
    ASSERT_EQ(::mount(nullptr, locked.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr), 0);
    ASSERT_TRUE(rig.touch->longPress(w->row(0)));
    rig.touch->tap(w->row(0));
    EXPECT_EQ(w->selection().size(), 1);
    rig.touch->tap(w->deleteButton());
    ASSERT_TRUE(rig.waitPopup("Sure to remove it?"));
    rig.answerPopup();
    EXPECT_TRUE(rig.waitPopup("Fail to delete model, please try again later."));
    EXPECT_TRUE(QFileInfo::exists(modelDir() + "/locked/stuck.gx"));
    EXPECT_EQ(w->selection().size(), 1);
    ::umount2(locked.c_str(), MNT_DETACH);
}

// When only some of the chosen files go, the deletion is no success: the
// file that stayed is still listed and still chosen, the other one is gone.
TEST(FileList, APartlyFailedDeletionIsNoSuccess)
{
    PrintScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    const QString stuck = putGx(modelDir() + "/mixed", "stuck.gx");
    const QString free = putGx(modelDir() + "/mixed", "free.gx");
    rig.start();
    FileListWidget* w = openBrowser(rig, false, 1);
    ASSERT_NE(w, nullptr);
    rig.touch->tap(w->row(0)); // "mixed"
    ASSERT_TRUE(settle([&] { return w->fileList().size() == 2; }));
    if (!PrivateMounts::ok())
        GTEST_SKIP() << "needs root for a bind mount";
    // A file that is a mount point cannot be unlinked (EBUSY), even by root.
    const std::string stuckPath = stuck.toStdString();
    ASSERT_EQ(::mount(stuckPath.c_str(), stuckPath.c_str(), nullptr, MS_BIND, nullptr), 0);
    ASSERT_TRUE(rig.touch->longPress(w->row(0)));
    rig.touch->tap(w->allButton());
    EXPECT_EQ(w->selection().size(), 2);
    rig.touch->tap(w->deleteButton());
    ASSERT_TRUE(rig.waitPopup("Sure to remove it?"));
    rig.answerPopup();
    EXPECT_TRUE(rig.waitPopup("Fail to delete model, please try again later."));
    EXPECT_FALSE(QFileInfo::exists(free));
    EXPECT_TRUE(QFileInfo::exists(stuck));
    EXPECT_EQ(w->fileList(), QStringList{stuck});
    EXPECT_EQ(w->selection(), QStringList{stuck});
    ::umount2(stuckPath.c_str(), MNT_DETACH);
}

// A USB list: sorted by time at first, by name on its button; the copy from
// the USB disk goes into the model folder.
TEST(FileList, UsbListSortsAndCopiesIntoTheStorage)
{
    PrintScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    const QString stick = QString::fromStdString(rig.root.path("/stick"));
    const QString a = putGx(stick, "a.gx");
    const QString b = put(stick, "b.gcode", "G28\n");
    setTime(a, 1000);
    setTime(b, 2000);
    rig.start();
    ASSERT_TRUE(rig.plug("sda1", stick));
    FileListWidget* w = openBrowser(rig, true, 2);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isUsbSource());
    EXPECT_TRUE(w->timeSortButton()->isVisible());
    EXPECT_TRUE(w->fileList().at(0).endsWith("/b.gcode")); // newest first
    rig.touch->saveRender("filelist_usb");
    rig.touch->tap(w->nameSortButton());
    ASSERT_TRUE(settle([&] { return w->fileList().at(0).endsWith("/a.gx"); }));
    rig.touch->tap(w->timeSortButton());
    ASSERT_TRUE(settle([&] { return w->fileList().at(0).endsWith("/b.gcode"); }));

    ASSERT_TRUE(rig.touch->longPress(w->row(0)));
    rig.touch->tap(w->row(0));
    rig.touch->tap(w->row(1));
    rig.touch->tap(w->copyButton());
    ASSERT_TRUE(rig.waitPopup("Success!"));
    EXPECT_EQ(readFile((modelDir() + "/a.gx").toStdString()), readFile(a.toStdString()));
    EXPECT_EQ(readFile((modelDir() + "/b.gcode").toStdString()), "G28\n");

    // Into the print list: copied into the queue and queued.
    rig.answerPopup();
    rig.touch->tap(w->addButton());
    ASSERT_TRUE(rig.waitPopup("Success!"));
    const QString queue = qmsdk::Singleton<PathManager>::instance()->queuePath;
    EXPECT_TRUE(qmsdk::Singleton<PrintList>::instance()->queueList().contains(queue + "/a.gx"));
    EXPECT_TRUE(QFileInfo::exists(queue + "/b.gcode"));
}

// Pulling the disk while its list is shown closes the list; with the
// internal list the same pull changes nothing.
TEST(FileList, UnplugWhileAListIsShown)
{
    PrintScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    const QString stick = QString::fromStdString(rig.root.path("/stick"));
    putGx(stick, "a.gx");
    putGx(modelDir() + "/sub", "inner.gx");
    rig.start();
    ASSERT_TRUE(rig.plug("sda1", stick));
    FileListWidget* w = openBrowser(rig, true, 1);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(rig.unplug("sda1"));
    ASSERT_TRUE(settle([&] { return stackTypes(*rig.window) == std::vector<int>{1}; }));
    BuildWidget* menu = rig.top<BuildWidget>();
    ASSERT_NE(menu, nullptr);
    drain();
    rig.touch->saveRender("buildmenu_after_unplug");

    // Internal list inside a folder: a disk coming and going leaves it be.
    rig.touch->tap(menu->storageTile());
    FileListWidget* inner = rig.waitTop<FileListWidget>();
    ASSERT_NE(inner, nullptr);
    ASSERT_TRUE(settle([&] { return inner->fileList().size() == 1; }));
    rig.touch->tap(inner->row(0)); // "sub"
    ASSERT_TRUE(settle([&] { return inner->currentDirectory() == modelDir() + "/sub"; }));
    ASSERT_TRUE(rig.plug("sda1", stick));
    ASSERT_TRUE(rig.unplug("sda1"));
    drain();
    EXPECT_EQ(rig.top<FileListWidget>(), inner);
    EXPECT_EQ(inner->currentDirectory(), modelDir() + "/sub");
}

// The disk pulled while one of its files is previewed: the preview and the
// list go, the build menu is shown.
TEST(FileList, UnplugUnderThePreview)
{
    PrintScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    const QString stick = QString::fromStdString(rig.root.path("/stick"));
    putGx(stick, "a.gx");
    rig.start();
    ASSERT_TRUE(rig.plug("sda1", stick));
    FileListWidget* w = openBrowser(rig, true, 1);
    ASSERT_NE(w, nullptr);
    rig.touch->tap(w->row(0));
    ASSERT_NE(rig.waitTop<FilePreviewWidget>(), nullptr);
    ASSERT_TRUE(rig.unplug("sda1"));
    ASSERT_TRUE(settle([&] { return stackTypes(*rig.window) == std::vector<int>{1}; }));
    drain();
    EXPECT_NE(dynamic_cast<BuildWidget*>(rig.window->currentWidget()), nullptr);
    EXPECT_TRUE(rig.window->currentWidget()->isVisible());
}

// The disk pulled after the copy was asked for: the screen stays until the
// copy's result, which says it failed; nothing half-copied stays behind;
// then the list of the gone disk closes.
TEST(FileList, UnplugDuringACopy)
{
    PrintScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    const QString stick = QString::fromStdString(rig.root.path("/stick"));
    putGx(stick, "a.gx");
    putGx(stick, "b.gx");
    rig.start();
    ASSERT_TRUE(rig.plug("sda1", stick));
    FileListWidget* w = openBrowser(rig, true, 2);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(rig.touch->longPress(w->row(0)));
    rig.touch->tap(w->allButton());
    ASSERT_EQ(w->selection().size(), 2);
    rig.touch->tap(w->copyButton());
    ASSERT_EQ(rig.popupText(), "Please wait...");
    // The copy starts from a timer of the event loop; the disk goes first.
    ASSERT_TRUE(rig.usb("unplug", "sda1"));
    const QString mounted = QString::fromStdString(rig.root.path("/media/a.gx"));
    ASSERT_TRUE(waitFor([&] { return !QFileInfo::exists(mounted); }));
    ASSERT_TRUE(rig.waitPopup("Failed!"));
    EXPECT_FALSE(QFileInfo::exists(modelDir() + "/a.gx"));
    EXPECT_FALSE(QFileInfo::exists(modelDir() + "/b.gx"));
    EXPECT_EQ(QDir(modelDir()).entryList(QDir::Files | QDir::Hidden), QStringList());
    // The pull, held back during the copy, closes the list now.
    EXPECT_TRUE(settle([&] { return stackTypes(*rig.window) == std::vector<int>{1}; }));
}

// The wait popup's button cancels a copy that has not begun: nothing is
// copied, and the screen takes taps and refills its page again.
TEST(FileList, CancelBeforeTheCopyBegins)
{
    PrintScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    const QString stick = QString::fromStdString(rig.root.path("/stick"));
    putGx(stick, "a.gx");
    putGx(stick, "b.gx");
    rig.start();
    ASSERT_TRUE(rig.plug("sda1", stick));
    FileListWidget* w = openBrowser(rig, true, 2);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(rig.touch->longPress(w->row(0)));
    rig.touch->tap(w->allButton());
    rig.touch->tap(w->copyButton());
    ASSERT_EQ(rig.popupText(), "Please wait...");
    // The copy starts from the event loop; the tap comes first.
    rig.answerPopup();
    drain();
    EXPECT_EQ(rig.popup(), nullptr);
    EXPECT_EQ(QDir(modelDir()).entryList(QDir::Files), QStringList());
    rig.touch->tap(w->row(0)); // unselect a.gx
    EXPECT_EQ(w->selection().size(), 1);
    // Still a USB list: the pull closes it, as with no copy running.
    ASSERT_TRUE(rig.unplug("sda1"));
    EXPECT_TRUE(settle([&] { return stackTypes(*rig.window) == std::vector<int>{1}; }));
}

// A full internal storage: the build menu warns, and a copy from the USB
// disk larger than the free space is refused with its message; nothing of
// it is written.
TEST(FileList, FullStorageRefusesTheCopy)
{
    PrintScreenRig rig(3 * 1024);
    if (!rig.dataDisk->mounted())
        GTEST_SKIP() << "needs root for a private tmpfs";
    ASSERT_TRUE(rig.boardUp);
    const QString stick = QString::fromStdString(rig.root.path("/stick"));
    put(stick, "huge.gcode", QByteArray(8 * 1024 * 1024, ';'));
    rig.start();
    ASSERT_TRUE(rig.waitPopup(
        "The memory is less than 200M, please manually delete some pictures, videos and model files"));
    rig.touch->saveRender("buildmenu_low_space");
    rig.answerPopup();
    ASSERT_TRUE(rig.plug("sda1", stick));
    FileListWidget* w = openBrowser(rig, true, 1);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(rig.touch->longPress(w->row(0)));
    rig.touch->tap(w->row(0));
    rig.touch->tap(w->copyButton());
    EXPECT_TRUE(rig.waitPopup("Insufficient memory space, please delete some models, pictures and other files"));
    EXPECT_FALSE(QFileInfo::exists(modelDir() + "/huge.gcode"));
    EXPECT_EQ(QDir(modelDir()).entryList(QDir::Files | QDir::Hidden), QStringList());
}



} // namespace
