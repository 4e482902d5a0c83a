// The print list on the started main window, by taps through the rotated
// view: pages of the queue and the history, edit mode with selections across
// pages, move to front, deletions with the files on disk checked (one that
// fails on a read-only folder), copies to a simulated USB disk that is small
// and back into the queue, and the road from a tile to the print request.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "BuildListItem.h"
#include "BuildWidget.h"
#include "FilePreviewWidget.h"
#include "GxFixture.h"
#include "ImageItem.h"
#include "PrintList.h"
#include "PrintListItem.h"
#include "PrintListWidget.h"
#include "PrintScreenRig.h"
#include "SelectAllItem.h"
#include "TextFit.h"
#include "TextItem.h"

namespace ORVANE_TEST_UNIT {

QT_BEGIN_NAMESPACE
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '{' << list.join(", ").toStdString() << '}';
}
QT_END_NAMESPACE

PrivateMounts privateMounts;

QString queueDir()
{
    return qmsdk::Singleton<PathManager>::instance()->queuePath;
}

QString historyDir()
{
    return qmsdk::Singleton<PathManager>::instance()->historyPath;
}

PrintList* printList()
{
    return qmsdk::Singleton<PrintList>::instance();
}

// A print file with its modification time: the lists are newest first, so
// the times fix the order.
QString put(const QString& dir, const QString& name, const QByteArray& bytes, qint64 time)
{
    QDir().mkpath(dir);
    QFile f(dir + "/" + name);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    f.flush(); // a write at close would stamp the file again
    f.setFileTime(QDateTime::fromSecsSinceEpoch(time), QFileDevice::FileModificationTime);
    return f.fileName();
}

QByteArray gx()
{
    return gxfixture::gxFile(gxfixture::slicedGcode(), 3600, 1200);
}

// n queue files q00..: .gx and .g by turns, ".gcode" where `gcode` says;
// q00 is the newest.
QStringList fillQueue(int n, const std::vector<int>& gcode = {})
{
    QStringList out;
    for (int i = 0; i < n; ++i) {
        const bool plain = std::find(gcode.begin(), gcode.end(), i) != gcode.end();
        const QString name = QString("q%1.%2").arg(i, 2, 10, QChar('0')).arg(plain ? "gcode" : (i % 2 ? "g" : "gx"));
        out << put(queueDir(), name, plain || i % 2 ? QByteArray("G28\n") : gx(), 1700000000 - i);
    }
    return out;
}

int visibleTiles(PrintListWidget* w)
{
    int n = 0;
    for (int k = 0; k < 10; ++k)
        n += w->tile(k)->isVisible();
    return n;
}

// The window started, the lists scanned, the print list opened from the
// build menu's list tile.
PrintListWidget* openList(PrintScreenRig& rig, int queued, int history = 0)
{
    rig.start();
    if (!settle([&] { return printList()->queueList().size() == queued && printList()->historyList().size() == history; }))
        return nullptr;
    BuildWidget* menu = rig.waitTop<BuildWidget>();
    if (!menu)
        return nullptr;
    rig.touch->tap(menu->listTile());
    return rig.waitTop<PrintListWidget>();
}

std::string label(PrintListWidget* w)
{
    return w->pageLabel()->isVisible() ? w->pageLabel()->text().toStdString() : std::string("hidden");
}

struct PageCase {
    const char* name;
    int queued;
    const char* firstLabel;
    int firstTiles;
    const char* nextLabel; // after a tap on "next"
    int nextTiles;
};

void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

class PrintListPages : public ::testing::TestWithParam<PageCase> {};

TEST_P(PrintListPages, TenTilesToAPage)
{
    const PageCase& c = GetParam();
    PrintScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    const QStringList files = fillQueue(c.queued);
    PrintListWidget* w = openList(rig, c.queued);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->files(), files);
    EXPECT_FALSE(w->historyTab());
    EXPECT_EQ(visibleTiles(w), c.firstTiles);
    EXPECT_EQ(label(w), c.firstLabel);
    EXPECT_EQ(w->emptyText()->isVisible(), c.queued == 0);
    if (c.queued == 0) {
        EXPECT_EQ(w->emptyText()->text(), "There is no File!");
    }
    rig.touch->saveRender(QString("printlist_pages_") + c.name);
    rig.touch->tap(w->nextButton());
    drain();
    EXPECT_EQ(visibleTiles(w), c.nextTiles);
    EXPECT_EQ(label(w), c.nextLabel);
    // The tiles shown are the entries of the page, in list order.
    for (int k = 0; k < c.nextTiles; ++k)
        EXPECT_EQ(w->tile(k)->fileName(), files.at(w->currentPage() * 10 + k));
}

INSTANTIATE_TEST_SUITE_P(Table, PrintListPages,
                         ::testing::Values(PageCase{"Empty", 0, "hidden", 0, "hidden", 0},
                                           PageCase{"OnePageExactly", 10, "1/1", 10, "1/1", 10},
                                           PageCase{"OneOnTheSecondPage", 11, "1/2", 10, "2/2", 1}),
                         [](const ::testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

// Edit mode on the queue: select-all over every page (".gcode" left out),
// selections by tap on two pages, move to front, and a deletion across pages
// that removes the files and shrinks the pages.
TEST(PrintList, EditModeAcrossPagesOfTheQueue)
{
    PrintScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    const QStringList files = fillQueue(25, {21, 23});
    PrintListWidget* w = openList(rig, 25);
    ASSERT_NE(w, nullptr);

    // A long press enters edit mode with nothing selected.
    ASSERT_TRUE(rig.touch->longPress(w->tile(3)));
    ASSERT_TRUE(w->editMode());
    EXPECT_TRUE(w->selection().isEmpty());
    EXPECT_FALSE(rig.window->toolBar()->isVisible());
    EXPECT_FALSE(w->queueTab()->isVisible());
    EXPECT_FALSE(w->historyTabButton()->isVisible());
    for (QGraphicsItem* shown : {(QGraphicsItem*)w->allButton(), (QGraphicsItem*)w->toppingButton(),
                                 (QGraphicsItem*)w->copyButton(), (QGraphicsItem*)w->deleteButton(),
                                 (QGraphicsItem*)w->cancelButton()})
        EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(w->addButton()->isVisible());

    // All: every .gx and .g of every page, in list order.
    rig.touch->tap(w->allButton());
    QStringList printable = files;
    printable.removeAt(23);
    printable.removeAt(21);
    EXPECT_EQ(w->selection(), printable);
    EXPECT_TRUE(w->allSelected());
    rig.touch->saveRender("printlist_edit_all");
    rig.touch->tap(w->nextButton());
    drain();
    EXPECT_TRUE(w->allSelected()); // page 2: all its tiles selected
    rig.touch->tap(w->nextButton());
    drain();
    EXPECT_FALSE(w->allSelected()); // page 3 holds the two ".gcode" entries
    // A tap selects any kind of file.
    rig.touch->tap(w->tile(1)); // q21.gcode
    EXPECT_TRUE(w->selection().contains(files.at(21)));

    // All again clears everything; then one entry on page 3 and one on page 1.
    rig.touch->tap(w->allButton()); // page 3 was not all selected: selects all
    rig.touch->tap(w->allButton()); // and clears
    EXPECT_TRUE(w->selection().isEmpty());
    rig.touch->tap(w->tile(4)); // q24
    rig.touch->tap(w->previousButton());
    rig.touch->tap(w->previousButton());
    drain();
    rig.touch->tap(w->tile(7)); // q07
    EXPECT_EQ(w->selection(), QStringList({files.at(24), files.at(7)}));

    // To the front, in the order they were chosen; the files carry the new
    // order in their times. Edit mode and the selection stay.
    rig.touch->tap(w->toppingButton());
    const QStringList queue = printList()->queueList();
    ASSERT_EQ(queue.size(), 25);
    EXPECT_EQ(queue.mid(0, 2), QStringList({files.at(24), files.at(7)}));
    EXPECT_EQ(w->files(), queue);
    EXPECT_TRUE(w->editMode());
    EXPECT_EQ(w->tile(0)->fileName(), files.at(24));
    EXPECT_GT(QFileInfo(files.at(24)).lastModified(), QFileInfo(files.at(7)).lastModified());
    EXPECT_GT(QFileInfo(files.at(7)).lastModified(), QFileInfo(files.at(0)).lastModified());

    // Delete across pages: those two and three on page 3.
    rig.touch->tap(w->nextButton());
    rig.touch->tap(w->nextButton());
    drain();
    QStringList chosen = w->selection();
    for (int k : {0, 2, 4}) {
        chosen << w->tile(k)->fileName();
        rig.touch->tap(w->tile(k));
    }
    ASSERT_EQ(w->selection(), chosen);
    rig.touch->tap(w->deleteButton());
    ASSERT_TRUE(rig.waitPopup("Sure to remove it?"));
    rig.answerPopup(); // "Yes"
    ASSERT_TRUE(rig.waitPopup("Success to delete model."));
    for (const QString& path : chosen) {
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
        EXPECT_FALSE(printList()->queueList().contains(path));
    }
    EXPECT_EQ(printList()->queueList().size(), 20);
    EXPECT_EQ(QDir(queueDir()).entryList(QDir::Files).size(), 20);
    EXPECT_EQ(w->files(), printList()->queueList());
    EXPECT_TRUE(w->selection().isEmpty());
    EXPECT_TRUE(w->editMode());
    // The third page went with the entries; the deletion at the front of
    // the queue turned the list back to its first page.
    EXPECT_EQ(label(w), "1/2");
    EXPECT_EQ(visibleTiles(w), 10);
    rig.answerPopup();
    rig.touch->tap(w->cancelButton());
    drain();
    EXPECT_FALSE(w->editMode());
    EXPECT_TRUE(w->queueTab()->isVisible());
    EXPECT_TRUE(rig.window->toolBar()->isVisible());
}

// The README's page swipe for the VNC screen ("orvane-vnctap --turn --to X2
// Y2 X Y  # next page", points of the upright picture), given to the panel as
// the tool gives it: --turn puts a point at (width - 1 - x, height - 1 - y) of
// the 1024 x 600 panel. It turns the print list to its next page, as the
// README says it does.
TEST(PrintList, TheReadmesSwipeTurnsToTheNextPage)
{
    const std::string readme = readFile(ORVANE_SOURCE_DIR "/README.md");
    const size_t mark = readme.find("# next page");
    ASSERT_NE(mark, std::string::npos);
    const size_t start = readme.rfind('\n', mark) + 1;
    const std::string line = readme.substr(start, mark - start);
    const size_t to = line.find("orvane-vnctap --turn --to ");
    ASSERT_NE(to, std::string::npos) << line;
    std::istringstream words(line.substr(to + std::string("orvane-vnctap --turn --to ").size()));
    int x2 = 0, y2 = 0, x = 0, y = 0;
    ASSERT_TRUE(static_cast<bool>(words >> x2 >> y2 >> x >> y)) << line;
    PrintScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    fillQueue(15);
    PrintListWidget* w = openList(rig, 15);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(label(w), "1/2");
    rig.touch->dragOnPanel(QPoint(1023 - x, 599 - y), QPoint(1023 - x2, 599 - y2));
    drain();
    EXPECT_EQ(label(w), "2/2") << line;
}

// Tiles past the end after a tab change and after a deletion are hidden and
// take no taps.
TEST(PrintList, NoStaleTilesAfterATabChangeOrADeletion)
{
    PrintScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    const QStringList files = fillQueue(23);
    const QString old = put(historyDir(), "old.gx", gx(), 1600000000);
    PrintListWidget* w = openList(rig, 23, 1);
    ASSERT_NE(w, nullptr);
    rig.touch->tap(w->nextButton());
    rig.touch->tap(w->nextButton());
    drain();
    ASSERT_EQ(visibleTiles(w), 3);

    // To the history: its one entry on page 1, nothing else to tap.
    rig.touch->tap(w->historyTabButton());
    drain();
    EXPECT_TRUE(w->historyTab());
    EXPECT_EQ(w->files(), QStringList{old});
    EXPECT_EQ(visibleTiles(w), 1);
    EXPECT_EQ(label(w), "1/1");
    rig.touch->tapScene(WindowTouch::centreOf(w->tile(2)));
    drain();
    EXPECT_EQ(rig.top<PrintListWidget>(), w);

    // Back to the queue: seven entries of page 2 and the three of page 3
    // are deleted from page 3. Thirteen are left: the list shows its last
    // page, page 2, with its three entries and nothing else.
    rig.touch->tap(w->queueTab());
    rig.touch->tap(w->nextButton());
    drain();
    ASSERT_TRUE(rig.touch->longPress(w->tile(0)));
    for (int k = 0; k < 7; ++k)
        rig.touch->tap(w->tile(k));
    rig.touch->tap(w->nextButton());
    drain();
    for (int k = 0; k < 3; ++k)
        rig.touch->tap(w->tile(k));
    ASSERT_EQ(w->selection().size(), 10);
    rig.touch->tap(w->deleteButton());
    ASSERT_TRUE(rig.waitPopup("Sure to remove it?"));
    rig.answerPopup();
    ASSERT_TRUE(rig.waitPopup("Success to delete model."));
    rig.answerPopup();
    const QStringList left = files.mid(0, 10) + files.mid(17, 3);
    ASSERT_EQ(w->files(), left);
    EXPECT_EQ(label(w), "2/2");
    EXPECT_EQ(visibleTiles(w), 3);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(w->tile(k)->fileName(), left.at(10 + k));
    rig.touch->saveRender("printlist_after_delete");
    rig.touch->tap(w->cancelButton());
    // A tile opens the file it shows.
    rig.touch->tap(w->tile(2));
    FilePreviewWidget* preview = rig.waitTop<FilePreviewWidget>();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->filePath(), files.at(19));
}

// A file that cannot be removed (its folder is read-only) keeps its entry
// and its selection and the deletion reports the failure; an entry whose
// file had already gone is dropped. A second try, once the folder is
// writable again, succeeds.
TEST(PrintList, AFailedDeletionKeepsTheEntry)
{
    PrintScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    const QString keep = put(queueDir(), "keep.gx", gx(), 1700000000);
    const QString gone = put(queueDir(), "gone.gx", gx(), 1690000000);
    PrintListWidget* w = openList(rig, 2);
    ASSERT_NE(w, nullptr);
    if (!PrivateMounts::ok())
        GTEST_SKIP() << "needs root for a read-only bind mount";
    ASSERT_TRUE(QFile::remove(gone));
    ReadOnlyFolder readOnly(queueDir());
    ASSERT_TRUE(readOnly.ok());

    ASSERT_TRUE(rig.touch->longPress(w->tile(0)));
    rig.touch->tap(w->tile(0));
    rig.touch->tap(w->tile(1));
    ASSERT_EQ(w->selection(), QStringList({keep, gone}));
    rig.touch->tap(w->deleteButton());
    ASSERT_TRUE(rig.waitPopup("Sure to remove it?"));
    rig.answerPopup();
    ASSERT_TRUE(rig.waitPopup("Fail to delete model, please try again later."));
    rig.touch->saveRender("printlist_delete_failed");
    EXPECT_TRUE(QFileInfo::exists(keep));
    EXPECT_EQ(printList()->queueList(), QStringList{keep});
    EXPECT_EQ(w->files(), QStringList{keep});
    EXPECT_EQ(w->selection(), QStringList{keep});
    EXPECT_EQ(visibleTiles(w), 1);
    rig.answerPopup();

    readOnly.release();
    rig.touch->tap(w->deleteButton());
    ASSERT_TRUE(rig.waitPopup("Sure to remove it?"));
    rig.answerPopup();
    ASSERT_TRUE(rig.waitPopup("Success to delete model."));
    EXPECT_FALSE(QFileInfo::exists(keep));
    EXPECT_TRUE(printList()->queueList().isEmpty());
    EXPECT_EQ(visibleTiles(w), 0);
    rig.answerPopup();
    EXPECT_TRUE(w->emptyText()->isVisible());
    EXPECT_EQ(w->emptyText()->text(), "There is no File!");
}

// Copies to a USB disk of 256 KiB: refused when the selection does not fit
// that disk, whatever figure the build menu stored before; copied when it
// fits; a cancel before the copy begins copies nothing; with the disk gone
// the screen asks for it.
TEST(PrintList, CopyToASmallUsbDisk)
{
    PrintScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    const std::string stickDir = rig.root.path("/stick");
    QDir().mkpath(QString::fromStdString(stickDir));
    SmallDisk stickDisk(stickDir, 256);
    if (!stickDisk.mounted())
        GTEST_SKIP() << "needs root for a private tmpfs";
    const QString stick = QString::fromStdString(stickDir);
    const QString a = put(queueDir(), "a.gx", gx(), 1700000003);
    const QString b = put(queueDir(), "b.g", "G28\nG1 X10\n", 1700000002);
    const QString big = put(queueDir(), "big.gcode", QByteArray(400 * 1024, ';'), 1700000001);
    PrintListWidget* w = openList(rig, 3);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(rig.plug("sda1", stick));

    ASSERT_TRUE(rig.touch->longPress(w->tile(0)));
    rig.touch->tap(w->copyButton());
    EXPECT_TRUE(rig.waitPopup("no File"));
    EXPECT_EQ(rig.popup()->title(), "Tip");
    rig.answerPopup();

    // The stored figure says plenty; the disk itself has not the room.
    qmsdk::Singleton<Printer>::instance()->setStorageFreeBytes(qint64(1) << 40);
    rig.touch->tap(w->tile(2)); // big.gcode
    rig.touch->tap(w->copyButton());
    EXPECT_TRUE(rig.waitPopup("Insufficient space on the USB drive"));
    rig.answerPopup();
    EXPECT_FALSE(QFileInfo::exists(stick + "/big.gcode"));
    EXPECT_NE(rig.log().find("fileSize = 409600"), std::string::npos);

    // a.gx and b.g fit, even with no figure stored at all.
    qmsdk::Singleton<Printer>::instance()->setStorageFreeBytes(0);
    rig.touch->tap(w->tile(2));
    rig.touch->tap(w->tile(0));
    rig.touch->tap(w->tile(1));
    rig.touch->tap(w->copyButton());
    ASSERT_EQ(rig.popupText(), "Please wait...");
    EXPECT_EQ(rig.popup()->title(), "Copy");
    ASSERT_TRUE(rig.waitPopup("Copy Success"));
    EXPECT_EQ(rig.popup()->title(), "");
    EXPECT_EQ(readFile((stick + "/a.gx").toStdString()), readFile(a.toStdString()));
    EXPECT_EQ(readFile((stick + "/b.g").toStdString()), "G28\nG1 X10\n");
    EXPECT_EQ(printList()->queueList(), QStringList({a, b, big})); // the queue is left as it was
    rig.answerPopup();

    // Cancelled before it begins: nothing reaches the disk.
    ASSERT_TRUE(QFile::remove(stick + "/a.gx"));
    ASSERT_TRUE(QFile::remove(stick + "/b.g"));
    rig.touch->tap(w->copyButton());
    ASSERT_EQ(rig.popupText(), "Please wait...");
    rig.answerPopup(); // its one button cancels
    ASSERT_TRUE(settle([&] { return !w->copyPending(); }));
    EXPECT_EQ(rig.popup(), nullptr);
    EXPECT_EQ(QDir(stick).entryList(QDir::Files), QStringList());

    // The disk gone: asked for again, nothing started.
    ASSERT_TRUE(rig.unplug("sda1"));
    rig.touch->tap(w->copyButton());
    EXPECT_TRUE(rig.waitPopup("Please reinsert the usb disk!"));
    rig.answerPopup();
    EXPECT_EQ(QDir(stick).entryList(QDir::Files), QStringList());
}

// The history tab: its entries, copied back into the queue and deleted in
// edit mode; cancelling edit mode hides the add button and shows the tool
// bar; a tap opens the preview of the history file, whose print button asks
// for the print status screen on it.
TEST(PrintList, HistoryBackIntoTheQueueAndOnToThePrintRequest)
{
    PrintScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    const QString queued = put(queueDir(), "queued.gx", gx(), 1700000000);
    const QString h0 = put(historyDir(), "h0.gx", gx(), 1600000003);
    const QString h1 = put(historyDir(), "h1.g", "G28\n", 1600000002);
    const QString h2 = put(historyDir(), "h2.gx", gx(), 1600000001);
    PrintListWidget* w = openList(rig, 1, 3);
    ASSERT_NE(w, nullptr);

    rig.touch->tap(w->historyTabButton());
    drain();
    ASSERT_TRUE(w->historyTab());
    EXPECT_EQ(w->files(), QStringList({h0, h1, h2}));
    EXPECT_EQ(w->tabUnderline()->pos(), QPointF(525, 60));
    EXPECT_EQ(visibleTiles(w), 3);
    rig.touch->saveRender("printlist_history");

    ASSERT_TRUE(rig.touch->longPress(w->tile(1)));
    EXPECT_TRUE(w->addButton()->isVisible());
    EXPECT_FALSE(w->copyButton()->isVisible());
    EXPECT_FALSE(w->toppingButton()->isVisible());
    rig.touch->tap(w->addButton());
    EXPECT_TRUE(rig.waitPopup("No File"));
    rig.answerPopup();
    rig.touch->tap(w->tile(0));
    rig.touch->tap(w->tile(2));
    rig.touch->saveRender("printlist_history_edit");
    rig.touch->tap(w->addButton());
    ASSERT_EQ(rig.popupText(), "Please wait...");
    ASSERT_TRUE(rig.waitPopup("Success!"));
    const QString c0 = queueDir() + "/h0.gx", c2 = queueDir() + "/h2.gx";
    EXPECT_EQ(readFile(c0.toStdString()), readFile(h0.toStdString()));
    EXPECT_EQ(readFile(c2.toStdString()), readFile(h2.toStdString()));
    EXPECT_EQ(printList()->queueList().size(), 3);
    EXPECT_TRUE(printList()->queueList().mid(0, 2).contains(c0));
    EXPECT_TRUE(printList()->queueList().mid(0, 2).contains(c2));
    EXPECT_EQ(printList()->queueList().at(2), queued);
    EXPECT_EQ(w->files(), QStringList({h0, h1, h2})); // the history is shown still
    rig.answerPopup();

    // Delete h0 and h2 from the history: their files go, the queue copies stay.
    rig.touch->tap(w->deleteButton());
    ASSERT_TRUE(rig.waitPopup("Sure to remove it?"));
    rig.answerPopup();
    ASSERT_TRUE(rig.waitPopup("Success to delete model."));
    rig.answerPopup();
    EXPECT_FALSE(QFileInfo::exists(h0));
    EXPECT_FALSE(QFileInfo::exists(h2));
    EXPECT_TRUE(QFileInfo::exists(c0));
    EXPECT_EQ(printList()->historyList(), QStringList{h1});
    EXPECT_EQ(w->files(), QStringList{h1});

    rig.touch->tap(w->cancelButton());
    drain();
    EXPECT_FALSE(w->editMode());
    EXPECT_FALSE(w->addButton()->isVisible());
    EXPECT_TRUE(rig.window->toolBar()->isVisible());
    EXPECT_TRUE(w->historyTab());

    // Browse mode: the tile opens the history file's preview; printing asks
    // for the print status screen on that file.
    rig.touch->tap(w->tile(0));
    FilePreviewWidget* preview = rig.waitTop<FilePreviewWidget>();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->filePath(), h1);
    std::vector<std::pair<int, QString>> asked;
    QObject::connect(preview, &BaseWidget::sig_widgetChanged,
                     [&asked](WidgetType t, QString data) { asked.emplace_back(int(t), data); });
    // The request is recorded as it is made: the screen it opens refuses a
    // file that names no nozzle temperature a moment later, before a slow
    // process looks.
    rig.touch->tap(preview->printButton());
    ASSERT_TRUE(settle([&] { return !asked.empty(); }));
    EXPECT_EQ(asked.back().first, int(WIDGET_PRINT));
    EXPECT_EQ(asked.back().second, h1);
}

// Back on top of the stack the screen shows the queue's first page.
// The print list, empty, in every language: its title and the words that
// there is no file read whole.
TEST(PrintList, AnEmptyListSaysSoInEveryLanguage)
{
    PrintScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    rig.start();
    textfit::inEveryLanguage(rig.cfg, [&](const char* code) {
        rig.window->slot_widgetChanged(WIDGET_BUILD, QString());
        ASSERT_TRUE(settle([&] { return rig.window->screenStack().size() == 1; }));
        drain(); // the screens left are deleted, not drawn under the next
        BuildWidget* menu = rig.waitTop<BuildWidget>();
        ASSERT_NE(menu, nullptr);
        rig.touch->tap(menu->listTile());
        PrintListWidget* w = rig.waitTop<PrintListWidget>();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->emptyText()->isVisible());
        EXPECT_EQ(w->emptyText()->text(), QCoreApplication::translate("PrintListWidget", "There is no File!"));
        EXPECT_TRUE(textfit::fitsOneLine(w->emptyText())) << textfit::describe(w->emptyText());
        const QString title = QCoreApplication::translate("PrintListWidget", "List");
        bool titled = false;
        for (QGraphicsItem* child : w->childItems())
            if (auto* text = dynamic_cast<TextItem*>(child))
                if (text->isVisible() && text->text() == title) {
                    titled = true;
                    EXPECT_TRUE(textfit::fitsOneLine(text)) << textfit::describe(text);
                }
        EXPECT_TRUE(titled) << title.toStdString();
        rig.touch->saveRender(QString("printlist_empty_") + code);
    });
}

TEST(PrintList, ReturningShowsTheQueueAgain)
{
    PrintScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    const QStringList files = fillQueue(12);
    const QString old = put(historyDir(), "old.gx", gx(), 1600000000);
    PrintListWidget* w = openList(rig, 12, 1);
    ASSERT_NE(w, nullptr);
    rig.touch->tap(w->historyTabButton());
    rig.touch->tap(w->tile(0));
    FilePreviewWidget* preview = rig.waitTop<FilePreviewWidget>();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->filePath(), old);
    preview->goBack();
    drain();
    ASSERT_EQ(rig.top<PrintListWidget>(), w);
    EXPECT_FALSE(w->historyTab());
    EXPECT_EQ(w->files(), files);
    EXPECT_EQ(w->currentPage(), 0);
    EXPECT_EQ(w->tabUnderline()->pos(), QPointF(425, 60));
    EXPECT_EQ(visibleTiles(w), 10);
    rig.touch->saveRender("printlist_queue");
}

// The contrast ratio of two colours (1 to 21), as readability guidelines
// measure it.
double contrast(const QColor& a, const QColor& b)
{
    auto luminance = [](const QColor& c) {
        auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TextItem* nameItem(PrintListItem* tile, const QString& name)
{
    for (QGraphicsItem* child : tile->childItems())
        if (auto* text = dynamic_cast<TextItem*>(child); text && text->text() == name)
            return text;
    return nullptr;
}

// A name on the history tab reads as well as one on the queue tab: its
// colour stands out from the tile it is drawn on as much.
TEST(PrintList, HistoryNamesAsReadableAsTheQueue)
{
    PrintScreenRig rig;
    ASSERT_TRUE(rig.boardUp);
    fillQueue(1);
    put(historyDir(), "old.gx", gx(), 1600000000);
    PrintListWidget* w = openList(rig, 1, 1);
    ASSERT_NE(w, nullptr);
    auto readability = [&](const QString& name, const QString& render) {
        TextItem* text = nameItem(w->tile(0), name);
        if (!text)
            return 0.0;
        // The tile's face at the left end of the name box, where a short
        // centred name leaves it bare.
        const QImage image = rig.touch->saveRender(render);
        const QPoint face = text->mapToScene(QPointF(4, text->height() / 2)).toPoint();
        return contrast(text->textColor(), QColor(image.pixel(face)));
    };
    const double queue = readability("q00", "printlist_queue_names");
    rig.touch->tap(w->historyTabButton());
    drain();
    ASSERT_TRUE(w->historyTab());
    const double history = readability("old", "printlist_history_names");
    EXPECT_GE(queue, 7.0);
    EXPECT_GE(history, queue * 0.9) << "history " << history << " against queue " << queue;
}

} // namespace
