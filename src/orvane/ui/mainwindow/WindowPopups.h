// The main window's popups as values: each carries its owner (one of the
// window's own concerns, or the screen that asked for it) and its kind, and
// those two alone decide who may rewrite or close it and where it stands
// among the others. A new popup is a new owner or kind, never a new entry in
// a list of popups to spare.
#pragma once
#include <QPointer>
#include <QString>
#include <vector>

#include "PopupTypes.h"

class PopupItem;
class QGraphicsItem;
class QObject;

enum class PopupKind {
    Question, // waits for its answer: only the answer closes it
    Progress, // tells what its owner is doing: the owner updates and closes it
    News,     // stays until read; no other owner rewrites it
};

enum class PopupOwner {
    Screen,        // a screen's request, owned by the screen that asked
    Notice,        // the window's own messages, each a popup of its own
    Board,         // the motion board's state: lost, silent, restoring
    Heaters,       // an idle heater fault, or heat refused for one: one popup a fault
    PowerLoss,     // whether to resume a job cut by a power failure
    PowerKey,      // the power key's question (or its refusal while printing)
    Maintenance,   // the maintenance reminder
    Upload,        // a LAN upload's progress
    Countdown,     // the automatic shutdown after a print
    PrintEnd,      // the print-end question, then the next-job choice
    CloudDownload, // a cloud job's download
    Update,        // the update road: offer, download and install, result
};

struct WindowPopup {
    QPointer<PopupItem> item;
    PopupOwner owner;
    PopupKind kind;
    const QObject* screen; // the asking screen (compared, never used), for Screen
};

class WindowPopups {
public:
    // Makes a popup under the parent item and holds it, shown on top: what
    // it covers waits below it, unchanged, until it has gone.
    PopupItem* raise(PopupOwner owner, PopupKind kind, PopupType type, const QString& title, const QString& text,
                     QGraphicsItem* parent, const QObject* screen = nullptr);
    // The newest open popup of the owner (of that screen, for Screen).
    WindowPopup* find(PopupOwner owner, const QObject* screen = nullptr);
    // The newest open popup of the owner of that kind (not for Screen).
    WindowPopup* find(PopupOwner owner, PopupKind kind);
    WindowPopup* find(const PopupItem* item);
    // Whether the owner (not a screen) has a popup open.
    bool holds(PopupOwner owner) const;
    // Takes this popup away: it leaves the queue, answers no more and is
    // deleted on the event loop's next turn. Nothing for a popup not held.
    void close(PopupItem* item);
    // A screen went: nobody is left to close its progress or to hear its
    // questions, so they go; its news stays until read.
    void screenGone(const QObject* screen);
    // The held popup shown on top of the others held, or null.
    PopupItem* shown() const;
    // The kind of a screen's request, by its layout.
    static PopupKind kindOf(PopupType type);

private:
    const WindowPopup* newestOf(PopupOwner owner, const QObject* screen, const PopupKind* kind = nullptr) const;
    const WindowPopup* held(const PopupItem* item) const;
    void prune();

    std::vector<WindowPopup> m_held; // in the order raised
};
