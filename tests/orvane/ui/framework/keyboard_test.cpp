// The text keyboard and the address keypad on the real scene, worked by taps
// through the turned view: length limit, the visible window of the input
// line, shift across pages, hidden mode, the keypad's address check, and
// neither overlay passing touches to the screen beneath.
#include "ScreenTestKit.h"

#include <cctype>
#include <vector>

#include "ImageItem.h"
#include "KeyboardItem.h"
#include "NumKeyboardItem.h"
#include "TextItem.h"

#include <gtest/gtest.h>

namespace ORVANE_TEST_UNIT {

// A ScreenRig with a KeyboardItem made on the rig's root. It records every ok text in order in oks
// and counts enter presses in enters. Each test builds its own rig, so it starts from a fresh
// keyboard.
struct KeyboardRig : ScreenRig {
    KeyboardRig()
    {
        keyboard = new KeyboardItem(root);
        // Each sig_okClicked text is appended to oks. A test checks the size first to learn how
        // many times ok fired, then the text itself.
        QObject::connect(keyboard, &KeyboardItem::sig_okClicked, [this](QString t) { oks.push_back(t); });
        // Enter is counted apart from ok, so a test can show that enter never adds to oks.
        QObject::connect(keyboard, &KeyboardItem::sig_enterClicked, [this] { ++enters; });
    }
    // Taps the letter key showing this caption on the current page.
    void type(const QString& captions)
    {
        // A caption must match exactly on the page now showing. With shift on, "ok" finds no key
        // but "OK" does. A failed ASSERT_NE only leaves this helper: the remaining characters are
        // not typed, and the test goes on and fails on its own checks.
        for (QChar ch : captions) {
            ImageItem* key = nullptr;
            for (int i = 0; i < 26 && !key; ++i)
                if (keyboard->charKey(i)->text() == QString(ch))
                    key = keyboard->charKey(i);
            ASSERT_NE(key, nullptr) << "no key " << QString(ch).toStdString();
            tap(key);
        }
    }
    // The display line's text, which is not always keyboard->text(): in hidden mode it is
    // asterisks, and after a typed key it is at most the last 40 characters.
    QString shown() const { return keyboard->display()->text(); }

    KeyboardItem* keyboard;
    std::vector<QString> oks;
    int enters = 0;
};

// The 26 character key captions in key index order. Tests compare whole pages with this, for
// example against the list in the shift test.
QStringList captions(KeyboardItem* keyboard)
{
    QStringList list;
    for (int i = 0; i < 26; ++i)
        list << keyboard->charKey(i)->text();
    return list;
}

// Letters, dot and space all add to one text, and delete removes only its last character. Ok sends
// the whole text once. Enter adds to enters but sends no second ok, so oks stays at one.
TEST(Keyboard, TypesByTapsAndOkGivesTheWholeText)
{
    KeyboardRig rig;
    // Hiding is on by default. It is turned off so that shown() can be compared with the plain
    // text.
    rig.keyboard->setPasswordHidden(false);
    rig.type("wifi");
    rig.tap(rig.keyboard->dotKey());
    rig.tap(rig.keyboard->spaceKey());
    rig.type("ap");
    EXPECT_EQ(rig.keyboard->text(), "wifi. ap");
    EXPECT_EQ(rig.shown(), "wifi. ap");
    rig.tap(rig.keyboard->deleteKey());
    EXPECT_EQ(rig.keyboard->text(), "wifi. a");
    rig.tap(rig.keyboard->okKey());
    ASSERT_EQ(rig.oks.size(), 1u);
    EXPECT_EQ(rig.oks[0], "wifi. a");
    rig.tap(rig.keyboard->enterKey());
    EXPECT_EQ(rig.enters, 1);
    EXPECT_EQ(rig.oks.size(), 1u);
}

// Delete on an empty text is ignored. Ok still answers, with an empty QString rather than no
// answer at all.
TEST(Keyboard, OkOnEmptyTextGivesEmptyText)
{
    KeyboardRig rig;
    rig.tap(rig.keyboard->deleteKey());  // nothing to delete
    rig.tap(rig.keyboard->okKey());
    ASSERT_EQ(rig.oks.size(), 1u);
    EXPECT_EQ(rig.oks[0], QString());
}

TEST(Keyboard, LengthLimitStopsTypingButNotDeleting)
{
    KeyboardRig rig;
    // Key 0 is "q" on the first page. Sixty-five taps leave 64 q's, so the default limit is 64 and
    // the 65th tap is dropped.
    for (int i = 0; i < 65; ++i)
        rig.tap(rig.keyboard->charKey(0));
    EXPECT_EQ(rig.keyboard->text(), QString(64, 'q'));
    rig.tap(rig.keyboard->spaceKey());
    rig.tap(rig.keyboard->dotKey());
    // Space and dot are held to the same limit as the letter keys.
    EXPECT_EQ(rig.keyboard->text().size(), 64);
    rig.tap(rig.keyboard->deleteKey());
    EXPECT_EQ(rig.keyboard->text().size(), 63);

    // The text is cleared before the limit is lowered, so the 3-character limit is tested from
    // empty: "abcd" gives "abc".
    rig.keyboard->setText("");
    rig.keyboard->setMaxLength(3);
    rig.type("abcd");
    EXPECT_EQ(rig.keyboard->text(), "abc");
}

// A field's limit is told, not kept silently: once the text is as long as
// the field takes, a line under the input says so (its limit as set), for
// as long as the text stays there; a delete takes it away.
TEST(Keyboard, AFullTextSaysSoUnderTheInputLine)
{
    // For each limit, limit-1 q's leave the note hidden. The w then fills the text and shows the
    // note, and the e is dropped. For example, with limit 3, "qq" plus "w" gives "qqw" and the e
    // is not typed.
    for (int limit : {64, 30, 3}) {
        KeyboardRig rig;
        rig.keyboard->setMaxLength(limit);
        for (int i = 0; i < limit - 1; ++i)
            rig.tap(rig.keyboard->charKey(0));
        EXPECT_FALSE(rig.keyboard->limitNote()->isVisible()) << limit;
        rig.tap(rig.keyboard->charKey(1));
        rig.tap(rig.keyboard->charKey(2));
        EXPECT_EQ(rig.keyboard->text(), QString(limit - 1, 'q') + "w") << limit;
        ASSERT_TRUE(rig.keyboard->limitNote()->isVisible()) << limit;
        EXPECT_EQ(rig.keyboard->limitNote()->text(),
                  QStringLiteral("At most %1 characters: no more can be typed.").arg(limit));
        // Only the default limit is rendered, giving one image of the note.
        if (limit == 64)
            rig.saveRender("keyboard_full");
        rig.tap(rig.keyboard->deleteKey());
        EXPECT_FALSE(rig.keyboard->limitNote()->isVisible()) << limit;
        // A text set whole at the limit says so too.
        rig.keyboard->setText(QString(limit, 'x'));
        EXPECT_TRUE(rig.keyboard->limitNote()->isVisible()) << limit;
    }
}

TEST(Keyboard, InputLineShowsTheLastFortyAndTheEyeShowsAll)
{
    KeyboardRig rig;
    EXPECT_TRUE(rig.keyboard->isPasswordHidden());  // hidden by default
    QString typed;
    // i % 26 walks keys 0 to 25 and then 0 to 18, giving 45 characters. typed collects the
    // captions in the same order, so it equals the text.
    for (int i = 0; i < 45; ++i) {
        ImageItem* key = rig.keyboard->charKey(i % 26);
        typed += key->text();
        rig.tap(key);
    }
    EXPECT_EQ(rig.keyboard->text(), typed);
    // Hidden mode shows one asterisk for each of the last 40 characters only, not all 45.
    EXPECT_EQ(rig.shown(), QString(40, '*'));

    rig.tap(rig.keyboard->eyeKey());
    EXPECT_FALSE(rig.keyboard->isPasswordHidden());
    // The eye key redraws the whole text, all 45 characters, even past the 40 a typed key shows.
    EXPECT_EQ(rig.shown(), typed);

    rig.tap(rig.keyboard->charKey(0));
    // After a typed key the line falls back to the last 40 characters of the 46.
    EXPECT_EQ(rig.shown(), (typed + "q").right(40));

    rig.tap(rig.keyboard->eyeKey());
    // Turning hiding back on with the eye redraws the whole text, so the line shows 46 asterisks,
    // not 40.
    EXPECT_EQ(rig.shown(), QString(46, '*'));
}

TEST(Keyboard, SetTextShowsTheWholeTextInTheCurrentMode)
{
    KeyboardRig rig;
    rig.keyboard->setPasswordHidden(false);
    const QString name(50, 'n');
    // setText, like the eye key, shows the whole text: all 50 characters appear.
    rig.keyboard->setText(name);
    EXPECT_EQ(rig.shown(), name);
    rig.keyboard->setPasswordHidden(true);  // no redraw of its own
    EXPECT_EQ(rig.shown(), name);
    // The next key tap redraws in the mode now set: the last 40 of the 51 characters, as
    // asterisks.
    rig.tap(rig.keyboard->charKey(1));
    EXPECT_EQ(rig.shown(), QString(40, '*'));
}

TEST(Keyboard, ShiftSurvivesTheSignPageAndNeverChangesSigns)
{
    KeyboardRig rig;
    const QStringList lower{"q", "w", "e", "r", "t", "y", "u", "i", "o", "p", "a", "s", "d",
                            "f", "g", "h", "j", "k", "l", "z", "x", "c", "v", "b", "n", "m"};
    const QStringList signs{"~", "!", "@", "#", "$", "%", "^", "&", "*", "_", ":", ";", "\"",
                            "?", "-", "+", "=", "(", ")", "<", ">", "{", "}", "[", "]", "/"};
    // The shifted page is expected to be each lower caption upper-cased, "Q" through "M".
    QStringList upper;
    for (const QString& c : lower)
        upper << c.toUpper();
    EXPECT_EQ(captions(rig.keyboard), lower);
    // On the letter page the sign toggle's caption names the sign page.
    EXPECT_EQ(rig.keyboard->signToggleKey()->text(), "%#&");

    rig.tap(rig.keyboard->shiftKey());
    EXPECT_EQ(captions(rig.keyboard), upper);
    rig.type("OK");

    rig.tap(rig.keyboard->signToggleKey());
    EXPECT_TRUE(rig.keyboard->isSignsPage());
    EXPECT_EQ(captions(rig.keyboard), signs);
    // On the sign page the toggle's caption gives the letter case a return would bring: "ABC"
    // while shift is on.
    EXPECT_EQ(rig.keyboard->signToggleKey()->text(), "ABC");
    rig.tap(rig.keyboard->shiftKey());  // shift off on the sign page
    EXPECT_EQ(captions(rig.keyboard), signs);
    // Shift leaves the sign captions as they are and changes only the toggle's case, to "abc".
    EXPECT_EQ(rig.keyboard->signToggleKey()->text(), "abc");
    rig.type("@\"");
    // Shift is turned back on before returning, so the letters come back upper case. The text
    // keeps every page's characters: "OK@\"".
    rig.tap(rig.keyboard->shiftKey());  // and on again

    rig.tap(rig.keyboard->signToggleKey());
    EXPECT_FALSE(rig.keyboard->isSignsPage());
    EXPECT_EQ(captions(rig.keyboard), upper);
    EXPECT_EQ(rig.keyboard->text(), "OK@\"");
}

TEST(Keyboard, NumberPageHidesLettersAndShift)
{
    KeyboardRig rig;
    rig.tap(rig.keyboard->numberToggleKey());
    EXPECT_TRUE(rig.keyboard->isNumbersPage());
    // The number page hides shift and all 26 letter keys, and shows the ten number keys.
    EXPECT_FALSE(rig.keyboard->shiftKey()->isVisible());
    for (int i = 0; i < 26; ++i)
        EXPECT_FALSE(rig.keyboard->charKey(i)->isVisible());
    for (int n = 0; n < 10; ++n)
        EXPECT_TRUE(rig.keyboard->numberKey(n)->isVisible());
    // With shift off the number toggle reads "abc", the page it returns to.
    EXPECT_EQ(rig.keyboard->numberToggleKey()->text(), "abc");
    // The control keys move to the number page's places.
    EXPECT_EQ(rig.keyboard->deleteKey()->pos(), QPointF(760, 140));
    EXPECT_EQ(rig.keyboard->dotKey()->pos(), QPointF(760, 240));
    EXPECT_EQ(rig.keyboard->enterKey()->pos(), QPointF(760, 440));

    for (int n : {1, 9, 0, 5})
        rig.tap(rig.keyboard->numberKey(n));
    rig.tap(rig.keyboard->dotKey());
    EXPECT_EQ(rig.keyboard->text(), "1905.");

    // From the number page straight to the sign page.
    rig.tap(rig.keyboard->signToggleKey());
    // The sign toggle leaves the number page for the sign page: letter-slot keys and shift come
    // back, and the number keys hide.
    EXPECT_FALSE(rig.keyboard->isNumbersPage());
    EXPECT_TRUE(rig.keyboard->isSignsPage());
    EXPECT_TRUE(rig.keyboard->charKey(0)->isVisible());
    EXPECT_FALSE(rig.keyboard->numberKey(1)->isVisible());
    EXPECT_TRUE(rig.keyboard->shiftKey()->isVisible());

    rig.tap(rig.keyboard->shiftKey());
    // From the sign page the number toggle opens the number page. Its caption follows shift, which
    // is now on: "ABC".
    rig.tap(rig.keyboard->numberToggleKey());
    EXPECT_EQ(rig.keyboard->numberToggleKey()->text(), "ABC");
    // A second number toggle goes to the letter page, not back to the sign page. Shift is still
    // on, so key 0 reads "Q".
    rig.tap(rig.keyboard->numberToggleKey());
    EXPECT_FALSE(rig.keyboard->isNumbersPage());
    EXPECT_FALSE(rig.keyboard->isSignsPage());
    EXPECT_EQ(rig.keyboard->charKey(0)->text(), "Q");
}

TEST(Keyboard, TakesEveryTouchItCovers)
{
    KeyboardRig rig;
    // A full-screen target made on root after the keyboard. Its presses must stay at zero for taps
    // on the keyboard's blank areas and on its keys alike.
    auto* screen = new TouchTarget(QRectF(0, 0, 1024, 600), rig.root);  // pushed later
    rig.tapScene(QPointF(5, 590));     // blank corner
    rig.tapScene(QPointF(1000, 100));  // blank between the keys
    EXPECT_EQ(screen->presses, 0);
    // Key 3 is "r" on the first page. The tap both types and is kept from the target beneath.
    rig.tap(rig.keyboard->charKey(3));
    EXPECT_EQ(rig.keyboard->text(), "r");
    EXPECT_EQ(screen->presses, 0);
}

// A ScreenRig with a NumKeyboardItem on root. Every sig_inputEvent text is appended to inputs,
// both ok answers and the empty back answer.
struct KeypadRig : ScreenRig {
    KeypadRig()
    {
        keypad = new NumKeyboardItem(root);
        QObject::connect(keypad, &NumKeyboardItem::sig_inputEvent, [this](QString t) { inputs.push_back(t); });
    }
    void type(const QString& text)
    {
        // Only digits and dots can be typed this way. Any other character would go through
        // digitValue(), which returns -1.
        for (QChar ch : text)
            tap(ch == '.' ? keypad->dotKey() : keypad->digitKey(ch.digitValue()));
    }
    NumKeyboardItem* keypad;
    std::vector<QString> inputs;
};

// One address and whether isValidIp is expected to accept it.
struct AddressCase {
    const char* text;
    bool valid;
};

class AddressTable : public ::testing::TestWithParam<AddressCase> {};

TEST_P(AddressTable, OkAcceptsOnlyADottedQuad)
{
    // The static check is tested alone first, then through the keypad. Each key echoes into text()
    // and into the display unchanged. Ok answers with the text only when valid; otherwise nothing
    // is sent and the error line shows.
    const AddressCase c = GetParam();
    EXPECT_EQ(NumKeyboardItem::isValidIp(c.text), c.valid);

    KeypadRig rig;
    // The empty case types nothing, so ok is pressed on an empty entry and must show the error.
    rig.type(c.text);
    EXPECT_EQ(rig.keypad->text(), QString(c.text));
    EXPECT_EQ(rig.keypad->display()->text(), QString(c.text));
    rig.tap(rig.keypad->okKey());
    if (c.valid) {
        ASSERT_EQ(rig.inputs.size(), 1u);
        EXPECT_EQ(rig.inputs[0], QString(c.text));
        EXPECT_FALSE(rig.keypad->errorLine()->isVisible());
    } else {
        EXPECT_TRUE(rig.inputs.empty());
        EXPECT_TRUE(rig.keypad->errorLine()->isVisible());
    }
}

// The table accepts "01" fields but refuses "001". It refuses fields over 255, three or five
// fields, an empty field, a trailing dot and an empty text.
INSTANTIATE_TEST_SUITE_P(
    Addresses, AddressTable,
    ::testing::Values(AddressCase{"192.168.1.1", true}, AddressCase{"0.0.0.0", true},
                      AddressCase{"255.255.255.255", true}, AddressCase{"01.02.03.04", true},
                      AddressCase{"10.0.0.254", true}, AddressCase{"256.1.1.1", false},
                      AddressCase{"1.1.1", false}, AddressCase{"1..1.1", false},
                      AddressCase{"192.168.001.1", false}, AddressCase{"1.2.3.4.5", false},
                      AddressCase{"1.2.3.", false}, AddressCase{"", false},
                      AddressCase{"300.1.1.1", false}, AddressCase{"1.1.1.260", false}),
    // Names made of the address itself: the default printer would print the pointer.
    [](const ::testing::TestParamInfo<AddressCase>& info) {
        // gtest names must be letters, digits and underscores, and must be unique. Non-digits
        // become '_' and the index prefix keeps every name distinct and non-empty. For example,
        // case 0 gives "0_192_168_1_1", and the empty case 11 gives "11_".
        std::string name = std::to_string(info.index) + "_";
        for (const char* ch = info.param.text; *ch; ++ch)
            name += std::isdigit(static_cast<unsigned char>(*ch)) ? *ch : '_';
        return name;
    });

TEST(Keypad, AddressWithATrailingLineBreakIsRefused)
{
    // The whole string is checked untrimmed: a line break at the end or a space at the start is
    // refused.
    EXPECT_FALSE(NumKeyboardItem::isValidIp("192.168.1.1\n"));
    EXPECT_FALSE(NumKeyboardItem::isValidIp(" 192.168.1.1"));
}

TEST(Keypad, DotOnEmptyEntryDoesNothingAndDeleteTrims)
{
    KeypadRig rig;
    // A dot on an empty entry and a delete on an empty entry are both ignored.
    rig.tap(rig.keypad->dotKey());
    EXPECT_EQ(rig.keypad->text(), QString());
    rig.tap(rig.keypad->deleteKey());
    EXPECT_EQ(rig.keypad->text(), QString());
    rig.type("12..");
    // After a digit, dots are taken even when repeated; only the ok check refuses such an address.
    EXPECT_EQ(rig.keypad->text(), "12..");  // repeated dots are typed
    rig.tap(rig.keypad->deleteKey());
    EXPECT_EQ(rig.keypad->text(), "12.");
}

TEST(Keypad, BackAlwaysAnswersEmpty)
{
    KeypadRig rig;
    rig.type("192.168.1.1");
    // Back answers with an empty text even when a valid address is typed, and it answers exactly
    // once.
    rig.tap(rig.keypad->backKey());
    ASSERT_EQ(rig.inputs.size(), 1u);
    EXPECT_EQ(rig.inputs[0], QString());
}

TEST(Keypad, ErrorLineStaysUntilSetText)
{
    KeypadRig rig;
    // "1.1" has two fields, so ok refuses it and shows the error line.
    rig.type("1.1");
    rig.tap(rig.keypad->okKey());
    EXPECT_TRUE(rig.keypad->errorLine()->isVisible());
    EXPECT_EQ(rig.keypad->errorLine()->text(), "Invalid IP address.");
    rig.type(".1.1");
    // Typing on toward a full address does not clear the error; only setText does, as the lines
    // below show.
    EXPECT_TRUE(rig.keypad->errorLine()->isVisible());
    rig.keypad->setText("10.0.0.2");
    EXPECT_FALSE(rig.keypad->errorLine()->isVisible());
    EXPECT_EQ(rig.keypad->display()->text(), "10.0.0.2");
    rig.tap(rig.keypad->okKey());
    ASSERT_EQ(rig.inputs.size(), 1u);
    EXPECT_EQ(rig.inputs[0], "10.0.0.2");
}

TEST(Keypad, BlankAreasDoNotReachTheScreenBeneath)
{
    KeypadRig rig;
    // A control of the screen under the keypad, where the keypad has no key.
    auto* hidden = new TouchTarget(QRectF(0, 0, 300, 60), rig.root);
    // The target sits at (600,100) with a z value of 1. The tap at (750,130) falls in its middle,
    // and the tap at (5,5) falls in a blank corner of the keypad.
    hidden->setPos(600, 100);
    hidden->setZValue(1);
    rig.tapScene(QPointF(750, 130));
    rig.tapScene(QPointF(5, 5));
    EXPECT_EQ(hidden->presses, 0);
}

// Renders: the three pages of the keyboard and the keypad (with its error).
TEST(KeyboardRender, PagesAndKeypad)
{
    {
        KeyboardRig rig;
        // Hiding is turned off so that the render shows the readable text.
        rig.keyboard->setPasswordHidden(false);
        rig.keyboard->setText("Orvane-Lab");
        const QImage letters = rig.saveRender("keyboard_letters");
        // The key faces are drawn over the keyboard's background.
        const QPointF key = rig.keyboard->charKey(0)->mapToScene(QPointF(45, 45));
        EXPECT_NE(QColor(letters.pixel(key.toPoint())), QColor(letters.pixel(5, 590)));
        // Shift, then the sign page, then the number page are each rendered in turn from the same
        // keyboard.
        rig.tap(rig.keyboard->shiftKey());
        rig.saveRender("keyboard_letters_shift");
        rig.tap(rig.keyboard->signToggleKey());
        rig.saveRender("keyboard_signs");
        rig.tap(rig.keyboard->numberToggleKey());
        const QImage numbers = rig.saveRender("keyboard_numbers");
        // Where letter key q stood, the number page shows key 1's face.
        EXPECT_NE(numbers, letters);
    }
    {
        KeypadRig rig;
        // "192.168.1" has three fields, so ok shows the error line for the render.
        rig.type("192.168.1");
        rig.tap(rig.keypad->okKey());
        const QImage image = rig.saveRender("numkeypad");
        // The error line is drawn in its red.
        const QPoint error = rig.keypad->errorLine()->mapToScene(QPointF(0, 0)).toPoint();
        // A 300 by 48 area from the error line's scene origin is scanned. More than 20 pixels must
        // pass the red test (red over 180, green under 120, blue under 150).
        int red = 0;
        for (int y = error.y(); y < error.y() + 48; ++y)
            for (int x = error.x(); x < error.x() + 300; ++x) {
                const QColor c(image.pixel(x, y));
                if (c.red() > 180 && c.green() < 120 && c.blue() < 150)
                    ++red;
            }
        EXPECT_GT(red, 20);
    }
}



} // namespace
