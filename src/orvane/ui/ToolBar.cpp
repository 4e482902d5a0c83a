// The bottom bar's buttons and their screen requests.
#include "ToolBar.h"

#include "ImageItem.h"
#include "Printer.h"
#include "TextItem.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace {
// Look of one bottom-bar button: its normal and pressed pictures and its x offset along the bar.
struct ButtonFace {
    const char* normal;
    const char* pressed;
    int x;
};
const ButtonFace FACES[ToolBar::BUTTON_COUNT] = {
    {":/icon/bottom_print", ":/icon/bottom_print_press", 0},
    {":/icon/bottom_filament", ":/icon/bottom_filament_press", 205},
    {":/icon/bottom_preheat", ":/icon/bottom_preheat_press", 410},
    {":/icon/bottom_tool", ":/icon/bottom_tool_press", 615},
    {":/icon/bottom_setting", ":/icon/bottom_setting_press", 819},
};
}

ToolBar::ToolBar(QGraphicsItem* parent) : BaseWidget(WIDGET_TOOLBAR, QString(), parent)
{
    // The bar shows only its buttons, so the back button, split bar and title that the base screen
    // adds are taken out and their pointers cleared.
    removeItem(m_backButton);
    m_backButton = nullptr;
    removeItem(m_splitBar);
    m_splitBar = nullptr;
    removeItem(m_title);
    m_title = nullptr;

    for (int i = 0; i < BUTTON_COUNT; ++i) {
        m_buttons[i] = new ImageItem(FACES[i].normal, FACES[i].pressed, "", this);
        m_buttons[i]->setPos(FACES[i].x, 0);
        // All five buttons share one slot, which tells them apart by sender().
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
    // An out-of-range index gives null rather than reading past the array.
    return (index >= 0 && index < BUTTON_COUNT) ? m_buttons[index] : nullptr;
}

void ToolBar::setCurrentButton(int index)
{
    // Only the button at index stays checked; an index outside 0..BUTTON_COUNT-1 unchecks them
    // all.
    for (int i = 0; i < BUTTON_COUNT; ++i)
        m_buttons[i]->setChecked(i == index);
}

void ToolBar::slot_itemClicked()
{
    Printer* printer = qmsdk::Singleton<Printer>::instance();
    // Idle or calibrating counts as free; while a print runs, none of the stop, motor-off or
    // go-back steps happen.
    const bool free = printer->isIdle() || printer->isCalibrating();
    if (free) {
        // End any motion a calibration or manual screen left running before
        // the screen changes.
        printer->stopPrint();
        // M18 turns the stepper motors off once the stop has been sent.
        printer->sendHcCmd("M18");
        goBack();
    }

    QObject* from = sender();
    if (from == m_buttons[PRINT]) {
        // A free printer opens the build screen; a busy one opens the print screen, passed the
        // name of the file being printed.
        if (free)
            changeWidget(WIDGET_BUILD, "");
        else
            changeWidget(WIDGET_PRINT, printer->printFileName());
        setCurrentButton(PRINT);
    } else if (from == m_buttons[FILAMENT]) {
        changeWidget(WIDGET_FILAMENT, "");
        setCurrentButton(FILAMENT);
    } else if (from == m_buttons[PREHEAT]) {
        changeWidget(WIDGET_PREHEAT, "");
        setCurrentButton(PREHEAT);
    } else if (from == m_buttons[TOOL]) {
        changeWidget(WIDGET_TOOL, "");
        setCurrentButton(TOOL);
    } else if (from == m_buttons[SETTING]) {
        changeWidget(WIDGET_SETTING, "");
        setCurrentButton(SETTING);
    }
}
