// Update screen: the check started through CheckUpdate when a network
// address exists, and the result texts it relays through the hub.
#include "UpdateWidget.h"

#include "CheckUpdate.h"
#include "DeviceUtils.h"
#include "Printer.h"
#include "WrappedTextItem.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

UpdateWidget::UpdateWidget(QGraphicsItem* parent) : BaseWidget(WIDGET_UPDATE, tr("Update"), parent)
{
    m_message = new WrappedTextItem(824, 120, tr("checking,please wait..."), this);
    m_message->setPos(100, 180);
    m_message->setFontSize(18, false);
    m_message->setAlignment(0x84);

    connect(qmsdk::Singleton<Printer>::instance(), SIGNAL(sig_printerCheckVersionOver(QString, int)), this,
            SLOT(slot_checkUpdateOver(QString, int)));

    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "checkUpdate--------->");
    if (!getInterfaceIp(QStringLiteral("wlan0")).isEmpty() || !getInterfaceIp(QStringLiteral("eth0")).isEmpty())
        qmsdk::Singleton<CheckUpdate>::instance()->autoCheckUpdate();
    else
        m_message->setText(tr("Unable to check the update, please check the network"));
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "Construct UpdateWidget");
}

UpdateWidget::~UpdateWidget()
{
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "Destruct UpdateWidget");
}

void UpdateWidget::slot_checkUpdateOver(QString text, int code)
{
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "UpdateWidget->slot_checkUpdateOver = %d", code);
    // Every stage is shown here, the download's and the install's news too:
    // the operator who opened this screen sees where the update stands.
    if (code >= CheckUpdate::CHECK_REFUSED && code <= CheckUpdate::INSTALL_FAILED)
        m_message->setText(text);
}

void UpdateWidget::refresh()
{
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "updateWidget");
    goBack();
}
