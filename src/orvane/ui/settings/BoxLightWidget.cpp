// Chamber light screen: "M145" on, "M144" off, "M146 S<level>" the level, all
// on the board's immediate path; Config BoxLight and LightBrightness.
#include "BoxLightWidget.h"

#include "Config.h"
#include "ImageItem.h"
#include "Printer.h"
#include "TextItem.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace {
Printer* printer() { return qmsdk::Singleton<Printer>::instance(); }

QString switchFace(bool on)
{
    return on ? QStringLiteral(":/icon/switch_on") : QStringLiteral(":/icon/switch_off");
}

// The level code, like on and off, goes through sendCmd and not sendHcCmd.
void sendLevel(int level)
{
    printer()->sendCmd(QStringLiteral("M146 S") + QString::number(level));
}
} // namespace

// These are the upper bounds for buttonFor. A stored 60 picks button 2 (75), a stored 0 picks
// button 0, and a stored 120 picks none.
const int BoxLightWidget::kLevels[LevelButtons::COUNT] = {25, 50, 75, 100};

// m_switch is built from m_on, so this relies on m_on being declared, and therefore initialised,
// before m_switch.
BoxLightWidget::BoxLightWidget(QGraphicsItem* parent)
    : BaseWidget(WIDGET_BOX_LIGHT, tr("Box Light"), parent),
      m_level(qmsdk::Singleton<Config>::instance()->LightBrightness),
      m_on(qmsdk::Singleton<Config>::instance()->value(&Config::BoxLight)),
      m_switch(new ImageItem(switchFace(m_on), QString(), QString(), this)),
      m_icon(new ImageItem(QStringLiteral(":/icon/info_light"), QString(), QString(), this)),
      m_levels(this)
{
    TextItem* caption = new TextItem(tr("Box Light"), this);
    caption->setSize(360, 48);
    caption->setFont(18, false);
    caption->setAlignment(0x81);
    caption->setPos(60, 120);
    m_switch->setPos(880, 100);
    m_icon->setPos(156, 240);
    m_icon->setPressDisabled(true);
    // A stored level above 100 leaves every button plain. m_level still keeps it and sends it when
    // the light is next switched on.
    m_levels.highlight(LevelButtons::buttonFor(m_level, kLevels));
    showLevels(m_on);

    connect(m_switch, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
    m_levels.connectClicked(this, SLOT(slot_buttonClicked()));
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "Construct BoxLightWidget");
}

BoxLightWidget::~BoxLightWidget()
{
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "Deconstruct BoxLightWidget");
}

void BoxLightWidget::showLevels(bool on)
{
    m_icon->setVisible(on);
    m_levels.setVisible(on);
}

void BoxLightWidget::slot_buttonClicked()
{
    Config* cfg = qmsdk::Singleton<Config>::instance();
    QObject* from = sender();
    if (from == m_switch) {
        m_on = !m_on;
        showLevels(m_on);
        m_switch->setPixmaps(switchFace(m_on), QString(), QString());
        // Switching on sends the on code and then the current level, so the light comes up at the
        // chosen level. Switching off sends only the off code and keeps m_level.
        if (m_on) {
            printer()->sendCmd(QStringLiteral("M145"));
            sendLevel(m_level);
        } else {
            printer()->sendCmd(QStringLiteral("M144"));
        }
        std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
        cfg->BoxLight = m_on;
        cfg->savePrinter();
        return;
    }
    // Any sender that is neither the switch nor a level button is ignored.
    const int i = m_levels.indexOf(from);
    if (i < 0)
        return;
    m_levels.highlight(i);
    m_level = kLevels[i];
    {
        std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
        cfg->LightBrightness = m_level;
        cfg->savePrinter();
    }
    sendLevel(m_level);
}
