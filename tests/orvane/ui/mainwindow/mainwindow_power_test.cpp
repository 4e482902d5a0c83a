// The printer's power on the window with its board: the automatic shutdown
// after a print never cuts a job that started meanwhile, the power key's
// question leaves the countdown and the other questions in place, its "No"
// keeps the power on, a report older than its answer does not ask again, and
// the popups of a cloud download or an update close only themselves.
#include <gtest/gtest.h>

#include <QPointer>
#include <QTimer>
#include <algorithm>

#include "LanClient.h"
#include "LanNetworkServer.h"
#include "MainWidget.h"
#include "MainWindowKit.h"
#include "Printer.h"
#include "PrivateNetwork.h"
#include "ServerListener.h"
#include "WorkGate.h"

namespace ORVANE_TEST_UNIT {

namespace {

Printer* printer()
{
    return qmsdk::Singleton<Printer>::instance();
}

PopupManager* popups()
{
    return qmsdk::Singleton<PopupManager>::instance();
}

class LanServices : public TestServices {
public:
    LanCommandServer* createNetworkServer(const std::string& address, int port, bool binary) override
    {
        return new LanNetworkServer(address, port, binary);
    }
    QObject* createServerListener() override { return new ServerListener(&network); }
};

// A started window whose countdown would run for ten minutes: a test ends
// it itself, or looks at what stopped it.
struct PowerWindow {
    explicit PowerWindow(bool lan = false, std::vector<std::string> boardArgs = {}) : board(root, std::move(boardArgs))
    {
        if (lan)
            privateNet = enterPrivateNetwork();
        boardUp = board.start();
        cfg = prepareProcess();
        cfg->ShutDown = true;
        window.reset(new MainWindow(lan ? static_cast<MainWindowServices*>(&lanServices) : &services));
        MainWindowIntervals i = quickIntervals();
        i.heartbeatCheck = 1000;
        i.uploadCheck = 1000;
        i.shutdownCountdown = 600000;
        window->setIntervals(i);
    }
    ~PowerWindow()
    {
        window.reset();
        drain();
    }
    void start()
    {
        window->start();
        drain();
    }
    bool countdownTimerActive() const { return window->shutdownTimer() && window->shutdownTimer()->isActive(); }
    // The power key pressed on the board: the question opens from its report.
    bool pressPowerKey()
    {
        return board.control("power-key").rfind("ok", 0) == 0
               && settle([&] { return window->shutdownQuestionOpen(); });
    }
    // Runs the event loop until the board has answered two polls of the
    // power key after the line: the first of those answers has reached the
    // window by then.
    bool waitForPollsAfter(const std::string& line)
    {
        return settle([&] {
            const std::vector<std::string> t = board.transcript();
            const auto at = std::find(t.begin(), t.end(), line);
            return at != t.end() && std::count(at, t.end(), std::string("CX M128")) >= 2;
        });
    }
    // A line sent after everything the window sent so far: once it is in
    // the transcript, so is whatever went before it.
    bool markBoard()
    {
        printer()->sendCmd(QStringLiteral("M146 S7"));
        return board.waitForLine("CX M146 S7");
    }
    std::string log() const { return readFile(root.path("/data/log/orvane.log")); }

    SimRoot root;
    BoardSim board;
    bool privateNet = false;
    bool boardUp = false;
    Config* cfg = nullptr;
    TestServices services;
    LanServices lanServices;
    std::unique_ptr<MainWindow> window;
};

std::string lanCommand(LanClient& c, const std::string& line)
{
    if (!c.send(line))
        return std::string();
    std::string reply;
    settle([&] {
        reply += c.readBytes(1, 1);
        return reply.size() >= 4 && reply.compare(reply.size() - 4, 4, "ok\r\n") == 0;
    });
    return reply;
}

} // namespace

// A slicer's job taken during the countdown runs: the countdown is over
// (its popup gone), and the countdown's end, should it come all the same,
// sends no "M888" while the job runs.
TEST(MainWindowPower, AJobStartedDuringTheCountdownIsNotPoweredOff)
{
    PowerWindow s(true);
    if (!s.privateNet)
        GTEST_SKIP() << "needs root for a private network (port 8899)";
    ASSERT_TRUE(s.boardUp);
    s.start();
    std::string job = "M104 S30\nG28\n";
    for (int i = 0; i < 20000; ++i)
        job += "G1 X" + std::to_string(20 + i % 50) + " Y" + std::to_string(10 + i % 40) + "\n";
    writeFile(s.root.path("/data/model/next.gcode"), job);

    emit printer()->sig_printerPrintEnd(0, 60);
    ASSERT_TRUE(s.window->shutdownCountdownRunning());
    QPointer<PopupItem> countdown = s.window->currentPopup();
    ASSERT_TRUE(countdown);

    LanClient c(8899);
    EXPECT_NE(lanCommand(c, "~M23 0:/user/next.gcode\r\n").find("File selected"), std::string::npos);
    ASSERT_TRUE(settle([&] {
        auto* screen = dynamic_cast<MainWidget*>(s.window->currentWidget());
        return screen && screen->printWork() != nullptr;
    }, 60000)) << s.log();
    drain();
    EXPECT_FALSE(s.window->shutdownCountdownRunning());
    EXPECT_FALSE(s.countdownTimerActive());
    EXPECT_TRUE(countdown.isNull()) << "the countdown's popup stayed over the new job";

    s.window->slot_shutDown(); // the countdown's end, late
    ASSERT_TRUE(s.markBoard());
    EXPECT_FALSE(hasLine(s.board.transcript(), "CX M888")) << "the power went off during the job";
    EXPECT_FALSE(printer()->isIdle());
    EXPECT_EQ(lanCommand(c, "~M26\r\n"), "CMD M26 Received.\r\nok\r\n");
    EXPECT_TRUE(printer()->isIdle());
}

// The countdown's end powers off only once the board, asked then, holds
// nothing and stands still: the poller's last "not moving" may be older than
// a move sent since (the operator's jog), and on a board that answers late
// it is. The power goes once the move has ended.
TEST(MainWindowPower, TheCountdownsEndWaitsForAMoveSentBeforeIt)
{
    PowerWindow s(false, {"--slow", "300"});
    ASSERT_TRUE(s.boardUp);
    s.start();
    emit printer()->sig_printerPrintEnd(0, 60);
    ASSERT_TRUE(s.window->shutdownCountdownRunning());
    ASSERT_EQ(printer()->sendHcCmd(QStringLiteral("G1 X150 F1200")), 0);
    ASSERT_TRUE(s.board.waitForLine("HC G1 X150 F1200"));
    s.window->slot_shutDown(); // the countdown's end
    std::string atPowerOff;
    ASSERT_TRUE(settle([&] {
        if (!hasLine(s.board.transcript(), "CX M888"))
            return false;
        atPowerOff = s.board.control("state");
        return true;
    })) << s.log();
    EXPECT_NE(atPowerOff.find("moving:0"), std::string::npos) << "the power went off mid-move: " << atPowerOff;
    EXPECT_NE(atPowerOff.find("X:150.000"), std::string::npos) << atPowerOff;
    EXPECT_FALSE(s.window->shutdownCountdownRunning());
}

// The power key during the countdown: its question leaves the countdown's
// popup where it is, and its "No" ends the countdown with it (no power-off
// comes later); no question stays behind.
TEST(MainWindowPower, NoToThePowerKeyDuringTheCountdownKeepsThePowerOn)
{
    PowerWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    emit printer()->sig_printerPrintEnd(0, 60);
    QPointer<PopupItem> countdown = s.window->currentPopup();
    ASSERT_TRUE(countdown);
    ASSERT_TRUE(s.pressPowerKey());
    drain();
    QPointer<PopupItem> question = s.window->currentPopup();
    ASSERT_TRUE(question);
    EXPECT_EQ(question->text(), QStringLiteral("Sure to shou down?"));
    EXPECT_TRUE(countdown) << "the power key's question took the countdown's popup away";
    EXPECT_TRUE(s.countdownTimerActive());

    emit question->rightButton()->clicked(); // "No"
    ASSERT_TRUE(s.board.waitForLine("CX M130"));
    drain();
    EXPECT_FALSE(s.window->shutdownCountdownRunning());
    EXPECT_FALSE(s.countdownTimerActive()) << "the countdown runs on after \"No\"";
    EXPECT_TRUE(countdown.isNull());
    EXPECT_FALSE(s.window->shutdownQuestionOpen());
    EXPECT_EQ(popups()->popupCount(), 0);
    ASSERT_TRUE(s.markBoard());
    EXPECT_FALSE(hasLine(s.board.transcript(), "CX M888"));
}

// A power-key report the board made before it took the answer, delivered
// after it, does not ask again; the next press does.
TEST(MainWindowPower, AReportOlderThanTheAnswerDoesNotAskAgain)
{
    PowerWindow s;
    ASSERT_TRUE(s.boardUp);
    s.cfg->ShutDown = false;
    s.start();
    ASSERT_TRUE(s.pressPowerKey());
    emit s.window->currentPopup()->rightButton()->clicked(); // "No"
    emit printer()->sig_printerShutDownStatus();             // made before the M130 arrived
    drain();
    EXPECT_FALSE(s.window->shutdownQuestionOpen()) << "a stale report asked again";
    EXPECT_EQ(popups()->popupCount(), 0);
    ASSERT_TRUE(s.board.waitForLine("CX M130"));
    EXPECT_FALSE(s.window->shutdownQuestionOpen());

    // The board took the answer and says so; a press after that is asked.
    ASSERT_TRUE(s.waitForPollsAfter("CX M130"));
    drain();
    ASSERT_TRUE(s.pressPowerKey()) << "the next press was not asked";
    emit s.window->currentPopup()->leftButton()->clicked(); // "Yes"
    EXPECT_TRUE(s.board.waitForLine("CX M129"));
}

// Each popup the window holds is closed by its own answer or its owner: with
// the power key's question open, a cloud download's end and an update's
// result take only their own popups, and the question's answer still goes
// to the board. The power key's question, in turn, leaves the print-end
// question and the next-job choice where they are.
TEST(MainWindowPower, ADownloadsEndOrAnUpdateResultLeavesThePowerKeyQuestion)
{
    PowerWindow s;
    ASSERT_TRUE(s.boardUp);
    s.cfg->ShutDown = false;
    s.start();
    s.window->slot_cloudDownloadProgressShow(QStringLiteral("Download"), QStringLiteral("10%"));
    ASSERT_TRUE(s.pressPowerKey());
    QPointer<PopupItem> question = s.window->currentPopup();
    ASSERT_TRUE(question);

    s.window->slot_cloudDownloadProgressClose();
    emit s.services.network.sig_printerCheckVersionOver(QStringLiteral("Update completed"), 7);
    drain();
    ASSERT_TRUE(question) << "a download's end or an update result closed the power key's question";
    EXPECT_TRUE(s.window->shutdownQuestionOpen());
    emit question->leftButton()->clicked(); // "Yes"
    EXPECT_TRUE(s.board.waitForLine("CX M129"));
    drain();
    EXPECT_FALSE(s.window->shutdownQuestionOpen());
    ASSERT_NE(s.window->currentPopup(), nullptr); // the update's result, until its own answer
    EXPECT_EQ(s.window->currentPopup()->text(), QStringLiteral("Update completed"));
}

TEST(MainWindowPower, ThePowerKeyLeavesThePrintEndQuestionAndTheNextJobChoice)
{
    PowerWindow s;
    ASSERT_TRUE(s.boardUp);
    s.cfg->ShutDown = false;
    s.start();
    emit printer()->sig_printerPrintEnd(0, 60);
    QPointer<PopupItem> printEnd = s.window->currentPopup();
    ASSERT_TRUE(printEnd);
    ASSERT_TRUE(s.pressPowerKey());
    drain();
    ASSERT_TRUE(printEnd) << "the power key removed the print-end question";
    emit s.window->currentPopup()->rightButton()->clicked(); // "No"
    ASSERT_TRUE(s.board.waitForLine("CX M130"));
    drain();
    ASSERT_TRUE(printEnd);
    EXPECT_EQ(s.window->currentPopup(), printEnd.data());

    emit printEnd->leftButton()->clicked(); // "Yes": which job next
    drain();
    QPointer<PopupItem> choice = s.window->currentPopup();
    ASSERT_TRUE(choice);
    ASSERT_EQ(choice->popupType(), POPUP_THREE_BUTTONS);
    ASSERT_TRUE(s.waitForPollsAfter("CX M130"));
    drain();
    ASSERT_TRUE(s.pressPowerKey());
    drain();
    EXPECT_TRUE(choice) << "the power key removed the next-job choice";
    emit s.window->currentPopup()->rightButton()->clicked();
    ASSERT_TRUE(settle([&] { return !s.window->shutdownQuestionOpen(); }));
    drain();
    ASSERT_TRUE(choice);
    EXPECT_EQ(s.window->currentPopup(), choice.data());
}

// The power key while a job heats (a slicer's job waiting for its nozzle):
// the power stays on whatever the operator answers, the job runs on.
TEST(MainWindowPower, ThePowerKeyDuringAJobsHeatingPowersNothingOff)
{
    PowerWindow s(true);
    if (!s.privateNet)
        GTEST_SKIP() << "needs root for a private network (port 8899)";
    ASSERT_TRUE(s.boardUp);
    s.cfg->ShutDown = false;
    ASSERT_EQ(s.board.control("time-scale 1"), "ok"); // the nozzle heats for minutes
    s.start();
    writeFile(s.root.path("/data/model/hot.gcode"), "M104 S210\nM109 S210\nG28\nG1 X10 Y10 F3000\n");
    LanClient c(8899);
    EXPECT_NE(lanCommand(c, "~M23 0:/user/hot.gcode\r\n").find("File selected"), std::string::npos);
    ASSERT_TRUE(settle([&] { return printer()->status() == 3; }, 60000)) << s.log();
    ASSERT_TRUE(s.pressPowerKey());
    ASSERT_NE(s.window->currentPopup(), nullptr);
    emit s.window->currentPopup()->leftButton()->clicked(); // "Yes", or the warning's OK
    ASSERT_TRUE(s.markBoard());
    EXPECT_FALSE(hasLine(s.board.transcript(), "CX M129")) << "the power went off under a heating job";
    EXPECT_TRUE(hasLine(s.board.transcript(), "CX M130"));
    EXPECT_EQ(printer()->status(), 3);
    EXPECT_EQ(lanCommand(c, "~M26\r\n"), "CMD M26 Received.\r\nok\r\n");
    EXPECT_TRUE(printer()->isIdle());
}

// The same for a job pausing or paused, and for a motion sequence: only an
// idle printer powers off.
TEST(MainWindowPower, ThePowerKeyWhileAnythingRunsPowersNothingOff)
{
    PowerWindow s;
    ASSERT_TRUE(s.boardUp);
    s.cfg->ShutDown = false;
    s.start();
    for (const int status : {2, 3, 5, 6, 10}) {
        printer()->setStatus(status);
        emit printer()->sig_printerShutDownCleared(); // the board took the last answer
        emit printer()->sig_printerShutDownStatus();
        ASSERT_NE(s.window->currentPopup(), nullptr) << status;
        EXPECT_EQ(s.window->currentPopup()->text(), QStringLiteral("Printer is printing, please stop!")) << status;
        emit s.window->currentPopup()->leftButton()->clicked();
        drain();
        // A line sent after the answer: once it arrived, so did the answer.
        printer()->sendCmd(QStringLiteral("M146 S%1").arg(status));
        ASSERT_TRUE(s.board.waitForLine("CX M146 S" + std::to_string(status)));
        EXPECT_FALSE(hasLine(s.board.transcript(), "CX M129")) << "status " << status;
    }
    printer()->setStatus(1);
}

// While the power key's question is open no job starts (its "Yes" would cut
// it): a slicer's M23 is answered as refused, the gate every remote road
// asks (both clouds too) says no; "Yes" then powers off an idle printer.
TEST(MainWindowPower, ThePowerKeysOpenQuestionKeepsJobsFromStarting)
{
    PowerWindow s(true);
    if (!s.privateNet)
        GTEST_SKIP() << "needs root for a private network (port 8899)";
    ASSERT_TRUE(s.boardUp);
    s.cfg->ShutDown = false;
    s.start();
    writeFile(s.root.path("/data/model/next.gcode"), "M104 S30\nG28\nG1 X10 Y10 F3000\n");
    ASSERT_TRUE(s.pressPowerKey());
    QPointer<PopupItem> question = s.window->currentPopup();
    ASSERT_TRUE(question);
    ASSERT_EQ(question->text(), QStringLiteral("Sure to shou down?"));
    EXPECT_FALSE(WorkGate::mayStart());
    LanClient c(8899);
    EXPECT_EQ(lanCommand(c, "~M23 0:/user/next.gcode\r\n"),
              "CMD M23 Received.\r\nopen failed, File: next.gcode\r\nprinter is busy\r\nok\r\n");
    drain();
    EXPECT_TRUE(printer()->isIdle());
    ASSERT_TRUE(question) << "the refused job took the power key's question away";
    emit question->leftButton()->clicked(); // "Yes"
    EXPECT_TRUE(s.board.waitForLine("CX M129"));
    EXPECT_FALSE(hasLine(s.board.transcript(), "HC G28"));
}

// Consent to an update while a cloud job is being downloaded: the install
// would end in a restart under the job the download becomes, so it is
// refused as busy; once the download is over it goes.
TEST(MainWindowPower, AnUpdateWaitsForACloudDownload)
{
    PowerWindow s;
    ASSERT_TRUE(s.boardUp);
    s.cfg->ShutDown = false;
    s.start();
    // As a cloud's road does: the gate's download, then its progress.
    ASSERT_TRUE(WorkGate::startDownload());
    s.window->slot_cloudDownloadProgressShow(QStringLiteral("Download"), QStringLiteral("10%"));
    emit s.services.network.sig_printerCheckVersionOver(QStringLiteral("V2.0"), 4);
    QPointer<PopupItem> offer = s.window->currentPopup();
    ASSERT_TRUE(offer);
    ASSERT_EQ(offer->popupType(), POPUP_UPDATE_LOG);
    emit offer->leftButton()->clicked(); // "Upgrade"
    drain();
    EXPECT_EQ(s.log().find("package installer"), std::string::npos) << "installed during the download";
    ASSERT_NE(s.window->currentPopup(), nullptr);
    EXPECT_EQ(s.window->currentPopup()->text(), QStringLiteral("printer is busy"));

    s.window->slot_cloudDownloadProgressClose();
    WorkGate::endDownload(); // the job handed on
    ASSERT_NE(s.window->currentPopup(), nullptr);
    emit s.window->currentPopup()->leftButton()->clicked();
    drain();
    emit s.services.network.sig_printerCheckVersionOver(QStringLiteral("V2.0"), 4);
    offer = s.window->currentPopup();
    ASSERT_TRUE(offer);
    emit offer->leftButton()->clicked();
    drain();
    EXPECT_NE(s.log().find("package installer"), std::string::npos);
}

} // namespace ORVANE_TEST_UNIT
