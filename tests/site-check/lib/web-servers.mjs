// Debian's nginx with PHP-FPM and Debian's lighttpd with php-cgi, each
// serving one folder on a free loopback port with the configuration a
// merchant copies: nginx's default site with its "location ~ \.php$" block
// taken in as its comments show it (to PHP-FPM's socket), lighttpd's own
// configuration with "fastcgi-php" enabled. Each runs from a temporary
// folder of its own, with PHP's mail going to a capture folder. stop() ends
// the servers, and in any case this process's exit does.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import { freePort, mailCapture, removeFolder, temporaryFolder } from './serve.mjs';

const asRoot = process.getuid?.() === 0;
const running = new Set();
const killGroup = (child, signal) => {
  try { process.kill(-child.pid, signal); } catch { /* already gone */ }
};
process.on('exit', () => { for (const child of running) killGroup(child, 'SIGKILL'); });

// Whether something accepts a connection there (net.connect's options).
export const connects = (options) => new Promise((resolve) => {
  const socket = net.connect(options);
  socket.on('connect', () => { socket.destroy(); resolve(true); });
  socket.on('error', () => resolve(false));
});

// Starts the program in a process group of its own and waits until
// `ready(child)` says it serves, or it ends (then throws with its output,
// marked `portTaken` when the port was another's). Answers { stop(),
// output() }.
export async function start(name, command, ready, env = {}) {
  const child = spawn(command[0], command.slice(1), { stdio: ['ignore', 'pipe', 'pipe'], detached: true,
    env: { ...process.env, ...env } });
  running.add(child);
  let output = '';
  child.stdout.on('data', (d) => { output += d; });
  child.stderr.on('data', (d) => { output += d; });
  const exited = new Promise((resolve) => child.on('exit', resolve));
  let ended = false;
  exited.then(() => { ended = true; });
  const stop = async () => {
    if (running.delete(child)) {
      killGroup(child, 'SIGTERM');
      await exited;
    }
  };
  while (!(await ready(child))) {
    if (ended) {
      running.delete(child);
      throw Object.assign(new Error(`${name} ended before serving: ${output}`), { portTaken: /in use/i.test(output) });
    }
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
  return { stop, output: () => output };
}

// A port found free may be taken by another test's server before this one
// binds it: the server is started again on another.
async function onFreePort(startOn) {
  for (let attempt = 1; ; attempt += 1) {
    try {
      return await startOn(await freePort());
    } catch (error) {
      if (!error.portTaken || attempt === 5) throw error;
    }
  }
}

const readLog = (file) => (fs.existsSync(file) ? fs.readFileSync(file, 'utf8') : '');

// PHP-FPM with one pool on a socket in `work`, as Debian's php-fpm runs it
// (its own php.ini), mail to the capture program; the pool runs as `user`
// (and the socket is that user's), or as this process. `admin`: settings
// of the host's own that no script can change (open_basedir). Answers
// { socket, log(), stop() }.
export async function startFpm(work, capture, user = null, admin = {}) {
  const fpm = fs.readdirSync('/usr/sbin').find((name) => /^php-fpm[0-9.]*$/.test(name));
  if (!fpm) throw new Error('php-fpm is not installed (scripts/setup.sh installs it)');
  const socket = path.join(work, 'php-fpm.sock');
  fs.writeFileSync(path.join(work, 'php-fpm.conf'), [
    '[global]', `pid = ${work}/php-fpm.pid`, `error_log = ${work}/php-fpm.log`, 'daemonize = no',
    '[shop]', `listen = ${socket}`, 'pm = static', 'pm.max_children = 4', 'catch_workers_output = yes',
    ...(user ? [`user = ${user}`, `group = ${user}`, `listen.owner = ${user}`, `listen.group = ${user}`]
      : asRoot ? ['user = root', 'group = root'] : []),
    `php_admin_value[sendmail_path] = ${capture}`, `php_admin_value[error_log] = ${work}/php-errors.log`,
    `php_admin_value[sys_temp_dir] = ${work}`,
    ...Object.entries(admin).map(([name, value]) => `php_admin_value[${name}] = ${value}`),
  ].join('\n') + '\n');
  const fpmProcess = await start('php-fpm', [`/usr/sbin/${fpm}`, '-F', ...(asRoot && !user ? ['-R'] : []), '-y',
    path.join(work, 'php-fpm.conf'), '-p', work], () => connects({ path: socket }));
  return { socket, stop: fpmProcess.stop,
    log: () => fpmProcess.output() + readLog(path.join(work, 'php-fpm.log')) + readLog(path.join(work, 'php-errors.log')) };
}

// Debian's default site with its PHP block taken in for the socket, the
// root and the port given, and the merchant's own lines (`added`) put in
// the server block just before it; everything else as Debian ships it.
function nginxSite(root, port, socket, added = []) {
  const shipped = fs.readFileSync('/etc/nginx/sites-available/default', 'utf8');
  const server = shipped.slice(shipped.search(/^server \{/m), shipped.search(/^\}/m) + 1);
  const lines = server.split('\n');
  const phpStart = lines.findIndex((line) => /^\s*#location ~ \\\.php\$ \{/.test(line));
  if (phpStart < 0) throw new Error("Debian's default nginx site has no PHP block to take in");
  for (let i = phpStart; i < lines.length; i += 1) {
    if (/fastcgi_pass 127\.0\.0\.1:9000;/.test(lines[i])) continue;
    lines[i] = lines[i].replace(/^(\s*)#/, '$1');
    if (/^\s*\}/.test(lines[i])) break;
  }
  lines.splice(phpStart, 0, ...added.map((line) => `\t${line}`));
  return lines.join('\n')
    .replace(/listen 80 default_server;/, `listen 127.0.0.1:${port} default_server;`)
    .replace(/^\s*listen \[::\]:80 default_server;\n/m, '')
    .replace(/root \/var\/www\/html;/, `root ${root};`)
    .replace(/fastcgi_pass unix:[^;]*;/, `fastcgi_pass unix:${socket};`);
}

// root: the folder served; added: lines for the default site's server
// block (nginxSite); admin: PHP-FPM's settings of the host (startFpm).
// Answers { url, log(), mails(), stop() }.
export async function serveNginx(root, added = [], { admin = {} } = {}) {
  const work = temporaryFolder('nginx');
  const mail = mailCapture(work);
  const fpm = await startFpm(work, mail.capture, null, admin);
  try {
    const nginx = await onFreePort(async (port) => {
      fs.writeFileSync(path.join(work, 'site.conf'), nginxSite(root, port, path.join(work, 'php-fpm.sock'), added));
      for (const temp of ['body', 'fastcgi', 'proxy', 'scgi', 'uwsgi']) fs.mkdirSync(path.join(work, temp), { recursive: true });
      // Debian's snippets name their files relative to the configuration's
      // folder, which is this one.
      for (const shared of ['snippets', 'fastcgi.conf', 'fastcgi_params']) {
        if (!fs.existsSync(path.join(work, shared))) fs.symlinkSync(path.join('/etc/nginx', shared), path.join(work, shared));
      }
      fs.writeFileSync(path.join(work, 'nginx.conf'), [
        ...(asRoot ? ['user root;'] : []), 'daemon off;', 'worker_processes 2;', `pid ${work}/nginx.pid;`,
        `error_log ${work}/nginx-error.log;`, 'events { worker_connections 256; }', 'http {',
        '  include /etc/nginx/mime.types;', '  default_type application/octet-stream;', '  access_log off;',
        `  client_body_temp_path ${work}/body;`, `  fastcgi_temp_path ${work}/fastcgi;`, `  proxy_temp_path ${work}/proxy;`,
        `  scgi_temp_path ${work}/scgi;`, `  uwsgi_temp_path ${work}/uwsgi;`, `  include ${work}/site.conf;`, '}',
      ].join('\n') + '\n');
      const pidFile = path.join(work, 'nginx.pid');
      const served = await start('nginx', ['nginx', '-p', `${work}/`, '-c', path.join(work, 'nginx.conf')],
        async () => fs.existsSync(pidFile) && connects({ port, host: '127.0.0.1' }));
      return { ...served, port };
    });
    return {
      url: `http://127.0.0.1:${nginx.port}`,
      log: () => nginx.output() + readLog(path.join(work, 'nginx-error.log')) + fpm.log(),
      ...mail.controls,
      stop: async () => {
        await nginx.stop();
        await fpm.stop();
        removeFolder(work);
      },
    };
  } catch (error) {
    await fpm.stop();
    removeFolder(work);
    throw error;
  }
}

// Debian's lighttpd.conf for the root and the port given, with Debian's
// fastcgi and fastcgi-php configuration enabled (php-cgi on a socket in
// `work`), in place of whatever this machine has enabled. The merchant's
// own lines (`added`) take the place of Debian's "url.access-deny" line.
function lighttpdConf(root, port, work, capture, added = [], admin = {}) {
  const phpIni = path.join(work, 'php-ini');
  fs.mkdirSync(phpIni, { recursive: true });
  fs.writeFileSync(path.join(phpIni, 'shop.ini'),
    `sendmail_path = ${capture}\nerror_log = ${work}/php-errors.log\nsys_temp_dir = ${work}\n`
    + Object.entries(admin).map(([name, value]) => `${name} = "${value}"\n`).join(''));
  const php = fs.readFileSync('/etc/lighttpd/conf-available/15-fastcgi-php.conf', 'utf8')
    .replace(/"socket"\s*=>\s*"[^"]*"/, `"socket" => "${work}/php.socket"`)
    .replace(/("PHP_FCGI_MAX_REQUESTS"\s*=>\s*"[0-9]+")/, `$1,\n\t\t\t"PHP_INI_SCAN_DIR" => ":${phpIni}"`);
  fs.writeFileSync(path.join(work, 'fastcgi-php.conf'), php);
  fs.mkdirSync(path.join(work, 'uploads'), { recursive: true });
  const shipped = fs.readFileSync('/etc/lighttpd/lighttpd.conf', 'utf8');
  if (added.length && !/^url\.access-deny\s*=.*$/m.test(shipped)) throw new Error("Debian's lighttpd.conf has no url.access-deny line to replace");
  return (added.length ? shipped.replace(/^url\.access-deny\s*=.*$/m, () => added.join('\n')) : shipped)
    .replace(/^server\.document-root\s*=.*$/m, `server.document-root = "${root}"`)
    .replace(/^server\.upload-dirs\s*=.*$/m, `server.upload-dirs = ( "${work}/uploads" )`)
    .replace(/^server\.errorlog\s*=.*$/m, `server.errorlog = "${work}/lighttpd-error.log"`)
    .replace(/^server\.pid-file\s*=.*$/m, `server.pid-file = "${work}/lighttpd.pid"`)
    .replace(/^server\.(username|groupname)\s*=.*$/mg, '')
    .replace(/^server\.port\s*=.*$/m, `server.port = ${port}\nserver.bind = "127.0.0.1"`)
    .replace(/^include_shell "\/usr\/share\/lighttpd\/use-ipv6\.pl.*$/m, '')
    .replace(/^include "\/etc\/lighttpd\/conf-enabled\/\*\.conf"$/m,
      `include "/etc/lighttpd/conf-available/10-fastcgi.conf"\ninclude "${work}/fastcgi-php.conf"`);
}

// root: the folder served; added: lines in place of Debian's
// url.access-deny (lighttpdConf); admin: PHP settings of the host.
// Answers { url, log(), mails(), stop() }.
export async function serveLighttpd(root, added = [], { admin = {} } = {}) {
  const work = temporaryFolder('lighttpd');
  const mail = mailCapture(work);
  try {
    const lighttpd = await onFreePort(async (port) => {
      fs.writeFileSync(path.join(work, 'lighttpd.conf'), lighttpdConf(root, port, work, mail.capture, added, admin));
      const pidFile = path.join(work, 'lighttpd.pid');
      const served = await start('lighttpd', ['lighttpd', '-D', '-f', path.join(work, 'lighttpd.conf')],
        async () => fs.existsSync(pidFile) && connects({ port, host: '127.0.0.1' }));
      return { ...served, port };
    });
    return {
      url: `http://127.0.0.1:${lighttpd.port}`,
      log: () => lighttpd.output() + readLog(path.join(work, 'lighttpd-error.log')) + readLog(path.join(work, 'php-errors.log')),
      ...mail.controls,
      stop: async () => {
        await lighttpd.stop();
        removeFolder(work);
      },
    };
  } catch (error) {
    removeFolder(work);
    throw error;
  }
}
