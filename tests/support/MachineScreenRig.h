// Shared by the tests of the machine screens: the main window started on a
// simulated machine whose board runs at a test time scale (heating to a
// material's temperature takes two or three seconds), a finger on the window's
// rotated view, and the board's transcript and state read back per flow.
#pragma once
#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <QSettings>

#include "MainWindowKit.h"
#include "PathManager.h"
#include "Printer.h"
#include "ScreenTestKit.h"
#include "SettingList.h"
#include "SettingWidget.h"

class MachineScreenRig {
public:
    // The board heats and moves 30 times faster than real and overshoots a
    // target by 2 degrees before it settles, as a real heater does.
    explicit MachineScreenRig(std::vector<std::string> boardArgs = {"--time-scale", "30", "--overshoot", "2"})
        : board(root, std::move(boardArgs))
    {
        boardUp = board.start();
        cfg = prepareProcess();
    }
    ~MachineScreenRig()
    {
        finger.reset();
        window.reset();
        drain();
    }

    // Starts the window as main() does; true once the poller's first
    // temperature report has arrived.
    bool start()
    {
        window.reset(new MainWindow(&services));
        window->setIntervals(quickIntervals());
        window->start();
        finger.reset(new SceneFinger(window->scene()));
        drain();
        return settle([&] { return hasLine(board.transcript(), "CX M105") && printer()->currentTemperature(0) > 0; });
    }

    static Printer* printer() { return qmsdk::Singleton<Printer>::instance(); }
    BaseWidget* current() const { return window->currentWidget(); }
    template <class Screen>
    Screen* screen() const
    {
        return dynamic_cast<Screen*>(window->currentWidget());
    }

    // A tap where the item is drawn, then the event loop catches up.
    void tap(const QGraphicsItem* item)
    {
        finger->tap(item);
        drain();
    }
    void tapToolBar(int button) { tap(window->toolBar()->button(button)); }
    // The screen behind a row of the settings list, opened as the operator
    // does: the tool bar's settings button, then the row.
    template <class Screen>
    Screen* openSettingRow(int row)
    {
        tapToolBar(ToolBar::SETTING);
        auto* settings = screen<SettingWidget>();
        if (!settings)
            return nullptr;
        tap(settings->row(row));
        return screen<Screen>();
    }
    QImage saveRender(const QString& name)
    {
        drain();
        return finger->saveRender(name);
    }

    // Where a flow starts in the transcript: after everything sent so far,
    // which the board logs a moment after it arrives.
    size_t mark()
    {
        sync();
        return board.transcript().size();
    }
    // The commands (not the poller's queries) the board received since a mark.
    std::vector<std::string> commandsSince(size_t from) const
    {
        static const char* const polled[] = {"CX M105", "CX M134", "CX M170", "CX M121", "CX M120",
                                             "CX M128", "CX M901", "CX M122", "CX M114", "CX M39"};
        const std::vector<std::string> all = board.transcript();
        std::vector<std::string> out;
        for (size_t i = from; i < all.size(); ++i) {
            if (all[i].rfind(kSync, 0) != 0
                && std::none_of(std::begin(polled), std::end(polled), [&](const char* q) { return all[i] == q; }))
                out.push_back(all[i]);
        }
        return out;
    }
    // The commands since a mark once the board has logged everything sent
    // so far.
    std::vector<std::string> syncedCommandsSince(size_t from)
    {
        if (!sync())
            return {"(the board never logged a sync marker)"};
        return commandsSince(from);
    }
    // Sends a marker line on the same link and waits until the board logged
    // it: everything sent before it is in the transcript then.
    bool sync()
    {
        const std::string marker = std::string(kSync) + std::to_string(++m_syncs);
        printer()->sendCmd(QString::fromStdString(marker.substr(3)));
        return settle([&] { return hasLine(board.transcript(), marker); }, 120000);
    }
    bool waitForCommand(size_t from, const std::string& line, int timeoutMs = 120000)
    {
        return settle([&] { return hasLine(commandsSince(from), line); }, timeoutMs);
    }
    // One field of the board's own state ("T0" -> "25.0/0", "E" -> "300.0000").
    std::string boardState(const std::string& key) const { return boardStateField(board, key); }

    std::string log() const { return readFile(root.path("/data/log/orvane.log")); }
    // A key of the configuration file as saved ("Printer/AirFilter").
    static QVariant savedConfig(const QString& key)
    {
        QSettings file(qmsdk::Singleton<PathManager>::instance()->etcPath + "/config", QSettings::IniFormat);
        return file.value(key);
    }

    SimRoot root;
    BoardSim board;
    bool boardUp = false;
    Config* cfg = nullptr;
    TestServices services;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<SceneFinger> finger;

private:
    static constexpr const char* kSync = "CX M117 sync ";
    int m_syncs = 0;
};
