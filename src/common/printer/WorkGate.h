// The one answer to "may new work start now?": screens, the LAN server, both
// clouds, update offers and the power-loss question all ask here, so that
// they all see the same busy printer.
#pragma once
#include <atomic>
#include <functional>

namespace WorkGate {

// The one question: does anything run or hold? Free while the printer is idle, the
// board answers (no verdict of silence or a lost link stands), the heaters hold no
// fault (nothing may heat), the operator does no work of their own on the machine
// (OperatorWork), no power-loss question waits for the operator (a job started then
// would run over the record the answer needs), the power key's question is not
// open (its "Yes" would cut the job), no update install runs and none has asked
// for a restart (both end in one).
bool mayStart();
// The same question without the board's health and the heaters: nothing
// runs or holds the machine (idle, no operator work, no question open, no
// install or restart). Screens that start no work on the machine (the
// language, the homing: it moves and heats nothing that a fault forbids,
// and a silent board's homing is judged as any other) ask only this.
bool machineFree();
// Why new work may not start now, the truest reason first: something runs or
// holds the machine (a job, the operator's work, a question, an install),
// else the board does not answer, else a heater fault stands. The refusals
// of every road name this reason, not a busy printer that is idle.
enum Refusal { Free = 0, Busy = 1, BoardAway = 2, HeaterFault = 3 };
Refusal refusal();
// The reason in the log's words ("printer is busy", ...).
const char* refusalName(Refusal refusal);

// The operator's own work on the machine (loading, unloading or cleaning
// filament, moving the axes, levelling, Z calibration) holds the gate while
// its screen lives: a job started then would move the head under the
// operator's hands. A member of the screen.
class OperatorWork {
public:
    OperatorWork();
    ~OperatorWork();
    OperatorWork(const OperatorWork&) = delete;
    OperatorWork& operator=(const OperatorWork&) = delete;
};
bool operatorWorkRuns();

// The main window holds the power key's question.
void setShutdownQuestionOpen(bool open);

// The main window holds the power-loss question; it says when it opens and
// when it is answered.
void setResumeQuestionOpen(bool open);
bool resumeQuestionOpen();

// The update controller, from the operator's consent to the installer's end.
void setInstallRunning(bool running);
// The update controller, once an install has asked for a restart: no job
// starts before it (cleared only where the process lives on: tests).
void setRestartPending(bool pending = true);

// A remote job (the LAN server's client thread, a cloud's worker) is decided
// once, on the GUI thread where every job starts: start() runs there if and
// only if the gate lets the job start at that moment, so what the peer is
// told is what happened. Waits for that decision at most limitMs, and no
// longer once *abandon turns true; a request not decided by then is
// withdrawn and never starts. Returns whether the job started.
bool startOnGuiThread(const std::function<void()>& start, int limitMs,
                      const std::atomic<bool>* abandon = nullptr);

// Waits until what the calling thread has queued for the GUI thread so far
// (a signal's queued slot, say) has run, at most limitMs and no longer once
// *abandon turns true. Returns whether it has.
bool waitForGuiThread(int limitMs, const std::atomic<bool>* abandon = nullptr);

// One job download at a time, whichever road brings it (Polar Cloud, the
// maker cloud): a road asks before it starts one, and says when it ended.
// False while another one runs.
bool startDownload();
void endDownload();
// Whether a job download runs (from startDownload to its endDownload).
bool downloadRunning();

} // namespace WorkGate
