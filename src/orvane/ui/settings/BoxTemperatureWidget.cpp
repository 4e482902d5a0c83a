// Platform heat-hold screen: the minutes stepper and the stored
// PlatformHeatMin.
#include "BoxTemperatureWidget.h"

#include "Config.h"
#include "ImageItem.h"
#include "TextItem.h"
#include "WrappedTextItem.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

BoxTemperatureWidget::BoxTemperatureWidget(QString, QGraphicsItem* parent)
    : BaseWidget(WIDGET_BOX_TEMPERATURE, tr("Platform Preservation"), parent),
      m_minutes(qmsdk::Singleton<Config>::instance()->PlatformHeatMin)
{
    m_explanation = new WrappedTextItem(
        904, 160, tr("Platform insulation duration (min): duration of platform insulation after printing"), this);
    m_explanation->setPos(60, 110);
    m_explanation->setFontSize(18, false);
    m_explanation->setAlignment(0x21);

    m_minus = new ImageItem(QStringLiteral(":/icon/info_reduce"), QStringLiteral(":/icon/info_reduce_press"),
                            QStringLiteral(":/icon/info_reduce_disable"), this);
    m_minus->setPos(390, 210);

    m_value = new TextItem(QString::number(m_minutes), this);
    m_value->setSize(80, 72);
    m_value->setFont(24, true);
    m_value->setAlignment(0x84);
    m_value->setPos(496, 210);

    m_plus = new ImageItem(QStringLiteral(":/icon/info_add"), QStringLiteral(":/icon/info_add_press"),
                           QStringLiteral(":/icon/info_add_disable"), this);
    m_plus->setPos(580, 210);

    // A value edited by hand beyond the range is shown as it stands; only
    // the step that would leave the range further is refused.
    m_minus->setEnabled(m_minutes > 0);
    m_plus->setEnabled(m_minutes < MAX_MINUTES);

    connect(m_minus, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
    connect(m_plus, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "Construct BoxTemperatureWidget");
}

BoxTemperatureWidget::~BoxTemperatureWidget()
{
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "Deconstruct BoxTemperatureWidget");
}

void BoxTemperatureWidget::slot_buttonClicked()
{
    QObject* from = sender();
    if (from == m_minus && m_minutes > 0) {
        --m_minutes;
        // From a hand-edited value above the range the plus button comes
        // back at once; its presses count again below the top.
        m_plus->setEnabled(true);
        store();
        if (m_minutes <= 0)
            m_minus->setEnabled(false);
    } else if (from == m_plus && m_minutes < MAX_MINUTES) {
        ++m_minutes;
        m_minus->setEnabled(true);
        store();
        if (m_minutes >= MAX_MINUTES)
            m_plus->setEnabled(false);
    }
}

void BoxTemperatureWidget::store()
{
    m_value->setText(QString::number(m_minutes));
    Config* cfg = qmsdk::Singleton<Config>::instance();
    std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
    cfg->PlatformHeatMin = m_minutes;
    cfg->savePrinter();
}
