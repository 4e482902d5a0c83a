// Language list: the seven languages, their places and the switch itself.
#include "LanguageWidget.h"

#include "Config.h"
#include "ListItem.h"
#include "SettingList.h"
#include "SystemManager.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

namespace {

// name is shown on the row, and code is what gets stored and matched against the configured
// language.
struct Language {
    const char* name; // in the language itself, UTF-8
    const char* code;
};

// Rows 0-3 in the left column, 4-6 in the right one. Each language is named
// in itself, whatever the screen's language: an operator who tapped a
// language they cannot read still finds their own.
const Language kLanguages[LanguageWidget::LANGUAGE_COUNT] = {
    {"中文", "zh_CN"},   {"English", "en_US"}, {"日本語", "japanese"}, {"Deutsch", "german"},
    {"Français", "french"}, {"Español", "spanish"}, {"한국어", "korean"},
};

} // namespace

LanguageWidget::LanguageWidget(QGraphicsItem* parent) : BaseWidget(WIDGET_LANGUAGE, tr("Language"), parent)
{
    const QString current = qmsdk::Singleton<Config>::instance()->value(&Config::Language);
    for (int i = 0; i < LANGUAGE_COUNT; ++i) {
        SettingList* row = new SettingList(QStringLiteral(":/bg/listbg"), QStringLiteral(":/bg/listbg_press"), this);
        // Rows 0-3 go in the left column and the rest in the right, 76 pixels apart. For example,
        // i = 5 lands at x 522, y 81 + 76 × 1 = 157.
        row->setPos(i < 4 ? 10 : 522, 81 + 76 * (i < 4 ? i : i - 4));
        row->listItem->setType(ListItem::Switch);
        row->listItem->setRightIcon(QString(), QString(), QString());
        row->listItem->setText(QString::fromUtf8(kLanguages[i].name));
        connect(row, SIGNAL(clicked()), this, SLOT(slot_buttonClicked()));
        m_rows[i] = row;
    }
    // The codes are distinct, so at most one row is ticked. A stored code matching no row leaves
    // m_ticked at -1 and no tick shown.
    for (int i = 0; i < LANGUAGE_COUNT; ++i)
        if (current == QLatin1String(kLanguages[i].code))
            tick(i);
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "Construct LanguageWidget");
}

LanguageWidget::~LanguageWidget()
{
    qmsdk::Log::instance()->print(qmsdk::Log::INFOR, "Destruct LanguageWidget");
}

// Out-of-range rows give an empty code, which applyLanguage replaces with en_US.
QString LanguageWidget::languageCode(int row)
{
    return (row >= 0 && row < LANGUAGE_COUNT) ? QString::fromLatin1(kLanguages[row].code) : QString();
}

// One pass sets the tick icon on the chosen row and clears it everywhere else. A row outside 0-6
// therefore clears every tick.
void LanguageWidget::tick(int row)
{
    m_ticked = row;
    for (int i = 0; i < LANGUAGE_COUNT; ++i)
        m_rows[i]->listItem->setRightIcon(i == row ? QStringLiteral(":/icon/choose_press") : QString(), QString(),
                                          QString());
}

void LanguageWidget::slot_buttonClicked()
{
    QObject* from = sender();
    for (int i = 0; i < LANGUAGE_COUNT; ++i) {
        if (from == m_rows[i]) {
            tick(i);
            applyLanguage(i);
            return;
        }
    }
}

// The order is store, then load the translation, then leave for the build menu. The language is
// kept even if the screen change replaces this widget.
void LanguageWidget::applyLanguage(int row)
{
    Config* cfg = qmsdk::Singleton<Config>::instance();
    const QString code = languageCode(row);
    const QString language = code.isEmpty() ? QStringLiteral("en_US") : code;
    cfg->store(&Config::Language, language, &Config::saveGeneral);
    qmsdk::Singleton<SystemManager>::instance()->setLanguage(language);
    changeWidget(WIDGET_BUILD, QString());
}
