// A site served as many hosts serve PHP: Debian's PHP-FPM running the
// scripts behind Debian's apache2 (proxy_fcgi), both on free loopback ports
// with their configuration in a temporary folder, mail going to a capture
// as with php -S. FPM's request_terminate_timeout ends a worker by the wall
// clock, whatever the script is waiting on (a gateway, a mail program):
// `terminate` seconds, 0 for none. The limit counts from the moment a worker
// takes its request, so on a busy machine it would end a worker that was
// meant to answer: it belongs to a pool of its own, which serves only the
// requests sent with the header LIMITED; every other request goes to a pool
// that never ends a worker. stop() ends both servers, and in any case this
// process's exit does.
import fs from 'node:fs';
import path from 'node:path';
import { serveApache } from './apache.mjs';
import { freePort, mailCapture, removeFolder, temporaryFolder } from './serve.mjs';
import { connects, start } from './web-servers.mjs';

// The header that sends a request to the pool with the time limit.
export const LIMITED = { 'X-Fpm-Pool': 'limited' };

const FPM = '/usr/sbin/php-fpm8.2';

async function startFpm(work, ports, { ini, env, terminate, mail }) {
  const asRoot = process.getuid?.() === 0;
  const settings = ['error_reporting=-1', 'display_errors=1', 'log_errors=1', `error_log=${work}/php.log`,
    `sendmail_path=${mail}`, `sys_temp_dir=${work}`, ...ini];
  const pool = (name, port, children, limit) => [`[${name}]`, `listen = 127.0.0.1:${port}`,
    ...(asRoot ? ['user = root', 'group = root'] : []),
    'pm = static', `pm.max_children = ${children}`, `request_terminate_timeout = ${limit}s`,
    'catch_workers_output = yes', 'clear_env = no',
    ...settings.map((setting) => {
      const at = setting.indexOf('=');
      return `php_admin_value[${setting.slice(0, at)}] = ${setting.slice(at + 1)}`;
    })];
  fs.writeFileSync(path.join(work, 'fpm.conf'), [
    '[global]', `pid = ${work}/fpm.pid`, `error_log = ${work}/fpm.log`, 'daemonize = no',
    ...pool('shop', ports.shop, 4, 0), ...pool('limited', ports.limited, 1, terminate),
  ].join('\n') + '\n');
  const read = (name) => (fs.existsSync(path.join(work, name)) ? fs.readFileSync(path.join(work, name), 'utf8') : '');
  // The master writes its process number once it holds its port.
  const own = (child) => read('fpm.pid').trim() === String(child.pid);
  let server;
  try {
    server = await start('php-fpm', [FPM, '-F', ...(asRoot ? ['-R'] : []), '-y', path.join(work, 'fpm.conf'), '-p', work],
      async (child) => own(child) && await connects({ port: ports.shop, host: '127.0.0.1' })
        && connects({ port: ports.limited, host: '127.0.0.1' }), env);
  } catch (error) {
    const why = `${error.message}${read('fpm.log')}`;
    throw Object.assign(new Error(why), { portTaken: /Address already in use/.test(why) });
  }
  const log = () => server.output() + read('fpm.log') + read('php.log');
  // How many workers FPM ended by the wall clock so far.
  const timedOut = () => (read('fpm.log').match(/execution timed out/g) ?? []).length;
  // The workers take their requests from the port themselves: the master,
  // which ends a worker past its limit, may be stopped meanwhile.
  const master = Number(read('fpm.pid').trim());
  const signal = (name) => {
    try { process.kill(master, name); } catch { /* already gone */ }
  };
  return { log, ended: timedOut, holdLimit: () => signal('SIGSTOP'), applyLimit: () => signal('SIGCONT'),
    stop: async () => {
      signal('SIGCONT');
      await server.stop();
    } };
}

// The site folder served at the answer's url. options.ini lists
// further PHP settings ("name=value"), options.env is added to FPM's
// environment (a clock), options.terminate is the limit of the requests sent
// with LIMITED. Answers { url, log(), workersEnded(), holdLimit(),
// applyLimit(), stop() } and what mailCapture reads: holdLimit() keeps FPM
// from ending any worker until applyLimit(), so a test can see a worker
// reach what it is to be ended in before FPM may end it (its time still
// counts from its request; once applied, a worker past the limit is ended
// at once).
export async function serveFpm(site, { ini = [], env = {}, terminate = 0 } = {}) {
  const work = temporaryFolder('fpm');
  try {
    if (process.getuid?.() === 0) fs.chmodSync(work, 0o755);
    const mail = mailCapture(work);
    let fpm;
    let ports;
    for (let attempt = 1; !fpm; attempt += 1) {
      ports = { shop: await freePort(), limited: await freePort() };
      try {
        if (ports.shop === ports.limited) throw Object.assign(new Error('one port found twice'), { portTaken: true });
        fpm = await startFpm(work, ports, { ini, env, terminate, mail: mail.capture });
      } catch (error) {
        if (!error.portTaken || attempt === 5) throw error;
      }
    }
    let front;
    try {
      const [[header, value]] = Object.entries(LIMITED);
      // A connection kept open between requests can be closed by the server
      // just as the client sends the next one on it, which a busy machine
      // makes likely: each request has a connection of its own.
      front = await serveApache({ '/shop': site }, 'None',
        { fastcgi: { port: ports.shop, routes: [{ header, value, port: ports.limited }] }, keepAlive: false });
    } catch (error) {
      await fpm.stop();
      throw error;
    }
    return {
      url: `${front.url}/shop`,
      ...mail.controls,
      log: () => fpm.log() + front.log(),
      workersEnded: fpm.ended,
      holdLimit: fpm.holdLimit,
      applyLimit: fpm.applyLimit,
      stop: async () => {
        await front.stop();
        await fpm.stop();
        removeFolder(work);
      },
    };
  } catch (error) {
    removeFolder(work);
    throw error;
  }
}
