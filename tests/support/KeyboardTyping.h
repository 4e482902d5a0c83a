// Typing on the screens' on-screen keyboards as a finger does: one tap per
// key, turning to the numbers or signs page and shift as each character
// needs. The tap function is the test's finger (a tap then the event loop).
#pragma once
#include <QString>
#include <functional>

#include "ImageItem.h"
#include "KeyboardItem.h"
#include "NumKeyboardItem.h"

using KeyTap = std::function<void(const QGraphicsItem*)>;

// The visible character key showing ch on the keyboard's current page.
inline ImageItem* shownCharKey(KeyboardItem* k, const QString& ch)
{
    for (int i = 0; i < 26; ++i)
        if (k->charKey(i)->isVisible() && k->charKey(i)->text() == ch)
            return k->charKey(i);
    return nullptr;
}

// Types text after what the keyboard already holds. False when a character
// has no key (the keyboard's text then shows how far it got).
inline bool typeOnKeyboard(KeyboardItem* k, const QString& text, const KeyTap& tap)
{
    for (const QChar c : text) {
        const QString ch(c);
        if (c == ' ') {
            tap(k->spaceKey());
        } else if (c == '.') {
            tap(k->dotKey());
        } else if (c.isDigit()) {
            if (!k->isNumbersPage())
                tap(k->numberToggleKey());
            tap(k->numberKey(c.digitValue()));
        } else {
            if (k->isNumbersPage())
                tap(k->numberToggleKey());
            const bool letter = c.isLetter() && c.unicode() < 128;
            if (letter && k->isSignsPage())
                tap(k->signToggleKey());
            if (!letter && !k->isSignsPage())
                tap(k->signToggleKey());
            if (letter && k->isShift() != c.isUpper())
                tap(k->shiftKey());
            ImageItem* key = shownCharKey(k, ch);
            if (!key)
                return false;
            tap(key);
        }
    }
    return true;
}

// Empties the keyboard's text with its delete key.
inline void clearKeyboard(KeyboardItem* k, const KeyTap& tap)
{
    for (int guard = 0; !k->text().isEmpty() && guard < 200; ++guard)
        tap(k->deleteKey());
}

// Types an address on the numeric keypad after emptying it.
inline void typeOnKeypad(NumKeyboardItem* k, const QString& text, const KeyTap& tap)
{
    for (int guard = 0; !k->text().isEmpty() && guard < 64; ++guard)
        tap(k->deleteKey());
    for (const QChar c : text)
        tap(c == '.' ? k->dotKey() : k->digitKey(c.digitValue()));
}
