// Process-wide system state of the user interface: the installed translation
// of the configured language, the mounted USB disks, and a counter that gives
// received files distinct, rising modification times.
#pragma once
#include <atomic>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class QTranslator;

class SystemManager : public QObject {
    Q_OBJECT
public:
    SystemManager();
    ~SystemManager() override;

    int setLanguage(const QString& code);

    QStringList usbPaths() const;
    void addUsbDisk(const QString& device, const QString& mountPath);
    void removeUsbDisk(const QString& device);

    unsigned int nextFileTime();
    void bumpFileTime();
    void setFileTime(unsigned int seconds);

signals:
    void sig_usbDiskChanged(QStringList usbpaths);
    void sig_languageChanged(QString);

private:
    // Also advanced from the LAN server's thread when it stamps a file.
    std::atomic<unsigned int> m_fileTime;
    QMap<QString, QString> m_usbDisks;
    QTranslator* m_translator;
};
