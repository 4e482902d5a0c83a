// The main window's popups, held as values with their owner and kind.
#include "WindowPopups.h"

#include <algorithm>

#include "PopupItem.h"
#include "PopupManager.h"
#include "qmsdk/Singleton.h"

namespace {

// Every method reaches the same PopupManager queue through this lookup.
PopupManager* popups()
{
    return qmsdk::Singleton<PopupManager>::instance();
}

} // namespace

// The popup is created by the shared manager and appended to m_held. The back of m_held is
// therefore the newest popup, which newestOf relies on.
PopupItem* WindowPopups::raise(PopupOwner owner, PopupKind kind, PopupType type, const QString& title,
                               const QString& text, QGraphicsItem* parent, const QObject* screen)
{
    // This drops entries for popups removed from the queue elsewhere, so m_held does not keep
    // growing with them.
    prune();
    PopupManager* pm = popups();
    PopupItem* item = pm->createPopup(type, title, text, parent);
    // A screen is recorded only for Screen-owned popups. Other owners store null, which is what
    // newestOf's null screen argument matches.
    m_held.push_back({item, owner, kind, owner == PopupOwner::Screen ? screen : nullptr});
    return item;
}

// The walk runs from the back, so it returns the newest match. A null kind matches any kind. The
// screen is compared only for the Screen owner.
const WindowPopup* WindowPopups::newestOf(PopupOwner owner, const QObject* screen, const PopupKind* kind) const
{
    // Only a popup still in the queue counts: one a screen cleared away is
    // gone, whether it is deleted yet or not.
    const std::vector<PopupItem*> open = popups()->openPopups();
    for (auto it = m_held.rbegin(); it != m_held.rend(); ++it)
        if (it->owner == owner && (owner != PopupOwner::Screen || it->screen == screen) && (!kind || it->kind == *kind)
            && std::find(open.begin(), open.end(), it->item.data()) != open.end())
            return &*it;
    return nullptr;
}

WindowPopup* WindowPopups::find(PopupOwner owner, const QObject* screen)
{
    prune();
    // The returned pointer lives in m_held. It stays valid only until m_held next changes (raise,
    // close or a later prune), since vector insertion and erasure move or invalidate elements.
    return const_cast<WindowPopup*>(newestOf(owner, screen));
}

WindowPopup* WindowPopups::find(PopupOwner owner, PopupKind kind)
{
    prune();
    // A null screen is passed here, so with the Screen owner this matches only popups raised with
    // a null screen.
    return const_cast<WindowPopup*>(newestOf(owner, nullptr, &kind));
}

bool WindowPopups::holds(PopupOwner owner) const
{
    // Being const, this cannot prune. newestOf's own check against the open queue gives the same
    // answer without pruning.
    return newestOf(owner, nullptr) != nullptr;
}

WindowPopup* WindowPopups::find(const PopupItem* item)
{
    prune();
    return const_cast<WindowPopup*>(held(item));
}

const WindowPopup* WindowPopups::held(const PopupItem* item) const
{
    // This early return matters. A deleted popup leaves its QPointer null, so a null key would
    // otherwise match a stale entry.
    if (!item)
        return nullptr;
    for (const WindowPopup& p : m_held)
        if (p.item.data() == item)
            return &p;
    return nullptr;
}

void WindowPopups::close(PopupItem* item)
{
    if (!item)
        return;
    auto it = std::find_if(m_held.begin(), m_held.end(), [item](const WindowPopup& p) { return p.item.data() == item; });
    if (it == m_held.end())
        return;
    m_held.erase(it);
    // All receivers of closed are disconnected before removal, so a closed signal sent during or
    // after removal reaches none of them.
    QObject::disconnect(item, &PopupItem::closed, nullptr, nullptr);
    popups()->removePopup(item);
}

void WindowPopups::screenGone(const QObject* screen)
{
    // The items are gathered first because close erases from m_held, which would break a loop over
    // m_held itself.
    std::vector<PopupItem*> going;
    for (const WindowPopup& p : m_held)
        if (p.owner == PopupOwner::Screen && p.screen == screen && p.kind != PopupKind::News && p.item)
            going.push_back(p.item.data());
    for (PopupItem* item : going)
        close(item);
}

PopupItem* WindowPopups::shown() const
{
    const std::vector<PopupItem*> open = popups()->openPopups();
    // The open queue is walked from its end, returning the last popup in it that is held here. For
    // example, with open [A held, B not held], the result is A.
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (held(*it))
            return *it;
    return nullptr;
}

PopupKind WindowPopups::kindOf(PopupType type)
{
    // POPUP_MESSAGE becomes News and the three note or cancel layouts become Progress. Every other
    // type becomes Question.
    switch (type) {
    case POPUP_MESSAGE:
        return PopupKind::News;
    case POPUP_NOTE:
    case POPUP_CANCEL:
    case POPUP_CANCEL_NOTE:
        return PopupKind::Progress;
    default:
        return PopupKind::Question;
    }
}

void WindowPopups::prune()
{
    // A popup taken out of the queue behind the window's back (a screen
    // clearing the popups) is no longer held, deleted yet or not.
    const std::vector<PopupItem*> open = popups()->openPopups();
    m_held.erase(std::remove_if(m_held.begin(), m_held.end(),
                                [&open](const WindowPopup& p) {
                                    // An entry whose popup was deleted has a null QPointer. That
                                    // null is not in the queue, so the entry is dropped too.
                                    return std::find(open.begin(), open.end(), p.item.data()) == open.end();
                                }),
                 m_held.end());
}
