// Auto-levelling run screen (see LevelPatternWidget.h).
//
// The printer stays busy (status 10, motion mode 2, cloud "busy") from Start
// until the run has ended, not only while homing: a LAN or cloud job must not
// start while the probe is still moving the head. The job reports its end
// twice (when the routine returns and when its thread finishes); the screen
// acts on the first report only.
#include "LevelPatternWidget.h"

#include <QPainter>
#include <QStringList>

#include "Config.h"
#include "ImageItem.h"
#include "LanguageLocale.h"
#include "LevelCompensation.h"
#include "PrintWork.h"
#include "Printer.h"
#include "TextItem.h"
#include "Utils.h"
#include "WrappedTextItem.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace {

Printer* printer() { return qmsdk::Singleton<Printer>::instance(); }
// Numbers as the operator's language writes them.
QLocale numbers() { return languageLocale(); }
qmsdk::Log* logger() { return qmsdk::Log::instance(); }

const int kPoints = 25;
// The result message after a run that did not end well stands below the
// counter's row ("5 / 25", which stays), aligned to its top: however many
// lines a language needs, it grows downwards, never into the counter, and
// ends above the tool bar that comes back.
const QRect kResultBox(100, 180, 824, 330);
// How long the GUI thread waits for a stopped run's thread to end: the
// routine sees the abort within about a second.
const unsigned long kJobEndWaitMs = 5000;
// Marker positions in the platform picture, in probing order: a serpentine
// over 5 x 5 points, 70 pixels apart, from the top right corner.
const char* const kMarkers[kPoints] = {
    "310,30",   "240,30",   "170,30",   "100,30",   "30,30",   "30,100",  "100, 100", "170, 100", "240, 100",
    "310, 100", "310, 170", "240, 170", "170,170",  "100,170", "30,170",  "30,240",   "100,240",  "170,240",
    "240,240",  "310,240",  "310,310",  "240,310",  "170,310", "100,310", "30,310"};

TextItem* text(const QString& content, int x, int y, int w, int size, QGraphicsItem* parent)
{
    auto* item = new TextItem(content, parent);
    item->setPos(x, y);
    item->setSize(w, 48);
    item->setFont(size, false);
    item->setAlignment(0x81);
    item->setPressDisabled(true);
    return item;
}

} // namespace

// ------------------------------------------------------------ AutoLevelItem

AutoLevelItem::AutoLevelItem(int kind, QGraphicsItem* parent)
    : QObject(nullptr), QGraphicsItem(parent), m_kind(kind), m_picture(QStringLiteral(":/icon/calibration_12"))
{
    for (int i = 0; i < kPoints; ++i) {
        auto* marker = new ImageItem(":/icon/calibration_h", "", "", this);
        const QStringList xy = pointPosition(i).split(QLatin1Char(','));
        marker->setPos(xy.first().trimmed().toInt(), xy.last().trimmed().toInt());
        marker->setPressDisabled(true);
        marker->setVisible(i == 0);
        m_markers.append(marker);
    }
}

void AutoLevelItem::setPixmap(const QString& path)
{
    prepareGeometryChange();
    m_picture = QPixmap(path);
    update();
}

QString AutoLevelItem::pointPosition(int index)
{
    return index >= 0 && index < kPoints ? QString::fromLatin1(kMarkers[index]) : QString();
}

void AutoLevelItem::showPoint(int index)
{
    if (index >= 0 && index < kPoints)
        m_markers[index]->setVisible(true);
}

bool AutoLevelItem::pointShown(int index) const
{
    return index >= 0 && index < kPoints && m_markers[index]->isVisible();
}

QRectF AutoLevelItem::boundingRect() const { return QRectF(0, 0, m_picture.width(), m_picture.height()); }

void AutoLevelItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->drawPixmap(0, 0, m_picture);
}

// ------------------------------------------------------- LevelPatternWidget

LevelPatternWidget::LevelPatternWidget(const QString& data, QGraphicsItem* parent)
    : BaseWidget(WIDGET_LEVEL_PATTERN, tr("Auto Level"), parent), m_data(data)
{
    m_instruction = new WrappedTextItem(824, 100,
                                        tr("Clean the platform and ensure that there are no foreign bodies on the "
                                           "platform. Ensure that the sensor has no foreign bodies"),
                                        this);
    m_instruction->setPos(100, 150);
    m_instruction->setFontSize(18, false);
    m_instruction->setAlignment(0x84);
    m_counter = text(QStringLiteral("1"), 70, 120, 40, 18, this);
    m_counter->setColor(QColor(42, 138, 255));
    m_total = text(tr("/  25"), 110, 120, 60, 18, this);
    m_valueLabel = text(tr("Face value: "), 70, 180, 200, 18, this);
    m_value = text(numbers().toString(0.0, 'f', 2) + QStringLiteral(" mm"), 270, 180, 200, 22, this);
    m_value->setColor(QColor(139, 48, 64));
    m_startButton = new ImageItem(":/icon/btn3", ":/icon/btn3_press", "", this);
    m_startButton->setPos(430, 280);
    m_startButton->setText(tr("Start"));
    m_startButton->setFont(18, false);
    m_grid = new AutoLevelItem(1, this);
    m_grid->setPixmap(QStringLiteral(":/icon/calibration_25"));
    m_grid->setPos(600, 95);

    connect(m_startButton, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
    setRunningView(false);
    // A hung or restarted board ends the run (its routine sees the abort the
    // verdict raised): nothing is stored, the screen goes.
    leaveOnBoardLoss();
    printer()->setMotionMode(2);
    printer()->reportQMCloudStatus(QStringLiteral("busy"), QString(), QString());
    logger()->print(1, "Construct LevelPatternWidget");
}

LevelPatternWidget::~LevelPatternWidget()
{
    logger()->print(1, "Deconstruct LevelPatternWidget");
    Printer* p = printer();
    // A job that has taken the printer after the run ended is not ours to stop.
    if (p->isIdle() || p->isCalibrating()) {
        p->sendCmd(QStringLiteral("M112"));
        p->setStatus(1);
        p->setMotionMode(0);
        p->reportQMCloudStatus(QStringLiteral("ready"), QString(), QString());
    }
    if (m_job) {
        p->abortPrint();
        endJob();
    }
}

void LevelPatternWidget::setRunningView(bool running)
{
    m_startButton->setVisible(!running);
    m_instruction->setVisible(!running);
    m_counter->setVisible(running);
    m_total->setVisible(running);
    m_grid->setVisible(running);
    m_valueLabel->setVisible(running);
    m_value->setVisible(running);
}

void LevelPatternWidget::slot_buttonClicked()
{
    if (sender() != m_startButton)
        return;
    setRunningView(true);
    setToolBarVisible(false);
    slot_returnHome();
}

void LevelPatternWidget::slot_returnHome()
{
    m_stop = false;
    Printer* p = printer();
    p->setStatus(10);
    p->setMotionMode(2);
    p->reportQMCloudStatus(QStringLiteral("busy"), QString(), QString());
    // The probe starts only once this very G28 has been sent and executed:
    // a "not homing" report from while it still waited for the ready line
    // is no end of homing.
    connect(p, SIGNAL(sig_ownHomingDone(quint64, bool)), this, SLOT(slot_homingDone(quint64, bool)),
            Qt::UniqueConnection);
    m_homing = p->homeAndReport();
    p->setMovingFlags(true);
}

void LevelPatternWidget::slot_homingDone(quint64 ticket, bool done)
{
    if (ticket != m_homing)
        return;
    Printer* p = printer();
    if (!done) {
        if (!m_stop)
            homingNotDone();
        return;
    }
    p->setMovingFlags(false);
    disconnect(p, SIGNAL(sig_ownHomingDone(quint64, bool)), this, SLOT(slot_homingDone(quint64, bool)));
    if (!m_stop)
        startLevelWork();
}

// The run's homing was not confirmed (each G28 met a loss, or a stop dropped
// it): nothing is probed, the run ends, the printer is free and the screen
// says why, rather than stand at 1/25 for good. A verdict that stopped it
// takes the screen away (leaveOnBoardLoss).
void LevelPatternWidget::homingNotDone()
{
    Printer* p = printer();
    disconnect(p, SIGNAL(sig_ownHomingDone(quint64, bool)), this, SLOT(slot_homingDone(quint64, bool)));
    logger()->print(2, "level run ends: its homing was not confirmed");
    m_resultShown = true;
    p->setMovingFlags(false);
    p->heatingDo(0, 0);
    p->heatingDo(2, 0);
    p->setStatus(1);
    p->setMotionMode(0);
    p->reportQMCloudStatus(QStringLiteral("ready"), QString(), QString());
    setToolBarVisible(true);
    m_grid->setVisible(false);
    m_counter->setVisible(false);
    m_total->setVisible(false);
    m_valueLabel->setVisible(false);
    m_value->setVisible(false);
    m_startButton->setVisible(false);
    m_instruction->setVisible(true);
    m_instruction->setText(tr("The axes could not be homed: the motion board did not confirm its homing. The work "
                              "was ended and the heaters switched off."));
}

void LevelPatternWidget::startLevelWork()
{
    if (m_job || m_stop)
        return;
    m_resultShown = false;
    m_job = new PrintWork(printer(), QString());
    // The thread object goes by itself once the thread has ended, also when
    // the screen has stopped waiting for it.
    m_thread = new QThread;
    connect(m_thread, SIGNAL(finished()), m_thread, SLOT(deleteLater()));
    m_job->moveToThread(m_thread);
    m_job->setLevelValue(0);
    connect(printer(), SIGNAL(sig_printAutoLevel(int, float)), this, SLOT(slot_printAutoLevelComplete(int, float)));
    connect(m_job, SIGNAL(sig_printWorkDelete(int, QString)), this, SLOT(slot_printWorkDelete(int, QString)));
    connect(m_thread, SIGNAL(started()), m_job, SLOT(slot_autoLevel()));
    connect(m_thread, SIGNAL(finished()), m_job, SLOT(slot_deleteLater()));
    m_thread->start(QThread::InheritPriority);
}

void LevelPatternWidget::slot_printAutoLevelComplete(int point, float zPos)
{
    if (point < 0 || point >= kPoints)
        return;
    m_grid->showPoint(point);
    const QLocale locale = numbers();
    m_value->setText(locale.toString(double(zPos), 'f', 2));
    m_counter->setText(locale.toString(point + 1));
}

QString LevelPatternWidget::beyondReachText(int point, float value, bool gridShown)
{
    const QLocale locale = numbers();
    const QString height = locale.toString(double(value), 'f', 2);
    const QString limit = QString::fromUtf8("\u00b1") + locale.toString(double(level::kReach));
    const QStringList xy = levelPointPosition(unsigned(point)).split(QLatin1Char(','));
    if (gridShown || point < 0 || xy.size() != 2)
        return tr("Point %1 is %2 mm off the platform centre's height, beyond the %3 mm leveling can correct. "
                  "Earlier data is kept.")
            .arg(locale.toString(point + 1), height, limit);
    return tr("At X %1 mm, Y %2 mm the platform is %3 mm off the centre's height; leveling corrects %4 mm. "
              "Earlier data is kept.")
        .arg(locale.toString(xy[0].toDouble()), locale.toString(xy[1].toDouble()), height, limit);
}

void LevelPatternWidget::endJob()
{
    if (!m_job)
        return;
    m_job->deleteLater();
    m_job = nullptr;
    QThread* thread = m_thread;
    m_thread = nullptr;
    thread->quit();
    // Never a wait without end on the GUI thread: a run that has not ended
    // by then finishes on its own, and its thread object goes with it.
    if (!thread->wait(kJobEndWaitMs))
        logger()->print(1, "level run still ending: not waited for");
}

void LevelPatternWidget::slot_printWorkDelete(int value, QString)
{
    if (m_resultShown)
        return;
    m_resultShown = true;
    if (m_stop) {
        BaseWidget::goBack();
        return;
    }
    endJob();
    // The operation is over: the printer is free again.
    Printer* p = printer();
    p->setStatus(1);
    p->setMotionMode(0);
    p->reportQMCloudStatus(QStringLiteral("ready"), QString(), QString());
    setToolBarVisible(true);
    if (value == 0) {
        {
            Config* cfg = qmsdk::Singleton<Config>::instance();
            std::lock_guard<std::recursive_mutex> lock(cfg->mutex());
            cfg->LevelEn = true;
            cfg->saveAutoLevel();
        }
        m_instruction->setVisible(true);
        m_instruction->setPos(70, 230);
        m_instruction->setAlignment(0x81);
        m_instruction->setText(tr("Auto leveling Complete!"));
    } else if (value == -2) {
        m_grid->setVisible(false);
        m_valueLabel->setVisible(false);
        m_value->setVisible(false);
        m_startButton->setVisible(false);
        m_instruction->setVisible(true);
        m_instruction->setPos(kResultBox.topLeft());
        m_instruction->setSize(kResultBox.width(), kResultBox.height());
        m_instruction->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
        // A bed warped beyond the compensation's reach is no fault of the
        // sensor: the operator is told where and by how much. The run has
        // ended: the point the hub holds is this run's.
        int point = -1;
        float value = 0.0f;
        if (printer()->levelPointBeyondReach(&point, &value))
            m_instruction->setText(beyondReachText(point, value, m_grid->isVisible()));
        else
            m_instruction->setText(tr("The leveling data is abnormal. Check the sensor and try again"));
    }
}

void LevelPatternWidget::slot_backClicked() { goBack(); }

void LevelPatternWidget::goBack()
{
    Printer* p = printer();
    p->abortPrint();
    // A homing report that comes after this starts nothing.
    m_stop = true;
    disconnect(p, SIGNAL(sig_ownHomingDone(quint64, bool)), this, SLOT(slot_homingDone(quint64, bool)));
    if (m_job) {
        // The routine sees the abort at its next poll; the screen leaves when
        // the job reports its end.
        m_job->stopPrint();
        return;
    }
    p->setStatus(1);
    BaseWidget::goBack();
}
