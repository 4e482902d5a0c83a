// Level and calibration menu (see CalibrationWidget.h).
#include "CalibrationWidget.h"

#include "BuildListItem.h"
#include "PopupManager.h"
#include "Printer.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

CalibrationWidget::CalibrationWidget(QGraphicsItem* parent)
    : BaseWidget(WIDGET_CALIBRATION, tr("Level and calibration"), parent)
{
    // A tile menu: the tool bar leads back, the title bar goes.
    removeTitleBar();
    m_zTile = new BuildListItem(":/bg/buildBg", ":/bg/buildBg_press", ":/icon/calibration_Z", tr("Z Calibration"), this);
    m_zTile->setPos(174, 100);
    m_levelTile = new BuildListItem(":/bg/buildBg", ":/bg/buildBg_press", ":/icon/calibration_level", tr("Auto Level"), this);
    m_levelTile->setPos(548, 100);
    connect(m_zTile, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
    connect(m_levelTile, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
    qmsdk::Log::instance()->print(1, "Construct CalibrationWidget");
}

CalibrationWidget::~CalibrationWidget() { qmsdk::Log::instance()->print(1, "Deconstruct CalibrationWidget"); }

void CalibrationWidget::slot_buttonClicked()
{
    Printer* p = qmsdk::Singleton<Printer>::instance();
    PopupManager* popups = qmsdk::Singleton<PopupManager>::instance();
    if (sender() == m_zTile) {
        // Z calibration homes the machine: under a paused job that would
        // wreck the print, so it waits for the job to end, and says so while
        // the job prints too (told to pause, the operator would only be told
        // to stop next).
        if (!p->isIdle()) {
            popups->popupToMainWindow(POPUP_MESSAGE, tr("Warning"), tr("Printer is printing, please stop!"));
            return;
        }
        changeWidget(WIDGET_MANUAL_CALIBRATION, QString());
        return;
    }
    if (!p->isPaused() && !p->isIdle()) {
        popups->popupToMainWindow(POPUP_MESSAGE, tr("Warning"), tr("printer is printing, please pause"));
        return;
    }
    if (sender() == m_levelTile)
        changeWidget(WIDGET_AUTOLEVEL, QString());
}
