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

// Whether a resume asked now is the job's to take: it stands paused, or a
// pause is asked and on its way (the board asked where it stands, the head
// parking). A resume asked on the way is taken once the pause is in place:
// the head parks and comes back (Printer::continuePrint).
bool resumeTakesEffect(const Printer& printer);
