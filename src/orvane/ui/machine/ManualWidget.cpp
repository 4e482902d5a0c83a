// Manual jog screen (see ManualWidget.h). Motion goes on the paced "HC" path,
// stops and mode codes on the immediate "CX" path, position requests on the
// query queue; the screen never blocks on an answer.
#include "ManualWidget.h"

#include <cstdlib>

#include "ImageItem.h"
#include "PopupManager.h"
#include "Printer.h"
#include "ReplyFields.h"
#include "TextItem.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace {

Printer* printer() { return qmsdk::Singleton<Printer>::instance(); }

// The three jog modes: feed of X and Y (mm/min), distance of all three axes
// (0: the far ends 350 / 605 of "No Fixed"), positioning code, and the
// button's selected and unselected pictures.
struct ModeRow {
    const char* caption;
    int speed;
    int distance;
    const char* positioning;
    const char* selected;
    const char* unselected;
};
const ModeRow kModes[3] = {
    {"20", 4200, 20, "G91", ":/icon/value_h", ":/icon/value_d"},
    {"100", 4200, 100, "G91", ":/icon/value_h", ":/icon/value_d"},
    {QT_TRANSLATE_NOOP("ManualWidget", "No Fixed"), 4800, 0, "G90", ":/icon/move_value_h", ":/icon/move_value_d"},
};

// The signed distance of a jog: its size, with the direction of the button.
int directed(int distance, bool plus) { return plus ? std::abs(distance) : -std::abs(distance); }

} // namespace

ManualWidget::ManualWidget(QGraphicsItem* parent) : BaseWidget(WIDGET_MANUAL, tr("Manual"), parent)
{
    auto* caption = new TextItem(tr("Current Position") + QStringLiteral("(mm)"), this);
    caption->setPos(40, 110);
    caption->setSize(400, 48);
    caption->setFont(18, false);
    caption->setAlignment(0x81);
    caption->setPressDisabled(true);

    static const char* const axes[3] = {":/icon/X", ":/icon/Y", ":/icon/Z"};
    for (int i = 0; i < 3; ++i) {
        auto* icon = new ImageItem(axes[i], "", "", this);
        icon->setPos(40, 180 + 60 * i);
        icon->setPressDisabled(true);
        m_value[i] = new TextItem(QStringLiteral("0.00"), this);
        m_value[i]->setPos(110, 195 + 60 * i);
        m_value[i]->setSize(200, 48);
        m_value[i]->setFont(18, false);
        m_value[i]->setAlignment(0x81);
        m_value[i]->setPressDisabled(true);
    }

    auto* modeBackground = new ImageItem(":/bg/Value2_bg", "", "", this);
    modeBackground->setPos(400, 100);
    modeBackground->setPressDisabled(true);
    for (int i = 0; i < 3; ++i) {
        m_modeButton[i] = new ImageItem(kModes[i].unselected, "", "", this);
        m_modeButton[i]->setPos(400 + 130 * i, 100);
        m_modeButton[i]->setText(tr(kModes[i].caption));
        m_modeButton[i]->setFont(18, false);
        connect(m_modeButton[i], SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
    }
    m_modeButton[NoFixed]->setPixmaps(kModes[NoFixed].selected, "", "");

    m_xMinus = jogButton("move_left", 380, 270);
    auto* extruder = new ImageItem(":/icon/move_Extruder", "", "", this);
    extruder->setPos(480, 270);
    extruder->setPressDisabled(true);
    m_xPlus = jogButton("move_right", 570, 270);
    m_yPlus = jogButton("move_behind", 480, 180);
    m_yMinus = jogButton("move_front", 480, 370);
    m_zMinus = jogButton("move_up", 750, 180);
    auto* platform = new ImageItem(":/icon/move_platform", "", "", this);
    platform->setPos(750, 270);
    platform->setPressDisabled(true);
    m_zPlus = jogButton("move_down", 750, 370);
    m_zHome = new ImageItem(":/icon/move_bottom", ":/icon/move_bottom_c", ":/icon/move_bottom_d", this);
    m_zHome->setPos(850, 370);
    m_message = new TextItem(QString(), this);
    // On the title line, right of the title: nothing else is drawn there.
    m_message->setPos(430, 8);
    m_message->setSize(554, 48);
    m_message->setFont(18, false);
    m_message->setAlignment(0x82);
    m_message->setPressDisabled(true);
    m_message->setVisible(false);

    Printer* p = printer();
    p->sendCmd(QStringLiteral("M112"));
    p->sendCmd(QStringLiteral("M34"));
    p->sendHcCmd(QStringLiteral("G90"));
    // A jog moves from where the board believes the head stands: a board
    // that has restarted (or that this program has not seen homed) believes
    // X0 wherever the head is, and a step would end where nobody meant.
    if (p->boardHomed())
        p->askPosition();
    else
        homeFirst();

    connect(m_zHome, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
    connect(p, SIGNAL(sig_printerxyzCoordinate(QString)), this, SLOT(slot_getCurAxisCoordinate(QString)));
    leaveOnBoardLoss();
    qmsdk::Log::instance()->print(1, "Construct ManualWidget");
}

ManualWidget::~ManualWidget()
{
    Printer* p = printer();
    // A print or operation that started meanwhile owns the board: leave it be.
    // The screen's own homing (status 10) is the screen's to end.
    if (m_homingRuns && p->isCalibrating()) {
        p->setStatus(1);
        p->setMotionMode(0);
    }
    if (p->isIdle()) {
        p->sendCmd(QStringLiteral("M112"));
        p->sendHcCmd(QStringLiteral("G90"));
        p->sendCmd(QStringLiteral("M35"));
        p->sendHcCmd(QStringLiteral("M18"));
    }
    qmsdk::Log::instance()->print(1, "Destruct ManualWidget");
}

ImageItem* ManualWidget::jogButton(const QString& name, int x, int y)
{
    const QString base = QStringLiteral(":/icon/") + name;
    auto* button = new ImageItem(base, base + "_c", base + "_d", this);
    button->setPos(x, y);
    connect(button, SIGNAL(mousePressed(QPoint)), this, SLOT(slot_buttonPress(QPoint)));
    connect(button, SIGNAL(mouseReleased(QPoint)), this, SLOT(slot_buttonReleased(QPoint)));
    return button;
}

void ManualWidget::homeFirst()
{
    Printer* p = printer();
    setJogsEnabled(false);
    m_message->setText(tr("I'm homing! Please wait..."));
    m_message->setVisible(true);
    m_homingRuns = true;
    // Busy while it homes, as the homing screen is: the watch holds the
    // homing for a board that stops answering, and a G28 a hang may have
    // dropped is sent again.
    p->setStatus(10);
    p->setMotionMode(2);
    connect(p, SIGNAL(sig_ownHomingDone(quint64, bool)), this, SLOT(slot_homingDone(quint64, bool)),
            Qt::UniqueConnection);
    m_homing = p->homeAndReport();
}

void ManualWidget::setJogsEnabled(bool on)
{
    for (ImageItem* b : {m_xMinus, m_xPlus, m_yPlus, m_yMinus, m_zMinus, m_zPlus, m_zHome})
        b->setEnabled(on);
}

void ManualWidget::slot_homingDone(quint64 ticket, bool done)
{
    if (ticket != m_homing)
        return;
    Printer* p = printer();
    disconnect(p, SIGNAL(sig_ownHomingDone(quint64, bool)), this, SLOT(slot_homingDone(quint64, bool)));
    m_homingRuns = false;
    if (p->isCalibrating()) {
        p->setStatus(1);
        p->setMotionMode(0);
    }
    if (!done) {
        // Never jogged on axes not homed: the screen goes and says why (a
        // verdict that stopped the homing is the window's to tell, and takes
        // the screen away itself).
        qmsdk::Log::instance()->print(2, "ManualWidget: the homing was not confirmed");
        const int loss = p->boardLoss();
        if (loss == Printer::BoardFine || loss == Printer::BoardLinkLost) {
            p->heatingDo(0, 0);
            p->heatingDo(2, 0);
            qmsdk::Singleton<PopupManager>::instance()->popupToMainWindow(
                POPUP_MESSAGE, tr("Error"),
                tr("The axes could not be homed: the motion board did not confirm its homing. The work was ended "
                   "and the heaters switched off."));
            goBack();
        }
        return;
    }
    m_message->setVisible(false);
    setJogsEnabled(true);
    p->askPosition();
}

void ManualWidget::setMode(Mode mode)
{
    const ModeRow& row = kModes[mode];
    m_speed = row.speed;
    m_freeMove = mode == NoFixed;
    m_xStep = m_freeMove ? 350 : row.distance;
    m_yStep = m_xStep;
    m_zStep = m_freeMove ? 605 : row.distance;
    printer()->sendHcCmd(QString::fromLatin1(row.positioning));
    for (int i = 0; i < 3; ++i)
        m_modeButton[i]->setPixmaps(i == mode ? kModes[i].selected : kModes[i].unselected, "", "");
}

void ManualWidget::slot_buttonClicked()
{
    QObject* s = sender();
    for (int i = 0; i < 3; ++i)
        if (s == m_modeButton[i]) {
            setMode(Mode(i));
            return;
        }
    if (s == m_zHome && !m_homingRuns)
        printer()->sendHcCmd(QStringLiteral("G28 Z"));
}

void ManualWidget::slot_buttonPress(QPoint)
{
    QObject* s = sender();
    Printer* p = printer();
    // No jog goes on axes not homed since the board last started (a loss
    // heard while the screen stayed): the board is homed first.
    if (m_homingRuns)
        return;
    if (!p->boardHomed()) {
        homeFirst();
        return;
    }
    if (s == m_xMinus || s == m_xPlus) {
        m_xStep = directed(m_xStep, s == m_xPlus);
        p->sendHcCmd(QStringLiteral("M108 T0"));
        p->sendHcCmd(QStringLiteral("G3 X%1 F%2").arg(m_xStep).arg(m_speed));
    } else if (s == m_yMinus || s == m_yPlus) {
        m_yStep = directed(m_yStep, s == m_yPlus);
        p->sendHcCmd(QStringLiteral("G3 Y%1 F%2").arg(m_yStep).arg(m_speed));
    } else if (s == m_zMinus || s == m_zPlus) {
        m_zStep = directed(m_zStep, s == m_zPlus);
        // A Z step while the platform still moves would pile up on the board.
        if (!m_freeMove && p->isMoving())
            return;
        p->sendHcCmd(QStringLiteral("G3 Z%1 F400").arg(m_zStep));
    }
}

void ManualWidget::slot_buttonReleased(QPoint)
{
    Printer* p = printer();
    // A press that homed instead of jogging has nothing to stop: the stop
    // would end the homing.
    if (m_homingRuns)
        return;
    if (m_freeMove)
        p->sendCmd(QStringLiteral("M112"));
    p->askPosition();
    if (m_freeMove)
        return;
    // A step still runs at the release, so that answer is a place on the
    // way: ask once more when the board reports it stands still. The first
    // motion report may have been asked before the step began; it does not
    // count.
    m_reportsSinceRelease = 0;
    connect(p, SIGNAL(sig_PrinterMotionState(bool)), this, SLOT(slot_stepMotionState(bool)), Qt::UniqueConnection);
}

void ManualWidget::slot_stepMotionState(bool moving)
{
    if (++m_reportsSinceRelease < 2 || moving)
        return;
    Printer* p = printer();
    disconnect(p, SIGNAL(sig_PrinterMotionState(bool)), this, SLOT(slot_stepMotionState(bool)));
    p->askPosition();
}

void ManualWidget::slot_getCurAxisCoordinate(QString text)
{
    static const int fields[3] = {2, 6, 8};
    for (int i = 0; i < 3; ++i)
        m_value[i]->setText(QString::number(double(replyFieldFloat(text, fields[i])), 'f', 2));
}
