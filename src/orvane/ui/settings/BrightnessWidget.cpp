// Backlight screen: the level buttons, the stored LcdBrightness and the
// panel's backlight device.
#include "BrightnessWidget.h"

#include "Config.h"
#include "DeviceUtils.h"
#include "ImageItem.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

const int BrightnessWidget::kLevels[LevelButtons::COUNT] = {10, 30, 70, 100};

BrightnessWidget::BrightnessWidget(QGraphicsItem* parent)
    : BaseWidget(WIDGET_BRIGHTNESS, tr("Brightness"), parent), m_levels(this)
{
    m_levels.highlight(LevelButtons::buttonFor(qmsdk::Singleton<Config>::instance()->LcdBrightness, kLevels));
    m_levels.connectClicked(this, SLOT(slot_buttonClicked()));
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "Construct BrightnessWidget");
}

BrightnessWidget::~BrightnessWidget()
{
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "Destruct BrightnessWidget");
}

void BrightnessWidget::slot_buttonClicked()
{
    const int i = m_levels.indexOf(sender());
    if (i < 0)
        return;
    m_levels.highlight(i);
    {
        Config* cfg = qmsdk::Singleton<Config>::instance();
        std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
        cfg->LcdBrightness = kLevels[i];
        cfg->savePrinter();
    }
    // A panel without a writable backlight keeps its light; the choice is
    // stored all the same and applies at the next start.
    if (!setLcdBacklight(kLevels[i]))
        qmsdk::Log::instance()->print(qmsdk::Log::WARNING, "backlight device not writable");
}
