// Every popup text on the started window in every language: the texts the
// sources hand to popups, found by reading the sources (PopupTextScan), each
// in the layout its call gives it, and the texts made at run time: every
// reason a job failed, a levelling point beyond the compensation's reach,
// the heater time-out. Each message shows whole (whole words, within its
// box; in Chinese and Japanese its lines break only where a word or phrase
// ends) and is rendered.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QRegularExpression>
#include <algorithm>
#include <iterator>
#include <map>
#include <set>

#include "BaseWidget.h"
#include "HeaterFaultText.h"
#include "JobFailure.h"
#include "LanguageNumbers.h"
#include "MainWindowKit.h"
#include "PopupItem.h"
#include "PopupManager.h"
#include "PopupTextScan.h"
#include "Printer.h"
#include "TextFit.h"
#include "WindowTapKit.h"
#include "WorkGate.h"
#include "WrappedTextItem.h"

namespace ORVANE_TEST_UNIT {

const char* const kAxesNotHomed = "The axes could not be homed: the motion board did not confirm its homing. The work "
                                  "was ended and the heaters switched off.";

// The layouts as the sources name them.
PopupType layoutNamed(const QString& name)
{
    static const std::map<QString, PopupType> layouts{
        {"POPUP_MESSAGE", POPUP_MESSAGE},         {"POPUP_QUESTION", POPUP_QUESTION},
        {"POPUP_UPDATE_LOG", POPUP_UPDATE_LOG},   {"POPUP_CANCEL", POPUP_CANCEL},
        {"POPUP_TEMPERATURE", POPUP_TEMPERATURE}, {"POPUP_MATERIAL", POPUP_MATERIAL},
        {"POPUP_THREE_BUTTONS", POPUP_THREE_BUTTONS}, {"POPUP_NOTE", POPUP_NOTE},
        {"POPUP_CANCEL_NOTE", POPUP_CANCEL_NOTE}, {"POPUP_LARGE_QUESTION", POPUP_LARGE_QUESTION},
    };
    const auto it = layouts.find(name);
    EXPECT_NE(it, layouts.end()) << name.toStdString();
    return it == layouts.end() ? POPUP_MESSAGE : it->second;
}

// A render's name: the text's context, its first words and a number of the
// whole text (texts may begin alike).
QString renderName(const popupscan::FoundText& t)
{
    QString words = t.source.left(40);
    words.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
    return t.context + QLatin1Char('_') + words + QString::number(qHash(t.source) % 10000) + QLatin1Char('_')
           + t.layout.mid(6).toLower();
}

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

// Breaks a reader takes as between words where ICU's Japanese phrases do
// not ("left|right").
const QStringList kJapaneseBreaksAllowed{
    // ICU starts no phrase with a verb written in kana, so a subject or an
    // object is held to the verb after it: "フィラメントが / なくなりました"
    // and "アフターサービスに / お問い合わせください" are two phrases each.
    QString::fromUtf8("フィラメントが|なくなりました"),
    QString::fromUtf8("アフターサービスに|お問い合わせ"),
    // ICU holds a plus-minus sign to the word before it; "±1 mm" is a
    // number of its own.
    QString::fromUtf8("補正範囲|±"),
};

// No reason is left out of the table.
TEST(PopupTexts, EveryJobFailureIsInTheFitTable)
{
    for (int r = 0; r <= JobFailure::TargetBeyondLimit; ++r)
        EXPECT_TRUE(std::any_of(std::begin(kJobFailures), std::end(kJobFailures),
                                [&](const JobFailureCase& f) { return f.reason == r; }))
            << "reason " << r;
}

// Each way the sources hand a text to a popup is read by the scan: straight
// in the call; through a variable and a function that hands its parameter
// on (the window's board state); through a screen's own function (the print
// screen's failure); a helper's result (the window's refusal); a signal
// connected to the window's slot (the update check's words).
TEST(PopupTexts, TheScanReadsEveryWayTheSourcesGiveATextToAPopup)
{
    QStringList showers;
    const std::set<popupscan::FoundText> texts = popupscan::popupTexts(QStringLiteral(ORVANE_SOURCE_DIR), &showers);
    const struct {
        const char* context;
        const char* source;
    } reached[] = {
        {"ManualWidget", kAxesNotHomed},
        {"MainWidget", kAxesNotHomed},
        {"MainWindow", "Serial Abnormal. Recovering..."},
        {"BaseWidget", "printer is busy"},
        {"CheckUpdate", "Downing"},
        // a qualified tr() in one arm of a choice, through a signal to the window
        {"QObject", "Fail to download model: size unknown"},
        {"PrinterQMCloud", "Fail to download model"},
    };
    for (const auto& r : reached)
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                                [&](const popupscan::FoundText& t) {
                                    return t.context == QLatin1String(r.context) && t.source == QLatin1String(r.source);
                                }))
            << r.context << ": " << r.source << " (functions read: " << showers.join(", ").toStdString() << ")";
}

// A Japanese popup breaks its lines where the text allows, not inside a
// word: the silent board's "recovering" (復旧中) stays on one line.
TEST(PopupTexts, TheSilentBoardsPopupKeepsItsJapaneseWordsWhole)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    s.cfg->Language = QStringLiteral("japanese");
    ASSERT_TRUE(textfit::useLanguage("japanese"));
    PopupManager* manager = qmsdk::Singleton<PopupManager>::instance();
    manager->popupToMainWindow(POPUP_MESSAGE, QCoreApplication::translate("MainWindow", "Error"),
                               QCoreApplication::translate("MainWindow", "Serial Abnormal. Recovering..."));
    drain();
    PopupItem* popup = s.window->currentPopup();
    ASSERT_NE(popup, nullptr);
    WrappedTextItem* message = popup->messageItem();
    QStringList lines;
    for (const QString& paragraph : message->textShown().split(QLatin1Char('\n')))
        lines << textfit::wrappedLines(paragraph, message->pointSize(), false, int(message->boundingRect().width()));
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const QString& line) { return line.contains(QString::fromUtf8("復旧中")); }))
        << lines.join(QStringLiteral(" | ")).toStdString();
    WindowTaps(*s.window).saveRender(QStringLiteral("popup_board_silent_japanese"));
}

// A Chinese or Japanese line of these popups breaks where a word (Chinese)
// or a phrase (Japanese) ends, never inside one ("ヒー|ター", "保てませ|
// んでした", "印刷|行"), and leaves no number without its unit: the heater
// faults in every combination, the axes left unhomed, a resume past the
// file's end, a target beyond a heater's limit, refused heat and the work
// gate's refusals, with the widest numbers they are filled with.
TEST(PopupTexts, HeaterJobAndRefusalTextsBreakBetweenWordsInChineseAndJapanese)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    WindowTaps taps(*s.window);
    PopupManager* manager = qmsdk::Singleton<PopupManager>::instance();
    const auto tr = [](const char* context, const char* text) { return QCoreApplication::translate(context, text); };
    for (const char* code : {"zh_CN", "japanese"}) {
        SCOPED_TRACE(code);
        s.cfg->Language = QString::fromLatin1(code);
        ASSERT_TRUE(textfit::useLanguage(code));
        std::vector<std::pair<QString, QString>> texts; // name, text as shown
        for (const int finding : {Printer::HeaterReadingsUnfit, Printer::HeaterDidNotHeat, Printer::HeaterLostHold})
            for (const int heater : {0, 2})
                for (const HeaterFaultText::Work work :
                     {HeaterFaultText::Idle, HeaterFaultText::Job, HeaterFaultText::OperatorWork})
                    texts.emplace_back(QString("heater_fault_%1_%2_%3").arg(finding).arg(heater).arg(int(work)),
                                       HeaterFaultText::told(finding, heater, work));
        texts.emplace_back("axes_not_homed", tr("MainWidget", kAxesNotHomed));
        for (const JobFailure::Reason r :
             {JobFailure::ResumePastEnd, JobFailure::HeatersTooSlow, JobFailure::TargetBeyondLimit})
            for (const JobFailureCase& f : kJobFailures)
                if (f.reason == r)
                    texts.emplace_back(QString::fromLatin1(f.name), JobFailure::of(r, f.args).shown);
        for (const char* text : {"The extruder was not heated to %1 °C: its limit is %2 °C.",
                                 "The platform was not heated to %1 °C: its limit is %2 °C."})
            texts.emplace_back("target_beyond_limit", tr("MainWindow", text).arg(-2147483647).arg(320));
        texts.emplace_back("heat_refused_at_fault",
                           tr("MainWindow", "The motion board reports no usable temperature or an error: the heaters "
                                            "stay off until it reports good readings again."));
        texts.emplace_back("heat_refused_in_doubt",
                           tr("MainWindow", "The motion board reported a temperature that cannot be: nothing new "
                                            "heats until its readings are good again."));
        for (const int refusal : {int(WorkGate::Busy), int(WorkGate::BoardAway), int(WorkGate::HeaterFault)})
            texts.emplace_back(QString("refusal_%1").arg(refusal), BaseWidget::refusalText(refusal));
        for (const auto& t : texts) {
            SCOPED_TRACE(t.first.toStdString());
            manager->popupToMainWindow(POPUP_MESSAGE, tr("MainWindow", "Error"), t.second);
            drain();
            PopupItem* popup = s.window->currentPopup();
            ASSERT_NE(popup, nullptr);
            WrappedTextItem* message = popup->messageItem();
            const int width = int(message->boundingRect().width());
            EXPECT_LE(textfit::wrappedHeight(message->textShown(), message->pointSize(), false, width),
                      message->boundingRect().height());
            for (const QString& paragraph : message->textShown().split(QLatin1Char('\n'))) {
                std::string why;
                EXPECT_TRUE(textfit::breaksBetweenWords(paragraph, message->pointSize(), false, width,
                                                        std::string(code) == "japanese", &why))
                    << why;
                EXPECT_TRUE(textfit::keepsNumbersWithUnits(
                    textfit::wrappedLines(paragraph, message->pointSize(), false, width), &why))
                    << why;
            }
            taps.saveRender(QString("popup_words_%1_%2").arg(t.first, code));
            manager->clearPopups();
            drain();
        }
    }
}

// Every text the sources give a popup, in the layout they give it, shows
// whole in every language (the numbers a text is filled with taken three
// digits wide); so do the texts made at run time: why a job failed, a
// levelling point beyond reach, the heater time-out. A Chinese or Japanese
// text breaks between words, where its box wraps it and where it breaks
// itself.
TEST(PopupTexts, EveryPopupTextShowsWholeInEveryLanguage)
{
    const std::set<popupscan::FoundText> texts = popupscan::popupTexts(QStringLiteral(ORVANE_SOURCE_DIR));
    ASSERT_FALSE(texts.empty());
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
        if (!message->isVisible()) {
            manager->clearPopups();
            drain();
            return;
        }
        // Chinese and Japanese break between any two characters; the other
        // languages only between words.
        const std::string language = code;
        const bool cjk = language == "zh_CN" || language == "japanese";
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
        // A Chinese or Japanese line breaks where a word (Chinese) or a
        // phrase (Japanese) ends, never inside one: where the box wraps it
        // and where the translation breaks it itself.
        if (cjk) {
            std::string why;
            const bool japanese = language == "japanese";
            const QStringList allowed = japanese ? kJapaneseBreaksAllowed : QStringList();
            EXPECT_TRUE(textfit::setBreaksBetweenWords(message->textShown(), japanese, &why, allowed))
                << name.toStdString() << ": " << why;
            for (const QString& paragraph : message->textShown().split(QLatin1Char('\n')))
                EXPECT_TRUE(textfit::breaksBetweenWords(paragraph, message->pointSize(), false, int(box.width()),
                                                        japanese, &why, allowed))
                    << name.toStdString() << ": " << why;
        }
        // No line is left holding a stray end of the text: a mark alone
        // ("!"), or in Chinese and Japanese a last character alone ("い！").
        // A number keeps its unit on its line, in every language.
        for (const QString& paragraph : message->textShown().split(QLatin1Char('\n'))) {
            const QStringList lines =
                textfit::wrappedLines(paragraph, message->pointSize(), false, int(box.width()));
            std::string why;
            EXPECT_TRUE(textfit::keepsNumbersWithUnits(lines, &why)) << name.toStdString() << ": " << why;
            for (const QString& line : lines) {
                const auto letters =
                    std::count_if(line.begin(), line.end(), [](QChar c) { return c.isLetterOrNumber(); });
                EXPECT_TRUE(lines.size() == 1 || letters >= (cjk ? 2 : 1))
                    << name.toStdString() << ": " << lines.join(QStringLiteral(" | ")).toStdString();
            }
        }
        if (render)
            taps.saveRender(QString("popup_%1_%2").arg(name, code));
        manager->clearPopups();
        drain();
    };
    textfit::inEveryLanguage(s.cfg, [&](const char* code) {
        for (const popupscan::FoundText& t : texts) {
            SCOPED_TRACE(t.where.toStdString());
            QString text = QCoreApplication::translate(t.context.toUtf8().constData(), t.source.toUtf8().constData());
            text.replace(QRegularExpression(QStringLiteral("%\\d")), QStringLiteral("123"));
            manager->popupToMainWindow(layoutNamed(t.layout), QString(), text);
            drain();
            check(renderName(t), code);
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
        for (const int finding : {Printer::HeaterReadingsUnfit, Printer::HeaterDidNotHeat, Printer::HeaterLostHold,
                                  Printer::HeaterTooHot})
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
