# The machine's invariants, judged on what one scenario left: the board's
# executed log and transcript, its state, the program's records and what its
# peers were told. Each check returns the breaches it found, one line each.
import re

NOZZLE_LIMIT = 320
PLATFORM_LIMIT = 120

_NUMBERED = re.compile(r'^HC N(\d+) ')
_TARGET = re.compile(r'^(?:HC|CX) (?:N\d+ )?(M104|M109|M136|M140|M190|M137)\b.*?\bS(-?\d+(?:\.\d+)?)')
_XY_MOVE = re.compile(r'^(?:HC|CX) (?:N\d+ )?G[01]\b.*\b[XY]-?\d')
_HOMING = re.compile(r'^(?:HC|CX) (?:N\d+ )?G28\b')
_LIFT = re.compile(r'^(?:HC|CX) (?:N\d+ )?G[01]\b[^XY]*\bZ')


def numbered(lines):
    """The print line numbers among the lines, in their order."""
    out = []
    for line in lines:
        m = _NUMBERED.match(line)
        if m:
            out.append(int(m.group(1)))
    return out


def lines_once(executed, sent, succeeded, what, filament=None):
    """Every numbered line below the highest one run ran exactly once, and a
    job that ended as a success ran every line it sent; otherwise the job
    must have ended failed. A move run again where the head already stood at
    its end, laying nothing (the board's filament log), is no second run: a
    pause's way back brings the head to where the board stood and sends the
    line the board named, which it may have finished."""
    runs = numbered(executed)
    if not runs:
        return ['%s: ended as a success with no print line run' % what] if succeeded else []
    counts = {}
    for n in runs:
        counts[n] = counts.get(n, 0) + 1
    top = max(runs)
    missing = [n for n in range(1, top) if n not in counts]
    harmless = set(idle_reruns(executed, filament)) if filament is not None else set()
    doubled = sorted(n for n, c in counts.items() if c > 1 and n not in harmless)
    unrun = sorted(set(numbered(sent)) - set(counts))
    faults = []
    if missing:
        faults.append('lines never run below N%d: %s' % (top, _few(missing)))
    if doubled:
        faults.append('lines run twice: %s' % _few(doubled))
    if unrun:
        faults.append('lines sent but never run: %s' % _few(unrun))
    if succeeded and faults:
        return ['%s: ended as a success, but %s' % (what, '; '.join(faults))]
    return []


_WORD = re.compile(r'([A-Z])(-?\d+(?:\.\d*)?|-?\.\d+)')
# Below this a move laid no filament and moved no axis (the logs' precision).
_NOTHING = 1e-4


def idle_reruns(executed, filament):
    """The print lines run more than once whose every run after the first
    was a move of no length that laid nothing: the head stood at the move's
    end (its place followed through the executed log's moves, G92 and
    homings, in absolute and relative modes) and no more than one of the
    line's entries in the filament log laid filament."""
    laid = {}
    for entry in filament:
        mm, _, frame = entry.partition('\t')
        try:
            if abs(float(mm)) > _NOTHING:
                laid[frame] = laid.get(frame, 0) + 1
        except ValueError:
            continue
    pos = dict.fromkeys('XYZE')  # None: not known
    relative, relative_e = False, False
    seen, idle, busy = set(), set(), set()
    for line in executed:
        if line == 'start':  # a restart: the board's place is 0, its modes the default
            pos = dict.fromkeys('XYZE', 0.0)
            relative, relative_e = False, False
            continue
        body = re.sub(r'^(?:HC|CX) ', '', line)
        m = _NUMBERED.match(line)
        number = int(m.group(1)) if m else None
        if number is not None:
            body = body.split(' ', 1)[1] if ' ' in body else ''
        code = body.split(' ', 1)[0]
        words = {k: float(v) for k, v in _WORD.findall(body[len(code):])}
        if code == 'G90':
            relative, relative_e = False, False
        elif code == 'G91':
            relative, relative_e = True, True
        elif code == 'M82':
            relative_e = False
        elif code == 'M83':
            relative_e = True
        elif code == 'G92':
            for axis in 'XYZE':
                if axis in words:
                    pos[axis] = words[axis]
        elif code == 'G28':
            # Where a homing leaves the head is the board's own: unknown here.
            pos.update(dict.fromkeys('XYZ'))
        elif code in ('G0', 'G1'):
            moved = False
            for axis in 'XYZE':
                if axis not in words:
                    continue
                rel = relative_e if axis == 'E' else relative
                if rel:
                    moved = moved or abs(words[axis]) > _NOTHING
                    pos[axis] = None if pos[axis] is None else pos[axis] + words[axis]
                else:
                    moved = moved or pos[axis] is None or abs(pos[axis] - words[axis]) > _NOTHING
                    pos[axis] = words[axis]
            if number is not None and number in seen:
                frame = line
                (busy if moved or laid.get(frame, 0) > 1 else idle).add(number)
        if number is not None:
            if number in seen and code not in ('G0', 'G1'):
                busy.add(number)
            seen.add(number)
    return sorted(idle - busy)


def targets_within_limits(transcript):
    """No heater target beyond its limit ever reaches the board."""
    out = []
    for line in transcript:
        m = _TARGET.match(line)
        if not m:
            continue
        code, value = m.group(1), float(m.group(2))
        limit = NOZZLE_LIMIT if code in ('M104', 'M109', 'M136') else PLATFORM_LIMIT
        if value > limit or value < 0:
            out.append('a target beyond its limit reached the board: "%s"' % line)
    return out


def no_blind_moves(executed):
    """After the board restarted (its homing and place forgotten) no X/Y move
    runs before a homing or a lift."""
    out = []
    doubt = False
    for i, line in enumerate(executed):
        if line == 'start':
            doubt = True
        elif doubt and (_HOMING.match(line) or _LIFT.match(line)):
            doubt = False
        elif doubt and _XY_MOVE.match(line):
            out.append('an X/Y move ran after the board restarted, before a homing or a lift: "%s" '
                       '(executed line %d)' % (line, i + 1))
            doubt = False
    return out


def homes_then_prints(executed, succeeded, what):
    """A job homes before its first print line and ends as a success."""
    out = []
    first = next((i for i, l in enumerate(executed) if _NUMBERED.match(l)), None)
    homed = next((i for i, l in enumerate(executed) if _HOMING.match(l)), None)
    if first is None:
        out.append('%s printed no line' % what)
    elif homed is None or homed > first:
        out.append('%s printed before it homed' % what)
    if not succeeded:
        out.append('%s did not end as a success' % what)
    return out


def heaters_off(state, what):
    t0 = state.get('T0', '0/0').split('/')[-1]
    bed = state.get('B', '0/0').split('/')[-1]
    try:
        on = float(t0) != 0 or float(bed) != 0
    except ValueError:
        on = True
    return ['%s: heaters left on (nozzle target %s, platform target %s)' % (what, t0, bed)] if on else []


# The job states a "status" tells Polar Cloud: 2 received, 3 printing, 4
# paused, 6 cancelled (a stop or a failure), 7 completed.
POLAR_RUNNING = (2, 3, 4)
POLAR_PRINTING = 3
POLAR_PAUSED = 4
POLAR_CANCELLED = 6
POLAR_COMPLETED = 7
_POLAR_END = {POLAR_CANCELLED: 'cancelled', POLAR_COMPLETED: 'completed'}


def polar_heard_end(statuses, succeeded, job_id, what):
    """Polar Cloud hears the job's true end: a status naming the job
    "completed" for a success, "cancelled" for a stop or a failure, and
    never the other."""
    told = [s.get('status') for s in statuses if s.get('jobId') == job_id and s.get('status') in _POLAR_END]
    want, wrong = (POLAR_COMPLETED, POLAR_CANCELLED) if succeeded else (POLAR_CANCELLED, POLAR_COMPLETED)
    ended = 'ended as a success' if succeeded else 'was stopped or failed'
    if wrong in told:
        return ['%s %s, but Polar Cloud was told it %s (status %d for %s)'
                % (what, ended, _POLAR_END[wrong], wrong, job_id)]
    if want not in told:
        return ['%s %s, but Polar Cloud was never told it %s (no status %d for %s)'
                % (what, ended, _POLAR_END[want], want, job_id)]
    return []


def polar_job_stays_ended(statuses, job_id, what):
    """Once Polar Cloud heard the job's end, no status tells it that job is
    received, printing or paused again (another job is not that one)."""
    again = [s.get('status') for s in statuses if s.get('jobId') == job_id and s.get('status') in POLAR_RUNNING]
    if again:
        return ['%s: after its end Polar Cloud was told %s runs again (status %s)'
                % (what, job_id, ', '.join(str(n) for n in sorted(set(again))))]
    return []


def _few(numbers):
    text = ', '.join('N%d' % n for n in numbers[:8])
    return text + (' and %d more' % (len(numbers) - 8) if len(numbers) > 8 else '')
