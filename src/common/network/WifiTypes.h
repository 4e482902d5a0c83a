// What the Wi-Fi side hands between threads: one access point of a scan or
// one saved network of the station's list, and the outcome of a set-up task.
#pragma once
#include <list>
#include <string>
#include <QMetaType>

struct wifi_ap_t {
    std::string ssid;  // UTF-8 bytes, the tools' \xNN escapes already undone
    int id = -1;       // wpa_supplicant network number (saved networks only)
    float signal = -130.0f; // dBm
    std::string auth;  // authentication suites, "None" when the cell has none
    std::string flags; // saved networks only, e.g. "[CURRENT]"
};

// 0 success, 1 failure, 2 failure because a command timed out.
enum TaskResult { TaskSuccess = 0, TaskFailed = 1, TaskTimedOut = 2 };

typedef std::list<wifi_ap_t> WifiApList;

Q_DECLARE_METATYPE(wifi_ap_t)
Q_DECLARE_METATYPE(WifiApList)
Q_DECLARE_METATYPE(TaskResult)

// Registers the types above for queued signals (idempotent).
void registerWifiMetaTypes();
