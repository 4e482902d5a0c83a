// The platform heat-hold screen: how many minutes (0 to 30) the heated
// platform stays warm after a print, stepped with minus and plus and saved
// at every step. The hub's platform auto-off reads the setting.
#pragma once
#include "BaseWidget.h"

class ImageItem;
class TextItem;
class WrappedTextItem;

class BoxTemperatureWidget : public BaseWidget {
    Q_OBJECT
public:
    static constexpr int MAX_MINUTES = 30;

    // The data text is not used.
    explicit BoxTemperatureWidget(QString data, QGraphicsItem* parent = nullptr);
    ~BoxTemperatureWidget() override;

    int minutes() const { return m_minutes; }
    ImageItem* minusButton() const { return m_minus; }
    ImageItem* plusButton() const { return m_plus; }
    TextItem* valueText() const { return m_value; }

public slots:
    void slot_buttonClicked();

private:
    void store();

    int m_minutes;
    WrappedTextItem* m_explanation;
    ImageItem* m_minus;
    TextItem* m_value;
    ImageItem* m_plus;
};
