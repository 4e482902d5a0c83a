# The simulated machine of one soak scenario: a fresh root copied from the
# one the build laid out, the motion-board simulator on it, and the printer
# program itself (its screen on a VNC port, its LAN server on 8899). Every
# wait here is for a state (a file, an answer, a log line), bounded by a limit.
import functools
import http.server
import json
import os
import shutil
import signal
import socket
import subprocess
import threading
import time

from lan import LanClient

LAN_PORT = 8899


def wait_for(pred, limit_s, step_s=0.05):
    """Polls pred() until it holds or limit_s seconds pass; returns its last value."""
    end = time.monotonic() + limit_s
    while True:
        value = pred()
        if value or time.monotonic() >= end:
            return value
        time.sleep(step_s)


def read_text(path):
    try:
        with open(path, 'r', errors='replace') as f:
            return f.read()
    except OSError:
        return ''


def read_lines(path):
    return read_text(path).splitlines()


class _QuietFiles(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class MachineError(Exception):
    pass


class Machine:
    def __init__(self, build, source, workdir, time_scale, vnc_port=5900):
        self.build = build
        self.source = source
        self.root = os.path.join(workdir, 'root')
        self.time_scale = time_scale
        self.vnc_port = vnc_port
        self.board = None
        self.program = None
        self.program_starts = 0
        self.cloud = None
        self.cloud_replies = 0
        self.polar = None
        self.polar_url = ''
        self.files = None      # the file host Polar's jobs are downloaded from

    # --- the root -----------------------------------------------------------
    def layout(self):
        template = os.path.join(self.build, 'test-root')
        if not os.path.isfile(os.path.join(template, 'opt/app/bin/orvane')):
            raise MachineError('%s holds no laid-out root: build the tree first (scripts/test)' % template)
        if os.path.exists(self.root):
            shutil.rmtree(self.root)
        shutil.copytree(template, self.root, symlinks=True)
        for d in ('run/net', 'sys/class/net/eth0', 'sys/class/net/wlan0', 'var/run', 'data/model'):
            os.makedirs(os.path.join(self.root, d), exist_ok=True)
        self.write('/sys/class/net/eth0/carrier', '1\n')
        self.write('/sys/class/net/eth0/address', '02:4f:52:56:00:01\n')
        self.write('/sys/class/net/wlan0/address', '02:4f:52:56:00:02\n')
        # Power-loss protection on: a cut job leaves its record.
        self.write('/opt/etc/config', '[Printer]\nPowerOff=true\n')

    def path(self, fixed):
        return self.root + fixed

    def write(self, fixed, text):
        with open(self.path(fixed), 'w') as f:
            f.write(text)

    # --- the board ----------------------------------------------------------
    def start_board(self):
        tty = self.path('/dev/ttyUSB0')
        if os.path.lexists(tty):
            os.unlink(tty)
        exe = os.path.join(self.build, 'sim/board/orvane-boardsim')
        out = open(self.path('/var/log/boardsim.out'), 'ab')
        self.board = subprocess.Popen([exe, '--root', self.root, '--time-scale', str(self.time_scale),
                                       '--overshoot', '2'],
                                      stdout=out, stderr=subprocess.STDOUT, start_new_session=True)
        if not wait_for(lambda: os.path.lexists(tty) or self.board.poll() is not None, 60):
            raise MachineError('the board simulator made no link')
        if self.board.poll() is not None:
            raise MachineError('the board simulator ended at its start')

    def control(self, command, limit_s=30):
        """One control command to the board simulator; its answer line."""
        s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        s.settimeout(limit_s)
        try:
            s.connect(self.path('/var/run/boardsim.sock'))
            s.sendall((command + '\n').encode())
            data = b''
            while not data.endswith(b'\n'):
                chunk = s.recv(4096)
                if not chunk:
                    break
                data += chunk
            return data.decode(errors='replace').strip()
        except OSError as e:
            return 'error %s' % e
        finally:
            s.close()

    def state(self):
        """The board's state as a dict of its words ("line", "T0", "homed" ...)."""
        answer = self.control('state')
        words = {}
        for word in answer.split()[1:]:
            if ':' in word:
                k, v = word.split(':', 1)
                words[k] = v
        return words

    def executed(self):
        self.control('sync')
        return read_lines(self.path('/var/log/board-executed.log'))

    def filament(self):
        """The board's filament log: "<mm>\t<frame>" for every move it ended."""
        self.control('sync')
        return read_lines(self.path('/var/log/board-filament.log'))

    def transcript(self):
        self.control('sync')
        return read_lines(self.path('/var/log/board.log'))

    # --- the maker cloud ----------------------------------------------------
    def cloud_dir(self):
        return self.path('/var/qmcloud')

    def start_cloud(self):
        """The simulated maker cloud on a port of its own; the program is
        pointed at it (start it before the program)."""
        d = self.cloud_dir()
        for sub in ('queue', 'models'):
            os.makedirs(os.path.join(d, sub), exist_ok=True)
        out = open(self.path('/var/log/qmcloud.out'), 'ab')
        self.cloud = subprocess.Popen([os.path.join(self.source, 'sim/qmcloud/orvane-qmcloud'), '--dir', d,
                                       '--port', '0'], stdout=out, stderr=subprocess.STDOUT,
                                      start_new_session=True)
        port_file = os.path.join(d, 'port')
        # Two RSA keys and a Python start: slow on a loaded machine.
        if not wait_for(lambda: read_text(port_file).strip() or self.cloud.poll() is not None, 120):
            raise MachineError('the maker cloud did not start')
        if self.cloud.poll() is not None:
            raise MachineError('the maker cloud ended at its start')
        subprocess.run(['python3', os.path.join(self.source, 'sim/qmcloud/set-config'), self.path('/opt/etc/config'),
                        'General/QMCloudUrl=https://127.0.0.1:%s/api' % read_text(port_file).strip(),
                        'General/QMCloudCaFile=%s/ca.pem' % d, 'Printer/QMCloud=true'], check=True)

    def cloud_queue(self, reply):
        """Queues one status reply (a command) for the printer's next report."""
        queue = os.path.join(self.cloud_dir(), 'queue')
        self.cloud_replies += 1
        name = os.path.join(queue, '%03d.json' % self.cloud_replies)
        with open(name + '.part', 'w') as f:
            json.dump(reply, f)
        os.rename(name + '.part', name)

    def cloud_requests(self):
        """The status reports the cloud has received, as dicts."""
        out = []
        for line in read_lines(os.path.join(self.cloud_dir(), 'requests.log')):
            try:
                entry = json.loads(line)
            except ValueError:
                continue
            out.append(entry)
        return out

    # --- Polar Cloud ----------------------------------------------------------
    def start_polar(self):
        """The Polar Cloud peer (sim/polar) on a port of its own, the
        printer's key pair in the root and a file host on loopback for the
        jobs it sends; the program is pointed at it (start it before the
        program)."""
        for cmd in (['openssl', 'genpkey', '-algorithm', 'RSA', '-pkeyopt', 'rsa_keygen_bits:2048',
                     '-out', self.path('/opt/key.priv')],
                    ['openssl', 'pkey', '-in', self.path('/opt/key.priv'), '-pubout', '-out', self.path('/opt/key.pub')]):
            subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.polar = subprocess.Popen(['node', os.path.join(self.source, 'sim/polar/polar-peer.js'), '--port', '0',
                                       '--pubkey', self.path('/opt/key.pub'), '--log', self.path('/var/log/polar.log'),
                                       '--ping-interval', '25000', '--ping-timeout', '120000'],
                                      stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                      start_new_session=True)
        line = self.polar.stdout.readline().decode(errors='replace')
        if not line.startswith('listening '):
            raise MachineError('the Polar Cloud peer did not start')
        self.polar_url = 'http://127.0.0.1:%s' % line.split()[1]
        os.makedirs(self.path('/var/polar-files'), exist_ok=True)
        handler = functools.partial(_QuietFiles, directory=self.path('/var/polar-files'))
        self.files = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
        threading.Thread(target=self.files.serve_forever, daemon=True).start()
        subprocess.run(['python3', os.path.join(self.source, 'sim/qmcloud/set-config'), self.path('/opt/etc/config'),
                        'Printer/PolarCloud=true', 'General/PolarSerial=QM000777'], check=True)

    def polar_emit(self, event, data):
        self.polar.stdin.write((json.dumps({'emit': event, 'data': data}) + '\n').encode())
        self.polar.stdin.flush()

    def polar_events(self, name):
        """What the printer sent Polar Cloud of that event, as dicts."""
        out = []
        for line in read_lines(self.path('/var/log/polar.log')):
            try:
                entry = json.loads(line)
            except ValueError:
                continue
            if entry.get('event') == name:
                out.append(entry.get('data') or {})
        return out

    def polar_file_url(self, name):
        return 'http://127.0.0.1:%d/%s' % (self.files.server_address[1], name)

    # --- the program --------------------------------------------------------
    def program_log(self):
        return read_text(self.path('/data/log/orvane.log'))

    def start_program(self):
        env = dict(os.environ)
        env['ORVANE_ROOT'] = self.root
        env['QT_QPA_PLATFORM'] = 'vnc:size=1024x600:port=%d' % self.vnc_port
        env['FONTCONFIG_FILE'] = os.path.join(self.source, 'etc/fonts.conf')
        env.pop('ORVANE_POLAR_URL', None)
        if self.polar_url:
            env['ORVANE_POLAR_URL'] = self.polar_url
        out = open(self.path('/var/log/program.out'), 'ab')
        self.program = subprocess.Popen([self.path('/opt/app/bin/orvane')], env=env, stdout=out,
                                        stderr=subprocess.STDOUT, start_new_session=True)
        self.program_starts += 1
        with open(self.path('/run/orvane.pid'), 'w') as f:
            f.write('%d\n' % self.program.pid)

    def program_pid(self):
        return self.program.pid if self.program and self.program.poll() is None else 0

    def wait_lan(self, limit_s=120):
        """Until the program's LAN server answers a status ask."""
        def answers():
            if self.program is None or self.program.poll() is not None:
                return 'ended'
            try:
                with LanClient(LAN_PORT, limit_s=5) as c:
                    return 'ok' if 'MachineStatus' in c.command('~M119') else ''
            except OSError:
                return ''
        got = wait_for(answers, limit_s, 0.2)
        if got != 'ok':
            raise MachineError('the program did not answer on its LAN port (%s)' % (got or 'no answer'))

    def reap_program(self, limit_s=60):
        """Waits for a program that is ending (killed by a cut) to be gone."""
        if self.program is None:
            return
        try:
            self.program.wait(limit_s)
        except subprocess.TimeoutExpired:
            self.program.kill()
            self.program.wait()
        self.program = None

    def crash_program(self):
        """The program dies at once (SIGKILL); the board keeps its supply."""
        if self.program_pid():
            os.kill(self.program.pid, signal.SIGKILL)
        self.reap_program()

    def stop_program(self, limit_s=60):
        if self.program_pid():
            self.program.terminate()
            try:
                self.program.wait(limit_s)
            except subprocess.TimeoutExpired:
                self.program.kill()
                self.program.wait()
        self.program = None

    def tap(self, x, y):
        """A tap on the upright picture of the screen."""
        exe = os.path.join(self.build, 'sim/vnctap/orvane-vnctap')
        subprocess.run([exe, '--port', str(self.vnc_port), '--turn', str(x), str(y)],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)

    def shot(self, png):
        exe = os.path.join(self.build, 'sim/vncshot/orvane-vncshot')
        subprocess.run([exe, '--port', str(self.vnc_port), '--turn', png],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)

    def shutdown(self):
        self.stop_program()
        if self.cloud and self.cloud.poll() is None:
            self.cloud.terminate()
            self.cloud.wait()
        self.cloud = None
        if self.polar and self.polar.poll() is None:
            self.polar.kill()
            self.polar.wait()
        self.polar = None
        if self.files:
            self.files.shutdown()
            self.files.server_close()
        self.files = None
        if self.board and self.board.poll() is None:
            self.board.terminate()
            try:
                self.board.wait(20)
            except subprocess.TimeoutExpired:
                self.board.kill()
                self.board.wait()
        self.board = None
