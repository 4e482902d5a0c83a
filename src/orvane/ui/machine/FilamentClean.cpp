// The nozzle cleaning screen (see FilamentClean.h).
#include "FilamentClean.h"

#include <QTimer>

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

// Every step of the screen talks to the one Printer the singleton holds.
Printer* printer() { return qmsdk::Singleton<Printer>::instance(); }

PopupManager* popups() { return qmsdk::Singleton<PopupManager>::instance(); }

// The nozzle heater this screen drives: heatingDo targets it, and temperature reports from any
// other module are dropped.
const int kExtruder = 0;
// Purge target for a material name the table does not hold, such as one a popup offers beyond it.
const int kDefaultTemperature = 220;

} // namespace

FilamentClean::FilamentClean(QGraphicsItem* parent) : BaseWidget(WIDGET_FILAMENT_CLEAN, tr("Clean"), parent)
{
    initItems();
    connectItems();
    // A board loss takes the screen away, as on the other operator-work screens.
    leaveOnBoardLoss();
}

FilamentClean::~FilamentClean()
{
    // A job that started meanwhile owns the heater and the motion.
    Printer* p = printer();
    // Only on an idle printer does leaving switch the nozzle off and call stopPrint, so a purge
    // left running ends while a job that has since taken the machine is not touched.
    if (p->isIdle()) {
        p->heatingDo(kExtruder, 0);
        p->stopPrint();
    }
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "DisConstruct FilamentClean");
}

int FilamentClean::cleaningTemperature(const QString& material)
{
    // celsius is written only on a hit: "PC" gives 260, while a name the table lacks returns the
    // 220 default.
    int celsius = 0;
    return materialNozzleTemperature(material, &celsius) ? celsius : kDefaultTemperature;
}

void FilamentClean::setTickInterval(int ms)
{
    // Only the period changes: a purge still counts 300 ticks, so a 10 ms tick ends the countdown
    // in about three seconds.
    m_tick->setInterval(ms);
}

// Every item of all three stages is built here. The status, countdown and Clean items start
// hidden, and later steps swap visibility and move items rather than build new ones.
void FilamentClean::initItems()
{
    m_intro = new WrappedTextItem(this);
    m_intro->setPos(70, 100);
    m_intro->setSize(924, 190);
    m_intro->setFontSize(18, false);
    m_intro->setAlignment(0x21);
    m_intro->setText(tr("When switching different materials, please be sure to fully clean the residual silk "
                        "material inside the nozzle;The material with higher temperature is used for cleaning. "
                        "For example, the printed material was PC before, but PLA needs to be printed now, the "
                        "material PC with higher temperature is selected for cleaning."));

    m_label = new WrappedTextItem(this);
    m_label->setPos(160, 330);
    m_label->setSize(200, 36);
    m_label->setFontSize(18, false);
    m_label->setColor(QColor(142, 162, 191));
    m_label->setAlignment(0x82);
    m_label->setText(tr("Filament"));

    // The button starts on PLA, so confirming without a choice purges at 220.
    m_material = new ImageItem(":/icon/btn3", ":/icon/btn3_press", QString(), this);
    m_material->setPos(430, 310);
    m_material->setFont(18, false);
    m_material->setText(QStringLiteral("PLA"));

    m_confirm = new ImageItem(":/icon/filament_ok", ":/icon/filament_ok_press", QString(), this);
    m_confirm->setPos(620, 310);

    m_status = new TextItem(this);
    m_status->setPos(70, 90);
    m_status->setSize(924, 36);
    m_status->setFont(18, false);
    m_status->setColor(QColor(50, 141, 252));
    m_status->setAlignment(0x21);
    m_status->setVisible(false);

    m_countdown = new TextItem(this);
    m_countdown->setPos(70, 310);
    m_countdown->setSize(924, 36);
    m_countdown->setFont(22, false);
    m_countdown->setColor(QColor(239, 79, 107));
    m_countdown->setAlignment(0x84);
    m_countdown->setVisible(false);

    m_clean = new ImageItem(":/icon/btn3", ":/icon/btn3_press", QString(), this);
    m_clean->setPos(430, 320);
    m_clean->setFont(18, false);
    m_clean->setText(tr("Clean"));
    m_clean->setVisible(false);

    m_tick = new QTimer(this);
    m_tick->setInterval(1000);
    // The tick is started only in startPurge; each timeout counts one second off the purge.
    connect(m_tick, SIGNAL(timeout()), this, SLOT(slot_checkEMoving()));
}

void FilamentClean::connectItems()
{
    // All three buttons share one slot, which tells them apart by sender().
    for (ImageItem* button : {m_material, m_confirm, m_clean})
        connect(button, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
}

void FilamentClean::slot_buttonClicked()
{
    QObject* from = sender();
    if (from == m_material) {
        // UniqueConnection keeps a second press from adding a second connection, which would run
        // slot_filament twice for one close.
        connect(popups(), SIGNAL(sig_popupClose(PopupCloseType, int, QString)), this,
                SLOT(slot_filament(PopupCloseType, int, QString)), Qt::UniqueConnection);
        popups()->popupToMainWindow(POPUP_MATERIAL, QString(), QString());
    } else if (from == m_confirm) {
        confirm();
    } else if (from == m_clean) {
        startCleaning();
    }
}

void FilamentClean::slot_filament(PopupCloseType, int, QString filament)
{
    // Disconnected at once, so later popups closing elsewhere do not rename the button.
    disconnect(popups(), SIGNAL(sig_popupClose(PopupCloseType, int, QString)), this,
               SLOT(slot_filament(PopupCloseType, int, QString)));
    // A popup closed without a choice (held away) names no material: the
    // button keeps the one it shows.
    if (!filament.isEmpty())
        m_material->setText(filament);
}

void FilamentClean::confirm()
{
    // Also the way to clean again from the finished screen: whatever the
    // last cleaning left running stops watching here.
    stopWatching();
    m_intro->setPos(70, 160);
    m_intro->setText(tr("Please confirm that the new silk material has been loaded, and manually insert the new "
                        "silk material into the wire feeding wheel;"));
    m_label->setPos(70, 240);
    m_label->setSize(924, 80);
    m_label->setAlignment(0x21);
    m_label->setText(tr("Note: Raw materials have been removed before cleaning, and new silk material has been "
                        "inserted."));
    m_label->setVisible(true);
    m_confirm->setVisible(false);
    m_material->setVisible(false);
    m_clean->setVisible(true);
    m_countdown->setVisible(false);
    m_status->setPos(70, 100);
    m_status->setAlignment(0x21);
    m_status->setText(tr("Current Filament: ") + m_material->text());
    m_status->setVisible(true);
    // The nozzle is switched off at this stage, including after a previous purge, until Clean is
    // pressed.
    printer()->heatingDo(kExtruder, 0);
}

void FilamentClean::startCleaning()
{
    m_label->setVisible(false);
    m_clean->setVisible(false);
    m_countdown->setText(QString());
    m_countdown->setVisible(true);
    m_intro->setPos(70, 130);
    m_intro->setAlignment(0x84);
    m_status->setAlignment(0x84);
    m_intro->setText(tr("Heating nozzle..."));
    heatForMaterial();
    Printer* p = printer();
    p->cancelPreheatTimers();
    // UniqueConnection keeps a repeated start from doubling the reports. heatForMaterial has
    // already set m_heatTarget, so the first report carrying the new target is recognised.
    connect(p, SIGNAL(sig_printerTemperatureChanged(TemperatureModule, int, int)), this,
            SLOT(slot_printerTemperatureChanged(TemperatureModule, int, int)), Qt::UniqueConnection);
}

void FilamentClean::heatForMaterial()
{
    // Set before the heating request, so a report still carrying an older target cannot start the
    // purge.
    m_heatTarget = cleaningTemperature(m_material->text());
    printer()->heatingDo(kExtruder, m_heatTarget);
}

void FilamentClean::slot_printerTemperatureChanged(TemperatureModule type, int temp, int target)
{
    if (type != kExtruder)
        return;
    // Strictly above the target: the nozzle is through its first climb.
    if (temp > target && target > 0 && target == m_heatTarget)
        startPurge();
    // While heating, the line reads current over target, both formatted by temperatureText.
    m_countdown->setText(temperatureText(temp) + "/" + temperatureText(target));
}

void FilamentClean::startPurge()
{
    Printer* p = printer();
    // Disconnected first, so further reports above the target cannot start a second purge.
    disconnect(p, SIGNAL(sig_printerTemperatureChanged(TemperatureModule, int, int)), this,
               SLOT(slot_printerTemperatureChanged(TemperatureModule, int, int)));
    if (!p->isIdle()) {
        // A job has the machine: no purge into it.
        popups()->popupToMainWindow(POPUP_MESSAGE, tr("Warning"), tr("printer is busy"));
        return;
    }
    m_intro->setText(tr("Spinning, remaining silk material cleaning...\n It is estimated that the cleaning will "
                        "stop automatically after 5 minutes of cleaning"));
    p->sendHcCmd("G90");
    p->sendHcCmd("M108 T0");
    p->sendHcCmd("G92 E0");
    // Absolute mode and a zeroed extruder position make E1000 a 1000 mm feed. At F300 mm/min that
    // takes about 200 s, inside the 300 s countdown.
    p->sendHcCmd("G1 E1000 F300");
    // Every purge counts its own five minutes.
    m_remaining = kPurgeSeconds;
    // Called once at once, so "05 : 00" shows without waiting a tick and the count drops to 299.
    slot_checkEMoving();
    m_tick->start();
    p->setMovingFlags(true);
    // Connected before the question goes out, so the reply to the new ticket finds the slot. The
    // ticket replaces any earlier one.
    connect(p, &Printer::sig_boardStill, this, &FilamentClean::slot_motionState, Qt::UniqueConnection);
    m_purgeTicket = p->askBoardStill();
}

void FilamentClean::slot_checkEMoving()
{
    // At zero the countdown only stops the tick and the idle printer's job. The finished view
    // comes from slot_motionState, once the board reports standing still.
    if (m_remaining < 1) {
        m_tick->stop();
        if (printer()->isIdle())
            printer()->stopPrint();
        return;
    }
    // Minutes and seconds, zero-padded: 299 reads "04 : 59", 59 reads "00 : 59".
    m_countdown->setText(QString("%1 : %2")
                             .arg(m_remaining / 60 % 60, 2, 10, QLatin1Char('0'))
                             .arg(m_remaining % 60, 2, 10, QLatin1Char('0')));
    --m_remaining;
}

void FilamentClean::slot_motionState(quint64 ticket, bool still)
{
    // Ticket 0 means no watch is open (stopWatching zeroes it), so stray replies and replies to an
    // older question are ignored.
    if (ticket == 0 || ticket != m_purgeTicket)
        return;
    Printer* p = printer();
    if (!still) {
        // A stop came first (the countdown's own, say): the purge has ended
        // once the board, asked after it, stands still. Asked again a moment
        // later, so that a link that is gone is not asked in a busy loop.
        QTimer::singleShot(200, this, [this, ticket] {
            // A stopWatching or a newer question within the 200 ms changes m_purgeTicket, so this
            // re-ask is skipped.
            if (ticket == m_purgeTicket)
                m_purgeTicket = printer()->askBoardStill();
        });
        return;
    }
    // The watch ends before the idle check, so a job that took over also stops the countdown and
    // the motion reports here.
    stopWatching();
    if (!p->isIdle())
        return; // a job stopped the purge and has the machine: nothing was finished here
    p->setMovingFlags(false);
    p->stopPrint();
    m_countdown->setVisible(false);
    // The confirm button turns into the success picture. Pressing it runs confirm() again, the way
    // to clean once more.
    m_confirm->setPixmaps(":/icon/pop_success", QString(), QString());
    m_confirm->setPos(490, 160);
    m_confirm->setVisible(true);
    m_intro->setPos(70, 210);
    m_intro->setText(tr("Clean finished"));
    p->heatingDo(kExtruder, 0);
}

void FilamentClean::stopWatching()
{
    Printer* p = printer();
    m_tick->stop();
    // Zeroing the ticket voids any reply still on its way and any pending 200 ms re-ask.
    m_purgeTicket = 0;
    disconnect(p, &Printer::sig_boardStill, this, &FilamentClean::slot_motionState);
    disconnect(p, SIGNAL(sig_printerTemperatureChanged(TemperatureModule, int, int)), this,
               SLOT(slot_printerTemperatureChanged(TemperatureModule, int, int)));
}
