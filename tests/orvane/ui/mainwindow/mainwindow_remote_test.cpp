// The main window as the sink of remote commands and printer events: remote
// print requests, the LAN client and upload watchdogs, USB disks, serial-link
// trouble, the popups it holds, the end of a print, shutdown, update offers
// and the cloud states. Timers run at test intervals.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <algorithm>
#include <cstdio>

#include "CheckUpdate.h"
#include "GraphicsScene.h"
#include "GxFixture.h"
#include "MainWindowKit.h"
#include "MainWidget.h"
#include "PowerSavingModeFile.h"
#include "PrintList.h"
#include "Printer.h"
#include "SystemManager.h"
#include "WindowTapKit.h"
#include "WindowTouch.h"
#include "WorkGate.h"

namespace ORVANE_TEST_UNIT {

Printer* printer()
{
    return qmsdk::Singleton<Printer>::instance();
}

PopupManager* popups()
{
    return qmsdk::Singleton<PopupManager>::instance();
}

// Records the answers that reach requesters through the popup service.
struct AnswerSink {
    AnswerSink()
    {
        connection = QObject::connect(popups(), &PopupManager::sig_popupClose,
                                      [this](PopupCloseType type, int, QString) { answers.push_back(int(type)); });
    }
    ~AnswerSink() { QObject::disconnect(connection); }
    std::vector<int> answers;
    QMetaObject::Connection connection;
};

// The record of a job cut by a power failure at the given line, with the
// resume switch on and the configuration a cut job leaves: the started
// window asks whether to continue it.
void writeCutJobRecord(StartedWindow& s, const char* line)
{
    s.cfg->PowerOff = true;
    s.cfg->PrintingPowerOff = true;
    s.cfg->FileName = QStringLiteral("/data/model/history/cube.gx");
    QDir().mkpath(QString::fromStdString(s.root.path("/data/model/history")));
    writeFile(s.root.path("/data/model/history/cube.gx"), jobOfPrintLines(120));
    writeFile(s.root.path("/data/PowerOff"), std::string("PowerFlag:ON\r\nLineNum:") + line +
                                                 "\r\nFileName:/data/model/history/cube.gx\r\nTempRight:210\r\n"
                                                 "TempPlat:60\r\nSpeed:100\r\n");
}

// A model the print screen takes (a sliced .gx that names its nozzle
// temperature): a screen opened on one it refuses goes a moment after it
// showed, before a slow process looks.
void putPrintable(StartedWindow& s, const std::string& fixedPath)
{
    const QString path = QString::fromStdString(s.root.path(fixedPath));
    QDir().mkpath(QFileInfo(path).path());
    writeFile(path.toStdString(), gxfixture::gxFile(gxfixture::slicedGcode("PLA", 30, 0), 1800, 900).toStdString());
}

// ---------------------------------------------------------------------------
// Remote print commands

TEST(MainWindowRemote, PrintRequestWhileIdleOpensThePrintScreenOverTheBuildMenu)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    putPrintable(s, "/data/model/cube.gx");
    s.start();
    s.window->slot_widgetChanged(WIDGET_SETTING, QString());
    s.window->slot_widgetChanged(WIDGET_ABOUT, QString());
    emit s.services.listener->sig_printFile(QStringLiteral("/data/model/cube.gx"));
    drain();
    EXPECT_EQ(stackTypes(*s.window), (std::vector<int>{1, 0}));
    auto* screen = dynamic_cast<MainWidget*>(s.window->currentWidget());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->fileName(), QStringLiteral("/data/model/cube.gx"));
    EXPECT_FALSE(printer()->printEnded());
    EXPECT_NE(s.log().find("slot_printFile-->fileName = /data/model/cube.gx"), std::string::npos);
}

TEST(MainWindowRemote, PrintRequestWhileBusyIsDropped)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    s.window->slot_widgetChanged(WIDGET_SETTING, QString());
    printer()->setStatus(10);
    emit s.services.cloud->sig_cloudstartprint(QStringLiteral("/data/model/cube.gx"));
    emit s.services.polar->sig_cloudstartprint(QStringLiteral("/data/model/cube.gx"));
    drain();
    EXPECT_EQ(stackTypes(*s.window), (std::vector<int>{1, 11}));
    EXPECT_TRUE(printer()->printEnded());
}

// While the power-loss question waits, the printer is not free: a remote job
// (LAN or either cloud) is refused as busy and the record the answer needs
// stays as it was. Once the question is answered the next request starts.
TEST(MainWindowRemote, PrintRequestWhileThePowerLossQuestionIsOpenIsRefused)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    writeCutJobRecord(s, "12");
    putPrintable(s, "/data/model/other.gx");
    s.start();
    ASSERT_TRUE(s.window->resumeQuestionOpen());
    QPointer<PopupItem> question = s.window->currentPopup();
    ASSERT_TRUE(question);
    emit s.services.listener->sig_printFile(QStringLiteral("/data/model/other.gx"));
    emit s.services.cloud->sig_cloudstartprint(QStringLiteral("/data/model/other.gx"));
    emit s.services.polar->sig_cloudstartprint(QStringLiteral("/data/model/other.gx"));
    drain();
    EXPECT_EQ(stackTypes(*s.window), std::vector<int>{1});
    EXPECT_EQ(dynamic_cast<MainWidget*>(s.window->currentWidget()), nullptr);
    EXPECT_TRUE(s.window->resumeQuestionOpen());
    EXPECT_EQ(s.window->currentPopup(), question.data());
    EXPECT_NE(readFile(s.root.path("/data/PowerOff")).find("PowerFlag:ON"), std::string::npos);
    EXPECT_NE(s.log().find("printer is busy"), std::string::npos);

    emit question->rightButton()->clicked(); // "No"
    drain();
    ASSERT_FALSE(s.window->resumeQuestionOpen());
    emit s.services.listener->sig_printFile(QStringLiteral("/data/model/other.gx"));
    drain();
    auto* screen = dynamic_cast<MainWidget*>(s.window->currentWidget());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->fileName(), QStringLiteral("/data/model/other.gx"));
}

// The power-loss question belongs to the operator: news that clears the
// screen (the power key's question and its Cancel, a cloud download error, a
// recovered serial link) leaves it open with its answer, and the gate shut,
// until it is answered. One case per process (the root is read once).
struct ScreenClearingNews {
    const char* name;
    void (*news)(StartedWindow&);
};

const ScreenClearingNews kScreenClearingNews[] = {
    {"PowerKeyThenCancel",
     [](StartedWindow& s) {
         emit printer()->sig_printerShutDownStatus();
         drain();
         ASSERT_TRUE(s.window->shutdownQuestionOpen());
         ASSERT_NE(s.window->currentPopup(), nullptr);
         emit s.window->currentPopup()->rightButton()->clicked();
         ASSERT_TRUE(s.waitForBoard("CX M130"));
     }},
    {"CloudDownloadError",
     [](StartedWindow& s) {
         emit s.services.cloud->sig_cloudDownloadErrorDialogShow(QString(), QStringLiteral("Fail to download model"));
     }},
    {"SerialLinkRecovered", [](StartedWindow&) { emit printer()->sig_printerSerailAbort(0, false); }},
    // A finger held five seconds closes news and progress, never a question.
    {"FiveSecondHold",
     [](StartedWindow& s) {
         s.window->slot_mousePress(500, 300);
         ASSERT_TRUE(settle([&] { return s.log().find("the hold leaves a question open") != std::string::npos; }));
         s.window->slot_mouseRelease(500, 300);
     }},
};

class PowerLossQuestion : public ::testing::TestWithParam<int> {};

TEST_P(PowerLossQuestion, StaysUntilAnswered)
{
    const ScreenClearingNews& row = kScreenClearingNews[GetParam()];
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    writeCutJobRecord(s, "12");
    s.start();
    QPointer<PopupItem> question = s.window->currentPopup();
    ASSERT_TRUE(question);
    row.news(s);
    drain();
    ASSERT_TRUE(question) << "closed without an answer";
    EXPECT_TRUE(question->isVisible());
    WindowTouch(s.window->scene()).saveRender(QStringLiteral("resume_question_after_") + row.name);
    EXPECT_TRUE(s.window->resumeQuestionOpen());
    EXPECT_FALSE(WorkGate::mayStart());
    // Nothing answered it: the record is the cut job's still.
    EXPECT_NE(readFile(s.root.path("/data/PowerOff")).find("PowerFlag:ON\r\nLineNum:12\r\n"), std::string::npos);
    emit question->rightButton()->clicked(); // "No"
    drain();
    EXPECT_TRUE(question.isNull());
    EXPECT_FALSE(s.window->resumeQuestionOpen());
    EXPECT_TRUE(WorkGate::mayStart());
}

INSTANTIATE_TEST_SUITE_P(MainWindowRemote, PowerLossQuestion, ::testing::Range(0, 4),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(kScreenClearingNews[info.param].name);
                         });

// The question's own "Yes" asks the gate like every other road; refused, it
// says why, and the record stays for a later resume.
TEST(MainWindowRemote, YesToThePowerLossQuestionRefusedByTheGateSaysBusy)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    writeCutJobRecord(s, "12");
    s.start();
    QPointer<PopupItem> question = s.window->currentPopup();
    ASSERT_TRUE(question);
    printer()->setStatus(10); // a machine screen holds the printer
    emit question->leftButton()->clicked(); // "Yes"
    drain();
    ASSERT_NE(s.window->currentPopup(), nullptr);
    EXPECT_EQ(s.window->currentPopup()->text(), QStringLiteral("printer is busy"));
    WindowTouch(s.window->scene()).saveRender("resume_yes_refused_busy");
    EXPECT_EQ(dynamic_cast<MainWidget*>(s.window->currentWidget()), nullptr);
    EXPECT_NE(readFile(s.root.path("/data/PowerOff")).find("PowerFlag:ON"), std::string::npos);
    s.window->slot_closePopTimeOut();
    printer()->setStatus(1);
    drain();
}

TEST(MainWindowRemote, PauseContinueAbortWithoutAPrintScreenDoNothing)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    printer()->setStatus(4);
    emit s.services.listener->sig_printPause();
    emit s.services.listener->sig_printContinue();
    emit s.services.listener->sig_printAbort();
    drain();
    EXPECT_EQ(stackTypes(*s.window), std::vector<int>{1});
}

// ---------------------------------------------------------------------------
// LAN client watchdog

TEST(MainWindowWatchdog, ClientSilentForTenChecksIsDropped)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    MainWindow& w = *s.window;
    emit s.services.listener->sig_connect();
    ASSERT_EQ(s.services.network.multicast, std::vector<int>{0});
    ASSERT_TRUE(w.heartbeatTimer()->isActive());
    w.heartbeatTimer()->stop(); // checks are run by hand below

    // A heartbeat between checks keeps the client, however long it runs.
    for (int i = 0; i < 30; ++i) {
        emit s.services.listener->sig_heatBeat();
        w.slot_checkHeartBeat();
    }
    EXPECT_EQ(s.services.network.multicast, std::vector<int>{0});
    // Nine silent checks after the last change: still there.
    for (int i = 0; i < 9; ++i)
        w.slot_checkHeartBeat();
    EXPECT_EQ(s.services.network.multicast, std::vector<int>{0});
    // The tenth drops it.
    w.slot_checkHeartBeat();
    EXPECT_EQ(s.services.network.multicast, (std::vector<int>{0, 1}));
    EXPECT_FALSE(w.heartbeatTimer()->isActive());
    EXPECT_NE(s.log().find("connection time out"), std::string::npos);
}

TEST(MainWindowWatchdog, TheTimerDropsASilentClient)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    emit s.services.listener->sig_connect();
    EXPECT_TRUE(settle([&] { return s.services.network.multicast.size() == 2; }));
    EXPECT_EQ(s.services.network.multicast, (std::vector<int>{0, 1}));
}

TEST(MainWindowWatchdog, DisconnectStopsTheCheck)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    emit s.services.listener->sig_connect();
    emit s.services.listener->sig_disconnect();
    EXPECT_EQ(s.services.network.multicast, (std::vector<int>{0, 1}));
    EXPECT_FALSE(s.window->heartbeatTimer()->isActive());
}

// ---------------------------------------------------------------------------
// LAN upload

struct Upload {
    explicit Upload(StartedWindow& s) : s(s), w(*s.window)
    {
        partial = s.root.path("/data/model/part.gx");
        writeFile(partial, "G1 X1\n");
        printer()->setTransferFileName(QString::fromStdString(partial));
    }
    void start()
    {
        emit s.services.listener->sig_fileTransferStarted();
        w.uploadTimer()->stop(); // checks are run by hand
    }
    void progress(int64_t now, int64_t size) { emit s.services.listener->sig_fileTransferProcessUpdated(now, size); }
    void checks(int n)
    {
        for (int i = 0; i < n; ++i)
            w.slot_checkSendFile();
    }
    bool ended() const { return s.services.server->state() == 0; }

    StartedWindow& s;
    MainWindow& w;
    std::string partial;
};

TEST(MainWindowWatchdog, UploadShowsItsProgress)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    Upload up(s);
    up.start();
    EXPECT_EQ(s.services.server->state(), 1);
    PopupItem* popup = s.window->currentPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->title(), QStringLiteral("File transferring"));
    EXPECT_EQ(popup->text(), QStringLiteral("Transferring file, Please waiting..."));
    up.progress(0, 0);
    EXPECT_EQ(popup->text(), QStringLiteral("Transferring file (0%), Please waiting..."));
    up.progress(999, 1000);
    EXPECT_EQ(popup->text(), QStringLiteral("Transferring file (99%), Please waiting..."));
    up.progress(1000, 1000);
    up.checks(1);
    emit s.services.listener->sig_fileTransferEnded();
    drain();
    EXPECT_TRUE(up.ended());
    EXPECT_EQ(s.window->currentPopup(), nullptr);
    // The maker cloud hears of the upload from the listener, which told it
    // of the upload's start: the window's popup may end before the upload.
    EXPECT_EQ(s.services.network.cloudReports, QStringList());
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(up.partial)));
}

TEST(MainWindowWatchdog, UploadStalledForThirteenChecksIsAbandonedAndItsFileRemoved)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    Upload up(s);
    up.start();
    up.progress(100, 1000);
    up.checks(1);
    // Progress every twelfth check keeps it.
    for (int round = 1; round <= 3; ++round) {
        up.checks(11);
        up.progress(100 + round, 1000);
        up.checks(1);
        EXPECT_FALSE(up.ended());
    }
    up.checks(12);
    EXPECT_FALSE(up.ended());
    up.checks(1);
    EXPECT_TRUE(up.ended());
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(up.partial)));
    EXPECT_NE(s.log().find("send file time out"), std::string::npos);
}

// A whole file whose M29 does not come loses its popup after as many checks
// as a stall, but is not deleted: its sender may still finish it.
TEST(MainWindowWatchdog, AWholeUploadWithoutItsM29LosesItsPopupAndKeepsItsFile)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    Upload up(s);
    up.start();
    up.progress(1000, 1000);
    up.checks(1);
    up.checks(12);
    EXPECT_FALSE(up.ended());
    EXPECT_NE(s.window->currentPopup(), nullptr);
    up.checks(1);
    EXPECT_TRUE(up.ended());
    EXPECT_EQ(s.window->currentPopup(), nullptr);
    EXPECT_EQ(popups()->popupCount(), 0);
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(up.partial)));
    EXPECT_NE(s.log().find("send file time out"), std::string::npos);
}

// Each upload starts from zero: the figures of a finished upload neither end
// the next one's check at once nor count as its progress.
TEST(MainWindowWatchdog, AnUploadAfterACompleteOneIsStillWatched)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    Upload up(s);
    up.start();
    up.progress(1000, 1000);
    up.checks(1);
    emit s.services.listener->sig_fileTransferEnded();
    drain();

    up.start();
    up.checks(1);
    EXPECT_TRUE(s.window->uploadTimer() != nullptr);
    EXPECT_FALSE(up.ended()); // not taken for complete
    up.checks(12);
    EXPECT_TRUE(up.ended()); // silent from its start: abandoned
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(up.partial)));
}

// Every file error shows in the one "File Error" popup: a burst of bad
// requests leaves a single popup, its "Ok" deletes it, and no hidden popup
// is left for a later "close the newest popup" to take instead of its own.
TEST(MainWindowWatchdog, FileErrorsShareOnePopupThatGoesWhenClosed)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    for (int i = 0; i < 3000; ++i)
        emit s.services.listener->sig_fileError(1);
    EXPECT_EQ(popups()->popupCount(), 1);
    QPointer<PopupItem> error = popups()->newestPopup();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->title(), QStringLiteral("Error"));
    EXPECT_EQ(error->text(), QStringLiteral("File Error"));
    EXPECT_EQ(error->scene(), static_cast<QGraphicsScene*>(s.window->scene()));
    emit s.services.listener->sig_fileError(0);
    EXPECT_EQ(popups()->popupCount(), 1);
    EXPECT_EQ(error->text(),
              QStringLiteral("Insufficient memory space, please delete some models, pictures and other files"));
    EXPECT_EQ(s.window->currentPopup(), nullptr); // not held by the window
    emit error->leftButton()->clicked();
    drain();
    EXPECT_TRUE(error.isNull());
    EXPECT_EQ(popups()->popupCount(), 0);

    // A later wait note is the newest popup, and closing the newest closes it.
    emit s.services.listener->sig_fileError(1);
    ASSERT_NE(popups()->newestPopup(), nullptr);
    emit popups()->newestPopup()->leftButton()->clicked();
    drain();
    popups()->popupToMainWindow(POPUP_NOTE, QStringLiteral("Wifi Connect"), QStringLiteral("Connecting,please wait"));
    QPointer<PopupItem> wait = s.window->currentPopup();
    ASSERT_TRUE(wait);
    popups()->deletePopupItem();
    drain();
    EXPECT_TRUE(wait.isNull());
    EXPECT_EQ(popups()->popupCount(), 0);
}

// ---------------------------------------------------------------------------
// USB disks

TEST(MainWindowUsb, DiskUpAndDownRegisterIt)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    SystemManager* sys = qmsdk::Singleton<SystemManager>::instance();
    emit s.services.network.sig_printerUsbUp(QStringLiteral("sda1"), QStringLiteral("/media"));
    EXPECT_EQ(sys->usbPaths(), QStringList{"/media"});
    EXPECT_EQ(s.window->usbDevicePath(), QStringLiteral("/dev/sda1"));
    EXPECT_TRUE(s.window->usbTimer()->isActive());
    EXPECT_NE(s.log().find("USB disk (/dev/sda1) added mountdir = /media"), std::string::npos);
    emit s.services.network.sig_printerUsbDown(QStringLiteral("sda1"));
    EXPECT_TRUE(sys->usbPaths().isEmpty());
    EXPECT_FALSE(s.window->usbTimer()->isActive());
}

// A disk that could not be mounted is logged as that, not as a removal of
// a nameless disk.
TEST(MainWindowUsb, AFailedMountIsLoggedAsSuch)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    emit s.services.network.sig_printeUsbError();
    EXPECT_FALSE(s.window->usbTimer()->isActive());
    EXPECT_NE(s.log().find("USB disk could not be mounted"), std::string::npos);
    EXPECT_EQ(s.log().find("USB disk () removed"), std::string::npos);
    // A removal names its disk.
    emit s.services.network.sig_printerUsbUp(QStringLiteral("sda1"), QStringLiteral("/media"));
    emit s.services.network.sig_printerUsbDown(QStringLiteral("sda1"));
    EXPECT_NE(s.log().find("USB disk (/dev/sda1) removed"), std::string::npos);
}

TEST(MainWindowUsb, TheCheckForgetsADiskWhoseDeviceIsGone)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    SystemManager* sys = qmsdk::Singleton<SystemManager>::instance();
    writeFile(s.root.path("/dev/sdb1"), "");
    emit s.services.network.sig_printerUsbUp(QStringLiteral("sdb1"), QStringLiteral("/media"));
    s.window->slot_timerOut();
    EXPECT_EQ(sys->usbPaths(), QStringList{"/media"});
    std::remove(s.root.path("/dev/sdb1").c_str());
    EXPECT_TRUE(settle([&] { return sys->usbPaths().isEmpty(); }));
    EXPECT_FALSE(s.window->usbTimer()->isActive());
}

// ---------------------------------------------------------------------------
// Serial-link trouble and heaters

TEST(MainWindowSerial, NoAnswerWarnsOnceAndStartsTheFirmwareRestoreOfTheNewestPackage)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    QDir().mkpath(QString::fromStdString(s.root.path("/opt/control/2.1.3")));
    QDir().mkpath(QString::fromStdString(s.root.path("/opt/control/2.10.0")));
    s.start();
    // As the link reports it: through the hub, where the board's health is watched.
    printer()->slot_serialAbort(1, true);
    PopupItem* popup = s.window->currentPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->text(), QStringLiteral("Serial Abnormal. Recovering..."));
    EXPECT_TRUE(printer()->serialAbnormal());
    EXPECT_EQ(s.services.updateControl.controlVer(), QStringLiteral("2.10.0"));
    // The link is back: the warnings go.
    printer()->slot_serialAbort(1, false);
    drain();
    EXPECT_EQ(s.window->currentPopup(), nullptr);
    EXPECT_EQ(popups()->popupCount(), 0);
}

namespace {

// A re-open that gave up (the link's report (0, false)) is a lost link, not
// a recovery: the window says so and keeps saying it; a running job holds
// (it is not aborted here), until the board is declared gone (no answers
// within the silence limit), which ends the job the board-lost way.
TEST(MainWindowSerial, LinkThatCannotBeReopenedIsLostNotRecovered)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    printer()->setStatus(4);
    // The board is unplugged: no answer tells the hub that it is back.
    ASSERT_EQ(s.board.control("link down"), "ok");
    // The link's reader has met the missing port: every answer it read
    // before has been handed on.
    ASSERT_TRUE(settle([&] { return s.log().find("sendData error!") != std::string::npos; }));
    drain();
    printer()->slot_serialAbort(0, false);
    drain();
    ASSERT_NE(s.window->currentPopup(), nullptr);
    EXPECT_EQ(s.window->currentPopup()->text(), QStringLiteral("Board link lost. The print waits for it."));
    EXPECT_EQ(printer()->boardLoss(), Printer::BoardLinkLost);
    EXPECT_FALSE(printer()->abortFlag());
    WindowTaps(*s.window).saveRender(QStringLiteral("mainwindow_board_link_lost"));
    printer()->slot_serialAbort(1, true);
    drain();
    EXPECT_TRUE(printer()->abortFlag());
    EXPECT_TRUE(printer()->jobLostBoard());
    // The board's state, under the news that the print was stopped (which
    // stays once the board is back).
    ASSERT_NE(s.window->currentPopup(), nullptr);
    EXPECT_EQ(s.window->currentPopup()->text(),
              QStringLiteral("The motion board stopped answering. The print was stopped."));
    int recovering = 0;
    for (QGraphicsItem* item : s.window->scene()->items())
        if (auto* p = dynamic_cast<PopupItem*>(item))
            recovering += p->text() == QStringLiteral("Serial Abnormal. Recovering...");
    EXPECT_EQ(recovering, 1);
}

// A board that ends the job: one that restarted by itself, and one whose
// last line after a lost link does not tell what it has. The window says the
// print was stopped.
struct StoppedCase {
    const char* name;
    int why;
    const char* text;
    const char* render;
};

const StoppedCase kStoppedCases[] = {
    {"Restarted", Printer::BoardRestarted, "The motion board restarted. The print was stopped.",
     "mainwindow_board_restarted"},
    {"Unsure", Printer::BoardUnsure,
     "The board link was lost and it cannot be told which line the board ran last. The print was stopped.",
     "mainwindow_board_unsure"},
};

void PrintTo(const StoppedCase& c, std::ostream* os) { *os << c.name; }

class BoardStopsThePrint : public ::testing::TestWithParam<StoppedCase> {};

TEST_P(BoardStopsThePrint, IsShownAsStoppingThePrint)
{
    const StoppedCase& c = GetParam();
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    printer()->setStatus(4);
    printer()->reportBoardLost(c.why);
    drain();
    ASSERT_NE(s.window->currentPopup(), nullptr);
    EXPECT_EQ(s.window->currentPopup()->text(), QString::fromUtf8(c.text));
    EXPECT_TRUE(printer()->abortFlag());
    EXPECT_TRUE(printer()->jobLostBoard());
    WindowTaps(*s.window).saveRender(QString::fromUtf8(c.render));
}

INSTANTIATE_TEST_SUITE_P(MainWindowSerial, BoardStopsThePrint, ::testing::ValuesIn(kStoppedCases),
                         [](const ::testing::TestParamInfo<StoppedCase>& i) { return std::string(i.param.name); });

} // namespace

// A preheat's own end names the heater and is told as the normal end it
// is, not as a fault.
TEST(MainWindowSerial, HeaterTimeOutNamesTheHeater)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    emit printer()->sig_printerPreheatingTimeOut(2);
    ASSERT_NE(s.window->currentPopup(), nullptr);
    EXPECT_EQ(s.window->currentPopup()->text(), QStringLiteral("The platform's preheating time is over: its heater is off."));
    EXPECT_EQ(s.window->currentPopup()->title(), QStringLiteral("Tip"));
}

// ---------------------------------------------------------------------------
// The window's popups

TEST(MainWindowPopups, ARequestWhileOneIsOpenKeepsItsTitle)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    popups()->popupToMainWindow(POPUP_MESSAGE, QStringLiteral("First"), QStringLiteral("one"));
    PopupItem* popup = s.window->currentPopup();
    ASSERT_NE(popup, nullptr);
    popups()->popupToMainWindow(POPUP_QUESTION, QStringLiteral("Second"), QStringLiteral("two"));
    EXPECT_EQ(s.window->currentPopup(), popup);
    EXPECT_EQ(popup->title(), QStringLiteral("First"));
    EXPECT_EQ(popup->text(), QStringLiteral("two"));
    EXPECT_EQ(popup->popupType(), POPUP_QUESTION);
    AnswerSink sink;
    emit popup->leftButton()->clicked();
    drain();
    EXPECT_EQ(sink.answers, std::vector<int>{1});
    EXPECT_EQ(s.window->currentPopup(), nullptr);
    EXPECT_EQ(popups()->popupCount(), 0);
}

// A screen clears the popups while the window holds one, and asks for a new
// one at once: the new request gets a popup that stays, not the cleared one.
TEST(MainWindowPopups, AClearedPopupIsNeverUsedAgain)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    popups()->popupToMainWindow(POPUP_MESSAGE, QStringLiteral("Old"), QStringLiteral("old"));
    QPointer<PopupItem> old = s.window->currentPopup();
    ASSERT_TRUE(old);
    popups()->clearPopups();
    popups()->popupToMainWindow(POPUP_MESSAGE, QStringLiteral("New"), QStringLiteral("new"));
    drain();
    EXPECT_TRUE(old.isNull());
    PopupItem* now = s.window->currentPopup();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->title(), QStringLiteral("New"));
    EXPECT_EQ(now->text(), QStringLiteral("new"));
    EXPECT_TRUE(now->isVisible());
    EXPECT_EQ(popups()->popupCount(), 1);
}

// A message asked for while the power-loss question waits gets a popup of
// its own: its "Ok" leaves the record alone, and the question, still open
// below it, still answers.
TEST(MainWindowPopups, AMessageNeverTakesOverAHeldQuestion)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    writeCutJobRecord(s, "120");
    s.start();
    ASSERT_TRUE(s.window->resumeQuestionOpen());
    QPointer<PopupItem> question = s.window->currentPopup();
    ASSERT_TRUE(question);
    popups()->popupToMainWindow(POPUP_MESSAGE, QStringLiteral("Warning"), QStringLiteral("printer is busy"));
    PopupItem* message = s.window->currentPopup();
    ASSERT_NE(message, nullptr);
    ASSERT_NE(message, question.data());
    EXPECT_EQ(question->text(), QStringLiteral("Power failure during last build! Do you want to continue printing?"));
    emit message->leftButton()->clicked(); // "Ok" of the message
    drain();
    EXPECT_NE(readFile(s.root.path("/data/PowerOff")).find("PowerFlag:ON"), std::string::npos);
    EXPECT_TRUE(s.window->resumeQuestionOpen());
    EXPECT_EQ(s.log().find("slot_sureToPrintContinue"), std::string::npos);
    ASSERT_TRUE(question);
    emit question->rightButton()->clicked(); // "No": the record goes
    drain();
    EXPECT_FALSE(s.window->resumeQuestionOpen());
    EXPECT_EQ(readFile(s.root.path("/data/PowerOff")).find("PowerFlag:ON"), std::string::npos);
    EXPECT_EQ(popups()->popupCount(), 0);
}

// A screen's own popup has come above the held question when the next
// request arrives: the question must keep its answer slot.
TEST(MainWindowPopups, AHeldQuestionBelowAnotherPopupStillAnswers)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    writeCutJobRecord(s, "120");
    s.start();
    QPointer<PopupItem> question = s.window->currentPopup();
    ASSERT_TRUE(question);
    popups()->createPopup(POPUP_MESSAGE, QStringLiteral("Screen"), QStringLiteral("its own"), nullptr);
    popups()->popupToMainWindow(POPUP_NOTE, QString(), QStringLiteral("a note"));
    drain();
    ASSERT_TRUE(question);
    emit question->rightButton()->clicked();
    drain();
    EXPECT_NE(s.log().find("slot_sureToPrintContinue"), std::string::npos);
    EXPECT_FALSE(s.window->resumeQuestionOpen());
    EXPECT_EQ(readFile(s.root.path("/data/PowerOff")).find("PowerFlag:ON"), std::string::npos);
}

// A screen's result shown while no popup is open gets a popup in the scene,
// which its "Ok" closes and deletes: never one outside the scene that only
// sits on the popup stack.
TEST(MainWindowPopups, AResultShownWithNoPopupOpenIsPlacedAndGoesWhenClosed)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    ASSERT_EQ(popups()->popupCount(), 0);
    QPointer<PopupItem> shown = popups()->showPopup(POPUP_MESSAGE, QString(), QStringLiteral("Success!"));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->scene(), static_cast<QGraphicsScene*>(s.window->scene()));
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->text(), QStringLiteral("Success!"));
    emit shown->leftButton()->clicked();
    drain();
    EXPECT_TRUE(shown.isNull());
    EXPECT_EQ(popups()->popupCount(), 0);
}

TEST(MainWindowPopups, HoldingFiveSecondsAnswersTheNewestPopupWithTwo)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    AnswerSink sink;
    popups()->popupToMainWindow(POPUP_NOTE, QString(), QStringLiteral("note"));
    s.window->slot_mousePress(500, 300);
    EXPECT_TRUE(settle([&] { return !sink.answers.empty(); }));
    EXPECT_EQ(sink.answers, std::vector<int>{2});
    drain();
    EXPECT_EQ(s.window->currentPopup(), nullptr);
    EXPECT_EQ(popups()->popupCount(), 0);
    // A press released in time answers nothing; without any popup the
    // hold still answers 2.
    s.window->slot_mousePress(500, 300);
    s.window->slot_mouseRelease(500, 300);
    drain();
    EXPECT_EQ(sink.answers.size(), 1u);
    s.window->slot_closePopTimeOut();
    EXPECT_EQ(sink.answers, (std::vector<int>{2, 2}));
}

// ---------------------------------------------------------------------------
// Power key

TEST(MainWindowShutdown, PowerKeyWhileIdleAsksAndYesPowersOff)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    ASSERT_EQ(s.board.control("power-key").rfind("ok", 0), 0u);
    ASSERT_TRUE(settle([&] { return s.window->shutdownQuestionOpen(); }));
    PopupItem* popup = s.window->currentPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->text(), QStringLiteral("Sure to shou down?"));
    emit popup->leftButton()->clicked();
    EXPECT_TRUE(s.waitForBoard("CX M129"));
    EXPECT_FALSE(s.window->shutdownQuestionOpen());
}

TEST(MainWindowShutdown, PowerKeyWhilePrintingIsRefused)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    printer()->setStatus(4);
    emit printer()->sig_printerShutDownStatus();
    emit printer()->sig_printerShutDownStatus(); // asked once only
    EXPECT_TRUE(s.waitForBoard("CX M130"));
    ASSERT_NE(s.window->currentPopup(), nullptr);
    EXPECT_EQ(s.window->currentPopup()->text(), QStringLiteral("Printer is printing, please stop!"));
    emit s.window->currentPopup()->leftButton()->clicked();
    drain();
    EXPECT_FALSE(s.window->shutdownQuestionOpen());
    // The answer's M130 reaches the board's transcript a moment later.
    auto refusals = [&] {
        int n = 0;
        for (const std::string& l : boardCommands(s.board))
            n += l == "CX M130";
        return n;
    };
    settle([&] { return refusals() >= 2; });
    drain();
    EXPECT_EQ(refusals(), 2); // at the request and at the answer
}

// A held finger leaves the power-key question open (only its answer closes
// it); its "No" reaches the board, and the question can be asked again once
// the program has had the board's report of the key released (a report made
// before the answer reached it asks nothing).
TEST(MainWindowShutdown, OnlyTheAnswerEndsThePowerKeyQuestion)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    emit printer()->sig_printerShutDownStatus();
    ASSERT_TRUE(s.window->shutdownQuestionOpen());
    QPointer<PopupItem> question = s.window->currentPopup();
    ASSERT_TRUE(question);
    s.window->slot_mousePress(10, 10);
    ASSERT_TRUE(settle([&] { return s.log().find("the hold leaves a question open") != std::string::npos; }));
    s.window->slot_mouseRelease(10, 10);
    drain();
    ASSERT_TRUE(question);
    EXPECT_TRUE(s.window->shutdownQuestionOpen());
    const std::vector<std::string> held = boardCommands(s.board);
    EXPECT_EQ(std::count(held.begin(), held.end(), std::string("CX M130")), 0);
    // The released reports the window has had since the answer: the board's
    // transcript shows what it was asked, not what the program has read back
    // (on a loaded machine the answer to the last M128 may still be on its
    // way). Counted after the window's own slot, connected before.
    int released = 0;
    QObject::connect(printer(), &Printer::sig_printerShutDownCleared, s.window.get(), [&] { ++released; });
    emit question->rightButton()->clicked(); // "No"
    EXPECT_TRUE(s.waitForBoard("CX M130"));
    drain();
    EXPECT_FALSE(s.window->shutdownQuestionOpen());
    EXPECT_EQ(s.window->currentPopup(), nullptr);
    ASSERT_TRUE(settle([&] {
        const std::vector<std::string> t = s.board.transcript();
        const auto at = std::find(t.begin(), t.end(), std::string("CX M130"));
        return at != t.end() && std::count(at, t.end(), std::string("CX M128")) >= 2;
    }));
    const int releasedBefore = released;
    ASSERT_TRUE(settle([&] { return released > releasedBefore; }));
    emit printer()->sig_printerShutDownStatus();
    EXPECT_TRUE(s.window->shutdownQuestionOpen());
}

// ---------------------------------------------------------------------------
// End of a print

TEST(MainWindowPrintEnd, FinishedAsksToContinueAndRunsTheAirFilterForItsTime)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.cfg->AirFilter = true;
    s.start();
    emit printer()->sig_printerPrintEnd(0, 3720);
    QPointer<PopupItem> popup = s.window->currentPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->popupType(), POPUP_QUESTION);
    EXPECT_TRUE(popup->text().startsWith(QStringLiteral("Printing finished, time used")));
    EXPECT_TRUE(popup->text().endsWith(QStringLiteral("\nContinue printing or not?")));
    EXPECT_TRUE(s.waitForBoard("CX M42"));
    EXPECT_TRUE(s.waitForBoard("CX M43")); // after the air-filter time

    // "Yes": which job next; with an empty queue "Next" is disabled.
    emit popup->leftButton()->clicked();
    drain();
    EXPECT_TRUE(popup.isNull());
    QPointer<PopupItem> choice = s.window->currentPopup();
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->popupType(), POPUP_THREE_BUTTONS);
    EXPECT_FALSE(choice->centreButton()->isEnabled());
    // "Current" reprints the newest history entry (printable: a file the
    // print screen refuses would take the screen away at once).
    putPrintable(s, "/data/model/history/a.gx");
    putPrintable(s, "/data/model/history/b.gx");
    qmsdk::Singleton<PrintList>::instance()->addToHistory(QStringLiteral("/data/model/history/a.gx"));
    qmsdk::Singleton<PrintList>::instance()->addToHistory(QStringLiteral("/data/model/history/b.gx"));
    emit choice->leftButton()->clicked();
    drain();
    auto* screen = dynamic_cast<MainWidget*>(s.window->currentWidget());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(int(screen->widgetType()), 0);
    EXPECT_EQ(screen->fileName(), QStringLiteral("/data/model/history/b.gx"));
    // Each question went with its own answer.
    EXPECT_TRUE(choice.isNull());
}

TEST(MainWindowPrintEnd, NextTakesTheFirstQueuedJob)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    putPrintable(s, "/data/model/queue/q.gx");
    qmsdk::Singleton<PrintList>::instance()->addToQueue(QString::fromStdString(s.root.path("/data/model/queue/q.gx")));
    emit printer()->sig_printerPrintEnd(0, 60);
    emit s.window->currentPopup()->leftButton()->clicked();
    drain();
    PopupItem* choice = s.window->currentPopup();
    ASSERT_NE(choice, nullptr);
    ASSERT_TRUE(choice->centreButton()->isEnabled());
    emit choice->centreButton()->clicked();
    drain();
    auto* screen = dynamic_cast<MainWidget*>(s.window->currentWidget());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->fileName().toStdString(), s.root.path("/data/model/queue/q.gx"));
}

TEST(MainWindowPrintEnd, AutomaticShutdownCountsDownAloneAndPowersOff)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.cfg->ShutDown = true;
    s.cfg->AirFilter = true;
    s.start();
    emit printer()->sig_printerPrintEnd(0, 60);
    EXPECT_TRUE(s.window->shutdownCountdownRunning());
    PopupItem* popup = s.window->currentPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->text(), QStringLiteral("Automatic shutdown after 300s"));
    // Other requests are only logged meanwhile.
    popups()->popupToMainWindow(POPUP_MESSAGE, QString(), QStringLiteral("other"));
    EXPECT_EQ(popup->text(), QStringLiteral("Automatic shutdown after 300s"));
    EXPECT_TRUE(s.waitForBoard("CX M888"));
    EXPECT_FALSE(s.window->shutdownCountdownRunning());
    const std::vector<std::string> sent = boardCommands(s.board);
    EXPECT_FALSE(hasLine(sent, "CX M42"));
    EXPECT_FALSE(hasLine(sent, "CX M43"));
}

TEST(MainWindowPrintEnd, CancellingTheShutdownStopsIt)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.cfg->ShutDown = true;
    s.start();
    MainWindowIntervals slow = quickIntervals();
    slow.shutdownCountdown = 600000;
    s.window->setIntervals(slow);
    auto countdowns = [&] {
        int n = 0;
        for (QTimer* t : s.window->findChildren<QTimer*>())
            n += t->isActive() && t->interval() == 600000;
        return n;
    };
    emit printer()->sig_printerPrintEnd(0, 60);
    EXPECT_EQ(countdowns(), 1);
    emit s.window->currentPopup()->rightButton()->clicked();
    drain();
    EXPECT_EQ(countdowns(), 0);
    EXPECT_FALSE(s.window->shutdownCountdownRunning());

    // Two prints end before anyone answers: one countdown runs, with one
    // popup, and its cancel answer leaves none.
    emit printer()->sig_printerPrintEnd(0, 60);
    emit printer()->sig_printerPrintEnd(0, 60);
    drain();
    EXPECT_EQ(countdowns(), 1);
    EXPECT_EQ(popups()->popupCount(), 1);
    emit s.window->currentPopup()->rightButton()->clicked();
    drain();
    EXPECT_EQ(countdowns(), 0);
}

TEST(MainWindowPrintEnd, LevellingFaultWarnsAndOtherAbortsShowNothing)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    emit printer()->sig_printerPrintEnd(-1, 60);
    EXPECT_EQ(s.window->currentPopup(), nullptr);
    emit printer()->sig_printerPrintEnd(-2, 60);
    ASSERT_NE(s.window->currentPopup(), nullptr);
    EXPECT_TRUE(s.window->currentPopup()->text().startsWith(QStringLiteral("The leveling data is abnormal")));
}

// ---------------------------------------------------------------------------
// Update offers and clouds

// An offer found while the resume question waits is not shown over it, and
// not lost either: it is made once the question is answered.
TEST(MainWindowUpdates, OfferWhileTheResumeQuestionIsOpenWaitsForTheAnswer)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.cfg->PowerOff = true;
    s.cfg->PrintingPowerOff = true;
    s.cfg->FileName = QStringLiteral("/data/model/x.gx");
    writeFile(s.root.path("/data/model/x.gx"), "G28\n");
    writeFile(s.root.path("/data/PowerOff"),
              "PowerFlag:ON\r\nLineNum:12\r\nFileName:/data/model/x.gx\r\nTempRight:0\r\nTempPlat:0\r\nSpeed:100\r\n");
    s.start();
    PopupItem* question = s.window->currentPopup();
    ASSERT_NE(question, nullptr);
    emit s.services.network.sig_printerCheckVersionOver(QStringLiteral("V2.0"), 4);
    EXPECT_EQ(s.window->currentPopup(), question);
    EXPECT_EQ(question->popupType(), POPUP_QUESTION);
    emit question->rightButton()->clicked(); // "No"
    drain();
    PopupItem* offer = s.window->currentPopup();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->popupType(), POPUP_UPDATE_LOG);
    EXPECT_EQ(offer->title(), QStringLiteral("V2.0"));
    WindowTouch(s.window->scene()).saveRender("update_offer_after_resume_question");
}

// "No" to the resume question while the board is hung: the offer that
// waited for the answer cannot be made to a silent board, and it is not
// dropped either: it comes once the board answers again.
TEST(MainWindowUpdates, OfferWaitingForTheResumeQuestionComesOnceAHungBoardIsBack)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    writeCutJobRecord(s, "12");
    s.start();
    PopupItem* question = s.window->currentPopup();
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(s.window->resumeQuestionOpen());
    // Silent after three unanswered queries; no temperature verdict meanwhile.
    printer()->setBoardWatch(2, 3, 1000);
    ASSERT_EQ(s.board.control("silent on"), "ok");
    ASSERT_TRUE(settle([] { return printer()->boardLoss() == Printer::BoardSilent; })) << printer()->boardLoss();
    emit s.services.network.sig_printerCheckVersionOver(QStringLiteral("V2.0"), 4);
    drain();
    emit question->rightButton()->clicked(); // "No"
    drain();
    ASSERT_FALSE(s.window->resumeQuestionOpen());
    const auto offerShown = [&] {
        const PopupItem* p = s.window->currentPopup();
        return p && p->popupType() == POPUP_UPDATE_LOG && p->title() == QStringLiteral("V2.0");
    };
    EXPECT_FALSE(offerShown()) << "offered to a silent board";
    ASSERT_EQ(s.board.control("silent off"), "ok");
    ASSERT_TRUE(settle([] { return printer()->boardLoss() == Printer::BoardFine; })) << printer()->boardLoss();
    EXPECT_TRUE(settle(offerShown)) << "the offer never came";
    WindowTouch(s.window->scene()).saveRender("update_offer_after_the_board_came_back");
}

// The print-end question asked about an idle printer: a job started under
// it (here a slicer's, over the LAN) ends it, as it ends the countdown; its
// "Yes" would ask to confirm a clean platform over the running job.
TEST(MainWindowPrintEnd, AJobStartedUnderTheQuestionEndsIt)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    emit printer()->sig_printerPrintEnd(0, 3720);
    QPointer<PopupItem> question = s.window->currentPopup();
    ASSERT_TRUE(question);
    ASSERT_TRUE(question->text().startsWith(QStringLiteral("Printing finished, time used")));
    putPrintable(s, "/data/model/cube.gx");
    emit s.services.listener->sig_printFile(QStringLiteral("/data/model/cube.gx"));
    drain();
    ASSERT_NE(dynamic_cast<MainWidget*>(s.window->currentWidget()), nullptr);
    EXPECT_TRUE(question.isNull()) << "the print-end question outlived its job";
    EXPECT_EQ(s.window->currentPopup(), nullptr);
    WindowTouch(s.window->scene()).saveRender("print_end_question_after_lan_job");
}

TEST(MainWindowUpdates, OfferAcceptedStartsTheInstall)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    emit s.services.network.sig_printerCheckVersionOver(QStringLiteral("V2.0"), 4);
    PopupItem* offer = s.window->currentPopup();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->popupType(), POPUP_UPDATE_LOG);
    EXPECT_EQ(offer->title(), QStringLiteral("V2.0"));
    emit offer->leftButton()->clicked();
    drain();
    EXPECT_NE(s.log().find("package installer"), std::string::npos);
    emit s.services.network.sig_printerCheckVersionOver(QStringLiteral("50%"), 5);
    ASSERT_NE(s.window->currentPopup(), nullptr);
    EXPECT_EQ(s.window->currentPopup()->popupType(), POPUP_NOTE);
    emit s.services.network.sig_printerCheckVersionOver(QStringLiteral("done"), 7);
    ASSERT_NE(s.window->currentPopup(), nullptr);
    EXPECT_EQ(s.window->currentPopup()->text(), QStringLiteral("done"));
    EXPECT_EQ(popups()->popupCount(), 1);
}

// The consent to install asks the gate when it is given: a job that took
// the printer after the offer keeps it, and the operator reads why.
TEST(MainWindowUpdates, ConsentWhileAJobRunsIsRefusedAsBusy)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    emit s.services.network.sig_printerCheckVersionOver(QStringLiteral("V2.0"), 4);
    PopupItem* offer = s.window->currentPopup();
    ASSERT_NE(offer, nullptr);
    printer()->setStatus(4); // a remote job started meanwhile
    emit offer->leftButton()->clicked(); // "Upgrade"
    drain();
    EXPECT_EQ(s.log().find("package installer"), std::string::npos);
    ASSERT_NE(s.window->currentPopup(), nullptr);
    EXPECT_EQ(s.window->currentPopup()->text(), QStringLiteral("printer is busy"));
    WindowTouch(s.window->scene()).saveRender("update_consent_refused_busy");
    printer()->setStatus(1);
}

// The update's news reaches the operator wherever the window stands: a
// download that starts or fails is shown like the install's news; the
// outcomes of a check (nothing new, no check possible) are the update
// screen's to show and pop nothing up.
TEST(MainWindowUpdates, DownloadNewsIsShown)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    auto announce = [&](int code) {
        emit s.services.network.sig_printerCheckVersionOver(CheckUpdate::resultText(code), code);
        drain();
    };
    announce(CheckUpdate::UP_TO_DATE);
    announce(CheckUpdate::CHECK_REFUSED);
    EXPECT_EQ(s.window->currentPopup(), nullptr);

    announce(CheckUpdate::DOWNLOADING);
    ASSERT_NE(s.window->currentPopup(), nullptr);
    EXPECT_EQ(s.window->currentPopup()->text(), QStringLiteral("Downing"));
    EXPECT_EQ(s.window->currentPopup()->title(), QStringLiteral("Upgrade"));
    WindowTouch(s.window->scene()).saveRender("update_downloading_popup");
    announce(CheckUpdate::DOWNLOAD_ERROR);
    ASSERT_NE(s.window->currentPopup(), nullptr);
    EXPECT_EQ(s.window->currentPopup()->text(), QStringLiteral("Download error"));
    EXPECT_EQ(popups()->popupCount(), 1);
    emit s.window->currentPopup()->leftButton()->clicked();
    drain();
    EXPECT_EQ(s.window->currentPopup(), nullptr);

    announce(CheckUpdate::DOWNLOADING);
    announce(CheckUpdate::NEW_VERSION);
    ASSERT_NE(s.window->currentPopup(), nullptr);
    EXPECT_EQ(s.window->currentPopup()->popupType(), POPUP_UPDATE_LOG);
    EXPECT_EQ(popups()->popupCount(), 1);
}

TEST(MainWindowClouds, CloudStatesReachTheirClients)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    RecordingPolar* polar = s.services.polar;
    for (int st : {2, 3, 4, 5, 6, 7, 0})
        printer()->setPolarPrintState(st);
    emit s.services.network.sig_printerPolarCloudChange(true);
    emit s.services.network.sig_deletePolarPrinter();
    EXPECT_EQ(polar->calls,
              (QStringList{"printing", "resume", "pause", "cancel", "complete", "start", "unregister"}));
    emit s.services.network.sig_printerQMCloudChange(true);
    EXPECT_EQ(s.services.cloud->starts, 1);
    emit s.services.cloud->sig_cloudregister_success(true);
    drain();
    EXPECT_EQ(s.services.network.cloudOffline(), 0);
    emit s.services.cloud->sig_updateStatusEnable(true);
    drain();
    EXPECT_TRUE(settle([&] { return s.services.network.statusReports >= 2; }));
    emit s.services.cloud->sig_openCamera();
    emit s.services.cloud->sig_openCamera();
    emit s.services.cloud->sig_closeCamera();
    drain();
    EXPECT_EQ(s.services.cameraControl.calls, (QStringList{"start", "close"}));
}

TEST(MainWindowClouds, MakerCloudThatFailsToStartIsDropped)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.cfg->QMCloud = true;
    s.services.cloudStartResult = -1;
    s.start();
    EXPECT_NE(s.log().find("m_printer error!"), std::string::npos);
    emit s.services.network.sig_printerQMCloudChange(true); // nothing to start
    EXPECT_EQ(s.log().find("Printer is ok!"), std::string::npos);
}



} // namespace
