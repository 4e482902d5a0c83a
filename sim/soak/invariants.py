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


def lines_once(executed, sent, succeeded, what):
    """Every numbered line below the highest one run ran exactly once, and a
    job that ended as a success ran every line it sent; otherwise the job
    must have ended failed."""
    runs = numbered(executed)
    if not runs:
        return ['%s: ended as a success with no print line run' % what] if succeeded else []
    counts = {}
    for n in runs:
        counts[n] = counts.get(n, 0) + 1
    top = max(runs)
    missing = [n for n in range(1, top) if n not in counts]
    doubled = sorted(n for n, c in counts.items() if c > 1)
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


def _few(numbers):
    text = ', '.join('N%d' % n for n in numbers[:8])
    return text + (' and %d more' % (len(numbers) - 8) if len(numbers) > 8 else '')
