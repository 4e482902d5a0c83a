# One soak scenario on a fresh simulated machine: the job goes to the program
# over the LAN or comes from the maker cloud or Polar Cloud, the events come at their moments, the machine's power is
# brought back after a cut, and the invariants are judged on what is left;
# then a plain job checks that the printer homes and prints again.
import json
import os
import random
import re
import shutil
import stat
import subprocess
import time

import invariants
import jobs
import screen
from lan import LanClient
from machine import LAN_PORT, Machine, read_text, wait_for
from scenarios import ANSWER_CODES, CLEAR_FAULTS

JOB_END = re.compile(r'slot_printWorkDelete-->value=(-?\d+)')
SCREEN_START = 'Construct MainWidget'
SCREEN_END = 'Destruct MainWidget'
# What the program logs of a job that keeps its resume record at its end.
RECORD_KEEPERS = ('board lost',)
ANSWERED_RESUME = 'slot_sureToPrintContinue'
# How long a job may take to reach an event's line or its end (a long job on
# a loaded two-core machine, a pause held, a hang of five seconds).
STALL_S = 240
ASK_LIMIT_S = 60
# The printer reports to the maker cloud every 10 s: a job or command queued
# there is heard within a report or two (and a download's time).
CLOUD_START_S = 90
# How long the plain job after a scenario is asked for again while refused.
NEXT_JOB_S = 90
CLOUD_END_S = 60
# Polar Cloud: the printer's serial number and the job's id the peer sends
# it; the program's log lines that answer its pause and resume (taken,
# held and taken as the job prints again, or refused with the reason), and
# those of a second job's refusal. Polar hears the job's state in a status
# at every change and every 5 s.
POLAR_SERIAL = 'QM000777'
POLAR_JOB = 'P1'
POLAR_SECOND = 'P2'
POLAR_ANSWERS = {'pause': ('Print pause', 'pause refused: '), 'resume': ('Print Resuming', 'resume refused: ')}
POLAR_REFUSALS = ('Polar job refused: ', 'print refused: ')
POLAR_STATUS_S = 30
# The heater watch judges by reports over real seconds (twenty-five far
# below a target, ten that cannot be), while the board's clock runs at the
# soak's scale: a job would end before the watch could judge. From a heater
# or sensor fault on, the board runs at this scale until the watch has
# judged (its log) or for this long at most.
JUDGED_SCALE = 2
JUDGED_S = 60
JUDGED = ('heater fault: heating is refused', 'board lost (')
# What the program logs when its watch ends a job: a next job it ends or
# refuses so, on evidence from the scenario's fault, is asked again.
VERDICTS = ('board lost (', 'heater fault', 'before the job began')


def _find(obj, key):
    """The first value of that key anywhere in a JSON value."""
    if isinstance(obj, dict):
        if key in obj:
            return obj[key]
        obj = list(obj.values())
    if isinstance(obj, list):
        for v in obj:
            found = _find(v, key)
            if found is not None:
                return found
    return None


_NOT_KEPT = shutil.ignore_patterns('orvane', 'soak-filler', 'data.laid')


def kept_files(folder, names):
    """What a failing scenario's kept root leaves out: the program, the fillers
    of the small disk, and whatever is no file, folder or link (a socket or a
    pipe a process left there cannot be copied; copying one failed the keep
    and hid the scenario's breaches)."""
    left = set(_NOT_KEPT(folder, names))
    for name in names:
        try:
            mode = os.lstat(os.path.join(folder, name)).st_mode
        except OSError:
            left.add(name)
            continue
        if not (stat.S_ISREG(mode) or stat.S_ISDIR(mode) or stat.S_ISLNK(mode)):
            left.add(name)
    return left


class Scenario:
    def __init__(self, plan, build, source, workdir, time_scale, isolated, keep=None):
        self.plan = plan
        self.keep = keep       # where the root of a failing scenario is kept
        self.machine = Machine(build, source, workdir, time_scale)
        self.isolated = isolated
        self.breaches = []
        self.met = {}          # event kind -> times met
        self.notes = []        # what happened, for a failing scenario's report
        self.cut = False       # the program lost its power during the job
        self.stop_asked = False
        self.filler = None     # the file that fills the disk
        self.cloud_job = 0
        self.ends_before = 0   # the jobs ended before the scenario's own
        self.polar_mark = 0    # Polar's statuses before its job was sent
        self.log_mark = 0      # the program's log before the job
        self.slow_until = None  # the board runs slow until the watch judged a heater fault
        self.slow_mark = 0

    # --- helpers ------------------------------------------------------------
    def note(self, text):
        self.notes.append(text)

    def breach(self, invariant, text):
        self.breaches.append((invariant, text))

    def judge(self, invariant, found):
        for text in found:
            self.breach(invariant, text)

    def ends(self):
        """The jobs the program has ended so far, each with its result (0 a
        success; None for a job that ended without one: a stop, a refusal).
        The print screen goes with its job, whatever ended it."""
        log = self.machine.program_log()
        # Only the screens opened since the mark: the end of a job before
        # it (one that outlived its wait) is not this job's. A log that was
        # turned over since starts afresh.
        since = self.log_mark if self.log_mark <= len(log) else 0
        out, result, opened = [], None, False
        for line in log[since:].splitlines():
            m = JOB_END.search(line)
            if m:
                result = int(m.group(1))
            elif SCREEN_START in line:
                result, opened = None, True
            elif SCREEN_END in line and opened:
                out.append(result)
                result, opened = None, False
        return out

    def ask(self, line, limit_s=ASK_LIMIT_S, quiet=False):
        """One LAN command; a breach when it gets no answer."""
        try:
            with LanClient(LAN_PORT, limit_s=limit_s) as c:
                reply = c.command(line, limit_s)
        except OSError as e:
            reply = ''
            self.note('%s: %s' % (line, e))
        if not reply:
            if self.machine.program_pid():
                self.breach('every-ask-answered', 'the ask "%s" got no answer within %d s' % (line, limit_s))
        elif not quiet:
            self.note('%s -> %s' % (line, ' | '.join(l for l in reply.splitlines() if l and l != 'ok')))
        return reply

    def status(self):
        reply = self.ask('~M119', quiet=True)
        m = re.search(r'MachineStatus: (\w+)', reply)
        return m.group(1) if m else ''

    def move_mode(self):
        reply = self.ask('~M119', quiet=True)
        m = re.search(r'MoveMode: (\w+)', reply)
        return m.group(1) if m else ''

    def upload(self, name, text):
        with LanClient(LAN_PORT, limit_s=ASK_LIMIT_S) as c:
            return c.upload(name, text.encode())

    def start_cloud_job(self, name, text, ends_before):
        """A job of the maker cloud: the printer downloads it at its next
        report and starts it."""
        m = self.machine
        with open(os.path.join(m.cloud_dir(), 'models', name), 'w') as f:
            f.write(text)
        self.cloud_job += 1
        m.cloud_queue({'ErrorCode': 200, 'Command': 'newjob',
                       'Data': {'JobID': 'J%d' % self.cloud_job, 'GcodePath': '/models/' + name, 'GcodeName': name}})
        self.note('the cloud queues job J%d (%s)' % (self.cloud_job, name))

        def started():
            return len(self.ends()) > ends_before or self.status() not in ('READY', '')
        return '' if wait_for(started, CLOUD_START_S, 0.5) else 'the cloud\'s job %s did not start' % name

    def cloud_command(self, command):
        self.machine.cloud_queue({'ErrorCode': 200, 'Command': command})
        self.note('the cloud queues "%s"' % command)

    def cloud_heard(self, job_status, since):
        """Whether a status report after the first `since` told the cloud
        that job state."""
        for entry in self.machine.cloud_requests()[since:]:
            if _find(entry, 'JobStatus') == job_status:
                return True
        return False

    def polar_statuses(self, since=0):
        return self.machine.polar_events('status')[since:]

    def polar_ask(self, command, data, ends_before):
        """One of Polar Cloud's job commands; the program must answer it
        within the limit, in its log: taken, or refused with its reason (a
        job that ended or a program that died meanwhile needs no answer).
        The answer's line, or '' for none."""
        m = self.machine
        mark = len(m.program_log())
        data = dict(data, serialNumber=POLAR_SERIAL)
        m.polar_emit(command, data)
        taken, refused = POLAR_ANSWERS[command]

        def answered():
            log = m.program_log()[mark:]
            for line in log.splitlines():
                if line.rstrip().endswith(taken) or refused in line:
                    return line.strip()
            if not m.program_pid():
                return 'the program died'
            if len(self.ends()) > ends_before:
                return 'the job ended'
            return ''
        answer = wait_for(answered, ASK_LIMIT_S, 0.3)
        self.note('Polar Cloud sends "%s" %s -> %s' % (command, json.dumps(data, sort_keys=True), answer or 'nothing'))
        if not answer:
            if self.filler:
                self.note('the answer is not judged: the disk is full, the log may have lost it')
            else:
                self.breach('every-ask-answered', 'Polar Cloud\'s "%s" got no answer within %d s (taken, or refused '
                            'with its reason)' % (command, ASK_LIMIT_S))
        return answer

    def polar_pause(self, args, ends_before):
        """Polar's pause and, after the drawn delay, its resume; then the job
        that prints on must be told to Polar as printing, not paused."""
        m = self.machine
        log_mark = len(m.program_log())
        status_mark = len(self.polar_statuses())
        answer = self.polar_ask('pause', {'jobId': POLAR_JOB, 'type': args['type']}, ends_before)
        time.sleep(args['resume_after_ms'] / 1000.0)
        # A refused pause is no pause: Polar must not hear the job paused
        # (unless the printer paused by itself since, a run-out's pause).
        paused = [s for s in self.polar_statuses(status_mark) if s.get('status') == invariants.POLAR_PAUSED]
        if POLAR_ANSWERS['pause'][1] in answer and paused \
                and POLAR_ANSWERS['pause'][0] not in m.program_log()[log_mark:]:
            self.breach('every-ask-answered', 'Polar Cloud\'s pause was refused ("%s"), but Polar Cloud was told the '
                        'job paused (status 4)' % answer.split('] ', 1)[-1])
        if len(self.ends()) > ends_before or not m.program_pid():
            return
        self.polar_ask('resume', {'jobId': POLAR_JOB}, ends_before)
        mark = len(self.polar_statuses())

        def agree():
            # Polar's last status against the printer's own pause (a
            # run-out's may hold one): paused (4) or printing (3).
            if len(self.ends()) > ends_before or not m.program_pid():
                return 'ended'
            heard = self.polar_statuses(mark)
            want = invariants.POLAR_PAUSED if self.move_mode() == 'PAUSED' else invariants.POLAR_PRINTING
            return 'agreed' if heard and heard[-1].get('status') == want else ''
        if not wait_for(agree, POLAR_STATUS_S, 0.5):
            heard = self.polar_statuses(mark)
            self.breach('peers-hear-the-end', 'after Polar Cloud\'s pause and resume the printer\'s move mode is %s, '
                        'but Polar Cloud is told status %s for %d s'
                        % (self.move_mode(), heard[-1].get('status') if heard else 'nothing', POLAR_STATUS_S))

    def polar_cancel(self, ends_before):
        """Polar's cancel ends the job within the limit (its end, told to
        Polar, is judged with the job's)."""
        m = self.machine
        m.polar_emit('cancel', {'serialNumber': POLAR_SERIAL, 'jobId': POLAR_JOB})
        got = wait_for(lambda: len(self.ends()) > ends_before or not m.program_pid(), ASK_LIMIT_S, 0.3)
        self.note('Polar Cloud sends "cancel" -> %s' % ('the job ended' if got else 'the job goes on'))
        if not got:
            self.breach('every-ask-answered', 'Polar Cloud\'s cancel did not end the job within %d s' % ASK_LIMIT_S)

    def polar_second_job(self, ends_before):
        """A "print" of a second job while the job runs: refused, with its
        reason in the log, and never told to Polar as received or printing;
        the running job goes on under its own id."""
        m = self.machine
        with open(m.path('/var/polar-files/second.gcode'), 'w') as f:
            f.write(jobs.job_text(random.Random(1), jobs.PLAIN))
        mark = len(m.program_log())
        status_mark = len(self.polar_statuses())
        ended_before = len(self.ends()) > ends_before
        m.polar_emit('print', {'serialNumber': POLAR_SERIAL, 'jobId': POLAR_SECOND, 'jobName': 'second.gcode',
                               'gcodeFile': m.polar_file_url('second.gcode')})

        def answered():
            log = m.program_log()[mark:]
            line = next((l.strip() for l in log.splitlines() if any(r in l for r in POLAR_REFUSALS)), '')
            if line:
                return line
            if SCREEN_START in log:
                return 'taken'
            return '' if m.program_pid() else 'the program died'
        answer = wait_for(answered, ASK_LIMIT_S, 0.3)
        self.note('Polar Cloud sends job %s (second.gcode) while the job runs -> %s'
                  % (POLAR_SECOND, answer or 'nothing'))
        if answer == 'taken':
            if ended_before or len(self.ends()) > ends_before:
                self.note('the second job was taken: the first had ended')
                return
            self.breach('one-job-at-a-time', 'Polar Cloud\'s second job was taken while a job ran')
        elif not answer and not self.filler:
            self.breach('every-ask-answered', 'Polar Cloud\'s second job got no answer within %d s (a refusal with '
                        'its reason)' % ASK_LIMIT_S)
        told = [s.get('status') for s in self.polar_statuses(status_mark) if s.get('jobId') == POLAR_SECOND]
        if told and answer != 'taken':
            self.breach('one-job-at-a-time', 'Polar Cloud was told the refused job %s as status %s'
                        % (POLAR_SECOND, ', '.join(map(str, told))))

    def start_polar_job(self, name, text, ends_before):
        """A job of Polar Cloud: once the printer has said hello, the peer
        sends "print" with the file's address on a loopback file host; the
        printer downloads it and starts it."""
        m = self.machine
        if not wait_for(lambda: m.polar_events('hello'), CLOUD_START_S, 0.5):
            return 'the printer did not say hello to Polar Cloud'
        with open(m.path('/var/polar-files/' + name), 'w') as f:
            f.write(text)
        self.polar_mark = len(m.polar_events('status'))
        m.polar_emit('print', {'serialNumber': POLAR_SERIAL, 'jobId': POLAR_JOB, 'jobName': name,
                               'gcodeFile': m.polar_file_url(name)})
        self.note('Polar Cloud sends job %s (%s)' % (POLAR_JOB, name))

        def started():
            return len(self.ends()) > ends_before or 'Construct MainWidget' in m.program_log()[self.log_mark:]
        return '' if wait_for(started, CLOUD_START_S, 0.5) else 'Polar Cloud\'s job %s did not start' % name

    def start_screen_job(self, name, text):
        """A job the operator starts on the screen: the file uploaded over
        the LAN without a start (a slicer's "send"), then the build menu's
        Storage tile, the file's tile and its preview's print button, each
        tapped once the program has logged the screen before it (tapped
        again while it has not)."""
        m = self.machine
        reply = self.upload(name, text)
        if 'Done saving file' not in reply:
            return 'upload of %s failed: %r' % (name, reply)
        # The soak's small disk brings the low-storage notice soon after the
        # start: the operator reads it and taps its OK before going on.
        shot = m.path('/var/log/soak-screen.png')
        steps = [(screen.STORAGE, 'Construct FileListWidget'), (screen.FIRST_FILE, 'Construct FilePreview'),
                 (screen.PRINT, 'Construct MainWidget')]
        for point, opened in steps:
            before = m.program_log()[self.log_mark:].count(opened)

            def tapped():
                m.shot(shot)
                if screen.question_shown(shot):
                    m.tap(*screen.OK)
                    return False
                m.tap(*point)
                return wait_for(lambda: m.program_log()[self.log_mark:].count(opened) > before, 10, 0.2)
            if not wait_for(tapped, 60, 0.5):
                m.shot(shot)
                return 'the screen did not open "%s" after taps at %s (its picture: /var/log/soak-screen.png)' \
                    % (opened, point)
        self.note('the job started on the screen')
        return ''

    def speed_ask(self, steps):
        """The operator's speed ask on the print screen's adjustments: the
        board's speed factor must follow it (ten per cent a step, 50 to 300)."""
        m = self.machine
        shot = m.path('/var/log/soak-screen.png')
        m.shot(shot)
        if not screen.print_screen_shown(shot):
            self.note('speed ask not met: the print screen is not shown')
            self.met['speed'] -= 1
            return
        ends_before = len(self.ends())

        def opened():
            m.tap(*screen.ADJUST)
            return wait_for(lambda: m.shot(shot) or screen.adjustments_shown(shot), 10, 0.3)
        if not wait_for(opened, 30, 0):
            self.note('speed ask not met: the adjustments did not open')
            self.met['speed'] -= 1
            return
        before = float(m.state().get('speed', '1') or 1)
        want = min(3.0, max(0.5, round(before + 0.1 * steps, 2)))
        for _ in range(abs(steps)):
            m.tap(*(screen.SPEED_PLUS if steps > 0 else screen.SPEED_MINUS))
        got = wait_for(lambda: abs(float(m.state().get('speed', '0') or 0) - want) < 0.005, ASK_LIMIT_S, 0.3)
        speed = m.state().get('speed', '?')
        self.note('speed %+d0%% on the screen: the board\'s speed %.2f -> %s' % (steps, before, speed))
        if not got and len(self.ends()) == ends_before and m.program_pid():
            self.breach('every-ask-answered', 'the screen\'s speed ask (%.2f to %.2f) did not reach the board within '
                        '%d s (speed %s)' % (before, want, ASK_LIMIT_S, speed))
        m.tap(*screen.BACK)

    def start_job(self, name, text):
        reply = self.upload(name, text)
        if 'Done saving file' not in reply:
            return 'upload of %s failed: %r' % (name, reply)
        reply = self.ask('~M23 0:/user/%s' % name)
        return '' if 'File selected' in reply else 'M23 of %s not taken: %r' % (name, reply)

    # --- the machine's power ------------------------------------------------
    def power_up(self):
        m = self.machine
        if m.board is None:
            m.start_board()
        m.start_program()
        m.wait_lan()

    def answer_resume_question(self):
        """After a cut: waits for the power-loss question, answers "No";
        whether it was asked."""
        m = self.machine
        before = m.program_log().count(ANSWERED_RESUME)
        shot = m.path('/var/log/soak-screen.png')

        def answered():
            if m.program_log().count(ANSWERED_RESUME) > before:
                return True
            m.shot(shot)
            if screen.question_shown(shot):
                m.tap(*screen.NO)
            return False
        return wait_for(answered, 60, 0.5)

    # --- events -------------------------------------------------------------
    def fire(self, event):
        kind, args, m = event['kind'], event['args'], self.machine
        self.met[kind] = self.met.get(kind, 0) + 1
        if kind in ('pause', 'pause-twice', 'resume-twice'):
            self.ask('~M25')
            if kind == 'pause-twice':
                self.ask('~M25')
            # The moment the operator comes back is part of the draw.
            time.sleep(args['resume_after_ms'] / 1000.0)
            self.ask('~M24')
            if kind == 'resume-twice':
                self.ask('~M24')
        elif kind == 'cloud-pause':
            self.cloud_command('pause')
            time.sleep(args['resume_after_ms'] / 1000.0)
            self.cloud_command('resume')
        elif kind == 'polar-pause':
            self.polar_pause(args, self.ends_before)
        elif kind == 'polar-cancel':
            self.stop_asked = True
            self.polar_cancel(self.ends_before)
        elif kind == 'polar-second-job':
            self.polar_second_job(self.ends_before)
        elif kind == 'cloud-cancel':
            self.stop_asked = True
            self.cloud_command('cancel')
        elif kind == 'cloud-second-job':
            with open(os.path.join(m.cloud_dir(), 'models', 'second.gcode'), 'w') as f:
                f.write(jobs.job_text(random.Random(1), jobs.PLAIN))
            self.cloud_job += 1
            m.cloud_queue({'ErrorCode': 200, 'Command': 'newjob', 'Data': {
                'JobID': 'J%d' % self.cloud_job, 'GcodePath': '/models/second.gcode', 'GcodeName': 'second.gcode'}})
            self.note('the cloud queues job J%d (second.gcode) while the job runs' % self.cloud_job)
        elif kind == 'speed':
            self.speed_ask(args['steps'])
        elif kind == 'resume-unpaused':
            self.ask('~M24')
        elif kind == 'stop':
            self.stop_asked = True
            self.ask('~M26')
        elif kind == 'upload':
            reply = self.upload('extra.gcode', 'G1 X10 Y10\n' * (args['size'] // 11))
            if not reply:
                self.breach('every-ask-answered', 'an upload while the job ran got no answer')
        elif kind == 'second-job':
            reply = self.upload('second.gcode', jobs.job_text(random.Random(1), jobs.PLAIN))
            if reply:
                reply = self.ask('~M23 0:/user/second.gcode')
                if 'File selected' in reply:
                    self.breach('one-job-at-a-time', 'a second job was taken while a job ran: %r' % reply)
        elif 'line' in args:
            self.ask(args['line'])
        elif kind == 'power-cut':
            # The cut comes with a line still to be sent: the board has taken
            # in more than it has started.
            line = max(invariants.numbered(m.transcript()) or [0]) + args['ahead']
            self.note('cut-at N%d -> %s' % (line, m.control('cut-at N%d %d' % (line, m.program_pid()))))
        elif kind == 'runout':
            line = int(m.state().get('line', '0') or 0) + args['ahead']
            self.note('runout %d -> %s' % (line, m.control('runout %d' % line)))
        elif kind == 'program-crash':
            m.crash_program()
            self.note('program killed')
        elif kind == 'full-disk':
            self.fill_disk()
        else:
            self.note('%s -> %s' % (args['ctl'], m.control(args['ctl'])))
            # Only a fault that leaves evidence is waited for: a heater that
            # stands where it is (rate 0), or has no target, shows nothing.
            heater = 'B' if args['ctl'].startswith('heater-loss b') else 'T0'
            if kind in ('heater-loss', 'sensor-gone') and not args['ctl'].endswith(' 0') \
                    and m.state().get(heater, '0/0').split('/')[-1] not in ('0', ''):
                self.slow_down()

    def slow_down(self):
        """The board's clock slows to the watch's while it judges the fault."""
        m = self.machine
        self.slow_mark = len(m.program_log())
        self.slow_until = time.monotonic() + JUDGED_S
        self.note('time-scale %g until the watch judges -> %s' % (JUDGED_SCALE, m.control('time-scale %g' % JUDGED_SCALE)))

    def pace(self, done=False):
        """Back to the soak's scale once the watch has judged, the time is
        up, or the scenario is done with its job."""
        if self.slow_until is None:
            return
        judged = any(w in self.machine.program_log()[self.slow_mark:] for w in JUDGED)
        if judged or done or time.monotonic() >= self.slow_until:
            self.slow_until = None
            self.note('the watch %s the fault' % ('judged' if judged else 'had not judged'))
            self.machine.control('time-scale %g' % self.machine.time_scale)

    def fill_disk(self):
        if not self.isolated:
            self.note('full disk not met: no mount namespace of our own')
            self.met['full-disk'] -= 1
            return
        self.filler = self.machine.path('/data/soak-filler')
        with open(self.filler, 'wb') as f:
            try:
                while True:
                    f.write(b'\0' * 65536)
                    f.flush()
            except OSError:
                pass
        self.note('the disk is full')

    def mount_small_disk(self):
        """/data on a small tmpfs of the soak's own mount namespace."""
        if not self.isolated:
            return
        data = self.machine.path('/data')
        saved = data + '.laid'
        os.rename(data, saved)
        os.makedirs(data)
        subprocess.run(['mount', '-t', 'tmpfs', '-o', 'size=24m', 'soak-data', data], check=True)
        subprocess.run(['cp', '-a', saved + '/.', data], check=True)

    def unmount_small_disk(self):
        if self.isolated:
            subprocess.run(['umount', '-l', self.machine.path('/data')], stderr=subprocess.DEVNULL)

    # --- the scenario -------------------------------------------------------
    def wait_line_or_end(self, line, ends_before):
        m = self.machine

        def reached():
            self.pace()
            if not m.program_pid():
                return 'died'
            if len(self.ends()) > ends_before:
                return 'ended'
            if line == 0 or int(m.state().get('line', '0') or 0) >= line:
                return 'reached'
            return ''
        return wait_for(reached, STALL_S, 0.1)

    def wait_end(self, ends_before):
        """Until the job has ended (its result) or the program has died."""
        m = self.machine

        def ended():
            self.pace()
            if not m.program_pid():
                return 'died'
            if len(self.ends()) > ends_before:
                return 'ended'
            if self.filler and self.status() == 'READY':
                return 'ended'
            return ''
        got = wait_for(ended, STALL_S, 0.3)
        if not got:
            # A job held in a pause that never lifted: the operator resumes,
            # then stops.
            state = self.status()
            self.breach('every-job-ends', 'the job did not end within %d s (status %s, board %s)'
                        % (STALL_S, state, m.control('state')))
            self.ask('~M24')
            got = wait_for(ended, 60, 0.3)
            if not got:
                self.ask('~M26')
                got = wait_for(ended, 60, 0.3)
        return got

    def run(self):
        m, plan = self.machine, self.plan
        m.layout()
        self.mount_small_disk()
        m.write('/opt/etc/config', '[Printer]\nPowerOff=true\nPlatformHeatMin=0\n')
        if plan['road'] == 'cloud':
            m.start_cloud()
        elif plan['road'] == 'polar':
            m.start_polar()
        self.power_up()
        job = jobs.job_text(random.Random(plan['job_seed']), plan['job'])
        self.log_mark = len(m.program_log())
        ends_before = self.ends_before = len(self.ends())
        mark = len(m.executed())
        sent_mark = len(m.transcript())
        filament_mark = len(m.filament())
        if plan['road'] == 'cloud':
            failure = self.start_cloud_job('soak.gcode', job, ends_before)
        elif plan['road'] == 'screen':
            failure = self.start_screen_job('soak.gcode', job)
        elif plan['road'] == 'polar':
            failure = self.start_polar_job('soak.gcode', job, ends_before)
        else:
            failure = self.start_job('soak.gcode', job)
        reports_before = len(m.cloud_requests()) if plan['road'] == 'cloud' else 0
        if failure:
            self.breach('jobs-start', failure)
            return self.finish()
        died = False
        for event in plan['events']:
            got = self.wait_line_or_end(event['at'], ends_before)
            if got == 'reached':
                self.fire(event)
                died = not m.program_pid()
            elif got == 'died':
                died = True
            else:
                self.note('%s at line %d not met: the job %s' % (event['kind'], event['at'], got or 'stalled'))
            if died or got != 'reached':
                break
        if not died:
            died = self.wait_end(ends_before) == 'died'
        executed = m.executed()[mark:]
        sent = m.transcript()[sent_mark:]
        filament = m.filament()[filament_mark:]
        if died:
            self.cut = True
            self.after_cut(executed)
            result = None
        else:
            results = self.ends()[ends_before:]
            result = results[0] if results else None
            self.note('the job ended with %s' % result)
        self.clear_faults()
        self.check_job(executed, sent, result, filament)
        # A job stopped ends with no result logged: the cloud hears it
        # canceled. A full disk may have kept the result out of the log.
        if plan['road'] == 'cloud' and not died and m.program_pid() \
                and (result is not None or not self.met.get('full-disk')):
            told = 'completed' if result == 0 else 'canceled'
            if not wait_for(lambda: self.cloud_heard(told, reports_before), CLOUD_END_S, 0.5):
                self.breach('peers-hear-the-end', 'the maker cloud was not told the job\'s end ("%s") within %d s'
                            % (told, CLOUD_END_S))
        ended_mark = None
        if plan['road'] == 'polar' and not died and m.program_pid() \
                and (result is not None or not self.met.get('full-disk')):
            ended_mark = self.polar_end(result == 0)
        self.next_job()
        if ended_mark is not None and m.program_pid():
            self.judge('peers-hear-the-end', invariants.polar_job_stays_ended(
                self.polar_statuses(ended_mark), POLAR_JOB, 'the next job'))
        return self.finish()

    def polar_end(self, succeeded):
        """Polar Cloud must hear the job's true end (its status names the job
        completed or cancelled, never the other); the count of its statuses
        then, from which it must not hear the job run again."""
        def heard():
            return not invariants.polar_heard_end(self.polar_statuses(self.polar_mark), succeeded, POLAR_JOB, '')
        wait_for(heard, CLOUD_END_S, 0.5)
        statuses = self.polar_statuses(self.polar_mark)
        told = []
        for s in statuses:
            word = '%s/%s' % (s.get('status'), s.get('jobId') or '-')
            if not told or told[-1] != word:
                told.append(word)
        self.note('Polar Cloud heard (status/job, repeats left out): %s' % ' '.join(told))
        self.judge('peers-hear-the-end', invariants.polar_heard_end(statuses, succeeded, POLAR_JOB, 'the job'))
        return self.polar_mark + len(statuses)

    def after_cut(self, executed):
        """The power comes back: the program starts again and must offer the
        cut job's resume exactly when its record holds a line, one the board
        had reached."""
        m = self.machine
        m.reap_program()
        self.clear_faults()
        record = read_text(m.path('/data/PowerOff'))
        self.note('record at the cut: %s' % record.replace('\r\n', ' ').strip())
        self.power_up()
        offered = self.answer_resume_question()
        ran = invariants.numbered(executed)
        self.note('after the cut: %d print lines had run, the resume was %s'
                  % (len(ran), 'offered' if offered else 'not offered'))
        # The record holds a line once the board has reported one while the
        # job printed: a job cut before that has nothing to resume at and is
        # not offered (the program says why).
        line = re.search(r'LineNum:(\d+)', record)
        recorded = 'PowerFlag:ON' in record and line is not None and int(line.group(1)) > 0
        if recorded and not offered:
            self.breach('resume-exactly-when-cut', 'a job cut at its recorded line N%s was not offered for a resume'
                        % line.group(1))
        if not recorded and offered:
            self.breach('resume-exactly-when-cut', 'a job cut with no line recorded was offered for a resume')
        if recorded and not ran:
            self.breach('resume-exactly-when-cut', 'the record holds line N%s of a job that ran no print line'
                        % line.group(1))
        # The record's line is the board's own, polled while it prints: it
        # may lag behind what the board finished (a resume runs those lines
        # again), but one past the board's would skip lines never run.
        if offered and line and ran and int(line.group(1)) > max(ran) + 1:
            self.breach('resume-line-within-the-board', 'the record offers the resume at N%s, past the lines the '
                        'board ran (the last N%d): the lines between would never run' % (line.group(1), max(ran)))
        elif offered and line and ran:
            self.note('the record\'s line N%s lags %d lines behind the board\'s last N%d'
                      % (line.group(1), max(ran) - int(line.group(1)), max(ran)))

    def clear_faults(self):
        m = self.machine
        self.pace(done=True)
        if self.filler:
            try:
                os.unlink(self.filler)
            except OSError:
                pass
            self.filler = None
        for command in CLEAR_FAULTS + ['answer %s normal' % code for code in ANSWER_CODES]:
            m.control(command)

    def check_job(self, executed, sent, result, filament):
        m = self.machine
        succeeded = result == 0
        self.judge('lines-once', invariants.lines_once(executed, sent, succeeded, 'the job', filament))
        self.judge('targets-within-limits', invariants.targets_within_limits(m.transcript()))
        self.judge('no-blind-moves', invariants.no_blind_moves(m.executed()))
        # After the end the heaters go to 0: the operator asked for no heat.
        if m.program_pid():
            state = wait_for(lambda: (lambda s: s if not invariants.heaters_off(s, '') else None)(m.state()), 60, 0.5)
            if not state:
                self.judge('heaters-off-after-end', invariants.heaters_off(m.state(), 'after the job\'s end'))
            status = wait_for(lambda: self.status() == 'READY', 60, 0.5)
            if not status:
                self.breach('peers-hear-the-end', 'the LAN peer is not told the job\'s end (status %s)' % self.status())
        record = read_text(m.path('/data/PowerOff'))
        # A board that restarted under the job cut it as a power cut does,
        # and a job that lost its board keeps what a resume needs: their
        # record may stand for the next start.
        board_restarted = 'start' in executed
        keeps = any(w in m.program_log()[self.log_mark:] for w in RECORD_KEEPERS)
        if not self.cut and not board_restarted and not keeps and 'PowerFlag:ON' in record:
            self.breach('resume-exactly-when-cut', 'a job that ended leaves a record offering its resume')

    def next_job(self):
        """A plain job after it all: it homes and prints, every line once.
        The scenario's faults are cleared before it, but the watch may still
        judge on what it saw of them (its periods are real seconds): a next
        job it ends or refuses so, saying why, is asked again; one must
        print."""
        m = self.machine
        if not m.program_pid():
            return
        faulted = any(e['group'] == 'fault' for e in self.plan['events'])
        end = time.monotonic() + NEXT_JOB_S
        while True:
            found, why = self.next_job_once()
            if not found or not faulted or not why or time.monotonic() >= end or not m.program_pid():
                break
            self.note('the next job ended unprinted on the watch\'s verdict ("%s"); asked again' % why)
        for invariant, text in found:
            self.breach(invariant, text)

    def next_job_once(self):
        """One try of the next job: its breaches, and the watch's verdict the
        program logged as it ended it ('' for none)."""
        m = self.machine
        self.log_mark = len(m.program_log())
        ends_before = len(self.ends())
        mark = len(m.executed())
        sent_mark = len(m.transcript())
        filament_mark = len(m.filament())
        text = jobs.job_text(random.Random(7), jobs.PLAIN)
        failure = self.start_job('next.gcode', text)
        if 'printer is busy' in failure:
            # A slicer asks again while the printer settles (a heater fault
            # waits for good readings); it must take the job in the end.
            self.note('the next job was refused as busy; asked again until %d s' % NEXT_JOB_S)
            if wait_for(lambda: not self.start_job('next.gcode', text), NEXT_JOB_S, 2):
                failure = ''
            else:
                failure = 'still refused after %d s: %s' % (NEXT_JOB_S, failure)
        if failure:
            return [('next-job-homes-and-prints', 'the next job: ' + failure)], ''
        got = self.wait_end(ends_before)
        results = self.ends()[ends_before:]
        succeeded = bool(results) and results[0] == 0
        executed = m.executed()[mark:]
        found = [('next-job-homes-and-prints', t)
                 for t in invariants.homes_then_prints(executed, succeeded, 'the next job')]
        found += [('lines-once', t) for t in invariants.lines_once(
            executed, m.transcript()[sent_mark:], succeeded, 'the next job', m.filament()[filament_mark:])]
        if got == 'died':
            found.append(('next-job-homes-and-prints', 'the program died during the next job'))
        log = m.program_log()[self.log_mark:]
        why = next((l.strip() for l in log.splitlines() if any(v in l for v in VERDICTS)), '') if found else ''
        return found, why

    def finish(self):
        try:
            self.machine.shutdown()
            if self.breaches and self.keep:
                # Before the small disk goes: /data lives on it.
                shutil.rmtree(self.keep, ignore_errors=True)
                shutil.copytree(self.machine.root, self.keep, symlinks=True, ignore=kept_files)
                self.note('root kept at %s' % self.keep)
        finally:
            self.unmount_small_disk()
        return self

