// Hotspot screen.
//
// The name and passphrase are written into the hostapd file by the one
// writer that checks them and replaces only their lines (no sed or echo
// with typed text on a command line); the passphrase is never logged.
#include "WifiApWidget.h"

#include <QTimer>
#include <algorithm>
#include <string>

#include "Config.h"
#include "FontFit.h"
#include "ImageItem.h"
#include "KeyboardItem.h"
#include "PopupManager.h"
#include "Printer.h"
#include "TextItem.h"
#include "WifiText.h"
#include "qmsdk/HostRoot.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace {

Config* config() { return qmsdk::Singleton<Config>::instance(); }
Printer* printer() { return qmsdk::Singleton<Printer>::instance(); }
PopupManager* popups() { return qmsdk::Singleton<PopupManager>::instance(); }
// The same eight stars stand for any passphrase, so the screen never shows its length while
// masked.
const QString kMasked = QStringLiteral("********");
constexpr int kBoxPadding = 16;

// A 50 px tall, left-aligned 18-point line; callers that need another size set the font
// afterwards.
TextItem* label(const QString& text, int x, int y, int w, QGraphicsItem* parent)
{
    auto* item = new TextItem(text, parent);
    item->setPos(x, y);
    item->setSize(w, 50);
    item->setFont(18, false);
    item->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return item;
}

ImageItem* box(int x, int y, QGraphicsItem* parent)
{
    auto* item = new ImageItem(QStringLiteral(":/icon/input_box"), QStringLiteral(":/icon/input_box_press"), QString(),
                               parent);
    item->setPos(x, y);
    item->setFont(18, false);
    item->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The typed text keeps clear of the box's rounded border.
    item->setMargins(kBoxPadding, 0, kBoxPadding, 0);
    item->setElided(true);
    return item;
}

} // namespace

// m_apOn starts from the stored hotspot flag; m_ip is fixed, shown in the view and the edit panel,
// and written to WLANIP on Save, and no tap edits it.
WifiApWidget::WifiApWidget(QGraphicsItem* parent)
    : BaseWidget(WIDGET_WIFI_AP, tr("WLan Hotspot"), parent),
      m_apOn(config()->WifiApFlag),
      m_ip(QStringLiteral("192.168.0.220"))
{
    showNetworkTabs();
    m_wifiTab->setPixmaps(QStringLiteral(":/icon/Wi-Fi"), QString(), QString());
    m_ethernetTab->setPixmaps(QStringLiteral(":/icon/ethernet"), QString(), QString());
    m_hotspotTab->setPixmaps(QStringLiteral(":/icon/hotspot_press"), QString(), QString());
    m_tabUnderline->setPos(580, 60);

    std::string ssid, passphrase;
    // The name and passphrase come from the hostapd file, not from Config; both are trimmed of
    // surrounding whitespace.
    wifitext::readHotspotConfig(configPath(), ssid, passphrase);
    m_ssid = QString::fromStdString(ssid).trimmed();
    m_passwd = QString::fromStdString(passphrase).trimmed();

    // The caption and the closed line have the width up to the switch.
    m_caption = label(tr("WLan Hotspot"), 60, 75, 760, this);
    m_caption->setFont(20, false);
    m_switch = new ImageItem(m_apOn ? QStringLiteral(":/icon/switch_on") : QStringLiteral(":/icon/switch_off"),
                             QString(), QString(), this);
    m_switch->setPos(860, 80);
    m_closed = label(tr("WLan Hotspot closed"), 60, 140, 760, this);
    m_closed->setColor(QColor(142, 162, 191));
    m_ssidRow = label(tr("SSID:     ") + m_ssid, 360, 150, 500, this);
    m_passwordRow = label(tr("Password:     ") + kMasked, 360, 220, 420, this);
    m_ipRow = label(tr("IP Address:     ") + m_ip, 360, 290, 500, this);
    m_eye = new ImageItem(QStringLiteral(":/icon/eye_close"), QString(), QString(), this);
    m_eye->setPos(790, 222);
    m_setButton = new ImageItem(QStringLiteral(":/icon/btn3"), QStringLiteral(":/icon/btn3_press"), QString(), this);
    m_setButton->setPos(440, 380);
    m_setButton->setFont(18, false);
    m_setButton->setText(tr("Set Hotspot"));
    fitButtonCaption(m_setButton, 18, 8);

    m_editBack = new ImageItem(QStringLiteral(":/icon/back"), QString(), QString(), this);
    m_editBack->setPos(160, 80);
    // Beside the boxes as on the Wi-Fi screen's hidden-network panel, at one
    // size at which both captions keep 8 px clear of the boxes.
    m_ssidCaption = label(tr("SSID:"), 170, 150, 190, this);
    m_passwordCaption = label(tr("Password:"), 170, 230, 190, this);
    const int captionSize = std::min(fittingLinePointSize(m_ssidCaption->text(), 18, false, 190 - 8, 12),
                                     fittingLinePointSize(m_passwordCaption->text(), 18, false, 190 - 8, 12));
    m_ssidCaption->setFont(captionSize, false);
    m_passwordCaption->setFont(captionSize, false);
    m_ssidBox = box(370, 145, this);
    m_passwordBox = box(370, 225, this);
    // The address box is not in the clickable list below, so it shows m_ip but opens no keyboard.
    m_ipBox = box(370, 305, this);
    m_ipBox->setText(m_ip);
    m_save = new ImageItem(QStringLiteral(":/icon/btn3"), QStringLiteral(":/icon/btn3_press"), QString(), this);
    m_save->setPos(440, 400);
    m_save->setFont(18, false);
    m_save->setText(tr("Save"));
    fitButtonCaption(m_save, 18, 8);
    m_keyboard = new KeyboardItem(this);
    m_keyboard->setPos(0, 0);
    // The keyboard limits entries to MAX_LENGTH (30) characters; slot_okClicked also drops
    // anything longer.
    m_keyboard->setMaxLength(MAX_LENGTH);
    m_keyboard->setVisible(false);

    ImageItem* clickable[] = {m_switch, m_eye, m_setButton, m_editBack, m_ssidBox, m_passwordBox, m_save};
    for (ImageItem* item : clickable)
        connect(item, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
    connect(m_keyboard, SIGNAL(sig_okClicked(QString)), this, SLOT(slot_okClicked(QString)));
    connect(m_keyboard, SIGNAL(sig_enterClicked()), this, SLOT(slot_enterClicked()));
    // The screen starts in the view: the edit panel is hidden, and the rows are shown only when
    // the hotspot flag is on.
    showEdit(false);
    showView(m_apOn);
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "Construct WifiApWidget");
}

WifiApWidget::~WifiApWidget()
{
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "Deconstruct WifiApWidget");
}

// Every read and write of the hotspot file goes through this one path.
QString WifiApWidget::configPath() const
{
    return qmsdk::hostPath(QStringLiteral("/etc/rtl_hostapd_2G.conf"));
}

void WifiApWidget::refresh()
{
    // With the station Wi-Fi flag on, the switch shows off; only the picture changes, and m_apOn
    // keeps its value.
    if (config()->WifiFlag)
        m_switch->setPixmaps(QStringLiteral(":/icon/switch_off"), QString(), QString());
}

void WifiApWidget::goBack()
{
    changeWidget(WIDGET_TOOL, QString());
}

// Each call rebuilds the rows from m_ssid and masks the passphrase again, so the eye is closed
// whenever the view is shown anew.
void WifiApWidget::showView(bool on)
{
    m_closed->setVisible(!on);
    QGraphicsItem* rows[] = {m_ssidRow, m_passwordRow, m_ipRow, m_eye, m_setButton};
    for (QGraphicsItem* item : rows)
        item->setVisible(on);
    m_ssidRow->setText(tr("SSID:     ") + m_ssid);
    m_passwordRow->setText(tr("Password:     ") + kMasked);
    m_passwordVisible = false;
    m_eye->setPixmaps(QStringLiteral(":/icon/eye_close"), QString(), QString());
}

void WifiApWidget::showEdit(bool shown)
{
    // The edit panel shares its area with the view; callers pair showEdit with showView so only
    // one of them is visible.
    QGraphicsItem* items[] = {m_editBack, m_ssidCaption, m_passwordCaption, m_ssidBox, m_passwordBox, m_ipBox, m_save};
    for (QGraphicsItem* item : items)
        item->setVisible(shown);
    // The edit panel's back button stands where the caption is.
    m_caption->setVisible(!shown);
    // Closing the panel also closes the keyboard, so no entry is left open behind the view.
    if (!shown)
        m_keyboard->setVisible(false);
}

void WifiApWidget::slot_buttonClicked()
{
    QObject* from = sender();
    if (from == m_switch) {
        // configured() reads the file, so a name or passphrase typed but not saved does not count.
        if (!m_apOn && !configured()) {
            // No access point without a name and a WPA2 passphrase: the
            // edit panel asks for them, and "Save" then starts it.
            m_startAfterSave = true;
            openEdit();
            return;
        }
        m_apOn = !m_apOn;
        m_switch->setPixmaps(m_apOn ? QStringLiteral(":/icon/switch_on") : QStringLiteral(":/icon/switch_off"),
                             QString(), QString());
        // The 10 ms single-shot hands the change to slot_hostApConnect, which saves the flags and
        // asks Printer to start or stop.
        QTimer::singleShot(10, this, SLOT(slot_hostApConnect()));
    } else if (from == m_eye) {
        m_passwordVisible = !m_passwordVisible;
        m_eye->setPixmaps(m_passwordVisible ? QStringLiteral(":/icon/eye_open") : QStringLiteral(":/icon/eye_close"),
                          QString(), QString());
        m_passwordRow->setText(tr("Password:     ") + (m_passwordVisible ? m_passwd : kMasked));
    } else if (from == m_setButton) {
        m_startAfterSave = false;
        openEdit();
    } else if (from == m_ssidBox) {
        // m_editTarget 0 means the name and 1 the passphrase; slot_okClicked stores the entry
        // accordingly, and only the passphrase is typed hidden.
        m_editTarget = 0;
        m_keyboard->setPasswordHidden(false);
        m_keyboard->setText(m_ssid);
        m_keyboard->setVisible(true);
    } else if (from == m_passwordBox) {
        m_editTarget = 1;
        m_keyboard->setPasswordHidden(true);
        m_keyboard->setText(m_passwd);
        m_keyboard->setVisible(true);
    } else if (from == m_editBack) {
        // Back drops a pending start; the values typed so far stay in m_ssid and m_passwd.
        m_startAfterSave = false;
        showEdit(false);
        showView(m_apOn);
    } else if (from == m_save) {
        // The passphrase length is checked before the name: QString::size counts UTF-16 units, so
        // "abc1234" (7) is refused and "abc12345" (8) goes on to the writer.
        if (m_passwd.size() < 8) {
            popups()->popupToMainWindow(POPUP_MESSAGE, tr("Password too short"),
                                        tr("Password is less than 8 characters"));
            return;
        }
        if (m_ssid.isEmpty()) {
            popups()->popupToMainWindow(POPUP_MESSAGE, QString(), tr("SSID is null!"));
            return;
        }
        const int written = wifitext::writeHotspotConfig(configPath(), m_ssid.toUtf8().toStdString(),
                                                         m_passwd.toUtf8().toStdString());
        if (written != 0) {
            // A name or passphrase hostapd cannot take is refused, not written.
            popups()->popupToMainWindow(POPUP_MESSAGE, QString(), tr("Invalid hotspot name or password"));
            return;
        }
        // A Save opened from the switch turns the hotspot on: m_apOn is set here, and
        // slot_hostApConnect below starts it.
        if (m_startAfterSave) {
            m_startAfterSave = false;
            m_apOn = true;
            m_switch->setPixmaps(QStringLiteral(":/icon/switch_on"), QString(), QString());
        }
        showEdit(false);
        showView(m_apOn);
        {
            Config* cfg = config();
            std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
            cfg->WLANIP = m_ip;
            cfg->saveNetwork();
        }
        // The hotspot is stopped, and 300 ms later slot_hostApConnect starts it again when m_apOn
        // is set, so a running hotspot comes back with the file just written; when the hotspot is
        // off, it is stopped once more.
        printer()->wifiApStop();
        QTimer::singleShot(300, this, SLOT(slot_hostApConnect()));
    }
}

bool WifiApWidget::configured() const
{
    std::string ssid, passphrase;
    wifitext::readHotspotConfig(configPath(), ssid, passphrase);
    return wifitext::validSsid(ssid) && wifitext::validPassphrase(passphrase);
}

void WifiApWidget::openEdit()
{
    m_editTarget = 0;
    // showView(false) shows the closed line, so it is hidden again just below; the passphrase box
    // shows stars, or nothing when no passphrase is known.
    showView(false);
    m_closed->setVisible(false);
    m_ssidBox->setText(m_ssid);
    m_passwordBox->setText(m_passwd.isEmpty() ? QString() : kMasked);
    showEdit(true);
}

void WifiApWidget::slot_okClicked(QString text)
{
    // The keyboard closes even when the entry is refused for its length.
    m_keyboard->setVisible(false);
    if (text.size() > MAX_LENGTH)
        return;
    if (m_editTarget == 0) {
        // An empty entry still clears m_ssid or m_passwd while the box keeps its old text; Save
        // then refuses an empty name or a passphrase under eight characters.
        m_ssid = text;
        if (!text.isEmpty())
            m_ssidBox->setText(text);
    } else {
        m_passwd = text;
        if (!text.isEmpty())
            m_passwordBox->setText(kMasked);
    }
}

void WifiApWidget::slot_enterClicked()
{
    // Enter only closes the keyboard; this slot stores nothing.
    m_keyboard->setVisible(false);
}

void WifiApWidget::slot_hostApConnect()
{
    showEdit(false);
    showView(m_apOn);
    // The wait note is shown only when starting; stopping shows no note before the answer.
    if (m_apOn)
        popups()->popupToMainWindow(POPUP_NOTE, QString(), tr("Please wait..."));
    {
        Config* cfg = config();
        std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
        // Turning the hotspot on clears the station Wi-Fi flag in the same save, so this screen
        // never leaves both flags set.
        if (m_apOn)
            cfg->WifiFlag = false;
        cfg->WifiApFlag = m_apOn;
        cfg->saveNetwork();
    }
    // UniqueConnection keeps repeated calls from adding the answer slot twice; that slot
    // disconnects itself, so each request is answered once.
    connect(printer(), SIGNAL(sig_printerWifiApConnect(bool)), this, SLOT(slot_printerWifiApConnect(bool)),
            Qt::UniqueConnection);
    if (m_apOn)
        printer()->wifiApStart();
    else
        printer()->wifiApStop();
}

void WifiApWidget::slot_printerWifiApConnect(bool status)
{
    // The slot is detached before anything else, so a later signal this screen did not ask for is
    // not handled here.
    disconnect(printer(), SIGNAL(sig_printerWifiApConnect(bool)), this, SLOT(slot_printerWifiApConnect(bool)));
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "slot_printerWifiApConnect------------->%d", status);
    // A true answer means success, whether the request was to start or to stop.
    if (status) {
        popups()->showPopup(POPUP_MESSAGE, QString(), tr("Success!"));
        return;
    }
    if (!m_apOn)
        return; // the answer to switching off
    // The hotspot did not start: the switch, the flag and the page say off.
    m_apOn = false;
    m_switch->setPixmaps(QStringLiteral(":/icon/switch_off"), QString(), QString());
    {
        Config* cfg = config();
        std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
        cfg->WifiApFlag = false;
        cfg->saveNetwork();
    }
    showView(false);
    popups()->showPopup(POPUP_MESSAGE, QString(), tr("Failed!"));
}
