// The print screens on a started main window, for the build menu, file
// browser and preview tests: a fresh simulated machine with its board (time
// scale 0), the window started as main() starts it with a real USB hot-plug
// watcher (disks are plugged with the simulator's orvane-usb), and a finger
// on the rotated panel.
#pragma once
#include <QProcess>
#include <memory>
#include <string>

#include "MainWindowKit.h"
#include "PopupItem.h"
#include "SmallDisk.h"
#include "Printer.h"
#include "SystemManager.h"
#include "TextItem.h"
#include "WindowTouch.h"

// The hub's network side with the real USB watcher.
class UsbNetwork : public RecordingNetwork {
public:
    int startHotPlug() override { return StandInPrinterNetwork::startHotPlug(); }
};

class UsbServices : public TestServices {
public:
    PrinterNetworkSide* printerNetwork() override { return &usbNetwork; }
    UsbNetwork usbNetwork;
};

class PrintScreenRig {
public:
    // dataDiskKib > 0: "/data" is a tmpfs of that size (needs root and a
    // PrivateMounts object in the test executable).
    explicit PrintScreenRig(long dataDiskKib = 0)
        : dataDisk(dataDiskKib > 0 ? new SmallDisk(root.path("/data"), dataDiskKib) : nullptr),
          board(root, {"--time-scale", "0"})
    {
        if (dataDisk && dataDisk->mounted()) {
            QDir().mkpath(QString::fromStdString(root.path("/data/log")));
            QDir().mkpath(QString::fromStdString(root.path("/data/model")));
        }
        boardUp = board.start();
        cfg = prepareProcess();
    }
    ~PrintScreenRig()
    {
        // A job still waiting for the ready line could not see its end.
        board.control("ready free");
        window.reset();
        drain();
    }

    void start()
    {
        window.reset(new MainWindow(&services));
        window->setIntervals(quickIntervals());
        window->start();
        touch.reset(new WindowTouch(window->scene()));
        drain();
    }

    template <class T>
    T* top() const
    {
        return window->screenStack().empty() ? nullptr : dynamic_cast<T*>(window->screenStack().back());
    }
    // Runs the event loop until the top screen is a T.
    template <class T>
    T* waitTop()
    {
        T* found = nullptr;
        settle([&] { return (found = top<T>()) != nullptr; });
        return found;
    }

    // The USB simulator: NAME such as "sda1", DIR the disk's files.
    bool usb(const QString& action, const QString& name, const QString& dir = QString())
    {
        QStringList args{action, name};
        if (!dir.isEmpty())
            args << dir;
        return QProcess::execute(QString(ORVANE_BINARY_DIR) + "/sim/usb/orvane-usb", args) == 0;
    }
    bool plug(const QString& name, const QString& dir)
    {
        return usb("plug", name, dir) && settle([] { return !sys()->usbPaths().isEmpty(); });
    }
    bool unplug(const QString& name)
    {
        return usb("unplug", name) && settle([] { return sys()->usbPaths().isEmpty(); });
    }
    static SystemManager* sys() { return qmsdk::Singleton<SystemManager>::instance(); }

    PopupItem* popup() const { return window->currentPopup(); }
    std::string popupText() const { return popup() ? popup()->text().toStdString() : std::string(); }
    bool waitPopup(const std::string& text)
    {
        return settle([&] { return popupText() == text; });
    }
    // Taps the popup's left (or only) button.
    void answerPopup()
    {
        PopupItem* p = popup();
        if (!p)
            return;
        touch->tap(p->leftButton()->isVisible() ? p->leftButton() : p->rightButton());
        drain();
    }

    std::string log() const { return readFile(root.path("/data/log/orvane.log")); }

    SimRoot root;
    std::unique_ptr<SmallDisk> dataDisk;
    BoardSim board;
    bool boardUp = false;
    Config* cfg = nullptr;
    UsbServices services;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<WindowTouch> touch;
};
