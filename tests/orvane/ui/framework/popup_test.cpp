// Popups on the real scene, answered by taps through the turned view: the
// answer of every layout's buttons, the stepper and its limits, the material
// and update-log pages, the centre button's disabled state, the manager's
// queue (removal by identity, operations on an empty queue) and the popup
// staying above screens pushed after it.
#include "ScreenTestKit.h"

#include <QPointer>
#include <vector>

#include "CheckUpdate.h"
#include "ImageItem.h"
#include "PopupItem.h"
#include "PopupManager.h"
#include "WrappedTextItem.h"
#include "qmsdk/Singleton.h"

#include <gtest/gtest.h>

namespace ORVANE_TEST_UNIT {

// One closed signal as received: the close type as an int, its number and its text.
struct Answer {
    int type;
    int num;
    QString text;
};

struct Answers {
    explicit Answers(PopupItem* popup)
    {
        // The connection has no context object, so each Answers must stay alive for as long as its
        // popup can emit closed.
        QObject::connect(popup, &PopupItem::closed, [this](PopupCloseType type, int num, QString text) {
            list.push_back({int(type), num, text});
        });
    }
    std::vector<Answer> list;
};

PopupManager* manager()
{
    // The one PopupManager shared by every test, so its queue carries from test to test. Queue
    // tests therefore check counts as well as pointers.
    return qmsdk::Singleton<PopupManager>::instance();
}

// The control a case taps. CHOICE1_PAGE1 first taps the next control, then choice 1 on the new
// page.
enum Button { LEFT, RIGHT, CENTRE, CHOICE0, CHOICE5, CHOICE1_PAGE1 };

struct AnswerCase {
    const char* name;
    int type;
    // type and closeType hold the PopupType and PopupCloseType values as ints.
    int value;  // set before the tap (-1: not set)
    Button button;
    int closeType;
    int num;
    const char* text;
};

// Gives gtest the case's name for failure messages instead of a byte dump of the struct.
void PrintTo(const AnswerCase& c, std::ostream* os)
{
    *os << c.name;
}

class AnswerTable : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(AnswerTable, ButtonGivesItsAnswerAndHidesThePopup)
{
    const AnswerCase c = GetParam();
    ScreenRig rig;
    // The value is set after creation, because setPopupValue acts on the newest popup, which is
    // this one.
    PopupItem* popup = manager()->createPopup(PopupType(c.type), "Title", "Message", rig.root);
    if (c.value >= 0)
        manager()->setPopupValue(c.value);
    Answers answers(popup);

    ImageItem* target = nullptr;
    switch (c.button) {
    case LEFT: target = popup->leftButton(); break;
    case RIGHT: target = popup->rightButton(); break;
    case CENTRE: target = popup->centreButton(); break;
    case CHOICE0: target = popup->choiceButton(0); break;
    case CHOICE5: target = popup->choiceButton(5); break;
    case CHOICE1_PAGE1:
        // On the material layout the next control turns the choice page. Page 1's choice 1 is
        // "ASA".
        rig.tap(popup->nextControl());
        target = popup->choiceButton(1);
        break;
    }
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(target->isVisible());
    // A visible button with an empty bounding rect could not receive the tap, so both are required
    // before tapping.
    ASSERT_FALSE(target->boundingRect().isEmpty());
    rig.tap(target);

    ASSERT_EQ(answers.list.size(), 1u);
    EXPECT_EQ(answers.list[0].type, c.closeType);
    EXPECT_EQ(answers.list[0].num, c.num);
    EXPECT_EQ(answers.list[0].text, QString(c.text));
    // Every answer in the table also hides the popup.
    EXPECT_FALSE(popup->isVisible());
}

// In the table, ok on a message carries a value set by the requester (7). Both stepper buttons
// return the current value, 200. A material choice answers close type 2 with its caption and
// number 0. The centre button answers 3 with number 0 even after a value of 9 is set. A large
// question's yes answers 0 where the small one answers 1.
INSTANTIATE_TEST_SUITE_P(
    Layouts, AnswerTable,
    ::testing::Values(
        AnswerCase{"MessageOk", 0, -1, LEFT, 0, 0, ""},
        AnswerCase{"MessageOkCarriesRequesterValue", 0, 7, LEFT, 0, 7, ""},
        AnswerCase{"QuestionYes", 1, -1, LEFT, 1, 0, ""},
        AnswerCase{"QuestionNo", 1, -1, RIGHT, 2, 0, ""},
        AnswerCase{"UpdateLogOk", 2, -1, LEFT, 0, 0, ""},
        AnswerCase{"UpdateLogCancel", 2, -1, RIGHT, 2, 0, ""},
        AnswerCase{"CancelOnly", 3, -1, RIGHT, 2, 0, ""},
        AnswerCase{"StepperOk", 4, 200, LEFT, 0, 200, ""},
        AnswerCase{"StepperCancel", 4, 200, RIGHT, 2, 200, ""},
        AnswerCase{"MaterialFirst", 5, -1, CHOICE0, 2, 0, "PLA"},
        AnswerCase{"MaterialLast", 5, -1, CHOICE5, 2, 0, "PA12"},
        AnswerCase{"MaterialSecondPage", 5, -1, CHOICE1_PAGE1, 2, 0, "ASA"},
        AnswerCase{"ThreeCurrent", 6, -1, LEFT, 0, 0, ""},
        AnswerCase{"ThreeNext", 6, 9, CENTRE, 3, 0, ""},
        AnswerCase{"ThreeCancel", 6, -1, RIGHT, 2, 0, ""},
        AnswerCase{"CancelNote", 8, -1, RIGHT, 2, 0, ""},
        AnswerCase{"LargeQuestionYes", 9, -1, LEFT, 0, 0, ""},
        AnswerCase{"LargeQuestionNo", 9, -1, RIGHT, 2, 0, ""}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST(PopupLayout, ButtonsShownPerLayout)
{
    ScreenRig rig;
    struct Shown {
        int type;
        bool left;
        bool right;
    };
    for (Shown s : {Shown{0, true, false}, Shown{1, true, true}, Shown{2, true, true}, Shown{3, false, true},
                    Shown{4, true, true}, Shown{5, false, false}, Shown{6, true, true}, Shown{7, false, false},
                    Shown{8, false, true}, Shown{9, true, true}}) {
        // Each popup is built directly on the stack and destroyed at the end of its iteration.
        // Only the buttons shown by each type are checked.
        PopupItem popup(PopupType(s.type), rig.root);
        EXPECT_EQ(popup.leftButton()->isVisible(), s.left) << "type " << s.type;
        EXPECT_EQ(popup.rightButton()->isVisible(), s.right) << "type " << s.type;
        // Only type 6 has a centre button; every other layout returns nullptr for it.
        EXPECT_EQ(popup.centreButton() != nullptr, s.type == 6) << "type " << s.type;
    }
    // The one-button layouts put the right button where the left one was.
    PopupItem cancel(POPUP_CANCEL, rig.root);
    // The cancel-only layout's right button sits at (0,200) in the popup's coordinates.
    EXPECT_EQ(cancel.rightButton()->pos(), QPointF(0, 200));
}

// A popup is a panel item: a press on its dimmed area goes no further, so
// the screen under a note cannot be worked while the note shows.
TEST(PopupLayout, NoteHasNothingToTapAndKeepsTouchesFromTheScreen)
{
    ScreenRig rig;
    auto* below = new TouchTarget(QRectF(0, 0, 1024, 600), rig.root);
    PopupItem* popup = manager()->createPopup(POPUP_NOTE, "Busy", "Please wait", rig.root);
    Answers answers(popup);
    // A tap in the dimmed area at (512,400) gives no answer and does not hide the note. The
    // full-screen target made before the popup gets no press.
    rig.tapScene(QPointF(512, 400));
    EXPECT_TRUE(answers.list.empty());
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(below->presses, 0);
}

struct StepCase {
    const char* name;
    int kind;
    int start;
    const char* taps;  // '+' and '-'
    // One expected value for each character in taps, in order; the last one is the answer ok must
    // carry.
    std::vector<int> values;  // after each tap
};

void PrintTo(const StepCase& c, std::ostream* os)
{
    *os << c.name;
}

class StepperTable : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepperTable, StepsByFiveWithinTheLimits)
{
    const StepCase c = GetParam();
    ScreenRig rig;
    PopupItem* popup = manager()->createPopup(POPUP_TEMPERATURE, "Extruder", "", rig.root);
    // The start value is set before the kind, in the same order for every case.
    manager()->setPopupValue(c.start);
    manager()->setPopupTempType(c.kind);
    Answers answers(popup);
    // The text shows the value with the degree sign, for example "115°C".
    EXPECT_EQ(popup->text(), QString("%1\u00B0C").arg(c.start));

    for (size_t i = 0; c.taps[i]; ++i) {
        // '+' taps the next control and anything else taps the previous one. Each tap is checked
        // on both value() and the shown text.
        rig.tap(c.taps[i] == '+' ? popup->nextControl() : popup->previousControl());
        EXPECT_EQ(popup->value(), c.values[i]) << "after tap " << i;
        EXPECT_EQ(popup->text(), QString("%1\u00B0C").arg(c.values[i]));
    }
    EXPECT_TRUE(answers.list.empty());
    EXPECT_TRUE(popup->isVisible());
    rig.tap(popup->leftButton());
    ASSERT_EQ(answers.list.size(), 1u);
    // Ok on the stepper answers with the last value reached.
    EXPECT_EQ(answers.list[0].num, c.values.back());
}

// Each '+' adds 5 but stops at the kind's limit, 120 for kind 2 and 320 for kind 0. An odd start
// is clamped: 118 becomes 120, not 123. Each '-' stops at 0, so 3 becomes 0, and a '-' from 0
// stays 0.
INSTANTIATE_TEST_SUITE_P(
    Limits, StepperTable,
    ::testing::Values(StepCase{"PlatformUpToLimit", 2, 115, "++", {120, 120}},
                      StepCase{"PlatformOddStartStopsAtLimit", 2, 118, "++", {120, 120}},
                      StepCase{"ExtruderLimit", 0, 310, "+++", {315, 320, 320}},
                      StepCase{"ExtruderOddStartStopsAtLimit", 0, 318, "+", {320}},
                      StepCase{"ZeroIgnoresMinus", 0, 0, "-", {0}},
                      StepCase{"OddStartStopsAtZero", 0, 3, "--", {0, 0}},
                      StepCase{"DownAndUp", 2, 60, "--+", {55, 50, 55}}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

TEST(PopupMaterial, PagesThroughTwoCaptionPagesAndStopsAtTheLast)
{
    ScreenRig rig;
    PopupItem* popup = manager()->createPopup(POPUP_MATERIAL, "Material", "", rig.root);
    const QStringList page0{"PLA", "ABS", "PETG", "PC", "PA-CF", "PA12"};
    const QStringList page1{"PP", "ASA", "PC-ABS", "PAHT", "PLA-CF", "PETG-CF"};
    // Captions of the six choice buttons on the page now showing.
    auto captions = [&] {
        QStringList list;
        for (int i = 0; i < 6; ++i)
            list << popup->choiceButton(i)->text();
        return list;
    };
    EXPECT_EQ(captions(), page0);
    // On the first page only the previous control is disabled.
    EXPECT_FALSE(popup->previousControl()->isEnabled());
    EXPECT_TRUE(popup->nextControl()->isEnabled());

    rig.tap(popup->nextControl());
    EXPECT_EQ(captions(), page1);
    EXPECT_TRUE(popup->previousControl()->isEnabled());

    rig.tap(popup->nextControl());  // page 2: only the first button stays
    EXPECT_TRUE(popup->choiceButton(0)->isVisible());
    // The button kept on page 2 still carries page 1's first caption, "PP".
    EXPECT_EQ(popup->choiceButton(0)->text(), "PP");
    for (int i = 1; i < 6; ++i)
        EXPECT_FALSE(popup->choiceButton(i)->isVisible());

    rig.tap(popup->nextControl());  // page 3, the last
    // value() on the material layout is the page index; page 3 is the last one.
    EXPECT_EQ(popup->value(), 3);
    EXPECT_FALSE(popup->nextControl()->isEnabled());
    // A tap on the disabled next control leaves the page where it is.
    rig.tap(popup->nextControl());  // disabled: nothing
    EXPECT_EQ(popup->value(), 3);

    for (int i = 0; i < 3; ++i)
        rig.tap(popup->previousControl());
    EXPECT_EQ(popup->value(), 0);
    EXPECT_EQ(captions(), page0);
    EXPECT_FALSE(popup->previousControl()->isEnabled());
    EXPECT_TRUE(popup->nextControl()->isEnabled());
    // Paging back to page 0 makes all six choice buttons visible again.
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(popup->choiceButton(i)->isVisible());
    EXPECT_TRUE(popup->isVisible());
}

QString lines(int from, int count)
{
    QString text;
    for (int i = from; i < from + count; ++i)
        text += QString("line %1\n").arg(i);
    return text;
}

TEST(PopupUpdateLog, PagesFiveLinesAtATimeWithTheControls)
{
    ScreenRig rig;
    // The log is set on the CheckUpdate singleton before loadUpdateLog reads it.
    qmsdk::Singleton<CheckUpdate>::instance()->setUpdateLog(lines(1, 12));
    PopupItem* popup = manager()->createPopup(POPUP_UPDATE_LOG, "New version 2.0", "", rig.root);
    popup->loadUpdateLog();

    // Twelve lines at five to a page make three pages: 5, 5 and 2 lines.
    ASSERT_EQ(popup->logPageCount(), 3);
    EXPECT_EQ(popup->text(), lines(1, 5));
    EXPECT_FALSE(popup->previousControl()->isEnabled());
    EXPECT_TRUE(popup->nextControl()->isEnabled());

    rig.tap(popup->nextControl());
    EXPECT_EQ(popup->text(), lines(6, 5));
    EXPECT_TRUE(popup->previousControl()->isEnabled());
    rig.tap(popup->nextControl());
    // The last page holds the remaining two lines, and the next control is disabled there.
    EXPECT_EQ(popup->text(), lines(11, 2));
    EXPECT_FALSE(popup->nextControl()->isEnabled());
    rig.tap(popup->previousControl());
    EXPECT_EQ(popup->text(), lines(6, 5));
    EXPECT_TRUE(popup->nextControl()->isEnabled());
    EXPECT_TRUE(popup->isVisible());

    // A second popup pages from the top again.
    PopupItem* again = manager()->createPopup(POPUP_UPDATE_LOG, "New version 2.0", "", rig.root);
    again->loadUpdateLog();
    // A new popup starts at the first page, whatever page the earlier one was left on.
    EXPECT_EQ(again->text(), lines(1, 5));
}

TEST(PopupUpdateLog, OnePageLeavesBothControlsOffAndTenPagesAtMost)
{
    ScreenRig rig;
    CheckUpdate* update = qmsdk::Singleton<CheckUpdate>::instance();
    update->setUpdateLog("only fix\n");
    PopupItem one(POPUP_UPDATE_LOG, rig.root);
    one.loadUpdateLog();
    // A single line makes one page, with both controls disabled.
    EXPECT_EQ(one.logPageCount(), 1);
    EXPECT_EQ(one.text(), "only fix\n");
    EXPECT_FALSE(one.nextControl()->isEnabled());
    EXPECT_FALSE(one.previousControl()->isEnabled());

    update->setUpdateLog(lines(1, 60));
    PopupItem many(POPUP_UPDATE_LOG, rig.root);
    many.loadUpdateLog();
    // Sixty lines would make twelve pages of five, but the count stops at 10.
    EXPECT_EQ(many.logPageCount(), 10);

    update->setUpdateLog(QString());
    PopupItem none(POPUP_UPDATE_LOG, rig.root);
    none.loadUpdateLog();
    // An empty log gives zero pages, and the next control stays disabled.
    EXPECT_EQ(none.logPageCount(), 0);
    EXPECT_FALSE(none.nextControl()->isEnabled());
}

TEST(PopupThreeButtons, DisabledCentreGivesNoAnswer)
{
    ScreenRig rig;
    PopupItem* popup = manager()->createPopup(POPUP_THREE_BUTTONS, "Level", "Which point?", rig.root);
    Answers answers(popup);
    // Set after creation, so it acts on the newest popup's centre button.
    manager()->setPopupButtonEnabled(false);
    EXPECT_FALSE(popup->centreButton()->isEnabled());
    rig.tap(popup->centreButton());
    EXPECT_TRUE(answers.list.empty());
    EXPECT_TRUE(popup->isVisible());

    manager()->setPopupButtonEnabled(true);
    rig.tap(popup->centreButton());
    ASSERT_EQ(answers.list.size(), 1u);
    // Once enabled, the centre button answers with close type 3.
    EXPECT_EQ(answers.list[0].type, 3);
}

TEST(PopupManagerQueue, EmptyQueueOperationsDoNothing)
{
    // No rig is made here, so the queue is expected to be empty. Every setter, pop and clear must
    // do nothing on it.
    PopupManager* m = manager();
    int deletes = 0;
    QObject caseOnly; // the manager outlives the case; its listener here does not
    QObject::connect(m, &PopupManager::sig_popupItemDelete, &caseOnly, [&](quint64) { ++deletes; });
    m->setPopupValue(5);
    m->setPopupTempType(2);
    m->setPopupButtonTexts("A", "B");
    m->setPopupButtonEnabled(false);
    m->popPopup();
    m->clearPopups();
    EXPECT_EQ(m->popupCount(), 0);
    m->deletePopupItem();
    // deletePopupItem still sends sig_popupItemDelete once, even with no popup queued.
    EXPECT_EQ(deletes, 1);
}

TEST(PopupManagerQueue, ButtonEnabledOnlyForTheThreeButtonLayout)
{
    ScreenRig rig;
    PopupItem* popup = manager()->createPopup(POPUP_QUESTION, "Q", "?", rig.root);
    manager()->setPopupButtonEnabled(false);
    // A question layout has no centre button, so the call disables neither the popup nor its left
    // button.
    EXPECT_EQ(popup->centreButton(), nullptr);
    EXPECT_TRUE(popup->isEnabled());
    EXPECT_TRUE(popup->leftButton()->isEnabled());
}

// Without an open popup the request goes to the main window, which places
// one; none is made here outside the scene.
TEST(PopupManagerQueue, ShowPopupWithoutQueueAsksTheMainWindow)
{
    ScreenRig rig;
    // context disconnects the lambda when the test ends, since the manager outlives it.
    QObject context;
    QStringList asked;
    QObject::connect(manager(), &PopupManager::sig_popupToMainWindow, &context,
                     [&](PopupType type, QString title, QString text) {
                         asked << QString::number(type) + "|" + title + "|" + text;
                     });
    // With no popup queued, showPopup returns nullptr and sends one request carrying the type,
    // title and text.
    EXPECT_EQ(manager()->showPopup(POPUP_CANCEL, "Copying", "file.gx"), nullptr);
    EXPECT_EQ(asked, QStringList{QString::number(POPUP_CANCEL) + "|Copying|file.gx"});
    EXPECT_EQ(manager()->popupCount(), 0);
}

TEST(PopupManagerQueue, ShowPopupTurnsTheNewestIntoTheResult)
{
    ScreenRig rig;
    PopupItem* older = manager()->createPopup(POPUP_MESSAGE, "Old", "old", rig.root);
    PopupItem* newest = manager()->createPopup(POPUP_CANCEL, "Copying", "file.gx", rig.root);
    // With popups queued, showPopup re-lays out the newest in place and returns that same pointer.
    // It takes the new type, title and text, and shows its left button; the older popup keeps its
    // title.
    EXPECT_EQ(manager()->showPopup(POPUP_MESSAGE, "Done", "Copied"), newest);
    EXPECT_EQ(newest->popupType(), POPUP_MESSAGE);
    EXPECT_EQ(newest->title(), "Done");
    EXPECT_EQ(newest->text(), "Copied");
    EXPECT_TRUE(newest->leftButton()->isVisible());
    EXPECT_EQ(older->title(), "Old");
}

TEST(PopupManagerQueue, ValueAndTextsGoToTheNewestPopup)
{
    ScreenRig rig;
    PopupItem* older = manager()->createPopup(POPUP_TEMPERATURE, "A", "", rig.root);
    PopupItem* newest = manager()->createPopup(POPUP_TEMPERATURE, "B", "", rig.root);
    manager()->setPopupValue(150);
    manager()->setPopupButtonTexts("Set", "Back");
    EXPECT_EQ(newest->value(), 150);
    // The older popup keeps its initial value of 0; only the newest takes the value and the button
    // texts.
    EXPECT_EQ(older->value(), 0);
    EXPECT_EQ(newest->leftButton()->text(), "Set");
    EXPECT_EQ(newest->rightButton()->text(), "Back");
}

TEST(PopupManagerQueue, RemovingByIdentityLeavesTheOtherPopups)
{
    ScreenRig rig;
    QPointer<PopupItem> first = manager()->createPopup(POPUP_MESSAGE, "First", "", rig.root);
    QPointer<PopupItem> second = manager()->createPopup(POPUP_QUESTION, "Second", "", rig.root);
    Answers answers(first);

    // The older popup answers (it lies under the newer one, so its button is
    // pressed directly); only it goes, though it is not the newest.
    emit first->leftButton()->clicked();
    ASSERT_EQ(answers.list.size(), 1u);
    manager()->removePopup(first);
    // The removal deletes later, so posted deferred deletes are run before first can be null.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    ASSERT_FALSE(second.isNull());
    // The newer popup stays, and it is again the newest and the only one queued.
    EXPECT_EQ(manager()->newestPopup(), second.data());
    EXPECT_EQ(manager()->popupCount(), 1);

    // Removing it again, or a popup the queue never held, changes nothing.
    manager()->removePopup(nullptr);
    EXPECT_EQ(manager()->popupCount(), 1);
}

TEST(PopupManagerQueue, PopupDeletedWithItsParentLeavesTheQueue)
{
    ScreenRig rig;
    auto* screen = new QGraphicsWidget(rig.root);
    manager()->createPopup(POPUP_MESSAGE, "A", "", screen);
    QPointer<PopupItem> kept = manager()->createPopup(POPUP_MESSAGE, "B", "", rig.root);
    PopupItem* doomed = manager()->createPopup(POPUP_MESSAGE, "C", "", screen);
    ASSERT_EQ(manager()->popupCount(), 3);
    // Deleting the parent takes popups A and C with it, and both leave the queue. B becomes the
    // newest and the only one left.
    delete screen;  // takes two popups with it
    EXPECT_EQ(manager()->popupCount(), 1);
    EXPECT_EQ(manager()->newestPopup(), kept.data());
    EXPECT_NE(manager()->newestPopup(), doomed);
    // Popping B deletes it on the next deferred-delete pass, as the check after the flush shows.
    manager()->popPopup();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(kept.isNull());
}

TEST(PopupManagerQueue, PopPopupTakesTheNewestAndDeletesItLater)
{
    ScreenRig rig;
    QPointer<PopupItem> a = manager()->createPopup(POPUP_MESSAGE, "A", "", rig.root);
    QPointer<PopupItem> b = manager()->createPopup(POPUP_MESSAGE, "B", "", rig.root);
    manager()->popPopup();
    EXPECT_FALSE(b.isNull());  // deletion waits for the event loop
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(b.isNull());
    EXPECT_FALSE(a.isNull());
    // clearPopups deletes the remaining popup in the same deferred way.
    manager()->clearPopups();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(a.isNull());
}

TEST(PopupManagerQueue, RequestSignalCarriesTypeTitleAndText)
{
    // No rig is needed: both signals are emitted by calling the manager directly.
    std::vector<std::tuple<int, QString, QString>> requests;
    QObject::connect(manager(), &PopupManager::sig_popupToMainWindow,
                     [&](PopupType t, QString title, QString text) { requests.emplace_back(int(t), title, text); });
    std::vector<Answer> answers;
    QObject::connect(manager(), &PopupManager::sig_popupClose,
                     [&](PopupCloseType t, int n, QString s) { answers.push_back({int(t), n, s}); });
    manager()->popupToMainWindow(POPUP_QUESTION, "Delete", "Delete the file?");
    manager()->closePopup(POPUP_CLOSE_RIGHT, 4, "PLA");
    ASSERT_EQ(requests.size(), 1u);
    // The tuple compare needs POPUP_QUESTION to be 1, and the answer check below needs
    // POPUP_CLOSE_RIGHT to be 2.
    EXPECT_EQ(requests[0], std::make_tuple(1, QString("Delete"), QString("Delete the file?")));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].type, 2);
    EXPECT_EQ(answers[0].num, 4);
    EXPECT_EQ(answers[0].text, "PLA");
}

TEST(PopupLayout, TypeChangeKeepsWhatTheNewLayoutDoesNotTouch)
{
    ScreenRig rig;
    PopupItem* popup = manager()->createPopup(POPUP_TEMPERATURE, "Platform", "", rig.root);
    ImageItem* plus = popup->nextControl();
    // Switching from the temperature layout to the message layout keeps the plus control: the same
    // item, still visible. The message layout hides the right button and shows the title.
    manager()->showPopup(POPUP_MESSAGE, "Platform", "done");
    EXPECT_TRUE(popup->titleItem()->isVisible());
    EXPECT_EQ(popup->nextControl(), plus);
    EXPECT_TRUE(plus->isVisible());
    EXPECT_FALSE(popup->rightButton()->isVisible());
}

TEST(PopupLayout, RebuildReplacesControlsSoOnlyTheNewestAnswers)
{
    ScreenRig rig;
    PopupItem* popup = manager()->createPopup(POPUP_TEMPERATURE, "Extruder", "", rig.root);
    QPointer<ImageItem> firstPlus = popup->nextControl();
    // setPopupValue rebuilds the controls. The old plus is deleted later, so after the flush the
    // QPointer is null.
    manager()->setPopupValue(100);  // rebuilds the layout
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(firstPlus.isNull());
    rig.tap(popup->nextControl());
    // The new plus steps from the set value, 100, to 105, and the popup stays open.
    EXPECT_EQ(popup->value(), 105);
    EXPECT_TRUE(popup->isVisible());
}

TEST(PopupOverlay, StaysAboveAScreenPushedWhileItIsOpen)
{
    ScreenRig rig;
    PopupItem* popup = manager()->createPopup(POPUP_MESSAGE, "Note", "Saved", rig.root);
    Answers answers(popup);
    // A full screen created after the popup, as the main window would push
    // one, with its own touch target everywhere.
    auto* screen = new TouchTarget(QRectF(0, 0, 1024, 600), rig.root);
    // The screen is made on root after the popup. The tap on the popup's button still answers
    // once, and never reaches the screen.
    rig.tap(popup->leftButton());
    EXPECT_EQ(answers.list.size(), 1u);
    EXPECT_EQ(screen->presses, 0);
    // The popup's z value stays above the later screen's.
    EXPECT_GT(popup->zValue(), screen->zValue());
}

// Renders of every layout over the program's background; the dimmed area and
// the panel are checked on their pixels.
TEST(PopupRender, EveryLayout)
{
    // The log is set once for all types; only the update-log layout loads it.
    qmsdk::Singleton<CheckUpdate>::instance()->setUpdateLog(
        "- Faster file transfer from the slicer\n- Camera time-lapse at 30 frames a second\n"
        "- Platform heat-hold after the print\n- New material presets\n- Fixes\n- More fixes\n");
    for (int type = 0; type <= 9; ++type) {
        // A fresh rig for each type. bare is the screen before the popup, used to measure the
        // dimming.
        ScreenRig rig;
        const QImage bare = rig.render();
        PopupItem* popup = manager()->createPopup(PopupType(type), "Nozzle temperature",
                                                  "The nozzle is heating. Please wait until it is ready.",
                                                  rig.root);
        if (type == POPUP_TEMPERATURE)
            manager()->setPopupValue(210);
        if (type == POPUP_UPDATE_LOG)
            popup->loadUpdateLog();
        const QImage image = rig.saveRender(QString("popup_type%1").arg(type));
        // Outside the panel the screen is dimmed to half.
        const QColor before(bare.pixel(5, 5));
        const QColor after(image.pixel(5, 5));
        // Red and green at (5,5) must be about half of their values before the popup, within 2.
        // For example, a red of 200 should become about 100. Blue is not checked.
        EXPECT_NEAR(after.red(), before.red() / 2, 2) << "type " << type;
        EXPECT_NEAR(after.green(), before.green() / 2, 2) << "type " << type;
        // The panel is drawn (not dimmed background) in its middle.
        const QPointF middle = popup->panel()->mapToScene(popup->panel()->boundingRect().center());
        // The middle of the panel, in scene coordinates, must differ from the dimmed colour.
        EXPECT_NE(QColor(image.pixel(middle.toPoint())), after) << "type " << type;
        // Clearing the queue after each type keeps the manager from holding popups across
        // iterations.
        manager()->clearPopups();
    }
}



} // namespace
