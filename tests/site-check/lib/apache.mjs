// Debian's apache2 serving folders on a free loopback port with Debian's
// own apache2.conf (its rules, such as the refusal of ".ht*" files) and
// Debian's PHP configuration, through mod_php or, with { php: 'fpm' },
// through PHP-FPM (proxy_fcgi and Debian's php-fpm configuration), with a
// ServerRoot of its own in a temporary folder and the given AllowOverride
// for the folders served. Run as www-data when this process is root, as
// Debian runs it; the folders served are made readable for that user.
// stop() ends it, and in any case this process's exit does.
import fs from 'node:fs';
import path from 'node:path';
import { freePort, mailCapture, removeFolder, temporaryFolder } from './serve.mjs';
import { connects, start, startFpm } from './web-servers.mjs';

const MODULES = '/usr/lib/apache2/modules';
const LOADED = [
  ['mpm_prefork_module', 'mod_mpm_prefork.so'], ['authz_core_module', 'mod_authz_core.so'],
  ['authz_host_module', 'mod_authz_host.so'], ['authn_core_module', 'mod_authn_core.so'],
  ['access_compat_module', 'mod_access_compat.so'], ['alias_module', 'mod_alias.so'], ['dir_module', 'mod_dir.so'],
  ['env_module', 'mod_env.so'], ['mime_module', 'mod_mime.so'], ['setenvif_module', 'mod_setenvif.so'],
];
// Debian names mod_php and its configuration by the PHP it carries.
const PHP_MODULE = fs.readdirSync(MODULES).find((name) => /^libphp[0-9.]*\.so$/.test(name)) ?? 'libphp.so';
const PHP_VERSION = PHP_MODULE.match(/[0-9.]*(?=\.so$)/)[0].replace(/^\./, '');
const PHP_WAYS = {
  module: (work, socket, capture, admin) => [`LoadModule php_module ${MODULES}/${PHP_MODULE}`,
    `Include /etc/apache2/mods-available/php${PHP_VERSION}.conf`, `php_admin_value sendmail_path "${capture}"`,
    ...Object.entries(admin).map(([name, value]) => `php_admin_value ${name} "${value}"`)],
  fpm: (work, socket) => {
    const conf = fs.readFileSync(`/etc/apache2/conf-available/php${PHP_VERSION}-fpm.conf`, 'utf8')
      .replace(/proxy:unix:[^|]*\|/, `proxy:unix:${socket}|`);
    fs.writeFileSync(path.join(work, 'php-fpm.conf.apache'), conf);
    return [`LoadModule proxy_module ${MODULES}/mod_proxy.so`, `LoadModule proxy_fcgi_module ${MODULES}/mod_proxy_fcgi.so`,
      `Include ${work}/php-fpm.conf.apache`];
  },
};

// `at` is a port, or { port, routes }: each route a request header's value
// ({ header, value, port }) whose requests go to a port of their own.
const FASTCGI_AT = (at) => {
  const { port, routes = [] } = typeof at === 'object' ? at : { port: at };
  const handler = (to) => `SetHandler "proxy:fcgi://127.0.0.1:${to}"`;
  return [`LoadModule proxy_module ${MODULES}/mod_proxy.so`,
    `LoadModule proxy_fcgi_module ${MODULES}/mod_proxy_fcgi.so`, '<FilesMatch "\\.php$">',
    ...routes.flatMap((route, n) => [`  <${n === 0 ? 'If' : 'ElseIf'} "%{HTTP:${route.header}} == '${route.value}'">`,
      `    ${handler(route.port)}`, `  </${n === 0 ? 'If' : 'ElseIf'}>`]),
    ...(routes.length > 0 ? ['  <Else>', `    ${handler(port)}`, '  </Else>'] : [`  ${handler(port)}`]),
    '</FilesMatch>'];
};

// Debian's apache2.conf without what it includes from this machine's
// enabled modules, ports and sites, which the caller gives instead.
function stockConfiguration() {
  return fs.readFileSync('/etc/apache2/apache2.conf', 'utf8')
    .replace(/^IncludeOptional mods-enabled\/\*\.(load|conf)$/mg, '')
    .replace(/^Include ports\.conf$/m, '')
    .replace(/^IncludeOptional (conf|sites)-enabled\/\*\.conf$/mg, '');
}

// Every folder up to the root readable and enterable by all, every file
// readable: what the web server's own user needs.
function openToAll(folder) {
  for (const entry of fs.readdirSync(folder, { withFileTypes: true })) {
    const full = path.join(folder, entry.name);
    if (entry.isDirectory()) openToAll(full);
    else fs.chmodSync(full, fs.statSync(full).mode | 0o444);
  }
  fs.chmodSync(folder, fs.statSync(folder).mode | 0o555);
}

// sites: URL prefix ("/plain") to folder. `fastcgi`: the loopback port of a
// FastCGI server the caller started (a PHP-FPM of its own settings), which
// then runs the PHP scripts instead of `php`, or the ports by request header
// (see FASTCGI_AT). `admin`: PHP settings of the
// host's own (open_basedir). `keepAlive` false closes each connection once
// its request is answered. Answers { url, log(), mails(), stop() }.
export async function serveApache(sites, override, { php = 'module', fastcgi, admin = {}, keepAlive = true } = {}) {
  const work = temporaryFolder('apache');
  const mail = mailCapture(work);
  // The server's user hands its mail to the capture folders.
  for (const entry of fs.readdirSync(work, { withFileTypes: true })) {
    if (entry.isDirectory()) fs.chmodSync(path.join(work, entry.name), 0o777);
  }
  const fpm = php === 'fpm' && !fastcgi ? await startFpm(work, mail.capture, process.getuid?.() === 0 ? 'www-data' : null, admin) : null;
  // A port found free may be taken by another test's server before this
  // one binds it: it is tried again on another.
  for (let attempt = 1; ; attempt += 1) {
    try {
      const phpLines = fastcgi ? FASTCGI_AT(fastcgi) : PHP_WAYS[php](work, fpm?.socket, mail.capture, admin);
      const server = await startApache(sites, override, await freePort(), work,
        [...phpLines, ...(keepAlive ? [] : ['KeepAlive Off'])]);
      return {
        ...server,
        ...mail.controls,
        log: () => server.log() + (fpm ? fpm.log() : ''),
        stop: async () => {
          await server.stop();
          await fpm?.stop();
          removeFolder(work);
        },
      };
    } catch (error) {
      if (!error.portTaken || attempt === 5) {
        await fpm?.stop();
        removeFolder(work);
        throw error;
      }
    }
  }
}

async function startApache(sites, override, port, work, phpLines) {
  const asRoot = process.getuid?.() === 0;
  const served = Object.entries(sites).map(([prefix, folder]) => {
    if (asRoot) openToAll(folder);
    return `Alias ${prefix} "${folder}"\n<Directory "${folder}">\n  AllowOverride ${override}\n  Require all granted\n</Directory>\n`;
  });
  if (asRoot) fs.chmodSync(work, 0o755);
  fs.writeFileSync(path.join(work, 'httpd.conf'), [
    `ServerRoot "${work}"`,
    ...LOADED.map(([name, file]) => `LoadModule ${name} ${MODULES}/${file}`),
    stockConfiguration(),
    `Listen 127.0.0.1:${port}`, 'ServerName 127.0.0.1',
    'StartServers 2', 'MinSpareServers 1', 'MaxSpareServers 2',
    'TypesConfig /etc/mime.types', `DocumentRoot "${work}"`,
    ...phpLines, 'DirectoryIndex index.html index.php', ...served,
  ].join('\n') + '\n');
  // What Debian's envvars file sets, for this server's folder.
  const env = { APACHE_RUN_DIR: work, APACHE_PID_FILE: `${work}/httpd.pid`, APACHE_LOG_DIR: work,
    APACHE_LOCK_DIR: work, APACHE_RUN_USER: asRoot ? 'www-data' : `#${process.getuid?.()}`,
    APACHE_RUN_GROUP: asRoot ? 'www-data' : `#${process.getgid?.()}` };
  // The server writes its process number once it holds its port, so
  // whatever answers there then is this server.
  const pidFile = path.join(work, 'httpd.pid');
  const own = (child) => fs.existsSync(pidFile) && fs.readFileSync(pidFile, 'utf8').trim() === String(child.pid);
  const server = await start('apache2', ['apache2', '-f', path.join(work, 'httpd.conf'), '-DFOREGROUND'],
    async (child) => own(child) && connects({ port, host: '127.0.0.1' }), env);
  const errorLog = path.join(work, 'error.log');
  return { url: `http://127.0.0.1:${port}`, stop: server.stop,
    log: () => server.output() + (fs.existsSync(errorLog) ? fs.readFileSync(errorLog, 'utf8') : '') };
}

