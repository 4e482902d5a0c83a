// The Ethernet screen: DHCP or a static address for eth0, the static
// address, mask, gateway and name server typed on the numeric keypad, kept
// in the Network settings and applied to the interface. Cable events relayed
// by Printer repeat the set-up while the screen is shown.
#pragma once
#include "BaseWidget.h"

class ImageItem;
class NumKeyboardItem;
class TextItem;

class NetworkIPWidget : public BaseWidget {
    Q_OBJECT
public:
    explicit NetworkIPWidget(QGraphicsItem* parent = nullptr);
    ~NetworkIPWidget() override;

    void goBack() override;
    void refresh() override;

    enum Field { FIELD_IP = 0, FIELD_MASK = 1, FIELD_GATEWAY = 2, FIELD_DNS = 3 };
    ImageItem* autoSwitch() const { return m_switch; }
    ImageItem* setButton() const { return m_setButton; }
    ImageItem* saveButton() const { return m_saveButton; }
    ImageItem* inputBox(int field) const { return m_inputs[field]; }
    TextItem* valueLabel(int field) const { return m_values[field]; }
    TextItem* statusText() const { return m_status; }
    TextItem* wiredCaption() const { return m_wiredCaption; }
    TextItem* automaticCaption() const { return m_automaticCaption; }
    TextItem* caption(int field) const { return m_captions[field]; }
    NumKeyboardItem* keypad() const { return m_keypad; }
    bool automatic() const { return m_automatic; }

public slots:
    void slot_insertCable(bool st);
    void slot_udhcpcStart();
    void slot_updateSt();
    void slot_buttonClicked();
    void slot_inputEvent(QString text);

private:
    // Shows eth0's address and "connected" when it has one.
    bool showLease();
    void applyStaticAddress();
    // The address, mask, gateway and name-server steps with the stored values.
    void runStaticCommands();
    void showStaticRows(bool shown);
    void setEditMode(bool edit);
    void showStoredValues();
    QString* edited(int field);

    bool m_automatic;
    int m_editTarget;
    QString m_ip, m_mask, m_gateway, m_dns;
    TextItem* m_wiredCaption;
    TextItem* m_status;
    TextItem* m_automaticCaption;
    ImageItem* m_switch;
    TextItem* m_captions[4];
    TextItem* m_values[4];
    ImageItem* m_inputs[4];
    ImageItem* m_setButton;
    ImageItem* m_saveButton;
    NumKeyboardItem* m_keypad;
};
