#!/usr/bin/env node
// Polar Cloud as the simulated machine and the tests meet it: a socket.io 4
// server on loopback (TLS when --cert/--key are given) that greets every
// printer with a challenge, answers register/hello/getUrl the way the real
// service does, verifies the hello signature with the registered public key,
// and records every connection, every event the printer sends and every
// disconnection, one JSON line each, in --log.
// Lines on standard input ({"emit": name, "data": {...}}) are sent to every
// connected printer; "listening <port>" on standard output says it is up.
// It runs until it is stopped by a signal.
// Misbehaviours, for tests: --silent N holds the first N connections
// accepted and says nothing on them; --stop-after-first 1 answers nothing
// (no reply, no ping) once a printer sent its first event; an emitted line
// with "again": {...} sends that as a second "print" as soon as the printer
// reports it took the first job (status 2), while its download runs;
// --huge-frame N follows every greeting with a "huge" event of N bytes in one
// frame; --endless-upgrade KIND answers the first connection's upgrade
// request with a reply that never ends (KIND "status": a status line without
// its end, "header": a header without its end, "headers": header lines
// without the blank line), sending until the printer leaves or
// --endless-cap bytes (256 MiB) have gone, and records what it sent.
// A line {"raw": text, "count": N} sends the socket.io packet text as it
// stands (it may hold what no JS object can, a duplicate key) N times to
// every connected printer, then a "flooded" event {count: N} behind them.
// A line {"pings": N, "size": S} sends N Engine.IO pings whose payload is S
// bytes to every connected printer (the protocol's ping carries none), then
// the "flooded" event; {"deaf": true} stops reading what every connected
// printer sends (its bytes pile up in the kernel's buffers and then in the
// printer's), recorded as {"deaf": id}.
// --ping-every MS pings every printer every MS ms from its connection on, in
// place of socket.io's own heartbeat (the open frame still announces
// --ping-interval and --ping-timeout): such a peer pings on whether or not it
// reads the answers, and never leaves a printer for an answer it did not read,
// so that only the printer judges the link.
'use strict';
const fs = require('fs');
const path = require('path');
const crypto = require('crypto');
const readline = require('readline');
const { Server } = require(path.join(__dirname, 'node_modules', 'socket.io'));

const args = {};
for (let i = 2; i < process.argv.length; i += 2)
    args[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];

const log = args.log ? fs.openSync(args.log, 'a') : null;
function record(entry) {
    const line = JSON.stringify(entry) + '\n';
    if (log !== null)
        fs.writeSync(log, line);
}

let publicKey = args.pubkey ? fs.readFileSync(args.pubkey, 'utf8') : null;
const serial = args.serial || 'QM000001';
let challengeCount = 0;

const server = args.cert
    ? require('https').createServer({ cert: fs.readFileSync(args.cert), key: fs.readFileSync(args.key) })
    : require('http').createServer();
// Pings every 2 s, answered within 2 s, unless --ping-interval/--ping-timeout
// (ms) say otherwise.
const io = new Server(server, {
    transports: ['websocket'],
    pingInterval: Number(args['ping-interval'] || 2000),
    pingTimeout: Number(args['ping-timeout'] || 2000),
});
let again = null; // the second "print" of the last emitted line, if any

if (args['ping-every']) {
    const every = Number(args['ping-every']);
    io.engine.on('connection', (conn) => {
        // The engine's heartbeat is set up as the connection opens: stopped
        // here, before its first ping, and never started again (an answer
        // refreshes only a timer that is still there).
        clearTimeout(conn.pingIntervalTimer);
        clearTimeout(conn.pingTimeoutTimer);
        conn.pingIntervalTimer = null;
        conn.pingTimeoutTimer = null;
        const pinger = setInterval(() => conn.sendPacket('ping'), every);
        conn.on('close', () => clearInterval(pinger));
    });
}

io.on('connection', (socket) => {
    const challenge = (args.challenge || "it's a challenge") + ' ' + (++challengeCount);
    record({ connect: socket.id });
    socket.on('disconnect', (reason) => record({ disconnect: socket.id, reason }));
    socket.onAny((event, data) => {
        record({ event, data });
        if (args['stop-after-first']) {
            // Nothing more leaves this connection: no reply, no ping.
            if (!socket.stopped) {
                socket.stopped = true;
                socket.conn.sendPacket = () => {};
                record({ stopped: socket.id });
            }
            return;
        }
        if (event === 'status' && again && data && data.status === 2) {
            const second = again;
            again = null;
            socket.emit('print', second);
            record({ sent: 'print', data: second });
        }
        if (event === 'register') {
            if (args.refuse) {
                socket.emit('registerResponse', { status: 'FAILED', reason: args.refuse });
            } else {
                if (data && data.publicKey)
                    publicKey = data.publicKey;
                socket.emit('registerResponse', { status: 'SUCCESS', serialNumber: serial });
            }
        } else if (event === 'hello') {
            let ok = false;
            try {
                const verify = crypto.createVerify('SHA256');
                verify.update(challenge);
                ok = !!publicKey && verify.verify(publicKey, Buffer.from(data.signature || '', 'base64'));
            } catch (e) {
                ok = false;
            }
            record({ verified: ok, challenge });
            socket.emit('helloResponse', { status: ok ? 'SUCCESS' : 'FAILED' });
        } else if (event === 'getUrl' && args.upload) {
            socket.emit('getUrlResponse', {
                status: 'SUCCESS', type: data.type, ctype: data.type === 'timelapse' ? 'video/mp4' : 'image/jpeg',
                method: 'post', expires: 3600, maxSize: 10485760, url: args.upload,
                fields: {
                    key: data.type + "/it's-" + data.jobId, acl: 'private', bucket: 'polar-bucket',
                    'X-Amz-Algorithm': 'AWS4-HMAC-SHA256', 'X-Amz-Credential': 'cred/$(touch /tmp/x)',
                    'X-Amz-Date': '20261212T000000Z', Policy: 'cG9saWN5', 'X-Amz-Signature': 'abc123',
                },
            });
        }
    });
    socket.emit('welcome', { challenge });
    if (args['huge-frame']) {
        socket.emit('huge', { text: 'x'.repeat(Number(args['huge-frame'])) });
        record({ sent: 'huge', to: socket.id });
    }
});

readline.createInterface({ input: process.stdin }).on('line', (line) => {
    line = line.trim();
    if (!line)
        return;
    const cmd = JSON.parse(line);
    if (cmd.emit) {
        again = cmd.again || null;
        io.emit(cmd.emit, cmd.data);
    }
    if (cmd.raw) {
        const count = Number(cmd.count || 1);
        for (const socket of io.sockets.sockets.values()) {
            for (let i = 0; i < count; ++i)
                socket.conn.write(cmd.raw);
            socket.emit('flooded', { count });
        }
        record({ raw: count });
    }
    if (cmd.deaf) {
        for (const socket of io.sockets.sockets.values()) {
            const ws = socket.conn.transport && socket.conn.transport.socket;
            if (ws && ws._socket) {
                // The TCP stream is no longer read; ws never resumes a
                // socket it did not pause itself.
                ws._socket.pause();
                ws._socket.resume = () => ws._socket;
            }
            record({ deaf: socket.id });
        }
    }
    if (cmd.pings) {
        const count = Number(cmd.pings);
        const size = Number(cmd.size || 0);
        const frame = '2' + 'p'.repeat(size);
        // One ping a turn of the event loop, so each goes to the socket as it
        // is made and the printer reads a steady stream. Made all in one loop,
        // the pings after the first few went out only once the loop was over:
        // on a loaded machine the rest of a ping the printer had begun to read
        // then came seconds later, past its reader's wait for a frame's rest.
        const sockets = [...io.sockets.sockets.values()];
        let floods = sockets.length;
        const flooded = () => {
            if (--floods === 0)
                record({ pings: count, size });
        };
        if (floods === 0)
            record({ pings: count, size });
        for (const socket of sockets) {
            const ws = socket.conn.transport && socket.conn.transport.socket;
            let sent = 0;
            const next = () => {
                if (ws && sent < count && ws.readyState === ws.OPEN) {
                    ws.send(frame);
                    ++sent;
                    setImmediate(next);
                    return;
                }
                socket.emit('flooded', { count });
                flooded();
            };
            next();
        }
    }
});

// Connections are accepted here and handed to the HTTP(S) server, unless
// they are to be held in silence.
let silent = Number(args.silent || 0);
const held = [];
const front = require('net').createServer((connection) => {
    if (silent > 0) {
        --silent;
        held.push(connection);
        connection.on('error', () => {});
        record({ silent: held.length });
        return;
    }
    if (endless) {
        const kind = endless;
        endless = null;
        answerEndlessly(connection, kind);
        return;
    }
    server.emit('connection', connection);
});

let endless = args['endless-upgrade'] || null;
function answerEndlessly(connection, kind) {
    const cap = Number(args['endless-cap'] || 256 * 1024 * 1024);
    const head = kind === 'status' ? 'HTTP/1.1 101 '
        : kind === 'header' ? 'HTTP/1.1 101 Switching Protocols\r\nX-Pad: '
        : 'HTTP/1.1 101 Switching Protocols\r\n';
    const chunk = Buffer.from(kind === 'headers' ? ('X-Pad: ' + 'a'.repeat(1000) + '\r\n').repeat(64)
                                                 : 'a'.repeat(64 * 1024));
    let sent = 0, request = '', started = false, closed = false;
    const pump = () => {
        while (!closed && sent < cap) {
            sent += chunk.length;
            if (!connection.write(chunk))
                return; // on 'drain'
        }
    };
    connection.on('drain', pump);
    connection.on('error', () => {});
    connection.on('close', () => {
        closed = true;
        record({ endless: kind, sent: sent });
    });
    connection.on('data', (bytes) => {
        request += bytes.toString('latin1');
        if (started || request.indexOf('\r\n\r\n') < 0)
            return;
        started = true;
        sent += head.length;
        connection.write(head);
        pump();
    });
}
front.listen(Number(args.port || 0), '127.0.0.1', () => {
    process.stdout.write('listening ' + front.address().port + '\n');
});
