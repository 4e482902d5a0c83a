// The settings list behind the tool bar's "setting" button: rows that open
// the single-setting screens, three switches stored at once, and the factory
// reset.
#pragma once
#include "PagedWidget.h"
#include "PopupTypes.h"

class SettingList;

class SettingWidget : public PagedWidget {
    Q_OBJECT
public:
    explicit SettingWidget(QGraphicsItem* parent = nullptr);
    ~SettingWidget() override;

    static constexpr int ROW_COUNT = 10;
    enum Row {
        ROW_NAME, ROW_LANGUAGE, ROW_AIR_FILTER, ROW_HEAT_HOLD, ROW_BOX_LIGHT,
        ROW_FILAMENT_CHECK, ROW_POWER_OFF, ROW_SHUT_DOWN, ROW_BRIGHTNESS, ROW_FACTORY_RESET
    };

    void refresh() override;
    void fillPage() override;

    SettingList* row(int i) const { return (i >= 0 && i < ROW_COUNT) ? m_rows[i] : nullptr; }

    // Drops every line of the hotspot file that holds "ssid=", then appends
    // an empty line and "ssid=" + ssid; the other lines stay as they were.
    // The file is replaced in one step. False when it cannot be written or
    // the name would break the file.
    static bool rewriteHotspotSsid(const QString& file, const QString& ssid);

public slots:
    void slot_buttonClicked();
    void slot_factoryReset(PopupCloseType type, int num, QString strl);
    void slot_itemShutDown(PopupCloseType type, int num, QString strl);

private:
    void toggleFilamentCheck();
    void togglePowerOff();
    void toggleShutDown();
    void askFactoryReset();
    bool refuseWhenBusy();

    SettingList* m_rows[ROW_COUNT];
    char m_shutDown;
    char m_powerOff;
    char m_filamentCheck;
};
