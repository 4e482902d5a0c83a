// The bottom bar's buttons and their screen requests.
#include "ToolBar.h"

#include "ImageItem.h"
#include "Printer.h"
#include "TextItem.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace {
// One button's pictures, its x position and the screen it asks for.
struct ButtonFace {
    const char* normal;
    const char* pressed;
    int x;
    WidgetType screen;  // the print button asks for the running job instead while printing
};
// Indexed by ToolBar::Button, so the order must match the enum.
const ButtonFace FACES[ToolBar::BUTTON_COUNT] = {
    {":/icon/bottom_print", ":/icon/bottom_print_press", 0, WIDGET_BUILD},
    {":/icon/bottom_filament", ":/icon/bottom_filament_press", 205, WIDGET_FILAMENT},
    {":/icon/bottom_preheat", ":/icon/bottom_preheat_press", 410, WIDGET_PREHEAT},
    {":/icon/bottom_tool", ":/icon/bottom_tool_press", 615, WIDGET_TOOL},
    {":/icon/bottom_setting", ":/icon/bottom_setting_press", 819, WIDGET_SETTING},
};
}

ToolBar::ToolBar(QGraphicsItem* parent) : BaseWidget(WIDGET_TOOLBAR, QString(), parent)
{
    removeTitleBar();

    for (int i = 0; i < BUTTON_COUNT; ++i) {
        m_buttons[i] = new ImageItem(FACES[i].normal, FACES[i].pressed, "", this);
        m_buttons[i]->setPos(FACES[i].x, 0);
        // All buttons share one slot, which tells them apart by sender().
        connect(m_buttons[i], SIGNAL(clicked()), this, SLOT(slot_itemClicked()));
    }
    qmsdk::Log::instance()->print(1, "Construct ToolBar\n");
}

ToolBar::~ToolBar()
{
    qmsdk::Log::instance()->print(1, "Destruct ToolBar\n");
}

ImageItem* ToolBar::button(int index) const
{
    return (index >= 0 && index < BUTTON_COUNT) ? m_buttons[index] : nullptr;
}

void ToolBar::setCurrentButton(int index)
{
    for (int i = 0; i < BUTTON_COUNT; ++i)
        m_buttons[i]->setChecked(i == index);
}

void ToolBar::slot_itemClicked()
{
    Printer* printer = qmsdk::Singleton<Printer>::instance();
    // Only with no print running: the printer is told to stop, M18 is sent and the current screen
    // goes back before the new one is asked for.
    const bool free = printer->isIdle() || printer->isCalibrating();
    if (free) {
        // End any motion a calibration or manual screen left running before
        // the screen changes.
        printer->stopPrint();
        printer->sendHcCmd("M18");
        goBack();
    }

    for (int i = 0; i < BUTTON_COUNT; ++i) {
        if (sender() != m_buttons[i])
            continue;
        // While printing, the print button opens the running job with its file name; the other
        // buttons still open their screens with empty data.
        if (i == PRINT && !free)
            changeWidget(WIDGET_PRINT, printer->printFileName());
        else
            changeWidget(FACES[i].screen, "");
        // Only the tapped button stays highlighted.
        setCurrentButton(i);
    }
}
