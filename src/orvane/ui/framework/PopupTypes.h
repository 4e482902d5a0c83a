// The popup layouts and the ways a popup can be answered. Both travel in
// queued signals (registered as meta types by the main window), so they are
// plain enumerations used by their numbers.
#pragma once
#include <QMetaType>

enum PopupType {
    POPUP_MESSAGE = 0,        // one wide "Ok" button
    POPUP_QUESTION = 1,       // "Yes" / "No"
    POPUP_UPDATE_LOG = 2,     // large frame with the paged update log
    POPUP_CANCEL = 3,         // one wide "Cancel" button
    POPUP_TEMPERATURE = 4,    // value stepper in degrees Celsius
    POPUP_MATERIAL = 5,       // material chooser
    POPUP_THREE_BUTTONS = 6,  // "Current" / "Next" / "Cancel"
    POPUP_NOTE = 7,           // no buttons
    POPUP_CANCEL_NOTE = 8,    // as POPUP_CANCEL
    POPUP_LARGE_QUESTION = 9  // large frame, "Yes" / "No"
};

enum PopupCloseType {
    POPUP_CLOSE_LEFT = 0,     // left button of any popup but a question
    POPUP_CLOSE_YES = 1,      // left button of a question
    POPUP_CLOSE_RIGHT = 2,    // right button, a material, or the hold time-out
    POPUP_CLOSE_CENTRE = 3    // centre button ("Next")
};

Q_DECLARE_METATYPE(PopupType)
Q_DECLARE_METATYPE(PopupCloseType)

// Overlays (popups, keyboards) are siblings of the screens under the main
// window's root item; this z-value keeps them above every screen and bar,
// also above a screen pushed while an overlay is open.
constexpr double OVERLAY_Z_VALUE = 100.0;
