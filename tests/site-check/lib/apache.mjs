// Debian's apache2 with mod_php serving folders on a free loopback port,
// with a configuration and a ServerRoot of its own in a temporary folder and
// the given AllowOverride for the folders served; or handing PHP scripts to
// a FastCGI server (PHP-FPM) through proxy_fcgi instead of mod_php. Run as www-data when this
// process is root, as Debian runs it; the folders served are made readable
// for that user. stop() ends it, and in any case this process's exit does.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import { freePort, removeFolder, temporaryFolder } from './serve.mjs';

const MODULES = '/usr/lib/apache2/modules';
const COMMON = [
  ['mpm_prefork_module', 'mod_mpm_prefork.so'], ['authz_core_module', 'mod_authz_core.so'],
  ['authz_host_module', 'mod_authz_host.so'], ['authn_core_module', 'mod_authn_core.so'],
  ['access_compat_module', 'mod_access_compat.so'], ['alias_module', 'mod_alias.so'], ['dir_module', 'mod_dir.so'],
  ['env_module', 'mod_env.so'], ['mime_module', 'mod_mime.so'], ['setenvif_module', 'mod_setenvif.so'],
];
// Debian names mod_php by the PHP it carries.
const MOD_PHP = [['php_module', fs.readdirSync(MODULES).find((name) => /^libphp[0-9.]*\.so$/.test(name)) ?? 'libphp.so']];
const PROXY_FCGI = [['proxy_module', 'mod_proxy.so'], ['proxy_fcgi_module', 'mod_proxy_fcgi.so']];

export const accepts = (port) => new Promise((resolve) => {
  const socket = net.connect(port, '127.0.0.1');
  socket.on('connect', () => { socket.destroy(); resolve(true); });
  socket.on('error', () => resolve(false));
});

const running = new Set();
process.on('exit', () => { for (const child of running) child.kill('SIGKILL'); });

// A server program started and watched: what it printed, whether it has
// ended, and stop(), which signals it and waits for its end; this
// process's exit kills it in any case.
export function runServer(program, args, options) {
  const child = spawn(program, args, { stdio: ['ignore', 'pipe', 'pipe'], ...options });
  running.add(child);
  let output = '';
  child.stdout.on('data', (d) => { output += d; });
  child.stderr.on('data', (d) => { output += d; });
  const exited = new Promise((resolve) => child.on('exit', resolve));
  let ended = false;
  exited.then(() => { ended = true; });
  return {
    pid: child.pid, output: () => output, ended: () => ended,
    stop: async () => {
      if (running.delete(child)) {
        child.kill('SIGTERM');
        await exited;
      }
    },
  };
}

// Every folder up to the root readable and enterable by all, every file
// readable: what the web server's own user needs.
export function openToAll(folder) {
  for (const entry of fs.readdirSync(folder, { withFileTypes: true })) {
    const full = path.join(folder, entry.name);
    if (entry.isDirectory()) openToAll(full);
    else fs.chmodSync(full, fs.statSync(full).mode | 0o444);
  }
  fs.chmodSync(folder, fs.statSync(folder).mode | 0o555);
}

// sites: URL prefix ("/plain") to folder. `fastcgi`: the loopback port of
// the FastCGI server that runs the PHP scripts, mod_php when none. Answers
// { url, log(), stop() }.
export async function serveApache(sites, override, { fastcgi } = {}) {
  // A port found free may be taken by another test's server before this
  // one binds it: it is tried again on another.
  for (let attempt = 1; ; attempt += 1) {
    try {
      return await startApache(sites, override, await freePort(), fastcgi);
    } catch (error) {
      if (!error.portTaken || attempt === 5) throw error;
    }
  }
}

async function startApache(sites, override, port, fastcgi) {
  const work = temporaryFolder('apache');
  const asRoot = process.getuid?.() === 0;
  const served = Object.entries(sites).map(([prefix, folder]) => {
    if (asRoot) openToAll(folder);
    return `Alias ${prefix} "${folder}"\n<Directory "${folder}">\n  AllowOverride ${override}\n  Require all granted\n</Directory>\n`;
  });
  if (asRoot) fs.chmodSync(work, 0o755);
  fs.writeFileSync(path.join(work, 'httpd.conf'), [
    `ServerRoot "${work}"`, `DefaultRuntimeDir "${work}"`, `PidFile "${work}/httpd.pid"`,
    `Listen 127.0.0.1:${port}`, 'ServerName 127.0.0.1', `ErrorLog "${work}/error.log"`, 'LogLevel warn',
    ...[...COMMON, ...(fastcgi ? PROXY_FCGI : MOD_PHP)].map(([name, file]) => `LoadModule ${name} ${MODULES}/${file}`),
    ...(asRoot ? ['User www-data', 'Group www-data'] : []),
    'StartServers 2', 'MinSpareServers 1', 'MaxSpareServers 2',
    'TypesConfig /etc/mime.types', `DocumentRoot "${work}"`,
    '<Directory />', '  AllowOverride None', '  Require all denied', '</Directory>',
    '<FilesMatch "\\.php$">', fastcgi ? `  SetHandler "proxy:fcgi://127.0.0.1:${fastcgi}"` : '  SetHandler application/x-httpd-php',
    '</FilesMatch>',
    'DirectoryIndex index.html index.php', ...served,
  ].join('\n') + '\n');
  // In a process group of its own: the server signals its whole group when
  // it stops.
  const server = runServer('apache2', ['-f', path.join(work, 'httpd.conf'), '-DFOREGROUND'],
    { env: { ...process.env, APACHE_RUN_DIR: work }, detached: true });
  const log = () => server.output() + (fs.existsSync(path.join(work, 'error.log')) ? fs.readFileSync(path.join(work, 'error.log'), 'utf8') : '');
  const stop = async () => {
    await server.stop();
    removeFolder(work);
  };
  // The server writes its process number once it holds its port, so
  // whatever answers there then is this server.
  const pidFile = path.join(work, 'httpd.pid');
  const own = () => fs.existsSync(pidFile) && fs.readFileSync(pidFile, 'utf8').trim() === String(server.pid);
  while (!own() || !(await accepts(port))) {
    if (server.ended()) {
      const why = log();
      await stop();
      throw Object.assign(new Error(`apache2 ended before serving: ${why}`), { portTaken: /Address already in use/.test(why) });
    }
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
  return { url: `http://127.0.0.1:${port}`, log, stop };
}
