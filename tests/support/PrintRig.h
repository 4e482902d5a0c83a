// A printer on the simulated machine for the print tests: a fresh root, the
// motion-board simulator on its pty, the configuration and log of the root,
// and the printer hub with its monitors. Jobs run in a worker thread exactly
// as a screen starts them while the test thread runs the event loop (the
// poller's replies are parsed there).
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <sstream>
#include <memory>
#include <string>
#include <vector>
#include <QCoreApplication>
#include <QDir>
#include <QObject>
#include <QStringList>
#include <QThread>

#include "BoardSim.h"
#include "Comm.h"
#include "Config.h"
#include "PathManager.h"
#include "PowerSavingModeFile.h"
#include "PrintWork.h"
#include "Printer.h"
#include "SimRoot.h"
#include "qmsdk/HostRoot.h"
#include "qmsdk/Log.h"
#include "qmsdk/Singleton.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

inline bool spinUntil(const std::function<bool()>& pred, int timeoutMs = 120000)
{
    return waitFor([&] {
        QCoreApplication::processEvents();
        return pred();
    }, timeoutMs);
}

inline void spinFor(int ms)
{
    spinUntil([] { return false; }, ms);
}

class PrintRig {
public:
    explicit PrintRig(std::vector<std::string> boardArgs = {"--time-scale", "0"})
        : board(sim, std::move(boardArgs))
    {
        paths = qmsdk::Singleton<PathManager>::instance();
        config = qmsdk::Singleton<Config>::instance();
        config->load(paths->etcPath + "/config");
        qmsdk::Log::instance()->init(paths->logPath.toStdString(), "orvane", 0, 64 << 20, 2, false);
        printer = qmsdk::Singleton<Printer>::instance();
    }
    ~PrintRig()
    {
        // A sender held at the ready line could not see the abort.
        board.control("ready free");
        if (thread.isRunning()) {
            if (work)
                work->stopPrint();
            thread.quit();
            thread.wait();
        }
        delete work;
    }

    // Starts the board and the hub's monitors; false when the board did not come up.
    bool start()
    {
        if (!board.start())
            return false;
        // The poller's first answer shows the poller and the link work. Not
        // the version's answer: the version is asked only once, and an
        // answer that comes after the link's limit counts for nothing, so a
        // busy simulator, under a case's shortened limits, may never be
        // heard on it.
        bool answered = false;
        QObject heard; // goes before `answered`, and the connection with it
        QObject::connect(printer->link(), &Comm::sig_queryCmdResult, &heard, [&answered](QString) { answered = true; });
        printer->startMonitors();
        return spinUntil([&] { return answered; });
    }

    // A G-code fixture copied into the model folder of the root.
    QString fixture(const std::string& name, const std::string& dir = "/data/model")
    {
        const std::string src = std::string(ORVANE_SOURCE_DIR) + "/tests/common/printer/gcode/" + name;
        const std::string dst = sim.path(dir) + "/" + name;
        QDir().mkpath(QString::fromStdString(sim.path(dir)));
        writeFile(dst, readFile(src));
        return QString::fromStdString(dst);
    }
    QString fileWith(const std::string& name, const std::string& text, const std::string& dir = "/data/model")
    {
        QDir().mkpath(QString::fromStdString(sim.path(dir)));
        const std::string dst = sim.path(dir) + "/" + name;
        writeFile(dst, text);
        return QString::fromStdString(dst);
    }

    // The operator's "Yes" to the start-up question for the cut job of file:
    // the configuration names it, and the next job of it resumes.
    void grantPowerOffResume(const QString& file)
    {
        {
            std::lock_guard<std::recursive_mutex> lock(config->mutex());
            config->FileName = qmsdk::printerPath(file);
        }
        printer->grantPowerOffResume();
    }

    // Run once the job exists, before its thread starts: a case's own hooks.
    std::function<void()> onJobMade;
    // Starts a print job in the worker thread, as the print screen does.
    void startJob(const QString& file, int extruder = 210, int platform = 60, bool level = false)
    {
        done = false;
        result = 99;
        work = new PrintWork(printer, file);
        work->setPrintTemperature(0, extruder, platform);
        work->moveToThread(&thread);
        QObject::connect(&thread, &QThread::started, work, level ? &PrintWork::slot_autoLevel : &PrintWork::print);
        // Connected before the thread starts: a job can fail at once.
        errors.clear();
        QObject::connect(work, &PrintWork::sig_errorOccured, printer, [this](int, QString m) { errors << m; });
        QObject::connect(work, &PrintWork::sig_printWorkDelete, printer, [this](int r, QString) {
            result = r;
            done = true;
            printer->setStatus(1);
        });
        if (onJobMade)
            onJobMade();
        printer->setStatus(level ? 10 : 2);
        printer->markPrintStartTime();
        thread.start();
    }
    // Waits for the job's end; its result, or 99 when it did not end. A job
    // still running at the limit is a fault of its own: the case says so,
    // with where the job stood, and stops it; a job that does not end even
    // then ends the test program with that account rather than leaving it to
    // hang until the runner's time-out.
    int waitJob(int timeoutMs = 180000)
    {
        if (!spinUntil([&] { return done; }, timeoutMs)) {
            ADD_FAILURE() << "the job did not end within " << timeoutMs << " ms; it is stopped. " << jobAccount();
            if (work)
                work->stopPrint();
            if (!spinUntil([&] { return done; }, 60000)) {
                fprintf(stderr, "the stopped job did not end within 60 s either. %s\n", jobAccount().c_str());
                fflush(nullptr);
                std::_Exit(3);
            }
        }
        thread.quit();
        if (!thread.wait(60000)) {
            fprintf(stderr, "the job's thread did not end within 60 s of the job. %s\n", jobAccount().c_str());
            fflush(nullptr);
            std::_Exit(3);
        }
        return done ? result : 99;
    }
    // Where a job stands: the hub's state and the program log's last lines.
    std::string jobAccount() const
    {
        std::string out = "status " + std::to_string(printer->status()) + ", board loss "
                          + std::to_string(printer->boardLoss()) + ", board line "
                          + std::to_string(printer->boardLine()) + ", board state: " + board.control("state")
                          + "\nthe log's last lines:\n";
        std::istringstream log(logText());
        std::deque<std::string> last;
        for (std::string line; std::getline(log, line);) {
            last.push_back(line);
            if (last.size() > 25)
                last.pop_front();
        }
        for (const std::string& line : last)
            out += line + "\n";
        return out;
    }
    int runJob(const QString& file, int extruder = 210, int platform = 60)
    {
        startJob(file, extruder, platform);
        return waitJob();
    }

    // Both heaters hot at once and held there, as a preheat leaves them
    // (a heater without a target cools at once); false when the readings
    // did not show it.
    bool preheatHeld(int extruder = 210, int platform = 60)
    {
        printer->heatingDo(0, extruder);
        printer->heatingDo(2, platform);
        board.control("temp e " + std::to_string(extruder));
        board.control("temp b " + std::to_string(platform));
        return spinUntil([&] {
            return printer->currentTemperature(0) >= extruder - 1 && printer->currentTemperature(2) >= platform - 1;
        });
    }
    // The targets the board holds, "extruder/platform".
    std::string boardTargets() const
    {
        const std::string s = board.control("state");
        const auto target = [&](const char* key) {
            const size_t at = s.find('/', s.find(key));
            return at == std::string::npos ? std::string("?") : s.substr(at + 1, s.find(' ', at) - at - 1);
        };
        return target(" T0:") + "/" + target(" B:");
    }
    // Lines the board received on the paced path, without the prefix.
    std::vector<std::string> hcLines() const
    {
        std::vector<std::string> out;
        for (const std::string& l : board.transcript())
            if (l.rfind("HC ", 0) == 0)
                out.push_back(l.substr(3));
        return out;
    }
    // One field of the board's state line ("line", "T0", "homed" ...).
    std::string boardField(const std::string& key) const
    {
        std::istringstream in(board.control("state"));
        for (std::string word; in >> word;)
            if (word.compare(0, key.size() + 1, key + ":") == 0)
                return word.substr(key.size() + 1);
        return std::string();
    }
    // Immediate commands (not the poller's queries) the board received.
    std::vector<std::string> cxCommands() const
    {
        static const char* const queries[] = {"M901", "M128", "M38", "M105", "M134", "M170",
                                              "M39",  "M121", "M120", "M122", "M114"};
        std::vector<std::string> out;
        for (const std::string& l : board.transcript()) {
            if (l.rfind("CX ", 0) != 0)
                continue;
            const std::string c = l.substr(3);
            bool query = false;
            for (const char* q : queries)
                query = query || c == q;
            if (!query)
                out.push_back(c);
        }
        return out;
    }
    // Waits (running the event loop) until the board has received the line.
    bool waitBoardLine(const std::string& line, int timeoutMs = 120000)
    {
        return spinUntil([&] {
            const auto t = board.transcript();
            return std::find(t.begin(), t.end(), line) != t.end();
        }, timeoutMs);
    }
    std::string logText() const { return readFile(sim.path("/data/log/orvane.log")); }
    bool waitLog(const std::string& text, int timeoutMs = 120000)
    {
        return spinUntil([&] { return logText().find(text) != std::string::npos; }, timeoutMs);
    }
    FILESNAMESPACE::AbortQuitRecord abortQuit() const
    {
        FILESNAMESPACE::AbortQuitRecord r;
        FILESNAMESPACE::CPowerAbortQuitFile::instance()->readFile(r);
        return r;
    }

    // The link's limits shrunk so that a failed write is retried and given
    // up within a test's time. The time the link waits for an answer stays
    // the board's own second: a shorter one would take a board held up by
    // a busy machine for a silent one.
    void shortenLinkLimits()
    {
        Comm::Limits l;
        l.hcRetries = 2;
        l.hcRetryGapMs = 50;
        l.sendFailPauseMs = 50;
        printer->link()->setLimits(l);
    }

    // The link's clock k times faster (before start): for a board whose
    // motion and lateness run k times faster too, so the link judges it as
    // it judges that board at its own pace.
    void scaleLinkClock(double k)
    {
        Comm::Limits l = printer->link()->limits();
        l.timeScale = k;
        printer->link()->setLimits(l);
    }

    SimRoot sim;
    BoardSim board;
    PathManager* paths = nullptr;
    Config* config = nullptr;
    Printer* printer = nullptr;
    QThread thread;
    PrintWork* work = nullptr;
    bool done = false;
    int result = 99;
    QStringList errors; // the job's error messages, in order
};
