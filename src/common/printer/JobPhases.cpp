// The table of a job's phases by the asks a job hears.
#include "JobPhases.h"

#include <iterator>

namespace {

struct PhaseRow {
    JobPhase phase;
    const char* name;
    AskVerdict pause;
    AskVerdict resume;
};

constexpr AskVerdict kTaken{AskAnswer::Taken, nullptr};
constexpr AskVerdict kHeld{AskAnswer::Held, nullptr};
constexpr AskVerdict refused(const char* why) { return {AskAnswer::Refused, why}; }

const char* const kNothingPaused = "nothing is paused";
const char* const kNotPrinting = "the job has not begun to print";

// A pause asked as a resume lands, or as the head goes back after a pause,
// waits until the job prints again: the board is not asked to stop in the
// middle of a way back no pause replays. A pause at the end would outlive
// the job (nothing is left to replay, the park must run): it is refused.
// A resume asked while the pause is on its way is taken once the head is
// parked.
const PhaseRow kPhases[] = {
    {JobPhase::Ended, "ended", refused("no job runs"), refused("no job runs")},
    {JobPhase::Preparing, "preparing", refused(kNotPrinting), refused(kNothingPaused)},
    {JobPhase::Heating, "heating", refused(kNotPrinting), refused(kNothingPaused)},
    {JobPhase::Homing, "homing", refused(kNotPrinting), refused(kNothingPaused)},
    {JobPhase::Landing, "landing", kHeld, refused(kNothingPaused)},
    {JobPhase::Printing, "printing", kTaken, refused(kNothingPaused)},
    {JobPhase::Pausing, "pausing", refused("the job is pausing already"), kHeld},
    {JobPhase::Paused, "paused", refused("the job is paused already"), kTaken},
    {JobPhase::Resuming, "resuming", kHeld, refused("the job is resuming already")},
    {JobPhase::Ending, "ending", refused("the print has ended: the head parks"), refused(kNothingPaused)},
};

const PhaseRow& rowOf(JobPhase phase)
{
    for (const PhaseRow& row : kPhases)
        if (row.phase == phase)
            return row;
    return kPhases[0];
}

} // namespace

AskVerdict answerTo(JobPhase phase, JobAsk ask)
{
    const PhaseRow& row = rowOf(phase);
    return ask == JobAsk::Pause ? row.pause : row.resume;
}

const char* phaseName(JobPhase phase) { return rowOf(phase).name; }
