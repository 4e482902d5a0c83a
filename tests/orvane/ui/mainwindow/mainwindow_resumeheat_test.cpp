// The power-loss question's start-up heat and its answer while a heater
// fault holds: the start heats, then asks, and its heat is a preheat's
// (its hold time switches it off while the question waits); a "Yes" the
// printer cannot take then leaves the question open, answered once the
// fault has cleared. And a heater fault is told as what the heater did.
#include <gtest/gtest.h>

#include <QPointer>
#include <functional>

#include "HeaterFaultText.h"
#include "MainWidget.h"
#include "MainWindowKit.h"
#include "PopupItem.h"
#include "PopupManager.h"
#include "Printer.h"
#include "WindowTapKit.h"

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
    // The heaters reach 210/60 in three seconds, not a minute: the board's
    // clock runs twenty times as fast. The hold time (1.5 s) is the
    // program's own, of real time, and starts once the heater is there.
    ASSERT_EQ(s.board.control("time-scale 20"), "ok");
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

// What keeps a "Yes" from resuming, with the words it is refused in: the
// true reason, never a busy printer (the printer is idle).
struct YesRefusal {
    const char* name;
    const char* control; // makes it stand
    const char* release; // ends it
    std::function<bool(Printer*)> stands;
    const char* logged;
    const char* told;
};

void PrintTo(const YesRefusal& r, std::ostream* os) { *os << r.name; }

const YesRefusal kYesRefusals[] = {
    {"HeaterFault", "temp-fault error", "temp-fault off", [](Printer* p) { return p->heatingRefused(); },
     "resume refused: a heater fault stands",
     "A heater fault stands: no work can start until the readings are good again."},
    {"SilentBoard", "silent on", "silent off",
     [](Printer* p) { return p->boardLoss() == Printer::BoardSilent; }, "resume refused: the board does not answer",
     "The motion board does not answer: no work can start. Check its cable, or restart the printer."},
};

class RefusedYes : public ::testing::TestWithParam<YesRefusal> {};

TEST_P(RefusedYes, SaysWhyAndLeavesTheQuestionOpen)
{
    const YesRefusal& r = GetParam();
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    recordCutJob(s);
    s.start();
    ASSERT_TRUE(s.window->resumeQuestionOpen());
    QPointer<PopupItem> question = s.window->currentPopup();
    ASSERT_TRUE(question);
    ASSERT_EQ(question->text(), kQuestion);
    Printer* p = qmsdk::Singleton<Printer>::instance();
    p->setBoardWatch(2, 5, 3);
    ASSERT_EQ(s.board.control(r.control), "ok");
    ASSERT_TRUE(settle([&] { return r.stands(p); }, 90000));
    // The verdict's own news, queued to the window, is up over the question.
    ASSERT_TRUE(settle([&] { return s.window->currentPopup() && s.window->currentPopup()->text() != kQuestion; },
                       60000));
    // It goes first, as the operator would read it.
    while (PopupItem* news = s.window->currentPopup()) {
        if (news->text() == kQuestion)
            break;
        emit news->leftButton()->clicked();
        drain();
    }
    question = s.window->currentPopup();
    ASSERT_TRUE(question);
    emit question->leftButton()->clicked(); // "Yes"
    drain();
    EXPECT_NE(s.log().find(r.logged), std::string::npos) << s.log();
    EXPECT_TRUE(s.window->resumeQuestionOpen());
    EXPECT_NE(readFile(s.root.path("/data/PowerOff")).find("PowerFlag:ON"), std::string::npos);
    // The news of why is read; the question is there below it.
    PopupItem* news = s.window->currentPopup();
    ASSERT_NE(news, nullptr);
    EXPECT_EQ(news->text(), QString::fromUtf8(r.told));
    WindowTaps(*s.window).saveRender(QStringLiteral("resume_yes_refused_") + r.name);
    emit news->leftButton()->clicked();
    drain();
    QPointer<PopupItem> again = s.window->currentPopup();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->text(), kQuestion);
    // Once it has ended, "Yes" resumes.
    ASSERT_EQ(s.board.control(r.release), "ok");
    ASSERT_TRUE(settle([&] { return !r.stands(p); }, 90000));
    drain();
    while (PopupItem* left = s.window->currentPopup()) {
        if (left->text() == kQuestion)
            break;
        emit left->leftButton()->clicked();
        drain();
    }
    again = s.window->currentPopup();
    ASSERT_TRUE(again);
    emit again->leftButton()->clicked();
    drain();
    EXPECT_FALSE(s.window->resumeQuestionOpen());
    EXPECT_NE(dynamic_cast<MainWidget*>(s.window->currentWidget()), nullptr) << "the print screen did not open";
}

INSTANTIATE_TEST_SUITE_P(ResumeHeat, RefusedYes, ::testing::ValuesIn(kYesRefusals),
                         [](const ::testing::TestParamInfo<YesRefusal>& i) { return std::string(i.param.name); });

// A heater fault while the question waits: readings that cannot be, in
// doubt at first (a heat asked meanwhile is refused), then lasting, and a
// heat asked under the fault. One fault, one popup beside the question,
// telling the fault (the refused heat and the fault were two popups). The
// doubt is held long enough by a board whose answers come 0.8 s late.
TEST(ResumeHeat, AHeaterFaultWhileTheQuestionWaitsIsOnePopup)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    recordCutJob(s);
    s.start();
    ASSERT_TRUE(s.window->resumeQuestionOpen());
    Printer* p = qmsdk::Singleton<Printer>::instance();
    const auto others = [&] {
        QStringList texts;
        for (QGraphicsItem* item : s.window->scene()->items())
            if (auto* popup = dynamic_cast<PopupItem*>(item))
                if (popup->text() != kQuestion)
                    texts << popup->text();
        return texts;
    };
    ASSERT_EQ(s.board.control("slow 800"), "ok");
    ASSERT_EQ(s.board.control("temp-fault nan 9"), "ok");
    ASSERT_TRUE(settle([&] { return s.log().find("temperature that cannot be") != std::string::npos; }, 60000));
    p->heatingDo(0, 230);
    drain();
    ASSERT_EQ(others().size(), 1) << others().join(QStringLiteral(" | ")).toStdString();
    ASSERT_EQ(s.board.control("slow 0"), "ok");
    ASSERT_EQ(s.board.control("temp-fault nan"), "ok");
    ASSERT_TRUE(settleTold(*s.window, [&] { return p->heatingRefused(); }));
    drain();
    p->heatingDo(0, 230);
    drain();
    const QStringList told = others();
    ASSERT_EQ(told.size(), 1) << told.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(told[0], HeaterFaultText::told(Printer::HeaterReadingsUnfit, -1, HeaterFaultText::Idle));
    EXPECT_TRUE(s.window->resumeQuestionOpen());
    WindowTaps(*s.window).saveRender(QStringLiteral("resume_question_heater_fault"));
    ASSERT_EQ(s.board.control("temp-fault off"), "ok");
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
