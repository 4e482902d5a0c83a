// The filament menu (see FilamentWidget.h).
#include "FilamentWidget.h"

#include "BuildListItem.h"
#include "PopupManager.h"
#include "Printer.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

FilamentWidget::FilamentWidget(QGraphicsItem* parent) : BaseWidget(WIDGET_FILAMENT, QString(), parent)
{
    initItems();
    connectItems();
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "Construct FilamentWidget");
}

FilamentWidget::~FilamentWidget()
{
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "Deconstruct FilamnetWidget");
}

void FilamentWidget::initItems()
{
    removeTitleBar();
    m_load = new BuildListItem(":/bg/buildBg", ":/bg/buildBg_press", ":/icon/filament_load", tr("Load"), this);
    m_load->setPos(82, 60);
    m_unload = new BuildListItem(":/bg/buildBg", ":/bg/buildBg_press", ":/icon/filament_unload", tr("Unload"),
                                 this);
    m_unload->setPos(372, 60);
    m_clean = new BuildListItem(":/bg/buildBg", ":/bg/buildBg_press", ":/icon/filament_clean", tr("Clean"), this);
    m_clean->setPos(662, 60);
}

void FilamentWidget::connectItems()
{
    for (BuildListItem* tile : {m_load, m_unload, m_clean})
        connect(tile, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
}

void FilamentWidget::slot_buttonClicked()
{
    Printer* p = qmsdk::Singleton<Printer>::instance();
    // Cleaning needs an idle printer (its screen is refused under a paused
    // job): its tile says "stop" from the start, never "pause" and then "busy".
    if (sender() == m_clean && !p->isIdle()) {
        qmsdk::Singleton<PopupManager>::instance()->popupToMainWindow(POPUP_MESSAGE, tr("Warning"),
                                                                      tr("Printer is printing, please stop!"));
        return;
    }
    // Filament may be changed while idle or during a paused job (the
    // in-print change), never while the job runs.
    if (!p->isPaused() && !p->isIdle()) {
        qmsdk::Singleton<PopupManager>::instance()->popupToMainWindow(POPUP_MESSAGE, tr("Warning"),
                                                                      tr("printer is printing, please pause"));
        return;
    }
    QObject* from = sender();
    if (from == m_load)
        changeWidget(WIDGET_FILAMENT_CHANGE, QStringLiteral("0"));
    else if (from == m_unload)
        changeWidget(WIDGET_FILAMENT_CHANGE, QStringLiteral("1"));
    else if (from == m_clean)
        changeWidget(WIDGET_FILAMENT_CLEAN, QString());
}
