// The base of every full screen and of the two bars: the title bar (back
// button, title, split bar and the network tabs some screens show), the back
// target, and changeWidget, the one way a screen asks the main window for
// another screen; it keeps some screens out of reach while the printer works.
#pragma once
#include <QGraphicsWidget>
#include <QString>

#include "WidgetType.h"

class BaseItem;
class ImageItem;
class TextItem;

class BaseWidget : public QGraphicsWidget {
    Q_OBJECT
public:
    BaseWidget(WidgetType type, const QString& title, QGraphicsItem* parent = nullptr);
    ~BaseWidget() override;

    virtual void setTitle(const QString& title);
    virtual void setTitleElided(bool on);
    // Called by the main window when a stacked screen comes back to the top.
    virtual void refresh();
    virtual bool flag();
    virtual void setSplitBarVisible(bool visible);
    virtual void setToolBarVisible(bool visible);
    // A horizontal swipe; left is true for a swipe to the left.
    virtual void slide(bool left);
    virtual void showNetworkTabs();
    virtual void goBack();

    void changeWidget(WidgetType type, const QString& data = QString());
    // Hides a title-bar item a screen does not want, detaches it and
    // schedules its deletion; the caller forgets its pointer.
    static void removeItem(BaseItem* item);
    // True for the screens that are refused while the printer is not idle.
    static bool isRefusedWhileBusy(WidgetType type);
    // True when the switch would start a job (a print screen while none
    // runs): it passes the work gate as every road into a job does.
    static bool startsAJob(WidgetType type);
    // The words of a refusal of the work gate's (WorkGate::refusal()), the
    // same on every road: a busy printer, a board that does not answer, a
    // heater fault that stands. Empty for no refusal.
    static QString refusalText(int refusal);

    WidgetType widgetType() const { return m_type; }
    WidgetType backWidgetType() const { return m_backType; }
    // The main window's factory sets the screen that was on top when this one
    // was created.
    void setBackWidgetType(WidgetType type) { m_backType = type; }

signals:
    void sig_widgetChanged(WidgetType wdg, QString data = QString());
    void sig_toolbarchanged(bool st);

public slots:
    void slot_backClicked();
    void deletePopupWidget();
    void slot_netItemsClicked();

protected:
    // For the bars: drops the back button, the split bar and the title (the
    // hidden network tabs stay).
    void removeTitleBar();
    // A screen of the operator's own work on the machine (filament, axis
    // moves, levelling, Z calibration): when the board's verdict says it
    // cannot be trusted (silent, restarted, at fault), or the board says it
    // restarted, while nothing but that work runs, the work ends and the
    // screen goes back; its own end stops the machine and switches its
    // heater off, and the main window says why in news that stays.
    void leaveOnBoardLoss();

    bool m_flag;
    WidgetType m_type;
    WidgetType m_backType;
    ImageItem* m_backButton;
    ImageItem* m_splitBar;
    ImageItem* m_wifiTab;
    ImageItem* m_ethernetTab;
    ImageItem* m_hotspotTab;
    ImageItem* m_tabUnderline;
    TextItem* m_title;
};
