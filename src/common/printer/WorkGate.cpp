// See WorkGate.h. The question's flag is an atomic: the LAN and cloud threads
// may ask while the GUI thread answers.
#include "WorkGate.h"

#include <QCoreApplication>
#include <QThread>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "Printer.h"
#include "qmsdk/Singleton.h"

namespace {
std::atomic<bool> g_resumeQuestionOpen{false};
std::atomic<bool> g_installRunning{false};
std::atomic<bool> g_shutdownQuestionOpen{false};
std::atomic<bool> g_restartPending{false};
std::atomic<int> g_operatorWork{0};
std::atomic<bool> g_downloading{false};

// One piece of work handed to the GUI thread. It runs there unless the
// asking thread withdrew it first; both happen under the lock, so the asker
// never returns while it runs and never leaves it to run after giving up.
struct HandOff {
    std::mutex lock;
    std::condition_variable done;
    bool ran = false;
    bool withdrawn = false;
    bool result = false;
};

// Runs work on the GUI thread and waits for it; false when it did not run
// in time (it is then withdrawn). *result is work's result.
bool runOnGuiThread(const std::function<bool()>& work, int limitMs, const std::atomic<bool>* abandon,
                    bool* result)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    if (QThread::currentThread() == app->thread()) {
        *result = work();
        return true;
    }
    auto handOff = std::make_shared<HandOff>();
    const bool posted = QMetaObject::invokeMethod(app, [handOff, work] {
        std::lock_guard<std::mutex> guard(handOff->lock);
        if (handOff->withdrawn)
            return;
        handOff->result = work();
        handOff->ran = true;
        handOff->done.notify_all();
    }, Qt::QueuedConnection);
    if (!posted)
        return false;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(limitMs);
    std::unique_lock<std::mutex> guard(handOff->lock);
    while (!handOff->ran) {
        const Clock::time_point now = Clock::now();
        if (now >= deadline || (abandon && abandon->load()))
            break;
        // Woken by the work, or now and then to look at the abandon flag.
        handOff->done.wait_for(guard, std::min<Clock::duration>(deadline - now, std::chrono::milliseconds(50)));
    }
    if (!handOff->ran) {
        handOff->withdrawn = true;
        return false;
    }
    *result = handOff->result;
    return true;
}

} // namespace

namespace WorkGate {

bool machineFree()
{
    const Printer* printer = qmsdk::Singleton<Printer>::instance();
    return !g_resumeQuestionOpen.load() && !g_installRunning.load() && !g_shutdownQuestionOpen.load()
           && !g_restartPending.load() && g_operatorWork.load() == 0 && printer->isIdle();
}

Refusal refusal()
{
    if (!machineFree())
        return Busy;
    const Printer* printer = qmsdk::Singleton<Printer>::instance();
    // Work for a board that does not answer (silent, or its link lost) would
    // go into the silence: nothing starts until it answers again.
    const int loss = printer->boardLoss();
    if (loss == Printer::BoardSilent || loss == Printer::BoardLinkLost)
        return BoardAway;
    if (printer->heatingRefused())
        return HeaterFault;
    return Free;
}

bool mayStart() { return refusal() == Free; }

const char* refusalName(Refusal refusal)
{
    static const char* const names[] = {"free", "printer is busy", "the board does not answer",
                                        "a heater fault stands"};
    return names[refusal >= Free && refusal <= HeaterFault ? refusal : Busy];
}

OperatorWork::OperatorWork() { ++g_operatorWork; }

OperatorWork::~OperatorWork() { --g_operatorWork; }

bool operatorWorkRuns() { return g_operatorWork.load() > 0; }

void setResumeQuestionOpen(bool open) { g_resumeQuestionOpen.store(open); }

bool resumeQuestionOpen() { return g_resumeQuestionOpen.load(); }

void setInstallRunning(bool running) { g_installRunning.store(running); }

void setShutdownQuestionOpen(bool open) { g_shutdownQuestionOpen.store(open); }

void setRestartPending(bool pending) { g_restartPending.store(pending); }

bool startOnGuiThread(const std::function<void()>& start, int limitMs, const std::atomic<bool>* abandon)
{
    bool started = false;
    const bool decided = runOnGuiThread([&start] {
        if (!mayStart())
            return false;
        start();
        return true;
    }, limitMs, abandon, &started);
    return decided && started;
}

bool waitForGuiThread(int limitMs, const std::atomic<bool>* abandon)
{
    bool ignored = false;
    return runOnGuiThread([] { return true; }, limitMs, abandon, &ignored);
}

bool startDownload()
{
    bool free = false;
    return g_downloading.compare_exchange_strong(free, true);
}

void endDownload() { g_downloading.store(false); }

bool downloadRunning() { return g_downloading.load(); }

} // namespace WorkGate
