// Popups whose words changed, on the started window in every language: the
// factory reset and automatic shut-down questions, the heater time-out, the
// right-filament warning, the build height's warning, the download notice,
// the hotspot's failure, the Wi-Fi connection notice, the storage warnings
// (a full storage named where a copy into it failed), the board's verdicts
// (impossible readings, silence, restart, a lost link), every reason a job
// failed and a levelling point beyond the compensation's reach.
// Each message shows whole (whole words, within its box) and is rendered.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <iterator>

#include "HeaterFaultText.h"
#include "JobFailure.h"
#include "LanguageNumbers.h"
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

struct JobFailureCase {
    const char* name;
    JobFailure::Reason reason;
    QStringList args;
};

// Every reason, with the longest arguments it meets: line numbers and byte
// offsets of a large file; a reason that quotes the system is tried with each of the
// system's words it translates.
const JobFailureCase kJobFailures[] = {
    {"job_file_not_opened", JobFailure::FileNotOpened, {}},
    {"job_file_not_read", JobFailure::FileNotRead, {}},
    {"job_file_changed", JobFailure::FileChanged, {}},
    {"job_file_not_text", JobFailure::FileNotText, {"1234567"}},
    {"job_file_ended", JobFailure::FileEndedEarly, {"1234567", "7654321"}},
    {"job_resume_past_end", JobFailure::ResumePastEnd, {"1234567", "7654321"}},
    {"job_no_extruder_temperature", JobFailure::NoExtruderTemperature, {}},
    {"job_heaters_too_slow", JobFailure::HeatersTooSlow, {}},
    {"job_number_not_saved", JobFailure::JobNumberNotSaved, {}},
    {"job_gx_offset_in_image", JobFailure::GxOffsetInImage, {"12345678"}},
    {"job_gx_offset_past_end", JobFailure::GxOffsetPastEnd, {"12345678", "12345677"}},
    {"job_bare_carriage_returns", JobFailure::BareCarriageReturns, {}},
    {"job_content_differs", JobFailure::ContentDiffers, {}},
    {"job_park_cut", JobFailure::ParkCut, {}},
    {"job_park_cut_by_heater_fault", JobFailure::ParkCutByHeaterFault, {}},
    {"job_target_beyond_limit", JobFailure::TargetBeyondLimit, {"1234567", "99999", "320"}},
};

// The system's words a reason may quote, as the C library and Qt give them.
const char* const kSystemErrors[] = {
    "No such file or directory", "Permission denied", "Input/output error", "No such device",
    "No such device or address", "Stale file handle", "Too many open files", "Cannot allocate memory",
    "Unknown error", "Read-only file system", "No space left on device",
};

bool quotesTheSystem(JobFailure::Reason r)
{
    return r == JobFailure::FileNotOpened || r == JobFailure::FileNotRead || r == JobFailure::JobNumberNotSaved;
}

// No reason is left out of the table.
TEST(PopupTexts, EveryJobFailureIsInTheFitTable)
{
    for (int r = 0; r <= JobFailure::TargetBeyondLimit; ++r)
        EXPECT_TRUE(std::any_of(std::begin(kJobFailures), std::end(kJobFailures),
                                [&](const JobFailureCase& f) { return f.reason == r; }))
            << "reason " << r;
}

TEST(PopupTexts, ChangedPopupsShowWholeInEveryLanguage)
{
    const ChangedPopup popups[] = {
        {POPUP_QUESTION, "factory_reset", "SettingWidget", "Factory Reset", "Whether to restore factory Settings"},
        {POPUP_QUESTION, "shut_down", "SettingWidget", "tip", "Sure print compelete shot down?"},
        {POPUP_MESSAGE, "right_filament", "FilePreviewWidget", "Warn", "Right Filament usedup, please load"},
        {POPUP_MESSAGE, "downloading", "CheckUpdate", "", "Downing"},
        {POPUP_MESSAGE, "hotspot_failed", "WifiApWidget", "", "Failed!"},
        {POPUP_MESSAGE, "low_storage", "BuildWidget", "Warning",
         "The memory is less than 200M, please manually delete some pictures, videos and model files"},
        {POPUP_MESSAGE, "storage_too_small", "FileListWidget", "",
         "Insufficient memory space, please delete some models, pictures and other files"},
        {POPUP_MESSAGE, "add_storage_full", "FilePreviewWidget", "Fail",
         "Fail to add model to print list: storage full"},
        {POPUP_MESSAGE, "print_storage_full", "FilePreviewWidget", "Error", "print file error: storage full"},
        {POPUP_MESSAGE, "build_height", "MainWindow", "Error", "buildSize Z is error, please calibration z axis!"},
        {POPUP_MESSAGE, "wifi_connect", "WlanWidget", "Wifi Connect", "Connecting,please wait"},
        {POPUP_MESSAGE, "board_silent_job", "MainWindow", "Error",
         "The motion board stopped answering. The print was stopped."},
        {POPUP_MESSAGE, "board_restarted_job", "MainWindow", "Error",
         "The motion board restarted. The print was stopped."},
        {POPUP_MESSAGE, "board_unsure_job", "MainWindow", "Error",
         "The board link was lost and it cannot be told which line the board ran last. The print was stopped."},
        {POPUP_MESSAGE, "board_link_lost_job", "MainWindow", "Error", "Board link lost. The print waits for it."},
        {POPUP_NOTE, "board_silent", "MainWindow", "Error", "Serial Abnormal. Recovering..."},
        {POPUP_MESSAGE, "preheat_board_restarted", "PreheatWidget", "Warning",
         "Preheating was stopped: the motion board restarted or failed."},
        {POPUP_MESSAGE, "heating_refused", "MainWindow", "Error",
         "The motion board reports no usable temperature or an error: the heaters stay off until it reports good "
         "readings again."},
        {POPUP_MESSAGE, "heating_refused_in_doubt", "MainWindow", "Error",
         "The motion board reported a temperature that cannot be: nothing new heats until its readings are good "
         "again."},
        {POPUP_MESSAGE, "power_loss_other_job", "MainWindow", "Warning",
         "Power failure during last build! It cannot be resumed: its record belongs to another job."},
        {POPUP_MESSAGE, "resume_record_other_job", "MainWindow", "Warning",
         "The last build was interrupted! It is not resumed: its resume record belongs to an earlier job."},
        {POPUP_MESSAGE, "power_loss_beyond_limits", "MainWindow", "Warning",
         "Power failure during last build! It cannot be resumed: its record asks for a temperature beyond the "
         "heaters' limits."},
    };
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    WindowTaps taps(*s.window);
    PopupManager* manager = qmsdk::Singleton<PopupManager>::instance();
    auto check = [&](const QString& name, const char* code, bool render = true) {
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
        if (render)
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
        // Why a job failed, as the print screen shows it.
        for (const JobFailureCase& f : kJobFailures) {
            QList<QStringList> argsTried{f.args};
            if (quotesTheSystem(f.reason)) {
                argsTried.clear();
                for (const char* error : kSystemErrors)
                    argsTried << QStringList{QString::fromLatin1(error)};
            }
            for (const QStringList& args : argsTried) {
                manager->popupToMainWindow(POPUP_MESSAGE, QCoreApplication::translate("MainWidget", "Error"),
                                           JobFailure::of(f.reason, args).shown);
                drain();
                check(QString::fromLatin1(f.name), code, args == argsTried.first());
            }
        }
        // A pre-print levelling that met a point beyond the compensation's
        // reach, named by its place on the bed, with the widest place and
        // height, written as the language writes numbers.
        manager->popupToMainWindow(
            POPUP_MESSAGE, QString(),
            QCoreApplication::translate("LevelPatternWidget",
                                        "At X %1 mm, Y %2 mm the platform is %3 mm off the centre's height; "
                                        "leveling corrects %4 mm. Earlier data is kept.")
                .arg("-175", "-125", textfit::decimal(-9.99, 2, code), QString::fromUtf8("\u00b11")));
        drain();
        check(QStringLiteral("level_beyond_reach"), code);
        // A heater fault: what was found of which heater, and what became
        // of the work, every combination.
        for (const int finding : {Printer::HeaterReadingsUnfit, Printer::HeaterDidNotHeat, Printer::HeaterLostHold})
            for (const int heater : {0, 2})
                for (const HeaterFaultText::Work work :
                     {HeaterFaultText::Idle, HeaterFaultText::Job, HeaterFaultText::OperatorWork}) {
                    manager->popupToMainWindow(POPUP_MESSAGE, QCoreApplication::translate("MainWindow", "Error"),
                                               HeaterFaultText::told(finding, heater, work));
                    drain();
                    check(QString("heater_fault_%1_%2_%3").arg(finding).arg(heater).arg(int(work)), code,
                          heater == 0 && work == HeaterFaultText::OperatorWork);
                }
        // A target beyond a heater's limit, with the widest numbers asked.
        for (const char* text : {"The extruder was not heated to %1 °C: its limit is %2 °C.",
                                 "The platform was not heated to %1 °C: its limit is %2 °C."}) {
            manager->popupToMainWindow(POPUP_MESSAGE, QCoreApplication::translate("MainWindow", "Error"),
                                       QCoreApplication::translate("MainWindow", text).arg(-2147483647).arg(320));
            drain();
            check(QStringLiteral("target_beyond_limit"), code);
        }
        // The heater time-out through the window's own handler.
        emit qmsdk::Singleton<Printer>::instance()->sig_printerPreheatingTimeOut(TemperatureModule(0));
        drain();
        check(QStringLiteral("heater_timeout"), code);
    });
}

} // namespace ORVANE_TEST_UNIT
