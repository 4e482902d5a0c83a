// The preheat screen (see PreheatWidget.h): its two panels, their bars, the
// steppers with press-and-hold and the heat and cancel buttons.
#include "PreheatWidget.h"

#include <QPainter>
#include <QTimer>

#include "HeaterLimits.h"
#include "PopupManager.h"
#include "Printer.h"
#include "TextItem.h"
#include "Utils.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace {

// Every call goes through the one shared Printer instance, so this screen reads and changes the
// same heater state as the rest of the program.
Printer* printer() { return qmsdk::Singleton<Printer>::instance(); }

// The heater numbers Printer takes: 0 for the nozzle and 2 for the platform. The board's slots
// compare these with the TemperatureModule values they receive.
const int kExtruder = 0;
const int kPlatform = 2;
// Each touch of a stepper, and each tick of the repeat timer, moves a target by this amount.
const int kStep = 5;
// The upper bounds come from HeaterLimits; stepTarget refuses a step up once a target has reached
// them.
const int kExtruderLimit = kExtruderTempMax;
const int kPlatformLimit = kPlatformTempMax;
// While a stepper is held, the timer repeats every 200 ms. One second of holding gives five ticks,
// which is 25 on the target.
const int kRepeatMs = 200;

} // namespace

// ------------------------------------------------------------ PreHeatingBar

PreHeatingBar::PreHeatingBar(QGraphicsItem* parent)
    : QObject(nullptr), QGraphicsItem(parent), m_background(":/bg/preheatbar_bg"),
      m_foreground(":/bg/preheatbar_fg")
{
}

// Repaints only when the value changes, so temperature reports that leave the percent the same
// cause no redraw.
void PreHeatingBar::setPercent(int percent)
{
    if (percent == m_percent)
        return;
    m_percent = percent;
    update();
}

// The item's area is the background picture's size. The foreground is drawn inside that area, from
// the left edge.
QRectF PreHeatingBar::boundingRect() const
{
    return QRectF(0, 0, m_background.width(), m_background.height());
}

void PreHeatingBar::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->drawPixmap(0, 0, m_background);
    // Scales the background's width by the percent, truncated toward zero. A 300-pixel background
    // at 40 percent shows 120 pixels of foreground.
    const int width = int(float(m_background.width()) / 100.0f * float(m_percent));
    // Below one pixel (a percent of 0 or below) only the background is drawn. Above 100 percent,
    // qMin keeps the source rectangle within the foreground picture, so the whole bar shows.
    if (width >= 1)
        painter->drawPixmap(QPointF(0, 0), m_foreground,
                            QRectF(0, 0, qMin(width, m_foreground.width()), m_foreground.height()));
}

// -------------------------------------------------------------- PreheatItem

PreheatItem::PreheatItem(const QString& normal, const QString& pressed, const QString& title,
                         QGraphicsItem* parent)
    : ImageItem(normal, pressed, QString(), parent)
{
    // A panel is a background: taps go to its buttons only.
    setPressDisabled(true);

    m_title = new TextItem(title, this);
    m_title->setPos(0, 0);
    m_title->setSize(300, 60);
    m_title->setFont(18, false);
    m_title->setAlignment(0x84);

    // The show methods lay this text out again each time. The target alone sits between the
    // steppers, from x 95 with width 110. A reading is wider, from x 30 with width 230, which
    // works only because setHeating hides the steppers.
    m_temperature = new TextItem(this);
    m_temperature->setPos(95, 120);
    m_temperature->setSize(110, 60);
    m_temperature->setFont(24, true);
    m_temperature->setAlignment(0x84);

    // Minus at x 10 and plus at x 210 frame the 110-pixel target text at x 95.
    m_minus = new ImageItem(":/icon/minus", ":/icon/minus_press", QString(), this);
    m_minus->setPos(10, 105);
    m_plus = new ImageItem(":/icon/plus", ":/icon/plus_press", QString(), this);
    m_plus->setPos(210, 105);

    m_bar = new PreHeatingBar(this);
    m_bar->setPos(30, 180);
    m_bar->setVisible(false);

    // Heat and cancel share one position. setHeating shows exactly one of the two, and isHeating
    // reads which one is shown.
    m_heat = new ImageItem(":/icon/btn", ":/icon/btn_press", QString(), this);
    m_heat->setPos(70, 258);
    m_heat->setFont(18, false);
    m_heat->setText(tr("Heating"));

    m_cancel = new ImageItem(":/icon/btn4", ":/icon/btn4_press", QString(), this);
    m_cancel->setPos(70, 258);
    m_cancel->setFont(18, false);
    m_cancel->setText(tr("Cancel"));
    m_cancel->setVisible(false);
}

PreheatItem::~PreheatItem() = default;

// Resets the position and size because showTemperatures and showNoReading widen the text. Calling
// this after them restores the idle layout.
void PreheatItem::showTarget(int target)
{
    m_temperature->setPos(95, 120);
    m_temperature->setSize(110, 60);
    m_temperature->setText(::temperatureText(target));
}

void PreheatItem::showTemperatures(int current, int target)
{
    m_temperature->setPos(30, 120);
    m_temperature->setSize(230, 60);
    // Each value is formatted by temperatureText and joined with a slash, for example a reading of
    // 150 against 220 shows as both values around "/".
    m_temperature->setText(::temperatureText(current) + "/" + ::temperatureText(target));
}

void PreheatItem::showNoReading(int target)
{
    m_temperature->setPos(30, 120);
    m_temperature->setSize(230, 60);
    m_temperature->setText(QStringLiteral("--/") + ::temperatureText(target));
    // Nor does the bar show how far the heater has come.
    m_bar->setPercent(0);
}

// The panel keeps its idle or heating state only in which items are visible. No separate flag
// exists.
void PreheatItem::setHeating(bool on)
{
    m_heat->setVisible(!on);
    m_plus->setVisible(!on);
    m_minus->setVisible(!on);
    m_cancel->setVisible(on);
    m_bar->setVisible(on);
}

void PreheatItem::setPercent(int percent)
{
    m_bar->setPercent(percent);
}

// Derived from the cancel button, which is visible only after setHeating(true).
bool PreheatItem::isHeating() const
{
    return m_cancel->isVisible();
}

QString PreheatItem::shownText() const
{
    return m_temperature->text();
}

// ------------------------------------------------------------ PreheatWidget

PreheatWidget::PreheatWidget(QGraphicsItem* parent)
    : BaseWidget(WIDGET_PREHEAT, QString(), parent),
      m_extruderHeating(printer()->isPreheating(kExtruder)),
      m_platformHeating(printer()->isPreheating(kPlatform))
{
    // initItems must come before connectItems, because connectItems walks the panels' buttons and
    // these exist only once initItems has built the panels. The heating flags have already been
    // read from isPreheating in the initialiser list.
    initItems();
    connectItems();
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "Preheat Widget");
}

PreheatWidget::~PreheatWidget()
{
    // Nothing is sent: heating goes on, the hub's auto-off ends it.
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "Destruct Preheat");
}

void PreheatWidget::initItems()
{
    // With the title bar removed, the panels start at y 60.
    removeTitleBar();

    m_extruderItem = new PreheatItem(":/bg/preheat_bg", ":/bg/preheat_bg", tr("Extruder"), this);
    m_extruderItem->setPos(161, 60);
    // The screen's default target shows first. adoptBoardTarget replaces it only when the board
    // already holds a target of 1 or more.
    m_extruderItem->showTarget(m_extruderTarget);
    adoptBoardTarget(kExtruder, m_extruderItem, &m_extruderTarget);

    m_platformItem = new PreheatItem(":/bg/preheat_bg", ":/bg/preheat_bg", tr("Platform"), this);
    m_platformItem->setPos(592, 60);
    m_platformItem->showTarget(m_platformTarget);
    adoptBoardTarget(kPlatform, m_platformItem, &m_platformTarget);

    // One timer serves both panels' steppers. slot_buttonPress records which panel and which
    // direction it repeats.
    m_repeatTimer = new QTimer(this);
    connect(m_repeatTimer, SIGNAL(timeout()), this, SLOT(slot_timeOut()));
}

// Sets the panel to heating and the target to the board's, but leaves the m_...Heating flags as
// isPreheating set them. Temperature reports therefore refresh this panel only if that flag is 1.
void PreheatWidget::adoptBoardTarget(int module, PreheatItem* panel, int* target)
{
    // Whatever started the heater, a running heater shows as heating.
    const int current = printer()->currentTemperature(module);
    const int boardTarget = printer()->targetTemperature(module);
    if (boardTarget < 1)
        return;
    *target = boardTarget;
    panel->setHeating(true);
    showReading(panel, current, boardTarget);
}

// Used both at start and on each report, so the silent-board check applies to every redraw of a
// heating panel.
void PreheatWidget::showReading(PreheatItem* panel, int current, int target)
{
    if (!printer()->boardAnswers()) {
        panel->showNoReading(target);
        return;
    }
    // Integer percent: a reading of 150 against 220 gives 15000 / 220 = 68. A reading above the
    // target gives more than 100, which the bar draws full. The test on target keeps the division
    // away from zero.
    if (target >= 1)
        panel->setPercent(current * 100 / target);
    // While the board is silent, the percent is not changed here; showNoReading sets it to 0
    // instead.
    panel->showTemperatures(current, target);
}

void PreheatWidget::connectItems()
{
    // All four buttons of both panels go to one click slot, which finds the panel by comparing the
    // sender. Only plus and minus also get press and release, for the repeat.
    for (PreheatItem* panel : {m_extruderItem, m_platformItem}) {
        for (ImageItem* button : {panel->m_heat, panel->m_plus, panel->m_minus, panel->m_cancel})
            connect(button, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
        for (ImageItem* button : {panel->m_plus, panel->m_minus}) {
            connect(button, SIGNAL(mousePressed(QPoint)), this, SLOT(slot_buttonPress(QPoint)));
            connect(button, SIGNAL(mouseReleased(QPoint)), this, SLOT(slot_buttonReleased(QPoint)));
        }
    }
    Printer* p = printer();
    // These are string-based connections, so each slot's signature must match its signal exactly.
    // A mismatch leaves the connection unmade at run time, not at compile time.
    connect(p, SIGNAL(sig_printerTemperatureChanged(TemperatureModule, int, int)), this,
            SLOT(slot_printerTemperatureChanged(TemperatureModule, int, int)));
    connect(p, SIGNAL(sig_printerPreheatingTimeOut(TemperatureModule)), this,
            SLOT(slot_printerPreheatingTimeOut(TemperatureModule)));
    connect(p, SIGNAL(sig_printerPreheatEnded()), this, SLOT(slot_printerPreheatEnded()));
    connect(p, SIGNAL(sig_printerBoardAnswering(bool)), this, SLOT(slot_printerBoardAnswering(bool)));
}

void PreheatWidget::stepTarget(bool extruder, bool up)
{
    // A reference, so the step changes the member itself.
    int& target = extruder ? m_extruderTarget : m_platformTarget;
    const int limit = extruder ? kExtruderLimit : kPlatformLimit;
    // The bound is tested before the step.
    if (up && target < limit)
        target += kStep;
    else if (!up && target > 0)
        target -= kStep;
    (extruder ? m_extruderItem : m_platformItem)->showTarget(target);
}

// Sends the target first, then checks whether Printer took it. The panel, the flag and the preheat
// flags change only when wantedTarget equals the requested value.
void PreheatWidget::startHeating(int module)
{
    const bool extruder = module == kExtruder;
    PreheatItem* panel = extruder ? m_extruderItem : m_platformItem;
    const int target = extruder ? m_extruderTarget : m_platformTarget;
    Printer* p = printer();
    p->heatingDo(module, target);
    // A target the heaters' owner refused (a reading in doubt, a fault: the
    // window says why) is not the heater's: the panel stays as it was.
    if (p->wantedTarget(module) != target)
        return;
    (extruder ? m_extruderHeating : m_platformHeating) = 1;
    // The heating flag set just before this lets temperature reports refresh this panel from now
    // on.
    panel->setHeating(true);
    p->setPreheatFlags(module, 1, 0);
    // Shows a reading at once from the last known temperature rather than waiting for the next
    // report.
    showReading(panel, p->currentTemperature(module), target);
}

void PreheatWidget::cancelHeating(int module)
{
    Printer* p = printer();
    // A job or a calibration owns the heaters; the extruder may still be
    // switched off during a calibration, the platform only when idle.
    const bool allowed = p->isIdle() || (module == kExtruder && p->isCalibrating());
    // A refusal is silent: nothing is sent, and the panel stays in its heating layout.
    if (!allowed)
        return;
    const bool extruder = module == kExtruder;
    (extruder ? m_extruderHeating : m_platformHeating) = 0;
    p->cancelPreheatTimer(module);
    p->heatingDo(module, 0);
    p->setPreheatFlags(module, 0, 0);
    PreheatItem* panel = extruder ? m_extruderItem : m_platformItem;
    panel->setHeating(false);
    // Shows the screen's own target, which may be one adopted from the board when the screen
    // opened.
    panel->showTarget(extruder ? m_extruderTarget : m_platformTarget);
}

// Both panels are walked, but a sender matches at most one of their buttons, so one click runs at
// most one action.
void PreheatWidget::slot_buttonClicked()
{
    QObject* from = sender();
    for (PreheatItem* panel : {m_extruderItem, m_platformItem}) {
        const bool extruder = panel == m_extruderItem;
        const int module = extruder ? kExtruder : kPlatform;
        if (from == panel->m_plus)
            stepTarget(extruder, true);
        else if (from == panel->m_minus)
            stepTarget(extruder, false);
        else if (from == panel->m_heat)
            startHeating(module);
        else if (from == panel->m_cancel)
            cancelHeating(module);
    }
}

void PreheatWidget::slot_buttonPress(QPoint)
{
    QObject* from = sender();
    // Records the pressed panel so that the release and the timer ticks work on the right target.
    // A sender that is neither panel's stepper leaves the timer as it was.
    if (from == m_extruderItem->m_plus || from == m_extruderItem->m_minus)
        m_extruderPressed = true;
    else if (from == m_platformItem->m_plus || from == m_platformItem->m_minus)
        m_extruderPressed = false;
    else
        return;
    m_up = from == m_extruderItem->m_plus || from == m_platformItem->m_plus;
    // Restarts the wait on each press, so the first repeated step comes 200 ms after the touch.
    m_repeatTimer->stop();
    m_repeatTimer->start(kRepeatMs);
}

void PreheatWidget::slot_buttonReleased(QPoint)
{
    // Stops the repeat and redraws the target that was being stepped. The panel is chosen by the
    // last press, not by the sender of the release.
    m_repeatTimer->stop();
    if (m_extruderPressed)
        m_extruderItem->showTarget(m_extruderTarget);
    else
        m_platformItem->showTarget(m_platformTarget);
}

// Each tick repeats the last pressed panel's direction until release. The limits in stepTarget
// stop it at 0 or at the maximum.
void PreheatWidget::slot_timeOut()
{
    stepTarget(m_extruderPressed, m_up);
}

void PreheatWidget::slot_printerTemperatureChanged(TemperatureModule module, int temp, int target)
{
    PreheatItem* panel;
    // Reports for a panel this screen does not count as heating are dropped, and so are reports
    // for any other module.
    if (module == kExtruder && m_extruderHeating == 1)
        panel = m_extruderItem;
    else if (module == kPlatform && m_platformHeating == 1)
        panel = m_platformItem;
    else
        return;
    // A report whose target is 0 or below keeps the last reading shown rather than dividing by it.
    if (target <= 0)
        return;
    showReading(panel, temp, target);
}

// The board stopped answering: the panels that heat show no reading until
// its next report.
void PreheatWidget::slot_printerBoardAnswering(bool answering)
{
    // Only a loss counts here. When the board answers again, the next temperature report redraws
    // the reading through showReading.
    if (answering)
        return;
    if (m_extruderHeating == 1)
        m_extruderItem->showNoReading(m_extruderTarget);
    if (m_platformHeating == 1)
        m_platformItem->showNoReading(m_platformTarget);
}

// Changes only this screen's flag and layout; nothing is sent to the printer. Modules other than 0
// and 2 are ignored.
void PreheatWidget::slot_printerPreheatingTimeOut(TemperatureModule module)
{
    if (module == kExtruder) {
        m_extruderHeating = 0;
        m_extruderItem->setHeating(false);
        m_extruderItem->showTarget(m_extruderTarget);
    } else if (module == kPlatform) {
        m_platformHeating = 0;
        m_platformItem->setHeating(false);
        m_platformItem->showTarget(m_platformTarget);
    }
}

// The board restarted or was judged while idle: its targets are 0, the
// panels that heated show their targets and heat buttons again, and the
// operator hears why. A verdict (a silent board, a heater fault) is the
// window's to tell, in its own words; only a restart is told here.
void PreheatWidget::slot_printerPreheatEnded()
{
    // With no panel heating there is nothing to reset and no popup to show.
    if (m_extruderHeating == 0 && m_platformHeating == 0)
        return;
    // Both panels are reset, including one that was not heating.
    slot_printerPreheatingTimeOut(kExtruder);
    slot_printerPreheatingTimeOut(kPlatform);
    const int loss = qmsdk::Singleton<Printer>::instance()->boardLoss();
    if (loss == Printer::BoardSilent || loss == Printer::BoardFault)
        return;
    qmsdk::Singleton<PopupManager>::instance()->popupToMainWindow(
        POPUP_MESSAGE, tr("Warning"), tr("Preheating was stopped: the motion board restarted or failed."));
}
