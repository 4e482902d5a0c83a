// The cloud settings screen: two tabs, one per remote printing service. The
// maker-cloud tab switches the maker's cloud on and off and shows the
// printer's registration code and the cloud's web site; the Polar Cloud tab
// switches Polar Cloud on and off and shows, edits and saves the account and
// PIN its client logs in with. The screen only changes the configuration and
// tells Printer that a switch changed; the main window starts and stops the
// clients.
#pragma once
#include "BaseWidget.h"
#include "RemoteServices.h"

class ImageItem;
class KeyboardItem;
class TextItem;
class WrappedTextItem;

class CloudWidget : public BaseWidget {
    Q_OBJECT
public:
    explicit CloudWidget(QGraphicsItem* parent = nullptr);
    ~CloudWidget() override;

    void refresh() override;

    // The longest account and PIN the keyboard takes.
    static constexpr int ACCOUNT_MAX_LENGTH = 36;
    static constexpr int PIN_MAX_LENGTH = 18;
    // The maker cloud's web site, shown under the registration code.
    static const char* const kWebSite;

    bool makerCloudOn() const { return m_qmCloudOn; }
    bool polarOn() const { return m_polarOn; }
    ImageItem* makerTab() const { return m_makerTab; }
    ImageItem* polarTab() const { return m_polarTab; }
    ImageItem* tabUnderline() const { return m_underline; }
    TextItem* serviceTitle() const { return m_serviceTitle; }
    ImageItem* makerSwitch() const { return m_makerSwitch; }
    ImageItem* polarSwitch() const { return m_polarSwitch; }
    ImageItem* accountBox() const { return m_accountBox; }
    ImageItem* pinBox() const { return m_pinBox; }
    TextItem* accountText() const { return m_accountText; }
    TextItem* pinText() const { return m_pinText; }
    ImageItem* saveButton() const { return m_save; }
    ImageItem* setButton() const { return m_set; }
    TextItem* firstLabel() const { return m_firstLabel; }
    WrappedTextItem* secondLabel() const { return m_secondLabel; }
    KeyboardItem* keyboard() const { return m_keyboard; }
    ImageItem* line() const { return m_line; }

public slots:
    void slot_buttonClicked();
    void slot_enterClicked();
    void slot_okClicked(QString text);
    void slot_printerPolarCloudChange(Polar_Connect_State st);
    void slot_closePopup();

private:
    void showMakerPage();
    void showPolarPage();
    void setSwitchImage(ImageItem* item, bool on);
    void makerSwitchClicked();
    void polarSwitchClicked();
    void saveClicked();
    static bool networkUp();
    static void networkErrorPopup();

    bool m_polarOn;
    bool m_qmCloudOn;
    // false while the account is typed, true for the PIN.
    bool m_editPin = false;
    // Set when Polar Cloud was switched on without a serial number: the
    // client then registers first, and the connection it closes after the
    // registration is not the answer the switch waits for.
    bool m_polarRegistering = false;
    QString m_pin;
    QString m_account;

    ImageItem* m_makerTab;
    ImageItem* m_underline;
    ImageItem* m_polarTab;
    TextItem* m_serviceTitle;
    ImageItem* m_makerSwitch;
    ImageItem* m_polarSwitch;
    ImageItem* m_accountBox;
    TextItem* m_accountText;
    ImageItem* m_pinBox;
    TextItem* m_pinText;
    ImageItem* m_save;
    ImageItem* m_set;
    TextItem* m_firstLabel;
    WrappedTextItem* m_secondLabel;
    KeyboardItem* m_keyboard;
    ImageItem* m_line;
};
