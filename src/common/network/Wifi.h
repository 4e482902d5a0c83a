// The printer's one radio, wlan0, as a Wi-Fi station (wpa_supplicant, an
// address by udhcpc) or as a hotspot (hostapd, addresses by udhcpd), never
// both. Networks are saved and forgotten through wpa_cli, the association is
// followed by a monitor thread reading wpa_cli's event mode, and access
// points are found with the wireless scan tool. Printer owns one object for
// the whole run and relays its signals.
//
// Names and passphrases reach wpa_cli only as single shell-quoted arguments
// (SSIDs in hex), never through an interactive command line, and are never
// logged.
#pragma once
#include <atomic>
#include <condition_variable>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>
#include <QObject>
#include <QString>

#include "WifiTypes.h"

class QTimer;

class Wifi : public QObject {
    Q_OBJECT
public:
    Wifi(const std::string& scanTool, const std::string& interface, QObject* parent = nullptr);
    ~Wifi() override;

    int wifiStaStart();
    int wifiStaStop();
    // Starts the hotspot on the hostapd file: 1 when it runs (or ran
    // already), 0 when the file names no network or WPA2 passphrase
    // (nothing run) or hostapd did not start.
    int wifiApStart();
    int wifiApStop();
    int enableAllNetworks();
    // Joins a network: -1 station not running, -2 a name or passphrase that
    // no access point could have (nothing run), -3 wpa_cli failed, else 0.
    // The outcome arrives later by sig_wificonnectSuccess or
    // sig_wificonnectFailed. An empty password joins an open network.
    int addNetwork(const std::string& ssid, const std::string& password);
    // Forgets the saved network of exactly that name; 0.
    int removeNetwork(const QString& ssid);
    // Re-reads the saved networks: 0, -1 station off, -2 no pipe.
    int listNetworks();
    QString currentSsid();
    QString lastCurrentSsid();
    // The network being joined or joined last.
    QString joiningSsid() const;
    std::list<wifi_ap_t> savedNetworks() const;
    bool stationRunning() const { return m_staRunning.load(); }
    bool hotspotRunning() const { return m_apRunning.load(); }

    // Scans for access points (the calling thread waits): 0, -1 tool
    // missing or scan stopped by setScanQuit, -2 no pipe, -3 read error.
    int wifiScan(std::list<wifi_ap_t>& list);
    int setScanQuit(int quit);
    // The scan tool's text made into access points, strongest first, one
    // per name. -1 when the quit flag was found set (and cleared).
    static int parseScan(const QString& text, std::list<wifi_ap_t>& list, std::atomic<int>* quit = nullptr);
    // The commands that bring the hotspot up on wlan0 with the address, in
    // their order (the leases file under the machine's root).
    static std::vector<std::string> hotspotCommands(const std::string& address);
    // The saved-network rows of "wpa_cli list_networks".
    static std::list<wifi_ap_t> parseNetworkList(const std::string& text);

    // Length of the monitor's unit of waiting (1000 ms): a turn without news
    // waits two units, so a join times out after about 32 s. Tests shorten it.
    void setMonitorTurnMs(int ms) { m_turnMs.store(ms); }

signals:
    void sig_wificonnecting(QString ssid);
    void sig_wificonnectSuccess(QString ssid);
    void sig_wificonnectFailed(QString ssid);
    void sig_wifidisconnect(QString ssid);
    void sig_delayStart();
    void sig_wifidbm(float dbm);
    void sig_wifiApStart();
    void sig_wifiApStop();

public slots:
    void slt_dhcp_check();

private:
    void monitorLoop();
    bool startMonitor();
    void stopMonitor();
    // Waits for the given time or until the monitor is told to stop; true
    // when it must stop.
    bool monitorPause(int ms);
    void handleEvents(const std::string& text);
    void countDown();
    // Saved rows matching the name exactly.
    std::list<wifi_ap_t> savedMatching(const std::string& ssid) const;

    const std::string m_scanTool;
    const std::string m_interface;
    std::atomic<bool> m_staRunning{false};
    std::atomic<bool> m_apRunning{false};
    std::atomic<int> m_scanQuit{0};
    std::atomic<int> m_turnMs{1000};

    // Shared with the monitor thread; never held across a shell command.
    mutable std::mutex m_mutex;
    int m_connectTimeOut = 30;
    QString m_currentSsid;
    // The network the count-down is for: written by a join only (the news
    // handler rewrites m_currentSsid from a list it read earlier, possibly
    // before a newer join), so a count that runs out can only name the join
    // that armed it. The count runs once that join's selection has returned;
    // each join gets a new number, so a verdict reached on a list read
    // meanwhile is dropped when a newer join came in.
    QString m_joinTarget;
    bool m_joinSelected = true;
    unsigned m_joinNumber = 0;
    std::list<wifi_ap_t> m_saved;

    std::thread m_monitor;
    std::mutex m_stopMutex;
    std::condition_variable m_stopWake;
    bool m_stop = false;
    int m_eventPid = -1; // the event reader's process group
    int m_eventFd = -1;

    QTimer* m_dhcpTimer;
};
