// The hotspot screen: the printer's own access point on and off, its name,
// passphrase (masked unless asked for) and fixed address, and an edit panel
// to change name and passphrase on the keyboard.
#pragma once
#include "BaseWidget.h"

class ImageItem;
class KeyboardItem;
class TextItem;

class WifiApWidget : public BaseWidget {
    Q_OBJECT
public:
    explicit WifiApWidget(QGraphicsItem* parent = nullptr);
    ~WifiApWidget() override;

    void refresh() override;
    void goBack() override;

    static constexpr int MAX_LENGTH = 30;
    ImageItem* apSwitch() const { return m_switch; }
    ImageItem* setButton() const { return m_setButton; }
    ImageItem* ssidBox() const { return m_ssidBox; }
    ImageItem* passwordBox() const { return m_passwordBox; }
    ImageItem* saveButton() const { return m_save; }
    ImageItem* eyeButton() const { return m_eye; }
    TextItem* passwordRow() const { return m_passwordRow; }
    TextItem* caption() const { return m_caption; }
    ImageItem* editBackButton() const { return m_editBack; }
    TextItem* closedLine() const { return m_closed; }
    TextItem* ssidRow() const { return m_ssidRow; }
    TextItem* ipRow() const { return m_ipRow; }
    TextItem* ssidCaption() const { return m_ssidCaption; }
    TextItem* passwordCaption() const { return m_passwordCaption; }
    KeyboardItem* keyboard() const { return m_keyboard; }
    QString ssid() const { return m_ssid; }

public slots:
    void slot_buttonClicked();
    void slot_enterClicked();
    void slot_okClicked(QString text);
    void slot_hostApConnect();
    void slot_printerWifiApConnect(bool status);

private:
    void showView(bool on);
    void showEdit(bool shown);
    QString configPath() const;
    // The hostapd file names a network and holds a WPA2 passphrase.
    bool configured() const;
    void openEdit();

    bool m_apOn;
    bool m_passwordVisible = false;
    bool m_startAfterSave = false;
    int m_editTarget = 0;
    QString m_ssid, m_passwd, m_ip;
    TextItem* m_caption;
    ImageItem* m_switch;
    TextItem* m_closed;
    TextItem* m_ssidRow;
    TextItem* m_passwordRow;
    TextItem* m_ipRow;
    ImageItem* m_eye;
    ImageItem* m_setButton;
    ImageItem* m_editBack;
    TextItem* m_ssidCaption;
    TextItem* m_passwordCaption;
    ImageItem* m_ssidBox;
    ImageItem* m_passwordBox;
    ImageItem* m_ipBox;
    ImageItem* m_save;
    KeyboardItem* m_keyboard;
};
