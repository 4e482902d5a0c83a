// Maintenance topics: the caption table and the page filling; entry 0 opens
// the log export, entry i the help page of topic i.
#include "MaintenanceWidget.h"

#include <QtGlobal>

#include "GxFile.h"
#include "TextItem.h"
#include "WrappedTextItem.h"
#include "qmsdk/Log.h"

namespace {

// Captions in list order, marked for translation but stored untranslated; the index is the topic
// number, so entry 0 must stay the log export and the order must match the help pages opened by
// number.
const char* const kTopics[MaintenanceWidget::TOPIC_COUNT] = {
    QT_TRANSLATE_NOOP("MaintenanceWidget", "Copy Log"),
    QT_TRANSLATE_NOOP("MaintenanceWidget", "How to replace the extruder?"),
    QT_TRANSLATE_NOOP("MaintenanceWidget", "What about the nozzle plug?"),
    QT_TRANSLATE_NOOP("MaintenanceWidget", "How to remove flexible platform steel plate?"),
    QT_TRANSLATE_NOOP("MaintenanceWidget",
                      "What if the print film on the steel plate of flexible platform is damaged?"),
    QT_TRANSLATE_NOOP("MaintenanceWidget", "How to place flexible platform steel plate?"),
    QT_TRANSLATE_NOOP("MaintenanceWidget", "How to replace the HEPA air filter?"),
    QT_TRANSLATE_NOOP("MaintenanceWidget", "How to clean the wire debris in the chamber of the equipment?"),
    QT_TRANSLATE_NOOP("MaintenanceWidget", "What about the sound of XY axis movement stuck?"),
    QT_TRANSLATE_NOOP("MaintenanceWidget", "How long should lead screw and guide rail be maintained?"),
};

} // namespace

MaintennaceListItem::MaintennaceListItem(const QPixmap& normal, const QPixmap& pressed, QGraphicsItem* parent)
    : ImageItem(normal, pressed, QPixmap(), parent), m_caption(new WrappedTextItem(this)),
      m_arrow(new ImageItem(QStringLiteral(":/icon/more"), QStringLiteral(":/icon/more_press"), QString(), this))
{
    // The arrow is centred on the row's height and stands 30 px inside its
    // end, as on the settings rows; the caption ends 14 px before it.
    m_caption->setPos(30, 0);
    m_caption->setSize(870, 76);
    m_caption->setFontSize(16, false);
    m_caption->setAlignment(0x81);
    const QRectF arrow = m_arrow->boundingRect();
    m_arrow->setPos(964 - 30 - arrow.width(), (76 - arrow.height()) / 2);
    m_arrow->setPressDisabled(true);
}

void MaintennaceListItem::setText(const QString& text)
{
    m_caption->setText(text);
}

QString MaintennaceListItem::text()
{
    return m_caption->textShown();
}

MaintenanceWidget::MaintenanceWidget(QGraphicsItem* parent)
    : PagedWidget(ROWS_PER_PAGE, WIDGET_MAINTENANCE, tr("Maintenance"), parent)
{
    m_title->setFont(16, false);
    // Both backgrounds are scaled once to the row size and shared by every row.
    const QPixmap normal = loadScaledPixmap(QStringLiteral(":/bg/listbg"), 964, 76);
    const QPixmap pressed = loadScaledPixmap(QStringLiteral(":/bg/listbg_press"), 964, 76);
    for (int k = 0; k < ROWS_PER_PAGE; ++k) {
        m_rows[k] = new MaintennaceListItem(normal, pressed, this);
        // Rows stack 76 px apart from y 81, so the five rows cover y 81 to 461.
        m_rows[k]->setPos(30, 81 + 76 * k);
        m_rows[k]->setSlidingEnabled(true);
        connect(m_rows[k], SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
        connect(m_rows[k], SIGNAL(sliding(bool)), this, SLOT(slot_buttonSliding(bool)));
    }
    setItemCount(TOPIC_COUNT);
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "Construct MaintenanceWidget");
}

MaintenanceWidget::~MaintenanceWidget()
{
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "Destruct MaintenanceWidget");
}

const char* MaintenanceWidget::topicCaption(int index)
{
    // Out of range gives an empty caption instead of reading past the table.
    return (index >= 0 && index < TOPIC_COUNT) ? kTopics[index] : "";
}

int MaintenanceWidget::pageFirst() const
{
    // Page 1 starts at entry 5.
    return m_currentPage * ROWS_PER_PAGE;
}

int MaintenanceWidget::pageEnd() const
{
    // Clamped so a short last page stops at the final topic; with ten topics, page 1 ends at
    // min(10, 10) = 10.
    return qMin(pageFirst() + ROWS_PER_PAGE, TOPIC_COUNT);
}

void MaintenanceWidget::fillPage()
{
    // A short last page leaves its unused rows hidden.
    if (pageFirst() + ROWS_PER_PAGE > TOPIC_COUNT) {
        for (MaintennaceListItem* row : m_rows)
            row->setVisible(false);
    }
    for (int i = pageFirst(); i < pageEnd(); ++i) {
        // Entry i always lands in row i % 5, so entry 7 fills row 2.
        MaintennaceListItem* row = m_rows[i % ROWS_PER_PAGE];
        // Translating here rather than at construction means each refill shows the captions in the
        // current language.
        row->setText(tr(kTopics[i]));
        row->setVisible(true);
    }
}

void MaintenanceWidget::slot_buttonClicked()
{
    QObject* from = sender();
    // Only rows of the current page are searched; a sender that matches none of them does nothing.
    for (int i = pageFirst(); i < pageEnd(); ++i) {
        if (m_rows[i % ROWS_PER_PAGE] != from)
            continue;
        // Entry 0 opens the log export; any other entry passes its number as text, so entry 3
        // opens the help page with "3".
        if (i == 0)
            changeWidget(WIDGET_SAVE_LOG, QString());
        else
            changeWidget(WIDGET_REPLACE_EXTRUDER, QString::number(i));
        return;
    }
}

void MaintenanceWidget::slot_buttonSliding(bool left)
{
    // The direction of the swipe is handed to the paging base, which changes the page.
    slide(left);
}
