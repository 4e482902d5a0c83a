// The print queue and history: order carried by modification times across a
// rescan, the front/remove/swap operations, the history limit, and the
// background scan and copy tasks that feed them.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <mutex>
#include <vector>
#include <sys/stat.h>
#include <utime.h>

#include "LanServer.h"
#include "PathManager.h"
#include "PrintList.h"
#include "SimRoot.h"
#include "StoreFiles.h"
#include "SystemManager.h"
#include "TaskThread.h"
#include "Utils.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace ORVANE_TEST_UNIT {

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << s.toStdString(); }
QT_END_NAMESPACE

// Records the int argument of every emission of a signal (any thread).
class IntSpy {
public:
    template <typename Sender, typename Signal>
    IntSpy(Sender* sender, Signal signal)
    {
        QObject::connect(sender, signal, &m_listener, [this](int v) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_values.push_back(v);
        }, Qt::DirectConnection);
    }
    int count() const { std::lock_guard<std::mutex> lock(m_mutex); return int(m_values.size()); }
    int at(int i) const { std::lock_guard<std::mutex> lock(m_mutex); return m_values.at(i); }

private:
    mutable std::mutex m_mutex;
    std::vector<int> m_values;
    // The list outlives the case: its emissions stop reaching this spy when
    // the spy goes (declared last, so it goes first).
    QObject m_listener;
};

bool spin(const std::function<bool()>& pred, int timeoutMs = 120000)
{
    return waitFor([&] {
        QCoreApplication::processEvents();
        return pred();
    }, timeoutMs);
}

class PrintListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qmsdk::Log::instance()->init(sim.path("/data/log"), "orvane", 0, 1048576, 10, false);
        paths = qmsdk::Singleton<PathManager>::instance();
        list = qmsdk::Singleton<PrintList>::instance();
    }
    // A file in dir with the given modification time (seconds since the epoch).
    QString makeFile(const QString& dir, const QString& name, qint64 mtime, const char* content = "G28\n")
    {
        QDir().mkpath(dir);
        const QString p = dir + "/" + name;
        writeFile(p.toStdString(), content);
        struct utimbuf t = {time_t(mtime), time_t(mtime)};
        utime(p.toUtf8().constData(), &t);
        return p;
    }
    qint64 mtime(const QString& p) const { return QFileInfo(p).lastModified().toSecsSinceEpoch(); }
    QStringList rescanQueue()
    {
        int done = 0;
        auto c = QObject::connect(list, &PrintList::sig_printListInitialized, [&] { ++done; });
        list->scanQueue();
        EXPECT_TRUE(spin([&] { return done == 1; }));
        QObject::disconnect(c);
        return list->queueList();
    }
    QStringList rescanHistory()
    {
        const QString marker = QStringLiteral("Detected");
        const int before = logText().count(marker);
        list->scanHistory();
        EXPECT_TRUE(spin([&] { return logText().count(marker) > before; }));
        return list->historyList();
    }
    QString logText() const { return QString::fromStdString(readFile(sim.path("/data/log/orvane.log"))); }

    SimRoot sim;
    PathManager* paths = nullptr;
    PrintList* list = nullptr;
};

TEST_F(PrintListTest, ScanListsNewestFirstAndSetsTheFileTimeCounter)
{
    const QString q = paths->queuePath;
    const QString a = makeFile(q, "a.gx", 1700000100);
    const QString b = makeFile(q, "b.g", 1700000300);
    const QString c = makeFile(q, "c.gcode", 1700000200);
    QDir().mkpath(q + "/sub");
    utime((q + "/sub").toUtf8().constData(), nullptr);

    const QStringList got = rescanQueue();
    ASSERT_EQ(got.size(), 4);
    EXPECT_EQ(got.mid(1), (QStringList{b, c, a}));
    EXPECT_EQ(got.first(), QDir(q + "/sub").absolutePath()); // subdirectories are listed too
    EXPECT_EQ(qmsdk::Singleton<SystemManager>::instance()->nextFileTime(), unsigned(mtime(got.first())));
    EXPECT_TRUE(logText().contains(QString("Detected 4 printable files in %1").arg(q)));
}

TEST_F(PrintListTest, EmptyQueueStillInitialisesAndLeavesTheCounter)
{
    SystemManager* sys = qmsdk::Singleton<SystemManager>::instance();
    sys->setFileTime(12345);
    EXPECT_TRUE(rescanQueue().isEmpty());
    EXPECT_EQ(sys->nextFileTime(), 12345u);
    EXPECT_TRUE(logText().contains(QString("Detected 0 printable files in %1").arg(paths->queuePath)));
}

TEST_F(PrintListTest, MissingDirectoryScansEmptyWithAnError)
{
    QDir(paths->historyPath).removeRecursively();
    EXPECT_TRUE(rescanHistory().isEmpty());
    EXPECT_TRUE(logText().contains("[ERROR] showFileList error"));
}

TEST_F(PrintListTest, HistoryScanStartedOnTheQueueSignalIsNotLost)
{
    // The start-up road: the history scan is started from the queue's
    // initialised signal, while the runner may still be finishing.
    const QString h = makeFile(paths->historyPath, "old.gx", 1700000000);
    makeFile(paths->queuePath, "q.gx", 1700000000);
    bool historyStarted = false;
    QObject caseOnly; // the list outlives the case; its listener here does not
    QObject::connect(list, &PrintList::sig_printListInitialized, &caseOnly, [&] {
        list->scanHistory();
        historyStarted = true;
    });
    list->scanQueue();
    ASSERT_TRUE(spin([&] { return historyStarted && !list->historyList().isEmpty(); }));
    EXPECT_EQ(list->historyList(), QStringList{h});
}

TEST_F(PrintListTest, FrontOperationsStampFilesSoARescanKeepsTheOrder)
{
    const QString q = paths->queuePath;
    QStringList files;
    for (int i = 0; i < 5; ++i)
        files << makeFile(q, QString("f%1.gx").arg(i), 1600000000 + i * 10);
    rescanQueue(); // f4 f3 f2 f1 f0

    list->moveToQueueFront({files[0], files[2], files[1]});
    const QStringList expected{files[0], files[2], files[1], files[4], files[3]};
    EXPECT_EQ(list->queueList(), expected);
    EXPECT_EQ(rescanQueue(), expected);

    IntSpy changed(list, &PrintList::sig_printListChanged);
    list->addToQueue(files[3]);
    EXPECT_EQ(list->queueList().count(files[3]), 2); // no duplicate test
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0), 0);
    list->moveToQueueFront({files[3]});
    EXPECT_EQ(list->queueList().count(files[3]), 1);
    EXPECT_EQ(list->queueList().first(), files[3]);
}

TEST_F(PrintListTest, SwapsExchangeModificationTimes)
{
    const QString q = paths->queuePath;
    const QString a = makeFile(q, "a.gx", 1600000300);
    const QString b = makeFile(q, "b.gx", 1600000200);
    const QString c = makeFile(q, "c.gx", 1600000100);
    rescanQueue();
    list->moveQueueItemDown(0);           // b a c
    list->swapQueueItemWithFront(2);      // c a b
    list->moveQueueItemUp(2);             // c b a
    list->swapQueueItems(1, 1);           // nothing
    list->swapQueueItems(0, 7);           // out of range: nothing
    const QStringList expected{c, b, a};
    EXPECT_EQ(list->queueList(), expected);
    EXPECT_EQ(rescanQueue(), expected);
}

TEST_F(PrintListTest, RemovalByIndexAndByPath)
{
    const QString q = paths->queuePath;
    const QString a = makeFile(q, "a.gx", 1600000300);
    const QString b = makeFile(q, "b.gx", 1600000200);
    rescanQueue();
    IntSpy changed(list, &PrintList::sig_printListChanged);

    list->removeQueueItem(2); // == count: nothing at all
    EXPECT_EQ(changed.count(), 0);
    list->removeQueueItem(-1); // removes nothing, still announces -1
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0), -1);
    EXPECT_EQ(list->queueList().size(), 2);
    list->removeQueueItem(0);
    EXPECT_EQ(list->queueList(), QStringList{b});
    EXPECT_EQ(changed.count(), 2);
    list->removeQueueFile(a); // not listed any more: nothing
    list->removeQueueFile(b);
    EXPECT_TRUE(list->queueList().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(a)); // the lists never delete files

    EXPECT_EQ(list->requeueFile(a), -1);
    EXPECT_EQ(list->queueIndexOf(a), 0); // 0, not -1, when absent
    EXPECT_FALSE(list->queueContains(a));
}

TEST_F(PrintListTest, HistoryKeepsAHundredEntriesUntilTheNextScan)
{
    const QString h = paths->historyPath;
    QStringList files;
    for (int i = 0; i < 101; ++i) {
        files << makeFile(h, QString("h%1.gx").arg(i, 3, 10, QChar('0')), 1600000000 + i);
        list->addToHistory(files.last());
    }
    QStringList hist = list->historyList();
    ASSERT_EQ(hist.size(), 100);
    EXPECT_EQ(hist.first(), files[100]);
    EXPECT_FALSE(hist.contains(files[0]));

    list->addToHistory(files[50]); // listed: moved to the front, nothing dropped
    EXPECT_EQ(list->historyList().first(), files[50]);
    EXPECT_EQ(list->historyList().size(), 100);
    list->moveHistoryFileToFront(files[99]);
    EXPECT_EQ(list->historyList().first(), files[99]);
    list->moveHistoryFileToFront(files[0]); // not listed: nothing
    EXPECT_EQ(list->historyList().size(), 100);

    hist = rescanHistory();
    EXPECT_EQ(hist.size(), 101);
    EXPECT_EQ(hist.last(), files[0]);
    IntSpy changed(list, &PrintList::sig_printListChanged);
    list->removeHistoryItem(100);
    EXPECT_EQ(list->historyList().size(), 100);
    EXPECT_EQ(changed.count(), 1);
    list->clearHistory();
    EXPECT_TRUE(list->historyList().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(files[0]));
}

struct CopyCase {
    int task;
    bool toQueue;
};

TEST_F(PrintListTest, CopyTasksCopyAndQueueOnlyWhereTheyShould)
{
    const QString src = QString::fromStdString(sim.path("/media/usb0"));
    const QStringList sources{makeFile(src, "one.gx", 1600000000, "G1 X1\n"),
                              makeFile(src, "two.gcode", 1600000000, "G1 X2\n")};
    const QString other = QString::fromStdString(sim.path("/data/model"));
    const CopyCase cases[] = {
        {TaskThread::CopyFileToList, true},
        {TaskThread::CopyFileToList, false},
        {TaskThread::AddFileToList, false}, // task 11 queues whatever the folder
    };
    for (const CopyCase& c : cases) {
        while (!list->queueList().isEmpty())
            list->removeQueueItem(0);
        const QString target = c.toQueue ? paths->queuePath : other;
        TaskThread runner;
        IntSpy copied(&runner, &TaskThread::sig_copyFileToListResult);
        IntSpy added(&runner, &TaskThread::sig_addFileToListResult);
        runner.setFilePath(target);
        runner.setFileList(sources);
        runner.startTask(c.task);
        IntSpy& result = c.task == TaskThread::CopyFileToList ? copied : added;
        ASSERT_TRUE(spin([&] { return result.count() == 1; })) << c.task;
        runner.wait();
        EXPECT_EQ(result.at(0), 4);
        EXPECT_EQ(readFile((target + "/two.gcode").toStdString()), "G1 X2\n");
        const bool queued = c.toQueue || c.task == TaskThread::AddFileToList;
        EXPECT_EQ(list->queueList(),
                  queued ? QStringList({target + "/two.gcode", target + "/one.gx"}) : QStringList())
            << c.task << " " << c.toQueue;
    }
}

// A copy into the model store leaves a name another road is writing (a
// LAN upload, whole and waiting for its M29) to that road: the copy of that
// file is refused, the others are made, and the upload is saved as sent. The
// copy used to be made and reported done, and the M29 replaced it.
TEST_F(PrintListTest, ACopyLeavesANameAnotherRoadWritesAlone)
{
    const QString src = QString::fromStdString(sim.path("/media/usb0"));
    const QStringList sources{makeFile(src, "one.gx", 1600000000, "G1 X1\n"),
                              makeFile(src, "two.gcode", 1600000000, "G1 X2 ; the disk's\n")};
    const QString store = QString::fromStdString(sim.path("/data/model"));
    LanServer lan;
    ASSERT_TRUE(lan.started);
    const std::string upload = "G1 X7 ; the LAN's\n";
    LanClient up(lan.port);
    ASSERT_TRUE(lan.uploadAwaitingM29(up, "two.gcode", upload));
    TaskThread runner;
    IntSpy copied(&runner, &TaskThread::sig_copyFileToListResult);
    runner.setFilePath(store);
    runner.setFileList(sources);
    runner.startTask(TaskThread::CopyFileToList);
    ASSERT_TRUE(spin([&] { return copied.count() == 1; }));
    runner.wait();
    const std::string twoAfterCopy = readFile((store + "/two.gcode").toStdString());
    EXPECT_EQ(up.command("~M29\r\n"), LanServer::kSaved);
    EXPECT_EQ(copied.at(0), 5);
    EXPECT_EQ(twoAfterCopy, "") << "the copy took the name the LAN was writing";
    EXPECT_EQ(readFile((store + "/one.gx").toStdString()), "G1 X1\n");
    EXPECT_EQ(readFile((store + "/two.gcode").toStdString()), upload);
}

// A file a job has been started on is the job's until its history copy is
// made: a copy of that name from a USB disk is refused (the others are
// made), and the store's file stays the one the job prints. The copy used
// to replace it under the job.
TEST_F(PrintListTest, ACopyLeavesAFileAJobKeepsAlone)
{
    const QString src = QString::fromStdString(sim.path("/media/usb0"));
    const QStringList sources{makeFile(src, "one.gx", 1600000000, "G1 X1\n"),
                              makeFile(src, "two.gcode", 1600000000, "G1 X2 ; the disk's\n")};
    const QString store = QString::fromStdString(sim.path("/data/model"));
    const QString kept = makeFile(store, "two.gcode", 1600000000, "G1 X3 ; the job's\n");
    JobFileHold job;
    job.keep(kept);
    TaskThread runner;
    IntSpy copied(&runner, &TaskThread::sig_copyFileToListResult);
    runner.setFilePath(store);
    runner.setFileList(sources);
    runner.startTask(TaskThread::CopyFileToList);
    ASSERT_TRUE(spin([&] { return copied.count() == 1; }));
    runner.wait();
    EXPECT_EQ(copied.at(0), 5);
    EXPECT_EQ(readFile(kept.toStdString()), "G1 X3 ; the job's\n") << "the copy replaced the job's file";
    EXPECT_EQ(readFile((store + "/one.gx").toStdString()), "G1 X1\n");
    // A copy that reaches its rename while the job keeps the name leaves it
    // too, and once the job has its copy the name is free again.
    EXPECT_FALSE(copyFileReplace(sources.at(1), kept));
    EXPECT_EQ(readFile(kept.toStdString()), "G1 X3 ; the job's\n");
    EXPECT_EQ(QDir(store).entryList({".*.part"}, QDir::Files | QDir::Hidden), QStringList());
    job.release();
    EXPECT_TRUE(copyFileReplace(sources.at(1), kept));
    EXPECT_EQ(readFile(kept.toStdString()), "G1 X2 ; the disk's\n");
}

TEST_F(PrintListTest, CopyTasksRefuseWithoutLosingFiles)
{
    const QString q = paths->queuePath;
    const QString inQueue = makeFile(q, "self.gx", 1600000000, "G1 X9\n");
    struct Case {
        QString target;
        QStringList sources;
        bool quit;
        int expected;
    } cases[] = {
        {"", {inQueue}, false, 5},          // no target folder
        {q, {}, false, 4},                  // nothing to copy
        {q, {inQueue}, true, 5},            // stopped before it started
        {q, {inQueue}, false, 5},           // a file onto itself
    };
    for (const Case& c : cases) {
        for (int task : {int(TaskThread::CopyFileToList), int(TaskThread::AddFileToList)}) {
            TaskThread runner;
            IntSpy copied(&runner, &TaskThread::sig_copyFileToListResult);
            IntSpy added(&runner, &TaskThread::sig_addFileToListResult);
            runner.setFilePath(c.target);
            runner.setFileList(c.sources);
            runner.setCopyQuit(c.quit);
            runner.startTask(task);
            runner.wait();
            IntSpy& result = task == TaskThread::CopyFileToList ? copied : added;
            ASSERT_TRUE(spin([&] { return result.count() == 1; }));
            EXPECT_EQ(result.at(0), c.expected) << task;
            EXPECT_EQ(readFile(inQueue.toStdString()), "G1 X9\n");
        }
    }
}

} // namespace
