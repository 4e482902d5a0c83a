// Z calibration screen (see ManualCalibrationWidget.h). Phases: homing, the
// approach to Z 50, adjusting with the Z buttons, done. Every wait is a
// one-shot subscription to a board report, without time limit; the operator
// can always leave, which stops the board and switches the heaters off.
//
// The printer stays busy (status 10) for the screen's whole life, not only
// while homing: a LAN or cloud job must not start on a machine that is being
// calibrated, nor be stopped by this screen's exit codes afterwards.
#include "ManualCalibrationWidget.h"

#include <QTimer>

#include "Config.h"
#include "ImageItem.h"
#include "PopupManager.h"
#include "Printer.h"
#include "ReplyFields.h"
#include "TextItem.h"
#include "WrappedTextItem.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace {

Printer* printer() { return qmsdk::Singleton<Printer>::instance(); }
qmsdk::Log* logger() { return qmsdk::Log::instance(); }
QString mm(double v) { return QString::number(v, 'f', 2); }

const float kSteps[3] = {0.05f, 0.1f, 0.5f};
const char* const kStepCaptions[3] = {"0.05", "0.1", "0.5"};
// Above this the height cannot be right (the machine is built for 600 mm).
const double kMaxHeight = 607.1;

} // namespace

ManualCalibrationWidget::ManualCalibrationWidget(QGraphicsItem* parent)
    : BaseWidget(WIDGET_MANUAL_CALIBRATION, tr("Z Calibration"), parent)
{
    m_text = new WrappedTextItem(540, 300, tr("The extruder initializes the movement..."), this);
    m_text->setPos(30, 110);
    m_text->setFontSize(18, false);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_stepBackground = new ImageItem(":/bg/Value_bg", "", "", this);
    m_stepBackground->setPos(604, 100);
    m_stepBackground->setPressDisabled(true);
    for (int i = 0; i < 3; ++i) {
        m_stepButton[i] = new ImageItem(i == 0 ? ":/icon/value_h" : ":/icon/value_d", "", "", this);
        m_stepButton[i]->setPos(604 + 130 * i, 100);
        m_stepButton[i]->setText(QString::fromLatin1(kStepCaptions[i]));
        m_stepButton[i]->setFont(18, false);
        connect(m_stepButton[i], SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
    }
    m_zMinus = new ImageItem(":/icon/zMinus", ":/icon/zMinus_press", ":/icon/zMinus_disable", this);
    m_zMinus->setPos(680, 210);
    // Empty until the board has reported where Z is.
    m_zValue = new TextItem(QString(), this);
    m_zValue->setPos(750, 237);
    m_zValue->setSize(120, 48);
    m_zValue->setFont(18, false);
    m_zValue->setAlignment(Qt::AlignCenter);
    m_zValue->setPressDisabled(true);
    m_zPlus = new ImageItem(":/icon/zPlus", ":/icon/zPlus_press", ":/icon/zPlus_disable", this);
    m_zPlus->setPos(860, 210);
    m_finish = new ImageItem(":/icon/btn3", ":/icon/btn3_press", "", this);
    m_finish->setPos(70, 350);
    m_finish->setText(tr("Finish"));
    m_finish->setFont(18, false);

    for (ImageItem* b : {m_zMinus, m_zPlus}) {
        connect(b, SIGNAL(mousePressed(QPoint)), this, SLOT(slot_buttonPress(QPoint)));
        connect(b, SIGNAL(mouseReleased(QPoint)), this, SLOT(slot_buttonReleased(QPoint)));
    }
    connect(m_finish, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
    Printer* p = printer();
    connect(p, SIGNAL(sig_printerxyzCoordinate(QString)), this, SLOT(slot_showCoordinate(QString)));
    setControlsVisible(false);

    p->setStatus(10);
    p->setMotionMode(2);
    p->reportQMCloudStatus(QStringLiteral("busy"), QString(), QString());
    p->sendHcCmd(QStringLiteral("G28"));
    QTimer::singleShot(2000, this, SLOT(slot_retHome()));
    logger()->print(1, "Construct ManualCalibrationWidget");
}

ManualCalibrationWidget::~ManualCalibrationWidget()
{
    Printer* p = printer();
    p->sendCmd(QStringLiteral("M112"));
    p->sendCmd(QStringLiteral("M142"));
    p->sendHcCmd(QStringLiteral("M140 S0"));
    p->sendHcCmd(QStringLiteral("M104 S0 T0"));
    p->setStatus(1);
    p->setMotionMode(0);
    p->reportQMCloudStatus(QStringLiteral("ready"), QString(), QString());
    logger()->print(1, "Destruct ManualCalibrationWidget");
}

float ManualCalibrationWidget::heightFor(float zPos)
{
    // The difference in single precision, the margin added in double: the
    // stored heights of earlier versions were computed so.
    const float diff = 600.0f - zPos;
    return float(double(diff) + 0.2);
}

void ManualCalibrationWidget::setControlsVisible(bool visible)
{
    m_stepBackground->setVisible(visible);
    for (ImageItem* b : m_stepButton)
        b->setVisible(visible);
    m_zMinus->setVisible(visible);
    m_zPlus->setVisible(visible);
    m_zValue->setVisible(visible);
    m_finish->setVisible(visible);
}

void ManualCalibrationWidget::slot_retHome()
{
    connect(printer(), SIGNAL(sig_printerHomingSt(bool)), this, SLOT(slot_motionState(bool)));
}

void ManualCalibrationWidget::slot_motionState(bool homing)
{
    if (homing)
        return;
    Printer* p = printer();
    disconnect(p, SIGNAL(sig_printerHomingSt(bool)), this, SLOT(slot_motionState(bool)));
    p->sendHcCmd(QStringLiteral("G90"));
    p->sendHcCmd(QStringLiteral("G92 Z600"));
    p->sendHcCmd(QStringLiteral("M108 T0"));
    p->sendHcCmd(QStringLiteral("G1 X0 Y0 F4800"));
    p->sendHcCmd(QStringLiteral("G1 Z50 F600"));
    p->setMovingFlags(true);
    // A motion report asked for before the approach reached the board may
    // still be on its way: listen from a poll cycle later.
    QTimer::singleShot(300, this, SLOT(slot_watchApproach()));
}

void ManualCalibrationWidget::slot_watchApproach()
{
    connect(printer(), SIGNAL(sig_PrinterMotionState(bool)), this, SLOT(slot_checkBeginMove(bool)));
}

void ManualCalibrationWidget::slot_checkBeginMove(bool moving)
{
    if (moving)
        return;
    Printer* p = printer();
    p->setMovingFlags(false);
    disconnect(p, SIGNAL(sig_PrinterMotionState(bool)), this, SLOT(slot_checkBeginMove(bool)));
    m_text->setText(tr("Please insert the leveling card between the nozzle and the platform, click Z button, "
                       "slide the leveling card to feel the friction, indicating that the spacing (mm) is "
                       "appropriate, click ok"));
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, SIGNAL(timeout()), this, SLOT(slot_timerOut()));
    m_timerDown = new QTimer(this);
    m_timerDown->setSingleShot(true);
    connect(m_timerDown, SIGNAL(timeout()), this, SLOT(slot_timerDownOut()));
    p->askPosition();
    setControlsVisible(true);
}

void ManualCalibrationWidget::slot_showCoordinate(QString text)
{
    logger()->print(1, "slot_showCoordinate = %s", text.toUtf8().constData());
    m_zPos = replyFieldFloat(text, 8);
    m_havePosition = true;
    m_zValue->setText(mm(double(m_zPos)));
}

void ManualCalibrationWidget::slot_buttonClicked()
{
    QObject* s = sender();
    for (int i = 0; i < 3; ++i) {
        if (s != m_stepButton[i])
            continue;
        m_step = kSteps[i];
        for (int j = 0; j < 3; ++j)
            m_stepButton[j]->setPixmaps(j == i ? ":/icon/value_h" : ":/icon/value_d", "", "");
        return;
    }
    if (s == m_finish)
        finish();
}

void ManualCalibrationWidget::slot_buttonPress(QPoint)
{
    if (!m_havePosition || !m_timer)
        return;
    Printer* p = printer();
    if (sender() == m_zMinus) {
        p->sendCmd(QStringLiteral("M112"));
        p->sendCmd(QStringLiteral("M142"));
        m_timer->stop();
        p->sendHcCmd("G1 Z" + mm(double(m_zPos - m_step)) + " F400");
        const int n = int(m_zPos * 100);
        logger()->print(1, "m_zPos = %f, --%d", double(m_zPos), n);
        // Close to the platform only single steps: no long move from 0.10 down.
        if (n > 10)
            m_timer->start(500);
    } else if (sender() == m_zPlus) {
        p->sendCmd(QStringLiteral("M112"));
        p->sendCmd(QStringLiteral("M142"));
        p->sendHcCmd("G1 Z" + mm(double(m_zPos + m_step)) + " F400");
        m_timerDown->start(500);
    }
}

void ManualCalibrationWidget::slot_timerOut()
{
    m_holdMove = true;
    m_timer->stop();
    // The long move towards the platform runs with the probe on, so the
    // board stops it where the nozzle would touch.
    printer()->sendCmd(QStringLiteral("M141"));
    printer()->sendHcCmd(QStringLiteral("G1 Z0.1 F400"));
}

void ManualCalibrationWidget::slot_timerDownOut()
{
    m_holdMove = true;
    m_timerDown->stop();
    printer()->sendCmd(QStringLiteral("M142"));
    printer()->sendHcCmd(QStringLiteral("G1 Z50 F400"));
    logger()->print(1, "slot_timerDownOut--->G1 Z50 F400");
}

void ManualCalibrationWidget::slot_buttonReleased(QPoint)
{
    if (!m_timer)
        return;
    logger()->print(1, "slot_buttonReleased-------->");
    m_timer->stop();
    m_timerDown->stop();
    Printer* p = printer();
    if (m_holdMove)
        p->sendCmd(QStringLiteral("M112"));
    p->sendCmd(QStringLiteral("M142"));
    p->askPosition();
    m_holdMove = false;
    p->askPosition();
}

void ManualCalibrationWidget::finish()
{
    if (!m_havePosition)
        return;
    Printer* p = printer();
    p->sendHcCmd(QStringLiteral("G90"));
    const float height = heightFor(m_zPos);
    logger()->print(1, "deviationZ = %f, m_zPos = %f", double(height), double(m_zPos));
    if (double(height) >= kMaxHeight) {
        qmsdk::Singleton<PopupManager>::instance()->popupToMainWindow(
            POPUP_MESSAGE, tr("Waring"),
            tr("z axis Printing height:") + mm(double(height)) + tr(" Exceeding maximum limit, please try again"));
        return;
    }
    disconnect(p, SIGNAL(sig_printerxyzCoordinate(QString)), this, SLOT(slot_showCoordinate(QString)));
    setControlsVisible(false);
    const QString zText = mm(double(height));
    Config* cfg = qmsdk::Singleton<Config>::instance();
    {
        std::lock_guard<std::recursive_mutex> lock(cfg->mutex());
        cfg->Z = zText;
        cfg->saveCalibration();
        cfg->LevelEn = false;
        cfg->saveAutoLevel();
    }
    p->setBuildVolume(QStringLiteral("177.5"), QStringLiteral("177.5"), zText);
    p->sendHcCmd("G1 Z" + mm(double(m_zPos + 10)) + " F400");
    p->setMovingFlags(true);
    m_text->setText(tr("Complete, z axis Printing height:") + zText);
}
