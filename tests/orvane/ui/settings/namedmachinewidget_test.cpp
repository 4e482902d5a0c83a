// The machine name screen on the started window: a name typed on the
// on-screen keyboard through the rotated view, saved, announced to the status
// bar and shown by the settings list; a hostile name stays plain data; the
// limits a name is cut to.
#include <gtest/gtest.h>

#include <QSettings>

#include "ImageItem.h"
#include "KeyboardItem.h"
#include "ListItem.h"
#include "MainWindowKit.h"
#include "NamedMachineWidget.h"
#include "Printer.h"
#include "SettingList.h"
#include "SettingWidget.h"
#include "TextItem.h"
#include "WindowTapKit.h"

namespace ORVANE_TEST_UNIT {

// Taps the tool bar's settings button, then the name row, waiting after each tap for that screen
// to become current; a null result means either screen failed to open, because qobject_cast gives
// null for any other current screen.
NamedMachineWidget* openNameScreen(StartedWindow& s, WindowTaps& taps)
{
    taps.tap(s.window->toolBar()->button(ToolBar::SETTING));
    settle([&] { return s.window->currentWidget()->widgetType() == WIDGET_SETTING; });
    auto* settings = qobject_cast<SettingWidget*>(s.window->currentWidget());
    if (!settings)
        return nullptr;
    taps.tap(settings->row(SettingWidget::ROW_NAME));
    settle([&] { return s.window->currentWidget()->widgetType() == WIDGET_NAMED_MACHINE; });
    return qobject_cast<NamedMachineWidget*>(s.window->currentWidget());
}

// Looks only at the 26 character keys of the keyboard's current page and wants an exact label
// match, so a character on another page, or in another case, gives null until the page is changed.
ImageItem* findKey(KeyboardItem* k, const QString& ch)
{
    for (int i = 0; i < 26; ++i)
        if (k->charKey(i)->text() == ch)
            return k->charKey(i);
    return nullptr;
}

// Types the text key by key, turning to the signs page or shift as needed.
bool type(WindowTaps& taps, KeyboardItem* k, const QString& text)
{
    // Each character is typed as its own tap sequence, so a failure part way leaves the characters
    // before it already in the keyboard's text.
    for (const QChar c : text) {
        const QString ch(c);
        // Space has its own key outside the 26 character keys, so findKey would never find it.
        if (ch == " ") {
            taps.tap(k->spaceKey());
            continue;
        }
        ImageItem* key = nullptr;
        // The current page is searched first, then after each of up to four changes in the order
        // signs toggle, shift, signs toggle, shift; a character still missing after the fourth
        // change makes type() return false.
        for (int attempt = 0; attempt < 4 && !(key = findKey(k, ch)); ++attempt)
            taps.tap(attempt % 2 == 0 ? k->signToggleKey() : k->shiftKey());
        if (!key)
            return false;
        taps.tap(key);
    }
    return true;
}

TEST(MachineName, TypedNameSavedAnnouncedAndShownAsPlainText)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.cfg->Name = QStringLiteral("Orvane");
    s.start();
    WindowTaps taps(*s.window);
    NamedMachineWidget* w = openNameScreen(s, taps);
    ASSERT_NE(w, nullptr);
    // The field opens on the stored name, and the keyboard stays hidden until the field itself is
    // tapped.
    EXPECT_EQ(w->nameField()->text(), "Orvane");
    EXPECT_FALSE(w->keyboard()->isVisible());

    taps.tap(w->nameField());
    ASSERT_TRUE(w->keyboard()->isVisible());
    EXPECT_EQ(w->keyboard()->text(), "Orvane");
    // Six deletes remove the six letters of "Orvane", so typing starts from an empty text.
    for (int i = 0; i < 6; ++i)
        taps.tap(w->keyboard()->deleteKey());
    // The name mixes a quote, a command substitution and a semicolon; the end of the test checks
    // it reaches the file, status bar and list unchanged and that "reboot" never shows up in the
    // command log.
    ASSERT_TRUE(type(taps, w->keyboard(), QStringLiteral("a\"$(reboot);b")));
    EXPECT_EQ(w->keyboard()->text(), "a\"$(reboot);b");
    taps.tap(w->keyboard()->okKey());
    EXPECT_FALSE(w->keyboard()->isVisible());
    EXPECT_EQ(w->nameField()->text(), "a\"$(reboot);b");

    // The keyboard opens again on the stored name, not the typed one; Enter
    // leaves the typed one in place.
    taps.tap(w->nameField());
    EXPECT_EQ(w->keyboard()->text(), "Orvane");
    taps.tap(w->keyboard()->enterKey());
    EXPECT_FALSE(w->keyboard()->isVisible());
    EXPECT_EQ(w->editedName(), "a\"$(reboot);b");

    // Saving is what writes the file and leaves the name screen; until then only the edited name
    // has changed.
    taps.tap(w->saveButton());
    ASSERT_TRUE(settle([&] { return s.window->currentWidget()->widgetType() == WIDGET_SETTING; }));
    QSettings file(qmsdk::Singleton<PathManager>::instance()->etcPath + "/config", QSettings::IniFormat);
    EXPECT_EQ(file.value("General/Name").toString(), "a\"$(reboot);b");
    EXPECT_EQ(s.window->statusBar()->nameItem()->text(), "a\"$(reboot);b");
    auto* settings = qobject_cast<SettingWidget*>(s.window->currentWidget());
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->row(SettingWidget::ROW_NAME)->listItem->value(), "a\"$(reboot);b");
    EXPECT_EQ(readFile(s.root.path("/var/log/commands.log")).find("reboot"), std::string::npos);
}

TEST(MachineName, EmptyOkKeepsTheNameAndSaveWithoutEditStillAnnounces)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.cfg->Name = QStringLiteral("Bench 2");
    s.start();
    WindowTaps taps(*s.window);
    NamedMachineWidget* w = openNameScreen(s, taps);
    ASSERT_NE(w, nullptr);
    QStringList announced;
    // Collects every name the Printer announces, to check that saving an unchanged name still
    // announces it, exactly once.
    QObject::connect(qmsdk::Singleton<Printer>::instance(), &Printer::sig_changeName,
                     [&](QString name) { announced << name; });
    taps.tap(w->nameField());
    // Seven deletes clear the seven characters of "Bench 2", space included.
    for (int i = 0; i < 7; ++i)
        taps.tap(w->keyboard()->deleteKey());
    EXPECT_EQ(w->keyboard()->text(), "");
    // OK on an empty text keeps the stored name as the edited one instead of taking the empty
    // text.
    taps.tap(w->keyboard()->okKey());
    EXPECT_EQ(w->editedName(), "Bench 2");
    taps.tap(w->saveButton());
    EXPECT_EQ(announced, QStringList{"Bench 2"});
}

TEST(MachineName, NamesAreCutToWhatTheirCarriersHold)
{
    struct Case { QString in; QString out; };
    const QString longAscii(200, QLatin1Char('a'));
    // Fifty of these are 150 bytes; the cut keeps whole characters only, and 42 × 3 = 126 bytes
    // fits beside the 127 kept in the ASCII case while 43 × 3 = 129 would not.
    const QString han = QString::fromUtf8("\xe4\xb8\xad"); // 3 bytes in UTF-8
    // Line ends and tabs are removed wherever they stand, while quotes, dollar signs and
    // parentheses pass as they are.
    const Case cases[] = {
        {QStringLiteral("Lab\nprinter"), QStringLiteral("Labprinter")},
        {QStringLiteral("tab\there\r"), QStringLiteral("tabhere")},
        {longAscii, QString(127, QLatin1Char('a'))},
        {han.repeated(50), han.repeated(42)},
        {QStringLiteral("\n"), QString()},
        {QStringLiteral("ok \"$(x)\""), QStringLiteral("ok \"$(x)\"")},
    };
    for (const Case& c : cases) {
        const QString got = NamedMachineWidget::acceptableName(c.in);
        EXPECT_EQ(got, c.out) << c.in.toStdString();
        // Whatever the input, the result's UTF-8 size stays within MAX_NAME_BYTES.
        EXPECT_LE(got.toUtf8().size(), NamedMachineWidget::MAX_NAME_BYTES);
    }
    // Through the screen: a name that holds only a line end is not taken.
    SimRoot root;
    prepareProcess()->Name = QStringLiteral("Kept");
    NamedMachineWidget w;
    // Removing the line end leaves nothing, so the stored "Kept" stays the edited name, while
    // "two\nlines" is taken with its line end removed.
    w.slot_okClicked(QStringLiteral("\n"));
    EXPECT_EQ(w.editedName(), "Kept");
    w.slot_okClicked(QStringLiteral("two\nlines"));
    EXPECT_EQ(w.editedName(), "twolines");
}

// Two images: the name screen alone, then with the keyboard opened by tapping the field.
TEST(MachineName, Render)
{
    StartedWindow s;
    ASSERT_TRUE(s.boardUp);
    s.start();
    WindowTaps taps(*s.window);
    NamedMachineWidget* w = openNameScreen(s, taps);
    ASSERT_NE(w, nullptr);
    taps.saveRender("machine_name");
    taps.tap(w->nameField());
    taps.saveRender("machine_name_keyboard");
}

} // namespace
