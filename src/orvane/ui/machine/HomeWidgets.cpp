// Homing screen (see HomeWidgets.h).
#include "HomeWidgets.h"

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
    // Done is this G28's end, reported only once it has been sent and the
    // board has executed it: a "not homing" report from while the G28 still
    // waited for the ready line is not an end.
    connect(p, SIGNAL(sig_ownHomingDone(quint64, bool)), this, SLOT(slot_homingDone(quint64, bool)));
    m_homing = p->homeAndReport();
    leaveOnBoardLoss();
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

void HomeWidgets::slot_homingDone(quint64 ticket, bool done)
{
    if (ticket != m_homing)
        return;
    Printer* p = printer();
    if (!done) {
        // A homing the board never confirmed (stopped, dropped, not homed
        // after its G28s) is no homing to wait for: the screen goes, and its
        // end stops the board and leaves the printer idle.
        qmsdk::Log::instance()->print(2, "HomeWidgets: the homing was not confirmed");
        disconnect(p, SIGNAL(sig_ownHomingDone(quint64, bool)), this, SLOT(slot_homingDone(quint64, bool)));
        goBack();
        return;
    }
    p->setMovingFlags(false);
    disconnect(p, SIGNAL(sig_ownHomingDone(quint64, bool)), this, SLOT(slot_homingDone(quint64, bool)));
    m_message->setText(tr("Completed!"));
    m_cancelButton->setVisible(false);
    p->setStatus(1);
    p->setMotionMode(0);
    p->reportQMCloudStatus(QStringLiteral("ready"), QString(), QString());
}
