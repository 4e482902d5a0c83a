// The Wi-Fi screen: the station on and off, the scanned networks five to a
// page with their signal bars and locks, joining a listed network (with a
// password typed on the keyboard when it is secured) or a hidden one (the
// "Other" row), and forgetting a saved network on a long press. The radio
// is reached only through Printer.
#pragma once
#include <list>
#include <vector>

#include "PagedWidget.h"
#include "PopupTypes.h"
#include "WifiTypes.h"

class ImageItem;
class KeyboardItem;
class TextItem;
class WlanItem;

class WlanWidget : public PagedWidget {
    Q_OBJECT
public:
    explicit WlanWidget(QGraphicsItem* parent = nullptr);
    ~WlanWidget() override;

    void refresh() override;
    void goBack() override;
    void slide(bool left) override;
    void fillPage() override;

    static constexpr int ROWS = 5;
    ImageItem* wifiSwitch() const { return m_switch; }
    WlanItem* row(int i) const { return m_rows[i]; }
    ImageItem* otherRow() const { return m_otherRow; }
    ImageItem* otherSsidBox() const { return m_otherSsidBox; }
    ImageItem* otherPasswordBox() const { return m_otherPasswordBox; }
    ImageItem* otherShowButton() const { return m_otherShow; }
    ImageItem* otherConnectButton() const { return m_otherConnect; }
    ImageItem* otherBackButton() const { return m_otherBack; }
    TextItem* otherTitle() const { return m_otherTitle; }
    TextItem* otherNameLabel() const { return m_otherNameLabel; }
    TextItem* otherPasswordLabel() const { return m_otherPasswordLabel; }
    TextItem* availableCaption() const { return m_availableCaption; }
    KeyboardItem* keyboard() const { return m_keyboard; }
    TextItem* statusLine() const { return m_status; }
    TextItem* addressLine() const { return m_address; }
    const std::vector<wifi_ap_t>& apList() const { return m_apList; }
    QString connectedSsid() const { return m_connectedSsid; }
    bool wifiOn() const { return m_wifiOn; }

public slots:
    void slot_buttonClicked();
    void slot_buttonLongClicked();
    void slot_forgetSsid(PopupCloseType type, int num, QString text);
    void slot_wifiListScanned(int result, std::list<wifi_ap_t> wifiAps);
    void slot_wifiConnectedResult(QString ssid, bool status);
    void slot_wifiConnectTimeOut(QString ssid);
    void slot_wifiConnectEnable();
    void slot_wifiConnect();
    void slot_enterClicked();
    void slot_okClicked(QString text);
    void slot_scanWifi();
    void slot_getWifiConnectedIp();

private:
    void subscribeConnect();
    void showList(bool shown);
    void showOtherPanel(bool shown);
    void showPasswordBox();
    void popup(PopupType type, const QString& title, const QString& text);
    void dropNotice();
    void rowPressed(int r);
    void joinRefused();
    // The tick and the address as the station has them now (after a join,
    // a failure, a lost link or a forget).
    void showStationState();
    void showAddress();

    bool m_wifiOn;
    bool m_lock = false;
    bool m_passwordVisible = false;
    bool m_quit = false;
    int m_scanRetries = 0;
    int m_inputTarget = 0;
    QString m_selectedSsid;
    // The network of the join this screen waits for; empty: the station's
    // own join of its saved networks, whose time-out is taken whatever it names.
    QString m_joining;
    QString m_otherSsid;
    QString m_connectedSsid;
    QString m_password;
    std::vector<wifi_ap_t> m_apList;

    ImageItem* m_switch;
    TextItem* m_availableCaption;
    TextItem* m_status;
    TextItem* m_address;
    WlanItem* m_rows[ROWS];
    ImageItem* m_otherRow;
    ImageItem* m_otherBack;
    TextItem* m_otherTitle;
    TextItem* m_otherNameLabel;
    TextItem* m_otherPasswordLabel;
    ImageItem* m_otherSsidBox;
    ImageItem* m_otherPasswordBox;
    ImageItem* m_otherShow;
    ImageItem* m_otherConnect;
    KeyboardItem* m_keyboard;
    // The request of the notice this screen raised last ("Connecting...").
    quint64 m_notice = 0;
};
