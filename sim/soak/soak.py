# orvane soak: runs the printer program on the simulated machine through a
# stream of random scenarios drawn from a seed and judges the machine's
# invariants after each; prints every breach with its seed, scenario and
# steps, and a summary at the end. scripts/soak is its entry.
import argparse
import os
import shutil
import sys
import tempfile
import time

import scenarios
from machine import MachineError
from run import Scenario


def parse(argv):
    p = argparse.ArgumentParser(prog='scripts/soak', description=(
        'Runs the printer program on the simulated machine through random scenarios (a job, the '
        "operator's asks and the machine's faults at random moments) drawn from a seed, and checks "
        "the machine's invariants after each."))
    p.add_argument('--seed', help='the seed of the stream (default: drawn from the clock)')
    p.add_argument('--scenario', type=int, help='runs that scenario of the seed alone')
    p.add_argument('--minutes', type=float, help='runs scenarios for that long (default 10)')
    p.add_argument('--count', type=int, help='runs that many scenarios at most')
    p.add_argument('--first', type=int, default=1, help='the number of the first scenario (default 1)')
    p.add_argument('--road', choices=('lan', 'cloud', 'screen', 'polar'),
                   help='runs only the scenarios of the seed whose job comes by that road (the others are '
                        'passed over, their numbers kept)')
    p.add_argument('--time-scale', type=float, default=20,
                   help='the board simulator\'s time scale (default 20)')
    p.add_argument('--build', default=os.environ.get('ORVANE_BUILD_DIR'),
                   help='the build tree (default: build/ in the checkout)')
    p.add_argument('--keep', help='keeps the root of each failing scenario under this directory')
    p.add_argument('--quiet', action='store_true', help='prints only breaches and the summary')
    p.add_argument('--verbose', action='store_true', help='prints what each passing scenario saw too')
    return p.parse_args(argv)


def main(argv):
    args = parse(argv)
    source = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    build = os.path.abspath(args.build or os.path.join(source, 'build'))
    seed = args.seed or str(int(time.time()))
    isolated = os.environ.get('ORVANE_SOAK_ISOLATED') == '1'
    if args.scenario is not None:
        numbers = iter([args.scenario])
    else:
        numbers = iter(range(args.first, 1 << 30))
    minutes = args.minutes if args.minutes is not None else (None if args.count or args.scenario else 10)
    deadline = time.monotonic() + minutes * 60 if minutes is not None else None
    count_limit = args.count
    work = tempfile.mkdtemp(prefix='orvane-soak.')
    print('soak: seed %s, time scale %g, build %s%s' % (seed, args.time_scale, build,
          '' if isolated else ' (no namespaces of its own: the full disk is not met)'), flush=True)
    ran, failed, met, broken = 0, [], {}, {}
    try:
        for number in numbers:
            if deadline is not None and time.monotonic() >= deadline:
                break
            if count_limit is not None and ran >= count_limit:
                break
            plan = scenarios.plan(seed, number)
            if args.road and plan['road'] != args.road:
                continue
            steps = scenarios.describe(plan)
            if not args.quiet:
                print('soak: scenario %d: %s' % (number, '; '.join(steps)), flush=True)
            keep = os.path.join(os.path.abspath(args.keep), 'seed%s-s%d' % (seed, number)) if args.keep else None
            scenario = Scenario(plan, build, source, os.path.join(work, 's%d' % number), args.time_scale, isolated,
                                keep)
            try:
                scenario.run()
            except (MachineError, OSError) as e:
                scenario.breach('machine-runs', 'the machine failed: %s' % e)
                scenario.finish()
            ran += 1
            for kind, n in scenario.met.items():
                met[kind] = met.get(kind, 0) + n
            if scenario.breaches:
                failed.append(number)
                print('soak: BROKEN in scenario %d of seed %s (run it again: scripts/soak --seed %s --scenario %d)'
                      % (number, seed, seed, number), flush=True)
                for step in steps:
                    print('  step: %s' % step)
                for note in scenario.notes:
                    print('  seen: %s' % note)
                for invariant, text in scenario.breaches:
                    print('  broken: %s: %s' % (invariant, text))
                    broken[invariant] = broken.get(invariant, 0) + 1
            elif not args.quiet:
                print('soak: scenario %d passed' % number, flush=True)
                if args.verbose:
                    for note in scenario.notes:
                        print('  seen: %s' % note)
            shutil.rmtree(os.path.join(work, 's%d' % number), ignore_errors=True)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print('soak: summary for seed %s: %d scenarios run, %d broke an invariant%s'
          % (seed, ran, len(failed), (' (%s)' % ', '.join(map(str, failed))) if failed else ''))
    print('soak: events met: %s' % (', '.join('%s %d' % kv for kv in sorted(met.items())) or 'none'))
    print('soak: invariants broken: %s' % (', '.join('%s (%d)' % kv for kv in sorted(broken.items())) or 'none'),
          flush=True)
    return 1 if failed or ran == 0 else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
