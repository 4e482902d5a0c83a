// Delay interval screen: the picture-count stepper and the stored
// DelayInterval (see DelayIntervalWidget.h).
#include "DelayIntervalWidget.h"

#include <climits>
#include <cmath>
#include <mutex>

#include "Config.h"
#include "ImageItem.h"
#include "Printer.h"
#include "TextItem.h"
#include "WrappedTextItem.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace {

// Five counts are possible: 100, 200, 300, 400 and 500.
const int kStep = 100;
const int kFewest = 100;
const int kMost = 500;

Config* config() { return qmsdk::Singleton<Config>::instance(); }

// Builds one of the two text blocks; they share x position, size and font and differ only in y and
// text.
WrappedTextItem* paragraph(int y, const QString& text, QGraphicsItem* parent)
{
    auto* item = new WrappedTextItem(parent);
    item->setPos(70, y);
    item->setSize(884, 120);
    item->setFontSize(18, false);
    item->setAlignment(0x81);
    item->setText(text);
    return item;
}

} // namespace

// Reverses store(): "5.0" gives 200, "2.5" gives 400 and "2.0" gives 500; an empty or non-numeric
// text, zero, a negative step or NaN (which fails step > 0) gives 100.
int DelayIntervalWidget::pictureCount(const QString& interval)
{
    bool ok = false;
    const float step = interval.toFloat(&ok);
    if (!ok || !(step > 0))
        return kFewest;
    // Dividing by the step gives the pictures per job: a step of 2.5 thousandths is 400 pictures.
    const float count = 1000.0f / step;
    // A hand-edited step so small that the count leaves the int range is no
    // usable number either.
    if (!std::isfinite(count) || count >= float(INT_MAX))
        return kFewest;
    // The fraction is dropped, so "3.4" gives 294, not 295.
    const int whole = int(count);
    // 1000 / 3.3 is 303: the 300 that the stored 3.3 stands for.
    return whole == 303 ? 300 : whole;
}

DelayIntervalWidget::DelayIntervalWidget(QGraphicsItem* parent)
    : BaseWidget(WIDGET_DELAY_INTERVAL, tr("Delay Interval"), parent)
{
    {
        Config* cfg = config();
        std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
        // The count is read under the Config lock, which store() takes as well.
        m_count = pictureCount(cfg->DelayInterval);
    }
    m_explanation = paragraph(90,
                              tr("The number of images is captured according to the model printing time. The larger "
                                 "the value is, the more photos are taken and the smaller the time interval for "
                                 "recording printing is"),
                              this);
    m_note = paragraph(220,
                       tr("Note: The larger the value is, the more memory will be occupied after saving the delayed "
                          "video.Recording will stop when memory is full"),
                       this);
    m_note->setColor(QColor(141, 161, 192));

    // Shows m_count; only store() updates it afterwards.
    m_countText = new TextItem(QString::number(m_count), this);
    m_countText->setPos(450, 340);
    m_countText->setSize(120, 72);
    m_countText->setFont(24, true);
    m_countText->setAlignment(0x84);

    m_plus = new ImageItem(QStringLiteral(":/icon/info_add"), QStringLiteral(":/icon/info_add_press"),
                           QStringLiteral(":/icon/info_add_disable"), this);
    m_plus->setPos(570, 340);
    m_minus = new ImageItem(QStringLiteral(":/icon/info_reduce"), QStringLiteral(":/icon/info_reduce_press"),
                            QStringLiteral(":/icon/info_reduce_press"), this);
    m_minus->setPos(350, 340);

    // Both buttons share one slot, which tells them apart by sender().
    connect(m_minus, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
    connect(m_plus, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "Construct DelayIntervalWidget");
}

DelayIntervalWidget::~DelayIntervalWidget()
{
    // Back to "ready" for the LAN clients and the maker cloud, but only when
    // nothing runs: a print (this screen is open to reach while printing)
    // keeps its own motion mode and its "busy" report.
    Printer* p = qmsdk::Singleton<Printer>::instance();
    if (p->isIdle()) {
        p->setMotionMode(0);
        p->reportQMCloudStatus(QStringLiteral("ready"), QString(), QString());
    }
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "Destruct DelayIntervalWidget");
}

void DelayIntervalWidget::slot_buttonClicked()
{
    QObject* from = sender();
    // At a limit the tap falls through to the return: at 100 minus does nothing, at 500 plus does
    // nothing, and nothing is stored.
    if (from == m_minus && m_count > kFewest)
        m_count -= kStep;
    else if (from == m_plus && m_count < kMost)
        m_count += kStep;
    else
        return;
    // Reached only for a tap that changed the count.
    store();
}

void DelayIntervalWidget::store()
{
    {
        Config* cfg = config();
        std::lock_guard<std::recursive_mutex> guard(cfg->mutex());
        // One decimal is kept: 300 is written as "3.3" (1000 / 300 = 3.333), which pictureCount
        // maps back to 300; 100 is written as "10.0".
        cfg->DelayInterval = QString::number(1000.0 / m_count, 'f', 1);
        cfg->saveCameraVideo();
    }
    // The label changes only after the value is saved.
    m_countText->setText(QString::number(m_count));
}
