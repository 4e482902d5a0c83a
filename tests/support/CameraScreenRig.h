// The camera screens on a started main window: a private network of the test's
// own (the command service's and the camera daemon's ports are fixed), the
// simulated machine with its board and its command service playing the
// machine (so the camera daemon really runs when the camera is on), the camera
// folders made as at start-up, and a finger on the rotated panel.
#pragma once
#include <memory>
#include <string>

#include <QDir>
#include <QFile>
#include <QSettings>

#include "BuildWidget.h"
#include "CameraMjpgStreamer.h"
#include "CameraWidget.h"
#include "MachineCommandService.h"
#include "PathManager.h"
#include "PrintScreenRig.h"
#include "PrivateNetwork.h"
#include "ToolWidget.h"

class CameraScreenRig {
public:
    // Before anything else of the test: threads started later stay in the
    // private network.
    CameraScreenRig() : privateNet(enterPrivateNetwork())
    {
        if (!privateNet)
            return;
        rig.reset(new PrintScreenRig);
        service.reset(new MachineCommandService(rig->root));
    }
    ~CameraScreenRig()
    {
        service.reset(); // the daemon it started ends with it
        rig.reset();
    }

    // True when the machine is ready for the window: board and service up.
    bool ready() { return privateNet && rig->boardUp && service->waitUp(); }

    // The window started as main() starts it; the camera starts here as the
    // link monitor starts it at start-up (folders, daemon when Camera is on).
    void start()
    {
        rig->start();
        camera()->init();
    }

    // The camera menu, reached as the operator reaches it: the tool bar's
    // tool button, then the camera tile.
    CameraWidget* openMenu()
    {
        if (!rig->waitTop<BuildWidget>())
            return nullptr;
        rig->touch->tap(rig->window->toolBar()->button(ToolBar::TOOL));
        ToolWidget* tools = rig->waitTop<ToolWidget>();
        if (!tools)
            return nullptr;
        for (int i = 0; i < ToolWidget::TILE_COUNT; ++i)
            if (ToolWidget::tileTarget(i) == WIDGET_CAMERA)
                rig->touch->tap(tools->tile(i));
        return rig->waitTop<CameraWidget>();
    }

    // A tap on the title bar's back button of the screen on top.
    void tapBack()
    {
        BaseWidget* w = rig->window->currentWidget();
        rig->touch->tapScene(w->mapToScene(30, 30));
    }

    template <class T>
    T* waitTop()
    {
        return rig->waitTop<T>();
    }
    bool waitCurrent(WidgetType type)
    {
        return settle([&] { return rig->window->currentWidget()->widgetType() == type; });
    }

    // A key of the configuration file as saved ("CameraVideo/Camera").
    static QVariant stored(const QString& key)
    {
        QSettings file(qmsdk::Singleton<PathManager>::instance()->etcPath + "/config", QSettings::IniFormat);
        return file.value(key);
    }
    bool commandRecorded(const std::string& line) const
    {
        for (const std::string& l : rig->root.commands())
            if (l == line)
                return true;
        return false;
    }
    // The simulated daemon of this root is running (its pid file exists).
    bool daemonRunning() const { return QFile::exists(host("/run/mjpg_streamer.pid")); }
    QString host(const std::string& fixedPath) const { return QString::fromStdString(rig->root.path(fixedPath)); }

    static CameraMjpgStreamer* camera() { return qmsdk::Singleton<CameraMjpgStreamer>::instance(); }

    bool privateNet;
    std::unique_ptr<PrintScreenRig> rig;
    std::unique_ptr<MachineCommandService> service;
};
