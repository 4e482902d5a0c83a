// The popup service. Screens ask for a popup through popupToMainWindow (the
// main window places it in the scene) and take the user's answer from
// sig_popupClose. The manager keeps the open popups, newest at the back;
// removing one from the queue schedules its deletion.
#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <deque>
#include <vector>

#include "PopupTypes.h"

class PopupItem;
class QGraphicsItem;

class PopupManager : public QObject {
    Q_OBJECT
public:
    PopupManager();
    ~PopupManager() override;

    // Asks the main window for a popup; the request's number (never 0) lets
    // the asker take back that popup alone (deletePopupItem).
    quint64 popupToMainWindow(PopupType type, const QString& title, const QString& text);
    // The request being placed right now (0 outside popupToMainWindow): the
    // main window marks the popup it shows for it with it.
    quint64 requestInFlight() const { return m_inFlight; }
    // The open popup that shows this request, if any.
    PopupItem* popupOfRequest(quint64 request) const;
    static const char* const kRequestProperty;
    void closePopup(PopupCloseType type, int num, const QString& text);
    PopupItem* createPopup(PopupType type, const QString& title, const QString& text,
                           QGraphicsItem* parent);
    // Turns the asker's popup into this one: the popup of the latest request
    // while it is open (another popup may have come on top of it since), else
    // the newest.
    PopupItem* showPopup(PopupType type, const QString& title, const QString& text);
    // These, too, go to the latest request's popup while it is open, else to
    // the newest.
    void setPopupButtonTexts(const QString& left, const QString& right);
    void setPopupValue(int value);
    void setPopupTempType(int kind);
    void setPopupButtonEnabled(bool enabled);
    void popPopup();
    // Takes back the popup of this request (a screen's own notice), and
    // nothing when another request has taken its place since; 0: the newest
    // popup of the screen on top (the asker's own, never another's).
    void deletePopupItem(quint64 request = 0);
    void clearPopups();
    // Every popup but the given ones (questions still waiting for their
    // answer) leaves the queue.
    void clearPopupsExcept(const std::vector<PopupItem*>& kept);
    // Takes this very popup out of the queue (and schedules its deletion),
    // wherever it stands; the way to remove a popup that just answered, so
    // that closing one popup never removes another.
    void removePopup(PopupItem* item);

    // The newest popup is the one shown on top.
    PopupItem* newestPopup() const;
    // The open popups, the oldest first.
    std::vector<PopupItem*> openPopups() const;
    int popupCount() const { return int(m_popups.size()); }

signals:
    void sig_popupToMainWindow(PopupType type, QString title, QString text);
    void sig_popupClose(PopupCloseType type, int num, QString text);
    void sig_popupItemDelete(quint64 request);

private slots:
    void slot_popupDestroyed();

private:
    PopupItem* askersPopup() const;

    // Guarded pointers: a popup that dies without passing through here (its
    // parent item went first) turns null and is dropped.
    std::deque<QPointer<PopupItem>> m_popups;
    quint64 m_lastRequest = 0;
    quint64 m_inFlight = 0;
};
