// The power-loss question's start-up heat and its answer while a heater
// fault holds: the start heats, then asks, and its heat is a preheat's
// (its hold time switches it off while the question waits); a "Yes" the
// printer cannot take then leaves the question open, answered once the
// fault has cleared. And a heater fault is told as what the heater did.
#include <gtest/gtest.h>

#include <QPointer>

#include "MainWidget.h"
#include "MainWindowKit.h"
#include "PopupItem.h"
#include "PopupManager.h"
#include "Printer.h"

namespace ORVANE_TEST_UNIT {

namespace {

void recordCutJob(StartedWindow& s)
{
    s.cfg->PowerOff = true;
    s.cfg->PrintingPowerOff = true;
    s.cfg->FileName = QStringLiteral("/data/model/history/cube.gx");
    QDir().mkpath(QString::fromStdString(s.root.path("/data/model/history")));
    writeFile(s.root.path("/data/model/history/cube.gx"), jobOfPrintLines(120));
    writeFile(s.root.path("/data/PowerOff"), "PowerFlag:ON\r\nLineNum:120\r\nFileName:/data/model/history/cube.gx\r\n"
                                             "TempRight:210\r\nTempPlat:60\r\nSpeed:100\r\n");
}

const QString kQuestion = QStringLiteral("Power failure during last build! Do you want to continue printing?");

} // namespace

TEST(ResumeHeat, TheStartUpHeatIsAPreheatAndEndsWhileTheQuestionWaits)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    recordCutJob(s);
    Printer* p = qmsdk::Singleton<Printer>::instance();
    p->setAutoOffIntervals(1500, 1500, 1500);
    s.start();
    ASSERT_TRUE(s.window->resumeQuestionOpen());
    ASSERT_TRUE(s.waitForBoard("CX M136 S210 T0"));
    EXPECT_EQ(p->isPreheating(0), 1);
    // At its temperature, its hold time runs out: the heater goes off while
    // the question still waits.
    ASSERT_TRUE(s.waitForBoard("HC M104 S0 T0"));
    EXPECT_TRUE(s.window->resumeQuestionOpen());
    EXPECT_NE(readFile(s.root.path("/data/PowerOff")).find("PowerFlag:ON"), std::string::npos);
}

TEST(ResumeHeat, AYesRefusedForAHeaterFaultLeavesTheQuestionOpen)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    recordCutJob(s);
    s.start();
    ASSERT_TRUE(s.window->resumeQuestionOpen());
    QPointer<PopupItem> question = s.window->currentPopup();
    ASSERT_TRUE(question);
    ASSERT_EQ(question->text(), kQuestion);
    Printer* p = qmsdk::Singleton<Printer>::instance();
    // A fault that holds for as long as the board reports an error.
    ASSERT_EQ(s.board.control("temp-fault error"), "ok");
    ASSERT_TRUE(settle([&] { return p->heatingRefused(); }));
    emit question->leftButton()->clicked(); // "Yes"
    drain();
    EXPECT_NE(s.log().find("resume refused: printer is busy"), std::string::npos);
    EXPECT_TRUE(s.window->resumeQuestionOpen());
    EXPECT_NE(readFile(s.root.path("/data/PowerOff")).find("PowerFlag:ON"), std::string::npos);
    // The news of why is read; the question is there below it.
    PopupItem* news = s.window->currentPopup();
    ASSERT_NE(news, nullptr);
    EXPECT_NE(news->text(), kQuestion);
    emit news->leftButton()->clicked();
    drain();
    QPointer<PopupItem> again = s.window->currentPopup();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->text(), kQuestion);
    // Good readings end the fault: "Yes" now resumes.
    ASSERT_EQ(s.board.control("temp-fault off"), "ok");
    ASSERT_TRUE(settle([&] { return !p->heatingRefused(); }));
    emit again->leftButton()->clicked();
    drain();
    EXPECT_FALSE(s.window->resumeQuestionOpen());
    EXPECT_NE(dynamic_cast<MainWidget*>(s.window->currentWidget()), nullptr) << "the print screen did not open";
}

// An idle extruder that gives no heat: the window names it and what it did,
// not the board's readings.
TEST(ResumeHeat, AHeaterThatDidNotHeatIsNamed)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    Printer* p = qmsdk::Singleton<Printer>::instance();
    p->setHeatWatch(3000, 3600000);
    ASSERT_EQ(s.board.control("heater-loss e 0"), "ok");
    p->heatingDo(0, 220);
    const QString told = QStringLiteral("The extruder did not heat up. The heaters were switched off.");
    EXPECT_TRUE(settle([&] {
        PopupItem* popup = s.window->currentPopup();
        return popup && popup->text() == told;
    }, 60000)) << (s.window->currentPopup() ? s.window->currentPopup()->text().toStdString() : std::string("none"));
}

} // namespace ORVANE_TEST_UNIT
