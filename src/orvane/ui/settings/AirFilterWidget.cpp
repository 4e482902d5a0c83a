// Air filter screen: the after-print switch (Config AirFilter), the manual
// run ("M651" on, "M652" off, both paced by the board's ready line) and its
// one-second countdown.
#include "AirFilterWidget.h"

#include <QTimer>

#include "Config.h"
#include "ImageItem.h"
#include "Printer.h"
#include "ReplyFields.h"
#include "TextItem.h"
#include "Utils.h"
#include "WrappedTextItem.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace {
// The on and off codes go through sendHcCmd. The off code is sent on Cancel, at the end of the
// countdown and from the destructor, whether or not a run is going.
const char* const kFilterOn = "M651";
const char* const kFilterOff = "M652";

Printer* printer() { return qmsdk::Singleton<Printer>::instance(); }

// Every caption is a 48-pixel row at font size 18. The caller picks its width and position, and
// the item hangs under parent in the graphics item tree.
TextItem* addText(const QString& text, int width, int x, int y, QGraphicsItem* parent)
{
    TextItem* item = new TextItem(text, parent);
    item->setSize(width, 48);
    item->setFont(18, false);
    item->setAlignment(0x81);
    item->setPos(x, y);
    return item;
}

// Help text wraps inside a 400 by 180 box, in the grey shared by both columns.
WrappedTextItem* addHelp(const QString& text, int x, int y, QGraphicsItem* parent)
{
    WrappedTextItem* item = new WrappedTextItem(400, 180, text, parent);
    item->setFontSize(18, false);
    item->setColor(QColor(141, 161, 192));
    item->setAlignment(0x21);
    item->setPos(x, y);
    return item;
}

QString switchFace(bool on)
{
    return on ? QStringLiteral(":/icon/switch_on") : QStringLiteral(":/icon/switch_off");
}
} // namespace

// The switch starts from the stored AirFilter value. The countdown starts full, and no timer
// exists until the first manual run.
AirFilterWidget::AirFilterWidget(QGraphicsItem* parent)
    : BaseWidget(WIDGET_AIR_FILTER, tr("Air Filter"), parent),
      m_afterPrint(qmsdk::Singleton<Config>::instance()->AirFilter), m_seconds(RUN_SECONDS), m_timer(nullptr)
{
    addText(tr("Air Filter"), 340, 30, 100, this);
    m_switch = new ImageItem(switchFace(m_afterPrint), QString(), QString(), this);
    m_switch->setPos(400, 85);
    addHelp(tr("Open the air filter button, and the filter will be turned on after printing"), 30, 170, this);

    ImageItem* separator = new ImageItem(QStringLiteral(":/icon/line"), QString(), QString(), this);
    separator->setPos(511, 100);
    separator->setPressDisabled(true);

    addText(tr("Manual Filtering"), 480, 542, 100, this);
    m_manualHelp = addHelp(
        tr("Click the Filter button to manually start the filter, and the filter will stop automatically after "
           "completion"),
        542, 170, this);
    // The "Filter" caption is itself the button. Pressing is enabled on it so its clicked()
    // reaches slot_buttonClicked.
    m_filter = addText(tr("Filter"), 160, 676, 350, this);
    m_filter->setColor(QColor(42, 138, 255));
    m_filter->setPressDisabled(false);
    // The underline is stretched to the pixel width of the caption at size 18. It is never
    // narrower than one pixel, so an empty caption still gives a drawable line.
    m_filterLine = new ImageItem(QPixmap(QStringLiteral(":/icon/list_line_press"))
                                     .scaled(std::max(1, textPixelWidth(m_filter->text(), 18)), 2),
                                 QPixmap(), QPixmap(), this);
    m_filterLine->setPos(676, 390);
    m_filterLine->setPressDisabled(true);

    // These two texts and Cancel share the right column with the help and the Filter button.
    // showRunning shows exactly one of the two groups.
    m_running = addText(tr("Filtering..."), 480, 542, 200, this);
    m_remaining = addText(QString(), 480, 542, 250, this);
    m_cancel = new ImageItem(QStringLiteral(":/icon/btn4"), QStringLiteral(":/icon/btn4_press"), QString(), this);
    m_cancel->setFont(18, false);
    m_cancel->setText(tr("Cancel"));
    m_cancel->setPos(670, 340);

    showRunning(false);
    // A run started elsewhere (field 3 of the fan text is the filter's
    // state): the running view, without a countdown of this screen's own.
    if (replyField(printer()->fanStatus(), 3).toInt() == 1) {
        showRunning(true);
        m_remaining->setVisible(false);
    }

    // All three controls share one slot, which tells them apart by sender().
    connect(m_switch, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
    connect(m_cancel, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
    connect(m_filter, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "Construct AirFilterWidget");
}

AirFilterWidget::~AirFilterWidget()
{
    printer()->sendHcCmd(QLatin1String(kFilterOff));
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "Deconstruct AirFilterWidget");
}

QString AirFilterWidget::countdownText(int seconds)
{
    // Minutes are shown modulo 60: the run lasts five.
    return formatMinutesSeconds(seconds % 3600);
}

// Running is read from Cancel's visibility, so it follows showRunning. That includes a run found
// at start-up, which has no countdown.
bool AirFilterWidget::isRunning() const { return m_cancel->isVisible(); }

void AirFilterWidget::showRunning(bool running)
{
    m_manualHelp->setVisible(!running);
    m_filter->setVisible(!running);
    m_filterLine->setVisible(!running);
    m_running->setVisible(running);
    m_remaining->setVisible(running);
    m_cancel->setVisible(running);
}

void AirFilterWidget::slot_buttonClicked()
{
    QObject* from = sender();
    // Cancel stops the countdown but leaves m_seconds where it was, since the next run resets it.
    // m_timer is still null if the running view came from a run started elsewhere.
    if (from == m_cancel) {
        showRunning(false);
        if (m_timer)
            m_timer->stop();
        printer()->sendHcCmd(QLatin1String(kFilterOff));
    } else if (from == m_switch) {
        // The switch is only stored, with nothing sent to the board. The assignment and the save
        // happen together under the config lock, which is released when the branch ends.
        m_afterPrint = !m_afterPrint;
        m_switch->setPixmaps(switchFace(m_afterPrint), QString(), QString());
        Config* cfg = qmsdk::Singleton<Config>::instance();
        std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
        cfg->AirFilter = m_afterPrint;
        cfg->savePrinter();
    } else if (from == m_filter) {
        startManualRun();
    }
}

// The Filter button is hidden while a run shows, so a run cannot be restarted over itself. The
// timer is made once and reused, and start(1000) restarts it.
void AirFilterWidget::startManualRun()
{
    showRunning(true);
    printer()->sendHcCmd(QLatin1String(kFilterOn));
    m_seconds = RUN_SECONDS;
    if (!m_timer) {
        m_timer = new QTimer(this);
        connect(m_timer, SIGNAL(timeout()), this, SLOT(slot_timeOut()));
    }
    m_timer->start(1000);
    // The full time shows at once because the first tick comes only a second later.
    m_remaining->setText(tr("remain Time:") + countdownText(RUN_SECONDS));
}

void AirFilterWidget::slot_timeOut()
{
    // Each tick shows the count and then lowers it. Starting from 300, the tick that shows 1
    // brings m_seconds to 0, which stops the timer, sends the off code and returns to the idle
    // view. That makes 300 ticks.
    m_remaining->setText(tr("remain Time:") + countdownText(m_seconds));
    --m_seconds;
    if (m_seconds <= 0) {
        m_timer->stop();
        printer()->sendHcCmd(QLatin1String(kFilterOff));
        showRunning(false);
    }
}
