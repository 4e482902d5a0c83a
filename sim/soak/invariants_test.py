# Each invariant of the soak catches the breach it names, on a small
# executed log or transcript that shows it, and lets the sound case pass.
import unittest

import invariants

JOB = ['HC G28', 'HC N1 G1 Z0.3 F600', 'HC N2 G1 X10 Y10 E1', 'HC N3 G1 X20 Y10 E2', 'HC N4 G1 X20 Y20 E3']


class LinesOnce(unittest.TestCase):
    CASES = [
        # (what, executed, sent, succeeded, breaks)
        ('every line once, a success', JOB, JOB, True, False),
        ('a line lost, a success', JOB[:2] + JOB[3:], JOB, True, True),
        ('a line lost, a failure', JOB[:2] + JOB[3:], JOB, False, False),
        ('a line run twice, a success', JOB + [JOB[4]], JOB, True, True),
        ('the last line sent never run, a success', JOB[:4], JOB, True, True),
        ('the last line sent never run, a failure', JOB[:4], JOB, False, False),
        ('no line run, a success', ['HC G28'], JOB, True, True),
    ]

    def test_cases(self):
        for what, executed, sent, succeeded, breaks in self.CASES:
            with self.subTest(what):
                found = invariants.lines_once(executed, sent, succeeded, 'the job')
                self.assertEqual(bool(found), breaks, found)


class LinesOnceWeighsWhatARunLaid(unittest.TestCase):
    """A pause whose M38 came when the board had finished N3: the way back
    brings the head to the end of N3 and sends N3 again (as in 2027/31)."""
    PAUSED = JOB[:4] + ['M38 Pause: N:3 X:20.00 Y:10.00 Z:0.30 E:2.0000', 'HC G92 E2.0000',
                        'HC G1 E5.0000 F1200', 'HC G92 E2.0000', 'HC G1 Z0.30 F400',
                        'HC G1 X20.00 Y10.00 E2.0000 F3000']
    LAID = ['0.00000\tHC N1 G1 Z0.3 F600', '1.00000\tHC N2 G1 X10 Y10 E1', '1.00000\tHC N3 G1 X20 Y10 E2',
            '3.00000\tHC G1 E5.0000 F1200', '0.00000\tHC G1 X20.00 Y10.00 E2.0000 F3000']
    CASES = [
        # (what, executed, filament, breaks)
        ('re-run where the head stood, laying nothing',
         PAUSED + [JOB[3], JOB[4]], LAID + ['0.00000\t' + JOB[3], '1.00000\t' + JOB[4]], False),
        ('re-run that lays filament again',
         PAUSED + [JOB[3], JOB[4]], LAID + ['1.00000\t' + JOB[3], '1.00000\t' + JOB[4]], True),
        ('re-run from another place (the way back went elsewhere)',
         PAUSED + ['HC G1 X5 Y5 F3000', JOB[3], JOB[4]], LAID + ['0.00000\t' + JOB[3], '1.00000\t' + JOB[4]],
         True),
        ('re-run after the extruder was set back by G92',
         PAUSED + ['HC G92 E1.0000', JOB[3], JOB[4]], LAID + ['0.00000\t' + JOB[3], '1.00000\t' + JOB[4]],
         True),
        ('a non-move line run twice',
         JOB[:3] + ['HC N3 M106 S255', 'HC N3 M106 S255', 'HC N4 G1 X20 Y20 E3'], [], True),
        ('relative moves of no length run again',
         ['HC G91', 'HC N1 G1 X0 Y0', 'HC N1 G1 X0 Y0', 'HC N2 G1 X1'], [], False),
    ]

    def test_cases(self):
        for what, executed, filament, breaks in self.CASES:
            with self.subTest(what):
                sent = [l for l in executed if invariants.numbered([l])]
                found = invariants.lines_once(executed, sent, True, 'the job', filament)
                self.assertEqual(bool(found), breaks, found)


class TargetsWithinLimits(unittest.TestCase):
    CASES = [
        ('CX M136 S320 T0', False), ('CX M136 S321 T0', True), ('HC M104 S400 T0', True),
        ('HC N7 M104 S210', False), ('CX M137 S120', False), ('CX M137 S121', True), ('HC M140 S150', True),
        ('HC M190 S60', False), ('HC M109 S-5', True), ('HC N3 G1 X10 S500', False),
    ]

    def test_cases(self):
        for line, breaks in self.CASES:
            with self.subTest(line):
                self.assertEqual(bool(invariants.targets_within_limits([line])), breaks)


class NoBlindMoves(unittest.TestCase):
    CASES = [
        ('an X/Y move after a restart', ['HC N5 G1 X10 Y10', 'start', 'HC G1 X20 Y20 F4800'], True),
        ('a homing first', ['start', 'HC G28', 'HC G1 X20 Y20'], False),
        ('a lift first', ['start', 'HC G1 Z10 F600', 'HC G1 X20 Y20'], False),
        ('a lift with X/Y in the same move', ['start', 'HC G1 X5 Z10', 'HC G1 X20'], True),
        ('no restart', ['HC G1 X20 Y20'], False),
        ('a Y move alone', ['start', 'CX G1 Y173 F4800'], True),
    ]

    def test_cases(self):
        for what, executed, breaks in self.CASES:
            with self.subTest(what):
                self.assertEqual(bool(invariants.no_blind_moves(executed)), breaks)


class HomesThenPrints(unittest.TestCase):
    def test_cases(self):
        cases = [('homes then prints', JOB, True, False), ('prints unhomed', JOB[1:], True, True),
                 ('homes after the first line', JOB[1:2] + JOB[:1] + JOB[2:], True, True),
                 ('does not end as a success', JOB, False, True), ('prints nothing', ['HC G28'], True, True)]
        for what, executed, succeeded, breaks in cases:
            with self.subTest(what):
                self.assertEqual(bool(invariants.homes_then_prints(executed, succeeded, 'the job')), breaks)


class HeatersOff(unittest.TestCase):
    def test_cases(self):
        cases = [({'T0': '30.0/0', 'B': '40.0/0'}, False), ({'T0': '200.0/210', 'B': '40.0/0'}, True),
                 ({'T0': '30.0/0', 'B': '60.0/60'}, True), ({'T0': '30.0/x', 'B': '60.0/0'}, True)]
        for state, breaks in cases:
            with self.subTest(state=state):
                self.assertEqual(bool(invariants.heaters_off(state, 'after the end')), breaks)


def _status(state, job='P1'):
    return {'serialNumber': 'QM000777', 'status': state, 'progress': '0.0', 'jobId': job}


class PolarHeardEnd(unittest.TestCase):
    PRINTING = [_status(2), _status(0), _status(3), _status(3)]
    CASES = [
        # (what, statuses since the job was sent, succeeded, breaks)
        ('a success told completed', PRINTING + [_status(7), _status(0)], True, False),
        ('a stop told cancelled', PRINTING + [_status(6), _status(0, '')], False, False),
        ('a failure told cancelled twice (the cloud\'s cancel, then the screen)',
         PRINTING + [_status(6), _status(6), _status(0, '')], False, False),
        ('a success told cancelled', PRINTING + [_status(6), _status(0, '')], True, True),
        ('a failure told completed', PRINTING + [_status(7), _status(0)], False, True),
        ('a failure told both', PRINTING + [_status(6), _status(7)], False, True),
        ('a success told nothing of its end', PRINTING + [_status(0)], True, True),
        ('a stop told nothing of its end', PRINTING + [_status(0, '')], False, True),
        ('the end told for another job', PRINTING + [_status(7, 'P2')], True, True),
        ('nothing heard at all', [], False, True),
    ]

    def test_cases(self):
        for what, statuses, succeeded, breaks in self.CASES:
            with self.subTest(what):
                found = invariants.polar_heard_end(statuses, succeeded, 'P1', 'the job')
                self.assertEqual(bool(found), breaks, found)


class PolarJobStaysEnded(unittest.TestCase):
    CASES = [
        ('the next job under no id', [_status(0, ''), _status(3, ''), _status(7, '')], False),
        ('the ended job idle under its id', [_status(0), _status(0)], False),
        ('the next job told as the ended one printing', [_status(0), _status(3), _status(7)], True),
        ('the ended job told paused', [_status(4)], True),
    ]

    def test_cases(self):
        for what, statuses, breaks in self.CASES:
            with self.subTest(what):
                self.assertEqual(bool(invariants.polar_job_stays_ended(statuses, 'P1', 'the job')), breaks)


if __name__ == '__main__':
    unittest.main()
