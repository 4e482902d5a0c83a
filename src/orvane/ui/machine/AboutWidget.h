// The about pages: fifteen read-only facts about the machine (identity,
// versions, build volume, serial number, network addresses, usage counters,
// cloud codes) as label and value pairs, ten to a page in two columns. The
// Ethernet address follows the cable as it is plugged in and pulled out.
#pragma once
#include "PagedWidget.h"

class ImageItem;
class TextItem;

class AboutWidget : public PagedWidget {
    Q_OBJECT
public:
    static constexpr int PER_PAGE = 10;
    static constexpr int ENTRY_COUNT = 15;

    explicit AboutWidget(QGraphicsItem* parent = nullptr);
    ~AboutWidget() override;

    void fillPage() override;

    // The label and value of place i (0 to 4 left column, 5 to 9 right).
    TextItem* label(int place) const { return m_labels[place]; }
    TextItem* value(int place) const { return m_values[place]; }

    // The hardware address of eth0 as the system's ifconfig reports it;
    // empty when there is none.
    static QString ethernetMac();

public slots:
    void slot_insertCable(bool st);

private:
    QString entryValue(int n);

    QString m_ethernetIp;
    TextItem* m_labels[PER_PAGE];
    TextItem* m_values[PER_PAGE];
};
