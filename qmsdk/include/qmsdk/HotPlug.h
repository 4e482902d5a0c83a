// The device library's hot-plug class: FAT mount/unmount helpers with a
// chosen code page, a mount-point lookup, and a monitor thread that reports
// USB partitions coming and going and Ethernet links going up and down to a
// callback. The program itself watches USB disks with its own HotPlug; the
// updater uses the helpers here to reach the board's boot partition.
#pragma once
#include <functional>
#include <pthread.h>
#include <string>

namespace qmsdk {

enum DeviceEvent { DEVICE_ADD = 0, DEVICE_REMOVE = 1 };

class HotPlug {
public:
    enum DeviceType { DEVICE_USB = 0, DEVICE_ETH = 1 };
    using Callback = std::function<void(DeviceType type, const std::string& name, DeviceEvent event)>;

    explicit HotPlug(const Callback& callback = Callback());
    ~HotPlug();
    HotPlug(const HotPlug&) = delete;
    HotPlug& operator=(const HotPlug&) = delete;

    int start(const Callback& callback);
    int stop();

    static int mount(const std::string& device, const std::string& target, const std::string& codePage);
    static int umount(const std::string& target);
    static int getMountPoint(const std::string& device, std::string& mountPoint);

    // For the monitor thread.
    void notify(DeviceType type, const std::string& name, DeviceEvent event);

private:
    friend void* hotPlugMonitor(void* hotPlug);
    pthread_t m_thread = 0;
    int m_stopFd = -1; // eventfd: written by stop() to end the monitor
    Callback m_callback;
};

void* hotPlugMonitor(void* hotPlug);

// Walks one buffer of route-netlink messages and reports each new-link
// message as (interface name, 0 lower-up / 1 down); used by the monitor and
// open to tests that build messages by hand.
void parseLinkMessages(const char* data, size_t size,
                       const std::function<void(const std::string& name, DeviceEvent event)>& report);

} // namespace qmsdk
