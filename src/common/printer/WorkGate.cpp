// See WorkGate.h. The question's flag is an atomic: the LAN and cloud threads
// may ask while the GUI thread answers.
#include "WorkGate.h"

#include <atomic>

#include "Printer.h"
#include "qmsdk/Singleton.h"

namespace {
std::atomic<bool> g_resumeQuestionOpen{false};
std::atomic<bool> g_installRunning{false};
}

namespace WorkGate {

bool mayStart()
{
    return !g_resumeQuestionOpen.load() && !g_installRunning.load()
           && qmsdk::Singleton<Printer>::instance()->isIdle();
}

void setResumeQuestionOpen(bool open) { g_resumeQuestionOpen.store(open); }

bool resumeQuestionOpen() { return g_resumeQuestionOpen.load(); }

void setInstallRunning(bool running) { g_installRunning.store(running); }

} // namespace WorkGate
