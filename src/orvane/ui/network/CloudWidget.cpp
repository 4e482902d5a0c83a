// Cloud settings screen.
//
// The switches need a network link (cable or Wi-Fi as Printer reports it):
// without one a switch can only be turned off; the maker cloud's then only in
// the configuration (its running front is left alone), Polar's also stops
// its client. The Polar switch
// waits, disabled, for the Polar Cloud client to report its connection
// state. The account and PIN are kept in the configuration as typed, are
// never logged, and reach the client only through the configuration.
#include "CloudWidget.h"

#include <mutex>

#include "Config.h"
#include "ImageItem.h"
#include "KeyboardItem.h"
#include "PopupManager.h"
#include "Printer.h"
#include "TextItem.h"
#include "WrappedTextItem.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace {

Config* config() { return qmsdk::Singleton<Config>::instance(); }
Printer* printer() { return qmsdk::Singleton<Printer>::instance(); }
PopupManager* popups() { return qmsdk::Singleton<PopupManager>::instance(); }

const QString kSwitchOn = QStringLiteral(":/icon/switch_on");

// The PIN is the Polar account's password: shown as a fixed mask, never as
// typed, and the keyboard hides it while it is typed.
QString masked(const QString& secret)
{
    return secret.isEmpty() ? QString() : QStringLiteral("********");
}
const QString kSwitchOff = QStringLiteral(":/icon/switch_off");

TextItem* label(const QString& text, int x, int y, int width, QGraphicsItem* parent)
{
    auto* item = new TextItem(text, parent);
    item->setPos(x, y);
    item->setSize(width, 60);
    item->setFont(18, false);
    item->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return item;
}

ImageItem* inputBox(int x, int y, int rightMargin, QGraphicsItem* parent)
{
    auto* item = new ImageItem(QStringLiteral(":/icon/input_box"), QStringLiteral(":/icon/input_box_press"),
                               QString(), parent);
    item->setPos(x, y);
    item->setFont(18, false);
    item->setMargins(15, 0, rightMargin, 0);
    item->setElided(false);
    item->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return item;
}

ImageItem* button(const QString& text, QGraphicsItem* parent)
{
    auto* item = new ImageItem(QStringLiteral(":/icon/btn3"), QStringLiteral(":/icon/btn3_press"), QString(), parent);
    item->setPos(570, 320);
    item->setFont(18, false);
    item->setText(text);
    return item;
}

// A switch value changed and its [Printer] group saved in one step, so that
// the Polar Cloud client (which also switches Polar off) never interleaves.
void storeSwitch(bool Config::*field, bool on)
{
    Config* cfg = config();
    std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
    cfg->*field = on;
    cfg->savePrinter();
}

QString configText(QString Config::*field)
{
    Config* cfg = config();
    std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
    return cfg->*field;
}

bool configFlag(bool Config::*field)
{
    Config* cfg = config();
    std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
    return cfg->*field;
}

} // namespace

const char* const CloudWidget::kWebSite = "https://cloud.orvane.example";

CloudWidget::CloudWidget(QGraphicsItem* parent)
    : BaseWidget(WIDGET_CLOUD, tr("Cloud"), parent),
      m_polarOn(configFlag(&Config::PolarCloud)),
      m_qmCloudOn(configFlag(&Config::QMCloud)),
      m_pin(configText(&Config::PolarPinCode)),
      m_account(configText(&Config::PolarAccount))
{
    m_makerTab = new ImageItem(QStringLiteral(":/icon/cloud_quillmarch_c"), QString(), QString(), this);
    m_makerTab->setPos(450, 0);
    m_underline = new ImageItem(QStringLiteral(":/icon/list_line_press"), QString(), QString(), this);
    m_underline->setPos(450, 60);
    m_underline->setPressDisabled(true);
    m_polarTab = new ImageItem(QStringLiteral(":/icon/cloud_polar"), QString(), QString(), this);
    m_polarTab->setPos(580, 0);

    m_serviceTitle = label(tr("Quillmarch Cloud"), 40, 90, 300, this);
    m_makerSwitch = new ImageItem(m_qmCloudOn ? kSwitchOn : kSwitchOff, QString(), QString(), this);
    m_makerSwitch->setPos(20, 150);
    m_polarSwitch = new ImageItem(m_polarOn ? kSwitchOn : kSwitchOff, QString(), QString(), this);
    m_polarSwitch->setPos(30, 150);
    m_polarSwitch->setVisible(false);

    m_accountBox = inputBox(505, 90, 48, this);
    m_accountBox->setText(m_account);
    m_accountBox->setVisible(false);
    m_accountText = label(m_account, 505, 90, 400, this);
    m_accountText->setVisible(false);
    m_pinBox = inputBox(505, 170, 44, this);
    m_pinBox->setText(masked(m_pin));
    m_pinBox->setVisible(false);
    m_pinText = label(masked(m_pin), 505, 170, 400, this);
    m_pinText->setVisible(false);
    m_save = button(tr("Save"), this);
    m_save->setVisible(false);
    m_set = button(tr("Set"), this);
    m_set->setVisible(false);

    m_firstLabel = label(tr("Registration code: ") + configText(&Config::QMCloudCode), 350, 90, 640, this);
    m_secondLabel = new WrappedTextItem(this);
    m_secondLabel->setPos(350, 170);
    m_secondLabel->setSize(640, 48);
    m_secondLabel->setFontSize(18, false);
    m_secondLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_secondLabel->setText(tr("Web site: ") + QLatin1String(kWebSite));

    m_keyboard = new KeyboardItem(this);
    m_keyboard->setPos(0, 0);
    m_keyboard->setVisible(false);
    m_line = new ImageItem(QStringLiteral(":/icon/line"), QString(), QString(), this);
    m_line->setPos(281, 100);
    m_line->setPressDisabled(true);

    ImageItem* clickable[] = {m_makerSwitch, m_polarSwitch, m_makerTab, m_polarTab,
                              m_accountBox, m_pinBox, m_save, m_set};
    for (ImageItem* item : clickable)
        connect(item, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
    connect(m_keyboard, SIGNAL(sig_okClicked(QString)), this, SLOT(slot_okClicked(QString)));
    connect(m_keyboard, SIGNAL(sig_enterClicked()), this, SLOT(slot_enterClicked()));
    showMakerPage();
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "Construct CloudWidget");
}

CloudWidget::~CloudWidget()
{
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "Deconstruct CloudWidget");
}

bool CloudWidget::networkUp()
{
    return printer()->cableInserted() || printer()->wifiConnected();
}

void CloudWidget::networkErrorPopup()
{
    popups()->popupToMainWindow(POPUP_MESSAGE, tr("Error"), tr("please check the network"));
}

void CloudWidget::refresh()
{
    if (!networkUp())
        return;
    m_polarOn = configFlag(&Config::PolarCloud);
    setSwitchImage(m_polarSwitch, m_polarOn);
}

void CloudWidget::setSwitchImage(ImageItem* item, bool on)
{
    item->setPixmaps(on ? kSwitchOn : kSwitchOff, QString(), QString());
}

void CloudWidget::showMakerPage()
{
    m_makerSwitch->setVisible(true);
    m_firstLabel->setVisible(true);
    m_secondLabel->setVisible(true);
    QGraphicsItem* hidden[] = {m_accountText, m_pinText, m_accountBox, m_pinBox, m_polarSwitch, m_save, m_set};
    for (QGraphicsItem* item : hidden)
        item->setVisible(false);
}

void CloudWidget::showPolarPage()
{
    QGraphicsItem* shown[] = {m_accountText, m_pinText, m_polarSwitch, m_firstLabel, m_secondLabel, m_set};
    for (QGraphicsItem* item : shown)
        item->setVisible(true);
    // The boxes stand where the texts stand: the page shows the saved values
    // until "Set" turns it into the edit panel.
    QGraphicsItem* hidden[] = {m_makerSwitch, m_save, m_accountBox, m_pinBox};
    for (QGraphicsItem* item : hidden)
        item->setVisible(false);
}

void CloudWidget::slot_buttonClicked()
{
    QObject* from = sender();
    if (from == m_makerSwitch) {
        makerSwitchClicked();
    } else if (from == m_polarSwitch) {
        polarSwitchClicked();
    } else if (from == m_makerTab) {
        m_polarTab->setPixmaps(QStringLiteral(":/icon/cloud_polar"), QString(), QString());
        m_makerTab->setPixmaps(QStringLiteral(":/icon/cloud_quillmarch_c"), QString(), QString());
        m_underline->setPos(450, 60);
        showMakerPage();
        m_serviceTitle->setText(tr("Quillmarch Cloud"));
        m_firstLabel->setText(tr("Registration code: ") + configText(&Config::QMCloudCode));
        m_secondLabel->setText(tr("Web site: ") + QLatin1String(kWebSite));
    } else if (from == m_polarTab) {
        m_underline->setPos(575, 60);
        m_polarTab->setPixmaps(QStringLiteral(":/icon/cloud_polar_c"), QString(), QString());
        m_makerTab->setPixmaps(QStringLiteral(":/icon/cloud_quillmarch"), QString(), QString());
        m_serviceTitle->setText(tr("Polar Cloud"));
        m_firstLabel->setText(tr("Account: "));
        m_secondLabel->setText(tr("PIN: "));
        showPolarPage();
    } else if (from == m_accountBox) {
        m_editPin = false;
        m_keyboard->setPasswordHidden(false);
        m_keyboard->setMaxLength(ACCOUNT_MAX_LENGTH);
        m_keyboard->setText(m_account);
        m_keyboard->setVisible(true);
        m_line->setVisible(false);
    } else if (from == m_pinBox) {
        m_editPin = true;
        m_line->setVisible(false);
        m_keyboard->setPasswordHidden(true);
        m_keyboard->setMaxLength(PIN_MAX_LENGTH);
        m_keyboard->setText(m_pin);
        m_keyboard->setVisible(true);
    } else if (from == m_set) {
        QGraphicsItem* hidden[] = {m_accountText, m_pinText, m_polarSwitch, m_set};
        for (QGraphicsItem* item : hidden)
            item->setVisible(false);
        QGraphicsItem* shown[] = {m_accountBox, m_pinBox, m_save};
        for (QGraphicsItem* item : shown)
            item->setVisible(true);
    } else if (from == m_save) {
        saveClicked();
    }
}

void CloudWidget::makerSwitchClicked()
{
    if (!networkUp()) {
        if (!m_qmCloudOn) {
            networkErrorPopup();
            return;
        }
        // Stored only: without a link the running client is left as it is.
        m_qmCloudOn = false;
        setSwitchImage(m_makerSwitch, false);
        storeSwitch(&Config::QMCloud, false);
        showMakerPage();
        return;
    }
    m_qmCloudOn = !m_qmCloudOn;
    storeSwitch(&Config::QMCloud, m_qmCloudOn);
    setSwitchImage(m_makerSwitch, m_qmCloudOn);
    showMakerPage();
    printer()->notifyQMCloudChange(m_qmCloudOn);
}

void CloudWidget::polarSwitchClicked()
{
    if (configText(&Config::PolarAccount).isEmpty() || configText(&Config::PolarPinCode).isEmpty()) {
        // Nothing to connect with yet: say so rather than leave the tap unanswered.
        popups()->popupToMainWindow(POPUP_MESSAGE, tr("Error"), tr("Please enter the Polar Cloud account and PIN first"));
        return;
    }
    m_polarSwitch->setEnabled(false);
    if (!networkUp()) {
        if (m_polarOn) {
            m_polarOn = false;
            setSwitchImage(m_polarSwitch, false);
            storeSwitch(&Config::PolarCloud, false);
            showPolarPage();
            // Stopping needs no link: a client left running would hold its
            // connection, and keep reporting once the link is back, while
            // the switch says off.
            printer()->notifyPolarCloudChange(false);
        } else {
            networkErrorPopup();
        }
        m_polarSwitch->setEnabled(true);
        return;
    }
    m_polarOn = !m_polarOn;
    m_polarRegistering = m_polarOn && configText(&Config::PolarSerial).isEmpty();
    storeSwitch(&Config::PolarCloud, m_polarOn);
    setSwitchImage(m_polarSwitch, m_polarOn);
    showPolarPage();
    // Subscribed before the client is told: stopping it reports its state
    // at once, on this thread, and that report must not be missed.
    connect(printer(), SIGNAL(sig_printerPolarConnectSt(Polar_Connect_State)), this,
            SLOT(slot_printerPolarCloudChange(Polar_Connect_State)), Qt::UniqueConnection);
    printer()->notifyPolarCloudChange(m_polarOn);
}

void CloudWidget::saveClicked()
{
    QGraphicsItem* shown[] = {m_accountText, m_pinText, m_polarSwitch, m_set};
    for (QGraphicsItem* item : shown)
        item->setVisible(true);
    m_accountBox->setVisible(false);
    m_pinBox->setVisible(false);
    m_save->setVisible(false);

    Config* cfg = config();
    std::unique_lock<std::recursive_mutex> guard(cfg->mutex());
    if (!cfg->PolarSerial.isEmpty()) {
        // Registered with Polar Cloud: the account the printer belongs to
        // changes in the cloud first. What was typed is dropped, so the
        // next edit starts from what is stored.
        m_account = cfg->PolarAccount;
        m_pin = cfg->PolarPinCode;
        guard.unlock();
        m_accountBox->setText(m_account);
        m_pinBox->setText(masked(m_pin));
        popups()->popupToMainWindow(POPUP_MESSAGE, tr("Error"), tr("Please delete the printer in the cloud first"));
        return;
    }
    cfg->PolarAccount = m_account;
    cfg->PolarPinCode = m_pin;
    cfg->saveGeneral();
    guard.unlock();
    m_accountText->setText(m_account);
    m_pinText->setText(masked(m_pin));
}

void CloudWidget::slot_okClicked(QString text)
{
    if (!text.isEmpty()) {
        if (m_editPin) {
            m_pin = text;
            m_pinBox->setText(masked(text));
        } else {
            m_account = text;
            m_accountBox->setText(text);
        }
    }
    m_keyboard->setVisible(false);
    m_line->setVisible(true);
}

void CloudWidget::slot_enterClicked()
{
    m_keyboard->setVisible(false);
    m_line->setVisible(true);
}

void CloudWidget::slot_printerPolarCloudChange(Polar_Connect_State st)
{
    // The client closes its first connection once Polar Cloud has given the
    // printer its serial number, and connects again to say hello: that
    // close is not the outcome of the switch. A client that gave up has
    // switched Polar Cloud off (or lost the serial number) by then.
    if (m_polarRegistering && st == 1 && m_polarOn && !configText(&Config::PolarSerial).isEmpty()
        && configFlag(&Config::PolarCloud))
        return;
    m_polarRegistering = false;
    disconnect(printer(), SIGNAL(sig_printerPolarConnectSt(Polar_Connect_State)), this,
               SLOT(slot_printerPolarCloudChange(Polar_Connect_State)));
    m_polarSwitch->setEnabled(true);
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "slot_printerPolarCloudChange->st:%d", st);
    m_polarOn = st == 0;
    if (st == 1 || st == 2)
        setSwitchImage(m_polarSwitch, false);
}

void CloudWidget::slot_closePopup()
{
    popups()->deletePopupItem();
}
