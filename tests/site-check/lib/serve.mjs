// Publishing a project through the test driver, and serving a folder with
// `php -S` on a free loopback port, mail going to a capture folder instead of
// a mail server. The server is stopped by stop(), and in any case when this
// process exits.
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { StoreKey, copyKept, keep, storeFolder } from './driver-store.mjs';

export function temporaryFolder(prefix) {
  return fs.mkdtempSync(path.join(os.tmpdir(), `merxly-${prefix}-`));
}

// A served site's scripts keep their records beside it (recordsFolder()):
// they go with it.
export function removeFolder(folder) {
  fs.rmSync(folder, { recursive: true, force: true });
  fs.rmSync(`${folder}-shop-records`, { recursive: true, force: true });
}

// Where the order scripts of a site served from its own folder keep their
// records: beside it, in "<site>-shop-records/shop", where PHP may write
// there; in the site's "order-records" where it is kept to the site (and
// records kept there by older scripts stay until a script moves them).
export function recordsFolder(site) {
  const inside = path.join(site, 'order-records');
  const beside = path.join(`${site}-shop-records`, 'shop');
  return fs.existsSync(inside) && !fs.existsSync(beside) ? inside : beside;
}

// The program's per-user folder under a configuration home, as Qt names it
// from the organisation and application name.
export const userFolderIn = (configHome) => path.join(configHome, 'Merxly Labs', 'Merxly Professional');

// The project file published into a new temporary folder; returns the folder.
// userFiles (name to content) are put into the program's per-user folder
// first, where the run copies the coupon files from. With `kept`, a publish
// of the same inputs earlier in the run is copied instead (driver-store.mjs):
// for a project whose folder holds only what its caller wrote there for it
// (its pictures), as that folder is what the key covers.
export function publishProject(projectFile, { userFiles = {}, kept = false } = {}) {
  const driver = process.env.MERXLY_DRIVER;
  if (!driver) throw new Error('MERXLY_DRIVER names no test driver (run the checks through ctest)');
  const home = temporaryFolder('home');
  const env = { ...process.env, HOME: home, XDG_CONFIG_HOME: path.join(home, 'config'),
    XDG_DATA_HOME: path.join(home, 'data'), QT_QPA_PLATFORM: 'offscreen' };
  const key = kept && storeFolder() ? publishKey(driver, projectFile, userFiles, env) : null;
  const site = temporaryFolder('site');
  try {
    if (key && copyKept(key, site)) {
      removeFolder(home);
      return site;
    }
  } catch (error) {
    removeFolder(home);
    removeFolder(site);
    throw error;
  }
  if (Object.keys(userFiles).length > 0) {
    const folder = userFolderIn(path.join(home, 'config'));
    fs.mkdirSync(folder, { recursive: true });
    for (const [name, content] of Object.entries(userFiles)) fs.writeFileSync(path.join(folder, name), content);
  }
  const run = spawnSync(driver, ['publish', projectFile, site], { encoding: 'utf8', env });
  removeFolder(home);
  if (run.status !== 0) {
    removeFolder(site);
    throw new Error(`merxly-driver publish ${projectFile} failed (${run.status}): ${run.stderr}`);
  }
  if (key) keep(key, site);
  return site;
}

// The key of a publish (driver-store.mjs), or null where it cannot cover
// what the publish reads: the project's text with its folder's path taken
// out, every other file in that folder, the files its text names elsewhere,
// the per-user files, the driver and its environment less the home folders
// made for the call.
function publishKey(driver, projectFile, userFiles, env) {
  const folder = path.dirname(path.resolve(projectFile));
  const name = path.basename(projectFile);
  const text = fs.readFileSync(projectFile, 'utf8').replaceAll(folder, '\0');
  const key = new StoreKey('publish').driver(driver).environment(env, ['HOME', 'XDG_CONFIG_HOME', 'XDG_DATA_HOME'])
    .add(name).add(text);
  if (!key.folder(folder, [name]) || !key.namedFiles(text)) return null;
  const names = Object.keys(userFiles).sort();
  key.add(names.length);
  for (const file of names) key.add(file).add(userFiles[file]);
  return String(key);
}

// A loopback port free at this moment.
export function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

const running = new Set();
// The server runs in a process group of its own, so that stopping it also
// stops the workers it forks (PHP_CLI_SERVER_WORKERS).
const killGroup = (child, signal) => {
  try { process.kill(-child.pid, signal); } catch { /* already gone */ }
};
process.on('exit', () => { for (const child of running) killGroup(child, 'SIGKILL'); });

// Starts php -S on `port`: resolves with the child once it says it
// listens, or with { taken } when the port was another's, or with its log
// alone when it ended otherwise.
function startPhp(command, port, env) {
  const child = spawn(command[0], command.slice(1), { stdio: ['ignore', 'pipe', 'pipe'], env: { ...process.env, ...env },
    detached: true });
  running.add(child);
  const exited = new Promise((resolve) => child.on('exit', resolve));
  const listening = `Development Server (http://127.0.0.1:${port}) started`;
  return new Promise((resolve) => {
    const server = { child, port, exited, log: '' };
    // The log is looked through only until the server said it listens: a
    // check's server logs every request, and looking through all of it
    // again for each line grew with the requests.
    let listens = false;
    const heard = (data) => {
      server.log += data;
      if (!listens && server.log.includes(listening)) {
        listens = true;
        resolve(server);
      }
    };
    child.stdout.on('data', heard);
    child.stderr.on('data', heard);
    exited.then(() => {
      if (listens) return;
      running.delete(child);
      resolve({ log: server.log, taken: /Address already in use/.test(server.log) });
    });
  });
}

// A sendmail stand-in in the folder `work`: `capture` is the program to
// give PHP as its sendmail_path; `controls` are the server's mail methods.
export function mailCapture(work) {
  const mailFolder = path.join(work, 'mail');
  fs.mkdirSync(mailFolder);
  // A whole mail is never written again, so each is read once: checks ask
  // for the mails after every order, and reading them all each time grew
  // with the mails sent.
  const mailsRead = new Map();
  const mailText = (name) => {
    if (!mailsRead.has(name)) mailsRead.set(name, fs.readFileSync(path.join(mailFolder, name), 'utf8'));
    return mailsRead.get(name);
  };
  const capture = path.join(work, 'sendmail.sh');
  // Named by the moment the mail was handed over, so they sort in the order
  // they were sent even within one millisecond. A mail server can be slow:
  // delayMail(seconds) makes each mail take that long to hand over, and
  // holdMail() holds every mail until releaseMail() (a minute at most), so
  // a test can act while an order is sure to be waiting on its mail;
  // mailsHeld() counts the mails held now.
  const mailDelay = path.join(work, 'mail-delay');
  const mailHold = path.join(work, 'mail-hold');
  const heldFolder = path.join(work, 'held');
  fs.mkdirSync(heldFolder);
  // A mail goes through it after nearly every order, so what only a delay
  // or a hold needs starts no program otherwise; the clock is read without
  // the locale and the time zone, which it does not need and which took a
  // quarter of date's time to load.
  fs.writeFileSync(capture, `#!/bin/sh\n[ -e "${mailDelay}" ] && d=$(cat "${mailDelay}" 2>/dev/null) && sleep "$d"\n`
    + `[ -e "${mailHold}" ] && : > "${heldFolder}/$$"\n`
    + `n=0; while [ -e "${mailHold}" ] && [ $n -lt 1200 ]; do sleep 0.05; n=$((n + 1)); done\n`
    + `[ -e "${heldFolder}/$$" ] && rm -f "${heldFolder}/$$"\n`
    + `f="${mailFolder}/mail.$(LC_ALL=C TZ=UTC0 date +%s%N).$$" && cat > "$f" && : > "$f.done"\n`, { mode: 0o755 });

  return {
    capture,
    controls: {
      // The mails sent so far, oldest first, each as its raw text.
      // A mail is listed once it is whole, as a server sending after its
      // answer may still be writing when the test reads: the capture marks
      // it done by an empty file beside it once written, which its shell
      // makes itself, where a rename took a program of its own.
      mails: () => {
        const names = new Set(fs.readdirSync(mailFolder));
        return [...names].filter((name) => names.has(`${name}.done`)).sort().map(mailText);
      },
      delayMail: (seconds) => fs.writeFileSync(mailDelay, String(seconds)),
      holdMail: () => fs.writeFileSync(mailHold, ''),
      releaseMail: () => fs.rmSync(mailHold, { force: true }),
      mailsHeld: () => fs.readdirSync(heldFolder).length,
      // Whether a mail is still being handed over (a program of this
      // capture runs), however the server that started it ended.
      mailGoing: () => fs.readdirSync('/proc').some((pid) => {
        if (!/^\d+$/.test(pid)) return false;
        try {
          return fs.readFileSync(`/proc/${pid}/cmdline`, 'latin1').includes(capture);
        } catch {
          return false;
        }
      }),
    },
  };
}

// options.env is added to the server's environment (PHP_CLI_SERVER_WORKERS),
// options.ini lists further -d settings ("name=value"), options.wrap a
// program and its arguments that run the server (a tracer).
export async function servePhp(root, { env = {}, ini = [], wrap = [] } = {}) {
  const work = temporaryFolder('serve');
  const mail = mailCapture(work);
  const { capture } = mail;

  // The server's temporary folder goes with the server (the sites keep
  // their records in their own folder, not there).
  const commandFor = (port) => [...wrap, 'php', '-d', `sendmail_path=${capture}`, '-d', `sys_temp_dir=${work}`,
    '-d', 'error_reporting=E_ALL', '-d', 'display_errors=1', ...ini.flatMap((setting) => ['-d', setting]),
    '-S', `127.0.0.1:${port}`, '-t', root];
  // A port found free may be taken by another test's server before this
  // one binds it; a server is only used once it said it listens itself,
  // never because something answers on its port.
  let started;
  for (let attempt = 1; !started; attempt += 1) {
    const port = await freePort();
    started = await startPhp(commandFor(port), port, env);
    if (started.taken && attempt < 5) started = null;
    else if (!started.child) {
      removeFolder(work);
      throw new Error(`php -S ended before serving: ${started.log}`);
    }
  }
  const { child, port, exited } = started;
  const stop = async () => {
    if (running.delete(child)) {
      killGroup(child, 'SIGTERM');
      await exited;
    }
    removeFolder(work);
  };
  return {
    url: `http://127.0.0.1:${port}`,
    // The process group of the server and of every worker and program it
    // starts.
    group: child.pid,
    log: () => started.log,
    ...mail.controls,
    stop,
  };
}
