// The filament load and unload screen (see FilamentChangeWidget.h).
#include "FilamentChangeWidget.h"

#include <mutex>
#include <QTimer>

#include "Config.h"
#include "FilamentMaterials.h"
#include "ImageItem.h"
#include "PopupManager.h"
#include "Printer.h"
#include "TextItem.h"
#include "Utils.h"
#include "WrappedTextItem.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace {

// Shorthands for the two singletons used throughout; Config fields are only touched with its mutex
// held.
Printer* printer() { return qmsdk::Singleton<Printer>::instance(); }

Config* config() { return qmsdk::Singleton<Config>::instance(); }

// The one nozzle this screen heats and feeds. It is also compared with the module of each
// temperature report.
const int kExtruder = 0;
// The custom temperature moves 5 degrees per tap, or every 200 ms while plus or minus is held. It
// is not raised once it has reached 320.
const int kStep = 5;
const int kLimit = 320;
const int kRepeatMs = 200;
const int kLoadLength = 300;   // mm of filament fed to load
const int kUnloadLength = 100; // mm fed before the operator pulls it out

// Text for the temperature line: current, a slash, then target.
QString temperaturePair(int current, int target)
{
    return temperatureText(current) + "/" + temperatureText(target);
}

} // namespace

// Mode 0 is load and any other value is unload; the mode picks the title, the picture, the
// instruction and the feed length.
FilamentChangeWidget::FilamentChangeWidget(int mode, QGraphicsItem* parent)
    : BaseWidget(WIDGET_FILAMENT_CHANGE, mode == 0 ? tr("Load") : tr("UnLoad"), parent), m_mode(mode)
{
    {
        Config* cfg = config();
        std::lock_guard<std::recursive_mutex> lock(cfg->mutex());
        // The start value of the custom temperature stepper.
        m_customTemp = cfg->CustomTemp.toInt();
    }
    Printer* p = printer();
    // M18 is sent only when no job is running or paused, so a paused job never receives it from
    // here.
    if (p->isIdle())
        p->sendHcCmd("M18");
    // The nozzle target before this screen changed anything. The destructor hands it back to a
    // paused job.
    m_savedTarget = p->wantedTarget(kExtruder);
    initItems();
    connectItems();
    leaveOnBoardLoss();
    // A child of the widget; it drives the auto-repeat of plus and minus.
    m_repeatTimer = new QTimer(this);
    connect(m_repeatTimer, SIGNAL(timeout()), this, SLOT(slot_timeOut()));
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "Construct FilamentChangeWidget");
}

FilamentChangeWidget::~FilamentChangeWidget()
{
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "Deconstruct FilamentChangeWidget");
    // Paused: the job gets its target back and the change ends. Idle: the heater goes off and the
    // cloud is told ready. A running job is left untouched.
    Printer* p = printer();
    if (p->isPaused()) {
        // The in-print change: the job gets its nozzle target and tool back.
        p->heatingDo(kExtruder, m_savedTarget);
        p->endFilamentChange();
    } else if (p->isIdle()) {
        p->stopPrint();
        p->setPreheatFlags(kExtruder, 0, 0);
        p->heatingDo(kExtruder, 0);
        reportReady();
    }
}

// Only the custom link and the material grid start visible; every other item waits for setChoosing
// or a button.
void FilamentChangeWidget::initItems()
{
    m_customLink = new TextItem(tr("Custom Filament"), this);
    m_customLink->setPos(576, 6);
    m_customLink->setSize(400, 48);
    m_customLink->setFont(18, false);
    m_customLink->setColor(QColor(42, 138, 255));
    m_customLink->setAlignment(0x82);
    m_customLink->setPressDisabled(false);

    const QStringList names = filamentGridMaterials();
    for (int i = 0; i < names.size(); ++i) {
        auto* button = new ImageItem(":/icon/filament_text", ":/icon/filament_text_c", QString(), this);
        // Four buttons a row, 190 apart from x 140, with rows 90 apart from y 130: button 5 lands
        // at (330, 220).
        button->setPos((i % 4) * 190 + 140, (i / 4) * 90 + 130);
        button->setFont(18, false);
        button->setText(names.at(i));
        m_materialButtons.append(button);
    }

    m_status = new TextItem(this);
    m_status->setPos(70, 90);
    m_status->setSize(570, 36);
    m_status->setFont(18, false);
    m_status->setColor(QColor(50, 141, 252));
    m_status->setAlignment(0x21);
    m_status->setVisible(false);

    m_instruction = new WrappedTextItem(this);
    m_instruction->setPos(70, 130);
    m_instruction->setSize(570, 120);
    m_instruction->setFontSize(18, false);
    m_instruction->setAlignment(0x21);
    m_instruction->setVisible(false);

    m_temperatureLine = new TextItem(this);
    m_temperatureLine->setPos(70, 250);
    m_temperatureLine->setSize(500, 48);
    m_temperatureLine->setFont(18, false);
    m_temperatureLine->setColor(QColor(239, 79, 107));
    m_temperatureLine->setAlignment(0x81);
    m_temperatureLine->setVisible(false);

    m_minus = new ImageItem(":/icon/info_reduce", ":/icon/info_reduce_press", ":/icon/info_reduce_disable", this);
    m_minus->setPos(35, 260);
    m_minus->setVisible(false);

    m_value = new TextItem(QString::number(m_customTemp), this);
    m_value->setPos(146, 275);
    m_value->setSize(80, 48);
    m_value->setFont(18, false);
    m_value->setAlignment(0x84);
    m_value->setVisible(false);

    m_plus = new ImageItem(":/icon/info_add", ":/icon/info_add_press", ":/icon/info_add_disable", this);
    m_plus->setPos(230, 260);
    m_plus->setVisible(false);

    m_picture = new ImageItem(m_mode == 0 ? ":/icon/extruderLoad" : ":/icon/extruderUnload", QString(), QString(),
                              this);
    m_picture->setPos(730, 70);
    m_picture->setPressDisabled(true);
    m_picture->setVisible(false);

    // OK and Cancel share one spot, and the click handlers show at most one of them at a time.
    m_ok = new ImageItem(":/icon/btn3", ":/icon/btn3_press", QString(), this);
    m_ok->setPos(70, 360);
    m_ok->setFont(18, false);
    m_ok->setText(tr("OK"));
    m_ok->setVisible(false);

    m_cancel = new ImageItem(":/icon/btn4", ":/icon/btn4_press", QString(), this);
    m_cancel->setPos(70, 360);
    m_cancel->setFont(18, false);
    m_cancel->setText(tr("Cancel"));
    m_cancel->setVisible(false);
}

void FilamentChangeWidget::connectItems()
{
    // Every tappable item goes to one dispatcher; plus and minus also report press and release for
    // the auto-repeat.
    QList<BaseItem*> clickable = {m_cancel, m_ok, m_customLink, m_plus, m_minus};
    for (ImageItem* button : m_materialButtons)
        clickable << button;
    for (BaseItem* item : clickable)
        connect(item, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
    for (ImageItem* button : {m_plus, m_minus}) {
        connect(button, SIGNAL(mousePressed(QPoint)), this, SLOT(slot_buttonPress(QPoint)));
        connect(button, SIGNAL(mouseReleased(QPoint)), this, SLOT(slot_buttonReleased(QPoint)));
    }
}

// A name the materials table knows gives its nozzle temperature. The custom path's cleared name,
// or any unknown name, falls back to m_customTemp.
int FilamentChangeWidget::materialTemperature(const QString& material) const
{
    int celsius = 0;
    return materialNozzleTemperature(material, &celsius) ? celsius : m_customTemp;
}

// Passing true swaps the material grid for the progress view: status, instruction, Cancel and
// temperature line.
void FilamentChangeWidget::setChoosing(bool hide)
{
    m_customLink->setVisible(!hide);
    for (ImageItem* button : m_materialButtons)
        button->setVisible(!hide);
    m_status->setVisible(hide);
    m_instruction->setVisible(hide);
    m_cancel->setVisible(hide);
    m_temperatureLine->setVisible(hide);
}

// Refuses only while a job prints. Idle and paused both pass, paused being the in-print change.
bool FilamentChangeWidget::refusedWhileJobRuns()
{
    Printer* p = printer();
    if (p->isIdle() || p->isPaused())
        return false;
    qmsdk::Singleton<PopupManager>::instance()->popupToMainWindow(POPUP_MESSAGE, tr("Warning"),
                                                                  tr("printer is printing, please pause"));
    return true;
}

void FilamentChangeWidget::slot_buttonClicked()
{
    QObject* from = sender();
    // A sender that is not a material button casts to null or is not in the list, so indexOf gives
    // -1.
    const int index = m_materialButtons.indexOf(qobject_cast<ImageItem*>(from));
    if (index >= 0) {
        if (refusedWhileJobRuns())
            return;
        m_material = m_materialButtons.at(index)->text();
        // A refused heat leaves the grid on screen, so another material can be chosen.
        if (!startHeating())
            return;
        m_status->setText(m_material);
        setChoosing(true);
    } else if (from == m_customLink) {
        // Cleared so materialTemperature uses m_customTemp. The stepper and OK take the place of
        // Cancel and the temperature line.
        m_material.clear();
        m_status->setText(tr("Custom Filament"));
        m_instruction->setText(tr("Please set the extruder temperature") + QString("(%1C)").arg(degreeSign()));
        setChoosing(true);
        for (BaseItem* item : {static_cast<BaseItem*>(m_minus), static_cast<BaseItem*>(m_value),
                               static_cast<BaseItem*>(m_plus), static_cast<BaseItem*>(m_ok)})
            item->setVisible(true);
        m_temperatureLine->setVisible(false);
        m_cancel->setVisible(false);
    } else if (from == m_minus) {
        stepCustom(false);
    } else if (from == m_plus) {
        stepCustom(true);
    } else if (from == m_ok) {
        if (refusedWhileJobRuns())
            return;
        {
            Config* cfg = config();
            std::lock_guard<std::recursive_mutex> lock(cfg->mutex());
            // Saved before heating, so the chosen value is kept, and is the start value next time,
            // even when heating is refused.
            cfg->CustomTemp = QString::number(m_customTemp);
            cfg->saveFilament();
        }
        if (!startHeating())
            return;
        for (BaseItem* item : {static_cast<BaseItem*>(m_ok), static_cast<BaseItem*>(m_minus),
                               static_cast<BaseItem*>(m_value), static_cast<BaseItem*>(m_plus)})
            item->setVisible(false);
        m_cancel->setVisible(true);
        m_temperatureLine->setVisible(true);
    } else if (from == m_cancel) {
        finishByButton();
    }
}

void FilamentChangeWidget::stepCustom(bool up)
{
    // The bound is tested before the step: 0..320 for multiples of 5.
    if (up && m_customTemp < kLimit)
        m_customTemp += kStep;
    else if (!up && m_customTemp > 0)
        m_customTemp -= kStep;
    // The label is redrawn after every step, held repeats included.
    m_value->setText(QString::number(m_customTemp));
}

void FilamentChangeWidget::slot_buttonPress(QPoint)
{
    QObject* from = sender();
    if (from != m_plus && from != m_minus)
        return;
    // The direction is remembered for the repeat timer. Restarting the timer means the first
    // repeat comes a full 200 ms after the press.
    m_up = from == m_plus;
    m_repeatTimer->stop();
    m_repeatTimer->start(kRepeatMs);
}

void FilamentChangeWidget::slot_buttonReleased(QPoint)
{
    m_repeatTimer->stop();
    m_value->setText(QString::number(m_customTemp));
}

void FilamentChangeWidget::slot_timeOut()
{
    stepCustom(m_up);
}

bool FilamentChangeWidget::startHeating()
{
    Printer* p = printer();
    // The target wanted before this call replaces m_savedTarget only once the new target is
    // accepted. For example, a paused job's 210 stays saved while the nozzle heats to 230.
    const int saved = p->wantedTarget(kExtruder);
    const int target = materialTemperature(m_material);
    p->heatingDo(kExtruder, target);
    // Refused (a reading in doubt, a fault): the nozzle gets no target, so
    // no report will ever show it reached; the screen does not wait for it.
    if (p->wantedTarget(kExtruder) != target)
        return false;
    m_savedTarget = saved;
    m_heatTarget = target;
    m_picture->setVisible(true);
    // UniqueConnection keeps a single connection however often heating starts; startExtrude and
    // finishByButton cut it.
    connect(p, SIGNAL(sig_printerTemperatureChanged(TemperatureModule, int, int)), this,
            SLOT(slot_printerTemperatureChanged(TemperatureModule, int, int)), Qt::UniqueConnection);
    const int current = p->currentTemperature(kExtruder);
    m_instruction->setText(m_mode == 0 ? tr("When the print head is heating, please feed the filament into the "
                                            "print head's feed wheel as shown in the figure")
                                       : tr("Heating"));
    m_temperatureLine->setText(temperaturePair(current, m_heatTarget));
    return true;
}

void FilamentChangeWidget::slot_printerTemperatureChanged(TemperatureModule type, int temp, int target)
{
    // Only nozzle reports count, and only one carrying this screen's target, so a report still
    // carrying an older target cannot start the feed. With m_heatTarget 230, a report of temp 231
    // and target 230 starts it.
    if (type != kExtruder)
        return;
    // Equality is enough here (the cleaning screen wants the nozzle above).
    if (target > 0 && temp >= target && target == m_heatTarget)
        startExtrude();
    // Still updated after the feed starts, though startExtrude has hidden the line by then.
    m_temperatureLine->setText(temperaturePair(temp, target));
}

void FilamentChangeWidget::startExtrude()
{
    Printer* p = printer();
    // Reset so that this feed's completion answer is accepted.
    m_finished = false;
    // Cut first, so later reports at the target cannot start a second feed.
    disconnect(p, SIGNAL(sig_printerTemperatureChanged(TemperatureModule, int, int)), this,
               SLOT(slot_printerTemperatureChanged(TemperatureModule, int, int)));
    if (refusedWhileJobRuns()) {
        // A job took the machine while the nozzle heated: nothing is fed.
        m_finished = true;
        m_instruction->setText(tr("Filament Loading has been canceled"));
        m_temperatureLine->setVisible(false);
        m_cancel->setVisible(false);
        return;
    }
    int length;
    if (m_mode == 0) {
        m_instruction->setText(tr("The nozzle is heated and the filament is being fed"));
        length = kLoadLength;
    } else {
        m_picture->setPixmaps(":/icon/extruderUnload2", QString(), QString());
        m_instruction->setText(tr("After the nozzle is heated, press the nozzle platen, squeeze the filament "
                                  "downward, and then quickly pull it out from the nozzle"));
        length = kUnloadLength;
    }
    m_temperatureLine->setVisible(false);
    // From here on the button ends the feed rather than the heating; finishByButton tells the two
    // apart by the temperature line.
    m_cancel->setText(tr("Done"));
    p->sendHcCmd("M108 T0");
    // G92 E0 zeroes the extruder position, so the following G1 E move feeds exactly the mode's
    // length. At F300 (mm per minute), the 300 mm load takes about a minute.
    p->sendHcCmd("G92 E0");
    p->sendHcCmd("G1 E" + QString::number(length) + " F300");
    p->setMovingFlags(true);
    connect(p, &Printer::sig_boardStill, this, &FilamentChangeWidget::slot_checkEMoving, Qt::UniqueConnection);
    // The ticket names this request; slot_checkEMoving ignores answers that carry any other
    // ticket.
    m_feedTicket = p->askBoardStill();
}

void FilamentChangeWidget::slot_checkEMoving(quint64 ticket, bool still)
{
    // Not still: a stop (Done, a job's abort) or the link's end came first;
    // what stopped the feed ends the screen's wait itself.
    if (ticket == 0 || ticket != m_feedTicket || !still || m_finished)
        return;
    // Cleared, so a repeated answer with the same ticket now fails the check above.
    m_feedTicket = 0;
    Printer* p = printer();
    p->setMovingFlags(false);
    disconnect(p, &Printer::sig_boardStill, this, &FilamentChangeWidget::slot_checkEMoving);
    m_instruction->setText(tr("Complete"));
    // Only an idle machine cools and reports ready. Under a pause the target stays for the
    // destructor to return to the job.
    if (p->isIdle()) {
        p->heatingDo(kExtruder, 0);
        reportReady();
    }
    m_cancel->setVisible(false);
}

void FilamentChangeWidget::finishByButton()
{
    Printer* p = printer();
    // Set first, so a still-answer arriving after this is ignored.
    m_finished = true;
    disconnect(p, SIGNAL(sig_printerTemperatureChanged(TemperatureModule, int, int)), this,
               SLOT(slot_printerTemperatureChanged(TemperatureModule, int, int)));
    m_cancel->setVisible(false);
    // startExtrude hides the line, so a visible line means the nozzle was still heating and no
    // feed had begun.
    if (m_temperatureLine->isVisible()) {
        m_instruction->setText(tr("Filament Loading has been canceled"));
        m_temperatureLine->setVisible(false);
    } else {
        m_instruction->setText(tr("Complete"));
    }
    // The stop ends a feed in progress; a running job is never stopped from
    // here (the screen is only reachable idle or paused, but a job may have
    // started since).
    if (p->isIdle() || p->isPaused())
        p->stopPrint();
    if (p->isIdle()) {
        // M104 S0 T0 sets the nozzle target to 0 on the idle machine.
        p->sendHcCmd("M104 S0 T0");
        reportReady();
    }
}

// Called by the destructor, by the feed's completion and by the Done button, each only when the
// printer is idle.
void FilamentChangeWidget::reportReady()
{
    Printer* p = printer();
    p->setMotionMode(0);
    p->reportQMCloudStatus("ready", "", "");
}
