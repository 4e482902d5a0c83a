// Status page: the icons and value texts, and the rules that turn the
// board's status texts into words.
#include "StatusWidget.h"

#include "ImageItem.h"
#include "Printer.h"
#include "TextItem.h"
#include "Utils.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace {

Printer* printer()
{
    return qmsdk::Singleton<Printer>::instance();
}

void addIcon(const char* path, int x, int y, QGraphicsItem* parent)
{
    ImageItem* icon = new ImageItem(QString::fromLatin1(path), QString(), QString(), parent);
    icon->setPos(x, y);
    icon->setPressDisabled(true);
}

} // namespace

StatusWidget::StatusWidget(QGraphicsItem* parent) : BaseWidget(WIDGET_STATUS, tr("Status"), parent)
{
    addIcon(":/icon/temp_extruder", 70, 100, this);
    m_extruder = makeValue(140, 95, 300);
    addIcon(":/icon/temp_platform", 70, 170, this);
    m_platform = makeValue(140, 167, 300);
    addIcon(":/icon/info_filament", 50, 226, this);
    m_filament = makeValue(140, 240, 300);
    addIcon(":/icon/info_fan", 50, 290, this);
    m_fan = makeValue(140, 305, 200);
    addIcon(":/icon/info_boxfan", 50, 360, this);
    m_boxFan = makeValue(140, 375, 240);
    addIcon(":/icon/X", 556, 75, this);
    m_x = makeValue(632, 90, 300);
    addIcon(":/icon/Y", 556, 145, this);
    m_y = makeValue(632, 160, 300);
    addIcon(":/icon/Z", 556, 215, this);
    m_z = makeValue(632, 230, 300);
    addIcon(":/icon/line", 511, 100, this);

    Printer* p = printer();
    showReadings();

    connect(p, SIGNAL(sig_printerTemperatureChanged(TemperatureModule, int, int)), this,
            SLOT(slot_printerTemperatureChanged(TemperatureModule, int, int)));
    connect(p, SIGNAL(sig_printerxyzCoordinate(QString)), this, SLOT(slot_getCurAxisCoordinate(QString)));
    connect(p, SIGNAL(sig_printerFilamentChange(QString)), this, SLOT(slot_filamentChange(QString)));
    connect(p, SIGNAL(sig_printerfanStatus(QString)), this, SLOT(slot_fanStatus(QString)));
    connect(p, SIGNAL(sig_printerBoardAnswering(bool)), this, SLOT(slot_printerBoardAnswering(bool)));
    p->askPosition();
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "Construct StatusWidget");
}

StatusWidget::~StatusWidget()
{
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "Destruct StatusWidget");
}

namespace {

// What a value shows while the board does not answer: its last reading is no
// reading.
const QString kNoReading = QStringLiteral("--");

bool boardAnswers()
{
    return printer()->boardAnswers();
}

} // namespace

void StatusWidget::showReadings()
{
    Printer* p = printer();
    slot_printerTemperatureChanged(0, p->currentTemperature(0), p->targetTemperature(0));
    slot_printerTemperatureChanged(2, p->currentTemperature(2), p->targetTemperature(2));
    slot_filamentChange(p->filamentStatus());
    // The fans show at once when the poller already has their state;
    // otherwise their rows stay empty until its next fan poll.
    if (!p->fanStatus().isEmpty() || !boardAnswers())
        slot_fanStatus(p->fanStatus());
    if (!boardAnswers())
        for (TextItem* axis : {m_x, m_y, m_z})
            axis->setText(kNoReading);
}

// The board's answers stopped: nothing shown is a reading any more. They
// came back: what the hub holds shows until each value's next report.
void StatusWidget::slot_printerBoardAnswering(bool)
{
    showReadings();
}

TextItem* StatusWidget::makeValue(int x, int y, int width)
{
    TextItem* text = new TextItem(this);
    text->setPos(x, y);
    text->setSize(width, 48);
    text->setFont(18, false);
    text->setAlignment(0x81);
    return text;
}

QString StatusWidget::temperatureText(int current, int target)
{
    if (target <= 0)
        return QStringLiteral("%1%2C").arg(current).arg(degreeSign());
    return QStringLiteral("%1%2C/%3%4C").arg(current).arg(degreeSign()).arg(target).arg(degreeSign());
}

void StatusWidget::slot_printerTemperatureChanged(TemperatureModule module, int current, int target)
{
    const QString text = boardAnswers() ? temperatureText(current, target) : kNoReading;
    if (module == 0)
        m_extruder->setText(text);
    else if (module == 2)
        m_platform->setText(text);
}

void StatusWidget::slot_getCurAxisCoordinate(QString st)
{
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "slot_getCurAxisCoordinate->%s", st.toUtf8().constData());
    // The next query goes out before this answer is shown: the chain lives
    // as long as the page.
    printer()->askPosition();
    if (!boardAnswers())
        return;
    m_x->setText(QString::number(statusField(st, 2).toFloat(), 'f', 2));
    m_y->setText(QString::number(statusField(st, 6).toFloat(), 'f', 2));
    m_z->setText(QString::number(statusField(st, 8).toFloat(), 'f', 2));
}

void StatusWidget::slot_filamentChange(QString st)
{
    if (!boardAnswers()) {
        m_filament->setText(kNoReading);
        return;
    }
    m_filament->setText(statusField(st, 4) == QLatin1String("F") ? tr("UnLoad") : tr("Load"));
}

void StatusWidget::slot_fanStatus(QString st)
{
    if (!boardAnswers()) {
        m_boxFan->setText(kNoReading);
        m_fan->setText(kNoReading);
        return;
    }
    m_boxFan->setText(statusField(st, 3) == QLatin1String("0") ? tr("Close") : tr("Open"));
    m_fan->setText(statusField(st, 13) == QLatin1String("0") ? tr("Off ") : tr("On"));
}
