// The language screen on the started window: for each language, the row
// tapped through the rotated view stores the code and loads its translation;
// the screens built afterwards show the texts of that language's .qm file,
// CJK texts drawn from a font that has their glyphs; the language list and
// the settings' language row name each language in itself; renders of the
// settings and language screens in every language.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QSettings>
#include <QTranslator>

#include "LanguageWidget.h"
#include "ListItem.h"
#include "MainWindowKit.h"
#include "Printer.h"
#include "SettingList.h"
#include "SettingWidget.h"
#include "StatusWidget.h"
#include "SystemManager.h"
#include "TextItem.h"
#include "ToolWidget.h"
#include "WindowTapKit.h"

namespace ORVANE_TEST_UNIT {

const char* const kSettingTitles[] = {"Machine Name", "Language", "Air Filter", "Pl-Heat Preservation", "Box Light",
                                      "Filament Check", "Power Off Continue", "Auto Shut Down", "brightness Settings",
                                      "Factory Reset"};
// Each language's name in itself, in the rows' order.
const char* const kLanguageNames[] = {"中文", "English", "日本語", "Deutsch", "Français", "Español", "한국어"};

BaseWidget* openFromToolBar(StartedWindow& s, WindowTaps& taps, int button, WidgetType type)
{
    taps.tap(s.window->toolBar()->button(button));
    settle([&] { return s.window->currentWidget()->widgetType() == type; });
    return s.window->currentWidget();
}

LanguageWidget* openLanguages(StartedWindow& s, WindowTaps& taps)
{
    auto* settings = qobject_cast<SettingWidget*>(openFromToolBar(s, taps, ToolBar::SETTING, WIDGET_SETTING));
    if (!settings)
        return nullptr;
    taps.tap(settings->row(SettingWidget::ROW_LANGUAGE));
    settle([&] { return s.window->currentWidget()->widgetType() == WIDGET_LANGUAGE; });
    return qobject_cast<LanguageWidget*>(s.window->currentWidget());
}

// Every character of the text has a glyph in the font the screens draw with.
void expectGlyphs(const QString& text)
{
    const QFontMetrics metrics(QGuiApplication::font());
    for (uint c : text.toUcs4())
        EXPECT_TRUE(metrics.inFontUcs4(c)) << text.toStdString() << " U+" << std::hex << c;
}

class LanguageChoice : public ::testing::TestWithParam<int> {};

TEST_P(LanguageChoice, TappedLanguageIsStoredAndEveryNewScreenSpeaksIt)
{
    const int row = GetParam();
    const QString code = LanguageWidget::languageCode(row);
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.cfg->Language = QStringLiteral("en_US");
    s.start();
    WindowTaps taps(*s.window);

    LanguageWidget* languages = openLanguages(s, taps);
    ASSERT_NE(languages, nullptr);
    EXPECT_EQ(languages->tickedRow(), 1);
    taps.tap(languages->row(row));
    ASSERT_TRUE(settle([&] { return stackTypes(*s.window) == std::vector<int>{WIDGET_BUILD}; }));
    drain();
    EXPECT_EQ(s.cfg->Language, code);
    QSettings file(qmsdk::Singleton<PathManager>::instance()->etcPath + "/config", QSettings::IniFormat);
    EXPECT_EQ(file.value("General/Language").toString(), code);

    // The texts the screens must show: straight from the language's .qm.
    QTranslator qm;
    ASSERT_TRUE(qm.load(qmsdk::Singleton<PathManager>::instance()->transPath + "/Orvane_" + code + ".qm"));
    auto expected = [&](const char* context, const char* source) {
        const QString t = qm.translate(context, source);
        return t.isEmpty() ? QString::fromLatin1(source) : t;
    };
    const bool cjk = code == "zh_CN" || code == "japanese" || code == "korean";
    if (cjk)
        EXPECT_EQ(QFontInfo(QGuiApplication::font()).family(), "WenQuanYi Zen Hei");

    auto* settings = qobject_cast<SettingWidget*>(openFromToolBar(s, taps, ToolBar::SETTING, WIDGET_SETTING));
    ASSERT_NE(settings, nullptr);
    for (int i = 0; i < SettingWidget::ROW_COUNT; ++i) {
        const QString shown = settings->row(i)->listItem->text();
        EXPECT_EQ(shown, expected("SettingWidget", kSettingTitles[i]));
        if (code != "en_US")
            EXPECT_NE(shown, QString::fromLatin1(kSettingTitles[i])) << kSettingTitles[i] << " untranslated";
        if (cjk)
            expectGlyphs(shown);
    }
    // The language in use, named in itself.
    EXPECT_EQ(settings->row(SettingWidget::ROW_LANGUAGE)->listItem->value(), QString::fromUtf8(kLanguageNames[row]));
    taps.saveRender("settings_" + code);

    languages = openLanguages(s, taps);
    ASSERT_NE(languages, nullptr);
    EXPECT_EQ(languages->tickedRow(), row);
    // Every language named in itself, whatever the screen's language: a
    // wrong tap is undone by finding one's own language's name.
    for (int i = 0; i < LanguageWidget::LANGUAGE_COUNT; ++i) {
        EXPECT_EQ(languages->row(i)->listItem->text(), QString::fromUtf8(kLanguageNames[i]));
        expectGlyphs(languages->row(i)->listItem->text());
    }
    taps.saveRender("language_" + code);

    // The status page's words too.
    auto* menu = qobject_cast<ToolWidget*>(openFromToolBar(s, taps, ToolBar::TOOL, WIDGET_TOOL));
    ASSERT_NE(menu, nullptr);
    taps.tap(menu->tile(7));
    ASSERT_TRUE(settle([&] { return s.window->currentWidget()->widgetType() == WIDGET_STATUS; }));
    auto* status = qobject_cast<StatusWidget*>(s.window->currentWidget());
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->filamentText()->text(), expected("StatusWidget", "Load"));
    if (cjk)
        expectGlyphs(status->filamentText()->text());
    taps.saveRender("status_page_" + code);

    // Renders of the everyday screens in this language, to see long words
    // and CJK texts in their items.
    const struct {
        WidgetType type;
        const char* name;
    } screens[] = {{WIDGET_BUILD, "build_menu"},          {WIDGET_FILAMENT, "filament_menu"},
                   {WIDGET_CALIBRATION, "calibration_menu"}, {WIDGET_MANUAL, "manual_jog"},
                   {WIDGET_AUTOLEVEL, "autolevel"},       {WIDGET_PREHEAT, "preheat"},
                   {WIDGET_FILAMENT_CLEAN, "filament_clean"}};
    for (const auto& screen : screens) {
        // Back to the build menu first, so that each screen is drawn alone.
        s.window->slot_widgetChanged(WIDGET_BUILD, QString());
        ASSERT_TRUE(settle([&] { return s.window->screenStack().size() == 1; }));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the screens left
        s.window->slot_widgetChanged(screen.type, QString());
        ASSERT_TRUE(settle([&] { return s.window->currentWidget()->widgetType() == screen.type; })) << screen.name;
        taps.saveRender(QString::fromLatin1(screen.name) + "_" + code);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, LanguageChoice, ::testing::Range(0, LanguageWidget::LANGUAGE_COUNT),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return LanguageWidget::languageCode(info.param).toStdString();
                         });

TEST(LanguageScreen, UnknownStoredCodeTicksNothingAndATapStoresAValidOne)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.cfg->Language = QStringLiteral("klingon");
    s.start();
    WindowTaps taps(*s.window);
    LanguageWidget* languages = openLanguages(s, taps);
    ASSERT_NE(languages, nullptr);
    EXPECT_EQ(languages->tickedRow(), -1);
    taps.tap(languages->row(3));
    ASSERT_TRUE(settle([&] { return stackTypes(*s.window) == std::vector<int>{WIDGET_BUILD}; }));
    EXPECT_EQ(s.cfg->Language, "german");
}

TEST(LanguageScreen, RefusedWhileBusy)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    WindowTaps taps(*s.window);
    auto* settings = qobject_cast<SettingWidget*>(openFromToolBar(s, taps, ToolBar::SETTING, WIDGET_SETTING));
    ASSERT_NE(settings, nullptr);
    qmsdk::Singleton<Printer>::instance()->setStatus(4);
    taps.tap(settings->row(SettingWidget::ROW_LANGUAGE));
    ASSERT_TRUE(settle([&] { return s.window->currentPopup() != nullptr; }));
    EXPECT_EQ(s.window->currentPopup()->text(), "printer is busy");
    EXPECT_EQ(s.window->currentWidget()->widgetType(), WIDGET_SETTING);
}

} // namespace
