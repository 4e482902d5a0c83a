// Popups whose words changed, on the started window in every language: the
// factory reset and automatic shut-down questions, the heater time-out, the
// right-filament warning, the download notice, the hotspot's failure and
// the board's impossible readings.
// Each message shows whole (whole words, within its box) and is rendered.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "MainWindowKit.h"
#include "PopupItem.h"
#include "PopupManager.h"
#include "Printer.h"
#include "TextFit.h"
#include "WindowTapKit.h"
#include "WrappedTextItem.h"

namespace ORVANE_TEST_UNIT {

struct ChangedPopup {
    PopupType type;
    const char* name;
    const char* context;
    const char* title;
    const char* text;
};

TEST(PopupTexts, ChangedPopupsShowWholeInEveryLanguage)
{
    const ChangedPopup popups[] = {
        {POPUP_QUESTION, "factory_reset", "SettingWidget", "Factory Reset", "Whether to restore factory Settings"},
        {POPUP_QUESTION, "shut_down", "SettingWidget", "tip", "Sure print compelete shot down?"},
        {POPUP_MESSAGE, "right_filament", "FilePreviewWidget", "Warn", "Right Filament usedup, please load"},
        {POPUP_MESSAGE, "downloading", "CheckUpdate", "", "Downing"},
        {POPUP_MESSAGE, "hotspot_failed", "WifiApWidget", "", "Failed!"},
        {POPUP_MESSAGE, "board_fault_idle", "MainWindow", "Error",
         "The motion board reports impossible temperatures or an error. The heaters were switched off."},
        {POPUP_MESSAGE, "board_fault_job", "MainWindow", "Error",
         "The motion board reports impossible temperatures or an error. The print was stopped and the heaters "
         "switched off."},
        {POPUP_MESSAGE, "power_loss_other_job", "MainWindow", "Warning",
         "Power failure during last build! It cannot be resumed: its record belongs to another job."},
        {POPUP_MESSAGE, "resume_record_other_job", "MainWindow", "Warning",
         "The last build was interrupted! It is not resumed: its resume record belongs to an earlier job."},
    };
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    WindowTaps taps(*s.window);
    PopupManager* manager = qmsdk::Singleton<PopupManager>::instance();
    auto check = [&](const QString& name, const char* code) {
        PopupItem* popup = s.window->currentPopup();
        ASSERT_NE(popup, nullptr) << name.toStdString();
        WrappedTextItem* message = popup->messageItem();
        const QRectF box = message->boundingRect();
        // Chinese and Japanese break between any two characters; the other
        // languages only between words.
        const std::string language = code;
        if (language == "zh_CN" || language == "japanese") {
            EXPECT_LE(textfit::wrappedHeight(message->textShown(), message->pointSize(), false, int(box.width())),
                      box.height())
                << name.toStdString();
        } else {
            std::string why;
            EXPECT_TRUE(textfit::keepsClearOfEdges(message->textShown(), message->pointSize(), false,
                                                   int(box.width()), int(box.height()), true, true, 0, &why))
                << name.toStdString() << ": " << why;
        }
        taps.saveRender(QString("popup_%1_%2").arg(name, code));
        manager->clearPopups();
        drain();
    };
    textfit::inEveryLanguage(s.cfg, [&](const char* code) {
        for (const ChangedPopup& p : popups) {
            const QString title = *p.title ? QCoreApplication::translate(p.context, p.title) : QString();
            manager->popupToMainWindow(p.type, title, QCoreApplication::translate(p.context, p.text));
            drain();
            check(QString::fromLatin1(p.name), code);
        }
        // The heater time-out through the window's own handler.
        emit qmsdk::Singleton<Printer>::instance()->sig_printerPreheatingTimeOut(TemperatureModule(0));
        drain();
        check(QStringLiteral("heater_timeout"), code);
    });
}

} // namespace ORVANE_TEST_UNIT
