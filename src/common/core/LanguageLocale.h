// How the operator's language writes numbers: the locale of the translation
// that the language setting installed last (SystemManager::setLanguage), so a
// height reads "1,47" beside German, French or Spanish words. English (the
// source texts) while no translation is installed. For the GUI thread, as
// the language setting.
#pragma once
#include <QLocale>

QLocale languageLocale();
