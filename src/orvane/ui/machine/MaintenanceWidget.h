// The maintenance topics: a list of ten entries, five to a page, opened from
// the tool menu. The first exports the logs to a USB disk, the others open
// the help page of their topic.
#pragma once
#include "ImageItem.h"
#include "PagedWidget.h"

class WrappedTextItem;

// A row of the topics list: background, caption and the arrow at its end.
class MaintennaceListItem : public ImageItem {
    Q_OBJECT
public:
    MaintennaceListItem(const QPixmap& normal, const QPixmap& pressed, QGraphicsItem* parent = nullptr);

    void setText(const QString& text) override;
    QString text() override;
    WrappedTextItem* caption() const { return m_caption; }
    ImageItem* arrow() const { return m_arrow; }

private:
    WrappedTextItem* m_caption;
    ImageItem* m_arrow;
};

class MaintenanceWidget : public PagedWidget {
    Q_OBJECT
public:
    explicit MaintenanceWidget(QGraphicsItem* parent = nullptr);
    ~MaintenanceWidget() override;

    static constexpr int ROWS_PER_PAGE = 5;
    static constexpr int TOPIC_COUNT = 10;

    void fillPage() override;
    MaintennaceListItem* row(int k) const { return (k >= 0 && k < ROWS_PER_PAGE) ? m_rows[k] : nullptr; }
    // The untranslated caption of a topic.
    static const char* topicCaption(int index);

public slots:
    void slot_buttonClicked();
    void slot_buttonSliding(bool left);

private:
    // The entries of the current page: [first, end).
    int pageFirst() const;
    int pageEnd() const;

    MaintennaceListItem* m_rows[ROWS_PER_PAGE];
};
