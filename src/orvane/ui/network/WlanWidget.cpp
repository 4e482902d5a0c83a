// Wi-Fi screen.
//
// Names and passwords typed here go to Printer as they are; the Wi-Fi object
// puts them into the station's files and wpa_cli's arguments in their safe
// forms. The password is never logged and is shown masked on the "Other"
// panel unless the user asks to see it.
#include "WlanWidget.h"

#include <QFile>
#include <QTimer>

#include "Config.h"
#include "DeviceUtils.h"
#include "FontFit.h"
#include "ImageItem.h"
#include "KeyboardItem.h"
#include "PopupManager.h"
#include "Printer.h"
#include "TextItem.h"
#include "Tool.h"
#include "WlanItem.h"
#include "qmsdk/HostRoot.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace {

Config* config() { return qmsdk::Singleton<Config>::instance(); }
Printer* printer() { return qmsdk::Singleton<Printer>::instance(); }
PopupManager* popups() { return qmsdk::Singleton<PopupManager>::instance(); }
void log(const char* text) { qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "%s", text); }

const QColor kGrey(142, 162, 191);
const QString kMasked = QStringLiteral("********");
constexpr int kMinPassword = 8;
constexpr int kFirstRowY = 81;
constexpr int kRowStep = 76;
// The column right of the list (x 848 to the screen's edge), inside its margins.
constexpr int kColumnMargin = 8;
constexpr int kColumnLeft = 848 + kColumnMargin;
constexpr int kColumnWidth = 1024 - 848 - 2 * kColumnMargin;
constexpr int kBoxPadding = 16;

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

WlanWidget::WlanWidget(QGraphicsItem* parent)
    : PagedWidget(ROWS, WIDGET_WLAN, tr("Network"), parent),
      m_wifiOn(config()->WifiFlag)
{
    showNetworkTabs();
    m_wifiTab->setPixmaps(QStringLiteral(":/icon/Wi-Fi_press"), QString(), QString());
    m_ethernetTab->setPixmaps(QStringLiteral(":/icon/ethernet"), QString(), QString());
    m_hotspotTab->setPixmaps(QStringLiteral(":/icon/hotspot"), QString(), QString());

    // The column right of the list ends at the screen's edge; its texts keep
    // kColumnMargin free on both sides. A long caption takes two lines, and
    // a smaller size where a word or the lines would not fit.
    // "Wi-Fi" is one word: a word joiner after its hyphen keeps a line from
    // ending there (Japanese and Korean put it last, where the line is full).
    QString available = tr("Available wifi");
    available.replace(QStringLiteral("Wi-Fi"), QStringLiteral("Wi-") + QChar(0x2060) + QStringLiteral("Fi"));
    m_availableCaption = label(available, kColumnLeft, 75, kColumnWidth, this);
    m_availableCaption->setFont(fittingWrappedPointSize(available, 16, false, kColumnWidth, 50, 12), false);
    m_availableCaption->setElided(false);
    m_switch = new ImageItem(QStringLiteral(":/icon/switch_off"), QString(), QString(), this);
    m_switch->setPos(860, 130);
    m_status = label(QString(), 160, 90, 680, this);
    m_status->setColor(kGrey);
    m_address = label(QString(), kColumnLeft, 180, kColumnWidth, this);
    // At the size at which the widest address fits the column on one line.
    m_address->setFont(fittingLinePointSize(QStringLiteral("255.255.255.255"), 16, false, kColumnWidth, 12), false);
    m_address->setColor(kGrey);

    for (int i = 0; i < ROWS; ++i) {
        m_rows[i] = new WlanItem(this);
        m_rows[i]->setPos(160, kFirstRowY + i * kRowStep);
        m_rows[i]->setVisible(false);
        // A held row asks to forget its network (items give plain clicks
        // unless told otherwise).
        m_rows[i]->setLongClickEnabled(true);
        connect(m_rows[i], SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
        connect(m_rows[i], SIGNAL(longClicked()), this, SLOT(slot_buttonLongClicked()));
    }
    // A row like the networks' (WlanItem): as wide, its name where theirs
    // start, and its arrow at the row's end, centred where a joined network
    // shows its mark. The arrow passes a press on to the row.
    m_otherRow = new ImageItem(QStringLiteral(":/icon/wifilist"), QStringLiteral(":/icon/wifilist_press"), QString(),
                               this);
    m_otherRow->setFont(18, false);
    m_otherRow->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_otherRow->setMargins(70, 0, 70, 0);
    m_otherRow->setText(tr("Other"));
    m_otherRow->setElided(true);
    auto* arrow = new ImageItem(QStringLiteral(":/icon/more"), QString(), QString(), m_otherRow);
    arrow->setPos(640 - arrow->pixmapWidth() / 2, (m_otherRow->pixmapHeight() - arrow->pixmapHeight()) / 2);
    arrow->setPressDisabled(true);
    m_otherRow->setPos(160, kFirstRowY);
    m_otherRow->setVisible(false);

    m_otherBack = new ImageItem(QStringLiteral(":/icon/back"), QString(), QString(), this);
    m_otherBack->setPos(160, 90);
    m_otherTitle = label(tr("Other"), 230, 90, 300, this);
    m_otherNameLabel = label(tr("Name:"), 170, 170, 190, this);
    m_otherPasswordLabel = label(tr("Password:"), 170, 250, 190, this);
    m_otherSsidBox = box(370, 165, this);
    m_otherPasswordBox = box(370, 245, this);
    m_otherShow = new ImageItem(QStringLiteral(":/icon/asterisk_hide_press"), QString(), QString(), this);
    m_otherShow->setPos(840, 235); // beside the password box, centred on it
    m_otherConnect = new ImageItem(QStringLiteral(":/icon/btn3"), QStringLiteral(":/icon/btn3_press"), QString(), this);
    m_otherConnect->setPos(440, 360);
    m_otherConnect->setFont(18, false);
    m_otherConnect->setText(tr("Connect"));
    fitButtonCaption(m_otherConnect, 18, 8);
    showOtherPanel(false);

    m_keyboard = new KeyboardItem(this);
    m_keyboard->setPos(0, 0);
    m_keyboard->setVisible(false);

    ImageItem* clickable[] = {m_switch, m_otherRow, m_otherBack, m_otherSsidBox, m_otherPasswordBox, m_otherShow,
                              m_otherConnect};
    for (ImageItem* item : clickable)
        connect(item, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
    connect(m_keyboard, SIGNAL(sig_okClicked(QString)), this, SLOT(slot_okClicked(QString)));
    connect(m_keyboard, SIGNAL(sig_enterClicked()), this, SLOT(slot_enterClicked()));
    log("Construct WlanWidget");

    if (m_wifiOn) {
        m_switch->setPixmaps(QStringLiteral(":/icon/switch_on"), QString(), QString());
        m_status->setText(tr("scanning..."));
        QTimer::singleShot(10, this, SLOT(slot_scanWifi()));
    } else {
        m_status->setText(tr("Available wifi closed"));
        showList(false);
        m_address->setVisible(false);
    }
}

WlanWidget::~WlanWidget()
{
    log("Destruct WlanWidget");
    printer()->setWifiScanQuit(true);
}

void WlanWidget::popup(PopupType type, const QString& title, const QString& text)
{
    m_notice = popups()->popupToMainWindow(type, title, text);
}

void WlanWidget::dropNotice()
{
    // Only the notice this screen raised last: news the window showed while
    // a join ran stays for its own answer.
    if (m_notice)
        popups()->deletePopupItem(m_notice);
    m_notice = 0;
}

void WlanWidget::showList(bool shown)
{
    for (WlanItem* r : m_rows)
        r->setVisible(shown && r->isVisible());
    m_otherRow->setVisible(shown && m_otherRow->isVisible());
    m_previous->setVisible(shown);
    m_next->setVisible(shown);
    m_pageLabel->setVisible(shown);
}

void WlanWidget::showOtherPanel(bool shown)
{
    QGraphicsItem* panel[] = {m_otherBack, m_otherTitle, m_otherNameLabel, m_otherPasswordLabel, m_otherSsidBox,
                              m_otherPasswordBox, m_otherShow, m_otherConnect};
    for (QGraphicsItem* item : panel)
        item->setVisible(shown);
}

void WlanWidget::showPasswordBox()
{
    m_otherPasswordBox->setText(m_passwordVisible ? m_password : (m_password.isEmpty() ? QString() : kMasked));
    m_otherShow->setPixmaps(m_passwordVisible ? QStringLiteral(":/icon/asterisk_show_press")
                                              : QStringLiteral(":/icon/asterisk_hide_press"),
                            QString(), QString());
}

void WlanWidget::refresh()
{
    m_wifiOn = config()->WifiFlag;
    if (m_wifiOn) {
        QTimer::singleShot(10, this, SLOT(slot_scanWifi()));
        return;
    }
    disconnect(printer(), SIGNAL(sig_wifiScanResult(int, std::list<wifi_ap_t>)), this,
               SLOT(slot_wifiListScanned(int, std::list<wifi_ap_t>)));
    for (WlanItem* r : m_rows)
        r->setVisible(false);
    m_otherRow->setVisible(false);
    showList(false);
    m_address->setVisible(false);
    m_switch->setPixmaps(QStringLiteral(":/icon/switch_off"), QString(), QString());
    m_status->setText(tr("Available wifi closed"));
    m_status->setVisible(true);
    showOtherPanel(false);
}

void WlanWidget::goBack()
{
    m_quit = true;
    BaseWidget::goBack();
}

void WlanWidget::slide(bool) {}

void WlanWidget::fillPage()
{
    const int n = static_cast<int>(m_apList.size());
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "listSize-------->%d", n);
    m_otherRow->setVisible(false);
    m_status->setVisible(false);
    showOtherPanel(false);
    const int first = currentPage() * ROWS;
    int end = first + ROWS;
    if (n < first + ROWS) {
        for (int r = n % ROWS; r < ROWS; ++r)
            m_rows[r]->setVisible(false);
        // On the last page the "Other" row follows the last network.
        if (n >= first) {
            m_otherRow->setPos(160, kFirstRowY + (n % ROWS) * kRowStep);
            m_otherRow->setVisible(true);
        }
        end = n;
    }
    for (int i = first; i < end; ++i) {
        WlanItem* r = m_rows[i % ROWS];
        r->setConnected(false);
        r->setAccessPoint(m_apList[i]);
        if (!m_connectedSsid.isEmpty() && QString::fromStdString(m_apList[i].ssid) == m_connectedSsid)
            r->setConnected(true);
        r->setVisible(true);
    }
    showAddress();
}

void WlanWidget::showAddress()
{
    // wlan0's address belongs to the network the station holds: none without one.
    m_address->setText(m_wifiOn && !m_connectedSsid.isEmpty() ? getInterfaceIp(QStringLiteral("wlan0")) : QString());
}

void WlanWidget::showStationState()
{
    m_connectedSsid = printer()->associatedWifiSsid();
    showAddress();
    // The rows are drawn again only where they are shown: not over the
    // "Other" panel or the keyboard, nor while the list waits for a scan.
    if (m_wifiOn && !m_status->isVisible() && !m_otherConnect->isVisible())
        fillPage();
}

void WlanWidget::subscribeConnect()
{
    connect(printer(), SIGNAL(sig_printerWifiConnect(QString, bool)), this,
            SLOT(slot_wifiConnectedResult(QString, bool)), Qt::UniqueConnection);
    connect(printer(), SIGNAL(sig_printerWifiConnectTimeOut(QString)), this, SLOT(slot_wifiConnectTimeOut(QString)),
            Qt::UniqueConnection);
}

void WlanWidget::slot_scanWifi()
{
    log("slot_scanWifi--------->");
    printer()->setWifiScanQuit(false);
    connect(printer(), SIGNAL(sig_wifiScanResult(int, std::list<wifi_ap_t>)), this,
            SLOT(slot_wifiListScanned(int, std::list<wifi_ap_t>)), Qt::UniqueConnection);
    printer()->startWifiScan();
}

void WlanWidget::slot_wifiListScanned(int result, std::list<wifi_ap_t> wifiAps)
{
    if (m_quit) {
        log("Wifi scan m_quit!");
        return;
    }
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "Wifi scan success: %i", result);
    disconnect(printer(), SIGNAL(sig_wifiScanResult(int, std::list<wifi_ap_t>)), this,
               SLOT(slot_wifiListScanned(int, std::list<wifi_ap_t>)));
    if (result == 0 && m_scanRetries <= 2) {
        ++m_scanRetries;
        QTimer::singleShot(10, this, SLOT(slot_scanWifi()));
        return;
    }
    m_apList.clear();
    m_scanRetries = 0;
    // The tick goes to the network the station is associated with, or to
    // none: a network that failed to join or was forgotten is not it. Names
    // arrive decoded from the tools.
    m_connectedSsid = printer()->associatedWifiSsid();
    for (const wifi_ap_t& ap : wifiAps) {
        const QString ssid = QString::fromStdString(ap.ssid);
        if (!m_connectedSsid.isEmpty() && ssid == m_connectedSsid)
            m_apList.insert(m_apList.begin(), ap);
        else
            m_apList.push_back(ap);
    }
    m_status->setVisible(false);
    if (m_wifiOn) {
        showList(true);
        setItemCount(static_cast<int>(m_apList.size()) + 1);
        fillPage();
    }
}

void WlanWidget::rowPressed(int r)
{
    const int index = currentPage() * ROWS + r;
    m_selectedSsid = m_rows[r]->text();
    if (!m_connectedSsid.isEmpty() && m_selectedSsid == m_connectedSsid) {
        popup(POPUP_MESSAGE, QString(), tr("The SSID has been connected"));
        return;
    }
    m_lock = index < static_cast<int>(m_apList.size()) && m_apList[index].auth != "None";
    if (m_lock) {
        m_inputTarget = 0;
        m_keyboard->setText(QString());
        m_keyboard->setPasswordHidden(true);
        m_keyboard->setVisible(true);
        return;
    }
    popup(POPUP_MESSAGE, tr("Wifi Connect"), tr("Connecting,please wait"));
    m_joining = m_selectedSsid;
    subscribeConnect();
    printer()->wifiStaStart();
    if (printer()->wifiConnect(m_selectedSsid, QString()) != 0)
        joinRefused();
}

// A join refused before anything ran (a name or passphrase no access point
// takes, or no station) brings no news: the wait ends here, as a failure.
void WlanWidget::joinRefused()
{
    dropNotice();
    popup(POPUP_MESSAGE, tr("Wifi Connect"), tr("Failed!"));
}

void WlanWidget::slot_buttonClicked()
{
    QObject* from = sender();
    for (int r = 0; r < ROWS; ++r)
        if (from == m_rows[r])
            return rowPressed(r);
    if (from == m_switch) {
        m_scanRetries = 0;
        m_wifiOn = !m_wifiOn;
        for (WlanItem* r : m_rows)
            r->setVisible(false);
        showOtherPanel(false);
        m_otherRow->setVisible(false);
        showList(m_wifiOn);
        m_status->setVisible(true);
        m_address->setVisible(m_wifiOn);
        Config* cfg = config();
        if (m_wifiOn) {
            m_switch->setPixmaps(QStringLiteral(":/icon/switch_on"), QString(), QString());
            m_status->setText(tr("scanning..."));
            slot_scanWifi();
            {
                std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
                cfg->WifiApFlag = false;
            }
            printer()->wifiApStop();
        } else {
            m_status->setText(tr("Available wifi closed"));
            m_switch->setPixmaps(QStringLiteral(":/icon/switch_off"), QString(), QString());
            disconnect(printer(), SIGNAL(sig_wifiScanResult(int, std::list<wifi_ap_t>)), this,
                       SLOT(slot_wifiListScanned(int, std::list<wifi_ap_t>)));
        }
        QTimer::singleShot(100, this, SLOT(slot_wifiConnectEnable()));
        std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
        cfg->WifiFlag = m_wifiOn;
        cfg->saveNetwork();
    } else if (from == m_otherRow) {
        for (WlanItem* r : m_rows)
            r->setVisible(false);
        m_otherRow->setVisible(false);
        m_otherSsidBox->setText(m_otherSsid);
        showPasswordBox();
        showOtherPanel(true);
    } else if (from == m_otherSsidBox) {
        m_inputTarget = 1;
        m_keyboard->setPasswordHidden(false);
        m_keyboard->setText(m_otherSsid);
        m_keyboard->setVisible(true);
    } else if (from == m_otherPasswordBox) {
        m_inputTarget = 2;
        m_keyboard->setPasswordHidden(!m_passwordVisible);
        m_keyboard->setText(m_password);
        m_keyboard->setVisible(true);
    } else if (from == m_otherShow) {
        m_passwordVisible = !m_passwordVisible;
        showPasswordBox();
    } else if (from == m_otherConnect) {
        if (m_password.size() >= kMinPassword) {
            // A hidden network is joined as a secured one.
            m_lock = true;
            QTimer::singleShot(500, this, SLOT(slot_wifiConnect()));
        } else {
            popup(POPUP_MESSAGE, tr("Password too short"), tr("Password is less than 8 characters"));
        }
    } else if (from == m_otherBack) {
        showOtherPanel(false);
        m_inputTarget = 0;
        m_otherSsid.clear();
        fillPage();
    }
}

void WlanWidget::slot_okClicked(QString text)
{
    m_keyboard->setVisible(false);
    if (m_inputTarget == 1) {
        m_selectedSsid = text;
        m_otherSsid = text;
        m_otherSsidBox->setText(text);
    } else if (m_inputTarget == 2) {
        m_password = text;
        showPasswordBox();
    } else {
        m_password = text;
        if (m_password.size() >= kMinPassword)
            QTimer::singleShot(500, this, SLOT(slot_wifiConnect()));
        else
            popup(POPUP_MESSAGE, tr("Password too short"), tr("Password is less than 8 characters"));
    }
}

void WlanWidget::slot_enterClicked()
{
    m_keyboard->setVisible(false);
}

void WlanWidget::slot_wifiConnect()
{
    m_connectedSsid.clear();
    popup(POPUP_NOTE, tr("Wifi Connect"), tr("Connecting,please wait"));
    m_joining = m_selectedSsid;
    subscribeConnect();
    printer()->wifiStaStart();
    if (m_lock && printer()->wifiConnect(m_selectedSsid, m_password) != 0)
        joinRefused();
}

void WlanWidget::slot_wifiConnectEnable()
{
    if (m_wifiOn) {
        // A saved network makes the station file longer than its header.
        QFile file(qmsdk::hostPath(QStringLiteral("/etc/wpa_supplicant.conf")));
        int lines = 0;
        if (file.open(QIODevice::ReadOnly))
            lines = file.readAll().count('\n');
        if (lines >= 3) {
            popup(POPUP_MESSAGE, tr("Wifi Connect"), tr("Connecting,please wait"));
            m_joining.clear();
            subscribeConnect();
            printer()->wifiStaStart();
        }
        return;
    }
    disconnect(printer(), SIGNAL(sig_printerWifiConnect(QString, bool)), this,
               SLOT(slot_wifiConnectedResult(QString, bool)));
    m_connectedSsid.clear();
    killWpaSupplicant();
    printer()->wifiStaStop();
}

void WlanWidget::slot_wifiConnectedResult(QString ssid, bool status)
{
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "slot_wifiConnectedResult--------->status = %d", status);
    dropNotice();
    if (!status || !m_wifiOn) {
        showStationState();
        return;
    }
    const QString joined = ssid;
    std::vector<wifi_ap_t> list;
    for (const wifi_ap_t& ap : m_apList) {
        if (QString::fromStdString(ap.ssid) == joined)
            list.insert(list.begin(), ap);
        else
            list.push_back(ap);
    }
    m_apList.swap(list);
    Config* cfg = config();
    const QString ip = getInterfaceIp(QStringLiteral("wlan0"));
    if (!ip.isEmpty()) {
        std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
        cfg->WLANIP = ip;
        m_address->setVisible(true);
        m_address->setText(ip);
    } else {
        QTimer::singleShot(1000, this, SLOT(slot_getWifiConnectedIp()));
    }
    if (!m_apList.empty())
        m_status->setVisible(false);
    m_connectedSsid = joined;
    {
        std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
        cfg->SSID = ssid;
        cfg->Password = m_password;
        cfg->saveNetwork();
    }
    resetPage();
    showOtherPanel(false);
    showList(true);
    setItemCount(static_cast<int>(m_apList.size()) + 1);
    fillPage();
    popup(POPUP_MESSAGE, QString(), m_connectedSsid + QStringLiteral(": ") + tr("Connected"));
}

void WlanWidget::slot_getWifiConnectedIp()
{
    const QString ip = m_connectedSsid.isEmpty() ? QString() : getInterfaceIp(QStringLiteral("wlan0"));
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "ip--------->%s", ip.toUtf8().constData());
    if (ip.isEmpty()) {
        m_address->setText(QString());
        return;
    }
    m_address->setText(ip);
    Config* cfg = config();
    std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
    cfg->WLANIP = ip;
    cfg->saveNetwork();
}

void WlanWidget::slot_wifiConnectTimeOut(QString ssid)
{
    // A time-out counts only for the join it names: the count of an earlier
    // join (or the station's start-up count, which names none) can run out
    // while this screen's join is still being set up, and its news arrives
    // after that join has begun.
    if (!m_joining.isEmpty() && ssid != m_joining) {
        log("slot_wifiConnectTimeOut: another join's time-out");
        return;
    }
    disconnect(printer(), SIGNAL(sig_printerWifiConnectTimeOut(QString)), this, SLOT(slot_wifiConnectTimeOut(QString)));
    dropNotice();
    popup(POPUP_MESSAGE, QString(), tr("Connect timeout!"));
    log("slot_wifiConnectTimeOut--------->");
    // The station left the network it held for this one and holds none now.
    showStationState();
}

void WlanWidget::slot_buttonLongClicked()
{
    QObject* from = sender();
    for (WlanItem* r : m_rows) {
        if (from != r)
            continue;
        m_selectedSsid = r->text();
        popup(POPUP_QUESTION, tr("Forget SSID"), tr("Forget SSID, Are you sure?"));
        connect(popups(), SIGNAL(sig_popupClose(PopupCloseType, int, QString)), this,
                SLOT(slot_forgetSsid(PopupCloseType, int, QString)), Qt::UniqueConnection);
    }
}

void WlanWidget::slot_forgetSsid(PopupCloseType type, int, QString)
{
    disconnect(popups(), SIGNAL(sig_popupClose(PopupCloseType, int, QString)), this,
               SLOT(slot_forgetSsid(PopupCloseType, int, QString)));
    if (type != POPUP_CLOSE_YES)
        return;
    printer()->wifiRemoveNetwork(m_selectedSsid);
    const std::string bytes = m_selectedSsid.toUtf8().toStdString();
    for (auto it = m_apList.begin(); it != m_apList.end(); ++it) {
        if (it->ssid == bytes) {
            m_apList.erase(it);
            break;
        }
    }
    log("removeSsid QDialog::Accepted");
    resetPage();
    setItemCount(static_cast<int>(m_apList.size()) + 1);
    fillPage();
    if (!m_connectedSsid.isEmpty() && m_selectedSsid == m_connectedSsid) {
        std::vector<std::string> lines;
        myexec("ip addr show wlan0 | grep \"inet\" | tr -s ' '| cut -d ' ' -f3", lines);
        if (!lines.empty() && !lines.front().empty()) {
            const QString address = QString::fromStdString(lines.front()).trimmed();
            std::vector<std::string> ignored;
            myexec(("ip -f inet addr delete " + shellQuote(address) + " dev wlan0").toUtf8().constData(), ignored);
        }
        m_connectedSsid.clear();
        printer()->wifiEnableNetworks();
    }
    showStationState();
}
