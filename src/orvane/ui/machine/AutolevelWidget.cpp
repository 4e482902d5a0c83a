// Auto-level settings screen (see AutolevelWidget.h). Settings are saved on
// every change; there is no confirm button.
#include "AutolevelWidget.h"

#include "Config.h"
#include "GridDataItem.h"
#include "ImageItem.h"
#include "TextItem.h"
#include "Utils.h"
#include "WrappedTextItem.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace {

// Every read or write of Config fields below holds config()->mutex() for just that access.
Config* config() { return qmsdk::Singleton<Config>::instance(); }
// Used at construction, on each toggle and on refresh, so the switch picture follows its flag.
const char* switchPicture(bool on) { return on ? ":/icon/switch_on" : ":/icon/switch_off"; }

// A fixed, non-pressable heading, 700 by 48, at (x, y).
TextItem* caption(const QString& text, int x, int y, QGraphicsItem* parent)
{
    auto* item = new TextItem(text, parent);
    item->setPos(x, y);
    item->setSize(700, 48);
    item->setFont(18, false);
    item->setAlignment(0x81);
    item->setPressDisabled(true);
    return item;
}

// Grey wrapped text 700 wide at x 70; the two descriptions differ only in y, height and alignment.
WrappedTextItem* description(const QString& text, int y, int height, int alignment, QGraphicsItem* parent)
{
    auto* item = new WrappedTextItem(700, height, text, parent);
    item->setPos(70, y);
    item->setFontSize(18, false);
    item->setColor(QColor(141, 161, 192));
    item->setAlignment(alignment);
    return item;
}

} // namespace

AutolevelWidget::AutolevelWidget(QGraphicsItem* parent) : BaseWidget(WIDGET_AUTOLEVEL, tr("Auto Level"), parent)
{
    {
        // Both flags are copied under one lock, so they come from the same Config state.
        std::lock_guard<std::recursive_mutex> lock(config()->mutex());
        m_levelEn = config()->LevelEn;
        m_prePrint = config()->PrePrint;
    }
    // The settings view: two captions, their switches and descriptions, and the Level button below
    // them.
    m_levelCaption = caption(tr("Auto leveling"), 70, 100, this);
    m_levelSwitch = new ImageItem(switchPicture(m_levelEn), "", "", this);
    m_levelSwitch->setPos(818, 90);
    m_levelDescription = description(tr("If this function is enabled, the auxiliary leveling data will be "
                                        "recorded and applied during printing"),
                                     150, 110, 0x81, this);
    m_preCaption = caption(tr("Leveling Before Printing"), 70, 260, this);
    m_preSwitch = new ImageItem(switchPicture(m_prePrint), "", "", this);
    m_preSwitch->setPos(818, 240);
    m_preDescription = description(tr("With this function enabled, the printer will perform auxiliary "
                                      "leveling before printing"),
                                   310, 120, 0x21, this);

    const QString gridText = tr("Grid Data");
    // The width is measured from the translated text, so the tab's right edge stays at x 980
    // whatever its length; a 120-pixel text starts at x 860.
    const int w = textPixelWidth(gridText, 22);
    m_gridTab = new TextItem(gridText, this);
    m_gridTab->setPos(980 - w, 0);
    m_gridTab->setSize(w, 60);
    m_gridTab->setFont(18, false);
    m_gridTab->setColor(QColor(42, 138, 255));
    m_gridTab->setAlignment(0x82);
    m_gridTab->setPressDisabled(false);

    // The 25-point grid is loaded here and again on every refresh. It stays hidden until the tab
    // is tapped.
    m_grid = new GridDataItem(25, this);
    m_grid->setBackground(":/icon/data_25");
    // The picture's frame starts 25 pixels into it: placed here, the frame
    // fills the space between the title row and the tool bar.
    m_grid->setPos(110, 35);
    m_grid->loadPoints25();
    m_grid->setVisible(false);

    m_levelButton = new ImageItem(":/icon/btn3", ":/icon/btn3_press", "", this);
    m_levelButton->setPos(70, 400);
    m_levelButton->setText(tr("Level"));
    m_levelButton->setFont(16, false);

    // All four tappable items share one slot, which tells them apart by sender().
    for (QObject* o : {static_cast<QObject*>(m_levelSwitch), static_cast<QObject*>(m_preSwitch),
                       static_cast<QObject*>(m_gridTab), static_cast<QObject*>(m_levelButton)})
        connect(o, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
    qmsdk::Log::instance()->print(1, "Construct AutolevelWidget");
}

AutolevelWidget::~AutolevelWidget() { qmsdk::Log::instance()->print(1, "Deconstruct AutolevelWidget"); }

void AutolevelWidget::slot_buttonClicked()
{
    QObject* s = sender();
    if (s == m_levelSwitch) {
        // Switching off is saved at once. Switching on writes nothing to Config, and refresh()
        // later overwrites the flag flipped here with Config's value.
        m_levelEn = !m_levelEn;
        if (!m_levelEn) {
            m_levelSwitch->setPixmaps(switchPicture(false), "", "");
            std::lock_guard<std::recursive_mutex> lock(config()->mutex());
            config()->LevelEn = false;
            config()->saveAutoLevel();
        } else {
            // Only a completed run turns it on; refresh() shows the outcome.
            changeWidget(WIDGET_LEVEL_PATTERN, QStringLiteral("1"));
        }
    } else if (s == m_preSwitch) {
        // Unlike auto leveling, this switch takes effect both ways right here: Config first, then
        // the picture.
        m_prePrint = !m_prePrint;
        {
            std::lock_guard<std::recursive_mutex> lock(config()->mutex());
            config()->PrePrint = m_prePrint;
            config()->saveAutoLevel();
        }
        m_preSwitch->setPixmaps(switchPicture(m_prePrint), "", "");
    } else if (s == m_gridTab) {
        // The tab itself is never hidden, so the same tap switches back.
        m_gridShown = !m_gridShown;
        updateGridView();
    } else if (s == m_levelButton) {
        changeWidget(WIDGET_LEVEL_PATTERN, QStringLiteral("1"));
    }
}

void AutolevelWidget::updateGridView()
{
    // Only one view is visible at a time: every settings item follows !m_gridShown, and the grid
    // follows m_gridShown.
    const bool settings = !m_gridShown;
    m_levelCaption->setVisible(settings);
    m_levelSwitch->setVisible(settings);
    m_levelDescription->setVisible(settings);
    m_preCaption->setVisible(settings);
    m_preSwitch->setVisible(settings);
    m_preDescription->setVisible(settings);
    m_levelButton->setVisible(settings);
    m_grid->setVisible(m_gridShown);
}

void AutolevelWidget::refresh()
{
    {
        std::lock_guard<std::recursive_mutex> lock(config()->mutex());
        // LevelEn is read again so the switch shows whether the level run turned it on; the grid
        // reload picks up that run's points.
        m_levelEn = config()->LevelEn;
    }
    m_levelSwitch->setPixmaps(switchPicture(m_levelEn), "", "");
    m_grid->loadPoints25();
}
