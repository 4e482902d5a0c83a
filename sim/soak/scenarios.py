# The soak's scenario kinds as data: the jobs, the operator's asks and the
# machine's faults a scenario draws from, each with its weight and the way
# its arguments are drawn. A scenario is a job and a few events, each at a
# moment of the job: a print line the board has reached (0: while the job
# heats and homes). Everything is drawn from one random source seeded by the
# soak's seed and the scenario's number, so any scenario can be run again
# alone.
import random

# The roads a job comes by: the LAN command server (upload, M23) or the maker
# cloud (a "newjob" the printer downloads at its next report, every 10 s).
# The screen: the file sent over the LAN, started with taps on the screen.
# Polar Cloud: its "print" names a file the printer downloads and starts.
ROADS = [
    {'name': 'lan', 'weight': 4},
    {'name': 'cloud', 'weight': 1},
    {'name': 'screen', 'weight': 1},
    {'name': 'polar', 'weight': 1},
]

# Jobs: layers drawn from the range, moves per layer; "changes" puts a new
# nozzle temperature and fan speed at every layer change.
JOBS = [
    {'name': 'short-layered', 'weight': 3, 'layers': (3, 8), 'moves': 12, 'changes': True},
    {'name': 'long', 'weight': 2, 'layers': (25, 60), 'moves': 30, 'changes': False},
]


def _target(rng):
    # Mostly within the nozzle's range, sometimes beyond its limit.
    return rng.choice((rng.randint(180, 260), rng.randint(321, 420)))


def _bed(rng):
    return rng.choice((rng.randint(40, 90), rng.randint(121, 200)))


def _code(rng):
    return rng.choice(('M105', 'M39', 'M120', 'M121', 'M122', 'M134', 'M170', 'M114'))


# Events ("early": drawn in the job's first third). "ask" events are the operator's (LAN commands) and each must get an
# answer; "fault" events are the machine's (the board simulator's controls, a
# cut of the program's power). "args" draws what the event needs.
EVENTS = [
    # the operator
    {'name': 'pause', 'group': 'ask', 'weight': 4, 'args': lambda rng: {'resume_after_ms': rng.randint(0, 3000)}},
    {'name': 'pause-twice', 'group': 'ask', 'weight': 1,
     'args': lambda rng: {'resume_after_ms': rng.randint(0, 2000)}},
    {'name': 'resume-twice', 'group': 'ask', 'weight': 1,
     'args': lambda rng: {'resume_after_ms': rng.randint(0, 2000)}},
    {'name': 'resume-unpaused', 'group': 'ask', 'weight': 1, 'args': lambda rng: {}},
    {'name': 'stop', 'group': 'ask', 'weight': 2, 'args': lambda rng: {}},
    {'name': 'fan', 'group': 'ask', 'weight': 2, 'args': lambda rng: {'line': '~M106 S%d' % rng.randint(0, 255)}},
    {'name': 'nozzle-target', 'group': 'ask', 'weight': 2, 'args': lambda rng: {'line': '~M104 S%d' % _target(rng)}},
    {'name': 'platform-target', 'group': 'ask', 'weight': 2, 'args': lambda rng: {'line': '~M140 S%d' % _bed(rng)}},
    {'name': 'light', 'group': 'ask', 'weight': 1, 'args': lambda rng: {'line': rng.choice(('~M145', '~M144'))}},
    {'name': 'status', 'group': 'ask', 'weight': 1, 'args': lambda rng: {'line': rng.choice(('~M119', '~M27', '~M105'))}},
    {'name': 'upload', 'group': 'ask', 'weight': 1, 'args': lambda rng: {'size': rng.randint(0, 4000)}},
    {'name': 'second-job', 'group': 'ask', 'weight': 1, 'args': lambda rng: {}},
    # the maker cloud's commands, heard at the printer's next report
    {'name': 'cloud-pause', 'group': 'ask', 'weight': 2, 'road': 'cloud',
     'args': lambda rng: {'resume_after_ms': rng.randint(0, 15000)}},
    {'name': 'cloud-cancel', 'group': 'ask', 'weight': 1, 'road': 'cloud', 'args': lambda rng: {}},
    {'name': 'cloud-second-job', 'group': 'ask', 'weight': 1, 'road': 'cloud', 'args': lambda rng: {}},
    # Polar Cloud's commands, events on its socket: a pause ("pause",
    # "cold" or "filament": the types that pause) and its resume, a cancel,
    # and a "print" of a second job while the job runs
    {'name': 'polar-pause', 'group': 'ask', 'weight': 2, 'road': 'polar',
     'args': lambda rng: {'type': rng.choice(('pause', 'pause', 'cold', 'filament')),
                          'resume_after_ms': rng.randint(0, 15000)}},
    {'name': 'polar-cancel', 'group': 'ask', 'weight': 1, 'road': 'polar', 'args': lambda rng: {}},
    {'name': 'polar-second-job', 'group': 'ask', 'weight': 1, 'road': 'polar', 'args': lambda rng: {}},
    # the print screen's speed, some steps of ten per cent up or down
    {'name': 'speed', 'group': 'ask', 'weight': 2, 'road': 'screen',
     'args': lambda rng: {'steps': rng.choice((-3, -2, -1, 1, 2, 3))}},
    # the machine
    {'name': 'hang', 'group': 'fault', 'weight': 3, 'args': lambda rng: {'ctl': 'hang %d' % rng.choice(
        (rng.randint(1, 50), rng.randint(50, 1000), rng.randint(1000, 5000)))}},
    {'name': 'late-answers', 'group': 'fault', 'weight': 2, 'args': lambda rng: {
        'ctl': 'answer %s late %d %d' % (_code(rng), rng.randint(100, 3000), rng.randint(1, 3))}},
    {'name': 'double-answers', 'group': 'fault', 'weight': 2, 'args': lambda rng: {
        'ctl': 'answer %s twice %d' % (_code(rng), rng.randint(1, 3))}},
    {'name': 'board-restart', 'group': 'fault', 'weight': 1, 'args': lambda rng: {'ctl': 'power-cut'}},
    {'name': 'power-cut', 'group': 'fault', 'weight': 2, 'args': lambda rng: {'ahead': rng.randint(1, 40)}},
    {'name': 'program-crash', 'group': 'fault', 'weight': 2, 'args': lambda rng: {}},
    {'name': 'heater-loss', 'group': 'fault', 'weight': 1, 'early': True, 'args': lambda rng: {
        'ctl': 'heater-loss %s %s' % (rng.choice('eb'), rng.choice(('0', '0.5', '2')))}},
    {'name': 'overheat', 'group': 'fault', 'weight': 1, 'args': lambda rng: {
        'ctl': 'temp e %d' % rng.randint(260, 330)}},
    {'name': 'sensor-gone', 'group': 'fault', 'weight': 1, 'early': True, 'args': lambda rng: {
        'ctl': 'temp-fault %s' % rng.choice(('0', '-300', 'nan', 'error', 'none'))}},
    {'name': 'sensor-noise', 'group': 'fault', 'weight': 1, 'args': lambda rng: {
        'ctl': 'temp-flicker %s %d %d' % (rng.choice(('nan', '9999', '0')), rng.randint(1, 2), rng.randint(1, 4))}},
    {'name': 'runout', 'group': 'fault', 'weight': 1, 'args': lambda rng: {'ahead': rng.randint(1, 30)}},
    {'name': 'link-down', 'group': 'fault', 'weight': 1, 'args': lambda rng: {'ctl': 'link down %d' % rng.randint(1, 3)}},
    {'name': 'full-disk', 'group': 'fault', 'weight': 1, 'args': lambda rng: {}},
]

# The board's fault controls a scenario ends with: the next job meets a
# sound machine again.
CLEAR_FAULTS = ['hang-at off', 'cut-at off', 'runout 0', 'filament ok', 'temp-fault off', 'temp-flicker off',
                'heater-loss e off', 'heater-loss b off', 'ready auto', 'silent off', 'slow 0']
ANSWER_CODES = ('M105', 'M39', 'M120', 'M121', 'M122', 'M134', 'M170', 'M114')


def _pick(rng, table):
    return rng.choices(table, weights=[k['weight'] for k in table])[0]


def plan(seed, number):
    """The scenario of that number under that seed: a job and its events."""
    rng = random.Random('%s/%d' % (seed, number))
    job = _pick(rng, JOBS)
    road = _pick(rng, ROADS)['name']
    kinds = [k for k in EVENTS if k.get('road', road) == road]
    job_seed = rng.randrange(1 << 30)
    layers_rng = random.Random(job_seed)
    layers = layers_rng.randint(*job['layers'])
    lines = layers * (job['moves'] + 1 + (2 if job['changes'] else 0))
    events = []
    for _ in range(rng.randint(1, 4)):
        kind = _pick(rng, kinds)
        # A heater's or sensor's fault comes in the job's first third: the
        # watch needs the job's time after it to judge it.
        last = lines // 3 if kind.get('early') else lines - 5
        at = 0 if rng.random() < 0.15 else rng.randint(1, max(1, last))
        events.append({'kind': kind['name'], 'group': kind['group'], 'at': at, 'args': kind['args'](rng)})
    events.sort(key=lambda e: e['at'])
    return {'seed': seed, 'number': number, 'road': road, 'job': job, 'job_seed': job_seed, 'lines': lines,
            'events': events}


def describe(scenario):
    road = {'lan': 'LAN', 'cloud': 'maker cloud', 'screen': 'screen', 'polar': 'Polar Cloud'}[scenario['road']]
    steps = ['job %s (%d print lines) by the %s' % (scenario['job']['name'], scenario['lines'], road)]
    for e in scenario['events']:
        where = 'while heating' if e['at'] == 0 else 'at line %d' % e['at']
        args = ', '.join('%s=%s' % kv for kv in sorted(e['args'].items()))
        steps.append('%s %s%s' % (where, e['kind'], (' (%s)' % args) if args else ''))
    return steps
