// A job's phases and the answer each ask gets in each of them: one table,
// read in one place (answerTo), so no road decides a pause or a resume by
// flags of its own. The hub holds the running job's phase (Printer::
// jobPhase); the job's own roads move it on, and the asks go through the
// hub (Printer::askPause, Printer::askResume).
#pragma once

enum class JobPhase {
    Ended,     // no job: none began, or the last one ended
    Preparing, // the print screen opened on a file
    Heating,   // the job heats and waits for its temperatures
    Homing,    // the job's first homing (a resume's too)
    Landing,   // a resume brings the head back onto the part
    Printing,  // lines go (a line held for a late board included)
    Pausing,   // a pause taken: the board asked where it stands, the head parking
    Paused,    // parked, waiting for the resume
    Resuming,  // the resume taken: the head goes back, the dropped lines again
    Ending,    // the file's end: the last lines run, then the head parks
};

enum class JobAsk { Pause, Resume };

enum class AskAnswer {
    Taken,   // done now
    Held,    // kept, and taken once the phase allows it
    Refused, // not done: the reason says why
};

struct AskVerdict {
    AskAnswer answer;
    const char* reason; // for a refusal: why, in the log's words; else null
};

// The answer an ask gets in a phase.
AskVerdict answerTo(JobPhase phase, JobAsk ask);

// The phase's name, for the log.
const char* phaseName(JobPhase phase);
