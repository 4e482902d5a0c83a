// The popup queue and the request/answer signals.
#include "PopupManager.h"

#include <algorithm>

#include "PopupItem.h"

PopupManager::PopupManager() : QObject(nullptr) {}

PopupManager::~PopupManager()
{
    clearPopups();
}

const char* const PopupManager::kRequestProperty = "popupRequest";

quint64 PopupManager::popupToMainWindow(PopupType type, const QString& title, const QString& text)
{
    const quint64 request = ++m_lastRequest;
    const quint64 outer = m_inFlight;
    m_inFlight = request;
    emit sig_popupToMainWindow(type, QString(title), QString(text));
    m_inFlight = outer;
    return request;
}

PopupItem* PopupManager::popupOfRequest(quint64 request) const
{
    for (const QPointer<PopupItem>& item : m_popups)
        if (item && item->property(kRequestProperty).toULongLong() == request)
            return item.data();
    return nullptr;
}

void PopupManager::closePopup(PopupCloseType type, int num, const QString& text)
{
    emit sig_popupClose(type, num, text);
}

PopupItem* PopupManager::createPopup(PopupType type, const QString& title, const QString& text,
                                     QGraphicsItem* parent)
{
    PopupItem* item = new PopupItem(type, parent);
    item->setTitle(title);
    item->setText(text);
    item->setVisible(true);
    connect(item, SIGNAL(destroyed()), this, SLOT(slot_popupDestroyed()));
    m_popups.push_back(item);
    return item;
}

PopupItem* PopupManager::showPopup(PopupType type, const QString& title, const QString& text)
{
    // With no popup open the main window places a new one (in the scene, and
    // deleted when answered); one made here would have no parent and never
    // be seen, yet stay on the stack.
    if (m_popups.empty()) {
        popupToMainWindow(type, title, text);
        return newestPopup();
    }
    PopupItem* item = askersPopup();
    item->setType(type);
    item->setTitle(title);
    item->setText(text);
    return item;
}

PopupItem* PopupManager::askersPopup() const
{
    // A screen asks and then sets up or turns its own popup; news placed on
    // top of it meanwhile is not its to change.
    if (m_lastRequest != 0)
        if (PopupItem* item = popupOfRequest(m_lastRequest))
            return item;
    return newestPopup();
}

void PopupManager::setPopupButtonTexts(const QString& left, const QString& right)
{
    if (PopupItem* item = askersPopup())
        item->setButtonTexts(left, right);
}

void PopupManager::setPopupValue(int value)
{
    if (PopupItem* item = askersPopup())
        item->setValue(value);
}

void PopupManager::setPopupTempType(int kind)
{
    if (PopupItem* item = askersPopup())
        item->setTempType(kind);
}

void PopupManager::setPopupButtonEnabled(bool enabled)
{
    PopupItem* item = askersPopup();
    if (item && item->popupType() == POPUP_THREE_BUTTONS)
        item->setEnabled(enabled);
}

void PopupManager::popPopup()
{
    if (m_popups.empty())
        return;
    PopupItem* item = m_popups.back();
    m_popups.pop_back();
    if (item)
        item->deleteLater();
}

void PopupManager::deletePopupItem(quint64 request)
{
    // With the main window listening, it takes away the popup it made for
    // the screens' requests: the newest popup may be a question of someone
    // else's, which only its answer or its owner closes.
    if (receivers(SIGNAL(sig_popupItemDelete(quint64))) > 0) {
        emit sig_popupItemDelete(request);
        return;
    }
    popPopup();
}

void PopupManager::clearPopups()
{
    while (!m_popups.empty())
        popPopup();
}

void PopupManager::clearPopupsExcept(const std::vector<PopupItem*>& kept)
{
    std::deque<QPointer<PopupItem>> stay;
    for (const QPointer<PopupItem>& p : m_popups) {
        if (!p)
            continue;
        if (std::find(kept.begin(), kept.end(), p.data()) != kept.end())
            stay.push_back(p);
        else
            p->deleteLater();
    }
    m_popups.swap(stay);
}

void PopupManager::removePopup(PopupItem* item)
{
    if (!item)
        return;
    auto it = std::find_if(m_popups.begin(), m_popups.end(),
                           [item](const QPointer<PopupItem>& p) { return p.data() == item; });
    if (it == m_popups.end())
        return;
    m_popups.erase(it);
    item->deleteLater();
}

PopupItem* PopupManager::newestPopup() const
{
    return m_popups.empty() ? nullptr : m_popups.back();
}

std::vector<PopupItem*> PopupManager::openPopups() const
{
    std::vector<PopupItem*> open;
    for (const QPointer<PopupItem>& p : m_popups)
        if (p)
            open.push_back(p.data());
    return open;
}

void PopupManager::slot_popupDestroyed()
{
    m_popups.erase(std::remove_if(m_popups.begin(), m_popups.end(),
                                  [](const QPointer<PopupItem>& p) { return p.isNull(); }),
                   m_popups.end());
}
