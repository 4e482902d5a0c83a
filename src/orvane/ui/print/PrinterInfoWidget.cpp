// In-print adjustments: rows, steppers, switches and the board codes they
// send (see PrinterInfoWidget.h).
#include "PrinterInfoWidget.h"

#include <mutex>
#include <QTimer>

#include "Config.h"
#include "GxFile.h"
#include "ImageItem.h"
#include "Printer.h"
#include "TextItem.h"
#include "Utils.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace {

// Interval of the hold timer: while a stepper stays pressed, each tick tries one step, so a
// one-second hold takes up to five steps (1000 / 200).
const int kHoldRepeatMs = 200;

// Config fields that other code may also touch are read or written under its recursive mutex, as
// in the constructor and toggleLight.
Config* config()
{
    return qmsdk::Singleton<Config>::instance();
}

Printer* printer()
{
    return qmsdk::Singleton<Printer>::instance();
}

// Creates a child ImageItem at (x, y) with its normal, pressed and disabled image paths.
ImageItem* picture(const char* normal, const char* pressed, const char* disabled, int x, int y,
                   QGraphicsItem* parent)
{
    auto* item = new ImageItem(QString::fromLatin1(normal), QString::fromLatin1(pressed),
                               QString::fromLatin1(disabled), parent);
    item->setPos(x, y);
    return item;
}

// Row labels are built with this helper and connected to nothing, so it turns off their press
// look.
ImageItem* icon(const char* path, int x, int y, QGraphicsItem* parent)
{
    ImageItem* item = picture(path, "", "", x, y, parent);
    item->setPressDisabled(true);
    return item;
}

// Every value label shares the 48-pixel height and the unbold size-18 font; only position, width
// and alignment vary.
TextItem* valueText(int x, int y, int width, int alignment, QGraphicsItem* parent)
{
    auto* text = new TextItem(parent);
    text->setPos(x, y);
    text->setSize(width, 48);
    text->setFont(18, false);
    text->setAlignment(alignment);
    return text;
}

// For example, 120 shows as "120%".
QString percentText(int value)
{
    return QString::number(value) + QStringLiteral("%");
}

} // namespace

// The starting values come from Config, so the screen opens with the speed, fan, box fan, light
// and Z offset last stored; the camera pointers start null because that row may never be built.
PrinterInfoWidget::PrinterInfoWidget(QGraphicsItem* parent)
    : BaseWidget(WIDGET_PRINTER_INFO, QString(), parent),
      m_held(nullptr),
      m_holdTicks(0),
      m_holdSteps(0),
      m_holdTimer(new QTimer(this)),
      m_cameraIcon(nullptr),
      m_cameraLink(nullptr),
      m_cameraUnderline(nullptr)
{
    {
        Config* cfg = config();
        std::lock_guard<std::recursive_mutex> lock(cfg->mutex());
        m_speedPercent = cfg->PrintSpeed;
        // A stored fan figure above 100 opens as 100%.
        m_fanPercent = qMin(cfg->FanRSpeed, 100);
        m_boxFan = cfg->BoxFan;
        m_boxLight = cfg->BoxLight;
        // ZOffset is held as text; QString::toFloat gives 0 for text that is not a number.
        m_zCount = cfg->ZOffset.toFloat();
    }
    // The timer is only configured here; slot_stepperPressed starts it and slot_stepperReleased
    // stops it.
    m_holdTimer->setInterval(kHoldRepeatMs);
    initItems();
    connectItems();
    qmsdk::Log::instance()->print(1, "Construct PrinterInfoWidget");
}

PrinterInfoWidget::~PrinterInfoWidget()
{
    qmsdk::Log::instance()->print(1, "Destruct PrinterInfoWidget");
}

void PrinterInfoWidget::initItems()
{
    icon(":/icon/info_speed", 70, 100, this);
    m_speedMinus = picture(":/icon/info_reduce", ":/icon/info_reduce_press", "", 150, 100, this);
    m_speedText = valueText(251, 115, 120, 0x84, this);
    m_speedPlus = picture(":/icon/info_add", ":/icon/info_add_press", "", 366, 100, this);

    icon(":/icon/info_fan", 70, 180, this);
    m_fanMinus = picture(":/icon/info_reduce", ":/icon/info_reduce_press", "", 150, 180, this);
    m_fanText = valueText(251, 195, 120, 0x84, this);
    m_fanPlus = picture(":/icon/info_add", ":/icon/info_add_press", "", 366, 180, this);

    icon(":/icon/info_boxfan", 70, 260, this);
    m_boxFanSwitch = picture(":/icon/switch_off", "", "", 165, 260, this);

    icon(":/icon/info_zoffset", 70, 340, this);
    m_zUp = picture(":/icon/info_up", ":/icon/info_up_press", ":/icon/info_up_disable", 150, 340, this);
    m_zText = valueText(251, 355, 120, 0x84, this);
    m_zDown = picture(":/icon/info_down", ":/icon/info_down_press", ":/icon/info_down_disable", 366, 340, this);

    icon(":/icon/info_light", 560, 100, this);
    m_lightSwitch = picture(":/icon/switch_off", "", "", 650, 100, this);

    icon(":/icon/info_filament", 560, 180, this);
    m_filamentText = valueText(670, 195, 200, 0x81, this);

    // The camera row exists only when Config::Camera is set; otherwise its three pointers stay
    // null, and connectItems and slot_buttonClicked test m_cameraLink before using it.
    if (config()->Camera) {
        m_cameraIcon = icon(":/icon/info_camera", 560, 260, this);
        const QString caption = tr("Camera");
        // Measured in the font the label is drawn in, so the link is as
        // wide as its text in every language.
        const int width = appTextWidth(caption, 18, false);
        m_cameraLink = new TextItem(this);
        m_cameraLink->setPos(670, 262);
        m_cameraLink->setSize(width, 60);
        m_cameraLink->setFont(18, false);
        m_cameraLink->setColor(QColor(42, 138, 255));
        m_cameraLink->setAlignment(0x81);
        m_cameraLink->setText(caption);
        // Sized to its text: cutting it would only lose it to rounding.
        m_cameraLink->setElided(false);
        m_cameraLink->setPressDisabled(false);
        // The underline is scaled to the measured text width and 2 pixels high, so it spans
        // exactly the link.
        const QPixmap line = loadScaledPixmap(QStringLiteral(":/icon/list_line_press"), width, 2);
        m_cameraUnderline = new ImageItem(line, QPixmap(), QPixmap(), this);
        m_cameraUnderline->setPos(670, 310);
        m_cameraUnderline->setPressDisabled(true);
    }

    // The stepper table pairs each button with the value it changes and the sign of its step;
    // stepperOf finds buttons only through it, so a button missing here would neither step nor
    // hold.
    m_steppers[0] = {m_speedMinus, Speed, -1};
    m_steppers[1] = {m_speedPlus, Speed, +1};
    m_steppers[2] = {m_fanMinus, Fan, -1};
    m_steppers[3] = {m_fanPlus, Fan, +1};
    // "Up" lifts the nozzle away from the bed: a smaller offset.
    m_steppers[4] = {m_zUp, ZOffset, -1};
    m_steppers[5] = {m_zDown, ZOffset, +1};

    // All labels are drawn once from the values read in the constructor; afterwards they change
    // only through steps, toggles and the filament signal.
    showValues();
    showSwitch(m_boxFanSwitch, m_boxFan);
    showSwitch(m_lightSwitch, m_boxLight);
    // Divided by 1000 and shown with two decimals: 12345 becomes "12.35m".
    m_filamentText->setText(QString::number(printer()->filamentUsed() / 1000.0, 'f', 2) + QStringLiteral("m"));
}

void PrinterInfoWidget::connectItems()
{
    // Each stepper reacts both to a tap (clicked) and to a hold (pressed, then released).
    for (const Stepper& s : m_steppers) {
        connect(s.button, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
        connect(s.button, SIGNAL(mousePressed(QPoint)), this, SLOT(slot_stepperPressed()));
        connect(s.button, SIGNAL(mouseReleased(QPoint)), this, SLOT(slot_stepperReleased()));
    }
    connect(m_boxFanSwitch, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
    connect(m_lightSwitch, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
    if (m_cameraLink)
        connect(m_cameraLink, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
    connect(m_holdTimer, SIGNAL(timeout()), this, SLOT(slot_holdStep()));
    // While printing, the filament label follows the printer's own reports instead of the value
    // read at construction.
    connect(printer(), SIGNAL(sig_printerPrintingFilamentUse(int, float)), this,
            SLOT(slot_printingFilamentUse(int, float)));
}

// The Z offset shows two decimals, so -0.05 reads "-0.05mm".
void PrinterInfoWidget::showValues()
{
    m_speedText->setText(percentText(m_speedPercent));
    m_fanText->setText(percentText(m_fanPercent));
    m_zText->setText(QString::number(double(m_zCount), 'f', 2) + QStringLiteral("mm"));
    update();
}

// Only the image changes; the on/off state lives in m_boxFan and m_boxLight.
void PrinterInfoWidget::showSwitch(ImageItem* item, bool on)
{
    item->setPixmaps(on ? QStringLiteral(":/icon/switch_on") : QStringLiteral(":/icon/switch_off"), QString(),
                     QString());
}

// A linear search over the six steppers; it returns null for any other sender, such as the
// switches or the camera link.
const PrinterInfoWidget::Stepper* PrinterInfoWidget::stepperOf(QObject* button) const
{
    for (const Stepper& s : m_steppers)
        if (s.button == button)
            return &s;
    return nullptr;
}

// ---- steppers --------------------------------------------------------------

bool PrinterInfoWidget::step(Quantity quantity, int direction)
{
    // Each bound is tested on the value before the step, so a stored value
    // off the grid of tens may step once past it (speed 55 goes to 45).
    switch (quantity) {
    // From 100 the speed reaches 50 and 300: 60 may still go to 50, then 50 is below 51 and
    // refused; likewise 290 goes to 300 and 300 is refused.
    case Speed:
        if (direction < 0 ? m_speedPercent < 51 : m_speedPercent > 299)
            return false;
        m_speedPercent += 10 * direction;
        break;
    case Fan:
        if (direction < 0 ? m_fanPercent < 1 : m_fanPercent > 99)
            return false;
        // A fan figure off the grid (39 % after a slicer's M106 S100) stops
        // at 0 and 100 %: the board takes no negative or overfull duty.
        m_fanPercent = qBound(0, m_fanPercent + 10 * direction, 100);
        break;
    case ZOffset:
        // Single-precision bounds, the step in double: ten steps from 0.00
        // reach -0.50 (or 0.50) and the next one is refused.
        if (direction < 0 ? !(m_zCount > -0.5f) : !(m_zCount < 0.5f))
            return false;
        // The sum is formed in double and stored back as float.
        m_zCount = float(double(m_zCount) + 0.05 * direction);
        break;
    }
    // Each accepted step redraws at once, so a hold shows its progress before anything is sent.
    showValues();
    return true;
}

// Speed and fan are sent as the absolute value after all steps, but the Z offset goes as one
// relative code per step, so steps matters only for ZOffset.
void PrinterInfoWidget::send(Quantity quantity, int direction, int steps)
{
    switch (quantity) {
    case Speed:
        printer()->setPrintSpeed(m_speedPercent);
        break;
    case Fan:
        printer()->setFanSpeed(m_fanPercent);
        break;
    case ZOffset:
        // The board moves its offset by 0.05 mm per code.
        for (int i = 0; i < steps; ++i)
            printer()->sendCmd(direction < 0 ? QStringLiteral("M37") : QStringLiteral("M36"));
        qmsdk::Log::instance()->print(1, direction < 0 ? "retStr = M36, m_zCount = %f" : "retStr = M37, m_zCount = %f",
                                      double(m_zCount));
        // After the relative codes, the total offset is passed on as well.
        printer()->setZCompensation(m_zCount);
        break;
    }
}

// No step is taken on press: the first hold step waits a full timer interval, so a short tap
// leaves m_holdTicks at 0.
void PrinterInfoWidget::slot_stepperPressed()
{
    m_held = stepperOf(sender());
    m_holdTicks = 0;
    m_holdSteps = 0;
    if (m_held)
        m_holdTimer->start();
}

void PrinterInfoWidget::slot_holdStep()
{
    if (!m_held) {
        m_holdTimer->stop();
        return;
    }
    // Ticks are counted even when the step is refused at a bound, so the click that ends a hold is
    // ignored even when the hold changed nothing.
    ++m_holdTicks;
    if (step(m_held->quantity, m_held->direction))
        ++m_holdSteps;
}

// The held stepper and step count are copied before the reset so they can be sent after it:
// holding speed-plus one second from 100 shows 150 and sends setPrintSpeed(150) once; five Z-down
// steps send five M36 codes.
void PrinterInfoWidget::slot_stepperReleased()
{
    m_holdTimer->stop();
    const Stepper* held = m_held;
    const int steps = m_holdSteps;
    m_held = nullptr;
    m_holdTicks = 0;
    m_holdSteps = 0;
    showValues();
    if (held && steps > 0)
        send(held->quantity, held->direction, steps);
}

// ---- taps ------------------------------------------------------------------

void PrinterInfoWidget::slot_buttonClicked()
{
    QObject* from = sender();
    if (const Stepper* s = stepperOf(from)) {
        // The release of a hold is no tap: the hold has taken its steps.
        if (m_held == s && m_holdTicks > 0)
            return;
        // A tap sends only a step that was accepted, so tapping at a bound sends nothing to the
        // board.
        if (step(s->quantity, s->direction))
            send(s->quantity, s->direction, 1);
    } else if (from == m_boxFanSwitch) {
        toggleBoxFan();
    } else if (from == m_lightSwitch) {
        toggleLight();
    } else if (m_cameraLink && from == m_cameraLink) {
        changeWidget(WIDGET_VIDEO_DISPLAY, QString());
    }
}

// The box fan state is kept in the member and passed to the printer; unlike the light, it is not
// written to Config here.
void PrinterInfoWidget::toggleBoxFan()
{
    m_boxFan = !m_boxFan;
    printer()->setBoxFan(m_boxFan);
    showSwitch(m_boxFanSwitch, m_boxFan);
}

// The new light state is saved and the brightness read under one lock; switching on sends M145
// then, for brightness 80, "M146 S80", and switching off sends M144.
void PrinterInfoWidget::toggleLight()
{
    m_boxLight = !m_boxLight;
    int brightness;
    {
        Config* cfg = config();
        std::lock_guard<std::recursive_mutex> lock(cfg->mutex());
        cfg->BoxLight = m_boxLight;
        cfg->savePrinter();
        brightness = cfg->LightBrightness;
    }
    showSwitch(m_lightSwitch, m_boxLight);
    if (m_boxLight) {
        printer()->sendCmd(QStringLiteral("M145"));
        printer()->sendCmd(QStringLiteral("M146 S") + QString::number(brightness));
    } else {
        printer()->sendCmd(QStringLiteral("M144"));
    }
}

// The first argument is unused; eUse is scaled like filamentUsed, so 2500 shows "2.50m".
void PrinterInfoWidget::slot_printingFilamentUse(int, float eUse)
{
    m_filamentText->setText(QString::number(eUse / 1000.0, 'f', 2) + QStringLiteral("m"));
}
