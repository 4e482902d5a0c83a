// The one answer to "may new work start now?": screens, the LAN server, both
// clouds, update offers and the power-loss question all ask here, so that
// they all see the same busy printer.
#pragma once

namespace WorkGate {

// Free while the printer is idle and no power-loss question waits for the
// operator (a job started then would run over the record the answer needs).
bool mayStart();

// The main window holds the power-loss question; it says when it opens and
// when it is answered.
void setResumeQuestionOpen(bool open);
bool resumeQuestionOpen();

} // namespace WorkGate
