// The serial number screen: shown first after start-up when a USB barcode
// scanner is plugged in. A thread of the screen reads the scanner's key
// events, each Enter shows the code scanned so far, and "Ok" stores it as the
// printer's serial number and opens the build menu.
#pragma once
#include <QString>
#include <map>
#include <pthread.h>

#include "BaseWidget.h"
#include "InputDevice.h"

class ImageItem;
class TextItem;

class SerialNumberWidget : public BaseWidget {
    Q_OBJECT
public:
    SerialNumberWidget(QString inputDevicePath, QGraphicsItem* parent = nullptr);
    ~SerialNumberWidget() override;

    // 1 when the reader runs (or already ran), minus errno when the device
    // cannot be opened or written, -22 when it has no key events, 0 when the
    // thread cannot be created.
    int startInputMonitor();
    int stopInputMonitor();
    // Called by the reader thread for every Enter.
    void emitScanString(const QString& code);
    // The character of a key code, 0 for keys outside the map.
    char keyCharacter(int code) const;

    QString devicePath() const { return m_devicePath; }
    bool monitorRunning() const { return m_thread != 0; }
    ImageItem* inputBox() const { return m_inputBox; }
    TextItem* label() const { return m_label; }
    ImageItem* okButton() const { return m_okButton; }

signals:
    void sig_showScanStr(QString code);

public slots:
    void slot_buttonClicked();
    void slot_showScanStr(QString code);

private:
    friend void* inputEventMonitor(void* widget);
    void buildKeyMap();
    void saveSerialNumber();
    void closeDevice();

    QString m_devicePath;
    int m_fd;
    // Wakes the reader out of its wait when the monitor stops.
    int m_stopFd;
    InputEventRecord m_event;
    std::map<signed char, char> m_keyMap;
    pthread_t m_thread;
    ImageItem* m_inputBox;
    ImageItem* m_okButton;
    TextItem* m_label;
};

// The reader thread's entry; the argument is the screen.
void* inputEventMonitor(void* widget);
