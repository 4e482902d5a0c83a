// The program's network and device helpers: Ethernet carrier, interface
// addresses and default gateway, stopping the network daemons before the
// network mode changes, and mounting a USB disk for the hot-plug watcher.
#pragma once
#include <QNetworkInterface>
#include <QString>

bool getInsertEth0();
// Writes a level (0 to 100 on the panel's driver) straight into the panel's
// backlight device; false when the device cannot be written.
bool setLcdBacklight(int level);
QString getInterfaceIp(const QString& name);
QNetworkInterface firstActiveInterface();
void getIpAndMask(QString& ip, QString& netmask);
QString getMacAddress();
// eth0's hardware address as ifconfig shows it ("02:11:22:33:44:55"), the
// printer's own; empty without eth0.
QString ethernetMacAddress();
QString getDefaultGateway();

int killUdhcpc();
int killHostapd();
int killWpaSupplicant();
void killNetworkDaemons();

// A USB disk on a directory: vfat, code page 936, never honouring set-uid
// bits or device files brought in on the disk. 0, or -1.
int mount_user(const char* device, const char* target);
int umount_user(const char* target);
