// The strip across the top of the screen: the machine name on the left and
// the status icons on the right (maker cloud, USB disk, Ethernet, Wi-Fi,
// hotspot, Polar Cloud, fan, then the platform and extruder heaters). The
// network and heater icons follow the printer hub's signals; the main window
// switches the cloud and USB icons.
#pragma once
#include <QString>

#include "BaseWidget.h"
#include "PrinterTypes.h"

class StatusBar : public BaseWidget {
    Q_OBJECT
public:
    // Icon indexes; icons 0-6 are laid out right-aligned by their mask bit.
    enum Icon {
        ICON_CLOUD = 0, ICON_USB, ICON_ETHERNET, ICON_WIFI, ICON_HOTSPOT, ICON_POLAR, ICON_FAN,
        ICON_PLATFORM, ICON_EXTRUDER, ICON_COUNT
    };
    enum Bit {
        BIT_CLOUD = 0x01, BIT_USB = 0x02, BIT_ETHERNET = 0x04, BIT_WIFI = 0x08, BIT_HOTSPOT = 0x10,
        BIT_POLAR = 0x20, BIT_FAN = 0x40
    };

    explicit StatusBar(QGraphicsItem* parent = nullptr);

    void initNetworkIcons();
    void setCloudIconVisible(bool visible);
    void setUsbIconVisible(bool visible);
    void setPolarIconVisible(bool visible);
    void layoutIcons();

    int iconMask() const { return m_mask; }
    ImageItem* icon(int index) const { return (index >= 0 && index < ICON_COUNT) ? m_icons[index] : nullptr; }
    TextItem* nameItem() const { return m_name; }

public slots:
    void slot_insertCable(bool inserted);
    void slot_changeName(QString name);
    void slot_printerWifiConnect(QString ssid, bool st);
    void slot_wifiConnectTimeOut(QString ssid);
    void slot_printerWifiApConnect(bool on);
    void slot_printerTemperatureChanged(TemperatureModule type, int temp, int target);
    void slot_buttonClicked();
    void slot_checkFanSt();

private:
    void showIcon(int index, int bit, bool visible);
    // Shows a heater icon hot or cold; the picture is loaded and the bar
    // redrawn only when that changes (reports come five times a second).
    void showHeater(int index, bool hot);

    int m_mask;
    QString m_fanState;
    TextItem* m_name;
    ImageItem* m_icons[ICON_COUNT];
    int m_heaterHot[ICON_COUNT]; // -1 not shown yet, 0 cold, 1 hot
};
