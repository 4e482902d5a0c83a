// The device library's network manager: interface queries by socket ioctls
// (address, mask, MAC, gateway, up/down) and the three network modes of the
// printer (wired by DHCP or static address, Wi-Fi station, Wi-Fi access
// point) run over the platform's programs, each with a worker thread, plus a
// Wi-Fi scan thread.
//
// Changing an interface is a platform act: on the simulated machine the
// setting ioctls are recorded in the root's commands log instead of being
// made, just as the programs there are recording stubs. Queries are made for
// real everywhere (they change nothing).
#pragma once
#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <pthread.h>
#include <string>
#include <vector>
#include "qmsdk/Mutex.h"

namespace qmsdk {

class NetworkManager {
public:
    struct AccessPoint {
        bool encryption = false;
        int signal = 0; // dBm
        std::string ssid;
        std::string authentication;
        std::string kind; // "open", "wep" or "wpa"
        bool operator<(const AccessPoint& other) const;
    };
    struct SavedNetwork {
        bool current = false;
        std::string id;
        std::string ssid;
    };
    enum Mode { ModeNone = 0, ModeWired = 1, ModeStation = 2, ModeAccessPoint = 3 };

    typedef std::function<void(int status, const std::list<AccessPoint>& list)> ScanCallback;
    typedef std::function<void(int status)> StatusCallback;

    static NetworkManager* instance();
    NetworkManager();
    ~NetworkManager();
    NetworkManager(const NetworkManager&) = delete;
    NetworkManager& operator=(const NetworkManager&) = delete;

    void setInterfaces(const std::string& wireless, const std::string& wired, const std::string& actionScript);
    void setLinkStatusCallback(const StatusCallback& callback) { m_linkStatus = callback; }
    void setConnectionStateCallback(const StatusCallback& callback) { m_connectionState = callback; }
    int mode() const { return m_mode.load(); }

    // Queries and settings: 0, or a negated errno.
    int getIpAddress(std::string& ip, const std::string& interface);
    int getNetmask(std::string& mask, const std::string& interface);
    int getMacAddress(std::string& mac, const std::string& interface);
    int setIpAddress(const std::string& interface, const std::string& ip);
    int setNetmask(const std::string& interface, const std::string& mask);
    int interfaceUp(const std::string& interface);
    int interfaceDown(const std::string& interface);
    int setInterfaceAddress(const std::string& interface, const std::string& ip, const std::string& mask,
                            const std::string& gateway);
    int addDefaultRoute(const std::string& gateway);
    int getGateway(std::string& gateway);

    // Modes.
    int startWiredDhcp();
    int startWiredStatic(const std::string& ip, const std::string& mask, const std::string& gateway);
    int stopWired();
    int startStation(const std::string& configFile, const std::string& actionScript);
    int stopStation();
    int connectStation(const std::string& ssid, const std::string& psk);
    int listNetworks(std::vector<SavedNetwork>& list);
    int removeNetwork(const std::string& ssid);
    int enableAllNetworks();
    int reconfigure();
    int saveConfig();
    std::string currentSsid();
    int startAccessPoint(const std::string& ssid, const std::string& passphrase, const std::string& configFile);
    int stopAccessPoint();
    int startScan(const ScanCallback& callback);
    // Waits for a running scan to end (tests, orderly stops).
    void joinScan();

    // The scan output of "iwlist <if> scan" made into records, sorted by
    // signal, strongest first (then by SSID).
    static std::list<AccessPoint> parseScan(const std::string& output);

private:
    friend void* stationMonitorThread(void* self);
    friend void* wifiScanThread(void* self);
    friend void* wiredThread(void* self);

    int stopCurrentModeExcept(int keep);
    int runProgram(const std::vector<std::string>& args, int timeoutMs);
    int wpaCli(const std::vector<std::string>& args);
    void reportLink(int status);
    void reportConnection(int state);

    std::string m_wireless, m_wired, m_actionScript;
    std::atomic<int> m_connectCountdown{0};
    std::atomic<int> m_mode{ModeNone};
    pthread_t m_monitorThread{}, m_scanThread{}, m_wiredThread{};
    std::atomic<bool> m_monitorRunning{false}, m_scanRunning{false}, m_wiredRunning{false};
    std::atomic<bool> m_monitorStop{false}, m_wiredStop{false};
    std::atomic<bool> m_scanDone{false}, m_wiredDone{false}; // the thread has ended (still to be joined)
    bool m_wiredDhcp = true;
    std::string m_staticIp, m_staticMask, m_staticGateway;
    ScanCallback m_scanCallback;
    StatusCallback m_linkStatus;
    StatusCallback m_connectionState;
    Mutex m_modeMutex;

    static std::unique_ptr<NetworkManager> m_instance;
    static Mutex m_instanceMutex;
};

void* stationMonitorThread(void* self);
void* wifiScanThread(void* self);
void* wiredThread(void* self);

} // namespace qmsdk
