// The window's popups as the operator meets them when several come together:
// news stays until it is read (nothing that comes later removes or rewrites
// it), a question stays until its own
// answer and is asked once, and reading the window's news answers no screen's
// question.
#include <gtest/gtest.h>

#include <QPointer>

#include "MainWindowKit.h"
#include "Printer.h"
#include "PrinterTypes.h"
#include "WindowTapKit.h"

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

const char* const kHeaterNews = "The platform's preheating time is over: its heater is off.";
const char* const kReminderStart = "Please lubricate and oil";

// The popups in the scene whose message starts with the text.
int popupsReading(MainWindow& w, const QString& start)
{
    int n = 0;
    for (QGraphicsItem* item : w.scene()->items())
        if (auto* p = dynamic_cast<PopupItem*>(item))
            n += p->text().startsWith(start);
    return n;
}

// Records the answers that reach the screens through the popup service.
struct ScreenAnswers {
    ScreenAnswers()
    {
        connection = QObject::connect(popups(), &PopupManager::sig_popupClose,
                                      [this](PopupCloseType type, int, QString) { answers.push_back(int(type)); });
    }
    ~ScreenAnswers() { QObject::disconnect(connection); }
    std::vector<int> answers;
    QMetaObject::Connection connection;
};

// Something that comes while the news is shown, and how the operator then
// deals with what it raised (nothing for the ones that raise nothing).
struct LaterEvent {
    const char* name;
    void (*event)(StartedWindow&);
    bool raisesQuestion;
};

const LaterEvent kLaterEvents[] = {
    {"PowerKeyQuestion", [](StartedWindow&) { emit printer()->sig_printerShutDownStatus(); }, true},
    {"ResumeQuestion", [](StartedWindow&) { emit printer()->sig_printerPrintContinue(); }, true},
    {"CloudDownloadError",
     [](StartedWindow& s) {
         emit s.services.cloud->sig_cloudDownloadErrorDialogShow(QString(), QStringLiteral("Fail to download model"));
     },
     false},
    {"SerialLinkBack", [](StartedWindow&) { printer()->slot_serialAbort(1, false); }, false},
};

class NewsAndALaterEvent : public ::testing::TestWithParam<int> {};

} // namespace

// News on the screen (a heater that timed out) is still there, unchanged,
// after a question, another message or the board's recovery came: the
// operator reads it, and its "Ok" takes it (and only it) away.
TEST_P(NewsAndALaterEvent, TheNewsStaysUntilRead)
{
    const LaterEvent& row = kLaterEvents[GetParam()];
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    emit printer()->sig_printerPreheatingTimeOut(2);
    QPointer<PopupItem> news = s.window->currentPopup();
    ASSERT_TRUE(news);
    ASSERT_EQ(news->text(), QString::fromUtf8(kHeaterNews));

    row.event(s);
    drain();
    ASSERT_TRUE(news) << "the news went unread";
    EXPECT_EQ(news->text(), QString::fromUtf8(kHeaterNews));
    EXPECT_TRUE(news->isVisible());
    WindowTaps(*s.window).saveRender(QStringLiteral("popups_news_then_") + row.name);
    if (row.raisesQuestion) {
        // The question is shown over the news and answered first ("No").
        QPointer<PopupItem> question = s.window->currentPopup();
        ASSERT_TRUE(question);
        ASSERT_NE(question.data(), news.data());
        emit question->rightButton()->clicked();
        drain();
        EXPECT_TRUE(question.isNull());
        EXPECT_FALSE(s.window->shutdownQuestionOpen());
        EXPECT_FALSE(s.window->resumeQuestionOpen());
    }
    ASSERT_TRUE(news);
    emit news->leftButton()->clicked();
    drain();
    EXPECT_TRUE(news.isNull());
}

INSTANTIATE_TEST_SUITE_P(MainWindowPopups, NewsAndALaterEvent, ::testing::Range(0, 4),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(kLaterEvents[info.param].name);
                         });

namespace {

// Two messages that come one after the other.
struct NewsPair {
    const char* name;
    void (*first)(StartedWindow&);
    const char* firstText;
    void (*second)(StartedWindow&);
    const char* secondText;
};

const NewsPair kNewsPairs[] = {
    {"HeaterThenRecord", [](StartedWindow&) { emit printer()->sig_printerPreheatingTimeOut(2); }, kHeaterNews,
     [](StartedWindow&) { emit printer()->sig_powerLossNotice(ResumeRecordLost); },
     "The resume record cannot be written (is the storage full?). An interrupted job cannot be resumed."},
    {"BoardFaultThenHeater", [](StartedWindow&) { printer()->reportBoardLost(Printer::BoardFault); },
     "The motion board reports no usable temperature or an error. The heaters were switched off.",
     [](StartedWindow&) { emit printer()->sig_printerPreheatingTimeOut(2); }, kHeaterNews},
};

class TwoNews : public ::testing::TestWithParam<int> {};

} // namespace

// The second message does not rewrite the first: it is shown on top, and
// the first waits below it, unchanged, until it is read in turn.
TEST_P(TwoNews, AreBothRead)
{
    const NewsPair& row = kNewsPairs[GetParam()];
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    row.first(s);
    QPointer<PopupItem> first = s.window->currentPopup();
    ASSERT_TRUE(first);
    row.second(s);
    drain();
    QPointer<PopupItem> second = s.window->currentPopup();
    ASSERT_TRUE(second);
    EXPECT_EQ(popups()->popupCount(), 2);
    ASSERT_TRUE(first) << "the second message took the first one's place";
    EXPECT_NE(second.data(), first.data()) << "the second message rewrote the first";
    EXPECT_EQ(second->text(), QString::fromUtf8(row.secondText));
    WindowTaps(*s.window).saveRender(QStringLiteral("popups_two_news_") + row.name);
    emit second->leftButton()->clicked();
    drain();
    EXPECT_TRUE(second.isNull());
    ASSERT_TRUE(first);
    EXPECT_EQ(s.window->currentPopup(), first.data());
    EXPECT_EQ(first->text(), QString::fromUtf8(row.firstText));
    emit first->leftButton()->clicked();
    drain();
    EXPECT_EQ(s.window->currentPopup(), nullptr);
    EXPECT_EQ(popups()->popupCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(MainWindowPopups, TwoNews, ::testing::Range(0, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(kNewsPairs[info.param].name);
                         });

// News that comes while a screen's question waits: reading it answers
// nothing the screen asked; the question's own answer still reaches it.
// Stacked news dim the screen once: nine news unread leave the screen
// behind them as dim as one does (each dim over the last turned it black).
TEST(MainWindowPopups, StackedNewsDimTheScreenOnce)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    const QImage clear = WindowTaps(*s.window).saveRender(QStringLiteral("popups_no_news"));
    emit printer()->sig_printerPreheatingTimeOut(2);
    drain();
    const QImage one = WindowTaps(*s.window).saveRender(QStringLiteral("popups_one_news"));
    for (int i = 0; i < 8; ++i)
        emit printer()->sig_printerPreheatingTimeOut(i % 2 == 0 ? 0 : 2);
    drain();
    const QImage nine = WindowTaps(*s.window).saveRender(QStringLiteral("popups_nine_news"));
    // A point of the screen outside every popup's panel (the tool bar).
    const QPoint outside(100, 565);
    EXPECT_NE(one.pixel(outside), clear.pixel(outside)); // one news dims it
    EXPECT_EQ(one.pixel(outside), nine.pixel(outside))
        << qGray(one.pixel(outside)) << " with one news, " << qGray(nine.pixel(outside)) << " with nine";
}

TEST(MainWindowPopups, ReadingTheWindowsNewsAnswersNoScreensQuestion)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    ScreenAnswers screen;
    popups()->popupToMainWindow(POPUP_QUESTION, QStringLiteral("Delete"), QStringLiteral("Sure to remove it?"));
    QPointer<PopupItem> question = s.window->currentPopup();
    ASSERT_TRUE(question);
    emit printer()->sig_printerPreheatingTimeOut(2);
    drain();
    QPointer<PopupItem> news = s.window->currentPopup();
    ASSERT_TRUE(news);
    ASSERT_NE(news.data(), question.data());
    WindowTaps(*s.window).saveRender("popups_news_over_a_screens_question");
    emit news->leftButton()->clicked();
    drain();
    EXPECT_TRUE(screen.answers.empty()) << "the news' Ok reached the screen as the answer to its question";
    ASSERT_TRUE(question);
    EXPECT_EQ(s.window->currentPopup(), question.data());
    emit question->leftButton()->clicked(); // "Yes"
    drain();
    EXPECT_EQ(screen.answers, std::vector<int>{POPUP_CLOSE_YES});
    EXPECT_EQ(popups()->popupCount(), 0);
}

// The maintenance reminder is due at the start and the update offer comes
// over it: cancelling the offer leaves the one reminder (not a second copy),
// the power key's question and its answer leave it too, and its own answer is
// the one that is kept.
TEST(MainWindowPopups, TheReminderUnderTheOfferIsAskedOnceAndStaysUntilAnswered)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    writeFile(s.root.path("/data/print-total-minutes"), "60000\r\n");
    s.start();
    QPointer<PopupItem> reminder = s.window->currentPopup();
    ASSERT_TRUE(reminder);
    ASSERT_TRUE(reminder->text().startsWith(QString::fromUtf8(kReminderStart)));

    emit s.services.network.sig_printerCheckVersionOver(QStringLiteral("V2.0"), 4);
    QPointer<PopupItem> offer = s.window->currentPopup();
    ASSERT_TRUE(offer);
    ASSERT_EQ(offer->popupType(), POPUP_UPDATE_LOG);
    WindowTaps(*s.window).saveRender("popups_offer_over_the_reminder");
    emit offer->rightButton()->clicked(); // "Cancel"
    drain();
    EXPECT_TRUE(offer.isNull());
    EXPECT_EQ(popupsReading(*s.window, QString::fromUtf8(kReminderStart)), 1) << "the reminder was asked again";
    ASSERT_TRUE(reminder);
    EXPECT_EQ(s.window->currentPopup(), reminder.data());
    EXPECT_TRUE(s.window->maintenanceReminderOpen());

    emit printer()->sig_printerShutDownStatus();
    drain();
    ASSERT_TRUE(s.window->shutdownQuestionOpen());
    ASSERT_TRUE(reminder) << "the power key's question took the reminder away";
    emit s.window->currentPopup()->rightButton()->clicked(); // "No"
    ASSERT_TRUE(s.waitForBoard("CX M130"));
    drain();
    ASSERT_TRUE(reminder) << "the power key's answer took the reminder away";
    EXPECT_EQ(s.window->currentPopup(), reminder.data());
    EXPECT_EQ(popupsReading(*s.window, QString::fromUtf8(kReminderStart)), 1);

    emit reminder->leftButton()->clicked(); // maintained
    drain();
    EXPECT_TRUE(reminder.isNull());
    EXPECT_TRUE(s.cfg->Maintennace);
    EXPECT_FALSE(s.window->maintenanceReminderOpen());
    EXPECT_EQ(popups()->popupCount(), 0);
}

} // namespace ORVANE_TEST_UNIT
