// Title bar, back target and the busy guard of screen changes.
#include "BaseWidget.h"

#include "ImageItem.h"
#include "PopupManager.h"
#include "Printer.h"
#include "TextItem.h"
#include "WorkGate.h"
#include "qmsdk/Singleton.h"

BaseWidget::BaseWidget(WidgetType type, const QString& title, QGraphicsItem* parent)
    : QGraphicsWidget(parent),
      m_flag(false),
      m_type(type),
      m_backType(WIDGET_BUILD)
{
    m_wifiTab = new ImageItem(":/icon/Wi-Fi_press", "", "", this);
    m_wifiTab->setPos(362, 0);
    m_wifiTab->setVisible(false);

    m_ethernetTab = new ImageItem(":/icon/ethernet", "", "", this);
    m_ethernetTab->setPos(472, 0);
    m_ethernetTab->setVisible(false);

    m_tabUnderline = new ImageItem(":/icon/list_line_press", "", "", this);
    m_tabUnderline->setPos(360, 60);
    m_tabUnderline->setPressDisabled(true);
    m_tabUnderline->setVisible(false);

    m_hotspotTab = new ImageItem(":/icon/hotspot", "", "", this);
    m_hotspotTab->setPos(582, 0);
    m_hotspotTab->setVisible(false);

    m_title = new TextItem(title, this);
    m_title->setPos(70, 8);
    m_title->setSize(355, 48);
    m_title->setFont(18, false);
    m_title->setElided(true);
    m_title->setAlignment(0x81);

    m_backButton = new ImageItem(":/icon/back", ":/icon/back_press", "", this);
    m_backButton->setPos(0, 0);

    m_splitBar = new ImageItem(":/icon/splitbar", "", "", this);
    m_splitBar->setPos(24, 60);
    m_splitBar->setPressDisabled(true);

    connect(m_backButton, SIGNAL(clicked()), this, SLOT(slot_backClicked()));
    connect(m_wifiTab, SIGNAL(clicked()), this, SLOT(slot_netItemsClicked()));
    connect(m_ethernetTab, SIGNAL(clicked()), this, SLOT(slot_netItemsClicked()));
    connect(m_hotspotTab, SIGNAL(clicked()), this, SLOT(slot_netItemsClicked()));
}

BaseWidget::~BaseWidget() {}

// The bars remove parts of the title bar; what is gone is left alone.
void BaseWidget::setTitle(const QString& title)
{
    if (m_title)
        m_title->setText(title);
}

void BaseWidget::setTitleElided(bool on)
{
    if (m_title)
        m_title->setElided(on);
}

void BaseWidget::refresh() {}

bool BaseWidget::flag()
{
    return m_flag;
}

void BaseWidget::setSplitBarVisible(bool visible)
{
    if (m_splitBar)
        m_splitBar->setVisible(visible);
}

void BaseWidget::setToolBarVisible(bool visible)
{
    emit sig_toolbarchanged(visible);
}

void BaseWidget::slide(bool) {}

void BaseWidget::showNetworkTabs()
{
    m_wifiTab->setVisible(true);
    m_ethernetTab->setVisible(true);
    m_hotspotTab->setVisible(true);
    m_tabUnderline->setVisible(true);
}

void BaseWidget::goBack()
{
    changeWidget(m_backType, QString());
}

bool BaseWidget::isRefusedWhileBusy(WidgetType type)
{
    switch (type) {
    case WIDGET_MANUAL:
    case WIDGET_UPDATE:
    case WIDGET_LANGUAGE:
    case WIDGET_CLOUD:
    case WIDGET_LEVEL_PATTERN:
    case WIDGET_HOME:
    case WIDGET_FILAMENT_CLEAN:
    case WIDGET_AIR_FILTER:
        return true;
    default:
        return false;
    }
}

bool BaseWidget::startsAJob(WidgetType type)
{
    // A print screen made starts its job; asked for while a job runs it is
    // that job's own (the tool bar's print button), which is only shown.
    const Printer* printer = qmsdk::Singleton<Printer>::instance();
    return type == WIDGET_PRINT && (printer->isIdle() || printer->isCalibrating());
}

QString BaseWidget::refusalText(int refusal)
{
    switch (refusal) {
    case WorkGate::Busy:
        return tr("printer is busy");
    case WorkGate::BoardAway:
        return tr("The motion board does not answer: no work can start. Check its cable, or restart the printer.");
    case WorkGate::HeaterFault:
        return tr("A heater fault stands: no work can start until the readings are good again.");
    default:
        return QString();
    }
}

void BaseWidget::changeWidget(WidgetType type, const QString& data)
{
    // The language and the homing start no work a heater fault or a silent
    // board forbids: only a machine that is not free refuses them.
    const bool noWork = type == WIDGET_LANGUAGE || type == WIDGET_HOME;
    if (isRefusedWhileBusy(type) || startsAJob(type)) {
        const WorkGate::Refusal refusal = noWork ? (WorkGate::machineFree() ? WorkGate::Free : WorkGate::Busy)
                                                 : WorkGate::refusal();
        if (refusal != WorkGate::Free) {
            qmsdk::Singleton<PopupManager>::instance()->popupToMainWindow(POPUP_MESSAGE, tr("Warning"),
                                                                          refusalText(refusal));
            return;
        }
    }
    emit sig_widgetChanged(type, data);
}

void BaseWidget::leaveOnBoardLoss()
{
    Printer* printer = qmsdk::Singleton<Printer>::instance();
    // Queued: the screen may go, and never inside the hub's own emit.
    // Levelling and Z calibration run as status 10, which is theirs alone;
    // any other status is a job that took the machine and ends by itself.
    connect(printer, &Printer::sig_printerBoardLost, this, [this, printer](int why) {
        if (why != Printer::BoardLinkLost && (printer->isIdle() || printer->isCalibrating()))
            goBack();
    }, Qt::QueuedConnection);
}

void BaseWidget::removeItem(BaseItem* item)
{
    if (!item)
        return;
    item->setVisible(false);
    item->setParentItem(nullptr);
    item->deleteLater();
}

void BaseWidget::removeTitleBar()
{
    removeItem(m_backButton);
    m_backButton = nullptr;
    removeItem(m_splitBar);
    m_splitBar = nullptr;
    removeItem(m_title);
    m_title = nullptr;
}

void BaseWidget::slot_backClicked()
{
    goBack();
}

void BaseWidget::deletePopupWidget() {}

void BaseWidget::slot_netItemsClicked()
{
    QObject* from = sender();
    if (from == m_wifiTab)
        changeWidget(WIDGET_WLAN, QString());
    else if (from == m_ethernetTab)
        changeWidget(WIDGET_NETWORK_IP, QString());
    else if (from == m_hotspotTab)
        changeWidget(WIDGET_WIFI_AP, QString());
}
