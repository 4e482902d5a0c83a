// The one answer to "may new work start now?": screens, the LAN server, both
// clouds, update offers and the power-loss question all ask here, so that
// they all see the same busy printer.
#pragma once

namespace WorkGate {

// Free while the printer is idle, no power-loss question waits for the
// operator (a job started then would run over the record the answer needs)
// and no update install runs (it ends in a restart).
bool mayStart();

// The main window holds the power-loss question; it says when it opens and
// when it is answered.
void setResumeQuestionOpen(bool open);
bool resumeQuestionOpen();

// The update controller, from the operator's consent to the installer's end.
void setInstallRunning(bool running);

} // namespace WorkGate
