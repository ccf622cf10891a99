// Stand-ins for the payment gateways: a php -S server that records exactly
// what it received and answers what the test tells it to, and a stand-in
// for the curl program that records its arguments.
import fs from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import { removeFolder, servePhp, temporaryFolder } from '../lib/serve.mjs';

const STUB = `<?php
$record = [
  'method' => $_SERVER['REQUEST_METHOD'],
  'path' => parse_url($_SERVER['REQUEST_URI'], PHP_URL_PATH),
  'query' => $_SERVER['QUERY_STRING'] ?? '',
  'body' => file_get_contents('php://input'),
];
file_put_contents(__DIR__ . '/received.jsonl', json_encode($record) . "\\n", FILE_APPEND | LOCK_EX);
$status = (int) @file_get_contents(__DIR__ . '/status.txt');
if ($status > 0) http_response_code($status);
$delay = (int) @file_get_contents(__DIR__ . '/delay.txt');
if ($delay > 0) sleep($delay);
for ($waited = 0; $waited < 1200; $waited++) {
  clearstatcache();
  if (!file_exists(__DIR__ . '/hold.txt')) break;
  usleep(50000);
}
$replies = json_decode((string) @file_get_contents(__DIR__ . '/replies.json'), true) ?: [];
parse_str($record['body'], $fields);
$method = is_string($fields['METHOD'] ?? null) ? $fields['METHOD'] : '';
echo $replies[$method] ?? $replies['*'] ?? '';
`;

// The longest a gateway call may take to connect and to answer, in seconds.
export const CONNECT_LIMIT = 10;
export const ANSWER_LIMIT = 60;

// A gateway served on a loopback port. answer({ '*': text }) sets the reply
// to every request; an NVP request is answered by its METHOD first.
// delay(seconds) has it answer that long after a request came; hold() holds
// every answer until release() (a minute at most), so that a test can act
// while a call is sure to be waiting; status(code) answers with that HTTP
// status (0: the usual 200).
export async function startGateway() {
  const folder = temporaryFolder('gateway');
  fs.writeFileSync(path.join(folder, 'stub.php'), STUB);
  const server = await servePhp(folder);
  const log = path.join(folder, 'received.jsonl');
  return {
    url: `${server.url}/stub.php`,
    answer: (replies) => fs.writeFileSync(path.join(folder, 'replies.json'), JSON.stringify(replies)),
    delay: (seconds) => fs.writeFileSync(path.join(folder, 'delay.txt'), String(seconds)),
    hold: () => fs.writeFileSync(path.join(folder, 'hold.txt'), ''),
    release: () => fs.rmSync(path.join(folder, 'hold.txt'), { force: true }),
    status: (code) => fs.writeFileSync(path.join(folder, 'status.txt'), String(code)),
    // The stand-in creates the file before it writes its line, and a read can
    // come in between: only whole lines, each ended by its newline, count.
    received: () => (fs.existsSync(log)
      ? fs.readFileSync(log, 'utf8').split('\n').slice(0, -1).map((line) => JSON.parse(line)) : []),
    stop: async () => { await server.stop(); removeFolder(folder); },
  };
}

// A loopback address on which nothing listens: a transfer there fails.
export async function deadAddress() {
  const port = await new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.on('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port: free } = probe.address();
      probe.close(() => resolve(free));
    });
  });
  return `http://127.0.0.1:${port}/gateway`;
}

// A gateway that takes every connection and never answers, on a loopback
// port: url, how many requests came in, asked() (settled once the first
// one came, with the port it came from) and stop().
export async function hangingGateway() {
  const sockets = new Set();
  let requests = 0;
  let firstCame;
  let called = () => {};
  const first = new Promise((resolve) => { firstCame = resolve; });
  const server = net.createServer((socket) => {
    sockets.add(socket);
    requests += 1;
    // At once, in the handler of the connection itself: a test that stops
    // the caller here does so before anything else of this process runs.
    if (requests === 1) called(socket.remotePort);
    firstCame(socket.remotePort);
    socket.on('close', () => sockets.delete(socket));
    socket.on('error', () => {});
  });
  await new Promise((resolve, reject) => {
    server.on('error', reject);
    server.listen(0, '127.0.0.1', resolve);
  });
  return {
    url: `http://127.0.0.1:${server.address().port}/gateway`,
    requests: () => requests,
    asked: () => first,
    // hook(port) runs when the first call comes, with the caller's port.
    whenCalled: (hook) => { called = hook; },
    stop: () => new Promise((resolve) => {
      for (const socket of sockets) socket.destroy();
      server.close(resolve);
    }),
  };
}

// The process holding the loopback connection whose own end is at `port`,
// found by its socket in /proc: whatever waits on a gateway (the order
// script's server, or a program it started). Null once it is closed.
// `group`, a process group, narrows the search to its processes, which on
// a machine running browsers beside it is the difference between a few
// files read and thousands.
const groupOf = (pid) => {
  const stat = fs.readFileSync(`/proc/${pid}/stat`, 'latin1');
  return Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[2]);
};
export function processOfConnection(port, group = undefined) {
  const end = `0100007F:${port.toString(16).toUpperCase().padStart(4, '0')}`;
  const row = fs.readFileSync('/proc/net/tcp', 'utf8').split('\n').slice(1)
    .map((line) => line.trim().split(/\s+/)).find((fields) => fields[1] === end && fields[9] !== '0');
  if (!row) return null;
  const socket = `socket:[${row[9]}]`;
  for (const pid of fs.readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      if (group !== undefined && groupOf(pid) !== group) continue;
      for (const fd of fs.readdirSync(`/proc/${pid}/fd`)) {
        if (fs.readlinkSync(`/proc/${pid}/fd/${fd}`) === socket) return Number(pid);
      }
    } catch { /* ended meanwhile */ }
  }
  return null;
}

// A program standing in for curl: records its arguments and what it read
// on its standard input, prints the reply and what -w asks after it.
export function curlStandIn() {
  const folder = temporaryFolder('curl');
  const program = path.join(folder, 'curl');
  fs.writeFileSync(program, `#!/usr/bin/env php
<?php
$input = in_array('@-', $argv, true) ? file_get_contents('php://stdin') : '';
file_put_contents(__DIR__ . '/calls.jsonl', json_encode(['args' => array_slice($argv, 1), 'input' => $input]) . "\\n", FILE_APPEND);
echo (string) @file_get_contents(__DIR__ . '/reply.txt');
// What curl writes after the reply when asked (-w): an HTTP 200, and the
// request as sent whole.
$written = array_search('-w', $argv, true);
if ($written !== false) echo strtr(stripcslashes($argv[$written + 1]), ['%{http_code}' => '200', '%{size_request}' => (string) strlen($input)]);
`, { mode: 0o755 });
  const calls = path.join(folder, 'calls.jsonl');
  const recorded = () => (fs.existsSync(calls)
    ? fs.readFileSync(calls, 'utf8').split('\n').slice(0, -1).map((line) => JSON.parse(line)) : []);
  return {
    program,
    answer: (text) => fs.writeFileSync(path.join(folder, 'reply.txt'), text),
    // Each call's arguments, and what it was handed on its standard input.
    calls: () => recorded().map((call) => call.args),
    inputs: () => recorded().map((call) => call.input),
    remove: () => removeFolder(folder),
  };
}

// "a=1&b=2" as [['a', '1'], ['b', '2']], each name and value decoded once,
// in the order they came.
export function pairs(text, { plusIsSpace = true } = {}) {
  if (text === '') return [];
  return text.split('&').map((pair) => {
    const at = pair.indexOf('=');
    const decode = (part) => decodeURIComponent(plusIsSpace ? part.replace(/\+/g, ' ') : part);
    return at < 0 ? [decode(pair), ''] : [decode(pair.slice(0, at)), decode(pair.slice(at + 1))];
  });
}

// Replaces every occurrence of a written address in a site file.
export function pointAt(site, file, from, to) {
  const target = path.join(site, file);
  const text = fs.readFileSync(target, 'utf8');
  if (!text.includes(from)) throw new Error(`${file} does not hold ${from}`);
  fs.writeFileSync(target, text.split(from).join(to));
}
