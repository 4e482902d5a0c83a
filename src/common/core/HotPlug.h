// The program's USB-disk watcher: a plain thread reads the kernel's device
// events, mounts a plugged disk's FAT partition on /media and unmounts it when
// it goes; a start-up scan mounts a disk that was plugged in before the
// program started. Each result leaves as usbNotifyEvent.
#pragma once
#include <pthread.h>
#include <QMetaType>
#include <QMutex>
#include <QObject>
#include <QString>

#include "qmsdk/HotPlug.h"

// What the watcher reports with a USB disk (or a network device).
enum dev_action_t {
    DEV_ACTION_ADD = 0,          // mounted; the mount directory is given
    DEV_ACTION_REMOVE = 1,       // removed (or any other event than add); no directory
    DEV_ACTION_MOUNT_FAILED = 2  // present but not mountable; the directory is "/media"
};
Q_DECLARE_METATYPE(dev_action_t)
Q_DECLARE_METATYPE(qmsdk::HotPlug::DeviceType)
Q_DECLARE_METATYPE(qmsdk::DeviceEvent)

// Registers the three hot-plug types for queued signals (idempotent).
void registerHotPlugMetaTypes();

class HotPlug : public QObject {
    Q_OBJECT
public:
    explicit HotPlug(QObject* parent = nullptr);
    ~HotPlug() override;

    bool start();
    bool stop();

    void notifyEth(const QString& dev, dev_action_t status);
    void handleUsbEvent(const QString& dev, int action);
    bool mountUsb(const QString& dev, QString& mountDir);
    bool umountUsb(const QString& dev);
    void scanExisting();

    QString currentMountDir() const;

signals:
    void usbNotifyEvent(QString dev, dev_action_t status, QString mountDir);
    void ethNotifyEvent(QString dev, dev_action_t status);

public slots:
    void slot_mountfailed();

private:
    friend void* hotPlugMonitor(void* arg);
    void setCurrentMountDir(const QString& dir);

    pthread_t m_thread = 0;
    int m_stopFd = -1; // eventfd: written by stop() to end the monitor thread
    mutable QMutex m_mountDirMutex; // the monitor thread and the GUI thread share the directory
    QString m_currentMountDir;
};

// Monitor thread function; arg is the HotPlug. Returns when stop() asks it
// to, or when its socket cannot be bound.
void* hotPlugMonitor(void* arg);

// The mount point of /dev/<dev> in the machine's mount table, or empty.
void findMountPoint(const QString& dev, QString& mountDir);
