// The popup's base layout, the ten type layouts, the stepper, the material
// pages, the update-log pages and the answers.
#include "PopupItem.h"

#include <QGraphicsScene>
#include <algorithm>
#include <vector>

#include <QPainter>

#include "CheckUpdate.h"
#include "GxFile.h"
#include "ImageItem.h"
#include "TextItem.h"
#include "Utils.h"
#include "WrappedTextItem.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace {

// Caption colour of the buttons; setEnabled switches the centre button between this and BLACK.
const QColor BLUE(50, 141, 251);
const QColor BLACK(0, 0, 0);
const int ALIGN_CENTRE = 132;   // centred both ways
const int ALIGN_LEFT_TOP = 33;
const int ALIGN_LEFT_MIDDLE = 128;
// Each stepper press moves the value by 5. A temperature kind equal to PLATFORM caps it at 120;
// any other kind caps it at 320.
const int STEP = 5;
const int PLATFORM = 2;
const int PLATFORM_LIMIT = 120;
const int EXTRUDER_LIMIT = 320;
const int MATERIAL_LAST_PAGE = 3;
// At most this many update-log pages are taken from CheckUpdate; any further ones are not read.
const int MAX_LOG_PAGES = 10;

// The row is the material page and the column the choice button.
const char* const MATERIALS[2][6] = {
    {"PLA", "ABS", "PETG", "PC", "PA-CF", "PA12"},
    {"PP", "ASA", "PC-ABS", "PAHT", "PLA-CF", "PETG-CF"},
};

QString degreeText(int value)
{
    // The value, then degreeSign(), then "C".
    return QString("%1%2C").arg(value).arg(degreeSign());
}

} // namespace

namespace {

// The popups alive, oldest first: a newer popup is shown over the older ones
// (GUI thread only).
std::vector<const PopupItem*>& livePopups()
{
    // Created on first use. The constructor adds each popup, the destructor removes it, and paint
    // reads the list.
    static std::vector<const PopupItem*> popups;
    return popups;
}

} // namespace

PopupItem::PopupItem(PopupType type, QGraphicsItem* parent)
    : QObject(nullptr),
      QGraphicsItem(parent),
      m_value(0),
      m_logPage(0),
      m_type(type),
      m_tempKind(0),
      m_background(nullptr),
      m_message(nullptr),
      m_left(nullptr),
      m_right(nullptr),
      m_centre(nullptr),
      m_next(nullptr),
      m_previous(nullptr),
      m_choices{},
      m_logLabel(nullptr),
      m_title(nullptr)
{
    setFlag(QGraphicsItem::ItemIsPanel, true);
    setZValue(OVERLAY_Z_VALUE);
    // The base controls must exist before rebuild, which reshapes them for the type.
    buildBase();
    rebuild();
    // Being pushed last makes this the newest popup in the list.
    livePopups().push_back(this);
    qmsdk::Log::instance()->print(1, "Construct PopupItem type\n");
}

PopupItem::~PopupItem()
{
    std::vector<const PopupItem*>& live = livePopups();
    // Erase-remove drops every entry for this popup; without it, paint would read a deleted popup.
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    qmsdk::Log::instance()->print(1, "Destruct PopupItem\n");
}

QRectF PopupItem::boundingRect() const
{
    return QRectF(0, 0, 1024, 600);
}

void PopupItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // One dim under the popups however many are stacked: only the oldest
    // popup shown dims the screen; each dim over it would add to it, until
    // nine stacked news turned the screen black.
    for (const PopupItem* other : livePopups()) {
        // Only older popups are looked at. With visible popups A, B and C in one scene, A dims and
        // B and C draw nothing. If A is hidden, B dims. Popups in other scenes do not count.
        if (other == this)
            break;
        if (other->scene() == scene() && other->isVisible())
            return;
    }
    painter->fillRect(boundingRect(), QBrush(QColor(0, 0, 0, 128)));
}

void PopupItem::buildBase()
{
    // All controls are children of this panel, so moving it (buildLargeFrame, the material layout)
    // moves them too.
    m_background = new ImageItem(":/bg/popup", "", "", this);
    m_background->setPressDisabled(true);
    m_background->setPos(302, 170);

    m_title = new WrappedTextItem(m_background);
    m_title->setPos(40, 40);
    m_title->setSize(340, 60);
    m_title->setColor(BLACK);
    m_title->setFontSize(18, false);
    m_title->setAlignment(ALIGN_CENTRE);
    // The title stays hidden unless the temperature layout or the large frame shows it.
    m_title->setVisible(false);

    m_message = new WrappedTextItem(m_background);
    m_message->setPos(10, 50);
    m_message->setFontSize(18, false);
    m_message->setColor(BLACK);
    m_message->setSize(400, 125);
    m_message->setAlignment(ALIGN_CENTRE);
    m_message->setElided(false);

    m_left = new ImageItem(":/icon/popup_btn1", ":/icon/popup_btn1_press", "", m_background);
    m_left->setFont(18, false);
    m_left->setPos(0, 200);
    m_left->setColor(BLUE);
    // These are the defaults, which rebuild then changes per type.
    m_left->setText(tr("OK"));

    m_right = new ImageItem(":/icon/popup_btn2_R", ":/icon/popup_btn2_Rpress", "", m_background);
    m_right->setPos(210, 200);
    m_right->setFont(18, false);
    m_right->setColor(BLUE);
    m_right->setText(tr("Cancel"));

    connect(m_left, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
    connect(m_right, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
}

ImageItem* PopupItem::replaceControl(ImageItem* old, const QString& normal, const QString& pressed,
                                     const QString& disabled)
{
    // The old control is hidden at once and deleted later, once control returns to the event loop;
    // this holds even when it is the sender of the running slot.
    if (old) {
        old->setVisible(false);
        old->deleteLater();
    }
    ImageItem* control = new ImageItem(normal, pressed, disabled, m_background);
    connect(control, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
    return control;
}

void PopupItem::buildPageControls(QPointF previous, QPointF next, bool nextEnabled)
{
    m_previous = replaceControl(m_previous, ":/icon/filament_previous", ":/icon/filament_previous_press",
                                ":/icon/filament_previous_disable");
    m_previous->setPos(previous);
    // Both paged layouts open on their first page. Next starts enabled for the materials, but for
    // the log only after loadUpdateLog finds a second page.
    m_previous->setEnabled(false);
    m_next = replaceControl(m_next, ":/icon/filament_next", ":/icon/filament_next_press",
                            ":/icon/filament_next_disable");
    m_next->setPos(next);
    m_next->setEnabled(nextEnabled);
}

void PopupItem::buildLargeFrame()
{
    m_left->setPixmaps(loadScaledPixmap(":/icon/popup_btn2_L", 260, 60),
                       loadScaledPixmap(":/icon/popup_btn2_Lpress", 260, 60), QPixmap());
    // Two 260-wide buttons at x 0 and 260 span the 520-wide panel, and y 340 = 400 - 60 puts them
    // on its bottom edge.
    m_left->setPos(0, 340);
    m_right->setPixmaps(loadScaledPixmap(":/icon/popup_btn2_R", 260, 60),
                        loadScaledPixmap(":/icon/popup_btn2_Rpress", 260, 60), QPixmap());
    m_right->setPos(260, 340);
    m_background->setPixmaps(loadScaledPixmap(":/bg/popup", 520, 400), QPixmap(), QPixmap());
    m_background->setPressDisabled(true);
    m_background->setPos(272, 100);
    m_title->setVisible(true);
    m_title->setPos(10, 10);
    m_title->setFontSize(16, false);
    m_title->setSize(460, 60);
}

void PopupItem::rebuild()
{
    // Only what each case sets is changed, so settings from an earlier type carry over after
    // setType, such as a hidden right button.
    switch (m_type) {
    case POPUP_MESSAGE:
        m_right->setVisible(false);
        m_left->setPixmaps(":/icon/popup_btn1", ":/icon/popup_btn1_press", "");
        m_left->setText(tr("OK"));
        m_left->setVisible(true);
        break;
    case POPUP_QUESTION:
        m_left->setPixmaps(":/icon/popup_btn2_L", ":/icon/popup_btn2_Lpress", "");
        m_left->setText(tr("Yes"));
        m_right->setText(tr("No"));
        break;
    case POPUP_UPDATE_LOG:
        buildLargeFrame();
        m_message->setPos(70, 110);
        m_message->setFontSize(16, false);
        m_message->setColor(BLACK);
        m_message->setSize(390, 230);
        m_message->setAlignment(ALIGN_LEFT_TOP);
        // The page list is emptied here and filled by loadUpdateLog.
        m_logPage = 0;
        m_pages.clear();
        // A rebuild of this type replaces the label rather than adding a second one.
        if (m_logLabel) {
            m_logLabel->setVisible(false);
            m_logLabel->deleteLater();
        }
        m_logLabel = new TextItem(m_background);
        m_logLabel->setPos(70, 80);
        m_logLabel->setSize(400, 32);
        m_logLabel->setColor(BLACK);
        m_logLabel->setFont(16, false);
        m_logLabel->setAlignment(ALIGN_LEFT_TOP);
        m_logLabel->setText(tr("Update Log:"));
        buildPageControls(QPointF(0, 190), QPointF(460, 190), false);
        break;
    case POPUP_CANCEL:
    case POPUP_CANCEL_NOTE:
        // Only the right button remains, moved to the left edge with the single-button face; its
        // answer is POPUP_CLOSE_RIGHT.
        m_left->setVisible(false);
        m_right->setPos(0, 200);
        m_right->setPixmaps(":/icon/popup_btn1", ":/icon/popup_btn1_press", "");
        m_right->setVisible(true);
        break;
    case POPUP_TEMPERATURE:
        m_title->setVisible(true);
        m_left->setPixmaps(":/icon/popup_btn2_L", ":/icon/popup_btn2_Lpress", "");
        // Reduce is the m_previous control and add is m_next, with the value shown in between.
        // setValue rebuilds, so each call replaces both.
        m_previous = replaceControl(m_previous, ":/icon/info_reduce", ":/icon/info_reduce_press", "");
        m_previous->setPos(40, 90);
        m_message->setPos(100, 100);
        m_message->setFontSize(18, false);
        m_message->setSize(200, 48);
        m_message->setAlignment(ALIGN_CENTRE);
        showValueText();
        m_next = replaceControl(m_next, ":/icon/info_add", ":/icon/info_add_press", "");
        m_next->setPos(270, 90);
        break;
    case POPUP_MATERIAL:
        // In this layout m_value serves as the material page index.
        m_value = 0;
        m_background->setPixmaps(":/icon/pop_bg2", "", "");
        m_background->setPos(152, 190);
        m_message->setVisible(false);
        m_left->setVisible(false);
        m_right->setVisible(false);
        buildPageControls(QPointF(10, 85), QPointF(620, 85), true);
        for (int i = 0; i < 6; ++i) {
            m_choices[i] = replaceControl(m_choices[i], ":/icon/popup_filament", ":/icon/filament_text_c", "");
            m_choices[i]->setColor(BLACK);
            m_choices[i]->setFont(18, false);
            // The choices form a 3x2 grid. For example, i=4 lands at (90+180, 60+70) = (270, 130).
            m_choices[i]->setPos(90 + 180 * (i % 3), 60 + 70 * (i / 3));
        }
        showMaterialPage(0);
        break;
    case POPUP_THREE_BUTTONS:
        m_left->setText(tr("Current"));
        m_left->setPixmaps(":/icon/popup_btn3_Lpress", ":/icon/popup_btn3_Lpress", "");
        m_right->setPixmaps(":/icon/popup_btn3_Rpress", ":/icon/popup_btn3_Rpress", "");
        m_right->setPos(280, 200);
        // Only this layout has a centre button, which is what setEnabled acts on.
        m_centre = replaceControl(m_centre, ":/icon/popup_btn3", ":/icon/popup_btn3_press",
                                  ":/icon/popup_btn3_disable");
        m_centre->setPos(140, 200);
        m_centre->setFont(18, false);
        m_centre->setColor(BLUE);
        m_centre->setText(tr("Next"));
        break;
    case POPUP_NOTE:
        // With no buttons, nothing in this class closes the popup.
        m_left->setVisible(false);
        m_right->setVisible(false);
        break;
    case POPUP_LARGE_QUESTION:
        buildLargeFrame();
        m_message->setPos(60, 80);
        m_message->setFontSize(16, false);
        m_message->setColor(BLACK);
        m_message->setSize(400, 230);
        m_message->setAlignment(ALIGN_LEFT_MIDDLE);
        m_left->setText(tr("Yes"));
        m_right->setText(tr("No"));
        break;
    default:
        // Unknown layouts keep the base layout.
        break;
    }
}

void PopupItem::setTitle(const QString& title)
{
    m_titleText = title;
    m_title->setText(title);
}

void PopupItem::setText(const QString& text)
{
    showMessage(text);
}

QString PopupItem::title() const
{
    return m_titleText;
}

QString PopupItem::text() const
{
    return m_messageText;
}

void PopupItem::showMessage(const QString& text)
{
    m_messageText = text;
    m_message->setText(text);
}

void PopupItem::setType(PopupType type)
{
    m_type = type;
    rebuild();
}

void PopupItem::setValue(int value)
{
    // Rebuild redraws the layout with the new value; for the temperature layout that includes the
    // value text.
    m_value = value;
    rebuild();
}

void PopupItem::setTempType(int kind)
{
    // Only stored; stepLimit reads it at the next step press.
    m_tempKind = kind;
}

void PopupItem::setButtonTexts(const QString& left, const QString& right)
{
    m_left->setText(left);
    if (m_right)
        m_right->setText(right);
}

void PopupItem::setEnabled(bool enabled)
{
    if (!m_centre)
        return;
    m_centre->setEnabled(enabled);
    m_centre->setColor(enabled ? BLUE : BLACK);
}

void PopupItem::setLeftButtonVisible(bool visible)
{
    m_left->setVisible(visible);
}

qreal PopupItem::parentOffset() const
{
    return parentItem() ? -parentItem()->x() : 0;
}

int PopupItem::stepLimit() const
{
    // For example, kind 2 gives 120 and kind 0 gives 320.
    return m_tempKind == PLATFORM ? PLATFORM_LIMIT : EXTRUDER_LIMIT;
}

void PopupItem::showValueText()
{
    showMessage(degreeText(m_value));
}

void PopupItem::showMaterialPage(int page)
{
    if (page == 0 || page == 1) {
        // Pages 0 and 1 take their captions from the matching MATERIALS row.
        for (int i = 0; i < 6; ++i)
            m_choices[i]->setText(MATERIALS[page][i]);
    }
    for (int i = 1; i < 6; ++i)
        m_choices[i]->setVisible(page == 0 || page == 1);
}

void PopupItem::showLogPage()
{
    // QStringList::value gives an empty text for an index out of range.
    showMessage(m_pages.value(m_logPage));
}

void PopupItem::loadUpdateLog()
{
    CheckUpdate* update = qmsdk::Singleton<CheckUpdate>::instance();
    // The log is rewound, then pages are taken until an empty one or the tenth, so an empty page
    // ends the log.
    update->rewindUpdateLog();
    m_pages.clear();
    for (int i = 0; i < MAX_LOG_PAGES; ++i) {
        QString page = update->takeUpdateLogPage();
        if (page.isEmpty())
            break;
        m_pages.append(page);
    }
    m_logPage = 0;
    if (!m_pages.isEmpty())
        showLogPage();
    // m_next is null in layouts without page controls; next is enabled only when there is a second
    // page.
    if (m_next)
        m_next->setEnabled(m_pages.size() > 1);
}

void PopupItem::slot_buttonClicked()
{
    QObject* from = sender();
    if (!from)
        return;

    if (from == m_left) {
        // Left means yes in a question and carries m_value, which is the chosen temperature in the
        // stepper.
        emit closed(m_type == POPUP_QUESTION ? POPUP_CLOSE_YES : POPUP_CLOSE_LEFT, m_value, QString());
    } else if (m_centre && from == m_centre) {
        emit closed(POPUP_CLOSE_CENTRE, 0, QString());
    } else if (from == m_right) {
        emit closed(POPUP_CLOSE_RIGHT, m_value, QString());
    } else if (m_next && from == m_next) {
        if (m_type == POPUP_TEMPERATURE) {
            // The value never steps past the limit, whatever it started at.
            if (m_value < stepLimit()) {
                // For example, an extruder value of 310 steps to 315, then 320, then no further. A
                // platform value of 118 steps to 120, and one already at 130 does not step.
                m_value = qMin(m_value + STEP, stepLimit());
                showValueText();
            }
        } else if (m_type == POPUP_MATERIAL) {
            // Page changes return without an answer, so the popup stays open.
            if (m_value <= MATERIAL_LAST_PAGE) {
                ++m_value;
                showMaterialPage(m_value);
                m_previous->setEnabled(true);
                if (m_value == MATERIAL_LAST_PAGE)
                    m_next->setEnabled(false);
            }
        } else if (m_type == POPUP_UPDATE_LOG) {
            // With three pages, next goes 0 to 1 to 2 and is disabled at 2.
            if (m_logPage < m_pages.size() - 1) {
                ++m_logPage;
                showLogPage();
                m_previous->setEnabled(true);
                if (m_logPage == m_pages.size() - 1)
                    m_next->setEnabled(false);
            }
        }
        return;
    } else if (m_previous && from == m_previous) {
        if (m_type == POPUP_TEMPERATURE) {
            if (m_value > 0) {
                // For example, 3 steps down to 0, not to -2.
                m_value = qMax(m_value - STEP, 0);
                showValueText();
            }
        } else if (m_type == POPUP_MATERIAL) {
            if (m_value > 0) {
                --m_value;
                showMaterialPage(m_value);
                m_next->setEnabled(true);
                if (m_value == 0)
                    m_previous->setEnabled(false);
            }
        } else if (m_type == POPUP_UPDATE_LOG) {
            if (m_logPage > 0) {
                --m_logPage;
                showLogPage();
                m_next->setEnabled(true);
                if (m_logPage == 0)
                    m_previous->setEnabled(false);
            }
        }
        return;
    } else {
        for (ImageItem* button : m_choices) {
            if (button && from == button) {
                // A material choice answers with its caption as the text and 0 as the number.
                emit closed(POPUP_CLOSE_RIGHT, 0, button->text());
                break;
            }
        }
    }
    // Every path that did not return reaches this point, including a sender that matches no
    // control. The popup is only hidden here, not deleted.
    setVisible(false);
}
