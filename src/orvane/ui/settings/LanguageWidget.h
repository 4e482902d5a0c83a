// The language list: seven rows, the configured one ticked; a tap stores the
// language, loads its translation and returns to the build menu.
#pragma once
#include "BaseWidget.h"

class SettingList;

class LanguageWidget : public BaseWidget {
    Q_OBJECT
public:
    explicit LanguageWidget(QGraphicsItem* parent = nullptr);
    ~LanguageWidget() override;

    static constexpr int LANGUAGE_COUNT = 7;
    // The code stored in Config and naming the translation file; empty for
    // a row number out of range.
    static QString languageCode(int row);

    SettingList* row(int i) const { return (i >= 0 && i < LANGUAGE_COUNT) ? m_rows[i] : nullptr; }
    void applyLanguage(int row);
    // The row that carries the tick, -1 for none.
    int tickedRow() const { return m_ticked; }

public slots:
    void slot_buttonClicked();

private:
    void tick(int row);

    SettingList* m_rows[LANGUAGE_COUNT];
    int m_ticked = -1;
};
