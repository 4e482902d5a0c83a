// Wi-Fi list row.
#include "WlanItem.h"

#include "TextItem.h"

WlanItem::WlanItem(QGraphicsItem* parent)
    : ImageItem(QStringLiteral(":/icon/wifilist"), QStringLiteral(":/icon/wifilist_press"), QString(), parent)
{
    m_signal = new ImageItem(QStringLiteral(":/icon/wifi_dbm_1"), QString(), QString(), this);
    m_signal->setPos(15, 18);
    m_ssidLabel = new TextItem(QString(), this);
    m_ssidLabel->setPos(70, 8);
    m_ssidLabel->setSize(460, 60);
    m_ssidLabel->setFont(18, false);
    m_ssidLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_mark = new ImageItem(QStringLiteral(":/icon/choose_press"), QString(), QString(), this);
    m_mark->setPos(620, 18);
    m_mark->setVisible(false);
}

void WlanItem::setText(const QString& text)
{
    m_ssidLabel->setText(text);
}

QString WlanItem::text()
{
    return m_ssidLabel->text();
}

QString WlanItem::signalIconFor(const wifi_ap_t& ap)
{
    // The bar steps are on the scan tool's quality scale (0 to 70); a level
    // in dBm, as the scan gives it, is put on that scale first (quality is
    // about dBm + 110), or every network would show one bar.
    const float level = ap.signal < 0 ? ap.signal + 110.0f : ap.signal;
    const int v = static_cast<int>(level);
    const int bars = v <= 14 ? 1 : v <= 24 ? 2 : v < 35 ? 3 : 4;
    static const char* const icons[2][4] = {
        {":/icon/wifi_dbm_1", ":/icon/wifi_dbm_2", ":/icon/wifi_dbm_3", ":/icon/wifi_dbm_4"},
        {":/icon/wifi_dbm_key_1", ":/icon/wifi_dbm_key_2", ":/icon/wifi_dbm_key_3", ":/icon/wifi_dbm_key_4"}};
    return QString::fromLatin1(icons[ap.auth != "None" ? 1 : 0][bars - 1]);
}

void WlanItem::setAccessPoint(const wifi_ap_t& ap)
{
    m_ap = ap;
    setText(QString::fromStdString(ap.ssid));
    m_signalPath = signalIconFor(ap);
    m_signal->setPixmaps(m_signalPath, QString(), QString());
}

void WlanItem::setConnected(bool connected)
{
    m_connected = connected;
    m_mark->setVisible(connected);
}
