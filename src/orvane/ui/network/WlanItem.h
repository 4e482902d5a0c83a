// One row of the Wi-Fi list: the signal bars (with a lock for a secured
// network), the network name and the mark of the joined network.
#pragma once
#include "ImageItem.h"
#include "WifiTypes.h"

class TextItem;

class WlanItem : public ImageItem {
    Q_OBJECT
public:
    explicit WlanItem(QGraphicsItem* parent = nullptr);

    void setText(const QString& text) override;
    QString text() override;
    void setAccessPoint(const wifi_ap_t& ap);
    const wifi_ap_t& accessPoint() const { return m_ap; }
    void setConnected(bool connected);
    bool connected() const { return m_connected; }
    QString signalIcon() const { return m_signalPath; }

    // The picture of the signal bars: four levels, "key_" for a secured one.
    static QString signalIconFor(const wifi_ap_t& ap);

private:
    ImageItem* m_signal;
    TextItem* m_ssidLabel;
    ImageItem* m_mark;
    wifi_ap_t m_ap;
    bool m_connected = false;
    QString m_signalPath;
};
