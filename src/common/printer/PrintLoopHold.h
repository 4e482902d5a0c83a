// Whether a resume asked now is the running job's to take (now, or once its
// phase allows it): the table of a job's phases by its asks (JobPhases.h)
// answers, as it answers a pause (Printer::askPause). The print loop holds
// at a line for a board that is late or lost (a write that failed, a board
// that leaves its queries unanswered) in the status "paused", though nothing
// was paused: its phase stays printing, so a pause asked then (the screen,
// the LAN's M25, a cloud) is the job's, which pauses once the hold ends, and
// a resume is refused.
#pragma once

class Printer;

// The job stands paused, or a pause is asked and on its way (the board asked
// where it stands, the head parking), or held. A resume asked on the way is
// taken once the pause is in place: the head parks and comes back
// (Printer::continuePrint).
bool resumeTakesEffect(const Printer& printer);
