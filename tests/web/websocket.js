// A small WebSocket client (RFC 6455) for JSON messages on loopback: the
// opening handshake, masked text frames out, text frames in (fragmented or
// not), pings answered, and the close. Node 20 has no WebSocket of its own.
'use strict';

const crypto = require('crypto');
const net = require('net');

const TEXT = 0x1, CLOSE = 0x8, PING = 0x9, PONG = 0xa;

// One frame from the client: final, masked with a fresh key as a client must.
function encode(opcode, payload) {
  const length = payload.length;
  const head = length < 126 ? 2 : length < 65536 ? 4 : 10;
  const frame = Buffer.alloc(head + 4 + length);
  frame[0] = 0x80 | opcode;
  if (length < 126) {
    frame[1] = 0x80 | length;
  } else if (length < 65536) {
    frame[1] = 0x80 | 126;
    frame.writeUInt16BE(length, 2);
  } else {
    frame[1] = 0x80 | 127;
    frame.writeBigUInt64BE(BigInt(length), 2);
  }
  const mask = crypto.randomBytes(4);
  mask.copy(frame, head);
  for (let i = 0; i < length; ++i) frame[head + 4 + i] = payload[i] ^ mask[i & 3];
  return frame;
}

// The first whole frame at the start of buffer: {fin, opcode, payload, size},
// or null while it is still coming.
function decode(buffer) {
  if (buffer.length < 2) return null;
  let length = buffer[1] & 0x7f, at = 2;
  if (length === 126) {
    if (buffer.length < 4) return null;
    length = buffer.readUInt16BE(2);
    at = 4;
  } else if (length === 127) {
    if (buffer.length < 10) return null;
    length = Number(buffer.readBigUInt64BE(2));
    at = 10;
  }
  const masked = (buffer[1] & 0x80) !== 0;
  const mask = masked ? buffer.subarray(at, at + 4) : null;
  if (masked) at += 4;
  if (buffer.length < at + length) return null;
  const payload = Buffer.from(buffer.subarray(at, at + length));
  if (masked) for (let i = 0; i < length; ++i) payload[i] ^= mask[i & 3];
  return {fin: (buffer[0] & 0x80) !== 0, opcode: buffer[0] & 0x0f, payload, size: at + length};
}

// Connects to ws://host:port/path; resolves to {send(object), close()} and
// calls onMessage with each message parsed as JSON, onClose when it ends.
function connect(url, onMessage, onClose = () => {}) {
  const {hostname, port, pathname, search} = new URL(url);
  const key = crypto.randomBytes(16).toString('base64');
  const accept = crypto.createHash('sha1').update(key + '258EAFA5-E914-47DA-95CA-C5AB0DC85B11').digest('base64');
  return new Promise((resolve, reject) => {
    const socket = net.connect(Number(port), hostname);
    let buffer = Buffer.alloc(0);
    let open = false;
    let parts = [];
    socket.on('error', (e) => { if (!open) reject(e); });
    socket.on('close', () => onClose());
    socket.on('connect', () => {
      socket.write(`GET ${pathname}${search} HTTP/1.1\r\nHost: ${hostname}:${port}\r\n` +
                   'Upgrade: websocket\r\nConnection: Upgrade\r\n' +
                   `Sec-WebSocket-Key: ${key}\r\nSec-WebSocket-Version: 13\r\n\r\n`);
    });
    socket.on('data', (chunk) => {
      buffer = Buffer.concat([buffer, chunk]);
      if (!open) {
        const end = buffer.indexOf('\r\n\r\n');
        if (end < 0) return;
        const head = buffer.subarray(0, end).toString('latin1');
        buffer = buffer.subarray(end + 4);
        const accepted = /^HTTP\/1\.1 101/.test(head) &&
          new RegExp(`^sec-websocket-accept: *${accept.replace(/[+/]/g, '\\$&')} *$`, 'im').test(head);
        if (!accepted) {
          socket.destroy();
          reject(new Error(`no WebSocket at ${url}: ${head.split('\r\n')[0]}`));
          return;
        }
        open = true;
        resolve({
          send: (message) => socket.write(encode(TEXT, Buffer.from(JSON.stringify(message), 'utf8'))),
          close() {
            if (!socket.destroyed) socket.end(encode(CLOSE, Buffer.alloc(0)));
          },
        });
      }
      let frame;
      while ((frame = decode(buffer))) {
        buffer = buffer.subarray(frame.size);
        if (frame.opcode === PING) {
          socket.write(encode(PONG, frame.payload));
        } else if (frame.opcode === CLOSE) {
          socket.end();
        } else if (frame.opcode === TEXT || frame.opcode === 0) {
          parts.push(frame.payload);
          if (frame.fin) {
            const text = Buffer.concat(parts).toString('utf8');
            parts = [];
            onMessage(JSON.parse(text));
          }
        }
      }
    });
  });
}

module.exports = {connect, encode, decode};
