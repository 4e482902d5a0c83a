# A slicer's side of the printer's LAN command server: command lines and
# uploads over loopback, each reply read up to its closing "ok".
import socket
import time


class LanClient:
    def __init__(self, port, host='127.0.0.1', limit_s=30):
        self.limit_s = limit_s
        self.sock = socket.create_connection((host, port), timeout=limit_s)
        self.sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        if self.sock:
            self.sock.close()
            self.sock = None

    def reply(self, limit_s=None):
        """The text up to "ok\\r\\n"; '' when none came within the limit."""
        end = time.monotonic() + (limit_s or self.limit_s)
        data = b''
        while not data.endswith(b'ok\r\n'):
            left = end - time.monotonic()
            if left <= 0:
                return ''
            self.sock.settimeout(left)
            try:
                chunk = self.sock.recv(4096)
            except (socket.timeout, OSError):
                return ''
            if not chunk:
                return ''
            data += chunk
        return data.decode(errors='replace')

    def command(self, line, limit_s=None):
        self.sock.sendall((line + '\r\n').encode())
        return self.reply(limit_s)

    def upload(self, name, data):
        """M28, the bytes, M29; the M29 reply."""
        first = self.command('~M28 %d 0:/user/%s' % (len(data), name))
        if 'ok' not in first:
            return first
        self.sock.sendall(data)
        return self.command('~M29')
