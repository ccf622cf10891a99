// The Firefoxes of one test run, kept from file to file: starting Firefox
// costs a file more CPU than many of its cases, and a run has some seventy
// files that drive one. ctest starts the pool before the first of them and
// stops it after the last (tests/CMakeLists.txt); each file asks it over a
// unix socket for a Firefox of one kind (lib/browser.mjs: lease) and drives
// it over a WebDriver BiDi session of its own, so no page's traffic passes
// here. Chromium is not kept: a file's own Chromium, which Playwright
// drives over its pipe, costs the file less than one reached over DevTools.
//
//   node browser-pool.mjs start SOCKET   starts the pool, returns once it listens
//   node browser-pool.mjs stop SOCKET    closes its browsers and ends it
//
// A browser is lent to one file at a time, for as long as the connection the
// file asked on stays open. One given back clean (every context and tab the
// file opened closed, its own session ended) waits for the next file of its
// kind; one whose lease ended otherwise (the file failed, crashed or was
// killed) is closed and never lent again. A page sees nothing of the files
// before it: each opens fresh contexts, which share no cookie, storage,
// cache or history with the contexts that went, and the launch options that
// differ (page cache, cookies) are part of the kind asked for.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import { fileURLToPath } from 'node:url';
import { startFirefox } from './browser.mjs';
import { removeFolder } from './serve.mjs';

// No lease asked for this long and none held: the run is over (or was
// interrupted before it could stop the pool), and the pool ends itself.
const IDLE_END_MS = 90_000;
// An idle browser no file asked for this long is closed.
const IDLE_BROWSER_MS = 30_000;
// No more idle browsers of a kind are kept than the run can use at once:
// as many as it runs files side by side.
const IDLE_MOST = os.availableParallelism();

// Every browser process still running, with its profile: should the pool
// end before it closed one (killed, or a launch that finished as it
// ended), the browser goes with it.
const running = new Map();
process.on('exit', () => {
  for (const [child, profile] of running) {
    child.kill('SIGKILL');
    removeFolder(profile);
  }
});

// A Firefox started as a file starts its own, whose starting session is
// then ended so that the files can open theirs on its endpoint.
async function launchFirefox(kind) {
  const { browser, profile } = await startFirefox(kind);
  const child = browser.process();
  const endpoint = browser.wsEndpoint();
  const ended = new Promise((end) => {
    if (child.exitCode !== null || child.signalCode !== null) end();
    else child.once('exit', end);
  });
  running.set(child, profile);
  await browser.disconnect();
  const launched = {
    endpoint,
    close: async () => {
      if (child.exitCode === null && child.signalCode === null) child.kill('SIGTERM');
      await ended;
      removeFolder(profile);
    },
  };
  ended.then(() => {
    running.delete(child);
    launched.dead = true;
  });
  return launched;
}

// The CPU time the pool and the browsers it closed took: the pool runs
// apart from the test run, whose own count leaves it out.
function cpuSeconds() {
  const fields = fs.readFileSync('/proc/self/stat', 'utf8').split(') ')[1].split(' ');
  // utime, stime, cutime, cstime, in clock ticks of 1/100 s.
  return fields.slice(11, 15).reduce((sum, ticks) => sum + Number(ticks), 0) / 100;
}

function serve(socketPath) {
  // Idle browsers by kind, each { endpoint, close, dead, idleSince }.
  const idle = new Map();
  const lent = new Set();
  const closing = new Set();
  let lastAsked = Date.now();
  let launched = 0;
  let leases = 0;

  const close = (browser) => {
    const done = browser.close().catch(() => {}).finally(() => closing.delete(done));
    closing.add(done);
  };
  const idleCount = () => [...idle.values()].reduce((sum, list) => sum + list.length, 0);
  const lendTo = async (socket, kind) => {
    lastAsked = Date.now();
    leases += 1;
    const key = JSON.stringify(kind);
    // A pool on its way out lends nothing; the file starts its own.
    if (ending) throw new Error('the pool is ending');
    // The browser given back last: those left unused age out.
    let browser = idle.get(key)?.pop();
    if (!browser) {
      browser = await launchFirefox(kind);
      launched += 1;
      if (ending) {
        close(browser);
        throw new Error('the pool is ending');
      }
    }
    const keep = () => {
      browser.idleSince = Date.now();
      if (!idle.has(key)) idle.set(key, []);
      idle.get(key).push(browser);
      // The one given back longest ago goes first.
      while (idle.get(key).length > IDLE_MOST) close(idle.get(key).shift());
    };
    // The file went while the browser started, which it never used.
    if (socket.destroyed) {
      keep();
      return;
    }
    lent.add(browser);
    let given = null;
    let text = '';
    socket.on('data', (chunk) => {
      text += chunk;
      const message = /"release":"(clean|dirty)"/.exec(text);
      if (message) given = message[1];
    });
    socket.once('close', () => {
      lent.delete(browser);
      lastAsked = Date.now();
      if (given === 'clean' && !browser.dead) keep();
      else close(browser);
    });
    socket.write(`${JSON.stringify({ endpoint: browser.endpoint })}\n`);
  };

  const server = net.createServer((socket) => {
    socket.setEncoding('utf8');
    socket.on('error', () => {});
    let text = '';
    const first = (chunk) => {
      text += chunk;
      if (!text.includes('\n')) return;
      socket.off('data', first);
      const request = JSON.parse(text.slice(0, text.indexOf('\n')));
      if (request.lease?.engine === 'firefox') {
        lendTo(socket, request.lease).catch((error) => {
          socket.end(`${JSON.stringify({ error: String(error?.message ?? error) })}\n`);
        });
      } else if (request.stop) {
        end().then(() => socket.end(`${JSON.stringify({ stopped: true, cpu: cpuSeconds(), launched, leases })}\n`, () => process.exit(0)));
      } else {
        // What the pool holds, for the checks of the pool itself.
        const answer = { listening: true, launched, idle: idleCount(), lent: lent.size, closing: closing.size };
        socket.end(`${JSON.stringify(answer)}\n`);
      }
    };
    socket.on('data', first);
  });

  let ending = null;
  const end = () => {
    ending ??= (async () => {
      clearInterval(watch);
      server.close();
      for (const list of idle.values()) for (const browser of list.splice(0)) close(browser);
      for (const browser of lent) close(browser);
      await Promise.all(closing);
      fs.rmSync(socketPath, { force: true });
    })();
    return ending;
  };

  const watch = setInterval(() => {
    const now = Date.now();
    for (const list of idle.values()) {
      while (list.length > 0 && now - list[0].idleSince > IDLE_BROWSER_MS) close(list.shift());
      // A browser that ended while idle is no longer lent.
      for (const browser of list.filter((b) => b.dead)) list.splice(list.indexOf(browser), 1);
    }
    if (lent.size === 0 && now - lastAsked > IDLE_END_MS) end().then(() => process.exit(0));
  }, 1000);

  for (const signal of ['SIGTERM', 'SIGINT', 'SIGHUP']) process.on(signal, () => end().then(() => process.exit(0)));

  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(socketPath, () => resolve());
  });
}

// Resolves with the pool's answer to `request`, or null when none listens.
export function ask(socketPath, request) {
  return new Promise((resolve) => {
    const socket = net.connect(socketPath);
    let text = '';
    socket.setEncoding('utf8');
    socket.on('error', () => resolve(null));
    socket.on('data', (chunk) => { text += chunk; });
    socket.on('close', () => {
      try {
        resolve(JSON.parse(text.split('\n')[0]));
      } catch {
        resolve(null);
      }
    });
    socket.write(`${JSON.stringify(request)}\n`);
  });
}

// Starts the pool on `socketPath` apart from the caller, which may end
// before it; resolves once it listens. A pool already listening there
// (one of a run that was interrupted) is used as it is.
export async function start(socketPath) {
  if (await ask(socketPath, { ping: true })) return;
  fs.rmSync(socketPath, { force: true });
  const child = spawn(process.execPath, [fileURLToPath(import.meta.url), 'serve', socketPath], {
    detached: true, stdio: ['ignore', 'pipe', 'ignore'],
  });
  const said = await new Promise((resolve) => {
    let text = '';
    child.stdout.setEncoding('utf8');
    child.stdout.on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) resolve(text);
    });
    child.once('exit', () => resolve(text));
  });
  child.stdout.destroy();
  child.unref();
  if (!said.startsWith('listening')) throw new Error(`the browser pool did not start: ${said}`);
}

export const stop = (socketPath) => ask(socketPath, { stop: true });

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [command, socketPath] = process.argv.slice(2);
  if (command === 'start') {
    await start(socketPath);
  } else if (command === 'stop') {
    const answer = await stop(socketPath);
    if (answer?.stopped) {
      console.log(`the browser pool started ${answer.launched} browsers for ${answer.leases} leases;`
        + ` it and its browsers took ${answer.cpu.toFixed(1)} CPU seconds`);
    }
  } else if (command === 'serve') {
    try {
      await serve(socketPath);
      process.stdout.write('listening\n');
    } catch (error) {
      process.stdout.write(`${error.message}\n`);
      process.exit(1);
    }
  } else {
    console.error('usage: browser-pool.mjs start|stop SOCKET');
    process.exit(2);
  }
}
