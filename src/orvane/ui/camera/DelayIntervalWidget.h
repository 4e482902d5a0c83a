// The delay interval screen: how many time-lapse pictures a job gets (100 to
// 500, stepped by 100 with minus and plus). What is stored is the progress
// step between two pictures, in thousandths of the job: 1000 over the count,
// written to the CameraVideo group at every step.
#pragma once
#include "BaseWidget.h"

class ImageItem;
class TextItem;
class WrappedTextItem;

class DelayIntervalWidget : public BaseWidget {
    Q_OBJECT
public:
    explicit DelayIntervalWidget(QGraphicsItem* parent = nullptr);
    ~DelayIntervalWidget() override;

    // The picture count a stored interval stands for (100 when the text is
    // no usable number).
    static int pictureCount(const QString& interval);

    // For the tests.
    int count() const { return m_count; }
    ImageItem* minusButton() const { return m_minus; }
    ImageItem* plusButton() const { return m_plus; }
    TextItem* countText() const { return m_countText; }

public slots:
    void slot_buttonClicked();

private:
    void store();

    int m_count;
    WrappedTextItem* m_explanation;
    WrappedTextItem* m_note;
    TextItem* m_countText;
    ImageItem* m_plus;
    ImageItem* m_minus;
};
