// Z calibration screen (see ManualCalibrationWidget.h). Phases: homing, the
// approach to Z 50, adjusting with the Z buttons, done. Every wait is
// without time limit; the operator can always leave, which stops the board
// and switches the heaters off. Where Z stands is taken only from an answer
// asked after the board did the moves sent (the hub's position after
// moves), and each step goes from where the platform was last sent.
//
// The printer stays busy (status 10) for the screen's whole life, not only
// while homing: a LAN or cloud job must not start on a machine that is being
// calibrated, nor be stopped by this screen's exit codes afterwards.
#include "ManualCalibrationWidget.h"

#include <QTimer>

#include <cmath>
#include <utility>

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
    connect(p, &Printer::sig_positionAfterMoves, this, &ManualCalibrationWidget::slot_positionAfterMoves);
    setControlsVisible(false);
    // A hung or restarted board ends the calibration before anything is
    // stored: the screen goes, its end stops the board and the heaters.
    leaveOnBoardLoss();

    p->setStatus(10);
    p->setMotionMode(2);
    p->reportQMCloudStatus(QStringLiteral("busy"), QString(), QString());
    // The approach begins once this very G28 has gone and the board, asked
    // after it, stands still: the poller's "not homing" comes only with a
    // punctual answer (late ones left the screen homing for good).
    connect(p, &Printer::sig_ownHomingDone, this, &ManualCalibrationWidget::slot_homingDone);
    m_homing = p->homeAndReport();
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

void ManualCalibrationWidget::slot_homingDone(quint64 ticket, bool done)
{
    if (ticket != m_homing)
        return;
    Printer* p = printer();
    disconnect(p, &Printer::sig_ownHomingDone, this, &ManualCalibrationWidget::slot_homingDone);
    if (!done) {
        // A homing the board never confirmed: nothing is measured on axes
        // that may not be where the board believes. The screen goes (its end
        // stops the board and the heaters) and says why; a verdict that
        // stopped the homing is the window's to tell.
        logger()->print(2, "Z calibration ends: its homing was not confirmed");
        const int loss = p->boardLoss();
        if (loss == Printer::BoardFine || loss == Printer::BoardLinkLost)
            qmsdk::Singleton<PopupManager>::instance()->popupToMainWindow(
                POPUP_MESSAGE, tr("Error"),
                tr("The axes could not be homed: the motion board did not confirm its homing. The work was ended "
                   "and the heaters switched off."));
        goBack();
        return;
    }
    p->sendHcCmd(QStringLiteral("G90"));
    p->sendHcCmd(QStringLiteral("G92 Z600"));
    p->sendHcCmd(QStringLiteral("M108 T0"));
    p->sendHcCmd(QStringLiteral("G1 X0 Y0 F4800"));
    p->sendHcCmd(QStringLiteral("G1 Z50 F600"));
    // The adjusting begins once the board, asked after these lines, stands
    // still at Z 50: a motion report from before them proves nothing.
    m_zTarget = 50.0f;
    m_targetKnown = true;
    m_approaching = true;
    confirmPosition();
}

void ManualCalibrationWidget::adjustingBegins()
{
    m_text->setText(tr("Please insert the leveling card between the nozzle and the platform, click Z button, "
                       "slide the leveling card to feel the friction, indicating that the spacing (mm) is "
                       "appropriate, click ok"));
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, SIGNAL(timeout()), this, SLOT(slot_timerOut()));
    m_timerDown = new QTimer(this);
    m_timerDown->setSingleShot(true);
    connect(m_timerDown, SIGNAL(timeout()), this, SLOT(slot_timerDownOut()));
    setControlsVisible(true);
}

void ManualCalibrationWidget::confirmPosition()
{
    m_havePosition = false;
    m_zValue->setText(QString()); // nothing shown until the board has said where Z is now
    m_positionTicket = printer()->askPositionAfterMoves();
}

void ManualCalibrationWidget::slot_positionAfterMoves(quint64 ticket, QString answer)
{
    if (ticket != m_positionTicket)
        return; // an asking a later move made stale
    if (answer.isEmpty()) {
        // A stop came first: the press or release that sent it asks anew.
        logger()->print(1, "Z calibration: the position asked was not told (a stop came first)");
        return;
    }
    const QString text = answer.mid(answer.indexOf(QLatin1String("M114")) + 4).trimmed();
    bool ok = false;
    const float z = replyField(text, 8).toFloat(&ok);
    logger()->print(1, "Z calibration: the board stands at %s", text.toUtf8().constData());
    if (!ok) {
        m_positionTicket = printer()->askPositionAfterMoves();
        return;
    }
    if (m_targetKnown && std::fabs(double(z - m_zTarget)) > 0.015) {
        // The board stopped elsewhere than the move was to end (at the edge
        // of its volume, say): where it stands is what counts from now on.
        logger()->print(1, "Z calibration: the move was to end at Z %.2f, the board stands at %.2f",
                        double(m_zTarget), double(z));
    }
    m_zTarget = z;
    m_targetKnown = true;
    m_havePosition = true;
    m_zValue->setText(mm(double(z)));
    if (m_approaching) {
        m_approaching = false;
        adjustingBegins();
    } else if (std::exchange(m_finishWanted, false)) {
        finish();
    }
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
    if (!m_targetKnown || !m_timer)
        return;
    m_finishWanted = false; // adjusting again: the height is not the one Finish was for
    Printer* p = printer();
    if (sender() == m_zMinus) {
        p->sendCmd(QStringLiteral("M112"));
        p->sendCmd(QStringLiteral("M142"));
        m_timer->stop();
        // The step goes from where the platform was last sent (the stop
        // above may have cut a step short: this move ends where it should).
        const QString target = mm(double(m_zTarget - m_step));
        p->sendHcCmd("G1 Z" + target + " F400");
        const int n = int(m_zTarget * 100);
        logger()->print(1, "m_zTarget = %f, --%d", double(m_zTarget), n);
        m_zTarget = target.toFloat();
        // Close to the platform only single steps: no long move from 0.10 down.
        if (n > 10)
            m_timer->start(500);
    } else if (sender() == m_zPlus) {
        p->sendCmd(QStringLiteral("M112"));
        p->sendCmd(QStringLiteral("M142"));
        const QString target = mm(double(m_zTarget + m_step));
        p->sendHcCmd("G1 Z" + target + " F400");
        m_zTarget = target.toFloat();
        m_timerDown->start(500);
    }
    m_havePosition = false;
    m_zValue->setText(QString());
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
    if (m_holdMove) {
        // The long move stops where it is: only the board can say where.
        p->sendCmd(QStringLiteral("M112"));
        m_targetKnown = false;
    }
    p->sendCmd(QStringLiteral("M142"));
    m_holdMove = false;
    confirmPosition();
}

void ManualCalibrationWidget::finish()
{
    // Only a height the board confirmed after the last move is stored: a
    // tap before the board has said where Z is acts once it has.
    if (!m_havePosition || !m_targetKnown) {
        m_finishWanted = true;
        return;
    }
    Printer* p = printer();
    p->sendHcCmd(QStringLiteral("G90"));
    const float height = heightFor(m_zTarget);
    logger()->print(1, "deviationZ = %f, m_zTarget = %f", double(height), double(m_zTarget));
    if (double(height) >= kMaxHeight) {
        qmsdk::Singleton<PopupManager>::instance()->popupToMainWindow(
            POPUP_MESSAGE, tr("Waring"),
            tr("z axis Printing height:") + mm(double(height)) + tr(" Exceeding maximum limit, please try again"));
        return;
    }
    disconnect(p, &Printer::sig_positionAfterMoves, this, &ManualCalibrationWidget::slot_positionAfterMoves);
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
    p->sendHcCmd("G1 Z" + mm(double(m_zTarget + 10)) + " F400");
    p->setMovingFlags(true);
    m_text->setText(tr("Complete, z axis Printing height:") + zText);
}
