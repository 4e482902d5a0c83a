// Homing screen (see HomeWidgets.h).
#include "HomeWidgets.h"

#include <QTimer>

#include "ImageItem.h"
#include "Printer.h"
#include "TextItem.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace {
Printer* printer() { return qmsdk::Singleton<Printer>::instance(); }
}

HomeWidgets::HomeWidgets(QGraphicsItem* parent) : BaseWidget(WIDGET_HOME, tr("Home"), parent)
{
    m_message = new TextItem(tr("I'm homing! Please wait..."), this);
    m_message->setPos(30, 220);
    m_message->setSize(964, 40);
    m_message->setFont(18, false);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setPressDisabled(true);

    m_cancelButton = new ImageItem(":/icon/btn2", ":/icon/btn2_press", ":/icon/btn2_disable", this);
    m_cancelButton->setPos(424, 320);
    m_cancelButton->setText(tr("Cancel"));
    m_cancelButton->setFont(18, false);
    connect(m_cancelButton, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));

    Printer* p = printer();
    p->setStatus(10);
    p->setMotionMode(2);
    p->reportQMCloudStatus(QStringLiteral("busy"), QString(), QString());
    p->sendHcCmd(QStringLiteral("G28"));
    // A homing report from before the G28 reached the board must not end
    // the wait: listen only from a moment later.
    QTimer::singleShot(100, this, SLOT(slot_returnHome()));
    qmsdk::Log::instance()->print(1, "Construct HomeWidgets");
}

HomeWidgets::~HomeWidgets()
{
    Printer* p = printer();
    // After homing the printer is free: a job that has taken it since (the
    // screen is deleted after the next one is built) must not be stopped.
    if (p->isIdle() || p->isCalibrating()) {
        p->setStatus(1);
        p->sendCmd(QStringLiteral("M112"));
        p->setMotionMode(0);
        p->reportQMCloudStatus(QStringLiteral("ready"), QString(), QString());
    }
    qmsdk::Log::instance()->print(1, "Destruct HomeWidgets");
}

void HomeWidgets::slot_buttonClicked() { goBack(); }

void HomeWidgets::slot_returnHome()
{
    connect(printer(), SIGNAL(sig_printerHomingSt(bool)), this, SLOT(slot_motionState(bool)));
}

void HomeWidgets::slot_motionState(bool homing)
{
    if (homing)
        return;
    Printer* p = printer();
    p->setMovingFlags(false);
    disconnect(p, SIGNAL(sig_printerHomingSt(bool)), this, SLOT(slot_motionState(bool)));
    m_message->setText(tr("Completed!"));
    m_cancelButton->setVisible(false);
    p->setStatus(1);
    p->setMotionMode(0);
    p->reportQMCloudStatus(QStringLiteral("ready"), QString(), QString());
}
