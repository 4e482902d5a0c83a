// The question at the end of a print in every language: the time the job
// took stays whole on one line of the popup, and the popup is rendered.
#include <gtest/gtest.h>

#include <QPointer>
#include <algorithm>

#include "MainWindowKit.h"
#include "PopupItem.h"
#include "Printer.h"
#include "TextFit.h"
#include "Utils.h"
#include "WindowTapKit.h"
#include "WrappedTextItem.h"

namespace ORVANE_TEST_UNIT {

TEST(PrintEndTexts, TheDurationStaysWholeInEveryLanguage)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.cfg->AirFilter = false;
    s.cfg->ShutDown = false;
    s.start();
    WindowTaps taps(*s.window);
    textfit::inEveryLanguage(s.cfg, [&](const char* code) {
        emit qmsdk::Singleton<Printer>::instance()->sig_printerPrintEnd(0, 3720);
        QPointer<PopupItem> popup = s.window->currentPopup();
        ASSERT_NE(popup, nullptr);
        WrappedTextItem* message = popup->messageItem();
        const QString duration = formatDuration(3720);
        ASSERT_TRUE(message->textShown().contains(duration)) << message->textShown().toStdString();
        const QStringList lines = textfit::wrappedLines(message->textShown(), message->pointSize(), false,
                                                        int(message->boundingRect().width()));
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.contains(duration); }))
            << lines.join(" | ").toStdString();
        taps.saveRender(QString("print_end_popup_%1").arg(code));
        emit popup->rightButton()->clicked(); // "No"
        ASSERT_TRUE(settle([&] { return s.window->currentPopup() != popup; }));
    });
}

} // namespace ORVANE_TEST_UNIT
