// Ethernet screen: DHCP or static address for eth0.
//
// The typed values come from the keypad, which passes only whole dotted IPv4
// addresses; they still reach the commands only as shell-quoted words, and the
// name server goes into the resolver file through the one writer that
// replaces eth0's line instead of appending one more on every apply.
#include "NetworkIPWidget.h"

#include <QTimer>
#include <algorithm>
#include <array>
#include <unistd.h>
#include <vector>

#include "Config.h"
#include "DeviceUtils.h"
#include "FontFit.h"
#include "ImageItem.h"
#include "NumKeyboardItem.h"
#include "Printer.h"
#include "TextItem.h"
#include "Utils.h"
#include "Tool.h"
#include "WifiText.h"
#include "qmsdk/HostRoot.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace {

// Shortcuts to the shared Config and Printer instances; the widget keeps no pointer of its own to
// either, so each call fetches them from qmsdk::Singleton.
Config* config() { return qmsdk::Singleton<Config>::instance(); }
Printer* printer() { return qmsdk::Singleton<Printer>::instance(); }

// The stored address, mask, gateway and name server, copied under the lock
// (the network monitor's thread reads them too, and a save may be under way).
std::array<QString, 4> storedAddress()
{
    Config* cfg = config();
    std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
    // The order (address, mask, gateway, name server) follows FIELD_IP to FIELD_DNS, so callers
    // index the result with a field number, as showStoredValues and the keypad prefill do.
    return {cfg->IP, cfg->Mask, cfg->GateWay, cfg->DNS};
}

// Runs one command through myexec; the output lines it collects are dropped and no result is
// returned to the caller.
void run(const QString& command)
{
    std::vector<std::string> lines;
    myexec(command.toUtf8().constData(), lines);
}

const QColor kGrey(142, 162, 191);

} // namespace

// The four edit buffers start from the stored settings, so a Save with no keypad entry writes back
// the values read here.
NetworkIPWidget::NetworkIPWidget(QGraphicsItem* parent)
    : BaseWidget(WIDGET_NETWORK_IP, tr("IP configure"), parent),
      m_automatic(config()->Automatic),
      m_editTarget(0),
      m_ip(config()->value(&Config::IP)),
      m_mask(config()->value(&Config::Mask)),
      m_gateway(config()->value(&Config::GateWay)),
      m_dns(config()->value(&Config::DNS))
{
    showNetworkTabs();
    m_wifiTab->setPixmaps(QStringLiteral(":/icon/Wi-Fi"), QString(), QString());
    m_ethernetTab->setPixmaps(QStringLiteral(":/icon/ethernet_press"), QString(), QString());
    m_hotspotTab->setPixmaps(QStringLiteral(":/icon/hotspot"), QString(), QString());
    m_tabUnderline->setPos(470, 60);

    m_wiredCaption = new TextItem(tr("Wired Network"), this);
    m_wiredCaption->setPos(60, 75);
    m_wiredCaption->setSize(300, 50);
    m_wiredCaption->setFont(20, false);
    m_wiredCaption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_status = new TextItem(tr("Disconnect"), this);
    m_status->setPos(360, 75);
    m_status->setSize(300, 50);
    m_status->setFont(18, false);
    m_status->setColor(kGrey);

    m_automaticCaption = new TextItem(tr("Automatic"), this);
    m_automaticCaption->setPos(60, 130);
    m_automaticCaption->setSize(300, 50);
    m_automaticCaption->setFont(20, false);
    m_automaticCaption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_switch = new ImageItem(QStringLiteral(":/icon/switch_off"), QString(), QString(), this);
    m_switch->setPos(860, 138);

    // The captions are in Field order: index i names the row whose value is m_values[i] and whose
    // box is m_inputs[i].
    const QString captions[4] = {tr("IP address:"), tr("Mask address:"), tr("Gateway address:"), tr("dns:")};
    // One size for the four captions: the largest at which each keeps 8 px
    // clear of the values column.
    int captionSize = 18;
    for (const QString& caption : captions)
        captionSize = std::min(captionSize, fittingLinePointSize(caption, 18, false, 220 - 8, 12));
    for (int i = 0; i < 4; ++i) {
        const int y = 190 + i * 58;
        m_captions[i] = new TextItem(captions[i], this);
        m_captions[i]->setPos(60, y);
        m_captions[i]->setSize(220, 50);
        m_captions[i]->setFont(captionSize, false);
        m_captions[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_values[i] = new TextItem(QString(), this);
        m_values[i]->setPos(290, y);
        m_values[i]->setSize(400, 50);
        m_values[i]->setFont(18, false);
        m_values[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Each box sits exactly over its value label, so setEditMode can swap one for the other
        // without moving anything.
        m_inputs[i] = new ImageItem(QStringLiteral(":/icon/input_box"), QStringLiteral(":/icon/input_box_press"),
                                    QString(), this);
        m_inputs[i]->setPos(290, y);
        m_inputs[i]->setFont(18, false);
        m_inputs[i]->setVisible(false);
        // All four boxes share slot_buttonClicked, which finds the field by comparing the sender
        // with m_inputs.
        connect(m_inputs[i], SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
    }
    m_setButton = new ImageItem(QStringLiteral(":/icon/btn3"), QStringLiteral(":/icon/btn3_press"), QString(), this);
    m_setButton->setPos(780, 410);
    m_setButton->setFont(18, false);
    m_setButton->setText(tr("NetWork Set"));
    fitButtonCaption(m_setButton, 18, 8);
    m_saveButton = new ImageItem(QStringLiteral(":/icon/btn3"), QStringLiteral(":/icon/btn3_press"), QString(), this);
    // Save stands where Set stands; setEditMode and showStaticRows keep only one of the two in
    // view.
    m_saveButton->setPos(780, 410);
    m_saveButton->setFont(18, false);
    m_saveButton->setText(tr("Save"));
    fitButtonCaption(m_saveButton, 18, 8);
    m_saveButton->setVisible(false);

    m_keypad = new NumKeyboardItem(this);
    m_keypad->setPos(0, 0);
    m_keypad->setVisible(false);

    connect(m_switch, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
    connect(m_setButton, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
    connect(m_saveButton, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
    connect(m_keypad, SIGNAL(sig_inputEvent(QString)), this, SLOT(slot_inputEvent(QString)));
    // Cable events from Printer reach slot_insertCable for as long as this widget exists.
    connect(printer(), SIGNAL(sig_insertCable(bool)), this, SLOT(slot_insertCable(bool)));
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "Construst NetworkIPWidget");

    if (m_automatic) {
        m_switch->setPixmaps(QStringLiteral(":/icon/switch_on"), QString(), QString());
        showStaticRows(false);
        // The state the port is in now, before the client is asked again: a
        // cable that is in with its lease shows as connected at once.
        showLease();
        // The 100 ms single-shot lets the constructor return before slot_udhcpcStart stops and
        // restarts the client.
        QTimer::singleShot(100, this, SLOT(slot_udhcpcStart()));
    } else {
        // Static mode shows labels, not boxes; the stored address is applied to eth0 when a cable
        // is in, and then the labels are filled from the settings.
        showStaticRows(true);
        setEditMode(false);
        applyStaticAddress();
        showStoredValues();
    }
}

NetworkIPWidget::~NetworkIPWidget()
{
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "Destruct NetworkIPWidget");
}

void NetworkIPWidget::goBack()
{
    changeWidget(WIDGET_TOOL, QString());
}

void NetworkIPWidget::refresh() {}

// Maps a field number to its edit buffer; any number other than 1, 2 or 3, FIELD_IP included,
// yields m_ip.
QString* NetworkIPWidget::edited(int field)
{
    switch (field) {
    case FIELD_MASK: return &m_mask;
    case FIELD_GATEWAY: return &m_gateway;
    case FIELD_DNS: return &m_dns;
    default: return &m_ip;
    }
}

void NetworkIPWidget::showStaticRows(bool shown)
{
    // With DHCP only the address caption and its value stay.
    for (int i = 1; i < 4; ++i) {
        m_captions[i]->setVisible(shown);
        m_values[i]->setVisible(shown);
    }
    // The address row stays in both modes; under DHCP it shows the leased address that showLease
    // writes.
    m_captions[0]->setVisible(true);
    m_values[0]->setVisible(true);
    // Boxes and Save are hidden in both modes, so each mode change starts outside edit mode.
    for (ImageItem* box : m_inputs)
        box->setVisible(false);
    m_setButton->setVisible(shown);
    m_saveButton->setVisible(false);
}

void NetworkIPWidget::setEditMode(bool edit)
{
    for (int i = 0; i < 4; ++i) {
        m_values[i]->setVisible(!edit);
        m_inputs[i]->setVisible(edit);
    }
    m_setButton->setVisible(!edit);
    m_saveButton->setVisible(edit);
}

void NetworkIPWidget::showStoredValues()
{
    // Labels and boxes are filled from Config, not from m_ip to m_dns; the buffers keep whatever
    // they hold.
    const std::array<QString, 4> stored = storedAddress();
    for (int i = 0; i < 4; ++i) {
        m_values[i]->setText(stored[i]);
        m_inputs[i]->setText(stored[i]);
    }
}

void NetworkIPWidget::runStaticCommands()
{
    const std::array<QString, 4> stored = storedAddress();
    const QString &ip = stored[0], &mask = stored[1], &gateway = stored[2], &dns = stored[3];
    // Stored values are checked again: the settings file is outside text too.
    if (NumKeyboardItem::isValidIp(ip))
        run(QStringLiteral("ifconfig eth0 ") + shellQuote(ip));
    if (NumKeyboardItem::isValidIp(mask))
        run(QStringLiteral("ifconfig eth0 netmask ") + shellQuote(mask));
    // The route is added after address and mask, since the kernel takes a gateway only when it is
    // reachable through a subnet already set on an interface.
    if (NumKeyboardItem::isValidIp(gateway))
        run(QStringLiteral("route add default gw ") + shellQuote(gateway) + QStringLiteral(" eth0"));
    // The name server is only checked for being non-empty here; an empty one leaves the resolver
    // file as it is.
    if (!dns.isEmpty())
        wifitext::writeNameServer(qmsdk::hostPath(QStringLiteral("/etc/resolv.conf")), dns,
                                  QStringLiteral("eth0"));
}

void NetworkIPWidget::applyStaticAddress()
{
    // Stops any DHCP client before the static steps; sync() then flushes pending file-system
    // writes, such as settings just saved.
    killUdhcpc();
    sync();
    // Without a cable nothing is applied and the status text is left alone; slot_insertCable runs
    // the static steps when the cable comes in.
    if (!printer()->cableInserted())
        return;
    runStaticCommands();
    m_status->setText(tr("connected"));
    printer()->showEthIcon(true);
}

void NetworkIPWidget::slot_udhcpcStart()
{
    // killUdhcpc runs before each start; the trailing & puts the client in the background, so
    // execCmd returns without waiting for a lease.
    killUdhcpc();
    sync();
    execCmd("udhcpc -i eth0 &");
    sync();
    QTimer::singleShot(2000, this, SLOT(slot_updateSt()));
}

bool NetworkIPWidget::showLease()
{
    // An empty address from getInterfaceIp means no lease yet: false is returned and the screen is
    // left untouched.
    const QString ip = getInterfaceIp(QStringLiteral("eth0"));
    if (ip.isEmpty())
        return false;
    m_values[FIELD_IP]->setText(ip);
    m_status->setText(tr("connected"));
    printer()->showEthIcon(true);
    return true;
}

void NetworkIPWidget::slot_updateSt()
{
    // Checks every 2 s until eth0 has an address; the chain has no count limit, and Qt drops a
    // pending single-shot whose receiver has been destroyed.
    if (!showLease())
        QTimer::singleShot(2000, this, SLOT(slot_updateSt()));
}

void NetworkIPWidget::slot_insertCable(bool st)
{
    // Cable out: the status and the address row are cleared in both modes, and the settings are
    // not touched.
    if (!st) {
        m_status->setText(tr("Disconnect"));
        m_values[FIELD_IP]->setText(QString());
        return;
    }
    // DHCP: the old address is cleared and the client restarted, which starts a new lease poll.
    if (m_automatic) {
        m_values[FIELD_IP]->setText(QString());
        QTimer::singleShot(100, this, SLOT(slot_udhcpcStart()));
        return;
    }
    // Static: the steps run only when eth0 has no address; if it still has one, nothing is
    // repeated and the status text stays as it was.
    if (getInterfaceIp(QStringLiteral("eth0")).isEmpty()) {
        runStaticCommands();
        printer()->showEthIcon(true);
        m_status->setText(tr("connected"));
    }
}

void NetworkIPWidget::slot_buttonClicked()
{
    QObject* from = sender();
    Config* cfg = config();
    if (from == m_switch) {
        m_automatic = !m_automatic;
        {
            std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
            cfg->Automatic = m_automatic;
            cfg->saveNetwork();
        }
        // An open keypad is closed, so it does not stay over the rows the new mode shows.
        m_keypad->setVisible(false);
        if (m_automatic) {
            showStaticRows(false);
            // The address row stays empty until the lease poll started by slot_udhcpcStart finds
            // an address.
            m_values[FIELD_IP]->setText(QString());
            m_switch->setPixmaps(QStringLiteral(":/icon/switch_on"), QString(), QString());
            QTimer::singleShot(100, this, SLOT(slot_udhcpcStart()));
        } else {
            showStaticRows(true);
            setEditMode(false);
            m_switch->setPixmaps(QStringLiteral(":/icon/switch_off"), QString(), QString());
            applyStaticAddress();
            showStoredValues();
        }
    } else if (from == m_setButton) {
        setEditMode(true);
        showStoredValues();
    } else if (from == m_saveButton) {
        setEditMode(false);
        {
            std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
            // The buffers go into Config as they are, edited or not; the labels are then refreshed
            // from Config and the address applied.
            cfg->IP = m_ip;
            cfg->Mask = m_mask;
            cfg->GateWay = m_gateway;
            cfg->DNS = m_dns;
            cfg->saveNetwork();
        }
        showStoredValues();
        applyStaticAddress();
    } else {
        for (int i = 0; i < 4; ++i) {
            if (from != m_inputs[i])
                continue;
            // m_editTarget tells slot_inputEvent which buffer the entry goes to; the keypad starts
            // from the stored value, not from the buffer.
            m_editTarget = i;
            m_keypad->setText(storedAddress()[i]);
            m_keypad->setVisible(true);
            // Save is hidden while the keypad is up; slot_inputEvent shows it again.
            m_saveButton->setVisible(false);
        }
    }
}

void NetworkIPWidget::slot_inputEvent(QString text)
{
    // An empty entry keeps the field as it was, but the keypad still closes and Save reappears.
    if (!text.isEmpty()) {
        *edited(m_editTarget) = text;
        m_inputs[m_editTarget]->setText(text);
    }
    m_saveButton->setVisible(true);
    m_keypad->setVisible(false);
}
