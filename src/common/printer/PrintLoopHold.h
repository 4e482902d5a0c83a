// Whether a pause asked for now is the running job's to take. The print loop
// holds at a line for a board that is late or lost (a write that failed, a
// board that leaves its queries unanswered) in the status "paused", though
// nothing was paused: a pause asked then (the screen, the LAN's M25, a
// cloud) is the job's, which pauses once the hold ends. The loop alone
// marks its hold (PrinterPrintFile.cpp).
#pragma once

class Printer;

// The job prints, or holds at a line with no pause asked yet.
bool pauseTakesEffect(const Printer& printer);
